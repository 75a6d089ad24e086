// Element shape checks: the measures of one element through the host's
// callbacks, and the check of a mesh's elements against the current
// solver's thresholds.  The earlier levels compute the measures here with
// the same formulas and walk the mesh themselves with thresholds from the
// customer defaults.
#include <cstdlib>
#include <string>
#include <vector>

#include "host/defaults/defaults.h"
#include "host/sf/mesh.h"
#include "host/sf/shape_check.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

bool element_check_earlier() { return !zy::at_level(zy::Level::Current); }

// The frame of the one-value measures: result preset to 3, checks, then the
// host's callback (none: 0 with the preset result), or at the earlier
// levels the formula itself.
int element_check_one(SFMC_one_value_cb_t (*ask)(), SFMC_measure_t measure, int type, double points[][3], int n,
                      int format, double threshold, double* value, int* result) {
    if (result) *result = SFMC_not_evaluated;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        ZY_CHECK_ARG(value != nullptr, 6);
        ZY_CHECK_ARG(result != nullptr, 7);
        const double* pts = points ? points[0] : nullptr;
        if (element_check_earlier()) {
            const int rc = SFMC_measure(measure, type, pts, n, format, value);
            if (rc == SFMC_not_applicable) {
                *result = SFMC_not_applicable;
                return 0;
            }
            if (rc != 0) return rc;
            double degrees = *value;
            SFMC_measure(measure, type, pts, n, 0, &degrees);
            *result = SFMC_fails(measure, degrees, threshold) ? SFMC_fail : SFMC_pass;
            return 0;
        }
        const SFMC_one_value_cb_t cb = ask();
        if (!cb) return 0;
        return cb(type, pts, n, format, threshold, value, result);
    }
    ZY_CATCH;
}

// The two-value form (results preset to `preset`); `first_arg` is the
// position of the first out argument.
int element_check_two(SFMC_two_value_cb_t (*ask)(), SFMC_measure_t m1, SFMC_measure_t m2, int type,
                      double points[][3], int n, int format, double t1, double t2, double* v1, double* v2, int* r1,
                      int* r2, int first_arg, int preset = SFMC_not_applicable) {
    if (r1) *r1 = preset;
    if (r2) *r2 = preset;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        ZY_CHECK_ARG(v1 != nullptr, first_arg);
        ZY_CHECK_ARG(v2 != nullptr, first_arg + 1);
        ZY_CHECK_ARG(r1 != nullptr, first_arg + 2);
        ZY_CHECK_ARG(r2 != nullptr, first_arg + 3);
        const double* pts = points ? points[0] : nullptr;
        if (element_check_earlier()) {
            const struct {
                SFMC_measure_t m;
                double t;
                double* v;
                int* r;
            } both[2] = {{m1, t1, v1, r1}, {m2, t2, v2, r2}};
            for (const auto& b : both) {
                const int rc = SFMC_measure(b.m, type, pts, n, format, b.v);
                if (rc == SFMC_not_applicable) continue;
                if (rc != 0) return rc;
                double degrees = *b.v;
                SFMC_measure(b.m, type, pts, n, 0, &degrees);
                *b.r = SFMC_fails(b.m, degrees, b.t) ? SFMC_fail : SFMC_pass;
            }
            return 0;
        }
        const SFMC_two_value_cb_t cb = ask();
        if (!cb) return 0;
        return cb(type, pts, n, format, t1, t2, v1, v2, r1, r2);
    }
    ZY_CATCH;
}

