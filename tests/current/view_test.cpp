// Views through the interface: the environment checks, finding views by
// name, their types, copying, renaming and deleting them, the stored and
// current XY clip, the break-line test, expansion, and the mapping between
// the model and a member view's sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/display/view_set.h"
#include "host/display/view_store.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_obj.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_view_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const std::string k31(31, 'A');

ZY_DRAW_info_t view_test_a3() { return view_support_a3(); }

class ViewTest : public FeaturePartTest {
protected:
    zy_tag_t view(const char* name) {
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_VIEW_ask_tag_of_view_name(name, &v)) << name;
        return v;
    }
    // A drawing with a member view of TOP at (200, 150), scale 2; the model
    // is shown again afterwards.
    zy_tag_t member_view(zy_tag_t* drawing_out = nullptr) {
        ZY_DRAW_info_t info = view_test_a3();
        zy_tag_t d = NULL_TAG, v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &d));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = 2.0;
        double ref[2] = {200, 150};
        EXPECT_EQ(0, ZY_DRAW_import_view(d, view("TOP"), ref, &vi, &v));
        EXPECT_EQ(0, ZY_DRAW_set_display_state(ZY_DRAW_MODELING_VIEW));
        if (drawing_out) *drawing_out = d;
        return v;
    }
    zy_tag_t sheet_of(zy_tag_t drawing) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_ask_view_of_drawing(drawing, &s));
        return s;
    }
    std::vector<double> clip_of(zy_tag_t v, bool current = false) {
        std::vector<double> c(4, 0.0);
        EXPECT_EQ(0, current ? ZY_VIEW_ask_current_xy_clip(v, c.data()) : ZY_VIEW_ask_xy_clip(v, c.data()));
        return c;
    }
};

TEST_F(ViewTest, VerifyLevels) {
    EXPECT_EQ(1105004, ZY_VIEW__verify(0));
    EXPECT_EQ(0, ZY_VIEW__verify(1));
    EXPECT_EQ(0, ZY_VIEW__verify(2));
    EXPECT_EQ(0, ZY_VIEW__verify(3));
    EXPECT_EQ(1105004, ZY_VIEW__verify(4));
    ZY_DRAW_info_t info = view_test_a3();
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &d));
    EXPECT_EQ(1170003, ZY_VIEW__verify(3));
    EXPECT_EQ(1170003, ZY_VIEW__verify(4));
    EXPECT_EQ(0, ZY_VIEW__verify(2));
}

TEST_F(ViewTest, NamesAndTypes) {
    zy_tag_t work = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_ask_work_view(&work));
    EXPECT_EQ(view("TOP"), work);
    struct Case {
        const char* name;
        int code;
        zy_tag_t want;
    } cases[] = {
        {"", 0, work}, {"top", 0, work}, {"FRONT", 0, ES_find_existing_view(part_, "FRONT")},
        {k31.c_str(), 1105004, 12345}, {"NOPE", 1170002, NULL_TAG}, {nullptr, 1105004, 12345},
    };
    for (const Case& c : cases) {
        zy_tag_t v = 12345;
        EXPECT_EQ(c.code, ZY_VIEW_ask_tag_of_view_name(c.name, &v)) << (c.name ? c.name : "(null)");
        EXPECT_EQ(c.want, v) << (c.name ? c.name : "(null)");
    }
    int type = -1, subtype = -1;
    ASSERT_EQ(0, ZY_VIEW_ask_type(work, &type, &subtype));
    EXPECT_EQ(7, type);
    EXPECT_EQ(0, subtype);
    EXPECT_EQ(1105004, ZY_VIEW_ask_type(NULL_TAG, &type, &subtype));
    EXPECT_EQ(1170013, ZY_VIEW_ask_type(part_, &type, &subtype));
    zy_tag_t d = NULL_TAG;
    zy_tag_t m = member_view(&d);
    ASSERT_EQ(0, ZY_VIEW_ask_type(sheet_of(d), &type, &subtype));
    EXPECT_EQ(10, type);
    ASSERT_EQ(0, ZY_VIEW_ask_type(m, &type, &subtype));
    EXPECT_EQ(1, type);
}

