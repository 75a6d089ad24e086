/* The part's font table: the numbered text fonts (from 1) its annotation
 * uses.  ZY_PART-level parts each hold one (a new part one font, the
 * host's stroke font "blockfont"); it is saved with the part and covered by
 * undo.  Type 0: a stroke font of the host's catalogue, which has a header;
 * type 1: a system font (a family the system's font configuration knows,
 * such as "DejaVu Sans"), which has style names.
 *
 * Names cross the interface in the locale's code set (the earlier levels
 * take and give the host's own encoding unchanged), at most 132 bytes.
 * Codes: 1855001 not a font table, 1855002 not in the catalogue, 1855003 no
 * such system font, 1855004 a bad name, 1855005 the table is full, 1855008
 * a system font without a name, 1855010 a font outside the table, 1855013
 * a font of the wrong type, 1855014 an unknown type. */
#ifndef ZY_QVFONT_H
#define ZY_QVFONT_H

#include "zy_types.h"

ZY_BEGIN_C

/* The header of a stroke font: cell width and height, baseline, ascent,
 * descent, first and last character, stroke count, version; aspect ratio,
 * slant (degrees), line spacing; the font's kind (1 monospaced). */
typedef struct ZY_QVFONT_font_header_s {
    int int_values[9];
    double real_values[3];
    int last_value;
} ZY_QVFONT_font_header_t, ZY_QVFONT_font_header_s;

int ZY_QVFONT_ask_number_of_fonts(zy_tag_t font_table, int *count);
/* A new string (ZY_free); NULL and 1855010 for a font outside the table. */
int ZY_QVFONT_ask_font_name(zy_tag_t font_table, int font, char **font_name);
int ZY_QVFONT_ask_font_type(zy_tag_t font_table, int font, int *type);
/* Adds a stroke font (type 0) or a system font (type 1) and gives its
 * number; a font already in the table gives its own number. */
int ZY_QVFONT_add_font(zy_tag_t font_table, int *font, const char *font_name);
int ZY_QVFONT_add_standard_font(zy_tag_t font_table, int *font, const char *font_name);
/* Replaces the entry keeping its type (_1: with the given type). */
int ZY_QVFONT_replace_font(zy_tag_t font_table, int font, const char *font_name);
int ZY_QVFONT_replace_font_1(zy_tag_t font_table, int font, int type, const char *font_name);
/* Stroke fonts only (1855013). */
int ZY_QVFONT_ask_font_header(zy_tag_t font_table, int font, ZY_QVFONT_font_header_s *header);
/* System fonts only (1855013): the count and a new array of new strings,
 * each freed with ZY_free, then the array. */
int ZY_QVFONT_ask_font_styles(zy_tag_t font_table, int font, int *num_styles, char ***styles);

/* The table of a part (0 for no part): not an export of the font module
 * of its own; the drafting preferences' text fonts are fonts of the work
 * part's table. */
zy_tag_t ZY_QVFONT__ask_table_of_part(zy_tag_t part);

/* Retiring: the name of font `font` of the work part's table into a buffer
 * of 17 characters; 1 and an empty string for a font outside the table or
 * a name of 17 characters or more. */
int ZY_DRF_get_char_font(int font, char *font_name);

ZY_END_C

#endif
