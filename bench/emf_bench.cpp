// The enhanced metafile of a layout whose four views show 20,000 lines,
// written through the interface (ZY_DISP_export_windows_metafile: the
// frame, the records, the pens, the file layer's replace), timed against
// walking the same views' display lists (DSS_LIST_ask) and writing their
// points in device units straight to a file (synced, as the file layer
// syncs what it writes), in turns in one run; the ratio
// of the fastest runs is printed at the end (aim: under 1.5), with the
// growth as the lines double: 10,000 shown (the other half on a layer that
// is hidden) against 20,000, both through the interface.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/view_camera.h"
#include "host/display/view_ops.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_disp.h"
#include "zy_layer.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace {

constexpr int kLines = 20000;
constexpr int kHalfLayer = 2;

struct EmfWorkspace : BenchWorkspace {
    bool ok = false;
    std::string file, direct_file;
    EmfWorkspace() : BenchWorkspace("zy_emf_bench") {
        zy_tag_t part = NULL_TAG;
        file = dir + "/display.emf";
        direct_file = dir + "/direct.bin";
        if (ZY_PART_new((dir + "/emf.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        for (int i = 0; i < kLines; ++i) {
            const double x = (i % 200) * 5.0, y = (i / 200) * 5.0;
            ZY_CURVE_line_t l = {{x, y, 0}, {x + 4, y + 3, (i % 7) * 1.0}};
            zy_tag_t t = NULL_TAG;
            if (ZY_CURVE_create_line(&l, &t) != 0) return;
            if (i % 2 && ZY_OBJ_set_layer(t, kHalfLayer) != 0) return;
        }
        ok = ZY_DISP_make_display_up_to_date() == 0;
    }
};

EmfWorkspace& emf_ws() {
    static EmfWorkspace w;
    return w;
}

double g_interface = 0, g_direct = 0, g_half = 0, g_full = 0;

long through_interface() { return ZY_DISP_export_windows_metafile(1, emf_ws().file.c_str()) == 0 ? 1 : 0; }

// The same views' lists walked and their points written in device units,
// each view through its camera into its quarter of the page.
long direct() {
    std::string out;
    for (tag_t view : DSS_VIEW_ask_active_views()) {
        const DSS_view_list_s* list = DSS_LIST_ask(view);
        if (!list) continue;
        double rows[9], t[3], clip[4], bounds[4];
        DSS_VIEW_ask_3x3(view, rows);
        DSS_VIEW_ask_translation(view, t);
        DSS_VIEW_ask_xy_clipping(view, clip);
        DSS_VIEW_ask_displayed_bounds(view, bounds);
        const double k = (bounds[1] - bounds[0]) / 10 / (clip[1] - clip[0]);
        const double x0 = (bounds[0] + 32000) / 10, y0 = (32000 - bounds[2]) / 10;
        for (const DSS_item_s& item : list->items) {
            for (size_t i = 0; i + 2 < item.points.size(); i += 3) {
                const double* p = &item.points[i];
                const double vx = rows[0] * p[0] + rows[1] * p[1] + rows[2] * p[2] + t[0];
                const double vy = rows[3] * p[0] + rows[4] * p[1] + rows[5] * p[2] + t[1];
                const int32_t xy[2] = {static_cast<int32_t>(std::lround(x0 + k * (vx - clip[0]))),
                                       static_cast<int32_t>(std::lround(y0 - k * (vy - clip[2])))};
                out.append(reinterpret_cast<const char*>(xy), sizeof xy);
            }
        }
    }
    // Written to disk as the metafile is (the file layer syncs what it
    // writes): a file left in the page cache would be flushed by the next
    // sync of the file system, inside the interface's turn.
    FILE* f = std::fopen(emf_ws().direct_file.c_str(), "wb");
    if (!f) return 0;
    const size_t n = std::fwrite(out.data(), 1, out.size(), f);
    const bool synced = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    std::fclose(f);
    return n == out.size() && synced ? 1 : 0;
}

void BM_MetafileInTurns(benchmark::State& state) {
    if (!emf_ws().ok) {
        state.SkipWithError("the lines were not made");
        return;
    }
    ZY_LAYER_set_status(kHalfLayer, ZY_LAYER_ACTIVE_LAYER);
    ZY_DISP_make_display_up_to_date();
    zy_bench_in_turns(state, through_interface, direct, &g_interface, &g_direct);
}

void BM_GrowthInTurns(benchmark::State& state) {
    if (!emf_ws().ok) {
        state.SkipWithError("the lines were not made");
        return;
    }
    auto half = [] {
        ZY_LAYER_set_status(kHalfLayer, ZY_LAYER_INACTIVE_LAYER);
        ZY_DISP_make_display_up_to_date();
        const double t0 = zy_bench_cpu_ns();
        const long n = through_interface();
        g_half = g_half == 0 ? zy_bench_cpu_ns() - t0 : std::fmin(g_half, zy_bench_cpu_ns() - t0);
        return n;
    };
    auto full = [] {
        ZY_LAYER_set_status(kHalfLayer, ZY_LAYER_ACTIVE_LAYER);
        ZY_DISP_make_display_up_to_date();
        const double t0 = zy_bench_cpu_ns();
        const long n = through_interface();
        g_full = g_full == 0 ? zy_bench_cpu_ns() - t0 : std::fmin(g_full, zy_bench_cpu_ns() - t0);
        return n;
    };
    double unused_a = 0, unused_b = 0;
    zy_bench_in_turns(state, half, full, &unused_a, &unused_b);
}

BENCHMARK(BM_MetafileInTurns)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GrowthInTurns)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_direct > 0)
                std::printf("\n%d lines in 4 views, fastest in turns: metafile %.2f ms, lists walked and written "
                            "%.2f ms; metafile / direct: %.2f (aim: under 1.5)\n",
                            kLines, g_interface / 1e6, g_direct / 1e6, g_interface / g_direct);
            if (g_half > 0)
                std::printf("growth 10,000 -> 20,000 lines (metafile, fastest): %.2f ms -> %.2f ms, %.2f\n",
                            g_half / 1e6, g_full / 1e6, g_full / g_half);
        },
        [] { emf_ws(); });
}
