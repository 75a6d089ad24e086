// Section curves: a block cut by parallel, selected and radial planes and a
// circle cut by planes normal to it, as features and as grouped curves;
// a faceted box; the feature following a block edit with its curve tags; a
// plane that leaves the block and comes back; the read-backs; the codes of
// bad records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "curve_length.h"
#include "feature_fixture.h"
#include "host/curve/section_curve.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_csys.h"
#include "zy_facet.h"
#include "zy_group.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_curve_section_test {

namespace {

class CurveSectionTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        block_feature_ = block("10", "20", "30");
        block_ = body_of(block_feature_);
    }
    zy_tag_t plane_at_z(double z) {
        const double origin[3] = {0, 0, z}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t f = 0, plane = 0;
        EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &f, &plane));
        return plane;
    }
    ZY_CURVE_section_objects_data_t objects(std::vector<zy_tag_t>& tags, int associate = 1) {
        ZY_CURVE_section_objects_data_t o = {tags.data(), static_cast<int>(tags.size()), associate, 0, 1, 0.001};
        return o;
    }
    // Parallel planes z = 5, 15, 25 through the block.
    int parallel(std::vector<zy_tag_t>& tags, int associate, zy_tag_t* out, double start = 5, double end = 25,
                 double step = 10) {
        ZY_CURVE_section_objects_data_t o = objects(tags, associate);
        ZY_CURVE_section_parallel_data_t p = {plane_at_z(0), start, end, step};
        return ZY_CURVE_section_from_parallel_planes(&o, &p, out);
    }
    std::vector<zy_tag_t> curves_of(zy_tag_t feature) {
        std::vector<tag_t> out;
        EXPECT_EQ(0, INTSEC_ask_curves(feature, &out));
        return out;
    }
    std::vector<zy_tag_t> members(zy_tag_t group) {
        zy_tag_t* m = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_GROUP_ask_group_data(group, &m, &n));
        std::vector<zy_tag_t> out(m, m + n);
        ZY_free(m);
        return out;
    }
    // Sets the size of a feature's expression of value `from` to `to`.
    void edit_size(zy_tag_t feature, double from, double to) {
        int n = 0;
        zy_tag_t* exps = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(feature, &n, &exps));
        std::string name;
        for (int i = 0; i < n && name.empty(); ++i) {
            double v = 0;
            ASSERT_EQ(0, ZY_MODL_ask_exp_tag_value(exps[i], &v));
            if (v != from) continue;
            char* text = nullptr;
            ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exps[i], &text));
            name = std::string(text).substr(0, std::string(text).find('='));
            ZY_free(text);
        }
        ZY_free(exps);
        ASSERT_FALSE(name.empty());
        ASSERT_EQ(0, ZY_MODL_edit_exp((name + "=" + std::to_string(to)).c_str()));
        ASSERT_EQ(0, ZY_MODL_update());
    }
    zy_tag_t block_feature_ = NULL_TAG, block_ = NULL_TAG;
};

}  // namespace

// Each way of giving the planes cuts what it should: the block's three
// rectangles (perimeter 60 each), as a feature and as curves in a group,
// from selected and from parallel planes; a faceted box the same.
TEST_F(CurveSectionTest, ThreePlanesCutTheBlockInRectanglesOfPerimeterSixty) {
    std::vector<zy_tag_t> body = {block_};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, parallel(body, 1, &feature));
    std::vector<zy_tag_t> out = curves_of(feature);
    EXPECT_EQ(12u, out.size());
    EXPECT_NEAR(180, total_curve_length(out), 1e-6);
    int type = -1;
    ASSERT_EQ(0, ZY_CURVE_section_ask_type(feature, &type));
    EXPECT_EQ(1, type);

    zy_tag_t group = NULL_TAG;
    ASSERT_EQ(0, parallel(body, 0, &group));
    int t = 0, s = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(group, &t, &s));
    EXPECT_EQ(15, t);  // a group
    EXPECT_NEAR(180, total_curve_length(members(group)), 1e-6);

    std::vector<zy_tag_t> planes = {plane_at_z(5), plane_at_z(15), plane_at_z(25)};
    ZY_CURVE_section_objects_data_t o = objects(body);
    ZY_CURVE_section_planes_data_t p = {planes.data(), 3};
    ASSERT_EQ(0, ZY_CURVE_section_from_planes(&o, &p, &feature));
    EXPECT_NEAR(180, total_curve_length(curves_of(feature)), 1e-6);

    zy_tag_t model = NULL_TAG;
    ASSERT_EQ(0, ZY_FACET_facet_solid(block_, nullptr, &model));
    std::vector<zy_tag_t> mesh = {model};
    ASSERT_EQ(0, parallel(mesh, 0, &group));
    const std::vector<zy_tag_t> polylines = members(group);
    EXPECT_EQ(3u, polylines.size());
    EXPECT_NEAR(180, total_curve_length(polylines), 1e-6);
}

