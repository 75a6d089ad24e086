#include "host/rtenv/rtenv.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/session/session.h"
#include "host/testing.h"

namespace {
struct EnvValue {
    bool set;
    std::string value;
};
std::map<std::string, EnvValue>& overrides() {
    static auto& o = *new std::map<std::string, EnvValue>;
    return o;
}
}  // namespace

RTENV_ENV_e RTENV_ask_env() { return static_cast<RTENV_ENV_e>(HOST_session().env); }
void RTENV_set_env(int env) { HOST_session().env = env; }
int RTENV_set_qvopen_env() {
    int previous = HOST_session().env;
    HOST_session().env = RTENV_qvopen;
    return previous;
}
int RTENV_ask_qvmanager_active() { return HOST_session().qvmanager_active ? 1 : 0; }

const char* ENV_translate_variable(const char* name) {
    if (!name) return nullptr;
    auto it = overrides().find(name);
    if (it != overrides().end()) return it->second.set ? it->second.value.c_str() : nullptr;
    return std::getenv(name);
}

namespace {
// Process variables as they were before the session first set them.
std::map<std::string, EnvValue>& originals() {
    static auto& o = *new std::map<std::string, EnvValue>;
    return o;
}
}  // namespace

int ENV_set_variable(const char* name, const char* value) {
    if (!name || !*name || std::strchr(name, '=')) return ERROR_bad_argument_code;
    if (!originals().count(name)) {
        const char* was = std::getenv(name);
        originals()[name] = EnvValue{was != nullptr, was ? was : ""};
    }
    overrides().erase(name);
    int rc = value ? ::setenv(name, value, 1) : ::unsetenv(name);
    return rc == 0 ? 0 : ERROR_bad_argument_code;
}

void HOST_TEST_setenv(const char* name, const char* value) {
    if (!name) return;
    overrides()[name] = EnvValue{value != nullptr, value ? value : ""};
}

namespace {
void reset_overrides() {
    overrides().clear();
    for (auto& o : originals()) {
        if (o.second.set)
            ::setenv(o.first.c_str(), o.second.value.c_str(), 1);
        else
            ::unsetenv(o.first.c_str());
    }
    originals().clear();
}
const HOST_reset_registration rtenv_registration{{"environment", HOST_RESET_service, nullptr, reset_overrides}};
}  // namespace

std::vector<std::string> ENV_absolute_folders(const char* name) {
    std::vector<std::string> dirs;
    const char* setting = ENV_translate_variable(name);
    if (!setting) return dirs;
    std::string all = setting;
    size_t from = 0;
    while (from <= all.size()) {
        size_t colon = all.find(':', from);
        if (colon == std::string::npos) colon = all.size();
        std::string dir = all.substr(from, colon - from);
        if (!dir.empty() && dir[0] == '/') dirs.push_back(dir);
        from = colon + 1;
    }
    return dirs;
}

namespace {
// The file's real name when it is a regular file inside `dir`.
std::string rtenv_inside(const std::string& dir, const std::string& name) {
    char root[PATH_MAX], file[PATH_MAX];
    if (!::realpath(dir.c_str(), root) || !::realpath((dir + "/" + name).c_str(), file)) return "";
    std::string r = root, f = file;
    if (f.size() <= r.size() + 1 || f.compare(0, r.size(), r) != 0 || f[r.size()] != '/') return "";
    struct stat st {};
    if (::stat(file, &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return f;
}
}  // namespace

std::string ENV_find_in_folders(const std::vector<std::string>& dirs, const std::string& name, size_t max_name) {
    if (name.empty() || name.size() > max_name || name[0] == '/' || name.back() == '/') return "";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return "";
    std::istringstream parts(name);
    parts.imbue(std::locale::classic());
    for (std::string part; std::getline(parts, part, '/');)
        if (part == "..") return "";
    for (const std::string& dir : dirs) {
        std::string found = rtenv_inside(dir, name);
        if (!found.empty()) return found;
    }
    return "";
}
