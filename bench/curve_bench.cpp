// One million point-and-first-derivative evaluations on a spline through
// ZY_EVAL_evaluate, against the same evaluations made directly with the
// host's modelling kernel (its own interface, kernel.h: no part, no object,
// no frame), in one run; the ratio is printed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_core.h"
#include "zy_curve.h"
#include "zy_eval.h"
#include "zy_part.h"

namespace {
constexpr int kEvaluations = 1000000;
// A cubic of eight poles; knots 0, 0.2, ... 1.
double g_knots[12] = {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};
double g_poles[32] = {0, 0, 0, 1, 1, 2, 0, 1, 2, -1, 1, 1, 3, 3, 0, 1, 4, 0, -1, 1, 5, 2, 0, 1, 6, -2, 1, 1, 7, 0, 0, 1};

struct Workspace : BenchWorkspace {
    std::string file;
    ZY_EVAL_p_t eval = nullptr;
    KN::Curve direct;
    Workspace() : BenchWorkspace("zy_curve_bench") {
        file = dir + "/curves.prt";
        zy_tag_t part = NULL_TAG, spline = NULL_TAG;
        int n = 0;
        ZY_CURVE_state_t* states = nullptr;
        ZY_CURVE_spline_t rec = {8, 4, 0, g_knots, g_poles, 0, 1};
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_CURVE_create_spline(&rec, &spline, &n, &states) != 0 || ZY_EVAL_initialize(spline, &eval) != 0)
            eval = nullptr;
        ZY_free(states);
        // The same spline made in the kernel directly, without a part or an object.
        KN::BSplineData data;
        data.degree = 3;
        for (int i = 0; i < 8; ++i) data.poles.insert(data.poles.end(), g_poles + 4 * i, g_poles + 4 * i + 3);
        data.knots.assign(g_knots, g_knots + 12);
        direct = KN::make_bspline(data);
    }
    ~Workspace() {
        if (eval) ZY_EVAL_free(eval);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_interface_ns = 0, g_direct_ns = 0;

void BM_EvalThroughInterface(benchmark::State& state) {
    ZY_EVAL_p_t e = ws().eval;
    if (!e) {
        state.SkipWithError("no evaluator");
        return;
    }
    double p[3], d[3];
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kEvaluations; ++i) {
            ZY_EVAL_evaluate(e, 1, (i % 1000) * 0.001, p, d);
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(d);
        }
        g_interface_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

void BM_EvalDirectWithKernel(benchmark::State& state) {
    const KN::Curve& c = ws().direct;
    double pd[6];
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kEvaluations; ++i) {
            KN::evaluate(c, (i % 1000) * 0.001, 1, pd);
            benchmark::DoNotOptimize(pd);
        }
        g_direct_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

BENCHMARK(BM_EvalThroughInterface)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EvalDirectWithKernel)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_direct_ns > 0 && g_interface_ns > 0)
            std::printf("\nZY_EVAL_evaluate / kernel direct (last of each run, %d evaluations): %.2f\n", kEvaluations,
                        g_interface_ns / g_direct_ns);
    });
}