TEST_F(ViewTest, CopyCodes) {
    zy_tag_t d = NULL_TAG;
    member_view(&d);
    zy_tag_t sheet = sheet_of(d);
    struct Case {
        zy_tag_t view;
        const char* name;
        int code;
    } cases[] = {
        {NULL_TAG, nullptr, 1170016}, {NULL_TAG, "", 1170016},        {NULL_TAG, k31.c_str(), 1170017},
        {NULL_TAG, "A B", 1170018},   {NULL_TAG, "FRONT", 1170019},   {sheet, "FRESH", 1170014},
        {sheet, "FRONT", 1170019},    {part_, "FRESH", 1170013},
    };
    for (const Case& c : cases) {
        zy_tag_t made = 777;
        EXPECT_EQ(c.code, ZY_VIEW_copy_view(c.view, c.name, &made)) << (c.name ? c.name : "(null)");
        EXPECT_EQ(777u, made);
    }
    zy_tag_t none = NULL_TAG;
    EXPECT_EQ(1170002, ZY_VIEW_ask_tag_of_view_name("FRESH", &none));
}

TEST_F(ViewTest, CopyKeepsCameraOutsideTheLayout) {
    zy_tag_t iso = view("TFR-ISO");
    const double clip[4] = {-5, 7, -3, 9};
    ASSERT_EQ(0, ZY_VIEW_set_xy_clip(iso, clip));
    zy_tag_t copy = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_copy_view(iso, "my_iso", &copy));
    EXPECT_EQ(copy, view("MY_ISO"));
    EXPECT_EQ(std::vector<double>(clip, clip + 4), clip_of(copy));
    auto* from = VIEW__view_of_tag(iso);
    auto* to = VIEW__view_of_tag(copy);
    double a[9], b[9];
    ES_ask_elements_of_matrix(from->matrix, a);
    ES_ask_elements_of_matrix(to->matrix, b);
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(a[i], b[i]);
    EXPECT_NE(from->matrix, to->matrix);
    EXPECT_FALSE(to->canned);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_VIEW_ask_type(copy, &type, &subtype));
    EXPECT_EQ(7, type);
    EXPECT_EQ(1170000, ZY_VIEW_expand_view(copy));  // not in the layout
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_ask_tag_of_view_name("MY_ISO", &again));
    EXPECT_EQ(std::vector<double>(clip, clip + 4), clip_of(again));
}

TEST_F(ViewTest, RenameCodes) {
    zy_tag_t d = NULL_TAG;
    zy_tag_t member = member_view(&d);
    zy_tag_t other_member = NULL_TAG;
    {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {100, 100};
        ASSERT_EQ(0, ZY_DRAW_import_view(d, view("FRONT"), ref, &vi, &other_member));
        ASSERT_EQ(0, ZY_DRAW_set_display_state(ZY_DRAW_MODELING_VIEW));
    }
    zy_tag_t own = NULL_TAG, sketched = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_copy_view(view("FRONT"), "OWN", &own));
    ASSERT_EQ(0, ZY_VIEW_copy_view(view("FRONT"), "SKETCHED", &sketched));
    ASSERT_EQ(0, HOST_TEST_set_sketch_view(sketched, 1));
    std::string member_name = VIEW__view_of_tag(other_member)->Name();
    struct Case {
        zy_tag_t view;
        const char* name;
        int code;
    } cases[] = {
        {own, nullptr, 1170052},       {own, "", 1170052},       {own, "A B", 1170052},
        {own, k31.c_str(), 1170052},   {own, "RIGHT", 1170019},  {view("TOP"), "UPPER", 1170053},
        {sheet_of(d), "S2", 1170054},  {sketched, "S3", 1170055}, {member, member_name.c_str(), 1170019},
        {part_, "X", 1170013},         {NULL_TAG, "X", 1170013},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, ZY_VIEW_rename(c.view, c.name)) << (c.name ? c.name : "(null)");
    EXPECT_EQ("OWN", VIEW__view_of_tag(own)->Name());
    EXPECT_EQ(0, ZY_VIEW_rename(own, "Mine"));
    EXPECT_EQ(own, view("MINE"));
    EXPECT_EQ(0, ZY_VIEW_rename(member, "SIDE@7"));
    EXPECT_EQ("SIDE@7", VIEW__view_of_tag(member)->Name());
}

