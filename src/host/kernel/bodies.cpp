// The kernel's bodies over the geometry engine: makers, booleans and moves,
// each returning its result and its history; measures and storage.  Like
// curves.cpp, every entry point is guarded, so the engine's exceptions
// become host codes here.
#include <BRepLib.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopoDS_Vertex.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_DataMapOfShapeReal.hxx>
#include <BRep_Builder.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <BRepAlgoAPI_BooleanOperation.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeShape.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Tool.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <IntCurveSurface_TransitionOnCurve.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt2d.hxx>
#include <BinTools.hxx>
#include <Precision.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Plane.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <map>
#include <atomic>
#include <cmath>
#include <cstring>
#include <sstream>

#include "host/kernel/tool_body.h"
#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/extrude.h"
#include "host/kernel/gather.h"
#include "host/kernel/guarded.h"
#include "host/kernel/isolated.h"
#include "host/kernel/stored.h"
#include "host/kernel/storage.h"
#include "host/kernel/placed.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/chamfer.h"
#include "host/kernel/shell_faults.h"

namespace KN {

namespace {
std::atomic<uint64_t> next_id{1};
std::atomic<long> live{0};

Body wrap(TopoDS_Shape s) { return Body(std::make_shared<const BodyGeometry>(std::move(s))); }

const TopoDS_Shape& shape_of(const Body& b) {
    if (b.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no body");
    return b.Geometry()->shape;
}

void need_size(double v, const char* what) {
    if (!std::isfinite(v)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%s not finite", what);
    if (v <= KN_distance_tolerance) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "%s %g", what, v);
}

gp_Ax2 axis_frame(const double origin[3], const double axis[3]) {
    engine_need_finite(origin, 3, "origin");
    engine_need_finite(axis, 3, "axis");
    const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (len <= 1e-10) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "zero axis");
    return gp_Ax2(gp_Pnt(origin[0], origin[1], origin[2]), gp_Dir(axis[0], axis[1], axis[2]));
}

gp_Ax2 frame_axes(const Frame& frame) {
    engine_need_finite(frame.origin, 3, "corner");
    engine_need_finite(frame.x, 3, "X axis");
    engine_need_finite(frame.z, 3, "Z axis");
    return gp_Ax2(gp_Pnt(frame.origin[0], frame.origin[1], frame.origin[2]),
                  gp_Dir(frame.z[0], frame.z[1], frame.z[2]), gp_Dir(frame.x[0], frame.x[1], frame.x[2]));
}

GProp_GProps volume_props(const TopoDS_Shape& s) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props);
    return props;
}

int count_of(const TopoDS_Shape& s, TopAbs_ShapeEnum kind) {
    TopTools_IndexedMapOfShape map;
    TopExp::MapShapes(s, kind, map);
    return map.Extent();
}

// The pieces of a body of `kind`: its solids, shells (or free faces), or
// wires (or free edges).
std::vector<Body> pieces_of(const TopoDS_Shape& s, BodyKind kind) {
    std::vector<Body> out;
    auto add = [&](TopAbs_ShapeEnum what, TopAbs_ShapeEnum outside) {
        for (TopExp_Explorer x(s, what, outside); x.More(); x.Next()) out.push_back(wrap(x.Current()));
    };
    switch (kind) {
        case body_solid: add(TopAbs_SOLID, TopAbs_SHAPE); break;
        case body_sheet:
            add(TopAbs_SHELL, TopAbs_SOLID);
            add(TopAbs_FACE, TopAbs_SHELL);
            break;
        case body_wire:
            add(TopAbs_WIRE, TopAbs_FACE);
            add(TopAbs_EDGE, TopAbs_WIRE);
            break;
        default: break;
    }
    if (out.size() == 1) out[0] = wrap(s);  // the whole body is its one piece
    return out;
}

// The outward normal of a planar face, or false for another surface.
bool plane_normal(const TopoDS_Face& f, gp_Dir* n) {
    BRepAdaptor_Surface a(f, Standard_False);
    if (a.GetType() != GeomAbs_Plane) return false;
    *n = a.Plane().Axis().Direction();
    if (f.Orientation() == TopAbs_REVERSED) n->Reverse();
    return true;
}

// A maker's result: the body, its pieces and its faces' labels (`label` of
// each face in topology order); bounded as every made body is (engine_body).
template <class L>
Result made(TopoDS_Shape shape, L label) {
    Result r;
    r.body = engine_body(std::move(shape));
    r.bodies = {r.body};
    const TopologyData& d = engine_topology(r.body);
    for (int i = 1; i <= d.faces.Extent(); ++i) r.labels.push_back(label(TopoDS::Face(d.faces(i))));
    return r;
}

// Labels of the faces of a body made about an axis: the plane ends by the
// way they face, every other face is the side.
Result made_about_axis(TopoDS_Shape shape, const gp_Dir& axis) {
    return made(std::move(shape), [&](const TopoDS_Face& f) -> std::string {
        gp_Dir n;
        if (!plane_normal(f, &n)) return "side";
        return n.Dot(axis) > 0 ? "top" : "bottom";
    });
}

// Whether an operation (a builder or a history of several) removed an entity.
bool removed_by(BRepBuilderAPI_MakeShape& op, const TopoDS_Shape& s) { return op.IsDeleted(s); }
bool removed_by(const BRepTools_History& h, const TopoDS_Shape& s) { return h.IsRemoved(s); }

// The fate of each entity of one map of an input in the result's map.
template <class Op>
void fates(Op& op, const TopTools_IndexedMapOfShape& in, const TopologyData& out,
           const TopTools_IndexedMapOfShape& out_same, std::vector<Fate>* fate) {
    fate->resize(in.Extent());
    for (int i = 1; i <= in.Extent(); ++i) {
        const TopoDS_Shape& s = in(i);
        Fate& f = (*fate)[i - 1];
        if (removed_by(op, s)) {
            f.deleted = true;
            continue;
        }
        const TopTools_ListOfShape& mod = op.Modified(s);
        if (mod.IsEmpty()) {
            if (int k = out_same.FindIndex(s)) {
                f.modified.push_back(k - 1);
                f.same = true;
            }
        } else {
            for (const TopoDS_Shape& m : mod)
                if (int k = out_same.FindIndex(m)) f.modified.push_back(k - 1);
        }
        for (const TopoDS_Shape& g : op.Generated(s)) {
            if (int k = out.faces.FindIndex(g)) f.generated_faces.push_back(k - 1);
            if (int k = out.edges.FindIndex(g)) f.generated_edges.push_back(k - 1);
        }
        if (f.modified.empty() && f.generated_faces.empty() && f.generated_edges.empty()) f.deleted = true;
    }
}

// The history of one input of an operation, in host terms.
template <class Op>
History history_of_any(Op& op, const Body& input, const Body& result) {
    const TopologyData& in = engine_topology(input);
    const TopologyData& out = engine_topology(result);
    History h;
    fates(op, in.faces, out, out.faces, &h.faces);
    fates(op, in.edges, out, out.edges, &h.edges);
    fates(op, in.vertices, out, out.vertices, &h.vertices);
    h.edge_faces = in.edge_faces;
    return h;
}

}  // namespace

// The history of one input of a builder or of a history the engine kept
// (engine.h).
History history_of(BRepBuilderAPI_MakeShape& op, const Body& input, const Body& result) {
    return history_of_any(op, input, result);
}
History history_of(const BRepTools_History& op, const Body& input, const Body& result) {
    return history_of_any<const BRepTools_History>(op, input, result);
}

namespace {
// True when the operation left every entity of the input as it was.
bool unchanged(const History& h) {
    for (const std::vector<Fate>* list : {&h.faces, &h.edges, &h.vertices})
        for (const Fate& f : *list)
            if (!f.same || !f.generated_faces.empty()) return false;
    return true;
}
// True when no face of the tool reached the result but as a face of the
// target too (where the two touch).
bool tool_left_nothing(const History& target, const History& tool) {
    std::vector<int> targets;
    for (const Fate& f : target.faces) targets.insert(targets.end(), f.modified.begin(), f.modified.end());
    std::sort(targets.begin(), targets.end());
    for (const Fate& f : tool.faces)
        for (int k : f.modified)
            if (!std::binary_search(targets.begin(), targets.end(), k)) return false;
    return true;
}

bool boxes_apart(const TopoDS_Shape& a, const TopoDS_Shape& b, double gap) {
    Bnd_Box ba, bb;
    BRepBndLib::Add(a, ba, Standard_False);
    BRepBndLib::Add(b, bb, Standard_False);
    ba.Enlarge(gap);
    return ba.IsOut(bb);
}

[[noreturn]] void no_overlap() {
    ERROR_raise(__FILE__, __LINE__, KN_ERR_no_overlap, "the tool does not meet the target");
}

const char kBodyMagic[8] = {'Z', 'Y', 'K', 'N', 'B', 'D', 'Y', '\0'};
}  // namespace

BodyKind kind_of(const TopoDS_Shape& s) {
    if (!s.IsNull() && s.ShapeType() == TopAbs_SOLID) return body_solid;  // without an explorer's stack
    if (TopExp_Explorer(s, TopAbs_SOLID).More()) return body_solid;
    if (TopExp_Explorer(s, TopAbs_FACE).More()) return body_sheet;
    if (TopExp_Explorer(s, TopAbs_EDGE).More()) return body_wire;
    return body_other;
}

BodyGeometry::BodyGeometry(TopoDS_Shape s) : shape(std::move(s)), id(next_id++), kind(kind_of(shape)) { ++live; }
BodyGeometry::~BodyGeometry() { --live; }

const TopoDS_Shape& engine_shape(const Body& body) { return shape_of(body); }
// Every body the kernel makes passes here: one reaching past the engine's
// range is refused, as a curve is, since the part file's reader would
// refuse it and with it every body of the part (a save would fail from
// then on).  Bodies read back are checked by the reader (read_body).
Body engine_body(TopoDS_Shape shape) {
    if (!shape.IsNull() && engine_unbounded(shape))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the body reaches past the engine's range");
    return wrap(std::move(shape));
}

Body engine_tool_body(TopoDS_Shape shape) { return wrap(std::move(shape)); }

uint64_t Body::Id() const { return geometry_ ? geometry_->id : 0; }
BodyKind Body::Kind() const { return geometry_ ? geometry_->kind : body_other; }
long ask_live_bodies() { return live.load(); }

// --- Makers ---------------------------------------------------------------------

Result make_block(const Frame& frame, const double lengths[3], const Options&) {
    return guarded("block", [&] {
        for (int i = 0; i < 3; ++i) need_size(lengths[i], "edge length");
        const gp_Ax2 ax = frame_axes(frame);
        const gp_Dir axes[3] = {ax.XDirection(), ax.YDirection(), ax.Direction()};
        return made(BRepPrimAPI_MakeBox(ax, lengths[0], lengths[1], lengths[2]).Shape(),
                    [&](const TopoDS_Face& f) -> std::string {
                        gp_Dir n;
                        if (!plane_normal(f, &n)) return "side";
                        static const char* const names[3][2] = {
                            {"side -X", "side +X"}, {"side -Y", "side +Y"}, {"bottom", "top"}};
                        for (int i = 0; i < 3; ++i) {
                            const double d = n.Dot(axes[i]);
                            if (std::fabs(d) > 0.5) return names[i][d > 0 ? 1 : 0];
                        }
                        return "side";
                    });
    });
}

Result make_cylinder(const double origin[3], const double axis[3], double diameter, double height, const Options&) {
    return guarded("cylinder", [&] {
        need_size(diameter, "diameter");
        need_size(height, "height");
        const gp_Ax2 ax = axis_frame(origin, axis);
        return made_about_axis(BRepPrimAPI_MakeCylinder(ax, diameter / 2, height).Shape(), ax.Direction());
    });
}

Result make_cone(const double origin[3], const double axis[3], double base_diameter, double top_diameter,
                 double height, const Options&) {
    return guarded("cone", [&] {
        need_size(height, "height");
        if (!std::isfinite(base_diameter) || !std::isfinite(top_diameter))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "diameter not finite");
        if (base_diameter < 0 || top_diameter < 0 ||
            (base_diameter <= KN_distance_tolerance && top_diameter <= KN_distance_tolerance) ||
            std::fabs(base_diameter - top_diameter) <= KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "cone diameters %g %g", base_diameter, top_diameter);
        const double r1 = base_diameter <= KN_distance_tolerance ? 0 : base_diameter / 2;
        const double r2 = top_diameter <= KN_distance_tolerance ? 0 : top_diameter / 2;
        const gp_Ax2 ax = axis_frame(origin, axis);
        return made_about_axis(BRepPrimAPI_MakeCone(ax, r1, r2, height).Shape(), ax.Direction());
    });
}