// The Jacobian measure with one channel for the caller.
int element_check_jacobian(int type, double points[][3], int n, int format, double threshold, double* value,
                           int* result, bool zero) {
    if (result) *result = SFMC_not_evaluated;
    double scratch_value = 0;
    int scratch_result = SFMC_not_evaluated;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    }
    ZY_CATCH;
    ZY_CHECK_ARG(value != nullptr, 6);
    ZY_CHECK_ARG(result != nullptr, 7);
    if (zero)
        return element_check_two(SFMC_ask_jacobian_cb, SFMC_jacobian_ratio, SFMC_jacobian_zero, type, points, n,
                                 format, 10.0, threshold, &scratch_value, value, &scratch_result, result, 6, SFMC_not_evaluated);
    return element_check_two(SFMC_ask_jacobian_cb, SFMC_jacobian_ratio, SFMC_jacobian_zero, type, points, n, format,
                             threshold, 0.0, value, &scratch_value, result, &scratch_result, 6, SFMC_not_evaluated);
}

// --- The earlier levels' walk -------------------------------------------------
double element_check_default(const char* name, double dflt) {
    std::string text;
    if (!CUSTOMER_DEFAULTS_ask_string(name, &text)) return dflt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end != text.c_str() ? v : dflt;
}

// The thresholds of an element kind from the customer defaults, as a shape
// record (check 7 the collapse for tetrahedra).  False for a type that ends
// the walk.
bool element_check_earlier_shape(int type, SFMC_shape_check_t* s) {
    *s = SFMC_shape_check_t{};
    auto on = [](int* option, double* value, double v) { *option = 1, *value = v; };
    s->check_6_option = 1;
    s->check_6_value = 0.0;
    s->angle_option = 1;
    switch (type) {
        case 10: case 12:
            on(&s->check_1_option, &s->check_1_value, element_check_default("CAE_DefaultQvFeaTri3AspectRatio", 5.0));
            on(&s->check_5_option, &s->check_5_value, element_check_default("CAE_DefaultQvFeaTri3JacobianRatio", 10.0));
            s->angle_min = element_check_default("CAE_DefaultQvFeaTri3MinAngle", 10.0);
            s->angle_max = element_check_default("CAE_DefaultQvFeaTri3MaxAngle", 160.0);
            return true;
        case 9: case 11:
            on(&s->check_1_option, &s->check_1_value, element_check_default("CAE_DefaultQvFeaQuad4AspectRatio", 5.0));
            on(&s->check_4_option, &s->check_4_value, element_check_default("CAE_DefaultQvFeaQuad4Taper", 0.5));
            on(&s->check_2_option, &s->check_2_value, element_check_default("CAE_DefaultQvFeaQuad4Warp", 10.0));
            on(&s->check_5_option, &s->check_5_value, element_check_default("CAE_DefaultQvFeaQuad4JacobianRatio", 10.0));
            on(&s->check_3_option, &s->check_3_value, element_check_default("CAE_DefaultAnsysQuad4Skew", 45.0));
            s->angle_min = element_check_default("CAE_DefaultQvFeaQuad4MinAngle", 30.0);
            s->angle_max = element_check_default("CAE_DefaultQvFeaQuad4MaxAngle", 150.0);
            return true;
        case 13: case 14:
            on(&s->check_1_option, &s->check_1_value, element_check_default("CAE_DefaultQvFeaTetra4AspectRatio", 5.0));
            on(&s->check_5_option, &s->check_5_value, element_check_default("CAE_DefaultQvFeaTetra4JacobianRatio", 10.0));
            on(&s->check_7_option, &s->check_7_value, element_check_default("CAE_DefaultQvFeaTetra4TetCollapse", 0.1));
            s->angle_min = element_check_default("CAE_DefaultQvFeaTetra4MinAngle", 5.0);
            s->angle_max = element_check_default("CAE_DefaultQvFeaTetra4MaxAngle", 170.0);
            return true;
        case 16: case 17: case 18: case 19: {
            const bool wedge = type >= 18;
            on(&s->check_1_option, &s->check_1_value, element_check_default("CAE_DefaultQvFeaHex8AspectRatio", 10.0));
            on(&s->check_4_option, &s->check_4_value, element_check_default("CAE_DefaultQvFeaHex8Taper", 0.5));
            on(&s->check_2_option, &s->check_2_value, element_check_default("CAE_DefaultQvFeaHex8Warp", 15.0));
            on(&s->check_5_option, &s->check_5_value, element_check_default("CAE_DefaultQvFeaHex8JacobianRatio", 10.0));
            on(&s->check_3_option, &s->check_3_value, element_check_default("CAE_DefaultQvFeaHex20Skew", 45.0));
            s->angle_min = wedge ? element_check_default("CAE_DefaultQvFeaWedge6MinAngle", 5.0)
                                 : element_check_default("CAE_DefaultQvFeaHex8MinAngle", 5.0);
            s->angle_max = element_check_default("CAE_DefaultQvFeaHex8MaxAngle", 175.0);
            return true;
        }
        default:
            s->angle_option = 0;
            return false;
    }
}

