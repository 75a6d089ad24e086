#include "host/defaults/defaults.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <strings.h>

#include "host/error/error.h"
#include "host/fs/path_text.h"
#include "host/rtenv/rtenv.h"

namespace {
struct Defaults {
    bool read = false;
    std::string path;  // the file the values were read from ("" none)
    std::map<std::string, std::string> values;
};
Defaults& defaults() {
    static Defaults* d = new Defaults;
    return *d;
}

const char* defaults_path() {
    const char* path = ENV_translate_variable(CUSTOMER_DEFAULTS_variable);
    return path ? path : "";
}

void defaults_read_file(Defaults& d) {
    d.read = true;
    d.values.clear();
    const char* path = defaults_path();
    d.path = path;
    if (!*path) return;
    std::ifstream in(path);
    in.imbue(std::locale::classic());
    if (!in) {
        ERROR_lprintf("Customer defaults file %s cannot be read\n", path);
        return;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::string t = FS_trim(line);
        if (t.empty() || t[0] == '#' || t[0] == '!') continue;
        size_t colon = t.find(':');
        if (colon == std::string::npos) continue;
        std::string name = FS_trim(t.substr(0, colon));
        if (name.empty()) continue;
        d.values[name] = FS_trim(t.substr(colon + 1));
    }
}

const std::string* defaults_find(const char* name) {
    Defaults& d = defaults();
    // Read once per file: a session that names another file (its variable
    // set anew) reads that one, whatever asked for a default before.
    if (!d.read || d.path != defaults_path()) defaults_read_file(d);
    if (!name) return nullptr;
    auto it = d.values.find(name);
    return it == d.values.end() ? nullptr : &it->second;
}
}  // namespace

bool CUSTOMER_DEFAULTS_ask_string(const char* name, std::string* value) {
    const std::string* v = defaults_find(name);
    if (!v) return false;
    if (value) *value = *v;
    return true;
}

bool CUSTOMER_DEFAULTS_ask_logical(const char* name, bool dflt) {
    const std::string* v = defaults_find(name);
    if (!v) return dflt;
    for (const char* t : {"1", "true", "yes", "on"})
        if (strcasecmp(v->c_str(), t) == 0) return true;
    for (const char* f : {"0", "false", "no", "off"})
        if (strcasecmp(v->c_str(), f) == 0) return false;
    return dflt;
}

int CUSTOMER_DEFAULTS_ask_int(const char* name, int dflt) {
    const std::string* v = defaults_find(name);
    if (!v || v->empty()) return dflt;
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(v->c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || n < INT_MIN || n > INT_MAX) return dflt;
    return static_cast<int>(n);
}

void CUSTOMER_DEFAULTS_reset() {
    Defaults& d = defaults();
    d.read = false;
    d.path.clear();
    d.values.clear();
}
