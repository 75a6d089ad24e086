// Smart objects: constructions against analytic values, associativity
// through edits, deletion, undo and reopening, relations, states, types,
// display, and the argument checks of each family.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/caegeom/caegeom.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/feat/datum.h"
#include "host/kernel/topology.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "zy_curve.h"
#include "zy_csys.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_obj.h"
#include "zy_assem.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_so.h"
#include "zy_tag.h"
#include "zy_undo.h"

namespace zyt_so_test {

namespace {

constexpr double kTol = 1e-7;

class SmartTest : public FeaturePartTest {
protected:
    zy_tag_t scalar(double v) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_scalar_double(part_, ZY_SO_update_within_modeling, v, &s));
        return s;
    }
    zy_tag_t point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t direction(double x, double y, double z) {
        double v[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_dirr_doubles(part_, ZY_SO_update_within_modeling, v, &t));
        return t;
    }
    std::vector<double> at(zy_tag_t smart_point) {
        double xyz[3] = {NAN, NAN, NAN};
        EXPECT_TRUE(SO_ask_point(smart_point, xyz));
        return {xyz[0], xyz[1], xyz[2]};
    }
    std::vector<double> dir(zy_tag_t d) {
        double v[3] = {NAN, NAN, NAN};
        EXPECT_EQ(0, ZY_SO_ask_direction_of_dirr(d, v));
        return {v[0], v[1], v[2]};
    }
    // The faces of a feature of one surface kind.
    std::vector<zy_tag_t> faces_of(zy_tag_t feature, KN::SurfaceKind kind) {
        std::vector<zy_tag_t> out;
        zy_list_p_t list = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_faces(feature, &list));
        int n = 0;
        ZY_MODL_ask_list_count(list, &n);
        for (int i = 0; i < n; ++i) {
            zy_tag_t f = NULL_TAG;
            ZY_MODL_ask_list_item(list, i, &f);
            TOPO_entity e;
            if (TOPO_ask_face(f, &e) && KN::face_surface(e.topology, e.index).kind == kind) out.push_back(f);
        }
        ZY_MODL_delete_list(&list);
        return out;
    }
    std::vector<zy_tag_t> edges_of(zy_tag_t feature) {
        std::vector<zy_tag_t> out;
        zy_list_p_t list = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_edges(feature, &list));
        int n = 0;
        ZY_MODL_ask_list_count(list, &n);
        for (int i = 0; i < n; ++i) {
            zy_tag_t e = NULL_TAG;
            ZY_MODL_ask_list_item(list, i, &e);
            out.push_back(e);
        }
        ZY_MODL_delete_list(&list);
        return out;
    }
};

void expect_near3(const std::vector<double>& want, const std::vector<double>& got, const std::string& what) {
    ASSERT_EQ(3u, got.size()) << what;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], got[i], kTol) << what << " [" << i << "]";
}

}  // namespace

// One construction of each family against its analytic value.
TEST_F(SmartTest, ConstructionsGiveTheirAnalyticValues) {
    const ZY_SO_update_option_t U = ZY_SO_update_within_modeling;
    const zy_tag_t line = segment(0, 0, 0, 8, 0, 0);
    const zy_tag_t across = segment(2, -3, 0, 2, 5, 0);
    ZY_CURVE_conic_t c{};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &c.matrix_tag));
    c.conic_type = 2;
    c.start_param = 0;
    c.end_param = 2 * M_PI;
    c.center[0] = 1, c.center[1] = 2, c.center[2] = 3;
    c.k1 = 4, c.k2 = 2;
    zy_tag_t ellipse = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_conic(&c, &ellipse));
    double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1}, centre[3] = {20, 0, 0};
    char height[] = "10", dia[] = "4", sdia[] = "10";
    zy_tag_t cyl = NULL_TAG, sph = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, height, dia, up, &cyl));
    ASSERT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, centre, sdia, &sph));
    const std::vector<zy_tag_t> side = faces_of(cyl, KN::surface_cylinder);
    const std::vector<zy_tag_t> ball = faces_of(sph, KN::surface_sphere);
    ASSERT_EQ(1u, side.size());
    ASSERT_EQ(1u, ball.size());
    zy_tag_t exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("reach=6", &exp));

    enum Ask { kPoint, kDir, kOffset, kNumber };
    struct Row {
        const char* what;
        Ask ask;
        std::function<int(zy_tag_t*)> make;
        std::vector<double> want;
    };
    const std::vector<Row> rows = {
        {"point at 25% of a line", kPoint,
         [&](zy_tag_t* o) { return ZY_SO_create_point_on_curve(part_, U, line, scalar(0.25), o); }, {2, 0, 0}},
        {"two lines' crossing", kPoint,
         [&](zy_tag_t* o) {
             return ZY_SO_create_point_two_curves(part_, U, line, across, NULL_TAG, NULL_TAG, o);
         },
         {2, 0, 0}},
        {"an ellipse's centre", kPoint,
         [&](zy_tag_t* o) { return ZY_SO_create_point_conic_center(part_, U, ellipse, o); }, {1, 2, 3}},
        {"a sphere at (u, v) = (0.25, 0.5)", kPoint,
         [&](zy_tag_t* o) {
             return ZY_SO_create_point_on_surface(part_, U, ball[0], scalar(0.25), scalar(0.5), o);
         },
         {20, 5, 0}},
        {"a cylinder's normal at a point", kDir,
         [&](zy_tag_t* o) {
             return ZY_SO_create_dirr_normal_to_surface_point(part_, U, side[0], point(7, 0, 5), 0, o);
         },
         {1, 0, 0}},
        {"a cylinder's axis", kDir,
         [&](zy_tag_t* o) { return ZY_SO_create_dirr_surface_axis(part_, U, side[0], false, o); }, {0, 0, 1}},
        {"a cross product", kDir,
         [&](zy_tag_t* o) {
             zy_tag_t d[2] = {direction(1, 0, 0), direction(0, 1, 0)};
             return ZY_SO_create_dirr_two_dirs(part_, U, d, o);
         },
         {0, 0, 1}},
        {"cylindrical (2, 90 degrees, 3)", kOffset,
         [&](zy_tag_t* o) { return ZY_SO_create_offset_cylindrical(part_, U, scalar(2), scalar(90), scalar(3), o); },
         {0, 2, 3}},
        {"spherical (2, 90 degrees, 90 degrees)", kOffset,
         [&](zy_tag_t* o) { return ZY_SO_create_offset_spherical(part_, U, scalar(2), scalar(90), scalar(90), o); },
         {0, 2, 0}},
        {"spherical (3, 0, 0): along Z", kOffset,
         [&](zy_tag_t* o) { return ZY_SO_create_offset_spherical(part_, U, scalar(3), scalar(0), scalar(0), o); },
         {0, 0, 3}},
        {"a line's length", kNumber, [&](zy_tag_t* o) { return ZY_SO_create_scalar_length_crv(part_, U, line, o); },
         {8}},
        {"distance of two points", kNumber,
         [&](zy_tag_t* o) {
             zy_tag_t p[2] = {point(0, 0, 0), point(3, 4, 0)};
             return ZY_SO_create_scalar_dist_2_pnts(part_, U, p, o);
         },
         {5}},
        {"an expression", kNumber, [&](zy_tag_t* o) { return ZY_SO_create_scalar_exp(part_, U, exp, o); }, {6}},
        {"a point on an axis", kPoint,
         [&](zy_tag_t* o) {
             double p[3] = {1, 1, 1}, d[3] = {0, 2, 0};
             zy_tag_t axis = NULL_TAG;
             EXPECT_EQ(0, ZY_SO_create_axis_doubles(part_, U, p, d, &axis));
             return ZY_SO_create_point_on_axis(part_, U, axis, scalar(4), o);
         },
         {1, 5, 1}},
        {"along a line by percent from a point", kPoint,
         [&](zy_tag_t* o) {
             return ZY_SO_create_point_along_curve(part_, U, line, point(2, 1, 0), scalar(50),
                                                   ZY_SO_point_along_curve_percent, 0, o);
         },
         {6, 0, 0}},
    };
    for (const Row& r : rows) {
        zy_tag_t made = NULL_TAG;
        ASSERT_EQ(0, r.make(&made)) << r.what;
        if (r.ask == kPoint) {
            expect_near3(r.want, at(made), r.what);
            int type = 0, subtype = 0;
            EXPECT_EQ(0, ZY_OBJ_ask_type_and_subtype(made, &type, &subtype));
            EXPECT_EQ(2, type) << r.what;
        } else if (r.ask == kDir) {
            expect_near3(r.want, dir(made), r.what);
        } else if (r.ask == kOffset) {
            double v[3];
            ASSERT_EQ(0, ZY_SO_ask_offset_of_offset(made, v)) << r.what;
            expect_near3(r.want, {v[0], v[1], v[2]}, r.what);
        } else {
            double v = NAN;
            ASSERT_EQ(0, ZY_SO_ask_double_of_scalar(made, &v)) << r.what;
            EXPECT_NEAR(r.want[0], v, kTol) << r.what;
        }
    }
}

