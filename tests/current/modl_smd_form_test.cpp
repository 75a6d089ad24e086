// Formable sheet-metal features through the interface: the bend allowance
// formula per kind, the forming state of one feature, and forming and
// unforming lists, checked against the bent plate's volume.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "topology.h"
#include "zy_modl.h"
#include "zy_modl_flange.h"
#include "zy_modl_genflg.h"
#include "zy_modl_smd.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"

namespace zyt_modl_smd_form_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kW = 50, kT = 2, kR = 3;

double bend_region(double degrees) { return degrees * kPi / 180 / 2 * ((kR + kT) * (kR + kT) - kR * kR) * kW; }

class SmdFormTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate_ = block("100", "50", "2");
        body_ = body_of(plate_);
        plate_volume_ = volume();
        top_ = top();
        line_ = segment(30);
        UNDO_QV_delete_all_marks();
    }
    zy_tag_t segment(double x, double y = 0) {
        ZY_CURVE_line_t l = {{x, y, kT}, {x, y + kW, kT}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // The top face (+Z at z = 2) that reaches x = 100.
    zy_tag_t top(zy_tag_t body = NULL_TAG) {
        for (zy_tag_t face : faces(body ? body : body_)) {
            int type = 0, norm = 0;
            double pt[3], d[3], b[6], r, rd;
            if (ZY_MODL_ask_face_data(face, &type, pt, d, b, &r, &rd, &norm) == 0 && type == 22 && d[2] * norm > 0.5 &&
                std::fabs(b[2] - kT) < 1e-6 && b[3] > 99)
                return face;
        }
        return NULL_TAG;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    zy_tag_t bend(const char* formula = "Radius") {
        ZY_MODL_smbend_data_t d = {};
        d.face = top_;
        d.bend_line = line_;
        std::snprintf(d.angle, sizeof d.angle, "90");
        std::snprintf(d.radius, sizeof d.radius, "3");
        std::snprintf(d.bend_allowance_formula, sizeof d.bend_allowance_formula, "%s", formula);
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_smbend(&d, &f));
        top_ = top();
        return f;
    }
    // A flange (kind 0) or inset flange (1, inset and reliefs 0) of radius
    // R and no leg off the plate's top edge at x = 100, formed by `factor`;
    // its bend region is the bend's of the same angle.
    zy_tag_t flange(int kind, double factor) {
        zy_tag_t edge = NULL_TAG;
        for (zy_tag_t e : edges(body_)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && std::fabs(a[0] - 100) < 1e-9 &&
                std::fabs(b[0] - 100) < 1e-9 && std::fabs(a[2] - kT) < 1e-9 && std::fabs(b[2] - kT) < 1e-9)
                edge = e;
        }
        char angle[] = "90", length[] = "0", radius[] = "3", zero[] = "0", formula[] = "Thickness";
        ZY_MODL_flange_data_t d = {};
        d.angle = angle;
        d.length = length;
        d.radius = radius;
        d.left_side_setting = d.right_side_setting = 1;
        d.left_taper_exp_1 = d.left_taper_exp_2 = d.right_taper_exp_1 = d.right_taper_exp_2 = zero;
        d.baf_string = formula;
        zy_tag_t f = NULL_TAG;
        double r[3];
        if (kind == 0) {
            EXPECT_EQ(0, ZY_MODL_create_smd_flange(top(), edge, &r[0], &r[1], &r[2], &d, &f));
        } else {
            ZY_MODL_inset_flange_data_t in = {&d, 0, 0, 0, zero, zero, zero};
            double v[3] = {0, 0, 1};
            EXPECT_EQ(0, ZY_MODL_create_inset_flange(top(), edge, v, v, v, &in, &f));
            EXPECT_EQ(0, ZY_MODL_edit_bend_allowance_formula(f, formula));
        }
        if (factor != 1) {
            EXPECT_EQ(0, ZY_MODL_set_flange_proc_factor(f, factor));
            EXPECT_EQ(0, ZY_MODL_update());
        }
        top_ = top();
        return f;
    }
    // A stand-in formable feature of `kind` (a bridge) bending the plate at
    // x = 70, or a second plate of its own (at y = 200).
    zy_tag_t stand_in(int kind, double factor, bool own_plate = false) {
        zy_tag_t body = body_, line = segment(70);
        if (own_plate) {
            body = body_of(block("100", "50", "2", 0, 200, 0));
            line = segment(70, 200);
        }
        const zy_tag_t f = HOST_TEST_make_formable_feature(kind, top(body), line, 90, kR, "Thickness", factor);
        EXPECT_NE(0u, f);
        top_ = top();
        return f;
    }
    // A general flange (one bend of 90 degrees and radius R, a leg of 10)
    // along the top edge at x = 100 of a second plate (at y = 200).
    zy_tag_t general_flange() {
        const zy_tag_t body = body_of(block("100", "50", "2", 0, 200, 0));
        zy_tag_t edge = NULL_TAG;
        for (zy_tag_t e : edges(body)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && std::fabs(a[0] - 100) < 1e-9 &&
                std::fabs(b[0] - 100) < 1e-9 && std::fabs(a[2] - kT) < 1e-9 && std::fabs(b[2] - kT) < 1e-9)
                edge = e;
        }
        int size = 1, dir = 1;
        string_list bend = {1, &size, &dir, &edge};
        ZY_MODL_parm main = {}, angle = {}, radius = {}, run = {};
        std::snprintf(main.defined_by.value, sizeof main.defined_by.value, "10");
        std::snprintf(angle.defined_by.value, sizeof angle.defined_by.value, "90");
        std::snprintf(radius.defined_by.value, sizeof radius.defined_by.value, "3");
        std::snprintf(run.defined_by.value, sizeof run.defined_by.value, "0");
        char none[] = "", tolerance[] = "0.01";
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_general_flange(top(body), &bend, nullptr, nullptr, 1, 0, 0, 0, none, tolerance,
                                                   &main, &angle, &radius, &run, &f));
        top_ = top();
        return f;
    }

    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG, top_ = NULL_TAG, line_ = NULL_TAG;
    double plate_volume_ = 0;
};

}  // namespace

