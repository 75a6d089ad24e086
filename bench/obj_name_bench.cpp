// Finding every object of a part by its name (ZY_OBJ_cycle_by_name), in
// parts of 12,500 to 100,000 named points: a search goes through the part's
// name index, kept while the part does not change, so finding all of them
// grows linearly with the part (each find was a walk of the part before:
// quadratic).  After the runs a table gives the time per find (the minimum
// of the iterations, CPU time) and the growth of the whole as the part
// doubles (2 is linear).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace {

const int kSizes[] = {12500, 25000, 50000, 100000};

struct Part {
    zy_tag_t part = NULL_TAG;
    std::vector<zy_tag_t> points;
};

struct Workspace : BenchWorkspace {
    std::map<int, Part> parts;  // points -> a part holding that many, named "P<i>"
    Workspace() : BenchWorkspace("zy_obj_name_bench") {}
    const Part* part_of(int points) {
        Part& p = parts[points];
        if (p.part != NULL_TAG) return &p;
        std::string file = file_of("names" + std::to_string(points) + ".prt");
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &p.part) != 0) return nullptr;
        for (int i = 0; i < points; ++i) {
            double at[3] = {double(i), 1.0, 2.0};
            zy_tag_t t = NULL_TAG;
            if (ZY_CURVE_create_point(at, &t) != 0) return nullptr;
            if (ZY_OBJ_set_name(t, ("P" + std::to_string(i)).c_str()) != 0) return nullptr;
            p.points.push_back(t);
        }
        return &p;
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// The parts are made before the runs, so that no run pays for them.
void make_parts() {
    for (int n : kSizes) ws().part_of(n);
}

void BM_FindEveryName(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const Part* p = ws().part_of(points);
    if (!p || ZY_ASSEM_set_work_part(p->part) != 0) {
        state.SkipWithError("cannot make the part");
        return;
    }
    std::vector<std::string> names;
    for (int i = 0; i < points; ++i) names.push_back("P" + std::to_string(i));
    double best = 0;
    for (auto _ : state) {
        const double t0 = zy_bench_cpu_ns();
        int found = 0;
        for (int i = 0; i < points; ++i) {
            zy_tag_t t = NULL_TAG;
            if (ZY_OBJ_cycle_by_name(names[i].c_str(), &t) == 0 && t == p->points[i]) ++found;
        }
        const double spent = zy_bench_cpu_ns() - t0;
        if (best == 0 || spent < best) best = spent;
        if (found != points) state.SkipWithError("a name was not found");
    }
    if (best > 0) zy_bench_best_by_size()[points] = best;
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_FindEveryName)->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        std::printf("\nFinding every point by name: CPU time per find (the fastest iteration), and growth as the part doubles (2: linear)\n");
        zy_bench_growth_table("points", {kSizes, kSizes + std::size(kSizes)}, 1, "ns");
    });
    return zy_bench_main(argc, argv, reporter, make_parts);
}
