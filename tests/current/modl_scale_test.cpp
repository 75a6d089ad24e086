// Scale and rough offset features: the three scale kinds against their
// analytic volumes and centres, with the reference objects in their roles;
// the inquiries' round trips; an expression edit and a kind edit that
// rebuild at the update; rough offsets of faces and bodies at their
// distance, approximated within the tolerance; save and reopen; and the
// refusals, each leaving the model, the features and the marks as they
// were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_scale.h"
#include "zy_retiring.h"

namespace zyt_modl_scale_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class ScaleTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        marks_ = UNDO_QV_ask_number_of_marks(0);
    }
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    double area(zy_tag_t body) { return KN::surface_area(FEAT_ask_body_shape(body)); }
    std::vector<double> centre(zy_tag_t body) {
        std::vector<double> c(3);
        KN::centre_of_mass(FEAT_ask_body_shape(body), c.data());
        return c;
    }
    zy_tag_t sphere(double diameter, double x = 0) {
        double c[3] = {x, 0, 0};
        const std::string d = std::to_string(diameter);
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, c, const_cast<char*>(d.c_str()), &f));
        return body_of(f);
    }
    zy_tag_t point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    zy_tag_t csys(const double origin[3], const double rows[9]) {
        zy_tag_t m = NULL_TAG, c = NULL_TAG;
        EXPECT_EQ(0, ZY_CSYS_create_matrix(rows, &m));
        EXPECT_EQ(0, ZY_CSYS_create_csys(origin, m, &c));
        return c;
    }
    // Scales one body; the feature, or NULL_TAG.
    zy_tag_t scale(int kind, zy_tag_t body, const char* f1, const char* f2 = "1", const char* f3 = "1",
                   zy_tag_t p = 0, zy_tag_t a = 0, zy_tag_t c = 0) {
        char slots[3][256] = {};
        std::strcpy(slots[0], f1);
        std::strcpy(slots[1], f2);
        std::strcpy(slots[2], f3);
        zy_tag_t* made = nullptr;
        const int rc = ZY_MODL_create_scale(kind, &body, 1, p, a, c, slots, &made);
        EXPECT_EQ(0, rc);
        if (rc != 0 || !made) return NULL_TAG;
        const zy_tag_t f = made[0];
        ZY_free(made);
        return f;
    }
    size_t feature_count() { return FEAT_ask_features(part_).size(); }
    int marks_ = 0;
};

void expect_xyz(const std::vector<double>& got, double x, double y, double z, const char* what) {
    EXPECT_NEAR(x, got[0], 1e-6) << what;
    EXPECT_NEAR(y, got[1], 1e-6) << what;
    EXPECT_NEAR(z, got[2], 1e-6) << what;
}

// --- Scale -----------------------------------------------------------------------

TEST_F(ScaleTest, EachKindScalesTheVolumeByTheProductOfItsFactors) {
    struct Row {
        int kind;
        const char* f[3];
        double ratio;
    };
    const Row rows[] = {
        {0, {"2", "5", "5"}, 8.0},    // uniform: 2^3; the unread slots change nothing
        {1, {"2", "3", "5"}, 18.0},   // 2 along Z, 3 across it
        {2, {"1", "2", "3"}, 6.0},    // along X, Y and Z
        {0, {"0.5", "1", "1"}, 0.125},
    };
    double x = 0;
    for (const Row& r : rows) {
        const zy_tag_t body = body_of(block("10", "20", "30", x, 0, 0));
        x += 100;
        const double before = volume(body);
        ASSERT_NE(NULL_TAG, scale(r.kind, body, r.f[0], r.f[1], r.f[2])) << r.kind;
        EXPECT_NEAR(r.ratio * before, volume(body), 1e-6 * r.ratio * before) << r.kind;
        EXPECT_EQ(6, KN::face_count(FEAT_ask_body_shape(body))) << "faces keep their count";
    }
}

