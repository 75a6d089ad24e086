/* Skinned sheets: a ruled sheet between two circles of radius 2, 5 apart
 * (area 2 pi r h), the same two as a solid (pi r^2 h), the sheet again
 * after the upper circle's radius is edited to 3 and the part updated (a
 * cone's frustum: pi (r1 + r2) s), and a square of 10 less a circle of
 * radius 2 filled as a bounded plane (100 - 4 pi) and thickened by 1. */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_part.h"

/* The area of a sheet or the volume of a solid (thin-shell or solid
 * properties of the body). */
static int demo_skin_measure(const char *what, zy_tag_t body, int solid) {
    double props[47], stats[13], accuracy[11] = {0.99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (demo_check("ZY_MODL_ask_mass_props_3d",
                   ZY_MODL_ask_mass_props_3d(&body, 1, solid ? 1 : 2, 1, 1.0, 1, accuracy, props, stats)) != 0)
        return 1;
    printf("  %-44s %s %9.4f\n", what, solid ? "volume" : "area  ", solid ? props[1] : props[0]);
    return 0;
}

static zy_tag_t demo_skin_line(double x0, double y0, double x1, double y1) {
    ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
    zy_tag_t t = NULL_TAG;
    return demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, &t)) == 0 ? t : NULL_TAG;
}

int demo_skin(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], one[] = "1", zero[] = "0";
    double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, tol[3] = {0.001, 0.5, 0.02}, values[6] = {0};
    ZY_CURVE_arc_t lower, upper, hole;
    zy_tag_t part = NULL_TAG, arcs[2], square[5], sheet = NULL_TAG, solid = NULL_TAG, plane = NULL_TAG, thick = NULL_TAG;
    zy_tag_t body = NULL_TAG;
    int sizes[2] = {1, 1}, dirs[2] = {1, 1}, plane_sizes[2] = {4, 1}, alignment = 1, option = 0, sheet_type = 0, solid_type = 1;
    string_list sections, boundary;
    int i;

    printf("\nSkinned sheets:\n");
    snprintf(file, sizeof file, "%s/demo_skin.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    lower.start_angle = upper.start_angle = hole.start_angle = 0;
    lower.end_angle = upper.end_angle = hole.end_angle = 2 * acos(-1.0);
    lower.arc_center[0] = lower.arc_center[1] = lower.arc_center[2] = 0;
    upper.arc_center[0] = upper.arc_center[1] = 0;
    upper.arc_center[2] = 5;
    lower.radius = upper.radius = hole.radius = 2;
    hole.arc_center[0] = hole.arc_center[1] = 25;
    hole.arc_center[2] = 0;
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(ident, &lower.matrix_tag)) != 0) return 1;
    upper.matrix_tag = hole.matrix_tag = lower.matrix_tag;
    if (demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&lower, &arcs[0])) != 0 ||
        demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&upper, &arcs[1])) != 0)
        return 1;
    sections.count = 2;
    sections.sizes = sizes;
    sections.directions = dirs;
    sections.objects = arcs;
    if (demo_check("ZY_MODL_create_ruled", ZY_MODL_create_ruled(&sections, NULL, &alignment, values, &option, &sheet_type,
                                                                ZY_SIGN_NONE, tol, &sheet)) != 0 ||
        demo_check("ZY_MODL_create_ruled", ZY_MODL_create_ruled(&sections, NULL, &alignment, values, &option, &solid_type,
                                                                ZY_SIGN_NONE, tol, &solid)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(sheet, &body)) != 0 ||
        demo_skin_measure("ruled sheet, circles of radius 2 at 5", body, 0) != 0)
        return 1;
    printf("  (2 pi r h = %.4f)\n", 20 * acos(-1.0));
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(solid, &body)) != 0 ||
        demo_skin_measure("the same as a solid", body, 1) != 0)
        return 1;
    printf("  (pi r^2 h = %.4f)\n", 20 * acos(-1.0));
    upper.radius = 3;
    if (demo_check("ZY_CURVE_edit_arc_data", ZY_CURVE_edit_arc_data(arcs[1], &upper)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(sheet, &body)) != 0 ||
        demo_skin_measure("the sheet, upper radius edited to 3", body, 0) != 0)
        return 1;
    printf("  (pi (r1 + r2) s = %.4f)\n", acos(-1.0) * 5 * sqrt(26.0));

    square[0] = demo_skin_line(20, 20, 30, 20);
    square[1] = demo_skin_line(30, 20, 30, 30);
    square[2] = demo_skin_line(30, 30, 20, 30);
    square[3] = demo_skin_line(20, 30, 20, 20);
    if (demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&hole, &square[4])) != 0) return 1;
    for (i = 0; i < 4; ++i)
        if (square[i] == NULL_TAG) return 1;
    boundary.count = 2;
    boundary.sizes = plane_sizes;
    boundary.directions = dirs;
    boundary.objects = square;
    if (demo_check("ZY_MODL_create_bplane", ZY_MODL_create_bplane(&boundary, tol, &plane)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plane, &body)) != 0 ||
        demo_skin_measure("square of 10 less a circle of radius 2", body, 0) != 0)
        return 1;
    printf("  (100 - 4 pi = %.4f)\n", 100 - 4 * acos(-1.0));
    if (demo_check("ZY_MODL_create_thicken_sheet", ZY_MODL_create_thicken_sheet(body, one, zero, ZY_SIGN_NONE, &thick)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(thick, &body)) != 0 ||
        demo_skin_measure("that plane thickened by 1", body, 1) != 0)
        return 1;
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
