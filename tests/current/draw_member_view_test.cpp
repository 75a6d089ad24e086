// Member views' own settings through the interface, read back through the
// sheet's walk: how a view draws its edges, its update switches, scale,
// angle and orientation, status, borders, boundaries, and the numbered
// drawing routines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/disp/color.h"
#include "host/display/display.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/annot/annot_assoc.h"
#include "host/feat/plane_object.h"
#include "host/kernel/projection.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/so/so.h"
#include "host/curve/curve.h"
#include "view_support.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_draw_boundary.h"
#include "zy_draw_dmv.h"
#include "zy_draw_old.h"
#include "zy_drf_aid.h"
#include "zy_legacy_view.h"
#include "zy_modl_blend.h"
#include "zy_modl_edit.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_place.h"

namespace zyt_draw_member_view_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Box2 {
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    double width() const { return hi[0] - lo[0]; }
    double height() const { return hi[1] - lo[1]; }
};

class MemberViewTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        blk_ = holed_block();
        ZY_DRAW_info_t info{};
        info.size_state = ZY_DRAW_METRIC_SIZE;
        info.size.size_code = 2;  // A3, 420 wide
        info.drawing_scale = 1.0;
        info.units = ZY_PART_METRIC;
        info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg_));
        top_ = import("TOP", 120, 100);
        ASSERT_FALSE(HasFailure());
    }
    zy_tag_t import(const char* model_view, double x, double y, double scale = 1.0, bool faceted = false) {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = scale;
        vi.import_option_5 = faceted;
        double ref[2] = {x, y};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(dwg_, ES_find_existing_view(part_, model_view), ref, &vi, &v));
        return v;
    }
    zy_tag_t front() {
        double ref[2] = {120, 40};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_add_orthographic_view(dwg_, top_, ZY_DRAW_PROJECT_BELOW, ref, &v));
        return v;
    }
    std::vector<DRAW_sheet_curve_s> shown(zy_tag_t view) { return view_support_shown(view); }
    Box2 visible_box(zy_tag_t view) {
        Box2 b;
        for (const DRAW_sheet_curve_s& c : shown(view))
            if (c.visible)
                for (size_t i = 0; i + 1 < c.points.size(); i += 2)
                    for (int k = 0; k < 2; ++k) {
                        b.lo[k] = std::min(b.lo[k], c.points[i + k]);
                        b.hi[k] = std::max(b.hi[k], c.points[i + k]);
                    }
        return b;
    }
    int count(zy_tag_t view, bool visible, int kind) {
        int n = 0;
        for (const DRAW_sheet_curve_s& c : shown(view)) n += c.visible == visible && c.kind == kind;
        return n;
    }
    ZY_DRAW_view_display_t display(zy_tag_t view) {
        ZY_DRAW_view_display_t d{};
        EXPECT_EQ(0, ZY_DRAW_ask_view_display(view, &d));
        return d;
    }
    zy_tag_t line(double x1, double y1, double x2, double y2, double z1 = 20, double z2 = 20) {
        ZY_CURVE_line_t l{{x1, y1, z1}, {x2, y2, z2}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    int edit(const char* text) { return ZY_MODL_edit_exp(const_cast<char*>(text)); }
    // A hole of diameter 1, 1 deep, at (20, 25) in the block's top, updated.
    zy_tag_t small_hole() {
        double origin[3] = {20, 25, 19}, dir[3] = {0, 0, 1};
        zy_tag_t small = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_of(blk_), origin, const_cast<char*>("2"),
                                             const_cast<char*>("1"), dir, &small));
        EXPECT_EQ(0, ZY_MODL_update());
        return small;
    }
    bool inside_boundary(zy_tag_t view, double x, double y) {
        double pt[2] = {x, y};
        bool in = false;
        EXPECT_EQ(0, ZY_DRAW_is_point_inside_view_boundary(pt, view, &in));
        return in;
    }
    // The part saved and opened again: the one member view of its drawing
    // (0 when that fails), the drawing opened.
    zy_tag_t reopened_view() {
        if (reopen() == NULL_TAG) return NULL_TAG;
        const zy_tag_t d = ES_find_named_object(part_, 62, "SHEET1");
        EXPECT_EQ(0, ZY_DRAW_open_drawing(d));
        const std::vector<tag_t> views = DWG_ask_member_views(d);
        EXPECT_EQ(1u, views.size());
        return views.size() == 1 ? views[0] : NULL_TAG;
    }

    // A shaft of diameter 10, 30 high, beside the block (its axis at
    // (200, 25)): its feature.
    zy_tag_t shaft_beside() {
        double origin[3] = {200, 25, 0}, axis[3] = {0, 0, 1};
        zy_tag_t shaft = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("30"),
                                             const_cast<char*>("10"), axis, &shaft));
        return shaft;
    }
    // The cylindrical face of a body and its planar face at height z.
    static zy_tag_t face_of(zy_tag_t body, bool cylinder, double z) {
        const TOPO_body& b = TOPO_ask_body(body);
        for (size_t i = 0; i < b.faces.size(); ++i) {
            const KN::SurfaceData sd = KN::face_surface(b.topology, static_cast<int>(i));
            if (cylinder && sd.kind == KN::surface_cylinder) return b.faces[i];
            if (!cylinder && sd.kind == KN::surface_plane && std::fabs(sd.point[2] - z) < 1e-9) return b.faces[i];
        }
        return zy_tag_t(NULL_TAG);
    }
    // A metric thread 12 long down from the body's planar face at `top`.
    zy_tag_t thread(zy_tag_t body, double top, const char* callout) {
        ZY_MODL_symbolic_thread_t r = {};
        r.cyl_face = face_of(body, true, 0);
        r.start_face = face_of(body, false, top);
        r.axis_direction[2] = -1;
        r.length = const_cast<char*>("12");
        r.form = const_cast<char*>("Metric");
        r.method = const_cast<char*>("Cut");
        r.callout = const_cast<char*>(callout);
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_symb_thread(&r, &t));
        return t;
    }
    // Lengths of the thread lines a view draws (seen, hidden), how many,
    // and their looks.
    struct Drawn {
        double length[2] = {0, 0};
        int n[2] = {0, 0};
        std::vector<int> colors[2];
    };
    Drawn drawn(zy_tag_t view) {
        Drawn d;
        for (const DRAW_sheet_curve_s& c : shown(view)) {
            if (c.kind != KN::projected_thread) continue;
            const int k = c.visible ? 0 : 1;
            for (size_t i = 0; i + 3 < c.points.size(); i += 2)
                d.length[k] += std::hypot(c.points[i + 2] - c.points[i], c.points[i + 3] - c.points[i + 1]);
            d.n[k] += 1;
            d.colors[k].push_back(c.color);
        }
        return d;
    }

    zy_tag_t blk_ = NULL_TAG, dwg_ = NULL_TAG, top_ = NULL_TAG;
};

// --- How a view draws its edges -----------------------------------------------------------

TEST_F(MemberViewTest, HiddenLinesAndSilhouettesAreSettingsOfTheView) {
    zy_tag_t f = front();
    ASSERT_EQ(2, count(f, false, KN::projected_outline)) << "the hole's two hidden lines";
    int hidden = 0;
    for (const DRAW_sheet_curve_s& c : shown(f)) hidden += !c.visible;
    ASSERT_GT(hidden, 0);

    ZY_DRAW_view_display_t d = display(f);
    EXPECT_EQ(1, d.hidden_line);
    EXPECT_EQ(1, d.silhouettes);
    d.hidden_line = 0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(f, &d));
    for (const DRAW_sheet_curve_s& c : shown(f)) EXPECT_TRUE(c.visible) << "hidden lines off";
    EXPECT_NEAR(100, visible_box(f).width(), 1e-6);

    d.hidden_line = 1;
    d.hidden_line_color = 5;
    d.silhouettes = 0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(f, &d));
    EXPECT_EQ(0, count(f, false, KN::projected_outline) + count(f, true, KN::projected_outline))
        << "silhouettes off: no outlines projected";
    for (const DRAW_sheet_curve_s& c : shown(f))
        if (!c.visible) { EXPECT_EQ(5, c.color) << "hidden lines in their own colour"; }
    EXPECT_EQ(0, display(f).silhouettes);
    EXPECT_EQ(1, display(top_).silhouettes) << "other views unchanged";
}

// A cylinder's seam is drawn only where it lies on the outline: a hole seen
// from the front and from the right shows two hidden lines either way, a
// boss on top two visible ones (never a line down its axis).
TEST_F(MemberViewTest, ACylindersSeamIsNoThirdOutline) {
    zy_tag_t f = front();
    double ref[2] = {300, 40};
    zy_tag_t right = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_add_orthographic_view(dwg_, f, ZY_DRAW_PROJECT_RIGHT, ref, &right));
    for (zy_tag_t v : {f, right}) {
        EXPECT_EQ(2, count(v, false, KN::projected_outline)) << "the hole's two hidden lines, view " << v;
        EXPECT_EQ(0, count(v, true, KN::projected_outline)) << "view " << v;
    }
    double origin[3] = {50, 25, 20}, dir[3] = {0, 0, 1};
    zy_tag_t boss = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_UNITE, body_of(blk_), origin, const_cast<char*>("15"),
                                         const_cast<char*>("16"), dir, &boss));
    ASSERT_EQ(0, ZY_MODL_update());
    for (zy_tag_t v : {f, right}) {
        ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, v));
        EXPECT_EQ(2, count(v, true, KN::projected_outline)) << "the boss's two outlines, view " << v;
        EXPECT_EQ(2, count(v, false, KN::projected_outline)) << "view " << v;
    }
}

// Whether a hidden range of a view lies, at its middle, on a visible one.
static bool on_visible(const std::vector<DRAW_sheet_curve_s>& curves, const DRAW_sheet_curve_s& hidden) {
    const size_t m = (hidden.points.size() / 4) * 2;
    double x = hidden.points[m], y = hidden.points[m + 1];
    if (hidden.points.size() == 4) {
        x = 0.5 * (hidden.points[0] + hidden.points[2]);
        y = 0.5 * (hidden.points[1] + hidden.points[3]);
    }
    for (const DRAW_sheet_curve_s& c : curves) {
        if (!c.visible) continue;
        for (size_t i = 0; i + 3 < c.points.size(); i += 2) {
            const double dx = c.points[i + 2] - c.points[i], dy = c.points[i + 3] - c.points[i + 1];
            const double len2 = dx * dx + dy * dy;
            double u = len2 > 0 ? ((x - c.points[i]) * dx + (y - c.points[i + 1]) * dy) / len2 : 0;
            u = std::max(0.0, std::min(1.0, u));
            if (std::hypot(x - c.points[i] - u * dx, y - c.points[i + 1] - u * dy) < 1e-3) return true;
        }
    }
    return false;
}