int element_check_earlier_walk(const std::vector<tag_t>& elements) {
    int failed = 0;
    for (tag_t e : elements) {
        int number = 0, adaptivity = 0, dimension = 0, type = 0;
        if (ZY_SF_ask_element(e, &number, &adaptivity, &dimension, &type) != 0) continue;
        if ((type >= 1 && type <= 7) || type == 15 || (type >= 21 && type <= 24)) break;
        SFMC_shape_check_t shape;
        if (!element_check_earlier_shape(type, &shape)) continue;
        int count = 0;
        zy_tag_t* nodes = nullptr;
        if (ZY_SF_locate_nodes_on_element(e, &count, &nodes) != 0) continue;
        std::vector<double> pts;
        for (int i = 0; i < count; ++i) {
            int id = 0;
            double xyz[3] = {0, 0, 0};
            ZY_SF_ask_node(nodes[i], &id, nullptr, nullptr, xyz);
            pts.insert(pts.end(), xyz, xyz + 3);
        }
        ZY_free(nodes);
        SFMC_shape_elm_t el;
        el.type = type, el.points = pts.data(), el.n_points = count;
        SFMC_check_elm_shape(shape, &el);
        failed += el.failed ? 1 : 0;
    }
    return failed;
}

}  // namespace

ZY_API(cpe) int ZY_SF_mc_aspect_ratio(int element_type, double points[][3], int num_points,
                                      ZY_SFMC_result_format_t format, double threshold, double* value, int* result) {
    ZY_TRACE("ZY_SF_mc_aspect_ratio");
    return element_check_one(SFMC_ask_aspect_ratio_cb, SFMC_aspect_ratio, element_type, points, num_points, format,
                             threshold, value, result);
}

ZY_API(cpe) int ZY_SF_mc_warp(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                              double threshold, double* value, int* result) {
    ZY_TRACE("ZY_SF_mc_warp");
    return element_check_one(SFMC_ask_warp_cb, SFMC_warp, element_type, points, num_points, format, threshold, value,
                             result);
}

ZY_API(cpe) int ZY_SF_mc_skew(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                              double threshold, double* value, int* result) {
    ZY_TRACE("ZY_SF_mc_skew");
    return element_check_one(SFMC_ask_skew_cb, SFMC_skew, element_type, points, num_points, format, threshold, value,
                             result);
}

ZY_API(cpe) int ZY_SF_mc_taper(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                               double threshold, double* value, int* result) {
    ZY_TRACE("ZY_SF_mc_taper");
    return element_check_one(SFMC_ask_taper_cb, SFMC_taper, element_type, points, num_points, format, threshold,
                             value, result);
}

ZY_API(cpe) int ZY_SF_mc_twist(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                               double threshold, double* value, int* result) {
    ZY_TRACE("ZY_SF_mc_twist");
    return element_check_one(SFMC_ask_twist_cb, SFMC_twist, element_type, points, num_points, format, threshold,
                             value, result);
}

ZY_API(cpe) int ZY_SF_mc_tet_collapse(int element_type, double points[][3], int num_points,
                                      ZY_SFMC_result_format_t format, double threshold, double* value, int* result) {
    ZY_TRACE("ZY_SF_mc_tet_collapse");
    return element_check_one(SFMC_ask_tet_collapse_cb, SFMC_tet_collapse, element_type, points, num_points, format,
                             threshold, value, result);
}

