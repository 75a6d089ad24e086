// Face evaluators: the selectors against analytic values on plane,
// cylinder and sphere faces, closest points on the surface and on the
// bounded face, faces seen through an occurrence, the host's parameter
// maps and legacy evaluation, and the argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "near.h"
#include "zy_assem.h"
#include "zy_evalsf.h"
#include "zy_modl.h"

namespace zyt_evalsf_test {

namespace {
constexpr double kPi = near::kPi;
constexpr double kSentinel = 7.25;

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double len3(const double* a) { return std::sqrt(dot3(a, a)); }

class EvalsfTest : public FeaturePartTest {
protected:
    void TearDown() override {
        for (ZY_EVALSF_p_t& e : evals_) EXPECT_EQ(0, ZY_EVALSF_free(&e));
        FeaturePartTest::TearDown();
    }
    ZY_EVALSF_p_t eval(zy_tag_t face) {
        ZY_EVALSF_p_t e = nullptr;
        EXPECT_EQ(0, ZY_EVALSF_initialize(face, &e));
        if (e) evals_.push_back(e);
        return e;
    }
    // The face of the body whose type is `type`, the first of them.
    zy_tag_t face_of_type(zy_tag_t body, int type) {
        for (zy_tag_t f : faces(body)) {
            int t = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_type(f, &t));
            if (t == type) return f;
        }
        ADD_FAILURE() << "no face of type " << type;
        return NULL_TAG;
    }
    // The planar face whose normal is +Z.
    zy_tag_t top_face(zy_tag_t body) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, dir = 0;
            double p[3], d[3], box[6], r = 0, rd = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &dir));
            if (type == ZY_MODL_PLANAR_FACE && d[2] * dir > 0.5) return f;
        }
        return NULL_TAG;
    }
    zy_tag_t cylinder(double r, double h) {
        double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        char diameter[32];
        std::snprintf(diameter, sizeof diameter, "%g", 2 * r);
        char height[32];
        std::snprintf(height, sizeof height, "%g", h);
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, height, diameter, dir, &f));
        return body_of(f);
    }
    zy_tag_t sphere(const double c[3], double r) {
        double centre[3] = {c[0], c[1], c[2]};
        char diameter[32];
        std::snprintf(diameter, sizeof diameter, "%g", 2 * r);
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, centre, diameter, &f));
        return body_of(f);
    }
    static ZY_EVALSF_value_t filled() {
        ZY_EVALSF_value_t v;
        double* d = reinterpret_cast<double*>(&v);
        for (int i = 0; i < 36; ++i) d[i] = kSentinel;
        return v;
    }
    std::vector<ZY_EVALSF_p_t> evals_;
};

