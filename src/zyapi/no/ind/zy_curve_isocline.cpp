// Isocline curves: the feature's creation, edit, read-back and curve-fit
// edit (zy_curve_feat.h, "Isocline curves").
#include <cstring>
#include <string>
#include <vector>

#include "host/curve/isocline.h"
#include "host/error/error.h"
#include "host/feat/curve_fit.h"
#include "host/feat/feat.h"
#include "host/feat/srfc.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"
#include "zy_modl.h"

namespace {

// A text that fits the host's 133-byte buffer.
bool isocline_fits(const char* text) { return text && std::strlen(text) < static_cast<size_t>(ISOCLINE_text_bytes); }

// The arguments' checks by position, and the host data they fill (the
// fit settings from the preferences); 0 or the code.
int isocline_data_of(int setting_1, int setting_2, const double* direction, const char* angle, const char* range_1,
                     const char* range_2, ISOCLINE_data_s* d) {
    if (!direction) return zy::arg_code(3);
    if (!isocline_fits(angle)) return zy::arg_code(4);
    if (range_2 && !isocline_fits(range_1)) return zy::arg_code(5);
    if (range_2 && !isocline_fits(range_2)) return zy::arg_code(6);
    for (int k = 0; k < 3; ++k) d->direction[k] = direction[k];
    d->range = range_2 != nullptr;
    d->angle = angle;
    d->range_1 = d->range ? range_1 : "";
    d->range_2 = d->range ? range_2 : "";
    d->setting_1 = setting_1;
    d->setting_2 = setting_2;
    ZY_MODL_curve_fit_data_t fit;
    ZY_MODL_ask_curve_fit_data(&fit);
    d->output_type = fit.method;
    d->degree = fit.method == 2 ? fit.max_degree : 7;
    d->segments = fit.method == 2 ? fit.max_segments : 1;
    d->flag = 1;
    return 0;
}

char* isocline_copy(const std::string& s) {
    char* out = static_cast<char*>(SM_alloc(s.size() + 1));
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_create_isocline(int setting_1, int setting_2, double direction[3], const char* angle,
                                         const char* range_1, const char* range_2, zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_create_isocline");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(feature != nullptr, 7);
    ZY_TRY {
        ISOCLINE_data_s d;
        if (const int rc = isocline_data_of(setting_1, setting_2, direction, angle, range_1, range_2, &d)) return rc;
        d.tolerance = srfc1().distance;
        if (const int rc = ISOCLINE_validate_input(d, CONTEXT_ask_work_part())) return rc;
        return zy::curve_under_mark(1, nullptr, "zy_curve_isocline", [&] {
            if (const int rc = ISOCLINE_create_frec(&d)) return rc;
            if (!d.feature) return ISOCLINE_ERR_failed;
            *feature = d.feature;
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_isocline(zy_tag_t feature, int setting_1, int setting_2, double direction[3],
                                       const char* angle, const char* range_1, const char* range_2) {
    ZY_TRACE("ZY_CURVE_edit_isocline");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != NULL_TAG, 1);
    ZY_TRY {
        if (!ISOCLINE_frec_is_a_isocline(feature)) return ISOCLINE_ERR_not_isocline;
        ISOCLINE_data_s d;
        // The creation's codes: an edit refuses what the creation refuses.
        if (const int rc = isocline_data_of(setting_1, setting_2, direction, angle, range_1, range_2, &d)) return rc;
        d.feature = feature;
        d.tolerance = ISOCLINE_ask_tol(feature);
        const tag_t part = CM_ask_object_of_eid(feature)->OwningPart();
        if (const int rc = ISOCLINE_validate_input(d, part)) return rc;
        return zy::curve_under_mark(1, nullptr, "zy_curve_isocline", [&] { return ISOCLINE_update_frec(d); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_isocline(zy_tag_t feature, int* setting_1, int* setting_2, double direction[3],
                                      char** angle, char** range_1, char** range_2, int* count, zy_tag_t** curves) {
    ZY_TRACE("ZY_CURVE_ask_isocline");
    if (setting_1) *setting_1 = 0;
    if (setting_2) *setting_2 = 0;
    if (angle) *angle = nullptr;
    if (range_1) *range_1 = nullptr;
    if (range_2) *range_2 = nullptr;
    if (count) *count = 0;
    if (curves) *curves = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != NULL_TAG, 1);
    ZY_CHECK_ARG(setting_1 != nullptr, 2);
    ZY_CHECK_ARG(setting_2 != nullptr, 3);
    ZY_CHECK_ARG(direction != nullptr, 4);
    ZY_CHECK_ARG(angle != nullptr, 5);
    ZY_CHECK_ARG(range_1 != nullptr, 6);
    ZY_CHECK_ARG(range_2 != nullptr, 7);
    ZY_CHECK_ARG(count != nullptr, 8);
    ZY_CHECK_ARG(curves != nullptr, 9);
    ZY_TRY {
        if (!ISOCLINE_frec_is_a_isocline(feature)) return ISOCLINE_ERR_not_isocline;
        ISOCLINE_data_s d;
        if (const int rc = ISOCLINE_read_frec(feature, &d)) return rc;
        std::vector<tag_t> made;
        if (const int rc = ISOCLINE_ask_output_curves(feature, &made)) return rc;
        zy::HostArray<zy_tag_t> out(made.size());
        for (size_t i = 0; i < made.size(); ++i) out[i] = made[i];
        *setting_1 = d.setting_1;
        *setting_2 = d.setting_2;
        for (int k = 0; k < 3; ++k) direction[k] = d.direction[k];
        *angle = isocline_copy(d.angle);
        if (d.range) {
            *range_1 = isocline_copy(d.range_1);
            *range_2 = isocline_copy(d.range_2);
        }
        *count = static_cast<int>(made.size());
        *curves = out.release();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZYX_CURVE_edit_isocline_with_rebuild(zy_tag_t feature, int method, int degree, int segments) {
    ZY_TRACE("ZYX_CURVE_edit_isocline_with_rebuild");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (const int rc = bc_validate_curve_fit_data(method, degree, segments)) return rc;
        return zy::curve_under_mark(1, "ZYX_CURVE_edit_isocline_with_rebuild", "zy_curve_isocline", [&] {
            if (!feature || !CM_ask_object_of_eid(feature))
                ERROR_raise("zy_curve_isocline", __LINE__, 875008, "Invalid feature tag");
            if (!ISOCLINE_frec_is_a_isocline(feature))
                ERROR_raise("zy_curve_isocline", __LINE__, 875004, "Not an isocline feature tag");
            ISOCLINE_data_s d;
            if (const int rc = ISOCLINE_read_frec(feature, &d)) return rc;
            const tag_t part = CM_ask_object_of_eid(feature)->OwningPart();
            if (const int rc = ISOCLINE_validate_input(d, part)) return rc;
            d.output_type = method;
            d.degree = degree;
            d.segments = segments;
            return ISOCLINE_update_frec(d);
        }, true);
    }
    ZY_CATCH;
}
