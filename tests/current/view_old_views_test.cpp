// Views by name through the numbered routines: objects made dependent on a
// view and model objects again, view-dependent edit records, the view's
// kind, a model view's drawing reference point and scale, a view's own
// layer mask and what the view then shows, the work view, saving a view
// under its own or a new name, deleting, renaming and stepping through the
// views; what a part keeps and undo takes back.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/display/display_list.h"
#include "host/display/vde.h"
#include "host/display/view_ops.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_curve.h"
#include "zy_draw_dmv.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_view_old_views_test {

class ViewOldViewsTest : public ViewPartTest {
protected:
    zy_tag_t a_line(double y) {
        ZY_CURVE_line_t l{{0, y, 0}, {10, y, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    bool drawn(zy_tag_t v, zy_tag_t object) {
        DSS_LIST_build(v);
        for (int i = 0; i < HOST_TEST_display_list_count(v); ++i) {
            HOST_TEST_display_item_s item{};
            EXPECT_EQ(0, HOST_TEST_display_list_item(v, i, &item));
            if (item.object == object) return true;
        }
        return false;
    }
    std::string work_view_name() {
        char name[ZY_VIEW_OLD_NAME_SIZE];
        std::memset(name, 'x', sizeof name);
        zq6448(name);
        return name;
    }
    bool exists(const char* name) {
        zy_tag_t v = NULL_TAG;
        return ZY_VIEW_ask_tag_of_view_name(name, &v) == 0 && v != NULL_TAG;
    }
};

TEST_F(ViewOldViewsTest, ObjectsMadeDependentOnAViewAndModelObjectsAgain) {
    const zy_tag_t l = a_line(0), m = a_line(5);
    const zy_tag_t top = view("TOP"), front = view("FRONT");
    EXPECT_EQ(1, zq6402("NO_SUCH_VIEW", l));
    EXPECT_EQ(3, zq6401("TOP", l));  // a model object already
    EXPECT_EQ(3, zq6404("TOP"));     // the view has no objects of its own
    ASSERT_EQ(0, zq6402("TOP", l));
    EXPECT_EQ(top, VDE_ask_owning_view(l));
    EXPECT_TRUE(drawn(top, l));
    EXPECT_FALSE(drawn(front, l));
    EXPECT_EQ(3, zq6402("FRONT", l));  // dependent already
    EXPECT_EQ(4, zq6402("TOP", top));  // a view cannot depend on a view

    int dependent = -1;
    char name[ZY_VIEW_OLD_NAME_SIZE];
    ASSERT_EQ(0, zq6409(l, &dependent, name));
    EXPECT_EQ(1, dependent);
    EXPECT_STREQ("TOP", name);
    ASSERT_EQ(0, zq6409(m, &dependent, name));
    EXPECT_EQ(0, dependent);
    EXPECT_STREQ("", name);
    EXPECT_EQ(1, zq6409(top, &dependent, name));

    // A model object again from whichever view it depends on.
    ASSERT_EQ(0, zq6401("FRONT", l));
    EXPECT_EQ(NULL_TAG, VDE_ask_owning_view(l));
    EXPECT_TRUE(drawn(front, l));

    ASSERT_EQ(0, zq6402("", l));  // the work view, TOP
    ASSERT_EQ(0, zq6402("TOP", m));
    ASSERT_EQ(0, zq6404("TOP"));
    EXPECT_EQ(NULL_TAG, VDE_ask_owning_view(l));
    EXPECT_EQ(NULL_TAG, VDE_ask_owning_view(m));
}

TEST_F(ViewOldViewsTest, EditRecordsByNumber) {
    const zy_tag_t l = a_line(0);
    const double range[2] = {0.2, 0.6};
    ASSERT_EQ(0, zq6406("FRONT", l, range, 5, 2, 1));
    char name[ZY_VIEW_OLD_NAME_SIZE] = "";
    double p[2] = {-1, -1};
    int looks[3] = {-1, -1, -1};
    ASSERT_EQ(0, zq6408(l, 1, name, p, looks));
    EXPECT_STREQ("FRONT", name);
    EXPECT_DOUBLE_EQ(0.2, p[0]);
    EXPECT_DOUBLE_EQ(0.6, p[1]);
    EXPECT_EQ(5, looks[0]);
    EXPECT_EQ(2, looks[1]);
    EXPECT_EQ(1, looks[2]);
    const long blocks = view_support_live_blocks();
    for (int n : {2, 0, -3}) EXPECT_EQ(1170040, zq6408(l, n, name, p, looks)) << n;
    EXPECT_EQ(blocks, view_support_live_blocks());  // the records are freed on every path
}

TEST_F(ViewOldViewsTest, KindAndDrawingPlacementAreKeptAndUndone) {
    int kind = 0;
    ASSERT_EQ(0, zq6440("FRONT", &kind));
    EXPECT_EQ(3, kind);
    const unsigned d = HOST_TEST_create_drawing(part_, "OLD_DWG");
    const unsigned mv = HOST_TEST_add_member_view(d, "OLD_MV", view("FRONT"));
    ASSERT_NE(0u, mv);
    ASSERT_EQ(0, zq6440("OLD_MV", &kind));
    EXPECT_EQ(2, kind);

    double ref[3] = {-1, -1, -1}, scale = -1;
    ASSERT_EQ(0, zq6442("FRONT", ref, &scale));
    EXPECT_EQ(0.0, ref[0]);
    EXPECT_EQ(1.0, scale);
    const double at[3] = {10, 20, 30};
    EXPECT_EQ(31, zq6443("FRONT", at, -1.0));
    // A drawing sheet has none; a member view answers its scale on the
    // sheet, which the routine (and the centre routine) set.
    EXPECT_EQ(3, zq6442("OLD_DWG@0", ref, &scale));
    EXPECT_EQ(3, zq6443("OLD_DWG@0", at, 2.0));
    ASSERT_EQ(0, zq6443("OLD_MV", at, 2.0));
    zy_tag_t scale_exp = NULL_TAG;
    double member_scale = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_view_scale(mv, &scale_exp, &member_scale));
    EXPECT_EQ(2.0, member_scale);
    ASSERT_EQ(0, zq6442("OLD_MV", ref, &scale));
    EXPECT_EQ(2.0, scale);
    ASSERT_EQ(0, zq6431("OLD_MV", at, 0.5));
    ASSERT_EQ(0, zq6442("OLD_MV", ref, &scale));
    EXPECT_EQ(0.5, scale);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "placement", &mark));
    ASSERT_EQ(0, zq6443("FRONT", at, 0.0));  // the point only
    ASSERT_EQ(0, zq6442("FRONT", ref, &scale));
    EXPECT_EQ(30.0, ref[2]);
    EXPECT_EQ(1.0, scale);
    ASSERT_EQ(0, zq6443("FRONT", at, 2.5));
    EXPECT_TRUE(ZY_PART_is_modified(part_));
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, zq6442("FRONT", ref, &scale));
    EXPECT_EQ(20.0, ref[1]);
    EXPECT_EQ(2.5, scale);

    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "placement again", &mark));
    const double back[3] = {0, 0, 0};
    ASSERT_EQ(0, zq6443("FRONT", back, 4.0));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, zq6442("FRONT", ref, &scale));
    EXPECT_EQ(10.0, ref[0]);
    EXPECT_EQ(2.5, scale);
}

