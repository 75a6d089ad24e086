/* Datums that follow what they are made from: a block, a plane 10 above
 * its top face and a datum coordinate system offset (10, 0, 0) from the
 * absolute one and turned 90 degrees about Z; the block's height edited
 * and the part updated; the plane's origin and the system's X axis (the
 * normal of its YZ plane) printed before and after. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_datum.h"
#include "zy_modl_exp.h"
#include "zy_modl_parms.h"
#include "zy_modl_topo.h"
#include "zy_modl_update.h"
#include "zy_part.h"
#include "zy_so.h"

static void print_plane(const char *what, zy_tag_t feature) {
    double origin[3], normal[3];
    char *offset = NULL, *angle = NULL;
    if (ZY_MODL_ask_datum_plane_parms(feature, origin, normal, &offset, &angle) != 0) return;
    printf("  %s: origin (%g, %g, %g), normal (%g, %g, %g)\n", what, origin[0], origin[1], origin[2], normal[0],
           normal[1], normal[2]);
    ZY_free(offset);
    ZY_free(angle);
}

/* The top face of a body: the planar face whose normal is +Z. */
static zy_tag_t top_face(zy_tag_t body) {
    zy_list_p_t faces = NULL;
    zy_tag_t top = NULL_TAG;
    int n = 0, i;
    ZY_MODL_ask_body_faces(body, &faces);
    ZY_MODL_ask_list_count(faces, &n);
    for (i = 0; i < n; ++i) {
        zy_tag_t f = NULL_TAG;
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        ZY_MODL_ask_list_item(faces, i, &f);
        if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE && d[2] * norm > 0.5)
            top = f;
    }
    ZY_MODL_delete_list(&faces);
    return top;
}

int demo_datum(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], l[] = "40", w[] = "30", h[] = "height=20", zero[] = "0", ten[] = "10";
    char *edges[3] = {l, w, h};
    double corner[3] = {0, 0, 0}, at[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    double distances[3] = {10, 0, 0}, angles[3] = {0, 0, 90};
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, top, planes[2] = {NULL_TAG, NULL_TAG};
    zy_tag_t origin = NULL_TAG, xd = NULL_TAG, yd = NULL_TAG, base = NULL_TAG, dc = NULL_TAG;
    zy_tag_t csys = NULL_TAG, members_origin = NULL_TAG, axes[3], sides[3];
    int made = 0, mode = 0, status = 1;

    if (!dir || strlen(dir) + 20 > ZY_PART_MAX_NAME) return 1;
    snprintf(file, sizeof file, "%s/demo_datum.prt", dir);
    if (demo_check("ZY_initialize", ZY_initialize()) != 0) return 1;
    printf("\ndatums that follow their references:\n");
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) goto done;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0)
        goto done;
    ZY_MODL_ask_feat_body(block, &body);
    top = top_face(body);
    if (demo_check("ZY_MODL_create_relative_dplane",
                   ZY_MODL_create_relative_dplane(1, &top, &mode, 1, NULL, ten, zero, &made, planes)) != 0)
        goto done;
    ZY_CURVE_create_point(at, &origin);
    ZY_SO_create_dirr_doubles(part, ZY_SO_update_within_modeling, x, &xd);
    ZY_SO_create_dirr_doubles(part, ZY_SO_update_within_modeling, y, &yd);
    if (demo_check("ZY_SO_create_xform_pnt_xy_dirs",
                   ZY_SO_create_xform_pnt_xy_dirs(part, ZY_SO_update_within_modeling, origin, xd, yd, NULL_TAG,
                                                  &base)) != 0)
        goto done;
    if (demo_check("ZY_MODL_create_datum_csys_offset",
                   ZY_MODL_create_datum_csys_offset(part, base, distances, angles, 0, &dc)) != 0)
        goto done;
    ZY_MODL_ask_datum_csys_components(dc, &csys, &members_origin, axes, sides);
    print_plane("plane 10 above the top", planes[0]);
    print_plane("the system's YZ plane (its normal the system's X)", sides[1]);
    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("height=35")) != 0) goto done;
    if (demo_check("ZY_MODL_update", ZY_MODL_update()) != 0) goto done;
    printf("  height 35, updated:\n");
    print_plane("plane 10 above the top", planes[0]);
    print_plane("the system's YZ plane", sides[1]);
    status = 0;
done:
    ZY_PART_close_all();
    ZY_terminate();
    remove(file);
    return status;
}
