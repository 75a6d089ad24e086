// Defining data of splines through points: conversion, slopes, the fit,
// and the spline's data kept in step (bcurve.h).
#include "host/curve/bcurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"

using TRX::CURVE::Spline;

namespace {

double bc_dist(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
double bc_norm(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
bool bc_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

Spline* bc_spline(tag_t tag) {
    Spline* s = OM_cast<Spline>(TAG_ask_pointer_of_tag(tag));
    if (!s) ERROR_raise("bcurve", __LINE__, CURVE_ERR_not_a_curve, "tag %u is not a spline", tag);
    return s;
}

// The chord speed of the data: the chords' length over the parameter span.
double bc_chord_speed(const BCDF_s& df) {
    double len = 0;
    for (int i = 1; i < df.npoints(); ++i) len += bc_dist(&df.points[3 * (i - 1)], &df.points[3 * i]);
    return len / (df.parameters.back() - df.parameters.front());
}

// The slope at point i of the parabola through it and its neighbours (at
// an end of an open definition: through the first or last three points).
void bc_auto_slope(const BCDF_s& df, int i, double out[3]) {
    const int n = df.npoints();
    const double* p = df.points.data();
    const std::vector<double>& t = df.parameters;
    const double period = t.back() - t.front();
    if (n == 2) {
        for (int k = 0; k < 3; ++k) out[k] = (p[3 + k] - p[k]) / (t[1] - t[0]);
        return;
    }
    int a, b, c;  // neighbours a, c of b; parameters made monotone
    double ta, tb, tc;
    int mode = 0;  // 0 middle, 1 at the start, 2 at the end
    if (i > 0 && i < n - 1) {
        a = i - 1, b = i, c = i + 1;
        ta = t[a], tb = t[b], tc = t[c];
    } else if (df.periodic) {
        // The first point: its neighbours the last but one and the second.
        a = n - 2, b = 0, c = 1;
        ta = t[a] - period, tb = t[0], tc = t[1];
    } else if (i == 0) {
        a = 0, b = 1, c = 2, mode = 1;
        ta = t[0], tb = t[1], tc = t[2];
    } else {
        a = n - 3, b = n - 2, c = n - 1, mode = 2;
        ta = t[a], tb = t[b], tc = t[c];
    }
    const double h1 = tb - ta, h2 = tc - tb;
    double wa, wb, wc;
    if (mode == 0) {
        wa = -h2 / (h1 * (h1 + h2));
        wb = (h2 - h1) / (h1 * h2);
        wc = h1 / (h2 * (h1 + h2));
    } else if (mode == 1) {
        wa = -(2 * h1 + h2) / (h1 * (h1 + h2));
        wb = (h1 + h2) / (h1 * h2);
        wc = -h1 / (h2 * (h1 + h2));
    } else {
        wa = h2 / (h1 * (h1 + h2));
        wb = -(h1 + h2) / (h1 * h2);
        wc = (h1 + 2 * h2) / (h2 * (h1 + h2));
    }
    for (int k = 0; k < 3; ++k) out[k] = wa * p[3 * a + k] + wb * p[3 * b + k] + wc * p[3 * c + k];
}

const BCDF_condition_s* bc_at(const std::vector<BCDF_condition_s>& list, int position) {
    for (const BCDF_condition_s& c : list)
        if (c.position == position) return &c;
    return nullptr;
}

}  // namespace

int BCRVFIT_check_integer_data(int degree, int periodicity, int npoints, int nslopes, int ncurvatures, int) {
    if (degree < 1 || degree > 25) return KN_FIT_degree;
    if (periodicity != 0 && periodicity != 1) return KN_FIT_periodicity;
    if (npoints < 2) return KN_FIT_too_few;
    if (ncurvatures > nslopes) return KN_FIT_curvature_no_slope;
    if (static_cast<long>(npoints) + nslopes + ncurvatures < degree + 1) return KN_FIT_too_few;
    return 0;
}

int BCURVE_convert_to_bcdf(int degree, int periodicity, int npoints, const BCURVE_pt_slope_crvatr_s* pts,
                           const double* parameters, BCDF_p_t* out) {
    if (degree < 1 || degree > 25) return KN_FIT_degree;
    if (periodicity != 0 && periodicity != 1) return KN_FIT_periodicity;
    if (npoints < 2 || !pts) return KN_FIT_too_few;
    BCDF_p_t df(new BCDF_s);
    df->order = degree + 1;
    df->periodic = periodicity;
    for (int i = 0; i < npoints; ++i) {
        const BCURVE_pt_slope_crvatr_s& p = pts[i];
        if (!bc_finite(p.point, 3)) return KN_FIT_not_finite;
        if (parameters && !std::isfinite(parameters[i])) return KN_FIT_not_finite;
        const bool slope = p.slope_type != BCDF_slope_none;
        const bool curv = p.crvatr_type != BCDF_curvature_none;
        if (slope && (p.slope_type < 0 || p.slope_type > BCDF_slope_none)) return KN_FIT_slope;
        if (curv && (p.crvatr_type < 0 || p.crvatr_type > BCDF_curvature_none)) return KN_FIT_curvature;
        if (curv && !slope) return KN_FIT_curvature_no_slope;
        if (slope && !bc_finite(p.slope, 3)) return KN_FIT_not_finite;
        if (curv && !bc_finite(p.crvatr, 3)) return KN_FIT_not_finite;
        if (i > 0 && bc_dist(p.point, pts[i - 1].point) <= KN_distance_tolerance) return KN_FIT_coincident;
        df->points.insert(df->points.end(), p.point, p.point + 3);
        if (slope) df->slopes.push_back({i + 1, p.slope_type, {p.slope[0], p.slope[1], p.slope[2]}});
        if (curv) df->curvatures.push_back({i + 1, p.crvatr_type, {p.crvatr[0], p.crvatr[1], p.crvatr[2]}});
    }
    int n = npoints;
    // A closed definition ends with its closing point: the first again.
    bool added = false;
    if (periodicity == 1 && bc_dist(pts[0].point, pts[n - 1].point) > KN_distance_tolerance) {
        df->points.insert(df->points.end(), pts[0].point, pts[0].point + 3);
        ++n;
        added = true;
    } else if (periodicity == 1) {
        // The caller closed it: the closing point is the first exactly.
        std::copy(pts[0].point, pts[0].point + 3, df->points.end() - 3);
        if (n < 3) return KN_FIT_too_few;
    }
    if (parameters) {
        df->parameters.assign(parameters, parameters + npoints);
        for (int i = 1; i < npoints; ++i)
            if (!(df->parameters[i] > df->parameters[i - 1])) return KN_FIT_parameters;
        if (added) {
            // The closing chord at the speed of the given parameters.
            double chords = 0;
            for (int i = 1; i < npoints; ++i) chords += bc_dist(&df->points[3 * (i - 1)], &df->points[3 * i]);
            const double speed = (df->parameters.back() - df->parameters.front()) / chords;
            df->parameters.push_back(df->parameters.back() +
                                     speed * bc_dist(&df->points[3 * (n - 2)], &df->points[3 * (n - 1)]));
            if (!std::isfinite(df->parameters.back())) return KN_FIT_not_finite;
        }
    } else {
        df->parameters.assign(n, 0.0);
        for (int i = 1; i < n; ++i)
            df->parameters[i] = df->parameters[i - 1] + bc_dist(&df->points[3 * (i - 1)], &df->points[3 * i]);
        const double total = df->parameters.back();
        for (double& t : df->parameters) t /= total;
        df->parameters.back() = 1.0;
    }
    *out = std::move(df);
    return 0;
}

void BCDF_update_slopes(BCDF_s* df) {
    for (BCDF_condition_s& s : df->slopes) {
        if (s.type == BCDF_slope_auto || s.type == BCDF_slope_auto_done) {
            bc_auto_slope(*df, s.position - 1, s.vector);
            s.type = BCDF_slope_auto_done;
        } else if (s.type == BCDF_slope_direction || s.type == BCDF_slope_direction_done) {
            const double len = bc_norm(s.vector);
            if (!(len > 0)) ERROR_raise("bcurve", __LINE__, KN_FIT_slope, "a direction of no length");
            const double speed = bc_chord_speed(*df);
            for (double& v : s.vector) v = v / len * speed;
            s.type = BCDF_slope_direction_done;
        }
        if (!(bc_norm(s.vector) > 0) || !bc_finite(s.vector, 3))
            ERROR_raise("bcurve", __LINE__, KN_FIT_slope, "a slope of no length");
    }
}

void BCDF_update_curvatures(BCDF_s* df) {
    for (const BCDF_condition_s& c : df->curvatures)
        if (!bc_at(df->slopes, c.position))
            ERROR_raise("bcurve", __LINE__, KN_FIT_curvature_no_slope, "a curvature without a slope");
}

void BCDF_set_algorithm_version(BCDF_s* df, int version) { df->algorithm_version = version; }

int BCDF_check_defining_data(const BCDF_s& df) {
    const int n = df.npoints();
    if (df.order < 2 || df.order > 26) return KN_FIT_degree;
    if (df.periodic != 0 && df.periodic != 1) return KN_FIT_periodicity;
    if (n < 2 || df.points.size() % 3 != 0) return KN_FIT_too_few;
    if (static_cast<int>(df.parameters.size()) != n) return KN_FIT_parameters;
    for (const auto* list : {&df.slopes, &df.curvatures})
        for (const BCDF_condition_s& c : *list)
            if (c.position < 1 || c.position > n) return KN_FIT_too_few;
    return 0;
}

KN::Curve BCEV_create_exact(const BCDF_s& df) {
    if (int rc = BCDF_check_defining_data(df)) ERROR_raise("bcurve", __LINE__, rc, "defining data");
    std::vector<KN::FitPoint> pts(df.npoints());
    for (int i = 0; i < df.npoints(); ++i) {
        KN::FitPoint& p = pts[i];
        std::memcpy(p.point, &df.points[3 * i], sizeof p.point);
        p.parameter = df.parameters[i];
        const BCDF_condition_s* s = bc_at(df.slopes, i + 1);
        const BCDF_condition_s* c = bc_at(df.curvatures, i + 1);
        p.has_d1 = s != nullptr;
        p.has_d2 = c != nullptr;
        if (s) std::memcpy(p.d1, s->vector, sizeof p.d1);
        if (c && c->type == BCDF_curvature_second_derivative) {
            std::memcpy(p.d2, c->vector, sizeof p.d2);
        } else if (c) {
            // The curvature vector's part across the slope, times the speed squared.
            const double s2 = s->vector[0] * s->vector[0] + s->vector[1] * s->vector[1] + s->vector[2] * s->vector[2];
            const double along = (c->vector[0] * s->vector[0] + c->vector[1] * s->vector[1] + c->vector[2] * s->vector[2]) / s2;
            for (int k = 0; k < 3; ++k) p.d2[k] = s2 * (c->vector[k] - along * s->vector[k]);
        }
    }
    return KN::fit_through_points(df.order - 1, df.periodic == 1, pts);
}

tag_t BC_generate_eid(const BCDF_s& df, const KN::Curve& curve, int keep) {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("bcurve", __LINE__, PART_ERR_no_work_part, "no work part");
    Spline* s = OM_create<Spline>(part);
    s->geometry = curve;
    if (keep) s->defining = std::make_shared<const BCDF_s>(df);
    return s->Tag();
}

void BC_edit_exact(BCDF_s& df, tag_t spline, int, int keep) {
    Spline* s = bc_spline(spline);
    BCDF_update_slopes(&df);
    BCDF_update_curvatures(&df);
    KN::Curve g = BCEV_create_exact(df);
    OM_note_modify(s);
    s->geometry = g;
    if (keep) {
        s->defining = std::make_shared<const BCDF_s>(df);
        s->out_of_sync = false;
    } else {
        s->out_of_sync = s->defining != nullptr;
    }
}

BCDF_p_t BC_read_df_data_internal(tag_t spline) {
    const Spline* s = bc_spline(spline);
    return s->defining ? BCDF_p_t(new BCDF_s(*s->defining)) : nullptr;
}

int BC_is_spline_out_of_sync(tag_t spline) {
    const Spline* s = bc_spline(spline);
    return s->defining && s->out_of_sync ? 1 : 0;
}

int es0918np(tag_t spline) {
    const Spline* s = bc_spline(spline);
    return s->defining ? s->defining->npoints() : 0;
}

void es0929sync(tag_t spline, int keep) {
    Spline* s = bc_spline(spline);
    if (keep || !s->defining) return;
    OM_note_modify(s);
    s->defining.reset();
    s->out_of_sync = false;
}

int ES_read_b_curve_algorithm_version(tag_t spline) {
    const Spline* s = bc_spline(spline);
    return s->defining ? s->defining->algorithm_version : 0;
}

bool CMP_is_self_intersect_curve(tag_t curve) { return KN::is_self_intersecting(CURVE_ask_kernel_curve(curve)); }
