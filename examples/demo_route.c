/* A routed path: an L of two segments through three control points, a
 * port at each end; its length and the ports' positions printed, then the
 * corner moved by an edit of the arc whose centre it follows. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_route.h"

static void print_path(zy_tag_t first, zy_tag_t second, zy_tag_t start_port, zy_tag_t end_port) {
    double a = 0, b = 0, p[3], q[3];
    ZY_ROUTE_ask_segment_length(first, &a);
    ZY_ROUTE_ask_segment_length(second, &b);
    ZY_ROUTE_ask_rcp_position(start_port, p);
    ZY_ROUTE_ask_rcp_position(end_port, q);
    printf("  path length %.3f (%.3f + %.3f); ports at (%g, %g, %g) and (%g, %g, %g)\n", a + b, a, b, p[0], p[1],
           p[2], q[0], q[1], q[2]);
}

int demo_route(const char *dir) {
    static const double start[3] = {0, 0, 0}, end[3] = {300, 400, 0};
    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, matrix = NULL_TAG, arc = NULL_TAG;
    zy_tag_t a = NULL_TAG, corner = NULL_TAG, b = NULL_TAG, first = NULL_TAG, second = NULL_TAG;
    zy_tag_t start_port = NULL_TAG, end_port = NULL_TAG;
    ZY_CURVE_arc_t bend = {NULL_TAG, 0, 3.14159265358979, {300, 0, 0}, 20};

    printf("\nrouting:\n");
    snprintf(file, sizeof file, "%s/demo_route.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(identity, &matrix)) != 0) return 1;
    bend.matrix_tag = matrix;
    if (demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&bend, &arc)) != 0) return 1;
    /* The corner follows the centre of the arc. */
    if (demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(start, &a)) != 0 ||
        demo_check("ZY_ROUTE_create_rcp_arc_center", ZY_ROUTE_create_rcp_arc_center(arc, &corner)) != 0 ||
        demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(end, &b)) != 0 ||
        demo_check("ZY_ROUTE_create_seg_thru_rcps", ZY_ROUTE_create_seg_thru_rcps(a, corner, &first)) != 0 ||
        demo_check("ZY_ROUTE_create_seg_thru_rcps", ZY_ROUTE_create_seg_thru_rcps(corner, b, &second)) != 0 ||
        demo_check("ZY_ROUTE_create_port_at_segend", ZY_ROUTE_create_port_at_segend(first, 1, true, &start_port)) != 0 ||
        demo_check("ZY_ROUTE_create_port_at_segend", ZY_ROUTE_create_port_at_segend(second, 2, true, &end_port)) != 0 ||
        demo_check("ZY_ROUTE_set_port_id", ZY_ROUTE_set_port_id(start_port, "INLET")) != 0)
        return 1;
    print_path(first, second, start_port, end_port);
    printf("  segments tangent at the corner: %s\n", ZY_ROUTE_are_segments_tangent(first, second, corner) ? "yes" : "no");
    bend.arc_center[1] = 100;
    if (demo_check("ZY_CURVE_edit_arc_data", ZY_CURVE_edit_arc_data(arc, &bend)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0)
        return 1;
    printf("  the arc moved to (300, 100, 0); after the update:\n");
    print_path(first, second, start_port, end_port);
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    ZY_PART_close_all();
    remove(file);
    return 0;
}
