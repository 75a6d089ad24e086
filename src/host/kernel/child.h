// Work done in a child process.  Some engine services (readers that trust
// their input, third-party meshers) can loop for ever or crash on a bad
// input: they run in a child (fork, no exec: the same code on a copy of
// this process) that hands its result back over a pipe, so this process is
// never at risk.  A child that fails, crashes or runs past its time limit
// is an outcome, not a fault.  The fork assumes a single-threaded host: the
// child runs on with only the forking thread.
#pragma once
#include <functional>
#include <string>

namespace KN {

enum ChildOutcome { child_ok = 0, child_failed = 1, child_timed_out = 2 };

// Runs `work` in a child whose standard output and error go nowhere.  The
// work returns a code (0 to 255) and fills `bytes`; the child sends both
// and exits with the code.  child_ok with *code and *bytes when the whole
// message came and the exit status (when the program left it to be had)
// agrees; child_failed when the child died or cut its message short;
// child_timed_out (the child killed) when no end came within `seconds`.
ChildOutcome run_in_child(const std::function<int(std::string* bytes)>& work, double seconds, int* code,
                          std::string* bytes);

}  // namespace KN
