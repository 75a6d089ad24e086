// A plate with an 8 x 8 pattern of holes, every hole removed by one
// simplify (ZY_MODL_create_simplify: the record checked, the plan made, the
// feature built through the update's kind), against the kernel's removal
// of the same faces from the same solid (KN::remove_faces, the engine's
// defeaturing), in one run.  The ratio of the best runs is printed at the
// end.  The engine's defeaturing grows with the square of the holes (each
// gap it fills trims the plate's faces again): 64 take some seconds, 400
// some minutes per run, too long for a benchmark run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_main.h"
#include "hole_plate.h"
#include "host/feat/feat.h"
#include "host/feat/ffedit.h"
#include "host/kernel/kernel.h"
#include "host/kernel/special1.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_simplify.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace {
constexpr int kSimplifyPattern = 8;

struct SimplifyWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, expression = NULL_TAG;
    KN::Topology topology;
    std::vector<zy_tag_t> kept, holes;
    std::vector<int> hole_indices;
    bool ok = false;
    SimplifyWorkspace() : BenchWorkspace("zy_simplify_bench") {
        if (!bench_hole_plate(file_of("plate.prt"), kSimplifyPattern, &part, &body, &topology)) return;
        // The holed solid named and made what the plate's feature stores,
        // so that the history builds it.
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        const FEAT_record* block = FEAT_ask_creator(body);
        if (!b || !block) return;
        b->names = KN::names_of_plain(b->shape, FEAT_name_prefix(*block));
        convert_to_brep_feature(body);
        FEAT_rebuild_part(part);
        topology = KN::topology(FEAT_ask_body_shape(body));
        if (ZY_MODL_create_exp_tag("hole_size=0", &expression) != 0) return;
        zy_list_p_t faces = nullptr;
        if (ZY_MODL_ask_body_faces(body, &faces) != 0) return;
        for (zy_list_p_t n = faces; n; n = n->next) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (!n->item || ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) != 0) continue;
            (type == 16 ? holes : kept).push_back(n->item);
        }
        ZY_MODL_delete_list(&faces);
        for (int i = 0; i < KN::face_count(topology); ++i)
            if (KN::face_surface(topology, i).kind == KN::surface_cylinder) hole_indices.push_back(i);
        ok = holes.size() == size_t(kSimplifyPattern * kSimplifyPattern) && hole_indices.size() == holes.size();
    }
};

SimplifyWorkspace& simplify_ws() {
    static SimplifyWorkspace w;
    return w;
}

double g_simplify_api = 0, g_simplify_kernel = 0;

// Both in turns, each run's CPU time kept when it is the best so far; the
// simplify is undone between turns (not timed).
void BM_SimplifyAllHoles(benchmark::State& state) {
    SimplifyWorkspace& w = simplify_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the plate was not built");
        return;
    }
    const KN::Body plate = FEAT_ask_body_shape(w.body);
    ZY_MODL_simplify_data_t d = {};
    d.num_faces_a = int(w.kept.size());
    d.faces_a = w.kept.data();
    d.num_faces_c = int(w.holes.size());
    d.faces_c = w.holes.data();
    d.expression = w.expression;
    for (auto _ : state) {
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(0, "simplify bench", &mark);
        double t0 = zy_bench_cpu_ns();
        zy_tag_t feature = NULL_TAG, *removed = nullptr;
        int n = 0, gone = 0, left = 0;
        if (ZY_MODL_create_simplify(&d, &feature, &n, &removed, &gone, &left) != 0 ||
            gone != kSimplifyPattern * kSimplifyPattern) {
            state.SkipWithError("the simplify failed");
            break;
        }
        ZY_free(removed);
        const double api = zy_bench_cpu_ns() - t0;
        state.PauseTiming();
        ZY_UNDO_undo_to_mark(mark, nullptr);
        ZY_UNDO_delete_mark(mark, nullptr);
        state.ResumeTiming();

        t0 = zy_bench_cpu_ns();
        KN::Result r = KN::remove_faces(plate, w.hole_indices);
        benchmark::DoNotOptimize(r);
        const double kernel = zy_bench_cpu_ns() - t0;
        if (g_simplify_api == 0 || api < g_simplify_api) g_simplify_api = api;
        if (g_simplify_kernel == 0 || kernel < g_simplify_kernel) g_simplify_kernel = kernel;
    }
}

BENCHMARK(BM_SimplifyAllHoles)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_simplify_api > 0 && g_simplify_kernel > 0)
            std::printf("\n%d holes removed: ZY_MODL_create_simplify / KN::remove_faces: %.2f\n",
                        kSimplifyPattern * kSimplifyPattern, g_simplify_api / g_simplify_kernel);
    });
}
