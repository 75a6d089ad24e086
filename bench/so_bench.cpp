// A chain of smart points, each offset from the one before: the update
// after the first point's source is moved (every point follows), against
// the same evaluations made directly with the host's modelling kernel (a
// point evaluated on a line, then each offset added), in turns in one
// run; the minimum of the iterations, and the growth as the chain doubles.
// Second case: point features on smart points along a spline, the update
// after the spline is refitted through moved points (every feature solved
// again at its place), against the same curve evaluations made directly
// with the kernel on the refitted spline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/curve/curve.h"
#include "host/kernel/curves.h"
#include "workspace.h"

#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_point.h"
#include "zy_so.h"

namespace {
const std::vector<int> kSizes = {500, 1000, 2000};

struct Chain {
    zy_tag_t base = NULL_TAG;  // the plain point the chain starts from
    zy_tag_t last = NULL_TAG;
};

// A chain of `n` points in a part of its own (the only part loaded, so the
// update walks this chain alone), each of update option `option`.
Chain make_chain(const std::string& dir, int n, int option = ZY_SO_update_within_modeling) {
    zy_tag_t part = NULL_TAG, offset = NULL_TAG, p = NULL_TAG;
    const std::string file = dir + "/chain" + std::to_string(n) + ".prt";
    double start[3] = {0, 0, 0}, step[3] = {0.001, 0.002, 0};
    Chain c;
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 || ZY_CURVE_create_point(start, &c.base) != 0 ||
        ZY_SO_create_offset_double(part, static_cast<ZY_SO_update_option_t>(option), step, &offset) != 0 ||
        ZY_SO_create_point_extract(part, static_cast<ZY_SO_update_option_t>(option), c.base, NULL_TAG, &p) != 0)
        return Chain();
    for (int i = 1; i < n && p; ++i) {
        zy_tag_t next = NULL_TAG;
        if (ZY_SO_create_point_offset(part, static_cast<ZY_SO_update_option_t>(option), p, offset, &next) != 0)
            next = 0;
        p = next;
    }
    c.last = p;
    return c;
}

struct Workspace : BenchWorkspace {
    KN::Curve line;
    Workspace() : BenchWorkspace("zy_so_bench") {
        const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
        line = KN::make_line(a, b);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

std::map<int, double> g_update_ns, g_direct_ns, g_features_ns, g_features_direct_ns;

void BM_UpdateOfTheChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Chain c = make_chain(ws().dir, n);
    if (!c.last) {
        state.SkipWithError("no chain");
        ZY_PART_close_all();
        return;
    }
    const KN::Curve& line = ws().line;
    int turn = 0;
    zy_bench_in_turns(
        state,
        [&] {
            double at[3] = {0.001 * (++turn % 7), 0, 0}, end[3];
            ZY_CURVE_edit_point_data(c.base, at);
            ZY_MODL_update();
            ZY_CURVE_ask_point_data(c.last, end);
            benchmark::DoNotOptimize(end);
            return 1;
        },
        [&] {
            double p[3];
            KN::evaluate(line, 0.001 * (turn % 7), 0, p);
            for (int i = 1; i < n; ++i) {
                double q[3];
                KN::evaluate(line, 0.001 * (turn % 7), 0, q);
                p[0] += 0.001 + 0 * q[0];
                p[1] += 0.002;
                benchmark::DoNotOptimize(p);
            }
            return 1;
        },
        &g_update_ns[n], &g_direct_ns[n]);
    ZY_PART_close_all();
}

BENCHMARK(BM_UpdateOfTheChain)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(5);

// Making the chain, each point read as it is made (its value is its
// parent's, read in turn), and the last point read: 500 to 4,000 points
// updated within modelling (second argument 1) or after it (2).
std::map<int, double> g_make_best[3];
const std::vector<int> kMakeSizes = {500, 1000, 2000, 4000};

void BM_MakeTheChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), option = static_cast<int>(state.range(1));
    const double best = zy_bench_fastest(
        state, [] { return true; },
        [&] {
            const Chain c = make_chain(ws().dir, n, option);
            double end[3] = {0, 0, 0};
            return c.last && ZY_CURVE_ask_point_data(c.last, end) == 0 && end[0] > 0;
        },
        [] {
            ZY_PART_close_all();
            return true;
        },
        "no chain");
    if (best > 0) g_make_best[option][n] = best;
}
BENCHMARK(BM_MakeTheChain)
    ->ArgsProduct({{500, 1000, 2000, 4000}, {ZY_SO_update_within_modeling, ZY_SO_update_after_modeling}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The spline's defining points, the middle ones raised by `lift`.
std::vector<ZY_CURVE_pt_slope_crvatr_t> spline_points(double lift) {
    std::vector<ZY_CURVE_pt_slope_crvatr_t> pts(8);
    for (size_t i = 0; i < pts.size(); ++i) {
        pts[i] = ZY_CURVE_pt_slope_crvatr_t{};
        pts[i].slope_type = -1;
        pts[i].crvatr_type = -1;
        pts[i].point[0] = 10.0 * i;
        pts[i].point[1] = (i % 2 ? 3.0 : -2.0) + (i > 0 && i + 1 < pts.size() ? lift : 0.0);
    }
    return pts;
}

struct Features {
    zy_tag_t spline = NULL_TAG;
    std::vector<double> fractions;  // of each feature's point along the spline
    zy_tag_t last = NULL_TAG;       // the last feature's output point
};

// `n` point features on smart points along a spline, in a part of its own.
Features make_point_features(const std::string& dir, int n) {
    zy_tag_t part = NULL_TAG;
    const std::string file = dir + "/points" + std::to_string(n) + ".prt";
    Features f;
    const std::vector<ZY_CURVE_pt_slope_crvatr_t> pts = spline_points(0);
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 ||
        ZY_CURVE_create_spline_thru_pts(3, 0, static_cast<int>(pts.size()), pts.data(), nullptr, 1, &f.spline) != 0)
        return Features();
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n;
        zy_tag_t s = NULL_TAG, feature = NULL_TAG;
        if (ZY_SO_create_scalar_double(part, ZY_SO_update_within_modeling, t, &s) != 0 ||
            ZY_POINT_create_on_curve(f.spline, s, &feature) != 0 || ZY_POINT_ask_point_output(feature, &f.last) != 0)
            return Features();
        f.fractions.push_back(t);
    }
    return f;
}

