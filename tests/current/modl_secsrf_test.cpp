// Section surfaces: each section type builds its sheet (the circular ones
// against their analytic areas), the conic's shoulder against its weight,
// radius laws at the ends and driven by expressions, the record's checks
// in their order (each refusal leaving no feature and no mark), the
// inquiry's round trips, the edit, and save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_law.h"
#include "zy_modl_secsrf.h"
#include "zy_modl_topo.h"

namespace zyt_modl_secsrf_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLength = 20.0;  // of the spine, along X
// The kernel integrates the area of a rational surface to about 2e-3 (the
// sheets' points themselves are checked to 1e-6).
constexpr double kAreaRel = 2e-3;

// One string of one curve, held by the test.
struct OneString {
    int size = 1, direction = 1;
    zy_tag_t object = NULL_TAG;
    string_list list{};
    string_list* get(zy_tag_t curve) {
        object = curve;
        list.count = 1;
        list.sizes = &size;
        list.directions = &direction;
        list.objects = &object;
        return &list;
    }
};

class SecsrfTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        marks_ = UNDO_QV_ask_number_of_marks(0);
        features_ = FEAT_ask_features(part_).size();
    }
    // A line along X at (y, z) over the spine's length.
    zy_tag_t rail(double y, double z, double length = kLength) {
        ZY_CURVE_line_t l = {{0, y, z}, {length, y, z}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // A record of `type` with the spine along X and the curves at the
    // (y, z) pairs given.
    ZY_MODL_secsrf_data_t record(int type, const std::vector<std::pair<double, double>>& at, double length = kLength) {
        ZY_MODL_secsrf_data_t d;
        EXPECT_EQ(0, ZY_MODL_init_section_surface(&d));
        d.type = type;
        d.form_option = 0;
        for (size_t i = 0; i < at.size(); ++i) d.curves[i] = strings_[i].get(rail(at[i].first, at[i].second, length));
        d.spine = spine_.get(rail(0, 0, length));
        return d;
    }
    zy_tag_t create(ZY_MODL_secsrf_data_t* d) {
        zy_tag_t f = NULL_TAG;
        const int rc = ZY_MODL_create_section_surface(d, &f);
        EXPECT_EQ(0, rc) << "type " << d->type;
        return rc == 0 ? f : NULL_TAG;
    }
    KN::Body sheet(zy_tag_t feature) { return FEAT_ask_body_shape(body_of(feature)); }
    double area(zy_tag_t feature) { return KN::surface_area(sheet(feature)); }
    // The distance from a point to the sheet's face.
    double off(zy_tag_t feature, double x, double y, double z) {
        const double p[3] = {x, y, z};
        return KN::face_closest_point(KN::topology(sheet(feature)), 0, p, true, 1e-9).distance;
    }
    // The face of a body whose box is flat at `value` along axis `axis`.
    zy_tag_t flat_face(zy_tag_t body, int axis, double value) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], dir[3], box[6], r, rd;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, dir, box, &r, &rd, &norm));
            if (std::fabs(box[axis] - value) < 1e-9 && std::fabs(box[axis + 3] - value) < 1e-9) return f;
        }
        return NULL_TAG;
    }
    // Nothing was made and no mark left.
    void expect_untouched(const char* what) {
        EXPECT_EQ(features_, FEAT_ask_features(part_).size()) << what;
        EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0)) << what;
    }
    OneString strings_[6], spine_;
    int marks_ = 0;
    size_t features_ = 0;
};

// The section's points: start (y 10), apex (origin), end (z 10), the
// slopes towards the apex, the shoulder of rho 0.5, a point of the
// quarter circle about the apex's axis.
const std::pair<double, double> kStart{10, 0}, kApex{0, 0}, kEnd{0, 10}, kStartSlope{5, 0}, kEndSlope{0, 5},
    kShoulder{2.5, 2.5}, kInterior{10 / std::sqrt(2.0), 10 / std::sqrt(2.0)};

// --- Every type ---------------------------------------------------------------

