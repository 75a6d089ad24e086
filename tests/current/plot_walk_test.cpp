// What a plot draws of a sheet (host/plot/display_list.h): the member
// views' curves at their sheet places, a projected circle as an arc of its
// circle (a 10:1 detail's hole round within 0.01 mm, where the view's own
// polygon strays by more), hidden ranges dashed, and a dimension's lines,
// arrowheads and text where the view shows the model points they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/drafting/drafting.h"
#include "host/kernel/projection.h"
#include "host/display/display.h"
#include "host/plot/display_list.h"
#include "host/plot/plot_jobs.h"
#include "host/display/view_store.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_drf.h"

namespace zyt_plot_walk_test {

namespace {

class PlotWalkTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        holed_block();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg_));
    }
    zy_tag_t import(const char* model_view, double x, double y, double scale = 1.0) {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = scale;
        double ref[2] = {x, y};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(dwg_, ES_find_existing_view(part_, model_view), ref, &vi, &v));
        return v;
    }
    // The solid arcs of the list about a point (the hole's far edge lies
    // under its near one, hidden: dashed).
    static std::vector<PLOT_item_s> arcs_about(const PLOT_display_list_s& l, double x, double y, double within) {
        std::vector<PLOT_item_s> out;
        for (const PLOT_item_s& it : l.items)
            if (it.kind == PLOT_item_arc && it.font == PLOT_font_solid &&
                std::hypot(it.center[0] - x, it.center[1] - y) <= within)
                out.push_back(it);
        return out;
    }
    zy_tag_t dwg_ = NULL_TAG;
};

}  // namespace

TEST_F(PlotWalkTest, ViewsPlotAtTheirSheetPlacesWithTheHoleAsACircle) {
    import("TOP", 100, 100);
    import("FRONT", 100, 220);
    const PLOT_display_list_s l = PLOT_build_display_list(dwg_, 0.01);
    EXPECT_EQ("SHEET1", l.name);
    EXPECT_DOUBLE_EQ(420, l.width);
    EXPECT_DOUBLE_EQ(297, l.height);
    // The top view: the hole (model 50, 25, d10) a whole circle at the
    // reference point, solid; the block's outline 100 x 50 about it.
    const std::vector<PLOT_item_s> hole = arcs_about(l, 100, 100, 1e-6);
    ASSERT_EQ(1u, hole.size());
    EXPECT_NEAR(5, hole[0].radius, 1e-9);
    EXPECT_NEAR(2 * M_PI, hole[0].end - hole[0].start, 1e-9);
    EXPECT_EQ(PLOT_font_solid, hole[0].font);
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    int dashed = 0;
    for (const PLOT_item_s& it : l.items) {
        if (it.kind != PLOT_item_polyline) continue;
        dashed += it.font == PLOT_font_dashed;
        for (size_t i = 0; i + 1 < it.points.size(); i += 2) {
            if (it.points[i + 1] > 160) continue;  // the front view's
            xmin = std::min(xmin, it.points[i]), xmax = std::max(xmax, it.points[i]);
            ymin = std::min(ymin, it.points[i + 1]), ymax = std::max(ymax, it.points[i + 1]);
        }
    }
    EXPECT_NEAR(50, xmin, 1e-9);
    EXPECT_NEAR(150, xmax, 1e-9);
    EXPECT_NEAR(75, ymin, 1e-9);
    EXPECT_NEAR(125, ymax, 1e-9);
    // The front view sees the hole's two sides hidden: dashed lines at x 95
    // and 105.
    EXPECT_GE(dashed, 2);
    bool left = false, right = false;
    for (const PLOT_item_s& it : l.items)
        if (it.kind == PLOT_item_polyline && it.font == PLOT_font_dashed && it.points.size() == 4 && it.points[1] > 160) {
            left |= std::fabs(it.points[0] - 95) < 1e-6 && std::fabs(it.points[2] - 95) < 1e-6;
            right |= std::fabs(it.points[0] - 105) < 1e-6 && std::fabs(it.points[2] - 105) < 1e-6;
        }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

// A faceted front view draws both of the hole's hidden outlines (x 95 and
// 105), as the exact one does: an outline that runs along an edge inside
// a face's mesh is an outline all the same.
TEST_F(PlotWalkTest, AFacetedFrontViewDrawsBothHiddenOutlinesOfTheHole) {
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    vi.import_option_5 = true;  // faceted
    double ref[2] = {100, 220};
    zy_tag_t v = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_import_view(dwg_, ES_find_existing_view(part_, "FRONT"), ref, &vi, &v));
    const PLOT_display_list_s l = PLOT_build_display_list(dwg_, 0.01);
    bool left = false, right = false;
    for (const PLOT_item_s& it : l.items)
        if (it.kind == PLOT_item_polyline && it.font == PLOT_font_dashed && it.points.size() == 4 &&
            std::fabs(it.points[1] - it.points[3]) > 10) {
            left |= std::fabs(it.points[0] - 95) < 1e-6 && std::fabs(it.points[2] - 95) < 1e-6;
            right |= std::fabs(it.points[0] - 105) < 1e-6 && std::fabs(it.points[2] - 105) < 1e-6;
        }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

TEST_F(PlotWalkTest, ADetailAtTenToOneKeepsItsHoleRound) {
    zy_tag_t top = import("TOP", 100, 100);
    double c1[2] = {90, 90}, c2[2] = {110, 110}, ref[2] = {300, 150};
    zy_tag_t det = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_add_detail_view(dwg_, top, c1, c2, 10.0, ref, &det));
    // The view's polygon of the hole strays from the circle by more than
    // a plot may.
    double worst = 0;
    for (const DRAW_sheet_curve_s& c : DRAW_walk_sheet(dwg_))
        if (c.view == det && c.curve_type == KN::projected_circle)
            for (size_t i = 0; i + 3 < c.points.size(); i += 2) {
                const double mx = (c.points[i] + c.points[i + 2]) / 2, my = (c.points[i + 1] + c.points[i + 3]) / 2;
                worst = std::max(worst, 50 - std::hypot(mx - 300, my - 150));
            }
    EXPECT_GT(worst, 0.01);
    const std::vector<PLOT_item_s> hole = arcs_about(PLOT_build_display_list(dwg_, 0.01), 300, 150, 0.01);
    ASSERT_EQ(1u, hole.size());
    EXPECT_NEAR(50, hole[0].radius, 0.01);
}

