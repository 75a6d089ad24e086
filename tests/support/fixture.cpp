#include "fixture.h"

void ZyTest::SetUp() { ASSERT_EQ(0, ZY_initialize()); }

void ZyTest::TearDown() { EXPECT_EQ(0, ZY_terminate()); }

std::string fail_text(int code) {
    char buf[133];
    ZY_get_fail_message(code, buf);
    return buf;
}
