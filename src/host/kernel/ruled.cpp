// Ruled sheets (see ruled.h).
#include "host/kernel/ruled.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepFill.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

TopoDS_Face ruled_face(const RuledRail& rail) {
    const size_t n = rail.parameters.size();
    if (n < 2 || rail.moved.size() != 3 * n)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a ruled rail needs two or more points");
    Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, int(n));
    Handle(TColStd_HArray1OfReal) prm = new TColStd_HArray1OfReal(1, int(n));
    for (size_t i = 0; i < n; ++i) {
        const double* p = &rail.moved[3 * i];
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]) ||
            !std::isfinite(rail.parameters[i]) || (i > 0 && rail.parameters[i] <= rail.parameters[i - 1]))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "ruled points not finite or not ascending");
        pts->SetValue(int(i) + 1, gp_Pnt(p[0], p[1], p[2]));
        prm->SetValue(int(i) + 1, rail.parameters[i]);
    }
    GeomAPI_Interpolate fit(pts, prm, Standard_False, KN_distance_tolerance * 1e-3);
    fit.Perform();
    if (!fit.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the moved points make no curve");
    const Handle(Geom_Curve)& base = engine_curve_of(rail.curve);
    BRepBuilderAPI_MakeEdge e1(base, rail.parameters.front(), rail.parameters.back());
    BRepBuilderAPI_MakeEdge e2(fit.Curve(), rail.parameters.front(), rail.parameters.back());
    if (!e1.IsDone() || !e2.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no edges to rule between");
    TopoDS_Face f = BRepFill::Face(e1.Edge(), e2.Edge());
    if (f.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the ruled face cannot be made");
    return f;
}

}  // namespace

Result ruled_sheet(const std::vector<RuledRail>& rails, const std::string& label) {
    return guarded("ruled sheet", [&] {
        if (rails.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no curve to rule from");
        std::vector<TopoDS_Face> faces;
        for (const RuledRail& r : rails) faces.push_back(ruled_face(r));
        TopoDS_Shape shape = faces.front();
        if (faces.size() > 1) {
            BRepBuilderAPI_Sewing sew(1e-4);
            for (const TopoDS_Face& f : faces) sew.Add(f);
            sew.Perform();
            shape = sew.SewedShape();
        }
        Result r;
        r.body = engine_body(shape);
        r.bodies = {r.body};
        // Each face by the rail it was ruled from ("<label> <k>", the k-th
        // rail; one rail: the label alone): the sewing keeps each face's
        // surface.
        std::vector<std::pair<TopoDS_Shape, std::string>> sources;
        for (size_t k = 0; k < faces.size(); ++k)
            sources.emplace_back(faces[k], faces.size() > 1 ? label + " " + std::to_string(k + 1) : label);
        r.labels = engine_labels_from(shape, sources, engine_made_on_surface(shape), label);
        return r;
    });
}

}  // namespace KN
