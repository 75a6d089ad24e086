// The old clearance family of the earliest level (ZY_OLDCLEAR_*): the 37
// operations of the clearance families over the host's old clearance
// services (OLDCLEAR_*), which work on the same datasets as the newer
// family's.  At the earliest level ZY_CLEAR_* comes here when the host is
// set to the old analysis (zy_clear.cpp).
//
// Every routine has the earliest level's standard frame, without retiring
// accounting: the initialisation check (1105000), then its argument checks
// in order, each returning its code before anything is registered, then one
// protected section (ZY_TRY) around the host calls.  The dataset is exactly
// of the dataset class (1185015), the part exactly of the part class
// (1185010), a zone exactly an expression (1185021).  Inside the section a
// dataset or part handed to the host is in its checked form while the
// host's checking level is 1 or more (OM_check_tag_class, noted against this
// file).  ZY_NO_WRAPPER: no trace hooks, as every export of the level.
#include "host/clear/oldclear.h"

#include <cstring>

#include "host/sm/sm.h"
#include "zy_clear.h"
#include "zy_clear_internal.h"
#include "zy_frame.h"

namespace {

tag_t zy_oldclear_checked(int line, tag_t t, TRX::OM::ClassId cls) {
    return MACH__checking_level >= 1 ? OM_check_tag_class(::zy::source_name(__FILE__), line, t, cls) : t;
}

}  // namespace

// The checked forms, noted against the line of the call.
#define ZY_OLDCLEAR_DS(t) zy_oldclear_checked(__LINE__, (t), CLEAR_dataset_class_id())
#define ZY_OLDCLEAR_PT(t) zy_oldclear_checked(__LINE__, (t), TRX::Part::ThisClassId())

#define ZY_OLDCLEAR_DATASET(ds)                                        \
    do {                                                               \
        ZY_CHECK_INIT();                                               \
        if (!zy_clear::is_dataset(ds)) return CLEAR_ERR_not_dataset;   \
    } while (0)
#define ZY_OLDCLEAR_PART(part)                                          \
    do {                                                                \
        ZY_CHECK_INIT();                                                \
        if (!zy_clear::is_part(part, true)) return CLEAR_ERR_not_part;  \
    } while (0)
#define ZY_OLDCLEAR_NEED(ok)                         \
    do {                                             \
        if (!(ok)) return CLEAR_ERR_null_pointer;    \
    } while (0)
#define ZY_OLDCLEAR_CODE(expr)                          \
    do {                                                \
        if (int zy_code_ = (expr)) return zy_code_;     \
    } while (0)

