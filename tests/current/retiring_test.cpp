// Retiring-function accounting: the mode chosen by the environment or by the
// program, the counting, and the report the closing ZY_terminate writes.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "zy_retiring.h"

namespace zyt_retiring_test {

namespace {
const char* const kVar = "VRAX_USING_RETIRING_FUNCTIONS";
const std::string kBanner = "\n*************  zy_retiring Information  *************";
const std::string kStars = "*******************************************************\n";

// What a retiring routine does near its start.
void retiring_routine(const char* name) {
    int mode = ZY_ask_retiring_flag();
    if (mode == 1)
        ZY_set_function_called(nullptr);
    else if (mode == 2)
        ZY_set_function_called(name);
}

struct Report {
    int status;
    std::string err;
    std::string log;
};
// Runs one ZY_terminate and returns what it wrote to standard error and to
// the host log.
Report terminate_and_capture() {
    HOST_TEST_capture_log(1);
    ::testing::internal::CaptureStderr();
    Report r;
    r.status = ZY_terminate();
    r.err = ::testing::internal::GetCapturedStderr();
    r.log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    return r;
}

std::string total_line(int n) {
    return "There were " + std::to_string(n) +
           " functions called that are listed in zy_retiring as functions that will be withdrawn\n";
}
const std::string kPerRoutineHead =
    "The following routines were called which are listed in zy_retiring as functions that will be withdrawn\n";
}  // namespace

struct EnvCase {
    const char* value;  // null: unset
    int mode;
};
void PrintTo(const EnvCase& c, std::ostream* os) {
    if (c.value)
        *os << "\"" << c.value << "\"";
    else
        *os << "unset";
}
class RetiringEnv : public ::testing::TestWithParam<EnvCase> {};
TEST_P(RetiringEnv, ChoosesTheMode) {
    HOST_TEST_setenv(kVar, GetParam().value);
    EXPECT_EQ(GetParam().mode, ZY_ask_retiring_flag());
    // Read once: a later change has no effect.
    HOST_TEST_setenv(kVar, GetParam().mode == 2 ? "1" : "2");
    EXPECT_EQ(GetParam().mode, ZY_ask_retiring_flag());
}
INSTANTIATE_TEST_SUITE_P(Values, RetiringEnv,
                         ::testing::Values(EnvCase{"1", 1}, EnvCase{"2", 2}, EnvCase{"3", 0}, EnvCase{"", 0},
                                           EnvCase{"1 ", 0}, EnvCase{"01", 0}, EnvCase{" 2", 0},
                                           EnvCase{nullptr, 0}));

struct SetCase {
    int mode;
    int stored;
};
void PrintTo(const SetCase& c, std::ostream* os) { *os << "mode " << c.mode; }
class RetiringSet : public ::testing::TestWithParam<SetCase> {};
TEST_P(RetiringSet, BeforeAnyInquiryMakesTheEnvironmentIrrelevant) {
    HOST_TEST_setenv(kVar, "1");
    EXPECT_EQ(0, ZY_set_retiring_flag(GetParam().mode));
    EXPECT_EQ(GetParam().stored, ZY_ask_retiring_flag());
    HOST_TEST_setenv(kVar, "2");
    EXPECT_EQ(GetParam().stored, ZY_ask_retiring_flag());
}
INSTANTIATE_TEST_SUITE_P(Modes, RetiringSet,
                         ::testing::Values(SetCase{0, 0}, SetCase{1, 1}, SetCase{2, 2}, SetCase{5, 0},
                                           SetCase{-1, 0}, SetCase{3, 0}));

TEST(Retiring, SetAfterInquiryStillSetsTheMode) {
    HOST_TEST_setenv(kVar, "2");
    EXPECT_EQ(2, ZY_ask_retiring_flag());
    EXPECT_EQ(0, ZY_set_retiring_flag(1));
    EXPECT_EQ(1, ZY_ask_retiring_flag());
}

TEST(Retiring, OnlySetRetiringFlagIsTraced) {
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    HOST_TEST_capture_log(1);
    ZY_ask_retiring_flag();
    ZY_set_function_called("zq5090");
    ZY_set_retiring_flag(2);
    EXPECT_EQ("JAM_start_zy_call, ZY_set_retiring_flag\nJAM_end_zy_call\n", HOST_TEST_take_log());
    // Works before ZY_initialize, and leaves the count to the report.
    EXPECT_EQ(0, ZY_is_initialized());
    ASSERT_EQ(0, ZY_initialize());
    Report r = terminate_and_capture();
    EXPECT_NE(std::string::npos, r.err.find("zq5090 was called 1 times\n"));
}

// Inside the interactive session, so that a test can open the interface
// again after the report and leave it open for the fixture's terminate.
class RetiringReport : public ZyTest {
protected:
    void SetUp() override {
        HOST_TEST_set_env(2);
        ZyTest::SetUp();
    }
};

TEST_F(RetiringReport, TotalModeWritesTheTotal) {
    ZY_set_retiring_flag(1);
    for (int i = 0; i < 4; ++i) retiring_routine("zq5090");
    ZY_set_function_called("named calls still count apart");
    Report r = terminate_and_capture();
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(" " + total_line(4), r.err);
    EXPECT_EQ(kBanner + "\n" + total_line(4) + kStars, r.log);
    ASSERT_EQ(0, ZY_initialize());  // for the fixture's terminate
}

TEST_F(RetiringReport, TotalModeWritesAZeroTotal) {
    ZY_set_retiring_flag(1);
    Report r = terminate_and_capture();
    EXPECT_EQ(" " + total_line(0), r.err);
    EXPECT_EQ(kBanner + "\n" + total_line(0) + kStars, r.log);
    ASSERT_EQ(0, ZY_initialize());
}

TEST_F(RetiringReport, PerRoutineModeCountsEachName) {
    HOST_TEST_setenv(kVar, "2");
    for (int i = 0; i < 3; ++i) retiring_routine("zq5090");
    retiring_routine("ZY_ASSEM_check_mc_structure");
    retiring_routine("ZQ5090");  // names differing in case are two entries
    Report r = terminate_and_capture();
    std::string lines =
        "zq5090 was called 3 times\nZY_ASSEM_check_mc_structure was called 1 times\nZQ5090 was called 1 times\n";
    EXPECT_EQ(" " + kPerRoutineHead + lines, r.err);
    EXPECT_EQ(kBanner + "\n" + kPerRoutineHead + lines + kStars, r.log);
    ASSERT_EQ(0, ZY_initialize());
}

TEST_F(RetiringReport, PerRoutineModeWithNothingCalledWritesOnlyTheStars) {
    ZY_set_retiring_flag(2);
    ZY_set_function_called(nullptr);  // a total is not part of this report
    Report r = terminate_and_capture();
    EXPECT_EQ("", r.err);
    EXPECT_EQ(kStars, r.log);
    ASSERT_EQ(0, ZY_initialize());
}

TEST_F(RetiringReport, NoAccountingWritesNothing) {
    HOST_TEST_setenv(kVar, nullptr);
    retiring_routine("zq5090");
    ZY_set_function_called("counted but never reported");
    Report r = terminate_and_capture();
    EXPECT_EQ("", r.err);
    EXPECT_EQ("", r.log);
    ASSERT_EQ(0, ZY_initialize());
}

TEST_F(RetiringReport, OnlyTheClosingTerminateReports) {
    ZY_set_retiring_flag(2);
    ASSERT_EQ(0, ZY_initialize());
    retiring_routine("zq5090");
    Report inner = terminate_and_capture();
    EXPECT_EQ("", inner.err);
    EXPECT_EQ("", inner.log);
    EXPECT_EQ(1, ZY_is_initialized());
    retiring_routine("zq5090");
    Report closing = terminate_and_capture();
    EXPECT_EQ(" " + kPerRoutineHead + "zq5090 was called 2 times\n", closing.err);
    ASSERT_EQ(0, ZY_initialize());
}

TEST_F(RetiringReport, KeptSessionWritesNoReport) {
    zytest::expect_left_behind("interface open");
    ZY_set_retiring_flag(1);
    retiring_routine("zq5090");
    ZY__set_custom_app_open();
    Report r = terminate_and_capture();
    EXPECT_EQ("", r.err);
    EXPECT_EQ("", r.log);
    EXPECT_EQ(1, ZY_is_initialized());
}

TEST(Retiring, CountsRestartAfterAReport) {
    HOST_TEST_set_env(2);  // the interactive session may open the interface again
    long start = HOST_TEST_live_blocks();
    ZY_set_retiring_flag(2);
    ASSERT_EQ(0, ZY_initialize());
    retiring_routine("zq5090");
    retiring_routine("zq5090");
    Report first = terminate_and_capture();
    EXPECT_EQ(" " + kPerRoutineHead + "zq5090 was called 2 times\n", first.err);
    EXPECT_EQ(start, HOST_TEST_live_blocks()) << "the report frees the table";

    ASSERT_EQ(0, ZY_initialize());
    retiring_routine("zq5090");
    Report second = terminate_and_capture();
    EXPECT_EQ(" " + kPerRoutineHead + "zq5090 was called 1 times\n", second.err);
    EXPECT_EQ(2, ZY_ask_retiring_flag()) << "the mode stays";
}

TEST(Retiring, LongNamesAreCountedWhole) {
    std::string name(5000, 'r');
    ZY_set_retiring_flag(2);
    ASSERT_EQ(0, ZY_initialize());
    ZY_set_function_called(name.c_str());
    ZY_set_function_called(name.c_str());
    Report r = terminate_and_capture();
    EXPECT_NE(std::string::npos, r.err.find(name + " was called 2 times\n"));
}

TEST(Retiring, AllocatorFailureLeavesTheCallUncounted) {
    ZY_set_retiring_flag(2);
    ASSERT_EQ(0, ZY_initialize());
    long live = HOST_TEST_live_blocks();
    HOST_TEST_fail_service("SM_string_copy", 3000002, 1);
    ZY_set_function_called("zq5090");
    EXPECT_EQ(live, HOST_TEST_live_blocks());
    ZY_set_function_called("zq5091");
    Report r = terminate_and_capture();
    EXPECT_EQ(" " + kPerRoutineHead + "zq5091 was called 1 times\n", r.err);
}
}  // namespace zyt_retiring_test
