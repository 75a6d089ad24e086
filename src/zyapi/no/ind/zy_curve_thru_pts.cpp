// Splines through points: create, ask and refit from defining data; the
// in-step and self-intersection inquiries.
#include <cstring>
#include <vector>

#include "host/curve/bcurve.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {
constexpr int kThruPtsAlgorithm = 90;

// Public slope and curvature types to the host's and back.
int thru_host_slope(int type) {
    switch (type) {
        case -1: return BCDF_slope_none;
        case 0: return BCDF_slope_vector;
        case 1: return BCDF_slope_direction;
        case 2: return BCDF_slope_auto;
    }
    ERROR_internal("zy_curve", __LINE__, "Unexpected slope type %d", type);
}
int thru_host_curvature(int type) {
    switch (type) {
        case -1: return BCDF_curvature_none;
        case 1: return BCDF_curvature_second_derivative;
        case 2: return BCDF_curvature_vector;
    }
    ERROR_internal("zy_curve", __LINE__, "Unexpected curvature type %d", type);
}
int thru_public_slope(int host) {
    switch (host) {
        case BCDF_slope_vector: return 0;
        case BCDF_slope_direction:
        case BCDF_slope_direction_done:
        case BCDF_slope_direction_kept: return 1;
        case BCDF_slope_auto:
        case BCDF_slope_auto_done: return 2;
    }
    return -1;
}
int thru_public_curvature(int host) {
    switch (host) {
        case BCDF_curvature_second_derivative: return 1;
        case BCDF_curvature_vector: return 2;
    }
    return -1;
}

// The defining data of the public points (0 or a mapped fitting code).
int thru_convert(int degree, int periodicity, int n, const ZY_CURVE_pt_slope_crvatr_t* pts, const double* params,
                 BCDF_p_t* df) {
    std::vector<BCURVE_pt_slope_crvatr_s> copy(n > 0 ? n : 0);
    for (int i = 0; i < n; ++i) {
        std::memcpy(copy[i].point, pts[i].point, sizeof copy[i].point);
        std::memcpy(copy[i].slope, pts[i].slope, sizeof copy[i].slope);
        std::memcpy(copy[i].crvatr, pts[i].crvatr, sizeof copy[i].crvatr);
        copy[i].slope_type = thru_host_slope(pts[i].slope_type);
        copy[i].crvatr_type = thru_host_curvature(pts[i].crvatr_type);
    }
    return zy::curve_fit_code(BCURVE_convert_to_bcdf(degree, periodicity, n, copy.data(), params, df));
}

// The spline checks of ask and edit.
int thru_check_spline(zy_tag_t spline) {
    if (es0022(spline) != RM_status_alive) return ZY_CURVE_err_no_object;
    if (RM_ask_entity_type(spline) != ZY_spline_type) return ZY_CURVE_err_wrong_kind;
    return 0;
}
}  // namespace

int zy::curve_fit_code(int host_code) {
    switch (host_code) {
        case KN_FIT_too_few: return ZY_CURVE_err_fit_too_few;
        case KN_FIT_degree: return ZY_CURVE_err_fit_degree;
        case KN_FIT_periodicity: return ZY_CURVE_err_fit_periodicity;
        case KN_FIT_parameters: return ZY_CURVE_err_fit_parameters;
        case KN_FIT_coincident: return ZY_CURVE_err_fit_coincident;
        case KN_FIT_slope: return ZY_CURVE_err_fit_slope;
        case KN_FIT_curvature: return ZY_CURVE_err_fit_curvature;
        case KN_FIT_unsolvable: return ZY_CURVE_err_fit_unsolvable;
        case KN_FIT_curvature_no_slope: return ZY_CURVE_err_fit_no_slope;
        case KN_FIT_not_finite: return ZY_CURVE_err_fit_not_finite;
    }
    return host_code;
}

ZY_API(cpe) int ZY_CURVE_create_spline_thru_pts(int degree, int periodicity, int num_points,
                                                const ZY_CURVE_pt_slope_crvatr_t point_data[], const double parameters[],
                                                int save_def_data, zy_tag_t* spline) {
    ZY_TRACE("ZY_CURVE_create_spline_thru_pts");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (degree < 1) return ZY_ERR_ARG_1;
        if (periodicity != 0 && periodicity != 1) return ZY_ERR_ARG_2;
        if (num_points < 2) return ZY_ERR_ARG_3;
        ZY_CHECK_ARG(point_data != nullptr, 4);
        ZY_CHECK_ARG(spline != nullptr, 7);
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        int slopes = 0, curvatures = 0;
        for (int i = 0; i < num_points; ++i) {
            if (point_data[i].crvatr_type != -1 && point_data[i].slope_type == -1) return ZY_CURVE_err_fit_no_slope;
            slopes += point_data[i].slope_type != -1;
            curvatures += point_data[i].crvatr_type != -1;
        }
        if (int rc = zy::curve_fit_code(BCRVFIT_check_integer_data(degree, periodicity, num_points, slopes, curvatures, 0)))
            return rc;
        BCDF_p_t df;
        if (int rc = thru_convert(degree, periodicity, num_points, point_data, parameters, &df)) return rc;
        BCDF_update_slopes(df.get());
        BCDF_update_curvatures(df.get());
        BCDF_set_algorithm_version(df.get(), kThruPtsAlgorithm);
        KN::Curve curve = BCEV_create_exact(*df);
        tag_t s = BC_generate_eid(*df, curve, save_def_data == 1 ? 1 : 0);
        *spline = s;
        DSS_REGEN_regen_object(s);
        return 0;
    }
    catch (const std::exception& e) {
        return zy_section_.fail(zy::curve_fit_code(
            ::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3)));
    }
}

