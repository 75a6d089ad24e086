/* Routing: characteristics, ports, control points and segments of routed
 * paths in a part.
 *
 * A routed path is made of control points (positions, or associative:
 * the centre of an arc, a point of a curve, a point object, a port, an
 * offset from an object, another control point) and segments between two
 * control points, straight or following a curve.  Ports are connection
 * points with an alignment: at a segment end, from a line, from a
 * coordinate system.  All of them are objects of the work part: they are
 * saved and reopened with it and undo takes them back.  Associative
 * control points, the ports at segment ends made to follow, and the
 * segments on them are recomputed by the model update (ZY_MODL_update), so
 * an edited arc moves the control point at its centre and its segments.
 * A segment is a curve: the evaluator (ZY_EVAL_*) and curve measures
 * (ZY_CURVE_*) take segment tags.
 *
 * Every flag, as argument, out-parameter or result, is a one-byte bool.
 * Arrays handed back through out-pointers are the caller's, released with
 * ZY_free unless the function says otherwise.
 *
 * Codes: 1525004 NULL_TAG where a port or part occurrence is required;
 * 1525009 a name, object or value missing or out of range; 1525026 a
 * required object or pointer missing; 1525144 fewer characteristics
 * deleted than asked; 1105004 and following: the argument at that position
 * is invalid (also for out-pointers that are NULL); the object model's
 * 3525001 (deleted or unknown tag) and 3525002 (object of another class).
 *
 * Segment ends are numbered 1 (first) and 2 (second).  The relations that
 * paths and interior parts give are filled by their services: until they
 * exist the inquiries answer empty.  Corners are below. */
#ifndef ZY_ROUTE_H
#define ZY_ROUTE_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* Kinds of characteristic value (ZY_EPLIB_charx_s.type). */
#define ZY_EPLIB_CHARX_TYPE_INT 1
#define ZY_EPLIB_CHARX_TYPE_REAL 2
#define ZY_EPLIB_CHARX_TYPE_LOGICAL 3
#define ZY_EPLIB_CHARX_TYPE_STRING 4
/* Size of the title field, terminator included: titles of at most 63
 * bytes.  A title is read up to the field's size when it has no
 * terminator; titles compare byte by byte without regard to ASCII case. */
#define ZY_EPLIB_CHARX_TITLE_SIZE 64

/* One characteristic: a title and a typed value.  For type 4 the value is
 * a NUL-terminated string (in arrays the interface hands out, allocated by
 * the host and released with the array by ZY_ROUTE_free_charx_array). */
typedef struct ZY_EPLIB_charx_s {
    int type;
    char title[ZY_EPLIB_CHARX_TITLE_SIZE];
    union {
        int i_value;
        double r_value;
        int l_value;
        char *s_value;
    } value;
} ZY_EPLIB_charx_t, *ZY_EPLIB_charx_p_t;

/* One part of a part library as a set of characteristics. */
typedef struct ZY_EPLIB_part_lib_part_s {
    int num_charx;
    ZY_EPLIB_charx_t *charx;
} ZY_EPLIB_part_lib_part_t, *ZY_EPLIB_part_lib_part_p_t;

/* --- Characteristics of objects ------------------------------------------------
 * An object's characteristics are saved and undone with it.  Arrays given
 * are read, never kept; of two titles that differ only in case the first
 * wins.  `type` selects: 0 all, 1 to 4 those of that kind. */
int ZY_ROUTE_ask_characteristics(zy_tag_t object, int type, int *num_charx, ZY_EPLIB_charx_t **charx);
/* Sets each characteristic given (others of the object are kept). */
int ZY_ROUTE_set_characteristics(zy_tag_t object, int num_charx, ZY_EPLIB_charx_t *charx);
/* Deletes the characteristics of the titles given: 1525144 when fewer were
 * deleted than num_charx (titles equal but for case count once). */
int ZY_ROUTE_delete_characteristics(zy_tag_t object, int num_charx, ZY_EPLIB_charx_t *charx);
/* Releases an array the interface handed out, with its string values. */
int ZY_ROUTE_free_charx_array(int num_charx, ZY_EPLIB_charx_t *charx);
/* The index of the title in the array, -1 when it is not there. */
int ZY_ROUTE_find_title_in_charx(int num_charx, ZY_EPLIB_charx_t *charx, const char *title, int *index);
/* The characteristic of the title on the object, else in the environment,
 * into the caller's record (type 0 when neither has it); a string value is
 * the caller's, released with ZY_free. */
int ZY_ROUTE_find_terminal_charx(const char *title, int type, zy_tag_t object, ZY_EPLIB_charx_t *charx);

/* --- The characteristic environment ----------------------------------------------
 * The defaults of the routing application, for the process.  Setting it
 * gives the current application view (a built-in default view) its user
 * characteristics, and the environment starts again from them; updating it
 * sets the characteristics given in the environment. */
int ZY_ROUTE_ask_charx_env(int *num_charx, ZY_EPLIB_charx_t **charx);
int ZY_ROUTE_set_charx_env(int num_charx, ZY_EPLIB_charx_t *charx);
int ZY_ROUTE_update_charx_env(int num_charx, ZY_EPLIB_charx_t *charx);

/* --- Ports ---------------------------------------------------------------------------
 * A port made at a segment end sits at that end, aligned outward along the
 * segment's tangent; with `follow` true it follows the segment at each
 * update.  From a line: at its start, aligned along it.  From a
 * coordinate system: at its origin, aligned along its Z axis when
 * `z_align` is true, else its X axis; with `rotation` true its rotation
 * vector is the next axis (X for Z, Y for X). */
int ZY_ROUTE_create_port_at_segend(zy_tag_t segment, int end, bool follow, zy_tag_t *port);
int ZY_ROUTE_create_port_from_axis(zy_tag_t axis, zy_tag_t *port);
int ZY_ROUTE_create_port_from_csys(bool z_align, bool rotation, zy_tag_t csys, zy_tag_t *port);
/* The identifier is the port's string characteristic "UNIQUE_ID". */
int ZY_ROUTE_set_port_id(zy_tag_t port, const char *identifier);
int ZY_ROUTE_ask_port_segment(zy_tag_t port, zy_tag_t *segment);
/* The first port made at that end (NULL_TAG and 0 when none). */
int ZY_ROUTE_ask_port_on_segment(zy_tag_t segment, int end, zy_tag_t *port);
int ZY_ROUTE_ask_port_stock(zy_tag_t port, zy_tag_t *stock);
int ZY_ROUTE_ask_port_part_occ(zy_tag_t port_occ, zy_tag_t *part_occ);
int ZY_ROUTE_ask_part_occ_ports(zy_tag_t part_occ, int *count, zy_tag_t **ports);
/* Not at the earliest level. */
int ZY_ROUTE_ask_port_occ_of_port(zy_tag_t port, zy_tag_t *port_occ);
/* Ports of a segment (made at its ends), of a control point (the port it
 * was made at, the ports at segment ends there), of a port (itself) or of
 * a part (all its ports). */
int ZY_ROUTE_ask_object_port(zy_tag_t object, int *count, zy_tag_t **ports);
int ZY_ROUTE_is_port_fixture_port(zy_tag_t port, bool *answer);
/* A port's characteristic of the title into the caller's record (type 0
 * when it has none; a string value is the caller's, released with
 * ZY_free): `find` looks at the port and then the environment, `ask` at the
 * port only.  `type` selects as for ZY_ROUTE_ask_characteristics. */
int ZY_ROUTE_find_port_charx(const char *title, int type, zy_tag_t port, ZY_EPLIB_charx_t *charx);
int ZY_ROUTE_ask_port_charx(const char *title, int type, zy_tag_t port, ZY_EPLIB_charx_t *charx);

/* --- Control points --------------------------------------------------------------------
 * The four creators with `associative` and `is_associative` let the caller
 * choose whether the control point follows its source; the others make
 * associative ones.  `is_associative` says whether it does (a position has
 * no source).  A curve parameter runs from 0 to 1 over the curve's range. */
int ZY_ROUTE_create_rcp_arc_center(zy_tag_t arc, zy_tag_t *rcp);
int ZY_ROUTE_create_rcp_curve_parm(zy_tag_t curve, double parameter, zy_tag_t *rcp);
int ZY_ROUTE_create_rcp_point(zy_tag_t point, zy_tag_t *rcp);
int ZY_ROUTE_create_rcp_position(const double position[3], zy_tag_t *rcp);
int ZY_ROUTE_create_rcp_at_port(zy_tag_t port, zy_tag_t *rcp, bool associative, bool *is_associative);
/* At the reference object's position (a point, port or control point) plus
 * the offset, given in work coordinates. */