TEST_F(SecsrfTest, EveryTypeBuildsItsSheet) {
    // Faces: the plane z = 0 (tangent at the start, across the spine
    // towards -Y) and the plane y = 0 (at the end, towards -Z).
    const zy_tag_t a = body_of(block("20", "20", "10", 0, 0, -10));
    const zy_tag_t b = body_of(block("20", "10", "20", 0, -10, 0));
    const zy_tag_t fa = flat_face(a, 2, 0), fb = flat_face(b, 1, 0);
    ASSERT_NE(NULL_TAG, fa);
    ASSERT_NE(NULL_TAG, fb);
    const double quarter = 10 * kPi / 2 * kLength;  // a quarter circle of radius 10 along the spine
    struct Row {
        int type;
        std::vector<std::pair<double, double>> at;
        double area;  // 0: not checked
    };
    const Row rows[] = {
        {1, {kStart, kApex, kEnd}, 0},
        {2, {kStart, kStartSlope, kEnd, kEndSlope}, 0},
        {3, {kStart, kApex, kEnd, kShoulder}, 0},
        {4, {kStart, kStartSlope, kEnd, kEndSlope, kShoulder}, 0},
        {5, {kStart, kApex, kEnd}, 0},
        {6, {kStart, kStartSlope, kEnd, kEndSlope}, 0},
        {7, {kStart, kEnd}, 10 * std::sqrt(2.0) * kLength},
        {8, {kStart, kApex, kEnd}, 0},  // legs of 10 about the apex: the circle about (10, 10)
        {9, {kStart, kEnd}, 0},
        {10, {kStart, kEnd}, 0},
        {11, {kStart, kShoulder, kEnd}, 0},
        {12, {kStart, kInterior, kEnd}, quarter},
        {13, {kStart, kEnd, kShoulder}, 0},
        {14, {kStart, kEnd}, quarter},
        {15, {kStart, kApex, kEnd, kShoulder}, 0},
        {16, {kStart, kEnd, kShoulder}, 0},
        {17, {kStart}, quarter},
        {20, {}, 2 * kPi * 10 * kLength},
    };
    for (const Row& r : rows) {
        ZY_MODL_secsrf_data_t d = record(r.type, r.at);
        if (r.type == 5 || r.type == 6 || r.type == 10) {
            d.rho.law_type = 1;
            d.rho.value = 0.5;
        }
        if (r.type == 14 || r.type == 17 || r.type == 20) {
            d.radius.law_type = 1;
            d.radius.value = 10;
        }
        if (r.type == 17) {
            d.angle.law_type = 1;
            d.angle.value = 90;
        }
        d.start_face = fa;
        d.end_face = fb;
        const zy_tag_t f = create(&d);
        ASSERT_NE(NULL_TAG, f) << r.type;
        EXPECT_EQ(1, KN::face_count(sheet(f))) << r.type;
        if (r.area > 0) {
            EXPECT_NEAR(r.area, area(f), kAreaRel * r.area) << r.type;
        }
        // Every conic of these points with rho 0.5 has the same shoulder.
        if (r.type <= 6 || r.type == 9 || r.type == 10 || r.type == 11 || r.type == 13 || r.type == 15 || r.type == 16) {
            EXPECT_NEAR(0, off(f, 10, 2.5, 2.5), 1e-6) << r.type;
        }
        if (r.type == 15 || r.type == 16) {
            EXPECT_EQ(1, d.form_option) << "written back";
        }
    }
}

TEST_F(SecsrfTest, CircularAreaIsRadiusTimesAngleTimesLength) {
    const zy_tag_t top = flat_face(body_of(block("40", "40", "10")), 2, 10);
    struct Row {
        double r, degrees, length;
    };
    const Row rows[] = {{5, 90, 40}, {2, 180, 10}, {3, 300, 25}, {1.5, 30, 40}};
    for (const Row& row : rows) {
        ZY_MODL_secsrf_data_t d = record(17, {}, row.length);
        d.curves[0] = strings_[0].get(rail(20, 10, row.length));
        d.spine = spine_.get(rail(20, 10, row.length));
        d.start_face = top;
        d.radius.law_type = 1;
        d.radius.value = row.r;
        d.angle.law_type = 1;
        d.angle.value = row.degrees;
        const zy_tag_t f = create(&d);
        ASSERT_NE(NULL_TAG, f);
        const double want = row.r * row.degrees * kPi / 180 * row.length;
        EXPECT_NEAR(want, area(f), kAreaRel * want) << row.r << " " << row.degrees;
        // It leaves the face tangentially and bends up about the line
        // r above the start.
        EXPECT_NEAR(0, off(f, row.length / 2, 20, 10), 1e-6);
    }
}

