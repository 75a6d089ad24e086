// The part store: the SQLite layout of a part file and the serialiser
// registry.  See part_store.h and docs/host/part.md,
// "Part files and the part store".
//
// Layout (format version 5):
//   PRAGMA application_id = kApplicationId, PRAGMA user_version = version
//   meta(key TEXT PRIMARY KEY, value)             "format" = "zyhost part",
//                                                 "object_count" = n
//   part_properties(key TEXT PRIMARY KEY, value TEXT NOT NULL)
//                                                 "version" = saves so far
//   objects(pid INTEGER PRIMARY KEY, class TEXT NOT NULL,
//           name TEXT NOT NULL, created INTEGER NOT NULL,
//           modified INTEGER NOT NULL, payload BLOB NOT NULL)
//   extras(pid INTEGER NOT NULL, key TEXT NOT NULL, data BLOB NOT NULL,
//          PRIMARY KEY(pid, key))                 pid 0: the part itself
//   header_items(item TEXT PRIMARY KEY, value BLOB NOT NULL)
//                                                 the file-header items, read
//                                                 without loading the part
//   history(seq INTEGER PRIMARY KEY, login TEXT NOT NULL, machine TEXT NOT NULL,
//           file TEXT NOT NULL, version INTEGER NOT NULL, date INTEGER NOT NULL,
//           seconds INTEGER NOT NULL)         one row per save, oldest first
// Version 4 is version 5 without the history; version 3 is version 4 without the header items; version 2 is version 3
// without the extras table.
// Format version 1 is read as well: its first form has objects without the
// created and modified columns and no "version" property (read as version 1,
// every object created and changed in it); files written after the columns
// came but before the format version was raised have the layout above.
#include "host/part/part_store.h"
#include "host/part/part_store_whole.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "host/error/error.h"
#include "host/fs/path_text.h"
#include "host/fs/replace_file.h"
#include "host/part/part_codes.h"
#include "host/session/session_info.h"
#include "host/sqlite_util.h"

