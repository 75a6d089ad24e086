// Datum axes and planes that follow what they are made from: through a
// point along a direction, fixed, relative to faces, edges, datums and
// directions, in the moving frame of a curve; their reversal; each against
// the frame it must have, through updates, save and reopen, and undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/undo/undo.h"
#include "near.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_datum.h"
#include "zy_modl_form.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_modl_update.h"
#include "zy_so.h"
#include "zy_undo.h"

namespace zyt_modl_datum_test {

namespace {

class DatumTest : public FeaturePartTest {
protected:
    zy_tag_t point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    zy_tag_t dirr(double x, double y, double z) {
        double v[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_dirr_doubles(part_, ZY_SO_update_within_modeling, v, &t));
        return t;
    }
    // The frame of a datum plane feature now.
    KN::Frame plane(zy_tag_t feature) {
        KN::Frame f{};
        const FEAT_record* r = CM_ask_object_of_eid(feature);
        EXPECT_TRUE(r && DATUM_ask_plane_frame(r->body, &f));
        return f;
    }
    void axis(zy_tag_t feature, double p[3], double d[3]) {
        const FEAT_record* r = CM_ask_object_of_eid(feature);
        EXPECT_TRUE(r && DATUM_ask_axis(r->body, p, d));
    }
    // The face of a body whose reference class is `cls` and whose point
    // (plane origin, axis point) lies at height z (any z when NaN).
    zy_tag_t face_of(zy_tag_t body, int cls, double nz = NAN, double z = NAN) {
        for (zy_tag_t f : faces(body)) {
            if (DATUM_reference_class(f) != cls) continue;
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0) continue;
            if (!std::isnan(nz) && std::fabs(d[2] * norm - nz) > 1e-9) continue;
            if (!std::isnan(z) && (std::fabs(box[2] - z) > 1e-9 || std::fabs(box[5] - z) > 1e-9)) continue;
            return f;
        }
        ADD_FAILURE() << "no face of class " << cls;
        return NULL_TAG;
    }
    zy_tag_t cylinder(double x, double y, const char* diameter) {
        double origin[3] = {x, y, 0}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("10"), const_cast<char*>(diameter),
                                         dir, &f));
        return face_of(body_of(f), 5);
    }
    zy_tag_t fixed_plane(double ox, double oy, double oz, double nx, double ny, double nz) {
        double o[3] = {ox, oy, oz}, n[3] = {nx, ny, nz};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_fixed_dplane(o, n, &f));
        return f;
    }
    // A relative plane: the status, with the planes made.
    int rel_plane(std::vector<zy_tag_t> refs, int solution, double* near_point, const char* e1, const char* e2,
                  int* made, zy_tag_t planes[2]) {
        std::vector<int> modes(refs.size(), 0);
        return ZY_MODL_create_relative_dplane(static_cast<int>(refs.size()), refs.data(), modes.data(), solution,
                                              near_point, const_cast<char*>(e1), const_cast<char*>(e2), made, planes);
    }
    static double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
};

// --- Through a point along a direction --------------------------------------------

