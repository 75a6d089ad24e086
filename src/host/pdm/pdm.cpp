// The PDM manager's session and store: one SQLite database in the folder the
// host setting ZYHOST_PDM_STORE names, and the part files beside it.
//
// Layout of <store>/pdm.db (format version 2):
//   PRAGMA application_id = kApplicationId, PRAGMA user_version = 2
//   meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)  "format" = "zyhost pdm store"
//   parts(id INTEGER PRIMARY KEY, number TEXT NOT NULL UNIQUE,
//         name, description, type TEXT NOT NULL DEFAULT '')
//   revisions(id INTEGER PRIMARY KEY, part INTEGER NOT NULL, revision TEXT NOT NULL,
//             status TEXT ("Working" or "Released"), created, modified INTEGER
//             (seconds since 1970), UNIQUE(part, revision))
//   datasets(id INTEGER PRIMARY KEY, revision INTEGER NOT NULL, type TEXT NOT NULL,
//            file TEXT NOT NULL, name TEXT NOT NULL DEFAULT '', UNIQUE(revision, type, file))
//   and the tables of the database proper, made by pdm_db.cpp (kDatabaseTables).
// Version 1 (the first three tables without the later columns) is upgraded
// in place, in one transaction, when a session opens it.
// The part file of a data set is <store>/parts/<id>.prt.  All SQL binds its
// values.  The store keeps no password or key: the folder's permissions are
// its protection.
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "host/callback/callback.h"
#include "host/error/error.h"
#include "host/log.h"
#include "host/part/part_store.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/session/session.h"
#include "host/sqlite_util.h"

