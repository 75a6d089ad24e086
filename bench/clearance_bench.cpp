// A clearance run over 200 blocks (a 15 x 13 grid of 10-unit blocks 2
// apart, and 5 more blocks that each overlap one of the grid's) through the
// interface (ZY_NEWCLEAR_do_clearance_analysis on a dataset of every body)
// against the same kernel calls on the same solids made directly through
// kernel.h (KN::box of each, the pairs whose boxes meet, KN::min_distance of
// each and KN::common_volume at distance 0), in one run.  The ratio is of
// the fastest runs made in turns; the aim is at most 1.5.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "clearance_blocks.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_clear.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {

struct Workspace : BenchWorkspace {
    zy_tag_t dataset = NULL_TAG;
    std::vector<KN::Entity> solids;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_clearance_bench") {
        zy_tag_t part = NULL_TAG;
        std::vector<zy_tag_t> bodies;
        if (!zy_bench_clearance_blocks(dir + "/blocks.prt", &part, &bodies)) return;
        for (zy_tag_t body : bodies) solids.push_back(KN::body_entity(FEAT_ask_body_shape(body)));
        if (ZY_NEWCLEAR_create_dataset(part, "All", &dataset) != 0) return;
        ok = ZY_NEWCLEAR_do_clearance_analysis(dataset) == 0;
        int n = 0;
        ZY_NEWCLEAR_count_interferences(dataset, &n);
        std::printf("%zu blocks: %d interferences\n", solids.size(), n);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

long run_interface() {
    int n = 0;
    ZY_NEWCLEAR_do_clearance_analysis(ws().dataset);
    ZY_NEWCLEAR_count_interferences(ws().dataset, &n);
    return n;
}

// The same kernel work, by hand.
long run_kernel() {
    const auto& s = ws().solids;
    std::vector<std::array<double, 6>> boxes(s.size());
    for (size_t i = 0; i < s.size(); ++i) KN::box(s[i], nullptr, false, boxes[i].data());
    long found = 0;
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j) {
            const auto &a = boxes[i], &b = boxes[j];
            if (a[0] > b[3] || b[0] > a[3] || a[1] > b[4] || b[1] > a[4] || a[2] > b[5] || b[2] > a[5]) continue;
            double pa[3], pb[3];
            if (KN::min_distance(s[i], s[j], pa, pb) > KN_distance_tolerance) continue;
            KN::common_volume(s[i], s[j]);
            ++found;
        }
    return found;
}

double g_best_interface_ns = 0, g_best_kernel_ns = 0;

void BM_ClearanceInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the blocks were not built");
        return;
    }
    zy_bench_in_turns(state, run_interface, run_kernel, &g_best_interface_ns, &g_best_kernel_ns);
}

BENCHMARK(BM_ClearanceInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_best_kernel_ns > 0)
                std::printf("fastest runs in turns: interface %.3f ms, kernel %.3f ms; interface / kernel: %.2f (aim: "
                            "at most 1.5)\n",
                            g_best_interface_ns / 1e6, g_best_kernel_ns / 1e6, g_best_interface_ns / g_best_kernel_ns);
        },
        [] { ws(); });
}