TEST_F(DatumTest, APointAndDirectionGiveAnAxisAndAPlaneThatFollowThePoint) {
    const zy_tag_t p = point(1, 2, 3), d = dirr(0, 0, 1);
    zy_tag_t ax = NULL_TAG, pl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_point_dirr_daxis(p, d, &ax));
    ASSERT_EQ(0, ZY_MODL_create_point_dirr_dplane(p, d, &pl));
    double at[3], along[3];
    axis(ax, at, along);
    EXPECT_NEAR(1, at[0], 1e-12);
    EXPECT_NEAR(2, at[1], 1e-12);
    EXPECT_NEAR(1, along[2], 1e-12);
    EXPECT_NEAR(3, plane(pl).origin[2], 1e-12);
    EXPECT_NEAR(1, plane(pl).z[2], 1e-12);
    const tag_t plane_object = CM_ask_object_of_eid(pl)->body;
    // The inquiry gives the two objects back.
    zy_tag_t q = NULL_TAG, e = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_datum_point_and_direction(pl, &q, &e));
    EXPECT_EQ(p, q);
    EXPECT_EQ(d, e);
    // The point moved: both follow at the update, their objects kept.
    const double moved[3] = {1, 2, 5};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(p, moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(5, plane(pl).origin[2], 1e-12);
    EXPECT_EQ(plane_object, CM_ask_object_of_eid(pl)->body);
    axis(ax, at, along);
    EXPECT_NEAR(5, at[2], 1e-12);

    // Its display size: kept, and refused below -1e-10.
    const tag_t axis_object = CM_ask_object_of_eid(ax)->body;
    double size = 0;
    ASSERT_EQ(0, ZY_MODL_ask_daxis_size(axis_object, &size));
    EXPECT_EQ(-1, size);
    EXPECT_EQ(1105005, ZY_MODL_edit_point_dirr_daxis_size(axis_object, -0.5));
    EXPECT_EQ(0, ZY_MODL_edit_point_dirr_daxis_size(axis_object, -1e-11));
    EXPECT_EQ(0, ZY_MODL_edit_point_dirr_daxis_size(axis_object, 0));
    ASSERT_EQ(0, ZY_MODL_edit_point_dirr_daxis_size(axis_object, 2.5));
    ASSERT_EQ(0, ZY_MODL_ask_daxis_size(axis_object, &size));
    EXPECT_EQ(2.5, size);
    // An axis of another kind, and no axis at all.
    double a[3] = {0, 0, 0}, b[3] = {0, 0, 1};
    zy_tag_t fixed = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fixed_daxis(a, b, &fixed));
    EXPECT_EQ(1105004, ZY_MODL_ask_daxis_size(CM_ask_object_of_eid(fixed)->body, &size));
    EXPECT_EQ(1105004, ZY_MODL_edit_point_dirr_daxis_size(CM_ask_object_of_eid(fixed)->body, 1));
    EXPECT_EQ(1105004, ZY_MODL_edit_point_dirr_daxis_size(plane_object, 1));
    EXPECT_EQ(1105005, ZY_MODL_ask_daxis_size(axis_object, nullptr));

    // Saved and opened again: the size is there and the plane still follows.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t axis2 = NULL_TAG, plane2 = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_)) {
        if (r->type == "DATUM_AXIS_POINT_DIR") axis2 = r->body;
        if (r->type == "DATUM_PLANE_POINT_DIR") plane2 = r->Tag();
    }
    ASSERT_EQ(0, ZY_MODL_ask_daxis_size(axis2, &size));
    EXPECT_EQ(2.5, size);
    ASSERT_EQ(0, ZY_MODL_ask_datum_point_and_direction(plane2, &q, &e));
    const double again[3] = {1, 2, -4};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(q, again));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(-4, plane(plane2).origin[2], 1e-12);
}

TEST_F(DatumTest, PointAndDirectionRefusals) {
    const zy_tag_t p = point(1, 2, 3), d = dirr(0, 0, 1);
    zy_tag_t out = 77;
    const size_t n = FEAT_ask_features(part_).size();
    EXPECT_EQ(1105004, ZY_MODL_create_point_dirr_daxis(NULL_TAG, d, &out));
    EXPECT_EQ(1105005, ZY_MODL_create_point_dirr_dplane(p, NULL_TAG, &out));
    EXPECT_EQ(1105006, ZY_MODL_create_point_dirr_daxis(p, d, nullptr));
    EXPECT_EQ(875033, ZY_MODL_create_point_dirr_daxis(d, d, &out));  // no point
    EXPECT_EQ(NULL_TAG, out);
    EXPECT_EQ(n, FEAT_ask_features(part_).size());
}

// --- Fixed datums --------------------------------------------------------------------

