// Ordinate dimensioning: an origin, its margins and the ordinate
// dimensions of both generations, measured against analytic values, with
// doglegs, followed through an edit and update, undo and reopen; the
// host's statuses as codes (by injection and by real refusals), origin
// names, the older forms' marks and drafting points, and the inquiry of an
// origin's data and a dimension's dogleg.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/annot/annot_dimension.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_info.h"
#include "zy_drf_narrow.h"
#include "zy_drf_ordinate.h"
#include "zy_draw.h"
#include "zy_group.h"
#include "zy_attr.h"
#include "host/disp/disp.h"
#include "host/display/display.h"
#include "host/drafting/drafting.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_drf_ordinate_test {

namespace {

class OrdinateTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "live blocks back";
        FeaturePartTest::TearDown();
    }
    zy_tag_t point(double x, double y) {
        double xyz[3] = {x, y, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // An origin at (0, 0) and a horizontal margin at y = 80 and a vertical
    // one at x = 120, both across 0 .. 100.
    void setup() {
        zero_ = point(0, 0);
        ASSERT_EQ(0, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 1, 1, nullptr, &origin_));
        double a[3] = {0, 80, 0}, b[3] = {100, 80, 0};
        ASSERT_EQ(0, ZY_DRF_create_ordinate_margin(1, origin_, NULL_TAG, a, b, 0, &hmargin_));
        double c[3] = {120, 0, 0}, d[3] = {120, 100, 0};
        ASSERT_EQ(0, ZY_DRF_create_ordinate_margin(2, origin_, NULL_TAG, c, d, 0, &vmargin_));
    }
    zy_tag_t ordinate(zy_tag_t margin, int setting, zy_tag_t object, int option = 0, double v1 = 0, double v2 = 0) {
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_ordinate_dim(margin, setting, object, 1, 1, v1, v2, nullptr, 0, nullptr, option,
                                                nullptr, &d));
        return d;
    }
    const TRX::ANNOT::Annotation* ann(zy_tag_t t) { return OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t)); }
    std::string main_text(zy_tag_t d) { return ann(d) && !ann(d)->texts.empty() ? ann(d)->texts[0] : "<none>"; }
    size_t ordinate_objects() { return objects_of_type(26).size() + objects_of_type(29).size(); }
    int marks() {
        int n = -1;
        EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(ZY_UNDO_any_vis, &n));
        return n;
    }

    zy_tag_t zero_ = NULL_TAG, origin_ = NULL_TAG, hmargin_ = NULL_TAG, vmargin_ = NULL_TAG;
    long start_blocks_ = 0;
};

}  // namespace

TEST_F(OrdinateTest, DimensionsMeasureFromTheOriginAndLineUpOnTheirMargin) {
    setup();
    zy_tag_t p = point(30, 40);
    zy_tag_t h = ordinate(hmargin_, 1, p), v = ordinate(vmargin_, 2, p);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(h, &type, &subtype));
    EXPECT_EQ(26, type);
    EXPECT_EQ(13, subtype);
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(v, &type, &subtype));
    EXPECT_EQ(14, subtype);
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(hmargin_, &type, &subtype));
    EXPECT_EQ(29, type);
    EXPECT_NEAR(30, DIM_ask_value(h), 1e-9);
    EXPECT_NEAR(40, DIM_ask_value(v), 1e-9);
    EXPECT_EQ("30.00", main_text(h));
    // The extension line runs from the point to the margin; the text sits there.
    const auto& lines = ann(h)->lines;
    ASSERT_EQ(1u, lines.size());
    EXPECT_NEAR(30, lines[0].segment[0], 1e-9);
    EXPECT_NEAR(40, lines[0].segment[1], 1e-9);
    EXPECT_NEAR(30, lines[0].segment[3], 1e-9);
    EXPECT_NEAR(80, lines[0].segment[4], 1e-9);
    EXPECT_NEAR(30, ann(h)->origin[0], 1e-9);
    EXPECT_NEAR(80, ann(h)->origin[1], 1e-9);
    EXPECT_NEAR(120, ann(v)->origin[0], 1e-9);
    EXPECT_NEAR(40, ann(v)->origin[1], 1e-9);
    // A point on the other side of the origin measures its distance too.
    EXPECT_NEAR(25, DIM_ask_value(ordinate(hmargin_, 1, point(-25, 10))), 1e-9);
}