// --- Datasets -----------------------------------------------------------------------------

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_dataset_name(zy_tag_t dataset, char name[133]) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_ask_dataset_name", false);
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(name);
    ZY_TRY {
        int version = 0;
        OLDCLEAR_ask_dataset_name(ZY_OLDCLEAR_DS(dataset), name, &version);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_dataset_version(zy_tag_t dataset, int* version) {
    ZY_CLAIM("ZY_OLDCLEAR_ask_dataset_version");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(version);
    ZY_TRY {
        char name[CLEAR_max_text + 1];
        OLDCLEAR_ask_dataset_name(ZY_OLDCLEAR_DS(dataset), name, version);
        return 0;
    }
    ZY_CATCH;
}

// The cursor is handed on in its checked form once it names something (the
// start, NULL_TAG, is no dataset to check).
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_next_dataset(zy_tag_t part, zy_tag_t* dataset) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_ask_next_dataset", false);
    ZY_OLDCLEAR_PART(part);
    ZY_OLDCLEAR_NEED(dataset);
    ZY_TRY {
        tag_t current = *dataset ? ZY_OLDCLEAR_DS(*dataset) : NULL_TAG;
        *dataset = OLDCLEAR_ask_next_dataset(ZY_OLDCLEAR_PT(part), current);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_copy_dataset(zy_tag_t dataset, const char* new_name, int copy_option,
                                                     zy_tag_t* new_dataset) {
    ZY_CLAIM("ZY_OLDCLEAR_copy_dataset");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_CODE(zy_clear::name_code(new_name));
    if (copy_option < 0 || copy_option > 2) return CLEAR_ERR_bad_copy_option;
    ZY_OLDCLEAR_NEED(new_dataset);
    ZY_TRY { return OLDCLEAR_copy_dataset(ZY_OLDCLEAR_DS(dataset), new_name, copy_option, new_dataset); }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_count_datasets(zy_tag_t part, int* count) {
    ZY_CLAIM("ZY_OLDCLEAR_count_datasets");
    ZY_OLDCLEAR_PART(part);
    ZY_OLDCLEAR_NEED(count);
    ZY_TRY {
        *count = OLDCLEAR_count_datasets(ZY_OLDCLEAR_PT(part));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_create_dataset(zy_tag_t part, const char* name, zy_tag_t* dataset) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_create_dataset", false);
    ZY_OLDCLEAR_PART(part);
    ZY_OLDCLEAR_CODE(zy_clear::name_code(name));
    ZY_OLDCLEAR_NEED(dataset);
    ZY_TRY { return OLDCLEAR_create_dataset(ZY_OLDCLEAR_PT(part), name, dataset); }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_delete_dataset(zy_tag_t dataset) {
    ZY_CLAIM("ZY_OLDCLEAR_delete_dataset");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_TRY {
        OLDCLEAR_delete_dataset(ZY_OLDCLEAR_DS(dataset));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_find_dataset(zy_tag_t part, const char* name, zy_tag_t* dataset) {
    ZY_CLAIM("ZY_OLDCLEAR_find_dataset");
    ZY_OLDCLEAR_PART(part);
    ZY_OLDCLEAR_CODE(zy_clear::name_code(name));
    ZY_OLDCLEAR_NEED(dataset);
    ZY_TRY { return OLDCLEAR_find_dataset(ZY_OLDCLEAR_PT(part), name, dataset); }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_rename_dataset(zy_tag_t dataset, const char* new_name) {
    ZY_CLAIM("ZY_OLDCLEAR_rename_dataset");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_CODE(zy_clear::name_code(new_name));
    ZY_TRY { return OLDCLEAR_rename_dataset(ZY_OLDCLEAR_DS(dataset), new_name); }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_delete_all(zy_tag_t part) {
    ZY_CLAIM("ZY_OLDCLEAR_delete_all");
    ZY_OLDCLEAR_PART(part);
    ZY_TRY { return OLDCLEAR_delete_all(ZY_OLDCLEAR_PT(part)); }
    ZY_CATCH;
}

// --- Object lists -------------------------------------------------------------------------

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_num_lists(zy_tag_t dataset, int* count) {
    ZY_CLAIM("ZY_OLDCLEAR_ask_num_lists");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(count);
    ZY_TRY {
        *count = OLDCLEAR_ask_n_lists(ZY_OLDCLEAR_DS(dataset));
        return 0;
    }
    ZY_CATCH;
}

// The array is handed out only when the host filled it: when the object
// query fails, it is released, the count is 0 and the code the result.
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_obj_list(zy_tag_t dataset, int list, int* list_type, int* count,
                                                     zy_tag_t** objects) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_ask_obj_list", false);
    ZY_OLDCLEAR_DATASET(dataset);
    if (!zy_clear::is_list_number(list)) return CLEAR_ERR_bad_list_number;
    ZY_OLDCLEAR_NEED(list_type && count && objects);
    tag_t* array = nullptr;
    ZY_TRY {
        int n_lists = 0, kind1 = 0, kind2 = 0, word1 = 0, word2 = 0, count1 = 0, count2 = 0;
        OLDCLEAR_ask_list_data(ZY_OLDCLEAR_DS(dataset), &n_lists, &kind1, &kind2, &word1, &word2, &count1, &count2);
        if (n_lists == 1 && list == 2) {
            *list_type = -1;
            *count = 0;
            return 0;
        }
        *list_type = list == 1 ? kind1 : kind2;
        *count = list == 1 ? count1 : count2;
        if (*count <= 0) return 0;
        array = static_cast<tag_t*>(SM_alloc_persistent(*count * sizeof(tag_t)));
        int rc = OLDCLEAR_ask_obj_list(ZY_OLDCLEAR_DS(dataset), list, array);
        if (rc != 0) {
            SM_free(array);
            *count = 0;
            return rc;
        }
        *objects = array;
        return 0;
    }
    catch (const std::exception& e) {
        int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_oldclear.cpp", __LINE__, 3));
        if (array) {
            SM_free(array);
            *count = 0;
        }
        return code;
    }
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_obj_all_but_list(zy_tag_t dataset, int list, int* count,
                                                             zy_tag_t** objects) {
    ZY_CLAIM("ZY_OLDCLEAR_ask_obj_all_but_list");
    ZY_OLDCLEAR_DATASET(dataset);
    if (!zy_clear::is_list_number(list)) return CLEAR_ERR_bad_list_number;
    ZY_OLDCLEAR_NEED(count && objects);
    ZY_TRY {
        tag_t* host = nullptr;
        *count = OLDCLEAR_ask_obj_all_but_list(ZY_OLDCLEAR_DS(dataset), list, &host);
        *objects = host;
        return 0;
    }
    ZY_CATCH;
}

// Objects of kinds 2 and 4 are tested inside the section; the first that is
// not a body, body occurrence or faceted model ends it with 1185022, and the
// host is not called.  Kinds 1, 5 and -1 hand the count and array on as given.
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_set_obj_list(zy_tag_t dataset, int list, int list_type, int count,
                                                     const zy_tag_t* objects) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_set_obj_list", false);
    ZY_OLDCLEAR_DATASET(dataset);
    if (!zy_clear::is_list_number(list)) return CLEAR_ERR_bad_list_number;
    ZY_OLDCLEAR_CODE(zy_clear::list_type_code(list, list_type));
    const bool explicit_list = list_type == 2 || list_type == 4;
    if (explicit_list && count > 0 && !objects) return CLEAR_ERR_null_pointer;
    ZY_TRY {
        if (explicit_list)
            for (int i = 0; i < count; ++i)
                if (!CLEAR_is_list_object(objects[i])) return CLEAR_ERR_bad_object;
        return OLDCLEAR_set_obj_list(ZY_OLDCLEAR_DS(dataset), list, list_type, count, objects, 0);
    }
    ZY_CATCH;
}

// --- Clearance zones ----------------------------------------------------------------------

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_default_clear_zone(zy_tag_t dataset, zy_tag_t* zone_exp) {
    ZY_CLAIM("ZY_OLDCLEAR_ask_default_clear_zone");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(zone_exp);
    ZY_TRY {
        double value = 0;
        OLDCLEAR_ask_default_clear_zone(ZY_OLDCLEAR_DS(dataset), zone_exp, &value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_object_clear_zone(zy_tag_t dataset, zy_tag_t object, zy_tag_t* zone_exp,
                                                              int* zone_code) {
    ZY_CLAIM("ZY_OLDCLEAR_ask_object_clear_zone");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(zone_exp && zone_code);
    ZY_TRY {
        double value = 0;
        *zone_code = OLDCLEAR_ask_object_clearance_zone(ZY_OLDCLEAR_DS(dataset), object, zone_exp, &value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_pair_clear_zone(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                            zy_tag_t* zone_exp, int* zone_code) {
    ZY_CLAIM("ZY_OLDCLEAR_ask_pair_clear_zone");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(zone_exp && zone_code);
    ZY_TRY {
        double value = 0;
        *zone_code = OLDCLEAR_ask_pair_clearance_zone(ZY_OLDCLEAR_DS(dataset), object1, object2, zone_exp, &value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_set_default_clear_zone(zy_tag_t dataset, zy_tag_t zone_exp) {
    ZY_CLAIM("ZY_OLDCLEAR_set_default_clear_zone");
    ZY_OLDCLEAR_DATASET(dataset);
    if (!zy_clear::is_expression(zone_exp)) return CLEAR_ERR_not_expression;
    ZY_TRY {
        OLDCLEAR_set_default_clear_zone(ZY_OLDCLEAR_DS(dataset), zone_exp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_set_object_clear_zone(zy_tag_t dataset, zy_tag_t object, zy_tag_t zone_exp) {
    ZY_CLAIM("ZY_OLDCLEAR_set_object_clear_zone");
    ZY_OLDCLEAR_DATASET(dataset);
    if (!zy_clear::is_expression(zone_exp)) return CLEAR_ERR_not_expression;
    ZY_TRY {
        OLDCLEAR_set_object_clearance_zone(ZY_OLDCLEAR_DS(dataset), object, zone_exp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_set_pair_clear_zone(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                            zy_tag_t zone_exp) {
    ZY_CLAIM("ZY_OLDCLEAR_set_pair_clear_zone");
    ZY_OLDCLEAR_DATASET(dataset);
    if (!zy_clear::is_expression(zone_exp)) return CLEAR_ERR_not_expression;
    ZY_TRY {
        const tag_t pair[2] = {object1, object2};
        OLDCLEAR_set_pairs_clearance_zone(ZY_OLDCLEAR_DS(dataset), 2, pair, zone_exp);
        return 0;
    }
    ZY_CATCH;
}

// --- Exclusion rules and pairs ------------------------------------------------------------

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_exclude_rules(zy_tag_t dataset, int* rule_mask) {
    ZY_CLAIM("ZY_OLDCLEAR_ask_exclude_rules");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(rule_mask);
    ZY_TRY {
        bool rules[4] = {false, false, false, false};
        OLDCLEAR_ask_exclude_rules(ZY_OLDCLEAR_DS(dataset), &rules[0], &rules[1], &rules[2], &rules[3]);
        *rule_mask = zy_clear::rules_mask(rules);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_set_exclude_rules(zy_tag_t dataset, int rule_mask) {
    ZY_CLAIM("ZY_OLDCLEAR_set_exclude_rules");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_CODE(zy_clear::rules_code(rule_mask));
    ZY_TRY {
        OLDCLEAR_set_exclude_rules(ZY_OLDCLEAR_DS(dataset), rule_mask & 1, rule_mask & 2, rule_mask & 4,
                                   rule_mask & 8);
        return 0;
    }
    ZY_CATCH;
}

// One byte is written: the bytes behind the caller's variable keep theirs.
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_is_pair_changed(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                        uint8_t* changed) {
    ZY_CLAIM("ZY_OLDCLEAR_is_pair_changed");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(changed);
    ZY_TRY {
        *changed = OLDCLEAR_is_pair_changed(ZY_OLDCLEAR_DS(dataset), object1, object2) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

// The text (133 bytes) is the caller's once the host has answered; when the
// host fails it is released and not handed out, as in the newer family.
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_is_pair_included(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                         uint8_t* included, int* reason, char** text) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_is_pair_included", false);
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(included && reason && text);
    char* buffer = nullptr;
    ZY_TRY {
        buffer = static_cast<char*>(SM_alloc_persistent(CLEAR_max_text + 1));
        buffer[0] = '\0';
        *included = OLDCLEAR_is_pair_included(ZY_OLDCLEAR_DS(dataset), object1, object2, reason, buffer) ? 1 : 0;
        *text = buffer;
        return 0;
    }
    catch (const std::exception& e) {
        int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_oldclear.cpp", __LINE__, 3));
        if (buffer) SM_free(buffer);
        return code;
    }
}

namespace {
int zy_oldclear_pair_setting(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, const char* text, bool exclude) {
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_CODE(zy_clear::text_code(text));
    ZY_TRY {
        const tag_t pair[2] = {object1, object2};
        OLDCLEAR_set_pairs_exclusion(ZY_OLDCLEAR_DS(dataset), 2, pair, exclude, text);
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_set_pair_exclusion(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                           const char* text) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_set_pair_exclusion", false);
    return zy_oldclear_pair_setting(dataset, object1, object2, text, true);
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_set_pair_inclusion(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                           const char* text) {
    ZY_CLAIM("ZY_OLDCLEAR_set_pair_inclusion");
    return zy_oldclear_pair_setting(dataset, object1, object2, text, false);
}

// --- Mode and preferences -----------------------------------------------------------------

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_analysis_mode(zy_tag_t dataset, int* mode) {
    ZY_CLAIM("ZY_OLDCLEAR_ask_analysis_mode");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(mode);
    ZY_TRY {
        int options = 0;
        return OLDCLEAR_ask_preferences(ZY_OLDCLEAR_DS(dataset), &options, mode);
    }
    ZY_CATCH;
}

// The option bits are written back as the host reported them.
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_set_analysis_mode(zy_tag_t dataset, int mode) {
    ZY_CLAIM("ZY_OLDCLEAR_set_analysis_mode");
    ZY_OLDCLEAR_DATASET(dataset);
    if (!zy_clear::is_mode(mode)) return CLEAR_ERR_bad_mode;
    ZY_TRY {
        int options = 0, old_mode = 0;
        OLDCLEAR_ask_preferences(ZY_OLDCLEAR_DS(dataset), &options, &old_mode);
        return OLDCLEAR_set_preferences(ZY_OLDCLEAR_DS(dataset), options, mode);
    }
    ZY_CATCH;
}

// The mode and the sixth save option are not in the record.
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_preferences(zy_tag_t dataset, ZY_NEWCLEAR_preferences_p_t preferences) {
    ZY_CLAIM("ZY_OLDCLEAR_ask_preferences");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(preferences);
    ZY_TRY {
        int mode = 0, sixth = 0;
        bool save = false;
        OLDCLEAR_ask_preferences(ZY_OLDCLEAR_DS(dataset), &preferences->option_bits, &mode);
        OLDCLEAR_ask_save_interf_options(ZY_OLDCLEAR_DS(dataset), &save, &preferences->layer, &preferences->color1,
                                         &preferences->color2, &preferences->color3, &sixth);
        preferences->save_interference = save ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

// The save options are written with the sixth as it was, then the option
// bits with the mode as it was.  The save argument is not checked (0 or
// not).  When the host fails after the save options were written, they are
// written back as they were, so that a refused call changes nothing.
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_set_preferences(zy_tag_t dataset, int options, int save, int layer,
                                                        int colour_1, int colour_2, int colour_3) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_set_preferences", false);
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_CODE(zy_clear::preferences_code(options, layer, colour_1, colour_2, colour_3));
    bool old_save = false, written = false;
    int old_layer = 1, old_colours[3] = {0, 0, 0}, sixth = 0;
    ZY_TRY {
        OLDCLEAR_ask_save_interf_options(ZY_OLDCLEAR_DS(dataset), &old_save, &old_layer, &old_colours[0],
                                         &old_colours[1], &old_colours[2], &sixth);
        OLDCLEAR_set_save_interf_options(ZY_OLDCLEAR_DS(dataset), save != 0, layer, colour_1, colour_2, colour_3,
                                         sixth);
        written = true;
        int options_now = 0, mode_now = 0;
        OLDCLEAR_ask_preferences(ZY_OLDCLEAR_DS(dataset), &options_now, &mode_now);
        OLDCLEAR_set_preferences(ZY_OLDCLEAR_DS(dataset), options, mode_now);
        return 0;
    }
    catch (const std::exception& e) {
        int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_oldclear.cpp", __LINE__, 3));
        if (written) {
            try {
                OLDCLEAR_set_save_interf_options(dataset, old_save, old_layer, old_colours[0], old_colours[1],
                                                 old_colours[2], sixth);
            } catch (const std::exception&) {
                // The dataset went with the failure: nothing to put back.
            }
        }
        return code;
    }
}

// --- The run and its results --------------------------------------------------------------

// The host's clearance callbacks are stored and emptied for the run and put
// back on every way out, a failed run included.
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_do_clearance_analysis(zy_tag_t dataset) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_do_clearance_analysis", false);
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_TRY {
        CLEAR_store_callbacks();
        CLEAR_reset_callbacks();
        int rc = 0;
        try {
            rc = OLDCLEAR_do_clearance_analysis(ZY_OLDCLEAR_DS(dataset));
        } catch (...) {
            CLEAR_restore_callbacks();
            throw;
        }
        CLEAR_restore_callbacks();
        return rc;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_count_interferences(zy_tag_t dataset, int* count) {
    ZY_CLAIM("ZY_OLDCLEAR_count_interferences");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(count);
    ZY_TRY {
        *count = OLDCLEAR_count_interferences(ZY_OLDCLEAR_DS(dataset));
        return 0;
    }
    ZY_CATCH;
}

// The walk: the cursor's two tags name the current pair (either NULL_TAG:
// the start); after the last pair both are NULL_TAG and the result 0.  Two
// tags that name no interference end it with 1185012 (both NULL_TAG).
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_next_interf(zy_tag_t dataset, zy_tag_t* object1, zy_tag_t* object2) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_ask_next_interf", false);
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(object1 && object2);
    ZY_TRY {
        tag_t current = NULL_TAG;
        int word = 0;
        if (*object1 && *object2 &&
            !OLDCLEAR_ask_objects_interfere(ZY_OLDCLEAR_DS(dataset), *object1, *object2, &current, &word)) {
            *object1 = *object2 = NULL_TAG;
            return CLEAR_ERR_no_interference;
        }
        tag_t next = OLDCLEAR_ask_next_interf(ZY_OLDCLEAR_DS(dataset), current, &word);
        if (!next) {
            *object1 = *object2 = NULL_TAG;
            return 0;
        }
        return OLDCLEAR_ask_interf_pair(ZY_OLDCLEAR_DS(dataset), next, object1, object2);
    }
    ZY_CATCH;
}

// A pair that does not interfere: type, flag, n_objects and extra are 0 and
// the rest of the record is left as it was.
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_interf_data(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                        ZY_NEWCLEAR_interf_data_p_t data) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_ask_interf_data", false);
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(data);
    ZY_TRY {
        tag_t interference = NULL_TAG;
        int word = 0;
        if (!OLDCLEAR_ask_objects_interfere(ZY_OLDCLEAR_DS(dataset), object1, object2, &interference, &word)) {
            data->type = 0;
            data->new_interf = 0;
            data->count = 0;
            data->number = 0;
            return 0;
        }
        tag_t first = NULL_TAG, second = NULL_TAG;
        bool flag = false;
        int rc = OLDCLEAR_ask_interf_data(ZY_OLDCLEAR_DS(dataset), interference, &first, &second, &data->type, &flag,
                                          &data->count, &data->objects, data->point1, data->point2, data->text,
                                          &data->number);
        data->new_interf = flag ? 1 : 0;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_delete_interf(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2) {
    ZY_CLAIM("ZY_OLDCLEAR_delete_interf");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_TRY { return OLDCLEAR_delete_interf(ZY_OLDCLEAR_DS(dataset), object1, object2); }
    ZY_CATCH;
}

ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_set_interf_text(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,
                                                        const char* text) {
    ZY_CLAIM("ZY_OLDCLEAR_set_interf_text");
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_CODE(zy_clear::text_code(text));
    ZY_TRY { return OLDCLEAR_set_interf_text(ZY_OLDCLEAR_DS(dataset), object1, object2, text); }
    ZY_CATCH;
}

// 1185027 before the first run, the record untouched.
ZY_API(e) ZY_NO_WRAPPER int ZY_OLDCLEAR_ask_results(zy_tag_t dataset, ZY_NEWCLEAR_summary_p_t results) {
    ::zy::TraceScope zy_claim_("ZY_OLDCLEAR_ask_results", false);
    ZY_OLDCLEAR_DATASET(dataset);
    ZY_OLDCLEAR_NEED(results);
    ZY_TRY {
        int block[CLEAR_summary_words] = {0};
        OLDCLEAR_ask_results(ZY_OLDCLEAR_DS(dataset), block);
        return zy_clear::public_summary(block, results->words) ? 0 : CLEAR_ERR_no_results;
    }
    ZY_CATCH;
}
