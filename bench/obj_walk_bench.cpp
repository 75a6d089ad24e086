// Walking every object of a part: through the interface (ZY_OBJ_cycle_all,
// and ZY_OBJ_cycle_objs_in_part by type) against the same tags walked
// directly through the object store, in one run.  Parts of 10,000 and
// 100,000 points: the time per object must stay flat (a step finds the
// previous tag's place in the part's ordered members, never rescans them).
// After the runs a table gives the time per object, each walk over the
// direct one, and the growth from 10,000 to 100,000 objects (10 is linear).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/om/om.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace {

constexpr int kPointType = 2;
constexpr int kFeatureType = 205;

struct Workspace : BenchWorkspace {
    std::map<int, zy_tag_t> parts;  // points -> a part holding that many
    Workspace() : BenchWorkspace("zy_obj_walk_bench") {}
    zy_tag_t part_of(int points) {
        zy_tag_t& part = parts[points];
        if (part != NULL_TAG) return part;
        std::string file = file_of("walk" + std::to_string(points) + ".prt");
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0) return NULL_TAG;
        for (int i = 0; i < points; ++i) {
            double at[3] = {double(i), 1.0, 2.0};
            zy_tag_t p = NULL_TAG;
            if (ZY_CURVE_create_point(at, &p) != 0) return part = NULL_TAG;
        }
        return part;
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// The parts are made before the runs, so that no run pays for them.
void make_parts() {
    for (int n : {10000, 100000}) ws().part_of(n);
}

enum Walk { kCycleAll, kCycleByType, kStore };

// The same tags in the same order straight from the store: the members in
// creation order, each resolved and its type asked, objects first and the
// features (kept aside on the way) after them; the number a whole walk
// gives (the points and the few objects every part has).
int store_walk(zy_tag_t part) {
    int seen = 0;
    std::vector<tag_t> features;
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (t == part || !o || o->EntityType() == 0) continue;
        if (o->EntityType() == kFeatureType)
            features.push_back(t);
        else
            ++seen;
    }
    for (tag_t t : features) seen += TAG_ask_pointer_of_tag(t) != nullptr;
    return seen;
}

template <Walk W>
void BM_Walk(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    zy_tag_t part = ws().part_of(points);
    if (part == NULL_TAG) {
        state.SkipWithError("cannot make the part");
        return;
    }
    const int walked = store_walk(part);
    for (auto _ : state) {
        int seen = 0;
        if (W == kCycleAll) {
            for (zy_tag_t t = ZY_OBJ_cycle_all(part, NULL_TAG); t != NULL_TAG; t = ZY_OBJ_cycle_all(part, t)) ++seen;
        } else if (W == kCycleByType) {
            zy_tag_t t = NULL_TAG;
            while (ZY_OBJ_cycle_objs_in_part(part, kPointType, &t) == 0 && t != NULL_TAG) ++seen;
        } else {
            seen = store_walk(part);
        }
        benchmark::DoNotOptimize(seen);
        if (seen != (W == kCycleByType ? points : walked)) state.SkipWithError("a walk missed objects");
    }
    state.SetItemsProcessed(state.iterations() * points);
}
void BM_CycleAll(benchmark::State& s) { BM_Walk<kCycleAll>(s); }
void BM_CycleByType(benchmark::State& s) { BM_Walk<kCycleByType>(s); }
void BM_StoreWalk(benchmark::State& s) { BM_Walk<kStore>(s); }
BENCHMARK(BM_CycleAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CycleByType)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter& t) {
        std::printf("\nCPU time per object; each walk over the direct walk of the store\n");
        std::printf("%-10s %12s %12s %12s %10s %10s\n", "objects", "cycle_all", "by type", "store", "all/store",
                    "type/store");
        for (int n : {10000, 100000}) {
            double a = t.ns("BM_CycleAll/" + std::to_string(n)) / n;
            double b = t.ns("BM_CycleByType/" + std::to_string(n)) / n;
            double s = t.ns("BM_StoreWalk/" + std::to_string(n)) / n;
            if (a <= 0 || b <= 0 || s <= 0) continue;
            std::printf("%-10d %10.1f ns %9.1f ns %9.1f ns %10.2f %10.2f\n", n, a, b, s, a / s, b / s);
        }
        std::printf("\nGrowth of a whole walk from 10,000 to 100,000 objects (10 is linear)\n");
        for (const char* name : {"BM_CycleAll", "BM_CycleByType", "BM_StoreWalk"}) {
            double small = t.ns(std::string(name) + "/10000"), large = t.ns(std::string(name) + "/100000");
            if (small > 0 && large > 0) std::printf("%-16s %6.1f\n", name, large / small);
        }
    });
    return zy_bench_main(argc, argv, reporter, make_parts);
}
