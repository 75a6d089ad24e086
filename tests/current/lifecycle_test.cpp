// Opening and closing the interface: nesting, kept sessions, the start-up
// paths and the trace hooks.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "harness.h"
#include "zy_clone.h"
#include "zy_curve.h"
#include "zy_part.h"
#include "zy_text.h"
#include "host/mach/mach.h"
#include "zy_undo.h"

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

namespace {
// The folder of the parts the exit routine makes; empty unless the case
// below runs in this process.
char exit_folder[PATH_MAX];

// Two parts: one with a host object and an undo mark, saved and added to a
// clone; one with a line, not saved.  0 or the first failing call's code.
int make_parts(const std::string& folder) {
    std::string saved = folder + "/saved.prt";
    zy_tag_t part = NULL_TAG, line = NULL_TAG;
    ZY_UNDO_mark_t mark = 0;
    ZY_CURVE_line_t ends = {{0, 0, 0}, {10, 0, 0}};
    if (int rc = ZY_PART_new(saved.c_str(), ZY_PART_METRIC, &part)) return rc;
    HOST_TEST_create_test_object(part, "kept", 1, 2.5, "at exit", 0);
    if (int rc = ZY_UNDO_set_mark(ZY_UNDO_visible, "at exit", &mark)) return rc;
    if (int rc = ZY_PART_save()) return rc;
    if (int rc = ZY_CLONE_initialise(0)) return rc;
    if (int rc = ZY_CLONE_add_part(saved.c_str())) return rc;
    if (int rc = ZY_PART_new((folder + "/unsaved.prt").c_str(), ZY_PART_METRIC, &part)) return rc;
    return ZY_CURVE_create_line(&ends, &line);
}

// The program's own exit routine, registered before main as a program
// would register it: it runs after whatever the host set up while the
// program ran, and still uses the interface (a part file is written, but
// no geometry: the modelling kernel's own run-time type records do not
// outlive the routine).  A failure ends the process with a value of its own.
void exit_routine() {
    if (!exit_folder[0]) return;
    std::string folder = exit_folder;
    int value = 0;
    if (ZY_initialize() != 0) value = 20;
    std::filesystem::create_directory(folder + "/at_exit");
    if (!value && make_parts(folder + "/at_exit") != 0) value = 21;
    if (!value && ZY_CLONE_terminate() != 0) value = 22;
    if (!value && ZY_PART_close_all() != 0) value = 23;
    if (!value && ZY_terminate() != 0) value = 24;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (value) {
        std::fprintf(stderr, "the exit routine failed: %d\n", value);
        std::fflush(stderr);
        ::_exit(value);
    }
}
const int exit_routine_registered = std::atexit(exit_routine);
}  // namespace

// A program that closes its parts and ends the interface from an exit
// routine (or a static object's destructor) finds the host as it left it.
TEST(FreshProcess, TheInterfaceWorksFromAnExitRoutine) {
    ZY_FRESH_PROCESS();
    ASSERT_EQ(0, exit_routine_registered);
    std::string tmpl = (std::filesystem::temp_directory_path() / "zy_exit_XXXXXX").string();
    ASSERT_NE(nullptr, ::mkdtemp(&tmpl[0]));
    ASSERT_LT(tmpl.size(), sizeof exit_folder);
    std::strcpy(exit_folder, tmpl.c_str());
    // The host's services at work while the program runs.
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, make_parts(tmpl));
    EXPECT_EQ(0, ZY_CLONE_terminate());
    EXPECT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(0, ZY_terminate());
}

}  // namespace zyt_lifecycle_test
