// The consistency check of a sheet of 10,000 faces (a 100 x 100 grid of
// unit squares, sewn) and the interference of 200 tool blocks with one
// target block (a 20 x 10 grid of blocks, some overlapping the target,
// some touching it, most apart), through the interface
// (ZY_MODL_ask_body_consistency, ZY_MODL_check_interference) against the
// same kernel calls made directly through kernel.h (KN::consistency_faults;
// KN::common_volume and KN::min_distance per tool), in one run.  The ratios
// are of the fastest runs made in turns; the aim is under 1.3.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/kernel/measure.h"
#include "host/testing.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {

struct Workspace : BenchWorkspace {
    zy_tag_t sheet = NULL_TAG, target = NULL_TAG;
    std::vector<zy_tag_t> tools;
    KN::Body sheet_shape;
    KN::Entity target_solid;
    std::vector<KN::Entity> tool_solids;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_check_bench") {
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new((dir + "/checks.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        std::vector<double> quads;
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) {
                const double x = i, y = j;
                const double q[12] = {x, y, 0, x + 1, y, 0, x + 1, y + 1, 0, x, y + 1, 0};
                quads.insert(quads.end(), q, q + 12);
            }
        sheet = HOST_TEST_create_sheet_body(part, quads);
        if (!sheet) return;
        sheet_shape = FEAT_ask_body_shape(sheet);
        auto block = [&](double x, double y, const char* side) {
            double corner[3] = {x, y, 0};
            char* edges[3] = {const_cast<char*>(side), const_cast<char*>(side), const_cast<char*>(side)};
            zy_tag_t f = NULL_TAG, body = NULL_TAG;
            if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f) != 0 ||
                ZY_MODL_ask_feat_body(f, &body) != 0)
                return NULL_TAG;
            return body;
        };
        target = block(0, 0, "50");
        if (!target) return;
        target_solid = KN::body_entity(FEAT_ask_body_shape(target));
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 10; ++j) {
                const zy_tag_t t = block(5.0 * i, 10.0 * j, "4");
                if (!t) return;
                tools.push_back(t);
                tool_solids.push_back(KN::body_entity(FEAT_ask_body_shape(t)));
            }
        ok = true;
        // Warm-up: the face and edge objects of the sheet are made once.
        zy_tag_t* tags = nullptr;
        int n = 0;
        if (ZY_MODL_ask_body_structures(sheet, &n, &tags) == 0) ZY_free(tags);
        std::printf("sheet of %d faces; %zu tools\n", KN::face_count(sheet_shape), tools.size());
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

long run_check_interface() {
    int n = 0;
    int* codes = nullptr;
    zy_tag_t* tags = nullptr;
    ZY_MODL_ask_body_consistency(ws().sheet, &n, &codes, &tags);
    ZY_free(codes);
    ZY_free(tags);
    return n;
}

long run_check_kernel() { return long(KN::consistency_faults(ws().sheet_shape).size()); }

long run_interference_interface() {
    std::vector<int> results(ws().tools.size());
    ZY_MODL_check_interference(ws().target, int(ws().tools.size()), ws().tools.data(), results.data());
    long clashes = 0;
    for (int r : results) clashes += r == 1;
    return clashes;
}

long run_interference_kernel() {
    long clashes = 0;
    for (const KN::Entity& t : ws().tool_solids) {
        if (KN::common_volume(ws().target_solid, t) > 0) {
            ++clashes;
            continue;
        }
        double a[3], b[3];
        KN::min_distance(ws().target_solid, t, a, b);
    }
    return clashes;
}

double g_check_interface = 0, g_check_kernel = 0, g_interf_interface = 0, g_interf_kernel = 0;

void BM_ConsistencyInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the bodies were not built");
        return;
    }
    zy_bench_in_turns(state, run_check_interface, run_check_kernel, &g_check_interface, &g_check_kernel);
}
void BM_InterferenceInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the bodies were not built");
        return;
    }
    zy_bench_in_turns(state, run_interference_interface, run_interference_kernel, &g_interf_interface,
                      &g_interf_kernel);
}

BENCHMARK(BM_ConsistencyInTurns)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InterferenceInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_check_kernel > 0)
                std::printf("consistency of 10,000 faces, fastest runs in turns: interface %.1f ms, kernel %.1f ms; "
                            "interface / kernel: %.2f (aim: under 1.3)\n",
                            g_check_interface / 1e6, g_check_kernel / 1e6, g_check_interface / g_check_kernel);
            if (g_interf_kernel > 0)
                std::printf("interference of 200 tools, fastest runs in turns: interface %.1f ms, kernel %.1f ms; "
                            "interface / kernel: %.2f (aim: under 1.3)\n",
                            g_interf_interface / 1e6, g_interf_kernel / 1e6, g_interf_interface / g_interf_kernel);
        },
        [] { ws(); });
}