TEST_F(SmdFormTest, FormulaPerKind) {
    const zy_tag_t b = bend("Radius+Thickness");
    const zy_tag_t flange = this->flange(0, 1);
    const zy_tag_t bridge = stand_in(10, 1, true);
    struct Row {
        zy_tag_t feature;
        int code;
        const char* text;
    };
    const Row rows[] = {{b, 0, "Radius+Thickness"}, {flange, 0, "Thickness"}, {bridge, 0, "Thickness"}, {plate_, 1, ""}};
    for (const Row& row : rows) {
        char* text = nullptr;
        EXPECT_EQ(row.code, ZY_MODL_ask_bend_allowance_formula(row.feature, &text));
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ(row.text, text);
        ZY_free(text);
    }
    HOST_TEST_set_use_bend_table(part_, 1);
    char* text = nullptr;
    EXPECT_EQ(2, ZY_MODL_ask_bend_allowance_formula(plate_, &text));
    EXPECT_STREQ("", text);
    ZY_free(text);
    EXPECT_EQ(2, ZY_MODL_edit_bend_allowance_formula(plate_, const_cast<char*>("Radius")));

    for (zy_tag_t f : {b, flange, bridge}) {
        ASSERT_EQ(0, ZY_MODL_edit_bend_allowance_formula(f, const_cast<char*>("2*Radius")));
        ASSERT_EQ(0, ZY_MODL_ask_bend_allowance_formula(f, &text));
        EXPECT_STREQ("2*Radius", text);
        ZY_free(text);
    }
    // Formulas up to the host's 1024 characters; a longer one is refused.
    std::string longest(1024, '1');
    EXPECT_EQ(0, ZY_MODL_edit_bend_allowance_formula(b, &longest[0]));
    ASSERT_EQ(0, ZY_MODL_ask_bend_allowance_formula(b, &text));
    EXPECT_EQ(1023u, std::strlen(text));  // the buffer holds 1023 and the terminator
    ZY_free(text);
    std::string too_long(1025, '1');
    EXPECT_EQ(875179, ZY_MODL_edit_bend_allowance_formula(b, &too_long[0]));
}

