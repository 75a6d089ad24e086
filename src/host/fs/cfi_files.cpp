// The file layer over specifications and whole files (cfi_files.h).
#include "host/fs/cfi_files.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/fs/fspec.h"
#include "host/fs/path_text.h"
#include "host/reset.h"
#include "host/session/session.h"
#include "host/sm/sm.h"

namespace {

// A specification as the layer takes it: not null, not empty, no control
// characters, short enough for the record.
bool well_formed(const char* spec) {
    if (!spec || !*spec) return false;
    size_t n = strnlen(spec, FSPEC_max_chars);
    if (n >= static_cast<size_t>(FSPEC_max_chars)) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(spec[i]);
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// The absolute name of a specification; 0 or a code.
int full_name(const char* spec, std::string* out) {
    if (!well_formed(spec)) return FM_bad_spec;
    FSPEC f;
    FSPEC_set(&f, spec);
    int rc = fm1821(&f, 0);
    if (rc == -10) return FM_no_directory;
    if (rc != 0) return FM_bad_spec;
    out->assign(f.text, static_cast<size_t>(f.count));
    return 0;
}

std::string simple_name_of(const std::string& s) {
    std::string t = s;
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    size_t slash = t.rfind('/');
    return slash == std::string::npos ? t : t.substr(slash + 1);
}

bool has_extension(const std::string& s) {
    std::string name = simple_name_of(s);
    size_t dot = name.rfind('.');
    return dot != std::string::npos && dot != 0;
}

int with_extension(const std::string& s, int type, std::string* out) {
    const char* ext = FM_type_extension(type);
    if (!ext) return FM_bad_type;
    *out = s;
    if (*ext && !has_extension(s)) *out += ext;
    return out->size() < static_cast<size_t>(FSPEC_max_chars) ? 0 : FM_bad_spec;
}

int code_of_errno(int e) { return FM_code_of_errno(e, FM_write_error); }

bool cfi_files_is_directory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::array<std::string, 3>& cfi_files_defaults() {
    static auto& d = *new std::array<std::string, 3>;
    return d;
}

const std::string& default_directory(int which) {
    std::string& d = cfi_files_defaults()[static_cast<size_t>(which - 1)];
    if (d.empty()) {
        if (which == 3) {
            const char* tmp = ::getenv("TMPDIR");
            d = tmp && *tmp ? tmp : "/tmp";
        } else {
            full_name(".", &d);
        }
    }
    return d;
}

// The owner name a test set (has_owner_override), else the system's.
bool has_owner_override = false;
std::string owner_override;

const HOST_reset_registration cfi_files_registration{{"default directories", HOST_RESET_service, nullptr, [] {
                                                cfi_files_defaults() = {};
                                                has_owner_override = false;
                                            }}};

char* out_string(const std::string& s) { return SM_string_copy(s.c_str()); }

}  // namespace

int CFI_validate_file_specification(const char* spec, int type) {
    HOST__check_fault("CFI_validate_file_specification");
    if (!FM_type_extension(type)) return FM_bad_type;
    if (!well_formed(spec)) return FM_bad_spec;
    std::string s = spec;
    if (s.back() == '/' || simple_name_of(s) == "." || simple_name_of(s) == "..") return FM_bad_spec;
    return 0;
}

int CFI_validate_directory_specification(const char* spec, int type) {
    HOST__check_fault("CFI_validate_directory_specification");
    if (type != 0 && !FM_type_extension(type)) return FM_bad_type;
    std::string full;
    if (int rc = full_name(spec, &full)) return rc;
    return cfi_files_is_directory(full) ? 0 : FM_no_directory;
}

int CFI_validate_wildcard_specification(const char* spec, int type) {
    HOST__check_fault("CFI_validate_wildcard_specification");
    if (!FM_type_extension(type)) return FM_bad_type;
    if (!well_formed(spec)) return FM_bad_spec;
    std::string s = spec;
    std::string dir = s.rfind('/') == std::string::npos ? "" : s.substr(0, s.rfind('/'));
    if (dir.find_first_of("*?") != std::string::npos || s.back() == '/') return FM_bad_spec;
    return 0;
}

int CFI_get_simple_name(const char* spec, int type, char** name) {
    HOST__check_fault("CFI_get_simple_name");
    *name = nullptr;
    if (int rc = CFI_validate_file_specification(spec, type)) return rc;
    *name = out_string(simple_name_of(spec));
    return 0;
}

int CFI_merge_filespec(const char* spec, const char* spec2, int type, char** merged) {
    HOST__check_fault("CFI_merge_filespec");
    *merged = nullptr;
    if (!well_formed(spec) || !well_formed(spec2)) return FM_bad_spec;
    std::string dir = spec, name = spec2, out;
    std::string joined = name[0] == '/' ? name : (dir.back() == '/' ? dir + name : dir + "/" + name);
    if (int rc = with_extension(joined, type, &out)) return rc;
    if (int rc = CFI_validate_file_specification(out.c_str(), type)) return rc;
    *merged = out_string(out);
    return 0;
}

int CFI_split_filespec(const char* spec, int type, char** directory, char** name) {
    HOST__check_fault("CFI_split_filespec");
    *directory = *name = nullptr;
    if (int rc = CFI_validate_file_specification(spec, type)) return rc;
    *directory = out_string(FS_dir_of(spec));
    *name = out_string(simple_name_of(spec));
    return 0;
}

int CFI_create_unique_filename(char** name) {
    HOST__check_fault("CFI_create_unique_filename");
    *name = nullptr;
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "/zy%08x%04x", rd(), rd() & 0xffff);
        std::string path = default_directory(3) + buf;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
            if (path.size() >= static_cast<size_t>(FSPEC_max_chars)) return FM_bad_spec;
            *name = out_string(path);
            return 0;
        }
    }
    return FM_exists;
}

