// Mechanisms of the earliest level: N links (zq6031) and N joints (zq6011,
// type 4 to ground) made through the numbered routines and read back
// (zy6032_, zy6012_), against the same objects made with the mechanism
// service directly (KMC_new, their fields, the same colour and points) and
// their fields read, measured in turns, for N = 500, 1000 and 2000.  Each
// run is taken back by undo (untimed).  The table gives the fastest run of
// each, the ratio (the aim: under 2 at 1,000) and the growth of the
// numbered routines' time as N doubles (2: linear).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

#include "bench_main.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/motion/motion.h"
#include "workspace.h"
#include "zy_legacy_mech.h"
#include "zy_undo.h"

extern "C" {
void zy6012_(const zy_tag_t* joint, double origin[3], zy_tag_t* reference, double matrix[9], int* status);
void zy6032_(const zy_tag_t* link, int* grounded, int* count, int* mode, double vectors[6], double marker[3],
             zy_tag_t* orientation, int* flag, double second_marker[3], int* status);
}

namespace {

using TRX::KMC::Joint;
using TRX::KMC::Link;

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, mech = NULL_TAG, geometry = NULL_TAG, matrix = NULL_TAG;
    Workspace() : BenchWorkspace("zy_early_mech_bench") {
        ZY_PART_new((dir + "/mech.prt").c_str(), ZY_PART_METRIC, &part);
        zq6001("BENCH", &mech);
        const double at[3] = {0, 0, 0}, identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        geometry = ES_create_point(at);
        matrix = ES_create_matrix_in_part(part, identity, 3);
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// N links and N joints through the numbered routines, read back.
bool numbered(int n) {
    const double origins[6] = {1, 2, 3, 1, 2, 3};
    const zy_tag_t matrices[2] = {ws().matrix, ws().matrix};
    for (int i = 0; i < n; ++i) {
        zy_tag_t link = NULL_TAG, joint = NULL_TAG;
        if (zq6031("L", 1, &ws().geometry, &link) != 0) return false;
        const zy_tag_t links[2] = {link, NULL_TAG};
        if (zq6011(4, "J", 0.0, links, matrices, origins, &joint) != 0) return false;
        int grounded, count, mode, flag, status = -1;
        double vectors[6], marker[3], second[3], origin[3], m[9];
        zy_tag_t orientation, reference;
        zy6032_(&link, &grounded, &count, &mode, vectors, marker, &orientation, &flag, second, &status);
        zy6012_(&joint, origin, &reference, m, &status);
        if (status != 0 || count != 1) return false;
    }
    return true;
}

// The same objects through the service, their fields read.
bool direct(int n) {
    const double origin[3] = {1, 2, 3};
    for (int i = 0; i < n; ++i) {
        Link* l = KMC_new<Link>(ws().mech);
        l->SetName("L");
        l->geometry.push_back(ws().geometry);
        BASE_OBJECT_set_color(l->Tag(), 2);
        Joint* j = KMC_new<Joint>(ws().mech);
        j->SetName("J");
        j->subtype = 4, j->host_type = 0;
        j->link[0] = l->Tag();
        j->orientation[0] = j->orientation[1] = ws().matrix;
        j->origin[0] = ES_create_point(origin);
        j->origin[1] = ES_create_point(origin);
        BASE_OBJECT_set_color(j->Tag(), 7);
        double at[3], m[9];
        KMC_point_coords(j->origin[0], at);
        ES_ask_elements_of_matrix(j->orientation[0], m);
        benchmark::DoNotOptimize(at);
        if (l->geometry.size() != 1) return false;
    }
    return true;
}

struct Best {
    double numbered = 0, direct = 0;
};
std::map<int, Best>& best() {
    static std::map<int, Best> b;
    return b;
}

// One run, timed, then undone.
double timed(bool (*work)(int), int n, bool* ok) {
    ZY_UNDO_mark_t mark = 0;
    ZY_UNDO_set_mark(1, "bench", &mark);
    const double t0 = zy_bench_cpu_ns();
    *ok = work(n) && *ok;
    const double spent = zy_bench_cpu_ns() - t0;
    ZY_UNDO_undo_to_mark(mark, "bench");
    ZY_UNDO_delete_mark(mark, "bench");
    return spent;
}

void BM_Turns(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Best& b = best()[n];
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        const double a = timed(numbered, n, &ok), d = timed(direct, n, &ok);
        state.ResumeTiming();
        if (b.numbered == 0 || a < b.numbered) b.numbered = a;
        if (b.direct == 0 || d < b.direct) b.direct = d;
    }
    if (!ok) state.SkipWithError("a routine failed");
}

}  // namespace

BENCHMARK(BM_Turns)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(15)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        std::printf("\n%-6s %14s %14s %7s %7s\n", "N", "numbered ms", "service ms", "ratio", "growth");
        double last = 0;
        for (const auto& [n, b] : best()) {
            if (b.numbered <= 0 || b.direct <= 0) continue;
            std::printf("%-6d %14.3f %14.3f %7.2f", n, b.numbered / 1e6, b.direct / 1e6, b.numbered / b.direct);
            if (last > 0) std::printf(" %7.2f", b.numbered / last);
            std::printf("\n");
            last = b.numbered;
        }
        std::printf("(aim: ratio under 2 at N = 1000; growth near 2)\n");
    });
    return zy_bench_main(argc, argv, reporter);
}
