/* Patches and quilts: a block 10 x 20 x 30 patched by a flat sheet at
 * height 12 (the part below the sheet kept), then turned to the other
 * side; a quilt laid over a cylinder's side from a flat driver beside it.
 * The block's volume and area, the quilt's area and its distance from the
 * axis, each printed beside its analytic value. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_legacy_surface.h"
#include "zy_modl.h"
#include "zy_modl_geo.h"
#include "zy_modl_patch.h"
#include "zy_modl_quilt.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

/* A flat B-surface face through four corners. */
static zy_tag_t demo_spf3_flat(const double corners[12]) {
    const int two = 2, flag = 0;
    const double knots[4] = {0, 0, 1, 1};
    double poles[16];
    zy_tag_t face = NULL_TAG;
    int i;
    for (i = 0; i < 4; ++i) {
        poles[4 * i] = corners[3 * i], poles[4 * i + 1] = corners[3 * i + 1], poles[4 * i + 2] = corners[3 * i + 2];
        poles[4 * i + 3] = 1;
    }
    zy5440(&two, &two, &two, &two, NULL, NULL, &flag, NULL, &flag, NULL, knots, knots, poles, &face);
    return face;
}

/* The block of 10 x 20 x h that is left: its volume and area measured
 * beside 200 h and 400 + 60 h. */
static int demo_spf3_block(const char *when, zy_tag_t body, double h) {
    double props[47], stats[13], accuracy[11] = {0.99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (demo_check("ZY_MODL_ask_mass_props_3d", ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, props, stats)) != 0)
        return 1;
    printf("  %s:\n    volume %9.3f mm^3 (analytic %9.3f), area %8.3f mm^2 (analytic %8.3f)\n", when, props[1],
           200 * h, props[0], 400 + 60 * h);
    return 0;
}

int demo_spf3(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    double corner[3] = {0, 0, 0}, origin[3] = {50, 0, 0}, up[3] = {0, 0, 1};
    const double at12[12] = {-5, -5, 12, 15, -5, 12, -5, 25, 12, 15, 25, 12};
    const double beside[12] = {80, -5, 2, 80, 5, 2, 80, -5, 18, 80, 5, 18};
    char *edges[3] = {"10", "20", "30"}, *tols[4] = {"0.001", "5", "0.001", "30"};
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, sheet_face, sheet = NULL_TAG, patch = NULL_TAG;
    zy_tag_t cyl = NULL_TAG, cyl_body = NULL_TAG, side = NULL_TAG, driver, quilt = NULL_TAG, quilt_body = NULL_TAG;
    zy_list_p_t faces = NULL, l;
    ZY_MODL_quilt_type3_t q;
    ZY_MODL_quilt_data_u u;
    double range[4], p[3], u1[3], v1[3], u2[3], v2[3], n[3], radii[2], off_axis = 0;
    double props[47], stats[13], accuracy[11] = {0.99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int info = 0, type = 0, status = 1, i, j;

    printf("\npatches and quilts:\n");
    snprintf(file, sizeof file, "%s/patch.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0)
        goto done;
    sheet_face = demo_spf3_flat(at12);
    if (demo_check("ZY_MODL_ask_face_body", ZY_MODL_ask_face_body(sheet_face, &sheet)) != 0 ||
        demo_check("ZY_MODL_patch_body", ZY_MODL_patch_body(body, sheet, 0, &patch)) != 0 ||
        demo_spf3_block("block patched at 12, the part below kept", body, 12) != 0 ||
        demo_check("ZY_MODL_edit_patch_body_parms", ZY_MODL_edit_patch_body_parms(patch, 0, 0, 0, 1)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_spf3_block("the other side kept", body, 18) != 0)
        goto done;

    if (demo_check("ZY_MODL_create_cylinder", ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, "20", "20", up, &cyl)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(cyl, &cyl_body)) != 0 ||
        demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(cyl_body, &faces)) != 0)
        goto done;
    for (l = faces; l && l->item; l = l->next)
        if (ZY_MODL_ask_face_type(l->item, &type) == 0 && type == ZY_MODL_CYLINDRICAL_FACE) side = l->item;
    ZY_MODL_delete_list(&faces);
    driver = demo_spf3_flat(beside);
    memset(&q, 0, sizeof q);
    q.num_targets = 1;
    q.targets = &side;
    memcpy(q.tolerances, tols, sizeof tols);
    q.vector[0] = -1;
    q.driver = driver;
    u.type3 = &q;
    if (demo_check("ZY_MODL_create_quilt", ZY_MODL_create_quilt(3, &u, &quilt, &info)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(quilt, &quilt_body)) != 0 ||
        demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(quilt_body, &faces)) != 0 || faces == NULL)
        goto done;
    /* The driver's 10 x 16 lies across y = -5..5, so the quilt covers 60 degrees
     * of the radius-10 side over a height of 16: an area of 160 pi / 3. */
    if (demo_check("ZY_MODL_ask_face_uv_minmax", ZY_MODL_ask_face_uv_minmax(faces->item, range)) != 0 ||
        demo_check("ZY_MODL_ask_mass_props_3d",
                   ZY_MODL_ask_mass_props_3d(&quilt_body, 1, 2, 1, 1.0, 1, accuracy, props, stats)) != 0)
        goto done;
    for (i = 0; i <= 8; ++i)
        for (j = 0; j <= 8; ++j) {
            double uv[2], r;
            uv[0] = range[0] + (range[1] - range[0]) * i / 8, uv[1] = range[2] + (range[3] - range[2]) * j / 8;
            if (demo_check("ZY_MODL_ask_face_props",
                           ZY_MODL_ask_face_props(faces->item, uv, p, u1, v1, u2, v2, n, radii)) != 0)
                goto done;
            r = sqrt((p[0] - 50) * (p[0] - 50) + p[1] * p[1]);
            if (fabs(r - 10) > off_axis) off_axis = fabs(r - 10);
        }
    printf("  quilt of %d points over a cylinder of radius 10 (60 degrees, height 16):\n"
           "    area %8.3f mm^2 (analytic %8.3f), largest distance from radius 10 on 9 x 9 points %.2e mm\n",
           info, props[0], 160 * acos(-1.0) / 3, off_axis);
    status = 0;
done:
    ZY_MODL_delete_list(&faces);
    ZY_PART_close_all();
    remove(file);
    return status;
}
