// Numbered curve routines: arcs through three points and conics by their
// data or general equation.  Runs against every level's library; the
// routines are found by their level's name (zyNNNN or zyNNNN_).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/kernel/curves.h"
#include "host/testing.h"
#include "legacy_routines.h"
#include "part_fixture.h"
#include "spline_record.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_legacy_curve.h"

namespace zyt_legacy_curve_test {

constexpr double kPi = 3.141592653589793;

class LegacyArcConicTest : public NewPartTest {
protected:
    // The absolute point of an arc at an angle.
    static void arc_point(const ZY_CURVE_arc_t& a, double angle, double out[3]) {
        double m[9];
        ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(a.matrix_tag, m));
        const double l[3] = {a.arc_center[0] + a.radius * std::cos(angle), a.arc_center[1] + a.radius * std::sin(angle),
                             a.arc_center[2]};
        for (int i = 0; i < 3; ++i) out[i] = m[i] * l[0] + m[3 + i] * l[1] + m[6 + i] * l[2];
    }
    static double distance(const double a[3], const double b[3]) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    }
    // The angle of an absolute point on the arc about its centre, in [0, 2 pi).
    static double angle_of(const ZY_CURVE_arc_t& a, const double p[3]) {
        double m[9];
        EXPECT_EQ(0, ZY_CSYS_ask_matrix_values(a.matrix_tag, m));
        const double x = m[0] * p[0] + m[1] * p[1] + m[2] * p[2], y = m[3] * p[0] + m[4] * p[1] + m[5] * p[2];
        const double t = std::atan2(y - a.arc_center[1], x - a.arc_center[0]);
        return t < 0 ? t + 2 * kPi : t;
    }
    size_t arcs() const { return objects_of_type(CURVE_arc_type).size(); }
    static zy_tag_t identity() {
        const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        zy_tag_t matrix = NULL_TAG;
        return ZY_CSYS_create_matrix(rows, &matrix) == 0 ? matrix : NULL_TAG;
    }
};

// Points on the circle of centre (1, 2, 3) and radius 5 in a plane parallel
// to XY: counter-clockwise seen from +Z, then the same points clockwise.
TEST_F(LegacyArcConicTest, ArcThroughThreePointsRunsFromFirstToThirdThroughSecond) {
    auto zy5063 = ZY_LEGACY_ROUTINE(zy5063);
    ASSERT_NE(nullptr, zy5063);
    const double a[3] = {6, 2, 3}, b[3] = {1, 7, 3}, c[3] = {-4, 2, 3};
    const double centre[3] = {1, 2, 3};
    struct Case {
        const double *p1, *p2, *p3;
    } cases[] = {{a, b, c}, {c, b, a}, {b, c, a}};
    for (const Case& k : cases) {
        int mode = 1;
        zy_tag_t arc = 99;
        zy5063(&mode, k.p1, k.p2, k.p3, &arc);
        ASSERT_NE(NULL_TAG, arc);
        ZY_CURVE_arc_t d;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arc, &d));
        EXPECT_NEAR(5, d.radius, 1e-9);
        double m[9], abs_centre[3];
        ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(d.matrix_tag, m));
        for (int i = 0; i < 3; ++i)
            abs_centre[i] = m[i] * d.arc_center[0] + m[3 + i] * d.arc_center[1] + m[6 + i] * d.arc_center[2];
        EXPECT_NEAR(0, distance(abs_centre, centre), 1e-9);
        // Its ends are the first and the third point; the second lies between.
        double s[3], e[3];
        arc_point(d, d.start_angle, s);
        arc_point(d, d.end_angle, e);
        const bool forward = distance(s, k.p1) < 1e-9;
        EXPECT_NEAR(0, distance(forward ? s : e, k.p1), 1e-9);
        EXPECT_NEAR(0, distance(forward ? e : s, k.p3), 1e-9);
        double t2 = angle_of(d, k.p2);
        while (t2 < d.start_angle) t2 += 2 * kPi;
        EXPECT_LT(t2, d.end_angle);
    }
    // Mode 2: the whole circle, whatever the order.
    int mode = 2;
    zy_tag_t circle = NULL_TAG;
    zy5063(&mode, c, a, b, &circle);
    ASSERT_NE(NULL_TAG, circle);
    ZY_CURVE_arc_t d;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(circle, &d));
    EXPECT_DOUBLE_EQ(0, d.start_angle);
    EXPECT_NEAR(2 * kPi, d.end_angle, 1e-12);
    EXPECT_NEAR(5, d.radius, 1e-9);
}