TEST_F(ViewTest, DeleteReasons) {
    zy_tag_t d = NULL_TAG;
    zy_tag_t member = member_view(&d);
    zy_tag_t shown = NULL_TAG, sketched = NULL_TAG, free_view = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_copy_view(view("FRONT"), "SHOWN", &shown));
    ASSERT_EQ(0, ZY_VIEW_copy_view(view("FRONT"), "SKETCHED", &sketched));
    ASSERT_EQ(0, ZY_VIEW_copy_view(view("FRONT"), "FREE", &free_view));
    ASSERT_NE(0u, HOST_TEST_create_layout(part_, "L2", {{shown, {-32000, 32000, -32000, 32000}}}));
    ASSERT_EQ(0, HOST_TEST_set_sketch_view(sketched, 1));
    struct Case {
        zy_tag_t view;
        int reason;
    } cases[] = {
        {view("TOP"), 1},  {view("FRONT"), 3}, {shown, 2},      {sketched, 4},
        {sheet_of(d), 1405062}, {part_, 1170013}, {NULL_TAG, 1170013},
    };
    for (const Case& c : cases) {
        int reason = -1;
        ZY_VIEW_delete(c.view, &reason);
        EXPECT_EQ(c.reason, reason) << c.view;
        if (c.view) { EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(c.view)); }
    }
    ZY_VIEW_delete(free_view, nullptr);  // nothing done
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(free_view));
    zy_tag_t matrix = VIEW__view_of_tag(free_view)->matrix;
    int reason = -1;
    ZY_VIEW_delete(free_view, &reason);
    EXPECT_EQ(0, reason);
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(free_view));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(matrix));
    zy_tag_t gone = NULL_TAG;
    EXPECT_EQ(1170002, ZY_VIEW_ask_tag_of_view_name("FREE", &gone));
    reason = -1;
    ZY_VIEW_delete(member, &reason);
    EXPECT_EQ(0, reason);
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(member));
}

// A view's own curve goes with it (else it would fall back to the model);
// a model curve stays; undo and reopen agree.
TEST_F(ViewTest, ADeletedViewTakesItsOwnCurves) {
    zy_tag_t own = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_copy_view(view("FRONT"), "OWN", &own));
    const double c[6] = {0, 0, 0, 10, 0, 0};
    const zy_tag_t mine = ES_create_line_in_part(0, c), model = ES_create_line_in_part(0, c);
    ASSERT_EQ(0, ZY_VIEW_convert_to_view(own, mine));
    ASSERT_EQ(0, ZY_OBJ_set_name(mine, "MINE"));
    ASSERT_EQ(0, ZY_OBJ_set_name(model, "MODEL"));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    int reason = -1;
    ZY_VIEW_delete(own, &reason);
    ASSERT_EQ(0, reason);
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(mine));
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(model));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_NE(nullptr, TAG_ask_pointer_of_tag(mine));
    EXPECT_EQ(own, VDE_ask_owning_view(mine));
    ZY_VIEW_delete(own, &reason);
    ASSERT_EQ(0, reason);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t found = NULL_TAG;
    EXPECT_EQ(0, ZY_OBJ_cycle_by_name("MINE", &found));
    EXPECT_EQ(NULL_TAG, found);
    EXPECT_EQ(0, ZY_OBJ_cycle_by_name("MODEL", &found));
    EXPECT_NE(NULL_TAG, found);
}

TEST_F(ViewTest, XyClipStoredAndCurrent) {
    zy_tag_t top = view("TOP");
    const double equal_x[4] = {2, 2, -1, 1};
    EXPECT_EQ(0, ZY_VIEW_set_xy_clip(top, equal_x));
    EXPECT_EQ(std::vector<double>(equal_x, equal_x + 4), clip_of(NULL_TAG));
    const double bad[][4] = {{0, 1, 3, 2}, {3, 2, 0, 1}, {kNaN, 1, 0, 1}, {0, INFINITY, 0, 1}};
    for (const auto& b : bad) EXPECT_EQ(1105005, ZY_VIEW_set_xy_clip(top, b));
    EXPECT_EQ(1105005, ZY_VIEW_set_xy_clip(top, nullptr));
    EXPECT_EQ(1105005, ZY_VIEW_ask_xy_clip(top, nullptr));
    EXPECT_EQ(1170013, ZY_VIEW_ask_xy_clip(part_, nullptr));
    EXPECT_EQ(std::vector<double>(equal_x, equal_x + 4), clip_of(top));

    const double clip[4] = {-10, 10, -5, 5};
    ASSERT_EQ(0, ZY_VIEW_set_xy_clip(top, clip));
    ASSERT_EQ(0, HOST_TEST_pan_zoom_view(top, 3, -1, 2));
    const std::vector<double> panned = {-17, 23, -11, 9};
    EXPECT_EQ(std::vector<double>(clip, clip + 4), clip_of(top));
    EXPECT_EQ(panned, clip_of(top, true));
    // A view that is not displayed shows its stored clip.
    zy_tag_t copy = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_copy_view(top, "SIDE", &copy));
    EXPECT_NE(0, HOST_TEST_pan_zoom_view(copy, 1, 1, 1));
    EXPECT_EQ(clip_of(copy), clip_of(copy, true));

    ASSERT_EQ(0, ZY_VIEW_save_all_active_views());
    EXPECT_EQ(panned, clip_of(top));
    EXPECT_EQ(panned, clip_of(top, true));
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(panned, clip_of(view("TOP")));
}

