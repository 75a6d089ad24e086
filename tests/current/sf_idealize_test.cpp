// Idealisation records (parameters, regions, defeature parameters) and the
// idealized-part inquiries.
#include <gtest/gtest.h>

#include <vector>

#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_idealize_test {

using sf_mesh_fixture::SfBlockTest;

TEST_F(SfBlockTest, IdealizeParametersByKind) {
    void* parms = nullptr;
    ASSERT_EQ(0, ZY_SF_alloc_idealize_parms(&parms));
    ASSERT_NE(nullptr, parms);
    // Kind 0: a system expression is taken; a named one refused.
    zy_tag_t named = NULL_TAG, exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("limit=10", &named));
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("6", &exp));  // a bare formula: a system expression
    EXPECT_EQ(1542522, ZY_SF_set_idealize_parm_exp(parms, 0, named));
    ASSERT_EQ(0, ZY_SF_set_idealize_parm_exp(parms, 0, exp));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_idealize_parm_exp(parms, 0, &got));
    EXPECT_EQ(exp, got);
    ASSERT_EQ(0, ZY_SF_ask_idealize_parm_exp(parms, 1, &got));
    EXPECT_EQ(NULL_TAG, got);
    ASSERT_EQ(0, ZY_SF_set_idealize_parm_exp(parms, 0, NULL_TAG));  // clears, no test
    ASSERT_EQ(0, ZY_SF_ask_idealize_parm_exp(parms, 0, &got));
    EXPECT_EQ(NULL_TAG, got);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_set_idealize_parm_exp(parms, 5, NULL_TAG));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_ask_idealize_parm_exp(parms, -1, &got));
    // Face lists.
    ASSERT_EQ(0, ZY_SF_set_idealize_parm_faces(parms, 0, 2, faces_.data()));
    int n = 0;
    zy_tag_t* f = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_idealize_parm_faces(parms, 0, &n, &f));
    ASSERT_EQ(2, n);
    EXPECT_EQ(faces_[1], f[1]);
    ZY_free(f);
    ASSERT_EQ(0, ZY_SF_ask_idealize_parm_faces(parms, 1, &n, &f));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, f);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_set_idealize_parm_faces(parms, 2, 0, nullptr));
    ASSERT_EQ(0, ZY_SF_free_idealize_parms(parms));
    // A freed record, and a pointer the host never gave, are no records.
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_ask_idealize_parm_exp(parms, 0, &got));
    int not_a_record = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_free_idealize_parms(&not_a_record));
    EXPECT_EQ(0, ZY_SF_free_idealize_parms(nullptr));
}

TEST_F(SfBlockTest, IdealizeRegions) {
    void* region = nullptr;
    zy_tag_t exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("2.5", &exp));
    ASSERT_EQ(0, ZY_SF_alloc_idealize_region(faces_[0], 3, faces_.data() + 1, exp, &region));
    zy_tag_t seed = NULL_TAG, got_exp = NULL_TAG;
    int n = 0;
    zy_tag_t* f = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_idealize_region(region, &seed, &n, &f, &got_exp));
    EXPECT_EQ(faces_[0], seed);
    ASSERT_EQ(3, n);
    EXPECT_EQ(faces_[3], f[2]);
    EXPECT_EQ(exp, got_exp);
    ZY_free(f);
    ASSERT_EQ(0, ZY_SF_free_idealize_region(region));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_ask_idealize_region(region, &seed, &n, &f, &got_exp));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_alloc_idealize_region(faces_[0], -1, nullptr, NULL_TAG, &region));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SF_alloc_idealize_region(faces_[0], 2, nullptr, NULL_TAG, &region));
}

TEST_F(SfBlockTest, DefeatureParametersOwnTheirArrays) {
    int status = 0;
    auto* kept = static_cast<zy_tag_t*>(ZY_allocate_memory(2 * sizeof(zy_tag_t), &status));
    ASSERT_EQ(0, status);
    kept[0] = faces_[0], kept[1] = faces_[1];
    zy_tag_t caller[1] = {faces_[2]};  // with a count of 0 it is not stored
    ZY_SF_defeature_parms_t* d = nullptr;
    ASSERT_EQ(0, ZY_SF_alloc_defeature_parms(2, kept, 0, caller, faces_[3], 0, nullptr, NULL_TAG, &d));
    EXPECT_EQ(kept, d->parm_faces);
    EXPECT_EQ(nullptr, d->collector_faces);
    ASSERT_NE(nullptr, d->region);
    zy_tag_t seed = NULL_TAG, exp = 1;
    int n = 7;
    zy_tag_t* f = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_idealize_region(d->region, &seed, &n, &f, &exp));
    EXPECT_EQ(faces_[3], seed);
    EXPECT_EQ(0, n);
    const long foreign = HOST_TEST_foreign_frees();
    ASSERT_EQ(0, ZY_SF_free_defeature_parms(d));
    EXPECT_EQ(foreign, HOST_TEST_foreign_frees());
    EXPECT_EQ(nullptr, d->region);
    ZY_free(d);
    EXPECT_EQ(faces_[2], caller[0]);
    // An array that is no host block is refused by the allocator, not freed.
    ASSERT_EQ(0, ZY_SF_alloc_defeature_parms(0, nullptr, 1, caller, NULL_TAG, 0, nullptr, NULL_TAG, &d));
    ASSERT_EQ(0, ZY_SF_free_defeature_parms(d));
    EXPECT_EQ(foreign + 1, HOST_TEST_foreign_frees());
    ZY_free(d);
    EXPECT_NE(0, ZY_SF_free_defeature_parms(nullptr));
    EXPECT_NE(0, ZY_SF_alloc_defeature_parms(1, nullptr, 0, nullptr, NULL_TAG, 0, nullptr, NULL_TAG, &d));
}

TEST_F(PartDirTest, IdealizedPartInquiries) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, feat = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master));
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {const_cast<char*>("1"), const_cast<char*>("2"), const_cast<char*>("3")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
    ASSERT_EQ(0, ZY_SF_create_fem(path("m").c_str(), master, path("m_i").c_str(), 1, 0, nullptr, "", "", 0, nullptr,
                                  &fem));
    unsigned char is_ideal = 0;
    const zy_tag_t ideal = ZY_SF_fem_ask_cad_part(fem, &is_ideal);
    ASSERT_TRUE(is_ideal);
    EXPECT_EQ(1, ZY_SF_is_idealized_part(ideal));
    EXPECT_EQ(master, ZY_SF_idealized_part_ask_master_part(ideal));
    EXPECT_EQ(0, ZY_SF_is_idealized_part(fem));
    EXPECT_EQ(NULL_TAG, ZY_SF_idealized_part_ask_master_part(fem));
    EXPECT_EQ(0, ZY_SF_is_idealized_part(NULL_TAG));
    EXPECT_EQ(0, ZY_SF_is_idealized_part(feat));
    EXPECT_EQ(NULL_TAG, ZY_SF_idealized_part_ask_master_part(0x7fffffff));
}

}  // namespace zyt_sf_idealize_test
