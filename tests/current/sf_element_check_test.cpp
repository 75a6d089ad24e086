// Element shape measures on canonical elements against their analytic
// values, the mesh check against the solver's thresholds, the model checks
// and their reports, duplicate nodes, and the thresholds' round trip.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/sf/shape_check.h"
#include "host/sflang/sflang.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "zy_core.h"
#include "zy_sf.h"

namespace zyt_sf_element_check_test {

using sf_mesh_fixture::SfBlockTest;
using Pts = std::vector<std::array<double, 3>>;

const double kPi = 3.14159265358979323846;
double deg(double r) { return r * 180 / kPi; }

// Canonical elements.
const Pts kEquilateral = {{0, 0, 0}, {1, 0, 0}, {0.5, std::sqrt(3.0) / 2, 0}};
const Pts kRightTri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const Pts kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const Pts kRectangle = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
const Pts kRhombus60 = {{0, 0, 0}, {1, 0, 0}, {1.5, std::sqrt(3.0) / 2, 0}, {0.5, std::sqrt(3.0) / 2, 0}};
const Pts kTrapezoid = {{0, 0, 0}, {2, 0, 0}, {1.5, 1, 0}, {0.5, 1, 0}};
const double kLift = 0.1;
const Pts kWarped = {{0, 0, 0}, {1, 0, 0}, {1, 1, kLift}, {0, 1, 0}};
const Pts kRegularTet = {{1, 1, 1}, {-1, 1, -1}, {1, -1, -1}, {-1, -1, 1}};
const Pts kFlatTet = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1.0 / 3, 1.0 / 3, 0.01}};
const Pts kSkewedHex = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 1}, {2, 0, 1}, {2, 1, 1}, {1, 1, 1}};
// A quadrilateral with a reflex corner (its third).
const Pts kArrow = {{0, 0, 0}, {2, 0, 0}, {0.5, 0.5, 0}, {0, 2, 0}};

double (*as_points(const Pts& p))[3] { return reinterpret_cast<double (*)[3]>(const_cast<std::array<double, 3>*>(p.data())); }

using OneValue = int (*)(int, double[][3], int, ZY_SFMC_result_format_t, double, double*, int*);

class SfElementCheckTest : public SfBlockTest {};

struct MeasureCase {
    const char* label;
    OneValue fn;
    int type;
    const Pts* points;
    double expected;
};

