// The sketch's constraint solver (sketch_solver.h).
#include "host/sketch/sketch_solver.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseQR>
#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "host/error/error.h"

namespace {

constexpr int kSketchSolverBadGeometry = 910035;  // a constraint names a point the geometry does not have

// A value with its derivatives by the unknowns (sparse; an unknown may
// appear more than once, the entries add up).
struct SksD {
    double v = 0;
    std::vector<std::pair<int, double>> g;
};

SksD sks_const(double v) { return SksD{v, {}}; }
SksD sks_var(int i, double v) { return SksD{v, {{i, 1.0}}}; }

SksD operator+(const SksD& a, const SksD& b) {
    SksD r{a.v + b.v, a.g};
    r.g.insert(r.g.end(), b.g.begin(), b.g.end());
    return r;
}
SksD operator*(const SksD& a, double k) {
    SksD r{a.v * k, a.g};
    for (auto& e : r.g) e.second *= k;
    return r;
}
SksD operator-(const SksD& a, const SksD& b) { return a + b * -1.0; }
SksD operator*(const SksD& a, const SksD& b) {
    SksD r{a.v * b.v, {}};
    r.g.reserve(a.g.size() + b.g.size());
    for (const auto& e : a.g) r.g.emplace_back(e.first, e.second * b.v);
    for (const auto& e : b.g) r.g.emplace_back(e.first, e.second * a.v);
    return r;
}
SksD sks_sqrt(const SksD& a) {
    const double s = std::sqrt(std::max(a.v, 0.0));
    const double k = s > 1e-300 ? 0.5 / s : 0.0;
    SksD r{s, a.g};
    for (auto& e : r.g) e.second *= k;
    return r;
}
SksD sks_div(const SksD& a, const SksD& b) {
    // (a/b)' = a'/b - a b'/b^2
    const double inv = std::fabs(b.v) > 1e-300 ? 1.0 / b.v : 0.0;
    SksD r{a.v * inv, {}};
    for (const auto& e : a.g) r.g.emplace_back(e.first, e.second * inv);
    for (const auto& e : b.g) r.g.emplace_back(e.first, -e.second * a.v * inv * inv);
    return r;
}
SksD sks_cos(const SksD& a) {
    SksD r{std::cos(a.v), a.g};
    for (auto& e : r.g) e.second *= -std::sin(a.v);
    return r;
}
SksD sks_sin(const SksD& a) {
    SksD r{std::sin(a.v), a.g};
    for (auto& e : r.g) e.second *= std::cos(a.v);
    return r;
}
// atan2(y, x), its derivative (x dy - y dx) / (x^2 + y^2).
SksD sks_atan2(const SksD& y, const SksD& x) {
    const double r2 = x.v * x.v + y.v * y.v;
    const double k = r2 > 1e-300 ? 1.0 / r2 : 0.0;
    SksD r{std::atan2(y.v, x.v), {}};
    r.g.reserve(y.g.size() + x.g.size());
    for (const auto& e : y.g) r.g.emplace_back(e.first, e.second * x.v * k);
    for (const auto& e : x.g) r.g.emplace_back(e.first, -e.second * y.v * k);
    return r;
}

struct SksP {
    SksD x, y;
};
SksP operator-(const SksP& a, const SksP& b) { return {a.x - b.x, a.y - b.y}; }
SksP operator+(const SksP& a, const SksP& b) { return {a.x + b.x, a.y + b.y}; }
SksD sks_cross(const SksP& a, const SksP& b) { return a.x * b.y - a.y * b.x; }
SksD sks_dot(const SksP& a, const SksP& b) { return a.x * b.x + a.y * b.y; }
SksD sks_norm(const SksP& a) { return sks_sqrt(sks_dot(a, a)); }
SksP sks_unit(const SksP& a) {
    const SksD n = sks_norm(a);
    return {sks_div(a.x, n), sks_div(a.y, n)};
}

bool sks_has_unknowns(const SKS::Geom& g) { return g.kind != SKS::geom_datum_line && !g.fixed; }
// The values of a geometry that are its own (a closed arc's angles are
// only where its record starts it: no unknowns, nothing to hold).
int sks_value_count(const SKS::Geom& g) {
    return SKS::is_closed_arc(g) ? 3 : static_cast<int>(g.values.size());
}
int sks_unknown_count(const SKS::Geom& g) { return sks_has_unknowns(g) ? sks_value_count(g) : 0; }

// The geometry of a system at unknowns `x`, as differentiable values.
class SksModel {
public:
    SksModel(const SKS::System& s, const std::vector<double>* x) : s_(s), x_(x), offset_(&own_offset_) {
        int n = 0;
        for (const SKS::Geom& g : s.geoms) {
            own_offset_.push_back(sks_has_unknowns(g) ? n : -1);
            n += sks_unknown_count(g);
        }
        count_ = n;
    }
    // With the first unknown of each geometry (-1: none) worked out before.
    SksModel(const SKS::System& s, const std::vector<int>& offsets, int count)
        : s_(s), x_(nullptr), offset_(&offsets), count_(count) {}
    SksModel(const SksModel&) = delete;
    SksModel& operator=(const SksModel&) = delete;
    int count() const { return count_; }
    int offset(int g) const { return (*offset_)[g]; }

    const SKS::Geom& geom(int g) const {
        if (g < 0 || g >= static_cast<int>(s_.geoms.size()))
            ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no geometry %d", g);
        return s_.geoms[g];
    }
    // Value i of geometry g (an unknown, or a constant for a datum).
    SksD value(int g, int i) const {
        const SKS::Geom& gm = geom(g);
        if ((*offset_)[g] < 0 || i >= sks_value_count(gm)) return sks_const(gm.values[i]);
        const int k = (*offset_)[g] + i;
        return sks_var(k, x_ ? (*x_)[k] : gm.values[i]);
    }
    SksP pair(int g, int i) const { return {value(g, i), value(g, i + 1)}; }

    SksP point(const SKS::Ref& r) const {
        const SKS::Geom& g = geom(r.geom);
        switch (g.kind) {
        case SKS::geom_point:
            return pair(r.geom, 0);
        case SKS::geom_line:
        case SKS::geom_datum_line:
            if (r.where == SKS::where_start) return pair(r.geom, 0);
            if (r.where == SKS::where_end && g.kind == SKS::geom_line) return pair(r.geom, 2);
            break;
        case SKS::geom_arc: {
            if (r.where == SKS::where_centre) return pair(r.geom, 0);
            if (r.where != SKS::where_start && r.where != SKS::where_end) break;
            const SksD a = value(r.geom, r.where == SKS::where_start ? 3 : 4), rad = value(r.geom, 2);
            return pair(r.geom, 0) + SksP{rad * sks_cos(a), rad * sks_sin(a)};
        }
        case SKS::geom_ellipse: {
            if (r.where == SKS::where_centre || r.where == SKS::where_ellipse_centre) return pair(r.geom, 0);
            if (r.where != SKS::where_start && r.where != SKS::where_end) break;
            return ellipse_at(r.geom, value(r.geom, r.where == SKS::where_start ? 5 : 6));
        }
        case SKS::geom_spline: {
            const int n = static_cast<int>(g.values.size() / 2);
            if (r.where == SKS::where_start && n > 0) return pair(r.geom, 0);
            if (r.where == SKS::where_end && n > 0) return pair(r.geom, 2 * (n - 1));
            if (r.where == SKS::where_defining && r.index >= 0 && r.index < n) return pair(r.geom, 2 * r.index);
            break;
        }
        default:
            break;
        }
        ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "geometry %d has no point %d", r.geom, r.where);
    }
    SksP ellipse_at(int g, const SksD& t) const {
        const SksD a = value(g, 2), b = value(g, 3), rot = value(g, 4);
        const SksD c = sks_cos(rot), s = sks_sin(rot);
        const SksD u = a * sks_cos(t), v = b * sks_sin(t);
        return pair(g, 0) + SksP{u * c - v * s, u * s + v * c};
    }
    bool is_linear(int g) const {
        const int k = geom(g).kind;
        return k == SKS::geom_line || k == SKS::geom_datum_line;
    }
    // A line's base point and direction (a datum's are constants).
    SksP base(int g) const { return pair(g, 0); }
    SksP direction(int g) const {
        const SKS::Geom& gm = geom(g);
        if (gm.kind == SKS::geom_datum_line) return pair(g, 2);
        if (gm.kind == SKS::geom_line) return pair(g, 2) - pair(g, 0);
        if (gm.kind == SKS::geom_ellipse) {
            const SksD rot = value(g, 4);
            return {sks_cos(rot), sks_sin(rot)};
        }
        ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "geometry %d has no direction", g);
    }
    SksD radius(int g) const {
        if (geom(g).kind != SKS::geom_arc)
            ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "geometry %d has no radius", g);
        return value(g, 2);
    }
    SksP centre(int g) const {
        const int k = geom(g).kind;
        if (k != SKS::geom_arc && k != SKS::geom_ellipse)
            ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "geometry %d has no centre", g);
        return pair(g, 0);
    }

