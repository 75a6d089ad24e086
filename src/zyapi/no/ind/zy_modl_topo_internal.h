// Helpers shared by the body, face, edge and measurement exports: the
// solid-object checks, the occurrence rule and the lists handed out.
#pragma once
#include <vector>

#include "host/topo/topo.h"
#include "zy_modl_list.h"

namespace zy {
namespace topo {

constexpr int kSolidType = 70;
constexpr int kBodySubtype = 0;
constexpr int ERR_no_object = 875027;
constexpr int ERR_not_face = 875028;
constexpr int ERR_not_edge = 875031;
constexpr int ERR_not_body = 875032;
constexpr int ERR_not_solid = 875033;
constexpr int ERR_no_kernel = 875288;
constexpr int ERR_proto_not_loaded = 1105024;

// The host's type and subtype of a tag; false when it names no object.
bool type_of(tag_t tag, int* type, int* subtype);
bool is_solid(tag_t tag, int subtype);

// The occurrence rule: `proto` the object to work on (the prototype of an
// occurrence, else the object), `part_occ` the part occurrence of an
// occurrence (0 otherwise).  An occurrence whose prototype is not loaded
// raises 1105024 with the message "Error code %d from <export>".
struct Context {
    tag_t proto = 0;
    tag_t part_occ = 0;
};
Context context_of(tag_t tag, const char* export_name);
// The face or edge object to work on for a tag: for an occurrence of a
// face or edge of a body occurrence that an assembly cut changed, the
// occurrence's own face or edge of that name (the cut's, 0 when the cut
// took it: it answers as gone); for another occurrence its prototype; else
// the tag itself.
tag_t entity_tag(tag_t tag);
// True for a body occurrence whose faces and edges are its own (an
// assembly cut changed it): TOPO_ask_body of the occurrence gives them.
bool has_own_topology(tag_t body_occ);
// A prototype's tag as the caller sees it: its occurrence in the part
// occurrence of the context.
tag_t map_out(const Context& c, tag_t tag);
std::vector<tag_t> map_out(const Context& c, std::vector<tag_t> tags);

// The kernel entity of a face or edge of the context; raises 875288.
TOPO_entity face_entity(const Context& c);
TOPO_entity edge_entity(const Context& c);

// Tags of a topology's faces (edges) by index.
std::vector<tag_t> face_tags(const TOPO_entity& e, const std::vector<int>& indices);
std::vector<tag_t> edge_tags(const TOPO_entity& e, const std::vector<int>& indices);

// The kernel entity of an object that the measures take: a body, a face,
// an edge, a point or a curve.  False for other objects; raises 875288 for
// a body, face or edge without its solid.
bool entity_of(tag_t tag, KN::Entity* e);

// The analytic data of a face as ZY_MODL_ask_face_data gives it: its
// public surface type, the surface's point (a plane's point nearest the
// face's box centre, the axis point nearest it, a cone's at the middle of
// its parameter box) and direction, the exact box, the first and second
// radius, and whether the face's normal is the surface's own.
struct FaceData {
    int type = 0;
    double point[3] = {0, 0, 0};
    double direction[3] = {0, 0, 0};
    double box[6] = {0, 0, 0, 0, 0, 0};
    double radius = 0;
    double rad_data = 0;
    bool forward = true;
};
FaceData face_data(const TOPO_entity& e);

// A new list of the tags for the caller; null when there are none.
zy_list_p_t list_or_null(const std::vector<tag_t>& tags);
// A new list of the tags for the caller, an empty list when there are none.
zy_list_p_t list_of(const std::vector<tag_t>& tags);

}  // namespace topo
}  // namespace zy
