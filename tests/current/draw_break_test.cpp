// Break regions (a long view broken into pieces, their positions, their
// removal, their deletion with their view) and simplified curves (a
// drafted curve replaced by lines and arcs within the view's tolerance,
// and the curve group they make).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/drafting/break_region.h"
#include "host/drafting/drafting.h"
#include "host/kernel/curves.h"
#include "host/kernel/projection.h"
#include "host/rm/rm.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "topology.h"
#include "view_support.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_draw_boundary.h"
#include "zy_draw_break.h"
#include "zy_draw_dmv.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_draw_break_test {

class BreakRegionTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing_));
    }
    zy_tag_t import(const char* model_view, double x, double y, double scale) {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = scale;
        double ref[2] = {x, y};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(drawing_, ES_find_existing_view(part_, model_view), ref, &vi, &v));
        return v;
    }
    // A 500 mm shaft of diameter 20 along X from the origin, in a front
    // view at half scale centred at (200, 150): it spans 75 to 325.
    zy_tag_t shaft_view() {
        double origin[3] = {0, 0, 0}, dir[3] = {1, 0, 0};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("500"), const_cast<char*>("20"), dir, &f));
        return import("FRONT", 200, 150, 0.5);
    }
    // A line of the view only, from (x0, z0) to (x1, z1) on the front plane.
    static zy_tag_t view_line(zy_tag_t view, double x0, double z0, double x1, double z1) {
        const ZY_CURVE_line_t c = {{x0, 0, z0}, {x1, 0, z1}};
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&c, &l));
        EXPECT_EQ(0, ZY_VIEW_convert_to_view(view, l)) << "a curve of the member view";
        return l;
    }
    // The four sides of the rectangle x0..x1 by z0..z1 as region curves.
    static std::vector<ZY_DRAW_break_curve_t> rectangle(zy_tag_t view, double x0, double x1, double z0 = -20,
                                                        double z1 = 20) {
        const zy_tag_t sides[4] = {view_line(view, x0, z0, x1, z0), view_line(view, x1, z0, x1, z1),
                                   view_line(view, x1, z1, x0, z1), view_line(view, x0, z1, x0, z0)};
        std::vector<ZY_DRAW_break_curve_t> out;
        for (zy_tag_t s : sides) out.push_back({s, false, true});
        return out;
    }
    zy_tag_t anchor() {
        const double at[3] = {0, 0, 0};
        return HOST_TEST_create_smart_point(at);
    }
    zy_tag_t region(zy_tag_t view, std::vector<ZY_DRAW_break_curve_t> curves) {
        zy_tag_t r = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_break_region(view, anchor(), static_cast<int>(curves.size()), curves.data(), &r));
        return r;
    }
    // The view given its own boundary round the whole shaft (the first
    // call on a view without a boundary of curves makes no region).
    void break_line(zy_tag_t view) {
        std::vector<ZY_DRAW_break_curve_t> all = rectangle(view, -10, 510, -30, 30);
        zy_tag_t r = 77;
        ASSERT_EQ(0, ZY_DRAW_create_break_region(view, anchor(), 4, all.data(), &r));
        EXPECT_EQ(NULL_TAG, r);
        ZY_DRAW_boundary_type_t type{};
        ASSERT_EQ(0, ZY_DRAW_ask_boundary_type(view, &type));
        EXPECT_EQ(ZY_DRAW_BOUNDARY_CURVES, type);
    }
    // The x extent of what a view draws on the sheet, and whether anything
    // lies strictly between `gap_lo` and `gap_hi`.
    struct Extent {
        double lo = 1e300, hi = -1e300;
        bool in_gap = false;
    };
    static Extent extent(zy_tag_t view, double gap_lo = 0, double gap_hi = 0) {
        Extent e;
        for (const DRAW_sheet_curve_s& c : view_support_shown(view))
            for (size_t i = 0; i + 1 < c.points.size(); i += 2) {
                e.lo = std::min(e.lo, c.points[i]);
                e.hi = std::max(e.hi, c.points[i]);
                e.in_gap = e.in_gap || (c.points[i] > gap_lo + 1e-6 && c.points[i] < gap_hi - 1e-6);
            }
        return e;
    }
    static std::vector<zy_tag_t> regions_of(zy_tag_t view) {
        int n = -1;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ZY_DRAW_ask_break_regions(view, &n, &list));
        std::vector<zy_tag_t> out(list, list + n);
        ZY_free(list);
        return out;
    }
    static void follow(zy_tag_t region, zy_tag_t leader, double gap) {
        ZY_DRAW_break_region_t d{};
        ASSERT_EQ(0, ZY_DRAW_ask_break_region_data(region, &d));
        d.position_mode = 1;
        d.position_value = gap;
        d.position_ref_1 = static_cast<int>(leader);
        ASSERT_EQ(0, ZY_DRAW_set_break_region_data(region, &d));
    }

    zy_tag_t drawing_ = NULL_TAG;
};

