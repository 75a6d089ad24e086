/* Special features: a plate with two holes simplified back to a plain
 * plate, a block scaled by 2, a block imprinted at mid-height by the datum
 * plane of a sketch, each printed with its volume or edge count; a circular
 * section surface along a line, printed with its area. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_geo.h"
#include "zy_modl_topo.h"
#include "zy_modl_scale.h"
#include "zy_modl_secsrf.h"
#include "zy_modl_simplify.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_sket.h"

static int demo_spf1_block(double x, const char *l, const char *w, const char *h, zy_tag_t *body) {
    double corner[3];
    char *edges[3];
    zy_tag_t feature = NULL_TAG;
    corner[0] = x;
    corner[1] = corner[2] = 0;
    edges[0] = (char *)l;
    edges[1] = (char *)w;
    edges[2] = (char *)h;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature)) != 0)
        return 1;
    return demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, body));
}

static int demo_spf1_count(zy_tag_t body, int faces) {
    zy_list_p_t list = NULL;
    int n = 0;
    if ((faces ? ZY_MODL_ask_body_faces(body, &list) : ZY_MODL_ask_body_edges(body, &list)) != 0) return -1;
    ZY_MODL_ask_list_count(list, &n);
    ZY_MODL_delete_list(&list);
    return n;
}

/* The plate's faces, split into the cylinders (the holes) and the rest. */
static int demo_spf1_faces(zy_tag_t body, zy_tag_t planes[8], int *np, zy_tag_t holes[8], int *nh) {
    zy_list_p_t list = NULL, n;
    *np = *nh = 0;
    if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &list)) != 0) return 1;
    for (n = list; n; n = n->next) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (!n->item || ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) != 0) continue;
        if (type == 16 && *nh < 8) holes[(*nh)++] = n->item;
        else if (type != 16 && *np < 8) planes[(*np)++] = n->item;
    }
    ZY_MODL_delete_list(&list);
    return 0;
}

static int demo_spf1_simplify(void) {
    zy_tag_t plate = NULL_TAG, feature = NULL_TAG, expression = NULL_TAG, planes[8], holes[8], *removed = NULL;
    double dir[3] = {0, 0, 1};
    double hole1[3] = {25, 25, 0}, hole2[3] = {75, 25, 0};
    char ten[] = "10";
    int np = 0, nh = 0, n = 0, gone = 0, left = 0;
    ZY_MODL_simplify_data_t d;
    if (demo_spf1_block(0, "100", "50", "10", &plate) != 0) return 1;
    if (demo_check("ZY_MODL_create_cylinder", ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, plate, hole1, ten, ten, dir, &feature)) != 0 ||
        demo_check("ZY_MODL_create_cylinder", ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, plate, hole2, ten, ten, dir, &feature)) != 0 ||
        demo_print_volume("plate with two holes", plate) != 0 || demo_spf1_faces(plate, planes, &np, holes, &nh) != 0)
        return 1;
    if (demo_check("ZY_MODL_create_exp_tag", ZY_MODL_create_exp_tag("hole_size=20", &expression)) != 0) return 1;
    memset(&d, 0, sizeof d);
    d.num_faces_a = np;
    d.faces_a = planes;
    d.expression = expression;
    if (demo_check("ZY_MODL_create_simplify", ZY_MODL_create_simplify(&d, &feature, &n, &removed, &gone, &left)) != 0)
        return 1;
    ZY_free(removed);
    printf("  simplified: %d faces removed by size, %d left\n", gone, left);
    return demo_print_volume("the plain plate", plate);
}

static int demo_spf1_scale(void) {
    zy_tag_t block = NULL_TAG, *features = NULL;
    char factors[3][256] = {"2", "", ""};
    if (demo_spf1_block(200, "10", "10", "10", &block) != 0 || demo_print_volume("block", block) != 0) return 1;
    if (demo_check("ZY_MODL_create_scale", ZY_MODL_create_scale(ZY_MODL_SCALE_UNIFORM, &block, 1, NULL_TAG, NULL_TAG,
                                                                NULL_TAG, factors, &features)) != 0)
        return 1;
    ZY_free(features);
    return demo_print_volume("scaled by 2", block);
}

