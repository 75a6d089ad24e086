// Symbol-font files (symbol_font_file.h).
#include "host/annot/symbol_font_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

#include "host/annot/annot.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/kernel/curves.h"
#include "host/plot/bounded_read.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sqlite_util.h"

const char* ANN__shipped_drafting_dir();

namespace {

constexpr int kSbfAppId = 0x5A595346;  // "ZYSF"
constexpr const char* kSbfFormat = "zyhost symbol font";
constexpr double kSbfMaxLength = 128.0;
constexpr int kSbfPiecesPerCurve = 16;

std::string sbf_current;  // process-wide: the current symbol-font file

const HOST_reset_registration sbf_registration{{"symbol-font file", HOST_RESET_service, nullptr,
                                                [] { sbf_current.clear(); }}};

// An in-memory database that closes itself.
struct SbfDb {
    sqlite3* db = nullptr;
    SbfDb() = default;
    SbfDb(const SbfDb&) = delete;
    SbfDb& operator=(const SbfDb&) = delete;
    ~SbfDb() {
        if (db) sqlite3_close_v2(db);
    }
};

bool sbf_open_memory(SbfDb* d) {
    if (sqlite3_open_v2(":memory:", &d->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    // A file is data only: nothing in it may run what its schema names.
    sqlite3_db_config(d->db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(d->db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(d->db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(d->db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    return true;
}

bool sbf_bad_name_char(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

bool sbf_folder_is_configured(const std::string& path) {
    for (const std::string& dir : ENV_absolute_folders("ZYHOST_DRAFTING_DIRS"))
        if (path.compare(0, dir.size() + 1, dir + "/") == 0) return true;
    return false;
}

// The schema's tables are real tables of the columns the format names, and
// the file holds nothing that runs (views, triggers).
bool sbf_schema_ok(sqlite3* db) {
    HOST_SQLITE::Stmt id(db, "PRAGMA application_id");
    if (!id.ok() || id.Step() != SQLITE_ROW || id.Column(0) != kSbfAppId) return false;
    HOST_SQLITE::Stmt other(db, "SELECT count(*) FROM sqlite_schema WHERE type IN ('view', 'trigger')");
    if (!other.ok() || other.Step() != SQLITE_ROW || other.Column(0) != 0) return false;
    HOST_SQLITE::Stmt tables(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('identity', 'symbol')");
    if (!tables.ok() || tables.Step() != SQLITE_ROW || tables.Column(0) != 2) return false;
    HOST_SQLITE::Stmt ident(db, "SELECT format, version FROM identity");
    if (!ident.ok() || ident.Step() != SQLITE_ROW) return false;
    if (sqlite3_column_type(ident.get(), 0) != SQLITE_TEXT || sqlite3_column_type(ident.get(), 1) != SQLITE_INTEGER)
        return false;
    if (ident.ColumnText(0) != kSbfFormat) return false;
    const long long version = ident.Column(1);
    if (version < 1 || version > SBF_format_version) return false;  // newer: not ours to read
    if (ident.Step() != SQLITE_DONE) return false;
    HOST_SQLITE::Stmt cols(db, "SELECT name, anchor_x, anchor_y, factor, length, unit, strokes FROM symbol LIMIT 0");
    return cols.ok();
}

// Reads the file whole into a database in memory and checks it.  0, or
// SBF_ERR_file; `missing` (when given) tells a file that is not there.
int sbf_load(const std::string& path, SbfDb* d, bool* missing = nullptr) {
    std::string bytes;
    const int rc = PLOT_read_bounded_file(path, SBF_max_file_bytes, &bytes);
    if (missing) *missing = rc == PLOT_read_not_found;
    if (rc != PLOT_read_ok) return SBF_ERR_file;
    static const char kMagic[] = "SQLite format 3";
    if (bytes.size() < 512 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return SBF_ERR_file;
    if (!sbf_open_memory(d)) return SBF_ERR_file;
    auto* buf = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!buf) return SBF_ERR_file;
    std::memcpy(buf, bytes.data(), bytes.size());
    if (sqlite3_deserialize(d->db, "main", buf, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
        return SBF_ERR_file;
    return sbf_schema_ok(d->db) ? 0 : SBF_ERR_file;
}

// A new, empty symbol-font database.
int sbf_new(SbfDb* d) {
    if (!sbf_open_memory(d)) return SBF_ERR_file;
    const bool ok =
        HOST_SQLITE::exec(d->db, "PRAGMA application_id = 1515803462") &&
        HOST_SQLITE::exec(d->db,
                          "BEGIN;"
                          "CREATE TABLE identity (format TEXT NOT NULL, version INTEGER NOT NULL);"
                          "CREATE TABLE symbol (name TEXT PRIMARY KEY, anchor_x INTEGER NOT NULL,"
                          " anchor_y INTEGER NOT NULL, factor REAL NOT NULL, length REAL NOT NULL,"
                          " unit REAL NOT NULL, strokes BLOB NOT NULL);"
                          "COMMIT;");
    if (!ok) return SBF_ERR_file;
    HOST_SQLITE::Stmt ins(d->db, "INSERT INTO identity (format, version) VALUES (?1, ?2)");
    ins.Text(1, kSbfFormat).Int(2, SBF_format_version);
    return ins.Step() == SQLITE_DONE ? 0 : SBF_ERR_file;
}

// Writes the database whole over the file.
int sbf_store(sqlite3* db, const std::string& path) {
    sqlite3_int64 size = 0;
    unsigned char* data = sqlite3_serialize(db, "main", &size, 0);
    if (!data) return SBF_ERR_file;
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    sqlite3_free(data);
    return FS_replace_file(path, bytes) == 0 ? 0 : SBF_ERR_file;
}

bool sbf_number(sqlite3_stmt* st, int col, double* out) {
    const int t = sqlite3_column_type(st, col);
    if (t != SQLITE_FLOAT && t != SQLITE_INTEGER) return false;
    *out = sqlite3_column_double(st, col);
    return std::isfinite(*out);
}

// One row of the symbol table, checked.
bool sbf_row(sqlite3_stmt* st, SBF_symbol* s) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return false;
    const unsigned char* name = sqlite3_column_text(st, 0);
    s->name.assign(reinterpret_cast<const char*>(name), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    if (!k259c(s->name)) return false;
    for (int k = 0; k < 2; ++k) {
        if (sqlite3_column_type(st, 1 + k) != SQLITE_INTEGER) return false;
        const long long v = sqlite3_column_int64(st, 1 + k);
        if (v < 0 || v > SBF_grid_max) return false;
        s->anchor[k] = static_cast<int>(v);
    }
    if (!sbf_number(st, 3, &s->factor) || s->factor < 0) return false;
    if (!sbf_number(st, 4, &s->length) || !(s->length > 0) || s->length > kSbfMaxLength) return false;
    if (!sbf_number(st, 5, &s->unit) || !(s->unit > 0)) return false;
    if (sqlite3_column_type(st, 6) != SQLITE_BLOB) return false;
    const int bytes = sqlite3_column_bytes(st, 6);
    if (bytes < 2 || bytes % 2 != 0 || bytes > 2 * SBF_max_words) return false;
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(st, 6));
    s->words.resize(static_cast<size_t>(bytes / 2));
    for (size_t i = 0; i < s->words.size(); ++i) {
        const uint16_t w = static_cast<uint16_t>(p[2 * i] | (p[2 * i + 1] << 8));
        if (w & 0x4000u) return false;
        s->words[i] = w;
    }
    return true;
}

int sbf_load_name(const std::string& name, SbfDb* d) {
    std::string path;
    if (int rc = SBF_resolve(name, false, &path)) return rc;
    return sbf_load(path, d);
}

// Where a new symbol-font file of a bare name goes: the first folder the
// host setting names.
int sbf_new_path(const std::string& name, std::string* path) {
    if (name == "." || name == ".." || name.size() > static_cast<size_t>(SBF_file_name_max)) return SBF_ERR_file;
    if (std::any_of(name.begin(), name.end(), sbf_bad_name_char)) return SBF_ERR_file;
    const std::vector<std::string> dirs = ENV_absolute_folders("ZYHOST_DRAFTING_DIRS");
    if (dirs.empty()) return SBF_ERR_file;
    *path = dirs.front() + "/" + name;
    return 0;
}

// The grid of a definition: the box around every point, its longer side
// 127 steps.
struct SbfGrid {
    double min[2] = {HUGE_VAL, HUGE_VAL};
    double max[2] = {-HUGE_VAL, -HUGE_VAL};
    double unit = 0;
    void Add(const double p[2]) {
        for (int k = 0; k < 2; ++k) {
            min[k] = std::min(min[k], p[k]);
            max[k] = std::max(max[k], p[k]);
        }
    }
    int At(double v, int k) const {
        const long g = std::lround((v - min[k]) / unit);
        return static_cast<int>(std::clamp<long>(g, 0, SBF_grid_max));
    }
};

}  // namespace

bool k259c(const std::string& name) {
    if (name.empty() || name.size() > static_cast<size_t>(SBF_symbol_name_max)) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

int SBF_resolve(const std::string& name, bool writing, std::string* path) {
    path->clear();
    if (name.empty() || name.size() > static_cast<size_t>(SBF_file_name_max)) return SBF_ERR_file;
    if (std::any_of(name.begin(), name.end(), sbf_bad_name_char)) return SBF_ERR_file;
    if (name.find('/') != std::string::npos) {
        *path = name;
        return 0;
    }
    const std::string found = ANN_resolve_data_file(name);
    if (!writing) {
        *path = found;
        return found.empty() ? SBF_ERR_file : 0;
    }
    if (found.empty()) return sbf_new_path(name, path);
    // The shipped folder is the host's own: never written.
    if (!sbf_folder_is_configured(found)) return SBF_ERR_file;
    *path = found;
    return 0;
}

int sbf30(const std::string& name) {
    HOST__check_fault("sbf30");
    std::vector<SBF_symbol> all;
    return SBF_read_symbols(name, &all);
}

int sbf00(const std::string& name) {
    std::string path;
    if (int rc = SBF_resolve(name, true, &path)) return rc;
    FS_folder_lock lock(path);
    if (lock.code() != 0) return lock.code();
    SbfDb d;
    bool missing = false;
    const int rc = sbf_load(path, &d, &missing);
    if (rc == 0) return -4;
    if (!missing) return SBF_ERR_file;
    SbfDb fresh;
    if (int made = sbf_new(&fresh)) return made;
    return sbf_store(fresh.db, path);
}

int SBF_read_symbols(const std::string& name, std::vector<SBF_symbol>* symbols) {
    symbols->clear();
    SbfDb d;
    if (int rc = sbf_load_name(name, &d)) return rc;
    HOST_SQLITE::Stmt st(d.db, "SELECT name, anchor_x, anchor_y, factor, length, unit, strokes FROM symbol ORDER BY name");
    if (!st.ok()) return SBF_ERR_file;
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
        if (symbols->size() >= static_cast<size_t>(SBF_max_symbols)) break;
        symbols->emplace_back();
        if (!sbf_row(st.get(), &symbols->back())) break;
    }
    if (rc != SQLITE_DONE) {
        symbols->clear();
        return SBF_ERR_file;
    }
    return 0;
}

int sbfp03(const std::string& name, const std::string& symbol, SBF_symbol* out) {
    SbfDb d;
    if (int rc = sbf_load_name(name, &d)) return rc;
    HOST_SQLITE::Stmt st(d.db,
                         "SELECT name, anchor_x, anchor_y, factor, length, unit, strokes FROM symbol WHERE name = ?1");
    if (!st.ok()) return SBF_ERR_file;
    st.Text(1, symbol);
    const int rc = st.Step();
    if (rc == SQLITE_DONE) return 1;
    if (rc != SQLITE_ROW || !sbf_row(st.get(), out)) return SBF_ERR_file;
    return 0;
}

namespace {

// Adds a symbol (refused when its name is there) or replaces one (1 when
// its name is not there), in one transaction written whole.
int sbf_write_symbol(const std::string& name, const SBF_symbol& s, bool replace) {
    std::string path;
    if (int rc = SBF_resolve(name, true, &path)) return rc;
    // Other programs may add to the same file: its folder stays locked
    // from the read to the replace.
    FS_folder_lock lock(path);
    if (lock.code() != 0) return lock.code();
    SbfDb d;
    bool missing = false;
    if (sbf_load(path, &d, &missing) != 0) {
        if (!missing) return SBF_ERR_file;
        sqlite3_close_v2(d.db);
        d.db = nullptr;
        if (int made = sbf_new(&d)) return made;
    }
    {
        HOST_SQLITE::Stmt count(d.db, "SELECT count(*) FROM symbol");
        if (!count.ok() || count.Step() != SQLITE_ROW) return SBF_ERR_file;
        if (count.Column(0) >= SBF_max_symbols) return SBF_ERR_file;
    }
    if (!HOST_SQLITE::exec(d.db, "BEGIN")) return SBF_ERR_file;
    int result = 0;
    {
        HOST_SQLITE::Stmt there(d.db, "SELECT 1 FROM symbol WHERE name = ?1");
        there.Text(1, s.name);
        const int rc = there.Step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            result = SBF_ERR_file;
        } else if ((rc == SQLITE_ROW) != replace) {
            result = replace ? 1 : SBF_ERR_symbol_exists;
        } else {
            std::string blob;
            for (uint16_t w : s.words) {
                blob.push_back(static_cast<char>(w & 0xFF));
                blob.push_back(static_cast<char>(w >> 8));
            }
            HOST_SQLITE::Stmt ins(d.db, replace ? "UPDATE symbol SET anchor_x = ?2, anchor_y = ?3, factor = ?4,"
                                                  " length = ?5, unit = ?6, strokes = ?7 WHERE name = ?1"
                                                : "INSERT INTO symbol (name, anchor_x, anchor_y, factor, length,"
                                                  " unit, strokes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
            ins.Text(1, s.name).Int(2, s.anchor[0]).Int(3, s.anchor[1]);
            sqlite3_bind_double(ins.get(), 4, s.factor);
            sqlite3_bind_double(ins.get(), 5, s.length);
            sqlite3_bind_double(ins.get(), 6, s.unit);
            sqlite3_bind_blob(ins.get(), 7, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            if (ins.Step() != SQLITE_DONE) result = SBF_ERR_file;
        }
    }
    if (result != 0) {
        HOST_SQLITE::exec(d.db, "ROLLBACK");
        return result;
    }
    if (!HOST_SQLITE::exec(d.db, "COMMIT")) return SBF_ERR_file;
    return sbf_store(d.db, path);
}

}  // namespace

int SBF_add_symbol(const std::string& name, const SBF_symbol& s) {
    HOST__check_fault("SBF_add_symbol");
    return sbf_write_symbol(name, s, false);
}

int SBF_replace_symbol(const std::string& name, const SBF_symbol& s) {
    HOST__check_fault("SBF_replace_symbol");
    return sbf_write_symbol(name, s, true);
}

SBF_symbol sbfm12(const std::string& name, const double a[3], const double b[3], double factor,
                  const std::vector<tag_t>& objects) {
    HOST__check_fault("sbfm12");
    // The curves, and how many pieces each non-line may take so that the
    // words fit: every curve takes a move and at least one draw.
    std::vector<KN::Curve> curves;
    int lines = 0;
    for (tag_t o : objects) {
        if (!o || !CURVE_has_kernel_curve(o))
            ERROR_raise("symbol_font_file", __LINE__, SBF_ERR_bad_objects, "object %u has no curve", o);
        curves.push_back(CURVE_ask_kernel_curve(o));
        if (KN::ask_kind(curves.back()) == KN::curve_line) ++lines;
    }
    const int others = static_cast<int>(curves.size()) - lines;
    int pieces = kSbfPiecesPerCurve;
    if (others > 0)
        pieces = std::clamp((SBF_max_words - 2 * lines) / others - 1, 1, kSbfPiecesPerCurve);
    std::vector<std::vector<std::array<double, 2>>> polylines;
    SbfGrid grid;
    grid.Add(a);
    grid.Add(b);
    for (const KN::Curve& c : curves) {
        const KN::Range r = KN::ask_range(c);
        const int n = KN::ask_kind(c) == KN::curve_line ? 1 : pieces;
        std::vector<std::array<double, 2>> pts;
        for (int i = 0; i <= n; ++i) {
            double p[3];
            KN::evaluate(c, r.start + (r.end - r.start) * i / n, 0, p);
            if (!std::isfinite(p[0]) || !std::isfinite(p[1]))
                ERROR_raise("symbol_font_file", __LINE__, SBF_ERR_bad_objects, "a curve has no finite points");
            pts.push_back({p[0], p[1]});
            grid.Add(p);
        }
        polylines.push_back(std::move(pts));
    }
    grid.unit = std::max(grid.max[0] - grid.min[0], grid.max[1] - grid.min[1]) / SBF_grid_max;
    if (!(grid.unit > 0)) ERROR_raise("symbol_font_file", __LINE__, SBF_ERR_bad_objects, "the symbol has no extent");
    SBF_symbol s;
    s.name = name;
    s.factor = factor;
    s.unit = grid.unit;
    s.anchor[0] = grid.At(a[0], 0);
    s.anchor[1] = grid.At(a[1], 1);
    s.length = std::min(std::fabs(b[0] - a[0]) / grid.unit, kSbfMaxLength);
    for (const auto& pts : polylines) {
        int last = -1;
        for (size_t i = 0; i < pts.size(); ++i) {
            const int gx = grid.At(pts[i][0], 0), gy = grid.At(pts[i][1], 1);
            const int cell = gx << 7 | gy;
            // A line keeps both ends; a sampled curve drops a repeated cell.
            if (i > 0 && cell == last && pts.size() > 2) continue;
            s.words.push_back(static_cast<uint16_t>((i > 0 ? 0x8000u : 0u) | static_cast<unsigned>(cell)));
            last = cell;
        }
    }
    return s;
}

const std::string& SBF_ask_current_file() { return sbf_current; }
void SBF_set_current_file(const std::string& name) { sbf_current = name; }
