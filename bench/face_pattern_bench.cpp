// A rectangular face pattern of a pocket (10 x 10 x 4 in a plate 260 x 260
// x 10) as its copies double, 25 to 400, at two spacings: 2, where every
// copy overlaps its neighbours and all of them make one pocket, and 12,
// where each copy is a pocket of its own.  Each figure is the fastest
// iteration's processor time of the create (the feature made and its body
// built), undone after; the tables give the time per copy and the growth of
// the whole as the copies double (2: linear).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "pocket_plate.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_dfo.h"
#include "zy_part.h"
#include "zy_so.h"
#include "zy_undo.h"

namespace {
struct FacePatternWorkspace : PocketPlateWorkspace {
    FacePatternWorkspace() : PocketPlateWorkspace("zy_face_pattern_bench", 260, 10, 10, 10, 4) {}
};

FacePatternWorkspace& face_pattern_ws() {
    static FacePatternWorkspace w;
    return w;
}

// The fastest run of each count at the spacing of 12 (the copies apart).
std::map<int, double> g_face_pattern_apart;

void face_pattern_growth(benchmark::State& state, const char* spacing, std::map<int, double>& into) {
    FacePatternWorkspace& w = face_pattern_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    const int copies = int(state.range(0));
    // 25 = 5 x 5, 50 = 10 x 5, 100 = 10 x 10, 200 = 20 x 10, 400 = 20 x 20.
    int columns = 5, rows = 5;
    while (columns * rows < copies) (columns == rows ? columns : rows) *= 2;
    const double best = zy_bench_fastest(
        state, [] { return true; }, [&] { return w.pattern(columns, rows, spacing); },
        [] { return true; }, "the pattern failed");
    if (best > 0) into[copies] = best;
}

void BM_FacePatternOverlapping(benchmark::State& state) { face_pattern_growth(state, "2", zy_bench_best_by_size()); }
void BM_FacePatternApart(benchmark::State& state) { face_pattern_growth(state, "12", g_face_pattern_apart); }

BENCHMARK(BM_FacePatternOverlapping)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FacePatternApart)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        const std::vector<int> sizes = {25, 50, 100, 200, 400};
        std::printf("\nCopies overlapping (spacing 2: one pocket), fastest of 3 iterations (CPU):\n");
        zy_bench_growth_table("copies", sizes, 1e6, "ms");
        std::printf("\nCopies apart (spacing 12: a pocket each), fastest of 3 iterations (CPU):\n");
        zy_bench_best_by_size() = g_face_pattern_apart;
        zy_bench_growth_table("copies", sizes, 1e6, "ms");
    });
}
