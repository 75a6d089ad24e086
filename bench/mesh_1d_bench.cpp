// Beams along CAE edges through the interface against the kernel's
// arc-length points of the same edges called directly, in one run: 1,000
// elements on each of 50, 100 and 200 edges of 17 blocks (100 x 50 x 20)
// of a FEM part; ZY_SF_create_1d_mesh (the mesh removed, untimed, after
// each run) against KN::edge_curve, KN::length and KN::parameter_at_length
// piece by piece with KN::evaluate.  Thread CPU time, fastest runs made in
// turns; the table gives the ratio (aim: under 2) and the interface's
// growth as the edges double.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/caegeom/caegeom.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_1d.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_mesh_1d.h"

namespace {

constexpr int kElements = 1000;

struct Workspace : BenchWorkspace {
    bool ok = false;
    std::vector<zy_tag_t> edges;
    Workspace() : BenchWorkspace("zy_mesh_1d_bench") {
        zy_tag_t part = NULL_TAG, feature = NULL_TAG, fem = NULL_TAG;
        if (dir.empty() || ZY_PART_new(file_of("blocks.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        char* sizes[3] = {const_cast<char*>("100"), const_cast<char*>("50"), const_cast<char*>("20")};
        for (int b = 0; b < 17; ++b) {
            double corner[3] = {0, 0, 40.0 * b};
            if (ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feature) != 0) return;
        }
        if (ZY_SF_create_fem(file_of("blocks").c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem) != 0 ||
            ZY_PART_set_display_part(fem) != 0)
            return;
        int n = 0;
        zy_tag_t* bodies = nullptr;
        if (ZY_SF_ask_all_polygon_bodies(&n, &bodies) != 0) return;
        for (int b = 0; b < n; ++b) {
            int m = 0;
            zy_tag_t* a = nullptr;
            if (ZY_SF_body_ask_edges(bodies[b], &m, &a) == 0) edges.insert(edges.end(), a, a + m);
            ZY_free(a);
        }
        ZY_free(bodies);
        ok = edges.size() >= 200;
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

double interface_run(int count) {
    ZY_SF_1d_mesh_parms_t p{};
    p.element_type = SFOM_ELM_bar;
    p.density_type = 1;
    p.num_elements = kElements;
    zy_tag_t mesh = NULL_TAG;
    const double t0 = zy_bench_cpu_ns();
    const int rc = ZY_SF_create_1d_mesh(&p, nullptr, count, ws().edges.data(), 0, nullptr, &mesh);
    const double spent = zy_bench_cpu_ns() - t0;
    if (mesh) SFOM_remove_mesh_recipe(mesh);
    return rc == 0 ? spent : -1;
}

double direct_run(int count) {
    double sum = 0;
    const double t0 = zy_bench_cpu_ns();
    for (int e = 0; e < count; ++e) {
        const CAEGEOM_ref r = CAEGEOM_ask_ref(ws().edges[static_cast<size_t>(e)]);
        const KN::Curve c = KN::edge_curve(r.topology, r.index);
        const KN::Range range = KN::ask_range(c);
        const double step = KN::length(c, range.start, range.end) / kElements;
        double t = range.start, p[3];
        for (int k = 0; k <= kElements; ++k) {
            if (k == kElements)
                t = range.end;
            else if (k > 0)
                t = KN::parameter_at_length(c, t, step);
            KN::evaluate(c, t, 0, p);
            sum += p[0];
        }
    }
    benchmark::DoNotOptimize(sum);
    return zy_bench_cpu_ns() - t0;
}

std::map<int, std::pair<double, double>> g_best;  // edges: interface, direct

void BM_BeamsInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the workspace was not made");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    auto& best = g_best[count];
    for (auto _ : state) {
        const double a = interface_run(count);
        const double b = direct_run(count);
        if (a < 0) {
            state.SkipWithError("the interface refused the mesh");
            return;
        }
        if (best.first == 0 || a < best.first) best.first = a;
        if (best.second == 0 || b < best.second) best.second = b;
    }
}
BENCHMARK(BM_BeamsInTurns)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            std::printf("\n%-8s %14s %14s %8s %8s\n", "edges", "interface ms", "direct ms", "ratio", "growth");
            double last = 0;
            for (const auto& [n, b] : g_best) {
                if (b.second <= 0) continue;
                std::printf("%-8d %14.2f %14.2f %8.2f", n, b.first / 1e6, b.second / 1e6, b.first / b.second);
                if (last > 0)
                    std::printf(" %8.2f\n", b.first / last);
                else
                    std::printf(" %8s\n", "");
                last = b.first;
            }
            std::printf("(aim: ratio under 2 at 200 edges; growth 2 is linear)\n");
        },
        [] { ws(); });
}
