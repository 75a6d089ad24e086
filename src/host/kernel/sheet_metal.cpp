// Sheet metal over the geometry engine: plates, flanges bent off an edge,
// the bends of a formed body and its unfolding (sheet_metal.h).  Every entry
// point is guarded, so the engine's exceptions become host codes here.
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAdaptor_CompCurve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax1.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/extrude.h"
#include "host/kernel/guarded.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/sheet_metal.h"

namespace KN {

namespace {

// Lengths closer than this are equal in the sheet-metal checks (thickness,
// radii, coaxial axes): looser than the kernel's tolerance, as the
// engine's booleans leave their results.
constexpr double kSheetTol = 1e-6;
constexpr double kSheetPi = 3.14159265358979323846;

[[noreturn]] void sheet_raise(int code, const char* what) { ERROR_raise(__FILE__, __LINE__, code, "%s", what); }

void sheet_finite(double v, const char* what) {
    if (!std::isfinite(v)) sheet_raise(KN_ERR_bad_parameter, what);
}

gp_Pnt sheet_pnt(const TopoDS_Vertex& v) { return BRep_Tool::Pnt(v); }

// The plane of a face and its outward normal (the face's own, turned with
// its orientation); false for a face on another surface.
bool sheet_plane(const TopoDS_Face& f, gp_Pln* pln, gp_Dir* normal) {
    BRepAdaptor_Surface s(f, Standard_False);
    if (s.GetType() != GeomAbs_Plane) return false;
    *pln = s.Plane();
    gp_Dir n = pln->Axis().Direction();
    if (!pln->Direct()) n.Reverse();  // a left-handed frame: its normal is X x Y
    if (f.Orientation() == TopAbs_REVERSED) n.Reverse();
    *normal = n;
    return true;
}

bool sheet_cylinder(const TopoDS_Face& f, gp_Cylinder* cyl) {
    BRepAdaptor_Surface s(f, Standard_False);
    if (s.GetType() != GeomAbs_Cylinder) return false;
    *cyl = s.Cylinder();
    return true;
}

gp_Pnt sheet_centroid(const TopoDS_Shape& f) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(f, props);
    return props.CentreOfMass();
}

// The outward normal of a face at a point on (or next to) it.
gp_Dir sheet_normal_at(const TopoDS_Face& f, const gp_Pnt& p) {
    GeomAPI_ProjectPointOnSurf proj(p, BRep_Tool::Surface(f));
    if (proj.NbPoints() == 0) sheet_raise(KN_ERR_failure, "a point does not project onto its face");
    double u, v;
    proj.LowerDistanceParameters(u, v);
    BRepGProp_Face pf(f);
    gp_Pnt q;
    gp_Vec n;
    pf.Normal(u, v, q, n);
    if (n.Magnitude() < 1e-300) sheet_raise(KN_ERR_failure, "a face has no normal");
    return gp_Dir(n);
}

gp_Pnt sheet_edge_middle(const TopoDS_Edge& e) {
    BRepAdaptor_Curve c(e);
    return c.Value(0.5 * (c.FirstParameter() + c.LastParameter()));
}

// Whether two faces meet along an edge without a crease.
bool sheet_tangent(const TopoDS_Face& a, const TopoDS_Face& b, const TopoDS_Edge& e) {
    const gp_Pnt m = sheet_edge_middle(e);
    return sheet_normal_at(a, m).Angle(sheet_normal_at(b, m)) < 1e-6;
}

// A planar face bounded by the polygon of the points.
TopoDS_Face sheet_polygon(const std::vector<gp_Pnt>& pts) {
    BRepBuilderAPI_MakePolygon poly;
    for (const gp_Pnt& p : pts) poly.Add(p);
    poly.Close();
    BRepBuilderAPI_MakeFace mf(poly.Wire(), Standard_True);
    if (!mf.IsDone()) sheet_raise(KN_ERR_degenerate, "a section could not be made");
    return mf.Face();
}

// The result face a face of an operation's input became (its first piece),
// 0 when it went.
int sheet_result_face(BRepAlgoAPI_BuilderAlgo& op, const TopTools_IndexedMapOfShape& out, const TopoDS_Shape& f) {
    if (int k = out.FindIndex(f)) return k;
    for (const TopoDS_Shape& m : op.Modified(f))
        if (int k = out.FindIndex(m)) return k;
    return 0;
}

std::unique_ptr<BRepAlgoAPI_BuilderAlgo> sheet_run(EngineBooleanKind kind, const TopTools_ListOfShape& args,
                                                   const TopTools_ListOfShape& tools, const Options& options) {
    EngineBooleanOptions eo;
    eo.fuzzy = options.fuzzy;
    auto op = engine_boolean(kind, args, tools, eo);
    if (!engine_boolean_done(*op)) sheet_raise(KN_ERR_failure, "a boolean of the sheet failed");
    return op;
}

int sheet_solids(const TopoDS_Shape& s) {
    int n = 0;
    for (TopExp_Explorer x(s, TopAbs_SOLID); x.More(); x.Next()) ++n;
    return n;
}

// The side and thickness faces of a flange edge.
struct FlangeEdge {
    gp_Pnt a, b;       // the edge's ends
    gp_Dir e;          // along it
    double length;
    gp_Dir n;          // outward normal of the side face the flange rises from
    gp_Dir s;          // outward normal of the thickness face
    double thickness;  // the thickness face's width across the edge
    int side_face;     // the thickness face (index in the topology)
};

FlangeEdge sheet_flange_edge(const TopologyData& d, int edge, double thickness) {
    if (edge < 0 || edge >= d.edges.Extent()) sheet_raise(KN_ERR_bad_parameter, "the edge is out of range");
    const TopoDS_Edge& E = TopoDS::Edge(d.edges(edge + 1));
    if (BRepAdaptor_Curve(E).GetType() != GeomAbs_Line) sheet_raise(KN_ERR_degenerate, "the edge is not straight");
    const std::vector<int>& fs = d.edge_faces[edge];
    if (fs.size() != 2) sheet_raise(KN_ERR_degenerate, "the edge does not join two faces");
    FlangeEdge fe;
    fe.a = sheet_pnt(TopExp::FirstVertex(E, Standard_True));
    fe.b = sheet_pnt(TopExp::LastVertex(E, Standard_True));
    fe.length = fe.a.Distance(fe.b);
    if (fe.length <= kSheetTol) sheet_raise(KN_ERR_degenerate, "the edge has no length");
    fe.e = gp_Dir(gp_Vec(fe.a, fe.b));
    int side = -1;
    gp_Dir normals[2];
    double extents[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const TopoDS_Face& f = TopoDS::Face(d.faces(fs[k] + 1));
        gp_Pln pln;
        if (!sheet_plane(f, &pln, &normals[k])) sheet_raise(KN_ERR_degenerate, "the edge's faces are not planar");
        // The face's extent across the edge, in its plane.
        const gp_Vec across = gp_Vec(normals[k]).Crossed(gp_Vec(fe.e));
        double extent = 0;
        for (TopExp_Explorer x(f, TopAbs_VERTEX); x.More(); x.Next())
            extent = std::max(extent, std::abs(gp_Vec(fe.a, sheet_pnt(TopoDS::Vertex(x.Current()))).Dot(across)));
        extents[k] = extent;
        if (side < 0 && thickness > 0 && std::abs(extent - thickness) <= kSheetTol) side = k;
    }
    if (thickness <= 0) side = extents[0] <= extents[1] ? 0 : 1;  // the sheet's own: the thinner face
    if (side < 0 || extents[side] <= kSheetTol || std::abs(normals[0].Dot(normals[1])) > 1e-9)
        sheet_raise(KN_ERR_degenerate, "the edge is not between a thickness face and a side of the sheet");
    fe.s = normals[side];
    fe.n = normals[1 - side];
    fe.thickness = extents[side];
    fe.side_face = fs[side];
    return fe;
}

struct FlangeTool {
    TopoDS_Shape shape;
    std::vector<std::pair<TopoDS_Shape, std::string>> labels;  // its faces that reach the result
};

std::string sheet_side_label(const char* what, const gp_Pnt& c, const FlangeEdge& fe, double middle) {
    return std::string(what) + (gp_Vec(fe.a, c).Dot(gp_Vec(fe.e)) < middle ? " side start" : " side end");
}

// Labels of the faces of a straight slab of the flange (a prism of a
// section): "<what> inner" facing along `inner`, "<what> outer" against
// it, its sides by their end of the edge, its far end `end_label` (none:
// left out, as its start always is).
void sheet_label_slab(BRepPrimAPI_MakePrism& prism, const char* end_label, const gp_Vec& inner, const char* what,
                      const FlangeEdge& fe, double middle, FlangeTool* tool) {
    for (TopExp_Explorer x(prism.Shape(), TopAbs_FACE); x.More(); x.Next()) {
        const TopoDS_Face& f = TopoDS::Face(x.Current());
        if (f.IsSame(prism.FirstShape())) continue;
        if (f.IsSame(prism.LastShape())) {
            if (end_label) tool->labels.emplace_back(f, end_label);
            continue;
        }
        gp_Pln pln;
        gp_Dir fn;
        sheet_plane(f, &pln, &fn);
        const double up = gp_Vec(fn).Dot(inner);
        tool->labels.emplace_back(f, up > 0.5    ? std::string(what) + " inner"
                                     : up < -0.5 ? std::string(what) + " outer"
                                                 : sheet_side_label(what, sheet_centroid(f), fe, middle));
    }
}

// Cuts the ends of a flange's straight leg (`tool`, its faces labelled) by
// the planes through the leg's sides at its root (`root`, the face the leg
// was extruded from), each turned by its end's cut into the leg; `leg` the
// leg's direction, `out` across it from its inner to its outer face.  The
// cut faces are labelled by their end; the labels of the rest follow them.
void sheet_cut_leg(const TopoDS_Shape& root, const gp_Vec& leg, const gp_Vec& out, const FlangeSpec& spec,
                   const FlangeEdge& fe, double u0, double u1, double t, double middle, const Options& options,
                   FlangeTool* tool) {
    // The root's inner corner at the start of the edge.
    gp_Pnt corner;
    double best = -1e300;
    for (TopExp_Explorer x(root, TopAbs_VERTEX); x.More(); x.Next()) {
        const gp_Pnt p = sheet_pnt(TopoDS::Vertex(x.Current()));
        const double score = -gp_Vec(fe.a, p).Dot(out) * 1e6 - gp_Vec(fe.a, p).Dot(gp_Vec(fe.e));
        if (score > best) {
            best = score;
            corner = p;
        }
    }
    corner.Translate(-gp_Vec(fe.e) * gp_Vec(fe.a, corner).Dot(gp_Vec(fe.e)));  // to u = 0
    const gp_Vec e(fe.e);
    const double reach = spec.length + t + 1, margin = t + 1;
    auto at = [&](double u, double l) { return corner.Translated(e * u + leg * l - out * t); };
    TopTools_ListOfShape cutters;
    if (spec.start_cut > 0) {
        const double slope = std::tan(spec.start_cut * kSheetPi / 180);
        const TopoDS_Face f =
            sheet_polygon({at(u0 - margin, 0), at(u0, 0), at(u0 + reach * slope, reach), at(u0 - margin, reach)});
        cutters.Append(BRepPrimAPI_MakePrism(f, out * (3 * t), Standard_True).Shape());
    }
    if (spec.end_cut > 0) {
        const double slope = std::tan(spec.end_cut * kSheetPi / 180);
        const TopoDS_Face f =
            sheet_polygon({at(u1 + margin, 0), at(u1, 0), at(u1 - reach * slope, reach), at(u1 + margin, reach)});
        cutters.Append(BRepPrimAPI_MakePrism(f, out * (3 * t), Standard_True).Shape());
    }
    TopTools_ListOfShape args;
    args.Append(tool->shape);
    const auto op = sheet_run(engine_cut, args, cutters, options);
    if (sheet_solids(op->Shape()) != 1) sheet_raise(KN_ERR_degenerate, "the ends' cuts leave no flange");
    FlangeTool cut;
    cut.shape = op->Shape();
    TopTools_IndexedMapOfShape faces, roots;
    TopExp::MapShapes(cut.shape, TopAbs_FACE, faces);
    if (faces.Contains(root)) roots.Add(root);
    for (const TopoDS_Shape& m : op->Modified(root)) roots.Add(m);
    std::vector<bool> labelled(faces.Extent() + 1, false);
    for (const auto& [f, label] : tool->labels) {
        std::vector<TopoDS_Shape> images;
        if (faces.Contains(f)) images.push_back(f);
        for (const TopoDS_Shape& m : op->Modified(f)) images.push_back(m);
        for (const TopoDS_Shape& m : images)
            if (int k = faces.FindIndex(m); k && !labelled[k]) {
                labelled[k] = true;
                cut.labels.emplace_back(m, label);
            }
    }
    for (int k = 1; k <= faces.Extent(); ++k)
        if (!labelled[k] && !roots.Contains(faces(k)))
            cut.labels.emplace_back(faces(k), sheet_side_label("flange", sheet_centroid(faces(k)), fe, middle));
    *tool = std::move(cut);
}

}  // namespace

