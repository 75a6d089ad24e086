// Section lines and section views: the 100 x 50 x 20 block with a hole of
// diameter 10 through it, cut along its length in the top view (through the
// hole two regions of 1800 in all, beside it 2000), stepped, half,
// revolved and unfolded cuts against their analytic areas, the record checks and conversions, the
// queries, the segment edits and the hinge, the arrow display, undo and
// reopen, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "view_support.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/drafting/section.h"
#include "host/testing.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_draw_sx.h"
#include "zy_drf.h"
#include "zy_draw_dmv.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_draw_section_test {

namespace {

ZY_DRF_object_s at_position(double x, double y) {
    ZY_DRF_object_s o;
    ZY_DRF_init_object_structure(&o);
    o.assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION;
    o.drawing_position[0] = x;
    o.drawing_position[1] = y;
    return o;
}

ZY_DRF_object_s end_of(zy_tag_t object, int end) {
    ZY_DRF_object_s o;
    ZY_DRF_init_object_structure(&o);
    o.object_tag = object;
    o.assoc_type = ZY_DRF_ASSOC_END_POINT;
    o.assoc_modifier = end;
    return o;
}

double total(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

// The areas of the boxes around the regions a set of a view's curves
// bounds on the sheet: curves meeting end to end make one region.
std::vector<double> bounded_boxes(zy_tag_t drawing, zy_tag_t view, const std::vector<zy_tag_t>& edges) {
    std::vector<std::vector<double>> points(edges.size());
    for (const DRAW_sheet_curve_s& c : DRAW_walk_sheet(drawing)) {
        auto at = std::find(edges.begin(), edges.end(), c.object);
        if (c.view == view && at != edges.end())
            points[size_t(at - edges.begin())].insert(points[size_t(at - edges.begin())].end(), c.points.begin(),
                                                      c.points.end());
    }
    std::vector<size_t> group(edges.size());
    std::iota(group.begin(), group.end(), 0);
    auto root = [&](size_t i) {
        while (group[i] != i) i = group[i];
        return i;
    };
    auto meet = [](const std::vector<double>& a, const std::vector<double>& b) {
        for (size_t i = 0; i + 1 < a.size(); i += 2)
            for (size_t j = 0; j + 1 < b.size(); j += 2)
                if (std::hypot(a[i] - b[j], a[i + 1] - b[j + 1]) < 1e-6) return true;
        return false;
    };
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j)
            if (meet(points[i], points[j])) group[root(j)] = root(i);
    std::map<size_t, std::array<double, 4>> box;
    for (size_t i = 0; i < edges.size(); ++i) {
        auto [it, fresh] = box.try_emplace(root(i), std::array<double, 4>{1e300, 1e300, -1e300, -1e300});
        for (size_t k = 0; k + 1 < points[i].size(); k += 2) {
            it->second[0] = std::min(it->second[0], points[i][k]);
            it->second[1] = std::min(it->second[1], points[i][k + 1]);
            it->second[2] = std::max(it->second[2], points[i][k]);
            it->second[3] = std::max(it->second[3], points[i][k + 1]);
        }
    }
    std::vector<double> out;
    for (const auto& [r, b] : box) out.push_back((b[2] - b[0]) * (b[3] - b[1]));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<zy_tag_t> taken(int n, zy_tag_t* list) {
    std::vector<zy_tag_t> out(list, list + n);
    ZY_free(list);
    return out;
}

class SectionTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
        blk_ = holed_block();
        ASSERT_FALSE(HasFailure());
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing_));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {150, 150};
        ASSERT_EQ(0, ZY_DRAW_import_view(drawing_, ES_find_existing_view(part_, "TOP"), ref, &vi, &top_));
    }
    // The top view shows model (x, y) at (100 + x, 125 + y): its centre, the
    // block's middle (50, 25), lies at (150, 150).
    static double sx(double x) { return 100 + x; }
    static double sy(double y) { return 125 + y; }
    int simple(double x, double y, zy_tag_t* view) {
        ZY_DRF_object_s cut = at_position(sx(x), sy(y));
        return ZY_DRAW_create_simple_sxview(drawing_, 1.0, step_, arrow_, top_, &cut, ref_, view);
    }
    zy_tag_t line_of(zy_tag_t view) { return SX_ask_sxline_of_sxview(view); }
    // The width and height of what a view shows on the sheet.
    std::vector<double> sheet_size(zy_tag_t view) {
        double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        for (const DRAW_sheet_curve_s& c : DRAW_walk_sheet(drawing_))
            if (c.view == view && c.visible)
                for (size_t i = 0; i + 1 < c.points.size(); i += 2)
                    for (int k = 0; k < 2; ++k) {
                        lo[k] = std::min(lo[k], c.points[i + size_t(k)]);
                        hi[k] = std::max(hi[k], c.points[i + size_t(k)]);
                    }
        return {hi[0] - lo[0], hi[1] - lo[1]};
    }
    std::vector<double> areas(zy_tag_t view) { return HOST_TEST_sx_section_areas(view); }
    std::vector<zy_tag_t> solids(zy_tag_t view, int leg) {
        int n = -1;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ZY_DRAW_ask_sxsolids_of_sxview(view, leg, &n, &list));
        return taken(n, list);
    }
    std::vector<zy_tag_t> bounding_edges(zy_tag_t solid) {
        int n = -1;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ZY_DRAW_ask_sxedges_of_sxsolid(solid, &n, &list));
        return taken(n, list);
    }
    int marks() {
        int n = -1;
        EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(ZY_UNDO_any_vis, &n));
        return n;
    }

    zy_tag_t blk_ = NULL_TAG, drawing_ = NULL_TAG, top_ = NULL_TAG;
    double step_[3] = {1, 0, 0}, arrow_[3] = {0, 1, 0}, ref_[2] = {150, 60};
    long start_blocks_ = 0;
};

}  // namespace

// --- Cuts -------------------------------------------------------------------------------

TEST_F(SectionTest, SimpleCutsThroughAndBesideTheHole) {
    zy_tag_t through = NULL_TAG, beside = NULL_TAG;
    ASSERT_EQ(0, simple(50, 25, &through));
    const std::vector<double> a = areas(through);
    ASSERT_EQ(2u, a.size());
    EXPECT_NEAR(900, a[0], 1e-6);
    EXPECT_NEAR(1800, total(a), 1e-6);
    ASSERT_EQ(0, simple(50, 40, &beside));
    EXPECT_NEAR(2000, total(areas(beside)), 1e-6);
    // The section view is a member view of the drawing looking along the
    // arrow: the cut block shows 100 wide and 20 high.
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_of_view(through, &d));
    EXPECT_EQ(drawing_, d);
    const std::vector<double> size = sheet_size(through);
    EXPECT_NEAR(100, size[0], 1e-6);
    EXPECT_NEAR(20, size[1], 1e-6);
}

// A body listed as not sectioned in a section view is drawn whole: no
// section faces, the hole's hidden outlines; listed as sectioned or not
// listed, it is cut.
TEST_F(SectionTest, ABodyListedAsNotSectionedIsDrawnWhole) {
    zy_tag_t v = NULL_TAG;
    ASSERT_EQ(0, simple(50, 25, &v));
    // A new section view draws no hidden lines: turned on, they show
    // whether the body is drawn whole.
    ZY_DRAW_view_display_t display;
    ASSERT_EQ(0, ZY_DRAW_ask_view_display(v, &display));
    display.hidden_line = 1;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(v, &display));
    const zy_tag_t body = body_of(blk_);
    auto hidden = [&] {
        int n = 0;
        for (const DRAW_sheet_curve_s& c : DRAW_walk_sheet(drawing_)) n += c.view == v && !c.visible;
        return n;
    };
    EXPECT_EQ(0, hidden()) << "the cut shows the hole's sides";
    struct {
        int sectioning;
        double area;
        bool hidden;
    } rows[] = {{ZY_DRAW_COMP_NOT_SECTIONED, 0, true}, {ZY_DRAW_COMP_SECTIONED, 1800, false},
                {ZY_DRAW_COMP_NOT_SECTIONED, 0, true}, {2, 1800, false}};
    for (const auto& r : rows) {
        ASSERT_EQ(0, ZY_DRAW_set_comp_section_in_view(body, v, r.sectioning)) << r.sectioning;
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(r.area, total(areas(v)), 1e-6) << r.sectioning;
        EXPECT_EQ(r.hidden, hidden() > 0) << r.sectioning;
    }
}