int ZY_ROUTE_create_rcp_by_wcs_off(zy_tag_t object, const double offset[3], zy_tag_t *rcp, bool associative,
                                   bool *is_associative);
int ZY_ROUTE_create_rcp_by_work_pos(const double position[3], zy_tag_t *rcp, bool associative, bool *is_associative);
int ZY_ROUTE_create_rcp_on_rcp(zy_tag_t rcp, zy_tag_t *new_rcp, bool associative, bool *is_associative);
/* Merges control points within the routing length tolerance (1e-4) of an
 * earlier one of the array into it; their segments follow. */
int ZY_ROUTE_simplify_rcps(int count, zy_tag_t *rcps);
int ZY_ROUTE_ask_rcp_position(zy_tag_t rcp, double position[3]);
int ZY_ROUTE_ask_rcp_segs(zy_tag_t rcp, int *count, zy_tag_t **segments);
int ZY_ROUTE_ask_rcp_segments(zy_tag_t rcp, int *count, zy_tag_t **segments);
int ZY_ROUTE_ask_rcp_on_port(zy_tag_t port, zy_tag_t *rcp);
int ZY_ROUTE_ask_rcp_corner(zy_tag_t rcp, zy_tag_t *corner);
int ZY_ROUTE_ask_rcp_ports(zy_tag_t rcp, int *count, zy_tag_t **ports);
/* No trace hooks; false when the interface is not initialised or on a
 * failure. */
bool ZY_ROUTE_is_rcp_bend_seg_rcp(zy_tag_t rcp, zy_tag_t *segment);
bool ZY_ROUTE_is_rcp_miter_corner(zy_tag_t rcp);

/* --- Segments ------------------------------------------------------------------------- */
/* Along `curve` from the point of it at `rcp1` to that at `rcp2` (both
 * within the routing length tolerance of the curve). */
int ZY_ROUTE_create_seg_on_curve(zy_tag_t rcp1, zy_tag_t rcp2, zy_tag_t curve, zy_tag_t *segment);
int ZY_ROUTE_create_seg_thru_rcps(zy_tag_t rcp1, zy_tag_t rcp2, zy_tag_t *segment);
int ZY_ROUTE_ask_seg_rcps(zy_tag_t segment, zy_tag_t ends[2]);
int ZY_ROUTE_ask_segment_end_pnts(zy_tag_t segment, double first[3], double second[3]);
/* 1 or 2 for the end at which the control point lies, 0 for neither. */
int ZY_ROUTE_ask_segment_end_idx(zy_tag_t segment, zy_tag_t object, int *index);
/* At end 1 or 2: `parameter` the end's parameter on the segment's curve,
 * `curvature` the curvature there (0 when straight), `tangent` the unit
 * tangent pointing out of the segment, `normal` the unit principal normal
 * (zero when straight). */
int ZY_ROUTE_ask_segment_end_props(zy_tag_t segment, int end, double *parameter, double *curvature,
                                   double tangent[3], double normal[3]);
int ZY_ROUTE_ask_segment_length(zy_tag_t segment, double *length);
/* The curve a segment follows; left as the caller set it for a straight
 * segment. */
int ZY_ROUTE_ask_seg_curve(zy_tag_t segment, zy_tag_t *curve);
/* Radians by which the path turns where the segment meets another segment
 * at its first shared end (0 straight on; 0 when none meets it). */
int ZY_ROUTE_ask_segment_branch_angle(zy_tag_t segment, double *angle);
int ZY_ROUTE_ask_segment_bend_crnr(zy_tag_t segment, zy_tag_t *corner);
int ZY_ROUTE_ask_segment_int_parts(zy_tag_t segment, int *count, zy_tag_t **parts);
/* The first interior part; the out-parameter is left alone when none. */
int ZY_ROUTE_ask_segment_int_part(zy_tag_t segment, zy_tag_t *part);
int ZY_ROUTE_ask_segment_stock(zy_tag_t segment, int *count, zy_tag_t **stock);
int ZY_ROUTE_ask_segment_wires(zy_tag_t segment, int *count, zy_tag_t **wires);
int ZY_ROUTE_ask_segment_routes(zy_tag_t segment, int *count, zy_tag_t **routes);
int ZY_ROUTE_ask_segment_paths(zy_tag_t segment, int *count, zy_tag_t **paths);
int ZY_ROUTE_ask_segments_is_path(int count, zy_tag_t *segments, zy_tag_t object, bool *answer);
int ZY_ROUTE_ask_segments_paths(int count, zy_tag_t *segments, int *path_count, zy_tag_t **paths, bool *answer);
int ZY_ROUTE_is_segment(zy_tag_t object, bool *answer);
/* True when an end of the segment is shared with no other segment. */
int ZY_ROUTE_is_terminal_segment(zy_tag_t segment, bool *answer);
/* No trace hooks.  True when the two segments meet at the control point
 * (NULL_TAG: at any shared end) with parallel tangents. */
bool ZY_ROUTE_are_segments_tangent(zy_tag_t segment1, zy_tag_t segment2, zy_tag_t rcp);
/* No trace hooks.  True when the segment belongs to the part. */
bool ZY_ROUTE_is_segment_inside_part(zy_tag_t segment, zy_tag_t part);
/* Joins chains of straight collinear segments whose shared control points
 * no other segment uses; the segments left come back (ZY_free). */
int ZY_ROUTE_simplify_segments(int count, zy_tag_t *segments, int *new_count, zy_tag_t **new_segments);
int ZY_ROUTE_add_segment_to_stock(zy_tag_t segment, zy_tag_t stock);
/* `segments` is read as `number` segment tags. */
int ZY_ROUTE_remove_seg_from_stock(zy_tag_t stock, int number, zy_tag_t *segments);
/* At the earlier levels: gives each segment control points of its own at
 * the ends it shares with segments outside the array.  At the current
 * level it does nothing (the arguments are not read). */
int ZY_ROUTE_detach_segments(int count, zy_tag_t *segments);

/* --- Stock data ---------------------------------------------------------------------
 * Stock data is made from a stock entry of the routing part library (an XML
 * file: the current application view's, else the leaf named by the host
 * setting ZYHOST_ROUTING_PART_LIBRARY inside the folders of
 * ZYHOST_ROUTING_DIRS).  The first stock entry holding every characteristic
 * of the lookup record (titles compared without case, values equal) is
 * taken; the stock data gets its characteristics, a round cross section
 * (OUTER_DIAMETER, bore OUTER_DIAMETER - 2 WALL_THICKNESS) and an anchor at
 * the profile's centre, all in the work part.  `option` 1 gives again stock
 * data already made in the work part from the same entry (with its first
 * cross section and anchor) instead of making new ones.  The outputs are
 * stock data, cross section and anchor.  Codes: 1525170 no library file,
 * 1525171 a file that is not a part library (not XML, a DOCTYPE, an unknown
 * element), 1525172 a file or entry over its limits (64 MiB, 100,000
 * entries, a title longer than the record's field, a string value longer
 * than 132 bytes), 1525173 no entry matches; nothing is made then.
 * `name` (NULL taken as "") is not used. */
int ZY_ROUTE_load_stock_by_charx(ZY_EPLIB_part_lib_part_t *lookup, const char *name, int option,
                                 zy_tag_t *stock_data, zy_tag_t *cross_section, zy_tag_t *anchor);
/* The same lookup by the characteristics "PART_NAME" and "MEMBER_NAME". */
int ZY_ROUTE_load_stock_data(const char *part_name, const char *member_name, int option, zy_tag_t *stock_data,
                             zy_tag_t *cross_section, zy_tag_t *anchor);
int ZY_ROUTE_ask_stock_data_cross(zy_tag_t stock_data, int *count, zy_tag_t **cross_sections);
int ZY_ROUTE_ask_stock_data_anchors(zy_tag_t stock_data, int *count, zy_tag_t **anchors);
int ZY_ROUTE_ask_stock_data_stock(zy_tag_t stock_data, int *count, zy_tag_t **stocks);

/* --- Stock ---------------------------------------------------------------------------
 * Stock of stock data laid along segments, with the stock data's cross
 * section and anchor (NULL_TAG: its first).  It is realised by a feature
 * whose bodies are the cross section swept along each connected run of its
 * segments (sharp corners mitred); the model update rebuilds it when its
 * segments move.  Styles: 0 centre line only (no body), 1 solid rod, 2 tube
 * (the default when the cross section has a bore).  Units: 1 metric, 2
 * English parts.  Two stocks are equal when they have the same stock data,
 * cross section and style; a segment is interior to a stock when it is
 * neither the first nor the last of its run.  The bundle stock of a segment
 * and a second segment is the first stock holding both (NULL_TAG as the
 * second: the segment's first stock).  The stock of an object: a stock
 * itself, a segment's first stock, the stock of a port, feature or body of
 * it.  Stock is never realised as components (part occurrence NULL_TAG). */