Result make_plate(const std::vector<Curve>& curves, const std::vector<std::string>& labels,
                  const double direction[3], double thickness, const Options& options) {
    return guarded("plate", [&] {
        sheet_finite(thickness, "thickness");
        if (thickness <= KN_distance_tolerance) sheet_raise(KN_ERR_bad_parameter, "the thickness is not above 0");
        Result r = extrude_curves(curves, labels, direction, 0, thickness, 0, "bottom", "top", options);
        if (r.body.Kind() != body_solid) sheet_raise(KN_ERR_degenerate, "the profile is not closed");
        return r;
    });
}

Result make_flange(const Body& plate, const FlangeSpec& spec, const Options& options) {
    return guarded("flange", [&] {
        for (double v : {spec.thickness, spec.angle, spec.inner_radius, spec.length, spec.start_offset,
                         spec.end_offset, spec.relief_width, spec.relief_depth, spec.factor, spec.neutral_factor,
                         spec.inset, spec.start_cut, spec.end_cut, spec.end_relief_width})
            sheet_finite(v, "a flange value is not finite");
        if (spec.thickness < 0 || spec.inner_radius <= KN_distance_tolerance ||
            spec.angle <= 0 || spec.angle >= 180 || spec.length < 0 || spec.start_offset < 0 ||
            spec.end_offset < 0 || spec.relief_width < 0 || spec.relief_depth < 0 || spec.factor < 0 ||
            spec.factor > 1 || spec.neutral_factor < 0 || spec.neutral_factor > 1 || spec.inset < 0 ||
            spec.start_cut < 0 || spec.start_cut >= 90 || spec.end_cut < 0 || spec.end_cut >= 90)
            sheet_raise(KN_ERR_bad_parameter, "a flange value is out of its range");
        const TopologyData& topo = engine_topology(plate);
        FlangeEdge fe = sheet_flange_edge(topo, spec.edge, spec.thickness);
        const double t = fe.thickness, R = spec.inner_radius;
        // An inset: the strip between the edge and the bend line goes with
        // the reliefs, and the flange is made at the line.
        TopTools_ListOfShape reliefs;
        if (spec.inset > kSheetTol) {
            const gp_Vec n0(fe.n), s0(fe.s);
            const gp_Pnt p0 = fe.a.Translated(n0 * t + s0 * t), p1 = fe.b.Translated(n0 * t + s0 * t);
            const TopoDS_Face f =
                sheet_polygon({p0, p1, p1.Translated(-s0 * (spec.inset + t)), p0.Translated(-s0 * (spec.inset + t))});
            reliefs.Append(BRepPrimAPI_MakePrism(f, -n0 * (3 * t), Standard_True).Shape());
            fe.a.Translate(-s0 * spec.inset);
            fe.b.Translate(-s0 * spec.inset);
        }
        const double u0 = spec.start_offset, u1 = fe.length - spec.end_offset;
        if (u1 - u0 <= kSheetTol) sheet_raise(KN_ERR_degenerate, "the offsets leave no flange");
        const gp_Vec e(fe.e), n(fe.n), s(fe.s);
        const gp_Pnt A0 = fe.a.Translated(e * u0), A1 = fe.a.Translated(e * u1);
        const TopoDS_Face section = sheet_polygon({A0, A1, A1.Translated(-n * t), A0.Translated(-n * t)});
        const gp_Dir d = gp_Dir(s.Crossed(n));
        const double theta = spec.angle * spec.factor * kSheetPi / 180;
        const double middle = 0.5 * (u0 + u1);

        // The bend region: the section turned about the axis, or laid flat
        // as long as it develops to.
        FlangeTool bend;
        TopoDS_Shape end_face;
        gp_Vec leg = s;
        if (theta > 0) {
            BRepPrimAPI_MakeRevol revol(section, gp_Ax1(fe.a.Translated(n * R), d), theta, Standard_True);
            revol.Build();
            if (!revol.IsDone()) sheet_raise(KN_ERR_failure, "the bend could not be turned");
            bend.shape = revol.Shape();
            end_face = revol.LastShape();
            leg = s * std::cos(theta) + n * std::sin(theta);
            for (TopExp_Explorer x(bend.shape, TopAbs_FACE); x.More(); x.Next()) {
                const TopoDS_Face& f = TopoDS::Face(x.Current());
                if (f.IsSame(revol.FirstShape()) || f.IsSame(end_face)) continue;
                gp_Cylinder cyl;
                if (sheet_cylinder(f, &cyl))
                    bend.labels.emplace_back(f, std::abs(cyl.Radius() - R) < kSheetTol ? "bend inner" : "bend outer");
                else
                    bend.labels.emplace_back(f, sheet_side_label("bend", sheet_centroid(f), fe, middle));
            }
        } else {
            const double developed = spec.angle * kSheetPi / 180 * (R + spec.neutral_factor * t);
            BRepPrimAPI_MakePrism flat(section, s * developed, Standard_True);
            flat.Build();
            if (!flat.IsDone()) sheet_raise(KN_ERR_failure, "the flat bend could not be made");
            bend.shape = flat.Shape();
            end_face = flat.LastShape();
            sheet_label_slab(flat, nullptr, n, "bend", fe, middle, &bend);
        }
        // The straight leg beyond it.
        FlangeTool straight;
        if (spec.length > kSheetTol) {
            BRepPrimAPI_MakePrism prism(end_face, leg * spec.length, Standard_True);
            prism.Build();
            if (!prism.IsDone()) sheet_raise(KN_ERR_failure, "the flange could not be extruded");
            straight.shape = prism.Shape();
            const gp_Vec inner = n * std::cos(theta) - s * std::sin(theta);
            sheet_label_slab(prism, "flange end", inner, "flange", fe, middle, &straight);
            if (spec.start_cut > 0 || spec.end_cut > 0)
                sheet_cut_leg(prism.FirstShape(), leg, -inner, spec, fe, u0, u1, t, middle, options, &straight);
        }

        // Reliefs beside a flange narrower than its edge, cut into the plate.
        const double rd = spec.relief_depth;
        const double rw = spec.relief_width;
        const double rwe = spec.end_relief_width < 0 ? rw : spec.end_relief_width;
        if (rd > kSheetTol) {
            auto relief = [&](double x0, double x1) {
                x0 = std::max(x0, 0.0);
                x1 = std::min(x1, fe.length);
                if (x1 - x0 <= kSheetTol) return;
                const gp_Pnt p0 = fe.a.Translated(e * x0 + s * t + n * t), p1 = fe.a.Translated(e * x1 + s * t + n * t);
                const TopoDS_Face f = sheet_polygon({p0, p1, p1.Translated(-s * (rd + t)), p0.Translated(-s * (rd + t))});
                reliefs.Append(BRepPrimAPI_MakePrism(f, -n * (3 * t), Standard_True).Shape());
            };
            if (u0 > kSheetTol && rw > kSheetTol) relief(u0 - rw, u0);
            if (spec.end_offset > kSheetTol && rwe > kSheetTol) relief(u1, u1 + rwe);
        }

        const TopoDS_Shape& base = engine_shape(plate);
        Handle(BRepTools_History) history;
        TopoDS_Shape cut = base;
        std::unique_ptr<BRepAlgoAPI_BuilderAlgo> cutter;
        if (!reliefs.IsEmpty()) {
            TopTools_ListOfShape args;
            args.Append(base);
            cutter = sheet_run(engine_cut, args, reliefs, options);
            cut = cutter->Shape();
            history = new BRepTools_History(*cutter->History());
        }
        TopTools_ListOfShape args, tools;
        args.Append(cut);
        tools.Append(bend.shape);
        if (!straight.shape.IsNull()) tools.Append(straight.shape);
        const auto fuse_op = sheet_run(engine_fuse, args, tools, options);
        BRepAlgoAPI_BuilderAlgo& fuse = *fuse_op;
        if (sheet_solids(fuse.Shape()) != 1) sheet_raise(KN_ERR_failure, "the flange does not join the plate");
        if (history.IsNull())
            history = new BRepTools_History(*fuse.History());
        else
            history->Merge(fuse.History());

        Result r;
        r.body = engine_body(fuse.Shape());
        r.bodies = {r.body};
        r.inputs.push_back(history_of(*history, plate, r.body));
        const TopologyData& out = engine_topology(r.body);
        r.labels.assign(out.faces.Extent(), "");
        for (const FlangeTool* tool : {&bend, &straight})
            for (const auto& [f, label] : tool->labels)
                if (int k = sheet_result_face(fuse, out.faces, f)) r.labels[k - 1] = label;
        if (fuse.HasWarnings() || (cutter && cutter->HasWarnings())) r.warnings.push_back(KN_WARN_tolerance);
        return r;
    });
}

