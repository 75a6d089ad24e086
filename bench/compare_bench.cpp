// The topology benchmark's plate (a block with a 100 x 100 pattern of
// holes, about 10,000 faces) compared with itself moved 10 mm
// (ZY_MODL_model_compare of the body against the body under a moved
// matrix: every face and edge moved), against walking both sides' faces
// with their areas directly through the kernel (KN::face_area_centre), in
// one run; the ratio is printed at the end (aim: under 3, which no matcher
// that tries all pairs can meet).  The first comparison of the body, which
// pays the body's geometry check once (kept with the kernel body), is
// timed apart before the runs and printed with the second and against the
// fastest; the plate's construction is timed when it is built.
// ZY_COMPARE_BENCH_PATTERN sets the pattern's side (default 100).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_mdlcmp.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {

int pattern() {
    const char* s = getenv("ZY_COMPARE_BENCH_PATTERN");
    int n = s ? atoi(s) : 100;
    return n > 0 ? n : 100;
}

struct Workspace : BenchWorkspace {
    std::string file;
    zy_tag_t part = NULL_TAG;
    zy_tag_t body = NULL_TAG;
    KN::Topology topology;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_compare_bench") {
        file = dir + "/plate.prt";
        zy_tag_t part_tag = NULL_TAG;
        if (!bench_hole_plate(file, pattern(), &part_tag, &body, &topology)) return;
        part = part_tag;
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const double kMoved[16] = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// One comparison; the faces listed on side 0.
long compare_interface() {
    ZY_MODL_compare_data_t data;
    long n = 0;
    if (ZY_MODL_model_compare(ws().part, ws().body, kIdentity, ws().part, ws().body, kMoved, 1, 0, 0, 0, 0, 0,
                              &data) == 0)
        n = data.side[0].faces.count;
    ZY_MODL_free_compare_data(&data);
    return n;
}

// Both sides' faces with their areas, in the kernel.
long compare_kernel() {
    long n = 0;
    double area = 0, centre[3];
    for (int side = 0; side < 2; ++side)
        for (int f = 0, c = KN::face_count(ws().topology); f < c; ++f) {
            KN::face_area_centre(ws().topology, f, &area, centre);
            ++n;
        }
    return n;
}

double g_best_interface_ns = 0, g_best_kernel_ns = 0;
// The first comparison of the body (which pays the body's check once) and
// the one after it, timed before the runs.
double g_first_ns = 0, g_second_ns = 0;
void compare_first() {
    if (!ws().ok) return;
    double t0 = zy_bench_cpu_ns();
    compare_interface();
    g_first_ns = zy_bench_cpu_ns() - t0;
    t0 = zy_bench_cpu_ns();
    compare_interface();
    g_second_ns = zy_bench_cpu_ns() - t0;
}

void BM_CompareInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the body was not built");
        return;
    }
    zy_bench_in_turns(state, compare_interface, compare_kernel, &g_best_interface_ns, &g_best_kernel_ns);
}

BENCHMARK(BM_CompareInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_first_ns > 0 && g_best_interface_ns > 0)
                std::printf("first comparison %.1f ms, second %.1f ms; first / fastest: %.2f\n", g_first_ns / 1e6,
                            g_second_ns / 1e6, g_first_ns / g_best_interface_ns);
            if (g_best_kernel_ns > 0)
                std::printf("fastest in turns: comparison %.1f ms, faces with areas in the kernel %.1f ms; "
                            "comparison / kernel: %.2f (aim: under 3)\n",
                            g_best_interface_ns / 1e6, g_best_kernel_ns / 1e6, g_best_interface_ns / g_best_kernel_ns);
        },
        [] { compare_first(); });
}
