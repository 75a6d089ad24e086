// Face dependencies: a target face meshed as a copy of a source face's
// mesh, moved by the rigid transform that takes the source face onto the
// target.  Both faces are planar CAE faces of the same shape, or faces of
// two bodies on one surface (of any kind) that cover each other, which the
// identity takes one onto the other; the optional edge pairs say which
// edge of the source goes onto which of the target (the first pair fixes
// the turn about planar faces' normals).
#pragma once
#include <vector>

#include "host/om/om.h"

namespace TRX {
namespace CaeMesh {
class FaceDependency : public OM::Object {
    TRX_OM_CLASS(FaceDependency, OM::Object)
public:
    tag_t source = 0, target = 0;
    std::vector<tag_t> source_edges, target_edges;
    std::vector<unsigned char> flags;  // per pair, as given
    tag_t csys = 0;
    double transform[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};  // 3x4, source to target
    void SetCsysTag(tag_t tag);
    std::vector<uint64_t> pids;  // while loading
};
}  // namespace CaeMesh
}  // namespace TRX

// The dependency of `target` on `source` (CAE faces; edges given as CAE
// edges or 0), or 0 when the faces are not planar faces that a rigid
// transform takes one onto the other (nor coincident faces).
tag_t SFEM_create_face_dependency(tag_t source, tag_t target, int pairs, const tag_t* source_edges,
                                  const tag_t* target_edges, const unsigned char* flags);
// The recipe of the target face's mesh, copied from the surface mesh
// `source_mesh` through `dependency` (no mesh yet: SFEM_update_mesh); 0
// when the arguments are no such mesh and dependency.  The recipe's
// `source` is the source mesh's recipe.
tag_t SFEM_create_target_mesh_recipe(tag_t source_mesh, tag_t target, tag_t dependency);
// The unit normal of a planar CAE face, out of its body (false for another
// face).
bool SFEM_face_outward_normal(tag_t face, double normal[3]);
// Applies a 3x4 transform to a point.
void SFEM_transform_point(const double m[12], const double in[3], double out[3]);
