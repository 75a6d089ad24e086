#include "host/fs/fspec.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "host/error/error.h"

bool FSPEC_set(FSPEC_s* spec, const char* text) {
    spec->length = 0;
    spec->text[0] = '\0';
    size_t n = text ? std::strlen(text) : 0;
    if (n > static_cast<size_t>(FSPEC_max_length)) return false;
    if (n) std::memcpy(spec->text, text, n);
    spec->text[n] = '\0';
    spec->length = static_cast<int32_t>(n);
    return true;
}

int fm1821(FSPEC_s* spec, int option) {
    HOST__check_fault("fm1821");
    if (!spec || option != 0 || spec->length < 1 || spec->length > FSPEC_max_length) return -4;
    std::string name(spec->text, static_cast<size_t>(spec->length));
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return -4;
    if (name.back() == '/') name.pop_back();
    if (name.empty()) return -4;
    size_t slash = name.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    char resolved[PATH_MAX];
    if (!::realpath(dir.c_str(), resolved)) return -10;
    std::string full = resolved;
    if (base == "..") {
        size_t up = full.rfind('/');
        full = up == 0 || up == std::string::npos ? "/" : full.substr(0, up);
    } else if (base != ".") {
        full += (full == "/" ? "" : "/") + base;
    }
    if (!FSPEC_set(spec, full.c_str())) return -4;
    return 0;
}

void fm1861(const FSPEC_s* spec, int, FSPEC_s* directory, FSPEC_s* name) {
    std::string s = spec && spec->length > 0 ? std::string(spec->text, static_cast<size_t>(spec->length)) : "";
    size_t slash = s.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : s.substr(0, slash);
    std::string base = slash == std::string::npos ? s : s.substr(slash + 1);
    if (directory) FSPEC_set(directory, dir.c_str());
    if (name) FSPEC_set(name, base.c_str());
}
