/* The older sheet-metal application: a 100 x 50 x 2 plate bent into an L,
 * its flat pattern with the bend line's data; a second bend makes a U whose
 * forming table has one operation per bend, run step by step from the flat
 * plate; and a standards query answered from the shipped standards file. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_smd.h"
#include "zy_part.h"
#include "zy_smd.h"

/* The planar face facing up at z = 2 that covers x. */
static zy_tag_t demo_smd_app_top(zy_tag_t body, double x) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n; n = n->next) {
        int type = 0, norm = 0;
        double pt[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(n->item, &type, pt, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            d[2] * norm > 0.5 && fabs(box[2] - 2) < 1e-6 && fabs(box[5] - 2) < 1e-6 && box[0] <= x && x <= box[3])
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

/* A 90 degree bend of radius 3 along x (side 0 turns the part before x). */
static zy_tag_t demo_smd_app_bend(zy_tag_t body, double x, int side) {
    ZY_MODL_smbend_data_t d;
    ZY_CURVE_line_t l = {{x, 0, 2}, {x, 50, 2}};
    zy_tag_t bend = NULL_TAG;
    memset(&d, 0, sizeof d);
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, &d.bend_line)) != 0) return NULL_TAG;
    d.face = demo_smd_app_top(body, x);
    d.side = side;
    strcpy(d.angle, "90");
    strcpy(d.radius, "3");
    strcpy(d.bend_allowance_formula, "Radius+Thickness");
    if (demo_check("ZY_MODL_create_smbend", ZY_MODL_create_smbend(&d, &bend)) != 0) return NULL_TAG;
    return bend;
}

static double demo_smd_app_height(zy_tag_t body) {
    double box[6];
    return ZY_MODL_ask_bounding_box(body, box) == 0 ? box[5] - box[2] : -1;
}

int demo_smd_app(const char *dir) {
    char file[1024];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, first, second, fp = NULL_TAG, form = NULL_TAG,
             nav = NULL_TAG;
    double corner[3] = {0, 0, 0};
    char *edges[3] = {"100", "50", "2"};
    int status = 1, n = 0, i;
    zy_tag_t *lines = NULL;
    char *formula = NULL;
    double angle, radius, thickness, allowance;
    int direction;
    SMDUTL_results_p_t answer = NULL;

    printf("\nolder sheet-metal application:\n");
    snprintf(file, sizeof file, "%s/demo_smd_app.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_SMD_initialize", ZY_SMD_initialize()) != 0) goto close;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0)
        goto done;
    if ((first = demo_smd_app_bend(body, 20, 0)) == NULL_TAG) goto done;

    /* The L's flat pattern. */
    if (demo_check("ZY_SMD_create_flat_pattern",
                   ZY_SMD_create_flat_pattern("FLAT", 0, demo_smd_app_top(body, 60), &fp)) != 0 ||
        demo_check("ZY_SMD_ask_bend_lines", ZY_SMD_ask_bend_lines(fp, &n, &lines)) != 0 || n != 1)
        goto done;
    if (demo_check("ZY_SMD_ask_bend_line_data",
                   ZY_SMD_ask_bend_line_data(lines[0], &formula, &angle, &radius, &thickness, &allowance, &direction)) != 0)
        goto done;
    printf("  L flat pattern: 1 bend line, formula \"%s\", angle %g, radius %g, thickness %g, developed %g, direction %d\n",
           formula, angle, radius, thickness, allowance, direction);
    ZY_free(formula);
    ZY_free(lines);
    lines = NULL;
    if (demo_check("ZY_SMD_ask_contour_lines", ZY_SMD_ask_contour_lines(fp, &n, &lines)) != 0) goto done;
    printf("  its outline: %d contour lines\n", n);
    ZY_free(lines);
    lines = NULL;

    /* A U, formed step by step. */
    if ((second = demo_smd_app_bend(body, 80, 1)) == NULL_TAG) goto done;
    if (demo_check("ZY_SMD_create_form_tbl", ZY_SMD_create_form_tbl(body, &form)) != 0 ||
        demo_check("ZY_SMD_ask_form_tbl", ZY_SMD_ask_form_tbl(body, &nav)) != 0)
        goto done;
    {
        ZY_SMD_bend_seq_data_t ops[2] = {{1.0, NULL_TAG, "LEFT", "", "first leg"}, {1.0, NULL_TAG, "RIGHT", "", "second leg"}};
        ops[0].object = first;
        ops[1].object = second;
        for (i = 0; i < 2; ++i) {
            ZY_SMD_bend_seq_data_p_t one = &ops[i];
            if (demo_check("ZY_SMD_create_bend_sequence", ZY_SMD_create_bend_sequence(form, i + 1, &one, 1)) != 0) goto done;
        }
    }
    if (demo_check("ZY_SMD_exec_unformed", ZY_SMD_exec_unformed(body)) != 0) goto done;
    printf("  U unformed: %.3f high\n", demo_smd_app_height(body));
    for (i = 0; i < 2; ++i) {
        int current = 0;
        if (demo_check("ZY_SMD_exec_sequence", ZY_SMD_exec_sequence(nav, i)) != 0 ||
            demo_check("ZY_SMD_ask_form_tbl_current_seq", ZY_SMD_ask_form_tbl_current_seq(nav, &current)) != 0)
            goto done;
        printf("  after step %d (current %d): %.3f high\n", i, current, demo_smd_app_height(body));
    }

    /* A standards query answered from the shipped file. */
    if (demo_check("ZY_SMD_load_standards", ZY_SMD_load_standards(ZY_DEMO_SMD_STANDARDS)) != 0 ||
        demo_check("ZY_SMD_ask_standards", ZY_SMD_ask_standards("BEND_RADIUS MATERIAL ALUMINIUM THICKNESS 2", &answer)) != 0)
        goto done;
    printf("  standard: least bend radius of ALUMINIUM at 2 is %s\n", answer->n_values > 0 ? answer->values[0] : "-");
    ZY_SMD_free_std_results(answer);
    status = 0;
done:
    ZY_SMD_terminate();
close:
    ZY_PART_close_all();
    remove(file);
    return status;
}
