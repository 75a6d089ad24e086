// Crosshatching a region of 1,000 curves (a polygon of 900 sides about
// the origin with a hole of 100 sides) through the interface (ZY_DRF_create_crosshatch: checks, boundaries, the
// kernel's hatching, the annotation made) timed against the same hatching
// done with the kernel directly (KN::hatch_region over the same curves,
// the same Geom2dHatch_Hatcher call), in turns in one run; the ratio of the
// fastest runs is printed at the end (aim: under 1.5), with the growth as
// the curves double: a region of 500 curves (450 and 50 sides) against the
// region of 1,000, both through the interface (a boundary holds at most 512
// curves).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/curve/curve.h"
#include "host/kernel/section.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_drf_hatch.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace {

constexpr int kOuterSides = 900;
constexpr int kHoleSides = 100;

struct HatchBenchWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    std::vector<zy_tag_t> curves, halved;
    std::vector<std::vector<KN::Curve>> kernel, unused;
    bool ok = false;
    bool polygon(int n, double r, std::vector<zy_tag_t>& curves, std::vector<std::vector<KN::Curve>>& kernel) {
        kernel.emplace_back();
        for (int i = 0; i < n; ++i) {
            const double a0 = 2 * M_PI * i / n, a1 = 2 * M_PI * (i + 1) / n;
            ZY_CURVE_line_t l = {{r * std::cos(a0), r * std::sin(a0), 0}, {r * std::cos(a1), r * std::sin(a1), 0}};
            zy_tag_t t = NULL_TAG;
            if (ZY_CURVE_create_line(&l, &t) != 0) return false;
            curves.push_back(t);
            kernel.back().push_back(CURVE_ask_kernel_curve(t));
        }
        return true;
    }
    HatchBenchWorkspace() : BenchWorkspace("zy_hatch_bench") {
        if (ZY_PART_new(file_of("hatch.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        ok = polygon(kOuterSides, 300, curves, kernel) && polygon(kHoleSides, 50, curves, kernel) &&
             polygon(kOuterSides / 2, 300, halved, unused) && polygon(kHoleSides / 2, 50, halved, unused);
    }
};

HatchBenchWorkspace& hatch_ws() {
    static HatchBenchWorkspace w;
    return w;
}

double g_interface = 0, g_kernel = 0, g_small = 0, g_large = 0;

// The interface's hatching of a region of `outer` and `hole` sides.
long hatch_through_interface(std::vector<zy_tag_t>& curves, int outer, int hole) {
    int counts[2] = {outer, hole};
    zy_tag_t hatch = NULL_TAG;
    const int rc = ZY_DRF_create_crosshatch(2, counts, curves.data(), NULL_TAG, &hatch);
    if (rc == 0) ZY_OBJ_delete_object(hatch);
    return rc == 0 ? 1L : 0L;
}

void BM_HatchInTurns(benchmark::State& state) {
    if (!hatch_ws().ok) {
        state.SkipWithError("the curves were not made");
        return;
    }
    HatchBenchWorkspace& w = hatch_ws();
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_bench_in_turns(
        state,
        [&] { return hatch_through_interface(w.curves, kOuterSides, kHoleSides); },
        [&] { return static_cast<long>(KN::hatch_region(w.kernel, rows, 45, 3.0, 0, 1e-6).size()); }, &g_interface,
        &g_kernel);
}

void BM_GrowthInTurns(benchmark::State& state) {
    if (!hatch_ws().ok) {
        state.SkipWithError("the curves were not made");
        return;
    }
    HatchBenchWorkspace& w = hatch_ws();
    zy_bench_in_turns(
        state, [&] { return hatch_through_interface(w.halved, kOuterSides / 2, kHoleSides / 2); },
        [&] { return hatch_through_interface(w.curves, kOuterSides, kHoleSides); }, &g_small, &g_large);
}

BENCHMARK(BM_HatchInTurns)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GrowthInTurns)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_kernel > 0)
                std::printf("\n1,000 curves hatched, fastest in turns: interface %.2f ms, kernel %.2f ms; "
                            "interface / kernel: %.2f (aim: under 1.5)\n",
                            g_interface / 1e6, g_kernel / 1e6, g_interface / g_kernel);
            if (g_small > 0)
                std::printf("growth 500 -> 1,000 curves (interface, fastest): %.2f ms -> %.2f ms, %.2f\n",
                            g_small / 1e6, g_large / 1e6, g_large / g_small);
        },
        [] { hatch_ws(); });
}
