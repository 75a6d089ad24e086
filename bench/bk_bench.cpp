// The kernel bridge over a body of about 10,000 faces (the topology
// bench's plate, hole_plate.h, built once): the kernel tag of every face
// and the face of every kernel tag through the interface
// (ZY_BK_ask_bk_tag_of_object, ZY_BK_ask_object_of_bk_tag) against the
// topology service called directly (TOPO_ask_kernel_tag,
// TOPO_ask_object_of_kernel_tag), in turns in one run, the fastest walk of
// each kept; and the interface's walk of the first half of the faces
// against all of them (the growth as the input doubles: 2 when each call
// costs the same, no scan per call).  ZY_TOPOLOGY_BENCH_PATTERN sets the
// pattern's side (default 100).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/topo/topo.h"
#include "workspace.h"
#include "zy_bk.h"
#include "zy_core.h"
#include "zy_modl.h"

namespace {

int pattern() {
    const char* s = getenv("ZY_TOPOLOGY_BENCH_PATTERN");
    int n = s ? atoi(s) : 100;
    return n > 0 ? n : 100;
}

struct Workspace : BenchWorkspace {
    std::vector<zy_tag_t> faces;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_bk_bench") {
        zy_tag_t part = NULL_TAG, body = NULL_TAG;
        KN::Topology topology;
        if (!bench_hole_plate(dir + "/plate.prt", pattern(), &part, &body, &topology)) return;
        zy_list_p_t l = nullptr;
        if (ZY_MODL_ask_body_faces(body, &l) != 0) return;
        for (zy_list_p_t n = l; n; n = n->next) faces.push_back(n->item);
        ZY_MODL_delete_list(&l);
        ok = !faces.empty();
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// Each walk: tag to kernel tag and back for the first `n` faces; the faces
// that came back as themselves.
long walk_interface(size_t n) {
    long same = 0;
    for (size_t i = 0; i < n; ++i) {
        int k = 0;
        zy_tag_t back = NULL_TAG;
        ZY_BK_ask_bk_tag_of_object(ws().faces[i], &k);
        ZY_BK_ask_object_of_bk_tag(k, &back);
        same += back == ws().faces[i];
    }
    return same;
}
long walk_direct(size_t n) {
    long same = 0;
    for (size_t i = 0; i < n; ++i) {
        const int k = TOPO_ask_kernel_tag(ws().faces[i]);
        same += TOPO_ask_object_of_kernel_tag(k) == ws().faces[i];
    }
    return same;
}

double g_interface = 0, g_direct = 0, g_all = 0, g_half = 0;

void BM_InterfaceAndDirectInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the body was not built");
        return;
    }
    const size_t all = ws().faces.size();
    zy_bench_in_turns(
        state, [all] { return walk_interface(all); }, [all] { return walk_direct(all); }, &g_interface, &g_direct);
    if (walk_interface(all) != static_cast<long>(all)) state.SkipWithError("a face did not come back");
}
void BM_HalfAndAllInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the body was not built");
        return;
    }
    const size_t all = ws().faces.size();
    zy_bench_in_turns(
        state, [all] { return walk_interface(all / 2); }, [all] { return walk_interface(all); }, &g_half, &g_all);
}
BENCHMARK(BM_InterfaceAndDirectInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_HalfAndAllInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_direct > 0 && g_half > 0 && g_all > 0)
                std::printf("\n%zu faces, fastest walks: interface %.3f ms, topology service %.3f ms; interface / "
                            "direct: %.2f (aim: under 2); all faces / half of them: %.2f (2: no scan per call)\n",
                            ws().faces.size(), g_interface / 1e6, g_direct / 1e6, g_interface / g_direct,
                            g_all / g_half);
        },
        [] { ws(); });
}
