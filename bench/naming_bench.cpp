// A plate with n hole features in a chain (each cuts the plate as the one
// before left it), n = 50 and 200: the model update after the plate's
// length is edited, against the same operations run directly through the
// kernel's interface (the plate, then each hole made and subtracted), with
// the names the update gives (the makers' labels, the names carried by
// each boolean's history, edges included) and without, in turns; and the
// naming alone, over results made before its timing.  Every figure is the
// fastest iteration's processor time (the machine is shared: the mean and
// the last carry the load of the moment).  The table at the end gives the
// ratios: naming (alone, and as the two runs of the operations differ) on
// the kernel's operations, and the whole update on them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

namespace {
constexpr double kPitch = 3;

// The plate's length for n holes; the edit adds one to it.
double plate_length(int n) { return n * kPitch + 2; }

struct Workspace : BenchWorkspace {
    Workspace() : BenchWorkspace("zy_naming_bench") {}
    // The part of n holes, made once.
    bool part_of(int n) {
        if (made == n) return ok;
        made = n;
        ok = false;
        ZY_PART_close_all();
        zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG;
        std::string len = "len=" + std::to_string(plate_length(n));
        char width[] = "6", height[] = "2", hole_h[] = "4", hole_d[] = "1";
        char* edges[3] = {len.data(), width, height};
        double corner[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
        if (ZY_PART_new(file_of("plate" + std::to_string(n) + ".prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate) != 0 ||
            ZY_MODL_ask_feat_body(plate, &body) != 0)
            return false;
        for (int i = 0; i < n; ++i) {
            double origin[3] = {kPitch * (i + 0.5) + 1, 3, -1};
            zy_tag_t hole = NULL_TAG;
            if (ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, hole_h, hole_d, axis, &hole) != 0) return false;
        }
        return ok = true;
    }
    int made = 0;
    bool ok = false;
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// The fastest iteration of each run (CPU ns), by "<what>/<n>".
std::map<std::string, double> g_best;
double& best(const char* what, int n) { return g_best[std::string(what) + "/" + std::to_string(n)]; }
void keep_best(double& b, double t) {
    if (b == 0 || t < b) b = t;
}

void BM_UpdateAfterPlateLengthEdit(benchmark::State& state) {
    const int n = int(state.range(0));
    if (!ws().part_of(n)) {
        state.SkipWithError("the part was not built");
        return;
    }
    int flip = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string e = "len=" + std::to_string(plate_length(n) + (flip++ % 2 ? 0 : 1));
        ZY_MODL_edit_exp(e.data());
        state.ResumeTiming();
        const double t0 = zy_bench_cpu_ns();
        if (ZY_MODL_update() != 0) state.SkipWithError("the update failed");
        keep_best(best("update", n), zy_bench_cpu_ns() - t0);
    }
}

// The update's kernel work, done directly: with the names it carries, or
// without any.
void direct(int n, double length, bool names) {
    KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {length, 6, 2}, axis[3] = {0, 0, 1};
    KN::Result plate = KN::make_block(f, lengths);
    KN::Body body = plate.body;
    KN::NameTable table;
    if (names) table = KN::names_of_made(plate, "F1");  // faces, edges and vertices
    for (int i = 0; i < n; ++i) {
        const double origin[3] = {kPitch * (i + 0.5) + 1, 3, -1};
        KN::Result hole = KN::make_cylinder(origin, axis, 1, 4);
        KN::Result cut = KN::boolean(body, hole.body, KN::boolean_subtract);
        if (names) {
            const std::string prefix = "F" + std::to_string(i + 2);
            const KN::NameTable tool = KN::names_of_made(hole, prefix);
            table = KN::carry_names(cut, {&table, &tool}, prefix);
        }
        body = cut.body;
    }
    if (names) KN::name_edges(body, &table);
    benchmark::DoNotOptimize(body);
}

// The naming alone, over the kernel's results of one chain made before
// the timing: what names add to the operations, free of the operations'
// own spread from run to run.
void BM_NamingAlone(benchmark::State& state) {
    const int n = int(state.range(0));
    KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {plate_length(n), 6, 2}, axis[3] = {0, 0, 1};
    const KN::Result plate = KN::make_block(f, lengths);
    std::vector<std::pair<KN::Result, KN::Result>> steps;  // hole, cut
    KN::Body body = plate.body;
    for (int i = 0; i < n; ++i) {
        const double origin[3] = {kPitch * (i + 0.5) + 1, 3, -1};
        KN::Result hole = KN::make_cylinder(origin, axis, 1, 4);
        KN::Result cut = KN::boolean(body, hole.body, KN::boolean_subtract);
        body = cut.body;
        steps.emplace_back(std::move(hole), std::move(cut));
    }
    for (auto _ : state) {
        const double t0 = zy_bench_cpu_ns();
        KN::NameTable table = KN::names_of_made(plate, "F1");
        for (int i = 0; i < n; ++i) {
            const std::string prefix = "F" + std::to_string(i + 2);
            const KN::NameTable tool = KN::names_of_made(steps[i].first, prefix);
            table = KN::carry_names(steps[i].second, {&table, &tool}, prefix);
        }
        KN::name_edges(body, &table);
        benchmark::DoNotOptimize(table);
        keep_best(best("alone", n), zy_bench_cpu_ns() - t0);
    }
}

// The kernel's operations without names and with them, in turns.
void BM_KernelWithoutAndWithNames(benchmark::State& state) {
    const int n = int(state.range(0));
    int flip = 0;
    zy_bench_in_turns(
        state,
        [&] {
            direct(n, plate_length(n) + (flip++ % 2), false);
            return 0;
        },
        [&] {
            direct(n, plate_length(n) + (flip % 2), true);
            return 0;
        },
        &best("bare", n), &best("named", n));
}

// Each a few seconds a run: 10 iterations of 50 holes, 3 of 200.
#define ZY_NAMING_RUNS(bm)                                                  \
    BENCHMARK(bm)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(10); \
    BENCHMARK(bm)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3)
ZY_NAMING_RUNS(BM_UpdateAfterPlateLengthEdit);
ZY_NAMING_RUNS(BM_KernelWithoutAndWithNames);
ZY_NAMING_RUNS(BM_NamingAlone);
}  // namespace

// The engine's first operations set up what it keeps for the process:
// done once before the runs, so that no run pays for it.
void warm_up() { direct(20, plate_length(20), true); }

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            std::printf("\nfastest iterations (CPU ms) and ratios to the kernel's operations without names\n");
            std::printf("%-6s %10s %10s %10s %10s %12s %12s %12s\n", "holes", "kernel", "with names", "naming",
                        "update", "naming/kern", "named/bare", "update/kern");
            for (int n : {50, 200}) {
                const double bare = best("bare", n), named = best("named", n), alone = best("alone", n),
                             update = best("update", n);
                if (bare > 0)
                    std::printf("%-6d %10.2f %10.2f %10.2f %10.2f %12.3f %12.3f %12.3f\n", n, bare / 1e6,
                                named / 1e6, alone / 1e6, update / 1e6, alone / bare, named / bare, update / bare);
            }
        },
        warm_up);
}
