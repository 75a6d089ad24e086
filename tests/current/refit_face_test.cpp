// Refit faces and reparameterised sheets: the refit's distance, degrees
// and poles, a planar face refitted exactly, the volume kept within the
// tolerance, the record's codes and round trip, the edit and update, save
// and reopen; sheets of a Coons patch and of a B-spline face's geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/refit.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "level_exports.h"
#include "zy_modl.h"
#include "zy_modl_refit.h"

namespace zyt_refit_face_test {

using assembly_measures::volume_of;
constexpr double kPi = 3.14159265358979323846;

class RefitTest : public FeaturePartTest {
protected:
    ZY_MODL_refit_face_data_t record(zy_tag_t face, double tol) {
        ZY_MODL_refit_face_data_t r{};
        r.face = face;
        r.option_a = 1;
        r.count_a = 5;
        r.count_b = 20;
        r.count_c = 5;
        r.count_d = 20;
        r.value_a = tol;
        r.percent = 50;
        r.value_c = 2;
        return r;
    }
    // The face of a body whose surface kind is `kind` (22 plane, 16 cylinder).
    zy_tag_t face_of_kind(zy_tag_t body, int kind, double z = -1) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, nd = 0;
            double p[3], d[3], box[6], r = 0, rd = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &nd));
            if (pxpsus(f) == kind && (z < 0 || std::fabs(box[5] - z) < 1e-9)) return f;
        }
        return NULL_TAG;
    }
    zy_tag_t cylinder() {
        double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("10"), const_cast<char*>("6"), axis, &f));
        return body_of(f);
    }
};

// The kernel's refit within its limits, for a plane, a cylinder and tight
// limits.
TEST_F(RefitTest, KernelRefitKeepsItsLimits) {
    const zy_tag_t blk = body_of(block("10", "10", "5"));
    const zy_tag_t cyl = cylinder();
    struct Case {
        const char* name;
        zy_tag_t face;
        double tol;
        int degree, segments;
        double max_deviation;
    };
    const Case cases[] = {
        {"plane refits exactly", face_of_kind(blk, 22, 5), 0.001, 3, 10, 1e-9},
        {"cylinder within 1e-3", face_of_kind(cyl, 16), 1e-3, 5, 20, 1e-3},
        {"cylinder within 1e-5", face_of_kind(cyl, 16), 1e-5, 7, 40, 1e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOPO_entity e;
        ASSERT_TRUE(TOPO_ask_face(c.face, &e));
        KN::RefitLimits lim;
        lim.tolerance = c.tol;
        lim.degree_u = lim.degree_v = c.degree;
        lim.segments_u = lim.segments_v = c.segments;
        KN::RefitReport rep;
        const KN::Result r = KN::refit_face(FEAT_ask_body_shape(TOPO_ask_body_of(c.face)), e.index, lim, &rep);
        EXPECT_LE(rep.deviation, c.max_deviation);
        EXPECT_LE(rep.degree_u, c.degree);
        EXPECT_LE(rep.degree_v, c.degree);
        EXPECT_LE(rep.poles_u, (c.degree + 1) * c.segments);
        EXPECT_LE(rep.poles_v, (c.degree + 1) * c.segments);
    }
}

TEST_F(RefitTest, FeatureKeepsTheVolumeWithinTheTolerance) {
    const zy_tag_t cyl = cylinder();
    const double before = volume_of(cyl), area = 2 * kPi * 3 * 10;
    ZY_MODL_refit_face_data_t r = record(face_of_kind(cyl, 16), 1e-3);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_refit_face_feature(&r, &f));
    EXPECT_NE(NULL_TAG, f);
    EXPECT_NEAR(before, volume_of(cyl), 1e-3 * area);
    EXPECT_EQ(1u, [&] {
        unsigned n = 0;
        for (zy_tag_t face : faces(cyl)) n += pxpsus(face) == 43;
        return n;
    }());
    // The plane of a block: exactly.
    const zy_tag_t blk = body_of(block("10", "10", "5", 50, 0, 0));
    ZY_MODL_refit_face_data_t p = record(face_of_kind(blk, 22, 5), 1e-4);
    ASSERT_EQ(0, ZY_MODL_create_refit_face_feature(&p, &f));
    EXPECT_NEAR(500, volume_of(blk), 1e-9);
}

