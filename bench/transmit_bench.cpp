// Import of a transmit file that places one solid many times (nested
// located compounds: a block placed 6 x 6 x 6 x 6 x 6 x 6 x 2 = 93,312
// times, the whole file some 50 KB) through ZY_PART_import_xt_hidden, against
// the engine's plain read of the same file in this process (no child, no
// check: KN::read_transmit_plain).  ZY_TRANSMIT_BENCH_LEVELS takes fewer of
// the levels (1 to 7; default 7, all of them).  Each import goes into a new
// part, closed after it untimed.  Wall-clock time: the import's reader runs
// in a child process.  Then the part that holds the import is saved (its
// size: a solid placed many times is stored once, its placements as
// motions) and opened again.  The fastest of the iterations of each and the
// ratio import / plain read are printed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_part.h"

namespace {

std::vector<int> transmit_bench_copies() {
    std::vector<int> all = {6, 6, 6, 6, 6, 6, 2};
    const char* s = getenv("ZY_TRANSMIT_BENCH_LEVELS");
    const int n = s ? atoi(s) : 7;
    if (n >= 1 && n < 7) all.resize(static_cast<size_t>(n));
    return all;
}

struct TransmitWorkspace : BenchWorkspace {
    std::string file;
    int placements = 1;
    bool ok = false;
    TransmitWorkspace() : BenchWorkspace("zy_transmit_bench") {
        file = file_of("placements.brep");
        const std::vector<int> copies = transmit_bench_copies();
        for (int c : copies) placements *= c;
        const KN::Frame frame = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const double lengths[3] = {10, 20, 30};
        KN::write_transmit_placements(file, KN::make_block(frame, lengths).body, copies);
        ok = KN::read_transmit_plain(file) == placements;
        std::printf("%d placements of one block\n", placements);
    }
};

TransmitWorkspace& transmit_ws() {
    static TransmitWorkspace w;
    return w;
}

// The fastest run of each step, in seconds (0: none yet).
double g_plain = 0, g_import = 0, g_save = 0, g_reopen = 0;
long long g_part_bytes = 0;
void keep_fastest(double* best, double seconds) {
    if (*best == 0 || seconds < *best) *best = seconds;
}
double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_PlainRead(benchmark::State& state) {
    if (!transmit_ws().ok) return state.SkipWithError("the file was not made");
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (KN::read_transmit_plain(transmit_ws().file) != transmit_ws().placements)
            return state.SkipWithError("plain read failed");
        keep_fastest(&g_plain, seconds_since(t0));
    }
}

void BM_Import(benchmark::State& state) {
    if (!transmit_ws().ok) return state.SkipWithError("the file was not made");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zy_tag_t part = NULL_TAG;
        const std::string name = transmit_ws().file_of("import" + std::to_string(++round) + ".prt");
        if (ZY_PART_new(name.c_str(), ZY_PART_METRIC, &part) != 0) return state.SkipWithError("no part");
        state.ResumeTiming();
        int count = 0;
        zy_tag_t* bodies = nullptr;
        const auto t0 = std::chrono::steady_clock::now();
        const int rc = ZY_PART_import_xt_hidden(transmit_ws().file.c_str(), &count, &bodies);
        keep_fastest(&g_import, seconds_since(t0));
        state.PauseTiming();
        ZY_free(bodies);
        ZY_PART_close_all();
        state.ResumeTiming();
        if (rc != 0 || count != transmit_ws().placements) {
            std::printf("import: code %d, %d bodies\n", rc, count);
            return state.SkipWithError("import failed");
        }
    }
}

// The imported part saved, then opened again.
void BM_SaveAndReopen(benchmark::State& state) {
    if (!transmit_ws().ok) return state.SkipWithError("the file was not made");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zy_tag_t part = NULL_TAG;
        const std::string name = transmit_ws().file_of("saved" + std::to_string(++round) + ".prt");
        int count = 0;
        zy_tag_t* bodies = nullptr;
        if (ZY_PART_new(name.c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_PART_import_xt_hidden(transmit_ws().file.c_str(), &count, &bodies) != 0)
            return state.SkipWithError("no imported part");
        ZY_free(bodies);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        const int saved = ZY_PART_save();
        keep_fastest(&g_save, seconds_since(t0));
        state.PauseTiming();
        ZY_PART_close_all();
        struct stat st;
        if (saved != 0 || stat(name.c_str(), &st) != 0) return state.SkipWithError("save failed");
        g_part_bytes = st.st_size;
        state.ResumeTiming();
        ZY_PART_load_status_s ls;
        t0 = std::chrono::steady_clock::now();
        const int opened = ZY_PART_open(name.c_str(), &part, &ls);
        keep_fastest(&g_reopen, seconds_since(t0));
        state.PauseTiming();
        ZY_PART_free_load_status(&ls);
        ZY_PART_close_all();
        state.ResumeTiming();
        if (opened != 0) return state.SkipWithError("reopen failed");
    }
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SaveAndReopen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Real, [](const ZyTimesReporter&) {
        if (g_plain <= 0 || g_import <= 0) return;
        std::printf("\n%d placements, fastest runs: plain read %.1f ms, import %.1f ms, ratio %.1f\n",
                    transmit_ws().placements, g_plain * 1e3, g_import * 1e3, g_import / g_plain);
        if (g_save > 0)
            std::printf("save %.1f ms, part file %.1f kB, reopen %.1f ms\n", g_save * 1e3, g_part_bytes / 1e3,
                        g_reopen * 1e3);
    });
    return zy_bench_main(argc, argv, reporter);
}
