// Checks of stored geometry before the engine reads it (kernel.h, "Checks
// of stored geometry").
//
// The engine's binary readers (BinTools, format "Topology V3", which
// write_body and write_curve write) trust their input: a count sizes an
// array before a single entry is read, a NaN trim parameter makes the
// trimmed curve's constructor spin, an orientation or index out of range is
// used as it is (the engine's library is built without its range checks),
// and a damaged version line is reported on the program's standard output.
// So the bytes are walked here first, field by field in the reader's own
// order, and the reader sees only bytes it can read safely: a count that the
// bytes left cannot hold, a number that is not finite or lies beyond the
// engine's infinity, an unknown kind, an orientation outside 0..3, an index
// out of its table, a sub-shape that is not an earlier shape or that its
// owner may not hold, a direction of zero length, a frame whose axes are
// parallel, B-spline data that the engine's constructors would refuse, or
// curves nested deeper than any the kernel writes, are all KN_ERR_bad_data.
// Meshes (polygons, triangulations) are refused: the kernel never builds
// them and writes none.  The walk reads each byte once; only the locations
// are built (as the reader builds them, with their sizes bounded first),
// because duplicate and identity locations shrink the table that later
// indices refer to.
#include <BRepCheck_Shell.hxx>
#include <BRep_Tool.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <NCollection_DataMap.hxx>
#include <TopLoc_IndexedMapOfLocation.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/kernel.h"
#include "host/kernel/stored.h"

