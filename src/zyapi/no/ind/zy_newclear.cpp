// The newer clearance-analysis family: datasets, their settings, the run
// and its results, over the host's clearance module (CLEAR_*).  Every
// export here is its own implementation: ZY_NO_WRAPPER, no trace hooks.
// Each checks initialisation, then the dataset (exactly of the dataset
// class: 1185015) or the part (the part class or a subclass: 1185010),
// then its own arguments in order; the host's failures become their codes.
#include <cstring>

#include "host/sm/sm.h"
#include "zy_clear.h"
#include "zy_clear_internal.h"
#include "zy_frame.h"

namespace {

// The dataset (or part) as the host receives it: checked again while the
// host's checking level is 1 or more.
tag_t zy_newclear_ds(tag_t t) {
    if (MACH__checking_level >= 1) OM_check_tag_class(t, CLEAR_dataset_class_id());
    return t;
}
tag_t zy_newclear_part(tag_t t) {
    if (MACH__checking_level >= 1) OM_check_tag_class(t, TRX::Part::ThisClassId());
    return t;
}

}  // namespace

#define ZY_NEWCLEAR_DATASET(ds)                                    \
    do {                                                           \
        ZY_CHECK_INIT();                                           \
        if (!zy_clear::is_dataset(ds)) return CLEAR_ERR_not_dataset; \
    } while (0)
#define ZY_NEWCLEAR_PART(part)                                     \
    do {                                                           \
        ZY_CHECK_INIT();                                           \
        if (!zy_clear::is_part(part, false)) return CLEAR_ERR_not_part; \
    } while (0)
#define ZY_NEWCLEAR_NEED(ok)                              \
    do {                                                  \
        if (!(ok)) return CLEAR_ERR_null_pointer;         \
    } while (0)
#define ZY_NEWCLEAR_CODE(expr)              \
    do {                                    \
        if (int zy_code_ = (expr)) return zy_code_; \
    } while (0)

