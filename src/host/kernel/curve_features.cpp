// Curves offset across a face (curve_features.h): walks in the surface's
// parameters (midpoint steps that keep the walk square to the string and on
// the surface), fitted through the kernel's interpolation.
#include "host/kernel/curve_features.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>

#include "host/error/error.h"
#include "host/kernel/base.h"
#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

double cf_dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void cf_cross(const double* a, const double* b, double* c) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}
bool cf_unit(double* v) {
    const double l = std::sqrt(cf_dot(v, v));
    if (!(l > 1e-14)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= l;
    return true;
}
double cf_distance(const double* a, const double* b) {
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(cf_dot(d, d));
}

// A place of the walk: the surface parameters, the point and the walking
// direction (a unit vector in the tangent plane).
struct WalkPoint {
    double uv[2];
    double p[3];
    double dir[3];
};

// The parameter step that moves `h` along `w` (w put into the tangent plane
// at uv); false where the surface's derivatives span no plane.
bool cf_uv_step(const Surface& s, const double uv[2], const double w[3], double h, double step[2], double dir[3]) {
    double e[36];
    surface_evaluate(s, uv[0], uv[1], 1, e);
    const double* su = e + 3;
    const double* sv = e + 6;
    const double* n = e + 9;
    double t[3] = {w[0], w[1], w[2]};
    const double along = cf_dot(t, n);
    for (int i = 0; i < 3; ++i) t[i] -= along * n[i];
    if (!cf_unit(t)) return false;
    const double a = cf_dot(su, su), b = cf_dot(su, sv), c = cf_dot(sv, sv);
    const double det = a * c - b * b;
    if (!(std::fabs(det) > 1e-24)) return false;
    const double r1 = cf_dot(su, t) * h, r2 = cf_dot(sv, t) * h;
    step[0] = (c * r1 - b * r2) / det;
    step[1] = (a * r2 - b * r1) / det;
    for (int i = 0; i < 3; ++i) dir[i] = t[i];
    return true;
}

// One midpoint step of length h from `from`.
bool cf_walk_step(const Surface& s, const WalkPoint& from, double h, WalkPoint* to) {
    double step[2], dir[3];
    if (!cf_uv_step(s, from.uv, from.dir, h * 0.5, step, dir)) return false;
    const double mid[2] = {from.uv[0] + step[0], from.uv[1] + step[1]};
    if (!cf_uv_step(s, mid, dir, h, step, dir)) return false;
    WalkPoint w;
    w.uv[0] = from.uv[0] + step[0];
    w.uv[1] = from.uv[1] + step[1];
    double e[36];
    surface_evaluate(s, w.uv[0], w.uv[1], 1, e);
    for (int i = 0; i < 3; ++i) w.p[i] = e[i];
    // The direction carried on: the step's direction put into the new
    // tangent plane.
    double d[3] = {dir[0], dir[1], dir[2]};
    const double along = cf_dot(d, e + 9);
    for (int i = 0; i < 3; ++i) d[i] -= along * e[9 + i];
    if (!cf_unit(d)) return false;
    for (int i = 0; i < 3; ++i) w.dir[i] = d[i];
    *to = w;
    return true;
}

constexpr int kWalkSteps = 64;

// The start of the walk for the curve's point at t: the point taken to the
// surface and the direction n x t (times side).
bool cf_start(const Curve& c, const Surface& s, double t, int side, WalkPoint* w) {
    double pd[6];
    evaluate(c, t, 1, pd);
    const SurfacePoint sp = surface_closest_point(s, pd);
    double e[36];
    surface_evaluate(s, sp.uv[0], sp.uv[1], 1, e);
    double d[3];
    cf_cross(e + 9, pd + 3, d);
    if (!cf_unit(d)) return false;
    w->uv[0] = sp.uv[0];
    w->uv[1] = sp.uv[1];
    for (int i = 0; i < 3; ++i) {
        w->p[i] = e[i];
        w->dir[i] = d[i] * side;
    }
    return true;
}

// The offset point of one start by the method; false where none is found.
bool cf_offset_point(const Surface& s, const WalkPoint& start, double distance, int method, double out[3]) {
    if (distance == 0) {
        for (int i = 0; i < 3; ++i) out[i] = start.p[i];
        return true;
    }
    if (method == face_offset_tangent) {
        const double q[3] = {start.p[0] + distance * start.dir[0], start.p[1] + distance * start.dir[1],
                             start.p[2] + distance * start.dir[2]};
        const SurfacePoint sp = surface_closest_point(s, q);
        for (int i = 0; i < 3; ++i) out[i] = sp.point[i];
        return true;
    }
    const double h = distance / kWalkSteps;
    WalkPoint w = start;
    if (method == face_offset_arc) {
        for (int k = 0; k < kWalkSteps; ++k)
            if (!cf_walk_step(s, w, h, &w)) return false;
        for (int i = 0; i < 3; ++i) out[i] = w.p[i];
        return true;
    }
    // Chord: walk until the straight distance is passed, then halve the
    // last step until it is met.
    for (int k = 0; k < 8 * kWalkSteps; ++k) {
        WalkPoint next;
        if (!cf_walk_step(s, w, h, &next)) return false;
        if (cf_distance(next.p, start.p) >= distance) {
            double lo = 0, hi = 1;
            WalkPoint at = next;
            for (int it = 0; it < 50; ++it) {
                const double f = 0.5 * (lo + hi);
                if (!cf_walk_step(s, w, h * f, &at)) return false;
                (cf_distance(at.p, start.p) < distance ? lo : hi) = f;
            }
            for (int i = 0; i < 3; ++i) out[i] = at.p[i];
            return true;
        }
        w = next;
    }
    return false;
}

struct Sampled {
    double p[3];
    bool ok;
};

// The offset point at curve parameter t; `ok` false where it is not found
// or (trimmed) leaves the face.
Sampled cf_sample(const Curve& c, const Surface& s, const Topology& t, int face, double param, double distance,
                  int side, const FaceOffsetOptions& o) {
    Sampled out{{0, 0, 0}, false};
    WalkPoint w;
    if (!cf_start(c, s, param, side, &w)) return out;
    if (!cf_offset_point(s, w, distance, o.method, out.p)) return out;
    out.ok = true;
    if (o.trim) {
        const SurfacePoint fp = face_closest_point(t, face, out.p);
        out.ok = fp.distance <= std::max(1e-6, o.tolerance * 1e-2);
    }
    return out;
}

Curve cf_fit(std::vector<std::array<double, 3>> pts, bool periodic) {
    std::vector<FitPoint> fp;
    double at = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i > 0) {
            const double d = cf_distance(pts[i].data(), pts[i - 1].data());
            if (d < 1e-9 && !(periodic && i + 1 == pts.size())) continue;
            at += d;
        }
        FitPoint f{};
        for (int k = 0; k < 3; ++k) f.point[k] = pts[i][k];
        f.parameter = at;
        fp.push_back(f);
    }
    if (periodic && fp.size() > 1) {
        for (int k = 0; k < 3; ++k) fp.back().point[k] = fp.front().point[k];
    }
    if (fp.size() < 2) return Curve();
    const int degree = static_cast<int>(std::min<size_t>(3, fp.size() - 1));
    if (periodic && fp.size() < 5) periodic = false;
    return fit_through_points(degree, periodic, fp);
}

