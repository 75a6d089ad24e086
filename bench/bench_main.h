// The main of a benchmark program whose reporter adds a table after the
// runs; `before` runs once before them (a warm-up), when given.
#pragma once
#include <benchmark/benchmark.h>

inline int zy_bench_main(int argc, char** argv, benchmark::BenchmarkReporter& reporter, void (*before)() = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (before) before();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
