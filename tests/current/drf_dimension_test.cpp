// Dimensions: the value of every kind against analytic values (in a turned
// view and on a 2:1 member view too), the text, what the annotation layer's
// associativity does with them (edit and update, undo, delete with and
// without retention, an edge through a block's change, reopen), a failure
// after the factory rolled back, the retention settings and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/annot_dimension.h"
#include "host/display/view_store.h"
#include "host/testing.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_drf.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_drf_dimension_test {

namespace {

constexpr double kDimTestPi = 3.14159265358979323846;

ZY_DRF_object_s dim_obj(zy_tag_t object, int type = ZY_DRF_ASSOC_END_POINT, int modifier = ZY_DRF_FIRST_END_POINT,
                        zy_tag_t view = NULL_TAG) {
    ZY_DRF_object_s o;
    ZY_DRF_init_object_structure(&o);
    o.object_tag = object;
    o.assoc_type = type;
    o.assoc_modifier = modifier;
    o.object_view_tag = view;
    return o;
}

class DimensionTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
        std::memset(&text_, 0, sizeof text_);
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t arc(double r, double a0, double a1) {
        zy_tag_t m = NULL_TAG;
        const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(id, &m));
        ZY_CURVE_arc_t a = {m, a0, a1, {0, 0, 0}, r};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    zy_tag_t point(double x, double y) {
        double xyz[3] = {x, y, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    }
    // A parallel dimension between the ends of a line.
    zy_tag_t parallel_of(zy_tag_t line, zy_tag_t view = NULL_TAG) {
        ZY_DRF_object_s a = dim_obj(line, 1, 1, view), b = dim_obj(line, 1, 2, view);
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_parallel_dim(&a, &b, &text_, origin_, &d));
        return d;
    }
    size_t dimensions() const { return objects_of_type(26).size(); }
    std::string main_text(zy_tag_t d) {
        const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(d));
        return a && !a->texts.empty() ? a->texts[0] : "<none>";
    }
    int marks() {
        int n = -1;
        EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(ZY_UNDO_any_vis, &n));
        return n;
    }
    bool retained(zy_tag_t d) {
        bool r = false;
        EXPECT_EQ(0, ZY_DRF_is_annotation_retained(d, &r));
        return r;
    }

    ZY_DRF_dim_text_s text_;
    double origin_[3] = {10, 60, 0};
    long start_blocks_ = 0;
};

}  // namespace

// --- Values -------------------------------------------------------------------------------------

