// A clearance run over 200 blocks (a 15 x 13 grid of 10-unit blocks 2
// apart, and 5 more blocks that each overlap one of the grid's) through the
// interface (ZY_NEWCLEAR_do_clearance_analysis on a dataset of every body)
// against the same kernel calls on the same solids made directly through
// kernel.h (KN::box of each, the pairs whose boxes meet, KN::min_distance of
// each and KN::common_volume at distance 0), in one run.  The ratio is of
// the fastest runs made in turns; the aim is at most 1.5.
//
// Then rows of 200 and 400 blocks with a clearance zone of 1, tight (2
// apart: no neighbour within the zone) and loose (6 apart), a tenth of them
// pushed into a neighbour, against a direct program that sets aside the
// pairs whose boxes are more than the zone apart and measures the others
// the same way (aim: at most 1.3).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "clearance_blocks.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "workspace.h"
#include "zy_clear.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

namespace {

struct Workspace : BenchWorkspace {
    zy_tag_t dataset = NULL_TAG;
    std::vector<KN::Entity> solids;
    bool ok = false;
    Workspace() : BenchWorkspace("zy_clearance_bench") {
        zy_tag_t part = NULL_TAG;
        std::vector<zy_tag_t> bodies;
        if (!zy_bench_clearance_blocks(dir + "/blocks.prt", &part, &bodies)) return;
        for (zy_tag_t body : bodies) solids.push_back(KN::body_entity(FEAT_ask_body_shape(body)));
        if (ZY_NEWCLEAR_create_dataset(part, "All", &dataset) != 0) return;
        ok = ZY_NEWCLEAR_do_clearance_analysis(dataset) == 0;
        int n = 0;
        ZY_NEWCLEAR_count_interferences(dataset, &n);
        std::printf("%zu blocks: %d interferences\n", solids.size(), n);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

long run_interface() {
    int n = 0;
    ZY_NEWCLEAR_do_clearance_analysis(ws().dataset);
    ZY_NEWCLEAR_count_interferences(ws().dataset, &n);
    return n;
}

// The same kernel work, by hand: boxes, the pairs whose boxes are within
// the zone, the least distance of each and the common volume of those that
// meet; the count of pairs within the zone.
long run_direct(const std::vector<KN::Entity>& s, double zone) {
    std::vector<std::array<double, 6>> boxes(s.size());
    for (size_t i = 0; i < s.size(); ++i) KN::box(s[i], nullptr, false, boxes[i].data());
    long found = 0;
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j) {
            const auto &a = boxes[i], &b = boxes[j];
            bool apart = false;
            for (int k = 0; k < 3 && !apart; ++k) apart = a[k] - zone > b[3 + k] || b[k] - zone > a[3 + k];
            if (apart) continue;
            double pa[3], pb[3];
            const double d = KN::min_distance(s[i], s[j], pa, pb);
            if (d <= KN_distance_tolerance) KN::common_volume(s[i], s[j]);
            found += d <= zone + KN_distance_tolerance;
        }
    return found;
}

long run_kernel() { return run_direct(ws().solids, 0); }

double g_best_interface_ns = 0, g_best_kernel_ns = 0;

void BM_ClearanceInTurns(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("the blocks were not built");
        return;
    }
    zy_bench_in_turns(state, run_interface, run_kernel, &g_best_interface_ns, &g_best_kernel_ns);
}

BENCHMARK(BM_ClearanceInTurns)->Unit(benchmark::kMillisecond)->MinTime(2);

// --- Rows with a zone ----------------------------------------------------------------------

constexpr double kZone = 1.0;

struct Row {
    Row(const char* l, int n, double g) : layout(l), count(n), gap(g) {}
    const char* layout;
    int count;
    double gap;
    zy_tag_t dataset = NULL_TAG;
    std::vector<KN::Entity> solids;
    int interferences = 0, measured = 0;
    double best_interface = 0, best_direct = 0;
    bool ok = false;
};

std::vector<Row>& rows() {
    static std::vector<Row> r{{"tight", 200, 2.0}, {"loose", 200, 6.0}, {"tight", 400, 2.0}, {"loose", 400, 6.0}};
    return r;
}

void build(Row& r, int index) {
    zy_tag_t part = NULL_TAG, zone = NULL_TAG;
    std::vector<zy_tag_t> bodies;
    const std::string file = ws().dir + "/rows" + std::to_string(index) + ".prt";
    if (!zy_bench_clearance_rows(file, r.count, r.gap, &part, &bodies)) return;
    for (zy_tag_t body : bodies) r.solids.push_back(KN::body_entity(FEAT_ask_body_shape(body)));
    if (ZY_NEWCLEAR_create_dataset(part, "Rows", &r.dataset) != 0 || ZY_MODL_create_exp_tag("zone=1", &zone) != 0 ||
        ZY_NEWCLEAR_set_default_clear_zone(r.dataset, zone) != 0 || ZY_NEWCLEAR_do_clearance_analysis(r.dataset) != 0)
        return;
    ZY_NEWCLEAR_summary_t s{};
    ZY_NEWCLEAR_ask_results(r.dataset, &s);
    r.interferences = s.words[10];
    r.measured = s.words[5];
    r.ok = true;
}

void BM_ClearanceRowsInTurns(benchmark::State& state) {
    Row& r = rows()[static_cast<size_t>(state.range(0))];
    if (!r.ok) {
        state.SkipWithError("the rows were not built");
        return;
    }
    zy_bench_in_turns(
        state,
        [&] {
            int n = 0;
            ZY_NEWCLEAR_do_clearance_analysis(r.dataset);
            ZY_NEWCLEAR_count_interferences(r.dataset, &n);
            return static_cast<long>(n);
        },
        [&] { return run_direct(r.solids, kZone); }, &r.best_interface, &r.best_direct);
}

BENCHMARK(BM_ClearanceRowsInTurns)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_best_kernel_ns > 0)
                std::printf("fastest runs in turns: interface %.3f ms, kernel %.3f ms; interface / kernel: %.2f (aim: "
                            "at most 1.5)\n",
                            g_best_interface_ns / 1e6, g_best_kernel_ns / 1e6, g_best_interface_ns / g_best_kernel_ns);
            std::printf("\nzone 1: bodies, layout, interferences, pairs measured, run ms, direct ms, run / direct "
                        "(aim: at most 1.3)\n");
            for (const Row& r : rows())
                if (r.best_direct > 0)
                    std::printf("%5d  %-5s  %4d  %5d  %9.3f  %9.3f  %.2f\n", r.count, r.layout, r.interferences,
                                r.measured, r.best_interface / 1e6, r.best_direct / 1e6,
                                r.best_interface / r.best_direct);
        },
        [] {
            ws();
            for (size_t i = 0; i < rows().size(); ++i) build(rows()[i], static_cast<int>(i));
        });
}