TEST_F(SmartTest, AnExpressionScalarFollowsItsExpression) {
    zy_tag_t exp = NULL_TAG, s = NULL_TAG, back = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("reach=6", &exp));
    ASSERT_EQ(0, ZY_SO_create_scalar_exp(part_, ZY_SO_update_within_modeling, exp, &s));
    ASSERT_EQ(0, ZY_SO_ask_exp_of_scalar(s, &back));
    EXPECT_EQ(exp, back);
    ASSERT_EQ(0, ZY_MODL_edit_exp("reach=9"));
    double v = 0;
    ASSERT_EQ(0, ZY_SO_ask_double_of_scalar(s, &v));
    EXPECT_DOUBLE_EQ(9, v);
    // A scalar that has no expression is refused as the argument.
    back = 77;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SO_ask_exp_of_scalar(scalar(1), &back));
    EXPECT_EQ(77u, back);
}

TEST_F(SmartTest, APointFollowsItsLineThenKeepsItsLastValueWhenTheLineGoes) {
    const zy_tag_t l = segment(0, 0, 0, 8, 0, 0);
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, l, scalar(0.25), &p));
    ZY_CURVE_line_t moved = {{0, 4, 0}, {0, 4, 16}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_near3({0, 4, 4}, at(p), "after the edit");

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before delete", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(l));
    bool dumb = false;
    int status = -1, code = -1;
    ASSERT_EQ(0, ZY_SO_has_become_dumb(p, &dumb));
    EXPECT_TRUE(dumb);
    ASSERT_EQ(0, ZY_SO_ask_parent_status(p, &status));
    ASSERT_EQ(0, ZY_SO_ask_update_error_code(p, &code));
    EXPECT_EQ(1, status);
    EXPECT_EQ(875008, code);
    expect_near3({0, 4, 4}, at(p), "dumb");
    int n = -1;
    zy_tag_t* parents = nullptr;
    ASSERT_EQ(0, ZY_SO_ask_parents(p, 0, &n, &parents));
    EXPECT_EQ(1, n);  // the scalar only: the line is gone
    ZY_free(parents);

    // Undo brings the line and the live point back.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_SO_has_become_dumb(p, &dumb));
    EXPECT_FALSE(dumb);
    ZY_CURVE_line_t again = {{0, 0, 0}, {4, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &again));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_near3({1, 0, 0}, at(p), "live again");
    ZY_UNDO_delete_all_marks();
}

// Read without an update, a point whose scalar changed answers from the
// new scalar, or fails with the code the update then gives it: never the
// place of a scalar it no longer has.
TEST_F(SmartTest, APointReadWithoutAnUpdateFollowsItsScalarOrFails) {
    const zy_tag_t l = segment(0, 0, 0, 10, 0, 0);
    const zy_tag_t t = scalar(0.5);
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, l, t, &p));
    double xyz[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_SO_set_double_of_scalar(t, 2));
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(p, xyz));
    EXPECT_EQ(20, xyz[0]);
    ASSERT_EQ(0, ZY_SO_set_double_of_scalar(t, 1e200));
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(p, xyz));
    EXPECT_DOUBLE_EQ(1e201, xyz[0]);
    ASSERT_EQ(0, ZY_SO_set_double_of_scalar(t, 1e308));
    const int read = ZY_CURVE_ask_point_data(p, xyz);
    EXPECT_NE(0, read) << "the point at " << xyz[0];
    ZY_MODL_update();
    int code = -1;
    ASSERT_EQ(0, ZY_SO_ask_update_error_code(p, &code));
    EXPECT_EQ(read, code) << "the update's code is the read's";
}

// A point on a line at a fraction that puts it beyond any length the model
// holds fails with its code and keeps its last place; a fraction it can
// take brings it back.
TEST_F(SmartTest, APointAtAFractionBeyondTheModelFails) {
    const zy_tag_t l = segment(0, 0, 0, 10, 0, 0);
    const zy_tag_t t = scalar(0.5);
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, l, t, &p));
    auto code_of = [&] {
        int code = -1;
        EXPECT_EQ(0, ZY_SO_ask_update_error_code(p, &code));
        return code;
    };
    ASSERT_EQ(0, ZY_SO_set_double_of_scalar(t, 2));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_near3({20, 0, 0}, at(p), "at 2");
    EXPECT_EQ(0, code_of());
    for (double far : {1e308, -1e308}) {
        ASSERT_EQ(0, ZY_SO_set_double_of_scalar(t, far));
        ZY_MODL_update();
        EXPECT_NE(0, code_of()) << far;
        expect_near3({20, 0, 0}, at(p), "kept");
    }
    // A scalar made at such a value: the point is refused, or fails.
    for (double far : {1e308, -1e308}) {
        zy_tag_t t3 = NULL_TAG, p3 = NULL_TAG;
        ASSERT_EQ(0, ZY_SO_create_scalar_double(part_, ZY_SO_update_within_modeling, far, &t3));
        const int rc = ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, l, t3, &p3);
        int code = 0;
        if (rc == 0) {
            EXPECT_EQ(0, ZY_SO_ask_update_error_code(p3, &code));
        }
        EXPECT_TRUE(rc != 0 || code != 0) << far;
    }
    // The same straight from where it was made, for each update option.
    for (ZY_SO_update_option_t how : {ZY_SO_update_within_modeling, ZY_SO_update_after_modeling, ZY_SO_update_tolerant}) {
        for (double far : {1e308, -1e308}) {
            zy_tag_t t2 = NULL_TAG, p2 = NULL_TAG;
            ASSERT_EQ(0, ZY_SO_create_scalar_double(part_, how, 0.5, &t2));
            ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, how, l, t2, &p2));
            ASSERT_EQ(0, ZY_SO_set_double_of_scalar(t2, far));
            ZY_MODL_update();
            int code = 0;
            ASSERT_EQ(0, ZY_SO_ask_update_error_code(p2, &code));
            EXPECT_NE(0, code) << far << " option " << how;
        }
    }
    ASSERT_EQ(0, ZY_SO_set_double_of_scalar(t, 0.25));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_near3({2.5, 0, 0}, at(p), "at 0.25");
    EXPECT_EQ(0, code_of());
}

