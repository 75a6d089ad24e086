// Drawing sheets and member views through the interface: names, sizes,
// units and projection angles of drawings; views placed on a sheet with the
// model's hidden-line projection, read back through the sheet's walk; the
// update, undo and reopening of what the views show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "view_support.h"
#include "host/disp/disp.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/kernel/projection.h"
#include "host/session/session.h"
#include "host/topo/topo.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_modl_exp.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_draw_test {

struct Box2 {
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    double width() const { return hi[0] - lo[0]; }
    double height() const { return hi[1] - lo[1]; }
    void add(double x, double y) {
        lo[0] = std::min(lo[0], x);
        lo[1] = std::min(lo[1], y);
        hi[0] = std::max(hi[0], x);
        hi[1] = std::max(hi[1], y);
    }
};

ZY_DRAW_info_t a3_third_angle() {
    ZY_DRAW_info_t info{};
    info.size_state = ZY_DRAW_METRIC_SIZE;
    info.size.size_code = 2;
    info.drawing_scale = 1.0;
    info.units = ZY_PART_METRIC;
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    return info;
}

class DrawTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        blk_ = holed_block();
        ASSERT_FALSE(HasFailure());
    }
    zy_tag_t drawing(const char* name = "SHEET1") {
        ZY_DRAW_info_t info = a3_third_angle();
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>(name), &info, &d));
        return d;
    }
    zy_tag_t import(zy_tag_t d, const char* model_view, double x, double y, double scale = 1.0, bool faceted = false) {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = scale;
        vi.import_option_5 = faceted;
        double ref[2] = {x, y};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(d, ES_find_existing_view(part_, model_view), ref, &vi, &v));
        return v;
    }
    zy_tag_t ortho(zy_tag_t d, zy_tag_t parent, int dir, double x, double y) {
        double ref[2] = {x, y};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_add_orthographic_view(d, parent, dir, ref, &v));
        return v;
    }
    // What a view shows on the sheet.
    std::vector<DRAW_sheet_curve_s> shown(zy_tag_t view) { return view_support_shown(view); }
    Box2 visible_box(zy_tag_t view) {
        Box2 b;
        for (const DRAW_sheet_curve_s& c : shown(view))
            if (c.visible)
                for (size_t i = 0; i + 1 < c.points.size(); i += 2) b.add(c.points[i], c.points[i + 1]);
        return b;
    }
    int count(zy_tag_t view, bool visible, int curve_type) {
        int n = 0;
        for (const DRAW_sheet_curve_s& c : shown(view)) n += c.visible == visible && c.curve_type == curve_type;
        return n;
    }
    int edit(const char* text) { return ZY_MODL_edit_exp(const_cast<char*>(text)); }

    zy_tag_t blk_ = NULL_TAG;
};

// --- The code table ---------------------------------------------------------------

TEST_F(DrawTest, CodeTableGivesItsTextsAndNoneForItsGaps) {
    EXPECT_EQ("Drawing name is invalid.", fail_text(1405084));
    EXPECT_EQ("One or more views have associative view scales.", fail_text(1405900));
    EXPECT_EQ("Warning: The parent view is out of date.", fail_text(1405901));
    EXPECT_EQ("Curve belongs to a sketch.", fail_text(1405107));
    char text[133];
    EXPECT_EQ(1, ZY_get_fail_message(1405103, text));
    EXPECT_STREQ("NO error text found for error 1405103", text);
}

// --- Sheets ------------------------------------------------------------------------

struct NameCase {
    const char* what;
    const char* name;
    int code;
};
class DrawNames : public DrawTest, public ::testing::WithParamInterface<NameCase> {};
TEST_P(DrawNames, CreateChecksTheName) {
    const NameCase& c = GetParam();
    zy_tag_t first = drawing("FIRST");
    ZY_DRAW_info_t info = a3_third_angle();
    zy_tag_t d = 77;
    EXPECT_EQ(c.code, ZY_DRAW_create_drawing(const_cast<char*>(c.name), &info, &d)) << c.what;
    if (c.code == 1405091) { EXPECT_EQ(first, d) << "the existing drawing is given back"; }
    if (c.code == 0) {
        EXPECT_NE(NULL_TAG, d);
        zy_tag_t current = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_ask_current_drawing(&current));
        EXPECT_EQ(d, current);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawNames,
    ::testing::Values(NameCase{"30 characters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", 0},
                      NameCase{"31 characters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345", 1405084},
                      NameCase{"empty", "", 1405084}, NameCase{"null", nullptr, 1405084},
                      NameCase{"a blank", "MY SHEET", 1405084}, NameCase{"a view-style name", "SHEET@1", 1405084},
                      NameCase{"the name of a drawing", "first", 1405091}));

TEST_F(DrawTest, RenameChecksNamesAndNamesTheSheetView) {
    zy_tag_t d = drawing("SHEET1");
    drawing("SHEET2");
    EXPECT_EQ(1405091, ZY_DRAW_rename_drawing(d, const_cast<char*>("sheet2")));
    EXPECT_EQ(1405092, ZY_DRAW_rename_drawing(d, const_cast<char*>("FRONT"))) << "a model view's name";
    EXPECT_EQ(1405084, ZY_DRAW_rename_drawing(d, const_cast<char*>("")));
    EXPECT_EQ(1405084, ZY_DRAW_rename_drawing(d, const_cast<char*>("BAD NAME")));
    EXPECT_EQ(1405022, ZY_DRAW_rename_drawing(ES_find_existing_view(part_, "TOP"), const_cast<char*>("X")))
        << "only a drawing is renamed";
    ASSERT_EQ(0, ZY_DRAW_rename_drawing(d, const_cast<char*>("Main")));
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_view_of_drawing(d, &sheet));
    EXPECT_EQ("MAIN", TAG_ask_pointer_of_tag(d)->Name());
    EXPECT_EQ("MAIN@0", TAG_ask_pointer_of_tag(sheet)->Name());
    zy_tag_t of = NULL_TAG;
    EXPECT_EQ(0, ZY_DRAW_ask_drawing_of_view(sheet, &of));
    EXPECT_EQ(d, of);
}