// The scale returns its body's history: every face and edge object held
// from before answers its own scaled entity after it, not just an entity
// of the same count (each face's box, each edge's ends, scaled along X, Y
// and Z by 2, 3 and 4).
TEST_F(ScaleTest, EachFaceAndEdgeTagAnswersItsOwnScaledEntity) {
    const zy_tag_t body = body_of(block("10", "20", "30", 1, 2, 3));
    const double factor[3] = {2, 3, 4};
    struct Held {
        zy_tag_t tag;
        double at[6];
    };
    std::vector<Held> held_faces, held_edges;
    for (zy_tag_t f : faces(body)) {
        Held h{f, {}};
        int type = 0, norm_dir = 0;
        double point[3], dir[3], r = 0, rd = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, dir, h.at, &r, &rd, &norm_dir));
        held_faces.push_back(h);
    }
    for (zy_tag_t e : edges(body)) {
        Held h{e, {}};
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_ask_edge_verts(e, h.at, h.at + 3, &n));
        held_edges.push_back(h);
    }
    ASSERT_EQ(6u, held_faces.size());
    ASSERT_EQ(12u, held_edges.size());
    ASSERT_NE(NULL_TAG, scale(2, body, "2", "3", "4"));
    for (const Held& h : held_faces) {
        int type = 0, norm_dir = 0;
        double point[3], dir[3], box[6], r = 0, rd = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(h.tag, &type, point, dir, box, &r, &rd, &norm_dir)) << h.tag;
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(factor[i % 3] * h.at[i], box[i], 1e-5) << "face " << h.tag << " " << i;
    }
    for (const Held& h : held_edges) {
        double a[3], b[3];
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_ask_edge_verts(h.tag, a, b, &n)) << h.tag;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(factor[i] * h.at[i], a[i], 1e-6) << "edge " << h.tag;
            EXPECT_NEAR(factor[i] * h.at[3 + i], b[i], 1e-6) << "edge " << h.tag;
        }
    }
}

TEST_F(ScaleTest, ASphereBecomesAnEllipsoid) {
    const zy_tag_t body = sphere(10);  // radius 5
    ASSERT_NE(NULL_TAG, scale(2, body, "1", "2", "3"));
    // The scaled surface is a B-spline, whose volume the kernel integrates
    // to about 1e-4.
    const double v = 4.0 / 3.0 * kPi * 5 * 10 * 15;
    EXPECT_NEAR(v, volume(body), 1e-3 * v);
}

TEST_F(ScaleTest, ReferenceObjectsPlaceTheScale) {
    // A block of 10 x 20 x 30 at the origin: its centre (5, 10, 15).
    const zy_tag_t b0 = body_of(block("10", "20", "30"));
    ASSERT_NE(NULL_TAG, scale(0, b0, "2", "1", "1", point(10, 10, 10)));
    expect_xyz(centre(b0), 0, 10, 20, "uniform about (10, 10, 10)");

    // Along the line through (0, 0, 0) in X by 2, across it by 3.
    const zy_tag_t b1 = body_of(block("10", "20", "30"));
    ZY_CURVE_line_t l = {{0, 0, 0}, {7, 0, 0}};
    zy_tag_t axis = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &axis));
    ASSERT_NE(NULL_TAG, scale(1, b1, "2", "3", "1", point(0, 0, 0), axis));
    expect_xyz(centre(b1), 10, 30, 45, "axial along X");
    EXPECT_NEAR(18 * 6000.0, volume(b1), 1e-6 * 18 * 6000);

    // Along the axes of a frame turned a quarter about Z: its X is the
    // absolute Y.
    const zy_tag_t b2 = body_of(block("10", "20", "30"));
    const double origin[3] = {0, 0, 0}, rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    ASSERT_NE(NULL_TAG, scale(2, b2, "2", "1", "1", 0, 0, csys(origin, rows)));
    expect_xyz(centre(b2), 5, 20, 15, "along the frame's X");
}

