// Member views' boundaries (boundary.h).
#include "host/drafting/boundary.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/kernel/projection.h"
#include "host/math/vec3.h"
#include "host/so/so.h"

using TRX::DISPLAY::View;

namespace {

constexpr double kBoundaryPi = 3.14159265358979323846;
// The chord of a boundary's sampling on the sheet when the view sets none.
constexpr double kBoundarySheetChord = 0.01;

View* bnd_member(tag_t view) {
    View* v = VIEW__view_of_tag(view);
    if (!v->drawing || v->view_type == VIEW_type_sheet)
        ERROR_raise("drafting", __LINE__, DRAW_ERR_not_member, "view %u is not a member view", view);
    return v;
}

bool bnd_live(tag_t t) { return t && TAG_ask_pointer_of_tag(t); }

// A model point in the view's coordinates.
void bnd_to_view(const View& v, const double rows[9], const double p[3], double xy[2]) {
    const double d[3] = {p[0] - v.center[0], p[1] - v.center[1], p[2] - v.center[2]};
    xy[0] = TRX::Math::Dot3(rows, d);
    xy[1] = TRX::Math::Dot3(rows + 3, d);
}

// An object as the view sees it: a polyline in view coordinates (a point:
// one point).  Empty for an object with no geometry.
std::vector<double> bnd_projected(const View& v, tag_t object, double chord) {
    std::vector<double> out;
    double rows[9];
    ES_ask_elements_of_matrix(v.matrix, rows);
    double p[3], xy[2];
    if (SO_ask_point(object, p)) {
        bnd_to_view(v, rows, p, xy);
        out.assign(xy, xy + 2);
        return out;
    }
    if (!CURVE_has_kernel_curve(object)) return out;
    std::vector<double> xyz;
    KN::sample(CURVE_ask_kernel_curve(object), chord, &xyz);
    for (size_t i = 0; i + 2 < xyz.size(); i += 3) {
        bnd_to_view(v, rows, &xyz[i], xy);
        out.push_back(xy[0]);
        out.push_back(xy[1]);
    }
    return out;
}

double bnd_dist(const double* a, const double* b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

double bnd_cross(const double* o, const double* a, const double* b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// Whether segments ab and cd cross at a point inside both.
// Whether segments ab and cd cross at a point inside both (an end on the
// other segment, within rounding, is no crossing).
bool bnd_segments_cross(const double* a, const double* b, const double* c, const double* d) {
    const double eps = 1e-9 * std::max(1.0, bnd_dist(a, b) * bnd_dist(c, d));
    const double d1 = bnd_cross(c, d, a), d2 = bnd_cross(c, d, b), d3 = bnd_cross(a, b, c), d4 = bnd_cross(a, b, d);
    return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
}

bool bnd_self_crosses(const std::vector<double>& p) {
    const size_t n = p.size() / 2;
    if (n < 4) return false;
    const bool closed = bnd_dist(&p[0], &p[2 * (n - 1)]) < 1e-12;
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 2; j + 1 < n; ++j) {
            if (closed && i == 0 && j + 2 == n) continue;
            if (bnd_segments_cross(&p[2 * i], &p[2 * i + 2], &p[2 * j], &p[2 * j + 2])) return true;
        }
    return false;
}

bool bnd_cross_each_other(const std::vector<double>& p, const std::vector<double>& q) {
    for (size_t i = 0; i + 3 < p.size(); i += 2)
        for (size_t j = 0; j + 3 < q.size(); j += 2)
            if (bnd_segments_cross(&p[i], &p[i + 2], &q[j], &q[j + 2])) return true;
    return false;
}

// The loop of a boundary's curves in view coordinates; 0 or the validity
// code with the offending curve.
int bnd_loop(const View& v, const std::vector<tag_t>& curves, double tolerance, std::vector<double>* loop, tag_t* bad) {
    const double chord = std::max(tolerance, 1e-6) / 4;
    std::vector<std::vector<double>> lines;
    for (tag_t c : curves) {
        std::vector<double> p = bnd_projected(v, c, chord);
        double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            lo[0] = std::min(lo[0], p[i]);
            hi[0] = std::max(hi[0], p[i]);
            lo[1] = std::min(lo[1], p[i + 1]);
            hi[1] = std::max(hi[1], p[i + 1]);
        }
        if (p.size() < 4 || std::hypot(hi[0] - lo[0], hi[1] - lo[1]) < tolerance) {
            *bad = c;
            return 5;
        }
        lines.push_back(std::move(p));
    }
    const size_t n = lines.size();
    for (size_t i = 0; i < n; ++i)
        if (bnd_self_crosses(lines[i])) {
            *bad = curves[i];
            return 3;
        }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (bnd_cross_each_other(lines[i], lines[j])) {
                *bad = curves[j];
                return 2;
            }
    // Ends: no more than two curve ends meet at a vertex.
    auto end_of = [&](size_t k) { return k % 2 ? &lines[k / 2][lines[k / 2].size() - 2] : &lines[k / 2][0]; };
    for (size_t a = 0; a < 2 * n; ++a) {
        int meeting = 0;
        for (size_t b = 0; b < 2 * n; ++b) meeting += bnd_dist(end_of(a), end_of(b)) <= tolerance && b / 2 != a / 2;
        if (meeting > 1) {
            *bad = curves[a / 2];
            return 4;
        }
    }
    // Chain from the first curve.
    std::vector<bool> used(n, false);
    std::vector<double> out = lines[0];
    used[0] = true;
    for (size_t step = 1; step < n; ++step) {
        const double* end = &out[out.size() - 2];
        bool found = false;
        for (size_t k = 0; k < n && !found; ++k) {
            if (used[k]) continue;
            std::vector<double> p = lines[k];
            if (bnd_dist(end, &p[p.size() - 2]) <= tolerance) {
                std::vector<double> r;
                for (size_t i = p.size(); i >= 2; i -= 2) r.insert(r.end(), {p[i - 2], p[i - 1]});
                p = std::move(r);
            } else if (bnd_dist(end, &p[0]) > tolerance) {
                continue;
            }
            out.insert(out.end(), p.begin() + 2, p.end());
            used[k] = found = true;
        }
        if (!found) {
            for (size_t k = 0; k < n; ++k)
                if (!used[k]) {
                    *bad = curves[k];
                    break;
                }
            return 1;
        }
    }
    if (bnd_dist(&out[0], &out[out.size() - 2]) > tolerance) {
        *bad = curves[n - 1];
        return 1;
    }
    out.resize(out.size() - 2);  // the closing point is the first
    *loop = std::move(out);
    return 0;
}

void bnd_box(const std::vector<double>& p, double box[4]) {
    box[0] = box[2] = 1e300;
    box[1] = box[3] = -1e300;
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        box[0] = std::min(box[0], p[i]);
        box[1] = std::max(box[1], p[i]);
        box[2] = std::min(box[2], p[i + 1]);
        box[3] = std::max(box[3], p[i + 1]);
    }
}

