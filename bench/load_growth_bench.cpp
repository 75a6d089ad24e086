// Loading n distinct part files into one new assembly, one instance of each
// (ZY_ASSEM_add_part_to_assembly), for n from 250 to 2,000: each load finds
// whether its file is loaded already through the part layer's index of
// loaded parts (by absolute name, then by device and inode), so its cost
// does not grow with the parts loaded before it.  Then a parts list of such
// an assembly (a quantity and a callout column) made by its first update,
// ZY_PLIST_update, one row per part.  And n new parts saved into one
// folder.  After the runs a table gives, for each, the time per part in
// nanoseconds (the fastest iteration, CPU time) and the growth of the whole
// as n doubles (2: linear).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "parts_list.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_plist.h"
#include "zy_tabnot.h"

namespace {

const std::vector<int> kLoadGrowthSizes = {250, 500, 1000, 2000};

struct Workspace : BenchWorkspace {
    int made = 0, serial = 0;
    Workspace() : BenchWorkspace("zy_load_growth_bench") {}
    std::string leaf(int i) const { return file_of("leaf" + std::to_string(i) + ".prt"); }
    // The first n leaf files on disk.
    bool leaves(int n) {
        for (; made < n; ++made) {
            zy_tag_t p = NULL_TAG;
            if (ZY_PART_new(leaf(made).c_str(), ZY_PART_METRIC, &p) != 0 || ZY_PART_save() != 0) return false;
            if (ZY_PART_close_all() != 0) return false;
        }
        return true;
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

bool load_growth_add_all(zy_tag_t top, int n) {
    const double csys[6] = {1, 0, 0, 0, 1, 0};
    for (int i = 0; i < n; ++i) {
        const double origin[3] = {double(i), 0, 0};
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls{};
        const int rc = ZY_ASSEM_add_part_to_assembly(top, ws().leaf(i).c_str(), "", "", origin, csys, 1, &inst, &ls);
        ZY_PART_free_load_status(&ls);
        if (rc != 0 || inst == NULL_TAG) return false;
    }
    return true;
}

bool load_growth_plist(zy_tag_t* plist) {
    ZY_PLIST_prefs_t prefs{};
    if (ZY_PLIST_ask_default_prefs(&prefs) != 0) return false;
    ZY_free(prefs.start_callout);
    ZY_free(prefs.text_1);
    ZY_free(prefs.text_2);
    ZY_free(prefs.text_3);
    ZY_free(prefs.section_prefs.continuation_note_text);
    prefs.start_callout = const_cast<char*>("1");
    prefs.text_1 = prefs.text_2 = prefs.text_3 = nullptr;
    prefs.section_prefs.continuation_note_text = nullptr;
    const double origin[3] = {0, 0, 0};
    return ZY_PLIST_create(&prefs, origin, plist) == 0 && zy_bench_add_callout_and_quantity(*plist);
}

// Fastest CPU times by phase and size.
std::map<std::string, std::map<int, double>> g_load_growth;

void BM_LoadComponents(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!ws().leaves(n)) return state.SkipWithError("the part files were not made");
    zy_tag_t top = NULL_TAG;
    const double best = zy_bench_fastest(
        state,
        [&] {
            const std::string file = ws().file_of("top" + std::to_string(++ws().serial) + ".prt");
            return ZY_PART_new(file.c_str(), ZY_PART_METRIC, &top) == 0;
        },
        [&] { return load_growth_add_all(top, n); }, [] { return ZY_PART_close_all() == 0; }, "a load failed");
    if (best > 0) g_load_growth["components added (ZY_ASSEM_add_part_to_assembly)"][n] = best;
}
BENCHMARK(BM_LoadComponents)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The assembly of each size, made once; a new list for each run of the update.
std::map<int, zy_tag_t> g_load_growth_tops;

void BM_UpdatePartsList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!ws().leaves(n)) return state.SkipWithError("the part files were not made");
    if (!g_load_growth_tops.count(n)) {
        ZY_PART_close_all();
        zy_tag_t top = NULL_TAG;
        const std::string file = ws().file_of("list" + std::to_string(n) + ".prt");
        if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &top) != 0 || !load_growth_add_all(top, n))
            return state.SkipWithError("the assembly was not made");
        g_load_growth_tops.clear();
        g_load_growth_tops[n] = top;
    }
    zy_tag_t plist = NULL_TAG;
    const double best = zy_bench_fastest(
        state, [&] { return load_growth_plist(&plist); },
        [&] {
            int rows = 0;
            return ZY_PLIST_update(plist) == 0 && ZY_TABNOT_ask_nm_rows(plist, &rows) == 0 && rows == n;
        },
        [&] { return ZY_OBJ_delete_object(plist) == 0; }, "the parts list failed");
    if (best > 0) g_load_growth["parts list made (ZY_PLIST_update)"][n] = best;
}
BENCHMARK(BM_UpdatePartsList)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

// n new parts saved into one new folder (ZY_PART_new, ZY_PART_save): a
// save's look for the temporaries killed saves left beside its file does
// not list the whole folder each time, so its cost does not grow with the
// files saved there before it.
void BM_SavePartsIntoOneFolder(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string folder;
    const double best = zy_bench_fastest(
        state,
        [&] {
            folder = ws().file_of("saves" + std::to_string(++ws().serial));
            return ::mkdir(folder.c_str(), 0700) == 0;
        },
        [&] {
            for (int i = 0; i < n; ++i) {
                zy_tag_t p = NULL_TAG;
                const std::string file = folder + "/p" + std::to_string(i) + ".prt";
                if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &p) != 0 || ZY_PART_save() != 0 ||
                    ZY_PART_close_all() != 0)
                    return false;
            }
            return true;
        },
        [] { return true; }, "a save failed");
    if (best > 0) g_load_growth["parts saved into one folder (ZY_PART_save)"][n] = best;
}
BENCHMARK(BM_SavePartsIntoOneFolder)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        for (const auto& [phase, best] : g_load_growth) {
            std::printf("\n%s: CPU time per part (fastest iteration), growth as n doubles\n", phase.c_str());
            zy_bench_best_by_size() = best;
            zy_bench_growth_table("parts", kLoadGrowthSizes, 1, "ns");
        }
    });
}
