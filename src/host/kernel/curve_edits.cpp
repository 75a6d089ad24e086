// Edits of splines: moving poles and points, extending beyond an end, and
// the parameter at a length to full precision.
#include "host/kernel/curves.h"

#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BoundedCurve.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <cmath>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {
Handle(Geom_BSplineCurve) edit_copy(const Curve& spline) {
    auto s = Handle(Geom_BSplineCurve)::DownCast(engine_curve_of(spline));
    if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "not a spline");
    return Handle(Geom_BSplineCurve)::DownCast(s->Copy());
}
bool edit_finite(const std::vector<double>& v) {
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}
}  // namespace

Curve move_poles(const Curve& spline, const std::vector<int>& indices, const std::vector<double>& points) {
    return guarded("move poles", [&] {
        Handle(Geom_BSplineCurve) c = edit_copy(spline);
        if (points.size() != 3 * indices.size() || !edit_finite(points))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "pole moves");
        for (size_t i = 0; i < indices.size(); ++i) {
            if (indices[i] < 0 || indices[i] >= c->NbPoles())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "pole %d", indices[i]);
            c->SetPole(indices[i] + 1, gp_Pnt(points[3 * i], points[3 * i + 1], points[3 * i + 2]));
        }
        return engine_curve(c);
    });
}

Curve move_points(const Curve& spline, const std::vector<double>& parameters, const std::vector<double>& points) {
    return guarded("move points", [&] {
        Handle(Geom_BSplineCurve) c = edit_copy(spline);
        const int m = static_cast<int>(parameters.size());
        const int n = c->NbPoles();
        if (points.size() != 3 * parameters.size() || !edit_finite(points) || !edit_finite(parameters))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "point moves");
        for (double t : parameters)
            if (!c->IsPeriodic() && (t < c->FirstParameter() || t > c->LastParameter()))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "parameter outside the spline");
        // A(i, j): how the point at parameter i follows pole j.
        math_Matrix a(1, m, 1, n, 0.0);
        std::vector<gp_XYZ> base(m);
        for (int i = 0; i < m; ++i) base[i] = c->Value(parameters[i]).XYZ();
        for (int j = 1; j <= n; ++j) {
            const gp_Pnt keep = c->Pole(j);
            c->SetPole(j, gp_Pnt(keep.XYZ() + gp_XYZ(1, 0, 0)));
            for (int i = 0; i < m; ++i) a(i + 1, j) = c->Value(parameters[i]).X() - base[i].X();
            c->SetPole(j, keep);
        }
        // The least change of the poles: dP = A^T (A A^T)^-1 D.
        math_Matrix aat = a * a.Transposed();
        math_Gauss gauss(aat, 1e-20);
        if (!gauss.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_FIT_unsolvable, "the moves conflict");
        std::vector<gp_XYZ> delta(n, gp_XYZ(0, 0, 0));
        for (int axis = 1; axis <= 3; ++axis) {
            math_Vector d(1, m), y(1, m);
            for (int i = 0; i < m; ++i) d(i + 1) = points[3 * i + axis - 1] - base[i].Coord(axis);
            gauss.Solve(d, y);
            math_Vector dp = a.Transposed() * y;
            for (int j = 0; j < n; ++j) set_coord(delta[j], axis, dp(j + 1));
        }
        for (int j = 1; j <= n; ++j) c->SetPole(j, gp_Pnt(c->Pole(j).XYZ() + delta[j - 1]));
        for (int i = 0; i < m; ++i) {
            const double miss = c->Value(parameters[i]).Distance(gp_Pnt(points[3 * i], points[3 * i + 1], points[3 * i + 2]));
            if (!(miss <= 1e-7 * std::max(1.0, base[i].Modulus())))
                ERROR_raise(__FILE__, __LINE__, KN_FIT_unsolvable, "the moves conflict");
        }
        return engine_curve(c);
    });
}

Curve extend_bspline(const Curve& spline, bool at_end, double distance, int continuity) {
    return guarded("extend", [&] {
        Handle(Geom_BSplineCurve) c = edit_copy(spline);
        if (!(distance > 0) || !std::isfinite(distance) || continuity < 1 || continuity > 3)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "extension");
        const double t = at_end ? c->LastParameter() : c->FirstParameter();
        gp_Pnt p;
        gp_Vec d1;
        c->D1(t, p, d1);
        if (d1.Magnitude() <= 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no tangent at the end");
        gp_Vec dir = d1.Normalized() * (at_end ? distance : -distance);
        Handle(Geom_BoundedCurve) b = c;
        GeomLib::ExtendCurveToPoint(b, p.Translated(dir), continuity, at_end);
        auto out = Handle(Geom_BSplineCurve)::DownCast(b);
        if (out.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no extension");
        return engine_curve(out);
    });
}

double parameter_at_length_exact(const Curve& curve, double t0, double arc_length) {
    return guarded("parameter at length", [&] {
        const Handle(Geom_Curve)& c = engine_curve_of(curve);
        GeomAdaptor_Curve a(c);
        GCPnts_AbscissaPoint first(1e-12, a, arc_length, t0);
        if (!first.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no parameter at length");
        double t = first.Parameter();
        // Newton steps on the length, measured to full precision.
        for (int i = 0; i < 4; ++i) {
            const double l = t == t0 ? 0.0
                                     : (t > t0 ? 1 : -1) * GCPnts_AbscissaPoint::Length(a, std::min(t0, t), std::max(t0, t), 1e-15);
            gp_Pnt p;
            gp_Vec d1;
            c->D1(t, p, d1);
            const double speed = d1.Magnitude();
            if (!(speed > 0)) break;
            const double step = (l - arc_length) / speed;
            t -= step;
            if (std::fabs(step) <= 1e-16 * std::max(1.0, std::fabs(t))) break;
        }
        return t;
    });
}

}  // namespace KN
