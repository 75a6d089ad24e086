// Anchors, corners, runs and paths at the earlier levels: runs and the next
// connections are missing from the earliest level, the rest is everywhere.
#include <cmath>
#include <vector>

#include "legacy_routines.h"
#include "level_exports.h"
#include "route_fixture.h"
#include "zy_route.h"

namespace zyt_route_topology_levels_test {

bool route_topology_earliest() { return zytest::underscored_names(); }

TEST(RouteTopologyLevelExports, RunsAndNextConnectionsOnlyAtThePreviousLevel) {
    for (const char* name : {"ZY_ROUTE_RUN_ask_runs_in_part", "ZY_ROUTE_RUN_ask_run_id_and_type", "ZY_ROUTE_RUN_ask_from_items",
                             "ZY_ROUTE_RUN_ask_to_items", "ZY_ROUTE_RUN_ask_member_items", "ZY_ROUTE_RUN_set_run_id",
                             "ZY_ROUTE_RUN_set_run_type", "ZY_ROUTE_RUN_edit_run", "ZY_ROUTE_get_next_connections"})
        EXPECT_EQ(!route_topology_earliest(), level_exports(name)) << name;
    for (const char* name : {"ZY_ROUTE_create_anchor_from_pos", "ZY_ROUTE_ask_cross_offsets", "ZY_ROUTE_create_bend_by_table",
                             "ZY_ROUTE_ask_loaded_bend_tables", "ZY_ROUTE_find_path", "ZY_ROUTE_ask_heal_pos",
                             "ZY_ROUTE_calc_abs_minmax_box", "ZY_ROUTE_create_iso_drawing"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class RouteTopologyLevels : public RoutePartTest {};

// The earliest level's frame: a refused bend comes back with its code and
// the next call works.
TEST_F(RouteTopologyLevels, BendsAndPathsWork) {
    zy_tag_t a = rcp(0, 0), c = rcp(100, 0), b = rcp(100, 100);
    zy_tag_t s1 = segment(a, c), s2 = segment(c, b);
    zy_tag_t corner = NULL_TAG, arc = NULL_TAG;
    EXPECT_EQ(1525009, ZY_ROUTE_create_bend_by_radius(c, 200, &corner, &arc));
    ASSERT_EQ(0, ZY_ROUTE_create_bend_by_radius(c, 40, &corner, &arc));
    double radius = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_bend_radius(corner, &radius));
    EXPECT_EQ(40, radius);
    int n = 0;
    zy_tag_t* path = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_find_path(a, b, &n, &path));
    ASSERT_EQ(7, n) << "a, leg, tangent point, bend, tangent point, leg, b";
    EXPECT_EQ(s1, path[1]);
    EXPECT_EQ(s2, path[5]);
    ZY_free(path);
}

}  // namespace zyt_route_topology_levels_test
