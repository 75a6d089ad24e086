/* Tabular notes: tables on drawings with sections, rows, columns and cells,
 * their preferences, cell texts with references, merging, sorting and
 * spreadsheet cells.
 *
 * A note has ordered lists of header rows, body rows, columns and
 * sections (positions from 0); a cell stands at each crossing of a row and
 * a column.  Rows and columns made by ZY_TABNOT_create_row and
 * ZY_TABNOT_create_column belong to no note until they are added.  The
 * layout (sections, borders, texts) is computed by the update: with
 * automatic update on (the default) each change updates its note, else
 * ZY_TABNOT_update does.
 *
 * Codes: 3500001 to 3500022 (ZY_get_fail_message gives their texts),
 * 1105050 a note whose content is locked, 1105051 one whose format is
 * locked (the previous level makes no lock tests).  A tag of another class,
 * or a deleted one, gives the class's code: 3500014 note, 3500015 section,
 * 3500016 row, 3500017 column, 3500018 cell.
 *
 * Interface levels: the previous level's cell record has no cell_flag
 * (define ZY_TABNOT_PREVIOUS_LEVEL before including this header); the
 * earliest level has older records of both kinds (define
 * ZY_TABNOT_EARLIEST_LEVEL) and lacks the exports marked "not at the
 * earliest level". */
#ifndef ZY_TABNOT_H
#define ZY_TABNOT_H

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_tabular_note_type 165
#define ZY_tabular_note_subtype 1
#define ZY_tabular_note_section_subtype 2
#define ZY_tabular_note_row_subtype 3
#define ZY_tabular_note_column_subtype 4
#define ZY_tabular_note_cell_subtype 5
#define ZY_parts_list_subtype 11
#define ZY_parts_list_row_subtype 12
#define ZY_parts_list_column_subtype 13

/* Section preferences.  header_location: 0 header rows left out of the
 * layout, 1 at each section's top, 2 at its bottom.  header_value: the
 * section height (0: no limit).  overflow_direction: 1 the next section to
 * the right, 2 to the left, 3 below, overflow_value apart.  attach_point:
 * the corner of the first section at the origin: 1 top left, 2 top right,
 * 3 bottom left, 4 bottom right.  border_flag (kept as given): an outline
 * round each section.  continuation_note_display 0, 1 or 2.  An ask export
 * allocates continuation_note_text for the caller (ZY_free). */
typedef struct ZY_TABNOT_section_prefs_s {
    int header_location;
    double header_value;
    int overflow_direction;
    double overflow_value;
    int attach_point;
    unsigned char border_flag;
    double border_width;
#ifndef ZY_TABNOT_EARLIEST_LEVEL
    int continuation_note_display;
    char *continuation_note_text;
#endif
} ZY_TABNOT_section_prefs_t, *ZY_TABNOT_section_prefs_p_t;

/* A line: color, font (0 draws no line), width code 0 to 3. */
typedef struct ZY_TABNOT_cfw_s {
    int color;
    int font;
    int width;
} ZY_TABNOT_cfw_t, *ZY_TABNOT_cfw_p_t;

/* Cell preferences.  format 1 to 24; precision at least 0; zero_display 0
 * to 2; font an index of the part's font table; text_height,
 * text_aspect_ratio and line_space_factor at least 1e-10,
 * character_space_factor at least -1e-10 (the previous level: 1e-10);
 * justifications 0 left/top, 1 centre/middle, 2 right/bottom; text_density
 * a width code 0 to 3; fit_methods: num_fit_methods (0 to 8) entries of 1
 * to 8 (1 wrap, 2 shrink the text height, 3 grow the row, 4 grow the
 * column, 5 narrow the characters, 6 size the row, 7 size the column, 8
 * clip); spreadsheet and spreadsheet_cell (sheet, row, column from 0) the
 * source of a spreadsheet cell.  An ask export allocates the four texts
 * for the caller (ZY_free each). */
typedef struct ZY_TABNOT_cell_prefs_s {
    int format;
    int precision;
    unsigned char format_flag;
    int zero_display;
    int font;
    double text_height;
    double text_aspect_ratio;
    int horizontal_justification;
    int vertical_justification;
    double text_angle;
    double slant_angle;
    unsigned char text_flag_1;
    unsigned char text_flag_2;
    unsigned char text_flag_3;
    double line_space_factor;
    double character_space_factor;
    unsigned char text_flag_4;
    int text_color;
    int text_density;
    ZY_TABNOT_cfw_t vertical_border;
    ZY_TABNOT_cfw_t horizontal_border;
    int num_fit_methods;
    int fit_methods[8];
#ifndef ZY_TABNOT_EARLIEST_LEVEL
    zy_tag_t spreadsheet;
    int spreadsheet_cell[3];
#endif
    char *texts[4];
#if !defined(ZY_TABNOT_PREVIOUS_LEVEL) && !defined(ZY_TABNOT_EARLIEST_LEVEL)
    unsigned char cell_flag;
#endif
} ZY_TABNOT_cell_prefs_t, *ZY_TABNOT_cell_prefs_p_t;

