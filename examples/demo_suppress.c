/* Suppression and mirror sets: a hole in a plate suppressed and restored,
 * then a boss on the plate mirrored about the boss's own top face; the
 * plate's volume printed after each update. */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"

/* The planar face of `body` facing +Z at height z, or NULL_TAG (demo.h). */
zy_tag_t demo_up_face(zy_tag_t body, double z) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n && found == NULL_TAG; n = n->next) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (n->item && ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            d[2] * norm > 0.5 && fabs(box[2] - z) < 1e-9)
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

/* Suppresses (on) or unsuppresses (off) one feature. */
static int demo_suppress_one(zy_tag_t feature, int on) {
    zy_list_p_t list = NULL;
    int rc;
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, feature);
    rc = on ? ZY_MODL_suppress_feature(list) : ZY_MODL_unsuppress_feature(list);
    ZY_MODL_delete_list(&list);
    return demo_check(on ? "ZY_MODL_suppress_feature" : "ZY_MODL_unsuppress_feature", rc);
}

int demo_suppress(const char *dir) {
    double corner[3] = {0, 0, 0}, hole_at[3] = {30, 30, 20}, boss_at[3] = {70, 30, 20};
    double down[3] = {0, 0, -1}, up[3] = {0, 0, 1};
    char len[] = "100", width[] = "60", height[] = "20", ten[] = "10", fifteen[] = "15", zero[] = "0";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, hole = NULL_TAG, boss = NULL_TAG;
    zy_tag_t mirror = NULL_TAG;
    int suppressed = 0;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nsuppression and mirror sets:\n");
    snprintf(file, sizeof file, "%s/demo_suppress.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0 ||
        demo_check("ZY_MODL_create_simple_hole",
                   ZY_MODL_create_simple_hole(hole_at, down, ten, ten, zero, demo_up_face(body, 20), NULL_TAG,
                                              &hole)) != 0 ||
        demo_print_volume("plate with a hole", body) != 0)
        return 1;
    if (demo_suppress_one(hole, 1) != 0 ||
        demo_check("ZY_MODL_ask_suppress_feature", ZY_MODL_ask_suppress_feature(hole, &suppressed)) != 0)
        return 1;
    printf("  hole suppressed: %d\n", suppressed);
    if (demo_print_volume("hole suppressed", body) != 0 || demo_suppress_one(hole, 0) != 0 ||
        demo_print_volume("hole restored", body) != 0)
        return 1;
    if (demo_check("ZY_MODL_create_boss",
                   ZY_MODL_create_boss(boss_at, up, ten, fifteen, zero, demo_up_face(body, 20), &boss)) != 0 ||
        demo_print_volume("with a boss", body) != 0)
        return 1;
    /* The boss mirrored about its own top face: a second boss on top of it. */
    if (demo_check("ZY_MODL_create_mirror_set",
                   ZY_MODL_create_mirror_set(&boss, 1, demo_up_face(body, 35), &mirror)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_print_volume("boss mirrored", body) != 0)
        return 1;
    return demo_save_reopen_print_volume(file);
}