TEST_F(SecsrfTest, SenseChoosesTheSideOfTheArc) {
    const zy_tag_t top = flat_face(body_of(block("40", "40", "10")), 2, 10);
    const double h = 10 / std::sqrt(2.0);
    for (int sense : {1, 0, -1}) {
        // Type 14 from (y 10) to (z 10), radius 10: the centre on the
        // side of t x (end - start), the origin; the other side (10, 10)
        // for sense -1.
        ZY_MODL_secsrf_data_t d = record(14, {kStart, kEnd});
        d.sense = sense;
        d.radius.law_type = 1;
        d.radius.value = 10;
        const zy_tag_t f = create(&d);
        ASSERT_NE(NULL_TAG, f);
        const double mid = sense < 0 ? 10 - h : h;
        EXPECT_NEAR(0, off(f, kLength / 2, mid, mid), 1e-6) << sense;
        EXPECT_GT(off(f, kLength / 2, 10 - mid, 10 - mid), 1) << sense;
        // Type 17 on the block's top: a quarter of radius 5 turning up
        // from (y 20) towards -Y (+Y for sense -1).
        ZY_MODL_secsrf_data_t e = record(17, {});
        e.curves[0] = strings_[0].get(rail(20, 10));
        e.spine = spine_.get(rail(20, 10));
        e.start_face = top;
        e.sense = sense;
        e.radius.law_type = 1;
        e.radius.value = 5;
        e.angle.law_type = 1;
        e.angle.value = 90;
        const zy_tag_t g = create(&e);
        ASSERT_NE(NULL_TAG, g);
        EXPECT_NEAR(0, off(g, kLength / 2, sense < 0 ? 25 : 15, 15), 1e-6) << sense;
    }
}

// --- Conic and laws -------------------------------------------------------------

TEST_F(SecsrfTest, ConicShoulderFollowsItsWeight) {
    for (double rho : {0.2, 0.5, 0.8}) {
        ZY_MODL_secsrf_data_t d = record(5, {kStart, kApex, kEnd});
        d.rho.law_type = 1;
        d.rho.value = rho;
        const zy_tag_t f = create(&d);
        ASSERT_NE(NULL_TAG, f);
        // (P0 + 2 w P1 + P2) / (2 + 2 w) with the apex at the origin.
        const double w = rho / (1 - rho), s = 10 / (2 + 2 * w);
        EXPECT_NEAR(0, off(f, kLength / 2, s, s), 1e-6) << rho;
        const double other = 10 / (2 + 2 * (rho + 0.1) / (0.9 - rho));
        EXPECT_GT(off(f, kLength / 2, other, other), 1e-3) << rho;
    }
}

