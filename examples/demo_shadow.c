/* Section curves that follow a block, and a cylinder's silhouette: a
 * 10 x 20 x 30 block cut by the planes z = 5, 15 and 25 as a section
 * feature, the length of each plane's section printed before and after
 * the block's height goes from 30 to 20 (the top plane stops meeting it);
 * a cylinder's silhouette in the front view, two lines at x = -5 and 5. */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_plane.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_view.h"

/* Prints the summed length of the part's lines at each of three heights. */
static void demo_shadow_lengths(zy_tag_t part, const char *when) {
    static const double heights[3] = {5, 15, 25};
    static const int types[4] = {ZY_line_type, ZY_arc_type, ZY_conic_type, ZY_spline_type};
    double sums[3] = {0, 0, 0};
    int i, k;
    for (k = 0; k < 4; ++k) {
    zy_tag_t t = NULL_TAG;
    while (ZY_OBJ_cycle_objs_in_part(part, types[k], &t) == 0 && t != NULL_TAG) {
        double range[2] = {0, 1}, p[3], length = 0;
        int periodic = 0;
        if (ZY_CURVE_ask_parameterization(t, range, &periodic) != 0 ||
            ZY_CURVE_evaluate_curve(t, range[0], 0, p) != 0 ||
            ZY_CURVE_ask_arc_length(t, 0, 1, ZY_CURVE_UNIT_MILLIMETER, &length) != 0)
            continue;
        for (i = 0; i < 3; ++i)
            if (fabs(p[2] - heights[i]) < 1e-6) sums[i] += length;
    }
    }
    printf("  sections %s:", when);
    for (i = 0; i < 3; ++i) printf("  z = %g: %g", heights[i], sums[i]);
    printf("\n");
}

int demo_shadow(const char *dir) {
    double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1}, aside[3] = {30, 0, 0};
    char l[] = "10", w[] = "20", h[] = "30", height[] = "20", dia[] = "10";
    char *sizes[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, base = NULL_TAG, section = NULL_TAG;
    zy_tag_t cyl = NULL_TAG, cyl_body = NULL_TAG, front = NULL_TAG;
    zy_tag_t *curves = NULL;
    int n = 0, i;
    ZY_CURVE_section_objects_data_t objects;
    ZY_CURVE_section_parallel_data_t planes;

    sizes[0] = l;
    sizes[1] = w;
    sizes[2] = h;
    printf("\nsection curves of a block and a cylinder's silhouette:\n");
    snprintf(file, sizeof file, "%s/demo_shadow.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 ||
        demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, origin, sizes, &block)) ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) ||
        demo_check("ZY_MODL_create_plane", ZY_MODL_create_plane(origin, up, &base)))
        return 1;
    objects.objects = &body;
    objects.num_objects = 1;
    objects.associate = 1;
    objects.second_option = 0;
    objects.fit_method = 1;
    objects.tolerance = 0.001;
    planes.base_plane = base;
    planes.start = 5;
    planes.end = 25;
    planes.step = 10;
    if (demo_check("ZY_CURVE_section_from_parallel_planes",
                   ZY_CURVE_section_from_parallel_planes(&objects, &planes, &section)) != 0)
        return 1;
    demo_shadow_lengths(part, "of the block 30 high");
    if (demo_edit_feature_value(block, 30, 20) != 0) return 1;
    demo_shadow_lengths(part, "of the block 20 high");

    if (demo_check("ZY_MODL_create_cyl1", ZY_MODL_create_cyl1(ZY_SIGN_NONE, aside, height, dia, up, &cyl)) ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(cyl, &cyl_body)) ||
        demo_check("ZY_VIEW_ask_tag_of_view_name", ZY_VIEW_ask_tag_of_view_name("FRONT", &front)) ||
        demo_check("ZY_CURVE_create_silhouette", ZY_CURVE_create_silhouette(cyl_body, front, &n, &curves)))
        return 1;
    printf("  silhouette of a cylinder of diameter 10 at x = 30 in the front view: %d curves\n", n);
    for (i = 0; i < n; ++i) {
        double range[2] = {0, 1}, a[3], b[3];
        int periodic = 0;
        if (ZY_CURVE_ask_parameterization(curves[i], range, &periodic) == 0 &&
            ZY_CURVE_evaluate_curve(curves[i], range[0], 0, a) == 0 &&
            ZY_CURVE_evaluate_curve(curves[i], range[1], 0, b) == 0)
            printf("    from (%g, %g, %g) to (%g, %g, %g)\n", a[0], a[1], a[2], b[0], b[1], b[2]);
    }
    ZY_free(curves);
    return 0;
}
