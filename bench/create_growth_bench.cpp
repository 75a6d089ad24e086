// Creating n block features in one new part, each with an expression of its
// own for its length ("len<i>=10", then the block reads "len<i>"), each
// block its own body, for n from 2,500 to 10,000: a creation finds names,
// features and bodies through the part's kept indexes, so its cost does not
// grow with the part (a creation that walked every object of the part made
// the whole quadratic).  After the runs a table gives the time per feature
// (the minimum of the iterations, CPU time) and the growth of the whole as
// n doubles: 2 is linear; the aim is no worse than n log n (2.2 and 2.18).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

namespace {

const int kSizes[] = {2500, 5000, 10000};

struct Workspace : BenchWorkspace {
    int serial = 0;
    Workspace() : BenchWorkspace("zy_create_growth_bench") {}
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// Makes `n` blocks with an expression each in a new part; false on a failure.
bool create_blocks(int n) {
    char width[] = "5", height[] = "5";
    for (int i = 0; i < n; ++i) {
        const std::string name = "len" + std::to_string(i);
        if (ZY_MODL_create_exp((name + "=10").c_str()) != 0) return false;
        std::vector<char> length(name.begin(), name.end());
        length.push_back('\0');
        char* edges[3] = {length.data(), width, height};
        double corner[3] = {20.0 * (i % 100), 20.0 * (i / 100), 0};
        zy_tag_t f = NULL_TAG;
        if (ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f) != 0) return false;
    }
    return true;
}

void BM_CreateBlocksWithExpressions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const double best = zy_bench_fastest(
        state,
        [&] {
            zy_tag_t part = NULL_TAG;
            const std::string file = ws().file_of("blocks" + std::to_string(++ws().serial) + ".prt");
            return ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) == 0;
        },
        [&] { return create_blocks(n); }, [] { return ZY_PART_close_all() == 0; },
        "the part or a creation failed");
    if (best > 0) zy_bench_best_by_size()[n] = best;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateBlocksWithExpressions)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        std::printf("\nBlocks with an expression each: CPU time per feature (the fastest iteration), and growth as n "
                    "doubles (2: linear; n log n: %.2f, %.2f)\n",
                    2 * std::log(5000.0) / std::log(2500.0), 2 * std::log(10000.0) / std::log(5000.0));
        zy_bench_growth_table("features", {kSizes, kSizes + std::size(kSizes)}, 1e3, "us");
    });
    return zy_bench_main(argc, argv, reporter);
}