// Two 100 mm pieces of the shaft, the second 10 mm after the first: the
// view spans 210 mm at half scale, with nothing in the gap; moving the first
// carries the second.
TEST_F(BreakRegionTest, TwoRegionsOfTheShaftSpanTheirLengthsAndTheGap) {
    const zy_tag_t view = shaft_view();
    EXPECT_NEAR(75, extent(view).lo, 1e-6);
    EXPECT_NEAR(325, extent(view).hi, 1e-6);
    break_line(view);
    const zy_tag_t a = region(view, rectangle(view, -5, 100));
    const zy_tag_t b = region(view, rectangle(view, 400, 505));
    ASSERT_NE(NULL_TAG, a);
    ASSERT_NE(NULL_TAG, b);
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), regions_of(view));
    ZY_DRAW_break_region_t d{};
    ASSERT_EQ(0, ZY_DRAW_ask_break_region_data(b, &d));
    EXPECT_EQ(view, d.parent_view);
    EXPECT_EQ(0, d.position_mode);
    EXPECT_EQ(0.25, d.position_value);
    // In place, the regions show their pieces where the view had them.
    Extent e = extent(view, 125, 275);
    EXPECT_NEAR(75, e.lo, 1e-6);
    EXPECT_NEAR(325, e.hi, 1e-6);
    EXPECT_FALSE(e.in_gap) << "a broken view draws only its regions";
    follow(b, a, 10);
    e = extent(view, 125, 130);
    EXPECT_NEAR(75, e.lo, 1e-6);
    EXPECT_NEAR(75 + 210 * 0.5, e.hi, 1e-6);
    EXPECT_FALSE(e.in_gap);
    EXPECT_EQ((std::vector<zy_tag_t>{b}), regions_of(a)) << "a region lists the regions that follow it";
    // The first moved 40 mm along X: the second follows it.
    ASSERT_EQ(0, ZY_DRAW_ask_break_region_data(a, &d));
    d.position_mode = 3;
    d.position_value = 40;
    ASSERT_EQ(0, ZY_DRAW_set_break_region_data(a, &d));
    e = extent(view);
    EXPECT_NEAR(95, e.lo, 1e-6);
    EXPECT_NEAR(95 + 105, e.hi, 1e-6);
    // The followed region stays while it is followed.
    EXPECT_EQ(1405045, ZY_DRAW_remove_break_region(a, false));
    EXPECT_EQ(2u, regions_of(view).size());
}