namespace PART_STORE {

namespace {

const char kFormatName[] = "zyhost part";

struct Entry {
    std::string name;
    WriteFn write;
    ReadFn read;
    ResolveFn resolve;
};

struct Registry {
    std::unordered_map<std::string, Entry> by_name;
    std::vector<const Entry*> by_class;  // cache: class id -> entry (null: none or not looked up)
    std::vector<bool> looked_up;
};
Registry& registry() {
    static Registry* r = new Registry;  // used from static initialisers of other files
    return *r;
}

const Entry* entry_of_class(TRX::OM::ClassId id) {
    Registry& r = registry();
    if (id < 0) return nullptr;
    size_t i = static_cast<size_t>(id);
    if (i >= r.by_class.size()) {
        r.by_class.resize(i + 1, nullptr);
        r.looked_up.resize(i + 1, false);
    }
    if (!r.looked_up[i]) {
        auto it = r.by_name.find(TRX::OM::ClassName(id));
        r.by_class[i] = it == r.by_name.end() ? nullptr : &it->second;
        r.looked_up[i] = true;
    }
    return r.by_class[i];
}

// Raised inside the loader and caught there: a payload that does not parse.
struct Corrupt {};

// One database connection, closed on every path.
class Db {
public:
    ~Db() {
        if (db_) sqlite3_close_v2(db_);
    }
    sqlite3* get() const { return db_; }
    sqlite3** out() { return &db_; }
    int Close() {
        int rc = db_ ? sqlite3_close_v2(db_) : SQLITE_OK;
        db_ = nullptr;
        return rc;
    }

private:
    sqlite3* db_ = nullptr;
};

using HOST_SQLITE::exec;
using HOST_SQLITE::Stmt;

// A load failure code from a SQLite result.
int code_of_sqlite(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
            return PART_ERR_not_database;
        case SQLITE_CORRUPT:
            return PART_ERR_corrupt;
        case SQLITE_IOERR:
            return PART_ERR_truncated;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return CFI_permission;
        default:
            return PART_ERR_corrupt;
    }
}

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Looks at the file before SQLite does: missing, unreadable, not a regular
// file, not a database, or shorter than the database it claims to be.
int check_file(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return errno == EACCES ? CFI_permission : CFI_not_found;
    if (!S_ISREG(st.st_mode)) return CFI_bad_spec;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES ? CFI_permission : CFI_read_error;
    unsigned char h[100];
    ssize_t n = ::pread(fd, h, sizeof h, 0);
    ::close(fd);
    if (n < 0) return CFI_read_error;
    static const char magic[] = "SQLite format 3";  // 16 bytes with its NUL
    if (n < 16 || std::memcmp(h, magic, 16) != 0) return PART_ERR_not_database;
    if (n < 100) return PART_ERR_truncated;
    uint32_t page_size = (uint32_t(h[16]) << 8) | h[17];
    if (page_size == 1) page_size = 65536;
    if (page_size < 512 || (page_size & (page_size - 1)) != 0) return PART_ERR_corrupt;
    uint32_t pages = be32(h + 28);
    // The page count in the header is valid when its change counter matches.
    if (pages != 0 && be32(h + 24) == be32(h + 92)) {
        if (static_cast<uint64_t>(st.st_size) < uint64_t(pages) * page_size) return PART_ERR_truncated;
    }
    if (st.st_size % page_size != 0) return PART_ERR_truncated;
    return 0;
}

int fsync_path(const std::string& path, bool directory) {
    int fd = ::open(path.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return -1;
    int rc = ::fsync(fd);
    ::close(fd);
    return rc;
}

// Whether this process may do `mode` to `path`, by its effective ids, as
// opening or renaming would find.
bool may(const std::string& path, int mode) { return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

// A part-file version property: an integer a save can still increment.
bool parse_version(const std::string& text, int* out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < 0 || v >= kMaxPartVersion) return false;
    *out = static_cast<int>(v);
    return true;
}

// True when the table `table` has the column `column`.
bool has_column(sqlite3* db, const char* table, const char* column) {
    Stmt st(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
    if (!st.ok()) return false;
    sqlite3_bind_text(st.get(), 1, table, -1, SQLITE_STATIC);
    sqlite3_bind_text(st.get(), 2, column, -1, SQLITE_STATIC);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

// The part's header items as its extra keeps them in memory.
const char kHeaderExtra[] = "file_header";

std::string encode_header(const Header& h) {
    Writer w(0);
    for (auto& kv : h) {
        w.PutString(kv.first);
        w.PutString(kv.second);
    }
    return w.Bytes();
}

Header decode_header(const std::string& bytes) {
    Header h;
    try {
        Reader r(bytes.data(), bytes.size());
        while (!r.AtEnd()) {
            std::string k = r.GetString();
            h[k] = r.GetString();
        }
    } catch (...) {
        h.clear();
    }
    return h;
}

// Inserts name-value pairs with a statement of two parameters; the values as
// text or as blobs.
int insert_pairs(sqlite3* db, const char* sql, const std::map<std::string, std::string>& pairs, bool blobs) {
    Stmt ins(db, sql);
    if (!ins.ok()) return CFI_write_error;
    for (auto& kv : pairs) {
        sqlite3_stmt* s = ins.get();
        sqlite3_bind_text(s, 1, kv.first.data(), static_cast<int>(kv.first.size()), SQLITE_STATIC);
        if (blobs)
            sqlite3_bind_blob(s, 2, kv.second.data(), static_cast<int>(kv.second.size()), SQLITE_STATIC);
        else
            sqlite3_bind_text(s, 2, kv.second.data(), static_cast<int>(kv.second.size()), SQLITE_STATIC);
        if (sqlite3_step(s) != SQLITE_DONE) return CFI_write_error;
        sqlite3_reset(s);
    }
    return 0;
}

int write_header(sqlite3* db, const Header& header) {
    return insert_pairs(db, "INSERT OR REPLACE INTO header_items(item, value) VALUES(?1, ?2)", header, true);
}

int read_header(sqlite3* db, int version, Header* out) {
    if (version < 4) return 0;
    Stmt st(db, "SELECT item, value FROM header_items");
    if (!st.ok()) return st.rc() == SQLITE_ERROR ? PART_ERR_foreign : code_of_sqlite(st.rc());
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        const char* v = static_cast<const char*>(sqlite3_column_blob(st.get(), 1));
        int n = sqlite3_column_bytes(st.get(), 1);
        if (!k) return PART_ERR_corrupt;
        (*out)[k] = v && n > 0 ? std::string(v, static_cast<size_t>(n)) : std::string();
    }
    return rc == SQLITE_DONE ? 0 : code_of_sqlite(rc);
}

int write_history(sqlite3* db, const History& history) {
    Stmt ins(db, "INSERT INTO history(seq, login, machine, file, version, date, seconds)"
                 " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!ins.ok()) return CFI_write_error;
    sqlite3_int64 seq = 0;
    for (const HistoryRow& h : history) {
        sqlite3_stmt* s = ins.get();
        sqlite3_bind_int64(s, 1, ++seq);
        sqlite3_bind_text(s, 2, h.login.data(), static_cast<int>(h.login.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 3, h.machine.data(), static_cast<int>(h.machine.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 4, h.file.data(), static_cast<int>(h.file.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 5, h.version);
        sqlite3_bind_int(s, 6, h.date);
        sqlite3_bind_int(s, 7, h.seconds);
        if (sqlite3_step(s) != SQLITE_DONE) return CFI_write_error;
        sqlite3_reset(s);
    }
    return 0;
}

int read_history(sqlite3* db, int version, History* out) {
    if (version < 5) return 0;
    Stmt st(db, "SELECT login, machine, file, version, date, seconds FROM history ORDER BY seq");
    if (!st.ok()) return st.rc() == SQLITE_ERROR ? PART_ERR_foreign : code_of_sqlite(st.rc());
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        HistoryRow h;
        for (int c = 0; c < 3; ++c) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), c));
            if (!t) return PART_ERR_corrupt;
            (c == 0 ? h.login : c == 1 ? h.machine : h.file) = t;
        }
        sqlite3_int64 v = sqlite3_column_int64(st.get(), 3), d = sqlite3_column_int64(st.get(), 4),
                      sec = sqlite3_column_int64(st.get(), 5);
        if (v < 1 || v > kMaxPartVersion || d < 0 || d > INT_MAX || sec < 0 || sec >= 86400) return PART_ERR_corrupt;
        h.version = static_cast<int>(v);
        h.date = static_cast<int>(d);
        h.seconds = static_cast<int>(sec);
        out->push_back(std::move(h));
    }
    return rc == SQLITE_DONE ? 0 : code_of_sqlite(rc);
}

// The part whose whole is being written (0: none).
tag_t part_store_whole = 0;

int write_database(sqlite3* db, tag_t part, const Properties& props, Header header, const SaveEdits* edits,
                   const std::unordered_set<tag_t>* only) {
    struct Whole {
        explicit Whole(tag_t p) { part_store_whole = p; }
        ~Whole() { part_store_whole = 0; }
    } whole(only ? 0 : part);
    if (!exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE;"))
        return CFI_write_error;
    char pragma[96];
    std::snprintf(pragma, sizeof pragma, "PRAGMA application_id=%d; PRAGMA user_version=%d;", kApplicationId,
                  kFormatVersion);
    if (!exec(db, pragma)) return CFI_write_error;
    if (!exec(db, "BEGIN;"
                  "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
                  "CREATE TABLE part_properties(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                  "CREATE TABLE objects(pid INTEGER PRIMARY KEY, class TEXT NOT NULL,"
                  " name TEXT NOT NULL, created INTEGER NOT NULL, modified INTEGER NOT NULL,"
                  " payload BLOB NOT NULL);"
                  "CREATE TABLE extras(pid INTEGER NOT NULL, key TEXT NOT NULL, data BLOB NOT NULL,"
                  " PRIMARY KEY(pid, key));"
                  "CREATE TABLE header_items(item TEXT PRIMARY KEY, value BLOB NOT NULL);"
                  "CREATE TABLE history(seq INTEGER PRIMARY KEY, login TEXT NOT NULL, machine TEXT NOT NULL,"
                  " file TEXT NOT NULL, version INTEGER NOT NULL, date INTEGER NOT NULL,"
                  " seconds INTEGER NOT NULL);"))
        return CFI_write_error;
    if (edits && edits->history)
        if (int rc = write_history(db, *edits->history)) return rc;

    std::vector<tag_t> tags = OM_ask_part_objects(part);
    if (only) tags.erase(std::remove_if(tags.begin(), tags.end(), [&](tag_t t) { return t != part && !only->count(t); }),
                         tags.end());
    {
        Stmt ins(db, "INSERT INTO extras(pid, key, data) VALUES(?1, ?2, ?3)");
        if (!ins.ok()) return CFI_write_error;
        for (tag_t t : tags) {
            const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            if (!o) continue;
            std::unique_ptr<TRX::OM::Object> replacement;
            if (t != part && edits && edits->edit && !edits->edit(*o, &replacement)) continue;
            if (replacement) o = replacement.get();
            if (t != part) {
                // An object that is not kept in the file keeps no extras there.
                const Entry* e = entry_of_class(o->GetClassId());
                if (!e || !e->write) continue;
            }
            sqlite3_int64 pid = t == part ? 0 : static_cast<sqlite3_int64>(o->PersistentId());
            for (auto& kv : o->Extras()) {
                if (t == part && kv.first == kHeaderExtra) {
                    // The header items the part was read with; the file's
                    // own (given to `header`) are newer and stay.
                    for (auto& item : decode_header(kv.second)) header.emplace(item.first, item.second);
                    continue;
                }
                sqlite3_stmt* s = ins.get();
                sqlite3_bind_int64(s, 1, pid);
                sqlite3_bind_text(s, 2, kv.first.data(), static_cast<int>(kv.first.size()), SQLITE_STATIC);
                sqlite3_bind_blob(s, 3, kv.second.data(), static_cast<int>(kv.second.size()), SQLITE_STATIC);
                if (sqlite3_step(s) != SQLITE_DONE) return CFI_write_error;
                sqlite3_reset(s);
            }
        }
    }
    sqlite3_int64 written = 0;  // the objects the file holds
    {
        Stmt ins(db,
                 "INSERT INTO objects(pid, class, name, created, modified, payload) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        if (!ins.ok()) return CFI_write_error;
        Writer w(part);
        w.SetStoring();
        for (tag_t t : tags) {
            if (t == part) continue;
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            if (!o) continue;
            const Entry* e = entry_of_class(o->GetClassId());
            if (!e) {
                ERROR_note("part_store", __LINE__, "an object of class %s cannot be stored\n",
                           TRX::OM::ClassName(o->GetClassId()));
                return PART_ERR_cannot_store;
            }
            if (!e->write) continue;  // a transient class: not kept in the file
            std::unique_ptr<TRX::OM::Object> replacement;
            if (edits && edits->edit && !edits->edit(*o, &replacement)) continue;
            w.Clear();
            try {
                e->write(replacement ? *replacement : *o, w);
            } catch (const TRX::Error::Exception& ex) {
                // The save fails with the writer's code; the log says which
                // object stops it, so that the program can mend or delete it.
                const TRX::OM::Object& what = replacement ? *replacement : *o;
                char line[160];
                std::snprintf(line, sizeof line, "object %u (%s, type %d subtype %d, name \"", unsigned(t),
                              TRX::OM::ClassName(what.GetClassId()), what.EntityType(), what.EntitySubtype());
                const std::string text = line + what.Name() + "\") cannot be written: " + ex.what();
                ERROR_note("part_store", __LINE__, "part %u not saved: %s\n", unsigned(part), text.c_str());
                ERROR_raise("part_store", __LINE__, ex.askCode(), "%s", text.c_str());
            }
            sqlite3_stmt* s = ins.get();
            sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(o->PersistentId()));
            sqlite3_bind_text(s, 2, e->name.data(), static_cast<int>(e->name.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, 3, o->Name().data(), static_cast<int>(o->Name().size()), SQLITE_STATIC);
            sqlite3_bind_int(s, 4, o->CreationVersion());
            sqlite3_bind_int(s, 5, o->ModificationVersion());
            sqlite3_bind_blob(s, 6, w.Bytes().data(), static_cast<int>(w.Bytes().size()), SQLITE_STATIC);
            if (sqlite3_step(s) != SQLITE_DONE) return CFI_write_error;
            sqlite3_reset(s);
            ++written;
        }
    }
    if (int rc = insert_pairs(db, "INSERT INTO part_properties(key, value) VALUES(?1, ?2)", props, false)) return rc;
    {
        Stmt ins(db, "INSERT INTO meta(key, value) VALUES('format', ?1), ('object_count', ?2)");
        if (!ins.ok()) return CFI_write_error;
        sqlite3_bind_text(ins.get(), 1, kFormatName, -1, SQLITE_STATIC);
        sqlite3_bind_int64(ins.get(), 2, written);
        if (sqlite3_step(ins.get()) != SQLITE_DONE) return CFI_write_error;
    }
    {
        FSPEC release;
        const int revision = QV_ask_current_part_revision();
        udrel(&revision, &release);
        header["release"] = std::string(release.text, static_cast<size_t>(release.count));
        if (int rc = write_header(db, header)) return rc;
    }
    if (!exec(db, "COMMIT;")) return CFI_write_error;
    return 0;
}

int read_int_pragma(sqlite3* db, const char* sql, int* value) {
    Stmt st(db, sql);
    if (!st.ok()) return code_of_sqlite(st.rc());
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return code_of_sqlite(rc);
    *value = sqlite3_column_int(st.get(), 0);
    return 0;
}

// Checks the file's identity and version; 0 and the version, or a code.
int read_identity(sqlite3* db, int* version) {
    int app = 0;
    if (int rc = read_int_pragma(db, "PRAGMA application_id", &app)) return rc;
    if (int rc = read_int_pragma(db, "PRAGMA user_version", version)) return rc;
    if (app != kApplicationId || *version < 1) return PART_ERR_foreign;
    if (*version > kFormatVersion) return PART_ERR_newer_version;
    return 0;
}

// Reads the extras rows: each goes to `sink(pid, key, bytes)`, which
// answers false for a row that belongs to nothing.  Files before version 3
// have none.
template <class Sink>
int read_extras(sqlite3* db, int version, const char* sql, Sink sink) {
    if (version < 3) return 0;
    Stmt st(db, sql);
    if (!st.ok()) return st.rc() == SQLITE_ERROR ? PART_ERR_foreign : code_of_sqlite(st.rc());
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = st.get();
        sqlite3_int64 pid = sqlite3_column_int64(s, 0);
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        int key_len = sqlite3_column_bytes(s, 1);
        const char* data = static_cast<const char*>(sqlite3_column_blob(s, 2));
        int data_len = sqlite3_column_bytes(s, 2);
        if (pid < 0 || !key || key_len == 0 || data_len <= 0 || !data) return PART_ERR_corrupt;
        if (!sink(static_cast<uint64_t>(pid), std::string(key, key_len), std::string(data, data_len)))
            return PART_ERR_corrupt;
    }
    return rc == SQLITE_DONE ? 0 : code_of_sqlite(rc);
}

int read_database(sqlite3* db, LoadedPart* out) {
    int version = 0;
    if (int rc = read_identity(db, &version)) return rc;

    sqlite3_int64 expected = -1;
    {
        Stmt st(db, "SELECT key, value FROM meta");
        if (!st.ok()) return st.rc() == SQLITE_ERROR ? PART_ERR_foreign : code_of_sqlite(st.rc());
        bool ours = false;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            if (!k) continue;
            if (std::strcmp(k, "format") == 0) {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
                ours = v && std::strcmp(v, kFormatName) == 0;
            } else if (std::strcmp(k, "object_count") == 0) {
                expected = sqlite3_column_int64(st.get(), 1);
            }
        }
        if (rc != SQLITE_DONE) return code_of_sqlite(rc);
        if (!ours) return PART_ERR_foreign;
    }
    {
        Stmt st(db, "SELECT key, value FROM part_properties");
        if (!st.ok()) return st.rc() == SQLITE_ERROR ? PART_ERR_foreign : code_of_sqlite(st.rc());
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
            if (k && v) out->props[k] = v;
        }
        if (rc != SQLITE_DONE) return code_of_sqlite(rc);
    }
    // The part's version: first-form version-1 files have none and were
    // saved once at least.
    int file_version = 1;
    auto found = out->props.find("version");
    if (found != out->props.end()) {
        if (!parse_version(found->second, &file_version)) return PART_ERR_corrupt;
    } else if (version == 1) {
        out->props["version"] = "1";
    } else {
        return PART_ERR_corrupt;
    }
    {
        bool stamped = version > 1 || has_column(db, "objects", "created");
        Stmt st(db, stamped ? "SELECT pid, class, name, created, modified, payload FROM objects ORDER BY pid"
                            : "SELECT pid, class, name, 1, 1, payload FROM objects ORDER BY pid");
        if (!st.ok()) return st.rc() == SQLITE_ERROR ? PART_ERR_foreign : code_of_sqlite(st.rc());
        const Entry* last = nullptr;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = st.get();
            sqlite3_int64 pid = sqlite3_column_int64(s, 0);
            const char* cls = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            int cls_len = sqlite3_column_bytes(s, 1);
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            int name_len = sqlite3_column_bytes(s, 2);
            sqlite3_int64 created = sqlite3_column_int64(s, 3);
            sqlite3_int64 modified = sqlite3_column_int64(s, 4);
            const void* payload = sqlite3_column_blob(s, 5);
            int payload_len = sqlite3_column_bytes(s, 5);
            if (pid <= 0 || !cls || !name || created < 1 || modified < created || modified > file_version)
                return PART_ERR_corrupt;
            if (!last || last->name.size() != static_cast<size_t>(cls_len) ||
                std::memcmp(last->name.data(), cls, cls_len) != 0) {
                auto it = registry().by_name.find(std::string(cls, cls_len));
                if (it == registry().by_name.end() || !it->second.read) return PART_ERR_unknown_class;
                last = &it->second;
            }
            Reader r(payload, payload_len);
            std::unique_ptr<TRX::OM::Object> o;
            try {
                o = last->read(r);
            } catch (const Corrupt&) {
                return PART_ERR_corrupt;
            } catch (const Refused& e) {
                return e.code;
            } catch (const std::exception&) {
                return PART_ERR_corrupt;
            }
            if (!o || !r.AtEnd()) return PART_ERR_corrupt;
            if (r.UnreadCode())
                out->unread.push_back(UnreadObject{static_cast<uint64_t>(pid), last->name, r.UnreadCode(),
                                                   r.UnreadReason()});
            o->SetName(std::string(name, name_len));
            TRX::OM::SetVersions(*o, static_cast<int>(created), static_cast<int>(modified));
            out->objects.push_back(LoadedObject{static_cast<uint64_t>(pid), std::move(o), last->resolve});
        }
        if (rc != SQLITE_DONE) return code_of_sqlite(rc);
    }
    if (expected != static_cast<sqlite3_int64>(out->objects.size())) return PART_ERR_corrupt;
    {
        Header header;
        if (int rc = read_header(db, version, &header)) return rc;
        if (!header.empty()) out->part_extras[kHeaderExtra] = encode_header(header);
    }
    if (int rc = read_history(db, version, &out->history)) return rc;
    // Objects are in persistent-id order: find each extra's owner by search.
    auto& objects = out->objects;
    return read_extras(db, version, "SELECT pid, key, data FROM extras ORDER BY pid, key",
                       [&](uint64_t pid, std::string key, std::string data) {
                           if (pid == 0) {
                               if (key == kHeaderExtra) return true;  // kept in its own table
                               out->part_extras[std::move(key)] = std::move(data);
                               return true;
                           }
                           auto it = std::lower_bound(objects.begin(), objects.end(), pid,
                                                      [](const LoadedObject& o, uint64_t p) { return o.pid < p; });
                           if (it == objects.end() || it->pid != pid) return false;
                           auto extras = it->object->Extras();
                           extras[std::move(key)] = std::move(data);
                           it->object->SetExtras(std::move(extras));
                           return true;
                       });
}

}  // namespace

