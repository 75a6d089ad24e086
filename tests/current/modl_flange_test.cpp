// Flanges and inset flanges through the interface: a 100 x 80 x 2 plate
// with a flange bent off its edge at x = 100, checked against analytic
// volumes and boxes for bends, end treatments, insets and the process
// factor; the records read back; the positioning routine, undo, edits and
// a reopen; and the arguments each export refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "topology.h"
#include "zy_modl.h"
#include "zy_modl_flange.h"
#include "zy_modl_smd.h"
#include "zy_modl_topo.h"

namespace zyt_modl_flange_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kT = 2, kW = 80, kPlate = 100 * 80 * 2;

// The bend region of a flange `w` wide bent by `degrees` at radius `r`.
double bend(double degrees, double r, double w = kW) {
    return degrees * kPi / 180 / 2 * ((r + kT) * (r + kT) - r * r) * w;
}

// A record whose texts live in the record itself.
struct Record {
    ZY_MODL_flange_data_t d = {};
    std::string texts[22];
    Record(const char* angle, const char* length, const char* radius) {
        set(&d.angle, angle);
        set(&d.length, length);
        set(&d.radius, radius);
        d.left_side_setting = d.right_side_setting = 1;
        set(&d.left_taper_exp_1, "0");
        set(&d.left_taper_exp_2, "0");
        set(&d.right_taper_exp_1, "0");
        set(&d.right_taper_exp_2, "0");
    }
    Record(const Record&) = delete;
    void set(char** field, const char* text) {
        std::string& slot = texts[used++];
        slot = text;
        *field = &slot[0];
    }
    int used = 0;
};

int refusing_routine(zy_tag_t) { return 7; }

class FlangeTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate_ = block("100", "80", "2");
        body_ = body_of(plate_);
        UNDO_QV_delete_all_marks();
    }
    void TearDown() override {
        ZY_MODL_unregister_rpo_routine();
        FeaturePartTest::TearDown();
    }
    // The top face (z = 2) and its edge at x = 100.
    zy_tag_t top() {
        for (zy_tag_t face : faces(body_)) {
            double box[6];
            if (ZY_MODL_ask_bounding_box(face, box) == 0 && std::fabs(box[2] - kT) < 1e-6 &&
                std::fabs(box[5] - kT) < 1e-6 && box[3] > 99 && box[0] < 1)
                return face;
        }
        return NULL_TAG;
    }
    zy_tag_t edge_at(double x, double z) {
        for (zy_tag_t e : edges(body_)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && std::fabs(a[0] - x) < 1e-6 &&
                std::fabs(b[0] - x) < 1e-6 && std::fabs(a[2] - z) < 1e-6 && std::fabs(b[2] - z) < 1e-6)
                return e;
        }
        return NULL_TAG;
    }
    zy_tag_t edge() { return edge_at(100, kT); }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    void box(double out[6]) { ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_, out)); }
    int create(const ZY_MODL_flange_data_t& d, zy_tag_t* f) {
        double r1 = 1, r2 = 1, r3 = 1;
        return ZY_MODL_create_smd_flange(top(), edge(), &r1, &r2, &r3, &d, f);
    }
    zy_tag_t plain(const char* angle = "90", const char* length = "30", const char* radius = "2") {
        Record r(angle, length, radius);
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, create(r.d, &f));
        return f;
    }

    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG;
};

}  // namespace

// The demo's flange and its analytic volume, at three angles: the bend
// region A/2·((R + t)² − R²)·w and the leg L·t·w.
TEST_F(FlangeTest, VolumesOfBendsAtThreeAngles) {
    for (const char* angle : {"90", "45", "135"}) {
        SCOPED_TRACE(angle);
        ASSERT_EQ(0, ZY_MODL_update());
        const int mark = UNDO_QV_set_mark(1, nullptr, nullptr);
        const zy_tag_t f = plain(angle, "30", "2");
        ASSERT_NE(NULL_TAG, f);
        const double a = std::atof(angle);
        EXPECT_NEAR(kPlate + bend(a, 2) + 30 * kT * kW, volume(), 1e-6 * kPlate);
        double b[6];
        box(b);
        // The bend turns about its axis R above the top; the leg's highest
        // corner: the inner one below 90 degrees, the outer one beyond.
        const double rad = a * kPi / 180, c = std::cos(rad);
        EXPECT_NEAR(kT + 2 - (c > 0 ? 2 : 2 + kT) * c + 30 * std::sin(rad), b[5], 1e-5);
        UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
        EXPECT_NEAR(kPlate, volume(), 1e-6 * kPlate);
    }
}