struct InfoCase {
    const char* what;
    int size_state, code;
    double h, w;
    int units, projection;
    int result;
};
class DrawInfoRecords : public DrawTest, public ::testing::WithParamInterface<InfoCase> {};
TEST_P(DrawInfoRecords, CreateChecksTheRecord) {
    const InfoCase& c = GetParam();
    ZY_DRAW_info_t info = a3_third_angle();
    info.size_state = c.size_state;
    if (c.size_state == ZY_DRAW_CUSTOM_SIZE) {
        info.size.custom_size[0] = c.h;
        info.size.custom_size[1] = c.w;
    } else {
        info.size.size_code = c.code;
    }
    info.units = c.units;
    info.projection_angle = c.projection;
    zy_tag_t d = NULL_TAG;
    EXPECT_EQ(c.result, ZY_DRAW_create_drawing(const_cast<char*>("D1"), &info, &d)) << c.what;
    if (c.result) return;
    ZY_DRAW_info_t back{};
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(d, &back));
    EXPECT_EQ(c.units, back.units);
    EXPECT_EQ(c.projection, back.projection_angle);
    if (c.size_state == ZY_DRAW_CUSTOM_SIZE) {
        EXPECT_EQ(ZY_DRAW_CUSTOM_SIZE, back.size_state);
        EXPECT_DOUBLE_EQ(c.h, back.size.custom_size[0]);
        EXPECT_DOUBLE_EQ(c.w, back.size.custom_size[1]);
    }
}
const double kNaN = std::nan("");
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawInfoRecords,
    ::testing::Values(InfoCase{"A3 third angle", 0, 2, 0, 0, 1, 2, 0},
                      InfoCase{"custom first angle", 2, 0, 100, 200, 1, 1, 0},
                      InfoCase{"English J", 1, 8, 0, 0, 2, 2, 0},
                      InfoCase{"metric code 6", 0, 6, 0, 0, 1, 2, 1405096},
                      InfoCase{"English code 0", 1, 0, 0, 0, 2, 2, 1405096},
                      InfoCase{"custom zero", 2, 0, 0, 200, 1, 2, 1405097},
                      InfoCase{"custom negative", 2, 0, 100, -1, 1, 2, 1405097},
                      InfoCase{"custom not finite", 2, 0, kNaN, 200, 1, 2, 1405097},
                      InfoCase{"size state 3", 3, 1, 0, 0, 1, 2, 1405097},
                      InfoCase{"units 3", 0, 2, 0, 0, 3, 2, 1405095},
                      InfoCase{"projection 0", 0, 2, 0, 0, 1, 0, 1405046}));

TEST_F(DrawTest, AMetricSizeCodeWithEnglishUnitsTakesTheEnglishTable) {
    ZY_DRAW_info_t info = a3_third_angle();
    info.size.size_code = 1;
    info.units = ZY_PART_ENGLISH;
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("D1"), &info, &d));
    ZY_DRAW_info_t back{};
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(d, &back));
    EXPECT_EQ(ZY_DRAW_ENGLISH_SIZE, back.size_state);
    EXPECT_EQ(1, back.size.size_code) << "English A, 8.5 x 11";
}

TEST_F(DrawTest, InfoRoundTripsAndChecksItsRecord) {
    zy_tag_t d = drawing();
    ZY_DRAW_info_t info{};
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(NULL_TAG, &info));
    EXPECT_EQ(ZY_DRAW_METRIC_SIZE, info.size_state);
    EXPECT_EQ(2, info.size.size_code);
    EXPECT_DOUBLE_EQ(1.0, info.drawing_scale);

    info.size_state = ZY_DRAW_CUSTOM_SIZE;
    info.size.custom_size[0] = 300;
    info.size.custom_size[1] = 500;
    info.drawing_scale = 0.5;
    ASSERT_EQ(0, ZY_DRAW_set_drawing_info(d, &info));
    ZY_DRAW_info_t back{};
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(d, &back));
    EXPECT_EQ(ZY_DRAW_CUSTOM_SIZE, back.size_state);
    EXPECT_DOUBLE_EQ(500, back.size.custom_size[1]);
    EXPECT_DOUBLE_EQ(0.5, back.drawing_scale);

    ZY_DRAW_info_t bad = back;
    bad.size_state = ZY_DRAW_METRIC_SIZE;
    bad.size.size_code = 9;
    EXPECT_EQ(1405096, ZY_DRAW_set_drawing_info(d, &bad));
    bad = back;
    bad.drawing_scale = std::nan("");
    EXPECT_EQ(1405046, ZY_DRAW_set_drawing_info(d, &bad)) << "a scale that is not finite";
    bad = back;
    bad.units = 0;
    EXPECT_EQ(1405095, ZY_DRAW_set_drawing_info(d, &bad));

    // An English size on a metric drawing is given in millimetres.
    ZY_DRAW_info_t english = back;
    english.size_state = ZY_DRAW_ENGLISH_SIZE;
    english.size.size_code = 1;
    ASSERT_EQ(0, ZY_DRAW_set_drawing_info(d, &english));
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(d, &back));
    EXPECT_EQ(ZY_DRAW_CUSTOM_SIZE, back.size_state);
    EXPECT_NEAR(8.5 * 25.4, back.size.custom_size[0], 1e-9);
    EXPECT_EQ(1105005, ZY_DRAW_ask_drawing_info(NULL_TAG, nullptr));
}

