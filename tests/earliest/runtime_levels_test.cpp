// The earliest level's session inquiries and legacy programs: no
// ZY_ask_syslog_filename or zy3192, and legacy programs run by the host's
// interpreter, which never keeps them loaded.
#include <gtest/gtest.h>

#include "fixture.h"
#include "host/ldr/ldr.h"
#include "level_exports.h"
#include "zy_library.h"
#include "zy_misc.h"
#include "test_paths.h"

namespace zyt_runtime_levels_test {

TEST(EarliestRuntime, SessionInquiriesItLacks) {
    EXPECT_FALSE(level_exports("ZY_ask_syslog_filename"));
    EXPECT_FALSE(level_exports("zy3192"));
    EXPECT_TRUE(level_exports("ZY_MISC_set_program_name"));
    EXPECT_TRUE(level_exports("ZY_call_trel"));
}

class EarliestTrel : public ZyTest {};

TEST_F(EarliestTrel, InterpreterUnloadsEvenAProgramReturningZero) {
    int code = 0;
    void* args[] = {const_cast<char*>("return"), &code};
    EXPECT_EQ(0, ZY_call_trel(ZY_USERLIB, 2, args));
    EXPECT_EQ(0, LDR_ask_module_count());
    code = 7;
    EXPECT_EQ(7, ZY_call_trel(ZY_USERLIB, 2, args));
    EXPECT_EQ(0, LDR_ask_module_count());
}

TEST_F(EarliestTrel, NestedProgramGives875129) {
    int nested = 0;
    void* args[] = {const_cast<char*>("nested"), reinterpret_cast<void*>(&ZY_call_trel),
                    const_cast<char*>(ZY_USERLIB), &nested};
    EXPECT_EQ(0, ZY_call_trel(ZY_USERLIB, 4, args));
    EXPECT_EQ(875129, nested);
}

// The listing-window table is registered at the earliest level too.
TEST_F(EarliestTrel, ListingTableRegistered) {
    EXPECT_EQ("Attempted to access listing window, when listing window not open", fail_text(1190000));
}
}  // namespace zyt_runtime_levels_test
