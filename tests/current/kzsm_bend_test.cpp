// Bends and jogs of the newer sheet-metal features through the interface:
// a tab bent along a line on its top, against the analytic volumes, through
// edits, the bend options, undo marks, undo and a reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/kernel/sheet_metal.h"
#include "host/part/part.h"
#include "host/sbsm/sbsm.h"
#include "host/sbsm/sbsm_bend.h"
#include "host/sbsm/sbsm_unbend.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_kzsm.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_sket.h"

namespace zyt_kzsm_bend_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLen = 100, kWid = 80, kT = 2, kR = 3, kK = 0.33;  // the millimetre preferences' radius and factor

bool bend_has_mark(const char* name) {
    for (const UNDO_mark_info_s& m : UNDO_ask_marks())
        if (m.name == name) return true;
    return false;
}

// The volume of a plate bent once by `a` degrees with radius r, factor k.
double bent_volume(double a, double r, double k) {
    const double theta = a * kPi / 180;
    return kLen * kWid * kT - theta * (r + k * kT) * kT * kWid + theta / 2 * ((r + kT) * (r + kT) - r * r) * kWid;
}

class KzsmBendTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        make_tab();
    }
    // The tab of the work part and the line across its top at x = 50.
    void make_tab() {
        char name[31] = "SHEET";
        zy_tag_t s = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
        const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
        const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
        const int reference[2] = {1, 1};
        ASSERT_EQ(0, ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &s));
        const double corners[5][2] = {{0, 0}, {kLen, 0}, {kLen, kWid}, {0, kWid}, {0, 0}};
        zy_tag_t sides[4];
        for (int i = 0; i < 4; ++i) sides[i] = segment(corners[i][0], corners[i][1], 0, corners[i + 1][0], corners[i + 1][1], 0);
        ASSERT_EQ(0, ZY_SKET_add_objects(s, 4, sides));
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
        ZY_KZSM_tab_data_t d;
        ASSERT_EQ(0, ZY_KZSM_init_tab_data(&d));
        d.object = s;
        std::snprintf(d.length, sizeof d.length, "2");
        zy_tag_t* made = nullptr;
        ASSERT_EQ(0, ZY_KZSM_create_tab(&d, &made));
        tab_ = made[0];
        ZY_free(made);
        body_ = body_of(tab_);
        line_ = segment(50, 0, kT, 50, kWid, kT);
        UNDO_QV_delete_all_marks();
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    void box(double b[6]) { ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_, b)); }
    int create_bend(const char* angle, zy_tag_t* feature, const char* radius = nullptr, zy_tag_t object = 1) {
        ZY_KZSM_bend_data_t d;
        EXPECT_EQ(0, ZY_KZSM_init_bend_data(&d));
        d.object = object == 1 ? line_ : object;
        std::snprintf(d.angle, sizeof d.angle, "%s", angle);
        if (radius) {
            d.bend_options.use_pref_length_1 = 0;
            std::snprintf(d.bend_options.length_1, sizeof d.bend_options.length_1, "%s", radius);
        }
        zy_tag_t* made = nullptr;
        const int rc = ZY_KZSM_create_bend(&d, &made);
        *feature = made ? made[0] : NULL_TAG;
        ZY_free(made);
        return rc;
    }
    int create_jog(const char* length, zy_tag_t* feature, zy_tag_t object = 1) {
        ZY_KZSM_jog_data_t d;
        EXPECT_EQ(0, ZY_KZSM_init_jog(&d));
        d.object = object == 1 ? line_ : object;
        std::snprintf(d.length, sizeof d.length, "%s", length);
        zy_tag_t* made = nullptr;
        const int rc = ZY_KZSM_create_jog(&d, &made);
        *feature = made ? made[0] : NULL_TAG;
        ZY_free(made);
        return rc;
    }

    // The top face (facing +Z at z = kT) of the side x > from (50: the
    // side that stays).
    zy_tag_t staying_top(double from = 50) {
        for (zy_tag_t face : faces(body_)) {
            int type = 0, norm = 0;
            double pt[3], d[3], b[6], r, rd;
            if (ZY_MODL_ask_face_data(face, &type, pt, d, b, &r, &rd, &norm) == 0 && type == 22 && d[2] * norm > 0.5 &&
                std::fabs(b[2] - kT) < 1e-6 && b[0] > from - 1e-6)
                return face;
        }
        return NULL_TAG;
    }
    int create_unbend(zy_tag_t face, zy_tag_t* feature, ZY_KZSM_unbend_data_t* d) {
        EXPECT_EQ(0, ZY_KZSM_init_unbend_data(d));
        d->face = face;
        zy_tag_t* made = nullptr;
        const int rc = ZY_KZSM_create_unbend(d, &made);
        *feature = made ? made[0] : NULL_TAG;
        ZY_free(made);
        return rc;
    }
    int create_rebend(zy_tag_t* objects, int count, zy_tag_t* feature, ZY_KZSM_rebend_data_t* d) {
        EXPECT_EQ(0, ZY_KZSM_init_rebend_data(d));
        d->objects = objects;
        d->count = count;
        zy_tag_t* made = nullptr;
        const int rc = ZY_KZSM_create_rebend(d, &made);
        *feature = made ? made[0] : NULL_TAG;
        ZY_free(made);
        return rc;
    }

    zy_tag_t tab_ = NULL_TAG, body_ = NULL_TAG, line_ = NULL_TAG;
};

}  // namespace

