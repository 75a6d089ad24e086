// Groups: creation, members, unique membership, dissolving.
#include <vector>

#include "object_fixture.h"
#include "zy_group.h"
#include "zy_obj.h"

namespace zyt_group_test {

namespace {
constexpr int kLine = 3;

using Groups = ObjectTest;

std::vector<zy_tag_t> members_of(zy_tag_t g) {
    zy_tag_t* m = nullptr;
    int n = -1;
    EXPECT_EQ(0, ZY_GROUP_ask_group_data(g, &m, &n));
    std::vector<zy_tag_t> out(m, m + (n > 0 ? n : 0));
    ZY_free(m);
    return out;
}

zy_tag_t group_of(std::vector<zy_tag_t> members) {
    zy_tag_t g = NULL_TAG;
    EXPECT_EQ(0, ZY_GROUP_create_group(members.data(), static_cast<int>(members.size()), &g));
    return g;
}

TEST_F(Groups, CreateChecks) {
    zy_tag_t a = make(kLine), g = 99;
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GROUP_create_group(&a, 0, &g));
    EXPECT_EQ(NULL_TAG, g);
    g = 99;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_GROUP_create_group(nullptr, 1, &g));
    EXPECT_EQ(NULL_TAG, g);
    zy_tag_t gone = make(kLine);
    HOST_TEST_delete_object(gone);
    EXPECT_NE(0, ZY_GROUP_create_group(&gone, 1, &g));
    g = group_of({a, a});
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(g, &type, &subtype));
    EXPECT_EQ(15, type);
    EXPECT_EQ((std::vector<zy_tag_t>{a}), members_of(g));
}

TEST_F(Groups, EmptyGroupHasNoArray) {
    zy_tag_t a = make(kLine);
    zy_tag_t g = group_of({a});
    ASSERT_EQ(0, ZY_GROUP_del_member_from_group(a, g));
    zy_tag_t* m = reinterpret_cast<zy_tag_t*>(1);
    int n = -1;
    ASSERT_EQ(0, ZY_GROUP_ask_group_data(g, &m, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, m);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_GROUP_ask_group_data(a, &m, &n));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GROUP_ask_group_data(g, nullptr, &n));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_GROUP_ask_group_data(g, &m, nullptr));
}

TEST_F(Groups, UniqueMembership) {
    zy_tag_t a = make(kLine), b = make(kLine);
    zy_tag_t plain = group_of({a}), unique = group_of({b});
    ASSERT_EQ(0, ZY_GROUP_set_unique_membership(unique));
    bool u = false;
    ASSERT_EQ(0, ZY_GROUP_is_unique_membership_group(unique, &u));
    EXPECT_TRUE(u);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_GROUP_add_member_to_group(a, unique)) << "a already lies in a group";
    zy_tag_t plain2 = group_of({make(kLine)});
    EXPECT_EQ(0, ZY_GROUP_add_member_to_group(a, plain2)) << "accepted where membership is not unique";
    EXPECT_EQ(0, ZY_GROUP_add_member_to_group(b, plain));
    EXPECT_EQ(1105041, ZY_GROUP_set_unique_membership(plain)) << "b lies in a unique group";
    EXPECT_EQ("Some members of this group belong to an existing unique membership group.", fail_text(1105041));
    ASSERT_EQ(0, ZY_GROUP_set_non_unique_membership(unique));
    EXPECT_EQ(0, ZY_GROUP_set_unique_membership(plain));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GROUP_add_member_to_group(a, a));
    EXPECT_NE(0, ZY_GROUP_add_member_to_group(plain, plain)) << "a group cannot hold itself";
}

TEST_F(Groups, OwningGroupsAndRemoval) {
    zy_tag_t a = make(kLine), lone = make(kLine);
    zy_tag_t g1 = group_of({a}), g2 = group_of({a});
    zy_tag_t* gs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_GROUP_ask_all_owning_groups(a, &n, &gs));
    ASSERT_EQ(2, n);
    EXPECT_EQ(g1, gs[0]);
    EXPECT_EQ(g2, gs[1]);
    ZY_free(gs);
    zy_tag_t g = NULL_TAG;
    ASSERT_EQ(0, ZY_GROUP_ask_group_of_tag(a, &g));
    EXPECT_EQ(g1, g);
    ASSERT_EQ(0, ZY_GROUP_ask_group_of_tag(lone, &g));
    EXPECT_EQ(NULL_TAG, g);
    EXPECT_EQ(0, ZY_GROUP_del_member_from_group(lone, NULL_TAG));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_GROUP_del_member_from_group(lone, g1));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GROUP_del_member_from_group(a, lone));
    ASSERT_EQ(0, ZY_GROUP_del_member_from_group(a, NULL_TAG));
    ASSERT_EQ(0, ZY_GROUP_ask_all_owning_groups(a, &n, &gs));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, gs);
    ASSERT_EQ(0, ZY_GROUP_add_member_to_group(a, g1));
    ASSERT_EQ(0, ZY_GROUP_del_member_with_refresh(a, g1));
    EXPECT_TRUE(members_of(g1).empty());
    ASSERT_EQ(0, ZY_GROUP_add_member_to_group(a, g2));
    ASSERT_EQ(0, ZY_GROUP_del_member_with_refresh(a, NULL_TAG));
    EXPECT_TRUE(members_of(g2).empty());
}

TEST_F(Groups, UngroupOneLevelOrAll) {
    zy_tag_t a = make(kLine), b = make(kLine);
    zy_tag_t inner = group_of({a}), outer = group_of({inner, b});
    ASSERT_EQ(0, ZY_GROUP_ungroup_top(outer));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(outer));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(inner));
    outer = group_of({inner, b});
    ASSERT_EQ(0, ZY_GROUP_ungroup_all(outer));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(inner));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(a));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_GROUP_ungroup_all(a));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_GROUP_ungroup_top(NULL_TAG));
}

TEST_F(Groups, DeletedMembersDropOut) {
    zy_tag_t a = make(kLine), b = make(kLine);
    zy_tag_t g = group_of({a, b});
    ASSERT_EQ(0, ZY_OBJ_delete_object(a));
    EXPECT_EQ((std::vector<zy_tag_t>{b}), members_of(g));
}

TEST_F(Groups, NoPart) {
    zy_tag_t a = make(kLine);
    ZY_PART_close_all();
    zy_tag_t g = 5;
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_GROUP_create_group(&a, 1, &g));
    EXPECT_EQ(NULL_TAG, g);
}
}  // namespace
}  // namespace zyt_group_test
