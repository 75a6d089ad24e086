// The objects a member view of 5,000 curves shows, sorted against its XY
// clip, through the interface (ZY_VIEW_ask_visible_objects, the arrays
// freed with ZY_free) against the same pass over the view's display list
// in the host directly (DSS_VIEW_ask_visible_area, DSS_VIEW_sort_visible),
// in turns in one run; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/display/view_visible.h"
#include "host/testing.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_part.h"
#include "zy_view.h"

namespace {

constexpr int kCurves = 5000;

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, view = NULL_TAG;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_view_visible_bench") {
        std::string file = file_of("visible.prt");
        zy_tag_t top = NULL_TAG;
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0 || ZY_VIEW_ask_tag_of_view_name("TOP", &top) != 0)
            return;
        // Short lines on a grid across the clip (-100 to 100): some inside,
        // some across its edge, some outside.
        for (int i = 0; i < kCurves; ++i) {
            const double x = -150 + (i % 100) * 3.0, y = -150 + (i / 100) * 6.0, a = 0.1 * (i % 17);
            ZY_CURVE_line_t l = {{x, y, 0}, {x + 8 * std::cos(a), y + 8 * std::sin(a), 0}};
            zy_tag_t t = NULL_TAG;
            if (ZY_CURVE_create_line(&l, &t) != 0) return;
        }
        unsigned d = HOST_TEST_create_drawing(part, "BENCH_DWG");
        view = HOST_TEST_add_member_view(d, "BENCH_MV", top);
        if (!d || !view || HOST_TEST_open_drawing(d) != 0) return;
        int n = 0, m = 0;
        zy_tag_t *a = nullptr, *b = nullptr;
        ok = ZY_VIEW_ask_visible_objects(view, &n, &a, &m, &b) == 0 && n > 0 && m > 0;  // builds the list once
        ZY_free(a);
        ZY_free(b);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

long visible_interface() {
    int n = 0, m = 0;
    zy_tag_t *a = nullptr, *b = nullptr;
    ZY_VIEW_ask_visible_objects(ws().view, &n, &a, &m, &b);
    ZY_free(a);
    ZY_free(b);
    return n + m;
}

long visible_host() {
    std::vector<double> area;
    std::vector<tag_t> inside, crossing;
    DSS_VIEW_ask_visible_area(ws().view, &area);
    DSS_VIEW_sort_visible(ws().view, &area, &inside, &crossing);
    return static_cast<long>(inside.size() + crossing.size());
}

double g_interface = 0, g_host = 0;

void BM_VisibleInterfaceAgainstHost(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the workspace could not be set up");
        return;
    }
    zy_bench_in_turns(state, visible_interface, visible_host, &g_interface, &g_host);
}
BENCHMARK(BM_VisibleInterfaceAgainstHost)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_host > 0)
            std::printf("visible objects of %d curves: interface %.2f ms, host %.2f ms, ratio %.2f (aim: under 1.5)\n",
                        kCurves, g_interface / 1e6, g_host / 1e6, g_interface / g_host);
    });
}
