// Curve evaluators: one path for every curve source (wireframe curves and
// edges alike) through the host's evaluator and the kernel.
#include <cmath>
#include <cstring>

#include "host/curve/curve.h"
#include "host/curve/evaluator.h"
#include "host/sm/sm.h"
#include "zy_eval.h"
#include "zy_frame.h"

namespace {
// Derivatives ZY_EVAL_evaluate takes at most (the kernel's limit).
constexpr int kMaxDerivatives = KN::kMaxDerivatives;
// Points compared by ZY_EVAL_is_equal.
constexpr int kEqualSamples = 7;

void copy3(double* to, const double* from) { std::memcpy(to, from, 3 * sizeof(double)); }

// The kind test of the ask inquiries.
bool is_kind(ZY_EVAL_p_t e, EVC_curve_type_t t) { return e->type == t; }

int ask_kind_flag(ZY_EVAL_p_t e, zy_bool8_t* out, EVC_curve_type_t t) {
    ZY_CHECK_ARG(e != nullptr, 1);
    ZY_CHECK_ARG(out != nullptr, 2);
    *out = is_kind(e, t) ? 1 : 0;
    return 0;
}

int initialize(zy_tag_t curve, ZY_EVAL_p_t* evaluator) {
    ZY_CHECK_ARG(curve != NULL_TAG && TAG_ask_pointer_of_tag(curve) != nullptr, 1);
    ZY_CHECK_ARG(evaluator != nullptr, 2);
    *evaluator = EVC_initialize(curve);
    return 0;
}

bool same_curve(ZY_EVAL_p_t a, ZY_EVAL_p_t b) {
    if (a->curve.Id() == b->curve.Id()) return true;
    if (a->type != b->type) return false;
    const KN::Range ra = KN::ask_range(a->curve), rb = KN::ask_range(b->curve);
    if (std::fabs(ra.start - rb.start) > KN_distance_tolerance || std::fabs(ra.end - rb.end) > KN_distance_tolerance)
        return false;
    for (int i = 0; i < kEqualSamples; ++i) {
        const double t = ra.start + (ra.end - ra.start) * i / (kEqualSamples - 1);
        double pa[3], pb[3];
        KN::evaluate(a->curve, t, 0, pa);
        KN::evaluate(b->curve, t, 0, pb);
        if (std::hypot(pa[0] - pb[0], pa[1] - pb[1], pa[2] - pb[2]) > KN_distance_tolerance) return false;
    }
    return true;
}

// The conic frame of an evaluator of that kind.
KN::ConicData conic_of(ZY_EVAL_p_t e) {
    KN::ConicData d = KN::ask_conic(e->curve);
    d.range = KN::ask_range(e->curve);  // the evaluator's own parameters
    return d;
}
}  // namespace

ZY_API(cpe) int ZY_EVAL_initialize(zy_tag_t curve, ZY_EVAL_p_t* evaluator) {
    ZY_TRACE("ZY_EVAL_initialize");
    ZY_CHECK_INIT();
    ZY_TRY { return initialize(curve, evaluator); }
    ZY_CATCH;
}