TEST_F(PlotWalkTest, ADimensionPlotsWhereItsViewShowsIt) {
    zy_tag_t top = import("TOP", 100, 100);
    // The top view's front edge (model y 0): sheet y 75 from x 50 to 150.
    const zy_tag_t edge = view_support_x_edge(top, 75);
    ASSERT_NE(NULL_TAG, edge);
    double origin[3] = {50, -20, 20};
    const zy_tag_t dim = view_support_parallel_dim(edge, top, origin);
    ASSERT_NE(NULL_TAG, dim);
    const std::vector<DRAW_sheet_annotation_s> shown = DRAW_walk_annotations(dwg_);
    ASSERT_FALSE(shown.empty());
    const auto* ann = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(dim));
    ASSERT_NE(nullptr, ann);
    // Its text, as the view shows the model point of its origin.
    double at[2];
    MAP_model_to_drawing(top, origin, at);
    int texts = 0;
    for (const DRAW_sheet_annotation_s& s : shown)
        if (s.kind == DRAW_annot_text) {
            ++texts;
            EXPECT_EQ(ann->texts[0], s.text);
            EXPECT_NEAR(at[0], s.position[0], 1e-9);
            EXPECT_NEAR(at[1], s.position[1], 1e-9);
            EXPECT_NEAR(0, s.angle, 1e-9);
            EXPECT_GT(s.height, 0);
        }
    EXPECT_EQ(1, texts);
    // Its extension lines reach towards the edge's ends and its dimension
    // line runs under the text's baseline (sheet y 55) by the text gap (1)
    // from x 50 to 150.
    bool reaches_start = false, reaches_end = false, dimension_line = false;
    for (const DRAW_sheet_annotation_s& s : shown) {
        if (s.kind != DRAW_annot_line) continue;
        for (int e = 0; e < 2; ++e) {
            reaches_start |= std::hypot(s.segment[2 * e] - 50, s.segment[2 * e + 1] - 75) <= 1 + 1e-6;
            reaches_end |= std::hypot(s.segment[2 * e] - 150, s.segment[2 * e + 1] - 75) <= 1 + 1e-6;
        }
        dimension_line |= std::fabs(s.segment[1] - 54) < 1e-6 && std::fabs(s.segment[3] - 54) < 1e-6 &&
                          std::fabs(std::fabs(s.segment[2] - s.segment[0]) - 100) < 1e-6;
    }
    EXPECT_TRUE(reaches_start);
    EXPECT_TRUE(reaches_end);
    EXPECT_TRUE(dimension_line);
}

// With no drawing shown, a job of no sheet plots the work view: what it
// shows at full size with hidden lines removed, on a page that holds it
// with a margin of 10 mm; a drawing made current is plotted again.
class PlotWorkViewTest : public ViewPartTest {};

TEST_F(PlotWorkViewTest, NoSheetAndNoDrawingPlotsTheWorkView) {
    holed_block();
    DSS_VIEW_set_work_view(view("TOP"));
    ZY_PLOT_job_options_t o;
    PLOT_ask_default_job_options(&o);
    const PLOT_display_list_s l = PLOT_job_display_list(NULL_TAG, &o, nullptr);
    EXPECT_EQ("TOP", l.name);
    EXPECT_NEAR(120, l.width, 1e-6);
    EXPECT_NEAR(70, l.height, 1e-6);
    int holes = 0;
    for (const PLOT_item_s& it : l.items) {
        EXPECT_EQ(PLOT_font_solid, it.font) << "no hidden lines";
        if (it.kind == PLOT_item_arc && std::hypot(it.center[0] - 60, it.center[1] - 35) < 1e-6) {
            ++holes;
            EXPECT_NEAR(5, it.radius, 1e-6);
        }
    }
    EXPECT_GE(holes, 1);
    const PLOT_vdc_box_s area = PLOT_ask_plot_area(NULL_TAG);
    EXPECT_NEAR(120, area.corner2[0], 1e-6);
    EXPECT_NEAR(70, area.corner2[1], 1e-6);

    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t dwg = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg));
    EXPECT_EQ("SHEET1", PLOT_job_display_list(NULL_TAG, &o, nullptr).name);
}

TEST(PlotCircleFit, FitsOnlyRealCircles) {
    std::vector<double> pts;
    for (int i = 0; i < 7; ++i) pts.push_back(3 + 2 * std::cos(i * 0.3)), pts.push_back(-1 + 2 * std::sin(i * 0.3));
    double c[2], r = 0;
    ASSERT_TRUE(PLOT_fit_circle(pts, c, &r));
    EXPECT_NEAR(3, c[0], 1e-12);
    EXPECT_NEAR(-1, c[1], 1e-12);
    EXPECT_NEAR(2, r, 1e-12);
    EXPECT_FALSE(PLOT_fit_circle({0, 0, 1, 1, 2, 2}, c, &r)) << "points on a line";
    EXPECT_FALSE(PLOT_fit_circle({0, 0, 1, 1}, c, &r)) << "two points";
}

}  // namespace zyt_plot_walk_test
