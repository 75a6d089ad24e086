/* A sketch from a user program: a sketch on the XY frame with a rectangle
 * and an arc tangent to its right side, a fixed corner, a held bottom
 * length and equal sides; updated, its solved corners, status and free
 * degrees printed; then an extracted line with a point held on it, a
 * spline with a slope and a uniform scale, a mirrored point; saved and
 * reopened.  Then a rectangle dimensioned 40 x 25 and extruded 10: its
 * width's expression edited to 60 and the model updated, the corners and
 * the volume printed before and after. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_sweep.h"
#include "zy_part.h"
#include "zy_sket.h"

static void print_status(const char *when, zy_tag_t sketch) {
    int status = -1, count = 0;
    static const char *names[] = {"solved", "under-constrained", "over-constrained", "failed"};
    if (ZY_SKET_ask_sketch_status(sketch, &status, &count) != 0 || status < 0 || status > 3) return;
    printf("  %s: %s, %s %d\n", when, names[status], status == 2 ? "dependent constraints" : "free degrees", count);
}

static void print_corners(const zy_tag_t lines[4]) {
    int i;
    for (i = 0; i < 4; ++i) {
        ZY_CURVE_line_t l;
        if (ZY_CURVE_ask_line_data(lines[i], &l) == 0)
            printf("  corner %d at (%.6f, %.6f)\n", i + 1, fabs(l.start_point[0]) < 5e-7 ? 0.0 : l.start_point[0],
                   fabs(l.start_point[1]) < 5e-7 ? 0.0 : l.start_point[1]);
    }
}

static ZY_SKET_con_geom_t geom(zy_tag_t t, int vertex) {
    ZY_SKET_con_geom_t g;
    ZY_SKET__init_con_geom(&g, t);
    g.vertex_type = vertex;
    return g;
}

/* The newer creators on the same sketch: a line outside it extracted into
 * its plane, a point held on that string, a spline through points whose
 * start runs along the bottom side and whose shape scales with its ends,
 * and the point mirrored about the left side. */
static int demo_sket_more(zy_tag_t sketch, const zy_tag_t lines[4]) {
    static const ZY_CURVE_line_t outside = {{0, -20, 5}, {40, -20, 5}};
    static const double near_point[3] = {10, -25, 0};
    ZY_CURVE_pt_slope_crvatr_t pts[3];
    ZY_SKET_con_geom_t on_string[2], start, bottom, whole;
    zy_tag_t source = NULL_TAG, point = NULL_TAG, spline = NULL_TAG, k = NULL_TAG, *made = NULL, *from = NULL;
    double q[3];
    int n = 0, i;
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&outside, &source)) != 0 ||
        demo_check("ZY_SKET_add_extracted_objects", ZY_SKET_add_extracted_objects(sketch, 1, &source, 0, &n, &made)) != 0)
        return 1;
    if (demo_check("ZY_SKET_create_point", ZY_SKET_create_point(sketch, near_point, &point)) != 0) return 1;
    on_string[0] = geom(point, 0);
    on_string[1] = geom(made[0], 0);
    on_string[1].help_type = 1;
    memcpy(on_string[1].help_point, near_point, sizeof near_point);
    ZY_free(made);
    if (demo_check("ZY_SKET_create_geometric_constraint (point on string)",
                   ZY_SKET_create_geometric_constraint(sketch, ZY_SKET_point_on_string, 2, on_string, &k)) != 0)
        return 1;
    memset(pts, 0, sizeof pts);
    for (i = 0; i < 3; ++i) {
        pts[i].point[0] = 10 * i;
        pts[i].point[1] = i == 1 ? 40 : 30;
        pts[i].slope_type = -1;
        pts[i].crvatr_type = -1;
    }
    if (demo_check("ZY_CURVE_create_spline_thru_pts", ZY_CURVE_create_spline_thru_pts(2, 0, 3, pts, NULL, 1, &spline)) != 0 ||
        demo_check("ZY_SKET_add_objects", ZY_SKET_add_objects(sketch, 1, &spline)) != 0)
        return 1;
    start = geom(spline, ZY_SKET_start_vertex);
    bottom = geom(lines[0], 0);
    whole = geom(spline, 0);
    if (demo_check("ZY_SKET_create_slope_constraint", ZY_SKET_create_slope_constraint(sketch, &start, &bottom, &k)) != 0 ||
        demo_check("ZY_SKET_create_uniform_constraint", ZY_SKET_create_uniform_constraint(sketch, &whole, &k)) != 0)
        return 1;
    if (demo_check("ZY_SKET_mirror_objects", ZY_SKET_mirror_objects(sketch, lines[3], 1, &point, &n, &made, &from)) != 0)
        return 1;
    ZY_free(from);
    if (demo_check("ZY_SKET_update_sketch", ZY_SKET_update_sketch(sketch)) != 0) return 1;
    if (ZY_CURVE_ask_point_data(point, q) == 0)
        printf("  the point held on the extracted line at (%.6f, %.6f, %.6f)\n", q[0], q[1] + 0.0, q[2] + 0.0);
    if (ZY_CURVE_ask_point_data(made[0], q) == 0)
        printf("  its mirror image about the left side at (%.6f, %.6f)\n", q[0], q[1] + 0.0);
    ZY_free(made);
    print_status("with the newer constraints", sketch);
    return 0;
}

