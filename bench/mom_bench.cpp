// The post-processor interface on arrays of 10,000 doubles: written and read
// back through ZY_MOM_set_double_array and ZY_MOM_ask_double_array, against
// the same work done on the same interpreter without the interface (the
// manager's own Tcl operations, and strtod on each element's text).  After
// the runs a table gives the interface's time over the direct time; the aim
// is under 1.3.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/cam/cam_session.h"
#include "host/mom/mom.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_mom.h"
#include "zy_part.h"

namespace {

constexpr int kCount = 10000;

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    TRX::MOM_TCL* mom = nullptr;
    std::vector<double> values;
    Workspace() : BenchWorkspace("zy_mom_bench"), values(kCount) {
        ZY_PART_new((dir + "/bench.prt").c_str(), ZY_PART_METRIC, &part);
        CAM_session_enter();
        SETUP_create(part, TRX::SETUP::machining);
        mom = MOM_TCL_create();
        for (int i = 0; i < kCount; ++i) values[i] = i * 0.001 + 1.0 / 3.0;
    }
    ~Workspace() {
        MOM_destroy(mom);
        CAM_session_exit();
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

void BM_SetDoubleArrayInterface(benchmark::State& state) {
    Workspace& w = ws();
    for (auto _ : state)
        if (ZY_MOM_set_double_array(w.mom, "bench", kCount, w.values.data()) != 0) state.SkipWithError("set failed");
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_SetDoubleArrayDirect(benchmark::State& state) {
    Workspace& w = ws();
    for (auto _ : state) w.mom->set_double_array("bench", kCount, w.values.data());
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_AskDoubleArrayInterface(benchmark::State& state) {
    Workspace& w = ws();
    ZY_MOM_set_double_array(w.mom, "bench", kCount, w.values.data());
    std::vector<double> out(kCount);
    for (auto _ : state) {
        if (ZY_MOM_ask_double_array(w.mom, "bench", kCount, out.data()) != 0) state.SkipWithError("ask failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_AskDoubleArrayDirect(benchmark::State& state) {
    Workspace& w = ws();
    w.mom->set_double_array("bench", kCount, w.values.data());
    std::vector<double> out(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            int error = 0;
            const char* text = w.mom->ask_array_value("bench", i, &error);
            out[i] = std::strtod(text, nullptr);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_SetDoubleArrayInterface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetDoubleArrayDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AskDoubleArrayInterface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AskDoubleArrayDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter& t) {
        std::printf("\n%d doubles, CPU time per element, and the interface over the direct calls (aim: under 1.3)\n",
                    kCount);
        std::printf("%-20s %14s %14s %10s\n", "operation", "interface ns", "direct ns", "ratio");
        for (const char* op : {"SetDoubleArray", "AskDoubleArray"}) {
            double i = t.ns(std::string("BM_") + op + "Interface") / kCount;
            double d = t.ns(std::string("BM_") + op + "Direct") / kCount;
            if (i <= 0 || d <= 0) continue;
            std::printf("%-20s %14.1f %14.1f %10.2f\n", op, i, d, i / d);
        }
    });
    return zy_bench_main(argc, argv, reporter);
}