TEST_F(SectionTest, SteppedAndHalfCutsGiveTheirAreas) {
    // Through the hole's axis left of x = 50, at y = 40 right of it: 900 of
    // the first cut, 1000 of the second (the bend is seen edge-on).
    ZY_DRF_object_s a1 = at_position(sx(30), sy(25)), c1 = at_position(sx(30), sy(25));
    ZY_DRF_object_s c2 = at_position(sx(70), sy(40)), a2 = at_position(sx(70), sy(40));
    ZY_DRAW_sxseg_s segs[4] = {{ZY_DRAW_sxseg_arrow, &a1, 0},
                               {ZY_DRAW_sxseg_cut, &c1, 0},
                               {ZY_DRAW_sxseg_cut, &c2, 0},
                               {ZY_DRAW_sxseg_arrow, &a2, 0}};
    zy_tag_t stepped = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_stepped_sxview(drawing_, 1.0, step_, arrow_, top_, 4, segs, ref_, &stepped));
    EXPECT_NEAR(1900, total(areas(stepped)), 1e-6);

    // Half: the quarter from the hole's axis to the right, before y = 25.
    ZY_DRF_object_s bend = at_position(sx(50), sy(10)), cut = at_position(sx(70), sy(25));
    ZY_DRF_object_s* pts[2] = {&bend, &cut};
    zy_tag_t half = NULL_TAG;
    double ref[2] = {300, 60};
    ASSERT_EQ(0, ZY_DRAW_create_half_sxview(drawing_, 1.0, step_, arrow_, top_, 2, pts, ref, &half));
    EXPECT_NEAR(900, total(areas(half)), 1e-6);
    // The line's kinds.
    ZY_DRAW_sxline_type_t kind{};
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_type(line_of(stepped), &kind));
    EXPECT_EQ(ZY_DRAW_sxline_stepped, kind);
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_type(line_of(half), &kind));
    EXPECT_EQ(ZY_DRAW_sxline_half, kind);
}

// Revolved: leg 1 keeps its side of the rotation point R on its cut's
// plane, leg 2's plane runs through R and its cut and is turned into leg
// 1's.  Unfolded: each cut's plane along the step turned by its angle,
// consecutive cuts meeting halfway between their points.
TEST_F(SectionTest, RevolvedAndUnfoldedCutsGiveTheirAreas) {
    struct Seg {
        int kind;
        double x, y, angle;
    };
    struct Row {
        const char* what;
        bool revolved;
        double rx, ry;  // the rotation point
        int leg1;
        std::vector<Seg> segs;
        double area;
        size_t regions;
    } rows[] = {
        // Leg 1 left of the hole's axis at y = 25 (45 x 20), leg 2 down
        // the axis x = 50 to the hole (20 x 20): at 90 degrees.
        {"revolved at 90", true, 50, 25, 2,
         {{ZY_DRAW_sxseg_arrow, 5, 25, 0}, {ZY_DRAW_sxseg_cut, 20, 25, 0}, {ZY_DRAW_sxseg_cut, 50, 10, 0},
          {ZY_DRAW_sxseg_arrow, 50, 2, 0}},
         900 + 400, 2},
        // Leg 2 straight on: the simple cut through the hole.
        {"revolved at 180", true, 50, 25, 1, {{ZY_DRAW_sxseg_cut, 20, 25, 0}, {ZY_DRAW_sxseg_cut, 80, 25, 0}}, 1800, 2},
        // One leg only: its side of R.
        {"revolved, one leg", true, 50, 25, 2, {{ZY_DRAW_sxseg_arrow, 5, 25, 0}, {ZY_DRAW_sxseg_cut, 20, 25, 0}}, 900, 1},
        // R beside the hole: leg 1 at y = 40 (50 x 20), leg 2 down x = 50
        // across the hole (30 x 20 in two), moved along the normal into
        // leg 1's plane.
        {"revolved beside the hole", true, 50, 40, 1, {{ZY_DRAW_sxseg_cut, 20, 40, 0}, {ZY_DRAW_sxseg_cut, 50, 5, 0}},
         1000 + 600, 3},
        {"unfolded, one cut", false, 0, 0, 0, {{ZY_DRAW_sxseg_cut, 50, 25, 0}}, 1800, 2},
        // Turned to run along y: x = 50 less the hole, 40 x 20.
        {"unfolded, one cut at 90", false, 0, 0, 0, {{ZY_DRAW_sxseg_cut, 50, 25, 90}}, 800, 2},
        // Cut 1 at y = 40 up to x = 30 (the meeting at (30, 32.5)): 30 x 20;
        // cut 2 along x = 50 from y = 32.5 up (17.5 x 20) at 90, down (22.5
        // x 20 less the hole's 10 x 20) at -90.
        {"unfolded at 90", false, 0, 0, 0,
         {{ZY_DRAW_sxseg_arrow, 2, 40, 0}, {ZY_DRAW_sxseg_cut, 10, 40, 0}, {ZY_DRAW_sxseg_cut, 50, 25, 90}},
         600 + 350, 2},
        {"unfolded at -90", false, 0, 0, 0, {{ZY_DRAW_sxseg_cut, 10, 40, 0}, {ZY_DRAW_sxseg_cut, 50, 25, -90}},
         600 + 450, 3},
    };
    for (const Row& r : rows) {
        std::vector<ZY_DRF_object_s> pts;
        for (const Seg& g : r.segs) pts.push_back(at_position(sx(g.x), sy(g.y)));
        std::vector<ZY_DRAW_sxseg_s> segs;
        for (size_t i = 0; i < r.segs.size(); ++i) segs.push_back({r.segs[i].kind, &pts[i], r.segs[i].angle});
        ZY_DRF_object_s rot = at_position(sx(r.rx), sy(r.ry));
        zy_tag_t view = NULL_TAG;
        const int n = static_cast<int>(segs.size());
        ASSERT_EQ(0, r.revolved ? ZY_DRAW_create_revolved_sxview(drawing_, 1.0, step_, arrow_, top_, &rot, n, r.leg1,
                                                                  segs.data(), ref_, &view)
                                : ZY_DRAW_create_unfolded_sxview(drawing_, 1.0, step_, arrow_, top_, n, segs.data(),
                                                                  ref_, &view))
            << r.what;
        const std::vector<double> a = areas(view);
        EXPECT_NEAR(r.area, total(a), 1e-6) << r.what;
        EXPECT_EQ(r.regions, a.size()) << r.what;
        EXPECT_EQ(r.regions, SX_ask_hatches(view).size()) << r.what;
        ZY_DRAW_sxline_type_t kind{};
        ASSERT_EQ(0, ZY_DRAW_ask_sxline_type(line_of(view), &kind)) << r.what;
        EXPECT_EQ(r.revolved ? ZY_DRAW_sxline_revolved : ZY_DRAW_sxline_unfolded, kind) << r.what;
    }
}

TEST_F(SectionTest, FortyNineUnfoldedCutsInARowMakeTheSimpleCut) {
    std::vector<ZY_DRF_object_s> pts;
    for (int i = 0; i < 49; ++i) pts.push_back(at_position(sx(1 + 2 * i), sy(25)));
    std::vector<ZY_DRAW_sxseg_s> segs;
    for (ZY_DRF_object_s& p : pts) segs.push_back({ZY_DRAW_sxseg_cut, &p, 0});
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_unfolded_sxview(drawing_, 1.0, step_, arrow_, top_, 49, segs.data(), ref_, &view));
    EXPECT_NEAR(1800, total(areas(view)), 1e-6);
}

TEST_F(SectionTest, RevolvedAndUnfoldedRefusalsLeaveNothing) {
    ZY_DRF_object_s p = at_position(sx(20), sy(25)), q = at_position(sx(50), sy(10)), rot = at_position(sx(50), sy(25));
    ZY_DRF_object_s off = at_position(-5, 10), r = at_position(sx(80), sy(25));
    const ZY_DRAW_sxseg_s back{ZY_DRAW_sxseg_cut, &r, 0}, cut{ZY_DRAW_sxseg_cut, &p, 0}, cut2{ZY_DRAW_sxseg_cut, &q, 0},
        arrow{ZY_DRAW_sxseg_arrow, &p, 0}, bend{ZY_DRAW_sxseg_bend, &q, 0}, bad{7, &p, 0};
    std::vector<ZY_DRAW_sxseg_s> fifty(50, cut);
    for (size_t i = 25; i < 50; ++i) fifty[i] = cut2;
    struct Row {
        const char* what;
        bool revolved;
        ZY_DRF_object_s* rotation;
        int count, leg1;
        std::vector<ZY_DRAW_sxseg_s> segs;
        int code;
    } rows[] = {
        {"revolved, no segment", true, &rot, 0, 0, {cut}, 1405020},
        {"revolved, 100 segments", true, &rot, 100, 1, {cut}, 1405020},
        {"leg 1 of 0", true, &rot, 2, 0, {cut, cut2}, 1405021},
        {"leg 1 past the count", true, &rot, 2, 3, {cut, cut2}, 1405021},
        {"rotation point off the sheet", true, &off, 2, 1, {cut, cut2}, 1405011},
        {"a kind 7", true, &rot, 2, 1, {cut, bad}, 1405005},
        {"fifty cuts", true, &rot, 50, 25, fifty, 1405044},
        {"no cut in leg 1", true, &rot, 2, 1, {arrow, cut2}, 1405036},
        {"no cut in leg 2", true, &rot, 3, 1, {cut, bend, arrow}, 1405037},
        // The host: leg 1's cut across the rotation point, leg 2's at it.
        {"leg 1's cut at R", true, &q, 2, 1, {{ZY_DRAW_sxseg_cut, &q, 0}, cut2}, 730002},
        {"leg 2's cut at R", true, &q, 2, 1, {cut, cut2}, 730002},
        {"unfolded, 100 segments", false, nullptr, 100, 0, {cut}, 1405020},
        {"unfolded bend", false, nullptr, 2, 0, {cut, bend}, 1405005},
        {"unfolded fifty cuts", false, nullptr, 50, 0, fifty, 1405044},
        {"unfolded, arrows only", false, nullptr, 2, 0, {arrow, arrow}, 1405035},
        {"NaN angle", false, nullptr, 1, 0, {{ZY_DRAW_sxseg_cut, &p, NAN}}, 1405001},
        {"infinite angle", false, nullptr, 1, 0, {{ZY_DRAW_sxseg_cut, &p, -INFINITY}}, 1405001},
        // Cuts running back along the step overlap.
        {"unfolded cuts backwards", false, nullptr, 3, 0, {back, cut2, cut}, 730028},
    };
    const int before = marks();
    for (Row& r : rows) {
        zy_tag_t v = 9;
        const int code = r.revolved ? ZY_DRAW_create_revolved_sxview(drawing_, 1.0, step_, arrow_, top_, r.rotation,
                                                                      r.count, r.leg1, r.segs.data(), ref_, &v)
                                    : ZY_DRAW_create_unfolded_sxview(drawing_, 1.0, step_, arrow_, top_, r.count,
                                                                      r.segs.data(), ref_, &v);
        EXPECT_EQ(r.code, code) << r.what;
        EXPECT_EQ(NULL_TAG, v) << r.what;
    }
    EXPECT_EQ(before, marks());
    int nv = -1;
    zy_tag_t* views = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_views(drawing_, &nv, &views));
    EXPECT_EQ(1, nv) << "only the top view";
    ZY_free(views);
    // Angles are taken as given at creation: 270 is -90.
    zy_tag_t v = NULL_TAG;
    ZY_DRAW_sxseg_s turned[1] = {{ZY_DRAW_sxseg_cut, &rot, 270}};
    ASSERT_EQ(0, ZY_DRAW_create_unfolded_sxview(drawing_, 1.0, step_, arrow_, top_, 1, turned, ref_, &v));
    EXPECT_NEAR(800, total(areas(v)), 1e-6);
    EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks());
}

