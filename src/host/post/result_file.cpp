// Result files: the one writer and reader of their layout (result_file.h).
#include "host/post/result_file.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/error/error.h"
#include "host/part/part_store.h"

namespace result_file_rows {

const ERROR_code_text_s rf_codes[] = {
    {SFPPR_ERR_unknown_model, "Unknown result model"},
    {SFPPR_ERR_cannot_open, "The result file cannot be opened"},
    {SFPPR_ERR_foreign, "The file is no result file"},
    {SFPPR_ERR_newer, "The result file is of a newer format"},
    {SFPPR_ERR_corrupt, "The result file is damaged"},
    {SFPPR_ERR_file_type, "Unsupported result file type"},
    {SFPPR_ERR_no_result, "No such result"},
    {SFPPR_ERR_not_initialized, "The post-processor is not initialized"},
    {SFPPR_ERR_bad_argument, "Invalid argument for the post-processor"},
    {SFPPR_ERR_write, "The result file cannot be written"},
    {SFPPR_ERR_bad_legend, "Invalid legend record"},
    {SFPPR_ERR_not_legend, "The object is no legend"},
    {SFPPR_ERR_bad_shape, "The VRML shape is not well formed"},
    {SFPPR_ERR_duplicate_name, "The model already has a load case of that name"},
    {SFPPR_ERR_no_mesh, "The work part has no mesh for the results"},
    {1540416, "No post view of that number"},
    {SFPPR_ERR_no_results, "The solution has no results"},
    {SFPPR_ERR_init_failed, "Error in initializing Post processor"},
    {0, nullptr},
};

// A prepared statement, finalised with its scope.
class RfStmt {
public:
    RfStmt() = default;
    RfStmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~RfStmt() { sqlite3_finalize(st_); }
    RfStmt(const RfStmt&) = delete;
    RfStmt& operator=(const RfStmt&) = delete;
    RfStmt& operator=(RfStmt&& o) noexcept {
        std::swap(st_, o.st_);
        std::swap(rc_, o.rc_);
        return *this;
    }
    bool ok() const { return rc_ == SQLITE_OK && st_; }
    sqlite3_stmt* get() const { return st_; }
    // Resets and binds integers in order.
    RfStmt& Bind(std::initializer_list<long long> values) {
        sqlite3_reset(st_);
        int i = 1;
        for (long long v : values) sqlite3_bind_int64(st_, i++, v);
        return *this;
    }

private:
    sqlite3_stmt* st_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool rf_exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool rf_valid_type(const SFPPR_result_type_t& t) {
    return t.quantity >= SFPPR_QUANTITY_DISPLACEMENT && t.quantity <= SFPPR_QUANTITY_STRAIN_ENERGY &&
           t.location >= SFPPR_LOCATION_NODAL && t.location <= SFPPR_LOCATION_ELEMENTAL &&
           t.data_type >= SFPPR_DATA_SCALAR && t.data_type <= SFPPR_DATA_TENSOR;
}

std::string rf_text(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    if (s.size() > SFPPR_name_max) s.resize(SFPPR_name_max);
    return s;
}

const char* const kRfSchema =
    "CREATE TABLE cases(case_id INTEGER PRIMARY KEY, name TEXT NOT NULL, value REAL NOT NULL);"
    "CREATE TABLE iterations(case_id INTEGER NOT NULL, iter_id INTEGER NOT NULL, name TEXT NOT NULL,"
    " PRIMARY KEY(case_id, iter_id)) WITHOUT ROWID;"
    "CREATE TABLE results(result_id INTEGER PRIMARY KEY, case_id INTEGER NOT NULL, iter_id INTEGER NOT NULL,"
    " quantity INTEGER NOT NULL, location INTEGER NOT NULL, data_type INTEGER NOT NULL,"
    " component INTEGER NOT NULL, UNIQUE(case_id, iter_id, quantity, location, data_type, component));"
    "CREATE TABLE vals(result_id INTEGER NOT NULL, kind INTEGER NOT NULL, entity INTEGER NOT NULL,"
    " value REAL NOT NULL, PRIMARY KEY(result_id, kind, entity)) WITHOUT ROWID;"
    "CREATE TABLE coord_systems(cs_type INTEGER PRIMARY KEY, ox REAL, oy REAL, oz REAL,"
    " xx REAL, xy REAL, xz REAL, yx REAL, yy REAL, yz REAL);";

}  // namespace result_file_rows
using namespace result_file_rows;

void SFPPR__register_codes() { ERROR_register_decoder_fn(1540401, 66, ERROR_decode_in_table, rf_codes); }

const ERROR_code_text_s* SFPPR__error_texts() { return rf_codes; }

namespace SFPPR_FILE {

// --- Writer -------------------------------------------------------------------------

struct Writer::Impl {
    sqlite3* db = nullptr;
    std::string path, temp;
    bool failed = false;
    RfStmt add_result, add_value;

