// Faceting a plate of about 170,000 triangles (a largest facet side that
// the plate's area asks so many for) through the interface
// (ZY_FACET_facet_solid) against the kernel's meshing function on the same
// body (kernel.h: KN::facets), and walking every facet and its vertices
// through the interface (ZY_FACET_cycle_facets, ZY_FACET_ask_vertices_of_facet)
// against reading the kernel's mesh directly, in one run; each is also done
// on a model of about half the facets (the side times the square root of
// 2), so the growth as the facets double is printed with the ratios.
// ZY_FACET_BENCH_SIZE sets the largest facet side of the larger model
// (default 0.8: about 170,000 facets).  The ratios are of the fastest runs
// made in turns.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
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

// One model of the plate at a largest facet side, and the kernel's mesh at it.
struct Model {
    zy_tag_t model = NULL_TAG;
    KN::MeshParameters parameters;
    ZY_FACET_parameters_s record = {};
    KN::Mesh mesh;
    int facets = 0;
};

struct Workspace : BenchWorkspace {
    zy_tag_t body = NULL_TAG;
    KN::Body kernel_body;
    Model models[2];  // about half the facets, then all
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
        for (int i = 0; i < 2; ++i) {
            Model& m = models[i];
            m.record.version = -2;
            if (ZY_FACET_ask_default_parameters(&m.record) != 0) return;
            m.record.length_3 = m.parameters.max_facet_size = facet_size() * (i == 0 ? std::sqrt(2.0) : 1.0);
            m.mesh = KN::facets(kernel_body, m.parameters);
            if (ZY_FACET_facet_solid(body, &m.record, &m.model) != 0) return;
            ZY_FACET_ask_n_facets_in_model(m.model, &m.facets);
            std::printf("plate 100 x 100 x 2, largest side %g: %d facets, %zu vertices\n", m.record.length_3, m.facets,
                        m.mesh.nodes.size() / 3);
        }
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// Faceting: a new model each time (deleted after, outside the timing).
template <int I>
double facet_interface() {
    zy_tag_t model = NULL_TAG;
    const double t0 = zy_bench_cpu_ns();
    ZY_FACET_facet_solid(ws().body, &ws().models[I].record, &model);
    const double t = zy_bench_cpu_ns() - t0;
    ZY_OBJ_delete_object(model);
    return t;
}
template <int I>
double facet_kernel() {
    const double t0 = zy_bench_cpu_ns();
    KN::Mesh m = KN::facets(ws().kernel_body, ws().models[I].parameters);
    benchmark::DoNotOptimize(m.triangles.data());
    return zy_bench_cpu_ns() - t0;
}

// Walking: the sum of every facet's vertex coordinates.
double g_sum = 0;
template <int I>
double walk_interface() {
    const zy_tag_t model = ws().models[I].model;
    const double t0 = zy_bench_cpu_ns();
    double sum = 0, v[3][3];
    int n = 0;
    for (int f = -1; ZY_FACET_cycle_facets(model, &f) == 0 && f != -1;) {
        ZY_FACET_ask_vertices_of_facet(model, f, &n, v);
        for (int k = 0; k < n; ++k) sum += v[k][0] + v[k][1] + v[k][2];
    }
    g_sum += sum;
    return zy_bench_cpu_ns() - t0;
}
// The floor of the walk's calls: two calls a facet that do nothing but the
// call frame and the model's look-up (a cycle from past the last facet,
// which answers -1 at once).
template <int I>
double calls_only() {
    const zy_tag_t model = ws().models[I].model;
    const int calls = 2 * ws().models[I].facets;
    const double t0 = zy_bench_cpu_ns();
    long sum = 0;
    for (int i = 0; i < calls; ++i) {
        int f = 1 << 30;
        ZY_FACET_cycle_facets(model, &f);
        sum += f;
    }
    g_sum += double(sum);
    return zy_bench_cpu_ns() - t0;
}
template <int I>
double walk_kernel() {
    const double t0 = zy_bench_cpu_ns();
    const KN::Mesh& m = ws().models[I].mesh;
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
Best g_facet[2], g_walk[2], g_calls;

template <double (*A)(), double (*B)()>
void in_turns(benchmark::State& state, Best* best) {
    if (!ws().ok) {
        state.SkipWithError("the plate was not faceted");
        return;
    }
    for (auto _ : state) best->take(A(), B());
}

void BM_FacetInTurnsHalf(benchmark::State& s) { in_turns<facet_interface<0>, facet_kernel<0>>(s, &g_facet[0]); }
void BM_FacetInTurns(benchmark::State& s) { in_turns<facet_interface<1>, facet_kernel<1>>(s, &g_facet[1]); }
void BM_WalkInTurnsHalf(benchmark::State& s) { in_turns<walk_interface<0>, walk_kernel<0>>(s, &g_walk[0]); }
void BM_WalkInTurns(benchmark::State& s) { in_turns<walk_interface<1>, walk_kernel<1>>(s, &g_walk[1]); }
void BM_CallsAndWalk(benchmark::State& s) { in_turns<calls_only<1>, walk_interface<1>>(s, &g_calls); }

BENCHMARK(BM_FacetInTurnsHalf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FacetInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WalkInTurnsHalf)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_WalkInTurns)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_CallsAndWalk)->Unit(benchmark::kMillisecond)->MinTime(1);

// The ratio at each size and the growth of each side as the facets double.
void print(const char* what, const Best (&best)[2], const char* aim) {
    if (best[1].b <= 0) return;
    std::printf("\n%s, fastest in turns (%d facets): interface %.2f ms, kernel %.2f ms; interface / kernel: %.2f (aim: %s)\n",
                what, ws().models[1].facets, best[1].a / 1e6, best[1].b / 1e6, best[1].a / best[1].b, aim);
    if (best[0].b <= 0) return;
    std::printf("  at %d facets: interface %.2f ms, kernel %.2f ms; interface / kernel: %.2f\n", ws().models[0].facets,
                best[0].a / 1e6, best[0].b / 1e6, best[0].a / best[0].b);
    std::printf("  growth as the facets double (x%.2f): interface x%.2f, kernel x%.2f\n",
                double(ws().models[1].facets) / ws().models[0].facets, best[1].a / best[0].a, best[1].b / best[0].b);
}

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            print("faceting", g_facet, "under 1.5");
            print("walking facets and vertices", g_walk, "under 3");
            if (g_calls.b > 0 && g_walk[1].b > 0)
                std::printf("  the walk's calls alone (frame and look-up, two a facet): %.2f ms, %.2f of "
                            "the walk in turns, %.2f of the kernel's walk\n",
                            g_calls.a / 1e6, g_calls.a / g_calls.b, g_calls.a / g_walk[1].b);
        },
        [] { ws(); });
}