TEST_F(DrawTest, ProjectionChangeIsRefusedWithOrthographicViews) {
    zy_tag_t d = drawing();
    zy_tag_t front = import(d, "FRONT", 100, 100);
    ZY_DRAW_info_t info{};
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(d, &info));
    info.projection_angle = ZY_DRAW_FIRST_ANGLE_PROJECTION;
    EXPECT_EQ(0, ZY_DRAW_set_drawing_info(d, &info)) << "an imported view does not hold the angle";
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    ASSERT_EQ(0, ZY_DRAW_set_drawing_info(d, &info));
    ortho(d, front, ZY_DRAW_PROJECT_ABOVE, 100, 200);
    EXPECT_EQ(0, ZY_DRAW_set_drawing_info(d, &info)) << "the same angle";
    info.projection_angle = ZY_DRAW_FIRST_ANGLE_PROJECTION;
    EXPECT_EQ(1405046, ZY_DRAW_set_drawing_info(d, &info));
}

TEST_F(DrawTest, AssociativeScalesWarnAfterTheChange) {
    zy_tag_t d = drawing();
    zy_tag_t top = import(d, "TOP", 100, 100);
    ASSERT_EQ(0, HOST_TEST_set_view_associative_scale(top, 1));
    ZY_DRAW_info_t info{};
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(d, &info));
    info.drawing_scale = 2.0;
    EXPECT_EQ(1405900, ZY_DRAW_set_drawing_info(d, &info));
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(d, &info));
    EXPECT_DOUBLE_EQ(2.0, info.drawing_scale) << "the change stands";
    EXPECT_DOUBLE_EQ(2.0, VIEW__view_of_tag(top)->scale);
    EXPECT_EQ(1405900, ZY_DRAW_set_dwg_info_nocheck(d, &info));
}

TEST_F(DrawTest, ListsDrawingsAndViews) {
    int n = -1;
    ASSERT_EQ(0, ZY_DRAW_ask_num_drawings(&n));
    EXPECT_EQ(0, n);
    zy_tag_t d = drawing();
    zy_tag_t* views = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_views(d, &n, &views));
    EXPECT_EQ(0, n);
    ASSERT_NE(nullptr, views) << "an array also for no views";
    ZY_free(views);
    zy_tag_t top = import(d, "TOP", 100, 100);
    ASSERT_EQ(0, ZY_DRAW_ask_views(NULL_TAG, &n, nullptr));
    EXPECT_EQ(1, n);
    ASSERT_EQ(0, ZY_DRAW_ask_views(d, &n, &views));
    ASSERT_EQ(1, n);
    EXPECT_EQ(top, views[0]);
    ZY_free(views);
    zy_tag_t* all = nullptr;
    drawing("SHEET2");
    ASSERT_EQ(0, ZY_DRAW_ask_drawings(&n, &all));
    EXPECT_EQ(2, n);
    ZY_free(all);
}

TEST_F(DrawTest, DeletingTheShownDrawingIsRefused) {
    zy_tag_t d1 = drawing("SHEET1");
    zy_tag_t d2 = drawing("SHEET2");
    EXPECT_EQ(1405093, ZY_DRAW_delete_drawing(d2));
    EXPECT_EQ(0, ZY_DRAW_delete_drawing(d1));
    int n = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_num_drawings(&n));
    EXPECT_EQ(1, n);
    EXPECT_EQ(0, ZY_DRAW_open_drawing(d2));
    EXPECT_EQ(1405045, ZY_DRAW_open_drawing(NULL_TAG));
    EXPECT_EQ(1405022, ZY_DRAW_open_drawing(ES_find_existing_view(part_, "TOP")));
    ASSERT_EQ(0, HOST_TEST_set_view_expanded(1));
    EXPECT_EQ(1405058, ZY_DRAW_open_drawing(d2));
    ZY_DRAW_info_t info = a3_third_angle();
    zy_tag_t d = 5;
    EXPECT_EQ(1405058, ZY_DRAW_create_drawing(const_cast<char*>("X"), &info, &d));
    EXPECT_EQ(5u, d) << "untouched before the name is looked at";
    EXPECT_EQ(0, HOST_TEST_set_view_expanded(0));
}

struct StateCase {
    const char* what;
    int application;
    int state;
    bool with_drawing;
    bool shown;  // the drawing shown before the call
    int result;
    std::vector<std::string> calls;
};
class DrawDisplayStates : public DrawTest, public ::testing::WithParamInterface<StateCase> {};
TEST_P(DrawDisplayStates, FollowTheApplication) {
    const StateCase& c = GetParam();
    if (c.with_drawing) {
        drawing();
        if (!c.shown) { ASSERT_EQ(0, ZY_DRAW_set_display_state(ZY_DRAW_MODELING_VIEW)); }
    }
    ACOM_set_application(c.application);
    size_t before = HOST_TEST_drafting_calls().size();
    EXPECT_EQ(c.result, ZY_DRAW_set_display_state(c.state)) << c.what;
    std::vector<std::string> calls = HOST_TEST_drafting_calls();
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(before));
    EXPECT_EQ(c.calls, calls) << c.what;
    int state = 0;
    if (c.state == 1 || c.state == 2) {
        EXPECT_EQ(0, ZY_DRAW_ask_display_state(&state));
        EXPECT_EQ(c.state, state);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawDisplayStates,
    ::testing::Values(
        StateCase{"bad state", 1, 3, true, true, 1405046, {}},
        StateCase{"model in drafting", 1, 1, true, true, 0, {"DWG_set_display 1", "DWG_set_display_state 1"}},
        StateCase{"model elsewhere", 5, 1, true, true, 0, {"DC_exit_draft_env", "DWG_set_display_state 1"}},
        StateCase{"drawing shown", 5, 2, true, true, 0, {"DWG_set_display_state 2"}},
        StateCase{"drawing, none in the part", 1, 2, false, false, 1405090, {"DWG_set_display_state 2"}},
        StateCase{"drawing again in drafting", 1, 2, true, false, 0, {"DWG_set_display_state 2"}}));