// Ends: each side's setting and texts against the volume it removes.
TEST_F(FlangeTest, EndTreatmentsRemoveTheirVolume) {
    const double full = kPlate + bend(90, 2) + 30 * kT * kW;
    const double leg = 30 * kT;  // per unit of width
    const double band = bend(90, 2, 1) + leg;  // bend and leg per unit of width
    struct Row {
        int left;
        const char* a;  // taper 1 / miter / butt
        const char* b;  // taper 2 / phase
        const char* relief;
        double expected;
    } rows[] = {
        {1, "6", "0", "", full - 30 * 6 / 2.0 * kT},                 // the leg narrows by 6 at its end
        {1, "0", "5", "", full - 5 * band},                          // set back by 5
        {3, "30", "0", "", full - 30 * 30 * std::tan(kPi / 6) / 2 * kT},  // cut at 30 degrees
        {3, "0", "4", "", full - 4 * band},                          // miter 0, phase 4
        {2, "0", "4", "3", full - 4 * band - 3 * (2 + kT) * kT},     // and a relief 3 wide, R + t deep
        {4, "10", "", "", full - 10 * band},                         // butt 10
        {7, "10", "10", "10", full},                                 // no treatment
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.left);
        const int mark = UNDO_QV_set_mark(1, nullptr, nullptr);
        Record r("90", "30", "2");
        r.d.left_side_setting = row.left;
        switch (row.left) {
            case 1:
                r.set(&r.d.left_taper_exp_1, row.a);
                r.set(&r.d.left_taper_exp_2, row.b);
                break;
            case 2: r.set(&r.d.left_relief_exp, row.relief); [[fallthrough]];
            case 3:
                r.set(&r.d.left_miter_exp, row.a);
                r.set(&r.d.left_miter_phase, row.b);
                break;
            case 4: r.set(&r.d.left_butt_exp, row.a); break;
            default: break;
        }
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, create(r.d, &f));
        EXPECT_NEAR(row.expected, volume(), 1e-6 * kPlate);
        // Reversed, the same texts treat the other end: the same volume.
        r.d.reverse = 1;
        ASSERT_EQ(0, ZY_MODL_edit_smd_flange(f, &r.d));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(row.expected, volume(), 1e-6 * kPlate);
        UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
}

