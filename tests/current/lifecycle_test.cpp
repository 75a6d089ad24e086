// Opening and closing the interface: nesting, kept sessions, the start-up
// paths and the trace hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "zy_text.h"
#include "host/mach/mach.h"

namespace zyt_lifecycle_test {

TEST(Lifecycle, TerminateBeforeInitialiseDoesNothing) {
    EXPECT_EQ(0, ZY_is_initialized());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(0, ZY_is_initialized());
    EXPECT_TRUE(HOST_TEST_session_events().empty());
}

TEST(Lifecycle, ThreeInitialisationsNeedThreeTerminates) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(std::vector<std::string>{"ZY_UNDO"}, HOST_TEST_registered_tokens()) << "module list ran more than once";
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(1, ZY_is_initialized());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(1, ZY_is_initialized());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(0, ZY_is_initialized());
}

TEST(Lifecycle, ExternalProgramCannotReinitialise) {
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_terminate());
    ZY_TEXT_set_text_mode(1);
    EXPECT_EQ(ZY_ERR_REINITIALIZE, ZY_initialize());
    EXPECT_EQ(0, ZY_is_initialized());
    EXPECT_EQ("ZY_initialize may not be called once ZY_terminate is called", fail_text(ZY_ERR_REINITIALIZE));
}

TEST(Lifecycle, InteractiveSessionCanReinitialise) {
    HOST_TEST_set_env(2);
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_terminate());
    EXPECT_EQ(0, ZY_is_initialized());
    EXPECT_EQ(0, ZY_initialize());
    EXPECT_EQ(1, ZY_is_initialized());
    // The interactive path sets no environment and runs no external set-up.
    for (const auto& e : HOST_TEST_session_events()) EXPECT_NE("preacs", e);
    EXPECT_NE(2, HOST_TEST_acom_word(1271));
    EXPECT_EQ(0, ZY_terminate());
}

TEST(Lifecycle, ExternalStartUpSequence) {
    ASSERT_EQ(0, ZY_initialize());
    auto ev = HOST_TEST_session_events();
    std::vector<std::string> expected = {"preacs",
                                         "postacs",
                                         "JAM_set_ZY_initialized",
                                         "ACOM_set_application",
                                         "DSS_init_external_zyapi",
                                         "VWDISP_load_cust_defaults",
                                         "MOM_TCL_set_ui_add_funcs",
                                         "MT_discard_deferred_message_dialogs"};
    EXPECT_EQ(expected, ev);
    EXPECT_EQ(2, HOST_TEST_acom_word(1271));
    EXPECT_EQ(1, HOST_TEST_acom_word(1088));
    ASSERT_EQ(0, ZY_terminate());
    ev = HOST_TEST_session_events();
    EXPECT_EQ("fm1901", ev.back());
}

TEST(Lifecycle, PreStartFailureLeavesInterfaceClosed) {
    HOST_TEST_fail_service("SYS__init_qvzyapi_preacs", 641001, 1);
    EXPECT_EQ(641001, ZY_initialize());
    EXPECT_EQ(0, ZY_is_initialized());
    // A later call tries again.
    EXPECT_EQ(0, ZY_initialize());
    EXPECT_EQ(1, ZY_is_initialized());
    EXPECT_EQ(0, ZY_terminate());
}

TEST(Lifecycle, HostEntryPointAloneThenTerminateNotesTooMany) {
    HOST_TEST_capture_log(1);
    ASSERT_EQ(0, SYS_init_extzyapi());
    EXPECT_EQ(1, ZY_is_initialized());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(0, ZY_is_initialized());
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("ZY_terminate: ZY_terminate called too many times "));
}

TEST(Lifecycle, JournalReplayKeepsSessionOpen) {
    zytest::expect_left_behind("interface open");
    ASSERT_EQ(0, SYS_init_zyapi_run_journal());
    ASSERT_EQ(0, ZY_initialize());
    HOST_TEST_set_replaying(1);
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(1, ZY_is_initialized());
}

TEST(Lifecycle, QvopenSessionTrueKeepsSessionUp) {
    zytest::expect_left_behind("interface open");
    HOST_TEST_setenv("VRAX_QVOPEN_SESSION", "true");
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(1, ZY_is_initialized());
    // The counter was reset: the next initialise nests from zero again.
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(1, ZY_is_initialized());
}

class QvopenOtherValues : public ::testing::TestWithParam<const char*> {};
TEST_P(QvopenOtherValues, LetTheSessionClose) {
    if (GetParam()) HOST_TEST_setenv("VRAX_QVOPEN_SESSION", GetParam());
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(0, ZY_is_initialized());
}
INSTANTIATE_TEST_SUITE_P(Values, QvopenOtherValues,
                         ::testing::Values(nullptr, "false", "TRUE", "true ", "", "1"));

