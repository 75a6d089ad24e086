/* Drafting: symbol fonts and symbol-font files.
 *
 * A symbol-font file (".sbf") keeps stroke symbols by name; one file is
 * current for the whole process (none at the start).  A name with '/' is
 * the program's own file; a name without '/' (the customer default's and
 * "qv_default.sbf" too) is a file of the drafting-data folders (the host
 * setting ZYHOST_DRAFTING_DIRS, else the folder shipped with the host), and
 * a new one of such a name is made in the first folder that setting names.
 * Names have at most 251 characters.  A file that is missing where it must
 * be there, or is foreign, newer or damaged, gives 1175085 and leaves the
 * current file as it was.
 *
 * ZY_DRF_create_symbol_font defines a symbol in the current file from 1 to
 * 512 curves (more are cut to the first 512): their strokes on a 128 by 128
 * grid, relative to the base point A (of the two points, the one with the
 * smaller x) and B (the other's x, A's y).  ZY_DRF_place_symbol places a
 * symbol of the current file at a point object (type 25, subtype 10); the
 * symbol keeps its strokes in the part and follows the point through the
 * update.  Symbol names: 1 to 15 letters, digits, '_' or '-' (1175082).
 *
 * Codes: 1105000 not initialised; NULL records, names and outputs by their
 * position; 1175082 an illegal symbol name, 1175083 a name already in the
 * file, 1175084 a name not in it, 1175085 the file, 1175086 no current
 * file, 1175087 an anchor that is not a point, 1175088 coincident points,
 * 1175089 no symbol-font parameters, 1175090 invalid objects, 1175091 not a
 * drafting object, 1175092 no record to embed a symbol in, 1175154 not a
 * symbol of a symbol font, 1175008 an invalid tag. */
#ifndef ZY_DRF_SYMBOL_H
#define ZY_DRF_SYMBOL_H

#include "zy_drf.h"
#include "zy_drf_data.h"

ZY_BEGIN_C

/* The buffer ZY_DRF_ask_sbf_file writes: at most 256 characters and a
 * terminator. */
#define ZY_DRF_SBF_FILE_NAME_SIZE 257

typedef struct ZY_DRF_symbol_create_data_s {
    char symbol_name[16];   /* terminated; default " " */
    double angle;           /* degrees */
    double size_values[2];  /* drawn length and height (both > 0); 0, 0: the size settings */
    zy_tag_t anchor;        /* a point object */
} ZY_DRF_symbol_create_data_t, ZY_DRF_symbol_create_data_s;

typedef struct ZY_DRF_symbol_data_s {
    double anchor_point[3];
    double orientation_point[3];
    double angle;           /* degrees */
    double size_values[2];  /* drawn length and height */
    int symbol_id;          /* the symbol's font in its part */
} ZY_DRF_symbol_data_t, ZY_DRF_symbol_data_s;

/* One symbol of a file: kind_1, kind_2 the anchor's place on the grid;
 * value_1 the definition's factor; value_2 the orientation point's x on
 * the grid; value_3 the grid step in the definition's part units; kind_3
 * the number of stroke words. */
typedef struct ZY_DRF_sbf_symbol_s {
    int kind_1;
    int kind_2;
    double value_1;
    double value_2;
    double value_3;
    int kind_3;
    int spare;
} ZY_DRF_sbf_symbol_t, ZY_DRF_sbf_symbol_s;

/* size_type 0: value_1, value_2 a length and a height; any other: a scale
 * and an aspect ratio.  Values finite and above 0 (1105004). */
typedef struct ZY_DRF_uds_size_s {
    int size_type;
    double value_1;
    double value_2;
} ZY_DRF_uds_size_t, ZY_DRF_uds_size_s;

int ZY_DRF_set_specified_sbf_file(char *file_name);
/* The file the customer default "Drafting_SymbolFontFile" names, else
 * "qv_default.sbf". */
int ZY_DRF_set_customer_sbf_file(void);
int ZY_DRF_set_qvdefault_sbf_file(void);
/* Makes the file (an empty symbol-font file) unless a symbol-font file is
 * there already, which is kept as it is; then makes it current. */
int ZY_DRF_create_sbf_file(char *file_name);
/* file_name holds ZY_DRF_SBF_FILE_NAME_SIZE characters; no current file:
 * "" and 1175086. */
