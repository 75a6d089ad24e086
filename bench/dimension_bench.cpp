// Dimensions that follow their lines: 1,000 lines, each with a parallel
// dimension.  Every line moved, then the update (which re-measures the
// 1,000 dimensions in its annotation stage) timed against measuring the
// 1,000 new distances directly with the kernel (KN::closest_point); one
// line moved, then the update timed against that one kernel measure (only
// the moved line's dimension is re-measured).  The update runs every
// service's stage (feature replay, drawing views, routing), so the
// annotation stage alone (ANNOT_update_logged) is timed too.  In one run;
// the ratios are printed at the end, of the fastest runs made in turns.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/annot/annot_assoc.h"
#include "host/curve/curve.h"
#include "host/kernel/curves.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {

constexpr int kDimBenchLines = 1000;

struct DimBenchWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    std::vector<zy_tag_t> lines, dims;
    int moves = 0;
    bool ok = false;
    DimBenchWorkspace() : BenchWorkspace("zy_dimension_bench") {
        if (ZY_PART_new(file_of("dims.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        ZY_DRF_dim_text_s text{nullptr, 0, nullptr};
        for (int i = 0; i < kDimBenchLines; ++i) {
            ZY_CURVE_line_t l = {{0, 2.0 * i, 0}, {30, 2.0 * i + 40, 0}};
            zy_tag_t line = NULL_TAG, dim = NULL_TAG;
            if (ZY_CURVE_create_line(&l, &line) != 0) return;
            ZY_DRF_object_s a, b;
            ZY_DRF_init_object_structure(&a);
            ZY_DRF_init_object_structure(&b);
            a.object_tag = b.object_tag = line;
            b.assoc_modifier = ZY_DRF_LAST_END_POINT;
            double at[3] = {10, 2.0 * i + 60, 0};
            if (ZY_DRF_create_parallel_dim(&a, &b, &text, at, &dim) != 0) return;
            lines.push_back(line);
            dims.push_back(dim);
        }
        ok = true;
    }
    // Moves line i to a new length.
    void move(int i) {
        ++moves;
        ZY_CURVE_line_t l = {{0, 2.0 * i, 0}, {30.0 + moves % 7, 2.0 * i + 40, 0}};
        ZY_CURVE_edit_line_data(lines[i], &l);
    }
};

DimBenchWorkspace& dim_ws() {
    static DimBenchWorkspace w;
    return w;
}

double dim_update_all() {
    for (int i = 0; i < kDimBenchLines; ++i) dim_ws().move(i);
    const double t0 = zy_bench_cpu_ns();
    ZY_MODL_update();
    return zy_bench_cpu_ns() - t0;
}
double dim_update_one() {
    dim_ws().move(kDimBenchLines / 2);
    const double t0 = zy_bench_cpu_ns();
    ZY_MODL_update();
    return zy_bench_cpu_ns() - t0;
}
// The annotation stage alone after the moves.
double dim_stage(int count) {
    for (int i = 0; i < count; ++i) dim_ws().move(count == 1 ? kDimBenchLines / 2 : i);
    const double t0 = zy_bench_cpu_ns();
    ANNOT_update_logged();
    return zy_bench_cpu_ns() - t0;
}
double dim_kernel_measure(int first, int count) {
    const double t0 = zy_bench_cpu_ns();
    double sum = 0;
    for (int i = first; i < first + count; ++i) {
        KN::Curve c = CURVE_ask_kernel_curve(dim_ws().lines[i]);
        double far[3] = {100, 2.0 * i, 0};
        sum += KN::closest_point(c, far).distance;
    }
    benchmark::DoNotOptimize(sum);
    return zy_bench_cpu_ns() - t0;
}

struct DimBest {
    double a = 0, b = 0;
    void take(double x, double y) {
        if (a == 0 || x < a) a = x;
        if (b == 0 || y < b) b = y;
    }
};
DimBest g_dim_all, g_dim_one, g_stage_all, g_stage_one;

void BM_UpdateAllInTurns(benchmark::State& state) {
    if (!dim_ws().ok) {
        state.SkipWithError("the lines were not made");
        return;
    }
    for (auto _ : state) g_dim_all.take(dim_update_all(), dim_kernel_measure(0, kDimBenchLines));
}
void BM_UpdateOneInTurns(benchmark::State& state) {
    if (!dim_ws().ok) {
        state.SkipWithError("the lines were not made");
        return;
    }
    for (auto _ : state) g_dim_one.take(dim_update_one(), dim_kernel_measure(kDimBenchLines / 2, 1));
}

void BM_StageAllInTurns(benchmark::State& state) {
    if (!dim_ws().ok) {
        state.SkipWithError("the lines were not made");
        return;
    }
    for (auto _ : state) g_stage_all.take(dim_stage(kDimBenchLines), dim_kernel_measure(0, kDimBenchLines));
}
void BM_StageOneInTurns(benchmark::State& state) {
    if (!dim_ws().ok) {
        state.SkipWithError("the lines were not made");
        return;
    }
    for (auto _ : state) g_stage_one.take(dim_stage(1), dim_kernel_measure(kDimBenchLines / 2, 1));
}

BENCHMARK(BM_UpdateAllInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UpdateOneInTurns)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_StageAllInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StageOneInTurns)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_dim_all.b > 0)
                std::printf("\n1,000 lines moved, fastest in turns: update %.2f ms, kernel measures %.2f ms; "
                            "update / kernel: %.1f (aim: under 20)\n",
                            g_dim_all.a / 1e6, g_dim_all.b / 1e6, g_dim_all.a / g_dim_all.b);
            if (g_dim_one.b > 0)
                std::printf("one line moved, fastest in turns: update %.1f us, kernel measure %.1f us; "
                            "update / kernel: %.1f (aim: under 50)\n",
                            g_dim_one.a / 1e3, g_dim_one.b / 1e3, g_dim_one.a / g_dim_one.b);
            if (g_stage_all.b > 0)
                std::printf("1,000 lines moved, the annotation stage alone: %.2f ms; stage / kernel: %.1f\n",
                            g_stage_all.a / 1e6, g_stage_all.a / g_stage_all.b);
            if (g_stage_one.b > 0)
                std::printf("one line moved, the annotation stage alone: %.1f us; stage / kernel: %.1f\n",
                            g_stage_one.a / 1e3, g_stage_one.a / g_stage_one.b);
        },
        [] { dim_ws(); });
}
