// A plate with a pattern of holes (10 x 10, 14 x 14 and 20 x 20), every
// hole removed by one simplify (ZY_MODL_create_simplify: the record
// checked, the plan made, the feature built through the update's kind),
// against the kernel's removal of the same faces from the same solid
// (KN::remove_faces), in one run.  The ratio of the best runs and the
// growth of each side as the holes (about) double are printed at the end.
// Holes standing inside the plate's faces close in those faces at once, so
// both sides grow with the plate's size, not its square.
#include <benchmark/benchmark.h>

#include <map>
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

// One plate of n x n holes in a part of its own.
struct SimplifyPlate {
    int pattern = 0;
    zy_tag_t part = NULL_TAG, body = NULL_TAG, expression = NULL_TAG;
    KN::Topology topology;
    std::vector<zy_tag_t> kept, holes;
    std::vector<int> hole_indices;
    double best_api = 0, best_kernel = 0;
    bool ok = false;
    void make(const std::string& file, int n) {
        pattern = n;
        if (!bench_hole_plate(file, n, &part, &body, &topology)) return;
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
        ok = holes.size() == size_t(n * n) && hole_indices.size() == holes.size();
    }
};

struct SimplifyWorkspace : BenchWorkspace {
    std::map<int, SimplifyPlate> plates;
    SimplifyWorkspace() : BenchWorkspace("zy_simplify_bench") {
        for (int n : {10, 14, 20}) plates[n].make(file_of("plate" + std::to_string(n) + ".prt"), n);
    }
};

SimplifyWorkspace& simplify_ws() {
    static SimplifyWorkspace w;
    return w;
}

// Both in turns, each run's CPU time kept when it is the best so far; the
// simplify is undone between turns (not timed).
void BM_SimplifyAllHoles(benchmark::State& state) {
    SimplifyPlate& w = simplify_ws().plates[static_cast<int>(state.range(0))];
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
            gone != w.pattern * w.pattern) {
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
        if (w.best_api == 0 || api < w.best_api) w.best_api = api;
        if (w.best_kernel == 0 || kernel < w.best_kernel) w.best_kernel = kernel;
    }
}

BENCHMARK(BM_SimplifyAllHoles)->Arg(10)->Arg(14)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nholes removed, fastest runs (CPU): ZY_MODL_create_simplify against KN::remove_faces\n");
        std::printf("%8s %12s %12s %8s %10s %10s\n", "holes", "simplify ms", "kernel ms", "ratio", "growth s",
                    "growth k");
        const SimplifyPlate* last = nullptr;
        for (const auto& [n, p] : simplify_ws().plates) {
            if (p.best_api <= 0 || p.best_kernel <= 0) continue;
            std::printf("%8d %12.1f %12.1f %8.2f", n * n, p.best_api / 1e6, p.best_kernel / 1e6,
                        p.best_api / p.best_kernel);
            if (last)
                std::printf(" %10.2f %10.2f\n", p.best_api / last->best_api, p.best_kernel / last->best_kernel);
            else
                std::printf(" %10s %10s\n", "-", "-");
            last = &p;
        }
        std::printf("aim: under 1.3\n");
    });
}