TEST_F(DimensionTest, EachKindMeasuresItsObjects) {
    zy_tag_t l = seg(0, 0, 30, 40), xaxis = seg(0, 0, 20, 0), p = point(0, 10);
    zy_tag_t r125 = arc(12.5, 0, kDimTestPi), quarter = arc(10, 0, kDimTestPi / 2);
    zy_tag_t c10 = arc(10, 0, 2 * kDimTestPi), c15 = arc(15, 0, 2 * kDimTestPi);
    zy_tag_t a0 = seg(0, 0, 10, 0), a30 = seg(0, 0, 10 * std::cos(kDimTestPi / 6), 10 * std::sin(kDimTestPi / 6));
    double o[3] = {0, 0, -1}, z[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, o, const_cast<char*>("20"), const_cast<char*>("10"), z, &cyl));
    zy_tag_t circle_edge = edges(body_of(cyl)).front();

    ZY_DRF_object_s l1 = dim_obj(l, 1, 1), l2 = dim_obj(l, 1, 2);
    ZY_DRF_object_s ax = dim_obj(xaxis), pt = dim_obj(p);
    ZY_DRF_object_s ar = dim_obj(r125, ZY_DRF_ASSOC_ARC_CENTER), qa = dim_obj(quarter, ZY_DRF_ASSOC_ARC_CENTER);
    ZY_DRF_object_s cc10 = dim_obj(c10, ZY_DRF_ASSOC_ARC_CENTER), cc15 = dim_obj(c15, ZY_DRF_ASSOC_ARC_CENTER);
    ZY_DRF_object_s g0 = dim_obj(a0), g30 = dim_obj(a30), ce = dim_obj(circle_edge, ZY_DRF_ASSOC_ARC_CENTER);
    ZY_DRF_dim_text_s* t = &text_;
    double* at = origin_;
    using Make = std::function<int(zy_tag_t*)>;
    struct Row {
        const char* kind;
        Make make;
        int subtype;
        double value;
        const char* text;
    } const rows[] = {
        {"horizontal", [&](zy_tag_t* d) { return ZY_DRF_create_horizontal_dim(&l1, &l2, t, at, d); }, 1, 30, "30.00"},
        {"vertical", [&](zy_tag_t* d) { return ZY_DRF_create_vertical_dim(&l1, &l2, t, at, d); }, 2, 40, "40.00"},
        {"parallel", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&l1, &l2, t, at, d); }, 3, 50, "50.00"},
        {"cylindrical", [&](zy_tag_t* d) { return ZY_DRF_create_cylindrical_dim(&l1, &l2, t, at, d); }, 4, 50, "50.00"},
        {"perpendicular", [&](zy_tag_t* d) { return ZY_DRF_create_perpendicular_dim(&ax, &pt, t, at, d); }, 5, 10,
         "10.00"},
        {"radius", [&](zy_tag_t* d) { return ZY_DRF_create_radius_dim(&ar, t, at, d); }, 9, 12.5, "R12.50"},
        {"diameter", [&](zy_tag_t* d) { return ZY_DRF_create_diameter_dim(&ar, t, at, d); }, 10, 25, "<#D>25.00"},
        {"arc length", [&](zy_tag_t* d) { return ZY_DRF_create_arclength_dim(&qa, t, at, d); }, 8, 5 * kDimTestPi,
         "15.71"},
        {"concentric", [&](zy_tag_t* d) { return ZY_DRF_create_concir_dim(&cc10, &cc15, t, at, d); }, 12, 5, "5.00"},
        {"angular minor", [&](zy_tag_t* d) { return ZY_DRF_create_angular_dim(1, &g0, &g30, t, at, d); }, 6, 30,
         "30.00<#DG>"},
        {"angular major", [&](zy_tag_t* d) { return ZY_DRF_create_angular_dim(2, &g0, &g30, t, at, d); }, 7, 330,
         "330.00<#DG>"},
        {"hole on a cylinder edge", [&](zy_tag_t* d) { return ZY_DRF_create_hole_dim(&ce, t, at, d); }, 11, 10,
         "<#D>10.00"},
        {"folded radius", [&](zy_tag_t* d) {
             double fold[3] = {5, 5, 0};
             return ZY_DRF_create_foldedradius_dim(&ar, &pt, fold, 0.5, t, at, d);
         }, 16, 12.5, "R12.50"},
    };
    for (const Row& r : rows) {
        zy_tag_t d = NULL_TAG;
        ASSERT_EQ(0, r.make(&d)) << r.kind;
        ASSERT_NE(NULL_TAG, d) << r.kind;
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(d, &type, &subtype));
        EXPECT_EQ(26, type) << r.kind;
        EXPECT_EQ(r.subtype, subtype) << r.kind;
        EXPECT_NEAR(r.value, DIM_ask_value(d), 1e-7) << r.kind;
        EXPECT_EQ(r.text, main_text(d)) << r.kind;
        // Laid out: lines or arcs, with the text box among their records.
        EXPECT_GT(ANN_ask_line_blocks(d).size() + ANN_ask_arc_blocks(d).size(), 0u) << r.kind;
    }
    EXPECT_EQ(0, marks()) << "no mark is left";
}