TEST_F(KzsmBendTest, InitDefaultsFollowTheUnits) {
    struct Row {
        int units;
        const char* length;
        const char* jog_length;
    };
    const Row rows[] = {{ZY_PART_METRIC, "3.0", "25.4"}, {ZY_PART_ENGLISH, "0.1", "1.00"}};
    for (const Row& r : rows) {
        if (r.units != ZY_PART_METRIC) {
            zy_tag_t part = NULL_TAG;
            ASSERT_EQ(0, ZY_PART_new(path("inch_bend.prt").c_str(), r.units, &part));
        }
        ZY_KZSM_bend_data_t b;
        ASSERT_EQ(0, ZY_KZSM_init_bend_data(&b));
        EXPECT_STREQ("90.000", b.angle);
        EXPECT_EQ(7, b.option_1);
        EXPECT_EQ(1, b.option_2);
        EXPECT_EQ(2, b.option_3);
        EXPECT_EQ(9, b.option_4);
        ZY_KZSM_jog_data_t j;
        ASSERT_EQ(0, ZY_KZSM_init_jog(&j));
        EXPECT_STREQ(r.jog_length, j.length);
        EXPECT_EQ(75, j.option_1);
        EXPECT_EQ(9, j.option_5);
        EXPECT_EQ(51, b.bend_options.option_1);
        EXPECT_EQ(53, j.bend_options.option_1);
        for (const ZY_KZSM_bend_options_t* o : {&b.bend_options, &j.bend_options}) {
            EXPECT_STREQ(r.length, o->length_1);
            EXPECT_STREQ(r.length, o->length_2);
            EXPECT_STREQ(r.length, o->length_3);
            EXPECT_STREQ("0.3333333", o->ratio);
            EXPECT_EQ(1, o->use_pref_length_1);
            EXPECT_EQ(1, o->use_pref_ratio);
            EXPECT_EQ(0, o->switch_3);
            EXPECT_EQ(56, o->option_2);
        }
    }
}