// What a broken view draws besides its projection goes with its regions:
// a simplified silhouette and a crosshatch are clipped to each region and
// placed with it; a dimension of the view moves whole with the region that holds its text,
// and one whose text lies in the gap between the regions is not drawn.
TEST_F(BreakRegionTest, SimplifiedCurvesAndAnnotationsGoWithTheRegions) {
    const zy_tag_t view = shaft_view();
    zy_tag_t outline = NULL_TAG;
    for (const DRAW_sheet_curve_s& c : view_support_shown(view))
        if (c.kind == KN::projected_outline && c.visible && c.points[1] > 150) outline = c.object;
    ASSERT_NE(NULL_TAG, outline);
    int n = 0;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_DRAW_create_simplified_curve(outline, view, false, &n, &made));
    const std::vector<zy_tag_t> simple(made, made + n);
    ZY_free(made);
    ASSERT_FALSE(simple.empty());
    // Their sheet x spans, in order.
    auto spans = [&]() {
        std::vector<std::array<double, 2>> out;
        for (const DRAW_sheet_curve_s& c : view_support_shown(view)) {
            if (!std::count(simple.begin(), simple.end(), c.object)) continue;
            std::array<double, 2> x{1e300, -1e300};
            for (size_t i = 0; i + 1 < c.points.size(); i += 2) {
                x[0] = std::min(x[0], c.points[i]);
                x[1] = std::max(x[1], c.points[i]);
            }
            out.push_back(x);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    ASSERT_EQ(1u, spans().size());
    EXPECT_NEAR(75, spans()[0][0], 1e-6);
    EXPECT_NEAR(325, spans()[0][1], 1e-6);
    // Dimensions of the silhouette with their texts at x 450 (in the second
    // region) and x 250 (in neither), 15 above the axis.
    double in_b[3] = {450, 0, 15}, in_gap[3] = {250, 0, 15};
    const zy_tag_t dim_b = view_support_parallel_dim(outline, view, in_b);
    const zy_tag_t dim_gap = view_support_parallel_dim(outline, view, in_gap);
    ASSERT_NE(NULL_TAG, dim_b);
    ASSERT_NE(NULL_TAG, dim_gap);
    auto pieces = [&](zy_tag_t annotation) {
        std::vector<DRAW_sheet_annotation_s> out;
        for (const DRAW_sheet_annotation_s& a : DRAW_walk_annotations(drawing_))
            if (a.annotation == annotation) out.push_back(a);
        return out;
    };
    // A crosshatch line of the view (view coordinates: model x 50 to 450,
    // 5 above the axis).
    HOST_TEST_annotation_s hs;
    hs.subtype = 6;
    hs.view = view;
    HOST_TEST_line_block_s hl;
    const double seg[6] = {-200, 5, 0, 200, 5, 0};
    std::copy(seg, seg + 6, hl.segment);
    hs.lines.push_back(hl);
    const zy_tag_t hatch = HOST_TEST_create_annotation(part_, hs);
    ASSERT_NE(NULL_TAG, hatch);
    ASSERT_EQ(1u, pieces(hatch).size());
    const std::vector<DRAW_sheet_annotation_s> whole = pieces(dim_b);
    ASSERT_FALSE(whole.empty());
    ASSERT_FALSE(pieces(dim_gap).empty());
    // Broken: x -5..100 and, 10 after it, 400..505 (sheet 72.5..125 and
    // 130..182.5; the second moved from 275 to 130).
    break_line(view);
    const zy_tag_t a = region(view, rectangle(view, -5, 100));
    const zy_tag_t b = region(view, rectangle(view, 400, 505));
    follow(b, a, 10);
    const std::vector<std::array<double, 2>> got = spans();
    ASSERT_EQ(2u, got.size());
    EXPECT_NEAR(75, got[0][0], 1e-6);
    EXPECT_NEAR(125, got[0][1], 1e-6);
    EXPECT_NEAR(130, got[1][0], 1e-6);
    EXPECT_NEAR(180, got[1][1], 1e-6);
    const std::vector<DRAW_sheet_annotation_s> moved = pieces(dim_b);
    ASSERT_EQ(whole.size(), moved.size());
    int texts = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        const double dx = -145;
        const DRAW_sheet_annotation_s &w = whole[i], &m = moved[i];
        ASSERT_EQ(w.kind, m.kind);
        switch (w.kind) {
            case DRAW_annot_line:
                EXPECT_NEAR(w.segment[0] + dx, m.segment[0], 1e-6) << i;
                EXPECT_NEAR(w.segment[2] + dx, m.segment[2], 1e-6) << i;
                EXPECT_NEAR(w.segment[3], m.segment[3], 1e-6) << i;
                break;
            case DRAW_annot_arc:
                EXPECT_NEAR(w.center[0] + dx, m.center[0], 1e-6) << i;
                break;
            default:
                ++texts;
                EXPECT_NEAR(w.position[0] + dx, m.position[0], 1e-6) << i;
                EXPECT_NEAR(w.position[1], m.position[1], 1e-6) << i;
                EXPECT_EQ(w.text, m.text);
        }
    }
    EXPECT_GT(texts, 0);
    EXPECT_TRUE(pieces(dim_gap).empty()) << "its text lies where the break leaves out";
    // The hatch line clipped to each region: 100..125 and 275..300 moved to
    // 130..155.
    const std::vector<DRAW_sheet_annotation_s> cut = pieces(hatch);
    ASSERT_EQ(2u, cut.size());
    const double want[2][2] = {{100, 125}, {130, 155}};
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(want[k][0], std::min(cut[k].segment[0], cut[k].segment[2]), 1e-6) << k;
        EXPECT_NEAR(want[k][1], std::max(cut[k].segment[0], cut[k].segment[2]), 1e-6) << k;
        EXPECT_NEAR(152.5, cut[k].segment[1], 1e-6);
        EXPECT_NEAR(152.5, cut[k].segment[3], 1e-6);
    }
    // Unbroken again: where the view had them.
    ASSERT_EQ(0, ZY_DRAW_remove_break_region(b, true));
    ASSERT_EQ(0, ZY_DRAW_remove_break_region(a, true));
    EXPECT_EQ(1u, spans().size());
    EXPECT_NEAR(whole[0].segment[0], pieces(dim_b)[0].segment[0], 1e-6);
}

