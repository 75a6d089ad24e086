// Routing ports at the earlier levels: the placement values go by tag
// through the routing layer (a NULL_TAG port is its 1525004), the clock
// increment through the level's own pair, and connectability does not look
// at the alignments; every port export is there.
#include <cmath>
#include <vector>

#include "legacy_routines.h"
#include "level_exports.h"
#include "route_fixture.h"
#include "zy_route.h"

namespace zyt_route_ports_levels_test {

class RoutePortsLevels : public RoutePartTest {
protected:
    zy_tag_t port_on(double x0, double x1, int end) {
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_create_port_at_segend(segment(rcp(x0, 0), rcp(x1, 0)), end, false, &p));
        return p;
    }
};

TEST(RoutePortsLevelExports, EveryPortExportIsThere) {
    for (const char* name :
         {"ZY_ROUTE_ask_port_position", "ZY_ROUTE_set_port_clock_increment", "ZY_ROUTE_ask_port_cut_back_length",
          "ZY_ROUTE_set_port_back_extension_obj", "ZY_ROUTE_create_multiport_from_position", "ZY_ROUTE_find_terminal_port",
          "ZY_ROUTE_remove_virtual_ports", "ZY_ROUTE_connect_port", "ZY_ROUTE_are_ports_connectable",
          "ZY_ROUTE_set_port_lock_rotation_flag", "ZY_ROUTE_ask_port_conn_port"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(RoutePortsLevels, PlacementGoesByTag) {
    zy_tag_t p = port_on(0, 10, 2);
    const struct {
        const char* name;
        int (*set)(zy_tag_t, double);
        int (*ask)(zy_tag_t, double*);
    } values[] = {{"extension", ZY_ROUTE_set_port_extension, ZY_ROUTE_ask_port_extension},
                  {"back extension", ZY_ROUTE_set_port_back_extension, ZY_ROUTE_ask_port_back_extension},
                  {"engagement", ZY_ROUTE_set_port_engagement, ZY_ROUTE_ask_port_engagement},
                  {"clock increment", ZY_ROUTE_set_port_clock_increment, ZY_ROUTE_ask_port_clock_increment}};
    for (const auto& v : values) {
        ASSERT_EQ(0, v.set(p, 12.5)) << v.name;
        double got = 0;
        ASSERT_EQ(0, v.ask(p, &got)) << v.name;
        EXPECT_EQ(12.5, got) << v.name;
        // The current level refuses NULL_TAG itself (1525026); here the
        // routing layer's status comes back.
        EXPECT_EQ(1525004, v.set(NULL_TAG, 1)) << v.name;
        EXPECT_EQ(1525004, v.ask(NULL_TAG, &got)) << v.name;
    }
    double at[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_ROUTE_ask_port_position(p, at));
    EXPECT_EQ((std::vector<double>{10, 0, 0}), (std::vector<double>(at, at + 3)));
    bool flag = false;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_align_flag(p, &flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(1525004, ZY_ROUTE_ask_port_align_flag(NULL_TAG, &flag));
}

TEST_F(RoutePortsLevels, ConnectabilityDoesNotLookAtTheAlignments) {
    zy_tag_t a = port_on(0, 10, 2), same_way = port_on(5, 10, 2);
    EXPECT_TRUE(ZY_ROUTE_are_ports_connectable(a, same_way));
    zy_tag_t conn = NULL_TAG, other = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_connect_port(a, &conn));
    EXPECT_TRUE(ZY_ROUTE_ask_port_conn_port(a, &other));
    EXPECT_EQ(same_way, other);
    EXPECT_EQ(0, ZY_ROUTE_disconnect_port(same_way));
    EXPECT_FALSE(ZY_ROUTE_ask_port_conn_port(a, &other));
    zy_tag_t lone = port_on(50, 60, 1);
    EXPECT_EQ(1525190, ZY_ROUTE_connect_port(lone, &conn)) << "the routing layer's status";
    EXPECT_EQ(1525004, ZY_ROUTE_disconnect_port(NULL_TAG));
}

TEST_F(RoutePortsLevels, TheMultiportNameArrivesAsTheIdentifier) {
    const double x[3] = {1, 0, 0};
    zy_tag_t mp = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_multiport_from_position(rcp(1, 1), x, true, x, false, "J1", &mp));
    EXPECT_TRUE(ZY_ROUTE_is_port_multi(mp));
    ZY_EPLIB_charx_t c;
    ASSERT_EQ(0, ZY_ROUTE_ask_port_charx("UNIQUE_ID", 0, mp, &c));
    EXPECT_STREQ("J1", c.value.s_value);
    ZY_free(c.value.s_value);
}

}  // namespace zyt_route_ports_levels_test
