#include "host/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "host/reset.h"
#include "host/testing.h"

namespace {
struct LogState {
    bool capturing = false;
    std::string captured;
    FILE* file = nullptr;
    bool file_opened = false;
};
LogState& log_state() {
    static auto& s = *new LogState;
    return s;
}
FILE* log_file() {
    LogState& s = log_state();
    if (!s.file_opened) {
        s.file_opened = true;
        const char* path = std::getenv("ZYHOST_LOG");
        if (path && *path) s.file = std::fopen(path, "a");
    }
    return s.file ? s.file : stderr;
}
}  // namespace

void HOST_log_write(const std::string& text) {
    LogState& s = log_state();
    if (s.capturing) {
        s.captured += text;
        return;
    }
    FILE* f = log_file();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fflush(f);
}

std::string HOST_log_file_name() {
    log_file();
    const char* path = std::getenv("ZYHOST_LOG");
    return log_state().file && path ? path : "/dev/stderr";
}

void HOST_log_printf(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    char buf[2048];
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    HOST_log_write(buf);
}

void HOST_TEST_capture_log(int on) {
    log_state().capturing = on != 0;
    log_state().captured.clear();
}

std::string HOST_TEST_take_log() {
    std::string out;
    out.swap(log_state().captured);
    return out;
}

namespace {
// The log file stays: it is chosen once per process.
void reset_capture() { HOST_TEST_capture_log(0); }
const HOST_reset_registration log_registration{{"log", HOST_RESET_service, nullptr, reset_capture}};
}  // namespace