TEST_F(DrawTest, CurrentDrawingNeedsAWorkPart) {
    zy_tag_t d = 9;
    EXPECT_EQ(1405048, ZY_DRAW_ask_current_drawing(&d));
    EXPECT_EQ(NULL_TAG, d);
    ASSERT_EQ(0, ZY_PART_close_all());
    d = 9;
    EXPECT_EQ(1405066, ZY_DRAW_ask_current_drawing(&d));
    EXPECT_EQ(NULL_TAG, d);
}

// --- Views and what they show -----------------------------------------------------

TEST_F(DrawTest, ViewsShowTheBlockAndItsHole) {
    zy_tag_t d = drawing();
    zy_tag_t front = import(d, "FRONT", 120, 100);
    zy_tag_t top = ortho(d, front, ZY_DRAW_PROJECT_ABOVE, 120, 200);
    zy_tag_t right = ortho(d, front, ZY_DRAW_PROJECT_RIGHT, 250, 80);

    Box2 t = visible_box(top);
    EXPECT_NEAR(100, t.width(), 1e-6);
    EXPECT_NEAR(50, t.height(), 1e-6);
    EXPECT_EQ(1, count(top, true, KN::projected_circle)) << "the hole, seen from above";
    EXPECT_NEAR(120, 0.5 * (t.lo[0] + t.hi[0]), 1e-6) << "in line with its parent";

    Box2 f = visible_box(front);
    EXPECT_NEAR(100, f.width(), 1e-6);
    EXPECT_NEAR(20, f.height(), 1e-6);
    int hidden_outlines = 0;
    for (const DRAW_sheet_curve_s& c : shown(front)) hidden_outlines += !c.visible && c.kind == KN::projected_outline;
    EXPECT_EQ(2, hidden_outlines) << "the hole's two hidden lines";

    Box2 r = visible_box(right);
    EXPECT_NEAR(50, r.width(), 1e-6);
    EXPECT_NEAR(20, r.height(), 1e-6);
    EXPECT_NEAR(100, 0.5 * (r.lo[1] + r.hi[1]), 1e-6) << "moved onto the fold line, level with the front";
    // Third angle: the right side shows to the right; the -Y face of the
    // block (the front) is on the side towards the front view.
    double p[3] = {100, 0, 20}, s[2];
    MAP_model_to_drawing(right, p, s);
    EXPECT_NEAR(r.lo[0], s[0], 1e-6);
}

// Every curve of a view names the edge it projects, or for an outline the
// face, by the names the body answers by, however the hidden-line engine
// split or rebuilt the edge; a view projected again draws the same.  With
// five more holes the top and bottom faces have seven wires each (a face
// of many wires is classified in parts when an outline is named).
struct DrawNamedCase {
    const char* model_view;
    bool faceted;
    bool more_holes = false;
};
class DrawNamedCurves : public DrawTest, public ::testing::WithParamInterface<DrawNamedCase> {};
TEST_P(DrawNamedCurves, EachCurveNamesWhatItCameFrom) {
    if (GetParam().more_holes) {
        const double at[5][2] = {{12, 12}, {12, 38}, {88, 12}, {88, 38}, {30, 25}};
        for (const auto& xy : at) {
            double origin[3] = {xy[0], xy[1], -1}, dir[3] = {0, 0, 1};
            zy_tag_t f = NULL_TAG;
            ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_of(blk_), origin, const_cast<char*>("22"),
                                                 const_cast<char*>("8"), dir, &f));
        }
    }
    zy_tag_t d = drawing();
    zy_tag_t v = import(d, GetParam().model_view, 200, 150, 1.0, GetParam().faceted);
    ASSERT_NE(NULL_TAG, v);
    const KN::NameTable& names = TOPO_ask_body_names(body_of(blk_));
    auto named = [](const std::vector<std::string>& all, const std::string& s) {
        return std::find(all.begin(), all.end(), s) != all.end();
    };
    const std::vector<DRAW_sheet_curve_s> first = shown(v);
    ASSERT_FALSE(first.empty());
    int outlines = 0;
    for (const DRAW_sheet_curve_s& c : first) {
        if (c.kind == KN::projected_outline) {
            ++outlines;
            EXPECT_TRUE(named(names.faces, c.source)) << "outline of \"" << c.source << "\"";
        } else {
            EXPECT_TRUE(named(names.edges, c.source)) << "edge \"" << c.source << "\" of kind " << c.kind;
        }
    }
    if (std::string(GetParam().model_view) != "TOP") {
        EXPECT_GE(outlines, 2) << "the hole's sides";
    }
    ASSERT_EQ(0, ZY_DRAW_update_one_view(d, v));
    const std::vector<DRAW_sheet_curve_s> again = shown(v);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].object, again[i].object);
        EXPECT_EQ(first[i].source, again[i].source);
        EXPECT_EQ(first[i].visible, again[i].visible);
        EXPECT_EQ(first[i].points, again[i].points);
    }
}
INSTANTIATE_TEST_SUITE_P(Views, DrawNamedCurves,
                         ::testing::Values(DrawNamedCase{"TFR-ISO", false}, DrawNamedCase{"TFR-TRI", false},
                                           DrawNamedCase{"FRONT", false}, DrawNamedCase{"TOP", false},
                                           DrawNamedCase{"TFR-ISO", true}, DrawNamedCase{"FRONT", true},
                                           DrawNamedCase{"TFR-ISO", true, true}, DrawNamedCase{"TFR-TRI", true, true},
                                           DrawNamedCase{"TFR-ISO", false, true}));

TEST_F(DrawTest, FirstAngleProjectsTheOtherWay) {
    ZY_DRAW_info_t info = a3_third_angle();
    info.projection_angle = ZY_DRAW_FIRST_ANGLE_PROJECTION;
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("FA"), &info, &d));
    zy_tag_t front = import(d, "FRONT", 120, 100);
    zy_tag_t below = ortho(d, front, ZY_DRAW_PROJECT_BELOW, 120, 40);
    // Placed below the front, the view from above: the hole shows round.
    EXPECT_EQ(1, count(below, true, KN::projected_circle));
    double p[3] = {0, 0, 0}, s[2];
    MAP_model_to_drawing(below, p, s);
    Box2 b = visible_box(below);
    EXPECT_NEAR(b.lo[1], s[1], 1e-6) << "folded down from behind: the front edge away from the front view";
}