// --- Datasets -----------------------------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_create_dataset(zy_tag_t part, const char* name, zy_tag_t* dataset) {
    ::zy::TraceScope zy_claim_("ZY_NEWCLEAR_create_dataset", false);
    ZY_NEWCLEAR_PART(part);
    ZY_NEWCLEAR_CODE(zy_clear::name_code(name));
    ZY_NEWCLEAR_NEED(dataset);
    ZY_TRY { return CLEAR_create_dataset(zy_newclear_part(part), name, dataset); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_find_dataset(zy_tag_t part, const char* name, zy_tag_t* dataset) {
    ZY_CLAIM("ZY_NEWCLEAR_find_dataset");
    ZY_NEWCLEAR_PART(part);
    ZY_NEWCLEAR_CODE(zy_clear::name_code(name));
    ZY_NEWCLEAR_NEED(dataset);
    ZY_TRY { return CLEAR_find_dataset_for_zyapi(zy_newclear_part(part), name, dataset); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_count_datasets(zy_tag_t part, int* count) {
    ZY_CLAIM("ZY_NEWCLEAR_count_datasets");
    ZY_NEWCLEAR_PART(part);
    ZY_NEWCLEAR_NEED(count);
    ZY_TRY {
        *count = CLEAR_count_datasets_for_zyapi(zy_newclear_part(part));
        return 0;
    }
    ZY_CATCH;
}

// The cursor is tested (1185018 for NULL) and read after the part; the
// host's checking recheck looks at a cursor only once it names something.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_next_dataset(zy_tag_t part, zy_tag_t* dataset) {
    ::zy::TraceScope zy_claim_("ZY_NEWCLEAR_ask_next_dataset", false);
    ZY_NEWCLEAR_PART(part);
    ZY_NEWCLEAR_NEED(dataset);
    ZY_TRY {
        tag_t previous = *dataset;
        if (previous) zy_newclear_ds(previous);
        *dataset = CLEAR_ask_next_dataset_for_zyapi(zy_newclear_part(part), previous);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_dataset_name(zy_tag_t dataset, char name[133]) {
    ::zy::TraceScope zy_claim_("ZY_NEWCLEAR_ask_dataset_name", false);
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(name);
    ZY_TRY {
        int version = 0;
        CLEAR_ask_dataset_name(zy_newclear_ds(dataset), name, &version);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_dataset_version(zy_tag_t dataset, int* version) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_dataset_version");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(version);
    ZY_TRY {
        char name[CLEAR_max_text + 1];
        CLEAR_ask_dataset_name(zy_newclear_ds(dataset), name, version);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_copy_dataset(zy_tag_t dataset, const char* new_name, int copy_option,
                                                       zy_tag_t* new_dataset) {
    ZY_CLAIM("ZY_NEWCLEAR_copy_dataset");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_CODE(zy_clear::name_code(new_name));
    if (copy_option < 0 || copy_option > 2) return CLEAR_ERR_bad_copy_option;
    ZY_NEWCLEAR_NEED(new_dataset);
    ZY_TRY { return CLEAR_copy_dataset(zy_newclear_ds(dataset), new_name, copy_option, new_dataset); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_rename_dataset(zy_tag_t dataset, const char* new_name) {
    ZY_CLAIM("ZY_NEWCLEAR_rename_dataset");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_CODE(zy_clear::name_code(new_name));
    ZY_TRY { return CLEAR_rename_dataset(zy_newclear_ds(dataset), new_name); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_delete_dataset(zy_tag_t dataset) {
    ZY_CLAIM("ZY_NEWCLEAR_delete_dataset");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_TRY {
        CLEAR_delete_dataset(zy_newclear_ds(dataset));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_delete_all(zy_tag_t part) {
    ZY_CLAIM("ZY_NEWCLEAR_delete_all");
    ZY_NEWCLEAR_PART(part);
    ZY_TRY { return CLEAR_delete_all(zy_newclear_part(part)); }
    ZY_CATCH;
}

// --- Lists -------------------------------------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_num_lists(zy_tag_t dataset, int* count) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_num_lists");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(count);
    ZY_TRY {
        *count = CLEAR_ask_n_lists(zy_newclear_ds(dataset));
        return 0;
    }
    ZY_CATCH;
}

// When the host cannot hand out the objects, nothing is handed out and its
// code is the result.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_obj_list(zy_tag_t dataset, int list, int* list_type, int* count,
                                                       zy_tag_t** objects) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_obj_list");
    ZY_NEWCLEAR_DATASET(dataset);
    if (!zy_clear::is_list_number(list)) return CLEAR_ERR_bad_list_number;
    ZY_NEWCLEAR_NEED(list_type && count && objects);
    ZY_TRY {
        int n_lists = 0, type1 = 0, type2 = 0, count1 = 0, count2 = 0;
        tag_t l1 = 0, l2 = 0;
        CLEAR_ask_list_data(zy_newclear_ds(dataset), &n_lists, &type1, &type2, &l1, &l2, &count1, &count2);
        if (n_lists == 1 && list == 2) {
            *list_type = -1;
            *count = 0;
            return 0;
        }
        *list_type = list == 1 ? type1 : type2;
        *count = list == 1 ? count1 : count2;
        if (*count <= 0) return 0;
        tag_t* host = nullptr;
        int n = *count;
        int rc = CLEAR_ask_obj_list(zy_newclear_ds(dataset), list, &n, &host);
        if (rc != 0) {
            if (host) SM_free(host);
            *count = 0;
            return rc;
        }
        tag_t* out = n > 0 ? static_cast<tag_t*>(SM_alloc_persistent(n * sizeof(tag_t))) : nullptr;
        if (n > 0) std::memcpy(out, host, n * sizeof(tag_t));
        if (host) SM_free(host);
        *count = n;
        if (out) *objects = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_obj_all_but_list(zy_tag_t dataset, int list, int* count,
                                                               zy_tag_t** objects) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_obj_all_but_list");
    ZY_NEWCLEAR_DATASET(dataset);
    if (!zy_clear::is_list_number(list)) return CLEAR_ERR_bad_list_number;
    ZY_NEWCLEAR_NEED(count && objects);
    ZY_TRY {
        tag_t* host = nullptr;
        *count = CLEAR_ask_obj_all_but_list(zy_newclear_ds(dataset), list, &host);
        *objects = host;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_set_obj_list(zy_tag_t dataset, int list, int list_type, int count,
                                                       const zy_tag_t* objects) {
    ::zy::TraceScope zy_claim_("ZY_NEWCLEAR_set_obj_list", false);
    ZY_NEWCLEAR_DATASET(dataset);
    if (!zy_clear::is_list_number(list)) return CLEAR_ERR_bad_list_number;
    ZY_NEWCLEAR_CODE(zy_clear::list_type_code(list, list_type));
    if (list_type == 2 || list_type == 4) {
        if (count > 0 && !objects) return CLEAR_ERR_null_pointer;
        for (int i = 0; i < count; ++i)
            if (!CLEAR_is_list_object(objects[i])) return CLEAR_ERR_bad_object;
    }
    ZY_TRY { return CLEAR_set_obj_list(zy_newclear_ds(dataset), list, list_type, count, objects, 0); }
    ZY_CATCH;
}

// --- Zones ---------------------------------------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_default_clear_zone(zy_tag_t dataset, zy_tag_t* zone_exp) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_default_clear_zone");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(zone_exp);
    ZY_TRY {
        double value = 0;
        CLEAR_ask_default_clear_zone(zy_newclear_ds(dataset), zone_exp, &value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_object_clear_zone(zy_tag_t dataset, zy_tag_t object,
                                                                zy_tag_t* zone_exp, int* zone_code) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_object_clear_zone");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(zone_exp && zone_code);
    ZY_TRY {
        double value = 0;
        *zone_code = CLEAR_ask_object_clearance_zone(zy_newclear_ds(dataset), object, zone_exp, &value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_pair_clear_zone(zy_tag_t dataset, zy_tag_t object1,
                                                              zy_tag_t object2, zy_tag_t* zone_exp, int* zone_code) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_pair_clear_zone");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(zone_exp && zone_code);
    ZY_TRY {
        double value = 0;
        *zone_code = CLEAR_ask_pair_clearance_zone(zy_newclear_ds(dataset), object1, object2, zone_exp, &value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_set_default_clear_zone(zy_tag_t dataset, zy_tag_t zone_exp) {
    ZY_CLAIM("ZY_NEWCLEAR_set_default_clear_zone");
    ZY_NEWCLEAR_DATASET(dataset);
    if (!zy_clear::is_expression(zone_exp)) return CLEAR_ERR_not_expression;
    ZY_TRY {
        CLEAR_set_default_clear_zone(zy_newclear_ds(dataset), zone_exp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_set_object_clear_zone(zy_tag_t dataset, zy_tag_t object,
                                                                zy_tag_t zone_exp) {
    ZY_CLAIM("ZY_NEWCLEAR_set_object_clear_zone");
    ZY_NEWCLEAR_DATASET(dataset);
    if (!zy_clear::is_expression(zone_exp)) return CLEAR_ERR_not_expression;
    ZY_TRY {
        CLEAR_set_object_clearance_zone(zy_newclear_ds(dataset), object, zone_exp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_set_pair_clear_zone(zy_tag_t dataset, zy_tag_t object1,
                                                              zy_tag_t object2, zy_tag_t zone_exp) {
    ZY_CLAIM("ZY_NEWCLEAR_set_pair_clear_zone");
    ZY_NEWCLEAR_DATASET(dataset);
    if (!zy_clear::is_expression(zone_exp)) return CLEAR_ERR_not_expression;
    ZY_TRY {
        const tag_t pair[2] = {object1, object2};
        CLEAR_set_pairs_clearance_zone(zy_newclear_ds(dataset), 2, pair, zone_exp);
        return 0;
    }
    ZY_CATCH;
}

// --- Rules and pairs -----------------------------------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_exclude_rules(zy_tag_t dataset, int* rule_mask) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_exclude_rules");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(rule_mask);
    ZY_TRY {
        bool r[4] = {false, false, false, false};
        CLEAR_ask_exclude_rules(zy_newclear_ds(dataset), &r[0], &r[1], &r[2], &r[3]);
        *rule_mask = zy_clear::rules_mask(r);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_set_exclude_rules(zy_tag_t dataset, int rule_mask) {
    ZY_CLAIM("ZY_NEWCLEAR_set_exclude_rules");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_CODE(zy_clear::rules_code(rule_mask));
    ZY_TRY {
        CLEAR_set_exclude_rules(zy_newclear_ds(dataset), rule_mask & 1, rule_mask & 2, rule_mask & 4, rule_mask & 8);
        return 0;
    }
    ZY_CATCH;
}

namespace {
int zy_newclear_pair_setting(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, const char* text, bool exclude) {
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_CODE(zy_clear::text_code(text));
    ZY_TRY {
        const tag_t pair[2] = {object1, object2};
        CLEAR_set_pairs_exclusion(zy_newclear_ds(dataset), 2, pair, exclude, text);
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_set_pair_exclusion(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                             const char* text) {
    ZY_CLAIM("ZY_NEWCLEAR_set_pair_exclusion");
    return zy_newclear_pair_setting(dataset, object1, object2, text, true);
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_set_pair_inclusion(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                             const char* text) {
    ZY_CLAIM("ZY_NEWCLEAR_set_pair_inclusion");
    return zy_newclear_pair_setting(dataset, object1, object2, text, false);
}

// The text pointer is tested like the others (1185018); the text is
// handed out only when the answer is there.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_is_pair_included(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                           uint8_t* included, int* reason, char** text) {
    ::zy::TraceScope zy_claim_("ZY_NEWCLEAR_is_pair_included", false);
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(included && reason && text);
    ZY_TRY {
        char* buffer = static_cast<char*>(SM_alloc_persistent(CLEAR_max_text + 1));
        buffer[0] = '\0';
        try {
            *included = CLEAR_is_pair_included(zy_newclear_ds(dataset), object1, object2, reason, buffer) ? 1 : 0;
        } catch (...) {
            SM_free(buffer);
            throw;
        }
        *text = buffer;
        return 0;
    }
    ZY_CATCH;
}

// --- Preferences and mode ---------------------------------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_preferences(zy_tag_t dataset,
                                                          ZY_NEWCLEAR_preferences_p_t preferences) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_preferences");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(preferences);
    ZY_TRY {
        int mode = 0, extra = 0;
        bool save = false;
        CLEAR_ask_preferences(zy_newclear_ds(dataset), &preferences->option_bits, &mode);
        CLEAR_ask_save_interf_options(zy_newclear_ds(dataset), &save, &preferences->layer, &preferences->color1,
                                      &preferences->color2, &preferences->color3, &extra);
        preferences->save_interference = save ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

// The save settings are written first; when the host then fails, the
// settings before the call are written back, so that a failure changes
// nothing.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_set_preferences(zy_tag_t dataset, ZY_NEWCLEAR_preferences_t preferences) {
    ::zy::TraceScope zy_claim_("ZY_NEWCLEAR_set_preferences", false);
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_CODE(zy_clear::preferences_code(preferences.option_bits, preferences.layer, preferences.color1,
                                                preferences.color2, preferences.color3));
    bool old_save = false;
    int old_layer = 1, old_colours[3] = {0, 0, 0}, extra = 0;
    bool written = false;
    ZY_TRY {
        CLEAR_ask_save_interf_options(zy_newclear_ds(dataset), &old_save, &old_layer, &old_colours[0],
                                      &old_colours[1], &old_colours[2], &extra);
        CLEAR_set_save_interf_options(zy_newclear_ds(dataset), preferences.save_interference != 0, preferences.layer,
                                      preferences.color1, preferences.color2, preferences.color3, extra);
        written = true;
        int options = 0, mode = 0;
        CLEAR_ask_preferences(zy_newclear_ds(dataset), &options, &mode);
        CLEAR_set_preferences(zy_newclear_ds(dataset), preferences.option_bits, mode);
        return 0;
    }
    catch (const std::exception& e) {
        int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_newclear.cpp", __LINE__, 3));
        if (written) {
            try {
                CLEAR_set_save_interf_options(dataset, old_save, old_layer, old_colours[0], old_colours[1],
                                              old_colours[2], extra);
            } catch (const std::exception&) {
                // The dataset went with the failure: nothing to put back.
            }
        }
        return code;
    }
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_analysis_mode(zy_tag_t dataset, int* mode) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_analysis_mode");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(mode);
    ZY_TRY {
        int options = 0;
        CLEAR_ask_preferences(zy_newclear_ds(dataset), &options, mode);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_set_analysis_mode(zy_tag_t dataset, int mode) {
    ZY_CLAIM("ZY_NEWCLEAR_set_analysis_mode");
    ZY_NEWCLEAR_DATASET(dataset);
    if (!zy_clear::is_mode(mode)) return CLEAR_ERR_bad_mode;
    ZY_TRY {
        int options = 0, old_mode = 0;
        CLEAR_ask_preferences(zy_newclear_ds(dataset), &options, &old_mode);
        return CLEAR_set_preferences(zy_newclear_ds(dataset), options, mode);
    }
    ZY_CATCH;
}

// --- The run and its results --------------------------------------------------------------------------

// The host's clearance callbacks are stored and emptied around the run, and
// put back after it, whether it succeeded or failed.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_do_clearance_analysis(zy_tag_t dataset) {
    ::zy::TraceScope zy_claim_("ZY_NEWCLEAR_do_clearance_analysis", false);
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_TRY {
        CLEAR_store_callbacks();
        CLEAR_reset_callbacks();
        int rc = 0;
        try {
            rc = CLEAR_do_clearance_analysis(zy_newclear_ds(dataset), nullptr, nullptr);
        } catch (...) {
            CLEAR_restore_callbacks();
            throw;
        }
        CLEAR_restore_callbacks();
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_count_interferences(zy_tag_t dataset, int* count) {
    ZY_CLAIM("ZY_NEWCLEAR_count_interferences");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(count);
    ZY_TRY {
        *count = CLEAR_count_interferences(zy_newclear_ds(dataset), -1);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_next_interf(zy_tag_t dataset, zy_tag_t* object1, zy_tag_t* object2) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_next_interf");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(object1 && object2);
    ZY_TRY {
        tag_t previous = 0;
        int index = 0;
        // Either tag NULL_TAG starts the walk; a cursor of two tags that names
        // no interference (an object gone, a pair without one) ends it with a
        // failure, so that a walk never starts again from the first.
        if (*object1 && *object2 &&
            !CLEAR_ask_objects_interfere(zy_newclear_ds(dataset), -1, *object1, *object2, &previous, &index)) {
            *object1 = *object2 = NULL_TAG;
            return CLEAR_ERR_no_interference;
        }
        tag_t next = CLEAR_ask_next_interf(zy_newclear_ds(dataset), -1, previous, &index);
        if (!next) {
            *object1 = *object2 = NULL_TAG;
            return 0;
        }
        return CLEAR_ask_interf_pair(zy_newclear_ds(dataset), next, object1, object2);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_interf_data(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                          ZY_NEWCLEAR_interf_data_p_t data) {
    ::zy::TraceScope zy_claim_("ZY_NEWCLEAR_ask_interf_data", false);
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(data);
    ZY_TRY {
        tag_t interference = 0;
        int index = 0;
        if (!CLEAR_ask_objects_interfere(zy_newclear_ds(dataset), -1, object1, object2, &interference, &index)) {
            data->type = 0;
            data->new_interf = 0;
            data->count = 0;
            data->number = 0;
            return 0;
        }
        tag_t a = 0, b = 0;
        bool flag = false;
        int rc = CLEAR_ask_interf_data(zy_newclear_ds(dataset), interference, &a, &b, &data->type, &flag, &data->count,
                                       &data->objects, data->point1, data->point2, data->text, &data->number,
                                       nullptr);
        data->new_interf = flag ? 1 : 0;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_set_interf_text(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                          const char* text) {
    ZY_CLAIM("ZY_NEWCLEAR_set_interf_text");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_CODE(zy_clear::text_code(text));
    ZY_TRY { return CLEAR_set_interf_text(zy_newclear_ds(dataset), -1, object1, object2, text); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_delete_interf(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2) {
    ZY_CLAIM("ZY_NEWCLEAR_delete_interf");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_TRY { return CLEAR_delete_interf(zy_newclear_ds(dataset), -1, object1, object2); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_ask_results(zy_tag_t dataset, ZY_NEWCLEAR_summary_p_t summary) {
    ZY_CLAIM("ZY_NEWCLEAR_ask_results");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(summary);
    ZY_TRY {
        CLEAR_summary_s host;
        CLEAR_ask_results(zy_newclear_ds(dataset), &host);
        return zy_clear::public_summary(host.words, summary->words) ? 0 : CLEAR_ERR_no_results;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_NEWCLEAR_is_pair_changed(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                          uint8_t* changed) {
    ZY_CLAIM("ZY_NEWCLEAR_is_pair_changed");
    ZY_NEWCLEAR_DATASET(dataset);
    ZY_NEWCLEAR_NEED(changed);
    ZY_TRY {
        *changed = CLEAR_is_pair_changed(zy_newclear_ds(dataset), object1, object2) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}