TEST_F(KzsmBendTest, BendVolumeRoundTripAndEdit) {
    const long blocks = [] {
        long b = 0;
        long long bytes = 0;
        SM_ask_usage(&b, &bytes);
        return b;
    }();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_bend("90", &f));
    EXPECT_FALSE(bend_has_mark("Create Bend"));
    EXPECT_NEAR(bent_volume(90, kR, kK), volume(), 1e-6);
    double b[6];
    box(b);
    EXPECT_NEAR(kLen, b[3], 1e-9);  // option_2 1: the side left of the line's direction (x < 50) moves
    EXPECT_GT(b[5], 20);            // turned up

    ZY_KZSM_bend_data_t d;
    std::memset(&d, 0x5a, sizeof d);
    ASSERT_EQ(0, ZY_KZSM_ask_bend(f, &d));
    EXPECT_EQ(line_, d.object);
    EXPECT_STREQ("90", d.angle);
    EXPECT_EQ(2, d.option_3);
    EXPECT_EQ(1, d.bend_options.use_pref_length_1);
    EXPECT_STREQ("3.0", d.bend_options.length_1);  // taken from the preference: no text of its own
    long after = 0;
    long long bytes = 0;
    SM_ask_usage(&after, &bytes);
    EXPECT_EQ(blocks, after);  // ask's work buffer went back

    // Edit: a smaller angle; the record's bend options are not applied.
    std::snprintf(d.angle, sizeof d.angle, "40 + 5");
    d.bend_options.use_pref_length_1 = 0;
    std::snprintf(d.bend_options.length_1, sizeof d.bend_options.length_1, "7");
    ASSERT_EQ(0, ZY_KZSM_edit_bend(f, &d));
    EXPECT_FALSE(bend_has_mark("Edit bend"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(bent_volume(45, kR, kK), volume(), 1e-6);
    ASSERT_EQ(0, ZY_KZSM_ask_bend(f, &d));
    EXPECT_STREQ("40+5", d.angle);  // blanks left out
    EXPECT_EQ(1, d.bend_options.use_pref_length_1);

    // The bend radius preference drives the bend.
    ASSERT_EQ(0, ZY_MODL_edit_exp("SM_bend_radius=5"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(bent_volume(45, 5, kK), volume(), 1e-6);
}

TEST_F(KzsmBendTest, BendOptionsOfTheirOwnAndReopen) {
    ZY_KZSM_bend_data_t d;
    ASSERT_EQ(0, ZY_KZSM_init_bend_data(&d));
    d.object = line_;
    d.option_3 = 1;  // the line is the bend's start
    d.option_4 = 12;
    ZY_KZSM_bend_options_t& o = d.bend_options;
    o.use_pref_length_1 = 0;
    std::snprintf(o.length_1, sizeof o.length_1, "4");
    o.use_pref_ratio = 0;
    std::snprintf(o.ratio, sizeof o.ratio, "0.5");
    o.switch_2 = 1;
    o.option_2 = 60;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_KZSM_create_bend(&d, &made));
    ZY_free(made);
    EXPECT_NEAR(bent_volume(90, 4, 0.5), volume(), 1e-6);
    double b[6];
    box(b);
    EXPECT_NEAR(50 - 4 - kT, b[0], 1e-6);  // the region starts at the line: the outer face reaches R + t beyond it

    const long builds = FEAT_ask_build_count();
    const double before = volume();
    UNDO_QV_delete_all_marks();
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(builds, FEAT_ask_build_count());
    zy_tag_t bend = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (SBSM_is_bend(r)) bend = CM_ask_eid_of_object(r), body_ = r->body;
    ASSERT_NE(NULL_TAG, bend);
    EXPECT_NEAR(before, volume(), 1e-9 * before);
    ZY_KZSM_bend_data_t a;
    ASSERT_EQ(0, ZY_KZSM_ask_bend(bend, &a));
    EXPECT_EQ(1, a.option_3);
    EXPECT_EQ(12, a.option_4);
    EXPECT_EQ(0, a.bend_options.use_pref_length_1);
    EXPECT_STREQ("4", a.bend_options.length_1);
    EXPECT_STREQ("0.5", a.bend_options.ratio);
    EXPECT_EQ(1, a.bend_options.switch_2);
    EXPECT_EQ(60, a.bend_options.option_2);
    EXPECT_STREQ("3.0", a.bend_options.length_2);  // no text of its own: init's
    // Rebuilt after the reopen, it is the same.
    std::snprintf(a.angle, sizeof a.angle, "90");
    ASSERT_EQ(0, ZY_KZSM_edit_bend(bend, &a));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(before, volume(), 1e-6);
}

TEST_F(KzsmBendTest, JogLiftsTheSideByItsLength) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_jog("20", &f));
    EXPECT_FALSE(bend_has_mark("Create Jog Flange"));
    const double dev = 90 * kPi / 180 * (kR + kK * kT);
    const double expected =
        kLen * kWid * kT - 2 * dev * kT * kWid + kPi / 2 * ((kR + kT) * (kR + kT) - kR * kR) * kWid;
    EXPECT_NEAR(expected, volume(), 1e-6);
    double b[6];
    box(b);
    EXPECT_NEAR(20 + kT, b[5] - b[2], 1e-6);
    ZY_KZSM_jog_data_t d;
    ASSERT_EQ(0, ZY_KZSM_ask_jog(f, &d));
    EXPECT_STREQ("20", d.length);
    EXPECT_EQ(line_, d.object);
    EXPECT_EQ(53, d.bend_options.option_1);
    std::snprintf(d.length, sizeof d.length, "30");
    ASSERT_EQ(0, ZY_KZSM_edit_jog(f, &d));
    EXPECT_FALSE(bend_has_mark("Edit Jog"));
    ASSERT_EQ(0, ZY_MODL_update());
    box(b);
    EXPECT_NEAR(30 + kT, b[5] - b[2], 1e-6);
    EXPECT_NEAR(expected, volume(), 1e-6);
}

