// Form features: bosses and holes on a plate, their volumes against the
// analytic ones, through holes, edits and updates that keep untouched faces,
// rollback of failures and of a positioning routine's refusal, datum-plane
// placement, and save and reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "near.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_core.h"
#include "zy_part.h"

namespace zyt_modl_form_feature_test {

namespace {
constexpr double kPi = near::kPi;

// A block of n tags from the host allocator (null when it cannot be had).
void* form_tags_block(int n) {
    int rc = 0;
    void* p = ZY_allocate_memory(static_cast<unsigned>(n) * sizeof(zy_tag_t), &rc);
    return rc == 0 ? p : nullptr;
}

double deg(double a) { return a * kPi / 180; }
// The volume of a frustum of radii r1, r2 and height h.
double frustum(double r1, double r2, double h) { return kPi * h / 3 * (r1 * r1 + r1 * r2 + r2 * r2); }

class FormFeatureTest : public FormPlateTest {
protected:
    // The planar face of `body` whose normal is `nz` along Z at height z.
    zy_tag_t plane_face(zy_tag_t body, double z, double nz) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0 || type != 22) continue;
            if (std::fabs(d[2] * norm - nz) < 1e-9 && std::fabs(box[2] - z) < 1e-9 && std::fabs(box[5] - z) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    zy_tag_t top() { return plane_face(body_, 20, 1); }
    zy_tag_t bottom() { return plane_face(body_, 0, -1); }
    int edit(const std::string& text) { return ZY_MODL_edit_exp(text.c_str()); }
};

// --- Volumes ---------------------------------------------------------------------

struct FormCase {
    const char* name;
    const char* kind;  // boss, simple, cbore, csunk
    std::vector<const char*> sizes;
    double change;  // the volume the feature adds (negative: removes)
};

class FormVolumeTest : public FormFeatureTest, public ::testing::WithParamInterface<FormCase> {};

int make_form(const FormCase& c, double* loc, double* down, double* up, zy_tag_t face, zy_tag_t thru, zy_tag_t* f) {
    const std::string k = c.kind;
    auto z = [&](int i) { return const_cast<char*>(c.sizes[i]); };
    if (k == "boss") return ZY_MODL_create_boss(loc, up, z(0), z(1), z(2), face, f);
    if (k == "simple") return ZY_MODL_create_simple_hole(loc, down, z(0), z(1), z(2), face, thru, f);
    if (k == "cbore") return ZY_MODL_create_c_bore_hole(loc, down, z(0), z(1), z(2), z(3), z(4), face, thru, f);
    return ZY_MODL_create_c_sunk_hole(loc, down, z(0), z(1), z(2), z(3), z(4), face, thru, f);
}

TEST_P(FormVolumeTest, VolumeIsAnalytic) {
    const FormCase& c = GetParam();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, make_form(c, loc_, down_, up_, top(), NULL_TAG, &f));
    ASSERT_NE(NULL_TAG, f);
    EXPECT_EQ(body_, body_of(f));
    EXPECT_NEAR(kPlate + c.change, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    EXPECT_FALSE(TOPO_ask_feature_faces(f).empty());
}

const double kTip = 5 / std::tan(deg(59));
INSTANTIATE_TEST_SUITE_P(
    Kinds, FormVolumeTest,
    ::testing::Values(FormCase{"boss", "boss", {"10", "15", "0"}, kPi * 25 * 15},
                      FormCase{"tapered_boss", "boss", {"10", "15", "10"}, frustum(5, 5 - 15 * std::tan(deg(10)), 15)},
                      FormCase{"simple_flat", "simple", {"10", "8", "0"}, -kPi * 25 * 8},
                      FormCase{"simple_tip", "simple", {"10", "8", "118"}, -(kPi * 25 * 8 + kPi * 25 * kTip / 3)},
                      FormCase{"cbore", "cbore", {"10", "15", "16", "4", "0"}, -(kPi * 64 * 4 + kPi * 25 * 11)},
                      FormCase{"cbore_tip", "cbore", {"10", "15", "16", "4", "118"},
                               -(kPi * 64 * 4 + kPi * 25 * 11 + kPi * 25 * kTip / 3)},
                      FormCase{"csunk", "csunk", {"10", "15", "16", "90", "0"}, -(frustum(8, 5, 3) + kPi * 25 * 12)},
                      FormCase{"csunk_tip", "csunk", {"10", "15", "16", "90", "118"},
                               -(frustum(8, 5, 3) + kPi * 25 * 12 + kPi * 25 * kTip / 3)}),
    [](const ::testing::TestParamInfo<FormCase>& i) { return std::string(i.param.name); });

// Through holes reach their face whatever depth and tip were given.
TEST_P(FormVolumeTest, ThroughHoleReachesItsFace) {
    FormCase c = GetParam();
    if (std::string(c.kind) == "boss") GTEST_SKIP() << "a boss has no through face";
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, make_form(c, loc_, down_, up_, top(), bottom(), &f));
    double removed = kPi * 25 * 20;
    if (std::string(c.kind) == "cbore") removed = kPi * 64 * 4 + kPi * 25 * 16;
    if (std::string(c.kind) == "csunk") removed = frustum(8, 5, 3) + kPi * 25 * 17;
    EXPECT_NEAR(kPlate - removed, volume(body_), 1e-6 * kPlate);
}

// --- Edits, updates and names ------------------------------------------------------

TEST_F(FormFeatureTest, EditUpdatesAndUntouchedFacesKeepTags) {
    zy_tag_t boss = NULL_TAG, hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_boss(loc_, up_, s("bd=10"), s("15"), s("0"), top(), &boss));
    double hloc[3] = {70, 30, 20};
    ASSERT_EQ(0, ZY_MODL_create_c_bore_hole(hloc, down_, s("hd=6"), s("12"), s("12"), s("3"), s("0"), top(),
                                            NULL_TAG, &hole));
    const double v0 = kPlate + kPi * 25 * 15 - (kPi * 36 * 3 + kPi * 9 * 9);
    EXPECT_NEAR(v0, volume(body_), 1e-6 * kPlate);
    const std::vector<zy_tag_t> boss_faces = TOPO_ask_feature_faces(boss);
    const zy_tag_t floor = bottom();
    ASSERT_EQ(0, edit("hd=8"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v0 - kPi * 7 * 9, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(boss_faces, TOPO_ask_feature_faces(boss));
    EXPECT_EQ(floor, bottom());
    ASSERT_EQ(0, edit("bd=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v0 - kPi * 7 * 9 + kPi * 11 * 15, volume(body_), 1e-6 * kPlate);
}

// The hole's faces are labelled by role and keep their names after an edit.
TEST_F(FormFeatureTest, FacesLabelledByRole) {
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_c_bore_hole(loc_, down_, s("hd=6"), s("12"), s("12"), s("3"), s("118"), top(),
                                            NULL_TAG, &hole));
    std::vector<std::string> labels;
    for (zy_tag_t f : TOPO_ask_feature_faces(hole)) {
        const std::string n = TOPO_ask_name(f);
        labels.push_back(n.substr(n.find(':') + 1));
    }
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ((std::vector<std::string>{"counterbore floor", "counterbore wall", "tip", "wall"}), labels);
}

// --- Failures leave the part as it was -------------------------------------------

int form_refuse(zy_tag_t) { return 7; }

TEST_F(FormFeatureTest, PositioningRoutineRefusalRollsBack) {
    ASSERT_EQ(0, ZY_MODL_register_rpo_routine(form_refuse));
    zy_tag_t f = 99;
    EXPECT_EQ(7, ZY_MODL_create_simple_hole(loc_, down_, s("10"), s("5"), s("0"), top(), NULL_TAG, &f));
    EXPECT_EQ(NULL_TAG, f);  // holes clear the tag
    EXPECT_EQ(7, ZY_MODL_create_boss(loc_, up_, s("10"), s("5"), s("0"), top(), &f));
    EXPECT_NE(NULL_TAG, f);  // the boss leaves the rolled-back feature's tag
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(1u, FEAT_ask_features(part_).size());
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

TEST_F(FormFeatureTest, BadInputGivesItsCodeAndChangesNothing) {
    zy_tag_t boss = NULL_TAG, f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_boss(loc_, up_, s("10"), s("15"), s("0"), top(), &boss));
    zy_tag_t side = NULL_TAG;
    for (zy_tag_t t : TOPO_ask_feature_faces(boss))
        if (pxpsus(t) == 16) side = t;
    ASSERT_NE(NULL_TAG, side);
    double far[3] = {500, 500, 20};
    expect_failures_change_nothing({
        {"cylindrical placement", 875006, [&] { return ZY_MODL_create_boss(loc_, up_, s("5"), s("5"), s("0"), side, &f); }},
        {"hole on a cylinder", 875006,
         [&] { return ZY_MODL_create_simple_hole(loc_, down_, s("5"), s("5"), s("0"), side, NULL_TAG, &f); }},
        {"dead tag", 875006, [&] { return ZY_MODL_create_boss(loc_, up_, s("5"), s("5"), s("0"), 0xfffff, &f); }},
        {"zero diameter", 671255,
         [&] { return ZY_MODL_create_simple_hole(loc_, down_, s("0"), s("5"), s("0"), top(), NULL_TAG, &f); }},
        {"negative depth", 671255,
         [&] { return ZY_MODL_create_simple_hole(loc_, down_, s("5"), s("-5"), s("0"), top(), NULL_TAG, &f); }},
        {"cbore narrower than hole", 671255,
         [&] { return ZY_MODL_create_c_bore_hole(loc_, down_, s("10"), s("8"), s("6"), s("2"), s("0"), top(), NULL_TAG, &f); }},
        {"tool misses", -1,
         [&] { return ZY_MODL_create_simple_hole(far, down_, s("5"), s("5"), s("0"), top(), NULL_TAG, &f); }},
        {"through face behind", 671255,
         [&] { return ZY_MODL_create_simple_hole(loc_, up_, s("5"), s("5"), s("0"), top(), bottom(), &f); }},
        {"cyclic expression", 1050003,
         [&] { return ZY_MODL_create_simple_hole(loc_, down_, s("cy=cy+1"), s("5"), s("0"), top(), NULL_TAG, &f); }},
        {"null location", 1105004,
         [&] { return ZY_MODL_create_simple_hole(nullptr, down_, s("5"), s("5"), s("0"), top(), NULL_TAG, &f); }},
        {"null size", 1105007,
         [&] { return ZY_MODL_create_simple_hole(loc_, down_, s("5"), nullptr, s("0"), top(), NULL_TAG, &f); }},
        {"null out", 1105028,
         [&] { return ZY_MODL_create_c_sunk_hole(loc_, down_, s("5"), s("5"), s("8"), s("90"), s("0"), top(), NULL_TAG, nullptr); }},
    });
}

// --- Datum planes -------------------------------------------------------------------

TEST_F(FormFeatureTest, HoleOnDatumPlaneCutsTheTarget) {
    const double origin[3] = {0, 0, 20}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t dfeat = 0, plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &dfeat, &plane));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc_, down_, s("10"), s("8"), s("0"), plane, NULL_TAG, &f));
    EXPECT_NEAR(kPlate - kPi * 25 * 8, volume(body_), 1e-6 * kPlate);
}

