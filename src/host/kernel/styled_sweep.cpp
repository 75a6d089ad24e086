// Styled sweeps (styled_sweep.h): BRepOffsetAPI_MakePipeShell.
#include "host/kernel/styled_sweep.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepAdaptor_CompCurve.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Tool.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Law_Linear.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Edge.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

// The wire of the curves, in their order; `edges`, when given, receives
// the wire's edge of each curve.
TopoDS_Wire styled_wire(const std::vector<Curve>& curves, const char* what, std::vector<TopoDS_Shape>* edges = nullptr) {
    if (curves.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no curves for the %s", what);
    BRepBuilderAPI_MakeWire w;
    for (const Curve& c : curves) {
        const Range r = ask_range(c);
        w.Add(BRepBuilderAPI_MakeEdge(new Geom_TrimmedCurve(engine_curve_of(c), r.start, r.end)).Edge());
        if (!w.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "the curves of the %s do not chain", what);
        if (edges) edges->push_back(w.Edge());
    }
    return w.Wire();
}

}  // namespace

Result styled_sweep(const StyledSweep& s) {
    return guarded("styled sweep", [&] {
        if (s.sections.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a sweep without sections");
        const TopoDS_Wire spine = styled_wire(s.spine, "spine");
        BRepOffsetAPI_MakePipeShell pipe(spine);
        Handle(Law_Function) scale;
        if (!s.guide.empty() && s.type != 2) {
            // The guide scales the section: by the ratio of its distances
            // from the spine at the spine's ends, linearly along the spine
            // (type 0 by arc length, type 1 by the spine's parameter: the
            // same for the straight spines this covers exactly).
            const TopoDS_Wire guide = styled_wire(s.guide, "guide");
            BRepAdaptor_CompCurve sc(spine), gc(guide);
            auto gap = [&](double t_spine, double t_guide) {
                return sc.Value(t_spine).Distance(gc.Value(t_guide));
            };
            const double d0 = gap(sc.FirstParameter(), gc.FirstParameter());
            const double d1 = gap(sc.LastParameter(), gc.LastParameter());
            if (d0 <= KN_distance_tolerance) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a guide that starts on the spine");
            Handle(Law_Linear) law = new Law_Linear();
            TopExp_Explorer first(spine, TopAbs_EDGE);
            double a = 0, b = 1;
            BRep_Tool::Range(TopoDS::Edge(first.Current()), a, b);
            law->Set(a, 1.0, b, d1 / d0);
            scale = law;
        }
        if (!scale.IsNull()) {
        } else if (!s.orientation.empty())
            pipe.SetMode(styled_wire(s.orientation, "orientation"), Standard_True, BRepFill_NoContact);
        else if (s.has_binormal)
            pipe.SetMode(gp_Dir(s.binormal[0], s.binormal[1], s.binormal[2]));
        // The first section's edges, whose faces the sweep generates.
        std::vector<TopoDS_Shape> first_edges;
        const TopoDS_Wire first = styled_wire(s.sections.front(), "section", &first_edges);
        if (!scale.IsNull())
            pipe.SetLaw(first, scale, Standard_False, Standard_False);
        else
            for (size_t i = 0; i < s.sections.size(); ++i)
                pipe.Add(i == 0 ? first : styled_wire(s.sections[i], "section"));
        pipe.Build();
        if (!pipe.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sections cannot be swept");
        Result r;
        r.body = engine_body(pipe.Shape());
        r.bodies = {r.body};
        // Each face by the section curve that made it (from the sweep's
        // history; "sweep <k>" for the k-th curve of the first section,
        // ".<m>" along a spine of several curves).
        std::vector<std::pair<TopoDS_Shape, std::string>> sources;
        for (size_t k = 0; k < first_edges.size(); ++k) sources.emplace_back(first_edges[k], "sweep " + std::to_string(k + 1));
        r.labels = engine_labels_from(pipe.Shape(), sources,
                                      [&](const TopoDS_Shape& e) { return pipe.Generated(e); }, "sweep");
        return r;
    });
}

}  // namespace KN
