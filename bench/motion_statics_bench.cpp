// Static equilibrium of a chain of n bars (each revolute to the one before,
// the first to ground), drawn along X under a gravity 6 degrees off X (so
// that the chain, 20 m long at 200 bars, swings in a few steps of the
// iteration, whose steps are at most a quarter metre), for n = 25 to 200: ZY_MOTION_calculate_static_equilibrium, the
// minimum over the iterations (CPU time), and its growth as n doubles.  The
// Jacobian, the stiffness by differences (one residual per group of links
// that share no row, three groups for a chain) and the Newton matrix are
// sparse, factored by sparse LU, so the growth is about linear; the dense
// forms (a residual per column, dense orthogonal decompositions: cubic) run
// beside them up to 50 bars for comparison.  The baseline: the same Newton
// systems the statics factor (kept by the solver under a debug flag),
// analysed, factored and solved by Eigen's sparse LU directly; the statics
// are reported as a multiple of it (aim 1.5).  The dynamics of the same
// chains (a short run) are timed the same way, sparse against dense.
#include <benchmark/benchmark.h>

#include <Eigen/SparseCore>
#include <Eigen/SparseLU>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/motion/motion.h"
#include "host/motion/solver.h"
#include "host/testing.h"
#include "workspace.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_motion.h"
#include "zy_sf_scenario.h"
#include "zy_so.h"