TEST_F(MemberViewTest, HiddenRangesOnVisibleOnesAreNotDrawn) {
    zy_tag_t f = front();
    auto hidden_on_visible = [&](int* hidden) {
        const std::vector<DRAW_sheet_curve_s> curves = shown(f);
        int n = 0;
        *hidden = 0;
        for (const DRAW_sheet_curve_s& c : curves)
            if (!c.visible) {
                ++*hidden;
                n += on_visible(curves, c);
            }
        return n;
    };
    int hidden = 0;
    EXPECT_EQ(0, hidden_on_visible(&hidden)) << "edges hiding edges (parameter 7) on by default";
    EXPECT_EQ(2, hidden) << "the hole's two outlines only";
    ZY_DRAW_view_display_t d = display(f);
    EXPECT_EQ(1, d.edge_hiding_edge);
    d.edge_hiding_edge = 0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(f, &d));
    EXPECT_EQ(8, hidden_on_visible(&hidden)) << "the back edges under the front ones";
    EXPECT_EQ(10, hidden);
}

TEST_F(MemberViewTest, EdgesHiddenBySelfOffLeavesABodysOwnEdgesVisible) {
    zy_tag_t f = front();
    ZY_DRAW_view_display_t d = display(f);
    EXPECT_EQ(1, d.edge_hidden_by_self);
    EXPECT_EQ(2, count(f, false, KN::projected_outline));
    d.edge_hidden_by_self = 0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(f, &d));
    EXPECT_EQ(0, display(f).edge_hidden_by_self);
    for (const DRAW_sheet_curve_s& c : shown(f)) EXPECT_TRUE(c.visible) << "one body: nothing hides its edges";
    EXPECT_EQ(2, count(f, true, KN::projected_outline)) << "the hole's outlines drawn as visible";
}

// Without hiding by self, each body is still hidden by every other: a
// long block behind two short ones shows hidden stretches behind both.
TEST_F(MemberViewTest, WithoutHidingBySelfEveryOtherBodyStillHides) {
    block("10", "10", "10", 0, 0, 100);
    block("10", "10", "10", 20, 0, 100);
    zy_tag_t back = block("40", "10", "10", -5, 20, 100);
    zy_tag_t f = front();
    ZY_DRAW_view_display_t d = display(f);
    d.edge_hidden_by_self = 0;
    d.edge_hiding_edge = 0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(f, &d));
    // The back block's sheet x runs from x0 to x0 + 40; the front ones
    // cover [5, 15] and [25, 35] of it.
    double x0 = 1e300;
    for (const DRAW_sheet_curve_s& c : shown(f))
        if (c.body == body_of(back))
            for (size_t i = 0; i < c.points.size(); i += 2) x0 = std::min(x0, c.points[i]);
    int first = 0, second = 0;
    for (const DRAW_sheet_curve_s& c : shown(f)) {
        if (c.body != body_of(back) || c.visible) continue;
        const double mid = 0.5 * (c.points.front() + c.points[c.points.size() - 2]) - x0;
        if (mid > 5 && mid < 15) ++first;
        else if (mid > 25 && mid < 35) ++second;
        else ADD_FAILURE() << "hidden at " << mid;
    }
    EXPECT_EQ(4, first) << "its four edges along x behind the first block";
    EXPECT_EQ(4, second) << "and behind the second";
}

// The top front edge rounded (radius 5): from above, the blend's smooth
// edge on the top face is the line y = 5 across the block, and the top and
// front planes meet along y = 0 over it.
static zy_tag_t round_top_front_edge(const std::vector<DRAW_sheet_curve_s>& top) {
    zy_tag_t edge = NULL_TAG;
    for (const DRAW_sheet_curve_s& c : top)
        if (c.visible && c.points.size() == 4 && std::fabs(c.points[1] - 75) < 1e-9 && std::fabs(c.points[3] - 75) < 1e-9)
            edge = TOPO_ask_edge_of_name(c.body, c.source);
    EXPECT_NE(NULL_TAG, edge);
    zy_list_p_t l = nullptr;
    EXPECT_EQ(0, ZY_MODL_create_list(&l));
    EXPECT_EQ(0, ZY_MODL_put_list_item(l, edge));
    int options[3] = {0, 0, 0};
    zy_tag_t blend = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_create_blend(const_cast<char*>("5"), l, options, 0.01, &blend));
    ZY_MODL_delete_list(&l);
    EXPECT_EQ(0, ZY_MODL_update());
    return blend;
}

TEST_F(MemberViewTest, VirtualIntersectionsDrawTheBlendsPlanesMeeting) {
    // The top front edge (y = 0, z = 20) rounded: the top and front planes
    // meet along y = 0 over the blend, x from 0 to 100.
    ASSERT_NE(NULL_TAG, round_top_front_edge(shown(top_)));
    EXPECT_EQ(0, count(top_, true, KN::projected_virtual) + count(top_, false, KN::projected_virtual));
    ZY_DRAW_view_display_t d = display(top_);
    d.virtual_intersections = 1;
    d.virtual_isect_color = 6;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(top_, &d));
    int n = 0;
    for (const DRAW_sheet_curve_s& c : shown(top_)) {
        if (c.kind != KN::projected_virtual) continue;
        ++n;
        EXPECT_TRUE(c.visible);
        EXPECT_EQ(6, c.color) << "in its own colour";
        ASSERT_EQ(4u, c.points.size());
        EXPECT_NEAR(100, std::fabs(c.points[2] - c.points[0]), 1e-6);
        EXPECT_NEAR(75, c.points[1], 1e-6);
        EXPECT_NEAR(75, c.points[3], 1e-6);
    }
    EXPECT_EQ(1, n);
}

// Gaps leave the ends of smooth edges and virtual intersections open by
// their size on the sheet, at any view scale; a closed curve has no ends.
TEST_F(MemberViewTest, GapsOpenTheEndsOfSmoothEdgesAndVirtualIntersections) {
    round_top_front_edge(shown(top_));
    const zy_tag_t half = import("TOP", 300, 100, 0.5);
    // The sheet x span of the view's visible curves of a kind along a
    // sheet y (the view's reference y + scale * model y).
    auto span = [&](zy_tag_t v, int kind, double y) {
        double lo = 1e300, hi = -1e300;
        int n = 0;
        for (const DRAW_sheet_curve_s& c : shown(v)) {
            if (c.kind != kind || !c.visible || std::fabs(c.points[1] - y) > 1e-6) continue;
            ++n;
            for (size_t i = 0; i < c.points.size(); i += 2) {
                lo = std::min(lo, c.points[i]);
                hi = std::max(hi, c.points[i]);
            }
        }
        EXPECT_EQ(1, n) << "kind " << kind << " at y " << y;
        return std::array<double, 2>{lo, hi};
    };
    struct Row {
        zy_tag_t view;
        double ref_x, ref_y, scale;
    } rows[] = {{top_, 120, 100, 1.0}, {half, 300, 100, 0.5}};
    for (const Row& r : rows) {
        // Model x 0..100 about the centre 50.
        const double left = r.ref_x - 50 * r.scale, right = r.ref_x + 50 * r.scale;
        const double smooth_y = r.ref_y + (5 - 25) * r.scale, virtual_y = r.ref_y - 25 * r.scale;
        ZY_DRAW_view_display_t d = display(r.view);
        d.virtual_intersections = 1;
        ASSERT_EQ(0, ZY_DRAW_set_view_display(r.view, &d));
        std::array<double, 2> s = span(r.view, KN::projected_smooth, smooth_y);
        EXPECT_NEAR(left, s[0], 1e-6) << "no gaps yet";
        EXPECT_NEAR(right, s[1], 1e-6);
        d.smooth_edge_gaps = 1;
        d.smooth_edge_gap_size = 2;
        d.isect_gaps = 1;
        d.isect_gap_size = 3;
        ASSERT_EQ(0, ZY_DRAW_set_view_display(r.view, &d));
        s = span(r.view, KN::projected_smooth, smooth_y);
        EXPECT_NEAR(left + 2, s[0], 1e-6) << "scale " << r.scale;
        EXPECT_NEAR(right - 2, s[1], 1e-6);
        s = span(r.view, KN::projected_virtual, virtual_y);
        EXPECT_NEAR(left + 3, s[0], 1e-6) << "scale " << r.scale;
        EXPECT_NEAR(right - 3, s[1], 1e-6);
        // Gaps off keep the size but draw the whole curve.
        d.smooth_edge_gaps = 0;
        ASSERT_EQ(0, ZY_DRAW_set_view_display(r.view, &d));
        EXPECT_NEAR(left, span(r.view, KN::projected_smooth, smooth_y)[0], 1e-6);
    }
    // A gap longer than the curve leaves nothing of it.
    ZY_DRAW_view_display_t d = display(half);
    d.isect_gap_size = 30;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(half, &d));
    for (const DRAW_sheet_curve_s& c : shown(half)) EXPECT_NE(KN::projected_virtual, c.kind);
    // The hole's rim, a closed sharp curve, is whole whatever the gaps.
    double rim = 0;
    for (const DRAW_sheet_curve_s& c : shown(top_))
        if (c.visible && c.curve_type == KN::projected_circle)
            for (size_t i = 0; i + 3 < c.points.size(); i += 2)
                rim += std::hypot(c.points[i + 2] - c.points[i], c.points[i + 3] - c.points[i + 1]);
    EXPECT_NEAR(10 * M_PI, rim, 0.5) << "nothing of its length gapped";
}

