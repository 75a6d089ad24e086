// Swept features: extrusions of a profile of curves and edges.  The array
// builder maps the trim kind to the host's sweep type, turns the profile
// into a one-string list and calls the sweep builder under the visible mark
// "QV Open Create Extrusion", undone on failure and deleted on every
// return; the target-body variants choose the body under a mark of their
// own; the list variants convert lists to arrays and back.
#include <cmath>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "zy_modl_sweep_internal.h"
#include "host/feat/feat.h"
#include "host/feat/srfc.h"
#include "host/feat/sweep.h"
#include "host/curve/curve.h"
#include "host/feat/datum.h"
#include "host/kernel/curves.h"
#include "host/kernel/extrude.h"
#include "host/part/part.h"
#include "host/sketch/sketch.h"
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
    zy_tag_t* path_objects;
    int path_count;
    ZY_MODL_SWEEP_trim_data_p_t trim_data;
    int trim_option;  // the caller's (trim-options builder), else -1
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

// The argument positions of a builder (0: it has no such argument).
struct SweepPos {
    int objects, count, path, path_count, trim, taper, limits, region, direction, sign, features, feature_count;
};
constexpr SweepPos kSweepPosExtrusion{1, 2, 0, 0, 3, 4, 5, 7, 10, 11, 12, 13};
constexpr SweepPos kSweepPosTrimOpts{1, 2, 0, 0, 3, 5, 6, 8, 11, 12, 13, 14};
constexpr SweepPos kSweepPosPath{1, 2, 3, 4, 5, 0, 0, 7, 0, 10, 11, 12};

