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

struct Handlers {
    Handlers() { stack.reserve(kHandlersReserved); }
    std::vector<Registration> stack;  // innermost last
    int next_mark = 1;                // never reset: marks are not reused
    int failure_code = 0;
    bool acknowledged = true;
    HOST_TEST_error_handlers_s counts{};
};

Handlers& handlers() {
    static Handlers h;
    return h;
}

void drop_from(size_t index) {
    auto& h = handlers();
    h.counts.dropped += static_cast<int>(h.stack.size() - index);
    h.stack.resize(index);
}

void left(std::vector<std::string>* out) {
    for (const auto& r : handlers().stack)
        out->push_back(std::string("error handler registered: mark ") + std::to_string(r.mark) +
                       (r.buffer ? " (program's buffer)" : " (interface section)"));
}

void reset() {
    auto& h = handlers();
    h.stack.clear();  // keeps the room reserved
    h.failure_code = 0;
    h.acknowledged = true;
    h.counts = HOST_TEST_error_handlers_s{};
}

const HOST_reset_registration registration{{"error handlers", HOST_RESET_service, left, reset}};

}  // namespace

extern "C" int ERROR_set_handler(ERROR_handler_fn_t handler, struct __jmp_buf_tag* buffer) {
    auto& h = handlers();
    int mark = h.next_mark;
    // Past the last positive mark the count starts again above the live ones;
    // a process would need 2^31 registrations to get there.
    h.next_mark = mark == 0x7fffffff ? 1 : mark + 1;
    h.stack.push_back(Registration{mark, handler, buffer});
    ++h.counts.registered;
    return mark;
}

extern "C" void ERROR_cancel_handler(int mark) {
    auto& h = handlers();
    // Nearly always the innermost: searched from the inside out.
    for (size_t i = h.stack.size(); i-- > 0;) {
        if (h.stack[i].mark == mark) {
            h.stack.erase(h.stack.begin() + static_cast<std::ptrdiff_t>(i));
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
    for (size_t i = h.stack.size(); i-- > 0;) {
        if (h.stack[i].mark == mark) {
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
    if (h.stack.empty()) {
        if (buffer) *buffer = nullptr;
        if (handler) *handler = nullptr;
        return 0;
    }
    const Registration& r = h.stack.back();
    if (buffer) *buffer = r.buffer;
    if (handler) *handler = r.handler;
    return r.mark;
}

extern "C" int ERROR__drop_handlers_after(int mark) {
    auto& h = handlers();
    size_t keep = h.stack.size();
    while (keep > 0 && h.stack[keep - 1].mark > mark) --keep;
    int n = static_cast<int>(h.stack.size() - keep);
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
    out->live = static_cast<int>(h.stack.size());
    out->last_code = h.failure_code;
    out->pending = h.acknowledged ? 0 : 1;
}