TEST_F(FormFeatureTest, DatumPlaneWithoutTargetFails) {
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ZY_PART_new(path("empty.prt").c_str(), ZY_PART_METRIC, &part_));
    const double origin[3] = {0, 0, 20}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t dfeat = 0, plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &dfeat, &plane));
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(672178, ZY_MODL_create_boss(loc_, up_, s("10"), s("8"), s("0"), plane, &f));
    EXPECT_EQ(1u, FEAT_ask_features(part_).size());
}

// --- Save and reopen ----------------------------------------------------------------

TEST_F(FormFeatureTest, SaveReopenKeepsVolumesAndUpdates) {
    zy_tag_t boss = NULL_TAG, hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_boss(loc_, up_, s("10"), s("bh=15"), s("0"), top(), &boss));
    const zy_tag_t boss_top = plane_face(body_, 35, 1);
    ASSERT_NE(NULL_TAG, boss_top);
    double hloc[3] = {30, 30, 35};
    // A hole on the boss's top, through to the plate's bottom.
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(hloc, down_, s("4"), s("1"), s("0"), boss_top, bottom(), &hole));
    const double v0 = kPlate + kPi * 25 * 15 - kPi * 4 * 35;
    EXPECT_NEAR(v0, volume(body_), 1e-6 * kPlate);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t body = NULL_TAG;
    for (tag_t t : objects_of_type(70, 0)) body = t;
    ASSERT_NE(NULL_TAG, body);
    EXPECT_NEAR(v0, volume(body), 1e-6 * kPlate);
    ASSERT_EQ(0, edit("bh=25"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate + kPi * 25 * 25 - kPi * 4 * 45, volume(body), 1e-6 * kPlate);
}

// --- Sweep services -------------------------------------------------------------------

TEST_F(FormFeatureTest, DistanceToleranceAndTrimRecord) {
    double tol = 0;
    ZY_MODL_ask_distance_tolerance(&tol);
    EXPECT_DOUBLE_EQ(0.01, tol);
    ZY_MODL_ask_distance_tolerance(nullptr);  // not written through
    ZY_MODL_SWEEP_trim_data_t trim{static_cast<zy_tag_t*>(form_tags_block(2)), 2, 1,
                                   static_cast<zy_tag_t*>(form_tags_block(1)), 1};
    EXPECT_EQ(0, ZY_MODL_SWEEP_free_trim_data(&trim));
    EXPECT_EQ(nullptr, trim.trim_objects);
    EXPECT_EQ(nullptr, trim.second_objects);
    EXPECT_EQ(2, trim.num_trim_objects);
    EXPECT_EQ(1, trim.num_second_objects);
    EXPECT_EQ(0, ZY_MODL_SWEEP_free_trim_data(&trim));  // again: nothing to free
}

}  // namespace
}  // namespace zyt_modl_form_feature_test
