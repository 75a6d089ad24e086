// Point features: each creator's checks in order, the output point a step of
// the history that follows its curve at the update keeping its tag, stays
// while suppressed, goes with its feature (its smart point too), undo, save
// and reopen, and the output asked of other features.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/curve/point_feature.h"
#include "host/feat/feat_internal.h"
#include "host/kernel/bodies.h"
#include "zy_csys.h"
#include "zy_modl_topo.h"
#include "zy_modl_list.h"
#include "zy_modl_suppress.h"
#include "zy_modl_update.h"
#include "zy_modl_sweep.h"
#include "zy_obj.h"
#include "zy_point.h"
#include "zy_so.h"
#include "zy_undo.h"

namespace zyt_point_feature_test {

namespace {

constexpr double kTol = 1e-9;
constexpr ZY_SO_update_option_t U = ZY_SO_update_within_modeling;

std::vector<double> coords(zy_tag_t point) {
    double p[3] = {NAN, NAN, NAN};
    EXPECT_EQ(0, ZY_CURVE_ask_point_data(point, p));
    return {p[0], p[1], p[2]};
}

void expect_at(zy_tag_t point, std::vector<double> want, const std::string& what) {
    const std::vector<double> got = coords(point);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], got[i], kTol) << what << " [" << i << "]";
}

zy_list_p_t list_of(zy_tag_t t) {
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, t);
    return l;
}

class PointFeatureTest : public FeaturePartTest {
protected:
    zy_tag_t scalar(double v) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_scalar_double(part_, U, v, &s));
        return s;
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t output(zy_tag_t feature) {
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_POINT_ask_point_output(feature, &p));
        return p;
    }
    // The smart point the feature owns (its one input).
    static zy_tag_t smart_point_of(zy_tag_t feature) {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        return f ? ABC_ask_point_of_frec(*f) : NULL_TAG;
    }
    int feature_count() {
        int n = 0;
        for (tag_t t : OM_ask_part_objects(part_)) {
            int type = 0, subtype = 0;
            if (ZY_OBJ_ask_type_and_subtype(t, &type, &subtype) == 0 && type == 205) ++n;
        }
        return n;
    }
};

}  // namespace

