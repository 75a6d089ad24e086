// Hole and slot features in their sheet-metal representation (cut along
// the normal of the sheet they are placed on) or their ordinary one.  No
// need for the sheet-metal application to be started.
#include "host/feat/feat.h"
#include "host/feat/iset.h"
#include "host/feat/parms.h"
#include "host/smd/smd.h"
#include "host/smd/smd_app.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_smd.h"

namespace {
constexpr int kRepNoFeature = 875008;
}  // namespace

// ZY_NO_WRAPPER: an internal routine; the exports trace.
ZY_INTERNAL int ZY_SMD__convert_feature(zy_tag_t feature, int mode) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    int mark_error = 0;
    int mark = UNDO_QV_set_mark(1, "Convert Feature", &mark_error);
    int result = 0;
    ZY_TRY {
        FEAT_record* f = TAG_ask_pointer_of_tag(feature) ? CM_ask_object_of_eid(feature) : nullptr;
        FEAT_record* master = f;
        FEAT_record* instance = nullptr;
        if (f && ISET_is_an_instance_frec(*f)) {
            // An instance converts through its set's initial master.
            instance = f;
            f = ISET_ask_initial_master_of_ins(*f);
            master = f;
        }
        PARMS_record parms;
        if (f) PARMS_ask_record(f, &parms);
        if (!f || !parms.cls) {
            result = kRepNoFeature;
        } else if (mark_error) {
            result = mark_error;
        } else {
            bool changed = false;
            if (f->type.find("HOLE") != std::string::npos)
                result = HOLE_edit_hole_type(f, master, nullptr, 0, mode, &changed);
            else if (f->type.find("SLOT") != std::string::npos)
                result = SLOT_edit_slot_type(f, instance, nullptr, 0, mode, &changed);
            else
                result = SMD_ERR_not_a;
            if (result == 0 && changed) UPDATE_do_update();
        }
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return result;
    } catch (const std::exception& e) {
        result = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        try {
            if (mark) UNDO_QV_roll_back_and_delete(mark);
        } catch (const std::exception& undo) {
            return zy::handle_exception(undo, zy::source_name(__FILE__), __LINE__, 3);
        }
        return result;
    }
}

ZY_API(cpe) int ZY_SMD_create_representation(zy_tag_t feature, zy_tag_t reserved, zy_tag_t* converted) {
    ZY_TRACE("ZY_SMD_create_representation");
    (void)reserved;
    ZY_CHECK_ARG(converted, 3);
    *converted = NULL_TAG;
    const int rc = ZY_SMD__convert_feature(feature, 1);
    if (rc == 0) *converted = feature;
    return rc;
}

ZY_API(cpe) int ZY_SMD_delete_representation(zy_tag_t feature, zy_tag_t* converted) {
    ZY_TRACE("ZY_SMD_delete_representation");
    ZY_CHECK_ARG(converted, 2);
    *converted = NULL_TAG;
    const int rc = ZY_SMD__convert_feature(feature, 0);
    if (rc == 0) *converted = feature;
    return rc;
}
