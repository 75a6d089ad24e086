// The object model seen from outside the host: a host class has one id in
// every library that asks for it, so a class check made in the interface or
// in a user's program agrees with the host's.
#include <gtest/gtest.h>

#include "fixture.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "temp_dir.h"
#include "zy_part.h"

namespace zyt_om_test {

class ObjectModel : public ZyTest {};

TEST_F(ObjectModel, HostClassHasOneIdInEveryLibrary) {
    zytest::TempDir dir("zy_om");
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir.file("a.prt").c_str(), ZY_PART_METRIC, &part));
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    ASSERT_NE(nullptr, o);
    // This program's own copy of the inline id inquiry, against the host's object.
    EXPECT_EQ(TRX::Part::ThisClassId(), o->GetClassId());
    EXPECT_TRUE(TRX::OM::IsSubClass(o->GetClassId(), TRX::Part::ThisClassId()));
    EXPECT_STREQ("Part", TRX::OM::ClassName(TRX::Part::ThisClassId()));
    // What another library's copy of the inline id inquiry does (the
    // interface's, built with hidden symbols): register the class by name.
    EXPECT_EQ(TRX::Part::ThisClassId(), TRX::OM::RegisterClass("Part", TRX::OM::Object::ThisClassId()));
    ZY_PART_close_all();
}
}  // namespace zyt_om_test
