// Booleans of bodies and boolean features: unite, subtract and intersect
// (plain, by code and with retained options), the inquiry and edit of
// boolean features, the replacement of one of their bodies, the current
// target body and the features of a boolean's tool bodies.
//
// Every change runs under its own labelled undo mark (visibility 1): a
// refusal or failure rolls back to it, and the mark is deleted on every way
// out.  The retained-options creators return 875389 and the edit 875390 for
// any host exception (ZY_FIXED_CODE), after the roll-back.
#include <algorithm>
#include <vector>

#include "host/assy/assy.h"
#include "host/display/display_list.h"
#include "host/feat/boolean.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_obj.h"

namespace {

const char* const kModlBooleanSource = "zy_modl_boolean";

constexpr int kModlBooleanNoObject = 875027;
constexpr int kModlBooleanNotBody = 875032;
constexpr int kModlBooleanNotLoaded = 875233;
constexpr int kModlBooleanNotBoolean = 875004;
constexpr int kModlBooleanCreateFailed = 875389;  // any failure of a retained-options creator
constexpr int kModlBooleanEditFailed = 875390;    // any failure of the edit
constexpr int kModlBooleanNoTarget = 875008;      // the current target has no kernel body
constexpr int kModlBooleanJoinWarning = 670032;   // the host's boolean finished with a warning

// A labelled undo mark (visibility 1) for one call: `finish` undoes to it
// when the status is a failure and deletes it; a mark still set when the
// scope ends (an exception) is undone and deleted then.
class ModlBooleanMark {
public:
    explicit ModlBooleanMark(const char* label) {
        int error = 0;
        mark_ = UNDO_QV_set_mark(1, label, &error);
        if (error) ERROR_raise(kModlBooleanSource, __LINE__, error, "Failed to set the mark %s", label);
    }
    ~ModlBooleanMark() { end(true); }
    ModlBooleanMark(const ModlBooleanMark&) = delete;
    ModlBooleanMark& operator=(const ModlBooleanMark&) = delete;
    int finish(int status) {
        end(status != 0);
        return status;
    }

private:
    void end(bool undo) {
        if (!mark_) return;
        const int m = mark_;
        mark_ = 0;
        if (undo) UNDO_QV_undo_to_mark(m, nullptr);
        UNDO_QV_delete_mark(m, nullptr);
    }
    int mark_ = 0;
};

bool modl_boolean_is_body(tag_t tag) {
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(tag, &type, &subtype);
    return type == FEAT_solid_type && subtype == FEAT_body_subtype;
}

// The target as a body of the work part (`target` becomes it), or the code.
int modl_boolean_check_target(int operation, tag_t* target) {
    if (!TAG_ask_pointer_of_tag(*target)) return kModlBooleanNoObject;
    if (!modl_boolean_is_body(*target)) return kModlBooleanNotBody;
    const tag_t proto = qv_misc_ftn_proto_in_work_part(*target);
    if (!proto) return kModlBooleanNoObject;
    *target = proto;
    if (operation == 1 && ES_solid_is_a_sheet_body(proto)) return BOOL_ERR_sheet_in_unite;
    return 0;
}

// Gives a body without features its stored-shape feature; the code of a
// failure.
int modl_boolean_feature_data(tag_t body) {
    int error = 0;
    if (!cm_qv_solid(body)) ui_add_cmod_data(body, &error);
    return error;
}

// The tool as a body of the work part (a body of another part is copied in
// for a subtract or intersect), checked against the checked target; `tool`
// becomes it.  Bodies without features get their stored-shape feature
// first, so that both have a root feature to be checked.
int modl_boolean_check_tool(int operation, tag_t target, tag_t* tool) {
    tag_t t = qv_misc_ftn_proto_in_work_part(*tool);
    if (!t) {
        if (operation == 1) return kModlBooleanNoObject;
        if (!TAG_ask_pointer_of_tag(*tool)) return kModlBooleanNoObject;
        if (!modl_boolean_is_body(*tool)) return kModlBooleanNotBody;
        XFER_copy_proto_to_work_part(*tool, false, &t);
    }
    if (!TAG_ask_pointer_of_tag(t)) return kModlBooleanNoObject;
    if (!modl_boolean_is_body(t)) return kModlBooleanNotBody;
    if (operation == 1 && ES_solid_is_a_sheet_body(t)) return BOOL_ERR_sheet_in_unite;
    if (PROM_is_base_body_of_prom(t)) return BOOL_ERR_base_of_promotion;
    if (int rc = modl_boolean_feature_data(target)) return rc;
    if (int rc = modl_boolean_feature_data(t)) return rc;
    if (!FREC_inquire_valid_boolean(FREC_ask_root_frec_of_body(target), FREC_ask_root_frec_of_body(t), t))
        return BOOL_ERR_cannot_combine;
    *tool = t;
    return 0;
}

// Kernel bodies of both, unhighlighted, each with its feature data; the
// host's boolean then leaves the result bodies in `list`.
int modl_boolean_join(tag_t target, tag_t tool, int operation, std::vector<tag_t>* list, bool check_promotion) {
    for (tag_t body : {target, tool})
        if (int unread = FEAT_ask_body_unread(body))
            ERROR_raise(kModlBooleanSource, __LINE__, unread, "body %u could not be read from its part file", body);
    if (!ES_solid_ask_brakken_tag(target) || !ES_solid_ask_brakken_tag(tool))
        ERROR_raise(kModlBooleanSource, __LINE__, FEAT_ERR_no_kernel_body, "a body without a kernel body");
    *list = {target, tool};
    DSS_HILT_unhighlight_object(target);
    DSS_HILT_unhighlight_object(tool);
    int error = 0;
    for (size_t i = 0; i < list->size() && !error; ++i) error = modl_boolean_feature_data((*list)[i]);
    if (!error && check_promotion) {
        if (PROM_is_base_body_of_prom(tool)) error = BOOL_ERR_base_of_promotion;
        const FEAT_record* a = FREC_ask_root_frec_of_body(target);
        const FEAT_record* b = FREC_ask_root_frec_of_body(tool);
        if (operation != 0 && a && b && !FREC_inquire_valid_boolean(a, b, tool)) error = BOOL_ERR_cannot_combine;
    }
    // The host combines by the three codes only.
    if (!error && (operation < 1 || operation > 3)) error = zy::arg_code(3);
    if (!error) join_solids(list, operation, &error);
    return error == kModlBooleanJoinWarning ? 0 : error;
}

// The plain booleans: checks, the host's boolean, the result bodies.
int modl_boolean_plain(int operation, tag_t target, tag_t tool, int* count, zy_tag_t** results) {
    ModlBooleanMark mark("zy boolean operations");
    int rc = modl_boolean_check_target(operation, &target);
    if (rc == 0) rc = modl_boolean_check_tool(operation, target, &tool);
    if (rc) return mark.finish(rc);
    std::vector<tag_t> list;
    rc = modl_boolean_join(target, tool, operation, &list, false);
    if (rc == 0 && count) {
        auto* out = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * list.size()));
        std::copy(list.begin(), list.end(), out);
        *count = static_cast<int>(list.size());
        *results = out;
    }
    return mark.finish(rc);
}

