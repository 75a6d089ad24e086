// The clearance of two placed bodies, from the kernel's distance and
// common volume.
#include "host/kernel/clearance.h"

#include "host/error/error.h"
#include "host/kernel/base.h"

namespace KN {

Clearance clearance(const Entity& a, const Entity& b, double zone) {
    if (a.kind != entity_body || b.kind != entity_body)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "clearance of entities that are not bodies");
    Clearance c;
    c.distance = min_distance(a, b, c.point1, c.point2);
    if (c.distance > KN_distance_tolerance) {
        c.kind = zone > 0 && c.distance <= zone + KN_distance_tolerance ? clearance_soft : clearance_clear;
        return c;
    }
    c.distance = 0;
    c.kind = common_volume(a, b) > 0 ? clearance_hard : clearance_touching;
    return c;
}

}  // namespace KN
