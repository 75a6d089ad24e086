// Swept features: extrusions of a profile of curves and edges.  The array
// builder maps the trim kind to the host's sweep type, turns the profile
// into a one-string list and calls the sweep builder under the visible mark
// "QV Open Create Extrusion", undone on failure and deleted on every
// return; the target-body variants choose the body under a mark of their
// own; the list variants convert lists to arrays and back.
#include <cmath>
#include <cstring>
#include <vector>

#include "zy_modl_sweep_internal.h"
#include "host/feat/feat.h"
#include "host/feat/sweep.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_text_internal.h"

ZY_INTERNAL int ZY_MODL__map_feature_sign(int sign);

namespace {

const char* const kSweepSource = "zy_modl_cre_sweep";

int sweep_raw(ZY_FEATURE_SIGNS sign) {
    int v;
    std::memcpy(&v, &sign, sizeof v);
    return v;
}

TRX::UString sweep_text(const char* s) {
    TRX::UString u;
    return s ? ZY_TEXT__to_ustring(u, s) : u;
}

// The host sweep type of an extrusion's trim kind, 0 for a kind it does
// not know.
int sweep_extrusion_type(int trim_kind) {
    switch (trim_kind) {
        case 0: return 102;
        case 1: return 105;
        case 2: return 106;
        case 3: return 107;
        default: return 0;
    }
}

struct SweepArgs {
    zy_tag_t* objects;
    int object_count;
    ZY_MODL_SWEEP_trim_data_p_t trim_data;
    char* taper_angle;
    char** limits;
    char** offsets;
    double* region_point;
    bool option_flag_1, option_flag_2;
    double* direction;
    int sign;
    zy_tag_t** features;
    int* feature_count;
};

int sweep_check(const SweepArgs& a) {
    if (a.object_count < 1) return zy::arg_code(2);
    if (!a.objects) return zy::arg_code(1);
    if (!a.taper_angle) return zy::arg_code(4);
    if (!a.limits || !a.limits[0] || !a.limits[1]) return zy::arg_code(5);
    if (!a.region_point) return zy::arg_code(7);
    if (!a.direction) return zy::arg_code(10);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(a.region_point[i])) return zy::arg_code(7);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(a.direction[i])) return zy::arg_code(10);
    if (a.sign < 0 || a.sign > 3) return zy::arg_code(11);
    if (!a.features) return zy::arg_code(12);
    if (!a.feature_count) return zy::arg_code(13);
    return 0;
}

