// Corners at control points: bends tangent to both legs against their
// analytic tangent points and arc lengths, radii by value, ratio and bend
// table, the stock swept through a bend (Pappus), removal, miters, undo
// and reopen, and refused requests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/route/route.h"
#include "host/testing.h"
#include "route_fixture.h"
#include "trace_capture.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_route.h"
#include "zy_undo.h"

namespace zyt_route_corner_test {

const char* const kCornerLibrary = R"(<?xml version="1.0"?>
<part_library version="1">
  <stock>
    <charx title="PART_NAME" type="string" value="TUBE"/>
    <charx title="MEMBER_NAME" type="string" value="20x2"/>
    <charx title="OUTER_DIAMETER" type="real" value="20"/>
    <charx title="WALL_THICKNESS" type="real" value="2"/>
  </stock>
  <stock>
    <charx title="PART_NAME" type="string" value="TUBE"/>
    <charx title="MEMBER_NAME" type="string" value="30x2"/>
    <charx title="OUTER_DIAMETER" type="real" value="30"/>
    <charx title="WALL_THICKNESS" type="real" value="2"/>
  </stock>
</part_library>
)";
const char* const kCornerView = R"(<?xml version="1.0"?>
<application_view version="1" name="piping">
  <part_library file="plib.xml"/>
  <bend_table name="steel"><bend diameter="10" radius="25"/><bend diameter="20" radius="44"/></bend_table>
  <bend_table name="copper"><bend diameter="12" radius="30"/></bend_table>
</application_view>
)";

class RouteCorner : public RoutePartTest {
protected:
    void SetUp() override {
        RoutePartTest::SetUp();
        lib_.write("plib.xml", kCornerLibrary);
        lib_.write("piping.xml", kCornerView);
        HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", lib_.path().c_str());
        HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", "plib.xml");
    }
    // Legs of 100 from the corner at (100,0,0): back to the origin and on at
    // `angle` degrees between the legs, in the XY plane.
    struct Legs {
        zy_tag_t a, c, b, first, second;
    };
    Legs legs(double angle) {
        const double t = angle * M_PI / 180;
        Legs l;
        l.a = rcp(0, 0);
        l.c = rcp(100, 0);
        l.b = rcp(100 - 100 * std::cos(t), 100 * std::sin(t));
        l.first = segment(l.a, l.c);
        l.second = segment(l.c, l.b);
        return l;
    }
    zy_tag_t tube(const char* member) {
        zy_tag_t data = NULL_TAG, cross = NULL_TAG, anchor = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_load_stock_data("TUBE", member, 1, &data, &cross, &anchor));
        return data;
    }
    zy_tag_t lay(const Legs& l, const char* member = "20x2") {
        zy_tag_t segs[2] = {l.first, l.second};
        EXPECT_EQ(0, ZY_ROUTE_assign_stock(tube(member), NULL_TAG, NULL_TAG, 2, segs));
        int n = 0;
        zy_tag_t* stock = nullptr;
        EXPECT_EQ(0, ZY_ROUTE_ask_segment_stock(l.first, &n, &stock));
        zy_tag_t s = n > 0 ? stock[0] : NULL_TAG;
        ZY_free(stock);
        return s;
    }
    double volume(zy_tag_t stock) {
        zy_tag_t body = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_ask_stock_body(stock, &body));
        return body ? KN::volume(FEAT_ask_body_shape(body)) : NAN;
    }
    void make_view_current() {
        ROUTE_application_view_t* v = nullptr;
        ASSERT_EQ(0, ZY_ROUTE_load_app_view("piping", &v));
        ASSERT_EQ(0, ZY_ROUTE_set_current_app_view(v));
    }
    static std::vector<double> ends(zy_tag_t segment, int end) {
        double a[3], b[3];
        EXPECT_EQ(0, ZY_ROUTE_ask_segment_end_pnts(segment, a, b));
        return end == 1 ? std::vector<double>{a[0], a[1], a[2]} : std::vector<double>{b[0], b[1], b[2]};
    }
    static void expect_near(const std::vector<double>& want, const std::vector<double>& got, const char* what) {
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(want[i], got[i], 1e-7) << what << " [" << i << "]";
    }
    int part_objects() const { return int(OM_ask_part_objects(part_).size()); }

    zytest::TempDir lib_{"zy_corner"};
};