TEST_F(ScaleTest, AskGivesBackWhatTheKindReads) {
    const zy_tag_t p = point(1, 2, 3);
    ZY_CURVE_line_t l = {{0, 0, 0}, {0, 0, 5}};
    zy_tag_t axis = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &axis));
    const double origin[3] = {0, 0, 0}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const zy_tag_t c = csys(origin, rows);
    struct Row {
        int kind;
        zy_tag_t want[3];
        const char* texts[3];
    };
    const Row rows_[] = {
        {0, {p, 0, 0}, {"2", "", ""}},
        {1, {p, axis, 0}, {"2", "3", ""}},
        {2, {0, 0, c}, {"2", "3", "4"}},
    };
    double x = 0;
    for (const Row& r : rows_) {
        const zy_tag_t body = body_of(block("10", "10", "10", x, 0, 0));
        x += 100;
        const zy_tag_t f = scale(r.kind, body, "2", "3", "4", p, axis, c);
        ASSERT_NE(NULL_TAG, f);
        int kind = -1;
        zy_tag_t got[3] = {9, 9, 9};
        char texts[3][256];
        std::memset(texts, 'x', sizeof texts);
        ASSERT_EQ(0, ZY_MODL_ask_scale(f, &kind, &got[0], &got[1], &got[2], texts));
        EXPECT_EQ(r.kind, kind);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(r.want[i], got[i]) << r.kind << " object " << i;
            EXPECT_STREQ(r.texts[i], texts[i]) << r.kind << " text " << i;
        }
    }
    // Not a scale feature: 1, the outputs untouched.
    int kind = 7;
    zy_tag_t a = 7, b = 7, d = 7;
    char texts[3][256] = {"keep"};
    EXPECT_EQ(1, ZY_MODL_ask_scale(block("1", "1", "1", 500, 0, 0), &kind, &a, &b, &d, texts));
    EXPECT_EQ(7, kind);
    EXPECT_STREQ("keep", texts[0]);
}

TEST_F(ScaleTest, ExpressionAndKindEditsRescaleAtTheUpdate) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t f = scale(0, body, "sc=2");
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR(8000, volume(body), 1e-6 * 8000);
    char sc[] = "sc=3";
    ASSERT_EQ(0, ZY_MODL_edit_exp(sc));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(27000, volume(body), 1e-6 * 27000);

    // Another kind: the block stretched along Z only.
    char slots[3][256] = {"1", "1", "2"};
    ASSERT_EQ(0, ZY_MODL_edit_scale(2, f, 0, 0, 0, slots));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2000, volume(body), 1e-6 * 2000);
    int kind = -1;
    zy_tag_t a, b, c;
    char texts[3][256];
    ASSERT_EQ(0, ZY_MODL_ask_scale(f, &kind, &a, &b, &c, texts));
    EXPECT_EQ(2, kind);
    EXPECT_STREQ("2", texts[2]);
}

TEST_F(ScaleTest, OneFeaturePerBodyUnderOneMark) {
    zy_tag_t bodies[2] = {body_of(block("10", "10", "10")), body_of(block("10", "10", "10", 50, 0, 0))};
    char slots[3][256] = {"2"};
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_scale(0, bodies, 2, 0, 0, 0, slots, &made));
    ASSERT_NE(nullptr, made);
    EXPECT_NE(made[0], made[1]);
    ZY_free(made);
    for (zy_tag_t b : bodies) EXPECT_NEAR(8000, volume(b), 1e-3);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

TEST_F(ScaleTest, OlderExportsScaleThroughTheGeneralOne) {
    const zy_tag_t b0 = body_of(block("10", "10", "10"));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_uniform_scale(b0, 12345, const_cast<char*>("2"), &f));
    EXPECT_NE(NULL_TAG, f);
    EXPECT_NEAR(8000, volume(b0), 1e-3);
    const zy_tag_t b1 = body_of(block("10", "10", "10", 50, 0, 0));
    char* three[3] = {const_cast<char*>("1"), const_cast<char*>("2"), const_cast<char*>("3")};
    ASSERT_EQ(0, ZY_MODL_create_non_uni_scale(b1, 0, three, &f));
    EXPECT_NEAR(6000, volume(b1), 1e-3);
    int kind = -1;
    zy_tag_t a, b, c;
    char texts[3][256];
    ASSERT_EQ(0, ZY_MODL_ask_scale(f, &kind, &a, &b, &c, texts));
    EXPECT_EQ(2, kind);
}

