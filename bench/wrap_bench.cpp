// 500 blocks scattered in a box wrapped in one ZY_MODL_create_wrap_geometry
// call (the feature made and its body built), against the same sampled
// points hulled by qhull and built into a solid by the kernel directly
// (KN::hull_solid), in one run.  The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/feat/srfc.h"
#include "host/kernel/wrap.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_wrap.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace {
constexpr int kWrapBlocks = 500;

struct WrapWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    std::vector<zy_tag_t> bodies;
    bool ok = false;
    WrapWorkspace() : BenchWorkspace("zy_wrap_bench") {
        if (ZY_PART_new(file_of("blocks.prt").c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0)
            return;
        // A fixed scatter (a linear congruential sequence): the same blocks every run.
        unsigned seed = 12345;
        auto next = [&] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) % 10000) / 100.0;
        };
        char* e[3] = {const_cast<char*>("1"), const_cast<char*>("2"), const_cast<char*>("1.5")};
        for (int i = 0; i < kWrapBlocks; ++i) {
            double c[3] = {next(), next(), next()};
            zy_tag_t f = NULL_TAG, b = NULL_TAG;
            if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, c, e, &f) != 0 || ZY_MODL_ask_feat_body(f, &b) != 0) return;
            bodies.push_back(b);
        }
        ok = true;
    }
};

WrapWorkspace& wrap_ws() {
    static WrapWorkspace w;
    return w;
}

std::map<std::string, double> g_wrap_ns;

void wrap_record(const std::string& what, std::chrono::steady_clock::time_point t0) {
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    if (!g_wrap_ns.count(what) || ns < g_wrap_ns[what]) g_wrap_ns[what] = ns;
}

void BM_WrapCreateWrapGeometry(benchmark::State& state) {
    WrapWorkspace& w = wrap_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    ZY_MODL_wrap_geom_data_t d = {0, 0, const_cast<char*>("0"), const_cast<char*>("0"), kWrapBlocks, w.bodies.data(),
                                  0, nullptr};
    for (auto _ : state) {
        state.PauseTiming();
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(0, "wrap bench", &mark);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        zy_tag_t feature = NULL_TAG;
        if (ZY_MODL_create_wrap_geometry(&d, &feature) != 0) state.SkipWithError("the wrap failed");
        wrap_record("interface", t0);
        state.PauseTiming();
        ZY_UNDO_undo_to_mark(mark, nullptr);
        ZY_UNDO_delete_mark(mark, nullptr);
        state.ResumeTiming();
    }
}

// The same points (sampled as the wrap samples them) hulled and built.
void BM_WrapKernelHull(benchmark::State& state) {
    WrapWorkspace& w = wrap_ws();
    if (!w.ok) {
        state.SkipWithError("the part was not built");
        return;
    }
    std::vector<KN::Body> shapes;
    for (zy_tag_t b : w.bodies) shapes.push_back(FEAT_ask_body_shape(b));
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        KN::Result r = KN::hull_solid(KN::wrap_points(shapes, {}, srfc1().distance), 0);
        benchmark::DoNotOptimize(r);
        wrap_record("kernel", t0);
    }
}

BENCHMARK(BM_WrapKernelHull)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WrapCreateWrapGeometry)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        const double api = g_wrap_ns["interface"], kernel = g_wrap_ns["kernel"];
        if (api > 0 && kernel > 0)
            std::printf("\n%d blocks: ZY_MODL_create_wrap_geometry / qhull and kernel directly: %.2f\n", kWrapBlocks,
                        api / kernel);
    });
}