// A tangent edge on the view's outline (where the surface along it is seen
// edge on) is drawn as a visible edge, whole whatever the smooth-edge gaps;
// a tangent edge within the view stays smooth, its ends gapped.  The top
// front edge rounded: from above, the blend meets the front face on the
// outline (y = 0) and the top face within (y = 5); from the front, it meets
// the top face on the outline (z = 20) and the front face within (z = 15).
TEST_F(MemberViewTest, ATangentEdgeOnTheOutlineIsDrawnAsAVisibleEdgeWhole) {
    round_top_front_edge(shown(top_));
    const zy_tag_t fr = front();
    const zy_tag_t faceted = import("TOP", 300, 100, 1.0, true);
    struct Row {
        const char* name;
        zy_tag_t view;
        double left;                 // sheet x of model x 0
        double outline_y, smooth_y;  // sheet y of the two lines
    } rows[] = {{"top", top_, 70, 75, 80}, {"front", fr, 70, 50, 45}, {"faceted top", faceted, 250, 75, 80}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ZY_DRAW_view_display_t d = display(r.view);
        d.smooth_edge_gaps = 1;
        d.smooth_edge_gap_size = 2;
        ASSERT_EQ(0, ZY_DRAW_set_view_display(r.view, &d));
        double lo = 1e300, hi = -1e300, smooth_lo = 1e300, smooth_hi = -1e300;
        int n_smooth = 0;
        for (const DRAW_sheet_curve_s& c : shown(r.view)) {
            bool along = c.points.size() >= 4;
            for (size_t i = 1; along && i < c.points.size(); i += 2)
                along = std::fabs(c.points[i] - c.points[1]) < 1e-6;
            if (!along || !c.visible) continue;
            if (std::fabs(c.points[1] - r.outline_y) < 1e-6) {
                EXPECT_NE(KN::projected_smooth, c.kind) << "the outline";
                for (size_t i = 0; i < c.points.size(); i += 2) {
                    lo = std::min(lo, c.points[i]);
                    hi = std::max(hi, c.points[i]);
                }
            } else if (std::fabs(c.points[1] - r.smooth_y) < 1e-6) {
                EXPECT_EQ(KN::projected_smooth, c.kind) << "within the view";
                ++n_smooth;
                for (size_t i = 0; i < c.points.size(); i += 2) {
                    smooth_lo = std::min(smooth_lo, c.points[i]);
                    smooth_hi = std::max(smooth_hi, c.points[i]);
                }
            }
        }
        EXPECT_NEAR(r.left, lo, 1e-6) << "the outline whole";
        EXPECT_NEAR(r.left + 100, hi, 1e-6);
        EXPECT_EQ(1, n_smooth);
        EXPECT_NEAR(r.left + 2, smooth_lo, 1e-6) << "the smooth edge gapped";
        EXPECT_NEAR(r.left + 98, smooth_hi, 1e-6);
    }
}

// Hidden lines of referenced edges only: a hidden curve is drawn while an
// annotation refers to it, and not otherwise; visible ones always are.
TEST_F(MemberViewTest, ReferencedHiddenLinesOnlyDrawsTheHiddenCurvesAnnotationsReferTo) {
    zy_tag_t f = front();
    int visible_before = 0;
    tag_t referred = 0;
    for (const DRAW_sheet_curve_s& c : shown(f)) {
        visible_before += c.visible;
        if (!c.visible && !referred) referred = c.object;
    }
    ASSERT_NE(0u, referred);
    ZY_DRAW_view_display_t d = display(f);
    EXPECT_EQ(0, d.ref_hidden_lines_only);
    d.ref_hidden_lines_only = 1;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(f, &d));
    int visible = 0, hidden = 0;
    for (const DRAW_sheet_curve_s& c : shown(f)) (c.visible ? visible : hidden) += 1;
    EXPECT_EQ(0, hidden) << "no annotation refers to any";
    EXPECT_EQ(visible_before, visible);
    char* lines[1] = {const_cast<char*>("HOLE")};
    double at[3] = {10, 10, 0};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, lines, at, 0, &note));
    ANNOT_add_dependency(note, referred);
    hidden = 0;
    for (const DRAW_sheet_curve_s& c : shown(f))
        if (!c.visible) {
            ++hidden;
            EXPECT_EQ(referred, c.object);
        }
    EXPECT_EQ(1, hidden) << "the curve the note follows";
    d.ref_hidden_lines_only = 0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(f, &d));
    EXPECT_EQ(2, count(f, false, KN::projected_outline));
}

// UV hatching draws each face's grid lines: the top face's middle lines
// seen from above, cut where the hole crosses them; the bottom face's
// hidden under the block.  Faces without counts draw none, and with
// hatching off no face does.
TEST_F(MemberViewTest, UvHatchingDrawsTheFacesGridLines) {
    zy_tag_t top_face = NULL_TAG, bottom_face = NULL_TAG;
    const TOPO_body& b = TOPO_ask_body(body_of(blk_));
    for (size_t i = 0; i < b.faces.size(); ++i) {
        const KN::SurfaceData s = KN::face_surface(b.topology, static_cast<int>(i));
        if (s.kind != KN::surface_plane || std::fabs(std::fabs(s.direction[2]) - 1) > 1e-9) continue;
        double area = 0, centre[3];
        KN::face_area_centre(b.topology, static_cast<int>(i), &area, centre);
        (centre[2] > 10 ? top_face : bottom_face) = b.faces[i];
    }
    ASSERT_NE(NULL_TAG, top_face);
    ASSERT_NE(NULL_TAG, bottom_face);
    ASSERT_EQ(0, ZY_MODL_edit_face_grid_count(top_face, 1, 1));
    ASSERT_EQ(0, ZY_MODL_edit_face_grid_count(bottom_face, 1, 1));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, top_));
    EXPECT_EQ(0, count(top_, true, KN::projected_hatch) + count(top_, false, KN::projected_hatch)) << "hatching off";
    ZY_DRAW_view_display_t d = display(top_);
    d.uv_hatching = 1;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(top_, &d));
    EXPECT_EQ(1, display(top_).uv_hatching);
    double seen = 0, under = 0;
    int seen_n = 0, under_n = 0;
    for (const DRAW_sheet_curve_s& c : shown(top_)) {
        if (c.kind != KN::projected_hatch) continue;
        double len = 0;
        for (size_t i = 0; i + 3 < c.points.size(); i += 2)
            len += std::hypot(c.points[i + 2] - c.points[i], c.points[i + 3] - c.points[i + 1]);
        (c.visible ? seen : under) += len;
        (c.visible ? seen_n : under_n) += 1;
    }
    // The middle lines x = 50 (y 0..50) and y = 25 (x 0..100), each broken
    // by the hole of radius 5 into two stretches.
    EXPECT_EQ(4, seen_n) << "the top face's lines, either side of the hole";
    EXPECT_NEAR(40 + 90, seen, 1e-4);
    EXPECT_EQ(4, under_n) << "the bottom face's, hidden";
    EXPECT_NEAR(40 + 90, under, 1e-4);
    // Kept with the view across reopening, and nothing drawn with it off.
    const zy_tag_t v = reopened_view();
    ASSERT_NE(NULL_TAG, v);
    EXPECT_EQ(8, count(v, true, KN::projected_hatch) + count(v, false, KN::projected_hatch));
    d = display(v);
    d.uv_hatching = 0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(v, &d));
    EXPECT_EQ(0, count(v, true, KN::projected_hatch) + count(v, false, KN::projected_hatch));
}

// Symbolic threads draw their lines: a hole's at its major diameter, a
// shaft's at its minor one, along the thread and across its end, hidden
// where the body lies between them and the viewer (the threaded face
// itself hides nothing: the shaft's lines inside it are seen); seen along
// the axis, the circle where the thread starts.  The view's thread looks,
// gaps and method apply; a deleted thread makes the view out of date.
TEST_F(MemberViewTest, SymbolicThreadsDrawTheirLines) {
    const zy_tag_t shaft = shaft_beside();
    const zy_tag_t hole_thread = thread(body_of(blk_), 20, "M12");  // lines at radius 6
    ASSERT_NE(NULL_TAG, thread(body_of(shaft), 30, "M10"));         // at 4.188
    ASSERT_NE(NULL_TAG, hole_thread);
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, top_));
    const zy_tag_t f = front();
    // From the front: the shaft's two lines (12) and its end (10) seen, the
    // hole's two lines and end (12) hidden in the block.
    Drawn d = drawn(f);
    EXPECT_EQ(3, d.n[0]);
    EXPECT_NEAR(12 + 12 + 10, d.length[0], 1e-6);
    EXPECT_EQ(3, d.n[1]);
    EXPECT_NEAR(12 + 12 + 12, d.length[1], 1e-6);
    // From above: the two circles where the threads start, seen.
    d = drawn(top_);
    EXPECT_EQ(2, d.n[0]);
    EXPECT_EQ(0, d.n[1]);
    // (polygons inside the circles, within the view's chord)
    EXPECT_LT(d.length[0], 2 * M_PI * (6 + 4.188));
    EXPECT_GT(d.length[0], 0.98 * 2 * M_PI * (6 + 4.188));
    // Their curve objects are thread curves; an edge's is not.
    for (const DRAW_sheet_curve_s& c : shown(f)) {
        if (c.kind != KN::projected_thread && c.kind != KN::projected_sharp) continue;
        bool is = !(c.kind == KN::projected_thread);
        ASSERT_EQ(0, ZY_DRAW_is_thread_curve(c.object, &is));
        EXPECT_EQ(c.kind == KN::projected_thread, is);
    }
    // The view's thread looks, and gaps of 2 at each end of each line.
    ZY_DRAW_view_display_t set = display(f);
    set.tline_vis_color = 6;
    set.tline_hid_color = 5;
    set.tline_gaps = 1;
    set.tline_gap_size = 2;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(f, &set));
    d = drawn(f);
    EXPECT_NEAR(8 + 8 + 6, d.length[0], 1e-6);
    EXPECT_NEAR(8 + 8 + 8, d.length[1], 1e-6);
    EXPECT_EQ(std::vector<int>(3, 6), d.colors[0]);
    EXPECT_EQ(std::vector<int>(3, 5), d.colors[1]);
    // Method 0 draws none.
    ASSERT_EQ(0, ZY_DRAW_set_view_thd_meth(f, 0));
    d = drawn(f);
    EXPECT_EQ(0, d.n[0] + d.n[1]);
    ASSERT_EQ(0, ZY_DRAW_set_view_thd_meth(f, 1));
    // The hole's thread deleted: the views (changing nothing else) go out
    // of date, and drawn again show the shaft's only.
    ASSERT_EQ(0, ZY_DRF_set_suppress_view_update(true));
    zy_list_p_t gone = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&gone));
    ASSERT_EQ(0, ZY_MODL_put_list_item(gone, hole_thread));
    ASSERT_EQ(0, ZY_MODL_delete_feature(gone));
    ZY_MODL_delete_list(&gone);
    ASSERT_EQ(0, ZY_MODL_update());
    bool stale = false;
    ASSERT_EQ(0, ZY_DRAW_is_object_out_of_date(top_, &stale));
    EXPECT_TRUE(stale);
    ASSERT_EQ(0, ZY_DRAW_set_suppress_view_updat(false));
    ASSERT_EQ(0, ZY_DRAW_upd_out_of_date_views(NULL_TAG));
    d = drawn(f);
    EXPECT_EQ(3, d.n[0]);
    EXPECT_EQ(0, d.n[1]);
    // Kept with the views across reopening.
    ASSERT_NE(NULL_TAG, reopen());
    const zy_tag_t dwg = ES_find_named_object(part_, 62, "SHEET1");
    ASSERT_EQ(0, ZY_DRAW_open_drawing(dwg));
    int after = 0;
    for (tag_t v : DWG_ask_member_views(dwg)) after += drawn(v).n[0];
    EXPECT_EQ(3 + 1, after);
}

