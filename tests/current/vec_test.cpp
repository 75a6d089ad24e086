// Vector arithmetic: results on inputs with known answers, the tolerance
// rules (squares for 2- and 3-vectors, component by component for
// 4-vectors), the homogeneous divisor, degenerate inputs and null arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "near.h"
#include "zy_vec.h"

namespace zyt_vec_test {

namespace {

using near::expect_near;
using near::kPi;
using near::v;
using near::Vec;

// One computation and its known answer.
struct Case {
    const char* name;
    std::function<Vec()> run;
    Vec expected;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const double A2[2] = {1, 2}, B2[2] = {3, -5};
const double A3[3] = {1, 2, 3}, B3[3] = {-4, 5, 0.5};
const double X[3] = {1, 0, 0}, Y[3] = {0, 1, 0}, Z[3] = {0, 0, 1};

template <int N>
std::function<Vec()> binary(void (*f)(const double*, const double*, double*), const double* a, const double* b) {
    return [=] {
        double r[N];
        f(a, b, r);
        return v(r, N);
    };
}
template <int N, class F>
std::function<Vec()> scalar(F f) {
    return [=] {
        double d = -999;
        f(&d);
        return Vec{d};
    };
}

class VecResults : public ::testing::TestWithParam<Case> {};
TEST_P(VecResults, KnownAnswer) { expect_near(GetParam().expected, GetParam().run()); }

INSTANTIATE_TEST_SUITE_P(
    Vec2, VecResults,
    ::testing::Values(
        Case{"add", binary<2>(ZY_VEC2_add, A2, B2), {4, -3}}, Case{"sub", binary<2>(ZY_VEC2_sub, A2, B2), {-2, 7}},
        Case{"midpt", binary<2>(ZY_VEC2_midpt, A2, B2), {2, -1.5}},
        Case{"negate",
             [] {
                 double r[2];
                 ZY_VEC2_negate(A2, r);
                 return v(r, 2);
             },
             {-1, -2}},
        Case{"scale",
             [] {
                 double r[2];
                 ZY_VEC2_scale(-2, A2, r);
                 return v(r, 2);
             },
             {-2, -4}},
        Case{"affine_comb a+s.b",
             [] {
                 double r[2];
                 ZY_VEC2_affine_comb(A2, 2, B2, r);
                 return v(r, 2);
             },
             {7, -8}},
        Case{"convex_comb (1-t)a+tb",
             [] {
                 double r[2];
                 ZY_VEC2_convex_comb(0.25, A2, B2, r);
                 return v(r, 2);
             },
             {1.5, 0.25}},
        Case{"linear_comb",
             [] {
                 double r[2];
                 ZY_VEC2_linear_comb(2, A2, -1, B2, r);
                 return v(r, 2);
             },
             {-1, 9}},
        Case{"copy",
             [] {
                 double r[2];
                 ZY_VEC2_copy(B2, r);
                 return v(r, 2);
             },
             {3, -5}},
        Case{"vec3 appends 0",
             [] {
                 double r[3] = {9, 9, 9};
                 ZY_VEC2_vec3(A2, r);
                 return v(r, 3);
             },
             {1, 2, 0}},
        Case{"dot", scalar<2>([](double* d) { ZY_VEC2_dot(A2, B2, d); }), {-7}},
        Case{"cross is x1.y2 - y1.x2", scalar<2>([](double* d) { ZY_VEC2_cross(A2, B2, d); }), {-11}},
        Case{"mag", scalar<2>([](double* d) { ZY_VEC2_mag(B2, d); }), {std::sqrt(34.0)}},
        Case{"distance", scalar<2>([](double* d) { ZY_VEC2_distance(A2, B2, d); }), {std::sqrt(53.0)}},
        Case{"rotate quarter turn counter-clockwise",
             [] {
                 const double e[2] = {1, 0};
                 double r[2];
                 ZY_VEC2_rotate(e, kPi / 2, r);
                 return v(r, 2);
             },
             {0, 1}},
        Case{"rotate (1,2) by -pi/2",
             [] {
                 double r[2];
                 ZY_VEC2_rotate(A2, -kPi / 2, r);
                 return v(r, 2);
             },
             {2, -1}}));

INSTANTIATE_TEST_SUITE_P(
    Vec3, VecResults,
    ::testing::Values(
        Case{"add", binary<3>(ZY_VEC3_add, A3, B3), {-3, 7, 3.5}},
        Case{"sub", binary<3>(ZY_VEC3_sub, A3, B3), {5, -3, 2.5}},
        Case{"midpt", binary<3>(ZY_VEC3_midpt, A3, B3), {-1.5, 3.5, 1.75}},
        Case{"cross x*y = z", binary<3>(ZY_VEC3_cross, X, Y), {0, 0, 1}},
        Case{"cross general", binary<3>(ZY_VEC3_cross, A3, B3), {-14, -12.5, 13}},
        Case{"affine_comb",
             [] {
                 double r[3];
                 ZY_VEC3_affine_comb(A3, -1, B3, r);
                 return v(r, 3);
             },
             {5, -3, 2.5}},
        Case{"convex_comb t=1 gives b",
             [] {
                 double r[3];
                 ZY_VEC3_convex_comb(1, A3, B3, r);
                 return v(r, 3);
             },
             {-4, 5, 0.5}},
        Case{"linear_comb",
             [] {
                 double r[3];
                 ZY_VEC3_linear_comb(0.5, A3, 2, B3, r);
                 return v(r, 3);
             },
             {-7.5, 11, 2.5}},
        Case{"negate",
             [] {
                 double r[3];
                 ZY_VEC3_negate(A3, r);
                 return v(r, 3);
             },
             {-1, -2, -3}},
        Case{"scale",
             [] {
                 double r[3];
                 ZY_VEC3_scale(3, A3, r);
                 return v(r, 3);
             },
             {3, 6, 9}},
        Case{"dot", scalar<3>([](double* d) { ZY_VEC3_dot(A3, B3, d); }), {7.5}},
        Case{"mag", scalar<3>([](double* d) { ZY_VEC3_mag(A3, d); }), {std::sqrt(14.0)}},
        Case{"distance", scalar<3>([](double* d) { ZY_VEC3_distance(A3, B3, d); }), {std::sqrt(40.25)}},
        Case{"triple of the axes is 1", scalar<3>([](double* d) { ZY_VEC3_triple(X, Y, Z, d); }), {1}},
        Case{"triple of swapped axes is -1", scalar<3>([](double* d) { ZY_VEC3_triple(Y, X, Z, d); }), {-1}},
        Case{"vec2 drops z",
             [] {
                 double r[2];
                 ZY_VEC3_vec2(A3, r);
                 return v(r, 2);
             },
             {1, 2}},
        Case{"vec4 appends w = 1",
             [] {
                 double r[4];
                 ZY_VEC3_vec4(A3, r);
                 return v(r, 4);
             },
             {1, 2, 3, 1}},
        Case{"vec4_homogen scales by w",
             [] {
                 double r[4];
                 ZY_VEC3_vec4_homogen(A3, -2, r);
                 return v(r, 4);
             },
             {-2, -4, -6, -2}},
        Case{"angle x to y about z", scalar<3>([](double* d) { ZY_VEC3_angle_between(X, Y, Z, d); }), {kPi / 2}},
        Case{"angle x to y about -z",
             scalar<3>([](double* d) {
                 const double mz[3] = {0, 0, -1};
                 ZY_VEC3_angle_between(X, Y, mz, d);
             }),
             {3 * kPi / 2}},
        Case{"angle between opposite vectors",
             scalar<3>([](double* d) {
                 const double mx[3] = {-2, 0, 0};
                 ZY_VEC3_angle_between(X, mx, Z, d);
             }),
             {kPi}}));

INSTANTIATE_TEST_SUITE_P(Vec4, VecResults,
                         ::testing::Values(
                             Case{"copy",
                                  [] {
                                      const double a[4] = {1, 2, 3, 4};
                                      double r[4];
                                      ZY_VEC4_copy(a, r);
                                      return v(r, 4);
                                  },
                                  {1, 2, 3, 4}},
                             Case{"scale covers w",
                                  [] {
                                      const double a[4] = {1, 2, 3, 4};
                                      double r[4];
                                      ZY_VEC4_scale(-0.5, a, r);
                                      return v(r, 4);
                                  },
                                  {-0.5, -1, -1.5, -2}},
                             Case{"vec3 ignores w",
                                  [] {
                                      const double a[4] = {1, 2, 3, 4};
                                      double r[3];
                                      ZY_VEC4_vec3(a, r);
                                      return v(r, 3);
                                  },
                                  {1, 2, 3}}));

// Every result may be written over one of the inputs.
TEST(Vec, ResultMayBeAnInput) {
    double a[3] = {1, 0, 0};
    ZY_VEC3_cross(a, Y, a);
    expect_near({0, 0, 1}, v(a, 3));
    double b[2] = {1, 2};
    ZY_VEC2_rotate(b, kPi / 2, b);
    expect_near({-2, 1}, v(b, 2));
    double c[3] = {3, 4, 0}, mag = 0;
    EXPECT_EQ(0, ZY_VEC3_unitize(c, 0, &mag, c));
    expect_near({0.6, 0.8, 0}, v(c, 3));
    double d[4] = {2, 4, 6, 2};
    double* d3 = d;  // the 3-vector result over the 4-vector input
    ZY_VEC4_vec3_homogen(d, d3);
    expect_near({1, 2, 3}, v(d3, 3));
}

// ---- tolerance tests ------------------------------------------------------

struct Tol {
    const char* name;
    std::function<zy_logical_t()> run;
    zy_logical_t expected;
};
void PrintTo(const Tol& c, std::ostream* os) { *os << c.name; }
class Tolerance : public ::testing::TestWithParam<Tol> {};
TEST_P(Tolerance, Logical) { EXPECT_EQ(GetParam().expected, GetParam().run()); }

template <class F>
std::function<zy_logical_t()> logical(F f) {
    return [=] {
        zy_logical_t r = -7;
        f(&r);
        return r;
    };
}

const double O2[2] = {0, 0}, P34[2] = {3, 4};
const double O3[3] = {0, 0, 0}, Half3[3] = {0.5, 0.5, 0.5};
const double W4a[4] = {1, 2, 3, 4}, W4b[4] = {1, 2, 3, 9};
const double Z4[4] = {0, 0, 0, 100}, H4[4] = {0.5, 0.5, 0.5, 0};

INSTANTIATE_TEST_SUITE_P(
    Edges, Tolerance,
    ::testing::Values(
        Tol{"vec2 distance equal to tolerance", logical([](zy_logical_t* r) { ZY_VEC2_is_equal(O2, P34, 5, r); }), 1},
        Tol{"vec2 distance just above tolerance",
            logical([](zy_logical_t* r) { ZY_VEC2_is_equal(O2, P34, 4.999999, r); }), 0},
        Tol{"vec2 zero at tolerance = length", logical([](zy_logical_t* r) { ZY_VEC2_is_zero(P34, 5, r); }), 1},
        Tol{"vec2 zero below length", logical([](zy_logical_t* r) { ZY_VEC2_is_zero(P34, 4.9, r); }), 0},
        Tol{"vec3 zero vector, tolerance 0", logical([](zy_logical_t* r) { ZY_VEC3_is_zero(O3, 0, r); }), 1},
        Tol{"vec3 tiny vector, tolerance 0",
            logical([](zy_logical_t* r) {
                const double t[3] = {0, 1e-150, 0};
                ZY_VEC3_is_zero(t, 0, r);
            }),
            0},
        Tol{"vec3 equal, tolerance 0 is exact", logical([](zy_logical_t* r) { ZY_VEC3_is_equal(A3, A3, 0, r); }), 1},
        Tol{"vec3 one ulp apart, tolerance 0",
            logical([](zy_logical_t* r) {
                const double b[3] = {1, 2, std::nextafter(3.0, 4.0)};
                ZY_VEC3_is_equal(A3, b, 0, r);
            }),
            0},
        // 3-vectors measure the distance: (0.5, 0.5, 0.5) is 0.87 away.
        Tol{"vec3 equal measures the distance",
            logical([](zy_logical_t* r) { ZY_VEC3_is_equal(O3, Half3, 0.5, r); }), 0},
        // 4-vectors compare x, y, z one by one and never w.
        Tol{"vec4 equal compares components", logical([](zy_logical_t* r) { ZY_VEC4_is_equal(Z4, H4, 0.5, r); }), 1},
        Tol{"vec4 equal ignores w", logical([](zy_logical_t* r) { ZY_VEC4_is_equal(W4a, W4b, 0, r); }), 1},
        Tol{"vec4 equal one component beyond",
            logical([](zy_logical_t* r) { ZY_VEC4_is_equal(Z4, H4, 0.49, r); }), 0},
        Tol{"vec4 zero ignores w", logical([](zy_logical_t* r) { ZY_VEC4_is_zero(Z4, 0, r); }), 1},
        Tol{"vec4 zero at component tolerance", logical([](zy_logical_t* r) { ZY_VEC4_is_zero(H4, 0.5, r); }), 1},
        Tol{"vec3 antiparallel is parallel",
            logical([](zy_logical_t* r) {
                const double b[3] = {-2, -4, -6};
                ZY_VEC3_is_parallel(A3, b, 0, r);
            }),
            1},
        Tol{"vec3 axes not parallel", logical([](zy_logical_t* r) { ZY_VEC3_is_parallel(X, Y, 0.1, r); }), 0},
        Tol{"vec3 slightly off parallel within 1e-3",
            logical([](zy_logical_t* r) {
                const double b[3] = {1, 1e-4, 0};
                ZY_VEC3_is_parallel(X, b, 1e-3, r);
            }),
            1},
        Tol{"vec3 axes perpendicular", logical([](zy_logical_t* r) { ZY_VEC3_is_perpendicular(X, Z, 0, r); }), 1},
        Tol{"vec3 skew not perpendicular",
            logical([](zy_logical_t* r) { ZY_VEC3_is_perpendicular(A3, B3, 1e-3, r); }), 0},
        Tol{"vec2 parallel", logical([](zy_logical_t* r) {
                const double b[2] = {6, 8};
                ZY_VEC2_is_parallel(P34, b, 0, r);
            }),
            1},
        Tol{"vec2 perpendicular", logical([](zy_logical_t* r) {
                const double b[2] = {-4, 3};
                ZY_VEC2_is_perpendicular(P34, b, 1e-12, r);
            }),
            1},
        Tol{"vec2 not perpendicular", logical([](zy_logical_t* r) { ZY_VEC2_is_perpendicular(P34, A2, 0.1, r); }),
            0}));

// ---- homogeneous division -------------------------------------------------

struct Homogen {
    double w;
    Vec expected;
};
class HomogeneousDivisor : public ::testing::TestWithParam<Homogen> {};
TEST_P(HomogeneousDivisor, NeverDividesByZero) {
    const double a[4] = {2, 4, 6, GetParam().w};
    double r[3];
    ZY_VEC4_vec3_homogen(a, r);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(GetParam().expected[i], r[i]) << "component " << i;
}
INSTANTIATE_TEST_SUITE_P(Divisors, HomogeneousDivisor,
                         ::testing::Values(Homogen{0.0, {2e19, 4e19, 6e19}},     // w = 0 divides by +1e-19
                                           Homogen{-0.0, {2e19, 4e19, 6e19}},    // so does -0
                                           Homogen{5e-20, {2e19, 4e19, 6e19}},   // below the floor
                                           Homogen{1e-19, {2e19, 4e19, 6e19}},   // at the floor: w itself
                                           Homogen{-5e-20, {-2e19, -4e19, -6e19}},
                                           Homogen{-1e-19, {-2e19, -4e19, -6e19}},
                                           Homogen{2e-19, {1e19, 2e19, 3e19}},
                                           Homogen{2, {1, 2, 3}}, Homogen{-0.5, {-4, -8, -12}}));

// ---- signed distance to a plane ------------------------------------------

TEST(Vec, DistanceToPlaneIsSigned) {
    const double p[3] = {0, 0, 1}, n[3] = {0, 0, 2};  // the normal need not be a unit vector
    const double above[3] = {5, 5, 4}, below[3] = {-1, 3, -2};
    double d = 0;
    EXPECT_EQ(0, ZY_VEC3_distance_to_plane(above, p, n, 1e-9, &d));
    EXPECT_DOUBLE_EQ(3, d);
    EXPECT_EQ(0, ZY_VEC3_distance_to_plane(below, p, n, 1e-9, &d));
    EXPECT_DOUBLE_EQ(-3, d);
}

TEST(Vec, DistanceToPlaneWithZeroNormal) {
    const double p[3] = {0, 0, 0}, q[3] = {1, 2, 3};
    double d = 42;
    EXPECT_EQ(1, ZY_VEC3_distance_to_plane(q, p, O3, 0, &d));
    EXPECT_EQ(0, d);
    // A normal whose squared length equals the squared tolerance is too short.
    const double n[3] = {0, 0.5, 0};
    d = 42;
    EXPECT_EQ(1, ZY_VEC3_distance_to_plane(q, p, n, 0.5, &d));
    EXPECT_EQ(0, d);
    EXPECT_EQ(0, ZY_VEC3_distance_to_plane(q, p, n, 0.49, &d));
    EXPECT_DOUBLE_EQ(2, d);
}

// ---- routines of the host ---------------------------------------------------

TEST(Vec, UnitizeGivesUnitVectorAndMagnitude) {
    const double a[3] = {0, -3, 4};
    double r[3], mag = 0;
    EXPECT_EQ(0, ZY_VEC3_unitize(a, 1e-9, &mag, r));
    EXPECT_DOUBLE_EQ(5, mag);
    expect_near({0, -0.6, 0.8}, v(r, 3));
    double r2[2];
    EXPECT_EQ(0, ZY_VEC2_unitize(P34, 0, &mag, r2));
    EXPECT_DOUBLE_EQ(5, mag);
    expect_near({0.6, 0.8}, v(r2, 2));
}

TEST(Vec, UnitizeFailsOnShortVectors) {
    double r[3] = {7, 7, 7}, mag = -1;
    EXPECT_EQ(1, ZY_VEC3_unitize(O3, 0, &mag, r));
    EXPECT_EQ(0, mag);
    expect_near({7, 7, 7}, v(r, 3));  // left as it was
    // A magnitude equal to the tolerance is not above it.
    EXPECT_EQ(1, ZY_VEC3_unitize(Z, 1, &mag, r));
    EXPECT_EQ(1, mag);
    double r2[2] = {7, 7};
    EXPECT_EQ(1, ZY_VEC2_unitize(P34, 5, &mag, r2));
    EXPECT_EQ(5, mag);
    EXPECT_EQ(0, ZY_VEC2_unitize(P34, 4.99, &mag, r2));
}

TEST(Vec, AskPerpendicularGivesUnitPerpendicular) {
    const Vec inputs[] = {{1, 0, 0}, {0, 0, 5}, {1, 2, 3}, {-3, 0.1, 7}, {1e-8, 1e-8, 0}};
    for (const Vec& in : inputs) {
        double r[3];
        ZY_VEC3_ask_perpendicular(in.data(), r);
        double dot = 0, mag = 0;
        ZY_VEC3_dot(in.data(), r, &dot);
        ZY_VEC3_mag(r, &mag);
        EXPECT_NEAR(0, dot, 1e-12) << in[0] << "," << in[1] << "," << in[2];
        EXPECT_NEAR(1, mag, 1e-12);
    }
    double r2[2];
    ZY_VEC2_ask_perpendicular(P34, r2);
    expect_near({-0.8, 0.6}, v(r2, 2));  // a quarter turn counter-clockwise
    double r0[3] = {9, 9, 9};
    ZY_VEC3_ask_perpendicular(O3, r0);
    expect_near({0, 0, 0}, v(r0, 3));
}

TEST(Vec, ComponentsDecomposeAlongTwoDirections) {
    const double a[2] = {3, 5}, d1[2] = {1, 0}, d2[2] = {1, 1};
    double s = 0, t = 0;
    EXPECT_EQ(0, ZY_VEC2_components(a, d1, d2, 1e-9, &s, &t));
    EXPECT_DOUBLE_EQ(-2, s);
    EXPECT_DOUBLE_EQ(5, t);
    const double d3[2] = {-2, 0};
    s = t = 9;
    EXPECT_EQ(1, ZY_VEC2_components(a, d1, d3, 1e-9, &s, &t));
    EXPECT_EQ(0, s);
    EXPECT_EQ(0, t);
    EXPECT_EQ(1, ZY_VEC2_components(a, O2, d2, 1e-9, &s, &t));
}

// ---- null arrays ----------------------------------------------------------

struct Status {
    const char* name;
    std::function<int()> run;
    int expected;
};
void PrintTo(const Status& c, std::ostream* os) { *os << c.name; }
class StatusCodes : public ::testing::TestWithParam<Status> {};
TEST_P(StatusCodes, FirstNullArgumentDecides) { EXPECT_EQ(GetParam().expected, GetParam().run()); }

double g_out[4];
double g_mag;
INSTANTIATE_TEST_SUITE_P(
    NullArrays, StatusCodes,
    ::testing::Values(
        Status{"unitize3 vec", [] { return ZY_VEC3_unitize(nullptr, 0, &g_mag, g_out); }, ZY_ERR_ARG_1},
        Status{"unitize3 magnitude", [] { return ZY_VEC3_unitize(A3, 0, nullptr, g_out); }, ZY_ERR_ARG_3},
        Status{"unitize3 result", [] { return ZY_VEC3_unitize(A3, 0, &g_mag, nullptr); }, ZY_ERR_ARG_4},
        Status{"unitize2 all null", [] { return ZY_VEC2_unitize(nullptr, 0, nullptr, nullptr); }, ZY_ERR_ARG_1},
        Status{"unitize2 result", [] { return ZY_VEC2_unitize(A2, 0, &g_mag, nullptr); }, ZY_ERR_ARG_4},
        Status{"components dir2", [] { return ZY_VEC2_components(A2, B2, nullptr, 0, &g_mag, &g_mag); },
               ZY_ERR_ARG_3},
        Status{"components second out", [] { return ZY_VEC2_components(A2, B2, A2, 0, &g_mag, nullptr); },
               ZY_ERR_ARG_6},
        Status{"components first out", [] { return ZY_VEC2_components(A2, B2, A2, 0, nullptr, nullptr); },
               ZY_ERR_ARG_5},
        Status{"plane normal", [] { return ZY_VEC3_distance_to_plane(A3, B3, nullptr, 0, &g_mag); }, ZY_ERR_ARG_3},
        Status{"plane distance", [] { return ZY_VEC3_distance_to_plane(A3, B3, Z, 0, nullptr); }, ZY_ERR_ARG_5}));

TEST(Vec, NullArraysAreIgnored) {
    double r[4] = {7, 7, 7, 7};
    ZY_VEC3_add(A3, nullptr, r);
    ZY_VEC3_cross(nullptr, B3, r);
    ZY_VEC2_rotate(nullptr, 1, r);
    ZY_VEC4_vec3_homogen(nullptr, r);
    ZY_VEC3_vec4_homogen(nullptr, 2, r);
    ZY_VEC3_ask_perpendicular(nullptr, r);
    expect_near({7, 7, 7, 7}, v(r, 4));
    ZY_VEC3_add(A3, B3, nullptr);
    ZY_VEC4_scale(2, W4a, nullptr);
    ZY_VEC3_dot(A3, B3, nullptr);
    ZY_VEC3_is_equal(A3, B3, 1, nullptr);
    ZY_VEC3_angle_between(X, Y, Z, nullptr);
    // A scalar or logical result that can be written is cleared.
    double d = 7;
    ZY_VEC3_dot(nullptr, B3, &d);
    EXPECT_EQ(0, d);
    d = 7;
    ZY_VEC3_triple(X, Y, nullptr, &d);
    EXPECT_EQ(0, d);
    zy_logical_t l = 7;
    ZY_VEC3_is_zero(nullptr, 1, &l);
    EXPECT_EQ(0, l);
    l = 7;
    ZY_VEC4_is_equal(W4a, nullptr, 1, &l);
    EXPECT_EQ(0, l);
    l = 7;
    ZY_VEC2_is_parallel(nullptr, nullptr, 1, &l);
    EXPECT_EQ(0, l);
}

// ---- the frame --------------------------------------------------------------

TEST(Vec, WorksWithoutInitialisationAndIsTraced) {
    ASSERT_EQ(0, ZY_is_initialized());
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    HOST_TEST_capture_log(1);
    double r[3];
    ZY_VEC3_cross(X, Y, r);
    double mag;
    EXPECT_EQ(0, ZY_VEC3_unitize(A3, 0, &mag, r));
    EXPECT_EQ(
        "JAM_start_zy_call, ZY_VEC3_cross\nJAM_end_zy_call\n"
        "JAM_start_zy_call, ZY_VEC3_unitize\nJAM_end_zy_call\n",
        HOST_TEST_take_log());
}

}  // namespace
}  // namespace zyt_vec_test
