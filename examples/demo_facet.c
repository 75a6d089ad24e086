/* Faceted models: a block with a hole faceted, its facet count and its
 * first facet's vertices and neighbours; the block edited, the model shown
 * out of date, updated and printed again. */
#include <stdio.h>

#include "demo.h"
#include "zy_facet.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

static int demo_facet_print(const char *when, zy_tag_t model) {
    int n = 0, facet = -1, count = 0, k;
    double v[8][3];
    uint8_t up = 0, convex = 0;
    if (demo_check("ZY_FACET_ask_n_facets_in_model", ZY_FACET_ask_n_facets_in_model(model, &n)) != 0) return 1;
    if (demo_check("ZY_FACET_is_model_up_to_date", ZY_FACET_is_model_up_to_date(model, &up)) != 0) return 1;
    if (demo_check("ZY_FACET_is_model_convex", ZY_FACET_is_model_convex(model, &convex)) != 0) return 1;
    printf("  %-20s %d facets, %s, %s\n", when, n, up ? "up to date" : "out of date", convex ? "convex" : "not convex");
    if (demo_check("ZY_FACET_cycle_facets", ZY_FACET_cycle_facets(model, &facet)) != 0) return 1;
    if (demo_check("ZY_FACET_ask_vertices_of_facet", ZY_FACET_ask_vertices_of_facet(model, facet, &count, v)) != 0)
        return 1;
    for (k = 0; k < count; ++k) {
        int adjacent = -1, back = -1;
        if (demo_check("ZY_FACET_ask_adjacent_facet", ZY_FACET_ask_adjacent_facet(model, facet, k, &adjacent, &back)) != 0)
            return 1;
        printf("    facet %d vertex %d (%g, %g, %g), across edge %d: facet %d\n", facet, k, v[k][0], v[k][1], v[k][2], k,
               adjacent);
    }
    return 0;
}

int demo_facet(const char *dir) {
    double corner[3] = {0, 0, 0}, centre[3] = {50, 25, -1}, up[3] = {0, 0, 1};
    char len[] = "flen=100", width[] = "50", height[] = "20", hole_height[] = "22", hole_diameter[] = "20";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, body = NULL_TAG, model = NULL_TAG;
    int status = 1;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nfaceted models:\n");
    snprintf(file, sizeof file, "%s/demo_facets.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) == 0 &&
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) == 0 &&
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, hole_height, hole_diameter, up, &hole)) == 0 &&
        demo_check("ZY_FACET_facet_solid", ZY_FACET_facet_solid(body, NULL, &model)) == 0 &&
        demo_facet_print("block with a hole", model) == 0 &&
        demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("flen=150")) == 0 &&
        demo_check("ZY_MODL_update", ZY_MODL_update()) == 0 && demo_facet_print("flen=150", model) == 0 &&
        demo_check("ZY_FACET_update_model", ZY_FACET_update_model(model, NULL)) == 0 &&
        demo_facet_print("model updated", model) == 0)
        status = 0;
    ZY_PART_close_all();
    remove(file);
    return status;
}