private:
    const SKS::System& s_;
    const std::vector<double>* x_;
    std::vector<int> own_offset_;
    const std::vector<int>* offset_;
    int count_ = 0;
};

bool sks_is_point_ref(const SKS::System& s, const SKS::Ref& r) {
    return r.geom >= 0 && r.geom < static_cast<int>(s.geoms.size()) &&
           (s.geoms[r.geom].kind == SKS::geom_point || r.where != SKS::where_whole);
}

constexpr double kSketchSolverDegree = 0.017453292519943295;  // radians

// The line or datum of a dimension's reference (a line's end names the line).
int sks_dim_line(const SksModel& m, const SKS::Ref& r) {
    if (!m.is_linear(r.geom))
        ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "geometry %d is no line", r.geom);
    return r.geom;
}

// The length of a line or arc of a perimeter.
SksD sks_length(const SksModel& m, int g) {
    const int k = m.geom(g).kind;
    if (k == SKS::geom_line) return sks_norm(m.direction(g));
    if (k == SKS::geom_arc) return m.radius(g) * (m.value(g, 4) - m.value(g, 3));
    ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no length of a geometry of kind %d", k);
}

// The angle from line a's direction to line b's (radians, -pi to pi).
SksD sks_angle(const SksModel& m, const SKS::Constraint& c) {
    const SksP u = m.direction(sks_dim_line(m, c.a)), w = m.direction(sks_dim_line(m, c.b));
    return sks_atan2(sks_cross(u, w), sks_dot(u, w));
}

// What a length dimension measures on the side `side` (+1 or -1: a
// distance's direction).
SksD sks_dimension(const SksModel& m, const SKS::Constraint& c, double side) {
    switch (c.kind) {
    case SKS::con_radius_dim:
        return m.radius(c.a.geom);
    case SKS::con_diameter_dim:
        return m.radius(c.a.geom) * 2.0;
    case SKS::con_horizontal_dim:
        return (m.point(c.b).x - m.point(c.a).x) * side;
    case SKS::con_vertical_dim:
        return (m.point(c.b).y - m.point(c.a).y) * side;
    case SKS::con_parallel_dim:
        return sks_norm(m.point(c.b) - m.point(c.a));
    case SKS::con_perpendicular_dim: {
        const int line = sks_dim_line(m, c.a);
        return sks_cross(sks_unit(m.direction(line)), m.point(c.b) - m.base(line)) * side;
    }
    case SKS::con_perimeter_dim: {
        SksD sum = sks_const(0);
        for (const SKS::Ref* r : {&c.a, &c.b, &c.c})
            if (r->geom >= 0) sum = sum + sks_length(m, r->geom);
        for (const SKS::Ref& r : c.more) sum = sum + sks_length(m, r.geom);
        return sum;
    }
    default:
        ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no dimension of kind %d", c.kind);
    }
}
double sks_side(const SKS::Constraint& c) { return c.keep.size() > 1 ? c.keep[1] : 1.0; }

// The angle's residual: the angle less the value on its side (degrees in
// keep[0]), taken round to -pi to pi, so that its one root is the angle at
// the value (a sine of the difference is also zero half a turn away, where a
// large change of the value drew the line pointing back).  Its jump lies
// half a turn from the root, where no solve that converges goes.
SksD sks_angle_residual(const SksModel& m, const SKS::Constraint& c) {
    SksD a = sks_angle(m, c);
    const double target = sks_side(c) * (c.keep.empty() ? 0.0 : c.keep[0]) * kSketchSolverDegree;
    a.v = std::remainder(a.v - target, 2 * M_PI);
    return a;
}

