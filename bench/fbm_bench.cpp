// Feature-based machining: hole recognition on plates of 100 and 400
// holes (10 x 10 and 20 x 20), through the recogniser directly (the
// kernel's topology of the body) and through ZY_FBM_GEOM_set_feature_name
// (the work part's bodies, the old features deleted and one machining
// feature made per hole, inside the undo bracket), run in turns.  Printed
// at the end: the time per hole of the larger plate against the smaller
// (no search over pairs: near 1), and the export against the recogniser.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/cam/cam_session.h"
#include "host/fbm/recognise.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_fbm.h"

namespace {

struct Plate {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, geometry = NULL_TAG;
    KN::Topology topology;
    bool ok = false;
};

struct Workspace : BenchWorkspace {
    std::map<int, Plate> plates;
    Workspace() : BenchWorkspace("zy_fbm_bench") {
        CAM_session_enter();
        for (int n : {10, 20}) {
            Plate& p = plates[n];
            if (!bench_hole_plate(file_of("plate" + std::to_string(n) + ".prt"), n, &p.part, &p.body, &p.topology))
                continue;
            SETUP_create(p.part, TRX::SETUP::machining);
            p.ok = ZY_FBM_GEOM_create("hole_making", "FEATURE_GEOMETRY", NULL_TAG, &p.geometry) == 0;
        }
    }
    ~Workspace() { CAM_session_exit(); }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

std::map<int, double> g_direct, g_export;  // best CPU ns by n

void BM_RecogniseHoles(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Plate& p = ws().plates[n];
    if (!p.ok || ZY_ASSEM_set_work_part(p.part) != 0) {
        state.SkipWithError("the plate was not built");
        return;
    }
    size_t found = 0;
    int made = 0;
    zy_bench_in_turns(
        state,
        [&] {
            found = FBM::recognise(p.topology).size();
            return static_cast<long>(found);
        },
        [&] { return static_cast<long>(ZY_FBM_GEOM_set_feature_name(p.geometry, "HOLE")); }, &g_direct[n],
        &g_export[n]);
    ZY_FBM_GEOM_feature_p_t* list = nullptr;
    ZY_FBM_GEOM_ask_features(p.geometry, &made, &list);
    ZY_free(list);
    if (static_cast<int>(found) != n * n || made != n * n) state.SkipWithError("not every hole was found");
    state.counters["holes"] = n * n;
}

BENCHMARK(BM_RecogniseHoles)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_direct[10] <= 0 || g_direct[20] <= 0) return;
        const double per_small = g_direct[10] / 100, per_large = g_direct[20] / 400;
        const double export_small = g_export[10] / 100, export_large = g_export[20] / 400;
        std::printf("\nper hole, 400 holes / 100 holes: recogniser %.2f, export %.2f (aim: under 2)\n",
                    per_large / per_small, export_large / export_small);
        std::printf("export / recogniser: %.2f at 100 holes, %.2f at 400 holes (aim: under 1.2)\n",
                    g_direct[10] > 0 ? g_export[10] / g_direct[10] : 0, g_export[20] / g_direct[20]);
    });
}