TEST_F(LegacyArcConicTest, ArcThroughThreePointsRefusedMakesNothing) {
    auto zy5063 = ZY_LEGACY_ROUTINE(zy5063);
    const double a[3] = {0, 0, 0}, b[3] = {1, 1, 1}, c[3] = {2, 2, 2}, d[3] = {0, 1, 0};
    struct Case {
        const char* what;
        int mode;
        const double *p1, *p2, *p3;
    } cases[] = {{"collinear", 1, a, b, c},       {"first on second", 1, a, a, d}, {"first on third", 2, a, d, a},
                 {"mode 0", 0, a, b, d},          {"mode 3", 3, a, b, d},          {"null point", 1, a, nullptr, d}};
    const size_t before = arcs();
    for (const Case& k : cases) {
        zy_tag_t arc = 99;
        zy5063(&k.mode, k.p1, k.p2, k.p3, &arc);
        EXPECT_EQ(NULL_TAG, arc) << k.what;
    }
    EXPECT_EQ(before, arcs());
    zy5063(nullptr, a, b, d, nullptr);
}

// An update that fails after the arc is made: the message, and the part as
// it was.
TEST_F(LegacyArcConicTest, ArcThroughThreePointsRolledBackWhenTheUpdateFails) {
    auto zy5063 = ZY_LEGACY_ROUTINE(zy5063);
    const double a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, c[3] = {-1, 0, 0};
    const size_t before = arcs();
    HOST_TEST_capture_log(1);
    HOST_TEST_fail_service("UPDATE_do_update_no_message", 1234567, 1);
    int mode = 1;
    zy_tag_t arc = 99;
    zy5063(&mode, a, b, c, &arc);
    HOST_TEST_clear_faults();
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ(NULL_TAG, arc);
    EXPECT_EQ(before, arcs());
    EXPECT_NE(std::string::npos, log.find("zy5063: Update returned error 1234567\n")) << log;
    // The next call makes its arc.
    zy5063(&mode, a, b, c, &arc);
    EXPECT_NE(NULL_TAG, arc);
    EXPECT_EQ(before + 1, arcs());
}

// Words of an ellipse a = 2, b = 1 centred at the origin whose X axis is
// the plane's Y axis (word 11 = 1, word 12 = 0): 4 x^2 + y^2 - 4 = 0.
TEST_F(LegacyArcConicTest, EllipseGivesItsEquationAndTheEquationMakesIt) {
    auto zy5075 = ZY_LEGACY_ROUTINE(zy5075);
    auto zy5073 = ZY_LEGACY_ROUTINE(zy5073);
    auto zy5070 = ZY_LEGACY_ROUTINE(zy5070);
    ASSERT_TRUE(zy5075 && zy5073 && zy5070);
    const zy_tag_t matrix = identity();
    ASSERT_NE(NULL_TAG, matrix);
    const double w[13] = {0, 2 * kPi, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 0};
    int kind = 2;
    zy_tag_t ellipse = NULL_TAG;
    zy5075(&kind, w, &matrix, &ellipse);
    ASSERT_NE(NULL_TAG, ellipse);
    double k[6], first[2], second[2], depth = 9;
    zy5073(&ellipse, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], first, second, &depth);
    const double want[6] = {4, 0, 1, 0, 0, -4};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], k[i], 1e-12) << i;
    EXPECT_NEAR(0, first[0], 1e-12);
    EXPECT_NEAR(2, first[1], 1e-12);
    EXPECT_EQ(0, depth);

    // The equation from (0, 2) round to (1, 0): a quarter of that ellipse.
    const double s[2] = {0, 2}, e[2] = {1, 0};
    const double z = 0.5;
    zy_tag_t made = NULL_TAG;
    zy5070(&k[0], &k[1], &k[2], &k[3], &k[4], &k[5], s, e, &z, &made);
    ASSERT_NE(NULL_TAG, made);
    ZY_CURVE_conic_t r;
    ASSERT_EQ(0, ZY_CURVE_ask_conic_data(made, &r));
    EXPECT_EQ(2, r.conic_type);
    EXPECT_NEAR(0.5, r.center[2], 1e-12);
    double back[6], f2[2], s2[2], d2 = 0;
    zy5073(&made, &back[0], &back[1], &back[2], &back[3], &back[4], &back[5], f2, s2, &d2);
    // The same curve: the same equation up to its scale.
    const double scale = back[0] / 4;
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i] * scale, back[i], 1e-9) << i;
    EXPECT_NEAR(0.5, d2, 1e-12);
    const double ends[4] = {f2[0], f2[1], s2[0], s2[1]};
    // Its ends are the given points, in one order or the other.
    const bool same = std::fabs(ends[0] - s[0]) + std::fabs(ends[1] - s[1]) < 1e-9;
    EXPECT_NEAR(0, std::fabs(ends[same ? 0 : 2] - s[0]) + std::fabs(ends[same ? 1 : 3] - s[1]), 1e-9);
    EXPECT_NEAR(0, std::fabs(ends[same ? 2 : 0] - e[0]) + std::fabs(ends[same ? 3 : 1] - e[1]), 1e-9);

    // An equation that is no conic makes nothing.
    const double none[6] = {0, 0, 0, 1, 1, 0};
    made = 99;
    zy5070(&none[0], &none[1], &none[2], &none[3], &none[4], &none[5], s, e, &z, &made);
    EXPECT_EQ(NULL_TAG, made);
}

