// The newer sheet-metal secondary tab and contour flanges through the
// interface: volumes against the analytic ones, round trips, preference
// links, the host's mitre record, undo marks, codes and a reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sbsm/sbsm_contour.h"
#include "host/sketch/sketch.h"
#include "host/sm/sm.h"
#include "host/so/section.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_kzsm.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_sket.h"

namespace zyt_kzsm_contour_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

long contour_live_blocks() {
    long blocks = 0;
    long long bytes = 0;
    SM_ask_usage(&blocks, &bytes);
    return blocks;
}

bool contour_has_mark(const char* name) {
    for (const UNDO_mark_info_s& m : UNDO_ask_marks())
        if (m.name == name) return true;
    return false;
}

struct P2 {
    double x, y;
};

// An L of legs 50 (along +x) and 30 (along +y) in the plane z = 0, of
// thickness t, inner radius r and width w, thickened to the inside of
// its corner.
double l_volume(double t, double r, double w) {
    const double cut = r + t;  // the profile is on the corner's outer side
    return ((50 - cut) + (30 - cut)) * t * w + kPi / 4 * ((r + t) * (r + t) - r * r) * w;
}

class KzsmContourTest : public FeaturePartTest {
protected:
    // A placed sketch of the lines through the points (closed: back to the
    // first) in the plane z = `z`.
    zy_tag_t sketch(const std::vector<P2>& p, bool closed, double z = 0) {
        char name[31];
        std::snprintf(name, sizeof name, "CF%d", ++sketches_);
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
        const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, z};
        const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
        const int reference[2] = {1, 1};
        EXPECT_EQ(0, ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &s));
        std::vector<zy_tag_t> lines;
        const size_t n = closed ? p.size() : p.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            const P2& a = p[i];
            const P2& b = p[(i + 1) % p.size()];
            ZY_CURVE_line_t l = {{a.x, a.y, z}, {b.x, b.y, z}};
            zy_tag_t t = NULL_TAG;
            EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
            lines.push_back(t);
        }
        EXPECT_EQ(0, ZY_SKET_add_objects(s, int(lines.size()), lines.data()));
        EXPECT_EQ(0, ZY_SKET_terminate_sketch());
        return s;
    }
    // A tab 100 x 80 of the thickness preference (3 in a millimetre part).
    zy_tag_t tab() {
        ZY_KZSM_tab_data_t d;
        EXPECT_EQ(0, ZY_KZSM_init_tab_data(&d));
        d.object = sketch({{0, 0}, {100, 0}, {100, 80}, {0, 80}}, true);
        std::snprintf(d.length, sizeof d.length, "3");
        zy_tag_t* made = nullptr;
        EXPECT_EQ(0, ZY_KZSM_create_tab(&d, &made));
        const zy_tag_t f = made ? made[0] : NULL_TAG;
        ZY_free(made);
        return f;
    }
    int create_sec_tab(zy_tag_t object, zy_tag_t second, int option, zy_tag_t* feature) {
        ZY_KZSM_sec_tab_data_t d;
        EXPECT_EQ(0, ZY_KZSM_init_sec_tab_data(&d));
        d.object = object;
        d.second_object = second;
        d.option_1 = option;
        zy_tag_t* made = nullptr;
        const int rc = ZY_KZSM_create_sec_tab(&d, &made);
        *feature = made ? made[0] : NULL_TAG;
        ZY_free(made);
        return rc;
    }
    // The base record of an L profile: thickness t, radius 3, width 40,
    // no preference links.
    void base_record(ZY_KZSM_base_cflange_data_t* d, zy_tag_t profile, const char* t = "2") {
        ASSERT_EQ(0, ZY_KZSM_init_base_cflange_data(d));
        d->profile = profile;
        std::snprintf(d->length_a, sizeof d->length_a, "%s", t);
        d->use_pref_length_a = 0;
        std::snprintf(d->length_b, sizeof d->length_b, "40");
        std::snprintf(d->bend_options.length_1, sizeof d->bend_options.length_1, "3");
        d->bend_options.use_pref_length_1 = 0;
    }
    int create_base(ZY_KZSM_base_cflange_data_t* d, zy_tag_t* feature) {
        zy_tag_t* made = nullptr;
        const int rc = ZY_KZSM_create_base_cflange(d, &made);
        *feature = made ? made[0] : NULL_TAG;
        ZY_free(made);
        return rc;
    }
    zy_tag_t l_sketch(bool right = false) {
        return right ? sketch({{0, 0}, {50, 0}, {50, -30}}, false) : sketch({{0, 0}, {50, 0}, {50, 30}}, false);
    }
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }

    int sketches_ = 0;
};

}  // namespace