// The residuals of one constraint.
std::vector<SksD> sks_residuals(const SksModel& m, const SKS::System& s, const SKS::Constraint& c) {
    std::vector<SksD> r;
    auto keep = [&](size_t i) { return i < c.keep.size() ? c.keep[i] : 0.0; };
    switch (c.kind) {
    case SKS::con_fixed:
        if (sks_is_point_ref(s, c.a)) {
            const SksP p = m.point(c.a);
            r = {p.x - sks_const(keep(0)), p.y - sks_const(keep(1))};
        } else {
            const int n = sks_value_count(m.geom(c.a.geom));
            for (int i = 0; i < n; ++i) r.push_back(m.value(c.a.geom, i) - sks_const(keep(static_cast<size_t>(i))));
        }
        break;
    case SKS::con_fixed_x:
    case SKS::con_fixed_y: {
        const SksP p = m.point(c.a);
        r = {c.kind == SKS::con_fixed_x ? p.x - sks_const(keep(0)) : p.y - sks_const(keep(1))};
        break;
    }
    case SKS::con_horizontal:
        r = {m.direction(c.a.geom).y};
        break;
    case SKS::con_vertical:
        r = {m.direction(c.a.geom).x};
        break;
    case SKS::con_parallel:
        r = {sks_cross(sks_unit(m.direction(c.a.geom)), sks_unit(m.direction(c.b.geom)))};
        break;
    case SKS::con_perpendicular:
        r = {sks_dot(sks_unit(m.direction(c.a.geom)), sks_unit(m.direction(c.b.geom)))};
        break;
    case SKS::con_collinear: {
        int a = c.a.geom, b = c.b.geom;
        if (m.geom(b).kind == SKS::geom_datum_line) std::swap(a, b);
        const SksP u = sks_unit(m.direction(a)), p = m.base(a);
        r = {sks_cross(u, m.point({b, SKS::where_start, 0}) - p), sks_cross(u, m.point({b, SKS::where_end, 0}) - p)};
        break;
    }
    case SKS::con_equal_length:
        r = {sks_norm(m.direction(c.a.geom)) - sks_norm(m.direction(c.b.geom))};
        break;
    case SKS::con_equal_radius:
        r = {m.radius(c.a.geom) - m.radius(c.b.geom)};
        break;
    case SKS::con_constant_length:
        r = {sks_norm(m.direction(c.a.geom)) - sks_const(keep(0))};
        break;
    case SKS::con_constant_angle:
        r = {sks_cross(sks_unit(m.direction(c.a.geom)), SksP{sks_const(keep(0)), sks_const(keep(1))})};
        break;
    case SKS::con_coincident: {
        const SksP d = m.point(c.a) - m.point(c.b);
        r = {d.x, d.y};
        break;
    }
    case SKS::con_concentric: {
        const SksP d = m.centre(c.a.geom) - m.centre(c.b.geom);
        r = {d.x, d.y};
        break;
    }
    case SKS::con_point_on_string:
    case SKS::con_point_on_curve: {
        const SKS::Ref& pr = sks_is_point_ref(s, c.a) ? c.a : c.b;
        const int curve = (&pr == &c.a ? c.b : c.a).geom;
        const SksP p = m.point(pr);
        const int k = m.geom(curve).kind;
        if (m.is_linear(curve)) {
            r = {sks_cross(sks_unit(m.direction(curve)), p - m.base(curve))};
        } else if (k == SKS::geom_arc) {
            r = {sks_norm(p - m.centre(curve)) - m.radius(curve)};
        } else if (k == SKS::geom_ellipse) {
            const SksP q = p - m.centre(curve);
            const SksD rot = m.value(curve, 4), a = m.value(curve, 2), b = m.value(curve, 3);
            const SksD u = sks_div(sks_dot(q, {sks_cos(rot), sks_sin(rot)}), a);
            const SksD v = sks_div(sks_dot(q, {sks_const(0) - sks_sin(rot), sks_cos(rot)}), b);
            r = {(u * u + v * v - sks_const(1)) * a};
        } else if (k == SKS::geom_spline && m.geom(curve).fixed) {
            // Its polyline: the distance from the nearest segment's line.
            const std::vector<double>& q = m.geom(curve).values;
            size_t best = 0;
            double best_d = HUGE_VAL;
            for (size_t i = 0; i + 3 < q.size(); i += 2) {
                const double ax = q[i], ay = q[i + 1], dx = q[i + 2] - ax, dy = q[i + 3] - ay;
                const double l2 = dx * dx + dy * dy;
                double t = l2 > 0 ? ((p.x.v - ax) * dx + (p.y.v - ay) * dy) / l2 : 0;
                t = std::min(1.0, std::max(0.0, t));
                const double d = std::hypot(p.x.v - ax - t * dx, p.y.v - ay - t * dy);
                if (d < best_d) best_d = d, best = i;
            }
            if (q.size() < 4) ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "a curve of no length");
            const SksP a = m.pair(curve, static_cast<int>(best)), b = m.pair(curve, static_cast<int>(best) + 2);
            r = {sks_cross(sks_unit(b - a), p - a)};
        } else {
            ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no point on a curve of kind %d", k);
        }
        break;
    }
    case SKS::con_midpoint: {
        const SKS::Ref& pr = sks_is_point_ref(s, c.a) ? c.a : c.b;
        const int curve = (&pr == &c.a ? c.b : c.a).geom;
        const SksP p = m.point(pr);
        SksP mid;
        if (m.geom(curve).kind == SKS::geom_line) {
            const SksP a = m.point({curve, SKS::where_start, 0}), b = m.point({curve, SKS::where_end, 0});
            mid = {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
        } else if (m.geom(curve).kind == SKS::geom_arc) {
            const SksD t = (m.value(curve, 3) + m.value(curve, 4)) * 0.5, rad = m.radius(curve);
            mid = m.centre(curve) + SksP{rad * sks_cos(t), rad * sks_sin(t)};
        } else {
            ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no midpoint of a curve of kind %d", m.geom(curve).kind);
        }
        const SksP d = p - mid;
        r = {d.x, d.y};
        break;
    }
    case SKS::con_tangent: {
        int a = c.a.geom, b = c.b.geom;
        // At an end of an arc: the radius there is square to the line, or
        // runs through the other arc's centre (with the end held on the
        // other curve, as a fillet's is, this does not repeat that hold).
        // The geometry of a kind named at one of its ends (null: none).
        auto at_end = [&](int kind) -> const SKS::Ref* {
            for (const SKS::Ref* q : {&c.a, &c.b})
                if (m.geom(q->geom).kind == kind && (q->where == SKS::where_start || q->where == SKS::where_end))
                    return q;
            return nullptr;
        };
        const SKS::Ref* end = at_end(SKS::geom_arc);
        if (end) {
            const int other = end == &c.a ? b : a;
            const SksP radial = m.point(*end) - m.centre(end->geom);
            if (m.is_linear(other))
                r = {sks_dot(sks_unit(m.direction(other)), radial)};
            else if (m.geom(other).kind == SKS::geom_arc)
                r = {sks_cross(radial, m.centre(other) - m.centre(end->geom))};
            else
                ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no tangency of kinds %d and %d",
                            m.geom(end->geom).kind, m.geom(other).kind);
            break;
        }
        // At an end of a line that lies on the arc: the line square to the
        // radius there (the point on curve holds the end on the arc).
        end = at_end(SKS::geom_line);
        if (end) {
            const int other = end == &c.a ? b : a;
            if (m.geom(other).kind != SKS::geom_arc)
                ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no tangency at a line's end with kind %d",
                            m.geom(other).kind);
            r = {sks_dot(sks_unit(m.direction(end->geom)), m.point(*end) - m.centre(other))};
            break;
        }
        if (m.geom(a).kind == SKS::geom_arc && m.is_linear(b)) std::swap(a, b);
        if (m.is_linear(a) && m.geom(b).kind == SKS::geom_arc) {
            // The signed distance of the centre from the line is the radius
            // on the side it was on.
            const SksD d = sks_cross(sks_unit(m.direction(a)), m.centre(b) - m.base(a));
            r = {d - m.radius(b) * (keep(0) < 0 ? -1.0 : 1.0)};
        } else if (m.geom(a).kind == SKS::geom_arc && m.geom(b).kind == SKS::geom_arc) {
            const SksD d = sks_norm(m.centre(a) - m.centre(b));
            const int mode = static_cast<int>(keep(0));
            if (mode == 2)
                r = {d - (m.radius(a) - m.radius(b))};
            else if (mode == 3)
                r = {d - (m.radius(b) - m.radius(a))};
            else
                r = {d - (m.radius(a) + m.radius(b))};
        } else {
            ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no tangency of kinds %d and %d",
                        m.geom(a).kind, m.geom(b).kind);
        }
        break;
    }
    case SKS::con_mirror: {
        // b is a's image in the line c: every point reflects, lengths keep,
        // directions turn to 2 theta - phi (an arc's span runs the other way).
        const SksP base = m.base(c.c.geom), u = sks_unit(m.direction(c.c.geom));
        auto reflect = [&](const SksP& q) {
            const SksD t = sks_dot(q - base, u);
            const SksP foot = base + SksP{u.x * t, u.y * t};
            return SksP{foot.x * 2.0 - q.x, foot.y * 2.0 - q.y};
        };
        auto same = [&](const SksP& p, const SksP& q) {
            const SksP d = p - q;
            r.push_back(d.x);
            r.push_back(d.y);
        };
        const SKS::Geom& ga = m.geom(c.a.geom);
        if (ga.kind != m.geom(c.b.geom).kind)
            ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no mirror of kinds %d and %d", ga.kind,
                        m.geom(c.b.geom).kind);
        // A direction at angle phi reflects to angle 2 theta - phi: with
        // (c2, s2) = (cos 2 theta, sin 2 theta) = (ux^2 - uy^2, 2 ux uy),
        // sin(psi - (2 theta - phi)) = sin(psi + phi) c2 - cos(psi + phi) s2.
        const SksD c2 = u.x * u.x - u.y * u.y, s2 = u.x * u.y * 2.0;
        auto turned = [&](const SksD& psi, const SksD& phi) {
            const SksD sum = psi + phi;
            return sks_sin(sum) * c2 - sks_cos(sum) * s2;
        };
        switch (ga.kind) {
        case SKS::geom_point:
            same(m.pair(c.b.geom, 0), reflect(m.pair(c.a.geom, 0)));
            break;
        case SKS::geom_line:
            same(m.pair(c.b.geom, 0), reflect(m.pair(c.a.geom, 0)));
            same(m.pair(c.b.geom, 2), reflect(m.pair(c.a.geom, 2)));
            break;
        case SKS::geom_arc:
            same(m.pair(c.b.geom, 0), reflect(m.pair(c.a.geom, 0)));
            r.push_back(m.value(c.b.geom, 2) - m.value(c.a.geom, 2));
            if (SKS::is_closed_arc(ga)) break;  // a circle's image is its centre's and radius
            r.push_back(turned(m.value(c.b.geom, 3), m.value(c.a.geom, 4)));
            r.push_back(turned(m.value(c.b.geom, 4), m.value(c.a.geom, 3)));
            break;
        case SKS::geom_ellipse:
            same(m.pair(c.b.geom, 0), reflect(m.pair(c.a.geom, 0)));
            r.push_back(m.value(c.b.geom, 2) - m.value(c.a.geom, 2));
            r.push_back(m.value(c.b.geom, 3) - m.value(c.a.geom, 3));
            r.push_back(turned(m.value(c.b.geom, 4), m.value(c.a.geom, 4)));
            r.push_back(m.value(c.b.geom, 5) + m.value(c.a.geom, 6));
            r.push_back(m.value(c.b.geom, 6) + m.value(c.a.geom, 5));
            break;
        default:
            ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no mirror of kind %d", ga.kind);
        }
        break;
    }
    case SKS::con_slope:
        // The fit takes the slope: nothing for the solver but the point.
        m.point(c.a);
        break;
    case SKS::con_uniform_scale:
    case SKS::con_non_uniform_scale: {
        const SKS::Geom& g = m.geom(c.a.geom);
        if (g.kind != SKS::geom_spline)
            ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no scale of a curve of kind %d", g.kind);
        const int n = static_cast<int>(g.values.size() / 2);
        const SksP s0 = m.pair(c.a.geom, 0), d = m.pair(c.a.geom, 2 * (n - 1)) - s0;
        const SksP across = c.kind == SKS::con_uniform_scale ? SksP{sks_const(0) - d.y, d.x}
                                                              : sks_unit(SksP{sks_const(0) - d.y, d.x});
        for (int i = 1; i + 1 < n; ++i) {
            const double along = keep(2 * (i - 1)), off = keep(2 * (i - 1) + 1);
            const SksP want = s0 + SksP{d.x * along + across.x * off, d.y * along + across.y * off};
            const SksP e = m.pair(c.a.geom, 2 * i) - want;
            r.push_back(e.x);
            r.push_back(e.y);
        }
        break;
    }
    case SKS::con_radius_dim:
    case SKS::con_diameter_dim:
    case SKS::con_horizontal_dim:
    case SKS::con_vertical_dim:
    case SKS::con_parallel_dim:
    case SKS::con_perpendicular_dim:
    case SKS::con_perimeter_dim:
        r = {sks_dimension(m, c, sks_side(c)) - sks_const(keep(0))};
        break;
    case SKS::con_angular_dim:
        r = {sks_angle_residual(m, c)};
        break;
    default:
        ERROR_raise("sketch", __LINE__, kSketchSolverBadGeometry, "no constraint of kind %d", c.kind);
    }
    return r;
}

