/* Drafting: crosshatching, area fill and the system line fonts.
 *
 * A region is given by its boundaries: `num_boundaries` closed chains (at
 * least 1), `counts` the number of curves of each, `objects` the curves of
 * all chains one chain after the other (1 to 1024 curves in all).  The
 * first chain is the outside, the others holes.  Curves are lines, arcs,
 * conics, splines, edges or a member view's drafting curves of the work
 * part, seen along the view's Z (the work view's when `view` is NULL_TAG),
 * each taken either way round; consecutive curves must meet end to end
 * and the last must meet the first.
 *
 * A crosshatch (type 25, subtype 6) is hatched with the line families of
 * the part's crosshatch material (ZY_DRF_set_hatch_fill_preferences); an
 * area fill (25/11) with its pattern (materials below); a solid fill
 * (25/12) has no lines.  Each keeps its boundaries (objects of type 14,
 * one per chain) and is hatched again when one of their curves changes,
 * at the next update.
 *
 * Hatch statuses (ZY_DRF_create_xhatch, zy5547) and their drafting codes:
 *   0 made                                         0
 *   1 counts below 1, a view that is no view       1175001
 *   2 a chain that does not close, encloses
 *     nothing or is seen end on; a point inside
 *     a chain                                      1175018
 *   3 a chain that starts with a point             1175027
 *   4 two points one after the other               1175028
 *   5 an object gone, of another part, or not a
 *     curve                                        1175008
 *   6 more than 1024 curves                        1175029
 *   7 the crosshatch file is not found (or is not
 *     a crosshatch file)                           1175056
 *   8 the material is not in it                    1175058
 *   9 no view named while a drawing is displayed   1175053
 * Any other status reads as 1175001.
 *
 * Area fill materials (patterns at scale 1, in part units; each turned by
 * the fill's angle, in degrees, and spaced by its scale):
 *   1 lines at 45, 3 apart      2 lines at 45 and 135, 3 apart
 *   3 lines at 0, 3 apart       4 lines at 90, 3 apart
 *   5 lines at 0 and 90         6 lines at 45, 1.5 apart
 *   7 lines at 45, 6 apart      8 lines at 30 and 150, 3 apart
 *   9 pairs of lines at 45, 3 apart, the second 1 further on */
#ifndef ZY_DRF_HATCH_H
#define ZY_DRF_HATCH_H

#include "zy_drf.h"

ZY_BEGIN_C

/* The parameters of an area fill. */
typedef struct ZY_DRF_areafill_data_s {
    int material;       /* 1 to 9 */
    double scale;       /* > 0 */
    double angle;       /* degrees */
    double extra_value; /* kept as it is by every set */
} ZY_DRF_areafill_data_t, ZY_DRF_areafill_data_s;

/* Buffer sizes of the caller's buffers. */
#define ZY_DRF_XHATCH_MATERIAL_SIZE 31   /* a material name: 30 bytes and the terminator */
#define ZY_DRF_XHATCH_INT_PARMS 9        /* integers of a crosshatch's parameter record */
#define ZY_DRF_XHATCH_REAL_PARMS 13      /* its reals */
#define ZY_DRF_LINE_FONT_NAME_SIZE 33    /* a line font's name: 32 bytes and the terminator */
#define ZY_DRF_LINE_FONT_MAX_SEGMENTS 16 /* segments of a system line font at most */

/* Associative creation.  0 and the new object, or a code and NULL_TAG with
 * nothing left behind: 1175024 fewer than 1 boundary, 1175025 fewer than 1
 * curve in all, 1175029 more than 1024, then the codes of the statuses
 * above; a NULL array or output: the code of its position. */
int ZY_DRF_create_crosshatch(int num_boundaries, int counts[], zy_tag_t objects[], zy_tag_t view,
                             zy_tag_t *crosshatch);
int ZY_DRF_create_areafill(int num_boundaries, int counts[], zy_tag_t objects[], zy_tag_t view,
                           zy_tag_t *area_fill);

/* The older creation.  `mode` 1: as ZY_DRF_create_crosshatch in the work
 * view; 2: with the current crosshatch state (ZY_DRF_set_xhatch_mat; the
 * default file's first material until one is set); 3: as 2.  Writes the
 * host's drafting-aid code into `status`: 0, or 733019 + status for the
 * statuses 1 to 8, 733033 for 9, 733020 for any other status or an unknown
 * mode. */
void ZY_DRF_create_xhatch(int *mode, int *num_boundaries, int counts[], zy_tag_t objects[], zy_tag_t *crosshatch,
                          int *status);

