#include "host/sysinfo/sysinfo.h"

#include <dirent.h>
#include <execinfo.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/fs/cfi.h"
#include "host/log.h"
#include "host/sm/sm.h"
#include "host/testing.h"

namespace {

const utsname& machine() {
    static utsname u = [] {
        utsname n;
        if (uname(&n) != 0) std::memset(&n, 0, sizeof n);
        return n;
    }();
    return u;
}

}  // namespace

// ---- machine and session facts -------------------------------------------

const char* MACH_ask_user_name() {
    static const auto& name = *new std::string([] {
        std::vector<char> buf(16384);
        passwd pw;
        passwd* found = nullptr;
        if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name)
            return std::string(found->pw_name);
        const char* env = std::getenv("USER");
        return std::string(env ? env : "");
    }());
    return name.c_str();
}

const char* MACH_ask_node_name() { return machine().nodename; }
const char* MACH_ask_machine_type() { return machine().machine; }
const char* MACH_ask_os_name() { return machine().sysname; }
const char* MACH_ask_os_version() { return machine().release; }

uint32_t MACH_ask_physical_memory() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long page = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || page <= 0) return 0;
    unsigned long long mb = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(page) >> 20;
    return mb > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(mb);
}

void DATE_decode_local_time(DATE_decoded_s* date) {
    if (!date) return;
    time_t now = time(nullptr);
    tm t;
    localtime_r(&now, &t);
    *date = DATE_decoded_s{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void DATE_to_string(const DATE_decoded_s* date, int with_time, char buffer[128]) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!buffer) return;
    if (!date || date->month < 1 || date->month > 12) {
        buffer[0] = '\0';
        return;
    }
    if (with_time)
        std::snprintf(buffer, 128, "%02d-%s-%04d %02d:%02d:%02d", date->day, months[date->month - 1], date->year,
                      date->hour, date->minute, date->second);
    else
        std::snprintf(buffer, 128, "%02d-%s-%04d", date->day, months[date->month - 1], date->year);
}

namespace {
std::vector<std::string>& bundles() {
    static auto& b = *new std::vector<std::string>;
    return b;
}
}  // namespace

void JAM_ask_bundles_in_use(char*** out, int* count) {
    if (out) *out = nullptr;
    if (count) *count = 0;
    if (!out || !count || bundles().empty()) return;
    const auto& b = bundles();
    char** array = static_cast<char**>(SM_alloc(sizeof(char*) * b.size()));
    size_t made = 0;
    try {
        for (; made < b.size(); ++made) array[made] = SM_string_copy(b[made].c_str());
    } catch (...) {
        JAM_free_bundles(array, static_cast<int>(made));
        throw;
    }
    *out = array;
    *count = static_cast<int>(b.size());
}

void JAM_free_bundles(char** array, int count) {
    if (!array) return;
    for (int i = 0; i < count; ++i) SM_free(array[i]);
    SM_free(array);
}

void HOST_TEST_set_bundles(const std::vector<std::string>& b) { bundles() = b; }

// ---- timers ----------------------------------------------------------------

namespace {
struct Reading {
    double cpu, sys, real;
};
Reading now_reading() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    double user = u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6;
    double sys = u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
    return Reading{user + sys, sys, ts.tv_sec + ts.tv_nsec * 1e-9};
}
struct Timer {
    Reading start, last;
};
std::vector<Timer>& timers() {  // timer n is timers()[n - 1]
    static auto& t = *new std::vector<Timer>;
    return t;
}
}  // namespace

uint16_t CLOCK_create_timer(int) {
    HOST__check_fault("CLOCK_create_timer");
    auto& t = timers();
    if (t.size() >= UINT16_MAX) ERROR_raise("clock", __LINE__, ERROR_no_memory_code, "CLOCK_create_timer: no timer left");
    Reading r = now_reading();
    t.push_back(Timer{r, r});
    return static_cast<uint16_t>(t.size());
}