// Which triples each selector writes.
struct SelectorCase {
    int selector;
    std::vector<int> written;
};
const SelectorCase kSelectors[] = {
    {0, {0}},
    {1, {0, 1, 2, 3, 11}},
    {10, {0, 1, 2, 3, 11}},
    {11, {0, 1, 2, 3, 11}},
    {2, {0, 1, 2, 3, 4, 5, 6, 11}},
    {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {33, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
};

TEST_F(EvalsfTest, EachSelectorWritesItsTriplesAndLeavesTheOthers) {
    const zy_tag_t body = cylinder(5, 10);
    ZY_EVALSF_p_t e = eval(face_of_type(body, ZY_MODL_CYLINDRICAL_FACE));
    ASSERT_NE(nullptr, e);
    const double uv[2] = {0.7, 3};
    for (const SelectorCase& c : kSelectors) {
        ZY_EVALSF_value_t v = filled();
        ASSERT_EQ(0, ZY_EVALSF_evaluate(e, c.selector, uv, &v)) << c.selector;
        const double* d = reinterpret_cast<const double*>(&v);
        for (int t = 0; t < 12; ++t) {
            const bool written = std::find(c.written.begin(), c.written.end(), t) != c.written.end();
            const bool untouched = d[3 * t] == kSentinel && d[3 * t + 1] == kSentinel && d[3 * t + 2] == kSentinel;
            EXPECT_EQ(!written, untouched) << "selector " << c.selector << " triple " << t;
        }
    }
}

TEST_F(EvalsfTest, PlaneFaceAnswersItsPlane) {
    const zy_tag_t body = body_of(block("10", "20", "30"));
    ZY_EVALSF_p_t e = eval(top_face(body));
    ASSERT_NE(nullptr, e);
    double box[4];
    ASSERT_EQ(0, ZY_EVALSF_ask_face_uv_minmax(e, box));
    const double uv[2] = {(box[0] + box[1]) / 2, (box[2] + box[3]) / 2};
    ZY_EVALSF_value_t v = filled();
    ASSERT_EQ(0, ZY_EVALSF_evaluate(e, ZY_EVALSF_ALL, uv, &v));
    near::expect_near({5, 10, 30}, near::v(v.srf_pos, 3), 1e-9);
    near::expect_near({0, 0, 1}, near::v(v.srf_unormal, 3), 1e-12);
    EXPECT_NEAR(1, len3(v.srf_du), 1e-12);
    EXPECT_NEAR(0, dot3(v.srf_du, v.srf_dv), 1e-12);
    EXPECT_NEAR(1, std::fabs(v.srf_normal[2]), 1e-12);
    const double* all = reinterpret_cast<const double*>(&v);
    for (int i = 12; i < 33; ++i) EXPECT_EQ(0, all[i]) << i;
}

TEST_F(EvalsfTest, CylinderFaceAnswersItsDerivatives) {
    const double r = 5;
    const zy_tag_t body = cylinder(r, 10);
    ZY_EVALSF_p_t e = eval(face_of_type(body, ZY_MODL_CYLINDRICAL_FACE));
    ASSERT_NE(nullptr, e);
    for (double u : {0.0, 1.0, 2.5, 5.0}) {
        const double uv[2] = {u, 4};
        ZY_EVALSF_value_t v = filled();
        ASSERT_EQ(0, ZY_EVALSF_evaluate(e, ZY_EVALSF_THIRD, uv, &v));
        const double* p = v.srf_pos;
        EXPECT_NEAR(r, std::hypot(p[0], p[1]), 1e-12);
        EXPECT_NEAR(4, p[2], 1e-12);
        // Around the axis, along it, outward.
        near::expect_near({-p[1], p[0], 0}, near::v(v.srf_du, 3), 1e-12);
        near::expect_near({0, 0, 1}, near::v(v.srf_dv, 3), 1e-12);
        near::expect_near({p[0] / r, p[1] / r, 0}, near::v(v.srf_unormal, 3), 1e-12);
        near::expect_near({-p[0], -p[1], 0}, near::v(v.srf_d2u, 3), 1e-12);
        near::expect_near({0, 0, 0}, near::v(v.srf_dudv, 3), 1e-12);
        near::expect_near({0, 0, 0}, near::v(v.srf_d2v, 3), 1e-12);
        near::expect_near({p[1], -p[0], 0}, near::v(v.srf_d3u, 3), 1e-12);
        near::expect_near({p[0], p[1], 0}, near::v(v.srf_normal, 3), 1e-12);
    }
}

TEST_F(EvalsfTest, SphereFaceAnswersItsNormals) {
    const double c[3] = {1, 2, 3}, r = 4;
    ZY_EVALSF_p_t e = eval(face_of_type(sphere(c, r), ZY_MODL_SPHERICAL_FACE));
    ASSERT_NE(nullptr, e);
    const double uvs[6] = {0.3, 0.2, 2.0, -0.7, 4.0, 1.1};
    ZY_EVALSF_value_t v[3];
    ASSERT_EQ(0, ZY_EVALSF_evaluate_array(e, ZY_EVALSF_SECOND, 3, uvs, v));
    for (int i = 0; i < 3; ++i) {
        const double u = uvs[2 * i], w = uvs[2 * i + 1];
        const double rad[3] = {std::cos(w) * std::cos(u), std::cos(w) * std::sin(u), std::sin(w)};
        near::expect_near({c[0] + r * rad[0], c[1] + r * rad[1], c[2] + r * rad[2]}, near::v(v[i].srf_pos, 3), 1e-12);
        near::expect_near(near::v(rad, 3), near::v(v[i].srf_unormal, 3), 1e-12);
        near::expect_near({-r * std::cos(w) * std::sin(u), r * std::cos(w) * std::cos(u), 0}, near::v(v[i].srf_du, 3),
                          1e-12);
        near::expect_near({-r * std::sin(w) * std::cos(u), -r * std::sin(w) * std::sin(u), r * std::cos(w)},
                          near::v(v[i].srf_dv, 3), 1e-12);
        near::expect_near({-r * rad[0], -r * rad[1], -r * rad[2]}, near::v(v[i].srf_d2v, 3), 1e-12);
    }
}

TEST_F(EvalsfTest, ClosestPointsOnSurfaceAndFace) {
    const zy_tag_t body = cylinder(5, 10);
    ZY_EVALSF_p_t e = eval(face_of_type(body, ZY_MODL_CYLINDRICAL_FACE));
    ASSERT_NE(nullptr, e);
    ZY_EVALSF_closest_t s, f;
    // Beside the face: both agree.
    const double beside[3] = {10, 0, 5};
    ASSERT_EQ(0, ZY_EVALSF_find_closest_point(e, beside, &s));
    ASSERT_EQ(0, ZY_EVALSF_ask_minimum_face_dist(e, beside, &f));
    for (const ZY_EVALSF_closest_t& c : {s, f}) {
        EXPECT_NEAR(5, c.distance, 1e-9);
        near::expect_near({5, 0, 5}, near::v(c.pnt, 3), 1e-9);
    }
    // The parameters name the point.
    ZY_EVALSF_value_t v = filled();
    ASSERT_EQ(0, ZY_EVALSF_evaluate(e, 0, s.uv, &v));
    near::expect_near(near::v(s.pnt, 3), near::v(v.srf_pos, 3), 1e-9);
    // Beyond the top edge the face is farther than its surface.
    const double above[3] = {10, 0, 20};
    ASSERT_EQ(0, ZY_EVALSF_find_closest_point(e, above, &s));
    ASSERT_EQ(0, ZY_EVALSF_ask_minimum_face_dist(e, above, &f));
    EXPECT_NEAR(5, s.distance, 1e-9);
    near::expect_near({5, 0, 20}, near::v(s.pnt, 3), 1e-9);
    EXPECT_NEAR(std::hypot(5, 10), f.distance, 1e-9);
    near::expect_near({5, 0, 10}, near::v(f.pnt, 3), 1e-9);
    EXPECT_NEAR(10, f.uv[1], 1e-9);
}

TEST_F(EvalsfTest, OccurrenceAnswersInAssemblyCoordinates) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t face = top_face(body);
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t top = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    const double origin[3] = {100, 200, 300}, csys[6] = {0, 1, 0, -1, 0, 0};  // turned a quarter about Z
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("part.prt").c_str(), nullptr, "COMP", origin, csys, 0,
                                               &inst, &ls));
    ZY_PART_free_load_status(&ls);
    const zy_tag_t occ = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, inst), face);
    ASSERT_NE(NULL_TAG, occ);
    ZY_EVALSF_p_t e = eval(occ);
    ASSERT_NE(nullptr, e);
    // The component's (5, 5, 10) sits at (100 - 5, 200 + 5, 310).
    const double p[3] = {95, 205, 350};
    ZY_EVALSF_closest_t s, f;
    ASSERT_EQ(0, ZY_EVALSF_find_closest_point(e, p, &s));
    ASSERT_EQ(0, ZY_EVALSF_ask_minimum_face_dist(e, p, &f));
    for (const ZY_EVALSF_closest_t& c : {s, f}) {
        EXPECT_NEAR(40, c.distance, 1e-9);
        near::expect_near({95, 205, 310}, near::v(c.pnt, 3), 1e-9);
    }
}

