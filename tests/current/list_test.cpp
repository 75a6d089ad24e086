// Object lists, loop lists and string lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "zy_modl_list.h"

namespace zyt_list_test {

namespace {

// A list holding the tags, built with the public functions.
zy_list_p_t list_of(const std::vector<zy_tag_t>& tags) {
    zy_list_p_t list = nullptr;
    EXPECT_EQ(0, ZY_MODL_create_list(&list));
    for (zy_tag_t t : tags) EXPECT_EQ(0, ZY_MODL_put_list_item(list, t));
    return list;
}

// The items of a list, read with the public functions.
std::vector<zy_tag_t> items_of(zy_list_p_t list) {
    int count = -1;
    EXPECT_EQ(0, ZY_MODL_ask_list_count(list, &count));
    std::vector<zy_tag_t> out;
    for (int i = 0; i < count; ++i) {
        zy_tag_t t = 99;
        EXPECT_EQ(0, ZY_MODL_ask_list_item(list, i, &t));
        out.push_back(t);
    }
    return out;
}

using Tags = std::vector<zy_tag_t>;
using ListTest = ZyTest;

}  // namespace

TEST_F(ListTest, NewListIsOneNodeHoldingNullTag) {
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(NULL_TAG, list->item);
    EXPECT_EQ(nullptr, list->next);
    int count = -1;
    EXPECT_EQ(0, ZY_MODL_ask_list_count(list, &count));
    EXPECT_EQ(0, count);
    zy_tag_t t = 99;
    EXPECT_EQ(0, ZY_MODL_ask_list_item(list, 0, &t));
    EXPECT_EQ(NULL_TAG, t);
    t = 99;
    EXPECT_EQ(ZY_MODL_ERR_INDEX_BEYOND_END, ZY_MODL_ask_list_item(list, 1, &t));
    EXPECT_EQ(NULL_TAG, t);
    EXPECT_EQ(0, ZY_MODL_delete_list(&list));
    EXPECT_EQ(nullptr, list);
}

TEST_F(ListTest, ItemsAreUniqueAndKeepTheirOrder) {
    zy_list_p_t list = list_of({5, 7, 5, 9, 7, 7});
    EXPECT_EQ((Tags{5, 7, 9}), items_of(list));
    ZY_MODL_delete_list(&list);
}

TEST_F(ListTest, NullTagAppendsANodeTheNextPutFills) {
    zy_list_p_t list = list_of({5});
    EXPECT_EQ(0, ZY_MODL_put_list_item(list, NULL_TAG));
    EXPECT_EQ((Tags{5, NULL_TAG}), items_of(list));
    EXPECT_EQ(0, ZY_MODL_put_list_item(list, NULL_TAG));
    EXPECT_EQ((Tags{5, NULL_TAG}), items_of(list)) << "a second NULL_TAG changes nothing";
    EXPECT_EQ(0, ZY_MODL_put_list_item(list, 8));
    EXPECT_EQ((Tags{5, 8}), items_of(list));
    ZY_MODL_delete_list(&list);
}

TEST_F(ListTest, DeletingTheOnlyItemLeavesANullList) {
    zy_list_p_t list = list_of({4});
    EXPECT_EQ(0, ZY_MODL_delete_list_item(&list, 4));
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(ZY_MODL_ERR_NULL_LIST, ZY_MODL_put_list_item(list, 4));
    EXPECT_EQ(ZY_MODL_ERR_NULL_LIST, ZY_MODL_delete_list_item(&list, 4));
    int count = -1;
    EXPECT_EQ(0, ZY_MODL_ask_list_count(list, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, ZY_MODL_delete_list(&list));
}

struct DeleteCase {
    zy_tag_t tag;
    Tags left;
};
class DeleteItemTest : public ZyTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteItemTest, UnlinksAndFreesTheNode) {
    zy_list_p_t list = list_of({1, 2, 3});
    long before = HOST_TEST_live_blocks();
    EXPECT_EQ(0, ZY_MODL_delete_list_item(&list, GetParam().tag));
    EXPECT_EQ(GetParam().left, items_of(list));
    EXPECT_EQ(before - 1, HOST_TEST_live_blocks());
    ZY_MODL_delete_list(&list);
}

INSTANTIATE_TEST_SUITE_P(Positions, DeleteItemTest,
                         ::testing::Values(DeleteCase{1, {2, 3}}, DeleteCase{2, {1, 3}}, DeleteCase{3, {1, 2}}));

TEST_F(ListTest, DeleteItemFailuresLeaveTheListAlone) {
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    zy_list_p_t kept = list;
    EXPECT_EQ(ZY_MODL_ERR_LIST_EMPTY, ZY_MODL_delete_list_item(&list, 4));
    EXPECT_EQ(kept, list);
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, 4));
    EXPECT_EQ(ZY_MODL_ERR_NOT_IN_LIST, ZY_MODL_delete_list_item(&list, 6));
    EXPECT_EQ((Tags{4}), items_of(list));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_delete_list_item(nullptr, 4));
    ZY_MODL_delete_list(&list);
}