TEST_F(DimensionTest, TheCallersTextAndAppendedLinesAreKept) {
    zy_tag_t l = seg(0, 0, 30, 40);
    char lines[2][133] = {"first line", ""};
    std::memset(lines[1], 'x', 132);
    lines[1][132] = '\0';
    ZY_DRF_dim_text_s t{const_cast<char*>("<caller>"), 2, lines};
    ZY_DRF_object_s a = dim_obj(l, 1, 1), b = dim_obj(l, 1, 2);
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_parallel_dim(&a, &b, &t, origin_, &d));
    const auto* ann = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(d));
    ASSERT_NE(nullptr, ann);
    EXPECT_EQ((std::vector<std::string>{"<caller>", "first line", std::string(132, 'x')}), ann->texts);
    // An edit re-measures the value and keeps the caller's text.
    ZY_CURVE_line_t nl = {{0, 0, 0}, {60, 80, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &nl));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100, DIM_ask_value(d), 1e-9);
    EXPECT_EQ("<caller>", main_text(d));
}

TEST_F(DimensionTest, ATurnedViewSwapsHorizontalAndVertical) {
    const double rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    zy_tag_t v = HOST_TEST_create_model_view(part_, "TURNED", rows);
    zy_tag_t lay = HOST_TEST_create_layout(part_, "LT", {{v, {-32000, 32000, -32000, 32000}}});
    ASSERT_EQ(0, HOST_TEST_open_layout(lay));
    zy_tag_t l = seg(0, 0, 30, 40);
    ZY_DRF_object_s a = dim_obj(l, 1, 1, v), b = dim_obj(l, 1, 2, v);
    zy_tag_t h = NULL_TAG, vert = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_horizontal_dim(&a, &b, &text_, origin_, &h));
    ASSERT_EQ(0, ZY_DRF_create_vertical_dim(&a, &b, &text_, origin_, &vert));
    EXPECT_NEAR(40, DIM_ask_value(h), 1e-9);
    EXPECT_NEAR(30, DIM_ask_value(vert), 1e-9);
    EXPECT_NEAR(50, DIM_ask_value(parallel_of(l, v)), 1e-9);
}

TEST_F(DimensionTest, AMemberViewAtTwiceTheScaleGivesModelValues) {
    zy_tag_t l = seg(0, 0, 30, 40), c = arc(12.5, 0, kDimTestPi);
    ZY_DRAW_info_t info{};
    info.size_state = ZY_DRAW_METRIC_SIZE;
    info.size.size_code = 2;
    info.drawing_scale = 1.0;
    info.units = ZY_PART_METRIC;
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    zy_tag_t dwg = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg));
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    vi.view_scale = 2.0;
    double ref[2] = {150, 150};
    zy_tag_t mv = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_import_view(dwg, ES_find_existing_view(part_, "TOP"), ref, &vi, &mv));
    ZY_DRF_object_s a = dim_obj(l, 1, 1, mv), b = dim_obj(l, 1, 2, mv);
    ZY_DRF_object_s r = dim_obj(c, ZY_DRF_ASSOC_ARC_CENTER, 1, mv);
    zy_tag_t h = NULL_TAG, rad = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_horizontal_dim(&a, &b, &text_, origin_, &h));
    ASSERT_EQ(0, ZY_DRF_create_radius_dim(&r, &text_, origin_, &rad));
    EXPECT_NEAR(30, DIM_ask_value(h), 1e-9);
    EXPECT_NEAR(12.5, DIM_ask_value(rad), 1e-9);
    EXPECT_NEAR(50, DIM_ask_value(parallel_of(l, mv)), 1e-9);
}

