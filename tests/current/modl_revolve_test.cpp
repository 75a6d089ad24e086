// Revolutions and tubes: volumes against Pappus and pi (R^2 - r^2) L, open
// profiles as sheets, a groove and a bore signed into a plate, an
// expression edit and update that keeps the faces it did not touch, the
// datum-axis, list and target-body variants, save and reopen, and bad
// input that leaves the part as it was.
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "near.h"
#include "sweep_fixture.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"

namespace zyt_modl_revolve_test {

namespace {

constexpr double kPi = near::kPi;

class RevolveTest : public SweepPlateTest {
protected:
    // An arc in the plane of the rows `x` and `y` (centre in those
    // coordinates, its third one along x cross y), angles in degrees.
    zy_tag_t arc(const double x[3], const double y[3], const double centre[3], double r, double a0, double a1) {
        const double z[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
        const double m[9] = {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
        ZY_CURVE_arc_t a{NULL_TAG, a0 * kPi / 180, a1 * kPi / 180, {centre[0], centre[1], centre[2]}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(m, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    // The rectangle [x, x + a] x [z, z + b] in the plane y = `y`, its sides
    // out of order and one reversed.
    std::vector<zy_tag_t> xz_rectangle(double x, double y, double z, double a, double b) {
        return {line(x, y, z, x + a, y, z), line(x + a, y, z + b, x, y, z + b), line(x + a, y, z + b, x + a, y, z),
                line(x, y, z + b, x, y, z)};
    }
    int revolve(std::vector<zy_tag_t> profile, const char* start, const char* end, const double point[3],
                const double dir[3], ZY_FEATURE_SIGNS sign, zy_tag_t* feature,
                ZY_MODL_SWEEP_trim_data_p_t trim = nullptr) {
        char* limits[2] = {s(start), s(end)};
        double region[3] = {0, 0, 0}, p[3] = {point[0], point[1], point[2]}, d[3] = {dir[0], dir[1], dir[2]};
        zy_tag_t* features = nullptr;
        int n = -1;
        const int rc = ZY_MODL_create_revolution(profile.data(), static_cast<int>(profile.size()), trim, limits,
                                                 nullptr, region, false, true, p, d, sign, &features, &n);
        if (rc == 0) {
            EXPECT_EQ(1, n);
            if (n == 1) *feature = features[0];
            ZY_free(features);
        }
        return rc;
    }
    int tube(std::vector<zy_tag_t> path, const char* outer, const char* inner, ZY_FEATURE_SIGNS sign,
             zy_tag_t target, zy_tag_t* feature) {
        char* limits[2] = {s(outer), s(inner)};
        zy_tag_t* features = nullptr;
        int n = -1;
        const int rc = ZY_MODL_create_trimmed_tube1(path.data(), static_cast<int>(path.size()), nullptr, limits, sign,
                                                    target, &features, &n);
        if (rc == 0) {
            EXPECT_EQ(1, n);
            if (n == 1) *feature = features[0];
            ZY_free(features);
        }
        return rc;
    }
    double area(zy_tag_t body) { return KN::surface_area(FEAT_ask_body_shape(body)); }
    // The planar face of `body` whose normal runs along coordinate `k`
    // (sign `side`) and whose box starts at `at` in that coordinate.
    zy_tag_t plane_face(zy_tag_t body, int k, int side, double at) {
        for (zy_tag_t face : faces(body)) {
            int type = 0, norm = 0;
            double pt[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(face, &type, pt, d, box, &r, &rd, &norm) == 0 && type == 22 &&
                d[k] * norm * side > 0.5 && std::fabs(box[k] - at) < 1e-6)
                return face;
        }
        return NULL_TAG;
    }

    const double axis_at_200_[3] = {200, 0, 0};
    const double z_[3] = {0, 0, 1}, minus_z_[3] = {0, 0, -1};
    const double ex_[3] = {1, 0, 0}, ey_[3] = {0, 1, 0}, ez_[3] = {0, 0, 1};
};

// Revolutions of a 10 x 4 rectangle whose near side is 5 from the axis
// (centroid at 10, area 40): Pappus gives angle x 10 x 40.
struct RevolveCase {
    const char* name;
    const char* start;
    const char* end;
    bool reversed_axis;
    double degrees;
};

class RevolveVolumeTest : public RevolveTest, public ::testing::WithParamInterface<RevolveCase> {};

TEST_P(RevolveVolumeTest, Pappus) {
    const RevolveCase& c = GetParam();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, revolve(xz_rectangle(205, 0, 0, 10, 4), c.start, c.end, axis_at_200_,
                         c.reversed_axis ? minus_z_ : z_, ZY_SIGN_NONE, &f));
    const double want = c.degrees * kPi / 180 * 10 * 40;
    EXPECT_NEAR(want, volume(body_of(f)), 1e-6 * want);
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

INSTANTIATE_TEST_SUITE_P(Revolutions, RevolveVolumeTest,
                         ::testing::Values(RevolveCase{"full_turn", "0", "360", false, 360},
                                           RevolveCase{"quarter", "0", "90", false, 90},
                                           RevolveCase{"from_30_to_120", "30", "120", false, 90},
                                           RevolveCase{"across_zero", "-45", "45", false, 90},
                                           RevolveCase{"reversed_axis", "0", "135", true, 135},
                                           RevolveCase{"formula", "0", "2*45+10", false, 100}),
                         [](const ::testing::TestParamInfo<RevolveCase>& i) { return std::string(i.param.name); });

TEST_F(RevolveTest, PartialTurnLiesWhereTheAnglesSay) {
    // A quarter turn from 90 to 180 degrees about +Z lies in x <= 200, y >= 0.
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, revolve(xz_rectangle(205, 0, 0, 10, 4), "90", "180", axis_at_200_, z_, ZY_SIGN_NONE, &f));
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_of(f), box));
    EXPECT_NEAR(200 - 15, box[0], 1e-6);
    EXPECT_NEAR(200, box[3], 1e-6);
    EXPECT_NEAR(0, box[1], 1e-6);
    EXPECT_NEAR(15, box[4], 1e-6);
}

TEST_F(RevolveTest, ProfileWithASideOnTheAxis) {
    // A 10 x 4 rectangle from the axis out: a cylinder (full turn) or a
    // sector of it, no face where the side on the axis turned.
    struct Row {
        const char* end;
        double volume;
    } rows[] = {{"360", 400 * kPi}, {"60", 400 * kPi / 6}};
    for (const Row& r : rows) {
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, revolve(xz_rectangle(200, 0, 0, 10, 4), "0", r.end, axis_at_200_, z_, ZY_SIGN_NONE, &f)) << r.end;
        EXPECT_NEAR(r.volume, volume(body_of(f)), 1e-6 * r.volume) << r.end;
    }
}

TEST_F(RevolveTest, TorusOfOneClosedArc) {
    // A circle of radius 3 in the XZ plane 10 from the axis: 2 pi^2 R r^2.
    const double centre[3] = {210, 5, 0};  // in the arc's plane: (x, z)
    zy_tag_t circle = arc(ex_, ez_, centre, 3, 0, 360);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, revolve({circle}, "0", "360", axis_at_200_, z_, ZY_SIGN_NONE, &f));
    EXPECT_NEAR(2 * kPi * kPi * 10 * 9, volume(body_of(f)), 1e-5 * 2 * kPi * kPi * 90);
}

// An edited profile curve builds the revolution again at the next update:
// the segment moved from 5 to 8 off the axis makes a wider cylinder.
TEST_F(RevolveTest, EditedProfileCurveRebuildsAtTheUpdate) {
    const zy_tag_t segment = line(205, 0, 0, 205, 0, 10);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, revolve({segment}, "0", "360", axis_at_200_, z_, ZY_SIGN_NONE, &f));
    const zy_tag_t b = body_of(f);
    ASSERT_NEAR(100 * kPi, area(b), 1e-6 * 100 * kPi);
    const ZY_CURVE_line_t moved{{208, 0, 0}, {208, 0, 10}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(segment, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(160 * kPi, area(b), 1e-6 * 160 * kPi);
}

// The mass properties of a sheet are those of its area (types 2 and 3, the
// density per area): a cylinder's side of radius 5 and height 10 about the
// axis at x = 200.  A solid is not a sheet, nor a sheet a solid.
TEST_F(RevolveTest, SheetMassPropertiesAreThoseOfItsArea) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, revolve({line(205, 0, 0, 205, 0, 10)}, "0", "360", axis_at_200_, z_, ZY_SIGN_NONE, &f));
    zy_tag_t bodies[2] = {body_of(f), NULL_TAG};
    const double area = 100 * kPi, density = 2, mass = density * area;
    double props[47], stats[13], acc[11] = {0};
    for (int type : {2, 3}) {
        ASSERT_EQ(0, ZY_MODL_ask_mass_props_3d(bodies, 1, type, 3, density, 1, acc, props, stats)) << type;
        EXPECT_NEAR(area, props[0], 1e-6 * area) << type;
        EXPECT_EQ(0, props[1]) << type;
        EXPECT_NEAR(mass, props[2], 1e-6 * mass) << type;
        EXPECT_NEAR(200, props[3], 1e-6) << type;
        EXPECT_NEAR(0, props[4], 1e-6) << type;
        EXPECT_NEAR(5, props[5], 1e-6) << type;
        // A thin tube about its own axis m r^2, about a centroidal
        // diameter m (r^2 / 2 + h^2 / 12).
        EXPECT_NEAR(mass * 25, props[14], 1e-6 * mass * 25) << type;
        EXPECT_NEAR(mass * (12.5 + 100.0 / 12), props[12], 1e-6 * mass * 25) << type;
        EXPECT_NEAR(5, props[39], 1e-6) << type;
    }
    EXPECT_EQ(875004, ZY_MODL_ask_mass_props_3d(bodies, 1, 1, 3, density, 1, acc, props, stats));
    zy_tag_t block = NULL_TAG;
    double corner[3] = {0, 0, 0};
    char* edges[3] = {s("1"), s("1"), s("1")};
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block));
    bodies[1] = body_of(block);
    EXPECT_EQ(875004, ZY_MODL_ask_mass_props_3d(bodies, 2, 2, 3, density, 1, acc, props, stats));
}

