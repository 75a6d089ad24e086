// Memory handed to callers: allocation through the interface, resizing,
// giving blocks back, and what an exhausted allocator reports.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "fixture.h"
#include "host/error/error.h"
#include "host/sm/sm.h"

namespace zyt_memory_test {

using MemoryTest = ZyTest;

TEST_F(MemoryTest, AllocatedBlockIsTheCallersUntilFreed) {
    long before = HOST_TEST_live_blocks();
    int status = -1;
    void* p = ZY_allocate_memory(64, &status);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, status);
    std::memset(p, 0x5a, 64);
    EXPECT_EQ(before + 1, HOST_TEST_live_blocks());
    ZY_free(p);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
    EXPECT_EQ(0, HOST_TEST_foreign_frees());
}

TEST_F(MemoryTest, NullStatusGivesNullAndAllocatesNothing) {
    long before = HOST_TEST_live_blocks();
    EXPECT_EQ(nullptr, ZY_allocate_memory(64, nullptr));
    EXPECT_EQ(before, HOST_TEST_live_blocks());
}

TEST_F(MemoryTest, SizeZeroGivesABlock) {
    int status = -1;
    void* p = ZY_allocate_memory(0, &status);
    EXPECT_EQ(0, status);
    EXPECT_NE(nullptr, p);
    ZY_free(p);
}

TEST_F(MemoryTest, ReallocateKeepsTheContents) {
    int status = -1;
    char* p = static_cast<char*>(ZY_allocate_memory(4, &status));
    ASSERT_NE(nullptr, p);
    std::memcpy(p, "abc", 4);
    long live = HOST_TEST_live_blocks();
    char* q = static_cast<char*>(ZY_reallocate_memory(p, 4096, &status));
    ASSERT_NE(nullptr, q);
    EXPECT_EQ(0, status);
    EXPECT_STREQ("abc", q);
    EXPECT_EQ(live, HOST_TEST_live_blocks());
    ZY_free(q);
}

TEST_F(MemoryTest, ReallocateNullBlockAllocates) {
    int status = -1;
    void* p = ZY_reallocate_memory(nullptr, 8, &status);
    EXPECT_EQ(0, status);
    ASSERT_NE(nullptr, p);
    ZY_free(p);
}

TEST_F(MemoryTest, ReallocateToZeroFreesTheBlock) {
    int status = -1;
    void* p = ZY_allocate_memory(32, &status);
    long live = HOST_TEST_live_blocks();
    status = -1;
    EXPECT_EQ(nullptr, ZY_reallocate_memory(p, 0, &status));
    EXPECT_EQ(0, status);
    EXPECT_EQ(live - 1, HOST_TEST_live_blocks());
    EXPECT_FALSE(SM_is_host_block(p));
}

// The status pointer is required; without one the call does nothing at all
// rather than write through null, and the caller still owns the block.
TEST_F(MemoryTest, ReallocateWithNullStatusLeavesTheBlockAlone) {
    int status = -1;
    char* p = static_cast<char*>(ZY_allocate_memory(8, &status));
    ASSERT_NE(nullptr, p);
    std::memcpy(p, "kept", 5);
    long live = HOST_TEST_live_blocks();
    EXPECT_EQ(nullptr, ZY_reallocate_memory(p, 1024, nullptr));
    EXPECT_EQ(nullptr, ZY_reallocate_memory(p, 0, nullptr));
    EXPECT_EQ(live, HOST_TEST_live_blocks());
    EXPECT_TRUE(SM_is_host_block(p));
    EXPECT_STREQ("kept", p);
    ZY_free(p);
}

TEST_F(MemoryTest, ReallocateOfAForeignBlockIsRefused) {
    char stack_block[16] = "mine";
    int status = 0;
    EXPECT_EQ(nullptr, ZY_reallocate_memory(stack_block, 64, &status));
    EXPECT_EQ(ERROR_bad_argument_code, status);
    EXPECT_STREQ("mine", stack_block);
}

struct FaultCase {
    const char* service;
    int code;
    bool reallocate;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.service << " " << c.code; }