TEST_F(KzsmBendTest, UndoTakesTheBendAway) {
    const double flat = volume();
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the bend", &error);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_bend("60", &f));
    EXPECT_NEAR(bent_volume(60, kR, kK), volume(), 1e-6);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(flat, volume(), 1e-9);
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(f));
}

TEST_F(KzsmBendTest, RefusalsCodesAndMarks) {
    const double flat = volume();
    struct Row {
        const char* what;
        const char* angle;
        const char* radius;
        zy_tag_t object;  // 1: the line
        int code;
        bool mark_stays;
    };
    const zy_tag_t off = segment(50, 0, 1, 50, kWid, 1);  // inside the sheet, on no face
    const Row rows[] = {
        {"object 0", "90", nullptr, NULL_TAG, 875365, true},
        {"angle 0", "0", nullptr, 1, KN_ERR_bad_parameter, false},
        {"angle 180", "180", nullptr, 1, KN_ERR_bad_parameter, false},
        {"angle NaN", "0/0", nullptr, 1, 875052, true},
        {"radius 0", "90", "0", 1, KN_ERR_bad_parameter, false},
        {"radius negative", "90", "-1", 1, KN_ERR_bad_parameter, false},
        {"line on no face", "90", nullptr, off, KN_ERR_degenerate, false},
    };
    for (const Row& r : rows) {
        zy_tag_t f = 7;
        EXPECT_EQ(r.code, create_bend(r.angle, &f, r.radius, r.object)) << r.what;
        EXPECT_EQ(r.mark_stays, bend_has_mark("Create Bend")) << r.what;
        EXPECT_NEAR(flat, volume(), 1e-9) << r.what;
        for (FEAT_record* rec : FEAT_ask_features(part_)) EXPECT_FALSE(SBSM_is_bend(rec)) << r.what;
        UNDO_QV_delete_all_marks();
    }
    // The jog: object 0 before any mark; a jog shorter than its bends.
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(875294, create_jog("20", &f, NULL_TAG));
    EXPECT_FALSE(bend_has_mark("Create Jog Flange"));
    EXPECT_EQ(KN_ERR_bad_parameter, create_jog("5", &f));
    EXPECT_FALSE(bend_has_mark("Create Jog Flange"));
    EXPECT_NEAR(flat, volume(), 1e-9);

    // Feature checks per family: tag 0, null record, not a feature, the
    // other family; edits with object 0 leave their marks.
    zy_tag_t bend = NULL_TAG;
    ASSERT_EQ(0, create_bend("90", &bend));
    ZY_KZSM_bend_data_t bd;
    ZY_KZSM_jog_data_t jd;
    ASSERT_EQ(0, ZY_KZSM_ask_bend(bend, &bd));
    ASSERT_EQ(0, ZY_KZSM_init_jog(&jd));
    EXPECT_EQ(875179, ZY_KZSM_edit_bend(NULL_TAG, &bd));
    EXPECT_EQ(875179, ZY_KZSM_ask_bend(NULL_TAG, &bd));
    EXPECT_EQ(875179, ZY_KZSM_edit_bend(bend, nullptr));
    EXPECT_EQ(875123, ZY_KZSM_edit_jog(NULL_TAG, &jd));
    EXPECT_EQ(875179, ZY_KZSM_ask_jog(NULL_TAG, &jd));
    EXPECT_EQ(875253, ZY_KZSM_ask_bend(body_, &bd));
    EXPECT_EQ(875253, ZY_KZSM_edit_jog(body_, &jd));
    EXPECT_EQ(875001, ZY_KZSM_ask_bend(tab_, &bd));
    EXPECT_EQ(875001, ZY_KZSM_ask_jog(bend, &jd));
    EXPECT_EQ(875001, ZY_KZSM_edit_jog(bend, &jd));
    zy_tag_t* made = nullptr;
    EXPECT_EQ(875179, ZY_KZSM_create_bend(nullptr, &made));
    EXPECT_EQ(875179, ZY_KZSM_create_jog(&jd, nullptr));
    EXPECT_EQ(875179, ZY_KZSM_init_bend_data(nullptr));
    EXPECT_EQ(875179, ZY_KZSM_init_jog(nullptr));
    UNDO_QV_delete_all_marks();
    bd.object = NULL_TAG;
    EXPECT_EQ(875365, ZY_KZSM_edit_bend(bend, &bd));
    EXPECT_TRUE(bend_has_mark("Edit bend"));
    // A failing edit rolls back and deletes its mark.
    UNDO_QV_delete_all_marks();
    const double bent = volume();
    bd.object = line_;
    std::snprintf(bd.angle, sizeof bd.angle, "180");
    EXPECT_EQ(KN_ERR_bad_parameter, ZY_KZSM_edit_bend(bend, &bd));  // refused as the create refuses it
    EXPECT_FALSE(bend_has_mark("Edit bend"));
    ASSERT_EQ(0, ZY_KZSM_ask_bend(bend, &bd));
    EXPECT_STREQ("90", bd.angle);
    EXPECT_NEAR(bent, volume(), 1e-9);
    EXPECT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(bent, volume(), 1e-9);
    // A valid edit after it applies.
    std::snprintf(bd.angle, sizeof bd.angle, "60");
    EXPECT_EQ(0, ZY_KZSM_edit_bend(bend, &bd));
    EXPECT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(bent_volume(60, kR, kK), volume(), 1e-6);
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmBendTest, UnbendFlattensAndRebendRestores) {
    zy_tag_t bend = NULL_TAG;
    ASSERT_EQ(0, create_bend("90", &bend));
    double formed[6];
    box(formed);
    const zy_tag_t top = staying_top();
    ASSERT_NE(NULL_TAG, top);
    zy_tag_t unbend = NULL_TAG;
    ZY_KZSM_unbend_data_t u;
    ASSERT_EQ(0, create_unbend(top, &unbend, &u));
    EXPECT_NE(NULL_TAG, u.collector);  // built from the face and written back
    EXPECT_FALSE(bend_has_mark("Create unbend"));
    EXPECT_NEAR(kLen * kWid * kT, volume(), 1e-6);  // the plate again: the bend developed as it was made
    double b[6];
    box(b);
    EXPECT_NEAR(0, b[0], 1e-6);
    EXPECT_NEAR(kLen, b[3], 1e-6);
    EXPECT_NEAR(kT, b[5] - b[2], 1e-6);
    ZY_KZSM_unbend_data_t a;
    ASSERT_EQ(0, ZY_KZSM_ask_unbend(unbend, &a));
    EXPECT_EQ(u.collector, a.collector);
    EXPECT_EQ(top, a.face);
    EXPECT_EQ(0, a.count);
    EXPECT_EQ(nullptr, a.objects);

    zy_tag_t seed[1] = {staying_top()};
    zy_tag_t rebend = NULL_TAG;
    ZY_KZSM_rebend_data_t r;
    ASSERT_EQ(0, create_rebend(seed, 1, &rebend, &r));
    EXPECT_NE(NULL_TAG, r.collector);
    EXPECT_NEAR(bent_volume(90, kR, kK), volume(), 1e-6);
    box(b);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(formed[k], b[k], 1e-6) << k;
    ZY_KZSM_rebend_data_t ra;
    ASSERT_EQ(0, ZY_KZSM_ask_rebend(rebend, &ra));
    ASSERT_EQ(1, ra.count);
    EXPECT_EQ(seed[0], ra.objects[0]);
    EXPECT_EQ(r.collector, ra.collector);
    ASSERT_EQ(0, ZY_KZSM_free_rebend_data(&ra));

    // The bend edited: unbend and rebend follow at the update.
    ZY_KZSM_bend_data_t d;
    ASSERT_EQ(0, ZY_KZSM_ask_bend(bend, &d));
    std::snprintf(d.angle, sizeof d.angle, "45");
    ASSERT_EQ(0, ZY_KZSM_edit_bend(bend, &d));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(bent_volume(45, kR, kK), volume(), 1e-6);

    // Reopened without a rebuild; rebuilt after, the same.
    UNDO_QV_delete_all_marks();
    const long builds = FEAT_ask_build_count();
    const double before = volume();
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(builds, FEAT_ask_build_count());
    zy_tag_t reopened_bend = NULL_TAG;
    for (FEAT_record* rec : FEAT_ask_features(part_))
        if (SBSM_is_bend(rec)) reopened_bend = CM_ask_eid_of_object(rec), body_ = rec->body;
    EXPECT_NEAR(before, volume(), 1e-9 * before);
    ASSERT_EQ(0, ZY_KZSM_ask_bend(reopened_bend, &d));
    std::snprintf(d.angle, sizeof d.angle, "60");
    ASSERT_EQ(0, ZY_KZSM_edit_bend(reopened_bend, &d));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(bent_volume(60, kR, kK), volume(), 1e-6);
}