TEST_F(RevolveTest, OpenProfileGivesSheetOfKnownArea) {
    // A segment parallel to the axis, 5 from it and 10 long: a cylinder's
    // side, 2 pi 5 10 for a full turn, a quarter of it for 90 degrees.
    struct Row {
        const char* end;
        double area;
    } rows[] = {{"360", 100 * kPi}, {"90", 25 * kPi}};
    for (const Row& r : rows) {
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, revolve({line(205, 0, 0, 205, 0, 10)}, "0", r.end, axis_at_200_, z_, ZY_SIGN_NONE, &f)) << r.end;
        const zy_tag_t b = body_of(f);
        EXPECT_EQ(KN::body_sheet, FEAT_ask_body_shape(b).Kind()) << r.end;
        EXPECT_NEAR(r.area, area(b), 1e-6 * r.area) << r.end;
    }
    // An open chain of two lines (an L): a cylinder's side and an annulus.
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, revolve({line(210, 0, 10, 205, 0, 10), line(205, 0, 0, 205, 0, 10)}, "0", "360", axis_at_200_, z_,
                         ZY_SIGN_NONE, &f));
    EXPECT_NEAR(100 * kPi + kPi * (100 - 25), area(body_of(f)), 1e-6 * 200 * kPi);
}

// A trim kind outside 0 to 3 revolves untrimmed (as kind 0: the limits
// alone, whatever trim objects the record names); the record's second array
// is cleared all the same.
TEST_F(RevolveTest, TrimKindOutsideZeroToThreeRevolvesUntrimmed) {
    const std::vector<zy_tag_t> profile = xz_rectangle(205, 0, 0, 10, 4);
    for (int kind : {4, -1, INT_MAX}) {
        zy_tag_t second[1] = {NULL_TAG};
        ZY_MODL_SWEEP_trim_data_t trim{nullptr, 0, kind, second, 1};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, revolve(profile, "0", "90", axis_at_200_, z_, ZY_SIGN_NONE, &f, &trim)) << kind;
        EXPECT_NEAR(kPi / 2 * 400, volume(body_of(f)), 1e-6 * 400) << kind;
        EXPECT_EQ(nullptr, trim.second_objects) << kind;
        EXPECT_EQ(0, trim.num_second_objects) << kind;
    }
}