// A dimension keeps the settings it was made with; a new one takes the
// part's as they are, across undo and reopen.
TEST_F(DimensionTest, TheTextFollowsThePartsDecimalPlacesAcrossUndoAndReopen) {
    zy_tag_t l = seg(0, 0, 30, 40);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "places", &mark));
    ANN_settings s = ANN_ask_settings(part_);
    s.ints[ANN_SET_decimal_places] = 3;
    ANN_set_settings(part_, s);
    EXPECT_EQ("50.000", main_text(parallel_of(l)));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "places"));
    EXPECT_EQ("50.00", main_text(parallel_of(l))) << "the settings went with the undo";
    ZY_UNDO_delete_all_marks();
    s.ints[ANN_SET_decimal_places] = 0;
    ANN_set_settings(part_, s);
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> lines = objects_of_type(3);
    ASSERT_EQ(1u, lines.size());
    ZY_CURVE_line_t nl = {{0, 0, 0}, {6, 8, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(lines[0], &nl));
    ASSERT_EQ(0, ZY_MODL_update());
    std::vector<tag_t> dims = objects_of_type(26);
    ASSERT_EQ(1u, dims.size());
    EXPECT_EQ("10.00", main_text(dims[0])) << "the places it was made with, kept across reopen";
    EXPECT_EQ("10", main_text(parallel_of(lines[0]))) << "a new one: the reopened part's settings";
}

// --- Associativity --------------------------------------------------------------------------------

TEST_F(DimensionTest, AnEditReMeasuresOnUpdateAndUndoGivesTheOldValueBack) {
    zy_tag_t l = seg(0, 0, 30, 40), other = seg(0, 0, 5, 0);
    zy_tag_t d = parallel_of(l), untouched = parallel_of(other);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "edit", &mark));
    ZY_CURVE_line_t nl = {{0, 0, 0}, {60, 80, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &nl));
    EXPECT_EQ((std::vector<tag_t>{d}), ANNOT_ask_logged()) << "only the dependent is logged";
    EXPECT_NEAR(50, DIM_ask_value(d), 1e-9) << "until the update";
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100, DIM_ask_value(d), 1e-9);
    EXPECT_EQ("100.00", main_text(d));
    EXPECT_NEAR(5, DIM_ask_value(untouched), 1e-9);
    // The dimension line (broken round its text: its first piece's start to
    // its last piece's end) follows.
    const double *first = nullptr, *last = nullptr;
    for (const auto& b : ANN_ask_line_blocks(d))
        if (b.kind == 3) {
            if (!first) first = b.segment;
            last = b.segment;
        }
    ASSERT_NE(nullptr, first);
    EXPECT_NEAR(100, std::hypot(last[3] - first[0], last[4] - first[1]), 1e-9) << "the dimension line follows";
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "edit"));
    EXPECT_NEAR(50, DIM_ask_value(d), 1e-9);
    EXPECT_EQ("50.00", main_text(d));
    ZY_UNDO_delete_all_marks();
}

TEST_F(DimensionTest, DeletingTheObjectRetainsOrDeletesByTheSwitch) {
    int state = -1;
    ASSERT_EQ(0, ZY_DRF_ask_retained_state(&state));
    EXPECT_EQ(0, state) << "retention is on by default";
    zy_tag_t l = seg(0, 0, 30, 40);
    zy_tag_t d = parallel_of(l);
    ASSERT_EQ(0, ZY_OBJ_delete_object(l));
    ASSERT_NE(nullptr, TAG_ask_pointer_of_tag(d));
    EXPECT_TRUE(retained(d));
    EXPECT_NEAR(50, DIM_ask_value(d), 1e-9) << "its last value";
    EXPECT_EQ(3u, ANN_ask_line_blocks(d).size()) << "its last shape";

    ASSERT_EQ(0, ZY_DRF_set_retained_state(1));
    zy_tag_t l2 = seg(0, 0, 3, 4);
    zy_tag_t d2 = parallel_of(l2);
    ASSERT_EQ(0, ZY_OBJ_delete_object(l2));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(d2)) << "deleted with its object";
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(d)) << "the retained one stays";
}