TEST_F(SmartTest, APointOnABlockEdgeFollowsAHeightEdit) {
    zy_tag_t h = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("h=5", &h));
    const zy_tag_t b = block("10", "10", "h");
    // The vertical edge at the origin.
    zy_tag_t edge = NULL_TAG, top = NULL_TAG;
    for (zy_tag_t e : edges_of(b)) {
        zy_tag_t p0 = NULL_TAG, p1 = NULL_TAG;
        ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, e, scalar(0), &p0));
        ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, e, scalar(1), &p1));
        const auto a = at(p0), z = at(p1);
        if (std::fabs(a[0]) < kTol && std::fabs(a[1]) < kTol && std::fabs(z[0]) < kTol && std::fabs(z[1]) < kTol) {
            edge = e;
            top = a[2] > z[2] ? p0 : p1;
        }
    }
    ASSERT_NE(NULL_TAG, edge);
    EXPECT_NEAR(5, at(top)[2], kTol);
    // A datum axis through the smart point moves with it in the same update.
    tag_t axis_feature = NULL_TAG, axis = NULL_TAG;
    ASSERT_EQ(0, DATUM_create_point_dir_axis(top, direction(1, 0, 0), &axis_feature, &axis));
    ASSERT_EQ(0, ZY_MODL_edit_exp("h=7"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(7, at(top)[2], kTol);
    double where[3], along[3];
    ASSERT_TRUE(DATUM_ask_axis(axis, where, along));
    EXPECT_NEAR(7, where[2], kTol);
    EXPECT_NEAR(1, along[0], kTol);
    // Its parent is answered as the edge's tag.
    int n = 0;
    zy_tag_t* parents = nullptr;
    ASSERT_EQ(0, ZY_SO_ask_parents(top, 0, &n, &parents));
    ASSERT_EQ(2, n);
    EXPECT_EQ(edge, parents[0]);
    ZY_free(parents);
    bool dumb = true;
    ASSERT_EQ(0, ZY_SO_has_become_dumb(top, &dumb));
    EXPECT_FALSE(dumb);
}

TEST_F(SmartTest, AFaceParentIsAnsweredAsTheFaceAndItsChildrenAreFound) {
    double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    char height[] = "10", dia[] = "4";
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, height, dia, up, &cyl));
    const zy_tag_t face = faces_of(cyl, KN::surface_cylinder).at(0);
    const zy_tag_t p = point(5, 0, 3);
    zy_tag_t d = NULL_TAG, offset = NULL_TAG, moved = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_dirr_normal_to_surface_point(part_, ZY_SO_update_within_modeling, face, p, 1, &d));
    expect_near3({-1, 0, 0}, dir(d), "reversed normal");
    ASSERT_EQ(0, ZY_SO_create_offset_dir_dist(part_, ZY_SO_update_within_modeling, d, scalar(2), &offset));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, ZY_SO_update_within_modeling, p, offset, &moved));
    expect_near3({3, 0, 3}, at(moved), "offset point");
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_SO_ask_parents(d, 0, &n, &list));
    ASSERT_EQ(2, n);
    EXPECT_EQ(face, list[0]);
    EXPECT_EQ(p, list[1]);
    ZY_free(list);
    ASSERT_EQ(0, ZY_SO_ask_children(d, 0, &n, &list));
    ASSERT_EQ(1, n);
    EXPECT_EQ(offset, list[0]);
    ZY_free(list);
    ASSERT_EQ(0, ZY_SO_ask_children(d, 1, &n, &list));
    ASSERT_EQ(2, n);
    EXPECT_EQ(moved, list[1]);
    ZY_free(list);
    // The children of an ordinary object are asked too.
    ASSERT_EQ(0, ZY_SO_ask_children(p, 0, &n, &list));
    EXPECT_EQ(2, n);
    ZY_free(list);
}

TEST_F(SmartTest, ValuesStatesAndOptionsSurviveSaveAndReopen) {
    const zy_tag_t l = segment(0, 0, 0, 8, 0, 0);
    const zy_tag_t kept = segment(0, 0, 0, 0, 4, 0);
    zy_tag_t p = NULL_TAG, q = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, l, scalar(0.5), &p));
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_after_modeling, kept, scalar(0.5), &q));
    ASSERT_EQ(0, ZY_SO_set_visibility_option(q, ZY_SO_visible));
    ASSERT_EQ(0, ZY_SO_set_display_marker_of_point(q, 114));
    ASSERT_EQ(0, ZY_OBJ_delete_object(l));
    ASSERT_NE(NULL_TAG, reopen());
    // Tags of the reopened part: the points by type, in creation order.
    std::vector<zy_tag_t> points;
    for (tag_t t : objects_of_type(2))
        if (SO_is_so(t)) points.push_back(t);
    ASSERT_EQ(2u, points.size());
    bool dumb = false;
    ASSERT_EQ(0, ZY_SO_has_become_dumb(points[0], &dumb));
    EXPECT_TRUE(dumb);
    expect_near3({4, 0, 0}, at(points[0]), "dumb point");
    ASSERT_EQ(0, ZY_SO_has_become_dumb(points[1], &dumb));
    EXPECT_FALSE(dumb);
    expect_near3({0, 2, 0}, at(points[1]), "live point");
    ZY_SO_visibility_option_t vis = ZY_SO_invisible;
    ASSERT_EQ(0, ZY_SO_ask_visibility_option(points[1], &vis));
    EXPECT_EQ(ZY_SO_visible, vis);
    int marker = 0;
    ASSERT_EQ(0, ZY_SO_ask_display_marker_of_point(points[1], &marker));
    EXPECT_EQ(114, marker);
    int n = 0;
    zy_tag_t* parents = nullptr;
    ASSERT_EQ(0, ZY_SO_ask_parents(points[1], 0, &n, &parents));
    ASSERT_EQ(2, n);
    ZY_free(parents);
}

TEST_F(SmartTest, AfterModelingObjectsMoveAtTheUpdateAndTolerantOnesStayAssociative) {
    const zy_tag_t l = segment(0, 0, 0, 8, 0, 0);
    zy_tag_t after = NULL_TAG, tolerant = NULL_TAG, never = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_after_modeling, l, scalar(0.5), &after));
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_tolerant, l, scalar(0.5), &tolerant));
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_dont_update, l, scalar(0.5), &never));
    ZY_CURVE_line_t moved = {{0, 0, 0}, {0, 0, 8}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
    bool out = false;
    ASSERT_EQ(0, ZY_SO_is_out_of_date(after, &out));
    EXPECT_TRUE(out);
    expect_near3({4, 0, 0}, at(after), "before the update");
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_SO_is_out_of_date(after, &out));
    EXPECT_FALSE(out);
    expect_near3({0, 0, 4}, at(after), "after the update");
    expect_near3({0, 0, 4}, at(tolerant), "tolerant");
    expect_near3({4, 0, 0}, at(never), "never");
    ASSERT_EQ(0, ZY_OBJ_delete_object(l));
    bool dumb = true;
    int status = 0;
    ASSERT_EQ(0, ZY_SO_has_become_dumb(tolerant, &dumb));
    EXPECT_FALSE(dumb);
    ASSERT_EQ(0, ZY_SO_ask_parent_status(tolerant, &status));
    EXPECT_EQ(1, status);
    ASSERT_EQ(0, ZY_SO_has_become_dumb(never, &dumb));
    EXPECT_TRUE(dumb);
    expect_near3({0, 0, 4}, at(tolerant), "tolerant keeps its last value");
}