TEST_F(ScaleTest, RefusalsLeaveTheModelAsItWas) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t face = faces(body).at(0);
    ZY_CURVE_line_t l = {{0, 0, 0}, {0, 0, 5}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    const double v = volume(body);
    const size_t n = feature_count();
    char good[3][256] = {"2", "2", "2"}, zero[3][256] = {"0", "1", "1"}, bad[3][256] = {"2*", "1", "1"};
    char longer[3][256];
    std::memset(longer, '1', sizeof longer);  // no terminator in its slot
    zy_tag_t two[2] = {body, face};
    struct Row {
        const char* what;
        int want;
        int kind;
        zy_tag_t* bodies;
        int count;
        zy_tag_t point;
        char (*texts)[256];
    };
    zy_tag_t one[1] = {body};
    const Row rows[] = {
        {"kind 3", 1105004, 3, one, 1, 0, good},
        {"kind -1", 1105004, -1, one, 1, 0, good},
        {"negative count", 1105005, 0, one, -1, 0, good},
        {"null bodies with a count", 1105005, 0, nullptr, 1, 0, good},
        {"a text over 255 characters", ZY_ERR_ARG_7, 0, one, 1, 0, longer},
        {"null texts", ZY_ERR_ARG_7, 0, one, 1, 0, nullptr},
        {"a face for a body", 875288, 0, two + 1, 1, 0, good},
        {"the second body bad", 875288, 0, two, 2, 0, good},
        {"a factor of 0", 671255, 0, one, 1, 0, zero},
        {"a factor that is no formula", -1, 0, one, 1, 0, bad},
        {"a line for the point", 671256, 0, one, 1, line, good},
    };
    for (const Row& r : rows) {
        zy_tag_t* made = reinterpret_cast<zy_tag_t*>(&marks_);
        const int rc = ZY_MODL_create_scale(r.kind, r.bodies, r.count, r.point, 0, 0, r.texts, &made);
        if (r.want < 0)
            EXPECT_NE(0, rc) << r.what;
        else
            EXPECT_EQ(r.want, rc) << r.what;
        EXPECT_EQ(nullptr, made) << r.what;
        EXPECT_NEAR(v, volume(body), 1e-9 * v) << r.what;
        EXPECT_EQ(n, feature_count()) << r.what;
        EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0)) << r.what;
    }
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_MODL_create_scale(0, one, 1, 0, 0, 0, good, nullptr));
    // Edits: no scale feature, a kind out of range, a long text.
    const zy_tag_t f = scale(0, body, "2");
    EXPECT_EQ(875233, ZY_MODL_edit_scale(0, NULL_TAG, 0, 0, 0, good));
    EXPECT_EQ(875233, ZY_MODL_edit_scale(0, face, 0, 0, 0, good));
    EXPECT_EQ(1105004, ZY_MODL_edit_scale(5, f, 0, 0, 0, good));
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_MODL_edit_scale(0, f, 0, 0, 0, longer));
    EXPECT_EQ(671256, ZY_MODL_edit_scale(0, f, line, 0, 0, good));
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    // Older exports: the factor's argument code for a long text.
    zy_tag_t out = 5;
    EXPECT_EQ(1105006, ZY_MODL_create_uniform_scale(body, 0, longer[0], &out));
    EXPECT_EQ(1105006, ZY_MODL_create_uniform_scale(body, 0, nullptr, &out));
    EXPECT_EQ(1105007, ZY_MODL_create_uniform_scale(body, 0, good[0], nullptr));
    EXPECT_EQ(1105006, ZY_MODL_create_non_uni_scale(body, 0, nullptr, &out));
}

// The older exports are retiring: with per-name counting each use is
// counted under its own name, before the initialisation check.
class ScaleRetiringTest : public ZyTest {
protected:
    void SetUp() override {
        HOST_TEST_set_env(2);
        ZyTest::SetUp();
    }
};

TEST_F(ScaleRetiringTest, OlderScalesAreCountedUnderTheirNames) {
    ZY_set_retiring_flag(2);
    zy_tag_t f = NULL_TAG;
    char two[] = "2";
    char* three[3] = {two, two, two};
    EXPECT_NE(0, ZY_MODL_create_uniform_scale(NULL_TAG, 0, two, &f));
    EXPECT_NE(0, ZY_MODL_create_non_uni_scale(NULL_TAG, 0, three, &f));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL_create_non_uni_scale(NULL_TAG, 0, nullptr, &f));
    HOST_TEST_capture_log(1);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(0, ZY_terminate());
    const std::string err = ::testing::internal::GetCapturedStderr();
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, err.find("ZY_MODL_create_uniform_scale was called 1 times\n"));
    EXPECT_NE(std::string::npos, err.find("ZY_MODL_create_non_uni_scale was called 2 times\n"));
    ASSERT_EQ(0, ZY_initialize());  // for the fixture's terminate
}

