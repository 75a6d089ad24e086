// Plotting a sheet of some 20,000 curves (faceted views of a plate with
// 10 x 10 holes, imported until the sheet walk gives 20,000): the sheet
// written as a metafile (display list, tables, encoding, the file written)
// against the sheet walk alone; and as a PDF (display list and cairo's PDF)
// against the same display list drawn by cairo directly here.  In one run;
// the ratios of the fastest runs made in turns are printed at the end.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench_main.h"
#include "drawing_plate.h"
#include "host/cgm/cgm.h"
#include "host/drafting/drafting.h"
#include "host/fs/replace_file.h"
#include "host/plot/display_list.h"
#include "host/plot/render_cairo.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {

constexpr size_t kCurves = 20000;

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, drawing = NULL_TAG;
    size_t curves = 0;
    PLOT_display_list_s list;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_plot_bench") {
        zy_tag_t body = NULL_TAG;
        if (!bench_drawing_plate(file_of("plate.prt"), &part, &body)) return;
        ZY_DRAW_info_t info = bench_metric_sheet(5);  // A0
        char name[] = "SHEET1";
        if (ZY_DRAW_create_drawing(name, &info, &drawing) != 0) return;
        const zy_tag_t model = ES_find_existing_view(part, "TFR-ISO");
        for (int k = 0; k < 60 && curves < kCurves; ++k) {
            ZY_DRAW_view_info_t vi;
            ZY_DRAW_initialize_view_info(&vi);
            vi.import_option_5 = true;
            vi.view_scale = 0.5;
            double ref[2] = {150.0 + 200 * (k % 5), 100.0 + 160 * (k / 5 % 5)};
            zy_tag_t view = NULL_TAG;
            if (ZY_DRAW_import_view(drawing, model, ref, &vi, &view) != 0) return;
            curves = DRAW_walk_sheet(drawing).size();
        }
        list = PLOT_build_display_list(drawing, 0.01);
        PLOT_apply_tables(list, PLOT_default_tables());
        ok = curves >= kCurves;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double walk() {
    const double t0 = zy_bench_cpu_ns();
    benchmark::DoNotOptimize(DRAW_walk_sheet(ws().drawing).size() + DRAW_walk_annotations(ws().drawing).size());
    return zy_bench_cpu_ns() - t0;
}

double to_cgm() {
    const double t0 = zy_bench_cpu_ns();
    PLOT_display_list_s l = PLOT_build_display_list(ws().drawing, 0.01);
    PLOT_apply_tables(l, PLOT_default_tables());
    FS_replace_file(ws().file_of("sheet.cgm"), CGM_encode("sheet", {l}));
    return zy_bench_cpu_ns() - t0;
}

double to_pdf() {
    const double t0 = zy_bench_cpu_ns();
    PLOT_display_list_s l = PLOT_build_display_list(ws().drawing, 0.01);
    PLOT_apply_tables(l, PLOT_default_tables());
    benchmark::DoNotOptimize(PLOT_render_cairo({l}, true).size());
    return zy_bench_cpu_ns() - t0;
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The same display list drawn with cairo here: lines, arcs and texts.
double cairo_direct() {
    const PLOT_display_list_s& l = ws().list;
    const double t0 = zy_bench_cpu_ns();
    std::string out;
    const double pt = 72.0 / 25.4;
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(append, &out, l.width * pt, l.height * pt);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, pt, -pt);
    cairo_translate(cr, 0, -l.height);
    for (const PLOT_item_s& it : l.items) {
        cairo_set_source_rgb(cr, it.rgb[0] / 255.0, it.rgb[1] / 255.0, it.rgb[2] / 255.0);
        cairo_set_line_width(cr, it.line_width);
        if (it.kind == PLOT_item_polyline && it.points.size() >= 4) {
            cairo_move_to(cr, it.points[0], it.points[1]);
            for (size_t i = 2; i + 1 < it.points.size(); i += 2) cairo_line_to(cr, it.points[i], it.points[i + 1]);
            cairo_stroke(cr);
        } else if (it.kind == PLOT_item_arc) {
            cairo_new_path(cr);
            cairo_arc(cr, it.center[0], it.center[1], it.radius, it.start, it.end);
            cairo_stroke(cr);
        } else if (it.kind == PLOT_item_text) {
            cairo_move_to(cr, it.position[0], it.position[1]);
            cairo_set_font_size(cr, it.height);
            cairo_show_text(cr, it.text.c_str());
        }
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
    benchmark::DoNotOptimize(out.size());
    return zy_bench_cpu_ns() - t0;
}

struct Best {
    double a = 0, b = 0;
    void take(double x, double y) {
        if (a == 0 || x < a) a = x;
        if (b == 0 || y < b) b = y;
    }
};
Best g_cgm, g_pdf;

void BM_CgmAgainstWalk(benchmark::State& state) {
    if (!ws().ok) return state.SkipWithError("the sheet was not made");
    for (auto _ : state) g_cgm.take(to_cgm(), walk());
}
void BM_PdfAgainstCairo(benchmark::State& state) {
    if (!ws().ok) return state.SkipWithError("the sheet was not made");
    for (auto _ : state) g_pdf.take(to_pdf(), cairo_direct());
}

BENCHMARK(BM_CgmAgainstWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PdfAgainstCairo)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\na sheet of %zu curves (%zu items)\n", ws().curves, ws().list.items.size());
        if (g_cgm.b > 0)
            std::printf("to a metafile %.1f ms, the sheet walk %.1f ms; metafile / walk: %.2f (aim: under 2)\n",
                        g_cgm.a / 1e6, g_cgm.b / 1e6, g_cgm.a / g_cgm.b);
        if (g_pdf.b > 0)
            std::printf("to a PDF %.1f ms, the display list by cairo directly %.1f ms; PDF / cairo: %.2f "
                        "(aim: under 1.3)\n",
                        g_pdf.a / 1e6, g_pdf.b / 1e6, g_pdf.a / g_pdf.b);
    });
}
