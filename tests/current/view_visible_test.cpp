// Views: the objects a view shows, inside its visible area or crossing its
// edge (a modelling view, a member view's XY clip and its break-line
// boundary), the boundary's simplification, and cycling through a view's
// objects by kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "host/display/view_visible.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_curve.h"
#include "zy_view.h"

namespace zyt_view_visible_test {

struct Lists {
    std::vector<zy_tag_t> visible, clipped;
};

class ViewVisibleTest : public ViewPartTest {
protected:
    zy_tag_t segment(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    Lists ask(zy_tag_t v) {
        Lists out;
        int nv = -1, nc = -1;
        zy_tag_t *a = nullptr, *b = nullptr;
        EXPECT_EQ(0, ZY_VIEW_ask_visible_objects(v, &nv, &a, &nc, &b));
        out.visible.assign(a, a + std::max(nv, 0));
        out.clipped.assign(b, b + std::max(nc, 0));
        ZY_free(a);
        ZY_free(b);
        return out;
    }
    // A drawing shown in place of the layout with a member view oriented as
    // TOP (centre at the origin, XY clip -100 to 100): the member view.
    zy_tag_t member_view() {
        unsigned d = HOST_TEST_create_drawing(part_, "VIS_DWG");
        unsigned mv = HOST_TEST_add_member_view(d, "VIS_MV", view("TOP"));
        EXPECT_EQ(0, HOST_TEST_open_drawing(d));
        return mv;
    }
    std::vector<zy_tag_t> cycle(zy_tag_t v, int kind) {
        std::vector<zy_tag_t> out;
        zy_tag_t o = NULL_TAG;
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(0, ZY_VIEW_cycle_objects(v, kind, &o));
            if (o == NULL_TAG) break;
            out.push_back(o);
        }
        return out;
    }
    static std::set<zy_tag_t> set_of(const std::vector<zy_tag_t>& v) { return {v.begin(), v.end()}; }
};

TEST_F(ViewVisibleTest, ModellingViewListsEverythingItShows) {
    zy_tag_t a = line(0), b = line(500), c = line(-900);
    ASSERT_EQ(0, zq6400("TOP", c));  // erased in TOP only
    Lists top = ask(view("TOP"));
    EXPECT_EQ(set_of({a, b}), set_of(top.visible));
    EXPECT_TRUE(top.clipped.empty());
    EXPECT_EQ(set_of(top.visible), set_of(ask(NULL_TAG).visible));  // the work view
    EXPECT_EQ(set_of({a, b, c}), set_of(ask(view("FRONT")).visible));
    EXPECT_EQ(top.visible, cycle(view("TOP"), 1));  // kind 1 walks the same objects
}

TEST_F(ViewVisibleTest, MemberViewRectangleSortsInsideAndCrossing) {
    // Clip x -100 to 100, y -100 to 100 about the origin.
    zy_tag_t in = segment(0, 0, 10, 10), out = segment(150, 0, 160, 0), half = segment(50, 0, 150, 0),
             through = segment(-150, 50, 150, 50), corner = segment(-100, -100, -120, -120);
    zy_tag_t mv = member_view();
    Lists l = ask(mv);
    EXPECT_EQ(std::vector<zy_tag_t>{in}, l.visible);
    EXPECT_EQ(set_of({half, through, corner}), set_of(l.clipped));
    (void)out;
    // A smaller clip changes the answer.
    const double clip[4] = {-5, 5, -5, 5};
    ASSERT_EQ(0, ZY_VIEW_set_xy_clip(mv, clip));
    l = ask(mv);
    EXPECT_TRUE(l.visible.empty());
    EXPECT_EQ(set_of({in}), set_of(l.clipped));
}

TEST_F(ViewVisibleTest, BoundaryOfHundredPointsIsSimplifiedAndClosedOnce) {
    zy_tag_t in = segment(-1, 0, 1, 0), across = segment(0, 0, 30, 0), away = segment(40, 40, 50, 50);
    zy_tag_t mv = member_view();
    std::vector<double> circle;
    for (int i = 0; i < 100; ++i) {
        const double a = 2 * M_PI * i / 100;
        circle.push_back(20 * std::cos(a));
        circle.push_back(20 * std::sin(a));
    }
    ASSERT_EQ(0, HOST_TEST_set_view_boundary(mv, circle));
    std::vector<double> area;
    ASSERT_EQ(DSS_area_polygon, DSS_VIEW_ask_visible_area(mv, &area));
    const size_t n = area.size() / 2;
    EXPECT_EQ(81u, n);
    EXPECT_EQ(area[0], area[2 * n - 2]);  // closed
    EXPECT_EQ(area[1], area[2 * n - 1]);
    EXPECT_NE(area[0], area[2 * n - 4]);  // once
    Lists l = ask(mv);
    EXPECT_EQ(std::vector<zy_tag_t>{in}, l.visible);
    EXPECT_EQ(std::vector<zy_tag_t>{across}, l.clipped);
    (void)away;
    // A boundary given closed is not closed twice; a short one is used as it is.
    std::vector<double> square = {-10, -10, 10, -10, 10, 10, -10, 10, -10, -10};
    ASSERT_EQ(0, HOST_TEST_set_view_boundary(mv, square));
    ASSERT_EQ(DSS_area_polygon, DSS_VIEW_ask_visible_area(mv, &area));
    EXPECT_EQ(square, area);
}

TEST(ViewSimplify, PointBudgetKeepsTheGreatestDeviations) {
    // A closed square drawn with many points on its sides reduces to its
    // corners, however large the budget.
    std::vector<double> sq;
    const double c[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 25; ++k) {
            const double t = k / 25.0;
            sq.push_back(c[s][0] + t * (c[s + 1][0] - c[s][0]));
            sq.push_back(c[s][1] + t * (c[s + 1][1] - c[s][1]));
        }
    sq.insert(sq.end(), {0, 0});
    std::vector<double> r = SEL_simplify_polyline(sq, 81);
    EXPECT_EQ((std::vector<double>{0, 0, 10, 0, 10, 10, 0, 10, 0, 0}), r);
    // Short enough: unchanged; a budget below two keeps the ends.
    std::vector<double> three = {0, 0, 1, 5, 2, 0};
    EXPECT_EQ(three, SEL_simplify_polyline(three, 81));
    EXPECT_EQ((std::vector<double>{0, 0, 2, 0}), SEL_simplify_polyline(three, 1));
    // An open zigzag keeps its highest peak first.
    std::vector<double> zig = {0, 0, 1, 1, 2, 0, 3, 9, 4, 0, 5, 2, 6, 0};
    EXPECT_EQ((std::vector<double>{0, 0, 3, 9, 6, 0}), SEL_simplify_polyline(zig, 3));
}

TEST_F(ViewVisibleTest, CyclesOfEachKindEndAndRestart) {
    zy_tag_t a = line(0), b = line(10), c = line(20), d = line(30);
    zy_tag_t top = view("TOP");
    ASSERT_EQ(0, ZY_VIEW_convert_to_view(top, a));  // kind 2
    ASSERT_EQ(0, zq6400("TOP", b));                 // kind 3: erased
    const double r[2] = {0, 1};
    ASSERT_EQ(0, zq6406("TOP", c, r, 5, 1, 1));  // kind 4: modified, shown
    EXPECT_EQ(std::vector<zy_tag_t>{a}, cycle(top, 2));
    EXPECT_EQ(std::vector<zy_tag_t>{b}, cycle(top, 3));
    EXPECT_EQ(std::vector<zy_tag_t>{c}, cycle(top, 4));
    const std::vector<zy_tag_t> shown = cycle(top, 1);
    EXPECT_EQ(set_of({a, c, d}), set_of(shown));
    // Past the end the cycle gives NULL_TAG and starts again at the next call.
    zy_tag_t o = NULL_TAG;
    for (zy_tag_t want : {a, NULL_TAG, a}) {
        EXPECT_EQ(0, ZY_VIEW_cycle_objects(top, 2, &o));
        EXPECT_EQ(want, o);
    }
    // By name.
    o = NULL_TAG;
    EXPECT_EQ(0, zq6457("TOP", 3, &o));
    EXPECT_EQ(b, o);
    o = NULL_TAG;
    EXPECT_EQ(0, zq6457("", 1, &o));  // the work view
    EXPECT_EQ(shown.front(), o);
    // Refusals.
    struct Row {
        const char* label;
        int want, got;
    } rows[] = {
        {"kind 0", ZY_ERR_ARG_2, ZY_VIEW_cycle_objects(top, 0, &o)},
        {"kind 5", ZY_ERR_ARG_2, ZY_VIEW__cycle_objects(top, 5, &o)},
        {"null object", ZY_ERR_ARG_3, ZY_VIEW_cycle_objects(top, 1, nullptr)},
        {"not a view", 1170013, ZY_VIEW_cycle_objects(d, 1, &o)},
        {"inactive kind 1", 1170056, ZY_VIEW_cycle_objects(view("BACK"), 1, &o)},
        {"legacy kind 0", 31, zq6457("TOP", 0, &o)},
        {"legacy inactive", 9, zq6457("BACK", 1, &o)},
        {"legacy unknown", 1, zq6457("NO_SUCH", 1, &o)},
    };
    for (const Row& row : rows) EXPECT_EQ(row.want, row.got) << row.label;
    o = NULL_TAG;
    EXPECT_EQ(0, zq6457("BACK", 2, &o));  // kind 2 needs no display
    EXPECT_EQ(NULL_TAG, o);
}

TEST_F(ViewVisibleTest, VisibleObjectsRefusals) {
    zy_tag_t l = line(0);
    int n = 7;
    zy_tag_t* a = reinterpret_cast<zy_tag_t*>(&n);
    int nc = 7;
    zy_tag_t* c = nullptr;
    EXPECT_EQ(1170056, ZY_VIEW_ask_visible_objects(view("BACK"), &n, &a, &nc, &c));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a);
    EXPECT_EQ(1170013, ZY_VIEW__ask_visible_objects(l, &n, &a, &nc, &c));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VIEW_ask_visible_objects(NULL_TAG, nullptr, &a, &nc, &c));
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_VIEW_ask_visible_objects(NULL_TAG, &n, &a, &nc, nullptr));
}

}  // namespace zyt_view_visible_test