TEST_F(ViewOldViewsTest, AViewsOwnLayersDecideWhatItShows) {
    const zy_tag_t l = a_line(0);
    ASSERT_EQ(0, ZY_OBJ_set_layer(l, 5));
    int status = 0;
    std::vector<int> mask(256, 7);
    ASSERT_EQ(0, zq6446("TOP", &status, mask.data()));
    EXPECT_EQ(1, status);
    EXPECT_EQ(std::vector<int>(256, 7), mask);  // following the part's layers: not written

    std::vector<int> own(256, 1);
    own[4] = 0;  // layer 5 hidden in TOP
    EXPECT_EQ(1, zq6447("NO_SUCH_VIEW", 3, own.data()));
    EXPECT_EQ(31, zq6447("TOP", 3, own.data()));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "layers", &mark));
    ASSERT_EQ(0, zq6447("TOP", 2, own.data()));
    EXPECT_FALSE(drawn(view("TOP"), l));
    EXPECT_TRUE(drawn(view("FRONT"), l));
    ASSERT_EQ(0, zq6446("TOP", &status, mask.data()));
    EXPECT_EQ(2, status);
    EXPECT_EQ(own, mask);

    ASSERT_EQ(0, zq6447("TOP", 1, nullptr));
    ASSERT_EQ(0, zq6446("TOP", &status, mask.data()));
    EXPECT_EQ(1, status);
    EXPECT_TRUE(drawn(view("TOP"), l));

    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "own layers", &mark));
    ASSERT_EQ(0, zq6447("TOP", 2, own.data()));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, zq6446("TOP", &status, mask.data()));
    EXPECT_EQ(1, status);
    EXPECT_TRUE(drawn(view("TOP"), l));

    // Kept with the part.
    ASSERT_EQ(0, zq6447("TOP", 2, own.data()));
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, zq6446("TOP", &status, mask.data()));
    EXPECT_EQ(2, status);
    EXPECT_EQ(own, mask);
}

