// Sheets through curves (see through.h).
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <Geom_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <string>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/through.h"

namespace KN {

Result through_curves(const std::vector<Curve>& curves, const std::vector<bool>& reversed, bool ruled,
                      int max_degree, const std::string& label) {
    return guarded("sheet through curves", [&] {
        if (curves.size() < 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "fewer than two curves");
        if (!reversed.empty() && reversed.size() != curves.size())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%zu senses for %zu curves", reversed.size(),
                        curves.size());
        BRepOffsetAPI_ThruSections thru(Standard_False, ruled ? Standard_True : Standard_False, 1e-6);
        if (max_degree > 0) thru.SetMaxDegree(max_degree);
        thru.CheckCompatibility(Standard_False);
        for (size_t i = 0; i < curves.size(); ++i) {
            if (curves[i].IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "curve %zu is missing", i);
            Handle(Geom_Curve) g = engine_curve_of(curves[i]);
            if (!reversed.empty() && reversed[i]) g = g->Reversed();
            BRepBuilderAPI_MakeEdge e(g, g->FirstParameter(), g->LastParameter());
            if (!e.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "curve %zu makes no edge", i);
            thru.AddWire(BRepBuilderAPI_MakeWire(e.Edge()).Wire());
        }
        thru.Build();
        if (!thru.IsDone() || thru.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no sheet through the curves");
        Result r;
        r.body = engine_body(thru.Shape());
        r.bodies = {r.body};
        for (TopExp_Explorer x(thru.Shape(), TopAbs_FACE); x.More(); x.Next()) r.labels.push_back(label);
        return r;
    });
}

}  // namespace KN