#define ZY_ROUTE_STOCK_PORTS 2        /* ports ZY_ROUTE_ask_stock_ports writes: the two ends */
#define ZY_ROUTE_STOCK_ALIGN_VALUES 1 /* values ZY_ROUTE_align_stock reads: the profile's rotation, degrees */
int ZY_ROUTE_assign_stock(zy_tag_t stock_data, zy_tag_t cross_section, zy_tag_t anchor, int count,
                          zy_tag_t *segments);
int ZY_ROUTE_assign_stock_on_level(zy_tag_t stock_data, zy_tag_t cross_section, zy_tag_t anchor, int count,
                                   zy_tag_t *segments, const char *level);
/* Objects: stocks (deleted) or segments (taken out of their stock). */
int ZY_ROUTE_remove_stock(int count, zy_tag_t *objects);
/* Objects: stocks, or segments for the stock on them.  The assign form
 * leaves the body to the next update; the set form updates at once. */
int ZY_ROUTE_assign_stock_style(int style, int count, zy_tag_t *objects);
int ZY_ROUTE_set_stock_style(int style, int count, zy_tag_t *objects);
int ZY_ROUTE_align_stock(zy_tag_t stock, double *alignment);
int ZY_ROUTE_ask_stock_units(zy_tag_t stock, int *units);
int ZY_ROUTE_ask_stock_diameter(zy_tag_t stock, double *diameter);
int ZY_ROUTE_ask_stock_style(zy_tag_t stock, int *style);
int ZY_ROUTE_ask_stock_rotation(zy_tag_t stock, double *rotation);
int ZY_ROUTE_ask_stock_profile_port(zy_tag_t stock, int *profile_flag);
int ZY_ROUTE_ask_stock_cross_sect(zy_tag_t stock, zy_tag_t *cross_section);
int ZY_ROUTE_ask_stock_anchor(zy_tag_t stock, zy_tag_t *anchor);
int ZY_ROUTE_ask_stock_ports(zy_tag_t stock, zy_tag_t ports[ZY_ROUTE_STOCK_PORTS]);
int ZY_ROUTE_ask_stock_segments(zy_tag_t stock, int *count, zy_tag_t **segments);
int ZY_ROUTE_ask_stock_feature(zy_tag_t stock, zy_tag_t *feature);
/* The first body; the out-parameter is left alone when there is none. */
int ZY_ROUTE_ask_stock_body(zy_tag_t stock, zy_tag_t *body);
/* The length of its centre line. */
int ZY_ROUTE_compute_stock_length(zy_tag_t stock, double *length);
int ZY_ROUTE_ask_stock_wires(zy_tag_t stock, int *count, zy_tag_t **wires);
int ZY_ROUTE_ask_stock_harness(zy_tag_t stock, int *count, zy_tag_t **harnesses);
/* Not at the earlier levels.  The name is "<PART_NAME> <MEMBER_NAME>" of its
 * stock data, the caller's (ZY_free). */
int ZY_ROUTE_stock_ask_name(zy_tag_t stock, char **name);
/* 1525044 when the object has no stock. */
int ZY_ROUTE_ask_object_stock(zy_tag_t object, zy_tag_t *stock);
int ZY_ROUTE_ask_segment_bundle_stock(zy_tag_t segment, zy_tag_t object, zy_tag_t *bundle_stock);
int ZY_ROUTE_ask_stock_part_occ(zy_tag_t stock, zy_tag_t *part_occ);
int ZY_ROUTE_ask_stock_stock_data(zy_tag_t stock, zy_tag_t *stock_data);
/* No trace hooks; false before initialisation and on a failure. */
bool ZY_ROUTE_is_stock_equal(zy_tag_t stock1, zy_tag_t stock2);
int ZY_ROUTE_is_stock_interior(zy_tag_t stock, bool *answer);
/* Stubs at the current level (0; the first after the initialisation
 * check).  At the earliest level ZY_ROUTE_fix_stale_stock rebuilds stock
 * whose segments changed since its body was built. */
int ZY_ROUTE_fix_stale_stock(void);
int ZY_ROUTE_convert_to_stock_as_components(void);
int ZY_ROUTE_reuse_stock_part(void);
int ZY_ROUTE_set_stock_part_name(void);

/* --- Bend reports --------------------------------------------------------------------
 * Computed from the centre line of a stock (or of the first stock on a
 * segment), along its first run: straight legs joined at sharp corners
 * (radius 0) or by arcs (their radius).  Each record is one host block,
 * released with its own free function (NULL accepted; 1525026 for a
 * pointer that is not such a block).  Lengths in part units, angles in
 * degrees.  A centre line with another kind of curve, a reversal or two
 * bends at one point gives 1525174. */
typedef struct ZY_ROUTE_bend_segment_info_s {
    zy_tag_t object;   /* the stock described */
    int num_bends;
    double *points;    /* 3 * (num_bends + 2): the start, the intersection point of
                          the legs at each bend, the end */
    double *radii;     /* num_bends: the centre-line radius of each bend (0: sharp) */
} ZY_ROUTE_bend_segment_info_t;
/* XYZ: the intersection points with the radius at each (0 at both ends). */
typedef struct ZY_ROUTE_bend_report_xyz_s {
    int num_points;    /* num_bends + 2 */
    double *points;    /* 3 per point */
    double *radii;     /* one per point */
} ZY_ROUTE_bend_report_xyz_t;
/* YBC: y[i] the straight length of leg i between its tangent points
 * (num_bends + 1 legs); b[j] the rotation of bend j's plane from the
 * previous bend's, right-handed about the leg between them (b[0] = 0),
 * in (-180, 180]; c[j] the bend angle. */
typedef struct ZY_ROUTE_bend_report_ybc_s {
    int num_bends;
    double *y;
    double *b;
    double *c;
} ZY_ROUTE_bend_report_ybc_t;
/* MIL-98: start and end, per bend the tangent points where the bend
 * begins and ends (6 values), its radius and its arc length (0 when
 * sharp). */
typedef struct ZY_ROUTE_bend_report_mil98_s {
    int num_bends;
    double start[3];
    double end[3];
    double *tangent_points;
    double *radii;
    double *arc_lengths;
} ZY_ROUTE_bend_report_mil98_t;
int ZY_ROUTE_bend_report_get_segment_info(zy_tag_t object, ZY_ROUTE_bend_segment_info_t **info);
/* A new record for travel the other way. */
int ZY_ROUTE_bend_report_reverse_direction(ZY_ROUTE_bend_segment_info_t *info,
                                           ZY_ROUTE_bend_segment_info_t **reversed);
int ZY_ROUTE_bend_report_ask_number_of_bends(ZY_ROUTE_bend_segment_info_t *info, int *count);
int ZY_ROUTE_bend_report_generate_xyz_report(ZY_ROUTE_bend_segment_info_t *info, ZY_ROUTE_bend_report_xyz_t **report);
int ZY_ROUTE_bend_report_generate_ybc_report(ZY_ROUTE_bend_segment_info_t *info, ZY_ROUTE_bend_report_ybc_t **report);
int ZY_ROUTE_bend_report_generate_mil98_report(ZY_ROUTE_bend_segment_info_t *info,
                                               ZY_ROUTE_bend_report_mil98_t **report);
int ZY_ROUTE_bend_report_free_segment_info(ZY_ROUTE_bend_segment_info_t *info);
int ZY_ROUTE_bend_report_free_xyz_report(ZY_ROUTE_bend_report_xyz_t *report);
int ZY_ROUTE_bend_report_free_ybc_report(ZY_ROUTE_bend_report_ybc_t *report);
int ZY_ROUTE_bend_report_free_mil98_report(ZY_ROUTE_bend_report_mil98_t *report);

/* --- Wires, harnesses, routes ---------------------------------------------------------
 * No export creates them (the host's electrical routing does).  A NULL_TAG
 * wire gives 1525004. */
