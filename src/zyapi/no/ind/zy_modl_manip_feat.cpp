// The model update, deletion and move of features, and the clocking of
// instances of instance sets.
#include <vector>

#include "host/disp/disp.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/update_report.h"
#include "host/feat/iset.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_modl_feat_internal.h"
#include "zy_modl.h"
#include "zy_text_internal.h"

namespace {

// Sets a labelled mark of visibility 1, made important when asked.  `raise`:
// a failure to set it (or to make it important) is raised with the update's
// texts; otherwise it is ignored.
int set_mark(const char* label, bool important, bool raise) {
    int error = 0;
    int mark = UNDO_QV_set_mark(1, label, &error);
    if (error && raise) ERROR_raise("zy_modl_manip_feat", __LINE__, error, "Failed to set mark before update");
    if (mark && important) {
        bool was = false;
        int rc = UNDO_QV_set_mark_importance(mark, nullptr, &was);
        if (rc && raise) ERROR_raise("zy_modl_manip_feat", __LINE__, rc, "Failed to make mark %d important", mark);
    }
    return mark;
}

void end_mark(int mark, bool undo) {
    if (!mark) return;
    if (undo) UNDO_QV_undo_to_mark(mark, nullptr);
    UNDO_QV_delete_mark(mark, nullptr);
}

// The update under its mark; `around` runs the host's update.
template <class Around>
int update_under_mark(Around around) {
    int mark = 0;
    try {
        mark = set_mark("QV Open Model Update", true, true);
        around();
        end_mark(mark, false);
        return 0;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_modl_manip_feat", __LINE__, 3);
        end_mark(mark, true);
        return code;
    }
}

// The host's feature list of the caller's list, in its order.
int host_list(zy_list_p_t features, std::vector<FEAT_record*>* out) {
    int count = 0;
    int rc = ZY_MODL_ask_list_count(features, &count);
    for (int i = 0; rc == 0 && i < count; ++i) {
        zy_tag_t t = NULL_TAG;
        rc = ZY_MODL_ask_list_item(features, i, &t);
        if (rc == 0) out->push_back(CM_ask_object_of_eid(t));
    }
    return rc;
}

std::vector<tag_t> tags_of(const std::vector<FEAT_record*>& list) {
    std::vector<tag_t> tags;
    for (FEAT_record* f : list) tags.push_back(f ? f->Tag() : NULL_TAG);
    return tags;
}

}  // namespace

// A feature that failed under a fail option that goes on (suppress, keep,
// stop, continue) leaves the update's status: the code of the first
// failure, as ZY_MODL_update_all_features gives.
int zy::update_model() {
    return update_under_mark([] { UPDATE_do_update(); });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_update(void) {
    ZY_TRACE("ZY_MODL_update");
    if (int rc = zy::update_model()) return rc;
    return CM_update_ask_update_status();
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_update_for_animation(void) {
    ZY_TRACE("ZY_MODL_update_for_animation");
    return update_under_mark([] {
        const bool before = DISP_OBJ_defer_display_updates(true);
        try {
            UPDATE_do_update();
        } catch (...) {
            if (!before) DISP_OBJ_defer_display_updates(false);
            throw;
        }
        if (!before) DISP_OBJ_defer_display_updates(false);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_delete_feature(zy_list_p_t features) {
    ZY_TRACE("ZY_MODL_delete_feature");
    int mark = 0;
    try {
        mark = set_mark("QV Open Delete Feature", true, false);
        std::vector<FEAT_record*> list;
        int error = host_list(features, &list);
        // A feature goes with every feature that cannot stand without it
        // (what the relatives inquiry lists as its children); what stays
        // loses what it read of it.
        if (error == 0) FEAT_delete_as_planned(FEAT_plan_delete(tags_of(list)), &error);
        end_mark(mark, error != 0);
        return error;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_modl_manip_feat", __LINE__, 3);
        end_mark(mark, true);
        return code;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_move_feature(zy_list_p_t features, int motion_kind,
                                                      double motion_data[12]) {
    ZY_TRACE("ZY_MODL_move_feature");
    ZY_CHECK_ARG(motion_data != nullptr, 3);  // read by the host: refused rather than read
    int mark = 0;
    try {
        mark = set_mark("QV Open Move Feature", false, false);
        std::vector<FEAT_record*> list;
        int error = host_list(features, &list);
        // A feature that cannot move refuses the whole move, nothing changed.
        for (size_t i = 0; error == 0 && i < list.size(); ++i)
            if (!list[i])
                error = FEAT_ERR_not_a_feature;
            else if (!FEAT_can_move(*list[i]))
                error = FEAT_ERR_not_movable;
        for (size_t i = 0; error == 0 && i < list.size(); ++i) {
            FEAT_record* f = list[i];
            UPDATE_log_object_to_update(f);
            const std::string type = f->AskTypeName();
            // A primitive's placement is moved here: the host's move leaves
            // primitives to the caller.  The earlier levels adjust no smart
            // point a primitive reads; in this host a primitive reads none
            // (its placement is held in the feature), so every level moves
            // the placement alike, and a move never reports success having
            // moved nothing.
            if (type == "BLOCK" || type == "CYLINDER" || type == "CONE" || type == "SPHERE") {
                double matrix[16];
                make_motion_matrix(motion_kind, motion_data, matrix, &error);
                if (error == 0) FEAT_transform_defining_points(f, matrix);
            }
        }
        if (error == 0) ui_move_feature(tags_of(list), motion_kind, motion_data, &error);
        end_mark(mark, false);
        return error;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_modl_manip_feat", __LINE__, 3);
        end_mark(mark, true);
        return code;
    }
}

namespace {
// The clocking exports: the record is checked by `can` (else `refusal`),
// logged for update and changed by `change`; the update moves it.
template <class Can, class Change>
int clocking(zy_tag_t tag, const char* label, int refusal, Can can, Change change) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (tag == NULL_TAG) return zy::arg_code(1);
    int mark = set_mark(label, false, false);
    int status = 0;
    try {
        FEAT_record* f = CM_ask_object_of_eid(tag);
        if (!f || !can(*f)) {
            status = refusal;
        } else {
            UPDATE_log_object_to_update(f);
            change(f);
        }
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, "zy_modl_manip_feat", __LINE__, 3);
        end_mark(mark, true);
        return status;
    }
    end_mark(mark, false);
    return status;
}
}  // namespace

ZY_API(cpe) int ZY_MODL_clock_instance(zy_tag_t instance, char* first_value, char* second_value) {
    ZY_TRACE("ZY_MODL_clock_instance");
    TRX::UString second, first;
    ZY_TEXT__to_ustring(second, second_value);
    ZY_TEXT__to_ustring(first, first_value);
    return clocking(instance, "QV Open Clock Instance", FEAT_ERR_not_clockable, ISET_is_instance_clockable,
                    [&](FEAT_record* f) { clock_instance(f, first, second); });
}

ZY_API(cpe) int ZY_MODL_unclock_instance(zy_tag_t instance) {
    ZY_TRACE("ZY_MODL_unclock_instance");
    return clocking(instance, "QV Open Unclock Instance", FEAT_ERR_not_clocked, ISET_is_instance_clocked,
                    unclock_instance);
}

ZY_API(cpe) int ZY_MODL_unclock_iset(zy_tag_t instance_set) {
    ZY_TRACE("ZY_MODL_unclock_iset");
    return clocking(instance_set, "QV Open Unclock Instance Set", FEAT_ERR_iset_not_clocked, ISET_is_iset_clocked,
                    unclock_iset);
}
