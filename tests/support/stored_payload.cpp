#include "stored_payload.h"

#include <sqlite3.h>

namespace zytest {

void stored_payloads(const std::string& file, const char* cls, std::vector<std::string>* out) {
    out->clear();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT payload FROM objects WHERE class = ?1 ORDER BY pid", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, cls, -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW)
                out->emplace_back(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                                  static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

std::string stored_payload(const std::string& file, const char* cls) {
    std::vector<std::string> all;
    stored_payloads(file, cls, &all);
    return all.empty() ? std::string() : all.front();
}

bool set_stored_payload(const std::string& file, const char* cls, const std::string& payload) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "UPDATE objects SET payload = ?1 WHERE pid = (SELECT min(pid) FROM objects WHERE "
                               "class = ?2)",
                               -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_blob(st, 1, payload.data(), static_cast<int>(payload.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, cls, -1, SQLITE_STATIC);
            ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

// The wire's record is the first type byte 5 that follows the end of a
// sub-shape list ('*'); then 7 flag bytes, then the orientation.
bool damage_wire_edge(std::string& p, bool turn) {
    size_t at = p.find("TShapes ");
    if (at == std::string::npos) return false;
    at = p.find('\n', at);
    if (at == std::string::npos) return false;
    at = p.find(std::string("*\x05", 2), at + 1);
    if (at == std::string::npos || at + 9 >= p.size()) return false;
    char& o = p[at + 1 + 8];
    if (o != 0 && o != 1) return false;
    o = turn ? static_cast<char>(o ^ 1) : 5;
    return true;
}

}  // namespace zytest
