// Comparison of faces and edges (compare.h).
#include "host/kernel/compare.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "host/kernel/curves.h"
#include "host/kernel/topology.h"

namespace KN {
namespace {

// One face or edge, placed.
struct CompareSig {
    int body, index;
    int kind;
    double loc[3];     // where its surface (curve) lies: a foot point, centre or axis point
    double dir[3];     // its normal or axis, 0 when none
    double r1, r2;
    double size;       // length, or the square root of the area
    double measure;    // area or length
    double centre[3];  // centre of area or length
    bool used = false;
};

void compare_place(const double m[16], const double p[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[4 * i] * p[0] + m[4 * i + 1] * p[1] + m[4 * i + 2] * p[2] + m[4 * i + 3];
}
void compare_turn(const double m[16], const double d[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[4 * i] * d[0] + m[4 * i + 1] * d[1] + m[4 * i + 2] * d[2];
}
double compare_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// An axis has no sense: its first non-zero component is made positive.
void compare_canonical(double d[3]) {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12) continue;
        if (d[i] < 0)
            for (int k = 0; k < 3; ++k) d[k] = -d[k];
        return;
    }
}
// The point of the line (p, d) closest to the origin.
void compare_foot(const double p[3], const double d[3], double out[3]) {
    const double t = compare_dot(p, d);
    for (int i = 0; i < 3; ++i) out[i] = p[i] - t * d[i];
}

std::vector<CompareSig> compare_faces(const std::vector<Body>& bodies, const double m[16]) {
    std::vector<CompareSig> out;
    for (size_t b = 0; b < bodies.size(); ++b) {
        Topology t = topology(bodies[b]);
        for (int f = 0, n = face_count(t); f < n; ++f) {
            SurfaceData s = face_surface(t, f);
            CompareSig g{};
            g.body = static_cast<int>(b), g.index = f, g.kind = s.kind, g.r1 = s.r1, g.r2 = s.r2;
            double c[3];
            face_area_centre(t, f, &g.measure, c);
            g.size = std::sqrt(std::fabs(g.measure));
            compare_place(m, c, g.centre);
            double p[3];
            compare_place(m, s.point, p);
            compare_turn(m, s.direction, g.dir);
            switch (s.kind) {
                case surface_plane:
                    if (!s.forward)
                        for (double& v : g.dir) v = -v;
                    for (int i = 0; i < 3; ++i) g.loc[i] = g.dir[i] * compare_dot(p, g.dir);
                    break;
                case surface_sphere:
                    std::copy(p, p + 3, g.loc);
                    compare_canonical(g.dir);
                    break;
                case surface_cylinder:
                case surface_cone:
                case surface_torus:
                case surface_revolution:
                    compare_canonical(g.dir);
                    if (s.kind == surface_cylinder) compare_foot(p, g.dir, g.loc);
                    else std::copy(p, p + 3, g.loc);
                    break;
                default:
                    std::copy(g.centre, g.centre + 3, g.loc);
                    g.dir[0] = g.dir[1] = g.dir[2] = 0;
                    break;
            }
            out.push_back(g);
        }
    }
    return out;
}

std::vector<CompareSig> compare_edges(const std::vector<Body>& bodies, const double m[16]) {
    std::vector<CompareSig> out;
    for (size_t b = 0; b < bodies.size(); ++b) {
        Topology t = topology(bodies[b]);
        for (int e = 0, n = edge_count(t); e < n; ++e) {
            Curve c = edge_curve(t, e);
            CompareSig g{};
            g.body = static_cast<int>(b), g.index = e, g.kind = ask_kind(c);
            Range r = ask_range(c);
            g.measure = g.size = std::fabs(length(c, r.start, r.end));
            double mid[3];
            centroid(c, mid);
            compare_place(m, mid, g.centre);
            if (g.kind == curve_line) {
                double p[3], q[3], d[3];
                evaluate(c, r.start, 0, p);
                evaluate(c, r.end, 0, q);
                for (int i = 0; i < 3; ++i) d[i] = q[i] - p[i];
                const double len = std::sqrt(compare_dot(d, d));
                for (double& v : d) v = len > 0 ? v / len : 0;
                double pp[3];
                compare_place(m, p, pp);
                compare_turn(m, d, g.dir);
                compare_canonical(g.dir);
                compare_foot(pp, g.dir, g.loc);
            } else if (g.kind == curve_circle || g.kind == curve_ellipse) {
                ConicData k = ask_conic(c);
                compare_place(m, k.frame.origin, g.loc);
                compare_turn(m, k.frame.z, g.dir);
                compare_canonical(g.dir);
                g.r1 = k.r1, g.r2 = k.r2;
            } else {
                std::copy(g.centre, g.centre + 3, g.loc);
            }
            out.push_back(g);
        }
    }
    return out;
}

// Hash grids: a key of whole numbers (the grid, the kind, rounded values).
using CompareKey = std::array<int64_t, 5>;
struct CompareKeyHash {
    size_t operator()(const CompareKey& k) const {
        uint64_t h = 1469598103934665603ull;
        for (int64_t v : k) h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
// A cell's candidates, and where the first that may still be free is: taken
// candidates at the front are passed once, so a run of equal candidates
// costs linear time.
struct CompareCell {
    std::vector<int> ids;
    size_t start = 0;
};
using CompareGrid = std::unordered_map<CompareKey, CompareCell, CompareKeyHash>;

// The cells of a point on the eight grids (each axis on a plain grid or one
// shifted by half a cell): two points closer than half a cell on every
// axis share a cell on one of them.
std::array<CompareKey, 8> compare_cells3(int kind, const double p[3], double q) {
    std::array<CompareKey, 8> out;
    for (int g = 0; g < 8; ++g) {
        CompareKey k{g, kind, 0, 0, 0};
        for (int i = 0; i < 3; ++i) k[2 + i] = static_cast<int64_t>(std::floor(p[i] / q + ((g >> i) & 1 ? 0.5 : 0.0)));
        out[g] = k;
    }
    return out;
}
std::array<CompareKey, 2> compare_cells1(int kind, double v, double q) {
    return {CompareKey{8, kind, static_cast<int64_t>(std::floor(v / q)), 0, 0},
            CompareKey{9, kind, static_cast<int64_t>(std::floor(v / q + 0.5)), 0, 0}};
}

bool compare_near(const double a[3], const double b[3], double eps) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i] - b[i]) > eps) return false;
    return true;
}

