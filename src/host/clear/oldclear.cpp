// The old clearance services: each hands its work to the CLEAR_* service
// of the same job and answers in the old shape (oldclear.h).
#include "host/clear/oldclear.h"

#include <cstring>

#include "host/clear/clear.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"

extern "C" {

bool OLDCLEAR_using_old_clearance(void) {
    const char* v = ENV_translate_variable("ZYHOST_OLD_CLEARANCE");
    return v && std::strcmp(v, "1") == 0;
}

// --- Datasets ---------------------------------------------------------------------------

int OLDCLEAR_create_dataset(tag_t part, const char* name, tag_t* dataset) {
    return CLEAR_create_dataset(part, name, dataset);
}

int OLDCLEAR_find_dataset(tag_t part, const char* name, tag_t* dataset) {
    return CLEAR_find_dataset_for_zyapi(part, name, dataset);
}

int OLDCLEAR_count_datasets(tag_t part) { return CLEAR_count_datasets_for_zyapi(part); }

tag_t OLDCLEAR_ask_next_dataset(tag_t part, tag_t current) { return CLEAR_ask_next_dataset_for_zyapi(part, current); }

void OLDCLEAR_ask_dataset_name(tag_t dataset, char* name, int* version) {
    CLEAR_ask_dataset_name(dataset, name, version);
}

int OLDCLEAR_copy_dataset(tag_t dataset, const char* name, int option, tag_t* copy) {
    return CLEAR_copy_dataset(dataset, name, option, copy);
}

int OLDCLEAR_rename_dataset(tag_t dataset, const char* name) { return CLEAR_rename_dataset(dataset, name); }

void OLDCLEAR_delete_dataset(tag_t dataset) { CLEAR_delete_dataset(dataset); }

int OLDCLEAR_delete_all(tag_t part) { return CLEAR_delete_all(part); }

// --- Lists ------------------------------------------------------------------------------

int OLDCLEAR_ask_n_lists(tag_t dataset) { return CLEAR_ask_n_lists(dataset); }

int OLDCLEAR_ask_list_data(tag_t dataset, int* n_lists, int* kind1, int* kind2, int* word1, int* word2, int* count1,
                           int* count2) {
    tag_t list1 = 0, list2 = 0;
    CLEAR_ask_list_data(dataset, n_lists, kind1, kind2, &list1, &list2, count1, count2);
    *word1 = static_cast<int>(list1);
    *word2 = static_cast<int>(list2);
    return 0;
}

int OLDCLEAR_ask_obj_list(tag_t dataset, int list, tag_t* objects) {
    tag_t* host = nullptr;
    int count = 0;
    int rc = CLEAR_ask_obj_list(dataset, list, &count, &host);
    if (rc == 0 && count > 0) std::memcpy(objects, host, count * sizeof(tag_t));
    if (host) SM_free(host);
    return rc;
}

int OLDCLEAR_ask_obj_all_but_list(tag_t dataset, int list, tag_t** objects) {
    return CLEAR_ask_obj_all_but_list(dataset, list, objects);
}

int OLDCLEAR_set_obj_list(tag_t dataset, int list, int kind, int count, const tag_t* objects, int option) {
    return CLEAR_set_obj_list(dataset, list, kind, count, objects, option);
}

// --- Zones ------------------------------------------------------------------------------

void OLDCLEAR_ask_default_clear_zone(tag_t dataset, tag_t* zone, double* value) {
    CLEAR_ask_default_clear_zone(dataset, zone, value);
}

int OLDCLEAR_ask_object_clearance_zone(tag_t dataset, tag_t object, tag_t* zone, double* value) {
    return CLEAR_ask_object_clearance_zone(dataset, object, zone, value);
}

int OLDCLEAR_ask_pair_clearance_zone(tag_t dataset, tag_t object1, tag_t object2, tag_t* zone, double* value) {
    return CLEAR_ask_pair_clearance_zone(dataset, object1, object2, zone, value);
}

void OLDCLEAR_set_default_clear_zone(tag_t dataset, tag_t zone) { CLEAR_set_default_clear_zone(dataset, zone); }

void OLDCLEAR_set_object_clearance_zone(tag_t dataset, tag_t object, tag_t zone) {
    CLEAR_set_object_clearance_zone(dataset, object, zone);
}

void OLDCLEAR_set_pairs_clearance_zone(tag_t dataset, int count, const tag_t* objects, tag_t zone) {
    CLEAR_set_pairs_clearance_zone(dataset, count, objects, zone);
}

// --- Rules, pairs, preferences ----------------------------------------------------------

void OLDCLEAR_ask_exclude_rules(tag_t dataset, bool* rule1, bool* rule2, bool* rule3, bool* rule4) {
    CLEAR_ask_exclude_rules(dataset, rule1, rule2, rule3, rule4);
}

void OLDCLEAR_set_exclude_rules(tag_t dataset, bool rule1, bool rule2, bool rule3, bool rule4) {
    CLEAR_set_exclude_rules(dataset, rule1, rule2, rule3, rule4);
}

void OLDCLEAR_set_pairs_exclusion(tag_t dataset, int count, const tag_t* objects, bool exclude, const char* text) {
    CLEAR_set_pairs_exclusion(dataset, count, objects, exclude, text);
}

bool OLDCLEAR_is_pair_included(tag_t dataset, tag_t object1, tag_t object2, int* reason, char* text) {
    return CLEAR_is_pair_included(dataset, object1, object2, reason, text);
}

bool OLDCLEAR_is_pair_changed(tag_t dataset, tag_t object1, tag_t object2) {
    return CLEAR_is_pair_changed(dataset, object1, object2);
}

int OLDCLEAR_ask_preferences(tag_t dataset, int* options, int* mode) {
    CLEAR_ask_preferences(dataset, options, mode);
    return 0;
}

int OLDCLEAR_set_preferences(tag_t dataset, int options, int mode) { return CLEAR_set_preferences(dataset, options, mode); }

int OLDCLEAR_ask_save_interf_options(tag_t dataset, bool* save, int* layer, int* colour1, int* colour2, int* colour3,
                                     int* sixth) {
    CLEAR_ask_save_interf_options(dataset, save, layer, colour1, colour2, colour3, sixth);
    return 0;
}

int OLDCLEAR_set_save_interf_options(tag_t dataset, bool save, int layer, int colour1, int colour2, int colour3,
                                     int sixth) {
    CLEAR_set_save_interf_options(dataset, save, layer, colour1, colour2, colour3, sixth);
    return 0;
}

// --- The run and its results ------------------------------------------------------------

int OLDCLEAR_do_clearance_analysis(tag_t dataset) { return CLEAR_do_clearance_analysis(dataset, nullptr, nullptr); }

int OLDCLEAR_count_interferences(tag_t dataset) { return CLEAR_count_interferences(dataset, -1); }

int OLDCLEAR_ask_objects_interfere(tag_t dataset, tag_t object1, tag_t object2, tag_t* interference, int* word) {
    return CLEAR_ask_objects_interfere(dataset, -1, object1, object2, interference, word);
}

tag_t OLDCLEAR_ask_next_interf(tag_t dataset, tag_t current, int* word) {
    return CLEAR_ask_next_interf(dataset, -1, current, word);
}

int OLDCLEAR_ask_interf_pair(tag_t dataset, tag_t interference, tag_t* object1, tag_t* object2) {
    return CLEAR_ask_interf_pair(dataset, interference, object1, object2);
}

int OLDCLEAR_ask_interf_data(tag_t dataset, tag_t interference, tag_t* object1, tag_t* object2, int* type, bool* flag,
                             int* n_objects, tag_t** objects, double point1[3], double point2[3], char* text,
                             int* extra) {
    return CLEAR_ask_interf_data(dataset, interference, object1, object2, type, flag, n_objects, objects, point1,
                                 point2, text, extra, nullptr);
}

int OLDCLEAR_set_interf_text(tag_t dataset, tag_t object1, tag_t object2, const char* text) {
    return CLEAR_set_interf_text(dataset, -1, object1, object2, text);
}

int OLDCLEAR_delete_interf(tag_t dataset, tag_t object1, tag_t object2) {
    return CLEAR_delete_interf(dataset, -1, object1, object2);
}

int OLDCLEAR_ask_results(tag_t dataset, int summary[CLEAR_summary_words]) {
    CLEAR_summary_s block;
    CLEAR_ask_results(dataset, &block);
    std::memcpy(summary, block.words, sizeof block.words);
    return 0;
}

}  // extern "C"