// The objects' box in view coordinates; false when none has geometry.
bool bnd_objects_box(const View& v, const std::vector<tag_t>& objects, double box[4]) {
    std::vector<double> all;
    for (tag_t o : objects)
        if (bnd_live(o)) {
            std::vector<double> p = bnd_projected(v, o, 1e-3);
            all.insert(all.end(), p.begin(), p.end());
        }
    if (all.empty()) return false;
    bnd_box(all, box);
    return true;
}

void bnd_set_clip(View* v, const double box[4]) {
    v->clipped = true;
    v->clip_radius = 0;
    std::copy(box, box + 4, v->clip);
}

}  // namespace

int DMV_ask_boundary_kind(tag_t view) {
    const View* v = bnd_member(view);
    if (v->boundary_kind < 0 && v->clipped) return 0;  // a detail's boundary
    return v->boundary_kind;
}

bool DMV_is_boundary_defined(tag_t view) { return DMV_ask_boundary_kind(view) >= 0; }

bool DMV_is_valid_curve(tag_t view, tag_t curve) {
    tag_t owner = 0;
    std::string key;
    if (DMV_ask_curve_key(curve, &owner, &key) && owner == view) return false;
    return CURVE_has_kernel_curve(curve);
}

int DMV_ask_curves_loop(tag_t view, const std::vector<tag_t>& curves, double tolerance, std::vector<double>* loop,
                        tag_t* bad) {
    const View* v = bnd_member(view);
    *bad = 0;
    loop->clear();
    return curves.empty() ? 5 : bnd_loop(*v, curves, tolerance, loop, bad);
}