/* A dimension's expression set to a value, by its name. */
static int set_dimension(zy_tag_t dimension, double value) {
    zy_tag_t exp = NULL_TAG;
    char text[ZY_SKET_DIM_STATUS_TEXT_SIZE], edit[300];
    double now = 0;
    int status = 0;
    char *eq;
    if (demo_check("ZY_SKET_ask_dim_status", ZY_SKET_ask_dim_status(dimension, &exp, text, &now, &status)) != 0)
        return 1;
    eq = strchr(text, '=');
    if (eq == NULL) return 1;
    *eq = '\0';
    snprintf(edit, sizeof edit, "%s=%g", text, value);
    return demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp(edit));
}

/* A rectangle dimensioned 40 x 25 (a corner fixed), extruded 10 up; the
 * width's expression edited to 60 and the model updated. */
static int demo_sket_dimensions(const char *dir) {
    static const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    static const double c1[3] = {0, 0, 0}, c2[3] = {30, 20, 0}, origin[3] = {20, -5, 0};
    const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
    const int reference[2] = {1, 1};
    char file[512], name[31] = "PLATE", *limits[2] = {"0", "10"};
    double region[3] = {1, 1, 0}, up[3] = {0, 0, 1};
    zy_tag_t part = NULL_TAG, sketch = NULL_TAG, lines[4], cons[8], k = NULL_TAG, width = NULL_TAG, height = NULL_TAG;
    zy_tag_t *features = NULL, body = NULL_TAG;
    ZY_SKET_con_geom_t corner;
    ZY_SKET_dim_object_t b0, b1, r0, r1;
    int n = 0;
    printf("\nsketch dimensions:\n");
    snprintf(file, sizeof file, "%s/demo_sketch_dims.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_SKET_initialize_sketch", ZY_SKET_initialize_sketch(name, &sketch)) != 0 ||
        demo_check("ZY_SKET_create_sketch", ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &sketch)) != 0 ||
        demo_check("ZY_SKET_create_rectangle", ZY_SKET_create_rectangle(sketch, c1, c2, lines, cons)) != 0)
        return 1;
    corner = geom(lines[0], ZY_SKET_start_vertex);
    ZY_SKET__init_dim_object(&b0);
    b0.object = lines[0];
    b1 = b0;
    b1.assoc_value = 1; /* the bottom's end */
    ZY_SKET__init_dim_object(&r0);
    r0.object = lines[1];
    r1 = r0;
    r1.assoc_value = 1;
    if (demo_check("ZY_SKET_create_fixed_constraint", ZY_SKET_create_fixed_constraint(sketch, &corner, &k)) != 0 ||
        demo_check("ZY_SKET_create_dimension (width)",
                   ZY_SKET_create_dimension(sketch, ZY_SKET_horizontal_dim, &b0, &b1, origin, &width)) != 0 ||
        demo_check("ZY_SKET_create_dimension (height)",
                   ZY_SKET_create_dimension(sketch, ZY_SKET_vertical_dim, &r0, &r1, origin, &height)) != 0 ||
        set_dimension(width, 40) != 0 || set_dimension(height, 25) != 0 ||
        demo_check("ZY_SKET_terminate_sketch", ZY_SKET_terminate_sketch()) != 0)
        return 1;
    print_corners(lines);
    print_status("dimensioned 40 x 25", sketch);
    if (demo_check("ZY_MODL_create_extrusion",
                   ZY_MODL_create_extrusion(lines, 4, NULL, "0", limits, NULL, region, 0, 1, up, ZY_SIGN_NONE,
                                            &features, &n)) != 0)
        return 1;
    if (n == 1) ZY_MODL_ask_feat_body(features[0], &body);
    ZY_free(features);
    if (demo_print_volume("extruded 10", body) != 0) return 1;
    if (set_dimension(width, 60) != 0 || demo_check("ZY_MODL_update", ZY_MODL_update()) != 0) return 1;
    print_corners(lines);
    if (demo_print_volume("the width's expression edited to 60, updated", body) != 0) return 1;
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}