Result make_sphere(const double centre[3], double diameter, const Options&) {
    return guarded("sphere", [&] {
        engine_need_finite(centre, 3, "centre");
        need_size(diameter, "diameter");
        return made(BRepPrimAPI_MakeSphere(gp_Pnt(centre[0], centre[1], centre[2]), diameter / 2).Shape(),
                    [](const TopoDS_Face&) { return std::string("side"); });
    });
}

Result make_torus(const double origin[3], const double axis[3], double major_radius, double minor_radius,
                  const Options&) {
    return guarded("torus", [&] {
        need_size(major_radius, "major radius");
        need_size(minor_radius, "minor radius");
        if (minor_radius >= major_radius - KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "torus radii %g %g", major_radius, minor_radius);
        const gp_Ax2 ax = axis_frame(origin, axis);
        return made(BRepPrimAPI_MakeTorus(ax, major_radius, minor_radius).Shape(),
                    [](const TopoDS_Face&) { return std::string("side"); });
    });
}

Result make_prism(const double origin[3], const double axis[3], double circumradius, double height, int sides,
                  const Options& options) {
    if (sides < 3 || sides > KN_max_prism_sides)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a prism of %d sides", sides);
    need_size(circumradius, "circumradius");
    const gp_Ax2 ax = guarded("prism", [&] { return axis_frame(origin, axis); });
    Frame frame{};
    const gp_Dir dirs[3] = {ax.XDirection(), ax.YDirection(), ax.Direction()};
    double* out[3] = {frame.x, frame.y, frame.z};
    for (int i = 0; i < 3; ++i) {
        frame.origin[i] = origin[i];
        for (int k = 0; k < 3; ++k) out[k][i] = dirs[k].Coord(i + 1);
    }
    std::vector<ProfileSegment> polygon(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * M_PI * i / sides;
        polygon[static_cast<size_t>(i)].start[0] = circumradius * std::cos(a);
        polygon[static_cast<size_t>(i)].start[1] = circumradius * std::sin(a);
        polygon[static_cast<size_t>(i)].label = "side " + std::to_string(i + 1);
    }
    return make_profile_prism(frame, polygon, height, 0, "bottom", "top", options);
}

Result make_sheet(const Frame& frame, double length_x, double length_y, const Options&) {
    return guarded("sheet", [&] {
        need_size(length_x, "length");
        need_size(length_y, "length");
        const gp_Pln plane(frame_axes(frame));
        return made(BRepBuilderAPI_MakeFace(plane, 0, length_x, 0, length_y).Shape(),
                    [](const TopoDS_Face&) { return std::string("face"); });
    });
}

// --- Booleans and moves ---------------------------------------------------------

Result boolean(const Body& target, const Body& tool, BooleanKind kind, const Options& options) {
    return guarded("boolean", [&] {
        const TopoDS_Shape& a = shape_of(target);
        const TopoDS_Shape& b = shape_of(tool);
        if (kind < boolean_unite || kind > boolean_intersect)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "boolean kind %d", int(kind));
        if (boxes_apart(a, b, std::max(options.tolerance, KN_distance_tolerance))) no_overlap();
        EngineBooleanOptions eo;
        eo.fuzzy = options.fuzzy;
        const auto op = engine_boolean(kind == boolean_unite      ? engine_fuse
                                       : kind == boolean_subtract ? engine_cut
                                                                  : engine_common,
                                       a, b, eo);
        if (!engine_boolean_done(*op)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "boolean failed");
        if (!op->HasHistory()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the boolean gave no history");
        Result r;
        r.body = wrap(op->Shape());
        r.inputs.push_back(history_of(*op, target, r.body));
        r.inputs.push_back(history_of(*op, tool, r.body));
        r.warnings = engine_warnings(*op);
        const BodyKind tk = target.Kind();
        const TopAbs_ShapeEnum piece = tk == body_solid ? TopAbs_SOLID : tk == body_sheet ? TopAbs_FACE : TopAbs_EDGE;
        const int pieces = count_of(r.body.Geometry()->shape, piece);
        switch (kind) {
            case boolean_unite:
                // Apart: the tool stays a piece of its own.
                if (tk == body_solid && tool.Kind() == body_solid) {
                    if (pieces > count_of(a, TopAbs_SOLID)) no_overlap();
                } else if (unchanged(r.inputs[0]) && unchanged(r.inputs[1])) {
                    no_overlap();
                }
                break;
            case boolean_subtract:
                if (pieces == 0) {
                    if (!options.empty_result)
                        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "nothing of the target is left");
                    r.body = Body();
                    return r;  // no pieces
                }
                if (tk == body_solid && tool.Kind() == body_solid ? tool_left_nothing(r.inputs[0], r.inputs[1])
                                                                  : unchanged(r.inputs[0]))
                    no_overlap();
                break;
            default:
                if (pieces == 0) no_overlap();
                break;
        }
        r.bodies = pieces_of(r.body.Geometry()->shape, tk);
        return r;
    });
}

Result subtract_all(const Body& target, const std::vector<Body>& tools, const Options& options) {
    return guarded("subtract", [&] {
        TopTools_ListOfShape args, cut;
        args.Append(shape_of(target));
        for (const Body& t : tools) cut.Append(shape_of(t));
        EngineBooleanOptions eo;
        eo.fuzzy = options.fuzzy;
        const auto op = engine_boolean(engine_cut, args, cut, eo);
        if (!engine_boolean_done(*op)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "subtract failed");
        Result r;
        r.body = wrap(op->Shape());
        r.inputs.push_back(history_of(*op, target, r.body));
        for (const Body& t : tools) r.inputs.push_back(history_of(*op, t, r.body));
        r.warnings = engine_warnings(*op);
        r.bodies = pieces_of(r.body.Geometry()->shape, target.Kind());
        return r;
    });
}

Result unite_all(const Body& target, const std::vector<Body>& tools, const Options& options) {
    return guarded("unite", [&] {
        const TopoDS_Shape& a = shape_of(target);
        if (target.Kind() != body_solid) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "not a solid");
        // In chain order: each tool meets what is there before it.
        const double gap = std::max(options.tolerance, KN_distance_tolerance);
        Bnd_Box before;
        BRepBndLib::Add(a, before, Standard_False);
        before.Enlarge(gap);
        TopTools_ListOfShape args, fuse;
        args.Append(a);
        for (const Body& t : tools) {
            if (t.Kind() != body_solid) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "not a solid");
            Bnd_Box bt;
            BRepBndLib::Add(shape_of(t), bt, Standard_False);
            if (before.IsOut(bt)) no_overlap();
            bt.Enlarge(gap);
            before.Add(bt);
            fuse.Append(shape_of(t));
        }
        EngineBooleanOptions eo;
        eo.fuzzy = options.fuzzy;
        const auto op = engine_boolean(engine_fuse, args, fuse, eo);
        if (!engine_boolean_done(*op)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "unite failed");
        if (!op->HasHistory()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the unite gave no history");
        Result r;
        r.body = wrap(op->Shape());
        r.inputs.push_back(history_of(*op, target, r.body));
        for (const Body& t : tools) r.inputs.push_back(history_of(*op, t, r.body));
        r.warnings = engine_warnings(*op);
        if (count_of(r.body.Geometry()->shape, TopAbs_SOLID) > count_of(a, TopAbs_SOLID)) no_overlap();
        r.bodies = pieces_of(r.body.Geometry()->shape, body_solid);
        return r;
    });
}

