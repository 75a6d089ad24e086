// The CAE geometry of FEM parts: the bodies, faces, edges and vertices that
// meshes, mesh controls and loads stand on.
//
// A FEM part keeps one CAE body (class CAEGEOM_body) per design body it
// meshes: the body's persistent reference in the part it comes from (the
// master part, or the idealized part when the FEM part has one), the
// kernel solid as last taken from it, and the names of its faces, edges and
// vertices.  Faces, edges and vertices are objects of the FEM part too
// (CAEGEOM_face, CAEGEOM_edge, CAEGEOM_vertex), one per name: their tags
// follow the design entities by name across edits of the master, as the
// topology service's faces do (host/topo/topo.h).  All of them are stored
// with the FEM part, the solid included, so that a FEM part whose master is
// missing still answers.
//
// Whenever the geometry of a FEM part is asked, each CAE body whose design
// body lives and has a new kernel body takes that body and its names; an
// entity whose name is still there answers it, one whose name went answers
// nothing (the queries raise CAEGEOM_ERR_gone), and new names get new
// objects.  See docs/host/caegeom.md, "CAE geometry".
#pragma once
#include <string>
#include <functional>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"
#include "host/math/math.h"
#include "host/om/om.h"
#include "host/topo/topo.h"

// Object type and subtypes of the CAE geometry.
constexpr int CAEGEOM_type = 183;
constexpr int CAEGEOM_body_subtype = 0;
constexpr int CAEGEOM_face_subtype = 1;
constexpr int CAEGEOM_edge_subtype = 2;
constexpr int CAEGEOM_vertex_subtype = 3;

// Codes: an object that is no CAE geometry of the kind asked, and an
// entity whose name is not in its body now.
constexpr int CAEGEOM_ERR_not_cae = 1765052;  // "Invalid tag"
constexpr int CAEGEOM_ERR_gone = 1765074;     // "Requested Object not found"

namespace TRX {
class CAEGEOM_body : public OM::Object {
    TRX_OM_CLASS(CAEGEOM_body, OM::Object)
public:
    int EntityType() const override { return CAEGEOM_type; }
    int EntitySubtype() const override { return CAEGEOM_body_subtype; }
    std::string source;      // the link role of the part the design body lies in: "master" or "ideal"
    TOPO_reference design;   // the design body there
    KN::Body shape;          // its kernel solid as last taken
    KN::NameTable names;     // the names of that solid's entities
};
// A face, edge or vertex of a CAE body, by its name.
class CAEGEOM_entity : public OM::Object {
    TRX_OM_CLASS(CAEGEOM_entity, OM::Object)
public:
    int EntityType() const override { return CAEGEOM_type; }
    tag_t body = 0;
    std::string name;
    uint64_t body_pid = 0;  // while loading
    // Where the name was last found (transient): the kernel body and index.
    mutable uint64_t shape_id = 0;
    mutable int index = -1;
};
class CAEGEOM_face : public CAEGEOM_entity {
    TRX_OM_CLASS(CAEGEOM_face, CAEGEOM_entity)
public:
    int EntitySubtype() const override { return CAEGEOM_face_subtype; }
};
class CAEGEOM_edge : public CAEGEOM_entity {
    TRX_OM_CLASS(CAEGEOM_edge, CAEGEOM_entity)
public:
    int EntitySubtype() const override { return CAEGEOM_edge_subtype; }
};
// A composite face: several faces of one CAE body taken as one face, by
// their names (see composite.h).  It answers area, box, edges, neighbours
// and meshing for their union; the edges and vertices that lie between its
// faces only are no longer the body's.  The member faces' own objects stay
// and still answer their own face.
class CAEGEOM_composite : public CAEGEOM_face {
    TRX_OM_CLASS(CAEGEOM_composite, CAEGEOM_face)
public:
    std::vector<std::string> members;
    // The members' indices in the solid last looked at (transient).
    mutable std::vector<int> indices;
};
class CAEGEOM_vertex : public CAEGEOM_entity {
    TRX_OM_CLASS(CAEGEOM_vertex, CAEGEOM_entity)
public:
    int EntitySubtype() const override { return CAEGEOM_vertex_subtype; }
};
}  // namespace TRX

// Makes the CAE bodies of a FEM part from design bodies of the part that
// its link `source` ("master" or "ideal") names, with their entities.
// Raises FEAT_ERR_no_kernel_body for a body without a solid.
void CAEGEOM_make_bodies(tag_t fem, const char* source, const std::vector<tag_t>& design_bodies);
// The solid bodies of a part, in creation order.
std::vector<tag_t> CAEGEOM_ask_solid_bodies(tag_t part);

