// Datum targets of datum A, the top face of the holed block (z = 20).
//
// Each of the six kinds made and asked back; the area bodies of a
// rectangle, a circle, an annulus and a user-defined square measured
// against their areas times the region thickness; the refusals (sizes, no
// datum feature, no curves) leaving nothing made and only the area
// creators' named marks; a system expression for a size without one; a
// roll-back that fails returning its code; the targets of a datum; the
// crosshatch of a datum label; every change undone and kept through reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/testing.h"
#include "host/tol/tol_targets.h"
#include "view_support.h"
#include "zy_curve.h"
#include "zy_gdt.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_undo.h"

namespace zyt_gdt_targets_test {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kThickness = 2;

class GdtTargetTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        block_ = holed_block();
        body_ = body_of(block_);
        top_ = face_nearest(body_, 50, 25, 20);
        ASSERT_NE(NULL_TAG, top_);
        ZY_GDT_feature_parms_s p{};
        p.feature_type = 1;
        p.num_faces = 1;
        p.faces = &top_;
        ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("A"), 0, false};
        ASSERT_EQ(0, ZY_GDT_create_datum_identifier(&p, &ident, &datum_));
        ASSERT_EQ(0, ZY_GDT_ask_feature_of_datum(datum_, &feature_));
        ASSERT_EQ(0, ZY_GDT_set_region_parameters(kThickness, false, 45, 3));
        centre_ = point(20, 10, 20);
    }
    static zy_tag_t point(double x, double y, double z) {
        double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    static zy_tag_t line(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 20}, {x1, y1, 20}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    ZY_GDT_target_rect_parms_s rect(double length, double height) {
        ZY_GDT_target_rect_parms_s r{};
        r.feature = feature_;
        r.target_value = 3;
        r.center = centre_;
        r.area_value = 11;
        r.length = {NULL_TAG, length, 2};
        r.height = {NULL_TAG, height, 2};
        return r;
    }
    ZY_GDT_target_dia_parms_s dia(double outer, double inner) {
        ZY_GDT_target_dia_parms_s r{};
        r.feature = feature_;
        r.target_value = 4;
        r.center = centre_;
        r.outer_diameter = {NULL_TAG, outer, 3};
        r.inner_diameter = {NULL_TAG, inner, 3};
        return r;
    }
    int tolerance_features() {
        int n = 0;
        for (tag_t t : OM_ask_part_objects(part_))
            if (ZY_GDT_is_tolerance_feature(t)) ++n;
        return n;
    }
    static int marks() {
        int n = 0;
        EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &n));
        return n;
    }
    zy_tag_t block_ = NULL_TAG, body_ = NULL_TAG, top_ = NULL_TAG;
    zy_tag_t datum_ = NULL_TAG, feature_ = NULL_TAG, centre_ = NULL_TAG;
};

}  // namespace

