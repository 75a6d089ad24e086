// Weights at the earlier levels: the establishing exports that hand out an
// allocated exceptions record are absent; the rest are there and compute.
#include <gtest/gtest.h>

#include "fixture.h"
#include "level_exports.h"
#include "temp_dir.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_weight.h"

namespace zyt_weight_levels_test {

TEST(EarlierWeightExports, LevelHasItsFamily) {
    EXPECT_FALSE(level_exports("ZY_WEIGHT_estab_part_props1"));
    EXPECT_FALSE(level_exports("ZY_WEIGHT_estab_comp_props1"));
    for (const char* name : {"ZY_WEIGHT_ask_props", "ZY_WEIGHT_estab_part_props", "ZY_WEIGHT_estab_comp_props",
                             "ZY_WEIGHT_estab_solid_props", "ZY_WEIGHT_sum_props", "ZY_WEIGHT_transform_props",
                             "ZY_WEIGHT_assert_part_props", "ZY_WEIGHT_set_part_ref_set",
                             "ZY_WEIGHT_ask_part_save_option"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierWeight : public ZyTest {};

TEST_F(EarlierWeight, APartOfOneBlockWeighsItsSteel) {
    zytest::TempDir dir{"zy_weight_levels"};
    ASSERT_TRUE(dir.ok());
    zy_tag_t part = NULL_TAG, f = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir.file("w.prt").c_str(), ZY_PART_METRIC, &part));
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("100"), const_cast<char*>("50"), const_cast<char*>("20")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
    ZY_WEIGHT_props_t p{};
    ZY_WEIGHT_exceptions_t ex;
    ASSERT_EQ(0, ZY_WEIGHT_init_exceptions(&ex));
    ASSERT_EQ(0, ZY_WEIGHT_estab_part_props(part, 1.0, 0, ZY_WEIGHT_kg_mm, &p, &ex));
    EXPECT_NEAR(0.783, p.mass, 1e-9);
    EXPECT_EQ(1105005, ZY_WEIGHT_estab_part_props(part, 0.95, 0, ZY_WEIGHT_kg_mm, &p, &ex));
    ASSERT_EQ(0, ZY_WEIGHT_free_exceptions(&ex));
    ZY_PART_close_all();
}

}  // namespace zyt_weight_levels_test