namespace KN {
namespace {

bool checks_on = true;

// The engine's messenger keeps no printer from the kernel's load on: what it
// would print about a file is never the user program's output.
struct SilentMessenger {
    SilentMessenger() { Message::DefaultMessenger()->ChangePrinters().Clear(); }
} silent_messenger;

// A stream buffer that takes everything and keeps nothing.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
NullBuffer null_buffer;

[[noreturn]] void bad(const char* what) {
    ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "stored geometry: %s", what);
}

// Numbers beyond the engine's own infinity are never in geometry it wrote.
const double kMaxMagnitude = Precision::Infinite();
// The engine's largest B-spline and Bezier degree.
constexpr int kMaxDegree = 25;
// Curves and surfaces built on others (trimmed, offset, swept) nest no
// deeper than this in anything the kernel writes.
constexpr int kMaxNesting = 16;
// A stored location: its power and the items of its chain.
constexpr int kMaxPower = 1 << 16;
// Chains of 1,024 items build, compose and free in about 0.1 s; the
// engine composes a chain in time quadratic in its length (4,096 items
// took 5 s) and frees it recursively (65,536 overflowed the stack).
constexpr int kMaxLocationItems = 1024;

// Shape kinds as the engine numbers them (TopAbs_ShapeEnum).
enum Kind { k_compound = 0, k_compsolid, k_solid, k_shell, k_face, k_wire, k_edge, k_vertex };
// Which kinds may hold a kind (the engine's builder refuses the others):
// bit `owner` of kHolders[kind].
constexpr unsigned kHolders[8] = {
    1u << k_compound,                                                    // compound
    1u << k_compound,                                                    // compsolid
    (1u << k_compound) | (1u << k_compsolid),                            // solid
    (1u << k_compound) | (1u << k_solid),                                // shell
    (1u << k_compound) | (1u << k_shell),                                // face
    (1u << k_compound) | (1u << k_face),                                 // wire
    (1u << k_compound) | (1u << k_solid) | (1u << k_wire),               // edge
    (1u << k_compound) | (1u << k_solid) | (1u << k_face) | (1u << k_edge),  // vertex
};

// The bytes, read in the order and the sizes of the engine's reader.
class Walk {
public:
    Walk(const char* data, size_t size)
        : p_(reinterpret_cast<const unsigned char*>(data)), end_(p_ + size) {}
    uint64_t left() const { return static_cast<uint64_t>(end_ - p_); }
    void need(uint64_t n, const char* what) {
        if (n > left()) bad(what);
    }
    int byte(const char* what) {
        need(1, what);
        return *p_++;
    }
    template <class T>
    T raw(const char* what) {
        T v;
        need(sizeof v, what);
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    int32_t i32(const char* what) { return raw<int32_t>(what); }
    int u16(const char* what) { return raw<uint16_t>(what); }
    double real(const char* what) {
        const double v = raw<double>(what);
        if (!(std::fabs(v) <= kMaxMagnitude)) bad(what);  // NaN fails too
        return v;
    }
    // An index into a table of `n` entries: 1 to n, or 0 too when `null_ok`.
    int index(int n, bool null_ok, const char* what) {
        int32_t v = i32(what);
        if (v < (null_ok ? 0 : 1) || v > n) bad(what);
        return v;
    }
    // The white space a formatted read skips (the C locale's).
    void skip_space() {
        while (p_ < end_ && (*p_ == ' ' || (*p_ >= '\t' && *p_ <= '\r'))) ++p_;
    }
    // A section head: the word, then its count as text and one byte, the
    // count no more than `min_entry` bytes each can fill.
    int section(const char* word, uint64_t min_entry) {
        skip_space();
        const size_t n = std::strlen(word);
        if (left() < n || std::memcmp(p_, word, n) != 0) bad(word);
        p_ += n;
        if (p_ < end_ && !(*p_ == ' ' || (*p_ >= '\t' && *p_ <= '\r'))) bad(word);
        skip_space();
        if (p_ < end_ && *p_ == '+') ++p_;
        uint64_t count = 0;
        const unsigned char* digits = p_;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            count = count * 10 + (*p_++ - '0');
            if (count > INT32_MAX) bad(word);
        }
        if (p_ == digits) bad(word);
        byte(word);  // the end of the line
        if (count * min_entry > left()) bad(word);
        return static_cast<int>(count);
    }
    // The version line: exactly the engine's name of the format written,
    // after nothing but empty lines (the writer starts with one).
    void line(const char* want) {
        while (p_ < end_ && (*p_ == '\n' || (*p_ == '\r' && p_ + 1 < end_ && p_[1] == '\n'))) p_ += *p_ == '\n' ? 1 : 2;
        const size_t n = std::strlen(want);
        if (left() < n + 1 || std::memcmp(p_, want, n) != 0) bad("topology version");
        p_ += n;
        if (*p_ == '\r') ++p_;
        if (p_ >= end_ || *p_ != '\n') bad("topology version");
        ++p_;
    }

private:
    const unsigned char* p_;
    const unsigned char* end_;
};

void need_depth(int depth) {
    if (depth > kMaxNesting) bad("geometry nested too deep");
}

// A direction: its length (as the engine computes it) above the engine's
// resolution.  The unit vector in `u`.
void direction(Walk& w, int dim, double* u) {
    double v[3] = {0, 0, 0};
    for (int i = 0; i < dim; ++i) v[i] = w.real("direction");
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(len > 1e-300)) bad("direction of zero length");
    for (int i = 0; i < 3; ++i) u[i] = v[i] / len;
}

void point(Walk& w, int dim) {
    for (int i = 0; i < dim; ++i) w.real("point");
}

// A 3D frame as stored: origin, main direction, X and Y directions; the
// main and X directions not parallel.
void frame3(Walk& w) {
    double a[3], x[3], y[3];
    point(w, 3);
    direction(w, 3, a);
    direction(w, 3, x);
    direction(w, 3, y);
    const double c[3] = {a[1] * x[2] - a[2] * x[1], a[2] * x[0] - a[0] * x[2], a[0] * x[1] - a[1] * x[0]};
    if (!(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] > 1e-24)) bad("frame with parallel axes");
}

// A 2D frame: origin, X and Y directions.
void frame2(Walk& w) {
    double x[3], y[3];
    point(w, 2);
    direction(w, 2, x);
    direction(w, 2, y);
}

double non_negative(Walk& w, const char* what) {
    double v = w.real(what);
    if (v < 0) bad(what);
    return v;
}

