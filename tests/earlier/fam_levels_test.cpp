// Part families at the earlier levels: a new family is never marked
// transferable, whatever its attributes are named.
#include "part_fixture.h"
#include "zy_fam.h"

namespace zyt_fam_levels_test {

namespace {
class EarlierFamTest : public NewPartTest {};
}  // namespace

TEST_F(EarlierFamTest, NewFamilyIsNeverTransferable) {
    zy_tag_t attrs[2] = {NULL_TAG, NULL_TAG};
    const char* names[2] = {"DB_PART_NO", "OS_PART_NAME"};
    for (int i = 0; i < 2; ++i) {
        ZY_FAM_attribute_data_s d{0, const_cast<char*>(names[i]), nullptr};
        ASSERT_EQ(0, ZY_FAM_create_attribute(&d, &attrs[i]));
    }
    ZY_FAM_family_data_s data{const_cast<char*>("f"), 2, 0, attrs, 0};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_FAM_create_family(&data, &f));
    ZY_FAM_family_data_s got{};
    ASSERT_EQ(0, ZY_FAM_ask_family_data(f, &got));
    EXPECT_EQ(0, got.transferable);
    EXPECT_EQ(2, got.attribute_count);
    ASSERT_EQ(0, ZY_FAM_free_family_data(&got));
}
}  // namespace zyt_fam_levels_test