TEST_F(DatumTest, FixedDatumsRefuseCoincidentPointsAndZeroNormalsWithoutAMark) {
    const int marks = UNDO_QV_ask_number_of_marks(0);
    struct Row {
        double gap;
        int want;
    } rows[] = {{1e-11, 875255}, {0, 875255}, {1e-9, 0}};
    for (const Row& r : rows) {
        double a[3] = {1, 1, 1}, b[3] = {1, 1, 1 + r.gap};
        zy_tag_t out = NULL_TAG;
        EXPECT_EQ(r.want, ZY_MODL_create_fixed_daxis(a, b, &out)) << r.gap;
        EXPECT_EQ(r.want == 0, out != NULL_TAG) << r.gap;
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0)) << r.gap;
    }
    double o[3] = {1, 2, 3}, zero[3] = {0, 0, 1e-11}, five[3] = {0, 0, 5};
    zy_tag_t pl = NULL_TAG;
    EXPECT_EQ(875256, ZY_MODL_create_fixed_dplane(o, zero, &pl));
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(o, five, &pl));
    const KN::Frame f = plane(pl);
    EXPECT_NEAR(1, f.z[2], 1e-15);
    EXPECT_NEAR(0, dot(f.x, f.z), 1e-15);
    EXPECT_NEAR(3, f.origin[2], 1e-15);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
}

// --- Relative planes ----------------------------------------------------------------

TEST_F(DatumTest, APlaneOffsetFromAFaceFollowsTheHeightWithTheHoleOnIt) {
    const zy_tag_t body = body_of(block("100", "60", "h=20"));
    const zy_tag_t top = face_of(body, 1, 1, 20);
    zy_tag_t planes[2] = {9, 9};
    int made = -1;
    ASSERT_EQ(0, rel_plane({top}, 1, nullptr, "10", "0", &made, planes));
    ASSERT_EQ(1, made);
    EXPECT_EQ(NULL_TAG, planes[1]);
    EXPECT_NEAR(30, plane(planes[0]).origin[2], 1e-9);
    const tag_t object = CM_ask_object_of_eid(planes[0])->body;
    // A hole 15 deep from the plane reaches 5 into the block.
    double loc[3] = {30, 30, 30}, down[3] = {0, 0, -1};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, down, const_cast<char*>("10"), const_cast<char*>("15"),
                                            const_cast<char*>("0"), object, NULL_TAG, &hole));
    const double cut = near::kPi * 25 * 5;
    EXPECT_NEAR(100 * 60 * 20 - cut, KN::volume(FEAT_ask_body_shape(body)), 1e-6);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_exp("h=40"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(50, plane(planes[0]).origin[2], 1e-9);
    EXPECT_EQ(object, CM_ask_object_of_eid(planes[0])->body);
    EXPECT_NEAR(100 * 60 * 40 - cut, KN::volume(FEAT_ask_body_shape(body)), 1e-6);
    // Undone, the plane is back where it stood.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(30, plane(planes[0]).origin[2], 1e-9);
    // Saved, opened again and edited: it still follows.
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_edit_exp("h=5"));
    ASSERT_EQ(0, ZY_MODL_update());
    zy_tag_t rel = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (r->type == "DATUM_PLANE_REL") rel = r->Tag();
    EXPECT_NEAR(15, plane(rel).origin[2], 1e-9);
}