class AllocatorFailure : public ZyTest, public ::testing::WithParamInterface<FaultCase> {};
TEST_P(AllocatorFailure, GivesTheHostsCodeAndNull) {
    int status = 0;
    void* keep = nullptr;
    if (GetParam().reallocate) {
        keep = ZY_allocate_memory(8, &status);
        ASSERT_NE(nullptr, keep);
    }
    HOST_TEST_fail_service(GetParam().service, GetParam().code, 1);
    long live = HOST_TEST_live_blocks();
    void* p = GetParam().reallocate ? ZY_reallocate_memory(keep, 4096, &status) : ZY_allocate_memory(16, &status);
    EXPECT_EQ(nullptr, p);
    EXPECT_EQ(GetParam().code, status);
    EXPECT_EQ(live, HOST_TEST_live_blocks());
    // The original block survives a failed resize.
    if (keep) {
        EXPECT_TRUE(SM_is_host_block(keep));
    }
    ZY_free(keep);
}
INSTANTIATE_TEST_SUITE_P(Services, AllocatorFailure,
                         ::testing::Values(FaultCase{"SM_alloc_persistent", ERROR_no_memory_code, false},
                                           FaultCase{"SM_alloc_persistent", 641001, false},
                                           FaultCase{"SM_realloc_persistent", ERROR_no_memory_code, true}));

TEST(Memory, NotInitialisedGivesCodeAndNull) {
    long live = HOST_TEST_live_blocks();
    int status = -1;
    EXPECT_EQ(nullptr, ZY_allocate_memory(16, &status));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, status);
    status = -1;
    EXPECT_EQ(nullptr, ZY_reallocate_memory(nullptr, 16, &status));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, status);
    EXPECT_EQ(nullptr, ZY_allocate_memory(16, nullptr));
    EXPECT_EQ(live, HOST_TEST_live_blocks());
}

TEST(Memory, FreeWorksWithoutInitialisation) {
    const auto start = HOST_TEST_live_blocks();
    void* p = SM_alloc(8);
    ZY_free(p);
    ZY_free(nullptr);
    EXPECT_EQ(start, HOST_TEST_live_blocks());
    EXPECT_EQ(0, HOST_TEST_foreign_frees());
}

TEST(Memory, ForeignBlockIsNotFreed) {
    int on_stack = 0;
    ZY_free(&on_stack);
    EXPECT_EQ(1, HOST_TEST_foreign_frees());
}

namespace {
char** host_strings(int n) {
    char** a = static_cast<char**>(SM_alloc(sizeof(char*) * (n > 0 ? n : 1)));
    for (int i = 0; i < n; ++i) a[i] = SM_sprintf("string %d", i);
    return a;
}
}  // namespace

struct StringArrayCase {
    int made;     // strings in the array
    int n;        // count passed in
    long leftover;  // strings the call leaves to the caller
};
void PrintTo(const StringArrayCase& c, std::ostream* os) { *os << c.made << " strings, n " << c.n; }
class FreeStringArray : public ::testing::TestWithParam<StringArrayCase> {};
TEST_P(FreeStringArray, FreesTheFirstNStringsThenTheArray) {
    long start = HOST_TEST_live_blocks();
    char** a = host_strings(GetParam().made);
    std::vector<char*> rest(a + (GetParam().n > 0 ? GetParam().n : 0), a + GetParam().made);
    ZY_free_string_array(GetParam().n, a);
    EXPECT_EQ(start + GetParam().leftover, HOST_TEST_live_blocks());
    EXPECT_EQ(0, HOST_TEST_foreign_frees());
    for (char* s : rest) ZY_free(s);
    EXPECT_EQ(start, HOST_TEST_live_blocks());
}
INSTANTIATE_TEST_SUITE_P(Counts, FreeStringArray,
                         ::testing::Values(StringArrayCase{3, 3, 0}, StringArrayCase{0, 0, 0},
                                           StringArrayCase{3, 0, 3}, StringArrayCase{3, -4, 3},
                                           StringArrayCase{3, 1, 2}));

TEST(Memory, FreeStringArrayAcceptsNull) {
    ZY_free_string_array(0, nullptr);
    ZY_free_string_array(5, nullptr);
    ZY_free_string_array(-1, nullptr);
    EXPECT_EQ(0, HOST_TEST_foreign_frees());
}

TEST(Memory, FreeStringArraySkipsNullEntries) {
    const auto start = HOST_TEST_live_blocks();
    char** a = static_cast<char**>(SM_alloc(sizeof(char*) * 2));
    a[0] = nullptr;
    a[1] = SM_string_copy("x");
    ZY_free_string_array(2, a);
    EXPECT_EQ(start, HOST_TEST_live_blocks());
}

