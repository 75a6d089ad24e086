// Profiles turned about an axis (the engine's revolution, its faces
// labelled by the curves that generated them) and tubes along chained
// paths (the round sweep of the routing stock).
#include "host/kernel/revolve.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <memory>
#include <utility>

#include "host/kernel/bounded.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

TopoDS_Edge revolve_edge_of(const Curve& c) {
    const Handle(Geom_Curve)& g = engine_curve_of(c);
    BRepBuilderAPI_MakeEdge e(g, g->FirstParameter(), g->LastParameter());
    if (!e.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a profile curve makes no edge");
    return e.Edge();
}

// Whether the profile's points lie on both sides of the axis in a plane
// through it: the sign of each point's offset from the axis against the
// normal of the plane that holds the axis and the profile.
bool revolve_crosses_axis(const std::vector<Curve>& curves, const gp_Ax1& axis) {
    const gp_Pnt o = axis.Location();
    const gp_Vec d(axis.Direction());
    gp_Vec side;  // the side of the first point off the axis
    bool have = false, crosses = false;
    for (const Curve& c : curves) {
        const Handle(Geom_Curve)& g = engine_curve_of(c);
        const double a = g->FirstParameter(), b = g->LastParameter();
        for (int i = 0; i <= 16 && !crosses; ++i) {
            const gp_Vec r(o, g->Value(a + (b - a) * i / 16));
            const gp_Vec off = r - d * r.Dot(d);
            if (off.Magnitude() <= KN_distance_tolerance) continue;
            if (!have) {
                side = off;
                have = true;
            } else if (off.Dot(side) < -KN_distance_tolerance * side.Magnitude()) {
                crosses = true;
            }
        }
    }
    return crosses;
}

}  // namespace

