// Element checks through the interface against the same work done
// directly, in one run; the ratios are printed at the end.
//   - ZY_SF_mc_element_check over a mesh of 100,000 quadrilaterals (a grid
//     with its corners moved a little) against the host's measures called
//     directly on every element's points (SFMC_check_elm_shape with the
//     same thresholds).  Thread CPU time.
//   - The duplicate-node search (SFMC_duplicate_points, spatial hashing) at
//     10,000 and 100,000 nodes: the time per node should stay about the
//     same (near-linear).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/part/part.h"
#include "host/sf/mesh.h"
#include "host/sf/shape_check.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace {

constexpr int kSide = 316;  // 316 x 317 quadrilaterals: 100,172

struct Workspace : BenchWorkspace {
    zy_tag_t mesh = NULL_TAG;
    std::vector<double> xyz;
    std::vector<int> quads;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_sf_check_bench") {
        zy_tag_t part = NULL_TAG, feature = NULL_TAG, fem = NULL_TAG;
        double corner[3] = {0, 0, 0};
        char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
        if (ZY_PART_new((dir + "/m.prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feature) != 0 ||
            ZY_SF_create_fem((dir + "/m").c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem) != 0 ||
            ZY_PART_set_display_part(fem) != 0)
            return;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> jitter(-0.2, 0.2);
        for (int j = 0; j <= kSide + 1; ++j)
            for (int i = 0; i <= kSide; ++i) xyz.insert(xyz.end(), {i + jitter(random), j + jitter(random), jitter(random)});
        for (int j = 0; j <= kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                const int a = j * (kSide + 1) + i;
                quads.insert(quads.end(), {a, a + 1, a + kSide + 2, a + kSide + 1});
            }
        mesh = SF_TEST_create_mesh(fem, 9, xyz, quads);
        std::printf("mesh of %zu quadrilaterals\n", quads.size() / 4);
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

int check_interface() {
    int failed = 0;
    ZY_SF_mc_element_check(ws().mesh, &failed);
    return failed;
}
int check_direct() {
    SFMC_shape_check_t shapes[SFMC_num_shapes];
    SFMC_THRESHOLDS_ask_shape_values(shapes);
    const std::vector<double>& xyz = ws().xyz;
    const std::vector<int>& q = ws().quads;
    int failed = 0;
    double pts[12];
    for (size_t e = 0; e < q.size() / 4; ++e) {
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 3; ++c) pts[3 * k + c] = xyz[3 * static_cast<size_t>(q[4 * e + k]) + c];
        SFMC_shape_elm_t el;
        el.type = 9, el.points = pts, el.n_points = 4;
        SFMC_check_elm_shape(shapes[SFMC_map_threshold_elem_types(true, 9)], &el);
        failed += el.failed ? 1 : 0;
    }
    return failed;
}

double g_check_a = 0, g_check_b = 0;
void BM_ElementCheckInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the workspace was not made");
        return;
    }
    if (check_interface() != check_direct()) {
        state.SkipWithError("the two counts differ");
        return;
    }
    zy_bench_in_turns(state, check_interface, check_direct, &g_check_a, &g_check_b);
}
BENCHMARK(BM_ElementCheckInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);

// Points in a cube, one in ten a copy (within the tolerance) of an earlier one.
std::vector<double> points(int n) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> at(0, 100), near(-2e-5, 2e-5);
    std::vector<double> xyz;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i % 10 == 0) {
            const size_t from = 3 * static_cast<size_t>(random() % static_cast<unsigned>(i));
            xyz.insert(xyz.end(), {xyz[from] + near(random), xyz[from + 1] + near(random), xyz[from + 2] + near(random)});
        } else {
            xyz.insert(xyz.end(), {at(random), at(random), at(random)});
        }
    }
    return xyz;
}
double g_per_node[2] = {0, 0};
void BM_DuplicateNodes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> xyz = points(n);
    double best = 0;
    for (auto _ : state) {
        const double t0 = zy_bench_cpu_ns();
        benchmark::DoNotOptimize(SFMC_duplicate_points(xyz, 1e-4));
        const double t = zy_bench_cpu_ns() - t0;
        if (best == 0 || t < best) best = t;
    }
    g_per_node[n == 10000 ? 0 : 1] = best / n;
}
BENCHMARK(BM_DuplicateNodes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        std::printf("\n");
        if (g_check_b > 0)
            std::printf("mesh check of 100,000 quadrilaterals, fastest in turns: interface %.2f ms, direct %.2f ms; "
                        "interface / direct: %.2f (aim: under 1.5)\n",
                        g_check_a / 1e6, g_check_b / 1e6, g_check_a / g_check_b);
        if (g_per_node[0] > 0 && g_per_node[1] > 0)
            std::printf("duplicate nodes: %.0f ns a node at 10,000, %.0f ns at 100,000; ratio %.2f (near-linear: about 1)\n",
                        g_per_node[0], g_per_node[1], g_per_node[1] / g_per_node[0]);
    });
    return zy_bench_main(argc, argv, reporter, [] { ws(); });
}
