// The general clearance family: each ZY_CLEAR_<operation> is a traced
// entry point that hands its arguments unchanged to ZY_NEWCLEAR_<operation>
// and returns its result; it has no check of its own.  At the earliest level
// it first asks the host, on every call, whether the old analysis is in use
// (OLDCLEAR_using_old_clearance); then ZY_OLDCLEAR_<operation>
// (zy_oldclear.cpp) takes the arguments and gives the result instead.
#include "host/clear/oldclear.h"
#include "zy_clear.h"
#include "zy_frame.h"

namespace {
bool zy_clear_uses_old() { return zy::at_level(zy::Level::Earliest) && OLDCLEAR_using_old_clearance(); }
}  // namespace

#define ZY_CLEAR_FORWARD(op, ...)                                      \
    ZY_TRACE("ZY_CLEAR_" #op);                                         \
    if (zy_clear_uses_old()) return ZY_OLDCLEAR_##op(__VA_ARGS__);     \
    return ZY_NEWCLEAR_##op(__VA_ARGS__)


ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_analysis_mode(zy_tag_t dataset, int* mode) {
    ZY_CLEAR_FORWARD(ask_analysis_mode, dataset, mode);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_dataset_name(zy_tag_t dataset, char name[133]) {
    ZY_CLEAR_FORWARD(ask_dataset_name, dataset, name);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_dataset_version(zy_tag_t dataset, int* version) {
    ZY_CLEAR_FORWARD(ask_dataset_version, dataset, version);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_default_clear_zone(zy_tag_t dataset, zy_tag_t* zone_exp) {
    ZY_CLEAR_FORWARD(ask_default_clear_zone, dataset, zone_exp);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_exclude_rules(zy_tag_t dataset, int* rule_mask) {
    ZY_CLEAR_FORWARD(ask_exclude_rules, dataset, rule_mask);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_interf_data(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, ZY_NEWCLEAR_interf_data_p_t data) {
    ZY_CLEAR_FORWARD(ask_interf_data, dataset, object1, object2, data);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_next_dataset(zy_tag_t part, zy_tag_t* dataset) {
    ZY_CLEAR_FORWARD(ask_next_dataset, part, dataset);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_next_interf(zy_tag_t dataset, zy_tag_t* object1, zy_tag_t* object2) {
    ZY_CLEAR_FORWARD(ask_next_interf, dataset, object1, object2);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_num_lists(zy_tag_t dataset, int* count) {
    ZY_CLEAR_FORWARD(ask_num_lists, dataset, count);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_obj_all_but_list(zy_tag_t dataset, int list, int* count, zy_tag_t** objects) {
    ZY_CLEAR_FORWARD(ask_obj_all_but_list, dataset, list, count, objects);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_obj_list(zy_tag_t dataset, int list, int* list_type, int* count, zy_tag_t** objects) {
    ZY_CLEAR_FORWARD(ask_obj_list, dataset, list, list_type, count, objects);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_object_clear_zone(zy_tag_t dataset, zy_tag_t object, zy_tag_t* zone_exp, int* zone_code) {
    ZY_CLEAR_FORWARD(ask_object_clear_zone, dataset, object, zone_exp, zone_code);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_pair_clear_zone(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, zy_tag_t* zone_exp, int* zone_code) {
    ZY_CLEAR_FORWARD(ask_pair_clear_zone, dataset, object1, object2, zone_exp, zone_code);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_preferences(zy_tag_t dataset, ZY_NEWCLEAR_preferences_p_t preferences) {
    ZY_CLEAR_FORWARD(ask_preferences, dataset, preferences);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_ask_results(zy_tag_t dataset, ZY_NEWCLEAR_summary_p_t summary) {
    ZY_CLEAR_FORWARD(ask_results, dataset, summary);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_copy_dataset(zy_tag_t dataset, const char* new_name, int copy_option, zy_tag_t* new_dataset) {
    ZY_CLEAR_FORWARD(copy_dataset, dataset, new_name, copy_option, new_dataset);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_count_datasets(zy_tag_t part, int* count) {
    ZY_CLEAR_FORWARD(count_datasets, part, count);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_count_interferences(zy_tag_t dataset, int* count) {
    ZY_CLEAR_FORWARD(count_interferences, dataset, count);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_create_dataset(zy_tag_t part, const char* name, zy_tag_t* dataset) {
    ZY_CLEAR_FORWARD(create_dataset, part, name, dataset);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_delete_all(zy_tag_t part) {
    ZY_CLEAR_FORWARD(delete_all, part);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_delete_dataset(zy_tag_t dataset) {
    ZY_CLEAR_FORWARD(delete_dataset, dataset);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_delete_interf(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2) {
    ZY_CLEAR_FORWARD(delete_interf, dataset, object1, object2);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_do_clearance_analysis(zy_tag_t dataset) {
    ZY_CLEAR_FORWARD(do_clearance_analysis, dataset);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_find_dataset(zy_tag_t part, const char* name, zy_tag_t* dataset) {
    ZY_CLEAR_FORWARD(find_dataset, part, name, dataset);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_is_pair_changed(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, uint8_t* changed) {
    ZY_CLEAR_FORWARD(is_pair_changed, dataset, object1, object2, changed);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_is_pair_included(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, uint8_t* included, int* reason, char** text) {
    ZY_CLEAR_FORWARD(is_pair_included, dataset, object1, object2, included, reason, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_rename_dataset(zy_tag_t dataset, const char* new_name) {
    ZY_CLEAR_FORWARD(rename_dataset, dataset, new_name);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_set_analysis_mode(zy_tag_t dataset, int mode) {
    ZY_CLEAR_FORWARD(set_analysis_mode, dataset, mode);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_set_default_clear_zone(zy_tag_t dataset, zy_tag_t zone_exp) {
    ZY_CLEAR_FORWARD(set_default_clear_zone, dataset, zone_exp);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_set_exclude_rules(zy_tag_t dataset, int rule_mask) {
    ZY_CLEAR_FORWARD(set_exclude_rules, dataset, rule_mask);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_set_interf_text(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, const char* text) {
    ZY_CLEAR_FORWARD(set_interf_text, dataset, object1, object2, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_set_obj_list(zy_tag_t dataset, int list, int list_type, int count, const zy_tag_t* objects) {
    ZY_CLEAR_FORWARD(set_obj_list, dataset, list, list_type, count, objects);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_set_object_clear_zone(zy_tag_t dataset, zy_tag_t object, zy_tag_t zone_exp) {
    ZY_CLEAR_FORWARD(set_object_clear_zone, dataset, object, zone_exp);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_set_pair_clear_zone(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, zy_tag_t zone_exp) {
    ZY_CLEAR_FORWARD(set_pair_clear_zone, dataset, object1, object2, zone_exp);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_set_pair_exclusion(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, const char* text) {
    ZY_CLEAR_FORWARD(set_pair_exclusion, dataset, object1, object2, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_set_pair_inclusion(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, const char* text) {
    ZY_CLEAR_FORWARD(set_pair_inclusion, dataset, object1, object2, text);
}

// The old family takes the record's six values as its arguments.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_CLEAR_set_preferences(zy_tag_t dataset, ZY_NEWCLEAR_preferences_t preferences) {
    ZY_TRACE("ZY_CLEAR_set_preferences");
    if (zy_clear_uses_old())
        return ZY_OLDCLEAR_set_preferences(dataset, preferences.option_bits, preferences.save_interference,
                                           preferences.layer, preferences.color1, preferences.color2,
                                           preferences.color3);
    return ZY_NEWCLEAR_set_preferences(dataset, preferences);
}
