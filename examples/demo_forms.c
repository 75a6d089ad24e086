/* Form features: a plate with a counterbored hole, a boss and a through
 * slot, its volume printed before and after the hole's diameter is edited,
 * then saved and reopened. */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"

/* The planar face of `body` facing `sign` along the axis (0 X, 2 Z) at
 * `at` on it, or NULL_TAG. */
static zy_tag_t demo_forms_plane(zy_tag_t body, int axis, double sign, double at) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n; n = n->next) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            fabs(d[axis] * norm - sign) < 1e-9 && fabs(box[axis + 3] - at) < 1e-9 && fabs(box[axis] - at) < 1e-9)
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

int demo_forms(const char *dir) {
    double corner[3] = {0, 0, 0}, hole_at[3] = {30, 30, 20}, boss_at[3] = {70, 30, 20};
    double slot_at[3] = {50, 50, 20}, down[3] = {0, 0, -1}, up[3] = {0, 0, 1}, along[3] = {1, 0, 0};
    char len[] = "100", width[] = "60", height[] = "20";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, hole = NULL_TAG, boss = NULL_TAG, slot = NULL_TAG;
    zy_tag_t top, left, right;
    int status = 1;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nform features:\n");
    snprintf(file, sizeof file, "%s/demo_forms.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0)
        goto done;
    top = demo_forms_plane(body, 2, 1, 20);
    left = demo_forms_plane(body, 0, -1, 0);
    right = demo_forms_plane(body, 0, 1, 100);
    if (demo_check("ZY_MODL_create_c_bore_hole",
                   ZY_MODL_create_c_bore_hole(hole_at, down, "hole_dia=10", "15", "16", "4", "118", top, NULL_TAG,
                                              &hole)) != 0 ||
        demo_check("ZY_MODL_create_boss", ZY_MODL_create_boss(boss_at, up, "20", "boss_h=12", "5", top, &boss)) != 0 ||
        /* a slot 6 wide and 4 deep from end to end: its length is empty */
        demo_check("ZY_MODL_create_rect_slot",
                   ZY_MODL_create_rect_slot(slot_at, down, along, "6", "4", "", top, left, right, &slot)) != 0 ||
        demo_print_volume("plate, hole, boss and slot", body) != 0 ||
        demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("hole_dia=12")) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_print_volume("hole_dia=12", body) != 0 ||
        demo_save_reopen_print_volume(file) != 0)
        goto done;
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
