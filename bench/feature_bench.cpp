// A part of 500 block features whose lengths are a chain of dependent
// expressions (a1 = a0 + 0.01, a2 = a1 + 0.01, ...): the full model update
// after the first expression is edited, against building the same 500
// blocks directly with the host's modelling kernel (its own interface,
// kernel.h: no part, no expression, no feature), in one run; the ratio is
// printed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

namespace {
constexpr int kFeatures = 500;

struct Workspace : BenchWorkspace {
    std::string file;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_feature_bench") {
        file = dir + "/chain.prt";
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 || ZY_MODL_create_exp("a0=10") != 0) return;
        char width[] = "5", height[] = "5";
        for (int i = 1; i <= kFeatures; ++i) {
            std::string len = "a" + std::to_string(i) + "=a" + std::to_string(i - 1) + "+0.01";
            std::vector<char> text(len.begin(), len.end());
            text.push_back('\0');
            char* edges[3] = {text.data(), width, height};
            double corner[3] = {20.0 * i, 0, 0};
            zy_tag_t f = NULL_TAG;
            if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f) != 0) return;
        }
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_update_ns = 0, g_direct_ns = 0;

void BM_UpdateAfterFirstExpressionEdit(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the part was not built");
        return;
    }
    int flip = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ZY_MODL_edit_exp((flip++ % 2) ? "a0=10" : "a0=11");
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        if (ZY_MODL_update() != 0) state.SkipWithError("the update failed");
        g_update_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetItemsProcessed(state.iterations() * kFeatures);
}

void BM_SameBlocksDirectWithKernel(benchmark::State& state) {
    int flip = 0;
    for (auto _ : state) {
        double a = (flip++ % 2) ? 10 : 11;
        auto t0 = std::chrono::steady_clock::now();
        std::vector<KN::Body> bodies;
        bodies.reserve(kFeatures);
        for (int i = 1; i <= kFeatures; ++i) {
            a += 0.01;
            KN::Frame f = {{20.0 * i, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            const double lengths[3] = {a, 5, 5};
            bodies.push_back(KN::make_block(f, lengths).body);
        }
        benchmark::DoNotOptimize(bodies);
        g_direct_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetItemsProcessed(state.iterations() * kFeatures);
}

BENCHMARK(BM_UpdateAfterFirstExpressionEdit)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SameBlocksDirectWithKernel)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_direct_ns > 0 && g_update_ns > 0)
            std::printf("\nfull update of %d features / kernel direct (last of each run): %.2f\n", kFeatures,
                        g_update_ns / g_direct_ns);
    });
}