TEST_F(GdtTargetTest, EachKindIsMadeAndAskedBack) {
    const long blocks = view_support_live_blocks();
    const zy_tag_t a = point(10, 5, 20), b = point(30, 5, 20);
    zy_tag_t pt = NULL_TAG, ln = NULL_TAG, cyl = NULL_TAG, re = NULL_TAG, di = NULL_TAG;
    ZY_GDT_target_point_parms_s pp{a, {0, 0, 0}, feature_, 1};
    ASSERT_EQ(0, ZY_GDT_create_target_point(&pp, &pt));
    ZY_GDT_target_line_parms_s lp{a, b, {0, 0, 0}, {0, 0, 0}, feature_, 2};
    ASSERT_EQ(0, ZY_GDT_create_target_line(&lp, &ln));
    ZY_GDT_target_cyl_parms_s cp{feature_, 7, a, b, {0, 0, 0}, {0, 0, 0}};
    ASSERT_EQ(0, ZY_GDT_create_target_cyl_area(&cp, &cyl));
    ZY_GDT_target_rect_parms_s rp = rect(10, 5);
    ASSERT_EQ(0, ZY_GDT_create_target_rect_area(&rp, &re));
    ZY_GDT_target_dia_parms_s dp = dia(10, 4);
    ASSERT_EQ(0, ZY_GDT_create_target_dia_area(&dp, &di));
    for (zy_tag_t t : {pt, ln, cyl, re, di}) {
        ASSERT_TRUE(ZY_GDT_is_tolerance_feature(t));
        bool yes = false;
        ASSERT_EQ(0, ZY_GDT_is_datum_target(t, &yes));
        EXPECT_TRUE(yes);
        zy_tag_t d = NULL_TAG;
        ASSERT_EQ(0, ZY_GDT_ask_datum_of_target(t, &d));
        EXPECT_EQ(datum_, d);
    }
    ZY_GDT_target_point_parms_s* po = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_target_point_parms(pt, &po));
    EXPECT_EQ(a, po->point);
    EXPECT_EQ(10, po->point_coords[0]);
    EXPECT_EQ(feature_, po->feature);
    EXPECT_EQ(1, po->target_value);
    ZY_free(po);
    ZY_GDT_target_line_parms_s* lo = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_target_line_parms(ln, &lo));
    EXPECT_EQ(b, lo->end_point);
    EXPECT_EQ(30, lo->end_coords[0]);
    EXPECT_EQ(2, lo->target_value);
    ZY_free(lo);
    ZY_GDT_target_cyl_parms_s* co = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_target_cyl_parms(cyl, &co));
    EXPECT_EQ(a, co->start_point);
    EXPECT_EQ(5, co->start_coords[1]);
    EXPECT_EQ(7, co->target_value);
    ZY_free(co);
    ZY_GDT_target_rect_parms_s* ro = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_target_rect_parms(re, &ro));
    EXPECT_EQ(centre_, ro->center);
    EXPECT_EQ(10, ro->length.value);
    EXPECT_EQ(5, ro->height.value);
    EXPECT_EQ(rp.length.expression, ro->length.expression);
    EXPECT_EQ(11, ro->area_value);
    EXPECT_EQ(20, ro->center_coords[2]);
    ZY_free(ro);
    ZY_GDT_target_dia_parms_s* dout = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_target_dia_parms(di, &dout));
    EXPECT_EQ(10, dout->outer_diameter.value);
    EXPECT_EQ(4, dout->inner_diameter.value);
    EXPECT_EQ(3, dout->outer_diameter.decimal_places);
    EXPECT_EQ(feature_, dout->feature);
    ZY_free(dout);
    // Another kind's inquiry, and a tag that is no tolerance feature.
    ZY_GDT_target_rect_parms_s* none = nullptr;
    EXPECT_EQ(1105004, ZY_GDT_ask_target_rect_parms(pt, &none));
    EXPECT_EQ(1105004, ZY_GDT_ask_target_rect_parms(feature_, &none));
    EXPECT_EQ(1830002, ZY_GDT_ask_target_rect_parms(top_, &none));
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(blocks, view_support_live_blocks());
}

TEST_F(GdtTargetTest, AreaBodiesAreTheAreaTimesTheRegionThickness) {
    struct Row {
        const char* what;
        double a, b;
        double volume;
    } rows[] = {
        {"10 x 5 rectangle", 10, 5, 50 * kThickness},
        {"annulus 10 / 4", 10, 4, kPi * (25 - 4) * kThickness},
        {"circle 5", 5, 0, kPi * 6.25 * kThickness},
    };
    for (const Row& r : rows) {
        zy_tag_t t = NULL_TAG;
        if (r.b > 0 && std::string(r.what).find("rectangle") != std::string::npos) {
            ZY_GDT_target_rect_parms_s p = rect(r.a, r.b);
            ASSERT_EQ(0, ZY_GDT_create_target_rect_area(&p, &t)) << r.what;
        } else {
            ZY_GDT_target_dia_parms_s p = dia(r.a, r.b);
            ASSERT_EQ(0, ZY_GDT_create_target_dia_area(&p, &t)) << r.what;
        }
        // Circles are projected onto the sheet as the kernel's approximations.
        EXPECT_NEAR(r.volume, HOST_TEST_tol_target_area_volume(t), 1e-5 * r.volume) << r.what;
    }
    // No body when the target needs none.
    ZY_GDT_target_rect_parms_s p = rect(10, 5);
    p.area_flag = true;
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_target_rect_area(&p, &t));
    EXPECT_EQ(0, HOST_TEST_tol_target_area_volume(t));
}

