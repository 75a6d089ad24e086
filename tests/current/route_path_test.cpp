// Paths along routed systems (the shortest of branches, none between
// parts of the route that do not meet, through ports), the next
// connections, heal positions against analytic ones and the drawing
// helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/route/path.h"
#include "host/testing.h"
#include "route_fixture.h"
#include "zy_assem.h"
#include "zy_obj.h"
#include "zy_route.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_route_path_test {

using Tags = std::vector<zy_tag_t>;

class RoutePathFinding : public RoutePartTest {
protected:
    std::string path_of(const std::string& name) const { return NewPartTest::path(name); }
    Tags path(zy_tag_t from, zy_tag_t to, int want = 0) {
        int n = -1;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(want, ZY_ROUTE_find_path(from, to, &n, &list));
        Tags out(list, list + (n > 0 ? n : 0));
        ZY_free(list);
        return out;
    }
    std::pair<Tags, Tags> next(zy_tag_t object, zy_tag_t previous) {
        int n = -1;
        zy_tag_t *first = nullptr, *second = nullptr;
        EXPECT_EQ(0, ZY_ROUTE_get_next_connections(object, previous, &n, &first, &second));
        std::pair<Tags, Tags> out{Tags(first, first + n), Tags(second, second + n)};
        ZY_free(first);
        ZY_free(second);
        return out;
    }
};

TEST_F(RoutePathFinding, TheShorterOfTwoBranchesIsFound) {
    // From a to b: straight on (10), or over m (2 x sqrt(125)); the longer
    // branch is made first, so creation order does not decide.
    zy_tag_t a = rcp(0, 0), b = rcp(10, 0), m = rcp(5, 10);
    zy_tag_t up = segment(a, m), down = segment(m, b);
    zy_tag_t direct = segment(a, b);
    EXPECT_EQ((Tags{a, direct, b}), path(a, b));
    EXPECT_EQ((Tags{b, direct, a}), path(b, a));
    // A segment as an end: the search starts with it.
    EXPECT_EQ((Tags{up, m}), path(up, m));
    EXPECT_EQ((Tags{a}), path(a, a));
    // Made longer than the other branch, the straight one loses.
    zy_tag_t far = rcp(10, 0, 30);
    ASSERT_EQ(0, ZY_OBJ_delete_object(direct));
    zy_tag_t s1 = segment(a, far), s2 = segment(far, b);
    EXPECT_EQ((Tags{a, up, m, down, b}), path(a, b));
    (void)s1;
    (void)s2;
}

TEST_F(RoutePathFinding, EqualBranchesGoThroughTheLowerTags) {
    zy_tag_t a = rcp(0, 0), b = rcp(10, 0), m1 = rcp(5, 5), m2 = rcp(5, -5);
    zy_tag_t s[4] = {segment(a, m2), segment(m2, b), segment(a, m1), segment(m1, b)};
    // Where the branches meet (at b), the lower-tagged way in wins: the
    // segment from m2, made before the one from m1.
    EXPECT_EQ((Tags{a, s[0], m2, s[1], b}), path(a, b));
    // From the other side the branches meet at a: the segment to m2 again.
    EXPECT_EQ((Tags{b, s[1], m2, s[0], a}), path(b, a));
}

TEST_F(RoutePathFinding, NoPathBetweenPiecesThatDoNotMeet) {
    zy_tag_t a = rcp(0, 0), b = rcp(10, 0), c = rcp(20, 0), d = rcp(30, 0);
    segment(a, b);
    segment(c, d);
    int n = 5;
    zy_tag_t* list = reinterpret_cast<zy_tag_t*>(&n);
    EXPECT_EQ(1525112, ZY_ROUTE_find_path(a, d, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(1525112, ZY_ROUTE_find_path(NULL_TAG, d, &n, &list));
    zy_tag_t gone = rcp(50, 50);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    EXPECT_EQ(3525001, ZY_ROUTE_find_path(a, gone, &n, &list));
    EXPECT_EQ(nullptr, list);
}

TEST_F(RoutePathFinding, PortsAndNextConnections) {
    zy_tag_t a = rcp(0, 0), c = rcp(100, 0), b = rcp(100, 50);
    zy_tag_t s1 = segment(a, c), s2 = segment(c, b);
    zy_tag_t p1 = NULL_TAG, p2 = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s1, 1, false, &p1));
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s2, 2, false, &p2));
    EXPECT_EQ((Tags{p1, s1, c, s2, p2}), path(p1, p2));
    auto [first, second] = next(c, s1);
    EXPECT_EQ(Tags{s2}, first);
    EXPECT_EQ(Tags{NULL_TAG}, second) << "no connection on the way";
    auto [all, via] = next(s1, NULL_TAG);
    EXPECT_EQ((Tags{a, c, p1}), all) << "ascending by tag";
    bool connected = true;
    unsigned char bytes[2] = {0xAA, 0xAA};
    ASSERT_EQ(0, ZY_ROUTE_is_port_connected(p1, reinterpret_cast<bool*>(bytes)));
    EXPECT_EQ(0, bytes[0]);
    EXPECT_EQ(0xAA, bytes[1]) << "one byte written";
    EXPECT_EQ(1525004, ZY_ROUTE_is_port_connected(NULL_TAG, &connected));
    EXPECT_EQ(3525002, ZY_ROUTE_is_port_connected(s1, &connected));
    int n = 0;
    zy_tag_t *f = nullptr, *g = nullptr;
    EXPECT_EQ(1525004, ZY_ROUTE_get_next_connections(NULL_TAG, NULL_TAG, &n, &f, &g));
}

