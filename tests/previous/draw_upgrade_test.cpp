// The previous level's upgrade of every drawing view of the work part: each
// view projected and its curves named afresh; a view that fails does not
// stop the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "feature_fixture.h"
#include "host/drafting/drafting.h"
#include "host/testing.h"
#include "level_exports.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_modl_exp.h"

namespace zyt_draw_upgrade_test {

class DrawUpgradeTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        blk_ = holed_block();
    }
    zy_tag_t drawing(const char* name) {
        ZY_DRAW_info_t info{};
        info.size_state = ZY_DRAW_METRIC_SIZE;
        info.size.size_code = 2;
        info.drawing_scale = 1.0;
        info.units = ZY_PART_METRIC;
        info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>(name), &info, &d));
        return d;
    }
    // A top view of the block on the drawing that is not updated with the model.
    zy_tag_t top_view(zy_tag_t dwg) {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {120, 100};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(dwg, ES_find_existing_view(part_, "TOP"), ref, &vi, &v));
        bool off = false;
        EXPECT_EQ(0, ZY_DRAW_set_auto_update(v, &off));
        return v;
    }
    double width(zy_tag_t view) {
        double lo = 1e300, hi = -1e300;
        for (const DRAW_sheet_curve_s& c : view_support_shown(view))
            if (c.visible)
                for (size_t i = 0; i + 1 < c.points.size(); i += 2) {
                    lo = std::min(lo, c.points[i]);
                    hi = std::max(hi, c.points[i]);
                }
        return hi - lo;
    }
    void lengthen() {
        ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("len=150")));
        ASSERT_EQ(0, ZY_MODL_update());
    }
    zy_tag_t blk_ = NULL_TAG;
};

TEST(DrawUpgradeExports, PreviousLevelOnly) { EXPECT_TRUE(level_exports("ZY_DRAW_upgrade_drawings")); }

TEST_F(DrawUpgradeTest, NoDrawingsChangeNothing) {
    EXPECT_EQ(0, ZY_DRAW_upgrade_drawings());
    int n = -1;
    zy_tag_t* drawings = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_drawings(&n, &drawings));
    EXPECT_EQ(0, n);
    ZY_free(drawings);
}

TEST_F(DrawUpgradeTest, EveryViewOfEveryDrawingIsProjectedAfresh) {
    const zy_tag_t first = top_view(drawing("SHEET1"));
    const zy_tag_t second = top_view(drawing("SHEET2"));
    lengthen();
    ASSERT_NEAR(100, width(first), 1e-6) << "not updated with the model";
    ASSERT_NEAR(100, width(second), 1e-6);
    EXPECT_EQ(0, ZY_DRAW_upgrade_drawings());
    EXPECT_NEAR(150, width(first), 1e-6);
    EXPECT_NEAR(150, width(second), 1e-6);
}

TEST_F(DrawUpgradeTest, AViewThatFailsDoesNotStopTheWalk) {
    const zy_tag_t first = top_view(drawing("SHEET1"));
    const zy_tag_t second = top_view(drawing("SHEET2"));
    lengthen();
    HOST_TEST_fail_service("DMV_update_views", 1405999, 1);
    EXPECT_EQ(0, ZY_DRAW_upgrade_drawings());
    HOST_TEST_clear_faults();
    EXPECT_NEAR(100, width(first), 1e-6) << "the failed view stays as it was";
    EXPECT_NEAR(150, width(second), 1e-6);
}

TEST(DrawUpgradeNoPart, NeedsInitialisationAndAPart) {
    EXPECT_EQ(1105000, ZY_DRAW_upgrade_drawings());
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(1105012, ZY_DRAW_upgrade_drawings());
    ZY_terminate();
}

}  // namespace zyt_draw_upgrade_test
