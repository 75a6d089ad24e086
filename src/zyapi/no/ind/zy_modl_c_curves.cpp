// Curves from modelling: a plain curve copied from an edge, joined curves,
// splines from homogeneous poles and fitted to points, isoparametric curves
// and isoclines of faces, curves simplified to lines and arcs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/curve/crv_join.h"
#include "host/curve/curve.h"
#include "host/curve/offset.h"
#include "host/feat/curve_fit.h"
#include "host/feat/feat.h"
#include "host/feat/srfc.h"
#include "host/kernel/curves.h"
#include "host/kernel/isoparam.h"
#include "host/kernel/line_arc_fit.h"
#include "host/kernel/special1_silhouette.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"
#include "zy_legacy_view.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_retiring_internal.h"
#include "zy_modl_geo.h"
#include "zy_modl_geo_internal.h"
#include "zy_modl_topo_internal.h"

namespace zy {
namespace geo {

tag_t curve_of_geometry(const KN::Curve& c) { return CURVE_create_of_geometry(c); }

}  // namespace geo
}  // namespace zy

// Not the host's re-interpolation: the copy is exact (lines and arcs as
// they are, other curves as their exact spline form), so the curve-fit
// settings have nothing to change.
ZY_API(cpe) int ZY_MODL_create_curve_from_edge(zy_tag_t edge, zy_tag_t* curve) {
    ZY_TRACE("ZY_MODL_create_curve_from_edge");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(curve != nullptr, 2);
    ZY_TRY {
        if (!zy::topo::is_solid(edge, TOPO_edge_subtype)) return zy::geo::ERR_not_edge_object;
        const zy::topo::Context cx = zy::topo::context_of(edge, "ZY_MODL_create_curve_from_edge");
        TOPO_entity e;
        if (!TOPO_ask_edge(cx.proto, &e)) return zy::topo::ERR_no_kernel;
        KN::Curve c = KN::edge_curve(e.topology, e.index);
        tag_t made = NULL_TAG;
        try {
            made = zy::geo::curve_of_geometry(c);
        } catch (const TRX::Error::Exception&) {
            return zy::geo::ERR_edge_curve;
        }
        *curve = made;
        return 0;
    }
    ZY_CATCH;
}

// --- Joined curves ---------------------------------------------------------------

