// The host's topology service: the faces and edges of bodies as tagged
// objects, by their persistent names.
//
// Faces (type 70, subtype 2) and edges (type 70, subtype 3) are derived
// from a body's kernel body and its name table (SolidBody::names):
// transient objects of the body's part (never saved, outside undo), made
// when the body's topology is first asked for, one per name.  When the
// body's kernel body changes (an update, an undo) the objects are matched
// again by name: a face or edge whose name is still there keeps its tag and
// answers its entity as it is now; one whose name went answers nothing (it
// is gone, split or merged, and says so) until its name comes back (an
// undo), when the same tag answers again.  A tag never answers another
// entity.  What users give faces and edges (names, attributes) is stored
// with the body against the entity's name and given back on open.  See
// docs/host/topo.md, "Faces and edges".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/topology.h"
#include "host/om/om.h"
#include "host/part/part_store.h"

constexpr int TOPO_face_subtype = 2;
constexpr int TOPO_edge_subtype = 3;

namespace TRX {
class SolidFace : public OM::Object {
    TRX_OM_CLASS(SolidFace, OM::Object)
public:
    int EntityType() const override { return 70; }
    int EntitySubtype() const override { return TOPO_face_subtype; }
    tag_t body = 0;
    std::string name;       // the persistent name of the face
    uint64_t shape_id = 0;  // the body's kernel body the index below is of
    int index = -1;         // -1: the name is not in the body now
};
class SolidEdge : public OM::Object {
    TRX_OM_CLASS(SolidEdge, OM::Object)
public:
    int EntityType() const override { return 70; }
    int EntitySubtype() const override { return TOPO_edge_subtype; }
    tag_t body = 0;
    std::string name;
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
// the kernel's order; a body without a kernel body gives a null topology
// and no objects.  Raises for a tag that is not a body.
struct TOPO_body {
    KN::Topology topology;
    std::vector<tag_t> faces;
    std::vector<tag_t> edges;
};
const TOPO_body& TOPO_ask_body(tag_t body);

// Objects other than bodies that have faces and edges of their own (the
// body occurrences of an assembly, whose assembly cuts give them a shape
// of their own): the service that owns them registers how to find their
// shape now, in the coordinates their faces answer in, with its names.
// The function answers false for a tag that is no such object (with a
// null `out`, it only says whether the tag is one).  TOPO_ask_body and the
// face and edge objects then work for them as for bodies: one transient
// object per name, of the object's part, matched again by name when the
// shape changes.  What users set on these faces and edges is not stored.
struct TOPO_own_shape {
    KN::Body shape;
    KN::NameTable names;
};
using TOPO_own_shape_fn = bool (*)(tag_t object, TOPO_own_shape* out);
void TOPO_register_own_shapes(TOPO_own_shape_fn fn);
// The names its faces and edges answer by, as TOPO_ask_body has them: its
// features' table, or for a body no feature named (or whose stored table
// does not fit it) "B<body pid>:face <n>" in the kernel's order.  Valid
// until the body changes.
const KN::NameTable& TOPO_ask_body_names(tag_t body);

// The kernel face (or edge) of a face (or edge) object; false when the
// object is not one, or its name is not in its body now.
bool TOPO_ask_face(tag_t face, TOPO_entity* out);
bool TOPO_ask_edge(tag_t edge, TOPO_entity* out);
// The kernel class of a face's surface (the modelling object es7034 gives):
// 22 plane, 16 cylinder, 17 cone, 18 sphere, 19 torus or other surface of
// revolution, 20 extrusion, 43 B-spline or Bezier, 65 an offset surface
// (the kernel's offset of a free-form face), 25 any other; 0 for an object
// that is no face.
int pxpsus(tag_t object);
// The base of a face of class 65: the face it was offset from, while the
// feature that made it still has that face (an offset-surface feature's
// base face; the sheet face a thickened face is named after); 0 for any
// other object, and when that face is gone (deleted, consumed, or the face
// itself moved in place by a face offset or hollow).
tag_t pxbase(tag_t object);
// The edge object of a persistent name in a body, whether the name is in
// the body now or not (made for it when it has none yet, answering nothing
// while its name is not there); 0 for no body or an empty name.
tag_t TOPO_ask_edge_of_name(tag_t body, const std::string& name);
// The same for a face.
tag_t TOPO_ask_face_of_name(tag_t body, const std::string& name);
// The body a face or edge belongs to (0 for other objects).
tag_t TOPO_ask_body_of(tag_t object);
// The persistent name of a face or edge object ("" for other objects).
std::string TOPO_ask_name(tag_t object);
// The feature that made a face (from its name; 0 when none).
tag_t TOPO_ask_face_feature(tag_t face);
// The faces the feature made (their names name it) on its body and on the
// pieces its result fell into, body by body in the kernel's order; none
// from a body that has no kernel body.
std::vector<tag_t> TOPO_ask_feature_faces(tag_t feature);

// What a face or edge object's name stands for now: the object's own
// entity (found), nothing (gone), the pieces it was split into, or the
// entity it was merged into, as face or edge tags of its body.
struct TOPO_outcome {
    KN::Outcome outcome = KN::name_gone;
    std::vector<tag_t> tags;
};
TOPO_outcome TOPO_ask_outcome(tag_t object);
// Faces split from the same face as `face` (its fellow pieces, or the
// pieces of a face that is split now), itself excluded.
std::vector<tag_t> TOPO_ask_split_faces(tag_t face);
// Edges that lie between the same faces as `edge`, or the pieces of an
// edge that is split now, itself excluded.
std::vector<tag_t> TOPO_ask_split_edges(tag_t edge);
// Faces merged into `face`, or the face it was merged into.
std::vector<tag_t> TOPO_ask_merged_faces(tag_t face);
// The live face or edge that stands for one: itself while found, the face
// it went into, or its first piece; 0 when it is gone.
tag_t TOPO_ask_alive(tag_t object);

// --- Persistent references --------------------------------------------------------

// A reference to a body, or to a face or edge of one, that a service can
// store: the body's persistent id and the entity's kind and name (kind
// KN::entity_body and no name for the body itself).
struct TOPO_reference {
    uint64_t body_pid = 0;
    int kind = KN::entity_body;
    std::string name;
};
// The reference of a body, face or edge object; false for other objects.
bool TOPO_ask_reference(tag_t object, TOPO_reference* out);
// The objects a reference names in `part` now, with the outcome.  A
// reference to no body of the part (stale, or of another part) or of a
// kind other than a body, face or edge is FEAT_ERR_no_body_reference
// (875027); a body that has no kernel body now gives a gone outcome.
int TOPO_resolve_reference(tag_t part, const TOPO_reference& ref, TOPO_outcome* out);
// A reference in an object's payload: its form's version, the body's
// persistent id, the kind and the name.  The reader raises the store's
// "corrupt" for a form it does not know or a payload cut short.
void TOPO_put_reference(PART_STORE::Writer& out, const TOPO_reference& ref);
TOPO_reference TOPO_get_reference(PART_STORE::Reader& in);

// --- Kernel tags ------------------------------------------------------------------

// The kernel's int tag of a body, face or edge object: a body's lives as
// long as the body (its rebuilds keep it), a face's or edge's as long as
// its name (within the session).  0 for other objects.
int TOPO_ask_kernel_tag(tag_t object);
// The object of a kernel tag now: the body, or the face or edge object of
// that name while the name is in its body; 0 when none.
tag_t TOPO_ask_object_of_kernel_tag(int kernel_tag);
// The highest kernel tag given so far in the session (0 when none was).
int TOPO_ask_highest_kernel_tag();

// --- User data --------------------------------------------------------------------

// What users gave the faces and edges of a body (object names, extras), by
// entity name, for the part file: what the body was read with, as its face
// and edge objects now hold it.
std::vector<TRX::EntityUserData> TOPO_ask_user_data(const TRX::SolidBody& body);
