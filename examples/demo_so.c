/* Smart objects: a point at a quarter of a line and the direction normal to
 * a cylinder at it, printed; the line and the cylinder edited and the
 * model updated; both printed again. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_eval.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_obj.h"
#include "zy_point.h"
#include "zy_so.h"

/* The cylindrical face of a cylinder feature. */
static zy_tag_t side_face(zy_tag_t cylinder) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t side = NULL_TAG;
    if (ZY_MODL_ask_feat_faces(cylinder, &faces) != 0) return NULL_TAG;
    for (n = faces; n && side == NULL_TAG; n = n->next) {
        int type = 0;
        if (ZY_MODL_ask_face_type(n->item, &type) == 0 && type == ZY_MODL_CYLINDRICAL_FACE) side = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return side;
}

static int print_both(const char *when, zy_tag_t point, zy_tag_t normal) {
    double xyz[3], v[3];
    if (demo_check("ZY_CURVE_ask_point_data", ZY_CURVE_ask_point_data(point, xyz)) != 0 ||
        demo_check("ZY_SO_ask_direction_of_dirr", ZY_SO_ask_direction_of_dirr(normal, v)) != 0)
        return 1;
    printf("  %s: point (%.3f, %.3f, %.3f), normal (%.3f, %.3f, %.3f)\n", when, xyz[0], xyz[1], xyz[2], v[0], v[1],
           v[2]);
    return 0;
}

int demo_so(const char *dir) {
    ZY_CURVE_line_t data = {{2, -8, 5}, {2, 8, 5}}, moved = {{6, -8, 5}, {6, 8, 5}};
    double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    char height[] = "h=10", dia[] = "d=4", edit_h[] = "h=20", edit_d[] = "d=8";
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, line = NULL_TAG, cyl = NULL_TAG, quarter = NULL_TAG, point = NULL_TAG,
             normal = NULL_TAG, face;
    int status = 1;

    printf("\nsmart objects:\n");
    snprintf(file, sizeof file, "%s/demo_so.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&data, &line)) != 0 ||
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, height, dia, up, &cyl)) != 0)
        goto done;
    face = side_face(cyl);
    if (demo_check("ZY_SO_create_scalar_double",
                   ZY_SO_create_scalar_double(part, ZY_SO_update_within_modeling, 0.25, &quarter)) != 0 ||
        demo_check("ZY_SO_create_point_on_curve",
                   ZY_SO_create_point_on_curve(part, ZY_SO_update_within_modeling, line, quarter, &point)) != 0 ||
        demo_check("ZY_SO_create_dirr_normal_to_surface_point",
                   ZY_SO_create_dirr_normal_to_surface_point(part, ZY_SO_update_within_modeling, face, point, 0,
                                                             &normal)) != 0 ||
        print_both("a quarter along the line", point, normal) != 0)
        goto done;
    if (demo_check("ZY_CURVE_edit_line_data", ZY_CURVE_edit_line_data(line, &moved)) != 0 ||
        demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp(edit_h)) != 0 ||
        demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp(edit_d)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        print_both("line moved, cylinder edited", point, normal) != 0)
        goto done;
    status = 0;
done:
    ZY_PART_close_all();
    return status;
}

static int print_frame_and_arc(const char *when, zy_tag_t xform, zy_tag_t arc) {
    double o[3], x[3], y[3], lim[2], c[3], r;
    ZY_EVAL_p_t e = NULL;
    ZY_EVAL_arc_data_t a;
    if (demo_check("ZY_SO_ask_point_of_xform", ZY_SO_ask_point_of_xform(xform, o)) != 0 ||
        demo_check("ZY_SO_ask_x_direction_of_xform", ZY_SO_ask_x_direction_of_xform(xform, x)) != 0 ||
        demo_check("ZY_SO_ask_y_direction_of_xform", ZY_SO_ask_y_direction_of_xform(xform, y)) != 0 ||
        demo_check("ZY_EVAL_initialize", ZY_EVAL_initialize(arc, &e)) != 0)
        return 1;
    if (demo_check("ZY_EVAL_ask_arc", ZY_EVAL_ask_arc(e, &a)) != 0) {
        ZY_EVAL_free(e);
        return 1;
    }
    ZY_EVAL_free(e);
    lim[0] = a.limits[0];
    lim[1] = a.limits[1];
    c[0] = a.center[0], c[1] = a.center[1], c[2] = a.center[2];
    r = a.radius;
    printf("  %s: frame at (%.3f, %.3f, %.3f), X (%.3f, %.3f, %.3f), Y (%.3f, %.3f, %.3f)\n", when, o[0], o[1], o[2],
           x[0], x[1], x[2], y[0], y[1], y[2]);
    printf("  %s: arc about (%.3f, %.3f, %.3f), radius %.3f, %.1f degrees\n", when, c[0], c[1], c[2], r,
           (lim[1] - lim[0]) * 180.0 / 3.14159265358979323846);
    return 0;
}

