// What the previous interface level does differently: its core code table
// ends with 1105043, it lacks ZY_initialize_dm, and its closing ZY_terminate
// has no journal-replay test and also closes the host's display state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_table.h"
#include "fixture.h"
#include "level_exports.h"
#include "zy_assem.h"
#include "zy_retiring.h"
#include "zy_util.h"

namespace zyt_level_test {

class PreviousCoreText : public ZyTest, public ::testing::WithParamInterface<CoreCodeText> {};
TEST_P(PreviousCoreText, EndsWith1105043) {
    char buf[133];
    const CoreCodeText& c = GetParam();
    if (c.code <= 1105043) {
        EXPECT_EQ(0, ZY_get_fail_message(c.code, buf));
        EXPECT_STREQ(c.text, buf);
    } else {
        EXPECT_EQ(1, ZY_get_fail_message(c.code, buf));
        EXPECT_EQ("NO error text found for error " + std::to_string(c.code), std::string(buf));
    }
}
INSTANTIATE_TEST_SUITE_P(Core, PreviousCoreText, ::testing::ValuesIn(kCoreCodeTexts),
                         [](const ::testing::TestParamInfo<CoreCodeText>& i) { return std::to_string(i.param.code); });

struct ExportCase {
    const char* name;
    bool present;
};
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }
class PreviousExport : public ::testing::TestWithParam<ExportCase> {};
TEST_P(PreviousExport, PresentOrAbsent) {
    EXPECT_EQ(GetParam().present, level_exports(GetParam().name)) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(Runtime, PreviousExport,
                         ::testing::Values(ExportCase{"ZY_initialize_dm", false}, ExportCase{"ZY_initialize", true},
                                           ExportCase{"ZY_sys_exit", true},
                                           ExportCase{"SYS_init_zyapi_run_journal", true},
                                           ExportCase{"ZY_UTIL__set_undo_mark", true},
                                           ExportCase{"ZY_UTIL__delete_undo_mark", true},
                                           ExportCase{"ZY_UTIL__undo_to_mark", true},
                                           ExportCase{"ZY_set_retiring_flag", true}));
INSTANTIATE_TEST_SUITE_P(Numbered, PreviousExport,
                         ::testing::Values(ExportCase{"zy4630", true}, ExportCase{"zy4630_", false},
                                           ExportCase{"zy0103", true}, ExportCase{"zy0504x", true},
                                           ExportCase{"zy027s", true}, ExportCase{"zq6560", true}));

INSTANTIATE_TEST_SUITE_P(Assembly, PreviousExport,
                         ::testing::Values(ExportCase{"ZY_ASSEM_create_assembly_cut", true},
                                           ExportCase{"ZY_ASSEM_find_prev16_aligns_to_check", true},
                                           ExportCase{"ZY_ASSEM_init_mc", true}));

// Styled corners are at this level as at the current one.
INSTANTIATE_TEST_SUITE_P(StyledCorner, PreviousExport,
                         ::testing::Values(ExportCase{"ZY_MODL_init_stycorner_data", true},
                                           ExportCase{"ZY_MODL_create_stycorner", true},
                                           ExportCase{"ZY_MODL_ask_stycorner_data", true},
                                           ExportCase{"ZY_MODL_edit_stycorner", true}));

namespace {
std::vector<std::string> events_after(const std::string& first) {
    auto ev = HOST_TEST_session_events();
    for (size_t i = 0; i < ev.size(); ++i)
        if (ev[i] == first) return std::vector<std::string>(ev.begin() + i, ev.end());
    return {};
}
}  // namespace

TEST(PreviousTerminate, ExternalCloseAlsoEndsTheStreamsAndReadsTheDisplayState) {
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_terminate());
    EXPECT_EQ((std::vector<std::string>{"DSS_set_suppress_display", "fm1901", "acstrm", "dsp800"}),
              events_after("DSS_set_suppress_display"));
    EXPECT_EQ(0, ZY_is_initialized());
}

TEST(PreviousTerminate, InteractiveCloseReadsTheDisplayStateOnly) {
    HOST_TEST_set_env(2);
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_terminate());
    EXPECT_EQ((std::vector<std::string>{"DSS_set_suppress_display", "dsp800"}),
              events_after("DSS_set_suppress_display"));
}

TEST(PreviousTerminate, ClosesEvenWhileTheHostReplaysAJournal) {
    ASSERT_EQ(0, SYS_init_zyapi_run_journal());
    ASSERT_EQ(0, ZY_initialize());
    HOST_TEST_set_replaying(1);
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(0, ZY_is_initialized());
}

TEST(PreviousInitialise, QvopenSessionTrueKeepsSessionUp) {
    zytest::expect_left_behind("interface open");
    HOST_TEST_setenv("VRAX_QVOPEN_SESSION", "true");
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(1, ZY_is_initialized());
}

TEST(PreviousRetiring, ReportGoesToStandardErrorAndTheLog) {
    ZY_set_retiring_flag(2);
    ASSERT_EQ(0, ZY_initialize());
    ZY_set_function_called("zq5090");
    HOST_TEST_capture_log(1);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(0, ZY_terminate());
    std::string err = ::testing::internal::GetCapturedStderr();
    std::string log = HOST_TEST_take_log();
    EXPECT_NE(std::string::npos, err.find("zq5090 was called 1 times\n"));
    EXPECT_NE(std::string::npos, log.find("zq5090 was called 1 times\n"));
    EXPECT_NE(std::string::npos, log.find("zy_retiring Information"));
}

// The mating-condition operations report no retiring use at this level.
TEST(PreviousRetiring, MatingConditionsAreNotCounted) {
    ZY_set_retiring_flag(2);
    ASSERT_EQ(0, ZY_initialize());
    auto* mc = new ZY_ASSEM_mating_condition_t();
    EXPECT_EQ(0, ZY_ASSEM_init_mc(mc));
    uint8_t deleted = 1;
    EXPECT_EQ(0, ZY_ASSEM_delete_mc(NULL_TAG, &deleted));
    delete mc;
    ZY_set_function_called("zq5090");
    HOST_TEST_capture_log(1);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(0, ZY_terminate());
    const std::string err = ::testing::internal::GetCapturedStderr();
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, err.find("zq5090 was called 1 times\n"));
    EXPECT_EQ(std::string::npos, err.find("ZY_ASSEM_"));
}

TEST(PreviousUndoHelpers, FailedUndoIsLogged) {
    zytest::expect_left_behind("undo mark set: op");  // the failed undo keeps it
    ASSERT_EQ(0, ZY_initialize());
    HOST_TEST_capture_log(1);
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("op", &mark);
    ASSERT_NE(0, mark);
    HOST_TEST_fail_service("UNDO_QV_undo_to_mark", 3530997, 1);
    int error = 875295;
    ZY_UTIL__undo_to_mark(&mark, &error);
    EXPECT_EQ(3530997, error);
    EXPECT_NE(std::string::npos,
              HOST_TEST_take_log().find("Undo failed. Original error before undo failure was 875295\n"));
    HOST_TEST_fail_service("UNDO_QV_undo_to_mark", 0);
    ZY_terminate();
}
}  // namespace zyt_level_test
