/* Parts lists: tabular notes (type 165, subtype 11) whose rows fill
 * themselves from an assembly's components and chosen objects, with one row
 * per part, quantity and callout columns and attribute columns; manual and
 * attached rows, row locks, traversal settings and listings; the older
 * field and mode calls.
 *
 * A parts list is a tabular note: the ZY_TABNOT_ calls read and edit its
 * rows, columns and cells.  Its member rows are made by the update
 * (ZY_PLIST_update, or any update that finds it logged): one row per part
 * file of the components it lists and one per other member object; a row
 * keeps its tag while its part or object stays.  A column's field text
 * fills its cells in member rows: "$~Q" the row's quantity, "$~C" its
 * callout, "<w$=@TITLE>" the attribute TITLE of the row's part (else of
 * its object, else empty).
 *
 * Codes: 3500019 a tag that is no parts list (also a deleted one), 3500020
 * no parts-list row, 3500021 no parts-list column (no quantity column, for
 * the nested-assembly calls); the argument-position codes 1105004 ...; and
 * 1175188 a second parts list in a part while the variable
 * VRAX_UPDATE_ALL_ID_SYMBOLS_WITH_PLIST is "1", "yes" or "true".
 *
 * Interface levels: the records embed the tabular-note records of the
 * level (define ZY_TABNOT_PREVIOUS_LEVEL or ZY_TABNOT_EARLIEST_LEVEL
 * before including, as for zy_tabnot.h).  Not at the previous level:
 * ZY_PLIST_ask_tags, ZY_PLIST_update_all_plists, ZY_PLIST_ask_ldr_method,
 * ZY_PLIST_list_to_file; not at the earliest either: ZY_PLIST_update,
 * ZY_PLIST_ask_attached_rows and the two nested-assembly calls. */
#ifndef ZY_PLIST_H
#define ZY_PLIST_H

#include "zy_tabnot.h"
#include "zy_types.h"

ZY_BEGIN_C

/* Preferences of a parts list.  callout_mode 1: callouts renumbered in row
 * order at each update; 2: a row that stays keeps its callout, new rows
 * count on from the highest.  start_callout: the first callout ("A":
 * letters, past "Z" "AA"; "1": numbers; "": none; another text: that text
 * followed by 1, 2, ...).  sort_enabled: the update sorts the body rows by
 * the columns' sort settings (attached rows stay under their row).
 * ldr_method 1 to 4, display_mode 0 to 10, value_1, the texts and the
 * other flags are kept for the caller.  The ask exports allocate the four
 * texts and the section record's text for the caller (ZY_free each). */
typedef struct ZY_PLIST_prefs_s {
    ZY_TABNOT_section_prefs_t section_prefs;
    int callout_mode;
    int ldr_method;
    unsigned char flag_1;
    char *start_callout;
    int value_1;
    int display_mode;
    char *text_1;
    char *text_2;
    char *text_3;
    unsigned char flag_2;
    unsigned char sort_enabled;
    unsigned char flag_4;
    unsigned char flag_5;
    unsigned char flag_6;
} ZY_PLIST_prefs_t, *ZY_PLIST_prefs_p_t;

/* A column's preferences: the field text of its cells in member rows and
 * the preferences of its cells.  The ask exports allocate field_text and
 * the cell record's texts for the caller (ZY_free each). */
typedef struct ZY_PLIST_col_prefs_s {
    unsigned char flag1;
    char *field_text;
    ZY_TABNOT_cell_prefs_t cell_prefs;
    unsigned char flag2;
} ZY_PLIST_col_prefs_t, *ZY_PLIST_col_prefs_p_t;

/* Traversal settings.  flag_1: top level only (a subassembly is a row of
 * its own; its components are not listed), else every level.  flag_2:
 * walking every level, subassemblies get rows as well (else only parts
 * without components do).  flag_3: components on the "Empty" reference
 * set (or below one) are listed too (else left out, as a view hides
 * them). */
typedef struct ZY_PLIST_traversal_settings_s {
    unsigned char flag_1;
    unsigned char flag_2;
    unsigned char flag_3;
} ZY_PLIST_traversal_settings_t, *ZY_PLIST_traversal_settings_p_t;

/* A field column of ZY_PLIST_define_field: justification 1 left, 2 centre,
 * 3 right; the first two texts of the cells' preferences; format 1 text,
 * 2 to 4 numbers (precision for 3 and 4). */
typedef struct ZY_PLIST_field_s {
    int justification;
    char first_text[133];
    char second_text[133];
    int format;
    int reserved;
    int precision;
} ZY_PLIST_field_t, *ZY_PLIST_field_p_t;

/* --- Parts lists, preferences, columns ------------------------------------ */
/* In the work part at `origin`; updated at once. */
int ZY_PLIST_create(const ZY_PLIST_prefs_t *prefs, const double origin[3], zy_tag_t *plist);
/* A copy of the template part's first parts list (or first note): its
 * columns, header rows and settings.  A template that loads no part
 * returns 0 and leaves the out tag as it was. */
