/* Positioning constraints: a block with a hole placed 15 and 20 from two
 * edges of its top.  The 15 is edited to 25 and the model updated; the
 * hole's location and its constraints are printed before and after. */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

/* The host's interactive positioning, which no export offers, stands in
 * through the stand-in host's control surface. */
extern int HOST_TEST_add_perpendicular_distance(uint32_t feature, const char *expression, uint32_t target_edge,
                                                uint32_t *constraint);

/* The top face (normal +Z at z = 20) and the top edges at x = 0 and y = 0. */
static void demo_position_find(zy_tag_t body, zy_tag_t *top, zy_tag_t *left, zy_tag_t *front) {
    zy_list_p_t list = NULL, n;
    if (ZY_MODL_ask_body_faces(body, &list) == 0)
        for (n = list; n; n = n->next) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
                d[2] * norm > 0.5 && fabs(box[2] - 20) < 1e-9)
                *top = n->item;
        }
    ZY_MODL_delete_list(&list);
    if (ZY_MODL_ask_body_edges(body, &list) == 0)
        for (n = list; n; n = n->next) {
            double a[3], b[3];
            int count = 0;
            if (ZY_MODL_ask_edge_verts(n->item, a, b, &count) != 0 || count != 2 || a[2] != 20 || b[2] != 20) continue;
            if (a[0] == 0 && b[0] == 0) *left = n->item;
            if (a[1] == 0 && b[1] == 0) *front = n->item;
        }
    ZY_MODL_delete_list(&list);
}

/* Prints the axis of the hole's wall and each constraint with its
 * expression. */
static int demo_position_print(const char *when, zy_tag_t body, zy_tag_t hole) {
    zy_list_p_t list = NULL, n;
    int status = ZY_MODL_ask_body_faces(body, &list);
    for (n = list; status == 0 && n; n = n->next) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) == 0 && type == 16)
            printf("  %s: hole at (%.3f, %.3f)\n", when, p[0], p[1]);
    }
    ZY_MODL_delete_list(&list);
    if (demo_check("ZY_MODL_ask_constraints", ZY_MODL_ask_constraints(hole, &list)) != 0) return 1;
    for (n = list; n; n = n->next) {
        char *type = NULL, *text = NULL;
        double p[4][2];
        zy_tag_t tool = NULL_TAG, target = NULL_TAG;
        if (demo_check("ZY_MODL_ask_constraint_type", ZY_MODL_ask_constraint_type(n->item, &type)) != 0) {
            status = 1;
            break;
        }
        if (strcmp(type, "PERP_DIST_PARMS") == 0 &&
            demo_check("ZY_MODL_ask_perp_dist", ZY_MODL_ask_perp_dist(hole, n->item, 0, p[0], p[1], p[2], p[3], &text,
                                                                      &tool, &target)) != 0)
            status = 1;
        printf("    %s%s%s\n", type, text ? " " : "", text ? text : "");
        ZY_free(type);
        ZY_free(text);
    }
    ZY_MODL_delete_list(&list);
    return status;
}

int demo_position(const char *dir) {
    double corner[3] = {0, 0, 0}, at[3] = {15, 20, 20}, down[3] = {0, 0, -1};
    char len[] = "100", width[] = "60", height[] = "20";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1], edit[64], *text = NULL;
    double p[4][2];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, hole = NULL_TAG;
    zy_tag_t top = NULL_TAG, left = NULL_TAG, front = NULL_TAG, tool = NULL_TAG, target = NULL_TAG;
    uint32_t from_left = 0, from_front = 0;
    int status = 1;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\npositioning constraints:\n");
    snprintf(file, sizeof file, "%s/demo_position.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0)
        goto done;
    demo_position_find(body, &top, &left, &front);
    if (demo_check("ZY_MODL_create_simple_hole",
                   ZY_MODL_create_simple_hole(at, down, "10", "8", "0", top, NULL_TAG, &hole)) != 0 ||
        demo_check("positioning", HOST_TEST_add_perpendicular_distance(hole, "15", left, &from_left)) != 0 ||
        demo_check("positioning", HOST_TEST_add_perpendicular_distance(hole, "20", front, &from_front)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_position_print("placed", body, hole) != 0)
        goto done;
    /* The 15 is edited through the expression its dimension names. */
    if (demo_check("ZY_MODL_ask_perp_dist", ZY_MODL_ask_perp_dist(hole, from_left, 0, p[0], p[1], p[2], p[3], &text,
                                                                  &tool, &target)) != 0 ||
        !text || !strchr(text, '='))
        goto done;
    *strchr(text, '=') = '\0';
    snprintf(edit, sizeof edit, "%s=25", text);
    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp(edit)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_position_print(edit, body, hole) != 0)
        goto done;
    status = 0;
done:
    ZY_free(text);
    ZY_PART_close_all();
    remove(file);
    return status;
}