namespace {

constexpr int kApplicationId = 0x5A595044;  // "ZYPD"
constexpr int kFormatVersion = 2;
constexpr char kFormatName[] = "zyhost pdm store";

// The columns and tables that version 2 adds to version 1.
constexpr char kPdmVersion2Changes[] =
    "ALTER TABLE parts ADD COLUMN name TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE parts ADD COLUMN description TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE parts ADD COLUMN type TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE revisions ADD COLUMN status TEXT NOT NULL DEFAULT 'Working';"
    "ALTER TABLE revisions ADD COLUMN created INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE revisions ADD COLUMN modified INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE datasets ADD COLUMN name TEXT NOT NULL DEFAULT '';";

struct Session {
    sqlite3* db = nullptr;
    std::string folder;  // absolute, no trailing '/'
    bool required = false;
    bool interactive = true;
};
Session& session() {
    static auto& s = *new Session;
    return s;
}

void close_store() {
    Session& s = session();
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.folder.clear();
}

// Closes the store and leaves managed mode; the next session starts with
// the default revision rule.
void end_managed_mode() {
    close_store();
    HOST_session().qvmanager_active = false;
    PDM__reset_config_rule();
    PDM_DB__reset_session();
}

void pdm_left(std::vector<std::string>* out) {
    if (session().db) out->push_back("PDM session open: " + session().folder);
}
void pdm_reset() {
    close_store();
    session() = Session();
}
const HOST_reset_registration pdm_registration{{"PDM manager", HOST_RESET_service, pdm_left, pdm_reset}};

using HOST_SQLITE::exec;
using HOST_SQLITE::Stmt;

// How long a call waits for a store that another process holds locked
// before it gives up.
constexpr int kBusyWaitMs = 10000;

bool busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// What the folder's database holds, judged from its marks.
enum Layout { layout_empty, layout_ours, layout_old, layout_foreign, layout_busy };

// Reads the marks inside the caller's transaction, so that they are one
// snapshot: a store another process is making is seen whole or not at all.
Layout read_store_layout(sqlite3* db) {
    static const char* const kMarks[] = {"PRAGMA application_id", "PRAGMA user_version",
                                         "SELECT count(*) FROM sqlite_master"};
    long long value[3];
    for (int i = 0; i < 3; ++i) {
        Stmt st(db, kMarks[i]);
        int rc = st.ok() ? st.Step() : st.rc();
        if (rc != SQLITE_ROW) return busy(rc) ? layout_busy : layout_foreign;  // else not a database, or damaged
        value[i] = st.Column(0);
    }
    long long app = value[0], version = value[1], tables = value[2];
    if (app == 0 && version == 0 && tables == 0) return layout_empty;
    if (app != kApplicationId || version < 1 || version > kFormatVersion) return layout_foreign;
    Stmt f(db, "SELECT value FROM meta WHERE key = 'format'");
    int rc = f.ok() ? f.Step() : f.rc();
    if (rc == SQLITE_ROW && f.ColumnText(0) == kFormatName) return version < kFormatVersion ? layout_old : layout_ours;
    return busy(rc) ? layout_busy : layout_foreign;
}

// The layout read in a read transaction of its own.
Layout layout_now(sqlite3* db) {
    if (!exec(db, "BEGIN")) return layout_busy;
    Layout layout = read_store_layout(db);
    exec(db, "ROLLBACK");
    return layout;
}

bool create_layout(sqlite3* db) {
    std::string sql = "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
                      "PRAGMA user_version = " + std::to_string(kFormatVersion) + ";"
                      "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                      "CREATE TABLE parts(id INTEGER PRIMARY KEY, number TEXT NOT NULL UNIQUE);"
                      "CREATE TABLE revisions(id INTEGER PRIMARY KEY, part INTEGER NOT NULL, "
                      "revision TEXT NOT NULL, UNIQUE(part, revision));"
                      "CREATE TABLE datasets(id INTEGER PRIMARY KEY, revision INTEGER NOT NULL, "
                      "type TEXT NOT NULL, file TEXT NOT NULL, UNIQUE(revision, type, file));";
    if (!exec(db, sql.c_str()) || !exec(db, kPdmVersion2Changes) || !PDM_DB__seed(db)) return false;
    Stmt st(db, "INSERT INTO meta(key, value) VALUES('format', ?1)");
    st.Text(1, kFormatName);
    return st.Step() == SQLITE_DONE;
}

// Upgrades a version-1 store to the current version in one transaction,
// under the exclusive lock (another program may be upgrading it too: the
// marks are read again there).
Layout upgrade_layout(sqlite3* db) {
    if (!exec(db, "BEGIN EXCLUSIVE")) return layout_busy;
    Layout layout = read_store_layout(db);
    if (layout == layout_old) {
        std::string version = "PRAGMA user_version = " + std::to_string(kFormatVersion);
        bool ok = exec(db, kPdmVersion2Changes) && PDM_DB__seed(db) && exec(db, version.c_str()) &&
                  exec(db, "UPDATE revisions SET created = CAST(strftime('%s', 'now') AS INTEGER), "
                           "modified = CAST(strftime('%s', 'now') AS INTEGER)");
        layout = ok && exec(db, "COMMIT") ? layout_ours : layout_busy;
    }
    if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
    return layout;
}

// Makes the store's layout in an empty database.  Several processes may
// start on a new store at once: the one that gets the exclusive lock first
// makes it, and each other one, once it has the lock, finds it made.
Layout make_layout(sqlite3* db) {
    if (!exec(db, "BEGIN EXCLUSIVE")) return layout_busy;
    Layout layout = read_store_layout(db);
    if (layout == layout_empty) layout = create_layout(db) && exec(db, "COMMIT") ? layout_ours : layout_busy;
    if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
    return layout;
}

// Opens (or creates) the store of the folder; a REPLACE_ value, and in
// `why` the reason when the store cannot be opened.
REPLACE_return_code_t open_store(const std::string& folder, sqlite3** out, std::string* why) {
    *out = nullptr;
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *why = "the folder does not exist";
        return REPLACE_store_unavailable;
    }
    std::string path = folder + "/pdm.db";
    bool is_new = ::lstat(path.c_str(), &st) != 0;
    if (!is_new && !S_ISREG(st.st_mode)) {
        *why = "pdm.db is not a plain file";
        return REPLACE_store_refused;
    }
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        *why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return REPLACE_store_unavailable;
    }
    sqlite3_busy_timeout(db, kBusyWaitMs);
    // A store whose schema has views or triggers, or tables that are none,
    // is no store of ours: its reads could run without end.
    int guard = PART_STORE::GuardConnection(
        db, {"meta", "parts", "revisions", "datasets", "alternates", "class_files", "display_rules", "family_members",
             "folder_items", "folders", "id_contexts", "id_types", "product_assemblies", "sequences", "structure"});
    if (guard != SQLITE_OK) {
        *why = busy(guard) ? std::string("the database cannot be read or locked: ") + sqlite3_errstr(guard)
                           : std::string("it is no store of this system");
        sqlite3_close_v2(db);
        return busy(guard) ? REPLACE_store_unavailable : REPLACE_store_refused;
    }
    // A store of ours is only read here (it may be read-only); an empty
    // database is made a store under the exclusive lock.
    Layout layout = layout_now(db);
    if (layout == layout_empty) layout = make_layout(db);
    if (layout == layout_old) layout = upgrade_layout(db);
    REPLACE_return_code_t rc = layout == layout_ours      ? REPLACE_session_up
                               : layout == layout_foreign ? REPLACE_store_refused
                                                          : REPLACE_store_unavailable;
    // The part files' folder must be the store's own folder, not a link.
    std::string parts = folder + "/parts";
    if (rc == REPLACE_session_up && ::mkdir(parts.c_str(), 0700) != 0 && errno != EEXIST)
        rc = REPLACE_store_unavailable;
    if (rc == REPLACE_session_up && (::lstat(parts.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
        rc = REPLACE_store_unavailable;
    if (rc != REPLACE_session_up) {
        if (why->empty())
            *why = layout == layout_foreign ? "it is no store of this system"
                   : layout != layout_ours  ? std::string("the database cannot be written or locked: ") + sqlite3_errmsg(db)
                                            : "its parts folder cannot be made";
        sqlite3_close_v2(db);
        return rc;
    }
    *out = db;
    return rc;
}

// The id of a row found by its unique key, made when missing.
bool find_or_add(sqlite3* db, const char* find, const char* add, long long owner, const std::string& key,
                 const std::string* key2, long long* id) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        Stmt f(db, find);
        int i = 1;
        if (owner >= 0) f.Int(i++, owner);
        f.Text(i++, key);
        if (key2) f.Text(i, *key2);
        int rc = f.Step();
        if (rc == SQLITE_ROW) {
            *id = f.Column(0);
            return true;
        }
        if (rc != SQLITE_DONE || attempt == 1) return false;
        Stmt a(db, add);
        i = 1;
        if (owner >= 0) a.Int(i++, owner);
        a.Text(i++, key);
        if (key2) a.Text(i, *key2);
        if (a.Step() != SQLITE_DONE) return false;
    }
    return false;
}

