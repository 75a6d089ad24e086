/* Clearance analysis: datasets of a part that check its bodies and body
 * occurrences against each other for interference and for intrusion into
 * clearance zones, and the results of their runs.
 *
 * Two families carry the same operations with the same arguments:
 * ZY_NEWCLEAR_* (no trace hooks) and the older ZY_CLEAR_* (traced; each
 * forwards to the ZY_NEWCLEAR_* operation of its name, or at the earliest
 * level to the old family ZY_OLDCLEAR_*, below).  Every export
 * returns 0 or an error code: 1105000 before initialisation, 1185015 for a
 * tag that is not exactly a clearance dataset, 1185010 for a tag that is not
 * a part, 1185018 for a null pointer, 1185017 for an empty or over-long name
 * (1 to 132 characters) or a text over 132 characters; the others at each
 * export.  Boolean outputs and inputs of this family are one byte.
 *
 * Memory: the array of ask_obj_list and of ask_obj_all_but_list, the
 * objects array of an interference record and the text of
 * is_pair_included (every family) are the caller's, freed with ZY_free. */
#ifndef ZY_CLEAR_H
#define ZY_CLEAR_H

#include "zy_types.h"

ZY_BEGIN_C

/* Preferences: option bits (only those of 0xBB: 1185023), whether to save
 * the geometry of hard interferences as bodies, their layer (1 to 256:
 * 1185025) and three colour numbers (0 to the colour count minus 1:
 * 1185026). */
typedef struct ZY_NEWCLEAR_preferences_s {
    int option_bits;
    uint8_t save_interference;
    int layer;
    int color1;
    int color2;
    int color3;
} ZY_NEWCLEAR_preferences_t, *ZY_NEWCLEAR_preferences_p_t;

/* One interference.  objects: the saved interference bodies (count of
 * them), an array the caller frees with ZY_free. */
typedef struct ZY_NEWCLEAR_interf_data_s {
    int type;           /* 1 soft (within the zone), 2 touching, 3 hard */
    uint8_t new_interf; /* found by the latest run and not by the one before */
    int count;
    zy_tag_t* objects;
    double point1[3]; /* on the first object of the pair */
    double point2[3]; /* on the second */
    char text[133];
    int number; /* the interference's number in its dataset */
} ZY_NEWCLEAR_interf_data_t, *ZY_NEWCLEAR_interf_data_p_t;

/* The summary of the latest run: 25 words (see docs/host/clear.md,
 * "Clearance analysis"). */
typedef struct ZY_NEWCLEAR_summary_s {
    int words[25];
} ZY_NEWCLEAR_summary_t, *ZY_NEWCLEAR_summary_p_t;

#define ZY_CLEAR_FAMILY(prefix)                                                                                   \
    int prefix##ask_analysis_mode(zy_tag_t dataset, int* mode);                                                  \
    int prefix##ask_dataset_name(zy_tag_t dataset, char name[133]);                                              \
    int prefix##ask_dataset_version(zy_tag_t dataset, int* version);                                             \
    int prefix##ask_default_clear_zone(zy_tag_t dataset, zy_tag_t* zone_exp);                                    \
    int prefix##ask_exclude_rules(zy_tag_t dataset, int* rule_mask);                                             \
    int prefix##ask_interf_data(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2,                            \
                                ZY_NEWCLEAR_interf_data_p_t data);                                               \
    int prefix##ask_next_dataset(zy_tag_t part, zy_tag_t* dataset);                                              \
    int prefix##ask_next_interf(zy_tag_t dataset, zy_tag_t* object1, zy_tag_t* object2);                         \
    int prefix##ask_num_lists(zy_tag_t dataset, int* count);                                                     \
    int prefix##ask_obj_all_but_list(zy_tag_t dataset, int list, int* count, zy_tag_t** objects);                \
    int prefix##ask_obj_list(zy_tag_t dataset, int list, int* list_type, int* count, zy_tag_t** objects);        \
    int prefix##ask_object_clear_zone(zy_tag_t dataset, zy_tag_t object, zy_tag_t* zone_exp, int* zone_code);    \
    int prefix##ask_pair_clear_zone(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, zy_tag_t* zone_exp,   \
                                    int* zone_code);                                                             \
    int prefix##ask_preferences(zy_tag_t dataset, ZY_NEWCLEAR_preferences_p_t preferences);                      \
    int prefix##ask_results(zy_tag_t dataset, ZY_NEWCLEAR_summary_p_t summary);                                  \
    int prefix##copy_dataset(zy_tag_t dataset, const char* new_name, int copy_option, zy_tag_t* new_dataset);    \
    int prefix##count_datasets(zy_tag_t part, int* count);                                                       \
    int prefix##count_interferences(zy_tag_t dataset, int* count);                                               \
    int prefix##create_dataset(zy_tag_t part, const char* name, zy_tag_t* dataset);                              \
    int prefix##delete_all(zy_tag_t part);                                                                       \
    int prefix##delete_dataset(zy_tag_t dataset);                                                                \
    int prefix##delete_interf(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2);                             \
    int prefix##do_clearance_analysis(zy_tag_t dataset);                                                         \
    int prefix##find_dataset(zy_tag_t part, const char* name, zy_tag_t* dataset);                                \
    int prefix##is_pair_changed(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, uint8_t* changed);        \
    int prefix##is_pair_included(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, uint8_t* included,       \
                                 int* reason, char** text);                                                      \
    int prefix##rename_dataset(zy_tag_t dataset, const char* new_name);                                          \
    int prefix##set_analysis_mode(zy_tag_t dataset, int mode);                                                   \
    int prefix##set_default_clear_zone(zy_tag_t dataset, zy_tag_t zone_exp);                                     \
    int prefix##set_exclude_rules(zy_tag_t dataset, int rule_mask);                                              \
    int prefix##set_interf_text(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, const char* text);         \
    int prefix##set_obj_list(zy_tag_t dataset, int list, int list_type, int count, const zy_tag_t* objects);     \
    int prefix##set_object_clear_zone(zy_tag_t dataset, zy_tag_t object, zy_tag_t zone_exp);                     \
    int prefix##set_pair_clear_zone(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, zy_tag_t zone_exp);    \
    int prefix##set_pair_exclusion(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, const char* text);      \
    int prefix##set_pair_inclusion(zy_tag_t dataset, zy_tag_t object1, zy_tag_t object2, const char* text);