namespace {
const TopoDS_Face& bodies_face_of(const Topology& t, int i) {
    if (t.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no topology");
    const TopologyData& d = *t.Data();
    if (i < 0 || i >= d.faces.Extent()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d", i);
    return TopoDS::Face(d.faces(i + 1));
}
double bodies_distance(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    BRepExtrema_DistShapeShape dist(a, b);
    if (!dist.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no distance between the faces");
    return dist.Value();
}
// In the worker: the sheet offset by numbers[0] along its normals, one
// valid sheet with faces.
Result bodies_offset_face_here(const Body& sheet, const std::vector<double>& n, const std::vector<std::string>&,
                               const Options&) {
    return guarded("offset sheet", [&] {
        if (n.size() != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an offset without its distance");
        BRepOffsetAPI_MakeOffsetShape off;
        off.PerformByJoin(shape_of(sheet), n[0], Precision::Confusion());
        if (!off.IsDone() || off.Shape().IsNull() || !TopExp_Explorer(off.Shape(), TopAbs_FACE).More() ||
            !engine_valid(off.Shape()))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the face cannot be offset by %g", n[0]);
        Result r;
        r.body = engine_body(off.Shape());
        r.bodies = {r.body};
        return r;
    });
}
const char kOffsetFaceOp[] = "offset face sheet";
[[maybe_unused]] const bool bodies_offset_face_registered = register_isolated_op(kOffsetFaceOp, bodies_offset_face_here);

// The face offset by `by` along its normal (in the worker), or a null
// shape when the engine cannot make it.
TopoDS_Shape bodies_offset_face(const TopoDS_Face& f, double by) {
    try {
        return engine_shape(run_isolated(kOffsetFaceOp, engine_body(f), {by}, {}, KN_ERR_failure).body);
    } catch (const TRX::Error::Exception& e) {
        if (e.askCode() != KN_ERR_failure) throw;
        return TopoDS_Shape();
    }
}
}  // namespace

Result face_sheet(const Topology& t, int face) {
    return guarded("face sheet", [&] {
        const TopoDS_Face& f = bodies_face_of(t, face);
        return made(BRepBuilderAPI_Copy(f).Shape(), [](const TopoDS_Face&) { return std::string("mid"); });
    });
}

Result mid_sheet(const Topology& t1, int face_1, const Topology& t2, int face_2, const Options& options) {
    return guarded("mid sheet", [&] {
        const TopoDS_Face& a = bodies_face_of(t1, face_1);
        const TopoDS_Face& b = bodies_face_of(t2, face_2);
        const double d = bodies_distance(a, b);
        const double tol = std::max(options.tolerance, KN_distance_tolerance);
        if (d <= tol) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the faces touch");
        // The face's normal may point away from the other face: the offset
        // that lands halfway is the one kept.
        TopoDS_Shape best;
        double off_by = 1e300;
        for (double by : {d / 2, -d / 2}) {
            TopoDS_Shape s = bodies_offset_face(a, by);
            if (s.IsNull()) continue;
            const double miss = std::fabs(bodies_distance(s, b) - d / 2);
            if (miss < off_by) {
                off_by = miss;
                best = s;
            }
        }
        if (best.IsNull() || off_by > std::max(tol, d * 1e-6))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the face cannot be offset halfway");
        return made(best, [](const TopoDS_Face&) { return std::string("mid"); });
    });
}

Result offset_sheet(const Topology& t, int face, double distance, const std::string& label) {
    return guarded("offset sheet", [&] {
        engine_need_finite(&distance, 1, "offset distance");
        const TopoDS_Face& f = bodies_face_of(t, face);
        TopoDS_Shape s = std::fabs(distance) <= KN_distance_tolerance ? BRepBuilderAPI_Copy(f).Shape()
                                                                      : bodies_offset_face(f, distance);
        if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the face cannot be offset by %g", distance);
        return made(s, [&](const TopoDS_Face&) { return label; });
    });
}

namespace {

// How the faces of a sheet meet along the edges two of them share, for the
// bounds of a thickening: where the faces meet at an angle (their normals
// apart by theta), the slabs that thickening each face alone would make
// overlap on the side where the faces close in on each other, by at most
// tan(theta / 2) x d^2 a unit of the edge's length for an offset d to that
// side (the overlap of two strips of width d at the edge, cut square where
// they meet), and leave a gap on the other side that joins that keep the
// corners fill with as much again.
struct ThickenEdges {
    bool sharp = false;  // some edge's faces meet at more than kThickenSharp
    // Each edge that two faces share: length x tan(theta / 2), the smaller
    // of the two faces' areas, and whether the faces close in on the
    // normals' side.
    struct Edge {
        double length_tan;
        double face_area;
        bool plus;
    };
    std::vector<Edge> edges;
    // What the slabs share where faces close in, for offsets up to `plus`
    // along the normals and `minus` against them: the kite of each edge,
    // never more than the slab of the smaller face (a face folded back onto
    // its neighbour shares at most its own slab).
    double shared(double plus, double minus) const {
        double sum = 0;
        for (const Edge& e : edges) {
            const double d = e.plus ? plus : minus;
            sum += std::min(e.length_tan * d * d, 1.25 * e.face_area * d);
        }
        return sum;
    }
    // What the joins fill on the other side: the kites, whole.
    double filled(double plus, double minus) const {
        double sum = 0;
        for (const Edge& e : edges) {
            const double d = e.plus ? minus : plus;
            sum += e.length_tan * d * d;
        }
        return sum;
    }
};
// Faces meeting at more than this angle (radians) are thickened with joins
// that keep the corners; the engine's simple offset is made for smooth sheets.
constexpr double kThickenSharp = 0.05;
// Beyond this the overlap is bounded by nothing but the faces: the bound
// takes a tangent no larger.
constexpr double kThickenTanLimit = 1e3;

ThickenEdges thicken_edges(const TopoDS_Shape& sheet) {
    ThickenEdges out;
    TopTools_IndexedDataMapOfShapeListOfShape faces_of;
    TopExp::MapShapesAndAncestors(sheet, TopAbs_EDGE, TopAbs_FACE, faces_of);
    TopTools_DataMapOfShapeReal areas;  // each face's area, once
    auto area_of = [&](const TopoDS_Shape& f) {
        if (!areas.IsBound(f)) areas.Bind(f, engine_area(f));
        return areas(f);
    };
    for (int i = 1; i <= faces_of.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(faces_of.FindKey(i));
        const TopTools_ListOfShape& list = faces_of(i);
        if (list.Extent() != 2 || BRep_Tool::Degenerated(edge)) continue;
        const TopoDS_Face f1 = TopoDS::Face(list.First()), f2 = TopoDS::Face(list.Last());
        if (f1.IsSame(f2)) continue;  // a seam
        // The edge as the first face runs it (its material on the left,
        // seen from its normal's side).
        TopAbs_Orientation in_f1 = edge.Orientation();
        for (TopExp_Explorer x(f1, TopAbs_EDGE); x.More(); x.Next())
            if (x.Current().IsSame(edge)) {
                in_f1 = x.Current().Orientation();
                break;
            }
        BRepAdaptor_Curve c(edge);
        const double a = c.FirstParameter(), b = c.LastParameter();
        double tan_half = 0;
        int closing = 0;
        for (int k = 1; k <= 5; ++k) {
            const double t = a + (b - a) * k / 6.0;
            gp_Pnt p;
            gp_Vec tangent;
            c.D1(t, p, tangent);
            if (tangent.Magnitude() < 1e-12) continue;
            if (in_f1 == TopAbs_REVERSED) tangent.Reverse();
            gp_Vec n[2];
            bool ok = true;
            for (int j = 0; j < 2 && ok; ++j) {
                const TopoDS_Face& f = j == 0 ? f1 : f2;
                double u0 = 0, u1 = 0;
                const Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, f, u0, u1);
                if (pc.IsNull()) {
                    ok = false;
                    break;
                }
                const gp_Pnt2d uv = pc->Value(t);
                BRepAdaptor_Surface s(f, Standard_False);
                gp_Pnt q;
                gp_Vec du, dv;
                s.D1(uv.X(), uv.Y(), q, du, dv);
                n[j] = du.Crossed(dv);
                if (n[j].Magnitude() < 1e-12) {
                    ok = false;
                    break;
                }
                n[j].Normalize();
                if (f.Orientation() == TopAbs_REVERSED) n[j].Reverse();
            }
            if (!ok) continue;
            const double sine = n[0].Crossed(n[1]).Magnitude(), cosine = n[0].Dot(n[1]);
            const double th = 1 + cosine > sine / kThickenTanLimit ? sine / (1 + cosine) : kThickenTanLimit;
            if (std::atan2(sine, cosine) > kThickenSharp) out.sharp = true;
            if (th > tan_half) {
                tan_half = th;
                // Into the first face from the edge; the second face rises
                // to the normals' side when its normal meets that way.
                const gp_Vec into = n[0].Crossed(tangent.Normalized());
                closing = n[1].Dot(into) > 0 ? 1 : -1;
            }
        }
        if (tan_half <= 0) continue;
        const double length = GCPnts_AbscissaPoint::Length(c);
        out.edges.push_back({length * tan_half, std::min(area_of(f1), area_of(f2)), closing > 0});
    }
    return out;
}

// Points well inside a face (at most `most`), each with the face's unit
// normal there, the way the face is turned.
std::vector<std::pair<gp_Pnt, gp_Vec>> thicken_face_points(const TopoDS_Face& face, size_t most) {
    std::vector<std::pair<gp_Pnt, gp_Vec>> out;
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    if (!(u1 > u0) || !(v1 > v0) || Precision::IsInfinite(u1 - u0) || Precision::IsInfinite(v1 - v0)) return out;
    const double at[9][2] = {{0.5, 0.5},   {0.3, 0.4},   {0.7, 0.6},   {0.4, 0.7},  {0.6, 0.3},
                             {0.25, 0.75}, {0.75, 0.25}, {0.15, 0.5}, {0.85, 0.5}};
    BRepAdaptor_Surface surface(face);
    const double tolerance = BRep_Tool::Tolerance(face);
    for (const auto& a : at) {
        if (out.size() >= most) break;
        const double u = u0 + a[0] * (u1 - u0), v = v0 + a[1] * (v1 - v0);
        if (BRepClass_FaceClassifier(face, gp_Pnt2d(u, v), tolerance).State() != TopAbs_IN) continue;
        gp_Pnt p;
        gp_Vec du, dv;
        surface.D1(u, v, p, du, dv);
        gp_Vec n = du.Crossed(dv);
        if (n.Magnitude() < 1e-12) continue;
        n.Normalize();
        if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
        out.emplace_back(p, n);
    }
    return out;
}

// The thickening checked from the sheet itself, whatever the makers'
// histories say: every face of the sheet has its slab in the solid.  At up
// to three points well inside each face, the point offset by the middle of
// the two offsets lies in the solid, and at one of them at least the point
// offset by each offset lies on the solid's boundary (within a fiftieth of
// the thickness).  A solid that grew round the sheet (the whole ball of a
// sheet with one spherical face), left some faces out or whose sides cross
// (a side turned about its middle) fails.  The face that fails, or -1.
int thicken_missing_face(const TopologyData& d, const TopoDS_Shape& solid, double first, double second) {
    const double depth = std::fabs(second - first);
    const double on = std::max(0.02 * depth, 10 * Precision::Confusion());
    TopoDS_Shape shell;
    for (TopExp_Explorer x(solid, TopAbs_SHELL); x.More(); x.Next()) shell = x.Current();
    if (shell.IsNull()) return 0;
    BRepClass3d_SolidClassifier inside(solid);
    auto on_boundary = [&](const gp_Pnt& q) {
        BRepExtrema_DistShapeShape dist(BRepBuilderAPI_MakeVertex(q).Vertex(), shell);
        return dist.IsDone() && dist.Value() <= on;
    };
    for (int i = 1; i <= d.faces.Extent(); ++i) {
        bool slab = false;
        for (const auto& [p, n] : thicken_face_points(TopoDS::Face(d.faces(i)), 3)) {
            inside.Perform(p.Translated(n * ((first + second) / 2)), KN_distance_tolerance);
            if (inside.State() != TopAbs_IN) return i - 1;
            if (!slab && on_boundary(p.Translated(n * first)) && on_boundary(p.Translated(n * second))) slab = true;
        }
        if (!slab) return i - 1;
    }
    return -1;
}

// The thickening the engine made, checked and labelled: `off` the first
// offset of the sheet (null when there is none), `thick` the thick solid
// of what it made (`engine_made`); `swapped` when the offsets were taken the other way
// round from the caller's (the faces at the caller's first offset are the
// "near" ones).
template <class Off, class Thick>
Result thicken_checked(const TopoDS_Shape& sheet, const TopologyData& d, Off* off, Thick& thick,
                       const TopoDS_Shape& engine_made, const std::vector<std::string>& names, double first,
                       double second, bool swapped, const ThickenEdges& edges) {
    // Each face by the sheet's entity it comes from, through the makers'
    // histories: the sheet's face at the first offset ("near"), its image
    // at the second ("far"), and the walls along the sheet's boundary
    // edges ("wall"), never by the engine's order.
    // Every piece the first offset made of an entity (the entity itself
    // when there is none).
    auto images = [&](const TopoDS_Shape& x) -> std::vector<TopoDS_Shape> {
        if (!off) return {x};
        std::vector<TopoDS_Shape> out;
        for (int pass = 0; pass < 2; ++pass) {
            const TopTools_ListOfShape list = pass == 0 ? off->Modified(x) : off->Generated(x);
            for (const TopoDS_Shape& m : list)
                if (m.ShapeType() == x.ShapeType() &&
                    std::none_of(out.begin(), out.end(), [&](const TopoDS_Shape& o) { return o.IsSame(m); }))
                    out.push_back(m);
        }
        return out;
    };
    auto face_name = [&](int i) { return names[size_t(i)]; };
    auto edge_name = [&](int i) { return names[size_t(d.faces.Extent() + i)]; };
    TopTools_DataMapOfShapeInteger near_of, far_of, wall_of;
    for (int i = 1; i <= d.faces.Extent(); ++i) {
        for (const TopoDS_Shape& b : images(d.faces(i))) {
            near_of.Bind(b, i - 1);
            for (int pass = 0; pass < 2; ++pass) {
                const TopTools_ListOfShape list = pass == 0 ? thick.Generated(b) : thick.Modified(b);
                for (const TopoDS_Shape& g : list)
                    if (!g.IsSame(b)) far_of.Bind(g, i - 1);
            }
        }
    }
    for (int i = 1; i <= d.edges.Extent(); ++i)
        for (const TopoDS_Shape& b : images(d.edges(i))) wall_of.Bind(b, i - 1);
    // The engine's solid faces inwards when the second offset lies
    // beyond the first: it is the same solid turned the right way out.
    TopoDS_Shape solid;
    int solids = 0;
    for (TopExp_Explorer x(engine_made, TopAbs_SOLID); x.More(); x.Next(), ++solids) solid = x.Current();
    if (solids != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the thickening is no one solid");
    if (engine_inside_out(solid)) solid = engine_turned_solid(solid);
    // No result unless it is one valid solid the right way out, bounded,
    // whose volume lies within what its sides sweep over the thickness,
    // less what the slabs of faces meeting at an angle share where the
    // faces close in (tan(theta / 2) x d^2 an edge's unit length), plus
    // what the corners' joins fill on the other side.
    if (!engine_valid(solid) || engine_unbounded(solid) || engine_inside_out(solid))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the thickening is no valid solid");
    double near_area = 0, far_area = 0;
    for (TopExp_Explorer x(solid, TopAbs_FACE); x.More(); x.Next()) {
        if (near_of.IsBound(x.Current())) near_area += engine_area(x.Current());
        if (far_of.IsBound(x.Current())) far_area += engine_area(x.Current());
    }
    const double volume = engine_volume(solid), depth = std::fabs(second - first);
    const double plus = std::max({0.0, first, second}), minus = std::max({0.0, -first, -second});
    const double shared = edges.shared(plus, minus), filled = edges.filled(plus, minus);
    // The sheet's own area bounds the volume whatever the histories name;
    // the sides they name widen the bounds where the faces are curved (a
    // cylinder thickened towards its axis holds less than its area times
    // the thickness, away from it more).
    const double area = engine_area(sheet);
    const bool sides = near_area > 0 && far_area > 0;
    const double low_area = sides ? std::min({near_area, far_area, area}) : area;
    const double lo = std::max(0.0, low_area * depth * (sides ? 1.0 : 1.0 / 3) - shared);
    const double hi = 1.25 * std::max({near_area, far_area, area}) * depth + filled;
    if (!(volume > 0) || volume < 0.995 * lo || volume > hi + 1e-9 * hi)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure,
                    "the thickening's volume %g against a sheet of %g and sides of %g and %g (%g to %g)", volume,
                    area, near_area, far_area, lo, hi);
    const int missing = thicken_missing_face(d, solid, first, second);
    if (missing >= 0)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "face %d of the sheet has no slab in the thickening",
                    missing + 1);
    const char* near_word = swapped ? "far(" : "near(";
    const char* far_word = swapped ? "near(" : "far(";
    return made(solid, [&](const TopoDS_Face& f) -> std::string {
        if (near_of.IsBound(f)) return near_word + face_name(near_of(f)) + ")";
        if (far_of.IsBound(f)) return far_word + face_name(far_of(f)) + ")";
        for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next())
            if (wall_of.IsBound(x.Current())) return "wall(" + edge_name(wall_of(x.Current())) + ")";
        return "face";
    });
}

// The sheet offset by `first` (`offset_by(base)` runs `off` on the sheet)
// and the result thickened by the difference (`thicken_by(base)` runs
// `thick`), checked and labelled.
template <class Off, class Thick, class OffsetBy, class ThickenBy>
Result thicken_in_two(const TopoDS_Shape& s, const TopologyData& d, const std::vector<std::string>& names,
                      double first, double second, bool swapped, const ThickenEdges& edges, Off& off, Thick& thick,
                      OffsetBy offset_by, ThickenBy thicken_by) {
    TopoDS_Shape base = s;
    const bool offset = std::fabs(first) > KN_distance_tolerance;
    if (offset) {
        offset_by(s);
        if (!off.IsDone() || off.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sheet cannot be offset by %g", first);
        base = off.Shape();
    }
    thicken_by(base);
    if (!thick.IsDone() || thick.Shape().IsNull())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sheet cannot be thickened");
    return thicken_checked(s, d, offset ? &off : nullptr, thick, thick.Shape(), names, first, second, swapped, edges);
}

// The sheet thickened by the engine's simple offsets (smooth sheets).
Result thicken_simple(const TopoDS_Shape& s, const TopologyData& d, const std::vector<std::string>& names,
                      double first, double second, bool swapped, const ThickenEdges& edges) {
    BRepOffsetAPI_MakeOffsetShape off;
    BRepOffsetAPI_MakeThickSolid thick;
    return thicken_in_two(
        s, d, names, first, second, swapped, edges, off, thick,
        [&](const TopoDS_Shape& sheet) { off.PerformBySimple(sheet, first); },
        [&](const TopoDS_Shape& base) { thick.MakeThickSolidBySimple(base, second - first); });
}

// The sheet thickened by the engine's offset with intersection joins, which
// keep the corners where faces meet at an angle: the faces' offsets
// extended to meet on the side where the faces open, cut back where they
// close in.
Result thicken_joined(const TopoDS_Shape& s, const TopologyData& d, const std::vector<std::string>& names,
                      double first, double second, bool swapped, const ThickenEdges& edges) {
    BRepOffset_MakeOffset off, thick;
    auto run = [](BRepOffset_MakeOffset& op, const TopoDS_Shape& from, double by, bool thickening) {
        op.Initialize(from, by, Precision::Confusion(), BRepOffset_Skin, Standard_False, Standard_False,
                      GeomAbs_Intersection, thickening ? Standard_True : Standard_False);
        op.MakeOffsetShape();
    };
    return thicken_in_two(
        s, d, names, first, second, swapped, edges, off, thick,
        [&](const TopoDS_Shape& sheet) { run(off, sheet, first, false); },
        [&](const TopoDS_Shape& base) { run(thick, base, second - first, true); });
}

// In the worker: the solid between the sheet offset by numbers[0] and by
// numbers[1]; texts: the name of each face, then of each edge, of the sheet.
// The solid is the same in either order: the offsets are taken in one
// order (an offset of 0 first, else the lower first) and the labels
// follow the caller's.  A sheet whose faces meet at an angle is thickened
// with joins that keep the corners, else (or where that fails) by the
// engine's simple offsets.
Result thicken_sheet_here(const Body& sheet, const std::vector<double>& n, const std::vector<std::string>& names,
                          const Options&) {
    return guarded("thicken sheet", [&] {
        const TopoDS_Shape& s = shape_of(sheet);
        const TopologyData& d = engine_topology(sheet);
        if (n.size() != 2 || names.size() != size_t(d.faces.Extent() + d.edges.Extent()))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a thickening's numbers or names do not fit");
        const bool zero_first = std::fabs(n[0]) <= KN_distance_tolerance;
        const bool zero_second = std::fabs(n[1]) <= KN_distance_tolerance;
        const bool swapped = !zero_first && (zero_second || n[1] < n[0]);
        const double first = swapped ? n[1] : n[0], second = swapped ? n[0] : n[1];
        const ThickenEdges edges = thicken_edges(s);
        if (!edges.sharp) return thicken_simple(s, d, names, first, second, swapped, edges);
        try {
            return thicken_joined(s, d, names, first, second, swapped, edges);
        } catch (const TRX::Error::Exception& e) {
            if (e.askCode() != KN_ERR_failure) throw;
        } catch (const Standard_Failure&) {
        }
        return thicken_simple(s, d, names, first, second, swapped, edges);
    });
}

const char kThickenOp[] = "thicken sheet";
[[maybe_unused]] const bool bodies_thicken_registered = register_isolated_op(kThickenOp, thicken_sheet_here);

}  // namespace

// The engine's offsets behind a thickening run in the worker.
Result thicken_sheet(const Body& sheet, double first, double second, const NameTable* names) {
    return guarded("thicken sheet", [&] {
        const double offsets[2] = {first, second};
        engine_need_finite(offsets, 2, "thickness offsets");
        const TopologyData& d = engine_topology(sheet);
        if (d.faces.Extent() == 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no faces to thicken");
        if (std::fabs(second - first) <= KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "offsets %g and %g make no thickness", first, second);
        std::vector<std::string> texts;
        for (int i = 0; i < d.faces.Extent(); ++i)
            texts.push_back(names && i < int(names->faces.size()) ? names->faces[size_t(i)]
                                                                 : "face " + std::to_string(i + 1));
        const bool edge_names = names && names->edges.size() == size_t(d.edges.Extent());
        for (int i = 0; i < d.edges.Extent(); ++i)
            texts.push_back(edge_names ? names->edges[size_t(i)] : "edge " + std::to_string(i + 1));
        Result r = run_isolated(kThickenOp, sheet, {first, second}, {}, KN_ERR_failure, texts);
        // The body as it reads back here passes the host's own check of
        // bodies, or is no result.
        if (!is_valid(r.body))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the thickening is no valid body by the host's check");
        return r;
    });
}

Result transformed(const Body& body, const double m[12], const Options&) {
    return guarded("transform body", [&] {
        engine_need_finite(m, 12, "transform");
        gp_Trsf t;
        t.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
        // A rigid motion becomes an engine location on the same geometry
        // (the engine copies only a motion that scales or mirrors).
        BRepBuilderAPI_Transform op(shape_of(body), t, Standard_False);
        Result r;
        r.body = wrap(op.Shape());
        r.inputs.push_back(history_of(op, body, r.body));
        r.bodies = pieces_of(r.body.Geometry()->shape, body.Kind());
        return r;
    });
}

Result mirrored(const Body& body, const double origin[3], const double normal[3], const Options&) {
    return guarded("mirror body", [&] {
        engine_need_finite(origin, 3, "mirror origin");
        engine_need_finite(normal, 3, "mirror normal");
        const gp_Vec n(normal[0], normal[1], normal[2]);
        if (n.Magnitude() < 1e-12) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "mirror normal of no length");
        gp_Trsf t;
        t.SetMirror(gp_Ax2(gp_Pnt(origin[0], origin[1], origin[2]), gp_Dir(n)));
        BRepBuilderAPI_Transform op(shape_of(body), t, Standard_True);
        Result r;
        r.body = wrap(op.Shape());
        r.inputs.push_back(history_of(op, body, r.body));
        r.bodies = pieces_of(r.body.Geometry()->shape, body.Kind());
        return r;
    });
}

Result gathered(const std::vector<Body>& bodies) {
    return guarded("gather bodies", [&] {
        if (bodies.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no bodies to gather");
        Result r;
        if (bodies.size() == 1) {
            r.body = bodies[0];
        } else {
            BRep_Builder b;
            TopoDS_Compound all;
            b.MakeCompound(all);
            for (const Body& body : bodies) b.Add(all, shape_of(body));
            r.body = wrap(all);
        }
        const TopologyData& out = engine_topology(r.body);
        auto same = [](const TopTools_IndexedMapOfShape& in, const TopTools_IndexedMapOfShape& to,
                       std::vector<Fate>* fates) {
            for (int i = 1; i <= in.Extent(); ++i) {
                Fate f;
                f.same = true;
                if (int k = to.FindIndex(in(i))) f.modified.push_back(k - 1);
                fates->push_back(std::move(f));
            }
        };
        for (const Body& body : bodies) {
            const TopologyData& in = engine_topology(body);
            History h;
            same(in.faces, out.faces, &h.faces);
            same(in.edges, out.edges, &h.edges);
            same(in.vertices, out.vertices, &h.vertices);
            h.edge_faces = in.edge_faces;
            r.inputs.push_back(std::move(h));
        }
        r.bodies = pieces_of(r.body.Geometry()->shape, bodies[0].Kind());
        return r;
    });
}

Result sheet_of_faces(const Topology& t, const std::vector<int>& faces) {
    return guarded("sheet of faces", [&] {
        if (faces.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no faces");
        BRep_Builder b;
        TopoDS_Shell shell;
        b.MakeShell(shell);
        for (int i : faces) b.Add(shell, bodies_face_of(t, i));
        Result r;
        r.body = wrap(shell);
        r.bodies = {r.body};
        return r;
    });
}

// --- Measures -------------------------------------------------------------------

double volume(const Body& body) {
    return guarded("volume", [&] { return volume_props(shape_of(body)).Mass(); });
}

double engine_area(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props);
    return props.Mass();
}

double engine_volume(const TopoDS_Shape& shape) { return volume_props(shape).Mass(); }

Bnd_Box engine_box(const TopoDS_Shape& shape) {
    Bnd_Box b;
    BRepBndLib::AddOptimal(shape, b, Standard_False, Standard_False);
    return b;
}

bool engine_box_within(const Bnd_Box& inner, const Bnd_Box& outer, double margin) {
    double a[6], b[6];
    inner.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
    outer.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    for (int k = 0; k < 3; ++k)
        if (a[k] < b[k] - margin || a[k + 3] > b[k + 3] + margin) return false;
    return true;
}

void engine_need_finite(const double* v, int n, const char* what) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%s not finite", what);
}

double surface_area(const Body& body) {
    return guarded("area", [&] { return engine_area(shape_of(body)); });
}

void centre_of_mass(const Body& body, double out[3]) {
    guarded("centre of mass", [&] {
        gp_Pnt c = volume_props(shape_of(body)).CentreOfMass();
        out[0] = c.X();
        out[1] = c.Y();
        out[2] = c.Z();
    });
}

int face_count(const Body& body) {
    return guarded("faces", [&] { return count_of(shape_of(body), TopAbs_FACE); });
}

int edge_count(const Body& body) {
    return guarded("edges", [&] { return count_of(shape_of(body), TopAbs_EDGE); });
}

namespace {

bool bodies_box_unbounded(const Bnd_Box& b) {
    if (b.IsVoid()) return false;
    if (b.IsOpen()) return true;
    double v[6];
    b.Get(v[0], v[1], v[2], v[3], v[4], v[5]);
    for (double x : v)
        if (!(std::abs(x) < 0.5 * Precision::Infinite())) return true;
    return false;
}

// The quick box of each face of a shape (as placed in it), and of them all.
struct BodiesFaceBoxes {
    TopTools_IndexedMapOfShape faces;
    std::vector<Bnd_Box> boxes;
    Bnd_Box all;
    explicit BodiesFaceBoxes(const TopoDS_Shape& shape) {
        TopExp::MapShapes(shape, TopAbs_FACE, faces);
        boxes.resize(faces.Extent());
        for (int i = 1; i <= faces.Extent(); ++i) {
            BRepBndLib::Add(faces(i), boxes[i - 1], Standard_False);
            all.Add(boxes[i - 1]);
        }
    }
};

}  // namespace

bool engine_unbounded(const TopoDS_Shape& shape) {
    Bnd_Box b;
    BRepBndLib::Add(shape, b, Standard_False);
    return bodies_box_unbounded(b);
}

namespace {

// Whether a closed solid is inside out, told by a ray: from a point inside
// one of its faces, just off it along the face's outward normal, a ray
// crosses the rest of the boundary an even number of times when the solid
// is the right way out (it starts and ends outside the material), an odd
// number when it is inside out.  Only faces whose box the ray's line meets
// are intersected.  1 inside out, 0 the right way out, -1 when no ray gave
// a clean count (it touched an edge, a face's boundary or grazed a face):
// the engine's classifier decides then.
int bodies_ray_parity(const TopoDS_Shape& solid, const BodiesFaceBoxes& known) {
    std::vector<TopoDS_Face> faces;
    std::vector<Bnd_Box> boxes;
    Bnd_Box all;
    for (TopExp_Explorer e(solid, TopAbs_FACE); e.More(); e.Next()) {
        faces.push_back(TopoDS::Face(e.Current()));
        const int k = known.faces.FindIndex(e.Current());
        if (k > 0) {
            boxes.push_back(known.boxes[k - 1]);
        } else {
            boxes.emplace_back();
            BRepBndLib::Add(e.Current(), boxes.back(), Standard_False);
        }
        all.Add(boxes.back());
    }
    if (faces.empty() || all.IsVoid() || all.IsOpen()) return -1;
    const double diagonal = std::sqrt(all.SquareExtent());
    // Faces on the outside of the solid's box first: a ray off one of them
    // leaves the solid after few faces, if any.
    double lo[3], hi[3];
    all.Get(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
    std::vector<size_t> order;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t f = 0; f < faces.size(); ++f) {
            double a[3], b[3];
            boxes[f].Get(a[0], a[1], a[2], b[0], b[1], b[2]);
            bool outer = false;
            for (int i = 0; i < 3; ++i) outer |= a[i] <= lo[i] || b[i] >= hi[i];
            if (outer == (pass == 0)) order.push_back(f);
        }
    int tries = 0;
    for (size_t f : order) {
        if (tries == 4) break;
        const TopoDS_Face& face = faces[f];
        double u0, u1, v0, v1;
        BRepTools::UVBounds(face, u0, u1, v0, v1);
        if (!(u1 > u0) || !(v1 > v0) || Precision::IsInfinite(u1 - u0) || Precision::IsInfinite(v1 - v0)) continue;
        const double tolerance = BRep_Tool::Tolerance(face);
        // A point well inside the face: the middle of its parameter range,
        // else a few others.
        const double at[5][2] = {{0.5, 0.5}, {0.3, 0.4}, {0.7, 0.6}, {0.4, 0.7}, {0.6, 0.3}};
        BRepAdaptor_Surface surface(face);
        gp_Pnt start;
        gp_Vec normal;
        bool found = false;
        for (const auto& a : at) {
            const gp_Pnt2d uv(u0 + a[0] * (u1 - u0), v0 + a[1] * (v1 - v0));
            BRepClass_FaceClassifier inside(face, uv, tolerance);
            if (inside.State() != TopAbs_IN) continue;
            gp_Vec du, dv;
            surface.D1(uv.X(), uv.Y(), start, du, dv);
            normal = du.Crossed(dv);
            if (normal.Magnitude() < 1e-12) continue;
            if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
            found = true;
            break;
        }
        if (!found) continue;
        ++tries;
        const gp_Lin ray(start, gp_Dir(normal));
        // Just off the face, but clearly so at the coordinates' size: far
        // from the origin a small offset is below their resolution.
        const double far = std::max({std::abs(lo[0]), std::abs(lo[1]), std::abs(lo[2]), std::abs(hi[0]),
                                     std::abs(hi[1]), std::abs(hi[2])});
        const double off = std::max({1e-6 * diagonal, 100 * tolerance, 1e-9 * far});
        int crossings = 0;
        bool clean = true;
        const gp_XYZ from = start.XYZ(), along = ray.Direction().XYZ();
        // A face whose box lies wholly behind the start (or within the
        // offset) cannot be crossed.
        auto behind = [&](const Bnd_Box& b) {
            double a[3], c[3];
            b.Get(a[0], a[1], a[2], c[0], c[1], c[2]);
            double reach = 0;
            for (int i = 0; i < 3; ++i) reach += std::max((a[i] - from.Coord(i + 1)) * along.Coord(i + 1),
                                                          (c[i] - from.Coord(i + 1)) * along.Coord(i + 1));
            return reach < off;
        };
        for (size_t g = 0; g < faces.size() && clean; ++g) {
            if (boxes[g].IsOut(ray) || behind(boxes[g])) continue;
            IntCurvesFace_Intersector hit(faces[g], Precision::Confusion());
            hit.Perform(ray, off, Precision::Infinite());
            if (!hit.IsDone()) {
                clean = false;
                break;
            }
            for (int i = 1; i <= hit.NbPnt(); ++i) {
                if (hit.State(i) != TopAbs_IN || hit.Transition(i) == IntCurveSurface_Tangent) {
                    clean = false;
                    break;
                }
                ++crossings;
            }
        }
        if (clean) return crossings % 2;
    }
    return -1;
}

}  // namespace

namespace {

// The sign of a solid's volume integral, taken about the middle of its box
// (about the origin, far from it, all but a few digits would cancel): a
// closed solid the right way out bounds a positive volume.
double bodies_volume_integral(const TopoDS_Shape& solid, const Bnd_Box& box) {
    double lo[3], hi[3];
    box.Get(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
    GProp_GProps props(gp_Pnt((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2));
    BRepGProp::VolumeProperties(solid, props);
    return props.Mass();
}

// Whether a closed solid is inside out.  A ray that says so, or the
// engine's classifier where no ray gave a clean count, is believed only
// when the volume integral agrees: a solid whose volume integral is
// positive is never turned.
bool bodies_inside_out(const TopoDS_Shape& solid, const BodiesFaceBoxes& known) {
    const int parity = bodies_ray_parity(solid, known);
    if (parity == 0) return false;
    if (parity < 0) {
        BRepClass3d_SolidClassifier where(solid);
        where.PerformInfinitePoint(Precision::Confusion());
        if (where.State() != TopAbs_IN) return false;
    }
    Bnd_Box box;
    for (TopExp_Explorer e(solid, TopAbs_FACE); e.More(); e.Next()) {
        const int k = known.faces.FindIndex(e.Current());
        if (k > 0)
            box.Add(known.boxes[k - 1]);
        else
            BRepBndLib::Add(e.Current(), box, Standard_False);
    }
    if (box.IsVoid() || box.IsOpen()) return parity == 1;
    return bodies_volume_integral(solid, box) < 0;
}

}  // namespace

bool engine_inside_out(const TopoDS_Shape& solid) { return bodies_inside_out(solid, BodiesFaceBoxes(solid)); }

TopoDS_Shape engine_offset_solid(const TopoDS_Shape& shape) {
    TopExp_Explorer solid(shape, TopAbs_SOLID);
    if (solid.More()) return solid.Current();
    TopExp_Explorer shell(shape, TopAbs_SHELL);
    if (!shell.More() || !BRep_Tool::IsClosed(shell.Current())) return TopoDS_Shape();
    TopoDS_Solid made = BRepBuilderAPI_MakeSolid(TopoDS::Shell(shell.Current())).Solid();
    BRepLib::OrientClosedSolid(made);
    return made;
}

TopoDS_Shape engine_turned_solid(const TopoDS_Shape& solid) {
    TopoDS_Solid turned;
    BRep_Builder b;
    b.MakeSolid(turned);
    const TopoDS_Shape bare = solid.Located(TopLoc_Location());
    for (TopoDS_Iterator i(bare, Standard_True, Standard_False); i.More(); i.Next()) b.Add(turned, i.Value().Reversed());
    turned.Closed(solid.Closed());
    turned.Location(solid.Location());
    return turned;
}

namespace {

// What the read-back learnt of each solid placed many times: a placement
// that neither scales nor mirrors changes nothing of whether a solid is
// bounded or inside out, so each is decided once per solid and orientation
// (by its engine shape), and turned once.
struct BodiesOutward {
    bool check_bounds = false;  // raise on an unbounded solid
    bool any_solid = false;
    std::map<std::pair<const void*, int>, bool> inside_out;
    std::map<std::pair<const void*, int>, TopoDS_Shape> turned;
};

// Whether a solid as placed (`placed`: its parents' placement and
// orientation composed in) is inside out, once per solid when the
// placement is rigid; raises on an unbounded one when asked.
bool bodies_placed_inside_out(const TopoDS_Shape& placed, BodiesOutward& known) {
    const gp_Trsf t = placed.Location().Transformation();
    const bool rigid = !t.IsNegative() && std::abs(t.ScaleFactor() - 1.0) < 1e-12;
    const std::pair<const void*, int> key{placed.TShape().get(), placed.Orientation()};
    if (rigid)
        if (auto it = known.inside_out.find(key); it != known.inside_out.end()) return it->second;
    const TopoDS_Shape checked = rigid ? placed.Located(TopLoc_Location()) : placed;
    const BodiesFaceBoxes boxes(checked);
    if (known.check_bounds && (boxes.faces.IsEmpty() ? engine_unbounded(checked) : bodies_box_unbounded(boxes.all)))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "an unbounded body");
    const bool inside = bodies_inside_out(checked, boxes);
    if (rigid) known.inside_out[key] = inside;
    return inside;
}

// `shape` (as stored in its parent: its own location and orientation) with
// each inside-out solid below it turned through its shells; `placed` is
// the same shape with its parents' placement and orientation, which decide
// whether a solid is inside out where it sits.  A parent is rebuilt only
// when a member changed.
TopoDS_Shape bodies_outward(const TopoDS_Shape& shape, const TopoDS_Shape& placed, BodiesOutward& known,
                            bool& turned) {
    if (shape.ShapeType() == TopAbs_SOLID) {
        known.any_solid = true;
        if (!bodies_placed_inside_out(placed, known)) return shape;
        turned = true;
        const std::pair<const void*, int> key{shape.TShape().get(), shape.Orientation()};
        auto it = known.turned.find(key);
        if (it == known.turned.end())
            it = known.turned.emplace(key, engine_turned_solid(shape.Located(TopLoc_Location()))).first;
        return it->second.Located(shape.Location());
    }
    if (shape.ShapeType() != TopAbs_COMPOUND && shape.ShapeType() != TopAbs_COMPSOLID) return shape;
    std::vector<TopoDS_Shape> members;
    bool changed = false;
    TopoDS_Iterator bare(shape, Standard_False, Standard_False);
    TopoDS_Iterator where(placed);
    for (; bare.More() && where.More(); bare.Next(), where.Next()) {
        bool below = false;
        members.push_back(bodies_outward(bare.Value(), where.Value(), known, below));
        changed |= below;
    }
    if (!changed) return shape;
    turned = true;
    TopoDS_Compound rebuilt;
    BRep_Builder b;
    b.MakeCompound(rebuilt);
    for (const TopoDS_Shape& m : members) b.Add(rebuilt, m);
    rebuilt.Location(shape.Location());
    rebuilt.Orientation(shape.Orientation());
    return rebuilt;
}

}  // namespace

Body outward(const Body& body, bool* turned) {
    return guarded("outward", [&] {
        bool any = false;
        const TopoDS_Shape& s = engine_shape(body);
        BodiesOutward known;
        TopoDS_Shape out = s.IsNull() ? s : bodies_outward(s, s, known, any);
        if (turned) *turned = any;
        return any ? engine_body(out) : body;
    });
}

Body turned_inside_out(const Body& body) {
    return guarded("inside out", [&] { return engine_body(engine_shape(body).Reversed()); });
}

// --- Storing --------------------------------------------------------------------

std::string write_body(const Body& body) {
    return guarded("write body", [&] {
        // Never written as what the reader refuses (read_body below): the
        // save fails and the file stays as it was.
        if (engine_unbounded(shape_of(body)))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the body reaches past the engine's range");
        std::ostringstream os = begin_stored(kBodyMagic, kBodyStoreVersion);
        BinTools::Write(shape_of(body), os, Standard_False, Standard_False, BinTools_FormatVersion_VERSION_3);
        return os.str();
    });
}

Body read_body(const std::string& bytes) {
    return guarded("read body", [&] {
        std::istringstream is = open_stored(bytes, kBodyMagic, kBodyStoreVersion, "a kernel body");
        check_stored_body(bytes.data() + kStoredHeader, bytes.size() - kStoredHeader);
        TopoDS_Shape s;
        EngineQuiet quiet;
        try {
            BinTools::Read(s, is);
        } catch (const Standard_Failure& e) {
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "kernel body: %s", e.GetMessageString());
        }
        if (!is || s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "kernel body unreadable");
        check_read_body(s);
        // Geometry kept from before may have come from outside, written by
        // an older writer: a body is bounded, and a closed solid left inside
        // out is turned the right way round (the face boxes serve both).
        if (stored_checks()) {
            // Each solid once, however often it is placed; what lies
            // outside solids as a whole.
            BodiesOutward known;
            known.check_bounds = true;
            bool turned = false;
            s = bodies_outward(s, s, known, turned);
            if (!known.any_solid && engine_unbounded(s))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "an unbounded body");
            for (TopExp_Explorer f(s, TopAbs_FACE, TopAbs_SOLID); f.More() && known.any_solid; f.Next())
                if (engine_unbounded(f.Current()))
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "an unbounded body");
        }
        Body out = wrap(s);
        if (stored_checks()) out.Geometry()->reads_back = 1;  // checked above
        return out;
    });
}

