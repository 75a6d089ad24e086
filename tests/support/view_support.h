// What the view suites share: the host's live-block count and an A3 drawing
// record.
#pragma once
#include "host/sm/sm.h"
#include "zy_draw.h"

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
