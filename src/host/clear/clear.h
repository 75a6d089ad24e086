// The host's clearance module: clearance datasets of a part, their
// settings, the run that checks their bodies against each other in the
// kernel, and its results.
//
// A dataset is an object of its part (class CLEAR_dataset, exactly: a
// subclass is no dataset to the interface).  It holds one or two object
// lists, clearance zones (a default, per object, per pair; expressions of
// the part), four exclusion rules, pairs excluded or included with a text,
// option bits and an analysis mode, the save settings of interference
// geometry, and the results of its last run: the interferences (a pair, a
// kind, a "new" flag, the saved bodies, two points, a text, a number) and a
// summary of 27 words.  Everything is stored with the part by its own
// serialiser and changed through OM_note_modify (undo rolls it back).
//
// Objects of the lists are bodies (type 70, subtype 0) and body
// occurrences (entity occurrences of bodies, which carry their prototype's
// type), and faceted models (type 139), which a run counts as not checked.
// A dataset keeps each object by persistent parts (the instance path of its
// component and the persistent id of its prototype), so lists, zones and
// pairs survive save and open; deleting an object drops it from every list,
// zone and pair.
//
// Meanings this host gives the module's values (see docs/host/clear.md,
// "Clearance analysis"): list types 1 (every body and body occurrence of
// the part's assembly, gathered at the run), 2 and 4 (explicit lists), 5
// (the body occurrences of the part's components only, gathered at the
// run), -1 (no second list); the rules; the option bits; the modes; the
// copy options; the interference kinds and numbers; the summary words.
//
// The functions raise host errors with codes (ERROR_raise); those the
// interface hands on as results return them.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/assy/assy.h"
#include "host/om/om.h"

// Codes of the clearance module; the host holds their texts.
constexpr int CLEAR_ERR_bad_list_number = 1185004;
constexpr int CLEAR_ERR_not_part = 1185010;
constexpr int CLEAR_ERR_not_dataset = 1185015;
constexpr int CLEAR_ERR_bad_copy_option = 1185016;
constexpr int CLEAR_ERR_bad_name = 1185017;
constexpr int CLEAR_ERR_null_pointer = 1185018;
constexpr int CLEAR_ERR_bad_list_type = 1185019;
constexpr int CLEAR_ERR_bad_mode = 1185020;
constexpr int CLEAR_ERR_not_expression = 1185021;
constexpr int CLEAR_ERR_bad_object = 1185022;
constexpr int CLEAR_ERR_bad_bits = 1185023;
constexpr int CLEAR_ERR_name_used = 1185024;  // a dataset of that name exists in the part
constexpr int CLEAR_ERR_bad_layer = 1185025;
constexpr int CLEAR_ERR_bad_colour = 1185026;
constexpr int CLEAR_ERR_no_results = 1185027;
// Found no dataset, or no interference, of what was asked.
constexpr int CLEAR_ERR_not_found = 1185011;
constexpr int CLEAR_ERR_no_interference = 1185012;

constexpr size_t CLEAR_max_text = 132;
constexpr int CLEAR_option_mask = 0xBB;
constexpr int CLEAR_summary_words = 27;

// Option bits (the others of 0xBB are kept and change nothing here).
constexpr int CLEAR_option_no_touching = 0x01;  // touching pairs are not reported
constexpr int CLEAR_option_no_soft = 0x02;      // pairs within their zone are not reported
constexpr int CLEAR_option_keep_text = 0x10;    // an interference found again keeps its text

// Interference kinds (the public type).
constexpr int CLEAR_kind_soft = 1;
constexpr int CLEAR_kind_touching = 2;
constexpr int CLEAR_kind_hard = 3;

// Reasons of CLEAR_is_pair_included.
enum CLEAR_reason {
    CLEAR_reason_included = 0,         // the lists form the pair and nothing excludes it
    CLEAR_reason_excluded = 1,         // excluded by the user (the text is the user's)
    CLEAR_reason_user_included = 2,    // included by the user over a rule (the user's text)
    CLEAR_reason_rule_component = 3,   // rule 1: both in one component
    CLEAR_reason_rule_prototype = 4,   // rule 2: occurrences of one body
    CLEAR_reason_rule_faceted = 5,     // rule 3: a faceted model
    CLEAR_reason_rule_layer = 6,       // rule 4: both on one layer
    CLEAR_reason_not_in_lists = 7,     // the lists do not form the pair
};