// Knots and multiplicities of one direction of a B-spline: knots strictly
// increasing, multiplicities as the engine's count of poles wants them
// (BSplCLib::NbPoles), and that count equal to the stored one.
void knots(Walk& w, int n_knots, int degree, bool periodic, int n_poles) {
    std::vector<int> mults(static_cast<size_t>(n_knots));
    double last = 0;
    for (int i = 0; i < n_knots; ++i) {
        const double k = w.real("knot");
        if (i > 0 && !(k > last)) bad("knots not increasing");
        last = k;
        mults[static_cast<size_t>(i)] = w.i32("multiplicity");
    }
    const int first = mults.front(), end = mults.back();
    int sigma = 0;
    if (first <= 0 || end <= 0) bad("multiplicity");
    if (periodic) {
        if (first > degree || end > degree || first != end) bad("multiplicity");
        sigma = first;
    } else {
        if (first > degree + 1 || end > degree + 1) bad("multiplicity");
        sigma = first + end - degree - 1;
    }
    for (int i = 1; i + 1 < n_knots; ++i) {
        const int m = mults[static_cast<size_t>(i)];
        if (m <= 0 || m > degree) bad("multiplicity");
        sigma += m;
    }
    if (sigma != n_poles) bad("poles and knots disagree");
}

void poles(Walk& w, uint64_t n, int dim, bool rational) {
    for (uint64_t i = 0; i < n; ++i) {
        point(w, dim);
        if (rational && !(w.real("weight") > 0)) bad("weight");
    }
}

void bezier(Walk& w, int dim) {
    const bool rational = w.byte("Bezier") != 0;
    const int degree = w.u16("Bezier degree");
    if (degree < 1 || degree > kMaxDegree) bad("Bezier degree");
    const uint64_t n = static_cast<uint64_t>(degree) + 1;
    w.need(n * (8 * dim + (rational ? 8 : 0)), "Bezier poles");
    poles(w, n, dim, rational);
}

void bspline(Walk& w, int dim) {
    const bool rational = w.byte("B-spline") != 0;
    const bool periodic = w.byte("B-spline") != 0;
    const int degree = w.u16("B-spline degree");
    const int n_poles = w.i32("B-spline poles");
    const int n_knots = w.i32("B-spline knots");
    if (degree < 1 || degree > kMaxDegree) bad("B-spline degree");
    if (n_poles < 2 || n_knots < 2) bad("B-spline counts");
    const uint64_t bytes = static_cast<uint64_t>(n_poles) * (8 * dim + (rational ? 8 : 0)) +
                           static_cast<uint64_t>(n_knots) * 12;
    w.need(bytes, "B-spline counts");
    poles(w, static_cast<uint64_t>(n_poles), dim, rational);
    knots(w, n_knots, degree, periodic, n_poles);
}

// One curve as BinTools_CurveSet::ReadCurve reads it.
void curve3d(Walk& w, int depth) {
    need_depth(depth);
    double d[3];
    switch (w.byte("curve kind")) {
        case 1:  // line
            point(w, 3);
            direction(w, 3, d);
            break;
        case 2:  // circle
            frame3(w);
            non_negative(w, "radius");
            break;
        case 3: {  // ellipse
            frame3(w);
            const double major = w.real("radius"), minor = non_negative(w, "radius");
            if (major < minor) bad("ellipse radii");
            break;
        }
        case 4:  // parabola
            frame3(w);
            non_negative(w, "focal length");
            break;
        case 5:  // hyperbola
            frame3(w);
            non_negative(w, "radius");
            non_negative(w, "radius");
            break;
        case 6: bezier(w, 3); break;
        case 7: bspline(w, 3); break;
        case 8:  // trimmed: the two trims, then the basis
            w.real("trim parameter");
            w.real("trim parameter");
            curve3d(w, depth + 1);
            break;
        case 9:  // offset: the distance, its direction, then the basis
            w.real("offset");
            direction(w, 3, d);
            curve3d(w, depth + 1);
            break;
        default: bad("curve kind");
    }
}