TEST_F(RefitTest, RecordCodesInTheirOrder) {
    const zy_tag_t blk = body_of(block("10", "10", "5"));
    const zy_tag_t top = face_of_kind(blk, 22, 5);
    ZY_MODL_refit_face_objects_t bad_set = {0, nullptr, 5, 0};
    struct Case {
        const char* name;
        void (*change)(ZY_MODL_refit_face_data_t*);
        int code;
    };
    const Case cases[] = {
        {"count_b 501", [](ZY_MODL_refit_face_data_t* r) { r->count_b = 501; }, 875179},
        {"count_a 25", [](ZY_MODL_refit_face_data_t* r) { r->count_a = 25; }, 875179},
        {"count_d 0", [](ZY_MODL_refit_face_data_t* r) { r->count_d = 0; }, 875179},
        {"flag_c 4", [](ZY_MODL_refit_face_data_t* r) { r->flag_c = 4; }, 875179},
        {"option_a 3", [](ZY_MODL_refit_face_data_t* r) { r->option_a = 3; }, 875179},
        {"value_a 0", [](ZY_MODL_refit_face_data_t* r) { r->value_a = 0; }, 875036},
        {"value_a 0 after a bad count", [](ZY_MODL_refit_face_data_t* r) { r->value_a = 0, r->count_b = 501; }, 875179},
        {"percent 101", [](ZY_MODL_refit_face_data_t* r) { r->percent = 101; }, 875179},
        {"value_c -1", [](ZY_MODL_refit_face_data_t* r) { r->value_c = -1; }, 875179},
        {"no face", [](ZY_MODL_refit_face_data_t* r) { r->face = 0; }, 875245},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZY_MODL_refit_face_data_t r = record(top, 0.01);
        c.change(&r);
        zy_tag_t f = 7;
        EXPECT_EQ(c.code, ZY_MODL_create_refit_face_feature(&r, &f));
        EXPECT_EQ(NULL_TAG, f);
    }
    ZY_MODL_refit_face_data_t r = record(edges(blk).front(), 0.01);
    zy_tag_t f = 0;
    EXPECT_EQ(875144, ZY_MODL_create_refit_face_feature(&r, &f));
    r = record(top, 0.01);
    r.objects = &bad_set;
    EXPECT_EQ(875179, ZY_MODL_create_refit_face_feature(&r, &f));
    EXPECT_EQ(875179, ZY_MODL_create_refit_face_feature(nullptr, &f));
    EXPECT_EQ(670079, ZY_MODL_ask_refit_face_feature_data(0x7ffffff0u, &r));
    EXPECT_NEAR(500, volume_of(blk), 1e-9);
}

TEST_F(RefitTest, RoundTripEditAndReopen) {
    const zy_tag_t blk = body_of(block("10", "10", "5"));
    const zy_tag_t cyl = cylinder();
    const zy_tag_t side = face_of_kind(cyl, 16);
    zy_tag_t objs[2] = {blk, side};
    ZY_MODL_refit_face_objects_t set = {2, objs, 3, 1.5};
    ZY_MODL_refit_face_data_t r = record(side, 1e-3);
    r.objects = &set;
    r.flag_b = 2;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_refit_face_feature(&r, &f));
    ZY_MODL_refit_face_data_t got{};
    ASSERT_EQ(0, ZY_MODL_ask_refit_face_feature_data(f, &got));
    EXPECT_NE(NULL_TAG, got.face);
    EXPECT_EQ(50.0, got.percent);
    EXPECT_EQ(2.0, got.value_c);
    EXPECT_EQ(1e-3, got.value_a);
    EXPECT_EQ(20, got.count_b);
    EXPECT_EQ(2, got.flag_b);
    ASSERT_NE(nullptr, got.objects);
    EXPECT_EQ(2, got.objects->num_objects);
    EXPECT_EQ(3, got.objects->kind);
    EXPECT_EQ(1.5, got.objects->value);
    // The edit keeps the feature's face whatever the record names.
    const zy_tag_t face_before = got.face;
    got.face = face_of_kind(blk, 22, 5);
    got.value_a = 1e-2;
    got.count_a = 4;
    ASSERT_EQ(0, ZY_MODL_edit_refit_face_feature(&got, f));
    EXPECT_EQ(face_before, got.face);
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_MODL_free_refit_face_feature_data(&got);
    EXPECT_EQ(NULL_TAG, got.face);
    EXPECT_EQ(nullptr, got.objects);
    ZY_MODL_refit_face_data_t again{};
    ASSERT_EQ(0, ZY_MODL_ask_refit_face_feature_data(f, &again));
    EXPECT_EQ(1e-2, again.value_a);
    EXPECT_EQ(4, again.count_a);
    ZY_MODL_free_refit_face_feature_data(&again);
    // A record without an object set: only the face is cleared.
    ZY_MODL_refit_face_data_t plain = record(side, 0.5);
    ZY_MODL_free_refit_face_feature_data(&plain);
    EXPECT_EQ(NULL_TAG, plain.face);
    EXPECT_EQ(0.5, plain.value_a);
    ZY_MODL_free_refit_face_feature_data(nullptr);

    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    unsigned refitted = 0;
    for (zy_tag_t b : objects_of_type(70, 0))
        for (zy_tag_t face : faces(b)) refitted += pxpsus(face) == 43;
    EXPECT_EQ(1u, refitted);
}

