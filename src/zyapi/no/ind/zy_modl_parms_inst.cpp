// Where a feature stands (direction, location, sign, boolean) and the data
// of instances, instance sets and datums.
#include <cstring>
#include <stdexcept>
#include <vector>

#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/iset.h"
#include "host/feat/placement.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_feat_internal.h"
#include "zy_ui.h"

namespace {

constexpr const char* kParmsInstFile = "zy_modl_parms";

// The host's transpose of a 4x4 matrix held row by row.
void transpose44(const double in[16], double out[16]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[4 * c + r] = in[4 * r + c];
}

// (x, y, z) through the rotation of the transposed matrix t.
void parms_inst_turn(const double t[16], double v[3]) {
    const double x = v[0], y = v[1], z = v[2];
    for (int c = 0; c < 3; ++c) v[c] = x * t[c] + y * t[4 + c] + z * t[8 + c];
}

// (x, y, z) through the transposed matrix t, w kept off zero.
void parms_inst_move(const double t[16], double p[3]) {
    const double x = p[0], y = p[1], z = p[2];
    double w = x * t[3] + y * t[7] + z * t[11] + t[15];
    if (w >= 0 && w < 1e-19) w = 1e-19;
    if (w < 0 && w > -1e-19) w = -1e-19;
    for (int c = 0; c < 3; ++c) p[c] = (x * t[c] + y * t[4 + c] + z * t[8 + c] + t[12 + c]) / w;
}

// The feature's directions through its transform; catches what the host
// raises and gives its code.
int parms_inst_inner_direction(const FEAT_record& f, double* d1, double* d2) {
    try {
        if (d1) std::memset(d1, 0, 3 * sizeof(double));
        if (d2) std::memset(d2, 0, 3 * sizeof(double));
        double m[16], t[16], a[3], b[3];
        cm_eval_transform(f, m);
        transpose44(m, t);
        int count = 0;
        const int rc = FMI_invoke_ask_direction(f, a, b, &count);
        if (rc) return rc;
        if (d1 && count >= 1) {
            parms_inst_turn(t, a);
            std::memcpy(d1, a, sizeof a);
        }
        if (d2 && count >= 2) {
            parms_inst_turn(t, b);
            std::memcpy(d2, b, sizeof b);
        }
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, kParmsInstFile, __LINE__, 3);
    }
}

// The feature's point through its transform; catches as above.
int parms_inst_inner_point(const FEAT_record& f, double p[3]) {
    try {
        double m[16], t[16];
        const int rc = FMI_invoke_ask_point(f, p);
        if (rc) return rc;
        cm_eval_transform(f, m);
        transpose44(m, t);
        parms_inst_move(t, p);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, kParmsInstFile, __LINE__, 3);
    }
}

// An inquiry's labelled mark of visibility 1.
int parms_inst_mark(const char* label) {
    int error = 0;
    return UNDO_QV_set_mark(1, label, &error);
}

// The instance record of a feature tag, null for another kind.
FEAT_record* parms_inst_instance(zy_tag_t tag) {
    FEAT_record* f = zy_ask_feature_of_eid(tag);
    return f && ISET_is_an_instance_frec(*f) ? f : nullptr;
}

int parms_inst_location(zy_tag_t feature, double location[3]);

// The location of a linear set: that of its first instance; a failure's
// text goes to the listing window.
int parms_inst_set_location(zy_tag_t set, double location[3]) {
    zy_list_p_t list = nullptr;
    zy_tag_t first = NULL_TAG;
    int rc = ZY_MODL_ask_instance(set, &list);
    if (rc == 0) rc = ZY_MODL_ask_list_item(list, 0, &first);
    if (list) ZY_MODL_delete_list(&list);
    if (rc != 0) {
        char message[133] = "";
        ZY_get_fail_message(rc, message);
        zq4403(message);
        return rc;
    }
    return parms_inst_location(first, location);
}

