/* A routed L between two ports: a 90 degree bend of radius 40 at its
 * corner (its radius and arc length printed), then the path the path
 * finder takes from one end port to the other. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_part.h"
#include "zy_route.h"

int demo_route_bend(const char *dir) {
    static const double start[3] = {0, 0, 0}, corner_at[3] = {200, 0, 0}, end[3] = {200, 150, 0};
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, a = NULL_TAG, c = NULL_TAG, b = NULL_TAG, first = NULL_TAG, second = NULL_TAG;
    zy_tag_t start_port = NULL_TAG, end_port = NULL_TAG, corner = NULL_TAG, arc = NULL_TAG;
    zy_tag_t *path = NULL;
    double radius = 0, arc_length = 0, total = 0;
    int count = 0, i;

    printf("\nrouting, a bend and a path:\n");
    snprintf(file, sizeof file, "%s/demo_route_bend.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(start, &a)) != 0 ||
        demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(corner_at, &c)) != 0 ||
        demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(end, &b)) != 0 ||
        demo_check("ZY_ROUTE_create_seg_thru_rcps", ZY_ROUTE_create_seg_thru_rcps(a, c, &first)) != 0 ||
        demo_check("ZY_ROUTE_create_seg_thru_rcps", ZY_ROUTE_create_seg_thru_rcps(c, b, &second)) != 0 ||
        demo_check("ZY_ROUTE_create_port_at_segend", ZY_ROUTE_create_port_at_segend(first, 1, true, &start_port)) != 0 ||
        demo_check("ZY_ROUTE_create_port_at_segend", ZY_ROUTE_create_port_at_segend(second, 2, true, &end_port)) != 0)
        return 1;
    if (demo_check("ZY_ROUTE_create_bend_by_radius", ZY_ROUTE_create_bend_by_radius(c, 40, &corner, &arc)) != 0 ||
        demo_check("ZY_ROUTE_ask_bend_radius", ZY_ROUTE_ask_bend_radius(corner, &radius)) != 0 ||
        demo_check("ZY_CURVE_ask_arc_length", ZY_CURVE_ask_arc_length(arc, 0, 1, ZY_CURVE_UNIT_PART, &arc_length)) != 0)
        return 1;
    printf("  bend at (200, 0, 0): radius %.3f, arc length %.3f (40 pi / 2 = %.3f)\n", radius, arc_length,
           40 * 3.14159265358979 / 2);
    if (demo_check("ZY_ROUTE_find_path", ZY_ROUTE_find_path(start_port, end_port, &count, &path)) != 0) return 1;
    for (i = 0; i < count; ++i) {
        double length = 0;
        if (ZY_ROUTE_ask_segment_length(path[i], &length) == 0) total += length;
    }
    printf("  path from port to port: %d objects, segments %.3f long (160 + 40 pi / 2 + 110 = %.3f)\n", count, total,
           160 + 40 * 3.14159265358979 / 2 + 110);
    ZY_free(path);
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    ZY_PART_close_all();
    remove(file);
    return 0;
}