    ~Impl() { Abandon(); }
    void Abandon() {
        // A statement of the failing call may still be open: the
        // connection then closes when the last one is finalised.
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        if (!temp.empty()) ::unlink(temp.c_str());
        temp.clear();
    }
    int Fail(int code) {
        failed = true;
        add_result = RfStmt();
        add_value = RfStmt();
        Abandon();
        return code;
    }
    // Runs a statement to its end; 0 or the write code.
    int Run(RfStmt& st) {
        const int rc = sqlite3_step(st.get());
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? 0 : Fail(SFPPR_ERR_write);
    }
};

Writer::Writer() : impl_(new Impl) {}
Writer::~Writer() = default;

int Writer::Begin(const std::string& path) {
    Impl& w = *impl_;
    if (w.db || w.failed || path.empty() || path.size() >= ZY_SF_POST_FILE_NAME_SIZE) return SFPPR_ERR_bad_argument;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return SFPPR_ERR_bad_argument;  // never over an existing file
    w.path = path;
    w.temp = path + ".writing";
    ::unlink(w.temp.c_str());
    if (sqlite3_open_v2(w.temp.c_str(), &w.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return w.Fail(SFPPR_ERR_write);
    char pragma[96];
    std::snprintf(pragma, sizeof pragma, "PRAGMA application_id=%d; PRAGMA user_version=%d;",
                  SFPPR_FILE_application_id, SFPPR_FILE_version);
    if (!rf_exec(w.db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;") || !rf_exec(w.db, pragma) ||
        !rf_exec(w.db, "BEGIN;") || !rf_exec(w.db, kRfSchema))
        return w.Fail(SFPPR_ERR_write);
    w.add_result = RfStmt(w.db,
                          "INSERT OR IGNORE INTO results(case_id, iter_id, quantity, location, data_type, component)"
                          " VALUES(?,?,?,?,?,?)");
    w.add_value = RfStmt(w.db, "INSERT INTO vals(result_id, kind, entity, value) VALUES(?,?,?,?)");
    if (!w.add_result.ok() || !w.add_value.ok()) return w.Fail(SFPPR_ERR_write);
    return 0;
}

int Writer::AddCase(int id, const std::string& name, double value) {
    Impl& w = *impl_;
    if (!w.db) return SFPPR_ERR_bad_argument;
    if (id < 1 || name.size() > SFPPR_name_max || !std::isfinite(value)) return w.Fail(SFPPR_ERR_bad_argument);
    RfStmt st(w.db, "INSERT INTO cases(case_id, name, value) VALUES(?,?,?)");
    sqlite3_bind_int(st.get(), 1, id);
    sqlite3_bind_text(st.get(), 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st.get(), 3, value);
    return w.Run(st);
}

int Writer::AddIteration(int case_id, int iter_id, const std::string& name) {
    Impl& w = *impl_;
    if (!w.db) return SFPPR_ERR_bad_argument;
    if (case_id < 1 || iter_id < 1 || name.size() > SFPPR_name_max) return w.Fail(SFPPR_ERR_bad_argument);
    RfStmt st(w.db, "INSERT INTO iterations(case_id, iter_id, name) VALUES(?,?,?)");
    sqlite3_bind_int(st.get(), 1, case_id);
    sqlite3_bind_int(st.get(), 2, iter_id);
    sqlite3_bind_text(st.get(), 3, name.c_str(), -1, SQLITE_TRANSIENT);
    return w.Run(st);
}

int Writer::AddValues(const ResultKey& key, int kind, const int* ids, const double* values, size_t count) {
    Impl& w = *impl_;
    if (!w.db) return SFPPR_ERR_bad_argument;
    if (!rf_valid_type(key.type) || key.component < SFPPR_COMP_SCALAR || key.component > SFPPR_COMP_MIN_PRINCIPAL ||
        (kind != SFPPR_OBJECT_NODE && kind != SFPPR_OBJECT_ELEMENT) || (count > 0 && (!ids || !values)))
        return w.Fail(SFPPR_ERR_bad_argument);
    w.add_result.Bind({key.case_id, key.iter_id, key.type.quantity, key.type.location, key.type.data_type,
                       key.component});
    if (int rc = w.Run(w.add_result)) return rc;
    RfStmt find(w.db,
                "SELECT result_id FROM results WHERE case_id=? AND iter_id=? AND quantity=? AND location=?"
                " AND data_type=? AND component=?");
    find.Bind({key.case_id, key.iter_id, key.type.quantity, key.type.location, key.type.data_type, key.component});
    if (sqlite3_step(find.get()) != SQLITE_ROW) return w.Fail(SFPPR_ERR_write);
    const long long result_id = sqlite3_column_int64(find.get(), 0);
    for (size_t i = 0; i < count; ++i) {
        if (ids[i] < 1 || !std::isfinite(values[i])) return w.Fail(SFPPR_ERR_bad_argument);
        w.add_value.Bind({result_id, kind, ids[i]});
        sqlite3_bind_double(w.add_value.get(), 4, values[i]);
        if (int rc = w.Run(w.add_value)) return rc;  // a repeated id fails the key
    }
    return 0;
}

int Writer::AddCoordSys(const CoordSys& cs) {
    Impl& w = *impl_;
    if (!w.db) return SFPPR_ERR_bad_argument;
    if (cs.type < SFPPR_CSYS_ABSOLUTE_RECTANGULAR || cs.type > SFPPR_CSYS_USER_RECTANGULAR)
        return w.Fail(SFPPR_ERR_bad_argument);
    RfStmt st(w.db, "INSERT INTO coord_systems VALUES(?,?,?,?,?,?,?,?,?,?)");
    sqlite3_bind_int(st.get(), 1, cs.type);
    const double* parts[3] = {cs.origin, cs.x, cs.y};
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 3; ++i) {
            if (!std::isfinite(parts[p][i])) return w.Fail(SFPPR_ERR_bad_argument);
            sqlite3_bind_double(st.get(), 2 + 3 * p + i, parts[p][i]);
        }
    return w.Run(st);
}

int Writer::Commit() {
    Impl& w = *impl_;
    if (!w.db) return SFPPR_ERR_bad_argument;
    w.add_result = RfStmt();
    w.add_value = RfStmt();
    if (!rf_exec(w.db, "CREATE INDEX vals_by_value ON vals(result_id, kind, value); COMMIT;"))
        return w.Fail(SFPPR_ERR_write);
    if (sqlite3_close(w.db) != SQLITE_OK) return w.Fail(SFPPR_ERR_write);
    w.db = nullptr;
    if (std::rename(w.temp.c_str(), w.path.c_str()) != 0) return w.Fail(SFPPR_ERR_write);
    w.temp.clear();
    return 0;
}

// --- Reader -------------------------------------------------------------------------

struct Reader::Impl {
    PART_STORE::GuardedDb guard;  // closed after the statements below
    sqlite3* db = nullptr;
    std::string path;
    RfStmt cases, iterations, types, components, result_id, value, smallest, largest, by_entity, coord_systems;
    ~Impl() {
        cases = RfStmt();
        iterations = RfStmt();
        types = RfStmt();
        components = RfStmt();
        result_id = RfStmt();
        value = RfStmt();
        smallest = RfStmt();
        largest = RfStmt();
        by_entity = RfStmt();
        coord_systems = RfStmt();
    }
};

Reader::Reader() : impl_(new Impl) {}
Reader::~Reader() = default;
const std::string& Reader::Path() const { return impl_->path; }

namespace {
// An integer pragma; false when the file fails it.
bool rf_pragma(sqlite3* db, const char* sql, long long* value) {
    RfStmt st(db, sql);
    if (!st.ok() || sqlite3_step(st.get()) != SQLITE_ROW) return false;
    *value = sqlite3_column_int64(st.get(), 0);
    return true;
}
// Steps a statement to SQLITE_DONE collecting rows; the corrupt code on a
// failure or a row that `row` refuses.
template <class Row>
int rf_rows(RfStmt& st, Row row) {
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        if (!row(st.get())) {
            rc = SQLITE_CORRUPT;
            break;
        }
    sqlite3_reset(st.get());
    return rc == SQLITE_DONE ? 0 : SFPPR_ERR_corrupt;
}
// What the writer writes, and nothing else is handed out: ids from 1 to
// INT_MAX, finite numbers, known enumerations.
bool rf_id(sqlite3_stmt* st, int column, int* out) {
    if (sqlite3_column_type(st, column) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(st, column);
    if (v < 1 || v > INT_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}
bool rf_int_in(sqlite3_stmt* st, int column, int low, int high, int* out) {
    if (sqlite3_column_type(st, column) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(st, column);
    if (v < low || v > high) return false;
    *out = static_cast<int>(v);
    return true;
}
bool rf_real(sqlite3_stmt* st, int column, double* out) {
    const int type = sqlite3_column_type(st, column);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
    *out = sqlite3_column_double(st, column);
    return std::isfinite(*out);
}
}  // namespace

std::unique_ptr<Reader> Reader::Open(const std::string& path, int* code) {
    *code = 0;
    struct stat sb;
    if (path.empty() || path.size() >= ZY_SF_POST_FILE_NAME_SIZE || ::stat(path.c_str(), &sb) != 0 ||
        !S_ISREG(sb.st_mode)) {
        *code = SFPPR_ERR_cannot_open;
        return nullptr;
    }
    // A file that does not start as a database is of another kind.
    char magic[16] = {};
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        const size_t got = std::fread(magic, 1, sizeof magic, in);
        std::fclose(in);
        if (got != sizeof magic || std::memcmp(magic, "SQLite format 3", 16) != 0) {
            *code = SFPPR_ERR_foreign;
            return nullptr;
        }
    } else {
        *code = SFPPR_ERR_cannot_open;
        return nullptr;
    }
    std::unique_ptr<Reader> r(new Reader);
    Impl& f = *r->impl_;
    f.path = path;
    const int opened =
        f.guard.Open(path, SQLITE_OPEN_READONLY, {"cases", "iterations", "results", "vals", "coord_systems"});
    f.db = f.guard.get();
    if (opened != SQLITE_OK) {
        // Not to be opened at all; else a damaged header, a schema of views
        // or triggers, or one that takes too long to read.
        const int kind = opened & 0xff;
        *code = kind == SQLITE_CANTOPEN || kind == SQLITE_PERM || kind == SQLITE_AUTH || kind == SQLITE_NOMEM
                    ? SFPPR_ERR_cannot_open
                    : SFPPR_ERR_corrupt;
        return nullptr;
    }
    // The file is never written once made (the writer renames a finished
    // file into place): the shared lock is taken once and kept, so a query
    // does not look for a journal each time.
    rf_exec(f.db, "PRAGMA locking_mode=EXCLUSIVE");
    long long app = 0, version = 0;
    if (!rf_pragma(f.db, "PRAGMA application_id", &app) || !rf_pragma(f.db, "PRAGMA user_version", &version)) {
        // A database whose header is damaged.
        *code = SFPPR_ERR_corrupt;
        return nullptr;
    }
    if (app != SFPPR_FILE_application_id || version < 1) {
        *code = SFPPR_ERR_foreign;
        return nullptr;
    }
    if (version > SFPPR_FILE_version) {
        *code = SFPPR_ERR_newer;
        return nullptr;
    }
    RfStmt check(f.db, "PRAGMA quick_check");
    if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW || rf_text(check.get(), 0) != "ok") {
        *code = SFPPR_ERR_corrupt;
        return nullptr;
    }
    f.cases = RfStmt(f.db, "SELECT case_id, name, value FROM cases ORDER BY case_id");
    f.iterations = RfStmt(f.db, "SELECT iter_id, name FROM iterations WHERE case_id=? ORDER BY iter_id");
    f.types = RfStmt(f.db,
                     "SELECT DISTINCT quantity, location, data_type FROM results WHERE case_id=? AND iter_id=?"
                     " ORDER BY quantity, location, data_type");
    f.components = RfStmt(f.db,
                          "SELECT component FROM results WHERE case_id=? AND iter_id=? AND quantity=? AND location=?"
                          " AND data_type=? ORDER BY component");
    f.result_id = RfStmt(f.db,
                         "SELECT result_id FROM results WHERE case_id=? AND iter_id=? AND quantity=? AND location=?"
                         " AND data_type=? AND component=?");
    f.value = RfStmt(f.db, "SELECT value FROM vals WHERE result_id=? AND kind=? AND entity=?");
    f.smallest = RfStmt(f.db,
                        "SELECT entity, value FROM vals WHERE result_id=? AND kind=? ORDER BY value ASC LIMIT ?");
    f.largest = RfStmt(f.db,
                       "SELECT entity, value FROM vals WHERE result_id=? AND kind=? ORDER BY value DESC LIMIT ?");
    f.by_entity = RfStmt(f.db, "SELECT entity, value FROM vals WHERE result_id=? AND kind=? ORDER BY entity");
    f.coord_systems = RfStmt(f.db, "SELECT * FROM coord_systems ORDER BY cs_type");
    for (RfStmt* st : {&f.cases, &f.iterations, &f.types, &f.components, &f.result_id, &f.value,
                       &f.smallest, &f.largest, &f.by_entity, &f.coord_systems})
        if (!st->ok()) {
            *code = SFPPR_ERR_corrupt;  // a table of the layout is missing or wrong
            return nullptr;
        }
    return r;
}

int Reader::Cases(std::vector<Case>* out) {
    out->clear();
    impl_->guard.Renew();
    return rf_rows(impl_->cases.Bind({}), [&](sqlite3_stmt* st) {
        Case c;
        c.name = rf_text(st, 1);
        if (!rf_id(st, 0, &c.id) || !rf_real(st, 2, &c.value)) return false;
        out->push_back(c);
        return true;
    });
}

int Reader::Iterations(int case_id, std::vector<Iteration>* out) {
    out->clear();
    impl_->guard.Renew();
    return rf_rows(impl_->iterations.Bind({case_id}), [&](sqlite3_stmt* st) {
        Iteration it{case_id, 0, rf_text(st, 1)};
        if (!rf_id(st, 0, &it.id)) return false;
        out->push_back(it);
        return true;
    });
}

int Reader::Types(int case_id, int iter_id, std::vector<SFPPR_result_type_t>* out) {
    out->clear();
    impl_->guard.Renew();
    return rf_rows(impl_->types.Bind({case_id, iter_id}), [&](sqlite3_stmt* st) {
        SFPPR_result_type_t t{};
        if (!rf_int_in(st, 0, INT_MIN, INT_MAX, &t.quantity) || !rf_int_in(st, 1, INT_MIN, INT_MAX, &t.location) ||
            !rf_int_in(st, 2, INT_MIN, INT_MAX, &t.data_type) || !rf_valid_type(t))
            return false;
        out->push_back(t);
        return true;
    });
}

int Reader::Components(int case_id, int iter_id, const SFPPR_result_type_t& t, std::vector<int>* out) {
    out->clear();
    impl_->guard.Renew();
    return rf_rows(impl_->components.Bind({case_id, iter_id, t.quantity, t.location, t.data_type}),
                   [&](sqlite3_stmt* st) {
                       int c = 0;
                       if (!rf_int_in(st, 0, SFPPR_COMP_SCALAR, SFPPR_COMP_MIN_PRINCIPAL, &c)) return false;
                       out->push_back(c);
                       return true;
                   });
}

int Reader::ResultId(const ResultKey& k, long long* result_id) {
    *result_id = 0;
    impl_->guard.Renew();
    RfStmt& st = impl_->result_id.Bind(
        {k.case_id, k.iter_id, k.type.quantity, k.type.location, k.type.data_type, k.component});
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) *result_id = sqlite3_column_int64(st.get(), 0);
    sqlite3_reset(st.get());
    if (rc == SQLITE_ROW) return 0;
    return rc == SQLITE_DONE ? SFPPR_ERR_no_result : SFPPR_ERR_corrupt;
}

int Reader::Value(long long result_id, int kind, int entity, double* value) {
    impl_->guard.Renew();
    sqlite3_stmt* st = impl_->value.get();
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, result_id);
    sqlite3_bind_int(st, 2, kind);
    sqlite3_bind_int(st, 3, entity);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW && !rf_real(st, 0, value)) rc = SQLITE_CORRUPT;
    sqlite3_reset(st);
    if (rc == SQLITE_ROW) return 0;
    return rc == SQLITE_DONE ? SFPPR_ERR_no_result : SFPPR_ERR_corrupt;
}

int Reader::Extremes(long long result_id, double* minimum, double* maximum) {
    // The ends of the value index, per kind of entity: a value that is no
    // finite number (which the writer never writes) sorts to an end.
    impl_->guard.Renew();
    bool any = false;
    for (int kind : {SFPPR_OBJECT_NODE, SFPPR_OBJECT_ELEMENT}) {
        double ends[2];
        for (int largest = 0; largest < 2; ++largest) {
            RfStmt& st = (largest ? impl_->largest : impl_->smallest).Bind({result_id, kind, 1});
            int rc = sqlite3_step(st.get());
            if (rc == SQLITE_ROW && !rf_real(st.get(), 1, &ends[largest])) rc = SQLITE_CORRUPT;
            sqlite3_reset(st.get());
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) return SFPPR_ERR_corrupt;
            if (largest) {
                *minimum = any ? std::min(*minimum, ends[0]) : ends[0];
                *maximum = any ? std::max(*maximum, ends[1]) : ends[1];
                any = true;
            }
        }
    }
    return any ? 0 : SFPPR_ERR_no_result;
}

namespace {
// The (entity, value) rows of a statement into two lists.
int rf_id_values(RfStmt& st, std::vector<int>* ids, std::vector<double>* values) {
    ids->clear();
    values->clear();
    return rf_rows(st, [&](sqlite3_stmt* row) {
        int id = 0;
        double v = 0;
        if (!rf_id(row, 0, &id) || !rf_real(row, 1, &v)) return false;
        ids->push_back(id);
        values->push_back(v);
        return true;
    });
}
}  // namespace

int Reader::AllValues(long long result_id, int kind, std::vector<int>* ids, std::vector<double>* values) {
    impl_->guard.Renew();
    return rf_id_values(impl_->by_entity.Bind({result_id, kind}), ids, values);
}

int Reader::ExtremeIds(long long result_id, int kind, bool largest, int count, std::vector<int>* ids,
                       std::vector<double>* values) {
    impl_->guard.Renew();
    return rf_id_values((largest ? impl_->largest : impl_->smallest).Bind({result_id, kind, count}), ids, values);
}

int Reader::CoordSystems(std::vector<CoordSys>* out) {
    out->clear();
    impl_->guard.Renew();
    return rf_rows(impl_->coord_systems.Bind({}), [&](sqlite3_stmt* st) {
        CoordSys cs;
        if (!rf_int_in(st, 0, SFPPR_CSYS_ABSOLUTE_RECTANGULAR, SFPPR_CSYS_USER_RECTANGULAR, &cs.type)) return false;
        double* parts[3] = {cs.origin, cs.x, cs.y};
        for (int p = 0; p < 3; ++p)
            for (int i = 0; i < 3; ++i)
                if (!rf_real(st, 1 + 3 * p + i, &parts[p][i])) return false;
        out->push_back(cs);
        return true;
    });
}

}  // namespace SFPPR_FILE
