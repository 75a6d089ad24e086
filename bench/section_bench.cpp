// A simple section view of a plate with 10 x 10 holes, cut along a row of
// holes in its top view: made through the interface
// (ZY_DRAW_create_simple_sxview: the checks, the line, the cut with its
// history, the section faces and the projection) against the same cut,
// section faces and projection called directly with the kernel, in one
// run; the ratio of the fastest runs made in turns is printed at the end.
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
#include "host/kernel/section.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_draw_sx.h"
#include "zy_drf.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {

struct SectionWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, body = NULL_TAG, drawing = NULL_TAG, top = NULL_TAG;
    KN::Body kernel_body;
    KN::NameTable names;
    bool ok = false;
    SectionWorkspace() : BenchWorkspace("zy_section_bench") {
        if (!bench_drawing_plate(file_of("plate.prt"), &part, &body)) return;
        ZY_DRAW_info_t info = bench_metric_sheet(5);
        char name[] = "SHEET1";
        if (ZY_DRAW_create_drawing(name, &info, &drawing) != 0) return;
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {400, 400};
        if (ZY_DRAW_import_view(drawing, ES_find_existing_view(part, "TOP"), ref, &vi, &top) != 0) return;
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        kernel_body = b->shape;
        names = b->names;
        ok = true;
    }
};

SectionWorkspace& ws() {
    static SectionWorkspace w;
    return w;
}

// The cut along the row of holes at y = 15: the top view shows the plate's
// middle (150, 150) at (400, 400).
double section_interface() {
    ZY_DRF_object_s cut;
    ZY_DRF_init_object_structure(&cut);
    cut.assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION;
    cut.drawing_position[0] = 400;
    cut.drawing_position[1] = 400 - 135;
    double step[3] = {1, 0, 0}, arrow[3] = {0, 1, 0}, ref[2] = {400, 120};
    zy_tag_t view = NULL_TAG;
    const double t0 = zy_bench_cpu_ns();
    ZY_DRAW_create_simple_sxview(ws().drawing, 1.0, step, arrow, ws().top, &cut, ref, &view);
    return zy_bench_cpu_ns() - t0;
}

double section_kernel() {
    const double t0 = zy_bench_cpu_ns();
    const double at[3] = {150, 15, 10}, removed[3] = {0, -1, 0};
    KN::SectionResult r = KN::section_by_plane(ws().kernel_body, nullptr, &ws().names, at, removed, "section");
    double area = 0;
    const KN::Topology t = KN::topology(r.body);
    for (int f : r.section_faces) area += KN::face_area(t, f);
    KN::ProjectionFrame frame{{1, 0, 0, 0, 0, 1, 0, -1, 0}, {150, 150, 10}};
    KN::Projection p = KN::project({{r.body, nullptr, &r.names}}, frame);
    benchmark::DoNotOptimize(area);
    benchmark::DoNotOptimize(p.get());
    return zy_bench_cpu_ns() - t0;
}

double g_interface = 0, g_kernel = 0;

void BM_SectionInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the plate was not made");
        return;
    }
    for (auto _ : state) {
        const double a = section_interface(), b = section_kernel();
        if (g_interface == 0 || a < g_interface) g_interface = a;
        if (g_kernel == 0 || b < g_kernel) g_kernel = b;
    }
}

BENCHMARK(BM_SectionInTurns)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_kernel > 0)
                std::printf("\na simple section view of the plate, fastest in turns: interface %.1f ms, kernel %.1f "
                            "ms; interface / kernel: %.2f (aim: under 1.3)\n",
                            g_interface / 1e6, g_kernel / 1e6, g_interface / g_kernel);
        },
        [] { ws(); });
}
