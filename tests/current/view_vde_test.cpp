// Views: view-dependent edits read back per view, the numbered routines that
// erase, edit and restore objects in a named view, view-dependent objects,
// and what each view's display list then shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/display/display_list.h"
#include "host/display/vde.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_curve.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_view_vde_test {

class ViewVdeTest : public ViewPartTest {
protected:
    zy_tag_t line() {
        ZY_CURVE_line_t l{{0, 0, 0}, {10, 0, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    std::vector<ZY_VIEW_vde_data_with_type_t> edits(zy_tag_t object) {
        int n = -1;
        ZY_VIEW_vde_data_with_type_t* d = nullptr;
        EXPECT_EQ(0, ZY_VIEW_ask_vde_data_with_type(object, &n, &d));
        std::vector<ZY_VIEW_vde_data_with_type_t> out(d, d + (n > 0 ? n : 0));
        ZY_free(d);
        return out;
    }
    // How many items of a view's list draw the object (or the entity).
    int drawn(zy_tag_t v, zy_tag_t object, bool entity = false) {
        DSS_LIST_build(v);
        int n = 0;
        for (int i = 0; i < HOST_TEST_display_list_count(v); ++i) {
            HOST_TEST_display_item_s item{};
            EXPECT_EQ(0, HOST_TEST_display_list_item(v, i, &item));
            if ((entity ? item.entity : item.object) == object) ++n;
        }
        return n;
    }
    HOST_TEST_display_item_s item_of(zy_tag_t v, zy_tag_t object) {
        DSS_LIST_build(v);
        HOST_TEST_display_item_s item{};
        for (int i = 0; i < HOST_TEST_display_list_count(v); ++i) {
            EXPECT_EQ(0, HOST_TEST_display_list_item(v, i, &item));
            if (item.object == object || item.entity == object) return item;
        }
        ADD_FAILURE() << "not drawn";
        return item;
    }
};

TEST_F(ViewVdeTest, ObjectWithoutEditsAndNullArguments) {
    long blocks = view_support_live_blocks();
    zy_tag_t l = line();
    int n = 5;
    ZY_VIEW_vde_data_t* d = nullptr;
    ASSERT_EQ(0, ZY_VIEW_ask_vde_data(l, &n, &d));
    EXPECT_EQ(0, n);
    EXPECT_NE(nullptr, d);  // a zero-size allocation, the caller's
    ZY_free(d);
    n = 5;
    EXPECT_EQ(1170038, ZY_VIEW_ask_vde_data(NULL_TAG, &n, nullptr));
    EXPECT_EQ(0, n);
    EXPECT_EQ(1170037, ZY_VIEW_ask_vde_data(NULL_TAG, &n, &d));
    EXPECT_EQ(1105005, ZY_VIEW_ask_vde_data(l, nullptr, &d));
    ZY_VIEW_vde_data_with_type_t* dt = nullptr;
    EXPECT_EQ(1170038, ZY_VIEW_ask_vde_data_with_type(l, &n, nullptr));
    n = 5;
    EXPECT_NE(0, ZY_VIEW_ask_vde_data_with_type(0xfffffu, &n, &dt));
    EXPECT_EQ(0, n);
    EXPECT_EQ(blocks, view_support_live_blocks());
}

TEST_F(ViewVdeTest, EditsInTwoViewsGroupedByView) {
    long blocks = view_support_live_blocks();
    zy_tag_t l = line();
    const double a[2] = {0.1, 0.2}, b[2] = {0.7, 0.4}, c[2] = {0.0, 0.5};
    ASSERT_EQ(0, zq6406("TOP", l, a, 5, 2, 1));
    ASSERT_EQ(0, zq6406("FRONT", l, b, -1, -1, -1));
    ASSERT_EQ(0, zq6406("TOP", l, c, 7, 3, 0));
    ASSERT_EQ(0, zq6406("FRONT", l, a, 8, 4, 2));
    ASSERT_EQ(0, zq6406("FRONT", l, c, 9, 5, 2));
    int n = 0;
    ZY_VIEW_vde_data_t* d = nullptr;
    ASSERT_EQ(0, ZY_VIEW_ask_vde_data(l, &n, &d));
    ASSERT_EQ(5, n);
    const zy_tag_t top = view("TOP"), front = view("FRONT");
    EXPECT_EQ(top, d[0].view);
    EXPECT_EQ(top, d[1].view);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(front, d[i].view);
    EXPECT_DOUBLE_EQ(0.1, d[0].start_parameter);
    EXPECT_EQ(5, d[0].color);
    // (0.7, 0.4) is sorted; -1 codes convert: colour -1, font 8, width 3.
    EXPECT_DOUBLE_EQ(0.4, d[2].start_parameter);
    EXPECT_DOUBLE_EQ(0.7, d[2].end_parameter);
    EXPECT_EQ(-1, d[2].color);
    EXPECT_EQ(8, d[2].font);
    EXPECT_EQ(3, d[2].width);
    ZY_free(d);
    for (const auto& e : edits(l)) EXPECT_EQ(1, e.type);
    EXPECT_EQ(blocks, view_support_live_blocks());
}

TEST_F(ViewVdeTest, RangeAndCodeStatuses) {
    zy_tag_t l = line();
    struct Case {
        double range[2];
        int color, font, width, status;
        int added;
    } cases[] = {
        {{0.5, 0.5}, 1, 1, 1, 0, 0},       // empty range: nothing added
        {{0.0, 1.0}, 1, 0, 1, 8, 0},       // blank over the whole curve
        {{1e-12, 0.9999999999999}, 1, 0, 1, 8, 0},
        {{0.0, 1.0}, 1, 1, 1, 0, 1},       // a whole-range edit of a curve is an edit
        {{0.2, 0.3}, 0, 1, 1, 3, 0},
        {{0.2, 0.3}, 217, 1, 1, 3, 0},
        {{0.2, 0.3}, 1, 9, 1, 4, 0},
        {{0.2, 0.3}, 1, -2, 1, 4, 0},
        {{0.2, 0.3}, 1, 1, 3, 5, 0},
        {{0.2, 0.3}, 1, 1, -2, 5, 0},
    };
    size_t have = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.status, zq6406("TOP", l, c.range, c.color, c.font, c.width)) << c.range[0];
        have += c.added;
        EXPECT_EQ(have, edits(l).size());
    }
    const double r[2] = {0.2, 0.3};
    EXPECT_EQ(1105006, zq6406("TOP", l, nullptr, 1, 1, 1));
    const double nan_range[2] = {std::nan(""), 0.5};
    EXPECT_EQ(1105006, zq6406("TOP", l, nan_range, 1, 1, 1));
    EXPECT_EQ(6, zq6406("TOP", view("TOP"), r, 1, 1, 1));  // a view takes no edit
    EXPECT_EQ(6, zq6406("TOP", 0xfffffu, r, 1, 1, 1));
    EXPECT_EQ(1, zq6406("NO_SUCH_VIEW", l, r, 1, 1, 1));
    EXPECT_EQ(2, zq6406(std::string(252, 'V').c_str(), l, r, 1, 1, 1));
    EXPECT_EQ(2, zq6406(nullptr, l, r, 1, 1, 1));
}

TEST_F(ViewVdeTest, EraseRestoreAndWhatViewsShow) {
    zy_tag_t l = line();
    const zy_tag_t top = view("TOP"), front = view("FRONT");
    EXPECT_EQ(1, drawn(top, l));
    ASSERT_EQ(0, zq6400("TOP", l));
    EXPECT_EQ(0, drawn(top, l));
    EXPECT_EQ(1, drawn(front, l));
    EXPECT_TRUE(VDE_is_visible_in_view(l, front));
    EXPECT_FALSE(VDE_is_visible_in_view(l, top));
    auto e = edits(l);
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(top, e[0].view);
    EXPECT_EQ(0, e[0].type);
    EXPECT_EQ(4, zq6400("TOP", l));  // not shown there any more
    ASSERT_EQ(0, zq6403("TOP", l));
    EXPECT_EQ(1, drawn(top, l));
    EXPECT_EQ(3, zq6403("TOP", l));  // nothing left to remove
    // zq6405 clears a view of every edit.
    zy_tag_t l2 = line();
    const double r[2] = {0.1, 0.6};
    ASSERT_EQ(0, zq6400("FRONT", l));
    ASSERT_EQ(0, zq6406("FRONT", l2, r, 4, 2, 1));
    ASSERT_EQ(0, zq6406("TOP", l2, r, 4, 2, 1));
    ASSERT_EQ(0, zq6405("FRONT"));
    EXPECT_EQ(0u, edits(l).size());
    ASSERT_EQ(1u, edits(l2).size());
    EXPECT_EQ(top, edits(l2)[0].view);
    EXPECT_EQ(3, zq6405("FRONT"));
    // Statuses: a view is no object to erase; names.
    EXPECT_EQ(3, zq6400("TOP", top));
    EXPECT_EQ(3, zq6400("TOP", 0xfffffu));
    EXPECT_EQ(1, zq6400("NO_SUCH_VIEW", l));
    EXPECT_EQ(2, zq6400(std::string(252, 'V').c_str(), l));
    EXPECT_EQ(2, zq6403(std::string(252, 'V').c_str(), l));
    EXPECT_EQ(2, zq6405(std::string(252, 'V').c_str()));
    EXPECT_EQ(2, zq6405(nullptr));
}

TEST_F(ViewVdeTest, ViewDependentObjects) {
    zy_tag_t l = line();
    const zy_tag_t top = view("TOP"), front = view("FRONT");
    EXPECT_EQ(1170041, ZY_VIEW_convert_to_model(top, l));  // a model object
    ASSERT_EQ(0, ZY_VIEW_convert_to_view(top, l));
    EXPECT_EQ(top, VDE_ask_owning_view(l));
    EXPECT_EQ(1, drawn(top, l));
    EXPECT_EQ(0, drawn(front, l));
    // The mark is no edit: never reported.
    int n = -1;
    ZY_VIEW_vde_data_t* d = nullptr;
    ASSERT_EQ(0, ZY_VIEW_ask_vde_data(l, &n, &d));
    EXPECT_EQ(0, n);
    ZY_free(d);
    EXPECT_EQ(1170041, ZY_VIEW_convert_to_view(front, l));  // owned already
    EXPECT_EQ(1170041, ZY_VIEW_convert_to_model(front, l));
    ASSERT_EQ(0, ZY_VIEW_convert_to_model(top, l));
    EXPECT_EQ(1, drawn(front, l));
    // Argument codes: the object is checked second and wins.
    EXPECT_EQ(1170013, ZY_VIEW_convert_to_view(NULL_TAG, l));
    EXPECT_EQ(1170038, ZY_VIEW_convert_to_view(top, NULL_TAG));
    EXPECT_EQ(1170038, ZY_VIEW_convert_to_model(NULL_TAG, NULL_TAG));
    EXPECT_EQ(1170013, ZY_VIEW_convert_to_view(l, l));
    EXPECT_EQ(1170041, ZY_VIEW_convert_to_view(top, top));
}

TEST_F(ViewVdeTest, FacesAndEdgesKeepTheirEditsByName) {
    zy_tag_t body = body_of(block("10", "20", "30"));
    std::vector<zy_tag_t> es = edges(body), fs = faces(body);
    ASSERT_FALSE(es.empty());
    const zy_tag_t top = view("TOP"), front = view("FRONT");
    EXPECT_EQ(1, drawn(top, es[0], true));
    ASSERT_EQ(0, zq6400("TOP", es[0]));
    EXPECT_EQ(0, drawn(top, es[0], true));
    EXPECT_EQ(1, drawn(front, es[0], true));
    // A whole edge: a modification with the converted codes.
    const double whole[2] = {0.0, 1.0}, part[2] = {0.2, 0.4};
    ASSERT_EQ(0, zq6406("FRONT", es[1], whole, 6, -1, 2));
    auto e = edits(es[1]);
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(2, e[0].type);
    EXPECT_EQ(8, e[0].font);
    HOST_TEST_display_item_s item = item_of(front, es[1]);
    EXPECT_EQ(6, item.color);
    EXPECT_EQ(2, item.width);
    ASSERT_EQ(0, zq6406("FRONT", es[2], part, 6, 2, 2));
    EXPECT_EQ(1, edits(es[2])[0].type);
    EXPECT_EQ(6, zq6406("FRONT", fs[0], part, 6, 2, 2));  // part of a face
    ASSERT_EQ(0, zq6406("FRONT", fs[0], whole, 6, 2, 2));
    EXPECT_EQ(6, zq6406("FRONT", body, whole, 6, 2, 2));  // the body itself
    ASSERT_EQ(0, zq6400("FRONT", body));
    EXPECT_EQ(0, drawn(front, body));
    EXPECT_LT(0, drawn(top, body));
    // Kept with the names of the edges through save and open.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t body2 = NULL_TAG;
    for (tag_t t : objects_of_type(70, 0)) body2 = t;
    ASSERT_NE(NULL_TAG, body2);
    int erased = 0, modified = 0, ranged = 0;
    zy_tag_t top2 = view("TOP");
    for (zy_tag_t edge : edges(body2)) {
        for (const auto& r : edits(edge)) {
            erased += r.type == 0 && r.view == top2;
            modified += r.type == 2;
            ranged += r.type == 1;
        }
    }
    EXPECT_EQ(1, erased);
    EXPECT_EQ(1, modified);
    EXPECT_EQ(1, ranged);
    EXPECT_EQ(1u, edits(body2).size());
}

TEST_F(ViewVdeTest, UndoTakesEditsBack) {
    zy_tag_t l = line();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "vde", &mark));
    ASSERT_EQ(0, zq6400("TOP", l));
    const double r[2] = {0.1, 0.6};
    ASSERT_EQ(0, zq6406("FRONT", l, r, 4, 2, 1));
    ASSERT_EQ(2u, edits(l).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0u, edits(l).size());
    EXPECT_EQ(1, drawn(view("TOP"), l));
}

}  // namespace zyt_view_vde_test
