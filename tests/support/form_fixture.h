// A plate of 100 x 60 x 20 with its corner at the origin, for the form
// feature suites: its feature, its body, the undo marks at the start, and
// a tear-down that checks no face-reference list was left behind.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "zy_modl.h"

class FormPlateTest : public FeaturePartTest {
public:
    static constexpr double kPlate = 100.0 * 60.0 * 20.0;

protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate_ = block("100", "60", "20");
        body_ = body_of(plate_);
        marks_ = UNDO_QV_ask_number_of_marks(0);
    }
    void TearDown() override {
        ZY_MODL_unregister_rpo_routine();
        EXPECT_EQ(0, FORMF_ask_live_lists());
        EXPECT_EQ(0, CM_misc_ask_link_fref_list());
        EXPECT_EQ(0, CM_misc_ask_trim_fref_list());
        FeaturePartTest::TearDown();
    }
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }

    // A call that must fail with `want` (any code when negative) and leave
    // the plate, the features and the undo marks as they were.
    struct FailRow {
        const char* what;
        int want;
        std::function<int()> call;
    };
    void expect_failures_change_nothing(const std::vector<FailRow>& rows) {
        const double v = volume(body_);
        const size_t n = FEAT_ask_features(part_).size();
        for (const FailRow& r : rows) {
            const int rc = r.call();
            if (r.want < 0)
                EXPECT_NE(0, rc) << r.what;
            else
                EXPECT_EQ(r.want, rc) << r.what;
            EXPECT_NEAR(v, volume(body_), 1e-6 * v) << r.what;
            EXPECT_EQ(n, FEAT_ask_features(part_).size()) << r.what;
            EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0)) << r.what;
        }
    }
    static char* s(const char* t) { return const_cast<char*>(t); }

    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG;
    int marks_ = 0;
    double loc_[3] = {30, 30, 20}, down_[3] = {0, 0, -1}, up_[3] = {0, 0, 1};
};