// Radial planes through the axis of a cylinder give its generators; planes
// normal to a circle cut it in points of the circle.
TEST_F(CurveSectionTest, RadialPlanesGiveACylindersGeneratorsAndCirclePlanesPoints) {
    double origin[3] = {50, 0, 0}, direction[3] = {0, 0, 1};
    zy_tag_t cyl_feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("40"),
                                         const_cast<char*>("20"), direction, &cyl_feature));
    std::vector<zy_tag_t> cyl = {body_of(cyl_feature)};
    const double a0[3] = {50, 0, 0}, a1[3] = {50, 0, 1}, px[3] = {60, 0, 0};
    tag_t f = 0, axis = 0;
    ASSERT_EQ(0, ABS_DAXIS_create_frec(a0, a1, &f, &axis));
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(px, &point));
    ZY_CURVE_section_objects_data_t o = objects(cyl);
    ZY_CURVE_section_radial_data_t r = {axis, point, 0, 90, 45};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_section_from_radial_planes(&o, &r, &feature));
    // Each plane through the axis meets the side in two lines of 40 and
    // each end face in a diameter of 20: three planes, 3 x 120.
    EXPECT_NEAR(360, total_curve_length(curves_of(feature)), 1e-6);
    ZY_CURVE_section_radial_data_t back = {};
    ZY_CURVE_section_objects_data_t ob = {};
    ASSERT_EQ(0, ZY_CURVE_section_ask_radial_data(feature, &ob, &back));
    EXPECT_EQ(axis, back.axis);
    EXPECT_EQ(point, back.point);
    EXPECT_EQ(90, back.end);
    ZY_free(ob.objects);

    ZY_CURVE_arc_t arc = {NULL_TAG, 0, 2 * M_PI, {0, 0, 0}, 10};
    ASSERT_EQ(0, ZY_CSYS_ask_wcs(&arc.matrix_tag));
    ZY_CSYS_ask_matrix_of_object(arc.matrix_tag, &arc.matrix_tag);
    zy_tag_t circle = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &circle));
    std::vector<zy_tag_t> cut = {circle};
    ZY_CURVE_section_objects_data_t oc = objects(cut, 0);
    // Planes normal to the circle at a quarter and three quarters of its
    // length: each meets the circle where it stands and across from there.
    ZY_CURVE_section_perpcrv_data_t n = {circle, NULL_TAG, 1, 2, {0.25, 0.75, 0, 0, 0}};
    zy_tag_t group = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_section_from_perpcrv_planes(&oc, &n, &group));
    const std::vector<zy_tag_t> points = members(group);
    ASSERT_FALSE(points.empty());
    for (zy_tag_t p : points) {
        int t = 0, s = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(p, &t, &s));
        EXPECT_EQ(2, t);
    }
}

// The feature follows an edit of the block: the planes above the new
// top drop their curves, the others keep their tags; a plane that comes
// back gives curves again.  Undo takes the feature away.
TEST_F(CurveSectionTest, TheFeatureFollowsTheBlockAndKeepsItsCurveTags) {
    std::vector<zy_tag_t> body = {block_};
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, parallel(body, 1, &feature));
    const std::vector<zy_tag_t> before = curves_of(feature);
    ASSERT_EQ(12u, before.size());
    // The curves at z = 5 keep their tags through a width edit.
    edit_size(block_feature_, 20, 40);
    const std::vector<zy_tag_t> wider = curves_of(feature);
    EXPECT_EQ(before, wider);
    EXPECT_NEAR(300, total_curve_length(wider), 1e-6);  // 3 x (2 x 10 + 2 x 40)
    zy_tag_t parent_feature = NULL_TAG, object = NULL_TAG, plane = NULL_TAG;
    int index = -1;
    ASSERT_EQ(0, ZY_CURVE_section_curve_ask_parents(wider.back(), &parent_feature, &index, &object, &plane));
    EXPECT_EQ(feature, parent_feature);
    EXPECT_EQ(block_, object);
    EXPECT_EQ(2, index);
    // A height of 8 leaves only the plane z = 5 in the block.
    edit_size(block_feature_, 30, 8);
    const std::vector<zy_tag_t> low = curves_of(feature);
    ASSERT_EQ(4u, low.size());
    EXPECT_EQ(std::vector<zy_tag_t>(before.begin(), before.begin() + 4), low);
    edit_size(block_feature_, 8, 30);
    EXPECT_EQ(12u, curves_of(feature).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    int type = 0;
    EXPECT_EQ(875004, ZY_CURVE_section_ask_type(feature, &type));
}