TEST_F(DrawTest, AuxiliaryViewLooksAcrossTheHinge) {
    zy_tag_t d = drawing();
    zy_tag_t top = import(d, "TOP", 100, 100);
    double o[3] = {0, 0, 0}, v[3] = {1, 1, 0};
    zy_tag_t hinge = HOST_TEST_create_smart_direction(o, v);
    ASSERT_NE(0u, hinge);
    double ref[2] = {60, 180};
    zy_tag_t aux = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_add_auxiliary_view(d, top, hinge, ref, &aux));
    // The reference point comes back on the fold line through the parent's.
    EXPECT_NEAR(ref[0] - 100, -(ref[1] - 100), 1e-9);
    // Along the hinge the block spans 150 / sqrt(2).
    double lo = 1e300, hi = -1e300;
    for (const DRAW_sheet_curve_s& c : shown(aux))
        for (size_t i = 0; i + 1 < c.points.size(); i += 2) {
            double along = (c.points[i] + c.points[i + 1]) / std::sqrt(2.0);
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
    EXPECT_NEAR(150 / std::sqrt(2.0), hi - lo, 1e-6);
    EXPECT_EQ(1405074, ZY_DRAW_add_auxiliary_view(d, top, blk_, ref, &aux)) << "a feature is no smart direction";
    EXPECT_EQ(1405045, ZY_DRAW_add_auxiliary_view(d, top, NULL_TAG, ref, &aux));
}

TEST_F(DrawTest, DetailsShowTheirBoundaryScaled) {
    zy_tag_t d = drawing();
    zy_tag_t top = import(d, "TOP", 100, 100);
    // Around the hole: model (40..60, 15..35) is sheet (90..110, 90..110).
    double c1[2] = {90, 90}, c2[2] = {110, 110}, ref[2] = {300, 200};
    zy_tag_t det = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_add_detail_view(d, top, c1, c2, 2.0, ref, &det));
    ASSERT_FALSE(shown(det).empty());
    for (const DRAW_sheet_curve_s& c : shown(det))
        for (size_t i = 0; i + 1 < c.points.size(); i += 2) {
            EXPECT_LE(std::fabs(c.points[i] - 300), 20 + 1e-6);
            EXPECT_LE(std::fabs(c.points[i + 1] - 200), 20 + 1e-6);
        }
    Box2 b = visible_box(det);
    EXPECT_NEAR(20, b.width(), 1e-3) << "the hole, 10 across, at 2:1";

    double centre[3] = {50, 25, 20}, on[3] = {58, 25, 20};
    zy_tag_t cp = HOST_TEST_create_smart_point(centre), op = HOST_TEST_create_smart_point(on);
    double ref2[2] = {300, 100};
    zy_tag_t round = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_add_circ_detail_view(d, top, cp, op, 3.0, ref2, &round));
    for (const DRAW_sheet_curve_s& c : shown(round))
        for (size_t i = 0; i + 1 < c.points.size(); i += 2)
            EXPECT_LE(std::hypot(c.points[i] - 300, c.points[i + 1] - 100), 24 + 1e-6);
    EXPECT_EQ(1, count(round, true, KN::projected_circle));
}

TEST_F(DrawTest, FacetedViewsStayWithinTheDeflectionOfExact) {
    zy_tag_t d = drawing();
    zy_tag_t exact = import(d, "TOP", 100, 100);
    zy_tag_t faceted = import(d, "TOP", 300, 100, 1.0, true);
    ASSERT_TRUE(VIEW__view_of_tag(faceted)->projection->faceted);
    Box2 e = visible_box(exact), f = visible_box(faceted);
    const double deflection = 0.2;  // a thousandth of the block's diagonal, and some
    EXPECT_NEAR(e.width(), f.width(), deflection);
    EXPECT_NEAR(e.height(), f.height(), deflection);
    int near_hole = 0;
    for (const DRAW_sheet_curve_s& c : shown(faceted))
        for (size_t i = 0; i + 1 < c.points.size(); i += 2) {
            double r = std::hypot(c.points[i] - 300, c.points[i + 1] - 100);
            if (r > 10) continue;
            ++near_hole;
            EXPECT_NEAR(5, r, deflection) << "on the hole's edge";
        }
    EXPECT_GT(near_hole, 8);
    // The named segments are the hidden ones, each under a visible one:
    // shown with edges hiding edges off.
    ZY_DRAW_view_display_t dd{};
    ASSERT_EQ(0, ZY_DRAW_ask_view_display(faceted, &dd));
    dd.edge_hiding_edge = 0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(faceted, &dd));
    int named = 0;
    for (const DRAW_sheet_curve_s& c : shown(faceted)) named += c.source.rfind("E(", 0) == 0;
    EXPECT_GT(named, 0) << "segments keep the edges they lie along";
}

TEST_F(DrawTest, FacetedOutlinesNameTheirFaces) {
    // The hole's hidden outlines in a front view are named by its
    // cylindrical face, in the faceted view as in the exact one; every
    // outline segment of the mesh names the face it lies on.
    zy_tag_t d = drawing();
    zy_tag_t exact = import(d, "FRONT", 100, 100);
    zy_tag_t faceted = import(d, "FRONT", 300, 100, 1.0, true);
    std::vector<std::string> exact_faces;
    for (const DRAW_sheet_curve_s& c : shown(exact))
        if (c.kind == KN::projected_outline) exact_faces.push_back(c.source);
    ASSERT_EQ(2u, exact_faces.size());
    EXPECT_EQ(exact_faces[0], exact_faces[1]);
    int hole_lines = 0;
    for (const DRAW_sheet_curve_s& c : shown(faceted)) {
        if (c.kind != KN::projected_outline) continue;
        EXPECT_FALSE(c.source.empty()) << "each outline segment names its face";
        ASSERT_EQ(4u, c.points.size());
        // The hole (x 45 to 55 about the centre 50) seen side on: its
        // silhouette runs the block's height.
        const bool along_hole = std::fabs(c.points[0] - c.points[2]) < 1e-6 && std::fabs(c.points[1] - c.points[3]) > 1 &&
                                std::fabs(std::fabs(c.points[0] - 300) - 5) < 0.2;
        if (!along_hole) continue;
        ++hole_lines;
        EXPECT_FALSE(c.visible);
        EXPECT_EQ(exact_faces[0], c.source);
    }
    EXPECT_GE(hole_lines, 1);
}

