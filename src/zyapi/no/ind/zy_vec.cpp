// Vector arithmetic on 2-, 3- and 4-vectors.  Every export has the trace
// hooks and nothing else of the frame: no initialisation check, and no
// handler, since nothing here can raise (the host's vector routines report
// degenerate input by their result).  The arithmetic is the inline helpers
// of zy_vecmath.h; unitizing, perpendiculars, the parallel and perpendicular
// tests, the angle between vectors and the 2D decomposition are the host's.
//
// Null arrays: exports without a status do nothing (a scalar or logical
// result they can write is set to 0); exports with a status return the code
// of the first null argument.
#include "zy_vec.h"

#include "host/math/math.h"
#include "zy_frame.h"
#include "zy_vecmath.h"

namespace vm = zy::vm;

namespace {
template <class... P>
inline bool zy_vec_all_set(const P*... p) {
    return (... && (p != nullptr));
}
inline void set_logical(zy_logical_t* out, bool ok, bool value) {
    if (out) *out = ok && value ? 1 : 0;
}
}  // namespace

// ---- 2-vectors ----------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_add(const double a[2], const double b[2], double r[2]) {
    ZY_TRACE("ZY_VEC2_add");
    if (zy_vec_all_set(a, b, r)) vm::add<2>(a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_sub(const double a[2], const double b[2], double r[2]) {
    ZY_TRACE("ZY_VEC2_sub");
    if (zy_vec_all_set(a, b, r)) vm::sub<2>(a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_negate(const double a[2], double r[2]) {
    ZY_TRACE("ZY_VEC2_negate");
    if (zy_vec_all_set(a, r)) vm::negate<2>(a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_scale(double s, const double a[2], double r[2]) {
    ZY_TRACE("ZY_VEC2_scale");
    if (zy_vec_all_set(a, r)) vm::scale<2>(s, a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_affine_comb(const double a[2], double s, const double b[2],
        double r[2]) {
    ZY_TRACE("ZY_VEC2_affine_comb");
    if (zy_vec_all_set(a, b, r)) vm::affine_comb<2>(a, s, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_convex_comb(double t, const double a[2], const double b[2],
        double r[2]) {
    ZY_TRACE("ZY_VEC2_convex_comb");
    if (zy_vec_all_set(a, b, r)) vm::convex_comb<2>(t, a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_linear_comb(double c1, const double a[2], double c2,
        const double b[2], double r[2]) {
    ZY_TRACE("ZY_VEC2_linear_comb");
    if (zy_vec_all_set(a, b, r)) vm::linear_comb<2>(c1, a, c2, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_midpt(const double a[2], const double b[2], double r[2]) {
    ZY_TRACE("ZY_VEC2_midpt");
    if (zy_vec_all_set(a, b, r)) vm::midpt<2>(a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_copy(const double a[2], double r[2]) {
    ZY_TRACE("ZY_VEC2_copy");
    if (zy_vec_all_set(a, r)) vm::copy<2>(a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_vec3(const double a[2], double r[3]) {
    ZY_TRACE("ZY_VEC2_vec3");
    if (!zy_vec_all_set(a, r)) return;
    const double x = a[0], y = a[1];
    r[0] = x;
    r[1] = y;
    r[2] = 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_dot(const double a[2], const double b[2], double* dot) {
    ZY_TRACE("ZY_VEC2_dot");
    if (dot) *dot = zy_vec_all_set(a, b) ? vm::dot<2>(a, b) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_cross(const double a[2], const double b[2], double* cross) {
    ZY_TRACE("ZY_VEC2_cross");
    if (cross) *cross = zy_vec_all_set(a, b) ? vm::cross2(a, b) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_mag(const double a[2], double* magnitude) {
    ZY_TRACE("ZY_VEC2_mag");
    if (magnitude) *magnitude = a ? vm::mag<2>(a) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_distance(const double a[2], const double b[2],
        double* distance) {
    ZY_TRACE("ZY_VEC2_distance");
    if (distance) *distance = zy_vec_all_set(a, b) ? vm::distance<2>(a, b) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_rotate(const double a[2], double angle, double r[2]) {
    ZY_TRACE("ZY_VEC2_rotate");
    if (zy_vec_all_set(a, r)) vm::rotate2(a, angle, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_is_equal(const double a[2], const double b[2], double tolerance,
        zy_logical_t* is_equal) {
    ZY_TRACE("ZY_VEC2_is_equal");
    const bool ok = zy_vec_all_set(a, b);
    set_logical(is_equal, ok, ok && vm::is_equal<2>(a, b, tolerance));
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_is_zero(const double a[2], double tolerance,
        zy_logical_t* is_zero) {
    ZY_TRACE("ZY_VEC2_is_zero");
    set_logical(is_zero, a != nullptr, a && vm::is_zero<2>(a, tolerance));
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_is_parallel(const double a[2], const double b[2],
        double tolerance, zy_logical_t* is_parallel) {
    ZY_TRACE("ZY_VEC2_is_parallel");
    const bool ok = zy_vec_all_set(a, b);
    set_logical(is_parallel, ok, ok && VEC2_is_parallel(a, b, tolerance));
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_is_perpendicular(const double a[2], const double b[2],
        double tolerance, zy_logical_t* is_perp) {
    ZY_TRACE("ZY_VEC2_is_perpendicular");
    const bool ok = zy_vec_all_set(a, b);
    set_logical(is_perp, ok, ok && VEC2_is_perpendicular(a, b, tolerance));
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC2_ask_perpendicular(const double a[2], double r[2]) {
    ZY_TRACE("ZY_VEC2_ask_perpendicular");
    if (zy_vec_all_set(a, r)) VEC2_ask_perpendicular(a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_VEC2_unitize(const double a[2], double tolerance, double* magnitude,
        double r[2]) {
    ZY_TRACE("ZY_VEC2_unitize");
    ZY_CHECK_ARG(a, 1);
    ZY_CHECK_ARG(magnitude, 3);
    ZY_CHECK_ARG(r, 4);
    return VEC2_unitize(a, tolerance, magnitude, r) ? 0 : 1;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_VEC2_components(const double a[2], const double b[2],
        const double c[2], double tolerance, double* s, double* t) {
    ZY_TRACE("ZY_VEC2_components");
    ZY_CHECK_ARG(a, 1);
    ZY_CHECK_ARG(b, 2);
    ZY_CHECK_ARG(c, 3);
    ZY_CHECK_ARG(s, 5);
    ZY_CHECK_ARG(t, 6);
    return VEC2_components(a, b, c, tolerance, s, t) ? 0 : 1;
}

// ---- 3-vectors ----------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_add(const double a[3], const double b[3], double r[3]) {
    ZY_TRACE("ZY_VEC3_add");
    if (zy_vec_all_set(a, b, r)) vm::add<3>(a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_sub(const double a[3], const double b[3], double r[3]) {
    ZY_TRACE("ZY_VEC3_sub");
    if (zy_vec_all_set(a, b, r)) vm::sub<3>(a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_negate(const double a[3], double r[3]) {
    ZY_TRACE("ZY_VEC3_negate");
    if (zy_vec_all_set(a, r)) vm::negate<3>(a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_scale(double s, const double a[3], double r[3]) {
    ZY_TRACE("ZY_VEC3_scale");
    if (zy_vec_all_set(a, r)) vm::scale<3>(s, a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_affine_comb(const double a[3], double s, const double b[3],
        double r[3]) {
    ZY_TRACE("ZY_VEC3_affine_comb");
    if (zy_vec_all_set(a, b, r)) vm::affine_comb<3>(a, s, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_convex_comb(double t, const double a[3], const double b[3],
        double r[3]) {
    ZY_TRACE("ZY_VEC3_convex_comb");
    if (zy_vec_all_set(a, b, r)) vm::convex_comb<3>(t, a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_linear_comb(double c1, const double a[3], double c2,
        const double b[3], double r[3]) {
    ZY_TRACE("ZY_VEC3_linear_comb");
    if (zy_vec_all_set(a, b, r)) vm::linear_comb<3>(c1, a, c2, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_midpt(const double a[3], const double b[3], double r[3]) {
    ZY_TRACE("ZY_VEC3_midpt");
    if (zy_vec_all_set(a, b, r)) vm::midpt<3>(a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_copy(const double a[3], double r[3]) {
    ZY_TRACE("ZY_VEC3_copy");
    if (zy_vec_all_set(a, r)) vm::copy<3>(a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_dot(const double a[3], const double b[3], double* dot) {
    ZY_TRACE("ZY_VEC3_dot");
    if (dot) *dot = zy_vec_all_set(a, b) ? vm::dot<3>(a, b) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_mag(const double a[3], double* magnitude) {
    ZY_TRACE("ZY_VEC3_mag");
    if (magnitude) *magnitude = a ? vm::mag<3>(a) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_distance(const double a[3], const double b[3],
        double* distance) {
    ZY_TRACE("ZY_VEC3_distance");
    if (distance) *distance = zy_vec_all_set(a, b) ? vm::distance<3>(a, b) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_is_equal(const double a[3], const double b[3], double tolerance,
        zy_logical_t* is_equal) {
    ZY_TRACE("ZY_VEC3_is_equal");
    const bool ok = zy_vec_all_set(a, b);
    set_logical(is_equal, ok, ok && vm::is_equal<3>(a, b, tolerance));
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_is_zero(const double a[3], double tolerance,
        zy_logical_t* is_zero) {
    ZY_TRACE("ZY_VEC3_is_zero");
    set_logical(is_zero, a != nullptr, a && vm::is_zero<3>(a, tolerance));
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_is_parallel(const double a[3], const double b[3],
        double tolerance, zy_logical_t* is_parallel) {
    ZY_TRACE("ZY_VEC3_is_parallel");
    const bool ok = zy_vec_all_set(a, b);
    set_logical(is_parallel, ok, ok && VEC3_is_parallel(a, b, tolerance));
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_is_perpendicular(const double a[3], const double b[3],
        double tolerance, zy_logical_t* is_perp) {
    ZY_TRACE("ZY_VEC3_is_perpendicular");
    const bool ok = zy_vec_all_set(a, b);
    set_logical(is_perp, ok, ok && VEC3_is_perpendicular(a, b, tolerance));
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_ask_perpendicular(const double a[3], double r[3]) {
    ZY_TRACE("ZY_VEC3_ask_perpendicular");
    if (zy_vec_all_set(a, r)) VEC3_ask_perpendicular(a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_VEC3_unitize(const double a[3], double tolerance, double* magnitude,
        double r[3]) {
    ZY_TRACE("ZY_VEC3_unitize");
    ZY_CHECK_ARG(a, 1);
    ZY_CHECK_ARG(magnitude, 3);
    ZY_CHECK_ARG(r, 4);
    return VEC3_unitize(a, tolerance, magnitude, r) ? 0 : 1;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_cross(const double a[3], const double b[3], double r[3]) {
    ZY_TRACE("ZY_VEC3_cross");
    if (zy_vec_all_set(a, b, r)) vm::Cross3(a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_triple(const double a[3], const double b[3], const double c[3],
        double* triple) {
    ZY_TRACE("ZY_VEC3_triple");
    if (triple) *triple = zy_vec_all_set(a, b, c) ? vm::triple(a, b, c) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_angle_between(const double a[3], const double b[3],
        const double reference[3], double* angle) {
    ZY_TRACE("ZY_VEC3_angle_between");
    if (angle) *angle = zy_vec_all_set(a, b, reference) ? VEC3_angle_between(a, b, reference) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_VEC3_distance_to_plane(const double q[3], const double p[3],
        const double n[3], double tolerance, double* distance) {
    ZY_TRACE("ZY_VEC3_distance_to_plane");
    ZY_CHECK_ARG(q, 1);
    ZY_CHECK_ARG(p, 2);
    ZY_CHECK_ARG(n, 3);
    ZY_CHECK_ARG(distance, 5);
    const double nn = vm::dot<3>(n, n);
    if (nn <= tolerance * tolerance) {
        *distance = 0.0;
        return 1;
    }
    double d[3];
    vm::sub<3>(q, p, d);
    *distance = vm::dot<3>(d, n) / std::sqrt(nn);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_vec2(const double a[3], double r[2]) {
    ZY_TRACE("ZY_VEC3_vec2");
    if (!zy_vec_all_set(a, r)) return;
    const double x = a[0], y = a[1];
    r[0] = x;
    r[1] = y;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_vec4(const double a[3], double r[4]) {
    ZY_TRACE("ZY_VEC3_vec4");
    if (!zy_vec_all_set(a, r)) return;
    const double x = a[0], y = a[1], z = a[2];
    r[0] = x;
    r[1] = y;
    r[2] = z;
    r[3] = 1.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC3_vec4_homogen(const double a[3], double w, double r[4]) {
    ZY_TRACE("ZY_VEC3_vec4_homogen");
    if (!zy_vec_all_set(a, r)) return;
    const double x = a[0] * w, y = a[1] * w, z = a[2] * w;
    r[0] = x;
    r[1] = y;
    r[2] = z;
    r[3] = w;
}

// ---- 4-vectors ----------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC4_copy(const double a[4], double r[4]) {
    ZY_TRACE("ZY_VEC4_copy");
    if (zy_vec_all_set(a, r)) vm::copy<4>(a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC4_scale(double s, const double a[4], double r[4]) {
    ZY_TRACE("ZY_VEC4_scale");
    if (zy_vec_all_set(a, r)) vm::scale<4>(s, a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC4_vec3(const double a[4], double r[3]) {
    ZY_TRACE("ZY_VEC4_vec3");
    if (zy_vec_all_set(a, r)) vm::copy<3>(a, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC4_vec3_homogen(const double a[4], double r[3]) {
    ZY_TRACE("ZY_VEC4_vec3_homogen");
    if (!zy_vec_all_set(a, r)) return;
    const double w = vm::homogeneous_divisor(a[3]);
    const double x = a[0] / w, y = a[1] / w, z = a[2] / w;
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC4_is_equal(const double a[4], const double b[4], double tolerance,
        zy_logical_t* is_equal) {
    ZY_TRACE("ZY_VEC4_is_equal");
    const bool ok = zy_vec_all_set(a, b);
    set_logical(is_equal, ok, ok && vm::is_equal4(a, b, tolerance));
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_VEC4_is_zero(const double a[4], double tolerance,
        zy_logical_t* is_zero) {
    ZY_TRACE("ZY_VEC4_is_zero");
    set_logical(is_zero, a != nullptr, a && vm::is_zero4(a, tolerance));
}