TEST_F(DimensionTest, AnEdgeDimensionFollowsABlockChangeAndAGoneEdgeIsRetained) {
    zy_tag_t f = block("len=100", "50", "20");
    zy_tag_t along_x = NULL_TAG;
    for (zy_tag_t e : edges(body_of(f))) {
        double p0[3], p1[3];
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_ask_edge_verts(e, p0, p1, &n));
        if (std::fabs(std::fabs(p1[0] - p0[0]) - 100) < 1e-9) along_x = e;
    }
    ASSERT_NE(NULL_TAG, along_x);
    zy_tag_t d = parallel_of(along_x);
    ASSERT_NEAR(100, DIM_ask_value(d), 1e-9);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("len=120")));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(nullptr, TAG_ask_pointer_of_tag(d));
    EXPECT_NEAR(120, DIM_ask_value(d), 1e-9);
    EXPECT_FALSE(retained(d));
    // The block goes: its edge with it; the dimension keeps its last value.
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, f));
    ASSERT_EQ(0, ZY_MODL_delete_feature(list));
    ZY_MODL_delete_list(&list);
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(nullptr, TAG_ask_pointer_of_tag(d));
    EXPECT_TRUE(retained(d));
    EXPECT_NEAR(120, DIM_ask_value(d), 1e-9);
}

TEST_F(DimensionTest, ReopenKeepsTheValueAndTheLink) {
    zy_tag_t l = seg(0, 0, 30, 40);
    parallel_of(l);
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> dims = objects_of_type(26);
    ASSERT_EQ(1u, dims.size());
    EXPECT_NEAR(50, DIM_ask_value(dims[0]), 1e-9);
    EXPECT_EQ("50.00", main_text(dims[0]));
    EXPECT_TRUE(ANNOT_ask_logged().empty()) << "opening re-measures nothing";
    std::vector<tag_t> lines = objects_of_type(3);
    ASSERT_EQ(1u, lines.size());
    ZY_CURVE_line_t nl = {{0, 0, 0}, {6, 8, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(lines[0], &nl));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(10, DIM_ask_value(dims[0]), 1e-9);
}

TEST_F(DimensionTest, AFailureAfterTheFactoryIsRolledBack) {
    zy_tag_t l = seg(0, 0, 30, 40);
    size_t before = dimensions();
    ZY_DRF_object_s a = dim_obj(l, 1, 1), b = dim_obj(l, 1, 2);
    zy_tag_t d = 77;
    HOST_TEST_fail_service("DSS_REGEN_regen_object", 1175018, 1);
    EXPECT_EQ(1175018, ZY_DRF_create_parallel_dim(&a, &b, &text_, origin_, &d));
    HOST_TEST_clear_faults();
    EXPECT_EQ(NULL_TAG, d);
    EXPECT_EQ(before, dimensions());
    EXPECT_EQ(0, marks());
    // And inside the factory.
    HOST_TEST_fail_service("ParallelDimensionFactory", 1175018, 1);
    EXPECT_EQ(1175018, ZY_DRF_create_parallel_dim(&a, &b, &text_, origin_, &d));
    HOST_TEST_clear_faults();
    EXPECT_EQ(before, dimensions());
    EXPECT_EQ(0, marks());
    EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks());
}

// --- Retention settings ---------------------------------------------------------------------------