TEST_F(SmdFormTest, StateOfOneFeature) {
    const zy_tag_t b = bend();
    const zy_tag_t flange = this->flange(1, 0.3);
    const zy_tag_t general = general_flange();
    int state = -1;
    double factor = -1;
    ASSERT_EQ(0, ZY_MODL_ask_formable_feature_state(flange, &state, &factor));
    EXPECT_EQ(2, state);
    EXPECT_DOUBLE_EQ(0.3, factor);
    ASSERT_EQ(0, ZY_MODL_ask_formable_feature_state(b, &state, &factor));
    EXPECT_EQ(1, state);
    EXPECT_DOUBLE_EQ(1.0, factor);
    EXPECT_EQ(3, ZY_MODL_ask_formable_feature_state(general, &state, &factor));
    EXPECT_EQ(1, ZY_MODL_ask_formable_feature_state(plate_, &state, &factor));

    // The bend at half its angle, the flange at 0.5 of its 90 degrees.
    double half = 0.5;
    ASSERT_EQ(0, ZY_MODL_edit_formable_feature_state(b, 2, &half));
    ASSERT_EQ(0, ZY_MODL_edit_formable_feature_state(flange, 2, &half));
    EXPECT_NEAR(plate_volume_ + 2 * bend_region(45), volume(), 1e-6 * plate_volume_);
    ASSERT_EQ(0, ZY_MODL_ask_formable_feature_state(flange, &state, &factor));
    EXPECT_EQ(2, state);
    EXPECT_DOUBLE_EQ(0.5, factor);
    ASSERT_EQ(0, ZY_MODL_ask_formable_feature_state(b, &state, &factor));
    EXPECT_EQ(2, state);
    EXPECT_DOUBLE_EQ(0.5, factor);
    double zero = 0;
    ASSERT_EQ(0, ZY_MODL_edit_formable_feature_state(b, 0, &zero));
    ASSERT_EQ(0, ZY_MODL_ask_formable_feature_state(b, &state, &factor));
    EXPECT_EQ(0, state);
    EXPECT_EQ(3, ZY_MODL_edit_formable_feature_state(general, 1, &half));
    EXPECT_EQ(1, ZY_MODL_edit_formable_feature_state(plate_, 1, &half));

    struct Row {
        zy_tag_t feature;
        int state;
        double* factor;
        int code;
    };
    double over = 1.5;
    const Row bad[] = {{NULL_TAG, 1, &half, 875123}, {b, 3, &half, 875179}, {b, -1, &half, 875179},
                       {b, 1, nullptr, 875179}, {b, 1, &over, 875179}};
    for (const Row& row : bad) EXPECT_EQ(row.code, ZY_MODL_edit_formable_feature_state(row.feature, row.state, row.factor));
    EXPECT_EQ(875179, ZY_MODL_ask_formable_feature_state(b, nullptr, &factor));
    EXPECT_EQ(875179, ZY_MODL_ask_formable_feature_state(b, &state, nullptr));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

// A real general flange is a formable feature of kind 2: its bend
// allowance formula is its own, and the navigator's lists read its state
// (unformed once, then formed: a second form changes nothing).
TEST_F(SmdFormTest, GeneralFlangeFormulaAndState) {
    const zy_tag_t general = general_flange();
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_bend_allowance_formula(general, &text));
    EXPECT_STREQ("", text);
    ZY_free(text);
    ASSERT_EQ(0, ZY_MODL_edit_bend_allowance_formula(general, const_cast<char*>("Radius+Thickness")));
    ASSERT_EQ(0, ZY_MODL_ask_bend_allowance_formula(general, &text));
    EXPECT_STREQ("Radius+Thickness", text);
    ZY_free(text);
    zy_tag_t one[] = {general};
    unsigned char changed = 0;
    EXPECT_EQ(0, ZY_MODL_unform_features(1, one, &changed));
    EXPECT_EQ(1, changed);
    changed = 0;
    EXPECT_EQ(0, ZY_MODL_form_features(1, one, &changed));
    EXPECT_EQ(1, changed);
    changed = 0;
    EXPECT_EQ(0, ZY_MODL_form_features(1, one, &changed));
    EXPECT_EQ(0, changed);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SmdFormTest, FormAndUnformLists) {
    const zy_tag_t b = bend();
    const zy_tag_t flange = this->flange(0, 1);
    const double formed = volume();
    EXPECT_NEAR(plate_volume_ + 2 * bend_region(90), formed, 1e-6 * formed);
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t dead = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &dead));
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));

    // A bad feature in the middle does not stop the others; the last
    // problem is the result.
    zy_tag_t list[] = {b, dead, plate_, flange};
    unsigned char changed = 0;
    EXPECT_EQ(1, ZY_MODL_unform_features(4, list, &changed));
    EXPECT_EQ(1, changed);
    // The bend adds nothing unformed; the flange lies flat, its bend region
    // developed to A(R + 0.44t).
    const double flat_flange = kPi / 2 * (kR + 0.44 * kT) * kT * kW;
    EXPECT_NEAR(plate_volume_ + flat_flange, volume(), 1e-6 * plate_volume_);
    zy_tag_t dead_last[] = {plate_, dead};
    changed = 7;
    EXPECT_EQ(875253, ZY_MODL_unform_features(2, dead_last, &changed));
    EXPECT_EQ(7, changed);  // nothing changed: the flag as it was

    changed = 0;
    zy_tag_t both[] = {b, flange};
    EXPECT_EQ(0, ZY_MODL_form_features(2, both, &changed));
    EXPECT_NEAR(formed, volume(), 1e-6 * formed);
    changed = 9;
    EXPECT_EQ(0, ZY_MODL_form_features(2, both, &changed));
    EXPECT_EQ(9, changed);

    // A null tag anywhere: refused before any feature is touched.
    zy_tag_t with_null[] = {b, NULL_TAG};
    EXPECT_EQ(875123, ZY_MODL_unform_features(2, with_null, &changed));
    EXPECT_NEAR(formed, volume(), 1e-6 * formed);
    EXPECT_EQ(875123, ZY_MODL_unform_features(1, nullptr, &changed));
    EXPECT_EQ(875179, ZY_MODL_unform_features(1, both, nullptr));
    EXPECT_EQ(875179, ZY_MODL_form_features(-1, both, &changed));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SmdFormTest, ArgumentChecksComeFirst) {
    char* text = reinterpret_cast<char*>(1);
    EXPECT_EQ(875123, ZY_MODL_ask_bend_allowance_formula(NULL_TAG, &text));
    EXPECT_EQ(875179, ZY_MODL_ask_bend_allowance_formula(plate_, nullptr));
    EXPECT_EQ(875123, ZY_MODL_edit_bend_allowance_formula(NULL_TAG, const_cast<char*>("1")));
    EXPECT_EQ(875179, ZY_MODL_edit_bend_allowance_formula(plate_, nullptr));
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t dead = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &dead));
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    text = nullptr;
    EXPECT_EQ(875253, ZY_MODL_ask_bend_allowance_formula(dead, &text));
    ASSERT_NE(nullptr, text);  // the empty buffer stays the caller's
    EXPECT_STREQ("", text);
    ZY_free(text);
}

}  // namespace zyt_modl_smd_form_test

