#include "host/ldr/user_function.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/display/display.h"
#include "host/error/error.h"
#include "host/ldr/ldr.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/testing.h"

namespace {

struct UserFunctionState {
    int exit_type = 0;
    long lookups = 0;
    // Libraries the runner loaded (one counted load each, kept until the
    // reset) and the functions bound in them.
    std::map<std::string, std::map<std::string, void*>> resident;
    HOST_TEST_user_function_call_s last{};
    long calls = 0;
};
UserFunctionState& user_function_state() {
    static auto& s = *new UserFunctionState;
    return s;
}

// The loader's reset gives the loads back; the runner forgets them with it.
void user_function_reset() { user_function_state() = UserFunctionState(); }
const HOST_reset_registration user_function_registration{{"user functions", HOST_RESET_service, nullptr, user_function_reset}};

// The real path of an existing file or folder, empty when there is none.
std::string real_path(const std::string& path) {
    char buffer[PATH_MAX];
    if (!::realpath(path.c_str(), buffer)) return "";
    return buffer;
}

// True when `name` may be tried inside a folder: not empty, relative, no ".."
// component, short enough.
bool acceptable_name(const char* name) {
    if (!name || !*name || name[0] == '/') return false;
    size_t length = std::strlen(name);
    if (length > static_cast<size_t>(QVOPEN_name_max)) return false;
    std::string s(name, length);
    size_t start = 0;
    for (;;) {
        size_t slash = s.find('/', start);
        if (s.compare(start, slash == std::string::npos ? std::string::npos : slash - start, "..") == 0) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// True when `real` is a regular file inside the folder whose real path is
// `root`.
bool inside(const std::string& real, const std::string& root) {
    if (real.empty() || root.empty()) return false;
    std::string prefix = root == "/" ? root : root + "/";
    if (real.compare(0, prefix.size(), prefix) != 0 || real.size() == prefix.size()) return false;
    struct stat st;
    return ::stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The application folders as the lookup searches them now.
std::vector<std::string> application_directories() { return ENV_absolute_folders("ZYHOST_APPLICATION_DIRS"); }

// Tries each of `names` that may be tried in each folder (its subfolder
// `subfolder` when given).
bool find_in_folders(const std::string& subfolder, const std::vector<std::string>& names, char path[256]) {
    std::vector<std::string> tried;
    for (const std::string& name : names)
        if (acceptable_name(name.c_str())) tried.push_back(name);
    if (tried.empty()) return false;
    for (const std::string& folder : application_directories()) {
        std::string root = real_path(folder);
        if (root.empty()) continue;
        std::string base = subfolder.empty() ? folder : folder + "/" + subfolder;
        for (const std::string& name : tried) {
            std::string real = real_path(base + "/" + name);
            if (!inside(real, root) || real.size() > static_cast<size_t>(QVOPEN_name_max)) continue;
            std::memcpy(path, real.c_str(), real.size() + 1);
            return true;
        }
    }
    return false;
}

// True when `path` is what the lookup gives: absolute, its own real path,
// a regular file inside an application folder.
bool resolved_path(const char* path) {
    if (!path || path[0] != '/' || std::strlen(path) > static_cast<size_t>(QVOPEN_name_max)) return false;
    std::string real = real_path(path);
    if (real != path) return false;
    for (const std::string& folder : application_directories())
        if (inside(real, real_path(folder))) return true;
    return false;
}

// The function's address: bound once per library and name; the first
// function bound keeps the library loaded.
void* bind(const char* path, const char* function) {
    UserFunctionState& s = user_function_state();
    auto lib = s.resident.find(path);
    if (lib != s.resident.end()) {
        auto f = lib->second.find(function);
        if (f != lib->second.end()) return f->second;
    }
    // A library not yet resident must be what the lookup resolves to.
    if (lib == s.resident.end() && !resolved_path(path)) {
        ERROR_note(__FILE__, __LINE__, "%s is not a library of the application folders\n", path);
        return nullptr;
    }
    int status = 0;
    void* address = ldr_load(path, function, &status);
    if (!address) return nullptr;
    if (lib == s.resident.end())
        lib = s.resident.emplace(path, std::map<std::string, void*>()).first;
    else
        ldr_unload(path);  // the library's first load keeps it
    lib->second.emplace(function, address);
    return address;
}

}  // namespace

const char* QVOPEN_get_native_shared_library_ext() { return "so"; }

bool QVOPEN_find_application_file(const char* name, char path[256]) {
    ++user_function_state().lookups;
    return name && find_in_folders("", {name}, path);
}

bool QVOPEN_find_shared_library(const char* subfolder, const char* prefix, const char* name, char path[256]) {
    ++user_function_state().lookups;
    if (!name || !acceptable_name(name) || (subfolder && *subfolder && !acceptable_name(subfolder))) return false;
    std::string file = std::string(prefix ? prefix : "") + name;
    return find_in_folders(subfolder ? subfolder : "", {file, file + "." + QVOPEN_get_native_shared_library_ext()},
                           path);
}

void* QVOPEN_bind_library_function(const char* path, const char* function) {
    if (!path || !function || !*function) return nullptr;
    try {
        return bind(path, function);
    } catch (const std::exception& e) {
        ERROR_note(__FILE__, __LINE__, "function %s of %s not bound: %s\n", function, path, e.what());
        return nullptr;
    }
}

int ZYEXIT_ask_user_exit_type() { return user_function_state().exit_type; }
void ZYEXIT_set_user_exit_type(int type) { user_function_state().exit_type = type; }

int ZYEXIT_run_user_function_internal(const char* path, const ZYEXIT_function_spec_s* spec, int* written,
                                      const char* function, void (*hook)(), ZYEXIT_invoker_t invoker, void* data,
                                      bool) {
    if (written) *written = 0;
    if (!path || !function || !invoker || (spec && spec->kind != 1)) return 0;
    try {
        void* address = bind(path, function);
        if (!address) return 0;
        if (hook) hook();
        UserFunctionState& s = user_function_state();
        ++s.calls;
        s.last = HOST_TEST_user_function_call_s{s.exit_type, static_cast<int>(RTENV_ask_env()),
                                                DSS_ask_suppress_display()};
        return invoker(address, data) ? 1 : 0;
    } catch (const std::exception& e) {
        ERROR_note(__FILE__, __LINE__, "function %s of %s threw: %s\n", function, path, e.what());
        return 0;
    } catch (...) {
        ERROR_note(__FILE__, __LINE__, "function %s of %s threw\n", function, path);
        return 0;
    }
}

// --- Test control ------------------------------------------------------------------------

long HOST_TEST_user_library_lookups() { return user_function_state().lookups; }
long HOST_TEST_user_function_calls() { return user_function_state().calls; }
HOST_TEST_user_function_call_s HOST_TEST_last_user_function_call() { return user_function_state().last; }
