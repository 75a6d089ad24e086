// Patched bodies: create, ask and edit.  The creation runs under a mark
// rolled back on failure and maps the builder's refusals (1 and 2: the
// target or the tool cannot be used) to 875251 and every other failure to
// 875252.  The edit checks its tags before it reads the feature.
#include <cmath>

#include "host/feat/spf3.h"
#include "host/feat/srfc.h"
#include "host/rm/rm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_patch.h"

namespace {

constexpr int kPatchBadObject = 875251;
constexpr int kPatchFailed = 875252;
constexpr int kPatchNoFeature = 875004;
constexpr int kPatchInvalid = 875179;
constexpr int kPatchWrongKind = 875033;

FEAT_record* zy_modl_patch_feature(zy_tag_t feature) {
    FEAT_record* f = RM_is_object(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    return PATCH_is_a(f) ? f : nullptr;
}

// A given object of the wanted subtype (0 a body, 2 a face) made before the
// feature: 0, or its code.
int zy_modl_patch_object(zy_tag_t feature, zy_tag_t object, int subtype) {
    int type = 0, sub = -1;
    RM_ask_entity_type_and_subtype(object, &type, &sub);
    if (type != 70 || sub != subtype) return kPatchWrongKind;
    return PATCH_check_time_stamp(feature, object) ? kPatchInvalid : 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_patch_body(zy_tag_t target, zy_tag_t tool, int option, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_patch_body");
    ZY_CHECK_INIT();
    if (feature) *feature = 0;
    ZY_CHECK_ARG(option >= 0 && option <= 2, 3);
    ZY_CHECK_ARG(feature != nullptr, 4);
    ZY_TRY {
        int error = 0;
        const int mark = UNDO_QV_set_mark(1, nullptr, &error);
        PATCH_parms p;
        p.target = target;
        p.tool = tool;
        p.option = option;
        p.tolerance = std::fabs(srfc1().distance);
        FEAT_record* f = nullptr;
        int rc = PATCH_create_frec(p, &f);
        if (rc == 1 || rc == 2) rc = kPatchBadObject;
        else if (rc) rc = kPatchFailed;
        else *feature = CM_ask_eid_of_object(f);
        if (rc) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_patch_body_parms(zy_tag_t feature, zy_tag_t* target, zy_tag_t* tool, int* option) {
    ZY_TRACE("ZY_MODL_ask_patch_body_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(target != nullptr, 2);
    ZY_CHECK_ARG(tool != nullptr, 3);
    ZY_CHECK_ARG(option != nullptr, 4);
    ZY_TRY {
        PATCH_parms p;
        if (!zy_modl_patch_feature(feature) || PATCH_read_parms(zy_modl_patch_feature(feature), &p))
            return kPatchNoFeature;
        *target = p.target;
        *tool = p.tool;
        *option = p.option;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_edit_patch_body_parms(zy_tag_t feature, zy_tag_t target, zy_tag_t tool,
                                                            zy_tag_t direction_face, int option) {
    ZY_TRACE("ZY_MODL_edit_patch_body_parms");
    ZY_CHECK_INIT();
    if (!feature || feature == target || feature == tool || (target && target == tool) || feature == direction_face ||
        (target && target == direction_face) || (tool && tool == direction_face))
        return kPatchInvalid;
    ZY_TRY {
        FEAT_record* f = zy_modl_patch_feature(feature);
        if (!f) return kPatchNoFeature;
        PATCH_parms p;
        if (PATCH_read_parms(f, &p)) return kPatchNoFeature;
        if (target) {
            if (const int rc = zy_modl_patch_object(feature, target, 0)) return rc;
            p.target = target;
        }
        if (tool) {
            if (const int rc = zy_modl_patch_object(feature, tool, 0)) return rc;
            p.tool = tool;
        }
        if (direction_face) {
            if (const int rc = zy_modl_patch_object(feature, direction_face, 2)) return rc;
            p.direction_face = direction_face;
        }
        if (option != -1) {
            if (option < 0 || option > 2) return kPatchInvalid;
            p.option = option;
        }
        bool changed = false;
        if (PATCH_edit_frec(f, p, &changed)) return kPatchFailed;
        if (changed) UPDATE_log_object_to_update(f);
        return 0;
    }
    ZY_CATCH;
}