// Two runs that only meet through a port connection: no path until the
// ports are connected, then the path goes from one port to the other, and
// the next connections of a port name the connection.
TEST_F(RoutePathFinding, PathsCrossPortConnections) {
    zy_tag_t a0 = rcp(0, 0), a1 = rcp(10, 0), b0 = rcp(10, 0), b1 = rcp(20, 0);
    zy_tag_t s1 = segment(a0, a1), s2 = segment(b0, b1);
    zy_tag_t p1 = NULL_TAG, p2 = NULL_TAG, conn = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s1, 2, false, &p1));
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s2, 1, false, &p2));
    EXPECT_TRUE(path(a0, b1, 1525112).empty());
    ASSERT_EQ(0, ZY_ROUTE_connect_port(p1, &conn));
    const Tags got = path(a0, b1);
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(a0, got.front());
    EXPECT_EQ(b1, got.back());
    const auto at = [&](zy_tag_t t) { return std::find(got.begin(), got.end(), t) - got.begin(); };
    EXPECT_LT(at(p1), at(p2)) << "through both ports, in order";
    EXPECT_LT(at(p2), static_cast<long>(got.size()));
    auto [across, via] = next(p1, s1);
    ASSERT_EQ(Tags{p2}, across);
    EXPECT_EQ(Tags{conn}, via);
    bool connected = false;
    ASSERT_EQ(0, ZY_ROUTE_is_port_connected(p1, &connected));
    EXPECT_TRUE(connected);
    ASSERT_EQ(0, ZY_ROUTE_disconnect_port(p1));
    EXPECT_TRUE(path(a0, b1, 1525112).empty()) << "apart again";
}