TEST_F(OrdinateTest, ADoglegJogsAlongTheMarginAndIsReadBack) {
    setup();
    zy_tag_t d = ordinate(hmargin_, 1, point(30, 40), 1, 10, 6);
    const auto& lines = ann(d)->lines;
    ASSERT_EQ(3u, lines.size());
    // Up to 10 before the margin, 6 along it, then on to the margin.
    EXPECT_NEAR(70, lines[0].segment[4], 1e-9);
    EXPECT_NEAR(36, lines[1].segment[3], 1e-9);
    EXPECT_NEAR(80, lines[2].segment[4], 1e-9);
    EXPECT_NEAR(36, ann(d)->origin[0], 1e-9);
    EXPECT_NEAR(30, DIM_ask_value(d), 1e-9) << "the dogleg does not change the value";
    ZY_DRF_dogleg_info_s info = {};
    ASSERT_EQ(0, ZY_DRF_ask_dogleg_info(d, &info));
    EXPECT_EQ(1, info.dogleg_flag);
    EXPECT_EQ(10, info.dogleg_values[0]);
    EXPECT_EQ(6, info.dogleg_values[1]);
    // Any other object leaves the record as it was.
    ZY_DRF_dogleg_info_s kept = {7, {1, 2}};
    EXPECT_EQ(0, ZY_DRF_ask_dogleg_info(origin_, &kept));
    EXPECT_EQ(0, ZY_DRF_ask_dogleg_info(zero_, &kept));
    EXPECT_EQ(7, kept.dogleg_flag);
    EXPECT_EQ(2, kept.dogleg_values[1]);
    EXPECT_EQ(1175063, ZY_DRF_ask_dogleg_info(NULL_TAG, &kept));
}

TEST_F(OrdinateTest, EditsReMeasureOnUpdateUndoAndReopenKeepThem) {
    setup();
    zy_tag_t p = point(30, 40);
    zy_tag_t h = ordinate(hmargin_, 1, p);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "move", &mark));
    double moved[3] = {45, 40, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(p, moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(45, DIM_ask_value(h), 1e-9);
    // The origin moved: the dimension measures from where it is now.
    double zero[3] = {5, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(zero_, zero));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(40, DIM_ask_value(h), 1e-9);
    EXPECT_EQ("40.00", main_text(h));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "move"));
    EXPECT_NEAR(30, DIM_ask_value(h), 1e-9);
    ZY_UNDO_delete_all_marks();
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> ords = objects_of_type(26, 13);
    ASSERT_EQ(1u, ords.size());
    EXPECT_NEAR(30, DIM_ask_value(ords[0]), 1e-9);
    std::vector<tag_t> points = objects_of_type(2);
    ASSERT_EQ(2u, points.size());
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(points[1], moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(45, DIM_ask_value(ords[0]), 1e-9) << "the reopened dimension follows its point";
}

TEST_F(OrdinateTest, AMarginAtADistanceFollowsItsObject) {
    zero_ = point(0, 0);
    ASSERT_EQ(0, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 1, 1, nullptr, &origin_));
    zy_tag_t top = point(50, 60);
    double a[3] = {0, 100, 0}, b[3] = {100, 100, 0};
    ASSERT_EQ(0, ZY_DRF_create_ordinate_margin(1, origin_, top, a, b, 15, &hmargin_));
    zy_tag_t d = ordinate(hmargin_, 1, point(20, 10));
    EXPECT_NEAR(75, ann(d)->origin[1], 1e-9) << "15 above the object, on point1's side";
    double up[3] = {50, 70, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(top, up));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(85, ann(d)->origin[1], 1e-9);
    EXPECT_NEAR(85, ann(hmargin_)->lines[0].segment[1], 1e-9);
}

