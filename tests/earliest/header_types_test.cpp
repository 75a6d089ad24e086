// Header items at the earliest level: the part-file types for writing them
// are exactly 2 and 98; the part template (97) is refused.
#include <gtest/gtest.h>

#include "part_fixture.h"
#include "zy_legacy_file.h"

namespace zyt_header_types_test {

TEST_F(PartDirTest, HeaderWritingTakesTypes2And98Only) {
    zy_tag_t part = NULL_TAG;
    std::string p = path("a.prt");
    ASSERT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, zq4612(p.c_str(), 2, 5));
    EXPECT_EQ(0, zq4612(p.c_str(), 98, 6));
    EXPECT_EQ(-123, zq4612(p.c_str(), 97, 7));
    EXPECT_EQ(-123, zq4617(p.c_str(), 97, "text"));
    ASSERT_EQ(0, zq4564(p.c_str(), 2, 4));
    int v = 0;
    EXPECT_EQ(0, zq4602(&v));
    EXPECT_EQ(6, v);
}
}  // namespace zyt_header_types_test
