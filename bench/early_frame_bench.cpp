// The earliest level's protected frame: ZY_OBJ_is_displayable (initialisation
// check, argument check, a registration with the host's error service and
// its cancellation around the work) against the host call it wraps,
// RM_is_entity_displayable, in one run.  The report ends with the ratio of
// the fastest batches, measured in turns (the goal: under 1.5), and the
// allocations per protected call (the goal: none; registering must not
// allocate).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "bench_main.h"
#include "host/error/handler.h"
#include "host/rm/rm.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_obj.h"

// Every allocation of the process, counted (the library's and the host's
// too: they use this program's operator new).
// The replacements pair malloc with free, as the standard ones do.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static long g_allocations = 0;
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kCalls = 1000;

struct Workspace {
    zy_tag_t object = NULL_TAG;
    Workspace() {
        ZY_initialize();
        object = HOST_TEST_create_object(70, 2);
    }
    ~Workspace() { ZY_terminate(); }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

double g_allocations_per_call = -1;

void BM_HostCall(benchmark::State& state) {
    zy_tag_t object = ws().object;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(RM_is_entity_displayable(object));
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_ProtectedExport(benchmark::State& state) {
    zy_tag_t object = ws().object;
    bool shown = false;
    long before = g_allocations;
    long calls = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            if (ZY_OBJ_is_displayable(object, &shown) != 0) state.SkipWithError("the export failed");
            benchmark::DoNotOptimize(shown);
        }
        calls += kCalls;
    }
    g_allocations_per_call = calls ? double(g_allocations - before) / double(calls) : -1;
    HOST_TEST_error_handlers_s h{};
    HOST_TEST_ask_error_handlers(&h);
    if (h.live != 0) state.SkipWithError("a registration was left behind");
    if (h.registered < calls) state.SkipWithError("the export did not register: not the earliest level's library");
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// The two measured in turns, 1000 calls each, many times over; the
// fastest batch of each counts (the machine is shared: the goal is about
// the code, not the neighbours).
double g_best_host = 0, g_best_export = 0;
void BM_Interleaved(benchmark::State& state) {
    zy_tag_t object = ws().object;
    bool shown = false;
    auto batch = [&](bool wrapped) {
        auto t0 = std::chrono::steady_clock::now();
        if (wrapped) {
            for (int i = 0; i < kCalls; ++i) {
                ZY_OBJ_is_displayable(object, &shown);
                benchmark::DoNotOptimize(shown);
            }
        } else {
            for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(RM_is_entity_displayable(object));
        }
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : state) {
        double h = batch(false), w = batch(true);
        if (g_best_host <= 0 || h < g_best_host) g_best_host = h;
        if (g_best_export <= 0 || w < g_best_export) g_best_export = w;
    }
    state.SetItemsProcessed(state.iterations() * 2 * kCalls);
}

}  // namespace

BENCHMARK(BM_HostCall)->UseRealTime();
BENCHMARK(BM_ProtectedExport)->UseRealTime();
BENCHMARK(BM_Interleaved)->UseRealTime()->Iterations(20000);

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_best_host <= 0 || g_best_export <= 0) return;
        std::printf("\n%d calls, fastest of each: %.0f ns by the host call, %.0f ns by the protected earliest "
                    "export; ratio %.3f (goal < 1.5); %.3f allocations per export call (goal 0)\n",
                    kCalls, g_best_host, g_best_export, g_best_export / g_best_host, g_allocations_per_call);
    });
}
