// Work done in a child process (see child.h).
#include "host/kernel/child.h"

#include <fcntl.h>
#include <locale.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <locale>
#include <map>
#include <string>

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

// Runs the job (none: code 255) and writes its message; the code, or -1
// when the pipe failed.
int child_answer(int fd, WorkerJob job, const std::string& request) {
    std::string bytes;
    int code = 255;
    try {
        code = job ? job(request, &bytes) & 0xff : 255;
    } catch (...) {
        code = 255;
        bytes.clear();
    }
    // The header, then the bytes as they stand (a large answer is not
    // copied once more behind its header).
    const std::string header = child_header(code, bytes.size());
    if (!child_write(fd, header.data(), header.size()) || !child_write(fd, bytes.data(), bytes.size())) return -1;
    return code;
}

// In the worker: runs the job and exits with its code.
[[noreturn]] void child_run(int fd, WorkerJob job, const std::string& request) {
    int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
    }
    const int code = child_answer(fd, job, request);
    ::_exit(code < 0 ? 255 : code);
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

// What a child's message and exit status say: its status is had unless
// the program gave up its children's statuses (ECHILD), and the message
// then tells alone.
ChildOutcome child_outcome(bool in_time, std::string& message, bool have_status, int status, int* code,
                           std::string* bytes) {
    if (!in_time) return child_timed_out;
    if (!child_read_message(message, code, bytes)) return child_failed;
    if (have_status && !(WIFEXITED(status) && WEXITSTATUS(status) == *code)) return child_failed;
    return child_ok;
}

// ---- The worker server ----
//
// This process sends a job as two lengths (name, request), the name and
// the request on a stream socket.  The server forks a worker for it with a
// new pipe, answers with the worker's id (eight bytes) carrying the pipe's
// read end, waits for the worker, and sends its id and wait status
// (sixteen bytes).  The worker writes its message on the pipe (child_run).  The server's answers come at once (the wait is
// the worker's time, bounded by the caller, who kills a late worker).

constexpr double kWorkerAnswerSeconds = 30;
// The largest job name and request the server takes.
constexpr uint64_t kWorkerNameLimit = 256, kWorkerRequestLimit = uint64_t(1) << 30;

std::map<std::string, WorkerJob>& worker_jobs() {
    static std::map<std::string, WorkerJob> jobs;
    return jobs;
}
// The jobs the server runs itself (register_server_job).
std::map<std::string, bool>& server_jobs() {
    static std::map<std::string, bool> jobs;
    return jobs;
}

struct WorkerServer {
    pid_t pid = 0;
    int socket = -1;
    int pidfd = -1;   // signals reach this server even once its id is reaped and reused
    pid_t owner = 0;  // the process that started it, the only one that talks to it
};
// The server of this process.  A process forked from the one that started
// the server inherits its record, its socket and its descriptor, but the
// server is not its child and answers on a socket both now hold: two
// requests at once would take each other's answers.  So the record is
// forgotten in any other process, without a signal to the server (it stays
// its owner's): this process's copies of the socket and the descriptor are
// closed, and its own server starts at its first job.
WorkerServer& worker_server() {
    static WorkerServer server;
    if (server.pid > 0 && server.owner != ::getpid()) {
        ::close(server.socket);
        if (server.pidfd >= 0) ::close(server.pidfd);
        server = WorkerServer();
    }
    return server;
}

