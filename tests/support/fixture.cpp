#include "fixture.h"

void ZyTest::SetUp() {
    live_at_start_ = HOST_TEST_live_blocks();
    ASSERT_EQ(0, ZY_initialize());
}

void ZyTest::TearDown() {
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(live_at_start_, HOST_TEST_live_blocks()) << "host blocks leaked";
}

std::string fail_text(int code) {
    char buf[133];
    ZY_get_fail_message(code, buf);
    return buf;
}