TEST_F(BreakRegionTest, PositionsAreCheckedAndSurviveUndoAndReopen) {
    const zy_tag_t view = shaft_view();
    break_line(view);
    const zy_tag_t a = region(view, rectangle(view, -5, 100));
    const zy_tag_t b = region(view, rectangle(view, 400, 505));
    follow(b, a, 10);
    struct Case {
        const char* what;
        int mode;
        double value;
        int ref;
    };
    const Case cases[] = {{"mode 5", 5, 0, 0},           {"mode -1", -1, 0, 0},
                          {"no number", 3, NAN, 0},      {"follows itself", 1, 1, int(a)},
                          {"follows its follower", 2, 1, int(b)}, {"follows the view", 1, 1, int(view)},
                          {"follows nothing", 1, 1, 0}};
    for (const Case& c : cases) {
        ZY_DRAW_break_region_t d{};
        d.position_mode = c.mode;
        d.position_value = c.value;
        d.position_ref_1 = c.ref;
        EXPECT_EQ(1405046, ZY_DRAW_set_break_region_data(a, &d)) << c.what;
    }
    ZY_DRAW_break_region_t d{};
    ASSERT_EQ(0, ZY_DRAW_ask_break_region_data(a, &d));
    EXPECT_EQ(0, d.position_mode) << "unchanged";
    // The host's order of the four values is not the record's: each comes
    // back in its own field.
    d.position_ref_2 = 2;
    d.position_ref_3 = 3;
    d.position_ref_4 = 4;
    ASSERT_EQ(0, ZY_DRAW_set_break_region_data(a, &d));
    ZY_DRAW_break_region_t back{};
    ASSERT_EQ(0, ZY_DRAW_ask_break_region_data(a, &back));
    EXPECT_EQ(2, back.position_ref_2);
    EXPECT_EQ(3, back.position_ref_3);
    EXPECT_EQ(4, back.position_ref_4);
    // Undo takes a region back; a reopened part keeps the others and whom
    // they follow.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    region(view, rectangle(view, 200, 300));
    EXPECT_EQ(3u, regions_of(view).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(2u, regions_of(view).size());
    const Extent before = extent(view);
    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t v2 = this->view("FRONT@1");
    ASSERT_NE(NULL_TAG, v2);
    const std::vector<zy_tag_t> rs = regions_of(v2);
    ASSERT_EQ(2u, rs.size());
    ASSERT_EQ(0, ZY_DRAW_ask_break_region_data(rs[1], &d));
    EXPECT_EQ(1, d.position_mode);
    EXPECT_EQ(static_cast<int>(rs[0]), d.position_ref_1);
    DMV_update_views(0, 1, &v2, 4, true);
    const Extent after = extent(v2);
    EXPECT_NEAR(before.lo, after.lo, 1e-6);
    EXPECT_NEAR(before.hi, after.hi, 1e-6);
}

TEST_F(BreakRegionTest, RemovingKeepsOrDeletesTheCurves) {
    const zy_tag_t view = shaft_view();
    break_line(view);
    std::vector<ZY_DRAW_break_curve_t> ca = rectangle(view, -5, 100), cb = rectangle(view, 400, 505);
    const zy_tag_t a = region(view, ca);
    const zy_tag_t b = region(view, cb);
    ASSERT_EQ(0, ZY_DRAW_remove_break_region(b, false));
    EXPECT_EQ((std::vector<zy_tag_t>{a}), regions_of(view));
    for (const ZY_DRAW_break_curve_t& c : cb) EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(c.curve)) << "deleted";
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(b));
    EXPECT_NEAR(125, extent(view).hi, 1e-6) << "the remaining region alone";
    ASSERT_EQ(0, ZY_DRAW_remove_break_region(a, true));
    EXPECT_TRUE(regions_of(view).empty());
    for (const ZY_DRAW_break_curve_t& c : ca) EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(c.curve)) << "kept";
    EXPECT_NEAR(325, extent(view).hi, 1e-6) << "no longer broken: the whole view";
    // On a view with no regions the boundary goes back to the automatic one.
    ASSERT_EQ(0, ZY_DRAW_remove_break_region(view, false));
    ZY_DRAW_boundary_type_t type{};
    ASSERT_EQ(0, ZY_DRAW_ask_boundary_type(view, &type));
    EXPECT_EQ(ZY_DRAW_BOUNDARY_RECT_A, type);
}

