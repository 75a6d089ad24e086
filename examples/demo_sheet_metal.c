/* Newer sheet metal: a 100 x 80 tab 2 mm thick from a sketch, a 30 mm
 * flange bent off one edge at 90 degrees (inner radius 2, neutral factor
 * 0.33), and the flat solid unfolded from them; the flat's length printed
 * beside the analytic one, then again after the flange is lengthened and
 * after the tab is bent by 45 degrees along a line across its top. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_kzsm.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_sket.h"

/* The edge of `body` along Y at x, z, or NULL_TAG. */
static zy_tag_t demo_sm_edge(zy_tag_t body, double x, double z) {
    zy_list_p_t edges = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_edges(body, &edges) != 0) return NULL_TAG;
    for (n = edges; n; n = n->next) {
        double a[3], b[3];
        int count = 0;
        if (ZY_MODL_ask_edge_verts(n->item, a, b, &count) == 0 && count == 2 && fabs(a[0] - x) < 1e-9 &&
            fabs(b[0] - x) < 1e-9 && fabs(a[2] - z) < 1e-9 && fabs(b[2] - z) < 1e-9 && fabs(a[1] - b[1]) > 1)
            found = n->item;
    }
    ZY_MODL_delete_list(&edges);
    return found;
}

/* The planar face of `body` facing +Z at height z that spans most of X. */
static zy_tag_t demo_sm_top(zy_tag_t body, double z) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n; n = n->next) {
        int type = 0, norm = 0;
        double pt[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(n->item, &type, pt, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            d[2] * norm > 0.5 && fabs(box[2] - z) < 1e-6 && box[3] - box[0] > 50)
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

static int demo_sm_print_flat(zy_tag_t flat, double leg) {
    zy_tag_t body = NULL_TAG;
    double box[6];
    const double analytic = 100 + 3.14159265358979323846 / 2 * (2 + 0.33 * 2) + leg;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(flat, &body)) != 0 ||
        demo_check("ZY_MODL_ask_bounding_box", ZY_MODL_ask_bounding_box(body, box)) != 0)
        return 1;
    printf("  flat length with a %g mm flange: %.6f (analytic 100 + pi/2 (2 + 0.33 x 2) + %g = %.6f)\n", leg,
           box[3] - box[0], leg, analytic);
    return 0;
}

