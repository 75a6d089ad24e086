#include "host/fs/fspec.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/legacy/legacy.h"

bool FSPEC_set(FSPEC* spec, const char* text) {
    spec->count = 0;
    spec->text[0] = '\0';
    size_t n = text ? std::strlen(text) : 0;
    if (n > static_cast<size_t>(FSPEC_max_length)) return false;
    if (n) std::memcpy(spec->text, text, n);
    spec->text[n] = '\0';
    spec->count = static_cast<int32_t>(n);
    return true;
}

int fm1821(FSPEC* spec, int option) {
    HOST__check_fault("fm1821");
    if (!spec || option != 0 || spec->count < 1 || spec->count > FSPEC_max_length) return -4;
    std::string name(spec->text, static_cast<size_t>(spec->count));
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

void fm1861(const FSPEC* spec, int, FSPEC* directory, FSPEC* name) {
    FSPEC empty;
    FSPEC_set(&empty, "");
    const FSPEC* in = spec ? spec : &empty;
    int status = 0;
    if (directory) {
        const int option = FM1830_directory;
        fm1830(in, &option, directory, &status);
        if (status != 0 || directory->count == 0) FSPEC_set(directory, ".");
    }
    if (name) {
        const int option = FM1830_simple_name;
        fm1830(in, &option, name, &status);
        if (status != 0) FSPEC_set(name, "");
    }
}