// --- Rough offset -------------------------------------------------------------------

class RoughOffsetTest : public ScaleTest {
protected:
    ZY_MODL_rough_offset_data_t record(std::vector<zy_tag_t>* entities, const char* d, const char* tol = "0.001") {
        ZY_MODL_rough_offset_data_t r = {};
        r.entities = entities->data();
        r.num_entities = int(entities->size());
        std::strcpy(r.text_1, d);
        std::strcpy(r.text_2, "1");
        std::strcpy(r.text_3, tol);
        return r;
    }
    zy_tag_t offset(ZY_MODL_rough_offset_data_t* r) {
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_rough_offset(r, &f));
        return f;
    }
};

TEST_F(RoughOffsetTest, ASphereOffsetByDHasRadiusRPlusD) {
    std::vector<zy_tag_t> e = {sphere(10)};
    ZY_MODL_rough_offset_data_t r = record(&e, "2");
    const zy_tag_t f = offset(&r);
    ASSERT_NE(NULL_TAG, f);
    const zy_tag_t out = body_of(f);
    ASSERT_NE(e[0], out);
    const double v = 4.0 / 3.0 * kPi * 7 * 7 * 7;
    EXPECT_NEAR(v, volume(out), 1e-3 * v);
    EXPECT_NEAR(4 * kPi * 49, area(out), 1e-3 * 4 * kPi * 49);
    // Option 1: the other side.
    std::vector<zy_tag_t> e2 = {sphere(10, 100)};
    ZY_MODL_rough_offset_data_t r2 = record(&e2, "2");
    r2.option_1 = 1;
    const zy_tag_t f2 = offset(&r2);
    ASSERT_NE(NULL_TAG, f2);
    const double v2 = 4.0 / 3.0 * kPi * 27;
    EXPECT_NEAR(v2, volume(body_of(f2)), 1e-3 * v2);
}

TEST_F(RoughOffsetTest, AnOffsetFaceLiesAtTheDistance) {
    // The top face of a 10 x 20 x 30 block: a sheet at z = 33.
    const zy_tag_t body = body_of(block("10", "20", "30"));
    zy_tag_t top = NULL_TAG;
    for (zy_tag_t t : faces(body)) {
        std::vector<double> c(3);
        int type = 0, norm = 0;
        double p[3], d[3], box[6], rad, rd;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(t, &type, p, d, box, &rad, &rd, &norm));
        if (box[2] > 29.9 && box[5] > 29.9) top = t;
    }
    ASSERT_NE(NULL_TAG, top);
    std::vector<zy_tag_t> e = {top};
    ZY_MODL_rough_offset_data_t r = record(&e, "3");
    const zy_tag_t f = offset(&r);
    ASSERT_NE(NULL_TAG, f);
    const zy_tag_t sheet = body_of(f);
    const KN::Topology t = KN::topology(FEAT_ask_body_shape(sheet));
    ASSERT_EQ(1, KN::face_count(t));
    double a = 0;
    std::vector<double> c(3);
    KN::face_area_centre(t, 0, &a, c.data());
    expect_xyz(c, 5, 10, 33, "the face's centre moved along its normal");
    EXPECT_NEAR(200, a, 1e-6);
    // A curved face: the sphere's one face, approximated within the tolerance.
    std::vector<zy_tag_t> s = {faces(sphere(10, 100)).at(0)};
    ZY_MODL_rough_offset_data_t rs = record(&s, "1", "0.0001");
    const zy_tag_t fs = offset(&rs);
    ASSERT_NE(NULL_TAG, fs);
    EXPECT_NEAR(4 * kPi * 36, area(body_of(fs)), 1e-3 * 4 * kPi * 36);
}