TEST_F(SectionTest, RevolvedAndUnfoldedLinesAnswerTheirQueriesAndEdits) {
    ZY_DRF_object_s a = at_position(sx(5), sy(25)), c1 = at_position(sx(20), sy(25)), c2 = at_position(sx(50), sy(10));
    ZY_DRF_object_s rot = at_position(sx(50), sy(25));
    ZY_DRAW_sxseg_s segs[3] = {{ZY_DRAW_sxseg_arrow, &a, 0}, {ZY_DRAW_sxseg_cut, &c1, 0}, {ZY_DRAW_sxseg_cut, &c2, 0}};
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_revolved_sxview(drawing_, 1.0, step_, arrow_, top_, &rot, 3, 2, segs, ref_, &view));
    const zy_tag_t line = line_of(view);
    EXPECT_NEAR(1300, total(areas(view)), 1e-6);
    // Leg 1's side (x 0 to 50) and leg 2's (y 25 down to 0) end to end: 75
    // wide, 20 high, at half scale half that.
    std::vector<double> size = sheet_size(view);
    EXPECT_NEAR(75, size[0], 1e-6);
    EXPECT_NEAR(20, size[1], 1e-6);
    zy_tag_t half_scale = NULL_TAG;
    double ref2[2] = {300, 60};
    ASSERT_EQ(0, ZY_DRAW_create_revolved_sxview(drawing_, 0.5, step_, arrow_, top_, &rot, 3, 2, segs, ref2, &half_scale));
    size = sheet_size(half_scale);
    EXPECT_NEAR(37.5, size[0], 1e-6);
    EXPECT_NEAR(10, size[1], 1e-6);
    // The revolved query: the rotation point's record and the leg counts.
    ZY_DRF_object_s back;
    ZY_DRF_init_object_structure(&back);
    int nv = 0, ns = 0, leg1 = -1, leg2 = -1, status = -1;
    zy_tag_t parent = NULL_TAG, *views = nullptr, *all = nullptr;
    double step[3], arrow[3];
    ASSERT_EQ(0, ZY_DRAW_ask_revolved_sxline(line, step, arrow, &parent, &back, &nv, &views, &ns, &leg1, &leg2, &all,
                                             &status));
    EXPECT_EQ(top_, parent);
    EXPECT_EQ(ZY_DRF_ASSOC_DRAWING_POSITION, back.assoc_type);
    EXPECT_NEAR(sx(50), back.drawing_position[0], 1e-9);
    EXPECT_NEAR(sy(25), back.drawing_position[1], 1e-9);
    ASSERT_EQ(1, nv);
    EXPECT_EQ(view, views[0]);
    EXPECT_EQ(3, ns);
    EXPECT_EQ(2, leg1);
    EXPECT_EQ(1, leg2);
    ZY_free(views);
    ZY_free(all);
    EXPECT_EQ(1405002, ZY_DRAW_ask_unfolded_sxline(line, step, arrow, &parent, &nv, nullptr, &ns, nullptr, &status));
    EXPECT_EQ(1405002, ZY_DRAW_ask_simple_sxline(line, step, arrow, &parent, &nv, nullptr, &ns, nullptr, &status));

    // The rotation point moved up to y = 40: leg 1 keeps its plane (900),
    // leg 2 runs down x = 50 from y = 40 (30 x 20), under the edit's mark.
    const int before = marks();
    ZY_DRF_object_s up = at_position(sx(50), sy(40));
    ASSERT_EQ(0, ZY_DRAW_move_sxline_rotpt(line, &up));
    EXPECT_EQ(before, marks());
    EXPECT_NEAR(900 + 600, total(areas(view)), 1e-6);
    ASSERT_EQ(0, ZY_DRAW_ask_revolved_sxline(line, nullptr, nullptr, nullptr, &back, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr));
    EXPECT_NEAR(sy(40), back.drawing_position[1], 1e-9);
    // Onto leg 1's cut (across it along the step): refused, all as it was.
    ZY_DRF_object_s across = at_position(sx(20), sy(40));
    EXPECT_EQ(730002, ZY_DRAW_move_sxline_rotpt(line, &across));
    EXPECT_EQ(before, marks());
    EXPECT_NEAR(900 + 600, total(areas(view)), 1e-6);
    // Undo puts the rotation point back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_DRAW_move_sxline_rotpt(line, &rot));
    EXPECT_NEAR(1300, total(areas(view)), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(900 + 600, total(areas(view)), 1e-6);
    // A cut added to leg 2 past the first changes nothing of the cut.
    zy_tag_t added = NULL_TAG;
    ZY_DRF_object_s c3 = at_position(sx(50), sy(4));
    ASSERT_EQ(0, ZY_DRAW_add_sxline_sxseg(line, ZY_DRAW_sxseg_cut, 2, &c3, &added));
    ASSERT_EQ(0, ZY_DRAW_ask_revolved_sxline(line, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &ns, &leg1,
                                             &leg2, nullptr, nullptr));
    EXPECT_EQ(4, ns);
    EXPECT_EQ(2, leg1);
    EXPECT_EQ(2, leg2);
    EXPECT_EQ(1405004, ZY_DRAW_add_sxline_sxseg(line, ZY_DRAW_sxseg_cut, 3, &c3, &added));

    // An unfolded cut turned by the segment edit: 1800 along the step,
    // 800 across it; its angle reads back.
    ZY_DRF_object_s mid = at_position(sx(50), sy(25));
    ZY_DRAW_sxseg_s one[1] = {{ZY_DRAW_sxseg_cut, &mid, 0}};
    zy_tag_t unfolded = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_unfolded_sxview(drawing_, 1.0, step_, arrow_, top_, 1, one, ref_, &unfolded));
    const zy_tag_t uline = line_of(unfolded);
    ASSERT_EQ(0, ZY_DRAW_ask_unfolded_sxline(uline, nullptr, nullptr, nullptr, nullptr, nullptr, &ns, &all, nullptr));
    ASSERT_EQ(1, ns);
    const zy_tag_t seg = all[0];
    ZY_free(all);
    EXPECT_NEAR(1800, total(areas(unfolded)), 1e-6);
    ZY_DRAW_sxseg_s turned = {ZY_DRAW_sxseg_cut, &mid, 90};
    ASSERT_EQ(0, ZY_DRAW_move_sxseg(seg, &turned));
    EXPECT_NEAR(800, total(areas(unfolded)), 1e-6);
    ZY_DRAW_sxseg_info_s info{};
    zy_tag_t curve = NULL_TAG;
    ZY_DRF_object_s* point = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_sxseg(seg, &info, &curve, &point));
    EXPECT_DOUBLE_EQ(90, info.cut_angle);
    ZY_free(point);
    turned.angle = 180.5;
    EXPECT_EQ(1405001, ZY_DRAW_move_sxseg(seg, &turned));
    EXPECT_NEAR(800, total(areas(unfolded)), 1e-6);
    // A cut added at (80, 40) turned by 180, the two meeting at (65, 32.5):
    // x = 50 up to y = 32.5 (past the hole: 20 + 2.5 high) and y = 40 from
    // x = 65 back (65 wide), all 20 deep.
    ZY_DRF_object_s far = at_position(sx(80), sy(40));
    ZY_DRAW_sxseg_s more = {ZY_DRAW_sxseg_cut, &far, 180.5};
    zy_tag_t added2 = NULL_TAG;
    EXPECT_EQ(1405001, ZY_DRAW_add_sxseg(uline, &more, &added2));
    EXPECT_EQ(1405002, ZY_DRAW_add_sxline_sxseg(uline, ZY_DRAW_sxseg_cut, 1, &far, &added2));
    more.angle = 180;
    ASSERT_EQ(0, ZY_DRAW_add_sxseg(uline, &more, &added2));
    ASSERT_NE(NULL_TAG, added2);
    EXPECT_NEAR(20 * 20 + 2.5 * 20 + 65 * 20, total(areas(unfolded)), 1e-6);
    // A revolved or unfolded section view is no parent.
    ZY_DRF_object_s any = at_position(150, 60);
    zy_tag_t v = 3;
    EXPECT_EQ(1405042, ZY_DRAW_create_simple_sxview(drawing_, 1.0, step_, arrow_, unfolded, &any, ref_, &v));
    EXPECT_EQ(1405042, ZY_DRAW_create_simple_sxview(drawing_, 1.0, step_, arrow_, view, &any, ref_, &v));

    // Saved and opened again: the revolved line keeps its rotation point and
    // legs, the unfolded one its cuts and angles.
    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t d2 = ES_find_named_object(part_, 62, "SHEET1");
    ASSERT_EQ(0, ZY_DRAW_open_drawing(d2));
    ASSERT_EQ(0, ZY_DRAW_ask_views(d2, &nv, &views));
    ASSERT_EQ(4, nv);
    std::vector<double> got;
    for (int i = 1; i < 4; ++i) got.push_back(total(areas(views[i])));
    ZY_free(views);
    std::sort(got.begin(), got.end());
    EXPECT_NEAR(1300, got[0], 1e-6);
    EXPECT_NEAR(900 + 600, got[1], 1e-6);
    EXPECT_NEAR(20 * 20 + 2.5 * 20 + 65 * 20, got[2], 1e-6);
}

