#include "host/mach/mach.h"
#include "host/mach/thread_wait.h"

#include <atomic>
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "host/reset.h"
#include "host/testing.h"

int MACH__checking_level = 0;

namespace {
std::atomic<long> mach_thread_waits{0};
}  // namespace

void MACH_note_thread_wait() { mach_thread_waits.fetch_add(1, std::memory_order_relaxed); }
long HOST_TEST_thread_waits() { return mach_thread_waits.load(std::memory_order_relaxed); }

namespace {
std::set<std::string>& flags() {
    static auto& f = *new std::set<std::string>;
    return f;
}
std::vector<std::string>& mach_tokens() {
    static auto& t = *new std::vector<std::string>;
    return t;
}
std::string& program_name() {
    static auto& n = *new std::string(program_invocation_short_name);
    return n;
}
}  // namespace

int RDEBUG_ask_flag(const char* name, int) { return name && flags().count(name) ? 1 : 0; }

void RDEBUG_register_token(const char* name) {
    if (name) mach_tokens().push_back(name);
}

const char* MACH_ask_program_name() { return program_name().c_str(); }
void MACH_set_program_name(const char* name) { program_name() = name ? name : ""; }

void HOST_TEST_set_checking_level(int level) { MACH__checking_level = level; }
void HOST_TEST_set_debug_flag(const char* name, int on) {
    if (!name) return;
    if (on)
        flags().insert(name);
    else
        flags().erase(name);
}
std::vector<std::string> HOST_TEST_registered_tokens() { return mach_tokens(); }
void HOST_TEST_set_program_name(const char* name) { MACH_set_program_name(name); }

namespace {
void reset_mach() {
    MACH__checking_level = 0;
    flags().clear();
    mach_tokens().clear();
    program_name() = program_invocation_short_name;
}
const HOST_reset_registration mach_registration{{"mach", HOST_RESET_service, nullptr, reset_mach}};
}  // namespace
