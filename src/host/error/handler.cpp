// The host's error handlers (handler.h): a stack of registrations, the
// latest failure code, and the counts the tests read.
#include "host/error/handler.h"

#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/testing.h"

namespace {

struct Registration {
    int mark;
    ERROR_handler_fn_t handler;
    struct __jmp_buf_tag* buffer;  // null: a protected section of the interface
};

// The registrations, innermost last: the first kHandlersReserved in a fixed
// array (registering never allocates), deeper ones in `more`.
struct Handlers {
    Registration fixed[kHandlersReserved];
    std::vector<Registration> more;
    size_t depth = 0;
    int next_mark = 1;  // never reset: marks are not reused
    int failure_code = 0;
    bool acknowledged = true;
    HOST_TEST_error_handlers_s counts{};

    Registration& at(size_t i) { return i < kHandlersReserved ? fixed[i] : more[i - kHandlersReserved]; }
    __attribute__((noinline)) void push(const Registration& r) {
        if (depth < kHandlersReserved)
            fixed[depth] = r;
        else
            more.push_back(r);
        ++depth;
    }
    // Keeps the first `n`.
    void cut(size_t n) {
        depth = n;
        if (more.size() > (n > kHandlersReserved ? n - kHandlersReserved : 0))
            more.resize(n > kHandlersReserved ? n - kHandlersReserved : 0);
    }
    __attribute__((noinline)) void erase(size_t i) {
        for (size_t j = i; j + 1 < depth; ++j) at(j) = at(j + 1);
        cut(depth - 1);
    }
};

// Constant-initialised, so usable from any static initialiser.
Handlers g_handlers;
inline Handlers& handlers() { return g_handlers; }

void drop_from(size_t index) {
    auto& h = handlers();
    h.counts.dropped += static_cast<int>(h.depth - index);
    h.cut(index);
}

void handler_left(std::vector<std::string>* out) {
    auto& h = handlers();
    for (size_t i = 0; i < h.depth; ++i) {
        const Registration& r = h.at(i);
        out->push_back(std::string("error handler registered: mark ") + std::to_string(r.mark) +
                       (r.buffer ? " (program's buffer)" : " (interface section)"));
    }
}

void handler_reset() {
    auto& h = handlers();
    h.cut(0);
    h.failure_code = 0;
    h.acknowledged = true;
    h.counts = HOST_TEST_error_handlers_s{};
}

const HOST_reset_registration handler_registration{{"error handlers", HOST_RESET_service, handler_left, handler_reset}};

}  // namespace

extern "C" int ERROR_set_handler(ERROR_handler_fn_t handler, struct __jmp_buf_tag* buffer) {
    auto& h = handlers();
    int mark = h.next_mark;
    // Past the last positive mark the count starts again at 1; a process
    // would need 2^31 registrations to get there.
    h.next_mark = mark == 0x7fffffff ? 1 : mark + 1;
    ++h.counts.registered;
    if (__builtin_expect(h.depth < kHandlersReserved, 1))
        h.fixed[h.depth++] = Registration{mark, handler, buffer};
    else
        h.push(Registration{mark, handler, buffer});
    return mark;
}

extern "C" void ERROR_cancel_handler(int mark) {
    auto& h = handlers();
    // Nearly always the innermost, within the fixed room.
    if (__builtin_expect(h.depth > 0 && h.depth <= kHandlersReserved && h.fixed[h.depth - 1].mark == mark, 1)) {
        --h.depth;
        ++h.counts.cancelled;
        return;
    }
    for (size_t i = h.depth; i-- > 0;) {
        if (h.at(i).mark == mark) {
            h.erase(i);
            ++h.counts.cancelled;
            return;
        }
    }
    ++h.counts.unknown_cancels;
}

extern "C" int ERROR_ask_failure_code(void) { return handlers().failure_code; }

extern "C" void ERROR_acknowledge_handled(void) {
    auto& h = handlers();
    h.acknowledged = true;
    ++h.counts.acknowledged;
}

extern "C" void ERROR__return_through_handler(int mark, int code) {
    auto& h = handlers();
    for (size_t i = h.depth; i-- > 0;) {
        if (h.at(i).mark == mark) {
            drop_from(i);
            break;
        }
    }
    ERROR__note_failure_code(code);
}

extern "C" void ERROR__note_failure_code(int code) {
    auto& h = handlers();
    h.failure_code = code;
    h.acknowledged = false;
    h.counts.last_code = code;
}

extern "C" int ERROR__ask_innermost_handler(struct __jmp_buf_tag** buffer, ERROR_handler_fn_t* handler) {
    auto& h = handlers();
    if (h.depth == 0) {
        if (buffer) *buffer = nullptr;
        if (handler) *handler = nullptr;
        return 0;
    }
    const Registration& r = h.at(h.depth - 1);
    if (buffer) *buffer = r.buffer;
    if (handler) *handler = r.handler;
    return r.mark;
}

extern "C" int ERROR__drop_handlers_after(int mark) {
    auto& h = handlers();
    size_t keep = h.depth;
    while (keep > 0 && h.at(keep - 1).mark > mark) --keep;
    int n = static_cast<int>(h.depth - keep);
    if (n > 0) drop_from(keep);
    return n;
}

extern "C" void ERROR_reraise(void) {
    ERROR_raise("error", 0, handlers().failure_code, "failure passed on to the next handler");
}

void HOST_TEST_ask_error_handlers(HOST_TEST_error_handlers_s* out) {
    if (!out) return;
    auto& h = handlers();
    *out = h.counts;
    out->live = static_cast<int>(h.depth);
    out->last_code = h.failure_code;
    out->pending = h.acknowledged ? 0 : 1;
}