TEST_F(OrdinateTest, HostStatusesBecomeTheirCodes) {
    setup();
    zy_tag_t p = point(30, 40);
    double a[3] = {0, 90, 0}, b[3] = {100, 90, 0};
    struct Row {
        const char* kind;
        int status;
        int code;
    } const rows[] = {
        {"origin", -1, 732901}, {"origin", 2, 732002},  {"origin", 3, 732010},  {"origin", 4, 732004},
        {"origin", 5, 732005},  {"origin", 6, 732006},  {"origin", 7, 732013},  {"origin", 8, 732014},
        {"origin", 9, 732015},  {"origin", 10, 732024}, {"origin", 11, 732001}, {"origin", 99, 732001},
        {"origin", 1, 732001},  {"margin", -1, 732901}, {"margin", 2, 732003},  {"margin", 3, 732002},
        {"margin", 4, 732012},  {"margin", 5, 732008},  {"margin", 6, 732010},  {"margin", 7, 732016},
        {"margin", 8, 732017},  {"margin", 9, 732001},  {"margin", 99, 732018}, {"margin", 1, 732001},
        {"dim", -1, 732901},    {"dim", 2, 732009},     {"dim", 3, 732011},     {"dim", 4, 732003},
        {"dim", 5, 732002},     {"dim", 6, 732010},     {"dim", 7, 732004},     {"dim", 8, 732005},
        {"dim", 9, 732006},     {"dim", 10, 732006},    {"dim", 11, 732019},    {"dim", 12, 732024},
        {"dim", 13, 732025},    {"dim", 14, 732028},    {"dim", 99, 732001},    {"dim", 1, 732001},
    };
    const size_t before = ordinate_objects();
    for (const Row& r : rows) {
        HOST_TEST_fail_service("drf_Ordinate_refuse", r.status, 1);
        zy_tag_t made = 77;
        int rc = 0;
        if (std::string(r.kind) == "origin")
            rc = ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 1, 1, nullptr, &made);
        else if (std::string(r.kind) == "margin")
            rc = ZY_DRF_create_ordinate_margin(1, origin_, NULL_TAG, a, b, 0, &made);
        else
            rc = ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, nullptr, 0, nullptr, 0, nullptr, &made);
        EXPECT_EQ(r.code, rc) << r.kind << " status " << r.status;
        EXPECT_EQ(NULL_TAG, made) << r.kind << " status " << r.status;
    }
    HOST_TEST_clear_faults();
    EXPECT_EQ(before, ordinate_objects()) << "nothing made";
    // A status that is not 0 after the host made the object: its tag comes back with 732900.
    HOST_TEST_fail_service("drf_Ordinate_status", 1, 1);
    zy_tag_t made = NULL_TAG;
    EXPECT_EQ(732900, ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, nullptr, 0, nullptr, 0, nullptr, &made));
    EXPECT_NE(NULL_TAG, made);
    HOST_TEST_fail_service("drf_Ordinate_status", 2, 1);
    EXPECT_EQ(732002, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 1, 1, nullptr, &made));
    EXPECT_NE(NULL_TAG, made) << "the tag is written whatever the status";
}

