// The PDM database (see pdm_db.h): parts, revisions, data sets, folders,
// structure and rules, over the store that pdm.cpp opens.
//
// Tables that version 2 adds (kPdmDbTables):
//   folders(id, name, owner UNIQUE)          row 1 is the root "Home" (owner null)
//   folder_items(folder, item, UNIQUE(folder, item))   item: a database tag
//   structure(parent, child, UNIQUE(parent, child))    revision ids
//   alternates(id, part, context, idtype, altid, name, description, UNIQUE(context, altid))
//   id_contexts(name PRIMARY KEY), id_types(context, name), display_rules(name PRIMARY KEY, context)
//   product_assemblies(name PRIMARY KEY)                encoded names
//   class_files(id, name UNIQUE, body)
//   sequences(name PRIMARY KEY, next)                   the assignment sequences
//   family_members(template, row, holder)                a family member held by a saved
//                                                        managed part (revision ids)
// The identifier seed: contexts "Manufacturer" and "Supplier", an id type
// of each ("Manufacturer Part", "Supplier Part"), and the display rules
// "Part Number" (the part's own number), "Manufacturer ID" and
// "Supplier ID" (the part's alternate identifier in that context).
#include "host/pdm/pdm_db.h"

#include <time.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "host/error/error.h"
#include "host/pdm/pdm.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/sqlite_util.h"
#include "host/sysinfo/sysinfo.h"

namespace {

using HOST_SQLITE::exec;
using HOST_SQLITE::Stmt;

constexpr char kPdmDbTables[] =
    "CREATE TABLE folders(id INTEGER PRIMARY KEY, name TEXT NOT NULL, owner TEXT UNIQUE);"
    "CREATE TABLE folder_items(folder INTEGER NOT NULL, item INTEGER NOT NULL, UNIQUE(folder, item));"
    "CREATE TABLE structure(parent INTEGER NOT NULL, child INTEGER NOT NULL, UNIQUE(parent, child));"
    "CREATE INDEX structure_child ON structure(child);"
    "CREATE TABLE alternates(id INTEGER PRIMARY KEY, part INTEGER NOT NULL, context TEXT NOT NULL, "
    "idtype TEXT NOT NULL, altid TEXT NOT NULL, name TEXT NOT NULL DEFAULT '', "
    "description TEXT NOT NULL DEFAULT '', UNIQUE(context, altid));"
    "CREATE TABLE id_contexts(name TEXT PRIMARY KEY);"
    "CREATE TABLE id_types(context TEXT NOT NULL, name TEXT NOT NULL, PRIMARY KEY(context, name));"
    "CREATE TABLE display_rules(name TEXT PRIMARY KEY, context TEXT NOT NULL);"
    "CREATE TABLE product_assemblies(name TEXT PRIMARY KEY);"
    "CREATE TABLE class_files(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, body TEXT NOT NULL);"
    "CREATE TABLE sequences(name TEXT PRIMARY KEY, next INTEGER NOT NULL);"
    "CREATE TABLE family_members(template INTEGER NOT NULL, row INTEGER NOT NULL, holder INTEGER NOT NULL, "
    "UNIQUE(template, row, holder));"
    "INSERT INTO folders(id, name, owner) VALUES(1, 'Home', NULL);"
    "INSERT INTO id_contexts(name) VALUES('Manufacturer'), ('Supplier');"
    "INSERT INTO id_types(context, name) VALUES('Manufacturer', 'Manufacturer Part'), "
    "('Supplier', 'Supplier Part');"
    "INSERT INTO display_rules(name, context) VALUES('Part Number', ''), "
    "('Manufacturer ID', 'Manufacturer'), ('Supplier ID', 'Supplier');";

constexpr const char* kPdmDbTableOfKind[] = {"", "folders", "parts", "revisions", "datasets", "alternates",
                                             "class_files"};
constexpr char kPdmDbDefaultDisplayRule[] = "Part Number";

double pdm_db_now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct PdmDbState {
    tag_t default_folder = 0;
    std::string display_rule = kPdmDbDefaultDisplayRule;
    std::string role = "Designer";
    bool autolock = false;
    bool export_files = false;
    bool dialogs = true;
    QVMGR_prfmon_statistics_s stats{};
    // The new-part settings: name, description and part type ("" none).
    std::string new_name, new_description, new_type;
    double stats_start = pdm_db_now();
};
PdmDbState& pdm_db_state() {
    static auto& s = *new PdmDbState;
    return s;
}
// The statements of the store's frequent operations, kept prepared.
HOST_SQLITE::StmtCache& pdm_db_cache() {
    static auto& c = *new HOST_SQLITE::StmtCache;
    return c;
}

void pdm_db_reset() {
    pdm_db_state() = PdmDbState();
    pdm_db_cache().Clear();
}
const HOST_reset_registration pdm_db_registration{{"PDM database", HOST_RESET_service, nullptr, pdm_db_reset}};

// Runs one operation of the store, counted and timed.
enum PdmDbAccess { pdm_db_read, pdm_db_write };
int pdm_db_run(PdmDbAccess access, const std::function<int()>& op) {
    double start = pdm_db_now();
    int rc = op();
    double spent = pdm_db_now() - start;
    QVMGR_prfmon_statistics_s& s = pdm_db_state().stats;
    ++s.calls;
    if (rc != 0) ++s.failures;
    (access == pdm_db_read ? s.queries : s.updates) += 1;
    (access == pdm_db_read ? s.query_seconds : s.update_seconds) += spent;
    s.call_seconds += spent;
    s.last_seconds = spent;
    if (spent > s.longest_seconds) s.longest_seconds = spent;
    return rc;
}

sqlite3* pdm_db() { return PDM__store(); }


// The row id of a tag of `kind` whose row exists: 0 or a code.
int pdm_db_row(tag_t tag, int kind, long long* id) {
    *id = 0;
    if (!pdm_db()) return QVMGR_ERR_no_store;
    long long row = tag & static_cast<tag_t>(PDM_DB_max_row);
    if (tag == 0 || PDM_DB__kind(tag) != kind || row == 0) return QVMGR_ERR_bad_tag;
    std::string sql = std::string("SELECT 1 FROM ") + kPdmDbTableOfKind[kind] + " WHERE id = ?1";
    Stmt st(pdm_db_cache(), pdm_db(), sql.c_str());
    st.Int(1, row);
    int rc = st.Step();
    if (rc == SQLITE_ROW) {
        *id = row;
        return 0;
    }
    return rc == SQLITE_DONE ? QVMGR_ERR_bad_tag : QVMGR_ERR_store;
}

// Copies a text into a caller's buffer of `size` bytes.
int pdm_db_put(const std::string& text, char* out, size_t size) {
    if (!out) return QVMGR_ERR_null_argument;
    if (text.size() >= size) return QVMGR_ERR_text_too_long;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}

// A text of at most `max` bytes without control characters.
int pdm_db_check_text(const char* text, size_t max) {
    if (!text) return QVMGR_ERR_null_argument;
    size_t n = std::strlen(text);
    if (n > max) return QVMGR_ERR_text_too_long;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7f) return QVMGR_ERR_bad_component;
    return 0;
}

