// Stock at the earlier levels: no stock name, and at the earliest level
// the repair of stale stock rebuilds stock whose segments changed since
// its body was built (a stub at the previous level).
#include <cmath>

#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/route/stock.h"
#include "host/testing.h"
#include "legacy_routines.h"
#include "level_exports.h"
#include "route_fixture.h"
#include "zy_route.h"

namespace zyt_route_stock_levels_test {

TEST(RouteStockLevelExports, NoStockNameAtTheEarlierLevels) {
    EXPECT_FALSE(level_exports("ZY_ROUTE_stock_ask_name"));
    for (const char* name : {"ZY_ROUTE_assign_stock", "ZY_ROUTE_fix_stale_stock", "ZY_ROUTE_load_stock_data",
                             "ZY_ROUTE_bend_report_generate_ybc_report", "ZY_ROUTE_ask_route_objs"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class RouteStockLevels : public RoutePartTest {};

TEST_F(RouteStockLevels, StaleStockIsRebuiltOnlyAtTheEarliestLevel) {
    zytest::TempDir lib("zy_plib_levels");
    lib.write("plib.xml",
              "<part_library><stock><charx title=\"PART_NAME\" type=\"string\" value=\"ROD\"/>"
              "<charx title=\"MEMBER_NAME\" type=\"string\" value=\"10\"/>"
              "<charx title=\"OUTER_DIAMETER\" type=\"real\" value=\"10\"/></stock></part_library>");
    HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", lib.path().c_str());
    HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", "plib.xml");
    zy_tag_t data = NULL_TAG, cross = NULL_TAG, anchor = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_load_stock_data("ROD", "10", 0, &data, &cross, &anchor));
    zy_tag_t seg = segment(rcp(0, 0), rcp(100, 0));
    ASSERT_EQ(0, ZY_ROUTE_assign_stock(data, cross, anchor, 1, &seg));
    zy_tag_t stock = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_ask_object_stock(seg, &stock));
    ASSERT_EQ(0, ZY_ROUTE_ask_stock_body(stock, &body));
    const double rod = M_PI * 25;
    EXPECT_NEAR(rod * 100, KN::volume(FEAT_ask_body_shape(body)), 1e-3);
    // The segment changes outside an update: its stock is stale.
    auto& s = ROUTE__segment(seg);
    OM_note_modify(&s);
    const double a[3] = {0, 0, 0}, b[3] = {60, 0, 0};
    s.geometry = KN::make_line(a, b);
    ASSERT_EQ(0, ZY_ROUTE_fix_stale_stock());
    const double want = zytest::underscored_names() ? rod * 60 : rod * 100;
    EXPECT_NEAR(want, KN::volume(FEAT_ask_body_shape(body)), 1e-3);
}

}  // namespace zyt_route_stock_levels_test