TEST_F(RoughOffsetTest, AskGivesTheRecordBackAndTheEditRebuilds) {
    std::vector<zy_tag_t> e = {sphere(10)};
    ZY_MODL_rough_offset_data_t r = record(&e, "2");
    r.option_2 = 7;
    r.option_4 = -3;
    const zy_tag_t f = offset(&r);
    ASSERT_NE(NULL_TAG, f);
    ZY_MODL_rough_offset_data_t got = {};
    ASSERT_EQ(0, ZY_MODL_ask_rough_offset(f, &got));
    ASSERT_EQ(1, got.num_entities);
    EXPECT_EQ(e[0], got.entities[0]);
    EXPECT_NE(NULL_TAG, got.csys) << "a coordinate system made at the work coordinate system";
    EXPECT_STREQ("2", got.text_1);
    EXPECT_STREQ("1", got.text_2);
    EXPECT_STREQ("0.001", got.text_3);
    EXPECT_EQ(0, got.option_1);
    EXPECT_EQ(7, got.option_2);
    EXPECT_EQ(-3, got.option_4);
    // The edit: another distance.
    std::strcpy(got.text_1, "3");
    ASSERT_EQ(0, ZY_MODL_edit_rough_offset(f, &got));
    ASSERT_EQ(0, ZY_MODL_update());
    const double v = 4.0 / 3.0 * kPi * 512;
    EXPECT_NEAR(v, volume(body_of(f)), 1e-3 * v);
    ZY_MODL_free_rough_offset_data(&got);
    // Not a rough offset: 1 and the record untouched; a record without an
    // array frees nothing.
    ZY_MODL_rough_offset_data_t keep = {};
    keep.num_entities = 42;
    EXPECT_EQ(1, ZY_MODL_ask_rough_offset(block("1", "1", "1", 500, 0, 0), &keep));
    EXPECT_EQ(1, ZY_MODL_ask_rough_offset(scale(0, body_of(block("1", "1", "1", 600, 0, 0)), "2"), &keep));
    EXPECT_EQ(42, keep.num_entities);
    EXPECT_EQ(nullptr, keep.entities);
    ZY_MODL_free_rough_offset_data(&keep);
    ZY_MODL_free_rough_offset_data(nullptr);
}

