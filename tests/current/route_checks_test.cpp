// The routing layer's built-in design-rule checks: bends below the minimum
// radius and straight legs below the minimum length of the stock data.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "host/testing.h"
#include "route_fixture.h"
#include "temp_dir.h"
#include "zy_route.h"
#include "zy_rule.h"

namespace zyt_route_checks_test {

const char* const kLibrary = R"(<part_library version="1">
  <stock>
    <charx title="PART_NAME" type="string" value="TUBE"/>
    <charx title="MEMBER_NAME" type="string" value="20x2"/>
    <charx title="OUTER_DIAMETER" type="real" value="20"/>
    <charx title="WALL_THICKNESS" type="real" value="2"/>
    <charx title="BEND_RADIUS" type="real" value="40"/>
    <charx title="MIN_STRAIGHT_LENGTH" type="int" value="25"/>
  </stock>
</part_library>
)";

class RouteChecks : public RoutePartTest {
protected:
    void SetUp() override {
        RoutePartTest::SetUp();
        lib_.write("plib.xml", kLibrary);
        HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", lib_.path().c_str());
        HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", "plib.xml");
        // A 100 mm leg, a 30 mm bend through 90 degrees, a 20 mm leg.
        zy_tag_t a = rcp(0, 0), b = rcp(100, 0), c = rcp(130, 30), d = rcp(130, 50);
        leg1_ = segment(a, b);
        ASSERT_EQ(0, ZY_ROUTE_create_seg_on_curve(b, c, arc(100, 30, 30, -M_PI / 2, 0), &bend_));
        leg2_ = segment(c, d);
        zy_tag_t data = NULL_TAG, cross = NULL_TAG, anchor = NULL_TAG;
        ASSERT_EQ(0, ZY_ROUTE_load_stock_data("TUBE", "20x2", 0, &data, &cross, &anchor));
        zy_tag_t segs[] = {leg1_, bend_, leg2_};
        ASSERT_EQ(0, ZY_ROUTE_assign_stock(data, cross, anchor, 3, segs));
    }
    // The objects the violations list.
    static std::set<zy_tag_t> listed(int n, const zy_tag_t* v) {
        std::set<zy_tag_t> out;
        for (int i = 0; i < n; ++i) {
            int k = 0;
            zy_tag_t* objs = nullptr;
            EXPECT_EQ(0, ZY_RULE_ask_vio_objects(v[i], &k, &objs));
            out.insert(objs, objs + k);
            ZY_free(objs);
        }
        return out;
    }
    zytest::TempDir lib_{"zy_rchecks"};
    zy_tag_t leg1_ = NULL_TAG, bend_ = NULL_TAG, leg2_ = NULL_TAG;
};

TEST_F(RouteChecks, ABendAndALegUnderTheirLimitsGiveTwoViolations) {
    int n = 0;
    zy_tag_t* v = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_check_design_rules(0, 0, 0, nullptr, &n, &v));
    ASSERT_EQ(2, n);
    EXPECT_EQ((std::set<zy_tag_t>{bend_, leg2_}), listed(n, v));
    ZY_free(v);
    // Checking again updates the same violations.
    ASSERT_EQ(0, ZY_ROUTE_check_design_rules(ZY_ROUTE_CHECK_STRAIGHT_LENGTH, 0, 1, &leg2_, &n, &v));
    ASSERT_EQ(1, n);
    zy_tag_t* again = nullptr;
    int k = 0;
    ASSERT_EQ(0, ZY_RULE_ask_object_violations(leg2_, &k, &again));
    EXPECT_EQ(1, k);
    ZY_free(again);
    ZY_free(v);
    EXPECT_EQ(0, ZY_RULE_ask_object_violations(leg1_, &k, &again));
    EXPECT_EQ(0, k);
}

TEST_F(RouteChecks, EachCheckRecordsUnderItsRule) {
    ASSERT_EQ(0, ZY_ROUTE_check_min_bend_radius(bend_, NULL, NULL));
    ASSERT_EQ(0, ZY_ROUTE_check_min_str_length(part_, "legs", NULL));
    int n = 0;
    zy_tag_t* v = nullptr;
    ASSERT_EQ(0, ZY_RULE_ask_object_violations(bend_, &n, &v));
    ASSERT_EQ(1, n);
    zy_tag_t rule = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_ask_vio_rule(v[0], &rule));
    char* name = nullptr;
    ASSERT_EQ(0, ZY_RULE_ask_rule_name(rule, &name));
    EXPECT_STREQ("ROUTE_check_min_bend_radius", name);
    ZY_free(name);
    ZY_free(v);
    ASSERT_EQ(0, ZY_RULE_ask_object_violations(leg2_, &n, &v));
    ASSERT_EQ(1, n);
    ASSERT_EQ(0, ZY_RULE_ask_vio_rule(v[0], &rule));
    ASSERT_EQ(0, ZY_RULE_ask_rule_name(rule, &name));
    EXPECT_STREQ("legs", name);
    ZY_free(name);
    ZY_free(v);
}

TEST_F(RouteChecks, DesignRulesUseTheRegisteredChecks) {
    zy_tag_t fn = NULL_TAG, rule = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_create_function(NULL_TAG, "ROUTE_check_min_bend_radius", "", &fn));
    ASSERT_EQ(0, ZY_RULE_create_rule(NULL_TAG, "bends", "minimum radius", "routing", fn, &rule));
    int n = 0;
    zy_tag_t* v = nullptr;
    ZY_ROUTE_design_rule_data_t data = {NULL_TAG, 1, &leg1_};
    ASSERT_EQ(0, ZY_RULE_check_rule(rule, &data, &n, &v));
    EXPECT_EQ(0, n);
    ASSERT_EQ(0, ZY_RULE_check_rule(rule, nullptr, &n, &v));
    ASSERT_EQ(1, n);
    EXPECT_EQ((std::set<zy_tag_t>{bend_}), listed(n, v));
    ZY_free(v);
}

TEST_F(RouteChecks, BadArgumentsAreRefused) {
    int n = 0;
    zy_tag_t* v = nullptr;
    EXPECT_EQ(1525009, ZY_ROUTE_check_design_rules(4, 0, 0, nullptr, &n, &v));
    EXPECT_EQ(1525009, ZY_ROUTE_check_design_rules(0, 2, 0, nullptr, &n, &v));
    EXPECT_EQ(1525009, ZY_ROUTE_check_design_rules(0, 0, -1, nullptr, &n, &v));
    zy_tag_t dead = 0x7fffffffu;
    EXPECT_NE(0, ZY_ROUTE_check_design_rules(0, 0, 1, &dead, &n, &v));
    EXPECT_EQ(nullptr, v);
    zy_tag_t violation = NULL_TAG;
    EXPECT_EQ(1525026, ZY_ROUTE_create_design_rule_vio(leg1_, const_cast<char*>("s"), const_cast<char*>("l"), 0, nullptr, &violation));
    ZY_ROUTE_design_rule_data_t bad = {NULL_TAG, -1, nullptr};
    EXPECT_EQ(1525009, ZY_ROUTE_check_min_bend_radius(NULL_TAG, NULL, &bad));
    ZY_ROUTE_design_rule_data_t not_rule = {leg1_, 0, nullptr};
    EXPECT_EQ(580014, ZY_ROUTE_check_min_str_length(leg1_, NULL, &not_rule));
}

}  // namespace zyt_route_checks_test
