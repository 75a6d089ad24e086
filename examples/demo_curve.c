/* Curves from a user program: a line, an arc through three points and a
 * spline through its poles, saved, reopened and measured; a spline through
 * five points set to an exact length, a fillet between two lines, an arc
 * tangent to three lines that follows one of them when it moves, three
 * lines joined into one spline, and a 45-degree isocline on a sphere that
 * follows the sphere's diameter. */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_obj.h"
#include "zy_part.h"

/* Prints the length of each line, arc and spline of a part. */
static void print_lengths(zy_tag_t part) {
    static const int types[] = {ZY_line_type, ZY_arc_type, ZY_spline_type};
    static const char *names[] = {"line", "arc", "spline"};
    size_t i;
    for (i = 0; i < sizeof types / sizeof types[0]; ++i) {
        zy_tag_t t = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part, types[i], &t) == 0 && t != NULL_TAG) {
            double mm = 0, inch = 0;
            if (ZY_CURVE_ask_arc_length(t, 0, 1, ZY_CURVE_UNIT_MILLIMETER, &mm) != 0 ||
                ZY_CURVE_ask_arc_length(t, 0, 1, ZY_CURVE_UNIT_INCH, &inch) != 0)
                continue;
            printf("  %-6s %10.4f mm  %8.4f in\n", names[i], mm, inch);
        }
    }
}

/* A spline through five points, then set to a length of exactly 250 mm;
 * the fillet of radius 10 in the corner of two lines, which trims both. */
static int constructions(void) {
    static const double xy[5][2] = {{0, 0}, {40, 30}, {80, 0}, {120, -30}, {160, 0}};
    ZY_CURVE_pt_slope_crvatr_t pts[5];
    ZY_CURVE_line_t l1 = {{0, 100, 0}, {100, 100, 0}}, l2 = {{0, 100, 0}, {0, 200, 0}};
    static const double centre[3] = {5, 105, 0};
    static const int trim[2] = {1, 1};
    zy_tag_t spline = NULL_TAG, lines[2] = {NULL_TAG, NULL_TAG}, fillet = NULL_TAG;
    double before = 0, after = 0, start[3], end[3];
    int i;
    for (i = 0; i < 5; ++i) {
        ZY_CURVE_pt_slope_crvatr_t p = {{xy[i][0], xy[i][1], 0}, -1, {0, 0, 0}, -1, {0, 0, 0}};
        pts[i] = p;
    }
    if (demo_check("ZY_CURVE_create_spline_thru_pts", ZY_CURVE_create_spline_thru_pts(3, 0, 5, pts, NULL, 1, &spline)) != 0)
        return 1;
    ZY_CURVE_ask_arc_length(spline, 0, 1, ZY_CURVE_UNIT_PART, &before);
    if (demo_check("ZY_CURVE_edit_length", ZY_CURVE_edit_length(spline, 1, 250.0, 2, 0)) != 0) return 1;
    ZY_CURVE_ask_arc_length(spline, 0, 1, ZY_CURVE_UNIT_PART, &after);
    printf("  spline through 5 points: %.6f mm, set to %.9f mm\n", before, after);
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l1, &lines[0])) != 0 ||
        demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l2, &lines[1])) != 0)
        return 1;
    if (demo_check("ZY_CURVE_create_fillet", ZY_CURVE_create_fillet(0, lines, centre, 10, trim, NULL, &fillet)) != 0)
        return 1;
    ZY_CURVE_evaluate_curve(lines[0], 0, 0, start);
    ZY_CURVE_evaluate_curve(lines[1], 0, 0, end);
    printf("  fillet of radius 10: the lines now start at (%.3f, %.3f) and (%.3f, %.3f)\n", start[0], start[1], end[0],
           end[1]);
    return 0;
}

/* Prints an arc's radius and where it starts and ends. */
static void print_arc(const char *when, zy_tag_t arc) {
    ZY_CURVE_arc_t a;
    double start[3], end[3];
    ZY_CURVE_ask_arc_data(arc, &a);
    ZY_CURVE_evaluate_curve(arc, a.start_angle, 0, start);
    ZY_CURVE_evaluate_curve(arc, a.end_angle, 0, end);
    printf("  arc tangent to three lines %s: radius %.6f from (%.3f, %.3f) to (%.3f, %.3f)\n", when, a.radius,
           start[0], start[1], end[0], end[1]);
}

/* An arc tangent to three lines (a feature that follows its inputs): the
 * third line moves out, the update solves the arc again. */
static int tangent_arc(void) {
    ZY_CURVE_line_t sides[3] = {{{0, 300, 0}, {100, 300, 0}}, {{0, 300, 0}, {0, 400, 0}}, {{100, 300, 0}, {0, 400, 0}}};
    ZY_CURVE_line_t moved = {{200, 300, 0}, {0, 500, 0}};
    ZY_CURVE_line_arc_help_data_p_t help[3] = {NULL, NULL, NULL};
    zy_tag_t lines[3], feature = NULL_TAG, arc = NULL_TAG;
    int i;
    for (i = 0; i < 3; ++i)
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&sides[i], &lines[i])) != 0) return 1;
    if (demo_check("ZY_CURVE_create_arc_3tangent",
                   ZY_CURVE_create_arc_3tangent(lines[0], lines[1], lines[2], help, NULL, NULL_TAG, 1, &feature)) != 0)
        return 1;
    if (demo_check("ZY_CURVE_ask_line_arc_output", ZY_CURVE_ask_line_arc_output(feature, &arc)) != 0) return 1;
    print_arc("as made", arc);
    if (demo_check("ZY_CURVE_edit_line_data", ZY_CURVE_edit_line_data(lines[2], &moved)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0)
        return 1;
    print_arc("after a line moved", arc);
    return 0;
}

