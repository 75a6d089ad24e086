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

/* --- Draft-aid inquiry ------------------------------------------------------
 * No initialisation check.  Text blocks: a dimension's main text, then one
 * block per appended location that holds lines; an ID symbol's upper and
 * lower text (one block each, when not empty); any other annotation's lines
 * as one block.  Each line comes whole (full_string) and cut to 132
 * characters at a whole character (string).  Text types: 1 a drafting
 * object's text, 1 to 5 a dimension's (1 its main text), 6 appended text,
 * 7 tolerance text.  The line code is the line's number in the
 * annotation's text (from 1).  A reference to another annotation of the
 * part in a line ("<@tag>" as written; "<@NAME>" shows nothing) comes as
 * that annotation's first text line (docs/text_tokens.md). */
/* 1175063 a null tag, 1175008 neither a drafting object nor a dimension;
 * 1175066 a dimension, note, label or GD&T symbol without text (text_info
 * not written).  *text_info: release with ZY_DRF_free_text. */
int ZY_DRF_ask_draft_aid_text_info(zy_tag_t drafting_aid, int *num_text, ZY_DRF_text_info_s **text_info);
/* Line records, arc records, text blocks, arrows and associations: 1175008
 * for an object that is neither a drafting object nor a dimension. */
int ZY_DRF_ask_number_blocks(zy_tag_t drafting_aid, int counts[5]);
/* 1 to 11; 1175005 a null tag, 1175008 not an ID symbol. */
int ZY_DRF_ask_id_symbol_type(zy_tag_t id_symbol, int *id_symbol_type);
/* The origin (absolute) and a new record (ZY_DRF_free_label): text blocks,
 * one leader record, and one arrow per leader.  1175063 a null tag;
 * 1175068 a dimension or another drafting object; 1175008 anything else.
 * The result is the leader inquiry's (the record is the caller's whatever
 * it is). */
int ZY_DRF_ask_label_info(zy_tag_t label, double origin[3], ZY_DRF_label_info_s **label_info);
/* As for labels; 1175070 for the wrong kind (ZY_DRF_free_gdtsymbol). */
int ZY_DRF_ask_gdt_symbol_info(zy_tag_t gdt_symbol, double origin[3], ZY_DRF_gdt_symbol_info_s **gdt_info);
/* As for labels, with the type and the size; 1175069 for the wrong kind
 * (ZY_DRF_free_idsymbol). */
int ZY_DRF_ask_id_symbol_info(zy_tag_t id_symbol, int *id_symbol_type, double origin[3],
                              ZY_DRF_id_symbol_info_s **id_info);

/* The border of an ID symbol as new arrays (ZY_free each): segments of six
 * doubles and arcs (only centre, radius and the angles set, radians, the
 * end greater than the start), in absolute coordinates, z the symbol
 * origin's.  The shape per type (1 circle, 2 divided circle, 3 square,
 * 4 divided square, 5 hexagon, 6 divided hexagon, 7 triangle apex up,
 * 8 apex down, 9 datum, 10 rounded box, 11 flag) is sized by the symbol's
 * size, turned by its ID symbol angle about the centre of its text box
 * (placed by its text box position) and, for the rounded box, as long as
 * its text and border margin need (docs/host/annot.md).  1175069 for an
 * object that is not an ID symbol; on a failure both arrays are released
 * and the outputs cleared. */
int ZY_DRF_ask_id_symbol_geometry(zy_tag_t id_symbol, int *num_lines, double (**lines)[6], int *num_arcs,
                                  ZY_DRF_arc_info_s **arcs);

/* The symbols of a user-defined symbol (type 25, subtype 10), one record
 * each (ZY_DRF_free_font): the font's two integers and double, real
 * parameters 2 and 3 of the symbol, and the font's strokes (an array of one
 * record per stroke word; the first num_strokes set: as many as the font
 * declares, never more than its words).  1175063 a null tag; 1175008 not a
 * user-defined symbol; 1175154 a symbol not made of symbol fonts; 1175067
 * no symbols, or a symbol whose font the part no longer holds (nothing
 * handed out). */
int ZY_DRF_ask_ud_symbol_font_info(zy_tag_t ud_symbol, int *num_symbols, ZY_DRF_ud_symbol_font_info_s **font_info);
/* A symbol font (type 194): its name (at most 15 bytes and a terminator)
 * and a new array of a stroke per stroke word (ZY_free; NULL for none).
 * 1175063 a null tag, 1175008 not a symbol font. */
int ZY_DRF_ask_embedded_uds_font_info(zy_tag_t symbol_font, char font_name[16], int *num_strokes,
                                      ZY_DRF_symbol_stroke_s **strokes);

/* --- Dimension inquiry and appended text ------------------------------------
 * No initialisation check but for ZY_DRF_ask_dimension_text. */

/* One group of appended lines: location 0 to 3 (host positions 3, 4, 1, 2;
 * a new dimension's appended lines are at location 1). */
typedef struct ZY_DRF_appended_text_s {
    int location;
    int num_lines;
    char **lines;
} ZY_DRF_appended_text_t, ZY_DRF_appended_text_s;

typedef struct ZY_DRF_folded_radius_info_s {
    double origin[3];
    double fold_angle;  /* as given at creation */
    double fold_offset; /* the fold line's length, from the fold location to the centre */
} ZY_DRF_folded_radius_info_t, ZY_DRF_folded_radius_info_s;

/* The dogleg of an ordinate dimension (include/zy_drf_ordinate.h): the
 * option it was made with (1 a dogleg) and its two values. */
