// Bridge curve features: the bridge's ends lie on the curves at their
// positions with the curves' tangents (and, curvature continuous, their
// curvatures), for each method; a point decides a position and is written
// as its percentage; the feature follows an edited line with its tag,
// survives save and reopen and undo, fails with its code when a curve
// goes; the read-back, and the codes of bad records with nothing left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "topology.h"
#include "host/curve/brdgcrv.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_eval.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_update.h"
#include "zy_obj.h"
#include "zy_so.h"
#include "zy_undo.h"

namespace zyt_curve_bridge_feature_test {

namespace {

struct Derivs {
    double p[3], d1[3], d2[3];
};

// One string of one object, as callers give it.
struct OneString {
    int size = 1, direction = 1;
    zy_tag_t object = NULL_TAG;
    string_list list{};
    explicit OneString(zy_tag_t t) : object(t) {
        list.count = 1;
        list.sizes = &size;
        list.directions = &direction;
        list.objects = &object;
    }
};

class BridgeFeatureTest : public FeaturePartTest {
protected:
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t arc(double cx, double cy, double r, double from, double to) {
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a = {NULL_TAG, from, to, {cx, cy, 0}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    Derivs eval(zy_tag_t c, double fraction) {
        ZY_EVAL_p_t e = nullptr;
        Derivs d{};
        EXPECT_EQ(0, ZY_EVAL_initialize(c, &e));
        double limits[2];
        EXPECT_EQ(0, ZY_EVAL_ask_limits(e, limits));
        double der[6];
        EXPECT_EQ(0, ZY_EVAL_evaluate(e, 2, limits[0] + fraction * (limits[1] - limits[0]), d.p, der));
        std::copy(der, der + 3, d.d1);
        std::copy(der + 3, der + 6, d.d2);
        ZY_EVAL_free(e);
        return d;
    }
    static double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
    // The curvature vector of first and second derivatives.
    static std::vector<double> curvature(const Derivs& d) {
        const double s2 = dot(d.d1, d.d1), along = dot(d.d1, d.d2) / s2;
        std::vector<double> k(3);
        for (int i = 0; i < 3; ++i) k[i] = (d.d2[i] - along * d.d1[i]) / s2;
        return k;
    }
    // The unit tangent.
    static std::vector<double> unit(const double* v) {
        const double l = std::sqrt(dot(v, v));
        return {v[0] / l, v[1] / l, v[2] / l};
    }
    zy_tag_t output(zy_tag_t feature) { return BRDGCRV_ask_curve(feature); }
    ZY_CURVE_bridge_feature_t record(int method, string_list* a, string_list* b, const char* pa, const char* pb,
                                     const char* sa = "1", const char* sb = "1") {
        ZY_CURVE_bridge_feature_t r{};
        r.method = method;
        r.curve_1 = a;
        r.curve_2 = b;
        r.position_1 = const_cast<char*>(pa);
        r.position_2 = const_cast<char*>(pb);
        r.shape_1 = const_cast<char*>(sa);
        r.shape_2 = const_cast<char*>(sb);
        return r;
    }
};

}  // namespace

// Each method: the bridge starts at the first line's end and ends at the
// arc's start with their tangents; methods 2 and 3 (option 0) match the
// arc's curvature 1/5 at the second end and the line's 0 at the first.
TEST_F(BridgeFeatureTest, EndsTangentsAndCurvaturesPerMethod) {
    const zy_tag_t l = segment(0, 0, 0, 10, 0, 0);
    const zy_tag_t a = arc(20, 10, 5, M_PI, 1.5 * M_PI);  // starts at (15, 10), running down
    const ZY_CURVE_pt_slope_crvatr_t through[4] = {{{12, -2, 0}, -1, {0, 0, 0}, -1, {0, 0, 0}},
                                                   {{14, 4, 0}, -1, {0, 0, 0}, -1, {0, 0, 0}},
                                                   {{16, 9, 0}, -1, {0, 0, 0}, -1, {0, 0, 0}},
                                                   {{18, 16, 0}, -1, {0, 0, 0}, -1, {0, 0, 0}}};
    zy_tag_t s3 = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_spline_thru_pts(3, 0, 4, through, nullptr, 1, &s3));
    OneString first(l), second(a), third(s3);
    (void)s3;
    struct Case {
        int method;
        const char *sa, *sb;
        int option;
        bool curvature_first, curvature_second;
    } cases[] = {
        {0, "1", "1", 0, false, false},   {0, "0.5", "2", 0, false, false}, {1, "50", "30", 0, false, false},
        {2, "1", "1", 0, true, true},     {3, "80", "50", 0, true, true},   {3, "80", "50", 1, true, false},
        {3, "80", "50", 2, false, true},  {4, "", "", 0, false, false},     {5, "0.5", "", 0, false, false},
    };
    for (const Case& k : cases) {
        ZY_CURVE_bridge_feature_t r = record(k.method, &first.list, &second.list, "100", "0", k.sa, k.sb);
        r.option = k.option;
        r.curve_3 = &third.list;
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_bridge_feature(&r, &f)) << k.method;
        const zy_tag_t b = output(f);
        ASSERT_NE(NULL_TAG, b) << k.method;
        const Derivs s = eval(b, 0), e = eval(b, 1), ae = eval(a, 0);
        EXPECT_NEAR(10, s.p[0], 1e-9) << k.method;
        EXPECT_NEAR(0, s.p[1], 1e-9) << k.method;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(ae.p[i], e.p[i], 1e-9) << k.method;
        const std::vector<double> ts = unit(s.d1), te = unit(e.d1), ta = unit(ae.d1);
        EXPECT_NEAR(1, ts[0], 1e-9) << k.method;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(ta[i], te[i], 1e-9) << k.method;
        const std::vector<double> ks = curvature(s), ke = curvature(e), ka = curvature(ae);
        for (int i = 0; i < 3; ++i) {
            if (k.curvature_first) {
                EXPECT_NEAR(0, ks[i], 1e-9) << k.method;
            }
            if (k.curvature_second) {
                EXPECT_NEAR(ka[i], ke[i], 1e-9) << k.method << " " << k.option;
            }
        }
        if (!k.curvature_second && k.method == 3) {
            EXPECT_GT(std::fabs(ke[0] - ka[0]) + std::fabs(ke[1] - ka[1]), 1e-3);
        }
    }
}

// Method 5 at 0.5 between two lines whose tangent lines meet at (5, 5):
// the parabola through the ends with its middle at (5, 2.5).
TEST_F(BridgeFeatureTest, AConicShapeOfOneHalfIsTheParabola) {
    OneString up(segment(-5, -5, 0, 0, 0, 0)), down(segment(10, 0, 0, 15, -5, 0));
    ZY_CURVE_bridge_feature_t r = record(5, &up.list, &down.list, "100", "0", "0.5", nullptr);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_bridge_feature(&r, &f));
    const Derivs m = eval(output(f), 0.5);
    EXPECT_NEAR(5, m.p[0], 1e-9);
    EXPECT_NEAR(2.5, m.p[1], 1e-9);
    // The limits 0.01 and 0.99 are taken, 0.995 is not.
    for (const char* rho : {"0.01", "0.99"}) {
        r.shape_1 = const_cast<char*>(rho);
        EXPECT_EQ(0, ZY_CURVE_create_bridge_feature(&r, &f)) << rho;
    }
    r.shape_1 = const_cast<char*>("0.995");
    EXPECT_EQ(875210, ZY_CURVE_create_bridge_feature(&r, &f));
}

