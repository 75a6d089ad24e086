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

/* --- Preferences ---------------------------------------------------------------- */
/* The work part's general sheet-metal preferences.  Texts are expressions
 * or names; the integers are options only the application interprets.
 * Flags marked "one byte" are one-byte booleans. */
typedef struct ZY_SMD_general_prefs_s {
    int display_seq_labels;
    int use_stds;
    int chk_stds;
    char* baf;          /* default bend allowance formula */
    char* matl_type;    /* default material */
    char* thickness;    /* default thickness */
    int line_color;
    int enforce_cre_state;
    char* mat_margin;
    int reserved;       /* 0 when read; not written */
    unsigned char use_global_thickness;
    int thickness_type;
    unsigned char use_global_radius;
    char* global_radius;
    int radius_type;
    unsigned char use_global_angle;
    char* global_angle;
    int angle_type;
    int baf_option;
    unsigned char use_global_baf;
    int forming_method;
    int bat_radius_type;
    int bat_angle_type;
    int pip_sequential;
} ZY_SMD_general_prefs_t, *ZY_SMD_general_prefs_p_t;

/* The work part's flat-pattern preferences: tolerances, the layer of new
 * flat patterns, where they lie (location 0 in the stationary face's plane,
 * 1 beside the body), which lines they draw (center_lines: the bend lines),
 * whether the update rebuilds them, and the default name. */
typedef struct ZY_SMD_fp_prefs_s {
    double angle_tol;
    double chord_tol;
    double grid_size;
    int layer;
    int constraint;
    int location;
    int curve_set;
    unsigned char tangent_lines;
    unsigned char center_lines;
    unsigned char formblk_lines;
    unsigned char contour_lines;
    unsigned char mult_fp;
    unsigned char auto_update;
    unsigned char use_baf;
    char* name;
} ZY_SMD_fp_prefs_t, *ZY_SMD_fp_prefs_p_t;

/* A new record (and new texts), the caller's: ZY_free each text, then the
 * record.  1105004 for a null out pointer. */
extern int ZY_SMD_ask_general_prefs(ZY_SMD_general_prefs_p_t* prefs);
/* Writes every field but `reserved`; null texts leave theirs as they are. */
extern int ZY_SMD_set_general_prefs(const ZY_SMD_general_prefs_t* prefs);
/* The flat-pattern preferences need neither ZY_initialize nor the
 * application; they need a work part (1105012). */
extern int ZY_SMD_ask_fp_prefs(ZY_SMD_fp_prefs_p_t* prefs);
extern int ZY_SMD_set_fp_prefs(const ZY_SMD_fp_prefs_t* prefs);

/* --- Hole and slot representations -------------------------------------------------- */
/* Puts a hole or slot feature (an instance: through its set's initial
 * master) into its sheet-metal representation, in which it cuts along the
 * normal of the face it is placed on and shows as a hole of the sheet in
 * flat patterns; the model is updated.  `reserved` is not read.  0 and the
 * feature in `converted`; 875008 for a tag without a feature or a feature
 * without parameters, 875004 for a feature neither hole nor slot; a
 * failure leaves the model as it was.  Need not the application started. */
extern int ZY_SMD_create_representation(zy_tag_t feature, zy_tag_t reserved, zy_tag_t* converted);
/* Back into the ordinary representation. */
extern int ZY_SMD_delete_representation(zy_tag_t feature, zy_tag_t* converted);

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
