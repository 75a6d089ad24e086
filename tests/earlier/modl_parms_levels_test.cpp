// Feature parameters at the earlier levels: no tapered-hole inquiry, hole
// packages refused by the hole members, and the earliest level's block
// texts (assignments, constant or not).
#include <gtest/gtest.h>

#include <string>

#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_modl.h"
#include "zy_modl_parms.h"

namespace zyt_modl_parms_levels_test {

namespace {
bool parms_earliest() { return !level_exports("ZY_MODL_ask_feat_tolerance"); }

std::string parms_take(char* s) {
    std::string out = s ? s : "(null)";
    ZY_free(s);
    return out;
}
}  // namespace

TEST(EarlierParms, LevelsLackTheTaperedHoleInquiry) {
    EXPECT_FALSE(level_exports("ZY_MODL_ask_taper_hole_parms"));
    for (const char* name : {"ZY_MODL_ask_block_parms", "ZY_MODL_ask_c_bore_hole_parms", "ZY_MODL_ask_datum_plane_parms",
                             "ZY_MODL_ask_exp_desc_of_feat", "ZY_MODL_ask_exp_desc_of_frec",
                             "ZY_MODL_ask_rpo_desc_of_feat", "ZY_MODL_ask_rpo_desc_of_frec",
                             "ZY_MODL_ask_descriptor_of_exp"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierParmsTest : public NewPartTest {};

TEST_F(EarlierParmsTest, HolePackagesAreNotHoles) {
    HOST_TEST_parms_feature_s spec;
    spec.type = "HOLE_PACKAGE";
    spec.sizes = {"d=8", "cd=14", "h=12", "ch=4", "t=0"};
    spec.hole_cls = "CBORE_HOLE_PARMS";
    const zy_tag_t pkg = HOST_TEST_create_parms_feature(part_, spec);
    ASSERT_NE(NULL_TAG, pkg);
    char* x = nullptr;
    int flag = -1;
    EXPECT_EQ(875004, ZY_MODL_ask_c_bore_hole_parms(pkg, 0, &x, &x, &x, &x, &x, &flag));
    EXPECT_EQ(nullptr, x);
    EXPECT_EQ(-1, flag);
    // A plain record of the class still answers.
    spec.type = "CBORE_HOLE";
    spec.hole_cls = nullptr;
    spec.sizes = {"d2=8", "cd2=14", "h2=12", "ch2=4", "t2=0"};
    const zy_tag_t plain = HOST_TEST_create_parms_feature(part_, spec);
    char* o[5] = {};
    ASSERT_EQ(0, ZY_MODL_ask_c_bore_hole_parms(plain, 0, &o[0], &o[1], &o[2], &o[3], &o[4], &flag));
    EXPECT_EQ("cd2=14", parms_take(o[0]));
    EXPECT_EQ("d2=8", parms_take(o[1]));
    for (int i = 2; i < 5; ++i) parms_take(o[i]);
    EXPECT_EQ(0, flag);
}

// The earliest level gives assignment texts for all three sizes; the
// previous level the numbers of constants.
TEST_F(EarlierParmsTest, BlockTexts) {
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("w=20"), const_cast<char*>("w*2")};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
    char* sizes[3] = {};
    ASSERT_EQ(0, ZY_MODL_ask_block_parms(f, 0, sizes));
    const std::string first = parms_take(sizes[0]), second = parms_take(sizes[1]), third = parms_take(sizes[2]);
    if (parms_earliest()) {
        EXPECT_EQ("p0=10", first);
        EXPECT_EQ("w=20", second);
    } else {
        EXPECT_EQ("10", first);
        EXPECT_EQ("20", second);
    }
    EXPECT_EQ(0u, third.find('p'));
    EXPECT_NE(std::string::npos, third.find("=w*2"));
}

}  // namespace zyt_modl_parms_levels_test