namespace {
bool read_guard_on = true;

int guard_progress(void* budget) {
    auto* b = static_cast<GuardedDb::Budget*>(budget);
    return --b->left < 0 ? 1 : 0;
}

// The schema's objects: the named tables real ones, no view, no trigger.
bool schema_is_plain(sqlite3* db, std::initializer_list<const char*> tables, int* rc) {
    Stmt st(db, "SELECT type, name, sql FROM sqlite_master");
    if (!st.ok()) {
        *rc = st.rc();
        return false;
    }
    int step;
    while ((step = sqlite3_step(st.get())) == SQLITE_ROW) {
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
        const char* sql = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2));
        if (!type || !name) return false;
        if (std::strcmp(type, "table") != 0 && std::strcmp(type, "index") != 0) return false;
        bool used = false;
        for (const char* t : tables) used = used || sqlite3_stricmp(t, name) == 0;
        if (used && (std::strcmp(type, "table") != 0 || !sql || sqlite3_strnicmp(sql, "CREATE TABLE", 12) != 0))
            return false;
    }
    *rc = step == SQLITE_DONE ? SQLITE_OK : step;
    return step == SQLITE_DONE;
}
}  // namespace

void SetReadGuard(bool on) { read_guard_on = on; }

int GuardConnection(sqlite3* db, std::initializer_list<const char*> tables) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    int rc = SQLITE_OK;
    if (!schema_is_plain(db, tables, &rc)) return rc == SQLITE_OK || rc == SQLITE_ROW ? SQLITE_CORRUPT : rc;
    return SQLITE_OK;
}

