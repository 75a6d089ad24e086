/* Drafting: callouts, the annotation template, inherited annotation.
 *
 * A callout groups annotations in rows (rows and members counted from 0)
 * with one controlling member; the host makes callouts, no export does.
 * The callout inquiries make no initialisation check; a tag that names no
 * callout gives 1175008.
 *
 * The annotation template is a part named by a leaf name (no '/', 1 to 255
 * bytes), kept with the work part.  Inherited annotation answers with the
 * feature it came from and the expression it shows. */
#ifndef ZY_DRF_CALLOUT_H
#define ZY_DRF_CALLOUT_H

#include <stdbool.h>

#include "zy_drf.h"
#include "zy_drf_data.h"
#include "zy_types.h"

ZY_BEGIN_C

/* The callout the annotation is a member of (0 for none). */
int ZY_DRF_ask_callout_of_annotation(zy_tag_t annotation, zy_tag_t *callout);
int ZY_DRF_ask_number_rows_in_callout(zy_tag_t callout, int *rows);
/* The controlling member (0 when it has none). */
int ZY_DRF_ask_controlling_member_of_callout(zy_tag_t callout, zy_tag_t *member);
/* The members of a row in order: a new array (ZY_free; NULL for an empty
 * row).  1175155 a row below 0 or not below the row count. */
int ZY_DRF_ask_callout_row_members(zy_tag_t callout, int row, int *num_members, zy_tag_t **members);

/* The work part's template name in new memory (ZY_free); 1175169 when it
 * has none.  Under an unnamed undo mark. */
int ZY_DRF_ask_annotation_template(char **template_name);
/* Sets it: 1175001 a NULL name or one that is no leaf name (the name is
 * only ever looked for in the folder VRAX_ANNOTATION_TEMPLATE_DIR names).
 * Under an unnamed undo mark; kept with the part. */
int ZY_DRF_set_annotation_template(char *template_name);

/* Inherits the dimensions of features and of sketches of the old kind
 * (type 134, subtype 0) into member views, through the annotation
 * template part: the file of the work part's template name in the folder
 * the environment variable VRAX_ANNOTATION_TEMPLATE_DIR names (an
 * absolute folder; only a regular file inside it of at most 64 MB, opened
 * as a part file), loaded for the call and unloaded again.  Per feature
 * and view one dimension for each size the view shows at its true size on
 * its drafting curves of the feature's edges (a block's three lengths, a
 * cylinder's diameter); per old sketch and view each of its dimensions
 * that the view shows at its value.  They take the template's drafting
 * settings, follow the view as it recomputes, and answer as inherited
 * annotation (parent: the feature or sketch; ZY_DRF_ask_assoc_exp: its
 * expression).  A size inherited into a view already is not made again.
 * feature_values: one value per feature, handed to the host beside it.
 * Codes: 1175157 num_features below 1; 1105005 NULL features, 1105006 NULL
 * feature_values (for a count of 1 or more); 1175063 a 0 feature or view;
 * 1175171 a tag that is neither a feature nor an old sketch; 1175158
 * num_views below 1; 1105013 NULL views; 1175159 the variable unset or
 * empty; 1175170 the template part loaded already (it stays loaded);
 * 1175160 no template name, no such file, or one that does not open;
 * 1175017 a view that is no member view of the current drawing.  Under an unnamed undo mark: a
 * failure leaves nothing and no template part loaded. */
int ZY_DRF_inherit_feature_data(int num_features, zy_tag_t features[], zy_tag_t feature_values[], int num_views,
                                zy_tag_t views[]);

/* The expression an inherited dimension shows (0 for any other).
 * 1175005 a 0 tag, 1175008 no dimension. */
int ZY_DRF_ask_assoc_exp(zy_tag_t dimension, zy_tag_t *expression);

/* Inherited product manufacturing information (not at the earliest level):
 * the output is cleared first; 1175063 a 0 tag, 1175008 no annotation. */
int ZY_DRF_is_pmi_display_instance(zy_tag_t annotation, bool *answer);
int ZY_DRF_is_inherited_pmi(zy_tag_t annotation, bool *answer);
int ZY_DRF_ask_parent_of_inherited_pmi(zy_tag_t annotation, zy_tag_t *parent);

/* --- Rendering through the caller's routines ---------------------------------------
 * The host's drafting renderer draws an arrowhead or lines of text as
 * primitives; each kind goes to one of the caller's 12 routines (any may
 * be NULL: that primitive is then skipped).  Every routine receives the
 * caller's data pointer where its comment says and returns a status: 0
 * goes on, anything else ends the render (the render call still returns
 * 0).  A routine that throws is stopped at the interface (reported and
 * noted in the log) and ends the render.  Points are x, y, z in the
 * annotation's plane; angles in radians. */
typedef int (*ZY_DRF_render_data_fn_t)(void *data);
typedef int (*ZY_DRF_render_move_fn_t)(const double point[3], void *data, double out[3], bool *done);
typedef int (*ZY_DRF_render_draw_fn_t)(const double to[3], const double from[3], bool pen, void *data,
                                       double out[3], bool *done);
