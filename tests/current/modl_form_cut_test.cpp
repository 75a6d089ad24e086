// Pads, pockets, slots and grooves: volumes against the analytic ones, a
// row per kind; through slots between their faces; the slot's empty length;
// placement faces of the wrong kind; a positioning routine's refusal; an
// edit that keeps untouched faces; save and reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "near.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

namespace zyt_modl_form_cut_test {

namespace {
constexpr double kPi = near::kPi;
constexpr double kPlate = FormPlateTest::kPlate;
double deg(double a) { return a * kPi / 180; }
double frustum(double r1, double r2, double h) { return kPi * h / 3 * (r1 * r1 + r1 * r2 + r2 * r2); }
// The area a round of radius r takes from a square corner, and how far its
// centroid lies from the corner along each side.
double spandrel(double r) { return (1 - kPi / 4) * r * r; }
double spandrel_centroid(double r) { return (10 - 3 * kPi) / (3 * (4 - kPi)) * r; }
// A rectangle of corners rounded to r.
double rounded_area(double a, double b, double r) { return a * b - (4 - kPi) * r * r; }

class FormCutTest : public FormPlateTest {
protected:
    // The planar face of `body` whose normal is n, through the point p.
    zy_tag_t plane_face(zy_tag_t body, const double n[3], double at) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0 || type != 22) continue;
            int axis = std::fabs(n[0]) > 0.5 ? 0 : std::fabs(n[1]) > 0.5 ? 1 : 2;
            if (std::fabs(d[axis] * norm - n[axis]) < 1e-9 && std::fabs(box[axis] - at) < 1e-9 &&
                std::fabs(box[axis + 3] - at) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    zy_tag_t face_of_kind(zy_tag_t body, int kind) {
        for (zy_tag_t f : faces(body))
            if (pxpsus(f) == kind) return f;
        return NULL_TAG;
    }
    zy_tag_t top() {
        const double n[3] = {0, 0, 1};
        return plane_face(body_, n, 20);
    }
    zy_tag_t end_face(double x) {
        const double n[3] = {x > 50 ? 1.0 : -1.0, 0, 0};
        return plane_face(body_, n, x);
    }
    double x_[3] = {1, 0, 0};
};

// --- Volumes ------------------------------------------------------------------------

struct CutCase {
    const char* name;
    std::vector<const char*> sizes;
    double change;  // the volume the feature adds (negative: removes)
};

class FormCutVolumeTest : public FormCutTest, public ::testing::WithParamInterface<CutCase> {
protected:
    int make(const CutCase& c, zy_tag_t face, zy_tag_t t1, zy_tag_t t2, zy_tag_t* f) {
        const std::string k = c.name;
        auto z = [&](int i) { return s(c.sizes.at(i)); };
        char* three[3] = {z(0), z(1), z(2)};
        if (k.rfind("pad", 0) == 0) return ZY_MODL_create_rect_pad(loc_, up_, x_, three, z(3), z(4), face, f);
        if (k.rfind("cyl_pocket", 0) == 0)
            return ZY_MODL_create_cyl_pocket(loc_, down_, z(0), z(1), z(2), z(3), face, f);
        if (k.rfind("rect_pocket", 0) == 0)
            return ZY_MODL_create_rect_pocket(loc_, down_, x_, three, z(3), z(4), z(5), face, f);
        if (k == "rect_slot") return ZY_MODL_create_rect_slot(loc_, down_, x_, z(0), z(1), z(2), face, t1, t2, f);
        if (k == "ball_slot") return ZY_MODL_create_ball_slot(loc_, down_, x_, z(0), z(1), z(2), face, t1, t2, f);
        if (k == "u_slot") return ZY_MODL_create_u_slot(loc_, down_, x_, z(0), z(1), z(2), z(3), face, t1, t2, f);
        if (k == "dove_tail_slot")
            return ZY_MODL_create_dove_tail_slot(loc_, down_, x_, z(0), z(1), z(2), z(3), face, t1, t2, f);
        return ZY_MODL_create_t_slot(loc_, down_, x_, z(0), z(1), z(2), z(3), z(4), face, t1, t2, f);
    }
};

TEST_P(FormCutVolumeTest, VolumeIsAnalytic) {
    const CutCase& c = GetParam();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, make(c, top(), NULL_TAG, NULL_TAG, &f));
    ASSERT_NE(NULL_TAG, f);
    EXPECT_EQ(body_, body_of(f));
    EXPECT_NEAR(kPlate + c.change, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    EXPECT_FALSE(TOPO_ask_feature_faces(f).empty());
}

// A slot between the plate's two end faces runs its whole length,
// whatever length was given.
TEST_P(FormCutVolumeTest, ThroughSlotReachesItsFaces) {
    const CutCase& c = GetParam();
    if (std::string(c.name).find("slot") == std::string::npos) GTEST_SKIP() << "not a slot";
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, make(c, top(), end_face(0), end_face(100), &f));
    EXPECT_NEAR(kPlate + c.change / 20 * 100, volume(body_), 1e-6 * kPlate);
}

const double kPadTaper = 5 * std::tan(deg(10));
const double kDove = 4 / std::tan(deg(60));
const double kFloorRound = spandrel(2) * (2 * (20 + 10 - 4 * 3) + 2 * kPi * (3 - spandrel_centroid(2)));
INSTANTIATE_TEST_SUITE_P(
    Kinds, FormCutVolumeTest,
    ::testing::Values(
        CutCase{"pad", {"20", "10", "5", "0", "0"}, 1000},
        CutCase{"pad_rounded", {"20", "10", "5", "2", "0"}, rounded_area(20, 10, 2) * 5},
        CutCase{"pad_tapered", {"20", "10", "5", "0", "10"},
                5 * (200 - 30 * kPadTaper + 4 * kPadTaper * kPadTaper / 3)},
        CutCase{"cyl_pocket", {"10", "8", "0", "0"}, -kPi * 25 * 8},
        CutCase{"cyl_pocket_tapered", {"10", "8", "0", "10"}, -frustum(5, 5 - 8 * std::tan(deg(10)), 8)},
        CutCase{"cyl_pocket_floor_round", {"10", "8", "2", "0"},
                -(kPi * 25 * 8 - 2 * kPi * (5 - spandrel_centroid(2)) * spandrel(2))},
        CutCase{"rect_pocket", {"20", "10", "5", "0", "0", "0"}, -1000},
        CutCase{"rect_pocket_rounded", {"20", "10", "5", "3", "0", "0"}, -rounded_area(20, 10, 3) * 5},
        CutCase{"rect_pocket_floor_round", {"20", "10", "5", "3", "2", "0"},
                -(rounded_area(20, 10, 3) * 5 - kFloorRound)},
        CutCase{"rect_slot", {"6", "4", "20"}, -6 * 4 * 20},
        CutCase{"ball_slot", {"6", "5", "20"}, -(6 * 2 + kPi * 9 / 2) * 20},
        CutCase{"u_slot", {"6", "4", "2", "20"}, -(24 - 2 * spandrel(2)) * 20},
        CutCase{"dove_tail_slot", {"6", "4", "60", "20"}, -4 * (6 + kDove) * 20},
        CutCase{"t_slot", {"4", "3", "10", "4", "20"}, -(4 * 3 + 10 * 4) * 20}),
    [](const ::testing::TestParamInfo<CutCase>& i) { return std::string(i.param.name); });

// --- Grooves ------------------------------------------------------------------------

struct GrooveCase {
    const char* name;
    std::vector<const char*> sizes;
    double removed;
};

class FormGrooveTest : public FeaturePartTest, public ::testing::WithParamInterface<GrooveCase> {
protected:
    static char* s(const char* t) { return const_cast<char*>(t); }
};

// On a shaft of diameter 40 and height 50, about its axis at mid height.
TEST_P(FormGrooveTest, ShaftGrooveVolume) {
    const GrooveCase& c = GetParam();
    double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, at[3] = {25, 0, 25};
    zy_tag_t cyl = NULL_TAG, f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, s("50"), s("40"), axis, &cyl));
    const zy_tag_t body = body_of(cyl);
    zy_tag_t side = NULL_TAG;
    for (zy_tag_t t : faces(body))
        if (pxpsus(t) == 16) side = t;
    ASSERT_NE(NULL_TAG, side);
    const double before = KN::volume(FEAT_ask_body_shape(body));
    auto z = [&](int i) { return s(c.sizes.at(i)); };
    const std::string k = c.name;
    const int rc = k == "rect" ? ZY_MODL_create_rect_groove(at, axis, z(0), z(1), side, &f)
                   : k == "ball" ? ZY_MODL_create_ball_groove(at, axis, z(0), z(1), side, &f)
                                 : ZY_MODL_create_u_groove(at, axis, z(0), z(1), z(2), side, &f);
    ASSERT_EQ(0, rc);
    EXPECT_NEAR(before - c.removed, KN::volume(FEAT_ask_body_shape(body)), 1e-6 * before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FormGrooveTest,
    ::testing::Values(
        GrooveCase{"rect", {"30", "6"}, kPi * (400 - 225) * 6},
        GrooveCase{"ball", {"30", "8"}, 2 * kPi * (kPi * 16 / 2) * (19 - 16 / (3 * kPi)) + kPi * (400 - 361) * 8},
        GrooveCase{"u", {"30", "6", "2"},
                   2 * kPi * (5 * 6 * 17.5 - 2 * spandrel(2) * (15 + spandrel_centroid(2)))}),
    [](const ::testing::TestParamInfo<GrooveCase>& i) { return std::string(i.param.name); });

