// Stock over a path of 1,000 straight legs (a staircase of sharp corners):
// ZY_ROUTE_assign_stock, which makes the stock, its feature and its body,
// against KN::sweep_profile of the same profile along the same curves, in
// turns in one run; the ratio of the fastest of each is printed at the end
// (aim: under 1.3).  Each stock is removed again outside the timing.  The
// kernel's sweep of so long a path takes more than a minute: one turn.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "bench_main.h"
#include "host/curve/curve.h"
#include "host/kernel/bodies.h"
#include "workspace.h"

#include "zy_core.h"
#include "zy_part.h"
#include "zy_route.h"

namespace {
constexpr int kLegs = 1000;

struct Workspace : BenchWorkspace {
    std::vector<zy_tag_t> segments;
    std::vector<KN::Curve> curves;
    zy_tag_t data = NULL_TAG, cross = NULL_TAG, anchor = NULL_TAG;
    Workspace() : BenchWorkspace("zy_route_stock_bench") {
        std::ofstream(file_of("plib.xml")) << "<part_library><stock>"
                                              "<charx title=\"PART_NAME\" type=\"string\" value=\"TUBE\"/>"
                                              "<charx title=\"MEMBER_NAME\" type=\"string\" value=\"20x2\"/>"
                                              "<charx title=\"OUTER_DIAMETER\" type=\"real\" value=\"20\"/>"
                                              "<charx title=\"WALL_THICKNESS\" type=\"real\" value=\"2\"/>"
                                              "</stock></part_library>";
        setenv("ZYHOST_ROUTING_DIRS", dir.c_str(), 1);
        setenv("ZYHOST_ROUTING_PART_LIBRARY", "plib.xml", 1);
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new(file_of("stock.prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_ROUTE_load_stock_data("TUBE", "20x2", 1, &data, &cross, &anchor) != 0)
            return;
        double at[3] = {0, 0, 0};
        zy_tag_t prev = NULL_TAG;
        ZY_ROUTE_create_rcp_position(at, &prev);
        for (int i = 0; i < kLegs; ++i) {
            at[i % 2] += 100;
            zy_tag_t next = NULL_TAG, seg = NULL_TAG;
            ZY_ROUTE_create_rcp_position(at, &next);
            if (ZY_ROUTE_create_seg_thru_rcps(prev, next, &seg) != 0) return;
            segments.push_back(seg);
            curves.push_back(CURVE_ask_kernel_curve(seg));
            prev = next;
        }
    }
    bool ok() const { return segments.size() == kLegs; }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double stock_thread_ns() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

double g_fastest_interface = 0, g_fastest_direct = 0;

void BM_StockInTurns(benchmark::State& state) {
    Workspace& w = ws();
    if (!w.ok()) {
        state.SkipWithError("no path");
        return;
    }
    for (auto _ : state) {
        double t0 = stock_thread_ns();
        int rc = ZY_ROUTE_assign_stock(w.data, w.cross, w.anchor, kLegs, w.segments.data());
        double t1 = stock_thread_ns();
        KN::Result r = KN::sweep_profile({w.curves}, 20, 16);
        double t2 = stock_thread_ns();
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        zy_tag_t stock = NULL_TAG;
        if (rc != 0 || ZY_ROUTE_ask_object_stock(w.segments[0], &stock) != 0 || ZY_ROUTE_remove_stock(1, &stock) != 0) {
            state.SkipWithError("the stock was not made or removed");
            return;
        }
        state.ResumeTiming();
        if (g_fastest_interface == 0 || t1 - t0 < g_fastest_interface) g_fastest_interface = t1 - t0;
        if (g_fastest_direct == 0 || t2 - t1 < g_fastest_direct) g_fastest_direct = t2 - t1;
    }
}

BENCHMARK(BM_StockInTurns)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        if (g_fastest_direct > 0)
            std::printf("\nstock through the interface / kernel sweep (%d legs): fastest in turns %.2f (%.0f ms, %.0f ms)\n",
                        kLegs, g_fastest_interface / g_fastest_direct, g_fastest_interface / 1e6, g_fastest_direct / 1e6);
    });
    return zy_bench_main(argc, argv, reporter, [] { ws(); });
}
