// Inside the kernel only: the one private header that sees the engine's
// types, for the kernel's .cpp files (guarded.h beside it turns the
// engine's failures into host errors).  Never included elsewhere.
#pragma once
#include <Bnd_Box.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Curve.hxx>
#include <TopAbs_State.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"

class BRepBuilderAPI_MakeShape;
class BRepTools_History;

namespace KN {

struct ProjectionIndex;  // projection.cpp

// Sets coordinate `index` (1 to 3) of an engine point, vector or triple.
// The engine's own SetCoord(index, value) writes through a pointer past its
// first member, which an optimiser may take as writing nothing (clang at
// -O1 and above left a local vector's y and z unset); each coordinate is
// set here by its name.
template <class Xyz>
inline void set_coord(Xyz& v, int index, double value) {
    switch (index) {
    case 1: v.SetX(value); break;
    case 2: v.SetY(value); break;
    case 3: v.SetZ(value); break;
    default: break;
    }
}

// The maps of a body's topology: faces, edges (no seams, no degenerate
// edges) and vertices, numbered from 1 as the engine's maps number them
// (the kernel's index is one less), with the faces of each edge and the
// edges at each vertex.
struct TopologyData {
    TopoDS_Shape shape;
    TopTools_IndexedMapOfShape faces, edges, vertices;
    std::vector<std::vector<int>> edge_faces;    // per edge
    std::vector<std::vector<int>> vertex_edges;  // per vertex
    // The quick box of the whole shape (box() unplaced, not exact), once
    // asked for: the shape never changes, so neither does its box.
    mutable bool quick_box_known = false;
    mutable double quick_box[6] = {0, 0, 0, 0, 0, 0};
    // The hidden-line projection's index of the edges and faces
    // (projection.cpp), once a projection has asked for it.
    mutable std::shared_ptr<const ProjectionIndex> projection_index;
};

// The engine's body behind a KN::Body: its shape, its kind, and its
// topology once asked for (a body never changes, so neither does that).
struct BodyGeometry {
    TopoDS_Shape shape;
    uint64_t id;
    BodyKind kind;
    mutable std::shared_ptr<const TopologyData> topology;
    // The outcome of the kernel's full check (is_valid) once it has run: 1
    // valid, 0 not; -1 not checked yet.  The shape never changes, so
    // neither does the outcome.
    mutable int valid = -1;
    // The same of the part file reader's checks (reads_back): 1 the reader
    // takes the body back, 0 it refuses it, -1 not checked yet.
    mutable int reads_back = -1;
    explicit BodyGeometry(TopoDS_Shape s);
    ~BodyGeometry();
};

// The history of one input of an operation (or of several operations,
// merged) in host terms, as the operations of bodies.h report it.
History history_of(const BRepTools_History& history, const Body& input, const Body& result);
// The engine's shape of a body (raises for a null body).
const TopoDS_Shape& engine_shape(const Body& body);
// A kernel body over the engine's shape; its kind is read from the shape.
Body engine_body(TopoDS_Shape shape);
// The kind of body a shape makes: a solid when it holds one, else a sheet
// when it holds faces, else a wire when it holds edges.
BodyKind kind_of(const TopoDS_Shape& shape);
// A kernel curve over the engine's curve.
Curve engine_curve(Handle(Geom_Curve) curve);
// The engine's curve of a kernel curve (raises for a null curve).
const Handle(Geom_Curve)& engine_curve_of(const Curve& curve);
// The shape moved by the 3x4 transform `m`: an engine location on the same
// geometry for a rigid motion, a copy only for one that scales or mirrors.
TopoDS_Shape placed_shape(const TopoDS_Shape& shape, const double m[12]);
// The topology's maps of a body, indexed as topology(body) numbers them.
const TopologyData& engine_topology(const Body& body);
// Face `face` of a topology (KN_ERR_bad_parameter for no topology or a
// face out of range).
const TopoDS_Face& engine_face(const Topology& t, int face);

// The history of one input of an operation (its faces', edges' and
// vertices' fates in the result), from the builder's Modified, Generated
// and IsDeleted.
History history_of(BRepBuilderAPI_MakeShape& op, const Body& input, const Body& result);

// The engine's B-spline surface of the records (KN_ERR_bad_parameter for
// orders, sizes, knots, weights or poles the engine would not take).
Handle(Geom_BSplineSurface) engine_bsurface(const BSurfaceData& d);
// Whether a shape reaches the engine's infinite values: a face on an
// unbounded surface with nothing to bound it (a half-space, a prism without
// an end).  Such a shape has no volume, area or box a body could have.
bool engine_unbounded(const TopoDS_Shape& shape);
// Raises KN_ERR_bad_parameter ("<what> not finite") when one of the `n`
// values is not finite.
void engine_need_finite(const double* v, int n, const char* what);
// The area of a shape's faces.
double engine_area(const TopoDS_Shape& shape);
// The volume a shape's solids enclose (negative for one inside out).
double engine_volume(const TopoDS_Shape& shape);
// The box of a shape, tight to its faces (the engine's optimal box
// without its triangulation).
Bnd_Box engine_box(const TopoDS_Shape& shape);
// Whether box `inner` lies in box `outer` grown by `margin`.
bool engine_box_within(const Bnd_Box& inner, const Bnd_Box& outer, double margin);
// A box standing in for the half-space on the side of the plane through
// `origin` that `normal` (of any length but 0) points to: from `gap`
// behind the plane to `reach` beyond it, `reach` each way along it.
// Cutting it from a shape keeps what lies more than `gap` behind the plane.
TopoDS_Shape engine_beyond_plane(const double origin[3], const double normal[3], double gap, double reach);
// The pieces (faces or sheets) sewn along the edges they share (within
// 1e-4) into one shell that holds every face of them, or a null shape when
// they do not make one; `closed` (may be null) says whether no edge of
// the shell is free.
TopoDS_Shape engine_sewn_shell(const std::vector<TopoDS_Shape>& pieces, bool* closed);
// The history of each sheet in a body sewn of them, found by geometry: each
// face of a sheet became the one face of the result of its surface's kind,
// its area and its centre (within `tolerance`).  The engine's sewing gives
// no history that the names could follow.
std::vector<History> engine_sew_history(const std::vector<Body>& sheets, const Body& result, double tolerance);
// The engine's analyser's verdict on a shape (valid), reached in parts so
// that only wires of a face whose boxes meet are compared: a face of many
// holes costs in proportion to its holes, not their square (is_valid runs
// the same checks; the kernel's check tests hold them to the analyser).
bool engine_valid(const TopoDS_Shape& shape);
// The same verdict on the result of an operation on `before` that keeps
// the faces it does not change (a blend or chamfer of edges): the faces
// `after` shares with `before` are not checked again, nor the wires a
// changed face kept of its face in `before` (the same surface, place, sense
// and outer wire): those are the input's, and what made the input answers
// for them.  The shells and solids are checked whole.
bool engine_valid_after(const TopoDS_Shape& before, const TopoDS_Shape& after);
// A face's wires for work in parts: the face forward, its wires in order,
// which is the outer one, and each inner wire's parameter box (u0, u1, v0,
// v1: grown by twice the surface's resolution of twice the wire's
// tolerance) with its index in `wires`.  Two inner wires whose boxes are
// apart neither cross nor nest, and a point outside a wire's box is not
// inside it.  False for a face with anything but wires, on a periodic or
// closed surface, or without one clear outer wire.
struct EngineFaceWires {
    struct Box {
        double u0, u1, v0, v1;
        int wire;
    };
    TopoDS_Face forward;
    std::vector<TopoDS_Shape> wires;
    int outer = -1;
    std::vector<Box> inner;
};
bool engine_face_wires(const TopoDS_Face& face, EngineFaceWires* out);
// A face on the same surface bounded by the outer wire and the inner wires
// of `inner` (indices in w.wires), turned to `orientation`.
TopoDS_Face engine_face_part(const EngineFaceWires& w, const std::vector<int>& inner, TopAbs_Orientation orientation);
// The engine's classification of the point (u, v) of a face's surface at
// `tol` (BRepClass_FaceClassifier: in, out or on), with `wires` (from
// engine_face_wires) on the outer wire and only the inner wires whose boxes
// lie within 2 tol of the point: the same verdict at a cost that does not
// grow with the face's holes.  Null `wires`: the face whole.
TopAbs_State engine_classify(const TopoDS_Face& face, const EngineFaceWires* wires, double u, double v, double tol);
// Whether a closed solid is inside out: the point at infinity in its
// material (its volume negative).
bool engine_inside_out(const TopoDS_Shape& solid);
// The solid an offset of a solid gives: the shape's first solid, else a
// solid of its first shell when that is closed, turned the right way out
// (the engine's offsets may give the closed shell alone); null for neither.
TopoDS_Shape engine_offset_solid(const TopoDS_Shape& shape);
// A solid turned the other way out through its shells: a solid of its own,
// forward, at the same location, whose shells are those of `solid` (its
// orientation composed in) reversed.  Every later operation sees it as it
// is (an engine algorithm that rebuilds from the shells keeps the turn,
// which a reversal of the solid alone loses).
TopoDS_Shape engine_turned_solid(const TopoDS_Shape& solid);

// Labels of a maker's faces from what made them, for makers whose faces
// have no role of their own (sweeps, ruled and lofted sheets, sewn faces):
// each source (an input face, edge or wire of the maker, with its label)
// gives its label to the faces of `shape` that `made` reports made from
// it, several of them "<label>.<m>" in that report's order; a face that no
// source explains gets `otherwise`.  So a face is labelled by the input
// that made it, never by the engine's order of the result's faces.
using EngineMade = std::function<TopTools_ListOfShape(const TopoDS_Shape&)>;
std::vector<std::string> engine_labels_from(const TopoDS_Shape& shape,
                                            const std::vector<std::pair<TopoDS_Shape, std::string>>& sources,
                                            const EngineMade& made, const std::string& otherwise);
// A `made` for makers that keep the surface of each face they sew, trim
// or copy: the faces of `shape` that lie on the source face's surface.
EngineMade engine_made_on_surface(const TopoDS_Shape& shape);

}  // namespace KN
