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

/* --- Forming tables and bend sequences (retiring) ---------------------------------- */
/* A body's forming table (table type 1) is an ordered list of operations,
 * each named by its first text; its bend-process records tie formable
 * features and their forming values to an operation, and its bend
 * sequences are read back from them.  The part's navigator table (type 20)
 * lists every body's operations in order; its cursor is the last step run.
 * Tables of another type give 1110002; a null table 1105004.  Every call
 * reports its use as retiring. */
#define ZY_SMD_ERR_WRONG_TABLE 1110002
#define ZY_SMD_ERR_BAD_INDEX 1115021
#define ZY_SMD_ERR_NO_BNDSEQ 1115046
#define ZY_SMD_ERR_INSERT_FORM 1115050
#define ZY_SMD_ERR_INSERT_BEND 1115051
#define ZY_SMD_ERR_TABLE_EXISTS 1115052

typedef struct ZY_SMD_form_rec_s {
    char* text_1; /* the operation's name */
    char* text_2;
    char* text_3;
} ZY_SMD_form_rec_t, *ZY_SMD_form_rec_p_t;

/* One record of a new operation: text_1 is the operation's name (the
 * first record's three texts make the operation), object a formable
 * feature, value the forming factor the operation gives it (0 unformed, 1
 * formed), text_3 a text kept with it. */
typedef struct ZY_SMD_bend_seq_data_s {
    double value;
    zy_tag_t object;
    char* text_1;
    char* text_2;
    char* text_3;
} ZY_SMD_bend_seq_data_t, *ZY_SMD_bend_seq_data_p_t;

/* A bend sequence: text_1 the operation's name, text_2 the text kept with
 * the record, object the feature, value_1 its forming value, value_2 the
 * feature's forming factor now; the rest 0 or null. */
typedef struct ZY_SMD_bend_seq_rec_s {
    double value_1, value_2, value_3, value_4;
    zy_tag_t object;
    char* text_1;
    char* text_2;
    char* text_3;
    char* text_4;
    char* text_5;
} ZY_SMD_bend_seq_rec_t, *ZY_SMD_bend_seq_rec_p_t;

/* The body's forming table, new; 1115052 and the existing one when it has
 * one; 1105004 for an object that is no body; 1105012 with no work part. */
extern int ZY_SMD_create_form_tbl(zy_tag_t body, zy_tag_t* table);
/* The part's navigator table (the same for every body). */
extern int ZY_SMD_ask_form_tbl(zy_tag_t body, zy_tag_t* table);
/* On the navigator table: empties it and every forming table. */
extern int ZY_SMD_clear_form_tbl(zy_tag_t table);
extern int ZY_SMD_ask_form_tbl_current_seq(zy_tag_t table, int* current);
extern int ZY_SMD_ask_form_tbl_count(zy_tag_t table, int* count);
/* Every operation: an array of new records (ZY_free the texts, each record
 * and the array). */
extern int ZY_SMD_ask_form_tbl_data(zy_tag_t table, ZY_SMD_form_rec_p_t** records, int* count);
/* On a body's forming table: inserts an operation before `position` (from
 * 1; past the end appends) with one bend-process record per input record.
 * All or nothing: a failure leaves the tables as they were. */
extern int ZY_SMD_create_bend_sequence(zy_tag_t table, int position, ZY_SMD_bend_seq_data_p_t* records, int count);
/* Deletes the operation at `index` (from 0) with its records. */
extern int ZY_SMD_delete_bend_sequence(zy_tag_t table, int index);
/* The bend sequences of the operation at `index`, or of every operation. */
extern int ZY_SMD_ask_bend_seq_rec_data(zy_tag_t table, int index, ZY_SMD_bend_seq_rec_p_t** records, int* count);
extern int ZY_SMD_ask_bend_seq_tbl_data(zy_tag_t table, ZY_SMD_bend_seq_rec_p_t** records, int* count);

/* --- The process navigator ------------------------------------------------------------ */
/* Node kinds: 0 root (runs its children in order), 1 body (object a body;
 * option 1 forms it, 0 unforms it), 2 operation (object a forming table,
 * option the operation's index), 3 feature (object a formable feature,
 * value its forming factor). */
typedef struct ZY_SMD_pip_node_data_s {
    int type;
    zy_tag_t parent; /* given at creation; not edited */
    char name[133];  /* read back: at most 131 characters */
    zy_tag_t object;
    int option;
    double value;
} ZY_SMD_pip_node_data_t, *ZY_SMD_pip_node_data_p_t;

