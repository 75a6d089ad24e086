#include "host/curve/evaluator.h"

#include <new>

#include "host/curve/curve.h"
#include "host/sm/sm.h"

namespace {
EVC_curve_type_t evaluator_type_of(const KN::Curve& c) {
    switch (KN::ask_kind(c)) {
        case KN::curve_line: return EVC_line;
        case KN::curve_circle: return EVC_arc;
        case KN::curve_ellipse: return EVC_ellipse;
        case KN::curve_parabola: return EVC_parabola;
        case KN::curve_hyperbola: return EVC_hyperbola;
        case KN::curve_bspline: return EVC_bcurve;
        default: return EVC_other;
    }
}

EVC_p_t make(const KN::Curve& c, tag_t source) {
    const EVC_curve_type_t type = evaluator_type_of(c);
    void* block = SM_alloc(sizeof(ZY_CURVE_struct_s));
    EVC_p_t e = new (block) ZY_CURVE_struct_s;
    e->curve = c;
    e->source = source;
    e->type = type;
    return e;
}
}  // namespace

EVC_p_t EVC_initialize(tag_t curve) { return make(CURVE_ask_kernel_curve(curve), curve); }

EVC_p_t EVC_copy(EVC_p_t evaluator) { return make(evaluator->curve, evaluator->source); }

void EVC_free(EVC_p_t evaluator) {
    if (!evaluator) return;
    evaluator->~ZY_CURVE_struct_s();
    SM_free(evaluator);
}