// A groove in a bore cuts outward from it.
TEST_F(FormCutTest, BoreGrooveCutsOutward) {
    zy_tag_t hole = NULL_TAG, groove = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc_, down_, s("20"), s("1"), s("0"), top(),
                                            plane_face(body_, down_, 0), &hole));
    const zy_tag_t bore = face_of_kind(body_, 16);
    ASSERT_NE(NULL_TAG, bore);
    const double v = volume(body_);
    double at[3] = {30, 30, 10};
    ASSERT_EQ(0, ZY_MODL_create_rect_groove(at, up_, s("26"), s("4"), bore, &groove));
    EXPECT_NEAR(v - kPi * (169 - 100) * 4, volume(body_), 1e-6 * v);
}

// --- Failures -------------------------------------------------------------------------

int cut_refuse(zy_tag_t) { return 7; }

TEST_F(FormCutTest, PositioningRoutineRefusalRollsBack) {
    ASSERT_EQ(0, ZY_MODL_register_rpo_routine(cut_refuse));
    char* three[3] = {s("20"), s("10"), s("5")};
    zy_tag_t f = 99;
    EXPECT_EQ(7, ZY_MODL_create_rect_slot(loc_, down_, x_, s("6"), s("4"), s("20"), top(), NULL_TAG, NULL_TAG, &f));
    EXPECT_EQ(NULL_TAG, f);  // slots clear the tag
    EXPECT_EQ(7, ZY_MODL_create_rect_pad(loc_, up_, x_, three, s("0"), s("0"), top(), &f));
    EXPECT_NE(NULL_TAG, f);  // the pad leaves the rolled-back feature's tag
    f = NULL_TAG;
    EXPECT_EQ(7, ZY_MODL_create_rect_pocket(loc_, down_, x_, three, s("0"), s("0"), s("0"), top(), &f));
    EXPECT_NE(NULL_TAG, f);
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(1u, FEAT_ask_features(part_).size());
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

// The code of a refused slot, which hands back tag 0 as the holes do.
template <class Call>
int cleared(zy_tag_t* feature, Call call) {
    *feature = 99;
    const int rc = call();
    EXPECT_EQ(NULL_TAG, *feature);
    return rc;
}

TEST_F(FormCutTest, BadInputGivesItsCodeAndChangesNothing) {
    double origin[3] = {0, 0, 50}, axis[3] = {0, 0, 1}, at[3] = {0, 0, 55};
    zy_tag_t cyl = NULL_TAG, f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, s("10"), s("10"), axis, &cyl));
    const zy_tag_t side = face_of_kind(body_of(cyl), 16);
    ASSERT_NE(NULL_TAG, side);
    char* three[3] = {s("20"), s("10"), s("5")};
    char* bad_three[3] = {s("20"), s("-10"), s("5")};
    expect_failures_change_nothing({
        {"groove on a plane", 875007, [&] { return ZY_MODL_create_rect_groove(at, axis, s("8"), s("2"), top(), &f); }},
        {"pocket on a cylinder", 875006,
         [&] { return ZY_MODL_create_cyl_pocket(at, down_, s("2"), s("2"), s("0"), s("0"), side, &f); }},
        {"pad on a cylinder", 875006,
         [&] { return ZY_MODL_create_rect_pad(at, up_, x_, three, s("0"), s("0"), side, &f); }},
        {"slot on a cylinder", 875006,
         [&] { return ZY_MODL_create_rect_slot(at, down_, x_, s("2"), s("2"), s("4"), side, NULL_TAG, NULL_TAG, &f); }},
        {"empty length, one through face", ZY_ERR_ARG_6,
         [&] { return cleared(&f, [&] { return ZY_MODL_create_ball_slot(loc_, down_, x_, s("6"), s("5"), s(""), top(), end_face(0), NULL_TAG, &f); }); }},
        {"empty length, no through face", ZY_ERR_ARG_7,
         [&] { return cleared(&f, [&] { return ZY_MODL_create_u_slot(loc_, down_, x_, s("6"), s("5"), s("1"), s(""), top(), NULL_TAG, NULL_TAG, &f); }); }},
        {"empty length, T slot", ZY_ERR_ARG_8,
         [&] { return cleared(&f, [&] { return ZY_MODL_create_t_slot(loc_, down_, x_, s("4"), s("3"), s("10"), s("4"), s(""), top(), NULL_TAG, NULL_TAG, &f); }); }},
        {"negative width", 671255,
         [&] { return ZY_MODL_create_rect_pad(loc_, up_, x_, bad_three, s("0"), s("0"), top(), &f); }},
        {"corner radius too big", 671255,
         [&] { return ZY_MODL_create_rect_pocket(loc_, down_, x_, three, s("6"), s("0"), s("0"), top(), &f); }},
        {"taper closes the pocket", 671255,
         [&] { return ZY_MODL_create_cyl_pocket(loc_, down_, s("4"), s("10"), s("0"), s("45"), top(), &f); }},
        {"T foot narrower than neck", 671255,
         [&] { return ZY_MODL_create_t_slot(loc_, down_, x_, s("6"), s("3"), s("4"), s("4"), s("10"), top(), NULL_TAG, NULL_TAG, &f); }},
        {"ball slot shallower than its radius", 671255,
         [&] { return ZY_MODL_create_ball_slot(loc_, down_, x_, s("6"), s("2"), s("10"), top(), NULL_TAG, NULL_TAG, &f); }},
        {"groove wider than the face", 671255,
         [&] { return ZY_MODL_create_u_groove(at, axis, s("8"), s("2"), s("3"), side, &f); }},
        {"groove that misses", -1,
         [&] { return ZY_MODL_create_rect_groove(at, axis, s("30"), s("2"), side, &f); }},
        {"cyclic expression", 1050003,
         [&] { return ZY_MODL_create_cyl_pocket(loc_, down_, s("cq=cq+1"), s("2"), s("0"), s("0"), top(), &f); }},
        {"null sizes", ZY_ERR_ARG_4,
         [&] { return ZY_MODL_create_rect_pad(loc_, up_, x_, nullptr, s("0"), s("0"), top(), &f); }},
        {"null x direction", ZY_ERR_ARG_3,
         [&] { return ZY_MODL_create_rect_slot(loc_, down_, nullptr, s("6"), s("4"), s("20"), top(), NULL_TAG, NULL_TAG, &f); }},
        {"null length", ZY_ERR_ARG_6,
         [&] { return ZY_MODL_create_rect_slot(loc_, down_, x_, s("6"), s("4"), nullptr, top(), NULL_TAG, NULL_TAG, &f); }},
        {"null out", ZY_ERR_ARG_7,
         [&] { return ZY_MODL_create_u_groove(at, axis, s("8"), s("2"), s("1"), side, nullptr); }},
    });
}

