// The feature model: registered kinds through create, edit, update, save
// and reopen; a subtract that cuts a body in two; suppression that leaves
// dependents inactive; reorder checked against the graph; the two
// update-failure options; the incremental update (counted builds, combined
// runs that keep each feature's faces); inputs checked for deleted, foreign
// and cyclic objects; a kind this build does not know; undo across each.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/update_report.h"
#include "host/kernel/kernel.h"
#include "host/update/update.h"
#include "near.h"
#include "feature_fixture.h"
#include "topology.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_preference.h"
#include "zy_modl_form.h"
#include "zy_modl_fset.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_modl_feature_model_test {

namespace {
constexpr double kPi = near::kPi;

class FeatureModelTest : public FeaturePartTest {
protected:
    void TearDown() override {
        FEAT_set_update_fail_option(FEAT_update_fail_undo);
        FeaturePartTest::TearDown();
    }
    zy_tag_t hole(zy_tag_t target, double x, double y, const char* d) {
        double origin[3] = {x, y, -1}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, target, origin, const_cast<char*>("22"),
                                             const_cast<char*>(d), dir, &f));
        return f;
    }
    int edit(const std::string& text) { return ZY_MODL_edit_exp(const_cast<char*>(text.c_str())); }
    double volume(zy_tag_t body) {
        KN::Body b = FEAT_ask_body_shape(body);
        return KN::volume(b);
    }
    FEAT_record* rec(zy_tag_t t) { return CM_ask_object_of_eid(t); }
    int status(zy_tag_t t) { return rec(t)->status; }
    std::vector<zy_tag_t> feat_faces(zy_tag_t feature) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_faces(feature, &l));
        std::vector<zy_tag_t> out;
        int n = 0;
        ZY_MODL_ask_list_count(l, &n);
        for (int i = 0; i < n; ++i) {
            zy_tag_t t = NULL_TAG;
            ZY_MODL_ask_list_item(l, i, &t);
            out.push_back(t);
        }
        ZY_MODL_delete_list(&l);
        return out;
    }
    // The feature of a part whose system name is `name`, after a reopen.
    zy_tag_t feature_named(const std::string& name) {
        for (tag_t t : objects_of_type(205))
            if (FREC_ask_proper_name(*rec(t)) == name) return t;
        return NULL_TAG;
    }
};

// --- Kinds ---------------------------------------------------------------------

struct KindCase {
    const char* type;
    double v0, v1;  // the volume with its first size s = 10, then s = 20
};

class FeatureKindsTest : public FeatureModelTest, public ::testing::WithParamInterface<KindCase> {
protected:
    zy_tag_t make(const char* type) {
        double p[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        const std::string t = type;
        char s[] = "s=10", ten[] = "10", four[] = "4";
        if (t == "BLOCK") {
            char* e[3] = {s, ten, ten};
            EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, p, e, &f));
        } else if (t == "CYLINDER") {
            EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, p, s, ten, dir, &f));
        } else if (t == "CONE") {
            char* d[2] = {ten, four};
            EXPECT_EQ(0, ZY_MODL_create_cone(ZY_SIGN_NONE, NULL_TAG, p, s, d, dir, &f));
        } else {
            EXPECT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, p, s, &f));
        }
        return f;
    }
};

