// Object types and inquiry: the type and subtype of a tag, the status of
// live, deleted and unknown tags, the fixed type lists, owning part and
// versions, and the texts of the object, curve and smart-object codes.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "zy_obj.h"
#include "zy_retiring.h"

namespace zyt_obj_test {

namespace {
constexpr int kDeletedTagCode = 3525001;
constexpr zy_tag_t kNeverMade = 0x7ffffff0u;

HOST_TEST_object_facts_s facts(int own_subtype) {
    HOST_TEST_object_facts_s f{};
    f.own_subtype = own_subtype;
    return f;
}
}  // namespace

struct TypeCase {
    int type, subtype;
    int own_subtype;  // what the object's own subtype inquiry answers
    int want_type, want_subtype;
};

class ObjTypeTable : public ZyTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ObjTypeTable, ReportsTheHostTypeAndSubtype) {
    const TypeCase& c = GetParam();
    zy_tag_t tag = HOST_TEST_create_object(c.type, c.subtype);
    auto f = facts(c.own_subtype);
    ASSERT_EQ(0, HOST_TEST_set_object_facts(tag, &f));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(tag, &type, &subtype));
    EXPECT_EQ(c.want_type, type);
    EXPECT_EQ(c.want_subtype, subtype);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ObjTypeTable,
                         ::testing::Values(TypeCase{2, 0, 0, 2, 0},                // point
                                           TypeCase{70, 3, 3, 70, 3},              // edge of a solid
                                           TypeCase{60, 6, 6, 60, 6},              // view
                                           TypeCase{205, 7, 7, 205, 7},            // feature
                                           TypeCase{65537, 0, 0, 65537, 0},        // part
                                           TypeCase{65536, 0, 0, 65536, 0},        // expression
                                           TypeCase{100, 10, 42, 100, 42},         // refined by the object
                                           TypeCase{100, 9, 42, 100, 9},           // only subtype 10 is refined
                                           TypeCase{101, 10, 42, 101, 10}));       // only type 100 is refined

TEST_F(ZyTest, ObjTypeOfAReferenceIsThatOfItsDisplayEntity) {
    zy_tag_t shown = HOST_TEST_create_object(70, 2);
    zy_tag_t ref = HOST_TEST_create_object(5, 0);
    HOST_TEST_object_facts_s f = facts(0);
    f.display_entity = shown;
    ASSERT_EQ(0, HOST_TEST_set_object_facts(ref, &f));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(ref, &type, &subtype));
    EXPECT_EQ(70, type);
    EXPECT_EQ(2, subtype);
    // Once the display entity is gone, the reference answers for itself.
    ASSERT_EQ(0, HOST_TEST_delete_object(shown));
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(ref, &type, &subtype));
    EXPECT_EQ(5, type);
}

TEST_F(ZyTest, ObjTypeOfAnUntypedObjectIsAnErrorWithMinusOne) {
    zy_tag_t tag = HOST_TEST_create_untyped_object();
    int type = 7, subtype = 7;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_type_and_subtype(tag, &type, &subtype));
    EXPECT_EQ(-1, type);
    EXPECT_EQ(-1, subtype);
}

TEST_F(ZyTest, ObjTypeOfNullDeletedOrUnknownTagLeavesOutputs) {
    zy_tag_t dead = HOST_TEST_create_object(2, 0);
    ASSERT_EQ(0, HOST_TEST_delete_object(dead));
    for (zy_tag_t tag : {NULL_TAG, dead, kNeverMade, zy_tag_t(1)}) {
        int type = 7, subtype = 8;
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_type_and_subtype(tag, &type, &subtype)) << tag;
        EXPECT_EQ(7, type);
        EXPECT_EQ(8, subtype);
    }
}

TEST_F(ZyTest, ObjTypeChecksItsOutPointers) {
    zy_tag_t tag = HOST_TEST_create_object(2, 0);
    int v = 0;
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_ask_type_and_subtype(tag, nullptr, &v));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_OBJ_ask_type_and_subtype(tag, &v, nullptr));
}

TEST_F(ZyTest, ObjTypeReturnsTheCodeOfAHostFailure) {
    zy_tag_t tag = HOST_TEST_create_object(2, 0);
    HOST_TEST_fail_service("RM_ask_entity_type_and_subtype", 641001);
    int type = 0, subtype = 0;
    EXPECT_EQ(641001, ZY_OBJ_ask_type_and_subtype(tag, &type, &subtype));
    EXPECT_EQ(-1, type);  // what was written before the failure stays
}

TEST(Obj, InquiriesNeedAnInitialisedInterface) {
    zy_tag_t tag = HOST_TEST_create_object(2, 0);
    int a = 0, b = 0;
    bool r = true;
    zy_tag_t part = 0;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_OBJ_ask_type_and_subtype(tag, &a, &b));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_OBJ_is_displayable(tag, &r));
    EXPECT_FALSE(r);
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_OBJ_is_transferable(tag, &r));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_OBJ_ask_owning_part(tag, &part));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_OBJ_ask_cre_mod_versions(tag, &a, &b));
    // These need no initialisation.
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(tag));
    EXPECT_TRUE(ZY_OBJ_is_type_displayable(2));
    EXPECT_EQ(0, ZY_OBJ_is_type_transferable(2, &r));
    EXPECT_TRUE(r);
    EXPECT_TRUE(ZY_OBJ_can_type_have_matrix(5));
}

