/* Faces and curves on them: the top face of a block evaluated at the centre
 * of its parameter box through a face evaluator, a rectangle offset by 5
 * with arc corners as a feature, its perimeter printed before and after its
 * distance is edited, a circle and a point projected onto a cylinder along
 * its normals,
 * and two blocks intersected, the length of their intersection curves
 * printed before and after a block is edited. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_evalsf.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

static double demo_faceval_length(zy_tag_t feature) {
    int n = 0, i;
    zy_tag_t *curves = NULL;
    double sum = 0, l = 0;
    if (ZY_CURVE_ask_offset_curves(feature, &n, &curves) != 0) return -1;
    for (i = 0; i < n; ++i)
        if (ZY_CURVE_ask_arc_length(curves[i], 0, 1, ZY_CURVE_UNIT_MILLIMETER, &l) == 0) sum += l;
    ZY_free(curves);
    return sum;
}

static int demo_faceval_offset(void) {
    static const double corners[5][2] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}};
    zy_tag_t lines[4], feature = NULL_TAG;
    string_list chain;
    ZY_CURVE_offset_distance_t distance;
    ZY_CURVE_offset_data_t data;
    int i;
    for (i = 0; i < 4; ++i) {
        ZY_CURVE_line_t l;
        l.start_point[0] = corners[i][0], l.start_point[1] = corners[i][1], l.start_point[2] = 0;
        l.end_point[0] = corners[i + 1][0], l.end_point[1] = corners[i + 1][1], l.end_point[2] = 0;
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, &lines[i])) != 0) return 1;
    }
    ZY_MODL_create_string_list(1, 4, &chain);
    chain.sizes[0] = 4;
    chain.directions[0] = 1;
    for (i = 0; i < 4; ++i) chain.objects[i] = lines[i];
    distance.distance = "gap=5";
    distance.flag = 0;
    data.input_curves = &chain;
    data.tolerance = 0.001;
    data.distance_tolerance = 0;
    data.offset_type = 1;
    data.offset_data = &distance;
    i = demo_check("ZY_CURVE_create_offset_object", ZY_CURVE_create_offset_object(&data, &feature));
    ZY_MODL_free_string_list(&chain);
    if (i != 0) return 1;
    printf("  a 20 x 10 rectangle offset by 5 with arc corners: perimeter %.4f (60 + 10 pi)\n",
           demo_faceval_length(feature));
    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("gap=2")) != 0) return 1;
    if (demo_check("ZY_MODL_update", ZY_MODL_update()) != 0) return 1;
    printf("  the distance edited to 2: perimeter %.4f (60 + 4 pi)\n", demo_faceval_length(feature));
    return 0;
}

static double demo_faceval_sum(int n, zy_tag_t *curves) {
    double sum = 0, l = 0;
    int i;
    for (i = 0; i < n; ++i)
        if (ZY_CURVE_ask_arc_length(curves[i], 0, 1, ZY_CURVE_UNIT_MILLIMETER, &l) == 0) sum += l;
    ZY_free(curves);
    return sum;
}

/* A circle of radius 8 about a cylinder of radius 5, projected along the
 * cylinder's normals: a circle of radius 5 on it. */
static int demo_faceval_project(void) {
    double origin[3] = {60, 0, 0}, dir[3] = {0, 0, 1};
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t cylinder = NULL_TAG, body = NULL_TAG, side = NULL_TAG, circle = NULL_TAG, feature = NULL_TAG;
    zy_tag_t point = NULL_TAG;
    double at[3] = {68, 0, 5}, landed[3] = {0, 0, 0};
    zy_tag_t *curves = NULL;
    zy_list_p_t faces = NULL, n;
    ZY_CURVE_arc_t arc;
    ZY_CURVE_proj_curves_data_t data;
    int count = 0, type = 0;
    if (demo_check("ZY_MODL_create_cylinder", ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, "10", "10", dir,
                                                                      &cylinder)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(cylinder, &body)) != 0 ||
        demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &faces)) != 0)
        return 1;
    for (n = faces; n; n = n->next)
        if (n->item && ZY_MODL_ask_face_type(n->item, &type) == 0 && type == ZY_MODL_CYLINDRICAL_FACE) side = n->item;
    ZY_MODL_delete_list(&faces);
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(ident, &arc.matrix_tag)) != 0) return 1;
    arc.start_angle = 0;
    arc.end_angle = 6.283185307179586;
    arc.arc_center[0] = 60, arc.arc_center[1] = 0, arc.arc_center[2] = 5;
    arc.radius = 8;
    if (demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&arc, &circle)) != 0 ||
        demo_check("ZY_CURVE_init_proj_curves_data", ZY_CURVE_init_proj_curves_data(&data)) != 0 ||
        demo_check("ZY_CURVE_create_proj_curves", ZY_CURVE_create_proj_curves(1, &circle, 1, &side, 3, &data,
                                                                              &feature)) != 0 ||
        demo_check("ZY_CURVE_ask_proj_curves", ZY_CURVE_ask_proj_curves(feature, &count, &curves)) != 0)
        return 1;
    printf("  a circle of radius 8 projected onto a cylinder of radius 5: length %.4f (10 pi)\n",
           demo_faceval_sum(count, curves));  /* frees them */
    curves = NULL;
    /* A point 8 from the axis lands 5 from it, as a point. */
    if (demo_check("ZY_CURVE_create_point", ZY_CURVE_create_point(at, &point)) != 0 ||
        demo_check("ZY_CURVE_create_proj_curves", ZY_CURVE_create_proj_curves(1, &point, 1, &side, 3, &data,
                                                                              &feature)) != 0 ||
        demo_check("ZY_CURVE_ask_proj_curves", ZY_CURVE_ask_proj_curves(feature, &count, &curves)) != 0 ||
        count != 1 || demo_check("ZY_CURVE_ask_point_data", ZY_CURVE_ask_point_data(curves[0], landed)) != 0) {
        ZY_free(curves);
        return 1;
    }
    ZY_free(curves);
    printf("  the point (68, 0, 5) projected onto it: (%.4f, %.4f, %.4f)\n", landed[0], landed[1], landed[2]);
    return 0;
}