// An inset moves the bend line 5 into the plate; the reliefs (4 and 6 wide,
// R + t deep) and the shorter flange follow.
TEST_F(FlangeTest, InsetShiftsTheBendAndCutsReliefs) {
    Record r("90", "30", "2");
    // A plain flange is not an inset flange.
    {
        const int mark = UNDO_QV_set_mark(1, nullptr, nullptr);
        const zy_tag_t other = plain();
        ZY_MODL_inset_flange_data_t* none = nullptr;
        ZY_MODL_inset_flange_data_t in = {&r.d, 0, 0, 0, r.d.radius, r.d.radius, r.d.radius};
        EXPECT_EQ(1105004, ZY_MODL_ask_inset_flange_parms(other, &none));
        EXPECT_EQ(1105004, ZY_MODL_edit_inset_flange(other, &in));
        UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    ZY_MODL_inset_flange_data_t in = {};
    in.flange = &r.d;
    std::string inset = "5", left = "4", right = "6";
    in.inset_exp = &inset[0];
    in.relief_l_exp = &left[0];
    in.relief_r_exp = &right[0];
    double v1[3] = {1, 0, 0}, v2[3] = {0, 1, 0}, v3[3] = {0, 0, 1};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_inset_flange(top(), edge(), v1, v2, v3, &in, &f));
    const double w = kW - 4 - 6;
    EXPECT_NEAR(kPlate - 5 * kT * kW - (4 + 6) * (2 + kT) * kT + bend(90, 2, w) + 30 * kT * w, volume(), 1e-6 * kPlate);
    double b[6];
    box(b);
    EXPECT_NEAR(100 - 5 + 2 + kT, b[3], 1e-6);  // the leg's outer face at the moved line + R + t

    // Read back: the flange part through the plain inquiry too.
    ZY_MODL_inset_flange_data_t* got = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_inset_flange_parms(f, &got));
    EXPECT_STREQ("5", got->inset_exp);
    EXPECT_STREQ("4", got->relief_l_exp);
    EXPECT_STREQ("6", got->relief_r_exp);
    ASSERT_NE(nullptr, got->flange);
    EXPECT_STREQ("30", got->flange->length);
    EXPECT_STREQ("2", got->flange->thickness);  // read from the edge
    ZY_MODL_flange_data_t* plainrec = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_flange_parms(f, &plainrec));
    EXPECT_STREQ("90", plainrec->angle);
    for (ZY_MODL_flange_data_t* p : {got->flange, plainrec}) {
        for (char* t : {p->thickness, p->width, p->angle, p->length, p->radius, p->left_taper_exp_1,
                        p->left_taper_exp_2, p->right_taper_exp_1, p->right_taper_exp_2, p->left_miter_exp,
                        p->left_miter_phase, p->left_relief_exp, p->right_miter_exp, p->right_miter_phase,
                        p->right_relief_exp, p->left_butt_exp, p->right_butt_exp, p->baf_string})
            ZY_free(t);
        ZY_free(p);
    }
    for (char* t : {got->inset_exp, got->relief_l_exp, got->relief_r_exp}) ZY_free(t);
    ZY_free(got);

    // The inset edited to 8: the next update moves the line again.
    inset = "8";
    ASSERT_EQ(0, ZY_MODL_edit_inset_flange(f, &in));
    ASSERT_EQ(0, ZY_MODL_update());
    box(b);
    EXPECT_NEAR(100 - 8 + 2 + kT, b[3], 1e-6);
}

// The process factor turns the bend by angle x factor: 0 lays the leg in
// the plane, the bend region developed as the default formula has it.
TEST_F(FlangeTest, ProcessFactorZeroLeavesTheLegInThePlane) {
    const zy_tag_t f = plain();
    double factor = -1;
    ASSERT_EQ(0, ZY_MODL_ask_flange_proc_factor(f, &factor));
    EXPECT_EQ(1.0, factor);
    ASSERT_EQ(0, ZY_MODL_set_flange_proc_factor(f, 0));
    ASSERT_EQ(0, ZY_MODL_update());
    double b[6];
    box(b);
    EXPECT_NEAR(kT, b[5], 1e-6);
    const double developed = kPi / 2 * (2 + 0.44 * kT);
    EXPECT_NEAR(100 + developed + 30, b[3], 1e-6);
    EXPECT_NEAR(kPlate + (developed + 30) * kT * kW, volume(), 1e-6 * kPlate);
    ASSERT_EQ(0, ZY_MODL_ask_flange_proc_factor(f, &factor));
    EXPECT_EQ(0.0, factor);
    // Out of range: refused, the factor as it was.
    for (double bad : {-0.5, 1.5, std::nan("")}) EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_set_flange_proc_factor(f, bad));
    factor = 42;
    EXPECT_EQ(1105004, ZY_MODL_ask_flange_proc_factor(plate_, &factor));
    EXPECT_EQ(42, factor);
}

