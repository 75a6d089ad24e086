// Matching characteristics in a part library of 20,000 entries through
// ZY_EPLIB_match_charx_in_plib, against ROUTE_plib_entry_holds over the
// same entries directly (the records of the matches made alike), in one
// run.  The report ends with the fastest of each and their ratio (goal:
// under 1.3).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/route/part_place.h"
#include "host/route/stock.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_route.h"

namespace {

constexpr int kEntries = 20000;

struct Library {
    std::string dir;
    int handle = 0;
    Library() {
        char templ[] = "/tmp/zy_eplib_bench_XXXXXX";
        dir = mkdtemp(templ);
        std::ofstream f(dir + "/big.xml");
        f << "<part_library version=\"2\"><table name=\"ALL\"><column title=\"PART_NAME\" type=\"string\"/>"
             "<column title=\"SIZE\" type=\"int\"/>";
        for (int i = 0; i < kEntries; ++i)
            f << "<part><charx title=\"PART_NAME\" type=\"string\" value=\"" << (i % 10 ? "PIPE" : "ELBOW")
              << "\"/><charx title=\"SIZE\" type=\"int\" value=\"" << i % 50 << "\"/></part>";
        f << "</table></part_library>";
        f.close();
        ZY_initialize();
        HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", dir.c_str());
        int type = 0, nv = 0, nt = 0;
        char** views = nullptr;
        char** tables = nullptr;
        if (ZY_EPLIB_load_part_library("big.xml", 1, &handle, &type, &nv, &views, &nt, &tables) != 0) handle = 0;
        ZY_free_string_array(nv, views);
        ZY_free_string_array(nt, tables);
    }
    ~Library() {
        ZY_EPLIB_unload_part_library(handle);
        ZY_terminate();
        std::remove((dir + "/big.xml").c_str());
        std::remove(dir.c_str());
    }
};
Library& library() {
    static Library l;
    return l;
}

ZY_EPLIB_charx_t want[2];
TRX::Routing::CharxMap want_map;

// The same work in the host: the test, then the matching maps copied out
// as records, as the export hands them.
long match_directly() {
    const ROUTE_plib& lib = ROUTE_plib_named("big.xml");
    std::vector<const TRX::Routing::CharxMap*> found;
    for (const ROUTE_plib_entry& e : lib.entries)
        if (e.kind == "part" && ROUTE_plib_entry_holds(e, want_map)) found.push_back(&e.charx);
    auto* out = static_cast<ZY_EPLIB_part_lib_part_t*>(SM_alloc_persistent(found.size() * sizeof(ZY_EPLIB_part_lib_part_t)));
    for (size_t i = 0; i < found.size(); ++i) TRX::Routing::Routing_CopyUStringCharxMapToLegacy(*found[i], &out[i], false);
    long n = static_cast<long>(found.size());
    ROUTE_free_charx_array(static_cast<int>(n), out);
    return n;
}
long match_by_export() {
    int n = 0;
    ZY_EPLIB_part_lib_part_t* matches = nullptr;
    ZY_EPLIB_match_charx_in_plib(library().handle, 2, want, 0, &n, &matches);
    ZY_EPLIB_free_match_results(n, matches);
    return n;
}

double g_direct = 0, g_export = 0;
void BM_Match(benchmark::State& state) {
    if (!library().handle) return state.SkipWithError("the library did not load");
    std::memset(want, 0, sizeof want);
    want[0].type = ZY_EPLIB_CHARX_TYPE_STRING;
    std::strcpy(want[0].title, "PART_NAME");
    want[0].value.s_value = const_cast<char*>("ELBOW");
    want[1].type = ZY_EPLIB_CHARX_TYPE_INT;
    std::strcpy(want[1].title, "SIZE");
    want[1].value.i_value = 20;
    want_map.clear();
    TRX::Routing::Routing_CopyLegacyCharxToCharxMap(2, want, want_map);
    if (match_directly() != match_by_export()) return state.SkipWithError("the two disagree");
    zy_bench_in_turns(state, match_directly, match_by_export, &g_direct, &g_export);
}

}  // namespace

BENCHMARK(BM_Match)->Iterations(200)->UseRealTime();

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_direct > 0)
            std::printf("matching in %d entries, fastest: host %.3f ms, export %.3f ms, ratio %.3f (goal < 1.3)\n", kEntries,
                        g_direct / 1e6, g_export / 1e6, g_export / g_direct);
    });
}
