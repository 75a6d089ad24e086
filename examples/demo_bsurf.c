/* B-surfaces: a sheet through 5 x 5 points of z = (x^2 + y^2) / 20 over a
 * 10 x 10 square, its data read back (poles and knots a direction, the
 * area it covers), and the same square as a bilinear patch trimmed by a
 * circle of radius 3 projected onto it (area 9 pi). */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_bsurf.h"
#include "zy_part.h"

/* The surface area of a sheet body (its thin-shell properties). */
static int demo_bsurf_area(const char *what, zy_tag_t body) {
    double props[47], stats[13], accuracy[11] = {0.99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (demo_check("ZY_MODL_ask_mass_props_3d", ZY_MODL_ask_mass_props_3d(&body, 1, 2, 1, 1.0, 1, accuracy, props, stats)) != 0)
        return 1;
    printf("  %-40s area %9.4f mm^2\n", what, props[0]);
    return 0;
}

int demo_bsurf(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    double points[5][5][3], knots[4] = {0, 0, 1, 1}, ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double poles[16] = {0, 0, 0, 1, 10, 0, 0, 1, 0, 10, 0, 1, 10, 10, 0, 1};
    ZY_MODL_bsurf_row_t rows[5];
    ZY_MODL_bsurface_t data;
    ZY_CURVE_arc_t circle;
    zy_tag_t part = NULL_TAG, sheet = NULL_TAG, patch = NULL_TAG, arc = NULL_TAG;
    int i, j, r1, r2, per_loop[1] = {1}, senses[1] = {1};

    printf("\nB-surfaces:\n");
    snprintf(file, sizeof file, "%s/demo_bsurf.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    for (j = 0; j < 5; ++j) {
        for (i = 0; i < 5; ++i) {
            points[j][i][0] = 2.5 * i;
            points[j][i][1] = 2.5 * j;
            points[j][i][2] = (points[j][i][0] * points[j][i][0] + points[j][i][1] * points[j][i][1]) / 20;
        }
        rows[j].num_points = 5;
        rows[j].points = &points[j][0][0];
        rows[j].weights = NULL;
    }
    if (demo_check("ZY_MODL_create_bsurf_thru_pts", ZY_MODL_create_bsurf_thru_pts(1, 0, 0, 3, 3, 5, rows, &sheet)) != 0 ||
        demo_check("ZY_MODL_ask_bsurf", ZY_MODL_ask_bsurf(sheet, &data)) != 0)
        return 1;
    printf("  through 5 x 5 points: %d x %d poles, orders %d and %d\n", data.num_poles_u, data.num_poles_v,
           data.order_u, data.order_v);
    ZY_MODL_free_bsurf_data(&data);
    if (demo_bsurf_area("paraboloid through the points", sheet) != 0) return 1;

    circle.start_angle = 0;
    circle.end_angle = 2 * acos(-1.0);
    circle.arc_center[0] = circle.arc_center[1] = 5;
    circle.arc_center[2] = 4;
    circle.radius = 3;
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(ident, &circle.matrix_tag)) != 0 ||
        demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&circle, &arc)) != 0 ||
        demo_check("ZY_MODL_cre_trim_bsurf", ZY_MODL_cre_trim_bsurf(2, 2, 2, 2, knots, knots, poles, 1, per_loop, senses,
                                                                     &arc, 0, 1e-6, &patch, &r1, &r2)) != 0)
        return 1;
    if (demo_bsurf_area("square trimmed by a circle of radius 3", patch) != 0) return 1;
    printf("  (9 pi = %.4f)\n", 9 * acos(-1.0));
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
