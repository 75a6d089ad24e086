// The drafting code table of the earliest level: registered at start-up,
// 178 texts exactly as the table holds them; codes it lacks have none.
#include <gtest/gtest.h>

#include <string>

#include "drf_code_table.h"
#include "fixture.h"

namespace zyt_drf_table_test {

class DrfTableTest : public ZyTest {};

TEST_F(DrfTableTest, HoldsItsTextsAndNoOthers) {
    int stored = 0;
    for (const auto& row : zytest::drf_code_texts) {
        char buf[133] = {};
        int rc = ZY_get_fail_message(row.code, buf);
        if (row.levels & 1) {
            ++stored;
            EXPECT_EQ(0, rc) << row.code;
            EXPECT_STREQ(row.text, buf) << row.code;
        } else {
            EXPECT_EQ(1, rc) << row.code;
            EXPECT_EQ("NO error text found for error " + std::to_string(row.code), std::string(buf));
        }
    }
    EXPECT_EQ(178, stored);
    char buf[133] = {};
    EXPECT_EQ(0, ZY_get_fail_message(1175031, buf));
    EXPECT_STREQ("An origin is not specified.", buf);
    for (int absent : {1175155, 1175400, 1175402, 1179999}) {
        EXPECT_EQ(1, ZY_get_fail_message(absent, buf)) << absent;
        EXPECT_EQ("NO error text found for error " + std::to_string(absent), std::string(buf));
    }
}

}  // namespace zyt_drf_table_test