// A deleted view takes its regions (with their own matrices) with it, under
// the deletion's undo, and a reopened part holds none of them.
TEST_F(BreakRegionTest, ADeletedViewTakesItsRegions) {
    const zy_tag_t view = shaft_view();
    break_line(view);
    const zy_tag_t a = region(view, rectangle(view, -5, 100));
    const zy_tag_t b = region(view, rectangle(view, 400, 505));
    follow(b, a, 10);
    const std::vector<zy_tag_t> owned = {a, b, VIEW__view_of_tag(a)->matrix, VIEW__view_of_tag(b)->matrix};
    auto alive = [](zy_tag_t t) { return TAG_ask_pointer_of_tag(t) != nullptr; };
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    int reason = -1;
    ZY_VIEW_delete(view, &reason);
    ASSERT_EQ(0, reason);
    EXPECT_FALSE(alive(view));
    for (zy_tag_t t : owned) EXPECT_FALSE(alive(t)) << t;
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), regions_of(view)) << "undo brings them back";
    for (zy_tag_t t : owned) EXPECT_TRUE(alive(t)) << t;
    ZY_VIEW_delete(view, &reason);
    ASSERT_EQ(0, reason);
    ASSERT_NE(NULL_TAG, reopen());
    for (tag_t t : OM_ask_part_objects_of_class(part_, TRX::DISPLAY::View::ThisClassId()))
        EXPECT_NE(VIEW_type_break_region, VIEW_ask_type(t)) << "no region saved";
}

// Deleting a region as a view refuses what removing it refuses (a region
// another follows: 1405045), with nothing changed; the follower first, then
// the region, go.  A region's curves are its primary view's and stay.
TEST_F(BreakRegionTest, AFollowedRegionIsNotDeletedAsAView) {
    const zy_tag_t view = shaft_view();
    break_line(view);
    const std::vector<ZY_DRAW_break_curve_t> loop = rectangle(view, -5, 100);
    const zy_tag_t a = region(view, loop);
    const zy_tag_t b = region(view, rectangle(view, 400, 505));
    follow(b, a, 10);
    int reason = -1;
    ZY_VIEW_delete(a, &reason);
    EXPECT_EQ(1405045, reason);
    EXPECT_EQ(1405045, ZY_DRAW_remove_break_region(a, false)) << "the same refusal";
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), regions_of(view));
    ZY_DRAW_break_region_t d{};
    ASSERT_EQ(0, ZY_DRAW_ask_break_region_data(b, &d));
    EXPECT_EQ(static_cast<int>(a), d.position_ref_1);
    for (zy_tag_t r : {b, a}) {
        ZY_VIEW_delete(r, &reason);
        EXPECT_EQ(0, reason) << r;
    }
    EXPECT_TRUE(regions_of(view).empty());
    for (const ZY_DRAW_break_curve_t& c : loop) EXPECT_EQ(view, VDE_ask_owning_view(c.curve));
}

TEST_F(BreakRegionTest, CreationChecksItsArguments) {
    const zy_tag_t view = shaft_view();
    break_line(view);
    const double at[3] = {1, 2, 3};
    const zy_tag_t plain = ES_create_point(at);
    const zy_tag_t model_line = line(3);
    std::vector<ZY_DRAW_break_curve_t> sq = rectangle(view, 0, 100);
    ZY_DRAW_break_curve_t with_model[1] = {{model_line, false, false}};
    struct Case {
        const char* what;
        zy_tag_t view, anchor;
        int n;
        ZY_DRAW_break_curve_t* curves;
        int want;
    };
    const zy_tag_t smart = anchor();
    const Case cases[] = {
        {"null view", NULL_TAG, smart, 4, sq.data(), 1405045},
        {"a drawing", drawing_, smart, 4, sq.data(), 1405045},
        {"null anchor", view, NULL_TAG, 4, sq.data(), 1405045},
        {"plain anchor", view, plain, 4, sq.data(), 1405074},
        {"no curves", view, smart, 0, sq.data(), 1405056},
        {"a model curve", view, smart, 1, with_model, 1405077},
        {"no records", view, smart, 4, nullptr, 1105007},
    };
    for (const Case& c : cases) {
        zy_tag_t r = 5;
        EXPECT_EQ(c.want, ZY_DRAW_create_break_region(c.view, c.anchor, c.n, c.curves, &r)) << c.what;
        EXPECT_EQ(NULL_TAG, r) << c.what;
    }
    EXPECT_EQ(1105013, ZY_DRAW_create_break_region(view, smart, 4, sq.data(), nullptr));
    EXPECT_TRUE(regions_of(view).empty());
    // Both kinds set: segment kind 1.
    sq[0].segment_kind_1 = true;
    const zy_tag_t r = region(view, sq);
    double tol = 0;
    int n = 0;
    ZY_DRAW_boundary_curve_t* bc = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_boundary_curves(r, &tol, &n, &bc));
    ASSERT_EQ(4, n);
    EXPECT_TRUE(bc[0].is_segment_kind_1);
    EXPECT_EQ(1, bc[0].segment_value);
    EXPECT_EQ(2, bc[1].segment_value);
    EXPECT_EQ(0, ZY_DRAW_free_boundary(n, bc));
    // The region queries take regions only.
    ZY_DRAW_break_region_t d{};
    EXPECT_EQ(1405045, ZY_DRAW_ask_break_region_data(view, &d));
    EXPECT_EQ(1405045, ZY_DRAW_set_break_region_data(NULL_TAG, &d));
    EXPECT_EQ(1105005, ZY_DRAW_ask_break_region_data(r, nullptr));
}