bool body_placement(const Body& body, const void** key, double placement[12], int* orientation) {
    return guarded("body placement", [&] {
        const TopoDS_Shape& s = engine_shape(body);
        if (s.IsNull()) return false;
        const gp_Trsf t = s.Location().Transformation();
        if (t.IsNegative() || std::abs(t.ScaleFactor() - 1.0) > 1e-12) return false;
        *key = s.TShape().get();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) placement[4 * r + c] = t.Value(r + 1, c + 1);
        *orientation = s.Orientation() == TopAbs_REVERSED ? 1 : 0;
        return s.Orientation() == TopAbs_FORWARD || s.Orientation() == TopAbs_REVERSED;
    });
}

Body placed_like(const Body& shared, const double m[12], int orientation) {
    return guarded("placed body", [&] {
        for (int i = 0; i < 12; ++i)
            if (!std::isfinite(m[i]) || std::abs(m[i]) > 1e100)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "a placement not finite");
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const double d = m[4 * i] * m[4 * j] + m[4 * i + 1] * m[4 * j + 1] + m[4 * i + 2] * m[4 * j + 2];
                if (!(std::abs(d - (i == j ? 1.0 : 0.0)) < 1e-9))
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "a placement that is no rigid motion");
            }
        gp_Trsf t;
        try {
            t.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
        } catch (const Standard_Failure&) {
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "a placement that is no motion");
        }
        if (t.IsNegative() || std::abs(t.ScaleFactor() - 1.0) > 1e-9 || (orientation != 0 && orientation != 1))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "a placement that is no rigid motion");
        const TopoDS_Shape& s = engine_shape(shared);
        if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "a placement of nothing");
        return wrap(s.Located(TopLoc_Location(t)).Oriented(orientation ? TopAbs_REVERSED : TopAbs_FORWARD));
    });
}

