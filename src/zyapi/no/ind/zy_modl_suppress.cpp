// Suppression, suppression expressions, reorder and the parent curves of
// features.  None of these exports makes the initialisation check; every
// one runs under an undo mark, rolls back to it on any failure, deletes it
// and returns the failure's code.
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/defaults/defaults.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/feat/suppress.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_feat_internal.h"
#include "zy_modl.h"
#include "zy_obj.h"

static_assert(sizeof(ZY_MODL_parent_disp_info_t) == sizeof(parent_disp_info_s), "records exchanged whole");

namespace {

// A mark of visibility 1, made important when asked (its result ignored).
int sup_set_mark(const char* label, bool important) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, label, &error);
    if (error) ERROR_raise("zy_modl_suppress", __LINE__, error, "Failed to set mark");
    if (mark && important) {
        bool was = false;
        UNDO_QV_set_mark_importance(mark, nullptr, &was);
    }
    return mark;
}

void sup_end_mark(int mark, bool undo) {
    if (!mark) return;
    if (undo) UNDO_QV_undo_to_mark(mark, nullptr);
    UNDO_QV_delete_mark(mark, nullptr);
}

// Runs `body` (which returns a status) under a mark: a non-zero status or
// a host exception rolls back to the mark; the mark is always deleted.
template <class Body>
int sup_under_mark(const char* label, bool important, Body body) {
    int mark = 0;
    try {
        mark = sup_set_mark(label, important);
        const int status = body();
        sup_end_mark(mark, status != 0);
        return status;
    } catch (const std::exception& e) {
        const int code = zy::handle_exception(e, "zy_modl_suppress", __LINE__, 3);
        sup_end_mark(mark, true);
        return code;
    }
}

// The feature record of a tag whose type is a feature, else null.
FEAT_record* sup_feature(zy_tag_t tag) {
    int type = 0, subtype = 0;
    ZY_OBJ_ask_type_and_subtype(tag, &type, &subtype);
    return type == FEAT_feature_type ? zy_ask_feature_of_eid(tag) : nullptr;
}

// The host's list of the caller's list, in its order: 0, or the list's
// own code (a list the interface did not make).
int sup_host_list(zy_list_p_t features, std::vector<FEAT_record*>* out) {
    int count = 0;
    int rc = ZY_MODL_ask_list_count(features, &count);
    for (int i = 0; rc == 0 && i < count; ++i) {
        zy_tag_t t = NULL_TAG;
        rc = ZY_MODL_ask_list_item(features, i, &t);
        if (rc == 0) out->push_back(zy_ask_feature_of_eid(t));
    }
    return rc;
}

// True when `array` of `count` records may be grown by the host: null with
// count 0, or a live block of the host allocator that holds them all.
bool sup_host_array(int count, const ZY_MODL_parent_disp_info_t* array) {
    if (count < 0) return false;
    if (!array) return count == 0;
    size_t bytes = 0;
    return SM_ask_block_size(array, &bytes) && bytes >= static_cast<size_t>(count) * sizeof *array;
}

