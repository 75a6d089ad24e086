/* Older sheet metal: a 100 x 50 x 2 plate bent 90 degrees along a line
 * with the angle given as "30*3" and a bend allowance formula, a hole at
 * offsets from two edges and a rectangular cut-out; each asked back and
 * printed; then the bend unformed and formed again, the plate's height
 * printed each time. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_smd.h"
#include "zy_part.h"

/* The body's highest point: 2 while flat, the raised leg's when bent. */
static double demo_smd_height(zy_tag_t body) {
    double box[6];
    return ZY_MODL_ask_bounding_box(body, box) == 0 ? box[5] : -1;
}

/* The planar face at z = 2 facing up that reaches x = 100, or the edge at
 * z = 2 along X at y = 0 (axis 0) or along Y at the far end x = 100
 * (axis 1). */
static zy_tag_t demo_smd_top(zy_tag_t body) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n; n = n->next) {
        int type = 0, norm = 0;
        double pt[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(n->item, &type, pt, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            d[2] * norm > 0.5 && fabs(box[2] - 2) < 1e-6 && box[3] > 99)
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}
static zy_tag_t demo_smd_edge(zy_tag_t body, int axis) {
    zy_list_p_t edges = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_edges(body, &edges) != 0) return NULL_TAG;
    for (n = edges; n; n = n->next) {
        double b[6];
        if (ZY_MODL_ask_bounding_box(n->item, b) != 0 || fabs(b[2] - 2) > 1e-6 || fabs(b[5] - 2) > 1e-6) continue;
        if (axis == 0 && fabs(b[1]) < 1e-6 && fabs(b[4]) < 1e-6 && b[3] - b[0] > 10) found = n->item;
        if (axis == 1 && fabs(b[0] - 100) < 1e-6 && fabs(b[3] - 100) < 1e-6 && b[4] - b[1] > 10) found = n->item;
    }
    ZY_MODL_delete_list(&edges);
    return found;
}

static zy_tag_t demo_smd_line(double x0, double y0, double x1, double y1) {
    ZY_CURVE_line_t l;
    zy_tag_t t = NULL_TAG;
    l.start_point[0] = x0;
    l.start_point[1] = y0;
    l.start_point[2] = 2;
    l.end_point[0] = x1;
    l.end_point[1] = y1;
    l.end_point[2] = 2;
    ZY_CURVE_create_line(&l, &t);
    return t;
}

int demo_smd(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], l[] = "100", w[] = "50", t[] = "2", *formula = NULL;
    char *edges_text[3] = {l, w, t};
    double corner[3] = {0, 0, 0};
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, bend = NULL_TAG, hole = NULL_TAG, cutout = NULL_TAG;
    zy_tag_t rect[4];
    ZY_MODL_smbend_data_t bend_data;
    ZY_MODL_smhole_data_t hole_data;
    ZY_MODL_smcutout_data_t cut_data;
    unsigned char changed = 0;
    int state = -1, status = 1;
    double factor = -1;

    printf("\nolder sheet metal:\n");
    snprintf(file, sizeof file, "%s/demo_smd.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges_text, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0)
        goto done;

    memset(&bend_data, 0, sizeof bend_data);
    bend_data.face = demo_smd_top(body);
    bend_data.bend_line = demo_smd_line(30, 0, 30, 50);
    strcpy(bend_data.angle, "30*3");
    strcpy(bend_data.radius, "3");
    strcpy(bend_data.bend_allowance_formula, "(Radius+0.44*Thickness)*Angle*pi()/180");
    if (demo_check("ZY_MODL_create_smbend", ZY_MODL_create_smbend(&bend_data, &bend)) != 0) goto done;
    memset(&bend_data, 0, sizeof bend_data);
    if (demo_check("ZY_MODL_ask_smbend", ZY_MODL_ask_smbend(bend, &bend_data)) != 0 ||
        demo_check("ZY_MODL_ask_bend_allowance_formula", ZY_MODL_ask_bend_allowance_formula(bend, &formula)) != 0)
        goto done;
    printf("  bend: angle \"%s\" (given as 30*3), radius \"%s\", formula \"%s\"; plate now %.3f high\n",
           bend_data.angle, bend_data.radius, formula, demo_smd_height(body));
    ZY_free(formula);

    memset(&hole_data, 0, sizeof hole_data);
    strcpy(hole_data.size_expression, "6");
    strcpy(hole_data.offset_1, "10");
    strcpy(hole_data.offset_2, "40");
    hole_data.edge_1 = demo_smd_edge(body, 0);
    hole_data.edge_2 = demo_smd_edge(body, 1);
    hole_data.face = demo_smd_top(body);
    hole_data.smhole_type = 2;
    if (demo_check("ZY_MODL_create_smhole", ZY_MODL_create_smhole(&hole_data, &hole)) != 0) goto done;
    memset(&hole_data, 0, sizeof hole_data);
    if (demo_check("ZY_MODL_ask_smhole", ZY_MODL_ask_smhole(hole, &hole_data)) != 0) goto done;
    printf("  hole: diameter \"%s\" at offsets \"%s\" and \"%s\" from two edges, direction (%g, %g, %g)\n",
           hole_data.size_expression, hole_data.offset_1, hole_data.offset_2, hole_data.direction[0],
           hole_data.direction[1], hole_data.direction[2]);

    rect[0] = demo_smd_line(70, 30, 90, 30);
    rect[1] = demo_smd_line(90, 30, 90, 40);
    rect[2] = demo_smd_line(90, 40, 70, 40);
    rect[3] = demo_smd_line(70, 40, 70, 30);
    memset(&cut_data, 0, sizeof cut_data);
    cut_data.face = demo_smd_top(body);
    cut_data.num_curves = 4;
    cut_data.curves = rect;
    if (demo_check("ZY_MODL_create_smcutout", ZY_MODL_create_smcutout(&cut_data, &cutout)) != 0) goto done;
    memset(&cut_data, 0, sizeof cut_data);
    if (demo_check("ZY_MODL_ask_smcutout", ZY_MODL_ask_smcutout(cutout, &cut_data)) != 0) goto done;
    printf("  cut-out: %d curves, direction type %d, through type %d\n", cut_data.num_curves, cut_data.direction_type,
           cut_data.through_type);
    ZY_free(cut_data.curves);

    if (demo_check("ZY_MODL_unform_features", ZY_MODL_unform_features(1, &bend, &changed)) != 0 ||
        demo_check("ZY_MODL_ask_formable_feature_state", ZY_MODL_ask_formable_feature_state(bend, &state, &factor)) != 0)
        goto done;
    printf("  unformed: state %d (factor %g), plate %.3f high\n", state, factor, demo_smd_height(body));
    if (demo_check("ZY_MODL_form_features", ZY_MODL_form_features(1, &bend, &changed)) != 0 ||
        demo_check("ZY_MODL_ask_formable_feature_state", ZY_MODL_ask_formable_feature_state(bend, &state, &factor)) != 0)
        goto done;
    printf("  formed again: state %d (factor %g), plate %.3f high\n", state, factor, demo_smd_height(body));
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