// Marks free the temporary blocks taken since they were set, never
// persistent ones, nor blocks freed (or grown) meanwhile; inner marks go
// with an outer one; a dropped mark keeps its blocks.
TEST(HostMemoryMarks, FreeToMarkAndDrop) {
    const long start = HOST_TEST_live_blocks();
    const int outer = SM_set_mark();
    void* a = SM_alloc(8);
    void* kept = SM_alloc_persistent(8);
    void* freed = SM_alloc(8);
    SM_free(freed);
    void* grown = SM_realloc_persistent(SM_alloc(4), 64);
    const int inner = SM_set_mark();
    void* b = SM_alloc(8);
    char* text = SM_string_copy("kept");
    EXPECT_EQ(start + 5, HOST_TEST_live_blocks());
    SM_free_to_mark(outer);
    EXPECT_FALSE(SM_is_host_block(a));
    EXPECT_FALSE(SM_is_host_block(b));
    EXPECT_TRUE(SM_is_host_block(kept));
    EXPECT_TRUE(SM_is_host_block(grown));
    EXPECT_TRUE(SM_is_host_block(text));
    SM_free_to_mark(inner);  // gone with the outer one: nothing happens
    EXPECT_EQ(start + 3, HOST_TEST_live_blocks());
    const int dropped = SM_set_mark();
    void* c = SM_alloc(8);
    SM_drop_mark(dropped);
    const int later = SM_set_mark();
    SM_free_to_mark(later);
    EXPECT_TRUE(SM_is_host_block(c));
    for (void* p : {c, kept, grown, static_cast<void*>(text)}) SM_free(p);
    EXPECT_EQ(start, HOST_TEST_live_blocks());
    SM_free_to_mark(12345);  // a mark never set
    EXPECT_EQ(start, HOST_TEST_live_blocks());
    (void)a;
    (void)b;
}

}  // namespace zyt_memory_test

namespace zyt_memory_test {

// The table of live blocks against a plain model: thousands of blocks of
// their own sizes taken, freed in a scattered order (so the table's runs
// are broken up and closed again many times), some resized, some under a
// mark; every block the model holds is the host's with its size, every one
// freed is not, and the mark frees exactly its own.
TEST(HostMemoryTable, KeepsEveryBlockThroughScatteredFrees) {
    const long start = HOST_TEST_live_blocks();
    std::map<void*, size_t> model;
    std::vector<void*> order;
    unsigned seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < 3000; ++i) {
            const size_t bytes = 1 + next() % 200;
            void* p = SM_alloc_persistent(bytes);
            model[p] = bytes;
            order.push_back(p);
        }
        for (size_t i = 0; i < order.size(); ++i) std::swap(order[i], order[next() % order.size()]);
        for (size_t i = 0; i < order.size() / 2; ++i) {
            void* p = order.back();
            order.pop_back();
            if (next() % 5 == 0) {
                void* q = SM_crealloc_persistent(p, 1, 300);
                model.erase(p);
                model[q] = 300;
                order.insert(order.begin(), q);
            } else {
                SM_free(p);
                EXPECT_FALSE(SM_is_host_block(p) && !model.count(p));
                model.erase(p);
            }
        }
        ASSERT_EQ(start + static_cast<long>(model.size()), HOST_TEST_live_blocks());
        for (const auto& [p, bytes] : model) {
            size_t size = 0;
            ASSERT_TRUE(SM_ask_block_size(p, &size));
            ASSERT_EQ(bytes, size);
        }
    }
    const int mark = SM_set_mark();
    std::vector<void*> temporary;
    for (int i = 0; i < 2000; ++i) temporary.push_back(SM_alloc(16));
    SM_free_to_mark(mark);
    for (void* p : temporary) EXPECT_FALSE(model.count(p) == 0 && SM_is_host_block(p));
    EXPECT_EQ(start + static_cast<long>(model.size()), HOST_TEST_live_blocks());
    for (const auto& [p, bytes] : model) SM_free(p);
    EXPECT_EQ(start, HOST_TEST_live_blocks());
    EXPECT_EQ(0, HOST_TEST_foreign_frees());
}

}  // namespace zyt_memory_test
