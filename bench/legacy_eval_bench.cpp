// 100,000 point evaluations on a spline through the numbered routine
// zy5900 (the curve loaded into the host's evaluation record every call),
// against the same evaluations made directly with the host's modelling
// kernel (kernel.h: no part, no object, no frame), in turns; the ratio of
// the fastest runs is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_curve.h"
#include "zy_legacy_curve.h"
#include "zy_part.h"

namespace {
constexpr int kEvaluations = 100000;
// A cubic of eight poles; knots 0, 0.2, ... 1.
double g_knots[12] = {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};
double g_poles[32] = {0, 0, 0, 1, 1, 2, 0, 1, 2, -1, 1, 1, 3, 3, 0, 1, 4, 0, -1, 1, 5, 2, 0, 1, 6, -2, 1, 1, 7, 0, 0, 1};

struct Workspace : BenchWorkspace {
    zy_tag_t spline = NULL_TAG;
    KN::Curve direct;
    Workspace() : BenchWorkspace("zy_legacy_eval_bench") {
        zy_tag_t part = NULL_TAG;
        int n = 0;
        ZY_CURVE_state_t* states = nullptr;
        ZY_CURVE_spline_t rec = {8, 4, 0, g_knots, g_poles, 0, 1};
        if (ZY_PART_new((dir + "/curves.prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_CURVE_create_spline(&rec, &spline, &n, &states) != 0)
            spline = NULL_TAG;
        ZY_free(states);
        KN::BSplineData data;
        data.degree = 3;
        for (int i = 0; i < 8; ++i) data.poles.insert(data.poles.end(), g_poles + 4 * i, g_poles + 4 * i + 3);
        data.knots.assign(g_knots, g_knots + 12);
        direct = KN::make_bspline(data);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_routine_ns = 0, g_direct_ns = 0;

void BM_Zy5900AgainstKernel(benchmark::State& state) {
    if (!ws().spline) {
        state.SkipWithError("no spline");
        return;
    }
    const zy_tag_t spline = ws().spline;
    const KN::Curve& c = ws().direct;
    zy_bench_in_turns(
        state,
        [&] {
            double p[3];
            for (int i = 0; i < kEvaluations; ++i) {
                const double t = (i % 1000) * 0.001;
                zy5900(&spline, &t, p);
                benchmark::DoNotOptimize(p);
            }
            return 1L;
        },
        [&] {
            double p[3];
            for (int i = 0; i < kEvaluations; ++i) {
                KN::evaluate(c, (i % 1000) * 0.001, 0, p);
                benchmark::DoNotOptimize(p);
            }
            return 1L;
        },
        &g_routine_ns, &g_direct_ns);
}

BENCHMARK(BM_Zy5900AgainstKernel)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_direct_ns > 0 && g_routine_ns > 0)
            std::printf("\nzy5900 / kernel direct (fastest of each, %d evaluations): %.2f\n", kEvaluations,
                        g_routine_ns / g_direct_ns);
    });
}
