/* Extrusions: a plate cut through by a square ring (a square outline with a
 * square hole, extruded through the plate whatever its depth; the core it
 * leaves is a body of its own), then a
 * thin-walled tube of an offset square on top; the plate's thickness
 * edited, saved and reopened. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"

/* The four sides of the square [x, x + a] x [y, y + a] at height z. */
static int demo_extrude_square(double x, double y, double z, double a, zy_tag_t sides[4]) {
    double c[5][2] = {{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}, {x, y}};
    int i;
    for (i = 0; i < 4; ++i) {
        ZY_CURVE_line_t l = {{c[i][0], c[i][1], z}, {c[i + 1][0], c[i + 1][1], z}};
        if (ZY_CURVE_create_line(&l, &sides[i]) != 0) return 1;
    }
    return 0;
}

int demo_save_reopen_print_volume(const char *file) {
    zy_tag_t part = NULL_TAG, body = NULL_TAG;
    ZY_PART_load_status_s ls;
    int rc;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        return 1;
    rc = ZY_PART_open(file, &part, &ls);
    ZY_PART_free_load_status(&ls);
    if (demo_check("ZY_PART_open", rc) != 0) return 1;
    /* The part's first solid body. */
    if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 70, &body)) != 0) return 1;
    return demo_print_volume("saved and reopened", body);
}

int demo_extrude(const char *dir) {
    double corner[3] = {0, 0, 0}, region[3] = {0, 0, 0}, down[3] = {0, 0, -1}, up[3] = {0, 0, 1};
    char len[] = "100", width[] = "60", height[] = "plate_t=20", zero[] = "0", one[] = "1", ten[] = "10";
    char *edges[3], *limits[2], *tall[2], *offsets[2];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, ring[8], tube[4];
    zy_tag_t *features = NULL;
    int count = 0, status = 1;
    ZY_MODL_SWEEP_trim_data_t through = {NULL, 0, 3, NULL, 0};

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    limits[0] = zero;
    limits[1] = one;
    tall[0] = zero;
    tall[1] = ten;
    offsets[0] = zero;
    offsets[1] = one;
    printf("\nextrusions:\n");
    snprintf(file, sizeof file, "%s/demo_extrude.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0 ||
        demo_extrude_square(10, 10, 40, 20, ring) != 0 || demo_extrude_square(15, 15, 40, 10, ring + 4) != 0 ||
        demo_extrude_square(60, 20, 40, 20, tube) != 0)
        goto done;
    /* The ring through the plate (its limits say 1, the trim says through). */
    if (demo_check("ZY_MODL_create_extrusion1",
                   ZY_MODL_create_extrusion1(ring, 8, &through, zero, limits, NULL, region, 0, 1, down,
                                             ZY_SIGN_SUBTRACT, body, &features, &count)) != 0)
        goto done;
    ZY_free(features);
    /* A wall 1 thick round the square, 10 tall, on a body of its own. */
    if (demo_check("ZY_MODL_create_extrusion",
                   ZY_MODL_create_extrusion(tube, 4, NULL, zero, tall, offsets, region, 0, 1, up, ZY_SIGN_NONE,
                                            &features, &count)) != 0)
        goto done;
    ZY_free(features);
    if (demo_print_volume("plate less the ring", body) != 0 ||
        demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("plate_t=30")) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_print_volume("plate_t=30", body) != 0 ||
        demo_save_reopen_print_volume(file) != 0)
        goto done;
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