// Merges host records into the caller's array: an entry of the same curve
// takes the host's two values, another is appended (the array grows).
void sup_merge(int host_count, const parent_disp_info_s* host, int* count, ZY_MODL_parent_disp_info_t** array) {
    if (!host) return;
    for (int i = 0; i < host_count; ++i) {
        int at = -1;
        for (int j = 0; j < *count && at < 0; ++j)
            if ((*array)[j].curve == host[i].curve) at = j;
        if (at < 0) {
            *array = static_cast<ZY_MODL_parent_disp_info_t*>(
                SM_realloc_persistent(*array, static_cast<size_t>(*count + 1) * sizeof **array));
            at = (*count)++;
            (*array)[at].curve = host[i].curve;
        }
        (*array)[at].value_1 = host[i].value_1;
        (*array)[at].value_2 = host[i].value_2;
    }
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_suppress_feature(zy_list_p_t features) {
    ZY_TRACE("ZY_MODL_suppress_feature");
    return sup_under_mark("QV Open suppress feature", true, [&] {
        std::vector<FEAT_record*> list, take;
        if (int rc = sup_host_list(features, &list)) return rc;
        for (FEAT_record* f : list)
            if (f && (FMA_can_be_suppressed(f)) && std::find(take.begin(), take.end(), f) == take.end())
                take.push_back(f);
        int error = 0;
        SUP_suppress_feature_list(take, nullptr, &error);
        if (error) ERROR_raise("zy_modl_suppress", __LINE__, error, "Error %d from suppress_feature", error);
        return 0;
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_unsuppress_feature(zy_list_p_t features) {
    ZY_TRACE("ZY_MODL_unsuppress_feature");
    return sup_under_mark("QV Open Unsuppress feature", true, [&] {
        std::vector<FEAT_record*> list, restored;
        if (int rc = sup_host_list(features, &list)) return rc;
        int error = 0;
        SUP_unsuppress_feature_list(list, &restored, &error);
        return error;
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_suppress_list(zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_ask_suppress_list");
    ZY_CHECK_ARG(features != nullptr, 1);
    return sup_under_mark("QV Open get supressed feature list", false, [&] {
        const std::vector<FEAT_record*> suppressed = get_design_feature_list(1, 1, 1, 1);
        zy_list_p_t list = nullptr;
        ZY_MODL_create_list(&list);
        for (FEAT_record* f : suppressed) ZY_MODL_put_list_item(list, CM_ask_eid_of_object(f));
        *features = list;
        return 0;
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_suppress_feature(zy_tag_t feature, int* suppressed) {
    ZY_TRACE("ZY_MODL_ask_suppress_feature");
    ZY_CHECK_ARG(suppressed != nullptr, 2);
    return sup_under_mark("QV Open is feature suppressed", false, [&] {
        FEAT_record* f = sup_feature(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        *suppressed = SUP_ask_suppress_frec(f) ? 1 : 0;
        return 0;
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_set_suppress_exp_tag(zy_tag_t feature, zy_tag_t exp) {
    ZY_TRACE("ZY_MODL_set_suppress_exp_tag");
    return sup_under_mark("QV Open add suppressed expression", false, [&] {
        FEAT_record* f = sup_feature(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        if (!FMA_can_be_suppressed(f)) return SUP_ERR_cannot_suppress;
        if (SUP_ask_suppress_exp(f)) return SUP_ERR_exp_in_use;
        if (exp == NULL_TAG) return SUP_ERR_exp_disagrees;
        // Every feature the expression controls must be controlled by it
        // as its suppression expression.
        std::vector<tag_t> users = EXP_ask_refs_of_exp(exp);
        for (tag_t user : FEAT_ask_features_of_exp(exp)) users.push_back(user);
        for (tag_t user : users) {
            const FEAT_record* g = zy_ask_feature_of_eid(user);
            if (g && SUP_ask_suppress_exp(g) != exp) return SUP_ERR_exp_in_use;
        }
        double value = 0;
        if (int rc = EXP_ask_value_of_exp(exp, &value)) return rc;
        if ((value == 1.0) == SUP_ask_suppress_frec(f)) return SUP_ERR_exp_disagrees;
        SUP_set_suppress_exp(f, exp);
        return 0;
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_suppress_exp_tag(zy_tag_t feature, zy_tag_t* exp) {
    ZY_TRACE("ZY_MODL_ask_suppress_exp_tag");
    ZY_CHECK_ARG(exp != nullptr, 2);
    *exp = NULL_TAG;
    return sup_under_mark("QV Open has feature supressed expression", false, [&] {
        FEAT_record* f = sup_feature(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        *exp = SUP_ask_suppress_exp(f);
        return 0;
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_unset_suppress_exp_tag(zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_unset_suppress_exp_tag");
    return sup_under_mark("QV Open remove suppressed expression", false, [&] {
        FEAT_record* f = sup_feature(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        SUP_unset_suppress_exp(f);
        return 0;
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_reorder_feature(zy_tag_t reference, zy_list_p_t features, int method) {
    ZY_TRACE("ZY_MODL_reorder_feature");
    return sup_under_mark("QV Open reorder feature", false, [&] {
        FEAT_record* ref = sup_feature(reference);
        if (!ref) return FEAT_ERR_not_a_feature;
        std::vector<FEAT_record*> list;
        if (int rc = sup_host_list(features, &list)) return rc;
        int error = 0;
        reorder_feature(ref, list, method, 1, &error, false);
        if (error) return error;
        // The update has its own mark; its failure takes the move back too.
        return zy::update_model();
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_hide_parent_curves(zy_tag_t feature, int curve_count,
                                                            ZY_MODL_parent_disp_info_t* curves, int display_count,
                                                            ZY_MODL_parent_disp_info_t** display_states) {
    ZY_TRACE("ZY_MODL_hide_parent_curves");
    ZY_CHECK_ARG(curve_count >= 0 && (curve_count == 0 || curves != nullptr), 3);
    ZY_CHECK_ARG(display_count >= 0 && (!display_states || display_count == 0 || *display_states != nullptr), 5);
    parent_disp_info_s* curve_copy = nullptr;
    parent_disp_info_s* display_copy = nullptr;
    const int status = sup_under_mark("ZY MODL hide parent curves", false, [&] {
        FEAT_record* f = sup_feature(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        if (curve_count > 0) {
            curve_copy = static_cast<parent_disp_info_s*>(SM_alloc(curve_count * sizeof *curve_copy));
            std::memcpy(curve_copy, curves, curve_count * sizeof *curve_copy);
        }
        if (!display_states) {
            int none = 0;
            SHD_hide_frec_parent_curves(f, false, curve_count, curve_copy, &none, nullptr);
            return 0;
        }
        int host_count = display_count;
        if (display_count > 0) {
            display_copy = static_cast<parent_disp_info_s*>(SM_alloc(display_count * sizeof *display_copy));
            std::memcpy(display_copy, *display_states, display_count * sizeof *display_copy);
        }
        SHD_hide_frec_parent_curves(f, false, curve_count, curve_copy, &host_count, &display_copy);
        // The flagged entries, from the first of the caller's on, as many
        // as the caller's array holds.
        int written = 0;
        for (int i = 0; i < host_count && written < display_count; ++i)
            if (display_copy[i].flags[2] != 0) {
                ZY_MODL_parent_disp_info_t& out = (*display_states)[written++];
                out.curve = display_copy[i].curve;
                out.value_1 = display_copy[i].value_1;
                out.value_2 = display_copy[i].value_2;
            }
        return 0;
    });
    SM_free(curve_copy);
    SM_free(display_copy);
    return status;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_show_parent_curves(zy_tag_t feature, bool show, int* count_a,
                                                            ZY_MODL_parent_disp_info_t** array_a, int* count_b,
                                                            ZY_MODL_parent_disp_info_t** array_b) {
    ZY_TRACE("ZY_MODL_show_parent_curves");
    // The arrays grow with the host's allocator: they must come from it.
    ZY_CHECK_ARG(count_a != nullptr, 3);
    ZY_CHECK_ARG(array_a != nullptr && sup_host_array(*count_a, *array_a), 4);
    ZY_CHECK_ARG(count_b != nullptr, 5);
    ZY_CHECK_ARG(array_b != nullptr && sup_host_array(*count_b, *array_b), 6);
    int shown_count = 0, moved_count = 0;
    parent_disp_info_s *shown = nullptr, *moved = nullptr;
    const int status = sup_under_mark("ZY MODL show parent curves", false, [&] {
        FEAT_record* f = sup_feature(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        const bool move = CUSTOMER_DEFAULTS_ask_logical("Solids_MoveCurvesToOtherLayer", false);
        SHD_show_frec_parent_curves(f, show, move, false, &shown_count, &shown, &moved_count, &moved);
        sup_merge(moved_count, moved, count_b, array_b);
        sup_merge(shown_count, shown, count_a, array_a);
        return 0;
    });
    SM_free(shown);
    SM_free(moved);
    return status;
}