TEST_F(DrawTest, AnObjectErasedOrRedrawnInOneViewChangesThatViewOnly) {
    zy_tag_t d = drawing();
    zy_tag_t top = import(d, "TOP", 120, 180);
    zy_tag_t front = ortho(d, top, ZY_DRAW_PROJECT_BELOW, 120, 60);
    const int own_color = DISP_ask_props(body_of(blk_)).color;
    ASSERT_TRUE(ES_VDE_modify_entire(body_of(blk_), front, {0, 1, 186, 2, 1, 2}, 0, nullptr));
    ASSERT_FALSE(shown(front).empty());
    for (const DRAW_sheet_curve_s& c : shown(front)) {
        EXPECT_EQ(186, c.color);
        EXPECT_EQ(2, c.font);
        EXPECT_EQ(1, c.width);
    }
    for (const DRAW_sheet_curve_s& c : shown(top)) EXPECT_EQ(own_color, c.color) << "its own colour elsewhere";

    // Erased in the top view by name, as a program does.
    std::string name = VIEW__view_of_tag(top)->Name();
    ASSERT_EQ(0, zq6400(name.c_str(), body_of(blk_)));
    EXPECT_TRUE(shown(top).empty());
    EXPECT_NEAR(100, visible_box(front).width(), 1e-6);
    long computed = DRAW_ask_projection_count();
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(computed + 1, DRAW_ask_projection_count()) << "only the view it was erased in";
    EXPECT_TRUE(shown(top).empty());

    ASSERT_EQ(0, zq6403(name.c_str(), body_of(blk_)));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100, visible_box(top).width(), 1e-6);
}

TEST_F(DrawTest, EditsOfOneEdgeApplyToItsCurvesInThatView) {
    zy_tag_t d = drawing();
    zy_tag_t top = import(d, "TOP", 120, 180);
    zy_tag_t front = ortho(d, top, ZY_DRAW_PROJECT_BELOW, 120, 60);
    // A visible line of the top view that the front view shows too, and the
    // model edge it shows.
    std::string source;
    for (const DRAW_sheet_curve_s& c : shown(top))
        if (c.visible && c.curve_type == KN::projected_line)
            for (const DRAW_sheet_curve_s& f : shown(front))
                if (f.source == c.source) source = c.source;
    ASSERT_FALSE(source.empty());
    tag_t edge = TOPO_ask_edge_of_name(body_of(blk_), source);
    ASSERT_NE(NULL_TAG, edge);
    auto of_edge = [&](zy_tag_t view) {
        std::vector<DRAW_sheet_curve_s> out;
        for (DRAW_sheet_curve_s& c : shown(view))
            if (c.source == source) out.push_back(std::move(c));
        return out;
    };
    auto length = [](const DRAW_sheet_curve_s& c) {
        double l = 0;
        for (size_t i = 2; i + 1 < c.points.size(); i += 2)
            l += std::hypot(c.points[i] - c.points[i - 2], c.points[i + 1] - c.points[i - 1]);
        return l;
    };
    const int own_color = DISP_ask_props(body_of(blk_)).color;
    ASSERT_EQ(1u, of_edge(top).size());
    const double whole = length(of_edge(top)[0]);
    size_t in_front = of_edge(front).size();
    ASSERT_GT(in_front, 0u);

    // The edge's own colour in the top view (font and width kept).
    ASSERT_TRUE(ES_VDE_modify_entire(edge, top, {0, 1, 5, 8, 3, 2}, 0, nullptr));
    for (const DRAW_sheet_curve_s& c : of_edge(top)) EXPECT_EQ(5, c.color);
    for (const DRAW_sheet_curve_s& c : of_edge(front)) EXPECT_EQ(own_color, c.color) << "another view";

    // A range edit over half the edge: drawn as two stretches of half the
    // length each, the edited one in the edit's colour.
    ASSERT_TRUE(ES_VDE_insert(edge, top, {0.0, 0.5, 7, 8, 3, 1}, 0));
    std::vector<DRAW_sheet_curve_s> pieces = of_edge(top);
    ASSERT_EQ(2u, pieces.size());
    double edited = 0, rest = 0;
    for (const DRAW_sheet_curve_s& c : pieces) (c.color == 7 ? edited : rest) += length(c);
    EXPECT_NEAR(whole / 2, edited, 1e-6);
    EXPECT_NEAR(whole / 2, rest, 1e-6);

    // Erased in the top view: its curves are gone there only.
    ASSERT_TRUE(ES_VDE_erase_entire(edge, 1, top, nullptr));
    EXPECT_TRUE(of_edge(top).empty());
    EXPECT_EQ(in_front, of_edge(front).size());
    EXPECT_FALSE(shown(top).empty()) << "the other edges stay";
}

TEST_F(DrawTest, MappingRoundTrips) {
    zy_tag_t d = drawing();
    zy_tag_t front = import(d, "FRONT", 120, 100, 0.5);
    double p[3] = {30, 40, 12}, s[2], back[3];
    MAP_model_to_drawing(front, p, s);
    MAP_drawing_to_model(front, s, back);
    double q[2];
    MAP_model_to_drawing(front, back, q);
    EXPECT_NEAR(s[0], q[0], 1e-9);
    EXPECT_NEAR(s[1], q[1], 1e-9);
    EXPECT_NEAR(p[0], back[0], 1e-9) << "along the view's X";
    EXPECT_NEAR(p[2], back[2], 1e-9) << "along the view's Y";
}