TEST_F(SecsrfTest, LinearRadiusLawHasItsEndRadiiAndFollowsItsExpressions) {
    zy_tag_t r0 = NULL_TAG, r1 = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("secsrf_r0=2", &r0));
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("secsrf_r1=5", &r1));
    ZY_MODL_secsrf_data_t d = record(20, {});
    d.radius.law_type = 2;
    d.radius.start_value = 2;
    d.radius.end_value = 5;
    d.radius.start_exp = r0;
    d.radius.end_exp = r1;
    const zy_tag_t f = create(&d);
    ASSERT_NE(NULL_TAG, f);
    for (double a : {0.0, 1.0, 2.5}) {
        EXPECT_NEAR(0, off(f, 0, 2 * std::cos(a), 2 * std::sin(a)), 1e-6) << a;
        EXPECT_NEAR(0, off(f, kLength, 5 * std::cos(a), 5 * std::sin(a)), 1e-6) << a;
    }
    ASSERT_EQ(0, ZY_MODL_edit_exp("secsrf_r0=3"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(0, off(f, 0, 0, 3), 1e-6) << "rebuilt at the new start radius";
    ZY_MODL_secsrf_data_t got;
    ASSERT_EQ(0, ZY_MODL_ask_section_surface(f, &got));
    EXPECT_EQ(2, got.radius.law_type);
    EXPECT_DOUBLE_EQ(3, got.radius.start_value);
    EXPECT_EQ(r0, got.radius.start_exp);
    EXPECT_EQ(r1, got.radius.end_exp);
    ZY_MODL_free_string_list(got.spine);
    ZY_free(got.spine);
}

// --- Checks ---------------------------------------------------------------------

TEST_F(SecsrfTest, ChecksInTheirOrderLeaveNothing) {
    const zy_tag_t line = rail(50, 50);
    OneString empty;
    string_list* no_objects = empty.get(line);
    static int zero = 0;
    no_objects->sizes = &zero;
    ZY_MODL_parm text = {};
    ZY_MODL_parm bad_kind = {};
    bad_kind.kind = 7;
    struct Row {
        const char* what;
        std::function<void(ZY_MODL_secsrf_data_t&)> change;
        int code;  // -1: not a check's code (the build's)
    };
    const Row rows[] = {
        {"straight from init", [](ZY_MODL_secsrf_data_t& d) { d.type = 0; d.form_option = -1; }, 875207},
        {"form -1", [](ZY_MODL_secsrf_data_t& d) { d.form_option = -1; }, 875208},
        {"type 18", [](ZY_MODL_secsrf_data_t& d) { d.type = 18; }, 875207},
        {"type 19", [](ZY_MODL_secsrf_data_t& d) { d.type = 19; }, 875207},
        {"type 21", [](ZY_MODL_secsrf_data_t& d) { d.type = 21; }, 875207},
        {"sense 2", [](ZY_MODL_secsrf_data_t& d) { d.sense = 2; }, 875239},
        {"tolerance 0", [](ZY_MODL_secsrf_data_t& d) { d.tolerance = 0; }, 875216},
        {"rho law on type 1", [](ZY_MODL_secsrf_data_t& d) { d.type = 1; }, 875209},
        {"no rho on type 5", [](ZY_MODL_secsrf_data_t& d) { d.rho.law_type = 0; }, 875209},
        {"rho 0.76 form 1", [](ZY_MODL_secsrf_data_t& d) { d.form_option = 1; d.rho.value = 0.76; }, 875210},
        {"rho 0.75 form 1", [](ZY_MODL_secsrf_data_t& d) { d.form_option = 1; d.rho.value = 0.75; }, 0},
        {"rho 0.0001", [](ZY_MODL_secsrf_data_t& d) { d.rho.value = 0.0001; }, 0},
        {"rho 0.9999", [](ZY_MODL_secsrf_data_t& d) { d.rho.value = 0.9999; }, 0},
        {"rho 1", [](ZY_MODL_secsrf_data_t& d) { d.rho.value = 1; }, 875210},
        {"linear rho, bad end",
         [](ZY_MODL_secsrf_data_t& d) { d.rho.law_type = 2; d.rho.start_value = 0.5; d.rho.end_value = 1.2; }, 875210},
        {"rho method 4", [](ZY_MODL_secsrf_data_t& d) { d.rho.law_type = 4; }, 0},
        {"general rho of no record", [](ZY_MODL_secsrf_data_t& d) { d.rho.law_type = 5; d.rho.general_law = nullptr; },
         875250},
        {"general rho of a bad kind",
         [&](ZY_MODL_secsrf_data_t& d) { d.rho.law_type = 5; d.rho.general_law = &bad_kind; }, 875250},
        {"general rho text 0.9", [&](ZY_MODL_secsrf_data_t& d) {
             d.rho.law_type = 5; d.form_option = 1; std::strcpy(text.defined_by.value, "0.9"); d.rho.general_law = &text; },
         875210},
        {"curve 1 empty", [&](ZY_MODL_secsrf_data_t& d) { d.curves[0] = no_objects; }, 875217},
        {"curve 3 empty", [&](ZY_MODL_secsrf_data_t& d) { d.curves[2] = no_objects; }, 875219},
        {"spine empty", [&](ZY_MODL_secsrf_data_t& d) { d.spine = no_objects; }, 875226},
        {"radius law on type 5", [](ZY_MODL_secsrf_data_t& d) { d.radius.law_type = 1; }, 875236},
        {"angle law on type 5", [](ZY_MODL_secsrf_data_t& d) { d.angle.law_type = 1; }, 875236},
    };
    for (const Row& r : rows) {
        ZY_MODL_secsrf_data_t d = record(5, {kStart, kApex, kEnd});
        d.rho.law_type = 1;
        d.rho.value = 0.5;
        r.change(d);
        zy_tag_t f = 77;
        const int rc = ZY_MODL_create_section_surface(&d, &f);
        EXPECT_EQ(r.code, rc) << r.what;
        if (rc != 0) {
            EXPECT_EQ(r.code == 0 ? NULL_TAG : zy_tag_t(77), f) << r.what << ": the out tag waits for the checks";
            expect_untouched(r.what);
        }
        features_ = FEAT_ask_features(part_).size();
    }
}

TEST_F(SecsrfTest, RadiusAngleAndFaceChecks) {
    const zy_tag_t top = flat_face(body_of(block("40", "40", "10")), 2, 10);
    const zy_tag_t line = rail(50, 50);
    features_ = FEAT_ask_features(part_).size();
    ZY_MODL_parm text = {};
    struct Row {
        const char* what;
        int type;
        std::function<void(ZY_MODL_secsrf_data_t&)> change;
        int code;  // -1: passes the checks, refused by the build
    };
    const Row rows[] = {
        {"radius law type 4 on 14", 14, [](ZY_MODL_secsrf_data_t& d) { d.radius.law_type = 4; }, 875236},
        {"angle law on 14", 14, [](ZY_MODL_secsrf_data_t& d) { d.angle.law_type = 1; d.angle.value = 90; }, 875236},
        {"radius -1", 14, [](ZY_MODL_secsrf_data_t& d) { d.radius.value = -1; }, 875191},
        {"linear radius ending below 0", 14,
         [](ZY_MODL_secsrf_data_t& d) { d.radius.law_type = 3; d.radius.start_value = 8; d.radius.end_value = -1; }, 875191},
        {"radius 0 passes the checks", 14, [](ZY_MODL_secsrf_data_t& d) { d.radius.value = 0; }, -1},
        {"radius below half the chord", 14, [](ZY_MODL_secsrf_data_t& d) { d.radius.value = 4; }, -1},
        {"general radius text 12", 14, [&](ZY_MODL_secsrf_data_t& d) {
             d.radius.law_type = 5; std::strcpy(text.defined_by.value, "12"); d.radius.general_law = &text; }, 0},
        {"general radius text -2", 14, [&](ZY_MODL_secsrf_data_t& d) {
             d.radius.law_type = 5; std::strcpy(text.defined_by.value, "-2"); d.radius.general_law = &text; }, 875191},
        {"no angle on 17", 17, [](ZY_MODL_secsrf_data_t& d) { d.angle.law_type = 0; }, 875236},
        {"angle 0", 17, [](ZY_MODL_secsrf_data_t& d) { d.angle.value = 0; }, 875237},
        {"angle 361", 17, [](ZY_MODL_secsrf_data_t& d) { d.angle.value = 361; }, 875237},
        {"start face a line", 17, [&](ZY_MODL_secsrf_data_t& d) { d.start_face = line; }, 875212},
        {"start face none", 9, [&](ZY_MODL_secsrf_data_t& d) { d.start_face = 0; }, 875212},
        {"end face a line", 9, [&](ZY_MODL_secsrf_data_t& d) { d.end_face = line; }, 875213},
    };
    for (const Row& r : rows) {
        ZY_MODL_secsrf_data_t d = record(r.type, {{10, 10}, {10, 20}});
        d.start_face = d.end_face = top;
        d.radius.law_type = r.type == 9 ? 0 : 1;
        d.radius.value = 10;
        if (r.type == 17) {
            d.angle.law_type = 1;
            d.angle.value = 90;
        }
        r.change(d);
        zy_tag_t f = NULL_TAG;
        const int rc = ZY_MODL_create_section_surface(&d, &f);
        if (r.code == -1) {
            EXPECT_NE(0, rc) << r.what;
            EXPECT_NE(875191, rc) << r.what;
        } else {
            EXPECT_EQ(r.code, rc) << r.what;
        }
        if (rc != 0) expect_untouched(r.what);
        features_ = FEAT_ask_features(part_).size();
    }
}

TEST_F(SecsrfTest, NullsAndOtherFeatures) {
    const zy_tag_t blk = block("1", "1", "1");
    features_ = FEAT_ask_features(part_).size();
    ZY_MODL_secsrf_data_t d = record(7, {kStart, kEnd});
    zy_tag_t f = NULL_TAG;
    // Argument codes: 1105004 for the first, 1105005 for the second.
    EXPECT_EQ(1105004, ZY_MODL_init_section_surface(nullptr));
    EXPECT_EQ(1105004, ZY_MODL_create_section_surface(nullptr, &f));
    EXPECT_EQ(1105005, ZY_MODL_create_section_surface(&d, nullptr));
    EXPECT_EQ(1105005, ZY_MODL_edit_section_surface(&d, blk));
    EXPECT_EQ(1105005, ZY_MODL_edit_section_surface(&d, NULL_TAG));
    EXPECT_EQ(1105004, ZY_MODL_edit_section_surface(nullptr, blk));
    EXPECT_EQ(1105004, ZY_MODL_ask_section_surface(blk, &d));
    EXPECT_EQ(1105005, ZY_MODL_ask_section_surface(blk, nullptr));
    // A string whose count has no arrays.
    string_list hollow = {2, nullptr, nullptr, nullptr};
    d.curves[1] = &hollow;
    EXPECT_EQ(875218, ZY_MODL_create_section_surface(&d, &f));
    expect_untouched("hollow string");
}

// --- Inquiry, edit, save ----------------------------------------------------------

TEST_F(SecsrfTest, AskGivesBackWhatCreateTook) {
    ZY_MODL_secsrf_data_t d = record(5, {kStart, kApex, kEnd});
    d.rho.law_type = 1;
    d.rho.value = 0.3;
    d.sense = -1;
    d.tolerance = 0.02;
    const zy_tag_t f = create(&d);
    ASSERT_NE(NULL_TAG, f);
    ZY_MODL_secsrf_data_t got;
    ASSERT_EQ(0, ZY_MODL_ask_section_surface(f, &got));
    EXPECT_EQ(5, got.type);
    EXPECT_EQ(0, got.form_option);
    EXPECT_EQ(-1, got.sense);
    EXPECT_DOUBLE_EQ(0.02, got.tolerance);
    EXPECT_EQ(1, got.rho.law_type);
    EXPECT_DOUBLE_EQ(0.3, got.rho.value);
    EXPECT_EQ(0, got.radius.law_type);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(nullptr, got.curves[i]) << i;
        ASSERT_EQ(1, got.curves[i]->count);
        EXPECT_EQ(d.curves[i]->objects[0], got.curves[i]->objects[0]);
        ZY_MODL_free_string_list(got.curves[i]);
        ZY_free(got.curves[i]);
    }
    EXPECT_EQ(nullptr, got.curves[3]);
    EXPECT_EQ(d.spine->objects[0], got.spine->objects[0]);
    ZY_MODL_free_string_list(got.spine);
    ZY_free(got.spine);
}

