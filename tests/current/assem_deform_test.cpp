// Deformable parts: the records a program owns, cleared and released.
#include <cstring>

#include "fixture.h"
#include "host/sm/sm.h"
#include "zy_assem.h"

namespace zyt_assem_deform_test {

class AssemDeform : public ZyTest {};

TEST_F(AssemDeform, InitClearsTheDeformationData) {
    ZY_ASSEM_deform_part_data_t d;
    std::memset(&d, 0x5a, sizeof d);
    ASSERT_EQ(0, ZY_ASSEM_init_deform_part_data(&d));
    EXPECT_EQ(0, d.save_modified_part);
    EXPECT_EQ(0, d.reopen_modified_part);
    EXPECT_EQ(NULL_TAG, d.part_occurrence);
    EXPECT_EQ(0, d.n_objects);
    EXPECT_EQ(nullptr, d.objects);
    EXPECT_EQ(nullptr, d.new_objects);
    EXPECT_EQ(0, d.n_expressions);
    EXPECT_EQ(nullptr, d.expressions);
    EXPECT_EQ(nullptr, d.expression_values);
    EXPECT_EQ(NULL_TAG, d.deformed_feature);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_init_deform_part_data(nullptr));
}

TEST_F(AssemDeform, ASecondFreeOfTheWarningsIsHarmless) {
    const long blocks = HOST_TEST_live_blocks();
    ZY_ASSEM_deform_warnings_data_t w;
    w.n_warnings = 2;
    w.data_a = static_cast<int32_t*>(SM_alloc(2 * sizeof(int32_t)));
    w.data_b = static_cast<int32_t*>(SM_alloc(2 * sizeof(int32_t)));
    w.messages = static_cast<char**>(SM_alloc(2 * sizeof(char*)));
    w.messages[0] = SM_string_copy("length converted");
    w.messages[1] = SM_string_copy("angle kept");
    ASSERT_EQ(0, ZY_ASSEM_free_deform_warnings_data(&w));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_EQ(0, w.n_warnings);
    EXPECT_EQ(nullptr, w.messages);
    const long foreign = HOST_TEST_foreign_frees();
    ASSERT_EQ(0, ZY_ASSEM_free_deform_warnings_data(&w));
    EXPECT_EQ(foreign, HOST_TEST_foreign_frees());
    EXPECT_EQ(0, ZY_ASSEM_free_deform_warnings_data(nullptr));
}

}  // namespace zyt_assem_deform_test