TEST_F(GdtTargetTest, AUserDefinedSquareIsProjectedAndKept) {
    zy_tag_t curves[4] = {line(10, 30, 16, 30), line(16, 30, 16, 36), line(16, 36, 10, 36), line(10, 36, 10, 30)};
    ZY_GDT_target_udef_parms_s u{};
    u.feature = feature_;
    u.target_value = 5;
    u.curves = curves;
    u.num_curves = 4;
    u.trim_data.default_direction = true;
    u.trim_data.region_point[0] = 13;
    u.trim_data.region_point[1] = 33;
    u.trim_data.region_point[2] = 20;
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_target_udef_area(&u, &t));
    EXPECT_NEAR(36 * kThickness, HOST_TEST_tol_target_area_volume(t), 1e-6);
    ZY_GDT_target_udef_parms_s* out = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_target_udef_parms(t, &out));
    ASSERT_EQ(4, out->num_curves);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(curves[i], out->curves[i]);
    EXPECT_TRUE(out->trim_data.default_direction);
    EXPECT_EQ(33, out->trim_data.region_point[1]);
    EXPECT_EQ(5, out->target_value);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_TARGET_UDEF_RECORD, out));
    EXPECT_EQ(nullptr, out->curves);
    ZY_free(out);
    // Along a direction (straight down) the same square.
    u.trim_data.default_direction = false;
    u.trim_data.direction[2] = -1;
    ASSERT_EQ(0, ZY_GDT_create_target_udef_area(&u, &t));
    EXPECT_NEAR(36 * kThickness, HOST_TEST_tol_target_area_volume(t), 1e-6);
}

TEST_F(GdtTargetTest, RefusalsMakeNothingAndLeaveOnlyTheNamedMarks) {
    const long blocks = view_support_live_blocks();
    const int features = tolerance_features();
    const zy_tag_t hole_face = face_nearest(body_, 55, 25, 10);
    const unsigned hole_face_tag = hole_face;
    const zy_tag_t no_datum = HOST_TEST_tol_create_feature(3, 1, &hole_face_tag, nullptr, "hole", nullptr);
    ASSERT_NE(NULL_TAG, no_datum);
    const int before = tolerance_features();
    ASSERT_EQ(features + 1, before);
    struct Row {
        const char* what;
        int expect;
        int marks_added;
        std::function<int(zy_tag_t*)> make;
    };
    const std::vector<Row> rows = {
        {"inner diameter equal to the outer", 1810063, 1,
         [&](zy_tag_t* t) { auto p = dia(10, 10); return ZY_GDT_create_target_dia_area(&p, t); }},
        {"height 0", 1810048, 1, [&](zy_tag_t* t) { auto p = rect(10, 0); return ZY_GDT_create_target_rect_area(&p, t); }},
        {"length below 1e-10", 1810048, 1,
         [&](zy_tag_t* t) { auto p = rect(1e-11, 5); return ZY_GDT_create_target_rect_area(&p, t); }},
        {"no datum feature", 1810066, 1,
         [&](zy_tag_t* t) { auto p = rect(10, 5); p.feature = NULL_TAG; return ZY_GDT_create_target_rect_area(&p, t); }},
        {"a feature that is no datum", 1810067, 0,
         [&](zy_tag_t* t) {
             ZY_GDT_target_point_parms_s p{centre_, {0, 0, 0}, no_datum, 0};
             return ZY_GDT_create_target_point(&p, t);
         }},
        {"no curves", 875045, 0,
         [&](zy_tag_t* t) {
             ZY_GDT_target_udef_parms_s u{};
             u.feature = feature_;
             return ZY_GDT_create_target_udef_area(&u, t);
         }},
        {"NULL record", 1105004, 0, [&](zy_tag_t* t) { return ZY_GDT_create_target_line(nullptr, t); }},
        {"NULL output", 1105005, 0,
         [&](zy_tag_t*) {
             ZY_GDT_target_point_parms_s p{centre_, {0, 0, 0}, feature_, 0};
             return ZY_GDT_create_target_point(&p, nullptr);
         }},
        {"a centre off the datum's face", 875148, 1,
         [&](zy_tag_t* t) { auto p = rect(10, 5); p.center = point(-50, -50, 20); return ZY_GDT_create_target_rect_area(&p, t); }},
    };
    for (const Row& r : rows) {
        const int m = marks();
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(r.expect, r.make(&t)) << r.what;
        EXPECT_EQ(NULL_TAG, t) << r.what;
        EXPECT_EQ(before, tolerance_features()) << r.what;
        EXPECT_EQ(m + r.marks_added, marks()) << r.what;
    }
    EXPECT_EQ(blocks, view_support_live_blocks());
}

