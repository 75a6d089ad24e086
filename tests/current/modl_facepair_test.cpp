// Face pairs of midsurfaces: a plate's top and bottom make a face pair
// whose sheet lies in the middle plane with the plate's area; a selected
// face or sheet becomes the pair's sheet; every refused argument gives the
// code of its position and leaves no feature.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_modl.h"
#include "zy_modl_midsrf.h"

namespace zyt_modl_facepair_test {

class FacepairTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate_ = body_of(block("100", "50", "4"));
        for (zy_tag_t f : faces(plate_)) {
            int type = 0, norm = 0;
            double point[3], dir[3], box[6], r = 0, r2 = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, dir, box, &r, &r2, &norm));
            if (std::fabs(dir[2]) > 0.5)
                (box[2] > 2 ? top_ : bottom_) = f;
            else
                sides_.push_back(f);
        }
        ASSERT_NE(NULL_TAG, top_);
        ASSERT_NE(NULL_TAG, bottom_);
        ASSERT_EQ(0, ZY_MODL_create_midsrf_feature(plate_, &midsurface_));
        ASSERT_EQ(0, ZY_MODL_set_midsrf_feature_create_method(midsurface_, 3));
        ASSERT_NE(NULL_TAG, midsurface_);
    }
    zy_list_p_t list(const std::vector<zy_tag_t>& tags) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        for (zy_tag_t t : tags) EXPECT_EQ(0, ZY_MODL_put_list_item(l, t));
        return l;
    }
    zy_tag_t plate_ = NULL_TAG, top_ = NULL_TAG, bottom_ = NULL_TAG, midsurface_ = NULL_TAG;
    std::vector<zy_tag_t> sides_;
};

TEST_F(FacepairTest, PlateFacesGiveAMidSheetOfThePlatesArea) {
    zy_list_p_t s1 = list({top_}), s2 = list({bottom_});
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_cre_def_facepair_feat(midsurface_, top_, bottom_, s1, s2, &feature));
    ASSERT_NE(NULL_TAG, feature);
    int kind = 0;
    zy_tag_t e1 = 0, e2 = 0, e3 = 7, mid = 0;
    zy_list_p_t l1 = nullptr, l2 = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_facepair_parms(feature, &kind, reinterpret_cast<void*>(1), &e1, &e2, &e3, &l1, &l2, &mid));
    EXPECT_EQ(1, kind);
    EXPECT_EQ(top_, e1);
    EXPECT_EQ(bottom_, e2);
    EXPECT_EQ(NULL_TAG, e3);
    EXPECT_EQ(std::vector<zy_tag_t>{top_}, take_list(l1));
    EXPECT_EQ(std::vector<zy_tag_t>{bottom_}, take_list(l2));
    ASSERT_NE(NULL_TAG, mid);
    int type = 0;
    ASSERT_EQ(0, ZY_MODL_ask_body_type(mid, &type));
    EXPECT_EQ(5602, type);
    const std::vector<zy_tag_t> mid_faces = faces(mid);
    ASSERT_EQ(1u, mid_faces.size());
    int ftype = 0, norm = 0;
    double point[3], dir[3], box[6], r = 0, r2 = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_data(mid_faces[0], &ftype, point, dir, box, &r, &r2, &norm));
    EXPECT_NEAR(2.0, box[2], 1e-6);
    EXPECT_NEAR(2.0, box[5], 1e-6);
    EXPECT_NEAR(100.0, box[3] - box[0], 1e-6);
    EXPECT_NEAR(50.0, box[4] - box[1], 1e-6);
    ZY_MODL_delete_list(&s1);
    ZY_MODL_delete_list(&s2);
}

TEST_F(FacepairTest, SelectedFaceOrSheetIsThePairsSheet) {
    const zy_tag_t sheet = HOST_TEST_create_sheet_body(part_, {0, 0, 2, 100, 0, 2, 100, 50, 2, 0, 50, 2});
    ASSERT_NE(NULL_TAG, sheet);
    for (zy_tag_t selection : {top_, sheet}) {
        zy_list_p_t s1 = list({top_}), s2 = list({bottom_});
        zy_tag_t feature = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_cre_sel_facepair_feat(midsurface_, selection, s1, s2, &feature));
        int kind = 0;
        zy_tag_t e1 = 0, e2 = 0, e3 = 0, mid = 0;
        zy_list_p_t l1 = nullptr, l2 = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_facepair_parms(feature, &kind, nullptr, &e1, &e2, &e3, &l1, &l2, &mid));
        take_list(l1);
        take_list(l2);
        EXPECT_EQ(2, kind);
        EXPECT_EQ(selection == top_ ? top_ : NULL_TAG, e1);
        EXPECT_EQ(selection == sheet ? sheet : NULL_TAG, e2);
        const std::vector<zy_tag_t> mid_faces = faces(mid);
        ASSERT_EQ(1u, mid_faces.size());
        int ftype = 0, norm = 0;
        double point[3], dir[3], box[6], r = 0, r2 = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(mid_faces[0], &ftype, point, dir, box, &r, &r2, &norm));
        EXPECT_NEAR(selection == top_ ? 4.0 : 2.0, box[2], 1e-6);
        // The pair's sheet is a midsurface: it cannot be selected itself.
        zy_tag_t again = 99;
        EXPECT_EQ(1105005, ZY_MODL_cre_sel_facepair_feat(midsurface_, mid, s1, s2, &again));
        EXPECT_EQ(NULL_TAG, again);
        ZY_MODL_delete_list(&s1);
        ZY_MODL_delete_list(&s2);
    }
}

