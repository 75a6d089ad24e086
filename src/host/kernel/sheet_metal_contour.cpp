// The contour of sheet metal (sheet_metal.h): an open profile of lines with
// its corners rounded, thickened to one side and extruded by the width.
// The section is built exactly (lines and arcs about each corner's
// centre), then extruded, so its bends are coaxial cylinder pairs whose
// radii differ by the thickness.
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/sheet_metal.h"

namespace KN {

namespace {

// Points closer than this are one (the chain's joints, the plane).
constexpr double kContourTol = 1e-6;

[[noreturn]] void contour_raise(int code, const char* what) { ERROR_raise(__FILE__, __LINE__, code, "%s", what); }

struct ContourLine {
    gp_Pnt a, b;
    bool used = false;
};

// The lines chained end to end: the points of the open polyline, lines
// along one another merged into one leg.
std::vector<gp_Pnt> contour_chain(const std::vector<Curve>& curves) {
    std::vector<ContourLine> lines;
    for (const Curve& c : curves) {
        const Handle(Geom_Curve)& g = engine_curve_of(c);
        GeomAdaptor_Curve a(g);
        if (a.GetType() != GeomAbs_Line) contour_raise(KN_ERR_degenerate, "a contour's curve is not a line");
        if (Precision::IsInfinite(a.FirstParameter()) || Precision::IsInfinite(a.LastParameter()))
            contour_raise(KN_ERR_degenerate, "a contour's line is unbounded");
        ContourLine l;
        l.a = a.Value(a.FirstParameter());
        l.b = a.Value(a.LastParameter());
        if (l.a.Distance(l.b) <= kContourTol) contour_raise(KN_ERR_degenerate, "a contour's line has no length");
        lines.push_back(l);
    }
    if (lines.empty()) contour_raise(KN_ERR_degenerate, "a contour without lines");
    auto meets = [&](const gp_Pnt& p, size_t self) {
        int n = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (i != self && (lines[i].a.Distance(p) <= kContourTol || lines[i].b.Distance(p) <= kContourTol)) ++n;
        return n;
    };
    // Start at a free end of the first line that has one.
    gp_Pnt start;
    bool found = false;
    for (size_t i = 0; i < lines.size() && !found; ++i) {
        if (meets(lines[i].a, i) == 0) start = lines[i].a, found = true;
        else if (meets(lines[i].b, i) == 0) start = lines[i].b, found = true;
    }
    if (!found) contour_raise(KN_ERR_degenerate, "the contour's lines close on themselves");
    std::vector<gp_Pnt> pts{start};
    for (size_t n = 0; n < lines.size(); ++n) {
        const gp_Pnt& at = pts.back();
        int next = -1, matches = 0;
        bool forward = true;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].used) continue;
            if (lines[i].a.Distance(at) <= kContourTol) next = int(i), forward = true, ++matches;
            else if (lines[i].b.Distance(at) <= kContourTol) next = int(i), forward = false, ++matches;
        }
        if (matches != 1) contour_raise(KN_ERR_degenerate, "the contour's lines do not chain into one open profile");
        lines[next].used = true;
        pts.push_back(forward ? lines[next].b : lines[next].a);
    }
    // Lines along one another are one leg.
    std::vector<gp_Pnt> legs{pts.front()};
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const gp_Vec d1(legs.back(), pts[i]), d2(pts[i], pts[i + 1]);
        if (d1.Crossed(d2).Magnitude() > 1e-9 * d1.Magnitude() * d2.Magnitude() || d1.Dot(d2) < 0)
            legs.push_back(pts[i]);
    }
    legs.push_back(pts.back());
    return legs;
}

TopoDS_Edge contour_line(const gp_Pnt& a, const gp_Pnt& b) {
    BRepBuilderAPI_MakeEdge me(a, b);
    if (!me.IsDone()) contour_raise(KN_ERR_degenerate, "a contour's edge could not be made");
    return me.Edge();
}