// Tags handed out as one host array (null when there are none).
int pdm_db_hand_out(const std::vector<tag_t>& tags, int* count, tag_t** out) {
    if (tags.empty()) return 0;
    *out = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::memcpy(*out, tags.data(), tags.size() * sizeof(tag_t));
    *count = static_cast<int>(tags.size());
    return 0;
}

// The first column of every row, as tags of `kind` (null without rows).
int pdm_db_tags(Stmt& st, int kind, int* count, tag_t** out) {
    if (!count || !out) return QVMGR_ERR_null_argument;
    *count = 0;
    *out = nullptr;
    std::vector<tag_t> tags;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) tags.push_back(kind ? PDM_DB__tag(kind, st.Column(0))
                                                               : static_cast<tag_t>(st.Column(0)));
    if (rc != SQLITE_DONE) return QVMGR_ERR_store;
    return pdm_db_hand_out(tags, count, out);
}

int pdm_db_string_list(Stmt& st, int* count, char*** out) {
    if (!count || !out) return QVMGR_ERR_null_argument;
    *count = 0;
    *out = nullptr;
    std::vector<std::string> v;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) v.push_back(st.ColumnText(0));
    if (rc != SQLITE_DONE) return QVMGR_ERR_store;
    *out = PDM_DB__strings(v);
    *count = static_cast<int>(v.size());
    return 0;
}

// The text of the first column of a one-row query on a row id.
int pdm_db_text_of(const char* sql, long long id, std::string* out) {
    Stmt st(pdm_db_cache(), pdm_db(), sql);
    st.Int(1, id);
    int rc = st.Step();
    if (rc == SQLITE_ROW) {
        *out = st.ColumnText(0);
        return 0;
    }
    return rc == SQLITE_DONE ? QVMGR_ERR_bad_tag : QVMGR_ERR_store;
}

// The tag of kind `kind` of the row a one-text query finds: 0,
// QVMGR_ERR_not_found or QVMGR_ERR_store.
int pdm_db_tag_of(const char* sql, const std::string& text, int kind, tag_t* out) {
    *out = 0;
    if (!pdm_db()) return QVMGR_ERR_no_store;
    Stmt st(pdm_db_cache(), pdm_db(), sql);
    st.Text(1, text);
    int rc = st.Step();
    if (rc == SQLITE_ROW) *out = PDM_DB__tag(kind, st.Column(0));
    return rc == SQLITE_ROW ? 0 : rc == SQLITE_DONE ? QVMGR_ERR_not_found : QVMGR_ERR_store;
}

// Runs a write in one transaction.
int pdm_db_transaction(const std::function<int()>& body) {
    if (!exec(pdm_db(), "BEGIN IMMEDIATE")) return QVMGR_ERR_store;
    int rc = body();
    if (rc == 0 && !exec(pdm_db(), "COMMIT")) rc = QVMGR_ERR_store;
    if (sqlite3_get_autocommit(pdm_db()) == 0) exec(pdm_db(), "ROLLBACK");
    return rc;
}

int pdm_db_step_done(Stmt& st) { return st.Step() == SQLITE_DONE ? 0 : QVMGR_ERR_store; }

}  // namespace

bool PDM_DB__seed(sqlite3* db) { return exec(db, kPdmDbTables); }

char** PDM_DB__strings(const std::vector<std::string>& v) {
    if (v.empty()) return nullptr;
    char** out = static_cast<char**>(SM_alloc(v.size() * sizeof(char*)));
    for (size_t i = 0; i < v.size(); ++i) out[i] = SM_string_copy(v[i].c_str());
    return out;
}

void PDM_DB__reset_session() {
    pdm_db_cache().Clear();  // the store has closed: its statements go
    PdmDbState& s = pdm_db_state();
    s.default_folder = 0;
    s.display_rule = kPdmDbDefaultDisplayRule;
}

// --- Parts, revisions, data sets -----------------------------------------------------

int QVMGR_ask_part_tag(const char* number, tag_t* part) {
    HOST__check_fault("QVMGR_ask_part_tag");
    return pdm_db_run(pdm_db_read, [&] {
        if (!number || !part) return QVMGR_ERR_null_argument;
        return pdm_db_tag_of("SELECT id FROM parts WHERE number = ?1", number, PDM_kind_part, part);
    });
}

