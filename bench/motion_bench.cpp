// The mechanism solver: a pendulum (a uniform bar revolute to ground)
// solved for 10,000 frames through ZY_MOTION_solve_model, against the same
// Dormand-Prince 5(4) with the same tolerance and largest step on the
// pendulum's one-degree equation, theta'' = -(m g d / I) sin theta, written
// here.  After the runs a table gives the solver's time over the equation's;
// the aim is under 100.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench_main.h"
#include "host/motion/motion.h"
#include "workspace.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_motion.h"
#include "zy_sf_scenario.h"
#include "zy_so.h"

namespace {

constexpr int kFrames = 10000;
constexpr double kTime = 20.0;  // s
constexpr double kStep = 0.01, kTolerance = 1e-8;

struct Workspace : BenchWorkspace {
    zy_tag_t master = NULL_TAG, scenario = NULL_TAG;
    double mass = 7830.0 * 1.0 * 0.02 * 0.01, inertia = 0;
    Workspace() : BenchWorkspace("zy_motion_bench") {
        inertia = mass * (1.0 + 0.02 * 0.02) / 12 + mass * 0.25;
        ZY_PART_new((dir + "/master.prt").c_str(), ZY_PART_METRIC, &master);
        ZY_PART_save();
        ZY_SF_create_scenario_kz("motion", &scenario);
        ZY_MOTION_initialize();
        double corner[3] = {0, -10, -5};
        char a[] = "1000", b[] = "20", c[] = "10";
        char* lengths[3] = {a, b, c};
        zy_tag_t feature = NULL_TAG, body = NULL_TAG, link = NULL_TAG, joint = NULL_TAG, origin = NULL_TAG;
        ZY_MODL_create_block1(ZY_SIGN_NONE, corner, lengths, &feature);
        ZY_MODL_ask_feat_body(feature, &body);
        ZY_MOTION_link_data_t l;
        ZY_MOTION_init_link_struct(&l);
        l.num_geometry = 1, l.geometry = &body;
        ZY_MOTION_create_link(&l, &link);
        double zero[3] = {0, 0, 0}, z[3] = {0, 0, 1};
        ZY_CURVE_create_point(zero, &origin);
        zy_tag_t dir_z = NULL_TAG;
        ZY_SO_create_dirr_doubles(scenario, 1, z, &dir_z);
        ZY_MOTION_joint_data_t j;
        ZY_MOTION_init_joint_struct(&j);
        j.joint_type = 1, j.first_link = link, j.first_origin = j.second_origin = origin;
        j.first_direction = j.second_direction = dir_z;
        ZY_MOTION_create_joint(&j, &joint);
        double g[3] = {9806.65 * std::cos(0.5), -9806.65 * std::sin(0.5), 0};
        ZY_MOTION_set_gravitational_constants(g);
        KMC_set_motion_solver_type(1);
        ZY_MOTION_solver_parameters_data_t p;
        ZY_MOTION_init_solver_parameters_struct(&p);
        p.real_value_1 = kStep, p.real_value_2 = kTolerance;
        ZY_MOTION_edit_solver_parameters(&p);
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// Dormand-Prince 5(4) on (theta, omega), the solver's error norm and step
// control, output at each frame: the number of steps taken.
long motion_bench_reference(double k, double* theta_end) {
    static const double c[7] = {0, 1.0 / 5, 3.0 / 10, 4.0 / 5, 8.0 / 9, 1, 1};
    static const double a[7][6] = {{0, 0, 0, 0, 0, 0},
                                   {1.0 / 5, 0, 0, 0, 0, 0},
                                   {3.0 / 40, 9.0 / 40, 0, 0, 0, 0},
                                   {44.0 / 45, -56.0 / 15, 32.0 / 9, 0, 0, 0},
                                   {19372.0 / 6561, -25360.0 / 2187, 64448.0 / 6561, -212.0 / 729, 0, 0},
                                   {9017.0 / 3168, -355.0 / 33, 46732.0 / 5247, 49.0 / 176, -5103.0 / 18656, 0},
                                   {35.0 / 384, 0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84}};
    static const double b5[7] = {35.0 / 384, 0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84, 0};
    static const double b4[7] = {5179.0 / 57600, 0, 7571.0 / 16695, 393.0 / 640, -92097.0 / 339200, 187.0 / 2100,
                                 1.0 / 40};
    double y[2] = {0.5, 0}, t = 0, h = kTime / kFrames * 0.1;
    long steps = 0;
    for (int f = 1; f <= kFrames; ++f) {
        const double t_end = kTime * f / kFrames;
        while (t < t_end - 1e-15) {
            h = std::min({h, kStep, t_end - t});
            double k1[7][2];
            for (int i = 0; i < 7; ++i) {
                double yi[2] = {y[0], y[1]};
                for (int j = 0; j < i; ++j) yi[0] += h * a[i][j] * k1[j][0], yi[1] += h * a[i][j] * k1[j][1];
                k1[i][0] = yi[1], k1[i][1] = -k * std::sin(yi[0]);
            }
            double y5[2] = {y[0], y[1]}, y4[2] = {y[0], y[1]};
            for (int i = 0; i < 7; ++i)
                for (int d = 0; d < 2; ++d) y5[d] += h * b5[i] * k1[i][d], y4[d] += h * b4[i] * k1[i][d];
            double err = 0;
            for (int d = 0; d < 2; ++d) {
                double sc = kTolerance + kTolerance * std::max(std::fabs(y[d]), std::fabs(y5[d]));
                err = std::max(err, std::fabs(y5[d] - y4[d]) / sc);
            }
            double factor = err > 0 ? std::min(5.0, std::max(0.2, 0.9 * std::pow(err, -0.2))) : 5.0;
            if (err <= 1) y[0] = y5[0], y[1] = y5[1], t += h, ++steps;
            h *= factor;
            (void)c;
        }
    }
    *theta_end = y[0];
    return steps;
}

double motion_bench_solver_ns = 0, motion_bench_reference_ns = 0;

void BM_PendulumSolver(benchmark::State& state) {
    Workspace& w = ws();
    const double k = w.mass * 9.80665 * 0.5 / w.inertia;
    double theta = 0;
    zy_bench_in_turns(
        state,
        [&] {
            int steps = kFrames;
            if (ZY_MOTION_solve_model(kTime, &steps) != 0) state.SkipWithError("solve failed");
            return static_cast<long>(steps);
        },
        [&] { return motion_bench_reference(k, &theta); }, &motion_bench_solver_ns, &motion_bench_reference_ns);
    benchmark::DoNotOptimize(theta);
}

BENCHMARK(BM_PendulumSolver)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nThe pendulum, %d frames over %.0f s (largest step %g s, tolerance %g): CPU ms and the ratio "
                    "(aim: under 100)\n",
                    kFrames, kTime, kStep, kTolerance);
        std::printf("%-10s %14s %14s %10s\n", "pendulum", "solver ms", "equation ms", "ratio");
        if (motion_bench_solver_ns > 0 && motion_bench_reference_ns > 0)
            std::printf("%-10s %14.2f %14.4f %10.1f\n", "bar", motion_bench_solver_ns / 1e6,
                        motion_bench_reference_ns / 1e6, motion_bench_solver_ns / motion_bench_reference_ns);
    });
}
