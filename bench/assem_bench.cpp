// Opening an assembly of 1,000 component instances (100 distinct parts, ten
// each) and walking all its occurrences; the walk alone at several sizes,
// whose time per occurrence must stay flat (the walk grows linearly).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "workspace.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_part.h"

namespace {

struct Workspace : BenchWorkspace {
    Workspace() : BenchWorkspace("zy_assem_bench") {}
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// An assembly of `instances` instances of `parts` distinct parts, on disk.
std::string make_assembly(int parts, int instances) {
    std::string top = ws().file_of("top_" + std::to_string(instances) + ".prt");
    ZY_PART_close_all();
    for (int p = 0; p < parts; ++p) {
        zy_tag_t t = NULL_TAG;
        std::string f = ws().file_of("p" + std::to_string(p) + ".prt");
        if (::access(f.c_str(), F_OK) == 0) continue;
        ZY_PART_new(f.c_str(), ZY_PART_METRIC, &t);
        ZY_PART_save();
    }
    zy_tag_t assy = NULL_TAG;
    ::unlink(top.c_str());
    ZY_PART_new(top.c_str(), ZY_PART_METRIC, &assy);
    const double csys[6] = {1, 0, 0, 0, 1, 0};
    for (int i = 0; i < instances; ++i) {
        double origin[3] = {double(i), 0, 0};
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        std::string f = ws().file_of("p" + std::to_string(i % parts) + ".prt");
        ZY_ASSEM_add_part_to_assembly(assy, f.c_str(), "", "", origin, csys, 1, &inst, &ls);
        ZY_PART_free_load_status(&ls);
    }
    ZY_PART_save();
    ZY_PART_close_all();
    return top;
}

int walk(zy_tag_t part) {
    zy_tag_t* occs = nullptr;
    int n = ZY_ASSEM_ask_all_part_occ_children(ZY_ASSEM_ask_root_part_occ(part), &occs);
    double t[16];
    int seen = 0;
    for (int i = 0; i < n; ++i) {
        seen += ZY_ASSEM_ask_transform_of_occ(occs[i], t) == 0;
        seen += ZY_ASSEM_ask_prototype_of_occ(occs[i]) != NULL_TAG;
    }
    ZY_free(occs);
    return seen;
}

double resident_mib() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_OpenAndWalk1000(benchmark::State& state) {
    std::string top = make_assembly(100, 1000);
    for (auto _ : state) {
        zy_tag_t part = NULL_TAG;
        ZY_PART_load_status_s ls;
        ZY_PART_open(top.c_str(), &part, &ls);
        ZY_PART_free_load_status(&ls);
        benchmark::DoNotOptimize(walk(part));
        state.PauseTiming();
        state.counters["resident_MiB"] = resident_mib();
        ZY_PART_close_all();
        state.ResumeTiming();
    }
    state.counters["occurrences"] = 1000;
}
BENCHMARK(BM_OpenAndWalk1000)->Unit(benchmark::kMillisecond);

// The walk alone: time per occurrence must not grow with the count.
void BM_Walk(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    std::string top = make_assembly(100, n);
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    ZY_PART_open(top.c_str(), &part, &ls);
    ZY_PART_free_load_status(&ls);
    walk(part);  // builds the tree once
    for (auto _ : state) benchmark::DoNotOptimize(walk(part));
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["resident_MiB"] = resident_mib();
    ZY_PART_close_all();
}
BENCHMARK(BM_Walk)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
