// Matrix arithmetic on 2 x 2, 3 x 3 and 4 x 4 matrices stored row by row.
// Every export has the trace hooks and nothing else of the frame: no
// initialisation check, and no handler, since nothing here can raise (the
// host's matrix routines report degenerate input by their result).  The
// library computes the parts, vector products, transposes, determinants and
// the 2 x 2 products itself with the inline helpers of zy_vecmath.h; the
// 3 x 3 and 4 x 4 products, orthonormalising, inverting and building
// rotations, mirrors, scalings and coordinate-system changes are the host's.
//
// Null arrays: exports without a status do nothing (a scalar result they can
// write is set to 0); exports with a status return the code of the first
// null argument.
#include "zy_mtx.h"

#include <cstring>

#include "host/math/math.h"
#include "zy_frame.h"
#include "zy_vecmath.h"

namespace vm = zy::vm;

namespace {
template <class... P>
inline bool all_set(const P*... p) {
    return (... && (p != nullptr));
}

// The host's records, filled from and copied back to the caller's arrays.
inline TRX::Math::Vector3 vector3(const double* v) { return TRX::Math::Vector3{v[0], v[1], v[2]}; }
inline TRX::Math::Point3 point3(const double* v) { return TRX::Math::Point3{v[0], v[1], v[2]}; }
template <class M>
inline M record(const double* m) {
    M r;
    std::memcpy(r.m, m, sizeof r.m);
    return r;
}
template <class M>
inline void put(const M& r, double* m) {
    std::memcpy(m, r.m, sizeof r.m);
}

// Writes rows 0 to 2 of a 4 x 4 from a 3 x 3 part and a fourth column.
inline void put_rotation(const double* rot, double* m) {
    double t[9];
    vm::copy<9>(rot, t);
    for (int i = 0; i < 3; ++i) vm::copy<3>(t + 3 * i, m + 4 * i);
}
inline void put_translation(const double* tr, double* m) {
    const double x = tr[0], y = tr[1], z = tr[2];
    m[3] = x;
    m[7] = y;
    m[11] = z;
}

constexpr double kInitTolerance = 1e-10;
}  // namespace

