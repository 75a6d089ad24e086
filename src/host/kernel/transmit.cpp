// Transmit files: the engine's own text form of shapes (BRep files), read
// for their solid bodies.
//
// The engine's reader trusts its input: a damaged file can make it loop for
// ever or crash the process.  So a transmit file is read in a child process
// (child.h) that reads the file, keeps its valid solids and hands them back
// in the kernel's binary form, which this process reads as its own stored
// bodies.  A child that fails, crashes or runs past the time limit means
// the file is unreadable.
#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <TopAbs.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>


#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "host/kernel/child.h"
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
    lines.imbue(std::locale::classic());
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

// What the child hands back: each placement of one of its distinct solids
// as one transformation (the chain of locations that placed it in the
// file composed) and an orientation, as plain numbers, counted; then the
// distinct solids once, in the kernel's binary form (a compound of them),
// counted in bytes.  The parent so reads and checks each solid once and
// builds its placements without the engine's location tables.  The table
// is written straight into the answer (no second copy of a table that can
// run to megabytes).  A solid that comes out inside out (`inside_out` of
// its shape, forward) is turned the right way through its shells, once.
struct TransmitPlacement {
    int32_t solid;
    int32_t orientation;  // TopAbs_Orientation
    double m[12];         // 3 x 4, by rows
};

std::string transmit_solids_of(const TopoDS_Shape& shape, const std::map<const void*, bool>& inside_out, int count) {
    BRep_Builder builder;
    TopoDS_Compound distinct;
    builder.MakeCompound(distinct);
    std::map<std::pair<const void*, int>, int32_t> index;
    std::string out;
    out.reserve(2 * sizeof(uint64_t) + static_cast<size_t>(count) * sizeof(TransmitPlacement) + (size_t(1) << 20));
    uint64_t k = 0;
    out.append(reinterpret_cast<const char*>(&k), sizeof k);  // counted below
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) {
        const TopoDS_Shape& solid = e.Current();
        const gp_Trsf t = solid.Location().Transformation();
        auto it = inside_out.find(solid.TShape().get());
        // A solid checked where it is (its placement scales or mirrors)
        // keeps its orientation; the others come forward, turned if need be.
        const bool in_place = it == inside_out.end();
        const std::pair<const void*, int> key{solid.TShape().get(), in_place ? -1 : 0};
        auto found = index.find(key);
        if (found == index.end()) {
            TopoDS_Shape bare = solid.Located(TopLoc_Location()).Oriented(TopAbs_FORWARD);
            if (!in_place && it->second) bare = engine_turned_solid(bare);
            builder.Add(distinct, bare);
            found = index.emplace(key, static_cast<int32_t>(index.size())).first;
        }
        TransmitPlacement p;
        p.solid = found->second;
        p.orientation = in_place ? solid.Orientation() : TopAbs_FORWARD;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) p.m[4 * r + c] = t.Value(r + 1, c + 1);
        out.append(reinterpret_cast<const char*>(&p), sizeof p);
        ++k;
    }
    if (k == 0) return std::string();
    std::memcpy(&out[0], &k, sizeof k);
    const std::string solids = write_body(engine_body(distinct));
    const uint64_t n = solids.size();
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
    out += solids;
    return out;
}

// In the child: the file's valid solids in the kernel's binary form.
int read_in_child(const std::string& path, std::string* out) {
    try {
        std::ifstream file(path, std::ios::binary);
        file.imbue(std::locale::classic());
        if (!file) return kChildUnreadable;
        std::ostringstream all;
        all.imbue(std::locale::classic());
        all << file.rdbuf();
        std::string text = all.str();
        if (!counts_fit(text)) return kChildUnreadable;
        std::istringstream is(text);
        is.imbue(std::locale::classic());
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
                if (!engine_valid(checked) || engine_unbounded(checked)) return kChildUnreadable;
                if (rigid) inside_out[key] = engine_inside_out(bare);
            }
            ++n;
        }
        if (n == 0) return kChildNoSolid;
        *out = transmit_solids_of(shape, inside_out, n);
        return kChildOk;
    } catch (...) {
        return kChildUnreadable;
    }
}

