// The fixed type lists of the object services (which types are
// displayable, which transferable and which can carry a matrix; all three
// tests are retiring functions and count their use), and the deletion and
// replacement of objects.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/disp/disp.h"
#include "host/drafting/drafting.h"
#include "host/group/group.h"
#include "host/om/om.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_modl_list.h"
#include "zy_obj.h"
#include "zy_retiring_internal.h"
#include "zy_undo_helpers.h"

// Feature deletion comes from the modelling module when the library
// carries it; without it a feature cannot be deleted.
extern "C" int ZY_MODL_delete_feature(zy_list_p_t features) __attribute__((weak));

namespace {
const int kMatrix[] = {5,  6,  13, 14,  16,  17,  18,  22,  25,  26,  45,  46,  56,  60,  64,  96,  97,  140,
                       141, 148, 154, 158, 165, 172, 173, 197, 202, 237, 238, 239, 244, 247, 248, 249, 252, 254};
static_assert(sizeof kMatrix / sizeof(int) == 36, "matrix list");

template <size_t N>
bool in_list(const int (&list)[N], int type) {
    return std::binary_search(std::begin(list), std::end(list), type);
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK bool ZY_OBJ_is_type_displayable(int type) {
    ::zy::TraceScope zy_claim_("ZY_OBJ_is_type_displayable", false);
    zy::note_retiring_call("ZY_OBJ_is_type_displayable");
    return type >= 2 && type <= 254 && RM_is_type_displayable(type);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_OBJ_is_type_transferable(int type, bool* result) {
    ZY_TRACE("ZY_OBJ_is_type_transferable");
    zy::note_retiring_call("ZY_OBJ_is_type_transferable");
    if (result) *result = false;
    ZY_CHECK_ARG(type >= 1 && type <= 255, 1);
    ZY_CHECK_ARG(result != nullptr, 2);
    *result = type < 247 && RM_is_type_transferable(type);
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK bool ZY_OBJ_can_type_have_matrix(int type) {
    ::zy::TraceScope zy_claim_("ZY_OBJ_can_type_have_matrix", false);
    zy::note_retiring_call("ZY_OBJ_can_type_have_matrix");
    return type >= 5 && type <= 254 && in_list(kMatrix, type);
}

// --- Deletion ----------------------------------------------------------------

namespace {
constexpr int kLogged = 1155002;  // left to the logged step; never reaches a caller

void delete_now(tag_t tag) { OM_delete_object(tag); }

int delete_feature(tag_t tag) {
    if (!ZY_MODL_delete_feature) return ZY_OBJ_err_cannot_delete;
    zy_list_p_t list = nullptr;
    int rc = ZY_MODL_create_list(&list);
    if (rc == 0) rc = ZY_MODL_put_list_item(list, tag);
    if (rc == 0) rc = ZY_MODL_delete_feature(list);
    if (list) ZY_MODL_delete_list(&list);
    return rc == 0 ? 0 : ZY_OBJ_err_cannot_delete;
}

// The step that deletes an object at once, refuses it, or leaves it to the
// logged step (kLogged).
int immediate_step(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    // The work coordinate system is re-oriented in place, never replaced by
    // a new object, so it cannot go: every part keeps its own.
    if (WCS_is_wcs(tag)) return ZY_ERR_ARG_1;
    // Occurrences and parts are not objects that can be deleted here.
    if (!o || o->EntityType() == 0 || o->OwningPart() == tag || OCC_is_occurrence(tag)) return ZY_ERR_ARG_1;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(tag, &type, &subtype);
    switch (type) {
        case 3: case 5: case 6: case 9: case 14:
            return kLogged;  // nothing in this system holds on to such objects
        case 25:
            return kLogged;
        case 55:
            // A matrix that a coordinate system (or any object) is placed by.
            return CSYS_matrix_in_use(tag) ? ZY_OBJ_err_cannot_delete : kLogged;
        case 11: case 68: case 82: case 83: case 131: case 198: case 199: case 200: case 202:
            return ZY_OBJ_err_cannot_delete;
        case 60: {
            // Only a member view of the drawing shown can go, with what lies
            // on it, as the view delete takes it; its sheet, model views and
            // other drawings' views stay.
            const tag_t shown = DWG_ask_current_drawing();
            if (subtype >= 7 || !shown || !VIEW_is_drafting_member(tag) || DMV_ask_drawing_of_view(tag) != shown)
                return ZY_OBJ_err_cannot_delete;
            DMV_delete_view(tag);
            return 0;
        }
        case 62:
            // A drawing goes whole, as the drawing delete takes it; the one
            // shown stays.
            return DWG_delete_drawing(tag) == 0 ? 0 : ZY_OBJ_err_cannot_delete;
        case 64: case 134: case 155: case 204: case 207:
            delete_now(tag);
            return 0;
        case 63:
            // A component of the older model (occurrences were refused above).
            if (subtype != 0) return ZY_OBJ_err_cannot_delete;
            if (ASSY_is_a(tag, ASSY_class::instance)) return ASSY_remove_component(tag);
            delete_now(tag);
            return 0;
        case 182:
            // Lights of host type 6 are refused; others go through the logged step.
            return subtype == 6 ? ZY_OBJ_err_cannot_delete : kLogged;
        case 205:
            return delete_feature(tag);
        default:
            return kLogged;
    }
}

// The step that logs an object for the next model update; always 0.
int logged_step(tag_t tag) {
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(tag, &type, &subtype);
    switch (type) {
        case 70: {
            // Bodies and their kin go; a face only when it has its one
            // modelling object; other kinds are left alone.
            tag_t owner = NULL_TAG;
            int count = 0;
            if (subtype == 2) es7034(&tag, &owner, &count);
            if (subtype == 0 || subtype == 1 || (subtype == 2 && owner != NULL_TAG && count == 1))
                UPDATE_log_entity_to_delete(tag);
            return 0;
        }
        case 15:
            GROUP_log_to_delete(tag);
            return 0;
        case 218:
            if (subtype == 2 || subtype == 12)
                delete_now(tag);
            else
                UPDATE_log_entity_to_delete(tag);
            return 0;
        case 232:
            return 0;  // no finite-element collectors in this system
        default:
            UPDATE_log_entity_to_delete(tag);
            return 0;
    }
}
}  // namespace

ZY_API(cpe) int ZY_OBJ_delete_object(zy_tag_t object) {
    ZY_TRACE("ZY_OBJ_delete_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_UNDO_mark_t mark = 0;
    ZY_TRY {
        zy::set_undo_mark("delete object", &mark);
        try {
            int status = immediate_step(object);
            if (status == kLogged) status = logged_step(object);
            UPDATE_do_update();
            zy::delete_undo_mark(&mark, &status);
            return status;
        } catch (const std::exception& e) {
            int code = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
            zy::undo_to_mark(&mark, &code);
            return code;
        }
    }
    ZY_CATCH;
}

// Checks count and array before the initialisation.  No undo mark.
ZY_API(cpe) int ZY_OBJ_delete_array_of_objects(int count, const zy_tag_t* objects, int** statuses) {
    ZY_TRACE("ZY_OBJ_delete_array_of_objects");
    ZY_CHECK_ARG(count >= 1, 1);
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_CHECK_INIT();
    ZY_TRY {
        int* answers = nullptr;
        if (statuses) {
            answers = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<size_t>(count)));
            std::memset(answers, 0, sizeof(int) * static_cast<size_t>(count));
            *statuses = answers;
        }
        // Each object's own failure is its answer; the others go on.
        auto answer_of = [](auto step) -> int {
            try {
                return step();
            } catch (const std::exception& e) {
                return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
            }
        };
        int last = 0;
        std::vector<int> logged;
        std::vector<int> result(static_cast<size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            tag_t t = objects[i];
            int a = t == NULL_TAG ? ZY_ERR_ARG_1 : answer_of([t] { return immediate_step(t); });
            if (a == kLogged) {
                logged.push_back(i);
                continue;
            }
            result[i] = a;
            if (a != 0) last = a;
        }
        for (int i : logged) {
            tag_t t = objects[i];
            int a = answer_of([t] { return logged_step(t); });
            result[i] = a;
            if (a != 0) last = a;
        }
        if (!logged.empty()) UPDATE_do_update();
        if (answers) {
            std::copy(result.begin(), result.end(), answers);
            return 0;
        }
        return last;
    }
    ZY_CATCH;
}

// --- Replacement ----------------------------------------------------------------

namespace {
bool replaceable(tag_t tag) {
    if (tag == NULL_TAG || es0022(tag) != RM_status_alive || OCC_is_occurrence(tag)) return false;
    int t = RM_ask_entity_type(tag);
    return t == 2 || t == 3 || t == 5 || t == 6 || t == 9;
}
bool same_part(tag_t a, tag_t b) {
    return TAG_ask_pointer_of_tag(a)->OwningPart() == TAG_ask_pointer_of_tag(b)->OwningPart();
}
}  // namespace

ZY_API(cpe) int ZY_OBJ_replace_object_data(zy_tag_t target, zy_tag_t source) {
    ZY_TRACE("ZY_OBJ_replace_object_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(replaceable(target), 1);
    ZY_CHECK_ARG(replaceable(source) && source != target && same_part(target, source), 2);
    ZY_TRY {
        OM_replace_object_data(target, source);
        DSS_REGEN_regen_object(target);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

// Null arrays with a positive count are refused (the target array as the
// second argument, the source array as the third).
ZY_API(cpe) int ZY_OBJ_replace_object_array_data(int count, const zy_tag_t* targets, const zy_tag_t* sources) {
    ZY_TRACE("ZY_OBJ_replace_object_array_data");
    ZY_CHECK_INIT();
    if (count <= 0) return 0;
    ZY_CHECK_ARG(targets != nullptr, 2);
    ZY_CHECK_ARG(sources != nullptr, 3);
    ZY_TRY {
        for (int i = 0; i < count; ++i) {
            ZY_CHECK_ARG(replaceable(targets[i]), 2);
            ZY_CHECK_ARG(replaceable(sources[i]) && sources[i] != targets[i] && same_part(targets[i], sources[i]), 3);
            OM_replace_object_data(targets[i], sources[i]);
        }
        for (int i = 0; i < count; ++i) DSS_REGEN_regen_object(targets[i]);
        return 0;
    }
    ZY_CATCH;
}
