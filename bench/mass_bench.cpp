// Mass properties of a fresh copy of a body (the kernel keeps answers by
// body, so each run moves the body to a new one first) at the default
// accuracy (the best) against a coarse one (0.999), in turns, for a block
// with a 10 x 10 pattern of holes (planes and cylinders bounded by lines and
// circles: the engine's fixed rule alone) and the spline plug (a bicubic
// top trimmed by a cylinder: integrated until two refinements agree).  The
// table gives each body's fastest runs; a copy alone costs the difference
// between the first column of the two rows only in part.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"

namespace {

struct MassBodies {
    KN::Body holed, plug;
    MassBodies() {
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
        plug = KN::trimmed_spline_plug(false);
    }
};

MassBodies& bodies() {
    static MassBodies b;
    return b;
}

double g_best[2][2] = {};

// The volume of the body moved a little (a new body each time).
long volume_of(const KN::Body& body, double accuracy) {
    static double shift = 0;
    shift += 1e-3;
    const double m[12] = {1, 0, 0, shift, 0, 1, 0, 0, 0, 0, 1, 0};
    return long(KN::mass_props(KN::transformed(body, m).body, accuracy).volume);
}

template <int Which>
void BM_MassProps(benchmark::State& state) {
    const KN::Body& body = Which == 0 ? bodies().holed : bodies().plug;
    zy_bench_in_turns(
        state, [&] { return volume_of(body, 1.0); }, [&] { return volume_of(body, 0.999); }, &g_best[Which][0],
        &g_best[Which][1]);
}

BENCHMARK(BM_MassProps<0>)->Name("BM_MassProps/holed_block")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MassProps<1>)->Name("BM_MassProps/spline_plug")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            const char* names[2] = {"holed block", "spline plug"};
            std::printf("\nfastest runs in turns (CPU): the default accuracy, 0.999\n");
            for (int i = 0; i < 2; ++i)
                if (g_best[i][1] > 0)
                    std::printf("  %-12s %9.3f ms %9.3f ms\n", names[i], g_best[i][0] / 1e6, g_best[i][1] / 1e6);
        },
        [] { bodies(); });
}