/* A column's sort setting: priority 0 none, 1 primary, 2 secondary;
 * ascending 1, descending 0. */
typedef struct ZY_TABNOT_sort_data_s {
    int priority;
    int ascending;
} ZY_TABNOT_sort_data_t, *ZY_TABNOT_sort_data_p_t;

/* --- Structure ------------------------------------------------------------ */
/* A note in the work part at `origin`, on the current drawing's sheet when
 * a drawing is shown, else in the work view; updated whatever the
 * automatic update says. */
int ZY_TABNOT_create(const ZY_TABNOT_section_prefs_t *prefs, const double origin[3], zy_tag_t *note);
/* A copy of the first note of the template part file (closed again): 3500022
 * when it holds none, 1105012 when it cannot be loaded. */
int ZY_TABNOT_create_from_template(const char *template_name, const double origin[3], zy_tag_t *note);
/* A free row (column); a height below -0.000001 gives 1105004. */
int ZY_TABNOT_create_row(double height, zy_tag_t *row);
int ZY_TABNOT_create_column(double width, zy_tag_t *column);
/* Index -1 or the count appends; other values outside 0..count give
 * 1105006; a row (column) placed already 1105005. */
int ZY_TABNOT_add_row(zy_tag_t note, zy_tag_t row, int index);
int ZY_TABNOT_add_header_row(zy_tag_t note, zy_tag_t row, int index);
int ZY_TABNOT_add_column(zy_tag_t note, zy_tag_t column, int index);
/* Takes a row (column) out of its note, its cells deleted; one of no note: 0. */
int ZY_TABNOT_remove_row(zy_tag_t row);
int ZY_TABNOT_remove_column(zy_tag_t column);

int ZY_TABNOT_ask_nm_rows(zy_tag_t note, int *count);
int ZY_TABNOT_ask_nm_header_rows(zy_tag_t note, int *count); /* not at the earliest level */
int ZY_TABNOT_ask_nm_columns(zy_tag_t note, int *count);
int ZY_TABNOT_ask_nm_sections(zy_tag_t note, int *count);
int ZY_TABNOT_ask_nm_rows_in_section(zy_tag_t section, int *count); /* not at the earliest level */
/* n from 0 to count - 1, else 1105005 (out not written). */
int ZY_TABNOT_ask_nth_row(zy_tag_t note, int n, zy_tag_t *row);
int ZY_TABNOT_ask_nth_header_row(zy_tag_t note, int n, zy_tag_t *row);
int ZY_TABNOT_ask_nth_column(zy_tag_t note, int n, zy_tag_t *column);
int ZY_TABNOT_ask_nth_section(zy_tag_t note, int n, zy_tag_t *section);
int ZY_TABNOT_ask_nth_row_in_section(zy_tag_t section, int n, zy_tag_t *row); /* not at the earliest level */
/* Direction 1 the next row (column) of its list, 2 the one before; NULL_TAG
 * at an end or for another direction. */
int ZY_TABNOT_ask_relative_row(zy_tag_t row, int direction, zy_tag_t *relative);
int ZY_TABNOT_ask_relative_column(zy_tag_t column, int direction, zy_tag_t *relative);
/* Owners: the out tag is set to NULL_TAG first (also before the
 * initialisation check).  Not at the earliest level. */
int ZY_TABNOT_ask_tabular_note_of_section(zy_tag_t section, zy_tag_t *note);
int ZY_TABNOT_ask_section_of_row(zy_tag_t row, zy_tag_t *section);
int ZY_TABNOT_ask_tabular_note_of_column(zy_tag_t column, zy_tag_t *note);
int ZY_TABNOT_ask_row_of_cell(zy_tag_t cell, zy_tag_t *row);
int ZY_TABNOT_ask_column_of_cell(zy_tag_t cell, zy_tag_t *column);
int ZY_TABNOT_ask_cell_at_row_col(zy_tag_t row, zy_tag_t column, zy_tag_t *cell);

int ZY_TABNOT_ask_row_height(zy_tag_t row, double *height);
/* A height (width) of 0 or less, or NaN: 1105005. */
int ZY_TABNOT_set_row_height(zy_tag_t row, double height);
int ZY_TABNOT_ask_column_width(zy_tag_t column, double *width);
int ZY_TABNOT_set_column_width(zy_tag_t column, double width);

/* The process-wide automatic update (only the low byte counts).  Neither
 * has trace hooks; not at the earliest level. */