ZY_API(cpe) int ZY_CURVE_ask_spline_thru_pts(zy_tag_t spline, int* degree, int* periodicity, int* num_points,
                                             ZY_CURVE_pt_slope_crvatr_t** point_data, double** parameters) {
    ZY_TRACE("ZY_CURVE_ask_spline_thru_pts");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = thru_check_spline(spline)) return rc;
        ZY_CHECK_ARG(degree != nullptr, 2);
        ZY_CHECK_ARG(periodicity != nullptr, 3);
        ZY_CHECK_ARG(num_points != nullptr, 4);
        ZY_CHECK_ARG(point_data != nullptr, 5);
        ZY_CHECK_ARG(parameters != nullptr, 6);
        BCDF_p_t df = BC_read_df_data_internal(spline);
        if (!df) return ZY_CURVE_err_no_defining_data;
        if (int rc = BCDF_check_defining_data(*df)) return zy::curve_fit_code(rc);
        const int host_n = df->npoints();
        const int n = df->periodic ? host_n - 1 : host_n;
        zy::HostArray<double> params(host_n);
        zy::HostArray<ZY_CURVE_pt_slope_crvatr_t> pts(n);
        for (int i = 0; i < host_n; ++i) params[i] = df->parameters[i];
        for (int i = 0; i < n; ++i) {
            ZY_CURVE_pt_slope_crvatr_t& p = pts[i];
            std::memset(&p, 0, sizeof p);
            std::memcpy(p.point, &df->points[3 * i], sizeof p.point);
            p.slope_type = -1;
            p.crvatr_type = -1;
        }
        for (const BCDF_condition_s& c : df->slopes) {
            if (c.position > n) continue;
            pts[c.position - 1].slope_type = thru_public_slope(c.type);
            std::memcpy(pts[c.position - 1].slope, c.vector, sizeof c.vector);
        }
        for (const BCDF_condition_s& c : df->curvatures) {
            if (c.position > n) continue;
            pts[c.position - 1].crvatr_type = thru_public_curvature(c.type);
            std::memcpy(pts[c.position - 1].crvatr, c.vector, sizeof c.vector);
        }
        *degree = df->order - 1;
        *periodicity = df->periodic;
        *num_points = n;
        *parameters = params.release();
        *point_data = pts.release();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_spline_thru_pts(zy_tag_t spline, int degree, int periodicity, int num_points,
                                              const ZY_CURVE_pt_slope_crvatr_t point_data[], const double parameters[],
                                              int save_def_data) {
    ZY_TRACE("ZY_CURVE_edit_spline_thru_pts");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (SO_is_so(spline)) return ZY_CURVE_err_smart_object;
        return zy::curve_fit_code(zy::curve_under_mark(1, nullptr, "zy_curve", [&]() -> int {
            if (int c = thru_check_spline(spline)) return c;
            if (!point_data) return ZY_CURVE_err_no_point_data;
            BCDF_p_t df;
            if (int c = thru_convert(degree, periodicity, num_points, point_data, parameters, &df)) return c;
            const bool in_step = BC_is_spline_out_of_sync(spline) != 1;
            const bool kept = es0918np(spline) > 0;
            const int keep = save_def_data == 1 ? 1 : 0;
            BCDF_set_algorithm_version(df.get(), ES_read_b_curve_algorithm_version(spline));
            if (df->algorithm_version == 0) BCDF_set_algorithm_version(df.get(), kThruPtsAlgorithm);
            BC_edit_exact(*df, spline, 1, keep);
            if (in_step && keep == 0 && kept) es0929sync(spline, 0);
            DSS_REGEN_regen_object(spline);
            UPDATE_log_entity_to_update(spline);
            return 0;
        }));
    }
    ZY_CATCH;
}

// A host failure here is caught and returned as its code, like everywhere
// else: no exception may cross the C boundary.
ZY_API(cpe) int ZY_CURVE_is_spline_in_sync(zy_tag_t spline, unsigned char* in_sync) {
    ZY_TRACE("ZY_CURVE_is_spline_in_sync");
    if (in_sync) *in_sync = 1;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(in_sync != nullptr, 2);
    ZY_TRY {
        if (RM_ask_entity_type(spline) != ZY_spline_type) return ZY_CURVE_err_wrong_kind;
        if (BC_is_spline_out_of_sync(spline)) *in_sync = 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_is_spline_self_int(zy_tag_t spline, unsigned char* self_int) {
    ZY_TRACE("ZY_CURVE_is_spline_self_int");
    if (self_int) *self_int = 1;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(self_int != nullptr, 2);
    ZY_TRY {
        if (RM_ask_entity_type(spline) != ZY_spline_type) return ZY_CURVE_err_wrong_kind;
        *self_int = CMP_is_self_intersect_curve(spline) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}
