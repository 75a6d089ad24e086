// Extrusions beyond the plain prism: profiles with holes, thin walls of
// offset profiles, open profiles giving sheets, trims up to faces and
// bodies, sweeps along paths, one feature per outline, the datum-axis and
// sketch-normal directions; volumes against hand values, rollback, save
// and reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "profile_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_sket.h"

namespace zyt_modl_extrude_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class ExtrudeTest : public ProfilePlateTest {
protected:
    static std::vector<zy_tag_t> join(std::vector<zy_tag_t> a, const std::vector<zy_tag_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // ZY_MODL_create_extrusion with offsets; the one feature, or 0.
    int extrude(std::vector<zy_tag_t> p, const char* start, const char* end, const double dir[3],
                ZY_FEATURE_SIGNS sign, zy_tag_t* feature, ZY_MODL_SWEEP_trim_data_p_t trim = nullptr,
                const char* off0 = nullptr, const char* off1 = nullptr, const char* taper = "0") {
        char* limits[2] = {s(start), s(end)};
        char* offsets[2] = {s(off0), s(off1)};
        double region[3] = {0, 0, 0}, d[3] = {dir[0], dir[1], dir[2]};
        zy_tag_t* features = nullptr;
        int n = -1;
        const int rc = ZY_MODL_create_extrusion(p.data(), static_cast<int>(p.size()), trim, s(taper), limits,
                                                offsets, region, false, true, d, sign, &features, &n);
        if (rc == 0) {
            EXPECT_EQ(1, n);
            *feature = n == 1 ? features[0] : NULL_TAG;
            ZY_free(features);
        }
        return rc;
    }
    // The planar face of a body whose outward normal is along z (`up`) at
    // height z.
    zy_tag_t flat_face(zy_tag_t body, bool up, double z) {
        for (zy_tag_t face : faces(body)) {
            int type = 0, norm = 0;
            double pt[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(face, &type, pt, d, box, &r, &rd, &norm) == 0 && type == 22 &&
                (d[2] * norm > 0.5) == up && std::fabs(d[2]) > 0.5 && std::fabs(box[2] - z) < 1e-6)
                return face;
        }
        return NULL_TAG;
    }
    double area(zy_tag_t body) { return KN::mass_props(FEAT_ask_body_shape(body)).area; }
    const double down[3] = {0, 0, -1}, up[3] = {0, 0, 1};
};

// Profiles of the volume table.
enum ExtrudeProfile { profile_holed, profile_island, profile_line, profile_rect };

struct ExtrudeCase {
    const char* name;
    ExtrudeProfile profile;
    const char* offsets[2];
    double volume;  // extruded 5 along +z
};

class ExtrudeVolumeTest : public ExtrudeTest, public ::testing::WithParamInterface<ExtrudeCase> {};

TEST_P(ExtrudeVolumeTest, BodyOfItsOwn) {
    const ExtrudeCase& c = GetParam();
    std::vector<zy_tag_t> p;
    switch (c.profile) {
        case profile_holed: p = join(rect(200, 0, 0, 10, 20), rect(203, 5, 0, 4, 4)); break;
        case profile_island:
            p = join(join(rect(200, 0, 0, 20, 20), rect(205, 5, 0, 10, 10)), rect(208, 8, 0, 4, 4));
            break;
        case profile_line: p = {line(200, 0, 0, 210, 0, 0)}; break;
        case profile_rect: p = rect(200, 0, 0, 10, 20); break;
    }
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(p, "0", "5", up, ZY_SIGN_NONE, &f, nullptr, c.offsets[0], c.offsets[1]));
    EXPECT_NEAR(c.volume, volume(body_of(f)), 1e-5 * c.volume);
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
}