int CFI_remove_extension(const char* spec, int type, char** out) {
    HOST__check_fault("CFI_remove_extension");
    *out = nullptr;
    if (int rc = CFI_validate_file_specification(spec, type)) return rc;
    std::string s = spec;
    if (!has_extension(s)) return FM_bad_spec;
    size_t dot = s.rfind('.');
    if (type != 0) {
        const char* ext = FM_type_extension(type);
        if (s.substr(dot) != ext) return FM_bad_spec;
    }
    *out = out_string(s.substr(0, dot));
    return 0;
}

int CFI_form_global_filespec(const char* spec, int type, char** out) {
    HOST__check_fault("CFI_form_global_filespec");
    *out = nullptr;
    if (int rc = CFI_validate_file_specification(spec, type)) return rc;
    std::string full, with;
    if (int rc = full_name(spec, &full)) return rc;
    if (int rc = with_extension(full, type, &with)) return rc;
    *out = out_string(with);
    return 0;
}

int CFI_add_extension(const char* spec, int type, char** out) {
    HOST__check_fault("CFI_add_extension");
    *out = nullptr;
    if (!well_formed(spec)) return FM_bad_spec;
    std::string with;
    if (int rc = with_extension(spec, type, &with)) return rc;
    *out = out_string(with);
    return 0;
}

int CFI_delete_file(const char* spec, int type) {
    HOST__check_fault("CFI_delete_file");
    if (int rc = CFI_validate_file_specification(spec, type)) return rc;
    struct stat st;
    if (::lstat(spec, &st) != 0) return code_of_errno(errno);
    if (S_ISDIR(st.st_mode)) return FM_is_directory;
    return ::unlink(spec) == 0 ? 0 : code_of_errno(errno);
}

