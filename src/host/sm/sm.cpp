#include "host/sm/sm.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/log.h"
#include "host/reset.h"
#include "host/testing.h"

namespace {
// A table keyed by block address, open addressing in one array (linear
// probing, deletion by shifting back, so no tombstones): every block
// handed out and given back is one insertion and one removal, which here
// cost no allocation and touch one or two cache lines.  No key is null.
template <class V>
class SmTable {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    V* find(const void* key) {
        if (size_ == 0) return nullptr;
        for (size_t i = home(key);; i = next(i)) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (!slots_[i].key) return nullptr;
        }
    }
    void put(const void* key, V value) {
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        size_t i = home(key);
        while (slots_[i].key && slots_[i].key != key) i = next(i);
        if (!slots_[i].key) ++size_;
        slots_[i] = {key, value};
    }
    bool erase(const void* key) {
        if (size_ == 0) return false;
        size_t i = home(key);
        while (slots_[i].key != key) {
            if (!slots_[i].key) return false;
            i = next(i);
        }
        // Later keys of the run move back into the hole unless their home
        // lies cyclically after it.
        for (size_t j = next(i); slots_[j].key; j = next(j)) {
            const size_t h = home(slots_[j].key);
            const bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = Slot();
        --size_;
        return true;
    }
    template <class F>
    void for_each(F f) const {
        for (const Slot& s : slots_)
            if (s.key) f(s.key, s.value);
    }
    void clear() {
        slots_.clear();
        size_ = 0;
        shift_ = 64;
    }

private:
    struct Slot {
        const void* key = nullptr;
        V value{};
    };
    size_t home(const void* key) const {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        const size_t capacity = old.empty() ? 64 : old.size() * 2;
        slots_.assign(capacity, Slot());
        shift_ = 64 - static_cast<unsigned>(__builtin_ctzll(capacity));
        size_ = 0;
        for (const Slot& s : old)
            if (s.key) put(s.key, s.value);
    }
    std::vector<Slot> slots_;
    size_t size_ = 0;
    unsigned shift_ = 64;
};

struct Blocks {
    SmTable<size_t> live;  // block -> size
    long foreign_frees = 0;
    // Marks: each temporary block (SM_alloc) taken while a mark is set is
    // noted with the innermost mark, and forgotten when it is freed.
    std::vector<int> marks;
    int last_mark = 0;
    SmTable<int> marked;  // block -> mark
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
    blocks().live.put(p, bytes);
    if (temporary && !blocks().marks.empty()) blocks().marked.put(p, blocks().marks.back());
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
    b.marked.for_each([&](const void* block, int m) {
        if (std::find(popped.begin(), popped.end(), m) != popped.end()) doomed.push_back(block);
    });
    for (const void* p : doomed) SM_free(const_cast<void*>(p));
}

void SM_drop_mark(int mark) {
    std::vector<int> popped;
    if (!sm_pop_marks(mark, &popped)) return;
    auto& b = blocks();
    std::vector<const void*> unmarked;
    b.marked.for_each([&](const void* block, int m) {
        if (std::find(popped.begin(), popped.end(), m) != popped.end()) unmarked.push_back(block);
    });
    for (const void* block : unmarked) b.marked.erase(block);
}

void* SM_alloc(size_t bytes) { return take(bytes, "SM_alloc", true); }
void* SM_alloc_persistent(size_t bytes) { return take(bytes, "SM_alloc_persistent"); }

void* SM_realloc_persistent(void* block, size_t bytes) {
    if (!block) return take(bytes, "SM_realloc_persistent");
    HOST__check_fault("SM_realloc_persistent");
    auto& live = blocks().live;
    if (!live.find(block))
        ERROR_raise("sm", __LINE__, ERROR_bad_argument_code, "SM_realloc_persistent: not a host block");
    void* p = std::realloc(block, bytes ? bytes : 1);
    if (!p) ERROR_raise("sm", __LINE__, ERROR_no_memory_code, "SM_realloc_persistent: cannot allocate %zu bytes", bytes);
    live.erase(block);
    blocks().marked.erase(block);  // grown, it is persistent
    live.put(p, bytes);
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
    const size_t* held = b.live.find(block);
    if (!held) ERROR_raise("sm", __LINE__, ERROR_bad_argument_code, "%s: not a host block", service);
    size_t old = *held;
    void* p = std::realloc(block, bytes ? bytes : 1);
    if (!p) ERROR_raise("sm", __LINE__, ERROR_no_memory_code, "%s: cannot allocate %zu bytes", service, bytes);
    b.live.erase(block);
    int mark = 0;
    if (const int* m = b.marked.find(block)) {
        mark = *m;
        b.marked.erase(block);
    }
    b.live.put(p, bytes);
    if (temporary && mark != 0) b.marked.put(p, mark);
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
    if (!blocks().live.erase(block)) {
        ++blocks().foreign_frees;
        HOST_log_printf("SM_free: %p is not a block of the host allocator; ignored\n", block);
        return;
    }
    if (!blocks().marked.empty()) blocks().marked.erase(block);
    std::free(block);
}

bool SM_is_host_block(const void* block) { return block && blocks().live.find(block) != nullptr; }

bool SM_ask_block_size(const void* block, size_t* bytes) {
    if (!block) return false;
    const size_t* size = blocks().live.find(block);
    if (!size) return false;
    if (bytes) *bytes = *size;
    return true;
}

long HOST_TEST_live_blocks() { return static_cast<long>(blocks().live.size()); }
long HOST_TEST_foreign_frees() { return blocks().foreign_frees; }

void SM_ask_usage(long* blocks_out, long long* bytes_out) {
    const auto& live = blocks().live;
    long long bytes = 0;
    live.for_each([&](const void*, size_t size) { bytes += static_cast<long long>(size); });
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