bool worker_send(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
        ssize_t w = ::send(fd, p + done, size - done, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

// Waits until `fd` can be read or the deadline passes (no deadline when it
// is 0).
bool worker_wait(int fd, double deadline) {
    for (;;) {
        int left = -1;
        if (deadline > 0) {
            left = static_cast<int>((deadline - child_now()) * 1000);
            if (left <= 0) return false;
        }
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, left);
        if (r < 0 && errno == EINTR) continue;
        return r > 0;
    }
}

// Reads exactly `size` bytes; false at the end of the stream, on an error
// or past the deadline.
bool worker_receive(int fd, double deadline, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    for (size_t done = 0; done < size;) {
        if (!worker_wait(fd, deadline)) return false;
        ssize_t n = ::recv(fd, p + done, size - done, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The server's first answer: the worker's id and the pipe's read end (-1
// when the server could not fork).
bool worker_receive_fd(int fd, double deadline, int64_t* worker, int* pipe_fd) {
    *pipe_fd = -1;
    if (!worker_wait(fd, deadline)) return false;
    char control[CMSG_SPACE(sizeof(int))] = {};
    iovec io{worker, sizeof *worker};
    msghdr m{};
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    ssize_t n;
    while ((n = ::recvmsg(fd, &m, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
    }
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) std::memcpy(pipe_fd, CMSG_DATA(c), sizeof(int));
    // The eight bytes come whole with their descriptor (a stream socket
    // keeps a message with its descriptor together).
    return n == static_cast<ssize_t>(sizeof *worker) && (*worker <= 0 || *pipe_fd >= 0);
}

void worker_send_fd(int fd, int64_t worker, int pipe_fd) {
    char control[CMSG_SPACE(sizeof(int))] = {};
    iovec io{&worker, sizeof worker};
    msghdr m{};
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    if (pipe_fd >= 0) {
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&m);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &pipe_fd, sizeof(int));
    }
    ssize_t n;
    while ((n = ::sendmsg(fd, &m, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    if (n != static_cast<ssize_t>(sizeof worker)) ::_exit(0);
}

// The server's loop, on descriptor 3; it ends when this process's end of
// the socket closes.
[[noreturn]] void worker_serve() {
    const int fd = 3;
    for (;;) {
        uint64_t sizes[2];
        if (!worker_receive(fd, 0, sizes, sizeof sizes) || sizes[0] > kWorkerNameLimit ||
            sizes[1] > kWorkerRequestLimit)
            ::_exit(0);
        std::string name(sizes[0], '\0'), request(sizes[1], '\0');
        if (!worker_receive(fd, 0, &name[0], name.size()) || !worker_receive(fd, 0, &request[0], request.size()))
            ::_exit(0);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            worker_send_fd(fd, -1, -1);
            continue;
        }
        const auto it = worker_jobs().find(name);
        if (it != worker_jobs().end() && server_jobs().count(name)) {
            // Run here: the pipe's read end goes first (an answer larger
            // than the pipe holds would otherwise wait for ever), then the
            // answer, then the report of a worker that "exited" with the
            // job's code.  A crash ends the server, which the caller sees.
            worker_send_fd(fd, ::getpid(), fds[0]);
            ::close(fds[0]);
            const int code = child_answer(fds[1], it->second, request);
            ::close(fds[1]);
            const int64_t report[2] = {::getpid(), code < 0 ? 0x7f00 : (code & 0xff) << 8};
            if (!worker_send(fd, report, sizeof report)) ::_exit(0);
            continue;
        }
        const pid_t server = ::getpid();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The worker ends with the server (its death signal): a worker
            // left running would hold the pipe open, and its caller would
            // wait for a result nobody reports, until the job's end.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != server) ::_exit(255);
            ::close(fd);
            ::close(fds[0]);
            child_run(fds[1], it == worker_jobs().end() ? nullptr : it->second, request);
        }
        ::close(fds[1]);
        worker_send_fd(fd, pid > 0 ? pid : -1, pid > 0 ? fds[0] : -1);
        ::close(fds[0]);
        if (pid < 0) continue;
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const int64_t report[2] = {pid, status};
        if (!worker_send(fd, report, sizeof report)) ::_exit(0);
    }
}

// The memory the server and its workers may take beyond what this process
// had when the server started (0: no limit).  A sanitizer's shadow memory
// is counted as data, so a sanitized build sets none.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KN_CHILD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KN_CHILD_SANITIZED 1
#endif
#endif
#ifdef KN_CHILD_SANITIZED
constexpr bool kChildSanitized = true;
#else
constexpr bool kChildSanitized = false;
#endif

uint64_t child_default_memory_limit() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGESIZE);
    const uint64_t half = pages > 0 && page > 0 ? uint64_t(pages) * uint64_t(page) / 2 : 0;
    const uint64_t cap = uint64_t(4) << 30;
    return half > 0 && half < cap ? half : cap;
}
uint64_t child_memory_limit = child_default_memory_limit();

// In the server, before it serves: the data it may have (RLIMIT_DATA: its
// heap and private mappings) set to what it has now plus the limit, read
// from /proc/self/statm (its sixth field: data and stack pages) without
// allocating.  An allocation past it fails (std::bad_alloc, the engine's
// Standard_OutOfMemory) and the job fails with it, or the server dies and
// the caller sees the job fail; the caller is never at risk.
void child_limit_memory() {
    if (kChildSanitized || child_memory_limit == 0) return;
    char buf[256];
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0) return;
    buf[n] = '\0';
    uint64_t field[7] = {0};
    int k = 0;
    for (const char* p = buf; *p && k < 7; ++k) {
        while (*p == ' ') ++p;
        while (*p >= '0' && *p <= '9') field[k] = field[k] * 10 + uint64_t(*p++ - '0');
    }
    if (k < 6) return;
    const uint64_t now = field[5] * uint64_t(::sysconf(_SC_PAGESIZE));
    rlimit r{};
    if (::getrlimit(RLIMIT_DATA, &r) != 0) return;
    const rlim_t want = static_cast<rlim_t>(now + child_memory_limit);
    if (r.rlim_max != RLIM_INFINITY && want > r.rlim_max) return;
    r.rlim_cur = want;
    ::setrlimit(RLIMIT_DATA, &r);
}

// Forks the server: it keeps only its socket (as descriptor 3) and
// standard streams on /dev/null, takes the default for SIGCHLD (so that it
// can wait for its workers), and dies with this process.
void worker_start() {
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no socket for the worker server");
    const pid_t parent = ::getpid();
    ::malloc_trim(0);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(sv[0]);
        ::close(sv[1]);
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no worker server process");
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(0);
        if (::dup2(sv[1], 3) != 3) ::_exit(0);  // dup2 leaves the copy open across exec: no exec follows
        const int quiet = ::open("/dev/null", O_RDWR);
        if (quiet < 0) ::_exit(0);
        for (int std_fd = 0; std_fd < 3; ++std_fd) ::dup2(quiet, std_fd);
        ::close_range(4, ~0U, 0);
        ::signal(SIGCHLD, SIG_DFL);
        ::signal(SIGPIPE, SIG_IGN);
        child_limit_memory();
        // The server and its workers run no user code: their numbers follow
        // the C rules whatever the program's locale, C++ streams included
        // (they take the global C++ locale when made).
        std::locale::global(std::locale::classic());
        ::setlocale(LC_ALL, "C");
        ::uselocale(LC_GLOBAL_LOCALE);
        worker_serve();
    }
    ::close(sv[1]);
    worker_server() = WorkerServer{pid, sv[0], static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)), parent};
}

}  // namespace

