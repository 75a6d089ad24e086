// A hollow and a face offset of a small body (a block with a slot along its
// top: 10 faces) run in the worker (the body and its result travel in the
// kernel's binary form), against the same operation in this process, in
// turns in one run.  The worker's work is in another process, so each
// figure is the fastest iteration's wall time (not this thread's processor
// time); the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/kernel/hollow.h"
#include "host/kernel/dfo.h"
#include "host/kernel/isolated.h"
#include "host/kernel/kernel.h"

namespace {

// A block 40 x 20 x 10 with a slot 6 wide and 4 deep along X: 10 faces.
KN::Body isolation_slotted_block() {
    const KN::Frame at = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double size[3] = {40, 20, 10};
    const KN::Frame slot_at = {{-1, 7, 6}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double slot[3] = {42, 6, 5};
    const KN::Result block = KN::make_block(at, size);
    return KN::boolean(block.body, KN::make_block(slot_at, slot).body, KN::boolean_subtract).body;
}

// The face of the block flat at z = `z` with its lowest x-y corner at `y0`.
int isolation_face(const KN::Body& b, double z) {
    const KN::Topology t = KN::topology(b);
    for (int f = 0; f < KN::face_count(t); ++f) {
        const KN::SurfaceData s = KN::face_surface(t, f);
        if (s.kind == KN::surface_plane && std::fabs(std::fabs(s.direction[2]) - 1) < 1e-12 &&
            std::fabs(s.point[2] - z) < 1e-9)
            return f;
    }
    return -1;
}

double isolation_wall_ns() {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs `op` in the worker, then in this process, per iteration; the fastest
// wall time of each.
template <class Op>
void isolation_in_turns(benchmark::State& state, Op op, double* worker, double* here) {
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            KN::set_isolation(pass == 0);
            const double t0 = isolation_wall_ns();
            KN::Result r = op();
            const double t = isolation_wall_ns() - t0;
            benchmark::DoNotOptimize(r);
            double* best = pass == 0 ? worker : here;
            if (*best == 0 || t < *best) *best = t;
        }
    }
    KN::set_isolation(true);
}

double g_hollow_worker = 0, g_hollow_here = 0, g_offset_worker = 0, g_offset_here = 0;

void BM_IsolatedHollow(benchmark::State& state) {
    const KN::Body b = isolation_slotted_block();
    const int top = isolation_face(b, 10);
    if (KN::face_count(KN::topology(b)) != 10 || top < 0) {
        state.SkipWithError("the block was not made");
        return;
    }
    isolation_in_turns(state, [&] { return KN::hollow(b, {top}, 1.0, false); }, &g_hollow_worker, &g_hollow_here);
}

void BM_IsolatedFaceOffset(benchmark::State& state) {
    const KN::Body b = isolation_slotted_block();
    const int floor = isolation_face(b, 6);
    if (floor < 0) {
        state.SkipWithError("the block was not made");
        return;
    }
    isolation_in_turns(state, [&] { return KN::offset_faces(b, {floor}, {-1.0}); }, &g_offset_worker,
                       &g_offset_here);
}

BENCHMARK(BM_IsolatedHollow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IsolatedFaceOffset)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    benchmark::ConsoleReporter reporter;
    const int rc = zy_bench_main(argc, argv, reporter, [] {
        // The worker server is started before the runs, as in a session.
        const KN::Body b = isolation_slotted_block();
        benchmark::DoNotOptimize(KN::offset_faces(b, {isolation_face(b, 6)}, {-1.0}));
    });
    if (g_hollow_here > 0 && g_offset_here > 0)
        std::printf("\nfastest iterations (wall): hollow %.2f ms in the worker, %.2f ms here (%.2f); "
                    "face offset %.2f ms in the worker, %.2f ms here (%.2f); aim at most 1.3\n",
                    g_hollow_worker / 1e6, g_hollow_here / 1e6, g_hollow_worker / g_hollow_here,
                    g_offset_worker / 1e6, g_offset_here / 1e6, g_offset_worker / g_offset_here);
    return rc;
}
