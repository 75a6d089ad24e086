// Plot files from elsewhere.  A sheet of 2,000 lines and arcs converted
// from a metafile to PDF with and without one circle of a radius of 1e300
// about it (and one of 1e36), in turns: aim within 2 of the plain sheet.
// The comparison of two qvhpgl files whose segments lie on one another (the
// second file's 3 plotter units higher, so nothing matches), from 5,000 to
// 40,000 segments: the growth as the count doubles (aim near 2, linear).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/cgm/cgm.h"
#include "host/fs/replace_file.h"
#include "host/plot/display_list.h"
#include "host/plot/plot_jobs.h"
#include "host/plot/qvhpgl.h"
#include "workspace.h"

namespace {

struct Workspace : BenchWorkspace {
    std::string plain, far300, far36;
    Workspace() : BenchWorkspace("zy_plot_far_bench") {
        PLOT_display_list_s l;
        l.name = "SHEET1";
        l.width = 420;
        l.height = 297;
        for (int i = 0; i < 2000; ++i) {
            PLOT_item_s it;
            if (i % 2) {
                it.points = {10.0 + i % 40 * 10, 10.0 + i / 40 * 5, 15.0 + i % 40 * 10, 12.0 + i / 40 * 5};
            } else {
                it.kind = PLOT_item_arc;
                it.center[0] = 12.0 + i % 40 * 10;
                it.center[1] = 11.0 + i / 40 * 5;
                it.radius = 2;
                it.end = 2 * M_PI;
            }
            l.items.push_back(it);
        }
        plain = file_of("plain.cgm");
        FS_replace_file(plain, CGM_encode("plain", {l}));
        for (double r : {1e300, 1e36}) {
            PLOT_display_list_s f = l;
            PLOT_item_s c;
            c.kind = PLOT_item_arc;
            c.center[0] = 210;
            c.center[1] = 148.5;
            c.radius = r;
            c.end = 2 * M_PI;
            f.items.push_back(c);
            std::string& name = r > 1e100 ? far300 : far36;
            name = file_of(r > 1e100 ? "far300.cgm" : "far36.cgm");
            FS_replace_file(name, CGM_encode("far", {f}));
        }
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double convert(const std::string& file) {
    const double t0 = zy_bench_cpu_ns();
    PLOT_convert_file(file.c_str(), PLOT_format_pdf, ws().file_of("out.pdf").c_str());
    return zy_bench_cpu_ns() - t0;
}

double g_plain = 0, g_far300 = 0, g_far36 = 0;

void BM_FarCircleAgainstPlainSheet(benchmark::State& state) {
    for (auto _ : state) {
        const double a = convert(ws().plain), b = convert(ws().far300), c = convert(ws().far36);
        if (g_plain == 0 || a < g_plain) g_plain = a;
        if (g_far300 == 0 || b < g_far300) g_far300 = b;
        if (g_far36 == 0 || c < g_far36) g_far36 = c;
    }
}
BENCHMARK(BM_FarCircleAgainstPlainSheet)->Unit(benchmark::kMillisecond)->Iterations(5);

// Two files of n segments on one place, the second 3 units higher.
void BM_CompareStacked(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string a = "QVHPGL 1\nSZ 16800 11880\n", b = a;
    for (int i = 0; i < n; ++i) {
        a += "PU 100 100\nPD 200 100\n";
        b += "PU 100 103\nPD 200 103\n";
    }
    const std::string fa = ws().file_of("a.plt"), fb = ws().file_of("b.plt");
    FS_replace_file(fa, a);
    FS_replace_file(fb, b);
    const double best = zy_bench_fastest(
        state, [] { return true; },
        [&] { return PLOT_compare_qvhpgl_files(fa.c_str(), fb.c_str(), nullptr, nullptr) == PLOT_cmp_different; },
        [] { return true; }, "the comparison failed");
    if (best > 0) zy_bench_best_by_size()[n] = best;
}
BENCHMARK(BM_CompareStacked)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_plain > 0)
            std::printf("\na sheet of 2,000 items to PDF %.2f ms; with a circle of radius 1e300 %.2f ms (%.2f), of "
                        "1e36 %.2f ms (%.2f); aim: within 2\n",
                        g_plain / 1e6, g_far300 / 1e6, g_far300 / g_plain, g_far36 / 1e6, g_far36 / g_plain);
        std::printf("\nstacked segments compared (the whole comparison):\n");
        zy_bench_growth_table("segments", {5000, 10000, 20000, 40000}, 1, "ns");
    });
}