TEST_F(LegacyArcConicTest, HyperbolaParametersRoundTrip) {
    auto zy5075 = ZY_LEGACY_ROUTINE(zy5075);
    auto zy5071 = ZY_LEGACY_ROUTINE(zy5071);
    auto zy5072x = ZY_LEGACY_ROUTINE(zy5072x);
    const zy_tag_t matrix = identity();
    ASSERT_NE(NULL_TAG, matrix);
    const double rot = 0.3;
    const double w[13] = {-0.5, 0.7, 1.5, 0, 0, 0, 0, 2, -1, 3, 2, std::sin(rot), std::cos(rot)};
    int kind = 4;
    zy_tag_t hyperbola = NULL_TAG;
    zy5075(&kind, w, &matrix, &hyperbola);
    ASSERT_NE(NULL_TAG, hyperbola);
    EXPECT_EQ(-0.5, w[0]);  // the caller's words are not changed

    double got[13];
    zy5071(&hyperbola, got);
    EXPECT_NEAR(-0.5 + 2 * kPi, got[0], 1e-12);
    EXPECT_NEAR(0.7 + 2 * kPi, got[1], 1e-12);
    for (int i : {2, 7, 8, 9, 10, 11, 12}) EXPECT_NEAR(w[i], got[i], 1e-12) << i;
    // The start point: x = a / cos t, y = b tan t in the conic's axes.
    const double x = 3 / std::cos(-0.5), y = 2 * std::tan(-0.5);
    EXPECT_NEAR(2 + std::cos(rot) * x - std::sin(rot) * y, got[3], 1e-12);
    EXPECT_NEAR(-1 + std::sin(rot) * x + std::cos(rot) * y, got[4], 1e-12);

    // Edited back with those words: the caller's words become b tan t.
    got[1] = 0.9 + 2 * kPi;
    zy5072x(&hyperbola, got);
    EXPECT_NEAR(2 * std::tan(-0.5), got[0], 1e-12);
    EXPECT_NEAR(2 * std::tan(0.9), got[1], 1e-12);
    double again[13];
    zy5071(&hyperbola, again);
    EXPECT_NEAR(-0.5 + 2 * kPi, again[0], 1e-12);
    EXPECT_NEAR(0.9 + 2 * kPi, again[1], 1e-12);
}

