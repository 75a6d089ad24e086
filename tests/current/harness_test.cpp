// The harness itself: a case that leaves state behind is failed by name and
// the next case still starts clean; a table row that ends its process is
// named; a case marked for a fresh process gets one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "fixture.h"
#include "host/log.h"
#include "zy_part.h"
#include "zy_util.h"

namespace zyt_harness_test {

namespace {
std::string temp_path(const char* name) {
    return std::string(::testing::TempDir()) + "zy_harness_" + std::to_string(::getpid()) + "_" + name;
}
}  // namespace

// Cases that leave something behind on purpose.  They are disabled, so they
// run only when the harness test below starts them in a process of their own.
TEST(LeakyCase, DISABLED_LeavesAPartLoaded) {
    ASSERT_EQ(0, ZY_initialize());
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(temp_path("leaky.prt").c_str(), ZY_PART_METRIC, &part));
    ZY_terminate();
}
TEST(LeakyCase, DISABLED_LeavesAnUndoMarkSet) {
    ASSERT_EQ(0, ZY_initialize());
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("Leaky mark", &mark);
    ZY_terminate();
}
TEST(LeakyCase, DISABLED_LeavesTheInterfaceOpen) {
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_initialize());
    ZY_terminate();
}
TEST(LeakyCase, DISABLED_LeaksAHostBlock) {
    ASSERT_EQ(0, ZY_initialize());
    int status = -1;
    EXPECT_NE(nullptr, ZY_allocate_memory(16, &status));
    ZY_terminate();
}
TEST(LeakyCase, DISABLED_AnnouncesWhatItLeaves) {
    zytest::expect_left_behind("interface open");
    ASSERT_EQ(0, ZY_initialize());
}
TEST(LeakyCase, DISABLED_StartsCleanAfterTheOthers) {
    EXPECT_EQ(0, ZY_is_initialized());
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
    ASSERT_EQ(0, ZY_initialize()) << "a terminate of an earlier case still counts";
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    EXPECT_EQ(0, ZY_terminate());
}

struct LeakCase {
    const char* name;
    const char* verdict;  // what the run prints of the case
};
void PrintTo(const LeakCase& c, std::ostream* os) { *os << c.name; }
class HarnessReports : public ::testing::TestWithParam<LeakCase> {
protected:
    static const zytest::RunResult& run() {
        static const zytest::RunResult r =
            zytest::run_self({"--gtest_filter=LeakyCase.*", "--gtest_also_run_disabled_tests", "--gtest_color=no"});
        return r;
    }
};
TEST_P(HarnessReports, EachLeakyCaseByName) {
    EXPECT_EQ(1, run().exit_code) << run().output;
    EXPECT_NE(std::string::npos, run().output.find(GetParam().verdict)) << run().output;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, HarnessReports,
    ::testing::Values(
        LeakCase{"part", "case LeakyCase.DISABLED_LeavesAPartLoaded left behind: part loaded: "},
        LeakCase{"mark", "case LeakyCase.DISABLED_LeavesAnUndoMarkSet left behind: undo mark set: Leaky mark"},
        LeakCase{"open", "case LeakyCase.DISABLED_LeavesTheInterfaceOpen left behind: interface open"},
        LeakCase{"block", "case LeakyCase.DISABLED_LeaksAHostBlock left behind: 1 host blocks alive"},
        LeakCase{"part failed", "[  FAILED  ] LeakyCase.DISABLED_LeavesAPartLoaded"},
        LeakCase{"block failed", "[  FAILED  ] LeakyCase.DISABLED_LeaksAHostBlock"},
        LeakCase{"announced", "[       OK ] LeakyCase.DISABLED_AnnouncesWhatItLeaves"},
        LeakCase{"clean after", "[       OK ] LeakyCase.DISABLED_StartsCleanAfterTheOthers"},
        LeakCase{"four failed", "4 FAILED TESTS"}),
    [](const ::testing::TestParamInfo<LeakCase>& i) {
        std::string s = i.param.name;
        for (char& c : s)
            if (c == ' ') c = '_';
        return s;
    });

// A table run in a child process: the row that ends the process is named,
// failures of the other rows come back with their names.
struct TableCase {
    const char* name;
    void (*middle_row)();
    bool finished;
    const char* last_row;
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
class TableInChild : public ::testing::TestWithParam<TableCase> {};
TEST_P(TableInChild, NamesTheRowThatEndedIt) {
    const char* names[] = {"first row", "middle row", "last row"};
    auto report = zytest::run_table_in_child(
        3, [&](size_t i) { return std::string(names[i]); },
        [&](size_t i) {
            if (i == 1) GetParam().middle_row();
        });
    EXPECT_EQ(GetParam().finished, report.finished) << report.how;
    EXPECT_EQ(GetParam().last_row, report.last_row);
    if (!GetParam().finished) {
        EXPECT_FALSE(report.how.empty());
    }
}
INSTANTIATE_TEST_SUITE_P(
    Rows, TableInChild,
    ::testing::Values(TableCase{"fine", [] {}, true, "last row"},
                      TableCase{"null_write",
                                [] {
                                    volatile int* volatile p = nullptr;
                                    *p = 1;
                                },
                                false, "middle row"},
                      TableCase{"abort", [] { std::abort(); }, false, "middle row"},
                      TableCase{"exit", [] { std::_Exit(3); }, false, "middle row"}),
    [](const ::testing::TestParamInfo<TableCase>& i) { return std::string(i.param.name); });

TEST(TableInChildFailures, ComeBackWithTheirRows) {
    auto report = zytest::run_table_in_child(
        2, [](size_t i) { return i ? std::string("second") : std::string("first"); },
        [](size_t i) {
            if (i == 1) {
                EXPECT_EQ(1, 2) << "a failed check";
            }
        });
    EXPECT_TRUE(report.finished);
    ASSERT_EQ(1u, report.failures.size());
    EXPECT_EQ(0u, report.failures[0].find("second: ")) << report.failures[0];
    EXPECT_NE(std::string::npos, report.failures[0].find("a failed check")) << report.failures[0];
}

// The host opens its log file at the first write of the process, and keeps
// writing there: only a fresh process shows the choice.
TEST(FreshProcess, HostLogGoesToTheFileTheEnvironmentNames) {
    ZY_FRESH_PROCESS();
    std::string path = temp_path("host.log");
    std::remove(path.c_str());
    ::setenv("ZYHOST_LOG", path.c_str(), 1);
    HOST_log_printf("first line of the log\n");
    HOST_log_printf("second line %d\n", 2);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ("first line of the log\nsecond line 2\n", text.str());
    std::remove(path.c_str());
}
}  // namespace zyt_harness_test
