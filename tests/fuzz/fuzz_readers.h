// The readers of outside input driven as a user program drives them: one
// input to one reader, then the result used (walked, updated, saved again,
// its texts asked, its rules evaluated).  Shared by the corpus test (each
// input in a fresh child process) and the libFuzzer targets.
#pragma once
#include <string>
#include <vector>

namespace fuzz_readers {

// The readers by name: "part", "note", "exp", "expf", "lx", "lxc", "stl",
// "vrml", "deck", "clsf", "xs", "cdf", "wdf", "pdm".
const std::vector<std::string>& modes();

// Feeds `input` (a file) to the reader `mode`, in the working folder, which
// must be a fresh folder of the caller's: the interface is started and
// ended inside.  0 when every answer was a code or a sound result, else the
// number of the check that failed (a message on standard error).
int run(const std::string& mode, const std::string& input);

}  // namespace fuzz_readers
