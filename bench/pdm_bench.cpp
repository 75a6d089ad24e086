// The PDM database: where-used, dependent files and a folder listing through
// the exports, against the same SQL run directly on the store with SQLite,
// in one run; the ratios are printed at the end (goal: under 1.5).
//
// The store holds 10,000 parts of three revisions each; the structure of
// the third revisions has three levels: 100 top assemblies of 10
// subassemblies each, each subassembly of 8 parts.  A folder holds every
// part.  The store is filled with SQL in one transaction (making 30,000
// part files would measure the part layer, not the database).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/pdm/pdm_db.h"
#include "host/testing.h"
#include "workspace.h"
#include "zy_misc.h"
#include "zy_qvmgr.h"

namespace {

constexpr int kParts = 10000;
constexpr int kTops = 100, kSubsPerTop = 10, kLeavesPerSub = 8;
constexpr int kCalls = 200;  // calls of each kind per iteration

// Revision row ids: part p (from 0) revision r (0..2) is row 3p + r + 1.
long long rev_row(int part, int r) { return 3LL * part + r + 1; }
int sub_of(int top, int i) { return kTops + top * kSubsPerTop + i; }
int leaf_of(int sub_index, int i) { return kTops + kTops * kSubsPerTop + sub_index * kLeavesPerSub + i; }

bool run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

struct Workspace {
    std::string dir, store;
    sqlite3* db = nullptr;  // the direct connection
    long long folder = 0;
    bool ok = false;
    Workspace() {
        char tmpl[] = "/tmp/zy_pdm_bench_XXXXXX";
        if (!::mkdtemp(tmpl)) return;
        dir = tmpl;
        store = dir + "/store";
        std::filesystem::create_directory(store);
        HOST_TEST_setenv("ZYHOST_PDM_STORE", store.c_str());
        if (ZY_QVMGR_initialize(0, nullptr) != 0) return;
        // The session's own filing makes the user's folder; then the rows.
        if (sqlite3_open_v2((store + "/pdm.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
        sqlite3_busy_timeout(db, 10000);
        ok = fill();
    }
    bool fill() {
        if (!run(db, "BEGIN")) return false;
        sqlite3_stmt *part = nullptr, *rev = nullptr, *ds = nullptr, *st = nullptr, *item = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO parts(id, number) VALUES(?1, ?2)", -1, &part, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO revisions(id, part, revision) VALUES(?1, ?2, ?3)", -1, &rev, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO datasets(revision, type, file) VALUES(?1, '', '')", -1, &ds, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO structure(parent, child) VALUES(?1, ?2)", -1, &st, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO folder_items(folder, item) VALUES(2, ?1)", -1, &item, nullptr);
        bool good = run(db, "INSERT INTO folders(id, name, owner) VALUES(2, 'bench', 'bench')");
        auto step = [&](sqlite3_stmt* s) {
            good = good && sqlite3_step(s) == SQLITE_DONE;
            sqlite3_reset(s);
        };
        for (int p = 0; p < kParts && good; ++p) {
            sqlite3_bind_int64(part, 1, p + 1);
            std::string number = "B" + std::to_string(p);
            sqlite3_bind_text(part, 2, number.c_str(), -1, SQLITE_TRANSIENT);
            step(part);
            for (int r = 0; r < 3; ++r) {
                sqlite3_bind_int64(rev, 1, rev_row(p, r));
                sqlite3_bind_int64(rev, 2, p + 1);
                sqlite3_bind_text(rev, 3, std::string(1, static_cast<char>('A' + r)).c_str(), -1, SQLITE_TRANSIENT);
                step(rev);
                sqlite3_bind_int64(ds, 1, rev_row(p, r));
                step(ds);
            }
            sqlite3_bind_int64(item, 1, PDM_DB__tag(PDM_kind_part, p + 1));
            step(item);
        }
        auto link = [&](int parent, int child) {
            sqlite3_bind_int64(st, 1, rev_row(parent, 2));
            sqlite3_bind_int64(st, 2, rev_row(child, 2));
            step(st);
        };
        for (int t = 0; t < kTops; ++t)
            for (int s = 0; s < kSubsPerTop; ++s) {
                link(t, sub_of(t, s));
                for (int l = 0; l < kLeavesPerSub; ++l) link(sub_of(t, s), leaf_of(t * kSubsPerTop + s, l));
            }
        for (sqlite3_stmt* s : {part, rev, ds, st, item}) sqlite3_finalize(s);
        folder = 2;
        return good && run(db, "COMMIT");
    }
    ~Workspace() {
        if (db) sqlite3_close(db);
        if (ZY_is_initialized()) ZY_QVMGR_terminate();
        HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// The same SQL as the store runs, prepared and stepped for each call.
int direct_tags(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(ws().db, sql, -1, &st, nullptr);
    bind(st);
    int n = 0;
    std::vector<long long> out;
    while (sqlite3_step(st) == SQLITE_ROW) out.push_back(sqlite3_column_int64(st, 0)), ++n;
    sqlite3_finalize(st);
    return n;
}

std::map<std::string, double> g_ns;

template <class F>
void timed(benchmark::State& state, const char* name, F body) {
    if (!ws().ok) {
        state.SkipWithError("cannot build the store");
        return;
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!body()) state.SkipWithError("wrong answer");
        g_ns[name] = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
}

void BM_WhereUsed(benchmark::State& state) {
    timed(state, "where-used", [] {
        for (int i = 0; i < kCalls; ++i) {
            int n = 0;
            zy_tag_t* users = nullptr;
            zy_tag_t leaf = PDM_DB__tag(PDM_kind_revision, rev_row(leaf_of(i, 0), 2));
            if (ZY_QVMGR_partrev_where_used(leaf, &n, &users) != 0 || n != 1) return false;
            ZY_free(users);
        }
        return true;
    });
}
void BM_WhereUsedDirect(benchmark::State& state) {
    timed(state, "where-used direct", [] {
        for (int i = 0; i < kCalls; ++i) {
            long long leaf = rev_row(leaf_of(i, 0), 2);
            if (direct_tags("SELECT parent FROM structure WHERE child = ?1 ORDER BY parent",
                            [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, leaf); }) != 1)
                return false;
        }
        return true;
    });
}

void BM_DependentFiles(benchmark::State& state) {
    timed(state, "dependent files", [] {
        for (int i = 0; i < kCalls; ++i) {
            int n = 0;
            char** files = nullptr;
            std::string top = "B" + std::to_string(i % kTops) + ";C";
            if (ZY_QVMGR_ask_dependent_files(top.c_str(), &n, &files) != 0 ||
                n != kSubsPerTop * (1 + kLeavesPerSub))
                return false;
            ZY_free_string_array(n, files);
        }
        return true;
    });
}
void BM_DependentFilesDirect(benchmark::State& state) {
    timed(state, "dependent files direct", [] {
        for (int i = 0; i < kCalls; ++i) {
            std::string number = "B" + std::to_string(i % kTops);
            int n = direct_tags(
                "WITH RECURSIVE dep(id) AS ("
                " SELECT s.child FROM structure s JOIN revisions r ON s.parent = r.id JOIN parts p ON r.part = p.id"
                " WHERE p.number = ?1 AND r.revision = ?2"
                " UNION SELECT s.child FROM structure s JOIN dep ON s.parent = dep.id)"
                " SELECT p.number, r.revision FROM dep JOIN revisions r ON r.id = dep.id"
                " JOIN parts p ON p.id = r.part ORDER BY r.id",
                [&](sqlite3_stmt* s) {
                    sqlite3_bind_text(s, 1, number.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(s, 2, "C", -1, SQLITE_STATIC);
                });
            if (n != kSubsPerTop * (1 + kLeavesPerSub)) return false;
        }
        return true;
    });
}

void BM_FolderListing(benchmark::State& state) {
    timed(state, "folder listing", [] {
        int n = 0;
        zy_tag_t* items = nullptr;
        if (ZY_QVMGR_list_folder_contents(PDM_DB__tag(PDM_kind_folder, ws().folder), &n, &items) != 0 ||
            n != kParts)
            return false;
        ZY_free(items);
        return true;
    });
}
void BM_FolderListingDirect(benchmark::State& state) {
    timed(state, "folder listing direct", [] {
        return direct_tags("SELECT item FROM (SELECT ?2 + id AS item, 0 AS k, id AS o FROM folders WHERE ?1 = 1 AND "
                           "id <> 1 UNION ALL SELECT item, 1, rowid FROM folder_items WHERE folder = ?1) ORDER BY k, o",
                           [](sqlite3_stmt* s) {
                               sqlite3_bind_int64(s, 1, ws().folder);
                               sqlite3_bind_int64(s, 2, PDM_DB__tag(PDM_kind_folder, 0));
                           }) == kParts;
    });
}

BENCHMARK(BM_WhereUsed)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WhereUsedDirect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DependentFiles)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DependentFilesDirect)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FolderListing)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FolderListingDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            std::printf("\nexports / direct SQLite (%d parts, 3 revisions each, last run of each):\n", kParts);
            for (const char* what : {"where-used", "dependent files", "folder listing"}) {
                double a = g_ns[what], b = g_ns[std::string(what) + " direct"];
                if (a > 0 && b > 0) std::printf("  %-16s %.2f\n", what, a / b);
            }
        },
        [] { ws(); });
}
