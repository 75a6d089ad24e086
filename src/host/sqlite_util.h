// What the host's SQLite stores (part files, the PDM store) share: a
// prepared statement that finalizes itself, binds and reads by position,
// and running plain SQL.
#pragma once
#include <sqlite3.h>

#include <string>
#include <unordered_map>

namespace HOST_SQLITE {

// Prepared statements kept for their next use, by SQL text, for one
// connection at a time: a statement asked for another connection starts
// the cache afresh.  A statement is out of the cache while it is in use,
// so two uses of one text at once each get their own.  Clear before the
// connection closes (or after sqlite3_close_v2, which waits for them).
class StmtCache {
public:
    StmtCache() = default;
    StmtCache(const StmtCache&) = delete;
    StmtCache& operator=(const StmtCache&) = delete;
    ~StmtCache() { Clear(); }
    sqlite3_stmt* Take(sqlite3* db, const char* sql, int* rc) {
        if (db != db_) {
            Clear();
            db_ = db;
        }
        auto it = kept_.find(sql);
        if (it != kept_.end()) {
            sqlite3_stmt* st = it->second;
            kept_.erase(it);
            *rc = SQLITE_OK;
            return st;
        }
        sqlite3_stmt* st = nullptr;
        *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        return st;
    }
    void Give(sqlite3_stmt* st) {
        if (!st) return;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (!kept_.emplace(sqlite3_sql(st), st).second) sqlite3_finalize(st);
    }
    void Clear() {
        for (auto& k : kept_) sqlite3_finalize(k.second);
        kept_.clear();
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> kept_;
};

class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    // A statement of the cache, given back to it when done.
    Stmt(StmtCache& cache, sqlite3* db, const char* sql) : cache_(&cache) { st_ = cache.Take(db, sql, &rc_); }
    ~Stmt() {
        if (cache_)
            cache_->Give(st_);
        else
            sqlite3_finalize(st_);
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    // Whether the statement was prepared, and SQLite's code of preparing it.
    bool ok() const { return rc_ == SQLITE_OK && st_; }
    int rc() const { return rc_; }
    sqlite3_stmt* get() const { return st_; }
    Stmt& Text(int i, const std::string& v) {
        if (st_) sqlite3_bind_text(st_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Int(int i, long long v) {
        if (st_) sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    int Step() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }
    long long Column(int i) const { return sqlite3_column_int64(st_, i); }
    std::string ColumnText(int i) const {
        const unsigned char* t = sqlite3_column_text(st_, i);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

private:
    sqlite3_stmt* st_ = nullptr;
    int rc_;
    StmtCache* cache_ = nullptr;
};

inline bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace HOST_SQLITE