// The runs of consecutive good samples (for a closed curve a run across
// the seam joins its two ends).
std::vector<std::vector<std::array<double, 3>>> cf_runs(const std::vector<Sampled>& s, bool closed, bool* whole) {
    std::vector<std::vector<std::array<double, 3>>> runs;
    std::vector<std::array<double, 3>> cur;
    bool all = true;
    for (const Sampled& x : s) {
        if (x.ok) {
            cur.push_back({x.p[0], x.p[1], x.p[2]});
        } else {
            all = false;
            if (!cur.empty()) runs.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) runs.push_back(cur);
    *whole = all;
    if (closed && !all && runs.size() > 1 && s.front().ok && s.back().ok) {
        // The last run continues into the first (the last sample is the first).
        std::vector<std::array<double, 3>> joined = runs.back();
        joined.insert(joined.end(), runs.front().begin() + 1, runs.front().end());
        runs.front() = joined;
        runs.pop_back();
    }
    return runs;
}

double cf_turn(const double* a, const double* b, const double* c) {
    double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
    if (!cf_unit(u) || !cf_unit(v)) return 0;
    return std::acos(std::max(-1.0, std::min(1.0, cf_dot(u, v)))) * 180.0 / M_PI;
}

}  // namespace

std::vector<Curve> offset_in_face(const Curve& c, const Topology& t, int face, double distance, int side,
                                  const FaceOffsetOptions& o) {
    if (!std::isfinite(distance) || !std::isfinite(o.tolerance) || !(o.tolerance > 0) || !std::isfinite(o.angle))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an offset or tolerance that is not finite");
    if (t.IsNull() || face < 0 || face >= face_count(t))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d out of range", face);
    if (distance < 0) {
        distance = -distance;
        side = -side;
    }
    const Surface s = face_surface_of(t, face);
    const Range r = ask_range(c);
    const bool closed = is_closed(c);
    std::vector<Curve> out;
    for (int n = 16;; n *= 2) {
        std::vector<Sampled> samples;
        for (int i = 0; i <= n; ++i) {
            const double param = r.start + (r.end - r.start) * i / n;
            samples.push_back(cf_sample(c, s, t, face, param, distance, side, o));
        }
        bool whole = false;
        auto runs = cf_runs(samples, closed, &whole);
        out.clear();
        bool good = true;
        for (auto& run : runs) {
            if (o.reverse) std::reverse(run.begin(), run.end());
            if (n < 512)
                for (size_t k = 2; k < run.size() && good; ++k)
                    good = cf_turn(run[k - 2].data(), run[k - 1].data(), run[k].data()) <= o.angle;
            const Curve fit = cf_fit(run, closed && whole);
            if (!fit.IsNull()) out.push_back(fit);
        }
        if (n >= 512) break;
        // The fit against the offset points halfway between samples.
        for (int i = 0; i < n && good; ++i) {
            if (!samples[i].ok || !samples[i + 1].ok) continue;
            const double param = r.start + (r.end - r.start) * (i + 0.5) / n;
            const Sampled mid = cf_sample(c, s, t, face, param, distance, side, o);
            if (!mid.ok) continue;
            double best = HUGE_VAL;
            for (const Curve& f : out) best = std::min(best, closest_point(f, mid.p).distance);
            good = best <= o.tolerance;
        }
        if (good) break;
    }
    return out;
}

