// Listing the 10,000 symbols of a symbol-font file through the interface
// (ZY_DRF_ask_symbol_data_from_name: the file read whole and bounded, its
// identity and schema checked, every row checked, the names and records
// handed out and freed) timed against reading the same rows with SQLite
// directly (open the file, select every row, copy names and values), in
// turns in one run; the ratio of the fastest runs is printed at the end
// (aim: under 3), with the growth as the symbols double (5,000 against
// 10,000, both through the interface).  The files are written with SQLite
// in the format of host/annot/symbol_font_file.h, 24 stroke words a symbol.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_drf_symbol.h"

namespace {

constexpr int kSymbols = 10000;

bool write_font(const std::string& path, int count) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    bool ok = sqlite3_exec(db,
                           "PRAGMA application_id = 1515803462;"
                           "BEGIN;"
                           "CREATE TABLE identity (format TEXT NOT NULL, version INTEGER NOT NULL);"
                           "INSERT INTO identity VALUES ('zyhost symbol font', 1);"
                           "CREATE TABLE symbol (name TEXT PRIMARY KEY, anchor_x INTEGER NOT NULL,"
                           " anchor_y INTEGER NOT NULL, factor REAL NOT NULL, length REAL NOT NULL,"
                           " unit REAL NOT NULL, strokes BLOB NOT NULL);",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO symbol VALUES (?1, ?2, ?3, 1.0, 100.0, 0.1, ?4)", -1, &st,
                                  nullptr) == SQLITE_OK;
    std::vector<unsigned char> strokes(48);
    for (int i = 0; ok && i < count; ++i) {
        for (size_t k = 0; k < strokes.size(); k += 2) {
            const unsigned w = (k ? 0x8000u : 0u) | ((i + k) % 128) << 7 | (k * 5 % 128);
            strokes[k] = static_cast<unsigned char>(w & 0xFF);
            strokes[k + 1] = static_cast<unsigned char>(w >> 8);
        }
        char name[16];
        std::snprintf(name, sizeof name, "S%05d", i);
        sqlite3_bind_text(st, 1, name, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, i % 128);
        sqlite3_bind_int(st, 3, (i / 128) % 128);
        sqlite3_bind_blob(st, 4, strokes.data(), static_cast<int>(strokes.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

struct SymbolFontBenchWorkspace : BenchWorkspace {
    std::string full, half;
    bool ok = false;
    SymbolFontBenchWorkspace() : BenchWorkspace("zy_symbol_font_bench") {
        full = file_of("full.sbf");
        half = file_of("half.sbf");
        ok = write_font(full, kSymbols) && write_font(half, kSymbols / 2);
    }
};

SymbolFontBenchWorkspace& sbf_ws() {
    static SymbolFontBenchWorkspace w;
    return w;
}

double g_interface = 0, g_direct = 0, g_small = 0, g_large = 0;

long list_through_interface(const std::string& file) {
    char** names = nullptr;
    int n = 0;
    ZY_DRF_sbf_symbol_s* records = nullptr;
    if (ZY_DRF_ask_symbol_data_from_name(const_cast<char*>(file.c_str()), &names, &n, &records) != 0) return 0;
    ZY_free_string_array(n, names);
    ZY_free(records);
    return n;
}

struct DirectRow {
    std::string name;
    int ints[3];
    double values[3];
};

long list_directly(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 0;
    sqlite3_stmt* st = nullptr;
    std::vector<DirectRow> rows;
    if (sqlite3_prepare_v2(db, "SELECT name, anchor_x, anchor_y, factor, length, unit, strokes FROM symbol ORDER BY name",
                           -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            DirectRow r;
            r.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            r.ints[0] = sqlite3_column_int(st, 1);
            r.ints[1] = sqlite3_column_int(st, 2);
            r.ints[2] = sqlite3_column_bytes(st, 6) / 2;
            r.values[0] = sqlite3_column_double(st, 3);
            r.values[1] = r.ints[0] + sqlite3_column_double(st, 4);
            r.values[2] = sqlite3_column_double(st, 5);
            rows.push_back(std::move(r));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return static_cast<long>(rows.size());
}

void BM_ListInTurns(benchmark::State& state) {
    if (!sbf_ws().ok) {
        state.SkipWithError("the files were not made");
        return;
    }
    zy_bench_in_turns(
        state, [&] { return list_through_interface(sbf_ws().full); }, [&] { return list_directly(sbf_ws().full); },
        &g_interface, &g_direct);
}

void BM_GrowthInTurns(benchmark::State& state) {
    if (!sbf_ws().ok) {
        state.SkipWithError("the files were not made");
        return;
    }
    zy_bench_in_turns(
        state, [&] { return list_through_interface(sbf_ws().half); },
        [&] { return list_through_interface(sbf_ws().full); }, &g_small, &g_large);
}

BENCHMARK(BM_ListInTurns)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GrowthInTurns)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_direct > 0)
                std::printf("\n10,000 symbols listed, fastest in turns: interface %.2f ms, SQLite directly %.2f ms; "
                            "interface / direct: %.2f (aim: under 3)\n",
                            g_interface / 1e6, g_direct / 1e6, g_interface / g_direct);
            if (g_small > 0)
                std::printf("growth 5,000 -> 10,000 symbols (interface, fastest): %.2f ms -> %.2f ms, %.2f\n",
                            g_small / 1e6, g_large / 1e6, g_large / g_small);
        },
        [] { sbf_ws(); });
}