// Offset walls: outward by d adds the perimeter times d and the round
// corners' pi d^2; inward by d takes (a - 2d)(b - 2d) off.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ExtrudeVolumeTest,
    ::testing::Values(ExtrudeCase{"hole", profile_holed, {nullptr, nullptr}, (200 - 16) * 5},
                      ExtrudeCase{"island_in_hole", profile_island, {nullptr, nullptr}, (400 - 100 + 16) * 5},
                      ExtrudeCase{"wall_outward", profile_rect, {"0", "1"}, (60 + kPi) * 5},
                      ExtrudeCase{"wall_inward", profile_rect, {"-1", "0"}, (200 - 8 * 18) * 5},
                      ExtrudeCase{"wall_both_ways", profile_rect, {"1", "-1"}, (200 + 60 + kPi - 8 * 18) * 5},
                      ExtrudeCase{"equal_offsets_no_wall", profile_rect, {"2", "2"}, 200 * 5},
                      ExtrudeCase{"wall_of_a_line", profile_line, {"0", "2"}, 10 * 2 * 5},
                      ExtrudeCase{"wall_of_holed", profile_holed, {"-1", "0"},
                                  // the face less its offset: 8 x 18 less the hole
                                  // grown by 1 (16 + 16 + pi)
                                  (200 - 16 - (8 * 18 - (32 + kPi))) * 5}),
    [](const ::testing::TestParamInfo<ExtrudeCase>& i) { return std::string(i.param.name); });

TEST_F(ExtrudeTest, OpenProfileGivesASheetOfKnownArea) {
    // An L of 10 and 20 extruded 5: walls of 50 and 100.
    const std::vector<zy_tag_t> l = {line(200, 20, 0, 200, 0, 0), line(200, 0, 0, 210, 0, 0)};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(l, "0", "5", up, ZY_SIGN_NONE, &f));
    const zy_tag_t sheet = body_of(f);
    int type = 0;
    ASSERT_EQ(0, ZY_MODL_ask_body_type(sheet, &type));
    EXPECT_EQ(5602, type);
    EXPECT_NEAR(150, area(sheet), 1e-6);
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
}

// Trims: a rectangle 10 x 10 at z = 50 above the plate (top at 20,
// bottom at 0) runs down whatever its end limit says.
struct TrimCase {
    const char* name;
    int kind;
    int bounds;  // 0 top face, 1 the plate body, 2 top and bottom faces, 3 none
    double start_z;
    ZY_FEATURE_SIGNS sign;
    double tool_volume;  // of the feature's body (sign none) or taken off the plate
};

class ExtrudeTrimTest : public ExtrudeTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(ExtrudeTrimTest, ReachesItsBounds) {
    const TrimCase& c = GetParam();
    const zy_tag_t top = flat_face(body_, true, 20), bottom = flat_face(body_, false, 0);
    ASSERT_NE(NULL_TAG, top);
    ASSERT_NE(NULL_TAG, bottom);
    std::vector<zy_tag_t> bounds;
    if (c.bounds == 0) bounds = {top};
    if (c.bounds == 1) bounds = {body_};
    if (c.bounds == 2) bounds = {top, bottom};
    ZY_MODL_SWEEP_trim_data_t trim{bounds.empty() ? nullptr : bounds.data(), static_cast<int>(bounds.size()), c.kind,
                                   nullptr, 0};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(rect(30, 20, c.start_z, 10, 10), "0", "2", down, c.sign, &f, &trim));
    if (c.sign == ZY_SIGN_NONE) {
        EXPECT_NEAR(c.tool_volume, volume(body_of(f)), 1e-6 * c.tool_volume);
        EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
    } else {
        EXPECT_NEAR(kPlate - c.tool_volume, volume(body_), 1e-6 * kPlate);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExtrudeTrimTest,
    ::testing::Values(TrimCase{"up_to_face", 1, 0, 50, ZY_SIGN_NONE, 30 * 100},
                      TrimCase{"up_to_body", 1, 1, 50, ZY_SIGN_NONE, 30 * 100},
                      TrimCase{"between_faces", 2, 2, 50, ZY_SIGN_NONE, 20 * 100},
                      TrimCase{"through_the_target", 3, 3, 20, ZY_SIGN_SUBTRACT, 20 * 100},
                      TrimCase{"through_a_face", 3, 2, 30, ZY_SIGN_NONE, 31 * 100}),
    [](const ::testing::TestParamInfo<TrimCase>& i) { return std::string(i.param.name); });