TEST_F(OrdinateTest, RefusalsOfTheHostLeaveNothing) {
    setup();
    zy_tag_t p = point(30, 40), circle = NULL_TAG, gone = point(1, 1);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    zy_tag_t line = seg(0, 0, 10, 10);
    {
        zy_tag_t m = NULL_TAG;
        const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ASSERT_EQ(0, ZY_CSYS_create_matrix(id, &m));
        ZY_CURVE_arc_t arc = {m, 0, 6.283185307179586, {50, 50, 0}, 5};
        ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &circle));
    }
    double a[3] = {0, 90, 0}, b[3] = {100, 90, 0}, same[3] = {0, 90, 0}, on[3] = {0, 0, 0}, on2[3] = {50, 0, 0};
    double nan3[3] = {NAN, 0, 0};
    char lines[2][133] = {"a", "b"};
    const size_t before = ordinate_objects();
    zy_tag_t t = NULL_TAG;
    struct Row {
        const char* what;
        int code;
        int rc;
    } const rows[] = {
        {"origin on a deleted point", 732002, ZY_DRF_create_ordinate_origin(gone, 1, 1, 1, 1, 1, nullptr, &t)},
        {"origin type 4", 732004, ZY_DRF_create_ordinate_origin(zero_, 4, 1, 1, 1, 1, nullptr, &t)},
        {"origin centre of a line", 732006, ZY_DRF_create_ordinate_origin(line, 2, 0, 1, 1, 1, nullptr, &t)},
        {"origin quadrant 5", 732013, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 5, 1, 1, nullptr, &t)},
        {"origin form 0", 732014, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 0, 1, nullptr, &t)},
        {"origin display 2", 732015, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 1, 2, nullptr, &t)},
        {"origin end 3", 732024, ZY_DRF_create_ordinate_origin(line, 1, 3, 1, 1, 1, nullptr, &t)},
        {"origin arc point 101", 732024, ZY_DRF_create_ordinate_origin(circle, 3, 101, 1, 1, 1, nullptr, &t)},
        {"origin name with a tab", 732005,
         ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 1, 1, const_cast<char*>("A\tB"), &t)},
        {"margin setting 3", 732003, ZY_DRF_create_ordinate_margin(3, origin_, NULL_TAG, a, b, 0, &t)},
        {"margin of a point", 732012, ZY_DRF_create_ordinate_margin(1, zero_, NULL_TAG, a, b, 0, &t)},
        {"margin of a margin", 732012, ZY_DRF_create_ordinate_margin(1, hmargin_, NULL_TAG, a, b, 0, &t)},
        {"margin point NULL", 732008, ZY_DRF_create_ordinate_margin(1, origin_, NULL_TAG, nullptr, b, 0, &t)},
        {"margin point NaN", 732008, ZY_DRF_create_ordinate_margin(1, origin_, NULL_TAG, nan3, b, 0, &t)},
        {"margin no length", 732010, ZY_DRF_create_ordinate_margin(1, origin_, NULL_TAG, a, same, 0, &t)},
        {"margin distance -1", 732016, ZY_DRF_create_ordinate_margin(1, origin_, p, a, b, -1, &t)},
        {"margin on the origin", 732017, ZY_DRF_create_ordinate_margin(1, origin_, NULL_TAG, on, on2, 0, &t)},
        {"margin object deleted", 732002, ZY_DRF_create_ordinate_margin(1, origin_, gone, a, b, 5, &t)},
        {"dim of an origin", 732009,
         ZY_DRF_create_ordinate_dim(origin_, 1, p, 1, 1, 0, 0, nullptr, 0, nullptr, 0, nullptr, &t)},
        {"dim setting 0", 732003,
         ZY_DRF_create_ordinate_dim(hmargin_, 0, p, 1, 1, 0, 0, nullptr, 0, nullptr, 0, nullptr, &t)},
        {"dim deleted object", 732002,
         ZY_DRF_create_ordinate_dim(hmargin_, 1, gone, 1, 1, 0, 0, nullptr, 0, nullptr, 0, nullptr, &t)},
        {"dim type 5", 732004,
         ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 5, 1, 0, 0, nullptr, 0, nullptr, 0, nullptr, &t)},
        {"dim on the other margin", 732005,
         ZY_DRF_create_ordinate_dim(vmargin_, 1, p, 1, 1, 0, 0, nullptr, 0, nullptr, 0, nullptr, &t)},
        {"dim centre of a line", 732006,
         ZY_DRF_create_ordinate_dim(hmargin_, 1, line, 2, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr, &t)},
        {"dim arc point of a line", 732006,
         ZY_DRF_create_ordinate_dim(hmargin_, 1, line, 3, 50, 0, 0, nullptr, 0, nullptr, 0, nullptr, &t)},
        {"dim 256 lines", 732019,
         ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, nullptr, 256, lines, 0, nullptr, &t)},
        {"dim -1 lines", 732019,
         ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, nullptr, -1, lines, 0, nullptr, &t)},
        {"dim end 0", 732024,
         ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr, &t)},
        {"dim option 2", 732025,
         ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, nullptr, 0, nullptr, 2, nullptr, &t)},
        {"dim dogleg -1", 732028,
         ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, -1, 0, nullptr, 0, nullptr, 1, nullptr, &t)},
        {"dim position NaN", 732028,
         ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, nullptr, 0, nullptr, 0, nan3, &t)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, r.rc) << r.what;
    EXPECT_EQ(before, ordinate_objects()) << "nothing made";
    EXPECT_EQ(1105015, ZY_DRF_create_ordinate_margin(1, origin_, NULL_TAG, a, b, 0, nullptr)) << "the seventh argument";
    EXPECT_EQ(1105039, ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr))
        << "the thirteenth argument";
}