void CLOCK_read_timer(uint16_t timer, int option, double reading[3]) {
    HOST__check_fault("CLOCK_read_timer");
    auto& t = timers();
    if (timer == 0 || timer > t.size())
        ERROR_raise("clock", __LINE__, ERROR_bad_argument_code, "CLOCK_read_timer: no timer %u", timer);
    if (option != 1 && option != 2)
        ERROR_raise("clock", __LINE__, ERROR_bad_argument_code, "CLOCK_read_timer: bad option %d", option);
    Timer& tm = t[timer - 1];
    Reading r = now_reading();
    const Reading& from = option == 1 ? tm.last : tm.start;
    if (reading) {
        reading[0] = r.cpu - from.cpu;
        reading[1] = r.sys - from.sys;
        reading[2] = r.real - from.real;
    }
    tm.last = r;
}

// ---- memory and process statistics -----------------------------------------

namespace {
// The fields of /proc/self/status, in kilobytes; 0 when absent.
long long proc_status_kb(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long long value = 0;
    size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            value = std::strtoll(line + n + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return value;
}

long long major_faults() {
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return 0;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    // The command name may hold blanks: count fields after its closing bracket.
    const char* p = std::strrchr(buf, ')');
    if (!p) return 0;
    // Fields after the name: state(3) ppid pgrp session tty tpgid flags minflt cminflt majflt(12).
    int field = 2;
    for (; *p && field < 12; ++p)
        if (*p == ' ') ++field;
    return std::strtoll(p, nullptr, 10);
}

struct Pool {
    std::string name;
    bool has_name;
    BSM_pool_fn_t fn;  // null: the test values below
    BSM_pool_statistics_s values;
    int status;
    bool from_test;
};
std::vector<Pool>& pools() {
    static auto& p = *new std::vector<Pool>;
    return p;
}

int host_allocator_pool(BSM_pool_statistics_s* s) {
    long blocks = 0;
    long long bytes = 0;
    SM_ask_usage(&blocks, &bytes);
    s->live_blocks = blocks;
    s->peak_bytes = bytes;
    s->bytes_in_use = bytes;
    s->bytes_reserved = bytes;
    return 0;
}

void ensure_host_pools() {
    static bool done = false;
    if (done) return;
    done = true;
    pools().insert(pools().begin(), Pool{"SM", true, host_allocator_pool, {}, 0, false});
}
}  // namespace

void BSM_register_pool(const char* name, BSM_pool_fn_t statistics) {
    ensure_host_pools();
    pools().push_back(Pool{name ? name : "", name != nullptr, statistics, {}, 0, false});
}

void BSM_ask_statistics(BSM_statistics_s* stats) {
    HOST__check_fault("BSM_ask_statistics");
    if (!stats) return;
    long blocks = 0;
    long long bytes = 0;
    SM_ask_usage(&blocks, &bytes);
    stats->live_blocks = blocks;
    stats->virtual_bytes = proc_status_kb("VmSize") * 1024;
    stats->bytes_in_use = bytes;
    stats->peak_resident_bytes = proc_status_kb("VmHWM") * 1024;
    stats->resident_bytes = proc_status_kb("VmRSS") * 1024;
}

int BSM_next_pool(int pool) {
    ensure_host_pools();
    int n = static_cast<int>(pools().size());
    if (pool == BSM_no_pool) return n > 0 ? 0 : BSM_no_pool;
    if (pool < 0 || pool + 1 >= n) return BSM_no_pool;
    return pool + 1;
}

const char* BSM_ask_pool_name(int pool) {
    ensure_host_pools();
    if (pool < 0 || pool >= static_cast<int>(pools().size())) return nullptr;
    const Pool& p = pools()[pool];
    return p.has_name ? p.name.c_str() : nullptr;
}

int BSM_ask_pool_statistics(int pool, BSM_pool_statistics_s* stats) {
    ensure_host_pools();
    if (pool < 0 || pool >= static_cast<int>(pools().size()) || !stats) return BSM_no_statistics;
    Pool& p = pools()[pool];
    if (p.fn) return p.fn(stats);
    if (p.status != 0) return p.status;
    *stats = p.values;
    return 0;
}

BSM_process_statistics_s BSM_ask_process_statistics() {
    auto clamp = [](long long v) { return v < 0 ? 0u : v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v); };
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    long long cpu_ms = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000LL + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
    BSM_process_statistics_s s;
    s.words[0] = clamp(proc_status_kb("VmSize"));
    s.words[1] = clamp(proc_status_kb("VmRSS"));
    s.words[2] = clamp(proc_status_kb("VmPeak"));
    s.words[3] = clamp(proc_status_kb("VmHWM"));
    s.words[4] = clamp(major_faults());
    s.words[5] = clamp(cpu_ms);
    return s;
}

