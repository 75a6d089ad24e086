// The kernel's topology of a body (see base.h for the areas of the
// kernel): its faces, edges, vertices and loops, their geometry and
// measures, and the persistent names that the history of the operations
// carries.
//
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"

namespace KN {

// A KN::Topology numbers the faces, edges and vertices of one body from 0,
// in the kernel's order.  Seam edges (where a periodic face closes on
// itself) and degenerate edges (the poles of a sphere) are not edges of the
// model: they are left out of every list.  A topology stays valid while the
// caller holds it, whatever becomes of the body objects.

struct TopologyData;  // the kernel's own

class Topology {
public:
    Topology() = default;
    bool IsNull() const { return !data_; }
    const TopologyData* Data() const { return data_.get(); }
    explicit Topology(std::shared_ptr<const TopologyData> d) : data_(std::move(d)) {}

private:
    std::shared_ptr<const TopologyData> data_;
};

Topology topology(const Body& body);
int face_count(const Topology& t);
int edge_count(const Topology& t);
int vertex_count(const Topology& t);

// Loop kinds: the outer boundary of a face and a hole in it.
enum LoopKind { loop_outer = 1, loop_inner = 2 };
struct Loop {
    LoopKind kind;
    std::vector<int> edges;
};
std::vector<int> face_edges(const Topology& t, int face);
std::vector<Loop> face_loops(const Topology& t, int face);
std::vector<int> edge_faces(const Topology& t, int edge);
// The convexity of an edge between two faces, from the faces' outward
// normals n1, n2 at the edge's middle and the edge's tangent t there as the
// first face runs it: 1 convex ((n1 x n2) . t > 0, the material's angle
// under 180 degrees: a block's edges, a through hole's rims), -1 concave (a
// blind hole's bottom, a boss's foot, a pocket's floor), 0 smooth (tangent
// faces) or an edge without two faces.
int edge_convexity(const Topology& t, int edge);
// The angle (radians, 0 to pi) between the outward normals of the edge's
// two faces at the edge's middle: 0 where they meet smoothly, pi/2 at a
// block's edges; -1 for an edge without two faces or a face without a
// normal there.
double edge_dihedral_angle(const Topology& t, int edge);
// The vertices of an edge: two for an open edge (start first), one for a
// closed edge that has one, none for a closed edge without.
std::vector<int> edge_vertices(const Topology& t, int edge);
std::vector<int> vertex_edges(const Topology& t, int vertex);
void vertex_point(const Topology& t, int vertex, double out[3]);
bool edge_is_closed(const Topology& t, int edge);
// The edge's geometry as a kernel curve over the edge's own range.
Curve edge_curve(const Topology& t, int edge);

// Surface data of a face.  point and direction: a plane's origin and
// normal; the axis origin and direction of a cylinder, cone or torus (a
// cone's origin lies on its reference circle of radius r1, r2 its half
// angle); a sphere's centre and pole axis.  r1 and r2: the cylinder's and
// sphere's radius (r1), the torus's major and minor radii.  forward: the
// face's outward normal points along `direction` (a plane) or away from the
// axis or centre: the face's normal is the surface's own (X x Y of its
// frame) and that frame is right-handed, or neither (a mirror image's).
enum SurfaceKind {
    surface_plane = 1,
    surface_cylinder = 2,
    surface_cone = 3,
    surface_sphere = 4,
    surface_torus = 5,
    surface_revolution = 6,
    surface_bspline = 7,
    surface_other = 8,
};
struct SurfaceData {
    SurfaceKind kind;
    double point[3];
    double direction[3];
    double r1;
    double r2;
    bool forward;
    double u[2];  // the face's parameter box
    double v[2];
    bool u_periodic;
    bool v_periodic;
    double u_period;
    double v_period;
};
SurfaceData face_surface(const Topology& t, int face);
// The parameter limits of the whole surface under a face (u minimum,
// maximum, v minimum, maximum), beyond the face's own box: an unbounded
// direction gives +-2e100.
void face_surface_bounds(const Topology& t, int face, double out[4]);
// A sheet body of the listed faces of a body (by index in `t`, each once):
// faces that share an edge in the body share it in the sheet.  Result face
// i is the face faces[i]; no labels.  KN_ERR_bad_parameter for an index out
// of range or none.
Result sheet_of_faces(const Topology& t, const std::vector<int>& faces);
// The position and derivatives of the face's surface at (u, v), up to
// `order` (0 to 3): out receives 12 vectors (36 doubles) as position, du,
// dv, unit normal (the face's), duu, duv, dvv, duuu, duuv, duvv, dvvv and
// du x dv; what `order` does not reach is 0.
void face_evaluate(const Topology& t, int face, double u, double v, int order, double out[36]);
// Where (u, v) lies: 1 inside the face, 2 outside, 3 on its boundary.
int face_classify(const Topology& t, int face, double u, double v);
// The same at the classifier's tolerance `tol`; `in_parts`: a face of many
// wires classified on its outer wire and the inner wires near the point,
// as a faceted projection of a valid body names its outlines (the kernel's
// tests hold it to the face classified whole, on valid faces).
int face_classify_at(const Topology& t, int face, double u, double v, double tol, bool in_parts);
// The area that face fa of one body and face fb of another share (0 when
// they do not lie on one surface or do not overlap).
double faces_common_area(const Topology& ta, int fa, const Topology& tb, int fb);
// The area of a face and its centre (of area).
void face_area_centre(const Topology& t, int face, double* area, double centre[3]);
// The area properties of a face for section analysis: its area and centre,
// the matrix of inertia of its area about the centre (row by row), the
// lengths of its outer wire and of its other wires together, the area its
// outer wire encloses (the face's and its holes') and the number of holes.
struct FaceInertia {
    double area = 0;
    double centre[3] = {0, 0, 0};
    double inertia[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    double outer_length = 0;
    double inner_length = 0;
    double enclosed_area = 0;
    int holes = 0;
};
FaceInertia face_inertia(const Topology& t, int face);

// Entities that the measures take: a body, one of its faces, edges or
// vertices, or a free point.
enum EntityKind {
    entity_body = 0,
    entity_face = 1,
    entity_edge = 2,
    entity_vertex = 3,
    entity_point = 4,
    entity_curve = 5,
};
// An entity may be placed: measured where the 3x4 transform `placement`
// puts it (a body occurrence where its component sits).  The placement is
// an engine location on the same geometry, never a copy of it (a transform
// that scales or mirrors is the one exception: the engine must copy then).
struct Entity {
    Topology topology;
    EntityKind kind = entity_body;
    int index = 0;
    double point[3] = {0, 0, 0};  // entity_point
    Curve curve;                  // entity_curve
    bool placed = false;
    double placement[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
};
// The whole body as an entity, placed by `m` when given.
Entity body_entity(const Body& body, const double* m = nullptr);
// Axis-parallel box of the entity (6 doubles: minima then maxima), after
// moving it by the 3x4 transform `m` when given.  `exact`: the tightest box
// of the geometry; otherwise the kernel's quick box, which may be larger.
void box(const Entity& e, const double* m, bool exact, double out[6]);
// Minimum distance between two entities with the closest points.
double min_distance(const Entity& a, const Entity& b, double pa[3], double pb[3]);
// The point of the entity farthest along d1, then d2, then d3 among equally
// far points; `sub` the entity kind it lies on (face, edge or vertex) and
// its index.
void extreme(const Entity& e, const double d1[3], const double d2[3], const double d3[3], double point[3],
             EntityKind* sub, int* sub_index);
// True when two faces (or two edges) lie on the same surface (curve).
bool same_geometry(const Entity& a, const Entity& b);
// Where the point lies: 1 inside the body, 2 outside, 3 on its boundary.
int classify_point(const Body& body, const double p[3]);

// Mass properties of a body of unit density: volume, area, centre of mass,
// and the inertia tensor about the absolute origin (row-major 3x3, of
// volume: multiply by a density for mass).
struct MassProps {
    double volume;
    double area;
    double centre[3];
    double inertia[9];
    // Principal moments about the centre of mass and their axes (rows).
    double principal[3];
    double axes[9];
    // Estimated errors, absolute: of the volume (and so, with the same
    // relative size, of the moments) and of the area.  0 when exact.
    double volume_error;
    double area_error;
};
MassProps mass_props(const Body& body);
// The same at an accuracy in (0, 1]: within the relative error
// 1 - accuracy, and at 1.0 within kMassDefaultRelativeError (mass.h); the
// engine's fixed Gauss rule where it is exact (analytic surfaces bounded by
// analytic, iso-parametric curves), elsewhere an integration refined until
// its error bound, which the error fields carry, meets the request
// (kernel/mass_faces.h).  KN_ERR_mass_accuracy (mass.h) when an accuracy
// below 1.0 cannot be met (at 1.0 the finest integration stands);
// other accuracies raise KN_ERR_bad_parameter.
MassProps mass_props(const Body& body, double accuracy);

// True when the body passes the kernel's checks of its geometry and topology.
bool is_valid(const Body& body);
// The engine's analyser over the whole body in one go, unkept and without
// the kernel's own additions (unbounded or inside-out solids): is_valid
// runs the same checks in parts, and the tests hold the two to agree.
bool is_valid_whole(const Body& body);
// The check a blend or chamfer makes of its result: is_valid's checks of
// what `after` does not keep of `before` (its faces and their wires, as
// engine_valid_after), then its shells and solids whole.
bool is_valid_after(const Body& before, const Body& after);

// The volume two bodies share: 0 when they are apart or only touch.
double common_volume(const Body& a, const Body& b);
// The same of two placed bodies (entity_body).
double common_volume(const Entity& a, const Entity& b);
// The solid two placed bodies share (entity_body), where they sit: a body
// of its own, without names.  A null body when they share no volume.
Body common(const Entity& a, const Entity& b);

// --- Names ----------------------------------------------------------------------
//
// A NameTable names each face, edge and vertex of one body (by index in
// topology(body)) with persistent parts only, so that a name means the same
// entity across rebuilds, sessions and part files:
//   - a face a maker made: "<prefix>:<label>", the prefix the caller's (the
//     feature's persistent id) and the label the maker's role of the face;
//   - a face an operation carried: the name of the input face it came from;
//     a face several inputs merged into keeps the least of their names;
//   - the pieces of a face split in one operation: the face's root name
//     and, in braces, the roots of the faces of other features across the
//     piece's outer boundary that not all the pieces have (the cuts that
//     made it: "F1:top{F4:side +X,F5:side -X}"), never its own feature's
//     faces nor what lies inside it; pieces alike even so are told apart
//     by "#n" in the kernel's order.  A face that did not split in an
//     operation keeps its name;
//   - a face made from another entity: "<prefix>:from(<its name>)";
//   - an edge an operation kept or changed: its name, while it lies between
//     faces that came from its own faces; the pieces of a split edge, its
//     root name and, in braces, the faces of other features at their ends
//     that not all pieces have;
//   - any other edge: "E(" and the sorted names of its faces ")"; edges
//     between the same faces, by their end vertices' names "<...>" as well;
//   - a vertex: "V(" and the sorted roots of the names of the edges that
//     meet at it (without their ends' marks) ")": it keeps its name while
//     its edges keep theirs.
// Each entity also keeps the names that flowed into it on the way (its
// origins: the names its pieces or merged faces had, and for a face made
// from an entity, "from" the entity's origins), which is what lets a
// lookup tell "split" and "merged" from "gone".
struct NameTable {
    std::vector<std::string> faces, edges, vertices;
    std::vector<std::vector<std::string>> face_origins, edge_origins;
    bool empty() const { return faces.empty() && edges.empty() && vertices.empty(); }
};

// The names of a maker's result: its labels under `prefix` (edges and
// vertices named too); with an empty prefix the labels themselves.
NameTable names_of_made(const Result& made, const std::string& prefix);
// The names of a body that no maker labelled (read from a file, imported):
// "<prefix>:face <n>" in the kernel's order.
NameTable names_of_plain(const Body& body, const std::string& prefix);
// The names of an operation's result, carried from its inputs' names (one
// table per input, in the order of Result::inputs) by its history: faces
// and edges through their fates (edges where the input's table names them
// and the history gives the input's edge faces), new edges and the
// vertices from the faces; a face that no input explains is
// "<prefix>:<label>" when the operation labelled it (Result::labels), else
// "<prefix>:beside(<the roots of the names of the faces around it>)" (a
// face with no named neighbour: "<prefix>:face <n>").  KN_ERR_bad_parameter when the tables do not fit the
// inputs.  A chain of operations carries the whole table step by step, so
// a builder that reads a state's edges reads the names the update gives.
NameTable carry_names(const Result& result, const std::vector<const NameTable*>& inputs,
                      const std::string& prefix);
// The same for one operation that stands for several features (the
// chamfers of several features' edges made at once): a face made from edge
// i of input k is "<edge_prefixes[k][i]>:from(...)" where that prefix is
// given and not empty, so that each feature names its own faces as it
// would alone.
NameTable carry_names(const Result& result, const std::vector<const NameTable*>& inputs, const std::string& prefix,
                      const std::vector<std::vector<std::string>>& edge_prefixes);
// The face names of one piece of a body (Result::bodies) from the face
// names of the whole (edges and vertices are left to name_edges).
NameTable names_of_piece(const Body& whole, const NameTable& names, const Body& piece);
// Names the edges of `body` from its face names (in `names`) when the
// table has no name for each edge (edges carried through an operation keep
// theirs), and its vertices from its edges.
void name_edges(const Body& body, NameTable* names);

// Fills the empty labels of a maker's faces (one a face of `body`, by
// index) from the faces next to each: "beside(" and the sorted roots of
// their labels ")", faces still alike told apart by "#n"; a face with no
// labelled neighbour keeps its empty label.  For makers that label some
// faces by role and leave the rest, so that none is labelled by the
// engine's order.  KN_ERR_bad_parameter when the labels do not fit.
void label_by_neighbours(const Body& body, std::vector<std::string>* labels);

// What a name stands for now.
enum Outcome { name_found = 0, name_gone = 1, name_split = 2, name_merged = 3 };
struct Lookup {
    Outcome outcome = name_gone;
    std::vector<int> indices;  // found: the entity; split: the pieces; merged: the entity it went into
};
// Looks a face (entity_face), edge (entity_edge) or vertex name up.
Lookup resolve(const NameTable& names, EntityKind kind, const std::string& name);
// The root of a face name: the name without the marks of its pieces.
std::string name_root(const std::string& name);

}  // namespace KN

// --- Measures of single faces (the CAE geometry's queries) ------------------------

namespace KN {

// The area of one face.
double face_area(const Topology& t, int face);

// The point of a face closest to `point`: on the face itself (boundary
// included) when `trimmed`, else on its whole surface.  With its surface
// parameters, the face's unit normal there, the distance, and where it lies
// on the face (1 inside, 3 on its boundary; 2 outside, for an untrimmed
// search that left the face).  `tolerance` is the search's precision.
struct FaceClosest {
    double point[3];
    double uv[2];
    double normal[3];
    double distance;
    int where;
};
FaceClosest face_closest_point(const Topology& t, int face, const double point[3], bool trimmed, double tolerance);

}  // namespace KN