TEST_F(GdtTargetTest, ASizeWithoutExpressionGetsASystemExpression) {
    ZY_GDT_target_dia_parms_s p = dia(5, 0);
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_target_dia_area(&p, &t));
    ASSERT_NE(NULL_TAG, p.outer_diameter.expression);
    EXPECT_EQ(NULL_TAG, p.inner_diameter.expression);  // a full circle's inner diameter has none
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(p.outer_diameter.expression, &text));
    std::string s(text);
    ZY_free(text);
    const size_t eq = s.find('=');
    ASSERT_NE(std::string::npos, eq) << s;
    EXPECT_GT(eq, 0u) << s;
    std::string formula = s.substr(eq + 1);
    formula.erase(0, formula.find_first_not_of(' '));
    EXPECT_EQ("5.000", formula) << s;
    ZY_GDT_target_dia_parms_s* out = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_target_dia_parms(t, &out));
    EXPECT_EQ(p.outer_diameter.expression, out->outer_diameter.expression);
    ZY_free(out);
}

TEST_F(GdtTargetTest, AFailedRollBackReturnsItsCode) {
    HOST_TEST_fail_service("UNDO_QV_undo_to_mark", 1234567, -1);
    ZY_GDT_target_rect_parms_s p = rect(10, 0);
    zy_tag_t t = NULL_TAG;
    EXPECT_EQ(1234567, ZY_GDT_create_target_rect_area(&p, &t));
    HOST_TEST_clear_faults();
    EXPECT_EQ(NULL_TAG, t);
}

