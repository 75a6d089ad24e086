/* The kernel bridge: a block's top face's kernel tag printed and mapped
 * back to the face; the kernel's version.  A geometric expression: the
 * distance of the block's top and bottom faces driving a cylinder's
 * height, before and after the block's height is edited and updated. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_bk.h"
#include "zy_core.h"
#include "zy_gexp.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_update.h"
#include "zy_part.h"

/* The face of the body whose normal points down. */
static zy_tag_t demo_bk_down_face(zy_tag_t body) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n && found == NULL_TAG; n = n->next) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (n->item && ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            d[2] * norm < -0.5)
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

/* The measured height drives a cylinder: both printed. */
static int demo_bk_print_measure(const char *when, zy_tag_t exp, zy_tag_t cylinder) {
    double value = 0;
    if (demo_check("ZY_MODL_ask_exp_tag_value", ZY_MODL_ask_exp_tag_value(exp, &value)) != 0) return 1;
    printf("  %s: the block's height measures %.6g\n", when, value);
    return demo_print_volume("the cylinder of height d/2", cylinder);
}

static int demo_bk_measure(zy_tag_t body) {
    zy_tag_t feature = NULL_TAG, exp = NULL_TAG, cyl = NULL_TAG, cyl_body = NULL_TAG;
    double origin[3] = {40, 0, 0}, axis[3] = {0, 0, 1};
    char diameter[] = "4", half[64], *text = NULL;
    if (demo_check("ZY_GEXP_create_distance", ZY_GEXP_create_distance(demo_up_face(body, 30), NULL_TAG,
                                                                      demo_bk_down_face(body), NULL_TAG, &feature,
                                                                      &exp)) != 0 ||
        demo_check("ZY_MODL_ask_exp_tag_string", ZY_MODL_ask_exp_tag_string(exp, &text)) != 0)
        return 1;
    /* Its system name, "p<N>=30", halved. */
    snprintf(half, sizeof half, "%.*s/2", (int)strcspn(text, "="), text);
    ZY_free(text);
    if (demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, half, diameter, axis, &cyl)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(cyl, &cyl_body)) != 0 ||
        demo_bk_print_measure("made", exp, cyl_body) != 0)
        return 1;
    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("h=40")) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0)
        return 1;
    return demo_bk_print_measure("after h=40 and an update", exp, cyl_body);
}

int demo_bk(const char *dir) {
    double corner[3] = {0, 0, 0};
    char len[] = "10", width[] = "20", height[] = "h=30";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, top = NULL_TAG, back = NULL_TAG;
    int kernel_tag = 0, version = 0;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nkernel bridge:\n");
    snprintf(file, sizeof file, "%s/demo_bk.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0)
        return 1;
    top = demo_up_face(body, 30);
    if (demo_check("ZY_BK_ask_bk_tag_of_object", ZY_BK_ask_bk_tag_of_object(top, &kernel_tag)) != 0 ||
        demo_check("ZY_BK_ask_object_of_bk_tag", ZY_BK_ask_object_of_bk_tag(kernel_tag, &back)) != 0 ||
        demo_check("ZY_BK_ask_kernel_version", ZY_BK_ask_kernel_version(&version)) != 0)
        return 1;
    printf("  top face's kernel tag %d maps back to the top face: %s\n", kernel_tag, back == top ? "yes" : "no");
    printf("  kernel version %d\n", version);
    if (demo_bk_measure(body) != 0) return 1;
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