int QVMGR_ask_part_number(tag_t part, char* number) {
    HOST__check_fault("QVMGR_ask_part_number");
    return pdm_db_run(pdm_db_read, [&] {
        long long id;
        std::string text;
        if (int rc = pdm_db_row(part, PDM_kind_part, &id)) return rc;
        if (int rc = pdm_db_text_of("SELECT number FROM parts WHERE id = ?1", id, &text)) return rc;
        return pdm_db_put(text, number, ZY_QVMGR_PART_NUMBER_SIZE);
    });
}

int QVMGR_ask_part_revision_id(tag_t revision, char* out) {
    HOST__check_fault("QVMGR_ask_part_revision_id");
    return pdm_db_run(pdm_db_read, [&] {
        long long id;
        std::string text;
        if (int rc = pdm_db_row(revision, PDM_kind_revision, &id)) return rc;
        if (int rc = pdm_db_text_of("SELECT revision FROM revisions WHERE id = ?1", id, &text)) return rc;
        return pdm_db_put(text, out, ZY_QVMGR_REVISION_SIZE);
    });
}

int QVMGR_list_part_revisions(tag_t part, int* count, tag_t** revisions) {
    HOST__check_fault("QVMGR_list_part_revisions");
    return pdm_db_run(pdm_db_read, [&] {
        long long id;
        if (int rc = pdm_db_row(part, PDM_kind_part, &id)) return rc;
        Stmt st(pdm_db_cache(), pdm_db(), "SELECT id FROM revisions WHERE part = ?1 ORDER BY id");
        st.Int(1, id);
        return pdm_db_tags(st, PDM_kind_revision, count, revisions);
    });
}

int QVMGR_ask_partrev_part_tag(tag_t revision, tag_t* part) {
    HOST__check_fault("QVMGR_ask_partrev_part_tag");
    return pdm_db_run(pdm_db_read, [&] {
        if (!part) return QVMGR_ERR_null_argument;
        *part = 0;
        long long id;
        std::string text;
        if (int rc = pdm_db_row(revision, PDM_kind_revision, &id)) return rc;
        if (int rc = pdm_db_text_of("SELECT part FROM revisions WHERE id = ?1", id, &text)) return rc;
        *part = PDM_DB__tag(PDM_kind_part, std::stoll(text));
        return 0;
    });
}

int QVMGR_list_partrev_files(tag_t revision, int* count, char*** types, char*** files) {
    HOST__check_fault("QVMGR_list_partrev_files");
    return pdm_db_run(pdm_db_read, [&] {
        if (!count || !types || !files) return QVMGR_ERR_null_argument;
        *count = 0;
        *types = *files = nullptr;
        long long id;
        if (int rc = pdm_db_row(revision, PDM_kind_revision, &id)) return rc;
        Stmt st(pdm_db_cache(), pdm_db(), "SELECT type, file FROM datasets WHERE revision = ?1 ORDER BY id");
        st.Int(1, id);
        std::vector<std::string> t, f;
        int rc;
        while ((rc = st.Step()) == SQLITE_ROW) {
            t.push_back(st.ColumnText(0));
            f.push_back(st.ColumnText(1));
        }
        if (rc != SQLITE_DONE) return QVMGR_ERR_store;
        *types = PDM_DB__strings(t);
        *files = PDM_DB__strings(f);
        *count = static_cast<int>(t.size());
        return 0;
    });
}

int QVMGR_ask_part_name_desc(tag_t part, char* name, char* description) {
    HOST__check_fault("QVMGR_ask_part_name_desc");
    return pdm_db_run(pdm_db_read, [&] {
        long long id;
        if (int rc = pdm_db_row(part, PDM_kind_part, &id)) return rc;
        if (!name || !description) return QVMGR_ERR_null_argument;
        Stmt st(pdm_db_cache(), pdm_db(), "SELECT name, description FROM parts WHERE id = ?1");
        st.Int(1, id);
        if (st.Step() != SQLITE_ROW) return QVMGR_ERR_store;
        std::string n = st.ColumnText(0), d = st.ColumnText(1);
        if (n.size() >= ZY_QVMGR_PART_NAME_SIZE || d.size() >= ZY_QVMGR_DESCRIPTION_SIZE)
            return QVMGR_ERR_text_too_long;
        pdm_db_put(n, name, ZY_QVMGR_PART_NAME_SIZE);
        return pdm_db_put(d, description, ZY_QVMGR_DESCRIPTION_SIZE);
    });
}

int QVMGR_set_part_name_desc(tag_t part, const char* name, const char* description) {
    HOST__check_fault("QVMGR_set_part_name_desc");
    return pdm_db_run(pdm_db_write, [&] {
        long long id;
        if (int rc = pdm_db_row(part, PDM_kind_part, &id)) return rc;
        if (int rc = pdm_db_check_text(name, ZY_QVMGR_PART_NAME_SIZE - 1)) return rc;
        if (int rc = pdm_db_check_text(description, ZY_QVMGR_DESCRIPTION_SIZE - 1)) return rc;
        Stmt st(pdm_db_cache(), pdm_db(), "UPDATE parts SET name = ?1, description = ?2 WHERE id = ?3");
        st.Text(1, name).Text(2, description).Int(3, id);
        return pdm_db_step_done(st);
    });
}

