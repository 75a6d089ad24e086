// Automatic face subdivision: two blocks of a design part touch over a
// 10 x 30 patch of the larger one's side; the CAE faces are split on the
// design bodies so that each touching face has a partner of the same area.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "part_fixture.h"
#include "sf_mesh_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_face_subdiv_test {

using sf_mesh_fixture::take;

// Block A 10 x 20 x 30 at the origin; block B 10 x 10 x 30 against A's
// side x = 10, over y 5..15.  A FEM part of both is the work part.
class FaceSubdivTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_METRIC, &master_));
        ASSERT_NE(NULL_TAG, block(0, 0, "20"));
        ASSERT_NE(NULL_TAG, block(10, 5, "10"));
        ASSERT_EQ(0, ZY_SF_create_fem(path("pair").c_str(), master_, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem_));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        int n = 0;
        zy_tag_t* a = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
        bodies_ = take(n, a);
        ASSERT_EQ(2u, bodies_.size());
        for (zy_tag_t b : bodies_) {
            ASSERT_EQ(0, ZY_SF_body_ask_faces(b, &n, &a));
            for (zy_tag_t f : take(n, a)) faces_.push_back(f);
        }
        ASSERT_EQ(12u, faces_.size());
    }
    zy_tag_t block(double x, double y, const char* width) {
        double corner[3] = {x, y, 0};
        char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>(width), const_cast<char*>("30")};
        zy_tag_t feat = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
        return feat;
    }
    std::vector<double> box(zy_tag_t face) {
        std::vector<double> b(6);
        EXPECT_EQ(0, ZY_SF_face_ask_bounding_box(face, b.data()));
        return b;
    }
    double area(zy_tag_t face) {
        double a = 0;
        EXPECT_EQ(0, ZY_SF_face_ask_area(face, &a));
        return a;
    }
    size_t face_count(zy_tag_t body) {
        int n = 0;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_body_ask_faces(body, &n, &a));
        ZY_free(a);
        return static_cast<size_t>(n);
    }
    zy_tag_t master_ = NULL_TAG, fem_ = NULL_TAG;
    std::vector<zy_tag_t> bodies_, faces_;
};

TEST_F(FaceSubdivTest, TouchingFacesAreSplitIntoAMatchingPair) {
    ZY_SF_resulting_face_pairs_t* pairs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_SF_create_auto_face_subdiv(faces_.data(), static_cast<int>(faces_.size()), 1e-4, 0, 0, &pairs, &n));
    ASSERT_EQ(1, n);
    ASSERT_NE(nullptr, pairs);
    EXPECT_NEAR(300.0, pairs[0].area, 1e-6);
    EXPECT_NEAR(300.0, area(pairs[0].face_1), 1e-6);
    EXPECT_NEAR(300.0, area(pairs[0].face_2), 1e-6);
    const std::vector<double> b1 = box(pairs[0].face_1), b2 = box(pairs[0].face_2);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(b1[k], b2[k], 1e-6) << k;
    EXPECT_NEAR(10.0, b1[0], 1e-6);
    EXPECT_NEAR(5.0, b1[1], 1e-6);
    EXPECT_NEAR(15.0, b1[4], 1e-6);
    ZY_free(pairs);
    // The larger side is now three faces, the smaller block unchanged; the
    // CAE bodies follow their design bodies.
    size_t total = 0;
    for (zy_tag_t b : bodies_) total += face_count(b);
    EXPECT_EQ(14u, total);
}

TEST_F(FaceSubdivTest, TheSplitOutlivesSaveAndOpen) {
    ZY_SF_resulting_face_pairs_t* pairs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_SF_create_auto_face_subdiv(faces_.data(), static_cast<int>(faces_.size()), 1e-4, 0, 0, &pairs, &n));
    ZY_free(pairs);
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s status;
    zy_tag_t fem = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("pair_fem1.prt").c_str(), &fem, &status));
    ZY_PART_free_load_status(&status);
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
    size_t total = 0;
    for (zy_tag_t b : take(n, a)) total += face_count(b);
    EXPECT_EQ(14u, total);
}