// Each creator tests its inputs in the order of its arguments, then its
// output; what it does not name goes to the smart-point creator.  Nothing
// is made by a refusal and the output keeps the caller's value.
TEST_F(PointFeatureTest, EachCreatorTestsItsArgumentsInOrder) {
    const zy_tag_t l = segment(0, 0, 0, 10, 0, 0), s = scalar(0.5);
    zy_tag_t three[3] = {s, s, s};
    zy_tag_t gap[3] = {s, NULL_TAG, s};
    zy_tag_t out = 77;
    struct Row {
        const char* what;
        std::function<int()> call;
        int code;
    };
    const std::vector<Row> rows = {
        {"on curve: curve", [&] { return ZY_POINT_create_on_curve(NULL_TAG, NULL_TAG, &out); }, 1105004},
        {"on curve: t", [&] { return ZY_POINT_create_on_curve(l, NULL_TAG, nullptr); }, 1105005},
        {"on curve: out", [&] { return ZY_POINT_create_on_curve(l, s, nullptr); }, 1105006},
        {"offset: point", [&] { return ZY_POINT_create_with_offset(NULL_TAG, NULL_TAG, &out); }, 1105004},
        {"offset: offset", [&] { return ZY_POINT_create_with_offset(l, NULL_TAG, &out); }, 1105005},
        {"conic: conic", [&] { return ZY_POINT_create_at_conic_center(NULL_TAG, nullptr); }, 1105004},
        {"conic: out", [&] { return ZY_POINT_create_at_conic_center(l, nullptr); }, 1105005},
        {"two curves: first", [&] { return ZY_POINT_create_at_intersection_of_two_curves(NULL_TAG, NULL_TAG, 0, 0, &out); }, 1105004},
        {"two curves: second", [&] { return ZY_POINT_create_at_intersection_of_two_curves(l, NULL_TAG, 0, 0, nullptr); }, 1105005},
        {"two curves: out", [&] { return ZY_POINT_create_at_intersection_of_two_curves(l, l, 0, 0, nullptr); }, 1105013},
        {"surface: face", [&] { return ZY_POINT_create_on_surface(NULL_TAG, s, s, &out); }, 1105004},
        {"surface: u", [&] { return ZY_POINT_create_on_surface(l, NULL_TAG, NULL_TAG, &out); }, 1105005},
        {"surface: v", [&] { return ZY_POINT_create_on_surface(l, s, NULL_TAG, &out); }, 1105006},
        {"surface: out", [&] { return ZY_POINT_create_on_surface(l, s, s, nullptr); }, 1105007},
        {"3 scalars: null array", [&] { return ZY_POINT_create_3_scalars(nullptr, &out); }, 1105004},
        {"3 scalars: second NULL_TAG", [&] { return ZY_POINT_create_3_scalars(gap, &out); }, 1105004},
        {"3 scalars: out", [&] { return ZY_POINT_create_3_scalars(three, nullptr); }, 1105005},
        {"arc angle: arc", [&] { return ZY_POINT_create_on_arc_angle(NULL_TAG, NULL_TAG, 0, &out); }, 1105004},
        {"arc angle: angle", [&] { return ZY_POINT_create_on_arc_angle(l, NULL_TAG, 0, nullptr); }, 1105005},
        {"arc angle: out", [&] { return ZY_POINT_create_on_arc_angle(l, s, 0, nullptr); }, 1105007},
        {"along: curve", [&] { return ZY_POINT_create_along_curve(NULL_TAG, l, s, ZY_SO_point_along_curve_distance, 0, &out); }, 1105004},
        {"along: from", [&] { return ZY_POINT_create_along_curve(l, NULL_TAG, NULL_TAG, ZY_SO_point_along_curve_distance, 0, &out); }, 1105005},
        {"along: distance", [&] { return ZY_POINT_create_along_curve(l, l, NULL_TAG, ZY_SO_point_along_curve_distance, 0, &out); }, 1105006},
        {"along: out", [&] { return ZY_POINT_create_along_curve(l, l, s, ZY_SO_point_along_curve_distance, 0, nullptr); }, 1105014},
        {"surface curve: face", [&] { return ZY_POINT_create_surface_curve_intersection(NULL_TAG, NULL_TAG, 0, 0, &out); }, 1105004},
        {"surface curve: curve", [&] { return ZY_POINT_create_surface_curve_intersection(l, NULL_TAG, 0, 0, &out); }, 1105005},
        {"surface curve: out", [&] { return ZY_POINT_create_surface_curve_intersection(l, l, 0, 0, nullptr); }, 1105013},
        // The smart-point creator's refusal is the result: a scalar is no curve.
        {"on curve: a scalar as curve", [&] { return ZY_POINT_create_on_curve(s, s, &out); }, 671256},
        {"3 scalars: lines as scalars", [&] { zy_tag_t ls[3] = {l, l, l}; return ZY_POINT_create_3_scalars(ls, &out); }, 671256},
    };
    const int before = feature_count();
    const size_t objects = OM_ask_part_objects(part_).size();
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, r.call()) << r.what;
        EXPECT_EQ(77u, out) << r.what;
    }
    EXPECT_EQ(before, feature_count());
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
}

TEST_F(PointFeatureTest, WithoutAPartTheCreatorsAndTheOutputSay1105012) {
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t out = 5;
    zy_tag_t three[3] = {1, 1, 1};
    EXPECT_EQ(1105012, ZY_POINT_create_on_curve(NULL_TAG, NULL_TAG, &out));
    EXPECT_EQ(1105012, ZY_POINT_create_3_scalars(three, &out));
    EXPECT_EQ(1105012, ZY_POINT_ask_point_output(1, &out));
    EXPECT_EQ(5u, out);
}

