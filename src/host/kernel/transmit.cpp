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
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopAbs.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "host/kernel/engine.h"
#include "host/kernel/storage.h"
#include "host/kernel/guarded.h"
#include "host/kernel/stored.h"

namespace KN {
namespace {

// Exit codes of the reading child.
constexpr int kChildOk = 0;
constexpr int kChildUnreadable = 1;
constexpr int kChildNoSolid = 2;

// The longest a read may take (tests shorten it).
double transmit_limit = kTransmitReadSeconds;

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

// The solids of a shape with the compounds that place them: a compound (or
// compsolid) keeps, in order, those of its members that hold a solid, each
// under its own placement; a member shared by several placements is pruned
// once (per orientation it is seen in), so a solid placed many times is
// still written once.  A solid that would come out inside out (`inside_out`
// of its shape, as the shape's own orientation gives it, or a reversed
// placement of a right one) is turned the right way.  Null when the shape
// holds no solid.
using TransmitPruned = std::map<std::pair<const void*, int>, TopoDS_Shape>;
TopoDS_Shape transmit_solids_of(const TopoDS_Shape& shape, TopAbs_Orientation above,
                                const std::map<const void*, bool>& inside_out, TransmitPruned& pruned) {
    const TopAbs_Orientation here = TopAbs::Compose(above, shape.Orientation());
    if (shape.ShapeType() == TopAbs_SOLID) {
        auto it = inside_out.find(shape.TShape().get());
        const bool wrong = it != inside_out.end() && it->second;
        return wrong != (here == TopAbs_REVERSED) ? shape.Reversed() : shape;
    }
    if (shape.ShapeType() != TopAbs_COMPOUND && shape.ShapeType() != TopAbs_COMPSOLID) return TopoDS_Shape();
    const std::pair<const void*, int> key{shape.TShape().get(), here};
    auto found = pruned.find(key);
    if (found == pruned.end()) {
        TopoDS_Shape bare = shape.Located(TopLoc_Location()).Oriented(TopAbs_FORWARD);
        BRep_Builder builder;
        TopoDS_Compound kept;
        builder.MakeCompound(kept);
        bool any = false;
        for (TopoDS_Iterator i(bare, Standard_False, Standard_False); i.More(); i.Next()) {
            TopoDS_Shape member = transmit_solids_of(i.Value(), here, inside_out, pruned);
            if (member.IsNull()) continue;
            builder.Add(kept, member);
            any = true;
        }
        found = pruned.emplace(key, any ? TopoDS_Shape(kept) : TopoDS_Shape()).first;
    }
    if (found->second.IsNull()) return found->second;
    return found->second.Located(shape.Location());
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
        int n = 0;
        // A placement moves a solid without changing whether it is valid,
        // bounded or inside out, so each solid placed many times (nested
        // located compounds) is checked once; a placement that scales or
        // mirrors is checked where it is.  An unbounded solid is refused like
        // an invalid one.
        std::map<const void*, bool> inside_out;
        for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) {
            const TopoDS_Shape& solid = e.Current();
            const gp_Trsf where = solid.Location().Transformation();
            const bool rigid = !where.IsNegative() && std::abs(where.ScaleFactor() - 1.0) < 1e-12;
            const void* key = solid.TShape().get();
            if (!rigid || !inside_out.count(key)) {
                const TopoDS_Shape bare = solid.Located(TopLoc_Location()).Oriented(TopAbs_FORWARD);
                const TopoDS_Shape& checked = rigid ? bare : solid;
                if (!BRepCheck_Analyzer(checked).IsValid() || engine_unbounded(checked)) return kChildUnreadable;
                if (rigid) inside_out[key] = engine_inside_out(bare);
            }
            ++n;
        }
        if (n == 0) return kChildNoSolid;
        TransmitPruned pruned;
        *out = write_body(engine_body(transmit_solids_of(shape, TopAbs_FORWARD, inside_out, pruned)));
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
    const double deadline = now() + transmit_limit;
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
    // The child's first allocations would otherwise gather the free blocks
    // this process left behind (after a large part was closed, say), each
    // page they touch copied on write: they are gathered here, once.
    ::malloc_trim(0);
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
    if (!in_time) return transmit_timed_out;
    if (!read_message(message, &code, &bytes)) return transmit_unreadable;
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

void set_transmit_time_limit(double seconds) { transmit_limit = seconds; }

void write_transmit_placements(const std::string& path, const Body& body, const std::vector<int>& copies) {
    guarded("write transmit placements", [&] {
        TopoDS_Shape shape = engine_shape(body);
        Bnd_Box box;
        BRepBndLib::Add(shape, box);
        double lo[3], hi[3];
        box.Get(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
        // Each level places the one inside it along x, y, z in turn, at a
        // pitch that clears what the earlier levels on that axis spread.
        double pitch[3];
        for (int a = 0; a < 3; ++a) pitch[a] = 1.5 * (hi[a] - lo[a]) + 1.0;
        BRep_Builder builder;
        for (size_t level = 0; level < copies.size(); ++level) {
            const int axis = static_cast<int>(level % 3);
            TopoDS_Compound compound;
            builder.MakeCompound(compound);
            for (int k = 0; k < copies[level]; ++k) {
                gp_Trsf move;
                gp_Vec step(0, 0, 0);
                step.SetCoord(axis + 1, k * pitch[axis]);
                move.SetTranslation(step);
                builder.Add(compound, shape.Moved(TopLoc_Location(move)));
            }
            pitch[axis] *= copies[level];
            shape = compound;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        BRepTools::Write(shape, out);
        out.close();
        if (!out) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "cannot write %s", path.c_str());
        return 0;
    });
}

int read_transmit_plain(const std::string& path) {
    return guarded("read transmit file plainly", [&] {
        TopoDS_Shape shape;
        BRep_Builder builder;
        EngineQuiet quiet;
        if (!BRepTools::Read(shape, path.c_str(), builder) || shape.IsNull()) return -1;
        int n = 0;
        for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) ++n;
        return n;
    });
}

}  // namespace KN
