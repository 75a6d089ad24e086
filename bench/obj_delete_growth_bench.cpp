// Deleting an array of objects at once as the array doubles: 12,500 to
// 100,000 points of a new part (made first, not timed), deleted by one
// ZY_OBJ_delete_array_of_objects with their answers.  After the runs a
// table gives the time per object (the minimum of the iterations, CPU
// time) and the growth of the whole as the count doubles: 2 is linear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace {

const std::vector<int> kSizes = {12500, 25000, 50000, 100000};

struct Workspace : BenchWorkspace {
    int serial = 0;
    Workspace() : BenchWorkspace("zy_obj_delete_growth_bench") {}
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// A new part with `count` points.
bool obj_delete_points(int count, std::vector<zy_tag_t>* made) {
    zy_tag_t part = NULL_TAG;
    const std::string file = ws().file_of("points" + std::to_string(++ws().serial) + ".prt");
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0) return false;
    made->assign(static_cast<size_t>(count), NULL_TAG);
    for (int i = 0; i < count; ++i) {
        const double at[3] = {static_cast<double>(i % 1000), static_cast<double>(i / 1000), 0};
        if (ZY_CURVE_create_point(at, &(*made)[static_cast<size_t>(i)]) != 0) return false;
    }
    return true;
}

bool obj_delete_all(const std::vector<zy_tag_t>& points) {
    int* answers = nullptr;
    const int rc = ZY_OBJ_delete_array_of_objects(static_cast<int>(points.size()), points.data(), &answers);
    bool all = rc == 0 && answers != nullptr;
    for (size_t i = 0; all && i < points.size(); ++i) all = answers[i] == 0;
    ZY_free(answers);
    return all;
}

void BM_DeleteArrayOfPoints(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<zy_tag_t> points;
    const double best = zy_bench_fastest(
        state, [&] { return obj_delete_points(count, &points); }, [&] { return obj_delete_all(points); },
        [&] {
            ZY_PART_close_all();
            return true;
        },
        "a point was not made or not deleted");
    if (best > 0) zy_bench_best_by_size()[count] = best;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DeleteArrayOfPoints)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        std::printf("\nPoints deleted by one array: CPU time per point (the fastest iteration), and growth as the "
                    "count doubles (2: linear)\n");
        zy_bench_growth_table("points", kSizes, 1e3, "us");
    });
    return zy_bench_main(argc, argv, reporter);
}