// Undo across an update puts back what the update set: the last results of
// a chain (a within-modeling point read from an after-modeling one), the
// tolerant point's states once its parent went, and the records'
// modification versions (what the next save compares).
TEST_F(SmartTest, UndoAcrossAnUpdatePutsBackResultsStatesAndVersions) {
    const zy_tag_t l = segment(0, 0, 0, 8, 0, 0);
    double v[3] = {0, 1, 0};
    zy_tag_t offset = NULL_TAG, after = NULL_TAG, next = NULL_TAG, tolerant = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, ZY_SO_update_within_modeling, v, &offset));
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_after_modeling, l, scalar(0.5), &after));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, ZY_SO_update_within_modeling, after, offset, &next));
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_tolerant, l, scalar(0.25), &tolerant));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_PART_save();
    auto version = [](zy_tag_t t) { return TAG_ask_pointer_of_tag(t)->ModificationVersion(); };
    const int saved = version(after);
    ASSERT_EQ(saved, version(tolerant));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before the edit", &mark));
    ZY_CURVE_line_t moved = {{0, 0, 0}, {0, 0, 8}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_near3({0, 0, 4}, at(after), "after the update");
    expect_near3({0, 1, 4}, at(next), "its child");
    expect_near3({0, 0, 2}, at(tolerant), "tolerant");
    ASSERT_EQ(0, ZY_OBJ_delete_object(l));
    ASSERT_EQ(0, ZY_MODL_update());
    int status = -1, code = -1;
    ASSERT_EQ(0, ZY_SO_ask_parent_status(tolerant, &status));
    EXPECT_EQ(1, status);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    expect_near3({4, 0, 0}, at(after), "undone");
    expect_near3({4, 1, 0}, at(next), "its child undone");
    expect_near3({2, 0, 0}, at(tolerant), "tolerant undone");
    ASSERT_EQ(0, ZY_SO_ask_parent_status(tolerant, &status));
    ASSERT_EQ(0, ZY_SO_ask_update_error_code(tolerant, &code));
    EXPECT_EQ(0, status);
    EXPECT_EQ(0, code);
    EXPECT_EQ(saved, version(after));
    EXPECT_EQ(saved, version(tolerant));
    ZY_UNDO_delete_all_marks();
}

// A live point read just before the update, from an after-modelling parent
// the update then moves: the update gives it the parent's new place, not
// the value that read cached.
TEST_F(SmartTest, ALiveChildReadBeforeTheUpdateFollowsAParentTheUpdateMoves) {
    const zy_tag_t l = segment(0, 0, 0, 8, 0, 0);
    double up[3] = {0, 0, 1};
    zy_tag_t offset = NULL_TAG, after = NULL_TAG, child = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, ZY_SO_update_within_modeling, up, &offset));
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_after_modeling, l, scalar(0.5), &after));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, ZY_SO_update_within_modeling, after, offset, &child));
    ZY_CURVE_line_t moved = {{0, 0, 0}, {0, 8, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
    expect_near3({4, 0, 1}, at(child), "before the update: the parent's last result");
    ASSERT_EQ(0, ZY_MODL_update());
    expect_near3({0, 4, 0}, at(after), "the parent");
    expect_near3({0, 4, 1}, at(child), "the child");
}

// A chain followed within modelling, read once, then read again after each
// change: objects made since leave its value as it was, while an edit of
// its start, made before or after them or taken back by undo, shows.
TEST_F(SmartTest, AChainReadWithinModellingFollowsEditsAmongObjectsMade) {
    struct Row {
        const char* what;
        std::function<void(zy_tag_t base)> change;
        std::vector<double> want;
    };
    auto move = [](zy_tag_t p, double y) {
        const double xyz[3] = {0, y, 0};
        EXPECT_EQ(0, ZY_CURVE_edit_point_data(p, xyz));
    };
    auto mark = [](ZY_UNDO_mark_t* m) { EXPECT_EQ(0, ZY_UNDO_set_mark(1, "before the change", m)); };
    auto undo = [](ZY_UNDO_mark_t m) { EXPECT_EQ(0, ZY_UNDO_undo_to_mark(m, nullptr)); };
    zy_tag_t third = NULL_TAG;
    const Row rows[] = {
        {"a point made", [&](zy_tag_t) { point(5, 5, 5); }, {2, 0, 0}},
        {"the start moved", [&](zy_tag_t base) { move(base, 3); }, {2, 3, 0}},
        {"a point made, then the start moved", [&](zy_tag_t base) {
             point(5, 5, 5);
             move(base, 3);
         }, {2, 3, 0}},
        {"the start moved, then a point made", [&](zy_tag_t base) {
             move(base, 3);
             point(5, 5, 5);
         }, {2, 3, 0}},
        {"a point made and the start moved, undone",
         [&](zy_tag_t base) {
             ZY_UNDO_mark_t m = 0;
             mark(&m);
             point(5, 5, 5);
             move(base, 3);
             undo(m);
         },
         {2, 0, 0}},
        {"the start moved and read, undone, then a point made",
         [&](zy_tag_t base) {
             ZY_UNDO_mark_t m = 0;
             mark(&m);
             move(base, 3);
             expect_near3({2, 3, 0}, at(third), "read before the undo");
             undo(m);
             point(5, 5, 5);
         },
         {2, 0, 0}},
        {"a point made and read, undone",
         [&](zy_tag_t) {
             ZY_UNDO_mark_t m = 0;
             mark(&m);
             const zy_tag_t made = point(5, 5, 5);
             expect_near3({2, 0, 0}, at(third), "read with the point");
             undo(m);
             EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(made));
         },
         {2, 0, 0}},
    };
    double step[3] = {1, 0, 0};
    const auto within = ZY_SO_update_within_modeling;
    for (const Row& row : rows) {
        const zy_tag_t base = point(0, 0, 0);
        zy_tag_t offset = NULL_TAG, first = NULL_TAG, second = NULL_TAG;
        ASSERT_EQ(0, ZY_SO_create_offset_double(part_, within, step, &offset));
        ASSERT_EQ(0, ZY_SO_create_point_extract(part_, within, base, NULL_TAG, &first));
        ASSERT_EQ(0, ZY_SO_create_point_offset(part_, within, first, offset, &second));
        ASSERT_EQ(0, ZY_SO_create_point_offset(part_, within, second, offset, &third));
        expect_near3({2, 0, 0}, at(third), row.what);
        row.change(base);
        expect_near3(row.want, at(third), row.what);
        ZY_UNDO_delete_all_marks();
    }
}

// A chain of 50,000 points followed within modelling, read after its start
// moved, and updated: each point reads the one before (no evaluation nests
// as deep as the chain).
TEST_F(SmartTest, ALongChainFollowsItsStartWhenReadAndUpdated) {
    const int n = 50000;
    const auto within = ZY_SO_update_within_modeling;
    double step[3] = {0.001, 0, 0};
    const zy_tag_t base = point(0, 0, 0);
    zy_tag_t offset = NULL_TAG, last = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, within, step, &offset));
    ASSERT_EQ(0, ZY_SO_create_point_extract(part_, within, base, NULL_TAG, &last));
    for (int i = 1; i < n; ++i) {
        zy_tag_t next = NULL_TAG;
        ASSERT_EQ(0, ZY_SO_create_point_offset(part_, within, last, offset, &next)) << i;
        last = next;
    }
    const double moved[3] = {0, 2, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(base, moved));
    expect_near3({0.001 * (n - 1), 2, 0}, at(last), "read");
    const double again[3] = {0, 3, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(base, again));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_near3({0.001 * (n - 1), 3, 0}, at(last), "updated");
}

// What a program's tag routine sees of an update that moves a chain: one
// change of each smart object whose result changed, in the chain's order,
// none for one that kept its result; undo gives each back newest first.
std::vector<std::pair<int, zy_tag_t>>& so_events_seen() {
    static std::vector<std::pair<int, zy_tag_t>> seen;
    return seen;
}
void so_events_note(ZY_TAG_event_t event, zy_tag_t tag, void*) { so_events_seen().emplace_back(event, tag); }