ZY_API(c) int ZY_EVAL_initialize_2(zy_tag_t curve, ZY_EVAL_p_t* evaluator) {
    ZY_TRACE("ZY_EVAL_initialize_2");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = initialize(curve, evaluator)) return rc;
        if (!*evaluator) ERROR_raise("zy_eval", __LINE__, 671423, "Insufficient memory available for evalutor");
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_copy(ZY_EVAL_p_t evaluator, ZY_EVAL_p_t* copy) {
    ZY_TRACE("ZY_EVAL_copy");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator != nullptr, 1);
    ZY_CHECK_ARG(copy != nullptr, 2);
    ZY_TRY {
        *copy = EVC_copy(evaluator);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_free(ZY_EVAL_p_t evaluator) {
    ZY_TRACE("ZY_EVAL_free");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator != nullptr, 1);
    ZY_TRY {
        EVC_free(evaluator);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_ask_limits(ZY_EVAL_p_t evaluator, double limits[2]) {
    ZY_TRACE("ZY_EVAL_ask_limits");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator != nullptr, 1);
    ZY_CHECK_ARG(limits != nullptr, 2);
    ZY_TRY {
        const KN::Range r = KN::ask_range(evaluator->curve);
        limits[0] = r.start;
        limits[1] = r.end;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_is_periodic(ZY_EVAL_p_t evaluator, zy_bool8_t* is_periodic) {
    ZY_TRACE("ZY_EVAL_is_periodic");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator != nullptr, 1);
    ZY_CHECK_ARG(is_periodic != nullptr, 2);
    ZY_TRY {
        *is_periodic = KN::is_closed(evaluator->curve) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_evaluate(ZY_EVAL_p_t evaluator, int n_derivatives, double parm, double point[3],
                                 double derivatives[]) {
    ZY_TRACE("ZY_EVAL_evaluate");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator != nullptr, 1);
    // A negative count would size the scratch array below zero.
    ZY_CHECK_ARG(n_derivatives >= 0 && n_derivatives <= kMaxDerivatives, 2);
    ZY_CHECK_ARG(point != nullptr, 4);
    ZY_CHECK_ARG(derivatives != nullptr || n_derivatives == 0, 5);
    ZY_TRY {
        // Point and derivatives into scratch first: a failure leaves the
        // caller's arrays as they were.
        double scratch[3 * (kMaxDerivatives + 1)];
        KN::evaluate(evaluator->curve, parm, n_derivatives, scratch);
        copy3(point, scratch);
        if (n_derivatives) std::memcpy(derivatives, scratch + 3, 3 * n_derivatives * sizeof(double));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_evaluate_unit_vectors(ZY_EVAL_p_t evaluator, double parm, double point[3],
                                              double tangent[3], double normal[3], double binormal[3]) {
    ZY_TRACE("ZY_EVAL_evaluate_unit_vectors");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator != nullptr, 1);
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_CHECK_ARG(tangent != nullptr, 4);
    ZY_CHECK_ARG(normal != nullptr, 5);
    ZY_CHECK_ARG(binormal != nullptr, 6);
    ZY_TRY {
        double d[9];
        KN::evaluate(evaluator->curve, parm, 2, d);
        const double* d1 = d + 3;
        const double* d2 = d + 6;
        const double l1 = std::sqrt(d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2]);
        if (l1 <= 0) ERROR_raise("zy_eval", __LINE__, KN_ERR_degenerate, "no tangent at %g", parm);
        double t[3] = {d1[0] / l1, d1[1] / l1, d1[2] / l1};
        // The part of the second derivative across the tangent.
        const double along = d2[0] * t[0] + d2[1] * t[1] + d2[2] * t[2];
        double n[3] = {d2[0] - along * t[0], d2[1] - along * t[1], d2[2] - along * t[2]};
        double ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (ln <= 1e-12 * (1 + std::fabs(along))) {
            // Straight here: any perpendicular, taken from the axis least along the tangent.
            int axis = std::fabs(t[0]) < std::fabs(t[1]) ? (std::fabs(t[0]) < std::fabs(t[2]) ? 0 : 2)
                                                          : (std::fabs(t[1]) < std::fabs(t[2]) ? 1 : 2);
            double e[3] = {0, 0, 0};
            e[axis] = 1;
            n[0] = e[0] - t[axis] * t[0];
            n[1] = e[1] - t[axis] * t[1];
            n[2] = e[2] - t[axis] * t[2];
            ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        }
        for (double& v : n) v /= ln;
        copy3(point, d);
        copy3(tangent, t);
        copy3(normal, n);
        binormal[0] = t[1] * n[2] - t[2] * n[1];
        binormal[1] = t[2] * n[0] - t[0] * n[2];
        binormal[2] = t[0] * n[1] - t[1] * n[0];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_evaluate_closest_point(ZY_EVAL_p_t evaluator, const double point[3], double* parm,
                                               double closest_point[3]) {
    ZY_TRACE("ZY_EVAL_evaluate_closest_point");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator != nullptr, 1);
    // A point not finite has no closest point: refused, as a parameter is.
    ZY_CHECK_ARG(point != nullptr && std::isfinite(point[0]) && std::isfinite(point[1]) && std::isfinite(point[2]), 2);
    ZY_CHECK_ARG(parm != nullptr, 3);
    ZY_CHECK_ARG(closest_point != nullptr, 4);
    ZY_TRY {
        const KN::Closest c = KN::closest_point(evaluator->curve, point);
        *parm = c.parameter;
        copy3(closest_point, c.point);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_is_equal(ZY_EVAL_p_t evaluator1, ZY_EVAL_p_t evaluator2, zy_bool8_t* is_equal) {
    ZY_TRACE("ZY_EVAL_is_equal");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator1 != nullptr, 1);
    ZY_CHECK_ARG(evaluator2 != nullptr, 2);
    ZY_CHECK_ARG(is_equal != nullptr, 3);
    ZY_TRY {
        *is_equal = same_curve(evaluator1, evaluator2) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_is_line(ZY_EVAL_p_t evaluator, zy_bool8_t* is_line) {
    ZY_TRACE("ZY_EVAL_is_line");
    ZY_CHECK_INIT();
    return ask_kind_flag(evaluator, is_line, EVC_line);
}

ZY_API(cpe) int ZY_EVAL_is_arc(ZY_EVAL_p_t evaluator, zy_bool8_t* is_arc) {
    ZY_TRACE("ZY_EVAL_is_arc");
    ZY_CHECK_INIT();
    return ask_kind_flag(evaluator, is_arc, EVC_arc);
}

ZY_API(cpe) int ZY_EVAL_is_ellipse(ZY_EVAL_p_t evaluator, zy_bool8_t* is_ellipse) {
    ZY_TRACE("ZY_EVAL_is_ellipse");
    ZY_CHECK_INIT();
    return ask_kind_flag(evaluator, is_ellipse, EVC_ellipse);
}

ZY_API(cpe) int ZY_EVAL_is_parabola(ZY_EVAL_p_t evaluator, zy_bool8_t* is_parabola) {
    ZY_TRACE("ZY_EVAL_is_parabola");
    ZY_CHECK_INIT();
    return ask_kind_flag(evaluator, is_parabola, EVC_parabola);
}

ZY_API(cpe) int ZY_EVAL_is_hyperbola(ZY_EVAL_p_t evaluator, zy_bool8_t* is_hyperbola) {
    ZY_TRACE("ZY_EVAL_is_hyperbola");
    ZY_CHECK_INIT();
    return ask_kind_flag(evaluator, is_hyperbola, EVC_hyperbola);
}

ZY_API(cpe) int ZY_EVAL_is_spline(ZY_EVAL_p_t evaluator, zy_bool8_t* is_spline) {
    ZY_TRACE("ZY_EVAL_is_spline");
    ZY_CHECK_INIT();
    return ask_kind_flag(evaluator, is_spline, EVC_bcurve);
}

// The frame of the ask inquiries: both pointers, then the kind.
#define ZY_EVAL_ASK_CHECKS(name, kind)          \
    ZY_TRACE("ZY_EVAL_ask_" name);              \
    ZY_CHECK_INIT();                            \
    ZY_CHECK_ARG(evaluator != nullptr, 1);      \
    ZY_CHECK_ARG(out != nullptr, 2);            \
    ZY_CHECK_ARG(is_kind(evaluator, kind), 1)

ZY_API(cpe) int ZY_EVAL_ask_line(ZY_EVAL_p_t evaluator, ZY_EVAL_line_data_t* out) {
    ZY_EVAL_ASK_CHECKS("line", EVC_line);
    ZY_TRY {
        ZY_EVAL_line_data_t r;
        const KN::ConicData d = conic_of(evaluator);
        KN::evaluate(evaluator->curve, d.range.start, 0, r.start);
        KN::evaluate(evaluator->curve, d.range.end, 0, r.end);
        r.length = KN::length(evaluator->curve, d.range.start, d.range.end);
        copy3(r.unit_dir, d.frame.x);
        *out = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_ask_arc(ZY_EVAL_p_t evaluator, ZY_EVAL_arc_data_t* out) {
    ZY_EVAL_ASK_CHECKS("arc", EVC_arc);
    ZY_TRY {
        ZY_EVAL_arc_data_t r;
        const KN::ConicData d = conic_of(evaluator);
        r.is_periodic = KN::is_closed(evaluator->curve) ? 1 : 0;
        r.limits[0] = d.range.start;
        r.limits[1] = d.range.end;
        r.radius = d.r1;
        copy3(r.center, d.frame.origin);
        copy3(r.x_axis, d.frame.x);
        copy3(r.y_axis, d.frame.y);
        *out = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_ask_ellipse(ZY_EVAL_p_t evaluator, ZY_EVAL_ellipse_data_t* out) {
    ZY_EVAL_ASK_CHECKS("ellipse", EVC_ellipse);
    ZY_TRY {
        ZY_EVAL_ellipse_data_t r;
        const KN::ConicData d = conic_of(evaluator);
        r.is_periodic = KN::is_closed(evaluator->curve) ? 1 : 0;
        r.limits[0] = d.range.start;
        r.limits[1] = d.range.end;
        r.major = d.r1;
        r.minor = d.r2;
        copy3(r.center, d.frame.origin);
        copy3(r.x_axis, d.frame.x);
        copy3(r.y_axis, d.frame.y);
        *out = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_ask_parabola(ZY_EVAL_p_t evaluator, ZY_EVAL_parabola_data_t* out) {
    ZY_EVAL_ASK_CHECKS("parabola", EVC_parabola);
    ZY_TRY {
        ZY_EVAL_parabola_data_t r;
        const KN::ConicData d = conic_of(evaluator);
        r.limits[0] = d.range.start;
        r.limits[1] = d.range.end;
        r.k = d.r1 / 4;
        copy3(r.center, d.frame.origin);
        copy3(r.x_axis, d.frame.x);
        copy3(r.y_axis, d.frame.y);
        *out = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_ask_hyperbola(ZY_EVAL_p_t evaluator, ZY_EVAL_hyperbola_data_t* out) {
    ZY_EVAL_ASK_CHECKS("hyperbola", EVC_hyperbola);
    ZY_TRY {
        ZY_EVAL_hyperbola_data_t r;
        const KN::ConicData d = conic_of(evaluator);
        r.limits[0] = d.range.start;
        r.limits[1] = d.range.end;
        r.k1 = d.r1;
        r.k2 = d.r2;
        copy3(r.center, d.frame.origin);
        copy3(r.x_axis, d.frame.x);
        copy3(r.y_axis, d.frame.y);
        *out = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_ask_spline(ZY_EVAL_p_t evaluator, ZY_EVAL_spline_data_t* out) {
    ZY_EVAL_ASK_CHECKS("spline", EVC_bcurve);
    ZY_TRY {
        ZY_EVAL_spline_data_t r;
        const KN::BSplineData d = KN::ask_bspline_as_kept(evaluator->curve);
        r.is_periodic = KN::is_periodic(evaluator->curve) ? 1 : 0;
        r.is_rational = d.rational() ? 1 : 0;
        r.order = d.degree + 1;
        r.num_knots = static_cast<int>(d.knots.size());
        r.num_poles = static_cast<int>(d.poles.size() / 3);
        *out = r;
        return 0;
    }
    ZY_CATCH;
}
#undef ZY_EVAL_ASK_CHECKS

ZY_API(cpe) int ZY_EVAL_ask_spline_knots(ZY_EVAL_p_t evaluator, int* n_knots, double** knots) {
    ZY_TRACE("ZY_EVAL_ask_spline_knots");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator != nullptr, 1);
    ZY_CHECK_ARG(n_knots != nullptr, 2);
    ZY_CHECK_ARG(knots != nullptr, 3);
    ZY_CHECK_ARG(is_kind(evaluator, EVC_bcurve), 1);
    ZY_TRY {
        const KN::BSplineData d = KN::ask_bspline_as_kept(evaluator->curve);
        double* k = static_cast<double*>(SM_alloc(d.knots.size() * sizeof(double)));
        std::memcpy(k, d.knots.data(), d.knots.size() * sizeof(double));
        *n_knots = static_cast<int>(d.knots.size());
        *knots = k;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_EVAL_ask_spline_control_pts(ZY_EVAL_p_t evaluator, int* n_poles, double** poles) {
    ZY_TRACE("ZY_EVAL_ask_spline_control_pts");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(evaluator != nullptr, 1);
    ZY_CHECK_ARG(n_poles != nullptr, 2);
    ZY_CHECK_ARG(poles != nullptr, 3);
    ZY_CHECK_ARG(is_kind(evaluator, EVC_bcurve), 1);
    ZY_TRY {
        const KN::BSplineData d = KN::ask_bspline_as_kept(evaluator->curve);
        const size_t n = d.poles.size() / 3;
        double* p = static_cast<double*>(SM_alloc(4 * n * sizeof(double)));
        for (size_t i = 0; i < n; ++i) {
            const double w = d.rational() ? d.weights[i] : 1.0;
            for (int k = 0; k < 3; ++k) p[4 * i + k] = d.poles[3 * i + k] * w;
            p[4 * i + 3] = w;
        }
        *n_poles = static_cast<int>(n);
        *poles = p;
        return 0;
    }
    ZY_CATCH;
}
