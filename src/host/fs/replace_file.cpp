#include "host/fs/replace_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

int FS_replace_file(const std::string& path, const std::string& text) {
    if (path.empty() || path.back() == '/') return 1020004;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f) return 1020004;
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 1020010;
    std::string tmp = path + ".new-XXXXXX";
    int fd = ::mkstemp(&tmp[0]);
    if (fd < 0) return 1020002;
    ::fchmod(fd, 0644);
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return ok ? 1020004 : 1020007;  // a directory in the way, or the write failed
    }
    return 0;
}