// On a view whose boundary is not of curves, curves that make no loop give
// their validity's code and change nothing: neither the boundary nor the
// anchor.
TEST_F(BreakRegionTest, AnInvalidBoundaryIsReportedAndChangesNothing) {
    const zy_tag_t view = shaft_view();
    std::vector<ZY_DRAW_break_curve_t> open = rectangle(view, 0, 100);
    open.pop_back();
    zy_tag_t r = 5;
    EXPECT_EQ(1405051, ZY_DRAW_create_break_region(view, anchor(), 3, open.data(), &r));
    EXPECT_EQ(NULL_TAG, r);
    ZY_DRAW_boundary_type_t type{};
    EXPECT_EQ(1405070, ZY_DRAW_ask_boundary_type(view, &type)) << "no boundary was set";
    zy_tag_t held = 9;
    ASSERT_EQ(0, ZY_DRAW_ask_view_anchor(view, &held));
    EXPECT_EQ(NULL_TAG, held) << "the anchor was taken back";
    for (const ZY_DRAW_break_curve_t& c : open) EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(c.curve));
    // And on a broken view's region creation alike.
    break_line(view);
    EXPECT_EQ(1405051, ZY_DRAW_create_break_region(view, anchor(), 3, open.data(), &r));
    EXPECT_TRUE(regions_of(view).empty());
}