typedef int (*ZY_DRF_render_arc_fn_t)(const double centre[3], double radius, double start, double end, void *data);
typedef int (*ZY_DRF_render_polyline_fn_t)(const double *points, unsigned short count, void *data);
/* A text line as the renderer lays it out. */
typedef struct ZY_DRF_render_text_data_s {
    double origin[3];    /* the line's start */
    double direction[3]; /* along the line */
    double normal[3];
    double height;       /* character height */
    double length;       /* the line's length */
    double gap;          /* the gap after each character */
    bool vertical;       /* a vertical note */
    bool code_60;        /* the text holds the control code "<&60>" */
    int text_type;       /* the text block drawn: its text kind and number (from 1) */
    int block;
} ZY_DRF_render_text_data_t, ZY_DRF_render_text_data_s;
/* font: the font of the part's font table; angle: of the line's direction
 * from the plane's x axis about its normal; then height, length, gap,
 * vertical, code_60 of the record, and whether the font's style is bold and
 * italic.  The text is the line without its terminator (code 3). */
typedef int (*ZY_DRF_render_text_fn_t)(const char *text, const ZY_DRF_render_text_data_s *render_data, int font,
                                       double angle, double height, double length, double gap, bool vertical,
                                       bool code_60, bool bold, bool italic, void *data);
typedef int (*ZY_DRF_render_symbol_fn_t)(const char *name, const double at[3], const void *matrix, void *data);
typedef int (*ZY_DRF_render_cfw_fn_t)(const int cfw[3], void *data);
typedef int (*ZY_DRF_render_point_fn_t)(const double point[3], void *data);
typedef int (*ZY_DRF_render_fill_fn_t)(int count, const double *points, double depth, const double normal[3],
                                       bool *closed, void *data);
typedef int (*ZY_DRF_render_routine_t)(void);
/* The routines by index (cast each to its type):
 *   0 a render starts (ZY_DRF_render_data_fn_t)   1 it ends (data_fn)
 *   2 a pen move (move_fn): out and done are the renderer's scratch
 *   3 a pen draw after the move (draw_fn): `to` the line's end, `from` the
 *     move's out, `pen` its done flag; a line is 2 then 3, and 3 is skipped
 *     when 2 returns non-zero
 *   4 an arc, a circle or a filled circle (arc_fn; a circle runs 0 to 2 pi)
 *   5 a polyline (polyline_fn)   6 a text line (text_fn; when NULL the
 *     renderer strokes the text itself into polylines, routine 5)
 *   7 a named symbol (symbol_fn)   8 colour, font and width (cfw_fn)
 *   9 a point (point_fn)   10 the primitives so far are complete (data_fn)
 *   11 a filled polygon (fill_fn) */
typedef struct ZY_DRF_render_callbacks_s {
    ZY_DRF_render_routine_t callbacks[12];
} ZY_DRF_render_callbacks_t, ZY_DRF_render_callbacks_s;

/* Where ZY_DRF_render_text puts the lines: height the character height,
 * pitch the line pitch in heights (0: 2), origin the first line's start,
 * box the text box's width, height and depth, direction along the lines
 * (0, 0, 0: the plane's x axis).  `reserved` is not read; `text_word` goes
 * to the renderer beside the text kind. */
typedef struct ZY_DRF_render_text_params_s {
    int reserved;
    int text_word;
    double height;
    double pitch;
    double origin[3];
    double box[3];
    double direction[3];
} ZY_DRF_render_text_params_t, ZY_DRF_render_text_params_s;

/* One arrowhead of the annotation: its type's shape (2 an open head, two
 * lines; 4 a dot of diameter height, or length while height is 0; 5 and
 * types below 1 nothing; the filled kinds 1, 8, 9, 10, 13 a filled
 * triangle, routine 11; other types a closed outline, routine 5), tip at
 * the record's origin, lying along its angle.  Its z is the record's when
 * the lowest byte of use_arrow_z is set, else the annotation's origin's.
 * arrow_fill is not read.  1105006 a NULL arrow, 1105013 NULL callbacks;
 * no initialisation check; a host failure's code. */
int ZY_DRF_render_arrowhead(zy_tag_t part, zy_tag_t annotation, ZY_DRF_arrow_info_s *arrow, zy_logical_t use_arrow_z,
                            ZY_DRF_render_callbacks_s *callbacks, void *data);
/* The lines (each at most 132 bytes) as the annotation's text: one text
 * block per call, walking the annotation's blocks 1, 2, ... and back to 1
 * after the last; another annotation rendered in between starts again at
 * block 1 (the cursor is process-wide).  1105005 a 0 annotation or an
 * occurrence; 1105006 num_lines below 1; 1105007 NULL lines, a NULL line or
 * one longer than 132 bytes; 1105013 NULL placement; 1105014 NULL
 * callbacks.  The part 0 is the root part. */
int ZY_DRF_render_text(zy_tag_t part, zy_tag_t annotation, int num_lines, char *lines[],
                       ZY_DRF_render_text_params_s *placement, ZY_DRF_render_callbacks_s *callbacks, void *data);

ZY_END_C

#endif
