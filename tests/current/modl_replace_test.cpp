// Replacement of features: the listing of the old parents, a block
// replaced by a larger one whose subtracted child follows it (deleted or
// kept suppressed), a datum plane replaced by another with its hole
// following, the refusals, and the result kept in the part file.
#include <gtest/gtest.h>

#include <vector>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/kernel/kernel.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "near.h"
#include "zy_curve.h"
#include "zy_modl_form.h"
#include "zy_modl_redef.h"

namespace zyt_modl_replace_test {

namespace {
constexpr double kPi = near::kPi;

class ReplaceTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        old_ = block("100", "50", "20");
        double origin[3] = {30, 25, -1}, dir[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_of(old_), origin, const_cast<char*>("22"),
                                             const_cast<char*>("10"), dir, &child_));
        bigger_ = block("200", "50", "20", 0, 0, 0);
    }
    FEAT_record* rec(zy_tag_t t) { return CM_ask_object_of_eid(t); }
    double volume_of(zy_tag_t feature) {
        const tag_t b = rec(feature)->body;
        return ES_solid_ask_brakken_tag(b) ? KN::volume(FEAT_ask_body_shape(b)) : 0;
    }
    int replace(std::vector<zy_tag_t> old, std::vector<zy_tag_t> now, std::vector<zy_tag_t> pairs, bool mode1) {
        zy_tag_t* p = pairs.empty() ? nullptr : pairs.data();
        int n = static_cast<int>(pairs.size() / 2);
        return ZY_MODL_replace_features(old.data(), static_cast<int>(old.size()), now.data(),
                                        static_cast<int>(now.size()), false, mode1, &p, &n);
    }
    std::vector<zy_tag_t> listing(std::vector<zy_tag_t> old, std::vector<zy_tag_t> now, int want = 0) {
        zy_tag_t* p = nullptr;
        int n = -1;
        EXPECT_EQ(want, ZY_MODL_replace_features(old.data(), static_cast<int>(old.size()), now.data(),
                                                 static_cast<int>(now.size()), true, true, &p, &n));
        std::vector<zy_tag_t> out;
        for (int i = 0; i < 2 * n; ++i) out.push_back(p[i]);
        ZY_free(p);
        return out;
    }
    size_t feature_count() { return FEAT_ask_features(part_).size(); }

    zy_tag_t old_ = NULL_TAG, child_ = NULL_TAG, bigger_ = NULL_TAG;
    const double hole_ = kPi * 25 * 20;
};

TEST_F(ReplaceTest, ListingGivesTheOldParentsAndChangesNothing) {
    const size_t n = feature_count();
    const double v = volume_of(old_);
    const int marks = UNDO_QV_ask_number_of_marks(2);
    const std::vector<zy_tag_t> pairs = listing({old_}, {bigger_});
    ASSERT_EQ(2u, pairs.size());
    EXPECT_EQ(body_of(old_), pairs[0]);
    EXPECT_EQ(NULL_TAG, pairs[1]);
    EXPECT_EQ(n, feature_count());
    EXPECT_NEAR(v, volume_of(old_), 1e-6);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
}