int ZY_TABNOT_enable_automatic_update(unsigned char enable);
int ZY_TABNOT_update(zy_tag_t note);

/* --- Preferences ------------------------------------------------------------ */
int ZY_TABNOT_ask_default_section_prefs(ZY_TABNOT_section_prefs_t *prefs);
int ZY_TABNOT_set_default_section_prefs(const ZY_TABNOT_section_prefs_t *prefs);
int ZY_TABNOT_ask_default_cell_prefs(ZY_TABNOT_cell_prefs_t *prefs);
int ZY_TABNOT_set_default_cell_prefs(const ZY_TABNOT_cell_prefs_t *prefs);
int ZY_TABNOT_ask_section_prefs(zy_tag_t section, ZY_TABNOT_section_prefs_t *prefs);
int ZY_TABNOT_set_section_prefs(zy_tag_t section, const ZY_TABNOT_section_prefs_t *prefs);
int ZY_TABNOT_ask_cell_prefs(zy_tag_t cell, ZY_TABNOT_cell_prefs_t *prefs);
int ZY_TABNOT_set_cell_prefs(zy_tag_t cell, const ZY_TABNOT_cell_prefs_t *prefs);
/* Head lines of a row and of a column in a section (no trace hooks on the
 * ask exports); a null record: 1105005 (1105006 for the column's).  Not at
 * the earliest level. */
int ZY_TABNOT_ask_row_head_cfw(zy_tag_t row, ZY_TABNOT_cfw_t *cfw);
int ZY_TABNOT_set_row_head_cfw(zy_tag_t row, const ZY_TABNOT_cfw_t *cfw);
int ZY_TABNOT_ask_column_head_cfw(zy_tag_t column, zy_tag_t section, ZY_TABNOT_cfw_t *cfw);
int ZY_TABNOT_set_column_head_cfw(zy_tag_t column, zy_tag_t section, const ZY_TABNOT_cfw_t *cfw);

/* --- Cell text and merging -------------------------------------------------- */
/* The stored text (references as written) and the text as the last update
 * evaluated it ("<w$=@TITLE>" the part's attribute TITLE; "#TITLE?" when the
 * part has none), allocated for the caller (ZY_free). */
int ZY_TABNOT_ask_cell_text(zy_tag_t cell, char **text);
int ZY_TABNOT_ask_evaluated_cell_text(zy_tag_t cell, char **text);
int ZY_TABNOT_set_cell_text(zy_tag_t cell, const char *text);
/* The text's place: its first line's baseline start (x, y); a null
 * record: 1105005.  No trace hooks; not at the earliest level. */
typedef struct ZY_TABNOT_text_position_s {
    double x;
    double y;
} ZY_TABNOT_text_position_t;
int ZY_TABNOT_ask_cell_text_position(zy_tag_t cell, ZY_TABNOT_text_position_t *position);
/* Merges the rectangle of cells between the two corners (either way
 * round): 0, or 1 when the host refuses (corners in header and body rows,
 * of two notes, or over a merged region). */
int ZY_TABNOT_merge_cells(zy_tag_t start_cell, zy_tag_t end_cell);
int ZY_TABNOT_unmerge_cells(zy_tag_t cell);
/* The region of a merged cell: first row, first column, last row, last
 * column; four NULL_TAG for a cell not merged (set first, also before the
 * initialisation check).  Not at the earliest level. */
int ZY_TABNOT_ask_merge_info(zy_tag_t cell, zy_tag_t *first_row, zy_tag_t *first_column, zy_tag_t *last_row,
                             zy_tag_t *last_column);

/* --- Sorting and spreadsheet cells ------------------------------------------ */
/* Not at the earliest level.  A null record of the ask: 1105005. */
int ZY_TABNOT_ask_column_sort_data(zy_tag_t column, ZY_TABNOT_sort_data_t *sort_data);
int ZY_TABNOT_set_column_sort_data(zy_tag_t column, const ZY_TABNOT_sort_data_t *sort_data);
/* A stable sort of the body rows by the columns of priority 1, then 2;
 * texts compare as numbers when both read whole as decimals, else
 * bytewise.  Not at the earliest level. */
int ZY_TABNOT_sort(zy_tag_t note);
/* The cell becomes a spreadsheet cell showing (sheet, row, column) of the
 * spreadsheet (a workbook, type 213): 1105005, 1105006, 1105007 for a
 * sheet, row or column out of its range. */
int ZY_TABNOT_import_spreadsheet_cell(zy_tag_t spreadsheet, int sheet, int row, int column, zy_tag_t cell);
/* Only at the current level. */
int ZY_TABNOT_convert_to_non_spreadsheet_tabnote(zy_tag_t note);

ZY_END_C

#endif