// A schematic thread (method 2) draws lines across the thread every half
// pitch, roots and crests in turn, in place of the lines along it; the
// least pitch, a distance on the sheet, spreads them where the thread's
// own pitch (M10: 1.5) draws closer.  Changing either leaves the view out
// of date until it is updated.
TEST_F(MemberViewTest, SchematicThreadsDrawLinesAcrossAtThePitchOrTheLeastPitch) {
    ASSERT_NE(NULL_TAG, thread(body_of(shaft_beside()), 30, "M10"));
    ASSERT_EQ(0, ZY_MODL_update());
    const zy_tag_t f = front(), twice = import("FRONT", 300, 200, 2.0);
    // The thread's lines across (sheet y and length), bottom up.
    auto across = [&](zy_tag_t view) {
        std::vector<std::array<double, 2>> out;
        for (const DRAW_sheet_curve_s& c : shown(view)) {
            if (c.kind != KN::projected_thread) continue;
            EXPECT_TRUE(c.visible);
            const size_t e = c.points.size() - 2;
            EXPECT_NEAR(c.points[1], c.points[e + 1], 1e-9) << "across the axis";
            out.push_back({c.points[1], std::fabs(c.points[e] - c.points[0])});
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    struct Row {
        zy_tag_t view;
        double scale, least;
        size_t lines;  // roots and crests, and the thread's end
        double step;   // between them on the sheet
        bool stale;    // what it draws changed
    } rows[] = {
        {f, 1, 0, 16, 0.75, true},      // the thread's own pitch
        {f, 1, 1, 16, 0.75, false},     // a least pitch finer than the thread's
        {f, 1, 3, 8, 1.5, true},        // spread to 3 on the sheet
        {twice, 2, 3, 16, 1.5, true},   // 3 on the sheet is the thread's 1.5 at 2:1
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "scale " << r.scale << " least " << r.least);
        ASSERT_EQ(0, ZY_DRAW_set_view_thd_meth(r.view, 2));
        ASSERT_EQ(0, ZY_DRAW_set_view_thd_app_pitch(r.view, r.least));
        bool stale = false;
        ASSERT_EQ(0, ZY_DRAW_is_object_out_of_date(r.view, &stale));
        EXPECT_EQ(r.stale, stale);
        ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, r.view));
        const std::vector<std::array<double, 2>> got = across(r.view);
        ASSERT_EQ(r.lines, got.size());
        // The end (12 below the top) first, then every half step up to the
        // top; the first above the end is a root, shorter than a crest.
        const double crest = 10 * r.scale;
        EXPECT_NEAR(crest, got[0][1], 1e-6);
        for (size_t i = 1; i < got.size(); ++i) {
            EXPECT_NEAR(r.step, got[i][0] - got[i - 1][0], 1e-6) << i;
            const bool root = (got.size() - i) % 2 == 1;
            if (root)
                EXPECT_LT(got[i][1], 0.9 * crest) << i;
            else
                EXPECT_NEAR(crest, got[i][1], 1e-6) << i;
        }
        EXPECT_NEAR(got.front()[0] + 12 * r.scale, got.back()[0] + r.step, 1e-6) << "the last half step below the top";
    }
    // Back to the simplified lines: two along, one across.
    ASSERT_EQ(0, ZY_DRAW_set_view_thd_meth(f, 1));
    bool stale = false;
    ASSERT_EQ(0, ZY_DRAW_is_object_out_of_date(f, &stale));
    EXPECT_TRUE(stale);
    ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, f));
    Drawn d = drawn(f);
    EXPECT_EQ(3, d.n[0]);
    EXPECT_NEAR(12 + 12 + 10, d.length[0], 1e-6);
    // The least pitch of a simplified view changes nothing.
    ASSERT_EQ(0, ZY_DRAW_set_view_thd_app_pitch(f, 5));
    ASSERT_EQ(0, ZY_DRAW_is_object_out_of_date(f, &stale));
    EXPECT_FALSE(stale);
}

// Seen aslant (an isometric view), a thread's circles are ellipses: the
// end of the shaft's M10 thread, 5 round its axis 12 below the top, has
// semi-axes 5 and 5 / sqrt(3) on the sheet, its near half seen and its far
// half hidden by the shaft; where it starts, on the top face, it is seen
// whole.  The lines along it stay lines.
TEST_F(MemberViewTest, AnObliqueViewDrawsTheThreadsCirclesAsEllipses) {
    ASSERT_NE(NULL_TAG, thread(body_of(shaft_beside()), 30, "M10"));
    ASSERT_EQ(0, ZY_MODL_update());
    const zy_tag_t iso = import("TFR-ISO", 300, 200);
    double end[3] = {200, 25, 18}, centre[2];
    MAP_model_to_drawing(iso, end, centre);
    double far = 0, near = 1e300, length[2] = {0, 0}, start[2] = {0, 0};
    int lines = 0;
    for (const DRAW_sheet_curve_s& c : shown(iso)) {
        if (c.kind != KN::projected_thread) continue;
        double len = 0;
        for (size_t i = 0; i + 3 < c.points.size(); i += 2)
            len += std::hypot(c.points[i + 2] - c.points[i], c.points[i + 3] - c.points[i + 1]);
        if (c.piece == 0 || c.piece == 1) {
            EXPECT_EQ(KN::projected_line, c.curve_type);
            ++lines;
            continue;
        }
        ASSERT_EQ(KN::projected_ellipse, c.curve_type) << c.piece;
        if (c.piece == 3) {
            start[c.visible ? 0 : 1] += len;
            continue;
        }
        ASSERT_EQ(2, c.piece);
        length[c.visible ? 0 : 1] += len;
        for (size_t i = 0; i + 1 < c.points.size(); i += 2) {
            const double r = std::hypot(c.points[i] - centre[0], c.points[i + 1] - centre[1]);
            far = std::max(far, r);
            near = std::min(near, r);
        }
    }
    EXPECT_GE(lines, 2);
    EXPECT_NEAR(5, far, 1e-3);
    EXPECT_NEAR(5 / std::sqrt(3.0), near, 0.02);
    EXPECT_GE(near, 5 / std::sqrt(3.0) - 1e-6);
    // Half the ellipse's perimeter (Ramanujan's), seen and hidden, as
    // polygons within the view's chord.
    const double a = 5, b = 5 / std::sqrt(3.0);
    const double half = M_PI * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b))) / 2;
    EXPECT_NEAR(half, length[0], 0.02 * half);
    EXPECT_NEAR(half, length[1], 0.02 * half);
    EXPECT_GT(start[0], 0);
    EXPECT_EQ(0, start[1]);
}

// Interfering solids: a ball of radius 6 sunk into the block's top (its
// centre 3 below the top, so its faces meet the top face in a circle of
// radius sqrt(27)) draws that circle seen from above, once the view's
// setting is on; a ball sunk the other way (centre 3 above) covers it.
TEST_F(MemberViewTest, InterferingSolidsDrawWhereTheirFacesMeet) {
    struct Case {
        double z;
        bool seen;
    };
    for (const Case& k : {Case{17, true}, Case{23, false}}) {
        SCOPED_TRACE(k.z);
        double centre[3] = {75, 25, k.z};
        zy_tag_t ball = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_sphere1(ZY_SIGN_NONE, centre, const_cast<char*>("12"), &ball));
        ASSERT_EQ(0, ZY_MODL_update());
        ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, top_));
        auto meet = [&](bool visible) {
            double len = 0;
            for (const DRAW_sheet_curve_s& c : shown(top_))
                if (c.kind == KN::projected_interference && c.visible == visible)
                    for (size_t i = 0; i + 3 < c.points.size(); i += 2)
                        len += std::hypot(c.points[i + 2] - c.points[i], c.points[i + 3] - c.points[i + 1]);
            return len;
        };
        EXPECT_EQ(0, meet(true) + meet(false)) << "the setting off";
        ZY_DRAW_view_display_t d = display(top_);
        d.interfering_solids = 1;
        ASSERT_EQ(0, ZY_DRAW_set_view_display(top_, &d));
        const double circle = 2 * M_PI * std::sqrt(27.0);
        EXPECT_GT(meet(k.seen), 0.98 * circle);
        EXPECT_LT(meet(k.seen), circle + 1e-9);
        EXPECT_EQ(0, meet(!k.seen));
        d.interfering_solids = 0;
        ASSERT_EQ(0, ZY_DRAW_set_view_display(top_, &d));
        EXPECT_EQ(0, meet(true) + meet(false));
        zy_list_p_t gone = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&gone));
        ASSERT_EQ(0, ZY_MODL_put_list_item(gone, ball));
        ASSERT_EQ(0, ZY_MODL_delete_feature(gone));
        ZY_MODL_delete_list(&gone);
        ASSERT_EQ(0, ZY_MODL_update());
    }
}

TEST_F(MemberViewTest, SmallFeaturesAreLeftOutOrOutlined) {
    // A hole of diameter 1, 1 deep, at (20, 25): its faces' boxes under 5 %
    // of the model's size; the d10 hole's are not.
    ASSERT_NE(NULL_TAG, small_hole());
    zy_tag_t f = front();
    ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, top_));
    auto small_circles = [&] {
        int n = 0;
        for (const DRAW_sheet_curve_s& c : shown(top_))
            if (c.visible && c.curve_type == KN::projected_circle && std::fabs(c.points[0] - 90) < 1.01 &&
                std::fabs(c.points[1] - 100) < 1.01)
                ++n;
        return n;
    };
    struct {
        int mode, circles, hidden_outlines;
    } rows[] = {{0, 1, 4}, {1, 0, 2}, {2, 1, 2}};
    for (const auto& r : rows) {
        for (zy_tag_t v : {top_, f}) {
            ZY_DRAW_view_display_t d = display(v);
            d.simplify_small_features = r.mode;
            d.small_feature_tolerance = 5.0;
            ASSERT_EQ(0, ZY_DRAW_set_view_display(v, &d)) << r.mode;
        }
        EXPECT_EQ(r.circles, small_circles()) << "mode " << r.mode << ": the small hole's rim seen from above";
        EXPECT_EQ(r.hidden_outlines, count(f, false, KN::projected_outline)) << "mode " << r.mode;
    }
}

// A faceted view takes edges hiding edges and small features as the exact
// one does.
TEST_F(MemberViewTest, AFacetedViewLeavesOutCoveredHiddenRangesAndSmallFeatures) {
    ASSERT_NE(NULL_TAG, small_hole());
    const zy_tag_t fv = import("TOP", 300, 100, 1.0, true);
    ASSERT_TRUE(VIEW__view_of_tag(fv)->projection->faceted);
    auto hidden = [&] {
        int n = 0;
        for (const DRAW_sheet_curve_s& c : shown(fv)) n += !c.visible;
        return n;
    };
    // The small hole at (20, 25) lies at (270, 100) on the sheet.
    auto near_small = [&] {
        int n = 0;
        for (const DRAW_sheet_curve_s& c : shown(fv))
            for (size_t i = 0; i + 1 < c.points.size(); i += 2)
                if (c.visible && std::hypot(c.points[i] - 270, c.points[i + 1] - 100) < 1.01) {
                    ++n;
                    break;
                }
        return n;
    };
    EXPECT_EQ(0, hidden()) << "the bottom's edges lie under the top's";
    EXPECT_GT(near_small(), 0);
    ZY_DRAW_view_display_t d = display(fv);
    d.edge_hiding_edge = 0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(fv, &d));
    EXPECT_GT(hidden(), 0);
    d.edge_hiding_edge = 1;
    d.simplify_small_features = 1;
    d.small_feature_tolerance = 5.0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(fv, &d));
    EXPECT_EQ(0, near_small()) << "the small hole left out";
    EXPECT_EQ(0, hidden());
}

