#include "host/sm/sm.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/error/error.h"
#include "host/log.h"
#include "host/reset.h"
#include "host/testing.h"

namespace {
struct Blocks {
    // The table's own nodes come from a pool, not from malloc: a block
    // handed out and given back costs one malloc and one free, and lists
    // of many small blocks do not churn the heap twice over.
    std::pmr::unsynchronized_pool_resource pool;
    std::pmr::unordered_map<const void*, size_t> live{&pool};  // block -> size
    long foreign_frees = 0;
    // Marks: each temporary block (SM_alloc) taken while a mark is set is
    // noted with the innermost mark, and forgotten when it is freed.
    std::vector<int> marks;
    int last_mark = 0;
    std::pmr::unordered_map<const void*, int> marked{&pool};  // block -> mark
};
Blocks& blocks() {
    static Blocks* b = new Blocks;  // outlives every static destructor that frees
    return *b;
}

void* take(size_t bytes, const char* service, bool temporary = false) {
    HOST__check_fault(service);
    // Every block has at least one byte, so that size 0 still gives a block.
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) ERROR_raise("sm", __LINE__, ERROR_no_memory_code, "%s: cannot allocate %zu bytes", service, bytes);
    blocks().live.emplace(p, bytes);
    if (temporary && !blocks().marks.empty()) blocks().marked[p] = blocks().marks.back();
    return p;
}

// Pops the marks down to and with `mark`; false when it is not set.
bool sm_pop_marks(int mark, std::vector<int>* popped) {
    auto& marks = blocks().marks;
    auto it = std::find(marks.begin(), marks.end(), mark);
    if (it == marks.end()) return false;
    popped->assign(it, marks.end());
    marks.erase(it, marks.end());
    return true;
}
}  // namespace

int SM_set_mark() {
    auto& b = blocks();
    b.last_mark = b.last_mark == INT_MAX ? 1 : b.last_mark + 1;
    b.marks.push_back(b.last_mark);
    return b.last_mark;
}

void SM_free_to_mark(int mark) {
    std::vector<int> popped;
    if (!sm_pop_marks(mark, &popped)) return;
    auto& b = blocks();
    std::vector<const void*> doomed;
    for (const auto& m : b.marked)
        if (std::find(popped.begin(), popped.end(), m.second) != popped.end()) doomed.push_back(m.first);
    for (const void* p : doomed) SM_free(const_cast<void*>(p));
}

void SM_drop_mark(int mark) {
    std::vector<int> popped;
    if (!sm_pop_marks(mark, &popped)) return;
    auto& b = blocks();
    for (auto it = b.marked.begin(); it != b.marked.end();)
        it = std::find(popped.begin(), popped.end(), it->second) != popped.end() ? b.marked.erase(it) : std::next(it);
}

void* SM_alloc(size_t bytes) { return take(bytes, "SM_alloc", true); }
void* SM_alloc_persistent(size_t bytes) { return take(bytes, "SM_alloc_persistent"); }

void* SM_realloc_persistent(void* block, size_t bytes) {
    if (!block) return take(bytes, "SM_realloc_persistent");
    HOST__check_fault("SM_realloc_persistent");
    auto& live = blocks().live;
    auto it = live.find(block);
    if (it == live.end())
        ERROR_raise("sm", __LINE__, ERROR_bad_argument_code, "SM_realloc_persistent: not a host block");
    void* p = std::realloc(block, bytes ? bytes : 1);
    if (!p) ERROR_raise("sm", __LINE__, ERROR_no_memory_code, "SM_realloc_persistent: cannot allocate %zu bytes", bytes);
    live.erase(it);
    blocks().marked.erase(block);  // grown, it is persistent
    live.emplace(p, bytes);
    return p;
}

char* SM_string_copy(const char* text) {
    if (!text) text = "";
    size_t n = std::strlen(text);
    char* p = static_cast<char*>(take(n + 1, "SM_string_copy"));
    std::memcpy(p, text, n + 1);
    return p;
}