TEST_F(OrdinateTest, TextAndAppendedLines) {
    setup();
    zy_tag_t p = point(30, 40), d = NULL_TAG;
    char lines[2][133] = {"TYP", "2X"};
    ASSERT_EQ(0, ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, const_cast<char*>("A"), 2, lines, 0,
                                            nullptr, &d));
    ASSERT_EQ(3u, ann(d)->texts.size());
    EXPECT_EQ("A", ann(d)->texts[0]);
    EXPECT_EQ("2X", ann(d)->texts[2]);
    // No lines: none passed, whatever the array.
    ASSERT_EQ(0, ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, nullptr, 0, nullptr, 0, nullptr, &d));
    EXPECT_EQ(1u, ann(d)->texts.size());
    // A line without its terminator in its slot is refused.
    char full[1][133];
    std::memset(full[0], 'x', sizeof full[0]);
    EXPECT_EQ(1175033,
              ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, nullptr, 1, full, 0, nullptr, &d));
    // The text at a given position along the margin.
    double at[3] = {55, 0, 0};
    ASSERT_EQ(0, ZY_DRF_create_ordinate_dim(hmargin_, 1, p, 1, 1, 0, 0, nullptr, 0, nullptr, 0, at, &d));
    EXPECT_NEAR(55, ann(d)->origin[0], 1e-9);
    EXPECT_NEAR(80, ann(d)->origin[1], 1e-9);
}

TEST_F(OrdinateTest, OriginNamesAreTheHostsAndUnique) {
    zero_ = point(0, 0);
    char name[64];
    std::memset(name, '#', sizeof name);
    std::strcpy(name, "DATUM");
    zy_tag_t o1 = NULL_TAG, o2 = NULL_TAG, o3 = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 4, 1, name, &o1));
    EXPECT_STREQ("DATUM", name) << "unchanged: left alone";
    EXPECT_EQ('#', name[6]);
    ASSERT_EQ(0, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 4, 1, name, &o2));
    EXPECT_STREQ("DATUM_2", name);
    std::strcpy(name, "lower");
    ASSERT_EQ(0, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 1, 1, name, &o3));
    EXPECT_STREQ("LOWER", name);
    // A long name is cut to 30 and made unique within them.
    std::string longname(40, 'N');
    std::strcpy(name, longname.c_str());
    name[41] = '#';
    ASSERT_EQ(0, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 1, 1, name, &o3));
    EXPECT_EQ(std::string(30, 'N'), name);
    EXPECT_EQ('#', name[41]) << "nothing written past 31 bytes";
    std::strcpy(name, longname.c_str());
    ASSERT_EQ(0, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 1, 1, 1, name, &o3));
    EXPECT_EQ(std::string(28, 'N') + "_2", name);
    char buf[ZY_OBJ_NAME_BUFSIZE];
    ASSERT_EQ(0, ZY_OBJ_ask_name(o2, buf));
    EXPECT_STREQ("DATUM_2", buf);
}