int QVMGR_partrev_where_used(tag_t revision, int* count, tag_t** users) {
    HOST__check_fault("QVMGR_partrev_where_used");
    return pdm_db_run(pdm_db_read, [&] {
        if (!count || !users) return QVMGR_ERR_null_argument;
        *count = 0;
        *users = nullptr;
        if (!pdm_db()) return QVMGR_ERR_no_store;
        long long row = revision & static_cast<tag_t>(PDM_DB_max_row);
        if (PDM_DB__kind(revision) != PDM_kind_revision || row == 0) return QVMGR_ERR_bad_tag;
        // The revision's row and its users in one query: no row, no revision.
        Stmt st(pdm_db_cache(), pdm_db(),
                "SELECT s.parent FROM revisions r LEFT JOIN structure s ON s.child = r.id WHERE r.id = ?1 "
                "ORDER BY s.parent");
        st.Int(1, row);
        std::vector<tag_t> tags;
        bool found = false;
        int rc;
        while ((rc = st.Step()) == SQLITE_ROW) {
            found = true;
            if (sqlite3_column_type(st.get(), 0) != SQLITE_NULL) tags.push_back(PDM_DB__tag(PDM_kind_revision, st.Column(0)));
        }
        if (rc != SQLITE_DONE) return QVMGR_ERR_store;
        if (!found) return QVMGR_ERR_bad_tag;
        return pdm_db_hand_out(tags, count, users);
    });
}

int QVMGR_ask_dependent_files(const char* encoded, void*, int* count, char*** files) {
    HOST__check_fault("QVMGR_ask_dependent_files");
    return pdm_db_run(pdm_db_read, [&] {
        if (!encoded || !count || !files) return QVMGR_ERR_null_argument;
        *count = 0;
        *files = nullptr;
        if (!pdm_db()) return QVMGR_ERR_no_store;
        PDM_NAMES::Components c;
        if (int rc = PDM_NAMES::Parse(encoded, PDM_NAMES::kEncoded | PDM_NAMES::kStoreFile, &c)) return rc;
        Stmt st(pdm_db_cache(), pdm_db(),
                "WITH RECURSIVE dep(id) AS ("
                " SELECT s.child FROM structure s JOIN revisions r ON s.parent = r.id JOIN parts p ON r.part = p.id"
                " WHERE p.number = ?1 AND r.revision = ?2"
                " UNION SELECT s.child FROM structure s JOIN dep ON s.parent = dep.id)"
                " SELECT p.number, r.revision FROM dep JOIN revisions r ON r.id = dep.id"
                " JOIN parts p ON p.id = r.part ORDER BY r.id");
        st.Text(1, c.number).Text(2, c.revision);
        std::vector<std::string> names;
        int rc;
        while ((rc = st.Step()) == SQLITE_ROW)
            names.push_back(PDM_NAMES::Cli({st.ColumnText(0), st.ColumnText(1), "", ""}));
        if (rc != SQLITE_DONE) return QVMGR_ERR_store;
        *files = PDM_DB__strings(names);
        *count = static_cast<int>(names.size());
        return 0;
    });
}

int QVMGR_ask_export_directory(tag_t object, char* directory) {
    HOST__check_fault("QVMGR_ask_export_directory");
    return pdm_db_run(pdm_db_read, [&] {
        long long id;
        int kind = PDM_DB__kind(object);
        if (kind < PDM_kind_folder || kind > PDM_kind_class_file) return QVMGR_ERR_bad_tag;
        if (int rc = pdm_db_row(object, kind, &id)) return rc;
        const char* root = ENV_translate_variable("ZYHOST_PDM_EXPORT_DIR");
        if (!root || root[0] != '/') return QVMGR_ERR_no_export_dir;
        std::string dir = root;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return pdm_db_put(dir + "/" + std::to_string(object), directory, ZY_QVMGR_EXPORT_DIR_SIZE);
    });
}

bool PDM_DB__revision_of_file(const std::string& path, long long* revision) {
    *revision = 0;
    if (!pdm_db()) return false;
    std::string prefix = PDM__store_folder() + "/parts/";
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    std::string leaf = path.substr(prefix.size());
    if (leaf.size() < 5 || leaf.size() > 22 || leaf.compare(leaf.size() - 4, 4, ".prt") != 0) return false;
    std::string digits = leaf.substr(0, leaf.size() - 4);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
    Stmt st(pdm_db_cache(), pdm_db(), "SELECT revision FROM datasets WHERE id = ?1");
    st.Int(1, std::stoll(digits));
    if (st.Step() != SQLITE_ROW) return false;
    *revision = st.Column(0);
    return true;
}

long long PDM_DB__revision_modified(long long revision) {
    Stmt st(pdm_db_cache(), pdm_db(), "SELECT modified FROM revisions WHERE id = ?1");
    st.Int(1, revision);
    return st.Step() == SQLITE_ROW ? st.Column(0) : 0;
}