// Trimmed revolutions of the 10 x 4 rectangle 5 from the axis at x = 200
// (Pappus: angle x 10 x 40) against the block x 150..200, y 0..50: its
// face x = 200 lies on the ray at 90 degrees, its face y = 0 on the ray
// at 180.
struct RevolveTrimCase {
    const char* name;
    int kind;
    int bounds;  // 0 the face at 90, 1 the block, 2 the faces at 90 and 180, 3 the face at 180
    const char* start;
    double degrees;
};

class RevolveTrimTest : public RevolveTest, public ::testing::WithParamInterface<RevolveTrimCase> {};

TEST_P(RevolveTrimTest, ReachesItsBounds) {
    const RevolveTrimCase& c = GetParam();
    const zy_tag_t block_body = body_of(block("50", "50", "40", 150, 0, -10));
    const zy_tag_t at_90 = plane_face(block_body, 0, 1, 200), at_180 = plane_face(block_body, 1, -1, 0);
    ASSERT_NE(NULL_TAG, at_90);
    ASSERT_NE(NULL_TAG, at_180);
    std::vector<zy_tag_t> bounds;
    if (c.bounds == 0) bounds = {at_90};
    if (c.bounds == 1) bounds = {block_body};
    if (c.bounds == 2) bounds = {at_180, at_90};
    if (c.bounds == 3) bounds = {at_180};
    ZY_MODL_SWEEP_trim_data_t trim{bounds.data(), static_cast<int>(bounds.size()), c.kind, nullptr, 0};
    zy_tag_t f = NULL_TAG;
    // The end angle is not read by a trimmed revolution.
    ASSERT_EQ(0, revolve(xz_rectangle(205, 0, 0, 10, 4), c.start, "10", axis_at_200_, z_, ZY_SIGN_NONE, &f, &trim));
    const double want = c.degrees * kPi / 180 * 10 * 40;
    EXPECT_NEAR(want, volume(body_of(f)), 1e-6 * want);
    EXPECT_NEAR(50 * 50 * 40, volume(block_body), 1e-6 * 50 * 50 * 40);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RevolveTrimTest,
    ::testing::Values(RevolveTrimCase{"up_to_face", 1, 0, "0", 90}, RevolveTrimCase{"up_to_body", 1, 1, "0", 90},
                      RevolveTrimCase{"up_to_the_farther_face", 1, 3, "0", 180},
                      RevolveTrimCase{"up_to_face_from_30", 1, 0, "30", 60},
                      RevolveTrimCase{"between_faces", 2, 2, "0", 90},
                      RevolveTrimCase{"between_faces_from_between_them", 2, 2, "100", 270}),
    [](const ::testing::TestParamInfo<RevolveTrimCase>& i) { return std::string(i.param.name); });