bool face_offset_reference(const Curve& c, const Topology& t, int face, double point[3], double direction[3]) {
    if (t.IsNull() || face < 0 || face >= face_count(t)) return false;
    const Surface s = face_surface_of(t, face);
    WalkPoint w;
    if (!cf_start(c, s, ask_range(c).start, 1, &w)) return false;
    for (int i = 0; i < 3; ++i) {
        point[i] = w.p[i];
        direction[i] = w.dir[i];
    }
    return true;
}

namespace {

// The sheet of a curve swept along d by `reach` both ways.
TopoDS_Shape cf_sweep(const Curve& c, const gp_Vec& d, double reach) {
    Handle(Geom_Curve) g = Handle(Geom_Curve)::DownCast(engine_curve_of(c)->Copy());
    gp_Trsf back;
    back.SetTranslation(-d * reach);
    g->Transform(back);
    const Range r = ask_range(c);
    BRepBuilderAPI_MakeEdge edge(g, r.start, r.end);
    if (!edge.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no edge of the curve");
    BRepPrimAPI_MakePrism prism(edge.Edge(), d * (2 * reach));
    if (!prism.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the curve does not sweep");
    return prism.Shape();
}

}  // namespace

std::vector<Curve> combined_projection(const Curve& a, const double da[3], const Curve& b, const double db[3],
                                       double join) {
    return guarded("combined projection", [&] {
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(da[k]) || !std::isfinite(db[k]))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a direction that is not finite");
        gp_Vec va(da[0], da[1], da[2]), vb(db[0], db[1], db[2]);
        if (va.Magnitude() < 1e-12 || vb.Magnitude() < 1e-12)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a direction of no length");
        va.Normalize();
        vb.Normalize();
        // Past the box of both curves, from any of their points.
        std::vector<double> xyz;
        sample(a, 1e-3, &xyz);
        sample(b, 1e-3, &xyz);
        double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (size_t i = 0; i + 2 < xyz.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], xyz[i + k]);
                hi[k] = std::max(hi[k], xyz[i + k]);
            }
        double diagonal = 0;
        for (int k = 0; k < 3; ++k) diagonal += (hi[k] - lo[k]) * (hi[k] - lo[k]);
        const double reach = 2 * std::sqrt(diagonal) + 1;
        EngineBooleanOptions eo;
        eo.approximate = true;
        const auto section = engine_boolean(engine_section, cf_sweep(a, va, reach), cf_sweep(b, vb, reach), eo);
        if (!engine_boolean_done(*section)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sheets do not cut");
        std::vector<Curve> out;
        for (TopExp_Explorer e(section->Shape(), TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            double f = 0, l = 0;
            Handle(Geom_Curve) g = BRep_Tool::Curve(edge, f, l);
            if (g.IsNull() || l - f < 1e-12) continue;
            out.push_back(engine_curve(new Geom_TrimmedCurve(g, f, l)));
        }
        if (join > 0 && out.size() > 1) {
            try {
                out = {concatenate(out, join)};
            } catch (const std::exception&) {
                // Pieces that do not all meet stay apart.
            }
        }
        return out;
    });
}

}  // namespace KN

