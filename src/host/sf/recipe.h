// Mesh recipes and element collectors: a recipe says what to mesh and how
// (and can be marked as needing an update), a collector names the recipe
// that makes its elements (or none) and holds the mesh it made.  Both are
// objects of their part and are stored with it (see host/sf/mesh.h).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"

namespace TRX {
namespace CaeFem {
struct MeshData;  // host/sf/mesh.h
}
}  // namespace TRX

namespace TRX {
namespace CaeMesh {
class Recipe : public OM::Object {
    TRX_OM_CLASS(Recipe, OM::Object)
public:
    // The recipe's own mark: its mesh must be made again.
    void SetUpdatePending(bool on);
    bool update_pending = false;
    // What to mesh and how (0 kind: a recipe made only for its mark).
    int kind = 0;                    // 2 surface, 3 volume
    int element_type = 0;            // the neutral element type
    double element_size = 0;
    int midnode = 0;                 // the host's midnode option (0 on the geometry, 2 none)
    std::string parameters;          // the host data record as given
    std::vector<tag_t> geometry;     // CAE faces or bodies
    std::vector<tag_t> hard_points;  // points of the part
    tag_t collector = 0;
    // A dependency mesh: the recipe whose mesh it copies and the
    // dependency (the faces and the transform); 0 for other meshes.
    tag_t source = 0;
    tag_t dependency = 0;
    // The element descriptor of the FEM part's solver language it was made
    // with (empty when the language had none for its element type).
    std::string descriptor;
    std::vector<uint64_t> pids;      // while loading: geometry, hard points, collector, source, dependency
};
}  // namespace CaeMesh
namespace CaeFem {
class ElemCollector : public OM::Object {
    TRX_OM_CLASS(ElemCollector, OM::Object)
public:
    tag_t recipe = 0;
    uint64_t recipe_pid = 0;  // while loading
    // The mesh: immutable, shared by undo snapshots (null: none yet).
    std::shared_ptr<const MeshData> mesh;
};
}  // namespace CaeFem
}  // namespace TRX

// The recipe of a collector (0 when it has none or the tag names no
// collector).  `dimension` is the recipe kind asked; 4 asks for any.
tag_t SFOM_locate_mesh_recipe(tag_t collector, int dimension);
// Notes the mesh of a recipe or collector as to be made again by the next
// mesh update: sets the mark of the recipe (of the collector's recipe; a
// collector without one and other objects are left alone).
void SFOM_set_update_pending(tag_t object);

// For tests: a recipe, a collector of a recipe (0: none), and what the
// marks say (the mark of a recipe; false for anything else).
tag_t SF_TEST_create_mesh_recipe(tag_t part);
tag_t SF_TEST_create_elem_collector(tag_t part, tag_t recipe);
bool SF_TEST_is_update_pending(tag_t object);
bool SF_TEST_recipe_marked(tag_t recipe);
