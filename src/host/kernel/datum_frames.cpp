// Closed-form places of relative datums (datum_frames.h), in the engine's
// plain geometry (gp) and its constructions (gce).
#include "host/kernel/datum_frames.h"

#include <gce_MakePln.hxx>
#include <gp_Ax1.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/measure.h"

namespace KN {
namespace {

constexpr double kDfPi = 3.14159265358979323846;
constexpr double kDfParallel = 1e-9;  // sine of the angle below which two directions are one

gp_Pnt df_pnt(const double p[3]) { return gp_Pnt(p[0], p[1], p[2]); }
gp_Vec df_vec(const double v[3]) { return gp_Vec(v[0], v[1], v[2]); }

[[noreturn]] void df_no_plane(int line, const char* why) { ERROR_raise("datum_frames", line, KN_ERR_no_solution, "%s", why); }

gp_Dir df_unit(const gp_Vec& v, int line, const char* why) {
    if (!(v.Magnitude() > 1e-12)) df_no_plane(line, why);
    return gp_Dir(v);
}

// A plane's frame from its origin and normal.
Frame df_frame_of(const gp_Pnt& o, const gp_Dir& n) {
    gp_Vec hint(1, 0, 0);
    if (std::fabs(n.X()) > 0.9) hint = gp_Vec(0, 1, 0);
    const gp_Vec nv(n);
    const gp_Dir x(hint - nv * hint.Dot(nv));
    const gp_Dir y = n.Crossed(x);
    Frame f;
    f.origin[0] = o.X(), f.origin[1] = o.Y(), f.origin[2] = o.Z();
    f.x[0] = x.X(), f.x[1] = x.Y(), f.x[2] = x.Z();
    f.y[0] = y.X(), f.y[1] = y.Y(), f.y[2] = y.Z();
    f.z[0] = n.X(), f.z[1] = n.Y(), f.z[2] = n.Z();
    return f;
}

gp_Pnt df_curve_at(const DatumRef& r, double fraction) {
    if (r.curve.IsNull()) ERROR_raise("datum_frames", __LINE__, KN_ERR_bad_parameter, "a curve reference without a curve");
    const Range range = ask_range(r.curve);
    double out[3];
    evaluate(r.curve, range.start + fraction * (range.end - range.start), 0, out);
    return df_pnt(out);
}
gp_Dir df_curve_tangent_at(const DatumRef& r, double fraction) {
    const Range range = ask_range(r.curve);
    const CurveProps p = curve_props(r.curve, range.start + fraction * (range.end - range.start));
    return df_unit(df_vec(p.tangent), __LINE__, "the curve has no tangent there");
}

void df_check_solution(int solution, int last) {
    if (solution < 1 || solution > last)
        ERROR_raise("datum_frames", __LINE__, KN_ERR_bad_parameter, "solution %d of a construction of %d", solution,
                    last);
}

// Two planes tangent to a cylinder or sphere and normal to `n`: solution 1
// on the side `n` points to, 2 the other.
gp_Pnt df_tangent_along(const DatumRef& s, const gp_Dir& n, int solution) {
    df_check_solution(solution, 2);
    if (s.cls == datum_ref_cylinder) {
        if (std::fabs(gp_Vec(n).Dot(df_vec(s.dir))) > kDfParallel) df_no_plane(__LINE__, "the plane is not parallel to the axis");
    } else if (s.cls != datum_ref_sphere) {
        df_no_plane(__LINE__, "a cone has no tangent plane parallel to another in general");
    }
    const double side = solution == 1 ? s.radius : -s.radius;
    return df_pnt(s.point).Translated(gp_Vec(n) * side);
}

// The plane through a line containing `p`.
Frame df_through_line_and_point(const DatumRef& line, const gp_Pnt& p) {
    const gp_Vec along(df_vec(line.dir));
    const gp_Vec to(df_pnt(line.point), p);
    return df_frame_of(df_pnt(line.point), df_unit(along.Crossed(to), __LINE__, "the point lies on the line"));
}

Frame df_through_three(const gp_Pnt& a, const gp_Pnt& b, const gp_Pnt& c) {
    gce_MakePln make(a, b, c);
    if (!make.IsDone()) df_no_plane(__LINE__, "the points lie on one line");
    const gp_Pln pl = make.Value();
    return df_frame_of(a, pl.Axis().Direction());
}

// Plane values on the references ordered by class (a.cls <= b.cls).
Frame df_plane_of_two(const DatumRef& a, const DatumRef& b, int value, int solution, double offset, double angle) {
    const double radians = angle * kDfPi / 180.0;
    switch (value) {
        case 1: {  // two lines: the plane holding both
            df_check_solution(solution, 1);
            const gp_Vec d1(df_vec(a.dir));
            gp_Vec n = d1.Crossed(df_vec(b.dir));
            const gp_Vec between(df_pnt(a.point), df_pnt(b.point));
            if (n.Magnitude() < kDfParallel) return df_through_line_and_point(a, df_pnt(b.point));  // parallel
            if (std::fabs(between.Dot(n.Normalized())) > 1e-7) df_no_plane(__LINE__, "the lines are skew");
            return df_frame_of(df_pnt(a.point), gp_Dir(n));
        }
        case 2: {  // plane and curve: parallel to the plane through the curve's start (2: its end)
            df_check_solution(solution, 2);
            return df_frame_of(df_curve_at(b, solution == 1 ? 0.0 : 1.0), gp_Dir(df_vec(a.dir)));
        }
        case 3: {  // surface and cylinder or sphere: tangent, parallel to the surface's tangent plane
            const gp_Dir n(df_vec(a.dir));
            return df_frame_of(df_tangent_along(b, n, solution), n);
        }
        case 4: {  // two surfaces: the tangent plane of the first at its point (2: of the second)
            df_check_solution(solution, 2);
            const DatumRef& s = solution == 1 ? a : b;
            return df_frame_of(df_pnt(s.point), gp_Dir(df_vec(s.dir)));
        }
        case 5:  // line and surface: through the line and the surface's point
            df_check_solution(solution, 1);
            return df_through_line_and_point(a, df_pnt(b.point));
        case 6: {  // line and cylinder: through the line and the axis
            df_check_solution(solution, 1);
            const gp_Vec to(df_pnt(a.point), df_pnt(b.point));
            const gp_Vec n = df_vec(a.dir).Crossed(to);
            if (n.Magnitude() < 1e-9) {  // the line is the axis: the plane holding it and the absolute X or Y
                const gp_Vec hint = std::fabs(a.dir[0]) < 0.9 ? gp_Vec(1, 0, 0) : gp_Vec(0, 1, 0);
                return df_frame_of(df_pnt(a.point), df_unit(df_vec(a.dir).Crossed(hint), __LINE__, "no plane"));
            }
            if (std::fabs(gp_Vec(df_vec(a.dir)).Crossed(df_vec(b.dir)).Magnitude()) > kDfParallel)
                df_no_plane(__LINE__, "the line is not parallel to the axis");
            return df_frame_of(df_pnt(a.point), gp_Dir(n));
        }
        case 9:  // two curves: through the first's start and middle and the second's start
            df_check_solution(solution, 1);
            return df_through_three(df_curve_at(a, 0.0), df_curve_at(a, 0.5), df_curve_at(b, 0.0));
        case 10:  // plane and surface: parallel to the plane through the surface's point
            df_check_solution(solution, 1);
            return df_frame_of(df_pnt(b.point), gp_Dir(df_vec(a.dir)));
        case 11: {  // plane and line: through the line at the angle to the plane (2: the other way)
            df_check_solution(solution, 2);
            const gp_Vec d(df_vec(b.dir));
            const gp_Vec n0(df_vec(a.dir));
            const gp_Dir base = df_unit(n0 - d * n0.Dot(d), __LINE__, "the line is normal to the plane");
            const gp_Dir n = base.Rotated(gp_Ax1(df_pnt(b.point), gp_Dir(d)), solution == 1 ? radians : -radians);
            return df_frame_of(df_pnt(b.point), n);
        }
        case 15: {  // plane and cylinder or sphere: the two tangent planes parallel to the plane
            const gp_Dir n(df_vec(a.dir));
            return df_frame_of(df_tangent_along(b, n, solution), n);
        }
        case 16: {  // two cylinders of parallel axes: 1, 2 outer tangents, 3, 4 inner, 5 through both axes
            df_check_solution(solution, 5);
            if (a.cls != datum_ref_cylinder || b.cls != datum_ref_cylinder)
                df_no_plane(__LINE__, "common tangent planes of two cylinders only");
            const gp_Dir axis(df_vec(a.dir));
            if (gp_Vec(axis).Crossed(df_vec(b.dir)).Magnitude() > kDfParallel) df_no_plane(__LINE__, "the axes are not parallel");
            gp_Vec between(df_pnt(a.point), df_pnt(b.point));
            between -= gp_Vec(axis) * between.Dot(gp_Vec(axis));
            const double d = between.Magnitude();
            if (d < 1e-9) df_no_plane(__LINE__, "the axes coincide");
            const gp_Dir u(between);
            const gp_Dir v = axis.Crossed(u);
            if (solution == 5) return df_frame_of(df_pnt(a.point), v);
            // The normal n = c u + s' v with n.(c2 - c1) = r1 - s r2 (s 1 outer, -1 inner): the plane
            // n.x = n.c1 + r1 touches the first at c1 + r1 n and the second at c2 + s r2 n.
            const double s = solution <= 2 ? 1.0 : -1.0;
            const double c = (a.radius - s * b.radius) / d;
            if (std::fabs(c) > 1.0) df_no_plane(__LINE__, "the cylinders give no such tangent");
            const double sign = solution % 2 == 1 ? 1.0 : -1.0;
            const gp_Dir n(gp_Vec(u) * c + gp_Vec(v) * (sign * std::sqrt(std::max(0.0, 1 - c * c))));
            return df_frame_of(df_pnt(a.point).Translated(gp_Vec(n) * a.radius), n);
        }
        case 100: {  // two planes: the bisector (2: the other bisector; parallel planes: the middle plane)
            df_check_solution(solution, 2);
            gp_Vec n1(df_vec(a.dir)), n2(df_vec(b.dir));
            if (n1.Crossed(n2).Magnitude() < kDfParallel) {
                const gp_Vec to(df_pnt(a.point), df_pnt(b.point));
                const gp_Pnt o = df_pnt(a.point).Translated(gp_Vec(n1) * (to.Dot(n1) / 2));
                return df_frame_of(o, gp_Dir(n1));
            }
            const gp_Vec n = solution == 1 ? n1 + n2 : n1 - n2;
            // A point of both planes: on their common line.
            const gp_Vec l = n1.Crossed(n2);
            const double d1 = n1.Dot(gp_Vec(df_pnt(a.point).XYZ())), d2 = n2.Dot(gp_Vec(df_pnt(b.point).XYZ()));
            const gp_Vec p = (n2.Crossed(l) * d1 + l.Crossed(n1) * d2) / l.SquareMagnitude();
            return df_frame_of(gp_Pnt(p.XYZ()), df_unit(n, __LINE__, "no bisector"));
        }
        case 101:  // line and curve: through the line and the curve's start
            df_check_solution(solution, 1);
            return df_through_line_and_point(a, df_curve_at(b, 0.0));
        case 102:  // curve and surface: through the curve's start parallel to the surface's tangent plane
            df_check_solution(solution, 1);
            return df_frame_of(df_curve_at(a, 0.0), gp_Dir(df_vec(b.dir)));
        case 103: {  // curve and a solid of revolution: normal to the curve at its start (1), end (3),
                     // middle (5); 2 and 4 the first two turned over
            df_check_solution(solution, 5);
            const double at = solution <= 2 ? 0.0 : solution <= 4 ? 1.0 : 0.5;
            gp_Dir n = df_curve_tangent_at(a, at);
            if (solution == 2 || solution == 4) n.Reverse();
            return df_frame_of(df_curve_at(a, at), n);
        }
        case 250: {  // plane and direction: holding the direction, normal to the plane, turned by the angle
            df_check_solution(solution, 2);
            const gp_Vec n0(df_vec(a.dir)), d(df_vec(b.dir));
            gp_Dir n = df_unit(n0.Crossed(d), __LINE__, "the direction is normal to the plane");
            n = n.Rotated(gp_Ax1(df_pnt(a.point), gp_Dir(n0)), solution == 1 ? radians : -radians);
            return df_frame_of(df_pnt(a.point), n);
        }
        case 300: {  // point and curve: normal to the curve at its point nearest the point, through the point
            df_check_solution(solution, 1);
            const Closest c = closest_point(b.curve, a.point);
            const CurveProps p = curve_props(b.curve, c.parameter);
            return df_frame_of(df_pnt(a.point), df_unit(df_vec(p.tangent), __LINE__, "the curve has no tangent there"));
        }
        case 301: {  // point and cylinder: the two planes through the point tangent to it
            df_check_solution(solution, 2);
            if (b.cls != datum_ref_cylinder) df_no_plane(__LINE__, "tangent planes through a point of a cylinder only");
            const gp_Vec axis(df_vec(b.dir));
            gp_Vec w(df_pnt(b.point), df_pnt(a.point));
            w -= axis * w.Dot(axis);
            const double d = w.Magnitude();
            if (d < b.radius - 1e-9) df_no_plane(__LINE__, "the point is inside the cylinder");
            const gp_Dir u(w);
            const gp_Dir v = gp_Dir(axis).Crossed(u);
            const double c = std::min(1.0, b.radius / d);
            const double s = (solution == 1 ? 1.0 : -1.0) * std::sqrt(std::max(0.0, 1 - c * c));
            const gp_Dir n(gp_Vec(u) * c + gp_Vec(v) * s);
            return df_frame_of(df_pnt(a.point), n);
        }
        case 401: {  // point and sphere: tangent to the sphere where it is nearest the point
            df_check_solution(solution, 1);
            const gp_Dir n = df_unit(gp_Vec(df_pnt(b.point), df_pnt(a.point)), __LINE__, "the point is the centre");
            return df_frame_of(df_pnt(b.point).Translated(gp_Vec(n) * b.radius), n);
        }
        default:
            ERROR_raise("datum_frames", __LINE__, KN_ERR_bad_parameter, "no plane construction %d", value);
    }
}

}  // namespace

Frame datum_plane_frame(const double origin[3], const double normal[3]) {
    return df_frame_of(df_pnt(origin), df_unit(df_vec(normal), __LINE__, "a normal of no length"));
}

Frame datum_frames(const DatumRef* refs, int count, int value, int solution, double offset, double angle) {
    if (count < 1 || count > 3) ERROR_raise("datum_frames", __LINE__, KN_ERR_bad_parameter, "%d references", count);
    if (count == 1) {
        // One plane: offset along its normal (2: against it).
        if (refs[0].cls != datum_ref_plane || value != 100)
            ERROR_raise("datum_frames", __LINE__, KN_ERR_bad_parameter, "no plane construction %d of one reference",
                        value);
        df_check_solution(solution, 2);
        const gp_Dir n(df_vec(refs[0].dir));
        return df_frame_of(df_pnt(refs[0].point).Translated(gp_Vec(n) * (solution == 1 ? offset : -offset)), n);
    }
    const bool swap = refs[1].cls < refs[0].cls;
    Frame f = df_plane_of_two(swap ? refs[1] : refs[0], swap ? refs[0] : refs[1], value, solution, offset, angle);
    if (value != 100 && value != 250 && offset != 0) {  // the offset moves any plane along its normal
        for (int i = 0; i < 3; ++i) f.origin[i] += offset * f.z[i];
    }
    return f;
}

void datum_axis_line(const DatumRef* refs, int count, int value, double point[3], double direction[3]) {
    if (count < 1 || count > 3) ERROR_raise("datum_frames", __LINE__, KN_ERR_bad_parameter, "%d references", count);
    gp_Pnt p;
    gp_Dir d;
    if (count == 1) {
        const DatumRef& r = refs[0];
        if (value != 0) ERROR_raise("datum_frames", __LINE__, KN_ERR_bad_parameter, "no axis construction %d", value);
        if (r.cls == datum_ref_line || r.cls == datum_ref_cylinder || r.cls == datum_ref_cone ||
            r.cls == datum_ref_direction) {
            p = df_pnt(r.point), d = gp_Dir(df_vec(r.dir));
        } else if (r.cls == datum_ref_curve && ask_kind(r.curve) == curve_circle) {
            const ConicData c = ask_conic(r.curve);
            p = df_pnt(c.frame.origin), d = gp_Dir(df_vec(c.frame.z));
        } else {
            df_no_plane(__LINE__, "the reference has no axis of its own");
        }
    } else {
        const bool swap = refs[1].cls < refs[0].cls;
        const DatumRef& a = swap ? refs[1] : refs[0];
        const DatumRef& b = swap ? refs[0] : refs[1];
        switch (value) {
            case 1:  // point and line: through the point along the line
                p = df_pnt(a.point), d = gp_Dir(df_vec(b.dir));
                break;
            case 2:  // point and cylinder or cone: parallel to the axis; sphere: towards the centre
                p = df_pnt(a.point);
                d = b.cls == datum_ref_sphere ? df_unit(gp_Vec(df_pnt(a.point), df_pnt(b.point)), __LINE__, "the centre")
                                              : gp_Dir(df_vec(b.dir));
                break;
            case 3: {  // two planes: where they meet
                const gp_Vec n1(df_vec(a.dir)), n2(df_vec(b.dir));
                const gp_Vec l = n1.Crossed(n2);
                if (l.Magnitude() < kDfParallel) df_no_plane(__LINE__, "the planes are parallel");
                const double d1 = n1.Dot(gp_Vec(df_pnt(a.point).XYZ())), d2 = n2.Dot(gp_Vec(df_pnt(b.point).XYZ()));
                const gp_Vec q = (n2.Crossed(l) * d1 + l.Crossed(n1) * d2) / l.SquareMagnitude();
                p = gp_Pnt(q.XYZ()), d = gp_Dir(l);
                break;
            }
            case 4: {  // two curves: through their centres (circles) or their starts
                auto centre = [](const DatumRef& r) {
                    if (ask_kind(r.curve) == curve_circle) return df_pnt(ask_conic(r.curve).frame.origin);
                    return df_curve_at(r, 0.0);
                };
                p = centre(a);
                d = df_unit(gp_Vec(p, centre(b)), __LINE__, "the centres coincide");
                break;
            }
            case 5: {  // plane and direction: through the plane's origin along the direction laid into it
                const gp_Vec n(df_vec(a.dir)), v(df_vec(b.dir));
                p = df_pnt(a.point), d = df_unit(v - n * v.Dot(n), __LINE__, "the direction is normal to the plane");
                break;
            }
            default:
                ERROR_raise("datum_frames", __LINE__, KN_ERR_bad_parameter, "no axis construction %d", value);
        }
    }
    point[0] = p.X(), point[1] = p.Y(), point[2] = p.Z();
    direction[0] = d.X(), direction[1] = d.Y(), direction[2] = d.Z();
}

}  // namespace KN