int DMV_check_arbitrary_boundary(tag_t view, const std::vector<tag_t>& curves, double tolerance, tag_t* bad) {
    std::vector<double> loop;
    return DMV_ask_curves_loop(view, curves, tolerance, &loop, bad);
}

int DMV_set_arbitrary_boundary(tag_t view, const std::vector<tag_t>& curves, const std::vector<int>& segments,
                               double tolerance, tag_t* bad, bool) {
    HOST__check_fault("DMV_set_arbitrary_boundary");
    View* v = bnd_member(view);
    *bad = 0;
    std::vector<double> loop;
    if (curves.empty()) return 5;
    const int validity = bnd_loop(*v, curves, tolerance, &loop, bad);
    if (validity != 0) return validity;
    // The same curves set again (after a defining point's edit) stay
    // associative, with their points.
    const bool same = v->boundary_kind == 0 && curves == v->boundary_curves;
    OM_note_modify(v);
    if (!same || !v->boundary_smart) {
        v->boundary_smart = false;
        v->boundary_points.clear();
        v->boundary_point_counts.clear();
    }
    v->boundary_kind = 0;
    v->boundary = std::move(loop);
    v->boundary_curves = curves;
    v->boundary_segments = segments;
    v->boundary_segments.resize(curves.size(), DMV_segment_boundary);
    v->boundary_tolerance = tolerance;
    v->clipped = false;
    v->clip_radius = 0;
    return 0;
}

void DMV_ask_boundary_segments(tag_t view, double* tolerance, std::vector<tag_t>* curves, std::vector<int>* segments) {
    const View* v = bnd_member(view);
    *tolerance = v->boundary_tolerance;
    curves->clear();
    segments->clear();
    if (v->boundary_kind != 0) return;
    *curves = v->boundary_curves;
    *segments = v->boundary_segments;
}

bool DMV_is_boundary_smart(tag_t view) {
    const View* v = bnd_member(view);
    return v->boundary_kind == 0 && v->boundary_smart;
}