namespace KN {

Curve bridge_curve(const BridgeEnd& a, const BridgeEnd& b) {
    double chord[3];
    for (int k = 0; k < 3; ++k) chord[k] = b.point[k] - a.point[k];
    const double len = std::sqrt(cf_dot(chord, chord));
    double ua[3] = {a.derivative[0], a.derivative[1], a.derivative[2]};
    double ub[3] = {b.derivative[0], b.derivative[1], b.derivative[2]};
    if (!(len > KN_distance_tolerance) || !std::isfinite(len) || !cf_unit(ua) || !cf_unit(ub) ||
        !(a.magnitude > 0) || !(b.magnitude > 0) || !std::isfinite(a.magnitude * b.magnitude))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a bridge of no chord or tangent");
    const bool quintic = a.match_curvature || b.match_curvature;
    const int degree = quintic ? 5 : 3;
    BSplineData d;
    d.degree = degree;
    d.knots.assign(degree + 1, 0.0);
    d.knots.insert(d.knots.end(), degree + 1, 1.0);
    d.poles.assign(3 * (degree + 1), 0.0);
    double da[3], db[3], sa[3] = {0, 0, 0}, sb[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        da[k] = ua[k] * a.magnitude * len;
        db[k] = ub[k] * b.magnitude * len;
    }
    // The second derivative for a curvature: |C'|^2 times the curvature
    // vector's part across the tangent.
    if (a.match_curvature) {
        const double along = cf_dot(a.curvature, ua), s2 = cf_dot(da, da);
        for (int k = 0; k < 3; ++k) sa[k] = s2 * (a.curvature[k] - along * ua[k]);
    }
    if (b.match_curvature) {
        const double along = cf_dot(b.curvature, ub), s2 = cf_dot(db, db);
        for (int k = 0; k < 3; ++k) sb[k] = s2 * (b.curvature[k] - along * ub[k]);
    }
    double* p = d.poles.data();
    for (int k = 0; k < 3; ++k) {
        p[k] = a.point[k];
        p[3 * degree + k] = b.point[k];
        p[3 + k] = a.point[k] + da[k] / degree;
        p[3 * (degree - 1) + k] = b.point[k] - db[k] / degree;
        if (quintic) {
            // C''(0) = 20 (P2 - 2 P1 + P0), C''(1) = 20 (P5 - 2 P4 + P3).
            p[6 + k] = 2 * p[3 + k] - p[k] + sa[k] / 20;
            p[9 + k] = 2 * p[12 + k] - p[15 + k] + sb[k] / 20;
        }
    }
    for (double v : d.poles)
        if (!std::isfinite(v)) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a bridge that is not finite");
    return make_bspline(d);
}

}  // namespace KN