/* A crosshatch without boundaries: one hatch line through `num_points`
 * points (x, y, z each, at least 2) in the plane of `matrix` (NULL_TAG:
 * the work coordinate system's), in `view` (NULL_TAG: none), material
 * "IRON/GENERAL USE", colour `color` (1 to 216 shown, any value stored in
 * its parameter record) and width `width`.  NULL points or output, or
 * fewer than 2 points: the code of the argument's position. */
int ZY_DRF_create_non_assoc_hatch(int num_points, double *points, zy_tag_t matrix, zy_tag_t view, int color,
                                  int width, zy_tag_t *crosshatch);

/* The parameter record of a crosshatch (or solid fill): the material
 * (ZY_DRF_XHATCH_MATERIAL_SIZE bytes), ZY_DRF_XHATCH_INT_PARMS integers
 * and ZY_DRF_XHATCH_REAL_PARMS reals.  Status 733031 for another object. */
void ZY_DRF_get_xhatch_parms(zy_tag_t *crosshatch, char *material, int int_parms[], double real_parms[],
                             int *status);

/* Selects the crosshatch file (NULL or empty: "xhatch.chx"; at most 248
 * bytes are read) in the drafting-data folders (`search_mode` non-zero:
 * each folder in turn, 0: the first) and the current material (at most 30
 * bytes; NULL or empty: the current one, else the file's first).  Status
 * 0, 733032 (the file is not found, is not a crosshatch file or lacks the
 * material) or 733027 (it does not open); on failure the previous file
 * stays selected. */
void ZY_DRF_set_xhatch_mat(char *file_name, char *material, int *search_mode, int *status);

/* The boundaries (type 14) of a crosshatch, solid fill or area fill: a new
 * array (ZY_free).  1175063 NULL_TAG, 1175008 not such an object, 1175064
 * no boundaries. */
int ZY_DRF_ask_boundaries(zy_tag_t fill, int *num_boundaries, zy_tag_t **boundaries);
/* Boundary `index` (1 to the count) and its number of curves: 0, or 3 for
 * an index out of range; ZY_DRF_cnt_bndry's result for another object. */
int ZY_DRF_get_bndry(zy_tag_t fill, int index, zy_tag_t *boundary, int *num_members);
/* The number of boundaries: 0, 1 not a crosshatch or fill, 2 none. */
int ZY_DRF_cnt_bndry(zy_tag_t object, int *num_boundaries);

/* Area fills: 1105004 NULL_TAG, 733043 not an area fill, 733044 a
 * material outside 1..9, 733045 a scale not above 0. */
int ZY_DRF_ask_areafill_data(zy_tag_t area_fill, ZY_DRF_areafill_data_s *data);
int ZY_DRF_set_areafill_material(zy_tag_t area_fill, int material);
int ZY_DRF_set_areafill_scale(zy_tag_t area_fill, double scale);
int ZY_DRF_set_areafill_angle(zy_tag_t area_fill, double angle);

/* The system line fonts 1 to 6 (1 for another font):
 *   1 SOLID        one dash
 *   2 DASHED       dash 3, gap 1.5
 *   3 PHANTOM      dash 6, gap 1.5, dash 1.5, gap 1.5, dash 1.5, gap 1.5
 *   4 CENTERLINE   dash 6, gap 1.5, dash 1.5, gap 1.5
 *   5 DOTTED       dot, gap 1.5
 *   6 LONG DASHED  dash 9, gap 3
 * Segment types: 1 dash, 2 gap, 3 dot, 4 symbol (none of the system fonts
 * has one).  Buffers: `segment_types`, `segment_lengths` and
 * `segment_objects` ZY_DRF_LINE_FONT_MAX_SEGMENTS entries,
 * `segment_symbols` 8 per segment and a terminator, `font_name`
 * ZY_DRF_LINE_FONT_NAME_SIZE bytes. */
int ZY_DRF_get_line_font_pattern(int font, int *num_segments, int segment_types[], double segment_lengths[],
                                 char *segment_symbols, zy_tag_t segment_objects[], char *font_name,
                                 int *name_length);

/* The legacy crosshatch creation: mode 2 of ZY_DRF_create_xhatch, its
 * status number (0 to 9) in `status`. */
void zy5547(int *num_boundaries, int counts[], zy_tag_t objects[], zy_tag_t *crosshatch, int *status);
/* ZY_DRF_ask_preferences and ZY_DRF_set_preferences (retiring). */
int zq5520(int int_prefs[100], double real_prefs[70], char *first_text, char *second_text);
int zq5521(int int_prefs[100], double real_prefs[70], char *first_text, char *second_text);

ZY_END_C

#endif
