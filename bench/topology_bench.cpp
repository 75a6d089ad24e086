// A body of about 10,000 faces (a block with a 100 x 100 pattern of holes,
// built once): asking all its faces and all their edges through the
// interface (ZY_MODL_ask_body_faces, ZY_MODL_ask_face_edges per face)
// against walking the same topology directly with the host's modelling
// kernel (kernel.h: KN::face_edges per face), in one run; the ratio is
// printed at the end.  ZY_TOPOLOGY_BENCH_PATTERN sets the pattern's side
// (default 100).  The ratio is of the fastest walks made in turns.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {

int pattern() {
    const char* s = getenv("ZY_TOPOLOGY_BENCH_PATTERN");
    int n = s ? atoi(s) : 100;
    return n > 0 ? n : 100;
}

struct Workspace : BenchWorkspace {
    std::string file;
    zy_tag_t body = NULL_TAG;
    KN::Topology topology;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_topology_bench") {
        file = dir + "/plate.prt";
        zy_tag_t part_tag = NULL_TAG;
        if (!bench_hole_plate(file, pattern(), &part_tag, &body, &topology)) return;
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// Thread CPU time (the machine is shared: wall time is noisy), summed over
// the iterations of each benchmark.
double cpu_ns() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}
double g_interface_ns = 0, g_kernel_ns = 0;
long g_interface_runs = 0, g_kernel_runs = 0;

// One walk of all faces and their edges through the interface; the edges met.
long walk_interface() {
    long edges = 0;
    zy_list_p_t faces = nullptr;
    ZY_MODL_ask_body_faces(ws().body, &faces);
    for (zy_list_p_t f = faces; f; f = f->next) {
        zy_list_p_t e = nullptr;
        ZY_MODL_ask_face_edges(f->item, &e);
        for (zy_list_p_t x = e; x; x = x->next) ++edges;
        ZY_MODL_delete_list(&e);
    }
    ZY_MODL_delete_list(&faces);
    return edges;
}

// The same walk in the kernel.
long walk_kernel() {
    long edges = 0;
    const int n = KN::face_count(ws().topology);
    for (int f = 0; f < n; ++f) edges += long(KN::face_edges(ws().topology, f).size());
    return edges;
}

template <long (*Walk)()>
void timed_walks(benchmark::State& state, double* total, long* runs) {
    if (!ws().ok) {
        state.SkipWithError("the body was not built");
        return;
    }
    long edges = 0;
    for (auto _ : state) {
        const double t0 = cpu_ns();
        edges += Walk();
        *total += cpu_ns() - t0;
        ++*runs;
    }
    benchmark::DoNotOptimize(edges);
}

void BM_FacesAndEdgesThroughTheInterface(benchmark::State& state) {
    timed_walks<walk_interface>(state, &g_interface_ns, &g_interface_runs);
}
void BM_FacesAndEdgesInTheKernel(benchmark::State& state) {
    timed_walks<walk_kernel>(state, &g_kernel_ns, &g_kernel_runs);
}

// The two walks in turns, keeping the fastest of each: on a shared machine
// the load changes between the two benchmarks above, so the ratio printed
// is of these.
double g_best_interface_ns = 0, g_best_kernel_ns = 0;
void BM_InTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the body was not built");
        return;
    }
    long edges = 0;
    for (auto _ : state) {
        double t0 = cpu_ns();
        edges += walk_interface();
        const double a = cpu_ns() - t0;
        t0 = cpu_ns();
        edges += walk_kernel();
        const double b = cpu_ns() - t0;
        if (g_best_interface_ns == 0 || a < g_best_interface_ns) g_best_interface_ns = a;
        if (g_best_kernel_ns == 0 || b < g_best_kernel_ns) g_best_kernel_ns = b;
    }
    benchmark::DoNotOptimize(edges);
}

BENCHMARK(BM_FacesAndEdgesThroughTheInterface)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacesAndEdgesInTheKernel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_kernel_runs > 0 && g_interface_runs > 0 && g_kernel_ns > 0) {
                const double a = g_interface_ns / g_interface_runs, b = g_kernel_ns / g_kernel_runs;
                std::printf("\nmean CPU per walk: interface %.3f ms, kernel %.3f ms (ratio %.2f)\n", a / 1e6, b / 1e6,
                            a / b);
            }
            if (g_best_kernel_ns > 0)
                std::printf("fastest walks in turns: interface %.3f ms, kernel %.3f ms; interface / kernel: %.2f (aim: "
                            "under 2)\n",
                            g_best_interface_ns / 1e6, g_best_kernel_ns / 1e6, g_best_interface_ns / g_best_kernel_ns);
        },
        [] { ws(); });
}
