// Break regions (a long view broken into pieces, their positions, their
// removal) and simplified curves (a drafted curve replaced by lines and
// arcs within the view's tolerance, and the curve group they make).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/drafting/drafting.h"
#include "host/kernel/curves.h"
#include "host/kernel/projection.h"
#include "host/rm/rm.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_draw_boundary.h"
#include "zy_draw_break.h"
#include "zy_draw_dmv.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_undo.h"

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
        const double c[6] = {x0, 0, z0, x1, 0, z1};
        const tag_t l = ES_create_line_in_part(0, c);
        VDE_convert_to_view(view, l);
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

}  // namespace zyt_draw_break_test
