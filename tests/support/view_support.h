// What the view suites share: the host's live-block count, an A3 drawing
// record and a new part whose views are found by name.
#pragma once
#include "feature_fixture.h"
#include "host/sm/sm.h"
#include "zy_draw.h"
#include "zy_view.h"

inline long view_support_live_blocks() {
    long blocks = 0;
    long long bytes = 0;
    SM_ask_usage(&blocks, &bytes);
    return blocks;
}

inline ZY_DRAW_info_t view_support_a3() {
    ZY_DRAW_info_t info{};
    info.size_state = ZY_DRAW_METRIC_SIZE;
    info.size.size_code = 2;
    info.drawing_scale = 1.0;
    info.units = ZY_PART_METRIC;
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    return info;
}

class ViewPartTest : public FeaturePartTest {
protected:
    zy_tag_t view(const char* name) {
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_VIEW_ask_tag_of_view_name(name, &v)) << name;
        return v;
    }
};
