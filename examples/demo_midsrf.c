/* Midsurfaces and planes: the midsurface of a 10 mm plate made
 * automatically, its sheet printed with its place and area; a plane made,
 * moved and turned, and read back. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_midsrf.h"
#include "zy_modl_plane.h"
#include "zy_part.h"

static int demo_midsrf_plate(void) {
    double corner[3] = {0, 0, 0}, point[3], dir[3], box[6], r = 0, rd = 0;
    char *edges[3] = {(char *)"100", (char *)"20", (char *)"10"};
    zy_tag_t feature = NULL_TAG, plate = NULL_TAG, midsurface = NULL_TAG, pair = NULL_TAG, sheet = NULL_TAG;
    zy_tag_t e1, e2, e3;
    zy_list_p_t objects = NULL, s1 = NULL, s2 = NULL, faces = NULL;
    int count = 0, type = 0, norm = 0;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &plate)) != 0 ||
        demo_check("ZY_MODL_create_midsrf_feature", ZY_MODL_create_midsrf_feature(plate, &midsurface)) != 0 ||
        demo_check("ZY_MODL_auto_midsrf_feature_w_opts", ZY_MODL_auto_midsrf_feature_w_opts(midsurface, 0, 12.0)) != 0 ||
        demo_check("ZY_MODL_ask_midsrf_parms", ZY_MODL_ask_midsrf_parms(midsurface, &objects)) != 0)
        return 1;
    ZY_MODL_ask_list_count(objects, &count);
    if (count == 2) pair = objects->next->item;
    ZY_MODL_delete_list(&objects);
    printf("  plate 100 x 20 x 10: %d face pair(s) up to 12 mm\n", count - 1);
    if (pair == NULL_TAG) return 1;
    if (demo_check("ZY_MODL_ask_facepair_parms",
                   ZY_MODL_ask_facepair_parms(pair, NULL, NULL, &e1, &e2, &e3, &s1, &s2, &sheet)) != 0)
        return 1;
    ZY_MODL_delete_list(&s1);
    ZY_MODL_delete_list(&s2);
    if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(sheet, &faces)) != 0) return 1;
    if (!faces || demo_check("ZY_MODL_ask_face_data",
                             ZY_MODL_ask_face_data(faces->item, &type, point, dir, box, &r, &rd, &norm)) != 0) {
        ZY_MODL_delete_list(&faces);
        return 1;
    }
    ZY_MODL_delete_list(&faces);
    printf("  mid sheet at z = %.4f, %.4f x %.4f, area %.4f mm^2\n", box[2], box[3] - box[0], box[4] - box[1],
           (box[3] - box[0]) * (box[4] - box[1]));
    return 0;
}

static int demo_midsrf_plane(void) {
    double origin[3] = {0, 0, 5}, normal[3] = {0, 0, 2}, moved[3] = {10, 0, 0}, turned[3] = {1, 1, 0};
    double o[3], n[3];
    zy_tag_t plane = NULL_TAG;
    if (demo_check("ZY_MODL_create_plane", ZY_MODL_create_plane(origin, normal, &plane)) != 0 ||
        demo_check("ZY_MODL_edit_plane", ZY_MODL_edit_plane(plane, moved, turned)) != 0 ||
        demo_check("ZY_MODL_ask_plane", ZY_MODL_ask_plane(plane, o, n)) != 0)
        return 1;
    printf("  plane moved to (%.4f, %.4f, %.4f), normal (%.4f, %.4f, %.4f)\n", o[0], o[1], o[2], n[0], n[1], n[2]);
    return 0;
}

int demo_midsrf(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG;
    int status;
    printf("\nmidsurfaces and planes:\n");
    snprintf(file, sizeof file, "%s/demo_midsrf.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    status = demo_midsrf_plate();
    if (status == 0) status = demo_midsrf_plane();
    ZY_PART_close_all();
    remove(file);
    return status;
}