TEST_F(SfElementCheckTest, OneValueMeasuresOfCanonicalElements) {
    const double h = kLift;
    const double warp = std::max(deg(std::acos(1 / (1 + h * h))), deg(std::acos(1 / std::sqrt(1 + 2 * h * h))));
    const MeasureCase cases[] = {
        {"equilateral aspect", ZY_SF_mc_aspect_ratio, 10, &kEquilateral, 1.0},
        {"right triangle aspect", ZY_SF_mc_aspect_ratio, 10, &kRightTri, (std::sqrt(2.0) + 1) / std::sqrt(3.0)},
        {"equilateral skew", ZY_SF_mc_skew, 10, &kEquilateral, 0.0},
        {"right triangle skew", ZY_SF_mc_skew, 12, &kRightTri, deg(std::atan(0.5))},
        {"triangle warp", ZY_SF_mc_warp, 10, &kRightTri, 0.0},
        {"square aspect", ZY_SF_mc_aspect_ratio, 9, &kSquare, 1.0},
        {"rectangle aspect", ZY_SF_mc_aspect_ratio, 9, &kRectangle, 2.0},
        {"square warp", ZY_SF_mc_warp, 9, &kSquare, 0.0},
        {"warped quad", ZY_SF_mc_warp, 11, &kWarped, warp},
        {"square skew", ZY_SF_mc_skew, 9, &kSquare, 0.0},
        {"rhombus skew", ZY_SF_mc_skew, 9, &kRhombus60, 30.0},
        {"square taper", ZY_SF_mc_taper, 9, &kSquare, 0.0},
        {"trapezoid taper", ZY_SF_mc_taper, 9, &kTrapezoid, 1.0 / 3},
        {"square twist", ZY_SF_mc_twist, 9, &kSquare, 0.0},
        {"square Jacobian ratio", ZY_SF_mc_jacobian_ratio, 9, &kSquare, 1.0},
        {"rhombus Jacobian zero", ZY_SF_mc_jacobian_zero, 9, &kRhombus60, std::sqrt(3.0) / 2},
        {"right triangle Jacobian zero", ZY_SF_mc_jacobian_zero, 10, &kRightTri,
         std::sin(kPi / 4) / std::sin(kPi / 3)},
        {"regular tet aspect", ZY_SF_mc_aspect_ratio, 13, &kRegularTet, 1.0},
        {"regular tet collapse", ZY_SF_mc_tet_collapse, 13, &kRegularTet, 1.0},
        {"flat tet collapse", ZY_SF_mc_tet_collapse, 14, &kFlatTet, 0.01 / std::sqrt(2.0) / std::sqrt(2.0 / 3)},
        {"regular tet Jacobian zero", ZY_SF_mc_jacobian_zero, 13, &kRegularTet, 1.0},
        {"regular tet Jacobian ratio", ZY_SF_mc_jacobian_ratio, 13, &kRegularTet, 1.0},
        {"skewed hex skew", ZY_SF_mc_skew, 16, &kSkewedHex, 45.0},
        {"skewed hex aspect", ZY_SF_mc_aspect_ratio, 16, &kSkewedHex, std::sqrt(2.0)},
        {"skewed hex Jacobian zero", ZY_SF_mc_jacobian_zero, 17, &kSkewedHex, 1 / std::sqrt(2.0)},
        {"skewed hex Jacobian ratio", ZY_SF_mc_jacobian_ratio, 16, &kSkewedHex, 1.0},
    };
    for (const MeasureCase& c : cases) {
        double value = -1;
        int result = -1;
        EXPECT_EQ(0, c.fn(c.type, as_points(*c.points), static_cast<int>(c.points->size()), 0, 1e6, &value, &result))
            << c.label;
        EXPECT_NEAR(c.expected, value, 1e-9) << c.label;
    }
}

TEST_F(SfElementCheckTest, ResultsAgainstThresholds) {
    double v = 0;
    int r = -1;
    EXPECT_EQ(0, ZY_SF_mc_aspect_ratio(9, as_points(kRectangle), 4, 0, 1.5, &v, &r));
    EXPECT_EQ(ZY_SFMC_FAIL, r);
    EXPECT_EQ(0, ZY_SF_mc_aspect_ratio(9, as_points(kRectangle), 4, 0, 2.5, &v, &r));
    EXPECT_EQ(ZY_SFMC_PASS, r);
    // The collapse fails below its threshold.
    EXPECT_EQ(0, ZY_SF_mc_tet_collapse(13, as_points(kFlatTet), 4, 0, 0.1, &v, &r));
    EXPECT_EQ(ZY_SFMC_FAIL, r);
    EXPECT_EQ(0, ZY_SF_mc_tet_collapse(13, as_points(kRegularTet), 4, 0, 0.1, &v, &r));
    EXPECT_EQ(ZY_SFMC_PASS, r);
    // Radians: the value changes unit, the threshold stays in degrees.
    EXPECT_EQ(0, ZY_SF_mc_skew(9, as_points(kRhombus60), 4, 1, 20.0, &v, &r));
    EXPECT_NEAR(kPi / 6, v, 1e-12);
    EXPECT_EQ(ZY_SFMC_FAIL, r);
    // A measure without meaning for the type.
    EXPECT_EQ(0, ZY_SF_mc_taper(10, as_points(kRightTri), 3, 0, 0.5, &v, &r));
    EXPECT_EQ(ZY_SFMC_NOT_APPLICABLE, r);
    EXPECT_EQ(0.0, v);
    EXPECT_EQ(0, ZY_SF_mc_warp(13, as_points(kRegularTet), 4, 0, 5, &v, &r));
    EXPECT_EQ(ZY_SFMC_NOT_APPLICABLE, r);
    EXPECT_EQ(0, ZY_SF_mc_aspect_ratio(3, as_points(kRegularTet), 4, 0, 5, &v, &r));
    EXPECT_EQ(ZY_SFMC_NOT_APPLICABLE, r);
}

