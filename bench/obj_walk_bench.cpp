// Walking every object of a part: through the interface (ZY_OBJ_cycle_all,
// and ZY_OBJ_cycle_objs_in_part by type) against the same tags walked
// directly through the object store.  The three walks run in turns within
// each iteration (the machine is shared: its load changes between two
// benchmarks), and each keeps its fastest whole walk.  Parts of 12,500 to
// 100,000 points, doubling: the time per object must stay flat (a step
// finds the previous tag's place in the part's ordered members, never
// rescans them).  After the runs a table gives the time per object of the
// fastest walks, each interface walk over the direct one, and the growth of
// each walk as the part doubles (2 is linear).
#include <benchmark/benchmark.h>

#include <array>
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
const std::vector<int> kSizes = {12500, 25000, 50000, 100000};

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
    for (int n : kSizes) ws().part_of(n);
}

enum Walk { kCycleAll, kCycleByType, kStore, kWalks };
const char* const kWalkNames[kWalks] = {"cycle_all", "by type", "store"};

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

int cycle_all(zy_tag_t part) {
    int seen = 0;
    for (zy_tag_t t = ZY_OBJ_cycle_all(part, NULL_TAG); t != NULL_TAG; t = ZY_OBJ_cycle_all(part, t)) ++seen;
    return seen;
}

int cycle_by_type(zy_tag_t part) {
    int seen = 0;
    zy_tag_t t = NULL_TAG;
    while (ZY_OBJ_cycle_objs_in_part(part, kPointType, &t) == 0 && t != NULL_TAG) ++seen;
    return seen;
}

// points -> the fastest whole walk of each kind, CPU ns.
std::map<int, std::array<double, kWalks>>& best() {
    static std::map<int, std::array<double, kWalks>> b;
    return b;
}

void BM_Walks(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    zy_tag_t part = ws().part_of(points);
    if (part == NULL_TAG) {
        state.SkipWithError("cannot make the part");
        return;
    }
    const int walked = store_walk(part);
    std::array<double, kWalks>& fastest = best()[points];
    for (auto _ : state) {
        for (int w = 0; w < kWalks; ++w) {
            const double t0 = zy_bench_cpu_ns();
            const int seen = w == kCycleAll ? cycle_all(part) : w == kCycleByType ? cycle_by_type(part) : store_walk(part);
            const double spent = zy_bench_cpu_ns() - t0;
            if (seen != (w == kCycleByType ? points : walked)) {
                state.SkipWithError("a walk missed objects");
                return;
            }
            if (fastest[w] == 0 || spent < fastest[w]) fastest[w] = spent;
        }
    }
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_Walks)->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void table() {
    std::printf("\nFastest whole walk, CPU time per object; each interface walk over the store's own walk\n");
    std::printf("%-10s %12s %12s %12s %10s %10s\n", "objects", kWalkNames[kCycleAll], kWalkNames[kCycleByType],
                kWalkNames[kStore], "all/store", "type/store");
    for (int n : kSizes) {
        auto it = best().find(n);
        if (it == best().end() || it->second[kStore] <= 0) continue;
        const auto& b = it->second;
        std::printf("%-10d %9.1f ns %9.1f ns %9.1f ns %10.2f %10.2f\n", n, b[kCycleAll] / n, b[kCycleByType] / n,
                    b[kStore] / n, b[kCycleAll] / b[kStore], b[kCycleByType] / b[kStore]);
    }
    std::printf("\nGrowth of the fastest whole walk as the part doubles (2 is linear)\n");
    std::printf("%-10s %12s %12s %12s\n", "objects", kWalkNames[kCycleAll], kWalkNames[kCycleByType],
                kWalkNames[kStore]);
    for (size_t i = 1; i < kSizes.size(); ++i) {
        auto small = best().find(kSizes[i - 1]), large = best().find(kSizes[i]);
        if (small == best().end() || large == best().end()) continue;
        std::printf("%-10d", kSizes[i]);
        for (int w = 0; w < kWalks; ++w)
            std::printf(" %12.2f", small->second[w] > 0 ? large->second[w] / small->second[w] : 0.0);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) { return zy_bench_main(argc, argv, table, make_parts); }