int demo_sket(const char *dir) {
    static const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    static const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    static const double c1[3] = {0, 0, 0}, c2[3] = {40, 20, 0};
    const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
    const int reference[2] = {1, 1};
    char file[512], name[31] = "PROFILE";
    zy_tag_t part = NULL_TAG, sketch = NULL_TAG, lines[4], cons[8], arc = NULL_TAG, k = NULL_TAG;
    ZY_CURVE_arc_t a;
    ZY_SKET_con_geom_t corner, bottom, left, right, round;
    ZY_PART_load_status_s ls;
    printf("\nsketches:\n");
    snprintf(file, sizeof file, "%s/demo_sketch.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_SKET_initialize_sketch", ZY_SKET_initialize_sketch(name, &sketch)) != 0 ||
        demo_check("ZY_SKET_create_sketch", ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &sketch)) != 0 ||
        demo_check("ZY_SKET_create_rectangle", ZY_SKET_create_rectangle(sketch, c1, c2, lines, cons)) != 0)
        return 1;
    memset(&a, 0, sizeof a);
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(ident, &a.matrix_tag)) != 0) return 1;
    a.start_angle = 1.5707963267948966;
    a.end_angle = 3 * 1.5707963267948966;
    a.arc_center[0] = 50;
    a.arc_center[1] = 10;
    a.radius = 10;
    if (demo_check("ZY_SKET_create_arc", ZY_SKET_create_arc(sketch, &a, &arc)) != 0) return 1;
    corner = geom(lines[0], ZY_SKET_start_vertex);
    bottom = geom(lines[0], 0);
    left = geom(lines[3], 0);
    right = geom(lines[1], 0);
    round = geom(arc, 0);
    round.help_type = 1;
    round.help_point[0] = 40;
    round.help_point[1] = 10;
    if (demo_check("ZY_SKET_create_fixed_constraint", ZY_SKET_create_fixed_constraint(sketch, &corner, &k)) != 0 ||
        demo_check("ZY_SKET_create_constant_length_constraint",
                   ZY_SKET_create_constant_length_constraint(sketch, &bottom, &k)) != 0 ||
        demo_check("ZY_SKET_create_equal_length_constraint",
                   ZY_SKET_create_equal_length_constraint(sketch, &bottom, &left, &k)) != 0 ||
        demo_check("ZY_SKET_create_tangent_constraint", ZY_SKET_create_tangent_constraint(sketch, &right, &round, &k)) != 0)
        return 1;
    if (demo_check("ZY_SKET_update_sketch", ZY_SKET_update_sketch(sketch)) != 0) return 1;
    print_corners(lines);
    if (ZY_CURVE_ask_arc_data(arc, &a) == 0)
        printf("  the arc's centre at (%.6f, %.6f), radius %.6f, still tangent to the right side\n", a.arc_center[0],
               a.arc_center[1], a.radius);
    print_status("after the update", sketch);
    if (demo_sket_more(sketch, lines) != 0) return 1;
    if (demo_check("ZY_SKET_terminate_sketch", ZY_SKET_terminate_sketch()) != 0 ||
        demo_check("ZY_PART_save", ZY_PART_save()) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        return 1;
    if (demo_check("ZY_PART_open", ZY_PART_open(file, &part, &ls)) != 0) return 1;
    ZY_PART_free_load_status(&ls);
    sketch = NULL_TAG;
    if (demo_check("ZY_SKET_initialize_sketch", ZY_SKET_initialize_sketch(name, &sketch)) != 0 || sketch == NULL_TAG)
        return 1;
    print_status("reopened", sketch);
    if (demo_check("ZY_SKET_terminate_sketch", ZY_SKET_terminate_sketch()) != 0) return 1;
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) return 1;
    return demo_sket_dimensions(dir);
}