// What the feature reads back: associate 1, second option 0, fit method 4
// kept as 2, a perpendicular method out of range kept as 0; the objects
// once, the face of a listed body with its body, bodies first.
TEST_F(CurveSectionTest, ReadBacksKeepTheSortedObjectsAndTheStoredMethods) {
    const std::vector<zy_tag_t> block_faces = faces(block_);
    zy_tag_t line_tag = line(5);
    std::vector<zy_tag_t> tags = {block_faces[0], line_tag, block_};
    ZY_CURVE_section_objects_data_t o = {tags.data(), 3, 1, 1, 4, 2e-10};
    std::vector<zy_tag_t> planes = {plane_at_z(5)};
    ZY_CURVE_section_planes_data_t p = {planes.data(), 1};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_section_from_planes(&o, &p, &feature));
    ZY_CURVE_section_objects_data_t back = {};
    ZY_CURVE_section_planes_data_t pb = {};
    ASSERT_EQ(0, ZY_CURVE_section_ask_planes_data(feature, &back, &pb));
    ASSERT_EQ(2, back.num_objects);
    EXPECT_EQ(block_, back.objects[0]);
    EXPECT_EQ(line_tag, back.objects[1]);
    EXPECT_EQ(1, back.associate);
    EXPECT_EQ(0, back.second_option);
    EXPECT_EQ(2, back.fit_method);
    EXPECT_EQ(2e-10, back.tolerance);
    ASSERT_EQ(1, pb.num_planes);
    EXPECT_EQ(planes[0], pb.planes[0]);
    ZY_free(back.objects);
    ZY_free(pb.planes);

    // The line lies in z = 0 and misses; a plane x = 5 across the line and
    // normal to it at its middle.
    std::vector<zy_tag_t> just_line = {line_tag};
    ZY_CURVE_section_objects_data_t ol = objects(just_line);
    ZY_CURVE_section_perpcrv_data_t n = {line_tag, NULL_TAG, 7, 1, {0.5, 0.5, 0, 0, 0}};
    EXPECT_EQ(875359, ZY_CURVE_section_from_perpcrv_planes(&ol, &n, &feature));
    EXPECT_EQ(NULL_TAG, feature);
}

// Bad records, in the order they are checked; nothing is made.
// The older intersection family's fit: a section feature keeps the
// curve-fit preferences it was made with; the curve-fit inquiry reads them
// (not the preferences of now, nor the section's own fit method) and the
// curve-fit edit, which has no routine for this family, leaves them.
TEST_F(CurveSectionTest, CurveFitDataOfASectionFeatureAreItsOwn) {
    ZY_MODL_curve_fit_data_t was;
    ASSERT_EQ(0, ZY_MODL_ask_curve_fit_data(&was));
    ASSERT_EQ(0, ZY_MODL_set_curve_fit_data({2, 7, 12}));
    std::vector<zy_tag_t> body = {block_};
    zy_tag_t section = NULL_TAG;
    ASSERT_EQ(0, parallel(body, 1, &section));
    ASSERT_EQ(0, ZY_MODL_set_curve_fit_data({1, 3, 10}));
    ZY_CURVE_fit_data_t fit = {-1, -1, -1};
    ASSERT_EQ(0, ZY_CURVE_ask_curve_fit_data(section, &fit));
    EXPECT_EQ(2, fit.method);
    EXPECT_EQ(7, fit.degree);
    EXPECT_EQ(12, fit.segments);
    const std::vector<zy_tag_t> curves = curves_of(section);
    EXPECT_EQ(0, ZY_CURVE_edit_by_curve_fit_data(section, 1, 5, 4));
    ZY_CURVE_fit_data_t after = {-1, -1, -1};
    ASSERT_EQ(0, ZY_CURVE_ask_curve_fit_data(section, &after));
    EXPECT_EQ(fit.method, after.method);
    EXPECT_EQ(fit.degree, after.degree);
    EXPECT_EQ(fit.segments, after.segments);
    EXPECT_EQ(curves, curves_of(section));
    // Saved and opened again, the same.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (FEAT_record* f : FEAT_ask_features(part_))
        if (f->type == "SECTION_CURVE") again = f->Tag();
    ASSERT_NE(NULL_TAG, again);
    ZY_CURVE_fit_data_t reread = {-1, -1, -1};
    ASSERT_EQ(0, ZY_CURVE_ask_curve_fit_data(again, &reread));
    EXPECT_EQ(2, reread.method);
    EXPECT_EQ(7, reread.degree);
    EXPECT_EQ(12, reread.segments);
    ASSERT_EQ(0, ZY_MODL_set_curve_fit_data(was));
}