namespace zyt_modl_smd_form_test {

// A cut after the bend stands on faces the bend split: unformed, the sheet
// is split at the line all the same, so the cut is built again.
TEST_F(SmdFormTest, LaterFeaturesFollowTheFormingState) {
    const zy_tag_t b = bend();
    ZY_CURVE_line_t sides[4] = {{{60, 10, kT}, {70, 10, kT}}, {{70, 10, kT}, {70, 20, kT}},
                                {{70, 20, kT}, {60, 20, kT}}, {{60, 20, kT}, {60, 10, kT}}};
    zy_tag_t curves[4];
    for (int i = 0; i < 4; ++i) ASSERT_EQ(0, ZY_CURVE_create_line(&sides[i], &curves[i]));
    ZY_MODL_smcutout_data_t c = {};
    c.face = top();
    c.num_curves = 4;
    c.curves = curves;
    zy_tag_t cut = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smcutout(&c, &cut));
    EXPECT_NEAR(plate_volume_ + bend_region(90) - 200, volume(), 1e-6 * plate_volume_);
    unsigned char changed = 0;
    ASSERT_EQ(0, ZY_MODL_unform_features(1, const_cast<zy_tag_t*>(&b), &changed));
    EXPECT_NEAR(plate_volume_ - 200, volume(), 1e-6 * plate_volume_);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_, box));
    EXPECT_NEAR(kT, box[5], 1e-9);
    ASSERT_EQ(0, ZY_MODL_form_features(1, const_cast<zy_tag_t*>(&b), &changed));
    EXPECT_NEAR(plate_volume_ + bend_region(90) - 200, volume(), 1e-6 * plate_volume_);
}

}  // namespace zyt_modl_smd_form_test
