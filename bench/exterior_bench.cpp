// The identification of exterior faces by a depth buffer: a 10 x 10 grid of
// blocks seen along the six axis directions, through the interface
// (ZY_MODL_identify_exterior_using_hl) against the same work done directly
// through kernel.h (KN::facets of the same bodies and the same raster pass,
// KN::raster_visible_faces), in turns in one run; the aim is under 1.3.
// Then the growth as the grid doubles (25, 50, 100, 200 blocks) through
// the interface: the fastest run of each size and its growth (2: linear).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/facets.h"
#include "host/kernel/kernel.h"
#include "host/kernel/visibility.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_linked_ext.h"
#include "zy_part.h"

namespace {

constexpr double kResolution = 0.25;

struct Workspace : BenchWorkspace {
    std::vector<zy_tag_t> bodies;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_exterior_bench") {
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new((dir + "/grid.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        for (int i = 0; i < 20 && bodies.size() < 200; ++i)
            for (int j = 0; j < 10; ++j) {
                double corner[3] = {3.0 * j, 3.0 * i, 0};
                char* edges[3] = {const_cast<char*>("2"), const_cast<char*>("2"), const_cast<char*>("2")};
                zy_tag_t f = NULL_TAG, b = NULL_TAG;
                if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f) != 0 ||
                    ZY_MODL_ask_feat_body(f, &b) != 0)
                    return;
                bodies.push_back(b);
            }
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_dirs[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

long run_interface(int count) {
    int n = 0;
    zy_tag_t* faces = nullptr;
    int* index = nullptr;
    ZY_MODL_identify_exterior_using_hl(count, ws().bodies.data(), nullptr, 6, g_dirs, kResolution, 0, &n, &faces,
                                       &index);
    ZY_free(faces);
    ZY_free(index);
    return n;
}

long run_kernel() {
    std::vector<KN::Mesh> meshes;
    meshes.reserve(100);
    for (int i = 0; i < 100; ++i) meshes.push_back(KN::facets(FEAT_ask_body_shape(ws().bodies[size_t(i)]), {}));
    std::vector<KN::PlacedMesh> placed(meshes.size());
    std::vector<std::vector<char>> visible(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
        placed[i].mesh = &meshes[i];
        visible[i].assign(size_t(KN::face_count(FEAT_ask_body_shape(ws().bodies[i]))), 0);
    }
    std::vector<std::array<double, 3>> dirs;
    for (auto& d : g_dirs) dirs.push_back({d[0], d[1], d[2]});
    return KN::raster_visible_faces(placed, dirs, kResolution, &visible);
}

double g_interface = 0, g_kernel = 0;

void BM_IdentifyInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the blocks were not built");
        return;
    }
    zy_bench_in_turns(
        state, [] { return run_interface(100); }, run_kernel, &g_interface, &g_kernel);
}

void BM_IdentifyGrowth(benchmark::State& state) {
    const int n = int(state.range(0));
    if (!ws().ok) {
        state.SkipWithError("the blocks were not built");
        return;
    }
    const double best = zy_bench_fastest(
        state, [] { return true; }, [&] { return run_interface(n) > 0; }, [] { return true; },
        "the identification failed");
    if (best > 0) zy_bench_best_by_size()[n] = best;
}

BENCHMARK(BM_IdentifyInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IdentifyGrowth)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_kernel > 0)
                std::printf("exterior faces of 100 blocks along 6 directions, fastest runs in turns: interface %.1f ms, "
                            "kernel %.1f ms; interface / kernel: %.2f (aim: under 1.3)\n",
                            g_interface / 1e6, g_kernel / 1e6, g_interface / g_kernel);
            zy_bench_growth_table("blocks", {25, 50, 100, 200}, 1e3, "us");
        },
        [] { ws(); });
}
