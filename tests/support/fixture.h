// Test support: a fixture that opens the interface as an external program
// and closes it again.  The harness (harness.h) resets the host after every
// case and fails a case that left anything behind, blocks included.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "test_paths.h"  // the paths tests/CMakeLists.txt compiles in
#include "host/testing.h"
#include "zy_core.h"

class ZyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The text ZY_get_fail_message gives for a code.
std::string fail_text(int code);