namespace {
// Whether the file system of `path` gives no locks (a network file system
// without its lock service: every lock request fails with ENOLCK, which
// SQLite takes for a lock held elsewhere and reports as busy).
bool file_gives_no_locks(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    const bool none = ::fcntl(fd, F_GETLK, &probe) != 0 && FS_no_locks(errno);
    const int e = errno;
    ::close(fd);
    if (none) FS_note_no_locks(FS_dir_of(path), e);
    return none;
}
}  // namespace

int GuardedDb::Open(const std::string& path, int flags, std::initializer_list<const char*> tables) {
    int rc = OpenWith(path, flags, tables, nullptr);
    // Where no lock can be had the file is read without SQLite's locks:
    // files there are replaced whole (renamed into place), never changed
    // in place, so a reader without a lock still sees one whole version.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_IOERR)
        if (file_gives_no_locks(path)) rc = OpenWith(path, flags, tables, "unix-none");
    return rc;
}

int GuardedDb::OpenWith(const std::string& path, int flags, std::initializer_list<const char*> tables,
                        const char* vfs) {
    Close();
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, vfs);
    if (rc != SQLITE_OK) return rc;
    // The first read takes SQLite's lock: a file that cannot be locked says
    // so here, not at the first query of a reader.
    if (!read_guard_on) return sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    // Ten million steps, and 64 more for each byte of the file: a reader
    // takes a few steps for each row, and a row holds some bytes at least.
    struct stat st;
    long long bytes = ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    budget_.full = 10000 + bytes / 16;
    Renew();
    sqlite3_progress_handler(db_, 1000, guard_progress, &budget_);
    return GuardConnection(db_, tables);
}