int demo_sheet_metal(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], name[31] = "TAB";
    const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    const double p[4][3] = {{0, 0, 0}, {100, 0, 0}, {100, 80, 0}, {0, 80, 0}};
    const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
    const int reference[2] = {1, 1};
    zy_tag_t part = NULL_TAG, sketch = NULL_TAG, lines[4], *made = NULL, tab = NULL_TAG, body = NULL_TAG;
    zy_tag_t flange = NULL_TAG, flat = NULL_TAG;
    ZY_KZSM_tab_data_t tab_data;
    ZY_KZSM_flange_data_t flange_data;
    ZY_KZSM_flange_sketch_data_t profile;
    ZY_KZSM_flat_solid_data_t flat_data;
    char radius[] = "2", ratio[] = "0.33", length[] = "30", angle[] = "90", longer[] = "40";
    char *asked = NULL;
    int i, status = 1;

    printf("\nsheet metal:\n");
    snprintf(file, sizeof file, "%s/demo_sheet_metal.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_SKET_initialize_sketch", ZY_SKET_initialize_sketch(name, &sketch)) != 0 ||
        demo_check("ZY_SKET_create_sketch", ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &sketch)) != 0)
        goto done;
    for (i = 0; i < 4; ++i) {
        ZY_CURVE_line_t l;
        memcpy(l.start_point, p[i], sizeof l.start_point);
        memcpy(l.end_point, p[(i + 1) % 4], sizeof l.end_point);
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, &lines[i])) != 0) goto done;
    }
    if (demo_check("ZY_SKET_add_objects", ZY_SKET_add_objects(sketch, 4, lines)) != 0 ||
        demo_check("ZY_SKET_terminate_sketch", ZY_SKET_terminate_sketch()) != 0)
        goto done;

    /* The tab: the sketch's rectangle, 2 mm thick. */
    if (demo_check("ZY_KZSM_init_tab_data", ZY_KZSM_init_tab_data(&tab_data)) != 0) goto done;
    tab_data.object = sketch;
    strcpy(tab_data.length, "2");
    if (demo_check("ZY_KZSM_create_tab", ZY_KZSM_create_tab(&tab_data, &made)) != 0) goto done;
    tab = made[0];
    ZY_free(made);
    made = NULL;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(tab, &body)) != 0 ||
        demo_print_volume("tab", body) != 0)
        goto done;

    /* The flange: 30 mm at 90 degrees off the edge at x = 100 on top. */
    if (demo_check("ZY_KZSM_init_flange_data", ZY_KZSM_init_flange_data(&flange_data)) != 0 ||
        demo_check("ZY_KZSM_init_flange_sketch_data", ZY_KZSM_init_flange_sketch_data(&profile)) != 0)
        goto done;
    flange_data.edge = demo_sm_edge(body, 100, 2);
    flange_data.length_1 = radius;
    flange_data.ratio = ratio;
    profile.type = 1;
    profile.exp_1 = length;
    profile.exp_2 = angle;
    if (demo_check("ZY_KZSM_create_flange", ZY_KZSM_create_flange(&flange_data, &profile, &made)) != 0) goto done;
    flange = made[0];
    ZY_free(made);
    made = NULL;
    if (demo_print_volume("with the flange", body) != 0) goto done;

    /* The flat solid, from the tab's top face. */
    if (demo_check("ZY_KZSM_init_flat_solid", ZY_KZSM_init_flat_solid(&flat_data)) != 0) goto done;
    flat_data.object = demo_sm_top(body, 2);
    flat_data.edge = demo_sm_edge(body, 0, 2);
    if (demo_check("ZY_KZSM_create_flat_solid", ZY_KZSM_create_flat_solid(&flat_data, &made)) != 0) goto done;
    flat = made[0];
    ZY_free(made);
    made = NULL;
    if (demo_sm_print_flat(flat, 30) != 0) goto done;

    /* The flange lengthened to 40 mm: the flat follows at the update. */
    if (demo_check("ZY_KZSM_ask_flange", ZY_KZSM_ask_flange(flange, &flange_data, &profile)) != 0) goto done;
    asked = profile.exp_1;
    profile.exp_1 = longer;
    if (demo_check("ZY_KZSM_edit_flange", ZY_KZSM_edit_flange(flange, &flange_data, &profile)) != 0) goto done;
    profile.exp_1 = asked;
    ZY_KZSM_free_flange_data(&flange_data);
    ZY_KZSM_free_flange_sketch_data(&profile);
    if (demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_sm_print_flat(flat, 40) != 0) goto done;

    /* A bend of 45 degrees along the line x = 20 on top (the preferences'
     * radius 3 and neutral factor 0.33): the sheet left of the line turns
     * up; the flat stays as long. */
    {
        ZY_KZSM_bend_data_t bend_data;
        ZY_CURVE_line_t along = {{20, 0, 2}, {20, 80, 2}};
        const double a = 45 * 3.14159265358979323846 / 180;
        if (demo_check("ZY_KZSM_init_bend_data", ZY_KZSM_init_bend_data(&bend_data)) != 0 ||
            demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&along, &bend_data.object)) != 0)
            goto done;
        strcpy(bend_data.angle, "45");
        if (demo_check("ZY_KZSM_create_bend", ZY_KZSM_create_bend(&bend_data, &made)) != 0) goto done;
        ZY_free(made);
        made = NULL;
        if (demo_print_volume("with the bend", body) != 0 || demo_check("ZY_MODL_update", ZY_MODL_update()) != 0)
            goto done;
        printf("  bend volume change: analytic %.6f\n",
               (a / 2 * (5.0 * 5.0 - 3.0 * 3.0) - a * (3 + 0.33 * 2) * 2) * 80);
        if (demo_sm_print_flat(flat, 40) != 0) goto done;
    }
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