double sks_max_abs(const std::vector<double>& f) {
    double m = 0;
    for (double v : f) m = std::max(m, std::fabs(v));
    return m;
}
double sks_sum_squares(const std::vector<double>& f) {
    double m = 0;
    for (double v : f) m += v * v;
    return m;
}

using SksSparse = Eigen::SparseMatrix<double>;
using SksQR = Eigen::SparseQR<SksSparse, Eigen::COLAMDOrdering<int>>;

// J^T (unknowns x equations) for the QR.
SksSparse sks_transposed(int rows, int cols, const std::vector<SKS::Entry>& j) {
    std::vector<Eigen::Triplet<double>> t;
    t.reserve(j.size());
    for (const SKS::Entry& e : j) t.emplace_back(e.col, e.row, e.value);
    SksSparse m(cols, rows);
    m.setFromTriplets(t.begin(), t.end());
    m.makeCompressed();
    return m;
}

constexpr double kSketchSolverRankThreshold = 1e-9;
// Least relative pivots (squared sines of the angle of a row with those
// before it): clear where a solve starts, singular where it ends.
constexpr double kSketchSolverClearStart = 1e-6;
constexpr double kSketchSolverSingularEnd = 1e-8;
constexpr double kSketchSolverDamping = 1e-12;
// A residual at the rounding of coordinates (of the largest's size), and
// the steps that may go on towards it once the tolerance is met.
constexpr double kSketchSolverRounding = 1e-15;
constexpr int kSketchSolverPolishSteps = 3;
// Refinements of each step's linear solve, each kept while it lowers what
// the step misses to this share at most (the damping alone leaves a share
// lambda / (sigma^2 + lambda) of a direction whose singular value sigma is
// as small as it, as on a chain of thousands of equal sides).
constexpr int kSketchSolverRefinements = 4;
constexpr double kSketchSolverRefinedShare = 0.75;

// A dependent equation leaves a pivot of J J^T's LDL^T at the damping's
// size; when every pivot is well above it the equations are independent and
// the rank is their number (the usual case, about linear in the sketch).
constexpr double kSketchSolverClearPivot = 1e-6;

// Unknowns shared by many equations (the centre and radius of a circle
// that many points lie on) tie every pair of those equations together in
// J J^T, which is then dense there: its sparse factorisation grows with
// the cube of their number.  Such columns (in more equations than
// kSketchSolverHubEquations) are taken out, J = [J_S U], and J J^T +
// lambda I = A + U U^T with A = J_S J_S^T + lambda I as sparse as the
// sketch is local.  The equations that A alone leaves (nearly) dependent
// (a relative pivot below kSketchSolverBorderPivot: those that only the
// shared unknowns tell apart, such as a radius dimension) join the border
// D; the others, K, have A_KK well conditioned.  With z = U^T y as
// unknowns beside y_D, the bordered system is
//   [A_KK B; B^T C] with B = [A_KD U_K], C = [A_DD U_D; U_D^T -I],
// and its Schur complement on the border is small (|D| + the shared
// unknowns): eliminating z from it leaves S_D = S11 + S12 W^-1 S12^T, W = I
// + U_K^T A_KK^-1 U_K, the Schur complement of J J^T + lambda I on D itself
// (whose pivots are the border equations' pivots after all the others).
constexpr int kSketchSolverHubEquations = 32;
constexpr double kSketchSolverBorderPivot = 1e-4;
constexpr int kSketchSolverMostBorder = 400;  // beyond: J J^T factorised whole

// The factorised J J^T + lambda I of the steps and of the rank.
class SksNormal {
public:
    SksNormal(int rows, int cols, const std::vector<SKS::Entry>& j, double relative_damping)
        : rows_(rows), cols_(cols) {
        std::vector<Eigen::Triplet<double>> t;
        t.reserve(j.size());
        std::vector<int> count(cols, 0);
        for (const SKS::Entry& e : j) {
            t.emplace_back(e.row, e.col, e.value);
            ++count[e.col];
        }
        jm_ = SksSparse(rows, cols);
        jm_.setFromTriplets(t.begin(), t.end());
        diagonal_.assign(rows, 0.0);
        for (int k = 0; k < jm_.outerSize(); ++k)
            for (SksSparse::InnerIterator it(jm_, k); it; ++it) diagonal_[it.row()] += it.value() * it.value();
        for (double d : diagonal_) scale_ = std::max(scale_, d);
        damping_ = relative_damping * (1 + scale_);
        for (double& d : diagonal_) d += damping_;
        for (int k = 0; k < cols; ++k)
            if (count[k] > kSketchSolverHubEquations) hubs_.push_back(k);
        if (!hubs_.empty() && bordered()) return;
        hubs_.clear();
        least_ = 1;
        pivots_.clear();
        whole();
    }
    bool ok() const { return ok_; }
    const SksSparse& jacobian() const { return jm_; }
    // The least pivot relative to its row's own diagonal: the squared sine
    // of the angle between that row and the rows eliminated before it (0
    // for a row that depends on them, 1 for a row square to them all).
    double least_relative_pivot() const { return least_; }
    // Every pivot above `fraction` of the largest diagonal.
    bool pivots_above(double fraction) const {
        for (double d : pivots_)
            if (!(d > fraction * (scale_ + damping_))) return false;
        return true;
    }
    // The rank where the pivots do not show it clearly: the equations of K
    // (independent: their pivots are clear) and those of the border that do
    // not depend on the others (-1: no border, J J^T was factorised whole).
    // Each direction v of the border where S_D is small is one where J J^T
    // may be singular: with y_K = -(J J^T)_KK^-1 (J J^T)_KD v, the
    // combination y = (y_K, v) of the rows depends on the others when
    // J^T y is nothing beside y (the damping alone cannot tell: it leaves
    // lambda |y|^2, and y_K may be long).
    int bordered_rank() const {
        if (hubs_.empty()) return -1;
        const Eigen::Index nd = static_cast<Eigen::Index>(border_.size()), nh = static_cast<Eigen::Index>(hubs_.size());
        int r = static_cast<int>(kept_.size());
        if (nd == 0) return r;
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(sd_);
        if (eig.info() != Eigen::Success) return -1;
        for (Eigen::Index k = 0; k < nd; ++k) {
            if (eig.eigenvalues()[k] > kSketchSolverClearPivot * (scale_ + damping_)) {
                ++r;
                continue;
            }
            const Eigen::VectorXd v = eig.eigenvectors().col(k);
            // A_KK^-1 (A_KD v + U_K U_D^T v), then M_KK^-1 of it by W.
            const Eigen::VectorXd p = x_.leftCols(nd) * v + x_.rightCols(nh) * (ud_.transpose() * v);
            const Eigen::VectorXd yk = -(p - x_.rightCols(nh) * w_.solve(uk_.transpose() * p));
            Eigen::VectorXd y(rows_);
            for (size_t i = 0; i < kept_.size(); ++i) y[kept_[i]] = yk[static_cast<Eigen::Index>(i)];
            for (Eigen::Index i = 0; i < nd; ++i) y[border_[i]] = v[i];
            const double left = (jm_.transpose() * y).norm();
            if (left > kSketchSolverRankThreshold * std::sqrt(1 + scale_) * y.norm()) ++r;
        }
        return r;
    }
    // y with (J J^T + lambda I) y = b.
    bool solve(const Eigen::VectorXd& b, Eigen::VectorXd* y) const {
        if (hubs_.empty()) {
            *y = ldlt_.solve(b);
            return ldlt_.info() == Eigen::Success;
        }
        const Eigen::Index nk = static_cast<Eigen::Index>(kept_.size()), nd = static_cast<Eigen::Index>(border_.size());
        Eigen::VectorXd bk(nk), bd(nd);
        for (Eigen::Index i = 0; i < nk; ++i) bk[i] = b[kept_[i]];
        for (Eigen::Index i = 0; i < nd; ++i) bd[i] = b[border_[i]];
        const Eigen::VectorXd v = ldlt_.solve(bk);
        if (ldlt_.info() != Eigen::Success) return false;
        // The border's right-hand side, z eliminated: S_D y_D = r1 + S12 W^-1 r2.
        const Eigen::VectorXd r1 = bd - akd_.transpose() * v, r2 = -(uk_.transpose() * v);
        Eigen::VectorXd yd(nd), z;
        if (nd > 0) {
            yd = sd_ldlt_.solve(r1 + s12_ * w_.solve(r2));
            z = w_.solve(s12_.transpose() * yd - r2);
            bk -= akd_ * yd;
        } else {
            z = w_.solve(-r2);
        }
        const Eigen::VectorXd yk = ldlt_.solve(bk - uk_ * z);
        if (ldlt_.info() != Eigen::Success) return false;
        y->resize(rows_);
        for (Eigen::Index i = 0; i < nk; ++i) (*y)[kept_[i]] = yk[i];
        for (Eigen::Index i = 0; i < nd; ++i) (*y)[border_[i]] = yd[i];
        return true;
    }

private:
    // J J^T + lambda I factorised whole.
    void whole() {
        SksSparse normal = jm_ * jm_.transpose();
        SksSparse damping(rows_, rows_);
        damping.setIdentity();
        normal += damping * damping_;
        ldlt_.compute(normal);
        ok_ = ldlt_.info() == Eigen::Success;
        if (!ok_) return;
        const Eigen::VectorXd d = ldlt_.vectorD();
        const auto& at = ldlt_.permutationP().indices();  // the place of each row in the factorisation
        pivots_.assign(d.data(), d.data() + d.size());
        for (int i = 0; i < rows_; ++i) least_ = std::min(least_, d[at[i]] / diagonal_[i]);
    }