class SimplifiedCurveTest : public BreakRegionTest {
protected:
    // A cylinder of diameter 40 and length 50 whose axis makes 60 degrees
    // with the front view's direction, in a front view at full scale drawn
    // within 0.05: its ends show as ellipses of semi-axes 20 and 10.
    zy_tag_t tilted_view() {
        double origin[3] = {0, 0, 0};
        double dir[3] = {axis_[0], axis_[1], axis_[2]};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("50"), const_cast<char*>("40"), dir, &f));
        body_ = body_of(f);
        const zy_tag_t view = import("FRONT", 200, 150, 1.0);
        ZY_DRAW_view_display_t d{};
        EXPECT_EQ(0, ZY_DRAW_ask_view_display(view, &d));
        d.tolerance = 0.05;
        EXPECT_EQ(0, ZY_DRAW_set_view_display(view, &d));
        return view;
    }
    // The drafting edges (pieces, in the view's order) of an end: the near
    // one (drawn whole) or the far one (partly hidden).
    static std::vector<zy_tag_t> end_pieces(zy_tag_t view, bool near) {
        std::map<std::string, std::vector<zy_tag_t>> by_source;
        std::map<std::string, bool> hidden;
        for (const DRAW_sheet_curve_s& c : view_support_shown(view)) {
            if (c.curve_type != KN::projected_ellipse) continue;
            std::vector<zy_tag_t>& list = by_source[c.source];
            if (!std::count(list.begin(), list.end(), c.object)) list.push_back(c.object);
            hidden[c.source] = hidden[c.source] || !c.visible;
        }
        for (const auto& [source, list] : by_source)
            if (hidden[source] != near) return list;
        return {};
    }
    static zy_tag_t edge_of(zy_tag_t dedge) {
        tag_t v = 0, body = 0;
        int kind = 0;
        std::string source;
        EXPECT_TRUE(DMV_ask_curve_source(dedge, &v, &body, &kind, &source));
        return TOPO_ask_edge_of_name(body, source);
    }
    // The largest distance of the points from the nearest of the curves.
    static double deviation(const std::vector<std::array<double, 3>>& points, const std::vector<zy_tag_t>& curves) {
        double worst = 0;
        for (const std::array<double, 3>& q : points) {
            double best = 1e300;
            for (zy_tag_t c : curves)
                best = std::min(best, KN::closest_point(CURVE_ask_kernel_curve(c), q.data()).distance);
            worst = std::max(worst, best);
        }
        return worst;
    }
    // The near end's true ellipse, seen in the view's plane.
    std::vector<std::array<double, 3>> near_ellipse(zy_tag_t view) const {
        const double* centre = VIEW__view_of_tag(view)->center;
        const double u[3] = {0, 0, 1};
        const double w[3] = {axis_[1] * u[2] - axis_[2] * u[1], axis_[2] * u[0] - axis_[0] * u[2],
                             axis_[0] * u[1] - axis_[1] * u[0]};
        std::vector<std::array<double, 3>> out;
        for (int i = 0; i < 96; ++i) {
            const double t = 2 * M_PI * i / 96;
            std::array<double, 3> q;
            for (int k = 0; k < 3; ++k) q[k] = 50 * axis_[k] + 20 * (std::cos(t) * u[k] + std::sin(t) * w[k]);
            q[1] = centre[1];
            out.push_back(q);
        }
        return out;
    }
    // Points along a curve.
    static std::vector<std::array<double, 3>> along(zy_tag_t curve) {
        const KN::Curve k = CURVE_ask_kernel_curve(curve);
        const KN::Range r = KN::ask_range(k);
        std::vector<std::array<double, 3>> out;
        for (int i = 0; i <= 64; ++i) {
            std::array<double, 3> p;
            KN::evaluate(k, r.start + (r.end - r.start) * i / 64, 0, p.data());
            out.push_back(p);
        }
        return out;
    }
    static bool drawn(zy_tag_t view, zy_tag_t object) {
        for (const DRAW_sheet_curve_s& c : view_support_shown(view))
            if (c.object == object) return true;
        return false;
    }
    static std::vector<zy_tag_t> members(zy_tag_t group) {
        int n = 0;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ZY_DRAW_ask_curve_group_members(group, &n, &list));
        std::vector<zy_tag_t> out(list, list + n);
        ZY_free(list);
        return out;
    }
    static zy_tag_t group_of(zy_tag_t curve) {
        zy_tag_t g = NULL_TAG;
        int type = 0, subtype = 0;
        EXPECT_EQ(0, ZY_DRAW_ask_group_of_curve(curve, &g, &type, &subtype));
        return g;
    }
    const double axis_[3] = {std::sqrt(3.0) / 2, -0.5, 0};
    zy_tag_t body_ = NULL_TAG;
};

// The near end's edge: lines and arcs within the tolerance of its ellipse;
// the view draws them in place of the edge's pieces, also after it is
// projected and keyed afresh; the pieces and the curves make one group.
TEST_F(SimplifiedCurveTest, AnEllipseIsFittedWithinTheTolerance) {
    const zy_tag_t view = tilted_view();
    const std::vector<zy_tag_t> pieces = end_pieces(view, true);
    ASSERT_FALSE(pieces.empty());
    const zy_tag_t edge = edge_of(pieces[0]);
    ASSERT_NE(NULL_TAG, edge);
    int n = 0;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_DRAW_create_simplified_curve(edge, view, false, &n, &made));
    std::vector<zy_tag_t> curves(made, made + n);
    ZY_free(made);
    ASSERT_GT(n, 1);
    int arcs = 0;
    for (zy_tag_t c : curves) {
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(c, &type, &subtype));
        EXPECT_TRUE(type == ZY_line_type || type == ZY_arc_type) << type;
        arcs += type == ZY_arc_type;
        EXPECT_TRUE(drawn(view, c));
    }
    EXPECT_GT(arcs, 0);
    zy_tag_t asked_view = NULL_TAG;
    bool lines_only = true;
    double tol = 0;
    int m = 0;
    zy_tag_t* back = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_simplified_curve(edge, &asked_view, &lines_only, &tol, &m, &back));
    EXPECT_EQ(view, asked_view) << "the first view that simplified it";
    EXPECT_FALSE(lines_only);
    EXPECT_DOUBLE_EQ(0.05, tol);
    EXPECT_EQ(curves, std::vector<zy_tag_t>(back, back + m));
    ZY_free(back);
    // Within the fit's tolerance of the projected edge, itself within the
    // view's chord of the true ellipse.
    EXPECT_LT(deviation(near_ellipse(view), curves), 2 * tol);
    const zy_tag_t g = group_of(curves[0]);
    ASSERT_NE(NULL_TAG, g);
    EXPECT_EQ(g, group_of(edge));
    std::vector<zy_tag_t> want = pieces;
    want.insert(want.end(), curves.begin(), curves.end());
    EXPECT_EQ(want, members(g));
    for (zy_tag_t p : pieces) {
        EXPECT_FALSE(drawn(view, p)) << "the edge is no longer drawn";
        EXPECT_EQ(g, group_of(p));
        EXPECT_EQ(1405068, ZY_DRAW_create_simplified_curve(p, view, true, &n, &made)) << "simplified already";
    }
    // Projected and keyed afresh: the pieces have new tags, still not
    // drawn, still the group's.
    tag_t v = 0;
    std::string key;
    ASSERT_TRUE(DMV_ask_curve_key(pieces[0], &v, &key));
    DMV_update_views(0, 1, &view, 8, true);
    const zy_tag_t again = DMV_ask_curve_of_key(view, key);
    ASSERT_NE(NULL_TAG, again);
    EXPECT_NE(pieces[0], again);
    EXPECT_FALSE(drawn(view, again));
    EXPECT_EQ(again, members(g).front());
    EXPECT_EQ(g, group_of(again));
    EXPECT_TRUE(drawn(view, curves[0]));
}