// Every creator makes a feature whose output stands where its smart point
// does; the feature is listed as a POINT.
TEST_F(PointFeatureTest, EachCreatorMakesAPointFeatureAtItsPoint) {
    const zy_tag_t lx = segment(0, 0, 0, 10, 0, 0), ly = segment(4, -5, 0, 4, 5, 0);
    ZY_CURVE_arc_t arc_data{};
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(m, &arc_data.matrix_tag));
    arc_data.start_angle = 0;
    arc_data.end_angle = 2 * M_PI;
    arc_data.arc_center[0] = 1;
    arc_data.arc_center[1] = 2;
    arc_data.radius = 3;
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc_data, &arc));
    double v[3] = {0, 0, 7};
    zy_tag_t off = NULL_TAG, base = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, U, v, &off));
    const double b[3] = {1, 1, 1};
    ASSERT_EQ(0, ZY_CURVE_create_point(b, &base));
    zy_tag_t xyz[3] = {scalar(1), scalar(2), scalar(3)};
    const zy_tag_t blk = block("10", "10", "10", 0, 0, -20);
    zy_tag_t top = NULL_TAG;
    for (zy_tag_t f : faces(body_of(blk))) {
        double box[6];
        if (ZY_MODL_ask_bounding_box(f, box) == 0 && std::fabs(box[2] + 10) < 1e-9 && std::fabs(box[5] + 10) < 1e-9)
            top = f;
    }
    ASSERT_NE(NULL_TAG, top);
    const zy_tag_t vertical = segment(5, 5, -30, 5, 5, 30);

    struct Row {
        const char* what;
        std::function<int(zy_tag_t*)> make;
        std::vector<double> at;
    };
    const std::vector<Row> rows = {
        {"on curve", [&](zy_tag_t* f) { return ZY_POINT_create_on_curve(lx, scalar(0.25), f); }, {2.5, 0, 0}},
        {"with offset", [&](zy_tag_t* f) { return ZY_POINT_create_with_offset(base, off, f); }, {1, 1, 8}},
        {"conic centre", [&](zy_tag_t* f) { return ZY_POINT_create_at_conic_center(arc, f); }, {1, 2, 0}},
        {"two curves", [&](zy_tag_t* f) { return ZY_POINT_create_at_intersection_of_two_curves(lx, ly, 0, 0, f); }, {4, 0, 0}},
        {"on surface", [&](zy_tag_t* f) { return ZY_POINT_create_on_surface(top, scalar(0.5), scalar(0.5), f); }, {5, 5, -10}},
        {"3 scalars", [&](zy_tag_t* f) { return ZY_POINT_create_3_scalars(xyz, f); }, {1, 2, 3}},
        {"arc angle", [&](zy_tag_t* f) { return ZY_POINT_create_on_arc_angle(arc, scalar(90), 0, f); }, {1, 5, 0}},
        {"along curve", [&](zy_tag_t* f) {
             return ZY_POINT_create_along_curve(lx, base, scalar(3), ZY_SO_point_along_curve_distance, 0, f);
         }, {4, 0, 0}},
        {"surface curve", [&](zy_tag_t* f) { return ZY_POINT_create_surface_curve_intersection(top, vertical, 0, 0, f); },
         {5, 5, -10}},
    };
    for (const Row& r : rows) {
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, r.make(&f)) << r.what;
        const zy_tag_t p = output(f);
        ASSERT_NE(NULL_TAG, p) << r.what;
        bool so = true;
        ASSERT_EQ(0, ZY_SO_is_so(p, &so));
        EXPECT_FALSE(so) << r.what << ": the output is a plain point";
        expect_at(p, r.at, r.what);
        char* type = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_feat_type(f, &type));
        EXPECT_STREQ("POINT", type) << r.what;
        ZY_free(type);
    }
}

