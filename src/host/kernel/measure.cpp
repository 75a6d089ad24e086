// The kernel's local properties, checks, intersections and rays.
//
// Faults of bodies carry the host's fault codes 13801 to 13836, one per
// status of the engine's checker (BRepCheck_Status): 13800 plus the
// status's number, so
//   13801 a point not on its edge's curve      13819 a face without surface
//   13802 ... not on its curve on a surface    13820 an invalid wire
//   13803 ... not on its surface               13821 a redundant wire
//   13804 an edge without 3D curve             13822 intersecting wires
//   13805 several 3D curves                    13823 wires nested wrongly
//   13806 an invalid 3D curve                  13824 an empty shell
//   13807 no curve on a surface                13825 a redundant face
//   13808 an invalid curve on a surface        13826 shells nested wrongly
//   13809 ... on a closed surface              13827 a shell not orientable
//   13810 a wrong same-range flag              13828 a shell not closed
//   13811 a wrong same-parameter flag          13829 a shell not connected
//   13812 a wrong degenerate flag              13830 a sub-shape not in its shape
//   13813 a free edge                          13831 a bad orientation (a solid
//   13814 an edge of too many faces                  inside out too)
//   13815 an invalid range                     13832 a sub-shape oriented badly
//   13816 an empty wire                        13833 an invalid polygon
//   13817 a redundant edge                     13834 an invalid tolerance
//   13818 a wire that crosses itself           13835 an enclosed region
//                                              13836 the check itself failed
// The structural faults are those of topology (13813, 13814, 13816, 13817,
// 13820, 13821, 13823 to 13832); the consistency check reports every
// fault, those of topology and those between geometry and topology.
#include <BOPAlgo_ArgumentAnalyzer.hxx>
#include <BOPAlgo_CheckResult.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_CLProps.hxx>
#include <Geom_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Lin.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <tuple>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/measure.h"