TEST_F(SectionTest, ADetailOfARevolvedViewIsNoParent) {
    ZY_DRF_object_s a = at_position(sx(5), sy(25)), c1 = at_position(sx(20), sy(25)), c2 = at_position(sx(50), sy(10));
    ZY_DRF_object_s rot = at_position(sx(50), sy(25));
    ZY_DRAW_sxseg_s segs[3] = {{ZY_DRAW_sxseg_arrow, &a, 0}, {ZY_DRAW_sxseg_cut, &c1, 0}, {ZY_DRAW_sxseg_cut, &c2, 0}};
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_revolved_sxview(drawing_, 1.0, step_, arrow_, top_, &rot, 3, 2, segs, ref_, &view));
    double c1d[2] = {140, 50}, c2d[2] = {160, 70}, detail_at[2] = {300, 250};
    zy_tag_t detail = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_add_detail_view(drawing_, view, c1d, c2d, 2.0, detail_at, &detail));
    ZY_DRF_object_s any = at_position(150, 60);
    zy_tag_t v = 3;
    EXPECT_EQ(1405041, ZY_DRAW_create_simple_sxview(drawing_, 1.0, step_, arrow_, detail, &any, ref_, &v));
    EXPECT_EQ(NULL_TAG, v);
}

TEST_F(SectionTest, TheViewFollowsTheModelAndTheLineAcrossUndoAndReopen) {
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, simple(50, 25, &view));
    const zy_tag_t line = line_of(view);
    // A longer block: 120 x 20 less the hole's 10 x 20.
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("len=120")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2200, total(areas(view)), 1e-6);
    // Moving the cut beside the hole, under its mark; undo brings it back.
    int n = 0;
    zy_tag_t* segs = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_simple_sxline(line, nullptr, nullptr, nullptr, nullptr, nullptr, &n, &segs, nullptr));
    ASSERT_EQ(3, n);
    const zy_tag_t cut = segs[1];
    ZY_free(segs);
    ZY_DRF_object_s moved = at_position(sx(50), sy(40));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the move", &mark));
    const int before = marks();
    ASSERT_EQ(0, ZY_DRAW_move_sxline_sxseg(cut, &moved));
    EXPECT_EQ(before, marks()) << "the edit's own mark is gone";
    EXPECT_NEAR(2400, total(areas(view)), 1e-6);
    // Undo puts the cut back through the hole.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2200, total(areas(view)), 1e-6);
    ASSERT_EQ(0, ZY_DRAW_move_sxline_sxseg(cut, &moved));
    EXPECT_NEAR(2400, total(areas(view)), 1e-6);

    // Saved and opened again: the line, its segments and the view are there.
    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t d2 = ES_find_named_object(part_, 62, "SHEET1");
    ASSERT_NE(NULL_TAG, d2);
    ASSERT_EQ(0, ZY_DRAW_open_drawing(d2));
    int nv = 0;
    zy_tag_t* views = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_views(d2, &nv, &views));
    ASSERT_EQ(2, nv);
    const zy_tag_t again = views[1];
    ZY_free(views);
    const zy_tag_t line2 = line_of(again);
    ASSERT_NE(NULL_TAG, line2);
    ZY_DRAW_sxline_type_t kind{};
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_type(line2, &kind));
    EXPECT_EQ(ZY_DRAW_sxline_simple, kind);
    EXPECT_NEAR(2400, total(areas(again)), 1e-6);
}

// A deleted drawing takes its section lines with their segments, under
// the deletion's undo; the reopened part holds none.
TEST_F(SectionTest, ADeletedDrawingTakesItsSectionLines) {
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, simple(50, 25, &view));
    const zy_tag_t line = line_of(view);
    ASSERT_NE(NULL_TAG, line);
    std::vector<zy_tag_t> owned = SX__line_of_tag(line)->segments;
    ASSERT_FALSE(owned.empty());
    owned.insert(owned.end(), {line, view, top_});
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t shown = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET2"), &info, &shown));
    auto alive = [](zy_tag_t t) { return TAG_ask_pointer_of_tag(t) != nullptr; };
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_DRAW_delete_drawing(drawing_));
    for (zy_tag_t t : owned) EXPECT_FALSE(alive(t)) << t;
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    for (zy_tag_t t : owned) EXPECT_TRUE(alive(t)) << t;
    EXPECT_EQ(line, line_of(view));
    ASSERT_EQ(0, ZY_DRAW_delete_drawing(drawing_));
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_TRUE(OM_ask_part_objects_of_classes(part_, {TRX::DRAFTING::SectionLine::ThisClassId(),
                                                       TRX::DRAFTING::SectionSegment::ThisClassId()})
                    .empty());
}

TEST_F(SectionTest, PictorialSectionsKeepTheParentsOrientation) {
    ZY_DRF_object_s cut = at_position(sx(50), sy(25));
    ZY_DRAW_sxseg_s seg[1] = {{ZY_DRAW_sxseg_cut, &cut, 0}};
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_sxview_from_dmv(drawing_, top_, ZY_DRAW_sxline_simple, 1.0, step_, arrow_, 1, seg, ref_,
                                                1, &view));
    EXPECT_NEAR(1800, total(areas(view)), 1e-6);
    int kind = 0, nv = 0, ns = 0, status = 0;
    bool flag = false;
    double d1[3], d2[3];
    zy_tag_t parent = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_pictorial_sxline(line_of(view), &kind, d1, d2, &parent, &nv, nullptr, &ns, nullptr, &flag,
                                              &status));
    EXPECT_EQ(1, kind);
    EXPECT_TRUE(flag);
    EXPECT_EQ(top_, parent);
    double along_view[3] = {0, 0, 1}, zero[3] = {0, 0, 0}, slant[3] = {1, 1, 0};
    struct Row {
        const char* what;
        int kind;
        zy_tag_t drawing;
        double* step;
        double* arrow;
        int code;
    } rows[] = {
        {"unfolded, even without a drawing", ZY_DRAW_sxline_unfolded, NULL_TAG, step_, arrow_, 1405002},
        {"revolved", ZY_DRAW_sxline_revolved, drawing_, step_, arrow_, 1405002},
        {"zero arrow", 1, drawing_, step_, zero, 1405063},
        {"arrow along the view", 1, drawing_, step_, along_view, 1405025},
        {"arrow not square to the step", 1, drawing_, step_, slant, 1405025},
    };
    for (const Row& r : rows) {
        zy_tag_t v = 5;
        EXPECT_EQ(r.code, ZY_DRAW_create_sxview_from_dmv(r.drawing, top_, r.kind, 1.0, r.step, r.arrow, 1, seg, ref_, 0, &v))
            << r.what;
        EXPECT_EQ(NULL_TAG, v) << r.what;
    }
}

