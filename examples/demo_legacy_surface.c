/* The demo's numbered surface section: a bounded plane with a hole made by
 * zy5360 from loops of lines and read back by zy5363 and zy5405, then a
 * block hollowed through its top by zy5412 and its volume printed, every
 * argument by address. */
#include <stdio.h>

#include "demo.h"
#include "zy_curve.h"
#include "zy_legacy_solid.h"
#include "zy_legacy_surface.h"
#include "zy_modl.h"
#include "zy_part.h"

static zy_tag_t demo_legacy_surface_line(double x0, double y0, double x1, double y1) {
    ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
    zy_tag_t t = NULL_TAG;
    ZY_CURVE_create_line(&l, &t);
    return t;
}

int demo_legacy_surface(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plane = NULL_TAG, block = NULL_TAG, top = NULL_TAG;
    zy_tag_t curves[7];
    const int loops = 2, counts[2] = {4, 3}, mode = 2, one = 1, side = 1;
    const double tolerance = 1e-6, corner[3] = {0, 0, 0}, sizes[3] = {10, 10, 10};
    const double thickness = 1, pierce[3] = {5, 5, 10};
    int status = -1, total = 0, outer = 0, holes = 0, found = 0;
    double box[6];
    zy_list_p_t faces = NULL, f;

    printf("\nnumbered surfaces:\n");
    snprintf(file, sizeof file, "%s/demo_legacy_surface.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    curves[0] = demo_legacy_surface_line(0, 0, 4, 0);
    curves[1] = demo_legacy_surface_line(4, 0, 4, 4);
    curves[2] = demo_legacy_surface_line(4, 4, 0, 4);
    curves[3] = demo_legacy_surface_line(0, 4, 0, 0);
    curves[4] = demo_legacy_surface_line(1, 1, 2, 1);
    curves[5] = demo_legacy_surface_line(2, 1, 1, 2);
    curves[6] = demo_legacy_surface_line(1, 2, 1, 1);
    zy5360(&loops, counts, curves, &tolerance, &plane, &status);
    if (demo_check("zy5360", status) != 0) return 1;
    zy5363(&plane, &total, &outer, &holes);
    zy5405(&plane, box, &found);
    printf("  a 4 mm square less a triangle: %d loops, box %g..%g x %g..%g\n", total, box[0], box[3], box[1],
           box[4]);

    zy6500(corner, sizes, NULL, &block);
    if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(block, &faces)) != 0) return 1;
    /* The top face: the one whose box lies at z = 10. */
    for (f = faces; f; f = f->next) {
        zy5405(&f->item, box, &found);
        if (found && box[2] > 9.999 && box[5] < 10.001) top = f->item;
    }
    ZY_MODL_delete_list(&faces);
    zy5412(&block, &thickness, &mode, &one, &top, &side, &one, pierce, &status);
    if (demo_check("zy5412", status) != 0) return 1;
    return demo_print_volume("a 10 mm block hollowed through its top, walls of 1 mm", block);
}