// Relative planes of the table's constructions against their analytic frames.
TEST_F(DatumTest, RelativePlanesMatchTheirAnalyticFrames) {
    const zy_tag_t body = body_of(block("100", "60", "20"));
    const zy_tag_t top = face_of(body, 1, 1, 20);
    // The edge of the top face along X at y = 0.
    zy_tag_t edge = NULL_TAG;
    zy_list_p_t edges = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_face_edges(top, &edges));
    int count = 0;
    ZY_MODL_ask_list_count(edges, &count);
    for (int i = 0; i < count; ++i) {
        zy_tag_t e = NULL_TAG;
        ZY_MODL_ask_list_item(edges, i, &e);
        int vertices = 0;
        double v1[3], v2[3];
        if (ZY_MODL_ask_edge_verts(e, v1, v2, &vertices) == 0 && std::fabs(v1[1]) < 1e-9 && std::fabs(v2[1]) < 1e-9)
            edge = e;
    }
    ZY_MODL_delete_list(&edges);
    ASSERT_NE(NULL_TAG, edge);

    zy_tag_t planes[2] = {0, 0};
    int made = 0;
    // Through the edge at 30 degrees to the face (value 11).
    ASSERT_EQ(0, rel_plane({top, edge}, 1, nullptr, "0", "30", &made, planes));
    KN::Frame f = plane(planes[0]);
    EXPECT_NEAR(std::cos(near::kPi / 6), std::fabs(f.z[2]), 1e-9);
    EXPECT_NEAR(0.5, std::fabs(f.z[1]), 1e-9);
    EXPECT_NEAR(0, f.z[0], 1e-9);
    EXPECT_NEAR(20, f.origin[2] - f.origin[1] * f.z[1] / f.z[2] * 0, 1e-9 + std::fabs(f.origin[1]));  // on the edge
    EXPECT_NEAR(0, (f.origin[1] - 0) * f.z[1] + (f.origin[2] - 20) * f.z[2], 1e-9);

    // The two planes tangent to a cylinder parallel to a plane (value 15):
    // the one nearer the point first, else in solution order.
    const zy_tag_t side = fixed_plane(0, 0, 0, 1, 0, 0);
    const zy_tag_t cyl = cylinder(200, 0, "10");
    const zy_tag_t side_plane = CM_ask_object_of_eid(side)->body;
    ASSERT_EQ(0, rel_plane({side_plane, cyl}, 1, nullptr, "0", "0", &made, planes));
    ASSERT_EQ(2, made);
    EXPECT_NEAR(205, plane(planes[0]).origin[0], 1e-9);
    EXPECT_NEAR(195, plane(planes[1]).origin[0], 1e-9);
    double near_point[3] = {0, 0, 0};
    ASSERT_EQ(0, rel_plane({side_plane, cyl}, 2, near_point, "0", "0", &made, planes));
    ASSERT_EQ(2, made);
    EXPECT_NEAR(195, plane(planes[0]).origin[0], 1e-9);
    EXPECT_NEAR(205, plane(planes[1]).origin[0], 1e-9);

    // Two cylinders (value 16): solution 3 makes one plane, through both axes.
    const zy_tag_t cyl2 = cylinder(240, 0, "10");
    planes[1] = 99;
    ASSERT_EQ(0, rel_plane({cyl, cyl2}, 3, nullptr, "0", "0", &made, planes));
    ASSERT_EQ(1, made);
    EXPECT_EQ(NULL_TAG, planes[1]);
    EXPECT_NEAR(1, std::fabs(plane(planes[0]).z[1]), 1e-9);
    EXPECT_NEAR(0, plane(planes[0]).origin[1], 1e-9);
    // Solution 1: the two outer tangents y = +5 and y = -5.
    ASSERT_EQ(0, rel_plane({cyl, cyl2}, 1, nullptr, "0", "0", &made, planes));
    ASSERT_EQ(2, made);
    EXPECT_NEAR(5, std::fabs(dot(plane(planes[0]).origin, plane(planes[0]).z)), 1e-9);
    EXPECT_NEAR(-plane(planes[0]).z[1], plane(planes[1]).z[1], 1e-9);

    // A plane holding a direction, normal to a plane (value 250).
    const zy_tag_t ground = CM_ask_object_of_eid(fixed_plane(0, 0, 0, 0, 0, 1))->body;
    ASSERT_EQ(0, rel_plane({ground, dirr(1, 0, 0)}, 1, nullptr, "0", "0", &made, planes));
    ASSERT_EQ(1, made);
    EXPECT_NEAR(1, std::fabs(plane(planes[0]).z[1]), 1e-12);

    // A curve and a cylinder (value 103): solution 2 gives the plane normal
    // to the curve at its end (3).
    ZY_CURVE_line_t l = {{0, 0, 0}, {3, 4, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    zy_tag_t matrix = NULL_TAG;
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &matrix));
    ZY_CURVE_arc_t arc_data = {matrix, 0, near::kPi / 2, {0, 0, 0}, 10};
    zy_tag_t arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc_data, &arc));
    ASSERT_EQ(0, rel_plane({arc, cyl}, 2, nullptr, "0", "0", &made, planes));
    ASSERT_EQ(1, made);
    f = plane(planes[0]);
    EXPECT_NEAR(10, f.origin[1], 1e-9);  // the arc's end (0, 10, 0)
    EXPECT_NEAR(1, std::fabs(f.z[0]), 1e-9);

    // References that cannot all be collected, and more than three.
    const size_t n = FEAT_ask_features(part_).size();
    const int marks = UNDO_QV_ask_number_of_marks(0);
    planes[0] = planes[1] = 7;
    EXPECT_EQ(875269, rel_plane({top, matrix}, 1, nullptr, "0", "0", &made, planes));
    EXPECT_EQ(NULL_TAG, planes[0]);
    std::vector<zy_tag_t> four = {top, edge, cyl, cyl2};
    int modes[4] = {0, 0, 0, 0};
    EXPECT_EQ(875269, ZY_MODL_create_relative_dplane(4, four.data(), modes, 1, nullptr, const_cast<char*>("0"),
                                                     const_cast<char*>("0"), &made, planes));
    zy_tag_t ax = NULL_TAG;
    EXPECT_EQ(875269, ZY_MODL_create_relative_daxis(4, four.data(), modes, &ax));
    EXPECT_EQ(n, FEAT_ask_features(part_).size());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
    (void)line;
}