// The older application sees a flange as a formable feature: the navigator
// unforms it to the plate's plane and forms it again.
TEST_F(FlangeTest, FormableFeatureOfTheOlderApplication) {
    const zy_tag_t f = plain();
    const double formed = volume();
    int state = -1;
    double factor = -1;
    ASSERT_EQ(0, ZY_MODL_ask_formable_feature_state(f, &state, &factor));
    EXPECT_EQ(1, state);
    zy_tag_t list[] = {f};
    unsigned char changed = 0;
    ASSERT_EQ(0, ZY_MODL_unform_features(1, list, &changed));
    EXPECT_EQ(1, changed);
    double b[6];
    box(b);
    EXPECT_NEAR(kT, b[5], 1e-6);
    ASSERT_EQ(0, ZY_MODL_form_features(1, list, &changed));
    EXPECT_NEAR(formed, volume(), 1e-6 * formed);
    // Half formed: the bend at 45 of its 90 degrees.
    double value = 0.5;
    ASSERT_EQ(0, ZY_MODL_edit_formable_feature_state(f, 2, &value));
    ASSERT_EQ(0, ZY_MODL_ask_flange_proc_factor(f, &factor));
    EXPECT_DOUBLE_EQ(0.5, factor);
    EXPECT_NEAR(kPlate + bend(45, 2) + 30 * kT * kW, volume(), 1e-6 * kPlate);
    // The bend allowance formula is the record's baf_string.
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_edit_bend_allowance_formula(f, const_cast<char*>("2*Radius")));
    ZY_MODL_flange_data_t* rec = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_flange_parms(f, &rec));
    EXPECT_STREQ("2*Radius", rec->baf_string);
    ASSERT_EQ(0, ZY_MODL_ask_bend_allowance_formula(f, &text));
    EXPECT_STREQ("2*Radius", text);
    ZY_free(text);
    for (char* t : {rec->thickness, rec->width, rec->angle, rec->length, rec->radius, rec->left_taper_exp_1,
                    rec->left_taper_exp_2, rec->right_taper_exp_1, rec->right_taper_exp_2, rec->left_miter_exp,
                    rec->left_miter_phase, rec->left_relief_exp, rec->right_miter_exp, rec->right_miter_phase,
                    rec->right_relief_exp, rec->left_butt_exp, rec->right_butt_exp, rec->baf_string})
        ZY_free(t);
    ZY_free(rec);
}

// The record read back: reversed sides exchanged back, texts as given,
// the thickness and width read from the edge until given.
TEST_F(FlangeTest, RecordRoundTripWithReversedSides) {
    Record r("90", "25", "3");
    r.d.left_side_setting = 4;
    r.set(&r.d.left_butt_exp, "7");
    r.d.right_side_setting = 3;
    r.set(&r.d.right_miter_exp, "20");
    r.set(&r.d.right_miter_phase, "2");
    r.set(&r.d.baf_string, "Radius+Thickness");
    r.d.reverse = 1;
    r.d.angle_toggle = 1;
    r.d.cont_mold_form_line_setting = 3;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create(r.d, &f));
    ZY_MODL_flange_data_t* got = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_flange_parms(f, &got));
    EXPECT_EQ(4, got->left_side_setting);
    EXPECT_EQ(3, got->right_side_setting);
    EXPECT_STREQ("7", got->left_butt_exp);
    EXPECT_STREQ("20", got->right_miter_exp);
    EXPECT_STREQ("2", got->right_miter_phase);
    EXPECT_STREQ("0.0", got->left_miter_exp);  // not selected: never given
    EXPECT_EQ(1, got->reverse);
    EXPECT_EQ(1, got->angle_toggle);
    EXPECT_EQ(3, got->cont_mold_form_line_setting);
    EXPECT_STREQ("Radius+Thickness", got->baf_string);
    EXPECT_STREQ("2", got->thickness);
    EXPECT_STREQ("80", got->width);
    EXPECT_STREQ("25", got->length);
    EXPECT_STREQ("3", got->radius);
    for (char* t : {got->thickness, got->width, got->angle, got->length, got->radius, got->left_taper_exp_1,
                    got->left_taper_exp_2, got->right_taper_exp_1, got->right_taper_exp_2, got->left_miter_exp,
                    got->left_miter_phase, got->left_relief_exp, got->right_miter_exp, got->right_miter_phase,
                    got->right_relief_exp, got->left_butt_exp, got->right_butt_exp, got->baf_string})
        ZY_free(t);
    ZY_free(got);
}