// --- Spoiling (tests) ------------------------------------------------------------

Body trimmed_spline_plug(bool natural) {
    return guarded("trimmed spline plug", [&] {
        const int n = 10;
        TColgp_Array2OfPnt poles(1, n, 1, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                const double x = 10.0 * (i - 1) / (n - 1), y = 10.0 * (j - 1) / (n - 1);
                const double z = (i == 4 && j == 4) ? 9 : (i == 7 && j == 7) ? 5 : 0;
                poles(i, j) = gp_Pnt(x, y, z);
            }
        TColStd_Array1OfReal knots(1, n - 2);
        TColStd_Array1OfInteger mults(1, n - 2);
        for (int i = 1; i <= n - 2; ++i) {
            knots(i) = i - 1;
            mults(i) = 1;
        }
        mults(1) = mults(n - 2) = 4;
        Handle(Geom_BSplineSurface) top = new Geom_BSplineSurface(poles, knots, knots, mults, mults, 3, 3);
        TopoDS_Face face = BRepBuilderAPI_MakeFace(top, 1e-7);
        TopoDS_Shape slab = BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, -10)).Shape();
        TopoDS_Shape cut = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(6, 6, -30), gp::DZ()), 3, 60).Shape();
        const auto common = engine_boolean(engine_common, slab, cut);
        if (!engine_boolean_done(*common)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no plug");
        TopoDS_Shape plug;
        for (TopExp_Explorer x(common->Shape(), TopAbs_SOLID); x.More() && plug.IsNull(); x.Next()) plug = x.Current();
        if (plug.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no plug");
        if (natural) {
            BRep_Builder b;
            for (TopExp_Explorer x(plug, TopAbs_FACE); x.More(); x.Next())
                b.NaturalRestriction(TopoDS::Face(x.Current()), Standard_True);
        }
        return engine_body(plug);
    });
}

