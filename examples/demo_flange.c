/* Flanges: a 100 x 80 x 2 plate with a 30 mm flange at 90 degrees (inner
 * radius 2) bent off its edge at x = 100, its volume beside the analytic
 * one; then both ends tapered by 5 and the volume again; last, on a plate
 * of its own, a general flange along the same edge whose length law runs
 * from 20 to 40 (its leg a trapezoid). */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_flange.h"
#include "zy_modl_genflg.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

/* The top face (z = 2) and its edge at x = 100. */
static zy_tag_t demo_flange_find(zy_tag_t body, int want_edge) {
    zy_list_p_t list = NULL, n;
    zy_tag_t found = NULL_TAG;
    if ((want_edge ? ZY_MODL_ask_body_edges(body, &list) : ZY_MODL_ask_body_faces(body, &list)) != 0) return NULL_TAG;
    for (n = list; n; n = n->next) {
        double b[6];
        if (ZY_MODL_ask_bounding_box(n->item, b) != 0 || fabs(b[2] - 2) > 1e-6 || fabs(b[5] - 2) > 1e-6) continue;
        if (!want_edge && b[3] - b[0] > 99) found = n->item;
        if (want_edge && fabs(b[0] - 100) < 1e-6 && fabs(b[3] - 100) < 1e-6) found = n->item;
    }
    ZY_MODL_delete_list(&list);
    return found;
}

/* A general flange on a new plate: one bend of 90 degrees at radius 2, the
 * leg's length a linear law from 20 to 40 along the edge. */
static int demo_general_flange(void) {
    char l[] = "100", w[] = "80", t[] = "2", none[] = "", tolerance[] = "0.01";
    char *edges_text[3] = {l, w, t};
    double corner[3] = {0, 0, 0};
    zy_tag_t plate = NULL_TAG, body = NULL_TAG, flange = NULL_TAG, edge;
    int one = 1;
    string_list bends;
    ZY_MODL_law linear;
    ZY_MODL_parm length, angle, radius, run;
    const double pi = 3.14159265358979323846;
    const double analytic = 100 * 80 * 2 + pi / 4 * ((2 + 2) * (2 + 2) - 2 * 2) * 80 + (20 + 40) / 2.0 * 2 * 80;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges_text, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0)
        return 1;
    edge = demo_flange_find(body, 1);
    bends.count = 1;
    bends.sizes = &one;
    bends.directions = &one;
    bends.objects = &edge;
    memset(&linear, 0, sizeof linear);
    linear.type = 1;
    snprintf(linear.defined_by.values.start_value, sizeof linear.defined_by.values.start_value, "20");
    snprintf(linear.defined_by.values.end_value, sizeof linear.defined_by.values.end_value, "40");
    memset(&length, 0, sizeof length);
    length.kind = 2;
    length.defined_by.law = &linear;
    memset(&angle, 0, sizeof angle);
    memset(&radius, 0, sizeof radius);
    memset(&run, 0, sizeof run);
    snprintf(angle.defined_by.value, sizeof angle.defined_by.value, "90");
    snprintf(radius.defined_by.value, sizeof radius.defined_by.value, "2");
    snprintf(run.defined_by.value, sizeof run.defined_by.value, "0");
    if (demo_check("ZY_MODL_create_general_flange",
                   ZY_MODL_create_general_flange(demo_flange_find(body, 0), &bends, NULL, NULL, 1, 0, 0, 0, none,
                                                 tolerance, &length, &angle, &radius, &run, &flange)) != 0)
        return 1;
    printf("  general flange, length 20 to 40: volume %.3f (analytic %.3f)\n", demo_body_volume(body), analytic);
    return 0;
}

int demo_flange(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], l[] = "100", w[] = "80", t[] = "2";
    char angle[] = "90", length[] = "30", radius[] = "2", zero[] = "0", taper[] = "5";
    char *edges_text[3] = {l, w, t};
    double corner[3] = {0, 0, 0}, reals[3];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, flange = NULL_TAG;
    ZY_MODL_flange_data_t d;
    const double pi = 3.14159265358979323846;
    const double analytic = 100 * 80 * 2 + pi / 4 * ((2 + 2) * (2 + 2) - 2 * 2) * 80 + 30 * 2 * 80;
    int status = 1;

    printf("\nflanges:\n");
    snprintf(file, sizeof file, "%s/demo_flange.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges_text, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0)
        goto done;
    memset(&d, 0, sizeof d);
    d.angle = angle;
    d.length = length;
    d.radius = radius;
    d.left_side_setting = d.right_side_setting = 1;
    d.left_taper_exp_1 = d.left_taper_exp_2 = d.right_taper_exp_1 = d.right_taper_exp_2 = zero;
    if (demo_check("ZY_MODL_create_smd_flange",
                   ZY_MODL_create_smd_flange(demo_flange_find(body, 0), demo_flange_find(body, 1), &reals[0], &reals[1],
                                             &reals[2], &d, &flange)) != 0)
        goto done;
    printf("  30 mm at 90 degrees, radius 2: volume %.3f (analytic %.3f)\n", demo_body_volume(body), analytic);
    d.left_taper_exp_1 = d.right_taper_exp_1 = taper;
    if (demo_check("ZY_MODL_edit_smd_flange", ZY_MODL_edit_smd_flange(flange, &d)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0)
        goto done;
    printf("  both ends tapered by 5: volume %.3f (analytic %.3f)\n", demo_body_volume(body),
           analytic - 2 * (30 * 5 / 2.0 * 2));
    if (demo_general_flange() != 0) goto done;
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
