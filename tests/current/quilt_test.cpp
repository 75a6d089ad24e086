// Quilts: a quilt over a cylinder face lies on the cylinder within its
// tolerance; the five types create and read back; resolved targets go
// back into the record; edits, undo, save and reopen; the release frees
// every block; records that cannot be used, each with its code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "legacy_routines.h"
#include "near.h"
#include "zy_curve.h"
#include "zy_legacy_surface.h"
#include "zy_modl.h"
#include "zy_modl_geo.h"
#include "zy_modl_list.h"
#include "zy_modl_quilt.h"
#include "zy_modl_topo.h"

namespace zyt_quilt_test {

class QuiltTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("20"),
                                             const_cast<char*>("20"), dir, &f));
        for (zy_tag_t face : faces(body_of(f))) {
            int t = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_type(face, &t));
            if (t == ZY_MODL_CYLINDRICAL_FACE) side_ = face;
        }
        ASSERT_NE(NULL_TAG, side_);
        driver_ = flat_driver(30);
    }
    // A flat B-surface face in the plane x = x0 over y in [-5, 5], z in [2, 18].
    zy_tag_t flat_driver(double x0) {
        auto zy5440 = ZY_LEGACY_ROUTINE(zy5440);
        const int n = 2, k = 2, flag = 0;
        const double knots[4] = {0, 0, 1, 1};
        const double poles[16] = {x0, -5, 2, 1, x0, 5, 2, 1, x0, -5, 18, 1, x0, 5, 18, 1};
        zy_tag_t face = NULL_TAG;
        zy5440(&n, &n, &k, &k, nullptr, nullptr, &flag, nullptr, &flag, nullptr, knots, knots, poles, &face);
        EXPECT_NE(NULL_TAG, face);
        return face;
    }
    zy_tag_t line(double y0, double z0, double y1, double z1) {
        ZY_CURVE_line_t l = {{30, y0, z0}, {30, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // Two strings of one line each.
    string_list family(zy_tag_t a, zy_tag_t b) {
        string_list l;
        ZY_MODL_create_string_list(2, 2, &l);
        l.sizes[0] = l.sizes[1] = 1;
        l.directions[0] = l.directions[1] = 1;
        l.objects[0] = a, l.objects[1] = b;
        return l;
    }
    // The largest distance from the cylinder of radius 10 of a quilt face's
    // points on a 7 x 7 grid of its parameters.
    double off_cylinder(zy_tag_t feature) {
        const std::vector<zy_tag_t> fs = faces(body_of(feature));
        EXPECT_EQ(1u, fs.size());
        double worst = 0;
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 6; ++j) {
                double uv[2] = {i / 6.0, j / 6.0}, p[3], u1[3], v1[3], u2[3], v2[3], n[3], radii[2];
                EXPECT_EQ(0, ZY_MODL_ask_face_props(fs[0], uv, p, u1, v1, u2, v2, n, radii));
                worst = std::max(worst, std::fabs(std::hypot(p[0], p[1]) - 10));
            }
        return worst;
    }
    ZY_MODL_quilt_type3_t type3() {
        ZY_MODL_quilt_type3_t r{};
        r.num_targets = 1;
        r.targets = &target_;
        target_ = side_;
        for (int i = 0; i < 4; ++i) r.tolerances[i] = const_cast<char*>(kTols[i]);
        r.vector[0] = -1;
        r.driver = driver_;
        return r;
    }
    static constexpr const char* kTols[4] = {"0.001", "5", "0.001", "30"};
    zy_tag_t side_ = NULL_TAG, driver_ = NULL_TAG, target_ = NULL_TAG;
};

TEST_F(QuiltTest, QuiltOverACylinderFaceLiesOnIt) {
    ZY_MODL_quilt_type3_t r = type3();
    ZY_MODL_quilt_data_u u;
    u.type3 = &r;
    zy_tag_t f = NULL_TAG;
    int info = -1;
    ASSERT_EQ(0, ZY_MODL_create_quilt(3, &u, &f, &info));
    EXPECT_EQ(400, info);
    EXPECT_LT(off_cylinder(f), 1e-3);
    int type = 0;
    ASSERT_EQ(0, ZY_MODL_ask_quilt_type(f, &type));
    EXPECT_EQ(3, type);
    // Along the driver's normal (type 4, +X), moved by 2 along it: on the cylinder of 12.
    ZY_MODL_quilt_type4_t r4{};
    r4.num_targets = 1;
    r4.targets = &target_;
    for (int i = 0; i < 4; ++i) r4.tolerances[i] = const_cast<char*>(kTols[i]);
    r4.projection_value = const_cast<char*>("2");
    r4.driver = driver_;
    u.type4 = &r4;
    ASSERT_EQ(0, ZY_MODL_create_quilt(4, &u, &f, &info));
    const std::vector<zy_tag_t> fs = faces(body_of(f));
    ASSERT_EQ(1u, fs.size());
    double uv[2] = {0.5, 0.5}, p[3], u1[3], v1[3], u2[3], v2[3], n[3], radii[2];
    ASSERT_EQ(0, ZY_MODL_ask_face_props(fs[0], uv, p, u1, v1, u2, v2, n, radii));
    EXPECT_NEAR(12, std::hypot(p[0], p[1]), 1e-3);
}

TEST_F(QuiltTest, EveryTypeCreatesAndReadsBack) {
    const long blocks = HOST_TEST_live_blocks();
    zy_tag_t body_target = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_face_body(side_, &body_target));
    const zy_tag_t a = line(-5, 2, 5, 2), b = line(-5, 18, 5, 18), c = line(-5, 2, -5, 18), d = line(5, 2, 5, 18);
    string_list f1 = family(a, b), f2 = family(c, d);
    for (int type = 1; type <= 5; ++type) {
        SCOPED_TRACE(type);
        zy_tag_t targets[1] = {side_};
        char* tols[4];
        for (int i = 0; i < 4; ++i) tols[i] = const_cast<char*>(kTols[i]);
        ZY_MODL_quilt_type1_t r1{0, 1, targets, {tols[0], tols[1], tols[2], tols[3]}, {-1, 0, 0}, &f1, &f2};
        ZY_MODL_quilt_type2_t r2{0, 1, targets, {tols[0], tols[1], tols[2], tols[3]}, const_cast<char*>("0"), &f1, &f2};
        ZY_MODL_quilt_type3_t r3 = type3();
        ZY_MODL_quilt_type4_t r4{1, 1, targets, {tols[0], tols[1], tols[2], tols[3]}, nullptr, driver_};
        ZY_MODL_quilt_type5_t r5{driver_, {tols[0], tols[1], tols[2], tols[3]}};
        ZY_MODL_quilt_data_u u;
        switch (type) {
            case 1: u.type1 = &r1; break;
            case 2: u.type2 = &r2; break;
            case 3: u.type3 = &r3; break;
            case 4: u.type4 = &r4; break;
            default: u.type5 = &r5; break;
        }
        zy_tag_t f = NULL_TAG;
        int info = -1;
        ASSERT_EQ(0, ZY_MODL_create_quilt(type, &u, &f, &info));
        EXPECT_EQ(type == 5 ? 0 : type == 4 ? 1600 : 400, info);
        if (type != 5) { EXPECT_LT(off_cylinder(f), 1e-3); }
        int got = 0;
        ZY_MODL_quilt_data_u back;
        back.type1 = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_quilt(f, &got, &back));
        EXPECT_EQ(type, got);
        switch (type) {
            case 1:
                EXPECT_EQ(2, back.type1->curves_1->count);
                EXPECT_EQ(b, back.type1->curves_1->objects[1]);
                EXPECT_EQ(-1.0, back.type1->vector[0]);
                EXPECT_STREQ("0.001", back.type1->tolerances[0]);
                break;
            case 2: EXPECT_STREQ("0", back.type2->projection_value); break;
            case 3:
                EXPECT_EQ(driver_, back.type3->driver);
                ASSERT_EQ(1, back.type3->num_targets);
                EXPECT_EQ(side_, back.type3->targets[0]);
                break;
            case 4:
                EXPECT_EQ(1, back.type4->option);
                EXPECT_STREQ("0", back.type4->projection_value);  // a missing text is "0"
                break;
            default: EXPECT_STREQ("30", back.type5->tolerances[3]); break;
        }
        EXPECT_EQ(0, ZY_MODL_free_quilt(got, &back));
    }
    ZY_MODL_free_string_list(&f1);
    ZY_MODL_free_string_list(&f2);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(QuiltTest, ResolvedTargetsEditUndoSaveAndReopen) {
    // A sheet of one face stands for its face, which goes back into the record.
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_face_body(driver_, &sheet));
    ZY_MODL_quilt_type5_t r5{sheet, {const_cast<char*>("0.01"), const_cast<char*>("5"), const_cast<char*>("0.01"),
                                     const_cast<char*>("30")}};
    ZY_MODL_quilt_data_u u;
    u.type5 = &r5;
    zy_tag_t f5 = NULL_TAG;
    int info = 0;
    ASSERT_EQ(0, ZY_MODL_create_quilt(7, &u, &f5, &info));  // type 7 is taken as 5
    const zy_tag_t other = flat_driver(-30);  // made before the quilt that will read it
    ZY_MODL_quilt_type3_t r = type3();
    u.type3 = &r;
    zy_tag_t f = NULL_TAG;
    // A solid is no target (it has three faces); a sheet of one face stands
    // for its face, which goes back into the record.
    ASSERT_EQ(0, ZY_MODL_ask_face_body(side_, &target_));
    EXPECT_EQ(1105005, ZY_MODL_create_quilt(3, &u, &f, &info));
    const zy_tag_t flat = flat_driver(0);
    ASSERT_EQ(0, ZY_MODL_ask_face_body(flat, &target_));
    ASSERT_EQ(0, ZY_MODL_create_quilt(3, &u, &f, &info));
    EXPECT_EQ(flat, target_);
    target_ = side_;
    ASSERT_EQ(0, ZY_MODL_create_quilt(3, &u, &f, &info));
    // The edit: a driver nearer the axis on the other side, along +X.
    r.driver = other;
    r.vector[0] = 1;
    ASSERT_EQ(0, ZY_MODL_edit_quilt(3, &u, f));
    const std::vector<zy_tag_t> fs = faces(body_of(f));
    ASSERT_EQ(1u, fs.size());
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(fs[0], box));
    EXPECT_LT(box[3], -8);  // on the far side now
    // An edit the builder refuses (a vector that misses the face) is rolled back.
    r.vector[0] = 0, r.vector[1] = 0, r.vector[2] = 1;
    EXPECT_EQ(875124, ZY_MODL_edit_quilt(3, &u, f));
    // A driver made after the quilt cannot be read by it.
    r.driver = flat_driver(40);
    r.vector[0] = -1, r.vector[2] = 0;
    EXPECT_EQ(875052, ZY_MODL_edit_quilt(3, &u, f));
    ZY_MODL_quilt_data_u back;
    int type = 0;
    ASSERT_EQ(0, ZY_MODL_ask_quilt(f, &type, &back));
    EXPECT_EQ(1.0, back.type3->vector[0]);
    EXPECT_EQ(other, back.type3->driver);
    ZY_MODL_free_quilt(type, &back);
    // Saved and opened again: the quilt's type and record come back.
    ASSERT_NE(NULL_TAG, reopen());
    int quilts = 0;
    for (zy_tag_t t : objects_of_type(205)) {
        int qt = 0;
        if (ZY_MODL_ask_quilt_type(t, &qt) == 0) {
            ++quilts;
            EXPECT_TRUE(qt == 3 || qt == 5);
        }
    }
    EXPECT_EQ(3, quilts);
}