// The positioning routine refuses: its code, the model and the marks as
// before, the out-parameter holding the tag the feature had.
TEST_F(FlangeTest, PositioningRoutineRefusal) {
    ASSERT_EQ(0, ZY_MODL_register_rpo_routine(refusing_routine));
    const int marks = UNDO_QV_ask_number_of_marks(2);
    const size_t features = FEAT_ask_features(part_).size();
    Record r("90", "30", "2");
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(7, create(r.d, &f));
    EXPECT_NE(NULL_TAG, f);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_EQ(features, FEAT_ask_features(part_).size());
    EXPECT_NEAR(kPlate, volume(), 1e-6 * kPlate);
    double v[3] = {0, 0, 1};
    zy_tag_t g = NULL_TAG;
    std::string n = "90", l = "30", rad = "2", z = "0";
    EXPECT_EQ(7, ZY_MODL_create_flange(v, v, v, top(), edge(), nullptr, nullptr, &n[0], &l[0], &rad[0], &z[0], &z[0],
                                       0, 0, 0, &g));
    EXPECT_NEAR(kPlate, volume(), 1e-6 * kPlate);
    ZY_MODL_unregister_rpo_routine();
    ASSERT_EQ(0, ZY_MODL_create_flange(v, v, v, top(), edge(), nullptr, nullptr, &n[0], &l[0], &rad[0], &z[0],
                                       &z[0], 0, 0, 0, &g));
    EXPECT_NEAR(kPlate + bend(90, 2) + 30 * kT * kW, volume(), 1e-6 * kPlate);
}

// An edit and update change the volume; faces the flange did not touch
// keep their tags; the edit is undone with the user's mark; the part
// saved and reopened has the flange and its texts.
TEST_F(FlangeTest, EditUndoSaveAndReopen) {
    zy_tag_t bottom = NULL_TAG;
    for (zy_tag_t face : faces(body_)) {
        double b[6];
        if (ZY_MODL_ask_bounding_box(face, b) == 0 && std::fabs(b[5]) < 1e-6) bottom = face;
    }
    ASSERT_NE(NULL_TAG, bottom);
    const zy_tag_t f = plain();
    const int mark = UNDO_QV_set_mark(1, nullptr, nullptr);
    Record r("90", "40", "2");
    ASSERT_EQ(0, ZY_MODL_edit_smd_flange(f, &r.d));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate + bend(90, 2) + 40 * kT * kW, volume(), 1e-6 * kPlate);
    double b[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(bottom, b));
    EXPECT_NEAR(100, b[3], 1e-6);
    EXPECT_NEAR(0, b[5], 1e-6);
    UNDO_QV_undo_to_mark(mark, nullptr);
    UNDO_QV_delete_mark(mark, nullptr);
    EXPECT_NEAR(kPlate + bend(90, 2) + 30 * kT * kW, volume(), 1e-6 * kPlate);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (tag_t t : objects_of_type(205))
        if (FEAT_record* g = CM_ask_object_of_eid(t); g && g->type == "FLANGE") again = t;
    ASSERT_NE(NULL_TAG, again);
    ZY_MODL_flange_data_t* got = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_flange_parms(again, &got));
    EXPECT_STREQ("30", got->length);
    for (char* t : {got->thickness, got->width, got->angle, got->length, got->radius, got->left_taper_exp_1,
                    got->left_taper_exp_2, got->right_taper_exp_1, got->right_taper_exp_2, got->left_miter_exp,
                    got->left_miter_phase, got->left_relief_exp, got->right_miter_exp, got->right_miter_phase,
                    got->right_relief_exp, got->left_butt_exp, got->right_butt_exp, got->baf_string})
        ZY_free(t);
    ZY_free(got);
    double factor = 0;
    ASSERT_EQ(0, ZY_MODL_ask_flange_proc_factor(again, &factor));
    EXPECT_EQ(1.0, factor);
}

