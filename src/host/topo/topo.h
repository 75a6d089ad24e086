// The host's topology service: the faces and edges of solid bodies as
// tagged objects.
//
// Faces (type 70, subtype 2) and edges (type 70, subtype 3) are derived
// from a body's kernel solid: transient objects of the body's part (never
// saved, outside undo), made when the body's topology is first asked for.
// Each carries a stable key: the feature whose tool body holds the face's
// surface and the face's place within that tool (edges: the keys of their
// faces).  When the body's solid changes (an update, an undo) the objects
// are matched again by key, so a face or edge that the change did not
// touch keeps its tag; one whose key is gone is deleted (its tag resolves
// to nothing).  See docs/architecture.md, "Faces and edges".
#pragma once
#include <string>
#include <vector>

#include "host/kernel/kernel.h"
#include "host/om/om.h"

constexpr int TOPO_face_subtype = 2;
constexpr int TOPO_edge_subtype = 3;

namespace TRX {
class SolidFace : public OM::Object {
    TRX_OM_CLASS(SolidFace, OM::Object)
public:
    int EntityType() const override { return 70; }
    int EntitySubtype() const override { return TOPO_face_subtype; }
    tag_t body = 0;
    std::string key;
    uint64_t shape_id = 0;  // the body's solid the index below is of
    int index = -1;
};
class SolidEdge : public OM::Object {
    TRX_OM_CLASS(SolidEdge, OM::Object)
public:
    int EntityType() const override { return 70; }
    int EntitySubtype() const override { return TOPO_edge_subtype; }
    tag_t body = 0;
    std::string key;
    uint64_t shape_id = 0;
    int index = -1;
};
}  // namespace TRX

// A face or an edge as the kernel has it now.
struct TOPO_entity {
    tag_t body = 0;
    KN::Topology topology;
    int index = -1;
};

// The topology of a body as it stands, with its face and edge objects in
// the kernel's order; a body without a solid gives a null topology and no
// objects.  Raises for a tag that is not a body.
struct TOPO_body {
    KN::Topology topology;
    std::vector<tag_t> faces;
    std::vector<tag_t> edges;
};
const TOPO_body& TOPO_ask_body(tag_t body);

// The kernel face (or edge) of a face (or edge) object; false when the
// object is not one, or its body has no solid that holds it any more.
bool TOPO_ask_face(tag_t face, TOPO_entity* out);
bool TOPO_ask_edge(tag_t edge, TOPO_entity* out);
// The body a face or edge belongs to (0 for other objects).
tag_t TOPO_ask_body_of(tag_t object);
// The feature that made a face (from its key; 0 when none).
tag_t TOPO_ask_face_feature(tag_t face);
// The faces of a body that the feature made (their keys name it), in the
// kernel's order; none when the feature's body has no solid.
std::vector<tag_t> TOPO_ask_feature_faces(tag_t feature);
// Faces split from the same face of the same tool as `face`, itself excluded.
std::vector<tag_t> TOPO_ask_split_faces(tag_t face);
// Edges that lie between the same faces as `edge`, itself excluded.
std::vector<tag_t> TOPO_ask_split_edges(tag_t edge);
