/* A sketch from a user program: a sketch on the XY frame with a rectangle
 * and an arc tangent to its right side, a fixed corner, a held bottom
 * length and equal sides; updated, its solved corners, status and free
 * degrees printed, then saved and reopened. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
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
            printf("  corner %d at (%.6f, %.6f)\n", i + 1, l.start_point[0] + 0.0, l.start_point[1] + 0.0);
    }
}

static ZY_SKET_con_geom_t geom(zy_tag_t t, int vertex) {
    ZY_SKET_con_geom_t g;
    ZY_SKET__init_con_geom(&g, t);
    g.vertex_type = vertex;
    return g;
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
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
