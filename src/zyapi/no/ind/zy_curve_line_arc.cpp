// Lines and arcs by constraints: the equality tests of two lines and of two
// arcs within fixed tolerances.
#include <cmath>
#include <memory>

#include "host/curve/evaluator.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_frame.h"

namespace {
constexpr double kLineArcDistance2 = 1e-20;  // squared distance of points and axes
constexpr double kLineArcValue = 1e-10;      // radius and parameter limits

using LineArcEval = std::unique_ptr<ZY_CURVE_struct_s, void (*)(ZY_CURVE_struct_s*)>;
LineArcEval line_arc_eval(zy_tag_t curve) { return LineArcEval(EVC_initialize(curve), EVC_free); }

bool line_arc_apart(const double* a, const double* b) {
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return !(dx * dx + dy * dy + dz * dz <= kLineArcDistance2);
}

// The conic data of an evaluator of `type`, else the kernel's code.
KN::ConicData line_arc_data(const LineArcEval& e, EVC_curve_type_t type) {
    if (e->type != type) ERROR_raise("zy_curve_line_arc", __LINE__, KN_ERR_not_this_kind, "not a %s", type == EVC_line ? "line" : "arc");
    return KN::ask_conic(e->curve);
}
}  // namespace

// Both tests catch host failures at their edge and return their code (no
// exception may cross the C boundary), and free their evaluators.
ZY_API(cp) int ZY_CURVE_LINE_ARC__is_line_equal(zy_tag_t line1, zy_tag_t line2) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_CURVE_LINE_ARC__is_line_equal");
    ZY_TRY {
        LineArcEval e1 = line_arc_eval(line1), e2 = line_arc_eval(line2);
        const KN::ConicData a = line_arc_data(e1, EVC_line), b = line_arc_data(e2, EVC_line);
        double s1[3], s2[3], t1[3], t2[3];
        KN::evaluate(e1->curve, a.range.start, 0, s1);
        KN::evaluate(e2->curve, b.range.start, 0, s2);
        KN::evaluate(e1->curve, a.range.end, 0, t1);
        KN::evaluate(e2->curve, b.range.end, 0, t2);
        if (line_arc_apart(s1, s2) || line_arc_apart(t1, t2) || line_arc_apart(a.frame.x, b.frame.x)) return 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CURVE_LINE_ARC__is_arc_equal(zy_tag_t arc1, zy_tag_t arc2) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_CURVE_LINE_ARC__is_arc_equal");
    ZY_TRY {
        LineArcEval e1 = line_arc_eval(arc1), e2 = line_arc_eval(arc2);
        const KN::ConicData a = line_arc_data(e1, EVC_arc), b = line_arc_data(e2, EVC_arc);
        if (!(std::fabs(a.r1 - b.r1) <= kLineArcValue) || !(std::fabs(a.range.start - b.range.start) <= kLineArcValue) ||
            !(std::fabs(a.range.end - b.range.end) <= kLineArcValue))
            return 1;
        if (line_arc_apart(a.frame.origin, b.frame.origin) || line_arc_apart(a.frame.x, b.frame.x) ||
            line_arc_apart(a.frame.y, b.frame.y))
            return 1;
        return 0;
    }
    ZY_CATCH;
}