// The output is a step of the history: it follows the curve at the update,
// keeping its tag; suppressed it stays; deleted it goes with its feature
// and the smart point the feature owns.
TEST_F(PointFeatureTest, TheOutputFollowsItsCurveStaysWhileSuppressedAndGoesWithItsFeature) {
    const zy_tag_t l = segment(0, 0, 0, 10, 0, 0);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_POINT_create_on_curve(l, scalar(0.5), &f));
    const zy_tag_t p = output(f), sp = smart_point_of(f);
    ASSERT_NE(NULL_TAG, sp);
    ZY_SO_visibility_option_t visibility = ZY_SO_invisible;
    ASSERT_EQ(0, ZY_SO_ask_visibility_option(sp, &visibility));
    EXPECT_EQ(ZY_SO_visible, visibility);
    expect_at(p, {5, 0, 0}, "made");

    ZY_CURVE_line_t moved = {{0, 4, 0}, {0, 4, 20}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(p, output(f));
    expect_at(p, {0, 4, 10}, "after the edit");

    zy_list_p_t one = list_of(f);
    ASSERT_EQ(0, ZY_MODL_suppress_feature(one));
    ZY_CURVE_line_t again = {{0, 0, 0}, {2, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &again));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_at(p, {0, 4, 10}, "suppressed");
    ASSERT_EQ(0, ZY_MODL_unsuppress_feature(one));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(p, output(f));
    expect_at(p, {1, 0, 0}, "unsuppressed");

    ASSERT_EQ(0, ZY_MODL_delete_feature(one));
    ZY_MODL_delete_list(&one);
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(f));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(p));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(sp));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(l));
}

TEST_F(PointFeatureTest, UndoTakesTheFeatureItsPointAndItsOutputBack) {
    const zy_tag_t l = segment(0, 0, 0, 10, 0, 0), s = scalar(0.5);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before the point", &mark));
    const size_t objects = OM_ask_part_objects(part_).size();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_POINT_create_on_curve(l, s, &f));
    const zy_tag_t p = output(f);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(f));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(p));
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
}

TEST_F(PointFeatureTest, SavedAndReopenedItStillFollowsItsCurve) {
    const zy_tag_t l = segment(0, 0, 0, 10, 0, 0);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_POINT_create_on_curve(l, scalar(0.3), &f));
    expect_at(output(f), {3, 0, 0}, "made");
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t feature = NULL_TAG, line = NULL_TAG;
    for (tag_t t : OM_ask_part_objects(part_)) {
        int type = 0, subtype = 0;
        ZY_OBJ_ask_type_and_subtype(t, &type, &subtype);
        if (type == 205) feature = t;
        if (type == 3) line = t;
    }
    ASSERT_NE(NULL_TAG, feature);
    ASSERT_NE(NULL_TAG, line);
    const zy_tag_t p = output(feature);
    expect_at(p, {3, 0, 0}, "reopened");
    ZY_CURVE_line_t moved = {{0, 0, 0}, {0, 0, 20}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(line, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(p, output(feature));
    expect_at(p, {0, 0, 6}, "edited after reopening");
}

// The output of a line feature is its line; a block has none (875004); a
// tag that names no feature and a null output are the arguments' faults.
TEST_F(PointFeatureTest, TheOutputAskedOfOtherObjects) {
    const zy_tag_t blk = block("1", "2", "3");
    const zy_tag_t l = segment(0, 0, 0, 1, 0, 0);
    zy_tag_t out = 9;
    EXPECT_EQ(875004, ZY_POINT_ask_point_output(blk, &out));
    EXPECT_EQ(1105004, ZY_POINT_ask_point_output(NULL_TAG, &out));
    EXPECT_EQ(1105004, ZY_POINT_ask_point_output(l, &out));
    EXPECT_EQ(9u, out);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_POINT_create_on_curve(l, scalar(1), &f));
    EXPECT_EQ(1105005, ZY_POINT_ask_point_output(f, nullptr));
}

}  // namespace zyt_point_feature_test