// An edited profile curve builds the sweep again at the next update, and
// the wall of the curve left alone keeps its tag.
TEST_F(ExtrudeTest, EditedProfileCurveRebuildsAtTheUpdate) {
    const zy_tag_t first = line(200, 20, 0, 200, 0, 0), second = line(200, 0, 0, 210, 0, 0);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude({first, second}, "0", "5", up, ZY_SIGN_NONE, &f));
    const zy_tag_t sheet = body_of(f);
    ASSERT_NEAR(150, area(sheet), 1e-6);
    const std::vector<zy_tag_t> before = faces(sheet);
    // Each wall's box (x min, y min, z min, x max, y max, z max).
    const auto box_of = [](zy_tag_t face) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6] = {}, r = 0, rd = 0;
        EXPECT_EQ(0, ZY_MODL_ask_face_data(face, &type, p, d, box, &r, &rd, &norm));
        return std::vector<double>(box, box + 6);
    };
    zy_tag_t along_y = NULL_TAG, along_x = NULL_TAG;
    for (zy_tag_t t : before) (box_of(t)[4] > 10 ? along_y : along_x) = t;
    ASSERT_NE(NULL_TAG, along_y);
    ASSERT_NE(NULL_TAG, along_x);
    const std::vector<double> along_y_box = box_of(along_y);
    const ZY_CURVE_line_t longer{{200, 0, 0}, {220, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(second, &longer));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(200, area(sheet), 1e-6);
    const std::vector<zy_tag_t> after = faces(sheet);
    int kept = 0;
    for (zy_tag_t t : after) kept += std::count(before.begin(), before.end(), t) > 0;
    EXPECT_EQ(2, kept) << "both walls keep their tags (named by their curves)";
    // Each tag still answers its own wall: the untouched one as it was, the
    // edited one now reaching x = 220.
    const std::vector<double> y_now = box_of(along_y), x_now = box_of(along_x);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(along_y_box[i], y_now[i], 1e-6) << "untouched wall, box value " << i;
    EXPECT_NEAR(200, x_now[0], 1e-6);
    EXPECT_NEAR(220, x_now[3], 1e-6);
}

// The tool a feature last built is kept for the session only, but undo
// gives back the tool of the state it restores (what reads the tool, a
// mirror set or the knowledge language's tool volume, sees that state).
TEST_F(ExtrudeTest, UndoGivesAFeatureTheToolOfTheStateItRestores) {
    const zy_tag_t first = line(200, 20, 0, 200, 0, 0), second = line(200, 0, 0, 210, 0, 0);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude({first, second}, "0", "5", up, ZY_SIGN_NONE, &f));
    const auto tool_area = [f] {
        const FEAT_record* r = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(f));
        return r && !r->tool.IsNull() ? KN::mass_props(r->tool).area : -1.0;
    };
    ASSERT_NEAR(150, tool_area(), 1e-6);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "longer", &error);
    ASSERT_NE(0, mark);
    const ZY_CURVE_line_t longer{{200, 0, 0}, {220, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(second, &longer));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(200, tool_area(), 1e-6);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    UNDO_QV_delete_mark(mark, nullptr);
    EXPECT_NEAR(150, area(body_of(f)), 1e-6);
    EXPECT_NEAR(150, tool_area(), 1e-6);
}