TEST_F(OrdinateTest, TheOriginsDataAndAssociations) {
    setup();
    char name[ZY_DRF_ORIGIN_NAME_SIZE] = "ZERO";
    zy_tag_t named = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_ordinate_origin(zero_, 1, 1, 3, 4, 0, name, &named));
    ZY_DRF_ordorigin_info_s info;
    int n = -1;
    ZY_DRF_assoc_info_s* assoc = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_ordorigin_info(named, &info, &n, &assoc));
    EXPECT_EQ(3, info.quadrant);
    EXPECT_EQ(3, info.origin_form);
    EXPECT_STREQ("ZERO", info.name);
    EXPECT_EQ(0, info.origin_parameter_3);
    EXPECT_EQ(0, info.origin_parameter_4);
    ASSERT_EQ(1, n);
    EXPECT_EQ(zero_, assoc[0].object_tag);
    ZY_free(assoc);
    // The first origin: form 0 (no name), its symbol, two dimensions from it.
    ordinate(hmargin_, 1, point(10, 10));
    ordinate(vmargin_, 2, point(10, 10));
    ASSERT_EQ(0, ZY_DRF_ask_ordorigin_info(origin_, &info, &n, &assoc));
    EXPECT_EQ(1, info.quadrant);
    EXPECT_EQ(0, info.origin_form);
    EXPECT_STREQ("", info.name);
    EXPECT_EQ(1, info.origin_parameter_3);
    EXPECT_EQ(2, info.origin_parameter_4);
    ZY_free(assoc);
    EXPECT_EQ(1175063, ZY_DRF_ask_ordorigin_info(NULL_TAG, &info, &n, &assoc));
    EXPECT_EQ(1175008, ZY_DRF_ask_ordorigin_info(zero_, &info, &n, &assoc));
    EXPECT_EQ(1175008, ZY_DRF_ask_ordorigin_info(hmargin_, &info, &n, &assoc));
    EXPECT_EQ(1175074, ZY_DRF_ask_ordorigin_info(ordinate(hmargin_, 1, point(5, 5)), &info, &n, &assoc));
    EXPECT_EQ(1105005, ZY_DRF_ask_ordorigin_info(origin_, nullptr, &n, &assoc));
    // An origin takes no appended text.
    char line[1][133] = {"X"};
    char* lines[1] = {line[0]};
    ZY_DRF_appended_text_s group = {0, 1, lines};
    EXPECT_EQ(1175009, ZY_DRF_set_appended_text(origin_, 1, &group));
}

TEST_F(OrdinateTest, TheOlderFormsRunUnderAMarkAndMakeADraftingPointForAnIntersection) {
    setup();
    zy_tag_t a = seg(0, 20, 40, 20), b = seg(10, 0, 10, 40);
    ZY_DRF_object_s rec;
    ZY_DRF_init_object_structure(&rec);
    rec.object_tag = a;
    rec.object2_tag = b;
    rec.assoc_type = ZY_DRF_ASSOC_INTERSECTION;
    rec.drawing_position[0] = 10;
    rec.drawing_position[1] = 20;
    const int marks_before = marks();
    const size_t points_made = objects_of_type(37).size();
    zy_tag_t o = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_ordorigin(&rec, 1, 1, 1, nullptr, &o));
    EXPECT_EQ(marks_before, marks()) << "the mark is deleted";
    EXPECT_EQ(points_made + 1, objects_of_type(37).size()) << "a drafting point at the intersection";
    ANN_ASSOC_object_s host;
    ANN_ASSOC_ask_data(o, 1, &host);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(host.object, &type, &subtype));
    EXPECT_EQ(37, type) << "the origin stands on the drafting point";
    EXPECT_NEAR(10, ann(o)->origin[0], 1e-9);
    EXPECT_NEAR(20, ann(o)->origin[1], 1e-9);
    // The older margin and dimension measure from it.
    ZY_DRF_object_s none;
    ZY_DRF_init_object_structure(&none);
    double p1[3] = {0, 90, 0}, p2[3] = {100, 90, 0};
    zy_tag_t m = NULL_TAG, d = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_ordmargin(1, o, &none, p1, p2, 0, &m));
    ZY_DRF_object_s at = rec;
    at.object_tag = point(50, 50);
    at.assoc_type = ZY_DRF_ASSOC_END_POINT;
    ZY_DRF_dim_text_s text = {nullptr, 0, nullptr};
    ASSERT_EQ(0, ZY_DRF_create_orddimension(m, 1, &at, 0, 0, &text, 0, nullptr, &d));
    EXPECT_NEAR(40, DIM_ask_value(d), 1e-9);
    // A NULL record: 1175002, the mark rolled back and deleted, nothing made.
    const size_t before = ordinate_objects();
    EXPECT_EQ(1175002, ZY_DRF_create_ordorigin(nullptr, 1, 1, 1, nullptr, &o));
    EXPECT_EQ(NULL_TAG, o);
    EXPECT_EQ(1175002, ZY_DRF_create_ordmargin(1, o, nullptr, p1, p2, 0, &m));
    EXPECT_EQ(1175002, ZY_DRF_create_orddimension(m, 1, nullptr, 0, 0, &text, 0, nullptr, &d));
    // A host failure rolls back the drafting point made for it.
    const size_t points_before = objects_of_type(37).size();
    HOST_TEST_fail_service("drf_Ordinate_CreateOrigin", 1175001, 1);
    EXPECT_EQ(1175001, ZY_DRF_create_ordorigin(&rec, 1, 1, 1, nullptr, &o));
    EXPECT_EQ(points_before, objects_of_type(37).size());
    EXPECT_EQ(before, ordinate_objects());
    EXPECT_EQ(marks_before, marks());
}

}  // namespace zyt_drf_ordinate_test