double sheet_thickness(const Body& body, int edge, int* face) {
    return guarded("sheet thickness", [&] {
        const FlangeEdge fe = sheet_flange_edge(engine_topology(body), edge, 0);
        if (face) *face = fe.side_face;
        return fe.thickness;
    });
}

std::vector<Bend> body_bends(const Body& body, double thickness) {
    return guarded("bends", [&] {
        sheet_finite(thickness, "thickness");
        if (thickness <= KN_distance_tolerance) sheet_raise(KN_ERR_bad_parameter, "the thickness is not above 0");
        const TopologyData& d = engine_topology(body);
        const int nf = d.faces.Extent();
        std::vector<int> cyl_faces;
        std::vector<gp_Cylinder> cyls;
        for (int i = 0; i < nf; ++i) {
            gp_Cylinder c;
            if (sheet_cylinder(TopoDS::Face(d.faces(i + 1)), &c)) {
                cyl_faces.push_back(i);
                cyls.push_back(c);
            }
        }
        // Neighbours of each face, and the planar ones each cylinder joins
        // along its straight edges.
        std::vector<std::vector<int>> around(nf);
        std::map<int, std::vector<int>> joined;
        for (int e = 0; e < d.edges.Extent(); ++e) {
            const std::vector<int>& fs = d.edge_faces[e];
            if (fs.size() != 2) continue;
            around[fs[0]].push_back(fs[1]);
            around[fs[1]].push_back(fs[0]);
            if (BRepAdaptor_Curve(TopoDS::Edge(d.edges(e + 1))).GetType() != GeomAbs_Line) continue;
            for (int k = 0; k < 2; ++k) {
                gp_Pln pln;
                gp_Dir nn;
                gp_Cylinder c;
                if (sheet_cylinder(TopoDS::Face(d.faces(fs[k] + 1)), &c) &&
                    sheet_plane(TopoDS::Face(d.faces(fs[1 - k] + 1)), &pln, &nn))
                    joined[fs[k]].push_back(fs[1 - k]);
            }
        }
        std::vector<Bend> out;
        std::vector<bool> used(cyl_faces.size(), false);
        for (size_t i = 0; i < cyl_faces.size(); ++i) {
            if (used[i]) continue;
            for (size_t j = i + 1; j < cyl_faces.size(); ++j) {
                if (used[j]) continue;
                const gp_Ax1 ai = cyls[i].Axis(), aj = cyls[j].Axis();
                if (!ai.IsParallel(aj, 1e-9)) continue;
                if (gp_Lin(ai).Distance(aj.Location()) > kSheetTol) continue;
                if (std::abs(std::abs(cyls[i].Radius() - cyls[j].Radius()) - thickness) > kSheetTol) continue;
                const std::vector<int>& ni = around[cyl_faces[i]];
                bool share = false;
                for (int f : around[cyl_faces[j]]) share = share || std::find(ni.begin(), ni.end(), f) != ni.end();
                if (!share) continue;
                const bool i_inner = cyls[i].Radius() < cyls[j].Radius();
                const size_t in = i_inner ? i : j, ou = i_inner ? j : i;
                Bend b;
                const gp_Ax1 axis = cyls[in].Axis();
                for (int k = 0; k < 3; ++k) {
                    b.axis_point[k] = axis.Location().Coord(k + 1);
                    b.axis_direction[k] = axis.Direction().Coord(k + 1);
                }
                b.inner_radius = cyls[in].Radius();
                double u0, u1, v0, v1;
                BRepTools::UVBounds(TopoDS::Face(d.faces(cyl_faces[in] + 1)), u0, u1, v0, v1);
                b.angle = (u1 - u0) * 180 / kSheetPi;
                b.inner_face = cyl_faces[in];
                b.outer_face = cyl_faces[ou];
                b.inner_joined = joined[b.inner_face];
                b.outer_joined = joined[b.outer_face];
                used[i] = used[j] = true;
                out.push_back(std::move(b));
                break;
            }
        }
        std::sort(out.begin(), out.end(), [](const Bend& x, const Bend& y) { return x.inner_face < y.inner_face; });
        return out;
    });
}

