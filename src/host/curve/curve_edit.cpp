// Curve edits of the geometry service (curve_edit.h).
#include "host/curve/curve_edit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/srfc.h"

using TRX::CURVE::Arc;
using TRX::CURVE::Conic;
using TRX::CURVE::Line;
using TRX::CURVE::Spline;

namespace {
constexpr int kEditWrongKind = 875033;
constexpr int kEditTemplate = 875356;
constexpr double kEditTwoPi = 6.283185307179586;

bool edit_finite3(const double* v) { return v && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// Conic parameters from the kernel's (a hyperbola's kernel parameter u
// has Y = b sinh u, its standard form t has Y = b tan t).
double edit_conic_param(const Conic& c, double u) {
    return c.data.type == CURVE_conic_hyperbola ? std::atan(std::sinh(u)) : u;
}

}  // namespace

void CURVE_set_range(tag_t tag, double t0, double t1) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (auto* l = OM_cast<Line>(o)) {
        double s[3], e[3];
        KN::evaluate(l->geometry, t0, 0, s);
        KN::evaluate(l->geometry, t1, 0, e);
        LINE_set_end_points(tag, s, e);
    } else if (auto* a = OM_cast<Arc>(o)) {
        double d[6] = {t0, t1, a->centre[0], a->centre[1], a->centre[2], a->radius};
        ARC_set_data(tag, d);
    } else if (auto* c = OM_cast<Conic>(o)) {
        TRX::CURVE::ConicData d = c->data;
        d.start = edit_conic_param(*c, t0);
        d.end = edit_conic_param(*c, t1);
        CONIC_edit_data(tag, d, c->matrix);
    } else if (auto* s = OM_cast<Spline>(o)) {
        SPLINE_set_geometry(tag, KN::bspline_segment(s->geometry, t0, t1));
    } else {
        ERROR_raise("curve_edit", __LINE__, kEditWrongKind, "object %u cannot be trimmed", tag);
    }
}

// --- Moving points ----------------------------------------------------------------

int BCMMCP_edit_in_zyapi(tag_t spline, const ZY_CURVE_BCMMCP_t* r) {
    if (!r || r->num_points < 1 || !r->new_points) return 4;
    if (r->method == 0 && !r->pole_indices) return 4;
    if (r->method == 1 && !r->parameters) return 4;
    if (r->method != 0 && r->method != 1) return 5;
    const int n = r->num_points;
    for (int i = 0; i < n; ++i)
        if (!edit_finite3(r->new_points + 3 * i)) return 3;
    const KN::Curve c = CURVE_ask_kernel_curve(spline);
    const std::vector<double> points(r->new_points, r->new_points + 3 * n);
    KN::Curve moved;
    if (r->method == 0) {
        const int poles = static_cast<int>(KN::ask_bspline(c).poles.size() / 3);
        std::set<int> seen;
        for (int i = 0; i < n; ++i) {
            if (r->pole_indices[i] < 0 || r->pole_indices[i] >= poles) return 1;
            if (!seen.insert(r->pole_indices[i]).second) return 2;
        }
        moved = KN::move_poles(c, std::vector<int>(r->pole_indices, r->pole_indices + n), points);
    } else {
        const KN::Range range = KN::ask_range(c);
        const bool periodic = KN::is_periodic(c);
        std::set<double> seen;
        for (int i = 0; i < n; ++i) {
            const double t = r->parameters[i];
            if (!std::isfinite(t) || (!periodic && (t < range.start || t > range.end))) return 1;
            if (!seen.insert(t).second) return 2;
        }
        try {
            moved = KN::move_points(c, std::vector<double>(r->parameters, r->parameters + n), points);
        } catch (const TRX::Error::Exception& e) {
            if (e.askCode() == KN_FIT_unsolvable) return 2;
            throw;
        }
    }
    SPLINE_set_geometry(spline, moved);
    return 0;
}

// --- Trimming ---------------------------------------------------------------------

void crvtrm_trel_zyapi(tag_t curve, const double keep[3], tag_t bound, const double*, const double help[3], int, int,
                       const double*, const double*, int, int option, tag_t* out, int* status) {
    *out = NULL_TAG;
    *status = 0;
    auto* obj = OM_cast<TRX::CURVE::Curve>(TAG_ask_pointer_of_tag(curve));
    if (!obj || (!OM_cast<Line>(obj) && !OM_cast<Arc>(obj) && !OM_cast<Conic>(obj) && !OM_cast<Spline>(obj))) {
        *status = -5;
        return;
    }
    const bool bound_is_point = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(bound)) != nullptr;
    if (!bound_is_point && (bound == curve || !CURVE_has_kernel_curve(bound))) {
        *status = -4;
        return;
    }
    if (!edit_finite3(keep) || !edit_finite3(help)) {
        *status = -1;
        return;
    }
    if (option != 0 && option != 1) return;
    const KN::Curve c = obj->geometry;
    const KN::Range range = KN::ask_range(c);
    // The cut: the meeting nearest the help point.
    double cut = 0;
    if (bound_is_point) {
        double p[3];
        ES_ask_coordinates_of_point(bound, p);
        cut = KN::closest_point(c, p).parameter;
    } else {
        const std::vector<KN::Intersection> x = KN::intersect(c, CURVE_ask_kernel_curve(bound));
        if (x.empty()) {
            *status = -3;
            return;
        }
        double best = -1;
        for (const KN::Intersection& i : x) {
            const double d = std::hypot(i.point[0] - help[0], i.point[1] - help[1], i.point[2] - help[2]);
            if (best < 0 || d < best) best = d, cut = i.t1;
        }
    }
    const double side = KN::closest_point(c, keep).parameter;
    const bool keep_lower = (side < cut) == (option == 0);
    const double t0 = keep_lower ? range.start : cut;
    const double t1 = keep_lower ? cut : range.end;
    if (!(t1 > t0) || std::fabs(KN::length(c, t0, t1)) <= KN_distance_tolerance) {
        *status = -2;
        return;
    }
    CURVE_set_range(curve, t0, t1);
    *out = curve;
    *status = 1;
}