namespace {

// The places of a boundary curve's defining points as it stands: a line's
// start and end; an arc's start, middle and end; a spline's poles.  Empty
// for any other curve.
std::vector<std::array<double, 3>> bnd_defining_places(tag_t c) {
    std::vector<std::array<double, 3>> out;
    TRX::OM::Object* o = bnd_live(c) ? TAG_ask_pointer_of_tag(c) : nullptr;
    if (OM_cast<TRX::CURVE::Line>(o)) {
        double xyz[6];
        ES_ask_coordinates_of_line(c, xyz);
        out.push_back({xyz[0], xyz[1], xyz[2]});
        out.push_back({xyz[3], xyz[4], xyz[5]});
    } else if (OM_cast<TRX::CURVE::Arc>(o) || OM_cast<TRX::CURVE::Spline>(o)) {
        const KN::Curve k = CURVE_ask_kernel_curve(c);
        if (OM_cast<TRX::CURVE::Arc>(o)) {
            const KN::Range r = KN::ask_range(k);
            for (double t : {r.start, 0.5 * (r.start + r.end), r.end}) {
                std::array<double, 3> p{};
                KN::evaluate(k, t, 0, p.data());
                out.push_back(p);
            }
        } else {
            const KN::BSplineData d = KN::ask_bspline(k);
            for (size_t i = 0; i + 2 < d.poles.size(); i += 3) out.push_back({d.poles[i], d.poles[i + 1], d.poles[i + 2]});
        }
    }
    return out;
}

// Where curve i's defining points begin in the view's list; false when the
// list does not hold them (a curve lost on reading).
bool bnd_points_of(const View& v, size_t i, size_t* first, size_t* count) {
    if (v.boundary_point_counts.size() != v.boundary_curves.size() || i >= v.boundary_curves.size()) return false;
    size_t at = 0;
    for (size_t k = 0; k < i; ++k) at += static_cast<size_t>(v.boundary_point_counts[k]);
    *first = at;
    *count = static_cast<size_t>(v.boundary_point_counts[i]);
    return at + *count <= v.boundary_points.size();
}

// An arc brought through three points (its start, a point between, its
// end), in its own plane when they lie in it, else in the plane they
// span; false when they lie on a line (the arc is left as it is).
bool bnd_arc_through(tag_t arc, const double a[3], const double m[3], const double b[3]) {
    auto* o = OM_cast<TRX::CURVE::Arc>(TAG_ask_pointer_of_tag(arc));
    double rows[9];
    ES_ask_elements_of_matrix(o->matrix, rows);
    double la[3], lm[3], lb[3];
    for (int k = 0; k < 3; ++k) {
        la[k] = TRX::Math::Dot3(rows + 3 * k, a);
        lm[k] = TRX::Math::Dot3(rows + 3 * k, m);
        lb[k] = TRX::Math::Dot3(rows + 3 * k, b);
    }
    const double size = std::max({std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]),
                                  std::hypot(la[0] - lm[0], la[1] - lm[1], la[2] - lm[2]), 1e-9});
    tag_t matrix = o->matrix;
    if (std::fabs(la[2] - lm[2]) > 1e-9 * size || std::fabs(la[2] - lb[2]) > 1e-9 * size) {
        // Out of its plane: the plane of the three points, X towards the end.
        bool ok = false;
        k0541(a, b, m, rows, &matrix, &ok);
        if (!ok) return false;
        for (int k = 0; k < 3; ++k) {
            la[k] = TRX::Math::Dot3(rows + 3 * k, a);
            lm[k] = TRX::Math::Dot3(rows + 3 * k, m);
            lb[k] = TRX::Math::Dot3(rows + 3 * k, b);
        }
    }
    // The circle through the three in the plane.
    const double ax = la[0], ay = la[1], bx = lm[0], by = lm[1], cx = lb[0], cy = lb[1];
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::fabs(d) <= 1e-12 * size * size) return false;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    const double radius = std::hypot(ax - ux, ay - uy);
    auto angle = [&](double x, double y) {
        double t = std::atan2(y - uy, x - ux);
        return t < 0 ? t + 2 * kBoundaryPi : t;
    };
    auto sweep = [](double from, double to) {
        double s = to - from;
        while (s <= 0) s += 2 * kBoundaryPi;
        return s;
    };
    double t0 = angle(ax, ay), tm = angle(bx, by), t1 = angle(cx, cy);
    // Counter-clockwise from the start through the middle to the end; the
    // other way round when the points run clockwise.
    if (sweep(t0, tm) > sweep(t0, t1)) std::swap(t0, t1);
    double data[6] = {t0, t0 + sweep(t0, t1), ux, uy, la[2], radius};
    if (matrix != o->matrix) {
        OM_note_modify(o);
        o->SetMatrixTag(matrix);
    }
    ARC_set_data(arc, data);
    return true;
}

