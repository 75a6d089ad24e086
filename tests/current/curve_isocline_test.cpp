// Isocline curves: on a sphere of radius r about the origin, seen along z,
// the isocline of angle θ is the circle z = r cos θ; a range from 30 to
// 60 by 15 gives three circles, both sides six.  The feature follows the
// sphere's diameter with its tags, survives save and reopen and undo,
// fails with its code when its body goes; the read-back, the curve-fit
// edit through the family's dispatch, and the codes of bad arguments with
// nothing left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_modl_update.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_curve_isocline_test {

namespace {

class CurveIsoclineTest : public FeaturePartTest {
protected:
    // A sphere of diameter d about the origin, and its body.
    zy_tag_t sphere(const char* diameter, zy_tag_t* body) {
        double centre[3] = {0, 0, 0};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_sphere1(ZY_SIGN_NONE, centre, const_cast<char*>(diameter), &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, body));
        return f;
    }
    std::vector<zy_tag_t> outputs(zy_tag_t feature) {
        int s1 = 0, s2 = 0, n = 0;
        double dir[3];
        char *a = nullptr, *r1 = nullptr, *r2 = nullptr;
        zy_tag_t* curves = nullptr;
        EXPECT_EQ(0, ZY_CURVE_ask_isocline(feature, &s1, &s2, dir, &a, &r1, &r2, &n, &curves));
        std::vector<zy_tag_t> out(curves, curves + n);
        ZY_free(a);
        ZY_free(r1);
        ZY_free(r2);
        ZY_free(curves);
        return out;
    }
    // The heights of the outputs' circles (each checked to lie on the
    // sphere at one height, of radius sqrt(r^2 - z^2)), sorted.
    std::vector<double> heights(const std::vector<zy_tag_t>& curves, double r) {
        std::vector<double> z;
        for (zy_tag_t c : curves) {
            double range[2];
            int periodic = 0;
            EXPECT_EQ(0, ZY_CURVE_ask_parameterization(c, range, &periodic));
            double p0[3];
            EXPECT_EQ(0, ZY_CURVE_evaluate_curve(c, range[0], 0, p0));
            for (int i = 1; i <= 8; ++i) {
                double p[3];
                EXPECT_EQ(0, ZY_CURVE_evaluate_curve(c, range[0] + (range[1] - range[0]) * i / 8, 0, p));
                EXPECT_NEAR(p0[2], p[2], 1e-6);
                EXPECT_NEAR(r, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1e-6);
            }
            z.push_back(p0[2]);
        }
        std::sort(z.begin(), z.end());
        return z;
    }
    double up_[3] = {0, 0, 1};
};

double deg(double a) { return a * M_PI / 180; }

}  // namespace

// One angle and ranges, one side and both, against z = r cos θ.
TEST_F(CurveIsoclineTest, CirclesOnASphereAtRCosTheta) {
    zy_tag_t body = NULL_TAG;
    sphere("20", &body);
    struct Case {
        const char* what;
        const char* angle;
        const char* from;
        const char* to;
        int both;
        std::vector<double> angles;
    } cases[] = {
        {"45", "45", nullptr, nullptr, 0, {45}},
        {"45 both sides", "45", nullptr, nullptr, 1, {45, 135}},
        {"30 to 60 by 15", "15", "30", "60", 0, {30, 45, 60}},
        {"60 down to 30 by 15", "15", "60", "30", 0, {30, 45, 60}},
        {"30 to 60 by 15 both sides", "15", "30", "60", 1, {30, 45, 60, 120, 135, 150}},
        {"90 both sides once", "90", nullptr, nullptr, 1, {90}},
    };
    for (const Case& k : cases) {
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_isocline(static_cast<int>(body), k.both, up_, k.angle, k.from, k.to, &f))
            << k.what;
        std::vector<double> want;
        for (double a : k.angles) want.push_back(10 * std::cos(deg(a)));
        std::sort(want.begin(), want.end());
        const std::vector<double> got = heights(outputs(f), 10);
        ASSERT_EQ(want.size(), got.size()) << k.what;
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(want[i], got[i], 1e-6) << k.what;
    }
}