TEST_F(SectionTest, RegionsAreCrosshatchedWithTheMaterialsLines) {
    // Rubber: lines at 0 and 90 degrees, 2 apart.  The 100 x 20 face beside
    // the hole gets 20 / 2 lines across and 100 / 2 lines up.
    ANN_settings settings = ANN_ask_settings(part_);
    settings.hatch_material = "rubber";
    ANN_set_settings(part_, settings);
    zy_tag_t beside = NULL_TAG, through = NULL_TAG;
    ASSERT_EQ(0, simple(50, 40, &beside));
    std::vector<tag_t> h = SX_ask_hatches(beside);
    ASSERT_EQ(1u, h.size());
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(h[0], &type, &subtype));
    EXPECT_EQ(25, type);
    EXPECT_EQ(6, subtype);
    const std::vector<ANN_line_block>& lines = ANN_ask_line_blocks(h[0]);
    int across = 0, up = 0;
    for (const ANN_line_block& b : lines) {
        const double dx = b.segment[3] - b.segment[0], dy = b.segment[4] - b.segment[1];
        if (std::fabs(dy) < 1e-9) {
            ++across;
            EXPECT_NEAR(100, std::fabs(dx), 1e-6);
        } else if (std::fabs(dx) < 1e-9) {
            ++up;
            EXPECT_NEAR(20, std::fabs(dy), 1e-6);
        }
    }
    EXPECT_EQ(10, across);
    EXPECT_EQ(50, up);
    // Through the hole: two regions, each hatched; a recut makes them anew.
    ASSERT_EQ(0, simple(50, 25, &through));
    EXPECT_EQ(2u, SX_ask_hatches(through).size());
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("len=120")));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<tag_t> again = SX_ask_hatches(beside);
    ASSERT_EQ(1u, again.size());
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(h[0]));
    int longer = 0;
    for (const ANN_line_block& b : ANN_ask_line_blocks(again[0])) longer += std::fabs(b.segment[4] - b.segment[1]) > 1e-9;
    EXPECT_EQ(60, longer);
}

// A section view's crosshatch has no boundaries: the re-measure of
// crosshatches (which hatches bounded ones again) leaves its lines alone.
TEST_F(SectionTest, ASectionCrosshatchIsLeftAloneByTheCrosshatchRemeasure) {
    zy_tag_t beside = NULL_TAG;
    ASSERT_EQ(0, simple(50, 40, &beside));
    std::vector<tag_t> h = SX_ask_hatches(beside);
    ASSERT_EQ(1u, h.size());
    const std::vector<ANN_line_block> before = ANN_ask_line_blocks(h[0]);
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(ANNOT_remeasure(h[0]));
    EXPECT_FALSE(ANN_is_retained(h[0]));
    const std::vector<ANN_line_block>& after = ANN_ask_line_blocks(h[0]);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(0, std::memcmp(before[i].segment, after[i].segment, sizeof after[i].segment)) << i;
}

// --- Records ---------------------------------------------------------------------------

TEST_F(SectionTest, PointRecordsAreCheckedInTheirOrder) {
    zy_tag_t l = NULL_TAG;
    ZY_CURVE_line_t ld = {{0, 25, 20}, {100, 25, 20}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&ld, &l));
    struct Row {
        const char* what;
        ZY_DRF_object_s point;
        int code;
    } rows[] = {
        {"position off the sheet", at_position(-5, 10), 1405011},
        {"no object", end_of(NULL_TAG, 1), 1405007},
        {"end modifier 3", end_of(l, 3), 1405010},
        {"type 3", [&] { ZY_DRF_object_s o = end_of(l, 1); o.assoc_type = 3; return o; }(), 1175011},
        {"type 6", [&] { ZY_DRF_object_s o = end_of(l, 1); o.assoc_type = 6; return o; }(), 1175011},
        {"centre of a line", [&] { ZY_DRF_object_s o = end_of(l, 1); o.assoc_type = ZY_DRF_ASSOC_ARC_CENTER; return o; }(), 1175011},
        {"intersection without second", [&] { ZY_DRF_object_s o = end_of(l, 1); o.assoc_type = ZY_DRF_ASSOC_INTERSECTION; return o; }(), 1405007},
        {"a line as a smart object", [&] { ZY_DRF_object_s o = end_of(l, 1); o.assoc_type = ZY_DRF_ASSOC_SMART_OBJECT; return o; }(), 1175011},
    };
    for (Row& r : rows) {
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(r.code, ZY_DRAW_create_simple_sxview(drawing_, 1.0, step_, arrow_, top_, &r.point, ref_, &v)) << r.what;
        EXPECT_EQ(NULL_TAG, v) << r.what;
    }
    // A line's end passes: the cut through the end of a line along the block
    // at y = 25 runs through the hole.
    ZY_DRF_object_s end = end_of(l, 2);
    zy_tag_t v = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_simple_sxview(drawing_, 1.0, step_, arrow_, top_, &end, ref_, &v));
    EXPECT_NEAR(1800, total(areas(v)), 1e-6);
    // The segment query gives the record back, its position on the sheet.
    zy_tag_t* segs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_simple_sxline(line_of(v), nullptr, nullptr, nullptr, nullptr, nullptr, &n, &segs, nullptr));
    ZY_DRAW_sxseg_info_s info{};
    zy_tag_t curve = 1;
    ZY_DRF_object_s* back = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_sxseg(segs[1], &info, &curve, &back));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(ZY_DRF_ASSOC_END_POINT, back->assoc_type);
    EXPECT_EQ(2, back->assoc_modifier);
    EXPECT_EQ(l, back->object_tag);
    EXPECT_EQ(ZY_DRAW_sxseg_cut, info.seg_data[0]);
    EXPECT_EQ(2, info.seg_data[1]);
    ZY_free(back);
    ZY_free(segs);
}

// The segment query gives where the cut's point lies now: after its line
// moves, its place then; once its line is deleted the line's status says
// the point is lost (it cuts at the point's last place).
TEST_F(SectionTest, ASegmentAnswersItsPointNowAndALostPointIsTold) {
    zy_tag_t l = NULL_TAG;
    ZY_CURVE_line_t ld = {{0, 25, 20}, {100, 25, 20}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&ld, &l));
    ZY_DRF_object_s end = end_of(l, 2);
    zy_tag_t v = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_simple_sxview(drawing_, 1.0, step_, arrow_, top_, &end, ref_, &v));
    zy_tag_t* segs = nullptr;
    int n = 0, status = -1;
    ASSERT_EQ(0, ZY_DRAW_ask_simple_sxline(line_of(v), nullptr, nullptr, nullptr, nullptr, nullptr, &n, &segs, &status));
    EXPECT_EQ(0, status);
    auto sheet_position = [&](double out[2]) {
        ZY_DRAW_sxseg_info_s info{};
        zy_tag_t curve = 1;
        ZY_DRF_object_s* back = nullptr;
        ASSERT_EQ(0, ZY_DRAW_ask_sxline_sxseg(segs[1], &info, &curve, &back));
        ASSERT_NE(nullptr, back);
        out[0] = back->drawing_position[0];
        out[1] = back->drawing_position[1];
        ZY_free(back);
    };
    double before[2], after[2];
    sheet_position(before);
    ZY_CURVE_line_t moved = {{0, 25, 20}, {100, 30, 20}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
    sheet_position(after);
    const double scale = VIEW__view_of_tag(top_)->scale;
    EXPECT_NEAR(0, after[0] - before[0], 1e-9);
    EXPECT_NEAR(5 * scale, after[1] - before[1], 1e-9);
    ZY_free(segs);
    ASSERT_EQ(0, ZY_OBJ_delete_object(l));
    segs = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_simple_sxline(line_of(v), nullptr, nullptr, nullptr, nullptr, nullptr, &n, &segs, &status));
    EXPECT_EQ(1, status);
    ZY_free(segs);
}

TEST_F(SectionTest, ViewDependentObjectsIntersectionsAndHingeEdges) {
    // A line that belongs to one view only is no sectioning object.
    zy_tag_t l = NULL_TAG;
    ZY_CURVE_line_t ld = {{0, 25, 20}, {100, 25, 20}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&ld, &l));
    const tag_t model_top = ES_find_existing_view(part_, "TOP");
    ASSERT_TRUE(VDE_convert_to_view_filter(model_top, l));
    VDE_convert_to_view(model_top, l);
    ZY_DRF_object_s dependent = end_of(l, 1);
    zy_tag_t v = NULL_TAG;
    EXPECT_EQ(1405012, ZY_DRAW_create_simple_sxview(drawing_, 1.0, step_, arrow_, top_, &dependent, ref_, &v));
    // An intersection's position of exactly (0, 0) means none; any other is
    // checked against the sheet.
    zy_tag_t along = NULL_TAG, across = NULL_TAG;
    ZY_CURVE_line_t la = {{0, 25, 20}, {100, 25, 20}}, lb = {{50, 0, 20}, {50, 50, 20}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&la, &along));
    ASSERT_EQ(0, ZY_CURVE_create_line(&lb, &across));
    ZY_DRF_object_s meet = end_of(along, 1);
    meet.assoc_type = ZY_DRF_ASSOC_INTERSECTION;
    meet.object2_tag = across;
    meet.drawing_position[0] = -1;
    meet.drawing_position[1] = 0.5;
    EXPECT_EQ(1405011, ZY_DRAW_create_simple_sxview(drawing_, 1.0, step_, arrow_, top_, &meet, ref_, &v));
    meet.drawing_position[0] = 0;
    meet.drawing_position[1] = 0;
    ASSERT_EQ(0, ZY_DRAW_create_simple_sxview(drawing_, 1.0, step_, arrow_, top_, &meet, ref_, &v));
    EXPECT_NEAR(1800, total(areas(v)), 1e-6);
    // A hinge on a linear edge passes the line check; a circular edge gives
    // the solid-edge text's code.
    zy_tag_t straight = NULL_TAG, round = NULL_TAG;
    for (zy_tag_t e : edges(body_of(blk_))) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        (void)type;
        (void)norm;
        (void)p;
        (void)d;
        (void)r;
        (void)rd;
        if (ZY_MODL_ask_bounding_box(e, box) != 0) continue;
        const bool flat_top = std::fabs(box[2] - 20) < 1e-9 && std::fabs(box[5] - 20) < 1e-9;
        if (flat_top && std::fabs(box[1] - box[4]) < 1e-9 && box[3] - box[0] > 50) straight = e;
        if (flat_top && std::fabs((box[3] - box[0]) - 10) < 1e-6 && std::fabs((box[4] - box[1]) - 10) < 1e-6) round = e;
    }
    ASSERT_NE(NULL_TAG, straight);
    ASSERT_NE(NULL_TAG, round);
    ZY_DRF_line_object_s hinge;
    ZY_DRF_init_line_object(&hinge);
    hinge.line_assoc_type = 1;
    hinge.object1.object_tag = round;
    EXPECT_EQ(1405064, ZY_DRAW_redefine_sxline_hinge(line_of(v), &hinge, false));
    hinge.object1.object_tag = straight;
    EXPECT_EQ(0, ZY_DRAW_redefine_sxline_hinge(line_of(v), &hinge, false));
}

