// Regenerating a view that shows 10,000 arcs through ZY_DISP_regenerate_view,
// against sampling the same arcs directly with the host's modelling kernel
// (its own interface, kernel.h: no part, no view, no frame) within the same
// curve tolerance, in one run; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_disp.h"
#include "zy_part.h"

namespace {
constexpr int kCurves = 10000;

struct Workspace : BenchWorkspace {
    zy_tag_t view = NULL_TAG;
    std::vector<KN::Curve> direct;
    Workspace() : BenchWorkspace("zy_display_bench") {
        std::string file = dir + "/display.prt";
        zy_tag_t part = NULL_TAG, wcs = NULL_TAG, matrix = NULL_TAG;
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 || ZY_CSYS_ask_wcs(&wcs) != 0 ||
            ZY_CSYS_ask_matrix_of_object(wcs, &matrix) != 0)
            return;
        for (int i = 0; i < kCurves; ++i) {
            ZY_CURVE_arc_t arc{};
            arc.matrix_tag = matrix;
            arc.start_angle = 0;
            arc.end_angle = 1.5 + (i % 7) * 0.5;
            arc.arc_center[0] = (i % 100) * 30.0;
            arc.arc_center[1] = (i / 100) * 30.0;
            arc.radius = 5 + (i % 11);
            zy_tag_t t = NULL_TAG;
            if (ZY_CURVE_create_arc(&arc, &t) != 0) return;
            direct.push_back(CURVE_ask_kernel_curve(t));
        }
        std::vector<tag_t> views = DSS_VIEW_ask_active_views();
        if (!views.empty()) view = views.front();
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_interface_ns = 0, g_direct_ns = 0;

void BM_RegenerateViewThroughInterface(benchmark::State& state) {
    zy_tag_t view = ws().view;
    if (!view) {
        state.SkipWithError("no view");
        return;
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        ZY_DISP_regenerate_view(view);
        g_interface_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetItemsProcessed(state.iterations() * kCurves);
}

void BM_SampleDirectWithKernel(benchmark::State& state) {
    double tol = DISPLAY_ask_curve_tol();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const KN::Curve& c : ws().direct) {
            std::vector<double> points;
            KN::sample(c, tol, &points);
            benchmark::DoNotOptimize(points.data());
        }
        g_direct_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetItemsProcessed(state.iterations() * kCurves);
}

BENCHMARK(BM_RegenerateViewThroughInterface)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SampleDirectWithKernel)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_direct_ns > 0 && g_interface_ns > 0)
            std::printf("\nZY_DISP_regenerate_view / kernel sampling (last of each run, %d arcs): %.2f\n", kCurves,
                        g_interface_ns / g_direct_ns);
    });
}
