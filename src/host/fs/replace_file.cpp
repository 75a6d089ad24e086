#include "host/fs/replace_file.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>
#include <vector>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "host/fs/fm.h"
#include "host/log.h"
#include "host/fs/path_text.h"
#include "host/part/part_store.h"
#include "host/reset.h"

namespace {

// The code of a failure to make, write or rename the temporary.
int code_of(int e) {
    switch (e) {
        case EACCES:
        case EPERM:
        case EROFS: return FM_permission;
        case ENOENT:
        case ENOTDIR: return FM_no_directory;
        case EISDIR:
        case ENAMETOOLONG: return FM_bad_spec;
        default: return FM_write_error;
    }
}

}  // namespace

mode_t FS_new_file_mode() {
    // Read where the kernel shows it, else set and put back at once.
    mode_t mask = 022;
    bool found = false;
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[128];
        unsigned int m;
        while (!found && std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Umask: %o", &m) == 1) {
                mask = static_cast<mode_t>(m);
                found = true;
            }
        std::fclose(f);
    }
    if (!found) {
        mask = ::umask(022);
        ::umask(mask);
    }
    return 0666 & ~mask;
}

bool FS_names_part_file(const std::string& path) {
    if (FM_holds_part_type(CFI_get_file_type(path.c_str()))) return true;
    std::string target = PART_STORE::SaveTarget(path);
    return !target.empty() && FM_holds_part_type(CFI_get_file_type(target.c_str()));
}

