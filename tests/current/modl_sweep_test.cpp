// Extrusions: volumes against hand values (straight, oblique, tapered,
// signed into a plate, of a body's edges), an expression edit and update,
// the list and target-body variants, save and reopen, and bad input that
// leaves the part as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "profile_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "near.h"
#include "sweep_fixture.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"

namespace zyt_modl_sweep_test {

namespace {

class SweepTest : public ProfilePlateTest {
protected:
    int extrude(std::vector<zy_tag_t> profile, const char* start, const char* end, const char* taper, double dx,
                double dy, double dz, ZY_FEATURE_SIGNS sign, zy_tag_t* feature,
                ZY_MODL_SWEEP_trim_data_p_t trim = nullptr) {
        char* limits[2] = {s(start), s(end)};
        double region[3] = {0, 0, 0}, dir[3] = {dx, dy, dz};
        zy_tag_t* features = nullptr;
        int n = -1;
        const int rc = ZY_MODL_create_extrusion(profile.data(), static_cast<int>(profile.size()), trim, s(taper),
                                                limits, nullptr, region, false, true, dir, sign, &features, &n);
        if (rc == 0) {
            EXPECT_EQ(1, n);
            if (n == 1) *feature = features[0];
            ZY_free(features);
        }
        return rc;
    }
    double body_volume_of(zy_tag_t feature) { return volume(body_of(feature)); }
};

// The volume of a rectangle a x b extruded h with walls drafted by `deg`.
double sweep_tapered(double a, double b, double h, double deg) {
    const double k = 2 * std::tan(deg * near::kPi / 180);
    return a * b * h - (a + b) * k * h * h / 2 + k * k * h * h * h / 3;
}

struct SweepCase {
    const char* name;
    const char* start;
    const char* end;
    const char* taper;
    double dir[3];
    double volume;
};

class SweepVolumeTest : public SweepTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepVolumeTest, BodyOfItsOwn) {
    const SweepCase& c = GetParam();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(rect(200, 0, 0, 10, 20), c.start, c.end, c.taper, c.dir[0], c.dir[1], c.dir[2],
                         ZY_SIGN_NONE, &f));
    EXPECT_NEAR(c.volume, body_volume_of(f), 1e-6 * c.volume);
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
}

INSTANTIATE_TEST_SUITE_P(
    Extrusions, SweepVolumeTest,
    ::testing::Values(SweepCase{"straight", "0", "5", "0", {0, 0, 1}, 1000},
                      SweepCase{"offset_start", "2", "7", "0", {0, 0, 3}, 1000},
                      SweepCase{"downwards", "-1", "4", "0", {0, 0, -1}, 1000},
                      SweepCase{"oblique", "0", "5*sqrt(2)", "0", {0, 1, 1}, 1000},
                      SweepCase{"tapered", "0", "5", "10", {0, 0, 1}, sweep_tapered(10, 20, 5, 10)},
                      SweepCase{"tapered_downwards", "0", "5", "10", {0, 0, -1}, sweep_tapered(10, 20, 5, 10)}),
    [](const ::testing::TestParamInfo<SweepCase>& i) { return std::string(i.param.name); });