static int demo_spf1_imprint(zy_tag_t part) {
    zy_tag_t block = NULL_TAG, sketch = NULL_TAG, plane = NULL_TAG, feature = NULL_TAG, top = NULL_TAG;
    const double frame[9] = {1, 0, 0, 0, 1, 0, 300, 0, 5};
    char name[31] = "MID";
    zy_list_p_t list = NULL, n;
    ZY_MODL_imprint_loop_data_t d;
    if (demo_spf1_block(300, "10", "10", "10", &block) != 0) return 1;
    printf("  cube: %d edges\n", demo_spf1_count(block, 0));
    /* An absolute sketch at mid-height brings its datum plane. */
    if (demo_check("ZY_SKET_initialize_sketch", ZY_SKET_initialize_sketch(name, &sketch)) != 0 ||
        demo_check("ZY_SKET_create_sketch", ZY_SKET_create_sketch("MID", 2, frame, NULL, NULL, 1, &sketch)) != 0 ||
        demo_check("ZY_SKET_terminate_sketch", ZY_SKET_terminate_sketch()) != 0)
        return 1;
    if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 197, &plane)) != 0 || !plane) return 1;
    if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(block, &list)) != 0) return 1;
    for (n = list; n; n = n->next) {
        int type = 0, norm = 0;
        double p[3], dr[3], box[6], r, rd;
        if (n->item && ZY_MODL_ask_face_data(n->item, &type, p, dr, box, &r, &rd, &norm) == 0 && box[2] > 9.9)
            top = n->item;
    }
    ZY_MODL_delete_list(&list);
    d.face = top;
    d.datum_plane = plane;
    if (demo_check("ZY_MODL_create_impr_loop", ZY_MODL_create_impr_loop(&d, &feature)) != 0) return 1;
    printf("  imprinted at mid-height: %d edges, %d faces\n", demo_spf1_count(block, 0), demo_spf1_count(block, 1));
    return demo_print_volume("the imprinted cube", block);
}

/* The area of a face of one untrimmed surface: |du x dv| summed over a
 * 64 x 64 grid of its parameter box (the midpoint of each cell). */
static int demo_spf1_face_area(zy_tag_t face, double *area) {
    double box[4], p[3], du[3], dv[3], d2[3], e2[3], nrm[3], radii[2], at[2];
    int i, j;
    *area = 0;
    if (demo_check("ZY_MODL_ask_face_uv_minmax", ZY_MODL_ask_face_uv_minmax(face, box)) != 0) return 1;
    for (i = 0; i < 64; ++i)
        for (j = 0; j < 64; ++j) {
            double c[3];
            at[0] = box[0] + (i + 0.5) * (box[1] - box[0]) / 64;
            at[1] = box[2] + (j + 0.5) * (box[3] - box[2]) / 64;
            if (ZY_MODL_ask_face_props(face, at, p, du, dv, d2, e2, nrm, radii) != 0) return 1;
            c[0] = du[1] * dv[2] - du[2] * dv[1];
            c[1] = du[2] * dv[0] - du[0] * dv[2];
            c[2] = du[0] * dv[1] - du[1] * dv[0];
            *area += sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) * (box[1] - box[0]) * (box[3] - box[2]) / 4096;
        }
    return 0;
}

/* A quarter circle of radius 5 leaving the top of a block tangentially,
 * swept 40 along a line of that face: area 5 * (pi / 2) * 40. */
static int demo_spf1_secsrf(void) {
    zy_tag_t block = NULL_TAG, top = NULL_TAG, start = NULL_TAG, spine = NULL_TAG, feature = NULL_TAG, body = NULL_TAG;
    ZY_CURVE_line_t l1 = {{400, 5, 10}, {440, 5, 10}}, l2 = {{400, 5, 10}, {440, 5, 10}};
    int one = 1, dir = 1;
    string_list s1, s2;
    ZY_MODL_secsrf_data_t d;
    zy_list_p_t list = NULL, n;
    double area = 0;
    if (demo_spf1_block(400, "40", "10", "10", &block) != 0) return 1;
    if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(block, &list)) != 0) return 1;
    for (n = list; n; n = n->next) {
        int type = 0, norm = 0;
        double p[3], fd[3], box[6], r, rd;
        if (n->item && ZY_MODL_ask_face_data(n->item, &type, p, fd, box, &r, &rd, &norm) == 0 && box[2] > 9.999 &&
            box[5] < 10.001)
            top = n->item;
    }
    ZY_MODL_delete_list(&list);
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l1, &start)) != 0 ||
        demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l2, &spine)) != 0)
        return 1;
    s1.count = s2.count = 1;
    s1.sizes = s2.sizes = &one;
    s1.directions = s2.directions = &dir;
    s1.objects = &start;
    s2.objects = &spine;
    ZY_MODL_init_section_surface(&d);
    d.type = 17; /* start string, start face, radius and angle */
    d.form_option = 0;
    d.curves[0] = &s1;
    d.spine = &s2;
    d.start_face = top;
    d.radius.law_type = 1;
    d.radius.value = 5;
    d.angle.law_type = 1;
    d.angle.value = 90;
    if (demo_check("ZY_MODL_create_section_surface", ZY_MODL_create_section_surface(&d, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0 ||
        demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &list)) != 0)
        return 1;
    if (!list || demo_spf1_face_area(list->item, &area) != 0) {
        ZY_MODL_delete_list(&list);
        return 1;
    }
    ZY_MODL_delete_list(&list);
    printf("  circular section surface   area   %12.4f mm^2 (r theta L %.4f)\n", area, 5 * 3.14159265358979 / 2 * 40);
    return 0;
}

int demo_spf1(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG;
    int status;
    printf("\nsimplify, scale, imprint and section surfaces:\n");
    snprintf(file, sizeof file, "%s/demo_spf1.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    status = demo_spf1_simplify();
    if (status == 0) status = demo_spf1_scale();
    if (status == 0) status = demo_spf1_imprint(part);
    if (status == 0) status = demo_spf1_secsrf();
    ZY_PART_close_all();
    remove(file);
    return status;
}
