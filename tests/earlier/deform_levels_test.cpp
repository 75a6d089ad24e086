// Deformable parts and the definition inquiries at the earlier levels:
// every export of the family is there, and the records behave as at the
// current level.
#include "fixture.h"
#include "level_exports.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"

namespace zyt_deform_levels_test {

TEST(EarlierDeformExports, TheFamilyIsAtThisLevel) {
    for (const char* name : {"ZY_ASSEM_deform_part", "ZY_ASSEM_create_deformable_part", "ZY_ASSEM_is_part_deformable",
                             "ZY_MODL_udfs_ask_def_data", "ZY_MODL_free_udfs_def_data", "ZY_MODL_ask_udf_definition",
                             "ZY_MODL_ask_features_of_udf"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierDeform : public ZyTest {};

TEST_F(EarlierDeform, RecordsAreRefusedAndReleased) {
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_deform_part(nullptr, nullptr));
    zy_tag_t* features = nullptr;
    int n = 0;
    EXPECT_EQ(875008, ZY_MODL_ask_features_of_udf(NULL_TAG, &features, &n));
    EXPECT_EQ(nullptr, features);
    ZY_MODL_udfs_def_data_t d{};
    int st = 0;
    d.features = static_cast<zy_tag_t*>(ZY_allocate_memory(sizeof(zy_tag_t), &st));
    d.num_features = 1;
    ZY_MODL_free_udfs_def_data(&d);
    EXPECT_EQ(nullptr, d.features);
    EXPECT_EQ(1, d.num_features);
}

}  // namespace zyt_deform_levels_test