int ZY_ROUTE_ask_harness_comps(zy_tag_t harness, int *count, zy_tag_t **components);
int ZY_ROUTE_ask_harness_wires(zy_tag_t harness, int *count, zy_tag_t **wires);
int ZY_ROUTE_is_wire_on_segment(zy_tag_t segment, zy_tag_t wire, bool *answer);
int ZY_ROUTE_ask_wire_harness(zy_tag_t wire, int *count, zy_tag_t **harnesses);
int ZY_ROUTE_ask_wire_stock(zy_tag_t wire, int *count, zy_tag_t **stocks);
int ZY_ROUTE_ask_wire_segments(zy_tag_t wire, int *count, zy_tag_t **segments);
int ZY_ROUTE_ask_route_start(zy_tag_t route, zy_tag_t *rcp);
int ZY_ROUTE_ask_route_end(zy_tag_t route, zy_tag_t *rcp);
/* Always an array (ZY_free), also for no segments. */
int ZY_ROUTE_ask_route_objs(zy_tag_t route, int *count, zy_tag_t **segments);

/* --- Application views ----------------------------------------------------------------
 * An application view is a configuration of the routing layer, an XML file
 * "<name>.xml" of the schema in docs/host/route.md ("Application views")
 * found by its leaf name only inside the folders of the host setting
 * ZYHOST_ROUTING_DIRS.  A name holding '/', "..", a control character, or
 * longer than 255 bytes is refused (1525009).  Loading reads the file whole
 * (1525170 no such file, 1525171 not an application view: not XML, a
 * DOCTYPE, an unknown element or value, 1525172 over a limit), then runs
 * its script, if any, in the routing layer's safe Tcl interpreter: a script
 * that fails (an unknown command such as exec, open or source, an error, a
 * loop past the command or time limit) gives its code and the view is not
 * loaded.  The view made current names the part library (the stock and
 * part entries) and carries the user characteristics of the characteristic
 * environment, in place of the built-in default view.
 *
 * The records below are laid out as documented; a view record and every
 * string and array it points to belong to the host until the view is
 * unloaded: read them, never write or free them. */
typedef struct ZY_ROUTE_char_desc_s {
    char title[ZY_EPLIB_CHARX_TITLE_SIZE]; /* NUL-terminated */
    int type;                              /* ZY_EPLIB_CHARX_TYPE_* */
} ZY_ROUTE_char_desc_t;

typedef struct ZY_ROUTE_app_view_desc_s {
    char *name;        /* what ZY_ROUTE_load_app_view takes */
    char *description; /* "" when the file has none */
} ZY_ROUTE_app_view_desc_t;

/* A bend table: for each tube diameter (ascending) the bend radius. */
typedef struct ZY_ROUTE_bend_table_s {
    char *name;
    int num_entries;
    double *diameters;
    double *radii;
} ZY_ROUTE_bend_table_t;

/* Values of `curves` and `corners`. */
#define ZY_ROUTE_APP_VIEW_CURVES_LINES 0      /* paths of lines only */
#define ZY_ROUTE_APP_VIEW_CURVES_ARCS 1       /* lines and arcs */
#define ZY_ROUTE_APP_VIEW_CURVES_SPLINES 2    /* lines, arcs and splines */
#define ZY_ROUTE_APP_VIEW_CORNERS_SHARP 0
#define ZY_ROUTE_APP_VIEW_CORNERS_BEND 1
#define ZY_ROUTE_APP_VIEW_CORNERS_MITER 2

typedef struct ROUTE_application_view_s {
    char *name;
    char *description;       /* "" when none */
    char *filename;          /* the real path of the file read */
    int curves;              /* ZY_ROUTE_APP_VIEW_CURVES_* */
    int corners;             /* ZY_ROUTE_APP_VIEW_CORNERS_* */
    char *plib_file;         /* the part library's leaf name ("": the host setting's) */
    char *plib_name;         /* its title ("" when none) */
    char *stock_part_name;   /* default stock: PART_NAME and MEMBER_NAME ("" when none) */
    char *stock_member_name;
    int default_style;       /* stock style: 0 centre line, 1 solid, 2 tube */
    int num_required;
    ZY_ROUTE_char_desc_t *required;
    int num_optional;
    ZY_ROUTE_char_desc_t *optional;
    int num_fabrication;
    ZY_ROUTE_char_desc_t *fabrication;
    int num_bend_tables;
    ZY_ROUTE_bend_table_t *bend_tables;
    char *script;            /* Tcl run when loaded ("" when none) */
} ROUTE_application_view_t;

/* The views in the routing folders (files of another schema, and views
 * that do not read, are left out; of two of one name the first folder's).
 * The array and its strings are one block, released with ZY_free; NULL
 * and 0 when there is none. */
int ZY_ROUTE_load_app_view_list(int *num_views, ZY_ROUTE_app_view_desc_t **views);
int ZY_ROUTE_load_app_view(const char *name, ROUTE_application_view_t **app_view);
/* The record is released with the view (also when it was current: the
 * built-in default view is current again).  A pointer that is no loaded
 * view gives 1525026 and is not freed; NULL does nothing. */
int ZY_ROUTE_unload_app_view(ROUTE_application_view_t *app_view);
/* No trace hooks.  NULL while the built-in default view is current, before
 * initialisation and on a failure. */
ROUTE_application_view_t *ZY_ROUTE_ask_current_app_view(void);
/* A loaded view (NULL: the built-in default); the characteristic
 * environment starts again from the view's user characteristics. */
int ZY_ROUTE_set_current_app_view(ROUTE_application_view_t *app_view);
/* The strings handed out are the view's (not copies). */
int ZY_ROUTE_ask_app_view_name(ROUTE_application_view_t *app_view, char **name);
int ZY_ROUTE_ask_app_view_desc(ROUTE_application_view_t *app_view, char **description);
int ZY_ROUTE_ask_app_view_filename(ROUTE_application_view_t *app_view, char **filename);
int ZY_ROUTE_ask_app_view_curves(ROUTE_application_view_t *app_view, int *curves);
int ZY_ROUTE_ask_app_view_corners(ROUTE_application_view_t *app_view, int *corners);
/* The part library's leaf name and title. */
int ZY_ROUTE_ask_app_view_ext_plib(ROUTE_application_view_t *app_view, char **first, char **second);
/* The default stock's PART_NAME and MEMBER_NAME. */
int ZY_ROUTE_ask_app_view_def_stock(ROUTE_application_view_t *app_view, char **first, char **second);
int ZY_ROUTE_ask_app_view_def_style(ROUTE_application_view_t *app_view, int *style);
/* Copies (ZY_free; NULL and 0 when none) of the required, optional and
 * fabrication characteristics. */
int ZY_ROUTE_ask_app_view_req_charx(ROUTE_application_view_t *app_view, int *num_charx, ZY_ROUTE_char_desc_t **charx);
int ZY_ROUTE_ask_app_view_opt_charx(ROUTE_application_view_t *app_view, int *num_charx, ZY_ROUTE_char_desc_t **charx);
int ZY_ROUTE_ask_app_view_fab_charx(ROUTE_application_view_t *app_view, int *num_charx, ZY_ROUTE_char_desc_t **charx);
/* Obsolete, reported as retiring: plib_view answers 0, plib_type 1 (also
 * before initialisation), sys_ints always 1525007. */
int ZY_ROUTE_ask_app_view_plib_view(ROUTE_application_view_t *app_view, int *plib_view);
int ZY_ROUTE_ask_app_view_plib_type(ROUTE_application_view_t *app_view, int *plib_type);
/* The arguments are not read. */
int ZY_ROUTE_ask_app_view_sys_ints(ROUTE_application_view_t *app_view, int *num_ints, int **ints);

/* --- Route parts, placement and the part library --------------------------------------
 * Part entries of the part library (<part file="elbow.prt"> with its
 * characteristics) name a part file, found by its leaf name only in the
 * folders of the part search path (a ZY_DIRPATH list; 0, the default: the
 * routing folders ZYHOST_ROUTING_DIRS).  Loading a part loads that file
 * (not displayed; a part of that file already loaded is the answer) and
 * gives the part the entry's characteristics, which make it a route part.
 * Names with '/', "..", a control character or over 255 bytes are refused
 * (1525009); 1525175 no file of the name in the search path; 1525173 no
 * part entry matches. */
/* A part entry whose PART_NAME is `name` and, unless `second_name` is NULL,
 * whose MEMBER_NAME is `second_name` (titles and values as the
 * characteristics compare).  1525045 for a NULL name. */
int ZY_ROUTE_load_part_by_name(char *name, char *second_name, zy_tag_t *part);
/* The first part entry holding every characteristic given. */
int ZY_ROUTE_load_part_by_charx(int num_charx, ZY_EPLIB_charx_t *charx, zy_tag_t *part);
/* Marks the part as used in stock: its logical characteristic "IN_STOCK". */
int ZY_ROUTE_set_part_in_stock(zy_tag_t part);
/* No trace hooks.  True for a part occurrence (or a part) whose part is a
 * route part; false otherwise, before initialisation and on a failure. */
