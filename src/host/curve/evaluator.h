// The host's curve evaluator: a handle on the kernel curve of any curve
// source (wireframe curves, edges), made once and asked many times.  The
// interface hands it out as ZY_CURVE_struct_s; it lives in a block of the
// host allocator from EVC_initialize (or EVC_copy) to EVC_free.
#pragma once
#include <vector>

#include "host/kernel/curves.h"
#include "host/om/om.h"

// Kinds as the evaluator service numbers them.
enum EVC_curve_type_t {
    EVC_other = 0,
    EVC_line = 2,
    EVC_arc = 3,
    EVC_ellipse = 4,
    EVC_parabola = 5,
    EVC_hyperbola = 6,
    EVC_bcurve = 8,
};

struct ZY_CURVE_struct_s {
    KN::Curve curve;
    tag_t source = 0;  // the object it was made for
    EVC_curve_type_t type = EVC_other;
};
using EVC_p_t = ZY_CURVE_struct_s*;

// Raises the geometry service's code for an object without a curve.
EVC_p_t EVC_initialize(tag_t curve);
EVC_p_t EVC_copy(EVC_p_t evaluator);
void EVC_free(EVC_p_t evaluator);
