// Feature sets, mirror sets and instances.  Every export makes the
// initialisation check first and catches host exceptions at its edge,
// returning their codes.  The exports that change the model run under an
// undo mark and roll back on any failure, so a refusal changes nothing.
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/fset.h"
#include "host/feat/iset.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_level.h"
#include "zy_modl.h"
#include "zy_text_internal.h"

namespace {

// Runs `body` (which returns a status) under an invisible mark: a non-zero
// status or a host exception rolls back to it; the mark is always deleted.
template <class Body>
int fset_under_mark(const char* label, Body body) {
    int mark = 0;
    try {
        int error = 0;
        mark = UNDO_QV_set_mark(1, label, &error);
        if (error) return error;
        const int status = body();
        if (status) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
        return status;
    } catch (const std::exception& e) {
        const int code = zy::handle_exception(e, "zy_modl_fset", __LINE__, 3);
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        return code;
    }
}

// The feature a tag names, or null.
FEAT_record* fset_feature(zy_tag_t tag) { return tag == NULL_TAG ? nullptr : CM_ask_object_of_eid(tag); }

// The features of the caller's array, each naming a feature that does not
// follow `after` (when given); false at the first that does not.
bool fset_features(const zy_tag_t* tags, int count, const FEAT_record* after, std::vector<FEAT_record*>* out) {
    for (int i = 0; i < count; ++i) {
        FEAT_record* f = fset_feature(tags[i]);
        if (!f) return false;
        if (after && FREC_sort_frecs(&f, &after) == 1) return false;
        out->push_back(f);
    }
    return true;
}

// A new host array of the features' tags (allocated also when empty, unless
// `null_when_empty`).
zy_tag_t* fset_tags(const std::vector<FEAT_record*>& features, bool null_when_empty = false) {
    if (features.empty() && null_when_empty) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc((features.empty() ? 1 : features.size()) * sizeof(zy_tag_t)));
    for (size_t i = 0; i < features.size(); ++i) out[i] = features[i]->Tag();
    return out;
}

}  // namespace