bool sweep_finite3(const double* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

int sweep_check(const SweepArgs& a, const SweepPos& p) {
    if (a.object_count < 1) return zy::arg_code(p.count);
    if (!a.objects) return zy::arg_code(p.objects);
    if (p.path) {
        if (a.path_count < 1) return zy::arg_code(p.path_count);
        if (!a.path_objects) return zy::arg_code(p.path);
    }
    if (a.trim_data && (a.trim_data->num_trim_objects < 0 ||
                        (a.trim_data->num_trim_objects > 0 && !a.trim_data->trim_objects)))
        return zy::arg_code(p.trim);
    if (p.taper && !a.taper_angle) return zy::arg_code(p.taper);
    if (p.limits && (!a.limits || !a.limits[0] || !a.limits[1])) return zy::arg_code(p.limits);
    if (!a.region_point || !sweep_finite3(a.region_point)) return zy::arg_code(p.region);
    if (p.direction && (!a.direction || !sweep_finite3(a.direction))) return zy::arg_code(p.direction);
    if (a.sign < 0 || a.sign > 3) return zy::arg_code(p.sign);
    if (!a.features) return zy::arg_code(p.features);
    if (!a.feature_count) return zy::arg_code(p.feature_count);
    return 0;
}

// The trim record in use (the caller's, or zeros), its second array and
// count cleared.
ZY_MODL_SWEEP_trim_data_t* sweep_trim(const SweepArgs& a, ZY_MODL_SWEEP_trim_data_t* none) {
    ZY_MODL_SWEEP_trim_data_t* trim = a.trim_data ? a.trim_data : none;
    trim->second_objects = nullptr;
    trim->num_second_objects = 0;
    return trim;
}

// The host type and trim option of an extrusion's trim kind; false for a
// kind it does not know.
bool sweep_extrusion_kind(int trim_kind, int caller_option, int* type, int* option) {
    *type = sweep_extrusion_type(trim_kind);
    *option = trim_kind == 1 || trim_kind == 2 ? (caller_option >= 0 ? caller_option : 1) : 0;
    return *type != 0;
}

// One call of the sweep builder for a profile; the new features' tags are
// appended to `out`.
int sweep_build(const SweepArgs& a, int type, int option, const ZY_MODL_SWEEP_trim_data_t& trim,
                const zy_tag_t* objects, int count, std::vector<zy_tag_t>* out) {
    std::vector<SWEEP_string> profile(1), path;
    profile[0].objects.assign(objects, objects + count);
    if (type == SWEEP_type_path) {
        path.resize(1);
        path[0].objects.assign(a.path_objects, a.path_objects + a.path_count);
    }
    std::vector<tag_t> trims;
    if (trim.trim_objects) trims.assign(trim.trim_objects, trim.trim_objects + trim.num_trim_objects);
    const TRX::UString limits[2] = {sweep_text(a.limits ? a.limits[0] : nullptr),
                                    sweep_text(a.limits ? a.limits[1] : nullptr)};
    const TRX::UString offsets[2] = {sweep_text(a.offsets ? a.offsets[0] : nullptr),
                                     sweep_text(a.offsets ? a.offsets[1] : nullptr)};
    const double none[3] = {0, 0, 0};
    std::vector<FEAT_record*> records;
    const int status = SWEEP_create_zy_sweeps(type, profile, path, trims, sweep_text(a.taper_angle), limits, offsets,
                                              a.option_flag_1, a.option_flag_2, a.region_point,
                                              a.direction ? a.direction : none, ZY_MODL__map_feature_sign(a.sign),
                                              option, &records);
    if (status == 0)
        for (FEAT_record* r : records) out->push_back(CM_ask_eid_of_object(r));
    return status;
}

// A new block (ZY_free) of the tags.
zy_tag_t* sweep_block(const std::vector<zy_tag_t>& tags) {
    auto* out = static_cast<zy_tag_t*>(SM_alloc_persistent((tags.size() + 1) * sizeof(zy_tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

// The array builders: the profile (and path) swept under the visible mark
// `label`, undone on failure and deleted on every return.
int sweep_extrude(const SweepArgs& a, const SweepPos& p, const char* label) {
    if (int rc = sweep_check(a, p)) return rc;
    ZY_MODL_SWEEP_trim_data_t none{};
    const ZY_MODL_SWEEP_trim_data_t* trim = sweep_trim(a, &none);
    int type = SWEEP_type_path, option = 0;
    if (!p.path && !sweep_extrusion_kind(trim->trim_type, a.trim_option, &type, &option)) return SWEEP_ERR_bad_trim;
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, label, &error);
    int status = 0;
    try {
        std::vector<zy_tag_t> made;
        status = sweep_build(a, type, option, *trim, a.objects, a.object_count, &made);
        if (status == 0) {
            *a.features = sweep_block(made);
            *a.feature_count = static_cast<int>(made.size());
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

// Extrusion by outlines: the profile sorted into outlines, one sweep per
// outline in order.  Every return releases the outline set; a failure
// (the sort's included) undoes to the mark and returns no features.
int sweep_extrude_outlines(const SweepArgs& a) {
    const SweepPos& p = kSweepPosExtrusion;
    if (!a.features) return zy::arg_code(p.features);
    if (!a.feature_count) return zy::arg_code(p.feature_count);
    *a.features = nullptr;
    *a.feature_count = 0;
    if (int rc = sweep_check(a, p)) return rc;
    ZY_MODL_SWEEP_trim_data_t none{};
    const ZY_MODL_SWEEP_trim_data_t* trim = sweep_trim(a, &none);
    int type = 0, option = 0;
    if (!sweep_extrusion_kind(trim->trim_type, -1, &type, &option)) return SWEEP_ERR_bad_trim;
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "QV Open Create Extrusion", &error);
    SWEEP_outline_set* set = nullptr;
    int status = 0;
    try {
        double tolerance = 0;
        ZY_MODL_ask_distance_tolerance(&tolerance);
        const double tolerances[4] = {srfc1().distance, srfc1().distance, srfc1().angle, tolerance};
        int outlines = 0;
        SWEEP_sort_curves(true, 6000, a.object_count, a.objects, tolerances, &outlines, &set, &status);
        std::vector<zy_tag_t> made;
        for (int i = 1; status == 0 && i <= outlines; ++i) {
            int count = 0, unused = 0;
            tag_t* curves = nullptr;
            SWEEP_unpack_outline(set, i, &count, &unused, &curves);
            // Freed however the build ends.
            const std::unique_ptr<tag_t, void (*)(void*)> hold(curves, SM_free);
            status = sweep_build(a, type, option, *trim, curves, count, &made);
        }
        if (status == 0 && !made.empty()) {
            *a.features = sweep_block(made);
            *a.feature_count = static_cast<int>(made.size());
        }
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kSweepSource, __LINE__, 3);
    }
    SWEEP_delete_outline_lists(set);
    if (mark) {
        if (status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

// Exactly one new feature with a tag, or 1070013 (the features stay made).
constexpr int kSweepErrNotOne = 1070013;
int sweep_one_feature(zy_tag_t* features, int count) {
    return count == 1 && features && features[0] != NULL_TAG ? 0 : kSweepErrNotOne;
}

// The direction of a default extrusion: the normal of the sketch that
// holds a profile curve (reversed when asked); a code of the map when it
// cannot be worked out.
int sweep_default_direction(const zy_tag_t* objects, int count, zy_tag_t sketch, bool reverse, double direction[3]) {
    std::vector<KN::Curve> curves;
    bool member = false;
    for (int i = 0; i < count; ++i) {
        if (!TAG_ask_pointer_of_tag(objects[i]) || !CURVE_has_kernel_curve(objects[i])) return 875083;
        curves.push_back(CURVE_ask_kernel_curve(objects[i]));
        member = member || (SKET_is_valid_sketch(sketch) && SKET_ask_is_member_of_sketch(sketch, objects[i]));
    }
    if (curves.empty()) return 875083;
    // Each outline spans a plane, all of them parallel.
    const double hint[3] = {0, 0, 1};
    double first[3] = {0, 0, 0};
    for (const std::vector<int>& outline : KN::profile_outlines(curves)) {
        std::vector<KN::Curve> chain;
        for (int i : outline) chain.push_back(curves[i]);
        double normal[3];
        if (!KN::chain_plane_normal(chain, hint, normal)) return 670105;
        if (first[0] == 0 && first[1] == 0 && first[2] == 0) std::memcpy(first, normal, sizeof first);
        const double dot = first[0] * normal[0] + first[1] * normal[1] + first[2] * normal[2];
        if (std::fabs(std::fabs(dot) - 1) > 1e-9) return 670105;
    }
    if (!member) return 875084;
    const KN::Frame frame = SKET_ask_frame(sketch);
    for (int i = 0; i < 3; ++i) direction[i] = reverse ? -frame.z[i] : frame.z[i];
    return 0;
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
    // The target was this creation's only.
    if (sign != 0) BREF_clear_current_target(CONTEXT_ask_work_part());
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

// The list variants of the extrusions: the list's objects extruded with no
// trim and no offsets, the features handed back as a new list.
int sweep_extruded(zy_list_p_t objects, char* taper_angle, char** limits, double* region_point, double* direction,
                   ZY_FEATURE_SIGNS sign, zy_list_p_t* features, bool outlines) {
    if (!features) return zy::arg_code(7);
    if (outlines) *features = nullptr;
    std::vector<zy_tag_t> items;
    if (int rc = sweep_list_items(objects, &items)) return rc;
    if (items.empty()) return zy::arg_code(1);
    char* offsets[2] = {nullptr, nullptr};
    zy_tag_t* made = nullptr;
    int count = 0;
    const int n = static_cast<int>(items.size());
    const int status =
        outlines ? ZY_MODL_create_extrusion2(items.data(), n, nullptr, taper_angle, limits, offsets, region_point,
                                             false, true, direction, sign, &made, &count)
                 : ZY_MODL_create_extrusion(items.data(), n, nullptr, taper_angle, limits, offsets, region_point,
                                            false, true, direction, sign, &made, &count);
    if (status) {
        if (outlines) ZY_free(made);
        return status;
    }
    return sweep_to_list(made, count, features);
}

int sweep_extruded_path(zy_list_p_t profile, zy_list_p_t path, double* region_point, ZY_FEATURE_SIGNS sign,
                        zy_list_p_t* features, int features_pos) {
    if (!features) return zy::arg_code(features_pos);
    std::vector<zy_tag_t> items, along;
    if (int rc = sweep_list_items(profile, &items)) return rc;
    if (int rc = sweep_list_items(path, &along)) return rc;
    if (items.empty()) return zy::arg_code(1);
    if (along.empty()) return zy::arg_code(2);
    char* offsets[2] = {nullptr, nullptr};
    zy_tag_t* made = nullptr;
    int count = 0;
    const int status = ZY_MODL_create_extrusion_path(items.data(), static_cast<int>(items.size()), along.data(),
                                                     static_cast<int>(along.size()), nullptr, offsets, region_point,
                                                     false, true, sign, &made, &count);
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
    return sweep_extrude({objects, object_count, nullptr, 0, trim_data, -1, taper_angle, limits, offsets,
                          region_point, option_flag_1 != 0, option_flag_2 != 0, direction, sweep_raw(sign), features,
                          feature_count},
                         kSweepPosExtrusion, "QV Open Create Extrusion");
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
    return sweep_extruded(objects, taper_angle, limits, region_point, direction, sign, features, false);
}

ZY_API(cpe) int ZY_MODL_create_extruded1(zy_list_p_t objects, char* taper_angle, char* limits[2],
                                         double region_point[3], double direction[3], ZY_FEATURE_SIGNS sign,
                                         zy_tag_t target_body, zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_create_extruded1");
    if (!features) return zy::arg_code(8);
    return sweep_with_target(sweep_raw(sign), target_body, [&] {
        return sweep_extruded(objects, taper_angle, limits, region_point, direction, sign, features, false);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_extrude_trim_opts(
    zy_tag_t* objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data, ZY_MODL_SWEEP_TRIM_OPTS trim_option,
    char* taper_angle, char* limits[2], char* offsets[2], double region_point[3], zy_logical_t option_flag_1,
    zy_logical_t option_flag_2, double direction[3], ZY_FEATURE_SIGNS sign, zy_tag_t** features, int* feature_count) {
    ZY_TRACE("ZY_MODL_create_extrude_trim_opts");
    int option;
    std::memcpy(&option, &trim_option, sizeof option);
    // The caller's option goes to the host unchecked (a negative one as 0).
    return sweep_extrude({objects, object_count, nullptr, 0, trim_data, std::max(option, 0), taper_angle, limits,
                          offsets, region_point, option_flag_1 != 0, option_flag_2 != 0, direction, sweep_raw(sign),
                          features, feature_count},
                         kSweepPosTrimOpts, "QV Open Create Extruded Trim");
}

ZY_API(cpe) int ZY_MODL_create_extrude_trim_opts1(zy_tag_t* objects, int object_count,
                                                  ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                                  ZY_MODL_SWEEP_TRIM_OPTS trim_option, char* taper_angle,
                                                  char* limits[2], char* offsets[2], double region_point[3],
                                                  zy_logical_t option_flag_1, zy_logical_t option_flag_2,
                                                  double direction[3], ZY_FEATURE_SIGNS sign, zy_tag_t target_body,
                                                  zy_tag_t** features, int* feature_count) {
    ZY_TRACE("ZY_MODL_create_extrude_trim_opts1");
    return sweep_with_target(sweep_raw(sign), target_body, [&] {
        return ZY_MODL_create_extrude_trim_opts(objects, object_count, trim_data, trim_option, taper_angle, limits,
                                                offsets, region_point, option_flag_1, option_flag_2, direction, sign,
                                                features, feature_count);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_extrusion2(zy_tag_t* objects, int object_count,
                                                           ZY_MODL_SWEEP_trim_data_p_t trim_data, char* taper_angle,
                                                           char* limits[2], char* offsets[2], double region_point[3],
                                                           zy_logical_t option_flag_1, zy_logical_t option_flag_2,
                                                           double direction[3], ZY_FEATURE_SIGNS sign,
                                                           zy_tag_t** features, int* feature_count) {
    ZY_TRACE("ZY_MODL_create_extrusion2");
    return sweep_extrude_outlines({objects, object_count, nullptr, 0, trim_data, -1, taper_angle, limits, offsets,
                                   region_point, option_flag_1 != 0, option_flag_2 != 0, direction, sweep_raw(sign),
                                   features, feature_count});
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_extrusion_path(zy_tag_t* objects, int object_count,
                                                               zy_tag_t* path_objects, int path_count,
                                                               ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                                               char* offsets[2], double region_point[3],
                                                               zy_logical_t option_flag_1, zy_logical_t option_flag_2,
                                                               ZY_FEATURE_SIGNS sign, zy_tag_t** features,
                                                               int* feature_count) {
    ZY_TRACE("ZY_MODL_create_extrusion_path");
    return sweep_extrude({objects, object_count, path_objects, path_count, trim_data, -1, nullptr, nullptr, offsets,
                          region_point, option_flag_1 != 0, option_flag_2 != 0, nullptr, sweep_raw(sign), features,
                          feature_count},
                         kSweepPosPath, "QV Open Create Extrusion Path");
}

ZY_API(cpe) int ZY_MODL_create_extrusion_path1(zy_tag_t* objects, int object_count, zy_tag_t* path_objects,
                                               int path_count, ZY_MODL_SWEEP_trim_data_p_t trim_data,
                                               char* offsets[2], double region_point[3], zy_logical_t option_flag_1,
                                               zy_logical_t option_flag_2, ZY_FEATURE_SIGNS sign,
                                               zy_tag_t target_body, zy_tag_t** features, int* feature_count) {
    ZY_TRACE("ZY_MODL_create_extrusion_path1");
    return sweep_with_target(sweep_raw(sign), target_body, [&] {
        return ZY_MODL_create_extrusion_path(objects, object_count, path_objects, path_count, trim_data, offsets,
                                             region_point, option_flag_1, option_flag_2, sign, features,
                                             feature_count);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_extrusion_dir(
    zy_tag_t* objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data, ZY_MODL_SWEEP_TRIM_OPTS trim_option,
    char* taper_angle, char* limits[2], char* offsets[2], double region_point[3], zy_logical_t option_flag_1,
    zy_logical_t option_flag_2, zy_tag_t datum_axis, ZY_FEATURE_SIGNS sign, zy_tag_t** features, int* feature_count) {
    ZY_TRACE("ZY_MODL_create_extrusion_dir");
    if (!features) return zy::arg_code(13);
    if (!feature_count) return zy::arg_code(14);
    try {
        double point[3], direction[3];
        if (!DATUM_ask_axis(datum_axis, point, direction)) return 875083;
        *feature_count = 0;
        *features = nullptr;
        const int status =
            ZY_MODL_create_extrude_trim_opts(objects, object_count, trim_data, trim_option, taper_angle, limits,
                                             offsets, region_point, option_flag_1, option_flag_2, direction, sign,
                                             features, feature_count);
        if (status) return status;
        if (int rc = sweep_one_feature(*features, *feature_count)) return rc;
        return SWEEP_follow_datum_axis(CM_ask_object_of_eid((*features)[0]), datum_axis) ? kSweepErrNotOne : 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, kSweepSource, __LINE__, 3);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_extrusion_default(
    zy_tag_t* objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data, ZY_MODL_SWEEP_TRIM_OPTS trim_option,
    char* taper_angle, char* limits[2], char* offsets[2], double region_point[3], zy_logical_t option_flag_1,
    zy_logical_t option_flag_2, zy_tag_t sketch, zy_logical_t reverse_direction, ZY_FEATURE_SIGNS sign,
    zy_tag_t** features, int* feature_count) {
    ZY_TRACE("ZY_MODL_create_extrusion_default");
    if (object_count < 1) return zy::arg_code(2);
    if (!objects) return zy::arg_code(1);
    if (!features) return zy::arg_code(14);
    if (!feature_count) return zy::arg_code(15);
    try {
        double direction[3];
        if (int rc = sweep_default_direction(objects, object_count, sketch, reverse_direction != 0, direction))
            return rc;
        *feature_count = 0;
        *features = nullptr;
        const int status =
            ZY_MODL_create_extrude_trim_opts(objects, object_count, trim_data, trim_option, taper_angle, limits,
                                             offsets, region_point, option_flag_1, option_flag_2, direction, sign,
                                             features, feature_count);
        if (status) return status;
        return sweep_one_feature(*features, *feature_count);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, kSweepSource, __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_MODL_create_extrusion_default1(
    zy_tag_t* objects, int object_count, ZY_MODL_SWEEP_trim_data_p_t trim_data, ZY_MODL_SWEEP_TRIM_OPTS trim_option,
    char* taper_angle, char* limits[2], char* offsets[2], double region_point[3], zy_logical_t option_flag_1,
    zy_logical_t option_flag_2, zy_tag_t sketch, zy_logical_t reverse_direction, ZY_FEATURE_SIGNS sign,
    zy_tag_t target_body, zy_tag_t** features, int* feature_count) {
    ZY_TRACE("ZY_MODL_create_extrusion_default1");
    return sweep_with_target(sweep_raw(sign), target_body, [&] {
        return ZY_MODL_create_extrusion_default(objects, object_count, trim_data, trim_option, taper_angle, limits,
                                                offsets, region_point, option_flag_1, option_flag_2, sketch,
                                                reverse_direction, sign, features, feature_count);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_extruded2(zy_list_p_t objects, char* taper_angle, char* limits[2],
                                                          double region_point[3], double direction[3],
                                                          ZY_FEATURE_SIGNS sign, zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_create_extruded2");
    return sweep_extruded(objects, taper_angle, limits, region_point, direction, sign, features, true);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_extruded_path(zy_list_p_t profile, zy_list_p_t path,
                                                              double region_point[3], double unused[3],
                                                              ZY_FEATURE_SIGNS sign, zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_create_extruded_path");
    (void)unused;
    return sweep_extruded_path(profile, path, region_point, sign, features, 6);
}

ZY_API(cpe) int ZY_MODL_create_extruded_path1(zy_list_p_t profile, zy_list_p_t path, double region_point[3],
                                              double unused[3], ZY_FEATURE_SIGNS sign, zy_tag_t target_body,
                                              zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_create_extruded_path1");
    (void)unused;
    if (!features) return zy::arg_code(7);
    return sweep_with_target(sweep_raw(sign), target_body, [&] {
        return sweep_extruded_path(profile, path, region_point, sign, features, 7);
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