TEST_F(QuiltTest, RecordsThatCannotBeUsed) {
    const zy_tag_t blk_feature = block("5", "5", "5", 50, 0, 0);
    const size_t features = objects_of_type(205).size();
    const long blocks = HOST_TEST_live_blocks();
    struct Row {
        const char* name;
        void (*change)(ZY_MODL_quilt_type3_t*, zy_tag_t);
        int code;
    } rows[] = {
        {"option 4", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->option = 4; }, 1105005},
        {"option -1", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->option = -1; }, 1105005},
        {"a zero vector", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->vector[0] = 0; }, 1105005},
        {"no targets", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->num_targets = 0; }, 1105005},
        {"a null target array", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->targets = nullptr; }, 1105005},
        {"a driver that is no B-surface", [](ZY_MODL_quilt_type3_t* r, zy_tag_t side) { r->driver = side; }, 1105005},
        {"no driver", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->driver = 0; }, 1105005},
        {"a text that does not evaluate", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->tolerances[2] = const_cast<char*>("1+"); }, 1105005},
        {"a null text", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->tolerances[0] = nullptr; }, 1105005},
        {"a zero tolerance", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->tolerances[0] = const_cast<char*>("0"); }, 875036},
        {"an angle of 91", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->tolerances[1] = const_cast<char*>("91"); }, 875036},
        {"a vector that misses", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->vector[0] = 0, r->vector[2] = 1; }, 875124},
        {"a tight distance", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->tolerances[0] = const_cast<char*>("1e-12"); }, 875128},
        {"a tight angle", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->tolerances[1] = const_cast<char*>("1e-9"); }, 875126},
        {"a tight smoothness", [](ZY_MODL_quilt_type3_t* r, zy_tag_t) { r->tolerances[3] = const_cast<char*>("0.5"); }, 875127},
    };
    for (const Row& row : rows) {
        ZY_MODL_quilt_type3_t r = type3();
        row.change(&r, side_);
        ZY_MODL_quilt_data_u u;
        u.type3 = &r;
        zy_tag_t f = 99;
        EXPECT_EQ(row.code, ZY_MODL_create_quilt(3, &u, &f, nullptr)) << row.name;
        EXPECT_EQ(NULL_TAG, f) << row.name;
    }
    ZY_MODL_quilt_data_u none;
    none.type3 = nullptr;
    zy_tag_t f = 0;
    EXPECT_EQ(1105005, ZY_MODL_create_quilt(3, &none, &f, nullptr));
    EXPECT_EQ(1105005, ZY_MODL_create_quilt(3, nullptr, &f, nullptr));
    // Type 5: no targets needed, the vector not looked at.
    ZY_MODL_quilt_type1_t one_family{};
    string_list one;
    ZY_MODL_create_string_list(1, 1, &one);
    one.sizes[0] = 1, one.objects[0] = line(-5, 2, 5, 2);
    one_family.curves_1 = one_family.curves_2 = &one;
    one_family.num_targets = 1, one_family.targets = &target_, one_family.vector[0] = -1;
    for (int i = 0; i < 4; ++i) one_family.tolerances[i] = const_cast<char*>(kTols[i]);
    none.type1 = &one_family;
    EXPECT_EQ(1105005, ZY_MODL_create_quilt(1, &none, &f, nullptr));  // a family of one string
    ZY_MODL_free_string_list(&one);
    EXPECT_EQ(features, objects_of_type(205).size());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // Not a quilt.
    int type = 0;
    EXPECT_EQ(1105004, ZY_MODL_ask_quilt_type(blk_feature, &type));
    EXPECT_EQ(1105004, ZY_MODL_ask_quilt(blk_feature, &type, &none));
    EXPECT_EQ(1105006, ZY_MODL_edit_quilt(3, &none, blk_feature));
    EXPECT_EQ(1105006, ZY_MODL_edit_quilt(3, &none, 0));
    EXPECT_EQ(0, ZY_MODL_free_quilt(3, nullptr));
}

}  // namespace zyt_quilt_test