TEST_F(MemberViewTest, WidthsConvertAndTheHiddenWidthIsStoredAsGiven) {
    struct {
        int given, host;
    } rows[] = {{-1, 0}, {0, 2}, {1, 3}, {2, 1}};
    for (const auto& r : rows) {
        ZY_DRAW_view_display_t d = display(top_);
        d.visible_width = r.given;
        d.smooth_edge_width = r.given;
        d.hidden_line_width = r.given;
        ASSERT_EQ(0, ZY_DRAW_set_view_display(top_, &d)) << r.given;
        EXPECT_EQ(r.host, VIEW_ask_member_display(top_).visible[2]) << r.given;
        EXPECT_EQ(r.given, VWDISP_read(top_, 6)) << "unconverted";
        ZY_DRAW_view_display_t back = display(top_);
        EXPECT_EQ(r.given, back.visible_width);
        EXPECT_EQ(r.given, back.smooth_edge_width);
        EXPECT_EQ(r.given, back.hidden_line_width);
    }
}

TEST_F(MemberViewTest, ABadFieldWritesNothing) {
    const int colors = UICO_ask_color_count();
    struct Row {
        const char* what;
        void (*bad)(ZY_DRAW_view_display_t*, int colors);
        bool accepted;
    } rows[] = {
        {"colour = count", [](ZY_DRAW_view_display_t* d, int n) { d->visible_color = n; }, true},
        {"colour one past", [](ZY_DRAW_view_display_t* d, int n) { d->visible_color = n + 1; }, false},
        {"hidden colour -2", [](ZY_DRAW_view_display_t* d, int) { d->hidden_line_color = -2; }, false},
        {"font 8", [](ZY_DRAW_view_display_t* d, int) { d->smooth_edge_font = 8; }, false},
        {"width 3", [](ZY_DRAW_view_display_t* d, int) { d->visible_width = 3; }, false},
        {"flag 2", [](ZY_DRAW_view_display_t* d, int) { d->hidden_line = 2; }, false},
        {"small tolerance 0.1", [](ZY_DRAW_view_display_t* d, int) { d->small_feature_tolerance = 0.1; }, true},
        {"small tolerance 5.0", [](ZY_DRAW_view_display_t* d, int) { d->small_feature_tolerance = 5.0; }, true},
        {"small tolerance 0.09", [](ZY_DRAW_view_display_t* d, int) { d->small_feature_tolerance = 0.09; }, false},
        {"small tolerance 5.01", [](ZY_DRAW_view_display_t* d, int) { d->small_feature_tolerance = 5.01; }, false},
        {"tolerance NaN", [](ZY_DRAW_view_display_t* d, int) { d->tolerance = kNaN; }, false},
        {"gap -1", [](ZY_DRAW_view_display_t* d, int) { d->tline_gap_size = -1; }, false},
        {"simplify 3", [](ZY_DRAW_view_display_t* d, int) { d->simplify_small_features = 3; }, false},
    };
    for (const Row& r : rows) {
        ZY_DRAW_view_display_t before = display(top_);
        ZY_DRAW_view_display_t d = before;
        d.hidden_line = 0;  // a change besides the field
        r.bad(&d, colors);
        EXPECT_EQ(r.accepted ? 0 : 1405046, ZY_DRAW_set_view_display(top_, &d)) << r.what;
        if (!r.accepted) { EXPECT_EQ(before.hidden_line, display(top_).hidden_line) << r.what << ": nothing written"; }
        ZY_DRAW_set_view_display(top_, &before);
    }
}

TEST_F(MemberViewTest, AHostFailureLeavesTheSettingsAsTheyWere) {
    ZY_DRAW_view_display_t d = display(top_);
    d.hidden_line = 0;
    d.hidden_line_color = 7;
    d.silhouettes = 0;
    HOST_TEST_fail_service("VIEW_set_member_display", 1405089, 1);
    EXPECT_EQ(1405089, ZY_DRAW_set_view_display(top_, &d));
    const ZY_DRAW_view_display_t back = display(top_);
    EXPECT_EQ(1, back.hidden_line) << "the parameters written first are rolled back";
    EXPECT_EQ(0, back.hidden_line_color);
    EXPECT_EQ(1, back.silhouettes);
}

TEST_F(MemberViewTest, ADetailsCircleLiesWithinTheTolerance) {
    double c1[2] = {110, 90}, c2[2] = {130, 110}, ref[2] = {300, 150};
    zy_tag_t detail = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_add_detail_view(dwg_, top_, c1, c2, 10.0, ref, &detail));
    ZY_DRAW_view_display_t d = display(detail);
    d.tolerance = 0.05;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(detail, &d));
    // The hole (radius 5) at 10:1 about the detail's centre: radius 50 on
    // the sheet; every chord's middle within the tolerance of the circle.
    double worst = 0;
    int circles = 0;
    for (const DRAW_sheet_curve_s& c : shown(detail)) {
        if (c.curve_type != KN::projected_circle || !c.visible) continue;
        ++circles;
        for (size_t i = 0; i + 3 < c.points.size(); i += 2) {
            const double mx = 0.5 * (c.points[i] + c.points[i + 2]), my = 0.5 * (c.points[i + 1] + c.points[i + 3]);
            worst = std::max(worst, 50 - std::hypot(mx - ref[0], my - ref[1]));
        }
    }
    ASSERT_GT(circles, 0);
    EXPECT_LE(worst, 0.05 + 1e-9);
}

// --- Update -----------------------------------------------------------------------------------

TEST_F(MemberViewTest, DelayedUpdatesOnlyMarkViewsUntilReleased) {
    bool delay = true, stale = true;
    ASSERT_EQ(0, ZY_DRAW_ask_suppress_view_updat(&delay));
    EXPECT_FALSE(delay);
    ASSERT_EQ(0, ZY_DRF_set_suppress_view_update(true));
    ASSERT_EQ(0, ZY_DRAW_ask_suppress_view_updat(&delay));
    EXPECT_TRUE(delay);

    ASSERT_EQ(0, edit("len=150"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_DRAW_is_object_out_of_date(top_, &stale));
    EXPECT_TRUE(stale);
    ASSERT_EQ(0, ZY_DRF_is_object_out_of_date(dwg_, &stale));
    EXPECT_TRUE(stale) << "the drawing of an out-of-date view";
    EXPECT_NEAR(100, visible_box(top_).width(), 1e-6);

    ASSERT_EQ(0, ZY_DRAW_set_suppress_view_updat(false));
    ASSERT_EQ(0, ZY_DRAW_upd_out_of_date_views(NULL_TAG));
    EXPECT_NEAR(150, visible_box(top_).width(), 1e-6);
    ASSERT_EQ(0, ZY_DRAW_is_object_out_of_date(dwg_, &stale));
    EXPECT_FALSE(stale);
}

TEST_F(MemberViewTest, AutoUpdateAndOutOfDateCheckTheirArguments) {
    bool on = false;
    ASSERT_EQ(0, ZY_DRAW_ask_auto_update(top_, &on));
    EXPECT_TRUE(on);
    unsigned char two = 2;
    bool byte;
    std::memcpy(&byte, &two, 1);
    EXPECT_EQ(1405046, ZY_DRAW_set_auto_update(top_, &byte));
    EXPECT_EQ(1, VWDISP_read(top_, 3)) << "parameter 3 untouched";
    bool off = false;
    ASSERT_EQ(0, ZY_DRAW_set_auto_update(top_, &off));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, edit("len=150"));
    ASSERT_EQ(0, ZY_MODL_update());
    bool stale = false;
    EXPECT_EQ(0, ZY_DRAW_is_object_out_of_date(top_, &stale));
    EXPECT_TRUE(stale);
    ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, top_));
    EXPECT_NEAR(150, visible_box(top_).width(), 1e-6);

    struct {
        zy_tag_t object;
        int code;
    } rows[] = {{NULL_TAG, 733020}, {blk_, 733024}, {part_, 733024}};
    for (const auto& r : rows) {
        stale = true;
        EXPECT_EQ(r.code, ZY_DRAW_is_object_out_of_date(r.object, &stale));
        EXPECT_FALSE(stale);
    }
    EXPECT_EQ(1405045, ZY_DRAW_ask_auto_update(NULL_TAG, &on));
    EXPECT_EQ(1405026, ZY_DRAW_ask_auto_update(blk_, &on));
}

TEST_F(MemberViewTest, UpdatingAViewOfAnotherDrawingOpensIt) {
    ZY_DRAW_info_t info{};
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(dwg_, &info));
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET2"), &info, &second));
    zy_tag_t current = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_current_drawing(&current));
    ASSERT_EQ(second, current);

    HOST_TEST_set_view_expanded(1);
    EXPECT_EQ(1405058, ZY_DRAW_update_one_view(dwg_, top_));
    EXPECT_EQ(0, ZY_DRAW_refile_drawings(false)) << "refile goes on over the views it cannot refresh";
    HOST_TEST_set_view_expanded(0);

    ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, top_));
    ASSERT_EQ(0, ZY_DRAW_ask_current_drawing(&current));
    EXPECT_EQ(dwg_, current);
    EXPECT_EQ(0, ZY_DRF_update_views(nullptr, 0, nullptr)) << "every view of the current drawing";
    EXPECT_EQ(733039, ZY_DRF_update_views("SHEET1", 1, ""));
    EXPECT_EQ(0, ZY_DRAW_refile_drawings(true));
    EXPECT_NEAR(100, visible_box(top_).width(), 1e-6);
}

