// The automatic midsurface of a plate carrying ribs (10 thick, ribs 4 wide
// and 20 high: one pair of the plate's faces and one per rib), filled
// through ZY_MODL_auto_midsrf_feature_w_opts (the feature made, its pairs
// found and each pair's feature built), against KN::mid_sheet of the same
// face pairs called directly, in one run, for 25, 50 and 100 ribs.  Each
// figure is the fastest iteration's processor time; the table gives the
// interface / kernel ratio (aim: under 2 at 50 ribs: the pair search adds
// little to the sheets) and the growth of each as the ribs double (about 2:
// the search is not quadratic in the faces beyond its box sweep).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/feat/midsrf_auto.h"
#include "host/kernel/kernel.h"
#include "host/kernel/midsheet.h"
#include "host/topo/topo.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_midsrf.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace {

constexpr double kRibPitch = 12, kRibWidth = 4, kRibHeight = 20, kPlateThick = 10, kPlateWidth = 100;
const std::vector<int> kRibCounts = {25, 50, 100};

// One part per size, all in one workspace (the interface starts once).
struct RibPart {
    zy_tag_t part = NULL_TAG, body = NULL_TAG;
    bool ok = false;
};

struct RibWorkspace : BenchWorkspace {
    std::map<int, RibPart> parts;
    RibWorkspace() : BenchWorkspace("zy_midsrf_bench") {}
    RibPart& of(int ribs) {
        RibPart& r = parts[ribs];
        if (r.part == NULL_TAG) build(ribs, &r);
        return r;
    }
    void build(int ribs, RibPart* r) {
        const std::string file = file_of("ribs" + std::to_string(ribs) + ".prt");
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &r->part) != 0 || ZY_ASSEM_set_work_part(r->part) != 0) return;
        const std::string length = std::to_string(kRibPitch * ribs + 2 * kRibPitch);
        const std::string width = std::to_string(kPlateWidth), thick = std::to_string(kPlateThick);
        char* plate[3] = {const_cast<char*>(length.c_str()), const_cast<char*>(width.c_str()),
                          const_cast<char*>(thick.c_str())};
        double corner[3] = {0, 0, 0};
        zy_tag_t f = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, plate, &f) != 0 ||
            ZY_MODL_ask_feat_body(f, &r->body) != 0)
            return;
        const std::string rw = std::to_string(kRibWidth), rh = std::to_string(kRibHeight);
        for (int i = 0; i < ribs; ++i) {
            double c[3] = {kRibPitch * (i + 1), 0, kPlateThick};
            char* e[3] = {const_cast<char*>(rw.c_str()), const_cast<char*>(width.c_str()), const_cast<char*>(rh.c_str())};
            if (ZY_MODL_create_block(ZY_SIGN_UNITE, r->body, c, e, &f) != 0) return;
        }
        r->ok = true;
    }
};

RibPart& ws(int ribs) {
    static RibWorkspace w;
    return w.of(ribs);
}

std::map<int, double> g_interface, g_kernel;

void keep(std::map<int, double>& best, int n, double t0) {
    const double t = zy_bench_cpu_ns() - t0;
    double& b = best[n];
    if (b == 0 || t < b) b = t;
}

void BM_AutoMidsurface(benchmark::State& state) {
    const int ribs = static_cast<int>(state.range(0));
    RibPart& w = ws(ribs);
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(0, "midsurface bench", &mark);
        state.ResumeTiming();
        const double t0 = zy_bench_cpu_ns();
        zy_tag_t m = NULL_TAG;
        if (ZY_MODL_create_midsrf_feature(w.body, &m) != 0 ||
            ZY_MODL_auto_midsrf_feature_w_opts(m, 0, kPlateThick) != 0)
            state.SkipWithError("the fill failed");
        keep(g_interface, ribs, t0);
        state.PauseTiming();
        zy_list_p_t l = nullptr;
        int count = 0;
        ZY_MODL_ask_midsrf_parms(m, &l);
        ZY_MODL_ask_list_count(l, &count);
        ZY_MODL_delete_list(&l);
        if (count != ribs + 2) state.SkipWithError("not one pair per rib and one of the plate");
        ZY_UNDO_undo_to_mark(mark, nullptr);
        ZY_UNDO_delete_mark(mark, nullptr);
        state.ResumeTiming();
    }
}

// The same pairs' sheets by the kernel directly.
void BM_KernelMidSheets(benchmark::State& state) {
    const int ribs = static_cast<int>(state.range(0));
    RibPart& w = ws(ribs);
    if (!w.ok) {
        state.SkipWithError("the part was not built");
        return;
    }
    const TOPO_body& b = TOPO_ask_body(w.body);
    const KN::Topology t = b.topology;
    const std::vector<MIDSRF_found_pair> pairs = MIDSRF_find_pairs(t, kPlateThick);
    if (static_cast<int>(pairs.size()) != ribs + 1) {
        state.SkipWithError("not one pair per rib and one of the plate");
        return;
    }
    for (auto _ : state) {
        const double t0 = zy_bench_cpu_ns();
        for (const MIDSRF_found_pair& p : pairs) {
            KN::Result r = KN::mid_sheet(t, p.side_1.front(), t, p.side_2.front());
            benchmark::DoNotOptimize(r);
        }
        keep(g_kernel, ribs, t0);
    }
}

// Size by size, so that each part is built once.
BENCHMARK(BM_AutoMidsurface)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelMidSheets)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoMidsurface)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelMidSheets)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoMidsurface)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KernelMidSheets)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nfastest runs (CPU): ribs, interface, kernel, interface / kernel, growth of each\n");
        double last_i = 0, last_k = 0;
        for (int n : kRibCounts) {
            const double i = g_interface[n], k = g_kernel[n];
            if (i <= 0 || k <= 0) continue;
            std::printf("  %4d %10.2f ms %10.2f ms %7.2f", n, i / 1e6, k / 1e6, i / k);
            if (last_i > 0) std::printf(" %7.2f %7.2f", i / last_i, k / last_k);
            std::printf("\n");
            last_i = i;
            last_k = k;
        }
    });
}
