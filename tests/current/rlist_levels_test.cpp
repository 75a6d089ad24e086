// The current level's library has none of the report-list and part-library
// exports (the earliest level's alone).
#include <gtest/gtest.h>

#include <vector>

#include "level_exports.h"

namespace zyt_rlist_current_test {

#define ZY_ROW(levels, name, ...) #name,
const std::vector<const char*> rlist_exports = {
#include "../../levels/earliest/zy_rlist_table.h"
#include "../../levels/earliest/zy_eplib_table.h"
};
#undef ZY_ROW

TEST(RlistLevels, TheCurrentLibraryHasNoReportLists) {
    EXPECT_EQ(115u + 42u, rlist_exports.size());
    for (const char* name : rlist_exports) EXPECT_FALSE(level_exports(name)) << name;
}

}  // namespace zyt_rlist_current_test