TEST_F(RevolveTest, TrimFollowsItsFaceAndSurvivesReopen) {
    // The bound is the start face of a wedge from b degrees (its side on
    // the axis, reaching past the ring): the trimmed ring runs up to b.
    zy_tag_t wedge = NULL_TAG;
    ASSERT_EQ(0, revolve(xz_rectangle(200, 0, -10, 30, 30), "b=90", "150", axis_at_200_, z_, ZY_SIGN_NONE, &wedge));
    const zy_tag_t start_face = plane_face(body_of(wedge), 0, 1, 200);
    ASSERT_NE(NULL_TAG, start_face);
    ZY_MODL_SWEEP_trim_data_t trim{const_cast<zy_tag_t*>(&start_face), 1, 1, nullptr, 0};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, revolve(xz_rectangle(205, 0, 0, 10, 4), "0", "360", axis_at_200_, z_, ZY_SIGN_NONE, &f, &trim));
    const zy_tag_t ring = body_of(f);
    EXPECT_NEAR(kPi / 2 * 400, volume(ring), 1e-6 * 400);
    // The inquiry hands the trim back: its kind and its face.
    int n = 0;
    zy_tag_t* objs = nullptr;
    ZY_MODL_SWEEP_trim_data_p_t asked = nullptr;
    char *lim[2] = {nullptr, nullptr}, *off[2] = {nullptr, nullptr};
    double region[3], dir[3];
    bool given = false, solid = false;
    ASSERT_EQ(0, ZY_MODL_ask_revolution(f, &n, &objs, &asked, lim, off, region, &given, &solid, dir));
    EXPECT_EQ(4, n);
    ASSERT_NE(nullptr, asked);
    EXPECT_EQ(1, asked->trim_type);
    ASSERT_EQ(1, asked->num_trim_objects);
    EXPECT_EQ(start_face, asked->trim_objects[0]);
    ZY_MODL_SWEEP_free_trim_data(asked);
    ZY_free(asked);
    for (int i = 0; i < 2; ++i) {
        ZY_free(lim[i]);
        ZY_free(off[i]);
    }
    ZY_free(objs);
    ASSERT_EQ(0, ZY_MODL_edit_exp("b=60"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPi / 3 * 400, volume(ring), 1e-6 * 400);
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(3u, bodies.size());
    EXPECT_NEAR(kPi / 3 * 400, volume(bodies[2]), 1e-6 * 400);
    // The reopened feature still follows its face.
    ASSERT_EQ(0, ZY_MODL_edit_exp("b=120"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPi * 2 / 3 * 400, volume(bodies[2]), 1e-6 * 400);
}

// A revolution given its target body makes that body the target for
// itself only: a later signed creation without a target combines with the
// part's latest body, not with the revolution's target.
TEST_F(RevolveTest, TheTargetOfATargetVariantIsClearedAfterIt) {
    const double centre[3] = {50, 30, 0};
    std::vector<zy_tag_t> profile = xz_rectangle(60, 30, 15, 10, 10);
    char* limits[2] = {s("0"), s("90")};
    double region[3] = {0, 0, 0}, p[3] = {centre[0], centre[1], centre[2]}, d[3] = {0, 0, 1};
    zy_tag_t* made = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_revolution1(profile.data(), int(profile.size()), nullptr, limits, nullptr, region,
                                            false, true, p, d, ZY_SIGN_SUBTRACT, body_, &made, &n));
    ZY_free(made);
    EXPECT_NEAR(kPlate - 1500 * kPi / 4, volume(body_), 1e-6 * kPlate);
    const zy_tag_t last = block("10", "10", "10", 500, 0, 0);
    const zy_tag_t last_body = body_of(last);
    double corner[3] = {505, 0, 0};
    char* edges[3] = {s("10"), s("10"), s("10")};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_UNITE, corner, edges, &f));
    EXPECT_EQ(last_body, body_of(f));
    EXPECT_NEAR(1500, volume(last_body), 1e-6);
    EXPECT_NEAR(kPlate - 1500 * kPi / 4, volume(body_), 1e-6 * kPlate);
}