// An object of a dataset by persistent parts: the instance path of its
// component from the dataset's part (empty for an object of the part
// itself) and the persistent id of the object (the prototype's, for an
// occurrence) in the part that holds it.
using CLEAR_ref = ASSY_occ_ref;
using CLEAR_pair = std::pair<CLEAR_ref, CLEAR_ref>;  // ordered: first < second

struct CLEAR_list {
    int type = 1;
    std::vector<CLEAR_ref> objects;  // explicit lists only
};

struct CLEAR_pair_setting {
    bool excluded = false;
    std::string text;
};

struct CLEAR_interference {
    CLEAR_pair pair;
    int kind = 0;
    bool is_new = false;
    std::vector<tag_t> bodies;  // saved interference bodies, in the dataset's part
    double point1[3] = {0, 0, 0};
    double point2[3] = {0, 0, 0};
    std::string text;
    int number = 0;
};

// Where an object sat at a run: its kernel body and its placement.
struct CLEAR_key {
    uint64_t kernel_id = 0;
    double placement[12] = {0};
    bool operator==(const CLEAR_key& o) const;
};

// What a dataset is set to.
struct CLEAR_settings {
    std::string name;
    int version = 1;  // counts the dataset's changes and runs
    CLEAR_list list1, list2{-1, {}};
    tag_t default_zone = 0;
    std::map<CLEAR_ref, tag_t> object_zones;
    std::map<CLEAR_pair, tag_t> pair_zones;
    bool rules[4] = {false, false, false, false};
    std::map<CLEAR_pair, CLEAR_pair_setting> pairs;
    int options = 0;
    int mode = 1;
    bool save = false;
    int layer = 1;
    int colours[3] = {0, 0, 0};
    int save_extra = 0;
};

// What its last run found.
struct CLEAR_results {
    std::vector<CLEAR_interference> interferences;
    int summary[CLEAR_summary_words] = {0};
    int next_number = 1;
    std::map<CLEAR_ref, CLEAR_key> keys;  // where each checked object sat
};

namespace TRX {

class CLEAR_dataset : public OM::Object {
    TRX_OM_CLASS(CLEAR_dataset, OM::Object)
public:
    int EntityType() const override { return 180; }
    CLEAR_settings settings;
    CLEAR_results results;
    // While loading: persistent ids of the tags of the settings and results.
    uint64_t default_zone_pid = 0;
    std::map<CLEAR_ref, uint64_t> object_zone_pids;
    std::map<CLEAR_pair, uint64_t> pair_zone_pids;
    std::vector<std::vector<uint64_t>> body_pids;
};

// A subclass that the interface refuses as a dataset (made by tests only).
class CLEAR_dataset_variant : public CLEAR_dataset {
    TRX_OM_CLASS(CLEAR_dataset_variant, CLEAR_dataset)
};

}  // namespace TRX

// The dataset class for code outside the host library.
TRX::OM::ClassId CLEAR_dataset_class_id();
// A dataset of the subclass, for tests.
tag_t CLEAR__create_variant_dataset(tag_t part, const char* name);

// --- Datasets --------------------------------------------------------------------

int CLEAR_create_dataset(tag_t part, const char* name, tag_t* dataset);
int CLEAR_find_dataset_for_zyapi(tag_t part, const char* name, tag_t* dataset);
int CLEAR_count_datasets_for_zyapi(tag_t part);
tag_t CLEAR_ask_next_dataset_for_zyapi(tag_t part, tag_t previous);
// name: a buffer of 133 characters or null.
void CLEAR_ask_dataset_name(tag_t dataset, char* name, int* version);
// option 0: the settings; 1: the settings and the results; 2: the lists
// and the preferences only.
int CLEAR_copy_dataset(tag_t dataset, const char* name, int option, tag_t* copy);
int CLEAR_rename_dataset(tag_t dataset, const char* name);
void CLEAR_delete_dataset(tag_t dataset);
int CLEAR_delete_all(tag_t part);

// --- Lists ------------------------------------------------------------------------

int CLEAR_ask_n_lists(tag_t dataset);
// The types and counts of both lists (the two list tags are always 0).
void CLEAR_ask_list_data(tag_t dataset, int* n_lists, int* type1, int* type2, tag_t* list1, tag_t* list2, int* count1,
                         int* count2);
