// What the earliest interface level does differently: its core code table
// ends with 1105039, lacks 1105032 and words two texts its own way; it has
// no ZY_initialize_dm, ZY_sys_exit, journal start-up or undo helpers; its
// frame has no trace hooks; and the retiring report goes to standard error
// only.
#include <gtest/gtest.h>

#include <string>

#include "core_table.h"
#include "fixture.h"
#include "level_exports.h"
#include "zy_retiring.h"

namespace zyt_level_test {

class EarliestCoreText : public ZyTest, public ::testing::WithParamInterface<CoreCodeText> {};
TEST_P(EarliestCoreText, EndsWith1105039) {
    char buf[133];
    const CoreCodeText& c = GetParam();
    int result = ZY_get_fail_message(c.code, buf);
    if (c.code > 1105039 || c.code == 1105032) {
        EXPECT_EQ(1, result);
        EXPECT_EQ("NO error text found for error " + std::to_string(c.code), std::string(buf));
    } else if (c.code == 1105027) {
        EXPECT_EQ(0, result);
        EXPECT_STREQ("The nineth parameter passed in was invalid", buf);
    } else if (c.code == 1105030) {
        // The product-data-management connection is not active.
        EXPECT_EQ(0, result);
        EXPECT_STRNE(c.text, buf);
        EXPECT_NE(std::string::npos, std::string(buf).find("not active")) << buf;
    } else {
        EXPECT_EQ(0, result);
        EXPECT_STREQ(c.text, buf);
    }
}
INSTANTIATE_TEST_SUITE_P(Core, EarliestCoreText, ::testing::ValuesIn(kCoreCodeTexts),
                         [](const ::testing::TestParamInfo<CoreCodeText>& i) { return std::to_string(i.param.code); });

struct ExportCase {
    const char* name;
    bool present;
};
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }
class EarliestExport : public ::testing::TestWithParam<ExportCase> {};
TEST_P(EarliestExport, PresentOrAbsent) {
    EXPECT_EQ(GetParam().present, level_exports(GetParam().name)) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(Runtime, EarliestExport,
                         ::testing::Values(ExportCase{"ZY_initialize_dm", false}, ExportCase{"ZY_sys_exit", false},
                                           ExportCase{"SYS_init_zyapi_run_journal", false},
                                           ExportCase{"ZY_UTIL__set_undo_mark", false},
                                           ExportCase{"ZY_UTIL__delete_undo_mark", false},
                                           ExportCase{"ZY_UTIL__undo_to_mark", false},
                                           ExportCase{"ZY_initialize", true}, ExportCase{"ZY_terminate", true},
                                           ExportCase{"SYS_init_extzyapi", true},
                                           ExportCase{"ZY_get_fail_message", true},
                                           ExportCase{"ZY_allocate_memory", true},
                                           ExportCase{"ZY_set_retiring_flag", true}));
// Assembly cuts and the older-format aligns are not at this level; the
// mating conditions are.
INSTANTIATE_TEST_SUITE_P(Assembly, EarliestExport,
                         ::testing::Values(ExportCase{"ZY_ASSEM_create_assembly_cut", false},
                                           ExportCase{"ZY_ASSEM_edit_assembly_cut", false},
                                           ExportCase{"ZY_ASSEM_ask_bodies_of_assembly_cut", false},
                                           ExportCase{"ZY_ASSEM_find_prev16_aligns_to_check", false},
                                           ExportCase{"ZY_ASSEM_convert_prev16_aligns", false},
                                           ExportCase{"ZY_ASSEM_free_prev16_aligns", false},
                                           ExportCase{"ZY_ASSEM_init_mc", true},
                                           ExportCase{"ZY_ASSEM_ask_comps_mated_to_me", true}));
// Styled corners are not at this level.
INSTANTIATE_TEST_SUITE_P(StyledCorner, EarliestExport,
                         ::testing::Values(ExportCase{"ZY_MODL_init_stycorner_data", false},
                                           ExportCase{"ZY_MODL_create_stycorner", false},
                                           ExportCase{"ZY_MODL_ask_stycorner_data", false},
                                           ExportCase{"ZY_MODL_edit_stycorner", false}));
// Numbered zy routines carry the Fortran compiler's underscore here, but
// for the few that keep their plain name; zq routines keep theirs.
INSTANTIATE_TEST_SUITE_P(Numbered, EarliestExport,
                         ::testing::Values(ExportCase{"zy4630_", true}, ExportCase{"zy4630", false},
                                           ExportCase{"zy4569_", true}, ExportCase{"zy4569", false},
                                           ExportCase{"zy0592_", true}, ExportCase{"zy027s_", true},
                                           ExportCase{"zy0235_", true}, ExportCase{"zy0235", false},
                                           ExportCase{"zy0504x_", true}, ExportCase{"zy0504x", false},
                                           ExportCase{"zy0103", true}, ExportCase{"zy0103_", false},
                                           ExportCase{"zy0302", true}, ExportCase{"zy0302_", false},
                                           ExportCase{"zq6560", true}, ExportCase{"zq6560_", false},
                                           ExportCase{"zq4599", true}));

TEST(EarliestFrame, HasNoTraceHooks) {
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    HOST_TEST_capture_log(1);
    char buf[133];
    ZY_get_fail_message(1105004, buf);
    ZY_set_retiring_flag(0);
    EXPECT_EQ("", HOST_TEST_take_log());
}

struct ReportCase {
    int mode;
    const char* expected_err;
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << "mode " << c.mode; }
class EarliestRetiring : public ::testing::TestWithParam<ReportCase> {};
TEST_P(EarliestRetiring, ReportGoesToStandardErrorOnly) {
    const auto start = HOST_TEST_live_blocks();
    ZY_set_retiring_flag(GetParam().mode);
    ASSERT_EQ(0, ZY_initialize());
    for (int i = 0; i < 2; ++i) {
        ZY_set_function_called(nullptr);
        ZY_set_function_called("zq5090");
    }
    HOST_TEST_capture_log(1);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(0, ZY_terminate());
    EXPECT_EQ(GetParam().expected_err, ::testing::internal::GetCapturedStderr());
    EXPECT_EQ("", HOST_TEST_take_log());
    EXPECT_EQ(start, HOST_TEST_live_blocks()) << "the report frees the table";
}
INSTANTIATE_TEST_SUITE_P(
    Modes, EarliestRetiring,
    ::testing::Values(
        ReportCase{1, " There were 2 functions called that are listed in zy_retiring as functions that will be "
                      "withdrawn\n"},
        ReportCase{2, " The following routines were called which are listed in zy_retiring as functions that will "
                      "be withdrawn\nzq5090 was called 2 times\n"},
        ReportCase{0, ""}));
}  // namespace zyt_level_test