// An entity of a CAE body as the kernel has it now: the body's topology
// and the entity's index.  Raises CAEGEOM_ERR_not_cae for a tag of another
// class and CAEGEOM_ERR_gone for a name that is not in the body now.
struct CAEGEOM_ref {
    TRX::CAEGEOM_body* body = nullptr;
    KN::Topology topology;
    KN::EntityKind kind = KN::entity_body;
    int index = 0;
    // The faces a face object stands for: its own, or a composite's members
    // (`index` is the first); empty for bodies, edges and vertices.
    std::vector<int> indices;
};
CAEGEOM_ref CAEGEOM_ask_ref(tag_t object);
// The kernel entity of any CAE geometry object.
KN::Entity CAEGEOM_ask_entity(tag_t object);
// The object of an entity of a CAE body (0 when it has none).
tag_t CAEGEOM_ask_object(const TRX::CAEGEOM_body& body, KN::EntityKind kind, int index);
// The objects of every entity of one kind (face, edge or vertex) of a CAE
// body, by index (0 where none): one look for many entities.  A face of a
// composite answers the composite; an edge or vertex that lies between a
// composite's faces only answers 0 (it is no longer the body's).
std::vector<tag_t> CAEGEOM_ask_objects(const TRX::CAEGEOM_body& body, KN::EntityKind kind);
// Where a mesh node on each entity of one kind lies, by index: as
// CAEGEOM_ask_objects, except that an edge or vertex between a composite's
// faces answers the composite face.
std::vector<tag_t> CAEGEOM_ask_places(const TRX::CAEGEOM_body& body, KN::EntityKind kind);
// The CAE body of a CAE body tag, its solid taken afresh from the design
// body when that has a new one; raises CAEGEOM_ERR_not_cae for another tag.
TRX::CAEGEOM_body& CAEGEOM_ask_body(tag_t body);
// The composite faces of a CAE body, in creation order.
std::vector<TRX::CAEGEOM_composite*> CAEGEOM_ask_composites(const TRX::CAEGEOM_body& body);
// A body's kind: 1 solid, 2 sheet, 0 for any tag that is no CAE body.
int SF_entity_ask_solid_type(tag_t body);

// Hands a list of tags to a caller: a host allocation, NULL when empty.
void CAEGEOM_hand_out(const std::vector<tag_t>& tags, int* count, tag_t** array);

// --- The host's inquiries, by the names the interface calls ---------------------------

// The CAE bodies of the FEM part `fem` (NULL_TAG: the work part), in
// creation order; the array is a host allocation (NULL when none).
void CAEOBJ_status_ask_caegeom_bodies(tag_t fem, int* count, tag_t** bodies);
// A body's kind: 1 solid, 2 sheet.
int CAEAPP_ask_body_type(tag_t body);
void CAEAPP_body_ask_cae_edges(tag_t body, int* count, tag_t** edges);
void CAEAPP_body_ask_cae_faces(tag_t body, int* count, tag_t** faces);
// Returns the volume; the centre of mass into `centroid`.
double SFUTIL_body_ask_volume_and_centroid(tag_t body, double centroid[3]);
// The exact axis-parallel box of a body, face or edge (minima, maxima).
void SFUTIL_ask_bounding_box(tag_t object, double box[6]);
// The design body of a CAE body (0 when it is not loaded or is gone).
void CAEAPP_body_ask_base_body(tag_t cae_body, tag_t* design_body);
// The CAE body of a design body in any loaded FEM part (0 when none).
tag_t CAEAPP_body_ask_cae_body(tag_t design_body);
void CAEAPP_face_ask_cae_edges(tag_t face, int* count, tag_t** edges);
void CAEAPP_face_ask_cae_body(tag_t face, tag_t* body);
double SFUTIL_face_ask_area(tag_t face);
void CAEAPP_face_ask_adj_cae_faces(tag_t face, int* count, tag_t** faces);
// The closest point of the face (option 0: on the face, boundary included;
// any other: on its whole surface): point, (u, v), the face's normal, the
// distance, and where it lies (1 inside, 2 outside, 3 on the boundary).
void SFUTIL_face_closest_pt(tag_t face, int option, const TRX::Math::Point3& point, double closest[3], double uv[2],
                            double normal[3], double distance[1], int where[1], double tolerance);
void SFUTIL_face_ask_xyz_from_uv(tag_t face, const double uv[2], double point[3]);
void CAEAPP_edge_ask_cae_faces(tag_t edge, int* count, tag_t** faces);
void CAEAPP_edge_ask_cae_body(tag_t edge, tag_t* body);
double SFUTIL_edge_ask_length(tag_t edge);
// The closest point of the edge and its length parameter (0 at the edge's
// start, 1 at its end; `parameter` may be null); `status` 0.
void SFUTIL_edge_project(tag_t edge, const TRX::Math::Point3& point, TRX::Math::Point3* closest, double* parameter,
                         int* status);
// The point at the length parameter (0 start, 1 end; beyond: on the
// curve's extension).
void SFUTIL_edge_get_XYZ_from_length_param(tag_t edge, double parameter, double point[3]);
// The n + 1 points that divide the edge into n pieces of equal length, from
// its start to its end (three doubles each, appended to `xyz`), where n is
// what `pieces` answers for the edge's length (at least 1).
void SFUTIL_edge_points_at_equal_lengths(tag_t edge, const std::function<int(double length)>& pieces,
                                         std::vector<double>* xyz);
// The same along a curve of a part (a line or arc, any object with a
// kernel curve): raises CURVE_ERR_not_a_curve for another object.
void SFUTIL_curve_points_at_equal_lengths(tag_t curve, const std::function<int(double length)>& pieces,
                                          std::vector<double>* xyz);
void CAEAPP_edge_ask_adj_cae_edges(tag_t edge, int* count, tag_t** edges);
// Start and end points and the unit tangents there.
void SFUTIL_edge_ask_endpts(tag_t edge, double start[3], double end[3], double start_tangent[3],
                            double end_tangent[3]);
// The minimum distance between two CAE geometry objects (or any body, face
// or edge of a design part) with the closest points: 0.
int SFUTIL_find_minimum_distance(tag_t first, tag_t second, double* distance, double on_first[3],
                                 double on_second[3]);
int SFUTIL_ask_closest_point(const double point[3], tag_t object, double closest[3], double* distance);
// The CAE edges at a vertex.
std::vector<tag_t> CAEAPP_vertex_ask_cae_edges(tag_t vertex);