bool ZY_ROUTE_is_part_occ_route_part(zy_tag_t part_occurrence);

/* One placement of a part's port on a target port: the transform moves
 * the part so that its port lies at the target's position with its
 * alignment opposite the target's, turned by clock_angle about the
 * target's alignment.  Rows of four, column-vector convention: the
 * translation is transform[0..2][3]. */
typedef struct ROUTE_place_solution_s {
    zy_tag_t part_port;
    zy_tag_t target_port;
    int clock_step;         /* 0 up to the number of clock steps less 1 */
    double clock_angle;     /* degrees: clock_step times the target's clock angle */
    double transform[4][4];
} ROUTE_place_solution_t;
/* `object` a part (or a port of one) to place, `target` a port.  One
 * solution per port of the part that is compatible with the target (both
 * aligned; each characteristic both carry equal) and per clock step of the
 * target (360 / its clock angle in degrees, rounded down; one when the angle
 * is 0).  Each record is a host block; the array too (NULL and 0 when no
 * solution), all released by ZY_ROUTE_free_places (1525026 for records it
 * did not hand out, nothing freed). */
int ZY_ROUTE_solve_places(zy_tag_t object, zy_tag_t target, int *num_solutions, ROUTE_place_solution_t ***solutions);
/* The translation of the transform into origin, the first two rows of its
 * orientation (its 3 x 3 block, rows) into matrix. */
int ZY_ROUTE_ask_places_transform(double transform[4][4], double origin[3], double matrix[6]);
int ZY_ROUTE_free_places(int num_solutions, ROUTE_place_solution_t **solutions);

/* Built-in paths: a name and an ordered list of objects of the part of the
 * owner (a part or an object of it; NULL_TAG the work part).  Saved and
 * undone with the part.  NULL_TAG as path gives 1525004; objects of another
 * part 1525009.  The names are the caller's (ZY_free_string_array). */
int ZY_ROUTE_ask_built_in_paths(zy_tag_t part, int *num_paths, zy_tag_t **paths, char ***names);
int ZY_ROUTE_create_built_in_path(zy_tag_t owner, int num_objects, zy_tag_t *objects, const char *name,
                                  zy_tag_t *path);
/* NULL and 0 for a path without objects. */
int ZY_ROUTE_ask_built_in_path_objs(zy_tag_t path, int *num_objects, zy_tag_t **objects);
int ZY_ROUTE_set_built_in_path_objs(zy_tag_t path, int num_objects, zy_tag_t *objects);

/* The part search path: a ZY_DIRPATH list, 0 for the default. */
int ZY_ROUTE_set_part_search_path(unsigned int search_path);
int ZY_ROUTE_ask_part_search_path(unsigned int *search_path);
/* The real path of the part file of that leaf name in the search path,
 * the caller's (ZY_free). */
int ZY_ROUTE_find_part_in_path(const char *name, char **path);

/* The part entries of the library `plib` (a leaf name in the routing
 * folders; NULL or "": the library in force) holding every characteristic
 * given, each as the entry's characteristics.  Always an array (none
 * matching: 0 and an array of no records), released with
 * ZY_ROUTE_free_match_results. */
int ZY_ROUTE_match_charx_in_plib(const char *plib, int num_charx, ZY_EPLIB_charx_t *charx, int *num_matches,
                                 ZY_EPLIB_part_lib_part_t **matches);
int ZY_ROUTE_free_match_results(int num_matches, ZY_EPLIB_part_lib_part_t *matches);

/* --- The routing layer's design-rule checks ---------------------------------------------
 * Two built-in checks, also registered as rule functions (library "" or
 * "builtin") under the names "ROUTE_check_min_bend_radius" and
 * "ROUTE_check_min_str_length", so that design rules (zy_rule.h) can use
 * them: bends (segments along a circular curve) of a radius below the
 * minimum, and straight legs (chains of straight collinear segments through
 * control points that exactly two segments share) shorter than the minimum.
 * The limits are the characteristics of the stock data of the first stock
 * on the segment: "MIN_BEND_RADIUS" (else "BEND_RADIUS") and
 * "MIN_STRAIGHT_LENGTH", int or real; a segment without stock or limit is
 * not checked.  Each offending bend or leg gets the rule's violation listing
 * its segments (made or updated); checked ones that pass lose theirs.
 * Objects checked: segments, stocks (their segments) and parts (every
 * segment). */
typedef struct ZY_ROUTE_design_rule_data_s {
    zy_tag_t rule;           /* the rule whose violations are recorded (NULL_TAG: see the checks) */
    int num_objects;         /* objects checked when the check is given none (0: the rule's part) */
    const zy_tag_t *objects;
} ZY_ROUTE_design_rule_data_t;
/* Checks selected by first_option of ZY_ROUTE_check_design_rules (0: both). */
#define ZY_ROUTE_CHECK_BEND_RADIUS 1
#define ZY_ROUTE_CHECK_STRAIGHT_LENGTH 2
/* Runs the built-in checks that first_option selects over the objects (none:
 * the work part), each under its rule of the part (the part's design rule of
 * the check's name, made with the built-in function when the part has none);
 * with second_option 1, every other design rule of those parts is checked
 * too (its function gets a ZY_ROUTE_design_rule_data_t of the objects as its
 * data).  The violations found come back (ZY_free; NULL and 0 when none). */
int ZY_ROUTE_check_design_rules(int first_option, int second_option, int num_objects, zy_tag_t *objects,
                                int *num_violations, zy_tag_t **violations);
/* Within a rule's check: the violation of the rule being checked that lists
 * `object` is made or updated (zy_rule.h, ZY_RULE_create_or_update_vio).
 * Outside a check 1525026. */
int ZY_ROUTE_create_design_rule_vio(zy_tag_t object, char *short_description, char *long_description,
                                    int num_objects, zy_tag_t *objects, zy_tag_t *violation);
/* One check over `object` (NULL_TAG: rule_data's objects).  The rule:
 * rule_data's, else the design rule called `name` (NULL: the check's own
 * name) of the object's part, made with the built-in function when there
 * is none.  rule_data may be NULL. */
int ZY_ROUTE_check_min_bend_radius(zy_tag_t object, const char *name, const ZY_ROUTE_design_rule_data_t *rule_data);
int ZY_ROUTE_check_min_str_length(zy_tag_t object, const char *name, const ZY_ROUTE_design_rule_data_t *rule_data);

/* --- Routing user preferences ---------------------------------------------------------
 * The preferences the routing layer knows, with their types and defaults
 * (values start from the customer default of the same name when the
 * defaults file has one: arrays as values separated by ','; they are
 * process-wide):
 *
 *   name                            type               default
 *   "Routing_Default_Stock_Style"   2 integer          2
 *   "Routing_Bend_Radius_Factor"    4 double           1.5
 *   "Routing_Default_Level"         0 string           "ROUTING"
 *   "Routing_Part_Search_Folders"   1 string array     (none)
 *   "Routing_Clock_Angles"          3 integer array    0, 90, 180, 270
 *   "Routing_Stock_Diameters"       5 double array     10, 20, 40
 *
 * A record names its preference by `name` (a C string) and must give its
 * type; an unknown name or another type is 1525009, a type outside 0 to 5
 * 1525060, a negative count, a NULL string or array 1525009, a non-finite
 * double 1525009: nothing is read or set then.  Values that
 * ZY_ROUTE_ask_user_preferences writes are the caller's, released with
 * ZY_ROUTE_free_user_prefs_data (the names are not touched). */
#define ZY_ROUTE_PREF_STRING 0
#define ZY_ROUTE_PREF_STRING_ARRAY 1
#define ZY_ROUTE_PREF_INT 2
#define ZY_ROUTE_PREF_INT_ARRAY 3
#define ZY_ROUTE_PREF_DOUBLE 4
#define ZY_ROUTE_PREF_DOUBLE_ARRAY 5
typedef struct ZY_ROUTE_user_preference_s {
    int type;
    const char *name;
    int count; /* elements of an array value */
    union {
        char *string_value;
        char **string_array;
        int int_value;
        int *int_array;
        double double_value;
        double *double_array;
    } value;
} ZY_ROUTE_user_preference_t;
int ZY_ROUTE_ask_user_preferences(int num_prefs, ZY_ROUTE_user_preference_t *prefs);
int ZY_ROUTE_set_user_preferences(int num_prefs, ZY_ROUTE_user_preference_t *prefs);
/* Releases the values of each record by its type; a record of an unknown
 * type is left and the result is 1525060 (the others are released). */
