// Smart arcs: through three points, about a centre, from a radius and two
// angles, in the plane of a transformation.
#include "zy_so_internal.h"

using SoKind = TRX::SO_parms;

ZY_API(cpe) int ZY_SO_create_arc_three_points(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t points[3],
                                              zy_tag_t* arc) {
    ZY_CLAIM("ZY_SO_create_arc_three_points");
    return ZY_SO_CREATOR("ZY_SO_create_arc_three_points", part, arc,
                         ({1, part}, {3, zy_so::all_there(points, 3)}, {4, arc}),
                         [&] { return zy_so::spec(update, SoKind::arc_three_points, {points[0], points[1], points[2]}); });
}

ZY_API(cpe) int ZY_SO_create_arc_center_2_pnts(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t points[3],
                                               zy_tag_t* arc) {
    ZY_CLAIM("ZY_SO_create_arc_center_2_pnts");
    return ZY_SO_CREATOR("ZY_SO_create_arc_center_2_pnts", part, arc,
                         ({1, part}, {3, zy_so::all_there(points, 3)}, {4, arc}), [&] {
                             return zy_so::spec(update, SoKind::arc_center_two_points, {points[0], points[1], points[2]});
                         });
}

ZY_API(cpe) int ZY_SO_create_arc_radius_angles(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t radius,
                                               zy_tag_t xform, zy_tag_t angles[2], zy_tag_t* arc) {
    ZY_CLAIM("ZY_SO_create_arc_radius_angles");
    return ZY_SO_CREATOR("ZY_SO_create_arc_radius_angles", part, arc,
                         ({1, part}, {3, radius}, {4, xform}, {5, zy_so::all_there(angles, 2)}, {6, arc}), [&] {
                             return zy_so::spec(update, SoKind::arc_radius_angles, {radius, xform, angles[0], angles[1]});
                         });
}

ZY_API(cpe) int ZY_SO_create_arc_xform_2_points(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t xform,
                                                zy_tag_t points[2], zy_tag_t* arc) {
    ZY_CLAIM("ZY_SO_create_arc_xform_2_points");
    return ZY_SO_CREATOR("ZY_SO_create_arc_xform_2_points", part, arc,
                         ({1, part}, {3, xform}, {4, zy_so::all_there(points, 2)}, {5, arc}),
                         [&] { return zy_so::spec(update, SoKind::arc_xform_two_points, {xform, points[0], points[1]}); });
}