// The objects of a list (host allocation, null for none); the count.  The
// host service "clearance lists" makes it answer a code on demand (tests).
int CLEAR_ask_obj_list(tag_t dataset, int list, int* count, tag_t** objects);
// The objects of the part that list type 1 gathers and that are not in
// the list (host allocation); returns the count.
int CLEAR_ask_obj_all_but_list(tag_t dataset, int list, tag_t** objects);
// Types 1, 5 and -1 do not read the array; 2 and 4 take the objects given.
int CLEAR_set_obj_list(tag_t dataset, int list, int type, int count, const tag_t* objects, int option);
// Whether an object may stand in an explicit list.
bool CLEAR_is_list_object(tag_t object);

// --- Zones --------------------------------------------------------------------------

void CLEAR_ask_default_clear_zone(tag_t dataset, tag_t* exp, double* value);
// 1 when the object has a zone of its own, 0 when the default applies.
int CLEAR_ask_object_clearance_zone(tag_t dataset, tag_t object, tag_t* exp, double* value);
// 2 when the pair has a zone of its own, 1 when the larger object zone
// applies, 0 the default.
int CLEAR_ask_pair_clearance_zone(tag_t dataset, tag_t object1, tag_t object2, tag_t* exp, double* value);
void CLEAR_set_default_clear_zone(tag_t dataset, tag_t exp);
void CLEAR_set_object_clearance_zone(tag_t dataset, tag_t object, tag_t exp);
void CLEAR_set_pairs_clearance_zone(tag_t dataset, int count, const tag_t* objects, tag_t exp);

// --- Rules, pairs, preferences ---------------------------------------------------------

void CLEAR_ask_exclude_rules(tag_t dataset, bool* rule1, bool* rule2, bool* rule3, bool* rule4);
void CLEAR_set_exclude_rules(tag_t dataset, bool rule1, bool rule2, bool rule3, bool rule4);
void CLEAR_set_pairs_exclusion(tag_t dataset, int count, const tag_t* objects, bool exclude, const char* text);
// text: a buffer of 133 characters.
bool CLEAR_is_pair_included(tag_t dataset, tag_t object1, tag_t object2, int* reason, char* text);
void CLEAR_ask_preferences(tag_t dataset, int* options, int* mode);
int CLEAR_set_preferences(tag_t dataset, int options, int mode);
void CLEAR_ask_save_interf_options(tag_t dataset, bool* save, int* layer, int* colour1, int* colour2, int* colour3,
                                   int* extra);
void CLEAR_set_save_interf_options(tag_t dataset, bool save, int layer, int colour1, int colour2, int colour3,
                                   int extra);
// The colours the save settings may name: 0 (the body's own colour) to
// the last of the displayed part's palette (UICO_ask_color_count, disp/color.h).

// --- The run and its results ------------------------------------------------------------

// Routines the run tells of its start and end (process-wide, reset with
// the host).
using CLEAR_callback_t = void (*)(tag_t dataset, int event);  // 0 start, 1 end
void CLEAR_add_callback(CLEAR_callback_t callback);
int CLEAR_count_callbacks();
void CLEAR_store_callbacks();
void CLEAR_reset_callbacks();
void CLEAR_restore_callbacks();

namespace TRX {
class OM_tag_map;
}
// The run (the host service "clearance" fails it on demand).  Returns 0.
int CLEAR_do_clearance_analysis(tag_t dataset, TRX::OM_tag_map* map, bool* flag);

// Interferences are named by their number (a handle, 0 for none); the
// selector is -1 (every interference).
int CLEAR_count_interferences(tag_t dataset, int selector);
int CLEAR_ask_objects_interfere(tag_t dataset, int selector, tag_t object1, tag_t object2, tag_t* interference,
                                int* index);
tag_t CLEAR_ask_next_interf(tag_t dataset, int selector, tag_t previous, int* index);
int CLEAR_ask_interf_pair(tag_t dataset, tag_t interference, tag_t* object1, tag_t* object2);
// objects: host allocation (null for none).
int CLEAR_ask_interf_data(tag_t dataset, tag_t interference, tag_t* object1, tag_t* object2, int* type, bool* flag,
                          int* count, tag_t** objects, double point1[3], double point2[3], char* text, int* number,
                          void* optional);
int CLEAR_set_interf_text(tag_t dataset, int selector, tag_t object1, tag_t object2, const char* text);
int CLEAR_delete_interf(tag_t dataset, int selector, tag_t object1, tag_t object2);

struct CLEAR_summary_s {
    int words[CLEAR_summary_words];
};
void CLEAR_ask_results(tag_t dataset, CLEAR_summary_s* summary);
bool CLEAR_is_pair_changed(tag_t dataset, tag_t object1, tag_t object2);

// The earliest level's old clearance services are this module's other
// face (oldclear.h).
#include "host/clear/oldclear.h"
