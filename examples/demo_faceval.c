/* Faces and curves on them: the top face of a block evaluated at the centre
 * of its parameter box through a face evaluator, and a rectangle offset by
 * 5 with arc corners as a feature, its perimeter printed before and after
 * its distance is edited. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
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
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) status = 1;
    remove(file);
    return status;
}