int ZY_DRF_ask_sbf_file(char *file_name);

/* factor below 0 becomes 1.  anchor_point and orientation_point: their x
 * must differ by more than the length tolerance (1175088). */
int ZY_DRF_create_symbol_font(char *symbol_name, double factor, double anchor_point[3], double orientation_point[3],
                              int num_objects, zy_tag_t objects[]);
int ZY_DRF_init_symbol_create_data(ZY_DRF_symbol_create_data_s *data);
int ZY_DRF_place_symbol(ZY_DRF_symbol_create_data_s *data, zy_logical_t flip, zy_logical_t mirror, zy_tag_t *symbol);
/* Embeds the symbol in the line or arc record of a drafting object
 * (type 25 or 26) nearest the anchor; at most 512 an object. */
int ZY_DRF_add_symbol_to_object(ZY_DRF_symbol_create_data_s *data, zy_tag_t drafting_object);
/* The symbols of a file in name order: names (ZY_free_string_array) and
 * records (ZY_free); 1 and nothing for a file without symbols.  Not at
 * the earliest level. */
int ZY_DRF_ask_symbol_data_from_name(char *file_name, char ***symbol_names, int *num_symbols,
                                     ZY_DRF_sbf_symbol_s **symbols);
int ZY_DRF_ask_symbol_data(zy_tag_t symbol, ZY_DRF_symbol_data_s *data);
/* The ids of the symbols embedded in the object's line records, then its
 * arc records; symbol_ids holds 512. */
int ZY_DRF_ask_symbols_used(zy_tag_t drafting_object, int *num_symbols, int symbol_ids[]);
int ZY_DRF_is_sbf_symbol(zy_tag_t symbol, zy_logical_t *is_sbf);
int ZY_DRF_ask_symbol_mirror_and_flip(zy_tag_t symbol, zy_logical_t *mirror, zy_logical_t *flip);
/* The size of symbols placed from now on whose own size values are 0, 0
 * (process-wide; scale 1 and aspect ratio 1 at the start). */
int ZY_DRF_set_uds_size(ZY_DRF_uds_size_s *size);
/* A symbol placed by length and height: size_type 0 with them; by scale:
 * size_type 1 with the scale and the aspect ratio. */
int ZY_DRF_ask_uds_object_size(zy_tag_t symbol, ZY_DRF_uds_size_s *size);

/* --- Custom symbols ------------------------------------------------------------
 * A custom symbol (type 25, subtype 10) is built from source objects: the
 * geometry (curves are copied into the symbol; other objects are taken in
 * as they are), text notes and a base object.  Making it takes the sources
 * into its definition and blanks them; they stay in the part and are the
 * symbol's pieces.  The symbol keeps copies of the geometry, so it keeps
 * its shape whatever becomes of the sources.  Its reference point is the
 * base object's point when that is a point, else the lower left corner of
 * the box around the geometry; the instance lies at `origin`, turned by
 * `angle` (degrees, about the absolute Z) and scaled by `scale` (above 0)
 * about it.  Its name is the base object's name (none when it has none).
 *
 * Each leader leaves the symbol's box at the position nearest its points
 * (1 to 9, rows from the upper left: the attachment locations are those of
 * the first and the last leader), passes its points and ends on its
 * object, which it follows when the object changes.
 *
 * Codes: 1105000 not initialised; a NULL record, a negative count, a NULL
 * array where a count is above 0, a current string outside -1 to the
 * number of strings less one, values that are not finite or a scale not
 * above 0: the record's position; 1175090 a geometry, base or entry
 * object that is no live object of the work part (an annotation among the
 * geometry too); 1175008 a text's note that is no note of the work part,
 * a leader's object that is not alive, a tag that names no object;
 * 1175092 no geometry and no texts; 1175091 not a drafting object;
 * 1175154 a symbol of a symbol font; 1175168 not a custom symbol; 1175067
 * a piece that was deleted; 3000004 a text type outside 0 to 5 or an
 * orientation outside 0 to 4.  A refused creation changes nothing. */

/* One text: `note` carries it; its last text block is replaced by the
 * text of its type: 0, 3 `text`; 1, 2 strings[current_string] (none for
 * -1); 4 the three `values` truncated toward zero; 5 the three values.
 * `title` is kept with the symbol.  Texts are cut to 132 characters. */
