// A plate and 200 cylinders through it: the cylinders subtracted one at a
// time through ZY_MODL_subtract_bodies (a boolean feature each, its result
// bodies handed out), against KN::boolean of the same solids one after
// another through the host's modelling kernel, in one run.  The ratio of
// the best runs is printed at the end.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace {
constexpr int kBooleanColumns = 20, kBooleanRows = 10;  // 200 cylinders
constexpr double kBooleanPitch = 5, kBooleanThick = 5;

struct BooleanWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, plate = NULL_TAG;
    std::vector<zy_tag_t> cylinders;
    bool ok = false;
    BooleanWorkspace() : BenchWorkspace("zy_boolean_bench") {
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0)
            return;
        const std::string x = std::to_string(kBooleanPitch * (kBooleanColumns + 1));
        const std::string y = std::to_string(kBooleanPitch * (kBooleanRows + 1));
        const std::string z = std::to_string(kBooleanThick);
        char* edges[3] = {const_cast<char*>(x.c_str()), const_cast<char*>(y.c_str()), const_cast<char*>(z.c_str())};
        double corner[3] = {0, 0, 0};
        zy_tag_t f = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f) != 0 ||
            ZY_MODL_ask_feat_body(f, &plate) != 0)
            return;
        char height[] = "7", diameter[] = "2";
        double axis[3] = {0, 0, 1};
        for (int i = 1; i <= kBooleanColumns; ++i)
            for (int j = 1; j <= kBooleanRows; ++j) {
                double origin[3] = {kBooleanPitch * i, kBooleanPitch * j, -1};
                zy_tag_t c = NULL_TAG, body = NULL_TAG;
                if (ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, height, diameter, axis, &c) != 0 ||
                    ZY_MODL_ask_feat_body(c, &body) != 0)
                    return;
                cylinders.push_back(body);
            }
        ok = true;
    }
};

BooleanWorkspace& boolean_ws() {
    static BooleanWorkspace w;
    return w;
}

double g_boolean_api = 0, g_boolean_kernel = 0;

// Both in turns, each run's CPU time kept when it is the best so far; the
// interface's features are undone between turns (not timed).
void BM_BooleanSubtractOneAtATime(benchmark::State& state) {
    BooleanWorkspace& w = boolean_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    const KN::Body plate = FEAT_ask_body_shape(w.plate);
    std::vector<KN::Body> tools;
    for (zy_tag_t c : w.cylinders) tools.push_back(FEAT_ask_body_shape(c));
    for (auto _ : state) {
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(0, "boolean bench", &mark);
        double t0 = zy_bench_cpu_ns();
        for (zy_tag_t c : w.cylinders) {
            int count = 0;
            zy_tag_t* out = nullptr;
            if (ZY_MODL_subtract_bodies(w.plate, c, &count, &out) != 0 || count != 1) {
                state.SkipWithError("a subtract failed");
                break;
            }
            ZY_free(out);
        }
        const double api = zy_bench_cpu_ns() - t0;
        state.PauseTiming();
        ZY_UNDO_undo_to_mark(mark, nullptr);
        ZY_UNDO_delete_mark(mark, nullptr);
        state.ResumeTiming();

        t0 = zy_bench_cpu_ns();
        KN::Body cur = plate;
        for (const KN::Body& t : tools) cur = KN::boolean(cur, t, KN::boolean_subtract).body;
        benchmark::DoNotOptimize(cur);
        const double kernel = zy_bench_cpu_ns() - t0;
        if (g_boolean_api == 0 || api < g_boolean_api) g_boolean_api = api;
        if (g_boolean_kernel == 0 || kernel < g_boolean_kernel) g_boolean_kernel = kernel;
    }
}

BENCHMARK(BM_BooleanSubtractOneAtATime)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_boolean_api > 0 && g_boolean_kernel > 0)
            std::printf("\n%d cylinders one at a time: ZY_MODL_subtract_bodies / KN::boolean: %.2f\n",
                        kBooleanColumns * kBooleanRows, g_boolean_api / g_boolean_kernel);
    });
}