TEST_F(ListTest, IndexCodes) {
    zy_list_p_t list = list_of({1, 2});
    zy_tag_t t = 99;
    EXPECT_EQ(ZY_MODL_ERR_NEGATIVE_INDEX, ZY_MODL_ask_list_item(list, -1, &t));
    EXPECT_EQ(NULL_TAG, t);
    EXPECT_EQ(ZY_MODL_ERR_INDEX_BEYOND_END, ZY_MODL_ask_list_item(list, 2, &t));
    EXPECT_EQ(ZY_MODL_ERR_NULL_LIST, ZY_MODL_ask_list_item(nullptr, 0, &t));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL_ask_list_item(list, 0, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_list_count(list, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_create_list(nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_delete_list(nullptr));
    ZY_MODL_delete_list(&list);
}

TEST_F(ListTest, DeletingAListFreesEveryNode) {
    long before = HOST_TEST_live_blocks();
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    for (zy_tag_t t = 1; t <= 100; ++t) ASSERT_EQ(0, ZY_MODL_put_list_item(list, t));
    EXPECT_EQ(before + 100, HOST_TEST_live_blocks());
    EXPECT_EQ(0, ZY_MODL_delete_list(&list));
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
}

// A list that is not the host's (on the caller's stack, or already deleted)
// is refused before it is read or freed.
TEST_F(ListTest, ForeignAndDeletedListsAreRefused) {
    zy_list_t on_stack = {5, nullptr};
    int count = -1;
    zy_tag_t t = 99;
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_put_list_item(&on_stack, 6));
    EXPECT_EQ(nullptr, on_stack.next);
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_ask_list_count(&on_stack, &count));
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_ask_list_item(&on_stack, 0, &t));
    zy_list_p_t p = &on_stack;
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_delete_list(&p));
    EXPECT_EQ(&on_stack, p);
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_delete_list_item(&p, 5));

    zy_list_p_t list = list_of({1, 2});
    zy_list_p_t stale = list;
    ASSERT_EQ(0, ZY_MODL_delete_list(&list));
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_ask_list_count(stale, &count));
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_delete_list(&stale));
    EXPECT_EQ(0, HOST_TEST_foreign_frees());
}

TEST_F(ListTest, AllocationFailureGivesTheListCode) {
    zy_list_p_t list = reinterpret_cast<zy_list_p_t>(1);
    HOST_TEST_fail_service("SM_alloc_persistent", 3000002, 1);
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_create_list(&list));
    EXPECT_EQ(nullptr, list);
    list = list_of({1});
    HOST_TEST_fail_service("SM_alloc_persistent", 3000002, 1);
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_put_list_item(list, 2));
    EXPECT_EQ((Tags{1}), items_of(list));
    ZY_MODL_delete_list(&list);
}

TEST(ListNoInit, ListsNeedNoInitialisation) {
    long before = HOST_TEST_live_blocks();
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    EXPECT_EQ(0, ZY_MODL_put_list_item(list, 3));
    EXPECT_EQ(0, ZY_MODL_delete_list_item(&list, 3));
    EXPECT_EQ(0, ZY_MODL_delete_list(&list));
    string_list sl;
    ZY_MODL_init_string_list(&sl);
    ZY_MODL_create_string_list(1, 1, &sl);
    ZY_MODL_free_string_list(&sl);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
}

struct CodeText {
    int code;
    const char* text;
};
class ListCodeTextTest : public ZyTest, public ::testing::WithParamInterface<CodeText> {};

TEST_P(ListCodeTextTest, CodeHasItsText) { EXPECT_EQ(GetParam().text, fail_text(GetParam().code)); }

INSTANTIATE_TEST_SUITE_P(Codes, ListCodeTextTest,
                         ::testing::Values(CodeText{875005, "The list is empty"},
                                           CodeText{875009, "The list is NULL"},
                                           CodeText{875010, "The list index is negative"},
                                           CodeText{875011, "The list index is beyond the end of the list"},
                                           CodeText{875164, "The object is not in the list"},
                                           CodeText{875387, "Invalid object list"}));