TEST_F(FacepairTest, RefusedArgumentsGiveTheirCodesAndNoFeature) {
    const zy_tag_t other = body_of(block("10", "10", "10", 200, 0, 0));
    const zy_tag_t foreign = faces(other).front();
    zy_list_p_t good = list({top_}), empty = list({}), mixed = list({top_, foreign});
    struct Case {
        const char* what;
        zy_tag_t midsurface, a, b;
        zy_list_p_t s1, s2;
        int def, sel;  // codes of the defined and selected creations
    } cases[] = {
        {"no midsurface", plate_, top_, bottom_, good, good, 1105004, 1105004},
        {"dead midsurface", 0, top_, bottom_, good, good, 1105004, 1105004},
        {"first not a face", midsurface_, plate_, bottom_, good, good, 1105005, 1105005},
        {"second not a face", midsurface_, top_, plate_, good, good, 1105006, 0},
        {"empty first side", midsurface_, top_, bottom_, empty, good, 1105007, 1105006},
        {"empty second side", midsurface_, top_, bottom_, good, empty, 1105013, 1105007},
        {"a face not accepted", midsurface_, top_, bottom_, good, mixed, 1105013, 1105007},
        {"null first side", midsurface_, top_, bottom_, nullptr, good, 1105007, 1105006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zy_tag_t feature = 99;
        EXPECT_EQ(c.def, ZY_MODL_cre_def_facepair_feat(c.midsurface, c.a, c.b, c.s1, c.s2, &feature));
        EXPECT_EQ(NULL_TAG, feature);
        if (c.sel == 0) continue;
        feature = 99;
        EXPECT_EQ(c.sel, ZY_MODL_cre_sel_facepair_feat(c.midsurface, c.a, c.s1, c.s2, &feature));
        EXPECT_EQ(NULL_TAG, feature);
    }
    // Faces that touch make no mid sheet: the builder's code, no feature.
    zy_tag_t feature = 99;
    EXPECT_EQ(875136, ZY_MODL_cre_def_facepair_feat(midsurface_, top_, sides_.front(), good, good, &feature));
    EXPECT_EQ(NULL_TAG, feature);
    // The inquiry of something else leaves its outputs alone.
    zy_tag_t e1 = 5, e2 = 5, e3 = 5, mid = 5;
    zy_list_p_t l1 = nullptr, l2 = nullptr;
    EXPECT_EQ(1105004, ZY_MODL_ask_facepair_parms(midsurface_, nullptr, nullptr, &e1, &e2, &e3, &l1, &l2, &mid));
    EXPECT_EQ(5u, e1);
    EXPECT_EQ(nullptr, l1);
    ZY_MODL_delete_list(&good);
    ZY_MODL_delete_list(&empty);
    ZY_MODL_delete_list(&mixed);
}

// Saved and opened again, a face pair still names its faces and builds its
// sheet, and the midsurface still takes new pairs.
TEST_F(FacepairTest, FacePairAndMidsurfaceOutliveSaveAndOpen) {
    zy_list_p_t s1 = list({top_}), s2 = list({bottom_});
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_cre_def_facepair_feat(midsurface_, top_, bottom_, s1, s2, &feature));
    ZY_MODL_delete_list(&s1);
    ZY_MODL_delete_list(&s2);
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    zy_tag_t pair = NULL_TAG, midsurface = NULL_TAG;
    for (tag_t t : objects_of_type(205)) {
        char* type = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_feat_type(t, &type));
        if (std::string(type) == "FACEPAIR") pair = t;
        if (std::string(type) == "MIDSRF") midsurface = t;
        ZY_free(type);
    }
    ASSERT_NE(NULL_TAG, pair);
    ASSERT_NE(NULL_TAG, midsurface);
    int kind = 0;
    zy_tag_t e1 = 0, e2 = 0, e3 = 0, mid = 0;
    zy_list_p_t l1 = nullptr, l2 = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_facepair_parms(pair, &kind, nullptr, &e1, &e2, &e3, &l1, &l2, &mid));
    EXPECT_EQ(1, kind);
    const std::vector<zy_tag_t> side_1 = take_list(l1), side_2 = take_list(l2);
    ASSERT_EQ(1u, side_1.size());
    ASSERT_EQ(1u, side_2.size());
    EXPECT_EQ(e1, side_1[0]);
    EXPECT_EQ(e2, side_2[0]);
    ASSERT_EQ(1u, faces(mid).size());
    zy_tag_t mid_face = faces(mid)[0];
    int type = 0, norm = 0;
    double point[3], dir[3], box[6], r = 0, r2 = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_data(mid_face, &type, point, dir, box, &r, &r2, &norm));
    EXPECT_NEAR(2.0, box[2], 1e-6);
    s1 = list({e1});
    s2 = list({e2});
    zy_tag_t again = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_cre_sel_facepair_feat(midsurface, e1, s1, s2, &again));
    EXPECT_NE(NULL_TAG, again);
    ZY_MODL_delete_list(&s1);
    ZY_MODL_delete_list(&s2);
}

}  // namespace zyt_modl_facepair_test
