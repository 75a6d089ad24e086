// Drawing views of a plate with 10 x 10 holes: an exact and a faceted view
// imported through the interface (ZY_DRAW_import_view, which projects the
// plate into the view) against the kernel's hidden-line projection called
// directly (KN::project) on the same body and frame; and opening a part that holds ten stored
// views (ZY_PART_open reads the projections) against computing the ten
// projections directly; and a view of a compsolid (two solids sharing a
// face and its edges, tests/data/compsol.brep imported) made through the
// interface against the engine's own hidden-line run on the same solids
// (KN::project_plain).  In one run; the ratios are printed at the end, of
// the fastest runs made in turns.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "drawing_plate.h"
#include "host/csys/csys.h"
#include "host/display/view_store.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/kernel/projection.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace {

// A metric sheet "SHEET1" of the standard size `code` in the work part, and
// the part's model view TFR-ISO; false when the sheet was not made.
bool draw_sheet(zy_tag_t part, int code, zy_tag_t* drawing, zy_tag_t* model_view) {
    ZY_DRAW_info_t info = bench_metric_sheet(code);
    char name[] = "SHEET1";
    if (ZY_DRAW_create_drawing(name, &info, drawing) != 0) return false;
    *model_view = ES_find_existing_view(part, "TFR-ISO");
    return true;
}

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, drawing = NULL_TAG, model_view = NULL_TAG;
    KN::Body kernel_body;
    KN::NameTable names;
    KN::ProjectionFrame frame{};
    std::string file;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_draw_bench") {
        file = file_of("plate.prt");
        if (!bench_drawing_plate(file, &part, &body)) return;
        if (!draw_sheet(part, 5, &drawing, &model_view)) return;
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        kernel_body = b->shape;
        names = b->names;
        auto* v = VIEW__view_of_tag(model_view);
        ES_ask_elements_of_matrix(v->matrix, frame.rows);
        for (int i = 0; i < 3; ++i) frame.centre[i] = 150;
        frame.centre[2] = 10;
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

template <bool kFaceted>
double project_interface() {
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    vi.import_option_5 = kFaceted;
    double ref[2] = {500, 400};
    zy_tag_t view = NULL_TAG;
    const double t0 = zy_bench_cpu_ns();
    ZY_DRAW_import_view(ws().drawing, ws().model_view, ref, &vi, &view);
    const double t = zy_bench_cpu_ns() - t0;
    if (view) OM_delete_object(view);
    return t;
}
template <bool kFaceted>
double project_kernel() {
    KN::ProjectionOptions options;
    options.faceted = kFaceted;
    const double t0 = zy_bench_cpu_ns();
    KN::Projection p = KN::project({{ws().kernel_body, nullptr, &ws().names}}, ws().frame, options);
    benchmark::DoNotOptimize(p.get());
    return zy_bench_cpu_ns() - t0;
}

// Ten stored views: the part reopened against ten projections computed.
bool g_saved = false;
void save_ten_views() {
    if (g_saved || !ws().ok) return;
    for (int i = 0; i < 10; ++i) {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {100.0 + 60 * i, 400};
        zy_tag_t view = NULL_TAG;
        ZY_DRAW_import_view(ws().drawing, ws().model_view, ref, &vi, &view);
    }
    ZY_PART_save();
    ZY_PART_close_all();
    g_saved = true;
}
double reopen_interface() {
    ZY_PART_load_status_s ls;
    zy_tag_t part = NULL_TAG;
    const double t0 = zy_bench_cpu_ns();
    ZY_PART_open(ws().file.c_str(), &part, &ls);
    const double t = zy_bench_cpu_ns() - t0;
    ZY_PART_free_load_status(&ls);
    ZY_PART_close_all();
    return t;
}
double reopen_kernel() {
    const double t0 = zy_bench_cpu_ns();
    for (int i = 0; i < 10; ++i) {
        KN::Projection p = KN::project({{ws().kernel_body, nullptr, &ws().names}}, ws().frame);
        benchmark::DoNotOptimize(p.get());
    }
    return zy_bench_cpu_ns() - t0;
}

