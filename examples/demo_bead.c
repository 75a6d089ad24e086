/* A bead on a plate: a round bead of radius 3 along a line 60 long over
 * the top of a 100 x 40 x 20 plate adds pi r^2 L / 2; edited to a radius
 * that grows from 2 to 4 along the line, it adds pi L (r1^2 + r1 r2 +
 * r2^2) / 6 after the update. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_bead.h"
#include "zy_modl_law.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

static int demo_bead_volume(const char *what, zy_tag_t body, double expected) {
    double props[47], stats[13], accuracy[11] = {0.99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (demo_check("ZY_MODL_ask_mass_props_3d",
                   ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, props, stats)) != 0)
        return 1;
    printf("  %-44s volume %10.3f  (%10.3f)\n", what, props[1], expected);
    return 0;
}

/* The face of the plate's body whose box is the top (z = 20 both ways). */
static zy_tag_t demo_bead_top(zy_tag_t body) {
    zy_list_p_t faces = NULL, item;
    zy_tag_t top = NULL_TAG;
    double box[6];
    if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &faces)) != 0) return NULL_TAG;
    for (item = faces; item; item = item->next)
        if (ZY_MODL_ask_bounding_box(item->item, box) == 0 && fabs(box[2] - 20) < 1e-9 && fabs(box[5] - 20) < 1e-9)
            top = item->item;
    ZY_MODL_delete_list(&faces);
    return top;
}

int demo_bead(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], l100[] = "100", l40[] = "40", l20[] = "20";
    char *edges[3] = {l100, l40, l20};
    double corner[3] = {0, 0, 0}, pi = acos(-1.0), base = 100 * 40 * 20;
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, line = NULL_TAG, bead = NULL_TAG;
    ZY_CURVE_line_t l = {{20, 20, 20}, {80, 20, 20}};
    ZY_MODL_parm parms[8];
    ZY_MODL_law law;
    zy_tag_t curve_list[1], face_list[1];
    ZY_MODL_bead_curves_t curves;
    ZY_MODL_bead_faces_t placement;
    ZY_MODL_bead_section_plane_t plane = {0, NULL};
    ZY_MODL_vector axis;
    ZY_MODL_bead_shape_t shape;
    int i;

    printf("\nA bead on a plate:\n");
    snprintf(file, sizeof file, "%s/demo_bead.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 ||
        demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0 ||
        demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, &line)) != 0)
        return 1;
    curve_list[0] = line;
    face_list[0] = demo_bead_top(body);
    if (face_list[0] == NULL_TAG) return 1;
    memset(parms, 0, sizeof parms);
    for (i = 0; i < 8; ++i) strcpy(parms[i].defined_by.value, "0");
    strcpy(parms[0].defined_by.value, "3");
    curves.num_curves = 1;
    curves.curves = curve_list;
    curves.direction_option = 0;
    curves.direction = NULL;
    placement.num_faces = 1;
    placement.faces = face_list;
    placement.extension_type = 0;
    memset(&axis, 0, sizeof axis); /* rising along the face's normal */
    axis.type = 2;
    axis.defined_by.face_normal.face = face_list[0];
    memset(&shape, 0, sizeof shape);
    shape.shape_type = 0;
    shape.parameter_1 = &parms[0];
    shape.parameter_2 = &parms[1];
    shape.parameter_3 = &parms[2];
    shape.parameter_4 = &parms[3];
    shape.parameter_5 = &parms[4];
    shape.parameter_6 = &parms[5];
    shape.parameter_7 = &parms[6];
    shape.parameter_8 = &parms[7];
    if (demo_check("ZY_MODL_create_bead", ZY_MODL_create_bead(&curves, &placement, NULL, &plane, &axis, &shape, &bead)) != 0 ||
        demo_bead_volume("plate with a round bead, r 3 along 60", body, base + pi * 9 * 60 / 2) != 0)
        return 1;
    /* The radius as a law from 2 to 4 along the line. */
    memset(&law, 0, sizeof law);
    law.type = 1;
    strcpy(law.defined_by.values.start_value, "2");
    strcpy(law.defined_by.values.end_value, "4");
    parms[0].kind = 2;
    parms[0].defined_by.law = &law;
    if (demo_check("ZY_MODL_edit_bead", ZY_MODL_edit_bead(bead, &curves, &placement, NULL, &plane, &axis, &shape)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_bead_volume("the bead's radius edited to run 2 to 4", body, base + pi * 60 * (4 + 8 + 16) / 6) != 0)
        return 1;
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
