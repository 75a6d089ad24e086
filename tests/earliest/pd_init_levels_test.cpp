// The instance initialisers of the earliest level only return 0.
#include <gtest/gtest.h>

#include "zy_pd.h"

namespace zyt_pd_init_levels_test {

TEST(PdInitEarliest, InitialisersOnlyReturnZero) {
    ZY_PD_instance_s inst;
    inst.type = 7;
    inst.num_leaders = 3;
    EXPECT_EQ(0, ZY_PD_init_instance(&inst));
    EXPECT_EQ(7, inst.type);
    EXPECT_EQ(3, inst.num_leaders);
    ZY_PD_leader_s leader;
    leader.leader_setting = 9;
    leader.segment_point.reserved_1 = 4;
    EXPECT_EQ(0, ZY_PD_init_leader(&leader));
    EXPECT_EQ(9, leader.leader_setting);
    EXPECT_EQ(4, leader.segment_point.reserved_1);
    EXPECT_EQ(0, ZY_PD_init_leader_assoc_point(nullptr));
    EXPECT_EQ(0, ZY_PD_init_instance(nullptr));
}

}  // namespace zyt_pd_init_levels_test