void PDM_DB__note_saved(const std::string& path, const std::vector<std::string>& children,
                        const std::vector<std::pair<std::string, int>>& members) {
    long long parent = 0;
    if (!PDM_DB__revision_of_file(path, &parent)) return;
    std::vector<long long> kids;
    for (const std::string& child : children) {
        long long r = 0;
        if (PDM_DB__revision_of_file(child, &r) && r != parent) kids.push_back(r);
    }
    std::vector<std::pair<long long, int>> held;
    for (const auto& m : members) {
        long long r = 0;
        if (PDM_DB__revision_of_file(m.first, &r)) held.emplace_back(r, m.second);
    }
    (void)pdm_db_run(pdm_db_write, [&] {
        return pdm_db_transaction([&] {
            Stmt del(pdm_db_cache(), pdm_db(), "DELETE FROM structure WHERE parent = ?1");
            del.Int(1, parent);
            if (int rc = pdm_db_step_done(del)) return rc;
            for (long long k : kids) {
                Stmt add(pdm_db_cache(), pdm_db(), "INSERT OR IGNORE INTO structure(parent, child) VALUES(?1, ?2)");
                add.Int(1, parent).Int(2, k);
                if (int rc = pdm_db_step_done(add)) return rc;
            }
            Stmt drop(pdm_db_cache(), pdm_db(), "DELETE FROM family_members WHERE holder = ?1");
            drop.Int(1, parent);
            if (int rc = pdm_db_step_done(drop)) return rc;
            for (const auto& h : held) {
                Stmt add(pdm_db_cache(), pdm_db(), "INSERT OR IGNORE INTO family_members(template, row, holder) VALUES(?1, ?2, ?3)");
                add.Int(1, h.first).Int(2, h.second).Int(3, parent);
                if (int rc = pdm_db_step_done(add)) return rc;
            }
            Stmt mod(pdm_db_cache(), pdm_db(), "UPDATE revisions SET modified = CAST(strftime('%s', 'now') AS INTEGER) WHERE id = ?1");
            mod.Int(1, parent);
            return pdm_db_step_done(mod);
        });
    });
}

const char* QVMGR_get_stored_member_handles(tag_t template_part, const char* revision, const char* row,
                                           const char** cli, const char** holder) {
    static std::string kept_cli, kept_holder;
    if (cli) *cli = nullptr;
    if (holder) *holder = nullptr;
    long long part = 0;
    if (!cli || !holder || !revision || !row || pdm_db_row(template_part, PDM_kind_part, &part) != 0) return nullptr;
    char* end = nullptr;
    long row_number = std::strtol(row, &end, 10);
    if (end == row || *end != '\0' || row_number < 0 || row_number > INT32_MAX) return nullptr;
    Stmt st(pdm_db_cache(), pdm_db(),
            "SELECT hp.number, hr.revision, hr.id FROM family_members f JOIN revisions t ON f.template = t.id "
            "JOIN revisions hr ON f.holder = hr.id JOIN parts hp ON hr.part = hp.id "
            "WHERE t.part = ?1 AND (?2 = '' OR t.revision = ?2) AND f.row = ?3 ORDER BY f.rowid DESC LIMIT 1");
    st.Int(1, part).Text(2, revision).Int(3, row_number);
    if (st.Step() != SQLITE_ROW) return nullptr;
    kept_cli = PDM_NAMES::Cli({st.ColumnText(0), st.ColumnText(1), "", ""});
    kept_holder = std::to_string(PDM_DB__tag(PDM_kind_revision, st.Column(2)));
    *cli = kept_cli.c_str();
    *holder = kept_holder.c_str();
    return *cli;
}

int PDM_DB__set_revision_status(tag_t revision, const char* status) {
    return pdm_db_run(pdm_db_write, [&] {
        long long id;
        if (int rc = pdm_db_row(revision, PDM_kind_revision, &id)) return rc;
        if (!status) return QVMGR_ERR_null_argument;
        if (std::strcmp(status, "Working") != 0 && std::strcmp(status, "Released") != 0) return QVMGR_ERR_unknown_name;
        Stmt st(pdm_db_cache(), pdm_db(), "UPDATE revisions SET status = ?1 WHERE id = ?2");
        st.Text(1, status).Int(2, id);
        return pdm_db_step_done(st);
    });
}

namespace {
char* pdm_db_copy_or_null(const std::string& s) { return s.empty() ? nullptr : SM_string_copy(s.c_str()); }
}  // namespace

void QVMGR__ask_name_desc_statics(char** name, char** description) {
    if (name) *name = pdm_db_copy_or_null(pdm_db_state().new_name);
    if (description) *description = pdm_db_copy_or_null(pdm_db_state().new_description);
}
void QVMGR__ask_part_type_static(char** type) {
    if (type) *type = pdm_db_copy_or_null(pdm_db_state().new_type);
}
void QVMGR__set_new_part_statics(const char* name, const char* description, const char* type) {
    // Texts the store would refuse are not kept.
    auto kept = [](const char* t, size_t size) {
        return t && pdm_db_check_text(t, size - 1) == 0 ? std::string(t) : std::string();
    };
    PdmDbState& s = pdm_db_state();
    s.new_name = kept(name, ZY_QVMGR_PART_NAME_SIZE);
    s.new_description = kept(description, ZY_QVMGR_DESCRIPTION_SIZE);
    s.new_type = kept(type, ZY_QVMGR_PART_NAME_SIZE);
}
bool PDM_DB__apply_new_part_statics(sqlite3* db, long long part) {
    const PdmDbState& s = pdm_db_state();
    if (s.new_name.empty() && s.new_description.empty() && s.new_type.empty()) return true;
    // Only a part that has none of them yet: a part just recorded.
    Stmt st(db, "UPDATE parts SET name = ?1, description = ?2, type = ?3 "
                "WHERE id = ?4 AND name = '' AND description = '' AND type = ''");
    st.Text(1, s.new_name).Text(2, s.new_description).Text(3, s.new_type).Int(4, part);
    return st.Step() == SQLITE_DONE;
}

// --- Folders ------------------------------------------------------------------------------

int QVMGR_ask_root_folder(tag_t* folder) {
    HOST__check_fault("QVMGR_ask_root_folder");
    return pdm_db_run(pdm_db_read, [&] {
        if (!folder) return QVMGR_ERR_null_argument;
        *folder = 0;
        if (!pdm_db()) return QVMGR_ERR_no_store;
        *folder = PDM_DB__tag(PDM_kind_folder, 1);
        return 0;
    });
}

