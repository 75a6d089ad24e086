// What the host's SQLite stores (part files, the PDM store) share: a
// prepared statement that finalizes itself, binds and reads by position,
// and running plain SQL.
#pragma once
#include <sqlite3.h>

#include <string>

namespace HOST_SQLITE {

class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Stmt() { sqlite3_finalize(st_); }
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
};

inline bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace HOST_SQLITE
