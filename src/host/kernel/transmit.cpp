// Transmit files: the engine's own text form of shapes (BRep files), read
// for their solid bodies.
//
// The engine's reader trusts its input: a damaged file can make it loop for
// ever or crash the process.  So a transmit file is read in a child process
// (fork, no exec: the same code on a copy of this process) that reads the
// file, keeps its valid solids and hands them back over a pipe in the
// kernel's binary form, which this process reads as its own stored bodies.
// A child that fails, crashes or runs past the time limit means the file is
// unreadable; this process is never at risk.  The fork assumes a
// single-threaded host: the child runs on with only the forking thread.
#include <BRepCheck_Analyzer.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "host/kernel/engine.h"
#include "host/kernel/storage.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

// Exit codes of the reading child.
constexpr int kChildOk = 0;
constexpr int kChildUnreadable = 1;
constexpr int kChildNoSolid = 2;

// The longest a read may take before the file counts as unreadable.
constexpr int kReadSeconds = 120;

// The section heads of the text form and their entry counts: a count that
// the file's size cannot hold is a damaged file (the reader would size its
// tables by it before reading a single entry).
bool counts_fit(const std::string& text) {
    static const char* const heads[] = {"Locations", "Curve2ds",  "Curves",         "Polygon3D",
                                        "PolygonOnTriangulations", "Surfaces", "Triangulations", "TShapes"};
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        for (const char* head : heads) {
            std::string h = std::string(head) + " ";
            if (line.compare(0, h.size(), h) != 0) continue;
            const char* digits = line.c_str() + h.size();
            char* end = nullptr;
            errno = 0;
            unsigned long long n = std::strtoull(digits, &end, 10);
            if (end == digits || errno != 0 || n > text.size()) return false;
        }
    }
    return true;
}

// In the child: the file's valid solids in the kernel's binary form.
int read_in_child(const std::string& path, std::string* out) {
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return kChildUnreadable;
        std::ostringstream all;
        all << file.rdbuf();
        std::string text = all.str();
        if (!counts_fit(text)) return kChildUnreadable;
        std::istringstream is(text);
        // A read past the end throws instead of going round again.
        is.exceptions(std::ios::failbit | std::ios::badbit);
        TopoDS_Shape shape;
        BRep_Builder builder;
        BRepTools::Read(shape, is, builder);
        if (shape.IsNull()) return kChildUnreadable;
        TopoDS_Compound solids;
        builder.MakeCompound(solids);
        int n = 0;
        for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) {
            if (!BRepCheck_Analyzer(e.Current()).IsValid()) return kChildUnreadable;
            builder.Add(solids, e.Current());
            ++n;
        }
        if (n == 0) return kChildNoSolid;
        *out = write_body(engine_body(solids));
        return kChildOk;
    } catch (...) {
        return kChildUnreadable;
    }
}

// The child's message: its exit code (one byte) and the length of the
// solids' bytes (eight bytes), then those bytes.  The parent reads the
// outcome from the message, since the child's exit status may never reach
// it: a program that ignores SIGCHLD, or reaps its children itself, takes
// the status away.
constexpr size_t kHeaderSize = 9;

std::string message_of(int code, const std::string& bytes) {
    std::string m(kHeaderSize, '\0');
    m[0] = static_cast<char>(code);
    uint64_t n = bytes.size();
    for (int i = 0; i < 8; ++i) m[1 + i] = static_cast<char>(n >> (8 * i));
    return m + bytes;
}

// The code and bytes of a whole message; false for a message cut short or
// too long (the child died while writing it).
bool read_message(const std::string& m, int* code, std::string* bytes) {
    if (m.size() < kHeaderSize) return false;
    uint64_t n = 0;
    for (int i = 0; i < 8; ++i) n |= static_cast<uint64_t>(static_cast<unsigned char>(m[1 + i])) << (8 * i);
    if (n != m.size() - kHeaderSize) return false;
    *code = static_cast<unsigned char>(m[0]);
    bytes->assign(m, kHeaderSize, std::string::npos);
    return true;
}

[[noreturn]] void child(int fd, const std::string& path) {
    // The engine's reader talks on the standard streams; the user's program
    // should not hear it.
    int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
    }
    std::string bytes;
    int code = read_in_child(path, &bytes);
    std::string message = message_of(code, code == kChildOk ? bytes : std::string());
    for (size_t done = 0; done < message.size();) {
        ssize_t w = ::write(fd, message.data() + done, message.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ::_exit(kChildUnreadable);
        done += static_cast<size_t>(w);
    }
    ::_exit(code);
}

double now() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Reads everything the child writes until it closes the pipe or the time is
// up; false when the time ran out.
bool drain(int fd, std::string* out) {
    const double deadline = now() + kReadSeconds;
    char buf[65536];
    for (;;) {
        int left = static_cast<int>((deadline - now()) * 1000);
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

TransmitRead read_transmit_file(const std::string& path, std::vector<Body>* bodies) {
    bodies->clear();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no pipe for the transmit reader");
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no process for the transmit reader");
    }
    if (pid == 0) {
        ::close(fds[0]);
        child(fds[1], path);
    }
    ::close(fds[1]);
    std::string message;
    bool in_time = drain(fds[0], &message);
    ::close(fds[0]);
    if (!in_time) ::kill(pid, SIGKILL);
    // The status is there to be had unless the program gave up its
    // children's statuses (ECHILD): the message then tells alone.
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    int code = kChildUnreadable;
    std::string bytes;
    if (!in_time || !read_message(message, &code, &bytes)) return transmit_unreadable;
    if (waited == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == code)) return transmit_unreadable;
    if (code == kChildNoSolid) return transmit_no_solid;
    if (code != kChildOk) return transmit_unreadable;
    Body solids = read_body(bytes);
    return guarded("read transmit file", [&] {
        for (TopExp_Explorer e(engine_shape(solids), TopAbs_SOLID); e.More(); e.Next())
            bodies->push_back(engine_body(e.Current()));
        return bodies->empty() ? transmit_no_solid : transmit_ok;
    });
}

}  // namespace KN
