// Test support: what a call writes to the host log with the trace hooks on
// (checking level 1, debug flag "ZY_calls"); both are off again after it.
#pragma once
#include <string>

#include "host/testing.h"

namespace zytest {

template <class F>
std::string traced(F call) {
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    HOST_TEST_capture_log(1);
    call();
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    HOST_TEST_set_debug_flag("ZY_calls", 0);
    HOST_TEST_set_checking_level(0);
    return log;
}

}  // namespace zytest
