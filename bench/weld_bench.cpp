// A spot weld of 200 spots along the edge of a plate: the model update
// after the plate's length is edited (the plate and the weld rebuilt, the
// spots placed again along the moved edge), against the same 200 cylinders
// made and placed directly with the host's modelling kernel and gathered
// into one body, in turns in one run; the ratio of the fastest runs is
// printed at the end (the aim: under 2), with the growth of the update as
// the spots double (50 to 400, the plate lengthened to carry them; the
// fastest of each).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/gather.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_weld.h"

namespace {
constexpr double kSpacing = 5;
constexpr double kDiameter = 3;

struct Workspace : BenchWorkspace {
    bool ok = false;
    zy_tag_t weld = NULL_TAG;
    Workspace() : BenchWorkspace("zy_weld_bench") {
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_MODL_create_exp("len=995") != 0)
            return;
        char len[] = "len", width[] = "50", height[] = "10";
        char* edges[3] = {len, width, height};
        double corner[3] = {0, 0, 0};
        zy_tag_t block = NULL_TAG, body = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block) != 0 ||
            ZY_MODL_ask_feat_body(block, &body) != 0)
            return;
        // The top edge along x at y = 0.
        zy_list_p_t list = nullptr;
        if (ZY_MODL_ask_body_edges(body, &list) != 0) return;
        int n = 0;
        ZY_MODL_ask_list_count(list, &n);
        zy_tag_t guide = NULL_TAG;
        for (int i = 0; i < n && !guide; ++i) {
            zy_tag_t e = NULL_TAG;
            double b[6];
            ZY_MODL_ask_list_item(list, i, &e);
            if (ZY_MODL_ask_bounding_box(e, b) == 0 && b[1] == 0 && b[4] == 0 && b[2] == 10 && b[5] == 10) guide = e;
        }
        ZY_MODL_delete_list(&list);
        HOST_TEST_weld_s s;
        s.kind = "SPOT_WELD";
        s.set_type = ZY_WELD_SPOT_TYPE;
        s.guides = {guide};
        s.size = std::to_string(kDiameter);
        s.spacing = std::to_string(kSpacing);
        weld = guide ? HOST_TEST_create_weld(s) : NULL_TAG;
        int count = 0;
        ok = weld != NULL_TAG && ZY_WELD_ask_number_of_welds(weld, &count) == 0 && count == 200;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

int g_flip = 0;

long run_update() {
    ZY_MODL_edit_exp((g_flip++ % 2) ? "len=995" : "len=996");
    return ZY_MODL_update() == 0 ? 1 : 0;
}

long run_kernel() {
    std::vector<KN::Body> spots;
    spots.reserve(200);
    const double axis[3] = {0, 0, 1};
    for (int k = 0; k < 200; ++k) {
        const double origin[3] = {k * kSpacing, 0, 10 - kDiameter / 2};
        spots.push_back(KN::make_cylinder(origin, axis, kDiameter, kDiameter).body);
    }
    const KN::Result r = KN::gathered(spots);
    benchmark::DoNotOptimize(r.body);
    return 1;
}

double g_update = 0, g_kernel = 0;

// The plate's length that carries n spots at the spacing: n = floor(L / s) + 1
// for L and for L + 1.
int length_for(int spots) { return static_cast<int>(kSpacing) * (spots - 1) + 1; }

bool set_length(int length) {
    const std::string text = "len=" + std::to_string(length);
    return ZY_MODL_edit_exp(text.c_str()) == 0 && ZY_MODL_update() == 0;
}

void BM_SpotWeldUpdateGrowth(benchmark::State& state) {
    const int spots = static_cast<int>(state.range(0));
    if (!ws().ok) {
        state.SkipWithError("the plate and its weld were not built");
        return;
    }
    const int length = length_for(spots);
    int count = 0;
    if (!set_length(length) || ZY_WELD_ask_number_of_welds(ws().weld, &count) != 0 || count != spots) {
        state.SkipWithError("the weld does not carry the spots asked");
        return;
    }
    const double best = zy_bench_fastest(
        state, [&] { return set_length(length); }, [&] { return set_length(length + 1); }, [] { return true; },
        "the update failed");
    if (best > 0) zy_bench_best_by_size()[spots] = best;
}

void BM_SpotWeldUpdateAgainstKernel(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plate and its weld were not built");
        return;
    }
    zy_bench_in_turns(state, run_update, run_kernel, &g_update, &g_kernel);
}

BENCHMARK(BM_SpotWeldUpdateAgainstKernel)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_SpotWeldUpdateGrowth)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_kernel > 0 && g_update > 0)
            std::printf("\n200 spots: update %.1f ms, kernel direct %.1f ms (fastest in turns); ratio %.2f\n",
                        g_update / 1e6, g_kernel / 1e6, g_update / g_kernel);
        zy_bench_growth_table("spots", {50, 100, 200, 400}, 1e3, "us");
    });
}
