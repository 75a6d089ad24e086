/* Booleans of bodies: two overlapping blocks united, a cylinder subtracted
 * keeping it, the tool then replaced by a wider cylinder; the volumes printed
 * after each update, then saved and reopened. */
#include <stdbool.h>
#include <stdio.h>

#include "demo.h"
#include "zy_modl.h"
#include "zy_modl_boolean.h"
#include "zy_part.h"

static int demo_boolean_box(double x, zy_tag_t *body) {
    double corner[3];
    char ten[] = "10";
    char *edges[3];
    zy_tag_t feature = NULL_TAG;
    corner[0] = x;
    corner[1] = corner[2] = 0;
    edges[0] = edges[1] = edges[2] = ten;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature)) != 0)
        return 1;
    return demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, body));
}

int demo_boolean(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    double origin[3] = {7.5, 5, -1}, axis[3] = {0, 0, 1};
    char height[] = "12", diameter[] = "4";
    zy_tag_t part = NULL_TAG, first = NULL_TAG, second = NULL_TAG, cylinder = NULL_TAG, boolean = NULL_TAG;
    zy_tag_t feature = NULL_TAG;
    int status = 1;

    printf("\nbooleans of bodies:\n");
    snprintf(file, sizeof file, "%s/demo_boolean.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_boolean_box(0, &first) != 0 || demo_boolean_box(5, &second) != 0) goto done;
    if (demo_check("ZY_MODL_unite_bodies", ZY_MODL_unite_bodies(first, second)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_print_volume("two half-overlapping united", first) != 0)
        goto done;
    if (demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, height, diameter, axis, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &cylinder)) != 0)
        goto done;
    if (demo_check("ZY_MODL_subtract_bodies_with_retained_options",
                   ZY_MODL_subtract_bodies_with_retained_options(first, cylinder, false, true, &boolean)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_print_volume("cylinder d4 subtracted", first) != 0 ||
        demo_print_volume("the cylinder, kept", cylinder) != 0)
        goto done;
    {
        char six[] = "6";
        double origin2[3] = {7.5, 5, -1};
        zy_tag_t wider = NULL_TAG, wider_body = NULL_TAG;
        if (demo_check("ZY_MODL_create_cylinder",
                       ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin2, height, six, axis, &wider)) != 0 ||
            demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(wider, &wider_body)) != 0 ||
            demo_check("ZY_MODL_replace_boolean_body", ZY_MODL_replace_boolean_body(boolean, 1, wider_body)) != 0 ||
            demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
            demo_print_volume("tool replaced by d6", first) != 0)
            goto done;
    }
    status = demo_save_reopen_print_volume(file);
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