int parms_inst_location(zy_tag_t feature, double location[3]) {
    if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
    try {
        FEAT_record* f = zy_ask_feature_of_eid(feature);
        if (ISET_is_an_instance_frec(*f)) {
            FEAT_record* master = ui_get_master_feature(*f);
            if (!master) return ISET_ERR_wrong_kind;
            double p[3];
            const int rc = parms_inst_inner_point(*master, p);
            if (rc) return rc;
            double m[16], t[16];
            get_composite_motion(*f, m);
            transpose44(m, t);
            parms_inst_move(t, p);
            std::memcpy(location, p, sizeof p);
            return 0;
        }
        if (ISET_is_a_linear_iset_frec(*f)) return parms_inst_set_location(feature, location);
        return parms_inst_inner_point(*f, location);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, kParmsInstFile, __LINE__, 3);
    }
}

// The host's boolean type of a feature through one of the two tables.
int parms_inst_sign_of(int value) {
    switch (value) {
    case 8: return 9;
    case 9: return 10;
    default: return value;
    }
}
int parms_inst_root_boolean(const FEAT_record& f) {
    const FEAT_record* root = FREC_ask_root_of_frec(f);
    return root && FREC_ask_root_flag(*root) ? 5 : 4;
}
int parms_inst_boolean_of(const FEAT_record& f, int value) {
    switch (value) {
    case 0: return parms_inst_root_boolean(f);
    case 1: return FREC_ask_root_of_frec(f) == &f ? parms_inst_root_boolean(f) : 6;
    case 2: return 7;
    case 8: return 9;
    case 9: return 10;
    default: return 8;
    }
}

// A vector in another coordinate space: the difference of two mapped points.
void parms_inst_adjust_vector(int in_space, const double v[3], int out_space, double out[3]) {
    const double origin[3] = {0, 0, 0};
    double o[3], e[3];
    CONTEXT_adjust_point(in_space, origin, out_space, o);
    CONTEXT_adjust_point(in_space, v, out_space, e);
    for (int i = 0; i < 3; ++i) out[i] = e[i] - o[i];
}

}  // namespace