TEST_F(ViewTest, XyClipUndo) {
    zy_tag_t top = view("TOP");
    std::vector<double> before = clip_of(top);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "clip", &mark));
    const double clip[4] = {0, 1, 0, 1};
    ASSERT_EQ(0, ZY_VIEW_set_xy_clip(top, clip));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(before, clip_of(top));
}

TEST_F(ViewTest, BreakLineAndExpansion) {
    zy_logical_t has = -1;
    EXPECT_EQ(1105004, ZY_VIEW_has_break_line(NULL_TAG, &has));
    EXPECT_EQ(1105004, ZY_VIEW_has_break_line(view("TOP"), &has));
    zy_tag_t member = member_view();
    ASSERT_EQ(0, ZY_VIEW_has_break_line(member, &has));
    EXPECT_EQ(0, has);
    ASSERT_EQ(0, HOST_TEST_set_view_boundary(member, {-10, -10, 10, -10, 10, 10, -10, 10}));
    ASSERT_EQ(0, ZY_VIEW_has_break_line(member, &has));
    EXPECT_EQ(1, has);
    EXPECT_EQ(1105005, ZY_VIEW_has_break_line(member, nullptr));
    const std::string name = VIEW__view_of_tag(member)->Name();
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_ask_tag_of_view_name(name.c_str(), &again));
    ASSERT_EQ(0, ZY_VIEW_has_break_line(again, &has));
    EXPECT_EQ(1, has);

    bool expanded = true;
    ASSERT_EQ(0, ZY_VIEW_is_expanded(&expanded));
    EXPECT_FALSE(expanded);
    ASSERT_EQ(0, ZY_VIEW_expand_view(view("FRONT")));
    ASSERT_EQ(0, ZY_VIEW_is_expanded(&expanded));
    EXPECT_TRUE(expanded);
    zy_tag_t work = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_ask_work_view(&work));
    EXPECT_EQ(view("FRONT"), work);
    ASSERT_EQ(0, ZY_VIEW_unexpand_work_view());
    ASSERT_EQ(0, ZY_VIEW_is_expanded(&expanded));
    EXPECT_FALSE(expanded);
    ASSERT_EQ(0, ZY_VIEW_expand_work_view());
    ASSERT_EQ(0, ZY_VIEW_is_expanded(&expanded));
    EXPECT_TRUE(expanded);
    EXPECT_EQ(1105004, ZY_VIEW_is_expanded(nullptr));
}

TEST_F(ViewTest, MapModelToDrawingAndBack) {
    zy_tag_t member = member_view();
    auto* v = VIEW__view_of_tag(member);
    double rows[9];
    ES_ask_elements_of_matrix(v->matrix, rows);
    const double p[3] = {12, -7, 3};
    double sheet[2] = {0, 0};
    ASSERT_EQ(0, ZY_VIEW_map_model_to_drawing(member, p, sheet));
    double d[3] = {p[0] - v->center[0], p[1] - v->center[1], p[2] - v->center[2]};
    for (int i = 0; i < 2; ++i) {
        double along = rows[3 * i] * d[0] + rows[3 * i + 1] * d[1] + rows[3 * i + 2] * d[2];
        EXPECT_NEAR(v->ref_point[i] + v->scale * along, sheet[i], 1e-9);
    }
    EXPECT_NEAR(200 + 2 * (12 - v->center[0]), sheet[0], 1e-9);  // TOP: X along x
    double back[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_VIEW_map_drawing_to_model(member, sheet, back));
    EXPECT_NEAR(p[0], back[0], 1e-9);
    EXPECT_NEAR(p[1], back[1], 1e-9);
    EXPECT_NEAR(v->center[2], back[2], 1e-9);  // onto the plane of the centre
    for (zy_tag_t bad : {NULL_TAG, view("TOP"), part_}) {
        EXPECT_EQ(1170013, ZY_VIEW_map_model_to_drawing(bad, p, sheet));
        EXPECT_EQ(1170013, ZY_VIEW_map_drawing_to_model(bad, sheet, back));
    }
    EXPECT_EQ(1105005, ZY_VIEW_map_model_to_drawing(member, nullptr, sheet));
    EXPECT_EQ(1105006, ZY_VIEW_map_model_to_drawing(member, p, nullptr));
    EXPECT_EQ(1105005, ZY_VIEW_map_drawing_to_model(member, nullptr, back));
    EXPECT_EQ(1105006, ZY_VIEW_map_drawing_to_model(member, sheet, nullptr));
}