int ZY_ROUTE_free_user_prefs_data(int num_prefs, ZY_ROUTE_user_preference_t *prefs);

/* --- The routing Tcl translator ---------------------------------------------------------
 * Scripts of application views run in a safe Tcl interpreter (no exec,
 * open, source, file, socket ...) under a limit of 200,000 commands and 2
 * seconds per script.  A program adds a command to it, implemented by its
 * procedure (Tcl's string command form; `interp` is the safe interpreter).
 * NULL name or procedure 1105004 / 1105005; an empty name 1525009; a name
 * the interpreter has already 1525180. */
struct Tcl_Interp;
int ZY_ROUTE_extend_translator(char *command_name, int (*proc)(void *, struct Tcl_Interp *, int, char **),
                               void *client_data);

/* --- Routing utilities and levels -------------------------------------------------------
 * Part types: 0 another part, 1 a part holding control points or
 * segments, 2 a route part of the part library.  A part is a fabrication
 * when its logical characteristic "FABRICATION" is true. */
#define ZY_ROUTE_PART_TYPE_OTHER 0
#define ZY_ROUTE_PART_TYPE_ROUTING 1
#define ZY_ROUTE_PART_TYPE_LIBRARY 2
int ZY_ROUTE_ask_part_part_type(zy_tag_t part, int *part_type);
int ZY_ROUTE_is_part_fabrication(zy_tag_t part, bool *answer);
int ZY_ROUTE_ask_part_num_rcps(zy_tag_t part, int *count);
int ZY_ROUTE_ask_part_rcps(zy_tag_t part, int *count, zy_tag_t **rcps);
int ZY_ROUTE_ask_part_num_segs(zy_tag_t part, int *count);
int ZY_ROUTE_ask_part_segs(zy_tag_t part, int *count, zy_tag_t **segments);

/* One group of coinciding objects, members ascending. */
typedef struct ZY_ROUTE_tag_list_s {
    int num_tags;
    zy_tag_t *tags;
} ZY_ROUTE_tag_list_t;
/* Groups of control points (segments: both ends, in either order, and
 * their mid points) within `tolerance` of one another, found by hashing
 * positions into cells of the tolerance.  A tolerance below 1e-10 uses the
 * routing length tolerance; a NaN or infinite one is 1525009.  `found` says
 * whether there is a group; the lists (NULL and 0 when none) are released
 * with ZY_ROUTE_free_array_of_tag_lists. */
int ZY_ROUTE_ask_part_duplicate_rcps(zy_tag_t part, double tolerance, bool *found, int *num_lists,
                                     ZY_ROUTE_tag_list_t ***lists);
int ZY_ROUTE_ask_part_duplicate_segs(zy_tag_t part, double tolerance, bool *found, int *num_lists,
                                     ZY_ROUTE_tag_list_t ***lists);
/* 1525026 for lists the interface did not hand out (nothing freed). */
int ZY_ROUTE_free_array_of_tag_lists(int num_lists, ZY_ROUTE_tag_list_t **lists);
/* Not at the earliest level.  Merges the control points into `object`
 * (NULL_TAG: the first of them), which stays where it is: their segments
 * and the control points that follow them are re-pointed, a segment left
 * between one point deleted.  The results are the segments at the point
 * kept (ZY_free).  0 when merged, 1 when there was nothing to merge. */
int ZY_ROUTE_merge_rcps(int count, zy_tag_t *rcps, zy_tag_t object, int *result_count, zy_tag_t **results);
/* Moves control points, segments (their control points) and ports by a
 * rigid motion: three rows of four doubles, the orthonormal 3 x 3 and the
 * translation in column 3 (1525009 for a value not finite or another
 * matrix).  Moved control points no longer follow their sources.  With
 * `copy` true, control points and straight segments are copied instead (as
 * new absolute control points and straight segments in the work part;
 * ports and segments along curves are 1525009).  The results, one per
 * object (the object or its copy), are the caller's (ZY_free). */
int ZY_ROUTE_transform_objects(zy_tag_t *objects, int count, double matrix[][4], bool copy, zy_tag_t **results);
/* The routing length tolerance (1e-4); answers before initialisation too. */
int ZY_ROUTE_ask_length_tolerance(double *tolerance);

/* Levels: names of at most 131 bytes (longer, empty or NULL: 1525009).  An
 * object's level is saved and undone with it; an object without one, and
 * the current level until one is set, is on the default level (the user
 * preference "Routing_Default_Level").  Names handed out are the caller's
 * (ZY_free). */
int ZY_ROUTE_set_current_level(const char *level);
int ZY_ROUTE_ask_current_level(char **level);
int ZY_ROUTE_set_object_level(zy_tag_t object, const char *level);
int ZY_ROUTE_ask_object_level(zy_tag_t object, char **level);

/* Anchors: positions of a part where a profile's centre lies, fixed or
 * following a smart point (moved with it at each model update).  `part`
 * is a part or an object of one; NULL_TAG the work part.  A NULL anchor
 * pointer is 1105006 (nothing made); otherwise NULL_TAG is stored before
 * anything else.  An occurrence of an anchor is an anchor. */
int ZY_ROUTE_create_anchor_from_pnt(zy_tag_t part, zy_tag_t point, zy_tag_t *anchor);
int ZY_ROUTE_create_anchor_from_pos(zy_tag_t part, double position[3], zy_tag_t *anchor);
int ZY_ROUTE_is_part_anchor(zy_tag_t object, bool *is_anchor);
int ZY_ROUTE_ask_anchor_position(zy_tag_t anchor, double position[3]);
int ZY_ROUTE_ask_anchor_stock(zy_tag_t anchor, int *num_stocks, zy_tag_t **stocks);
int ZY_ROUTE_ask_anchor_stock_data(zy_tag_t anchor, int *num_stock_data, zy_tag_t **stock_data);

/* Cross sections.  Styles: 1 round, 2 a profile of curve loops.  A
 * profile's `object` is stock data (the section joins it) or a part
 * (NULL_TAG: the work part); `first` is the outer loop, `second` the inner
 * one (num_second 0: none).  Each loop must close and every curve lie in
 * one plane, all of the section's part, else 1525009.  A round section is
 * made in the work part: its circle of diameter `size` about the origin of
 * the XY plane, as one curve (option 1) or two half circles (option 2),
 * named after `names`: the number of names is ZY_ROUTE_ROUND_CROSS_NAMES
 * (option), each at most 30 bytes.  ZY_ROUTE_ask_cross_offsets writes
 * exactly ZY_ROUTE_CROSS_OFFSETS doubles: the outer loop's largest distance
 * from the profile's centre (the centroid of the outer loop; a round
 * section's centre) and the inner loop's smallest (0 without one). */
#define ZY_ROUTE_CROSS_STYLE_ROUND 1
#define ZY_ROUTE_CROSS_STYLE_PROFILE 2
#define ZY_ROUTE_ROUND_CROSS_WHOLE 1
#define ZY_ROUTE_ROUND_CROSS_HALVES 2
#define ZY_ROUTE_ROUND_CROSS_NAMES(option) (option)
#define ZY_ROUTE_CROSS_OFFSETS 2
int ZY_ROUTE_create_cross_section(zy_tag_t object, int num_first, zy_tag_t *first, int num_second, zy_tag_t *second,
                                  zy_tag_t *cross_section);
int ZY_ROUTE_create_round_cross_section(zy_tag_t object, int option, double size, char **names,
                                        zy_tag_t *cross_section);
int ZY_ROUTE_ask_cross_curves(zy_tag_t cross_section, int *num_curves, zy_tag_t **curves);
int ZY_ROUTE_ask_cross_style(zy_tag_t cross_section, int *style);
int ZY_ROUTE_ask_cross_offsets(zy_tag_t cross_section, double *offsets);
int ZY_ROUTE_ask_cross_stock_data(zy_tag_t cross_section, int *num_stock_data, zy_tag_t **stock_data);