TEST_F(MemberViewTest, ExtractedEdgesAreDrawnAndSurviveReopen) {
    ASSERT_EQ(0, ZY_DRAW_extract_edges(top_));
    std::vector<tag_t> curves = DMV_ask_extracted_curves(top_);
    ASSERT_FALSE(curves.empty());
    for (tag_t c : curves) EXPECT_EQ(top_, VDE_ask_owning_view(c)) << "view-only curves";
    Box2 b = visible_box(top_);
    EXPECT_NEAR(100, b.width(), 1e-6);
    EXPECT_NEAR(50, b.height(), 1e-6);
    EXPECT_EQ(1405026, ZY_DRAW_extract_edges(blk_));
    EXPECT_EQ(1405045, ZY_DRAW_extract_edges(NULL_TAG));

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t d = ES_find_named_object(part_, 62, "SHEET1");
    ASSERT_EQ(0, ZY_DRAW_open_drawing(d));
    int n = 0;
    zy_tag_t* views = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_views(d, &n, &views));
    ASSERT_EQ(1, n);
    EXPECT_EQ(curves.size(), DMV_ask_extracted_curves(views[0]).size());
    EXPECT_NEAR(100, visible_box(views[0]).width(), 1e-6);
    ZY_free(views);
}

// --- Scale, angle and orientation ----------------------------------------------------------------

TEST_F(MemberViewTest, ScalesAboveTheSmallestAreAccepted) {
    struct {
        double scale;
        int code;
    } rows[] = {{2e-10, 0}, {1e-10, 1405046}, {0, 1405046}, {-2, 1405046}, {kNaN, 1405046},
                {std::numeric_limits<double>::infinity(), 1405046}, {2, 0}};
    for (const auto& r : rows) EXPECT_EQ(r.code, ZY_DRAW_set_view_scale(top_, r.scale)) << r.scale;
    zy_tag_t exp = 1;
    double scale = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_view_scale(top_, &exp, &scale));
    EXPECT_EQ(NULL_TAG, exp);
    EXPECT_EQ(2, scale);
    Box2 b = visible_box(top_);
    EXPECT_NEAR(200, b.width(), 1e-6) << "scaled about the reference point";
    EXPECT_NEAR(120, 0.5 * (b.lo[0] + b.hi[0]), 1e-6);
    EXPECT_EQ(1405065, ZY_DRAW_ask_view_parm_scale(top_, &exp, &scale)) << "a plain scale";
    EXPECT_EQ(2, scale);
    EXPECT_EQ(1405062, ZY_DRAW_set_view_scale(blk_, 2));
}

TEST_F(MemberViewTest, AParametricScaleFollowsItsExpression) {
    zy_tag_t f = front();
    zy_tag_t exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("vs=2", &exp));
    EXPECT_EQ(1405062, ZY_DRAW_set_view_parm_scale(top_, exp)) << "an imported view";
    ASSERT_EQ(0, ZY_DRAW_set_view_parm_scale(f, exp));
    zy_tag_t got = NULL_TAG;
    double scale = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_view_parm_scale(f, &got, &scale));
    EXPECT_EQ(exp, got);
    EXPECT_EQ(2, scale);
    ASSERT_EQ(0, edit("vs=3"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_DRAW_ask_view_scale(f, &got, &scale));
    EXPECT_EQ(3, scale);
    EXPECT_NEAR(300, visible_box(f).width(), 1e-6);
    ASSERT_EQ(0, ZY_DRAW_set_view_scale(f, 1));
    ASSERT_EQ(0, ZY_DRAW_ask_view_scale(f, &got, &scale));
    EXPECT_EQ(NULL_TAG, got) << "a plain scale ends the expression's";
}

// A scale driven by an expression of another part is kept by its name and
// found again when that part is loaded after a reopen.
TEST_F(MemberViewTest, AScaleOfAnotherPartsExpressionSurvivesReopen) {
    zy_tag_t f = front();
    zy_tag_t other = NULL_TAG, exp = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("scales.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("vs=2", &exp));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    ASSERT_EQ(0, ZY_DRAW_set_view_parm_scale(f, exp));
    zy_tag_t got = NULL_TAG;
    double scale = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_view_parm_scale(f, &got, &scale));
    EXPECT_EQ(exp, got);
    EXPECT_EQ(2, scale);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t d = ES_find_named_object(part_, 62, "SHEET1");
    zy_tag_t view = NULL_TAG;
    for (zy_tag_t v : DWG_ask_member_views(d))
        if (VIEW_ask_type(v) == VIEW_type_ortho) view = v;
    ASSERT_NE(NULL_TAG, view);
    EXPECT_EQ(1405065, ZY_DRAW_ask_view_parm_scale(view, &got, &scale)) << "its part not loaded";
    EXPECT_EQ(2, scale);
    ZY_PART_load_status_s status{};
    ASSERT_EQ(0, ZY_PART_open(path("scales.prt").c_str(), &other, &status));
    ZY_PART_free_load_status(&status);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("vs=4")));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    ASSERT_EQ(0, ZY_DRAW_ask_view_parm_scale(view, &got, &scale));
    EXPECT_NE(NULL_TAG, got);
    EXPECT_EQ(4, scale) << "following the expression again";
}

TEST_F(MemberViewTest, AnAngleTurnsTheView) {
    ASSERT_EQ(0, ZY_DRAW_set_view_angle(top_, 30));
    double angle = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_view_angle(top_, &angle));
    EXPECT_EQ(30, angle);
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    Box2 b = visible_box(top_);
    EXPECT_NEAR(100 * c + 50 * s, b.width(), 1e-6);
    EXPECT_NEAR(100 * s + 50 * c, b.height(), 1e-6);
    ASSERT_EQ(0, ZY_DRAW_set_view_angle(top_, 0));
    EXPECT_NEAR(100, visible_box(top_).width(), 1e-6);
    EXPECT_EQ(1405046, ZY_DRAW_set_view_angle(top_, kNaN));
    EXPECT_EQ(1405062, ZY_DRAW_set_view_angle(blk_, 10));
}

TEST_F(MemberViewTest, ARotationPlaneLaysThePlaneInTheSheet) {
    const double origin[3] = {0, 0, 0}, rows[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
    tag_t plane = ES_create_plane(origin, rows);  // normal -Y: the front face
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0};
    zy_tag_t dir = HOST_TEST_create_smart_direction(o, x);
    ASSERT_NE(NULL_TAG, dir);
    struct {
        zy_tag_t view, plane, vector;
        int code;
    } rows_[] = {{NULL_TAG, plane, dir, 1405045}, {blk_, plane, dir, 1405057}, {top_, 0, 0, 1405045},
                 {top_, blk_, dir, 1405104},      {top_, plane, blk_, 1405105}};
    for (const auto& r : rows_)
        EXPECT_EQ(r.code, ZY_DRAW_set_dmv_rotation_plane(r.view, r.plane, r.vector)) << r.code;
    ASSERT_EQ(0, ZY_DRAW_set_dmv_rotation_plane(top_, plane, dir));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_dmv_rotation_plane(top_, &got));
    EXPECT_EQ(plane, got);
    Box2 b = visible_box(top_);
    EXPECT_NEAR(100, b.width(), 1e-6);
    EXPECT_NEAR(20, b.height(), 1e-6) << "now seen from the front";
    ASSERT_EQ(0, ZY_DRAW_remove_dmv_rotation_plane(top_));
    ASSERT_EQ(0, ZY_DRAW_ask_dmv_rotation_plane(top_, &got));
    EXPECT_EQ(NULL_TAG, got);
    double c1[2] = {110, 90}, c2[2] = {130, 110}, ref[2] = {300, 150};
    zy_tag_t detail = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_add_detail_view(dwg_, top_, c1, c2, 2.0, ref, &detail));
    EXPECT_EQ(1405103, ZY_DRAW_set_dmv_rotation_plane(detail, plane, dir));
}

// --- Status, borders, sectioning --------------------------------------------------------------------

TEST_F(MemberViewTest, ARotationPlaneMayBeAPlanarFace) {
    // The block's front face (normal -Y) lays the front in the sheet; the
    // hole's wall is no plane.
    zy_tag_t front_face = NULL_TAG, wall = NULL_TAG;
    const TOPO_body& b = TOPO_ask_body(body_of(blk_));
    for (size_t i = 0; i < b.faces.size(); ++i) {
        const KN::SurfaceData s = KN::face_surface(b.topology, static_cast<int>(i));
        if (s.kind == KN::surface_plane && std::fabs(std::fabs(s.direction[1]) - 1) < 1e-9) {
            double area = 0, centre[3];
            KN::face_area_centre(b.topology, static_cast<int>(i), &area, centre);
            if (std::fabs(centre[1]) < 1e-9) front_face = b.faces[i];
        }
        if (s.kind == KN::surface_cylinder) wall = b.faces[i];
    }
    ASSERT_NE(NULL_TAG, front_face);
    ASSERT_NE(NULL_TAG, wall);
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0};
    zy_tag_t dir = HOST_TEST_create_smart_direction(o, x);
    EXPECT_EQ(1405104, ZY_DRAW_set_dmv_rotation_plane(top_, wall, dir));
    ASSERT_EQ(0, ZY_DRAW_set_dmv_rotation_plane(top_, front_face, dir));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_dmv_rotation_plane(top_, &got));
    EXPECT_EQ(front_face, got);
    Box2 box = visible_box(top_);
    EXPECT_NEAR(100, box.width(), 1e-6);
    EXPECT_NEAR(20, box.height(), 1e-6) << "seen from the front";
    // The block made taller: the view follows its face at the update.
    ASSERT_EQ(0, edit("len=120"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(120, visible_box(top_).width(), 1e-6);
    EXPECT_NEAR(20, visible_box(top_).height(), 1e-6);
}

TEST_F(MemberViewTest, AReferenceViewDrawsNoCurvesAndIsNotActive) {
    int status = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_view_status(top_, &status));
    EXPECT_EQ(ZY_DRAW_ACTIVE_VIEW, status);
    EXPECT_EQ(0, ZY_DRAW_set_view_status(top_, ZY_DRAW_ACTIVE_VIEW)) << "unchanged";
    EXPECT_EQ(1405046, ZY_DRAW_set_view_status(top_, 3));
    ASSERT_EQ(0, ZY_DRAW_set_view_status(top_, ZY_DRAW_REFERENCE_VIEW));
    EXPECT_TRUE(shown(top_).empty());
    EXPECT_EQ(0, DSS_VIEW_ask_active_vseq_of_tag(top_));
    double rect[4] = {100, 80, 140, 120};
    EXPECT_EQ(1405060, ZY_DRAW_define_view_manual_rect(top_, rect)) << "not an active view";
    ASSERT_EQ(0, ZY_DRAW_set_view_status(top_, ZY_DRAW_ACTIVE_VIEW));
    EXPECT_FALSE(shown(top_).empty());
    EXPECT_EQ(1405057, ZY_DRAW_set_view_status(NULL_TAG, 2)) << "the work view is the sheet's own";
    HOST_TEST_set_view_expanded(1);
    EXPECT_EQ(1405058, ZY_DRAW_set_view_status(top_, 2));
    HOST_TEST_set_view_expanded(0);
}