bool register_worker_job(const char* name, WorkerJob job) {
    worker_jobs()[name] = job;
    return true;
}

bool register_server_job(const char* name, WorkerJob job) {
    worker_jobs()[name] = job;
    server_jobs()[name] = true;
    return true;
}

int worker_server_pid() { return worker_server().pid; }

void set_worker_memory_limit(uint64_t bytes) {
    if (bytes == child_memory_limit) return;
    child_memory_limit = bytes;
    stop_worker_server();
}

uint64_t worker_memory_limit() { return kChildSanitized ? 0 : child_memory_limit; }

void stop_worker_server() {
    WorkerServer& w = worker_server();
    if (w.pid <= 0) return;
    ::close(w.socket);
    if (w.pidfd >= 0) {
        ::syscall(SYS_pidfd_send_signal, w.pidfd, SIGKILL, nullptr, 0);
        ::close(w.pidfd);
    }
    while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    w = WorkerServer();
}

ChildOutcome run_in_worker(const char* name, const std::string& request, double seconds, int* code,
                           std::string* bytes) {
    // A server that went away since the last job (this thread's sibling
    // that forked it ended, say) fails the request before any answer: a new
    // one is tried once.
    for (int attempt = 0;; ++attempt) {
        if (worker_server().pid <= 0) worker_start();
        WorkerServer& w = worker_server();
        const std::string job = name;
        const uint64_t sizes[2] = {job.size(), request.size()};
        int pipe_fd = -1;
        int64_t worker = 0;
        if (worker_send(w.socket, sizes, sizeof sizes) && worker_send(w.socket, job.data(), job.size()) &&
            worker_send(w.socket, request.data(), request.size()) &&
            worker_receive_fd(w.socket, child_now() + kWorkerAnswerSeconds, &worker, &pipe_fd)) {
            if (worker <= 0) {  // the server could not fork: it is still sound
                if (pipe_fd >= 0) ::close(pipe_fd);
                return child_failed;
            }
            std::string message;
            const bool in_time = child_drain(pipe_fd, seconds, &message);
            ::close(pipe_fd);
            if (!in_time) {
                if (worker == w.pid) {  // the server ran the job itself: it goes, and is replaced at the next job
                    stop_worker_server();
                    return child_timed_out;
                }
                ::kill(static_cast<pid_t>(worker), SIGKILL);
            }
            int64_t report[2] = {0, 0};  // the worker and its status, once the server has waited for it
            if (!worker_receive(w.socket, child_now() + kWorkerAnswerSeconds, report, sizeof report) ||
                report[0] != worker) {
                stop_worker_server();
                return in_time ? child_failed : child_timed_out;
            }
            return child_outcome(in_time, message, true, static_cast<int>(report[1]), code, bytes);
        }
        if (pipe_fd >= 0) ::close(pipe_fd);
        stop_worker_server();
        if (attempt > 0) return child_failed;
    }
}

}  // namespace KN