typedef struct ZY_DRF_custom_symbol_text_s {
    zy_tag_t note;
    int text_type;
    char *title;
    double values[3];
    char **strings;
    int num_strings;
    int current_string;
    char *text;
} ZY_DRF_custom_symbol_text_t, ZY_DRF_custom_symbol_text_s;

/* An entry of the definition: a word of the caller's and an object. */
typedef struct ZY_DRF_custom_symbol_entry_s {
    int word;
    zy_tag_t object;
} ZY_DRF_custom_symbol_entry_t, ZY_DRF_custom_symbol_entry_s;

/* The objects of the leaders: on creation `objects`, one object each;
 * as ZY_DRF_ask_custom_symbol_leader fills it, `data`, the symbol's
 * associativities (ZY_DRF_ask_associativity_data). */
typedef union ZY_DRF_leader_assoc_u {
    zy_tag_t *objects;
    ZY_DRF_associativity_data_s *data;
} ZY_DRF_leader_assoc_t;

/* One leader's points: num_points pointers to three doubles each.  On
 * creation points[0] lies next to the object; asked, the point next to
 * the symbol comes first. */
typedef struct ZY_DRF_leader_points_s {
    int num_points;
    double **points;
} ZY_DRF_leader_points_t, ZY_DRF_leader_points_s;

typedef struct ZY_DRF_leader_data_s {
    int num_leaders;
    ZY_DRF_leader_assoc_t assoc;
    int orientation; /* 0 none, 1 to 4; the same for all leaders */
    ZY_DRF_leader_points_s *leaders;
} ZY_DRF_leader_data_t, ZY_DRF_leader_data_s;

typedef struct ZY_DRF_custom_symbol_data_s {
    zy_tag_t *objects;
    int num_objects;
    ZY_DRF_custom_symbol_text_s *texts;
    int num_texts;
    zy_tag_t base_object;
    ZY_DRF_custom_symbol_entry_s *entries;
    int num_entries;
    ZY_DRF_leader_data_s *leader_data; /* NULL: no leaders */
    double angle;                      /* degrees */
    double scale;
    double origin[3];
} ZY_DRF_custom_symbol_data_t, ZY_DRF_custom_symbol_data_s;

/* Defaults: everything 0 and NULL, scale 1. */
int ZY_DRF_initialize_custom_symbol_data(ZY_DRF_custom_symbol_data_s *data);
int ZY_DRF_initialize_custom_symbol_text_data(ZY_DRF_custom_symbol_text_s *text);
int ZY_DRF_initialize_leader_data(ZY_DRF_leader_data_s *leader);
int ZY_DRF_create_custom_symbol_instance(ZY_DRF_custom_symbol_data_s *data, zy_tag_t *instance);
/* The geometry pieces, then each text's note: a new array (ZY_free). */
int ZY_DRF_ask_custom_symbol_pieces(zy_tag_t symbol, int *num_pieces, zy_tag_t **pieces);
/* A new record, released with ZY_DRF_free_leader_data.  Not at the
 * earliest level. */
int ZY_DRF_ask_custom_symbol_leader(zy_tag_t symbol, ZY_DRF_leader_data_s **leader_data);
/* Releases a record ZY_DRF_ask_custom_symbol_leader handed out (NULL or a
 * NULL record: nothing); *leader_data is left as it was.  Not at the
 * earliest level. */
int ZY_DRF_free_leader_data(ZY_DRF_leader_data_s **leader_data);
/* Not at the earliest level. */
int ZY_DRF_ask_custom_symbol_attach_locations(zy_tag_t symbol, int locations[2]);
/* *name: a new string (ZY_free), NULL when the symbol has no name.  At
 * the current level only. */
int ZY_DRF_ask_custom_symbol_name(zy_tag_t symbol, char **name);
int ZY_DRF_ask_custom_symbol_angle(zy_tag_t symbol, double *angle);
int ZY_DRF_ask_custom_symbol_scale(zy_tag_t symbol, double *scale);
/* The symbol is drawn again at its origin with the new value and its
 * leaders re-laid; an update runs.  Values finite, a scale above 0
 * (1105005). */
int ZY_DRF_set_custom_symbol_angle(zy_tag_t symbol, double angle);
int ZY_DRF_set_custom_symbol_scale(zy_tag_t symbol, double scale);

ZY_END_C

#endif