/* Corners at a control point where exactly two straight, not collinear
 * segments of the work part meet (else 1525009; one corner a point).  A
 * miter corner records the corner: the stock's sweep is cut there at the
 * plane that halves it.  A bend corner lays an arc (an ARC curve, the bend
 * segment) of the radius tangent to both legs in their plane: the legs end
 * at the tangent points, r tan(theta/2) from the corner (theta the bend
 * angle, pi less the angle between the legs), through two new control
 * points, a segment along the arc joins them and joins the stock laid on
 * both legs; its length is r theta.  The radius: by value, by ratio times
 * the outer diameter of the first leg's stock, or from the current
 * application view's bend table of that name, the row of that diameter.
 * A radius or ratio not above 0 or not finite, or one whose tangent points
 * fall outside the legs, is 1525009; no stock 1525044; no bend tables in
 * the current view 1525008; no such table or row 1525009.  Nothing
 * changes on a refusal.  Removing a corner deletes a bend's arc, segment
 * and control points and ends the legs at the corner's control point again.
 * The bend inquiries and the removal give 1525004 for NULL_TAG.
 *
 * ZY_ROUTE_ask_obj_corner_info (no trace hooks; false before
 * initialisation, on a failure, or for an object of no corner): the corner
 * type (ZY_ROUTE_CORNER_TYPE_*), the corner, and `other`: for the corner
 * or its control point the bend's arc (NULL_TAG for a miter), for the arc,
 * the bend segment or a tangent control point the corner's control point.
 * ZY_ROUTE_ask_obj_bend_radius: the radius of a bend corner or of an
 * object of one, or of a segment along a circle; false for others.
 * ZY_ROUTE_ask_loaded_bend_tables: the current view's bend-table names,
 * released with ZY_free_string_array; 1525008 with 0 and NULL when it has
 * none (the built-in default view has none). */
#define ZY_ROUTE_CORNER_TYPE_NONE 0
#define ZY_ROUTE_CORNER_TYPE_MITER 1
#define ZY_ROUTE_CORNER_TYPE_BEND 2
/* Kinds of corner preference: what ZY_ROUTE_create_bend_by_table asks of
 * the routing layer is kind 4 with the table's name. */
#define ZY_ROUTE_CORNER_PREF_MITER 1
#define ZY_ROUTE_CORNER_PREF_RATIO 2
#define ZY_ROUTE_CORNER_PREF_RADIUS 3
#define ZY_ROUTE_CORNER_PREF_TABLE 4
#define ZY_ROUTE_BEND_TABLE_NAME_SIZE 64
typedef struct ZY_ROUTE_corner_pref_s {
    int kind;      /* ZY_ROUTE_CORNER_PREF_* */
    double ratio;  /* kind 2 */
    double radius; /* kind 3 */
    char table[ZY_ROUTE_BEND_TABLE_NAME_SIZE]; /* kind 4, terminated */
} ZY_ROUTE_corner_pref_t;
int ZY_ROUTE_create_miter_corner(zy_tag_t rcp, zy_tag_t *corner);
int ZY_ROUTE_create_bend_by_ratio(zy_tag_t rcp, double ratio, zy_tag_t *corner, zy_tag_t *bend_segment);
int ZY_ROUTE_create_bend_by_radius(zy_tag_t rcp, double radius, zy_tag_t *corner, zy_tag_t *bend_segment);
int ZY_ROUTE_create_bend_by_table(zy_tag_t rcp, const char *table, zy_tag_t *corner, zy_tag_t *bend_segment);
int ZY_ROUTE_remove_corner(zy_tag_t corner);
int ZY_ROUTE_ask_bend_segment(zy_tag_t corner, zy_tag_t *bend_segment);
int ZY_ROUTE_ask_bend_rcp(zy_tag_t corner, zy_tag_t *rcp);
int ZY_ROUTE_ask_bend_radius(zy_tag_t corner, double *radius);
bool ZY_ROUTE_ask_obj_corner_info(zy_tag_t object, int *corner_type, zy_tag_t *corner_object, zy_tag_t *other);
bool ZY_ROUTE_ask_obj_bend_radius(zy_tag_t object, double *radius);
int ZY_ROUTE_ask_loaded_bend_tables(int *num_tables, char ***table_names);

/* Runs: one logical line of a routed system, with an identifier and a type
 * (strings handed out are the caller's, ZY_free), the items it runs from
 * and to and its member items (arrays the caller's, ZY_free; items deleted
 * since are left out), all objects of the run's part.  The run argument of
 * each export but ZY_ROUTE_RUN_ask_runs_in_part must be a live run, else
 * 1105004 and nothing is touched.  Setting a NULL identifier or type is
 * 1525026; an edit keeps the identifier or type given as NULL, and refuses
 * items of another part or deleted (1525009), negative counts (1525009)
 * and NULL arrays with a count (1525026), changing nothing.  Not exported
 * at the earliest interface level. */
int ZY_ROUTE_RUN_ask_runs_in_part(zy_tag_t part, int *num_runs, zy_tag_t **runs);
int ZY_ROUTE_RUN_ask_run_id_and_type(zy_tag_t run, char **run_id, char **run_type);
int ZY_ROUTE_RUN_ask_from_items(zy_tag_t run, int *num_items, zy_tag_t **items);
int ZY_ROUTE_RUN_ask_to_items(zy_tag_t run, int *num_items, zy_tag_t **items);
int ZY_ROUTE_RUN_ask_member_items(zy_tag_t run, int *num_items, zy_tag_t **items);
int ZY_ROUTE_RUN_set_run_id(zy_tag_t run, const char *run_id);
int ZY_ROUTE_RUN_set_run_type(zy_tag_t run, const char *run_type);
int ZY_ROUTE_RUN_edit_run(zy_tag_t run, const char *run_id, const char *run_type, int num_from,
                          const zy_tag_t *from_items, int num_to, const zy_tag_t *to_items, int num_members,
                          const zy_tag_t *member_items);

/* Paths.  ZY_ROUTE_find_path: the chain of routing objects from `from` to
 * `to`, both included, in order, whose segments are shortest in total
 * length (Dijkstra over control points, segments, ports, port connections
 * and placed parts; where ways of equal length meet, the one coming in
 * through the lower tag); 1525112
 * with 0 and NULL when none joins them (also for NULL_TAG).  The
 * out-parameters are cleared first, even before the initialisation check.
 * ZY_ROUTE_get_next_connections (not at the earliest level): the
 * neighbours of `object` in that graph other than `previous`; next_first
 * the neighbours, next_second for each the port connection it is reached
 * through (NULL_TAG but across a connection); both arrays of num_next
 * tags, the caller's (ZY_free).
 *
 * ZY_ROUTE_ask_heal_pos: two route ends, each a point and an outward
 * direction (end_points and end_directions: the first end's three doubles,
 * then the second's).  Types: 1 straight: 2 positions, values = length,
 * and the angles in degrees of the chord to each end's direction; 2 one
 * bend: 3 positions, the bend at the middle of the closest points of the
 * two ends' lines p1 + s d1 and p2 + t d2, values = s, t and the lines'
 * distance there (0 when they meet; 1525009 for parallel lines or a bend
 * behind an end); 3 two bends: 4 positions p1 + a d1, p2 + a d2 between the
 * ends, a = ((p2 - p1).d1 + (p1 - p2).d2) / 4 (half the chord when that is
 * not above the routing tolerance), values = a, the middle leg's length,
 * the total length.  Directions are made unit first.  `values` receives
 * exactly ZY_ROUTE_HEAL_VALUES doubles; `positions` is a new array of 3
 * doubles per position, first end to second (ZY_free).  Another type, a
 * direction of no length, or a value not finite: 1525009.
 *
 * ZY_ROUTE_calc_abs_minmax_box writes exactly ZY_ROUTE_BOX_VALUES doubles:
 * minima then maxima in absolute coordinates, an occurrence through its
 * transform (bodies, faces, edges, curves, segments, control points,
 * ports, anchors, points; 1525009 for others).
 * ZY_ROUTE_unset_shadow_for_view clears the view's shadow flag, kept on the
 * view (saved, undone).  ZY_ROUTE_is_port_connected writes one byte.
 * ZY_ROUTE_create_iso_drawing reads nothing and returns 0. */
#define ZY_ROUTE_HEAL_VALUES 3
#define ZY_ROUTE_BOX_VALUES 6
#define ZY_ROUTE_HEAL_STRAIGHT 1
#define ZY_ROUTE_HEAL_ONE_BEND 2
#define ZY_ROUTE_HEAL_TWO_BENDS 3
int ZY_ROUTE_find_path(zy_tag_t from, zy_tag_t to, int *num_objects, zy_tag_t **objects);
int ZY_ROUTE_get_next_connections(zy_tag_t object, zy_tag_t previous, int *num_next, zy_tag_t **next_first,
                                  zy_tag_t **next_second);
int ZY_ROUTE_ask_heal_pos(int heal_type, double end_points[6], double end_directions[6], double *values,
                          int *num_positions, double **positions);