TEST_F(RouteCorner, BendIsTangentToBothLegsWithItsAnalyticArc) {
    struct Case {
        double angle_between_legs, radius;
    } cases[] = {{90, 40}, {120, 40}, {60, 20}, {150, 100}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle_between_legs);
        Legs l = legs(k.angle_between_legs);
        const int before = part_objects();
        const double theta = M_PI - k.angle_between_legs * M_PI / 180;  // the bend angle
        const double setback = k.radius * std::tan(theta / 2);
        zy_tag_t corner = NULL_TAG, arc = NULL_TAG;
        ASSERT_EQ(0, ZY_ROUTE_create_bend_by_radius(l.c, k.radius, &corner, &arc));
        // The legs now end at the tangent points.
        const double t = k.angle_between_legs * M_PI / 180;
        expect_near({100 - setback, 0, 0}, ends(l.first, 2), "first tangent point");
        expect_near({100 - setback * std::cos(t), setback * std::sin(t), 0}, ends(l.second, 1), "second tangent point");
        double length = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_length(arc, 0, 1, ZY_CURVE_UNIT_PART, &length));
        EXPECT_NEAR(k.radius * theta, length, 1e-7);
        double radius = 0;
        ASSERT_EQ(0, ZY_ROUTE_ask_bend_radius(corner, &radius));
        EXPECT_EQ(k.radius, radius);
        zy_tag_t at = NULL_TAG;
        ASSERT_EQ(0, ZY_ROUTE_ask_bend_rcp(corner, &at));
        EXPECT_EQ(l.c, at);
        int type = -1;
        zy_tag_t found = NULL_TAG, other = NULL_TAG;
        ASSERT_TRUE(ZY_ROUTE_ask_obj_corner_info(arc, &type, &found, &other));
        EXPECT_EQ(ZY_ROUTE_CORNER_TYPE_BEND, type);
        EXPECT_EQ(corner, found);
        EXPECT_EQ(l.c, other);
        double r2 = 0;
        EXPECT_TRUE(ZY_ROUTE_ask_obj_bend_radius(l.c, &r2));
        EXPECT_EQ(k.radius, r2);
        // The corner's control point knows its corner; removal restores.
        ASSERT_EQ(0, ZY_ROUTE_ask_rcp_corner(l.c, &found));
        EXPECT_EQ(corner, found);
        ASSERT_EQ(0, ZY_ROUTE_remove_corner(corner));
        expect_near({100, 0, 0}, ends(l.first, 2), "restored first leg");
        expect_near({100, 0, 0}, ends(l.second, 1), "restored second leg");
        EXPECT_EQ(before, part_objects());
        EXPECT_FALSE(ZY_ROUTE_ask_obj_corner_info(l.c, &type, &found, &other));
    }
}

TEST_F(RouteCorner, TubeThroughTheBendHasThePappusVolume) {
    Legs l = legs(90);
    zy_tag_t stock = lay(l);
    const double area = M_PI * (10 * 10 - 8 * 8);
    EXPECT_NEAR(area * 200, volume(stock), area * 200 * 1e-6);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "bend", &mark));
    zy_tag_t corner = NULL_TAG, arc = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_bend_by_radius(l.c, 40, &corner, &arc));
    // Two legs of 60 and a quarter circle of radius 40 swept by the ring.
    const double bent = area * (60 + 60 + M_PI * 40 / 2);
    EXPECT_NEAR(bent, volume(stock), bent * 1e-5);

    // Undo takes the bend back; the legs meet at the corner again.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "bend"));
    expect_near({100, 0, 0}, ends(l.first, 2), "first leg after undo");
    EXPECT_NEAR(area * 200, volume(stock), area * 200 * 1e-6);

    // Made again, it survives a reopen with its radius and its relations.
    ASSERT_EQ(0, ZY_ROUTE_create_bend_by_radius(l.c, 40, &corner, &arc));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> corners;
    for (tag_t t : OM_ask_part_objects(part_))
        if (OM_cast<TRX::Routing::OldBendCorner>(TAG_ask_pointer_of_tag(t))) corners.push_back(t);
    ASSERT_EQ(1u, corners.size());
    double radius = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_bend_radius(corners[0], &radius));
    EXPECT_EQ(40, radius);
    zy_tag_t seg = NULL_TAG, rcp_at = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_bend_segment(corners[0], &seg));
    ASSERT_EQ(0, ZY_ROUTE_ask_bend_rcp(corners[0], &rcp_at));
    EXPECT_EQ((std::vector<double>{100, 0, 0}), position(rcp_at));
    double length = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_length(seg, 0, 1, ZY_CURVE_UNIT_PART, &length));
    EXPECT_NEAR(20 * M_PI, length, 1e-7);
    // Removed after the reopen, the stock is the sharp L again.
    ASSERT_EQ(0, ZY_ROUTE_remove_corner(corners[0]));
    int n = 0;
    zy_tag_t* stocks = nullptr;
    std::vector<tag_t> all;
    for (tag_t t : OM_ask_part_objects(part_))
        if (OM_cast<TRX::ROUTE_stock>(TAG_ask_pointer_of_tag(t))) all.push_back(t);
    ASSERT_EQ(1u, all.size());
    EXPECT_NEAR(area * 200, volume(all[0]), area * 200 * 1e-6);
    (void)n;
    (void)stocks;
}