TEST_F(RefitTest, ReparameterisedSheets) {
    // The four sides of a 10 x 10 square: a plane of area 100.
    auto line = [&](double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    };
    zy_tag_t first[2] = {line(0, 0, 10, 0), line(0, 10, 10, 10)};
    zy_tag_t second[2] = {line(0, 0, 0, 10), line(10, 0, 10, 10)};
    const zy_tag_t base = body_of(block("1", "1", "1", 50, 0, 0));
    zy_tag_t some_face = faces(base).front();
    double dir[3] = {0, 0, 1}, values[4] = {1, 1, 1, 1}, zero[4] = {1, 0, 1, 1};
    zy_tag_t sheet = NULL_TAG;
    int out = -1;
    ASSERT_EQ(0, ZY_MODL_create_reparam_sheet(0, 0, 0, 2, first, 2, second, dir, 1, &some_face, values, &sheet, &out));
    ASSERT_NE(NULL_TAG, sheet);
    EXPECT_NEAR(100, HOST_TEST_body_area(sheet), 1e-6);
    // A sheet on the patch's geometry: its parameters run over [0, 1].
    zy_tag_t patch = faces(sheet).front(), again = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_reparam_sheet(0, 1, 0, 1, &patch, 0, nullptr, dir, 1, &some_face, values, &again, &out));
    double uv[4];
    ASSERT_EQ(0, ZY_MODL_ask_face_uv_minmax(faces(again).front(), uv));
    EXPECT_NEAR(0, uv[0], 1e-12);
    EXPECT_NEAR(1, uv[1], 1e-12);
    EXPECT_NEAR(0, uv[2], 1e-12);
    EXPECT_NEAR(1, uv[3], 1e-12);
    EXPECT_NEAR(100, HOST_TEST_body_area(again), 1e-6);
    // The codes, in their order.
    zy_tag_t one[1] = {first[0]};
    double flat[3] = {0, 0, 0};
    EXPECT_EQ(875098, ZY_MODL_create_reparam_sheet(0, 0, 0, 1, one, 1, second, dir, 1, &some_face, values, &sheet, &out));
    EXPECT_EQ(875104, ZY_MODL_create_reparam_sheet(0, 0, 0, 2, first, 1, second, dir, 1, &some_face, values, &sheet, &out));
    EXPECT_EQ(875125, ZY_MODL_create_reparam_sheet(0, 1, 0, 1, &some_face, 0, nullptr, dir, 1, &some_face, values, &sheet, &out));
    EXPECT_EQ(875126, ZY_MODL_create_reparam_sheet(0, 0, 0, 2, first, 2, second, flat, 1, &some_face, values, &sheet, &out));
    EXPECT_EQ(0, ZY_MODL_create_reparam_sheet(1, 0, 0, 2, first, 2, second, flat, 1, &some_face, values, &sheet, &out));
    EXPECT_EQ(875036, ZY_MODL_create_reparam_sheet(0, 0, 0, 2, first, 2, second, dir, 1, &some_face, zero, &sheet, &out));
    EXPECT_EQ(875154, ZY_MODL_create_reparam_sheet(0, 0, 0, 2, first, 2, second, dir, 0, &some_face, values, &sheet, &out));
    EXPECT_EQ(875154, ZY_MODL_create_reparam_sheet(0, 0, 0, 2, first, 2, second, dir, 1, first, values, &sheet, &out));
}

}  // namespace zyt_refit_face_test