// A part holding the compsolid's two solids and a drawing.
struct Compsolid {
    zy_tag_t drawing = NULL_TAG, model_view = NULL_TAG;
    std::vector<KN::ProjectionInput> inputs;
    std::vector<KN::NameTable> names;
    KN::ProjectionFrame frame{};
    bool ok = false;
    Compsolid() {
        zy_tag_t part = NULL_TAG;
        int count = 0;
        zy_tag_t* bodies = nullptr;
        if (ZY_PART_new(ws().file_of("compsol.prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_PART_import_xt_hidden(ZY_BENCH_DATA_DIR "/compsol.brep", &count, &bodies) != 0 || count != 2)
            return;
        names.resize(2);
        for (int i = 0; i < count; ++i) {
            auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(bodies[i]));
            names[size_t(i)] = FEAT_ask_body_names(*b);
            inputs.push_back({b->shape, nullptr, nullptr});
        }
        ZY_free(bodies);
        for (size_t i = 0; i < inputs.size(); ++i) inputs[i].names = &names[i];
        if (!draw_sheet(part, 3, &drawing, &model_view)) return;
        ES_ask_elements_of_matrix(VIEW__view_of_tag(model_view)->matrix, frame.rows);
        for (int i = 0; i < 3; ++i) frame.centre[i] = 50;
        frame.centre[1] = 100;
        ok = true;
    }
};
Compsolid& compsolid() {
    static Compsolid c;
    return c;
}
double compsolid_interface() {
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    double ref[2] = {200, 150};
    zy_tag_t view = NULL_TAG;
    const double t0 = zy_bench_cpu_ns();
    ZY_DRAW_import_view(compsolid().drawing, compsolid().model_view, ref, &vi, &view);
    const double t = zy_bench_cpu_ns() - t0;
    if (view) OM_delete_object(view);
    return view ? t : 0;
}
double compsolid_engine() {
    const double t0 = zy_bench_cpu_ns();
    benchmark::DoNotOptimize(KN::project_plain(compsolid().inputs, compsolid().frame));
    return zy_bench_cpu_ns() - t0;
}

struct Best {
    double a = 0, b = 0;
    void take(double x, double y) {
        if (a == 0 || x < a) a = x;
        if (b == 0 || y < b) b = y;
    }
};
Best g_project, g_faceted, g_reopen, g_compsolid;

void BM_ProjectInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plate was not made");
        return;
    }
    for (auto _ : state) g_project.take(project_interface<false>(), project_kernel<false>());
}
void BM_FacetedInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plate was not made");
        return;
    }
    for (auto _ : state) g_faceted.take(project_interface<true>(), project_kernel<true>());
}
void BM_CompsolidInTurns(benchmark::State& state) {
    if (!compsolid().ok) {
        state.SkipWithError("the compsolid was not imported");
        return;
    }
    for (auto _ : state) {
        const double a = compsolid_interface();
        if (a == 0) return state.SkipWithError("no view of the compsolid");
        g_compsolid.take(a, compsolid_engine());
    }
}
void BM_ReopenInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plate was not made");
        return;
    }
    save_ten_views();
    for (auto _ : state) g_reopen.take(reopen_interface(), reopen_kernel());
}

BENCHMARK(BM_ProjectInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FacetedInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CompsolidInTurns)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReopenInTurns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_project.b > 0)
                std::printf("\nan exact view of the plate, fastest in turns: interface %.1f ms, kernel %.1f ms; "
                            "interface / kernel: %.2f (aim: under 1.2)\n",
                            g_project.a / 1e6, g_project.b / 1e6, g_project.a / g_project.b);
            if (g_faceted.b > 0)
                std::printf("a faceted view of the plate, fastest in turns: interface %.1f ms, kernel %.1f ms; "
                            "interface / kernel: %.2f (aim: under 1.2)\n",
                            g_faceted.a / 1e6, g_faceted.b / 1e6, g_faceted.a / g_faceted.b);
            if (g_compsolid.b > 0)
                std::printf("a view of a compsolid, fastest in turns: interface %.2f ms, engine's hidden lines "
                            "%.2f ms; interface / engine: %.2f (aim: under 1.5)\n",
                            g_compsolid.a / 1e6, g_compsolid.b / 1e6, g_compsolid.a / g_compsolid.b);
            if (g_reopen.b > 0)
                std::printf("ten stored views, fastest in turns: reopening %.1f ms, computing %.1f ms; "
                            "reopen / compute: %.3f (aim: under 0.1)\n",
                            g_reopen.a / 1e6, g_reopen.b / 1e6, g_reopen.a / g_reopen.b);
        },
        [] { ws(); });
}
