// Tolerance features that follow their faces: a plate with 100 holes (10 x
// 10 hole features, the last one's diameter an expression) and 1,000
// tolerance features on its hole faces (ten on each).  The last hole is
// widened and the model updated, which replays that hole and runs the
// tolerancing stage over the features of the changed body; timed against
// resolving the same 1,000 face references directly
// (TOPO_resolve_reference), the work the stage cannot do without.  The
// stage alone (TOL_FEAT_update_logged after the change) is timed too.  In
// one run; the ratios are printed at the end, of the fastest runs in turns.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/tol/tol.h"
#include "host/topo/topo.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

namespace {

constexpr int kTolBenchSide = 10;
constexpr int kTolBenchPerFace = 10;

struct TolBenchWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG;
    std::vector<zy_tag_t> features;
    std::vector<TOPO_reference> refs;
    int edits = 0;
    bool ok = false;
    TolBenchWorkspace() : BenchWorkspace("zy_tol_bench") {
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        if (ZY_MODL_create_exp("last_dia=2") != 0) return;
        const double pitch = 4;
        std::string side = std::to_string(kTolBenchSide * pitch);
        char* edges[3] = {side.data(), side.data(), const_cast<char*>("3")};
        double corner[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
        zy_tag_t block = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block) != 0 ||
            ZY_MODL_ask_feat_body(block, &body) != 0)
            return;
        for (int i = 0; i < kTolBenchSide * kTolBenchSide; ++i) {
            double origin[3] = {pitch * (i % kTolBenchSide + 0.5), pitch * (i / kTolBenchSide + 0.5), -1};
            const bool last = i == kTolBenchSide * kTolBenchSide - 1;
            zy_tag_t hole = NULL_TAG;
            if (ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, const_cast<char*>("5"),
                                        const_cast<char*>(last ? "last_dia" : "2"), axis, &hole) != 0)
                return;
        }
        zy_list_p_t list = nullptr;
        if (ZY_MODL_ask_body_faces(body, &list) != 0) return;
        int n = 0;
        ZY_MODL_ask_list_count(list, &n);
        std::vector<zy_tag_t> holes;
        for (int i = 0; i < n; ++i) {
            zy_tag_t f = NULL_TAG;
            int type = 0;
            ZY_MODL_ask_list_item(list, i, &f);
            if (ZY_MODL_ask_face_type(f, &type) == 0 && type == 16) holes.push_back(f);
        }
        ZY_MODL_delete_list(&list);
        for (zy_tag_t face : holes)
            for (int k = 0; k < kTolBenchPerFace; ++k) {
                TOL_FEAT_spec_s spec;
                spec.feature_type = TOL_FEAT_hole;
                spec.faces = {face};
                features.push_back(TOL_FEAT_create(part, spec));
                TOPO_reference r;
                TOPO_ask_reference(face, &r);
                refs.push_back(r);
            }
        std::printf("%zu hole faces, %zu tolerance features\n", holes.size(), features.size());
        ok = features.size() == static_cast<size_t>(kTolBenchSide * kTolBenchSide * kTolBenchPerFace);
    }
    void widen() {
        ++edits;
        std::string e = "last_dia=" + std::to_string(2.0 + 0.1 * (edits % 5 + 1));
        ZY_MODL_edit_exp(e.c_str());
    }
};

TolBenchWorkspace& tol_ws() {
    static TolBenchWorkspace w;
    return w;
}

double tol_update() {
    tol_ws().widen();
    const double t0 = zy_bench_cpu_ns();
    ZY_MODL_update();
    return zy_bench_cpu_ns() - t0;
}
// The stage alone: the features of the body logged as the update logs
// them, then the stage.
double tol_stage() {
    tol_ws().widen();
    ZY_MODL_update();
    OM_note_modify(TAG_ask_pointer_of_tag(tol_ws().body));
    const double t0 = zy_bench_cpu_ns();
    TOL_FEAT_update_logged();
    return zy_bench_cpu_ns() - t0;
}
double tol_resolve() {
    const double t0 = zy_bench_cpu_ns();
    size_t found = 0;
    for (const TOPO_reference& r : tol_ws().refs) {
        TOPO_outcome out;
        if (TOPO_resolve_reference(tol_ws().part, r, &out) == 0) found += out.tags.size();
    }
    benchmark::DoNotOptimize(found);
    return zy_bench_cpu_ns() - t0;
}

struct TolBest {
    double a = 0, b = 0;
    void take(double x, double y) {
        if (a == 0 || x < a) a = x;
        if (b == 0 || y < b) b = y;
    }
};
TolBest g_update, g_stage;

void BM_UpdateInTurns(benchmark::State& state) {
    if (!tol_ws().ok) {
        state.SkipWithError("the plate was not made");
        return;
    }
    for (auto _ : state) g_update.take(tol_update(), tol_resolve());
}
void BM_StageInTurns(benchmark::State& state) {
    if (!tol_ws().ok) {
        state.SkipWithError("the plate was not made");
        return;
    }
    for (auto _ : state) g_stage.take(tol_stage(), tol_resolve());
}

BENCHMARK(BM_UpdateInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StageInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_update.b > 0)
                std::printf("\none hole widened, fastest in turns: update %.2f ms, 1,000 references resolved "
                            "directly %.2f ms; update / resolve: %.1f\n",
                            g_update.a / 1e6, g_update.b / 1e6, g_update.a / g_update.b);
            if (g_stage.b > 0)
                std::printf("the tolerancing stage alone: %.2f ms; stage / resolve: %.1f (aim: under 3)\n",
                            g_stage.a / 1e6, g_stage.a / g_stage.b);
        },
        [] { tol_ws(); });
}