/* The operations (both families):
 *  datasets:  create_dataset, find_dataset (1185011 when the part has none
 *             of that name), count_datasets, ask_next_dataset (NULL_TAG to
 *             start and at the end), ask_dataset_name (a buffer of 133),
 *             ask_dataset_version, copy_dataset (option 0 the settings, 1
 *             with the results, 2 the lists and preferences only; else
 *             1185016), rename_dataset, delete_dataset, delete_all; a name
 *             in use in the part gives 1185024;
 *  lists:     ask_num_lists; set_obj_list (list 1 or 2: 1185004; types 1
 *             every body and body occurrence of the part's assembly, 2 and
 *             4 the objects given, 5 the body occurrences of the part's
 *             components, -1 no second list (list 2 only); else 1185019;
 *             objects given must be bodies, body occurrences or faceted
 *             models: 1185022); ask_obj_list (for list 2 of a dataset with
 *             one list: type -1 and count 0); ask_obj_all_but_list;
 *  zones:     expressions (1185021 for another tag); a pair's zone beats
 *             the larger zone of its objects, which beats the default; the
 *             zone code: 2 the pair's own, 1 an object's, 0 the default;
 *  rules:     a mask of bits 0 to 3 (1185023 for others): 1 pairs within
 *             one component, 2 occurrences of one body, 4 a faceted model,
 *             8 both objects on one layer;
 *  pairs:     set_pair_exclusion, set_pair_inclusion (an inclusion beats
 *             a rule), is_pair_included with its reason (0 included, 1
 *             excluded, 2 included over a rule, 3 to 6 rules 1 to 4, 7 not
 *             formed by the lists) and text;
 *  run:       do_clearance_analysis; count_interferences (those the
 *             walk hands out: results whose objects are gone are not);
 *             ask_next_interf (both NULL_TAG to start and at the end; two
 *             tags that name no interference: 1185012, both set to
 *             NULL_TAG); ask_interf_data (a
 *             pair without interference: type, flag, count and number 0);
 *             set_interf_text; delete_interf (1185012 for a pair without
 *             interference); ask_results (1185027 before the first run);
 *             is_pair_changed (a body of the pair rebuilt, moved, cut or
 *             deformed in the assembly since the latest run);
 *  settings:  ask/set_preferences (setting keeps the mode),
 *             ask/set_analysis_mode (1, 2, 3, 6 or 11: else 1185020; keeps
 *             the option bits). */
ZY_CLEAR_FAMILY(ZY_NEWCLEAR_)
int ZY_NEWCLEAR_set_preferences(zy_tag_t dataset, ZY_NEWCLEAR_preferences_t preferences);
ZY_CLEAR_FAMILY(ZY_CLEAR_)
int ZY_CLEAR_set_preferences(zy_tag_t dataset, ZY_NEWCLEAR_preferences_t preferences);

/* The old clearance family, at the earliest level only: the same 37
 * operations with the same arguments, records, checks, codes and answers,
 * over the same datasets; its set_preferences takes the record's six
 * values as arguments (save: 0 or not).  At the earliest level each
 * ZY_CLEAR_* call goes to ZY_OLDCLEAR_* when the host is set to the old
 * analysis (the host setting ZYHOST_OLD_CLEARANCE "1"), else to
 * ZY_NEWCLEAR_*, and returns its result.  The records under the general
 * family's names: */
typedef ZY_NEWCLEAR_interf_data_t ZY_CLEAR_interf_data_t, *ZY_CLEAR_interf_data_p_t;
typedef ZY_NEWCLEAR_summary_t ZY_CLEAR_summary_t, *ZY_CLEAR_summary_p_t;
typedef ZY_NEWCLEAR_preferences_t ZY_CLEAR_preferences_t, *ZY_CLEAR_preferences_p_t;
ZY_CLEAR_FAMILY(ZY_OLDCLEAR_)
int ZY_OLDCLEAR_set_preferences(zy_tag_t dataset, int options, int save, int layer, int colour_1, int colour_2,
                                int colour_3);

#undef ZY_CLEAR_FAMILY

ZY_END_C

#endif