const char kTransmitJob[] = "transmit read";
[[maybe_unused]] const bool transmit_job_registered = register_worker_job(kTransmitJob, read_in_child);

}  // namespace

TransmitRead read_transmit_file(const std::string& path, std::vector<Body>* bodies) {
    bodies->clear();
    int code = kChildUnreadable;
    std::string bytes;
    // The worker reads the file where it stands from the server's working
    // directory: a relative path is made whole here.
    std::error_code bad;
    const std::string whole = std::filesystem::absolute(path, bad).string();
    switch (run_in_worker(kTransmitJob, bad ? path : whole, transmit_limit, &code, &bytes)) {
        case child_timed_out:
            return transmit_timed_out;
        case child_failed:
            return transmit_unreadable;
        case child_ok:
            break;
    }
    if (code == kChildNoSolid) return transmit_no_solid;
    if (code != kChildOk) return transmit_unreadable;
    // What the child wrote goes through the checks of stored geometry (each
    // solid once); a refusal there (a bound the file passes) or placements
    // that do not fit are a file that cannot be read.
    uint64_t n = 0, k = 0;
    if (bytes.size() < sizeof k) return transmit_unreadable;
    std::memcpy(&k, bytes.data(), sizeof k);
    const size_t table = sizeof k;
    if (k == 0 || k > (bytes.size() - table) / sizeof(TransmitPlacement) ||
        bytes.size() - table - k * sizeof(TransmitPlacement) < sizeof n)
        return transmit_unreadable;
    const size_t solids_at = table + k * sizeof(TransmitPlacement) + sizeof n;
    std::memcpy(&n, bytes.data() + solids_at - sizeof n, sizeof n);
    if (n != bytes.size() - solids_at) return transmit_unreadable;
    std::vector<TopoDS_Shape> distinct;
    try {
        const Body solids = read_body(bytes.substr(solids_at, n));
        for (TopoDS_Iterator i(engine_shape(solids)); i.More(); i.Next()) distinct.push_back(i.Value());
    } catch (const TRX::Error::Exception&) {
        return transmit_unreadable;
    }
    return guarded("read transmit file", [&] {
        bodies->reserve(k);
        for (uint64_t i = 0; i < k; ++i) {
            TransmitPlacement p;
            std::memcpy(&p, bytes.data() + table + i * sizeof p, sizeof p);
            bool finite = p.solid >= 0 && size_t(p.solid) < distinct.size() && distinct[size_t(p.solid)].ShapeType() == TopAbs_SOLID &&
                          p.orientation >= TopAbs_FORWARD && p.orientation <= TopAbs_EXTERNAL;
            for (double v : p.m) finite = finite && std::isfinite(v) && std::abs(v) < 1e100;
            if (!finite) return transmit_unreadable;
            gp_Trsf t;
            try {
                t.SetValues(p.m[0], p.m[1], p.m[2], p.m[3], p.m[4], p.m[5], p.m[6], p.m[7], p.m[8], p.m[9], p.m[10], p.m[11]);
            } catch (const Standard_Failure&) {
                return transmit_unreadable;
            }
            const TopoDS_Shape& solid = distinct[size_t(p.solid)];
            const bool rigid = !t.IsNegative() && std::abs(t.ScaleFactor() - 1.0) < 1e-12;
            Body placed = engine_body(solid.Located(TopLoc_Location(t)).Oriented(TopAbs_Orientation(p.orientation)));
            // One placed where it scales or mirrors is checked where it is.
            bodies->push_back(rigid ? placed : outward(placed));
        }
        return transmit_ok;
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
                set_coord(step, axis + 1, k * pitch[axis]);
                move.SetTranslation(step);
                builder.Add(compound, shape.Moved(TopLoc_Location(move)));
            }
            pitch[axis] *= copies[level];
            shape = compound;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.imbue(std::locale::classic());
        BRepTools::Write(shape, out);
        out.close();
        if (!out) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "cannot write %s", path.c_str());
        return 0;
    });
}

void write_transmit_file(const std::string& path, const Body& body) { write_transmit_placements(path, body, {}); }

std::string transmit_text(const Body& body) {
    return guarded("transmit text", [&] {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        BRepTools::Write(engine_shape(body), out);
        return out.str();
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