namespace zyt_point_feature_test {

// A point on an edge of a block (held by its name) is solved again at its
// place in the history when the block's size is edited.
TEST_F(PointFeatureTest, APointOnABlockEdgeFollowsTheBlockEdit) {
    const zy_tag_t blk = block("10", "4", "2");
    zy_tag_t along_x = NULL_TAG;
    for (zy_tag_t e : edges(body_of(blk))) {
        double b[6] = {0, 0, 0, 0, 0, 0};
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(e, b));
        if (std::fabs(b[1]) < 1e-9 && std::fabs(b[4]) < 1e-9 && std::fabs(b[2]) < 1e-9 && std::fabs(b[5]) < 1e-9 &&
            b[3] - b[0] > 9)
            along_x = e;
    }
    ASSERT_NE(NULL_TAG, along_x);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_POINT_create_on_curve(along_x, scalar(0.5), &f));
    const zy_tag_t p = output(f);
    expect_at(p, {5, 0, 0}, "made");
    edit_size(blk, 10, 30);
    EXPECT_EQ(p, output(f));
    expect_at(p, {15, 0, 0}, "after the block grew");
}

}  // namespace zyt_point_feature_test

namespace zyt_point_feature_test {

// Four point features at the corners of a rectangle whose width and depth
// are expressions, four line features through their outputs, and a solid
// extruded from the lines: one update after the width is edited moves the
// corners and builds the solid on them; undo of that update puts every
// point and the solid back.
TEST_F(PointFeatureTest, ABodyBuiltOnPointFeaturesFollowsThemAndUndoPutsAllBack) {
    zy_tag_t zero = NULL_TAG, width = NULL_TAG, depth = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("pz=0", &zero));
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("pw=10", &width));
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("pd=4", &depth));
    const zy_tag_t corners[4][3] = {{zero, zero, zero}, {width, zero, zero}, {width, depth, zero}, {zero, depth, zero}};
    zy_tag_t points[4] = {}, outputs[4] = {};
    for (int i = 0; i < 4; ++i) {
        zy_tag_t xyz[3] = {corners[i][0], corners[i][1], corners[i][2]};
        ASSERT_EQ(0, ZY_POINT_create_3_scalars(xyz, &points[i])) << i;
        outputs[i] = output(points[i]);
    }
    zy_list_p_t profile = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&profile));
    for (int i = 0; i < 4; ++i) {
        zy_tag_t line = NULL_TAG, curve = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_line_point_point(outputs[i], outputs[(i + 1) % 4], nullptr, 0, 1, &line)) << i;
        ASSERT_EQ(0, ZY_CURVE_ask_line_arc_output(line, &curve));
        ASSERT_EQ(0, ZY_MODL_put_list_item(profile, curve));
    }
    char zero_text[] = "0", height[] = "3";
    char* limits[2] = {zero_text, height};
    double region[3] = {1, 1, 0}, up[3] = {0, 0, 1};
    zy_list_p_t made = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_extruded(profile, zero_text, limits, region, up, ZY_SIGN_NONE, &made));
    ZY_MODL_delete_list(&profile);
    zy_tag_t extrusion = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_list_item(made, 0, &extrusion));
    ZY_MODL_delete_list(&made);
    const zy_tag_t solid = body_of(extrusion);
    ASSERT_NE(NULL_TAG, solid);
    EXPECT_NEAR(10 * 4 * 3, KN::volume(FEAT_ask_body_shape(solid)), 1e-6);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before the edit", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_exp("pw=25"));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<std::vector<double>> edited = {{0, 0, 0}, {25, 0, 0}, {25, 4, 0}, {0, 4, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(outputs[i], output(points[i]));
        expect_at(outputs[i], edited[i], "edited, corner " + std::to_string(i));
    }
    EXPECT_NEAR(25 * 4 * 3, KN::volume(FEAT_ask_body_shape(solid)), 1e-6);
    EXPECT_FALSE(FEAT__out_of_date(part_));

    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    const std::vector<std::vector<double>> made_at = {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}};
    for (int i = 0; i < 4; ++i) expect_at(outputs[i], made_at[i], "undone, corner " + std::to_string(i));
    EXPECT_NEAR(10 * 4 * 3, KN::volume(FEAT_ask_body_shape(solid)), 1e-6);
    // Solved again from the restored values, up to date.
    ASSERT_EQ(0, ZY_MODL_edit_exp("pd=6"));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_at(outputs[2], {10, 6, 0}, "depth edited after the undo");
    EXPECT_NEAR(10 * 6 * 3, KN::volume(FEAT_ask_body_shape(solid)), 1e-6);
}

