// Bounded reads of outside files (bounded_read.h).
#include "host/plot/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int PLOT_read_bounded_file(const std::string& path, size_t max_bytes, std::string* bytes) {
    // Non-blocking, so that a pipe or device named here is refused, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? PLOT_read_not_found : PLOT_read_not_regular;
    struct stat st {};
    int rc = PLOT_read_ok;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        rc = PLOT_read_not_regular;
    } else if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
        rc = PLOT_read_too_large;
    } else {
        bytes->assign(static_cast<size_t>(st.st_size), '\0');
        size_t got = 0;
        while (got < bytes->size()) {
            const ssize_t n = ::read(fd, &(*bytes)[got], bytes->size() - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        bytes->resize(got);
    }
    ::close(fd);
    return rc;
}