// --- Feature sets ------------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_create_set_of_feature(char* name, zy_tag_t* features, int count, int option,
                                              zy_tag_t* set) {
    ZY_TRACE("ZY_MODL_create_set_of_feature");
    ZY_CHECK_INIT();
    if (!name || !*name) return FSET_ERR_no_name;
    ZY_CHECK_ARG(count >= 0 && (count == 0 || features != nullptr), 3);
    ZY_CHECK_ARG(set != nullptr, 5);
    return fset_under_mark(nullptr, [&] {
        std::vector<FEAT_record*> members;
        if (!fset_features(features, count, nullptr, &members)) return FSET_ERR_not_a_feature;
        TRX::UString text;
        FEAT_record* made = FSET_create_fset(members, option, ZY_TEXT__to_ustring(text, name));
        UPDATE_do_update_no_message();
        *set = made->Tag();
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_edit_set_members(zy_tag_t set, zy_tag_t* features, int count) {
    ZY_TRACE("ZY_MODL_edit_set_members");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0 && (count == 0 || features != nullptr), 3);
    return fset_under_mark(nullptr, [&] {
        FEAT_record* s = fset_feature(set);
        if (!s) return FSET_ERR_not_a_feature;
        if (!FSET_frec_is_a_group(s)) return FSET_ERR_not_a_set;
        std::vector<FEAT_record*> members;
        if (!fset_features(features, count, s, &members)) return FSET_ERR_not_a_feature;
        FSET_replace_members(s, members);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_edit_set_hide_state(zy_tag_t set, int* hide_state) {
    ZY_TRACE("ZY_MODL_edit_set_hide_state");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(hide_state != nullptr, 2);
    return fset_under_mark(nullptr, [&] {
        FEAT_record* s = fset_feature(set);
        if (!s) return FSET_ERR_not_a_feature;
        if (!FSET_frec_is_a_group(s)) return FSET_ERR_not_a_set;
        int now = *hide_state;
        FSET_set_hidden_flag(s, *hide_state, &now);
        *hide_state = now;
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_all_members_of_set(zy_tag_t set, zy_tag_t** members, int* count) {
    ZY_TRACE("ZY_MODL_ask_all_members_of_set");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(members != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        FEAT_record* s = fset_feature(set);
        if (!s) return FSET_ERR_not_a_feature;
        if (!FSET_frec_is_a_group(s)) return FSET_ERR_not_a_set;
        const std::vector<FEAT_record*> all = FSET_ask_group_members(s);
        *members = fset_tags(all);
        *count = static_cast<int>(all.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_sets_of_member(zy_tag_t feature, zy_tag_t** sets, int* count) {
    ZY_TRACE("ZY_MODL_ask_sets_of_member");
    if (sets) *sets = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sets != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        FEAT_record* f = fset_feature(feature);
        if (!f) return FSET_ERR_not_a_feature;
        const std::vector<FEAT_record*> all = FSET_frec_ask_groups_of_member(f);
        *sets = fset_tags(all, true);
        *count = static_cast<int>(all.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_set_from_name(char* name, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_ask_set_from_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        // The earliest level looks the feature up by its displayed name.
        TRX::UString storage;
        const TRX::UString& text = ZY_TEXT__to_ustring(storage, name);
        FEAT_record* f = zy::at_level(zy::Level::Earliest) ? FREC_ask_frec_from_name(text)
                                                            : FREC_ask_frec_from_legacy_name(text);
        if (!f) return FSET_ERR_no_name;
        *feature = f->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_is_feature_a_set_member(zy_tag_t feature, zy_logical_t* is_member) {
    ZY_TRACE("ZY_MODL_is_feature_a_set_member");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_member != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = fset_feature(feature);
        if (!f) return FSET_ERR_not_a_feature;
        *is_member = FSET_frec_is_a_member(f) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_MODL_is_feature_a_hidden_set_member(zy_tag_t feature, bool* is_hidden_member) {
    ZY_TRACE("ZY_MODL_is_feature_a_hidden_set_member");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_hidden_member != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = fset_feature(feature);
        if (!f) return FSET_ERR_not_a_feature;
        *is_hidden_member = FSET_frec_is_a_hidden_member(f);
        return 0;
    }
    ZY_CATCH;
}

// --- Mirror sets -------------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_create_mirror_set(zy_tag_t* features, int count, zy_tag_t plane, zy_tag_t* mirror_set) {
    ZY_TRACE("ZY_MODL_create_mirror_set");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0 && (count == 0 || features != nullptr), 2);
    ZY_CHECK_ARG(mirror_set != nullptr, 4);
    return fset_under_mark(nullptr, [&] {
        std::vector<FEAT_record*> inputs;
        if (!fset_features(features, count, nullptr, &inputs)) return FSET_ERR_not_a_feature;
        TRX::FeatureInput fref;
        if (!MOD_UI_ask_fref_of_disp_entity(plane, &fref)) return FSET_ERR_no_fref;
        FEAT_record* made = DM_create_mirror_pattern(inputs, fref, 0);
        UPDATE_do_update_no_message();
        *mirror_set = made->Tag();
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_edit_mirror_set(zy_tag_t mirror_set, zy_tag_t* features, int count, zy_tag_t plane) {
    ZY_TRACE("ZY_MODL_edit_mirror_set");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0 && (count == 0 || features != nullptr), 3);
    return fset_under_mark(nullptr, [&] {
        FEAT_record* s = fset_feature(mirror_set);
        if (!DM_is_mirror_set(s)) return FSET_ERR_not_a_feature;
        // The plane first: a refused plane changes nothing.
        TRX::FeatureInput fref;
        if (!MOD_UI_ask_fref_of_disp_entity(plane, &fref)) return FSET_ERR_no_fref;
        if (count != 0) {
            std::vector<FEAT_record*> inputs;
            if (!fset_features(features, count, s, &inputs)) return FSET_ERR_not_a_feature;
            DM_replace_input_frec(s, inputs, false);
        }
        DM_mirror_replace_dplane(s, fref);
        UPDATE_log_object_to_update(s);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_features_of_mirror_set(zy_tag_t mirror_set, zy_tag_t** features, int* count) {
    ZY_TRACE("ZY_MODL_ask_features_of_mirror_set");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(features != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        FEAT_record* s = fset_feature(mirror_set);
        if (!DM_is_mirror_set(s)) return FSET_ERR_not_a_feature;
        const std::vector<FEAT_record*> all = DM_ask_user_input_frec(s);
        *features = fset_tags(all);
        *count = static_cast<int>(all.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_plane_of_mirror_set(zy_tag_t mirror_set, zy_tag_t* plane) {
    ZY_TRACE("ZY_MODL_ask_plane_of_mirror_set");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(plane != nullptr, 2);
    ZY_TRY {
        FEAT_record* s = fset_feature(mirror_set);
        if (!DM_is_mirror_set(s)) return FSET_ERR_not_a_feature;
        *plane = DM_ask_mirror_plane_object(s);
        return 0;
    }
    ZY_CATCH;
}

// --- Instances ---------------------------------------------------------------------
// The instances of a master and the faces of an instance that match a face
// of its master (an idle leading member's faces are its master's).

ZY_API(cp) int ZY_MODL_ask_instances_of_feature(zy_tag_t feature, zy_tag_t** instances, int* count) {
    ZY_TRACE("ZY_MODL_ask_instances_of_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(instances != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        const FEAT_record* master = fset_feature(feature);
        if (!master) return FSET_ERR_not_a_feature;
        *instances = nullptr;
        *count = 0;
        const std::vector<tag_t> found = DM_ask_all_instances_of_master(*master);
        if (found.empty()) return 0;
        *instances = static_cast<zy_tag_t*>(SM_alloc_persistent(found.size() * sizeof(zy_tag_t)));
        for (size_t i = 0; i < found.size(); ++i) (*instances)[i] = found[i];
        *count = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_matching_face_in_instance(zy_tag_t face, zy_tag_t instance, zy_tag_t* matching_face) {
    ZY_TRACE("ZY_MODL_ask_matching_face_in_instance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(matching_face != nullptr, 3);
    ZY_TRY {
        *matching_face = DM_ask_matching_face_in_instance(face, instance);
        return 0;
    }
    ZY_CATCH;
}