TEST_F(ZyTest, ObjStatusOfLiveDeletedAndUnknownTags) {
    zy_tag_t live = HOST_TEST_create_object(70, 0);
    zy_tag_t dead = HOST_TEST_create_object(70, 0);
    ASSERT_EQ(0, HOST_TEST_delete_object(dead));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(live));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(dead));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(NULL_TAG));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(kNeverMade));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(0xffffffffu));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_status(HOST_TEST_create_untyped_object()));
}

// Type lists: every type from -5 to 300 against the list sizes and bounds.
TEST(ObjTypeLists, CountsAndBounds) {
    int displayable = 0, transferable = 0, matrix = 0;
    for (int t = -5; t <= 300; ++t) {
        displayable += ZY_OBJ_is_type_displayable(t);
        matrix += ZY_OBJ_can_type_have_matrix(t);
        bool r = true;
        int rc = ZY_OBJ_is_type_transferable(t, &r);
        if (t < 1 || t > 255) {
            EXPECT_EQ(ZY_ERR_ARG_1, rc) << t;
        } else {
            EXPECT_EQ(0, rc) << t;
            transferable += r;
        }
        if (rc != 0) {
            EXPECT_FALSE(r) << "result is cleared first";
        }
    }
    EXPECT_EQ(93, displayable);
    EXPECT_EQ(51, transferable);
    EXPECT_EQ(36, matrix);
}

struct ListCase {
    int type;
    bool displayable, transferable, matrix;
};
class ObjTypeListCases : public ::testing::TestWithParam<ListCase> {};
TEST_P(ObjTypeListCases, Answer) {
    const ListCase& c = GetParam();
    EXPECT_EQ(c.displayable, ZY_OBJ_is_type_displayable(c.type));
    EXPECT_EQ(c.matrix, ZY_OBJ_can_type_have_matrix(c.type));
    bool r = !c.transferable;
    EXPECT_EQ(0, ZY_OBJ_is_type_transferable(c.type, &r));
    EXPECT_EQ(c.transferable, r);
}
INSTANTIATE_TEST_SUITE_P(Types, ObjTypeListCases,
                         ::testing::Values(ListCase{1, false, false, false}, ListCase{2, true, true, false},
                                           ListCase{4, false, false, false}, ListCase{5, true, true, true},
                                           ListCase{31, false, true, false}, ListCase{16, false, false, true},
                                           ListCase{70, true, true, false}, ListCase{246, false, true, false},
                                           ListCase{247, true, false, true}, ListCase{254, true, false, true},
                                           ListCase{255, false, false, false}));

TEST(ObjTypeLists, NullResultOfTransferableTest) {
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_is_type_transferable(2, nullptr));
}

TEST(ObjTypeLists, CountAsRetiringCalls) {
    HOST_TEST_capture_log(1);
    ASSERT_EQ(0, ZY_initialize());
    ZY_set_retiring_flag(2);
    ZY_OBJ_is_type_displayable(2);
    ZY_OBJ_is_type_displayable(3);
    bool r;
    ZY_OBJ_is_type_transferable(2, &r);
    ZY_OBJ_can_type_have_matrix(5);
    ASSERT_EQ(0, ZY_terminate());
    std::string log = HOST_TEST_take_log();
    EXPECT_NE(std::string::npos, log.find("ZY_OBJ_is_type_displayable was called 2 times")) << log;
    EXPECT_NE(std::string::npos, log.find("ZY_OBJ_is_type_transferable was called 1 times")) << log;
    EXPECT_NE(std::string::npos, log.find("ZY_OBJ_can_type_have_matrix was called 1 times")) << log;
}

TEST_F(ZyTest, ObjDisplayableAndTransferableObjects) {
    zy_tag_t point = HOST_TEST_create_object(2, 0);      // displayable and transferable
    zy_tag_t matrix = HOST_TEST_create_object(55, 0);    // neither
    zy_tag_t odd = HOST_TEST_create_object(300, 0);      // type beyond the transfer range
    bool r = false;
    EXPECT_EQ(0, ZY_OBJ_is_displayable(point, &r));
    EXPECT_TRUE(r);
    EXPECT_EQ(0, ZY_OBJ_is_displayable(matrix, &r));
    EXPECT_FALSE(r);
    EXPECT_EQ(0, ZY_OBJ_is_transferable(point, &r));
    EXPECT_TRUE(r);
    EXPECT_EQ(0, ZY_OBJ_is_transferable(matrix, &r));
    EXPECT_FALSE(r);
    r = true;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_is_transferable(odd, &r));
    EXPECT_FALSE(r);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_is_displayable(point, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_is_transferable(point, nullptr));
}

