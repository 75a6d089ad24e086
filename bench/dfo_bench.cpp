// A pocket copied in rows by ZY_MODL_create_rectangular_pattern_face (the
// feature made and its body built: the region's volume separated, the
// copies placed and cut in one boolean, the names carried), against the
// same moved tools cut from the same body in one KN::subtract_all, in
// turns in one run; and the pattern's time as its copies double (5 x 5,
// 5 x 10, 10 x 10).  Each figure is the fastest iteration's processor
// time; the ratio and the growth are printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "pocket_plate.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_dfo.h"
#include "zy_part.h"
#include "zy_so.h"
#include "zy_undo.h"

namespace {
constexpr double kDfoPitch = 8, kDfoSide = 4, kDfoDepth = 3, kDfoThick = 6;

struct DfoWorkspace : PocketPlateWorkspace {
    DfoWorkspace() : PocketPlateWorkspace("zy_dfo_bench", kDfoPitch * 11, kDfoThick, kDfoPitch / 2, kDfoSide, kDfoDepth) {}
};

DfoWorkspace& dfo_ws() {
    static DfoWorkspace w;
    return w;
}

double g_dfo_interface = 0, g_dfo_kernel = 0;

// One pattern feature of rows x columns, undone after; false on a failure.
bool dfo_pattern(DfoWorkspace& w, int rows, int columns) { return w.pattern(columns, rows, std::to_string(kDfoPitch)); }

// The same copies as tools, each a block where a copy of the pocket goes.
std::vector<KN::Body> dfo_tools(int rows, int columns) {
    std::vector<KN::Body> tools;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            if (i == 0 && j == 0) continue;
            KN::Frame f = {{kDfoPitch / 2 + i * kDfoPitch, kDfoPitch / 2 + j * kDfoPitch, kDfoThick - kDfoDepth},
                           {1, 0, 0},
                           {0, 1, 0},
                           {0, 0, 1}};
            const double lengths[3] = {kDfoSide, kDfoSide, kDfoDepth + 1};
            tools.push_back(KN::make_block(f, lengths).body);
        }
    return tools;
}

void BM_DfoPatternAgainstSubtractAll(benchmark::State& state) {
    DfoWorkspace& w = dfo_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    const KN::Body shape = FEAT_ask_body_shape(w.body);
    const std::vector<KN::Body> tools = dfo_tools(10, 10);
    bool ok = true;
    zy_bench_in_turns(
        state, [&] { ok = dfo_pattern(w, 10, 10) && ok; return 1; },
        [&] {
            KN::Result r = KN::subtract_all(shape, tools);
            benchmark::DoNotOptimize(r);
            return 1;
        },
        &g_dfo_interface, &g_dfo_kernel);
    if (!ok) state.SkipWithError("the pattern failed");
}

void BM_DfoPatternGrowth(benchmark::State& state) {
    DfoWorkspace& w = dfo_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    const int copies = int(state.range(0));
    const int rows = copies == 25 ? 5 : 10, columns = copies == 100 ? 10 : 5;
    const double best = zy_bench_fastest(
        state, [] { return true; }, [&] { return dfo_pattern(w, rows, columns); }, [] { return true; },
        "the pattern failed");
    if (best > 0) zy_bench_best_by_size()[copies] = best;
}

BENCHMARK(BM_DfoPatternAgainstSubtractAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DfoPatternGrowth)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_dfo_interface > 0 && g_dfo_kernel > 0)
            std::printf("\n10 x 10 copies, fastest iterations (CPU): ZY_MODL_create_rectangular_pattern_face %.1f ms, "
                        "KN::subtract_all of the 99 moved tools %.1f ms; interface / kernel %.2f (aim under 1.5)\n",
                        g_dfo_interface / 1e6, g_dfo_kernel / 1e6, g_dfo_interface / g_dfo_kernel);
        zy_bench_growth_table("copies", {25, 50, 100}, 1e3, "us");
    });
}
