// Test support: a fixture that opens the interface as an external program
// and checks on tear-down that every block the host handed out was freed.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "host/testing.h"
#include "zy_core.h"

class ZyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    long live_at_start_ = 0;
};

// The text ZY_get_fail_message gives for a code.
std::string fail_text(int code);