void HOST_TEST_add_memory_pool(const char* name, long long in_use, long long reserved, int status) {
    ensure_host_pools();
    Pool p{name ? name : "", name != nullptr, nullptr, {}, status, true};
    p.values.live_blocks = 0;
    p.values.peak_bytes = in_use;
    p.values.bytes_in_use = in_use;
    p.values.bytes_reserved = reserved;
    pools().push_back(p);
}

void HOST_TEST_clear_memory_pools() {
    auto& p = pools();
    p.erase(std::remove_if(p.begin(), p.end(), [](const Pool& x) { return x.from_test; }), p.end());
}

// ---- legal notice ----------------------------------------------------------

void LEGAL_output_copyright(void (*out)(const char* text)) {
    if (out) out("libzyhost, the stand-in host of libzyapi. All rights reserved by its authors.");
}

// ---- file search and subdirectories ------------------------------------------

bool QVOPEN_find_file(const char* name, const char*, const char* search, int, char path[260]) {
    HOST__check_fault("QVOPEN_find_file");
    if (!name || !search || !path)
        ERROR_raise("qvopen", __LINE__, ERROR_bad_argument_code, "QVOPEN_find_file: missing argument");
    // Only a plain name is looked for: no directory part can lead the search
    // out of the directories the caller listed.
    if (!*name || std::strchr(name, '/') || std::strchr(name, '\\') || std::strcmp(name, ".") == 0 ||
        std::strcmp(name, "..") == 0)
        ERROR_raise("qvopen", __LINE__, CFI_code_base + 4, "QVOPEN_find_file: \"%s\" is not a file name", name);
    path[0] = '\0';
    const char* p = search;
    while (true) {
        const char* end = p + std::strcspn(p, ":;");
        std::string dir(p, end);
        if (!dir.empty()) {
            std::string full = dir;
            if (full.back() != '/') full += '/';
            full += name;
            struct stat st;
            if (full.size() < QVOPEN_path_size && stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                std::memcpy(path, full.c_str(), full.size() + 1);
                return true;
            }
        }
        if (!*end) break;
        p = end + 1;
    }
    return false;
}

void QVOPEN_process_sub_directory(const char* directory, QVOPEN_dir_fn_t collect, void* data) {
    HOST__check_fault("QVOPEN_process_sub_directory");
    if (!directory || !collect)
        ERROR_raise("qvopen", __LINE__, ERROR_bad_argument_code, "QVOPEN_process_sub_directory: missing argument");
    DIR* d = opendir(directory);
    if (!d) ERROR_raise("qvopen", __LINE__, CFI_code_base + 10, "cannot read directory \"%s\"", directory);
    std::vector<std::string> names;
    std::string base = directory;
    if (!base.empty() && base.back() != '/') base += '/';
    while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        struct stat st;
        if (lstat((base + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names.push_back(e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
        if (collect(n.c_str(), data)) break;
        HOST__check_fault("QVOPEN_process_sub_directory.walk");
    }
}

// ---- system log ----------------------------------------------------------------

void ERROR_note_traceback(const char* file, int line, const char* message) {
    std::string text = message ? message : "";
    if (text.empty() || text.back() != '\n') text += '\n';
    text += "Traceback (";
    text += file ? file : "";
    text += ":" + std::to_string(line) + "):\n";
    void* frames[32];
    int n = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, n);
    for (int i = 1; i < n; ++i) {
        text += "  ";
        text += symbols ? symbols[i] : "?";
        text += '\n';
    }
    std::free(symbols);
    HOST_log_write(text);
}

namespace {
void reset_system() {
    bundles().clear();
    timers().clear();
    HOST_TEST_clear_memory_pools();
}
const HOST_reset_registration sysinfo_registration{{"system", HOST_RESET_service, nullptr, reset_system}};
}  // namespace