TEST_F(DimensionTest, RetentionSettingsRoundTripAndRefuseOutOfRange) {
    struct Row {
        int color, font, width, code;
    } const rows[] = {{0, 0, -1, 0},   {216, 7, 2, 0},        {5, 3, 0, 0},         {217, 0, 0, 1105004},
                      {-1, 0, 0, 1105004}, {0, 8, 0, 1105005}, {0, -1, 0, 1105005}, {0, 0, 3, 1105006},
                      {0, 0, -2, 1105006}};
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_DRF_set_retain_color_font_width(1, 1, 1));
        EXPECT_EQ(r.code, ZY_DRF_set_retain_color_font_width(r.color, r.font, r.width)) << r.color;
        int c = -9, f = -9, w = -9;
        ASSERT_EQ(0, ZY_DRF_ask_retain_color_font_width(&c, &f, &w));
        if (r.code == 0)
            EXPECT_EQ((std::vector<int>{r.color, r.font, r.width}), (std::vector<int>{c, f, w}));
        else
            EXPECT_EQ((std::vector<int>{1, 1, 1}), (std::vector<int>{c, f, w})) << "unchanged";
    }
    ASSERT_EQ(0, ZY_DRF_set_retain_color_font_width(0, 0, 2));
    EXPECT_EQ(3, ANN_RETAIN_ask_gbl_cfw(part_).width) << "the host's width is one more";
    EXPECT_EQ(1105004, ZY_DRF_set_retained_state(2));
    int state = -1;
    ASSERT_EQ(0, ZY_DRF_ask_retained_state(&state));
    EXPECT_EQ(0, state) << "unchanged";
    // Kept with the part: a save and reopen reads them back.
    ASSERT_NE(NULL_TAG, part_ = reopen());
    int c = -9, f = -9, w = -9;
    ASSERT_EQ(0, ZY_DRF_ask_retain_color_font_width(&c, &f, &w));
    EXPECT_EQ((std::vector<int>{0, 0, 2}), (std::vector<int>{c, f, w}));
    ASSERT_EQ(0, ZY_DRF_ask_retained_state(&state));
    EXPECT_EQ(0, state);
    bool r = true;
    EXPECT_EQ(1175005, ZY_DRF_is_annotation_retained(NULL_TAG, &r));
    EXPECT_EQ(1105004, ZY_DRF_is_annotation_retained(part_, &r));
    EXPECT_EQ(1105005, ZY_DRF_is_annotation_retained(part_, nullptr));
}

// --- Bad input ----------------------------------------------------------------------------------------