// A drafting edge (the far end's visible piece), lines only, given with a
// view that is not its own; undo takes the simplification back and the
// piece is drawn again.
TEST_F(SimplifiedCurveTest, ADraftingEdgeWithLinesOnly) {
    const zy_tag_t view = tilted_view();
    const std::vector<zy_tag_t> pieces = end_pieces(view, false);
    ASSERT_FALSE(pieces.empty());
    zy_tag_t piece = NULL_TAG;
    for (const DRAW_sheet_curve_s& c : view_support_shown(view))
        if (c.visible && std::count(pieces.begin(), pieces.end(), c.object)) piece = c.object;
    ASSERT_NE(NULL_TAG, piece);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    int n = 0;
    zy_tag_t* made = nullptr;
    EXPECT_EQ(1405045, ZY_DRAW_create_simplified_curve(piece, NULL_TAG, true, &n, &made));
    ASSERT_EQ(0, ZY_DRAW_create_simplified_curve(piece, drawing_, true, &n, &made));
    std::vector<zy_tag_t> curves(made, made + n);
    ZY_free(made);
    ASSERT_GT(n, 2);
    for (zy_tag_t c : curves) {
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(c, &type, &subtype));
        EXPECT_EQ(ZY_line_type, type);
    }
    EXPECT_LT(deviation(along(piece), curves), 0.05 + 1e-9);
    EXPECT_FALSE(drawn(view, piece));
    zy_tag_t asked = NULL_TAG;
    bool lines_only = false;
    double tol = 0;
    int m = 0;
    zy_tag_t* back = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_simplified_curve(piece, &asked, &lines_only, &tol, &m, &back));
    EXPECT_EQ(view, asked);
    EXPECT_TRUE(lines_only);
    EXPECT_EQ(n, m);
    ZY_free(back);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_TRUE(drawn(view, piece));
    EXPECT_EQ(NULL_TAG, group_of(piece));
    ASSERT_EQ(0, ZY_DRAW_ask_simplified_curve(piece, &asked, &lines_only, &tol, &m, &back));
    EXPECT_EQ(0, m);
}

TEST_F(SimplifiedCurveTest, ArgumentsAreChecked) {
    const zy_tag_t view = tilted_view();
    const zy_tag_t edge = edges(body_).front();
    const zy_tag_t model_line = line(3);
    int n = 0;
    zy_tag_t* made = nullptr;
    struct Case {
        const char* what;
        zy_tag_t curve, view;
        int want;
    };
    const Case cases[] = {
        {"null curve", NULL_TAG, view, 1405045},
        {"null view", edge, NULL_TAG, 1405045},
        {"a model line", model_line, view, 1405067},
        {"an edge in a drawing", edge, drawing_, 1405026},
        {"an edge in a model view", edge, ES_find_existing_view(part_, "TOP"), 1405057},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, ZY_DRAW_create_simplified_curve(c.curve, c.view, false, &n, &made)) << c.what;
    EXPECT_EQ(1105007, ZY_DRAW_create_simplified_curve(edge, view, false, nullptr, &made));
    zy_tag_t v = NULL_TAG;
    bool lines_only = false;
    double tol = 0;
    EXPECT_EQ(1405067, ZY_DRAW_ask_simplified_curve(model_line, &v, &lines_only, &tol, &n, &made));
    EXPECT_EQ(1105007, ZY_DRAW_ask_simplified_curve(edge, &v, &lines_only, nullptr, &n, &made));
}

}  // namespace zyt_draw_break_test
