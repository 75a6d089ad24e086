// Path finding across a grid of segments (n x n control points, a segment
// between each two neighbours) from one corner to the opposite one through
// ZY_ROUTE_find_path against Dijkstra written directly on the same graph
// (control points and segments as nodes, a segment weighing its length), in
// one run, at 100 x 100 and 300 x 300.  The interface's first call, which
// builds the part's graph, is timed apart.  The ratios and the growth are
// printed at the end (aim: under 2, near n log n).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <queue>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_route.h"

namespace {

struct Grid {
    int n = 0;
    zy_tag_t part = NULL_TAG;
    std::vector<zy_tag_t> rcps;  // row by row
    // The same graph for the direct search: nodes 0..n*n-1 the control
    // points, then the segments; compressed rows; a segment weighs 1.
    std::vector<int> start, adj;
    std::vector<double> weight;
    double first_call_ms = 0;
};

struct Workspace : BenchWorkspace {
    Grid grids[2];
    Workspace() : BenchWorkspace("zy_route_path_bench") {
        const int sizes[2] = {100, 300};
        for (int k = 0; k < 2; ++k) {
            Grid& g = grids[k];
            g.n = sizes[k];
            if (ZY_PART_new(file_of(k ? "large.prt" : "small.prt").c_str(), ZY_PART_METRIC, &g.part) != 0) return;
            const int n = g.n;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const double p[3] = {double(x), double(y), 0};
                    zy_tag_t r = NULL_TAG;
                    ZY_ROUTE_create_rcp_position(p, &r);
                    g.rcps.push_back(r);
                }
            std::vector<std::pair<int, int>> edges;
            g.weight.assign(n * n, 0.0);
            auto link = [&](int a, int b) {
                zy_tag_t s = NULL_TAG;
                ZY_ROUTE_create_seg_thru_rcps(g.rcps[a], g.rcps[b], &s);
                const int id = int(g.weight.size());
                g.weight.push_back(1.0);
                edges.emplace_back(id, a);
                edges.emplace_back(id, b);
            };
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    if (x + 1 < n) link(y * n + x, y * n + x + 1);
                    if (y + 1 < n) link(y * n + x, (y + 1) * n + x);
                }
            const int nodes = int(g.weight.size());
            std::vector<int> degree(nodes, 0);
            for (auto [a, b] : edges) ++degree[a], ++degree[b];
            g.start.assign(nodes + 1, 0);
            for (int i = 0; i < nodes; ++i) g.start[i + 1] = g.start[i] + degree[i];
            g.adj.resize(g.start[nodes]);
            std::vector<int> fill(g.start.begin(), g.start.end() - 1);
            for (auto [a, b] : edges) g.adj[fill[a]++] = b, g.adj[fill[b]++] = a;
            // The first search builds the interface's graph of the part.
            const auto t0 = std::chrono::steady_clock::now();
            int count = 0;
            zy_tag_t* path = nullptr;
            ZY_ROUTE_find_path(g.rcps.front(), g.rcps.back(), &count, &path);
            ZY_free(path);
            g.first_call_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

long path_interface(const Grid& g) {
    int count = 0;
    zy_tag_t* path = nullptr;
    ZY_ROUTE_find_path(g.rcps.front(), g.rcps.back(), &count, &path);
    ZY_free(path);
    return count;
}

long path_direct(const Grid& g) {
    const int nodes = int(g.weight.size()), source = 0, target = g.n * g.n - 1;
    std::vector<double> dist(nodes, HUGE_VAL);
    std::vector<int> pred(nodes, -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    dist[source] = 0;
    queue.push({0, source});
    while (!queue.empty()) {
        auto [d, u] = queue.top();
        queue.pop();
        if (d > dist[u]) continue;
        if (u == target) break;
        for (int k = g.start[u]; k < g.start[u + 1]; ++k) {
            const int v = g.adj[k];
            const double nd = d + g.weight[v];
            if (nd < dist[v]) {
                dist[v] = nd;
                pred[v] = u;
                queue.push({nd, v});
            }
        }
    }
    std::vector<int> path;
    for (int v = target; v >= 0; v = pred[v]) path.push_back(v);
    return long(path.size());
}

double g_best[2][2] = {{0, 0}, {0, 0}};  // [grid][interface, direct]

void BM_FindPathInTurns(benchmark::State& state) {
    const int k = int(state.range(0));
    const Grid& g = ws().grids[k];
    if (g.rcps.empty()) {
        state.SkipWithError("no grid");
        return;
    }
    ZY_PART_set_display_part(g.part);
    zy_bench_in_turns(state, [&] { return path_interface(g); }, [&] { return path_direct(g); }, &g_best[k][0],
                      &g_best[k][1]);
}
BENCHMARK(BM_FindPathInTurns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_best[0][1] > 0 && g_best[1][1] > 0)
                std::printf("\nfind path, interface / direct Dijkstra (fastest in turns): 100 x 100: %.2f, "
                            "300 x 300: %.2f; interface 300 / 100: %.1f, direct %.1f (n log n: about 10.7); first call (builds "
                            "the part's graph): %.0f ms and %.0f ms\n",
                            g_best[0][0] / g_best[0][1], g_best[1][0] / g_best[1][1], g_best[1][0] / g_best[0][0], g_best[1][1] / g_best[0][1],
                            ws().grids[0].first_call_ms, ws().grids[1].first_call_ms);
        },
        [] { ws(); });
}