TEST_F(RouteCorner, RadiusByRatioAndByBendTable) {
    Legs l = legs(90);
    lay(l);
    zy_tag_t corner = NULL_TAG, arc = NULL_TAG;
    // No view with tables yet: 1525008, with nothing made.
    const int before = part_objects();
    EXPECT_EQ(1525008, ZY_ROUTE_create_bend_by_table(l.c, "steel", &corner, &arc));
    EXPECT_EQ(before, part_objects());
    ASSERT_EQ(0, ZY_ROUTE_create_bend_by_ratio(l.c, 1.5, &corner, &arc));
    double radius = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_bend_radius(corner, &radius));
    EXPECT_EQ(30, radius) << "1.5 times the outer diameter 20";
    ASSERT_EQ(0, ZY_ROUTE_remove_corner(corner));

    make_view_current();
    int count = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_loaded_bend_tables(&count, &names));
    ASSERT_EQ(2, count);
    EXPECT_STREQ("steel", names[0]);
    EXPECT_STREQ("copper", names[1]);
    ZY_free_string_array(count, names);
    ASSERT_EQ(0, ZY_ROUTE_create_bend_by_table(l.c, "steel", &corner, &arc));
    ASSERT_EQ(0, ZY_ROUTE_ask_bend_radius(corner, &radius));
    EXPECT_EQ(44, radius) << "the steel row of diameter 20";
    ASSERT_EQ(0, ZY_ROUTE_remove_corner(corner));
    EXPECT_EQ(1525009, ZY_ROUTE_create_bend_by_table(l.c, "copper", &corner, &arc)) << "no row for 20";
    EXPECT_EQ(1525009, ZY_ROUTE_create_bend_by_table(l.c, "brass", &corner, &arc)) << "no such table";
}

TEST_F(RouteCorner, NestedBendSegmentInquiryIsTraced) {
    Legs l = legs(90);
    lay(l);
    make_view_current();
    zy_tag_t corner = NULL_TAG, arc = NULL_TAG;
    std::string log = zytest::traced([&] { EXPECT_EQ(0, ZY_ROUTE_create_bend_by_table(l.c, "steel", &corner, &arc)); });
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_ROUTE_create_bend_by_table")) << log;
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_ROUTE_ask_bend_segment")) << log;
    ASSERT_EQ(0, ZY_ROUTE_remove_corner(corner));
    log = zytest::traced([&] { EXPECT_EQ(0, ZY_ROUTE_create_bend_by_radius(l.c, 30, &corner, &arc)); });
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_ROUTE_ask_bend_segment")) << log;
}

