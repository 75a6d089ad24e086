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

ZY_END_C

#endif