TEST_F(ExtrudeTest, RingCutThroughThePlateLeavesItsCore) {
    // Both squares run the same way round: the inner one is still a hole.
    auto square = [&](double x, double y, double a) {
        return std::vector<zy_tag_t>{line(x, y, 40, x + a, y, 40), line(x + a, y, 40, x + a, y + a, 40),
                                     line(x + a, y + a, 40, x, y + a, 40), line(x, y + a, 40, x, y, 40)};
    };
    ZY_MODL_SWEEP_trim_data_t through{nullptr, 0, 3, nullptr, 0};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(join(square(10, 10, 20), square(15, 15, 10)), "0", "1", down, ZY_SIGN_SUBTRACT, &f, &through));
    // The plate keeps a square hole; the core inside the ring is a piece
    // of its own.
    EXPECT_NEAR(kPlate - 400 * 20, volume(body_), 1e-6 * kPlate);
    double total = 0;
    for (tag_t b : objects_of_type(70, 0)) total += volume(b);
    EXPECT_NEAR(kPlate - 300 * 20, total, 1e-6 * kPlate);
}

TEST_F(ExtrudeTest, TrimFollowsItsFaceAndSurvivesReopen) {
    // A post from z = 50 down to the top of a block whose height is an
    // expression: it follows the block's top.
    const zy_tag_t post = body_of(block("50", "50", "th=10", 300, 0, 0));
    const zy_tag_t top = flat_face(post, true, 10);
    ASSERT_NE(NULL_TAG, top);
    ZY_MODL_SWEEP_trim_data_t trim{const_cast<zy_tag_t*>(&top), 1, 1, nullptr, 0};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, extrude(rect(310, 10, 50, 10, 10), "0", "1", down, ZY_SIGN_NONE, &f, &trim));
    EXPECT_NEAR(40 * 100, volume(body_of(f)), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp("th=15"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(35 * 100, volume(body_of(f)), 1e-6);
    ASSERT_NE(NULL_TAG, reopen());
    double total = 0;
    for (tag_t b : objects_of_type(70, 0)) total += volume(b);
    EXPECT_NEAR(kPlate + 50 * 50 * 15 + 35 * 100, total, 1e-6 * kPlate);
    ASSERT_EQ(0, ZY_MODL_edit_exp("th=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    total = 0;
    for (tag_t b : objects_of_type(70, 0)) total += volume(b);
    EXPECT_NEAR(kPlate + 50 * 50 * 20 + 30 * 100, total, 1e-6 * kPlate);
}

TEST_F(ExtrudeTest, ThreeOutlinesGiveThreeFeaturesInOrder) {
    // Rectangles of areas 10, 20 and 30, their curves interleaved.
    const std::vector<zy_tag_t> a = rect(200, 0, 0, 1, 10), b = rect(210, 0, 0, 2, 10), c = rect(220, 0, 0, 3, 10);
    std::vector<zy_tag_t> p;
    for (size_t i = 0; i < 4; ++i) p.insert(p.end(), {a[i], b[3 - i], c[i]});
    char* limits[2] = {s("0"), s("5")};
    double region[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
    zy_tag_t* fs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_extrusion2(p.data(), 12, nullptr, s("0"), limits, nullptr, region, false, true, dir,
                                           ZY_SIGN_NONE, &fs, &n));
    ASSERT_EQ(3, n);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(50.0 * (i + 1), volume(body_of(fs[i])), 1e-6) << i;
    ZY_free(fs);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    // The list variant: a list of the three features.
    zy_list_p_t in = nullptr, out = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&in));
    for (zy_tag_t t : join(rect(300, 0, 0, 1, 1), rect(310, 0, 0, 1, 1))) ASSERT_EQ(0, ZY_MODL_put_list_item(in, t));
    ASSERT_EQ(0, ZY_MODL_create_extruded2(in, s("0"), limits, region, dir, ZY_SIGN_NONE, &out));
    EXPECT_EQ(2u, take_list(out).size());
    ZY_MODL_delete_list(&in);
}

TEST_F(ExtrudeTest, OutlinesFailingLeaveThePartAsItWas) {
    const std::vector<zy_tag_t> good = join(rect(30, 20, 20, 10, 10), rect(60, 20, 20, 10, 10));
    // The second outline open: the first feature made is taken back too.
    std::vector<zy_tag_t> half_open = rect(30, 20, 20, 10, 10);
    const std::vector<zy_tag_t> r2 = rect(60, 20, 20, 10, 10);
    half_open.insert(half_open.end(), r2.begin(), r2.begin() + 3);
    std::vector<zy_tag_t> with_face = good;
    with_face.push_back(faces(body_).front());
    char* limits[2] = {s("0"), s("5")};
    double region[3] = {0, 0, 0}, dir[3] = {0, 0, -1};
    zy_tag_t* fs = reinterpret_cast<zy_tag_t*>(&region);  // must be cleared
    int n = 7;
    auto call = [&](std::vector<zy_tag_t>& p) {
        return [&] {
            return ZY_MODL_create_extrusion2(p.data(), static_cast<int>(p.size()), nullptr, s("0"), limits, nullptr,
                                             region, false, true, dir, ZY_SIGN_SUBTRACT, &fs, &n);
        };
    };
    ZY_MODL_SWEEP_trim_data_t kind5{nullptr, 0, 5, nullptr, 0};
    expect_failures_change_nothing({
        {"the sort fails", 875052, call(with_face)},
        {"an outline fails", 875136, call(half_open)},
        {"trim kind 5", 875165,
         [&] {
             return ZY_MODL_create_extrusion2(const_cast<zy_tag_t*>(good.data()), 8, &kind5, s("0"), limits, nullptr, region, false, true, dir, ZY_SIGN_SUBTRACT,
                                              &fs, &n);
         }},
    });
    EXPECT_EQ(nullptr, fs);
    EXPECT_EQ(0, n);
    // The list variant hands back no list.
    zy_list_p_t in = nullptr, out = reinterpret_cast<zy_list_p_t>(&region);
    ASSERT_EQ(0, ZY_MODL_create_list(&in));
    for (zy_tag_t t : with_face) ASSERT_EQ(0, ZY_MODL_put_list_item(in, t));
    EXPECT_EQ(875052, ZY_MODL_create_extruded2(in, s("0"), limits, region, dir, ZY_SIGN_SUBTRACT, &out));
    EXPECT_EQ(nullptr, out);
    ZY_MODL_delete_list(&in);
}

TEST_F(ExtrudeTest, AlongAPath) {
    // A square of 2 x 2 about the start of a path: a line of 10 then a
    // quarter circle of radius 10 (Pappus: area times the path's length).
    const std::vector<zy_tag_t> sq = {line(0 + 200, -1, -1, 200, 1, -1), line(200, 1, -1, 200, 1, 1),
                                      line(200, 1, 1, 200, -1, 1), line(200, -1, 1, 200, -1, -1)};
    ZY_CURVE_arc_t arc{};
    zy_tag_t matrix = NULL_TAG;
    const double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(m, &matrix));
    arc.matrix_tag = matrix;
    arc.start_angle = -kPi / 2;
    arc.end_angle = 0;
    arc.arc_center[0] = 210;
    arc.arc_center[1] = 10;
    arc.radius = 10;
    zy_tag_t bend = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &bend));
    std::vector<zy_tag_t> path = {bend, line(200, 0, 0, 210, 0, 0)};
    double region[3] = {0, 0, 0};
    zy_tag_t* fs = nullptr;
    int n = 0;
    std::vector<zy_tag_t> p = sq;
    ASSERT_EQ(0, ZY_MODL_create_extrusion_path(p.data(), 4, path.data(), 2, nullptr, nullptr, region, false, true,
                                               ZY_SIGN_NONE, &fs, &n));
    ASSERT_EQ(1, n);
    EXPECT_NEAR(4 * (10 + 5 * kPi), volume(body_of(fs[0])), 1e-4);
    ZY_free(fs);
    // The list variant, its fourth argument not read, subtracting a
    // straight run through the plate.
    const std::vector<zy_tag_t> sq2 = rect(49, 29, 30, 2, 2);
    zy_list_p_t pl = nullptr, al = nullptr, out = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&pl));
    ASSERT_EQ(0, ZY_MODL_create_list(&al));
    for (zy_tag_t t : sq2) ASSERT_EQ(0, ZY_MODL_put_list_item(pl, t));
    ASSERT_EQ(0, ZY_MODL_put_list_item(al, line(50, 30, 30, 50, 30, -10)));
    ASSERT_EQ(0, ZY_MODL_create_extruded_path1(pl, al, region, nullptr, ZY_SIGN_SUBTRACT, body_, &out));
    EXPECT_EQ(1u, take_list(out).size());
    EXPECT_NEAR(kPlate - 4 * 20, volume(body_), 1e-6 * kPlate);
    ZY_MODL_delete_list(&pl);
    ZY_MODL_delete_list(&al);
}