namespace KN {

namespace {

const TopologyData& measure_data(const Topology& t) {
    if (t.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no topology");
    return *t.Data();
}
const TopoDS_Face& measure_face(const TopologyData& d, int i) {
    if (i < 0 || i >= d.faces.Extent()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d", i);
    return TopoDS::Face(d.faces(i + 1));
}
const TopoDS_Edge& measure_edge(const TopologyData& d, int i) {
    if (i < 0 || i >= d.edges.Extent()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d", i);
    return TopoDS::Edge(d.edges(i + 1));
}
void measure_put(const gp_XYZ& v, double out[3]) {
    out[0] = v.X();
    out[1] = v.Y();
    out[2] = v.Z();
}
gp_Trsf measure_trsf(const double m[12]) {
    gp_Trsf t;
    t.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
    return t;
}
TopoDS_Shape measure_shape(const Entity& e) {
    TopoDS_Shape s;
    switch (e.kind) {
        case entity_point: s = BRepBuilderAPI_MakeVertex(gp_Pnt(e.point[0], e.point[1], e.point[2])).Shape(); break;
        case entity_curve: {
            const Handle(Geom_Curve)& c = engine_curve_of(e.curve);
            s = BRepBuilderAPI_MakeEdge(c, c->FirstParameter(), c->LastParameter()).Shape();
            break;
        }
        case entity_body: s = measure_data(e.topology).shape; break;
        case entity_face: s = measure_face(measure_data(e.topology), e.index); break;
        case entity_edge: s = measure_edge(measure_data(e.topology), e.index); break;
        default: ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "entity kind %d", int(e.kind));
    }
    return e.placed ? placed_shape(s, e.placement) : s;
}

// The face's unit normal at (u, v), turned with the face; false where the
// surface has none.
bool measure_normal(const TopoDS_Face& f, double u, double v, gp_Dir* n) {
    BRepLProp_SLProps p(BRepAdaptor_Surface(f, Standard_True), u, v, 1, Precision::Confusion());
    if (!p.IsNormalDefined()) return false;
    *n = p.Normal();
    if (f.Orientation() == TopAbs_REVERSED) n->Reverse();
    return true;
}

}  // namespace

// --- Local properties -----------------------------------------------------------

CurveProps curve_props(const Curve& curve, double t) {
    return guarded("curve properties", [&] {
        CurveProps out{};
        const Handle(Geom_Curve)& c = engine_curve_of(curve);
        gp_Pnt p;
        gp_Vec d1, d2, d3;
        c->D3(t, p, d1, d2, d3);
        measure_put(p.XYZ(), out.point);
        measure_put(d1.XYZ(), out.d1);
        const double speed = d1.Magnitude();
        if (speed <= gp::Resolution()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no tangent");
        const gp_Vec tan = d1 / speed;
        const gp_Vec cross = d1.Crossed(d2);
        const double cm = cross.Magnitude();
        out.curvature = cm / (speed * speed * speed);
        gp_Vec nor, bin;
        if (out.curvature > 1e-12) {
            bin = cross / cm;
            nor = bin.Crossed(tan);
            out.torsion = cross.Dot(d3) / (cm * cm);
        } else {
            // Straight here: any normal completes the frame.
            gp_Vec a = std::fabs(tan.X()) < 0.9 ? gp_Vec(1, 0, 0) : gp_Vec(0, 1, 0);
            nor = a - tan * a.Dot(tan);
            nor.Normalize();
            bin = tan.Crossed(nor);
            out.curvature = 0;
            out.torsion = 0;
        }
        measure_put(tan.XYZ(), out.tangent);
        measure_put(nor.XYZ(), out.normal);
        measure_put(bin.XYZ(), out.binormal);
        return out;
    });
}

FaceProps face_props(const Topology& t, int face, double u, double v, double flat) {
    return guarded("face properties", [&] {
        FaceProps out{};
        const TopoDS_Face& f = measure_face(measure_data(t), face);
        BRepAdaptor_Surface s(f, Standard_True);
        gp_Pnt p;
        gp_Vec du, dv, duu, dvv, duv;
        s.D2(u, v, p, du, dv, duu, dvv, duv);
        measure_put(p.XYZ(), out.point);
        measure_put(du.XYZ(), out.du);
        measure_put(dv.XYZ(), out.dv);
        measure_put(duu.XYZ(), out.duu);
        measure_put(duv.XYZ(), out.duv);
        measure_put(dvv.XYZ(), out.dvv);
        BRepLProp_SLProps props(s, u, v, 2, Precision::Confusion());
        if (!props.IsNormalDefined()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no normal here");
        const bool reversed = f.Orientation() == TopAbs_REVERSED;
        gp_Dir n = props.Normal();
        if (reversed) n.Reverse();
        measure_put(n.XYZ(), out.normal);
        out.radii[0] = out.radii[1] = flat;
        if (props.IsCurvatureDefined()) {
            // The engine's curvatures are signed against the surface's own
            // normal (negative where it bends away from it); a face turns
            // them with it.
            double k[2] = {-props.MinCurvature(), -props.MaxCurvature()};
            if (reversed) k[0] = -k[0], k[1] = -k[1];
            double r[2];
            for (int i = 0; i < 2; ++i) r[i] = std::fabs(k[i]) > 1e-12 ? 1.0 / k[i] : flat;
            if (std::fabs(r[1]) < std::fabs(r[0])) std::swap(r[0], r[1]);
            out.radii[0] = r[0];
            out.radii[1] = r[1];
        }
        return out;
    });
}

FacePoint face_point(const Topology& t, int face, const double point[3]) {
    return guarded("face point", [&] {
        const TopoDS_Face& f = measure_face(measure_data(t), face);
        const gp_Pnt q(point[0], point[1], point[2]);
        BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(q).Shape(), f);
        if (!d.IsDone() || d.NbSolution() < 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no nearest point");
        const gp_Pnt near = d.PointOnShape2(1);
        FacePoint out{};
        GeomAPI_ProjectPointOnSurf proj(near, BRep_Tool::Surface(f));
        if (proj.NbPoints() < 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no parameters");
        proj.LowerDistanceParameters(out.u, out.v);
        measure_put(near.XYZ(), out.point);
        out.distance = d.Value();
        return out;
    });
}

Closest closest_point_extended(const Curve& curve, const double point[3]) {
    return guarded("closest point", [&] {
        Handle(Geom_Curve) c = engine_curve_of(curve);
        while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c)) c = t->BasisCurve();
        const gp_Pnt q(point[0], point[1], point[2]);
        GeomAPI_ProjectPointOnCurve proj(q, c);
        if (proj.NbPoints() < 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no point of the curve found");
        Closest out{};
        out.parameter = proj.LowerDistanceParameter();
        measure_put(proj.NearestPoint().XYZ(), out.point);
        out.distance = proj.LowerDistance();
        return out;
    });
}

// --- Checks ---------------------------------------------------------------------

std::vector<std::vector<int>> open_boundaries(const Body& body) {
    return guarded("open boundaries", [&] {
        const TopologyData& d = engine_topology(body);
        std::vector<std::vector<int>> out;
        if (d.faces.Extent() == 0) return out;
        ShapeAnalysis_FreeBounds fb(d.shape, Standard_False, Standard_False);
        for (const TopoDS_Compound& c : {fb.GetClosedWires(), fb.GetOpenWires()})
            for (TopoDS_Iterator w(c); w.More(); w.Next()) {
                std::vector<int> chain;
                for (TopExp_Explorer e(w.Value(), TopAbs_EDGE); e.More(); e.Next()) {
                    const int i = d.edges.FindIndex(e.Current());
                    if (i > 0) chain.push_back(i - 1);
                }
                if (!chain.empty()) out.push_back(chain);
            }
        return out;
    });
}

namespace {

bool measure_structural(int code) {
    switch (code - 13800) {
        case BRepCheck_FreeEdge:
        case BRepCheck_InvalidMultiConnexity:
        case BRepCheck_EmptyWire:
        case BRepCheck_RedundantEdge:
        case BRepCheck_InvalidWire:
        case BRepCheck_RedundantWire:
        case BRepCheck_InvalidImbricationOfWires:
        case BRepCheck_EmptyShell:
        case BRepCheck_RedundantFace:
        case BRepCheck_InvalidImbricationOfShells:
        case BRepCheck_UnorientableShape:
        case BRepCheck_NotClosed:
        case BRepCheck_NotConnected:
        case BRepCheck_SubshapeNotInShape:
        case BRepCheck_BadOrientation:
        case BRepCheck_BadOrientationOfSubshape: return true;
        default: return false;
    }
}

// Where a fault lies, as an entity of the topology: faces, edges and
// vertices by index; a wire's fault is its face's (`context`), a shell's
// or solid's the body's.
void measure_locate(const TopologyData& d, const TopoDS_Shape& s, const TopoDS_Shape& context, EntityKind* kind,
                    int* index) {
    *kind = entity_body;
    *index = 0;
    int i = 0;
    if (s.ShapeType() == TopAbs_FACE && (i = d.faces.FindIndex(s)) > 0) *kind = entity_face;
    else if (s.ShapeType() == TopAbs_EDGE && (i = d.edges.FindIndex(s)) > 0) *kind = entity_edge;
    else if (s.ShapeType() == TopAbs_VERTEX && (i = d.vertices.FindIndex(s)) > 0) *kind = entity_vertex;
    else if (!context.IsNull() && context.ShapeType() == TopAbs_FACE && (i = d.faces.FindIndex(context)) > 0)
        *kind = entity_face;
    if (i > 0) *index = i - 1;
}

// Every fault of the body the engine's checker finds, each once.
std::vector<Fault> measure_faults(const Body& body) {
    const TopologyData& d = engine_topology(body);
    std::vector<Fault> out;
    std::set<std::tuple<int, int, int>> seen;
    auto add = [&](int status, const TopoDS_Shape& s, const TopoDS_Shape& context) {
        if (status == BRepCheck_NoError) return;
        Fault f{13800 + int(status), entity_body, 0};
        measure_locate(d, s, context, &f.kind, &f.index);
        if (seen.insert({f.code, int(f.kind), f.index}).second) out.push_back(f);
    };
    BRepCheck_Analyzer a(d.shape);
    for (TopAbs_ShapeEnum type : {TopAbs_VERTEX, TopAbs_EDGE, TopAbs_WIRE, TopAbs_FACE, TopAbs_SHELL, TopAbs_SOLID}) {
        TopTools_IndexedMapOfShape subs;
        TopExp::MapShapes(d.shape, type, subs);
        for (int i = 1; i <= subs.Extent(); ++i) {
            const TopoDS_Shape& s = subs(i);
            Handle(BRepCheck_Result) r = a.Result(s);
            if (r.IsNull()) continue;
            for (BRepCheck_ListOfStatus::Iterator it(r->Status()); it.More(); it.Next()) add(it.Value(), s, {});
            for (r->InitContextIterator(); r->MoreShapeInContext(); r->NextShapeInContext())
                for (BRepCheck_ListOfStatus::Iterator it(r->StatusOnShape()); it.More(); it.Next())
                    add(it.Value(), s, r->ContextualShape());
        }
    }
    // A solid inside out, and a shell whose faces disagree (an edge used
    // twice the same way), which the checker lets pass.
    for (TopExp_Explorer s(d.shape, TopAbs_SOLID); s.More(); s.Next())
        if (engine_inside_out(s.Current())) add(BRepCheck_BadOrientation, s.Current(), {});
    for (TopExp_Explorer sh(d.shape, TopAbs_SHELL); sh.More(); sh.Next()) {
        // Per edge the faces using it forwards and reversed; an edge used
        // twice one way marks its faces, and the face with the most such
        // edges is the one turned round.
        std::vector<int> forward(d.edges.Extent() + 1, 0), reversed(d.edges.Extent() + 1, 0);
        std::vector<std::vector<int>> users(d.edges.Extent() + 1);
        for (TopExp_Explorer f(sh.Current(), TopAbs_FACE); f.More(); f.Next()) {
            const int fi = d.faces.FindIndex(f.Current());
            for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
                const int i = d.edges.FindIndex(e.Current());
                if (i <= 0) continue;
                (e.Current().Orientation() == TopAbs_FORWARD ? forward : reversed)[i]++;
                users[i].push_back(fi);
            }
        }
        std::vector<int> bad_edges(d.faces.Extent() + 1, 0);
        std::vector<int> bad;
        for (int i = 1; i <= d.edges.Extent(); ++i)
            if (forward[i] + reversed[i] == 2 && forward[i] != reversed[i]) {
                bad.push_back(i);
                for (int fi : users[i]) bad_edges[fi]++;
            }
        for (int i : bad) {
            int most = 0;
            for (int fi : users[i]) most = std::max(most, bad_edges[fi]);
            for (int fi : users[i])
                if (fi > 0 && bad_edges[fi] == most) add(BRepCheck_BadOrientationOfSubshape, d.faces(fi), {});
        }
    }
    return out;
}

}  // namespace

std::vector<Fault> structure_faults(const Body& body) {
    return guarded("structure check", [&] {
        std::vector<Fault> out;
        for (const Fault& f : measure_faults(body))
            if (measure_structural(f.code)) out.push_back(f);
        return out;
    });
}

std::vector<Fault> consistency_faults(const Body& body) {
    return guarded("consistency check", [&] { return measure_faults(body); });
}

std::vector<int> intersecting_faces(const Body& body) {
    return guarded("face intersections", [&] {
        const TopologyData& d = engine_topology(body);
        BOPAlgo_ArgumentAnalyzer a;
        a.SetShape1(d.shape);
        a.ArgumentTypeMode() = Standard_False;
        a.SelfInterMode() = Standard_True;
        a.SmallEdgeMode() = Standard_False;
        a.RebuildFaceMode() = Standard_False;
        a.TangentMode() = Standard_False;
        a.MergeVertexMode() = Standard_False;
        a.MergeEdgeMode() = Standard_False;
        a.ContinuityMode() = Standard_False;
        a.CurveOnSurfaceMode() = Standard_False;
        a.Perform();
        std::set<int> faces;
        if (a.HasFaulty())
            for (BOPAlgo_ListOfCheckResult::Iterator it(a.GetCheckResult()); it.More(); it.Next())
                for (TopTools_ListOfShape::Iterator s(it.Value().GetFaultyShapes1()); s.More(); s.Next())
                    for (TopExp_Explorer f(s.Value(), TopAbs_FACE); f.More(); f.Next()) {
                        const int i = d.faces.FindIndex(f.Current());
                        if (i > 0) faces.insert(i - 1);
                    }
        return std::vector<int>(faces.begin(), faces.end());
    });
}

int face_self_intersection(const Topology& t, int face, double point[3]) {
    return guarded("face self-intersection", [&] {
        const TopoDS_Face& f = measure_face(measure_data(t), face);
        point[0] = point[1] = point[2] = 0;
        // The checks in parts first (a face of many holes is not checked
        // wire against wire); the analyser's own results only to say which
        // fault a faulty face has.
        if (engine_valid(f)) return 0;
        BRepCheck_Analyzer a(f);
        // The first fault of the face's wires, at a vertex of the face.
        int code = 13836;
        for (TopExp_Explorer w(f, TopAbs_WIRE); w.More() && code == 13836; w.Next()) {
            Handle(BRepCheck_Result) r = a.Result(w.Current());
            if (r.IsNull()) continue;
            for (r->InitContextIterator(); r->MoreShapeInContext(); r->NextShapeInContext())
                for (BRepCheck_ListOfStatus::Iterator it(r->StatusOnShape()); it.More(); it.Next())
                    if (it.Value() != BRepCheck_NoError && code == 13836) code = 13800 + int(it.Value());
        }
        TopExp_Explorer v(f, TopAbs_VERTEX);
        if (v.More()) measure_put(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).XYZ(), point);
        return code;
    });
}

bool face_is_smooth(const Topology& t, int face) {
    return guarded("face smoothness", [&] {
        BRepAdaptor_Surface s(measure_face(measure_data(t), face), Standard_True);
        return s.NbUIntervals(GeomAbs_C1) <= 1 && s.NbVIntervals(GeomAbs_C1) <= 1;
    });
}

bool edge_is_smooth(const Topology& t, int edge, double angle) {
    return guarded("edge smoothness", [&] {
        const TopologyData& d = measure_data(t);
        const TopoDS_Edge& e = measure_edge(d, edge);
        const std::vector<int>& faces = d.edge_faces.at(edge);
        if (faces.size() < 2) return true;
        const TopoDS_Face& f1 = TopoDS::Face(d.faces(faces[0] + 1));
        const TopoDS_Face& f2 = TopoDS::Face(d.faces(faces[1] + 1));
        BRepAdaptor_Curve2d c1(e, f1), c2(e, f2);
        const double a = c1.FirstParameter(), b = c1.LastParameter();
        for (int i = 0; i <= 8; ++i) {
            const double s = a + (b - a) * (i + 0.5) / 9.5;
            const gp_Pnt2d p1 = c1.Value(s), p2 = c2.Value(s);
            gp_Dir n1, n2;
            if (!measure_normal(f1, p1.X(), p1.Y(), &n1) || !measure_normal(f2, p2.X(), p2.Y(), &n2)) continue;
            if (n1.Angle(n2) > angle) return false;
        }
        return true;
    });
}

bool face_has_spikes(const Topology& t, int face, double tolerance) {
    return guarded("face spikes", [&] {
        const TopoDS_Face& f = measure_face(measure_data(t), face);
        const double limit = M_PI - std::max(tolerance, 1e-9);
        for (TopExp_Explorer w(f, TopAbs_WIRE); w.More(); w.Next()) {
            std::vector<std::pair<gp_Vec, gp_Vec>> tangents;  // at each edge's start and end, as the wire runs
            for (BRepTools_WireExplorer x(TopoDS::Wire(w.Current()), f); x.More(); x.Next()) {
                BRepAdaptor_Curve c(x.Current());
                gp_Pnt p;
                gp_Vec t0, t1;
                c.D1(c.FirstParameter(), p, t0);
                c.D1(c.LastParameter(), p, t1);
                if (x.Current().Orientation() == TopAbs_REVERSED) std::swap(t0, t1), t0.Reverse(), t1.Reverse();
                tangents.push_back({t0, t1});
            }
            const size_t n = tangents.size();
            for (size_t i = 0; n > 1 && i < n; ++i) {
                const gp_Vec& out = tangents[i].second;
                const gp_Vec& in = tangents[(i + 1) % n].first;
                if (out.Magnitude() > gp::Resolution() && in.Magnitude() > gp::Resolution() && out.Angle(in) > limit)
                    return true;
            }
        }
        return false;
    });
}

std::vector<MinRadius> face_min_radii(const Topology& t, int face, int max) {
    return guarded("face minimum radii", [&] {
        const TopoDS_Face& f = measure_face(measure_data(t), face);
        BRepAdaptor_Surface s(f, Standard_True);
        double u0, u1, v0, v1;
        BRepTools::UVBounds(f, u0, u1, v0, v1);
        const bool reversed = f.Orientation() == TopAbs_REVERSED;
        std::vector<MinRadius> all;
        constexpr int kGrid = 9;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                const double u = u0 + (u1 - u0) * (i + 0.5) / kGrid, v = v0 + (v1 - v0) * (j + 0.5) / kGrid;
                BRepClass_FaceClassifier where(f, gp_Pnt2d(u, v), 1e-7);
                if (where.State() == TopAbs_OUT) continue;
                BRepLProp_SLProps p(s, u, v, 2, Precision::Confusion());
                if (!p.IsCurvatureDefined()) continue;
                const double k = std::max(std::fabs(p.MinCurvature()), std::fabs(p.MaxCurvature()));
                if (k <= 1e-12) continue;
                MinRadius m{};
                m.radius = reversed ? -1.0 / k : 1.0 / k;
                measure_put(p.Value().XYZ(), m.point);
                m.uv[0] = u;
                m.uv[1] = v;
                all.push_back(m);
            }
        std::stable_sort(all.begin(), all.end(),
                         [](const MinRadius& a, const MinRadius& b) { return std::fabs(a.radius) < std::fabs(b.radius); });
        std::vector<MinRadius> out;
        for (const MinRadius& m : all) {
            if ((int)out.size() >= max) break;
            bool same = false;
            for (const MinRadius& o : out) same = same || std::fabs(o.radius - m.radius) <= 1e-9 * std::fabs(m.radius);
            if (!same) out.push_back(m);
        }
        return out;
    });
}

bool has_tiny_geometry(const Entity& e, double tolerance) {
    return guarded("tiny geometry", [&] {
        const TopoDS_Shape s = measure_shape(e);
        for (TopExp_Explorer x(s, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(x.Current());
            if (BRep_Tool::Degenerated(edge)) continue;
            BRepAdaptor_Curve c(edge);
            if (GCPnts_AbscissaPoint::Length(c) < tolerance) return true;
        }
        for (TopExp_Explorer x(s, TopAbs_FACE); x.More(); x.Next()) {
            GProp_GProps g;
            BRepGProp::SurfaceProperties(x.Current(), g);
            if (std::fabs(g.Mass()) < tolerance * tolerance) return true;
        }
        return false;
    });
}

bool is_misaligned(const Entity& e, const double axes[9], double angle) {
    return guarded("misalignment", [&] {
        const TopoDS_Shape s = measure_shape(e);
        std::vector<gp_Dir> dirs;
        for (TopExp_Explorer x(s, TopAbs_FACE); x.More(); x.Next()) {
            BRepAdaptor_Surface a(TopoDS::Face(x.Current()));
            if (a.GetType() == GeomAbs_Plane) dirs.push_back(a.Plane().Axis().Direction());
            else if (a.GetType() == GeomAbs_Cylinder) dirs.push_back(a.Cylinder().Axis().Direction());
            else if (a.GetType() == GeomAbs_Cone) dirs.push_back(a.Cone().Axis().Direction());
        }
        for (TopExp_Explorer x(s, TopAbs_EDGE); x.More(); x.Next()) {
            BRepAdaptor_Curve a(TopoDS::Edge(x.Current()));
            if (a.GetType() == GeomAbs_Line) dirs.push_back(a.Line().Direction());
        }
        for (const gp_Dir& d : dirs)
            for (int i = 0; i < 3; ++i) {
                const gp_Vec ax(axes[3 * i], axes[3 * i + 1], axes[3 * i + 2]);
                if (ax.Magnitude() <= gp::Resolution()) continue;
                double a = d.Angle(gp_Dir(ax));
                a = std::min(a, M_PI - a);
                if (a > 1e-10 && a <= angle) return true;
            }
        return false;
    });
}

double edge_tolerance(const Topology& t, int edge) {
    return guarded("edge tolerance", [&] { return BRep_Tool::Tolerance(measure_edge(measure_data(t), edge)); });
}

// --- Intersections and rays -----------------------------------------------------

Meeting meet(const Entity& a, const Entity& b, double tolerance) {
    return guarded("intersection", [&] {
        const TopoDS_Shape sa = measure_shape(a), sb = measure_shape(b);
        const double tol = std::max(tolerance, KN_distance_tolerance);
        Meeting out;
        auto has_faces = [](const TopoDS_Shape& s) { return TopExp_Explorer(s, TopAbs_FACE).More(); };
        if (has_faces(sa) && has_faces(sb)) {
            EngineBooleanOptions eo;
            eo.approximate = true;
            const auto sec_op = engine_boolean(engine_section, sa, sb, eo);
            BRepAlgoAPI_BuilderAlgo& sec = *sec_op;
            if (!engine_boolean_done(sec)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "section failed");
            TopTools_IndexedMapOfShape on_edges;
            for (TopExp_Explorer e(sec.Shape(), TopAbs_EDGE); e.More(); e.Next()) {
                const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
                TopExp::MapShapes(edge, TopAbs_VERTEX, on_edges);
                double f = 0, l = 0;
                // This form of the query gives the curve already placed by
                // the edge's location.
                Handle(Geom_Curve) c = BRep_Tool::Curve(edge, f, l);
                if (c.IsNull()) continue;
                out.curves.push_back(engine_curve(new Geom_TrimmedCurve(c, f, l)));
            }
            for (TopExp_Explorer v(sec.Shape(), TopAbs_VERTEX); v.More(); v.Next())
                if (!on_edges.Contains(v.Current())) {
                    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(v.Current()));
                    out.points.push_back({p.X(), p.Y(), p.Z()});
                }
            return out;
        }
        BRepExtrema_DistShapeShape d(sa, sb);
        if (!d.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "distance failed");
        if (d.Value() > tol) return out;
        for (int i = 1; i <= d.NbSolution(); ++i) {
            const gp_Pnt p = d.PointOnShape1(i);
            bool known = false;
            for (const auto& q : out.points) known = known || p.Distance(gp_Pnt(q[0], q[1], q[2])) <= tol;
            if (!known) out.points.push_back({p.X(), p.Y(), p.Z()});
        }
        return out;
    });
}

Body sheet_of_quads(const std::vector<double>& corners) {
    return guarded("sheet", [&] {
        if (corners.empty() || corners.size() % 12)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "corners of quadrilaterals");
        BRepBuilderAPI_Sewing sew(1e-6);
        std::vector<TopoDS_Face> faces;
        for (size_t q = 0; q < corners.size(); q += 12) {
            BRepBuilderAPI_MakePolygon poly;
            for (int i = 0; i < 4; ++i) poly.Add(gp_Pnt(corners[q + 3 * i], corners[q + 3 * i + 1], corners[q + 3 * i + 2]));
            poly.Close();
            BRepBuilderAPI_MakeFace face(poly.Wire(), Standard_True);
            if (!face.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "not a planar quadrilateral");
            faces.push_back(face.Face());
            sew.Add(face.Face());
        }
        if (faces.size() == 1) return engine_body(faces[0]);
        sew.Perform();
        return engine_body(sew.SewedShape());
    });
}

struct RayCaster::Data {
    std::vector<Entity> bodies;
    std::vector<std::unique_ptr<IntCurvesFace_ShapeIntersector>> casters;  // per body, loaded once
};

RayCaster::RayCaster(const std::vector<Entity>& bodies) : data_(new Data) {
    guarded("ray", [&] {
        data_->bodies = bodies;
        for (const Entity& e : bodies) {
            data_->casters.emplace_back(new IntCurvesFace_ShapeIntersector());
            data_->casters.back()->Load(measure_data(e.topology).shape, Precision::Confusion());
        }
    });
}

RayCaster::~RayCaster() = default;

std::vector<RayHit> RayCaster::hits(const double origin[3], const double direction[3], int max) {
    return guarded("ray", [&] {
        const gp_Vec dv(direction[0], direction[1], direction[2]);
        if (!(dv.Magnitude() > gp::Resolution()))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a ray without direction");
        std::vector<RayHit> out;
        for (size_t b = 0; b < data_->bodies.size(); ++b) {
            const Entity& e = data_->bodies[b];
            const TopologyData& d = measure_data(e.topology);
            // The ray is taken into the body's own place, the hits back out.
            gp_Trsf place;
            if (e.placed) place = measure_trsf(e.placement);
            const gp_Trsf back = place.Inverted();
            const gp_Pnt o = gp_Pnt(origin[0], origin[1], origin[2]).Transformed(back);
            const gp_Dir dir = gp_Dir(dv).Transformed(back);
            IntCurvesFace_ShapeIntersector& x = *data_->casters[b];
            x.Perform(gp_Lin(o, dir), 0, Precision::Infinite());
            if (!x.IsDone()) continue;
            for (int i = 1; i <= x.NbPnt(); ++i) {
                RayHit h{};
                h.body = int(b);
                h.face = d.faces.FindIndex(x.Face(i)) - 1;
                h.distance = x.WParameter(i);
                measure_put(x.Pnt(i).Transformed(place).XYZ(), h.point);
                gp_Dir n;
                if (measure_normal(x.Face(i), x.UParameter(i), x.VParameter(i), &n))
                    measure_put(n.Transformed(place).XYZ(), h.normal);
                out.push_back(h);
            }
        }
        std::stable_sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
        if ((int)out.size() > max) out.resize(std::max(max, 0));
        return out;
    });
}

std::vector<RayHit> ray_hits(const std::vector<Entity>& bodies, const double origin[3], const double direction[3],
                             int max) {
    RayCaster caster(bodies);
    return caster.hits(origin, direction, max);
}

}  // namespace KN