TEST_F(ZyTest, ObjDisplayableAndTransferableOfDeadTags) {
    zy_tag_t dead = HOST_TEST_create_object(2, 0);
    ASSERT_EQ(0, HOST_TEST_delete_object(dead));
    bool r = true;
    EXPECT_EQ(kDeletedTagCode, ZY_OBJ_is_displayable(dead, &r));
    EXPECT_FALSE(r);
    EXPECT_EQ(kDeletedTagCode, ZY_OBJ_is_displayable(NULL_TAG, &r));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_is_transferable(dead, &r));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_is_transferable(NULL_TAG, &r));
}

TEST_F(ZyTest, ObjOwningPart) {
    zy_tag_t part = HOST_TEST_create_object(65537, 0);
    zy_tag_t member = HOST_TEST_create_object(2, 0, part);
    zy_tag_t found = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_owning_part(member, &found));
    EXPECT_EQ(part, found);
    ASSERT_EQ(0, ZY_OBJ_ask_owning_part(part, &found));
    EXPECT_EQ(part, found);
    ASSERT_EQ(0, HOST_TEST_delete_object(member));
    found = 5;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_owning_part(member, &found));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_owning_part(NULL_TAG, &found));
    EXPECT_EQ(5u, found);
    // The destination is checked before the tag.
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_ask_owning_part(member, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_ask_owning_part(part, nullptr));
}

TEST_F(ZyTest, ObjCreationAndModificationVersions) {
    zy_tag_t tag = HOST_TEST_create_object(2, 0);
    HOST_TEST_object_facts_s f = facts(0);
    f.creation_version = 3;
    f.modification_version = 7;
    ASSERT_EQ(0, HOST_TEST_set_object_facts(tag, &f));
    int cre = 0, mod = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_cre_mod_versions(tag, &cre, &mod));
    EXPECT_EQ(3, cre);
    EXPECT_EQ(7, mod);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_cre_mod_versions(NULL_TAG, &cre, &mod));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_ask_cre_mod_versions(tag, nullptr, &mod));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_OBJ_ask_cre_mod_versions(tag, &cre, nullptr));
    ASSERT_EQ(0, HOST_TEST_delete_object(tag));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_cre_mod_versions(tag, &cre, &mod));
}

TEST_F(ZyTest, ObjPromotion) {
    zy_tag_t plain = HOST_TEST_create_object(70, 0);
    zy_tag_t promoted = HOST_TEST_create_object(70, 0);
    HOST_TEST_object_facts_s f = facts(0);
    f.promotion = 1;
    ASSERT_EQ(0, HOST_TEST_set_object_facts(promoted, &f));
    EXPECT_TRUE(ZY_OBJ_is_object_a_promotion(promoted));
    EXPECT_FALSE(ZY_OBJ_is_object_a_promotion(plain));
    EXPECT_FALSE(ZY_OBJ_is_object_a_promotion(NULL_TAG));
    EXPECT_FALSE(ZY_OBJ_is_object_a_promotion(kNeverMade));
}

struct TextCase {
    int code;
    const char* text;
};
class ObjCodeTexts : public ZyTest, public ::testing::WithParamInterface<TextCase> {};
TEST_P(ObjCodeTexts, AreRegisteredAtStartUp) { EXPECT_EQ(GetParam().text, fail_text(GetParam().code)); }
INSTANTIATE_TEST_SUITE_P(
    Tables, ObjCodeTexts,
    ::testing::Values(
        TextCase{1155000, "The input object cannot be deleted in ZY_OBJ_delete_object"},
        TextCase{1155001, "Object has no name assigned to it"},
        TextCase{1155002, "NO error text found for error 1155002"},
        TextCase{1155003, "Cannot modify view name with ZY_OBJ_set_name"},
        TextCase{1480000, "Input parameter must be a point (ZY_point_type)"},
        TextCase{1480004, "Absolute value of the difference between angles must be less than two pi"},
        TextCase{1480016, "Conic endpoints don't select same branch or cannot determine sense"},
        TextCase{1480017, "NO error text found for error 1480017"},
        TextCase{1480018, "Bspline smooth continuity order exceeds order or is less than 0"},
        TextCase{1995000, "Cannot edit a smart object"},
        TextCase{1995001, "NO error text found for error 1995001"}));

// The two pure list tests have no trace hooks; the transferable test has.
TEST(ObjTypeLists, TraceHooks) {
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    HOST_TEST_capture_log(1);
    ZY_OBJ_is_type_displayable(2);
    ZY_OBJ_can_type_have_matrix(5);
    EXPECT_EQ("", HOST_TEST_take_log());
    bool r;
    ZY_OBJ_is_type_transferable(2, &r);
    ZY_OBJ_ask_status(NULL_TAG);
    EXPECT_EQ("JAM_start_zy_call, ZY_OBJ_is_type_transferable\nJAM_end_zy_call\n"
              "JAM_start_zy_call, ZY_OBJ_ask_status\nJAM_end_zy_call\n",
              HOST_TEST_take_log());
}
}  // namespace zyt_obj_test
