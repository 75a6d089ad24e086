// A member view of a plate with 1, 25 and 100 holes updated through the
// interface (ZY_DRAW_update_one_view: the view projected again) against
// the engine's own hidden-line run on the same body and frame
// (KN::project_plain), with the kernel's projection (KN::project, with
// the view's options) beside them; the same for a faceted view (the
// engine's polygonal run on the same mesh: KN::project_plain_faceted).
// Each size runs its three in turns; the tables at the end give the
// fastest run of each, the ratios to the engine's run, and how the update
// grows as the holes double.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "bench_main.h"
#include "drawing_plate.h"
#include "host/csys/csys.h"
#include "host/display/view_store.h"
#include "host/drafting/member_view.h"
#include "host/kernel/kernel.h"
#include "host/kernel/projection.h"
#include "host/topo/topo.h"
#include "workspace.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace {

BenchWorkspace& view_update_space() {
    static BenchWorkspace w("zy_view_update_bench");
    return w;
}

// The plate of `side` x `side` holes in a part of its own, an A0 sheet
// and an exact (or faceted) view of the plate imported from TFR-ISO; the
// engine's input (the body placed as the view shows it) and the view's
// frame.
struct ViewUpdatePlate {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, drawing = NULL_TAG, view = NULL_TAG;
    KN::ProjectionInput input;
    KN::ProjectionFrame frame{};
    KN::ProjectionOptions options;  // as the view asks
    bool ok = false;
    ViewUpdatePlate(int side, bool faceted) {
        ZY_PART_close_all();
        const std::string file = view_update_space().file_of("plate" + std::to_string(side) + ".prt");
        if (!bench_drawing_plate(file, &part, &body, side)) return;
        ZY_DRAW_info_t info = bench_metric_sheet(5);
        char name[] = "SHEET1";
        if (ZY_DRAW_create_drawing(name, &info, &drawing) != 0) return;
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.import_option_5 = faceted;
        double ref[2] = {500, 400};
        if (ZY_DRAW_import_view(drawing, ES_find_existing_view(part, "TFR-ISO"), ref, &vi, &view) != 0 || !view)
            return;
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        input = {b->shape, nullptr, &TOPO_ask_body_names(body)};
        auto* v = VIEW__view_of_tag(view);
        ES_ask_elements_of_matrix(v->matrix, frame.rows);
        for (int i = 0; i < 3; ++i) frame.centre[i] = v->center[i];
        const DMV_projection_options_s asked = DMV__options(*v);
        options.outlines = asked.outlines;
        options.chord = asked.chord;
        options.self_hiding = asked.self_hiding;
        options.drop_covered_hidden = asked.drop_covered;
        options.virtual_intersections = asked.virtuals;
        options.small_features = asked.small;
        options.small_percent = asked.small_percent;
        options.uv_hatching = asked.uv_hatching;
        options.interference = asked.interference;
        options.faceted = faceted;
        ok = true;
    }
};

struct ViewUpdateBest {
    double update = 0, project = 0, engine = 0;
};
// By holes, exact (false) and faceted (true).
std::map<int, ViewUpdateBest>& view_update_best(bool faceted) {
    static std::map<int, ViewUpdateBest> best[2];
    return best[faceted ? 1 : 0];
}

void view_update_keep(double* best, double t) {
    if (*best == 0 || t < *best) *best = t;
}

void view_update_in_turns(benchmark::State& state, bool faceted) {
    const int side = static_cast<int>(state.range(0));
    ViewUpdatePlate plate(side, faceted);
    if (!plate.ok) {
        state.SkipWithError("the plate's view was not made");
        return;
    }
    ViewUpdateBest& best = view_update_best(faceted)[side * side];
    for (auto _ : state) {
        double t0 = zy_bench_cpu_ns();
        const int status = ZY_DRAW_update_one_view(plate.drawing, plate.view);
        view_update_keep(&best.update, zy_bench_cpu_ns() - t0);
        if (status != 0) {
            state.SkipWithError("the view was not updated");
            return;
        }
        t0 = zy_bench_cpu_ns();
        KN::Projection p = KN::project({plate.input}, plate.frame, plate.options);
        view_update_keep(&best.project, zy_bench_cpu_ns() - t0);
        benchmark::DoNotOptimize(p.get());
        t0 = zy_bench_cpu_ns();
        benchmark::DoNotOptimize(faceted ? KN::project_plain_faceted({plate.input}, plate.frame)
                                         : KN::project_plain({plate.input}, plate.frame));
        view_update_keep(&best.engine, zy_bench_cpu_ns() - t0);
    }
}
void BM_ViewUpdateInTurns(benchmark::State& state) { view_update_in_turns(state, false); }
void BM_FacetedViewUpdateInTurns(benchmark::State& state) { view_update_in_turns(state, true); }

// Holes per side; the smaller plates run more often (their runs are short).
BENCHMARK(BM_ViewUpdateInTurns)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_ViewUpdateInTurns)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ViewUpdateInTurns)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_FacetedViewUpdateInTurns)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_FacetedViewUpdateInTurns)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FacetedViewUpdateInTurns)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            for (bool faceted : {false, true}) {
                std::printf("\n%s member-view update against the engine's %s run, fastest in turns (ms):\n",
                            faceted ? "faceted" : "exact", faceted ? "polygonal hidden-line" : "hidden-line");
                // Growth: the update's time as the holes double (2:
                // linear), from each size to the next.
                std::printf("%-6s %9s %9s %9s %14s %15s %8s\n", "holes", "update", "project", "engine",
                            "update/engine", "project/engine", "growth");
                double last = 0;
                int last_holes = 0;
                for (const auto& [holes, b] : view_update_best(faceted)) {
                    if (b.engine <= 0) continue;
                    char growth[16] = "";
                    if (last > 0)
                        std::snprintf(growth, sizeof growth, "%.2f",
                                      std::exp(std::log(b.update / last) * std::log(2.0) /
                                               std::log(static_cast<double>(holes) / last_holes)));
                    std::printf("%-6d %9.2f %9.2f %9.2f %14.2f %15.2f %8s\n", holes, b.update / 1e6,
                                b.project / 1e6, b.engine / 1e6, b.update / b.engine, b.project / b.engine, growth);
                    last = b.update;
                    last_holes = holes;
                }
            }
            std::printf("(aim: update / engine at most 1.3 at every size)\n");
        },
        [] { view_update_space(); });
}
