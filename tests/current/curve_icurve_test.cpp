// Intersection curves: two overlapping blocks meet in curves of known
// length that follow an edited block with their tags; a datum plane as a
// set; the read-backs of a body and of its collector; the codes of bad
// sets; and the face collector helper.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "curve_length.h"
#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_curve_icurve_test {

namespace {

class CurveIcurveTest : public FeaturePartTest {
protected:
    // Block A [0,20]x[0,20]x[0,10] and block B [10,30]x[10,30]x[5,15].
    void SetUp() override {
        FeaturePartTest::SetUp();
        a_feature_ = block("20", "20", "10");
        b_feature_ = block("20", "20", "10", 10, 10, 5);
        a_ = body_of(a_feature_);
        b_ = body_of(b_feature_);
    }
    std::vector<zy_tag_t> outputs(zy_tag_t feature) {
        int n = 0;
        zy_tag_t* c = nullptr;
        EXPECT_EQ(0, ZY_CURVE_ask_int_curves(feature, &n, &c));
        std::vector<zy_tag_t> out(c, c + n);
        ZY_free(c);
        return out;
    }
    static double total_length(const std::vector<zy_tag_t>& curves) { return total_curve_length(curves); }
    // The face of a body whose box is flat in `axis` at `at`.
    zy_tag_t face_at(zy_tag_t body, int axis, double at) {
        for (zy_tag_t f : faces(body)) {
            double b[6];
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(f, b));
            if (std::fabs(b[axis] - at) < 1e-9 && std::fabs(b[axis + 3] - at) < 1e-9) return f;
        }
        ADD_FAILURE() << "no face at " << at;
        return NULL_TAG;
    }
    zy_tag_t plane_at_z(double z) {
        const double origin[3] = {0, 0, z}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t f = 0, plane = 0;
        EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &f, &plane));
        return plane;
    }
    zy_tag_t a_feature_ = NULL_TAG, b_feature_ = NULL_TAG, a_ = NULL_TAG, b_ = NULL_TAG;
};

}  // namespace

TEST_F(CurveIcurveTest, TwoBlocksMeetInCurvesThatFollowAnEditedBlock) {
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_int_object(1, &a_, 1, &b_, &feature));
    const std::vector<zy_tag_t> out = outputs(feature);
    ASSERT_FALSE(out.empty());
    // Four edges of 10 where a face of one crosses a face of the other,
    // two of 5 where side faces cross.
    EXPECT_NEAR(50, total_length(out), 1e-6);
    edit_size(a_feature_, 10, 12);
    EXPECT_EQ(out, outputs(feature));
    EXPECT_NEAR(54, total_length(out), 1e-6);
    // Each curve lies on a face of each block.
    zy_tag_t f = NULL_TAG, parents[2] = {NULL_TAG, NULL_TAG};
    ASSERT_EQ(0, ZY_CURVE_ask_int_curve_parents(out[0], &f, parents));
    EXPECT_EQ(feature, f);
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_face_body(parents[0], &body));
    EXPECT_EQ(a_, body);
    ASSERT_EQ(0, ZY_MODL_ask_face_body(parents[1], &body));
    EXPECT_EQ(b_, body);
}

TEST_F(CurveIcurveTest, ABodyReadsBackAsItselfOrAsAFlaggedCollector) {
    zy_tag_t bottom = face_at(b_, 2, 5);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_int_object(1, &a_, 1, &bottom, &feature));
    EXPECT_NEAR(20, total_length(outputs(feature)), 1e-6);  // x = 20 and y = 20 at z = 5
    int n1 = 0, n2 = 0;
    zy_tag_t *s1 = nullptr, *s2 = nullptr;
    ASSERT_EQ(0, ZY_CURVE_ask_int_parms(feature, &n1, &s1, &n2, &s2));
    ASSERT_EQ(1, n1);
    EXPECT_EQ(a_, s1[0]);
    ASSERT_EQ(1, n2);
    EXPECT_EQ(bottom, s2[0]);
    ZY_free(s1);
    ZY_free(s2);
    bool c1 = false, c2 = false;
    ASSERT_EQ(0, ZY_CURVE_ask_int_parms_sc(feature, &n1, &s1, &n2, &s2, &c1, &c2));
    ASSERT_EQ(1, n1);
    EXPECT_TRUE(c1);
    EXPECT_TRUE(c2);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(s1[0], &type, &subtype));
    EXPECT_EQ(113, type);
    // A collector given as a set stands for it.
    zy_tag_t collector = s2[0], body = a_, edited = feature;
    ZY_free(s1);
    ZY_free(s2);
    ASSERT_EQ(0, ZY_CURVE_edit_int_object(1, &collector, 1, &body, edited));
    EXPECT_NEAR(20, total_length(outputs(feature)), 1e-6);
    ASSERT_EQ(0, ZY_CURVE_ask_int_parms_sc(feature, &n1, &s1, &n2, &s2, &c1, &c2));
    EXPECT_EQ(collector, s1[0]);
    ZY_free(s1);
    ZY_free(s2);
}

