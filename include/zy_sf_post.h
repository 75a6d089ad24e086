/* Result post-processing: the post-processor module, result models opened
 * from result files, result queries, and result legends.  Results come
 * only from result files of the library's own layout (SFPPR_RESULT_FILE_ZYRS,
 * see docs/host/post.md, "Result files"); no solver runs here.
 *
 * The ZY_SF_POST_* functions have no trace hooks.  Every function returns
 * 1105000 when the interface is not initialised (but
 * ZY_SF_POST_terminate and ZY_SF_POST_query_loc), and otherwise the
 * post-processor's status: 1540401 an unknown model number, 1540402 a
 * result file that cannot be opened, 1540403 a file of another kind,
 * 1540404 a file of a newer format, 1540405 a damaged file, 1540406 an
 * unsupported file type, 1540407 no such case, iteration, result type,
 * component or entity, 1540408 the module not initialised, 1540409 a bad
 * argument (NULL pointers, negative counts).
 *
 * Texts go into caller buffers of ZY_SF_POST_TEXT_SIZE characters (file
 * names ZY_SF_POST_FILE_NAME_SIZE), always terminated.  Arrays handed out
 * are the caller's (ZY_free). */
#ifndef ZY_SF_POST_H
#define ZY_SF_POST_H

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_SF_POST_TEXT_SIZE 133
#define ZY_SF_POST_FILE_NAME_SIZE 4097

typedef enum SFPPR_result_file_type_e { SFPPR_RESULT_FILE_ZYRS = 1 } SFPPR_result_file_type_t;

/* A result type: what (quantity), where (location) and its data type. */
typedef enum SFPPR_quantity_e {
    SFPPR_QUANTITY_DISPLACEMENT = 1,
    SFPPR_QUANTITY_ROTATION = 2,
    SFPPR_QUANTITY_VELOCITY = 3,
    SFPPR_QUANTITY_ACCELERATION = 4,
    SFPPR_QUANTITY_REACTION_FORCE = 5,
    SFPPR_QUANTITY_STRESS = 6,
    SFPPR_QUANTITY_STRAIN = 7,
    SFPPR_QUANTITY_TEMPERATURE = 8,
    SFPPR_QUANTITY_HEAT_FLUX = 9,
    SFPPR_QUANTITY_STRAIN_ENERGY = 10
} SFPPR_quantity_t;
typedef enum SFPPR_result_type_loc_e {
    SFPPR_LOCATION_NODAL = 1,
    SFPPR_LOCATION_ELEMENTAL = 2
} SFPPR_result_type_loc_t;
typedef enum SFPPR_data_type_e {
    SFPPR_DATA_SCALAR = 1,
    SFPPR_DATA_VECTOR = 2,
    SFPPR_DATA_TENSOR = 3
} SFPPR_data_type_t;
typedef struct SFPPR_result_type_s {
    int quantity;  /* SFPPR_quantity_t */
    int location;  /* SFPPR_result_type_loc_t */
    int data_type; /* SFPPR_data_type_t */
} SFPPR_result_type_t;

typedef enum SFPPR_result_comp_e {
    SFPPR_COMP_SCALAR = 0,
    SFPPR_COMP_X = 1,
    SFPPR_COMP_Y = 2,
    SFPPR_COMP_Z = 3,
    SFPPR_COMP_MAGNITUDE = 4,
    SFPPR_COMP_XX = 5,
    SFPPR_COMP_YY = 6,
    SFPPR_COMP_ZZ = 7,
    SFPPR_COMP_XY = 8,
    SFPPR_COMP_YZ = 9,
    SFPPR_COMP_ZX = 10,
    SFPPR_COMP_VON_MISES = 11,
    SFPPR_COMP_MAX_PRINCIPAL = 12,
    SFPPR_COMP_MIN_PRINCIPAL = 13
} SFPPR_result_comp_t;

