// Library functions at the previous level: the plain entry neither keeps the
// display-suppression state nor regenerates the display, and the lookup
// writes no debug log; the functions run as at the current level.
#include <gtest/gtest.h>

#include <string>

#include "../current/lx_library_support.h"
#include "host/display/display.h"
#include "level_exports.h"

namespace zyt_lx_invoke_levels_test {

namespace {

class LxInvokePrevious : public lxtest::LxLibraryTest {};

TEST_F(LxInvokePrevious, TheSuppressionStateIsTheFunctionsAndNothingIsRegenerated) {
    EXPECT_TRUE(level_exports("ZY_LX_invoke_user_function"));
    EXPECT_TRUE(level_exports("ZY_LX_invoke_user_function_dialog"));
    gear_class("external number add2(a, b) from \"shapes\" symbol \"lx_sum\";\n"
               "external integer show() from \"shapes\" symbol \"lx_show\";\n",
               "  number ok = add2(1, 2);\n  uncached integer s = show();\n");
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("QVOPEN_UTILS", 1);
    std::string log = lxtest::log_of([&] { EXPECT_EQ("3.0", eval("Root:g:ok")); });
    EXPECT_EQ(std::string::npos, log.find("QVOPEN_UTILS")) << log;
    HOST_TEST_set_suppress_display(2);
    EXPECT_EQ("1", eval("Root:g:s"));
    EXPECT_EQ(0, DSS_ask_suppress_display());  // as the function left it
    EXPECT_EQ(0, HOST_TEST_display_full_regenerations());
    EXPECT_EQ(3, HOST_TEST_last_user_function_call().exit_type);
}

}  // namespace
}  // namespace zyt_lx_invoke_levels_test