TEST_F(ExtrudeTest, AlongADatumAxisWhichItFollows) {
    tag_t axis_feature = NULL_TAG, axis = NULL_TAG, plane_feature = NULL_TAG, plane = NULL_TAG;
    const double a0[3] = {0, 0, 0}, a1[3] = {0, 0, 7};
    ASSERT_EQ(0, ABS_DAXIS_create_frec(a0, a1, &axis_feature, &axis));
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ABS_DPLANE_create_frec(a0, rows, &plane_feature, &plane));
    std::vector<zy_tag_t> p = rect(200, 0, 0, 10, 20);
    char* limits[2] = {s("0"), s("5")};
    double region[3] = {0, 0, 0};
    zy_tag_t* fs = nullptr;
    int n = 0;
    EXPECT_EQ(875083, ZY_MODL_create_extrusion_dir(p.data(), 4, nullptr, ZY_MODL_SWEEP_TRIM_NONE, s("0"), limits,
                                                   nullptr, region, false, true, plane, ZY_SIGN_NONE, &fs, &n));
    ASSERT_EQ(0, ZY_MODL_create_extrusion_dir(p.data(), 4, nullptr, ZY_MODL_SWEEP_TRIM_NONE, s("0"), limits, nullptr,
                                              region, false, true, axis, ZY_SIGN_NONE, &fs, &n));
    ASSERT_EQ(1, n);
    const zy_tag_t feature = fs[0];
    ZY_free(fs);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_of(feature), box));
    EXPECT_NEAR(5, box[5], 1e-6);
    // The axis is now an input: its feature is a parent of the extrusion.
    const std::vector<tag_t> parents = FEAT_ask_parents(*CM_ask_object_of_eid(feature));
    EXPECT_NE(parents.end(), std::find(parents.begin(), parents.end(), axis_feature));
}

