// Growth of the kernel operations that check their result, on a plate of
// many holes: a block with n through holes of diameter 2 (n = 16, 32, 64,
// 128: 4 x 4, 8 x 4, 8 x 8, 16 x 8, pitch 6), made untimed; then the
// offset of its top face by 0.5 (KN::offset_faces) and a hollow of wall
// 0.5 with the top face open (KN::hollow), each timed alone.  Both run in
// this process (isolation off) so that the thread's CPU time sees them.
// The result of each is checked by the engine's analyser's checks: the top
// face of a plate of n holes has n inner wires, so a check that paired
// them would grow as n squared.
//
// Each figure is the minimum over the iterations; the tables at the end
// give the time per hole and the growth of the whole as n doubles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/error/error.h"
#include "host/kernel/dfo.h"
#include "host/kernel/hollow.h"
#include "host/kernel/isolated.h"
#include "host/kernel/kernel.h"

namespace {

const int kResultCheckSizes[] = {16, 32, 64, 128};
constexpr double kResultCheckPitch = 6, kResultCheckThick = 5, kResultCheckMargin = 6;

int result_check_columns(int n) { return n >= 128 ? 16 : n >= 32 ? 8 : 4; }

// The fastest run of each size, by family ("offset", "hollow").
std::map<std::string, std::map<int, double>> g_result_check_best;

struct ResultCheckPlate {
    KN::Body body;
    int top = -1;
};

// The plate of n holes and the index of its top face.
bool result_check_plate(int n, ResultCheckPlate* p) {
    const int columns = result_check_columns(n), rows = n / columns;
    const KN::Frame frame{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double size[3] = {kResultCheckPitch * (columns - 1) + 2 * kResultCheckMargin,
                            kResultCheckPitch * (rows - 1) + 2 * kResultCheckMargin, kResultCheckThick};
    const double up[3] = {0, 0, 1};
    std::vector<KN::Body> holes;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const double at[3] = {kResultCheckMargin + kResultCheckPitch * i, kResultCheckMargin + kResultCheckPitch * j,
                                  -1};
            holes.push_back(KN::make_cylinder(at, up, 2.0, kResultCheckThick + 2).body);
        }
    p->body = KN::subtract_all(KN::make_block(frame, size).body, holes).body;
    const KN::Topology t = KN::topology(p->body);
    for (int f = 0; f < KN::face_count(t); ++f) {
        const KN::SurfaceData s = KN::face_surface(t, f);
        if (s.kind == KN::surface_plane && std::fabs(s.point[2] - kResultCheckThick) < 1e-9 && s.direction[2] > 0.5)
            p->top = f;
    }
    return p->top >= 0;
}

// Runs `op` on the plate of n holes and keeps the fastest run under `family`.
template <class Op>
void result_check_run(benchmark::State& state, const char* family, Op op) {
    const int n = static_cast<int>(state.range(0));
    KN::set_isolation(false);
    ResultCheckPlate p;
    const double best = zy_bench_fastest(
        state, [&] { return result_check_plate(n, &p); },
        [&] {
            try {
                return op(p).body.Kind() == KN::body_solid;
            } catch (...) {
                return false;
            }
        },
        [] { return true; }, "the plate or the operation failed");
    if (best > 0) g_result_check_best[family][n] = best;
}

void BM_OffsetOfTheTopFace(benchmark::State& state) {
    result_check_run(state, "offset", [](const ResultCheckPlate& p) { return KN::offset_faces(p.body, {p.top}, {0.5}); });
}
BENCHMARK(BM_OffsetOfTheTopFace)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_HollowOpenAtTheTop(benchmark::State& state) {
    result_check_run(state, "hollow", [](const ResultCheckPlate& p) { return KN::hollow(p.body, {p.top}, 0.5, false); });
}
BENCHMARK(BM_HollowOpenAtTheTop)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        for (const char* family : {"offset", "hollow"}) {
            std::printf("\n%s: CPU time per hole (the fastest iteration), and growth as n doubles (2: linear)\n",
                        family[0] == 'o' ? "Offset of the top face of a plate of n holes"
                                         : "Hollow of a plate of n holes, open at the top");
            zy_bench_growth_table("holes", {kResultCheckSizes, kResultCheckSizes + std::size(kResultCheckSizes)}, 1e3,
                                  "us", g_result_check_best[family]);
        }
    });
    return zy_bench_main(argc, argv, reporter);
}
