// The topology benchmark's plate (a block with an n x n pattern of holes,
// built once; n 30 by default, ZY_BREP_BENCH_PATTERN=100 for its 10,000
// faces, whose round trips take minutes): read as a B-rep tree with its
// geometry and made into a body again through the interface
// (ZY_BREP_ask_topology, ZY_BREP_make_body, then the tree released and the
// body deleted), against the same read and rebuild done directly with the
// kernel (kernel/brep.h: KN::brep_read, KN::brep_make on the shape), in
// turns, keeping the fastest of each; the ratio is printed at the end.  The
// growth as the input doubles: the same round trip through the interface on
// a plate of half as many faces (a pattern 1/sqrt(2) as wide), fastest of
// its iterations.  Both sides grow faster than the faces: the
// kernel's validity check of the plate's top and bottom, each with every
// hole's loop, compares the loops in pairs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/feat/feat.h"
#include "host/kernel/brep.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_brep.h"
#include "zy_core.h"
#include "zy_obj.h"

namespace {

int pattern() {
    const char* s = getenv("ZY_BREP_BENCH_PATTERN");
    int n = s ? atoi(s) : 30;
    return n > 1 ? n : 30;
}

struct Plate {
    zy_tag_t part = NULL_TAG, body = NULL_TAG;
    KN::Topology topology;
    bool ok = false;
};

struct Workspace : BenchWorkspace {
    Plate small, large;
    Workspace() : BenchWorkspace("zy_brep_bench") {
        const int n = pattern();
        small.ok = bench_hole_plate(dir + "/small.prt", static_cast<int>(std::lround(n / std::sqrt(2.0))), &small.part,
                                    &small.body, &small.topology);
        large.ok = bench_hole_plate(dir + "/large.prt", n, &large.part, &large.body, &large.topology);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double cpu_ns() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

// One round trip through the interface: read with geometry, make, give back.
bool through_interface(const Plate& p) {
    ZY_ASSEM_set_work_part(p.part);
    ZY_BREP_options_s o = {0, ZY_BREP_READ_GEOMETRY};
    ZY_BREP_topology_s* tree = nullptr;
    int n = 0;
    zy_tag_t made = NULL_TAG;
    bool ok = ZY_BREP_ask_topology(p.body, &o, &tree, &n, nullptr) == 0 && ZY_BREP_make_body(tree, &made, &n, nullptr) == 0;
    if (tree) ZY_BREP_release_topology(tree, nullptr);
    if (made) ZY_OBJ_delete_object(made);
    return ok;
}

// The same in the kernel, on the body's shape.
bool in_kernel(const Plate& p) {
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(p.body));
    const KN::Result r = KN::brep_make(KN::brep_read(b->shape), 0);
    return !r.body.IsNull();
}

double g_best_interface = 0, g_best_kernel = 0, g_best_small = 0;

void keep_best(double* best, double t) {
    if (*best == 0 || t < *best) *best = t;
}

void BM_RoundTripInTurns(benchmark::State& state) {
    if (!ws().large.ok) {
        state.SkipWithError("the plate was not built");
        return;
    }
    for (auto _ : state) {
        double t0 = cpu_ns();
        if (!through_interface(ws().large)) state.SkipWithError("the interface's round trip failed");
        keep_best(&g_best_interface, cpu_ns() - t0);
        t0 = cpu_ns();
        if (!in_kernel(ws().large)) state.SkipWithError("the kernel's round trip failed");
        keep_best(&g_best_kernel, cpu_ns() - t0);
    }
}

void BM_RoundTripHalfThePlate(benchmark::State& state) {
    if (!ws().small.ok) {
        state.SkipWithError("the plate was not built");
        return;
    }
    for (auto _ : state) {
        const double t0 = cpu_ns();
        if (!through_interface(ws().small)) state.SkipWithError("the interface's round trip failed");
        keep_best(&g_best_small, cpu_ns() - t0);
    }
}

BENCHMARK(BM_RoundTripInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RoundTripHalfThePlate)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_best_kernel > 0)
                std::printf("\nfastest round trips in turns: interface %.1f ms, kernel %.1f ms; interface / kernel: "
                            "%.2f (aim: under 2)\n",
                            g_best_interface / 1e6, g_best_kernel / 1e6, g_best_interface / g_best_kernel);
            if (g_best_small > 0)
                std::printf("growth as the faces double (interface): %.1f ms -> %.1f ms, x%.2f\n", g_best_small / 1e6,
                            g_best_interface / 1e6, g_best_interface / g_best_small);
        },
        [] { ws(); });
}