int GuardedDb::Close() {
    int rc = db_ ? sqlite3_close_v2(db_) : SQLITE_OK;
    db_ = nullptr;
    return rc;
}

void Writer::PutString(const std::string& s) {
    PutI32(static_cast<int32_t>(s.size()));
    buf_.append(s);
}

void Writer::PutRef(tag_t tag) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    bool ours = o && o->OwningPart() == part_;
    if (ours && refs_) refs_->push_back(tag);
    PutI64(ours ? static_cast<int64_t>(o->PersistentId()) : 0);
}

bool SavingWholePart(tag_t part) { return part != 0 && part == part_store_whole; }

std::vector<tag_t> ReferencesOf(const TRX::OM::Object& object) {
    std::vector<tag_t> refs;
    const Entry* e = entry_of_class(object.GetClassId());
    if (!e || !e->write) return refs;
    Writer w(object.OwningPart());
    w.RecordRefs(&refs);
    e->write(object, w);
    return refs;
}

void Reader::GetRaw(void* out, size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) throw Corrupt{};
    std::memcpy(out, p_, n);
    p_ += n;
}
int32_t Reader::GetI32() {
    int32_t v;
    GetRaw(&v, sizeof v);
    return v;
}
int64_t Reader::GetI64() {
    int64_t v;
    GetRaw(&v, sizeof v);
    return v;
}
double Reader::GetF64() {
    double v;
    GetRaw(&v, sizeof v);
    return v;
}
std::string Reader::GetString() {
    int32_t n = GetI32();
    if (n < 0 || static_cast<size_t>(end_ - p_) < static_cast<size_t>(n)) throw Corrupt{};
    std::string s(reinterpret_cast<const char*>(p_), static_cast<size_t>(n));
    p_ += n;
    return s;
}

