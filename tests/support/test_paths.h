// Files the tests use that the build puts beside the test programs (user
// libraries, child programs) or that lie in the source tree (tests/data).
// Their names are compiled in relative to the folder of the test program
// (tests/CMakeLists.txt, zy_test_path), so that a checkout in any folder
// compiles the same units and the compiler cache serves them.
#pragma once

namespace zytest {
// `relative` taken from the folder of the running program, made absolute
// and normal; the text lives as long as the process.
const char* beside_program(const char* relative);
}  // namespace zytest