TEST_F(ViewTest, OlderModelViewsReadAsType7) {
    ASSERT_EQ(0, ZY_PART_close_all());
    std::string p = path("views_v2.prt");
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/views_v2.prt", p);
    ZY_PART_load_status_s ls;
    zy_tag_t opened = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(p.c_str(), &opened, &ls));
    ZY_PART_free_load_status(&ls);
    part_ = opened;
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_VIEW_ask_type(ES_find_existing_view(opened, "TOP"), &type, &subtype));
    EXPECT_EQ(7, type);
}

long view_test_live_blocks() { return view_support_live_blocks(); }

// A member view whose boundary is the square |x|, |y| <= 10.
class ViewClipTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        member_ = member_view();
        ASSERT_EQ(0, HOST_TEST_set_view_boundary(member_, {-10, -10, 10, -10, 10, 10, -10, 10}));
        ASSERT_EQ(0, ZY_VIEW_begin_view_clipping(member_, &session_));
    }
    void TearDown() override {
        if (session_) { EXPECT_EQ(0, ZY_VIEW_end_view_clipping(session_, member_)); }
        ViewTest::TearDown();
    }
    std::vector<std::vector<double>> clip(std::vector<double> pts, int* status_out = nullptr) {
        ZY_VIEW_polyline_t in{pts.data(), static_cast<int>(pts.size() / 3)};
        ZY_VIEW_polyline_t* out = nullptr;
        int n = -1, status = -1;
        EXPECT_EQ(0, ZY_VIEW_clip_polyline_to_view(member_, session_, &in, &out, &n, &status));
        std::vector<std::vector<double>> pieces;
        for (int i = 0; i < n; ++i) {
            pieces.emplace_back(out[i].points, out[i].points + 3 * out[i].num_points);
            ZY_free(out[i].points);
        }
        ZY_free(out);
        if (status_out) *status_out = status;
        return pieces;
    }
    zy_tag_t member_ = NULL_TAG;
    void* session_ = nullptr;
};

TEST_F(ViewClipTest, PolylinesCutAtTheBoundary) {
    long blocks = view_test_live_blocks();
    int status = 0;
    auto pieces = clip({-20, 0, 0, 0, 0, 2, 0, 20, 2}, &status);
    EXPECT_EQ(2, status);
    ASSERT_EQ(1u, pieces.size());
    std::vector<double> want = {-10, 0, 1, 0, 0, 2, 0, 10, 2};
    ASSERT_EQ(want.size(), pieces[0].size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(want[i], pieces[0][i], 1e-12) << i;

    pieces = clip({-5, -5, 0, 15, -5, 0, 15, 5, 0, -5, 5, 0}, &status);
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ((std::vector<double>{-5, -5, 0, 10, -5, 0}), pieces[0]);
    EXPECT_EQ((std::vector<double>{10, 5, 0, -5, 5, 0}), pieces[1]);

    pieces = clip({-1, -1, 0, 1, 1, 0, 2, -3, 0}, &status);  // inside: one piece, as given
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ((std::vector<double>{-1, -1, 0, 1, 1, 0, 2, -3, 0}), pieces[0]);

    pieces = clip({20, 20, 0, 30, 20, 0}, &status);  // nothing shows
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(0, status);
    EXPECT_EQ(blocks, view_test_live_blocks());
}

TEST_F(ViewClipTest, ArcsKeepTheirCircle) {
    long blocks = view_test_live_blocks();
    ZY_VIEW_arc_t arc{{0, 0, 1}, 12, 0, M_PI / 2};
    ZY_VIEW_arc_t* out = nullptr;
    int n = 0, status = 0;
    ASSERT_EQ(0, ZY_VIEW_clip_arc_to_view(member_, session_, &arc, &out, &n, &status));
    EXPECT_EQ(2, status);
    ASSERT_EQ(1, n);
    EXPECT_NEAR(std::acos(10.0 / 12), out[0].start_angle, 1e-12);
    EXPECT_NEAR(std::asin(10.0 / 12), out[0].end_angle, 1e-12);
    EXPECT_EQ(12, out[0].radius);
    EXPECT_EQ(1, out[0].center[2]);
    ZY_free(out);

    ZY_VIEW_arc_t whole{{0, 0, 0}, 5, 1, 7};
    ASSERT_EQ(0, ZY_VIEW_clip_arc_to_view(member_, session_, &whole, &out, &n, &status));
    ASSERT_EQ(1, n);
    EXPECT_EQ(1, out[0].start_angle);
    EXPECT_EQ(7, out[0].end_angle);
    ZY_free(out);

    ZY_VIEW_arc_t away{{100, 0, 0}, 5, 0, 6};
    out = reinterpret_cast<ZY_VIEW_arc_t*>(&arc);
    ASSERT_EQ(0, ZY_VIEW_clip_arc_to_view(member_, session_, &away, &out, &n, &status));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, status);
    EXPECT_EQ(blocks, view_test_live_blocks());
}

