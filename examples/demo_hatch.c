/* Crosshatching: a 100 x 50 plate outline with a hole of radius 10,
 * hatched with the shipped "iron" material (lines at 45 degrees, 3
 * apart); the hatch length read through the data cursor, before and
 * after the hole grows to radius 15 (the update hatches it again). */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_data.h"
#include "zy_drf_hatch.h"
#include "zy_modl.h"
#include "zy_part.h"

/* The total length of an annotation's line segments. */
static int demo_hatch_length(zy_tag_t hatch, double *length) {
    int mask[4] = {1, 0, 0, 0}, cycle = 0, data[10] = {0}, type = 0, form = 0, segments = 0;
    double origin[2], value = 0;
    *length = 0;
    for (;;) {
        if (demo_check("ZY_DRF_ask_ann_data",
                       ZY_DRF_ask_ann_data(&hatch, mask, &cycle, data, &type, &form, &segments, origin, &value)) != 0)
            return 1;
        if (cycle == 0) return 0;
        for (int s = 1; s <= segments; ++s) {
            double ends[ZY_DRF_LINE_SEG_DOUBLES];
            if (demo_check("ZY_DRF_ask_ann_line_seg_ends", ZY_DRF_ask_ann_line_seg_ends(&s, data, ends)) != 0) return 1;
            *length += hypot(ends[3] - ends[0], ends[4] - ends[1]);
        }
    }
}

int demo_hatch(const char *dir) {
    char file[512];
    zy_tag_t part = NULL_TAG, matrix = NULL_TAG, hatch = NULL_TAG, curves[5];
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double corners[5][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
    int counts[2] = {4, 1}, rc = 1, n = 0;
    double length = 0;
    ZY_CURVE_arc_t hole;
    printf("\n-- crosshatching --\n");
    snprintf(file, sizeof file, "%s/demo_hatch.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    for (int i = 0; i < 4; ++i) {
        ZY_CURVE_line_t side = {{corners[i][0], corners[i][1], 0}, {corners[i + 1][0], corners[i + 1][1], 0}};
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&side, &curves[i])) != 0) goto done;
    }
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(identity, &matrix)) != 0) goto done;
    hole.matrix_tag = matrix;
    hole.start_angle = 0;
    hole.end_angle = 2 * 3.14159265358979323846;
    hole.arc_center[0] = 50;
    hole.arc_center[1] = 25;
    hole.arc_center[2] = 0;
    hole.radius = 10;
    if (demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&hole, &curves[4])) != 0) goto done;
    if (demo_check("ZY_DRF_create_crosshatch", ZY_DRF_create_crosshatch(2, counts, curves, NULL_TAG, &hatch)) != 0 ||
        demo_check("ZY_DRF_cnt_bndry", ZY_DRF_cnt_bndry(hatch, &n)) != 0 || demo_hatch_length(hatch, &length) != 0)
        goto done;
    printf("plate 100 x 50 with a hole of radius 10: %d boundaries, hatch length %.1f (x 3 = %.0f, area %.0f)\n", n,
           length, length * 3, 5000 - 3.14159265358979323846 * 100);
    hole.radius = 15;
    if (demo_check("ZY_CURVE_edit_arc_data", ZY_CURVE_edit_arc_data(curves[4], &hole)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_hatch_length(hatch, &length) != 0)
        goto done;
    printf("the hole at radius 15, updated: hatch length %.1f (x 3 = %.0f, area %.0f)\n", length, length * 3,
           5000 - 3.14159265358979323846 * 225);
    rc = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return rc;
}
