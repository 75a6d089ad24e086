/* Placement: a plate with a hole and a linear instance set of it (three
 * holes 30 apart along X); the hole's direction and location, the set's
 * instances with their locations, and the volume with the instances. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"

/* No export makes instance sets in this system: the demo makes its set
 * through the host's test surface, as the tests do. */
extern int HOST_TEST_create_linear_iset_c(unsigned master, const double xdir[3], const double ydir[3],
                                          const char *nx, const char *dx, const char *ny, const char *dy,
                                          unsigned *set);

static zy_tag_t demo_placement_top(zy_tag_t body) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n; n = n->next) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            d[2] * norm > 0.5 && box[2] > 19.99)
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

int demo_placement(const char *dir) {
    double corner[3] = {0, 0, 0}, at[3] = {20, 30, 20}, down[3] = {0, 0, -1};
    double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, d1[3], d2[3], loc[3];
    char len[] = "100", width[] = "60", height[] = "20";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, hole = NULL_TAG;
    unsigned set = 0;
    zy_list_p_t instances = NULL, n;
    int status = 1, k = 0;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nplacement and instance sets:\n");
    snprintf(file, sizeof file, "%s/demo_placement.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0 ||
        demo_check("ZY_MODL_create_simple_hole",
                   ZY_MODL_create_simple_hole(at, down, "10", "10", "0", demo_placement_top(body), NULL_TAG,
                                              &hole)) != 0 ||
        demo_check("ZY_MODL_ask_feat_direction", ZY_MODL_ask_feat_direction(hole, d1, d2)) != 0 ||
        demo_check("ZY_MODL_ask_feat_location", ZY_MODL_ask_feat_location(hole, loc)) != 0)
        goto done;
    printf("  hole at (%g, %g, %g), direction (%g, %g, %g)\n", loc[0], loc[1], loc[2], d1[0], d1[1], d1[2]);
    if (demo_print_volume("plate and hole", body) != 0 ||
        demo_check("linear instance set", HOST_TEST_create_linear_iset_c(hole, x, y, "3", "30", "1", "10", &set)) != 0 ||
        demo_check("ZY_MODL_ask_instance", ZY_MODL_ask_instance(set, &instances)) != 0)
        goto done;
    for (n = instances; n; n = n->next, ++k) {
        if (demo_check("ZY_MODL_ask_feat_location", ZY_MODL_ask_feat_location(n->item, loc)) != 0) goto done;
        printf("  instance %d%s at (%g, %g, %g)\n", k, k == 0 ? " (leading member)" : "", loc[0], loc[1], loc[2]);
    }
    if (demo_print_volume("with the instances", body) != 0) goto done;
    status = 0;
done:
    ZY_MODL_delete_list(&instances);
    ZY_PART_close_all();
    remove(file);
    return status;
}