TEST_F(CurveIcurveTest, ADatumPlaneCutsTheSidesAndPersists) {
    zy_tag_t plane = plane_at_z(5);
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_int_object(1, &a_, 1, &plane, &feature));
    EXPECT_NEAR(80, total_length(outputs(feature)), 1e-6);
    const size_t n = outputs(feature).size();
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t found = NULL_TAG;
    for (zy_tag_t f : objects_of_type(205)) {
        int k = 0;
        zy_tag_t* c = nullptr;
        if (ZY_CURVE_ask_int_curves(f, &k, &c) == 0) found = f;
        ZY_free(c);
    }
    ASSERT_NE(NULL_TAG, found);
    const std::vector<zy_tag_t> kept = outputs(found);
    EXPECT_EQ(n, kept.size());
    a_feature_ = objects_of_type(205)[0];
    edit_size(a_feature_, 20, 30);  // A's length along X
    EXPECT_NEAR(100, total_length(outputs(found)), 1e-6);
    EXPECT_EQ(kept, outputs(found));
}

// The codes of bad sets, first failure first; none leaves a feature, a
// collector or a curve behind.
TEST_F(CurveIcurveTest, BadSetsGetTheirCodes) {
    const zy_tag_t face_a = face_at(a_, 2, 10), face_b = face_at(b_, 2, 5);
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = NULL_TAG, gone = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &gone));
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    const zy_tag_t p1 = plane_at_z(1), p2 = plane_at_z(2);
    const zy_tag_t here = part_;
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    zy_tag_t foreign = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &foreign));
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(here));
    const size_t features = objects_of_type(205).size(), collectors = objects_of_type(113).size();
    struct Case {
        const char* what;
        std::vector<zy_tag_t> set1, set2;
        int code;
    } cases[] = {
        {"body and face in set 1", {a_, face_b}, {b_}, 1105005},
        {"body and face in set 2", {a_}, {b_, face_a}, 1105007},
        {"faces of two bodies", {face_a, face_b}, {b_}, 1105005},
        {"two bodies", {a_, b_}, {p1}, 1105005},
        {"a curve", {line}, {b_}, 1105005},
        {"an empty set 2", {a_}, {}, 1105007},
        {"a deleted tag", {gone}, {b_}, 1105052},
        {"another part's", {a_}, {foreign}, 1105052},
        {"two planes", {p1}, {p2}, 1395062},
        {"sets that do not meet", {p1}, {face_b}, 1395063},
    };
    for (const Case& k : cases) {
        zy_tag_t feature = 42;
        std::vector<zy_tag_t> s1 = k.set1, s2 = k.set2;
        EXPECT_EQ(k.code, ZY_CURVE_create_int_object(static_cast<int>(s1.size()), s1.data(),
                                                     static_cast<int>(s2.size()), s2.data(), &feature))
            << k.what;
        EXPECT_EQ(NULL_TAG, feature) << k.what;
        EXPECT_EQ(features, objects_of_type(205).size()) << k.what;
        EXPECT_EQ(collectors, objects_of_type(113).size()) << k.what;
    }
    // The feature's own checks.
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_int_object(1, &a_, 1, &b_, &feature));
    zy_tag_t s = a_;
    EXPECT_EQ(1105013, ZY_CURVE_edit_int_object(1, &s, 1, &s, NULL_TAG));
    EXPECT_EQ(875004, ZY_CURVE_edit_int_object(1, &s, 1, &s, a_feature_));
    EXPECT_EQ(1105007, ZY_CURVE_edit_int_object(1, &s, 1, &line, feature));
    EXPECT_NEAR(50, total_length(outputs(feature)), 1e-6);
    EXPECT_EQ(875120, ZY_CURVE_edit_int_object_with_rebuild(feature, 4, 3, 10));
    EXPECT_EQ(0, ZY_CURVE_edit_int_object_with_rebuild(feature, 2, 5, 4));
    int n = 0;
    zy_tag_t *s1 = nullptr, *s2 = nullptr;
    EXPECT_EQ(875004, ZY_CURVE_ask_int_parms(a_feature_, &n, &s1, &n, &s2));
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, feature));
    ASSERT_EQ(0, ZY_MODL_delete_feature(list));
    ZY_MODL_delete_list(&list);
    EXPECT_EQ(1105004, ZY_CURVE_edit_int_object_with_rebuild(feature, 2, 5, 4));
    EXPECT_EQ(1105004, ZY_CURVE_ask_int_parms(feature, &n, &s1, &n, &s2));
    zy_tag_t f = NULL_TAG, parents[2];
    EXPECT_EQ(1105004, ZY_CURVE_ask_int_curve_parents(line, &f, parents));
}