TEST_F(SweepTest, SignsCombineWithThePlate) {
    zy_tag_t cut = NULL_TAG;
    ASSERT_EQ(0, extrude(rect(30, 20, 20, 10, 20), "0", "5", "0", 0, 0, -1, ZY_SIGN_SUBTRACT, &cut));
    EXPECT_EQ(body_, body_of(cut));
    EXPECT_NEAR(kPlate - 1000, volume(body_), 1e-6 * kPlate);
    // Through the target-body variant: a pad on top.
    std::vector<zy_tag_t> p = rect(60, 10, 20, 10, 10);
    char* limits[2] = {s("0"), s("3")};
    double region[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    zy_tag_t* features = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_extrusion1(p.data(), 4, nullptr, s("0"), limits, nullptr, region, false, true, up,
                                           ZY_SIGN_UNITE, body_, &features, &n));
    ASSERT_EQ(1, n);
    ZY_free(features);
    EXPECT_NEAR(kPlate - 1000 + 300, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

TEST_F(SweepTest, EdgesOfTheBodyExtrudeAndFollowIt) {
    // The plate's top edges extruded up: a slab on the plate, whose width
    // follows the plate's when the plate is edited.
    zy_tag_t top = NULL_TAG;
    for (zy_tag_t face : faces(body_)) {
        int type = 0, norm = 0;
        double pt[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(face, &type, pt, d, box, &r, &rd, &norm) == 0 && type == 22 &&
            d[2] * norm > 0.5)
            top = face;
    }
    ASSERT_NE(NULL_TAG, top);
    zy_list_p_t el = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_face_edges(top, &el));
    std::vector<zy_tag_t> edges = take_list(el);
    ASSERT_EQ(4u, edges.size());
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(edges, "0", "h=5", "0", 0, 0, 1, ZY_SIGN_UNITE, &f));
    EXPECT_NEAR(kPlate + 100 * 60 * 5, volume(body_), 1e-6 * kPlate);
    ASSERT_EQ(0, ZY_MODL_edit_exp("h=8"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate + 100 * 60 * 8, volume(body_), 1e-6 * kPlate);
}

// The same of a plate that a pocket cut before: the update finds the
// edges in the plate as the pocket left it.
TEST_F(SweepTest, EdgesOfABodyCutEarlierExtrudeAndFollowIt) {
    zy_tag_t pocket = NULL_TAG;
    ASSERT_EQ(0, extrude(rect(30, 20, 20, 10, 20), "0", "5", "0", 0, 0, -1, ZY_SIGN_SUBTRACT, &pocket));
    // The plate's outer top edges: both ends at its top, on its rim.
    std::vector<zy_tag_t> rim;
    for (zy_tag_t e : edges(body_)) {
        double p[3], q[3];
        int n = 0;
        if (ZY_MODL_ask_edge_verts(e, p, q, &n) != 0 || n != 2) continue;
        auto on_rim = [](const double* v) {
            return std::fabs(v[2] - 20) < 1e-9 && (std::fabs(v[0]) < 1e-9 || std::fabs(v[0] - 100) < 1e-9 ||
                                                   std::fabs(v[1]) < 1e-9 || std::fabs(v[1] - 60) < 1e-9);
        };
        if (on_rim(p) && on_rim(q)) rim.push_back(e);
    }
    ASSERT_EQ(4u, rim.size());
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(rim, "0", "h=5", "0", 0, 0, 1, ZY_SIGN_UNITE, &f));
    EXPECT_NEAR(kPlate - 1000 + 100 * 60 * 5, volume(body_), 1e-6 * kPlate);
    ASSERT_EQ(0, ZY_MODL_edit_exp("h=8"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - 1000 + 100 * 60 * 8, volume(body_), 1e-6 * kPlate);
}

TEST_F(SweepTest, ExpressionEditUpdatesAndKeepsOtherFaces) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(rect(30, 20, 20, 10, 20), "0", "d=5", "0", 0, 0, -1, ZY_SIGN_SUBTRACT, &f));
    std::vector<zy_tag_t> before = faces(body_);
    ASSERT_EQ(0, ZY_MODL_edit_exp("d=8"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - 1600, volume(body_), 1e-6 * kPlate);
    std::vector<zy_tag_t> after = faces(body_);
    EXPECT_EQ(before, after);  // the same faces, by name: the pocket's floor moved
    // An edit that makes no solid fails and leaves the model.
    EXPECT_NE(0, ZY_MODL_edit_exp("d=-1") == 0 ? ZY_MODL_update() : 1);
}

