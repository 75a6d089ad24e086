// The test harness: many cases in one process, each starting from the state
// the host and the interface had when they were loaded.
//
// After every case (whatever its fixture) the harness resets the host and
// the interface (HOST_TEST_reset) and fails the case, by name, for each
// thing it left behind: a part loaded, an undo mark set, the interface open,
// a host block alive.  A case that leaves something behind on purpose says
// so first:
//
//   TEST(Lifecycle, KeptSessionStaysUp) {
//       zytest::expect_left_behind("interface open");
//       ...
//   }
//
// A case that truly needs a process of its own (a setting read once per
// process, such as the log file) starts with ZY_FRESH_PROCESS(): the
// harness runs that case alone in a new process of the same program and
// reports its result.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zytest {

// Installs the harness; called by the test programs' main before the cases run.
void install_harness();

// Tells the harness that the running case leaves behind what starts with
// `what` ("interface open", "part loaded", "undo mark set", "host blocks").
void expect_left_behind(const std::string& what);

// The output and end of a program run.
struct RunResult {
    int exit_code = -1;  // -1 when it did not exit normally
    int signal = 0;      // the signal that ended it, 0 when none
    std::string output;  // standard output and error, interleaved
};

// Runs this test program again in a new process with the given arguments
// and extra environment ("NAME=value"), without the sharding variables.
RunResult run_self(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

// True in the process that runs the case alone; false in the one that
// started it (which has then reported the case's result).
bool in_fresh_process();

// What a table run in a child process came to.
struct TableReport {
    std::vector<std::string> failures;  // "<row>: <failure text>", in order
    bool finished = false;              // every row ran and the child ended normally
    std::string last_row;               // the row that was running when the child died
    std::string how;                    // how it died ("signal 11 (Segmentation fault)", "exit code 1")
};

// Runs rows 0..count-1 in order in one child process.  Before each row the
// child tells the parent the row's name, so a row that crashes the child is
// named; failures a row records (EXPECT_*, ADD_FAILURE) come back with its
// name.
TableReport run_table_in_child(size_t count, const std::function<std::string(size_t)>& name,
                               const std::function<void(size_t)>& run);

}  // namespace zytest

#define ZY_FRESH_PROCESS()                       \
    do {                                         \
        if (!::zytest::in_fresh_process()) return; \
    } while (0)