TEST_F(KzsmBendTest, UnbendFlattensOnlyTheChosenBend) {
    zy_tag_t jog = NULL_TAG;
    ASSERT_EQ(0, create_jog("20", &jog));
    ASSERT_EQ(2u, KN::body_bends(FEAT_ask_body_shape(body_), kT).size());
    // A curved face of the bend nearest the side that stays (x > 50).
    zy_tag_t chosen = NULL_TAG;
    double best = -1e300;
    for (zy_tag_t face : faces(body_)) {
        int type = 0, norm = 0;
        double pt[3], d[3], b[6], r, rd;
        if (ZY_MODL_ask_face_data(face, &type, pt, d, b, &r, &rd, &norm) == 0 && type != 22 && b[3] > best)
            best = b[3], chosen = face;
    }
    ASSERT_NE(NULL_TAG, chosen);
    ZY_KZSM_unbend_data_t u;
    ASSERT_EQ(0, ZY_KZSM_init_unbend_data(&u));
    u.face = staying_top();
    u.objects = &chosen;
    u.count = 1;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_KZSM_create_unbend(&u, &made));
    const zy_tag_t unbend = made[0];
    ZY_free(made);
    EXPECT_EQ(1u, KN::body_bends(FEAT_ask_body_shape(body_), kT).size());
    EXPECT_NEAR(bent_volume(90, kR, kK), volume(), 1e-6);  // one bend formed, one developed
    ZY_KZSM_unbend_data_t a;
    ASSERT_EQ(0, ZY_KZSM_ask_unbend(unbend, &a));
    ASSERT_EQ(1, a.count);
    EXPECT_EQ(NULL_TAG, a.objects[0]);  // the face it flattened is no longer in the body
    ASSERT_EQ(0, ZY_KZSM_free_unbend_data(&a));
}

