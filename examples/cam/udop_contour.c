/* A user-defined operation: the host calls zy_udop_contour with the path of
 * the operation it generates, and the routine writes the path.  It loads
 * tool 1 (a 10 mm end mill), starts the spindle and the coolant, enters the
 * material on a helix, cuts a 40 x 30 rectangle with 5 mm corner arcs (four
 * lines and four quarter arcs), retracts, and ends the path. */
#include <math.h>
#include <string.h>

#include "zy_path.h"

#define DEPTH (-2.0)
#define RADIUS 5.0
#define WIDTH 40.0
#define HEIGHT 30.0
#define FEED 300.0

static void set3(double v[3], double x, double y, double z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

static int line_to(ZY_PATH_id_t path, double x, double y, double z, double feed) {
    ZY_PATH_linear_motion_t m;
    memset(&m, 0, sizeof m);
    set3(m.position, x, y, z);
    set3(m.tool_axis, 0.0, 0.0, 1.0);
    m.feed_rate = feed;
    return ZY_PATH_create_linear_motion(path, &m);
}

/* A counter-clockwise quarter arc about (cx, cy) to (x, y). */
static int arc_to(ZY_PATH_id_t path, double x, double y, double cx, double cy) {
    ZY_PATH_circular_motion_t m;
    memset(&m, 0, sizeof m);
    set3(m.position, x, y, DEPTH);
    set3(m.tool_axis, 0.0, 0.0, 1.0);
    set3(m.arc_center, cx, cy, DEPTH);
    set3(m.arc_axis, 0.0, 0.0, 1.0);
    m.arc_radius = RADIUS;
    m.arc_tolerance = 0.01;
    m.feed_rate = FEED;
    m.arc_direction = 1;
    return ZY_PATH_create_circular_motion(path, &m);
}

int zy_udop_contour(ZY_PATH_id_t path) {
    ZY_PATH_tool_change_t tool;
    ZY_PATH_spindle_on_t spindle;
    ZY_PATH_helical_motion_t helix;
    int rc = 0;

    memset(&tool, 0, sizeof tool);
    tool.diameter = 10.0;
    tool.length = 75.0;
    tool.tool_number = 1;
    tool.adjust_register = 1;
    tool.adjust_given = 1;
    memset(&spindle, 0, sizeof spindle);
    spindle.speed = 8000.0;
    spindle.speed_given = 1;
    strcpy(spindle.range, "HIGH");
    spindle.range_given = 1;

    /* Helical entry: from 1 mm above the block down to depth on a helix of
     * radius 2 beside the contour's start, 1.5 mm a turn (two turns). */
    memset(&helix, 0, sizeof helix);
    set3(helix.position, RADIUS, 0.0, DEPTH);
    set3(helix.tool_axis, 0.0, 0.0, 1.0);
    set3(helix.arc_center, RADIUS, 2.0, DEPTH);
    set3(helix.arc_axis, 0.0, 0.0, 1.0);
    helix.arc_radius = 2.0;
    helix.arc_tolerance = 0.01;
    helix.helix_pitch = 1.5;
    helix.feed_rate = FEED / 2.0;
    helix.arc_direction = 1;

    if ((rc = ZY_PATH_init_tool_path(path)) != 0) return rc;
    if ((rc = ZY_PATH_create_tool_change(path, &tool, "10MM END MILL")) != 0) return rc;
    if ((rc = ZY_PATH_create_spindle_on(path, &spindle, NULL)) != 0) return rc;
    if ((rc = ZY_PATH_create_coolant_on(path, 1, "FLOOD")) != 0) return rc;
    if ((rc = line_to(path, RADIUS, 0.0, 5.0, 0.0)) != 0) return rc; /* rapid above the start */
    if ((rc = line_to(path, RADIUS, 0.0, 1.0, 0.0)) != 0) return rc;
    if ((rc = ZY_PATH_create_helical_motion(path, &helix)) != 0) return rc;
    if ((rc = ZY_PATH_create_fedrat(path, FEED, NULL)) != 0) return rc;
    if ((rc = line_to(path, WIDTH - RADIUS, 0.0, DEPTH, FEED)) != 0) return rc;
    if ((rc = arc_to(path, WIDTH, RADIUS, WIDTH - RADIUS, RADIUS)) != 0) return rc;
    if ((rc = line_to(path, WIDTH, HEIGHT - RADIUS, DEPTH, FEED)) != 0) return rc;
    if ((rc = arc_to(path, WIDTH - RADIUS, HEIGHT, WIDTH - RADIUS, HEIGHT - RADIUS)) != 0) return rc;
    if ((rc = line_to(path, RADIUS, HEIGHT, DEPTH, FEED)) != 0) return rc;
    if ((rc = arc_to(path, 0.0, HEIGHT - RADIUS, RADIUS, HEIGHT - RADIUS)) != 0) return rc;
    if ((rc = line_to(path, 0.0, RADIUS, DEPTH, FEED)) != 0) return rc;
    if ((rc = arc_to(path, RADIUS, 0.0, RADIUS, RADIUS)) != 0) return rc;
    if ((rc = line_to(path, RADIUS, 0.0, 5.0, 0.0)) != 0) return rc; /* retract */
    if ((rc = ZY_PATH_create_coolant_off(path, NULL)) != 0) return rc;
    if ((rc = ZY_PATH_create_spindle_off(path, NULL)) != 0) return rc;
    return ZY_PATH_end_tool_path(path);
}