namespace {
// The loops as wires of `f` (in the plane z = 0), from the `first`th on: the
// first of all is the outer boundary, the others holes.
void bodies_add_loops(TopoDS_Face& f, const std::vector<std::vector<double>>& loops, size_t first) {
    BRep_Builder b;
    for (size_t i = 0; i < loops.size(); ++i) {
        const std::vector<double>& xy = loops[i];
        if (xy.size() < 6 || xy.size() % 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "bad loop");
        BRepBuilderAPI_MakePolygon polygon;
        double area = 0;
        const size_t n = xy.size() / 2;
        for (size_t k = 0; k < n; ++k) {
            polygon.Add(gp_Pnt(xy[2 * k], xy[2 * k + 1], 0));
            const size_t m = (k + 1) % n;
            area += xy[2 * k] * xy[2 * m + 1] - xy[2 * m] * xy[2 * k + 1];
        }
        polygon.Close();
        if (!polygon.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "bad loop");
        TopoDS_Wire w = polygon.Wire();
        // The outer boundary runs counterclockwise, a hole clockwise.
        if ((first + i == 0) != (area > 0)) w.Reverse();
        b.Add(f, w);
    }
}
}  // namespace

Body plate_with_loops(const std::vector<std::vector<double>>& loops) {
    return guarded("plate with loops", [&] {
        if (loops.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no loops");
        BRep_Builder b;
        TopoDS_Face f;
        b.MakeFace(f, new Geom_Plane(gp_Pln(gp::XOY())), Precision::Confusion());
        bodies_add_loops(f, loops, 0);
        return engine_body(f);
    });
}

Body plate_with_loops_added(const Body& plate, const std::vector<std::vector<double>>& loops) {
    return guarded("plate with loops", [&] {
        const TopoDS_Shape& s = engine_shape(plate);
        if (s.IsNull() || s.ShapeType() != TopAbs_FACE)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "not a plate of loops");
        const TopoDS_Face was = TopoDS::Face(s.Oriented(TopAbs_FORWARD));
        TopoDS_Face f = TopoDS::Face(was.EmptyCopied());
        BRep_Builder b;
        for (TopoDS_Iterator w(was); w.More(); w.Next()) b.Add(f, w.Value());
        bodies_add_loops(f, loops, 1);
        return engine_body(f);
    });
}

Body plate_with_bulging_trim(double bulge) {
    return guarded("plate with a bulging trim", [&] {
        const TopoDS_Shape plate = engine_shape(plate_with_loops({{0, 0, 10, 0, 10, 10, 0, 10}}));
        TopoDS_Face f = TopoDS::Face(TopExp_Explorer(plate, TopAbs_FACE).Current());
        for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge& e = TopoDS::Edge(x.Current());
            double a, z;
            const Handle(Geom_Curve) c = BRep_Tool::Curve(e, a, z);
            const gp_Pnt p = c->Value(a), q = c->Value(z);
            if (std::abs(p.X() - 10) > 1e-9 || std::abs(q.X() - 10) > 1e-9) continue;
            // A quadratic from the edge's start to its end over the edge's
            // own parameters, its middle pole out at x = 10 + 2 * bulge.
            TColgp_Array1OfPnt2d poles(1, 3);
            poles(1) = gp_Pnt2d(p.X(), p.Y());
            poles(2) = gp_Pnt2d(10 + 2 * bulge, (p.Y() + q.Y()) / 2);
            poles(3) = gp_Pnt2d(q.X(), q.Y());
            TColStd_Array1OfReal knots(1, 2);
            TColStd_Array1OfInteger mults(1, 2);
            knots(1) = a;
            knots(2) = z;
            mults(1) = mults(2) = 3;
            BRep_Builder().UpdateEdge(e, new Geom2d_BSplineCurve(poles, knots, mults, 2), f, BRep_Tool::Tolerance(e));
            return engine_body(plate);
        }
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no edge at x = 10");
    });
}

namespace {

// The faces of a body in a new shell and solid, each given to `add`, which
// puts it in (as it is or changed) or leaves it out.
template <class Add>
Body bodies_reshelled(const Body& body, int face, Add add) {
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(engine_shape(body), TopAbs_FACE, faces);
    if (face < 0 || face >= faces.Extent())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of %d", face, faces.Extent());
    BRep_Builder b;
    TopoDS_Shell shell;
    b.MakeShell(shell);
    for (TopExp_Explorer x(engine_shape(body), TopAbs_FACE); x.More(); x.Next())
        add(b, shell, x.Current(), x.Current().IsSame(faces(face + 1)));
    TopoDS_Solid solid;
    b.MakeSolid(solid);
    b.Add(solid, shell);
    return engine_body(solid);
}

}  // namespace

Body with_face_reversed(const Body& body, int face) {
    return guarded("reverse face", [&] {
        return bodies_reshelled(body, face, [](BRep_Builder& b, TopoDS_Shell& shell, const TopoDS_Shape& f,
                                               bool chosen) { b.Add(shell, chosen ? f.Reversed() : f); });
    });
}

Body with_shell_fault(const Body& body, ShellFault fault, int face, const Body* other) {
    return guarded("shell fault", [&] {
        switch (fault) {
            case ShellFault::face_left_out:
            case ShellFault::face_twice:
                return bodies_reshelled(body, face, [&](BRep_Builder& b, TopoDS_Shell& shell,
                                                        const TopoDS_Shape& f, bool chosen) {
                    if (!chosen || fault == ShellFault::face_twice) b.Add(shell, f);
                    if (chosen && fault == ShellFault::face_twice) b.Add(shell, f);
                });
            case ShellFault::two_pieces:
            case ShellFault::two_shells: break;
        }
        if (!other) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no second body");
        BRep_Builder b;
        TopoDS_Solid solid;
        b.MakeSolid(solid);
        if (fault == ShellFault::two_shells) {
            for (const Body* x : {&body, other})
                for (TopExp_Explorer s(engine_shape(*x), TopAbs_SHELL); s.More(); s.Next()) b.Add(solid, s.Current());
        } else {
            TopoDS_Shell shell;
            b.MakeShell(shell);
            for (const Body* x : {&body, other})
                for (TopExp_Explorer f(engine_shape(*x), TopAbs_FACE); f.More(); f.Next()) b.Add(shell, f.Current());
            b.Add(solid, shell);
        }
        return engine_body(solid);
    });
}

}  // namespace KN

// --- Profiles: turned about an axis, drafted prisms, rounded edges ---------------

#include <functional>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <LocOpe_DPrism.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>