// Host exceptions outside the inner computations are caught here as well:
// none may reach a C caller.
ZY_API(cpe) int ZY_MODL_ask_feat_direction(zy_tag_t feature, double direction_1[3], double direction_2[3]) {
    ZY_TRACE("ZY_MODL_ask_feat_direction");
    ZY_CHECK_INIT();
    if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
    try {
        FEAT_record* f = zy_ask_feature_of_eid(feature);
        if (!ISET_is_an_instance_frec(*f)) return parms_inst_inner_direction(*f, direction_1, direction_2);
        FEAT_record* master = ui_get_master_feature(*f);
        if (!master) return ISET_ERR_wrong_kind;
        const int rc = parms_inst_inner_direction(*master, direction_1, direction_2);
        if (rc) return rc;
        double m[16], t[16];
        get_composite_motion(*f, m);
        transpose44(m, t);
        if (direction_1) parms_inst_turn(t, direction_1);
        if (direction_2) parms_inst_turn(t, direction_2);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, kParmsInstFile, __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_MODL_ask_feat_location(zy_tag_t feature, double location[3]) {
    ZY_TRACE("ZY_MODL_ask_feat_location");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(location != nullptr, 2);
    return parms_inst_location(feature, location);
}

ZY_API(cpe) int ZY_MODL_ask_feature_sign(zy_tag_t feature, int* sign) {
    ZY_TRACE("ZY_MODL_ask_feature_sign");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sign != nullptr, 2);
    if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
    ZY_TRY {
        *sign = parms_inst_sign_of(get_resultant_feature(*zy_ask_feature_of_eid(feature)));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_feature_boolean(zy_tag_t feature, int* boolean) {
    ZY_TRACE("ZY_MODL_ask_feature_boolean");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(boolean != nullptr, 2);
    if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
    ZY_TRY {
        const FEAT_record* f = zy_ask_feature_of_eid(feature);
        *boolean = parms_inst_boolean_of(*f, get_resultant_feature(*f));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_instance(zy_tag_t instance_set, zy_list_p_t* instances) {
    ZY_TRACE("ZY_MODL_ask_instance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(instances != nullptr, 2);
    *instances = nullptr;
    if (!zy::is_feature(instance_set)) return FEAT_ERR_not_a_feature;
    int mark = 0;
    try {
        const FEAT_record* set = zy_ask_feature_of_eid(instance_set);
        if (!ISET_is_an_iset_frec(*set)) return ISET_ERR_wrong_kind;
        mark = parms_inst_mark("ZY MODL ask instance");
        ZY_MODL_create_list(instances);
        const std::vector<tag_t> list = ISET_ask_instance_list(*set);
        int count = static_cast<int>(list.size());
        const FEAT_iset_data* d = ISET_ask_iset_data(*set);
        const FEAT_record* leading = d ? CM_ask_object_of_eid(d->leading) : nullptr;
        if (leading && ISET_is_an_instance_frec(*leading)) {
            ZY_MODL_put_list_item(*instances, leading->Tag());
            ++count;
        }
        for (tag_t t : list) ZY_MODL_put_list_item(*instances, t);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return count == 0 ? ISET_ERR_no_instances : 0;
    } catch (const std::exception& e) {
        const int code = zy::handle_exception(e, kParmsInstFile, __LINE__, 3);
        UNDO_QV_roll_back_and_delete(mark);
        return code;
    }
}

namespace {
// The set or the master of an instance, under the inquiry's mark.
template <class Ask>
int parms_inst_of_instance(zy_tag_t instance, zy_tag_t* out, const char* label, Ask ask) {
    *out = NULL_TAG;
    if (!zy::is_feature(instance)) return FEAT_ERR_not_a_feature;
    int mark = 0;
    try {
        const FEAT_record* f = parms_inst_instance(instance);
        if (!f) return ISET_ERR_wrong_kind;
        mark = parms_inst_mark(label);
        const FEAT_record* r = ask(*f);
        *out = r ? r->Tag() : NULL_TAG;
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    } catch (const std::exception& e) {
        const int code = zy::handle_exception(e, kParmsInstFile, __LINE__, 3);
        UNDO_QV_roll_back_and_delete(mark);
        return code;
    }
}
}  // namespace

ZY_API(cpe) int ZY_MODL_ask_instance_iset(zy_tag_t instance, zy_tag_t* instance_set) {
    ZY_TRACE("ZY_MODL_ask_instance_iset");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(instance_set != nullptr, 2);
    return parms_inst_of_instance(instance, instance_set, "ZY MODL ask instance iset",
                                  [](const FEAT_record& f) { return ui_get_iset_feature(f); });
}

ZY_API(cpe) int ZY_MODL_ask_master(zy_tag_t instance, zy_tag_t* master) {
    ZY_TRACE("ZY_MODL_ask_master");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(master != nullptr, 2);
    return parms_inst_of_instance(instance, master, "ZY MODL ask master",
                                  [](const FEAT_record& f) { return ui_get_master_feature(f); });
}

ZY_API(cpe) int ZY_MODL_ask_datum_axis_parms(zy_tag_t feature, double point[3], double direction[3]) {
    ZY_TRACE("ZY_MODL_ask_datum_axis_parms");
    if (point) std::memset(point, 0, 3 * sizeof(double));
    if (direction) std::memset(direction, 0, 3 * sizeof(double));
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_CHECK_ARG(direction != nullptr, 3);
    if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
    int mark = 0;
    try {
        const FEAT_record* f = zy_ask_feature_of_eid(feature);
        const tag_t axis = DATUM_ask_datum_of_frec(*f);
        if (!axis || DATUM_is_frec_a_dplane(*f)) return ISET_ERR_wrong_kind;
        mark = parms_inst_mark("ZY MODL ask datum axis parms");
        double p[3], d[3];
        if (!DATUM_ask_axis(axis, p, d)) ERROR_raise(kParmsInstFile, __LINE__, ISET_ERR_wrong_kind, "no datum axis");
        if (OCC_is_occurrence(feature)) {
            CONTEXT_adjust_point(CONTEXT_space_root, p, CONTEXT_space_work, p);
            parms_inst_adjust_vector(CONTEXT_space_root, d, CONTEXT_space_work, d);
        }
        std::memcpy(point, p, sizeof p);
        std::memcpy(direction, d, sizeof d);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    } catch (const std::exception& e) {
        const int code = zy::handle_exception(e, kParmsInstFile, __LINE__, 3);
        UNDO_QV_roll_back_and_delete(mark);
        return code;
    }
}