int sweep_extrude(const SweepArgs& a) {
    if (int rc = sweep_check(a)) return rc;
    ZY_MODL_SWEEP_trim_data_t none{};
    ZY_MODL_SWEEP_trim_data_t* trim = a.trim_data ? a.trim_data : &none;
    trim->second_objects = nullptr;
    trim->num_second_objects = 0;
    const int type = sweep_extrusion_type(trim->trim_type);
    if (!type) return SWEEP_ERR_bad_trim;
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "QV Open Create Extrusion", &error);
    int status = 0;
    try {
        std::vector<SWEEP_string> profile(1);
        profile[0].objects.assign(a.objects, a.objects + a.object_count);
        const TRX::UString limits[2] = {sweep_text(a.limits[0]), sweep_text(a.limits[1])};
        const TRX::UString offsets[2] = {sweep_text(a.offsets ? a.offsets[0] : nullptr),
                                         sweep_text(a.offsets ? a.offsets[1] : nullptr)};
        std::vector<FEAT_record*> records;
        status = SWEEP_create_zy_sweeps(type, profile, sweep_text(a.taper_angle), limits, offsets, a.option_flag_1,
                                        a.option_flag_2, a.region_point, a.direction,
                                        ZY_MODL__map_feature_sign(a.sign), 0, &records);
        if (status == 0) {
            auto* out = static_cast<zy_tag_t*>(SM_alloc_persistent((records.size() + 1) * sizeof(zy_tag_t)));
            for (size_t i = 0; i < records.size(); ++i) out[i] = CM_ask_eid_of_object(records[i]);
            *a.features = out;
            *a.feature_count = static_cast<int>(records.size());
        }
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kSweepSource, __LINE__, 3);
    }
    if (mark) {
        if (status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

// The target-body variants: the target chosen under an unlabelled mark,
// cleared afterwards whatever happened.
template <class Call>
int sweep_with_target(int sign, zy_tag_t target, Call call) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    int status = 0;
    try {
        if (sign != 0) {
            const uint64_t kernel_body = ES_solid_ask_brakken_tag(target);
            if (kernel_body == 0) ERROR_raise(kSweepSource, __LINE__, FEAT_ERR_no_kernel_body, "no target body");
            BREF_set_current_target(CM__ask_current_part_ptr(), kernel_body);
        }
        status = call();
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kSweepSource, __LINE__, 3);
    }
    if (mark) {
        if (status != 0)
            UNDO_QV_undo_to_mark(mark, nullptr);
        else
            UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

// The objects of a list as an array; the list function's code on failure.
int sweep_list_items(zy_list_p_t list, std::vector<zy_tag_t>* out) {
    int count = 0;
    if (int rc = ZY_MODL_ask_list_count(list, &count)) return rc;
    for (int i = 0; i < count; ++i) {
        zy_tag_t t = NULL_TAG;
        if (int rc = ZY_MODL_ask_list_item(list, i, &t)) return rc;
        out->push_back(t);
    }
    return 0;
}

// A list of the features (NULL for none); the array is freed.
int sweep_to_list(zy_tag_t* features, int count, zy_list_p_t* out) {
    zy_list_p_t list = nullptr;
    int rc = 0;
    if (count > 0) rc = ZY_MODL_create_list(&list);
    for (int i = 0; rc == 0 && i < count; ++i) rc = ZY_MODL_put_list_item(list, features[i]);
    ZY_free(features);
    if (rc) {
        if (list) ZY_MODL_delete_list(&list);
        return rc;
    }
    *out = list;
    return 0;
}

int sweep_extruded(zy_list_p_t objects, char* taper_angle, char** limits, double* region_point, double* direction,
                   ZY_FEATURE_SIGNS sign, zy_list_p_t* features) {
    if (!features) return zy::arg_code(7);
    std::vector<zy_tag_t> items;
    if (int rc = sweep_list_items(objects, &items)) return rc;
    if (items.empty()) return zy::arg_code(1);
    char* offsets[2] = {nullptr, nullptr};
    zy_tag_t* made = nullptr;
    int count = 0;
    const int status = ZY_MODL_create_extrusion(items.data(), static_cast<int>(items.size()), nullptr, taper_angle,
                                                limits, offsets, region_point, false, true, direction, sign, &made,
                                                &count);
    if (status) return status;
    return sweep_to_list(made, count, features);
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_extrusion(zy_tag_t* objects, int object_count,
                                                          ZY_MODL_SWEEP_trim_data_p_t trim_data, char* taper_angle,
                                                          char* limits[2], char* offsets[2], double region_point[3],
                                                          zy_logical_t option_flag_1, zy_logical_t option_flag_2,
                                                          double direction[3], ZY_FEATURE_SIGNS sign,
                                                          zy_tag_t** features, int* feature_count) {
    ZY_TRACE("ZY_MODL_create_extrusion");
    return sweep_extrude({objects, object_count, trim_data, taper_angle, limits, offsets, region_point,
                          option_flag_1 != 0, option_flag_2 != 0, direction, sweep_raw(sign), features,
                          feature_count});
}

ZY_API(cpe) int ZY_MODL_create_extrusion1(zy_tag_t* objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                          char* taper_angle, char* limits[2], char* offsets[2],
                                          double region_point[3], zy_logical_t option_flag_1,
                                          zy_logical_t option_flag_2, double direction[3], ZY_FEATURE_SIGNS sign,
                                          zy_tag_t target_body, zy_tag_t** features, int* feature_count) {
    ZY_TRACE("ZY_MODL_create_extrusion1");
    return sweep_with_target(sweep_raw(sign), target_body, [&] {
        return ZY_MODL_create_extrusion(objects, object_count, trim_data, taper_angle, limits, offsets, region_point,
                                        option_flag_1, option_flag_2, direction, sign, features, feature_count);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_extruded(zy_list_p_t objects, char* taper_angle, char* limits[2],
                                                         double region_point[3], double direction[3],
                                                         ZY_FEATURE_SIGNS sign, zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_create_extruded");
    return sweep_extruded(objects, taper_angle, limits, region_point, direction, sign, features);
}

ZY_API(cpe) int ZY_MODL_create_extruded1(zy_list_p_t objects, char* taper_angle, char* limits[2],
                                         double region_point[3], double direction[3], ZY_FEATURE_SIGNS sign,
                                         zy_tag_t target_body, zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_create_extruded1");
    if (!features) return zy::arg_code(8);
    return sweep_with_target(sweep_raw(sign), target_body, [&] {
        return sweep_extruded(objects, taper_angle, limits, region_point, direction, sign, features);
    });
}

// Shared with the other sweep families (zy_modl_sweep_internal.h).
namespace zy {
TRX::UString sweep_text(const char* text) { return ::sweep_text(text); }
int sweep_with_target(int sign, zy_tag_t target, const std::function<int()>& call) {
    return ::sweep_with_target(sign, target, call);
}
int sweep_list_items(zy_list_p_t list, std::vector<zy_tag_t>* out) { return ::sweep_list_items(list, out); }
int sweep_to_list(zy_tag_t* features, int count, zy_list_p_t* out) { return ::sweep_to_list(features, count, out); }
}  // namespace zy
