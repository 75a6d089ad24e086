// The directions of curve strings for the free-form builders: a string
// runs from the end of its first curve or edge nearer the point the user
// picked it at.  An edge answers with its kernel curve (the topology's
// curve source), so no copy of it is made for the question.
#include <cmath>

#include "host/curve/curve.h"
#include "host/kernel/curves.h"
#include "host/legacy/geometry.h"
#include "zy_frame.h"
#include "zy_modl.h"

namespace {
constexpr int kFfDirNoCurve = 875033;  // no curve or edge with geometry
constexpr int kFfDirCurveClass = 1;    // es0017: a curve object
constexpr int kFfDirEdgeClass = 5;     // es0017: an edge

double ff_dir_distance(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
}  // namespace

ZY_API(cpe) int ZY_MODL_get_curve_edge_direction(double point[3], zy_tag_t curve_or_edge, int* direction) {
    ZY_TRACE("ZY_MODL_get_curve_edge_direction");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 1);
    ZY_CHECK_ARG(direction != nullptr, 3);
    *direction = 0;
    ZY_TRY {
        const int cls = TAG_ask_pointer_of_tag(curve_or_edge) ? es0017(curve_or_edge) : 0;
        if ((cls != kFfDirCurveClass && cls != kFfDirEdgeClass) || !CURVE_has_kernel_curve(curve_or_edge))
            return kFfDirNoCurve;
        const KN::Curve c = CURVE_ask_kernel_curve(curve_or_edge);
        const KN::Range r = KN::ask_range(c);
        double start[3], end[3];
        KN::evaluate(c, r.start, 0, start);
        KN::evaluate(c, r.end, 0, end);
        *direction = ff_dir_distance(point, start) <= ff_dir_distance(point, end) ? 1 : -1;
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_assign_string_directions(double points[][3], string_list* strings) {
    ZY_TRACE("ZY_MODL_assign_string_directions");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(points != nullptr || (strings && strings->count <= 0), 1);
    ZY_CHECK_ARG(strings != nullptr, 2);
    ZY_CHECK_ARG(strings->count <= 0 || (strings->sizes && strings->directions && strings->objects), 2);
    long first = 0;
    for (int i = 0; i < strings->count; ++i) {
        ZY_CHECK_ARG(strings->sizes[i] >= 1, 2);
        int direction = 0;
        if (int rc = ZY_MODL_get_curve_edge_direction(points[i], strings->objects[first], &direction)) return rc;
        strings->directions[i] = direction;
        first += strings->sizes[i];
    }
    return 0;
}