TEST_F(KzsmBendTest, UnbendAndRebendRefusals) {
    zy_tag_t f = 7;
    ZY_KZSM_unbend_data_t u;
    EXPECT_EQ(875427, create_unbend(NULL_TAG, &f, &u));  // no collector without a face
    EXPECT_TRUE(bend_has_mark("Create unbend"));
    UNDO_QV_delete_all_marks();
    ZY_KZSM_rebend_data_t r;
    EXPECT_EQ(1, create_rebend(nullptr, 0, &f, &r));
    EXPECT_TRUE(bend_has_mark("Create rebend"));
    UNDO_QV_delete_all_marks();
    // A rebend with no unbend before it: refused, rolled back, its mark left.
    const double flat = volume();
    zy_tag_t seed[1] = {staying_top(0)};
    ASSERT_NE(NULL_TAG, seed[0]);
    EXPECT_EQ(KN_ERR_degenerate, create_rebend(seed, 1, &f, &r));
    EXPECT_TRUE(bend_has_mark("Create rebend"));
    EXPECT_NEAR(flat, volume(), 1e-9);
    UNDO_QV_delete_all_marks();
    // Feature checks.
    zy_tag_t bend = NULL_TAG, unbend = NULL_TAG;
    ASSERT_EQ(0, create_bend("90", &bend));
    ASSERT_EQ(0, create_unbend(staying_top(), &unbend, &u));
    EXPECT_EQ(875123, ZY_KZSM_ask_unbend(NULL_TAG, &u));
    EXPECT_EQ(875123, ZY_KZSM_edit_rebend(NULL_TAG, &r));
    EXPECT_EQ(875179, ZY_KZSM_ask_unbend(unbend, nullptr));
    EXPECT_EQ(875253, ZY_KZSM_ask_rebend(body_, &r));
    EXPECT_EQ(875001, ZY_KZSM_ask_rebend(unbend, &r));
    EXPECT_EQ(875001, ZY_KZSM_edit_unbend(bend, &u));
    EXPECT_EQ(875179, ZY_KZSM_init_unbend_data(nullptr));
    EXPECT_EQ(875179, ZY_KZSM_free_rebend_data(nullptr));
    zy_tag_t* made = nullptr;
    EXPECT_EQ(875179, ZY_KZSM_create_unbend(&u, nullptr));
    EXPECT_EQ(875179, ZY_KZSM_create_rebend(nullptr, &made));
    // Free leaves an array that is not the host's alone.
    zy_tag_t own[2] = {1, 2};
    r.objects = own;
    EXPECT_EQ(0, ZY_KZSM_free_rebend_data(&r));
    // An edit naming a face of no bend fails at the update and changes nothing.
    ASSERT_EQ(0, ZY_KZSM_ask_unbend(unbend, &u));
    const double flattened = volume();
    zy_tag_t not_a_bend[1] = {staying_top()};
    u.objects = not_a_bend;
    u.count = 1;
    UNDO_QV_delete_all_marks();
    EXPECT_EQ(0, ZY_KZSM_edit_unbend(unbend, &u));
    EXPECT_FALSE(bend_has_mark("Edit unbend"));
    EXPECT_NE(0, ZY_MODL_update());
    EXPECT_NEAR(flattened, volume(), 1e-9);
    u.count = -1;
    EXPECT_NE(0, ZY_KZSM_edit_unbend(unbend, &u));
    EXPECT_FALSE(bend_has_mark("Edit unbend"));
}

}  // namespace zyt_kzsm_bend_test

