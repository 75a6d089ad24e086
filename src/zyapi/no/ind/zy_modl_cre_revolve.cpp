// Swept features: revolutions of a profile about an axis or a datum axis,
// and tubes along a path.  The array builders map the trim kind to the
// host's sweep type, turn the objects into a one-string list and call the
// host's builder under a visible labelled mark, undone on failure and
// deleted on every return; the datum-axis variant reads the axis and makes
// the new feature follow it; the target-body and list variants are those
// of the extrusions.
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/revolve.h"
#include "host/feat/tube.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_sweep_internal.h"

ZY_INTERNAL int ZY_MODL__map_feature_sign(int sign);

namespace {

const char* const kRevolveSource = "zy_modl_cre_revolve";
constexpr int kRevolveNotDatumAxis = 875083;
constexpr int kRevolveDirectionFailed = 1070013;

int revolve_raw(const ZY_FEATURE_SIGNS& sign) {
    int v;
    std::memcpy(&v, &sign, sizeof v);
    return v;
}

// A sign a C caller may pass outside the enumeration is checked before it
// is handed on as one.
bool revolve_sign_ok(const ZY_FEATURE_SIGNS& sign) {
    const int v = revolve_raw(sign);
    return v >= 0 && v <= 3;
}

bool revolve_finite3(const double* v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// The host sweep type of a revolution's trim kind: kind 3 has none (0,
// which the builder refuses with 875165); a kind outside 0 to 3 revolves
// untrimmed, as kind 0.
int revolve_type(int trim_kind) {
    switch (trim_kind) {
        case 1: return SWEEP_type_revolve_trim1;
        case 2: return SWEEP_type_revolve_trim2;
        case 3: return 0;
        default: return SWEEP_type_revolve;
    }
}

// The caller's trim record (or a local one of zeros) with its second
// array and count cleared.
ZY_MODL_SWEEP_trim_data_t* revolve_trim(ZY_MODL_SWEEP_trim_data_p_t trim, ZY_MODL_SWEEP_trim_data_t* none) {
    *none = ZY_MODL_SWEEP_trim_data_t{};
    ZY_MODL_SWEEP_trim_data_t* t = trim ? trim : none;
    t->second_objects = nullptr;
    t->num_second_objects = 0;
    return t;
}

// An array builder's frame: `build` under the visible mark `label`, the
// records handed back as a new array of tags; a failure or a host exception
// undoes to the mark; the mark is deleted on every return.
int revolve_under_mark(const char* label, const std::function<int(std::vector<FEAT_record*>*)>& build,
                       zy_tag_t** features, int* feature_count) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, label, &error);
    int status = 0;
    try {
        std::vector<FEAT_record*> records;
        status = build(&records);
        if (status == 0) {
            auto* out = static_cast<zy_tag_t*>(SM_alloc_persistent((records.size() + 1) * sizeof(zy_tag_t)));
            for (size_t i = 0; i < records.size(); ++i) out[i] = CM_ask_eid_of_object(records[i]);
            *features = out;
            *feature_count = static_cast<int>(records.size());
        }
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kRevolveSource, __LINE__, 3);
    }
    if (mark) {
        if (status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

std::vector<SWEEP_string> revolve_string(const zy_tag_t* objects, int count) {
    std::vector<SWEEP_string> s(1);
    s[0].objects.assign(objects, objects + count);
    return s;
}

int revolve_revolution(zy_tag_t* objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data, char** limits,
                       char** offsets, double* region_point, bool flag_1, bool flag_2, double* axis_point,
                       double* direction, int sign, zy_tag_t** features, int* feature_count) {
    if (object_count < 1) return zy::arg_code(2);
    if (!objects) return zy::arg_code(1);
    if (trim_data && (trim_data->num_trim_objects < 0 || (trim_data->num_trim_objects > 0 && !trim_data->trim_objects)))
        return zy::arg_code(3);
    if (!limits || !limits[0] || !limits[1]) return zy::arg_code(4);
    if (!region_point || !revolve_finite3(region_point)) return zy::arg_code(6);
    if (!axis_point || !revolve_finite3(axis_point)) return zy::arg_code(9);
    if (!direction || !revolve_finite3(direction)) return zy::arg_code(10);
    if (sign < 0 || sign > 3) return zy::arg_code(11);
    if (!features) return zy::arg_code(12);
    if (!feature_count) return zy::arg_code(13);
    ZY_MODL_SWEEP_trim_data_t none;
    const ZY_MODL_SWEEP_trim_data_t* trim = revolve_trim(trim_data, &none);
    const int type = revolve_type(trim->trim_type);
    std::vector<tag_t> trims;
    if (trim->trim_objects) trims.assign(trim->trim_objects, trim->trim_objects + trim->num_trim_objects);
    return revolve_under_mark(
        "QV Open Create Revolution",
        [&](std::vector<FEAT_record*>* records) {
            const TRX::UString lim[2] = {zy::sweep_text(limits[0]), zy::sweep_text(limits[1])};
            const TRX::UString off[2] = {zy::sweep_text(offsets ? offsets[0] : nullptr),
                                         zy::sweep_text(offsets ? offsets[1] : nullptr)};
            return SWEEP_create_revolved_sweeps(type, revolve_string(objects, object_count), trims, lim, off, flag_1, flag_2,
                                                region_point, axis_point, direction,
                                                ZY_MODL__map_feature_sign(sign), records);
        },
        features, feature_count);
}

int revolve_tube(zy_tag_t* path_objects, int path_count, ZY_MODL_SWEEP_trim_data_p_t trim_data, char** limits,
                 int sign, zy_tag_t** features, int* feature_count) {
    if (path_count < 1) return zy::arg_code(2);
    if (!path_objects) return zy::arg_code(1);
    if (!limits || !limits[0] || !limits[1]) return zy::arg_code(4);
    if (sign < 0 || sign > 3) return zy::arg_code(5);
    if (!features) return zy::arg_code(6);
    if (!feature_count) return zy::arg_code(7);
    ZY_MODL_SWEEP_trim_data_t none;
    revolve_trim(trim_data, &none);
    return revolve_under_mark(
        "QV Open Create Trimmed Tube",
        [&](std::vector<FEAT_record*>* records) {
            const TRX::UString lim[2] = {zy::sweep_text(limits[0]), zy::sweep_text(limits[1])};
            return SWEEP_create_tube_sweeps(revolve_string(path_objects, path_count), lim,
                                            ZY_MODL__map_feature_sign(sign), records);
        },
        features, feature_count);
}

// A list variant: the list's objects to an array, `call` with it, and its
// features handed back as a list.
int revolve_listed(zy_list_p_t objects, zy_list_p_t* features,
                   const std::function<int(zy_tag_t*, int, zy_tag_t**, int*)>& call) {
    std::vector<zy_tag_t> items;
    if (int rc = zy::sweep_list_items(objects, &items)) return rc;
    if (items.empty()) return zy::arg_code(1);
    zy_tag_t* made = nullptr;
    int count = 0;
    if (int rc = call(items.data(), static_cast<int>(items.size()), &made, &count)) return rc;
    return zy::sweep_to_list(made, count, features);
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_revolution(zy_tag_t* objects, int object_count,
                                                           ZY_MODL_SWEEP_trim_data_p_t trim_data, char* limits[2],
                                                           char* offsets[2], double region_point[3],
                                                           zy_logical_t option_flag_1, zy_logical_t option_flag_2,
                                                           double axis_point[3], double direction[3],
                                                           ZY_FEATURE_SIGNS sign, zy_tag_t** features,
                                                           int* feature_count) {
    ZY_TRACE("ZY_MODL_create_revolution");
    return revolve_revolution(objects, object_count, trim_data, limits, offsets, region_point, option_flag_1 != 0,
                              option_flag_2 != 0, axis_point, direction, revolve_raw(sign), features, feature_count);
}

ZY_API(cpe) int ZY_MODL_create_revolution1(zy_tag_t* objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                           char* limits[2], char* offsets[2], double region_point[3],
                                           zy_logical_t option_flag_1, zy_logical_t option_flag_2,
                                           double axis_point[3], double direction[3], ZY_FEATURE_SIGNS sign,
                                           zy_tag_t target_body, zy_tag_t** features, int* feature_count) {
    ZY_TRACE("ZY_MODL_create_revolution1");
    if (!revolve_sign_ok(sign)) return zy::arg_code(11);
    return zy::sweep_with_target(revolve_raw(sign), target_body, [&] {
        return ZY_MODL_create_revolution(objects, object_count, trim_data, limits, offsets, region_point,
                                         option_flag_1, option_flag_2, axis_point, direction, sign, features,
                                         feature_count);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_revolution_dir(zy_tag_t* objects, int object_count,
                                                               ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                                               char* limits[2], char* offsets[2],
                                                               double region_point[3], zy_logical_t option_flag_1,
                                                               zy_logical_t option_flag_2, zy_tag_t datum_axis,
                                                               ZY_FEATURE_SIGNS sign, zy_tag_t** features,
                                                               int* feature_count) {
    ZY_TRACE("ZY_MODL_create_revolution_dir");
    if (!revolve_sign_ok(sign)) return zy::arg_code(10);
    if (!features) return zy::arg_code(11);
    if (!feature_count) return zy::arg_code(12);
    double point[3], direction[3];
    if (RM_ask_entity_type(datum_axis) != DATUM_axis_type || !DATUM_ask_axis(datum_axis, point, direction))
        return kRevolveNotDatumAxis;
    *feature_count = 0;
    *features = nullptr;
    // The creation and the axis it follows are one step: a failure to
    // attach the axis takes the feature back.
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    int status = 0;
    try {
        status = ZY_MODL_create_revolution(objects, object_count, trim_data, limits, offsets, region_point,
                                           option_flag_1, option_flag_2, point, direction, sign, features,
                                           feature_count);
        if (status == 0) {
            FEAT_record* f = *feature_count == 1 ? CM_ask_object_of_eid((*features)[0]) : nullptr;
            if (!f || SWEEP_follow_datum_axis(f, datum_axis) != 0) status = kRevolveDirectionFailed;
        }
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kRevolveSource, __LINE__, 3);
    }
    if (status != 0 && *features) {
        ZY_free(*features);
        *features = nullptr;
        *feature_count = 0;
    }
    if (mark) {
        if (status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_revolved(zy_list_p_t objects, char* limits[2], double point[3],
                                                         double direction[3], ZY_FEATURE_SIGNS sign,
                                                         zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_create_revolved");
    if (!revolve_sign_ok(sign)) return zy::arg_code(5);
    if (!features) return zy::arg_code(6);
    return revolve_listed(objects, features, [&](zy_tag_t* items, int n, zy_tag_t** made, int* count) {
        return ZY_MODL_create_revolution(items, n, nullptr, limits, nullptr, point, false, true, point, direction,
                                         sign, made, count);
    });
}

ZY_API(cpe) int ZY_MODL_create_revolved1(zy_list_p_t objects, char* limits[2], double point[3], double direction[3],
                                         ZY_FEATURE_SIGNS sign, zy_tag_t target_body, zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_create_revolved1");
    if (!revolve_sign_ok(sign)) return zy::arg_code(5);
    if (!features) return zy::arg_code(7);
    return zy::sweep_with_target(revolve_raw(sign), target_body, [&] {
        return ZY_MODL_create_revolved(objects, limits, point, direction, sign, features);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_trimmed_tube(zy_tag_t* path_objects, int path_count,
                                                             ZY_MODL_SWEEP_trim_data_p_t trim_data, char* limits[2],
                                                             ZY_FEATURE_SIGNS sign, zy_tag_t** features,
                                                             int* feature_count) {
    ZY_TRACE("ZY_MODL_create_trimmed_tube");
    return revolve_tube(path_objects, path_count, trim_data, limits, revolve_raw(sign), features, feature_count);
}

ZY_API(cpe) int ZY_MODL_create_trimmed_tube1(zy_tag_t* path_objects, int path_count,
                                             ZY_MODL_SWEEP_trim_data_p_t trim_data, char* limits[2],
                                             ZY_FEATURE_SIGNS sign, zy_tag_t target_body, zy_tag_t** features,
                                             int* feature_count) {
    ZY_TRACE("ZY_MODL_create_trimmed_tube1");
    if (!revolve_sign_ok(sign)) return zy::arg_code(5);
    return zy::sweep_with_target(revolve_raw(sign), target_body, [&] {
        return ZY_MODL_create_trimmed_tube(path_objects, path_count, trim_data, limits, sign, features,
                                           feature_count);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_tube(zy_list_p_t path, char* limits[2], ZY_FEATURE_SIGNS sign,
                                                     zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_create_tube");
    if (!revolve_sign_ok(sign)) return zy::arg_code(3);
    if (!features) return zy::arg_code(4);
    return revolve_listed(path, features, [&](zy_tag_t* items, int n, zy_tag_t** made, int* count) {
        return ZY_MODL_create_trimmed_tube(items, n, nullptr, limits, sign, made, count);
    });
}

ZY_API(cpe) int ZY_MODL_create_tube1(zy_list_p_t path, char* limits[2], ZY_FEATURE_SIGNS sign, zy_tag_t target_body,
                                     zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_create_tube1");
    if (!revolve_sign_ok(sign)) return zy::arg_code(3);
    if (!features) return zy::arg_code(5);
    return zy::sweep_with_target(revolve_raw(sign), target_body,
                                 [&] { return ZY_MODL_create_tube(path, limits, sign, features); });
}