TEST_F(ViewClipTest, GeometryChecks) {
    int status = -1;
    const double inside[3] = {1, 2, 3}, outside[3] = {11, 0, 0}, edge[3] = {1e8, 0, 0}, far[3] = {1.0000001e8, 0, 0};
    ASSERT_EQ(0, ZY_VIEW_clip_point_to_view(member_, session_, inside, &status));
    EXPECT_EQ(2, status);
    ASSERT_EQ(0, ZY_VIEW_clip_point_to_view(member_, session_, outside, &status));
    EXPECT_EQ(1, status);
    EXPECT_EQ(0, ZY_VIEW_clip_point_to_view(member_, session_, edge, &status));
    EXPECT_EQ(1170032, ZY_VIEW_clip_point_to_view(member_, session_, far, &status));
    const double nan_point[3] = {kNaN, 0, 0};
    EXPECT_EQ(1170032, ZY_VIEW_clip_point_to_view(member_, session_, nan_point, &status));

    struct ArcCase {
        ZY_VIEW_arc_t arc;
        int code;
    } arcs[] = {
        {{{0, 0, 0}, 0.005, 0, 1}, 1170028},  {{{0, 0, 0}, kNaN, 0, 1}, 1170028},
        {{{0, 0, 0}, 1, 1, 1}, 1170029},      {{{0, 0, 0}, 1, -1, 1}, 1170029},
        {{{0, 0, 0}, 1, 0, INFINITY}, 1170029}, {{{kNaN, 0, 0}, 1, 0, 1}, 1170027},
    };
    for (const ArcCase& c : arcs) {
        ZY_VIEW_arc_t* out = nullptr;
        int n = 5;
        status = 5;
        EXPECT_EQ(c.code, ZY_VIEW_clip_arc_to_view(member_, session_, &c.arc, &out, &n, &status));
        EXPECT_EQ(nullptr, out);
        EXPECT_EQ(0, n);
        EXPECT_EQ(0, status);
    }
    double one[3] = {0, 0, 0};
    double bad_pts[6] = {0, 0, 0, kNaN, 0, 0};
    ZY_VIEW_polyline_t polys[] = {{one, 1}, {nullptr, 2}, {bad_pts, 2}};
    for (const ZY_VIEW_polyline_t& p : polys) {
        ZY_VIEW_polyline_t* out = nullptr;
        int n = 0;
        EXPECT_EQ(1170030, ZY_VIEW_clip_polyline_to_view(member_, session_, &p, &out, &n, &status));
        EXPECT_EQ(nullptr, out);
    }
}

TEST_F(ViewClipTest, Sessions) {
    void* other = nullptr;
    EXPECT_EQ(1105004, ZY_VIEW_begin_view_clipping(view("TOP"), &other));
    EXPECT_EQ(1105004, ZY_VIEW_begin_view_clipping(NULL_TAG, &other));
    EXPECT_EQ(1170036, ZY_VIEW_begin_view_clipping(member_, nullptr));
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_of_view(member_, &d));
    zy_tag_t second = NULL_TAG;
    {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {100, 100};
        ASSERT_EQ(0, ZY_DRAW_import_view(d, view("FRONT"), ref, &vi, &second));
        ASSERT_EQ(0, ZY_DRAW_set_display_state(ZY_DRAW_MODELING_VIEW));
    }
    EXPECT_EQ(1170033, ZY_VIEW_begin_view_clipping(second, &other));
    EXPECT_EQ(1170036, ZY_VIEW_end_view_clipping(nullptr, member_));
    EXPECT_EQ(1105004, ZY_VIEW_end_view_clipping(session_, NULL_TAG));
    EXPECT_EQ(1170035, ZY_VIEW_end_view_clipping(session_, second));
    int status = 7;
    const double p[3] = {0, 0, 0};
    EXPECT_EQ(1170035, ZY_VIEW_clip_point_to_view(second, session_, p, &status));
    EXPECT_EQ(7, status);
    double stack_record[13] = {0};
    EXPECT_EQ(1170035, ZY_VIEW_clip_point_to_view(member_, stack_record, p, &status));

    long blocks = view_test_live_blocks();
    ASSERT_EQ(0, ZY_VIEW_end_view_clipping(session_, member_));
    EXPECT_EQ(blocks - 1, view_test_live_blocks());  // the end call frees the session
    EXPECT_EQ(1170035, ZY_VIEW_clip_point_to_view(member_, session_, p, &status));
    EXPECT_EQ(1170035, ZY_VIEW_end_view_clipping(session_, member_));
    session_ = nullptr;
}

