// The B-surface through a grid of points and its data read back, through
// the interface (ZY_MODL_create_bsurf_thru_pts, then ZY_MODL_ask_bsurf of
// the sheet: a legacy-surface feature, its body and face, the record
// copied out) against the same interpolation and read done with the
// kernel directly (KN::interpolate_bsurface, KN::bsurface_sheet,
// KN::ask_bsurface), in turns, on grids of about 2,500 to 40,000 points
// (the count doubling; 200 x 200 the largest).  At the end: the ratio of the
// fastest runs at each size and the interface's growth as the points
// double (the interpolation solves two dense systems of the side's order,
// so about 2.8 is the engine's own growth).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "bench_main.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_bsurf.h"
#include "zy_part.h"
#include "host/undo/undo.h"

namespace {

const std::vector<int> kSides = {50, 71, 100, 141, 200};

struct Workspace : BenchWorkspace {
    bool ready = false;
    Workspace() : BenchWorkspace("zy_bsurf_bench") {
        zy_tag_t part = NULL_TAG;
        ready = ZY_PART_new((dir + "/bsurf.prt").c_str(), ZY_PART_METRIC, &part) == 0;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// A wavy sheet over [0, 100]^2 sampled n x n, rows of the interface and
// the kernel's flat array.
struct Grid {
    std::vector<std::vector<double>> rows;
    std::vector<double> flat;
    explicit Grid(int n) {
        for (int j = 0; j < n; ++j) {
            std::vector<double> row;
            for (int i = 0; i < n; ++i) {
                const double x = 100.0 * i / (n - 1), y = 100.0 * j / (n - 1);
                const double z = 5 * std::sin(x / 13) * std::cos(y / 17);
                row.insert(row.end(), {x, y, z});
            }
            flat.insert(flat.end(), row.begin(), row.end());
            rows.push_back(std::move(row));
        }
    }
};

std::map<int, double> g_interface, g_kernel;

void BM_ThroughPoints(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!ws().ready) {
        state.SkipWithError("no part");
        return;
    }
    Grid g(n);
    std::vector<ZY_MODL_bsurf_row_t> rows;
    for (auto& r : g.rows) rows.push_back({n, r.data(), nullptr});
    double best_i = 0, best_k = 0;
    bool failed = false;
    zy_bench_in_turns(
        state,
        [&] {
            int error = 0;
            const int mark = UNDO_QV_set_mark(1, nullptr, &error);
            zy_tag_t body = NULL_TAG;
            ZY_MODL_bsurface_t r;
            failed |= ZY_MODL_create_bsurf_thru_pts(1, 0, 0, 3, 3, n, rows.data(), &body) != 0 ||
                      ZY_MODL_ask_bsurf(body, &r) != 0;
            benchmark::DoNotOptimize(r.poles);
            ZY_MODL_free_bsurf_data(&r);
            UNDO_QV_undo_to_mark(mark, nullptr);
            UNDO_QV_delete_mark(mark, nullptr);
            return 1L;
        },
        [&] {
            const KN::BSurfaceData d = KN::interpolate_bsurface(g.flat, 3, n, n, 3, 3, false, false);
            const KN::Result sheet = KN::bsurface_sheet(d, "surface");
            KN::BSurfaceData back;
            failed |= !KN::ask_bsurface(KN::topology(sheet.body), 0, &back);
            benchmark::DoNotOptimize(back.poles.data());
            return 1L;
        },
        &best_i, &best_k);
    if (failed) state.SkipWithError("a surface was not made");
    g_interface[n * n] = best_i;
    g_kernel[n * n] = best_k;
    zy_bench_best_by_size()[n * n] = best_i;
}

BENCHMARK(BM_ThroughPoints)->Arg(50)->Arg(71)->Arg(100)->Arg(141)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nZY_MODL_create_bsurf_thru_pts + ZY_MODL_ask_bsurf / the kernel's interpolation and read "
                    "(fastest of 3 each):\n");
        std::vector<int> sizes;
        for (int side : kSides) {
            const int n = side * side;
            if (g_kernel[n] > 0) std::printf("%6d points: %.2f\n", n, g_interface[n] / g_kernel[n]);
            sizes.push_back(n);
        }
        std::printf("\nThe interface as the points double:\n");
        zy_bench_growth_table("points", sizes, 1e3, "us");
    });
}