namespace KN {

bool cylinder_development(const double axis_point[3], const double axis[3], double radius, const Frame& plane,
                          double cut, double tolerance, Development* d) {
    double a[3] = {axis[0], axis[1], axis[2]}, n[3] = {plane.z[0], plane.z[1], plane.z[2]};
    if (!cf_unit(a) || !cf_unit(n) || !(radius > 0) || !std::isfinite(radius) || !std::isfinite(cut)) return false;
    if (std::fabs(cf_dot(a, n)) > 1e-6) return false;
    double rel[3];
    for (int k = 0; k < 3; ++k) rel[k] = axis_point[k] - plane.origin[k];
    const double dist = cf_dot(rel, n);
    if (!(std::fabs(std::fabs(dist) - radius) <= std::max(tolerance, 1e-9))) return false;
    Development out;
    for (int k = 0; k < 3; ++k) {
        out.axis_point[k] = axis_point[k];
        out.axis[k] = a[k];
        out.contact[k] = axis_point[k] - dist * n[k];
        out.e0[k] = (dist > 0 ? -1 : 1) * n[k];
    }
    cf_cross(out.axis, out.e0, out.e1);
    out.radius = radius;
    out.cut = cut;
    *d = out;
    return true;
}

bool cone_development(const double apex[3], const double axis[3], double half_angle, const Frame& plane, double cut,
                      double tolerance, Development* d) {
    double a[3] = {axis[0], axis[1], axis[2]}, n[3] = {plane.z[0], plane.z[1], plane.z[2]};
    if (!cf_unit(a) || !cf_unit(n) || !(half_angle > 0) || !(half_angle < M_PI / 2) || !std::isfinite(cut))
        return false;
    const double na = cf_dot(n, a);
    if (std::fabs(std::fabs(na) - std::sin(half_angle)) > 1e-6) return false;
    double rel[3];
    for (int k = 0; k < 3; ++k) rel[k] = apex[k] - plane.origin[k];
    if (!(std::fabs(cf_dot(rel, n)) <= std::max(tolerance, 1e-9))) return false;
    // The normal is s (cos(a) e0 - sin(a) axis): e0 is its part square to
    // the axis, turned by s = -sign(n . axis).
    Development out;
    double e0[3];
    for (int k = 0; k < 3; ++k) e0[k] = (na > 0 ? -1 : 1) * (n[k] - na * a[k]);
    if (!cf_unit(e0)) return false;
    for (int k = 0; k < 3; ++k) {
        out.axis_point[k] = out.contact[k] = apex[k];
        out.axis[k] = a[k];
        out.e0[k] = e0[k];
        out.generator[k] = std::cos(half_angle) * a[k] + std::sin(half_angle) * e0[k];
    }
    cf_cross(out.axis, out.e0, out.e1);
    out.cone = true;
    out.half_angle = half_angle;
    out.cut = cut;
    *d = out;
    return true;
}

namespace {

// The angle about the axis of a point off it (w from the axis point),
// its start in [cut - 2 pi, cut), the rest continuous with `previous`.
double cf_angle_about(const Development& d, const double w[3], double* previous) {
    double th = std::atan2(cf_dot(w, d.e1), cf_dot(w, d.e0));
    if (std::isnan(*previous)) {
        while (th >= d.cut) th -= 2 * M_PI;
        while (th < d.cut - 2 * M_PI) th += 2 * M_PI;
    } else {
        while (th - *previous > M_PI) th -= 2 * M_PI;
        while (th - *previous < -M_PI) th += 2 * M_PI;
    }
    *previous = th;
    return th;
}

void cf_develop_cone_point(const Development& d, bool unwrap, const double in[3], double* previous, double out[3]) {
    double w[3];
    for (int k = 0; k < 3; ++k) w[k] = in[k] - d.axis_point[k];
    const double sa = std::sin(d.half_angle), ca = std::cos(d.half_angle);
    if (!unwrap) {
        const double x = cf_dot(w, d.generator), y = cf_dot(w, d.e1);
        const double rho = std::hypot(x, y), phi = std::atan2(y, x) / sa;
        for (int k = 0; k < 3; ++k)
            out[k] = d.axis_point[k] + rho * (ca * d.axis[k] + sa * (std::cos(phi) * d.e0[k] + std::sin(phi) * d.e1[k]));
        return;
    }
    // Taken square to the generator through it: its distance along the
    // cone from the apex, and its angle about the axis.
    const double phi = cf_angle_about(d, w, previous);
    double g[3];
    for (int k = 0; k < 3; ++k) g[k] = ca * d.axis[k] + sa * (std::cos(phi) * d.e0[k] + std::sin(phi) * d.e1[k]);
    const double rho = cf_dot(w, g), psi = phi * sa;
    for (int k = 0; k < 3; ++k) out[k] = d.axis_point[k] + rho * (std::cos(psi) * d.generator[k] + std::sin(psi) * d.e1[k]);
}

}  // namespace

void develop_point(const Development& d, bool unwrap, const double in[3], double* previous, double out[3]) {
    if (d.cone) {
        cf_develop_cone_point(d, unwrap, in, previous, out);
        return;
    }
    double v[3];
    for (int k = 0; k < 3; ++k) v[k] = in[k] - d.contact[k];
    const double h = cf_dot(v, d.axis);
    if (!unwrap) {
        const double s = cf_dot(v, d.e1), th = s / d.radius;
        for (int k = 0; k < 3; ++k)
            out[k] = d.axis_point[k] + h * d.axis[k] + d.radius * (std::cos(th) * d.e0[k] + std::sin(th) * d.e1[k]);
        return;
    }
    double w[3];
    for (int k = 0; k < 3; ++k) w[k] = in[k] - d.axis_point[k];
    const double th = cf_angle_about(d, w, previous);
    for (int k = 0; k < 3; ++k) out[k] = d.contact[k] + h * d.axis[k] + d.radius * th * d.e1[k];
}

Curve develop_curve(const Curve& c, const Development& d, bool unwrap, double tolerance) {
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a fit tolerance of %g", tolerance);
    const Range r = ask_range(c);
    const bool closed = is_closed(c);
    Curve fit;
    for (int n = 16;; n *= 2) {
        std::vector<std::array<double, 3>> pts;
        std::vector<double> angles;
        double previous = NAN;
        for (int i = 0; i <= n; ++i) {
            double p[3], q[3];
            evaluate(c, r.start + (r.end - r.start) * i / n, 0, p);
            develop_point(d, unwrap, p, &previous, q);
            pts.push_back({q[0], q[1], q[2]});
            angles.push_back(previous);
        }
        // A closed curve stays closed only where its ends meet again.
        const bool periodic = closed && cf_distance(pts.front().data(), pts.back().data()) <= tolerance;
        fit = cf_fit(pts, periodic);
        if (fit.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the curve develops to a point");
        if (n >= 1024) break;
        bool good = true;
        for (int i = 0; i < n && good; ++i) {
            double p[3], q[3];
            evaluate(c, r.start + (r.end - r.start) * (i + 0.5) / n, 0, p);
            double at = angles[static_cast<size_t>(i)];
            develop_point(d, unwrap, p, &at, q);
            good = closest_point(fit, q).distance <= tolerance;
        }
        if (good) break;
    }
    return fit;
}

}  // namespace KN