// One 2D curve as BinTools_Curve2dSet::ReadCurve2d reads it.
void curve2d(Walk& w, int depth) {
    need_depth(depth);
    double d[3];
    switch (w.byte("2D curve kind")) {
        case 1:
            point(w, 2);
            direction(w, 2, d);
            break;
        case 2:
            frame2(w);
            non_negative(w, "radius");
            break;
        case 3: {
            frame2(w);
            const double major = w.real("radius"), minor = non_negative(w, "radius");
            if (major < minor) bad("ellipse radii");
            break;
        }
        case 4:
            frame2(w);
            non_negative(w, "focal length");
            break;
        case 5:
            frame2(w);
            non_negative(w, "radius");
            non_negative(w, "radius");
            break;
        case 6: bezier(w, 2); break;
        case 7: bspline(w, 2); break;
        case 8:
            w.real("trim parameter");
            w.real("trim parameter");
            curve2d(w, depth + 1);
            break;
        case 9:
            w.real("offset");
            curve2d(w, depth + 1);
            break;
        default: bad("2D curve kind");
    }
}

// One surface as BinTools_SurfaceSet::ReadSurface reads it.
void surface(Walk& w, int depth) {
    need_depth(depth);
    double d[3];
    switch (w.byte("surface kind")) {
        case 1: frame3(w); break;  // plane
        case 2:                    // cylinder
            frame3(w);
            non_negative(w, "radius");
            break;
        case 3: {  // cone: radius, then half angle
            frame3(w);
            non_negative(w, "radius");
            const double angle = std::fabs(w.real("cone angle"));
            if (angle < 1e-12 || angle >= M_PI / 2 - 1e-12) bad("cone angle");
            break;
        }
        case 4:  // sphere
            frame3(w);
            non_negative(w, "radius");
            break;
        case 5:  // torus
            frame3(w);
            non_negative(w, "radius");
            non_negative(w, "radius");
            break;
        case 6:  // extrusion: direction, then the curve
            direction(w, 3, d);
            curve3d(w, depth + 1);
            break;
        case 7:  // revolution: axis point and direction, then the curve
            point(w, 3);
            direction(w, 3, d);
            curve3d(w, depth + 1);
            break;
        case 8: {  // Bezier
            const bool u_rational = w.byte("Bezier surface") != 0;  // both flags are read
            const bool v_rational = w.byte("Bezier surface") != 0;
            const bool rational = u_rational || v_rational;
            const int ud = w.u16("Bezier degree"), vd = w.u16("Bezier degree");
            if (ud < 1 || ud > kMaxDegree || vd < 1 || vd > kMaxDegree) bad("Bezier degree");
            const uint64_t n = static_cast<uint64_t>(ud + 1) * static_cast<uint64_t>(vd + 1);
            w.need(n * (rational ? 32 : 24), "Bezier poles");
            poles(w, n, 3, rational);
            break;
        }
        case 9: {  // B-spline
            const bool u_rational = w.byte("B-spline surface") != 0;  // both flags are read
            const bool v_rational = w.byte("B-spline surface") != 0;
            const bool rational = u_rational || v_rational;
            const bool u_periodic = w.byte("B-spline surface") != 0;
            const bool v_periodic = w.byte("B-spline surface") != 0;
            const int ud = w.u16("B-spline degree"), vd = w.u16("B-spline degree");
            const int nu = w.i32("B-spline poles"), nv = w.i32("B-spline poles");
            const int nuk = w.i32("B-spline knots"), nvk = w.i32("B-spline knots");
            if (ud < 1 || ud > kMaxDegree || vd < 1 || vd > kMaxDegree) bad("B-spline degree");
            if (nu < 2 || nv < 2 || nuk < 2 || nvk < 2) bad("B-spline counts");
            const uint64_t n = static_cast<uint64_t>(nu) * static_cast<uint64_t>(nv);
            w.need(n * (rational ? 32 : 24) + (static_cast<uint64_t>(nuk) + static_cast<uint64_t>(nvk)) * 12,
                   "B-spline counts");
            poles(w, n, 3, rational);
            knots(w, nuk, ud, u_periodic, nu);
            knots(w, nvk, vd, v_periodic, nv);
            break;
        }
        case 10:  // trimmed: U1, U2, V1, V2, then the basis
            for (int i = 0; i < 4; ++i) w.real("trim parameter");
            surface(w, depth + 1);
            break;
        case 11:  // offset: the distance, then the basis
            w.real("offset");
            surface(w, depth + 1);
            break;
        default: bad("surface kind");
    }
}

