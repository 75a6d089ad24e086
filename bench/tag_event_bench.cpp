// 100,000 object creations with one do-nothing tag-event routine
// registered, against none, in one run; the report ends with the ratio
// (the goal: under 1.25).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_main.h"
#include "host/testing.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_tag.h"

namespace {

constexpr int kObjects = 100000;

struct Workspace : BenchWorkspace {
    Workspace() : BenchWorkspace("zy_tag_bench") {
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

void do_nothing(ZY_TAG_event_t, zy_tag_t, void*) {}

// Each iteration starts from a fresh host (the object store never reuses a
// tag, so a store grown by earlier iterations would slow the later ones).
void create_objects(benchmark::State& state, bool with_routine) {
    std::string file = ws().dir + "/objects.prt";
    for (auto _ : state) {
        state.PauseTiming();
        ZY_PART_close_all();
        while (ZY_is_initialized()) ZY_terminate();
        HOST_TEST_reset();
        ZY_initialize();
        int id = 0;
        if (with_routine && ZY_TAG_register_event_cb(do_nothing, nullptr, &id) != 0)
            state.SkipWithError("cannot register the routine");
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0) state.SkipWithError("cannot create the part");
        state.ResumeTiming();
        for (int i = 0; i < kObjects; ++i) HOST_TEST_create_test_object(part, "o", i, 0.0, "", 0);
        state.PauseTiming();
        if (with_routine) ZY_TAG_unregister_event_cb(id);
        ZY_PART_close_all();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_CreateObjects_NoRoutine(benchmark::State& state) { create_objects(state, false); }
void BM_CreateObjects_OneRoutine(benchmark::State& state) { create_objects(state, true); }

}  // namespace

BENCHMARK(BM_CreateObjects_NoRoutine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CreateObjects_OneRoutine)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Real, [](const ZyTimesReporter& t) {
        double none = t.ns_of("BM_CreateObjects_NoRoutine") / 1e6, one = t.ns_of("BM_CreateObjects_OneRoutine") / 1e6;
        if (none <= 0 || one <= 0) return;
        std::printf("\n%d creations: %.2f ms without a tag-event routine, %.2f ms with one; ratio %.3f (goal < 1.25)\n",
                    kObjects, none, one, one / none);
    });
    return zy_bench_main(argc, argv, reporter);
}