TEST_F(DrawTest, AMovedReferencePointMovesTheView) {
    zy_tag_t d = drawing();
    zy_tag_t top = import(d, "TOP", 100, 100);
    Box2 before = visible_box(top);
    double to[2] = {150, 120};
    ASSERT_EQ(0, ZY_DRAW_set_drawing_ref_pt(d, top, to));
    Box2 after = visible_box(top);
    EXPECT_NEAR(before.lo[0] + 50, after.lo[0], 1e-9);
    EXPECT_NEAR(before.lo[1] + 20, after.lo[1], 1e-9);
    double got[2];
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_ref_pt(top, got));
    EXPECT_DOUBLE_EQ(150, got[0]);
    double off[2] = {1000, 10}, inf[2] = {INFINITY, 10};
    EXPECT_EQ(1405088, ZY_DRAW_set_drawing_ref_pt(d, top, off));
    EXPECT_EQ(1405088, ZY_DRAW_set_drawing_ref_pt(d, top, inf));
    EXPECT_EQ(1405072, ZY_DRAW_move_view(top, off));
    double move[2] = {200, 150};
    ASSERT_EQ(0, ZY_DRAW_move_view(top, move));
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_ref_pt(top, got));
    EXPECT_DOUBLE_EQ(200, got[0]);
    zy_tag_t other = drawing("SHEET2");
    EXPECT_EQ(1405038, ZY_DRAW_set_drawing_ref_pt(d, top, move)) << "not the current drawing";
    EXPECT_EQ(1405072, ZY_DRAW_set_drawing_ref_pt(other, top, move));
    ASSERT_EQ(0, ZY_DRAW_move_view_to_drawing(top, other));
    zy_tag_t of = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_of_view(top, &of));
    EXPECT_EQ(other, of);
    zy_tag_t copy = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_copy_view(top, &copy));
    EXPECT_NE(top, copy);
    EXPECT_EQ(shown(top).size(), shown(copy).size());
}

// --- Update, undo, reopen -------------------------------------------------------

TEST_F(DrawTest, ViewsFollowTheModelThroughUpdateUndoAndReopen) {
    zy_tag_t d = drawing();
    zy_tag_t top = import(d, "TOP", 120, 100);
    zy_tag_t front = ortho(d, top, ZY_DRAW_PROJECT_BELOW, 120, 40);
    // A second part's body is not in these views: only views of the
    // changed body's part recompute.
    std::vector<tag_t> top_curves = DMV_ask_view_curves(top);
    tag_t circle = 0;
    for (const DRAW_sheet_curve_s& c : shown(top))
        if (c.curve_type == KN::projected_circle) circle = c.object;
    ASSERT_NE(0u, circle);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    long computed = DRAW_ask_projection_count();
    ASSERT_EQ(0, edit("len=150"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(computed + 2, DRAW_ask_projection_count()) << "each view of the body once";
    EXPECT_NEAR(150, visible_box(top).width(), 1e-6);
    EXPECT_NEAR(150, visible_box(front).width(), 1e-6);
    EXPECT_FALSE(DMV_is_view_out_of_date(top));
    bool kept = false;
    for (const DRAW_sheet_curve_s& c : shown(top)) kept |= c.object == circle && c.curve_type == KN::projected_circle;
    EXPECT_TRUE(kept) << "the hole's edge did not change: its curve keeps its tag";

    // An update that changes nothing computes nothing.
    computed = DRAW_ask_projection_count();
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(computed, DRAW_ask_projection_count());

    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(100, visible_box(top).width(), 1e-6) << "undo restores the stored projection";
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));

    ASSERT_EQ(0, edit("len=150"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, reopen());
    computed = DRAW_ask_projection_count();
    zy_tag_t d2 = ES_find_named_object(part_, 62, "SHEET1");
    ASSERT_NE(NULL_TAG, d2);
    ASSERT_EQ(0, ZY_DRAW_open_drawing(d2));
    int n = 0;
    zy_tag_t* views = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_views(d2, &n, &views));
    ASSERT_EQ(2, n);
    EXPECT_NEAR(150, visible_box(views[0]).width(), 1e-6);
    EXPECT_FALSE(DMV_is_view_out_of_date(views[0]));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(computed, DRAW_ask_projection_count()) << "opening never recomputes; the bodies are unchanged";
    ZY_DRAW_info_t info{};
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(d2, &info));
    EXPECT_EQ(2, info.size.size_code);
    ZY_free(views);
    (void)top_curves;
}

TEST_F(DrawTest, AViewWithoutAutoUpdateIsMarkedOutOfDate) {
    zy_tag_t d = drawing();
    zy_tag_t top = import(d, "TOP", 120, 100);
    VIEW__view_of_tag(top)->auto_update = false;
    ASSERT_EQ(0, edit("len=150"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_TRUE(DMV_is_view_out_of_date(top));
    EXPECT_NEAR(100, visible_box(top).width(), 1e-6);
    DMV_update_views(d, 0, nullptr, 11, true);
    EXPECT_FALSE(DMV_is_view_out_of_date(top));
    EXPECT_NEAR(150, visible_box(top).width(), 1e-6);
}

TEST_F(DrawTest, AFileOfTheEarlierLayoutOpens) {
    std::string p = path("views_v2.prt");
    ASSERT_EQ(0, ZY_PART_close_all());
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/views_v2.prt", p);
    ZY_PART_load_status_s ls;
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(p.c_str(), &part, &ls));
    ZY_PART_free_load_status(&ls);
    part_ = part;
    zy_tag_t d = ES_find_named_object(part, 62, "SHEET1");
    ASSERT_NE(NULL_TAG, d);
    ASSERT_EQ(0, ZY_DRAW_open_drawing(d));
    ZY_DRAW_info_t info{};
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_info(d, &info));
    EXPECT_EQ(ZY_DRAW_METRIC_SIZE, info.size_state);
    int n = 0;
    zy_tag_t* views = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_views(d, &n, &views));
    ASSERT_EQ(1, n);
    EXPECT_TRUE(DMV_is_view_out_of_date(views[0]));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_FALSE(DMV_is_view_out_of_date(views[0]));
    EXPECT_NEAR(100, visible_box(views[0]).width(), 1e-6);
    ZY_free(views);
}