TEST_F(SecsrfTest, AGeneralLawComesBackAsANewRecord) {
    // An equation law of the radius, 2 + 3t, through a law record of kind 2.
    ZY_MODL_law law = {};
    law.type = 5;
    std::strcpy(law.defined_by.values.start_value, "secsrf_t=0");
    std::strcpy(law.defined_by.values.end_value, "secsrf_y=2+3*secsrf_t");
    ZY_MODL_parm parm = {};
    parm.kind = 2;
    parm.defined_by.law = &law;
    ZY_MODL_secsrf_data_t d = record(20, {});
    d.radius.law_type = 5;
    d.radius.general_law = &parm;
    const zy_tag_t f = create(&d);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR(0, off(f, 0, 0, 2), 1e-6);
    EXPECT_NEAR(0, off(f, kLength, 0, 5), 1e-6);
    ZY_MODL_secsrf_data_t got;
    ASSERT_EQ(0, ZY_MODL_ask_section_surface(f, &got));
    ASSERT_EQ(5, got.radius.law_type);
    ASSERT_NE(nullptr, got.radius.general_law);
    EXPECT_EQ(2, got.radius.general_law->kind);
    ASSERT_NE(nullptr, got.radius.general_law->defined_by.law);
    EXPECT_EQ(5, got.radius.general_law->defined_by.law->type);
    ZY_MODL__free_law_parm(got.radius.general_law);
    ZY_free(got.radius.general_law);
    ZY_MODL_free_string_list(got.spine);
    ZY_free(got.spine);
}

