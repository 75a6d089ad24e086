// Sheets that fill a closed boundary (see ruled.h).
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepFill_Filling.hxx>
#include <GeomAbs_Shape.hxx>
#include <Geom_Curve.hxx>
#include <gp_Pnt.hxx>
#include <TopoDS_Face.hxx>

#include <string>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/ruled.h"

namespace KN {

namespace {

// Every end of every curve meets an end of another (or its own other end,
// for a closed curve): the boundary closes.
bool filling_closes(const std::vector<Handle(Geom_Curve)>& curves) {
    std::vector<gp_Pnt> ends;
    for (const Handle(Geom_Curve)& g : curves) {
        ends.push_back(g->Value(g->FirstParameter()));
        ends.push_back(g->Value(g->LastParameter()));
    }
    const double tol = 1e3 * KN_distance_tolerance;
    for (size_t i = 0; i < ends.size(); ++i) {
        bool met = false;
        for (size_t j = 0; j < ends.size() && !met; ++j)
            met = j != i && (j / 2 != i / 2 || ends[i].Distance(ends[i ^ 1]) <= tol) && ends[i].Distance(ends[j]) <= tol;
        if (!met) return false;
    }
    return true;
}

}  // namespace

Result fill_boundary(const std::vector<Curve>& boundary, const std::string& label) {
    return guarded("filled sheet", [&] {
        if (boundary.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no boundary to fill");
        std::vector<Handle(Geom_Curve)> curves;
        for (const Curve& c : boundary) {
            if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a boundary curve is missing");
            curves.push_back(engine_curve_of(c));
        }
        if (!filling_closes(curves)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the boundary does not close");
        BRepFill_Filling fill;
        for (const Handle(Geom_Curve)& g : curves) {
            BRepBuilderAPI_MakeEdge e(g, g->FirstParameter(), g->LastParameter());
            if (!e.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a boundary curve makes no edge");
            fill.Add(e.Edge(), GeomAbs_C0, Standard_True);
        }
        fill.Build();
        if (!fill.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the boundary does not close");
        const TopoDS_Face face = fill.Face();
        if (face.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the boundary makes no face");
        Result r;
        r.body = engine_body(face);
        r.bodies = {r.body};
        r.labels.push_back(label);
        return r;
    });
}

}  // namespace KN
