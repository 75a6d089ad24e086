// The numbered combination routine against the kernel's boolean made
// directly (kernel.h: no part, no object, no frame), in turns: a plate and
// 200 cylinders made, then the cylinders subtracted from the plate one at a
// time, by zy6500, zy6502 and zy6520 (each a body of the part, each
// subtraction a boolean feature) against KN::make_block, KN::make_cylinder
// and KN::boolean.  The ratio of the fastest runs is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_legacy_solid.h"
#include "zy_part.h"

namespace {
constexpr int kCylinders = 200;

struct Workspace : BenchWorkspace {
    bool ready = false;
    Workspace() : BenchWorkspace("zy_legacy_combine_bench") {
        zy_tag_t part = NULL_TAG;
        ready = ZY_PART_new((dir + "/combine.prt").c_str(), ZY_PART_METRIC, &part) == 0;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_routine = 0, g_direct = 0;

void BM_SubtractCylindersAgainstKernel(benchmark::State& state) {
    if (!ws().ready) {
        state.SkipWithError("no part");
        return;
    }
    const double plate_origin[3] = {0, 0, 0}, plate[3] = {kCylinders + 1.0, 4, 2}, up[3] = {0, 0, 1};
    const double diameter = 0.5, height = 4;
    int row = 0;
    zy_bench_in_turns(
        state,
        [&] {
            // Each run on a plate of its own, further along Y.
            const double y = 10.0 * ++row;
            const double o[3] = {plate_origin[0], y, plate_origin[2]};
            zy_tag_t target = NULL_TAG;
            zy6500(o, plate, nullptr, &target);
            const int subtract = 2, one = 1;
            for (int i = 0; i < kCylinders; ++i) {
                const double at[3] = {1.0 + i, y + 2, -1};
                zy_tag_t tool = NULL_TAG;
                zy6502(at, &height, &diameter, up, &tool);
                int status = 0, count = 0;
                zy_tag_t result = NULL_TAG;
                zy6520(&subtract, &target, &tool, &one, &one, &status, &count, &result);
                benchmark::DoNotOptimize(result);
            }
            return 1L;
        },
        [&] {
            const KN::Frame f{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            KN::Body target = KN::make_block(f, plate).body;
            for (int i = 0; i < kCylinders; ++i) {
                const double at[3] = {1.0 + i, 2, -1};
                const KN::Body tool = KN::make_cylinder(at, up, diameter, height).body;
                target = KN::boolean(target, tool, KN::boolean_subtract).body;
            }
            benchmark::DoNotOptimize(target);
            return 1L;
        },
        &g_routine, &g_direct);
}

BENCHMARK(BM_SubtractCylindersAgainstKernel)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_direct > 0 && g_routine > 0)
            std::printf("\nzy6520 / kernel direct (fastest of each, %d cylinders subtracted one at a time): %.2f\n",
                        kCylinders, g_routine / g_direct);
    });
}