TEST_F(FaceSubdivTest, FacesOfDesignBodiesThatOverlapInPartAreEachSplit) {
    // D: x 30..40, y 0..20; E: x 40..50, y 10..30; their sides x = 40
    // share y 10..20, so each side is split in two.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    zy_tag_t d = NULL_TAG, e = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(block(30, 0, "20"), &d));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(block(40, 10, "20"), &e));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    std::vector<zy_tag_t> design;
    for (zy_tag_t b : {d, e}) {
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_body_faces(b, &l));
        for (zy_tag_t f : take_list(l)) design.push_back(f);
    }
    ZY_SF_resulting_face_pairs_t* pairs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_SF_create_auto_face_subdiv(design.data(), static_cast<int>(design.size()), 1e-4, 0, 0, &pairs, &n));
    ASSERT_EQ(1, n);
    EXPECT_NEAR(300.0, pairs[0].area, 1e-6);
    zy_tag_t on_d = NULL_TAG, on_e = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_face_body(pairs[0].face_1, &on_d));
    ASSERT_EQ(0, ZY_MODL_ask_face_body(pairs[0].face_2, &on_e));
    EXPECT_EQ(d, on_d);
    EXPECT_EQ(e, on_e);
    ZY_free(pairs);
    for (zy_tag_t b : {d, e}) {
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_body_faces(b, &l));
        EXPECT_EQ(7u, take_list(l).size());
    }
}

TEST_F(FaceSubdivTest, FindOnlyGivesTheTouchingFacesAndSplitsNothing) {
    ZY_SF_resulting_face_pairs_t* pairs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_SF_create_auto_face_subdiv(faces_.data(), static_cast<int>(faces_.size()), 1e-4, 1, 0, &pairs, &n));
    ASSERT_EQ(1, n);
    EXPECT_NEAR(300.0, pairs[0].area, 1e-6);
    EXPECT_NEAR(600.0, area(pairs[0].face_1), 1e-6);  // A's whole side
    EXPECT_NEAR(300.0, area(pairs[0].face_2), 1e-6);
    ZY_free(pairs);
    size_t total = 0;
    for (zy_tag_t b : bodies_) total += face_count(b);
    EXPECT_EQ(12u, total);
}

TEST_F(FaceSubdivTest, FacesApartOrOfOneBodyGiveNoPairs) {
    // One body's faces only.
    ZY_SF_resulting_face_pairs_t* pairs = nullptr;
    int n = 3;
    ASSERT_EQ(0, ZY_SF_create_auto_face_subdiv(faces_.data(), 6, 1e-4, 0, 0, &pairs, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, pairs);
}

TEST_F(FaceSubdivTest, RefusalsChangeNothing) {
    ZY_SF_resulting_face_pairs_t* pairs = nullptr;
    int n = 0;
    const int count = static_cast<int>(faces_.size());
    for (double tolerance : {0.0, -1.0, double(NAN), double(INFINITY)})
        EXPECT_EQ(1765090, ZY_SF_create_auto_face_subdiv(faces_.data(), count, tolerance, 0, 0, &pairs, &n)) << tolerance;
    EXPECT_EQ(1765090, ZY_SF_create_auto_face_subdiv(nullptr, count, 1e-4, 0, 0, &pairs, &n));
    EXPECT_EQ(1765090, ZY_SF_create_auto_face_subdiv(faces_.data(), 0, 1e-4, 0, 0, &pairs, &n));
    std::vector<zy_tag_t> with_body = faces_;
    with_body.push_back(bodies_[0]);  // a body is no face
    EXPECT_EQ(1765090, ZY_SF_create_auto_face_subdiv(with_body.data(), count + 1, 1e-4, 0, 0, &pairs, &n));
    EXPECT_EQ(1105014, ZY_SF_create_auto_face_subdiv(faces_.data(), count, 1e-4, 0, 0, nullptr, &n));
    EXPECT_EQ(1105015, ZY_SF_create_auto_face_subdiv(faces_.data(), count, 1e-4, 0, 0, &pairs, nullptr));
    EXPECT_EQ(nullptr, pairs);
    EXPECT_EQ(0, n);
    size_t total = 0;
    for (zy_tag_t b : bodies_) total += face_count(b);
    EXPECT_EQ(12u, total);
}

TEST_F(FaceSubdivTest, ADesignPartAsWorkPartIsRefused) {
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    ZY_SF_resulting_face_pairs_t* pairs = nullptr;
    int n = 0;
    EXPECT_EQ(1765054, ZY_SF_create_auto_face_subdiv(faces_.data(), static_cast<int>(faces_.size()), 1e-4, 0, 0,
                                                      &pairs, &n));
}

}  // namespace zyt_sf_face_subdiv_test
