// The file layer's directory helpers (dirs.h).
#include "host/fs/dirs.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/legacy/f2c.h"
#include "host/sm/sm.h"

namespace {
// A specification the layer takes: not empty, shorter than its fixed
// length, no control characters.
bool usable(const char* spec, size_t room) {
    if (!spec || !*spec) return false;
    size_t n = strnlen(spec, FSPEC_max_chars);
    if (n + room >= static_cast<size_t>(FSPEC_max_chars)) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(spec[i]);
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}
}  // namespace

int CFI_append_delimiter(const char* spec, char** out) {
    HOST__check_fault("CFI_append_delimiter");
    if (!out) return ERROR_bad_argument_code;
    *out = nullptr;
    if (!usable(spec, 1)) return FM_bad_spec;
    std::string s = spec;
    if (s.back() != '/') s += '/';
    *out = SM_string_copy(s.c_str());
    return 0;
}

int CFI_ask_directory_exist(const char* spec) {
    HOST__check_fault("CFI_ask_directory_exist");
    if (!usable(spec, 0)) return FM_bad_spec;
    struct stat st;
    return ::stat(spec, &st) == 0 && S_ISDIR(st.st_mode) ? 0 : FM_no_directory;
}

int CFI_delete_directory(const char* spec) {
    HOST__check_fault("CFI_delete_directory");
    if (!usable(spec, 0)) return FM_bad_spec;
    struct stat st;
    if (::lstat(spec, &st) != 0) return FM_code_of_errno(errno, FM_not_found);
    if (!S_ISDIR(st.st_mode)) return FM_no_directory;
    if (::rmdir(spec) == 0) return 0;
    return errno == ENOTEMPTY || errno == EEXIST ? FM_in_use : FM_code_of_errno(errno, FM_permission);
}
