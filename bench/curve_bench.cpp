// One million point-and-first-derivative evaluations on a spline through
// ZY_EVAL_evaluate, against the same evaluations made directly with the
// modelling kernel's engine, in one run; the ratio is printed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <chrono>
#include <cstdio>
#include <string>

#include "zy_core.h"
#include "zy_curve.h"
#include "zy_eval.h"
#include "zy_part.h"

namespace {
constexpr int kEvaluations = 1000000;
// A cubic of eight poles; knots 0, 0.2, ... 1.
double g_knots[12] = {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};
double g_poles[32] = {0, 0, 0, 1, 1, 2, 0, 1, 2, -1, 1, 1, 3, 3, 0, 1, 4, 0, -1, 1, 5, 2, 0, 1, 6, -2, 1, 1, 7, 0, 0, 1};

struct Workspace {
    std::string dir, file;
    ZY_EVAL_p_t eval = nullptr;
    Handle(Geom_BSplineCurve) direct;
    Workspace() {
        char tmpl[] = "/tmp/zy_curve_bench_XXXXXX";
        dir = ::mkdtemp(tmpl);
        file = dir + "/curves.prt";
        ZY_initialize();
        zy_tag_t part = NULL_TAG, spline = NULL_TAG;
        int n = 0;
        ZY_CURVE_state_t* states = nullptr;
        ZY_CURVE_spline_t rec = {8, 4, 0, g_knots, g_poles, 0, 1};
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_CURVE_create_spline(&rec, &spline, &n, &states) != 0 || ZY_EVAL_initialize(spline, &eval) != 0)
            eval = nullptr;
        ZY_free(states);
        TColgp_Array1OfPnt poles(1, 8);
        for (int i = 0; i < 8; ++i) poles(i + 1) = gp_Pnt(g_poles[4 * i], g_poles[4 * i + 1], g_poles[4 * i + 2]);
        TColStd_Array1OfReal knots(1, 6);
        TColStd_Array1OfInteger mults(1, 6);
        for (int i = 0; i < 6; ++i) {
            knots(i + 1) = 0.2 * i;
            mults(i + 1) = (i == 0 || i == 5) ? 4 : 1;
        }
        direct = new Geom_BSplineCurve(poles, knots, mults, 3);
    }
    ~Workspace() {
        if (eval) ZY_EVAL_free(eval);
        ZY_PART_close_all();
        ZY_terminate();
        std::string cmd = "rm -rf '" + dir + "'";
        if (std::system(cmd.c_str()) != 0) return;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_interface_ns = 0, g_direct_ns = 0;

void BM_EvalThroughInterface(benchmark::State& state) {
    ZY_EVAL_p_t e = ws().eval;
    if (!e) {
        state.SkipWithError("no evaluator");
        return;
    }
    double p[3], d[3];
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kEvaluations; ++i) {
            ZY_EVAL_evaluate(e, 1, (i % 1000) * 0.001, p, d);
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(d);
        }
        g_interface_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

void BM_EvalDirectWithKernel(benchmark::State& state) {
    const Handle(Geom_BSplineCurve)& c = ws().direct;
    gp_Pnt p;
    gp_Vec d;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kEvaluations; ++i) {
            c->D1((i % 1000) * 0.001, p, d);
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(d);
        }
        g_direct_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

BENCHMARK(BM_EvalThroughInterface)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EvalDirectWithKernel)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_direct_ns > 0 && g_interface_ns > 0)
        std::printf("\nZY_EVAL_evaluate / kernel direct (last of each run, %d evaluations): %.2f\n", kEvaluations,
                    g_interface_ns / g_direct_ns);
    benchmark::Shutdown();
    return 0;
}
