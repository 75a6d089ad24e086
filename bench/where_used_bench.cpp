// The where-used report over a folder of 500 part files (20 of them use the
// part), against reading the same instance tables directly with SQLite, in
// one run; the ratio is printed at the end (goal: at most 2).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_part.h"

namespace {

constexpr int kFiles = 500;
constexpr int kUsers = 20;

struct Workspace : BenchWorkspace {
    bool ok = false;
    Workspace() : BenchWorkspace("zy_where_used_bench") {
        ok = build();
        ZY_PART_close_all();
    }
    bool piece(const char* name) {
        zy_tag_t p = NULL_TAG;
        return ZY_PART_new(file_of(name).c_str(), ZY_PART_METRIC, &p) == 0 && ZY_PART_save() == 0;
    }
    // target.prt and filler.prt, then assemblies: the first kUsers hold the
    // target and a filler, the others two fillers.
    bool build() {
        if (!piece("target.prt") || !piece("filler.prt")) return false;
        const double o[3] = {0, 0, 0}, x[6] = {1, 0, 0, 0, 1, 0};
        for (int i = 0; i < kFiles - 2; ++i) {
            zy_tag_t p = NULL_TAG, inst = NULL_TAG;
            std::string name = file_of("assembly_" + std::to_string(i) + ".prt");
            if (ZY_PART_new(name.c_str(), ZY_PART_METRIC, &p) != 0) return false;
            for (const char* child : {i < kUsers ? "target.prt" : "filler.prt", "filler.prt"}) {
                ZY_PART_load_status_s ls;
                if (ZY_ASSEM_add_part_to_assembly(p, file_of(child).c_str(), "", "", o, x, 1, &inst, &ls) != 0) return false;
                ZY_PART_free_load_status(&ls);
            }
            if (ZY_PART_save() != 0 || ZY_PART_close(p, 0, 0) != 0) return false;
        }
        return true;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// The same reading done directly: every part file of the folder, its
// instance payloads, the child's base name compared.
int direct_users(const std::string& dir, const std::string& base) {
    int users = 0;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return -1;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n.size() <= 4 || n.compare(n.size() - 4, 4, ".prt") != 0) continue;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir + "/" + n).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            continue;
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT payload FROM objects WHERE class = 'Instance'", -1, &st, nullptr);
        bool uses = false;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            const char* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
            int len = sqlite3_column_bytes(st, 0);
            int32_t k = 0;
            if (len < 4) continue;
            std::memcpy(&k, p, 4);
            if (k < 0 || k > len - 4) continue;
            std::string child(p + 4, static_cast<size_t>(k));
            std::string leaf = child.substr(child.rfind('/') + 1);
            uses = uses || leaf.substr(0, leaf.rfind('.')) == base;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        users += uses ? 1 : 0;
    }
    ::closedir(d);
    return users;
}

double g_interface_ns = 0, g_direct_ns = 0;

void BM_WhereUsedReport(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("cannot build the folder");
        return;
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        ZY_PART_load_status_s report;
        int rc = ZY_ASSEM_where_used_report("target.prt", ws().dir.c_str(), 0, 0, &report);
        g_interface_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        if (rc != 0 || report.n_parts != kUsers) state.SkipWithError("wrong report");
        ZY_PART_free_load_status(&report);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_DirectSqlite(benchmark::State& state) {
    if (!ws().ok) {
        state.SkipWithError("cannot build the folder");
        return;
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int users = direct_users(ws().dir, "target");
        g_direct_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        if (users != kUsers) state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(BM_WhereUsedReport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DirectSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_direct_ns > 0 && g_interface_ns > 0)
            std::printf("\nwhere-used report / direct SQLite (%d files, %d users, last run of each): %.2f\n", kFiles,
                        kUsers, g_interface_ns / g_direct_ns);
    }, [] { ws(); });
}
