// The function documentation exports are absent from the earliest level.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_lx_docs_levels_test {

TEST(LxDocsEarliest, TheDocumentationExportsAreAbsent) {
    for (const char* name : {"ZY_LX_parse_function_for_docs", "ZY_LX_parse_all_funcs_for_docs",
                             "ZY_LX_parse_funcs_in_dir_for_docs"})
        EXPECT_FALSE(level_exports(name)) << name;
}
}  // namespace zyt_lx_docs_levels_test
