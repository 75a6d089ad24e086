// The old clearance services (OLDCLEAR_*): the earliest level's face of
// the one clearance module.  They work on the same datasets (class
// CLEAR_dataset), lists, zones, rules, pairs, runs and results as the
// CLEAR_* services and answer in the shapes the earliest level's old
// family reads: list data with eight outputs, an interference found from
// its pair with five arguments, its data with twelve, the next one with
// three, the summary as the 27-word block, the save options with their
// sixth value.  Nothing here is a second analysis: every service hands
// its work to the CLEAR_* service of the same job (clear.h).
//
// C linkage, as the earliest level reaches the host by plain names.  The
// services raise host errors with codes (ERROR_raise) as the CLEAR_* ones
// do; those the interface hands on as results return them.
#pragma once
#include <cstdint>

#include "host/om/om.h"

extern "C" {

// Whether the old family serves the earliest level's general clearance
// exports: the host setting ZYHOST_OLD_CLEARANCE "1".
bool OLDCLEAR_using_old_clearance(void);

// --- Datasets ---------------------------------------------------------------------------

int OLDCLEAR_create_dataset(tag_t part, const char* name, tag_t* dataset);
int OLDCLEAR_find_dataset(tag_t part, const char* name, tag_t* dataset);
int OLDCLEAR_count_datasets(tag_t part);
// The dataset of the part after `current` (0: the first); 0 after the last.
tag_t OLDCLEAR_ask_next_dataset(tag_t part, tag_t current);
// name: a buffer of 133 characters.
void OLDCLEAR_ask_dataset_name(tag_t dataset, char* name, int* version);
int OLDCLEAR_copy_dataset(tag_t dataset, const char* name, int option, tag_t* copy);
int OLDCLEAR_rename_dataset(tag_t dataset, const char* name);
void OLDCLEAR_delete_dataset(tag_t dataset);
int OLDCLEAR_delete_all(tag_t part);

// --- Lists ------------------------------------------------------------------------------

int OLDCLEAR_ask_n_lists(tag_t dataset);
// The number of lists, the kinds and counts of both; `word1` and `word2`
// are always 0.  Returns 0.
int OLDCLEAR_ask_list_data(tag_t dataset, int* n_lists, int* kind1, int* kind2, int* word1, int* word2, int* count1,
                           int* count2);
// Fills `objects`, which holds the count that OLDCLEAR_ask_list_data gives
// for the list.  The host service "clearance lists" makes it answer a code
// on demand (tests), as CLEAR_ask_obj_list does.
int OLDCLEAR_ask_obj_list(tag_t dataset, int list, tag_t* objects);
// The objects list type 1 gathers that are not in the list (host
// allocation, null for none); returns the count.
int OLDCLEAR_ask_obj_all_but_list(tag_t dataset, int list, tag_t** objects);
int OLDCLEAR_set_obj_list(tag_t dataset, int list, int kind, int count, const tag_t* objects, int option);

// --- Zones ------------------------------------------------------------------------------

void OLDCLEAR_ask_default_clear_zone(tag_t dataset, tag_t* zone, double* value);
int OLDCLEAR_ask_object_clearance_zone(tag_t dataset, tag_t object, tag_t* zone, double* value);
int OLDCLEAR_ask_pair_clearance_zone(tag_t dataset, tag_t object1, tag_t object2, tag_t* zone, double* value);
void OLDCLEAR_set_default_clear_zone(tag_t dataset, tag_t zone);
void OLDCLEAR_set_object_clearance_zone(tag_t dataset, tag_t object, tag_t zone);
void OLDCLEAR_set_pairs_clearance_zone(tag_t dataset, int count, const tag_t* objects, tag_t zone);

// --- Rules, pairs, preferences ----------------------------------------------------------

void OLDCLEAR_ask_exclude_rules(tag_t dataset, bool* rule1, bool* rule2, bool* rule3, bool* rule4);
void OLDCLEAR_set_exclude_rules(tag_t dataset, bool rule1, bool rule2, bool rule3, bool rule4);
void OLDCLEAR_set_pairs_exclusion(tag_t dataset, int count, const tag_t* objects, bool exclude, const char* text);
// text: a buffer of 133 characters.
bool OLDCLEAR_is_pair_included(tag_t dataset, tag_t object1, tag_t object2, int* reason, char* text);
bool OLDCLEAR_is_pair_changed(tag_t dataset, tag_t object1, tag_t object2);
// The option bits and the analysis mode.  Returns 0.
int OLDCLEAR_ask_preferences(tag_t dataset, int* options, int* mode);
int OLDCLEAR_set_preferences(tag_t dataset, int options, int mode);
// The six save-interference options: save, layer, three colours and the
// sixth, which the interface never shows.  Return 0.
int OLDCLEAR_ask_save_interf_options(tag_t dataset, bool* save, int* layer, int* colour1, int* colour2, int* colour3,
                                     int* sixth);
int OLDCLEAR_set_save_interf_options(tag_t dataset, bool save, int layer, int colour1, int colour2, int colour3,
                                     int sixth);

// --- The run and its results ------------------------------------------------------------

// The run (the host service "clearance" fails it on demand).  The clearance
// callbacks are the CLEAR_* module's (CLEAR_store_callbacks and the rest).
int OLDCLEAR_do_clearance_analysis(tag_t dataset);
int OLDCLEAR_count_interferences(tag_t dataset);
// Non-zero when the pair interferes; `interference` is its handle (0 for
// none) and `word` its place among the dataset's interferences (-1: none).
int OLDCLEAR_ask_objects_interfere(tag_t dataset, tag_t object1, tag_t object2, tag_t* interference, int* word);
// The interference after `current` (0: the first); 0 after the last.
tag_t OLDCLEAR_ask_next_interf(tag_t dataset, tag_t current, int* word);
int OLDCLEAR_ask_interf_pair(tag_t dataset, tag_t interference, tag_t* object1, tag_t* object2);
// objects: host allocation (null for none).
int OLDCLEAR_ask_interf_data(tag_t dataset, tag_t interference, tag_t* object1, tag_t* object2, int* type, bool* flag,
                             int* n_objects, tag_t** objects, double point1[3], double point2[3], char* text,
                             int* extra);
int OLDCLEAR_set_interf_text(tag_t dataset, tag_t object1, tag_t object2, const char* text);
int OLDCLEAR_delete_interf(tag_t dataset, tag_t object1, tag_t object2);
// The host's summary block of 27 words (word 3, counting from 0, is 0
// before the first run).  Returns 0.
int OLDCLEAR_ask_results(tag_t dataset, int summary[27]);

}  // extern "C"
