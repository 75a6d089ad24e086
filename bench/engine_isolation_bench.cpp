// The engine's offsets of a small body (a block with a slot along its top:
// 10 faces) run in the worker (the body and its result travel in the
// kernel's binary form), against the same operation in this process, in
// turns in one run: a hollow, a face offset, a rough offset, a wrap grown
// by an offset, a thickened sheet (the block's top face) and an offset
// midsurface; then the whole wrap of a sphere, a wrap split by a plane and
// a sheet with a sharp edge thickened, and an edge blend of the slot's
// rims.  The worker's work is in another process, so each
// figure is the fastest iteration's wall time (not this thread's processor
// time); the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_main.h"
#include "host/kernel/hollow.h"
#include "host/kernel/dfo.h"
#include "host/kernel/isolated.h"
#include "host/kernel/kernel.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/midsurface.h"
#include "host/kernel/special1.h"
#include "host/kernel/wrap.h"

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

// Runs `op` in the worker, then in this process, per iteration; the fastest
// wall time of each.
template <class Op>
void isolation_in_turns(benchmark::State& state, Op op, double* worker, double* here) {
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            KN::set_isolation(pass == 0);
            const double t0 = zy_bench_wall_ns();
            KN::Result r = op();
            const double t = zy_bench_wall_ns() - t0;
            benchmark::DoNotOptimize(r);
            double* best = pass == 0 ? worker : here;
            if (*best == 0 || t < *best) *best = t;
        }
    }
    KN::set_isolation(true);
}

// The fastest wall times of each row, in the worker and here.
struct IsolationRow {
    const char* name;
    double worker = 0, here = 0;
};
IsolationRow g_rows[] = {{"hollow"},       {"face offset"}, {"rough offset"}, {"wrap"},
                         {"thicken"},      {"midsurface"},  {"wrap sphere"},  {"wrap split"},
                         {"thicken L"},    {"blend"}};

// Runs the row's operation on the block in turns (`op` of the block).
template <class Op>
void isolation_row(benchmark::State& state, int row, Op op) {
    const KN::Body b = isolation_slotted_block();
    if (KN::face_count(KN::topology(b)) != 10 || isolation_face(b, 10) < 0 || isolation_face(b, 6) < 0) {
        state.SkipWithError("the block was not made");
        return;
    }
    isolation_in_turns(state, [&] { return op(b); }, &g_rows[row].worker, &g_rows[row].here);
}

void BM_IsolatedHollow(benchmark::State& state) {
    isolation_row(state, 0, [](const KN::Body& b) { return KN::hollow(b, {isolation_face(b, 10)}, 1.0, false); });
}
void BM_IsolatedFaceOffset(benchmark::State& state) {
    isolation_row(state, 1, [](const KN::Body& b) { return KN::offset_faces(b, {isolation_face(b, 6)}, {-1.0}); });
}
void BM_IsolatedRoughOffset(benchmark::State& state) {
    isolation_row(state, 2, [](const KN::Body& b) {
        KN::RoughOffsetEntity e;
        e.body = b;
        return KN::rough_offset({e}, -1.0, 0.01);
    });
}
void BM_IsolatedWrap(benchmark::State& state) {
    isolation_row(state, 3, [](const KN::Body& b) { return KN::wrap_bodies({b}, {}, 0.01, 1.0, {}, 0); });
}
void BM_IsolatedThicken(benchmark::State& state) {
    isolation_row(state, 4, [](const KN::Body& b) {
        const KN::Body top = KN::sheet_of_faces(KN::topology(b), {isolation_face(b, 10)}).body;
        return KN::thicken_sheet(top, 0, 2);
    });
}
void BM_IsolatedMidsurface(benchmark::State& state) {
    isolation_row(state, 5, [](const KN::Body& b) { return KN::offset_midsurface(b, -1, 4); });
}