void RegisterClass(const char* class_name, WriteFn write, ReadFn read, ResolveFn resolve) {
    if (!class_name || !write || !read) return;
    Registry& r = registry();
    r.by_name[class_name] = Entry{class_name, write, read, resolve};
    // Entries may have moved: look every class up again.
    std::fill(r.looked_up.begin(), r.looked_up.end(), false);
}

void RegisterTransientClass(const char* class_name) {
    if (!class_name) return;
    Registry& r = registry();
    r.by_name[class_name] = Entry{class_name, nullptr, nullptr, nullptr};
    std::fill(r.looked_up.begin(), r.looked_up.end(), false);
}

std::string SaveTarget(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char link[PATH_MAX];
        ssize_t n = ::readlink(p.c_str(), link, sizeof link);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof link) return std::string();
        std::string to(link, static_cast<size_t>(n));
        if (to[0] != '/') {
            std::string dir = FS_dir_of(p);
            to = (dir == "/" ? "" : dir) + "/" + to;
        }
        p = to;
    }
    return std::string();  // a loop of links
}

FileStamp StampOf(const std::string& path) {
    FileStamp f;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return f;
    f.exists = true;
    f.device = static_cast<uint64_t>(st.st_dev);
    f.inode = static_cast<uint64_t>(st.st_ino);
    f.size = static_cast<int64_t>(st.st_size);
    f.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return f;
}