// Whether a curve already runs through its defining points: a line or a
// spline has them where they stand; an arc ends at its first and last
// (either way round) and passes through the middle one.
bool bnd_through(tag_t c, const std::vector<std::array<double, 3>>& at) {
    const std::vector<std::array<double, 3>> now = bnd_defining_places(c);
    auto near = [](const std::array<double, 3>& p, const std::array<double, 3>& q) {
        return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]) <= 1e-9 * std::max(1.0, std::hypot(p[0], p[1], p[2]));
    };
    auto* arc = OM_cast<TRX::CURVE::Arc>(TAG_ask_pointer_of_tag(c));
    if (!arc) {
        for (size_t k = 0; k < now.size(); ++k)
            if (!near(now[k], at[k])) return false;
        return true;
    }
    if (!((near(now[0], at[0]) && near(now[2], at[2])) || (near(now[0], at[2]) && near(now[2], at[0])))) return false;
    double rows[9], local[3];
    ES_ask_elements_of_matrix(arc->matrix, rows);
    for (int k = 0; k < 3; ++k) local[k] = TRX::Math::Dot3(rows + 3 * k, at[1].data());
    const double x = local[0] - arc->centre[0], y = local[1] - arc->centre[1], z = local[2] - arc->centre[2];
    const double tol = 1e-9 * std::max(1.0, arc->radius);
    if (std::fabs(z) > tol || std::fabs(std::hypot(x, y) - arc->radius) > tol) return false;
    double t = std::atan2(y, x) - arc->start_angle;
    while (t < 0) t += 2 * kBoundaryPi;
    while (t >= 2 * kBoundaryPi) t -= 2 * kBoundaryPi;
    return t <= arc->end_angle - arc->start_angle;
}

// Curves of an associative boundary brought to their points: lines to
// their ends, arcs through their three points, splines onto their poles
// (true when one moved).
bool bnd_follow_points(View* v) {
    bool moved = false;
    for (size_t i = 0; i < v->boundary_curves.size(); ++i) {
        size_t first = 0, n = 0;
        const tag_t c = v->boundary_curves[i];
        if (!bnd_points_of(*v, i, &first, &n) || n < 2 || !bnd_live(c)) continue;
        std::vector<std::array<double, 3>> at(n);
        bool all = true;
        for (size_t k = 0; k < n && all; ++k) {
            const tag_t p = v->boundary_points[first + k];
            all = bnd_live(p) && SO_ask_point(p, at[k].data());
        }
        if (!all || bnd_defining_places(c).size() != n || bnd_through(c, at)) continue;
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(c);
        if (OM_cast<TRX::CURVE::Line>(o)) {
            if (std::hypot(at[0][0] - at[1][0], at[0][1] - at[1][1], at[0][2] - at[1][2]) <= 1e-9) continue;
            LINE_set_end_points(c, at[0].data(), at[1].data());
        } else if (OM_cast<TRX::CURVE::Arc>(o)) {
            if (n != 3 || !bnd_arc_through(c, at[0].data(), at[1].data(), at[2].data())) continue;
        } else {
            KN::BSplineData d = KN::ask_bspline(CURVE_ask_kernel_curve(c));
            if (d.poles.size() != 3 * n) continue;
            for (size_t k = 0; k < n; ++k)
                for (int j = 0; j < 3; ++j) d.poles[3 * k + j] = at[k][j];
            SPLINE_edit(c, d);
        }
        moved = true;
    }
    return moved;
}
}  // namespace

void DMV_set_boundary_smart(tag_t view, tag_t anchor) {
    View* v = bnd_member(view);
    OM_note_modify(v);
    if (anchor) v->anchor = anchor;
    if (v->boundary_smart) return;
    v->boundary_smart = true;
    // Each curve gets a smart point (over a point of the part) at each of
    // its defining places, one point where curves meet.
    v->boundary_points.clear();
    v->boundary_point_counts.clear();
    std::vector<std::pair<std::array<double, 3>, tag_t>> made;
    const double within = std::max(v->boundary_tolerance, 1e-9);
    for (size_t i = 0; i < v->boundary_curves.size(); ++i) {
        const std::vector<std::array<double, 3>> places = bnd_defining_places(v->boundary_curves[i]);
        for (const std::array<double, 3>& p : places) {
            tag_t point = 0;
            for (const auto& m : made)
                if (std::hypot(m.first[0] - p[0], m.first[1] - p[1], m.first[2] - p[2]) <= within) point = m.second;
            if (!point) {
                const tag_t plain = ES_create_point(p.data());
                point = POINT_create_extract(plain, SO_update_within_modeling, plain, 0);
                made.emplace_back(p, point);
            }
            v->boundary_points.push_back(point);
        }
        v->boundary_point_counts.push_back(static_cast<int>(places.size()));
    }
}