namespace KN {

namespace {
// The closed wire of a profile in the plane of `ax`: the segments' first
// coordinate along its X, the second along its Y (or its axis, for a
// profile turned about it); each edge with its segment's label.
struct ProfileWire {
    TopoDS_Wire wire;
    std::vector<std::pair<TopoDS_Edge, std::string>> edges;
};
ProfileWire profile_wire(const gp_Ax2& ax, const std::vector<ProfileSegment>& profile, bool turned) {
    const size_t n = profile.size();
    if (n < 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "profile of %zu segments", n);
    const gp_Pnt o = ax.Location();
    const gp_Vec vx(ax.XDirection()), vv(turned ? ax.Direction() : ax.YDirection());
    auto at = [&](const double p[2]) {
        engine_need_finite(p, 2, "profile");
        return o.Translated(vx * p[0] + vv * p[1]);
    };
    // Twice the area the profile bounds (its arcs taken as two chords).
    double area2 = 0;
    std::vector<const double*> corners;
    for (const ProfileSegment& s : profile) {
        corners.push_back(s.start);
        if (s.arc) corners.push_back(s.through);
    }
    for (size_t i = 0; i < corners.size(); ++i) {
        const double* a = corners[i];
        const double* b = corners[(i + 1) % corners.size()];
        area2 += a[0] * b[1] - b[0] * a[1];
    }
    if (std::fabs(area2) <= KN_distance_tolerance * KN_distance_tolerance)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile bounds no area");
    BRepBuilderAPI_MakeWire wire;
    ProfileWire out;
    for (size_t i = 0; i < n; ++i) {
        const ProfileSegment& s = profile[i];
        const gp_Pnt a = at(s.start), b = at(profile[(i + 1) % n].start);
        if (a.Distance(b) <= KN_distance_tolerance) continue;
        TopoDS_Edge e;
        if (s.arc) {
            GC_MakeArcOfCircle arc(a, at(s.through), b);
            if (!arc.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "arc %zu of the profile", i);
            e = BRepBuilderAPI_MakeEdge(arc.Value()).Edge();
        } else {
            e = BRepBuilderAPI_MakeEdge(a, b).Edge();
        }
        wire.Add(e);
        if (!wire.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "profile segment %zu", i);
        out.edges.emplace_back(wire.Edge(), s.label);
    }
    if (out.edges.size() < 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "profile of no length");
    out.wire = wire.Wire();
    if (!BRep_Tool::IsClosed(out.wire)) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile is open");
    return out;
}

// The profile's face in the plane of `ax`, bounded by the wire.
TopoDS_Face profile_face(const gp_Ax2& ax, const ProfileWire& w, bool turned) {
    const gp_Ax3 plane = turned ? gp_Ax3(ax.Location(), ax.YDirection().Reversed(), ax.XDirection()) : gp_Ax3(ax);
    BRepBuilderAPI_MakeFace face(gp_Pln(plane), w.wire, true);
    if (!face.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "profile face");
    return face.Face();
}

// Labels of a swept profile: the faces each edge generated, then the caps.
template <class G>
Result labelled_sweep(const TopoDS_Shape& shape, const ProfileWire& w, G generated,
                      const std::vector<std::pair<TopoDS_Shape, std::string>>& caps,
                      const std::function<std::string(const TopoDS_Face&)>& otherwise) {
    std::vector<std::pair<TopoDS_Shape, std::string>> by_face = caps;
    for (const auto& [edge, label] : w.edges)
        for (const TopoDS_Shape& g : generated(edge))
            if (g.ShapeType() == TopAbs_FACE) by_face.emplace_back(g, label);
    return made(shape, [&](const TopoDS_Face& f) -> std::string {
        for (const auto& [g, label] : by_face)
            if (g.IsSame(f)) return label;
        return otherwise(f);
    });
}
}  // namespace

Result make_turned_profile(const Frame& frame, const std::vector<ProfileSegment>& profile, const Options&) {
    return guarded("turned profile", [&] {
        for (const ProfileSegment& s : profile)
            if (s.start[0] < -KN_distance_tolerance || (s.arc && s.through[0] < -KN_distance_tolerance))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "profile crosses the axis");
        const gp_Ax2 ax = frame_axes(frame);
        const ProfileWire w = profile_wire(ax, profile, true);
        const gp_Pnt o = ax.Location();
        BRepPrimAPI_MakeRevol revol(profile_face(ax, w, true), gp_Ax1(o, ax.Direction()));
        revol.Build();
        if (!revol.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "revolution");
        // A flat face across the axis that the builder's history does not
        // give: the label of the straight segment across the axis at its height.
        const gp_Dir axis = ax.Direction();
        auto across = [&](const TopoDS_Face& f) -> std::string {
            gp_Dir n;
            TopExp_Explorer v(f, TopAbs_VERTEX);
            if (!plane_normal(f, &n) || std::fabs(n.Dot(axis)) < 0.99 || !v.More()) return "side";
            const double z = gp_Vec(o, BRep_Tool::Pnt(TopoDS::Vertex(v.Current()))).Dot(gp_Vec(axis));
            for (size_t i = 0; i < profile.size(); ++i) {
                const ProfileSegment& a = profile[i];
                const ProfileSegment& b = profile[(i + 1) % profile.size()];
                if (!a.arc && std::fabs(a.start[1] - z) <= KN_distance_tolerance &&
                    std::fabs(b.start[1] - z) <= KN_distance_tolerance &&
                    std::fabs(a.start[0] - b.start[0]) > KN_distance_tolerance)
                    return a.label;
            }
            return "side";
        };
        return labelled_sweep(revol.Shape(), w, [&](const TopoDS_Shape& e) { return revol.Generated(e); }, {},
                              across);
    });
}

Result make_revolved_profile(const Frame& frame, const std::vector<double>& profile,
                             const std::vector<std::string>& segment_labels, const Options& options) {
    const size_t n = profile.size() / 2;
    if (profile.size() % 2 || n < 3 || segment_labels.size() != n)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "profile of %zu values", profile.size());
    std::vector<ProfileSegment> segments(n);
    for (size_t i = 0; i < n; ++i) {
        // a radius just below 0 is on the axis; one further below crosses it
        const double r = profile[2 * i];
        segments[i].start[0] = r < 0 && r >= -KN_distance_tolerance ? 0.0 : r;
        segments[i].start[1] = profile[2 * i + 1];
        segments[i].label = segment_labels[i];
    }
    return make_turned_profile(frame, segments, options);
}

Result make_profile_prism(const Frame& frame, const std::vector<ProfileSegment>& profile, double height,
                          double draft, const std::string& start_label, const std::string& end_label,
                          const Options&) {
    return guarded("profile prism", [&] {
        need_size(height, "height");
        engine_need_finite(&draft, 1, "draft");
        if (std::fabs(draft) >= 89) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "draft %g", draft);
        const gp_Ax2 ax = frame_axes(frame);
        const ProfileWire w = profile_wire(ax, profile, false);
        const TopoDS_Face face = profile_face(ax, w, false);
        auto side = [](const TopoDS_Face&) { return std::string("side"); };
        if (std::fabs(draft) < 1e-9) {
            BRepPrimAPI_MakePrism prism(face, gp_Vec(ax.Direction()) * height);
            prism.Build();
            if (!prism.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "prism");
            return labelled_sweep(prism.Shape(), w, [&](const TopoDS_Shape& e) { return prism.Generated(e); },
                                  {{prism.FirstShape(), start_label}, {prism.LastShape(), end_label}}, side);
        }
        // The engine measures the height along the drafted wall.
        const double a = draft * M_PI / 180;
        LocOpe_DPrism prism(face, height / std::cos(a), a);
        if (!prism.IsDone() || prism.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the draft closes the profile");
        return labelled_sweep(prism.Shape(), w, [&](const TopoDS_Shape& e) { return prism.Shapes(e); },
                              {{prism.FirstShape(), start_label}, {prism.LastShape(), end_label}}, side);
    });
}

Result extrude_curves(const std::vector<Curve>& curves, const std::vector<std::string>& labels,
                      const double direction[3], double start, double end, double draft,
                      const std::string& start_label, const std::string& end_label, const Options& options) {
    ExtrudeSpec s;
    s.curves = curves;
    s.labels = labels;
    std::copy(direction, direction + 3, s.direction);
    s.start = start;
    s.end = end;
    s.draft = draft;
    s.start_label = start_label;
    s.end_label = end_label;
    return extrude_profile(s, options);
}

namespace {
// The engine's fillet or chamfer (M) of `s` with each edge added by
// `add`; raises `code` when the engine cannot make it, or makes a solid
// that is not valid (the engine's checker) or is inside out (its volume
// integral negative): the engine reports some such results as done.
template <class M, class A>
std::unique_ptr<M> bodies_edge_op(const TopoDS_Shape& s, A add, int code, const char* what) {
    auto op = std::make_unique<M>(s);
    add(*op);
    try {
        op->Build();
    } catch (const Standard_Failure& e) {
        ERROR_raise(__FILE__, __LINE__, code, "the %s cannot be made: %s", what, e.GetMessageString());
    }
    if (!op->IsDone() || op->Shape().IsNull()) ERROR_raise(__FILE__, __LINE__, code, "the %s cannot be made", what);
    const TopoDS_Shape& out = op->Shape();
    // The faces the operation left as they were are not checked again.
    if (!engine_valid_after(s, out)) ERROR_raise(__FILE__, __LINE__, code, "the %s gives an invalid solid", what);
    // A ray tells, the volume integral confirms (the integral alone costs
    // a pass over every face of the solid).
    for (TopExp_Explorer x(out, TopAbs_SOLID); x.More(); x.Next())
        if (engine_inside_out(x.Current()))
            ERROR_raise(__FILE__, __LINE__, code, "the %s gives a solid inside out", what);
    return op;
}
template <class A>
std::unique_ptr<BRepFilletAPI_MakeFillet> bodies_fillet(const TopoDS_Shape& s, A add, int code) {
    return bodies_edge_op<BRepFilletAPI_MakeFillet>(s, add, code, "blend");
}
}  // namespace

namespace {
// The edges between a face whose label starts with `a` and one whose label
// starts with `b`.
std::vector<TopoDS_Edge> bodies_round_edges(const Result& tool, const std::string& a, const std::string& b) {
    const TopoDS_Shape& s = shape_of(tool.body);
    const TopologyData& d = engine_topology(tool.body);
    auto label_of = [&](const TopoDS_Shape& f) -> std::string {
        const int i = d.faces.FindIndex(f);
        return i > 0 && i <= static_cast<int>(tool.labels.size()) ? tool.labels[i - 1] : std::string();
    };
    auto starts = [](const std::string& l, const std::string& p) { return l.compare(0, p.size(), p) == 0; };
    TopTools_IndexedDataMapOfShapeListOfShape faces_of;
    TopExp::MapShapesAndAncestors(s, TopAbs_EDGE, TopAbs_FACE, faces_of);
    std::vector<TopoDS_Edge> rounded;
    for (int i = 1; i <= faces_of.Extent(); ++i) {
        const TopTools_ListOfShape& fs = faces_of(i);
        if (fs.Extent() != 2) continue;
        const std::string l1 = label_of(fs.First()), l2 = label_of(fs.Last());
        if ((starts(l1, a) && starts(l2, b)) || (starts(l1, b) && starts(l2, a)))
            rounded.push_back(TopoDS::Edge(faces_of.FindKey(i)));
    }
    return rounded;
}

Result bodies_round_here(const Result& tool, const std::string& a, const std::string& b, double radius,
                         const std::string& label) {
    return guarded("rounded edges", [&] {
        need_size(radius, "radius");
        const TopoDS_Shape& s = shape_of(tool.body);
        const TopologyData& d = engine_topology(tool.body);
        const std::vector<TopoDS_Edge> rounded = bodies_round_edges(tool, a, b);
        if (rounded.empty()) return tool;
        auto fillet = bodies_fillet(
            s, [&](BRepFilletAPI_MakeFillet& m) { for (const TopoDS_Edge& e : rounded) m.Add(radius, e); },
            KN_ERR_degenerate);
        std::vector<std::pair<TopoDS_Shape, std::string>> by_face;
        for (int i = 1; i <= d.faces.Extent(); ++i) {
            const TopTools_ListOfShape& m = fillet->Modified(d.faces(i));
            const std::string l = i <= int(tool.labels.size()) ? tool.labels[size_t(i - 1)] : std::string();
            if (m.IsEmpty()) by_face.emplace_back(d.faces(i), l);
            for (const TopoDS_Shape& f : m) by_face.emplace_back(f, l);
        }
        return made(fillet->Shape(), [&](const TopoDS_Face& f) -> std::string {
            for (const auto& [g, l] : by_face)
                if (g.IsSame(f)) return l;
            return label;
        });
    });
}

// The rounds' numbers: the radius; texts: the labels of the body's faces,
// then the two prefixes and the rounds' label.
Result bodies_round_job(const Body& body, const std::vector<double>& n, const std::vector<std::string>& texts,
                        const Options&) {
    if (n.size() != 1 || texts.size() < 3)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "the rounds' numbers or labels do not fit");
    Result tool;
    tool.body = body;
    tool.labels.assign(texts.begin(), texts.end() - 3);
    return bodies_round_here(tool, texts[texts.size() - 3], texts[texts.size() - 2], n[0], texts.back());
}

const char kRoundOp[] = "rounded edges";
[[maybe_unused]] const bool bodies_round_registered = register_isolated_op(kRoundOp, bodies_round_job);
}  // namespace

// The engine's fillet behind the rounds runs in a worker, as every blend.
Result round_edges(const Result& tool, const std::string& a, const std::string& b, double radius,
                   const std::string& label, const Options& options) {
    return guarded("rounded edges", [&] {
        need_size(radius, "radius");
        // No edge to round: the body as it came, without the engine.
        if (bodies_round_edges(tool, a, b).empty()) return tool;
        std::vector<std::string> texts = tool.labels;
        texts.insert(texts.end(), {a, b, label});
        return run_isolated(kRoundOp, tool.body, {radius}, options, KN_ERR_degenerate, texts);
    });
}

