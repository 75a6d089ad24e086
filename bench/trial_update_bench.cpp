// A part of 500 blocks whose lengths are a chain of expressions (each the
// one before it), so that an edit of the first changes every block: the
// trial update of all features (ZY_MODL__uaf_test, which updates and then
// rolls the model back through the undo journal) against the model update
// (ZY_MODL_update) after the same kind of edit, in turns in one run.  The
// ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_main.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_update.h"
#include "zy_part.h"

namespace {
constexpr int kBlocks = 500;

struct Workspace : BenchWorkspace {
    bool ok = false;
    Workspace() : BenchWorkspace("zy_trial_update_bench") {
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new(file_of("chain.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        for (int i = 0; i < kBlocks; ++i) {
            std::string len = i == 0 ? "s0=10" : "s" + std::to_string(i) + "=s" + std::to_string(i - 1);
            char w[] = "5", h[] = "5";
            char* edges[3] = {len.data(), w, h};
            double corner[3] = {20.0 * i, 0, 0};
            zy_tag_t f = NULL_TAG;
            if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f) != 0) return;
        }
        ok = ZY_MODL_update() == 0;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_trial = 0, g_update = 0;
int g_edit = 0;

// A new length for the chain each time, so no feature finds a result of
// its own for it.
void edit_chain() {
    std::string text = "s0=" + std::to_string(10 + 0.001 * ++g_edit);
    ZY_MODL_edit_exp(text.data());
}

void BM_TrialAgainstUpdate(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the part was not built");
        return;
    }
    zy_bench_in_turns(
        state,
        [] {
            edit_chain();
            int n = 0;
            zy_tag_t* f = nullptr;
            char** m = nullptr;
            const int rc = ZY_MODL__uaf_test(0, &n, &f, &m);
            ZY_free(f);
            ZY_free(m);
            return rc;
        },
        [] {
            edit_chain();
            return ZY_MODL_update();
        },
        &g_trial, &g_update);
}

BENCHMARK(BM_TrialAgainstUpdate)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (g_trial > 0 && g_update > 0)
        std::printf("\n%d chained blocks: trial update %.1f ms, update %.1f ms, trial / update: %.2f\n", kBlocks,
                    g_trial / 1e6, g_update / 1e6, g_trial / g_update);
    benchmark::Shutdown();
    return 0;
}