TEST(Lifecycle, CustomAppOpenKeepsSessionUp) {
    zytest::expect_left_behind("interface open");
    ASSERT_EQ(0, ZY_initialize());
    ZY__set_custom_app_open();
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(1, ZY_is_initialized());
}

struct NameCase {
    size_t length;
    size_t kept;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << "length" << c.length; }
class ProgramName : public ::testing::TestWithParam<NameCase> {};
TEST_P(ProgramName, KeepsAtMost103CharactersThenSuffix) {
    std::string name;
    for (size_t i = 0; i < GetParam().length; ++i) name += static_cast<char>('a' + i % 26);
    HOST_TEST_set_program_name(name.c_str());
    ASSERT_EQ(0, ZY_initialize());
    std::string got = MACH_ask_program_name();
    EXPECT_EQ(name.substr(0, GetParam().kept) + " - External Zyapi", got);
    EXPECT_LE(got.size(), 128u);
    ZY_terminate();
}
INSTANTIATE_TEST_SUITE_P(Lengths, ProgramName,
                         ::testing::Values(NameCase{0, 0}, NameCase{5, 5}, NameCase{103, 103}, NameCase{104, 103},
                                           NameCase{300, 103}));

class CountsAsInitialised : public ::testing::TestWithParam<int> {};
TEST_P(CountsAsInitialised, WithoutAnyStartUp) {
    HOST_TEST_set_env(GetParam());
    EXPECT_EQ(1, ZY_is_initialized());
    void* p = nullptr;
    int status = -1;
    p = ZY_allocate_memory(16, &status);
    EXPECT_EQ(0, status);
    ZY_free(p);
    EXPECT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(1, ZY_is_initialized());
    EXPECT_TRUE(HOST_TEST_session_events().empty());
}
INSTANTIATE_TEST_SUITE_P(Environments, CountsAsInitialised, ::testing::Values(3, 4, 5));

TEST(Lifecycle, HostAccessCountsAsInitialised) {
    HOST_TEST_set_access_granted(1);
    EXPECT_EQ(1, ZY_is_initialized());
    HOST_TEST_set_access_granted(0);
    EXPECT_EQ(0, ZY_is_initialized());
}

TEST(Lifecycle, InitialiseResetsTextMode) {
    HOST_TEST_capture_log(1);
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    ZY_TEXT_set_text_mode(1);
    ASSERT_EQ(0, ZY_initialize());
    // The reset runs through the traced export.
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("JAM_start_zy_call, ZY_TEXT_set_text_mode\n"));
    ZY_terminate();
}

struct TraceCase {
    int level;
    int flag;
    bool traced;
};
void PrintTo(const TraceCase& c, std::ostream* os) { *os << "level" << c.level << "_flag" << c.flag; }
class Trace : public ::testing::TestWithParam<TraceCase> {};
TEST_P(Trace, LinesOnlyWithCheckingAndFlag) {
    HOST_TEST_set_checking_level(GetParam().level);
    HOST_TEST_set_debug_flag("ZY_calls", GetParam().flag);
    HOST_TEST_capture_log(1);
    char buf[133];
    ZY_get_fail_message(1105004, buf);
    std::string log = HOST_TEST_take_log();
    if (GetParam().traced)
        EXPECT_EQ("JAM_start_zy_call, ZY_get_fail_message\nJAM_end_zy_call\n", log);
    else
        EXPECT_EQ("", log);
}
INSTANTIATE_TEST_SUITE_P(Cases, Trace,
                         ::testing::Values(TraceCase{0, 0, false}, TraceCase{0, 1, false}, TraceCase{1, 0, false},
                                           TraceCase{1, 1, true}, TraceCase{2, 1, true}));

TEST(Lifecycle, InitialiseDmBindsFacetOperations) {
    ASSERT_EQ(0, ZY_initialize_dm());
    auto ev = HOST_TEST_session_events();
    EXPECT_EQ("GetBodyOperations", ev.back());
    EXPECT_EQ(0, ZY_terminate());
}

TEST(Lifecycle, InitialiseDmBindsNothingWhenInitialiseFails) {
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_terminate());
    EXPECT_EQ(ZY_ERR_REINITIALIZE, ZY_initialize_dm());
    for (const auto& e : HOST_TEST_session_events()) EXPECT_NE("GetBodyOperations", e);
}
}  // namespace zyt_lifecycle_test