TEST_F(EvalsfTest, HostMapsOffsetAndScaleTheParameters) {
    const zy_tag_t face = face_of_type(cylinder(5, 10), ZY_MODL_CYLINDRICAL_FACE);
    HOST_TEST_set_surface_map(1, 1, 2, -4, 0.5);
    ZY_EVALSF_p_t mapped = nullptr;
    ASSERT_EQ(0, ZY_EVALSF_initialize_2(face, &mapped));
    evals_.push_back(mapped);
    ZY_EVALSF_p_t plain = eval(face);  // level 0: never mapped
    const double given[2] = {2.4, -2}, reaches[2] = {0.7, 4};
    ZY_EVALSF_value_t a = filled(), b = filled();
    ASSERT_EQ(0, ZY_EVALSF_evaluate(mapped, ZY_EVALSF_FIRST, given, &a));
    ASSERT_EQ(0, ZY_EVALSF_evaluate(plain, ZY_EVALSF_FIRST, reaches, &b));
    near::expect_near(near::v(b.srf_pos, 12), near::v(a.srf_pos, 12), 1e-12);
}

TEST_F(EvalsfTest, LegacyEvaluationRetriesAndReportsFailures) {
    const double r = 5;
    const zy_tag_t face = face_of_type(cylinder(r, 10), ZY_MODL_CYLINDRICAL_FACE);
    HOST_TEST_set_surface_map(2, 0, 1, 0, 1);
    ZY_EVALSF_p_t e = nullptr;
    ASSERT_EQ(0, ZY_EVALSF_initialize_2(face, &e));
    evals_.push_back(e);
    const double uv[2] = {1, 4};
    ZY_EVALSF_value_t v = filled();
    ASSERT_EQ(0, ZY_EVALSF_evaluate(e, ZY_EVALSF_ALL, uv, &v));
    EXPECT_NEAR(r, std::hypot(v.srf_pos[0], v.srf_pos[1]), 1e-12);
    near::expect_near({-v.srf_pos[0], -v.srf_pos[1], 0}, near::v(v.srf_d2u, 3), 1e-12);
    near::expect_near(near::Vec(12, 0.0), near::v(v.srf_d3u, 12), 0);
    // Order 2 fails once: order 1 is taken, second derivatives 0.
    HOST_TEST_fail_service("enpops", 671999, 1);
    v = filled();
    ASSERT_EQ(0, ZY_EVALSF_evaluate(e, ZY_EVALSF_SECOND, uv, &v));
    near::expect_near({0, 0, 1}, near::v(v.srf_dv, 3), 1e-12);
    near::expect_near(near::Vec(9, 0.0), near::v(v.srf_d2u, 9), 0);
    // Both fail: the host's code.
    HOST_TEST_fail_service("enpops", 671999, 2);
    EXPECT_EQ(671999, ZY_EVALSF_evaluate(e, ZY_EVALSF_SECOND, uv, &v));
    HOST_TEST_fail_service("enpops", 671999, 1);
    EXPECT_EQ(671999, ZY_EVALSF_evaluate(e, ZY_EVALSF_FIRST, uv, &v));
    HOST_TEST_clear_faults();
}