// --- Template fit -----------------------------------------------------------------

void BC_fit_to_template(tag_t spline, tag_t templ, double* max_deviation, double* mean_deviation, int* npoles) {
    if (!OM_cast<Spline>(TAG_ask_pointer_of_tag(spline)))
        ERROR_raise("curve_edit", __LINE__, kEditWrongKind, "object %u is not a spline", spline);
    const KN::Curve t = CURVE_ask_kernel_curve(templ);
    if (KN::ask_kind(t) != KN::curve_bspline)
        ERROR_raise("curve_edit", __LINE__, kEditWrongKind, "template %u is not a spline", templ);
    const KN::BSplineData d = KN::ask_bspline(t);
    const int n = static_cast<int>(d.poles.size() / 3);
    if (KN::is_periodic(t) || n > BCDF_max_npoles_for_fit)
        ERROR_raise("curve_edit", __LINE__, kEditTemplate, "template of %d poles", n);
    const KN::TemplateFit fit = KN::fit_to_knots(CURVE_ask_kernel_curve(spline), d.degree, d.knots, BCDF_max_npoles_for_fit);
    SPLINE_set_geometry(spline, fit.curve);
    *max_deviation = fit.max_deviation;
    *mean_deviation = fit.mean_deviation;
    *npoles = n;
}

// --- Length -----------------------------------------------------------------------

void TRCRV_init_trcrv_appl_data(TRCRV_appl_data_s* data) { *data = TRCRV_appl_data_s(); }

int TRCRV_create_non_assoc_curves(const TRCRV_appl_data_s& d) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(d.curve);
    const bool start_moves = d.ends == 0 || d.ends == -1 || d.ends == 2;
    const bool end_moves = d.ends == 1 || d.ends == -1 || d.ends == 2;
    const bool both = start_moves && end_moves;
    const double tol = std::max(d.distance_tolerance, KN_distance_tolerance);
    if (!std::isfinite(d.length)) return KN_ERR_bad_parameter;
    auto target_of = [&](double current) { return d.mode == 1 ? current + d.length : d.length; };
    if (auto* l = OM_cast<Line>(o)) {
        double dir[3], s[3], e[3];
        const double l0 = std::hypot(l->end[0] - l->start[0], l->end[1] - l->start[1], l->end[2] - l->start[2]);
        const double target = target_of(l0);
        if (!(target > tol)) return KN_ERR_degenerate;
        for (int i = 0; i < 3; ++i) {
            dir[i] = (l->end[i] - l->start[i]) / l0;
            const double mid = (l->start[i] + l->end[i]) / 2;
            s[i] = both ? mid - dir[i] * target / 2 : start_moves ? l->end[i] - dir[i] * target : l->start[i];
            e[i] = both ? mid + dir[i] * target / 2 : end_moves ? l->start[i] + dir[i] * target : l->end[i];
        }
        LINE_set_end_points(d.curve, s, e);
        return 0;
    }
    if (auto* a = OM_cast<Arc>(o)) {
        const double target = target_of(a->radius * (a->end_angle - a->start_angle));
        const double span = target / a->radius;
        if (!(target > tol) || span > kEditTwoPi + 1e-10) return KN_ERR_degenerate;
        const double mid = (a->start_angle + a->end_angle) / 2;
        const double s = both ? mid - span / 2 : start_moves ? a->end_angle - span : a->start_angle;
        const double e = both ? mid + span / 2 : end_moves ? a->start_angle + span : a->end_angle;
        CURVE_set_range(d.curve, s, e);
        return 0;
    }
    if (auto* sp = OM_cast<Spline>(o)) {
        KN::Curve c = sp->geometry;
        KN::Range r = KN::ask_range(c);
        const double l0 = KN::length(c, r.start, r.end);
        const double target = target_of(l0);
        if (!(target > tol)) return KN_ERR_degenerate;
        const double change = target - l0;
        const double at_start = both ? change / 2 : start_moves ? change : 0;
        const double at_end = change - at_start;
        const int continuity = d.shape == 1 ? 1 : d.shape == 2 ? 3 : 2;
        // The start, measured back from the fixed end; then the end,
        // measured on from the new start.  Growth extends first, a little
        // further than needed (an extension is never shorter than its chord).
        double length_now = l0;
        if (at_start != 0) {
            if (at_start > 0) c = KN::extend_bspline(c, false, at_start * 1.01 + tol, continuity);
            r = KN::ask_range(c);
            length_now += at_start;
            const double t = KN::parameter_at_length_exact(c, r.end, -length_now);
            c = KN::bspline_segment(c, std::max(t, r.start), r.end);
        }
        if (at_end != 0) {
            if (at_end > 0) c = KN::extend_bspline(c, true, at_end * 1.01 + tol, continuity);
            r = KN::ask_range(c);
            length_now += at_end;
            const double t = KN::parameter_at_length_exact(c, r.start, length_now);
            c = KN::bspline_segment(c, r.start, std::min(t, r.end));
        }
        SPLINE_set_geometry(d.curve, c);
        return 0;
    }
    return kEditWrongKind;
}