std::vector<zy_tag_t> view_test_set_views(zy_tag_t set) {
    int n = -1;
    zy_tag_t* views = nullptr;
    EXPECT_EQ(0, ZY_VIEW_ask_views_of_view_set(set, &n, &views));
    std::vector<zy_tag_t> out(views, views + (n > 0 ? n : 0));
    ZY_free(views);
    return out;
}

std::vector<double> view_test_rows(zy_tag_t view) {
    std::vector<double> r(9);
    ES_ask_elements_of_matrix(VIEW__view_of_tag(view)->matrix, r.data());
    return r;
}

// Rows orthonormal and right-handed (Z = X x Y).
void view_test_expect_frame(const std::vector<double>& r) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double d = r[3 * i] * r[3 * j] + r[3 * i + 1] * r[3 * j + 1] + r[3 * i + 2] * r[3 * j + 2];
            EXPECT_NEAR(i == j ? 1.0 : 0.0, d, 1e-12);
        }
    EXPECT_NEAR(r[6], r[1] * r[5] - r[2] * r[4], 1e-12);
    EXPECT_NEAR(r[7], r[2] * r[3] - r[0] * r[5], 1e-12);
    EXPECT_NEAR(r[8], r[0] * r[4] - r[1] * r[3], 1e-12);
}

TEST_F(ViewTest, ViewSetCodes) {
    zy_tag_t own = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_copy_view(view("FRONT"), "OWN", &own));
    zy_tag_t member = member_view();
    const int three_and_base[] = {3, 0}, minus[] = {-1}, nine[] = {9};
    struct Case {
        const char* name;
        zy_tag_t view;
        int base, n;
        const int* more;
        int code;
    } cases[] = {
        {"S1", own, 9, 0, nullptr, 1170059},     {"S1", own, -1, 0, nullptr, 1170059},
        {"S1", own, 0, 2, three_and_base, 1170060}, {"S1", own, 0, 1, minus, 1170059},
        {"S1", own, 0, 1, nine, 1170059},        {"S1", view("TOP"), 0, 0, nullptr, 1170013},
        {"S1", member, 0, 0, nullptr, 1170013},  {"S1", NULL_TAG, 0, 0, nullptr, 1170041},
        {"S1", part_, 0, 0, nullptr, 1170013},   {"", own, 0, 0, nullptr, 1170052},
        {nullptr, own, 0, 0, nullptr, 1170052},  {"A B", own, 0, 0, nullptr, 1170052},
        {"S1", own, 0, 1, nullptr, 1105008},
    };
    for (const Case& c : cases) {
        zy_tag_t set = 99;
        EXPECT_EQ(c.code, ZY_VIEW_create_view_set(c.name, c.view, c.base, c.n, c.more, &set)) << c.code;
        EXPECT_EQ(NULL_TAG, set);
    }
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_create_view_set("S1", own, 1, 0, nullptr, &set));
    zy_tag_t again = NULL_TAG;
    EXPECT_EQ(1170052, ZY_VIEW_create_view_set("s1", own, 1, 0, nullptr, &again));
    zy_tag_t found = 99;
    EXPECT_EQ(1170052, ZY_VIEW_ask_view_set_by_name("", &found));
    EXPECT_EQ(NULL_TAG, found);
    EXPECT_EQ(0, ZY_VIEW_ask_view_set_by_name("NOPE", &found));
    EXPECT_EQ(NULL_TAG, found);
    EXPECT_EQ(0, ZY_VIEW_ask_view_set_by_name("s1", &found));
    EXPECT_EQ(set, found);
    for (int o : {-1, 9}) {
        EXPECT_EQ(1170059, ZY_VIEW_add_to_view_set(set, o));
        EXPECT_EQ(1170059, ZY_VIEW_remove_from_view_set(set, o));
        EXPECT_EQ(1170059, ZY_VIEW_set_base_view_of_view_set(set, o));
    }
    EXPECT_EQ(1170013, ZY_VIEW_delete_view_set(own));
    EXPECT_EQ(1170041, ZY_VIEW_delete_view_set(NULL_TAG));
    zy_tag_t base = NULL_TAG;
    EXPECT_EQ(1170041, ZY_VIEW_ask_base_view_of_view_set(NULL_TAG, &base));

    // A view of a part that is not displayed.
    zy_tag_t first_part = part_;
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_NE(first_part, other);
    EXPECT_EQ(1170058, ZY_VIEW_create_view_set("S2", own, 1, 0, nullptr, &again));
}

