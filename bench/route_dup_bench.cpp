// Duplicate control points among 10,000 and 100,000 (a grid with every
// tenth point doubled) through the interface (ZY_ROUTE_ask_part_duplicate_rcps
// and the release of its lists) against the same spatial hashing written
// directly over the positions, in one run; the ratios and the growth from
// 10,000 to 100,000 are printed at the end (aim: under 2, near-linear).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_route.h"

namespace {

constexpr double kTolerance = 0.01;

struct DupSet {
    zy_tag_t part = NULL_TAG;
    std::vector<std::array<double, 3>> points;
};

struct Workspace : BenchWorkspace {
    DupSet sets[2];
    Workspace() : BenchWorkspace("zy_route_dup_bench") {
        const int sizes[2] = {10000, 100000};
        for (int k = 0; k < 2; ++k) {
            DupSet& s = sets[k];
            if (ZY_PART_new(file_of(k ? "large.prt" : "small.prt").c_str(), ZY_PART_METRIC, &s.part) != 0) return;
            for (int i = 0; s.points.size() < size_t(sizes[k]); ++i) {
                std::array<double, 3> p = {double(i % 100), double((i / 100) % 100), double(i / 10000)};
                s.points.push_back(p);
                if (i % 10 == 0 && s.points.size() < size_t(sizes[k])) s.points.push_back({p[0] + 0.001, p[1], p[2]});
            }
            for (const auto& p : s.points) {
                zy_tag_t r = NULL_TAG;
                ZY_ROUTE_create_rcp_position(p.data(), &r);
            }
        }
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

long dup_interface(const DupSet& s) {
    bool found = false;
    int n = 0;
    ZY_ROUTE_tag_list_t** lists = nullptr;
    ZY_PART_set_display_part(s.part);
    ZY_ROUTE_ask_part_duplicate_rcps(s.part, kTolerance, &found, &n, &lists);
    ZY_ROUTE_free_array_of_tag_lists(n, lists);
    return n;
}

// The same hashing, directly: cells of the tolerance, the 27 around each
// point, union-find.
struct Cell {
    int64_t x, y, z;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct CellHash {
    size_t operator()(const Cell& c) const {
        uint64_t h = uint64_t(c.x) * 0x9E3779B97F4A7C15ULL;
        h ^= uint64_t(c.y) * 0xC2B2AE3D27D4EB4FULL + (h << 6) + (h >> 2);
        h ^= uint64_t(c.z) * 0x165667B19E3779F9ULL + (h << 6) + (h >> 2);
        return size_t(h);
    }
};
long dup_direct(const DupSet& s) {
    const auto& pts = s.points;
    std::vector<size_t> parent(pts.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    constexpr size_t none = size_t(-1);
    std::unordered_map<Cell, size_t, CellHash> cells;
    std::vector<size_t> next(pts.size(), none);
    cells.reserve(pts.size() * 2);
    for (size_t i = 0; i < pts.size(); ++i) {
        Cell c{int64_t(std::floor(pts[i][0] / kTolerance)), int64_t(std::floor(pts[i][1] / kTolerance)),
               int64_t(std::floor(pts[i][2] / kTolerance))};
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto it = cells.find(Cell{c.x + dx, c.y + dy, c.z + dz});
                    if (it == cells.end()) continue;
                    for (size_t j = it->second; j != none; j = next[j]) {
                        double d = std::hypot(pts[i][0] - pts[j][0], pts[i][1] - pts[j][1], pts[i][2] - pts[j][2]);
                        if (d <= kTolerance) {
                            size_t a = root(i), b = root(j);
                            if (a != b) parent[std::max(a, b)] = std::min(a, b);
                        }
                    }
                }
        auto slot = cells.emplace(c, none).first;
        next[i] = slot->second;
        slot->second = i;
    }
    long groups = 0;
    std::vector<int> size(pts.size(), 0);
    for (size_t i = 0; i < pts.size(); ++i)
        if (++size[root(i)] == 2) ++groups;
    return groups;
}

double g_best[2][2] = {{0, 0}, {0, 0}};  // [set][interface, direct]

void BM_DuplicatesInTurns(benchmark::State& state) {
    const int k = int(state.range(0));
    const DupSet& s = ws().sets[k];
    if (s.points.empty()) {
        state.SkipWithError("no control points");
        return;
    }
    zy_bench_in_turns(state, [&] { return dup_interface(s); }, [&] { return dup_direct(s); }, &g_best[k][0],
                      &g_best[k][1]);
}
BENCHMARK(BM_DuplicatesInTurns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_best[0][1] > 0 && g_best[1][1] > 0)
                std::printf("\nduplicate control points, interface / direct hashing (fastest in turns): 10,000: %.2f, "
                            "100,000: %.2f; interface 100,000 / 10,000: %.1f (10 is linear)\n",
                            g_best[0][0] / g_best[0][1], g_best[1][0] / g_best[1][1], g_best[1][0] / g_best[0][0]);
        },
        [] { ws(); });
}