TEST_F(SweepTest, ListVariants) {
    std::vector<zy_tag_t> p = rect(30, 20, 20, 10, 20);
    zy_list_p_t in = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&in));
    for (zy_tag_t t : p) ASSERT_EQ(0, ZY_MODL_put_list_item(in, t));
    char* limits[2] = {s("0"), s("5")};
    double region[3] = {0, 0, 0}, down[3] = {0, 0, -1};
    zy_list_p_t out = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_extruded(in, s("0"), limits, region, down, ZY_SIGN_SUBTRACT, &out));
    EXPECT_EQ(1u, take_list(out).size());
    EXPECT_NEAR(kPlate - 1000, volume(body_), 1e-6 * kPlate);
    std::vector<zy_tag_t> q = rect(60, 10, 20, 10, 10);
    zy_list_p_t in2 = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&in2));
    for (zy_tag_t t : q) ASSERT_EQ(0, ZY_MODL_put_list_item(in2, t));
    double up[3] = {0, 0, 1};
    out = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_extruded1(in2, s("0"), limits, region, up, ZY_SIGN_UNITE, body_, &out));
    EXPECT_EQ(1u, take_list(out).size());
    EXPECT_NEAR(kPlate - 1000 + 500, volume(body_), 1e-6 * kPlate);
    ZY_MODL_delete_list(&in);
    ZY_MODL_delete_list(&in2);
}

TEST_F(SweepTest, TrimRecordSecondArrayIsCleared) {
    zy_tag_t second[1] = {NULL_TAG};
    ZY_MODL_SWEEP_trim_data_t trim{nullptr, 0, 0, second, 1};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(rect(200, 0, 0, 10, 20), "0", "5", "0", 0, 0, 1, ZY_SIGN_NONE, &f, &trim));
    EXPECT_EQ(nullptr, trim.second_objects);
    EXPECT_EQ(0, trim.num_second_objects);
}

TEST_F(SweepTest, SaveReopenKeepsVolumeAndUpdates) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(rect(30, 20, 20, 10, 20), "0", "d=5", "5", 0, 0, -1, ZY_SIGN_SUBTRACT, &f));
    const double v0 = kPlate - sweep_tapered(10, 20, 5, 5);
    EXPECT_NEAR(v0, volume(body_), 1e-6 * kPlate);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t body = NULL_TAG;
    for (tag_t t : objects_of_type(70, 0)) body = t;
    ASSERT_NE(NULL_TAG, body);
    EXPECT_NEAR(v0, volume(body), 1e-6 * kPlate);
    ASSERT_EQ(0, ZY_MODL_edit_exp("d=8"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - sweep_tapered(10, 20, 8, 5), volume(body), 1e-6 * kPlate);
}

