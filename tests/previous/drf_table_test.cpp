// The drafting code table of the previous level: registered at start-up,
// 186 texts exactly as the table holds them; codes it lacks have none.
#include <gtest/gtest.h>

#include "drf_code_table.h"
#include "fixture.h"

namespace zyt_drf_table_test {

class DrfTableTest : public ZyTest {};

TEST_F(DrfTableTest, HoldsItsTextsAndNoOthers) {
    zytest::expect_drf_table(2, 186);
    char buf[133] = {};
    EXPECT_EQ(0, ZY_get_fail_message(1175031, buf));
    EXPECT_STREQ("An origin is not specified.", buf);
}

}  // namespace zyt_drf_table_test
