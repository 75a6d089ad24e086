// Section analysis objects of the earliest level: the hole plate of 22 x 22
// holes (about 500 faces, hole_plate.h) cut by 200 planes across X through
// ZY_SSAO_create_sections (the limits found, the sections cut, measured,
// tested for closing and kept with the object) against the same planes cut
// through the kernel directly (KN::section_curves of the plate's faces), in
// turns in one run.  Aim: under 1.5.  The growth as the planes double: the
// same plate cut by 50 and by 100 planes through the interface, in turns.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/kernel/section.h"
#include "workspace.h"
#include "zy_ssao.h"

namespace {

constexpr int kHoles = 22;
constexpr int kPlanes = 200;

// A section analysis object cutting the plate by `planes` planes across X.
zy_tag_t make_ssao(int planes) {
    const double size = kHoles * 3.0, interval = size / planes;
    ZY_SSAO_parms_t p{};
    if (ZY_SSAO_init_parms(&p) != 0) return NULL_TAG;
    const double plane[6] = {0, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i) p.coords_a[i] = plane[i];
    p.real_a = interval / 2;
    p.real_b = interval;
    zy_tag_t ssao = NULL_TAG;
    return ZY_SSAO_create(&p, &ssao) == 0 ? ssao : NULL_TAG;
}

struct Workspace : BenchWorkspace {
    zy_tag_t ssao = NULL_TAG, ssao_50 = NULL_TAG, ssao_100 = NULL_TAG;
    KN::FaceSet faces;
    std::vector<KN::Frame> planes;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_early_ssao_bench") {
        zy_tag_t part = NULL_TAG, body = NULL_TAG;
        KN::Topology topology;
        if (!bench_hole_plate(dir + "/plate.prt", kHoles, &part, &body, &topology)) return;
        const double size = kHoles * 3.0, interval = size / kPlanes;
        ssao = make_ssao(kPlanes);
        ssao_50 = make_ssao(50);
        ssao_100 = make_ssao(100);
        if (!ssao || !ssao_50 || !ssao_100) return;
        for (int f = 0; f < KN::face_count(topology); ++f) faces.faces.push_back({topology, f});
        for (int k = 0; k < kPlanes; ++k)
            planes.push_back(KN::Frame{{interval / 2 + k * interval, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}});
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

long sections_of(zy_tag_t ssao) {
    int n = 0;
    ZY_SSAO_section_t* sections = nullptr;
    if (ZY_SSAO_create_sections(ssao, &n, &sections) != 0) return 0;
    ZY_free(sections);
    return n;
}
long through_interface() { return sections_of(ws().ssao); }

long through_kernel() { return static_cast<long>(KN::section_curves({ws().faces}, ws().planes).size()); }

double g_best_interface_ns = 0, g_best_kernel_ns = 0, g_best_50_ns = 0, g_best_100_ns = 0;

void BM_SectionsAgainstKernelInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plate was not built");
        return;
    }
    zy_bench_in_turns(state, through_interface, through_kernel, &g_best_interface_ns, &g_best_kernel_ns);
}

BENCHMARK(BM_SectionsAgainstKernelInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_GrowthInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plate was not built");
        return;
    }
    zy_bench_in_turns(
        state, [] { return sections_of(ws().ssao_50); }, [] { return sections_of(ws().ssao_100); }, &g_best_50_ns,
        &g_best_100_ns);
}

BENCHMARK(BM_GrowthInTurns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_best_kernel_ns > 0)
                std::printf("fastest runs in turns: ZY_SSAO_create_sections %.3f ms, the kernel's sections %.3f ms; "
                            "interface / kernel: %.3f (aim: under 1.5)\n",
                            g_best_interface_ns / 1e6, g_best_kernel_ns / 1e6,
                            g_best_interface_ns / g_best_kernel_ns);
            if (g_best_50_ns > 0)
                std::printf("growth 50 -> 100 planes (fastest): %.3f ms -> %.3f ms, %.2f\n", g_best_50_ns / 1e6,
                            g_best_100_ns / 1e6, g_best_100_ns / g_best_50_ns);
        },
        [] { ws(); });
}