TEST_F(SweepTest, BadInputChangesNothing) {
    const std::vector<zy_tag_t> good = rect(30, 20, 20, 10, 20);
    const std::vector<zy_tag_t> open = {good[0], good[1], good[2]};
    const zy_tag_t dead = line(0, 0, 50, 1, 0, 50);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    const zy_tag_t a_face = faces(body_).front();
    char* limits[2] = {s("0"), s("5")};
    char* half[2] = {s("0"), nullptr};
    char* offsets[2] = {s("1"), s("1+")};
    char* reversed[2] = {s("5"), s("0")};
    char* bad[2] = {s("0"), s("5+")};
    double region[3] = {0, 0, 0}, down[3] = {0, 0, -1}, inplane[3] = {1, 0, 0};
    double nan3[3] = {NAN, 0, 0};
    zy_tag_t* fs = nullptr;
    int n = 0;
    auto call = [&](std::vector<zy_tag_t> p, int count, ZY_MODL_SWEEP_trim_data_p_t trim, char* taper, char** lim,
                    char** off, double* reg, double* dir, int sign, zy_tag_t** out, int* cnt) {
        return [=]() mutable {
            // The sign goes straight into the call: a value outside the
            // enumeration is what a C caller can pass.
            return ZY_MODL_create_extrusion(p.empty() ? nullptr : p.data(), count, trim, taper, lim, off, reg, false,
                                            true, dir, static_cast<ZY_FEATURE_SIGNS>(sign), out, cnt);
        };
    };
    ZY_MODL_SWEEP_trim_data_t kind4{nullptr, 0, 4, nullptr, 0}, kind1{nullptr, 0, 1, nullptr, 0};
    const int g = 4;
    expect_failures_change_nothing({
        {"null objects", ZY_ERR_ARG_1, call({}, 4, nullptr, s("0"), limits, nullptr, region, down, 2, &fs, &n)},
        {"no objects", ZY_ERR_ARG_2, call(good, 0, nullptr, s("0"), limits, nullptr, region, down, 2, &fs, &n)},
        {"null taper", ZY_ERR_ARG_4, call(good, g, nullptr, nullptr, limits, nullptr, region, down, 2, &fs, &n)},
        {"null limits", ZY_ERR_ARG_5, call(good, g, nullptr, s("0"), nullptr, nullptr, region, down, 2, &fs, &n)},
        {"null end limit", ZY_ERR_ARG_5, call(good, g, nullptr, s("0"), half, nullptr, region, down, 2, &fs, &n)},
        {"null region", ZY_ERR_ARG_7, call(good, g, nullptr, s("0"), limits, nullptr, nullptr, down, 2, &fs, &n)},
        {"null direction", ZY_ERR_ARG_10, call(good, g, nullptr, s("0"), limits, nullptr, region, nullptr, 2, &fs, &n)},
        {"nan direction", ZY_ERR_ARG_10, call(good, g, nullptr, s("0"), limits, nullptr, region, nan3, 2, &fs, &n)},
        {"sign 7", ZY_ERR_ARG_11, call(good, g, nullptr, s("0"), limits, nullptr, region, down, 7, &fs, &n)},
        {"null features", ZY_ERR_ARG_12, call(good, g, nullptr, s("0"), limits, nullptr, region, down, 2, nullptr, &n)},
        {"null count", ZY_ERR_ARG_13, call(good, g, nullptr, s("0"), limits, nullptr, region, down, 2, &fs, nullptr)},
        {"trim kind 4", 875165, call(good, g, &kind4, s("0"), limits, nullptr, region, down, 2, &fs, &n)},
        {"trim kind 1 without trim objects", 875136, call(good, g, &kind1, s("0"), limits, nullptr, region, down, 2, &fs, &n)},
        {"offset text", -1, call(good, g, nullptr, s("0"), limits, offsets, region, down, 2, &fs, &n)},
        {"open profile", 875136, call(open, 3, nullptr, s("0"), limits, nullptr, region, down, 2, &fs, &n)},
        {"deleted curve", 875008, call({good[0], good[1], good[2], dead}, 4, nullptr, s("0"), limits, nullptr,
                                       region, down, 2, &fs, &n)},
        {"a face", 875052, call({good[0], good[1], good[2], a_face}, 4, nullptr, s("0"), limits, nullptr, region,
                                down, 2, &fs, &n)},
        {"the body", 875052, call({good[0], good[1], good[2], body_}, 4, nullptr, s("0"), limits, nullptr, region,
                                  down, 2, &fs, &n)},
        {"end below start", 671255, call(good, g, nullptr, s("0"), reversed, nullptr, region, down, 2, &fs, &n)},
        {"bad limit text", -1, call(good, g, nullptr, s("0"), bad, nullptr, region, down, 2, &fs, &n)},
        {"direction in the plane", 875136,
         call(good, g, nullptr, s("0"), limits, nullptr, region, inplane, 2, &fs, &n)},
        {"taper of 89 degrees", 875136, call(good, g, nullptr, s("89"), limits, nullptr, region, down, 2, &fs, &n)},
    });
    // The target-body variants.
    std::vector<zy_tag_t> p = good;
    expect_failures_change_nothing({
        {"no target", 875288,
         [&] {
             return ZY_MODL_create_extrusion1(p.data(), 4, nullptr, s("0"), limits, nullptr, region, false, true,
                                              down, ZY_SIGN_SUBTRACT, NULL_TAG, &fs, &n);
         }},
        {"list: null output", ZY_ERR_ARG_7,
         [&] { return ZY_MODL_create_extruded(nullptr, s("0"), limits, region, down, ZY_SIGN_NONE, nullptr); }},
        {"list: empty", -1,
         [&] { zy_list_p_t o = nullptr; return ZY_MODL_create_extruded(nullptr, s("0"), limits, region, down, ZY_SIGN_NONE, &o); }},
        {"list1: null output", ZY_ERR_ARG_8,
         [&] {
             return ZY_MODL_create_extruded1(nullptr, s("0"), limits, region, down, ZY_SIGN_NONE, NULL_TAG, nullptr);
         }},
    });
    EXPECT_EQ(nullptr, fs);
}

}  // namespace

}  // namespace zyt_modl_sweep_test