TEST_F(SecsrfTest, EditRebuildsAtTheUpdateAndARefusedEditChangesNothing) {
    ZY_MODL_secsrf_data_t d = record(5, {kStart, kApex, kEnd});
    d.rho.law_type = 1;
    d.rho.value = 0.5;
    const zy_tag_t f = create(&d);
    ASSERT_NE(NULL_TAG, f);
    d.rho.value = 0.8;
    ASSERT_EQ(0, ZY_MODL_edit_section_surface(&d, f));
    ASSERT_EQ(0, ZY_MODL_update());
    const double s = 10 / (2 + 2 * 4.0);
    EXPECT_NEAR(0, off(f, kLength / 2, s, s), 1e-6);
    // To a type of circles: the rho goes, a radius law comes.
    ZY_MODL_secsrf_data_t c = record(20, {});
    c.radius.law_type = 1;
    c.radius.value = 4;
    ASSERT_EQ(0, ZY_MODL_edit_section_surface(&c, f));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2 * kPi * 4 * kLength, area(f), kAreaRel * 2 * kPi * 4 * kLength);
    const int marks = UNDO_QV_ask_number_of_marks(0);
    c.radius.value = -4;
    EXPECT_EQ(875191, ZY_MODL_edit_section_surface(&c, f));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
    ZY_MODL_secsrf_data_t got;
    ASSERT_EQ(0, ZY_MODL_ask_section_surface(f, &got));
    EXPECT_EQ(20, got.type);
    EXPECT_EQ(0, got.rho.law_type);
    EXPECT_DOUBLE_EQ(4, got.radius.value);
    EXPECT_EQ(nullptr, got.curves[0]) << "the circle's start string was left out";
    ZY_MODL_free_string_list(got.spine);
    ZY_free(got.spine);
}