int CFI_rename_file(const char* spec, int type, const char* new_name) {
    HOST__check_fault("CFI_rename_file");
    if (int rc = CFI_validate_file_specification(spec, type)) return rc;
    if (int rc = CFI_validate_file_specification(new_name, type)) return rc;
    std::string to = new_name;
    if (to.find('/') == std::string::npos) to = FS_dir_of(spec) + "/" + to;
    struct stat st;
    if (::lstat(spec, &st) != 0) return code_of_errno(errno);
    // Never over an existing file: the kernel refuses atomically.
    if (::renameat2(AT_FDCWD, spec, AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return code_of_errno(errno);
    // A file system without that refusal: a link cannot replace either.
    if (::link(spec, to.c_str()) != 0) return code_of_errno(errno);
    ::unlink(spec);
    return 0;
}

int CFI_create_directory(const char* spec) {
    HOST__check_fault("CFI_create_directory");
    if (!well_formed(spec)) return FM_bad_spec;
    return ::mkdir(spec, 0777) == 0 ? 0 : code_of_errno(errno);
}

int CFI_delete_directory(const char* spec) {
    HOST__check_fault("CFI_delete_directory");
    if (!well_formed(spec)) return FM_bad_spec;
    struct stat st;
    if (::lstat(spec, &st) != 0) return FM_code_of_errno(errno, FM_not_found);
    if (!S_ISDIR(st.st_mode)) return FM_no_directory;
    if (::rmdir(spec) == 0) return 0;
    return errno == ENOTEMPTY || errno == EEXIST ? FM_in_use : FM_code_of_errno(errno, FM_permission);
}

int CFI_append_delimiter(const char* spec, char** out) {
    HOST__check_fault("CFI_append_delimiter");
    if (!out) return ERROR_bad_argument_code;
    *out = nullptr;
    // Room for the delimiter, whether or not it is added.
    if (!well_formed(spec) || std::strlen(spec) + 1 >= static_cast<size_t>(FSPEC_max_chars)) return FM_bad_spec;
    std::string s = spec;
    if (s.back() != '/') s += '/';
    *out = out_string(s);
    return 0;
}

int CFI_get_default_directory(int which, char** directory) {
    HOST__check_fault("CFI_get_default_directory");
    *directory = nullptr;
    if (which < 1 || which > 3) return FM_unsupported;
    *directory = out_string(default_directory(which));
    return 0;
}

int CFI_set_default_directory(int which, const char* spec) {
    HOST__check_fault("CFI_set_default_directory");
    if (which < 1 || which > 3) return FM_unsupported;
    std::string full;
    if (int rc = full_name(spec, &full)) return rc;
    if (!cfi_files_is_directory(full)) return FM_no_directory;
    cfi_files_defaults()[static_cast<size_t>(which - 1)] = full;
    return 0;
}

int CFI_copy_file(const char* source, const char* target, int replace, int keep_times, int type, int* detail) {
    HOST__check_fault("CFI_copy_file");
    if (detail) *detail = 0;
    if ((replace != 0 && replace != 1) || (keep_times != 0 && keep_times != 1)) return FM_unsupported;
    if (int rc = CFI_validate_file_specification(source, type)) return rc;
    if (int rc = CFI_validate_file_specification(target, type)) return rc;
    int in = ::open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0) return code_of_errno(errno);
    struct stat from, to;
    ::fstat(in, &from);
    if (S_ISDIR(from.st_mode)) {
        ::close(in);
        return FM_is_directory;
    }
    if (::stat(target, &to) == 0) {
        if (to.st_dev == from.st_dev && to.st_ino == from.st_ino) {
            ::close(in);
            return FM_same_file;
        }
        if (!replace) {
            ::close(in);
            return FM_exists;
        }
        if (S_ISDIR(to.st_mode)) {
            ::close(in);
            return FM_is_directory;
        }
    }
    std::string tmp = std::string(target) + ".copy-XXXXXX";
    int out = ::mkostemp(&tmp[0], O_CLOEXEC);
    if (out < 0) {
        int e = errno;
        ::close(in);
        return e == ENOENT || e == ENOTDIR ? FM_no_directory : FM_permission;
    }
    bool ok = true;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    int e = errno;
    ::fchmod(out, from.st_mode & 0777);
    bool times_kept = true;
    if (ok && keep_times) {
        struct timespec times[2] = {from.st_atim, from.st_mtim};
        times_kept = ::futimens(out, times) == 0;
    }
    ok = ok && ::fsync(out) == 0;
    ::close(out);
    ::close(in);
    if (ok) {
        // With no replacing, the target must still be missing at the rename.
        int r = replace ? ::rename(tmp.c_str(), target)
                        : ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target, RENAME_NOREPLACE);
        if (r == 0) {
            if (!times_kept && detail) *detail = FM_status(FM_write_error);
            return 0;
        }
        e = errno;
    }
    ::unlink(tmp.c_str());
    return e == EEXIST ? FM_exists : FM_write_error;
}

int CFI_ask_file_exist(const char* spec) {
    HOST__check_fault("CFI_ask_file_exist");
    if (!well_formed(spec)) return FM_bad_spec;
    struct stat st;
    if (::stat(spec, &st) == 0) return 0;
    return errno == ENOENT || errno == ENOTDIR ? 1 : code_of_errno(errno);
}

void FS_TEST_set_owner_name(const char* name) {
    has_owner_override = name != nullptr;
    owner_override = name ? name : "";
}