TEST_F(BridgeFeatureTest, FollowsItsLineKeepsItsTagAndComesBack) {
    const zy_tag_t l = segment(0, 0, 0, 10, 0, 0);
    const zy_tag_t m = segment(20, 10, 0, 30, 10, 0);
    const double at[3] = {25, 12, 0};
    zy_tag_t pt = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &pt));
    OneString first(l), second(m);
    ZY_CURVE_bridge_feature_t r = record(0, &first.list, &second.list, "br_pos=100", "0");
    r.point_2 = pt;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_bridge_feature(&r, &f));
    const zy_tag_t b = output(f);
    EXPECT_NEAR(25, eval(b, 1).p[0], 1e-9);  // the point decides: half way along the second line

    // Read back: the curves, positions (the point's as "50.0000"), point.
    ZY_CURVE_bridge_feature_t back{};
    ASSERT_EQ(0, ZY_CURVE_ask_bridge_feature(f, &back));
    EXPECT_EQ(0, back.method);
    ASSERT_NE(nullptr, back.curve_1);
    EXPECT_EQ(l, back.curve_1->objects[0]);
    EXPECT_EQ(m, back.curve_2->objects[0]);
    EXPECT_EQ(nullptr, back.curve_3);
    EXPECT_EQ(std::string("br_pos=100"), std::string(back.position_1).substr(0, 10));
    EXPECT_NE(std::string::npos, std::string(back.position_2).find("50.0000"));
    EXPECT_EQ(pt, back.point_2);
    EXPECT_EQ(0, back.reverse_1);
    for (string_list* s : {back.curve_1, back.curve_2}) {
        ZY_MODL_free_string_list(s);
        ZY_free(s);
    }
    for (char* t : {back.position_1, back.position_2, back.shape_1, back.shape_2}) ZY_free(t);

    // The first line shortened and the position edited: the same curve.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ZY_CURVE_line_t shorter = {{0, 0, 0}, {6, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &shorter));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(b, output(f));
    EXPECT_NEAR(6, eval(b, 0).p[0], 1e-9);
    ASSERT_EQ(0, ZY_MODL_edit_exp("br_pos=50"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(3, eval(b, 0).p[0], 1e-9);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(10, eval(output(f), 0).p[0], 1e-9);

    // The edit: reversed at the second end, the bridge enters against it.
    r.reverse_2 = 1;
    ASSERT_EQ(0, ZY_CURVE_edit_bridge_feature(f, &r));
    EXPECT_EQ(b, output(f));
    EXPECT_LT(eval(b, 1).d1[0], 0);

    // Saved and opened again it still follows the line.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t g = NULL_TAG;
    for (FEAT_record* rec : FEAT_ask_features(part_))
        if (rec->type == "BRDGCRV") g = rec->Tag();
    ASSERT_NE(NULL_TAG, g);
    ZY_CURVE_bridge_feature_t again{};
    ASSERT_EQ(0, ZY_CURVE_ask_bridge_feature(g, &again));
    const zy_tag_t line = again.curve_1->objects[0];
    EXPECT_EQ(1, again.reverse_2);
    for (string_list* s : {again.curve_1, again.curve_2}) {
        ZY_MODL_free_string_list(s);
        ZY_free(s);
    }
    for (char* t : {again.position_1, again.position_2, again.shape_1, again.shape_2}) ZY_free(t);
    const zy_tag_t out = output(g);
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(line, &shorter));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, output(g));
    EXPECT_NEAR(6, eval(out, 0).p[0], 1e-9);

    // The line deleted: failed with its code.
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    ASSERT_EQ(0, ZY_OBJ_delete_object(line));
    ZY_MODL_update();
    EXPECT_EQ(TRX::feature_failed, CM_ask_object_of_eid(g)->status);
    EXPECT_EQ(671256, CM_ask_object_of_eid(g)->status_code);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE));
}

