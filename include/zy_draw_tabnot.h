/* The drawing module's older tabular-note calls: a note as a grid
 * addressed by row and column numbers, one parameter record for the note
 * and one record per cell.  They work on the notes of zy_tabnot.h; a tag
 * may name a note or one of its sections.  No undo marks; every null
 * argument gives its position code; a tag that is neither a note nor a
 * section 3500014.
 *
 * Numbers: a note has a first row and a first column number; row number r
 * is body row r - first (plus 1 when the note has a title row), column c
 * column c - first; -1 stands for the first number, -2 for the last. */
#ifndef ZY_DRAW_TABNOT_H
#define ZY_DRAW_TABNOT_H

#include "zy_types.h"

ZY_BEGIN_C

/* border_type: 1 no head lines, 2 head lines, 3 head lines and a border
 * round each section.  fit: the cells get fit methods 6 and 7 (size the row
 * and the column to the text), else 1 (wrap). */
typedef struct ZY_DRAW_tabnot_params_s {
    double origin[3];
    int first_row;
    int first_column;
    int last_row;
    int last_column;
    int title_row;
    int title_column;
    double aspect_ratio;
    int border_type;
    double border_width;
    unsigned char title;
    unsigned char lines;
    unsigned char row_lines;
    unsigned char column_lines;
    unsigned char first_row_line;
    unsigned char first_column_line;
    unsigned char fit;
} ZY_DRAW_tabnot_params_t, *ZY_DRAW_tabnot_params_p_t;

/* entries: num_entries entries of 12 32-bit words (48 bytes), one per cell
 * as the layout placed it: row index (header rows -1 - index), column
 * index, section, flags (1 merged, 2 the region's top-left cell), then the
 * cell's box as doubles: lower-left x and y, width, height.  Allocated for
 * the caller (ZY_free). */
typedef struct ZY_DRAW_tabnot_layout_s {
    int first_row;
    int first_column;
    int last_row;
    int last_column;
    int num_entries;
    int *entries;
} ZY_DRAW_tabnot_layout_t, *ZY_DRAW_tabnot_layout_p_t;

/* horizontal_justification 1, 2, 3; vertical_justification 4, 5, 6.  A
 * read allocates text and font_name for the caller (ZY_free). */
typedef struct ZY_DRAW_tabnot_cell_s {
    char *text;
    char *font_name;
    double height;
    int horizontal_justification;
    int vertical_justification;
    double angle;
    unsigned char bold;
    unsigned char italic;
    unsigned char underline;
    unsigned char fit_method_3;
    unsigned char flag_5;
    unsigned char flag_6;
} ZY_DRAW_tabnot_cell_t, *ZY_DRAW_tabnot_cell_p_t;

/* position: the text's first line's baseline start (x, y) and height, as
 * doubles in six words; evaluated_text allocated for the caller. */
typedef struct ZY_DRAW_tabnot_cell_info_s {
    int position[6];
    char *evaluated_text;
    int reserved;
} ZY_DRAW_tabnot_cell_info_t, *ZY_DRAW_tabnot_cell_info_p_t;

int ZY_DRAW_ask_tabular_note_defaults(ZY_DRAW_tabnot_params_t *params);
int ZY_DRAW_create_tabular_note(const ZY_DRAW_tabnot_params_t *params, zy_tag_t *note);
int ZY_DRAW_ask_tabular_note_params(zy_tag_t note, ZY_DRAW_tabnot_params_t *params, ZY_DRAW_tabnot_layout_t *layout);
int ZY_DRAW_set_tabular_note_params(zy_tag_t note, const ZY_DRAW_tabnot_params_t *params);
/* 1405081 when the numbers name no cell. */
int ZY_DRAW_read_tabnot_cell(zy_tag_t note, int row, int column, ZY_DRAW_tabnot_cell_t *cell,
                             ZY_DRAW_tabnot_cell_info_t *info);
/* Grows the note until the numbers name a cell; no update (ZY_DRAW_update_tabnot). */
int ZY_DRAW_write_tabnot_cell(zy_tag_t note, int row, int column, const ZY_DRAW_tabnot_cell_t *cell);
int ZY_DRAW_delete_tabnot_cell(zy_tag_t note, int row, int column);
/* A number that names no row (column): 1405081. */
int ZY_DRAW_read_tabnot_row_hgt(zy_tag_t note, int row, double *height);
int ZY_DRAW_write_tabnot_row_hgt(zy_tag_t note, int row, double height);
int ZY_DRAW_read_tabnot_col_wdt(zy_tag_t note, int column, double *width);
int ZY_DRAW_write_tabnot_col_wdt(zy_tag_t note, int column, double width);
int ZY_DRAW_update_tabnot(zy_tag_t note);

ZY_END_C

#endif