namespace {

const int kSizes[] = {25, 50, 100, 200};

struct Workspace : BenchWorkspace {
    int serial = 0;
    Workspace() : BenchWorkspace("zy_motion_statics_bench") {}
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// A new part with the chain of `n` bars (each `length` long along X, of a
// square section `width` across when given, else 20 x 10) as its
// mechanism; false on a failure.
bool statics_chain(int n, int length = 100, int width = 0) {
    zy_tag_t part = NULL_TAG, scenario = NULL_TAG;
    const std::string file = ws().file_of("chain" + std::to_string(++ws().serial) + ".prt");
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 || ZY_PART_save() != 0) return false;
    if (ZY_SF_create_scenario_kz(("statics" + std::to_string(ws().serial)).c_str(), &scenario) != 0) return false;
    if (ZY_MOTION_initialize() != 0) return false;
    double z[3] = {0, 0, 1};
    zy_tag_t dir_z = NULL_TAG;
    if (ZY_SO_create_dirr_doubles(scenario, 1, z, &dir_z) != 0) return false;
    zy_tag_t before = NULL_TAG;
    for (int i = 0; i < n; ++i) {
        const double half_y = width > 0 ? width / 2.0 : 10, half_z = width > 0 ? width / 2.0 : 5;
        double corner[3] = {double(length) * i, -half_y, -half_z}, at[3] = {double(length) * i, 0, 0};
        std::string a = std::to_string(length), b = std::to_string(width > 0 ? width : 20),
                    c = std::to_string(width > 0 ? width : 10);
        char* lengths[3] = {&a[0], &b[0], &c[0]};
        zy_tag_t feature = NULL_TAG, body = NULL_TAG, link = NULL_TAG, joint = NULL_TAG, origin = NULL_TAG;
        if (ZY_MODL_create_block1(ZY_SIGN_NONE, corner, lengths, &feature) != 0 ||
            ZY_MODL_ask_feat_body(feature, &body) != 0 || ZY_CURVE_create_point(at, &origin) != 0)
            return false;
        ZY_MOTION_link_data_t l;
        ZY_MOTION_init_link_struct(&l);
        l.num_geometry = 1, l.geometry = &body;
        if (ZY_MOTION_create_link(&l, &link) != 0) return false;
        ZY_MOTION_joint_data_t j;
        ZY_MOTION_init_joint_struct(&j);
        j.joint_type = 1, j.first_link = link, j.second_link = before, j.first_origin = j.second_origin = origin;
        j.first_direction = j.second_direction = dir_z;
        if (ZY_MOTION_create_joint(&j, &joint) != 0) return false;
        before = link;
    }
    const double off = 2 * M_PI / 180;
    double g[3] = {9806.65 * std::cos(off), -9806.65 * std::sin(off), 0};
    return ZY_MOTION_set_gravitational_constants(g) == 0;
}

std::map<int, double> g_dense;  // by n: the fastest dense statics (CPU ns)
std::map<int, double> g_bare;   // by n: the same Newton systems by sparse LU directly (CPU ns)
std::map<int, int> g_systems;   // by n: how many Newton systems the statics solve

// The Newton systems of one more run of the statics, solved by Eigen's
// sparse LU directly (pattern, factors, solve, as the solver does): the
// fastest of five passes (CPU ns), or 0 when the run failed.
double bare_sparse_lu(int n) {
    HOST_TEST_set_debug_flag("MOTION_KEEP_NEWTON", 1);
    int frames = 0;
    const bool ok = ZY_MOTION_calculate_static_equilibrium(&frames) == 0 && frames == 1;
    HOST_TEST_set_debug_flag("MOTION_KEEP_NEWTON", 0);
    const std::vector<KMC_newton_system_s> kept = KMC_take_newton_systems();
    if (!ok || kept.empty()) return 0;
    using SpMat = Eigen::SparseMatrix<double>;
    std::vector<SpMat> matrices;
    std::vector<Eigen::VectorXd> rhs;
    for (const KMC_newton_system_s& k : kept) {
        std::vector<Eigen::Triplet<double>> t;
        for (size_t i = 0; i < k.values.size(); ++i) t.emplace_back(k.rows[i], k.columns[i], k.values[i]);
        SpMat g(k.order, k.order);
        g.setFromTriplets(t.begin(), t.end());
        g.makeCompressed();
        matrices.push_back(std::move(g));
        rhs.push_back(Eigen::Map<const Eigen::VectorXd>(k.rhs.data(), static_cast<Eigen::Index>(k.rhs.size())));
    }
    g_systems[n] = static_cast<int>(kept.size());
    double best = 0;
    for (int pass = 0; pass < 5; ++pass) {
        const double t0 = zy_bench_cpu_ns();
        for (size_t i = 0; i < matrices.size(); ++i) {
            Eigen::SparseLU<SpMat, Eigen::COLAMDOrdering<int>> lu;
            lu.analyzePattern(matrices[i]);
            lu.factorize(matrices[i]);
            Eigen::VectorXd step = lu.solve(rhs[i]);
            benchmark::DoNotOptimize(step.data());
        }
        const double spent = zy_bench_cpu_ns() - t0;
        if (best == 0 || spent < best) best = spent;
    }
    return best;
}

void BM_ChainStatics(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool dense = state.range(1) != 0;
    const bool built = statics_chain(n);  // before the runs: not timed
    if (!built) {
        state.SkipWithError("the chain was not built");
        return;
    }
    HOST_TEST_set_debug_flag("MOTION_DENSE_SOLVER", dense);
    const double best = zy_bench_fastest(
        state, [] { return true; },
        [] {
            int frames = 0;
            return ZY_MOTION_calculate_static_equilibrium(&frames) == 0 && frames == 1;
        },
        [] { return true; }, "the statics failed");
    HOST_TEST_set_debug_flag("MOTION_DENSE_SOLVER", 0);
    if (!dense && best > 0) g_bare[n] = bare_sparse_lu(n);
    ZY_PART_close_all();
    if (best > 0) (dense ? g_dense[n] : zy_bench_best_by_size()[n]) = best;
}
BENCHMARK(BM_ChainStatics)
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({25, 1})
    ->Args({50, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The dynamics of the same chains: 0.05 s in 5 frames from level (the
// integrator's own steps are many more), sparse KKT factorisation against
// the dense forms.
std::map<int, double> g_dyn_sparse, g_dyn_dense;

void BM_ChainDynamics(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool dense = state.range(1) != 0;
    if (!statics_chain(n)) {
        state.SkipWithError("the chain was not built");
        return;
    }
    HOST_TEST_set_debug_flag("MOTION_DENSE_SOLVER", dense);
    const double best = zy_bench_fastest(
        state, [] { return true; },
        [] {
            int steps = 5;
            return ZY_MOTION_solve_model(0.05, &steps) == 0 && steps == 5;
        },
        [] { return true; }, "the dynamics failed");
    HOST_TEST_set_debug_flag("MOTION_DENSE_SOLVER", 0);
    ZY_PART_close_all();
    if (best > 0) (dense ? g_dyn_dense : g_dyn_sparse)[n] = best;
}
BENCHMARK(BM_ChainDynamics)
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({25, 1})
    ->Args({50, 1})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Slender chains for the growth of the dynamics alone: bars 20 x 4 x 4
// along X, gravity down -Y, 4 frames of 0.02 s, 25 to 200 bars.
const int kSlenderSizes[] = {25, 50, 100, 200};
std::map<int, double> g_slender;

void BM_SlenderChainDynamics(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double down[3] = {0, -9806.65, 0};
    if (!statics_chain(n, 20, 4) || ZY_MOTION_set_gravitational_constants(down) != 0) {
        state.SkipWithError("the chain was not built");
        return;
    }
    const double best = zy_bench_fastest(
        state, [] { return true; },
        [] {
            int steps = 4;
            return ZY_MOTION_solve_model(0.08, &steps) == 0 && steps == 4;
        },
        [] { return true; }, "the dynamics failed");
    ZY_PART_close_all();
    if (best > 0) g_slender[n] = best;
}
BENCHMARK(BM_SlenderChainDynamics)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        std::printf("\nStatics of a chain of n bars: CPU time per bar (the fastest iteration) and growth as n doubles "
                    "(2: linear)\n");
        zy_bench_growth_table("bars", {kSizes, kSizes + std::size(kSizes)}, 1e3, "us");
        for (const auto& [n, t] : g_dense) {
            const double sparse = zy_bench_best_by_size()[n];
            std::printf("%d bars: dense forms %.1f ms, sparse %.1f ms\n", n, t / 1e6, sparse / 1e6);
        }
        std::printf("\nStatics against their own Newton systems solved by Eigen's sparse LU directly (aim 1.5):\n");
        for (const auto& [n, t] : g_bare) {
            const double statics = zy_bench_best_by_size()[n];
            if (t > 0) std::printf("%d bars: %d systems, sparse LU %.1f ms, statics %.1f ms, ratio %.2f\n", n,
                                   g_systems[n], t / 1e6, statics / 1e6, statics / t);
        }
        std::printf("\nDynamics of the chain (0.05 s, 5 frames), fastest iteration, growth as n doubles:\n");
        double last = 0;
        for (const auto& [n, t] : g_dyn_sparse) {
            std::printf("%d bars: sparse %.1f ms", n, t / 1e6);
            if (last > 0) std::printf(", growth %.2f", t / last);
            if (g_dyn_dense.count(n)) std::printf(", dense forms %.1f ms", g_dyn_dense[n] / 1e6);
            std::printf("\n");
            last = t;
        }
        std::printf("\nDynamics of a slender chain (bars 20 x 4 x 4, 4 frames of 0.02 s): CPU time per bar (the "
                    "fastest iteration) and growth as n doubles (2: linear)\n");
        zy_bench_best_by_size() = g_slender;
        zy_bench_growth_table("bars", {kSlenderSizes, kSlenderSizes + std::size(kSlenderSizes)}, 1e3, "us");
    });
    return zy_bench_main(argc, argv, reporter);
}