TEST_F(SmartTest, AnUpdateTellsEachChangedResultOnceInOrderAndUndoTellsThemBackwards) {
    double step[3] = {1, 0, 0};
    zy_tag_t offset = NULL_TAG, first = NULL_TAG, second = NULL_TAG, third = NULL_TAG, still = NULL_TAG;
    const zy_tag_t base = point(0, 0, 0), other = segment(0, 0, 0, 0, 4, 0);
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, ZY_SO_update_within_modeling, step, &offset));
    ASSERT_EQ(0, ZY_SO_create_point_extract(part_, ZY_SO_update_after_modeling, base, NULL_TAG, &first));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, ZY_SO_update_after_modeling, first, offset, &second));
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_after_modeling, other, scalar(0.5), &still));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, ZY_SO_update_after_modeling, second, offset, &third));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<zy_tag_t> smart = {offset, first, second, still, third};
    auto smart_events = [&] {
        std::vector<std::pair<int, zy_tag_t>> out;
        for (const auto& e : so_events_seen())
            if (std::find(smart.begin(), smart.end(), e.second) != smart.end()) out.push_back(e);
        so_events_seen().clear();
        return out;
    };
    int id = 0;
    ASSERT_EQ(0, ZY_TAG_register_event_cb(so_events_note, nullptr, &id));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before the move", &mark));
    const double moved[3] = {0, 0, 5};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(base, moved));
    so_events_seen().clear();
    ASSERT_EQ(0, ZY_MODL_update());
    using Seen = std::vector<std::pair<int, zy_tag_t>>;
    EXPECT_EQ((Seen{{ZY_TAG_modified, first}, {ZY_TAG_modified, second}, {ZY_TAG_modified, third}}), smart_events());
    expect_near3({2, 0, 5}, at(third), "the chain's end");
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ((Seen{{ZY_TAG_restored, third}, {ZY_TAG_restored, second}, {ZY_TAG_restored, first}}), smart_events());
    expect_near3({2, 0, 0}, at(third), "undone");
    EXPECT_EQ(0, ZY_TAG_unregister_event_cb(id));
    ZY_UNDO_delete_all_marks();
}

// The update walks each part's smart objects along pointers it found once:
// after a parent link is edited, a parent deleted and given back by undo, a
// point given back its earlier state by undo (another object of the same
// tag), and a reopening, the update reads the parents as they are now.
TEST_F(SmartTest, TheUpdateFollowsParentEditsDeletesUndoAndReopening) {
    double step[3] = {1, 0, 0};
    zy_tag_t offset = NULL_TAG, first = NULL_TAG, second = NULL_TAG, third = NULL_TAG, alt = NULL_TAG,
             other = NULL_TAG;
    const zy_tag_t base = point(0, 0, 0), spare = point(0, 7, 0);
    const auto after = ZY_SO_update_after_modeling;
    // Made in order: each parent before its children.
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, ZY_SO_update_within_modeling, step, &offset));
    ASSERT_EQ(0, ZY_SO_create_point_extract(part_, after, spare, NULL_TAG, &alt));
    ASSERT_EQ(0, ZY_SO_create_point_extract(part_, after, base, NULL_TAG, &first));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, after, first, offset, &second));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, after, second, offset, &third));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, after, alt, offset, &other));
    auto move = [](zy_tag_t p, double x, double y, double z) {
        const double xyz[3] = {x, y, z};
        EXPECT_EQ(0, ZY_CURVE_edit_point_data(p, xyz));
        EXPECT_EQ(0, ZY_MODL_update());
    };
    move(base, 0, 0, 5);
    expect_near3({2, 0, 5}, at(third), "the chain moved");
    // A parent link edited: nothing made or deleted since the last update.
    ASSERT_EQ(0, ZY_SO_replace_parms(second, other));
    move(spare, 0, 8, 0);
    expect_near3({1, 8, 0}, at(second), "the new parent's");
    expect_near3({2, 8, 0}, at(third), "its child");
    // A parent deleted, then given back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before the delete", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(spare));
    ASSERT_EQ(0, ZY_MODL_update());
    bool dumb = false;
    ASSERT_EQ(0, ZY_SO_has_become_dumb(alt, &dumb));
    EXPECT_TRUE(dumb);
    expect_near3({2, 8, 0}, at(third), "its last result kept");
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_SO_has_become_dumb(alt, &dumb));
    EXPECT_FALSE(dumb);
    move(spare, 0, 6, 0);
    expect_near3({2, 6, 0}, at(third), "the parent back");
    // Undo gives the point its earlier state as another object of its tag.
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before the move", &mark));
    move(spare, 0, 5, 0);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    expect_near3({2, 6, 0}, at(third), "the move undone");
    move(spare, 0, 4, 0);
    expect_near3({2, 4, 0}, at(third), "moved after the undo");
    ZY_UNDO_delete_all_marks();
    // Reopened: the points in creation order (two plain, then the smart ones).
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> points = objects_of_type(2);
    ASSERT_EQ(7u, points.size());
    move(points[1], 0, 3, 0);
    expect_near3({2, 3, 0}, at(points[5]), "reopened, the edited link");
    move(points[0], 0, 0, 1);
    expect_near3({0, 0, 1}, at(points[3]), "reopened, the chain's start");
}

// A replace can make an object read parents made after it: one update still
// brings every object up to date (parents first), tells the changes in that
// order, and so does the first update after a reopening.
TEST_F(SmartTest, OneUpdateBringsAnObjectUpToDateWhoseParentsWereMadeAfterIt) {
    double step[3] = {1, 0, 0};
    const auto after = ZY_SO_update_after_modeling;
    const zy_tag_t base = point(0, 0, 0), spare = point(0, 9, 0);
    zy_tag_t offset = NULL_TAG, early = NULL_TAG, mid = NULL_TAG, late = NULL_TAG, shape = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, ZY_SO_update_within_modeling, step, &offset));
    ASSERT_EQ(0, ZY_SO_create_point_extract(part_, after, spare, NULL_TAG, &early));
    ASSERT_EQ(0, ZY_SO_create_point_extract(part_, after, base, NULL_TAG, &mid));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, after, mid, offset, &late));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, after, late, offset, &shape));
    // `early` now reads `late`, which reads `mid`: both made after it.
    ASSERT_EQ(0, ZY_SO_replace_parms(early, shape));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_near3({2, 0, 0}, at(early), "replaced");
    int id = 0;
    ASSERT_EQ(0, ZY_TAG_register_event_cb(so_events_note, nullptr, &id));
    const double moved[3] = {0, 0, 5};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(base, moved));
    so_events_seen().clear();
    ASSERT_EQ(0, ZY_MODL_update());
    std::vector<zy_tag_t> changed;
    for (const auto& e : so_events_seen())
        if (e.first == ZY_TAG_modified && (e.second == early || e.second == mid || e.second == late))
            changed.push_back(e.second);
    EXPECT_EQ((std::vector<zy_tag_t>{mid, late, early}), changed) << "parents first";
    EXPECT_EQ(0, ZY_TAG_unregister_event_cb(id));
    expect_near3({1, 0, 5}, at(late), "the parent");
    expect_near3({2, 0, 5}, at(early), "one update");
    // Reopened: the objects come back in creation order.
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> points = objects_of_type(2);
    ASSERT_EQ(6u, points.size());  // base, spare, early, mid, late, shape
    const double again[3] = {0, 3, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(points[0], again));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_near3({2, 3, 0}, at(points[2]), "reopened, one update");
}