typedef enum SFPPR_coord_sys_type_e {
    SFPPR_CSYS_ABSOLUTE_RECTANGULAR = 0,
    SFPPR_CSYS_ABSOLUTE_CYLINDRICAL = 1,
    SFPPR_CSYS_ABSOLUTE_SPHERICAL = 2,
    SFPPR_CSYS_USER_RECTANGULAR = 3
} SFPPR_coord_sys_type_t;

typedef enum SFPPR_minmax_e { SFPPR_MIN = 0, SFPPR_MAX = 1 } SFPPR_minmax_t;
typedef enum SFPPR_object_type_e { SFPPR_OBJECT_NODE = 1, SFPPR_OBJECT_ELEMENT = 2 } SFPPR_object_type_t;

/* --- The module and its models --------------------------------------------- */
int ZY_SF_POST_initialize(void);
void ZY_SF_POST_terminate(void);
/* Opens a result file as a new model (numbers from 1).  `second` is not
 * used (may be NULL). */
int ZY_SF_POST_open_model(const char *file_name, char *second, SFPPR_result_file_type_t type, int *model);
/* Sets the model's result state to its first case, iteration, result type
 * and component, and makes it the current model. */
int ZY_SF_POST_initialize_model(int model);
int ZY_SF_POST_close_model(int model);
/* The open models' numbers, ascending (*models NULL when none). */
int ZY_SF_POST_ask_all_model_nums(int *count, int **models);
/* Answers 1540466 ("Error in initializing Post processor"), flag untouched. */
int ZY_SF_POST_is_initialized(unsigned char *flag);
/* The previous level's working versions of the following take other
 * arguments (zy_sf_retired.h, with ZY_SF_PREVIOUS_LEVEL defined). */
#ifndef ZY_SF_PREVIOUS_LEVEL
/* Always 1765125. */
int ZY_SF_POST_query_loc(void *location);
int ZY_SF_post_set_target(int target);
/* Retired post-view functions: 0 once the interface is open; nothing done. */
int ZY_SF_POST_add_post_view(int template_view, int *view);
int ZY_SF_POST_add_to_selected_views(int view);
int ZY_SF_POST_clone_post_view(int view, int *new_view);
int ZY_SF_POST_delete_from_selected_views(int view);
int ZY_SF_POST_delete_post_view(int view);
int ZY_SF_POST_load_post_view(int view, int model);
int ZY_SF_POST_set_active_view(int view);
int ZY_SF_POST_set_post_view_name(int view, const char *name);
int ZY_SF_POST_view_layout(int layout);
#endif

/* --- Result queries ---------------------------------------------------------- */
int ZY_SF_POST_ask_result_cases(int model, int *count, int **cases);
int ZY_SF_POST_ask_result_iters(int model, int result_case, int *count, int **iterations);
int ZY_SF_POST_ask_result_types(int model, int result_case, int iteration, int *count, SFPPR_result_type_t **types);
int ZY_SF_POST_ask_result_comps(int model, int result_case, int iteration, int quantity, int location, int data_type,
                                int *count, SFPPR_result_comp_t **components);
/* The current selection; each text pointer may be NULL. */
int ZY_SF_POST_ask_result_state(int model, int *result_case, char *case_text, int *iteration, char *iteration_text,
                                SFPPR_result_type_t *type, char *type_text, SFPPR_result_comp_t *component,
                                char *component_text);
/* Selects a result by its numbers (the texts are not used: may be NULL);
 * 1540407, selection unchanged, when the file has no such component. */
int ZY_SF_POST_set_result_state(int model, int result_case, const char *case_text, int iteration,
                                const char *iteration_text, int quantity, int location, int data_type,
                                const char *type_text, SFPPR_result_comp_t component, const char *component_text);
/* The smallest and largest value of the selected result and its location. */
int ZY_SF_POST_ask_extreme_results(int model, SFPPR_result_type_loc_t *location, double *minimum, double *maximum);
/* The `count` smallest (SFPPR_MIN) or largest values of the selected result
 * for entities of the kind, with their ids, into caller arrays of `count`
 * entries; entries beyond the entities there are get id 0 and value 0. */
int ZY_SF_POST_ask_extreme_id_results(int model, SFPPR_minmax_t minmax, SFPPR_object_type_t object_type, int count,
                                      int *ids, float *values);
