// Cost of the vector and matrix exports against the same arithmetic as a
// bare exported C function of another shared library (libzybare: a plain
// cross-library call, no frame) and written inline in the caller: what the
// call frame (trace hooks, null checks and, for host routines, the copy into
// the host's records) adds to a few floating-point operations.  After the
// runs a table gives each export's time as a ratio to the bare call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bare_math.h"
#include "bench_main.h"
#include "zy_mtx.h"
#include "zy_vec.h"

namespace {

double g_a[3] = {1.25, -2.5, 3.75};
double g_b[3] = {-0.5, 4.0, 0.125};
double g_m[16] = {0.36, 0.48, -0.8, 1, -0.8, 0.6, 0, 2, 0.48, 0.64, 0.6, 3, 0, 0, 0, 1};
double g_n[16] = {1, 0, 0, 5, 0, 0, -1, 6, 0, 1, 0, 7, 0, 0, 0, 1};

// One benchmark: `decl` declares the result r, `call` does the work on `in`.
#define ZY_BENCH_CALL(name, decl, in, call)          \
    void BM_##name(benchmark::State& state) {       \
        decl;                                        \
        for (auto _ : state) {                       \
            benchmark::DoNotOptimize(in);            \
            call;                                    \
            benchmark::DoNotOptimize(r);             \
        }                                            \
    }

ZY_BENCH_CALL(VEC3_cross_export, double r[3], g_a, ZY_VEC3_cross(g_a, g_b, r))
ZY_BENCH_CALL(VEC3_cross_bare, double r[3], g_a, zybare_vec3_cross(g_a, g_b, r))
ZY_BENCH_CALL(VEC3_cross_inline, double r[3], g_a, bare_cross(g_a, g_b, r))

ZY_BENCH_CALL(VEC3_unitize_export, double r[3]; double mag, g_a,
              benchmark::DoNotOptimize(ZY_VEC3_unitize(g_a, 1e-10, &mag, r)))
ZY_BENCH_CALL(VEC3_unitize_bare, double r[3]; double mag, g_a,
              benchmark::DoNotOptimize(zybare_vec3_unitize(g_a, 1e-10, &mag, r)))
ZY_BENCH_CALL(VEC3_unitize_inline, double r[3]; double mag, g_a,
              benchmark::DoNotOptimize(bare_unitize(g_a, 1e-10, &mag, r)))

ZY_BENCH_CALL(MTX4_vec3_multiply_export, double r[3], g_a, ZY_MTX4_vec3_multiply(g_a, g_m, r))
ZY_BENCH_CALL(MTX4_vec3_multiply_bare, double r[3], g_a, zybare_mtx4_vec3_multiply(g_a, g_m, r))
ZY_BENCH_CALL(MTX4_vec3_multiply_inline, double r[3], g_a, bare_transform(g_a, g_m, r))

ZY_BENCH_CALL(MTX4_multiply_export, double r[16], g_m, ZY_MTX4_multiply(g_m, g_n, r))
ZY_BENCH_CALL(MTX4_multiply_bare, double r[16], g_m, zybare_mtx4_multiply(g_m, g_n, r))
ZY_BENCH_CALL(MTX4_multiply_inline, double r[16], g_m, bare_multiply4(g_m, g_n, r))

}  // namespace

#define ZY_THREE_WAYS(op)        \
    BENCHMARK(BM_##op##_export); \
    BENCHMARK(BM_##op##_bare);   \
    BENCHMARK(BM_##op##_inline)
ZY_THREE_WAYS(VEC3_cross);
ZY_THREE_WAYS(VEC3_unitize);
ZY_THREE_WAYS(MTX4_vec3_multiply);
ZY_THREE_WAYS(MTX4_multiply);

int main(int argc, char** argv) {
    // The console report, then the frame's cost per operation: export time over
    // bare-call time (1.0 would be a frame that costs nothing) and over inline.
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter& t) {
        std::printf("\nCPU time per call, and the frame's cost as ratios\n");
        std::printf("%-20s %10s %10s %10s %14s %16s\n", "operation", "export ns", "bare ns", "inline ns",
                    "export / bare", "export / inline");
        for (const char* op : {"VEC3_cross", "VEC3_unitize", "MTX4_vec3_multiply", "MTX4_multiply"}) {
            std::string base = std::string("BM_") + op;
            double e = t.ns(base + "_export"), b = t.ns(base + "_bare"), i = t.ns(base + "_inline");
            if (e <= 0 || b <= 0 || i <= 0) continue;  // filtered out of this run
            std::printf("%-20s %10.2f %10.2f %10.2f %14.2f %16.2f\n", op, e, b, i, e / b, e / i);
        }
    });
    return zy_bench_main(argc, argv, reporter);
}
