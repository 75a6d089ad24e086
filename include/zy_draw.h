/* Drawings: the drawing sheets of the work part, their size, scale, units
 * and projection angle, and the member views placed on them (orthographic,
 * auxiliary, detail and imported views), each showing the model's
 * hidden-line projection, kept with the part and updated with the model.
 *
 * Failures carry the codes of the drawing range (1405000 up), whose texts
 * ZY_get_fail_message gives.  Arrays handed out come from the host's
 * allocator and belong to the caller, who releases them with ZY_free.
 * Points on a sheet are two doubles (x, y) in the drawing's units. */
#ifndef ZY_DRAW_H
#define ZY_DRAW_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* Size states of ZY_DRAW_info_t. */
#define ZY_DRAW_METRIC_SIZE 0  /* size_code 1 to 5: A4, A3, A2, A1, A0 */
#define ZY_DRAW_ENGLISH_SIZE 1 /* size_code 1 to 8: A, B, C, D, E, F, H, J */
#define ZY_DRAW_CUSTOM_SIZE 2  /* custom_size: height, width */

/* Projection angles. */
#define ZY_DRAW_FIRST_ANGLE_PROJECTION 1
#define ZY_DRAW_THIRD_ANGLE_PROJECTION 2

/* Display states. */
#define ZY_DRAW_MODELING_VIEW 1
#define ZY_DRAW_DRAWING_VIEW 2

/* Projection directions of ZY_DRAW_add_orthographic_view: where the new
 * view goes from its parent on the sheet.  What it shows follows the
 * drawing's projection angle (third angle: the view to the right shows the
 * right side; first angle: the left side). */
#define ZY_DRAW_PROJECT_RIGHT 1
#define ZY_DRAW_PROJECT_LEFT 2
#define ZY_DRAW_PROJECT_ABOVE 3
#define ZY_DRAW_PROJECT_BELOW 4

/* A drawing's size, scale, units (ZY_PART_METRIC, ZY_PART_ENGLISH) and
 * projection angle. */
typedef struct ZY_DRAW_info_s {
    int size_state;
    union {
        int size_code;
        double custom_size[2]; /* height, width */
    } size;
    double drawing_scale;
    int units;
    int projection_angle;
} ZY_DRAW_info_t, *ZY_DRAW_info_p_t;

/* An imported view: status 1 active or 2 reference, a smart point
 * anchoring it (0 none), its scale, import options (option 5: a faceted
 * view), and the model configuration texts (132 bytes each, terminated
 * within them). */
#define ZY_DRAW_VIEW_CONFIG_SIZE 132
typedef struct ZY_DRAW_view_info_s {
    int view_status;
    zy_tag_t anchor_point;
    double view_scale;
    bool import_option_1;
    bool import_option_2;
    bool import_option_3;
    bool import_option_4;
    bool import_option_5;
    char model_config_1[ZY_DRAW_VIEW_CONFIG_SIZE];
    char model_config_2[ZY_DRAW_VIEW_CONFIG_SIZE];
} ZY_DRAW_view_info_t, *ZY_DRAW_view_info_p_t;

/* The buffer of ZY_DRAW_get_view_model_view_part. */
#define ZY_DRAW_MODEL_VIEW_PART_SIZE (ZY_MAX_FSPEC_SIZE + 1)

/* --- Drawing sheets --- */
/* Names: 1 to 30 characters.  NULL_TAG as a drawing stands for the
 * current drawing where noted. */
int ZY_DRAW_create_drawing(char *drawing_name, ZY_DRAW_info_t *drawing_info, zy_tag_t *drawing_tag);
int ZY_DRAW_open_drawing(zy_tag_t drawing_tag);
int ZY_DRAW_rename_drawing(zy_tag_t drawing_tag, char *new_name); /* NULL_TAG: current */
int ZY_DRAW_delete_drawing(zy_tag_t drawing_tag);
/* The array (may be a null pointer) is the caller's: ZY_free. */
int ZY_DRAW_ask_drawings(int *num_drawings, zy_tag_t **drawings);
int ZY_DRAW_ask_num_drawings(int *num_drawings);
/* Member views of a drawing (NULL_TAG: current); the array is the
 * caller's (ZY_free), allocated also for no views. */
int ZY_DRAW_ask_views(zy_tag_t drawing, int *num_views, zy_tag_t **views);
int ZY_DRAW_ask_num_views(zy_tag_t drawing, int *num_views);
int ZY_DRAW_ask_drawing_of_view(zy_tag_t view, zy_tag_t *drawing);
int ZY_DRAW_ask_current_drawing(zy_tag_t *drawing);
int ZY_DRAW_set_display_state(int new_state);
int ZY_DRAW_ask_display_state(int *state);
int ZY_DRAW_ask_drawing_ref_pt(zy_tag_t view, double ref_pt[2]); /* NULL_TAG: the work view */
int ZY_DRAW_set_drawing_ref_pt(zy_tag_t drawing, zy_tag_t view, double ref_pt[2]);

/* --- Drawing information --- */
int ZY_DRAW_ask_drawing_info(zy_tag_t drawing, ZY_DRAW_info_t *info);
/* Both may return the warning 1405900 after a successful change (views
 * whose scales are associative to the drawing's). */
int ZY_DRAW_set_drawing_info(zy_tag_t drawing, ZY_DRAW_info_t *info);
int ZY_DRAW_set_dwg_info_nocheck(zy_tag_t drawing, ZY_DRAW_info_t *info);