namespace {

// A piece of the flat body: a solid in the formed body's place, and the
// motion that lays it flat; the formed face it comes from (or the bend it
// develops, labelled) and its face that lies on the stationary side.
struct FlatPiece {
    TopoDS_Shape solid;
    gp_Trsf motion;
    TopoDS_Shape side_face;
    int formed_face = -1;
    int bend = -1;
};

gp_Pnt sheet_apply(const gp_Trsf& m, const gp_Pnt& p) { return p.Transformed(m); }

void sheet_put(const gp_Pnt& p, double out[3]) {
    out[0] = p.X();
    out[1] = p.Y();
    out[2] = p.Z();
}

}  // namespace

Unfolded unfold(const Body& body, const UnfoldSpec& spec, const Options& options) {
    return guarded("unfold", [&] {
        sheet_finite(spec.thickness, "thickness");
        sheet_finite(spec.neutral_factor, "neutral factor");
        if (spec.thickness <= KN_distance_tolerance) sheet_raise(KN_ERR_bad_parameter, "the thickness is not above 0");
        if (spec.neutral_factor < 0 || spec.neutral_factor > 1)
            sheet_raise(KN_ERR_bad_parameter, "the neutral factor is outside 0 to 1");
        const TopologyData& d = engine_topology(body);
        const int nf = d.faces.Extent();
        if (spec.stationary_face < 0 || spec.stationary_face >= nf)
            sheet_raise(KN_ERR_bad_parameter, "the stationary face is out of range");
        if (body.Kind() != body_solid || sheet_solids(d.shape) != 1)
            sheet_raise(KN_ERR_not_sheet_metal, "the body is not one solid");
        const double t = spec.thickness;
        const std::vector<Bend> bends = body_bends(body, t);
        std::vector<bool> chosen(bends.size(), spec.all_bends);
        for (int b : spec.bends) {
            if (b < 0 || size_t(b) >= bends.size()) sheet_raise(KN_ERR_bad_parameter, "a bend is out of range");
            chosen[b] = true;
        }
        std::vector<int> bend_of(nf, -1);
        for (size_t b = 0; b < bends.size(); ++b) bend_of[bends[b].inner_face] = bend_of[bends[b].outer_face] = int(b);

        // The faces of the stationary face's side: those that meet it, and
        // each other, without a crease.
        auto face = [&](int i) -> const TopoDS_Face& { return TopoDS::Face(d.faces(i + 1)); };
        std::vector<std::vector<std::pair<int, int>>> smooth(nf);  // (face, edge)
        for (int e = 0; e < d.edges.Extent(); ++e) {
            const std::vector<int>& fs = d.edge_faces[e];
            if (fs.size() != 2 || fs[0] == fs[1]) continue;
            if (!sheet_tangent(face(fs[0]), face(fs[1]), TopoDS::Edge(d.edges(e + 1)))) continue;
            smooth[fs[0]].emplace_back(fs[1], e);
            smooth[fs[1]].emplace_back(fs[0], e);
        }
        gp_Pln pln;
        gp_Dir normal;
        if (!sheet_plane(face(spec.stationary_face), &pln, &normal))
            sheet_raise(KN_ERR_not_sheet_metal, "the stationary face is not planar");

        BRepClass3d_SolidClassifier inside(d.shape);
        auto has_thickness = [&](int i, const gp_Dir& n) {
            // The material runs the thickness behind a side face: inside at
            // half of it, on the far side at the whole of it.
            const gp_Pnt c = sheet_centroid(face(i));
            BRepClass_FaceClassifier on(face(i), c, kSheetTol);
            if (on.State() != TopAbs_IN) return true;  // a face not about its centre: left unchecked
            inside.Perform(c.Translated(-gp_Vec(n) * (t / 2)), kSheetTol);
            if (inside.State() != TopAbs_IN) return false;
            inside.Perform(c.Translated(-gp_Vec(n) * t), kSheetTol);
            return inside.State() == TopAbs_ON;
        };

        std::vector<gp_Trsf> motion(nf);
        std::vector<bool> seen(nf, false);
        std::vector<FlatPiece> pieces;
        std::vector<FlatBend> flat_bends;
        std::deque<int> queue{spec.stationary_face};
        seen[spec.stationary_face] = true;
        while (!queue.empty()) {
            const int p = queue.front();
            queue.pop_front();
            gp_Dir np;
            if (!sheet_plane(face(p), &pln, &np)) sheet_raise(KN_ERR_not_sheet_metal, "a side face is not planar");
            if (!has_thickness(p, np)) sheet_raise(KN_ERR_not_sheet_metal, "a side face has not the thickness behind it");
            FlatPiece slab;
            BRepPrimAPI_MakePrism prism(face(p), -gp_Vec(np) * t, Standard_True);
            slab.solid = prism.Shape();
            slab.side_face = prism.FirstShape();
            slab.motion = motion[p];
            slab.formed_face = p;
            pieces.push_back(slab);
            for (const auto& [c, edge] : smooth[p]) {
                if (seen[c]) continue;
                seen[c] = true;
                gp_Pln cp;
                gp_Dir cn;
                if (sheet_plane(face(c), &cp, &cn)) {  // a piece of the same plane
                    motion[c] = motion[p];
                    queue.push_back(c);
                    continue;
                }
                const int b = bend_of[c];
                if (b < 0) sheet_raise(KN_ERR_not_sheet_metal, "a side face is neither plane nor bend");
                const Bend& bend = bends[b];
                const gp_Pnt ap(bend.axis_point[0], bend.axis_point[1], bend.axis_point[2]);
                const gp_Dir ad(bend.axis_direction[0], bend.axis_direction[1], bend.axis_direction[2]);
                const gp_Pnt m = sheet_edge_middle(TopoDS::Edge(d.edges(edge + 1)));
                gp_Vec radial = gp_Vec(ap, m) - gp_Vec(ad) * gp_Vec(ap, m).Dot(gp_Vec(ad));
                const double r = radial.Magnitude();
                radial.Normalize();
                gp_Vec along = gp_Vec(ad).Crossed(radial);  // where a turn about the axis moves the edge
                double turn = 1;
                if (along.Dot(gp_Vec(m, sheet_centroid(face(c)))) < 0) {
                    along.Reverse();
                    turn = -1;
                }
                // The bend's extent along its axis.
                double w0 = 1e300, w1 = -1e300;
                for (TopExp_Explorer x(face(c), TopAbs_VERTEX); x.More(); x.Next()) {
                    const double w = gp_Vec(ap, sheet_pnt(TopoDS::Vertex(x.Current()))).Dot(gp_Vec(ad));
                    w0 = std::min(w0, w);
                    w1 = std::max(w1, w);
                }
                const gp_Pnt base = ap.Translated(radial * r);
                const gp_Pnt c0 = base.Translated(gp_Vec(ad) * w0), c1 = base.Translated(gp_Vec(ad) * w1);
                const double angle = bend.angle * kSheetPi / 180;
                gp_Trsf across;  // from the far side's place to its place in the flat
                FlatPiece region;
                region.motion = motion[p];
                if (chosen[b]) {
                    double developed = angle * (bend.inner_radius + spec.neutral_factor * t);
                    if (spec.allowance) {
                        developed = spec.allowance(bend, t);
                        if (!std::isfinite(developed) || developed < 0)
                            sheet_raise(KN_ERR_bad_parameter, "the bend allowance is not a length");
                    }
                    gp_Trsf back, out;
                    back.SetRotation(gp_Ax1(ap, ad), -turn * angle);
                    out.SetTranslation(along * developed);
                    across = out.Multiplied(back);
                    if (developed > kSheetTol) {
                        const gp_Vec dv = along * developed;
                        BRepPrimAPI_MakePrism strip(
                            sheet_polygon({c0, c1, c1.Translated(dv), c0.Translated(dv)}), -gp_Vec(np) * t, Standard_True);
                        region.solid = strip.Shape();
                        region.side_face = strip.FirstShape();
                    }
                    region.bend = b;
                    FlatBend fb;
                    fb.bend = b;
                    fb.developed = developed;
                    const gp_Trsf& mp = motion[p];
                    sheet_put(sheet_apply(mp, c0), fb.tangent[0][0]);
                    sheet_put(sheet_apply(mp, c1), fb.tangent[0][1]);
                    sheet_put(sheet_apply(mp, c0.Translated(along * developed)), fb.tangent[1][0]);
                    sheet_put(sheet_apply(mp, c1.Translated(along * developed)), fb.tangent[1][1]);
                    sheet_put(sheet_apply(mp, c0.Translated(along * (developed / 2))), fb.centre[0]);
                    sheet_put(sheet_apply(mp, c1.Translated(along * (developed / 2))), fb.centre[1]);
                    flat_bends.push_back(fb);
                } else {
                    BRepPrimAPI_MakeRevol turned(sheet_polygon({c0, c1, c1.Translated(-gp_Vec(np) * t),
                                                                c0.Translated(-gp_Vec(np) * t)}),
                                                 gp_Ax1(ap, ad), turn * angle, Standard_True);
                    region.solid = turned.Shape();
                    region.formed_face = c;
                }
                if (!region.solid.IsNull()) pieces.push_back(region);
                // The faces on the bend's far side.
                for (const auto& [q, qe] : smooth[c]) {
                    (void)qe;
                    if (seen[q]) continue;
                    seen[q] = true;
                    gp_Pln qp;
                    gp_Dir qn;
                    if (!sheet_plane(face(q), &qp, &qn))
                        sheet_raise(KN_ERR_not_sheet_metal, "a bend joins no planar face");
                    motion[q] = motion[p].Multiplied(across);
                    queue.push_back(q);
                }
            }
        }

        // The pieces laid flat and fused into one solid.
        TopTools_ListOfShape args, tools;
        std::vector<TopoDS_Shape> moved_side(pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            BRepBuilderAPI_Transform move(pieces[i].solid, pieces[i].motion, Standard_False);
            moved_side[i] = move.ModifiedShape(pieces[i].side_face);
            (i == 0 ? args : tools).Append(move.Shape());
        }
        Unfolded u;
        TopoDS_Shape flat;
        std::unique_ptr<BRepAlgoAPI_BuilderAlgo> fuse;
        if (tools.IsEmpty()) {
            flat = args.First();
        } else {
            fuse = sheet_run(engine_fuse, args, tools, options);
            flat = fuse->Shape();
            u.result.warnings = engine_warnings(*fuse);
        }
        if (sheet_solids(flat) != 1) sheet_raise(KN_ERR_failure, "the flat pieces do not join");
        u.result.body = engine_body(flat);
        u.result.bodies = {u.result.body};
        const TopologyData& out = engine_topology(u.result.body);
        u.result.labels.assign(out.faces.Extent(), "");
        u.face_map.assign(nf, -1);
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].side_face.IsNull()) continue;
            const int k = tools.IsEmpty() ? out.faces.FindIndex(moved_side[i])
                                          : sheet_result_face(*fuse, out.faces, moved_side[i]);
            if (k == 0) continue;
            if (pieces[i].bend >= 0)
                u.result.labels[k - 1] = "bend " + std::to_string(pieces[i].bend);
            else if (pieces[i].formed_face >= 0)
                u.face_map[pieces[i].formed_face] = k - 1;
        }
        History h;
        h.faces.resize(nf);
        h.edges.resize(d.edges.Extent());
        h.vertices.resize(d.vertices.Extent());
        for (int i = 0; i < nf; ++i) {
            if (u.face_map[i] >= 0)
                h.faces[i].modified.push_back(u.face_map[i]);
            else
                h.faces[i].deleted = true;
        }
        for (Fate& f : h.edges) f.deleted = true;
        for (Fate& f : h.vertices) f.deleted = true;
        u.result.inputs.push_back(std::move(h));
        std::sort(flat_bends.begin(), flat_bends.end(), [](const FlatBend& x, const FlatBend& y) { return x.bend < y.bend; });
        u.bends = std::move(flat_bends);
        return u;
    });
}

