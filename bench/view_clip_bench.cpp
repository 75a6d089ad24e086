// Clipping 10,000 polylines of 20 points to a member view's break-line
// boundary through the interface (ZY_VIEW_clip_polyline_to_view, the pieces
// freed with ZY_free) against the kernel's clipping (KN::clip_polyline)
// called directly with the same boundary, in turns in one run; the ratio is
// printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "drawing_plate.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_part.h"
#include "zy_view.h"

namespace {

constexpr int kPolylines = 10000;
constexpr int kPoints = 20;

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, drawing = NULL_TAG, view = NULL_TAG;
    void* session = nullptr;
    std::vector<double> boundary = {-50, -50, 50, -50, 60, 0, 50, 50, -50, 50};
    std::vector<std::vector<double>> lines;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_view_clip_bench") {
        std::string file = file_of("views.prt");
        ZY_DRAW_info_t info = bench_metric_sheet(2);
        char name[] = "SHEET1";
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {200, 150};
        zy_tag_t top = NULL_TAG;
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 || ZY_DRAW_create_drawing(name, &info, &drawing) != 0 ||
            ZY_VIEW_ask_tag_of_view_name("TOP", &top) != 0 || ZY_DRAW_import_view(drawing, top, ref, &vi, &view) != 0 ||
            HOST_TEST_set_view_boundary(view, boundary) != 0 || ZY_VIEW_begin_view_clipping(view, &session) != 0)
            return;
        // Zig-zags across the boundary, each a little turned.
        for (int i = 0; i < kPolylines; ++i) {
            std::vector<double> pts;
            double a = 0.001 * i;
            for (int k = 0; k < kPoints; ++k) {
                double x = -100 + 10.0 * k, y = (k % 2 ? 30 : -30) + (i % 50);
                pts.insert(pts.end(), {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), 0});
            }
            lines.push_back(pts);
        }
        ok = true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

long clip_interface() {
    long pieces = 0;
    for (auto& l : ws().lines) {
        ZY_VIEW_polyline_t in{l.data(), kPoints};
        ZY_VIEW_polyline_t* out = nullptr;
        int n = 0, status = 0;
        ZY_VIEW_clip_polyline_to_view(ws().view, ws().session, &in, &out, &n, &status);
        for (int i = 0; i < n; ++i) ZY_free(out[i].points);
        ZY_free(out);
        pieces += n;
    }
    return pieces;
}

long clip_kernel() {
    long pieces = 0;
    for (auto& l : ws().lines) pieces += static_cast<long>(KN::clip_polyline(ws().boundary, l.data(), kPoints).size());
    return pieces;
}

double g_interface = 0, g_kernel = 0;

void BM_ClipInterfaceAgainstKernel(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the workspace could not be set up");
        return;
    }
    zy_bench_in_turns(state, clip_interface, clip_kernel, &g_interface, &g_kernel);
}
BENCHMARK(BM_ClipInterfaceAgainstKernel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_kernel > 0)
            std::printf("clipping %d polylines of %d points: interface %.1f ms, kernel %.1f ms, ratio %.2f (aim: under 1.5)\n",
                        kPolylines, kPoints, g_interface / 1e6, g_kernel / 1e6, g_interface / g_kernel);
    });
}