TEST_F(KzsmContourTest, SecondaryTabJoinsTheSheetAtTheThicknessPreference) {
    const long blocks = contour_live_blocks();
    const zy_tag_t body = body_of(tab());
    UNDO_QV_delete_all_marks();
    const zy_tag_t s = sketch({{100, 0}, {130, 0}, {130, 80}, {100, 80}}, true, 3);
    // The sketch the tab is edited to later: a sketch comes before what
    // reads it.
    const zy_tag_t narrow = sketch({{100, 0}, {120, 0}, {120, 80}, {100, 80}}, true, 3);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_sec_tab(s, body, 7, &f));
    EXPECT_NEAR(130 * 80 * 3, volume(body), 1e-6);
    EXPECT_FALSE(contour_has_mark("Create Secondary Tab"));  // deleted after a success
    ZY_KZSM_sec_tab_data_t a;
    std::memset(&a, 0x5a, sizeof a);
    ASSERT_EQ(0, ZY_KZSM_ask_sec_tab(f, &a));
    EXPECT_EQ(s, a.object);
    EXPECT_EQ(body, a.second_object);
    EXPECT_EQ(7, a.option_1);

    // The thickness preference thinned: the tab follows at the update.
    SBSM_preference_s p;
    ASSERT_EQ(0, SBSM_PREF_ask_preferences(part_, 0, &p));
    ASSERT_EQ(0, ZY_MODL_edit_exp("SM_thickness=2"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100 * 80 * 3 + 30 * 80 * 2, volume(body), 1e-6);

    // A sketch made after the tab cannot be its input (671258, nothing changed).
    a.object = sketch({{100, 0}, {125, 0}, {125, 80}, {100, 80}}, true, 3);
    EXPECT_EQ(671258, ZY_KZSM_edit_sec_tab(f, &a));
    EXPECT_NEAR(100 * 80 * 3 + 30 * 80 * 2, volume(body), 1e-6);
    // Edited to a narrower sketch.
    a.object = narrow;
    a.option_1 = 9;
    ASSERT_EQ(0, ZY_KZSM_edit_sec_tab(f, &a));
    EXPECT_FALSE(contour_has_mark("Edit secondary tab"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100 * 80 * 3 + 20 * 80 * 2, volume(body), 1e-6);
    ASSERT_EQ(0, ZY_KZSM_ask_sec_tab(f, &a));
    EXPECT_EQ(narrow, a.object);
    EXPECT_EQ(9, a.option_1);
    EXPECT_EQ(blocks, contour_live_blocks());
}

TEST_F(KzsmContourTest, SecondaryTabCodesAndMarks) {
    const zy_tag_t t = tab();
    const zy_tag_t body = body_of(t);
    UNDO_QV_delete_all_marks();
    const zy_tag_t s = sketch({{100, 0}, {130, 0}, {130, 80}, {100, 80}}, true, 3);
    zy_tag_t f = NULL_TAG;
    // Without its second object: refused, the mark stays.
    EXPECT_EQ(875365, create_sec_tab(s, NULL_TAG, 1, &f));
    EXPECT_TRUE(contour_has_mark("Create Secondary Tab"));
    UNDO_QV_delete_all_marks();
    EXPECT_EQ(875365, create_sec_tab(NULL_TAG, body, 1, &f));
    // An open profile: the host's failure, rolled back, the mark gone; the
    // array is handed back all the same.
    const zy_tag_t open = sketch({{100, 0}, {130, 0}, {130, 80}}, false, 3);
    UNDO_QV_delete_all_marks();
    EXPECT_NE(0, create_sec_tab(open, body, 1, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_FALSE(contour_has_mark("Create Secondary Tab"));
    EXPECT_NEAR(100 * 80 * 3, volume(body), 1e-6);

    ASSERT_EQ(0, create_sec_tab(s, body, 1, &f));
    ZY_KZSM_sec_tab_data_t d;
    ASSERT_EQ(0, ZY_KZSM_init_sec_tab_data(&d));
    EXPECT_EQ(875179, ZY_KZSM_init_sec_tab_data(nullptr));
    EXPECT_EQ(875179, ZY_KZSM_create_sec_tab(nullptr, nullptr));
    EXPECT_EQ(875179, ZY_KZSM_ask_sec_tab(NULL_TAG, &d));  // tag 0 gives 875179 here
    EXPECT_EQ(875179, ZY_KZSM_edit_sec_tab(NULL_TAG, &d));
    EXPECT_EQ(875179, ZY_KZSM_ask_sec_tab(f, nullptr));
    EXPECT_EQ(875001, ZY_KZSM_ask_sec_tab(t, &d));
    EXPECT_EQ(875001, ZY_KZSM_edit_sec_tab(t, &d));
    EXPECT_EQ(875253, ZY_KZSM_ask_sec_tab(body, &d));
    ZY_KZSM_tab_data_t td;
    ASSERT_EQ(0, ZY_KZSM_init_tab_data(&td));
    EXPECT_EQ(875001, ZY_KZSM_ask_tab(f, &td));
    // Edit without its objects: the mark stays.
    UNDO_QV_delete_all_marks();
    d.object = s;
    d.second_object = NULL_TAG;
    EXPECT_EQ(875365, ZY_KZSM_edit_sec_tab(f, &d));
    EXPECT_TRUE(contour_has_mark("Edit secondary tab"));
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmContourTest, BaseContourFlangeFromASketchIsTheAnalyticL) {
    const long blocks = contour_live_blocks();
    const zy_tag_t s = l_sketch();
    ZY_KZSM_base_cflange_data_t d;
    base_record(&d, s);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_base(&d, &f));
    EXPECT_TRUE(contour_has_mark("Create Base Contour Flange"));  // stays after a success
    const zy_tag_t body = body_of(f);
    EXPECT_NEAR(l_volume(2, 3, 40), volume(body), 1e-7 * volume(body));

    // The host was given a section of the sketch's curves, not the sketch.
    ZY_KZSM_base_cflange_data_t a;
    std::memset(&a, 0, sizeof a);
    a.use_pref_length_a = 7;  // not filled by ask
    ASSERT_EQ(0, ZY_KZSM_ask_base_cflange(f, &a));
    EXPECT_EQ(SC_section_type, RM_ask_entity_type(a.profile));
    EXPECT_EQ(std::vector<int>{SC_rule_feature_curves}, SC_section_ask_rule_types(a.profile));
    EXPECT_EQ(2u, SC_section_ask_curves(a.profile).size());
    EXPECT_STREQ("2", a.length_a);
    EXPECT_STREQ("40", a.length_b);
    EXPECT_EQ(7, a.use_pref_length_a);
    EXPECT_EQ(1, a.option_0);
    EXPECT_EQ(13, a.option_2);
    EXPECT_EQ(57, a.option_3);
    const int mitre[9] = {a.mitre.option_1, a.mitre.option_2, a.mitre.option_3, a.mitre.option_4, a.mitre.option_5,
                          a.mitre.option_6, a.mitre.option_7, a.mitre.option_8, a.mitre.option_9};
    const int expect[9] = {44, 77, 77, 4, 4, 79, 79, 80, 175};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(expect[k], mitre[k]) << k;
    EXPECT_STREQ("-45.0", a.mitre.angle_1);
    EXPECT_STREQ("0.00", a.mitre.angle_3);
    EXPECT_STREQ("3", a.bend_options.length_1);
    EXPECT_EQ(0, a.bend_options.use_pref_length_1);
    // The part's first sheet-metal feature: no preferences to link yet.
    EXPECT_STREQ("3.0", a.bend_options.length_2);
    EXPECT_STREQ("0.3333333", a.bend_options.ratio);
    EXPECT_EQ(53, a.bend_options.option_1);

    // The base create leaves "Unused" in the host record's first two texts.
    const SBSM_mitre_data_t* host = SBSM_CFLANGE_ask_mitre(f);
    ASSERT_NE(nullptr, host);
    EXPECT_EQ("Unused", host->angle_1);
    EXPECT_EQ("Unused", host->angle_2);
    EXPECT_EQ("0.00", host->angle_3);

    // Edited narrower and thicker: the update follows analytically, and
    // the edit's mark stays.
    std::snprintf(a.length_b, sizeof a.length_b, "20");
    std::snprintf(a.length_a, sizeof a.length_a, "1.5");
    a.use_pref_length_a = 0;
    ASSERT_EQ(0, ZY_KZSM_edit_base_cflange(f, &a));
    EXPECT_TRUE(contour_has_mark("Edit base cflange"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(l_volume(1.5, 3, 20), volume(body), 1e-7 * volume(body));
    UNDO_QV_delete_all_marks();
    EXPECT_EQ(blocks, contour_live_blocks());
}

TEST_F(KzsmContourTest, PreferenceLinksWriteTheNamesAndFollowTheirValues) {
    tab();  // the preferences come with the part's first sheet-metal feature
    ZY_KZSM_base_cflange_data_t d;
    ASSERT_EQ(0, ZY_KZSM_init_base_cflange_data(&d));
    EXPECT_STREQ("3.0", d.length_a);
    EXPECT_STREQ("25.4", d.length_b);
    EXPECT_STREQ("0.3333333", d.bend_options.ratio);
    d.profile = l_sketch();
    std::snprintf(d.length_b, sizeof d.length_b, "40");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_base(&d, &f));
    EXPECT_STREQ("SM_thickness", d.length_a);
    EXPECT_STREQ("SM_bend_radius", d.bend_options.length_1);
    EXPECT_STREQ("SM_relief_depth", d.bend_options.length_3);
    const zy_tag_t body = body_of(f);
    EXPECT_NEAR(l_volume(3, 3, 40), volume(body), 1e-7 * volume(body));
    ASSERT_EQ(0, ZY_MODL_edit_exp("SM_bend_radius=4"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(l_volume(3, 4, 40), volume(body), 1e-7 * volume(body));
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmContourTest, DirectionFlagAndItsTolerance) {
    const double a[3] = {0, 0, 1};
    const struct {
        double dz;
        bool same;
    } rows[] = {{0, true}, {1e-10, true}, {2e-10, false}, {-2e-10, false}};
    for (const auto& r : rows) {
        const double b[3] = {r.dz, 0, 1};
        EXPECT_EQ(r.same, SBSM_UTIL_same_direction(a, b)) << r.dz;
    }
    // An L that turns right about the sketch's normal: the flag is false,
    // and the sheet still lies inside its corner.
    ZY_KZSM_base_cflange_data_t d;
    base_record(&d, l_sketch(true));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_base(&d, &f));
    bool same = true;
    tag_t section = 0;
    ASSERT_EQ(0, SBSM_CFLANGE_ask_parameters(f, &same, &section));
    EXPECT_FALSE(same);
    EXPECT_NEAR(l_volume(2, 3, 40), volume(body_of(f)), 1e-7 * l_volume(2, 3, 40));
    ZY_KZSM_base_cflange_data_t left;
    base_record(&left, l_sketch(false));
    ASSERT_EQ(0, create_base(&left, &f));
    ASSERT_EQ(0, SBSM_CFLANGE_ask_parameters(f, &same, &section));
    EXPECT_TRUE(same);
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmContourTest, SecondaryContourFlangeJoinsItsTargetWithTheHostMitre) {
    const long blocks = contour_live_blocks();
    const zy_tag_t body = body_of(tab());
    // An L off the tab's end: along +x from x = 100, then up +y.
    const zy_tag_t s = sketch({{100, 0}, {150, 0}, {150, 30}}, false);
    ZY_KZSM_sec_cflange_data_t d;
    ASSERT_EQ(0, ZY_KZSM_init_sec_cflange_data(&d));
    EXPECT_EQ(4, d.option_0);
    EXPECT_STREQ("0.333333", d.bend_options.ratio);
    EXPECT_EQ(51, d.bend_options.option_1);
    d.profile = s;
    d.target = body;
    d.reference = body;
    std::snprintf(d.length_b, sizeof d.length_b, "40");
    d.mitre.option_4 = 1;
    d.mitre.option_5 = 2;
    d.mitre.option_6 = 3;
    d.mitre.option_7 = 5;
    std::snprintf(d.mitre.angle_1, sizeof d.mitre.angle_1, "-30");
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_KZSM_create_sec_cflange(&d, &made));
    const zy_tag_t f = made[0];
    ZY_free(made);
    EXPECT_TRUE(contour_has_mark("Create Sec Contour Flange"));
    // Thickness 3 (the preference), radius 3 (the preference, linked).
    EXPECT_STREQ("SM_bend_radius", d.bend_options.length_1);
    EXPECT_NEAR(100 * 80 * 3 + l_volume(3, 3, 40), volume(body), 1e-6 * volume(body));

    // The host's record: options four to seven 4, 4, 79, 79 whatever the
    // record held; the record's own texts.
    const SBSM_mitre_data_t* host = SBSM_CFLANGE_ask_mitre(f);
    ASSERT_NE(nullptr, host);
    const int expect[7] = {44, 77, 77, 4, 4, 79, 79};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(expect[k], host->options[k]) << k;
    EXPECT_EQ("-30", host->angle_1);
    EXPECT_EQ("-45.0", host->angle_2);

    ZY_KZSM_sec_cflange_data_t a;
    std::memset(&a, 0x5a, sizeof a);
    ASSERT_EQ(0, ZY_KZSM_ask_sec_cflange(f, &a));
    EXPECT_EQ(SC_section_type, RM_ask_entity_type(a.profile));
    EXPECT_EQ(body, a.target);
    EXPECT_EQ(body, a.reference);
    EXPECT_STREQ("40", a.length_b);
    EXPECT_EQ(4, a.mitre.option_4);
    EXPECT_EQ(79, a.mitre.option_7);
    EXPECT_STREQ("-30", a.mitre.angle_1);
    EXPECT_STREQ("SM_bend_radius", a.bend_options.length_1);

    // Edited wider; the mark stays.
    std::snprintf(a.length_b, sizeof a.length_b, "60");
    ASSERT_EQ(0, ZY_KZSM_edit_sec_cflange(f, &a));
    EXPECT_TRUE(contour_has_mark("Edit sec cflange"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100 * 80 * 3 + l_volume(3, 3, 60), volume(body), 1e-6 * volume(body));
    UNDO_QV_delete_all_marks();
    EXPECT_EQ(blocks, contour_live_blocks());
}

TEST_F(KzsmContourTest, CodesAndMarksOfTheContourFlanges) {
    const zy_tag_t t = tab();
    ZY_KZSM_base_cflange_data_t d;
    ZY_KZSM_sec_cflange_data_t sd;
    ASSERT_EQ(0, ZY_KZSM_init_sec_cflange_data(&sd));
    zy_tag_t f = NULL_TAG;
    // Profiles without a direction: a legacy sketch, no profile at all.
    struct Row {
        const char* what;
        zy_tag_t profile;
        int code;
    } rows[] = {
        {"legacy sketch", SKET_create_legacy_sketch(part_, KN::Frame{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}),
         875430},
        {"no profile", NULL_TAG, 875430},
        {"a body", body_of(t), 875430},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        UNDO_QV_delete_all_marks();
        base_record(&d, r.profile);
        EXPECT_EQ(r.code, create_base(&d, &f));
        EXPECT_TRUE(contour_has_mark("Create Base Contour Flange"));
        UNDO_QV_delete_all_marks();
        sd.profile = r.profile;
        zy_tag_t* made = nullptr;
        EXPECT_EQ(r.code, ZY_KZSM_create_sec_cflange(&sd, &made));
        EXPECT_EQ(nullptr, made);
        EXPECT_TRUE(contour_has_mark("Create Sec Contour Flange"));
    }
    // A closed profile: the host's failure, rolled back, the mark gone.
    UNDO_QV_delete_all_marks();
    base_record(&d, sketch({{0, 0}, {50, 0}, {50, 30}}, true));
    EXPECT_EQ(KN_ERR_degenerate, create_base(&d, &f));
    EXPECT_FALSE(contour_has_mark("Create Base Contour Flange"));
    // A secondary one without a target body.
    UNDO_QV_delete_all_marks();
    sd.profile = l_sketch();
    sd.target = NULL_TAG;
    zy_tag_t* made = nullptr;
    EXPECT_NE(0, ZY_KZSM_create_sec_cflange(&sd, &made));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(NULL_TAG, made[0]);
    ZY_free(made);
    EXPECT_FALSE(contour_has_mark("Create Sec Contour Flange"));

    base_record(&d, l_sketch());
    ASSERT_EQ(0, create_base(&d, &f));
    EXPECT_EQ(875179, ZY_KZSM_init_base_cflange_data(nullptr));
    EXPECT_EQ(875179, ZY_KZSM_init_sec_cflange_data(nullptr));
    EXPECT_EQ(875179, ZY_KZSM_create_base_cflange(&d, nullptr));
    EXPECT_EQ(875123, ZY_KZSM_ask_base_cflange(NULL_TAG, &d));
    EXPECT_EQ(875123, ZY_KZSM_edit_base_cflange(NULL_TAG, &d));
    EXPECT_EQ(875123, ZY_KZSM_ask_sec_cflange(NULL_TAG, &sd));
    EXPECT_EQ(875179, ZY_KZSM_ask_base_cflange(f, nullptr));
    EXPECT_EQ(875179, ZY_KZSM_edit_sec_cflange(f, nullptr));
    EXPECT_EQ(875001, ZY_KZSM_ask_sec_cflange(f, &sd));
    EXPECT_EQ(875001, ZY_KZSM_edit_sec_cflange(f, &sd));
    EXPECT_EQ(875001, ZY_KZSM_ask_base_cflange(t, &d));
    EXPECT_EQ(875253, ZY_KZSM_ask_base_cflange(body_of(t), &d));

    // The flange's section gone: its edit refuses, the mark stays.
    ASSERT_EQ(0, ZY_KZSM_ask_base_cflange(f, &d));
    UNDO_QV_delete_all_marks();
    SC_section_delete(d.profile);
    EXPECT_EQ(875431, ZY_KZSM_edit_base_cflange(f, &d));
    EXPECT_TRUE(contour_has_mark("Edit base cflange"));
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmContourTest, UndoAndReopen) {
    ZY_KZSM_base_cflange_data_t d;
    base_record(&d, l_sketch());
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the contour", &error);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_base(&d, &f));
    const zy_tag_t section_before = [&] {
        ZY_KZSM_base_cflange_data_t a;
        EXPECT_EQ(0, ZY_KZSM_ask_base_cflange(f, &a));
        return a.profile;
    }();
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(f));
    EXPECT_FALSE(SC_is_section(section_before));

    ASSERT_EQ(0, create_base(&d, &f));
    const double v = volume(body_of(f));
    UNDO_QV_delete_all_marks();
    const long builds = FEAT_ask_build_count();
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(builds, FEAT_ask_build_count());
    zy_tag_t reopened = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (SBSM_ask_family(r) == sbsm_base_cflange) reopened = CM_ask_eid_of_object(r);
    ASSERT_NE(NULL_TAG, reopened);
    EXPECT_NEAR(v, volume(body_of(reopened)), 1e-9 * v);
    ZY_KZSM_base_cflange_data_t a;
    ASSERT_EQ(0, ZY_KZSM_ask_base_cflange(reopened, &a));
    EXPECT_STREQ("40", a.length_b);
    EXPECT_EQ(std::vector<int>{SC_rule_feature_curves}, SC_section_ask_rule_types(a.profile));
    EXPECT_EQ(2u, SC_section_ask_curves(a.profile).size());
    // Edited after the reopen, it builds again from its section.
    std::snprintf(a.length_b, sizeof a.length_b, "20");
    a.use_pref_length_a = 0;  // ask leaves it as it was
    ASSERT_EQ(0, ZY_KZSM_edit_base_cflange(reopened, &a));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v / 2, volume(body_of(reopened)), 1e-7 * v);
    UNDO_QV_delete_all_marks();
}

}  // namespace zyt_kzsm_contour_test