TEST_F(GdtTargetTest, TheTargetsOfADatum) {
    const long blocks = view_support_live_blocks();
    int n = -1;
    zy_tag_t* list = reinterpret_cast<zy_tag_t*>(1);
    ASSERT_EQ(0, ZY_GDT_ask_targets_of_datum(datum_, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    zy_tag_t made[2] = {NULL_TAG, NULL_TAG};
    ZY_GDT_target_point_parms_s pp{centre_, {0, 0, 0}, feature_, 1};
    ASSERT_EQ(0, ZY_GDT_create_target_point(&pp, &made[0]));
    ZY_GDT_target_rect_parms_s rp = rect(10, 5);
    ASSERT_EQ(0, ZY_GDT_create_target_rect_area(&rp, &made[1]));
    for (zy_tag_t d : {datum_, feature_}) {
        ASSERT_EQ(0, ZY_GDT_ask_targets_of_datum(d, &n, &list));
        ASSERT_EQ(2, n);
        EXPECT_EQ(made[0], list[0]);
        EXPECT_EQ(made[1], list[1]);
        ZY_free(list);
    }
    EXPECT_EQ(1830069, ZY_GDT_ask_targets_of_datum(top_, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    // A target is a tolerance feature whose datum is no identifier.
    EXPECT_EQ(1105004, ZY_GDT_ask_targets_of_datum(made[0], &n, &list));
    EXPECT_EQ(blocks, view_support_live_blocks());
}

TEST_F(GdtTargetTest, CrosshatchOfADatumLabel) {
    zy_tag_t edge = NULL_TAG;
    for (zy_tag_t e : edges(body_)) {
        int type = 0;
        if (ZY_MODL_ask_edge_type(e, &type) == 0 && type == 3001) edge = e;
    }
    double o[3] = {0, -10, 20};
    zy_tag_t label = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_instance(0, feature_, NULL_TAG, edge, o, o, &label));
    double angle = -1, distance = -1;
    ASSERT_EQ(0, ZY_GDT_ask_target_area_xhatch(label, &angle, &distance));
    EXPECT_EQ(0, angle);
    EXPECT_EQ(0, distance);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "xhatch", &mark));
    ASSERT_EQ(0, ZY_GDT_set_target_area_xhatch(label, 30, 2.5));
    ASSERT_EQ(0, ZY_GDT_ask_target_area_xhatch(label, &angle, &distance));
    EXPECT_EQ(30, angle);
    EXPECT_EQ(2.5, distance);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_GDT_ask_target_area_xhatch(label, &angle, &distance));
    EXPECT_EQ(0, angle);
    ASSERT_EQ(0, ZY_GDT_set_target_area_xhatch(label, 60, 4));
    // A target (no datum label) is refused with both outputs 0.
    zy_tag_t t = NULL_TAG;
    ZY_GDT_target_point_parms_s pp{centre_, {0, 0, 0}, feature_, 1};
    ASSERT_EQ(0, ZY_GDT_create_target_point(&pp, &t));
    angle = distance = 9;
    EXPECT_EQ(1105004, ZY_GDT_ask_target_area_xhatch(t, &angle, &distance));
    EXPECT_EQ(0, angle);
    EXPECT_EQ(0, distance);
    EXPECT_EQ(1105004, ZY_GDT_set_target_area_xhatch(t, 1, 1));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> labels = objects_of_type(248);
    ASSERT_EQ(1u, labels.size());
    ASSERT_EQ(0, ZY_GDT_ask_target_area_xhatch(labels[0], &angle, &distance));
    EXPECT_EQ(60, angle);
    EXPECT_EQ(4, distance);
}

TEST_F(GdtTargetTest, TargetsAreUndoneAndKeptThroughReopen) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ZY_GDT_target_rect_parms_s rp = rect(10, 5);
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_target_rect_area(&rp, &t));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_FALSE(ZY_GDT_is_tolerance_feature(t));
    int n = -1;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_targets_of_datum(datum_, &n, &list));
    EXPECT_EQ(0, n);
    rp = rect(10, 5);
    ASSERT_EQ(0, ZY_GDT_create_target_rect_area(&rp, &t));
    zy_tag_t curves[4] = {line(10, 30, 16, 30), line(16, 30, 16, 36), line(16, 36, 10, 36), line(10, 36, 10, 30)};
    ZY_GDT_target_udef_parms_s u{};
    u.feature = feature_;
    u.curves = curves;
    u.num_curves = 4;
    u.trim_data.default_direction = true;
    u.trim_data.region_point[0] = 13;
    u.trim_data.region_point[1] = 33;
    u.trim_data.region_point[2] = 20;
    zy_tag_t ut = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_target_udef_area(&u, &ut));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t datum = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_datum_by_label(const_cast<char*>("A"), &datum));
    ASSERT_EQ(0, ZY_GDT_ask_targets_of_datum(datum, &n, &list));
    ASSERT_EQ(2, n);
    ZY_GDT_target_rect_parms_s* ro = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_target_rect_parms(list[0], &ro));
    EXPECT_EQ(10, ro->length.value);
    EXPECT_EQ(20, ro->center_coords[2]);
    ZY_free(ro);
    EXPECT_NEAR(50 * kThickness, HOST_TEST_tol_target_area_volume(list[0]), 1e-6);
    ZY_GDT_target_udef_parms_s* uo = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_target_udef_parms(list[1], &uo));
    EXPECT_EQ(4, uo->num_curves);
    EXPECT_NEAR(36 * kThickness, HOST_TEST_tol_target_area_volume(list[1]), 1e-6);
    ZY_GDT_free(ZY_GDT_TARGET_UDEF_RECORD, uo);
    ZY_free(uo);
    ZY_free(list);
}

}  // namespace zyt_gdt_targets_test