int items_of(const TopLoc_Location& l) {
    int n = 0;
    for (TopLoc_Location x = l; !x.IsIdentity(); x = x.NextLocation()) ++n;
    return n;
}

// The locations, built as BinTools_LocationSet::Read builds them (an
// identity or a repeat adds no entry), each chain's size bounded before it
// is made and each transformation finite.
void locations(Walk& w, TopLoc_IndexedMapOfLocation& map) {
    const int n = w.section("Locations", 5);
    for (int i = 0; i < n; ++i) {
        TopLoc_Location l;
        const int kind = w.byte("location kind");
        if (kind == 1) {
            double v[12];
            for (double& x : v) x = w.real("transformation");
            const double det = v[0] * (v[5] * v[10] - v[6] * v[9]) - v[1] * (v[4] * v[10] - v[6] * v[8]) +
                               v[2] * (v[4] * v[9] - v[5] * v[8]);
            if (!(std::fabs(det) >= 1e-30 && std::fabs(det) <= 1e30)) bad("transformation");
            gp_Trsf t;
            t.SetValues(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
            l = TopLoc_Location(t);
        } else if (kind == 2) {
            int items = 0;
            for (;;) {
                const int first = w.i32("location");
                if (first == 0) break;
                if (first < 0 || first > map.Extent()) bad("location index");
                const int power = w.i32("location power");
                if (power < -kMaxPower || power > kMaxPower) bad("location power");
                const TopLoc_Location& base = map(first);
                const int base_items = items_of(base);
                // One item is raised in place (its power multiplied), a
                // chain by repeated products.
                if (base_items == 1 && std::llabs(static_cast<int64_t>(base.FirstPower()) * power) > kMaxPower)
                    bad("location power");
                const int64_t made = base_items == 1 ? 1 : static_cast<int64_t>(base_items) * std::abs(power);
                if (made + items > kMaxLocationItems) bad("location chain");
                l = base.Powered(power) * l;
                items = items_of(l);
            }
        } else {
            bad("location kind");
        }
        const gp_Trsf& t = l.Transformation();
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c)
                if (!(std::fabs(t.Value(r, c)) <= kMaxMagnitude)) bad("transformation");
        if (!l.IsIdentity()) map.Add(l);
    }
}

// A section that must be empty: the kernel writes no meshes.
void no_mesh(Walk& w, const char* word) {
    if (w.section(word, 1) != 0) bad(word);
}

struct Tables {
    int locations = 0;
    int curves2d = 0;
    int curves = 0;
    int surfaces = 0;
};

// A vertex's point and its representations (BinTools_ShapeSet::ReadShape).
void vertex(Walk& w, const Tables& t) {
    for (int i = 0; i < 4; ++i) w.real("vertex");
    for (;;) {
        const int kind = w.byte("vertex representation");
        if (kind == 0) return;
        if (kind > 3) bad("vertex representation");
        w.real("vertex parameter");
        if (kind == 1) {
            w.index(t.curves, true, "curve index");
        } else if (kind == 2) {
            w.index(t.curves2d, false, "2D curve index");
            w.index(t.surfaces, false, "surface index");
        } else {
            w.real("vertex parameter");
            w.index(t.surfaces, false, "surface index");
        }
        w.index(t.locations, true, "location index");
    }
}

int continuity(Walk& w) {
    const int c = w.byte("continuity");
    if (c > 6) bad("continuity");  // GeomAbs_C0 .. GeomAbs_CN
    return c;
}