TEST_F(SfElementCheckTest, JacobianZeroReportsOnlyItsOwnChannel) {
    double v = 0;
    int r = -1;
    // The reflex corner: the failing ratio (the first channel, run at 10)
    // does not reach the caller; the corner's negative Jacobian does.
    EXPECT_EQ(0, ZY_SF_mc_jacobian_zero(9, as_points(kArrow), 4, 0, -5.0, &v, &r));
    EXPECT_NEAR(-0.8, v, 1e-12);
    EXPECT_EQ(ZY_SFMC_PASS, r);
    EXPECT_EQ(0, ZY_SF_mc_jacobian_zero(9, as_points(kArrow), 4, 0, 0.0, &v, &r));
    EXPECT_EQ(ZY_SFMC_FAIL, r);
    EXPECT_EQ(0, ZY_SF_mc_jacobian_ratio(9, as_points(kArrow), 4, 0, 10.0, &v, &r));
    EXPECT_EQ(SFMC_degenerate_value, v);
    EXPECT_EQ(ZY_SFMC_FAIL, r);
    // A degenerate corner (zero) fails at a threshold of 0.
    const Pts flat = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}};
    EXPECT_EQ(0, ZY_SF_mc_jacobian_zero(9, as_points(flat), 4, 0, 0.0, &v, &r));
    EXPECT_NEAR(0.0, v, 1e-12);
    EXPECT_EQ(ZY_SFMC_FAIL, r);
}

TEST_F(SfElementCheckTest, InternalAngles) {
    const struct {
        int type;
        const Pts* points;
        double lo, hi;
    } cases[] = {{10, &kEquilateral, 60, 60}, {10, &kRightTri, 45, 90}, {9, &kSquare, 90, 90},
                 {11, &kRhombus60, 60, 120}};
    for (const auto& c : cases) {
        double lo = 0, hi = 0;
        int rl = -1, rh = -1;
        EXPECT_EQ(0, ZY_SF_mc_2d_angle(c.type, as_points(*c.points), static_cast<int>(c.points->size()), 0, 50, 100,
                                       &lo, &hi, &rl, &rh));
        EXPECT_NEAR(c.lo, lo, 1e-9);
        EXPECT_NEAR(c.hi, hi, 1e-9);
        EXPECT_EQ(c.lo < 50 ? ZY_SFMC_FAIL : ZY_SFMC_PASS, rl);
        EXPECT_EQ(c.hi > 100 ? ZY_SFMC_FAIL : ZY_SFMC_PASS, rh);
    }
    // The tetrahedral form measures the first four of ten points.
    Pts ten = kRegularTet;
    for (int i = 0; i < 6; ++i) ten.push_back({100.0 * i, -7, 3});
    double lo = 0, hi = 0;
    int rl = -1, rh = -1;
    EXPECT_EQ(0, ZY_SF_mc_tetra_angle(as_points(ten), 10, 0, 10, 170, &lo, &hi, &rl, &rh));
    EXPECT_NEAR(60, lo, 1e-9);
    EXPECT_NEAR(60, hi, 1e-9);
    EXPECT_EQ(ZY_SFMC_PASS, rl);
    // A sliver whose apex stands over the middle of a side.
    const Pts sliver = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.5, 0.001, 0.01}};
    EXPECT_EQ(0, ZY_SF_mc_tetra_angle(as_points(sliver), 1, 0, 10, 170, &lo, &hi, &rl, &rh));
    EXPECT_EQ(ZY_SFMC_FAIL, rh);
}

