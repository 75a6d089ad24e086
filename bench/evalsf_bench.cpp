// One million (u, v) evaluations with first derivatives on a cylinder face
// through ZY_EVALSF_evaluate_array (in calls of 1000 pairs), against the
// same evaluations made directly with the host's modelling kernel (its own
// interface, kernel.h: the face's surface, no part, no object, no frame),
// in turns in one run; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_core.h"
#include "zy_evalsf.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {
constexpr int kEvalsfBenchPairs = 1000000;
constexpr int kEvalsfBenchChunk = 1000;

struct Workspace : BenchWorkspace {
    ZY_EVALSF_p_t eval = nullptr;
    KN::Surface direct;
    std::vector<double> uv;
    Workspace() : BenchWorkspace("zy_evalsf_bench") {
        const std::string file = dir + "/cylinder.prt";
        zy_tag_t part = NULL_TAG, feature = NULL_TAG, body = NULL_TAG;
        double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
        char height[] = "10", diameter[] = "10";
        zy_list_p_t faces = nullptr;
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) == 0 &&
            ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, height, diameter, axis, &feature) == 0 &&
            ZY_MODL_ask_feat_body(feature, &body) == 0 && ZY_MODL_ask_body_faces(body, &faces) == 0)
            for (zy_list_p_t n = faces; n; n = n->next) {
                int type = 0;
                if (n->item && ZY_MODL_ask_face_type(n->item, &type) == 0 && type == ZY_MODL_CYLINDRICAL_FACE)
                    ZY_EVALSF_initialize(n->item, &eval);
            }
        ZY_MODL_delete_list(&faces);
        // The same cylinder made in the kernel directly.
        KN::Result made = KN::make_cylinder(origin, axis, 10, 10);
        const KN::Topology t = KN::topology(made.body);
        for (int i = 0; i < KN::face_count(t); ++i)
            if (KN::face_surface(t, i).kind == KN::surface_cylinder) direct = KN::face_surface_of(t, i);
        uv.resize(2 * kEvalsfBenchChunk);
        for (int i = 0; i < kEvalsfBenchChunk; ++i) {
            uv[2 * i] = 6.28 * i / kEvalsfBenchChunk;
            uv[2 * i + 1] = 10.0 * ((i * 7) % kEvalsfBenchChunk) / kEvalsfBenchChunk;
        }
    }
    ~Workspace() { ZY_EVALSF_free(&eval); }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

long evalsf_run_interface() {
    static std::vector<ZY_EVALSF_value_t> out(kEvalsfBenchChunk);
    long n = 0;
    for (int c = 0; c < kEvalsfBenchPairs / kEvalsfBenchChunk; ++c) {
        n += ZY_EVALSF_evaluate_array(ws().eval, ZY_EVALSF_FIRST, kEvalsfBenchChunk, ws().uv.data(), out.data()) == 0;
        benchmark::DoNotOptimize(out.data());
    }
    return n;
}

long evalsf_run_kernel() {
    double v[36];
    long n = 0;
    for (int c = 0; c < kEvalsfBenchPairs / kEvalsfBenchChunk; ++c)
        for (int i = 0; i < kEvalsfBenchChunk; ++i) {
            KN::surface_evaluate(ws().direct, ws().uv[2 * i], ws().uv[2 * i + 1], 1, v);
            benchmark::DoNotOptimize(v);
            ++n;
        }
    return n;
}

double g_evalsf_interface_ns = 0, g_evalsf_kernel_ns = 0;

void BM_FaceEvaluationInTurns(benchmark::State& state) {
    if (!ws().eval || ws().direct.IsNull()) {
        state.SkipWithError("no evaluator");
        return;
    }
    zy_bench_in_turns(state, evalsf_run_interface, evalsf_run_kernel, &g_evalsf_interface_ns, &g_evalsf_kernel_ns);
}

BENCHMARK(BM_FaceEvaluationInTurns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_evalsf_kernel_ns > 0)
                std::printf("fastest runs in turns (%d evaluations): interface %.1f ms, kernel %.1f ms; interface / "
                            "kernel: %.2f (aim: under 1.5)\n",
                            kEvalsfBenchPairs, g_evalsf_interface_ns / 1e6, g_evalsf_kernel_ns / 1e6,
                            g_evalsf_interface_ns / g_evalsf_kernel_ns);
        },
        [] { ws(); });
}
