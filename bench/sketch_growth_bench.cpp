// Adding constraints one at a time to a sketch of n lines, for 1,000 to
// 4,000 constraints: a staircase of n lines (each end coincident with the
// next line's start, the lines horizontal and vertical in turn, the first
// corner fixed: 2n constraints), each through its export, so each is
// checked for a duplicate and for a conflict with all before it.  The
// check reduces only the new constraint's rows by the sketch's kept rank
// basis, so its cost does not grow with the sketch (two full rank analyses
// per constraint made the whole cubic).  The lines are made first and not
// timed.  After the runs a table gives the time per constraint (the minimum
// of the iterations, CPU time) and the growth of the whole as the count
// doubles: 2 is linear; the aim is no worse than n log n (2.19 and 2.18).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "sketch_parts.h"
#include "workspace.h"
#include "zy_part.h"
#include "zy_sket.h"

namespace {

const int kSizes[] = {1000, 2000, 4000};  // constraints: twice the lines

struct Workspace : BenchWorkspace {
    int serial = 0;
    Workspace() : BenchWorkspace("zy_sketch_growth_bench") {}
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// A new part with a sketch of `lines` lines in a staircase, a little off
// (no line is near horizontal or vertical, which would make its creation
// add the constraint, and no end is on the next start).
bool growth_sketch(int lines, zy_tag_t* sketch, std::vector<zy_tag_t>* made) {
    const int serial = ++ws().serial;
    if (!zy_bench_new_sketch(ws().file_of("steps" + std::to_string(serial) + ".prt"), "STEPS", serial, sketch))
        return false;
    double x = 0, y = 0;
    made->clear();
    for (int i = 0; i < lines; ++i) {
        const double wobble = (i % 2 ? 1 : -1) * (0.5 + 0.1 * (i % 7));
        const double dx = i % 2 == 0 ? 10 : wobble, dy = i % 2 == 0 ? wobble : 10;
        const double l[6] = {x + 0.3 * wobble, y - 0.2 * wobble, 0, x + dx, y + dy, 0};
        zy_tag_t line = NULL_TAG, h = NULL_TAG;
        if (ZY_SKET_create_line(*sketch, l, &line, &h) != 0) return false;
        made->push_back(line);
        x += dx;
        y += dy;
    }
    return true;
}

// The 2n constraints, each checked as it comes; false on a refusal.
bool growth_constrain(zy_tag_t sketch, const std::vector<zy_tag_t>& lines) {
    zy_tag_t k = NULL_TAG;
    const int n = static_cast<int>(lines.size());
    ZY_SKET_con_geom_t first = zy_bench_con_geom(lines[0], 1);
    if (ZY_SKET_create_fixed_constraint(sketch, &first, &k) != 0) return false;
    for (int i = 0; i < n; ++i) {
        ZY_SKET_con_geom_t whole = zy_bench_con_geom(lines[i], 0);
        const int rc = i % 2 == 0 ? ZY_SKET_create_horizontal_constraint(sketch, &whole, &k)
                                  : ZY_SKET_create_vertical_constraint(sketch, &whole, &k);
        if (rc != 0) return false;
        if (i + 1 == n) break;
        ZY_SKET_con_geom_t end = zy_bench_con_geom(lines[i], 2), start = zy_bench_con_geom(lines[i + 1], 1);
        if (ZY_SKET_create_coincident_constraint(sketch, &end, &start, &k) != 0) return false;
    }
    return true;
}

void BM_AddSketchConstraints(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    zy_tag_t sketch = NULL_TAG;
    std::vector<zy_tag_t> lines;
    const double best = zy_bench_fastest(
        state,
        [&] {
            sketch = NULL_TAG;
            lines.clear();
            return growth_sketch(count / 2, &sketch, &lines);
        },
        [&] { return growth_constrain(sketch, lines); },
        [&] {
            const bool solved = sketch != NULL_TAG && ZY_SKET_update_sketch(sketch) == 0;
            ZY_SKET_terminate_sketch();
            ZY_PART_close_all();
            return solved;
        },
        "a constraint or the update failed");
    if (best > 0) zy_bench_best_by_size()[count] = best;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddSketchConstraints)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        std::printf("\nSketch constraints added one at a time: CPU time per constraint (the fastest iteration), and "
                    "growth as the count doubles (2: linear; n log n: %.2f, %.2f)\n",
                    2 * std::log(2000.0) / std::log(1000.0), 2 * std::log(4000.0) / std::log(2000.0));
        zy_bench_growth_table("constraints", {kSizes, kSizes + std::size(kSizes)}, 1e3, "us");
    });
    return zy_bench_main(argc, argv, reporter);
}