TEST_F(SfElementCheckTest, WithoutHostMeasuresResultsStayPreset) {
    SFMC_TEST_install_callbacks(0);
    double v = 7, lo = 7, hi = 7;
    int r = -1, rl = -1, rh = -1;
    EXPECT_EQ(0, ZY_SF_mc_warp(9, as_points(kWarped), 4, 0, 5, &v, &r));
    EXPECT_EQ(ZY_SFMC_NOT_EVALUATED, r);
    EXPECT_EQ(0, ZY_SF_mc_jacobian_zero(9, as_points(kSquare), 4, 0, 0, &v, &r));
    EXPECT_EQ(ZY_SFMC_NOT_EVALUATED, r);
    EXPECT_EQ(0, ZY_SF_mc_2d_angle(9, as_points(kSquare), 4, 0, 10, 170, &lo, &hi, &rl, &rh));
    EXPECT_EQ(ZY_SFMC_NOT_APPLICABLE, rl);
    EXPECT_EQ(ZY_SFMC_NOT_APPLICABLE, rh);
    SFMC_TEST_install_callbacks(1);
}

TEST_F(SfElementCheckTest, BadInput) {
    double v = 0, lo = 0, hi = 0;
    int r = 0, rl = 0, rh = 0;
    EXPECT_EQ(1765011, ZY_SF_mc_warp(9, as_points(kSquare), 4, 2, 5, &v, &r));
    EXPECT_EQ(1765011, ZY_SF_mc_warp(9, nullptr, 4, 0, 5, &v, &r));
    EXPECT_EQ(1765011, ZY_SF_mc_warp(9, as_points(kSquare), 3, 0, 5, &v, &r));
    EXPECT_EQ(1765011, ZY_SF_mc_2d_angle(9, as_points(kSquare), 3, 0, 5, 6, &lo, &hi, &rl, &rh));
    const Pts nan_square = {{0, 0, 0}, {NAN, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    EXPECT_EQ(1765011, ZY_SF_mc_skew(9, as_points(nan_square), 4, 0, 5, &v, &r));
    EXPECT_NE(0, ZY_SF_mc_skew(9, as_points(kSquare), 4, 0, 5, nullptr, &r));
    EXPECT_NE(0, ZY_SF_mc_skew(9, as_points(kSquare), 4, 0, 5, &v, nullptr));
    EXPECT_NE(0, ZY_SF_mc_jacobian_ratio(9, as_points(kSquare), 4, 0, 5, &v, nullptr));
    EXPECT_NE(0, ZY_SF_mc_tetra_angle(as_points(kRegularTet), 4, 0, 5, 6, nullptr, &hi, &rl, &rh));
    int failed = 0;
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_mc_element_check(NULL_TAG, nullptr));
    // No mesh: the element search's code.
    EXPECT_EQ(1765043, ZY_SF_mc_element_check(NULL_TAG, &failed));
    EXPECT_EQ(0, failed);
}

TEST_F(SfElementCheckTest, DesignWorkPart) {
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    double v = 0;
    int r = -1, failed = 5;
    EXPECT_EQ(1765054, ZY_SF_mc_aspect_ratio(9, as_points(kSquare), 4, 0, 5, &v, &r));
    EXPECT_EQ(ZY_SFMC_NOT_EVALUATED, r);
    EXPECT_EQ(0, ZY_SF_mc_element_check(NULL_TAG, &failed));
    EXPECT_EQ(0, failed);
    // No current solver language: the thresholds answer -999 whatever the index.
    ZY_SF_element_shape_thresholds_t t{};
    EXPECT_EQ(-999, ZY_SF_element_shapes_ask_threshold_values(0, &t));
    EXPECT_EQ(-999, ZY_SF_element_shapes_set_threshold_values(0, &t));
}

// A quadrilateral mesh: a good square, a warped quad, a rectangle 2 x 1.
zy_tag_t quad_mesh(zy_tag_t fem) {
    const std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0,            // square
                                     10, 0, 0, 11, 0, 0, 11, 1, 0.5, 10, 1, 0,      // warped
                                     20, 0, 0, 22, 0, 0, 22, 1, 0, 20, 1, 0};       // rectangle
    return SF_TEST_create_mesh(fem, 9, xyz, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

TEST_F(SfElementCheckTest, MeshCheckCountsFailuresAndFollowsThresholds) {
    const zy_tag_t mesh = quad_mesh(fem_);
    int failed = -1;
    EXPECT_EQ(0, ZY_SF_mc_element_check(mesh, &failed));
    EXPECT_EQ(1, failed);  // the warped quad (about 38 degrees of warp)
    ZY_SF_element_shape_thresholds_t t{};
    ASSERT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(2, &t));
    EXPECT_STREQ("Quad4", t.name);
    t.check_2_value = 60;
    t.check_7_value = 60;
    t.check_3_value = 60;
    t.angle_option = 0;
    ASSERT_EQ(0, ZY_SF_element_shapes_set_threshold_values(2, &t));
    EXPECT_EQ(0, ZY_SF_mc_element_check(mesh, &failed));
    EXPECT_EQ(0, failed);
    t.check_1_value = 1.5;  // the rectangle's aspect ratio 2 now fails
    ASSERT_EQ(0, ZY_SF_element_shapes_set_threshold_values(2, &t));
    EXPECT_EQ(0, ZY_SF_mc_element_check(mesh, &failed));
    EXPECT_EQ(1, failed);
}

TEST_F(SfElementCheckTest, MeshCheckOfTheMeshersTriangles) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
    int failed = -1, count = 0;
    EXPECT_EQ(0, ZY_SF_mc_element_check(mesh, &failed));
    EXPECT_EQ(0, ZY_SF_count_elements(mesh, &count));
    EXPECT_GT(count, 0);
    // No triangle of a box's faces is inverted or folded.
    ZY_SF_element_shape_thresholds_t t{};
    ASSERT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(0, &t));
    t.check_1_option = t.check_3_option = t.angle_option = 0;
    ASSERT_EQ(0, ZY_SF_element_shapes_set_threshold_values(0, &t));
    EXPECT_EQ(0, ZY_SF_mc_element_check(mesh, &failed));
    EXPECT_EQ(0, failed);
}

