/* Free-form edits on a shipped part (examples/freeform/patch.prt: a flat
 * 10 x 10 B-surface sheet and a thickened sheet over it): the sheet is
 * thickened by 2, its face trimmed to the middle half of its u range and
 * then by a circle of radius 2 projected onto it; after each edit the
 * thickened sheet is built again over the sheet, and the sheet's area is
 * its volume over the thickness. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"

/* Copies the shipped part to `to`, so that the demo never writes the
 * original: 0, or 1. */
static int demo_freeform_copy(const char *from, const char *to) {
    char buffer[8192];
    size_t n;
    int status = 0;
    FILE *in = fopen(from, "rb"), *out = in ? fopen(to, "wb") : NULL;
    if (!in || !out) status = 1;
    while (status == 0 && (n = fread(buffer, 1, sizeof buffer, in)) > 0)
        if (fwrite(buffer, 1, n, out) != n) status = 1;
    if (in && ferror(in)) status = 1;
    if (in) fclose(in);
    if (out && fclose(out) != 0) status = 1;
    if (status) printf("  cannot copy %s\n", from);
    return status;
}

/* Builds the thickened sheet again over its sheet as it is now and prints
 * the sheet's area (thickness 2). */
static int demo_freeform_area(const char *when, zy_tag_t thicken) {
    double props[47], stats[13], accuracy[11] = {0.99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    zy_tag_t body = NULL_TAG;
    if (demo_check("ZY_MODL_redefine_thicken_sheet",
                   ZY_MODL_redefine_thicken_sheet(thicken, NULL, NULL, NULL_TAG, NULL_TAG)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(thicken, &body)) != 0 ||
        demo_check("ZY_MODL_ask_mass_props_3d",
                   ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, props, stats)) != 0)
        return 1;
    printf("  %-36s sheet area %8.4f mm^2 (solid %8.4f mm^3)\n", when, props[1] / 2, props[1]);
    return 0;
}

int demo_freeform(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], zero[] = "0", two[] = "2";
    double window[4] = {0.25, 0.75, 0, 1}, ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double up[3] = {0, 0, 1}, centre[3] = {5, 5, 0};
    zy_tag_t part = NULL_TAG, thicken = NULL_TAG, sheet = NULL_TAG, face = NULL_TAG;
    zy_list_p_t faces = NULL;
    ZY_CURVE_arc_t circle;
    ZY_MODL_trim_sheet_object_t bound, *bounds[1];
    ZY_PART_load_status_s ls;
    char *first = NULL, *second = NULL;
    int rc, gaps = 0, status = 1;
    double *gap_points = NULL;

    printf("\nfree-form edits:\n");
    snprintf(file, sizeof file, "%s/demo_freeform.prt", dir);
    if (demo_freeform_copy(ZY_DEMO_FREEFORM_PART, file) != 0) return 1;
    rc = ZY_PART_open(file, &part, &ls);
    ZY_PART_free_load_status(&ls);
    if (demo_check("ZY_PART_open", rc) != 0) goto done;
    /* The thickened sheet: the part's only feature of that type. */
    for (;;) {
        char *type = NULL;
        if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 205, &thicken)) != 0 ||
            thicken == NULL_TAG)
            goto done;
        if (ZY_MODL_ask_feat_type(thicken, &type) == 0 && strcmp(type, "THICKEN_SHEET") == 0) {
            ZY_free(type);
            break;
        }
        ZY_free(type);
    }
    if (demo_check("ZY_MODL_ask_thicken_sheet_parms",
                   ZY_MODL_ask_thicken_sheet_parms(thicken, &sheet, &first, &second)) != 0 ||
        demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(sheet, &faces)) != 0)
        goto done;
    face = faces->item;
    ZY_MODL_delete_list(&faces);

    if (demo_check("ZY_MODL_redefine_thicken_sheet", ZY_MODL_redefine_thicken_sheet(thicken, zero, two, NULL_TAG,
                                                                                     NULL_TAG)) != 0 ||
        demo_freeform_area("10 x 10 patch, thickened by 2", thicken) != 0 ||
        demo_check("ZY_MODL_isotrim_face", ZY_MODL_isotrim_face(&face, window)) != 0 ||
        demo_freeform_area("trimmed to u 0.25 to 0.75", thicken) != 0)
        goto done;

    circle.start_angle = 0;
    circle.end_angle = 2 * 3.14159265358979323846;
    memcpy(circle.arc_center, centre, sizeof centre);
    circle.radius = 2;
    bound.projection = 1;
    bounds[0] = &bound;
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(ident, &circle.matrix_tag)) != 0 ||
        demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&circle, &bound.object)) != 0 ||
        demo_check("ZY_MODL_trim_sheet", ZY_MODL_trim_sheet(sheet, 1, bounds, up, 0, 1, centre, 0.01, &gaps,
                                                            &gap_points)) != 0 ||
        demo_freeform_area("inside a circle of radius 2", thicken) != 0)
        goto done;
    status = 0;
done:
    ZY_free(gap_points);
    ZY_PART_close_all();
    remove(file);
    return status;
}
