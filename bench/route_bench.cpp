// Length and evaluation of 10,000 route segments (a zigzag of straight
// legs and quarter arcs) through the interface (ZY_ROUTE_ask_segment_length,
// ZY_EVAL_evaluate on each segment's evaluator at the middle of its
// limits), against KN::ask_range, KN::length and KN::evaluate on the same
// kernel curves, in one run; the ratio is printed
// at the end (aim: under 1.5).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/curve/curve.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_eval.h"
#include "zy_part.h"
#include "zy_route.h"

namespace {
constexpr int kSegments = 10000;

struct Workspace : BenchWorkspace {
    std::vector<zy_tag_t> segments;
    std::vector<ZY_EVAL_p_t> evals;
    std::vector<KN::Curve> curves;
    Workspace() : BenchWorkspace("zy_route_bench") {
        zy_tag_t part = NULL_TAG, matrix = NULL_TAG;
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (ZY_PART_new(file_of("route.prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_CSYS_create_matrix(identity, &matrix) != 0)
            return;
        // Every other segment follows a quarter arc of radius 1 about the
        // point below its start.
        double at[3] = {0, 0, 0};
        zy_tag_t prev = NULL_TAG;
        ZY_ROUTE_create_rcp_position(at, &prev);
        for (int i = 0; i < kSegments; ++i) {
            zy_tag_t next = NULL_TAG, seg = NULL_TAG;
            if (i % 2 == 0) {
                double to[3] = {at[0] + 3, at[1] + 4, 0};
                ZY_ROUTE_create_rcp_position(to, &next);
                ZY_ROUTE_create_seg_thru_rcps(prev, next, &seg);
                at[0] = to[0];
                at[1] = to[1];
            } else {
                ZY_CURVE_arc_t a = {matrix, M_PI / 2, 0, {at[0], at[1] - 1, 0}, 1};
                a.start_angle = 0;
                a.end_angle = M_PI / 2;
                a.arc_center[0] = at[0] - 1;
                a.arc_center[1] = at[1];
                zy_tag_t arc = NULL_TAG;
                ZY_CURVE_create_arc(&a, &arc);
                // From (at) at angle 0 to (at - 1, at + 1) at angle pi/2.
                ZY_ROUTE_create_rcp_curve_parm(arc, 1, &next);
                ZY_ROUTE_create_seg_on_curve(prev, next, arc, &seg);
                at[0] -= 1;
                at[1] += 1;
            }
            ZY_EVAL_p_t e = nullptr;
            if (!seg || ZY_EVAL_initialize(seg, &e) != 0) return;
            segments.push_back(seg);
            evals.push_back(e);
            curves.push_back(CURVE_ask_kernel_curve(seg));
            prev = next;
        }
    }
    ~Workspace() {
        for (ZY_EVAL_p_t e : evals) ZY_EVAL_free(e);
    }
    bool ok() const { return segments.size() == kSegments; }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// One pass over every segment: length and the point and tangent at the
// middle.
double route_pass_interface(const Workspace& w) {
    double p[3], d[3], limits[2], total = 0;
    for (int i = 0; i < kSegments; ++i) {
        double l = 0;
        ZY_ROUTE_ask_segment_length(w.segments[i], &l);
        ZY_EVAL_ask_limits(w.evals[i], limits);
        ZY_EVAL_evaluate(w.evals[i], 1, 0.5 * (limits[0] + limits[1]), p, d);
        total += l + p[0] + d[0];
    }
    return total;
}
double route_pass_direct(const Workspace& w) {
    double pd[6], total = 0;
    for (int i = 0; i < kSegments; ++i) {
        const KN::Range r = KN::ask_range(w.curves[i]);
        double l = KN::length(w.curves[i], r.start, r.end);
        KN::evaluate(w.curves[i], 0.5 * (r.start + r.end), 1, pd);
        total += l + pd[0] + pd[3];
    }
    return total;
}

double route_thread_ns() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

// The fastest pass of each kind, the two run in turns (the load of a shared
// machine disturbs the fastest passes least).
double g_fastest_interface = 0, g_fastest_direct = 0;

void BM_SegmentsThroughInterface(benchmark::State& state) {
    Workspace& w = ws();
    if (!w.ok()) {
        state.SkipWithError("no segments");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(route_pass_interface(w));
    state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_SegmentsDirectWithKernel(benchmark::State& state) {
    Workspace& w = ws();
    if (!w.ok()) {
        state.SkipWithError("no segments");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(route_pass_direct(w));
    state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_SegmentsInTurns(benchmark::State& state) {
    Workspace& w = ws();
    if (!w.ok()) {
        state.SkipWithError("no segments");
        return;
    }
    for (auto _ : state) {
        double t0 = route_thread_ns();
        benchmark::DoNotOptimize(route_pass_interface(w));
        double t1 = route_thread_ns();
        benchmark::DoNotOptimize(route_pass_direct(w));
        double t2 = route_thread_ns();
        if (g_fastest_interface == 0 || t1 - t0 < g_fastest_interface) g_fastest_interface = t1 - t0;
        if (g_fastest_direct == 0 || t2 - t1 < g_fastest_direct) g_fastest_direct = t2 - t1;
    }
}

BENCHMARK(BM_SegmentsThroughInterface)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_SegmentsDirectWithKernel)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_SegmentsInTurns)->Unit(benchmark::kMillisecond)->Iterations(40);
}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter& r) {
        double api = r.ns_of("Interface"), direct = r.ns_of("Direct");
        if (api > 0 && direct > 0)
            std::printf("\nsegments through the interface / kernel direct (%d segments, length and evaluation):"
                        " means %.2f", kSegments, api / direct);
        if (g_fastest_direct > 0)
            std::printf(", fastest passes in turns %.2f\n", g_fastest_interface / g_fastest_direct);
    });
    return zy_bench_main(argc, argv, reporter, [] { ws(); });
}