std::string file_of(long long id) { return session().folder + "/parts/" + std::to_string(id) + ".prt"; }


// The data set id of the components; `add` records it when missing.  0, or
// a code.
int dataset_id(const PDM_NAMES::Components& c, bool add, long long* id) {
    sqlite3* db = session().db;
    if (!db) return QVMGR_ERR_no_store;
    if (!add) {
        Stmt st(db,
                "SELECT d.id FROM datasets d JOIN revisions r ON d.revision = r.id JOIN parts p ON r.part = p.id "
                "WHERE p.number = ?1 AND r.revision = ?2 AND d.type = ?3 AND d.file = ?4");
        st.Text(1, c.number).Text(2, c.revision).Text(3, c.type).Text(4, c.file);
        int rc = st.Step();
        if (rc == SQLITE_ROW) {
            *id = st.Column(0);
            return 0;
        }
        *id = 0;
        return rc == SQLITE_DONE ? 0 : QVMGR_ERR_store;
    }
    if (!exec(db, "BEGIN IMMEDIATE")) return QVMGR_ERR_store;
    long long part = 0, revision = 0;
    bool ok = find_or_add(db, "SELECT id FROM parts WHERE number = ?1", "INSERT INTO parts(number) VALUES(?1)", -1,
                          c.number, nullptr, &part) &&
              PDM_DB__apply_new_part_statics(db, part) &&
              find_or_add(db, "SELECT id FROM revisions WHERE part = ?1 AND revision = ?2",
                          "INSERT INTO revisions(part, revision, created, modified) VALUES(?1, ?2, "
                          "CAST(strftime('%s', 'now') AS INTEGER), CAST(strftime('%s', 'now') AS INTEGER))", part, c.revision, nullptr,
                          &revision) &&
              find_or_add(db, "SELECT id FROM datasets WHERE revision = ?1 AND type = ?2 AND file = ?3",
                          "INSERT INTO datasets(revision, type, file) VALUES(?1, ?2, ?3)", revision, c.type, &c.file,
                          id);
    if (!ok || !exec(db, "COMMIT")) {
        exec(db, "ROLLBACK");
        return QVMGR_ERR_store;
    }
    return 0;
}

}  // namespace