// ---- loop lists ---------------------------------------------------------------

namespace {
// Three loops in one block, as the face-loop inquiry hands them out.
zy_loop_list_p_t three_loops() {
    int status = -1;
    auto* block = static_cast<zy_loop_list_p_t>(ZY_allocate_memory(3 * sizeof(zy_loop_list_t), &status));
    EXPECT_EQ(0, status);
    const Tags edges[3] = {{11, 12, 13}, {21, 22}, {31, 32, 33, 34}};
    for (int i = 0; i < 3; ++i) {
        block[i].loop_type = i + 1;
        block[i].edges = list_of(edges[i]);
        block[i].next = i < 2 ? &block[i + 1] : nullptr;
    }
    return block;
}
}  // namespace

TEST_F(ListTest, LoopListOfThreeLoops) {
    long before = HOST_TEST_live_blocks();
    zy_loop_list_p_t loops = three_loops();
    int count = -1;
    EXPECT_EQ(0, ZY_MODL_ask_loop_list_count(loops, &count));
    EXPECT_EQ(3, count);
    int type = 0;
    zy_list_p_t edges = nullptr;
    EXPECT_EQ(0, ZY_MODL_ask_loop_list_item(loops, 2, &type, &edges));
    EXPECT_EQ(3, type);
    EXPECT_EQ((Tags{31, 32, 33, 34}), items_of(edges));
    EXPECT_EQ(ZY_MODL_ERR_INDEX_BEYOND_END, ZY_MODL_ask_loop_list_item(loops, 3, &type, &edges));
    EXPECT_EQ(ZY_MODL_ERR_NEGATIVE_INDEX, ZY_MODL_ask_loop_list_item(loops, -1, &type, &edges));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL_ask_loop_list_item(loops, 0, nullptr, &edges));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_MODL_ask_loop_list_item(loops, 0, &type, nullptr));
    EXPECT_EQ(0, ZY_MODL_delete_loop_list(&loops));
    EXPECT_EQ(nullptr, loops);
    EXPECT_EQ(before, HOST_TEST_live_blocks()) << "every edge list and the block are freed";
}

TEST_F(ListTest, NullAndForeignLoopLists) {
    int count = -1, type = 0;
    zy_list_p_t edges = nullptr;
    EXPECT_EQ(ZY_MODL_ERR_NULL_LIST, ZY_MODL_ask_loop_list_count(nullptr, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(ZY_MODL_ERR_NULL_LIST, ZY_MODL_ask_loop_list_item(nullptr, 0, &type, &edges));
    zy_loop_list_p_t none = nullptr;
    EXPECT_EQ(0, ZY_MODL_delete_loop_list(&none));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_delete_loop_list(nullptr));

    zy_loop_list_t on_stack = {1, nullptr, nullptr};
    zy_loop_list_p_t p = &on_stack;
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_ask_loop_list_count(p, &count));
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_delete_loop_list(&p));
    EXPECT_EQ(&on_stack, p);
}

// An edge list that is not the host's stops the delete before anything is
// freed.
TEST_F(ListTest, LoopListWithBadEdgeListIsLeftWhole) {
    zy_loop_list_p_t loops = three_loops();
    zy_list_t on_stack = {7, nullptr};
    zy_list_p_t real = loops[1].edges;
    loops[1].edges = &on_stack;
    long before = HOST_TEST_live_blocks();
    EXPECT_EQ(ZY_MODL_ERR_LIST_FAILURE, ZY_MODL_delete_loop_list(&loops));
    EXPECT_EQ(before, HOST_TEST_live_blocks());
    ASSERT_NE(nullptr, loops);
    loops[1].edges = real;
    EXPECT_EQ(0, ZY_MODL_delete_loop_list(&loops));
}