// Refusals: each its code, nothing made, no mark left.
TEST_F(FlangeTest, RefusedCreations) {
    const zy_tag_t face = top(), e = edge();
    const zy_tag_t far_edge = edge_at(0, 0);  // on the bottom face, not the top
    zy_tag_t dead = block("1", "1", "1", 300, 0, 0);
    const zy_tag_t dead_face = faces(body_of(dead)).front();
    zy_list_p_t gone = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&gone));
    ASSERT_EQ(0, ZY_MODL_put_list_item(gone, dead));
    ASSERT_EQ(0, ZY_MODL_delete_feature(gone));
    ZY_MODL_delete_list(&gone);
    const std::string too_long(1025, '1');
    struct Row {
        const char* what;
        zy_tag_t face, edge;
        const char* field;  // which text to set
        const char* value;
        int code;
    } rows[] = {
        {"edge of another face", face, far_edge, "", "", 1060043},
        {"dead face", dead_face, e, "", "", 875288},
        {"no edge", face, NULL_TAG, "", "", 875288},
        {"angle not a formula", face, e, "angle", "abc", 1060003},
        {"angle 180", face, e, "angle", "180", 1060003},
        {"radius -1", face, e, "radius", "-1", 1060005},
        {"length -1", face, e, "length", "-1", 1060004},
        {"thickness empty", face, e, "thickness", "", 1060001},
        {"miter 95", face, e, "miter", "95", 1060010},
        {"text over 1024", face, e, "length", too_long.c_str(), ZY_ERR_ARG_6},
        // Not the sheet's thickness at the edge: the kernel finds no thickness face.
        {"thickness 3", face, e, "thickness", "3", 875136},
    };
    const size_t features = FEAT_ask_features(part_).size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Record r("90", "30", "2");
        const std::string field = row.field;
        if (field == "angle") r.set(&r.d.angle, row.value);
        if (field == "radius") r.set(&r.d.radius, row.value);
        if (field == "length") r.set(&r.d.length, row.value);
        if (field == "thickness") r.set(&r.d.thickness, row.value);
        if (field == "miter") {
            r.d.left_side_setting = 3;
            r.set(&r.d.left_miter_exp, row.value);
            r.set(&r.d.left_miter_phase, "0");
        }
        double r1 = 1, r2 = 1, r3 = 1;
        zy_tag_t f = 99;
        EXPECT_EQ(row.code, ZY_MODL_create_smd_flange(row.face, row.edge, &r1, &r2, &r3, &r.d, &f));
        EXPECT_EQ(NULL_TAG, f);
        EXPECT_EQ(0.0, r1 + r2 + r3);
        EXPECT_EQ(features, FEAT_ask_features(part_).size());
        EXPECT_EQ(0, UNDO_QV_ask_number_of_marks(2));
    }
    EXPECT_NEAR(kPlate, volume(), 1e-6 * kPlate);
}

// Values the creation refuses, each with its code and nothing made; an
// edit of a good flange refuses each with the same code and leaves the
// flange as it was.  Tapers that meet at the leg's far end (40 and 40 on
// the 80-wide leg) are a leg that comes to a point; tapers that would
// cross before it (60 and 60) are refused.
TEST_F(FlangeTest, AnEditRefusesWhatTheCreationRefusesWithItsCode) {
    struct Row {
        const char* what;
        const char* field;
        const char* value;
        int code;  // the creation's (0: made)
    } rows[] = {
        {"length 1e308", "length", "1e308", -1},
        {"length -30", "length", "-30", 1060004},
        {"width 200 on an 80 edge", "width", "200", 1060002},
        {"width -20", "width", "-20", 1060002},
        {"thickness 5 on a 2 sheet", "thickness", "5", -1},
        {"thickness 0", "thickness", "0", 1060001},
        {"tapers that cross", "taper", "60", 1060006},
        {"tapers that meet at the far end", "taper", "40", 0},
    };
    auto spoil = [](Record& r, const Row& row) {
        const std::string field = row.field;
        if (field == "length") r.set(&r.d.length, row.value);
        if (field == "width") r.set(&r.d.width, row.value);
        if (field == "thickness") r.set(&r.d.thickness, row.value);
        if (field == "taper") {
            r.set(&r.d.left_taper_exp_1, row.value);
            r.set(&r.d.right_taper_exp_1, row.value);
        }
    };
    std::vector<int> codes;
    const size_t features = FEAT_ask_features(part_).size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Record r("90", "30", "2");
        spoil(r, row);
        zy_tag_t f = NULL_TAG;
        const int rc = create(r.d, &f);
        if (row.code < 0)
            EXPECT_NE(0, rc);
        else
            EXPECT_EQ(row.code, rc);
        codes.push_back(rc);
        if (rc == 0) {
            zy_list_p_t l = nullptr;
            ASSERT_EQ(0, ZY_MODL_create_list(&l));
            ASSERT_EQ(0, ZY_MODL_put_list_item(l, f));
            ASSERT_EQ(0, ZY_MODL_delete_feature(l));
            ZY_MODL_delete_list(&l);
        }
        EXPECT_EQ(features, FEAT_ask_features(part_).size());
        EXPECT_NEAR(kPlate, volume(), 1e-6 * kPlate);
    }
    const zy_tag_t f = plain();
    const double v = volume();
    for (size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        if (codes[i] == 0) continue;
        Record r("90", "30", "2");
        spoil(r, rows[i]);
        EXPECT_EQ(codes[i], ZY_MODL_edit_smd_flange(f, &r.d));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(v, volume(), 1e-6 * v);
    }
    Record longer("90", "40", "2");
    ASSERT_EQ(0, ZY_MODL_edit_smd_flange(f, &longer.d));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v + 10 * kT * kW, volume(), 1e-6 * v);
}

