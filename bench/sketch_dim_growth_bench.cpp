// Lines and dimensions added one at a time to a sketch, as the count
// doubles.  Lines: 1,000 to 8,000 slanted lines apart from one another (no
// end near another, none near horizontal or vertical, so that no line's
// creation adds a constraint), each through ZY_SKET_create_line.
// Dimensions: a sketch of 250 to 4,000 such lines (made first, not timed),
// then one horizontal dimension between each line's ends through
// ZY_SKET_create_dimension, each checked for a dependency on all before it
// by the sketch's kept rank basis.  After the runs a table gives the time
// per item (the minimum of the iterations, CPU time) and the growth of the
// whole as the count doubles: 2 is linear.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "sketch_parts.h"
#include "workspace.h"
#include "zy_part.h"
#include "zy_sket.h"

namespace {

const std::vector<int> kLineSizes = {1000, 2000, 4000, 8000};
const std::vector<int> kDimSizes = {250, 500, 1000, 2000, 4000};

struct Workspace : BenchWorkspace {
    int serial = 0;
    std::map<int, double> lines_best, dims_best;
    Workspace() : BenchWorkspace("zy_sketch_dim_growth_bench") {}
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// A new part with an empty active sketch.
bool dim_growth_sketch(zy_tag_t* sketch) {
    const int serial = ++ws().serial;
    return zy_bench_new_sketch(ws().file_of("lines" + std::to_string(serial) + ".prt"), "LINES", serial, sketch);
}

// `count` slanted lines apart from one another, in rows.
bool dim_growth_lines(zy_tag_t sketch, int count, std::vector<zy_tag_t>* made) {
    made->clear();
    for (int i = 0; i < count; ++i) {
        const double x = 3.0 * (i % 100), y = 4.0 * (i / 100);
        const double l[6] = {x, y, 0, x + 1 + 0.01 * (i % 7), y + 2 + 0.01 * (i % 5), 0};
        zy_tag_t line = NULL_TAG, h = NULL_TAG;
        if (ZY_SKET_create_line(sketch, l, &line, &h) != 0) return false;
        made->push_back(line);
    }
    return true;
}

// One horizontal dimension between each line's ends.
bool dim_growth_dimensions(zy_tag_t sketch, const std::vector<zy_tag_t>& lines) {
    const double origin[3] = {0, -5, 0};
    for (zy_tag_t l : lines) {
        const ZY_SKET_dim_object_t a = {l, 1, 0}, b = {l, 1, 1};
        zy_tag_t dim = NULL_TAG;
        if (ZY_SKET_create_dimension(sketch, ZY_SKET_horizontal_dim, &a, &b, origin, &dim) != 0) return false;
    }
    return true;
}

bool dim_growth_close(zy_tag_t sketch) {
    const bool solved = sketch != NULL_TAG && ZY_SKET_update_sketch(sketch) == 0;
    ZY_SKET_terminate_sketch();
    ZY_PART_close_all();
    return solved;
}

void BM_AddSketchLines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    zy_tag_t sketch = NULL_TAG;
    std::vector<zy_tag_t> lines;
    const double best = zy_bench_fastest(
        state, [&] { return dim_growth_sketch(&sketch); }, [&] { return dim_growth_lines(sketch, count, &lines); },
        [&] { return dim_growth_close(sketch); }, "a line or the update failed");
    if (best > 0) ws().lines_best[count] = best;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddSketchLines)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_AddSketchDimensions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    zy_tag_t sketch = NULL_TAG;
    std::vector<zy_tag_t> lines;
    const double best = zy_bench_fastest(
        state, [&] { return dim_growth_sketch(&sketch) && dim_growth_lines(sketch, count, &lines); },
        [&] { return dim_growth_dimensions(sketch, lines); }, [&] { return dim_growth_close(sketch); },
        "a dimension or the update failed");
    if (best > 0) ws().dims_best[count] = best;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddSketchDimensions)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        std::printf("\nSketch lines added one at a time: CPU time per line (the fastest iteration), and growth as "
                    "the count doubles (2: linear)\n");
        zy_bench_growth_table("lines", kLineSizes, 1e3, "us", ws().lines_best);
        std::printf("\nHorizontal dimensions added one at a time, one a line: CPU time per dimension, and growth\n");
        zy_bench_growth_table("dimensions", kDimSizes, 1e3, "us", ws().dims_best);
    });
    return zy_bench_main(argc, argv, reporter);
}