/* --- Member views --- */
int ZY_DRAW_add_orthographic_view(zy_tag_t drawing, zy_tag_t parent_view, int project_dir, double ref_point[2],
                                  zy_tag_t *view);
int ZY_DRAW_add_detail_view(zy_tag_t drawing, zy_tag_t parent_view, double corner1[2], double corner2[2],
                            double view_scale, double ref_point[2], zy_tag_t *view);
int ZY_DRAW_add_circ_detail_view(zy_tag_t drawing, zy_tag_t parent_view, zy_tag_t center_point,
                                 zy_tag_t point_on_circle, double view_scale, double ref_point[2], zy_tag_t *view);
/* ref_point comes back where the view was placed (on the fold line). */
int ZY_DRAW_add_auxiliary_view(zy_tag_t drawing, zy_tag_t parent_view, zy_tag_t hinge_line, double ref_point[2],
                               zy_tag_t *view);
int ZY_DRAW_import_view(zy_tag_t drawing, zy_tag_t view, double ref_point[2], ZY_DRAW_view_info_t *view_info,
                        zy_tag_t *new_view);
/* The same import with only the checks of the drawing (the current one),
 * the view (no perspective view), the record's status and scale and its
 * anchor point; the record's model texts are not read.  No trace hooks. */
int ZY_DRAW_import_view_nocheck(zy_tag_t drawing, zy_tag_t view, double ref_point[2],
                                ZY_DRAW_view_info_t *view_info, zy_tag_t *new_view);
void ZY_DRAW_initialize_view_info(ZY_DRAW_view_info_t *view_info);
int ZY_DRAW_copy_view(zy_tag_t view, zy_tag_t *copy);
int ZY_DRAW_move_view(zy_tag_t view, double ref_point[2]);
int ZY_DRAW_move_view_to_drawing(zy_tag_t view, zy_tag_t drawing);
int ZY_DRAW_ask_view_of_drawing(zy_tag_t drawing, zy_tag_t *view);
int ZY_DRAW_is_drafting_component(zy_tag_t component, bool *is_drafting);
/* Writes the part name of the view's model view into `part_name`, which
 * holds ZY_DRAW_MODEL_VIEW_PART_SIZE characters. */
int ZY_DRAW_get_view_model_view_part(zy_tag_t view, char *part_name);

/* Splits a graphics metafile of several drawing sheets into one metafile
 * per sheet, in a folder the call makes new in the temporary directory
 * (VRAX_TMP_DIR, else the file layer's temporary directory; the folder
 * "cgm-sheets-XXXXXX", mode 700), named "<base>-<sheet>.cgm" after the
 * metafile's name without directory and extension.  A sheet's name read
 * from the file is made a safe leaf first: letters, digits, '-', '_' and
 * '.' kept, any other byte '_', no leading '.', at most 64 bytes, an empty
 * name "sheet<n>"; a name an earlier sheet took gets "-2", "-3", ... .  So
 * every name is a file this call wrote with its sheet; one whose file
 * cannot be written stays in the list without a file.  The folder, its
 * files, the array and its names are the caller's (ZY_free_string_array);
 * a metafile without sheets gives a count of 0, an empty array and no
 * folder.  1130019 for a file the reader refuses, also one of more than
 * 1,000 sheets or whose sheet files would repeat its descriptor to more
 * than 16 MB. */
int ZY_DRAW_retrieve_drawing_cgm(const char* cgm_name, char*** file_names, int* num_files);

/* The plot settings a drawing keeps (earliest level only): a name of at
 * most 16 characters, the plot scale, the number of copies, the pen option
 * (0 keep the drawing's pens, 1 the first 3 pens, 2 the first 15), sixteen
 * pen numbers (1 to 255 where used), and values the plotting program keeps
 * (value_a, value_b, block_a, block_b), passed through.  data_flag is written
 * by ZY_DRAW_ask_plotter_data: 1 when the drawing has no settings of its own
 * (the record then holds the defaults: an empty name, scale 1, 1 copy, pen
 * option 1 with pens 1 to 16, the passed-through values 0). */
typedef struct ZY_DRAW_plotter_data_s {
    char name[17];
    double scale;
    double value_a;
    int value_b;
    int copies;
    double block_a[2];
    double block_b[2];
    int pen_option;
    int pens[16];
    int data_flag;
} ZY_DRAW_plotter_data_t, *ZY_DRAW_plotter_data_p_t;

/* NULL_TAG: the current drawing (1405048 when there is none). */
int ZY_DRAW_ask_plotter_data(zy_tag_t drawing, ZY_DRAW_plotter_data_t *data);
/* Checks, in this order: no current drawing (1405048), scale below 0 or
 * not finite (1405098), copies below 0 (1405099), pen option outside 0 to 2
 * (1405100), a pen in use outside 1 to 255 (1405101); a failure changes
 * nothing of the drawing.  Scale 0, copies 0, an empty name and pen option
 * 0 keep the drawing's setting; value_a, value_b and the blocks are always
 * the record's.  A name of more than 16 characters (no terminator within the
 * first 17 bytes) is kept as its first 16, and cut in the caller's record
 * by a terminator after its 16th character. */
int ZY_DRAW_set_plotter_data(zy_tag_t drawing, ZY_DRAW_plotter_data_t *data);

ZY_END_C

#endif /* ZY_DRAW_H */