NameTable sheet_names(const Result& result, const NameTable& input, const std::string& prefix) {
    NameTable names = carry_names(result, {&input}, prefix);
    name_edges(result.body, &names);
    return names;
}

// --- General flanges -------------------------------------------------------------------

namespace {

// A piece of a section's path in the section's plane (x along s, y along
// n): a line from a to b, or an arc about c from a to b through m.
struct GfPiece {
    bool arc = false;
    double a[2], b[2], m[2];
};

struct GfSection {
    std::vector<GfPiece> inner, outer;  // the outer path runs beside the inner one
    std::string shape;                  // its pieces' kinds, to compare stations
};

// The leg's length at a station, given its start and direction in the
// section's plane.
using GfLeg = std::function<double(const double p[2], const double d[2])>;

GfSection gf_section(const GeneralFlangeSection& sec, double t, const GfLeg& leg) {
    GfSection out;
    double p[2] = {0, 0}, d[2] = {1, 0};
    auto line = [&](double length) {
        sheet_finite(length, "a general flange length is not finite");
        if (length < 0) sheet_raise(KN_ERR_bad_parameter, "a general flange length is below 0");
        if (length <= kSheetTol) return;
        const double m[2] = {-d[1], d[0]};
        GfPiece in, ou;
        for (int k = 0; k < 2; ++k) {
            in.a[k] = p[k];
            in.b[k] = p[k] + d[k] * length;
            ou.a[k] = in.a[k] - m[k] * t;
            ou.b[k] = in.b[k] - m[k] * t;
        }
        out.inner.push_back(in);
        out.outer.push_back(ou);
        out.shape += 'l';
        p[0] = in.b[0];
        p[1] = in.b[1];
    };
    double turned = 0;
    for (const GeneralFlangeBend& b : sec.bends) {
        sheet_finite(b.angle, "a general flange angle is not finite");
        sheet_finite(b.inner_radius, "a general flange radius is not finite");
        turned += b.angle;
        if (b.angle <= 0 || turned >= 180 || b.inner_radius <= KN_distance_tolerance)
            sheet_raise(KN_ERR_bad_parameter, "a general flange bend is out of its range");
        const double r = b.inner_radius, th = b.angle * kSheetPi / 180;
        const double m0[2] = {-d[1], d[0]};
        const double c[2] = {p[0] + m0[0] * r, p[1] + m0[1] * r};
        auto turn = [&](double a, double v[4]) {  // d and m turned by a
            double dd[2], mm[2];
            for (int k = 0; k < 2; ++k) {
                dd[k] = d[k] * std::cos(a) + m0[k] * std::sin(a);
                mm[k] = m0[k] * std::cos(a) - d[k] * std::sin(a);
            }
            v[0] = dd[0];
            v[1] = dd[1];
            v[2] = mm[0];
            v[3] = mm[1];
        };
        double half[4], end[4];
        turn(th / 2, half);
        turn(th, end);
        GfPiece in, ou;
        in.arc = ou.arc = true;
        for (int k = 0; k < 2; ++k) {
            in.a[k] = p[k];
            in.m[k] = c[k] - half[2 + k] * r;
            in.b[k] = c[k] - end[2 + k] * r;
            ou.a[k] = p[k] - m0[k] * t;
            ou.m[k] = c[k] - half[2 + k] * (r + t);
            ou.b[k] = c[k] - end[2 + k] * (r + t);
        }
        out.inner.push_back(in);
        out.outer.push_back(ou);
        out.shape += 'a';
        p[0] = in.b[0];
        p[1] = in.b[1];
        d[0] = end[0];
        d[1] = end[1];
        line(b.straight);
    }
    line(leg ? leg(p, d) : sec.length);
    if (out.inner.empty()) sheet_raise(KN_ERR_degenerate, "a general flange section has no extent");
    return out;
}

// The section's closed wire at a station (origin o, across the path s,
// the side's normal n); `edges` receives its edges in order: the inner
// path, the end, the outer path back, the start.
TopoDS_Wire gf_wire(const GfSection& sec, const gp_Pnt& o, const gp_Vec& s, const gp_Vec& n,
                    std::vector<TopoDS_Edge>* edges) {
    auto at = [&](const double q[2]) { return o.Translated(s * q[0] + n * q[1]); };
    auto piece = [&](const GfPiece& g, bool reversed) {
        const gp_Pnt a = at(reversed ? g.b : g.a), b = at(reversed ? g.a : g.b);
        if (!g.arc) return BRepBuilderAPI_MakeEdge(a, b).Edge();
        GC_MakeArcOfCircle arc(a, at(g.m), b);
        if (!arc.IsDone()) sheet_raise(KN_ERR_degenerate, "a general flange bend could not be made");
        return BRepBuilderAPI_MakeEdge(arc.Value()).Edge();
    };
    std::vector<TopoDS_Edge> es;
    for (const GfPiece& g : sec.inner) es.push_back(piece(g, false));
    es.push_back(BRepBuilderAPI_MakeEdge(at(sec.inner.back().b), at(sec.outer.back().b)).Edge());
    for (auto it = sec.outer.rbegin(); it != sec.outer.rend(); ++it) es.push_back(piece(*it, true));
    es.push_back(BRepBuilderAPI_MakeEdge(at(sec.outer.front().a), at(sec.inner.front().a)).Edge());
    BRepBuilderAPI_MakeWire w;
    for (const TopoDS_Edge& e : es) {
        w.Add(e);
        if (!w.IsDone()) sheet_raise(KN_ERR_degenerate, "a general flange section does not close");
    }
    if (edges) {
        edges->clear();
        for (TopExp_Explorer x(w.Wire(), TopAbs_EDGE); x.More(); x.Next()) edges->push_back(TopoDS::Edge(x.Current()));
    }
    return w.Wire();
}

// The path of a general flange: the chained bend edges (their frame) or
// the spine.
struct GfPath {
    TopoDS_Wire wire;
    gp_Dir n, s0;  // the side's normal; out of the plate at the start
    double t = 0;
};

GfPath gf_path(const TopologyData& topo, const GeneralFlangeSpec& spec) {
    if (spec.edges.empty()) sheet_raise(KN_ERR_degenerate, "a general flange needs its bend edges");
    std::vector<FlangeEdge> fes;
    for (int e : spec.edges) fes.push_back(sheet_flange_edge(topo, e, spec.thickness));
    GfPath path;
    path.t = fes[0].thickness;
    path.n = fes[0].n;
    for (const FlangeEdge& fe : fes)
        if (fe.n.Angle(path.n) > 1e-6 || std::abs(fe.thickness - path.t) > kSheetTol)
            sheet_raise(KN_ERR_degenerate, "the bend edges are not at one side of the sheet");
    // The edges' chain: from an end that meets no other edge.
    std::deque<std::pair<gp_Pnt, gp_Pnt>> chain{{fes[0].a, fes[0].b}};
    std::vector<bool> used(fes.size(), false);
    used[0] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < fes.size(); ++i) {
            if (used[i]) continue;
            const gp_Pnt &a = fes[i].a, &b = fes[i].b;
            if (a.Distance(chain.back().second) <= kSheetTol) chain.push_back({a, b});
            else if (b.Distance(chain.back().second) <= kSheetTol) chain.push_back({b, a});
            else if (b.Distance(chain.front().first) <= kSheetTol) chain.push_front({a, b});
            else if (a.Distance(chain.front().first) <= kSheetTol) chain.push_front({b, a});
            else continue;
            used[i] = grew = true;
        }
    }
    if (std::find(used.begin(), used.end(), false) != used.end())
        sheet_raise(KN_ERR_degenerate, "the bend edges do not chain");
    const gp_Dir along(gp_Vec(chain.front().first, chain.front().second));
    path.s0 = fes[0].s;
    for (const FlangeEdge& fe : fes)  // the start edge's outward direction
        if (fe.a.Distance(chain.front().first) <= kSheetTol || fe.b.Distance(chain.front().first) <= kSheetTol)
            if (std::abs(gp_Vec(fe.e).Dot(gp_Vec(along))) > 1 - 1e-9) path.s0 = fe.s;
    BRepBuilderAPI_MakeWire w;
    if (spec.spine.empty()) {
        for (const auto& [a, b] : chain) w.Add(BRepBuilderAPI_MakeEdge(a, b).Edge());
    } else {
        for (const Curve& c : spec.spine) {
            const Range r = ask_range(c);
            w.Add(BRepBuilderAPI_MakeEdge(new Geom_TrimmedCurve(engine_curve_of(c), r.start, r.end)).Edge());
            if (!w.IsDone()) sheet_raise(KN_ERR_degenerate, "the spine's curves do not chain");
        }
    }
    if (!w.IsDone()) sheet_raise(KN_ERR_degenerate, "the path of a general flange could not be made");
    path.wire = w.Wire();
    return path;
}

}  // namespace