// ---- building, copying, transposing -------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX2_identity(double r[4]) {
    ZY_TRACE("ZY_MTX2_identity");
    if (r) vm::identity<2>(r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_identity(double r[9]) {
    ZY_TRACE("ZY_MTX3_identity");
    if (r) vm::identity<3>(r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_identity(double r[16]) {
    ZY_TRACE("ZY_MTX4_identity");
    if (r) vm::identity<4>(r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX2_copy(const double m[4], double r[4]) {
    ZY_TRACE("ZY_MTX2_copy");
    if (all_set(m, r)) vm::copy<4>(m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_copy(const double m[9], double r[9]) {
    ZY_TRACE("ZY_MTX3_copy");
    if (all_set(m, r)) vm::copy<9>(m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_copy(const double m[16], double r[16]) {
    ZY_TRACE("ZY_MTX4_copy");
    if (all_set(m, r)) vm::copy<16>(m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX2_transpose(const double m[4], double r[4]) {
    ZY_TRACE("ZY_MTX2_transpose");
    if (all_set(m, r)) vm::transpose<2>(m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_transpose(const double m[9], double r[9]) {
    ZY_TRACE("ZY_MTX3_transpose");
    if (all_set(m, r)) vm::transpose<3>(m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_transpose(const double m[16], double r[16]) {
    ZY_TRACE("ZY_MTX4_transpose");
    if (all_set(m, r)) vm::transpose<4>(m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MTX2_initialize(const double x[2], const double y[2], double r[4]) {
    ZY_TRACE("ZY_MTX2_initialize");
    ZY_CHECK_ARG(x, 1);
    ZY_CHECK_ARG(y, 2);
    ZY_CHECK_ARG(r, 3);
    MTX2_s out;
    if (!MTX2_init(x, y, &out)) return 1;
    put(out, r);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MTX3_initialize(const double x[3], const double y[3], double r[9]) {
    ZY_TRACE("ZY_MTX3_initialize");
    ZY_CHECK_ARG(x, 1);
    ZY_CHECK_ARG(y, 2);
    ZY_CHECK_ARG(r, 3);
    double ux[3], uy[3], magnitude, normal[3];
    if (!VEC3_unitize(x, kInitTolerance, &magnitude, ux) || !VEC3_unitize(y, kInitTolerance, &magnitude, uy)) return 1;
    // The part of y perpendicular to x: (x x y) x x.
    vm::Cross3(ux, uy, normal);
    vm::Cross3(normal, ux, uy);
    MTX3_s out;
    if (!MTX3_init(vector3(ux), vector3(uy), &out)) return 1;
    put(out, r);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MTX3_initialize_x(const double x[3], double r[9]) {
    ZY_TRACE("ZY_MTX3_initialize_x");
    ZY_CHECK_ARG(x, 1);
    ZY_CHECK_ARG(r, 2);
    MTX3_s out;
    if (!MTX3_init_x(vector3(x), &out)) return 1;
    put(out, r);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MTX3_initialize_z(const double z[3], double r[9]) {
    ZY_TRACE("ZY_MTX3_initialize_z");
    ZY_CHECK_ARG(z, 1);
    ZY_CHECK_ARG(r, 2);
    MTX3_s out;
    if (!MTX3_init_z(vector3(z), &out)) return 1;
    put(out, r);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_rotate_about_axis(const double axis[3], double angle,
        double r[9]) {
    ZY_TRACE("ZY_MTX3_rotate_about_axis");
    if (!all_set(axis, r)) return;
    MTX3_s out;
    MTX3_rot_about_axis(angle, vector3(axis), &out);
    put(out, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_ortho_normalize(double m[9]) {
    ZY_TRACE("ZY_MTX3_ortho_normalize");
    if (!m) return;
    MTX3_s rec = record<MTX3_s>(m);
    MTX3_ortho_normalize(&rec);
    put(rec, m);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_ortho_normalize(double m[16]) {
    ZY_TRACE("ZY_MTX4_ortho_normalize");
    if (!m) return;
    MTX4_s rec = record<MTX4_s>(m);
    MTX4_ortho_normalize(&rec);
    put(rec, m);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_mtx4(const double m[9], double r[16]) {
    ZY_TRACE("ZY_MTX3_mtx4");
    if (!all_set(m, r)) return;
    double t[16] = {0.0};
    for (int i = 0; i < 3; ++i) vm::copy<3>(m + 3 * i, t + 4 * i);
    t[15] = 1.0;
    vm::copy<16>(t, r);
}

// ---- parts --------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX2_x_vec(const double m[4], double r[2]) {
    ZY_TRACE("ZY_MTX2_x_vec");
    if (all_set(m, r)) vm::copy<2>(m + 0, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX2_y_vec(const double m[4], double r[2]) {
    ZY_TRACE("ZY_MTX2_y_vec");
    if (all_set(m, r)) vm::copy<2>(m + 2, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_x_vec(const double m[9], double r[3]) {
    ZY_TRACE("ZY_MTX3_x_vec");
    if (all_set(m, r)) vm::copy<3>(m + 0, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_y_vec(const double m[9], double r[3]) {
    ZY_TRACE("ZY_MTX3_y_vec");
    if (all_set(m, r)) vm::copy<3>(m + 3, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_z_vec(const double m[9], double r[3]) {
    ZY_TRACE("ZY_MTX3_z_vec");
    if (all_set(m, r)) vm::copy<3>(m + 6, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_x_vec(const double m[16], double r[3]) {
    ZY_TRACE("ZY_MTX4_x_vec");
    if (all_set(m, r)) vm::copy<3>(m + 0, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_y_vec(const double m[16], double r[3]) {
    ZY_TRACE("ZY_MTX4_y_vec");
    if (all_set(m, r)) vm::copy<3>(m + 4, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_z_vec(const double m[16], double r[3]) {
    ZY_TRACE("ZY_MTX4_z_vec");
    if (all_set(m, r)) vm::copy<3>(m + 8, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX2_determinant(const double m[4], double* determinant) {
    ZY_TRACE("ZY_MTX2_determinant");
    if (determinant) *determinant = m ? vm::det2(m) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_determinant(const double m[9], double* determinant) {
    ZY_TRACE("ZY_MTX3_determinant");
    if (determinant) *determinant = m ? vm::det3(m) : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_initialize(double scale, const double translation[3],
        const double rotation[9], double r[16]) {
    ZY_TRACE("ZY_MTX4_initialize");
    if (!all_set(translation, rotation, r)) return;
    double t[16];
    put_rotation(rotation, t);
    put_translation(translation, t);
    t[12] = t[13] = t[14] = 0.0;
    t[15] = scale;
    vm::copy<16>(t, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_ask_rotation(const double m[16], double r[9]) {
    ZY_TRACE("ZY_MTX4_ask_rotation");
    if (!all_set(m, r)) return;
    double t[9];
    for (int i = 0; i < 3; ++i) vm::copy<3>(m + 4 * i, t + 3 * i);
    vm::copy<9>(t, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_ask_translation(const double m[16], double r[3]) {
    ZY_TRACE("ZY_MTX4_ask_translation");
    if (!all_set(m, r)) return;
    const double x = m[3], y = m[7], z = m[11];
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_ask_scale(const double m[16], double* scale) {
    ZY_TRACE("ZY_MTX4_ask_scale");
    if (scale) *scale = m ? m[15] : 0.0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_edit_rotation(double m[16], const double rotation[9]) {
    ZY_TRACE("ZY_MTX4_edit_rotation");
    if (all_set(m, rotation)) put_rotation(rotation, m);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_edit_translation(double m[16], const double translation[3]) {
    ZY_TRACE("ZY_MTX4_edit_translation");
    if (all_set(m, translation)) put_translation(translation, m);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_edit_scale(double m[16], double scale) {
    ZY_TRACE("ZY_MTX4_edit_scale");
    if (m) m[15] = scale;
}

// ---- products -----------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX2_vec_multiply(const double v[2], const double m[4],
        double r[2]) {
    ZY_TRACE("ZY_MTX2_vec_multiply");
    if (all_set(v, m, r)) vm::mul_vec<2>(v, m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX2_vec_multiply_t(const double v[2], const double m[4],
        double r[2]) {
    ZY_TRACE("ZY_MTX2_vec_multiply_t");
    if (all_set(v, m, r)) vm::mul_vec_t<2>(v, m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_vec_multiply(const double v[3], const double m[9],
        double r[3]) {
    ZY_TRACE("ZY_MTX3_vec_multiply");
    if (all_set(v, m, r)) vm::mul_vec<3>(v, m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_vec_multiply_t(const double v[3], const double m[9],
        double r[3]) {
    ZY_TRACE("ZY_MTX3_vec_multiply_t");
    if (all_set(v, m, r)) vm::mul_vec_t<3>(v, m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_vec_multiply(const double v[4], const double m[16],
        double r[4]) {
    ZY_TRACE("ZY_MTX4_vec_multiply");
    if (all_set(v, m, r)) vm::mul_vec<4>(v, m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_vec_multiply_t(const double v[4], const double m[16],
        double r[4]) {
    ZY_TRACE("ZY_MTX4_vec_multiply_t");
    if (all_set(v, m, r)) vm::mul_vec_t<4>(v, m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_vec3_multiply(const double v[3], const double m[16],
        double r[3]) {
    ZY_TRACE("ZY_MTX4_vec3_multiply");
    if (all_set(v, m, r)) vm::transform_point(v, m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_vec3_multiply_t(const double v[3], const double m[16],
        double r[3]) {
    ZY_TRACE("ZY_MTX4_vec3_multiply_t");
    if (all_set(v, m, r)) vm::transform_point_t(v, m, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX2_multiply(const double a[4], const double b[4], double r[4]) {
    ZY_TRACE("ZY_MTX2_multiply");
    if (all_set(a, b, r)) vm::mul2(a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX2_multiply_t(const double a[4], const double b[4], double r[4]) {
    ZY_TRACE("ZY_MTX2_multiply_t");
    if (all_set(a, b, r)) vm::mul2_t(a, b, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_multiply(const double a[9], const double b[9], double r[9]) {
    ZY_TRACE("ZY_MTX3_multiply");
    if (!all_set(a, b, r)) return;
    MTX3_s out;
    MTX3_multiply(record<MTX3_s>(a), record<MTX3_s>(b), &out);
    put(out, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX3_multiply_t(const double a[9], const double b[9], double r[9]) {
    ZY_TRACE("ZY_MTX3_multiply_t");
    if (!all_set(a, b, r)) return;
    MTX3_s out;
    MTX3_multiply_t(record<MTX3_s>(a), record<MTX3_s>(b), &out);
    put(out, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_multiply(const double a[16], const double b[16], double r[16]) {
    ZY_TRACE("ZY_MTX4_multiply");
    if (!all_set(a, b, r)) return;
    MTX4_s out;
    MTX4_multiply(record<MTX4_s>(a), record<MTX4_s>(b), &out);
    put(out, r);
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MTX4_multiply_t(const double a[16], const double b[16],
        double r[16]) {
    ZY_TRACE("ZY_MTX4_multiply_t");
    if (!all_set(a, b, r)) return;
    MTX4_s out;
    MTX4_multiply_t(record<MTX4_s>(a), record<MTX4_s>(b), &out);
    put(out, r);
}

// ---- transformations ----------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MTX4_invert(const double m[16], double r[16]) {
    ZY_TRACE("ZY_MTX4_invert");
    ZY_CHECK_ARG(m, 1);
    ZY_CHECK_ARG(r, 2);
    MTX4_s out;
    const int status = MTX4_invert(record<MTX4_s>(m), &out);
    if (status == 0) put(out, r);
    return status;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MTX4_rotation(const double point[3], const double axis[3],
        double angle, double r[16]) {
    ZY_TRACE("ZY_MTX4_rotation");
    ZY_CHECK_ARG(point, 1);
    ZY_CHECK_ARG(axis, 2);
    ZY_CHECK_ARG(r, 4);
    MTX4_s out;
    if (MTX4_rotation(point3(point), vector3(axis), angle, &out) != 0) return MTX_ERR_degenerate;
    put(out, r);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MTX4_mirror(const double point[3], const double normal[3],
        double r[16]) {
    ZY_TRACE("ZY_MTX4_mirror");
    ZY_CHECK_ARG(point, 1);
    ZY_CHECK_ARG(normal, 2);
    ZY_CHECK_ARG(r, 3);
    MTX4_s out;
    if (MTX4_mirror(point3(point), vector3(normal), &out) != 0) return MTX_ERR_degenerate;
    put(out, r);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MTX4_scaling(const double point[3], const double factors[3],
        double r[16]) {
    ZY_TRACE("ZY_MTX4_scaling");
    ZY_CHECK_ARG(point, 1);
    ZY_CHECK_ARG(factors, 2);
    ZY_CHECK_ARG(r, 3);
    MTX4_s out;
    MTX4_scaling(point3(point), vector3(factors), &out);
    put(out, r);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MTX4_csys_to_csys(const double from_origin[3], const double from_x[3],
        const double from_y[3], const double to_origin[3], const double to_x[3], const double to_y[3], double r[16]) {
    ZY_TRACE("ZY_MTX4_csys_to_csys");
    ZY_CHECK_ARG(from_origin, 1);
    ZY_CHECK_ARG(from_x, 2);
    ZY_CHECK_ARG(from_y, 3);
    ZY_CHECK_ARG(to_origin, 4);
    ZY_CHECK_ARG(to_x, 5);
    ZY_CHECK_ARG(to_y, 6);
    ZY_CHECK_ARG(r, 7);
    MTX4_s out;
    if (MTX4_csys_to_csys(point3(from_origin), vector3(from_x), vector3(from_y), point3(to_origin), vector3(to_x),
                          vector3(to_y), &out) != 0)
        return MTX_ERR_degenerate;
    put(out, r);
    return 0;
}