TEST_F(SmartTest, SettersChangeTheDefinitionAtTheNextUpdateUnderUndo) {
    double v[3] = {1, 0, 0}, p[3] = {0, 0, 0};
    zy_tag_t offset = NULL_TAG, base = point(1, 1, 1), moved = NULL_TAG, s = scalar(2), axis = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, ZY_SO_update_within_modeling, v, &offset));
    ASSERT_EQ(0, ZY_SO_create_point_offset(part_, ZY_SO_update_within_modeling, base, offset, &moved));
    ASSERT_EQ(0, ZY_SO_create_axis_doubles(part_, ZY_SO_update_within_modeling, p, v, &axis));
    ZY_PART_save();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before set", &mark));
    double w[3] = {0, 3, 0}, q[3] = {5, 5, 5};
    ASSERT_EQ(0, ZY_SO_set_offset_of_offset(offset, w));
    EXPECT_NE(0, ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_SO_set_double_of_scalar(s, 7));
    ASSERT_EQ(0, ZY_SO_set_point_of_axis(axis, q));
    ASSERT_EQ(0, ZY_SO_set_direction_of_axis(axis, w));
    bool out = false;
    ASSERT_EQ(0, ZY_SO_is_out_of_date(moved, &out));
    EXPECT_FALSE(out);  // only the offset was set
    ASSERT_EQ(0, ZY_SO_is_out_of_date(offset, &out));
    EXPECT_TRUE(out);
    ASSERT_EQ(0, ZY_MODL_update());
    expect_near3({1, 4, 1}, at(moved), "moved");
    double got[3];
    ASSERT_EQ(0, ZY_SO_ask_point_of_axis(axis, got));
    expect_near3({5, 5, 5}, {got[0], got[1], got[2]}, "axis point");
    ASSERT_EQ(0, ZY_SO_ask_direction_of_axis(axis, got));
    expect_near3({0, 1, 0}, {got[0], got[1], got[2]}, "axis direction");
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    expect_near3({2, 1, 1}, at(moved), "undone");
    double d = 0;
    ASSERT_EQ(0, ZY_SO_ask_double_of_scalar(s, &d));
    EXPECT_EQ(2, d);
    // Setters of another construction are refused.
    EXPECT_EQ(875033, ZY_SO_set_offset_of_offset(moved, w));
    EXPECT_EQ(875033, ZY_SO_set_double_of_scalar(offset, 1));
    EXPECT_EQ(875033, ZY_SO_set_point_of_axis(offset, q));
    EXPECT_EQ(875033, ZY_SO_set_direction_of_dirr(axis, w));
    ZY_UNDO_delete_all_marks();
}

TEST_F(SmartTest, TypesAndExactClasses) {
    double v[3] = {0, 0, 1}, p[3] = {0, 0, 0};
    const zy_tag_t d = direction(0, 1, 0);
    zy_tag_t axis = NULL_TAG, offset = NULL_TAG, three = NULL_TAG, onc = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_axis_doubles(part_, ZY_SO_update_within_modeling, p, v, &axis));
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, ZY_SO_update_within_modeling, v, &offset));
    zy_tag_t s[3] = {scalar(1), scalar(2), scalar(3)};
    ASSERT_EQ(0, ZY_SO_create_point_3_scalars(part_, ZY_SO_update_within_modeling, s, &three));
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, segment(0, 0, 0, 1, 0, 0), s[0], &onc));
    const double origin[3] = {0, 0, 0}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t feature = NULL_TAG, plane = NULL_TAG;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
    const struct {
        zy_tag_t object;
        int type;
    } types[] = {{d, 217}, {plane, 197}, {axis, 241}, {offset, 246}, {s[0], 250}, {three, 2}};
    for (const auto& t : types) {
        int type = 0, subtype = -1;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(t.object, &type, &subtype));
        EXPECT_EQ(t.type, type) << t.object;
    }
    zy_tag_t back[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_SO_ask_3_scalars_of_point(three, back));
    EXPECT_EQ(s[0], back[0]);
    EXPECT_EQ(s[2], back[2]);
    zy_tag_t untouched[3] = {9, 9, 9};
    EXPECT_EQ(875058, ZY_SO_ask_3_scalars_of_point(onc, untouched));
    EXPECT_EQ(875058, ZY_SO_ask_3_scalars_of_point(segment(0, 0, 0, 1, 1, 0), untouched));
    EXPECT_EQ(875058, ZY_SO_ask_3_scalars_of_point(NULL_TAG, untouched));
    EXPECT_EQ(9u, untouched[0]);
    // Record inquiries of another construction.
    ZY_SO_dirr_on_surf_t ds;
    ZY_SO_offset_curve_cvtr_t oc;
    EXPECT_EQ(875033, ZY_SO_ask_dirr_on_surf(d, &ds));
    EXPECT_EQ(875033, ZY_SO_ask_offset_curve_cvtr(offset, &oc));
    EXPECT_EQ(875033, ZY_SO_ask_direction_of_dirr(axis, v));
    // Kind tests write one byte.
    unsigned char bytes[4] = {7, 7, 7, 7};
    ASSERT_EQ(0, ZY_SO_is_so(plane, reinterpret_cast<bool*>(bytes)));
    EXPECT_EQ(0, bytes[0]);
    EXPECT_EQ(7, bytes[1]);
    ASSERT_EQ(0, ZY_SO_is_subclass(d, reinterpret_cast<bool*>(bytes)));
    EXPECT_EQ(1, bytes[0]);
}

TEST_F(SmartTest, RecordsOnAFaceAndAlongACurveReadBack) {
    double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    char height[] = "10", dia[] = "4";
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, height, dia, up, &cyl));
    const zy_tag_t face = faces_of(cyl, KN::surface_cylinder).at(0);
    const zy_tag_t u = scalar(0), v = scalar(0.5), sd = direction(0, 0, 1);
    ZY_SO_dirr_on_surf_t in = {face, {u, v}, ZY_SO_DIRR_ON_SURF_SDIR, sd, false};
    zy_tag_t d = NULL_TAG, normal = NULL_TAG, o = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_dirr_on_surf(part_, ZY_SO_update_within_modeling, &in, &d));
    expect_near3({0, 0, 1}, dir(d), "sdir laid into the face");
    ZY_SO_dirr_on_surf_t in2 = {face, {u, v}, ZY_SO_DIRR_ON_SURF_NORMAL, NULL_TAG, true};
    ASSERT_EQ(0, ZY_SO_create_dirr_on_surf(part_, ZY_SO_update_within_modeling, &in2, &normal));
    const auto n = dir(normal);
    EXPECT_NEAR(0, n[2], kTol);
    EXPECT_NEAR(1, std::hypot(n[0], n[1]), kTol);
    ZY_SO_dirr_on_surf_t back;
    std::memset(&back, 0, sizeof back);
    back.sdir = 55;
    ASSERT_EQ(0, ZY_SO_ask_dirr_on_surf(normal, &back));
    EXPECT_EQ(face, back.face);
    EXPECT_EQ(v, back.uv[1]);
    EXPECT_EQ(0, back.option);
    EXPECT_EQ(55u, back.sdir);  // only option 3 writes it
    EXPECT_TRUE(back.flag);
    ASSERT_EQ(0, ZY_SO_ask_dirr_on_surf(d, &back));
    EXPECT_EQ(sd, back.sdir);

    const zy_tag_t line = segment(1, 1, 1, 5, 1, 1), t = scalar(0.5);
    ZY_SO_offset_curve_cvtr_t oc = {line, t};
    ASSERT_EQ(0, ZY_SO_create_offset_curve_cvtr(part_, ZY_SO_update_within_modeling, &oc, &o));
    double w[3];
    ASSERT_EQ(0, ZY_SO_ask_offset_of_offset(o, w));
    expect_near3({2, 0, 0}, {w[0], w[1], w[2]}, "along the curve");
    ZY_SO_offset_curve_cvtr_t ob = {0, 0};
    ASSERT_EQ(0, ZY_SO_ask_offset_curve_cvtr(o, &ob));
    EXPECT_EQ(line, ob.curve);
    EXPECT_EQ(t, ob.t);
    ZY_SO_offset_surf_cvtr_t os = {face, {u, v}, ZY_SO_OFFSET_ON_SURF_U, NULL_TAG}, osb;
    zy_tag_t so2 = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_offset_surf_cvtr(part_, ZY_SO_update_within_modeling, &os, &so2));
    std::memset(&osb, 0, sizeof osb);
    osb.sdir = 66;
    ASSERT_EQ(0, ZY_SO_ask_offset_surf_cvtr(so2, &osb));
    EXPECT_EQ(face, osb.face);
    EXPECT_EQ(u, osb.uv[0]);
    EXPECT_EQ(1, osb.option);
    EXPECT_EQ(66u, osb.sdir);
}

