// A plate with n chained hole features (each a cylinder subtracted from the
// plate, its diameter an expression of its own), n = 50 and 200: the model
// update after the plate's length is edited (every hole built again) and
// after the last hole's diameter is edited, against the same work done
// directly with the host's modelling kernel (kernel.h: no part, no
// expression, no feature), in one run.  The ratios are printed at the end:
// the full update against the kernel's one multi-tool subtract of the same
// holes, and the edit of the last feature against the full update.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

namespace {
constexpr double kPitch = 5, kWidth = 10, kThick = 5, kDiameter = 2;

double plate_length(int n) { return kPitch * n + 10; }

struct Plate {
    zy_tag_t part = NULL_TAG;
    bool ok = false;
};

struct Workspace : BenchWorkspace {
    std::map<int, Plate> plates;
    Workspace() : BenchWorkspace("zy_hole_chain_bench") {
        for (int n : {50, 200}) {
            Plate& p = plates[n];
            if (ZY_PART_new(file_of("plate" + std::to_string(n) + ".prt").c_str(), ZY_PART_METRIC, &p.part) != 0 ||
                ZY_ASSEM_set_work_part(p.part) != 0)
                continue;
            std::string len = "len=" + std::to_string(plate_length(n));
            char w[] = "10", t[] = "5";
            char* edges[3] = {len.data(), w, t};
            double corner[3] = {0, 0, 0};
            zy_tag_t plate = NULL_TAG, body = NULL_TAG;
            if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate) != 0 ||
                ZY_MODL_ask_feat_body(plate, &body) != 0)
                continue;
            bool built = true;
            for (int i = 1; i <= n && built; ++i) {
                std::string d = "d" + std::to_string(i) + "=2";
                char h[] = "7";
                double origin[3] = {kPitch * i, kWidth / 2, -1}, dir[3] = {0, 0, 1};
                zy_tag_t f = NULL_TAG;
                built = ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, h, d.data(), dir, &f) == 0;
            }
            p.ok = built;
        }
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

std::map<std::string, double> g_ns;  // by "<what>/<n>", the last iteration

void record(const std::string& what, int n, std::chrono::steady_clock::time_point t0) {
    g_ns[what + "/" + std::to_string(n)] =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

// The update after an edit: of the plate's length (first) or of the last
// hole's diameter (last).
void BM_UpdateAfterEdit(benchmark::State& state, bool first) {
    const int n = static_cast<int>(state.range(0));
    Plate& p = ws().plates[n];
    if (!p.ok || ZY_ASSEM_set_work_part(p.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    int flip = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool odd = (flip++ % 2) != 0;
        std::string text = first ? "len=" + std::to_string(plate_length(n) + (odd ? 0 : 1))
                                 : "d" + std::to_string(n) + (odd ? "=2" : "=2.5");
        ZY_MODL_edit_exp(text.data());
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        if (ZY_MODL_update() != 0) state.SkipWithError("the update failed");
        record(first ? "update first" : "update last", n, t0);
    }
}
void BM_UpdateAfterFirstEdit(benchmark::State& state) { BM_UpdateAfterEdit(state, true); }
void BM_UpdateAfterLastEdit(benchmark::State& state) { BM_UpdateAfterEdit(state, false); }

KN::Body kernel_plate(int n, double extra) {
    KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {plate_length(n) + extra, kWidth, kThick};
    return KN::make_block(f, lengths).body;
}
KN::Body kernel_hole(int i, double d) {
    const double origin[3] = {kPitch * i, kWidth / 2, -1}, dir[3] = {0, 0, 1};
    return KN::make_cylinder(origin, dir, d, 7).body;
}

// The kernel's own way to the same plate: the block, the n tools, one
// multi-tool subtract.
void BM_KernelFull(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int flip = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        KN::Body plate = kernel_plate(n, (flip++ % 2) ? 0 : 1);
        std::vector<KN::Body> tools;
        for (int i = 1; i <= n; ++i) tools.push_back(kernel_hole(i, kDiameter));
        KN::Result r = KN::subtract_all(plate, tools);
        benchmark::DoNotOptimize(r);
        record("kernel full", n, t0);
    }
}

// The last hole again on the plate with the others: one tool, one subtract.
void BM_KernelLast(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<KN::Body> tools;
    for (int i = 1; i < n; ++i) tools.push_back(kernel_hole(i, kDiameter));
    KN::Body before = KN::subtract_all(kernel_plate(n, 0), tools).body;
    int flip = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        KN::Result r = KN::boolean(before, kernel_hole(n, (flip++ % 2) ? 2 : 2.5), KN::boolean_subtract);
        benchmark::DoNotOptimize(r);
        record("kernel last", n, t0);
    }
}

BENCHMARK(BM_UpdateAfterFirstEdit)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_UpdateAfterLastEdit)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_KernelFull)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_KernelLast)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(4);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        for (int n : {50, 200}) {
            const std::string k = "/" + std::to_string(n);
            const double first = g_ns["update first" + k], last = g_ns["update last" + k];
            const double full = g_ns["kernel full" + k], one = g_ns["kernel last" + k];
            if (first <= 0 || last <= 0 || full <= 0 || one <= 0) continue;
            std::printf("\nn = %d: full update / kernel multi-tool subtract: %.2f; edit of the last / full update: "
                        "%.3f; edit of the last / kernel's one subtract: %.2f\n",
                        n, first / full, last / first, last / one);
        }
    });
}