ZY_API(cpe) int ZY_SF_mc_jacobian_ratio(int element_type, double points[][3], int num_points,
                                        ZY_SFMC_result_format_t format, double threshold, double* value, int* result) {
    ZY_TRACE("ZY_SF_mc_jacobian_ratio");
    return element_check_jacobian(element_type, points, num_points, format, threshold, value, result, false);
}

ZY_API(cpe) int ZY_SF_mc_jacobian_zero(int element_type, double points[][3], int num_points,
                                       ZY_SFMC_result_format_t format, double threshold, double* value, int* result) {
    ZY_TRACE("ZY_SF_mc_jacobian_zero");
    return element_check_jacobian(element_type, points, num_points, format, threshold, value, result, true);
}

ZY_API(cpe) int ZY_SF_mc_2d_angle(int element_type, double points[][3], int num_points,
                                  ZY_SFMC_result_format_t format, double min_angle, double max_angle,
                                  double* min_value, double* max_value, int* min_result, int* max_result) {
    ZY_TRACE("ZY_SF_mc_2d_angle");
    return element_check_two(SFMC_ask_internal_angle_cb, SFMC_min_angle, SFMC_max_angle, element_type, points,
                             num_points, format, min_angle, max_angle, min_value, max_value, min_result, max_result,
                             7);
}

ZY_API(cpe) int ZY_SF_mc_tetra_angle(double points[][3], int num_points, ZY_SFMC_result_format_t format,
                                     double min_angle, double max_angle, double* min_value, double* max_value,
                                     int* min_result, int* max_result) {
    ZY_TRACE("ZY_SF_mc_tetra_angle");
    (void)num_points;  // always the first four points, as one 4-node tetrahedron
    return element_check_two(SFMC_ask_internal_angle_cb, SFMC_min_angle, SFMC_max_angle, SFOM_ELM_tet4, points, 4,
                             format, min_angle, max_angle, min_value, max_value, min_result, max_result, 6);
}

ZY_API(cpe) int ZY_SF_mc_element_check(zy_tag_t mesh, int* num_failed) {
    ZY_TRACE("ZY_SF_mc_element_check");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_failed != nullptr, 2);
    *num_failed = 0;
    ZY_TRY {
        if (ZY_SF__is_work_part_scenario() != 0) return 0;
        char message[133];
        int nodes = 0, count = 0;
        if (int rc = ZY_SF_count_nodes(mesh, &nodes)) ZY_get_fail_message(rc, message);
        if (int rc = ZY_SF_count_elements(mesh, &count)) ZY_get_fail_message(rc, message);
        zy_tag_t* located = nullptr;
        const int search = ZY_SF_locate_element(mesh, &count, &located);
        if (search != 0) ZY_get_fail_message(search, message);
        std::vector<tag_t> elements(located, located + (located ? count : 0));
        ZY_free(located);
        if (element_check_earlier()) {
            *num_failed = element_check_earlier_walk(elements);
            return search;
        }
        SFMC_shape_check_t shapes[SFMC_num_shapes];
        SFMC_THRESHOLDS_ask_shape_values(shapes);
        int failed = 0;
        for (tag_t e : elements) {
            int number = 0, adaptivity = 0, dimension = 0, type = 0;
            if (ZY_SF_ask_element(e, &number, &adaptivity, &dimension, &type) != 0) continue;
            const int shape = SFMC_map_threshold_elem_types(true, type);
            if (shape >= SFMC_num_shapes) continue;
            SFMC_shape_elm_t el;
            el.element = e;
            SFMC_check_elm_shape(shapes[shape], &el);
            failed += el.failed ? 1 : 0;
        }
        *num_failed = failed;
        return search;
    }
    ZY_CATCH;
}