TEST_F(DatumTest, RelativeAxesMatchTheirAnalyticLines) {
    const zy_tag_t body = body_of(block("100", "60", "20"));
    const zy_tag_t top = face_of(body, 1, 1, 20);
    const zy_tag_t front = CM_ask_object_of_eid(fixed_plane(0, 0, 0, 0, 1, 0))->body;
    const zy_tag_t cyl = cylinder(200, 0, "10");
    struct Row {
        const char* what;
        std::vector<zy_tag_t> refs;
        double point[3];
        double dir[3];  // up to its sign
    } rows[] = {
        {"two planes meet (3)", {top, front}, {0, 0, 20}, {1, 0, 0}},
        {"a point along a cylinder's axis (2)", {point(1, 2, 3), cyl}, {1, 2, 3}, {0, 0, 1}},
        {"a cylinder's own axis", {cyl}, {200, 0, 0}, {0, 0, 1}},
    };
    for (Row& r : rows) {
        std::vector<int> modes(r.refs.size(), 0);
        zy_tag_t ax = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_relative_daxis(static_cast<int>(r.refs.size()), r.refs.data(), modes.data(), &ax))
            << r.what;
        double p[3], d[3];
        axis(ax, p, d);
        EXPECT_NEAR(1, std::fabs(dot(d, r.dir)), 1e-9) << r.what;
        double off[3] = {p[0] - r.point[0], p[1] - r.point[1], p[2] - r.point[2]};
        const double along = dot(off, r.dir);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(0, off[i] - along * r.dir[i], 1e-9) << r.what;
    }
}

// The face a plane reads is gone (its feature suppressed): the plane fails
// with its code and the hole placed on it is left out.
TEST_F(DatumTest, APlaneWhoseFaceIsGoneFailsAndItsReadersWait) {
    const zy_tag_t plate = block("100", "60", "20");
    const zy_tag_t body = body_of(plate);
    // A cut that takes the whole top: the new top at 15 is the cut's face.
    const zy_tag_t cut = block("200", "200", "20", -50, -50, 15, ZY_SIGN_SUBTRACT, body);
    const zy_tag_t top = face_of(body, 1, 1, 15);
    zy_tag_t planes[2] = {0, 0};
    int made = 0;
    ASSERT_EQ(0, rel_plane({top}, 1, nullptr, "5", "0", &made, planes));
    EXPECT_NEAR(20, plane(planes[0]).origin[2], 1e-9);
    double loc[3] = {30, 30, 20}, down[3] = {0, 0, -1};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, down, const_cast<char*>("10"), const_cast<char*>("10"),
                                            const_cast<char*>("0"), CM_ask_object_of_eid(planes[0])->body, NULL_TAG,
                                            &hole));
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, cut));
    // Suppressed, not deleted: a delete takes the features that read the
    // cut's faces with it.
    ZY_MODL_suppress_feature(l);
    ZY_MODL_delete_list(&l);
    ZY_MODL_update();
    const FEAT_record* f = CM_ask_object_of_eid(planes[0]);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(TRX::feature_failed, f->status);
    EXPECT_EQ(671256, f->status_code);
    ASSERT_NE(nullptr, CM_ask_object_of_eid(hole));
    EXPECT_NE(TRX::feature_built, CM_ask_object_of_eid(hole)->status);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE));
}