int CheckWritable(const std::string& path) {
    std::string dir = FS_dir_of(path);
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return CFI_no_directory;
    // The save makes a new file in the directory and renames it over the
    // old one: both need the directory; the old file must be ours to write.
    if (!may(dir, W_OK | X_OK)) return CFI_permission;
    bool sticky = (st.st_mode & S_ISVTX) != 0;
    uid_t dir_owner = st.st_uid;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return CFI_bad_spec;
        if (!may(path, W_OK)) return CFI_permission;
        // In a sticky directory only the owners may replace a file.
        uid_t me = ::geteuid();
        if (sticky && me != 0 && st.st_uid != me && dir_owner != me) return CFI_permission;
    }
    return 0;
}

namespace {
int save(tag_t part, const Properties& props, const std::string& path, const SaveEdits& edits,
         const std::unordered_set<tag_t>* only) {
    std::string target = SaveTarget(path);
    if (target.empty()) return CFI_bad_spec;
    if (int rc = CheckWritable(target)) return rc;
    struct stat old;
    bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && edits.no_replace) return CFI_exists;
    std::string dir = FS_dir_of(target);
    // The temporary's name is hidden, of the library's mark, the target's
    // cut so that it always fits a file name whatever the target's length.
    std::string prefix;
    std::string tmp_path = FS_temporary_pattern(target, "save", &prefix);
    FS_remove_stale_temporaries(dir, prefix);
    // Held (and locked) until the temporary is renamed or removed, so that
    // no other program's save takes it for one a killed save left.
    int held = FS_make_temporary(&tmp_path);
    if (held < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS) return CFI_permission;
        if (errno == ENOENT || errno == ENOTDIR) return CFI_no_directory;
        return CFI_write_error;
    }
    struct Held {
        int fd;
        ~Held() { ::close(fd); }
    } holding{held};
    int result = 0;
    {
        // The header items written to the file since the part was read are
        // the file's newest; a file that has none keeps the part's.
        Header header;
        if (replacing && ReadHeader(target, &header) != 0) header.clear();
        header.erase("release");
        Db db;
        // The temporary is this save's alone (its name is unique and held):
        // SQLite's own locks are not needed on it, and a file system that
        // gives no locks would refuse them.
        int rc = sqlite3_open_v2(tmp_path.c_str(), db.out(), SQLITE_OPEN_READWRITE, "unix-none");
        try {
            result = rc == SQLITE_OK ? write_database(db.get(), part, props, header, &edits, only) : CFI_write_error;
        } catch (...) {
            // An object that refused to be written: no file, old or half.
            db.Close();
            ::unlink(tmp_path.c_str());
            throw;
        }
        if (db.Close() != SQLITE_OK && result == 0) result = CFI_write_error;
    }
    if (result == 0 && fsync_path(tmp_path, false) != 0) result = CFI_write_error;
    // The new file takes the old one's owner (where this process may give
    // it) and mode; a new part file gets what any new file would.
    if (result == 0 && replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)!::chown(tmp_path.c_str(), old.st_uid, old.st_gid);
    mode_t mode = replacing ? (old.st_mode & 0777) : FS_new_file_mode();
    if (result == 0 && ::chmod(tmp_path.c_str(), mode) != 0) result = CFI_write_error;
    if (result == 0 && edits.no_replace) {
        // A hard link never replaces what is there; the temporary goes after.
        if (::link(tmp_path.c_str(), target.c_str()) != 0)
            result = errno == EEXIST ? CFI_exists : errno == EACCES || errno == EPERM ? CFI_permission : CFI_write_error;
        ::unlink(tmp_path.c_str());
    } else if (result == 0) {
        // The check that the target is still the file this program knew and
        // the rename go together under the directory's lock.
        std::optional<FS_folder_lock> lock;
        if (edits.unchanged) lock.emplace(target);
        if (lock && lock->code() != 0) {
            result = lock->code();
        } else if (edits.unchanged && !(StampOf(target) == *edits.unchanged)) {
            ERROR_note("part_store", __LINE__, "%s changed on disk since it was read: not replaced\n", target.c_str());
            result = CFI_changed;
        } else if (::rename(tmp_path.c_str(), target.c_str()) != 0) {
            result = errno == EACCES || errno == EPERM ? CFI_permission : CFI_write_error;
        }
    }
    if (result != 0) {
        ::unlink(tmp_path.c_str());
        return result;
    }
    fsync_path(dir, true);
    return 0;
}

}  // namespace

int Save(tag_t part, const Properties& props, const std::string& path) {
    return save(part, props, path, SaveEdits(), nullptr);
}

int Save(tag_t part, const Properties& props, const std::string& path, const SaveEdits& edits) {
    return save(part, props, path, edits, nullptr);
}

int SaveObjects(tag_t part, const Properties& props, const std::string& path, const std::unordered_set<tag_t>& only) {
    return save(part, props, path, SaveEdits(), &only);
}