TEST_F(SectionTest, CreationRefusalsLeaveNothing) {
    ZY_DRF_object_s cut = at_position(sx(50), sy(25));
    double tiny = 1e-10, zero = 0.0;
    double ok_step[3] = {0, 0, 1.00000000005}, long_step[3] = {0, 0, 1.0000000002};
    struct Row {
        const char* what;
        int code;
        zy_tag_t drawing;
        double scale;
        double* step;
        zy_tag_t parent;
    } rows[] = {
        {"null drawing", 1405045, NULL_TAG, 1.0, step_, top_},
        {"null parent", 1405045, drawing_, 1.0, step_, NULL_TAG},
        {"a view as drawing", 1405022, top_, 1.0, step_, top_},
        {"zero scale", 1405023, drawing_, zero, step_, top_},
        {"step not unit", 1405024, drawing_, 1.0, long_step, top_},
        {"the drawing as parent", 1405026, drawing_, 1.0, step_, drawing_},
        // A step along the view's direction leaves no cutting plane.
        {"step along the view", 1405024, drawing_, 1.0, ok_step, top_},
    };
    const int before = marks();
    for (const Row& r : rows) {
        zy_tag_t v = 7;
        EXPECT_EQ(r.code, ZY_DRAW_create_simple_sxview(r.drawing, r.scale, r.step, arrow_, r.parent, &cut, ref_, &v))
            << r.what;
        EXPECT_EQ(NULL_TAG, v) << r.what;
    }
    EXPECT_EQ(before, marks());
    // The smallest scale is taken, and the creation leaves no mark.
    zy_tag_t v = NULL_TAG;
    EXPECT_EQ(0, ZY_DRAW_create_simple_sxview(drawing_, tiny, step_, arrow_, top_, &cut, ref_, &v));
    EXPECT_NE(NULL_TAG, v);
    EXPECT_EQ(before, marks());
    // Segment counts.
    ZY_DRAW_sxseg_s one[1] = {{ZY_DRAW_sxseg_cut, &cut, 0}};
    EXPECT_EQ(1405020, ZY_DRAW_create_stepped_sxview(drawing_, 1.0, step_, arrow_, top_, 1, one, ref_, &v));
    EXPECT_EQ(1405020, ZY_DRAW_create_stepped_sxview(drawing_, 1.0, step_, arrow_, top_, 100, one, ref_, &v));
    std::vector<ZY_DRF_object_s> pts(50, cut);
    std::vector<ZY_DRAW_sxseg_s> many;
    for (ZY_DRF_object_s& p : pts) many.push_back({ZY_DRAW_sxseg_cut, &p, 0});
    EXPECT_EQ(1405044, ZY_DRAW_create_stepped_sxview(drawing_, 1.0, step_, arrow_, top_, 50, many.data(), ref_, &v));
    ZY_DRAW_sxseg_s bad[2] = {{ZY_DRAW_sxseg_cut, &cut, 0}, {7, &cut, 0}};
    EXPECT_EQ(1405005, ZY_DRAW_create_stepped_sxview(drawing_, 1.0, step_, arrow_, top_, 2, bad, ref_, &v));
    ZY_DRF_object_s* four[4] = {&cut, &cut, &cut, &cut};
    EXPECT_EQ(1405020, ZY_DRAW_create_half_sxview(drawing_, 1.0, step_, arrow_, top_, 4, four, ref_, &v));
    EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks());
}

// --- Edits ---------------------------------------------------------------------------------

TEST_F(SectionTest, SegmentEditsChangeTheCut) {
    // A stepped line through the hole, then a cut added at y = 40 right of
    // it, then deleted again.
    ZY_DRF_object_s c1 = at_position(sx(20), sy(25)), c2 = at_position(sx(40), sy(25));
    ZY_DRAW_sxseg_s segs[2] = {{ZY_DRAW_sxseg_cut, &c1, 0}, {ZY_DRAW_sxseg_cut, &c2, 0}};
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_stepped_sxview(drawing_, 1.0, step_, arrow_, top_, 2, segs, ref_, &view));
    EXPECT_NEAR(1800, total(areas(view)), 1e-6);
    const zy_tag_t line = line_of(view);
    ZY_DRF_object_s c3 = at_position(sx(80), sy(40));
    zy_tag_t added = NULL_TAG;
    EXPECT_EQ(1405005, ZY_DRAW_add_sxline_sxseg(line, ZY_DRAW_sxseg_bend, 1, &c3, &added));
    ASSERT_EQ(0, ZY_DRAW_add_sxline_sxseg(line, ZY_DRAW_sxseg_cut, 1, &c3, &added));
    ASSERT_NE(NULL_TAG, added);
    // Left of x = 60 through the hole (60 less 10), right of it at y = 40.
    EXPECT_NEAR(50 * 20 + 40 * 20, total(areas(view)), 1e-6);
    ASSERT_EQ(0, ZY_DRAW_delete_sxline_sxseg(added));
    EXPECT_NEAR(1800, total(areas(view)), 1e-6);
    // A cut moved past its neighbour would put the segments out of order.
    zy_tag_t* all = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_stepped_sxline(line, nullptr, nullptr, nullptr, nullptr, nullptr, &n, &all, nullptr));
    ASSERT_EQ(2, n);
    ZY_DRF_object_s past = at_position(sx(90), sy(25));
    EXPECT_EQ(730028, ZY_DRAW_move_sxline_sxseg(all[0], &past));
    EXPECT_NEAR(1800, total(areas(view)), 1e-6);
    ZY_free(all);
    // The half line takes no new segment and loses none.
    ZY_DRF_object_s bend = at_position(sx(50), sy(10)), cut = at_position(sx(70), sy(25));
    ZY_DRF_object_s* pts[2] = {&bend, &cut};
    zy_tag_t half = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_half_sxview(drawing_, 1.0, step_, arrow_, top_, 2, pts, ref_, &half));
    EXPECT_EQ(1405006, ZY_DRAW_add_sxline_sxseg(line_of(half), ZY_DRAW_sxseg_cut, 1, &c3, &added));
    ASSERT_EQ(0, ZY_DRAW_ask_half_sxline(line_of(half), nullptr, nullptr, &half, nullptr, nullptr, &n, &all, nullptr));
    EXPECT_EQ(1405013, ZY_DRAW_delete_sxline_sxseg(all[0]));
    ZY_free(all);
}

