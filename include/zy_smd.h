/* The older sheet-metal application: its started state, flat patterns,
 * preferences, hole and slot representations and bend-line data.
 *
 * Every ZY_SMD call except ZY_SMD_is_initialized, the flat-pattern
 * preferences and the representations needs the application started by
 * ZY_SMD_initialize (else 1465001).  Arrays, records and texts handed out
 * are the caller's, released with ZY_free. */
#ifndef ZY_SMD_H_INCLUDED
#define ZY_SMD_H_INCLUDED

#include "zy_types.h"
#include "zy_modl_list.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The application is not started (text of the code table). */
#define ZY_SMD_ERR_NOT_STARTED 1465001
/* A flat pattern's object in no group, a flat pattern without its
 * parent/child table, an object without exactly one parent. */
#define ZY_SMD_ERR_NO_GROUP 1125013
#define ZY_SMD_ERR_NO_FP_TABLE 1125017
#define ZY_SMD_ERR_PARENTS 1125018

/* --- State ----------------------------------------------------------------------- */
/* Starts the application for the process (a second start changes nothing);
 * brings the work part's flat patterns up to date. */
extern int ZY_SMD_initialize(void);
/* Closes it (1465001 when it was not started); flat patterns are brought
 * up to date first.  ZY_terminate leaves the application as it is. */
extern int ZY_SMD_terminate(void);
/* 1 while started, else 0; never fails. */
extern int ZY_SMD_is_initialized(void);

/* --- Flat patterns ---------------------------------------------------------------- */
/* A flat pattern of the body of `face` (a planar face of a side of a
 * sheet-metal body, which stays where it is): a group of curves of the
 * work part named `name`.  `option` is kept.  Bends are developed to their
 * features' bend allowance formulas, else the part's default.  Which lines
 * are drawn and where the flat lies are the part's flat-pattern
 * preferences.  The update rebuilds it when the body changes; its curves
 * keep their tags while the faces they came from stay. */
extern int ZY_SMD_create_flat_pattern(const char* name, int option, zy_tag_t face, zy_tag_t* flat_pattern);
/* Rebuilds the flat pattern `*flat_pattern` from the layout that `layout_of`
 * keeps (0 and nothing done for a tag that is no flat pattern). */
extern int ZY_SMD_update_flat_pattern(zy_tag_t layout_of, zy_tag_t* flat_pattern);
extern int ZY_SMD_delete_flat_pattern(zy_tag_t flat_pattern);
/* The flat pattern made from a body (or the body of a face given), 0 when
 * none. */
extern int ZY_SMD_ask_flat_pattern(zy_tag_t object, zy_tag_t* flat_pattern);
/* The faces of its layout: the stationary face, then each bend's inner and
 * outer face. */
extern int ZY_SMD_ask_fp_faces(zy_tag_t flat_pattern, int* count, zy_tag_t** faces);
extern int ZY_SMD_ask_fp_add_curves(zy_tag_t flat_pattern, int* count, zy_tag_t** curves);
/* Lines of a kind: bend lines (with bend-line data), bend tangent lines,
 * contour lines (closed outline and holes of the flat), forming-block lines.
 * Count 0 and a null array when there are none. */
extern int ZY_SMD_ask_bend_lines(zy_tag_t flat_pattern, int* count, zy_tag_t** lines);
extern int ZY_SMD_ask_bend_tan_lines(zy_tag_t flat_pattern, int* count, zy_tag_t** lines);
extern int ZY_SMD_ask_contour_lines(zy_tag_t flat_pattern, int* count, zy_tag_t** lines);
extern int ZY_SMD_ask_formblk_lines(zy_tag_t flat_pattern, int* count, zy_tag_t** lines);
/* The curves made from a formed face (its outline, the bend and tangent
 * lines of a bend whose inner face it is). */
extern int ZY_SMD_ask_fp_children(zy_tag_t flat_pattern, zy_tag_t parent, int* count, zy_tag_t** children);
/* The formed face a flat-pattern curve was made from. */
extern int ZY_SMD_ask_fp_parent(zy_tag_t child, zy_tag_t* parent);

/* --- Bend-line data and formable features ---------------------------------------- */
/* The bend a bend line develops: its bend allowance formula (the caller's),
 * angle (degrees), inner radius, thickness, the length it develops to, and
 * its direction (1 towards the normal of the flat's side, -1 away).
 * 1105004 for a line without bend-line data, nothing written. */
extern int ZY_SMD_ask_bend_line_data(zy_tag_t line, char** formula, double* angle, double* radius,
                                     double* thickness, double* allowance, int* direction);
/* The formable features of a body, in history order, as a new list
 * (ZY_MODL_delete_list). */
extern int ZY_SMD_ask_formable_feats(zy_tag_t object, zy_list_p_t* features);

#ifdef __cplusplus
}
#endif

#endif