char* CFI_ask_owner_name(const char* spec) {
    HOST__check_fault("CFI_ask_owner_name");
    struct stat st;
    if (!spec || ::stat(spec, &st) != 0) return nullptr;
    if (has_owner_override) return owner_override.empty() ? nullptr : SM_string_copy(owner_override.c_str());
    struct passwd pw, *found = nullptr;
    char buf[4096];
    if (::getpwuid_r(st.st_uid, &pw, buf, sizeof buf, &found) != 0 || !found || !found->pw_name) return nullptr;
    return SM_string_copy(found->pw_name);
}

int CMSG_convert_c_to_cmsg(const char* text, FSPEC* out) {
    if (!out) return ERROR_bad_argument_code;
    if (!text) {
        FSPEC_set(out, "");
        return ERROR_bad_argument_code;
    }
    return FSPEC_set(out, text) ? 0 : FM_too_long;
}

int CMSG_convert_cmsg_to_c(const FSPEC* in, char* out, int size) {
    if (!in || !out || size < 1) return ERROR_bad_argument_code;
    if (in->count < 0 || in->count >= size || in->count > FSPEC_max_chars) {
        out[0] = '\0';
        return FM_too_long;
    }
    std::memcpy(out, in->text, static_cast<size_t>(in->count));
    out[in->count] = '\0';
    return 0;
}

int FM_copy_out(const char* text, char* out, int size) {
    if (!out || size < 1) return ERROR_bad_argument_code;
    size_t n = text ? strnlen(text, static_cast<size_t>(size)) : 0;
    if (n >= static_cast<size_t>(size)) {
        out[0] = '\0';
        return FM_too_long;
    }
    if (n) std::memcpy(out, text, n);
    out[n] = '\0';
    return 0;
}

void fm1820(const FSPEC* in, const int* value, FSPEC* out, int* status) {
    HOST__check_fault("fm1820");
    *status = 0;
    FSPEC_set(out, "");
    if (!value || (*value != 0 && *value != 1)) {
        *status = FM_status(FM_unsupported);
        return;
    }
    std::string text(in->text, static_cast<size_t>(std::max(0, std::min(in->count, FSPEC_max_length))));
    std::string full;
    if (int rc = full_name(text.c_str(), &full)) {
        *status = FM_status(rc);
        return;
    }
    FSPEC_set(out, (*value == 0 ? full : FS_dir_of(full)).c_str());
}

void fm1900(int* status) {
    HOST__check_fault("fm1900");
    HOST_session().events.push_back("fm1900");
    *status = 0;
}

void fm2350(const FSPEC* name, int* status) {
    HOST__check_fault("fm2350");
    const int full = 0, readable = 1;
    FSPEC spec;
    fm1820(name, &full, &spec, status);
    if (*status == 0) fm1500(&spec, &readable, status);
}

namespace {

// A readable regular file whose name ends in the type's extension (any
// case): 0; 1 for a file of another type; else the file layer's negative
// code (an unknown type, a missing file, a folder or other non-regular
// file, one that cannot be read).
int cfif_type_check(const std::string& path, int type) {
    const char* ext = FM_is_known_type(type) ? FM_type_extension(type) : nullptr;
    if (!ext) return FM_status(FM_bad_type);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return FM_status(errno == ENOENT || errno == ENOTDIR ? FM_not_found : FM_permission);
    if (S_ISDIR(st.st_mode)) return FM_status(FM_is_directory);
    if (!S_ISREG(st.st_mode)) return FM_status(FM_bad_spec);
    if (::access(path.c_str(), R_OK) != 0) return FM_status(FM_permission);
    const size_t n = std::strlen(ext);
    if (n == 0) return 0;
    if (path.size() <= n || strcasecmp(path.c_str() + path.size() - n, ext) != 0) return 1;
    return 0;
}

}  // namespace

void fm1500(const FSPEC* name, const int* value, int* status) {
    HOST__check_fault("fm1500");
    *status = 0;
    std::string text(name->text, static_cast<size_t>(std::max(0, std::min(name->count, FSPEC_max_length))));
    if (!value || *value < 0) {
        *status = FM_status(FM_unsupported);
        return;
    }
    if (!well_formed(text.c_str())) {
        *status = FM_status(FM_bad_spec);
        return;
    }
    if (*value > 2) {
        *status = cfif_type_check(text, *value);
        return;
    }
    static const int kModes[] = {F_OK, R_OK, W_OK};
    if (::access(text.c_str(), kModes[*value]) != 0)
        *status = FM_status(errno == ENOENT || errno == ENOTDIR ? FM_not_found : FM_permission);
}