namespace {

// The mark of the library's temporaries, after the hidden target name.
constexpr char kFsMark[] = ".zy-";
constexpr size_t kFsUnique = 6;  // mkstemp's letters and digits

bool fs_unique_part(const std::string& name, size_t from) {
    if (name.size() != from + kFsUnique) return false;
    for (size_t i = from; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

void FS_note_no_locks(const std::string& where, int e) {
    static std::once_flag noted;
    std::call_once(noted, [&] {
        HOST_log_printf("The file system of %s gives no locks (%s): files are read and written there without them\n",
                        where.c_str(), std::strerror(e));
    });
}

bool FS_no_locks(int e) { return e == ENOLCK || e == ENOSYS || e == EOPNOTSUPP; }

std::string FS_temporary_pattern(const std::string& target, const char* kind, std::string* prefix) {
    const size_t slash = target.rfind('/');
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string mark = std::string(kFsMark) + kind + "-";
    const size_t fixed = 1 + mark.size() + kFsUnique;
    base.resize(std::min<size_t>(base.size(), NAME_MAX - fixed));
    *prefix = "." + base + mark;
    return (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + *prefix +
           std::string(kFsUnique, 'X');
}

int FS_make_temporary(std::string* pattern) {
    const std::string wanted = *pattern;
    for (int attempt = 0;; ++attempt) {
        *pattern = wanted;
        int fd = ::mkostemp(&(*pattern)[0], O_CLOEXEC);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        const int e = errno;
        if (FS_no_locks(e)) {
            FS_note_no_locks(FS_dir_of(*pattern), e);
            return fd;
        }
        // Never left behind: the name was made for this writer alone.
        ::unlink(pattern->c_str());
        ::close(fd);
        // Another program's cleaner holds a file it found under the same
        // name a moment ago (it leaves this one): another name.
        if (e == EWOULDBLOCK && attempt < 8) continue;
        errno = e == EWOULDBLOCK ? EEXIST : e;
        return -1;
    }
}

namespace {

// Removes the file `name` of the folder `dfd` when it is a regular file no
// writer holds (the lock of FS_make_temporary) that was last changed more
// than a second before `now`, to the nanosecond.  False while it must stay
// (held, just made, or not a regular file); true when it is gone.
bool fs_remove_if_stale(int dfd, const std::string& name, const struct timespec& now) {
    struct stat st;
    if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    const long long ns = (static_cast<long long>(now.tv_sec) - st.st_mtim.tv_sec) * 1000000000LL +
                         (now.tv_nsec - st.st_mtim.tv_nsec);
    if (!S_ISREG(st.st_mode) || ns <= 1000000000LL) return false;
    int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    struct stat held;
    bool gone = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_ino == st.st_ino &&
        held.st_dev == st.st_dev)
        gone = ::unlinkat(dfd, name.c_str(), 0) == 0 || errno == ENOENT;
    ::close(fd);
    return gone;
}

// The names of a folder's entries, read from its open descriptor (which
// stays open).
std::vector<std::string> fs_list(int dfd) {
    std::vector<std::string> out;
    int copy = ::dup(dfd);
    if (copy < 0) return out;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return out;
    }
    while (struct dirent* e = ::readdir(d)) out.emplace_back(e->d_name);
    ::closedir(d);
    return out;
}

struct timespec fs_now() {
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// The temporaries a listing of a folder found: every name of the form
// <prefix><six characters> whose prefix ends in '-', by prefix.  A folder
// is known by its device, inode and birth (an inode a removed folder freed
// may come back as another's).  Listing a folder for every save into it
// would cost each save the folder's size: a folder is listed again only
// after as many looks into it as a sixteenth of its entries, so that a
// look costs the same however full the folder; the first look of a
// process into a folder lists it.
struct FsListedFolder {
    dev_t dev = 0;
    ino_t ino = 0;
    long long born_sec = 0;
    unsigned born_nsec = 0;
    std::unordered_map<std::string, std::vector<std::string>> by_prefix;
    size_t entries = 0, looks = 0;
    unsigned long long used = 0;
};
constexpr size_t kFsListedFolders = 32;
constexpr size_t kFsRelistShare = 16;
std::mutex fs_listed_mutex;
std::vector<FsListedFolder> fs_listed;
unsigned long long fs_listed_clock = 0;
const HOST_reset_registration fs_listed_registration{{"listed folders of temporaries", HOST_RESET_service, nullptr, [] {
                                                          std::lock_guard<std::mutex> lock(fs_listed_mutex);
                                                          fs_listed.clear();
                                                      }}};

}  // namespace

void FS_remove_stale_temporaries(const std::string& dir, const std::string& prefix) {
    // The listings keep names by a prefix ending in '-'; another prefix
    // takes a listing of its own.
    if (prefix.empty() || prefix.back() != '-') {
        FS_remove_stale_files(dir, [&](const std::string& name) {
            return fs_unique_part(name, prefix.size()) && name.compare(0, prefix.size(), prefix) == 0;
        });
        return;
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    struct statx sx;
    if (::statx(dfd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &sx) != 0) {
        ::close(dfd);
        return;
    }
    const dev_t dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    const bool born = (sx.stx_mask & STATX_BTIME) != 0;
    const long long born_sec = born ? sx.stx_btime.tv_sec : 0;
    const unsigned born_nsec = born ? sx.stx_btime.tv_nsec : 0;
    std::lock_guard<std::mutex> lock(fs_listed_mutex);
    auto it = std::find_if(fs_listed.begin(), fs_listed.end(), [&](const FsListedFolder& f) {
        return f.dev == dev && f.ino == sx.stx_ino && f.born_sec == born_sec && f.born_nsec == born_nsec;
    });
    if (it == fs_listed.end()) {
        if (fs_listed.size() >= kFsListedFolders)
            fs_listed.erase(std::min_element(fs_listed.begin(), fs_listed.end(),
                                             [](const FsListedFolder& a, const FsListedFolder& b) { return a.used < b.used; }));
        fs_listed.emplace_back();
        it = fs_listed.end() - 1;
        it->dev = dev, it->ino = sx.stx_ino, it->born_sec = born_sec, it->born_nsec = born_nsec;
        it->looks = 0, it->entries = 0;
    }
    if (it->looks == 0 || it->looks >= std::max<size_t>(1, it->entries / kFsRelistShare)) {
        const std::vector<std::string> names = fs_list(dfd);
        it->by_prefix.clear();
        it->entries = names.size();
        it->looks = 0;
        for (const std::string& name : names)
            if (name.size() > kFsUnique && name[name.size() - kFsUnique - 1] == '-' &&
                fs_unique_part(name, name.size() - kFsUnique))
                it->by_prefix[name.substr(0, name.size() - kFsUnique)].push_back(name);
    }
    ++it->looks;
    it->used = ++fs_listed_clock;
    const auto found = it->by_prefix.find(prefix);
    if (found != it->by_prefix.end()) {
        const struct timespec now = fs_now();
        std::vector<std::string>& names = found->second;
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const std::string& name) { return fs_remove_if_stale(dfd, name, now); }),
                    names.end());
        if (names.empty()) it->by_prefix.erase(found);
    }
    ::close(dfd);
}

void FS_remove_stale_files(const std::string& dir, const std::function<bool(const std::string& name)>& is_temporary) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    const struct timespec now = fs_now();
    for (const std::string& name : fs_list(dfd))
        if (is_temporary(name)) fs_remove_if_stale(dfd, name, now);
    ::close(dfd);
}