// --- Arguments -------------------------------------------------------------------------

TEST_F(DrawTest, AddingViewsChecksItsArgumentsInOrder) {
    zy_tag_t d = drawing("SHEET1");
    zy_tag_t top = import(d, "TOP", 100, 100);
    zy_tag_t other = drawing("SHEET2");
    ASSERT_EQ(0, ZY_DRAW_open_drawing(d));
    double on[2] = {10, 10}, off[2] = {-5, 10}, nan2[2] = {kNaN, 10};
    zy_tag_t v = NULL_TAG;
    zy_tag_t model = ES_find_existing_view(part_, "TOP");
    struct {
        const char* what;
        zy_tag_t drawing, parent;
        double* ref;
        int code;
    } cases[] = {
        {"drawing null", NULL_TAG, top, on, 1405045},
        {"drawing a view", top, top, on, 1405046},
        {"drawing not current", other, top, on, 1405046},
        {"parent null", d, NULL_TAG, on, 1405045},
        {"parent not a view", d, d, on, 1405026},
        {"parent a model view", d, model, on, 1405057},
        {"reference off the sheet", d, top, off, 1405046},
        {"reference not finite", d, top, nan2, 1405046},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, ZY_DRAW_add_orthographic_view(c.drawing, c.parent, ZY_DRAW_PROJECT_ABOVE, c.ref, &v)) << c.what;
    EXPECT_EQ(1405001, ZY_DRAW_add_orthographic_view(d, top, 7, on, &v)) << "no such direction";

    double c1[2] = {90, 90}, c2[2] = {110, 110}, same[2] = {90, 90.00005};
    EXPECT_EQ(0, ZY_DRAW_add_detail_view(d, top, c1, c2, 1e-10, on, &v)) << "the smallest scale passes";
    EXPECT_EQ(1405046, ZY_DRAW_add_detail_view(d, top, c1, c2, 0, on, &v));
    EXPECT_EQ(1405046, ZY_DRAW_add_detail_view(d, top, c1, c2, kNaN, on, &v));
    EXPECT_EQ(1405046, ZY_DRAW_add_detail_view(d, top, c1, same, 2, on, &v)) << "coincident corners";
    EXPECT_EQ(1405046, ZY_DRAW_add_detail_view(d, top, off, c2, 2, on, &v));

    double xyz[3] = {50, 25, 20};
    zy_tag_t smart = HOST_TEST_create_smart_point(xyz);
    EXPECT_EQ(1405045, ZY_DRAW_add_circ_detail_view(d, top, NULL_TAG, smart, 2, on, &v));
    EXPECT_EQ(1405046, ZY_DRAW_add_circ_detail_view(d, top, top, smart, 2, on, &v));
    EXPECT_EQ(1405045, ZY_DRAW_add_circ_detail_view(d, top, smart, NULL_TAG, 2, on, &v));
    EXPECT_EQ(1405046, ZY_DRAW_add_circ_detail_view(d, top, smart, smart, 0, on, &v));

    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    EXPECT_FALSE(vi.import_option_5);
    zy_tag_t nv = 42;
    vi.view_status = 3;
    EXPECT_EQ(1405046, ZY_DRAW_import_view(d, model, on, &vi, &nv));
    EXPECT_EQ(0u, nv) << "cleared first";
    ZY_DRAW_initialize_view_info(&vi);
    vi.view_scale = 1e-10;
    EXPECT_EQ(1405046, ZY_DRAW_import_view(d, model, on, &vi, &nv));
    ZY_DRAW_initialize_view_info(&vi);
    EXPECT_EQ(1405061, ZY_DRAW_import_view(d, model, off, &vi, &nv));
    std::memset(vi.model_config_1, 'x', sizeof vi.model_config_1);
    EXPECT_EQ(1105007, ZY_DRAW_import_view(d, model, on, &vi, &nv)) << "a text without its terminator";
    ZY_DRAW_initialize_view_info(&vi);
    vi.anchor_point = blk_;
    EXPECT_EQ(1405046, ZY_DRAW_import_view(d, model, on, &vi, &nv));
    vi.anchor_point = smart;
    EXPECT_EQ(0, ZY_DRAW_import_view(d, model, on, &vi, &nv));

    EXPECT_EQ(1405057, ZY_DRAW_copy_view(model, &v));
    EXPECT_EQ(1405045, ZY_DRAW_copy_view(NULL_TAG, &v));
    EXPECT_EQ(1405046, ZY_DRAW_ask_view_of_drawing(top, &v));
    EXPECT_EQ(0u, v);

    bool drafting = true;
    EXPECT_EQ(1405067, ZY_DRAW_is_drafting_component(blk_, &drafting));
    EXPECT_FALSE(drafting);
    char buffer[ZY_DRAW_MODEL_VIEW_PART_SIZE] = "keep";
    EXPECT_EQ(0, ZY_DRAW_get_view_model_view_part(NULL_TAG, buffer));
    EXPECT_STREQ("keep", buffer);
    EXPECT_EQ(1105005, ZY_DRAW_get_view_model_view_part(top, nullptr));
    EXPECT_EQ(0, ZY_DRAW_get_view_model_view_part(top, buffer));
    EXPECT_NE(std::string::npos, std::string(buffer).find("part.prt"));
}

}  // namespace zyt_draw_test
