/* Where a feature stands, and the data of instances, datums, sews,
 * hollows, user-defined features and symbolic threads.
 *
 * Direction and location: a primitive gives its defining point and its two
 * directions (block: X and Y; cylinder and cone: the axis first), a hole,
 * boss, pad, pocket, slot or groove its location and its direction and X
 * direction, an extrusion its direction, a revolution its axis, a datum
 * its point and direction (a plane: its origin and normal).  An instance of
 * an instance set answers with its master's, turned (directions) or moved
 * (location) by its motion, clocking offsets included; a linear instance
 * set answers with the location of its first instance.  Either direction
 * output may be NULL.
 *
 * Sign: 0 none, 1 positive, 2 negative, 3 unsigned, 9 and 10 deforming.
 * Boolean: 4 none, 5 the top target, 6 unite, 7 subtract, 8 intersect,
 * 9 and 10 deforming.
 *
 * Instance sets: ZY_MODL_ask_instance lists the leading member first, then
 * the set's other instances (the caller deletes the list with
 * ZY_MODL_delete_list; a set without instances answers 875005 with the
 * empty list made).
 *
 * Codes: 1105000 not initialised, 875233 not a feature (a null or dead tag
 * too), 875004 a feature of another kind, 875005 a set without instances,
 * the position code (1105004 and on) of a NULL out-pointer the export
 * needs.  Arrays and strings handed out are the caller's (ZY_free,
 * ZY_free_string_array). */
#ifndef ZY_MODL_PLACE_H_INCLUDED
#define ZY_MODL_PLACE_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The data of a symbolic thread; every string is the caller's (ZY_free). */
typedef struct ZY_MODL_symb_thread_data_s {
    zy_tag_t cyl_face;          /* the face the thread is on */
    zy_tag_t start_face;        /* the face it starts from */
    double axis_direction[3];
    int value_1;                /* rotation (0 right hand, 1 left hand) */
    int value_2;                /* number of starts */
    int value_3;                /* 1: full length (expression_1 empty) */
    int value_4;                /* 1: the callout was given */
    int value_5;                /* 1: tapered */
    char *expression_1;         /* length: "" when constant, else its assignment text */
    char *text_1;               /* form (at most 132 characters) */
    char *text_2;               /* method */
    char *text_3;               /* callout */
    char *expression_4;         /* major diameter */
    char *expression_5;         /* minor diameter */
    char *expression_6;         /* tapped percentage */
    char *expression_2;         /* pitch */
    char *expression_3;         /* angle */
} ZY_MODL_symb_thread_data_t, *ZY_MODL_symb_thread_data_p_t;

/* --- Symbolic threads: creation ------------------------------------------------
 * The record of ZY_MODL_create_symb_thread, laid out as
 * ZY_MODL_symb_thread_data_t (the inquiry gives the options back in
 * value_1 to value_5: option_1, option_2, full_length, option_3, option_4).
 * cyl_face: a cylindrical face; start_face: a planar face or a datum
 * plane; axis_direction: made a unit vector in place.  full_length not 0:
 * the thread runs the cylinder's whole axial extent (its length text is
 * "0", and it follows an edit of the face's height).  With a callout
 * ("M10", "M10x1.25": the metric table of the host, form "Metric" or
 * empty) the sizes and option_3 are not read.  Texts: at most 132
 * characters each (a longer one gives 1105004 before anything is copied);
 * a NULL size leaves the size "0".
 * Codes: 1105004 no record or a text too long, 1105005 no out-pointer,
 * 672178 no target body in the work part, 671159 the cylinder is no face,
 * 875007 not a cylindrical face, 671160 the start is no face or datum
 * plane, 875006 a start face that is not planar, 671261 a callout the
 * table does not hold, 671255 a length not above 0 without full length.
 * Under the undo mark "Create Symbolic Thread (Zyapi)", rolled back on a
 * failure.  The feature changes no geometry. */
typedef struct ZY_MODL_symbolic_thread_s {
    zy_tag_t cyl_face;
    zy_tag_t start_face;
    double axis_direction[3];
    int option_1;
    int option_2;
    int full_length;
    int option_3;
    int option_4;
    char *length;
    char *form;
    char *method;
    char *callout;
    char *major_diameter;
    char *minor_diameter;
    char *percent_height;
    char *pitch;
    char *angle;
} ZY_MODL_symbolic_thread_t, *ZY_MODL_symbolic_thread_p_t;

int ZY_MODL_create_symb_thread(ZY_MODL_symbolic_thread_p_t thread, zy_tag_t *feature);

int ZY_MODL_ask_feat_direction(zy_tag_t feature, double direction_1[3], double direction_2[3]);
int ZY_MODL_ask_feat_location(zy_tag_t feature, double location[3]);
int ZY_MODL_ask_feature_sign(zy_tag_t feature, int *sign);
int ZY_MODL_ask_feature_boolean(zy_tag_t feature, int *boolean);

int ZY_MODL_ask_instance(zy_tag_t instance_set, zy_list_p_t *instances);
int ZY_MODL_ask_instance_iset(zy_tag_t instance, zy_tag_t *instance_set);
int ZY_MODL_ask_master(zy_tag_t instance, zy_tag_t *master);
int ZY_MODL_ask_points_parms(zy_tag_t feature, int *count, zy_tag_t **points);
int ZY_MODL_ask_datum_axis_parms(zy_tag_t feature, double point[3], double direction[3]);
int ZY_MODL_ask_datum_point_and_direction(zy_tag_t feature, zy_tag_t *point, zy_tag_t *direction);
int ZY_MODL_ask_sew_sheet_body(zy_tag_t feature, zy_tag_t *target, int *tool_count, zy_tag_t **tools,
                               double *tolerance);
int ZY_MODL_ask_sew_solid_body(zy_tag_t feature, int *target_count, zy_tag_t **targets, int *tool_count,
                               zy_tag_t **tools, double *tolerance);
int ZY_MODL_ask_hollow_data(zy_tag_t feature, int *kind, double *thickness, char **thickness_text,
                            int *count_1, zy_tag_t **faces_1, int *count_2, zy_tag_t **faces_2, int *count_3,
                            zy_tag_t **faces_3, char ***texts_3);
int ZY_MODL_ask_udf_parms(zy_tag_t feature, char **name, char ***prompts, char ***values, int *count);
int ZY_MODL_ask_symb_thread_parms(zy_tag_t feature, ZY_MODL_symb_thread_data_p_t data);

#ifdef __cplusplus
}
#endif
#endif