// A host block too small for a node is refused before it is read: a one-byte
// block as an object list or a loop list, an object list (a smaller node) as
// a loop list, and a loop list whose later node is not a node of its block.
TEST_F(ListTest, HostBlocksTooSmallForANodeAreRefused) {
    constexpr int failure = ZY_MODL_ERR_LIST_FAILURE;
    int status = -1, count = -1, type = 0;
    zy_tag_t tag = 0;
    zy_list_p_t edges = nullptr;
    void* byte = ZY_allocate_memory(1, &status);
    ASSERT_EQ(0, status);
    auto small = static_cast<zy_list_p_t>(byte);
    EXPECT_EQ(failure, ZY_MODL_ask_list_count(small, &count));
    EXPECT_EQ(failure, ZY_MODL_ask_list_item(small, 0, &tag));
    EXPECT_EQ(failure, ZY_MODL_put_list_item(small, 5));
    zy_list_p_t list = small;
    EXPECT_EQ(failure, ZY_MODL_delete_list(&list));
    EXPECT_EQ(small, list);

    zy_list_p_t objects = list_of({11});
    auto small_loops = static_cast<zy_loop_list_p_t>(byte);
    for (zy_loop_list_p_t loops : {small_loops, reinterpret_cast<zy_loop_list_p_t>(objects)}) {
        EXPECT_EQ(failure, ZY_MODL_ask_loop_list_count(loops, &count));
        EXPECT_EQ(failure, ZY_MODL_ask_loop_list_item(loops, 0, &type, &edges));
        zy_loop_list_p_t kept = loops;
        EXPECT_EQ(failure, ZY_MODL_delete_loop_list(&kept));
        EXPECT_EQ(loops, kept);
    }

    zy_loop_list_p_t loops = three_loops();
    zy_loop_list_p_t second = loops[0].next;
    long before = HOST_TEST_live_blocks();
    for (zy_loop_list_p_t bad : {small_loops, reinterpret_cast<zy_loop_list_p_t>(reinterpret_cast<char*>(second) + 4),
                                 &loops[0]}) {
        loops[0].next = bad;  // outside the block, between nodes, a loop
        EXPECT_EQ(failure, ZY_MODL_ask_loop_list_count(loops, &count));
        EXPECT_EQ(failure, ZY_MODL_ask_loop_list_item(loops, 1, &type, &edges));
        zy_loop_list_p_t kept = loops;
        EXPECT_EQ(failure, ZY_MODL_delete_loop_list(&kept));
        EXPECT_EQ(before, HOST_TEST_live_blocks());
    }
    loops[0].next = second;
    EXPECT_EQ(0, ZY_MODL_delete_loop_list(&loops));
    EXPECT_EQ(0, ZY_MODL_delete_list(&objects));
    ZY_free(byte);
}

// ---- string lists -------------------------------------------------------------

TEST_F(ListTest, FreeingAFreshStringListFreesNothing) {
    string_list sl;
    ZY_MODL_init_string_list(&sl);
    long before = HOST_TEST_live_blocks();
    ZY_MODL_free_string_list(&sl);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
    EXPECT_EQ(0, sl.count);
    EXPECT_EQ(nullptr, sl.sizes);
    EXPECT_EQ(nullptr, sl.directions);
    EXPECT_EQ(nullptr, sl.objects);
    EXPECT_EQ(0, HOST_TEST_foreign_frees());
}

TEST_F(ListTest, StringListHoldsStringsAndDirections) {
    long before = HOST_TEST_live_blocks();
    string_list sl;
    ZY_MODL_init_string_list(&sl);
    ZY_MODL_create_string_list(2, 5, &sl);
    ASSERT_EQ(2, sl.count);
    ASSERT_NE(nullptr, sl.sizes);
    ASSERT_NE(nullptr, sl.directions);
    ASSERT_NE(nullptr, sl.objects);
    sl.sizes[0] = 2;
    sl.sizes[1] = 3;
    sl.directions[0] = 1;
    sl.directions[1] = -1;
    for (int i = 0; i < 5; ++i) sl.objects[i] = static_cast<zy_tag_t>(100 + i);
    EXPECT_EQ(before + 3, HOST_TEST_live_blocks());
    ZY_MODL_free_string_list(&sl);
    EXPECT_EQ(0, sl.count);
    EXPECT_EQ(nullptr, sl.objects);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
}

TEST_F(ListTest, StringListSurvivesBadRequests) {
    long before = HOST_TEST_live_blocks();
    ZY_MODL_create_string_list(2, 2, nullptr);
    ZY_MODL_init_string_list(nullptr);
    ZY_MODL_free_string_list(nullptr);
    string_list sl;
    ZY_MODL_create_string_list(-1, 4, &sl);
    EXPECT_EQ(0, sl.count);
    EXPECT_EQ(nullptr, sl.sizes);
    HOST_TEST_fail_service("SM_alloc", 3000002, 1);
    ZY_MODL_create_string_list(2, 4, &sl);
    EXPECT_EQ(0, sl.count);
    EXPECT_EQ(nullptr, sl.objects);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
}
}  // namespace zyt_list_test
