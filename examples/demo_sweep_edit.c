/* Sweep edits: a square of 10 extruded 5 high (volume 500), its profile
 * swapped for a circle of radius 3; the volume printed before and after
 * the update that rebuilds it (pi * 9 * 5 = 141.37). */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_part.h"

int demo_sweep_edit(const char *dir) {
    double c[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    double region[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    char zero[] = "0", five[] = "5";
    char *limits[2];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, square[4], circle = NULL_TAG, feature = NULL_TAG, body = NULL_TAG;
    zy_tag_t *features = NULL;
    ZY_CURVE_arc_t arc = {NULL_TAG, 0, 2 * 3.14159265358979323846, {5, 5, 0}, 3};
    int i, count = 0, status = 1;

    limits[0] = zero;
    limits[1] = five;
    printf("\nsweep edits:\n");
    snprintf(file, sizeof file, "%s/demo_sweep_edit.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    for (i = 0; i < 4; ++i) {
        ZY_CURVE_line_t l = {{c[i][0], c[i][1], 0}, {c[i + 1][0], c[i + 1][1], 0}};
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, &square[i])) != 0) goto done;
    }
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(ident, &arc.matrix_tag)) != 0 ||
        demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&arc, &circle)) != 0)
        goto done;
    if (demo_check("ZY_MODL_create_extrusion",
                   ZY_MODL_create_extrusion(square, 4, NULL, zero, limits, NULL, region, 0, 1, up, ZY_SIGN_NONE,
                                            &features, &count)) != 0)
        goto done;
    feature = features[0];
    ZY_free(features);
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0 ||
        demo_print_volume("square profile", body) != 0)
        goto done;
    /* The circle added to the section string, the four sides taken out. */
    if (demo_check("ZY_MODL_edit_sweep_curves",
                   ZY_MODL_edit_sweep_curves(feature, 1, &circle, 0, NULL, 4, square, 0, NULL)) != 0 ||
        demo_print_volume("circle, before the update", body) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_print_volume("circle, after the update", body) != 0)
        goto done;
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