TEST_F(RoutePathFinding, HealPositionsAreTheAnalyticOnes) {
    struct Case {
        const char* what;
        int type;
        double points[6], directions[6];
        std::vector<double> positions;
        double values[ZY_ROUTE_HEAL_VALUES];
    } cases[] = {
        {"straight, off the first direction", 1, {0, 0, 0, 3, 4, 0}, {1, 0, 0, 0, -1, 0}, {0, 0, 0, 3, 4, 0},
         {5, std::acos(0.6) * 180 / M_PI, std::acos(0.8) * 180 / M_PI}},
        {"one bend where the lines meet", 2, {0, 0, 0, 10, 20, 0}, {2, 0, 0, 0, -1, 0}, {0, 0, 0, 10, 0, 0, 10, 20, 0},
         {10, 20, 0}},
        {"one bend between skew lines", 2, {0, 0, 0, 10, 20, 4}, {1, 0, 0, 0, -1, 0}, {0, 0, 0, 10, 0, 2, 10, 20, 4},
         {10, 20, 4}},
        {"two bends between facing ends", 3, {0, 0, 0, 10, 4, 0}, {1, 0, 0, -1, 0, 0},
         {0, 0, 0, 5, 0, 0, 5, 4, 0, 10, 4, 0}, {5, 4, 14}},
        {"two bends, a U-turn", 3, {0, 0, 0, 0, 4, 0}, {1, 0, 0, 1, 0, 0}, {0, 0, 0, 2, 0, 0, 2, 4, 0, 0, 4, 0},
         {2, 4, 8}},
    };
    const long blocks = HOST_TEST_live_blocks();
    for (Case& c : cases) {
        double values[ZY_ROUTE_HEAL_VALUES + 1];
        values[ZY_ROUTE_HEAL_VALUES] = -7;
        int n = 0;
        double* positions = nullptr;
        ASSERT_EQ(0, ZY_ROUTE_ask_heal_pos(c.type, c.points, c.directions, values, &n, &positions)) << c.what;
        ASSERT_EQ(c.positions.size(), size_t(3 * n)) << c.what;
        for (int i = 0; i < 3 * n; ++i) EXPECT_NEAR(c.positions[i], positions[i], 1e-9) << c.what << " " << i;
        for (int i = 0; i < ZY_ROUTE_HEAL_VALUES; ++i) EXPECT_NEAR(c.values[i], values[i], 1e-9) << c.what << " " << i;
        EXPECT_EQ(-7, values[ZY_ROUTE_HEAL_VALUES]) << "nothing past the fixed count";
        ZY_free(positions);
    }
    struct Bad {
        const char* what;
        int type;
        double points[6], directions[6];
    } bad[] = {
        {"type 0", 0, {0, 0, 0, 1, 0, 0}, {1, 0, 0, -1, 0, 0}},
        {"type 4", 4, {0, 0, 0, 1, 0, 0}, {1, 0, 0, -1, 0, 0}},
        {"no direction", 1, {0, 0, 0, 1, 0, 0}, {0, 0, 0, -1, 0, 0}},
        {"NaN", 1, {0, NAN, 0, 1, 0, 0}, {1, 0, 0, -1, 0, 0}},
        {"parallel ends, one bend", 2, {0, 0, 0, 0, 4, 0}, {1, 0, 0, 1, 0, 0}},
        {"bend behind an end", 2, {0, 0, 0, 10, 20, 0}, {-1, 0, 0, 0, -1, 0}},
    };
    for (Bad& b : bad) {
        double values[ZY_ROUTE_HEAL_VALUES] = {-1, -1, -1};
        int n = 9;
        double* positions = nullptr;
        EXPECT_EQ(1525009, ZY_ROUTE_ask_heal_pos(b.type, b.points, b.directions, values, &n, &positions)) << b.what;
        EXPECT_EQ(nullptr, positions) << b.what;
        EXPECT_EQ(-1, values[0]) << b.what;
    }
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(RoutePathFinding, AbsoluteBoxAndShadowFlag) {
    zy_tag_t a = rcp(1, 2, 3), b = rcp(11, 7, 3);
    zy_tag_t s = segment(a, b);
    double box[ZY_ROUTE_BOX_VALUES + 1];
    box[ZY_ROUTE_BOX_VALUES] = -9;
    ASSERT_EQ(0, ZY_ROUTE_calc_abs_minmax_box(s, box));
    const double want[6] = {1, 2, 3, 11, 7, 3};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], box[i], 1e-6) << i;
    EXPECT_EQ(-9, box[ZY_ROUTE_BOX_VALUES]);
    ASSERT_EQ(0, ZY_ROUTE_calc_abs_minmax_box(a, box));
    EXPECT_EQ((std::vector<double>{1, 2, 3, 1, 2, 3}), std::vector<double>(box, box + 6));
    EXPECT_EQ(1525009, ZY_ROUTE_calc_abs_minmax_box(part_, box));

    // Placed at (0,10,0), the segment's occurrence is boxed where it sits.
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t top = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path_of("top.prt").c_str(), ZY_PART_METRIC, &top));
    const double origin[3] = {0, 10, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path_of("part.prt").c_str(), "", "PIPE", origin, csys, 1, &inst, &ls));
    ZY_PART_free_load_status(&ls);
    zy_tag_t occ = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top), inst), s);
    ASSERT_NE(NULL_TAG, occ);
    ASSERT_EQ(0, ZY_ROUTE_calc_abs_minmax_box(occ, box));
    const double moved[6] = {1, 12, 3, 11, 17, 3};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(moved[i], box[i], 1e-6) << i;

    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_ask_work_view(&view));
    EXPECT_TRUE(ES_SHADOW_ask_shadow_for_view(view));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "shadow", &mark));
    ASSERT_EQ(0, ZY_ROUTE_unset_shadow_for_view(view));
    EXPECT_FALSE(ES_SHADOW_ask_shadow_for_view(view));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "shadow"));
    EXPECT_TRUE(ES_SHADOW_ask_shadow_for_view(view));
    EXPECT_EQ(3525002, ZY_ROUTE_unset_shadow_for_view(s));
}

TEST(RoutePathUninitialised, FindPathClearsAndIsoDrawingDoesNothing) {
    int n = 4;
    zy_tag_t dummy = 0;
    zy_tag_t* list = &dummy;
    EXPECT_EQ(1105000, ZY_ROUTE_find_path(1, 2, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(0, ZY_ROUTE_create_iso_drawing(nullptr));
    EXPECT_EQ(0, ZY_ROUTE_create_iso_drawing(&n));
}

}  // namespace zyt_route_path_test