TEST_F(SfElementCheckTest, ThresholdsRoundTripAndRefuseBadIndexes) {
    ZY_SF_element_shape_thresholds_t t{};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(i, &t)) << i;
    EXPECT_STREQ("Pyramid13", t.name);
    ZY_SF_element_shape_thresholds_t set{};
    set.shape_int_1 = 11, set.shape_int_2 = 12;
    set.check_1_option = 1, set.check_1_value = 1.25;
    set.check_2_option = 2, set.check_2_value = 2.25;
    set.check_3_option = 3, set.check_3_value = 3.25;
    set.check_4_option = 4, set.check_4_value = 4.25;
    set.check_5_option = 5, set.check_5_value = 5.25;
    set.check_6_option = 6, set.check_6_value = 6.25;
    set.angle_option = 7, set.angle_min = 7.25, set.angle_max = 7.5;
    set.check_7_option = 8, set.check_7_value = 8.25;
    std::memset(set.name, 'n', sizeof set.name);  // no terminator: 199 bytes kept
    ASSERT_EQ(0, ZY_SF_element_shapes_set_threshold_values(4, &set));
    ZY_SF_element_shape_thresholds_t got{};
    ASSERT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(4, &got));
    EXPECT_EQ(std::string(199, 'n'), got.name);
    std::memcpy(set.name, got.name, sizeof set.name);
    EXPECT_EQ(0, std::memcmp(&set, &got, sizeof set));
    // Other shapes are untouched; bad indexes change nothing.
    ZY_SF_element_shape_thresholds_t before{}, after{};
    ASSERT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(5, &before));
    for (int bad : {-1, 12}) {
        EXPECT_EQ(-999, ZY_SF_element_shapes_set_threshold_values(bad, &set));
        EXPECT_EQ(-999, ZY_SF_element_shapes_ask_threshold_values(bad, &got));
    }
    ASSERT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(5, &after));
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
    EXPECT_NE(0, ZY_SF_element_shapes_ask_threshold_values(0, nullptr));
    EXPECT_NE(0, ZY_SF_element_shapes_set_threshold_values(0, nullptr));
}