TEST_F(ExtrudeTest, DefaultRunsToTheSketchNormalsSide) {
    char name[31] = "PROFILE";
    zy_tag_t sketch = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &sketch));
    const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
    const int reference[2] = {1, 1};
    ASSERT_EQ(0, ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &sketch));
    std::vector<zy_tag_t> p = rect(200, 0, 0, 10, 20);
    ASSERT_EQ(0, ZY_SKET_add_objects(sketch, 4, p.data()));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    std::vector<zy_tag_t> loose = rect(300, 0, 0, 10, 20);
    char* limits[2] = {s("0"), s("5")};
    double region[3] = {0, 0, 0};
    for (int reverse = 0; reverse < 2; ++reverse) {
        zy_tag_t* fs = nullptr;
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_create_extrusion_default(p.data(), 4, nullptr, ZY_MODL_SWEEP_TRIM_NONE, s("0"), limits,
                                                      nullptr, region, false, true, sketch, reverse, ZY_SIGN_NONE,
                                                      &fs, &n));
        ASSERT_EQ(1, n);
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_of(fs[0]), box));
        EXPECT_NEAR(reverse ? -5 : 0, box[2], 1e-6);
        EXPECT_NEAR(reverse ? 0 : 5, box[5], 1e-6);
        ZY_free(fs);
    }
    const std::vector<zy_tag_t> skew = {line(300, 0, 0, 310, 0, 0), line(310, 0, 0, 310, 10, 0),
                                        line(310, 10, 0, 300, 0, 5)};
    zy_tag_t* fs = nullptr;
    int n = 0;
    auto call = [&](std::vector<zy_tag_t> q) {
        return [=]() mutable {
            zy_tag_t* out = nullptr;
            int count = 0;
            return ZY_MODL_create_extrusion_default(q.data(), static_cast<int>(q.size()), nullptr,
                                                    ZY_MODL_SWEEP_TRIM_NONE, s("0"), limits, nullptr, region, false,
                                                    true, sketch, false, ZY_SIGN_SUBTRACT, &out, &count);
        };
    };
    expect_failures_change_nothing({
        {"no curve in the sketch", 875084, call(loose)},
        {"not one plane", 670105, call(skew)},
        {"a face", 875083, call({p[0], p[1], p[2], faces(body_).front()})},
    });
    EXPECT_EQ(nullptr, fs);
    EXPECT_EQ(0, n);
}