void edge(Walk& w, const Tables& t) {
    w.real("tolerance");
    for (int i = 0; i < 3; ++i) w.byte("edge flags");
    for (;;) {
        const int kind = w.byte("edge representation");
        switch (kind) {
            case 0: return;
            case 1:  // 3D curve
                w.index(t.curves, true, "curve index");
                w.index(t.locations, true, "location index");
                w.real("edge range");
                w.real("edge range");
                break;
            case 2:  // curve on a surface
            case 3:  // curve on a closed surface: two curves and a continuity
                w.index(t.curves2d, false, "2D curve index");
                if (kind == 3) {
                    w.index(t.curves2d, false, "2D curve index");
                    continuity(w);
                }
                w.index(t.surfaces, false, "surface index");
                w.index(t.locations, true, "location index");
                for (int i = 0; i < 6; ++i) w.real("edge range");  // range, then the UV end points
                break;
            case 4:  // regularity between two surfaces
                continuity(w);
                w.index(t.surfaces, false, "surface index");
                w.index(t.locations, true, "location index");
                w.index(t.surfaces, false, "surface index");
                w.index(t.locations, true, "location index");
                break;
            default: bad("edge representation");  // 5 to 7 are meshes
        }
    }
}

void face(Walk& w, const Tables& t) {
    w.byte("face flags");
    w.real("tolerance");
    w.index(t.surfaces, false, "surface index");  // a face of a body has its surface
    w.index(t.locations, true, "location index");
    if (w.byte("face mesh") == 2) bad("face mesh");
}

// A reference to a shape read before: its orientation, its index (counted
// from the end of the table) and its location.  The kind of the shape
// referred to, or -1 for the end of a list ('*').
int reference(Walk& w, const std::vector<uint8_t>& kinds, int n_shapes, int known, int locations) {
    w.skip_space();
    const int orientation = w.byte("sub-shape");
    if (orientation == '*') return -1;
    if (orientation > 3) bad("orientation");
    const int64_t at = static_cast<int64_t>(n_shapes) - w.i32("sub-shape index") + 1;
    if (at < 1 || at > known) bad("sub-shape index");
    w.index(locations, true, "location index");
    return kinds[static_cast<size_t>(at)];
}

void shapes(Walk& w, const Tables& t) {
    const int n = w.section("TShapes", 9);
    std::vector<uint8_t> kinds(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const int kind = w.byte("shape kind");
        switch (kind) {
            case k_vertex: vertex(w, t); break;
            case k_edge: edge(w, t); break;
            case k_face: face(w, t); break;
            case k_compound:
            case k_compsolid:
            case k_solid:
            case k_shell:
            case k_wire: break;
            default: bad("shape kind");
        }
        for (int f = 0; f < 7; ++f) w.byte("shape flags");
        for (;;) {
            const int sub = reference(w, kinds, n, i - 1, t.locations);
            if (sub < 0) break;
            if (!(kHolders[sub] & (1u << kind))) bad("sub-shape of the wrong kind");
        }
        kinds[static_cast<size_t>(i)] = static_cast<uint8_t>(kind);
    }
    // The shape itself.
    if (reference(w, kinds, n, n, t.locations) < 0) bad("no shape");
}

// The engine's checker of shells costs about 50 us a face: it runs on the
// shells of solids of up to this many faces, so that its cost for a body is
// bounded; the linear pass of check_read_body runs on every shell.
constexpr int kEngineShellFaces = 64;

void need_surface(const TopoDS_Shape& face) {
    TopLoc_Location where;
    if (BRep_Tool::Surface(TopoDS::Face(face), where).IsNull()) bad("a face without its surface");
}

// An edge of a face: its curve and its curve on the face, unless it is
// degenerate (which has neither): false for a degenerate edge.
bool geometry_present(const TopoDS_Face& face, const TopoDS_Edge& edge) {
    if (BRep_Tool::Degenerated(edge)) return false;
    TopLoc_Location where;
    double first = 0, last = 0;
    if (BRep_Tool::Curve(edge, where, first, last).IsNull()) bad("an edge without its curve");
    if (BRep_Tool::CurveOnSurface(edge, face, first, last).IsNull()) bad("an edge without its curve on a face");
    return true;
}