TEST_F(DimensionTest, BadInputGivesItsCodeAndCreatesNothing) {
    zy_tag_t l = seg(0, 0, 30, 40), gone = seg(0, 0, 1, 1), c = arc(12.5, 0, kDimTestPi);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t hidden_view = HOST_TEST_create_model_view(part_, "HIDDEN", id);
    ZY_DRF_object_s l1 = dim_obj(l, 1, 1), l2 = dim_obj(l, 1, 2), g = dim_obj(gone), arc1 = dim_obj(c, 2);
    ZY_DRF_object_s bad_mod = dim_obj(l, 1, 7), bad_type = dim_obj(l, 9), line_as_arc = dim_obj(l, 2);
    ZY_DRF_object_s hv = dim_obj(l, 1, 1, hidden_view), same = dim_obj(l, 1, 1);
    ZY_DRF_object_s arc_point_bad = dim_obj(c, ZY_DRF_ASSOC_ARC_POINT, 150);
    char unterminated[1][133];
    std::memset(unterminated[0], 'a', 133);
    ZY_DRF_dim_text_s negative{nullptr, -1, nullptr}, no_lines{nullptr, 1, nullptr};
    ZY_DRF_dim_text_s long_line{nullptr, 1, unterminated};
    ZY_DRF_dim_text_s bad_utf8{const_cast<char*>("\xff\xfe"), 0, nullptr};
    double fold[3] = {1, 1, 0};
    ZY_DRF_dim_text_s* t = &text_;
    double* o = origin_;
    using Make = std::function<int(zy_tag_t*)>;
    struct Row {
        const char* what;
        Make make;
        int code;
    } const rows[] = {
        {"NULL origin", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&l1, &l2, t, nullptr, d); }, 1175031},
        {"NULL origin first", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(nullptr, &l2, t, nullptr, d); },
         1175031},
        {"folded: origin before the fold",
         [&](zy_tag_t* d) { return ZY_DRF_create_foldedradius_dim(&arc1, &l1, nullptr, 0, t, nullptr, d); }, 1175031},
        {"folded: no fold", [&](zy_tag_t* d) { return ZY_DRF_create_foldedradius_dim(&arc1, &l1, nullptr, 0, t, o, d); },
         1175030},
        {"folded: NULL first", [&](zy_tag_t* d) { return ZY_DRF_create_foldedradius_dim(nullptr, &l1, fold, 0, t, o, d); },
         1105004},
        {"folded: NULL second",
         [&](zy_tag_t* d) { return ZY_DRF_create_foldedradius_dim(&arc1, nullptr, fold, 0, t, o, d); }, 1105005},
        {"NULL first", [&](zy_tag_t* d) { return ZY_DRF_create_horizontal_dim(nullptr, &l2, t, o, d); }, 1105004},
        {"NULL second", [&](zy_tag_t* d) { return ZY_DRF_create_vertical_dim(&l1, nullptr, t, o, d); }, 1105005},
        {"NULL text", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&l1, &l2, nullptr, o, d); }, 1105006},
        {"NULL output", [&](zy_tag_t* d) { *d = NULL_TAG; return ZY_DRF_create_parallel_dim(&l1, &l2, t, o, nullptr); },
         1105013},
        {"NULL record, one object", [&](zy_tag_t* d) { return ZY_DRF_create_radius_dim(nullptr, t, o, d); }, 1105004},
        {"NULL output, one object",
         [&](zy_tag_t* d) { *d = NULL_TAG; return ZY_DRF_create_radius_dim(&arc1, t, o, nullptr); }, 1105007},
        {"angular NULL second", [&](zy_tag_t* d) { return ZY_DRF_create_angular_dim(1, &l1, nullptr, t, o, d); },
         1105006},
        {"angular form 0", [&](zy_tag_t* d) { return ZY_DRF_create_angular_dim(0, &l1, &l2, t, o, d); }, 1175020},
        {"angular form 3", [&](zy_tag_t* d) { return ZY_DRF_create_angular_dim(3, &l1, &l2, t, o, d); }, 1175020},
        {"deleted first", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&g, &l2, t, o, d); }, 1175009},
        {"deleted second", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&l1, &g, t, o, d); }, 1175010},
        {"deleted only", [&](zy_tag_t* d) { return ZY_DRF_create_radius_dim(&g, t, o, d); }, 1175008},
        {"a line for a radius", [&](zy_tag_t* d) { return ZY_DRF_create_radius_dim(&line_as_arc, t, o, d); }, 1175011},
        {"a line for concentric circles",
         [&](zy_tag_t* d) { return ZY_DRF_create_concir_dim(&arc1, &l1, t, o, d); }, 1175013},
        {"unknown association", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&bad_type, &l2, t, o, d); },
         1175012},
        {"end modifier", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&l1, &bad_mod, t, o, d); }, 1175016},
        {"arc point past 100", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&arc_point_bad, &l2, t, o, d); },
         1175015},
        {"view not shown", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&hv, &l2, t, o, d); }, 1175017},
        {"coincident points", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&l1, &same, t, o, d); }, 1175001},
        {"negative line count", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&l1, &l2, &negative, o, d); },
         1175001},
        {"lines missing", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&l1, &l2, &no_lines, o, d); }, 1175001},
        {"unterminated line", [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&l1, &l2, &long_line, o, d); },
         1175033},
        {"text not in the code set",
         [&](zy_tag_t* d) { return ZY_DRF_create_parallel_dim(&l1, &l2, &bad_utf8, o, d); }, -1},
    };
    size_t before = dimensions();
    for (const Row& r : rows) {
        zy_tag_t d = 55;
        int rc = r.make(&d);
        if (r.code < 0)
            EXPECT_NE(0, rc) << r.what;
        else
            EXPECT_EQ(r.code, rc) << r.what;
        EXPECT_TRUE(d == NULL_TAG || (d == 55 && std::string(r.what).rfind("angular", 0) == 0)) << r.what;
        EXPECT_EQ(before, dimensions()) << r.what;
        EXPECT_EQ(0, marks()) << r.what;
    }
    EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks());
}

}  // namespace zyt_drf_dimension_test