int ZY_PLIST_create_from_template(const char *template_name, const double origin[3], zy_tag_t *plist);
int ZY_PLIST_ask_prefs(zy_tag_t plist, ZY_PLIST_prefs_t *prefs);
int ZY_PLIST_set_prefs(zy_tag_t plist, const ZY_PLIST_prefs_t *prefs);
int ZY_PLIST_ask_default_prefs(ZY_PLIST_prefs_t *prefs);
int ZY_PLIST_set_default_prefs(const ZY_PLIST_prefs_t *prefs);
int ZY_PLIST_ask_default_col_prefs(ZY_PLIST_col_prefs_t *col_prefs);
int ZY_PLIST_ask_col_prefs(zy_tag_t column, ZY_PLIST_col_prefs_t *col_prefs);
int ZY_PLIST_set_col_prefs(zy_tag_t column, const ZY_PLIST_col_prefs_t *col_prefs);
/* A free column (add it with ZY_TABNOT_add_column): kind 1 callout, 2
 * quantity, other values general.  A width below -0.000001: 1105004. */
int ZY_PLIST_create_column(double width, const ZY_PLIST_col_prefs_t *col_prefs, int kind, zy_tag_t *column);
int ZY_PLIST_update(zy_tag_t plist);
int ZY_PLIST_update_all_plists(void);
/* Every parts list of the loaded parts: an array the caller frees with
 * ZY_free (NULL for none). */
int ZY_PLIST_ask_tags(zy_tag_t **plists, int *count);
/* Returns its argument (retiring); 1105000 when not initialised. */
zy_tag_t ZY_PLIST_ask_tag_of_note(zy_tag_t note);

/* --- Members, rows, traversal, listing ------------------------------------- */
/* component set: only a component (part occurrence) is taken, any other
 * object is ignored (0).  Clear: a member view, or an object that passes
 * the member test (body, curve, point, view, routing stock, group, or an
 * occurrence of one; a component); others give 1105006.  No update. */
int ZY_PLIST_add_object(zy_tag_t plist, unsigned char component, zy_tag_t object);
int ZY_PLIST_remove_object(zy_tag_t plist, unsigned char component, zy_tag_t object);
/* The members that resolve now (ZY_free); NULL for none. */
int ZY_PLIST_ask_objects(zy_tag_t plist, int *count, zy_tag_t **objects);
int ZY_PLIST_create_manual_row(double height, zy_tag_t *row);
int ZY_PLIST_attach_rows(zy_tag_t row, int count, const zy_tag_t *rows);
/* Of a row: the rows attached to it; of a parts list: its rows (header
 * rows first); of any other object none (count 0, NULL).  The count and
 * the array are cleared first; the array is the caller's (ZY_free), also
 * for a count of 0. */
int ZY_PLIST_ask_attached_rows(zy_tag_t row_or_plist, int *count, zy_tag_t **rows);
int ZY_PLIST_ask_row_lock(zy_tag_t row, unsigned char *locked);
int ZY_PLIST_set_row_lock(zy_tag_t row, int lock);
int ZY_PLIST_ask_traversal_settings(zy_tag_t plist, ZY_PLIST_traversal_settings_t *settings);
int ZY_PLIST_set_traversal_settings(zy_tag_t plist, const ZY_PLIST_traversal_settings_t *settings);
int ZY_PLIST_ask_nested_assy_parent_comp(zy_tag_t column, zy_tag_t *component);
int ZY_PLIST_set_nested_assy_parent_comp(zy_tag_t column, zy_tag_t component);
/* -1, or the method 1 to 4; a null out pointer 1105005. */
int ZY_PLIST_ask_ldr_method(zy_tag_t plist, int *method);
/* The evaluated table to the listing window: 1 when the list has no rows. */
int ZY_PLIST_list(zy_tag_t plist);
/* Appended to the file (overwrite 0) or replacing it: a line of 60 "=",
 * "Part list level: <level> ", then the table.  1 when the list has no
 * rows; a file that cannot be written gives the file layer's code. */
int ZY_PLIST_list_to_file(zy_tag_t plist, const char *file_name, int overwrite, const char *level);

/* --- Older calls (retiring) -------------------------------------------------- */
zy_tag_t ZY_PLIST_ask_tag(void);
int ZY_PLIST_create_note(zy_tag_t plist, const double placement[3], zy_tag_t *note);
/* Results 2 for an argument out of range. */
int ZY_PLIST_define_field(zy_tag_t plist, int position, const char *title, const char *second_title,
                          const char *attribute_title, const ZY_PLIST_field_t *field, int characters, int field_type,
                          unsigned char flags);
int ZY_PLIST_remove_field(zy_tag_t plist, int position);
int ZY_PLIST_set_fit_rules(zy_tag_t plist, const int rules[7]);
int ZY_PLIST_set_fit_char_sizes(zy_tag_t plist);
int ZY_PLIST_set_display_modes(zy_tag_t plist, const char *attribute_title, int sort_mode, int header_location,
                               int callout_style, int borders, int unused, int display_mode, double line_space_factor);
int ZY_PLIST_set_second_sort(zy_tag_t plist, const char *attribute_title, int sort_mode);
int ZY_PLIST_set_column_modes(zy_tag_t plist, int rows, int direction, int gap);
int ZY_PLIST_set_report_mode(zy_tag_t plist, int mode);
int ZY_PLIST_set_skip_level(zy_tag_t plist, int level);
int ZY_PLIST_set_frozen_level(zy_tag_t plist, int level);
int ZY_PLIST_add_entities(zy_tag_t plist, int count, const zy_tag_t *objects);
int ZY_PLIST_remove_entity(zy_tag_t plist, int count, const zy_tag_t *objects);

ZY_END_C

#endif