namespace {
// The member view whose associative boundary has a curve, and its index
// there; null for none.
View* bnd_view_of_curve(tag_t curve, size_t* index) {
    TRX::OM::Object* o = curve ? TAG_ask_pointer_of_tag(curve) : nullptr;
    if (!o) return nullptr;
    for (tag_t t : OM_ask_part_objects_of_class(o->OwningPart(), View::ThisClassId())) {
        View* v = OM_cast<View>(TAG_ask_pointer_of_tag(t));
        if (!v || v->boundary_kind != 0 || !v->boundary_smart) continue;
        for (size_t i = 0; i < v->boundary_curves.size(); ++i)
            if (v->boundary_curves[i] == curve) {
                *index = i;
                return v;
            }
    }
    return nullptr;
}
}  // namespace

std::vector<tag_t> DMV_ask_draft_points(tag_t curve) {
    size_t i = 0, first = 0, n = 0;
    const View* v = bnd_view_of_curve(curve, &i);
    if (!v || !bnd_points_of(*v, i, &first, &n)) return {};
    std::vector<tag_t> out(v->boundary_points.begin() + static_cast<std::ptrdiff_t>(first),
                           v->boundary_points.begin() + static_cast<std::ptrdiff_t>(first + n));
    // A curve with a point that no longer answers has none.
    for (tag_t p : out)
        if (!p) return {};
    return out;
}

bool DMV_edit_boundary_curve(tag_t view, tag_t new_point, tag_t defining_point) {
    View* v = bnd_member(view);
    if (!v->boundary_smart || !new_point || !defining_point) return false;
    double at[3];
    if (!SO_ask_point(new_point, at)) return false;
    bool used = false;
    for (tag_t p : v->boundary_points) used = used || p == defining_point;
    if (!used) return false;
    OM_note_modify(v);
    for (tag_t& p : v->boundary_points)
        if (p == defining_point) p = new_point;
    bnd_follow_points(v);
    return true;
}

void DMV_set_automatic_boundary(tag_t view) {
    HOST__check_fault("DMV_set_automatic_boundary");
    View* v = bnd_member(view);
    OM_note_modify(v);
    v->boundary_kind = 1;
    v->clipped = false;
    v->clip_radius = 0;
    v->boundary.clear();
    v->boundary_curves.clear();
    v->boundary_segments.clear();
}

void DMV_set_rectangle_boundary(tag_t view, const double c1[2], const double c2[2]) {
    HOST__check_fault("DMV_set_rectangle_boundary");
    View* v = bnd_member(view);
    const double box[4] = {std::min(c1[0], c2[0]), std::max(c1[0], c2[0]), std::min(c1[1], c2[1]),
                           std::max(c1[1], c2[1])};
    OM_note_modify(v);
    v->boundary_kind = 2;
    v->boundary.clear();
    v->boundary_curves.clear();
    v->boundary_segments.clear();
    bnd_set_clip(v, box);
}

void DMV_set_bound_by_objects(tag_t view, const std::vector<tag_t>& objects) {
    HOST__check_fault("DMV_set_bound_by_objects");
    View* v = bnd_member(view);
    double box[4];
    if (!bnd_objects_box(*v, objects, box))
        ERROR_raise("drafting", __LINE__, DRAW_ERR_bad_parameter, "the objects have no geometry");
    OM_note_modify(v);
    v->boundary_kind = 3;
    v->bound_objects = objects;
    v->boundary.clear();
    v->boundary_curves.clear();
    v->boundary_segments.clear();
    bnd_set_clip(v, box);
}

std::vector<tag_t> VIEW_ask_included_objects(tag_t view) {
    std::vector<tag_t> out;
    for (tag_t t : bnd_member(view)->bound_objects)
        if (bnd_live(t)) out.push_back(t);
    return out;
}

tag_t VIEW_ask_anchor_point(tag_t view) {
    const View* v = bnd_member(view);
    return bnd_live(v->anchor) ? v->anchor : 0;
}