TEST_F(SfElementCheckTest, ThresholdsArePerSolverFamily) {
    ZY_SF_element_shape_thresholds_t t{};
    ASSERT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(2, &t));
    const double nastran = t.check_1_value;
    t.check_1_value = 99;
    ASSERT_EQ(0, ZY_SF_element_shapes_set_threshold_values(2, &t));
    ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "ABAQUS - Structural"));
    ASSERT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(2, &t));
    EXPECT_EQ(nastran, t.check_1_value);  // ABAQUS's own family, from the defaults
    ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "NASTRAN - Structural"));
    ASSERT_EQ(0, ZY_SF_element_shapes_ask_threshold_values(2, &t));
    EXPECT_EQ(99, t.check_1_value);
}

std::string slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(SfElementCheckTest, ComprehensiveReport) {
    quad_mesh(fem_);
    const std::string report = path("check.txt");
    EXPECT_EQ(0, ZY_SF_check_model_comprehensive(1, report.c_str()));
    const std::string text = slurp(report);
    EXPECT_EQ(0u, text.find("Model check\nPart: block_fem1.prt\nMeshes: 1\n"
                            "Mesh 1: element type 9, 12 nodes, 3 elements\n"
                            "Element shape failures: 1\n"
                            "  Element 2: warp "))
        << text;
    EXPECT_NE(std::string::npos, text.find("Duplicate nodes (tolerance 0.0001): 0\nInverted elements: 0\n"));
    // A file that cannot be created: 0, nothing checked or written.
    EXPECT_EQ(0, ZY_SF_check_model_comprehensive(0, path("no/such/dir/r.txt").c_str()));
    EXPECT_EQ(0, ZY_SF_check_model_comprehensive(0, nullptr));
    std::FILE* probe = std::fopen(path("no/such/dir/r.txt").c_str(), "r");
    EXPECT_EQ(nullptr, probe);
}

TEST_F(SfElementCheckTest, ShapeCheckReportToFileOrStream) {
    const zy_tag_t mesh = quad_mesh(fem_);
    const std::string report = path("shapes.txt");
    EXPECT_EQ(0, ZY_SF_check_model_element_shapes(1, const_cast<zy_tag_t*>(&mesh), 0, report.c_str(), nullptr));
    const std::string text = slurp(report);
    EXPECT_EQ(0u, text.find("Element shape check\nElements checked: 3\nElements failed: 1\nElement 2 Quad4: warp ")) << text;
    EXPECT_EQ(std::string::npos, text.find("passed"));
    // The caller's stream, every element listed.
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(0, ZY_SF_check_model_element_shapes(1, const_cast<zy_tag_t*>(&mesh), 1, nullptr, stream));
    std::rewind(stream);
    char buffer[4096] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, stream);
    std::fclose(stream);
    const std::string streamed(buffer, n);
    EXPECT_NE(std::string::npos, streamed.find("Element 1 Quad4: passed\n"));
    EXPECT_NE(std::string::npos, streamed.find("Element 3 Quad4: passed\n"));
    // Objects that are no meshes: no results; no file and no stream: nothing.
    zy_tag_t bad[1] = {master_};
    EXPECT_EQ(0, ZY_SF_check_model_element_shapes(1, bad, 0, path("bad.txt").c_str(), nullptr));
    EXPECT_EQ("", slurp(path("bad.txt")));
    EXPECT_EQ(0, ZY_SF_check_model_element_shapes(1, const_cast<zy_tag_t*>(&mesh), 0, nullptr, nullptr));
    EXPECT_EQ(0, ZY_SF_check_model_element_shapes(-1, nullptr, 0, nullptr, nullptr));
}

