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

std::string child_message(int code, const std::string& bytes) {
    std::string m(kChildHeader, '\0');
    m[0] = static_cast<char>(code);
    uint64_t n = bytes.size();
    for (int i = 0; i < 8; ++i) m[1 + i] = static_cast<char>(n >> (8 * i));
    return m + bytes;
}

// The code and bytes of a whole message; false for a message cut short or
// too long (the child died while writing it).
bool child_read_message(const std::string& m, int* code, std::string* bytes) {
    if (m.size() < kChildHeader) return false;
    uint64_t n = 0;
    for (int i = 0; i < 8; ++i) n |= static_cast<uint64_t>(static_cast<unsigned char>(m[1 + i])) << (8 * i);
    if (n != m.size() - kChildHeader) return false;
    *code = static_cast<unsigned char>(m[0]);
    bytes->assign(m, kChildHeader, std::string::npos);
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
    const std::string message = child_message(code, bytes);
    for (size_t done = 0; done < message.size();) {
        ssize_t w = ::write(fd, message.data() + done, message.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ::_exit(255);
        done += static_cast<size_t>(w);
    }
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
        out->append(buf, static_cast<size_t>(n));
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