/* The features of the part, in the order the cycle gives them. */
static int print_features(zy_tag_t part) {
    zy_tag_t f = NULL_TAG;
    printf("  features:");
    while (ZY_OBJ_cycle_objs_in_part(part, 205, &f) == 0 && f != NULL_TAG) {
        char *name = NULL;
        if (demo_check("ZY_MODL_ask_feat_name", ZY_MODL_ask_feat_name(f, &name)) != 0) return 1;
        printf(" %s", name);
        ZY_free(name);
    }
    printf("\n");
    return 0;
}

static int print_point(const char *what, zy_tag_t point) {
    double p[3];
    if (demo_check("ZY_CURVE_ask_point_data", ZY_CURVE_ask_point_data(point, p)) != 0) return 1;
    printf("  %s at (%.3f, %.3f, %.3f)\n", what, p[0], p[1], p[2]);
    return 0;
}

/* A transformation from three points and an arc through three smart points
 * (each a quarter, a half and three quarters along a line of its own), and
 * a point feature halfway along the second line, shown in the feature list;
 * one line moved, the model updated, all printed again. */
int demo_so_xform(const char *dir) {
    ZY_CURVE_line_t lines[3] = {{{0, 0, 0}, {4, 0, 0}}, {{0, 0, 0}, {0, 4, 0}}, {{0, 0, 0}, {-4, 0, 0}}};
    ZY_CURVE_line_t moved = {{0, 0, 0}, {0, 8, 0}};
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, line[3], points[3], half = NULL_TAG, xform = NULL_TAG, arc = NULL_TAG;
    zy_tag_t feature = NULL_TAG, output = NULL_TAG;
    int status = 1, i;

    printf("\nsmart transformations and arcs:\n");
    snprintf(file, sizeof file, "%s/demo_so_xform.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_SO_create_scalar_double",
                   ZY_SO_create_scalar_double(part, ZY_SO_update_within_modeling, 0.5, &half)) != 0)
        goto done;
    for (i = 0; i < 3; ++i)
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&lines[i], &line[i])) != 0 ||
            demo_check("ZY_SO_create_point_on_curve",
                       ZY_SO_create_point_on_curve(part, ZY_SO_update_within_modeling, line[i], half, &points[i])) != 0)
            goto done;
    if (demo_check("ZY_SO_create_xform_three_points",
                   ZY_SO_create_xform_three_points(part, ZY_SO_update_within_modeling, points[0], points[1],
                                                   points[2], NULL_TAG, &xform)) != 0 ||
        demo_check("ZY_SO_create_arc_three_points",
                   ZY_SO_create_arc_three_points(part, ZY_SO_update_within_modeling, points, &arc)) != 0 ||
        print_frame_and_arc("made", xform, arc) != 0)
        goto done;
    if (demo_check("ZY_POINT_create_on_curve", ZY_POINT_create_on_curve(line[1], half, &feature)) != 0 ||
        demo_check("ZY_POINT_ask_point_output", ZY_POINT_ask_point_output(feature, &output)) != 0 ||
        print_features(part) != 0 || print_point("point feature's output", output) != 0)
        goto done;
    if (demo_check("ZY_CURVE_edit_line_data", ZY_CURVE_edit_line_data(line[1], &moved)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || print_frame_and_arc("a point moved", xform, arc) != 0 ||
        print_point("point feature's output", output) != 0)
        goto done;
    status = 0;
done:
    ZY_PART_close_all();
    return status;
}
