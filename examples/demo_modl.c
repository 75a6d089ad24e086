/* Solids driven by expressions: a block 100 x 50 x 20 whose length is the
 * expression len, a hole made by subtracting a cylinder, the volume; then
 * len edited, the model updated, the volume again; saved and reopened. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"

int demo_print_volume(const char *when, zy_tag_t body) {
    double props[47], stats[13], accuracy[11] = {0.99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    zy_tag_t bodies[1];
    bodies[0] = body;
    if (demo_check("ZY_MODL_ask_mass_props_3d",
                   ZY_MODL_ask_mass_props_3d(bodies, 1, 1, 1, 1.0, 1, accuracy, props, stats)) != 0)
        return 1;
    printf("  %-28s volume %12.4f mm^3\n", when, props[1]);
    return 0;
}

int demo_modl(const char *dir) {
    double corner[3] = {0, 0, 0}, centre[3] = {50, 25, -1}, up[3] = {0, 0, 1};
    char len[] = "len=100", width[] = "50", height[] = "20", hole_height[] = "22", hole_diameter[] = "20";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    ZY_PART_load_status_s ls;
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, body = NULL_TAG, t = NULL_TAG;
    double value = 0;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nsolids:\n");
    snprintf(file, sizeof file, "%s/demo_solids.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0)
        return 1;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0) return 1;
    if (demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, hole_height, hole_diameter, up, &hole)) != 0)
        return 1;
    if (demo_print_volume("block 100x50x20 with a hole", body) != 0) return 1;

    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("len=150")) != 0) return 1;
    if (demo_check("ZY_MODL_update", ZY_MODL_update()) != 0) return 1;
    if (demo_print_volume("len=150, updated", body) != 0) return 1;

    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    ZY_PART_close_all();
    if (demo_check("ZY_PART_open", ZY_PART_open(file, &part, &ls)) != 0) return 1;
    ZY_PART_free_load_status(&ls);
    body = NULL_TAG;
    while (ZY_OBJ_cycle_objs_in_part(part, 70, &t) == 0 && t != NULL_TAG) body = t;
    if (demo_check("ZY_MODL_eval_exp", ZY_MODL_eval_exp("len", &value)) != 0) return 1;
    printf("  reopened: len = %g\n", value);
    if (demo_print_volume("reopened", body) != 0) return 1;
    ZY_PART_close_all();
    remove(file);
    return 0;
}
