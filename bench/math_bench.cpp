// Cost of the vector and matrix exports against the same arithmetic written
// inline in the caller: what the call frame (trace hooks, null checks, the
// call into the shared library and, for host routines, the copy into the
// host's records) adds to a few floating-point operations.
#include <benchmark/benchmark.h>

#include <cmath>

#include "zy_mtx.h"
#include "zy_vec.h"

namespace {

double g_a[3] = {1.25, -2.5, 3.75};
double g_b[3] = {-0.5, 4.0, 0.125};
double g_m[16] = {0.36, 0.48, -0.8, 1, -0.8, 0.6, 0, 2, 0.48, 0.64, 0.6, 3, 0, 0, 0, 1};
double g_n[16] = {1, 0, 0, 5, 0, 0, -1, 6, 0, 1, 0, 7, 0, 0, 0, 1};

inline void cross_inline(const double* a, const double* b, double* r) {
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

inline int unitize_inline(const double* a, double tol, double* mag, double* r) {
    const double len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    *mag = len;
    if (!(len > tol)) return 1;
    r[0] = a[0] / len;
    r[1] = a[1] / len;
    r[2] = a[2] / len;
    return 0;
}

inline void transform_inline(const double* v, const double* m, double* r) {
    double w = m[12] * v[0] + m[13] * v[1] + m[14] * v[2] + m[15];
    if (w >= 0 && w < 1e-19) w = 1e-19;
    if (w < 0 && w > -1e-19) w = -1e-19;
    r[0] = (m[0] * v[0] + m[1] * v[1] + m[2] * v[2] + m[3]) / w;
    r[1] = (m[4] * v[0] + m[5] * v[1] + m[6] * v[2] + m[7]) / w;
    r[2] = (m[8] * v[0] + m[9] * v[1] + m[10] * v[2] + m[11]) / w;
}

inline void multiply4_inline(const double* a, const double* b, double* r) {
    double t[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            t[4 * i + j] =
                b[4 * i] * a[j] + b[4 * i + 1] * a[4 + j] + b[4 * i + 2] * a[8 + j] + b[4 * i + 3] * a[12 + j];
    for (int i = 0; i < 16; ++i) r[i] = t[i];
}

void BM_VEC3_cross_export(benchmark::State& state) {
    double r[3];
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_a);
        ZY_VEC3_cross(g_a, g_b, r);
        benchmark::DoNotOptimize(r);
    }
}
void BM_VEC3_cross_inline(benchmark::State& state) {
    double r[3];
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_a);
        cross_inline(g_a, g_b, r);
        benchmark::DoNotOptimize(r);
    }
}

void BM_VEC3_unitize_export(benchmark::State& state) {
    double r[3], mag;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_a);
        benchmark::DoNotOptimize(ZY_VEC3_unitize(g_a, 1e-10, &mag, r));
        benchmark::DoNotOptimize(r);
    }
}
void BM_VEC3_unitize_inline(benchmark::State& state) {
    double r[3], mag;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_a);
        benchmark::DoNotOptimize(unitize_inline(g_a, 1e-10, &mag, r));
        benchmark::DoNotOptimize(r);
    }
}

void BM_MTX4_vec3_multiply_export(benchmark::State& state) {
    double r[3];
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_a);
        ZY_MTX4_vec3_multiply(g_a, g_m, r);
        benchmark::DoNotOptimize(r);
    }
}
void BM_MTX4_vec3_multiply_inline(benchmark::State& state) {
    double r[3];
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_a);
        transform_inline(g_a, g_m, r);
        benchmark::DoNotOptimize(r);
    }
}

void BM_MTX4_multiply_export(benchmark::State& state) {
    double r[16];
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_m);
        ZY_MTX4_multiply(g_m, g_n, r);
        benchmark::DoNotOptimize(r);
    }
}
void BM_MTX4_multiply_inline(benchmark::State& state) {
    double r[16];
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_m);
        multiply4_inline(g_m, g_n, r);
        benchmark::DoNotOptimize(r);
    }
}

}  // namespace

BENCHMARK(BM_VEC3_cross_export);
BENCHMARK(BM_VEC3_cross_inline);
BENCHMARK(BM_VEC3_unitize_export);
BENCHMARK(BM_VEC3_unitize_inline);
BENCHMARK(BM_MTX4_vec3_multiply_export);
BENCHMARK(BM_MTX4_vec3_multiply_inline);
BENCHMARK(BM_MTX4_multiply_export);
BENCHMARK(BM_MTX4_multiply_inline);
BENCHMARK_MAIN();