// Arguments each export checks before it looks at the model.
TEST_F(FlangeTest, ArgumentCodes) {
    const zy_tag_t f = plain();
    Record r("90", "30", "2");
    double x = 0, v[3] = {0, 0, 1};
    zy_tag_t out = NULL_TAG;
    std::string n = "90", l = "30", rad = "2", z = "0", too_long(1025, '2');
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL_create_smd_flange(top(), edge(), nullptr, &x, &x, &r.d, &out));
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_MODL_create_smd_flange(top(), edge(), &x, &x, nullptr, &r.d, &out));
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_MODL_create_smd_flange(top(), edge(), &x, &x, &x, nullptr, &out));
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_MODL_create_smd_flange(top(), edge(), &x, &x, &x, &r.d, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_create_flange(nullptr, v, v, top(), edge(), nullptr, nullptr, &n[0], &l[0],
                                                  &rad[0], &z[0], &z[0], 0, 0, 0, &out));
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_MODL_create_flange(v, v, v, top(), edge(), nullptr, nullptr, nullptr, &l[0], &rad[0],
                                                  &z[0], &z[0], 0, 0, 0, &out));
    EXPECT_EQ(ZY_ERR_ARG_9, ZY_MODL_create_flange(v, v, v, top(), edge(), nullptr, nullptr, &n[0], &too_long[0],
                                                  &rad[0], &z[0], &z[0], 0, 0, 0, &out));
    EXPECT_EQ(ZY_ERR_ARG_13, ZY_MODL_create_flange(v, v, v, top(), edge(), nullptr, nullptr, &n[0], &l[0], &rad[0],
                                                   &z[0], &z[0], 0, 0, 0, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_edit_smd_flange(f, nullptr));
    EXPECT_EQ(1105004, ZY_MODL_edit_smd_flange(plate_, &r.d));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_flange_parms(f, nullptr));
    ZY_MODL_flange_data_t* none = nullptr;
    EXPECT_EQ(1105004, ZY_MODL_ask_flange_parms(plate_, &none));
    EXPECT_EQ(1105004, ZY_MODL_ask_flange_parms(NULL_TAG, &none));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_flange_proc_factor(f, nullptr));
    EXPECT_EQ(1105004, ZY_MODL_set_flange_proc_factor(plate_, 0.5));
    // A failed edit check leaves the flange as it was.
    r.set(&r.d.radius, "0");
    EXPECT_EQ(1060005, ZY_MODL_edit_smd_flange(f, &r.d));
    ZY_MODL_flange_data_t* got = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_flange_parms(f, &got));
    EXPECT_STREQ("2", got->radius);
    for (char* t : {got->thickness, got->width, got->angle, got->length, got->radius, got->left_taper_exp_1,
                    got->left_taper_exp_2, got->right_taper_exp_1, got->right_taper_exp_2, got->left_miter_exp,
                    got->left_miter_phase, got->left_relief_exp, got->right_miter_exp, got->right_miter_phase,
                    got->right_relief_exp, got->left_butt_exp, got->right_butt_exp, got->baf_string})
        ZY_free(t);
    ZY_free(got);
}

}  // namespace zyt_modl_flange_test
