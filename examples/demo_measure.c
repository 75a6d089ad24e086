/* Measurement and checks: an arc's curvature at its middle, the checks of
 * a block (no open boundary, no fault), the interference of two blocks
 * with a third, and a ray traced through two of them. */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_geo.h"
#include "zy_part.h"

static zy_tag_t demo_measure_block(double x, const char *side) {
    double corner[3];
    char *edges[3];
    zy_tag_t feature = NULL_TAG, body = NULL_TAG;
    corner[0] = x;
    corner[1] = 0;
    corner[2] = 0;
    edges[0] = edges[1] = edges[2] = (char *)side;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature)) != 0)
        return NULL_TAG;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0) return NULL_TAG;
    return body;
}

int demo_measure(const char *dir) {
    static const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double ray_matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double origin[3] = {-10, 5, 5}, direction[3] = {1, 0, 0};
    double point[3], tangent[3], binormal[3], normal[3], torsion = 0, radius = 0;
    char name[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, arc = NULL_TAG, bodies[3], tools[2];
    ZY_CURVE_arc_t arc_data = {NULL_TAG, 0, 3.141592653589793, {0, 0, 0}, 25};
    ZY_MODL_ray_hit_point_info_t *hits = NULL;
    zy_tag_t *tags = NULL;
    int *counts = NULL, *codes = NULL;
    int results[2], n = 0, faults = 0, i;

    printf("\nmeasurement and checks:\n");
    snprintf(name, sizeof name, "%s/measure.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(name, ZY_PART_METRIC, &part)) != 0) return 1;

    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(ident, &arc_data.matrix_tag)) != 0) return 1;
    if (demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&arc_data, &arc)) != 0) return 1;
    if (demo_check("ZY_MODL_ask_curve_props",
                   ZY_MODL_ask_curve_props(arc, 0.5, point, tangent, binormal, normal, &torsion, &radius)) != 0)
        return 1;
    printf("  a half circle of radius 25: at its middle (%.1f, %.1f, %.1f) curvature %.3f, radius %.1f\n", point[0],
           point[1], point[2], 1.0 / radius, radius);

    bodies[0] = demo_measure_block(0, "10");
    bodies[1] = demo_measure_block(10, "10");
    bodies[2] = demo_measure_block(5, "10");
    if (!bodies[0] || !bodies[1] || !bodies[2]) return 1;
    if (demo_check("ZY_MODL_ask_body_boundaries", ZY_MODL_ask_body_boundaries(bodies[0], &n, &counts, &tags)) != 0)
        return 1;
    if (demo_check("ZY_MODL_ask_body_consistency", ZY_MODL_ask_body_consistency(bodies[0], &faults, &codes, &tags)) !=
        0)
        return 1;
    ZY_free(codes);
    ZY_free(tags);
    printf("  block of 10 at x 0: %d open boundaries, %d faults\n", n, faults);

    tools[0] = bodies[1];
    tools[1] = bodies[2];
    if (demo_check("ZY_MODL_check_interference", ZY_MODL_check_interference(bodies[0], 2, tools, results)) != 0)
        return 1;
    printf("  with the block at x 10: %s; with the block at x 5: %s\n", results[0] == 1 ? "clash" : results[0] == 3 ? "touch" : "apart",
           results[1] == 1 ? "clash" : results[1] == 3 ? "touch" : "apart");

    if (demo_check("ZY_MODL_trace_a_ray",
                   ZY_MODL_trace_a_ray(2, bodies, origin, direction, ray_matrix, 10, &n, &hits)) != 0)
        return 1;
    printf("  a ray along x through the blocks at x 0 and 10: %d hits\n", n);
    for (i = 0; i < n; ++i)
        printf("    at x %.1f, normal (%.0f, %.0f, %.0f), %.1f along the ray\n", hits[i].hit_point[0],
               hits[i].hit_normal[0] + 0.0, hits[i].hit_normal[1] + 0.0, hits[i].hit_normal[2] + 0.0, hits[i].distance);
    ZY_free(hits);
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