int PDI_find_user_root_container(const char* user, tag_t* folder) {
    HOST__check_fault("PDI_find_user_root_container");
    return pdm_db_run(pdm_db_read, [&] {
        if (!user || !folder) return QVMGR_ERR_null_argument;
        return pdm_db_tag_of("SELECT id FROM folders WHERE owner = ?1", user, PDM_kind_folder, folder);
    });
}

int QVMGR_list_folder_contents(tag_t folder, int* count, tag_t** items) {
    HOST__check_fault("QVMGR_list_folder_contents");
    return pdm_db_run(pdm_db_read, [&] {
        long long id;
        if (int rc = pdm_db_row(folder, PDM_kind_folder, &id)) return rc;
        // The sub-folders first (the users' folders under the root), then
        // what was filed, in filing order.
        Stmt st(pdm_db_cache(), pdm_db(),
                "SELECT item FROM (SELECT ?2 + id AS item, 0 AS k, id AS o FROM folders WHERE ?1 = 1 AND id <> 1"
                " UNION ALL SELECT item, 1, rowid FROM folder_items WHERE folder = ?1) ORDER BY k, o");
        st.Int(1, id).Int(2, static_cast<long long>(PDM_DB__tag(PDM_kind_folder, 0)));
        return pdm_db_tags(st, 0, count, items);
    });
}

int QVMGR_ask_object_type(tag_t object) {
    HOST__check_fault("QVMGR_ask_object_type");
    int kind = PDM_DB__kind(object);
    int rc = pdm_db_run(pdm_db_read, [&] {
        long long id;
        if (kind < PDM_kind_folder || kind > PDM_kind_class_file) return QVMGR_ERR_bad_tag;
        return pdm_db_row(object, kind, &id);
    });
    if (rc != 0) ERROR_raise(__FILE__, __LINE__, rc, "No object of the PDM database has tag %u", object);
    return kind;
}

int QVMGR_ask_folder_name(tag_t folder, char* name) {
    HOST__check_fault("QVMGR_ask_folder_name");
    return pdm_db_run(pdm_db_read, [&] {
        long long id;
        std::string text;
        if (int rc = pdm_db_row(folder, PDM_kind_folder, &id)) return rc;
        if (int rc = pdm_db_text_of("SELECT name FROM folders WHERE id = ?1", id, &text)) return rc;
        return pdm_db_put(text, name, ZY_QVMGR_FOLDER_NAME_SIZE);
    });
}

int QVMGR_add_to_folder(tag_t folder, tag_t object) {
    HOST__check_fault("QVMGR_add_to_folder");
    return pdm_db_run(pdm_db_write, [&] {
        if (!pdm_db()) return QVMGR_ERR_no_store;
        long long folder_id = 0, object_id = 0;
        int kind = PDM_DB__kind(object);
        if (kind < PDM_kind_folder || kind > PDM_kind_class_file) return QVMGR_ERR_bad_tag;
        if (int rc = pdm_db_row(object, kind, &object_id)) return rc;
        if (folder == 0) folder = pdm_db_state().default_folder;
        if (folder != 0 && pdm_db_row(folder, PDM_kind_folder, &folder_id) != 0) return QVMGR_ERR_bad_tag;
        const char* user = MACH_ask_user_name();
        std::string owner = user && *user ? user : "user";
        if (owner.size() >= ZY_QVMGR_FOLDER_NAME_SIZE) return QVMGR_ERR_text_too_long;
        return pdm_db_transaction([&] {
            if (folder_id == 0) {
                // The session user's own folder, made when first used.
                Stmt add(pdm_db_cache(), pdm_db(), "INSERT OR IGNORE INTO folders(name, owner) VALUES(?1, ?1)");
                add.Text(1, owner);
                if (int rc = pdm_db_step_done(add)) return rc;
                Stmt find(pdm_db_cache(), pdm_db(), "SELECT id FROM folders WHERE owner = ?1");
                find.Text(1, owner);
                if (find.Step() != SQLITE_ROW) return QVMGR_ERR_store;
                folder_id = find.Column(0);
                if (folder_id > PDM_DB_max_row) return QVMGR_ERR_store;
            }
            if (object == PDM_DB__tag(PDM_kind_folder, folder_id)) return QVMGR_ERR_bad_tag;
            Stmt st(pdm_db_cache(), pdm_db(), "INSERT OR IGNORE INTO folder_items(folder, item) VALUES(?1, ?2)");
            st.Int(1, folder_id).Int(2, static_cast<long long>(object));
            return pdm_db_step_done(st);
        });
    });
}

void QVMGR_set_default_container(tag_t folder) { pdm_db_state().default_folder = folder; }

int PDM_DB__find_folder(const std::string& name, tag_t* folder) {
    return pdm_db_run(pdm_db_read, [&] {
        return pdm_db_tag_of("SELECT id FROM folders WHERE name = ?1 ORDER BY id LIMIT 1", name, PDM_kind_folder,
                             folder);
    });
}

