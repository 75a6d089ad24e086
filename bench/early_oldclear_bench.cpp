// The earliest level's old clearance family against the newer one: the
// clearance benchmark's 200 blocks (clearance_blocks.h), one dataset of
// every body, run with ZY_OLDCLEAR_do_clearance_analysis and its
// interfering pairs walked with ZY_OLDCLEAR_ask_next_interf, against the
// same run and walk through ZY_NEWCLEAR_*, in turns in one run.  The old
// family is a layer of adapters over the same service: the aim is a ratio
// under 1.1 (the adapters add nothing measurable).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "clearance_blocks.h"
#include "workspace.h"
#include "zy_clear.h"

namespace {

struct Workspace : BenchWorkspace {
    zy_tag_t dataset = NULL_TAG;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_early_oldclear_bench") {
        zy_tag_t part = NULL_TAG;
        std::vector<zy_tag_t> bodies;
        if (!zy_bench_clearance_blocks(dir + "/blocks.prt", &part, &bodies)) return;
        if (ZY_OLDCLEAR_create_dataset(part, "All", &dataset) != 0) return;
        ok = ZY_OLDCLEAR_do_clearance_analysis(dataset) == 0;
        int n = 0;
        ZY_OLDCLEAR_count_interferences(dataset, &n);
        std::printf("%zu blocks: %d interferences\n", bodies.size(), n);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// A run and the walk of its pairs through one family; the pairs walked.
template <int (*Run)(zy_tag_t), int (*Next)(zy_tag_t, zy_tag_t*, zy_tag_t*)>
long run_and_walk() {
    const zy_tag_t ds = ws().dataset;
    if (Run(ds) != 0) return 0;
    long pairs = 0;
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    while (Next(ds, &a, &b) == 0 && a != NULL_TAG) ++pairs;
    return pairs;
}

long run_old() { return run_and_walk<ZY_OLDCLEAR_do_clearance_analysis, ZY_OLDCLEAR_ask_next_interf>(); }
long run_new() { return run_and_walk<ZY_NEWCLEAR_do_clearance_analysis, ZY_NEWCLEAR_ask_next_interf>(); }

double g_best_old_ns = 0, g_best_new_ns = 0;

void BM_OldAgainstNewInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the blocks were not built");
        return;
    }
    zy_bench_in_turns(state, run_old, run_new, &g_best_old_ns, &g_best_new_ns);
}

BENCHMARK(BM_OldAgainstNewInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_best_new_ns > 0)
                std::printf("fastest runs in turns: old family %.3f ms, newer family %.3f ms; old / newer: %.3f "
                            "(aim: under 1.1)\n",
                            g_best_old_ns / 1e6, g_best_new_ns / 1e6, g_best_old_ns / g_best_new_ns);
        },
        [] { ws(); });
}
