// The exact box of a body against its quick box, in turns, for three kinds
// of body: a block with a 10 x 10 pattern of holes (planes and cylinders:
// the exact box bounds edges only), a block with a spherical pocket, and the spline plug whose trimmed top face is searched over
// a grid and climbed.  The table gives each body's exact / quick ratio of
// the fastest runs; the exact box has no aim beyond staying within a small
// factor of the quick one where the faces are analytic.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"

namespace {

struct BoxBodies {
    KN::Body holed, curved, plug;
    BoxBodies() {
        const KN::Frame frame{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const double up[3] = {0, 0, 1}, size[3] = {30, 30, 2};
        holed = KN::make_block(frame, size).body;
        std::vector<KN::Body> holes;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                const double at[3] = {3.0 * i + 1.5, 3.0 * j + 1.5, -1};
                holes.push_back(KN::make_cylinder(at, up, 1.0, 4).body);
            }
        holed = KN::subtract_all(holed, holes).body;
        const double cube[3] = {10, 10, 10}, centre[3] = {5, 5, 10};
        curved = KN::boolean(KN::make_block(frame, cube).body, KN::make_sphere(centre, 8).body,
                             KN::boolean_subtract)
                     .body;
        plug = KN::trimmed_spline_plug(false);
    }
};

BoxBodies& bodies() {
    static BoxBodies b;
    return b;
}

double g_best[3][2] = {};

double box_of(const KN::Body& body, bool exact) {
    double out[6];
    KN::box(KN::body_entity(body), nullptr, exact, out);
    return out[5];
}

template <int Which>
void BM_ExactAndQuickBox(benchmark::State& state) {
    const KN::Body& body = Which == 0 ? bodies().holed : Which == 1 ? bodies().curved : bodies().plug;
    zy_bench_in_turns(
        state, [&] { return long(box_of(body, true)); }, [&] { return long(box_of(body, false)); },
        &g_best[Which][0], &g_best[Which][1]);
}

BENCHMARK(BM_ExactAndQuickBox<0>)->Name("BM_ExactAndQuickBox/holed_block")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExactAndQuickBox<1>)->Name("BM_ExactAndQuickBox/sphere_pocket")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExactAndQuickBox<2>)->Name("BM_ExactAndQuickBox/spline_plug")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            const char* names[3] = {"holed block", "sphere pocket", "spline plug"};
            std::printf("\nfastest runs in turns (CPU): exact box, quick box, exact / quick\n");
            for (int i = 0; i < 3; ++i)
                if (g_best[i][1] > 0)
                    std::printf("  %-14s %9.3f ms %9.3f ms %7.2f\n", names[i], g_best[i][0] / 1e6, g_best[i][1] / 1e6,
                                g_best[i][0] / g_best[i][1]);
        },
        [] { bodies(); });
}