namespace {
// The result of an operation on edges of `body` (a blend, a chamfer) with
// its history.  The engine gives no faces generated by an edge: each new
// face (no input face's) lies between the two faces of the edge that made
// it, and along it.  Of the given edges whose two faces it touches, the
// nearest to the middle of the face made it; an edge keeps the nearest of
// the faces so given it (a corner patch that touches the faces of several
// edges is the edge's of none).
Result edge_feature_result(BRepBuilderAPI_MakeShape& op, const Body& body, const std::vector<int>& edges) {
    const TopologyData& d = engine_topology(body);
    Result r;
    r.body = wrap(op.Shape());
    r.inputs.push_back(history_of(op, body, r.body));
    History& h = r.inputs[0];
    const TopologyData& out = engine_topology(r.body);
    std::vector<int> origin(out.faces.Extent(), -1);  // input face of each result face
    for (size_t i = 0; i < h.faces.size(); ++i)
        for (int k : h.faces[i].modified) origin[k] = int(i);
    std::vector<double> best(d.edges.Extent(), -1);
    for (int k = 0; k < out.faces.Extent(); ++k) {
        if (origin[k] >= 0) continue;
        std::vector<int> around;  // input faces next to it
        for (TopExp_Explorer x(out.faces(k + 1), TopAbs_EDGE); x.More(); x.Next()) {
            const int ei = out.edges.FindIndex(x.Current());
            if (ei <= 0) continue;
            for (int fi : out.edge_faces[ei - 1])
                if (fi != k && origin[fi] >= 0) around.push_back(origin[fi]);
        }
        const TopoDS_Face& face = TopoDS::Face(out.faces(k + 1));
        double u0, u1, v0, v1;
        BRepTools::UVBounds(face, u0, u1, v0, v1);
        const gp_Pnt mid = BRepAdaptor_Surface(face).Value((u0 + u1) / 2, (v0 + v1) / 2);
        const TopoDS_Vertex at = BRepBuilderAPI_MakeVertex(mid);
        int maker = -1;
        double nearest = 0;
        for (int edge : edges) {
            const std::vector<int>& ef = d.edge_faces[edge];
            if (ef.size() != 2 || !std::count(around.begin(), around.end(), ef[0]) ||
                !std::count(around.begin(), around.end(), ef[1]))
                continue;
            BRepExtrema_DistShapeShape dist(at, d.edges(edge + 1));
            if (!dist.IsDone()) continue;
            if (maker < 0 || dist.Value() < nearest) {
                maker = edge;
                nearest = dist.Value();
            }
        }
        if (maker < 0) continue;
        Fate& f = h.edges[maker];
        if (best[maker] < 0 || nearest < best[maker]) {
            f.generated_faces = {k};
            best[maker] = nearest;
        }
    }
    return r;
}
}  // namespace

namespace {
Result bodies_fillet_here(const Body& body, const std::vector<FilletEdge>& edges) {
    return guarded("blend", [&] {
        if (body.Kind() != body_solid) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a blend needs a solid");
        if (edges.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a blend of no edge");
        const TopologyData& d = engine_topology(body);
        for (const FilletEdge& e : edges) {
            if (e.edge < 0 || e.edge >= d.edges.Extent())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d of %d", e.edge, d.edges.Extent());
            if (e.points.empty() && !(std::isfinite(e.radius) && e.radius > KN_distance_tolerance))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_blend, "a blend radius of %g", e.radius);
            for (const auto& [t, r] : e.points)
                if (!std::isfinite(t) || t < 0 || t > 1 || !std::isfinite(r) || r <= KN_distance_tolerance)
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_blend, "a blend point (%g, %g)", t, r);
        }
        auto fillet = bodies_fillet(
            shape_of(body),
            [&](BRepFilletAPI_MakeFillet& m) {
                for (const FilletEdge& e : edges) {
                    const TopoDS_Edge& edge = TopoDS::Edge(d.edges(e.edge + 1));
                    if (e.points.empty()) {
                        m.Add(e.radius, edge);
                        continue;
                    }
                    // Normalised parameters on the edge's range; the ends
                    // take the radius of the point nearest them.
                    std::vector<std::pair<double, double>> p = e.points;
                    double first = 0, last = 0;
                    BRep_Tool::Range(edge, first, last);
                    std::stable_sort(p.begin(), p.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
                    if (p.front().first > 1e-9) p.insert(p.begin(), {0.0, p.front().second});
                    if (p.back().first < 1 - 1e-9) p.push_back({1.0, p.back().second});
                    if (p.size() == 2) {
                        // A radius running linearly from end to end.
                        m.Add(p[0].second, p[1].second, edge);
                        continue;
                    }
                    TColgp_Array1OfPnt2d ur(1, static_cast<int>(p.size()));
                    for (size_t i = 0; i < p.size(); ++i)
                        ur.SetValue(static_cast<int>(i) + 1, gp_Pnt2d(first + p[i].first * (last - first), p[i].second));
                    m.Add(ur, edge);
                }
            },
            KN_ERR_blend);
        std::vector<int> made_by;
        for (const FilletEdge& e : edges) made_by.push_back(e.edge);
        Result r = edge_feature_result(*fillet, body, made_by);
        r.bodies = pieces_of(r.body.Geometry()->shape, body_solid);
        if (r.bodies.size() != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_blend, "the blend falls apart");
        return r;
    });
}

// The blend's numbers: for each edge its index, its radius and its number
// of points, then the points (parameter, radius).
Result bodies_fillet_job(const Body& body, const std::vector<double>& n, const std::vector<std::string>&,
                         const Options&) {
    std::vector<FilletEdge> edges;
    size_t at = 0;
    while (at < n.size()) {
        if (n.size() - at < 3 || !(n[at + 2] >= 0) || n[at + 2] > double(n.size() - at - 3) / 2)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a blend's numbers do not fit");
        FilletEdge e;
        e.edge = int(n[at]);
        e.radius = n[at + 1];
        const size_t points = size_t(n[at + 2]);
        at += 3;
        for (size_t k = 0; k < points; ++k, at += 2) e.points.emplace_back(n[at], n[at + 1]);
        edges.push_back(std::move(e));
    }
    return bodies_fillet_here(body, edges);
}

const char kFilletOp[] = "blend";
[[maybe_unused]] const bool bodies_fillet_registered = register_isolated_op(kFilletOp, bodies_fillet_job);
}  // namespace

// The engine's fillet crashes on some valid solids (its corners of three
// blends): it runs in a worker, under the time limit of isolated
// operations; a crash there fails the blend with its code.
Result fillet(const Body& body, const std::vector<FilletEdge>& edges, const Options& options) {
    return guarded("blend", [&] {
        if (edges.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a blend of no edge");
        std::vector<double> n;
        for (const FilletEdge& e : edges) {
            n.insert(n.end(), {double(e.edge), e.radius, double(e.points.size())});
            for (const auto& [t, r] : e.points) n.insert(n.end(), {t, r});
        }
        return run_isolated(kFilletOp, body, n, options, KN_ERR_blend);
    });
}

namespace {

// The curves in the parameters of a plane of the edges on planar faces that
// have none.  The engine's chamfer asks for them many times over (the
// bounds of a face, for each edge it chamfers, go through all the face's
// edges) and makes each by projecting the edge's curve when it is not
// stored: a plate with n holes' rims to chamfer made n x n projections.
// Stored beforehand on the body the worker read (its own), they are the
// same curves, made once; taken away again after the operation, so that
// the edges kept in its result are as they were.
struct BodiesPlaneCurves {
    struct Added {
        TopoDS_Edge edge;
        Handle(Geom_Surface) surface;
        TopLoc_Location location;
    };
    std::vector<Added> added;
    void add(const TopologyData& d) {
        BRep_Builder b;
        for (int f = 1; f <= d.faces.Extent(); ++f) {
            const TopoDS_Face& face = TopoDS::Face(d.faces(f));
            TopLoc_Location at;
            const Handle(Geom_Surface)& s = BRep_Tool::Surface(face, at);
            if (s.IsNull() || !s->IsKind(STANDARD_TYPE(Geom_Plane))) continue;
            for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next()) {
                const TopoDS_Edge& e = TopoDS::Edge(x.Current());
                Handle(Geom2d_Curve) c;
                Standard_Boolean made = Standard_False;
                BRepLib::BuildPCurveForEdgeOnPlane(e, face, c, made);
                if (!made || c.IsNull()) continue;
                b.UpdateEdge(e, c, face, BRep_Tool::Tolerance(e));
                added.push_back({e, s, at});
            }
        }
    }
    void remove() {
        BRep_Builder b;
        for (const Added& a : added)
            b.UpdateEdge(a.edge, Handle(Geom2d_Curve)(), a.surface, a.location, BRep_Tool::Tolerance(a.edge));
        added.clear();
    }
};

Result bodies_chamfer_here(const Body& body, const std::vector<int>& edges, ChamferKind kind, double d1, double d2,
                           double angle, bool flip) {
    return guarded("chamfer", [&] {
        if (body.Kind() != body_solid)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a chamfer needs a solid");
        if (edges.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a chamfer of no edge");
        if (kind != chamfer_symmetric && kind != chamfer_two_offsets && kind != chamfer_offset_angle)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "chamfer kind %d", int(kind));
        auto size = [](double v) { return std::isfinite(v) && v > KN_distance_tolerance; };
        if (!size(d1) || (kind == chamfer_two_offsets && !size(d2)))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_chamfer_size, "chamfer offsets %g, %g", d1, d2);
        if (kind == chamfer_offset_angle && !(std::isfinite(angle) && angle > 1e-9 && angle < M_PI / 2 - 1e-9))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_chamfer_size, "a chamfer angle of %g", angle);
        const TopologyData& d = engine_topology(body);
        for (int e : edges)
            if (e < 0 || e >= d.edges.Extent() || d.edge_faces[e].size() != 2)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d of %d", e, d.edges.Extent());
        std::vector<int> unique;
        for (int e : edges)
            if (!std::count(unique.begin(), unique.end(), e)) unique.push_back(e);
        BodiesPlaneCurves plane_curves;
        if (isolated_body_is_own()) plane_curves.add(d);
        auto op = bodies_edge_op<BRepFilletAPI_MakeChamfer>(
            shape_of(body),
            [&](BRepFilletAPI_MakeChamfer& m) {
                for (int e : unique) {
                    const TopoDS_Edge& edge = TopoDS::Edge(d.edges(e + 1));
                    // The face the first offset is measured on.
                    const TopoDS_Face& face = TopoDS::Face(d.faces(d.edge_faces[e][flip ? 1 : 0] + 1));
                    if (kind == chamfer_symmetric) m.Add(d1, edge);
                    else if (kind == chamfer_two_offsets) m.Add(d1, d2, edge, face);
                    else m.AddDA(d1, angle, edge, face);
                }
            },
            KN_ERR_chamfer, "chamfer");
        plane_curves.remove();
        Result r = edge_feature_result(*op, body, unique);
        r.bodies = pieces_of(r.body.Geometry()->shape, body_solid);
        if (r.bodies.size() != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_chamfer, "the chamfer falls apart");
        return r;
    });
}

// The chamfer's numbers: its kind, the two offsets, the angle, 1 flipped,
// then the edges.
Result bodies_chamfer_job(const Body& body, const std::vector<double>& n, const std::vector<std::string>&, const Options&) {
    if (n.size() < 5) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a chamfer without its sizes");
    return bodies_chamfer_here(body, std::vector<int>(n.begin() + 5, n.end()), ChamferKind(int(n[0])), n[1], n[2],
                               n[3], n[4] != 0);
}

const char kChamferOp[] = "chamfer";
[[maybe_unused]] const bool bodies_chamfer_registered = register_isolated_op(kChamferOp, bodies_chamfer_job);

}  // namespace

// The engine's chamfer never ends on some edges: it runs in a worker,
// under the time limit of isolated operations.
Result chamfer(const Body& body, const std::vector<int>& edges, ChamferKind kind, double d1, double d2, double angle,
               bool flip, const Options& options) {
    return guarded("chamfer", [&] {
        std::vector<double> n = {double(int(kind)), d1, d2, angle, flip ? 1.0 : 0.0};
        n.insert(n.end(), edges.begin(), edges.end());
        return run_isolated(kChamferOp, body, n, options, KN_ERR_chamfer);
    });
}

}  // namespace KN
