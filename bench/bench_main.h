// The main of a benchmark program that ends with a table of its own;
// `before` runs once before the runs (a warm-up), when given.
#pragma once
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The thread's CPU time in nanoseconds (the machine is shared: wall time is
// noisy).
inline double zy_bench_cpu_ns() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

// The wall clock in nanoseconds: for work that runs outside this thread
// (the engine's operations in the worker server).
inline double zy_bench_wall_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

// Runs `a` then `b` once per iteration, keeping the fastest CPU time of
// each in *best_a and *best_b (0: none yet): on a shared machine the load
// changes between two benchmarks, so a ratio is taken of runs in turns.
template <class A, class B>
void zy_bench_in_turns(benchmark::State& state, A a, B b, double* best_a, double* best_b) {
    long n = 0;
    for (auto _ : state) {
        double t0 = zy_bench_cpu_ns();
        n += a();
        const double ta = zy_bench_cpu_ns() - t0;
        t0 = zy_bench_cpu_ns();
        n += b();
        const double tb = zy_bench_cpu_ns() - t0;
        if (*best_a == 0 || ta < *best_a) *best_a = ta;
        if (*best_b == 0 || tb < *best_b) *best_b = tb;
    }
    benchmark::DoNotOptimize(n);
}

inline int zy_bench_main(int argc, char** argv, benchmark::BenchmarkReporter& reporter, void (*before)() = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (before) before();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// Growth benchmarks: the fastest whole run of each size (CPU ns, over its
// iterations), and their table: the time per item and the growth of the
// whole as the size doubles (2: linear).
inline std::map<int, double>& zy_bench_best_by_size() {
    static std::map<int, double> best;
    return best;
}

// One size of a growth benchmark: `work` timed once per iteration, with
// `before` and `after` around it untimed (`after` runs whatever `work`
// answered, to clean up); the answer is the fastest CPU time of `work` (or
// by the clock given), or 0 when any of them answered false (the run then
// ends with `failure`).
template <class Before, class Work, class After>
double zy_bench_fastest(benchmark::State& state, Before before, Work work, After after, const char* failure,
                        double (*clock)() = zy_bench_cpu_ns) {
    double best = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = before();
        state.ResumeTiming();
        const double t0 = clock();
        const bool done = ready && work();
        const double spent = clock() - t0;
        state.PauseTiming();
        const bool clean = after();
        state.ResumeTiming();
        if (!done || !clean) {
            state.SkipWithError(failure);
            return 0;
        }
        if (best == 0 || spent < best) best = spent;
    }
    return best;
}
// The table of a program with more than one growth benchmark: `best` is
// that benchmark's fastest run by size.
inline void zy_bench_growth_table(const char* items, const std::vector<int>& sizes, double unit_ns,
                                  const char* unit, std::map<int, double>& best) {
    std::printf("%-10s %12s %8s\n", items, "per item", "growth");
    double last = 0;
    for (int n : sizes) {
        const double all = best[n];
        if (all <= 0) continue;
        if (last > 0)
            std::printf("%-10d %9.0f %s %8.2f\n", n, all / n / unit_ns, unit, all / last);
        else
            std::printf("%-10d %9.0f %s %8s\n", n, all / n / unit_ns, unit, "");
        last = all;
    }
}
inline void zy_bench_growth_table(const char* items, const std::vector<int>& sizes, double unit_ns,
                                  const char* unit) {
    zy_bench_growth_table(items, sizes, unit_ns, unit, zy_bench_best_by_size());
}

// The console report, then the program's own table: the reporter keeps the
// time per iteration of every benchmark that ran, in nanoseconds whatever
// unit it was shown in, by its full name ("BM_Path/10000", "BM_Clone/real_time").
class ZyTimesReporter : public benchmark::ConsoleReporter {
public:
    enum Clock { Real, Cpu };
    ZyTimesReporter(Clock clock, std::function<void(const ZyTimesReporter&)> table)
        : clock_(clock), table_(std::move(table)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            double t = clock_ == Real ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
            ns_[r.benchmark_name()] = t / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        table_(*this);
    }
    // Nanoseconds per iteration of the benchmark of that name; 0 when it did not run.
    double ns(const std::string& name) const {
        auto it = ns_.find(name);
        return it == ns_.end() ? 0 : it->second;
    }
    // The same of the first benchmark (by name) whose name holds `part`.
    double ns_of(const std::string& part) const {
        for (const auto& [name, t] : ns_)
            if (name.find(part) != std::string::npos) return t;
        return 0;
    }

private:
    Clock clock_;
    std::function<void(const ZyTimesReporter&)> table_;
    std::map<std::string, double> ns_;
};

// The main of a program whose table needs no reporter of its own: the
// console report, then `table`.
inline int zy_bench_main(int argc, char** argv, const std::function<void()>& table, void (*before)() = nullptr) {
    ZyTimesReporter reporter(ZyTimesReporter::Real, [&](const ZyTimesReporter&) { table(); });
    return zy_bench_main(argc, argv, reporter, before);
}