TEST_F(LegacyArcConicTest, OtherKindsGiveZerosAndAreNotEdited) {
    auto zy5073 = ZY_LEGACY_ROUTINE(zy5073);
    auto zy5071 = ZY_LEGACY_ROUTINE(zy5071);
    auto zy5072x = ZY_LEGACY_ROUTINE(zy5072x);
    auto zy5074x = ZY_LEGACY_ROUTINE(zy5074x);
    auto zy5075 = ZY_LEGACY_ROUTINE(zy5075);
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 2, 3}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    double k[6] = {7, 7, 7, 7, 7, 7}, first[2] = {7, 7}, second[2] = {7, 7}, depth = 7;
    zy5073(&line, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], first, second, &depth);
    for (double v : k) EXPECT_EQ(0, v);
    EXPECT_EQ(0, first[0] + first[1] + second[0] + second[1] + depth);

    zy_tag_t conic = 99;
    double words[13];
    for (double& v : words) v = 7;
    zy5071(&line, words);
    for (double v : words) EXPECT_EQ(7, v);
    zy5072x(&line, words);
    const double eq[6] = {1, 0, 1, 0, 0, -1}, p[3] = {1, 0, 0}, q[3] = {0, 1, 0}, z = 0;
    zy5074x(&line, &eq[0], &eq[1], &eq[2], &eq[3], &eq[4], &eq[5], p, q, &z);
    ZY_CURVE_line_t after;
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(line, &after));
    EXPECT_EQ(3, after.end_point[2]);

    // Words that are not finite make and change nothing.
    const zy_tag_t matrix = identity();
    double ellipse_words[13] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 1};
    int two = 2;
    zy_tag_t ellipse = NULL_TAG;
    zy5075(&two, ellipse_words, &matrix, &ellipse);
    ASSERT_NE(NULL_TAG, ellipse);
    ellipse_words[9] = std::nan("");
    conic = 99;
    zy5075(&two, ellipse_words, &matrix, &conic);
    EXPECT_EQ(NULL_TAG, conic);
    zy5072x(&ellipse, ellipse_words);
    ZY_CURVE_conic_t kept;
    ASSERT_EQ(0, ZY_CURVE_ask_conic_data(ellipse, &kept));
    EXPECT_EQ(2, kept.k1);

    // Kinds other than 2 to 4 and a dead matrix make nothing.
    zy_tag_t dead = 12345678;
    for (int kind : {0, 1, 5}) {
        conic = 99;
        zy5075(&kind, words, &dead, &conic);
        EXPECT_EQ(NULL_TAG, conic) << kind;
    }
}