/* Blocks [0,20]x[0,20]x[0,10] and [10,30]x[10,30]x[5,15] meet in four
 * edges of 10 and two of 5; the first made 12 high, those two are 7. */
static int demo_faceval_intersect(void) {
    double a_corner[3] = {0, 0, 0}, b_corner[3] = {10, 10, 5};
    char *sizes[3] = {"20", "20", "icurve_h=10"}, *b_sizes[3] = {"20", "20", "10"};
    zy_tag_t a = NULL_TAG, b = NULL_TAG, a_body = NULL_TAG, b_body = NULL_TAG, feature = NULL_TAG;
    zy_tag_t *curves = NULL;
    int count = 0;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, a_corner, sizes, &a)) != 0 ||
        demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, b_corner, b_sizes, &b)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(a, &a_body)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(b, &b_body)) != 0 ||
        demo_check("ZY_CURVE_create_int_object", ZY_CURVE_create_int_object(1, &a_body, 1, &b_body, &feature)) != 0 ||
        demo_check("ZY_CURVE_ask_int_curves", ZY_CURVE_ask_int_curves(feature, &count, &curves)) != 0)
        return 1;
    printf("  two overlapping blocks meet in %d curves of length %.4f (50)\n", count, demo_faceval_sum(count, curves));
    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("icurve_h=12")) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_check("ZY_CURVE_ask_int_curves", ZY_CURVE_ask_int_curves(feature, &count, &curves)) != 0)
        return 1;
    printf("  the first block made 12 high: %d curves of length %.4f (54)\n", count, demo_faceval_sum(count, curves));
    return 0;
}

int demo_faceval(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, feature = NULL_TAG, body = NULL_TAG;
    zy_list_p_t faces = NULL, n;
    double corner[3] = {0, 0, 0};
    char *sizes[3] = {"40", "20", "10"};
    int status = 0;
    printf("Faces and curves on them:\n");
    snprintf(file, sizeof file, "%s/faceval.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0 ||
        demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &faces)) != 0)
        return 1;
    for (n = faces; n && status == 0; n = n->next) {
        ZY_EVALSF_p_t eval = NULL;
        ZY_EVALSF_value_t v;
        double box[4], uv[2];
        if (!n->item || ZY_EVALSF_initialize(n->item, &eval) != 0) continue;
        if (ZY_EVALSF_ask_face_uv_minmax(eval, box) == 0) {
            uv[0] = (box[0] + box[1]) / 2;
            uv[1] = (box[2] + box[3]) / 2;
            status = demo_check("ZY_EVALSF_evaluate", ZY_EVALSF_evaluate(eval, ZY_EVALSF_UNIT_NORMAL, uv, &v));
            if (status == 0 && v.srf_unormal[2] > 0.5)
                printf("  the block's top face at its centre: (%g, %g, %g), normal (%g, %g, %g)\n", v.srf_pos[0],
                       v.srf_pos[1], v.srf_pos[2], v.srf_unormal[0], v.srf_unormal[1], v.srf_unormal[2]);
        }
        ZY_EVALSF_free(&eval);
    }
    ZY_MODL_delete_list(&faces);
    if (status == 0) status = demo_faceval_offset();
    if (status == 0) status = demo_faceval_project();
    if (status == 0) status = demo_faceval_intersect();
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) status = 1;
    remove(file);
    return status;
}