TEST_F(CurveIsoclineTest, FollowsTheSphereKeepsItsTagsAndComesBack) {
    zy_tag_t body = NULL_TAG;
    const zy_tag_t s = sphere("20", &body);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_isocline(static_cast<int>(body), 0, up_, "iso_a=45", nullptr, nullptr, &f));
    const std::vector<zy_tag_t> out = outputs(f);
    ASSERT_EQ(1u, out.size());

    // Read back: the faces, sides, direction and the angle's text; no range.
    int s1 = 0, s2 = 7, n = 0;
    double dir[3] = {0, 0, 0};
    char *a = nullptr, *r1 = nullptr, *r2 = nullptr;
    zy_tag_t* curves = nullptr;
    ASSERT_EQ(0, ZY_CURVE_ask_isocline(f, &s1, &s2, dir, &a, &r1, &r2, &n, &curves));
    EXPECT_EQ(static_cast<int>(body), s1);
    EXPECT_EQ(0, s2);
    EXPECT_EQ(1, dir[2]);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(std::string("iso_a=45"), std::string(a).substr(0, 8));
    EXPECT_EQ(nullptr, r1);
    EXPECT_EQ(nullptr, r2);
    EXPECT_EQ(1, n);
    ZY_free(a);
    ZY_free(curves);

    // The diameter edited to 30: the same curve, at 15 cos 45.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    edit_size(s, 20, 30);
    EXPECT_EQ(out, outputs(f));
    EXPECT_NEAR(15 * std::cos(deg(45)), heights(out, 15)[0], 1e-6);
    // The angle's expression edited: the same curve again.
    ASSERT_EQ(0, ZY_MODL_edit_exp("iso_a=60"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, outputs(f));
    EXPECT_NEAR(15 * std::cos(deg(60)), heights(out, 15)[0], 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(10 * std::cos(deg(45)), heights(outputs(f), 10)[0], 1e-6);

    // An edit to a range keeps the first output and adds two.
    ASSERT_EQ(0, ZY_CURVE_edit_isocline(f, static_cast<int>(body), 0, up_, "15", "30", "60"));
    const std::vector<zy_tag_t> three = outputs(f);
    ASSERT_EQ(3u, three.size());
    EXPECT_EQ(out[0], three[0]);

    // The curve-fit edit through the family's dispatch keeps the outputs
    // and its degree and segments read back.
    ASSERT_EQ(0, ZY_CURVE_edit_by_curve_fit_data(f, 2, 5, 3));
    ZY_CURVE_fit_data_t fit{};
    EXPECT_EQ(1105013, ZY_CURVE_ask_curve_fit_data(f, &fit));
    EXPECT_EQ(5, fit.degree);
    EXPECT_EQ(3, fit.segments);
    EXPECT_EQ(three, outputs(f));
    EXPECT_EQ(875008, ZYX_CURVE_edit_isocline_with_rebuild(NULL_TAG, 0, 3, 1));
    EXPECT_EQ(875004, ZYX_CURVE_edit_isocline_with_rebuild(s, 0, 3, 1));

    // Saved and opened again it still follows the sphere.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t g = NULL_TAG, sph = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_)) {
        if (r->type == "ISOCLINE") g = r->Tag();
        if (r->type == "SPHERE") sph = r->Tag();
    }
    ASSERT_NE(NULL_TAG, g);
    ASSERT_NE(NULL_TAG, sph);
    const std::vector<zy_tag_t> again = outputs(g);
    ASSERT_EQ(3u, again.size());
    edit_size(sph, 20, 40);
    EXPECT_EQ(again, outputs(g));
    const std::vector<double> z = heights(again, 20);
    EXPECT_NEAR(20 * std::cos(deg(60)), z[0], 1e-6);
    EXPECT_NEAR(20 * std::cos(deg(30)), z[2], 1e-6);

}

// A single face by its name and a face collector give the same circle.
TEST_F(CurveIsoclineTest, AFaceOrACollectorNamesTheFaces) {
    zy_tag_t body = NULL_TAG;
    sphere("20", &body);
    zy_list_p_t faces = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_faces(body, &faces));
    zy_tag_t face = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_list_item(faces, 0, &face));
    ZY_MODL_delete_list(&faces);
    const zy_tag_t collector = ZY_MODL__face_collector_from_tags(1, &face);
    ASSERT_NE(NULL_TAG, collector);
    zy_tag_t f = NULL_TAG, on_face = NULL_TAG;
    for (zy_tag_t named : {face, collector}) {
        on_face = f;
        ASSERT_EQ(0, ZY_CURVE_create_isocline(static_cast<int>(named), 0, up_, "60", nullptr, nullptr, &f));
        const std::vector<double> z = heights(outputs(f), 10);
        ASSERT_EQ(1u, z.size());
        EXPECT_NEAR(5, z[0], 1e-6);
    }
    // The collector deleted: failed with its code; the one on the face
    // still built.
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
    ASSERT_EQ(0, ZY_OBJ_delete_object(collector));
    ZY_MODL_update();
    EXPECT_NE(TRX::feature_failed, CM_ask_object_of_eid(on_face)->status);
    ASSERT_NE(nullptr, CM_ask_object_of_eid(f));
    EXPECT_EQ(TRX::feature_failed, CM_ask_object_of_eid(f)->status);
    EXPECT_EQ(671256, CM_ask_object_of_eid(f)->status_code);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE));
}

