// Updating a parts list: ZY_PLIST_update of a list over an assembly of n
// components (ten parts, each placed n / 10 times; a quantity column and a
// callout column), the rows made again from the occurrence tree, against
// walking the occurrence tree through the host directly and counting the
// components of each part, for n = 1,000, 2,000 and 4,000.  In one run; the
// fastest runs made in turns, their ratio at 2,000 components (aim: under
// 3) and the growth of the interface's time as n doubles.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "parts_list.h"
#include "host/assy/assy.h"
#include "host/sm/sm.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_plist.h"
#include "zy_tabnot.h"

namespace {

constexpr int kParts = 10;

struct Assembly {
    zy_tag_t top = NULL_TAG, plist = NULL_TAG;
};

struct Workspace : BenchWorkspace {
    std::map<int, Assembly> made;
    bool leaves = false;
    Workspace() : BenchWorkspace("zy_plist_bench") {}
    bool make_leaves() {
        if (leaves) return true;
        for (int i = 0; i < kParts; ++i) {
            zy_tag_t p = NULL_TAG;
            if (ZY_PART_new(file_of("leaf" + std::to_string(i) + ".prt").c_str(), ZY_PART_METRIC, &p) != 0 ||
                ZY_PART_save() != 0)
                return false;
        }
        return leaves = true;
    }
    Assembly* of(int n) {
        auto it = made.find(n);
        if (it != made.end()) return it->second.plist ? &it->second : nullptr;
        Assembly& a = made[n];
        if (!make_leaves()) return nullptr;
        if (ZY_PART_new(file_of("top" + std::to_string(n) + ".prt").c_str(), ZY_PART_METRIC, &a.top) != 0)
            return nullptr;
        const double csys[6] = {1, 0, 0, 0, 1, 0};
        for (int i = 0; i < n; ++i) {
            const double origin[3] = {double(i), 0, 0};
            zy_tag_t inst = NULL_TAG;
            ZY_PART_load_status_s ls{};
            const std::string leaf = file_of("leaf" + std::to_string(i % kParts) + ".prt");
            const std::string name = "C" + std::to_string(i);
            const int rc = ZY_ASSEM_add_part_to_assembly(a.top, leaf.c_str(), "", name.c_str(), origin, csys, 1, &inst, &ls);
            ZY_PART_free_load_status(&ls);
            if (rc != 0) return nullptr;
        }
        ZY_PLIST_prefs_t prefs{};
        if (ZY_PLIST_ask_default_prefs(&prefs) != 0) return nullptr;
        ZY_free(prefs.start_callout);
        ZY_free(prefs.text_1);
        ZY_free(prefs.text_2);
        ZY_free(prefs.text_3);
        ZY_free(prefs.section_prefs.continuation_note_text);
        prefs = ZY_PLIST_prefs_t{prefs.section_prefs, 1, 1, 0, const_cast<char*>("1"), 0, 0, nullptr, nullptr, nullptr,
                                 0, 0, 0, 0, 0};
        prefs.section_prefs.continuation_note_text = nullptr;
        const double origin[3] = {0, 0, 0};
        zy_tag_t plist = NULL_TAG;
        if (ZY_PLIST_create(&prefs, origin, &plist) != 0) return nullptr;
        if (!zy_bench_add_callout_and_quantity(plist)) return nullptr;
        if (ZY_PLIST_update(plist) != 0) return nullptr;
        a.plist = plist;
        return &a;
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

int update_interface(const Assembly& a) { return ZY_PLIST_update(a.plist) == 0 ? 1 : 0; }

int count_direct(const Assembly& a) {
    std::map<tag_t, int> counts;
    int n = 0;
    tag_t* occs = OCC_ask_children_of_part_occ(ASSY_ask_root_occurrence(a.top), 1, &n);
    for (int i = 0; i < n; ++i) ++counts[OCC_ask_prototype_of_occ(occs[i])];
    SM_free(occs);
    return static_cast<int>(counts.size());
}

// Fastest CPU times by size: the update, the walk.
std::map<int, std::pair<double, double>> g_best;

void BM_UpdateInTurns(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Assembly* a = ws().of(n);
    if (!a) {
        state.SkipWithError("the assembly was not made");
        return;
    }
    ZY_PART_set_display_part(a->top);
    std::pair<double, double>& best = g_best[n];
    zy_bench_in_turns(
        state, [&] { return update_interface(*a); }, [&] { return count_direct(*a); }, &best.first, &best.second);
}

BENCHMARK(BM_UpdateInTurns)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            std::printf("\n");
            for (const auto& [n, best] : g_best)
                if (best.second > 0)
                    std::printf("%d components: ZY_PLIST_update %.3f ms, the walk and count %.3f ms, ratio %.2f%s\n", n,
                                best.first / 1e6, best.second / 1e6, best.first / best.second,
                                n == 2000 ? " (aim: under 3)" : "");
            for (int n : {1000, 2000})
                if (g_best.count(n) && g_best.count(2 * n) && g_best[n].first > 0)
                    std::printf("growth as the components double from %d: %.2f\n", n,
                                g_best[2 * n].first / g_best[n].first);
        },
        [] { ws(); });
}