namespace {

// The joiner's codes as the creating exports return them.
int join_code(int code) {
    switch (code) {
        case 0: return 0;
        case 1: return 875153;
        case 3: return 875152;
        case 4: return 875005;
        case 5: return 875151;
        case 6: return 875135;
        case 7: return 875027;
        case 8: return 875033;
        case 9: return ZY_ERR_ARG_2;
        case 10: return ZY_ERR_ARG_1;
        case 1395037: return ZY_ERR_ARG_1;
        default: return 875030;
    }
}

// The objects of a caller's section, strings kept; false for a torn one.
bool join_section(const string_list* l, CRV_JOIN_instance_s* s) {
    constexpr int kMax = 1 << 20;
    if (!l || l->count < 0 || l->count > kMax || (l->count > 0 && (!l->sizes || !l->directions))) return false;
    long total = 0;
    for (int i = 0; i < l->count; ++i) {
        if (l->sizes[i] < 0 || l->sizes[i] > kMax) return false;
        total += l->sizes[i];
    }
    if (total > kMax || (total > 0 && !l->objects)) return false;
    s->sizes.assign(l->sizes, l->sizes + l->count);
    s->directions.assign(l->directions, l->directions + l->count);
    s->objects.assign(l->objects, l->objects + total);
    return true;
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_create_joined_curve(zy_list_p_t objects, int method, zy_tag_t* curve, int* status) {
    ZY_TRACE("ZY_CURVE_create_joined_curve");
    if (curve) *curve = NULL_TAG;
    if (status) *status = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(objects != nullptr, 1);
    ZY_CHECK_ARG(method >= 1 && method <= 4, 2);
    ZY_CHECK_ARG(curve != nullptr, 3);
    ZY_CHECK_ARG(status != nullptr, 4);
    ZY_TRY {
        int n = 0;
        if (const int rc = ZY_MODL_ask_list_count(objects, &n)) return rc;
        if (n == 0) return 875005;
        std::vector<tag_t> tags;
        for (int i = 0; i < n; ++i) {
            zy_tag_t t = NULL_TAG;
            if (const int rc = ZY_MODL_ask_list_item(objects, i, &t)) return rc;
            tags.push_back(t);
        }
        return zy::curve_under_mark(1, nullptr, "zy_modl_c_curves", [&] {
            CRV_JOIN_fit_s fit;
            fit.method = method;
            KN::Curve joined;
            *status = CRV_JOIN_join_objects(tags, true, fit, srfc1().distance, &joined);
            if (*status) return join_code(*status);
            *curve = CURVE_create_of_geometry(joined);
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_CURVE_auto_join_curves(const zy_tag_t* curves, int count, int method,
                                                          zy_tag_t* joined, int* n_joined) {
    ZY_TRACE("ZY_CURVE_auto_join_curves");
    if (n_joined) *n_joined = 0;
    ZY_CHECK_ARG(curves != nullptr || count == 0, 1);
    ZY_CHECK_ARG(count >= 0 && count <= (1 << 20), 2);
    ZY_CHECK_ARG(joined != nullptr, 4);
    ZY_CHECK_ARG(n_joined != nullptr, 5);
    ZY_TRY {
        for (int i = 0; i < count; ++i) {
            const TRX::OM::Object* o = curves[i] ? TAG_ask_pointer_of_tag(curves[i]) : nullptr;
            if (!o) return 875027;
            if (!CURVE_has_kernel_curve(curves[i]) || OM_cast<TRX::SolidEdge>(o) || OM_cast<TRX::CURVE::Point>(o))
                return 875033;
        }
        return zy::curve_under_mark(1, nullptr, "zy_modl_c_curves", [&] {
            CRV_JOIN_fit_s fit;
            fit.method = method;
            std::vector<KN::Curve> out;
            const int rc = CRV_JOIN_auto_join(std::vector<tag_t>(curves, curves + count), fit, srfc1().distance, &out);
            if (rc) return rc;
            // As many as the curves given at most: each chain holds one or more.
            for (size_t i = 0; i < out.size() && i < static_cast<size_t>(count); ++i)
                joined[i] = CURVE_create_of_geometry(out[i]);
            *n_joined = static_cast<int>(std::min(out.size(), static_cast<size_t>(count)));
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_create_joined_feature(string_list* section, int method, zy_tag_t* feature, int* output) {
    ZY_TRACE("ZY_CURVE_create_joined_feature");
    if (feature) *feature = NULL_TAG;
    if (output) *output = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != nullptr, 1);
    ZY_CHECK_ARG(method >= 1 && method <= 4, 2);
    ZY_CHECK_ARG(feature != nullptr, 3);
    ZY_CHECK_ARG(output != nullptr, 4);
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_TRY {
        CRV_JOIN_instance_s s;
        if (!join_section(section, &s)) return ZY_ERR_ARG_1;
        ZY_MODL_curve_fit_data_t prefs;
        ZY_MODL_ask_curve_fit_data(&prefs);
        s.method = method - 1;
        s.degree = prefs.max_degree;
        s.segments = prefs.max_segments;
        s.string_tolerance = s.distance_tolerance = srfc1().distance;
        s.angle_tolerance = srfc1().angle;
        int rc = zy::curve_under_mark(1, nullptr, "zy_modl_c_curves", [&] {
            if (const int code = CRV_JOIN_create_frec(&s)) return code;
            *feature = s.feature;
            *output = 1;
            return 0;
        });
        if (rc && rc != ZY_ERR_ARG_1) rc = join_code(rc);
        if (rc) {
            *feature = NULL_TAG;
            *output = 0;
        }
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_joined_feature(zy_tag_t feature, string_list* section, int method,
                                             double tolerances[3]) {
    ZY_TRACE("ZY_CURVE_edit_joined_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != nullptr, 2);
    ZY_CHECK_ARG(method >= 1 && method <= 3, 3);
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(feature != NULL_TAG && CRV_JOIN_is_join(feature), 1);
    ZY_CHECK_ARG(tolerances != nullptr, 4);
    ZY_TRY {
        CRV_JOIN_instance_s s;
        if (const int rc = CRV_JOIN_read_frec(feature, &s)) return rc;
        if (!join_section(section, &s)) return ZY_ERR_ARG_2;
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(tolerances[i]) || !(tolerances[i] > 0)) return ZY_ERR_ARG_4;
        s.feature = feature;
        s.method = method - 1;
        s.distance_tolerance = tolerances[0];
        s.angle_tolerance = tolerances[1];
        s.string_tolerance = tolerances[2];
        return zy::curve_under_mark(1, nullptr, "zy_modl_c_curves", [&] { return CRV_JOIN_update_frec(s); });
    }
    ZY_CATCH;
}

int ZY_CURVE_edit_joined_feature_with_rebuild(zy_tag_t feature, int method, int degree, int segments) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    zy::note_retiring_call("ZY_CURVE_edit_joined_feature_with_rebuild");
    try {
        if (const int rc = bc_validate_curve_fit_data(method - 1, degree, segments)) return rc;
        if (!feature) return ZY_ERR_ARG_1;
        if (method != 3) return ZY_ERR_ARG_3;
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        CRV_JOIN_instance_s s;
        if (!CRV_JOIN_is_join(feature) || CRV_JOIN_read_frec(feature, &s)) return ZY_ERR_ARG_1;
        for (tag_t t : s.objects)
            if (!t) return ZY_ERR_ARG_2;
        s.method = 3;
        s.degree = degree;
        s.segments = segments;
        return zy::curve_under_mark(1, nullptr, "zy_modl_c_curves", [&] { return CRV_JOIN_update_frec(s); });
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_modl_c_curves", __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_CURVE_ask_joined_parms(zy_tag_t feature, string_list* section, int* method, double tolerances[3]) {
    ZY_TRACE("ZY_CURVE_ask_joined_parms");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(feature != NULL_TAG && CRV_JOIN_is_join(feature), 1);
    ZY_CHECK_ARG(section != nullptr, 2);
    ZY_CHECK_ARG(method != nullptr, 3);
    ZY_CHECK_ARG(tolerances != nullptr, 4);
    ZY_TRY {
        CRV_JOIN_instance_s s;
        if (const int rc = CRV_JOIN_read_frec(feature, &s)) return rc;
        ZY_MODL_create_string_list(static_cast<int>(s.sizes.size()), static_cast<int>(s.objects.size()), section);
        for (size_t i = 0; i < s.sizes.size(); ++i) {
            section->sizes[i] = s.sizes[i];
            section->directions[i] = s.directions[i];
        }
        for (size_t i = 0; i < s.objects.size(); ++i) section->objects[i] = s.objects[i];
        *method = s.method + 1;
        tolerances[0] = s.distance_tolerance;
        tolerances[1] = s.angle_tolerance;
        tolerances[2] = s.string_tolerance;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_feature_curves(zy_tag_t feature, int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_CURVE_ask_feature_curves");
    if (count) *count = 0;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 3);
    ZY_TRY {
        const FEAT_record* f = feature ? CM_ask_object_of_eid(feature) : nullptr;
        if (!f) return ZY_ERR_ARG_1;
        std::vector<tag_t> out;
        CURVE_ask_feature_outputs(*f, &out);
        if (out.empty()) return ZY_ERR_ARG_1;
        zy::HostArray<zy_tag_t> a(out.size());
        for (size_t i = 0; i < out.size(); ++i) a[i] = out[i];
        *count = static_cast<int>(out.size());
        *curves = a.release();
        return 0;
    }
    ZY_CATCH;
}

namespace {

constexpr int kCCurvesBadSpline = 875135;    // the spline's data is refused
constexpr int kCCurvesSplineFailed = 875132; // the kernel refused the spline
constexpr int kCCurvesNoObject = 875027;
constexpr int kCCurvesNotFace = 875028;
constexpr int kCCurvesTolerance = 875036;
constexpr int kCCurvesIsocline = 875198;

// Regenerated as each new curve is.
void c_curves_regen(tag_t curve) {
    const int one = 1;
    zy__regen_object(&one, &curve);
}

// The kernel face of a face tag: 875027 for a tag that names no object,
// 875028 for an object that is no face.
int c_curves_face(zy_tag_t face, TOPO_entity* e) {
    if (!TAG_ask_pointer_of_tag(face)) return kCCurvesNoObject;
    if (!zy::topo::is_solid(face, TOPO_face_subtype) || !TOPO_ask_face(face, e)) return kCCurvesNotFace;
    return 0;
}

// The new curves of the work part, each regenerated, as a host array for
// the caller.
void c_curves_hand_out(const std::vector<KN::Curve>& found, zy_tag_t** curves, int* count) {
    std::vector<tag_t> made;
    for (const KN::Curve& c : found) made.push_back(zy::geo::curve_of_geometry(c));
    zy::HostArray<zy_tag_t> out(made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        c_curves_regen(made[i]);
        out[i] = made[i];
    }
    *curves = out.release();
    *count = static_cast<int>(made.size());
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_spline(int num_poles, int order, double* knots, double* poles,
                                                       zy_tag_t* spline, int* report_1, int* report_2) {
    ZY_TRACE("ZY_MODL_create_spline");
    if (spline) *spline = NULL_TAG;
    if (report_1) *report_1 = 0;
    if (report_2) *report_2 = 0;
    ZY_TRY {
        if (!spline || !knots || !poles || order < 2 || order > 25 || num_poles < order || num_poles > 100000)
            return kCCurvesBadSpline;
        const size_t n = static_cast<size_t>(num_poles), k = n + static_cast<size_t>(order);
        for (size_t i = 0; i < k; ++i)
            if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return kCCurvesBadSpline;
        KN::BSplineData d;
        d.degree = order - 1;
        d.knots.assign(knots, knots + k);
        bool rational = false;
        for (size_t i = 0; i < n; ++i) {
            const double w = poles[4 * i + 3];
            if (!(w > 1e-10) || !std::isfinite(w)) return kCCurvesBadSpline;
            for (int c = 0; c < 3; ++c) {
                const double x = poles[4 * i + static_cast<size_t>(c)] / w;
                if (!std::isfinite(x)) return kCCurvesBadSpline;
                d.poles.push_back(x);
            }
            d.weights.push_back(w);
            rational = rational || std::fabs(w - poles[3]) > 1e-12;
        }
        if (!rational) d.weights.clear();
        tag_t made = NULL_TAG;
        try {
            made = zy::geo::curve_of_geometry(KN::make_bspline(d));
        } catch (const TRX::Error::Exception&) {
            return kCCurvesSplineFailed;
        }
        c_curves_regen(made);
        *spline = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_isocline_curves(zy_tag_t face, double direction[3], double angle,
                                                                double tolerance, zy_tag_t** curves, int* count) {
    ZY_TRACE("ZY_MODL_create_isocline_curves");
    if (curves) *curves = nullptr;
    if (count) *count = 0;
    ZY_CHECK_ARG(direction != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 5);
    ZY_CHECK_ARG(count != nullptr, 6);
    ZY_TRY {
        TOPO_entity e;
        if (const int rc = c_curves_face(face, &e)) return rc;
        if (!(tolerance > 1e-10)) return kCCurvesTolerance;
        std::vector<KN::Curve> found;
        try {
            found = KN::isocline_curves({{e.topology, e.index}}, direction, angle * 0.005555555555555556 * M_PI);
        } catch (const TRX::Error::Exception&) {
            return kCCurvesIsocline;
        }
        if (found.empty()) return 0;
        c_curves_hand_out(found, curves, count);
        return 0;
    }
    ZY_CATCH;
}

namespace {

constexpr int kCCurvesFitOrder = 875107;
constexpr int kCCurvesFitTolerance = 875108;
constexpr int kCCurvesFitPoints = 875109;
constexpr int kCCurvesFitWeights = 875110;
constexpr int kCCurvesFitPosition = 875111;
constexpr int kCCurvesFitWeight = 875405;
constexpr int kCCurvesNoBox = 875030;
constexpr int kCCurvesIsoDirection = 875041;
constexpr int kCCurvesIsoParameter = 875042;
constexpr int kCCurvesIsoMissed = 875029;
constexpr int kCCurvesIsoFailed = 875043;
constexpr int kCCurvesNotCurve = 875033;
constexpr int kCCurvesNotSimplified = 875051;

// The record's checks, in the order the creator gives them; then what the
// fit needs of the record that the order checks do not cover.
int fitted_spline_check(const ZY_MODL_fitted_spline_t& d) {
    // Wide: a degree of INT_MAX must not overflow its order.
    const long order = static_cast<long>(d.degree) + 1;
    const bool slopes = d.slope_type > 0;
    if (d.degree < 1 || d.degree > 24 || (order == 2 && slopes)) return kCCurvesFitOrder;
    if (order > static_cast<long>(d.num_points) + (slopes ? 2 : 0)) return kCCurvesFitPoints;
    if (d.num_weights > d.num_points) return kCCurvesFitWeights;
    if (d.num_weights > 0) {
        if (!d.weight_positions) return kCCurvesFitPosition;
        if (!d.weights) return kCCurvesFitWeight;
        for (int i = 0; i < d.num_weights; ++i) {
            if (!(d.weights[i] >= 1e-10) || !std::isfinite(d.weights[i])) return kCCurvesFitWeight;
            if (d.weight_positions[i] < 1 || d.weight_positions[i] > d.num_points) return kCCurvesFitPosition;
        }
    }
    if (!d.points || d.num_points > ZY_MODL_FIT_MAX_POINTS || d.num_weights < 0 || d.slope_type < 0 ||
        d.slope_type > 3 || (slopes && !d.slopes))
        return ZY_ERR_ARG_1;
    if (d.num_segments > ZY_MODL_FIT_MAX_POLES - d.degree) return ZY_ERR_ARG_1;
    if (d.num_segments < 1 && (!(d.tolerance >= 0) || !std::isfinite(d.tolerance))) return ZY_ERR_ARG_1;
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_fitted_spline(ZY_MODL_fitted_spline_t* spline_data, double* max_error,
                                                              int* max_error_point, zy_tag_t* spline) {
    ZY_TRACE("ZY_MODL_create_fitted_spline");
    ZY_CHECK_ARG(spline_data != nullptr, 1);
    ZY_CHECK_ARG(max_error != nullptr, 2);
    ZY_CHECK_ARG(max_error_point != nullptr, 3);
    ZY_CHECK_ARG(spline != nullptr, 4);
    ZY_TRY {
        const ZY_MODL_fitted_spline_t& d = *spline_data;
        if (const int rc = fitted_spline_check(d)) return rc;
        KN::LeastSquaresFit fit;
        fit.points.assign(d.points, d.points + 3 * static_cast<size_t>(d.num_points));
        if (d.num_weights > 0) {
            fit.weights.assign(static_cast<size_t>(d.num_points), 1.0);
            for (int i = 0; i < d.num_weights; ++i) fit.weights[static_cast<size_t>(d.weight_positions[i] - 1)] = d.weights[i];
        }
        if (d.slope_type == 1 || d.slope_type == 3) {
            fit.has_start_slope = true;
            std::copy(d.slopes, d.slopes + 3, fit.start_slope);
        }
        if (d.slope_type == 2 || d.slope_type == 3) {
            fit.has_end_slope = true;
            const double* end = d.slope_type == 2 ? d.slopes : d.slopes + 3;
            std::copy(end, end + 3, fit.end_slope);
        }
        fit.degree = d.degree;
        fit.segments = d.num_segments > 0 ? d.num_segments : 0;
        fit.tolerance = d.num_segments > 0 ? 0 : d.tolerance;
        KN::LeastSquaresResult r;
        try {
            r = KN::fit_least_squares(fit);
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
        *max_error = r.max_deviation;
        *max_error_point = r.worst_point + 1;
        if (!r.met) return kCCurvesFitTolerance;
        const tag_t made = zy::geo::curve_of_geometry(r.curve);
        c_curves_regen(made);
        *spline = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_isocurve(zy_tag_t face, int direction, double parameter,
                                                         double tolerance, zy_tag_t** curves, int* count) {
    ZY_TRACE("ZY_MODL_create_isocurve");
    if (curves) *curves = nullptr;
    if (count) *count = 0;
    ZY_CHECK_ARG(curves != nullptr, 5);
    ZY_CHECK_ARG(count != nullptr, 6);
    ZY_TRY {
        TOPO_entity e;
        if (const int rc = c_curves_face(face, &e)) return rc;
        if (direction != 1 && direction != 2) return kCCurvesIsoDirection;
        KN::SurfaceData s;
        try {
            s = KN::face_surface(e.topology, e.index);
        } catch (const TRX::Error::Exception&) {
            return kCCurvesNoBox;
        }
        const double* range = direction == 1 ? s.u : s.v;
        if (std::fabs(parameter - range[0]) <= 1e-10) parameter = range[0];
        if (std::fabs(parameter - range[1]) <= 1e-10) parameter = range[1];
        if (!(parameter >= range[0] && parameter <= range[1])) return kCCurvesIsoParameter;
        if (!(tolerance > 1e-10)) return kCCurvesTolerance;
        std::vector<KN::Curve> found;
        try {
            found = KN::face_iso_curves(e.topology, e.index, direction - 1, parameter);
        } catch (const TRX::Error::Exception&) {
            return kCCurvesIsoFailed;
        }
        if (found.empty()) return kCCurvesIsoMissed;
        c_curves_hand_out(found, curves, count);
        return 0;
    }
    ZY_CATCH;
}

// Reads its inputs only: an edge becomes a curve of the kernel, never an
// object standing in the caller's array.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_simplified_curve(int num_curves, zy_tag_t* curves, double tolerance,
                                                                 int* num_new, zy_tag_t* new_curves) {
    ZY_TRACE("ZY_MODL_create_simplified_curve");
    if (num_new) *num_new = 0;
    if (num_curves < 1) return 0;
    ZY_CHECK_ARG(num_curves <= (1 << 20), 1);
    ZY_CHECK_ARG(curves != nullptr, 2);
    ZY_CHECK_ARG(num_new != nullptr, 4);
    ZY_CHECK_ARG(new_curves != nullptr, 5);
    ZY_TRY {
        if (!(tolerance > 0) || !std::isfinite(tolerance)) return kCCurvesTolerance;
        std::vector<KN::Curve> inputs;
        for (int i = 0; i < num_curves; ++i) {
            const zy_tag_t t = curves[i];
            const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
            if (o && zy::topo::is_solid(t, TOPO_edge_subtype)) {
                TOPO_entity e;
                if (!TOPO_ask_edge(t, &e)) return kCCurvesNotSimplified;
                try {
                    inputs.push_back(KN::edge_curve(e.topology, e.index));
                } catch (const TRX::Error::Exception&) {
                    return kCCurvesNotSimplified;
                }
                continue;
            }
            if (!o || !CURVE_has_kernel_curve(t) || OM_cast<TRX::CURVE::Point>(o)) return kCCurvesNotCurve;
            inputs.push_back(CURVE_ask_kernel_curve(t));
        }
        std::vector<KN::Curve> pieces;
        try {
            pieces = KN::simplify(inputs, tolerance);
        } catch (const TRX::Error::Exception&) {
            return kCCurvesNotSimplified;
        }
        if (pieces.empty() || pieces.size() > ZY_MODL_SIMPLIFIED_CURVES_MAX) return kCCurvesNotSimplified;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const tag_t made = zy::geo::curve_of_geometry(pieces[i]);
            c_curves_regen(made);
            new_curves[i] = made;
            *num_new = static_cast<int>(i + 1);
        }
        return 0;
    }
    ZY_CATCH;
}
