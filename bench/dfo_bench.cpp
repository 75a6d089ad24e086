// A pocket copied in rows by ZY_MODL_create_rectangular_pattern_face (the
// feature made and its body built: the region's volume separated, the
// copies placed and cut in one boolean, the names carried), against the
// same moved tools cut from the same body in one KN::subtract_all, in
// turns in one run; and the pattern's time as its copies double (5 x 5,
// 5 x 10, 10 x 10).  Each figure is the fastest iteration's processor
// time; the ratio and the growth are printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_dfo.h"
#include "zy_part.h"
#include "zy_so.h"
#include "zy_undo.h"

namespace {
constexpr double kDfoPitch = 8, kDfoSide = 4, kDfoDepth = 3, kDfoThick = 6;

struct DfoWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, dx = NULL_TAG, dy = NULL_TAG;
    zy_tag_t floor = NULL_TAG, top = NULL_TAG;
    bool ok = false;
    DfoWorkspace() : BenchWorkspace("zy_dfo_bench") {
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0)
            return;
        const std::string side = std::to_string(kDfoPitch * 11), thick = std::to_string(kDfoThick);
        char* plate_edges[3] = {const_cast<char*>(side.c_str()), const_cast<char*>(side.c_str()),
                                const_cast<char*>(thick.c_str())};
        double corner[3] = {0, 0, 0};
        zy_tag_t plate = NULL_TAG, pocket = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, plate_edges, &plate) != 0 ||
            ZY_MODL_ask_feat_body(plate, &body) != 0)
            return;
        const std::string s = std::to_string(kDfoSide), d = std::to_string(kDfoDepth);
        char* e[3] = {const_cast<char*>(s.c_str()), const_cast<char*>(s.c_str()), const_cast<char*>(d.c_str())};
        double at[3] = {kDfoPitch / 2, kDfoPitch / 2, kDfoThick - kDfoDepth};
        if (ZY_MODL_create_block(ZY_SIGN_SUBTRACT, body, at, e, &pocket) != 0) return;
        double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
        if (ZY_SO_create_dirr_doubles(part, 0, x, &dx) != 0 || ZY_SO_create_dirr_doubles(part, 0, y, &dy) != 0) return;
        // The pocket's floor and the plate's top: the faces up, by height.
        zy_list_p_t list = nullptr;
        if (ZY_MODL_ask_body_faces(body, &list) != 0) return;
        for (zy_list_p_t n = list; n; n = n->next) {
            TOPO_entity t;
            if (!TOPO_ask_face(n->item, &t)) continue;
            const KN::SurfaceData sd = KN::face_surface(t.topology, t.index);
            if (sd.kind != KN::surface_plane || (sd.forward ? sd.direction[2] : -sd.direction[2]) < 0.5) continue;
            if (std::fabs(sd.point[2] - (kDfoThick - kDfoDepth)) < 1e-9) floor = n->item;
            if (std::fabs(sd.point[2] - kDfoThick) < 1e-9) top = n->item;
        }
        ZY_MODL_delete_list(&list);
        ok = floor && top;
    }
};

DfoWorkspace& dfo_ws() {
    static DfoWorkspace w;
    return w;
}

double g_dfo_interface = 0, g_dfo_kernel = 0;

// One pattern feature of rows x columns, undone after; false on a failure.
bool dfo_pattern(DfoWorkspace& w, int rows, int columns) {
    ZY_UNDO_mark_t mark = 0;
    ZY_UNDO_set_mark(0, "dfo bench", &mark);
    zy_tag_t seeds[1] = {w.floor}, stops[1] = {w.top};
    ZY_MODL_dfo_region_s region = {seeds, 1, stops, 1, nullptr, 0};
    const std::string pitch = std::to_string(kDfoPitch);
    zy_tag_t feature = NULL_TAG;
    const int rc = ZY_MODL_create_rectangular_pattern_face(&region, w.dx, w.dy, columns, rows,
                                                           const_cast<char*>(pitch.c_str()),
                                                           const_cast<char*>(pitch.c_str()), &feature);
    ZY_UNDO_undo_to_mark(mark, nullptr);
    ZY_UNDO_delete_mark(mark, nullptr);
    return rc == 0;
}

// The same copies as tools, each a block where a copy of the pocket goes.
std::vector<KN::Body> dfo_tools(int rows, int columns) {
    std::vector<KN::Body> tools;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            if (i == 0 && j == 0) continue;
            KN::Frame f = {{kDfoPitch / 2 + i * kDfoPitch, kDfoPitch / 2 + j * kDfoPitch, kDfoThick - kDfoDepth},
                           {1, 0, 0},
                           {0, 1, 0},
                           {0, 0, 1}};
            const double lengths[3] = {kDfoSide, kDfoSide, kDfoDepth + 1};
            tools.push_back(KN::make_block(f, lengths).body);
        }
    return tools;
}

void BM_DfoPatternAgainstSubtractAll(benchmark::State& state) {
    DfoWorkspace& w = dfo_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    const KN::Body shape = FEAT_ask_body_shape(w.body);
    const std::vector<KN::Body> tools = dfo_tools(10, 10);
    bool ok = true;
    zy_bench_in_turns(
        state, [&] { ok = dfo_pattern(w, 10, 10) && ok; return 1; },
        [&] {
            KN::Result r = KN::subtract_all(shape, tools);
            benchmark::DoNotOptimize(r);
            return 1;
        },
        &g_dfo_interface, &g_dfo_kernel);
    if (!ok) state.SkipWithError("the pattern failed");
}

void BM_DfoPatternGrowth(benchmark::State& state) {
    DfoWorkspace& w = dfo_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    const int copies = int(state.range(0));
    const int rows = copies == 25 ? 5 : 10, columns = copies == 100 ? 10 : 5;
    const double best = zy_bench_fastest(
        state, [] { return true; }, [&] { return dfo_pattern(w, rows, columns); }, [] { return true; },
        "the pattern failed");
    if (best > 0) zy_bench_best_by_size()[copies] = best;
}

BENCHMARK(BM_DfoPatternAgainstSubtractAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DfoPatternGrowth)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_dfo_interface > 0 && g_dfo_kernel > 0)
            std::printf("\n10 x 10 copies, fastest iterations (CPU): ZY_MODL_create_rectangular_pattern_face %.1f ms, "
                        "KN::subtract_all of the 99 moved tools %.1f ms; interface / kernel %.2f (aim under 1.5)\n",
                        g_dfo_interface / 1e6, g_dfo_kernel / 1e6, g_dfo_interface / g_dfo_kernel);
        zy_bench_growth_table("copies", {25, 50, 100}, 1e3, "us");
    });
}