REPLACE_return_code_t QVMGR_initialise() {
    HOST__check_fault("QVMGR_initialise");
    Session& s = session();
    if (s.db) return REPLACE_session_up;
    const char* setting = ENV_translate_variable("ZYHOST_PDM_STORE");
    if (!setting || setting[0] != '/') return REPLACE_not_configured;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(setting); *c; ++c)
        if (*c < 0x20 || *c == 0x7f) return REPLACE_not_configured;
    std::string folder = setting;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    sqlite3* db = nullptr;
    std::string why;
    REPLACE_return_code_t rc = open_store(folder, &db, &why);
    if (rc != REPLACE_session_up) {
        // The code says only that the store cannot be had: the log says why.
        HOST_log_printf("PDM store %s cannot be opened: %s\n", folder.c_str(), why.c_str());
        return rc;
    }
    s.db = db;
    s.folder = folder;
    HOST_session().qvmanager_active = true;
    return REPLACE_session_up;
}

REPLACE_return_code_t QVMGR_terminate() {
    HOST__check_fault("QVMGR_terminate");
    end_managed_mode();
    return REPLACE_session_up;
}

void QVMGR_quit_session() {
    end_managed_mode();
    HOST_session().events.push_back("QVMGR_quit_session");
}

void QVMGR__set_required() { session().required = true; }
void QVMGR__set_interactive_status(bool interactive) { session().interactive = interactive; }
bool QVMGR__session_open() { return session().db != nullptr; }
bool QVMGR__required() { return session().required; }
bool QVMGR__interactive() { return session().interactive; }

// The host's end of a managed session when the interface closes.
void PDM_end_session() {
    end_managed_mode();
    HOST_session().events.push_back("PDM_end_session");
}

namespace {
// The part file of a managed name; `record`: its data set is recorded when
// the store has none, else the path stays empty.
int part_file_of_name(const char* name, bool record, std::string* path) {
    path->clear();
    PDM_NAMES::Components c;
    if (int rc = PDM_NAMES::Parse(name, PDM_NAMES::kEncoded | PDM_NAMES::kCommandLine, &c)) return rc;
    long long id = 0;
    if (int rc = dataset_id(c, record, &id)) return rc;
    if (id != 0) *path = file_of(id);
    return 0;
}
}  // namespace

int QVMGR__resolve_part_file(const char* name, std::string* path) { return part_file_of_name(name, true, path); }
int QVMGR__find_part_file(const char* name, std::string* path) { return part_file_of_name(name, false, path); }

int QVMGR__find_part_file_to_save(const char* name, std::string* path) {
    if (int rc = part_file_of_name(name, false, path)) return rc;
    if (!path->empty()) return 0;
    // The store gives a new data set the row after its last.
    sqlite3* db = session().db;
    if (sqlite3_db_readonly(db, "main") != 0) return QVMGR_ERR_store;
    Stmt st(db, "SELECT COALESCE(MAX(id), 0) + 1 FROM datasets");
    if (st.Step() != SQLITE_ROW) return QVMGR_ERR_store;
    *path = file_of(st.Column(0));
    return 0;
}

int QVMGR__make_part_file(const PDM_NAMES::Components& c, std::string* path, PDM_made_rows* made) {
    path->clear();
    *made = PDM_made_rows();
    sqlite3* db = session().db;
    if (!db) return QVMGR_ERR_no_store;
    // What the store held of the name before: the rows this call adds are
    // the ones a later undoing drops.
    Stmt part(db, "SELECT id FROM parts WHERE number = ?1");
    part.Text(1, c.number);
    int rc = part.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return QVMGR_ERR_store;
    made->part = rc == SQLITE_DONE;
    if (!made->part) {
        Stmt rev(db, "SELECT id FROM revisions WHERE part = ?1 AND revision = ?2");
        rev.Int(1, part.Column(0)).Text(2, c.revision);
        rc = rev.Step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return QVMGR_ERR_store;
        made->revision = rc == SQLITE_DONE;
    } else {
        made->revision = true;
    }
    long long id = 0;
    if (int e = dataset_id(c, false, &id)) return e;
    made->dataset = id == 0;
    if (int e = dataset_id(c, true, &id)) return e;
    *path = file_of(id);
    return 0;
}

