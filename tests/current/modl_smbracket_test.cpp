// Older sheet-metal brackets through the interface: a bent plate in the
// inner corner of an L, its volume against the contour's, and one row per
// refusal with the model and the undo list as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_smd.h"
#include "zy_modl_sweep.h"

namespace zyt_modl_smbracket_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class SmbracketTest : public FeaturePartTest {
public:
    void SetUp() override {
        FeaturePartTest::SetUp();
        // An L: a 100-long leg 2 thick and a 40-high wall at x = 0..2, 50 wide.
        const double l[7][2] = {{0, 0}, {100, 0}, {100, 2}, {2, 2}, {2, 40}, {0, 40}, {0, 0}};
        std::vector<zy_tag_t> profile;
        for (int i = 0; i < 6; ++i) profile.push_back(segment(l[i][0], 0, l[i][1], l[i + 1][0], 0, l[i + 1][1]));
        char zero[] = "0", width[] = "50";
        char* limits[2] = {zero, width};
        double region[3] = {0, 0, 0}, direction[3] = {0, 1, 0};
        zy_tag_t* made = nullptr;
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_create_extrusion(profile.data(), 6, nullptr, zero, limits, nullptr, region, 0, 0,
                                              direction, ZY_SIGN_NONE, &made, &n));
        body_ = body_of(made[0]);
        ZY_free(made);
        UNDO_QV_delete_all_marks();
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t flat_face(int axis, double value) {
        for (zy_tag_t f : faces(body_)) {
            double b[6];
            if (ZY_MODL_ask_bounding_box(f, b) == 0 && std::fabs(b[axis] - value) < 1e-6 &&
                std::fabs(b[3 + axis] - value) < 1e-6)
                return f;
        }
        return NULL_TAG;
    }
    void init(ZY_MODL_smbracket_data_t* d) {
        std::memset(d, 0, sizeof *d);
        std::memset(&loc_[0], 0, sizeof loc_);
        d->face_1 = flat_face(2, 2);  // the leg's top
        d->face_2 = flat_face(0, 2);  // the wall's inner side
        loc_[0].location_type = 2;
        loc_[0].location.text = text_;
        loc_[1].location_type = 2;
        loc_[1].location.text = text_;
        d->location_1 = &loc_[0];
        d->location_2 = &loc_[1];
        d->dimension_1 = one_;
        d->dimension_2 = ten_;
        d->dimension_3 = fifteen_;
        d->dimension_4 = twelve_;
        d->dimension_5 = two_;
        d->bracket_text_6 = text_;
        d->bracket_text_7 = text_;
        const double p[2][3] = {{20, 25, 2}, {2, 25, 20}};
        std::memcpy(d->points_2, p, sizeof p);
    }
    size_t feature_count() { return FEAT_ask_features(part_).size(); }

    zy_tag_t body_ = NULL_TAG;
    ZY_MODL_smbracket_location_t loc_[2];
    char one_[4] = "1", two_[4] = "2", ten_[4] = "10", twelve_[4] = "12", fifteen_[4] = "15", text_[4] = "x";
};

}  // namespace

TEST_F(SmbracketTest, BentPlateInTheCorner) {
    ZY_MODL_smbracket_data_t d;
    init(&d);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smbracket(&d, &f));
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    const KN::Body shape = FEAT_ask_body_shape(body);
    // The legs lie on the faces, the bend's outer side (radius 2 + 1): each
    // is cut back by 3 at the 90-degree corner; then the bend.
    const double expected = ((15 - 3) + (12 - 3) + kPi / 4 * ((2 + 1) * (2 + 1) - 2 * 2)) * 1 * 10;
    EXPECT_NEAR(expected, KN::volume(shape), 1e-6 * expected);
    double b[6];
    KN::box(KN::body_entity(shape), nullptr, true, b);
    EXPECT_NEAR(2, b[0], 1e-6);  // on the wall
    EXPECT_NEAR(2, b[2], 1e-6);  // on the leg
    EXPECT_NEAR(20, b[1], 1e-6);
    EXPECT_NEAR(30, b[4], 1e-6);
    EXPECT_NEAR(17, b[3], 1e-6);
    EXPECT_NEAR(14, b[5], 1e-6);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SmbracketTest, OneRowPerRefusal) {
    struct Row {
        const char* label;
        void (*change)(ZY_MODL_smbracket_data_t* d, SmbracketTest* t);
        int code;
    };
    static char zero[] = "0", bad[] = "nosuch";
    const Row rows[] = {
        {"dimension 4 of 0", [](ZY_MODL_smbracket_data_t* d, SmbracketTest*) { d->dimension_4 = zero; d->face_1 = 0; }, 875179},
        {"dimension 2 not a number", [](ZY_MODL_smbracket_data_t* d, SmbracketTest*) { d->dimension_2 = bad; }, 875179},
        {"point off face 1", [](ZY_MODL_smbracket_data_t* d, SmbracketTest*) { d->points_2[0][2] = 3; }, 875179},
        {"point off face 2", [](ZY_MODL_smbracket_data_t* d, SmbracketTest*) { d->points_2[1][0] = 5; }, 875179},
        {"three points", [](ZY_MODL_smbracket_data_t* d, SmbracketTest*) { d->location_1->location_type = 0; d->location_1->num_points = 3; }, 875179},
        {"location type 4", [](ZY_MODL_smbracket_data_t* d, SmbracketTest*) { d->location_2->location_type = 4; }, 875179},
        {"location point off face 1",
         [](ZY_MODL_smbracket_data_t* d, SmbracketTest*) { d->location_1->location_type = 0; d->location_1->num_points = 1; const double p[3] = {30, 10, 2.5}; std::memcpy(d->location_1->location.points[0], p, sizeof p); }, 3050033},
        {"faces parallel",
         [](ZY_MODL_smbracket_data_t* d, SmbracketTest* t) { d->face_2 = t->flat_face(2, 0); d->points_2[1][0] = 20; d->points_2[1][2] = 0; }, 3050006},
        {"location 1 on the line",
         [](ZY_MODL_smbracket_data_t* d, SmbracketTest* t) { d->location_1->location_type = 1; d->location_1->location.curve = t->segment(2, 0, 2, 2, 50, 2); }, 3050027},
        {"location 2 on the line",
         [](ZY_MODL_smbracket_data_t* d, SmbracketTest* t) { d->location_2->location_type = 1; d->location_2->location.curve = t->segment(2, 10, 2, 2, 20, 2); }, 3050029},
        {"no text 7", [](ZY_MODL_smbracket_data_t* d, SmbracketTest*) { d->bracket_text_7 = nullptr; }, 875179},
    };
    const size_t count = feature_count();
    for (const Row& row : rows) {
        ZY_MODL_smbracket_data_t d;
        init(&d);
        row.change(&d, this);
        zy_tag_t f = 3;
        EXPECT_EQ(row.code, ZY_MODL_create_smbracket(&d, &f)) << row.label;
        EXPECT_EQ(NULL_TAG, f) << row.label;
        EXPECT_EQ(count, feature_count()) << row.label;
        EXPECT_TRUE(UNDO_ask_marks().empty()) << row.label;
    }
    // A location curve off the line passes.
    ZY_MODL_smbracket_data_t d;
    init(&d);
    d.location_1->location_type = 1;
    d.location_1->location.curve = segment(20, 10, 2, 20, 40, 2);
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_create_smbracket(&d, &f));
    EXPECT_EQ(875179, ZY_MODL_create_smbracket(nullptr, &f));
}

}  // namespace zyt_modl_smbracket_test
