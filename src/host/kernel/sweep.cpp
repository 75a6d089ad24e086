// Sweeps of a round profile along runs of curves (the stock of routed
// paths): the engine's pipe shell with mitred corners, a tube as the outer
// sweep less the inner one.
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BndLib_Add3dCurve.hxx>
#include <Bnd_Box.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Circle.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>
#include <map>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

// The run's curves joined into one wire, and its start and unit tangent.
TopoDS_Wire sweep_path(const std::vector<Curve>& run, gp_Pnt* start, gp_Vec* tangent) {
    if (run.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a run without curves");
    BRepBuilderAPI_MakeWire wire;
    for (const Curve& c : run) {
        const Handle(Geom_Curve)& g = engine_curve_of(c);
        BRepBuilderAPI_MakeEdge edge(g, g->FirstParameter(), g->LastParameter());
        if (!edge.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a curve of the run makes no edge");
        wire.Add(edge.Edge());
        if (!wire.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the curves of a run do not join");
    }
    BRepTools_WireExplorer first(wire.Wire());
    const TopoDS_Edge& e = first.Current();
    BRepAdaptor_Curve a(e);
    const bool reversed = e.Orientation() == TopAbs_REVERSED;
    a.D1(reversed ? a.LastParameter() : a.FirstParameter(), *start, *tangent);
    if (reversed) tangent->Reverse();
    if (tangent->Magnitude() <= KN_distance_tolerance)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the run has no direction at its start");
    tangent->Normalize();
    return wire.Wire();
}

// A solid of the circle of `radius` about the path's start swept along it.
TopoDS_Shape sweep_rod(const TopoDS_Wire& path, const gp_Pnt& start, const gp_Vec& tangent, double radius) {
    Handle(Geom_Circle) circle = new Geom_Circle(gp_Ax2(start, gp_Dir(tangent)), radius);
    TopoDS_Wire profile = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire();
    BRepOffsetAPI_MakePipeShell pipe(path);
    pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
    pipe.Add(profile, Standard_False, Standard_False);
    pipe.Build();
    if (!pipe.IsDone() || !pipe.MakeSolid()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sweep failed");
    return pipe.Shape();
}

// The place (1 on) of the run's curve that a swept face runs along: the
// curve nearest to the middle of the face, among those whose boxes
// (widened by `reach`, the profile's size) hold that middle.
size_t sweep_curve_of(const TopoDS_Face& face, const std::vector<Curve>& run, const std::vector<Bnd_Box>& boxes) {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const gp_Pnt mid = BRepAdaptor_Surface(face).Value((u0 + u1) / 2, (v0 + v1) / 2);
    size_t best = 0;
    double nearest = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        if (boxes[i].IsOut(mid)) continue;
        const Handle(Geom_Curve)& g = engine_curve_of(run[i]);
        GeomAPI_ProjectPointOnCurve p(mid, g, g->FirstParameter(), g->LastParameter());
        if (p.NbPoints() == 0) continue;
        if (best == 0 || p.LowerDistance() < nearest) {
            best = i + 1;
            nearest = p.LowerDistance();
        }
    }
    return best;
}

// The boxes of a run's curves, widened by `reach`.
std::vector<Bnd_Box> sweep_curve_boxes(const std::vector<Curve>& run, double reach) {
    std::vector<Bnd_Box> out(run.size());
    for (size_t i = 0; i < run.size(); ++i) {
        BndLib_Add3dCurve::Add(GeomAdaptor_Curve(engine_curve_of(run[i])), 0, out[i]);
        out[i].Enlarge(reach);
    }
    return out;
}

}  // namespace

Result sweep_profile(const std::vector<std::vector<Curve>>& runs, double outer_diameter, double inner_diameter,
                     const Options&) {
    return guarded("sweep", [&] {
        if (runs.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no run to sweep along");
        if (!std::isfinite(outer_diameter) || !std::isfinite(inner_diameter))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "diameter not finite");
        if (outer_diameter <= KN_distance_tolerance || inner_diameter < 0 ||
            inner_diameter >= outer_diameter - KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "diameters %g and %g", outer_diameter, inner_diameter);
        const bool tube = inner_diameter > KN_distance_tolerance;
        std::vector<TopoDS_Shape> solids;
        std::vector<gp_Pnt> starts;
        TopTools_MapOfShape inner_faces;
        for (const std::vector<Curve>& run : runs) {
            gp_Pnt start;
            gp_Vec tangent;
            const TopoDS_Wire path = sweep_path(run, &start, &tangent);
            TopoDS_Shape solid = sweep_rod(path, start, tangent, outer_diameter / 2);
            if (tube) {
                const TopoDS_Shape bore = sweep_rod(path, start, tangent, inner_diameter / 2);
                const auto cut_op = engine_boolean(engine_cut, solid, bore);
                BRepAlgoAPI_BuilderAlgo& cut = *cut_op;
                if (!engine_boolean_done(cut))
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the bore failed");
                for (TopExp_Explorer x(bore, TopAbs_FACE); x.More(); x.Next()) {
                    inner_faces.Add(x.Current());
                    for (const TopoDS_Shape& m : cut.Modified(x.Current())) inner_faces.Add(m);
                }
                solid = cut.Shape();
            }
            TopExp_Explorer one(solid, TopAbs_SOLID);
            if (!one.More()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sweep made no solid");
            solids.push_back(one.Current());
            starts.push_back(start);
        }
        Result r;
        if (solids.size() == 1) {
            r.body = engine_body(solids[0]);
            r.bodies = {r.body};
        } else {
            TopoDS_Compound all;
            BRep_Builder b;
            b.MakeCompound(all);
            for (const TopoDS_Shape& s : solids) b.Add(all, s);
            r.body = engine_body(all);
            for (const TopoDS_Shape& s : solids) r.bodies.push_back(engine_body(s));
        }
        // Labels: the run a face bounds, its role, and for the walls of a
        // run of several curves the curve they run along ("r0 outer 2").
        std::vector<TopTools_IndexedMapOfShape> run_faces(solids.size());
        for (size_t i = 0; i < solids.size(); ++i) TopExp::MapShapes(solids[i], TopAbs_FACE, run_faces[i]);
        const TopologyData& d = engine_topology(r.body);
        std::map<std::string, int> seen;
        std::vector<std::vector<Bnd_Box>> boxes(runs.size());
        for (size_t i = 0; i < runs.size(); ++i)
            if (runs[i].size() > 1) boxes[i] = sweep_curve_boxes(runs[i], outer_diameter);
        for (int f = 1; f <= d.faces.Extent(); ++f) {
            const TopoDS_Face& face = TopoDS::Face(d.faces(f));
            size_t run = 0;
            while (run + 1 < solids.size() && !run_faces[run].Contains(face)) ++run;
            std::string role;
            BRepAdaptor_Surface s(face, Standard_False);
            if (s.GetType() == GeomAbs_Plane)
                role = s.Plane().Distance(starts[run]) <= 1e-6 * (1 + outer_diameter) ? "start" : "end";
            else
                role = inner_faces.Contains(face) ? "inner" : "outer";
            if (s.GetType() != GeomAbs_Plane && runs[run].size() > 1)
                if (const size_t k = sweep_curve_of(face, runs[run], boxes[run])) role += " " + std::to_string(k);
            std::string label = "r" + std::to_string(run) + " " + role;
            if (int k = seen[label]++) label += "#" + std::to_string(k + 1);  // a curve in several faces
            r.labels.push_back(label);
        }
        return r;
    });
}

}  // namespace KN
