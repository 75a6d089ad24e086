// The numbered routines' frame on its own: a program that builds the frame
// in (frame sources compiled into it) and defines small routines with it, to
// show where a host failure goes (the edge), what the initialisation test
// and the retiring words do, and that a callback scope starts anew.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixture.h"
#include "zy_legacy_frame.h"
#include "zy_retiring.h"

namespace zyt_legacy_frame_test {

namespace {

constexpr int kHostCode = 1020006;

// A routine without a handler whose host service fails.
int failing_value() {
    ZY_LEGACY_VALUE(failing_value, untraced, no_init_test, no_handler, not_retiring, -1) {
        ERROR_raise("test", __LINE__, kHostCode, "failed");
        return 0;
    } ZY_LEGACY_END;
}
// The same with a handler of its own.
int handled_value() {
    ZY_LEGACY_VALUE(handled_value, untraced, no_init_test, handler, not_retiring, -2) {
        ERROR_raise("test", __LINE__, kHostCode, "failed");
        return 0;
    } ZY_LEGACY_END;
}
// An outer routine with a handler: its result is the inner's value, or the
// code of what reached it.
int outer_calls(int (*inner)()) {
    ZY_LEGACY_RESULT(outer_calls, untraced, no_init_test, handler, not_retiring) { return inner(); } ZY_LEGACY_END;
}
// An outer routine that calls user code, which calls the failing routine.
int outer_calls_user_code() {
    ZY_LEGACY_RESULT(outer_calls_user_code, untraced, no_init_test, handler, not_retiring) {
        zy::UserCodeScope user_code;
        return failing_value();
    } ZY_LEGACY_END;
}

void status_routine(int* status) {
    ZY_LEGACY_STATUS(status_routine, untraced, init_test, no_handler, not_retiring, status) {
        ERROR_raise("test", __LINE__, kHostCode, "failed");
        return 0;
    } ZY_LEGACY_END;
}
int result_routine() {
    ZY_LEGACY_RESULT(result_routine, traced, init_test, handler, not_retiring) { return 7; } ZY_LEGACY_END;
}
int value_routine() {
    ZY_LEGACY_VALUE(value_routine, untraced, init_test, handler, not_retiring, -3) { return 7; } ZY_LEGACY_END;
}
void retiring_first_routine() {
    ZY_LEGACY_VOID(retiring_first_routine, untraced, init_test, handler, retiring_first) {} ZY_LEGACY_END;
}
void retiring_after_routine() {
    ZY_LEGACY_VOID(retiring_after_routine, untraced, init_test, handler, retiring_after_test) {} ZY_LEGACY_END;
}
int throws_anything() {
    ZY_LEGACY_VALUE(throws_anything, untraced, no_init_test, no_handler, not_retiring, -4) {
        throw 42;
        return 0;
    } ZY_LEGACY_END;
}

std::string captured(const std::function<void()>& f) {
    HOST_TEST_capture_log(1);
    f();
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    return log;
}

}  // namespace

TEST(LegacyEdge, OutermostRoutineWithoutHandlerCatchesAndLogs) {
    int r = 0;
    std::string log = captured([&] { r = failing_value(); });
    EXPECT_EQ(-1, r);
    EXPECT_NE(std::string::npos, log.find("Routine failing_value failed with error 1020006")) << log;
}

TEST(LegacyEdge, InnerRoutineWithoutHandlerPassesTheFailureToItsCaller) {
    int r = 0;
    std::string log = captured([&] { r = outer_calls(failing_value); });
    EXPECT_EQ(kHostCode, r);
    EXPECT_EQ(std::string::npos, log.find("Routine failing_value failed")) << log;
}

TEST(LegacyEdge, InnerRoutineWithHandlerKeepsItsOwnOutcome) {
    EXPECT_EQ(-2, outer_calls(handled_value));
}

TEST(LegacyEdge, UserCodeCalledFromTheInterfaceStartsAnew) {
    EXPECT_EQ(-1, outer_calls_user_code());
    // The count is back: the next inner failure goes to its caller again.
    EXPECT_EQ(kHostCode, outer_calls(failing_value));
}

TEST(LegacyEdge, AnythingThrownStopsThere) {
    int r = 0;
    captured([&] { r = throws_anything(); });
    EXPECT_EQ(-4, r);
}

TEST(LegacyEdge, StatusFormWritesTheCodeOrNothing) {
    ASSERT_EQ(0, ZY_initialize());
    int status = 0;
    captured([&] { status_routine(&status); });
    EXPECT_EQ(kHostCode, status);
    captured([&] { status_routine(nullptr); });
    EXPECT_EQ(0, ZY_terminate());
}

TEST(LegacyInitTest, EachFormGivesNotInitialisedItsWay) {
    int status = 0;
    status_routine(&status);
    EXPECT_EQ(1105000, status);
    EXPECT_EQ(1105000, result_routine());
    EXPECT_EQ(-3, value_routine());
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(7, result_routine());
    EXPECT_EQ(7, value_routine());
    EXPECT_EQ(0, ZY_terminate());
}

TEST(LegacyTrace, TracedRoutineTracesUnderItsName) {
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    std::string log = captured([] { result_routine(); });
    HOST_TEST_set_checking_level(0);
    EXPECT_EQ("JAM_start_zy_call, result_routine\nJAM_end_zy_call\n", log);
}

TEST(LegacyRetiring, FirstCountsBeforeTheTestAfterTestOnlyWhenInitialised) {
    ZY_set_retiring_flag(2);
    retiring_first_routine();
    retiring_after_routine();
    ASSERT_EQ(0, ZY_initialize());
    retiring_first_routine();
    retiring_after_routine();
    ::testing::internal::CaptureStderr();
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_terminate());
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("retiring_first_routine was called 2 times")) << err;
    EXPECT_NE(std::string::npos, err.find("retiring_after_routine was called 1 times")) << err;
}
}  // namespace zyt_legacy_frame_test