// A ring groove about the plate's vertical centre line, 10 to 20 from it,
// 5 deep into the top: pi (20^2 - 10^2) 5 for a full turn.
TEST_F(RevolveTest, GrooveEditKeepsUntouchedFaces) {
    const double centre[3] = {50, 30, 0};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, revolve(xz_rectangle(60, 30, 15, 10, 10), "0", "a=90", centre, z_, ZY_SIGN_SUBTRACT, &f));
    EXPECT_EQ(body_, body_of(f));
    EXPECT_NEAR(kPlate - 1500 * kPi / 4, volume(body_), 1e-6 * kPlate);
    const std::vector<zy_tag_t> before = faces(body_);
    ASSERT_EQ(0, ZY_MODL_edit_exp("a=120"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - 1500 * kPi / 3, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(before, faces(body_));  // every face by its name: the groove's walls and ends moved
    // An edit to an angle past a full turn fails the update and leaves it.
    ASSERT_EQ(0, ZY_MODL_edit_exp("a=400"));
    EXPECT_NE(0, ZY_MODL_update());
}

TEST_F(RevolveTest, DatumAxisVariantFollowsTheAxis) {
    const double start[3] = {50, 30, 0}, end[3] = {50, 30, 10};
    tag_t axis_feature = 0, axis = 0;
    ASSERT_EQ(0, ABS_DAXIS_create_frec(start, end, &axis_feature, &axis));
    std::vector<zy_tag_t> p = xz_rectangle(60, 30, 15, 10, 10);
    char* limits[2] = {s("0"), s("360")};
    double region[3] = {0, 0, 0};
    zy_tag_t* features = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_revolution_dir(p.data(), 4, nullptr, limits, nullptr, region, false, true, axis,
                                               ZY_SIGN_SUBTRACT, &features, &n));
    ASSERT_EQ(1, n);
    FEAT_record* f = CM_ask_object_of_eid(features[0]);
    ZY_free(features);
    ASSERT_NE(nullptr, f);
    EXPECT_NEAR(kPlate - 1500 * kPi, volume(body_), 1e-6 * kPlate);
    bool has_axis = false;
    for (const TRX::FeatureInput& in : FEAT_ask_inputs(*f))
        has_axis |= in.kind == TRX::feature_input_datum && in.object == axis;
    EXPECT_TRUE(has_axis);
    // Not a datum axis: a datum plane, a line, a dead tag; nothing made.
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t plane_feature = 0, plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(start, rows, &plane_feature, &plane));
    const zy_tag_t a_line = line(0, 0, 50, 1, 0, 50);
    expect_failures_change_nothing({
        {"datum plane", 875083,
         [&] { return ZY_MODL_create_revolution_dir(p.data(), 4, nullptr, limits, nullptr, region, false, true, plane,
                                                    ZY_SIGN_SUBTRACT, &features, &n); }},
        {"a line", 875083,
         [&] { return ZY_MODL_create_revolution_dir(p.data(), 4, nullptr, limits, nullptr, region, false, true, a_line,
                                                    ZY_SIGN_SUBTRACT, &features, &n); }},
        {"no tag", 875083,
         [&] { return ZY_MODL_create_revolution_dir(p.data(), 4, nullptr, limits, nullptr, region, false, true,
                                                    NULL_TAG, ZY_SIGN_SUBTRACT, &features, &n); }},
        {"null features", ZY_ERR_ARG_11,
         [&] { return ZY_MODL_create_revolution_dir(p.data(), 4, nullptr, limits, nullptr, region, false, true, axis,
                                                    ZY_SIGN_SUBTRACT, nullptr, &n); }},
        {"profile crossing the axis", 875136,
         [&] {
             std::vector<zy_tag_t> q = xz_rectangle(45, 30, 15, 10, 10);
             return ZY_MODL_create_revolution_dir(q.data(), 4, nullptr, limits, nullptr, region, false, true, axis,
                                                  ZY_SIGN_SUBTRACT, &features, &n);
         }},
    });
}

// Tubes: outer 10, inner 6 (or 0, a rod) along a straight path, a quarter
// arc, and a line running on into a tangent arc (given out of order).
struct TubeCase {
    const char* name;
    int path;  // 0 line, 1 arc, 2 line and arc
    const char* inner;
    double length;
};

class TubeVolumeTest : public RevolveTest, public ::testing::WithParamInterface<TubeCase> {};