TEST_F(ExtrudeTest, TrimOptionsAndTargetVariants) {
    const zy_tag_t top = flat_face(body_, true, 20);
    ZY_MODL_SWEEP_trim_data_t trim{const_cast<zy_tag_t*>(&top), 1, 1, nullptr, 0};
    std::vector<zy_tag_t> p = rect(30, 20, 50, 10, 10);
    char* limits[2] = {s("0"), s("1")};
    double region[3] = {0, 0, 0}, dir[3] = {0, 0, -1};
    zy_tag_t* fs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_extrude_trim_opts1(p.data(), 4, &trim, ZY_MODL_SWEEP_TRIM_TO_BOUNDS, s("0"), limits,
                                                   nullptr, region, false, true, dir, ZY_SIGN_UNITE, body_, &fs, &n));
    ASSERT_EQ(1, n);
    ZY_free(fs);
    EXPECT_NEAR(kPlate + 3000, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    // A failure under the target variant leaves the part as it was.
    std::vector<zy_tag_t> open = {p[0], p[1], p[2]};
    expect_failures_change_nothing({
        {"open profile, signed", 875136,
         [&] {
             return ZY_MODL_create_extrude_trim_opts1(open.data(), 3, nullptr, ZY_MODL_SWEEP_TRIM_NONE, s("0"),
                                                      limits, nullptr, region, false, true, dir, ZY_SIGN_UNITE,
                                                      body_, &fs, &n);
         }},
        {"trim misses", 875136,
         [&] {
             std::vector<zy_tag_t> far = rect(500, 500, 50, 1, 1);
             return ZY_MODL_create_extrude_trim_opts1(far.data(), 4, &trim, ZY_MODL_SWEEP_TRIM_TO_BOUNDS, s("0"),
                                                      limits, nullptr, region, false, true, dir, ZY_SIGN_UNITE,
                                                      body_, &fs, &n);
         }},
        {"taper closes the section", 875136,
         [&] {
             char* five[2] = {s("0"), s("5")};
             return ZY_MODL_create_extrude_trim_opts1(p.data(), 4, nullptr, ZY_MODL_SWEEP_TRIM_NONE, s("60"), five,
                                                      nullptr, region, false, true, dir, ZY_SIGN_NONE, body_, &fs,
                                                      &n);
         }},
    });
}

}  // namespace

}  // namespace zyt_modl_extrude_test