/* Lines of 30, 40 and 50 end to end joined into one spline of 120. */
static int joined(void) {
    ZY_CURVE_line_t lines[3] = {{{0, 600, 0}, {30, 600, 0}}, {{30, 600, 0}, {30, 640, 0}}, {{30, 640, 0}, {60, 680, 0}}};
    zy_list_p_t list = NULL;
    zy_tag_t t = NULL_TAG, curve = NULL_TAG;
    double length = 0;
    int i, status = 0;
    if (demo_check("ZY_MODL_create_list", ZY_MODL_create_list(&list)) != 0) return 1;
    for (i = 0; i < 3; ++i) {
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&lines[i], &t)) != 0) return 1;
        ZY_MODL_put_list_item(list, t);
    }
    i = demo_check("ZY_CURVE_create_joined_curve", ZY_CURVE_create_joined_curve(list, 1, &curve, &status));
    ZY_MODL_delete_list(&list);
    if (i != 0) return 1;
    ZY_CURVE_ask_arc_length(curve, 0, 1, ZY_CURVE_UNIT_PART, &length);
    printf("  three lines joined into one spline: %.6f mm\n", length);
    return 0;
}

/* Prints the radius of an isocline's circle about the z axis. */
static void print_isocline(const char *when, zy_tag_t feature) {
    int s1 = 0, s2 = 0, n = 0;
    double dir[3], p[3] = {0, 0, 0};
    char *angle = NULL, *r1 = NULL, *r2 = NULL;
    zy_tag_t *curves = NULL;
    if (ZY_CURVE_ask_isocline(feature, &s1, &s2, dir, &angle, &r1, &r2, &n, &curves) == 0 && n > 0) {
        double range[2];
        int periodic = 0;
        ZY_CURVE_ask_parameterization(curves[0], range, &periodic);
        ZY_CURVE_evaluate_curve(curves[0], range[0], 0, p);
        printf("  45-degree isocline %s: %d circle, radius %.4f at z = %.4f\n", when, n, sqrt(p[0] * p[0] + p[1] * p[1]),
               p[2]);
    }
    ZY_free(angle);
    ZY_free(r1);
    ZY_free(r2);
    ZY_free(curves);
}

/* A sphere of diameter 100 seen along z: its 45-degree isocline is the
 * circle of radius 50 sin 45 at z = 50 cos 45; the diameter edited to 60,
 * the same circle follows. */
static int isocline(void) {
    double centre[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    zy_tag_t sphere = NULL_TAG, body = NULL_TAG, feature = NULL_TAG;
    if (demo_check("ZY_MODL_create_sphere1", ZY_MODL_create_sphere1(ZY_SIGN_NONE, centre, (char *)"demo_sphere_d=100", &sphere)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(sphere, &body)) != 0)
        return 1;
    if (demo_check("ZY_CURVE_create_isocline", ZY_CURVE_create_isocline((int)body, 0, up, "45", NULL, NULL, &feature)) != 0)
        return 1;
    print_isocline("as made", feature);
    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("demo_sphere_d=60")) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0)
        return 1;
    print_isocline("after the diameter became 60", feature);
    return 0;
}

int demo_curve(const char *dir) {
    static const double p1[3] = {0, 0, 0}, p2[3] = {50, 50, 0}, p3[3] = {100, 0, 0};
    /* A cubic through four poles (homogeneous, weight 1), clamped knots. */
    static double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    static double poles[16] = {0, 0, 0, 1, 30, 60, 0, 1, 70, -60, 0, 1, 100, 0, 0, 1};
    char file[ZY_PART_MAX_NAME + 1];
    ZY_CURVE_line_t line = {{0, 0, 0}, {100, 0, 0}};
    ZY_CURVE_spline_t spline = {4, 4, 0, knots, poles, 0, 1};
    ZY_CURVE_state_t *states = NULL;
    ZY_PART_load_status_s ls;
    zy_tag_t part = NULL_TAG, t = NULL_TAG;
    int n_states = 0;

    printf("\ncurves:\n");
    snprintf(file, sizeof file, "%s/demo_curves.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&line, &t)) != 0) return 1;
    if (demo_check("ZY_CURVE_create_arc_thru_3pts", ZY_CURVE_create_arc_thru_3pts(ZY_CURVE_ARC_THRU_3PTS, p1, p2, p3, &t)) != 0)
        return 1;
    if (demo_check("ZY_CURVE_create_spline", ZY_CURVE_create_spline(&spline, &t, &n_states, &states)) != 0) return 1;
    ZY_free(states);
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    ZY_PART_close_all();
    if (demo_check("ZY_PART_open", ZY_PART_open(file, &part, &ls)) != 0) return 1;
    ZY_PART_free_load_status(&ls);
    printf("  reopened %s\n", file);
    print_lengths(part);
    if (constructions() != 0) return 1;
    if (tangent_arc() != 0) return 1;
    if (joined() != 0) return 1;
    if (isocline() != 0) return 1;
    ZY_PART_close_all();
    remove(file);
    return 0;
}
