// Saving and reopening a part of 100,000 simple objects: objects per second
// each way.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "host/testing.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_part.h"

namespace {

constexpr int kObjects = 100000;

struct Workspace : BenchWorkspace {
    std::string file;
    Workspace() : BenchWorkspace("zy_part_bench") {
        file = dir + "/big.prt";
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

zy_tag_t make_big_part() {
    ZY_PART_close_all();
    ::unlink(ws().file.c_str());
    zy_tag_t part = NULL_TAG;
    if (ZY_PART_new(ws().file.c_str(), ZY_PART_METRIC, &part) != 0) return NULL_TAG;
    uint32_t prev = 0;
    for (int i = 0; i < kObjects; ++i)
        prev = HOST_TEST_create_test_object(part, "object", i, i * 0.5, "payload", i % 2 ? prev : 0);
    return part;
}

void BM_SavePart(benchmark::State& state) {
    if (make_big_part() == NULL_TAG) {
        state.SkipWithError("cannot create the part");
        return;
    }
    for (auto _ : state) {
        if (ZY_PART_save() != 0) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_OpenPart(benchmark::State& state) {
    if (make_big_part() == NULL_TAG || ZY_PART_save() != 0) {
        state.SkipWithError("cannot create the part");
        return;
    }
    ZY_PART_close_all();
    for (auto _ : state) {
        zy_tag_t part = NULL_TAG;
        ZY_PART_load_status_s ls;
        if (ZY_PART_open(ws().file.c_str(), &part, &ls) != 0) state.SkipWithError("open failed");
        ZY_PART_free_load_status(&ls);
        state.PauseTiming();
        ZY_PART_close_all();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

}  // namespace

BENCHMARK(BM_SavePart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenPart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