void compare_pair(std::vector<CompareSig>& a, std::vector<CompareSig>& b, double tolerance,
                  std::vector<CompareItem>* out_a, std::vector<CompareItem>* out_b) {
    const double eps = std::max(tolerance, 1e-6);
    const double q = 4 * eps;
    // Positions are rounded to the grid; values too large for it are kept
    // in one cell.
    auto clampv = [](double v) { return std::isfinite(v) ? std::max(-1e12, std::min(1e12, v)) : 0.0; };
    CompareGrid by_centre, by_place, by_size;
    for (size_t j = 0; j < b.size(); ++j) {
        const CompareSig& s = b[j];
        double c[3] = {clampv(s.centre[0]), clampv(s.centre[1]), clampv(s.centre[2])};
        double l[3] = {clampv(s.loc[0]), clampv(s.loc[1]), clampv(s.loc[2])};
        for (const CompareKey& k : compare_cells3(0, c, q)) by_centre[k].ids.push_back(static_cast<int>(j));
        for (const CompareKey& k : compare_cells3(s.kind, l, q)) by_place[k].ids.push_back(static_cast<int>(j));
        for (const CompareKey& k : compare_cells1(s.kind, clampv(s.size), q)) by_size[k].ids.push_back(static_cast<int>(j));
    }
    std::vector<int> change_a(a.size(), 0), partner(a.size(), -1);
    auto same_surface = [&](const CompareSig& x, const CompareSig& y) {
        return x.kind == y.kind && compare_near(x.loc, y.loc, eps) && compare_near(x.dir, y.dir, eps) &&
               std::fabs(x.r1 - y.r1) <= eps && std::fabs(x.r2 - y.r2) <= eps;
    };
    auto same_size = [&](const CompareSig& x, const CompareSig& y) { return std::fabs(x.size - y.size) <= eps; };
    // One pass of the matching: the first free candidate that passes.
    auto pass = [&](int change, auto&& cells, CompareGrid& grid, auto&& test) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (change_a[i]) continue;
            for (const CompareKey& k : cells(a[i])) {
                auto it = grid.find(k);
                if (it == grid.end()) continue;
                CompareCell& cell = it->second;
                while (cell.start < cell.ids.size() && b[cell.ids[cell.start]].used) ++cell.start;
                for (size_t n = cell.start; n < cell.ids.size(); ++n) {
                    const int j = cell.ids[n];
                    if (b[j].used || !test(a[i], b[j])) continue;
                    b[j].used = true;
                    change_a[i] = change;
                    partner[i] = j;
                    break;
                }
                if (change_a[i]) break;
            }
        }
    };
    auto centre_cells = [&](const CompareSig& s) {
        double c[3] = {clampv(s.centre[0]), clampv(s.centre[1]), clampv(s.centre[2])};
        return compare_cells3(0, c, q);
    };
    auto place_cells = [&](const CompareSig& s) {
        double l[3] = {clampv(s.loc[0]), clampv(s.loc[1]), clampv(s.loc[2])};
        return compare_cells3(s.kind, l, q);
    };
    auto size_cells = [&](const CompareSig& s) { return compare_cells1(s.kind, clampv(s.size), q); };
    pass(change_unchanged, centre_cells, by_centre, [&](const CompareSig& x, const CompareSig& y) {
        return same_surface(x, y) && same_size(x, y) && compare_near(x.centre, y.centre, eps);
    });
    pass(change_measure, place_cells, by_place,
         [&](const CompareSig& x, const CompareSig& y) { return same_surface(x, y) && !same_size(x, y); });
    pass(change_kind, centre_cells, by_centre, [&](const CompareSig& x, const CompareSig& y) {
        return x.kind != y.kind && compare_near(x.centre, y.centre, eps);
    });
    pass(change_moved, size_cells, by_size, [&](const CompareSig& x, const CompareSig& y) {
        return x.kind == y.kind && same_size(x, y) && std::fabs(x.r1 - y.r1) <= eps && std::fabs(x.r2 - y.r2) <= eps;
    });
    std::vector<CompareItem> items_b(b.size());
    for (size_t j = 0; j < b.size(); ++j)
        items_b[j] = CompareItem{b[j].body, b[j].index, change_only_here, -1, -1, b[j].measure, b[j].measure};
    for (size_t i = 0; i < a.size(); ++i) {
        CompareItem it{a[i].body, a[i].index, change_only_here, -1, -1, a[i].measure, a[i].measure};
        if (partner[i] >= 0) {
            const CompareSig& o = b[partner[i]];
            it.change = change_a[i];
            it.other_body = o.body, it.other_index = o.index, it.other_measure = o.measure;
            items_b[partner[i]] = CompareItem{o.body, o.index, change_a[i], a[i].body, a[i].index, o.measure, a[i].measure};
        }
        out_a->push_back(it);
    }
    *out_b = std::move(items_b);
}

}  // namespace

void compare(const std::vector<Body>& a, const double ma[16], const std::vector<Body>& b, const double mb[16],
             double tolerance, CompareSide* out_a, CompareSide* out_b) {
    *out_a = CompareSide();
    *out_b = CompareSide();
    std::vector<CompareSig> fa = compare_faces(a, ma), fb = compare_faces(b, mb);
    compare_pair(fa, fb, tolerance, &out_a->faces, &out_b->faces);
    std::vector<CompareSig> ea = compare_edges(a, ma), eb = compare_edges(b, mb);
    compare_pair(ea, eb, tolerance, &out_a->edges, &out_b->edges);
}

}  // namespace KN