// --- Frenet axes ----------------------------------------------------------------------

TEST_F(DatumTest, FrenetAxesOfACircleAndOfALine) {
    zy_tag_t matrix = NULL_TAG;
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &matrix));
    const double r = 8;
    ZY_CURVE_arc_t c = {matrix, 0, 2 * near::kPi, {1, 1, 0}, r};
    zy_tag_t circle = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&c, &circle));
    zy_tag_t ax = NULL_TAG;
    double p[3], d[3];
    // At a quarter: the point (1, 9, 0), tangent along -X, normal to the centre.
    ASSERT_EQ(0, ZY_MODL_create_frenet_daxis(circle, NULL_TAG, const_cast<char*>("0.25"), 1, &ax));
    axis(ax, p, d);
    EXPECT_NEAR(1, p[0], 1e-9);
    EXPECT_NEAR(9, p[1], 1e-9);
    EXPECT_NEAR(-1, d[0], 1e-9);
    ASSERT_EQ(0, ZY_MODL_create_frenet_daxis(circle, NULL_TAG, const_cast<char*>("0.25"), 2, &ax));
    axis(ax, p, d);
    EXPECT_NEAR(1, p[0] + r * d[0], 1e-9);
    EXPECT_NEAR(1, p[1] + r * d[1], 1e-9);
    ASSERT_EQ(0, ZY_MODL_create_frenet_daxis(circle, NULL_TAG, const_cast<char*>("0.25"), 6, &ax));
    axis(ax, p, d);
    EXPECT_NEAR(-1, d[2], 1e-9);  // the binormal (+Z) turned over
    // With a datum plane the plane's normal, whatever kind is given.
    const zy_tag_t pl = fixed_plane(0, 0, 0, 0, 1, 0);
    ASSERT_EQ(0, ZY_MODL_create_frenet_daxis(circle, CM_ask_object_of_eid(pl)->body, const_cast<char*>("0.25"), 2,
                                             &ax));
    axis(ax, p, d);
    EXPECT_NEAR(1, d[1], 1e-9);
    EXPECT_NEAR(9, p[1], 1e-9);

    // A line gives no normal: 2, 3, 5, 6 refused with nothing left.
    ZY_CURVE_line_t l = {{0, 0, 0}, {10, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    const size_t n = FEAT_ask_features(part_).size();
    const int marks = UNDO_QV_ask_number_of_marks(0);
    for (int kind : {2, 3, 5, 6}) {
        ax = 5;
        EXPECT_EQ(875120, ZY_MODL_create_frenet_daxis(line, NULL_TAG, const_cast<char*>("0.5"), kind, &ax)) << kind;
        EXPECT_EQ(NULL_TAG, ax);
    }
    EXPECT_EQ(n, FEAT_ask_features(part_).size());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
    ASSERT_EQ(0, ZY_MODL_create_frenet_daxis(line, NULL_TAG, const_cast<char*>("0.5"), 4, &ax));
    axis(ax, p, d);
    EXPECT_NEAR(5, p[0], 1e-9);
    EXPECT_NEAR(-1, d[0], 1e-9);
    // A reference of another type.
    EXPECT_EQ(875033, ZY_MODL_create_frenet_daxis(circle, matrix, const_cast<char*>("0.5"), 1, &ax));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
}

// --- Reversal -------------------------------------------------------------------------

TEST_F(DatumTest, ReversalSwapsTheStateAndTurnsWhatReadersSee) {
    double a[3] = {0, 0, 0}, b[3] = {0, 0, 2};
    zy_tag_t ax = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fixed_daxis(a, b, &ax));
    bool reversed = true;
    ASSERT_EQ(0, ZY_MODL_is_datum_axis_reversed(ax, &reversed));
    EXPECT_FALSE(reversed);
    // State 0 counts as 1: the first reversal makes it 2 and the absolute
    // axis turns in itself.
    ASSERT_EQ(0, ZY_MODL_reverse_datum_axis(ax));
    EXPECT_EQ(2, DATUM_ask_state(*CM_ask_object_of_eid(ax)));
    ASSERT_EQ(0, ZY_MODL_is_datum_axis_reversed(ax, &reversed));
    EXPECT_TRUE(reversed);
    double p[3], d[3];
    axis(ax, p, d);
    EXPECT_EQ(-1, d[2]);
    // Twice more: 1, then 2 again, turning each time.
    ASSERT_EQ(0, ZY_MODL_reverse_datum_axis(ax));
    ASSERT_EQ(0, ZY_MODL_is_datum_axis_reversed(ax, &reversed));
    EXPECT_FALSE(reversed);
    axis(ax, p, d);
    EXPECT_EQ(1, d[2]);
    ASSERT_EQ(0, ZY_MODL_reverse_datum_axis(ax));
    ASSERT_EQ(0, ZY_MODL_is_datum_axis_reversed(ax, &reversed));
    EXPECT_TRUE(reversed);
    EXPECT_EQ(2, DATUM_ask_state(*CM_ask_object_of_eid(ax)));

    // A relative plane: state 0 becomes 2 and turns it; the update keeps it
    // turned; undo brings it back.
    const zy_tag_t body = body_of(block("10", "10", "10"));
    zy_tag_t planes[2];
    int made = 0;
    ASSERT_EQ(0, rel_plane({face_of(body, 1, 1, 10)}, 1, nullptr, "1", "0", &made, planes));
    EXPECT_EQ(0, DATUM_ask_state(*CM_ask_object_of_eid(planes[0])));
    EXPECT_NEAR(1, plane(planes[0]).z[2], 1e-12);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_reverse_datum_plane(planes[0]));
    ASSERT_EQ(0, ZY_MODL_is_datum_plane_reversed(planes[0], &reversed));
    EXPECT_TRUE(reversed);
    EXPECT_NEAR(-1, plane(planes[0]).z[2], 1e-12);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(-1, plane(planes[0]).z[2], 1e-12);  // the update keeps it turned
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(1, plane(planes[0]).z[2], 1e-12);

    // An absolute plane turns in itself; its state stays.
    const zy_tag_t fixed = fixed_plane(0, 0, 0, 0, 0, 1);
    ASSERT_EQ(0, ZY_MODL_reverse_datum_plane(fixed));
    EXPECT_NEAR(-1, plane(fixed).z[2], 1e-12);
    ASSERT_EQ(0, ZY_MODL_is_datum_plane_reversed(fixed, &reversed));
    EXPECT_FALSE(reversed);

    // Refusals: a feature of the other kind, a body, no object.
    reversed = true;
    EXPECT_EQ(875033, ZY_MODL_is_datum_axis_reversed(fixed, &reversed));
    EXPECT_FALSE(reversed);
    EXPECT_EQ(875033, ZY_MODL_reverse_datum_plane(ax));
    EXPECT_EQ(875033, ZY_MODL_reverse_datum_axis(body));
    EXPECT_EQ(875027, ZY_MODL_reverse_datum_axis(NULL_TAG));
    EXPECT_EQ(1105005, ZY_MODL_is_datum_plane_reversed(fixed, nullptr));
}