Result make_general_flange(const Body& plate, const GeneralFlangeSpec& spec, const Options& options) {
    return guarded("general flange", [&] {
        sheet_finite(spec.thickness, "thickness");
        sheet_finite(spec.tolerance, "tolerance");
        if (spec.thickness < 0 || spec.samples < 2 || spec.tolerance <= 0 ||
            (spec.mode != 0 && spec.mode != 1 && spec.mode != 2 && spec.mode != 4) ||
            (spec.mode != 1 && !spec.section))
            sheet_raise(KN_ERR_bad_parameter, "a general flange value is out of its range");
        const TopologyData& topo = engine_topology(plate);
        const GfPath path = gf_path(topo, spec);
        const double t = path.t;
        BRepAdaptor_CompCurve curve(path.wire);
        const double total = GCPnts_AbscissaPoint::Length(curve);
        if (total <= kSheetTol) sheet_raise(KN_ERR_degenerate, "the path of a general flange has no length");
        // The frame at a fraction of the path's length.
        auto frame = [&](double f, gp_Pnt* o, gp_Vec* s) {
            GCPnts_AbscissaPoint ap(curve, f * total, curve.FirstParameter());
            if (!ap.IsDone()) sheet_raise(KN_ERR_failure, "a station of the path could not be found");
            gp_Vec tangent;
            curve.D1(ap.Parameter(), *o, tangent);
            if (tangent.Magnitude() < 1e-12) sheet_raise(KN_ERR_degenerate, "the path has no direction");
            *s = tangent.Normalized().Crossed(gp_Vec(path.n));
        };
        gp_Pnt o0;
        gp_Vec s_start;
        frame(0, &o0, &s_start);
        const double sense = s_start.Dot(gp_Vec(path.s0)) < 0 ? -1.0 : 1.0;

        BRepOffsetAPI_MakePipeShell pipe(path.wire);
        pipe.SetMode(path.n);
        pipe.SetTolerance(spec.tolerance, spec.tolerance, 1e-4);
        pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
        std::vector<TopoDS_Edge> first_edges;
        TopoDS_Shape tool;
        if (spec.mode == 1) {
            if (spec.section_curves.empty()) sheet_raise(KN_ERR_degenerate, "a general flange without section curves");
            BRepBuilderAPI_MakeWire w;
            for (const Curve& c : spec.section_curves) {
                const Range r = ask_range(c);
                w.Add(BRepBuilderAPI_MakeEdge(new Geom_TrimmedCurve(engine_curve_of(c), r.start, r.end)).Edge());
                if (!w.IsDone()) sheet_raise(KN_ERR_degenerate, "the section curves do not chain");
            }
            for (TopExp_Explorer x(w.Wire(), TopAbs_EDGE); x.More(); x.Next())
                first_edges.push_back(TopoDS::Edge(x.Current()));
            pipe.Add(w.Wire());
            pipe.Build();
            if (!pipe.IsDone()) sheet_raise(KN_ERR_failure, "the section curves could not be swept");
            const TopoDS_Shape sheet = pipe.Shape();
            GProp_GProps sp;
            BRepGProp::SurfaceProperties(sheet, sp);
            // The thickened sheet (in the worker, checked and the right
            // way out), away from n.
            auto oriented = [&](double offset, gp_Pnt* centre) {
                const TopoDS_Shape solid = engine_shape(thicken_sheet(engine_body(sheet), 0, offset).body);
                GProp_GProps vp;
                BRepGProp::VolumeProperties(solid, vp);
                *centre = vp.CentreOfMass();
                return solid;
            };
            gp_Pnt centre;
            tool = oriented(t, &centre);
            if (gp_Vec(sp.CentreOfMass(), centre).Dot(gp_Vec(path.n)) > 0) tool = oriented(-t, &centre);
        } else {
            std::string shape;
            for (int i = 0; i < spec.samples; ++i) {
                const double f = double(i) / (spec.samples - 1);
                gp_Pnt o;
                gp_Vec s;
                frame(f, &o, &s);
                s *= sense;
                const gp_Vec n(path.n);
                GeneralFlangeSection sec = spec.section(f);
                if (spec.mode == 2 && sec.bends.empty()) sec.bends.push_back({90, t, 0});
                if (spec.mode == 4) {
                    const gp_Vec dv(spec.direction[0], spec.direction[1], spec.direction[2]);
                    const double a = std::atan2(dv.Dot(n), dv.Dot(s)) * 180 / kSheetPi;
                    if (sec.bends.empty()) sec.bends.push_back({a, t, 0});
                    else sec.bends[0].angle = a;
                }
                GfLeg leg;
                if (spec.mode == 2)
                    leg = [&](const double p[2], const double d[2]) {
                        const gp_Pnt start = o.Translated(s * p[0] + n * p[1]);
                        const gp_Vec dir = s * d[0] + n * d[1];
                        double best = -1;
                        for (const GeneralFlangePlane& pl : spec.shaping) {
                            const gp_Vec pn(pl.normal[0], pl.normal[1], pl.normal[2]);
                            const double den = dir.Dot(pn);
                            if (std::abs(den) < 1e-12) continue;
                            const double l = gp_Vec(start, gp_Pnt(pl.point[0], pl.point[1], pl.point[2])).Dot(pn) / den;
                            if (l > kSheetTol && (best < 0 || l < best)) best = l;
                        }
                        if (best < 0) sheet_raise(KN_ERR_degenerate, "the leg meets no shaping face");
                        return best;
                    };
                const GfSection g = gf_section(sec, t, leg);
                if (i == 0) shape = g.shape;
                else if (g.shape != shape) sheet_raise(KN_ERR_degenerate, "the section changes its shape along the path");
                std::vector<TopoDS_Edge> edges;
                const TopoDS_Wire w = gf_wire(g, o, s, n, &edges);
                if (i == 0) first_edges = edges;
                pipe.Add(w);
            }
            pipe.Build();
            if (!pipe.IsDone() || !pipe.MakeSolid()) sheet_raise(KN_ERR_failure, "the section could not be swept");
            tool = pipe.Shape();
        }
        if (sheet_solids(tool) != 1) sheet_raise(KN_ERR_failure, "the sweep is not one solid");
        // Labels of the sweep's faces.
        std::vector<std::pair<TopoDS_Shape, std::string>> labels;
        TopTools_IndexedMapOfShape tool_faces;
        TopExp::MapShapes(tool, TopAbs_FACE, tool_faces);
        // (A face the sweep cannot trace back keeps no label; it still
        // takes a name from the result's history.)
        try {
            for (size_t k = 0; k < first_edges.size(); ++k)
                for (const TopoDS_Shape& f : pipe.Generated(first_edges[k]))
                    if (tool_faces.Contains(f)) labels.emplace_back(f, "general flange " + std::to_string(k + 1));
            if (spec.mode != 1) {
                if (tool_faces.Contains(pipe.FirstShape())) labels.emplace_back(pipe.FirstShape(), "general flange start");
                if (tool_faces.Contains(pipe.LastShape())) labels.emplace_back(pipe.LastShape(), "general flange end");
            }
        } catch (const Standard_Failure&) {
        }

        TopTools_ListOfShape args, tools;
        args.Append(engine_shape(plate));
        tools.Append(tool);
        const auto fuse_op = sheet_run(engine_fuse, args, tools, options);
        BRepAlgoAPI_BuilderAlgo& fuse = *fuse_op;
        if (sheet_solids(fuse.Shape()) != 1) sheet_raise(KN_ERR_failure, "the general flange does not join the plate");
        Result r;
        r.body = engine_body(fuse.Shape());
        r.bodies = {r.body};
        r.inputs.push_back(history_of(*fuse.History(), plate, r.body));
        const TopologyData& out = engine_topology(r.body);
        r.labels.assign(out.faces.Extent(), "");
        for (const auto& [f, label] : labels)
            if (int k = sheet_result_face(fuse, out.faces, f)) r.labels[k - 1] = label;
        if (fuse.HasWarnings()) r.warnings.push_back(KN_WARN_tolerance);
        return r;
    });
}

}  // namespace KN
