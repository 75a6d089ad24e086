// Older sheet-metal bend operations through the interface: a plate whose
// top is split at x = 30 bent along that edge on either side, read back
// and made again from what was read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "zy_modl.h"
#include "zy_modl_smd.h"

namespace zyt_modl_smd_bendop_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class BendopTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        make_plate();
    }
    // Two blocks united: the top split along x = 30.
    void make_plate() {
        const zy_tag_t a = block("30", "50", "2");
        body_ = body_of(a);
        block("70", "50", "2", 30, 0, 0, ZY_SIGN_UNITE, body_);
        volume_ = volume();
        UNDO_QV_delete_all_marks();
    }
    zy_tag_t split_edge() {
        for (zy_tag_t e : edges(body_)) {
            double b[6];
            if (ZY_MODL_ask_bounding_box(e, b) == 0 && std::fabs(b[0] - 30) < 1e-6 && std::fabs(b[3] - 30) < 1e-6 &&
                std::fabs(b[2] - 2) < 1e-6 && std::fabs(b[5] - 2) < 1e-6)
                return e;
        }
        return NULL_TAG;
    }
    // The top face beyond x = 30 (right) or before it.
    zy_tag_t top(bool right) {
        for (zy_tag_t f : faces(body_)) {
            double b[6];
            if (ZY_MODL_ask_bounding_box(f, b) == 0 && std::fabs(b[2] - 2) < 1e-6 && std::fabs(b[5] - 2) < 1e-6 &&
                (right ? b[0] > 29 : b[3] < 31))
                return f;
        }
        return NULL_TAG;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    void box(double b[6]) { KN::box(KN::body_entity(FEAT_ask_body_shape(body_)), nullptr, true, b); }
    void init(ZY_MODL_bend_operation_data_t* d, zy_tag_t face) {
        std::memset(d, 0, sizeof *d);
        d->operation = 4;
        d->edge = split_edge();
        d->face = face;
        std::snprintf(d->value_text, sizeof d->value_text, "45*2");
        std::snprintf(d->second_text, sizeof d->second_text, "3");
        d->option = 1;
    }
    zy_tag_t body_ = NULL_TAG;
    double volume_ = 0;
};

}  // namespace

TEST_F(BendopTest, BendsTheChosenSide) {
    for (bool right : {true, false}) {
        make_plate();
        ZY_MODL_bend_operation_data_t d;
        init(&d, top(right));
        ASSERT_NE(NULL_TAG, d.edge);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_bend_operation(&d, &f));
        EXPECT_NEAR(volume_ + kPi / 4 * ((3 + 2) * (3 + 2) - 9) * 50, volume(), 1e-6 * volume_);
        double b[6];
        box(b);
        // The turned side rises; the other stays at its end.
        if (right) {
            EXPECT_NEAR(0, b[0], 1e-6);
            EXPECT_LT(b[3], 100 - 1);
        } else {
            EXPECT_NEAR(100, b[3], 1e-6);
            EXPECT_GT(b[0], 1);
        }
        EXPECT_GT(b[5], 20);

        ZY_MODL_bend_operation_data_t a;
        std::memset(&a, 0, sizeof a);
        ASSERT_EQ(0, ZY_MODL_ask_bend_operation(f, &a));
        EXPECT_EQ(4, a.operation);
        EXPECT_EQ(d.edge, a.edge);
        EXPECT_EQ(d.face, a.face);
        EXPECT_STREQ("45*2", a.value_text);
        EXPECT_STREQ("3", a.second_text);
        EXPECT_EQ(1, a.option);
        EXPECT_EQ(NULL_TAG, a.parent_feature);

        // What was read makes the same bend on a fresh plate.
        const unsigned char second = a.second_face;
        double first_box[6];
        std::memcpy(first_box, b, sizeof b);
        make_plate();
        init(&d, NULL_TAG);
        d.second_face = second;
        ASSERT_EQ(0, ZY_MODL_create_bend_operation(&d, &f));
        box(b);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(first_box[k], b[k], 1e-6) << right << " " << k;
    }
}

TEST_F(BendopTest, EditAndRefusals) {
    ZY_MODL_bend_operation_data_t d;
    init(&d, top(true));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_bend_operation(&d, &f));
    ZY_MODL_bend_operation_data_t a;
    ASSERT_EQ(0, ZY_MODL_ask_bend_operation(f, &a));
    std::snprintf(a.value_text, sizeof a.value_text, "30");
    ASSERT_EQ(0, ZY_MODL_edit_bend_operation(f, &a));
    EXPECT_NEAR(volume_ + kPi / 12 * ((3 + 2) * (3 + 2) - 9) * 50, volume(), 1e-6 * volume_);
    const zy_tag_t plate = FEAT_ask_features(part_).front()->Tag();
    EXPECT_EQ(875004, ZY_MODL_edit_bend_operation(plate, &a));
    EXPECT_EQ(875004, ZY_MODL_ask_bend_operation(plate, &a));
    EXPECT_EQ(875004, ZY_MODL_ask_bend_operation(NULL_TAG, &a));
    // An angle that does not evaluate: the edit is taken back.
    const double before = volume();
    std::snprintf(a.value_text, sizeof a.value_text, "nosuch");
    EXPECT_NE(0, ZY_MODL_edit_bend_operation(f, &a));
    EXPECT_NEAR(before, volume(), 1e-9 * before);
    ASSERT_EQ(0, ZY_MODL_ask_bend_operation(f, &a));
    EXPECT_STREQ("30", a.value_text);
    EXPECT_TRUE(UNDO_ask_marks().empty());
    EXPECT_EQ(875179, ZY_MODL_create_bend_operation(nullptr, &f));
    std::memset(d.value_text, '1', sizeof d.value_text);
    EXPECT_EQ(875179, ZY_MODL_create_bend_operation(&d, &f));
}

}  // namespace zyt_modl_smd_bendop_test