// Each datum that follows its references turns at its first reversal and
// back at its second, what readers see turning with it; the turned datum
// stays turned through an update, a save and reopen.
TEST_F(DatumTest, ANewDatumTurnsAtItsFirstReversal) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t top = face_of(body, 1, 1, 10);
    const zy_tag_t cyl = cylinder(50, 0, "10");
    struct Row {
        const char* what;
        bool is_plane;
        std::function<zy_tag_t()> make;
    };
    const Row rows[] = {
        {"a relative plane on a face", true,
         [&] {
             zy_tag_t planes[2] = {};
             int made = 0;
             EXPECT_EQ(0, rel_plane({top}, 1, nullptr, "1", "0", &made, planes));
             return planes[0];
         }},
        {"a relative axis of a cylinder", false,
         [&] {
             zy_tag_t refs[1] = {cyl}, ax = NULL_TAG;
             int modes[1] = {0};
             EXPECT_EQ(0, ZY_MODL_create_relative_daxis(1, refs, modes, &ax));
             return ax;
         }},
        {"a plane through a point along a direction", true,
         [&] {
             zy_tag_t pl = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_point_dirr_dplane(point(1, 2, 3), dirr(0, 0, 1), &pl));
             return pl;
         }},
        {"an axis through a point along a direction", false,
         [&] {
             zy_tag_t ax = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_point_dirr_daxis(point(1, 2, 3), dirr(0, 0, 1), &ax));
             return ax;
         }},
    };
    // What a reader sees of the datum: its normal or direction.
    auto seen = [&](bool is_plane, zy_tag_t datum) {
        if (is_plane) {
            const KN::Frame f = plane(datum);
            return std::vector<double>{f.z[0], f.z[1], f.z[2]};
        }
        double p[3], d[3];
        axis(datum, p, d);
        return std::vector<double>{d[0], d[1], d[2]};
    };
    auto reverse = [](bool is_plane, zy_tag_t datum) {
        return is_plane ? ZY_MODL_reverse_datum_plane(datum) : ZY_MODL_reverse_datum_axis(datum);
    };
    auto reversed = [](bool is_plane, zy_tag_t datum) {
        bool r = false;
        EXPECT_EQ(0, is_plane ? ZY_MODL_is_datum_plane_reversed(datum, &r) : ZY_MODL_is_datum_axis_reversed(datum, &r));
        return r;
    };
    std::vector<zy_tag_t> made;
    std::vector<std::vector<double>> built;
    for (const Row& r : rows) {
        const zy_tag_t datum = r.make();
        ASSERT_NE(NULL_TAG, datum) << r.what;
        const std::vector<double> before = seen(r.is_plane, datum);
        ASSERT_EQ(0, reverse(r.is_plane, datum)) << r.what;
        EXPECT_TRUE(reversed(r.is_plane, datum)) << r.what;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(-before[i], seen(r.is_plane, datum)[i], 1e-12) << r.what;
        ASSERT_EQ(0, reverse(r.is_plane, datum)) << r.what;
        EXPECT_FALSE(reversed(r.is_plane, datum)) << r.what;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(before[i], seen(r.is_plane, datum)[i], 1e-12) << r.what;
        ASSERT_EQ(0, reverse(r.is_plane, datum)) << r.what;
        made.push_back(datum);
        built.push_back(before);
    }
    ASSERT_EQ(0, ZY_MODL_update());
    // Found again after the reopen by their places in the history.
    std::vector<size_t> places;
    for (zy_tag_t d : made) {
        const std::vector<FEAT_record*> all = FEAT_ask_features(part_);
        places.push_back(std::find(all.begin(), all.end(), CM_ask_object_of_eid(d)) - all.begin());
    }
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<FEAT_record*> all = FEAT_ask_features(part_);
    for (size_t k = 0; k < made.size(); ++k) {
        ASSERT_LT(places[k], all.size()) << rows[k].what;
        const zy_tag_t again = all[places[k]]->Tag();
        EXPECT_TRUE(reversed(rows[k].is_plane, again)) << rows[k].what;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(-built[k][i], seen(rows[k].is_plane, again)[i], 1e-12) << rows[k].what;
    }
}

}  // namespace

}  // namespace zyt_modl_datum_test
