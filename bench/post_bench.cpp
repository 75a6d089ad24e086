// Result queries against the same prepared queries run directly on the
// result file, in one run, in turns: ZY_SF_POST_ask_id_result for every
// entity of a 1,000,000-value result, and the extremes (the smallest and
// largest values and the ten largest ids).  The ratios are printed at the
// end (goal: under 1.5).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/post/result_file.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_sf.h"

namespace {

constexpr int kValues = 1000000;
const SFPPR_result_type_t kType{SFPPR_QUANTITY_DISPLACEMENT, SFPPR_LOCATION_NODAL, SFPPR_DATA_VECTOR};

struct Results : BenchWorkspace {
    std::string file;
    int model = 0;
    sqlite3* db = nullptr;
    sqlite3_stmt *value = nullptr, *smallest = nullptr, *largest = nullptr;
    long long result_id = 0;
    bool ok = false;
    Results() : BenchWorkspace("zy_post_bench") {
        file = file_of("bench.zyrs");
        std::vector<int> ids(kValues);
        std::vector<double> values(kValues);
        for (int i = 0; i < kValues; ++i) {
            ids[i] = i + 1;
            values[i] = ((static_cast<long long>(i) * 7919) % kValues) * 1e-3;
        }
        SFPPR_FILE::Writer w;
        if (w.Begin(file) || w.AddCase(1, "c", 0) || w.AddIteration(1, 1, "i") ||
            w.AddValues({1, 1, kType, SFPPR_COMP_MAGNITUDE}, SFPPR_OBJECT_NODE, ids.data(), values.data(), kValues) ||
            w.Commit())
            return;
        if (ZY_SF_POST_initialize() || ZY_SF_POST_open_model(file.c_str(), nullptr, SFPPR_RESULT_FILE_ZYRS, &model) ||
            ZY_SF_POST_initialize_model(model))
            return;
        // The direct side: the same prepared statements on the same file.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return;
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);  // as the reader opens it
        sqlite3_prepare_v2(db, "SELECT value FROM vals WHERE result_id=? AND kind=? AND entity=?", -1, &value, nullptr);
        sqlite3_prepare_v2(db, "SELECT entity, value FROM vals WHERE result_id=? AND kind=? ORDER BY value ASC LIMIT ?",
                           -1, &smallest, nullptr);
        sqlite3_prepare_v2(db, "SELECT entity, value FROM vals WHERE result_id=? AND kind=? ORDER BY value DESC LIMIT ?",
                           -1, &largest, nullptr);
        sqlite3_stmt* id = nullptr;
        sqlite3_prepare_v2(db, "SELECT result_id FROM results LIMIT 1", -1, &id, nullptr);
        if (sqlite3_step(id) == SQLITE_ROW) result_id = sqlite3_column_int64(id, 0);
        sqlite3_finalize(id);
        ok = value && smallest && largest && result_id;
    }
    ~Results() {
        sqlite3_finalize(value);
        sqlite3_finalize(smallest);
        sqlite3_finalize(largest);
        sqlite3_close(db);
        if (model) ZY_SF_POST_close_model(model);
        ZY_SF_POST_terminate();
    }
};

Results& results() {
    static Results r;
    return r;
}

double g_id_interface = 0, g_id_direct = 0, g_ext_interface = 0, g_ext_direct = 0;

long interface_ids() {
    long sum = 0;
    float v = 0;
    for (int id = 1; id <= kValues; ++id) sum += ZY_SF_POST_ask_id_result(results().model, SFPPR_OBJECT_NODE, id, &v) == 0;
    return sum;
}

long direct_ids() {
    Results& r = results();
    long sum = 0;
    for (int id = 1; id <= kValues; ++id) {
        sqlite3_reset(r.value);
        sqlite3_bind_int64(r.value, 1, r.result_id);
        sqlite3_bind_int(r.value, 2, SFPPR_OBJECT_NODE);
        sqlite3_bind_int(r.value, 3, id);
        if (sqlite3_step(r.value) == SQLITE_ROW) {
            const float v = static_cast<float>(sqlite3_column_double(r.value, 0));
            benchmark::DoNotOptimize(v);
            ++sum;
        }
    }
    return sum;
}

long interface_extremes() {
    SFPPR_result_type_loc_t loc{};
    double lo = 0, hi = 0;
    int ids[10];
    float values[10];
    return ZY_SF_POST_ask_extreme_results(results().model, &loc, &lo, &hi) == 0 &&
           ZY_SF_POST_ask_extreme_id_results(results().model, SFPPR_MAX, SFPPR_OBJECT_NODE, 10, ids, values) == 0;
}

// One statement run to its end: the rows it gave.
long direct_rows(sqlite3_stmt* st, long long result_id, int kind, int limit) {
    long n = 0;
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, result_id);
    sqlite3_bind_int(st, 2, kind);
    sqlite3_bind_int(st, 3, limit);
    while (sqlite3_step(st) == SQLITE_ROW) ++n;
    return n;
}

long direct_extremes() {
    Results& r = results();
    long n = 0;
    for (int kind : {SFPPR_OBJECT_NODE, SFPPR_OBJECT_ELEMENT})
        n += direct_rows(r.smallest, r.result_id, kind, 1) + direct_rows(r.largest, r.result_id, kind, 1);
    return n + direct_rows(r.largest, r.result_id, SFPPR_OBJECT_NODE, 10);
}

void BM_IdResults(benchmark::State& state) {
    if (!results().ok) {
        state.SkipWithError("no result file");
        return;
    }
    zy_bench_in_turns(state, interface_ids, direct_ids, &g_id_interface, &g_id_direct);
    state.SetItemsProcessed(state.iterations() * kValues * 2);
}

void BM_Extremes(benchmark::State& state) {
    if (!results().ok) {
        state.SkipWithError("no result file");
        return;
    }
    zy_bench_in_turns(state, interface_extremes, direct_extremes, &g_ext_interface, &g_ext_direct);
}

BENCHMARK(BM_IdResults)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Extremes)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\nid results, 1,000,000 values: interface %.1f ms, direct %.1f ms, ratio %.2f (goal < 1.5)\n",
                    g_id_interface / 1e6, g_id_direct / 1e6, g_id_direct > 0 ? g_id_interface / g_id_direct : 0);
        std::printf("extremes: interface %.1f us, direct %.1f us, ratio %.2f (goal < 1.5)\n", g_ext_interface / 1e3,
                    g_ext_direct / 1e3, g_ext_direct > 0 ? g_ext_interface / g_ext_direct : 0);
    });
}