int PDM_DB__set_new_part_data(const std::string& path, bool new_part, const PDM_DB_new_part_data& data) {
    long long revision = 0;
    if (!PDM_DB__revision_of_file(path, &revision)) return QVMGR_ERR_not_found;
    tag_t folder = 0;
    if (!data.folder.empty())
        if (int rc = PDM_DB__find_folder(data.folder, &folder)) return rc;
    tag_t part = 0;
    if (int rc = QVMGR_ask_partrev_part_tag(PDM_DB__tag(PDM_kind_revision, revision), &part)) return rc;
    if (new_part && !(data.name.empty() && data.description.empty() && data.type.empty())) {
        for (const std::string* text : {&data.name, &data.type})
            if (int rc = pdm_db_check_text(text->c_str(), ZY_QVMGR_PART_NAME_SIZE - 1)) return rc;
        if (int rc = pdm_db_check_text(data.description.c_str(), ZY_QVMGR_DESCRIPTION_SIZE - 1)) return rc;
        // A text not given leaves what the new-part settings gave.
        int rc = pdm_db_run(pdm_db_write, [&] {
            Stmt st(pdm_db_cache(), pdm_db(),
                    "UPDATE parts SET name = CASE WHEN ?1 = '' THEN name ELSE ?1 END, "
                    "description = CASE WHEN ?2 = '' THEN description ELSE ?2 END, "
                    "type = CASE WHEN ?3 = '' THEN type ELSE ?3 END WHERE id = ?4");
            st.Text(1, data.name).Text(2, data.description).Text(3, data.type);
            st.Int(4, part & static_cast<tag_t>(PDM_DB_max_row));
            return pdm_db_step_done(st);
        });
        if (rc != 0) return rc;
    }
    if (folder != 0)
        return QVMGR_add_to_folder(folder, new_part ? part : PDM_DB__tag(PDM_kind_revision, revision));
    return 0;
}

// --- Configuration and identifier display rules ---------------------------------------------

int QVMGR_list_config_rules(int* count, char*** rules) {
    HOST__check_fault("QVMGR_list_config_rules");
    if (!count || !rules) return QVMGR_ERR_null_argument;
    int n = 0;
    const char* const* known = PDM__config_rules(&n);
    *rules = PDM_DB__strings(std::vector<std::string>(known, known + n));
    *count = n;
    return 0;
}

namespace {
int pdm_db_configured(const std::string& rule, tag_t part, tag_t* revision) {
    return pdm_db_run(pdm_db_read, [&] {
        if (!revision) return QVMGR_ERR_null_argument;
        *revision = 0;
        long long id;
        if (int rc = pdm_db_row(part, PDM_kind_part, &id)) return rc;
        const char* sql =
            rule == "Released"
                ? "SELECT id FROM revisions WHERE part = ?1 AND status = 'Released' ORDER BY id DESC LIMIT 1"
            : rule == "Any Status" ? "SELECT id FROM revisions WHERE part = ?1 ORDER BY id DESC LIMIT 1"
                                   : "SELECT id FROM revisions WHERE part = ?1 "
                                     "ORDER BY status = 'Working' DESC, id DESC LIMIT 1";
        Stmt st(pdm_db_cache(), pdm_db(), sql);
        st.Int(1, id);
        int rc = st.Step();
        if (rc == SQLITE_ROW) *revision = PDM_DB__tag(PDM_kind_revision, st.Column(0));
        return rc == SQLITE_ROW ? 0 : rc == SQLITE_DONE ? QVMGR_ERR_not_found : QVMGR_ERR_store;
    });
}
}  // namespace

int QVMGR_ask_configured_rev(tag_t part, tag_t* revision) {
    HOST__check_fault("QVMGR_ask_configured_rev");
    char* rule = QVMGR_ask_config_rule();
    std::string r = rule ? rule : "";
    SM_free(rule);
    return pdm_db_configured(r, part, revision);
}

int QVMGR_find_configured_rev(int handle, tag_t part, tag_t* revision) {
    HOST__check_fault("QVMGR_find_configured_rev");
    int n = 0;
    const char* const* known = PDM__config_rules(&n);
    if (handle < 1 || handle > n) {
        if (revision) *revision = 0;
        return QVMGR_ERR_unknown_rule;
    }
    return pdm_db_configured(known[handle - 1], part, revision);
}

int QVMGR_list_id_display_rules(int* count, char*** rules) {
    HOST__check_fault("QVMGR_list_id_display_rules");
    return pdm_db_run(pdm_db_read, [&] {
        if (!pdm_db()) return QVMGR_ERR_no_store;
        Stmt st(pdm_db_cache(), pdm_db(), "SELECT name FROM display_rules ORDER BY rowid");
        return pdm_db_string_list(st, count, rules);
    });
}

int QVMGR_ask_id_display_rule(char** rule) {
    HOST__check_fault("QVMGR_ask_id_display_rule");
    if (!rule) return QVMGR_ERR_null_argument;
    *rule = SM_string_copy(pdm_db_state().display_rule.c_str());
    return 0;
}

int QVMGR_set_id_display_rule(const char* rule) {
    HOST__check_fault("QVMGR_set_id_display_rule");
    return pdm_db_run(pdm_db_read, [&] {
        if (!rule) return QVMGR_ERR_null_argument;
        if (!pdm_db()) return QVMGR_ERR_no_store;
        Stmt st(pdm_db_cache(), pdm_db(), "SELECT name FROM display_rules WHERE name = ?1");
        st.Text(1, rule);
        int rc = st.Step();
        if (rc == SQLITE_ROW) pdm_db_state().display_rule = rule;
        return rc == SQLITE_ROW ? 0 : rc == SQLITE_DONE ? QVMGR_ERR_unknown_name : QVMGR_ERR_store;
    });
}

int QVMGR_list_idcontexts(const char*, int* count, char*** contexts) {
    HOST__check_fault("QVMGR_list_idcontexts");
    return pdm_db_run(pdm_db_read, [&] {
        if (!pdm_db()) return QVMGR_ERR_no_store;
        Stmt st(pdm_db_cache(), pdm_db(), "SELECT name FROM id_contexts ORDER BY rowid");
        return pdm_db_string_list(st, count, contexts);
    });
}