// The retained-options creators (after the initialisation check).
int modl_boolean_retained(int operation, tag_t target, tag_t tool, bool keep_target, bool keep_tool,
                       zy_tag_t* feature) {
    ModlBooleanMark mark("boolean bodies with retained options");
    *feature = NULL_TAG;
    int rc = modl_boolean_check_target(operation, &target);
    if (rc == 0) rc = modl_boolean_check_tool(operation, target, &tool);
    if (rc) return mark.finish(rc);
    BREF_set_current_target(CM__ask_current_part_ptr(), ES_solid_ask_brakken_tag(target));
    FEAT_record* f = BOOLEAN_create_copy_body_frec(operation, target, tool, keep_target, keep_tool, &rc);
    if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
    return mark.finish(rc);
}

// The boolean feature of a loaded tag: 0, or the code.
int modl_boolean_boolean_of(tag_t feature, FEAT_record** f) {
    if (!TAG_ask_tag_loaded(feature)) return kModlBooleanNotLoaded;
    *f = CM_ask_object_of_eid(feature);
    return BOOLEAN_is_boolean_frec(*f) ? 0 : kModlBooleanNotBoolean;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_unite_bodies(zy_tag_t target, zy_tag_t tool) {
    ZY_TRACE("ZY_MODL_unite_bodies");
    ZY_TRY { return modl_boolean_plain(1, target, tool, nullptr, nullptr); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_subtract_bodies(zy_tag_t target, zy_tag_t tool, int* count,
                                                         zy_tag_t** results) {
    ZY_TRACE("ZY_MODL_subtract_bodies");
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(results != nullptr, 4);
    *count = 0;
    *results = nullptr;
    ZY_TRY { return modl_boolean_plain(2, target, tool, count, results); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_intersect_bodies(zy_tag_t target, zy_tag_t tool, int* count,
                                                          zy_tag_t** results) {
    ZY_TRACE("ZY_MODL_intersect_bodies");
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(results != nullptr, 4);
    *count = 0;
    *results = nullptr;
    ZY_TRY { return modl_boolean_plain(3, target, tool, count, results); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_unite_bodies_with_retained_options(zy_tag_t target, zy_tag_t tool, bool keep_target,
                                                                         bool keep_tool, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_unite_bodies_with_retained_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_TRY { return modl_boolean_retained(1, target, tool, keep_target, keep_tool, feature); }
    catch (const std::exception& e) {
        zy::handle_exception(e, kModlBooleanSource, __LINE__, 3);
        return ZY_SECTION_FAIL(kModlBooleanCreateFailed);
    }
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_subtract_bodies_with_retained_options(zy_tag_t target, zy_tag_t tool, bool keep_target,
                                                                            bool keep_tool, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_subtract_bodies_with_retained_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_TRY { return modl_boolean_retained(2, target, tool, keep_target, keep_tool, feature); }
    catch (const std::exception& e) {
        zy::handle_exception(e, kModlBooleanSource, __LINE__, 3);
        return ZY_SECTION_FAIL(kModlBooleanCreateFailed);
    }
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_intersect_bodies_with_retained_options(zy_tag_t target, zy_tag_t tool, bool keep_target,
                                                                             bool keep_tool, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_intersect_bodies_with_retained_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_TRY { return modl_boolean_retained(3, target, tool, keep_target, keep_tool, feature); }
    catch (const std::exception& e) {
        zy::handle_exception(e, kModlBooleanSource, __LINE__, 3);
        return ZY_SECTION_FAIL(kModlBooleanCreateFailed);
    }
}


ZY_API(cpe) int ZY_MODL_ask_boolean_with_retained_options(zy_tag_t feature, int* operation, zy_tag_t* target,
                                                          zy_tag_t* tool, bool* keep_target, bool* keep_tool) {
    ZY_TRACE("ZY_MODL_ask_boolean_with_retained_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(operation != nullptr, 2);
    ZY_CHECK_ARG(target != nullptr, 3);
    ZY_CHECK_ARG(tool != nullptr, 4);
    ZY_CHECK_ARG(keep_target != nullptr, 5);
    ZY_CHECK_ARG(keep_tool != nullptr, 6);
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (int rc = modl_boolean_boolean_of(feature, &f)) return rc;
        const int method = BOOLEAN_ask_method(*f);
        *keep_target = BOOLEAN_is_copy_target_boolean_frec(*f);
        *keep_tool = BOOLEAN_is_copy_tool_boolean_frec(*f);
        *target = BOOLEAN_ask_target(*f);
        *tool = BOOLEAN_ask_first_tool(*f);
        if (method >= 0 && method <= 3) *operation = method;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_FIXED_CODE int ZY_MODL_edit_boolean_with_retained_options(zy_tag_t feature, zy_tag_t new_target,
                                                                         zy_tag_t new_tool) {
    ZY_TRACE("ZY_MODL_edit_boolean_with_retained_options");
    ZY_CHECK_INIT();
    if (new_target == NULL_TAG && new_tool == NULL_TAG) return 0;
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (int rc = modl_boolean_boolean_of(feature, &f)) return rc;
        ModlBooleanMark mark("ZY MODL edit boolean with retained options");
        int operation = BOOLEAN_ask_method(*f);
        if (operation < 0 || operation > 3) operation = 0;
        tag_t target = new_target, tool = new_tool;
        if (target) {
            if (int rc = modl_boolean_check_target(operation, &target)) return mark.finish(rc);
            if (!META_is_eid_valid_for_replace(*f, target)) return mark.finish(kModlBooleanEditFailed);
        }
        if (tool) {
            const tag_t against = target ? target : BOOLEAN_ask_target(*f);
            if (int rc = modl_boolean_check_tool(operation, against, &tool)) return mark.finish(rc);
            if (!META_is_eid_valid_for_replace(*f, tool)) return mark.finish(kModlBooleanEditFailed);
        }
        if (target) META_change_references(f, 0, target);
        if (tool) META_change_references(f, 1, tool);
        return mark.finish(0);
    }
    catch (const std::exception& e) {
        zy::handle_exception(e, kModlBooleanSource, __LINE__, 3);
        return ZY_SECTION_FAIL(kModlBooleanEditFailed);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_operations(zy_tag_t target, zy_tag_t tool, int operation) {
    ZY_TRACE("ZY_MODL_operations");
    if (!TAG_ask_pointer_of_tag(target)) return kModlBooleanNoObject;
    if (!modl_boolean_is_body(target)) return kModlBooleanNotBody;
    if (!TAG_ask_pointer_of_tag(tool)) return kModlBooleanNoObject;
    if (!modl_boolean_is_body(tool)) return kModlBooleanNotBody;
    ZY_TRY {
        ModlBooleanMark mark("QV Open Boolean Operation");
        std::vector<tag_t> list;
        return mark.finish(modl_boolean_join(target, tool, operation, &list, true));
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_replace_boolean_body(zy_tag_t feature, int which, zy_tag_t new_body) {
    ZY_TRACE("ZY_MODL_replace_boolean_body");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = TAG_ask_tag_loaded(feature) ? CM_ask_object_of_eid(feature) : nullptr;
        if (!BOOLEAN_is_boolean_frec(f)) return zy::arg_code(1);
        if (!TAG_ask_pointer_of_tag(new_body)) return kModlBooleanNoObject;
        if (!modl_boolean_is_body(new_body)) return kModlBooleanNotBody;
        if (!META_is_eid_valid_for_replace(*f, new_body)) return BOOL_ERR_not_replaceable;
        ModlBooleanMark mark("QV Open change boolean body");
        const tag_t old = which == 0 ? BOOLEAN_ask_target(*f) : BOOLEAN_ask_first_tool(*f);
        if (old != new_body) META_change_references(f, which, new_body);
        return mark.finish(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_active_part(zy_tag_t body, int highlight) {
    ZY_TRACE("ZY_MODL_active_part");
    ZY_TRY {
        const uint64_t kernel_body = ES_solid_ask_brakken_tag(body);
        if (!kernel_body) return kModlBooleanNoTarget;
        ModlBooleanMark mark("QV Open set active part");
        BREF_set_current_target(CM__ask_current_part_ptr(), kernel_body);
        if (highlight != 0) DSS_HILT_highlight_object(body);
        return mark.finish(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_nested_frecs(zy_tag_t feature, zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_ask_nested_frecs");
    ZY_CHECK_ARG(features != nullptr, 2);
    *features = nullptr;
    ZY_TRY {
        ModlBooleanMark mark("QV Open ask nested frecs");
        int type = 0, subtype = 0;
        ZY_OBJ_ask_type_and_subtype(feature, &type, &subtype);
        const FEAT_record* f = type == FEAT_feature_type ? zy_ask_feature_of_eid(feature) : nullptr;
        // Each tool's features, every one put at the head: the list ends in
        // the reverse order of discovery.
        std::vector<tag_t> found;
        if (BOOLEAN_is_boolean_frec(f))
            for (tag_t t : BOOLEAN_ask_tools(*f))
                for (FEAT_record* g : FEAT_ask_features(f->OwningPart()))
                    if (g->body == t) found.insert(found.begin(), CM_ask_eid_of_object(g));
        zy_list_p_t list = nullptr;
        int rc = ZY_MODL_create_list(&list);
        for (size_t i = 0; rc == 0 && i < found.size(); ++i) rc = ZY_MODL_put_list_item(list, found[i]);
        if (rc) {
            ZY_MODL_delete_list(&list);
            return mark.finish(rc);
        }
        *features = list;
        return mark.finish(0);
    }
    ZY_CATCH;
}