/* The selected result's value of one entity; 1540407 when it has none. */
int ZY_SF_POST_ask_id_result(int model, SFPPR_object_type_t object_type, int id, float *value);
int ZY_SF_POST_is_result_valid(int model, unsigned char *valid);
int ZY_SF_POST_ask_result_file_name(int model, char *file_name);
/* The model's coordinate system (kept and answered; values are those of
 * the file, in the absolute rectangular system). */
int ZY_SF_POST_is_csys_abs_rec(int model, unsigned char *absolute_rectangular);
int ZY_SF_POST_ask_coord_sys_values(int model, SFPPR_coord_sys_type_t *type, double origin[3], double x_axis[3],
                                    double y_axis[3]);
int ZY_SF_POST_set_coord_sys_values(int model, SFPPR_coord_sys_type_t type, const double origin[3],
                                    const double x_axis[3], const double y_axis[3]);
/* The coordinate systems the file holds. */
int ZY_SF_POST_ask_coord_syss(int model, int *count, SFPPR_coord_sys_type_t **types);
/* Texts: "Displacement - Nodal", the case's name and value, the
 * iteration's name, "X" or "Von Mises" ("R", "Theta", "Phi" in cylindrical
 * and spherical systems). */
int ZY_SF_POST_ask_restype_trn(int quantity, int location, int data_type, char *text);
int ZY_SF_POST_ask_rescase_trn(int model, int result_case, char *text, double *value);
int ZY_SF_POST_ask_resiter_trn(int model, int result_case, int iteration, char *text);
int ZY_SF_POST_ask_rescomp_trn(SFPPR_result_comp_t component, SFPPR_coord_sys_type_t coord_sys, char *text);

/* --- Legends ------------------------------------------------------------------ */
#define ZY_SF_LEGEND_TEXT_SIZE 32 /* ZY_SF_LEGEND_format_real_to_str's buffer */
#define ZY_SF_LEGEND_LINE_MAX 132 /* bytes of a title line */

/* A title block: its lines (host blocks). */
typedef struct ZY_SF_LEGEND_title_s {
    int num_lines;
    char **lines;
} ZY_SF_LEGEND_title_t;
/* A legend's attributes: title blocks, the value range and the number of
 * colour bands (2 to 64); the record and everything in it are host blocks,
 * released by ZY_SF_LEGEND_free_attr. */
typedef struct ZY_SF_LEGEND_attr_s {
    int num_titles;
    ZY_SF_LEGEND_title_t **titles;
    double minimum;
    double maximum;
    int num_colors;
} ZY_SF_LEGEND_attr_t;

int ZY_SF_LEGEND_new_attr(ZY_SF_LEGEND_attr_t **attr);
int ZY_SF_LEGEND_add_index_text_title(ZY_SF_LEGEND_attr_t *attr, ZY_SF_LEGEND_title_t **title);
int ZY_SF_LEGEND_add_title_line(ZY_SF_LEGEND_title_t *title, const char *line);
/* A legend of the work part from the record (the record stays the
 * caller's). */
int ZY_SF_LEGEND_create_legend(ZY_SF_LEGEND_attr_t *attr, zy_tag_t *legend);
int ZY_SF_LEGEND_ask_attribute(zy_tag_t legend, ZY_SF_LEGEND_attr_t **attr);
int ZY_SF_LEGEND_delete_legend(zy_tag_t legend);
int ZY_SF_LEGEND_free_attr(ZY_SF_LEGEND_attr_t *attr);
/* "%.4E" into a buffer of ZY_SF_LEGEND_TEXT_SIZE characters. */
int ZY_SF_LEGEND_format_real_to_str(double value, char *text);

/* The object's first occurrence in the work part's assembly tree, the
 * object itself when it belongs to the work part, else NULL_TAG; the
 * object unchanged when the interface is not initialised or it is
 * NULL_TAG. */
zy_tag_t ZY_SF_map_object_to_current_part(zy_tag_t object);

ZY_END_C

#endif