TEST_F(SmartTest, DisplayDrawsRecordsAndMinusOneErasesThem) {
    const std::vector<tag_t> views = DSS_VIEW_ask_active_views();
    ASSERT_FALSE(views.empty());
    const zy_tag_t l = segment(0, 0, 0, 8, 0, 0);
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, l, scalar(0.5), &p));
    auto count = [&](zy_tag_t object) {
        int n = 0;
        const DSS_view_list_s* list = DSS_LIST_ask(views[0]);
        if (list)
            for (const auto& item : list->items) n += item.temporary && item.object == object;
        return n;
    };
    ASSERT_EQ(0, ZY_SO_display(p, 0, 5, 3));
    EXPECT_EQ(1, count(p));
    ASSERT_EQ(0, ZY_SO_display_parents(p, 0, 5, 3));
    EXPECT_EQ(2, count(p));  // the line; the scalar has no place
    ASSERT_EQ(0, ZY_SO_display(p, 0, -1, 99));
    EXPECT_EQ(0, count(p));
}

TEST_F(SmartTest, ReplaceDeleteParmsAndDeleteWithHelpers) {
    const zy_tag_t a = segment(0, 0, 0, 8, 0, 0), b = segment(0, 0, 0, 0, 8, 0);
    zy_tag_t p = NULL_TAG, q = NULL_TAG, s = scalar(0.5);
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, a, s, &p));
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, b, scalar(0.25), &q));
    ASSERT_EQ(0, ZY_SO_replace_parms(p, q));
    expect_near3({0, 2, 0}, at(p), "replaced");
    EXPECT_EQ(875033, ZY_SO_replace_parms(p, direction(1, 0, 0)));
    ASSERT_EQ(0, ZY_SO_delete_parms(q));
    bool dumb = false;
    ASSERT_EQ(0, ZY_SO_has_become_dumb(q, &dumb));
    EXPECT_TRUE(dumb);
    // Deleting with helpers takes the invisible scalar the object alone used.
    zy_tag_t r = NULL_TAG, helper = scalar(0.75);
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, a, helper, &r));
    ASSERT_EQ(0, ZY_SO_delete_non_deletables(r));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(r));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(helper));
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(a));
}

// The codes of each family's checks, in their order, with the output left
// as the caller set it.
TEST_F(SmartTest, EachFamilyChecksItsArgumentsInOrder) {
    const zy_tag_t l = segment(0, 0, 0, 8, 0, 0), s = scalar(0.5), d = direction(1, 0, 0);
    double v[3] = {1, 0, 0}, nan3[3] = {NAN, 0, 0}, zero[3] = {0, 0, 0};
    zy_tag_t two[2] = {s, NULL_TAG}, three[3] = {s, NULL_TAG, s};
    zy_tag_t other_part = NULL_TAG, foreign = NULL_TAG;
    zy_tag_t out = 4242;
    ZY_SO_dirr_on_surf_t ds = {l, {s, s}, 4, d, false};
    ZY_SO_dirr_on_surf_t ds3 = {l, {s, s}, 3, NULL_TAG, false};
    ZY_SO_dirr_on_surf_t ds0 = {l, {s, s}, 0, NULL_TAG, false};
    ZY_SO_offset_surf_cvtr_t os = {l, {s, s}, 3, d};
    ZY_SO_offset_surf_cvtr_t os2 = {l, {s, s}, 2, NULL_TAG};
    ZY_SO_offset_curve_cvtr_t oc = {l, NULL_TAG};
    const ZY_SO_update_option_t U = ZY_SO_update_within_modeling;
    struct Row {
        const char* what;
        int want;
        std::function<int()> call;
    };
    const std::vector<Row> rows = {
        {"point on curve: no part", ZY_ERR_ARG_1, [&] { return ZY_SO_create_point_on_curve(0, U, 0, 0, nullptr); }},
        {"point on curve: no curve", ZY_ERR_ARG_3, [&] { return ZY_SO_create_point_on_curve(part_, U, 0, 0, &out); }},
        {"point on curve: no t", ZY_ERR_ARG_4, [&] { return ZY_SO_create_point_on_curve(part_, U, l, 0, &out); }},
        {"point on curve: no out", ZY_ERR_ARG_5, [&] { return ZY_SO_create_point_on_curve(part_, U, l, s, nullptr); }},
        {"two curves: out is 7th", ZY_ERR_ARG_7,
         [&] { return ZY_SO_create_point_two_curves(part_, U, l, l, 0, 0, nullptr); }},
        {"along curve: out is 8th", ZY_ERR_ARG_8,
         [&] { return ZY_SO_create_point_along_curve(part_, U, l, s, s, ZY_SO_point_along_curve_distance, 0, nullptr); }},
        {"on surface: v is 5th", ZY_ERR_ARG_5, [&] { return ZY_SO_create_point_on_surface(part_, U, l, s, 0, &out); }},
        {"marker 0", ZY_ERR_ARG_5, [&] { return ZY_SO_create_point_extract_with_disp_marker(part_, U, s, 0, 0, &out); }},
        {"marker 115", ZY_ERR_ARG_5,
         [&] { return ZY_SO_create_point_extract_with_disp_marker(part_, U, s, 0, 115, &out); }},
        {"3 scalars: second NULL_TAG", ZY_ERR_ARG_3, [&] { return ZY_SO_create_point_3_scalars(part_, U, three, &out); }},
        {"3 scalars: null array", ZY_ERR_ARG_3, [&] { return ZY_SO_create_point_3_scalars(part_, U, nullptr, &out); }},
        {"csys: no csys before the scalars", ZY_ERR_ARG_2,
         [&] { return ZY_SO_create_point_3_scalars_csys(part_, 0, nullptr, U, &out); }},
        {"dirr doubles pnt: null point", ZY_ERR_ARG_3,
         [&] { return ZY_SO_create_dirr_doubles_pnt(part_, U, nullptr, v, &out); }},
        {"dirr doubles pnt: null direction", ZY_ERR_ARG_4,
         [&] { return ZY_SO_create_dirr_doubles_pnt(part_, U, v, nullptr, &out); }},
        {"dirr doubles pnt: null out", ZY_ERR_ARG_5,
         [&] { return ZY_SO_create_dirr_doubles_pnt(part_, U, v, v, nullptr); }},
        {"dirr two points: second NULL_TAG", ZY_ERR_ARG_3,
         [&] { return ZY_SO_create_dirr_two_points(part_, U, two, &out); }},
        {"dirr on surf: option 4", ZY_ERR_ARG_3, [&] { return ZY_SO_create_dirr_on_surf(part_, U, &ds, &out); }},
        {"dirr on surf: option 3 without sdir", ZY_ERR_ARG_3,
         [&] { return ZY_SO_create_dirr_on_surf(part_, U, &ds3, &out); }},
        {"dirr on surf: null out", ZY_ERR_ARG_4, [&] { return ZY_SO_create_dirr_on_surf(part_, U, &ds0, nullptr); }},
        {"offset surf: option 3", ZY_ERR_ARG_3, [&] { return ZY_SO_create_offset_surf_cvtr(part_, U, &os, &out); }},
        {"offset surf: option 2 without sdir", ZY_ERR_ARG_3,
         [&] { return ZY_SO_create_offset_surf_cvtr(part_, U, &os2, &out); }},
        {"offset curve: no t", ZY_ERR_ARG_3, [&] { return ZY_SO_create_offset_curve_cvtr(part_, U, &oc, &out); }},
        {"offset double pnt: null point", ZY_ERR_ARG_3,
         [&] { return ZY_SO_create_offset_double_pnt(part_, U, nullptr, v, &out); }},
        {"cylindrical: out is 6th", ZY_ERR_ARG_6,
         [&] { return ZY_SO_create_offset_cylindrical(part_, U, s, s, s, nullptr); }},
        {"scalar extract dim: out is 6th", ZY_ERR_ARG_6,
         [&] { return ZY_SO_create_scalar_extract_dim(part_, U, s, 0, ZY_SO_scalar_dim_none, nullptr); }},
        {"scalar double: out is 4th", ZY_ERR_ARG_4, [&] { return ZY_SO_create_scalar_double(part_, U, 1, nullptr); }},
        {"a zero direction", 875136, [&] { return ZY_SO_create_dirr_doubles_pnt(part_, U, v, zero, &out); }},
        {"a direction not finite", 875143, [&] { return ZY_SO_create_dirr_doubles_pnt(part_, U, v, nan3, &out); }},
        {"a scalar not finite", 875143, [&] { return ZY_SO_create_scalar_double(part_, U, INFINITY, &out); }},
        {"a deleted parent", 671256,
         [&] {
             const zy_tag_t gone = segment(0, 0, 0, 1, 0, 0);
             ZY_OBJ_delete_object(gone);
             return ZY_SO_create_point_on_curve(part_, U, gone, s, &out);
         }},
        {"a parent of the wrong kind", 671256, [&] { return ZY_SO_create_point_on_curve(part_, U, s, s, &out); }},
        {"a transformation that is none", 875033, [&] { return ZY_SO_create_point_extract(part_, U, s, l, &out); }},
        {"parents of a non-smart object", 1105043, [&] {
             int n = 0;
             zy_tag_t* p = nullptr;
             return ZY_SO_ask_parents(l, 0, &n, &p);
         }},
        {"dumb state of a non-smart object", 875033, [&] {
             bool b = false;
             return ZY_SO_has_become_dumb(l, &b);
         }},
        {"out of date: null out", ZY_ERR_ARG_2, [&] { return ZY_SO_is_out_of_date(s, nullptr); }},
        {"children: null count", ZY_ERR_ARG_3, [&] { return ZY_SO_ask_children(s, 0, nullptr, nullptr); }},
        {"parents: null array", ZY_ERR_ARG_4, [&] {
             int n = 0;
             return ZY_SO_ask_parents(s, 0, &n, nullptr);
         }},
        {"set marker 0", ZY_ERR_ARG_2, [&] { return ZY_SO_set_display_marker_of_point(s, 0); }},
        {"set marker of a scalar", 875033, [&] { return ZY_SO_set_display_marker_of_point(s, 3); }},
        {"ask double: null out", ZY_ERR_ARG_2, [&] { return ZY_SO_ask_double_of_scalar(s, nullptr); }},
        {"replace: no second", ZY_ERR_ARG_2, [&] { return ZY_SO_replace_parms(s, NULL_TAG); }},
        {"a parent of another part", 671256, [&] {
             const zy_tag_t here = part_;
             EXPECT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other_part));
             foreign = segment(0, 0, 0, 1, 0, 0);  // made in the new work part
             EXPECT_EQ(0, ZY_ASSEM_set_work_part(here));
             return ZY_SO_create_point_on_curve(here, U, foreign, s, &out);
         }},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.want, r.call()) << r.what;
        EXPECT_EQ(4242u, out) << r.what;
    }
}

}  // namespace zyt_so_test