TEST_F(ViewTest, ViewSetViewsAndOrientations) {
    zy_tag_t own = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_copy_view(view("FRONT"), "OWN", &own));
    VIEW__view_of_tag(own)->scale = 3;
    const int more[] = {0, 2, 6, 2};
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_create_view_set("SET1", own, 1, 4, more, &set));
    std::vector<zy_tag_t> views = view_test_set_views(set);
    ASSERT_EQ(4u, views.size());
    EXPECT_EQ(own, views[0]);
    const int orient[] = {1, 0, 2, 6};
    for (size_t i = 1; i < views.size(); ++i) {
        std::vector<double> want(9);
        VIEW_SET_standard_rows(orient[i], want.data());
        std::vector<double> got = view_test_rows(views[i]);
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(want[k], got[k], 1e-12) << i << " " << k;
        view_test_expect_frame(got);
        EXPECT_EQ(3, VIEW__view_of_tag(views[i])->scale);
    }
    EXPECT_EQ("SET1_TOP", VIEW__view_of_tag(views[1])->Name());

    EXPECT_EQ(0, ZY_VIEW_add_to_view_set(set, 2));  // present
    EXPECT_EQ(0, ZY_VIEW_remove_from_view_set(set, 5));  // absent
    EXPECT_EQ(views, view_test_set_views(set));
    EXPECT_EQ(1170060, ZY_VIEW_remove_from_view_set(set, 1));
    int reason = -1;
    ZY_VIEW_delete(own, &reason);
    EXPECT_EQ(4, reason);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "set", &mark));
    ASSERT_EQ(0, ZY_VIEW_add_to_view_set(set, 8));
    EXPECT_EQ(5u, view_test_set_views(set).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(views, view_test_set_views(set));

    ASSERT_EQ(0, ZY_VIEW_set_base_view_of_view_set(set, 2));
    zy_tag_t base = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_ask_base_view_of_view_set(set, &base));
    EXPECT_EQ(views[2], base);
    EXPECT_EQ(0, ZY_VIEW_remove_from_view_set(set, 1));
    EXPECT_EQ(3u, view_test_set_views(set).size());

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_ask_view_set_by_name("SET1", &found));
    ASSERT_NE(NULL_TAG, found);
    std::vector<zy_tag_t> after = view_test_set_views(found);
    ASSERT_EQ(3u, after.size());
    EXPECT_EQ("SET1_RIGHT", VIEW__view_of_tag(after[0])->Name());
    ASSERT_EQ(0, ZY_VIEW_delete_view_set(found));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(found));
    for (zy_tag_t v : after) EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(v));
}

TEST_F(ViewTest, ViewSetFromATurnedBase) {
    // Rows of FRONT turned 30 degrees about the model's Z.
    std::vector<double> front(9), turned(9);
    VIEW_SET_standard_rows(1, front.data());
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    for (int i = 0; i < 3; ++i) {
        turned[3 * i] = c * front[3 * i] - s * front[3 * i + 1];
        turned[3 * i + 1] = s * front[3 * i] + c * front[3 * i + 1];
        turned[3 * i + 2] = front[3 * i + 2];
    }
    zy_tag_t base = HOST_TEST_create_model_view(part_, "TURNED", turned.data());
    ASSERT_NE(NULL_TAG, base);
    const int more[] = {0, 7};
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_create_view_set("TS", base, 1, 2, more, &set));
    std::vector<zy_tag_t> views = view_test_set_views(set);
    ASSERT_EQ(3u, views.size());
    for (size_t i = 1; i < 3; ++i) {
        std::vector<double> got = view_test_rows(views[i]);
        view_test_expect_frame(got);
        // The member shows the model turned as the base does: its rows times
        // the standard orientation's transpose equal the base's rows times
        // the base orientation's.
        std::vector<double> so(9);
        VIEW_SET_standard_rows(more[i - 1], so.data());
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) {
                double a = 0, b = 0;
                for (int j = 0; j < 3; ++j) {
                    a += got[3 * r + j] * so[3 * k + j];
                    b += turned[3 * r + j] * front[3 * k + j];
                }
                EXPECT_NEAR(b, a, 1e-12);
            }
    }
}

}  // namespace zyt_view_test