extern int ZY_SMD_create_pip_node(const ZY_SMD_pip_node_data_t* data, zy_tag_t* node);
extern int ZY_SMD_edit_pip_node(zy_tag_t node, const ZY_SMD_pip_node_data_t* data);
extern int ZY_SMD_ask_pip_node_data(zy_tag_t node, ZY_SMD_pip_node_data_t* data);
extern int ZY_SMD_ask_child_pip_nodes(zy_tag_t node, int* count, zy_tag_t** children);
/* Deletes the node and its children. */
extern int ZY_SMD_delete_pip_node(zy_tag_t node);
/* Runs the node, then updates the model. */
extern int ZY_SMD_execute_pip_node(zy_tag_t node);
/* Runs step `index` (from 0) of the navigator table, then updates the
 * model (retiring). */
extern int ZY_SMD_exec_sequence(zy_tag_t table, int index);
/* Forms (unforms) every formable feature of the body and updates. */
extern int ZY_SMD_exec_formed(zy_tag_t body);
extern int ZY_SMD_exec_unformed(zy_tag_t body);

/* --- Standards ------------------------------------------------------------------------ */
/* Standards are a Tcl script of the application's session interpreter,
 * loaded by ZY_SMD_load_standards: a file named (as named, else with
 * ".tcl" added) or, with none, the first "qvsmd_def.tcl" found by the
 * environment variable VRAX_QVSMD_STDS_LIBRARY (a file itself, else a
 * folder), then in the folders of PWD, VRAX_QVSMD_STDS_LIBRARY and
 * VRAX_ROOT_DIR.  The file is evaluated as a file, its name never read as
 * script; names over 255 characters, folders and missing files give
 * 1465003, a script that fails 1465002.
 *
 * A query is split into words at blanks: the first names a procedure of
 * the script, the others are its arguments, each one word whatever it
 * holds (never evaluated).  " MATERIAL <the part's material>" and
 * " THICKNESS <its thickness>" are appended unless the query names them
 * (in capitals or small letters).  The procedure answers a list of values;
 * an empty list, or a query naming no procedure of the script, is "no
 * standard found" (status 4).
 *
 * A check calls the script's procedure check_feature once per formable
 * feature with its kind, material, thickness, inner radius and angle; an
 * empty answer passes, any other text is the violation's message.  Without
 * check_feature every feature's status is 4. */
#define ZY_SMD_ERR_STD_SCRIPT 1465002
#define ZY_SMD_ERR_STD_NO_FILE 1465003
#define SMDUTL_NO_STANDARD 4

typedef struct SMDUTL_results_s {
    int status;     /* 0 found, 4 no standard found */
    int n_values;
    char** values;  /* the procedure's answer, one text per element */
    char* message;  /* Tcl's message when the procedure failed, else "" */
} SMDUTL_results_t, *SMDUTL_results_p_t;

typedef struct SMDUTL_chk_std_result_s {
    zy_tag_t feature;
    int status;     /* 0 passes, 1 violates, 4 no standard found */
    char* message;
} SMDUTL_chk_std_result_t;

typedef struct SMDUTL_chk_std_results_s {
    int n_results;
    SMDUTL_chk_std_result_t* results;
} SMDUTL_chk_std_results_t, *SMDUTL_chk_std_results_p_t;

extern int ZY_SMD_load_standards(const char* file_name);
/* 0, or 4 when no standard answers; the result (also then) is released
 * with ZY_SMD_free_std_results. */
extern int ZY_SMD_ask_standards(const char* query, SMDUTL_results_p_t* results);
extern int ZY_SMD_chk_entire_part_stds(SMDUTL_chk_std_results_p_t* results);
extern int ZY_SMD_chk_feature_stds(const zy_tag_t* features, int count, SMDUTL_chk_std_results_p_t* results);
extern int ZY_SMD_free_std_results(SMDUTL_results_p_t results);
extern int ZY_SMD_free_std_chk_results(SMDUTL_chk_std_results_p_t results);

/* --- Die trim-angle check ---------------------------------------------------------- */
/* Projects the trim curves along `direction` onto the die faces, samples
 * each projected curve, and reports those at which the direction meets
 * the face at more than `check` degrees (the largest angle between the
 * direction and the face along the curve: 0 for a face along the
 * direction, 90 for one across it), with that angle, the face and the
 * trim curve it came from.  Reported curves stay as plain curves of the
 * work part; the rest of the projection is deleted.  The trim curves are
 * made visible.  Arrays (null when none is reported) are the caller's. */
extern int ZY_SMD_eval_trim_angles(const zy_tag_t* trim, int trim_count, const zy_tag_t* faces, int face_count,
                                   const double direction[3], double check, int* count, zy_tag_t** curves,
                                   zy_tag_t** faces_of, zy_tag_t** trims_of, double** angles);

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
