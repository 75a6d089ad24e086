/* Dimensions that follow their geometry: a line and an arc, a parallel
 * dimension on the line and a radius dimension on the arc.  The line is
 * edited and the model updated: the parallel dimension measures again.
 * Saved and reopened, it keeps its value and still follows the line. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"

/* A dimension's measured length, read back as the length of its dimension
 * line (its last line record). */
static int demo_dimension_length(zy_tag_t dimension, double *length) {
    ZY_DRF_line_info_s *lines = NULL;
    int i, n = ZY_DRF__ask_line_subentity(dimension, &lines);
    if (n <= 0 || !lines) return 1;
    {
        const double *s = lines[n - 1].segments[0];
        *length = sqrt((s[3] - s[0]) * (s[3] - s[0]) + (s[4] - s[1]) * (s[4] - s[1]));
    }
    for (i = 0; i < n; ++i) {
        ZY_free(lines[i].segments);
        ZY_free(lines[i].component_data);
    }
    ZY_free(lines);
    return 0;
}

static ZY_DRF_object_s demo_dimension_object(zy_tag_t object, int type, int modifier) {
    ZY_DRF_object_s o;
    ZY_DRF_init_object_structure(&o);
    o.object_tag = object;
    o.assoc_type = type;
    o.assoc_modifier = modifier;
    return o;
}

int demo_dimension(const char *dir) {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_CURVE_line_t line = {{0, 0, 0}, {30, 40, 0}}, moved = {{0, 0, 0}, {60, 80, 0}};
    ZY_CURVE_arc_t arc;
    ZY_DRF_dim_text_s text;
    ZY_DRF_object_s first, last, centre;
    ZY_PART_load_status_s ls;
    char file[ZY_PART_MAX_NAME + 1];
    double at[3] = {10, 60, 0}, value = 0;
    int status = 1;
    zy_tag_t part = NULL_TAG, ln = NULL_TAG, ar = NULL_TAG, matrix = NULL_TAG, parallel = NULL_TAG,
             radius = NULL_TAG, found = NULL_TAG;

    printf("\ndimensions:\n");
    snprintf(file, sizeof file, "%s/demo_dimension.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&line, &ln)) != 0 ||
        demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(identity, &matrix)) != 0)
        goto done;
    memset(&arc, 0, sizeof arc);
    arc.matrix_tag = matrix;
    arc.start_angle = 0;
    arc.end_angle = 3.14159265358979323846;
    arc.arc_center[0] = 50;
    arc.radius = 12.5;
    if (demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&arc, &ar)) != 0) goto done;

    memset(&text, 0, sizeof text);
    first = demo_dimension_object(ln, ZY_DRF_ASSOC_END_POINT, ZY_DRF_FIRST_END_POINT);
    last = demo_dimension_object(ln, ZY_DRF_ASSOC_END_POINT, ZY_DRF_LAST_END_POINT);
    centre = demo_dimension_object(ar, ZY_DRF_ASSOC_ARC_CENTER, 1);
    if (demo_check("ZY_DRF_create_parallel_dim", ZY_DRF_create_parallel_dim(&first, &last, &text, at, &parallel)) !=
            0 ||
        demo_check("ZY_DRF_create_radius_dim", ZY_DRF_create_radius_dim(&centre, &text, at, &radius)) != 0)
        goto done;
    if (demo_dimension_length(parallel, &value) != 0) goto done;
    printf("  parallel dimension of the line (0,0)-(30,40): %.3f\n", value);
    if (demo_dimension_length(radius, &value) != 0) goto done;
    printf("  radius dimension of the arc: %.3f\n", value);

    if (demo_check("ZY_CURVE_edit_line_data", ZY_CURVE_edit_line_data(ln, &moved)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_dimension_length(parallel, &value) != 0)
        goto done;
    printf("  line edited to (0,0)-(60,80) and updated: %.3f\n", value);

    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        goto done;
    part = NULL_TAG;
    status = ZY_PART_open(file, &part, &ls);
    ZY_PART_free_load_status(&ls);
    if (demo_check("ZY_PART_open", status) != 0) goto done;
    status = 1;
    /* The reopened line (the only line) is edited again. */
    ln = NULL_TAG;
    if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 3, &ln)) != 0 ||
        demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 26, &found)) != 0 ||
        demo_dimension_length(found, &value) != 0)
        goto done;
    printf("  saved and reopened: %.3f\n", value);
    if (demo_check("ZY_CURVE_edit_line_data", ZY_CURVE_edit_line_data(ln, &line)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_dimension_length(found, &value) != 0)
        goto done;
    printf("  line edited back to (0,0)-(30,40) and updated: %.3f\n", value);
    status = 0;

done:
    ZY_PART_close_all();
    return status;
}