TEST_F(CurveIsoclineTest, BadArgumentsGetTheirCodeAndLeaveNothing) {
    zy_tag_t body = NULL_TAG;
    const zy_tag_t s = sphere("20", &body);
    const zy_tag_t l = line(50);
    zy_tag_t cube = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(block("1", "1", "1", 100), &cube));
    const long blocks = HOST_TEST_live_blocks();
    const size_t objects = OM_ask_part_objects(part_).size();
    double zero[3] = {0, 0, 0}, nan[3] = {NAN, 0, 1};
    const std::string longest(132, '1'), too_long(133, '1');
    const int b = static_cast<int>(body);
    struct Case {
        const char* what;
        int faces, both;
        double* dir;
        const char *angle, *from, *to;
        int want;
    } cases[] = {
        {"no faces", 0, 0, up_, "45", nullptr, nullptr, 1105004},
        {"a line", static_cast<int>(l), 0, up_, "45", nullptr, nullptr, 1105004},
        {"a feature", static_cast<int>(s), 0, up_, "45", nullptr, nullptr, 1105004},
        {"sides 2", b, 2, up_, "45", nullptr, nullptr, 1105005},
        {"null direction", b, 0, nullptr, "45", nullptr, nullptr, 1105006},
        {"zero direction", b, 0, zero, "45", nullptr, nullptr, 1105006},
        {"NaN direction", b, 0, nan, "45", nullptr, nullptr, 1105006},
        {"null angle", b, 0, up_, nullptr, nullptr, nullptr, 1105007},
        {"133-byte angle", b, 0, up_, too_long.c_str(), nullptr, nullptr, 1105007},
        {"angle 181", b, 0, up_, "181", nullptr, nullptr, 1105007},
        {"angle -1", b, 0, up_, "-1", nullptr, nullptr, 1105007},
        {"bad text", b, 0, up_, "1+", nullptr, nullptr, 1050001},
        {"step 0", b, 0, up_, "0", "30", "60", 1105007},
        {"null range start", b, 0, up_, "15", nullptr, "60", 1105013},
        {"range start 200", b, 0, up_, "15", "200", "60", 1105013},
        {"range end 200", b, 0, up_, "15", "30", "200", 1105014},
        {"too many angles", b, 0, up_, "0.001", "0", "180", 1105007},
        {"no isocline on a cube at 45", static_cast<int>(cube), 0, up_, "45", nullptr, nullptr, 875198},
    };
    for (const Case& k : cases) {
        zy_tag_t f = 77;
        EXPECT_EQ(k.want, ZY_CURVE_create_isocline(k.faces, k.both, k.dir, k.angle, k.from, k.to, &f)) << k.what;
        EXPECT_EQ(NULL_TAG, f) << k.what;
        EXPECT_EQ(objects, OM_ask_part_objects(part_).size()) << k.what;
    }
    EXPECT_TRUE(UNDO_ask_marks().empty());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // A 132-byte angle text is taken whole.
    zy_tag_t f = NULL_TAG;
    const std::string padded = "45" + std::string(130, ' ');
    ASSERT_EQ(longest.size(), padded.size());
    ASSERT_EQ(0, ZY_CURVE_create_isocline(b, 0, up_, padded.c_str(), nullptr, nullptr, &f));
    // The edit refuses what the creation refuses, and other kinds.
    EXPECT_EQ(1105005, ZY_CURVE_edit_isocline(f, b, 3, up_, "45", nullptr, nullptr));
    EXPECT_EQ(1105004, ZY_CURVE_edit_isocline(s, b, 0, up_, "45", nullptr, nullptr));
    EXPECT_EQ(1105004, ZY_CURVE_edit_isocline(NULL_TAG, b, 0, up_, "45", nullptr, nullptr));
    int s1, s2, n;
    double dir[3];
    char *a = nullptr, *r1 = nullptr, *r2 = nullptr;
    zy_tag_t* curves = nullptr;
    EXPECT_EQ(1105004, ZY_CURVE_ask_isocline(s, &s1, &s2, dir, &a, &r1, &r2, &n, &curves));
    EXPECT_EQ(nullptr, curves);
    EXPECT_EQ(1105016, ZY_CURVE_ask_isocline(f, &s1, &s2, dir, &a, &r1, &r2, nullptr, &curves));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

}  // namespace zyt_curve_isocline_test
