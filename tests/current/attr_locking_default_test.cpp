// The customer default that allows a locked attribute to be locked again.
// The interface reads it once per process, so this runs as its own program.
#include <unistd.h>

#include <fstream>
#include <string>

#include "object_fixture.h"
#include "zy_attr.h"

namespace {
using LockingDefault = ObjectTest;

TEST_F(LockingDefault, AllowsLockingALockedAttributeAgain) {
    std::string file = path("customer.def");
    std::ofstream(file) << "# site settings\nQV_AllowAttributeLockingInKZOpen: yes\n";
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", file.c_str());
    zy_tag_t o = make(3);
    ZY_ATTR_value_t v;
    v.type = ZY_ATTR_integer;
    v.value.integer = 1;
    ASSERT_EQ(0, ZY_ATTR_assign(o, "L", v));
    EXPECT_EQ(0, ZY_ATTR_set_locked(o, "L"));
    EXPECT_EQ(0, ZY_ATTR_set_locked(o, "L")) << "locked again";
    bool locked = false;
    ASSERT_EQ(0, ZY_ATTR_ask_locked(o, "L", &locked));
    EXPECT_TRUE(locked);
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", nullptr);
}
}  // namespace