TEST_F(MemberViewTest, BordersAreTheViewsRectangleOnTheSheet) {
    double b[4];
    ASSERT_EQ(0, ZY_DRAW_ask_view_borders(top_, b));
    const double want[4] = {70, 75, 170, 125};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(want[i], b[i], 1e-6) << i;
    double rect[4] = {150, 110, 100, 90};
    ASSERT_EQ(0, ZY_DRAW_define_view_manual_rect(top_, rect));
    ASSERT_EQ(0, ZY_DRAW_ask_view_borders(top_, b));
    const double clipped[4] = {100, 90, 150, 110};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(clipped[i], b[i], 1e-6) << i;
    EXPECT_EQ(1405057, ZY_DRAW_ask_view_borders(blk_, b));
}

TEST_F(MemberViewTest, ComponentSectioningMovesBetweenTheLists) {
    const zy_tag_t comp = blk_;
    struct {
        int set, code, then;
    } rows[] = {{2, 0, 2}, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}, {2, 0, 2}, {5, 1405046, 2}, {-1, 1405046, 2}};
    for (const auto& r : rows) {
        EXPECT_EQ(r.code, ZY_DRAW_set_comp_section_in_view(comp, top_, r.set)) << r.set;
        int got = -9;
        ASSERT_EQ(0, ZY_DRAW_ask_comp_section_in_view(comp, top_, &got));
        EXPECT_EQ(r.then, got) << r.set;
    }
    int got = 0;
    EXPECT_EQ(1405045, ZY_DRAW_ask_comp_section_in_view(NULL_TAG, top_, &got));
    EXPECT_EQ(1405045, ZY_DRAW_set_comp_section_in_view(comp, NULL_TAG, 1));
}

// --- Boundaries -------------------------------------------------------------------------------------

TEST_F(MemberViewTest, ASquareOfFourLinesBoundsTheView) {
    // Round the hole (50, 25) on the block's top face: 20 square.
    zy_tag_t square[4] = {line(40, 15, 60, 15), line(60, 15, 60, 35), line(60, 35, 40, 35), line(40, 35, 40, 15)};
    zy_tag_t* p = square;
    ASSERT_EQ(0, ZY_DRAW_define_view_boundary(top_, 4, &p));
    ZY_DRAW_boundary_type_t type{};
    ASSERT_EQ(0, ZY_DRAW_ask_boundary_type(top_, &type));
    EXPECT_EQ(ZY_DRAW_BOUNDARY_CURVES, type);
    Box2 b = visible_box(top_);
    EXPECT_NEAR(10, b.width(), 1e-6) << "only the hole is left inside";
    // The square on the sheet is 110..130 by 90..110.
    struct {
        double x, y;
        bool inside;
    } points[] = {{120, 100, true}, {110, 100, true}, {109, 100, false}, {200, 200, false}};
    for (const auto& q : points) {
        double pt[2] = {q.x, q.y};
        bool inside = !q.inside;
        ASSERT_EQ(0, ZY_DRAW_is_point_inside_view_boundary(pt, top_, &inside));
        EXPECT_EQ(q.inside, inside) << q.x;
    }
    double* vertices = nullptr;
    int n = 0;
    double chord = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_view_bounds_poly_vertices(top_, &vertices, &n, &chord));
    EXPECT_GE(n, 4);
    ZY_free(vertices);
    double tol = 0;
    int count = 0;
    ZY_DRAW_boundary_curve_t* curves = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_boundary_curves(top_, &tol, &count, &curves));
    ASSERT_EQ(4, count);
    EXPECT_EQ(square[2], curves[2].curve);
    EXPECT_EQ(2, curves[0].segment_value);
    EXPECT_EQ(0, ZY_DRAW_free_boundary(count, curves));
    EXPECT_EQ(1405046, ZY_DRAW_free_boundary(-1, nullptr));
}

// An associative boundary's lines are defined by smart points at their
// ends (one where two meet): an edit gives a corner a new point, and the
// update brings the lines to where their points are.
TEST_F(MemberViewTest, AnAssociativeBoundaryFollowsItsPoints) {
    zy_tag_t square[4] = {line(40, 15, 60, 15), line(60, 15, 60, 35), line(60, 35, 40, 35), line(40, 35, 40, 15)};
    zy_tag_t* p = square;
    ASSERT_EQ(0, ZY_DRAW_define_view_boundary(top_, 4, &p));
    int count = 0;
    ZY_DRAW_boundary_curve_t* curves = nullptr;
    ASSERT_EQ(0, ZY_DRAW_set_boundary_assoc(top_, &count, &curves));
    ASSERT_EQ(4, count);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(2, curves[i].num_points) << i;
    const zy_tag_t corner = curves[0].points[1];  // (60, 15)
    EXPECT_EQ(corner, curves[1].points[0]) << "shared where the lines meet";
    const zy_tag_t far_corner = curves[2].points[0];  // (60, 35)
    EXPECT_EQ(0, ZY_DRAW_free_boundary(count, curves));
    auto inside = [&](double x, double y) { return inside_boundary(top_, x, y); };
    // On the sheet the square is 110..130 by 90..110.
    EXPECT_FALSE(inside(135, 92));
    const double to[3] = {70, 15, 20};
    const zy_tag_t moved = HOST_TEST_create_smart_point(to);
    ASSERT_NE(NULL_TAG, moved);
    EXPECT_EQ(1405078, ZY_DRAW_edit_boundary_point(moved, corner, top_)) << "not one of its points";
    ASSERT_EQ(0, ZY_DRAW_edit_boundary_point(corner, moved, top_));
    EXPECT_TRUE(inside(135, 92)) << "the corner now at (70, 15)";
    double xyz[6];
    ES_ask_coordinates_of_line(square[0], xyz);
    EXPECT_EQ(70, xyz[3]);
    EXPECT_EQ(15, xyz[4]);
    // The far corner's point moved in the model: the update follows it.
    const std::vector<tag_t> parents = SO_ask_parents(far_corner, false);
    ASSERT_FALSE(parents.empty());
    const double up[3] = {60, 45, 20};
    POINT_set_coordinates(parents[0], up);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_TRUE(inside(120, 114)) << "the top edge now at y 45";
    ES_ask_coordinates_of_line(square[2], xyz);
    EXPECT_EQ(45, xyz[1]);
    // The points are kept with the view.
    const zy_tag_t reopened = reopened_view();
    ASSERT_NE(NULL_TAG, reopened);
    double tol = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_boundary_curves(reopened, &tol, &count, &curves));
    ASSERT_EQ(4, count);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(2, curves[i].num_points) << i;
    EXPECT_EQ(curves[0].points[1], curves[1].points[0]);
    double at[3];
    ASSERT_TRUE(SO_ask_point(curves[0].points[1], at));
    EXPECT_EQ(70, at[0]);
    EXPECT_EQ(0, ZY_DRAW_free_boundary(count, curves));
}

// An arc of an associative boundary is defined by its start, a point
// between and its end, a spline by its poles; ends are shared with the
// curves they meet.  An edit of the arc's middle point and a model move of
// the spline's middle pole both reshape the boundary, and the counts are
// kept with the view.
TEST_F(MemberViewTest, ArcsAndSplinesOfAnAssociativeBoundaryFollowTheirPoints) {
    zy_tag_t wcs = NULL_TAG, matrix = NULL_TAG;
    double origin[3];
    ASSERT_EQ(0, ZY_CSYS_ask_wcs(&wcs));
    ASSERT_EQ(0, ZY_CSYS_ask_csys_info(wcs, &matrix, origin));
    // Bottom line, an arc bulging right to x 70, a spline arching up to y
    // 37.5 between the top corners, the left line.
    ZY_CURVE_arc_t a = {matrix, -M_PI / 2, M_PI / 2, {60, 25, 20}, 10};
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    double knots[6] = {0, 0, 0, 1, 1, 1};
    double poles[12] = {60, 35, 20, 1, 50, 40, 20, 1, 40, 35, 20, 1};
    ZY_CURVE_spline_t rec = {3, 3, 0, knots, poles, 0, 1};
    zy_tag_t spline = NULL_TAG;
    int ns = 0;
    ZY_CURVE_state_t* st = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_spline(&rec, &spline, &ns, &st));
    ZY_free(st);
    zy_tag_t loop[4] = {line(40, 15, 60, 15), arc, spline, line(40, 35, 40, 15)};
    zy_tag_t* p = loop;
    ASSERT_EQ(0, ZY_DRAW_define_view_boundary(top_, 4, &p));
    int count = 0;
    ZY_DRAW_boundary_curve_t* curves = nullptr;
    ASSERT_EQ(0, ZY_DRAW_set_boundary_assoc(top_, &count, &curves));
    ASSERT_EQ(4, count);
    const int expected[4] = {2, 3, 3, 2};
    for (int i = 0; i < 4; ++i) ASSERT_EQ(expected[i], curves[i].num_points) << i;
    EXPECT_EQ(curves[0].points[1], curves[1].points[0]) << "the arc's start is the line's end";
    EXPECT_EQ(curves[1].points[2], curves[2].points[0]) << "the spline's first pole is the arc's end";
    EXPECT_EQ(curves[2].points[2], curves[3].points[0]);
    const zy_tag_t arc_middle = curves[1].points[1], pole = curves[2].points[1];
    double at[3];
    ASSERT_TRUE(SO_ask_point(arc_middle, at));
    EXPECT_NEAR(70, at[0], 1e-9);
    EXPECT_NEAR(25, at[1], 1e-9);
    EXPECT_EQ(0, ZY_DRAW_free_boundary(count, curves));
    auto inside = [&](double x, double y) { return inside_boundary(top_, x, y); };
    // On the sheet a model point (x, y) is at (x + 70, y + 75).
    EXPECT_TRUE(inside(139, 100));
    EXPECT_FALSE(inside(143, 100));
    const double to[3] = {75, 25, 20};
    const zy_tag_t bulge = HOST_TEST_create_smart_point(to);
    ASSERT_EQ(0, ZY_DRAW_edit_boundary_point(arc_middle, bulge, top_));
    EXPECT_TRUE(inside(143, 100)) << "the arc now through (75, 25)";
    double data[6];
    ES_ask_data_of_arc(arc, data);
    EXPECT_NEAR(75 - 1925.0 / 30, data[5], 1e-9) << "through (60, 15), (75, 25), (60, 35)";
    double ends[6];
    ES_ask_coordinates_of_line(loop[0], ends);
    EXPECT_EQ(60, ends[3]) << "the line keeps its end";
    // The spline's middle pole moved in the model: the update follows it.
    EXPECT_FALSE(inside(120, 116));
    const std::vector<tag_t> parents = SO_ask_parents(pole, false);
    ASSERT_FALSE(parents.empty());
    const double up[3] = {50, 50, 20};
    POINT_set_coordinates(parents[0], up);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_TRUE(inside(120, 116)) << "the spline now arches to y 42.5";
    EXPECT_FALSE(inside(120, 118.5));
    // A second update with nothing moved changes nothing.
    ASSERT_EQ(0, ZY_MODL_update());
    ES_ask_data_of_arc(arc, data);
    EXPECT_NEAR(75 - 1925.0 / 30, data[5], 1e-9);
    // The counts are kept with the view.
    const zy_tag_t reopened = reopened_view();
    ASSERT_NE(NULL_TAG, reopened);
    double tol = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_boundary_curves(reopened, &tol, &count, &curves));
    ASSERT_EQ(4, count);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], curves[i].num_points) << i;
    EXPECT_EQ(curves[1].points[2], curves[2].points[0]);
    ASSERT_TRUE(SO_ask_point(curves[1].points[1], at));
    EXPECT_NEAR(75, at[0], 1e-9);
    // A middle point out of the arc's plane turns the arc into the plane
    // of its three points: (60, 15, 20), (75, 25, 30), (60, 35, 20).
    const double lifted_at[3] = {75, 25, 30};
    const zy_tag_t lifted = HOST_TEST_create_smart_point(lifted_at);
    EXPECT_EQ(0, ZY_DRAW_edit_boundary_point(curves[1].points[1], lifted, reopened));
    ES_ask_data_of_arc(curves[1].curve, data);
    EXPECT_NEAR(212.5 / std::sqrt(325.0), data[5], 1e-9);
    EXPECT_EQ(0, ZY_DRAW_free_boundary(count, curves));
}

