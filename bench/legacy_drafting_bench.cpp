// Legacy dimensions against the drafting module's: parallel dimensions,
// one per line, made through zy5530 (blank-padded fixed-length text, split
// and packed, read back by the dimension door) and through
// ZY_DRF_create_parallel_dim, in turns in one run; each round's dimensions
// are deleted untimed.  500 and 1,000 dimensions: the time per dimension and
// the growth of the whole as the count doubles; the legacy / module ratio
// at 1,000 (aim: under 1.3, the legacy door adding only the packing).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_legacy_drf.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace {

constexpr int kLdrfBenchMost = 1000;

struct LdrfBenchWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    std::vector<zy_tag_t> lines;
    bool ok = false;
    LdrfBenchWorkspace() : BenchWorkspace("zy_legacy_drafting_bench") {
        if (ZY_PART_new(file_of("ldrf.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        for (int i = 0; i < kLdrfBenchMost; ++i) {
            ZY_CURVE_line_t l = {{0, 2.0 * i, 0}, {30, 2.0 * i + 40, 0}};
            zy_tag_t line = NULL_TAG;
            if (ZY_CURVE_create_line(&l, &line) != 0) return;
            lines.push_back(line);
        }
        ok = true;
    }
};

LdrfBenchWorkspace& ldrf_ws() {
    static LdrfBenchWorkspace w;
    return w;
}

// The dimensions made, to delete after the round.
std::vector<zy_tag_t> g_ldrf_made;

void ldrf_clear() {
    if (!g_ldrf_made.empty()) ZY_OBJ_delete_array_of_objects(static_cast<int>(g_ldrf_made.size()), g_ldrf_made.data(), nullptr);
    g_ldrf_made.clear();
}

long ldrf_legacy(int count) {
    char main_text[20], appended[16];
    std::fill(main_text, main_text + sizeof main_text, ' ');
    std::fill(appended, appended + sizeof appended, ' ');
    const int kind = 3, end = 1, start = 1, last = 2, none = 0;
    long made = 0;
    for (int i = 0; i < count; ++i) {
        const zy_tag_t line = ldrf_ws().lines[static_cast<size_t>(i)];
        const double at[3] = {10, 2.0 * i + 60, 0};
        zy_tag_t d = NULL_TAG;
        zy5530(&kind, &line, &end, &start, &line, &end, &last, main_text, &none, appended, at, &d,
               sizeof main_text, sizeof appended);
        if (d != NULL_TAG) {
            g_ldrf_made.push_back(d);
            ++made;
        }
    }
    return made;
}

long ldrf_module(int count) {
    ZY_DRF_dim_text_s text{nullptr, 0, nullptr};
    long made = 0;
    for (int i = 0; i < count; ++i) {
        ZY_DRF_object_s a, b;
        ZY_DRF_init_object_structure(&a);
        ZY_DRF_init_object_structure(&b);
        a.object_tag = b.object_tag = ldrf_ws().lines[static_cast<size_t>(i)];
        b.assoc_modifier = ZY_DRF_LAST_END_POINT;
        double at[3] = {10, 2.0 * i + 60, 0};
        zy_tag_t d = NULL_TAG;
        if (ZY_DRF_create_parallel_dim(&a, &b, &text, at, &d) == 0) {
            g_ldrf_made.push_back(d);
            ++made;
        }
    }
    return made;
}

struct LdrfBest {
    double legacy = 0, module = 0;
};
std::map<int, LdrfBest> g_ldrf_best;

void BM_LegacyAndModuleInTurns(benchmark::State& state) {
    if (!ldrf_ws().ok) {
        state.SkipWithError("the lines were not made");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    LdrfBest& best = g_ldrf_best[count];
    for (auto _ : state) {
        double t0 = zy_bench_cpu_ns();
        const long a = ldrf_legacy(count);
        const double ta = zy_bench_cpu_ns() - t0;
        state.PauseTiming();
        ldrf_clear();
        state.ResumeTiming();
        t0 = zy_bench_cpu_ns();
        const long b = ldrf_module(count);
        const double tb = zy_bench_cpu_ns() - t0;
        state.PauseTiming();
        ldrf_clear();
        state.ResumeTiming();
        if (a != count || b != count) {
            state.SkipWithError("a dimension was not made");
            return;
        }
        if (best.legacy == 0 || ta < best.legacy) best.legacy = ta;
        if (best.module == 0 || tb < best.module) best.module = tb;
    }
}

BENCHMARK(BM_LegacyAndModuleInTurns)->Arg(500)->Arg(kLdrfBenchMost)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            std::printf("\nparallel dimensions, fastest in turns (CPU):\n");
            double previous = 0;
            for (const auto& [count, best] : g_ldrf_best) {
                if (best.module <= 0) continue;
                std::printf("  %5d: zy5530 %.2f ms (%.1f us each), module %.2f ms; legacy / module %.2f", count,
                            best.legacy / 1e6, best.legacy / 1e3 / count, best.module / 1e6,
                            best.legacy / best.module);
                if (previous > 0) std::printf("; zy5530 growth on doubling %.2f", best.legacy / previous);
                std::printf("\n");
                previous = best.legacy;
            }
            const auto it = g_ldrf_best.find(kLdrfBenchMost);
            if (it != g_ldrf_best.end() && it->second.module > 0)
                std::printf("1,000 dimensions: legacy / module %.2f (aim: under 1.3)\n",
                            it->second.legacy / it->second.module);
        },
        [] { ldrf_ws(); });
}