namespace zyt_so_test {
namespace {
// A FEM part of a design block 10 x 20 x 30 at the origin: its CAE body,
// faces and edges stand for the design geometry behind them.
class SmartCaeTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_METRIC, &master_));
        double corner[3] = {0, 0, 0};
        char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
        zy_tag_t feat = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
        ASSERT_EQ(0, ZY_SF_create_fem(path("block").c_str(), master_, nullptr, 1, 0, nullptr, "", "", 0, nullptr,
                                      &fem_));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        int n = 0;
        zy_tag_t* a = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
        ASSERT_EQ(1, n);
        body_ = a[0];
        ZY_free(a);
        ASSERT_EQ(0, ZY_SF_body_ask_edges(body_, &n, &a));
        edges_.assign(a, a + n);
        ZY_free(a);
        ASSERT_EQ(0, ZY_SF_body_ask_faces(body_, &n, &a));
        faces_.assign(a, a + n);
        ZY_free(a);
    }
    zy_tag_t master_ = NULL_TAG, fem_ = NULL_TAG, body_ = NULL_TAG;
    std::vector<zy_tag_t> edges_, faces_;
};
}  // namespace

TEST_F(SmartCaeTest, CaeGeometryMakesTheSameConstructionOnItsDesignGeometry) {
    const ZY_SO_update_option_t U = ZY_SO_update_within_modeling;
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(edges_.at(0), &type, &subtype));
    EXPECT_EQ(183, type);
    zy_tag_t half = NULL_TAG, mid = NULL_TAG, along = NULL_TAG, normal = NULL_TAG, d0 = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_scalar_double(fem_, U, 0.5, &half));
    ASSERT_EQ(0, ZY_SO_create_scalar_double(fem_, U, 0, &d0));
    for (zy_tag_t e : edges_) {
        double a[3], b[3], ta[3], tb[3], m[3];
        ASSERT_EQ(0, ZY_SO_create_point_on_curve(fem_, U, e, half, &mid));
        ASSERT_TRUE(SO_ask_point(mid, m));
        SFUTIL_edge_ask_endpts(e, a, b, ta, tb);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR((a[i] + b[i]) / 2, m[i], kTol);
        ASSERT_EQ(0, ZY_SO_create_dirr_line(fem_, U, e, false, &along));
        double v[3];
        ASSERT_EQ(0, ZY_SO_ask_direction_of_dirr(along, v));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(tb[i], v[i], kTol);
    }
    ASSERT_EQ(0, ZY_SO_create_dirr_surface_axis(fem_, U, faces_.at(0), false, &normal));
    double n[3];
    ASSERT_EQ(0, ZY_SO_ask_direction_of_dirr(normal, n));
    EXPECT_NEAR(1, std::fabs(n[0]) + std::fabs(n[1]) + std::fabs(n[2]), kTol);  // along an axis
    // A CAE body has no centre: refused, nothing made, the output kept.
    zy_tag_t out = 4242;
    EXPECT_EQ(875033, ZY_SO_create_point_conic_center(fem_, U, body_, &out));
    EXPECT_EQ(4242u, out);
    // A CAE edge that is straight has none either (the construction's code).
    EXPECT_EQ(875144, ZY_SO_create_point_conic_center(fem_, U, edges_.at(0), &out));
    EXPECT_EQ(4242u, out);
}

}  // namespace zyt_so_test