TEST_F(SfElementCheckTest, DuplicateNodesFoundAndMerged) {
    // Two triangles sharing a side, each with its own copy of the side's
    // nodes (one copy off by less than the tolerance).
    const std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0.00005};
    zy_tag_t mesh = SF_TEST_create_mesh(fem_, 10, xyz, {0, 1, 2, 3, 4, 5});
    int dups = -1;
    EXPECT_EQ(0, ZY_SF_check_model_duplicate_nodes(1, &mesh, 0, 1e-4, &dups));
    EXPECT_EQ(2, dups);
    EXPECT_EQ(0, ZY_SF_check_model_duplicate_nodes(1, &mesh, 0, 1e-5, &dups));
    EXPECT_EQ(1, dups);
    EXPECT_EQ(0, ZY_SF_check_model_duplicate_nodes(1, &mesh, 1, 1e-4, &dups));
    EXPECT_EQ(2, dups);
    int nodes = 0;
    EXPECT_EQ(0, ZY_SF_count_nodes(mesh, &nodes));
    EXPECT_EQ(4, nodes);
    sf_mesh_fixture::SfBlockTest::Read r = read(mesh);
    ASSERT_EQ(2u, r.elements.size());
    EXPECT_EQ(r.elements[0][1], r.elements[1][0]);  // both use the kept node
    EXPECT_EQ(r.elements[0][2], r.elements[1][2]);
    EXPECT_EQ(0, ZY_SF_check_model_duplicate_nodes(1, &mesh, 0, 1e-4, &dups));
    EXPECT_EQ(0, dups);
    // Between two meshes: counted, each mesh keeps its own node.
    zy_tag_t other = SF_TEST_create_mesh(fem_, 10, {0, 0, 0, 5, 0, 0, 5, 5, 0}, {0, 1, 2});
    zy_tag_t both[2] = {mesh, other};
    EXPECT_EQ(0, ZY_SF_check_model_duplicate_nodes(2, both, 1, 1e-4, &dups));
    EXPECT_EQ(1, dups);
    EXPECT_EQ(0, ZY_SF_count_nodes(other, &nodes));
    EXPECT_EQ(3, nodes);
    // Bad input.
    EXPECT_EQ(1765011, ZY_SF_check_model_duplicate_nodes(1, &mesh, 0, -1, &dups));
    EXPECT_EQ(1765011, ZY_SF_check_model_duplicate_nodes(1, &mesh, 0, NAN, &dups));
    zy_tag_t part = master_;
    EXPECT_EQ(1765052, ZY_SF_check_model_duplicate_nodes(1, &part, 0, 1e-4, &dups));
    EXPECT_NE(0, ZY_SF_check_model_duplicate_nodes(1, nullptr, 0, 1e-4, &dups));
    EXPECT_NE(0, ZY_SF_check_model_duplicate_nodes(1, &mesh, 0, 1e-4, nullptr));
}

TEST_F(SfElementCheckTest, DuplicateSearchMatchesAllPairsOnAGrid) {
    // Points on a grid of 0.01 with a few shifted onto their neighbours.
    std::vector<double> xyz;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) xyz.insert(xyz.end(), {i * 0.01, j * 0.01, 0.0});
    xyz.insert(xyz.end(), {0.05 + 3e-5, 0.07, 0.0, 0.19, 0.19 - 2e-5, 0.0, -1, -1, -1});
    const std::vector<int> of = SFMC_duplicate_points(xyz, 1e-4);
    const size_t n = xyz.size() / 3;
    for (size_t p = 0; p < n; ++p) {
        int expect = -1;
        for (size_t q = 0; q < p && expect < 0; ++q) {
            const double d = std::hypot(xyz[3 * p] - xyz[3 * q], xyz[3 * p + 1] - xyz[3 * q + 1], xyz[3 * p + 2] - xyz[3 * q + 2]);
            if (d <= 1e-4) expect = static_cast<int>(q);
        }
        EXPECT_EQ(expect, of[p]) << p;
    }
}

}  // namespace zyt_sf_element_check_test