TEST_F(EvalsfTest, BadArgumentsGetTheirCodes) {
    const long blocks = HOST_TEST_live_blocks();
    const zy_tag_t body = cylinder(5, 10);
    const zy_tag_t face = face_of_type(body, ZY_MODL_CYLINDRICAL_FACE);
    ZY_EVALSF_p_t e = nullptr;
    EXPECT_EQ(1105004, ZY_EVALSF_initialize(NULL_TAG, &e));
    EXPECT_EQ(1105005, ZY_EVALSF_initialize(face, nullptr));
    EXPECT_EQ(1105004, ZY_EVALSF_initialize(body, &e));  // a body is no face
    EXPECT_EQ(nullptr, e);
    e = eval(face);
    const double uv[2] = {0, 0}, p[3] = {0, 0, 0};
    ZY_EVALSF_value_t v[2];
    ZY_EVALSF_closest_t c;
    double box[4];
    EXPECT_EQ(875120, ZY_EVALSF_evaluate(e, 4, uv, v));
    EXPECT_EQ(1105007, ZY_EVALSF_evaluate(e, 4, uv, nullptr));
    EXPECT_EQ(1105006, ZY_EVALSF_evaluate(e, 0, nullptr, v));
    for (int s : {-1, 4, 9, 12, 32, 34})
        EXPECT_EQ(875120, ZY_EVALSF_evaluate_array(e, s, 1, uv, v)) << s;
    EXPECT_EQ(1105006, ZY_EVALSF_evaluate_array(e, 0, 0, uv, v));
    EXPECT_EQ(1105007, ZY_EVALSF_evaluate_array(e, 0, 1, nullptr, v));
    EXPECT_EQ(1105013, ZY_EVALSF_evaluate_array(e, 0, 1, uv, nullptr));
    EXPECT_EQ(1105005, ZY_EVALSF_find_closest_point(e, nullptr, &c));
    EXPECT_EQ(1105006, ZY_EVALSF_ask_minimum_face_dist(e, p, nullptr));
    EXPECT_EQ(1105005, ZY_EVALSF_ask_face_uv_minmax(e, nullptr));
    // A freed handle and one that is no evaluator.
    ZY_EVALSF_p_t gone = nullptr;
    ASSERT_EQ(0, ZY_EVALSF_initialize(face, &gone));
    ZY_EVALSF_p_t copy = gone;
    ASSERT_EQ(0, ZY_EVALSF_free(&gone));
    EXPECT_EQ(nullptr, gone);
    EXPECT_EQ(0, ZY_EVALSF_free(&gone));
    double foreign[32] = {0};
    auto* bogus = reinterpret_cast<ZY_EVALSF_p_t>(foreign);
    for (ZY_EVALSF_p_t h : {copy, bogus}) {
        EXPECT_EQ(1105004, ZY_EVALSF_evaluate(h, 0, uv, v));
        EXPECT_EQ(1105004, ZY_EVALSF_evaluate_array(h, 0, 1, uv, v));
        EXPECT_EQ(1105004, ZY_EVALSF_find_closest_point(h, p, &c));
        EXPECT_EQ(1105004, ZY_EVALSF_ask_minimum_face_dist(h, p, &c));
        EXPECT_EQ(1105004, ZY_EVALSF_ask_face_uv_minmax(h, box));
        ZY_EVALSF_p_t hv = h;
        EXPECT_EQ(1105004, ZY_EVALSF_free(&hv));
    }
    EXPECT_EQ(1105004, ZY_EVALSF_free(nullptr));
    // A record that cannot be allocated frees the surface evaluator made for it.
    const long before = HOST_TEST_live_blocks();
    HOST_TEST_fail_service_after("SM_alloc", 1, 1105021, 1);
    EXPECT_EQ(1105021, ZY_EVALSF_initialize(face, &gone));
    HOST_TEST_clear_faults();
    EXPECT_EQ(nullptr, gone);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
    EXPECT_EQ(0, ZY_EVALSF_free(&evals_.back()));
    evals_.pop_back();
    EXPECT_LE(HOST_TEST_live_blocks(), blocks + 0) << "evaluators leave nothing behind";
    (void)kPi;
}

}  // namespace
}  // namespace zyt_evalsf_test
