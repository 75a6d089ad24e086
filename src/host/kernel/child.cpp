// Work done in a child process (see child.h).
#include "host/kernel/child.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "host/error/error.h"
#include "host/kernel/base.h"

namespace KN {
namespace {

// The child's message: its code (one byte) and the length of its bytes
// (eight bytes), then those bytes.  The parent reads the outcome from the
// message, since the child's exit status may never reach it: a program
// that ignores SIGCHLD, or reaps its children itself, takes the status
// away.
constexpr size_t kChildHeader = 9;
// The largest answer the parent makes room for in one go (a larger one
// grows as it comes).
constexpr uint64_t kChildReserveLimit = uint64_t(1) << 28;

std::string child_header(int code, size_t size) {
    std::string m(kChildHeader, '\0');
    m[0] = static_cast<char>(code);
    const uint64_t n = size;
    for (int i = 0; i < 8; ++i) m[1 + i] = static_cast<char>(n >> (8 * i));
    return m;
}

// The length a message's header announces (0 for a header not yet whole).
uint64_t child_announced(const std::string& m) {
    if (m.size() < kChildHeader) return 0;
    uint64_t n = 0;
    for (int i = 0; i < 8; ++i) n |= static_cast<uint64_t>(static_cast<unsigned char>(m[1 + i])) << (8 * i);
    return n;
}

// The code and bytes of a whole message, taken out of it; false for a
// message cut short or too long (the child died while writing it).
bool child_read_message(std::string& m, int* code, std::string* bytes) {
    if (m.size() < kChildHeader || child_announced(m) != m.size() - kChildHeader) return false;
    *code = static_cast<unsigned char>(m[0]);
    m.erase(0, kChildHeader);
    bytes->swap(m);
    return true;
}

// Writes all of `size` bytes; false when the pipe failed.
bool child_write(int fd, const char* data, size_t size) {
    for (size_t done = 0; done < size;) {
        ssize_t w = ::write(fd, data + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

[[noreturn]] void child_run(int fd, const std::function<int(std::string* bytes)>& work) {
    int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
    }
    std::string bytes;
    int code = 255;
    try {
        code = work(&bytes) & 0xff;
    } catch (...) {
        code = 255;
        bytes.clear();
    }
    // The header, then the bytes as they stand (a large answer is not
    // copied once more behind its header).
    const std::string header = child_header(code, bytes.size());
    if (!child_write(fd, header.data(), header.size()) || !child_write(fd, bytes.data(), bytes.size())) ::_exit(255);
    ::_exit(code);
}

double child_now() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Reads everything the child writes until it closes the pipe or the time is
// up; false when the time ran out.
bool child_drain(int fd, double seconds, std::string* out) {
    const double deadline = child_now() + seconds;
    char buf[65536];
    for (;;) {
        int left = static_cast<int>((deadline - child_now()) * 1000);
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, left);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        const bool whole_header = out->size() >= kChildHeader;
        out->append(buf, static_cast<size_t>(n));
        // Once the header is in, room for the whole message at once: a
        // large answer is not moved at every doubling.
        if (!whole_header && out->size() >= kChildHeader) {
            const uint64_t announced = child_announced(*out);
            if (announced <= kChildReserveLimit) out->reserve(kChildHeader + announced);
        }
    }
}

}  // namespace

ChildOutcome run_in_child(const std::function<int(std::string* bytes)>& work, double seconds, int* code,
                          std::string* bytes) {
    // The child's first allocations would otherwise gather the free blocks
    // this process left behind (after a large part was closed, say), each
    // page they touch copied on write: they are gathered here, once.
    ::malloc_trim(0);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no pipe for a child");
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no child process");
    }
    if (pid == 0) {
        ::close(fds[0]);
        child_run(fds[1], work);
    }
    ::close(fds[1]);
    std::string message;
    const bool in_time = child_drain(fds[0], seconds, &message);
    ::close(fds[0]);
    if (!in_time) ::kill(pid, SIGKILL);
    // The status is there to be had unless the program gave up its
    // children's statuses (ECHILD): the message then tells alone.
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (!in_time) return child_timed_out;
    if (!child_read_message(message, code, bytes)) return child_failed;
    if (waited == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == *code)) return child_failed;
    return child_ok;
}

}  // namespace KN