// An edit takes a smart point only when the last feature its parents (and
// theirs) come from precedes the bridge: a point on a plain line or on an
// earlier block's edge is taken; one on a later block's edge, on a later
// bridge's curve, or measured from such a point gives 875304 and changes
// nothing.
TEST_F(BridgeFeatureTest, AnEditRefusesASmartPointOfALaterFeature) {
    const ZY_SO_update_option_t U = ZY_SO_update_within_modeling;
    auto scalar = [&](double v) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_scalar_double(part_, U, v, &s));
        return s;
    };
    auto on = [&](zy_tag_t curve, double t) {
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_point_on_curve(part_, U, curve, scalar(t), &p));
        return p;
    };
    const zy_tag_t earlier_edge = edges(body_of(block("5", "5", "5", 40, 0, 0))).front();
    const zy_tag_t l = segment(0, 0, 0, 10, 0, 0);
    const zy_tag_t m = segment(20, 10, 0, 30, 10, 0);
    OneString first(l), second(m);
    ZY_CURVE_bridge_feature_t r = record(0, &first.list, &second.list, "100", "0");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_bridge_feature(&r, &f));
    const zy_tag_t later_edge = edges(body_of(block("5", "5", "5", 60, 0, 0))).front();
    zy_tag_t g = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_bridge_feature(&r, &g));
    const zy_tag_t later_point = on(later_edge, 0.5);
    zy_tag_t measured = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_point_along_curve(part_, U, m, later_point, scalar(1), ZY_SO_point_along_curve_distance,
                                                0, &measured));
    struct Row {
        const char* what;
        zy_tag_t point;
        int want;
    } rows[] = {
        {"on a plain line", on(m, 0.5), 0},
        {"on an earlier block's edge", on(earlier_edge, 0.5), 0},
        {"on a later block's edge", later_point, 875304},
        {"on a later bridge's curve", on(output(g), 0.5), 875304},
        {"measured from a later point", measured, 875304},
    };
    for (const Row& k : rows) {
        r.point_2 = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_edit_bridge_feature(f, &r)) << k.what;
        const Derivs before = eval(output(f), 1);
        r.point_2 = k.point;
        EXPECT_EQ(k.want, ZY_CURVE_edit_bridge_feature(f, &r)) << k.what;
        ZY_CURVE_bridge_feature_t back{};
        ASSERT_EQ(0, ZY_CURVE_ask_bridge_feature(f, &back));
        EXPECT_EQ(k.want ? NULL_TAG : k.point, back.point_2) << k.what;
        for (string_list* s : {back.curve_1, back.curve_2}) {
            ZY_MODL_free_string_list(s);
            ZY_free(s);
        }
        for (char* t : {back.position_1, back.position_2, back.shape_1, back.shape_2}) ZY_free(t);
        if (k.want) {
            EXPECT_NEAR(before.p[0], eval(output(f), 1).p[0], 1e-12) << k.what;
        }
    }
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(BridgeFeatureTest, BadRecordsGetTheirCodeAndLeaveNothing) {
    const zy_tag_t l = segment(0, 0, 0, 10, 0, 0);
    const zy_tag_t m = segment(20, 10, 0, 30, 10, 0);
    const zy_tag_t circle = arc(50, 50, 3, 0, 2 * M_PI);
    const zy_tag_t blk = block("1", "1", "1", 100);
    OneString first(l), second(m), closed(circle), feature(blk);
    int sizes[2] = {1, 1}, dirs[2] = {1, 1};
    zy_tag_t objects[2] = {l, m};
    string_list two{2, sizes, dirs, objects};
    int torn_size = -1;
    string_list torn{1, &torn_size, dirs, objects};
    const std::string long_text(1024, '1');
    const long blocks = HOST_TEST_live_blocks();
    const size_t objects_before = OM_ask_part_objects(part_).size();
    struct Case {
        const char* what;
        ZY_CURVE_bridge_feature_t r;
        int want;
    } cases[] = {
        {"method 6", record(6, &first.list, &second.list, "100", "0"), 875182},
        {"method -1", record(-1, &first.list, &second.list, "100", "0"), 875182},
        {"two curves first", record(0, &two, &second.list, "100", "0"), 875351},
        {"torn list first", record(0, &torn, &second.list, "100", "0"), 875351},
        {"null list first", record(0, nullptr, &second.list, "100", "0"), 875351},
        {"a feature second", record(0, &first.list, &feature.list, "100", "0"), 875352},
        {"no third", record(4, &first.list, &second.list, "100", "0"), 875292},
        {"shape text", record(0, &first.list, &second.list, "100", "0", "1+", "1"), 875355},
        {"shape 0", record(0, &first.list, &second.list, "100", "0", "0", "1"), 875355},
        {"skew 100", record(1, &first.list, &second.list, "100", "0", "50", "100"), 875355},
        {"rho 0.005", record(5, &first.list, &second.list, "100", "0", "0.005", nullptr), 875210},
        {"position text", record(0, &first.list, &second.list, "x+", "0"), 875353},
        {"position 100.5", record(0, &first.list, &second.list, "100.5", "0"), 875357},
        {"position -1", record(0, &first.list, &second.list, "100", "-1"), 875357},
        {"null position", record(0, &first.list, &second.list, nullptr, "0"), 1105004},
        {"1024-byte position", record(0, &first.list, &second.list, long_text.c_str(), "0"), 1105004},
        {"null shape", record(2, &first.list, &second.list, "100", "0", "1", nullptr), 1105004},
        {"ends meet", record(0, &first.list, &first.list, "100", "100"), 875136},
    };
    ZY_CURVE_bridge_feature_t closed_third = record(4, &first.list, &second.list, "100", "0");
    closed_third.curve_3 = &closed.list;
    ZY_CURVE_bridge_feature_t not_point = record(0, &first.list, &second.list, "100", "0");
    not_point.point_1 = l;
    ZY_CURVE_bridge_feature_t bad_option = record(3, &first.list, &second.list, "100", "0", "50", "50");
    bad_option.option = 3;
    for (const Case& k : cases) {
        zy_tag_t f = 77;
        EXPECT_EQ(k.want, ZY_CURVE_create_bridge_feature(const_cast<ZY_CURVE_bridge_feature_t*>(&k.r), &f)) << k.what;
        EXPECT_EQ(NULL_TAG, f) << k.what;
    }
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(875292, ZY_CURVE_create_bridge_feature(&closed_third, &f));
    EXPECT_EQ(1480000, ZY_CURVE_create_bridge_feature(&not_point, &f));
    EXPECT_EQ(875354, ZY_CURVE_create_bridge_feature(&bad_option, &f));
    EXPECT_EQ(1105005, ZY_CURVE_create_bridge_feature(&not_point, nullptr));
    EXPECT_EQ(objects_before, OM_ask_part_objects(part_).size());
    EXPECT_TRUE(UNDO_ask_marks().empty());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());

    // The edit refuses what the creation refuses; other kinds give 875004,
    // and their record is not filled.
    ZY_CURVE_bridge_feature_t good = record(0, &first.list, &second.list, "100", "0");
    ASSERT_EQ(0, ZY_CURVE_create_bridge_feature(&good, &f));
    ZY_CURVE_bridge_feature_t method6 = record(6, &first.list, &second.list, "100", "0");
    EXPECT_EQ(875182, ZY_CURVE_edit_bridge_feature(f, &method6));
    EXPECT_EQ(875004, ZY_CURVE_edit_bridge_feature(blk, &good));
    EXPECT_EQ(875004, ZY_CURVE_edit_bridge_feature(NULL_TAG, &good));
    ZY_CURVE_bridge_feature_t other{};
    other.method = 9;
    EXPECT_EQ(875004, ZY_CURVE_ask_bridge_feature(blk, &other));
    EXPECT_EQ(nullptr, other.curve_1);
    EXPECT_EQ(1105005, ZY_CURVE_ask_bridge_feature(f, nullptr));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

}  // namespace zyt_curve_bridge_feature_test
