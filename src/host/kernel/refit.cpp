// Refitted faces (GeomConvert_ApproxSurface, the face rebuilt in its old
// wires) and reparameterised sheets (refit.h).
#include "host/kernel/refit.h"

#include <BRep_Builder.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Tool.hxx>
#include <BSplCLib.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxSurface.hxx>
#include <GeomFill_BSplineCurves.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Shape.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

GeomAbs_Shape refit_shape(int c) { return c <= 0 ? GeomAbs_C0 : c == 1 ? GeomAbs_C1 : GeomAbs_C2; }

// The largest distance of a grid of the old surface's points from the new.
double refit_deviation(const Handle(Geom_Surface)& old, const Handle(Geom_Surface)& made, double u0, double u1,
                       double v0, double v1) {
    double worst = 0;
    const int n = 12;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const gp_Pnt p = old->Value(u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n);
            GeomAPI_ProjectPointOnSurf proj(p, made);
            if (proj.NbPoints() > 0) worst = std::max(worst, proj.LowerDistance());
        }
    return worst;
}

void refit_normalise(TColStd_Array1OfReal& knots) {
    const double a = knots(knots.Lower()), b = knots(knots.Upper());
    for (int i = knots.Lower(); i <= knots.Upper(); ++i) knots(i) = (knots(i) - a) / (b - a);
}

}  // namespace

Result refit_face(const Body& body, int face, const RefitLimits& l, RefitReport* report) {
    return guarded("refit face", [&] {
        const TopologyData& d = engine_topology(body);
        if (face < 0 || face >= d.faces.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of %d", face, d.faces.Extent());
        if (!(l.tolerance > 0) || l.degree_u < 1 || l.degree_v < 1 || l.segments_u < 1 || l.segments_v < 1 ||
            l.degree_u > 25 || l.degree_v > 25)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "refit limits out of range");
        const TopoDS_Face& f = TopoDS::Face(d.faces(face + 1));
        double u0, u1, v0, v1;
        BRepTools::UVBounds(f, u0, u1, v0, v1);
        TopLoc_Location loc;
        Handle(Geom_Surface) s = BRep_Tool::Surface(f, loc);
        Handle(Geom_Surface) trimmed = new Geom_RectangularTrimmedSurface(s, u0, u1, v0, v1);
        GeomConvert_ApproxSurface approx(trimmed, l.tolerance, refit_shape(l.continuity), refit_shape(l.continuity),
                                         l.degree_u, l.degree_v, std::max(l.segments_u, l.segments_v), 0);
        if (!approx.IsDone() || !approx.HasResult())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the face cannot be refitted within the limits");
        Handle(Geom_BSplineSurface) made = approx.Surface();
        if (made->UDegree() > l.degree_u || made->VDegree() > l.degree_v || made->NbUKnots() - 1 > l.segments_u ||
            made->NbVKnots() - 1 > l.segments_v)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the refit needs more than the limits allow");
        const double deviation = refit_deviation(trimmed, made, u0, u1, v0, v1);
        if (deviation > l.tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the refit lies %g from the face", deviation);
        // The face on the new surface, inside its old wires.
        const TopoDS_Face plain = TopoDS::Face(f.Oriented(TopAbs_FORWARD));
        BRep_Builder b;
        TopoDS_Face rebuilt;
        b.MakeFace(rebuilt, made, loc, BRep_Tool::Tolerance(f));
        for (TopExp_Explorer w(plain, TopAbs_WIRE); w.More(); w.Next()) b.Add(rebuilt, w.Current());
        ShapeFix_Face fix(rebuilt);
        fix.FixOrientationMode() = 0;
        fix.Perform();
        TopoDS_Face fixed = fix.Face();
        if (f.Orientation() == TopAbs_REVERSED) fixed.Reverse();
        BRepTools_ReShape reshape;
        reshape.Replace(f, fixed);
        TopoDS_Shape out = reshape.Apply(d.shape);
        BRepLib::SameParameter(out, 1e-7, Standard_True);
        Result r;
        r.body = engine_body(out);
        r.bodies = {r.body};
        r.inputs.push_back(history_of(*reshape.History(), body, r.body));
        if (report) {
            report->degree_u = made->UDegree();
            report->degree_v = made->VDegree();
            report->poles_u = made->NbUPoles();
            report->poles_v = made->NbVPoles();
            report->deviation = deviation;
        }
        return r;
    });
}

Result reparameterised_sheet(const Topology& t, int face) {
    return guarded("reparameterised sheet", [&] {
        const TopoDS_Face& f = engine_face(t, face);
        TopLoc_Location loc;
        Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(f, loc));
        if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "the face is no B-spline face");
        Handle(Geom_BSplineSurface) c = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
        if (!loc.IsIdentity()) c->Transform(loc.Transformation());
        TColStd_Array1OfReal uk(1, c->NbUKnots()), vk(1, c->NbVKnots());
        c->UKnots(uk);
        c->VKnots(vk);
        refit_normalise(uk);
        refit_normalise(vk);
        c->SetUKnots(uk);
        c->SetVKnots(vk);
        Result r;
        r.body = engine_body(BRepBuilderAPI_MakeFace(c, Precision::Confusion()).Face());
        r.bodies = {r.body};
        r.labels = {"reparameterised"};
        return r;
    });
}

Result coons_sheet(const std::vector<Curve>& curves) {
    return guarded("coons sheet", [&] {
        if (curves.size() != 4) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a patch of %zu curves", curves.size());
        std::vector<Handle(Geom_BSplineCurve)> c;
        for (const Curve& k : curves) {
            const Range range = ask_range(k);
            Handle(Geom_Curve) g = new Geom_TrimmedCurve(engine_curve_of(k), range.start, range.end);
            c.push_back(GeomConvert::CurveToBSplineCurve(g));
        }
        // Chain them end to end: each starts where the last ended.
        for (size_t i = 1; i < 4; ++i) {
            const gp_Pnt end = c[i - 1]->EndPoint();
            size_t best = i;
            bool flip = false;
            for (size_t k = i; k < 4; ++k) {
                if (c[k]->StartPoint().Distance(end) <= 1e-6) best = k, flip = false;
                else if (c[k]->EndPoint().Distance(end) <= 1e-6) best = k, flip = true;
                else continue;
                break;
            }
            std::swap(c[i], c[best]);
            if (flip) c[i]->Reverse();
            if (c[i]->StartPoint().Distance(end) > 1e-6)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "the curves do not meet end to end");
        }
        if (c[3]->EndPoint().Distance(c[0]->StartPoint()) > 1e-6)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "the curves do not close a loop");
        // Four corners, each once: a loop that goes back along itself
        // bounds nothing.
        for (int i = 0; i < 4; ++i)
            for (int k = i + 1; k < 4; ++k)
                if (c[size_t(i)]->StartPoint().Distance(c[size_t(k)]->StartPoint()) <= 1e-6)
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the curves' loop goes back along itself");
        // The engine offers B-spline boundaries the stretch style only (its
        // bilinearly blended, Coons, patch).
        GeomFill_BSplineCurves fill(c[0], c[1], c[2], c[3], GeomFill_StretchStyle);
        Result r;
        r.body = engine_body(BRepBuilderAPI_MakeFace(fill.Surface(), Precision::Confusion()).Face());
        r.bodies = {r.body};
        r.labels = {"patch"};
        return r;
    });
}

}  // namespace KN
