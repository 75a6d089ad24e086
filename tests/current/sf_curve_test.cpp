// Analysis curves: each builder against analytic ends, centres and radii;
// argument codes in order; refused recipes and work parts leave no curve
// and no mark; both names in the trace; undo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "trace_capture.h"
#include "zy_curve.h"
#include "zy_sf_curve.h"
#include "zy_undo.h"

namespace zyt_sf_curve_test {

namespace {

struct Shape {
    bool arc = false;
    double start[3] = {0, 0, 0}, end[3] = {0, 0, 0}, centre[3] = {0, 0, 0};
    double radius = 0;
};

Shape shape_of(zy_tag_t curve) {
    Shape s;
    const KN::Curve c = CURVE_ask_kernel_curve(curve);
    const KN::ConicData d = KN::ask_conic(c);
    KN::evaluate(c, d.range.start, 0, s.start);
    KN::evaluate(c, d.range.end, 0, s.end);
    s.arc = d.kind == KN::curve_circle;
    if (s.arc) {
        std::memcpy(s.centre, d.frame.origin, sizeof s.centre);
        s.radius = d.r1;
    }
    return s;
}

bool at(const double* p, double x, double y, double z = 0) {
    return std::fabs(p[0] - x) < 1e-7 && std::fabs(p[1] - y) < 1e-7 && std::fabs(p[2] - z) < 1e-7;
}

class SfCurveTest : public sf_mesh_fixture::SfBlockTest {
protected:
    zy_tag_t point(double x, double y, double z = 0) {
        const double xyz[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    }
    size_t curves() { return OM_ask_part_objects_of_class(fem_, TRX::CURVE::Curve::ThisClassId()).size(); }
};

}  // namespace

TEST_F(SfCurveTest, EachBuilderMakesTheAnalyticCurve) {
    const zy_tag_t p0 = point(0, 0), p10 = point(10, 0), p34 = point(3, 4), q = point(0, 10), c = point(1, 1);
    struct Case {
        const char* name;
        std::function<int(zy_tag_t*)> build;
        bool arc;
        double start[3], end[3], centre[3], radius;
    };
    const std::vector<Case> cases = {
        {"line", [&](zy_tag_t* o) { return ZY_SF_CURVE_create_line_point_point(p0, p10, nullptr, 0, 1, o); }, false,
         {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 0},
        {"three points", [&](zy_tag_t* o) { return ZY_SF_CURVE_create_arc_3point(p10, q, point(-10, 0), nullptr, 0, 1, o); },
         true, {10, 0, 0}, {-10, 0, 0}, {0, 0, 0}, 10},
        {"two points and a radius",
         [&](zy_tag_t* o) { return ZY_SF_CURVE_create_arc_point_point_radius(p10, point(-10, 0), 10, nullptr, 0, 1, o); },
         true, {10, 0, 0}, {-10, 0, 0}, {0, 0, 0}, 10},
        {"centre and point", [&](zy_tag_t* o) { return ZY_SF_CURVE_create_arc_point_center(p0, p34, nullptr, 0, 1, o); },
         true, {3, 4, 0}, {3, 4, 0}, {0, 0, 0}, 5},
        {"centre and radius",
         [&](zy_tag_t* o) { return ZY_SF_CURVE_create_arc_center_radius(c, 4, point(5, 1), nullptr, 0, 1, o); }, true,
         {5, 1, 0}, {5, 1, 0}, {1, 1, 0}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const size_t before = curves();
        zy_tag_t out = NULL_TAG;
        ASSERT_EQ(0, k.build(&out));
        ASSERT_NE(NULL_TAG, out);
        EXPECT_TRUE(ABC_is_cae_curve(out));
        EXPECT_EQ(before + 1, curves()) << "the curve only, no feature";
        const Shape s = shape_of(out);
        EXPECT_EQ(k.arc, s.arc);
        if (k.arc) {
            EXPECT_TRUE(at(s.centre, k.centre[0], k.centre[1], k.centre[2]));
            EXPECT_NEAR(k.radius, s.radius, 1e-7);
            // The arcs' ends lie on the circle at the given points (either sense).
            EXPECT_TRUE(at(s.start, k.start[0], k.start[1]) || at(s.start, k.end[0], k.end[1]));
        } else {
            EXPECT_TRUE(at(s.start, 0, 0));
            EXPECT_TRUE(at(s.end, 10, 0));
        }
    }
    // A builder reaches the creation through its export: both are traced.
    zy_tag_t traced_curve = NULL_TAG;
    const std::string log = zytest::traced(
        [&] { EXPECT_EQ(0, ZY_SF_CURVE_create_line_point_point(p0, q, nullptr, 0, 1, &traced_curve)); });
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_SF_CURVE_create_line_point_point")) << log;
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_SF_CURVE_create_line_arc")) << log;
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty()) << "no mark is left behind";
}

TEST_F(SfCurveTest, ArgumentsAreCheckedInOrderBeforeAnyMark) {
    const zy_tag_t p = point(0, 0), r = point(5, 0);
    ZY_CURVE_line_arc_limit_t by_object{};
    by_object.limit_type = 2;
    by_object.object = NULL_TAG;
    ZY_CURVE_line_arc_limit_p_t limits[2] = {nullptr, &by_object};
    zy_tag_t out = NULL_TAG;
    struct Row {
        const char* what;
        int code;
        std::function<int()> call;
    };
    const std::vector<Row> rows = {
        {"line: first", ZY_ERR_ARG_1, [&] { return ZY_SF_CURVE_create_line_point_point(0, 0, nullptr, 0, 1, &out); }},
        {"line: second", ZY_ERR_ARG_2, [&] { return ZY_SF_CURVE_create_line_point_point(p, 0, nullptr, 0, 1, &out); }},
        {"line: limit", ZY_ERR_ARG_3, [&] { return ZY_SF_CURVE_create_line_point_point(p, r, limits, 0, 1, &out); }},
        {"3 points: third", ZY_ERR_ARG_3, [&] { return ZY_SF_CURVE_create_arc_3point(p, r, 0, nullptr, 0, 1, &out); }},
        {"3 points: second", ZY_ERR_ARG_2, [&] { return ZY_SF_CURVE_create_arc_3point(p, 0, 0, nullptr, 0, 1, &out); }},
        {"radius: first", ZY_ERR_ARG_1, [&] { return ZY_SF_CURVE_create_arc_point_point_radius(0, r, 1, nullptr, 0, 1, &out); }},
        {"point centre: second", ZY_ERR_ARG_1, [&] { return ZY_SF_CURVE_create_arc_point_center(0, 0, nullptr, 0, 1, &out); }},
        {"point centre: only first", ZY_ERR_ARG_2, [&] { return ZY_SF_CURVE_create_arc_point_center(0, r, nullptr, 0, 1, &out); }},
        {"centre radius: third", ZY_ERR_ARG_3, [&] { return ZY_SF_CURVE_create_arc_center_radius(p, 1, 0, nullptr, 0, 1, &out); }},
        {"centre radius: limit", ZY_ERR_ARG_3, [&] { return ZY_SF_CURVE_create_arc_center_radius(p, 1, r, limits, 0, 1, &out); }},
        {"record", ZY_ERR_ARG_1, [&] { return ZY_SF_CURVE_create_line_arc(nullptr, &out); }},
    };
    const size_t before = curves();
    for (const Row& row : rows) {
        EXPECT_EQ(row.code, row.call()) << row.what;
        EXPECT_EQ(NULL_TAG, out) << row.what;
        EXPECT_TRUE(HOST_TEST_undo_mark_names().empty()) << row.what;
    }
    EXPECT_EQ(before, curves());
}

TEST_F(SfCurveTest, RefusedRecipesAndPartsLeaveNothing) {
    const zy_tag_t p = point(0, 0);
    const long blocks = HOST_TEST_live_blocks();
    const size_t before = curves();
    zy_tag_t out = NULL_TAG;
    // The same point twice: the host cannot solve the line.
    EXPECT_NE(0, ZY_SF_CURVE_create_line_point_point(p, p, nullptr, 0, 1, &out));
    // A negative radius, a curve type the record does not know.
    EXPECT_NE(0, ZY_SF_CURVE_create_arc_center_radius(p, -1, point(2, 0), nullptr, 0, 1, &out));
    ZY_CURVE_line_arc_data_t bad;
    std::memset(&bad, 0, sizeof bad);
    bad.curve_type = 7;
    EXPECT_NE(0, ZY_SF_CURVE_create_line_arc(&bad, &out));
    EXPECT_EQ(NULL_TAG, out);
    EXPECT_EQ(before, curves());
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());

    // In a design part: 1765054, nothing made.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    const zy_tag_t a = point(0, 0), b = point(1, 0);
    EXPECT_EQ(1765054, ZY_SF_CURVE_create_line_point_point(a, b, nullptr, 0, 1, &out));
    EXPECT_EQ(NULL_TAG, out);
}

TEST_F(SfCurveTest, UndoTakesTheCurveBack) {
    const zy_tag_t a = point(0, 0), b = point(0, 7);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "curve", &mark));
    zy_tag_t out = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_CURVE_create_line_point_point(a, b, nullptr, 0, 1, &out));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(out));
    EXPECT_FALSE(ABC_is_cae_curve(out));
}

}  // namespace zyt_sf_curve_test
