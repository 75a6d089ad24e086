// Routing at the earlier levels: the port-on-segment and control-point
// position inquiries are the routing layer's own (their status comes
// back), segments detach, and the earliest level has no port occurrence of
// a port.
#include <cmath>
#include <vector>

#include "legacy_routines.h"
#include "level_exports.h"
#include "route_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_route.h"

namespace zyt_route_levels_test {

bool route_levels_earliest() { return zytest::underscored_names(); }

class RouteLevels : public RoutePartTest {};

TEST(RouteLevelExports, PortOccurrenceOfAPortOnlyAtThePreviousLevel) {
    EXPECT_EQ(!route_levels_earliest(), level_exports("ZY_ROUTE_ask_port_occ_of_port"));
    for (const char* name : {"ZY_ROUTE_ask_port_on_segment", "ZY_ROUTE_detach_segments", "ZY_ROUTE_ask_rcp_position",
                             "ZY_ROUTE_set_characteristics", "ZY_ROUTE_are_segments_tangent"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST(RouteLevelExports, MergeOfControlPointsOnlyAtThePreviousLevel) {
    EXPECT_EQ(!route_levels_earliest(), level_exports("ZY_ROUTE_merge_rcps"));
    for (const char* name : {"ZY_ROUTE_load_app_view", "ZY_ROUTE_solve_places", "ZY_ROUTE_check_design_rules",
                             "ZY_ROUTE_extend_translator", "ZY_ROUTE_ask_part_duplicate_rcps", "ZY_ROUTE_set_current_level"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(RouteLevels, PortOnSegmentIsTheRoutingLayersInquiry) {
    zy_tag_t s = segment(rcp(0, 0), rcp(1, 0));
    zy_tag_t p = NULL_TAG, found = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s, 2, false, &p));
    ASSERT_EQ(0, ZY_ROUTE_ask_port_on_segment(s, 2, &found));
    EXPECT_EQ(p, found);
    ASSERT_EQ(0, ZY_ROUTE_ask_port_on_segment(s, 1, &found));
    EXPECT_EQ(NULL_TAG, found);
    // Its status comes back: the current level's search answers 0 here.
    EXPECT_EQ(1525009, ZY_ROUTE_ask_port_on_segment(s, 3, &found));
    EXPECT_EQ(3525002, ZY_ROUTE_ask_port_on_segment(p, 1, &found));
}

TEST_F(RouteLevels, ControlPointPositionIsTheRoutingLayersInquiry) {
    zy_tag_t r = rcp(2, 3);
    double at[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_ROUTE_ask_rcp_position(r, at));
    EXPECT_EQ((std::vector<double>{2, 3, 0}), (std::vector<double>(at, at + 3)));
    zy_tag_t s = segment(r, rcp(5, 3)), port = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s, 1, false, &port));
    // A port is a position but no control point for the routing layer's inquiry.
    EXPECT_EQ(3525002, ZY_ROUTE_ask_rcp_position(port, at));
    EXPECT_EQ(1525026, ZY_ROUTE_ask_rcp_position(NULL_TAG, at));
}

TEST_F(RouteLevels, DetachingGivesSegmentsControlPointsOfTheirOwn) {
    zy_tag_t a = rcp(0, 0), b = rcp(5, 0), c = rcp(5, 5);
    zy_tag_t ab = segment(a, b), bc = segment(b, c);
    zy_tag_t list[] = {bc};
    ASSERT_EQ(0, ZY_ROUTE_detach_segments(1, list));
    zy_tag_t ends[2];
    ASSERT_EQ(0, ZY_ROUTE_ask_seg_rcps(bc, ends));
    EXPECT_NE(b, ends[0]);
    EXPECT_EQ(c, ends[1]);
    double at[3];
    ASSERT_EQ(0, ZY_ROUTE_ask_rcp_position(ends[0], at));
    EXPECT_EQ((std::vector<double>{5, 0, 0}), (std::vector<double>(at, at + 3)));
    EXPECT_FALSE(ZY_ROUTE_are_segments_tangent(ab, bc, NULL_TAG)) << "they share no control point now";
    EXPECT_EQ(1525009, ZY_ROUTE_detach_segments(-1, list));
}

TEST_F(RouteLevels, ADetachedSegmentFollowsItsCopiedControlPointAtTheUpdate) {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t m = NULL_TAG, arc = NULL_TAG, centre = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &m));
    ZY_CURVE_arc_t data = {m, 0, 1, {0, 0, 0}, 1};
    ASSERT_EQ(0, ZY_CURVE_create_arc(&data, &arc));
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_arc_center(arc, &centre));
    zy_tag_t first = segment(centre, rcp(0, 10)), second = segment(centre, rcp(10, 0));
    zy_tag_t list[] = {second};
    ASSERT_EQ(0, ZY_ROUTE_detach_segments(1, list));
    // The copy of the centre is made after the segment that now uses it.
    data.arc_center[0] = 4;
    data.arc_center[1] = 7;
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(arc, &data));
    ASSERT_EQ(0, ZY_MODL_update());
    double a = 0, b = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_length(first, &a));
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_length(second, &b));
    EXPECT_NEAR(5.0, a, 1e-12);  // (4,7) to (0,10)
    EXPECT_NEAR(std::sqrt(36.0 + 49.0), b, 1e-12);  // (4,7) to (10,0)
}

}  // namespace zyt_route_levels_test