int ZY_ROUTE_calc_abs_minmax_box(zy_tag_t object, double *box);
int ZY_ROUTE_unset_shadow_for_view(zy_tag_t view);
int ZY_ROUTE_is_port_connected(zy_tag_t port, bool *connected);
int ZY_ROUTE_create_iso_drawing(void *data);

/* --- Part-library tables and views (earliest interface level only) -------------------
 * The part library routing reads (ZYHOST_ROUTING_PART_LIBRARY in the
 * routing folders ZYHOST_ROUTING_DIRS), loaded whole: its views (trees of
 * nodes: an identifier, a name, a bitmap name kept as text, a filter of
 * characteristics, subnodes, a part table) and part tables (a name, a
 * description, columns with a title and a type, rows of values: the
 * library's part entries).  One library and one view are loaded at a time;
 * each table is not loaded, loaded with its header only, or whole.
 * Libraries, views, nodes and tables are named by handles of what is
 * loaded now; a handle of an earlier load gives 1525209, like asking data
 * of a table that is not loaded whole.  Texts handed out are the caller's
 * (ZY_free), arrays of texts too (ZY_free_string_array, as many as the
 * count, the columns or the rows say), characteristic arrays are released
 * with ZY_ROUTE_free_charx_array and part records with
 * ZY_EPLIB_free_match_results.  Codes: 1525009 a name, index or value out
 * of range; 1525026 a missing out-pointer, or a block to free that the host
 * did not hand out (a second release included); 1525170 to 1525172 the
 * library file (none, not a library, beyond its limits); 1525209 nothing
 * loaded for the handle. */
#define ZY_EPLIB_TABLE_NOT_LOADED 0
#define ZY_EPLIB_TABLE_HEADER     1
#define ZY_EPLIB_TABLE_WHOLE      2
/* A library's type: 1 it names no external library, 2 it names some. */
#define ZY_EPLIB_TYPE_LOCAL    1
#define ZY_EPLIB_TYPE_EXTERNAL 2
/* The routine of a traversal: non-zero stops the walk (and is its result). */
typedef int (*ZY_EPLIB_node_routine_t)(int node, void *data);

/* Loads the library of that leaf name (NULL or "": the one in force); with
 * `load_tables` non-zero every table whole, else none.  The names of its
 * views and tables. */
int ZY_EPLIB_load_part_library(const char *name, int load_tables, int *library, int *type, int *num_views,
                               char ***view_names, int *num_tables, char ***table_names);
int ZY_EPLIB_unload_part_library(int library);
int ZY_EPLIB_ask_plib_type(int library, int *type);
/* The name of the library's first view (NULL when it has none). */
int ZY_EPLIB_ask_plib_view(int library, char **view_name);
/* The leaf names of the external libraries it names. */
int ZY_EPLIB_ask_ext_plib(int library, int *num_libraries, char ***names);
/* The titles of the characteristics that name a member, a part and a part
 * number ("MEMBER_NAME", "PART_NAME", "PART_NUMBER" unless the library
 * says otherwise). */
int ZY_EPLIB_ask_member_name(int library, char **title);
int ZY_EPLIB_ask_part_name(int library, char **title);
int ZY_EPLIB_ask_part_number(int library, char **title);
/* Loads a view of the loaded library (NULL or "": its first). */
int ZY_EPLIB_load_part_library_view(const char *name, int *view);
int ZY_EPLIB_unload_part_lib_view(int view);
int ZY_EPLIB_set_plib_view_name(int view, const char *name);
int ZY_EPLIB_ask_plib_view_name(int view, char **name);
int ZY_EPLIB_ask_plib_view_top(int view, int *node);
int ZY_EPLIB_ask_plv_node_ident(int node, char **ident);
int ZY_EPLIB_ask_plv_node_name(int node, char **name);
int ZY_EPLIB_ask_plv_node_bitmap(int node, char **bitmap);
/* The filter as one part record (ZY_EPLIB_free_match_results(1, ...)). */
int ZY_EPLIB_ask_plv_node_filter(int node, ZY_EPLIB_part_lib_part_t **filter);
int ZY_EPLIB_ask_plv_node_subnodes(int node, int *num_subnodes, int **subnodes);
/* The node's table, not loaded until asked (0 for none). */
int ZY_EPLIB_ask_plv_node_table(int node, int *table);
/* The routine for each node of the view, depth first (a node, then its
 * subnodes in order), until it answers non-zero, which is then the
 * result.  A routine that unloads the library or view ends the walk. */
int ZY_EPLIB_traverse_plv_nodes(int view, ZY_EPLIB_node_routine_t routine, void *data);
/* A table of the loaded library by name, not loaded. */
int ZY_EPLIB_init_part_table(const char *name, int *table);
int ZY_EPLIB_load_part_table(int table, int *num_rows);
int ZY_EPLIB_load_part_table_header(int table, int *num_columns);
/* ZY_EPLIB_TABLE_*. */
int ZY_EPLIB_ask_part_table_loaded(int table, int *state);
/* Loaded whole; false also before initialisation and on any failure. */
bool ZY_EPLIB_is_part_table_loaded(int table);
int ZY_EPLIB_unload_part_table(int table);
/* Keeps the header. */
int ZY_EPLIB_unload_part_table_data(int table);
int ZY_EPLIB_ask_part_table_name(int table, char **name);
int ZY_EPLIB_ask_part_table_desc(int table, char **description);
int ZY_EPLIB_ask_part_table_n_rows(int table, int *num_rows);
int ZY_EPLIB_ask_part_table_n_cols(int table, int *num_columns);
int ZY_EPLIB_ask_part_table_size(int table, int *num_rows, int *num_columns);
/* The columns as characteristics without values (type and title). */
int ZY_EPLIB_ask_part_table_columns(int table, int *num_columns, ZY_EPLIB_charx_t **columns);
/* Every row as a part record (as many as the rows). */
int ZY_EPLIB_ask_part_table_data(int table, ZY_EPLIB_part_lib_part_t **rows);
/* A row's values as texts (as many as the columns; "" where it has none). */
int ZY_EPLIB_ask_part_table_row_dat(int table, int row, char ***values);
int ZY_EPLIB_ask_part_table_row_chx(int table, int row, int *num_charx, ZY_EPLIB_charx_t **charx);
/* A column's values as texts (as many as the rows). */
int ZY_EPLIB_ask_part_table_col_dat(int table, int column, char ***values);
int ZY_EPLIB_ask_part_table_col_chx(int table, int column, int *num_charx, ZY_EPLIB_charx_t **charx);
int ZY_EPLIB_ask_part_table_datum(int table, int row, int column, char **value);
/* The part entries of the loaded library (`kinds` 0 parts, 1 stock, 2
 * both) or of a table loaded whole holding every characteristic given:
 * always an array (none: 0 records). */
int ZY_EPLIB_match_charx_in_plib(int library, int num_charx, const ZY_EPLIB_charx_t *charx, int kinds,
                                 int *num_matches, ZY_EPLIB_part_lib_part_t **matches);
int ZY_EPLIB_match_charx_in_table(int table, int num_charx, const ZY_EPLIB_charx_t *charx, int *num_matches,
                                  ZY_EPLIB_part_lib_part_t **matches);
int ZY_EPLIB_free_match_results(int num_matches, ZY_EPLIB_part_lib_part_t *matches);

ZY_END_C

#ifdef __cplusplus
/* Checked tag conversions of the routing layer (C++ linkage at the
 * current level, plain names at the earlier ones): NULL for NULL_TAG; a
 * deleted tag and an object of another class raise the host's errors
 * (3525001, 3525002) for the caller's handler. */
namespace TRX {
namespace OM {
class Object;
}
}
TRX::OM::Object *ZY_ROUTE__ask_tagged_object_of_tag(zy_tag_t tag);
TRX::OM::Object *ZY_ROUTE__ask_smart_object_of_tag(zy_tag_t tag);
TRX::OM::Object *ZY_ROUTE__ask_old_bend_corner_of_tag(zy_tag_t tag);
TRX::OM::Object *ZY_ROUTE__ask_corner_of_tag(zy_tag_t tag);
TRX::OM::Object *ZY_ROUTE__ask_built_in_path_of_tag(zy_tag_t tag);
/* The construction check of a stock-binding interface object on the tag's
 * object (under checking only): raises 1525026 when the object does not
 * bind stock. */
void ZY_ROUTE__check_interface_cast(zy_tag_t tag);
#endif

/* Port placement, multiports, connections and locks. */
#include "zy_route_ports.h"

#endif
