// The tolerance-analysis export at the earlier levels: the same export
// (the earliest level reaches the host's older name for it), the same
// document and refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_gdt.h"

namespace zyt_gdt_levels_test {

using EarlierGdtExportTest = NewPartTest;

TEST_F(EarlierGdtExportTest, WritesTheDocumentAndRefusesWhatNamesNoFeature) {
    ASSERT_TRUE(level_exports("ZY_GDT_export"));
    const std::string file = path("features.xml");
    ZY_GDT_export_data_s data{file.c_str()};
    int result = -1;
    ASSERT_EQ(0, ZY_GDT_export(0, nullptr, &data, &result));
    EXPECT_EQ(0, result);
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("<tolerance_export version=\"1\"")) << text.str();
    EXPECT_EQ(std::string::npos, text.str().find("<feature")) << text.str();

    zy_tag_t part = part_;
    const std::string other = path("refused.xml");
    ZY_GDT_export_data_s refused{other.c_str()};
    EXPECT_EQ(1830002, ZY_GDT_export(1, &part, &refused, &result));
    EXPECT_EQ(0, result);
    EXPECT_FALSE(std::ifstream(other).good());
}

}  // namespace zyt_gdt_levels_test
