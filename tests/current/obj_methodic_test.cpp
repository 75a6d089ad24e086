// Tags of methodic objects: the checked conversion that returns the host
// object, and the host errors it raises for the caller's handler.
#include <gtest/gtest.h>

#include <string>

#include "host/error/error.h"
#include "host/om/methodic.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_obj.h"

namespace zyt_obj_methodic_test {

class MethodicTag : public NewPartTest {
protected:
    // The code of the host error the conversion raises, 0 when none.
    static int raised(zy_tag_t tag) {
        try {
            ZY_OBJ__ask_methodic_object_of_tag(tag);
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
        return 0;
    }
};

TEST_F(MethodicTag, GivesTheObjectOfItsTag) {
    zy_tag_t m = HOST_TEST_create_methodic_object(part_, "CAE.FemPart");
    TRX::OM::MethodicObject* o = ZY_OBJ__ask_methodic_object_of_tag(m);
    ASSERT_NE(nullptr, o);
    EXPECT_EQ(m, o->Tag());
    EXPECT_EQ("CAE.FemPart", o->method_class);
    EXPECT_EQ(nullptr, ZY_OBJ__ask_methodic_object_of_tag(NULL_TAG));
}

TEST_F(MethodicTag, DeletedTagAndOtherClassAreTwoErrors) {
    zy_tag_t m = HOST_TEST_create_methodic_object(part_, "x");
    zy_tag_t plain = HOST_TEST_create_object(3, 0, part_);
    zy_tag_t gone = HOST_TEST_create_methodic_object(part_, "x");
    ASSERT_EQ(0, HOST_TEST_delete_object(gone));
    struct Row {
        zy_tag_t tag;
        int code;
    } rows[] = {{m, 0}, {gone, OM_ERR_deleted_tag}, {plain, OM_ERR_bad_object},
                {part_, OM_ERR_bad_object}, {0x7ffffff0u, OM_ERR_deleted_tag}};
    for (int level : {0, 1}) {
        HOST_TEST_set_checking_level(level);
        HOST_TEST_capture_log(1);
        for (const Row& r : rows) EXPECT_EQ(r.code, raised(r.tag)) << "tag " << r.tag << " level " << level;
        std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        // Under checking the host's class check notes the bad tags first.
        EXPECT_EQ(level > 0, log.find("OM_check_tag_class") != std::string::npos) << log;
    }
    HOST_TEST_set_checking_level(0);
}

TEST_F(MethodicTag, KeptAcrossSaveAndReopen) {
    HOST_TEST_create_methodic_object(part_, "CAE.SimPart");
    ASSERT_NE(NULL_TAG, reopen());
    int found = 0;
    for (tag_t t : OM_ask_part_objects(part_)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!TRX::OM::IsSubClass(o->GetClassId(), OM_methodic_object_class_id())) continue;
        ++found;
        EXPECT_EQ("CAE.SimPart", ZY_OBJ__ask_methodic_object_of_tag(t)->method_class);
    }
    EXPECT_EQ(1, found);
}
}  // namespace zyt_obj_methodic_test