TEST_P(TubeVolumeTest, AreaTimesLength) {
    const TubeCase& c = GetParam();
    const double centre[3] = {250, 30, 0};
    std::vector<zy_tag_t> path;
    if (c.path != 1) path.push_back(line(200, 0, 0, 250, 0, 0));
    if (c.path != 0) path.insert(path.begin(), arc(ex_, ey_, centre, 30, -90, 0));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, tube(path, "10", c.inner, ZY_SIGN_NONE, NULL_TAG, &f));
    const double r = std::atof(c.inner) / 2;
    const double want = kPi * (25 - r * r) * c.length;
    EXPECT_NEAR(want, volume(body_of(f)), 1e-4 * want);
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
}

INSTANTIATE_TEST_SUITE_P(Tubes, TubeVolumeTest,
                         ::testing::Values(TubeCase{"straight", 0, "6", 50}, TubeCase{"straight_rod", 0, "0", 50},
                                           TubeCase{"quarter_arc", 1, "6", 15 * kPi},
                                           TubeCase{"line_and_arc", 2, "6", 50 + 15 * kPi}),
                         [](const ::testing::TestParamInfo<TubeCase>& i) { return std::string(i.param.name); });

TEST_F(RevolveTest, BoreThroughThePlateFollowsItsDiameter) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, tube({line(-10, 30, 10, 110, 30, 10)}, "od=10", "0", ZY_SIGN_SUBTRACT, body_, &f));
    EXPECT_NEAR(kPlate - 25 * kPi * 100, volume(body_), 1e-6 * kPlate);
    ASSERT_EQ(0, ZY_MODL_edit_exp("od=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - 36 * kPi * 100, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

TEST_F(RevolveTest, ListAndTargetVariants) {
    auto list_of = [](const std::vector<zy_tag_t>& tags) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        for (zy_tag_t t : tags) EXPECT_EQ(0, ZY_MODL_put_list_item(l, t));
        return l;
    };
    char* angles[2] = {s("0"), s("360")};
    char* diameters[2] = {s("4"), s("0")};
    double centre[3] = {50, 30, 0}, up[3] = {0, 0, 1};
    double v = kPlate;
    zy_list_p_t in = list_of(xz_rectangle(60, 30, 15, 10, 10)), out = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_revolved(in, angles, centre, up, ZY_SIGN_SUBTRACT, &out));
    EXPECT_EQ(1u, take_list(out).size());
    EXPECT_NEAR(v -= 1500 * kPi, volume(body_), 1e-6 * kPlate);
    ZY_MODL_delete_list(&in);
    in = list_of(xz_rectangle(72, 30, 15, 5, 10));
    ASSERT_EQ(0, ZY_MODL_create_revolved1(in, angles, centre, up, ZY_SIGN_SUBTRACT, body_, &out));
    EXPECT_EQ(1u, take_list(out).size());
    EXPECT_NEAR(v -= 5 * kPi * (27 * 27 - 22 * 22), volume(body_), 1e-6 * kPlate);
    ZY_MODL_delete_list(&in);
    in = list_of({line(10, -5, 5, 10, 65, 5)});
    ASSERT_EQ(0, ZY_MODL_create_tube(in, diameters, ZY_SIGN_SUBTRACT, &out));
    EXPECT_EQ(1u, take_list(out).size());
    EXPECT_NEAR(v -= 4 * kPi * 60, volume(body_), 1e-6 * kPlate);
    ZY_MODL_delete_list(&in);
    in = list_of({line(20, -5, 5, 20, 65, 5)});
    ASSERT_EQ(0, ZY_MODL_create_tube1(in, diameters, ZY_SIGN_SUBTRACT, body_, &out));
    EXPECT_EQ(1u, take_list(out).size());
    EXPECT_NEAR(v -= 4 * kPi * 60, volume(body_), 1e-6 * kPlate);
    ZY_MODL_delete_list(&in);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

TEST_F(RevolveTest, SaveReopenKeepsVolumesAndUpdates) {
    const double centre[3] = {50, 30, 0};
    zy_tag_t groove = NULL_TAG, bore = NULL_TAG, ring = NULL_TAG;
    ASSERT_EQ(0, revolve(xz_rectangle(60, 30, 15, 10, 10), "0", "a=90", centre, z_, ZY_SIGN_SUBTRACT, &groove));
    ASSERT_EQ(0, tube({line(-10, 30, 10, 110, 30, 10)}, "od=6", "0", ZY_SIGN_SUBTRACT, body_, &bore));
    ASSERT_EQ(0, revolve(xz_rectangle(205, 0, 0, 10, 4), "0", "360", axis_at_200_, z_, ZY_SIGN_NONE, &ring));
    const double plate = volume(body_);
    const double ring_volume = volume(body_of(ring));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(2u, bodies.size());
    EXPECT_NEAR(plate, volume(bodies[0]), 1e-6 * kPlate);
    EXPECT_NEAR(ring_volume, volume(bodies[1]), 1e-6 * ring_volume);
    ASSERT_EQ(0, ZY_MODL_edit_exp("a=180"));
    ASSERT_EQ(0, ZY_MODL_edit_exp("od=8"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - 1500 * kPi / 2 - 16 * kPi * 100, volume(bodies[0]), 1e-6 * kPlate);
    EXPECT_NEAR(ring_volume, volume(bodies[1]), 1e-6 * ring_volume);
}

TEST_F(RevolveTest, BadInputChangesNothing) {
    const std::vector<zy_tag_t> good = xz_rectangle(60, 30, 15, 10, 10);
    const std::vector<zy_tag_t> open = {good[0], good[1], good[2]};
    const std::vector<zy_tag_t> crossing = xz_rectangle(45, 30, 15, 10, 10);
    const zy_tag_t dead = line(0, 0, 50, 1, 0, 50);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    const zy_tag_t a_face = faces(body_).front();
    char* limits[2] = {s("0"), s("90")};
    char* half[2] = {s("0"), nullptr};
    char* reversed[2] = {s("90"), s("0")};
    char* too_far[2] = {s("0"), s("361")};
    char* offsets[2] = {s("1"), s("0")};
    double region[3] = {0, 0, 0}, centre[3] = {50, 30, 0}, up[3] = {0, 0, 1}, none[3] = {0, 0, 0};
    double nan3[3] = {NAN, 0, 0};
    zy_tag_t* fs = nullptr;
    int n = 0;
    auto call = [&](std::vector<zy_tag_t> p, int count, ZY_MODL_SWEEP_trim_data_p_t trim, char** lim, char** off,
                    double* reg, double* at, double* dir, int sign, zy_tag_t** out, int* cnt) {
        return [=]() mutable {
            return ZY_MODL_create_revolution(p.empty() ? nullptr : p.data(), count, trim, lim, off, reg, false, true,
                                             at, dir, static_cast<ZY_FEATURE_SIGNS>(sign), out, cnt);
        };
    };
    ZY_MODL_SWEEP_trim_data_t kind1{nullptr, 0, 1, nullptr, 0}, kind3{nullptr, 0, 3, nullptr, 0};
    // The groove's ring (z 15 to 25) never meets the plate's bottom face.
    zy_tag_t bottom = NULL_TAG, not_a_face = good[0];
    for (zy_tag_t face : faces(body_)) {
        int type = 0, norm = 0;
        double pt[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(face, &type, pt, d, box, &r, &rd, &norm) == 0 && type == 22 && d[2] * norm < -0.5)
            bottom = face;
    }
    ASSERT_NE(NULL_TAG, bottom);
    ZY_MODL_SWEEP_trim_data_t missed{&bottom, 1, 1, nullptr, 0}, between_missed{&bottom, 1, 2, nullptr, 0};
    ZY_MODL_SWEEP_trim_data_t a_curve{&not_a_face, 1, 1, nullptr, 0}, no_array{nullptr, 1, 1, nullptr, 0};
    ZY_MODL_SWEEP_trim_data_t kind3_face{&bottom, 1, 3, nullptr, 0};
    const int g = 4;
    expect_failures_change_nothing({
        {"null objects", ZY_ERR_ARG_1, call({}, 4, nullptr, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"no objects", ZY_ERR_ARG_2, call(good, 0, nullptr, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"null limits", ZY_ERR_ARG_4, call(good, g, nullptr, nullptr, nullptr, region, centre, up, 2, &fs, &n)},
        {"null end angle", ZY_ERR_ARG_4, call(good, g, nullptr, half, nullptr, region, centre, up, 2, &fs, &n)},
        {"null region", ZY_ERR_ARG_6, call(good, g, nullptr, limits, nullptr, nullptr, centre, up, 2, &fs, &n)},
        {"null axis point", ZY_ERR_ARG_9, call(good, g, nullptr, limits, nullptr, region, nullptr, up, 2, &fs, &n)},
        {"nan axis point", ZY_ERR_ARG_9, call(good, g, nullptr, limits, nullptr, region, nan3, up, 2, &fs, &n)},
        {"null direction", ZY_ERR_ARG_10, call(good, g, nullptr, limits, nullptr, region, centre, nullptr, 2, &fs, &n)},
        {"sign -1", ZY_ERR_ARG_11, call(good, g, nullptr, limits, nullptr, region, centre, up, -1, &fs, &n)},
        {"null features", ZY_ERR_ARG_12, call(good, g, nullptr, limits, nullptr, region, centre, up, 2, nullptr, &n)},
        {"null count", ZY_ERR_ARG_13, call(good, g, nullptr, limits, nullptr, region, centre, up, 2, &fs, nullptr)},
        {"trim kind 1 without objects", 875136, call(good, g, &kind1, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"trim kind 3", 875165, call(good, g, &kind3, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"trim kind 3 with a face", 875165,
         call(good, g, &kind3_face, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"up to a face it misses", 875136, call(good, g, &missed, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"between a face it misses", 875136,
         call(good, g, &between_missed, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"trim object a curve", 875008, call(good, g, &a_curve, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"trim count without objects", ZY_ERR_ARG_3,
         call(good, g, &no_array, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"open profile trimmed", 875136, call(open, 3, &missed, limits, nullptr, region, centre, up, 0, &fs, &n)},
        {"offsets", 671255, call(good, g, nullptr, limits, offsets, region, centre, up, 2, &fs, &n)},
        {"end below start", 671255, call(good, g, nullptr, reversed, nullptr, region, centre, up, 2, &fs, &n)},
        {"more than a turn", 671255, call(good, g, nullptr, too_far, nullptr, region, centre, up, 2, &fs, &n)},
        {"no direction", 875136, call(good, g, nullptr, limits, nullptr, region, centre, none, 2, &fs, &n)},
        {"crossing the axis", 875136, call(crossing, g, nullptr, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"open profile signed", 875136, call(open, 3, nullptr, limits, nullptr, region, centre, up, 2, &fs, &n)},
        {"deleted curve", 875008, call({good[0], good[1], good[2], dead}, 4, nullptr, limits, nullptr, region, centre,
                                       up, 2, &fs, &n)},
        {"a face", 875052, call({good[0], good[1], good[2], a_face}, 4, nullptr, limits, nullptr, region, centre, up,
                                2, &fs, &n)},
        {"cyclic limit", -1, [&] {
             EXPECT_EQ(0, ZY_MODL_create_exp("cy1=10"));
             char* cyc[2] = {s("0"), s("cy1=cy1+1")};
             return call(good, g, nullptr, cyc, nullptr, region, centre, up, 2, &fs, &n)();
         }},
    });
    // Tubes.
    std::vector<zy_tag_t> bore = {line(-10, 30, 10, 110, 30, 10)};
    std::vector<zy_tag_t> apart = {line(-10, 30, 10, 40, 30, 10), line(60, 30, 10, 110, 30, 10)};
    auto tube_call = [&](std::vector<zy_tag_t> p, int count, const char* outer, const char* inner, int sign,
                         zy_tag_t target) {
        return [=]() mutable {
            char* lim[2] = {s(outer), s(inner)};
            zy_tag_t* out = nullptr;
            int k = 0;
            return ZY_MODL_create_trimmed_tube1(p.empty() ? nullptr : p.data(), count, nullptr,
                                                outer ? lim : nullptr, static_cast<ZY_FEATURE_SIGNS>(sign), target,
                                                &out, &k);
        };
    };
    expect_failures_change_nothing({
        {"inner equal to outer", 671255, tube_call(bore, 1, "6", "6", 2, body_)},
        {"inner above outer", 671255, tube_call(bore, 1, "6", "8", 2, body_)},
        {"outer zero", 671255, tube_call(bore, 1, "0", "0", 2, body_)},
        {"inner negative", 671255, tube_call(bore, 1, "6", "-1", 2, body_)},
        {"path apart", 875136, tube_call(apart, 2, "6", "0", 2, body_)},
        {"null path", ZY_ERR_ARG_1, tube_call({}, 1, "6", "0", 2, body_)},
        {"no path", ZY_ERR_ARG_2, tube_call(bore, 0, "6", "0", 2, body_)},
        {"null limits", ZY_ERR_ARG_4, tube_call(bore, 1, nullptr, "0", 2, body_)},
        {"sign 4", ZY_ERR_ARG_5, tube_call(bore, 1, "6", "0", 4, body_)},
        {"no target", 875288, tube_call(bore, 1, "6", "0", 2, NULL_TAG)},
        {"a face in the path", 875052, tube_call({bore[0], a_face}, 2, "6", "0", 2, body_)},
        {"list: null output", ZY_ERR_ARG_4, [&] {
             char* lim[2] = {s("6"), s("0")};
             return ZY_MODL_create_tube(nullptr, lim, ZY_SIGN_NONE, nullptr);
         }},
        {"list: empty", -1, [&] {
             char* lim[2] = {s("6"), s("0")};
             zy_list_p_t o = nullptr;
             return ZY_MODL_create_tube(nullptr, lim, ZY_SIGN_NONE, &o);
         }},
    });
    EXPECT_EQ(nullptr, fs);
}

}  // namespace

}  // namespace zyt_modl_revolve_test