std::vector<size_t> chain_curves(const std::vector<Curve>& curves, bool* closed) {
    if (curves.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no curve to chain");
    std::vector<std::pair<gp_Pnt, gp_Pnt>> ends;
    for (const Curve& c : curves) {
        const Handle(Geom_Curve)& g = engine_curve_of(c);
        ends.emplace_back(g->Value(g->FirstParameter()), g->Value(g->LastParameter()));
    }
    const double tol = KN_distance_tolerance;
    auto touches = [&](size_t i, const gp_Pnt& p) {
        return ends[i].first.Distance(p) <= tol || ends[i].second.Distance(p) <= tol;
    };
    // Start from a curve with an end that no other curve meets, when there
    // is one (an open chain), else from the first.
    size_t first = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        for (const gp_Pnt* p : {&ends[i].first, &ends[i].second}) {
            bool met = false;
            for (size_t j = 0; j < ends.size() && !met; ++j) met = j != i && touches(j, *p);
            if (!met) {
                first = i;
                if (p == &ends[i].second) std::swap(ends[i].first, ends[i].second);
                i = ends.size();
                break;
            }
        }
    }
    std::vector<size_t> order = {first};
    std::vector<bool> used(ends.size(), false);
    used[first] = true;
    gp_Pnt open_end = ends[first].second;
    for (size_t k = 1; k < ends.size(); ++k) {
        size_t next = ends.size();
        for (size_t i = 0; i < ends.size() && next == ends.size(); ++i)
            if (!used[i] && touches(i, open_end)) next = i;
        if (next == ends.size()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the curves do not chain");
        used[next] = true;
        open_end = ends[next].first.Distance(open_end) <= tol ? ends[next].second : ends[next].first;
        order.push_back(next);
    }
    *closed = ends.size() > 1 ? open_end.Distance(ends[first].first) <= tol
                              : ends[first].first.Distance(ends[first].second) <= tol;
    return order;
}

namespace {

// A revolution as built, before its faces are labelled.
struct RevolveMade {
    std::unique_ptr<BRepPrimAPI_MakeRevol> revol;
    std::vector<std::pair<TopoDS_Edge, std::string>> edges;  // the turned profile's, labelled
    gp_Ax1 axis;
    gp_Vec start_side;  // from the axis towards the turned profile
    bool closed = false, full = false;
};

// The profile turned to `start`, then through `sweep` degrees: the checks
// and codes of revolve_curves.
RevolveMade revolve_make(const std::vector<Curve>& curves, const std::vector<std::string>& labels,
                         const double axis_point[3], const double axis_direction[3], double start, double sweep) {
    if (curves.empty() || labels.size() != curves.size())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%zu curves, %zu labels", curves.size(), labels.size());
    engine_need_finite(axis_point, 3, "axis point");
    engine_need_finite(axis_direction, 3, "axis direction");
    engine_need_finite(&start, 1, "start angle");
    engine_need_finite(&sweep, 1, "end angle");
    const gp_Vec along(axis_direction[0], axis_direction[1], axis_direction[2]);
    if (along.Magnitude() <= 1e-12) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no axis direction");
    if (!(sweep > 1e-9) || sweep > 360 + 1e-9)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "angles %g to %g", start, start + sweep);
    RevolveMade m;
    m.full = sweep >= 360 - 1e-9;
    m.axis = gp_Ax1(gp_Pnt(axis_point[0], axis_point[1], axis_point[2]), gp_Dir(along));
    if (revolve_crosses_axis(curves, m.axis))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile crosses the axis");

    const std::vector<size_t> order = chain_curves(curves, &m.closed);
    BRepBuilderAPI_MakeWire wire;
    for (size_t i : order) {
        wire.Add(revolve_edge_of(curves[i]));
        if (!wire.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile curves do not join");
        m.edges.emplace_back(wire.Edge(), labels[i]);
    }
    TopoDS_Shape profile = wire.Wire();
    if (m.closed) {
        BRepBuilderAPI_MakeFace mf(wire.Wire(), Standard_True);
        if (!mf.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile is not a planar loop");
        profile = mf.Face();
    }
    // The profile turned to the start angle (its edges keep their labels
    // through the turn), then turned through the sweep.
    gp_Trsf turn;
    turn.SetRotation(m.axis, start * M_PI / 180);
    BRepBuilderAPI_Transform turned(profile, turn, Standard_False);
    for (auto& e : m.edges) e.first = TopoDS::Edge(turned.ModifiedShape(e.first));
    for (TopExp_Explorer x(turned.Shape(), TopAbs_VERTEX); x.More(); x.Next()) {
        const gp_Vec r(m.axis.Location(), BRep_Tool::Pnt(TopoDS::Vertex(x.Current())));
        const gp_Vec off = r - gp_Vec(m.axis.Direction()) * r.Dot(gp_Vec(m.axis.Direction()));
        if (off.Magnitude() > m.start_side.Magnitude()) m.start_side = off;
    }
    m.revol = m.full ? std::make_unique<BRepPrimAPI_MakeRevol>(turned.Shape(), m.axis, Standard_True)
                     : std::make_unique<BRepPrimAPI_MakeRevol>(turned.Shape(), m.axis, sweep * M_PI / 180,
                                                               Standard_True);
    m.revol->Build();
    if (!m.revol->IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "revolution");
    if (!engine_valid(m.revol->Shape()))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the revolution is not a valid body");
    return m;
}

std::vector<std::pair<TopoDS_Shape, std::string>> revolve_walls(const RevolveMade& m) {
    std::vector<std::pair<TopoDS_Shape, std::string>> out;
    for (const auto& [edge, label] : m.edges)
        for (const TopoDS_Shape& g : m.revol->Generated(edge))
            if (g.ShapeType() == TopAbs_FACE) out.emplace_back(g, label);
    return out;
}

// Short of a whole turn, so that a bounded revolution has faces where it
// begins and ends.
constexpr double kRevolveReach = 359.9;

}  // namespace

Result revolve_curves(const std::vector<Curve>& curves, const std::vector<std::string>& labels,
                      const double axis_point[3], const double axis_direction[3], double start, double end,
                      const std::string& start_label, const std::string& end_label, const Options&) {
    return guarded("revolved profile", [&] {
        engine_need_finite(&end, 1, "end angle");
        const RevolveMade m = revolve_make(curves, labels, axis_point, axis_direction, start, end - start);
        const TopoDS_Shape shape = m.revol->Shape();
        std::vector<std::pair<TopoDS_Shape, std::string>> by_face;
        if (m.closed && !m.full) {
            by_face.emplace_back(m.revol->FirstShape(), start_label);
            by_face.emplace_back(m.revol->LastShape(), end_label);
        }
        for (const auto& w : revolve_walls(m)) by_face.push_back(w);
        Result r;
        r.body = engine_body(shape);
        if (m.closed && r.body.Kind() != body_solid)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the revolution makes no solid");
        r.bodies = {r.body};
        const TopologyData& d = engine_topology(r.body);
        for (int i = 1; i <= d.faces.Extent(); ++i) {
            std::string label = "side";
            for (const auto& [g, l] : by_face)
                if (g.IsSame(d.faces(i))) {
                    label = l;
                    break;
                }
            r.labels.push_back(label);
        }
        return r;
    });
}

Result revolve_to_bounds(const std::vector<Curve>& curves, const std::vector<std::string>& labels,
                         const double axis_point[3], const double axis_direction[3], double start,
                         ExtrudeExtent extent, const std::vector<ExtrudeBound>& bounds,
                         const std::string& start_label, const std::string& end_label, const Options&) {
    return guarded("trimmed revolution", [&] {
        if (extent != extrude_up_to && extent != extrude_between)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "extent %d", static_cast<int>(extent));
        if (bounds.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no bound to trim to");
        const RevolveMade m = revolve_make(curves, labels, axis_point, axis_direction, start, kRevolveReach);
        if (!m.closed) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a trimmed revolution needs a closed profile");
        const BoundedSweep sweep{m.revol->Shape(), m.revol->FirstShape(), m.revol->LastShape(), revolve_walls(m)};
        const gp_Vec axis(m.axis.Direction());
        const gp_Vec ref = m.start_side;
        // A point's angle about the axis, onward from the start.
        auto angle = [&](const gp_Pnt& c) {
            const gp_Vec r(m.axis.Location(), c);
            const gp_Vec off = r - axis * r.Dot(axis);
            double a = std::atan2(ref.Crossed(off).Dot(axis), ref.Dot(off));
            return a < 0 ? a + 2 * M_PI : a;
        };
        return cut_to_bounds(sweep, bounds, extent == extrude_between, start_label, end_label, angle);
    });
}

Result tube_along_curves(const std::vector<Curve>& curves, double outer_diameter, double inner_diameter,
                         const Options& options) {
    return guarded("tube", [&] {
        bool closed = false;
        std::vector<Curve> run;
        for (size_t i : chain_curves(curves, &closed)) run.push_back(curves[i]);
        return sweep_profile({run}, outer_diameter, inner_diameter, options);
    });
}

}  // namespace KN