TEST_F(SecsrfTest, SaveAndReopenKeepTheFeature) {
    const zy_tag_t top = flat_face(body_of(block("40", "40", "10")), 2, 10);
    ZY_MODL_secsrf_data_t d = record(17, {}, 30);
    d.curves[0] = strings_[0].get(rail(20, 10, 30));
    d.spine = spine_.get(rail(20, 10, 30));
    d.start_face = top;
    d.radius.law_type = 2;
    d.radius.start_value = 2;
    d.radius.end_value = 4;
    d.angle.law_type = 1;
    d.angle.value = 120;
    ASSERT_NE(NULL_TAG, create(&d));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t f = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (r->type == "SECTION_SURFACE") f = CM_ask_eid_of_object(r);
    ASSERT_NE(NULL_TAG, f);
    const double before = area(f);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(before, area(f), 1e-6 * before);
    // A sector of a cone's frustum: the angle times the mean radius times
    // the slant length.
    EXPECT_NEAR(120 * kPi / 180 * 3 * std::sqrt(30.0 * 30 + 2 * 2), before, kAreaRel * before);
    ZY_MODL_secsrf_data_t got;
    ASSERT_EQ(0, ZY_MODL_ask_section_surface(f, &got));
    EXPECT_EQ(17, got.type);
    EXPECT_NE(NULL_TAG, got.start_face);
    EXPECT_EQ(2, got.radius.law_type);
    EXPECT_DOUBLE_EQ(4, got.radius.end_value);
    EXPECT_DOUBLE_EQ(120, got.angle.value);
    ZY_MODL_free_string_list(got.curves[0]);
    ZY_free(got.curves[0]);
    ZY_MODL_free_string_list(got.spine);
    ZY_free(got.spine);
}

}  // namespace
}  // namespace zyt_modl_secsrf_test
