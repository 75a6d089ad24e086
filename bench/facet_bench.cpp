// Faceting a plate of about 170,000 triangles (a largest facet side that
// the plate's area asks so many for) through the interface
// (ZY_FACET_facet_solid) against the kernel's meshing function on the same
// body (kernel.h: KN::facets), and walking every facet and its vertices
// through the interface (ZY_FACET_cycle_facets, ZY_FACET_ask_vertices_of_facet)
// against reading the kernel's mesh directly, in one run; the ratios are
// printed at the end.  ZY_FACET_BENCH_SIZE sets the largest facet side
// (default 0.8: about 170,000 facets).  The ratios are of the fastest runs made in turns.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_facet.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace {

double facet_size() {
    const char* s = getenv("ZY_FACET_BENCH_SIZE");
    const double v = s ? atof(s) : 0.8;
    return v > 0 ? v : 0.8;
}

struct Workspace : BenchWorkspace {
    zy_tag_t body = NULL_TAG, model = NULL_TAG;
    KN::Body kernel_body;
    KN::MeshParameters parameters;
    ZY_FACET_parameters_s record = {};
    KN::Mesh mesh;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_facet_bench") {
        zy_tag_t part = NULL_TAG, feature = NULL_TAG;
        char side[] = "100", height[] = "2";
        char* edges[3] = {side, side, height};
        double corner[3] = {0, 0, 0};
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature) != 0 ||
            ZY_MODL_ask_feat_body(feature, &body) != 0)
            return;
        kernel_body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body))->shape;
        record.version = -2;
        if (ZY_FACET_ask_default_parameters(&record) != 0) return;
        record.length_3 = parameters.max_facet_size = facet_size();
        mesh = KN::facets(kernel_body, parameters);
        if (ZY_FACET_facet_solid(body, &record, &model) != 0) return;
        int n = 0;
        ZY_FACET_ask_n_facets_in_model(model, &n);
        std::printf("plate 100 x 100 x 2, largest side %g: %d facets, %zu vertices\n", facet_size(), n,
                    mesh.nodes.size() / 3);
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// Faceting: a new model each time (deleted after, outside the timing).
double facet_interface() {
    zy_tag_t model = NULL_TAG;
    const double t0 = zy_bench_cpu_ns();
    ZY_FACET_facet_solid(ws().body, &ws().record, &model);
    const double t = zy_bench_cpu_ns() - t0;
    ZY_OBJ_delete_object(model);
    return t;
}
double facet_kernel() {
    const double t0 = zy_bench_cpu_ns();
    KN::Mesh m = KN::facets(ws().kernel_body, ws().parameters);
    benchmark::DoNotOptimize(m.triangles.data());
    return zy_bench_cpu_ns() - t0;
}

// Walking: the sum of every facet's vertex coordinates.
double g_sum = 0;
double walk_interface() {
    const double t0 = zy_bench_cpu_ns();
    double sum = 0, v[3][3];
    int n = 0;
    for (int f = -1; ZY_FACET_cycle_facets(ws().model, &f) == 0 && f != -1;) {
        ZY_FACET_ask_vertices_of_facet(ws().model, f, &n, v);
        for (int k = 0; k < n; ++k) sum += v[k][0] + v[k][1] + v[k][2];
    }
    g_sum += sum;
    return zy_bench_cpu_ns() - t0;
}
double walk_kernel() {
    const double t0 = zy_bench_cpu_ns();
    const KN::Mesh& m = ws().mesh;
    double sum = 0;
    for (size_t i = 0; i < m.triangles.size(); ++i) {
        const double* p = &m.nodes[3 * size_t(m.corner_node[size_t(m.triangles[i])])];
        sum += p[0] + p[1] + p[2];
    }
    g_sum += sum;
    return zy_bench_cpu_ns() - t0;
}

struct Best {
    double a = 0, b = 0;
    void take(double x, double y) {
        if (a == 0 || x < a) a = x;
        if (b == 0 || y < b) b = y;
    }
};
Best g_facet, g_walk;

template <double (*A)(), double (*B)(), Best* best>
void in_turns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plate was not faceted");
        return;
    }
    for (auto _ : state) best->take(A(), B());
}

void BM_FacetInTurns(benchmark::State& state) { in_turns<facet_interface, facet_kernel, &g_facet>(state); }
void BM_WalkInTurns(benchmark::State& state) { in_turns<walk_interface, walk_kernel, &g_walk>(state); }

BENCHMARK(BM_FacetInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WalkInTurns)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_facet.b > 0)
                std::printf("\nfaceting, fastest in turns: interface %.1f ms, kernel %.1f ms; interface / kernel: %.2f "
                            "(aim: under 1.5)\n",
                            g_facet.a / 1e6, g_facet.b / 1e6, g_facet.a / g_facet.b);
            if (g_walk.b > 0)
                std::printf("walking facets and vertices, fastest in turns: interface %.2f ms, kernel %.2f ms; "
                            "interface / kernel: %.2f (aim: under 3)\n",
                            g_walk.a / 1e6, g_walk.b / 1e6, g_walk.a / g_walk.b);
        },
        [] { ws(); });
}