// The whole wrap of a curved body: a sphere of diameter 20 sampled at
// 0.01 (about 10,000 facets), no offset: the sampling, the hull and its
// solid, in the worker and here.
void BM_IsolatedWrapSphere(benchmark::State& state) {
    const double centre[3] = {0, 0, 0};
    const KN::Body ball = KN::make_sphere(centre, 20).body;
    isolation_in_turns(state, [&] { return KN::wrap_bodies({ball}, {}, 0.01, 0, {}, 0); }, &g_rows[6].worker,
                       &g_rows[6].here);
}
// The block split across its slot by a plane, each side wrapped and grown
// by 1, then cut back from the plane.
void BM_IsolatedWrapSplit(benchmark::State& state) {
    KN::TrimPlane p;
    p.origin[0] = 20, p.origin[1] = 0, p.origin[2] = 0;
    p.normal[0] = 1, p.normal[1] = 0, p.normal[2] = 0;
    isolation_row(state, 7, [&](const KN::Body& b) { return KN::wrap_bodies({b}, {}, 0.01, 1.0, {p}, 0.5); });
}
// A sheet with a sharp edge (the block's top and a side) thickened with
// joins that keep the corner.
void BM_IsolatedThickenL(benchmark::State& state) {
    isolation_row(state, 8, [](const KN::Body& b) {
        const KN::Topology t = KN::topology(b);
        int side = -1;
        for (int f = 0; f < KN::face_count(t) && side < 0; ++f) {
            const KN::SurfaceData s = KN::face_surface(t, f);
            if (s.kind == KN::surface_plane && std::fabs(s.direction[0] - 1) < 1e-12 && std::fabs(s.point[0] - 40) < 1e-9)
                side = f;
        }
        const KN::Body sheet = KN::sheet_of_faces(t, {isolation_face(b, 10), side}).body;
        return KN::thicken_sheet(sheet, 0, 2);
    });
}

// The edges where the slot's walls meet the block's top blended R1: the
// engine's fillet, its checks and the result's history.
void BM_IsolatedBlend(benchmark::State& state) {
    isolation_row(state, 9, [](const KN::Body& b) {
        const KN::Topology t = KN::topology(b);
        const int top_face = isolation_face(b, 10);
        std::vector<KN::FilletEdge> rims;
        for (int e = 0; e < KN::edge_count(t); ++e) {
            const std::vector<int> fs = KN::edge_faces(t, e);
            if (fs.size() != 2 || (fs[0] != top_face && fs[1] != top_face)) continue;
            const KN::SurfaceData s = KN::face_surface(t, fs[0] == top_face ? fs[1] : fs[0]);
            // A wall of the slot: its plane faces along Y, inside the block.
            if (std::fabs(std::fabs(s.direction[1]) - 1) < 1e-12 && s.point[1] > 1 && s.point[1] < 19) {
                KN::FilletEdge fe;
                fe.edge = e;
                fe.radius = 1;
                rims.push_back(fe);
            }
        }
        return KN::fillet(b, rims);
    });
}

BENCHMARK(BM_IsolatedHollow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IsolatedFaceOffset)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IsolatedRoughOffset)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IsolatedWrap)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IsolatedThicken)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IsolatedMidsurface)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IsolatedWrapSphere)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IsolatedWrapSplit)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IsolatedThickenL)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IsolatedBlend)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    benchmark::ConsoleReporter reporter;
    const int rc = zy_bench_main(argc, argv, reporter, [] {
        // The worker server is started before the runs, as in a session.
        const KN::Body b = isolation_slotted_block();
        benchmark::DoNotOptimize(KN::offset_faces(b, {isolation_face(b, 6)}, {-1.0}));
    });
    std::printf("\nfastest iterations (wall), in the worker against here (aim: hollow at most 1.15, face offset 1.25):\n");
    for (const IsolationRow& r : g_rows)
        if (r.here > 0)
            std::printf("  %-13s %8.2f ms %8.2f ms  %.2f\n", r.name, r.worker / 1e6, r.here / 1e6, r.worker / r.here);
    return rc;
}
