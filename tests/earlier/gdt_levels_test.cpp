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

// The export of drawings exists at the previous level only; there it
// refuses what it refuses at the current level and makes nothing.
TEST_F(EarlierGdtExportTest, DrawingsExportAtThePreviousLevelOnly) {
    using Fn = int (*)(int, zy_tag_t*, zy_tag_t);
    const bool earliest = !level_exports("ZY_DRF_ask_symbol_data_from_name");
    EXPECT_EQ(!earliest, level_exports("ZY_GDT_export_drawings"));
    if (earliest) return;
    auto fn = reinterpret_cast<Fn>(dlsym(zytest::interface_library(), "ZY_GDT_export_drawings"));
    ASSERT_NE(nullptr, fn);
    zy_tag_t part = part_;
    EXPECT_EQ(925017, fn(1, &part, part_));
    EXPECT_EQ(1405001, fn(0, nullptr, NULL_TAG));
    EXPECT_EQ(1105004, fn(-1, nullptr, part_));
}

}  // namespace zyt_gdt_levels_test