struct ModeCase {
    bool mode1;
    bool old_left;  // the old block is still a feature (suppressed)
};
class ReplaceModeTest : public ReplaceTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ReplaceModeTest, LargerBlockKeepsTheSubtractedChild) {
    const ModeCase& c = GetParam();
    const zy_tag_t new_body = body_of(bigger_);
    ASSERT_EQ(0, replace({old_}, {bigger_}, {body_of(old_), new_body}, c.mode1));
    EXPECT_EQ(new_body, rec(child_)->body);
    EXPECT_NEAR(200.0 * 50 * 20 - hole_, volume_of(bigger_), 1e-6);
    EXPECT_EQ(c.old_left, rec(old_) != nullptr);
    if (c.old_left) { EXPECT_TRUE(rec(old_)->suppressed); }
    // The replacement took the old block's place before its child.
    EXPECT_LT(rec(bigger_)->time_stamp, rec(child_)->time_stamp);
    // Kept in the part file.
    ASSERT_NE(NULL_TAG, reopen());
    double total = 0;
    for (FEAT_record* f : FEAT_ask_features(part_))
        if (f->type == "BLOCK" && !f->suppressed) total += KN::volume(FEAT_ask_body_shape(f->body));
    EXPECT_NEAR(200.0 * 50 * 20 - hole_, total, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplaceModeTest,
                         ::testing::Values(ModeCase{true, false}, ModeCase{false, true}));

TEST_F(ReplaceTest, RefusalsRollBack) {
    const zy_tag_t third = block("10", "10", "10", 500);
    zy_tag_t plane_feature = NULL_TAG, plane = NULL_TAG, axis_feature = NULL_TAG, axis = NULL_TAG;
    const double o[3] = {0, 0, 50}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, a1[3] = {0, 0, 100};
    ASSERT_EQ(0, ABS_DPLANE_create_frec(o, rows, &plane_feature, &plane));
    ASSERT_EQ(0, ABS_DAXIS_create_frec(o, a1, &axis_feature, &axis));
    zy_tag_t line = NULL_TAG;
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    struct Row {
        const char* what;
        std::vector<zy_tag_t> old, now, pairs;
        int want;
    };
    const Row rows_[] = {
        {"dead old", {0xfffff0}, {bigger_}, {}, FEAT_ERR_no_object},
        {"old not a feature", {line}, {bigger_}, {}, ZY_MODL_ERR_REF_WRONG_KIND},
        {"two bodies", {old_, third}, {bigger_}, {}, ZY_MODL_ERR_NOT_REPLACEABLE},
        {"dead replacement", {old_}, {0xfffff0}, {}, FEAT_ERR_no_object},
        {"itself", {old_}, {old_}, {}, ZY_MODL_ERR_BAD_REPLACEMENT},
        {"its own child", {old_}, {child_}, {}, ZY_MODL_ERR_BAD_REPLACEMENT},
        {"plane by axis", {plane_feature}, {axis_feature}, {}, ZY_MODL_ERR_BAD_REPLACEMENT},
        {"plane by two", {plane_feature}, {axis_feature, bigger_}, {}, ZY_MODL_ERR_BAD_REPLACEMENT},
        {"unlisted key", {old_}, {bigger_}, {body_of(third), body_of(bigger_)}, ZY_MODL_ERR_REF_WRONG_KIND},
        {"dead value", {old_}, {bigger_}, {body_of(old_), 0xfffff0}, FEAT_ERR_no_object},
        {"a value of no kind", {old_}, {bigger_}, {body_of(old_), part_}, ZY_MODL_ERR_REF_WRONG_KIND},
    };
    const size_t n = feature_count();
    const double v = volume_of(old_);
    const int marks = UNDO_QV_ask_number_of_marks(2);
    for (const Row& r : rows_) {
        EXPECT_EQ(r.want, replace(r.old, r.now, r.pairs, true)) << r.what;
        EXPECT_EQ(n, feature_count()) << r.what;
        EXPECT_NEAR(v, volume_of(old_), 1e-6) << r.what;
        EXPECT_EQ(body_of(old_), rec(child_)->body) << r.what;
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2)) << r.what;
    }
    // Empty lists are refused before any mark.
    zy_tag_t* p = nullptr;
    int count = 0;
    zy_tag_t one[1] = {old_};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_replace_features(one, 0, one, 1, true, true, &p, &count));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_MODL_replace_features(one, 1, one, 0, true, true, &p, &count));
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_MODL_replace_features(one, 1, one, 1, true, true, nullptr, &count));
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_MODL_replace_features(one, 1, one, 1, true, true, &p, nullptr));
}

TEST_F(ReplaceTest, PlaneReplacedByPlaneCarriesItsHole) {
    // A hole placed on a datum plane at the block's top, then a second
    // plane 5 lower: the hole follows the replacement with no pairs given.
    zy_tag_t f1 = NULL_TAG, p1 = NULL_TAG, f2 = NULL_TAG, p2 = NULL_TAG;
    const double top[3] = {0, 0, 20}, lower[3] = {0, 0, 15}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ABS_DPLANE_create_frec(top, rows, &f1, &p1));
    double loc[3] = {70, 25, 20}, down[3] = {0, 0, -1};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, down, const_cast<char*>("6"), const_cast<char*>("4"),
                                            const_cast<char*>("0"), p1, NULL_TAG, &hole));
    ASSERT_EQ(0, ABS_DPLANE_create_frec(lower, rows, &f2, &p2));
    const std::vector<zy_tag_t> pairs = listing({f1}, {f2});
    ASSERT_EQ(2u, pairs.size());
    EXPECT_EQ(p1, pairs[0]);
    ASSERT_EQ(0, replace({f1}, {f2}, {}, true));
    EXPECT_EQ(nullptr, rec(f1));
    FEAT_form_data d;
    ASSERT_TRUE(FORMF_ask_placed_data(*rec(hole), &d));
    EXPECT_NEAR(15, d.loc[2], 1e-9);
    // The hole now starts 5 lower: its volume is 9 pi * 4 below z = 15.
    EXPECT_NEAR(100.0 * 50 * 20 - kPi * 25 * 20 - kPi * 9 * 4, volume_of(old_), 1e-6);
}

}  // namespace
}  // namespace zyt_modl_replace_test