typedef struct ZY_DRF_dogleg_info_s {
    int dogleg_flag;
    double dogleg_values[2];
} ZY_DRF_dogleg_info_t, ZY_DRF_dogleg_info_s;

/* An ordinate origin's data: its creation settings as read back. */
typedef struct ZY_DRF_ordorigin_info_s {
    int quadrant;           /* origin setting 1 */
    int origin_form;        /* origin setting 2 less one (3: shown by its name) */
    char name[133];         /* the origin's name when origin_form is 3, else empty */
    int origin_parameter_3; /* origin setting 3 (1: the origin's symbol shown) */
    int origin_parameter_4; /* the ordinate dimensions measured from it now */
} ZY_DRF_ordorigin_info_t, ZY_DRF_ordorigin_info_s;

/* An ordinate dimension (subtype 13 or 14) fills the record; any other
 * object returns 0 and leaves it as it was.  1175063 a null tag. */
int ZY_DRF_ask_dogleg_info(zy_tag_t dimension, ZY_DRF_dogleg_info_s *info);
/* The origin's data and a new array of its associations (ZY_free; NULL
 * for none).  1175063 a null tag, 1175008 not a dimension, 1175074 not an
 * ordinate origin. */
int ZY_DRF_ask_ordorigin_info(zy_tag_t origin, ZY_DRF_ordorigin_info_s *info, int *num_assoc,
                              ZY_DRF_assoc_info_s **assoc_info);

/* The subtype, the origin and a new record (ZY_DRF_free_dimension): text
 * blocks, lines with the associations, arrows, and for the angular, arc
 * length, radius, diameter, hole, concentric and folded radius kinds the
 * arcs.  1175063 a null tag, 1175071 a drafting object, 1175008 any other
 * object; else the text inquiry's status. */
int ZY_DRF_ask_dim_info(zy_tag_t dimension, int *subtype, double origin[3], ZY_DRF_dim_info_s **info);
/* Current level only.  The main text and the dual text (this system lays
 * out no dual text: 0 and NULL) as new arrays of new strings in the
 * locale's code set (ZY_free_string_array).  1175063 a null tag, 1175071
 * not a dimension. */
int ZY_DRF_ask_dimension_text(zy_tag_t dimension, int *num_main_text, char ***main_text_lines, int *num_second_text,
                              char ***second_text_lines);
/* The groups in location order (release with ZY_DRF_free_appended_text,
 * then ZY_free of the array); none: 0 and NULL.  1175005 a null tag,
 * 1175071 not a dimension. */
int ZY_DRF_ask_appended_text(zy_tag_t dimension, int *num_text, ZY_DRF_appended_text_s **text);
/* Replaces the lines of the locations given (the others keep theirs) and
 * runs the update.  1175005 a null tag; 1105005 num_text outside 1 to 4;
 * 1105006 a NULL array, a location outside 0 to 3 or given twice, a line
 * count below 0 or above 256 or lines NULL; 1175071 not a dimension;
 * 1175009 an ordinate origin or a dimension a tolerancing instance owns.
 * Nothing is changed on a failure. */
int ZY_DRF_set_appended_text(zy_tag_t dimension, int num_text, ZY_DRF_appended_text_s *text);
/* Releases each group's lines and line array (not the array of groups).
 * 0 records: 0; num_text outside 0 to 4: 1105004; NULL text, or groups the
 * host did not hand out: 1105005 and nothing released. */
int ZY_DRF_free_appended_text(int num_text, ZY_DRF_appended_text_s *text);
/* 1175063 a null tag, 1175008 not a dimension, 1175073 not a folded radius. */
int ZY_DRF_ask_folded_radius_info(zy_tag_t dimension, ZY_DRF_folded_radius_info_s *info);
/* The double form (1: the value is twice the distance) of a cylindrical
 * dimension.  *status: 2 until checked; 1 when the dimension has that form
 * already (nothing changed); 0 when changed (the dimension is measured
 * again).  1175063 a null tag; 1175001 a flag other than 0 or 1; 1175081
 * not a cylindrical dimension. */
int ZY_DRF_set_cyl_dim(zy_tag_t dimension, int double_flag, int *status);

/* The chamfer data of a chamfer dimension (its own settings). */
typedef struct ZY_DRF_chamfer_data_s {
    int form;          /* 1 to 4 (1175177) */
    int stub_type;     /* 1 to 4 (1175178) */
    int leader_type;   /* 1 or 2 (1175179) */
    int symbol_type;   /* 1 to 3 (1175180) */
    char *symbol_name; /* set: read, at most 27 bytes kept (cut at a whole
                        * character; NULL: empty); ask: a new copy (ZY_free) */
    double space_factor; /* > 0 (1175182) */
} ZY_DRF_chamfer_data_t, ZY_DRF_chamfer_data_s;

/* 1175063 a null tag; *is_chamfer whether the object is a chamfer dimension. */
int ZY_DRF_is_chamfer_dimension(zy_tag_t dimension, bool *is_chamfer);
/* 1175063 a null tag, 1175176 not a chamfer dimension. */
int ZY_DRF_ask_chamfer_dimension_data(zy_tag_t dimension, ZY_DRF_chamfer_data_s *data);
/* Checks the dimension, then the fields in the order of the record, then
 * sets them and runs the update (the text takes the form).  Nothing is
 * changed on a failure. */
int ZY_DRF_set_chamfer_dimension_data(zy_tag_t dimension, ZY_DRF_chamfer_data_s data);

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
