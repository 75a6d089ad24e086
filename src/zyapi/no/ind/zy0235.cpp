// The angle of a point about a centre in the XY plane.
#include <cmath>

#include "host/curve/conic_form.h"
#include "zy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy0235(const double centre[2], const double point[2], double* angle) {
    ZY_LEGACY_VOID(zy0235, untraced, no_init_test, no_handler, not_retiring) {
        if (!centre || !point || !angle) return;
        const double dx = point[0] - centre[0], dy = point[1] - centre[1];
        const double r = std::hypot(dx, dy);
        // On the X axis through the centre (or on the centre): exactly 0 or pi.
        if (h805(point[0] - r, centre[0])) {
            *angle = 0;
        } else if (h805(point[0] + r, centre[0])) {
            *angle = M_PI;
        } else {
            *angle = h053(dy / r, dx / r);
        }
    } ZY_LEGACY_END;
}
