// main of every test program: gtest with the harness installed.
#include <gtest/gtest.h>

#include "harness.h"

// Under AddressSanitizer a request for gigabytes fails (null, as an
// allocator out of memory answers) instead of shadowing all of it: the
// hostile calls with huge sizes then take the out-of-memory path, which the
// plain build does not reach.  Unused in builds without the sanitizer.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1:max_allocation_size_mb=1024"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    zytest::install_harness();
    return RUN_ALL_TESTS();
}
