/* Drafting: the records in which the draft-aid and dimension inquiries
 * hand out what an annotation consists of (text blocks and their lines,
 * leaders, arrows, lines, arcs, symbol strokes), and their release.
 *
 * Every record tree handed out comes from the host's allocator and is the
 * caller's: release it with the ZY_DRF_free_* function of its root (one
 * walk of the whole tree).  A release checks the tree first: a count that
 * its array's block cannot hold, or a block the host did not hand out,
 * gives the code of the root argument and nothing is released. */
#ifndef ZY_DRF_INFO_H
#define ZY_DRF_INFO_H

#include "zy_drf.h"
#include "zy_drf_data.h"

ZY_BEGIN_C

/* One line of a text block. */
typedef struct ZY_DRF_text_line_s {
    int num_chars;      /* length of string, at most 132 */
    char string[133];   /* the line, cut to 132 characters at a whole character */
    int line_code;      /* the host's code of the line */
    int full_num_chars; /* length of full_string */
    char *full_string;  /* the whole line (allocated) */
} ZY_DRF_text_line_t, ZY_DRF_text_line_s;

/* One text block. */
typedef struct ZY_DRF_text_info_s {
    int text_type;            /* 1 to 7 */
    int font;                 /* a font of the part's font table */
    double block_values_1[2]; /* character height and width */
    double origin[3];         /* the block's start: x, y in the annotation's plane, z the annotation's */
    double block_values_2[6]; /* line pitch, gap, angle (degrees), block length, height, aspect ratio */
    int num_lines;
    ZY_DRF_text_line_s *lines;
} ZY_DRF_text_info_t, ZY_DRF_text_info_s;

/* A label's or a GD&T symbol's pieces. */
typedef struct ZY_DRF_label_info_s {
    int num_text;
    ZY_DRF_text_info_s *text_info;
    int num_leaders;
    ZY_DRF_leader_info_s *leader_info; /* one record for all the leaders */
    int num_arrows;
    ZY_DRF_arrow_info_s *arrow_info;
} ZY_DRF_label_info_t, ZY_DRF_label_info_s;

/* A GD&T symbol's pieces: the label's record. */
typedef ZY_DRF_label_info_s ZY_DRF_gdt_symbol_info_t, ZY_DRF_gdt_symbol_info_s;

typedef struct ZY_DRF_id_symbol_info_s {
    double size;
    int num_text;
    ZY_DRF_text_info_s *text_info;
    int num_leaders;
    ZY_DRF_leader_info_s *leader_info;
    int num_arrows;
    ZY_DRF_arrow_info_s *arrow_info;
} ZY_DRF_id_symbol_info_t, ZY_DRF_id_symbol_info_s;

/* One stroke of a symbol: pen up or down (flag), and a point of the
 * symbol's 128 by 128 grid. */
typedef struct ZY_DRF_symbol_stroke_s {
    int flag;
    int x;
    int y;
} ZY_DRF_symbol_stroke_t, ZY_DRF_symbol_stroke_s;

typedef struct ZY_DRF_ud_symbol_font_info_s {
    int font_values[2];
    double font_value;
    double parameters[2];
    int num_strokes;
    ZY_DRF_symbol_stroke_s *strokes;
} ZY_DRF_ud_symbol_font_info_t, ZY_DRF_ud_symbol_font_info_s;

/* A dimension's pieces. */
typedef struct ZY_DRF_dim_info_s {
    int num_text;
    ZY_DRF_text_info_s *text_info;
    int num_dim_lines;
    ZY_DRF_dim_line_info_s *dim_line_info; /* one record; its lines array holds num_dim_lines lines */
    int num_arcs;
    ZY_DRF_arc_info_s *arc_info;           /* the first holds the dimension's associations */
    int num_arrows;
    ZY_DRF_arrow_info_s *arrow_info;
} ZY_DRF_dim_info_t, ZY_DRF_dim_info_s;

/* --- Release ----------------------------------------------------------------
 * A NULL root (or a NULL record behind it) is nothing to release: 0. */
/* The blocks, their lines and each line's full string; *text_info becomes NULL. */
int ZY_DRF_free_text(int num_text, ZY_DRF_text_info_s **text_info);
/* Each symbol's strokes and the array; *font_info is left as it was (not to be used again). */
int ZY_DRF_free_font(int num_symbols, ZY_DRF_ud_symbol_font_info_s **font_info);
/* Texts, leader record (its lines, associations), arrows and the record;
 * the caller's pointer is left as it was (not to be used again). */
int ZY_DRF_free_label(ZY_DRF_label_info_s **label_info);
int ZY_DRF_free_gdtsymbol(ZY_DRF_gdt_symbol_info_s **gdt_info);
int ZY_DRF_free_idsymbol(ZY_DRF_id_symbol_info_s **id_info);
/* Texts, the dimension-line record (its lines, associations), arcs (the
 * first arc's associations once), arrows and the record. */
int ZY_DRF_free_dimension(ZY_DRF_dim_info_s **dim_info);

ZY_END_C

#endif