// Deleting the feature takes the collectors it made for its sets with it
// (a collector the caller gave, or one another feature reads, stays: it
// is then the other's given set);
// undo brings them back, and the feature works again.
TEST_F(CurveIcurveTest, DeletingTheFeatureTakesItsCollectorsAndUndoBringsThemBack) {
    zy_tag_t fs[] = {face_at(a_, 2, 10)};
    const zy_tag_t given = ZY_MODL__face_collector_from_tags(1, fs);
    ASSERT_NE(NULL_TAG, given);
    const size_t collectors = objects_of_type(113).size();
    zy_tag_t feature = NULL_TAG, body = a_, other = b_;
    ASSERT_EQ(0, ZY_CURVE_create_int_object(1, &body, 1, &other, &feature));
    ASSERT_EQ(collectors + 2, objects_of_type(113).size());
    const std::vector<zy_tag_t> out = outputs(feature);
    zy_tag_t with_given = NULL_TAG, set1 = given;
    ASSERT_EQ(0, ZY_CURVE_create_int_object(1, &set1, 1, &other, &with_given));
    ASSERT_EQ(collectors + 3, objects_of_type(113).size());  // B's collector for the second
    // A collector of the first feature that a third one reads.
    int n1 = 0, n2 = 0;
    zy_tag_t *s1 = nullptr, *s2 = nullptr;
    bool c1 = false, c2 = false;
    ASSERT_EQ(0, ZY_CURVE_ask_int_parms_sc(feature, &n1, &s1, &n2, &s2, &c1, &c2));
    zy_tag_t shared = s1[0], third = NULL_TAG, plane_b = face_at(b_, 2, 5);
    ZY_free(s1);
    ZY_free(s2);
    ASSERT_EQ(0, ZY_CURVE_create_int_object(1, &shared, 1, &plane_b, &third));
    const std::vector<zy_tag_t> all = objects_of_type(113);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "delete", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(feature));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(feature));
    // Its collector of B goes; its collector of A stays for the third.
    EXPECT_EQ(all.size() - 1, objects_of_type(113).size());
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(shared));
    ASSERT_EQ(0, ZY_OBJ_delete_object(with_given));
    ASSERT_EQ(0, ZY_OBJ_delete_object(third));
    // Given to the others, collectors are the caller's: they stay.
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(given));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(shared));
    EXPECT_EQ(collectors + 1, objects_of_type(113).size());

    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "delete"));
    EXPECT_EQ(all, objects_of_type(113));
    EXPECT_EQ(out, outputs(feature));
    edit_size(a_feature_, 10, 12);
    EXPECT_NEAR(54, total_length(outputs(feature)), 1e-6);
}

TEST_F(CurveIcurveTest, FaceCollectorFromTags) {
    zy_tag_t fs[] = {face_at(a_, 2, 10), face_at(a_, 2, 0)};
    EXPECT_EQ(NULL_TAG, ZY_MODL__face_collector_from_tags(0, fs));
    EXPECT_EQ(NULL_TAG, ZY_MODL__face_collector_from_tags(1, nullptr));
    zy_tag_t not_face = a_;
    EXPECT_EQ(NULL_TAG, ZY_MODL__face_collector_from_tags(1, &not_face));
    const zy_tag_t c = ZY_MODL__face_collector_from_tags(2, fs);
    ASSERT_NE(NULL_TAG, c);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(c, &type, &subtype));
    EXPECT_EQ(113, type);
    zy_tag_t feature = NULL_TAG, bc = c;
    ASSERT_EQ(0, ZY_CURVE_create_int_object(1, &bc, 1, &b_, &feature));  // A's top meets B's sides
    EXPECT_NEAR(20, total_length(outputs(feature)), 1e-6);
}

TEST_F(CurveIcurveTest, ACurveMeetsADatumPlane) {
    const zy_tag_t plane = plane_at_z(3);
    ZY_CURVE_line_t l = {{1, 2, 0}, {1, 2, 1}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    const double ref[3] = {0, 0, 0};
    ZY_CURVE_intersect_t x;
    // The line ends below the plane: it is taken beyond its end.
    ASSERT_EQ(0, ZY_CURVE_intersect(line, plane, ref, &x));
    EXPECT_EQ(1, x.type_of_intersection);
    EXPECT_NEAR(1, x.curve_point[0], 1e-9);
    EXPECT_NEAR(2, x.curve_point[1], 1e-9);
    EXPECT_NEAR(3, x.curve_point[2], 1e-9);
    EXPECT_EQ(0.0, x.entity_parms[0]);
    // An edge is not taken beyond its ends.
    const zy_tag_t low = plane_at_z(-5);
    zy_tag_t edge = edges(a_).at(0);
    ASSERT_EQ(0, ZY_CURVE_intersect(edge, low, ref, &x));
    EXPECT_EQ(0, x.type_of_intersection);
}

}  // namespace zyt_curve_icurve_test