TEST_F(ViewOldViewsTest, WorkViewSavingDeletingRenamingAndStepping) {
    EXPECT_EQ("TOP", work_view_name());
    ASSERT_EQ(0, zq6449("FRONT"));
    EXPECT_EQ("FRONT", work_view_name());
    EXPECT_EQ(0, zq6449("FRONT"));  // the work view already
    EXPECT_EQ(9, zq6449("BACK"));   // not in the layout

    // Saved as a new view, with the display's current camera.
    const zy_tag_t front = view("FRONT");
    DSS_VIEW_pan_zoom(front, 5, 0, 2);
    double current[4];
    DSS_VIEW_ask_xy_clipping(front, current);
    ASSERT_EQ(0, zq6450("FRONT", "MINE", 1, 1));
    ASSERT_TRUE(exists("MINE"));
    double saved[4];
    VIEW_ask_xy_clip(view("MINE"), saved);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(current[i], saved[i]) << i;
    EXPECT_EQ(4, zq6450("FRONT", "MINE", 1, 1));
    EXPECT_EQ(2, zq6450("FRONT", "BAD NAME!", 1, 1));
    EXPECT_EQ(9, zq6450("BACK", "OTHER", 1, 1));
    // An empty new name saves the view under its own name.
    ASSERT_EQ(0, zq6450("FRONT", "", 1, 1));
    VIEW_ask_xy_clip(front, saved);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(current[i], saved[i]) << i;

    EXPECT_EQ(0, zq6455("MINE", "RENAMED"));
    EXPECT_TRUE(exists("RENAMED"));
    EXPECT_EQ(3, zq6455("TOP", "OTHER"));       // a standard view
    EXPECT_EQ(4, zq6455("RENAMED", "FRONT"));   // the name is in use
    EXPECT_EQ(1, zq6455("NO_SUCH_VIEW", "X"));

    EXPECT_EQ(4, zq6454(""));
    EXPECT_EQ(3, zq6454("FRONT"));  // the work view: refusal 1
    EXPECT_EQ(1, zq6454("NO_SUCH_VIEW"));
    ASSERT_EQ(0, zq6454("RENAMED"));
    EXPECT_FALSE(exists("RENAMED"));

    // Stepping from an empty name visits every view once, then an empty name.
    char name[ZY_VIEW_OLD_NAME_SIZE] = "";
    std::set<std::string> seen;
    int active = -1, active_count = 0;
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(0, zq6456(name, &active));
        if (!*name) break;
        EXPECT_NE('!', name[0]);
        EXPECT_TRUE(seen.insert(name).second) << name;
        active_count += active;
    }
    EXPECT_STREQ("", name);
    EXPECT_TRUE(seen.count("TOP") && seen.count("BACK") && seen.count("TFR-ISO"));
    EXPECT_EQ(4, active_count);  // the four views of the layout
}

}  // namespace zyt_view_old_views_test