// The faces of a shell: their geometry present; for the shell of a solid
// (`closed`), the shell closed and its faces agreeing.  In such a shell each
// edge is used as often forward as reversed (a seam twice by its face, one
// way each): one pass over the edges of the faces.  The engine's checker of
// shells too, where its cost is small.
void check_shell(const TopoDS_Shape& shell, bool closed) {
    NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher> balance;
    int faces = 0;
    for (TopExp_Explorer f(shell, TopAbs_FACE); f.More(); f.Next(), ++faces) {
        need_surface(f.Current());
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
            if (!geometry_present(TopoDS::Face(f.Current()), TopoDS::Edge(e.Current())) || !closed) continue;
            const TopAbs_Orientation o = e.Current().Orientation();
            const int use = o == TopAbs_FORWARD ? 1 : o == TopAbs_REVERSED ? -1 : 0;
            if (int* b = balance.ChangeSeek(e.Current())) *b += use;
            else balance.Bind(e.Current(), use);
        }
    }
    if (!closed) return;
    for (NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher>::Iterator i(balance); i.More(); i.Next())
        if (i.Value() != 0) bad("a shell not closed, or its faces disagreeing in orientation");
    if (faces <= kEngineShellFaces) {
        BRepCheck_Shell check(TopoDS::Shell(shell));
        if (check.Closed() != BRepCheck_NoError || check.Orientation() != BRepCheck_NoError)
            bad("the engine finds the shell open or its faces disagreeing");
    }
}

}  // namespace

EngineQuiet::EngineQuiet()
    : out_(std::cout.rdbuf(&null_buffer)), err_(std::cerr.rdbuf(&null_buffer)), log_(std::clog.rdbuf(&null_buffer)) {}

EngineQuiet::~EngineQuiet() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
    std::clog.rdbuf(log_);
}

void set_stored_checks(bool on) { checks_on = on; }
bool stored_checks() { return checks_on; }

void check_stored_curve(const char* data, size_t size) {
    if (!checks_on) return;
    Walk w(data, size);
    if (w.section("Curves", 1) != 1) bad("not one curve");
    curve3d(w, 0);
}

void check_stored_body(const char* data, size_t size) {
    if (!checks_on) return;
    Walk w(data, size);
    w.line("Open CASCADE Topology V3 (c)");
    Tables t;
    TopLoc_IndexedMapOfLocation map;
    locations(w, map);
    t.locations = map.Extent();
    t.curves2d = w.section("Curve2ds", 33);
    for (int i = 0; i < t.curves2d; ++i) curve2d(w, 0);
    t.curves = w.section("Curves", 49);
    for (int i = 0; i < t.curves; ++i) curve3d(w, 0);
    no_mesh(w, "Polygon3D");
    no_mesh(w, "PolygonOnTriangulations");
    t.surfaces = w.section("Surfaces", 97);
    for (int i = 0; i < t.surfaces; ++i) surface(w, 0);
    no_mesh(w, "Triangulations");
    shapes(w, t);
}

bool reads_back(const Body& body) {
    if (body.IsNull() || !checks_on) return true;
    const BodyGeometry& g = *body.Geometry();
    if (g.reads_back < 0) {
        try {
            check_read_body(g.shape);
            g.reads_back = 1;
        } catch (const TRX::Error::Exception&) {
            g.reads_back = 0;
        }
    }
    return g.reads_back == 1;
}

void check_read_body(const TopoDS_Shape& shape) {
    if (!checks_on) return;
    EngineQuiet quiet;
    // A solid placed many times (located compounds) has its shells checked
    // once: a placement changes nothing the checks look at.
    TopTools_MapOfShape seen;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next()) {
        if (!seen.Add(s.Current().Located(TopLoc_Location()))) continue;
        for (TopoDS_Iterator sh(s.Current()); sh.More(); sh.Next())
            if (sh.Value().ShapeType() == TopAbs_SHELL) check_shell(sh.Value(), true);
    }
    for (TopExp_Explorer sh(shape, TopAbs_SHELL, TopAbs_SOLID); sh.More(); sh.Next()) check_shell(sh.Current(), false);
    for (TopExp_Explorer f(shape, TopAbs_FACE, TopAbs_SHELL); f.More(); f.Next()) {
        need_surface(f.Current());
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next())
            geometry_present(TopoDS::Face(f.Current()), TopoDS::Edge(e.Current()));
    }
}

}  // namespace KN
