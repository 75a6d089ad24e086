// What the view suites share: the host's live-block count, an A3 drawing
// record, what a member view shows on its sheet, and a new part whose views
// are found by name, with the drawing suites' holed block.
#pragma once
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "feature_fixture.h"
#include "host/drafting/drafting.h"
#include "host/sm/sm.h"
#include "zy_draw.h"
#include "zy_drf.h"
#include "zy_modl_topo.h"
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

// What a member view shows on its drawing's sheet.
inline std::vector<DRAW_sheet_curve_s> view_support_shown(zy_tag_t view) {
    std::vector<DRAW_sheet_curve_s> out;
    zy_tag_t d = NULL_TAG;
    EXPECT_EQ(0, ZY_DRAW_ask_drawing_of_view(view, &d));
    for (DRAW_sheet_curve_s& c : DRAW_walk_sheet(d))
        if (c.view == view) out.push_back(std::move(c));
    return out;
}

// The curve object of a visible straight projected edge of a member view
// that runs along x at sheet height `y` (NULL_TAG when it shows none).
inline zy_tag_t view_support_x_edge(zy_tag_t view, double y) {
    for (const DRAW_sheet_curve_s& c : view_support_shown(view))
        if (c.visible && c.points.size() == 4 && std::fabs(c.points[1] - y) < 1e-9 && std::fabs(c.points[3] - y) < 1e-9)
            return c.object;
    return NULL_TAG;
}

// A parallel dimension from the first end of `c1` seen in `v1` to the last
// end of `c2` seen in `v2`, its text at the model point `origin`.
inline zy_tag_t view_support_parallel_dim(zy_tag_t c1, zy_tag_t v1, zy_tag_t c2, zy_tag_t v2, double origin[3]) {
    ZY_DRF_object_s a, b;
    ZY_DRF_init_object_structure(&a);
    ZY_DRF_init_object_structure(&b);
    a.object_tag = c1;
    a.object_view_tag = v1;
    b.object_tag = c2;
    b.object_view_tag = v2;
    a.assoc_type = b.assoc_type = ZY_DRF_ASSOC_END_POINT;
    a.assoc_modifier = ZY_DRF_FIRST_END_POINT;
    b.assoc_modifier = ZY_DRF_LAST_END_POINT;
    ZY_DRF_dim_text_s text;
    std::memset(&text, 0, sizeof text);
    zy_tag_t d = NULL_TAG;
    EXPECT_EQ(0, ZY_DRF_create_parallel_dim(&a, &b, &text, origin, &d));
    return d;
}

// A parallel dimension between the ends of a curve seen in a view.
inline zy_tag_t view_support_parallel_dim(zy_tag_t curve, zy_tag_t view, double origin[3]) {
    return view_support_parallel_dim(curve, view, curve, view, origin);
}

class ViewPartTest : public FeaturePartTest {
protected:
    // A 100 x 50 x 20 block at the origin with a hole of diameter 10
    // through it at (50, 25): its block feature.
    zy_tag_t holed_block() {
        zy_tag_t blk = block("len=100", "50", "20");
        double origin[3] = {50, 25, -1}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_of(blk), origin, const_cast<char*>("22"),
                                             const_cast<char*>("10"), dir, &f));
        return blk;
    }
    // The edge of the holed block's top face along x at y = 0.
    zy_tag_t front_top_edge(zy_tag_t body) {
        for (zy_tag_t e : edges(body)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) != 0 || n != 2) continue;
            if (std::fabs(a[1]) < 1e-9 && std::fabs(b[1]) < 1e-9 && std::fabs(a[2] - 20) < 1e-9 &&
                std::fabs(b[2] - 20) < 1e-9)
                return e;
        }
        return NULL_TAG;
    }
    zy_tag_t view(const char* name) {
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_VIEW_ask_tag_of_view_name(name, &v)) << name;
        return v;
    }
};