void QVMGR__drop_part_file(const std::string& path, const PDM_made_rows& made) {
    sqlite3* db = session().db;
    long long revision = 0, part = 0, dataset = 0;
    PDM_NAMES::Components c;
    if (!db || !QVMGR__components_of_part_file(path, &c)) return;
    {
        Stmt st(db,
                "SELECT d.id, r.id, p.id FROM datasets d JOIN revisions r ON d.revision = r.id "
                "JOIN parts p ON r.part = p.id WHERE p.number = ?1 AND r.revision = ?2 AND d.type = ?3 AND d.file = ?4");
        st.Text(1, c.number).Text(2, c.revision).Text(3, c.type).Text(4, c.file);
        if (st.Step() != SQLITE_ROW) return;
        dataset = st.Column(0);
        revision = st.Column(1);
        part = st.Column(2);
    }
    if (!exec(db, "BEGIN IMMEDIATE")) return;
    auto run = [&](const char* sql, long long a, long long b) {
        Stmt st(db, sql);
        st.Int(1, a);
        if (b >= 0) st.Int(2, b);
        return st.Step() == SQLITE_DONE;
    };
    const long long rev_tag = PDM_DB__tag(PDM_kind_revision, revision);
    const long long part_tag = PDM_DB__tag(PDM_kind_part, part);
    const long long set_tag = PDM_DB__tag(PDM_kind_dataset, dataset);
    bool ok = true;
    if (made.dataset) ok = ok && run("DELETE FROM datasets WHERE id = ?1", dataset, -1) &&
                           run("DELETE FROM folder_items WHERE item = ?1", set_tag, -1);
    if (made.revision)
        ok = ok && run("DELETE FROM structure WHERE parent = ?1 OR child = ?1", revision, -1) &&
             run("DELETE FROM family_members WHERE holder = ?1 OR template = ?1", revision, -1) &&
             run("DELETE FROM folder_items WHERE item = ?1", rev_tag, -1) &&
             run("DELETE FROM revisions WHERE id = ?1 AND NOT EXISTS (SELECT 1 FROM datasets WHERE revision = ?1)",
                 revision, -1);
    if (made.part)
        ok = ok && run("DELETE FROM folder_items WHERE item = ?1", part_tag, -1) &&
             run("DELETE FROM alternates WHERE part = ?1", part, -1) &&
             run("DELETE FROM parts WHERE id = ?1 AND NOT EXISTS (SELECT 1 FROM revisions WHERE part = ?1)", part,
                 -1);
    if (!ok || !exec(db, "COMMIT")) exec(db, "ROLLBACK");
}

bool QVMGR__in_store_folder(const std::string& absolute) {
    const Session& s = session();
    if (!s.db) return false;
    char resolved[PATH_MAX];
    std::string folder = ::realpath(s.folder.c_str(), resolved) ? std::string(resolved) : s.folder;
    return absolute.compare(0, folder.size() + 1, folder + "/") == 0;
}

sqlite3* PDM__store() { return session().db; }
const std::string& PDM__store_folder() { return session().folder; }
std::string PDM__dataset_file(long long id) { return file_of(id); }

bool QVMGR__is_managed_name(const char* name) {
    return name && (PDM_NAMES::LooksEncoded(name) || std::strchr(name, ';') != nullptr);
}

bool QVMGR__components_of_part_file(const std::string& path, PDM_NAMES::Components* c) {
    Session& s = session();
    if (!s.db) return false;
    std::string prefix = s.folder + "/parts/";
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    std::string leaf = path.substr(prefix.size());
    if (leaf.size() < 5 || leaf.compare(leaf.size() - 4, 4, ".prt") != 0) return false;
    std::string digits = leaf.substr(0, leaf.size() - 4);
    if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    Stmt st(s.db,
            "SELECT p.number, r.revision, d.type, d.file FROM datasets d JOIN revisions r ON d.revision = r.id "
            "JOIN parts p ON r.part = p.id WHERE d.id = ?1");
    st.Int(1, std::stoll(digits));
    if (st.Step() != SQLITE_ROW) return false;
    *c = {st.ColumnText(0), st.ColumnText(1), st.ColumnText(2), st.ColumnText(3)};
    return true;
}

// The file of a managed name is in the store (0 and *missing 0 or 1), or a
// code (*missing 1).
int PDM__dataset_file_missing(const PDM_NAMES::Components& c, int* missing) {
    *missing = 1;
    long long id = 0;
    if (int rc = dataset_id(c, false, &id)) return rc;
    struct stat st;
    *missing = id != 0 && ::stat(file_of(id).c_str(), &st) == 0 && S_ISREG(st.st_mode) ? 0 : 1;
    return 0;
}

namespace {
// The reason whose routines run when an external program closes its session.
const int terminate_reason = CALLBACK_register_reason("VRAX: terminate");
}  // namespace