namespace {
size_t sm_product(size_t count, size_t size, const char* service) {
    size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes))
        ERROR_raise("sm", __LINE__, ERROR_no_memory_code, "%s: %zu elements of %zu bytes overflow", service, count, size);
    return bytes;
}
// Grows or shrinks a live block, zero-filling the new space; the block
// stays under its mark when `temporary`, else it becomes persistent.
void* sm_resize(void* block, size_t count, size_t size, bool temporary, const char* service) {
    size_t bytes = sm_product(count, size, service);
    if (!block) {
        void* p = take(bytes, service, temporary);
        std::memset(p, 0, bytes);
        return p;
    }
    HOST__check_fault(service);
    auto& b = blocks();
    auto it = b.live.find(block);
    if (it == b.live.end()) ERROR_raise("sm", __LINE__, ERROR_bad_argument_code, "%s: not a host block", service);
    size_t old = it->second;
    void* p = std::realloc(block, bytes ? bytes : 1);
    if (!p) ERROR_raise("sm", __LINE__, ERROR_no_memory_code, "%s: cannot allocate %zu bytes", service, bytes);
    b.live.erase(it);
    int mark = 0;
    auto m = b.marked.find(block);
    if (m != b.marked.end()) {
        mark = m->second;
        b.marked.erase(m);
    }
    b.live.emplace(p, bytes);
    if (temporary && mark != 0) b.marked[p] = mark;
    if (bytes > old) std::memset(static_cast<char*>(p) + old, 0, bytes - old);
    return p;
}
}  // namespace

void* SM_calloc(size_t count, size_t size) {
    size_t bytes = sm_product(count, size, "SM_calloc");
    void* p = take(bytes, "SM_calloc", true);
    std::memset(p, 0, bytes);
    return p;
}
void* SM_calloc_persistent(size_t count, size_t size) {
    size_t bytes = sm_product(count, size, "SM_calloc_persistent");
    void* p = take(bytes, "SM_calloc_persistent");
    std::memset(p, 0, bytes);
    return p;
}
void* SM_crealloc(void* block, size_t count, size_t size) { return sm_resize(block, count, size, true, "SM_crealloc"); }
void* SM_crealloc_persistent(void* block, size_t count, size_t size) {
    return sm_resize(block, count, size, false, "SM_crealloc_persistent");
}
char* SM_string_copy_persistent(const char* text) {
    if (!text) text = "";
    size_t n = std::strlen(text);
    char* p = static_cast<char*>(take(n + 1, "SM_string_copy_persistent"));
    std::memcpy(p, text, n + 1);
    return p;
}

char* SM_sprintf(const char* format, ...) {
    va_list ap, copy;
    va_start(ap, format);
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) n = 0;
    char* p = static_cast<char*>(take(static_cast<size_t>(n) + 1, "SM_sprintf"));
    std::vsnprintf(p, static_cast<size_t>(n) + 1, format, ap);
    va_end(ap);
    return p;
}

void SM_free(void* block) {
    if (!block) return;
    auto& live = blocks().live;
    auto it = live.find(block);
    if (it == live.end()) {
        ++blocks().foreign_frees;
        HOST_log_printf("SM_free: %p is not a block of the host allocator; ignored\n", block);
        return;
    }
    live.erase(it);
    if (!blocks().marked.empty()) blocks().marked.erase(block);
    std::free(block);
}

bool SM_is_host_block(const void* block) { return block && blocks().live.count(block) != 0; }

bool SM_ask_block_size(const void* block, size_t* bytes) {
    if (!block) return false;
    auto it = blocks().live.find(block);
    if (it == blocks().live.end()) return false;
    if (bytes) *bytes = it->second;
    return true;
}

long HOST_TEST_live_blocks() { return static_cast<long>(blocks().live.size()); }
long HOST_TEST_foreign_frees() { return blocks().foreign_frees; }

void SM_ask_usage(long* blocks_out, long long* bytes_out) {
    const auto& live = blocks().live;
    long long bytes = 0;
    for (const auto& b : live) bytes += static_cast<long long>(b.second);
    if (blocks_out) *blocks_out = static_cast<long>(live.size());
    if (bytes_out) *bytes_out = bytes;
}

namespace {
// Live blocks are not freed: the reset counts them as left behind.  A mark
// still set is named: a call that took one did not give it back.
void sm_left(std::vector<std::string>* out) {
    for (int m : blocks().marks) out->push_back("temporary-memory mark " + std::to_string(m) + " still set");
}
void sm_reset_counters() {
    blocks().foreign_frees = 0;
    blocks().marks.clear();
    blocks().marked.clear();
}
const HOST_reset_registration sm_registration{{"allocator", HOST_RESET_objects, sm_left, sm_reset_counters}};
}  // namespace