    // The rows `rows` of J without the shared columns.
    SksSparse local_rows(const SksSparse& js, const std::vector<int>& rows) const {
        std::vector<Eigen::Triplet<double>> t;
        for (size_t i = 0; i < rows.size(); ++i) t.emplace_back(static_cast<int>(i), rows[i], 1.0);
        SksSparse pick(static_cast<Eigen::Index>(rows.size()), rows_);
        pick.setFromTriplets(t.begin(), t.end());
        return pick * js;
    }

    bool bordered() {
        std::vector<char> hub(cols_, 0);
        for (int k : hubs_) hub[k] = 1;
        std::vector<Eigen::Triplet<double>> t;
        for (int k = 0; k < jm_.outerSize(); ++k)
            if (!hub[k])
                for (SksSparse::InnerIterator it(jm_, k); it; ++it) t.emplace_back(it.row(), it.col(), it.value());
        SksSparse js(rows_, cols_);
        js.setFromTriplets(t.begin(), t.end());
        // K and D: the rows A leaves with a small relative pivot go to the
        // border, until A_KK has none.
        std::vector<char> in_border(rows_, 0);
        SksSparse jk;
        for (int pass = 0;; ++pass) {
            kept_.clear();
            border_.clear();
            for (int i = 0; i < rows_; ++i) (in_border[i] ? border_ : kept_).push_back(i);
            if (static_cast<int>(border_.size() + hubs_.size()) > kSketchSolverMostBorder) return false;
            jk = local_rows(js, kept_);
            SksSparse a = jk * jk.transpose();
            SksSparse damping(a.rows(), a.rows());
            damping.setIdentity();
            a += damping * damping_;
            ldlt_.compute(a);
            if (ldlt_.info() != Eigen::Success) return false;
            const Eigen::VectorXd d = ldlt_.vectorD();
            const auto& at = ldlt_.permutationP().indices();
            bool moved = false;
            for (size_t i = 0; i < kept_.size(); ++i)
                if (!(d[at[i]] >= kSketchSolverBorderPivot * diagonal_[kept_[i]])) in_border[kept_[i]] = 1, moved = true;
            if (!moved) {
                pivots_.assign(d.data(), d.data() + d.size());
                for (size_t i = 0; i < kept_.size(); ++i) least_ = std::min(least_, d[at[i]] / diagonal_[kept_[i]]);
                break;
            }
            if (pass == 3) return false;
        }
        const Eigen::Index nk = static_cast<Eigen::Index>(kept_.size()), nd = static_cast<Eigen::Index>(border_.size());
        const Eigen::Index nh = static_cast<Eigen::Index>(hubs_.size());
        // U_K and U_D: the shared columns of K's and D's rows.
        std::vector<int> place(rows_, 0);
        for (Eigen::Index i = 0; i < nk; ++i) place[kept_[i]] = static_cast<int>(i);
        for (Eigen::Index i = 0; i < nd; ++i) place[border_[i]] = static_cast<int>(i);
        uk_ = Eigen::MatrixXd::Zero(nk, nh);
        ud_ = Eigen::MatrixXd::Zero(nd, nh);
        for (Eigen::Index h = 0; h < nh; ++h)
            for (SksSparse::InnerIterator it(jm_, hubs_[h]); it; ++it)
                (in_border[it.row()] ? ud_(place[it.row()], h) : uk_(place[it.row()], h)) = it.value();
        // X = A_KK^-1 [A_KD U_K].
        Eigen::MatrixXd b(nk, nd + nh);
        SksSparse jd;
        if (nd > 0) {
            jd = local_rows(js, border_);
            akd_ = Eigen::MatrixXd(jk * jd.transpose());
            b.leftCols(nd) = akd_;
        }
        b.rightCols(nh) = uk_;
        x_ = ldlt_.solve(b);
        if (ldlt_.info() != Eigen::Success) return false;
        Eigen::MatrixXd w = uk_.transpose() * x_.rightCols(nh);
        w.diagonal().array() += 1.0;
        w_.compute(w);
        if (w_.info() != Eigen::Success) return false;
        if (nd > 0) {
            Eigen::MatrixXd s11 = Eigen::MatrixXd(jd * jd.transpose()) - akd_.transpose() * x_.leftCols(nd);
            s11.diagonal().array() += damping_;
            s12_ = ud_ - akd_.transpose() * x_.rightCols(nh);
            sd_ = s11 + s12_ * w_.solve(s12_.transpose());
            sd_ = 0.5 * (sd_ + sd_.transpose());
            // The border's pivots relative to their rows' diagonals: those of
            // S_D scaled by them.
            Eigen::VectorXd inv(nd);
            for (Eigen::Index i = 0; i < nd; ++i) inv[i] = 1 / std::sqrt(diagonal_[border_[i]]);
            const Eigen::MatrixXd scaled = inv.asDiagonal() * sd_ * inv.asDiagonal();
            Eigen::LDLT<Eigen::MatrixXd> relative(scaled);
            sd_ldlt_.compute(sd_);
            if (relative.info() != Eigen::Success || sd_ldlt_.info() != Eigen::Success) return false;
            const Eigen::VectorXd rd = relative.vectorD(), d = sd_ldlt_.vectorD();
            for (Eigen::Index i = 0; i < nd; ++i) {
                least_ = std::min(least_, rd[i]);
                pivots_.push_back(d[i]);
            }
        }
        return true;
    }

    int rows_ = 0, cols_ = 0;
    SksSparse jm_;
    std::vector<double> diagonal_;  // of J J^T + lambda I
    double scale_ = 0, damping_ = 0;
    bool ok_ = true;
    double least_ = 1;
    std::vector<double> pivots_;
    std::vector<int> hubs_;  // the shared columns (none: factorised whole)
    Eigen::SimplicialLDLT<SksSparse> ldlt_;  // of J J^T + lambda I, or of A_KK
    // The bordered form.
    std::vector<int> kept_, border_;
    Eigen::MatrixXd uk_, ud_, akd_, s12_, sd_;
    Eigen::MatrixXd x_;  // A_KK^-1 [A_KD U_K]
    Eigen::LLT<Eigen::MatrixXd> w_;
    Eigen::LDLT<Eigen::MatrixXd> sd_ldlt_;
};