namespace zyt_kzsm_bend_test {

// A bend or jog made with a neutral factor of its own (not the preference's
// 0.33) develops with that factor in the flat solid, as in the unbend: the
// flat of the formed tab is the tab it was bent from.
TEST_F(KzsmBendTest, FlatSolidDevelopsEachBendWithItsOwnFactor) {
    const struct {
        bool jog;
        const char* factor;
    } cases[] = {{false, "0.44"}, {false, "0.5"}, {true, "0.44"}, {false, "0.33"}};
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.jog ? "jog" : "bend") << " K " << c.factor);
        if (!first) {
            ASSERT_EQ(0, ZY_PART_close_all());
            std::remove(path("part.prt").c_str());
            ASSERT_EQ(0, ZY_PART_new(path("part.prt").c_str(), ZY_PART_METRIC, &part_));
            make_tab();
        }
        first = false;
        zy_tag_t* made = nullptr;
        if (c.jog) {
            ZY_KZSM_jog_data_t d;
            ASSERT_EQ(0, ZY_KZSM_init_jog(&d));
            d.object = line_;
            std::snprintf(d.length, sizeof d.length, "10");
            d.bend_options.use_pref_ratio = 0;
            std::snprintf(d.bend_options.ratio, sizeof d.bend_options.ratio, "%s", c.factor);
            ASSERT_EQ(0, ZY_KZSM_create_jog(&d, &made));
        } else {
            ZY_KZSM_bend_data_t d;
            ASSERT_EQ(0, ZY_KZSM_init_bend_data(&d));
            d.object = line_;
            std::snprintf(d.angle, sizeof d.angle, "90");
            d.bend_options.use_pref_ratio = 0;
            std::snprintf(d.bend_options.ratio, sizeof d.bend_options.ratio, "%s", c.factor);
            ASSERT_EQ(0, ZY_KZSM_create_bend(&d, &made));
        }
        ZY_free(made);
        // The far end's top edge and the top face of the side that stays.
        zy_tag_t far_edge = NULL_TAG;
        for (zy_tag_t e : edges(body_)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && std::fabs(a[0] - kLen) < 1e-6 &&
                std::fabs(b[0] - kLen) < 1e-6 && std::fabs(a[2] - kT) < 1e-6 && std::fabs(b[2] - kT) < 1e-6)
                far_edge = e;
        }
        ASSERT_NE(NULL_TAG, far_edge);
        ZY_KZSM_flat_solid_data_t f;
        ASSERT_EQ(0, ZY_KZSM_init_flat_solid(&f));
        f.object = staying_top();
        f.edge = far_edge;
        ASSERT_EQ(0, ZY_KZSM_create_flat_solid(&f, &made));
        const zy_tag_t flat_body = body_of(made[0]);
        ZY_free(made);
        double b[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(flat_body, b));
        EXPECT_NEAR(kLen, b[3] - b[0], 1e-6);
        EXPECT_NEAR(kWid, b[4] - b[1], 1e-6);
        EXPECT_NEAR(kLen * kWid * kT, KN::volume(FEAT_ask_body_shape(flat_body)), 1e-6);
        // The unbend of the same body agrees.
        zy_tag_t unbend = NULL_TAG;
        ZY_KZSM_unbend_data_t u;
        ASSERT_EQ(0, create_unbend(staying_top(), &unbend, &u));
        box(b);
        EXPECT_NEAR(kLen, b[3] - b[0], 1e-6);
    }
}

}  // namespace zyt_kzsm_bend_test
