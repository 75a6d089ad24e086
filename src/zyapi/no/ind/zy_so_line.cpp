// Smart lines: between two points.
#include "zy_so_internal.h"

ZY_API(cpe) int ZY_SO_create_line_two_points(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t points[2],
                                             zy_tag_t* line) {
    ZY_CLAIM("ZY_SO_create_line_two_points");
    return ZY_SO_CREATOR("ZY_SO_create_line_two_points", part, line,
                         ({1, part}, {3, zy_so::all_there(points, 2)}, {4, line}),
                         [&] { return zy_so::spec(update, TRX::SO_parms::line_two_points, {points[0], points[1]}); });
}
