/* Weld symbols on drawings: a weld symbol is a drafting annotation with one
 * leader (a label of its own kind: ZY_DRF_ask_label_info reads its origin,
 * text and leader) that carries two halves, values, strings, a real value
 * and the name of its drafting standard.  A compound symbol adds a second
 * symbol to each half; seams mark the curves and edges a weld runs along.
 *
 * Ownership: the caller owns its records.  After ZY_DRF_ask_weld_symbol the
 * caller releases `strings` with ZY_free_string_array(n_strings, strings)
 * and the label record with ZY_DRF_free_label.
 *
 * Codes: 1175063 a NULL_TAG symbol or seam object; 1175003 and 1175004 a
 * missing first or second compound half; 1175093 an object a top seam
 * cannot run over; 1175403 a symbol type outside 0 to 23 (or a stored host
 * type without a public code); 1175404 an object that is no weld symbol;
 * 3155005 a type a compound symbol cannot take; 1175001 a string count
 * outside 0 to ZY_DRF_WELD_MAX_STRINGS or a NULL or over-long string. */
#ifndef ZY_DRF_WELD_H
#define ZY_DRF_WELD_H

#include <stdint.h>

#include "zy_drf_info.h"
#include "zy_types.h"

ZY_BEGIN_C

#define ZY_DRF_WELD_TEXT_SIZE 133     /* a text and its terminator */
#define ZY_DRF_WELD_STANDARD_SIZE 32
#define ZY_DRF_WELD_MAX_STRINGS 256   /* strings of at most 132 bytes each */

/* One half of a weld symbol.  symbol_type: 0 to 23.  symbol_option: from
 * 0.  Texts are copied up to their terminator or their 132nd byte.  With
 * symbol_type and symbol_option, text3 is what a compound symbol adds to a
 * half (ZY_DRF_add_compound_weld_symbol). */
typedef struct ZY_DRF_weld_symbol_side_s {
    int value1;
    int value2;
    int symbol_type;
    int symbol_option;
    char text1[ZY_DRF_WELD_TEXT_SIZE];
    char text2[ZY_DRF_WELD_TEXT_SIZE];
    char text3[ZY_DRF_WELD_TEXT_SIZE];
    char text4[ZY_DRF_WELD_TEXT_SIZE];
} ZY_DRF_weld_symbol_side_t, ZY_DRF_weld_symbol_side_s;

/* A whole weld symbol.  value5 non-zero at creation also sets the leader's
 * first flag.  standard: "ANSI", "ISO", "DIN" or "JIS" (exact); a created
 * symbol sets the part's weld symbol standard from it (another name: ANSI).
 * strings: n_strings strings; given, the caller's; read back, a new array
 * (ZY_free_string_array).  real_value comes back as it was given. */
typedef struct ZY_DRF_weld_symbol_data_s {
    ZY_DRF_weld_symbol_side_s side1;
    ZY_DRF_weld_symbol_side_s side2;
    int value3;
    int value4;
    int value5;
    int value6;
    int value7;
    int value8;
    int n_strings;
    char standard[ZY_DRF_WELD_STANDARD_SIZE];
    char **strings;
    double real_value;
} ZY_DRF_weld_symbol_data_t, ZY_DRF_weld_symbol_data_s;

/* The object a weld symbol's leader attaches to: the view it is seen in
 * (0: none) and the object (a curve, edge or point). */
typedef struct ZY_DRF_weld_leader_object_s {
    zy_tag_t view;
    zy_tag_t object;
} ZY_DRF_weld_leader_object_t, ZY_DRF_weld_leader_object_s;

/* The part's weld symbol standard: "ANSI" 1, "ISO" 2, "DIN" 3, "JIS" 4,
 * any other name (NULL too) 0.  0 unless the host fails. */
int ZY_DRF_set_weld_symbol_standard(const char *standard);
/* A weld symbol at origin with one leader: leader_kind 2 ends the leader
 * at leader_point alone; any other attaches it to leader_object's object
 * (followed as the object changes).  1175403 (nothing made, *symbol 0) for
 * a bad type in either half. */
int ZY_DRF_create_weld_symbol(const double origin[3], int leader_kind, const ZY_DRF_weld_leader_object_s *leader_object,
                              const double leader_point[3], const ZY_DRF_weld_symbol_data_s *data, zy_tag_t *symbol);
/* Replaces the symbol's data (its compound symbols are kept). */
int ZY_DRF_edit_weld_symbol(zy_tag_t symbol, const ZY_DRF_weld_symbol_data_s *data);
/* The symbol's origin, label record (ZY_DRF_free_label) and data. */
int ZY_DRF_ask_weld_symbol(zy_tag_t symbol, double origin[3], ZY_DRF_label_info_s **label,
                           ZY_DRF_weld_symbol_data_s *data);
/* Adds a compound symbol to both halves: the symbol_type, symbol_option
 * and text3 of `first` to the first half, of `second` to the second.
 * Compound types: 0, 2, 5, 6, 8, 10 and 11, for the given halves and the
 * symbol's own. */
int ZY_DRF_add_compound_weld_symbol(zy_tag_t symbol, const ZY_DRF_weld_symbol_side_s *first,
                                    const ZY_DRF_weld_symbol_side_s *second);
/* A top seam on the weld symbol over the objects (points, lines, arcs,
 * conics, splines and edges); seam_value not 0.  The symbol takes data. */
int ZY_DRF_create_top_seam(zy_tag_t symbol, int seam_value, int count, const zy_tag_t *objects, uint8_t flag,
                           const ZY_DRF_weld_symbol_data_s *data);
/* A side seam on the weld symbol along the curve, at a smart point on the
 * curve at the place of `point` (followed as the curve changes).  The
 * symbol takes data. */
int ZY_DRF_create_side_seam(zy_tag_t symbol, int seam_value, zy_tag_t curve, const double point[3],
                            const ZY_DRF_weld_symbol_data_s *data);

ZY_END_C

#endif