void BM_UpdateOfPointFeatures(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Features f = make_point_features(ws().dir, n);
    if (!f.last) {
        state.SkipWithError("no point features");
        ZY_PART_close_all();
        return;
    }
    int turn = 0;
    zy_bench_in_turns(
        state,
        [&] {
            const std::vector<ZY_CURVE_pt_slope_crvatr_t> pts = spline_points(0.5 * (++turn % 7));
            ZY_CURVE_edit_spline_thru_pts(f.spline, 3, 0, static_cast<int>(pts.size()), pts.data(), nullptr, 1);
            ZY_MODL_update();
            double end[3];
            ZY_CURVE_ask_point_data(f.last, end);
            benchmark::DoNotOptimize(end);
            return 1;
        },
        [&] {
            const KN::Curve c = CURVE_ask_kernel_curve(f.spline);
            const KN::Range r = KN::ask_range(c);
            for (double t : f.fractions) {
                double p[3];
                KN::evaluate(c, r.start + t * (r.end - r.start), 0, p);
                benchmark::DoNotOptimize(p);
            }
            return 1;
        },
        &g_features_ns[n], &g_features_direct_ns[n]);
    ZY_PART_close_all();
}

BENCHMARK(BM_UpdateOfPointFeatures)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nchain    update (ms)  direct (ms)  ratio\n");
        for (int n : kSizes)
            if (g_direct_ns[n] > 0)
                std::printf("%-8d %11.3f %12.3f %6.2f\n", n, g_update_ns[n] / 1e6, g_direct_ns[n] / 1e6,
                            g_update_ns[n] / g_direct_ns[n]);
        for (size_t i = 1; i < kSizes.size(); ++i)
            if (g_update_ns[kSizes[i - 1]] > 0)
                std::printf("growth %d -> %d: %.2f\n", kSizes[i - 1], kSizes[i],
                            g_update_ns[kSizes[i]] / g_update_ns[kSizes[i - 1]]);
        std::printf("\npoint features  update (ms)  direct (ms)  ratio\n");
        for (int n : kSizes)
            if (g_features_direct_ns[n] > 0)
                std::printf("%-15d %11.3f %12.3f %6.2f\n", n, g_features_ns[n] / 1e6, g_features_direct_ns[n] / 1e6,
                            g_features_ns[n] / g_features_direct_ns[n]);
        for (size_t i = 1; i < kSizes.size(); ++i)
            if (g_features_ns[kSizes[i - 1]] > 0)
                std::printf("growth %d -> %d: %.2f\n", kSizes[i - 1], kSizes[i],
                            g_features_ns[kSizes[i]] / g_features_ns[kSizes[i - 1]]);
        std::printf("\nthe chain made, within modelling: CPU time per point (the fastest iteration), and growth as "
                    "the chain doubles (2: linear)\n");
        zy_bench_growth_table("points", kMakeSizes, 1e3, "us", g_make_best[ZY_SO_update_within_modeling]);
        std::printf("\nthe chain made, after modelling\n");
        zy_bench_growth_table("points", kMakeSizes, 1e3, "us", g_make_best[ZY_SO_update_after_modeling]);
    });
}