int QVMGR_list_id_types(const char* context, const char*, int* count, char*** types) {
    HOST__check_fault("QVMGR_list_id_types");
    return pdm_db_run(pdm_db_read, [&] {
        if (!context) return QVMGR_ERR_null_argument;
        if (!pdm_db()) return QVMGR_ERR_no_store;
        Stmt st(pdm_db_cache(), pdm_db(), "SELECT name FROM id_types WHERE context = ?1 ORDER BY rowid");
        st.Text(1, context);
        return pdm_db_string_list(st, count, types);
    });
}

// --- Session settings, requests and statistics ----------------------------------------------

namespace {
constexpr const char* kPdmDbRoles[] = {"Designer", "Checker", "Manager", "Viewer"};
}

int QVMGR_set_user_role(const char* role) {
    HOST__check_fault("QVMGR_set_user_role");
    if (!role) return QVMGR_ERR_null_argument;
    for (const char* known : kPdmDbRoles)
        if (std::strcmp(known, role) == 0) {
            pdm_db_state().role = known;
            return 0;
        }
    return QVMGR_ERR_unknown_name;
}

int QVMGR_ask_user_role(char** role) {
    if (!role) return QVMGR_ERR_null_argument;
    *role = SM_string_copy(pdm_db_state().role.c_str());
    return 0;
}

void QVMGR_set_autolock_status(bool on) { pdm_db_state().autolock = on; }
bool QVMGR_ask_autolock_status() { return pdm_db_state().autolock; }
void QVMGR_set_export_file_status(bool on) { pdm_db_state().export_files = on; }
bool QVMGR_ask_export_file_status() { return pdm_db_state().export_files; }
bool QVMGR_set_dialog_display(bool on) {
    bool was = pdm_db_state().dialogs;
    pdm_db_state().dialogs = on;
    return was;
}
bool QVMGR__ask_dialog_display() { return pdm_db_state().dialogs; }

void QVMGR_invoke_pdm_server(int code, const char* text, int* reply_code, char** reply_text) {
    HOST__check_fault("QVMGR_invoke_pdm_server");
    int ignored_code = 0;
    char* ignored_text = nullptr;
    if (!reply_code) reply_code = &ignored_code;
    if (!reply_text) reply_text = &ignored_text;
    *reply_code = 0;
    *reply_text = nullptr;
    std::string reply;
    int rc = 0;
    switch (code) {
    case ZY_QVMGR_REQUEST_FORMAT:
        rc = pdm_db_run(pdm_db_read, [&] {
            if (!pdm_db()) return QVMGR_ERR_no_store;
            Stmt v(pdm_db_cache(), pdm_db(), "PRAGMA user_version");
            Stmt f(pdm_db_cache(), pdm_db(), "SELECT value FROM meta WHERE key = 'format'");
            if (v.Step() != SQLITE_ROW || f.Step() != SQLITE_ROW) return QVMGR_ERR_store;
            reply = f.ColumnText(0) + " " + std::to_string(v.Column(0));
            return 0;
        });
        break;
    case ZY_QVMGR_REQUEST_REVISIONS: {
        tag_t part = 0;
        rc = QVMGR_ask_part_tag(text, &part);
        int n = 0;
        tag_t* revs = nullptr;
        if (rc == 0) rc = QVMGR_list_part_revisions(part, &n, &revs);
        for (int i = 0; i < n; ++i) {
            char id[ZY_QVMGR_REVISION_SIZE];
            if (QVMGR_ask_part_revision_id(revs[i], id) == 0) reply += std::string(reply.empty() ? "" : "\n") + id;
        }
        SM_free(revs);
        break;
    }
    case ZY_QVMGR_REQUEST_FOLDER: {
        tag_t folder = 0;
        rc = text ? 0 : QVMGR_ERR_null_argument;
        if (rc == 0) {
            char* end = nullptr;
            unsigned long v = std::strtoul(text, &end, 10);
            folder = end != text && *end == '\0' && v <= 0xffffffffUL ? static_cast<tag_t>(v) : 0;
        }
        int n = 0;
        tag_t* items = nullptr;
        if (rc == 0) rc = QVMGR_list_folder_contents(folder, &n, &items);
        for (int i = 0; i < n; ++i) reply += std::string(reply.empty() ? "" : "\n") + std::to_string(items[i]);
        SM_free(items);
        break;
    }
    default:
        rc = ZY_QVMGR_REPLY_UNKNOWN_REQUEST;
        break;
    }
    *reply_code = rc;
    if (rc == 0) *reply_text = SM_string_copy(reply.c_str());
}

void QVMGR_init_prfmon() {
    PdmDbState& s = pdm_db_state();
    s.stats = QVMGR_prfmon_statistics_s{};
    s.stats_start = pdm_db_now();
}

void QVMGR_ask_prfmon_statistics(QVMGR_prfmon_statistics_s* out) {
    if (!out) return;
    const PdmDbState& s = pdm_db_state();
    *out = s.stats;
    out->mean_seconds = s.stats.calls > 0 ? s.stats.call_seconds / s.stats.calls : 0.0;
    out->elapsed_seconds = pdm_db_now() - s.stats_start;
}

void QVMGR_report_timing() {
    QVMGR_prfmon_statistics_s s;
    QVMGR_ask_prfmon_statistics(&s);
    ERROR_lprintf("PDM statistics: %d calls, %d failures, %d queries, %d updates\n", s.calls, s.failures, s.queries,
                  s.updates);
    ERROR_lprintf("PDM statistics: %.6f s in calls (%.6f s queries, %.6f s updates), longest %.6f s, mean %.6f s, "
                  "%.6f s elapsed\n",
                  s.call_seconds, s.query_seconds, s.update_seconds, s.longest_seconds, s.mean_seconds,
                  s.elapsed_seconds);
}

void QVMGR_terminate_timing() { QVMGR_init_prfmon(); }