// A point on a block's edge, then a feature after it that changes that
// edge: the point stays where the edge was at its place in the history,
// and the update leaves the part up to date (its key is what it reads once
// the later feature is built), so the next update builds nothing.
TEST_F(PointFeatureTest, APointBeforeABodyChangeReadsTheBodyAtItsPlaceAndStaysUpToDate) {
    const zy_tag_t blk = block("10", "4", "2");
    zy_tag_t along_x = NULL_TAG;
    for (zy_tag_t e : edges(body_of(blk))) {
        double b[6] = {0, 0, 0, 0, 0, 0};
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(e, b));
        if (std::fabs(b[1]) < 1e-9 && std::fabs(b[4]) < 1e-9 && std::fabs(b[2]) < 1e-9 && std::fabs(b[5]) < 1e-9 &&
            b[3] - b[0] > 9)
            along_x = e;
    }
    ASSERT_NE(NULL_TAG, along_x);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_POINT_create_on_curve(along_x, scalar(0.5), &f));
    const zy_tag_t p = output(f);
    // A cut across the end of the edge (x from 8), made after the point.
    block("5", "10", "10", 8, -3, -3, ZY_SIGN_SUBTRACT, body_of(blk));
    edit_size(blk, 10, 30);
    expect_at(p, {15, 0, 0}, "after the block grew");
    EXPECT_FALSE(FEAT__out_of_date(part_));
    const long builds = FEAT_ask_build_count();
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(builds, FEAT_ask_build_count());
    expect_at(p, {15, 0, 0}, "updated again");
}

// A point feature whose smart point is gone fails with 875008: under the
// undo option the update gives that code and takes everything back; going
// on, the feature is failed with the code and its message while a point
// feature after it that does not read it is solved, and the failed one's
// output stays where it was.
TEST_F(PointFeatureTest, AFailingPointFeatureReportsItsCodeAndTheOthersGoOn) {
    const zy_tag_t a = segment(0, 0, 0, 10, 0, 0), c = segment(0, 0, 0, 0, 10, 0);
    zy_tag_t gone = NULL_TAG, along = NULL_TAG;
    ASSERT_EQ(0, ZY_POINT_create_on_curve(a, scalar(0.5), &gone));
    ASSERT_EQ(0, ZY_POINT_create_on_curve(c, scalar(0.5), &along));
    const zy_tag_t at = output(gone), on = output(along);
    OM_delete_object(smart_point_of(gone));
    ZY_CURVE_line_t longer = {{0, 0, 0}, {0, 20, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(c, &longer));

    EXPECT_EQ(875008, ZY_MODL_update());
    const FEAT_record* failing = CM_ask_object_of_eid(gone);
    ASSERT_NE(nullptr, failing);
    EXPECT_EQ(TRX::feature_built, failing->status);
    expect_at(on, {0, 5, 0}, "the update taken back");

    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    ZY_MODL_update();
    EXPECT_EQ(TRX::feature_failed, failing->status);
    EXPECT_EQ(875008, failing->status_code);
    char* message = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_update_error_message(gone, &message));
    EXPECT_NE(nullptr, message);
    ZY_free(message);
    expect_at(at, {5, 0, 0}, "failed: where it was");
    EXPECT_EQ(TRX::feature_built, CM_ask_object_of_eid(along)->status);
    expect_at(on, {0, 10, 0}, "the other solved");
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_UNDO));
}

}  // namespace zyt_point_feature_test