TEST_F(MemberViewTest, OneRowPerValidityCode) {
    struct Row {
        const char* what;
        std::vector<std::array<double, 6>> lines;
        int code;
    } rows[] = {
        {"disconnected", {{0, 0, 20, 10, 0, 20}, {10, 0, 20, 10, 10, 20}, {10, 10, 20, 0, 10, 20}}, 1405051},
        {"crossing", {{0, 0, 20, 10, 10, 20}, {10, 10, 20, 10, 0, 20}, {10, 0, 20, 0, 10, 20}, {0, 10, 20, 0, 0, 20}},
         1405052},
        {"three at a vertex",
         {{0, 0, 20, 10, 0, 20}, {10, 0, 20, 10, 10, 20}, {10, 10, 20, 0, 10, 20}, {0, 10, 20, 0, 0, 20},
          {0, 0, 20, -5, -5, 20}},
         1405054},
        {"seen as a point", {{5, 5, 0, 5, 5, 20}, {0, 0, 20, 10, 0, 20}}, 1405055},
    };
    for (const Row& r : rows) {
        std::vector<zy_tag_t> tags;
        for (const auto& l : r.lines) tags.push_back(line(l[0], l[1], l[3], l[4], l[2], l[5]));
        zy_tag_t* p = tags.data();
        EXPECT_EQ(r.code, ZY_DRAW_define_view_boundary(top_, static_cast<int>(tags.size()), &p)) << r.what;
        ZY_DRAW_boundary_type_t type{};
        EXPECT_EQ(1405070, ZY_DRAW_ask_boundary_type(top_, &type)) << r.what << ": no boundary was set";
    }
    zy_tag_t l = line(0, 0, 10, 0);
    zy_tag_t* p = &l;
    EXPECT_EQ(1405046, ZY_DRAW_define_view_boundary(top_, 0, &p));
}

TEST_F(MemberViewTest, AManualRectangleMustReachTheSheet) {
    struct {
        double r[4];
        int code;
    } rows[] = {{{100, 90, 140, 110}, 0},   {{140, 110, 100, 90}, 0},     {{-50, 90, 0, 110}, 1405061},
                {{100, -40, 140, 0}, 1405061}, {{430, 90, 500, 110}, 1405061}, {{kNaN, 90, 140, 110}, 1405061},
                {{-10, -10, 1, 1}, 0}};
    for (const auto& row : rows) {
        double r[4] = {row.r[0], row.r[1], row.r[2], row.r[3]};
        EXPECT_EQ(row.code, ZY_DRAW_define_view_manual_rect(top_, r)) << r[0] << "," << r[1];
    }
    double r[4] = {60, 90, 140, 110};
    ASSERT_EQ(0, ZY_DRAW_define_view_manual_rect(top_, r));
    ZY_DRAW_boundary_type_t type{};
    ASSERT_EQ(0, ZY_DRAW_ask_boundary_type(top_, &type));
    EXPECT_EQ(ZY_DRAW_BOUNDARY_RECT_B, type);
    Box2 b = visible_box(top_);
    EXPECT_NEAR(70, b.lo[0], 1e-6) << "the block's left edge, cut at the rectangle";
    EXPECT_NEAR(90, b.lo[1], 1e-6);
    EXPECT_NEAR(110, b.hi[1], 1e-6);
    EXPECT_NEAR(125, b.hi[0], 1e-6) << "and the hole";
    bool inside = true;
    double out[2] = {59, 100};
    ASSERT_EQ(0, ZY_DRAW_is_point_inside_view_boundary(out, top_, &inside));
    EXPECT_FALSE(inside);
    ASSERT_EQ(0, ZY_DRAW_define_view_auto_rect(top_));
    EXPECT_NEAR(100, visible_box(top_).width(), 1e-6) << "the automatic rectangle holds the whole projection";
    EXPECT_EQ(1105005, ZY_DRAW_define_view_manual_rect(top_, nullptr));
}

TEST_F(MemberViewTest, AViewWithoutABoundaryHasNoPointInside) {
    zy_tag_t f = front();
    bool inside = true;
    double pt[2] = {120, 40};
    EXPECT_EQ(1405070, ZY_DRAW_is_point_inside_view_boundary(pt, f, &inside));
    EXPECT_FALSE(inside);
    double c1[2] = {110, 90}, c2[2] = {130, 110}, ref[2] = {300, 150};
    zy_tag_t detail = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_add_detail_view(dwg_, top_, c1, c2, 2.0, ref, &detail));
    EXPECT_EQ(1405062, ZY_DRAW_define_view_auto_rect(detail));
    zy_tag_t l = line(0, 0, 100, 50);
    ASSERT_EQ(0, ZY_DRAW_define_bound_by_objects(f, 1, &l));
    int n = 0;
    zy_tag_t* objects = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_bound_by_objects(f, &n, &objects));
    ASSERT_EQ(1, n);
    EXPECT_EQ(l, objects[0]);
    ZY_free(objects);
    EXPECT_EQ(1405070, ZY_DRAW_ask_bound_by_objects(top_, &n, &objects));
}

TEST_F(MemberViewTest, AnAnchorIsASmartPointVisibleInTheView) {
    const double at[3] = {0, 0, 20};
    zy_tag_t anchor = HOST_TEST_create_smart_point(at);
    ASSERT_NE(NULL_TAG, anchor);
    zy_tag_t plain = NULL_TAG;
    double xyz[3] = {1, 1, 1};
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &plain));
    EXPECT_EQ(1405007, ZY_DRAW_set_view_anchor(top_, NULL_TAG));
    EXPECT_EQ(1405046, ZY_DRAW_set_view_anchor(top_, blk_));
    EXPECT_EQ(1405074, ZY_DRAW_set_view_anchor(top_, plain));
    ASSERT_EQ(0, ZY_DRAW_set_view_anchor(top_, anchor));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_view_anchor(top_, &got));
    EXPECT_EQ(anchor, got);
}

// --- The numbered routines --------------------------------------------------------------------------

TEST_F(MemberViewTest, NumberedRoutinesTranslateTheModulesCodes) {
    const double custom[2] = {0, 0};
    ASSERT_EQ(0, zq6478("OLD1", 2, 2, custom));
    int units = 0, code = 0;
    double size[2] = {0, 0};
    ASSERT_EQ(0, zq6479("OLD1", &units, &code, size));
    EXPECT_EQ(2, units) << "legacy metric";
    EXPECT_EQ(2, code);
    EXPECT_EQ(297, size[0]);
    EXPECT_EQ(420, size[1]);
    std::string longname(300, 'A');
    struct {
        const char* what;
        int got, want;
    } rows[] = {
        {"zq6476 a valid state", zq6476(2), 1},
        {"zq6476 state 9", zq6476(9), 3},
        {"zq6478 name in use", zq6478("OLD1", 2, 2, custom), 24},
        {"zq6478 units 3", zq6478("OLD2", 3, 2, custom), 31},
        {"zq6479 no such drawing", zq6479("NONE", &units, &code, size), 21},
        {"zq6480 units 3", zq6480("OLD1", 3, 1, custom), 31},
        {"zq6486 no such view", zq6486("NOVIEW", custom), 1},
        {"zq6494 over-long name", zq6494(longname.c_str()), 22},
        {"zq6498 no such drawing", [&] { int n = 0; return zq6498("NONE", &n); }(), 21},
    };
    for (const auto& r : rows) EXPECT_EQ(r.want, r.got) << r.what;
    ZY_DRAW_info_t info{};
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(ES_find_named_object(part_, 62, "OLD1"), &info));
    EXPECT_EQ(2, info.size.size_code) << "unchanged by the refused zq6480";

    char name[ZY_DRAW_OLD_NAME_SIZE];
    ASSERT_EQ(0, zq6492(name));
    EXPECT_STREQ("OLD1", name);
    ASSERT_EQ(0, zq6494("SHEET1"));
    ASSERT_EQ(0, zq6492(name));
    EXPECT_STREQ("SHEET1", name);

    char view_name[ZY_DRAW_OLD_NAME_SIZE] = {};
    zy_counted_name_t counted{};
    zy0642(&top_, &counted);
    std::memcpy(view_name, counted.text, counted.length);
    int status = 0;
    ASSERT_EQ(0, zq6489(0, view_name, 2));
    ASSERT_EQ(0, zq6488(0, view_name, &status));
    EXPECT_EQ(2, status);
    EXPECT_EQ(23, zq6486(view_name, custom)) << "a reference view is not active";
    ASSERT_EQ(0, zq6489(0, view_name, 1));
    EXPECT_EQ(31, zq6489(0, view_name, 5));
    double off[4] = {-50, -50, -10, -10};
    EXPECT_EQ(2, zq6486(view_name, off)) << "1405061 is above 2";
    double borders[4];
    ASSERT_EQ(0, zq6485(view_name, borders));
    EXPECT_NEAR(70, borders[0], 1e-6);
    int n = 0;
    ASSERT_EQ(0, zq6498("SHEET1", &n));
    EXPECT_EQ(1, n);
    EXPECT_EQ(4, zq6482(0, "SHEET1@0")) << "the work view is not deleted";
    ASSERT_EQ(0, zq6482(0, view_name));
    ASSERT_EQ(0, zq6498("SHEET1", &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(24, zq6495("SHEET1")) << "the displayed drawing";
    ASSERT_EQ(0, zq6495("OLD1"));
}

}  // namespace zyt_draw_member_view_test