TEST_F(SectionTest, HingeRedefinitionTurnsTheLine) {
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, simple(50, 25, &view));
    const zy_tag_t line = line_of(view);
    // A hinge along the drawing's x axis.
    ZY_DRF_line_object_s hinge;
    ZY_DRF_init_line_object(&hinge);
    hinge.line_assoc_type = 3;
    hinge.object1.drawing_position[0] = 120;
    hinge.object1.drawing_position[1] = 150;
    hinge.object2.drawing_position[0] = 180;
    hinge.object2.drawing_position[1] = 150;
    for (bool flag : {false, true}) {
        ASSERT_EQ(0, ZY_DRAW_redefine_sxline_hinge(line, &hinge, flag)) << flag;
        double step[3], arrow[3];
        ASSERT_EQ(0, ZY_DRAW_ask_simple_sxline(line, step, arrow, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
        // The arrow runs along the hinge, the step across it.
        EXPECT_NEAR(1, std::fabs(arrow[0]), 1e-9) << flag;
        EXPECT_NEAR(1, std::fabs(step[1]), 1e-9) << flag;
    }
    // A hinge of no length changes nothing.
    hinge.object2.drawing_position[0] = 120;
    double before[3];
    ASSERT_EQ(0, ZY_DRAW_ask_simple_sxline(line, nullptr, before, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(1405063, ZY_DRAW_redefine_sxline_hinge(line, &hinge, false));
    double after[3];
    ASSERT_EQ(0, ZY_DRAW_ask_simple_sxline(line, nullptr, after, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, std::memcmp(before, after, sizeof before));
}

// --- Queries --------------------------------------------------------------------------------

TEST_F(SectionTest, QueriesCheckTheKind) {
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, simple(50, 25, &view));
    const zy_tag_t line = line_of(view);
    double step[3], arrow[3];
    zy_tag_t parent = NULL_TAG, *views = nullptr, *segs = nullptr;
    int nv = 0, ns = 0, status = -1;
    ASSERT_EQ(0, ZY_DRAW_ask_simple_sxline(line, step, arrow, &parent, &nv, &views, &ns, &segs, &status));
    EXPECT_EQ(top_, parent);
    ASSERT_EQ(1, nv);
    EXPECT_EQ(view, views[0]);
    EXPECT_EQ(3, ns);
    EXPECT_EQ(0, status);
    EXPECT_NEAR(1, step[0], 1e-12);
    EXPECT_NEAR(1, arrow[1], 1e-12);
    ZY_free(views);
    ZY_free(segs);
    EXPECT_EQ(1405002, ZY_DRAW_ask_half_sxline(line, step, arrow, &parent, &nv, nullptr, &ns, nullptr, &status));
    EXPECT_EQ(1405002, ZY_DRAW_ask_revolved_sxline(line, step, arrow, &parent, nullptr, &nv, nullptr, &ns, nullptr,
                                                   nullptr, nullptr, &status));
    EXPECT_EQ(1405002, ZY_DRAW_ask_unfolded_sxline(line, step, arrow, &parent, &nv, nullptr, &ns, nullptr, &status));
    int kind = 0;
    EXPECT_EQ(1405002, ZY_DRAW_ask_pictorial_sxline(line, &kind, step, arrow, &parent, &nv, nullptr, &ns, nullptr,
                                                    nullptr, &status));
    EXPECT_EQ(1, kind);
    EXPECT_EQ(1405045, ZY_DRAW_ask_simple_sxline(NULL_TAG, step, arrow, &parent, &nv, nullptr, &ns, nullptr, &status));
    EXPECT_EQ(1405003, ZY_DRAW_ask_simple_sxline(top_, step, arrow, &parent, &nv, nullptr, &ns, nullptr, &status));
    ZY_DRAW_sxseg_info_s info;
    zy_tag_t curve = NULL_TAG;
    ZY_DRF_object_s* point = reinterpret_cast<ZY_DRF_object_s*>(&info);
    EXPECT_EQ(1405014, ZY_DRAW_ask_sxline_sxseg(line, &info, &curve, &point));
    EXPECT_EQ(nullptr, point);
    EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks());
}

// --- Arrow display ---------------------------------------------------------------------------

TEST_F(SectionTest, ArrowDisplayConvertsAndRedisplays) {
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, simple(50, 25, &view));
    const zy_tag_t line = line_of(view);
    ZY_DRAW_sxline_arrow_s a{};
    int display = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_display(line, &a, &display));
    // Round trip of a type and control at display 2, the angle in degrees.
    a.arrowhead_type = 3;
    a.arrowhead_control = 2;
    a.arrow_angle = 45;
    ASSERT_EQ(0, ZY_DRAW_edit_sxline_display(line, &a, 2));
    ZY_DRAW_sxline_arrow_s b{};
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_display(line, &b, &display));
    EXPECT_EQ(2, display);
    EXPECT_EQ(3, b.arrowhead_type);
    EXPECT_EQ(2, b.arrowhead_control);
    EXPECT_NEAR(45, b.arrow_angle, 1e-12);
    // Redisplay modes: past-part alone 1, size and past-part 1, angle alone 0.
    struct Row {
        const char* what;
        double ZY_DRAW_sxline_arrow_s::*field;
        int mode;
    } rows[] = {{"past part", &ZY_DRAW_sxline_arrow_s::arrow_past_part, 1},
                {"angle", &ZY_DRAW_sxline_arrow_s::arrow_angle, 0},
                {"size", &ZY_DRAW_sxline_arrow_s::arrow_size, 2}};
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_DRAW_ask_sxline_display(line, &b, &display));
        b.*r.field += 1;
        ASSERT_EQ(0, ZY_DRAW_edit_sxline_display(line, &b, display)) << r.what;
        int mode = -1, flag = -1;
        HOST_TEST_sx_last_display(line, &mode, &flag);
        EXPECT_EQ(r.mode, mode) << r.what;
    }
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_display(line, &b, &display));
    b.arrow_size += 1;
    b.arrow_past_part += 1;
    ASSERT_EQ(0, ZY_DRAW_edit_sxline_display(line, &b, display));
    int mode = -1, flag = -1;
    HOST_TEST_sx_last_display(line, &mode, &flag);
    EXPECT_EQ(1, mode);
    // The checks, in order.
    struct Bad {
        const char* what;
        double ZY_DRAW_sxline_arrow_s::*field;
        double value;
        int code;
    } bad[] = {{"size -1e-9", &ZY_DRAW_sxline_arrow_s::arrow_size, -1e-9, 1405027},
               {"length NaN", &ZY_DRAW_sxline_arrow_s::arrow_length, NAN, 1405028},
               {"angle -1", &ZY_DRAW_sxline_arrow_s::arrow_angle, -1, 1405029},
               {"past part -1", &ZY_DRAW_sxline_arrow_s::arrow_past_part, -1, 1405030},
               {"stub -1", &ZY_DRAW_sxline_arrow_s::arrow_stub, -1, 1405031}};
    for (const Bad& r : bad) {
        ZY_DRAW_sxline_arrow_s c = b;
        c.*r.field = r.value;
        EXPECT_EQ(r.code, ZY_DRAW_edit_sxline_display(line, &c, 2)) << r.what;
    }
    ZY_DRAW_sxline_arrow_s c = b;
    c.arrow_size = -1e-11;
    EXPECT_EQ(0, ZY_DRAW_edit_sxline_display(line, &c, 2));
    c.arrowhead_type = 6;
    EXPECT_EQ(1405032, ZY_DRAW_edit_sxline_display(line, &c, 1));
    c.arrowhead_type = 1;
    c.arrowhead_control = 4;
    EXPECT_EQ(1405033, ZY_DRAW_edit_sxline_display(line, &c, 1));
    c.arrowhead_control = 1;
    EXPECT_EQ(1405034, ZY_DRAW_edit_sxline_display(line, &c, 3));

    // A breakout line's display is not asked, but may be edited.
    ASSERT_EQ(0, HOST_TEST_sx_make_breakout(line));
    ZY_DRAW_sxline_type_t kind{};
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_type(line, &kind));
    EXPECT_EQ(ZY_DRAW_sxline_breakout, kind);
    EXPECT_EQ(1405002, ZY_DRAW_ask_sxline_display(line, &b, &display));
    EXPECT_EQ(0, ZY_DRAW_edit_sxline_display(line, &c, 2));

    // Defaults set with display 1 read back as display 1 and type 1.
    c.arrowhead_type = 4;
    ASSERT_EQ(0, ZY_DRAW_set_sxline_default_prfs(&c, 1));
    ZY_DRAW_sxline_arrow_s d{};
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_default_prfs(&d, &display));
    EXPECT_EQ(1, display);
    EXPECT_EQ(1, d.arrowhead_type);
    EXPECT_EQ(1405034, ZY_DRAW_set_sxline_default_prfs(&c, 0));
}


TEST_F(SectionTest, QueriesLeadFromASectionViewToItsLine) {
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, simple(50, 25, &view));
    bool is = false;
    ASSERT_EQ(0, ZY_DRAW_is_sxview(view, &is));
    EXPECT_TRUE(is);
    ASSERT_EQ(0, ZY_DRAW_is_sxview(top_, &is));
    EXPECT_FALSE(is);
    zy_tag_t line = 5;
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_of_sxview(view, &line));
    EXPECT_EQ(line_of(view), line);
    zy_tag_t curve = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_curve_of_sxedge(line, &curve));
    EXPECT_EQ(line, curve) << "a section edge is its own curve";
    struct Case {
        const char* what;
        int want, got;
    };
    const Case cases[] = {
        {"is: null", 1405045, ZY_DRAW_is_sxview(NULL_TAG, &is)},
        {"is: a drawing", 1405001, ZY_DRAW_is_sxview(drawing_, &is)},
        {"is: null out", 1105005, ZY_DRAW_is_sxview(view, nullptr)},
        {"line: null", 1405045, ZY_DRAW_ask_sxline_of_sxview(NULL_TAG, &line)},
        {"line: a drawing", 1405019, ZY_DRAW_ask_sxline_of_sxview(drawing_, &line)},
        {"line: no section view", 1405019, ZY_DRAW_ask_sxline_of_sxview(top_, &line)},
        {"edge: null", 1405045, ZY_DRAW_ask_curve_of_sxedge(NULL_TAG, &curve)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, c.got) << c.what;
    EXPECT_EQ(NULL_TAG, line) << "cleared before the checks";
}