TEST_F(CurveSectionTest, BadRecordsGiveTheirCodesInOrder) {
    zy_tag_t point = NULL_TAG;
    const double at[3] = {1, 2, 3};
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    zy_tag_t gone = line(1);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    const double inf = INFINITY;
    struct Case {
        const char* what;
        std::vector<zy_tag_t> objects;
        int associate, second, fit;
        double tolerance, step;
        int code;
    } cases[] = {
        {"no objects", {}, 1, 0, 1, 0.01, 10, 875005},
        {"a point among the objects", {block_, point}, 1, 0, 1, 0.01, 10, 875226},
        {"a deleted object", {gone}, 1, 0, 1, 0.01, 10, 671256},
        {"associate 2", {block_}, 2, 0, 1, 0.01, 10, 875179},
        {"second option -1", {block_}, 1, -1, 1, 0.01, 10, 875179},
        {"fit method 5", {block_}, 1, 0, 5, 0.01, 10, 875120},
        {"tolerance 1e-10", {block_}, 1, 0, 1, 1e-10, 10, 875106},
        {"tolerance -1", {block_}, 1, 0, 1, -1, 10, 875106},
        {"tolerance not finite", {block_}, 1, 0, 1, NAN, 10, 875106},
        {"a step not finite", {block_}, 1, 0, 1, 0.01, inf, 1105005},
        {"no plane meets the block", {block_}, 1, 0, 1, 0.01, 10, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZY_CURVE_section_objects_data_t o = {c.objects.data(), static_cast<int>(c.objects.size()), c.associate,
                                             c.second, c.fit, c.tolerance};
        const double start = c.code == 0 ? 100 : 5;
        ZY_CURVE_section_parallel_data_t p = {plane_at_z(0), start, start + 20, c.step};
        zy_tag_t out = 77;
        EXPECT_EQ(c.code == 0 ? 875359 : c.code, ZY_CURVE_section_from_parallel_planes(&o, &p, &out));
        EXPECT_EQ(NULL_TAG, out);
    }
    std::vector<zy_tag_t> body = {block_};
    ZY_CURVE_section_objects_data_t o = objects(body);
    ZY_CURVE_section_planes_data_t none = {nullptr, 0};
    zy_tag_t out = NULL_TAG;
    EXPECT_EQ(875005, ZY_CURVE_section_from_planes(&o, &none, &out));
    zy_tag_t not_plane[1] = {block_};
    ZY_CURVE_section_planes_data_t wrong = {not_plane, 1};
    EXPECT_EQ(875226, ZY_CURVE_section_from_planes(&o, &wrong, &out));
    EXPECT_EQ(1105004, ZY_CURVE_section_from_planes(nullptr, &wrong, &out));
    EXPECT_EQ(1105005, ZY_CURVE_section_from_planes(&o, nullptr, &out));
    EXPECT_EQ(1105006, ZY_CURVE_section_from_planes(&o, &wrong, nullptr));
    // Radial: the axis is checked before the objects record.
    ZY_CURVE_section_objects_data_t empty = {nullptr, 0, 1, 0, 1, 0.01};
    ZY_CURVE_section_radial_data_t r = {block_, point, 0, 90, 45};
    EXPECT_EQ(875226, ZY_CURVE_section_from_radial_planes(&empty, &r, &out));
    ZY_CURVE_section_perpcrv_data_t n = {point, NULL_TAG, 1, 2, {0, 1, 0, 0, 0}};
    EXPECT_EQ(875226, ZY_CURVE_section_from_perpcrv_planes(&empty, &n, &out));
    // Read-backs of what is not a section feature.
    int type = 0;
    EXPECT_EQ(875004, ZY_CURVE_section_ask_type(block_feature_, &type));
    ZY_CURVE_section_objects_data_t ob = {};
    ZY_CURVE_section_parallel_data_t pb = {};
    EXPECT_EQ(875030, ZY_CURVE_section_ask_parallel_data(block_feature_, &ob, &pb));
    zy_tag_t f = NULL_TAG, obj = NULL_TAG, pl = NULL_TAG;
    int index = 0;
    EXPECT_EQ(875033, ZY_CURVE_section_curve_ask_parents(point, &f, &index, &obj, &pl));
}

}  // namespace zyt_curve_section_test
