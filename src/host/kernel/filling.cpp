// Sheets that fill a closed boundary (see ruled.h).
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepFill_Filling.hxx>
#include <GeomAbs_Shape.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS_Face.hxx>

#include <string>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/ruled.h"

namespace KN {

Result fill_boundary(const std::vector<Curve>& boundary, const std::string& label) {
    return guarded("filled sheet", [&] {
        if (boundary.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no boundary to fill");
        BRepFill_Filling fill;
        for (const Curve& c : boundary) {
            if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a boundary curve is missing");
            const Handle(Geom_Curve)& g = engine_curve_of(c);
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