// The general equation of an ellipse edits a parabola into it; zy0233 gives
// the same data without making anything.
TEST_F(LegacyArcConicTest, EquationEditsAConic) {
    auto zy5075 = ZY_LEGACY_ROUTINE(zy5075);
    auto zy5074x = ZY_LEGACY_ROUTINE(zy5074x);
    auto zy0233 = ZY_LEGACY_ROUTINE(zy0233);
    ASSERT_TRUE(zy5075 && zy5074x && zy0233);
    const zy_tag_t matrix = identity();
    ASSERT_NE(NULL_TAG, matrix);
    const double w[13] = {-1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1};
    int kind = 3;
    zy_tag_t conic = NULL_TAG;
    zy5075(&kind, w, &matrix, &conic);
    ASSERT_NE(NULL_TAG, conic);

    // x^2 / 9 + y^2 / 4 = 1 from (3, 0) to (0, 2).
    const double k[6] = {4, 0, 9, 0, 0, -36}, p[3] = {3, 0, 0}, q[3] = {0, 2, 0}, z = 1;
    double values[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, data[13];
    int got_kind = 0, status = 9;
    zy0233(&k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, q, values, &z, &got_kind, data, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(2, got_kind);
    // The semi-axes 3 and 2, in the order of the conic's own axes.
    EXPECT_NEAR(6, data[9] * data[10], 1e-12);
    EXPECT_NEAR(5, data[9] + data[10], 1e-12);

    zy5074x(&conic, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], p, q, &z);
    ZY_CURVE_conic_t r;
    ASSERT_EQ(0, ZY_CURVE_ask_conic_data(conic, &r));
    EXPECT_EQ(2, r.conic_type);
    EXPECT_NEAR(data[9], r.k1, 1e-12);
    EXPECT_NEAR(data[10], r.k2, 1e-12);
    EXPECT_NEAR(1, r.center[2], 1e-12);

    // No conic: status -1, the conic stays.
    const double none[6] = {0, 0, 0, 1, 1, 0};
    zy0233(&none[0], &none[1], &none[2], &none[3], &none[4], &none[5], p, q, values, &z, &got_kind, data, &status);
    EXPECT_EQ(-1, status);
    zy5074x(&conic, &none[0], &none[1], &none[2], &none[3], &none[4], &none[5], p, q, &z);
    ZY_CURVE_conic_t still;
    ASSERT_EQ(0, ZY_CURVE_ask_conic_data(conic, &still));
    EXPECT_EQ(r.k1, still.k1);
}


class LegacySplineTest : public NewPartTest {
protected:
    size_t splines() const { return objects_of_type(CURVE_spline_type).size(); }
    static double gap(const double a[3], const double b[3]) {
        return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
    }
};

TEST_F(LegacySplineTest, ThroughPointsSkipsRepeatsAndClosesOnce) {
    auto zy5080 = ZY_LEGACY_ROUTINE(zy5080);
    auto zy5082 = ZY_LEGACY_ROUTINE(zy5082);
    auto zy5085 = ZY_LEGACY_ROUTINE(zy5085);
    ASSERT_TRUE(zy5080 && zy5082 && zy5085);
    struct Case {
        const char* what;
        int closure;
        std::vector<double> points;
        int records;  // 0: nothing made
    } cases[] = {
        {"open, a repeated point", 1, {0, 0, 0, 1, 1, 0, 1, 1, 0, 2, 0, 0, 3, 1, 0}, 4},
        {"closed, first added", 2, {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0}, 5},
        {"closed, ends on the first", 2, {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 0, 0, 0}, 5},
        {"one distinct point", 1, {1, 2, 3, 1, 2, 3}, 0},
        {"one distinct point, closed", 2, {1, 2, 3, 1, 2, 3}, 0},
        {"closure 0", 0, {0, 0, 0, 1, 0, 0}, 0},
        {"closure 3", 3, {0, 0, 0, 1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        const size_t before = splines();
        int n = static_cast<int>(c.points.size() / 3);
        zy_tag_t spline = 99;
        zy5080(&c.closure, &n, c.points.data(), &spline);
        if (c.records == 0) {
            EXPECT_EQ(NULL_TAG, spline) << c.what;
            EXPECT_EQ(before, splines()) << c.what;
            continue;
        }
        ASSERT_NE(NULL_TAG, spline) << c.what;
        EXPECT_EQ(c.records, zy5085(&spline)) << c.what;
        // The last record: the first point again when closed, else the last.
        int last = c.records;
        double t = 0, p[3], d[3];
        zy5082(&spline, &last, &t, p, d);
        const double* want = c.closure == 2 ? c.points.data() : c.points.data() + c.points.size() - 3;
        EXPECT_LT(gap(p, want), 1e-12) << c.what;
    }
    int n = 0, closure = 1;
    zy_tag_t spline = 99;
    zy5080(&closure, &n, nullptr, &spline);
    EXPECT_EQ(NULL_TAG, spline);
}

// A closed spline through points starts at its first point, and its
// record (clamped at that seam) makes the same curve again.
TEST_F(LegacySplineTest, AClosedSplineStartsAtItsFirstPointAndItsRecordMakesItAgain) {
    auto zy5080 = ZY_LEGACY_ROUTINE(zy5080);
    ASSERT_TRUE(zy5080);
    const double points[15] = {10, 0, 0, 6, 7, 0, -3, 9, 0, -9, 1, 0, -4, -8, 0};
    int closure = 2, n = 5;
    zy_tag_t spline = NULL_TAG;
    zy5080(&closure, &n, points, &spline);
    ASSERT_NE(NULL_TAG, spline);
    const KN::Curve own = CURVE_ask_kernel_curve(spline);
    const KN::Range range = KN::ask_range(own);
    double p[3];
    KN::evaluate(own, range.start, 0, p);
    EXPECT_LT(gap(p, points), 1e-9);
    const zy_tag_t copy = spline_from_its_record(spline);
    ASSERT_NE(NULL_TAG, copy);
    const KN::Curve made = CURVE_ask_kernel_curve(copy);
    for (int k = 0; k <= 20; ++k) {
        double a[3], b[3];
        KN::evaluate(own, range.start + (range.end - range.start) * k / 20, 0, a);
        KN::evaluate(made, k / 20.0, 0, b);
        EXPECT_LT(gap(a, b), 1e-9) << k;
    }
}

TEST_F(LegacySplineTest, RecordsReadBackReplacedAndAppended) {
    auto zy5081 = ZY_LEGACY_ROUTINE(zy5081);
    auto zy5082 = ZY_LEGACY_ROUTINE(zy5082);
    auto zy5083x = ZY_LEGACY_ROUTINE(zy5083x);
    auto zy5084 = ZY_LEGACY_ROUTINE(zy5084);
    auto zy5085 = ZY_LEGACY_ROUTINE(zy5085);
    ASSERT_TRUE(zy5081 && zy5082 && zy5083x && zy5084 && zy5085);
    const double pts[12] = {0, 0, 0, 1, 1, 0, 2, 0, 0, 3, 1, 0};
    const double params[4] = {0, 1.5, 3, 4.5};
    const double dirs[12] = {1, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0};
    int closure = 1, n = 4;
    zy_tag_t spline = NULL_TAG;
    zy5081(&closure, &n, pts, params, dirs, &spline);
    ASSERT_NE(NULL_TAG, spline);
    ASSERT_EQ(4, zy5085(&spline));
    for (int k = 1; k <= 4; ++k) {
        double t = -1, p[3], d[3];
        zy5082(&spline, &k, &t, p, d);
        EXPECT_EQ(params[k - 1], t) << k;
        EXPECT_LT(gap(p, pts + 3 * (k - 1)), 1e-12) << k;
        EXPECT_LT(gap(d, dirs + 3 * (k - 1)), 1e-12) << k;
    }
    // Point numbers outside 1 to 4 read and change nothing.
    for (int k : {0, 5}) {
        double t = -1, p[3] = {7, 7, 7}, d[3] = {7, 7, 7};
        zy5082(&spline, &k, &t, p, d);
        EXPECT_EQ(-1, t) << k;
        const double moved[3] = {9, 9, 9}, none[3] = {0, 0, 0}, u = 2;
        zy5083x(&spline, &k, &u, moved, none);
    }
    EXPECT_EQ(4, zy5085(&spline));

    // Replaced: the same spline, refitted through the new point.
    int k = 2;
    const double moved[3] = {1, 3, 0.5}, none[3] = {0, 0, 0}, u = 1.25;
    zy5083x(&spline, &k, &u, moved, none);
    double t = 0, p[3], d[3];
    zy5082(&spline, &k, &t, p, d);
    EXPECT_EQ(1.25, t);
    EXPECT_LT(gap(p, moved), 1e-12);
    EXPECT_EQ(0, d[0] + d[1] + d[2]);

    // Appended: one more record, read back as given.
    const double added[3] = {4, 0, 0}, along[3] = {0, 2, 0}, w = 6;
    zy5084(&spline, &w, added, along);
    ASSERT_EQ(5, zy5085(&spline));
    int five = 5;
    zy5082(&spline, &five, &t, p, d);
    EXPECT_EQ(6, t);
    EXPECT_LT(gap(p, added), 1e-12);
    EXPECT_NEAR(1, d[1], 1e-12);

    // A parameter out of order is refused by the fit: nothing changes.
    const double early = 0.5;
    zy5084(&spline, &early, moved, none);
    EXPECT_EQ(5, zy5085(&spline));

    // One point makes nothing.
    n = 1;
    zy_tag_t one = 99;
    zy5081(&closure, &n, pts, params, dirs, &one);
    EXPECT_EQ(NULL_TAG, one);
    // Not a spline of points: a line counts 0 and is not edited.
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    EXPECT_EQ(0, zy5085(&line));
    zy5084(&line, &w, added, along);
    EXPECT_EQ(0, zy5085(nullptr));
}

TEST_F(LegacySplineTest, ClosedSplineMovesBothEnds) {
    auto zy5081 = ZY_LEGACY_ROUTINE(zy5081);
    auto zy5082 = ZY_LEGACY_ROUTINE(zy5082);
    auto zy5083x = ZY_LEGACY_ROUTINE(zy5083x);
    auto zy5085 = ZY_LEGACY_ROUTINE(zy5085);
    const double pts[12] = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0};
    const double params[4] = {0, 1, 2, 3};
    const double dirs[12] = {0};
    int closure = 2, n = 4;
    zy_tag_t spline = NULL_TAG;
    zy5081(&closure, &n, pts, params, dirs, &spline);
    ASSERT_NE(NULL_TAG, spline);
    ASSERT_EQ(5, zy5085(&spline));
    int last = 5;
    double t = 0, p[3], d[3];
    zy5082(&spline, &last, &t, p, d);
    EXPECT_NEAR(5, t, 1e-12);  // the last parameter plus the closing distance
    EXPECT_LT(gap(p, pts), 1e-12);

    int first = 1;
    const double moved[3] = {-0.5, -0.5, 0.25}, none[3] = {0, 0, 0}, u = 0;
    zy5083x(&spline, &first, &u, moved, none);
    zy5082(&spline, &last, &t, p, d);
    EXPECT_LT(gap(p, moved), 1e-12);
    EXPECT_NEAR(5, t, 1e-12);
}

}  // namespace zyt_legacy_curve_test
