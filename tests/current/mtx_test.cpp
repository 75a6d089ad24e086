// Matrix arithmetic: the row-by-row layout (axes in rows, translation in
// elements 3, 7, 11, scale in 15), the order of products, point transforms
// with the homogeneous divisor, building matrices from axes, inversion and
// the transformations, degenerate inputs and null arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "fixture.h"
#include "near.h"
#include "zy_mtx.h"
#include "zy_vec.h"

namespace zyt_mtx_test {

namespace {

using near::expect_near;
using near::kPi;
using near::v;
using near::Vec;

// Rows orthonormal and right-handed.
void expect_orthonormal3(const double* m) {
    double d = 0;
    ZY_MTX3_determinant(m, &d);
    EXPECT_NEAR(1, d, 1e-12);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double dot = 0;
            ZY_VEC3_dot(m + 3 * i, m + 3 * j, &dot);
            EXPECT_NEAR(i == j ? 1 : 0, dot, 1e-12) << "rows " << i << " " << j;
        }
}

const double I3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const double I4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// A 2 x 2 quarter turn (M.v turns v counter-clockwise) and a scaling of x.
const double Rot90[4] = {0, -1, 1, 0};
const double ScaleX2[4] = {2, 0, 0, 1};
const double M3[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
const double M4[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

struct Case {
    const char* name;
    std::function<Vec()> run;
    Vec expected;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
class MtxResults : public ::testing::TestWithParam<Case> {};
TEST_P(MtxResults, KnownAnswer) { expect_near(GetParam().expected, GetParam().run()); }

template <int N, class F>
std::function<Vec()> out(F f) {
    return [=] {
        double r[N];
        for (double& x : r) x = -999;
        f(r);
        return v(r, N);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Parts, MtxResults,
    ::testing::Values(
        Case{"mtx2 identity", out<4>([](double* r) { ZY_MTX2_identity(r); }), {1, 0, 0, 1}},
        Case{"mtx3 identity", out<9>([](double* r) { ZY_MTX3_identity(r); }), Vec(I3, I3 + 9)},
        Case{"mtx4 identity", out<16>([](double* r) { ZY_MTX4_identity(r); }), Vec(I4, I4 + 16)},
        Case{"mtx2 copy", out<4>([](double* r) { ZY_MTX2_copy(Rot90, r); }), {0, -1, 1, 0}},
        Case{"mtx3 copy", out<9>([](double* r) { ZY_MTX3_copy(M3, r); }), Vec(M3, M3 + 9)},
        Case{"mtx4 copy", out<16>([](double* r) { ZY_MTX4_copy(M4, r); }), Vec(M4, M4 + 16)},
        Case{"mtx2 transpose", out<4>([](double* r) { ZY_MTX2_transpose(Rot90, r); }), {0, 1, -1, 0}},
        Case{"mtx3 transpose", out<9>([](double* r) { ZY_MTX3_transpose(M3, r); }), {1, 4, 7, 2, 5, 8, 3, 6, 10}},
        Case{"mtx4 transpose", out<16>([](double* r) { ZY_MTX4_transpose(M4, r); }),
             {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}},
        Case{"mtx2 x row", out<2>([](double* r) { ZY_MTX2_x_vec(Rot90, r); }), {0, -1}},
        Case{"mtx2 y row", out<2>([](double* r) { ZY_MTX2_y_vec(Rot90, r); }), {1, 0}},
        Case{"mtx3 x row", out<3>([](double* r) { ZY_MTX3_x_vec(M3, r); }), {1, 2, 3}},
        Case{"mtx3 y row", out<3>([](double* r) { ZY_MTX3_y_vec(M3, r); }), {4, 5, 6}},
        Case{"mtx3 z row", out<3>([](double* r) { ZY_MTX3_z_vec(M3, r); }), {7, 8, 10}},
        Case{"mtx4 x axis", out<3>([](double* r) { ZY_MTX4_x_vec(M4, r); }), {1, 2, 3}},
        Case{"mtx4 y axis", out<3>([](double* r) { ZY_MTX4_y_vec(M4, r); }), {5, 6, 7}},
        Case{"mtx4 z axis", out<3>([](double* r) { ZY_MTX4_z_vec(M4, r); }), {9, 10, 11}},
        Case{"mtx4 rotation part", out<9>([](double* r) { ZY_MTX4_ask_rotation(M4, r); }),
             {1, 2, 3, 5, 6, 7, 9, 10, 11}},
        Case{"mtx4 translation is elements 3, 7, 11", out<3>([](double* r) { ZY_MTX4_ask_translation(M4, r); }),
             {4, 8, 12}},
        Case{"mtx4 scale is element 15", out<1>([](double* r) { ZY_MTX4_ask_scale(M4, r); }), {16}},
        Case{"mtx3 to mtx4", out<16>([](double* r) { ZY_MTX3_mtx4(M3, r); }),
             {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 10, 0, 0, 0, 0, 1}},
        Case{"mtx2 determinant", out<1>([](double* r) { ZY_MTX2_determinant(ScaleX2, r); }), {2}},
        Case{"mtx2 determinant of a turn", out<1>([](double* r) { ZY_MTX2_determinant(Rot90, r); }), {1}},
        Case{"mtx3 determinant", out<1>([](double* r) { ZY_MTX3_determinant(M3, r); }), {-3}},
        Case{"mtx3 determinant singular", out<1>([](double* r) {
                 const double s[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
                 ZY_MTX3_determinant(s, r);
             }),
             {0}},
        Case{"mtx4 initialize", out<16>([](double* r) {
                 const double t[3] = {10, 20, 30};
                 ZY_MTX4_initialize(2, t, M3, r);
             }),
             {1, 2, 3, 10, 4, 5, 6, 20, 7, 8, 10, 30, 0, 0, 0, 2}}));

INSTANTIATE_TEST_SUITE_P(
    Products, MtxResults,
    ::testing::Values(
        Case{"mtx2 vec: M.v", out<2>([](double* r) {
                 const double e[2] = {1, 0};
                 ZY_MTX2_vec_multiply(e, Rot90, r);
             }),
             {0, 1}},
        Case{"mtx2 vec_t: transpose(M).v", out<2>([](double* r) {
                 const double e[2] = {1, 0};
                 ZY_MTX2_vec_multiply_t(e, Rot90, r);
             }),
             {0, -1}},
        Case{"mtx3 vec: rows times v", out<3>([](double* r) {
                 const double e[3] = {1, 1, 1};
                 ZY_MTX3_vec_multiply(e, M3, r);
             }),
             {6, 15, 25}},
        Case{"mtx3 vec_t: columns times v", out<3>([](double* r) {
                 const double e[3] = {1, 1, 1};
                 ZY_MTX3_vec_multiply_t(e, M3, r);
             }),
             {12, 15, 19}},
        Case{"mtx4 vec", out<4>([](double* r) {
                 const double e[4] = {1, 0, 0, 1};
                 ZY_MTX4_vec_multiply(e, M4, r);
             }),
             {5, 13, 21, 29}},
        Case{"mtx4 vec_t", out<4>([](double* r) {
                 const double e[4] = {1, 0, 0, 1};
                 ZY_MTX4_vec_multiply_t(e, M4, r);
             }),
             {14, 16, 18, 20}},
        // "A, then B": B.A.  A quarter turn then a scaling of x differs from
        // the scaling then the turn.
        Case{"mtx2 multiply is B.A", out<4>([](double* r) { ZY_MTX2_multiply(Rot90, ScaleX2, r); }),
             {0, -2, 1, 0}},
        Case{"mtx2 multiply other order", out<4>([](double* r) { ZY_MTX2_multiply(ScaleX2, Rot90, r); }),
             {0, -1, 2, 0}},
        Case{"mtx2 multiply_t is B.transpose(A)", out<4>([](double* r) { ZY_MTX2_multiply_t(Rot90, ScaleX2, r); }),
             {0, 2, -1, 0}},
        Case{"mtx3 multiply is B.A", out<9>([](double* r) {
                 const double b[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};  // a permutation
                 ZY_MTX3_multiply(M3, b, r);
             }),
             {4, 5, 6, 7, 8, 10, 1, 2, 3}},
        Case{"mtx3 multiply_t is B.transpose(A)", out<9>([](double* r) {
                 const double b[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
                 ZY_MTX3_multiply_t(M3, b, r);
             }),
             {2, 5, 8, 3, 6, 10, 1, 4, 7}},
        Case{"mtx4 multiply is B.A", out<16>([](double* r) {
                 const double b[16] = {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0};
                 ZY_MTX4_multiply(M4, b, r);
             }),
             {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4}},
        Case{"mtx4 multiply_t is B.transpose(A)", out<16>([](double* r) {
                 const double b[16] = {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0};
                 ZY_MTX4_multiply_t(M4, b, r);
             }),
             {2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16, 1, 5, 9, 13}}));

// Point transforms: (rows 0 to 2).(p, 1) over row 3.(p, 1), with the divisor
// moved out to +-1e-19 near zero.
struct PointCase {
    const char* name;
    Vec m;
    bool transposed;
    Vec expected;
};
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }
class PointTransform : public ::testing::TestWithParam<PointCase> {};
TEST_P(PointTransform, Divides) {
    const double p[3] = {1, 2, 3};
    double r[3];
    if (GetParam().transposed)
        ZY_MTX4_vec3_multiply_t(p, GetParam().m.data(), r);
    else
        ZY_MTX4_vec3_multiply(p, GetParam().m.data(), r);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(GetParam().expected[i], r[i]) << "component " << i;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, PointTransform,
    ::testing::Values(
        PointCase{"translation", {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1}, false, {11, 22, 33}},
        PointCase{"scale element divides", {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 2}, false,
                  {5.5, 11, 16.5}},
        PointCase{"zero last row divides by 1e-19", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, false,
                  {1e19, 2e19, 3e19}},
        PointCase{"perspective row", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}, false, {1. / 3, 2. / 3, 1}},
        PointCase{"tiny negative w gives -1e-19", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1e-25}, false,
                  {-1e19, -2e19, -3e19}},
        PointCase{"transposed: translation in row 3", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1}, true,
                  {11, 22, 33}},
        PointCase{"transposed: w from elements 3, 7, 11", {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, true,
                  {0.5, 1, 1.5}}));

TEST(Mtx, ResultMayBeAnInput) {
    double m2[4] = {1, 2, 3, 4};
    ZY_MTX2_transpose(m2, m2);
    expect_near({1, 3, 2, 4}, v(m2, 4));
    double m3[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
    ZY_MTX3_transpose(m3, m3);
    expect_near({1, 4, 7, 2, 5, 8, 3, 6, 10}, v(m3, 9));
    double m4[16];
    ZY_MTX4_copy(M4, m4);
    ZY_MTX4_transpose(m4, m4);
    expect_near({1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}, v(m4, 16));
    double a[4] = {0, -1, 1, 0};
    ZY_MTX2_multiply(a, ScaleX2, a);
    expect_near({0, -2, 1, 0}, v(a, 4));
    double b[9];
    ZY_MTX3_copy(M3, b);
    ZY_MTX3_multiply(b, b, b);
    expect_near({30, 36, 45, 66, 81, 102, 109, 134, 169}, v(b, 9));
    double p[3] = {1, 2, 3};
    const double t[16] = {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1};
    ZY_MTX4_vec3_multiply(p, t, p);
    expect_near({11, 22, 33}, v(p, 3));
}

TEST(Mtx, InitializeThenAskAndEdit) {
    const double t[3] = {1.5, -2, 7};
    double m[16];
    ZY_MTX4_initialize(2, t, I3, m);
    double s = 0, tr[3], rot[9];
    ZY_MTX4_ask_scale(m, &s);
    ZY_MTX4_ask_translation(m, tr);
    ZY_MTX4_ask_rotation(m, rot);
    EXPECT_EQ(2, s);
    expect_near({1.5, -2, 7}, v(tr, 3));
    expect_near(Vec(I3, I3 + 9), v(rot, 9));

    const double t2[3] = {4, 5, 6};
    ZY_MTX4_edit_rotation(m, M3);
    ZY_MTX4_edit_translation(m, t2);
    ZY_MTX4_edit_scale(m, 0.5);
    expect_near({1, 2, 3, 4, 4, 5, 6, 5, 7, 8, 10, 6, 0, 0, 0, 0.5}, v(m, 16));
}

// ---- building orientations from axes --------------------------------------

TEST(Mtx, Initialize3MakesYPerpendicularInThePlane) {
    const double x[3] = {2, 0, 0}, y[3] = {1, 1, 0};
    double m[9];
    ASSERT_EQ(0, ZY_MTX3_initialize(x, y, m));
    expect_near({1, 0, 0, 0, 1, 0, 0, 0, 1}, v(m, 9));
    const double x2[3] = {1, 2, 3}, y2[3] = {-1, 0.5, 4};
    ASSERT_EQ(0, ZY_MTX3_initialize(x2, y2, m));
    expect_orthonormal3(m);
    double ux[3], mag, tp = 0;
    ZY_VEC3_unitize(x2, 0, &mag, ux);
    expect_near(v(ux, 3), v(m, 3));
    ZY_VEC3_triple(x2, y2, m + 3, &tp);  // the Y axis lies in the plane of x and y
    EXPECT_NEAR(0, tp, 1e-12);
    double along = 0;
    ZY_VEC3_dot(m + 3, y2, &along);  // and on y's side of x
    EXPECT_GT(along, 0);
}

struct Degenerate {
    const char* name;
    Vec x, y;
};
void PrintTo(const Degenerate& c, std::ostream* os) { *os << c.name; }
class Initialize3Fails : public ::testing::TestWithParam<Degenerate> {};
TEST_P(Initialize3Fails, LeavesResultUntouched) {
    double m[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(1, ZY_MTX3_initialize(GetParam().x.data(), GetParam().y.data(), m));
    expect_near(Vec(9, 9.0), v(m, 9));
}
INSTANTIATE_TEST_SUITE_P(Cases, Initialize3Fails,
                         ::testing::Values(Degenerate{"zero x", {0, 0, 0}, {0, 1, 0}},
                                           Degenerate{"x at the unitize tolerance", {1e-10, 0, 0}, {0, 1, 0}},
                                           Degenerate{"zero y", {1, 0, 0}, {0, 0, 0}},
                                           Degenerate{"parallel", {1, 2, 3}, {2, 4, 6}},
                                           Degenerate{"antiparallel", {1, 2, 3}, {-1, -2, -3}}));

TEST(Mtx, Initialize3AcceptsShortAxesAboveTolerance) {
    const double x[3] = {1e-9, 0, 0}, y[3] = {0, 0, 1e-9};
    double m[9];
    ASSERT_EQ(0, ZY_MTX3_initialize(x, y, m));
    expect_near({1, 0, 0, 0, 0, 1, 0, -1, 0}, v(m, 9));
}

TEST(Mtx, Initialize2NeedsPerpendicularAxes) {
    const double x[2] = {0, 3}, y[2] = {-2, 0}, skew[2] = {1, 1}, zero[2] = {0, 0};
    double m[4] = {9, 9, 9, 9};
    EXPECT_EQ(0, ZY_MTX2_initialize(x, y, m));
    expect_near({0, 1, -1, 0}, v(m, 4));
    double k[4] = {9, 9, 9, 9};
    EXPECT_EQ(1, ZY_MTX2_initialize(x, skew, k));
    EXPECT_EQ(1, ZY_MTX2_initialize(zero, y, k));
    expect_near({9, 9, 9, 9}, v(k, 4));
}

TEST(Mtx, InitializeFromOneAxis) {
    const Vec axes[] = {{1, 0, 0}, {0, 0, -3}, {1, 2, 3}, {-0.2, 5, 0.1}};
    for (const Vec& a : axes) {
        double u[3], mag, mx[9], mz[9];
        ZY_VEC3_unitize(a.data(), 0, &mag, u);
        ASSERT_EQ(0, ZY_MTX3_initialize_x(a.data(), mx));
        expect_orthonormal3(mx);
        expect_near(v(u, 3), v(mx, 3));
        ASSERT_EQ(0, ZY_MTX3_initialize_z(a.data(), mz));
        expect_orthonormal3(mz);
        expect_near(v(u, 3), v(mz + 6, 3));
    }
    const double zero[3] = {0, 0, 0};
    double m[9];
    EXPECT_EQ(1, ZY_MTX3_initialize_x(zero, m));
    EXPECT_EQ(1, ZY_MTX3_initialize_z(zero, m));
}

TEST(Mtx, RotationAboutAxisTurnsVectors) {
    const double z[3] = {0, 0, 2}, x[3] = {1, 0, 0};
    double m[9], r[3];
    ZY_MTX3_rotate_about_axis(z, kPi / 2, m);
    ZY_MTX3_vec_multiply(x, m, r);
    expect_near({0, 1, 0}, v(r, 3));
    const double diag[3] = {1, 1, 1};
    ZY_MTX3_rotate_about_axis(diag, 2 * kPi / 3, m);  // a third of a turn about (1,1,1) cycles the axes
    ZY_MTX3_vec_multiply(x, m, r);
    expect_near({0, 1, 0}, v(r, 3));
    expect_orthonormal3(m);
}

TEST(Mtx, OrthoNormalizeInPlace) {
    double m[9] = {2, 0.01, 0, 0.02, 3, 0, 0, 0, 5};
    ZY_MTX3_ortho_normalize(m);
    expect_orthonormal3(m);
    double ux[3];
    const double x[3] = {2, 0.01, 0};
    double mag;
    ZY_VEC3_unitize(x, 0, &mag, ux);
    expect_near(v(ux, 3), v(m, 3));

    double m4[16] = {2, 0, 0, 7, 0.1, 1, 0, 8, 0, 0, 9, 9, 0, 0, 0, 3};
    ZY_MTX4_ortho_normalize(m4);
    double rot[9], tr[3], s;
    ZY_MTX4_ask_rotation(m4, rot);
    ZY_MTX4_ask_translation(m4, tr);
    ZY_MTX4_ask_scale(m4, &s);
    expect_orthonormal3(rot);
    expect_near({7, 8, 9}, v(tr, 3));
    EXPECT_EQ(3, s);

    double flat[9] = {1, 0, 0, 2, 0, 0, 0, 0, 1};  // X and Y parallel: left alone
    ZY_MTX3_ortho_normalize(flat);
    expect_near({1, 0, 0, 2, 0, 0, 0, 0, 1}, v(flat, 9));
}

// ---- transformations --------------------------------------------------------

Vec apply(const double* m, Vec p) {
    double r[3];
    ZY_MTX4_vec3_multiply(p.data(), m, r);
    return v(r, 3);
}

TEST(Mtx, InvertGivesTheInverse) {
    const double p[3] = {1, 2, 3}, axis[3] = {1, -1, 2};
    double m[16], inv[16], prod[16];
    ASSERT_EQ(0, ZY_MTX4_rotation(p, axis, 0.7, m));
    ZY_MTX4_edit_translation(m, axis);
    ASSERT_EQ(0, ZY_MTX4_invert(m, inv));
    ZY_MTX4_multiply(m, inv, prod);
    expect_near(Vec(I4, I4 + 16), v(prod, 16));
    ASSERT_EQ(0, ZY_MTX4_invert(m, m));  // in place
    expect_near(v(inv, 16), v(m, 16));
}

TEST(Mtx, InvertSingular) {
    double r[16];
    ZY_MTX4_identity(r);
    double zero[16] = {0};
    EXPECT_EQ(1, ZY_MTX4_invert(M4, r));  // rank 2
    EXPECT_EQ(1, ZY_MTX4_invert(zero, r));
    expect_near(Vec(I4, I4 + 16), v(r, 16));
}

TEST(Mtx, RotationMirrorScaling) {
    const double about[3] = {1, 0, 0}, z[3] = {0, 0, 1};
    double m[16];
    ASSERT_EQ(0, ZY_MTX4_rotation(about, z, kPi / 2, m));
    expect_near({1, 1, 0}, apply(m, {2, 0, 0}));
    expect_near({1, 0, 5}, apply(m, {1, 0, 5}));  // points on the axis stay

    const double plane[3] = {0, 0, 1}, normal[3] = {0, 0, -4};
    ASSERT_EQ(0, ZY_MTX4_mirror(plane, normal, m));
    expect_near({2, 3, -1}, apply(m, {2, 3, 3}));

    const double centre[3] = {1, 1, 1}, factors[3] = {2, 3, 4};
    ASSERT_EQ(0, ZY_MTX4_scaling(centre, factors, m));
    expect_near({3, 4, 5}, apply(m, {2, 2, 2}));
    expect_near({1, 1, 1}, apply(m, {1, 1, 1}));
}

TEST(Mtx, CsysToCsys) {
    const double o1[3] = {0, 0, 0}, x1[3] = {1, 0, 0}, y1[3] = {0, 1, 0};
    const double o2[3] = {10, 0, 0}, x2[3] = {0, 2, 0}, y2[3] = {-1, 1, 0};  // y2 is straightened
    double m[16];
    ASSERT_EQ(0, ZY_MTX4_csys_to_csys(o1, x1, y1, o2, x2, y2, m));
    expect_near({10, 1, 0}, apply(m, {1, 0, 0}));
    expect_near({9, 0, 0}, apply(m, {0, 1, 0}));
    expect_near({10, 0, 1}, apply(m, {0, 0, 1}));
}

struct Code {
    const char* name;
    std::function<int()> run;
    int expected;
};
void PrintTo(const Code& c, std::ostream* os) { *os << c.name; }
class Codes : public ::testing::TestWithParam<Code> {};
TEST_P(Codes, Status) {
    EXPECT_EQ(GetParam().expected, GetParam().run());
}

double g_m[16];
const double P[3] = {1, 2, 3}, Zero[3] = {0, 0, 0}, Ax[3] = {1, 0, 0}, Ay[3] = {0, 1, 0};
INSTANTIATE_TEST_SUITE_P(
    Degenerate, Codes,
    ::testing::Values(
        Code{"rotation zero axis", [] { return ZY_MTX4_rotation(P, Zero, 1, g_m); }, 875053},
        Code{"mirror zero normal", [] { return ZY_MTX4_mirror(P, Zero, g_m); }, 875053},
        Code{"scaling by zero is still 0", [] { return ZY_MTX4_scaling(P, Zero, g_m); }, 0},
        Code{"csys parallel from axes", [] { return ZY_MTX4_csys_to_csys(P, Ax, Ax, P, Ax, Ay, g_m); }, 875053},
        Code{"csys zero to axis", [] { return ZY_MTX4_csys_to_csys(P, Ax, Ay, P, Zero, Ay, g_m); }, 875053}));

INSTANTIATE_TEST_SUITE_P(
    NullArrays, Codes,
    ::testing::Values(
        Code{"initialize2 x", [] { return ZY_MTX2_initialize(nullptr, Ay, g_m); }, ZY_ERR_ARG_1},
        Code{"initialize3 y", [] { return ZY_MTX3_initialize(Ax, nullptr, g_m); }, ZY_ERR_ARG_2},
        Code{"initialize3 result", [] { return ZY_MTX3_initialize(Ax, Ay, nullptr); }, ZY_ERR_ARG_3},
        Code{"initialize_x result", [] { return ZY_MTX3_initialize_x(Ax, nullptr); }, ZY_ERR_ARG_2},
        Code{"initialize_z axis", [] { return ZY_MTX3_initialize_z(nullptr, g_m); }, ZY_ERR_ARG_1},
        Code{"invert result", [] { return ZY_MTX4_invert(I4, nullptr); }, ZY_ERR_ARG_2},
        Code{"rotation result", [] { return ZY_MTX4_rotation(P, Ax, 1, nullptr); }, ZY_ERR_ARG_4},
        Code{"mirror point", [] { return ZY_MTX4_mirror(nullptr, Ax, g_m); }, ZY_ERR_ARG_1},
        Code{"scaling factors", [] { return ZY_MTX4_scaling(P, nullptr, g_m); }, ZY_ERR_ARG_2},
        Code{"csys to x axis", [] { return ZY_MTX4_csys_to_csys(P, Ax, Ay, P, nullptr, Ay, g_m); }, ZY_ERR_ARG_5},
        Code{"csys result", [] { return ZY_MTX4_csys_to_csys(P, Ax, Ay, P, Ax, Ay, nullptr); }, ZY_ERR_ARG_7}));

TEST(Mtx, NullArraysAreIgnored) {
    double r[16];
    ZY_MTX4_identity(r);
    ZY_MTX4_multiply(nullptr, I4, r);
    ZY_MTX4_transpose(nullptr, r);
    ZY_MTX3_mtx4(nullptr, r);
    ZY_MTX4_initialize(2, nullptr, I3, r);
    ZY_MTX4_edit_rotation(r, nullptr);
    ZY_MTX4_vec3_multiply(P, nullptr, r);
    ZY_MTX3_rotate_about_axis(nullptr, 1, r);
    expect_near(Vec(I4, I4 + 16), v(r, 16));
    ZY_MTX3_ortho_normalize(nullptr);
    ZY_MTX4_edit_scale(nullptr, 1);
    ZY_MTX2_identity(nullptr);
    ZY_MTX3_multiply(I3, I3, nullptr);
    double d = 7;
    ZY_MTX3_determinant(nullptr, &d);
    EXPECT_EQ(0, d);
    d = 7;
    ZY_MTX4_ask_scale(nullptr, &d);
    EXPECT_EQ(0, d);
}

TEST(Mtx, WorksWithoutInitialisationAndIsTraced) {
    ASSERT_EQ(0, ZY_is_initialized());
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    HOST_TEST_capture_log(1);
    double m[16];
    EXPECT_EQ(0, ZY_MTX4_invert(I4, m));
    EXPECT_EQ("JAM_start_zy_call, ZY_MTX4_invert\nJAM_end_zy_call\n", HOST_TEST_take_log());
}

class MtxSession : public ZyTest {};
TEST_F(MtxSession, DegenerateCodeHasAText) {
    EXPECT_EQ("Degenerate data for a transformation", fail_text(875053));
}

}  // namespace
}  // namespace zyt_mtx_test