TEST_P(FeatureKindsTest, CreateEditUpdateSaveReopen) {
    const KindCase& c = GetParam();
    ASSERT_NE(nullptr, FEAT_find_kind(c.type));
    zy_tag_t f = make(c.type);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_EQ(c.type, rec(f)->type);
    EXPECT_NE(nullptr, FEAT_ask_primitive(*rec(f)));
    EXPECT_EQ(TRX::feature_built, status(f));
    EXPECT_NEAR(c.v0, volume(body_of(f)), 1e-6 * c.v0);
    ASSERT_EQ(0, edit("s=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(c.v1, volume(body_of(f)), 1e-6 * c.v1);
    const std::string name = FREC_ask_proper_name(*rec(f));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t g = feature_named(name);
    ASSERT_NE(NULL_TAG, g);
    EXPECT_EQ(TRX::feature_built, status(g));
    ASSERT_NE(nullptr, FEAT_ask_primitive(*rec(g)));
    EXPECT_NEAR(c.v1, volume(body_of(g)), 1e-6 * c.v1);
    // The reopened feature still builds from its stored data.
    ASSERT_EQ(0, edit("s=10"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(c.v0, volume(body_of(g)), 1e-6 * c.v0);
}

double frustum(double h, double d0, double d1) {
    return kPi * h / 12 * (d0 * d0 + d0 * d1 + d1 * d1);
}
INSTANTIATE_TEST_SUITE_P(Primitives, FeatureKindsTest,
                         ::testing::Values(KindCase{"BLOCK", 1000, 2000},
                                           KindCase{"CYLINDER", kPi * 25 * 10, kPi * 25 * 20},
                                           KindCase{"CONE", frustum(10, 10, 4), frustum(20, 10, 4)},
                                           KindCase{"SPHERE", kPi / 6 * 1000, kPi / 6 * 8000}),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.type); });

// --- Split, suppression, reorder ----------------------------------------------------

TEST_F(FeatureModelTest, AClosedPartHasNoFeaturesLeftInItsIndex) {
    // The part's feature index is built, kept up by creation, and must not
    // outlive the part: a closed part's features are gone.
    const tag_t part = part_;
    block("10", "10", "10");
    ASSERT_EQ(1u, FEAT_ask_features(part).size());
    block("5", "5", "5", 20);
    ASSERT_EQ(2u, FEAT_ask_features(part).size());
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_TRUE(FEAT_ask_features(part).empty());
}

TEST_F(FeatureModelTest, SubtractThatCutsTheBodyInTwoMakesTwoBodies) {
    zy_tag_t blk = block("100", "50", "20");
    zy_tag_t body = body_of(blk);
    zy_tag_t cut = block("w=10", "70", "40", 45, -10, -10, ZY_SIGN_SUBTRACT, body);
    ASSERT_EQ(1u, rec(cut)->pieces.size());
    zy_tag_t other = rec(cut)->pieces[0];
    EXPECT_NEAR(45.0 * 50 * 20, volume(body), 1e-6);
    EXPECT_NEAR(45.0 * 50 * 20, volume(other), 1e-6);
    EXPECT_EQ(2u, objects_of_type(70, 0).size());
    // Each piece has the faces of its own side, named.
    EXPECT_EQ(6, KN::face_count(FEAT_ask_body_shape(other)));
    // A narrower cut at the update; the further body follows.
    ASSERT_EQ(0, edit("w=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(80.0 * 50 * 20, volume(body) + volume(other), 1e-6);
    EXPECT_NEAR(10.0 * 50 * 20, std::fabs(volume(body) - volume(other)), 1e-6);
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(2u, objects_of_type(70, 0).size());
    double sum = 0;
    for (tag_t b : objects_of_type(70, 0)) sum += volume(b);
    EXPECT_NEAR(80.0 * 50 * 20, sum, 1e-6);
}

TEST_F(FeatureModelTest, SubtractSplitIsUndone) {
    zy_tag_t blk = block("100", "50", "20");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    block("10", "70", "40", 45, -10, -10, ZY_SIGN_SUBTRACT, body_of(blk));
    ASSERT_EQ(2u, objects_of_type(70, 0).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(1u, objects_of_type(70, 0).size());
    EXPECT_NEAR(100.0 * 50 * 20, volume(body_of(blk)), 1e-6);
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
}

TEST_F(FeatureModelTest, SuppressedBodyFeatureMakesItsBooleansInactiveNotFailed) {
    zy_tag_t blk = block("100", "50", "20");
    zy_tag_t h1 = hole(body_of(blk), 30, 25, "10");
    zy_tag_t other = block("10", "10", "10", 500);
    zy_tag_t on_other = hole(body_of(other), 505, 5, "4");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    int error = -1;
    SUP_suppress_feature_list({rec(blk), rec(blk)}, nullptr, &error);
    ASSERT_EQ(0, error);
    EXPECT_TRUE(SUP_ask_suppress_frec(rec(blk)));
    EXPECT_EQ(TRX::feature_inactive, status(blk));
    EXPECT_EQ(TRX::feature_inactive, status(h1));
    EXPECT_EQ(0u, FEAT_ask_update_failures(part_).size());
    EXPECT_EQ(0u, ES_solid_ask_brakken_tag(rec(blk)->body));
    EXPECT_EQ(TRX::feature_built, status(on_other));
    EXPECT_NEAR(1000 - kPi * 4 * 10, volume(body_of(other)), 1e-6);
    // The update with the feature suppressed is no failure either.
    EXPECT_EQ(0, ZY_MODL_update());
    std::vector<FEAT_record*> restored;
    SUP_unsuppress_feature_list({rec(blk)}, &restored, &error);
    ASSERT_EQ(0, error);
    EXPECT_EQ(1u, restored.size());
    EXPECT_EQ(TRX::feature_built, status(blk));
    EXPECT_EQ(TRX::feature_built, status(h1));
    EXPECT_NEAR(100.0 * 50 * 20 - kPi * 25 * 20, volume(body_of(blk)), 1e-6);
    // Undo takes back the suppression and the unsuppression alike.
    SUP_suppress_feature_list({rec(blk)}, nullptr, &error);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_FALSE(SUP_ask_suppress_frec(rec(blk)));
    EXPECT_EQ(TRX::feature_built, status(h1));
    EXPECT_NEAR(100.0 * 50 * 20 - kPi * 25 * 20, volume(body_of(blk)), 1e-6);
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
}

TEST_F(FeatureModelTest, ReorderIsCheckedAgainstTheInputs) {
    zy_tag_t a = block("100", "50", "20");
    zy_tag_t h = hole(body_of(a), 30, 25, "10");
    zy_tag_t b = block("10", "10", "10", 500);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    struct Case {
        zy_tag_t reference;
        std::vector<zy_tag_t> moved;
        int method;
        int code;
    } refused[] = {
        {a, {h}, 1, FEAT_ERR_reorder},     // the hole before the block it cuts
        {h, {a}, 2, FEAT_ERR_reorder},     // the block after its hole
        {a, {b}, 3, 1105005},              // no such method
    };
    for (const Case& c : refused) {
        std::vector<FEAT_record*> list;
        for (zy_tag_t t : c.moved) list.push_back(rec(t));
        int error = 0;
        reorder_feature(rec(c.reference), list, c.method, 1, &error, false);
        EXPECT_EQ(c.code, error);
        EXPECT_LT(rec(a)->time_stamp, rec(h)->time_stamp);
        EXPECT_LT(rec(h)->time_stamp, rec(b)->time_stamp);
    }
    int error = -1;
    reorder_feature(rec(a), {rec(b)}, 1, 1, &error, false);
    ASSERT_EQ(0, error);
    EXPECT_EQ(1, rec(b)->time_stamp);
    EXPECT_EQ(2, rec(a)->time_stamp);
    EXPECT_EQ(3, rec(h)->time_stamp);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100.0 * 50 * 20 - kPi * 25 * 20, volume(body_of(a)), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(1, rec(a)->time_stamp);
    EXPECT_EQ(3, rec(b)->time_stamp);
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
}

// --- Update failures ---------------------------------------------------------------

TEST_F(FeatureModelTest, UpdateFailureOptionStopsOrGoesOn) {
    zy_tag_t blk = block("100", "50", "20");
    zy_tag_t body = body_of(blk);
    zy_tag_t h1 = hole(body, 30, 25, "d1=10");
    zy_tag_t h2 = hole(body, 70, 25, "10");
    zy_tag_t other = block("o=10", "10", "10", 500);
    const double both = 100.0 * 50 * 20 - 2 * kPi * 25 * 20;
    // Stop (the default): the update gives the code and takes everything back.
    ASSERT_EQ(0, edit("d1=0"));
    ASSERT_EQ(0, edit("o=20"));
    EXPECT_EQ(ZY_MODL_ERR_BAD_SIZE, ZY_MODL_update());
    EXPECT_NEAR(both, volume(body), 1e-6);
    EXPECT_NEAR(1000, volume(body_of(other)), 1e-6);
    EXPECT_EQ(TRX::feature_built, status(h1));
    // Go on: the failing feature is reported and left out, the rest built;
    // the update's status is the failure's code.
    FEAT_set_update_fail_option(FEAT_update_fail_continue);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    EXPECT_EQ(ZY_MODL_ERR_BAD_SIZE, ZY_MODL_update());
    EXPECT_EQ(TRX::feature_failed, status(h1));
    EXPECT_EQ(ZY_MODL_ERR_BAD_SIZE, rec(h1)->status_code);
    ASSERT_EQ(1u, FEAT_ask_update_failures(part_).size());
    EXPECT_EQ(rec(h1), FEAT_ask_update_failures(part_)[0]);
    EXPECT_EQ(TRX::feature_built, status(h2));
    EXPECT_NEAR(100.0 * 50 * 20 - kPi * 25 * 20, volume(body), 1e-6);
    EXPECT_NEAR(2000, volume(body_of(other)), 1e-6);
    // Mended, it builds again.
    ASSERT_EQ(0, edit("d1=10"));
    EXPECT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(TRX::feature_built, status(h1));
    EXPECT_NEAR(both, volume(body), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(TRX::feature_built, status(h1));
    EXPECT_NEAR(both, volume(body), 1e-6);
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
}

TEST_F(FeatureModelTest, FailedBodyFeatureLeavesItsBooleansInactive) {
    FEAT_set_update_fail_option(FEAT_update_fail_continue);
    zy_tag_t blk = block("len=100", "50", "20");
    zy_tag_t h = hole(body_of(blk), 30, 25, "10");
    ASSERT_EQ(0, edit("len=-1"));
    EXPECT_EQ(ZY_MODL_ERR_BAD_SIZE, ZY_MODL_update());
    EXPECT_EQ(TRX::feature_failed, status(blk));
    EXPECT_EQ(TRX::feature_inactive, status(h));
    EXPECT_EQ(0u, ES_solid_ask_brakken_tag(rec(blk)->body));
}

// --- Incremental update ------------------------------------------------------------

class IncrementalUpdateTest : public FeatureModelTest {
protected:
    static constexpr int kHoles = 8;
    void SetUp() override {
        FeatureModelTest::SetUp();
        plate = block("len=200", "20", "10");
        for (int i = 0; i < kHoles; ++i) {
            std::string d = "d" + std::to_string(i) + "=4";
            holes.push_back(hole(body_of(plate), 10 + 20 * i, 10, d.c_str()));
        }
    }
    double expected(const std::vector<double>& d) const {
        double v = 200.0 * 20 * 10;
        for (double x : d) v -= kPi * x * x / 4 * 10;
        return v;
    }
    zy_tag_t plate = NULL_TAG;
    std::vector<zy_tag_t> holes;
};

TEST_F(IncrementalUpdateTest, EditOfTheLastFeatureBuildsOnlyIt) {
    std::vector<double> d(kHoles, 4);
    long before = FEAT_ask_build_count();
    ASSERT_EQ(0, edit("d7=6"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(before + 1, FEAT_ask_build_count());
    d[7] = 6;
    EXPECT_NEAR(expected(d), volume(body_of(plate)), 1e-6);
    // An update with nothing changed builds nothing.
    before = FEAT_ask_build_count();
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(before, FEAT_ask_build_count());
    // An edit in the middle builds it and what follows on its body only.
    before = FEAT_ask_build_count();
    ASSERT_EQ(0, edit("d4=5"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(before + 4, FEAT_ask_build_count());
    d[4] = 5;
    EXPECT_NEAR(expected(d), volume(body_of(plate)), 1e-6);
    // Undo brings back the earlier body; the next edit still sees it right.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, edit("d7=3"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(expected(d), volume(body_of(plate)), 1e-6);
    ASSERT_EQ(0, edit("d6=2"));
    ASSERT_EQ(0, ZY_MODL_update());
    d[6] = 2;
    EXPECT_NEAR(expected(d), volume(body_of(plate)), 1e-6);
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
}

TEST_F(IncrementalUpdateTest, CombinedRunKeepsEachFeaturesFacesAndTags) {
    std::vector<std::vector<zy_tag_t>> faces;
    for (zy_tag_t h : holes) faces.push_back(feat_faces(h));
    for (const auto& f : faces) ASSERT_EQ(1u, f.size());  // the wall of each hole
    // An edit of the plate rebuilds every hole, the run in one operation.
    ASSERT_EQ(0, edit("len=190"));
    ASSERT_EQ(0, ZY_MODL_update());
    std::vector<double> d(kHoles, 4);
    EXPECT_NEAR(expected(d) - 10.0 * 20 * 10, volume(body_of(plate)), 1e-6);
    // All but the last two went in one operation: no state of their own.
    for (int i = 0; i < kHoles; ++i) EXPECT_EQ(i >= kHoles - 2, rec(holes[i])->cache.has_state) << i;
    for (int i = 0; i < kHoles; ++i) {
        EXPECT_EQ(TRX::feature_built, status(holes[i]));
        EXPECT_FALSE(rec(holes[i])->cache.key.empty());
        EXPECT_EQ(faces[i], feat_faces(holes[i])) << i;
    }
    // The last of the run still edits alone, the others follow it.
    long before = FEAT_ask_build_count();
    ASSERT_EQ(0, edit("d7=6"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(before + 1, FEAT_ask_build_count());
    before = FEAT_ask_build_count();
    ASSERT_EQ(0, edit("d2=6"));
    ASSERT_EQ(0, ZY_MODL_update());
    d[7] = d[2] = 6;
    EXPECT_NEAR(expected(d) - 10.0 * 20 * 10, volume(body_of(plate)), 1e-6);
    EXPECT_GE(FEAT_ask_build_count() - before, 1);
    for (int i = 0; i < kHoles; ++i) EXPECT_EQ(faces[i], feat_faces(holes[i])) << i;
}

TEST_F(IncrementalUpdateTest, DeletingAMemberOfACombinedRunRebuildsTheRest) {
    ASSERT_EQ(0, edit("len=190"));
    ASSERT_EQ(0, ZY_MODL_update());
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, holes[3]));
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    std::vector<double> d(kHoles - 1, 4);
    EXPECT_NEAR(expected(d) - 10.0 * 20 * 10, volume(body_of(plate)), 1e-6);
}

// Holes placed on the plate's top face read the plate as built before
// them: after an edit that rebuilds the whole run, the run's last member
// still matches at the next update, so an edit of a feature after the run
// builds that feature alone.
TEST_F(FeatureModelTest, FeatureAfterARunOfPlacedHolesEditsAloneAfterTheRunIsRebuilt) {
    const zy_tag_t plate = block("len=200", "20", "10");
    const zy_tag_t body = body_of(plate);
    const zy_tag_t top = face_nearest(body, 100, 10, 10);
    ASSERT_NE(NULL_TAG, top);
    for (int i = 0; i < 5; ++i) {
        double at[3] = {20.0 + 30 * i, 10, 10}, down[3] = {0, 0, -1};
        zy_tag_t h = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_simple_hole(at, down, const_cast<char*>("4"), const_cast<char*>("5"),
                                                const_cast<char*>("0"), top, NULL_TAG, &h));
    }
    const zy_tag_t boss = block("b=5", "5", "5", 0, 0, 10, ZY_SIGN_UNITE, body);
    ASSERT_NE(NULL_TAG, boss);
    ASSERT_EQ(0, edit("len=190"));
    ASSERT_EQ(0, ZY_MODL_update());
    const double v = 190.0 * 20 * 10 - 5 * kPi * 4 * 5 + 125;
    EXPECT_NEAR(v, volume(body), 1e-6);
    long before = FEAT_ask_build_count();
    ASSERT_EQ(0, edit("b=6"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(before + 1, FEAT_ask_build_count());
    EXPECT_NEAR(v + 25, volume(body), 1e-6);
}

// A run of unites is combined as a run of subtracts is: the plate's edit
// builds every boss in one multi-tool unite, the last boss's edit builds it
// alone, an edit within the run builds that boss's tool alone, and every
// boss keeps its faces' tags.  A boss that meets nothing
// before it in the chain fails as its own unite would, though a later boss
// bridges it to the plate.
class UniteRunTest : public FeatureModelTest {
protected:
    static constexpr int kBosses = 8;
    void SetUp() override {
        FeatureModelTest::SetUp();
        plate = block("len=200", "20", "10");
        for (int i = 0; i < kBosses; ++i) bosses.push_back(boss(10 + 20 * i, 5, "d" + std::to_string(i) + "=4"));
    }
    // A cylinder of height 10 standing up from z, united with the plate.
    zy_tag_t boss(double x, double z, const std::string& d) {
        double origin[3] = {x, 10, z}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_UNITE, body_of(plate), origin, const_cast<char*>("10"),
                                             const_cast<char*>(d.c_str()), dir, &f));
        return f;
    }
    double expected(const std::vector<double>& d, double len = 200) const {
        double v = len * 20 * 10;
        for (double x : d) v += kPi * x * x / 4 * 5;  // the half above the plate
        return v;
    }
    zy_tag_t plate = NULL_TAG;
    std::vector<zy_tag_t> bosses;
};

TEST_F(UniteRunTest, RunOfUnitesBuildsWhatChangedAndKeepsEachFeaturesFaces) {
    std::vector<std::vector<zy_tag_t>> faces;
    for (zy_tag_t b : bosses) faces.push_back(feat_faces(b));
    long before = FEAT_ask_build_count();
    ASSERT_EQ(0, edit("len=190"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(before + 1 + kBosses, FEAT_ask_build_count());
    std::vector<double> d(kBosses, 4);
    EXPECT_NEAR(expected(d, 190), volume(body_of(plate)), 1e-6);
    // All but the last two went in one operation: no state of their own.
    for (int i = 0; i < kBosses; ++i) {
        EXPECT_EQ(i >= kBosses - 2, rec(bosses[i])->cache.has_state) << i;
        EXPECT_EQ(TRX::feature_built, status(bosses[i]));
        EXPECT_EQ(faces[i], feat_faces(bosses[i])) << i;
    }
    before = FEAT_ask_build_count();
    ASSERT_EQ(0, edit("d7=6"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(before + 1, FEAT_ask_build_count());
    // A boss within the run: the tools of the others built on the run's
    // start are kept, so its edit builds its own and the last boss's (built
    // alone, on the state before it); its second edit builds its own only.
    for (auto [text, builds] : {std::pair<const char*, long>{"d3=5", 2}, {"d3=6", 1}}) {
        before = FEAT_ask_build_count();
        ASSERT_EQ(0, edit(text));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_EQ(before + builds, FEAT_ask_build_count()) << text;
    }
    d[7] = d[3] = 6;
    EXPECT_NEAR(expected(d, 190), volume(body_of(plate)), 1e-6);
    for (int i = 0; i < kBosses; ++i) EXPECT_EQ(faces[i], feat_faces(bosses[i])) << i;
    // Nothing changed: nothing built.
    before = FEAT_ask_build_count();
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(before, FEAT_ask_build_count());
}

TEST_F(UniteRunTest, BossThatMeetsNothingBeforeItFailsThoughALaterOneBridgesIt) {
    // The second boss lifted clear of the plate; a wide boss after the
    // others reaches both the plate and it.
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, bosses[1]));
    double up[12] = {0, 0, 10};
    ASSERT_EQ(0, ZY_MODL_move_feature(l, 0, up));
    ZY_MODL_delete_list(&l);
    double origin[3] = {30, 10, 5}, dir[3] = {0, 0, 1};
    zy_tag_t bridge = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_UNITE, body_of(plate), origin, const_cast<char*>("20"),
                                         const_cast<char*>("6"), dir, &bridge));
    FEAT_set_update_fail_option(UPDATE_edu_continue);
    ASSERT_EQ(0, edit("len=190"));
    ZY_MODL_update();
    EXPECT_EQ(TRX::feature_failed, status(bosses[1]));
    EXPECT_EQ(875146, rec(bosses[1])->status_code);
    for (int i = 0; i < kBosses; ++i)
        if (i != 1) { EXPECT_EQ(TRX::feature_built, status(bosses[i])) << i; }
    EXPECT_EQ(TRX::feature_built, status(bridge));
}

// --- Dynamic update and immediate children ------------------------------------------

// A boss on a plate, its mirror image, and the image of that image: the
// boss's edit changes the boss (itself), the first set (its immediate
// child) and the second (a child of the first).  Under dynamic update with
// immediate children one update builds the first two and leaves the second
// out of date, the next builds it; either preference off, one update builds
// all three.
class DynamicUpdateTest : public FeatureModelTest {
protected:
    void SetUp() override {
        FeatureModelTest::SetUp();
        plate = block("len=100", "20", "10");
        double origin[3] = {20, 10, 5}, dir[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_UNITE, body_of(plate), origin, const_cast<char*>("10"),
                                             const_cast<char*>("dc=4"), dir, &boss));
        first = mirror(boss, 50);   // its image at x = 80
        second = mirror(first, 70); // the image's image at x = 60
    }
    void TearDown() override {
        ZY_MODL_set_dynamic_update(0);
        ZY_MODL_set_immediate_children(0);
        FeatureModelTest::TearDown();
    }
    zy_tag_t mirror(zy_tag_t seed, double at) {
        const double origin[3] = {at, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
        tag_t feature = 0, plane = 0;
        EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
        zy_tag_t set = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_mirror_set(&seed, 1, plane, &set));
        return set;
    }
    // The plate with `n` bosses of diameter d above it.
    static double with(int n, double d) { return 100.0 * 20 * 10 + n * kPi * d * d / 4 * 5; }
    zy_tag_t plate = NULL_TAG, boss = NULL_TAG, first = NULL_TAG, second = NULL_TAG;
};

TEST_F(DynamicUpdateTest, ImmediateChildrenLimitWhatOneUpdateBuilds) {
    ASSERT_NEAR(with(3, 4), volume(body_of(plate)), 1e-6);
    ASSERT_EQ(0, ZY_MODL_set_dynamic_update(1));
    ASSERT_EQ(0, ZY_MODL_set_immediate_children(1));
    ASSERT_EQ(0, edit("dc=6"));
    ASSERT_EQ(0, ZY_MODL_update());
    // The boss and its image at 6; the image of the image not built yet.
    EXPECT_NEAR(with(2, 6), volume(body_of(plate)), 1e-6);
    EXPECT_FALSE(rec(boss)->out_of_date);
    EXPECT_FALSE(rec(first)->out_of_date);
    EXPECT_TRUE(rec(second)->out_of_date);
    // The next update carries the change on.
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(with(3, 6), volume(body_of(plate)), 1e-6);
    EXPECT_FALSE(rec(second)->out_of_date);
    EXPECT_EQ(TRX::feature_built, status(second));
}

struct PreferenceCase {
    int dynamic_update, immediate_children;
};
class DynamicUpdateOffTest : public DynamicUpdateTest, public ::testing::WithParamInterface<PreferenceCase> {};

TEST_P(DynamicUpdateOffTest, OneUpdateBuildsAllThatChanged) {
    ASSERT_EQ(0, ZY_MODL_set_dynamic_update(GetParam().dynamic_update));
    ASSERT_EQ(0, ZY_MODL_set_immediate_children(GetParam().immediate_children));
    ASSERT_EQ(0, edit("dc=6"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(with(3, 6), volume(body_of(plate)), 1e-6);
    EXPECT_FALSE(rec(second)->out_of_date);
}
INSTANTIATE_TEST_SUITE_P(Preferences, DynamicUpdateOffTest,
                         ::testing::Values(PreferenceCase{0, 0}, PreferenceCase{1, 0}, PreferenceCase{0, 1}));

// --- Assembly kinds at their place ---------------------------------------------------

// A kind that gives nothing of its own (like the sets and cuts) and reads a
// body when solved: what it saw, and a volume above which it fails.
struct ProbeData : TRX::FeatureData {
    tag_t body = 0;
};
double g_probe_seen = 0, g_probe_limit = 1e300;
const bool probe_registered = [] {
    FeatureKind k;
    k.type = "ZYT_PROBE";
    k.output = feature_output_assembly;
    k.solve = [](FEAT_record& f) {
        const double v = KN::volume(FEAT_ask_body_shape(static_cast<const ProbeData&>(*f.data).body));
        g_probe_seen = v;
        if (v > g_probe_limit) ERROR_raise("test", __LINE__, 4242, "the body is too large");
    };
    k.fingerprint = [](const FEAT_record& f) {
        return std::to_string(FEAT_ask_body_shape(static_cast<const ProbeData&>(*f.data).body).Id());
    };
    FEAT_register_kind(k);
    return true;
}();

TEST_F(FeatureModelTest, AssemblyKindIsSolvedAtItsPlaceAndItsFailureStopsWhatFollows) {
    const zy_tag_t plate = block("len=100", "20", "10");
    auto d = std::make_shared<ProbeData>();
    d->body = body_of(plate);
    g_probe_limit = 1e300;
    FEAT_record* probe = FEAT_create_curve_feature(part_, "ZYT_PROBE", d, {}, 0);
    ASSERT_NE(nullptr, probe);
    const zy_tag_t h = hole(body_of(plate), 50, 10, "4");
    // The probe reads the plate as it stands at its place: before the hole.
    ASSERT_EQ(0, edit("len=120"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(120.0 * 20 * 10, g_probe_seen, 1e-6);
    EXPECT_EQ(TRX::feature_built, probe->status);
    // Its failure under the stop option: the hole after it is out of date,
    // the plate keeps its solid.
    const double before = volume(body_of(plate));
    g_probe_limit = 130.0 * 20 * 10 - 1;
    FEAT_set_update_fail_option(UPDATE_edu_stop);
    ASSERT_EQ(0, edit("len=130"));
    ZY_MODL_update();
    EXPECT_EQ(TRX::feature_failed, probe->status);
    EXPECT_EQ(4242, probe->status_code);
    EXPECT_TRUE(rec(h)->out_of_date);
    EXPECT_NEAR(before, volume(body_of(plate)), 1e-6);
    g_probe_limit = 1e300;
}

// --- Booleans of bodies --------------------------------------------------------------

TEST_F(FeatureModelTest, BooleanOfBodiesConsumesItsToolsWhichStayEditable) {
    zy_tag_t a = block("100", "50", "20");
    const tag_t target = body_of(a);
    double o1[3] = {30, 25, -1}, o2[3] = {70, 25, -1}, z[3] = {0, 0, 1};
    zy_tag_t c1 = NULL_TAG, c2 = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, o1, const_cast<char*>("22"),
                                         const_cast<char*>("d1=10"), z, &c1));
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, o2, const_cast<char*>("22"),
                                         const_cast<char*>("10"), z, &c2));
    const tag_t t1 = body_of(c1), t2 = body_of(c2);
    struct Refusal {
        int sign;
        tag_t target;
        std::vector<tag_t> tools;
        int code;
    } refusals[] = {
        {0, target, {t1}, 1105004},
        {4, target, {t1}, 1105004},
        {2, target, {}, FEAT_ERR_bad_input},
        {2, target, {target}, FEAT_ERR_bad_input},
        {2, target, {t1, t1}, FEAT_ERR_bad_input},
        {2, target, {a}, FEAT_ERR_no_kernel_body},  // a feature, not a body
        {2, 0, {t1}, FEAT_ERR_no_kernel_body},
    };
    const size_t features = objects_of_type(205).size();
    for (const Refusal& r : refusals) {
        FEAT_record* f = nullptr;
        EXPECT_EQ(r.code, FEAT_create_boolean(r.sign, r.target, r.tools, &f));
        EXPECT_EQ(nullptr, f);
        EXPECT_EQ(features, objects_of_type(205).size());
    }
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    FEAT_record* b = nullptr;
    ASSERT_EQ(0, FEAT_create_boolean(2, target, {t1, t2}, &b));
    const double two = 100.0 * 50 * 20 - 2 * kPi * 25 * 20;
    EXPECT_NEAR(two, volume(target), 1e-6);
    // The tools are hidden, not deleted; their features are built.
    EXPECT_EQ(0u, ES_solid_ask_brakken_tag(t1));
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(t1));
    EXPECT_EQ(TRX::feature_built, status(c1));
    EXPECT_EQ((std::vector<tag_t>{a, c1, c2}), FEAT_ask_parents(*b));
    // An edit of a tool reaches the boolean.
    ASSERT_EQ(0, edit("d1=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100.0 * 50 * 20 - kPi * 125 * 20, volume(target), 1e-6);
    EXPECT_EQ(0u, ES_solid_ask_brakken_tag(t1));
    const std::string name = FREC_ask_proper_name(*b);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(100.0 * 50 * 20, volume(target), 1e-6);
    EXPECT_NE(0u, ES_solid_ask_brakken_tag(t1));
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
    ASSERT_EQ(0, FEAT_create_boolean(2, target, {t1, t2}, &b));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t b2 = feature_named(name);
    ASSERT_NE(NULL_TAG, b2);
    ASSERT_EQ(2u, rec(b2)->inputs.size());
    const tag_t target2 = rec(b2)->body;
    EXPECT_NEAR(two, volume(target2), 1e-6);
    ASSERT_EQ(0, edit("d1=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100.0 * 50 * 20 - kPi * 125 * 20, volume(target2), 1e-6);
    // Deleting the boolean gives the tools back.
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, b2));
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    EXPECT_NEAR(100.0 * 50 * 20, volume(target2), 1e-6);
    for (tag_t t : objects_of_type(70, 0)) EXPECT_NE(0u, ES_solid_ask_brakken_tag(t));
}

// --- Inputs and kinds ----------------------------------------------------------------

TEST_F(FeatureModelTest, InputsAreCheckedAtTheEdit) {
    zy_tag_t a = block("100", "50", "20");
    zy_tag_t h = hole(body_of(a), 30, 25, "10");
    zy_tag_t gone = block("10", "10", "10", 500);
    zy_tag_t gone_body = body_of(gone);
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, gone));
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    zy_tag_t foreign_part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &foreign_part));
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(foreign_part));
    zy_tag_t foreign = block("10", "10", "10");
    ASSERT_EQ(foreign_part, TAG_ask_pointer_of_tag(foreign)->OwningPart());
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(part_));
    using In = TRX::FeatureInput;
    struct Case {
        zy_tag_t feature;
        In input;
        int code;
    } cases[] = {
        {h, In{TRX::feature_input_kept_body, gone_body, "", 0}, FEAT_ERR_bad_input},
        {h, In{TRX::feature_input_feature, gone, "", 0}, FEAT_ERR_bad_input},
        {h, In{TRX::feature_input_feature, foreign, "", 0}, FEAT_ERR_bad_input},
        {h, In{TRX::feature_input_expression, a, "", 0}, FEAT_ERR_bad_input},
        {a, In{TRX::feature_input_feature, h, "", 0}, FEAT_ERR_cycle},
        {h, In{TRX::feature_input_feature, h, "", 0}, FEAT_ERR_cycle},
    };
    for (const Case& c : cases) {
        try {
            FEAT_set_inputs(rec(c.feature), {c.input});
            ADD_FAILURE() << "accepted " << c.input.object << " kind " << c.input.kind;
        } catch (const TRX::Error::Exception& e) {
            EXPECT_EQ(c.code, e.askCode());
        }
        EXPECT_TRUE(rec(c.feature)->inputs.empty());
    }
    // A later feature may read an earlier one; its parents say so.
    zy_tag_t b = block("5", "5", "5", 700);
    FEAT_set_inputs(rec(b), {In{TRX::feature_input_face, body_of(a), "F1:top", 0}});
    EXPECT_EQ(std::vector<tag_t>{a}, FEAT_ask_parents(*rec(b)));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::string name = FREC_ask_proper_name(*rec(b));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t b2 = feature_named(name);
    ASSERT_NE(NULL_TAG, b2);
    ASSERT_EQ(1u, rec(b2)->inputs.size());
    EXPECT_EQ("F1:top", rec(b2)->inputs[0].entity);
    EXPECT_EQ(1u, FEAT_ask_parents(*rec(b2)).size());
}

TEST_F(FeatureModelTest, UnknownKindStaysInactiveAndKeepsItsData) {
    zy_tag_t a = block("len=100", "50", "20");
    zy_tag_t h = hole(body_of(a), 30, 25, "10");
    zy_tag_t b = block("10", "10", "10", 500);
    // As a newer host would write it: a kind this build does not know.
    FEAT_record* f = rec(b);
    OM_note_modify(f);
    f->type = "FUTURE_KIND";
    f->data = nullptr;
    f->unread_version = 7;
    f->unread_data = std::string("\x01\x02\x00\x03", 4);
    const std::string name = FREC_ask_proper_name(*f), hole_name = FREC_ask_proper_name(*rec(h));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t b2 = feature_named(name);
    ASSERT_NE(NULL_TAG, b2);
    EXPECT_EQ(TRX::feature_inactive, status(b2));
    EXPECT_EQ(FEAT_ERR_unknown_kind, rec(b2)->status_code);
    // The rest of the part opens and updates.
    ASSERT_EQ(0, ZY_MODL_update());
    zy_tag_t h2 = feature_named(hole_name);
    EXPECT_EQ(TRX::feature_built, status(h2));
    ASSERT_EQ(0, edit("len=90"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(TRX::feature_inactive, status(b2));
    // Saved again, its data is written back as it was read.
    ASSERT_NE(NULL_TAG, reopen());
    FEAT_record* again = rec(feature_named(name));
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(7, again->unread_version);
    EXPECT_EQ(std::string("\x01\x02\x00\x03", 4), again->unread_data);
}

TEST_F(FeatureModelTest, NewerKindDataVersionIsKeptInactive) {
    zy_tag_t b = block("10", "10", "10");
    FEAT_record* f = rec(b);
    OM_note_modify(f);
    f->data = nullptr;
    f->unread_version = FEAT_find_kind("BLOCK")->data_version + 1;
    f->unread_data = "newer";
    const std::string name = FREC_ask_proper_name(*f);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t b2 = feature_named(name);
    EXPECT_EQ(TRX::feature_inactive, status(b2));
    EXPECT_EQ(FEAT_ERR_unknown_kind, rec(b2)->status_code);
    EXPECT_EQ(0, ZY_MODL_update());
}

// Features as the record of version 1 stored them (the primitives' point
// and directions in the record): they open built, update, and save in the
// current form.
TEST_F(FeatureModelTest, FeaturesOfTheFirstStoreOpenAndUpdate) {
    const std::string file = path("features_v1.prt");
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/part_features_v1.prt", file);
    zy_tag_t old = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(file.c_str(), &old, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(old));
    std::vector<FEAT_record*> all = FEAT_ask_features(old);
    ASSERT_EQ(5u, all.size());
    for (FEAT_record* f : all) {
        EXPECT_NE(nullptr, FEAT_ask_primitive(*f)) << f->type;
        EXPECT_EQ(TRX::feature_built, f->status) << f->type;
    }
    const tag_t plate = all[0]->body, sphere = all[4]->body;
    EXPECT_NEAR(100.0 * 50 * 20 - kPi * 100 * 20, volume(plate), 1e-6);
    ASSERT_EQ(0, edit("len=80"));
    ASSERT_EQ(0, edit("sd=10"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(80.0 * 50 * 20 - kPi * 100 * 20, volume(plate), 1e-6);
    EXPECT_NEAR(kPi / 6 * 1000, volume(sphere), 1e-6);
    EXPECT_NEAR(700.0, FEAT_ask_primitive(*all[3])->point[0], 0);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ZY_PART_open(file.c_str(), &old, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(old));
    all = FEAT_ask_features(old);
    ASSERT_EQ(5u, all.size());
    EXPECT_NEAR(80.0 * 50 * 20 - kPi * 100 * 20, volume(all[0]->body), 1e-6);
    ASSERT_EQ(0, edit("d1=10"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(80.0 * 50 * 20 - kPi * 25 * 20, volume(all[0]->body), 1e-6);
}

TEST_F(FeatureModelTest, CodesOfTheFeatureModelHaveTheirTexts) {
    const std::pair<int, const char*> codes[] = {
        {FEAT_ERR_bad_input, "An input of the feature is deleted or of another part"},
        {FEAT_ERR_cycle, "The change would make the feature depend on itself"},
        {FEAT_ERR_reorder, "The feature cannot come before its inputs"},
        {FEAT_ERR_unknown_kind, "The feature is of a kind this host does not know"},
    };
    for (const auto& [code, text] : codes) {
        char message[133] = {0};
        EXPECT_EQ(0, ZY_get_fail_message(code, message)) << code;
        EXPECT_STREQ(text, message);
    }
}

TEST(UpdateStages, RunInTheirOrderWithTheModelFirst) {
    const std::vector<std::string> stages = UPDATE_ask_stages();
    ASSERT_FALSE(stages.empty());
    // Only the write-back of inter-part expressions, then the lay-out of
    // instance sets whose counts changed, prepare the replay.
    size_t first = 0;
    for (const char* before : {"inter-part expressions", "instance set layouts"})
        if (first < stages.size() && stages[first] == before) ++first;
    ASSERT_LT(first, stages.size());
    EXPECT_EQ("model", stages[first]);
}

}  // namespace
}  // namespace zyt_modl_feature_model_test
