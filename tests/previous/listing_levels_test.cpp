// The previous level's listing window: opening does not look at the host's
// base listing device; the rest of the family is the current level's.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "level_exports.h"
#include "zy_misc.h"
#include "zy_ui.h"

namespace zyt_listing_levels_test {

class PreviousListing : public ZyTest {
protected:
    void TearDown() override {
        ZY_UI_close_listing_window();
        ZyTest::TearDown();
    }
};

TEST_F(PreviousListing, OpenLeavesTheBaseDeviceAlone) {
    HOST_TEST_set_display(1);
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    for (const std::string& e : HOST_TEST_listing_events()) EXPECT_NE("open device", e);
    ASSERT_EQ(0, zq4404("count", 42));
    EXPECT_EQ("count       42\n", HOST_TEST_listing_text());
    EXPECT_EQ("Attempted to access listing window, when listing window not open", fail_text(1190000));
}

TEST(PreviousRuntime, HasTheSessionInquiries) {
    EXPECT_TRUE(level_exports("ZY_ask_syslog_filename"));
    EXPECT_TRUE(level_exports("zy3192"));
}
}  // namespace zyt_listing_levels_test