namespace {
// Opens a part file to read it: the file checked, then SQLite's connection
// guarded (GuardedDb: the part file's tables real ones, a budget of steps).
int open_guarded(const std::string& path, int flags, GuardedDb* db) {
    return db->Open(path, flags, {"meta", "part_properties", "objects", "extras", "header_items", "history"});
}
int open_to_read(const std::string& path, GuardedDb* db) {
    if (int rc = check_file(path)) return rc;
    int rc = open_guarded(path, SQLITE_OPEN_READONLY, db);
    return rc == SQLITE_OK ? 0 : code_of_sqlite(rc);
}
}  // namespace

int Load(const std::string& path, LoadedPart* out) {
    GuardedDb db;
    if (int rc = open_to_read(path, &db)) return rc;
    return read_database(db.get(), out);
}

namespace {
// Opens a part file to read a little of it without loading the part: its
// identity checked, its format version given.
int open_to_peek(const std::string& path, GuardedDb* db, int* version) {
    if (int rc = open_to_read(path, db)) return rc;
    return read_identity(db->get(), version);
}

// Runs a query of one text parameter on a part file without loading the
// part and hands column 0 of each row to `row` (which answers false to
// stop); files of a version before `min_version` have no rows.
template <class Row>
int peek_rows(const std::string& path, int min_version, const char* sql, const std::string& param, Row row) {
    GuardedDb db;
    int version = 0;
    if (int code = open_to_peek(path, &db, &version)) return code;
    if (version < min_version) return 0;
    Stmt st(db.get(), sql);
    if (!st.ok()) return st.rc() == SQLITE_ERROR ? PART_ERR_foreign : code_of_sqlite(st.rc());
    sqlite3_bind_text(st.get(), 1, param.data(), static_cast<int>(param.size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const char* data = static_cast<const char*>(sqlite3_column_blob(st.get(), 0));
        int n = sqlite3_column_bytes(st.get(), 0);
        if (!row(data && n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string())) return 0;
    }
    return rc == SQLITE_DONE ? 0 : code_of_sqlite(rc);
}

}  // namespace

int PeekPartExtra(const std::string& path, const std::string& key, std::string* bytes) {
    bytes->clear();
    return peek_rows(path, 3, "SELECT data FROM extras WHERE pid = 0 AND key = ?1", key, [&](std::string b) {
        *bytes = std::move(b);
        return false;
    });
}

int PeekPayloads(const std::string& path, const std::string& class_name, std::vector<std::string>* payloads) {
    payloads->clear();
    return peek_rows(path, 1, "SELECT payload FROM objects WHERE class = ?1 ORDER BY pid", class_name,
                     [&](std::string b) {
                         payloads->push_back(std::move(b));
                         return true;
                     });
}

int ReadHeader(const std::string& path, Header* out) {
    out->clear();
    GuardedDb db;
    int version = 0;
    if (int code = open_to_peek(path, &db, &version)) return code;
    return read_header(db.get(), version, out);
}

int WriteHeader(const std::string& path, const Header& items) {
    if (int rc = check_file(path)) return rc;
    if (::access(path.c_str(), W_OK) != 0) return CFI_permission;
    GuardedDb db;
    int rc = open_guarded(path, SQLITE_OPEN_READWRITE, &db);
    if (rc != SQLITE_OK) return code_of_sqlite(rc);
    sqlite3_busy_timeout(db.get(), 2000);
    if (!exec(db.get(), "BEGIN IMMEDIATE;")) return CFI_write_error;
    int version = 0;
    int code = read_identity(db.get(), &version);
    if (code == 0) {
        Stmt st(db.get(), "SELECT value FROM meta WHERE key = 'format'");
        const char* v = st.ok() && sqlite3_step(st.get()) == SQLITE_ROW
                            ? reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))
                            : nullptr;
        if (!v || std::strcmp(v, kFormatName) != 0) code = PART_ERR_foreign;
    }
    // A file of an earlier format takes the table and the version that has it
    // (the rest of its layout is that version's), in the same transaction.
    if (code == 0 && version < 4) {
        char pragma[64];
        std::snprintf(pragma, sizeof pragma, "PRAGMA user_version=%d;", version < 3 ? version : 4);
        if (version < 3) {
            code = PART_ERR_foreign;  // no layout to add the table to without the extras
        } else if (!exec(db.get(), "CREATE TABLE header_items(item TEXT PRIMARY KEY, value BLOB NOT NULL);") ||
                   !exec(db.get(), pragma)) {
            code = CFI_write_error;
        }
    }
    if (code == 0) code = write_header(db.get(), items);
    if (code == 0 && !exec(db.get(), "COMMIT;")) code = CFI_write_error;
    if (code != 0) exec(db.get(), "ROLLBACK;");
    if (db.Close() != SQLITE_OK && code == 0) code = CFI_write_error;
    return code;
}

Header AskPartHeader(tag_t part) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    const std::string* bytes = o ? o->Extra(kHeaderExtra) : nullptr;
    return bytes ? decode_header(*bytes) : Header{};
}

}  // namespace PART_STORE