namespace {

// Writes the file through a temporary beside it; `keep` places it only
// where no file is (FM_exists when one is there by then), else it replaces
// a regular file.
int fs_write_whole(const std::string& path, const std::function<bool(int fd)>& write, bool keep) {
    if (path.empty() || path.back() == '/') return FM_bad_spec;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f) return FM_bad_spec;
    std::string target = PART_STORE::SaveTarget(path);
    if (target.empty()) return FM_bad_spec;
    // Part files are written by part saves only.
    if (FM_holds_part_type(CFI_get_file_type(path.c_str())) || FM_holds_part_type(CFI_get_file_type(target.c_str())))
        return FM_bad_type;
    std::string dir = FS_dir_of(target);
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return FM_no_directory;
    struct stat old;
    bool replacing = ::stat(target.c_str(), &old) == 0;
    // Only a regular file is replaced: a FIFO, a device or a socket at the
    // name (or at its link's end) is never turned into a file.
    if (replacing && !S_ISREG(old.st_mode)) return FM_bad_spec;
    if (replacing && keep) return FM_exists;
    std::string prefix;
    std::string tmp = FS_temporary_pattern(target, "new", &prefix);
    FS_remove_stale_temporaries(dir, prefix);
    int fd = FS_make_temporary(&tmp);
    if (fd < 0) return code_of(errno);
    // The new file takes the old one's owner (where this process may give
    // it) and mode; a new file gets what any new file would.  Where a mode
    // cannot be set the file stays private (mkostemp's 0600).
    if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)!::fchown(fd, old.st_uid, old.st_gid);
    (void)!::fchmod(fd, replacing ? (old.st_mode & 0777) : FS_new_file_mode());
    bool ok = write(fd);
    ok = ok && ::fsync(fd) == 0;
    int rc = ok ? 0 : FM_write_error;
    if (rc == 0 && keep) {
        // A hard link never replaces what is there: the check and the
        // placing are one step, whatever another program does meanwhile.
        if (::link(tmp.c_str(), target.c_str()) != 0) rc = errno == EEXIST ? FM_exists : code_of(errno);
        ::unlink(tmp.c_str());
    } else if (rc == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) {
        rc = code_of(errno);
    }
    if (rc != 0) ::unlink(tmp.c_str());
    ::close(fd);  // the temporary's lock goes with it, once it is renamed or gone
    if (rc != 0) return rc;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return 0;
}

}  // namespace

int FS_replace_file_with(const std::string& path, const std::function<bool(int fd)>& write) {
    return fs_write_whole(path, write, false);
}

bool FS_may_replace_xml(const std::string& path, const char* root) {
    std::string target = PART_STORE::SaveTarget(path);
    if (target.empty()) return false;
    if (FS_names_part_file(path)) return false;
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return false;
    // The document element, after a byte-order mark, the declaration,
    // comments and white space.
    char buffer[4096];
    std::string head;
    if (FILE* f = std::fopen(target.c_str(), "rbe")) {
        head.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
        std::fclose(f);
    }
    size_t at = head.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (;;) {
        at = head.find_first_not_of(" \t\r\n", at);
        if (at == std::string::npos) return false;
        const char* close = head.compare(at, 2, "<?") == 0 ? "?>" : head.compare(at, 4, "<!--") == 0 ? "-->" : nullptr;
        if (!close) break;
        at = head.find(close, at);
        if (at == std::string::npos) return false;
        at += std::strlen(close);
    }
    std::string open = std::string("<") + root;
    if (head.compare(at, open.size(), open) != 0) return false;
    char after = at + open.size() < head.size() ? head[at + open.size()] : '\0';
    return after == ' ' || after == '\t' || after == '\r' || after == '\n' || after == '/' || after == '>';
}

namespace {
std::function<bool(int)> fs_text_writer(const std::string& text) {
    return [&text](int fd) {
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    };
}
}  // namespace

int FS_replace_file(const std::string& path, const std::string& text) {
    return fs_write_whole(path, fs_text_writer(text), false);
}

int FS_write_new_file(const std::string& path, const std::string& text) {
    return fs_write_whole(path, fs_text_writer(text), true);
}

int FS_folder_lock_wait = 30000;
namespace {
const HOST_reset_registration fs_lock_wait_registration{{"folder lock wait", HOST_RESET_service, nullptr,
                                                         [] { FS_folder_lock_wait = 30000; }}};
}  // namespace

FS_folder_lock::FS_folder_lock(const std::string& path) {
    std::string target = PART_STORE::SaveTarget(path);
    if (target.empty()) return;
    const std::string dir = FS_dir_of(target);
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // Tries again at growing steps up to a tenth of a second until the wait
    // is spent.
    struct timespec start;
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    long step_us = 1000;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        const int e = errno;
        if (e == EINTR) continue;
        if (e != EWOULDBLOCK) {
            // No lock to be had here: the writer goes on without one.
            if (FS_no_locks(e)) FS_note_no_locks(dir, e);
            return;
        }
        struct timespec now;
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const long long waited_ms = (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (waited_ms >= FS_folder_lock_wait) {
            code_ = FM_in_use;
            return;
        }
        ::usleep(static_cast<useconds_t>(step_us));
        step_us = std::min(step_us * 2, 100000L);
    }
}

FS_folder_lock::~FS_folder_lock() {
    if (fd_ >= 0) ::close(fd_);
}
