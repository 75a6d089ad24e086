// The intersection of two curves nearest to a point.
#include "zw5900.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy5930(const zy_tag_t* curve1, const zy_tag_t* curve2, const double near[3], double* t1, double* t2,
                        double point[3], int* status) {
    ZY_LEGACY_STATUS(zy5930, traced, no_init_test, no_handler, not_retiring, status) {
        if (!curve1 || !curve2 || !near || !t1 || !t2 || !point) return *status;
        if (es0017(*curve1) != 1 || es0017(*curve2) != 1) return -1;
        if (!zw5900::has_range(*curve1) || !zw5900::has_range(*curve2)) return -1;
        int found = -1;
        {
            zw5900::IntersectFlag flag;
            double mapped[3];
            map13(near, mapped);
            em10(curve1, curve2, mapped, &found, point, t1, t2);
        }
        if (found == 1) {
            *t1 = es0330(curve1, t1);
            *t2 = es0330(curve2, t2);
        }
        return found;
    } ZY_LEGACY_END;
}