TEST_F(RoughOffsetTest, EveryFaceOfAnOffsetSolidIsNamedFromTheBlockAndKeepsItsNameAtTheEdit) {
    // The faces of an offset block: its sides "offset(<side>)", the rounds
    // the engine makes along its edges and at its corners from the faces
    // around them; none by the engine's order.
    const zy_tag_t body = body_of(block("10", "20", "30"));
    std::vector<zy_tag_t> e = {body};
    ZY_MODL_rough_offset_data_t r = record(&e, "2", "0.01");
    const zy_tag_t f = offset(&r);
    ASSERT_NE(NULL_TAG, f);
    auto names = [&] {
        std::vector<std::string> out;
        for (zy_tag_t t : faces(body_of(f))) out.push_back(TOPO_ask_name(t));
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> made = names();
    ASSERT_LT(6u, made.size());
    int sides = 0;
    for (const std::string& n : made) {
        EXPECT_EQ(std::string::npos, n.find('#')) << n;
        EXPECT_EQ(std::string::npos, n.find(":face ")) << n;
        sides += n.find(":offset(F") != std::string::npos;
    }
    EXPECT_EQ(6, sides);
    EXPECT_EQ(made.end(), std::adjacent_find(made.begin(), made.end()));
    ZY_MODL_rough_offset_data_t got = {};
    ASSERT_EQ(0, ZY_MODL_ask_rough_offset(f, &got));
    std::strcpy(got.text_1, "3");
    ASSERT_EQ(0, ZY_MODL_edit_rough_offset(f, &got));
    ZY_MODL_free_rough_offset_data(&got);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(made, names());
}

TEST_F(RoughOffsetTest, RefusalsLeaveTheModelAsItWas) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t edge = edges(body).at(0);
    std::vector<zy_tag_t> good = {body}, with_edge = {body, edge};
    const size_t n = feature_count();
    const size_t bodies = objects_of_type(70, 0).size();
    struct Row {
        const char* what;
        int want;
        std::vector<zy_tag_t>* entities;
        const char* d;
        const char* tol;
        int count_delta;
        bool long_text;
    };
    const Row rows[] = {
        {"an edge among the entities", 671256, &with_edge, "1", "0.01", 0, false},
        {"a tolerance of 0", 671255, &good, "1", "0", 0, false},
        {"a distance that is no formula", -1, &good, "1+", "0.01", 0, false},
        {"a negative count", 1105004, &good, "1", "0.01", -2, false},
        {"a text over 255 characters", 1105004, &good, "1", "0.01", 0, true},
        {"no entity", 875143, &good, "1", "0.01", -1, false},
    };
    for (const Row& row : rows) {
        ZY_MODL_rough_offset_data_t r = record(row.entities, row.d, row.tol);
        r.num_entities += row.count_delta;
        if (row.long_text) std::memset(r.text_2, '1', sizeof r.text_2);
        zy_tag_t f = 99;
        const int rc = ZY_MODL_create_rough_offset(&r, &f);
        if (row.want < 0)
            EXPECT_NE(0, rc) << row.what;
        else
            EXPECT_EQ(row.want, rc) << row.what;
        EXPECT_EQ(NULL_TAG, f) << row.what;
        EXPECT_EQ(n, feature_count()) << row.what;
        EXPECT_EQ(bodies, objects_of_type(70, 0).size()) << row.what;
        EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0)) << row.what;
    }
    ZY_MODL_rough_offset_data_t r = record(&good, "1");
    zy_tag_t f0 = 99;
    EXPECT_EQ(1105004, ZY_MODL_create_rough_offset(nullptr, &f0));
    EXPECT_EQ(NULL_TAG, f0);
    EXPECT_EQ(1105005, ZY_MODL_create_rough_offset(&r, nullptr));
    EXPECT_EQ(875233, ZY_MODL_edit_rough_offset(NULL_TAG, &r));
    r.entities = nullptr;
    zy_tag_t f = 0;
    EXPECT_EQ(1105004, ZY_MODL_create_rough_offset(&r, &f));
    EXPECT_EQ(1105005, ZY_MODL_edit_rough_offset(f, nullptr));
    EXPECT_EQ(1105005, ZY_MODL_edit_rough_offset(f, &r));
    EXPECT_EQ(1105005, ZY_MODL_ask_rough_offset(NULL_TAG, nullptr));
}

// --- Save and reopen ------------------------------------------------------------------

TEST_F(RoughOffsetTest, SaveAndReopenKeepBothKinds) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t s = scale(1, body, "2", "3", "1", point(0, 0, 0));
    std::vector<zy_tag_t> e = {sphere(10, 100)};
    ZY_MODL_rough_offset_data_t r = record(&e, "2");
    const zy_tag_t o = offset(&r);
    ASSERT_NE(NULL_TAG, s);
    ASSERT_NE(NULL_TAG, o);
    const double vs = volume(body), vo = volume(body_of(o));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<zy_tag_t> feats;
    for (FEAT_record* f : FEAT_ask_features(part_)) feats.push_back(CM_ask_eid_of_object(f));
    zy_tag_t scale_f = NULL_TAG, offset_f = NULL_TAG;
    for (zy_tag_t t : feats) {
        int kind;
        zy_tag_t a, b, c;
        char texts[3][256];
        if (ZY_MODL_ask_scale(t, &kind, &a, &b, &c, texts) == 0) {
            scale_f = t;
            EXPECT_EQ(1, kind);
            EXPECT_STREQ("3", texts[1]);
            EXPECT_NE(NULL_TAG, a);
        }
        ZY_MODL_rough_offset_data_t got = {};
        if (ZY_MODL_ask_rough_offset(t, &got) == 0) {
            offset_f = t;
            EXPECT_STREQ("2", got.text_1);
            ZY_MODL_free_rough_offset_data(&got);
        }
    }
    ASSERT_NE(NULL_TAG, scale_f);
    ASSERT_NE(NULL_TAG, offset_f);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(vs, volume(body_of(scale_f)), 1e-6 * vs);
    EXPECT_NEAR(vo, volume(body_of(offset_f)), 1e-6 * vo);
}

}  // namespace
}  // namespace zyt_modl_scale_test