TopoDS_Edge contour_arc(const gp_Pnt& a, const gp_Pnt& m, const gp_Pnt& b) {
    GC_MakeArcOfCircle arc(a, m, b);
    if (!arc.IsDone()) contour_raise(KN_ERR_degenerate, "a contour's round could not be made");
    BRepBuilderAPI_MakeEdge me(arc.Value());
    if (!me.IsDone()) contour_raise(KN_ERR_degenerate, "a contour's round could not be made");
    return me.Edge();
}

}  // namespace

Result make_contour(const std::vector<Curve>& curves, const ContourSpec& spec, const Options&) {
    return guarded("contour", [&] {
        for (double v : {spec.normal[0], spec.normal[1], spec.normal[2], spec.thickness, spec.inner_radius, spec.width})
            if (!std::isfinite(v)) contour_raise(KN_ERR_bad_parameter, "a contour value is not finite");
        const gp_Vec nv(spec.normal[0], spec.normal[1], spec.normal[2]);
        if (nv.Magnitude() <= 1e-12) contour_raise(KN_ERR_bad_parameter, "the contour's normal has no length");
        const double t = spec.thickness, R = spec.inner_radius, w = spec.width;
        if (t <= KN_distance_tolerance || R <= KN_distance_tolerance || w <= KN_distance_tolerance)
            contour_raise(KN_ERR_bad_parameter, "a contour's thickness, radius or width is not above 0");
        const gp_Vec N = nv.Normalized();
        const std::vector<gp_Pnt> P = contour_chain(curves);
        for (const gp_Pnt& p : P)
            if (std::abs(gp_Vec(P[0], p).Dot(N)) > kContourTol)
                contour_raise(KN_ERR_degenerate, "the contour's lines are not in the plane of the normal");
        const double s = spec.left ? 1 : -1;
        const size_t legs = P.size() - 1;
        std::vector<gp_Vec> d(legs), l(legs);  // each leg's direction and its left
        for (size_t i = 0; i < legs; ++i) {
            d[i] = gp_Vec(P[i], P[i + 1]).Normalized();
            l[i] = N.Crossed(d[i]);
            if (std::abs(d[i].Dot(N)) > 1e-9) contour_raise(KN_ERR_degenerate, "a contour's line leaves the plane");
        }
        // Each corner: its round on the profile's side (tangent points,
        // middle) and on the offset side, and how far it cuts into its legs.
        struct Corner {
            gp_Pnt t1, m, t2, o1, om, o2;
            double cut = 0;
        };
        std::vector<Corner> corners(legs ? legs - 1 : 0);
        for (size_t j = 0; j + 1 < legs; ++j) {
            const gp_Vec& d1 = d[j];
            const gp_Vec& d2 = d[j + 1];
            const double turn = N.Dot(d1.Crossed(d2)) > 0 ? 1 : -1;
            const double theta = d1.Angle(d2);
            if (theta >= M_PI - 1e-9) contour_raise(KN_ERR_degenerate, "a contour's corner turns back on itself");
            // The inner side of the sheet takes the bend radius.
            const double r = turn == s ? R + t : R;
            const double ro = turn == s ? R : R + t;
            Corner& c = corners[j];
            c.cut = r * std::tan(theta / 2);
            const gp_Pnt& at = P[j + 1];
            c.t1 = at.Translated(-d1 * c.cut);
            c.t2 = at.Translated(d2 * c.cut);
            const gp_Pnt centre = c.t1.Translated(l[j] * (turn * r));
            const gp_Vec u = gp_Vec(centre, at).Normalized();
            c.m = centre.Translated(u * r);
            c.om = centre.Translated(u * ro);
            c.o1 = c.t1.Translated(l[j] * (s * t));
            c.o2 = c.t2.Translated(l[j + 1] * (s * t));
        }
        // The legs' straight parts between the rounds.
        std::vector<gp_Pnt> a(legs), b(legs);
        for (size_t i = 0; i < legs; ++i) {
            const double len = P[i].Distance(P[i + 1]);
            const double c0 = i > 0 ? corners[i - 1].cut : 0, c1 = i + 1 < legs ? corners[i].cut : 0;
            if (len - c0 - c1 <= kContourTol)
                contour_raise(KN_ERR_degenerate, "a contour's leg is too short for the rounds of its corners");
            a[i] = P[i].Translated(d[i] * c0);
            b[i] = P[i + 1].Translated(-d[i] * c1);
        }
        // The section: the profile's side forward, the end, the offset side
        // back, the start; each edge with its label.
        std::vector<std::pair<TopoDS_Edge, std::string>> edges;
        for (size_t i = 0; i < legs; ++i) {
            edges.emplace_back(contour_line(a[i], b[i]), "leg " + std::to_string(i + 1) + " profile");
            if (i + 1 < legs)
                edges.emplace_back(contour_arc(corners[i].t1, corners[i].m, corners[i].t2),
                                   "bend " + std::to_string(i + 1) + " profile");
        }
        const gp_Vec end_off = l[legs - 1] * (s * t), start_off = l[0] * (s * t);
        edges.emplace_back(contour_line(b[legs - 1], b[legs - 1].Translated(end_off)), "contour end");
        for (size_t k = legs; k-- > 0;) {
            edges.emplace_back(contour_line(b[k].Translated(l[k] * (s * t)), a[k].Translated(l[k] * (s * t))),
                               "leg " + std::to_string(k + 1) + " offset");
            if (k > 0)
                edges.emplace_back(contour_arc(corners[k - 1].o2, corners[k - 1].om, corners[k - 1].o1),
                                   "bend " + std::to_string(k) + " offset");
        }
        edges.emplace_back(contour_line(a[0].Translated(start_off), a[0]), "contour start");
        BRepBuilderAPI_MakeWire mw;
        for (const auto& e : edges) {
            mw.Add(e.first);
            if (!mw.IsDone()) contour_raise(KN_ERR_failure, "the contour's section does not close");
        }
        BRepBuilderAPI_MakeFace mf(mw.Wire(), Standard_True);
        if (!mf.IsDone()) contour_raise(KN_ERR_failure, "the contour's section is not a face");
        BRepPrimAPI_MakePrism prism(mf.Face(), N * w, Standard_True);
        prism.Build();
        if (!prism.IsDone()) contour_raise(KN_ERR_failure, "the contour could not be extruded");

        Result r;
        r.body = engine_body(prism.Shape());
        r.bodies = {r.body};
        const TopologyData& out = engine_topology(r.body);
        r.labels.assign(out.faces.Extent(), "");
        auto label = [&](const TopoDS_Shape& f, const std::string& what) {
            if (int k = out.faces.FindIndex(f)) r.labels[k - 1] = what;
        };
        label(prism.FirstShape(), "bottom");
        label(prism.LastShape(), "top");
        // The wire's edges as the face holds them (the wire builder may
        // have replaced them), matched back by their middles.
        for (TopExp_Explorer x(mf.Face(), TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge& e = TopoDS::Edge(x.Current());
            BRepAdaptor_Curve ce(e);
            const gp_Pnt mid = ce.Value(0.5 * (ce.FirstParameter() + ce.LastParameter()));
            std::string what;
            for (const auto& [orig, name] : edges) {
                BRepAdaptor_Curve co(orig);
                if (co.Value(0.5 * (co.FirstParameter() + co.LastParameter())).Distance(mid) <= kContourTol) {
                    what = name;
                    break;
                }
            }
            const TopTools_ListOfShape& made = prism.Generated(e);
            if (!made.IsEmpty() && !what.empty()) label(made.First(), what);
        }
        return r;
    });
}

}  // namespace KN