TEST_F(RouteCorner, MiterCornerRecordsTheCorner) {
    Legs l = legs(90);
    zy_tag_t stock = lay(l);
    const double before = volume(stock);
    zy_tag_t corner = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_miter_corner(l.c, &corner));
    EXPECT_TRUE(ZY_ROUTE_is_rcp_miter_corner(l.c));
    int type = 0;
    zy_tag_t found = NULL_TAG, other = 77;
    ASSERT_TRUE(ZY_ROUTE_ask_obj_corner_info(l.c, &type, &found, &other));
    EXPECT_EQ(ZY_ROUTE_CORNER_TYPE_MITER, type);
    EXPECT_EQ(corner, found);
    EXPECT_EQ(NULL_TAG, other);
    EXPECT_EQ(before, volume(stock)) << "the sweep is already cut at the bisector";
    zy_tag_t arc = NULL_TAG;
    EXPECT_EQ(3525002, ZY_ROUTE_ask_bend_segment(corner, &arc)) << "a miter is no bend";
    zy_tag_t at = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_bend_rcp(corner, &at));
    EXPECT_EQ(l.c, at);
    EXPECT_EQ(1525009, ZY_ROUTE_create_bend_by_radius(l.c, 10, &found, &arc)) << "one corner a point";
    ASSERT_EQ(0, ZY_ROUTE_remove_corner(corner));
    EXPECT_FALSE(ZY_ROUTE_is_rcp_miter_corner(l.c));
}

TEST_F(RouteCorner, RefusedBendsChangeNothing) {
    Legs l = legs(90);
    Legs straight = legs(180);
    zy_tag_t end_only = l.a;  // one segment meets there
    const long blocks = HOST_TEST_live_blocks();
    const int before = part_objects();
    struct Case {
        const char* what;
        zy_tag_t rcp;
        double radius;
        int code;
    } cases[] = {
        {"collinear legs", straight.c, 10, 1525009},
        {"tangent points outside the legs", l.c, 100, 1525009},
        {"radius 0", l.c, 0, 1525009},
        {"negative radius", l.c, -5, 1525009},
        {"NaN radius", l.c, NAN, 1525009},
        {"one leg", end_only, 10, 1525009},
        {"a segment", l.first, 10, 3525002},
    };
    for (const Case& c : cases) {
        zy_tag_t corner = 5, arc = 6;
        EXPECT_EQ(c.code, ZY_ROUTE_create_bend_by_radius(c.rcp, c.radius, &corner, &arc)) << c.what;
        EXPECT_EQ(6u, arc) << c.what;
    }
    zy_tag_t corner = NULL_TAG, arc = 6;
    for (double ratio : {0.0, -1.0, double(NAN)})
        EXPECT_EQ(1525009, ZY_ROUTE_create_bend_by_ratio(l.c, ratio, &corner, &arc)) << ratio;
    EXPECT_EQ(1525044, ZY_ROUTE_create_bend_by_ratio(l.c, 1, &corner, &arc)) << "no stock";
    EXPECT_EQ(6u, arc);
    EXPECT_EQ(before, part_objects());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks()) << "the preference record is released";
    // NULL_TAG corners and out of class.
    double r = 0;
    zy_tag_t t = NULL_TAG;
    EXPECT_EQ(1525004, ZY_ROUTE_remove_corner(NULL_TAG));
    EXPECT_EQ(1525004, ZY_ROUTE_ask_bend_segment(NULL_TAG, &t));
    EXPECT_EQ(1525004, ZY_ROUTE_ask_bend_rcp(NULL_TAG, &t));
    EXPECT_EQ(1525004, ZY_ROUTE_ask_bend_radius(NULL_TAG, &r));
    EXPECT_EQ(3525002, ZY_ROUTE_remove_corner(l.first));
    EXPECT_FALSE(ZY_ROUTE_ask_obj_bend_radius(l.first, &r));
    make_view_current();
    const long with_view = HOST_TEST_live_blocks();
    EXPECT_EQ(1525044, ZY_ROUTE_create_bend_by_table(l.c, "steel", &corner, &arc)) << "no stock on the legs";
    EXPECT_EQ(with_view, HOST_TEST_live_blocks());
}

TEST(RouteCornerUninitialised, TheBooleansTouchNothing) {
    int type = 7;
    zy_tag_t a = 8, b = 9;
    EXPECT_FALSE(ZY_ROUTE_ask_obj_corner_info(1, &type, &a, &b));
    EXPECT_EQ(7, type);
    EXPECT_EQ(8u, a);
    EXPECT_EQ(9u, b);
    int n = 3;
    char** names = nullptr;
    EXPECT_EQ(1105000, ZY_ROUTE_ask_loaded_bend_tables(&n, &names));
    double r = 4;
    EXPECT_FALSE(ZY_ROUTE_ask_obj_bend_radius(1, &r));
    EXPECT_EQ(4, r);
}

}  // namespace zyt_route_corner_test