void DMV_set_anchor_point(tag_t view, tag_t anchor) {
    HOST__check_fault("DMV_set_anchor_point");
    View* v = bnd_member(view);
    double p[3];
    if (!SO_ask_point(anchor, p)) ERROR_raise("drafting", __LINE__, DRAW_ERR_bad_parameter, "%u is no point", anchor);
    OM_note_modify(v);
    v->anchor = anchor;
    MAP_model_to_drawing(view, p, v->anchor_sheet);
}

std::vector<double> DMV_ask_view_bounds_poly_vertices(tag_t view) {
    const View* v = bnd_member(view);
    std::vector<double> xy;
    if (v->boundary_kind == 0 && !v->boundary.empty()) {
        xy = v->boundary;
    } else if (v->clipped && v->clip_radius > 0) {
        const double chord = (v->settings.tolerance > 0 ? v->settings.tolerance : kBoundarySheetChord) / v->scale;
        const double r = v->clip_radius;
        const double step = chord < r ? 2 * std::acos(1 - chord / r) : kBoundaryPi / 2;
        const int n = std::max(8, static_cast<int>(std::ceil(2 * kBoundaryPi / step)));
        for (int i = 0; i < n; ++i) xy.insert(xy.end(), {r * std::cos(2 * kBoundaryPi * i / n), r * std::sin(2 * kBoundaryPi * i / n)});
    } else if (v->clipped || v->boundary_kind == 1) {
        double c[4];
        if (v->clipped)
            std::copy(v->clip, v->clip + 4, c);
        else
            DMV_ask_member_clip(view, c);
        xy = {c[0], c[2], c[1], c[2], c[1], c[3], c[0], c[3]};
    }
    std::vector<double> sheet;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        double s[2];
        map515(view, &xy[i], s);
        sheet.insert(sheet.end(), {s[0], s[1]});
    }
    return sheet;
}

bool DMV_is_point_inside_view_boundary(const double point[2], tag_t view) {
    const std::vector<double> poly = DMV_ask_view_bounds_poly_vertices(view);
    if (poly.size() < 6) return false;
    return KN::region_contains(poly, point[0], point[1]);
}

void DMV__follow_boundary(View* v) {
    // An anchor stays where it was on the sheet.
    double p[3];
    if (bnd_live(v->anchor) && SO_ask_point(v->anchor, p)) {
        double s[2];
        MAP_model_to_drawing(v->Tag(), p, s);
        const double dx = v->anchor_sheet[0] - s[0], dy = v->anchor_sheet[1] - s[1];
        if (std::fabs(dx) > 1e-12 || std::fabs(dy) > 1e-12) {
            OM_note_modify(v);
            v->ref_point[0] += dx;
            v->ref_point[1] += dy;
        }
    }
    if (v->boundary_kind == 0 && v->boundary_smart) {
        bnd_follow_points(v);
        std::vector<double> loop;
        tag_t bad = 0;
        if (bnd_loop(*v, v->boundary_curves, v->boundary_tolerance, &loop, &bad) == 0 && loop != v->boundary) {
            OM_note_modify(v);
            v->boundary = std::move(loop);
        }
    } else if (v->boundary_kind == 3) {
        double box[4];
        if (bnd_objects_box(*v, v->bound_objects, box) && !std::equal(box, box + 4, v->clip)) {
            OM_note_modify(v);
            bnd_set_clip(v, box);
        }
    }
}

std::vector<std::vector<double>> DMV__clip_to_boundary(const View& v, const std::vector<double>& points) {
    std::vector<double> xyz;
    for (size_t i = 0; i + 1 < points.size(); i += 2) xyz.insert(xyz.end(), {points[i], points[i + 1], 0.0});
    std::vector<std::vector<double>> out;
    for (const std::vector<double>& piece :
         KN::clip_polyline(v.boundary, xyz.data(), static_cast<int>(xyz.size() / 3))) {
        std::vector<double> xy;
        for (size_t i = 0; i + 2 < piece.size(); i += 3) xy.insert(xy.end(), {piece[i], piece[i + 1]});
        if (xy.size() >= 4) out.push_back(std::move(xy));
    }
    return out;
}