namespace zyt_drf_ordinate_test {

// --- Margins converted into centerlines ----------------------------------------------------

TEST_F(OrdinateTest, MarginsBecomeCenterlinesThatTheDimensionsMeasureTo) {
    setup();
    zy_tag_t p = point(30, 40);
    zy_tag_t h = ordinate(hmargin_, 1, p), v = ordinate(vmargin_, 2, p);
    ASSERT_EQ(0, ZY_OBJ_set_name(hmargin_, "TOPMARGIN"));
    ASSERT_EQ(0, ZY_OBJ_set_color(hmargin_, 7));
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(vmargin_, 1));
    ZY_ATTR_value_t value = {};
    value.type = ZY_ATTR_integer;
    value.value.integer = 42;
    ASSERT_EQ(0, ZY_ATTR_assign(hmargin_, "ROW", value));
    zy_tag_t group = NULL_TAG;
    ASSERT_EQ(0, ZY_GROUP_create_group(&hmargin_, 1, &group));
    // A margin that no dimension measures to stays.
    double a[3] = {0, -50, 0}, b[3] = {100, -50, 0};
    zy_tag_t spare = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_ordinate_margin(1, origin_, NULL_TAG, a, b, 0, &spare));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "convert", &mark));
    const int marks_before = marks();

    ASSERT_EQ(0, ZY_DRF_margin_to_cline(part_));
    EXPECT_EQ(marks_before, marks()) << "its own mark is gone";
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(hmargin_));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(vmargin_));
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(spare));
    std::vector<tag_t> clines = objects_of_type(25, 19);
    ASSERT_EQ(2u, clines.size());
    // The first converted is the horizontal margin's (the cycle's order).
    zy_tag_t hc = clines[0], vc = clines[1];
    char name[ZY_OBJ_NAME_LEN + 1] = {};
    ASSERT_EQ(0, ZY_OBJ_ask_name(hc, name));
    EXPECT_STREQ("TOPMARGIN", name);
    EXPECT_EQ(7, ES_ask_entity_color(hc));
    EXPECT_TRUE(ES_is_blanked(vc)) << "the blanked margin's centerline is blanked";
    EXPECT_FALSE(ES_is_blanked(hc));
    ZY_ATTR_value_t read = {};
    ASSERT_EQ(0, ZY_ATTR_read_value(hc, "ROW", ZY_ATTR_integer, &read));
    EXPECT_EQ(42, read.value.integer);
    int n = 0;
    zy_tag_t* members = nullptr;
    ASSERT_EQ(0, ZY_GROUP_ask_group_data(group, &members, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(hc, members[0]);
    ZY_free(members);
    // The dimensions measure from the origin to the centerlines.
    EXPECT_NEAR(30, DIM_ask_value(h), 1e-9);
    EXPECT_NEAR(80, ann(h)->origin[1], 1e-9);
    EXPECT_NEAR(120, ann(v)->origin[0], 1e-9);
    double moved[3] = {45, 50, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(p, moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(45, DIM_ask_value(h), 1e-9);
    EXPECT_NEAR(50, DIM_ask_value(v), 1e-9);
    EXPECT_NEAR(80, ann(h)->origin[1], 1e-9);
    EXPECT_NEAR(45, ann(h)->origin[0], 1e-9);
    EXPECT_FALSE(ann(h)->retained);
    // The centerline's points move it, and the texts with it.
    std::vector<tag_t> points = objects_of_type(2);
    ASSERT_EQ(6u, points.size()) << "the origin's, the dimensioned one, two per centerline";
    double up[3] = {0, 90, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(points[2], up));
    double up2[3] = {100, 90, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(points[3], up2));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(90, ann(h)->origin[1], 1e-9);
    EXPECT_NEAR(45, DIM_ask_value(h), 1e-9);
    // Undone, the margins are back and the dimensions measure to them.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "convert"));
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(hmargin_));
    EXPECT_TRUE(objects_of_type(25, 19).empty());
    EXPECT_NEAR(80, ann(h)->origin[1], 1e-9);
    ZY_UNDO_delete_all_marks();
    // Converted again and reopened, they still follow.
    ASSERT_EQ(0, ZY_DRF_margin_to_cline(part_));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> ords = objects_of_type(26, 13);
    ASSERT_EQ(1u, ords.size());
    points = objects_of_type(2);
    ASSERT_EQ(6u, points.size());
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(points[1], moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(45, DIM_ask_value(ords[0]), 1e-9);
    ZY_DRF_ordorigin_info_s info = {};
    int num_assoc = 0;
    ZY_DRF_assoc_info_s* assoc = nullptr;
    std::vector<tag_t> origins = objects_of_type(26, 18);
    ASSERT_EQ(1u, origins.size());
    ASSERT_EQ(0, ZY_DRF_ask_ordorigin_info(origins[0], &info, &num_assoc, &assoc));
    ZY_free(assoc);
    EXPECT_EQ(2, info.origin_parameter_4) << "both dimensions still measure from it";
}

TEST_F(OrdinateTest, ConvertingMarginsRefusesAndShowsTheDrawingAgainOnEveryPath) {
    EXPECT_EQ(1175078, ZY_DRF_margin_to_cline(part_)) << "no margins";
    EXPECT_NE(0, ZY_DRF_margin_to_cline(NULL_TAG));
    setup();
    ordinate(hmargin_, 1, point(30, 40));
    ZY_DRAW_info_t dwg{};
    dwg.size_state = ZY_DRAW_METRIC_SIZE;
    dwg.size.size_code = 2;
    dwg.drawing_scale = 1.0;
    dwg.units = ZY_PART_METRIC;
    dwg.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    zy_tag_t drawing = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SH1"), &dwg, &drawing));
    ASSERT_EQ(0, ZY_DRAW_open_drawing(drawing));
    ASSERT_EQ(2, DWG_ask_display_state());
    struct Row {
        const char* what;
        const char* service;
        int code;
    } const rows[] = {
        {"the conversion fails", "DIM_ORD_move_to_centerline", 1175001},
        {"the centerline cannot be made", "CylinderCenterlineFactory", 0},
        {"it converts", nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.service) HOST_TEST_fail_service(r.service, 1175001);
        const size_t before = HOST_TEST_drafting_calls().size();
        const int rc = ZY_DRF_margin_to_cline(part_);
        HOST_TEST_clear_faults();
        std::vector<std::string> calls = HOST_TEST_drafting_calls();
        calls.erase(calls.begin(), calls.begin() + static_cast<long>(before));
        const std::vector<std::string> expected = {"DWG_set_display 1", "DWG_set_display 2"};
        EXPECT_EQ(expected, calls);
        EXPECT_EQ(2, DWG_ask_display_state()) << "the drawing is shown again";
        dsp800(&drawing);
        EXPECT_NE(NULL_TAG, drawing);
        if (r.service) {
            EXPECT_NE(0, rc);
            EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(hmargin_)) << "nothing converted";
            EXPECT_TRUE(objects_of_type(25, 19).empty());
            EXPECT_EQ(2u, objects_of_type(2).size()) << "no points left";
        } else {
            EXPECT_EQ(0, rc);
            EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(hmargin_));
        }
    }
}

// Every code the ordinate calls return has a text of its own.
TEST(DrfOrdinateCodes, EachCodeHasItsText) {
    ASSERT_EQ(0, ZY_initialize());
    for (int code : {732001, 732002, 732003, 732004, 732005, 732006, 732008, 732009, 732010, 732011, 732012, 732013,
                     732014, 732015, 732016, 732017, 732018, 732019, 732020, 732022, 732023, 732024, 732025, 732028,
                     732900, 732901}) {
        char message[133] = "";
        EXPECT_EQ(0, ZY_get_fail_message(code, message)) << code;
        EXPECT_EQ(std::string::npos, std::string(message).find("NO error text")) << code << ": " << message;
    }
    ZY_terminate();
}

}  // namespace zyt_drf_ordinate_test
