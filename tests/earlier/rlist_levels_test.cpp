// The report-list and part-library exports are the earliest level's alone: the previous
// level's library has none of them, the earliest's has every one.
#include <gtest/gtest.h>

#include <vector>

#include "legacy_routines.h"
#include "level_exports.h"

namespace zyt_rlist_levels_test {

#define ZY_ROW(levels, name, ...) #name,
const std::vector<const char*> rlist_exports = {
#include "../../levels/earliest/zy_rlist_table.h"
#include "../../levels/earliest/zy_eplib_table.h"
};
#undef ZY_ROW

TEST(RlistLevels, OnlyTheEarliestLibraryExportsTheReportLists) {
    const bool earliest = zytest::underscored_names();
    EXPECT_EQ(115u + 42u, rlist_exports.size());
    for (const char* name : rlist_exports) EXPECT_EQ(earliest, level_exports(name)) << name;
}

}  // namespace zyt_rlist_levels_test