// The section display settings: the clocking is checked only while
// parameter 8 is on, and a refused record writes nothing.
TEST_F(SectionTest, SectionDisplaySettingsAreCheckedAsAWhole) {
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, simple(50, 25, &view));
    ZY_DRAW_sxview_display_t d{};
    ASSERT_EQ(0, ZY_DRAW_ask_sxview_display(view, &d));
    EXPECT_EQ(1, d.sheet_body);
    EXPECT_EQ(0, d.display_setting_8);
    EXPECT_EQ(0, d.clocking);
    d.clocking = 1;
    d.clocking_tolerance = -1.0;
    ASSERT_EQ(0, ZY_DRAW_set_sxview_display(view, &d)) << "clocking unchecked with parameter 8 off";
    ZY_DRAW_sxview_display_t r{};
    ASSERT_EQ(0, ZY_DRAW_ask_sxview_display(view, &r));
    EXPECT_EQ(1, r.clocking) << "written all the same";
    EXPECT_EQ(-1.0, r.clocking_tolerance);
    d.display_setting_8 = 1;
    d.sheet_body = 0;
    EXPECT_EQ(1405046, ZY_DRAW_set_sxview_display(view, &d));
    ASSERT_EQ(0, ZY_DRAW_ask_sxview_display(view, &r));
    EXPECT_EQ(1, r.sheet_body) << "nothing written";
    EXPECT_EQ(0, r.display_setting_8);
    d.clocking_tolerance = 0.5;
    ASSERT_EQ(0, ZY_DRAW_set_sxview_display(view, &d));
    ASSERT_EQ(0, ZY_DRAW_ask_sxview_display(view, &r));
    EXPECT_EQ(0, r.sheet_body);
    EXPECT_EQ(1, r.display_setting_8);
    EXPECT_EQ(0.5, r.clocking_tolerance);
    for (int bad : {-1, 2}) {
        ZY_DRAW_sxview_display_t b = d;
        b.display_setting_0 = bad;
        EXPECT_EQ(1405046, ZY_DRAW_set_sxview_display(view, &b)) << bad;
    }
    EXPECT_EQ(1405045, ZY_DRAW_ask_sxview_display(NULL_TAG, &r));
    EXPECT_EQ(1405026, ZY_DRAW_set_sxview_display(drawing_, &d));
    EXPECT_EQ(1105005, ZY_DRAW_set_sxview_display(view, nullptr));
    ASSERT_NE(NULL_TAG, reopen());
    drawing_ = ES_find_named_object(part_, 62, "SHEET1");
    zy_tag_t kept = DWG_ask_member_views(drawing_)[1];
    ASSERT_EQ(0, ZY_DRAW_ask_sxview_display(kept, &r));
    EXPECT_EQ(0, r.sheet_body) << "kept with the view";
    EXPECT_EQ(0.5, r.clocking_tolerance);
}

// A cut through the hole leaves one section solid of the block with two
// regions: its edges bound 45 x 20 on each side of the hole, its crosshatch
// is its first region's, its solid the block.  A line of one leg answers
// every leg with it; a recut keeps the solid.
TEST_F(SectionTest, ASectionSolidLeadsToItsEdgesCrosshatchAndBody) {
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, simple(50, 25, &view));
    const std::vector<zy_tag_t> s = solids(view, 1);
    ASSERT_EQ(1u, s.size());
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(s[0], &type, &subtype));
    EXPECT_EQ(198, type);
    EXPECT_EQ(s, solids(view, 7)) << "the leg of a simple line is not used";
    const std::vector<zy_tag_t> e = bounding_edges(s[0]);
    EXPECT_EQ(8u, e.size());
    for (zy_tag_t c : e) {
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(c, &type, &subtype));
        EXPECT_EQ(3, type);
        EXPECT_EQ(9, subtype) << "a drafting curve of the view";
    }
    const std::vector<double> boxes = bounded_boxes(drawing_, view, e);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_NEAR(900, boxes[0], 1e-6);
    EXPECT_NEAR(900, boxes[1], 1e-6);
    zy_tag_t hatch = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_xhatch_of_sxsolid(s[0], &hatch));
    EXPECT_EQ(SX_ask_hatches(view).front(), hatch);
    ASSERT_EQ(0, ZY_DRAW_ask_solid_of_section(s[0], &body));
    EXPECT_EQ(body_of(blk_), body);
    // Longer by 20 beyond the hole: the same solid, its regions 45 and 65 long.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("len=120")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(s, solids(view, 1));
    const std::vector<double> longer = bounded_boxes(drawing_, view, bounding_edges(s[0]));
    ASSERT_EQ(2u, longer.size());
    EXPECT_NEAR(900, longer[0], 1e-6);
    EXPECT_NEAR(1300, longer[1], 1e-6);
    ASSERT_EQ(0, ZY_DRAW_ask_xhatch_of_sxsolid(s[0], &hatch));
    EXPECT_EQ(SX_ask_hatches(view).front(), hatch) << "the recut's crosshatch";
    int n = 5;
    zy_tag_t* list = nullptr;
    struct Case {
        const char* what;
        int want, got;
    };
    const Case cases[] = {
        {"solids: null", 1405045, ZY_DRAW_ask_sxsolids_of_sxview(NULL_TAG, 1, &n, &list)},
        {"solids: a drawing", 1405026, ZY_DRAW_ask_sxsolids_of_sxview(drawing_, 1, &n, &list)},
        {"solids: no section view", 1405019, ZY_DRAW_ask_sxsolids_of_sxview(top_, 1, &n, &list)},
        {"solids: null count", 1105006, ZY_DRAW_ask_sxsolids_of_sxview(view, 1, nullptr, &list)},
        {"edges: null", 1405045, ZY_DRAW_ask_sxedges_of_sxsolid(NULL_TAG, &n, &list)},
        {"edges: a view", 1405049, ZY_DRAW_ask_sxedges_of_sxsolid(view, &n, &list)},
        {"edges: null list", 1105006, ZY_DRAW_ask_sxedges_of_sxsolid(s[0], &n, nullptr)},
        {"hatch: the body", 1405049, ZY_DRAW_ask_xhatch_of_sxsolid(blk_, &hatch)},
        {"body: null", 1405045, ZY_DRAW_ask_solid_of_section(NULL_TAG, &body)},
        {"body: null out", 1105005, ZY_DRAW_ask_solid_of_section(s[0], nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, c.got) << c.what;
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(NULL_TAG, hatch) << "cleared before the checks";
    EXPECT_EQ(NULL_TAG, body);
    // Undone: the same solid bounds 45 x 20 twice again.  Reopened: the
    // view makes its solid anew, and the old tag is no section solid.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(s, solids(view, 1));
    EXPECT_EQ(boxes, bounded_boxes(drawing_, view, bounding_edges(s[0])));
    ASSERT_NE(NULL_TAG, reopen());
    drawing_ = ES_find_named_object(part_, 62, "SHEET1");
    const zy_tag_t kept = DWG_ask_member_views(drawing_)[1];
    const std::vector<zy_tag_t> again = solids(kept, 1);
    ASSERT_EQ(1u, again.size());
    const std::vector<double> reopened = bounded_boxes(drawing_, kept, bounding_edges(again[0]));
    ASSERT_EQ(2u, reopened.size());
    EXPECT_NEAR(900, reopened[0], 1e-6);
    EXPECT_NEAR(900, reopened[1], 1e-6);
    if (again[0] != s[0]) { EXPECT_EQ(1405049, ZY_DRAW_ask_solid_of_section(s[0], &body)); }
}

// A revolved line's legs have a solid each: leg 1 left of the hole (45 x
// 20), leg 2 down to it (20 x 20); only legs 1 and 2 are asked for.
TEST_F(SectionTest, ARevolvedViewHasASolidPerLeg) {
    ZY_DRF_object_s pts[4] = {at_position(sx(5), sy(25)), at_position(sx(20), sy(25)), at_position(sx(50), sy(10)),
                              at_position(sx(50), sy(2))};
    ZY_DRAW_sxseg_s segs[4] = {{ZY_DRAW_sxseg_arrow, &pts[0], 0},
                               {ZY_DRAW_sxseg_cut, &pts[1], 0},
                               {ZY_DRAW_sxseg_cut, &pts[2], 0},
                               {ZY_DRAW_sxseg_arrow, &pts[3], 0}};
    ZY_DRF_object_s rot = at_position(sx(50), sy(25));
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_revolved_sxview(drawing_, 1.0, step_, arrow_, top_, &rot, 4, 2, segs, ref_, &view));
    const std::vector<zy_tag_t> leg1 = solids(view, 1), leg2 = solids(view, 2);
    ASSERT_EQ(1u, leg1.size());
    ASSERT_EQ(1u, leg2.size());
    EXPECT_NE(leg1[0], leg2[0]);
    const double want[2] = {900, 400};
    for (int leg = 0; leg < 2; ++leg) {
        const zy_tag_t solid = (leg == 0 ? leg1 : leg2)[0];
        const std::vector<double> boxes = bounded_boxes(drawing_, view, bounding_edges(solid));
        ASSERT_EQ(1u, boxes.size()) << leg + 1;
        EXPECT_NEAR(want[leg], boxes[0], 1e-6) << leg + 1;
        zy_tag_t body = NULL_TAG;
        ASSERT_EQ(0, ZY_DRAW_ask_solid_of_section(solid, &body));
        EXPECT_EQ(body_of(blk_), body);
    }
    int n = 5;
    zy_tag_t* list = nullptr;
    for (int leg : {0, 3, 7}) EXPECT_EQ(1405004, ZY_DRAW_ask_sxsolids_of_sxview(view, leg, &n, &list)) << leg;
    EXPECT_EQ(0, n);
}

}  // namespace zyt_draw_section_test