// The rank of J; `least` (when asked) the least relative pivot of its rows
// when there are no more of them than unknowns, else 0.
int sks_rank(int rows, int cols, const std::vector<SKS::Entry>& j, double* least = nullptr) {
    if (least) *least = 0;
    if (rows == 0 || cols == 0) return 0;
    const SksNormal normal(rows, cols, j, kSketchSolverDamping);
    if (normal.ok() && rows <= cols) {
        if (least) *least = normal.least_relative_pivot();
        if (normal.pivots_above(kSketchSolverClearPivot)) return rows;
    }
    const int bordered = normal.ok() ? normal.bordered_rank() : -1;
    if (bordered >= 0) return bordered;
    // Otherwise the rank-revealing QR decides which depend.
    SksQR qr;
    qr.setPivotThreshold(kSketchSolverRankThreshold);
    qr.compute(sks_transposed(rows, cols, j));
    if (qr.info() != Eigen::Success) return 0;
    return static_cast<int>(qr.rank());
}

// The least change dx with J dx = b: dx = J^T y with (J J^T + lambda I) y
// = b, a small lambda damping the rows that depend on others (their
// least-squares share is taken, not an exact solution that does not exist).
// J J^T of a sketch is as sparse as its constraints are local, so its
// factorisation (sparse LDL^T) grows about linearly with the sketch (with
// unknowns shared by many equations: bordered, SksNormal).
// `least` (when asked): the least relative pivot of the rows.  A larger
// `damping` (relative to J J^T's largest diagonal) turns the step towards
// the residual's steepest descent and shortens it.
bool sks_min_norm_step(int rows, int cols, const std::vector<SKS::Entry>& j, const std::vector<double>& b,
                       std::vector<double>* dx, double* least = nullptr, double damping = kSketchSolverDamping) {
    dx->assign(cols, 0.0);
    if (rows == 0 || cols == 0) return true;
    const SksNormal normal(rows, cols, j, damping);
    if (!normal.ok()) return false;
    if (least) *least = rows > cols ? 0.0 : normal.least_relative_pivot();
    Eigen::VectorXd bb(rows), y;
    for (int i = 0; i < rows; ++i) bb[i] = b[i];
    if (!normal.solve(bb, &y)) return false;
    const SksSparse& jm = normal.jacobian();
    Eigen::VectorXd d = jm.transpose() * y;
    // J J^T has J's condition squared, and its damping holds back the
    // directions whose singular values are as small: along a long chain of
    // equations the step misses J dx = b by far more than rounding.  Refined
    // by the same factorisation (still the least change: the corrections
    // are J^T's too) while that lowers what it misses by a quarter at least;
    // where the equations contradict each other what is missed stays, and
    // so does the step.
    Eigen::VectorXd missed = bb - jm * d;
    double miss = missed.lpNorm<Eigen::Infinity>();
    for (int k = 0; k < kSketchSolverRefinements && miss > 0; ++k) {
        if (!normal.solve(missed, &y)) break;
        const Eigen::VectorXd refined = d + jm.transpose() * y;
        Eigen::VectorXd left = bb - jm * refined;
        const double m = left.lpNorm<Eigen::Infinity>();
        if (!(m <= kSketchSolverRefinedShare * miss)) break;
        d = refined;
        missed.swap(left);
        miss = m;
    }
    for (int i = 0; i < cols; ++i) {
        if (!std::isfinite(d[i])) return false;
        (*dx)[i] = d[i];
    }
    return true;
}

void sks_capture(const SksModel& m, const SKS::System& s, SKS::Constraint* c) {
    using namespace SKS;
    c->keep.clear();
    switch (c->kind) {
    case con_fixed_x:
    case con_fixed_y: {
        const SksP p = m.point(c->a);
        c->keep = {p.x.v, p.y.v};
        break;
    }
    case con_fixed:
        if (sks_is_point_ref(s, c->a)) {
            const SksP p = m.point(c->a);
            c->keep = {p.x.v, p.y.v};
        } else {
            c->keep = m.geom(c->a.geom).values;
        }
        break;
    case con_constant_length:
        c->keep = {sks_norm(m.direction(c->a.geom)).v};
        break;
    case con_constant_angle: {
        const SksP u = sks_unit(m.direction(c->a.geom));
        c->keep = {u.x.v, u.y.v};
        break;
    }
    case con_uniform_scale:
    case con_non_uniform_scale: {
        const Geom& g = m.geom(c->a.geom);
        if (g.kind != geom_spline) break;
        const int n = static_cast<int>(g.values.size() / 2);
        const double sx = g.values[0], sy = g.values[1];
        const double dx = g.values[2 * (n - 1)] - sx, dy = g.values[2 * (n - 1) + 1] - sy;
        const double l2 = dx * dx + dy * dy;
        if (!(l2 > 0)) break;
        for (int i = 1; i + 1 < n; ++i) {
            const double qx = g.values[2 * i] - sx, qy = g.values[2 * i + 1] - sy;
            const double cross = dx * qy - dy * qx;
            c->keep.push_back((qx * dx + qy * dy) / l2);
            c->keep.push_back(c->kind == con_uniform_scale ? cross / l2 : cross / std::sqrt(l2));
        }
        break;
    }
    case con_radius_dim:
    case con_diameter_dim:
    case con_parallel_dim:
    case con_perimeter_dim:
        c->keep = {sks_dimension(m, *c, 1.0).v, 1.0};
        break;
    case con_horizontal_dim:
    case con_vertical_dim:
    case con_perpendicular_dim: {
        const double d = sks_dimension(m, *c, 1.0).v;
        c->keep = {std::fabs(d), d < 0 ? -1.0 : 1.0};
        break;
    }
    case con_angular_dim: {
        const double theta = sks_angle(m, *c).v;
        c->keep = {std::fabs(theta) / kSketchSolverDegree, theta < 0 ? -1.0 : 1.0};
        break;
    }
    case con_tangent: {
        int a = c->a.geom, b = c->b.geom;
        if (m.geom(a).kind == geom_arc && m.is_linear(b)) std::swap(a, b);
        if (m.is_linear(a) && m.geom(b).kind == geom_arc) {
            const double d = sks_cross(sks_unit(m.direction(a)), m.centre(b) - m.base(a)).v;
            c->keep = {d < 0 ? -1.0 : 1.0};
        } else if (m.geom(a).kind == geom_arc && m.geom(b).kind == geom_arc) {
            const double d = sks_norm(m.centre(a) - m.centre(b)).v, ra = m.radius(a).v, rb = m.radius(b).v;
            c->keep = {d >= std::max(ra, rb) ? 1.0 : (ra >= rb ? 2.0 : 3.0)};
        }
        break;
    }
    default:
        break;
    }
}

// The rows of one constraint's equations at the model's values: each a
// list of (unknown, derivative) by unknown, an unknown met twice added up;
// the residuals in `f` when asked.
void sks_rows(const SksModel& m, const SKS::System& s, const SKS::Constraint& c,
              std::vector<std::vector<std::pair<int, double>>>* rows, std::vector<double>* f) {
    rows->clear();
    for (SksD& d : sks_residuals(m, s, c)) {
        if (f) f->push_back(d.v);
        std::vector<std::pair<int, double>> row = std::move(d.g), merged;
        std::sort(row.begin(), row.end());
        for (size_t i = 0; i < row.size();) {
            double v = 0;
            const int col = row[i].first;
            for (; i < row.size() && row[i].first == col; ++i) v += row[i].second;
            if (v != 0) merged.emplace_back(col, v);
        }
        rows->push_back(std::move(merged));
    }
}

}  // namespace

