// main of every test program: gtest with the harness installed.
#include <gtest/gtest.h>

#include "harness.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    zytest::install_harness();
    return RUN_ALL_TESTS();
}
