// Automatic compositing at the earliest level: the CAE body of a plate of
// 45 x 45 holes (about 2,000 faces, hole_plate.h) through
// ZY_SF_perform_auto_compositing, every measure asked for (edges shorter
// than 0.1, slivers below 0.05, corners sharper than 10 degrees, joins
// within 10 degrees), against the same kernel measures called directly:
// every edge's length, every face's area and the angle across every edge
// between two faces, in turns in one run.  The plate has no face the
// measures pick, so both sides measure and neither joins.  Aim: under 2.
// The growth as the faces double: plates of 32 x 32 and 45 x 45 holes
// (about 1,000 and 2,000 faces) through the interface, in turns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/caegeom/caegeom.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/sf/jax.h"
#include "host/sm/sm.h"
#include "workspace.h"
#include "zy_sf_retired.h"

namespace {

// The CAE body of a FEM part made on a hole plate of n x n holes.
zy_tag_t cae_plate(const std::string& dir, int n, KN::Topology* topology) {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, fem = NULL_TAG;
    const std::string name = "plate" + std::to_string(n);
    if (!bench_hole_plate(dir + "/" + name + ".prt", n, &part, &body, topology)) return NULL_TAG;
    // The plate's solid was put in place of the block's: its entities are
    // named afresh, as a body without a history names them.
    auto* solid = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    solid->names = KN::names_of_plain(solid->shape, "B" + std::to_string(solid->PersistentId()));
    if (BASE_new_display_part((dir + "/" + name + "_fem1.prt").c_str(), PART_ask_units(part), &fem) != 0)
        return NULL_TAG;
    SFOM_sync_data_s* options = nullptr;
    if (JAX_FEM_PART_new_fem_synchronize_options(fem, &options) != 0) return NULL_TAG;
    JAX_FEM_SYNCRONIZE_OPTIONS_set_all_synchronize_flags(options, true);
    const int rc = JAX_FEM_PART_finalize_creation(fem, part, nullptr, 1, 0, nullptr, options, "", "", 0, nullptr);
    JAX_FEM_SYNCRONIZE_OPTIONS_dispose(options);
    if (rc != 0) return NULL_TAG;
    int count = 0;
    tag_t* bodies = nullptr;
    CAEOBJ_status_ask_caegeom_bodies(fem, &count, &bodies);
    const zy_tag_t cae = count == 1 ? bodies[0] : NULL_TAG;
    SM_free(bodies);
    return cae;
}

struct Workspace : BenchWorkspace {
    zy_tag_t big = NULL_TAG, small = NULL_TAG;
    KN::Topology topology;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_early_composite_bench") {
        KN::Topology small_topology;
        small = cae_plate(dir, 32, &small_topology);
        big = cae_plate(dir, 45, &topology);
        ok = small && big;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

long composite(zy_tag_t body) {
    ZY_SF_auto_composite_parms_t p{};
    p.restart = 1;
    p.min_edge = 0.1;
    p.sliver_factor = 0.05;
    p.min_corner_angle = 10;
    p.face_deviation_angle = 10;
    return ZY_SF_perform_auto_compositing(body, &p) == 0 ? 1 : 0;
}

long through_interface() { return composite(ws().big); }

long through_kernel() {
    const KN::Topology& t = ws().topology;
    double sum = 0;
    for (int e = 0; e < KN::edge_count(t); ++e) {
        const KN::Curve c = KN::edge_curve(t, e);
        const KN::Range r = KN::ask_range(c);
        sum += std::fabs(KN::length(c, r.start, r.end));
        sum += KN::edge_dihedral_angle(t, e);
    }
    for (int f = 0; f < KN::face_count(t); ++f) sum += KN::face_area(t, f);
    return sum > 0 ? 1 : 0;
}

double g_best_interface_ns = 0, g_best_kernel_ns = 0, g_best_small_ns = 0, g_best_big_ns = 0;

void BM_CompositingAgainstKernelInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plates were not built");
        return;
    }
    zy_bench_in_turns(state, through_interface, through_kernel, &g_best_interface_ns, &g_best_kernel_ns);
}

BENCHMARK(BM_CompositingAgainstKernelInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GrowthInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plates were not built");
        return;
    }
    zy_bench_in_turns(
        state, [] { return composite(ws().small); }, [] { return composite(ws().big); }, &g_best_small_ns,
        &g_best_big_ns);
}

BENCHMARK(BM_GrowthInTurns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_best_kernel_ns > 0)
                std::printf("fastest runs in turns: ZY_SF_perform_auto_compositing %.3f ms, the kernel's measures "
                            "%.3f ms; interface / kernel: %.3f (aim: under 2)\n",
                            g_best_interface_ns / 1e6, g_best_kernel_ns / 1e6,
                            g_best_interface_ns / g_best_kernel_ns);
            if (g_best_small_ns > 0)
                std::printf("growth 32 x 32 -> 45 x 45 holes (about 1,000 -> 2,000 faces, fastest): %.3f ms -> "
                            "%.3f ms, %.2f\n",
                            g_best_small_ns / 1e6, g_best_big_ns / 1e6, g_best_big_ns / g_best_small_ns);
        },
        [] { ws(); });
}