namespace SKS {

bool is_dimension(int kind) {
    return (kind >= con_radius_dim && kind <= con_angular_dim) || kind == con_perimeter_dim;
}

int equation_count(const System& s, const Constraint& c) {
    SksModel m(s, nullptr);
    return static_cast<int>(sks_residuals(m, s, c).size());
}

void capture(const System& s, Constraint* c) {
    SksModel m(s, nullptr);
    sks_capture(m, s, c);
}

void capture(const System& s, std::vector<Constraint>* cs) {
    SksModel m(s, nullptr);
    for (Constraint& c : *cs) sks_capture(m, s, &c);
}

bool is_closed_arc(const Geom& g) {
    return g.kind == geom_arc && g.values.size() >= 5 && g.values[4] - g.values[3] >= 2 * M_PI - 1e-9;
}

std::vector<double> unknowns(const System& s) {
    std::vector<double> x;
    for (const Geom& g : s.geoms) x.insert(x.end(), g.values.begin(), g.values.begin() + sks_unknown_count(g));
    return x;
}

void set_unknowns(System* s, const std::vector<double>& x) {
    size_t k = 0;
    for (Geom& g : s->geoms) {
        const int n = sks_unknown_count(g);
        for (int i = 0; i < n; ++i) g.values[i] = x[k++];
    }
}

void evaluate(const System& s, const std::vector<double>& x, std::vector<double>* f, std::vector<Entry>* jacobian) {
    SksModel m(s, &x);
    f->clear();
    if (jacobian) jacobian->clear();
    std::vector<std::vector<std::pair<int, double>>> rows;
    for (const Constraint& c : s.cons) {
        const int first = static_cast<int>(f->size());
        sks_rows(m, s, c, &rows, f);
        if (!jacobian) continue;
        for (size_t r = 0; r < rows.size(); ++r)
            for (const auto& e : rows[r]) jacobian->push_back({first + static_cast<int>(r), e.first, e.second});
    }
}

Result analyse(const System& s) {
    Result out;
    std::vector<double> x = unknowns(s), f;
    std::vector<Entry> j;
    evaluate(s, x, &f, &j);
    out.unknowns = static_cast<int>(x.size());
    out.equations = static_cast<int>(f.size());
    out.rank = sks_rank(out.equations, out.unknowns, j);
    out.free_degrees = out.unknowns - out.rank;
    out.dependent = out.equations - out.rank;
    out.residual = sks_max_abs(f);
    if (out.dependent > 0)
        out.status = status_over_constrained;
    else if (out.residual > 1e-6)
        out.status = status_failed;
    else
        out.status = out.free_degrees > 0 ? status_under_constrained : status_solved;
    return out;
}

namespace {
// The largest residual a solve that stopped short of the tolerance may
// still leave (a step that no longer lowers it, close to rounding).
double sks_accepted(const Options& options) { return std::max(options.tolerance, 1e-8); }

// How Newton ended: within what is accepted; where no step lowered the
// residual any more, or after its steps; or where a step could not be
// worked out (numbers beyond what the coordinates can hold).
enum SksEnd { sks_converged, sks_stalled, sks_broken };

// Newton-Raphson from `x` towards F(x) = `offset` (empty: 0), with the
// residuals less the offset in `f` and the Jacobian in `j` where it ends.
// `least` (when asked): the least relative pivot of the equations where it
// started.
SksEnd sks_newton(const System& s, const Options& options, const std::vector<double>& offset, std::vector<double>* x,
                  std::vector<double>* f, std::vector<Entry>* j, int* iterations, double* least = nullptr) {
    auto eval = [&](const std::vector<double>& at, std::vector<double>* r, std::vector<Entry>* jac) {
        evaluate(s, at, r, jac);
        for (size_t i = 0; i < offset.size() && i < r->size(); ++i) (*r)[i] -= offset[i];
    };
    std::vector<double> trial_f, dx, trial;
    eval(*x, f, j);
    const int rows = static_cast<int>(f->size()), cols = static_cast<int>(x->size());
    double norm = sks_max_abs(*f);
    for (int step = 0; norm > options.tolerance && step < options.max_iterations; ++step) {
        ++*iterations;
        std::vector<double> b(f->size());
        for (size_t i = 0; i < f->size(); ++i) b[i] = -(*f)[i];
        if (!sks_min_norm_step(rows, cols, *j, b, &dx, step == 0 ? least : nullptr)) return sks_broken;
        // Damped: halve the step until the residual goes down.
        double alpha = 1.0;
        bool better = false;
        for (int k = 0; k < 12; ++k, alpha *= 0.5) {
            trial = *x;
            for (size_t i = 0; i < x->size(); ++i) trial[i] += alpha * dx[i];
            eval(trial, &trial_f, nullptr);
            const double n = sks_max_abs(trial_f);
            if (std::isfinite(n) && n < norm) {
                better = true;
                break;
            }
        }
        // Where the equations are nearly dependent (a triangle almost flat)
        // Newton's step overshoots by far: steps damped towards the
        // residual's steepest descent, until its sum of squares falls.
        const double squares = sks_sum_squares(*f);
        for (double damping = 1e-6; !better && damping <= 1e2; damping *= 100) {
            if (!sks_min_norm_step(rows, cols, *j, b, &dx, nullptr, damping)) break;
            alpha = 1.0;
            for (int k = 0; k < 12 && !better; ++k, alpha *= 0.5) {
                trial = *x;
                for (size_t i = 0; i < x->size(); ++i) trial[i] += alpha * dx[i];
                eval(trial, &trial_f, nullptr);
                const double n = sks_sum_squares(trial_f);
                better = std::isfinite(n) && n < squares;
            }
        }
        if (!better) break;
        x->swap(trial);
        eval(*x, f, j);
        norm = sks_max_abs(*f);
    }
    return norm <= sks_accepted(options) ? sks_converged : std::isfinite(norm) ? sks_stalled : sks_broken;
}

// A large change of the values at once (an angle turned by half a turn, a
// length far from its last) leaves Newton where its linear model no longer
// holds, and it may stop short of a solution there is.  The continuation
// goes there by steps: the residuals F(x) = (1 - t) F(x0) for t from 0 (the
// geometry as it is) to 1, each step solved from the last (in at most
// kSketchSolverStepIterations), halved when it fails and doubled again after
// one that solved easily, down to kSketchSolverLeastStep; all of it within
// kSketchSolverContinuation times the iterations of a solve, so that a sketch
// with no solution costs a few solves more, not hundreds.
constexpr double kSketchSolverFirstStep = 0.5;
constexpr double kSketchSolverLeastStep = 1.0 / 64;
constexpr int kSketchSolverStepIterations = 25;
constexpr int kSketchSolverEasyStep = 6;
constexpr int kSketchSolverContinuation = 4;

bool sks_continue(const System& s, const Options& options, std::vector<double>* x, std::vector<double>* f,
                  std::vector<Entry>* j, int* iterations) {
    std::vector<double> start;
    evaluate(s, *x, &start, nullptr);
    if (!std::isfinite(sks_max_abs(start))) return false;
    std::vector<double> at = *x, offset(start.size()), trial;
    double t = 0, step = kSketchSolverFirstStep;
    const int most = *iterations + kSketchSolverContinuation * options.max_iterations;
    while (t < 1 && *iterations < most) {
        const double next = std::min(1.0, t + step);
        for (size_t i = 0; i < start.size(); ++i) offset[i] = (1 - next) * start[i];
        trial = at;
        const int before = *iterations;
        Options sub = options;
        sub.max_iterations = std::min(options.max_iterations, kSketchSolverStepIterations);
        if (sks_newton(s, sub, offset, &trial, f, j, iterations) == sks_converged) {  // the last: offset 0
            at.swap(trial);
            t = next;
            if (*iterations - before <= kSketchSolverEasyStep) step = std::min(2 * step, kSketchSolverFirstStep);
        } else if ((step *= 0.5) < kSketchSolverLeastStep) {
            return false;
        }
    }
    if (t < 1) return false;
    *x = at;
    return true;
}
}  // namespace

Result solve(System* s, const Options& options) {
    std::vector<double> x = unknowns(*s), f, trial_f, dx, trial;
    std::vector<Entry> j;
    Result out;
    out.unknowns = static_cast<int>(x.size());
    double least_before = 0;  // of the equations where the solve starts
    const SksEnd direct = sks_newton(*s, options, {}, &x, &f, &j, &out.iterations, &least_before);
    bool ok = direct == sks_converged;
    if (direct == sks_stalled) {
        x = unknowns(*s);
        ok = sks_continue(*s, options, &x, &f, &j, &out.iterations);
        if (!ok) evaluate(*s, x, &f, &j);
    }
    out.equations = static_cast<int>(f.size());
    double norm = sks_max_abs(f);
    // Converged to the tolerance, Newton's next step still shrinks the
    // residual by orders, down to the rounding of the coordinates.  Along a
    // long chain of equations (an equal-sided polygon of a thousand sides on
    // a circle) the geometry's error is the residual's many times over, so
    // the solve goes on while a full step at least halves the largest
    // residual and that is above the rounding (at most a few steps).
    if (ok && out.iterations > 0) {
        double size = 0;
        for (double v : x) size = std::max(size, std::fabs(v));
        const double rounding = kSketchSolverRounding * (1 + size);
        for (int k = 0; k < kSketchSolverPolishSteps && norm <= options.tolerance && norm > rounding; ++k) {
            std::vector<double> b(f.size());
            for (size_t i = 0; i < f.size(); ++i) b[i] = -f[i];
            if (!sks_min_norm_step(out.equations, out.unknowns, j, b, &dx)) break;
            trial = x;
            for (size_t i = 0; i < x.size(); ++i) trial[i] += dx[i];
            evaluate(*s, trial, &trial_f, nullptr);
            const double n = sks_max_abs(trial_f);
            if (!(n <= 0.5 * norm)) break;
            ++out.iterations;
            x.swap(trial);
            evaluate(*s, x, &f, &j);
            norm = sks_max_abs(f);
        }
    }
    double least_after = 0;
    out.rank = sks_rank(out.equations, out.unknowns, j, &least_after);
    out.free_degrees = out.unknowns - out.rank;
    out.dependent = out.equations - out.rank;
    out.residual = norm;
    // Equations clearly independent where the solve started that are
    // (nearly) dependent at its end: the values drove the geometry into a
    // degenerate state (a triangle gone flat), whose neighbourhood the
    // equations no longer hold; no solution.
    if (out.iterations > 0 && least_before >= kSketchSolverClearStart && least_after < kSketchSolverSingularEnd)
        ok = false;
    if (!ok || !(norm <= sks_accepted(options))) {
        out.status = status_failed;
        return out;
    }
    set_unknowns(s, x);
    if (out.dependent > 0)
        out.status = status_over_constrained;
    else
        out.status = out.free_degrees > 0 ? status_under_constrained : status_solved;
    return out;
}

namespace {
// The direction in which a line or arc runs away from its end `r` (0 0 for
// another kind or point).
void sks_away(const System& s, const Ref& r, double* dx, double* dy) {
    *dx = *dy = 0;
    if (r.geom < 0 || r.geom >= static_cast<int>(s.geoms.size())) return;
    const Geom& g = s.geoms[r.geom];
    const double sign = r.where == where_start ? 1.0 : r.where == where_end ? -1.0 : 0.0;
    if (g.kind == geom_line && g.values.size() >= 4) {
        *dx = sign * (g.values[2] - g.values[0]);
        *dy = sign * (g.values[3] - g.values[1]);
    } else if (g.kind == geom_arc && g.values.size() >= 5) {
        // Along the growing angle from the start, back along it from the end.
        const double t = g.values[r.where == where_start ? 3 : 4];
        *dx = -sign * std::sin(t);
        *dy = sign * std::cos(t);
    }
}
}  // namespace

double joint_turn(const System& s, const Ref& a, const Ref& b) {
    double ax, ay, bx, by;
    sks_away(s, a, &ax, &ay);
    sks_away(s, b, &bx, &by);
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    return la > 0 && lb > 0 ? (ax * bx + ay * by) / (la * lb) : 0.0;
}

bool conflicts(const System& s, const Constraint& c) {
    RankBasis basis(s);
    return basis.dependent_rows(c) > 0;
}

// --- The kept basis -----------------------------------------------------------------

namespace {
constexpr double kRankDependent = 1e-9;    // what is left of a dependent row, of the row's largest entry
constexpr double kRankNegligible = 1e-14;  // entries dropped while reducing, of the row's largest entry
constexpr int kRankShared = kSketchSolverHubEquations;  // equations an unknown is in before it is shared
constexpr double kRankPivotShare = 0.1;    // a pivot of another unknown, of what is left's largest entry
}  // namespace

RankBasis::RankBasis(const System& s) {
    for (const Geom& g : s.geoms) add_geom(g);
    for (const Constraint& c : s.cons) add(c);
}

int RankBasis::add_geom(const Geom& g) {
    system_.geoms.push_back(g);
    offsets_.push_back(sks_has_unknowns(g) ? columns_ : -1);
    columns_ += sks_unknown_count(g);
    pivot_row_.resize(columns_, -1);
    uses_.resize(columns_, 0);
    shared_.resize(columns_, 0);
    work_.resize(columns_, 0.0);
    touched_.resize(columns_, 0);
    return static_cast<int>(system_.geoms.size()) - 1;
}

void RankBasis::capture(Constraint* c) const {
    SksModel m(system_, offsets_, columns_);
    sks_capture(m, system_, c);
}

int RankBasis::dependent_rows(const Constraint& c) {
    const size_t kept = rows_.size();
    const int equations = equations_;
    const int dependent = reduce_and_keep(c, false);
    drop_rows_from(kept);
    equations_ = equations;
    return dependent;
}

int RankBasis::add(const Constraint& c) {
    const int dependent = reduce_and_keep(c, true);
    system_.cons.push_back(c);
    if (rebuild_) rebuild();
    return dependent;
}

void RankBasis::rebuild() {
    rebuild_ = false;
    drop_rows_from(0);
    equations_ = 0;
    for (const Constraint& c : system_.cons) reduce_and_keep(c, false);
}

void RankBasis::drop_rows_from(size_t first) {
    for (size_t k = first; k < rows_.size(); ++k) pivot_row_[rows_[k].pivot] = -1;
    rows_.resize(first);
    queued_.resize(first);
}

int RankBasis::reduce_and_keep(const Constraint& c, bool count) {
    std::vector<std::vector<std::pair<int, double>>> rows;
    {
        SksModel m(system_, offsets_, columns_);
        sks_rows(m, system_, c, &rows, nullptr);  // raises before anything is kept
    }
    int dependent = 0;
    std::priority_queue<int, std::vector<int>, std::greater<int>> queue;
    std::vector<int> queued_list;
    for (const auto& row : rows) {
        ++equations_;
        if (count)
            for (const auto& e : row)
                if (++uses_[e.first] > kRankShared && !shared_[e.first]) {
                    shared_[e.first] = 1;
                    if (pivot_row_[e.first] >= 0) rebuild_ = true;
                }
        double scale = 0;
        for (const auto& e : row) scale = std::max(scale, std::fabs(e.second));
        if (!(scale > 0) || !std::isfinite(scale)) {
            ++dependent;  // no unknown in it (or no number): it adds nothing to the rank
            continue;
        }
        // A column touched that a kept row pivots on queues that row; the
        // rows run in the order they were kept (a kept row holds no pivot
        // of an earlier one, so what it brings in is only ever later).
        auto touch = [&](int col) {
            if (!touched_[col]) {
                touched_[col] = 1;
                touched_list_.push_back(col);
            }
            const int k = pivot_row_[col];
            if (k >= 0 && !queued_[k]) {
                queued_[k] = 1;
                queued_list.push_back(k);
                queue.push(k);
            }
        };
        for (const auto& e : row) {
            work_[e.first] += e.second;
            touch(e.first);
        }
        while (!queue.empty()) {
            const Row& b = rows_[queue.top()];
            queue.pop();
            const double v = work_[b.pivot];
            if (!(std::fabs(v) > kRankNegligible * scale)) continue;
            const double f = v / b.pivot_value;
            for (const auto& e : b.entries) {
                work_[e.first] -= f * e.second;
                touch(e.first);
            }
            work_[b.pivot] = 0;
        }
        for (int k : queued_list) queued_[k] = 0;
        queued_list.clear();
        // What is left, pivoting on its largest entry (of an unknown that
        // is not shared, unless those are all small).
        Row kept;
        double left = 0, own = 0;
        int own_pivot = -1;
        double own_value = 0;
        for (int col : touched_list_) {
            const double v = work_[col];
            work_[col] = 0;
            touched_[col] = 0;
            if (!(std::fabs(v) > kRankNegligible * scale)) continue;
            kept.entries.emplace_back(col, v);
            if (std::fabs(v) > left) {
                left = std::fabs(v);
                kept.pivot = col;
                kept.pivot_value = v;
            }
            if (!shared_[col] && std::fabs(v) > own) {
                own = std::fabs(v);
                own_pivot = col;
                own_value = v;
            }
        }
        touched_list_.clear();
        if (!(left > kRankDependent * scale)) {
            ++dependent;
            continue;
        }
        if (own_pivot >= 0 && own >= kRankPivotShare * left) {
            kept.pivot = own_pivot;
            kept.pivot_value = own_value;
        }
        pivot_row_[kept.pivot] = static_cast<int>(rows_.size());
        rows_.push_back(std::move(kept));
        queued_.push_back(0);
    }
    return dependent;
}

}  // namespace SKS