// A face reference is of a face (or a datum plane): an edge or a body has none.
TEST_F(FormCutTest, FaceReferencesAreOfFacesOnly) {
    EXPECT_EQ(top(), FREF_ask_fref_of_face(top()));
    for (zy_tag_t e : edges(body_)) EXPECT_EQ(0u, FREF_ask_fref_of_face(e)) << e;
    EXPECT_EQ(0u, FREF_ask_fref_of_face(body_));
    EXPECT_EQ(0u, FREF_ask_fref_of_face(NULL_TAG));
}

// --- Edits, names, save and reopen ------------------------------------------------------

TEST_F(FormCutTest, EditKeepsUntouchedFacesAndSurvivesReopen) {
    zy_tag_t pocket = NULL_TAG, slot = NULL_TAG, pad = NULL_TAG;
    char* sizes[3] = {s("20"), s("10"), s("pd=5")};
    ASSERT_EQ(0, ZY_MODL_create_rect_pocket(loc_, down_, x_, sizes, s("2"), s("0"), s("0"), top(), &pocket));
    double at[3] = {70, 30, 20};
    ASSERT_EQ(0, ZY_MODL_create_rect_slot(at, down_, x_, s("6"), s("sd=4"), s("10"), top(), NULL_TAG, NULL_TAG,
                                          &slot));
    char* pad_sizes[3] = {s("10"), s("10"), s("3")};
    double pad_at[3] = {50, 10, 20};
    ASSERT_EQ(0, ZY_MODL_create_rect_pad(pad_at, up_, x_, pad_sizes, s("0"), s("0"), top(), &pad));
    const double v0 = kPlate - rounded_area(20, 10, 2) * 5 - 6 * 4 * 10 + 300;
    EXPECT_NEAR(v0, volume(body_), 1e-6 * kPlate);
    const std::vector<zy_tag_t> slot_faces = TOPO_ask_feature_faces(slot);
    const std::vector<zy_tag_t> pad_faces = TOPO_ask_feature_faces(pad);
    ASSERT_EQ(0, ZY_MODL_edit_exp("pd=8"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v0 - rounded_area(20, 10, 2) * 3, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(slot_faces, TOPO_ask_feature_faces(slot));
    EXPECT_EQ(pad_faces, TOPO_ask_feature_faces(pad));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t body = NULL_TAG;
    for (tag_t t : objects_of_type(70, 0)) body = t;
    ASSERT_NE(NULL_TAG, body);
    EXPECT_NEAR(v0 - rounded_area(20, 10, 2) * 3, volume(body), 1e-6 * kPlate);
    ASSERT_EQ(0, ZY_MODL_edit_exp("sd=6"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v0 - rounded_area(20, 10, 2) * 3 - 6 * 2 * 10, volume(body), 1e-6 * kPlate);
}

// The slot's faces are labelled by role.
TEST_F(FormCutTest, SlotFacesLabelledByRole) {
    zy_tag_t slot = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_u_slot(loc_, down_, x_, s("6"), s("4"), s("2"), s("20"), top(), NULL_TAG, NULL_TAG,
                                       &slot));
    std::vector<std::string> labels;
    for (zy_tag_t f : TOPO_ask_feature_faces(slot)) {
        const std::string n = TOPO_ask_name(f);
        labels.push_back(n.substr(n.find(':') + 1));
    }
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ((std::vector<std::string>{"corner 1", "corner 2", "end", "floor", "start", "wall 1", "wall 2"}),
              labels);
}

}  // namespace
}  // namespace zyt_modl_form_cut_test
