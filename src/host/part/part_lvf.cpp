// Visualisation files of parts (see part_lvf.h and docs/host/part.md,
// "Visualisation files").
#include "host/part/part_lvf.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/fs/fm.h"
#include "host/kernel/storage.h"
#include "host/kernel/topology.h"
#include "host/ki/ki.h"
#include "host/part/part.h"
#include "host/part/part_internal.h"
#include "host/sm/sm.h"
#include "host/sqlite_util.h"
#include "host/undo/undo.h"
#include "host/update/update.h"

namespace {

constexpr int lvf_application_id = 0x5A594C56;  // "ZYLV"
constexpr const char* lvf_format = "zyhost lvf";

class LvfDb {
public:
    ~LvfDb() {
        if (db_) sqlite3_close_v2(db_);
    }
    sqlite3* get() const { return db_; }
    sqlite3** out() { return &db_; }

private:
    sqlite3* db_ = nullptr;
};

struct LvfHeader {
    std::string uid;
    int date = 0;
    int seconds = 0;
    bool exact = false;
};

long long lvf_pragma(sqlite3* db, const char* sql) {
    HOST_SQLITE::Stmt st(db, sql);
    return st.ok() && st.Step() == SQLITE_ROW ? st.Column(0) : -1;
}

std::string lvf_meta(sqlite3* db, const char* key) {
    HOST_SQLITE::Stmt st(db, "SELECT value FROM meta WHERE key = ?1");
    st.Text(1, key);
    return st.ok() && st.Step() == SQLITE_ROW ? st.ColumnText(0) : std::string();
}

// Opens a visualisation file for reading: a regular file that starts as a
// database does, of this layout and not newer.  False for anything else.
bool lvf_open(const std::string& path, PART_STORE::GuardedDb* db, LvfHeader* header) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char magic[16] = {};
    size_t got = std::fread(magic, 1, sizeof magic, f);
    std::fclose(f);
    if (got != sizeof magic || std::string(magic, 15) != "SQLite format 3") return false;
    if (db->Open(path, SQLITE_OPEN_READONLY, {"meta", "bodies"}) != SQLITE_OK) return false;
    if (lvf_pragma(db->get(), "PRAGMA application_id") != lvf_application_id) return false;
    long long version = lvf_pragma(db->get(), "PRAGMA user_version");
    if (version < 1 || version > PART_LVF_version) return false;
    if (lvf_meta(db->get(), "format") != lvf_format) return false;
    header->uid = lvf_meta(db->get(), "part_uid");
    header->date = std::atoi(lvf_meta(db->get(), "date").c_str());
    header->seconds = std::atoi(lvf_meta(db->get(), "seconds").c_str());
    long long exact = lvf_pragma(db->get(), "SELECT count(*) FROM bodies WHERE exact IS NOT NULL");
    if (exact < 0) return false;
    header->exact = exact > 0;
    return true;
}

// The part's latest save (day and second of the day), now when it has none.
void lvf_save_date(tag_t part, int* date, int* seconds) {
    const PART_STORE::History& history = PART__history(part);
    if (!history.empty()) {
        *date = history.back().date;
        *seconds = history.back().seconds;
        return;
    }
    int32_t dt[2] = {0, 0};
    FM_date_time_of(static_cast<long long>(std::time(nullptr)), dt);
    *date = dt[0];
    *seconds = dt[1];
}

std::vector<TRX::SolidBody*> lvf_bodies(tag_t part, bool extracted) {
    std::vector<TRX::SolidBody*> out;
    for (tag_t t : OM_ask_part_objects(part)) {
        auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t));
        if (b && (b->Extra(PART_LVF_extra) != nullptr) == extracted) out.push_back(b);
    }
    return out;
}

// The part's file must still be the one `file` belongs to.
void lvf_check_file(tag_t part, const char* file) {
    if (!file || PART_lvf_file_of(part) != file)
        ERROR_raise("part_lvf", __LINE__, PART_ERR_no_lvf, "not the visualisation file of the part");
}

void lvf_remove_extracted(tag_t part) {
    std::vector<TRX::SolidBody*> old = lvf_bodies(part, true);
    if (old.empty()) return;
    for (TRX::SolidBody* b : old) UPDATE_log_entity_to_delete(b->Tag());
    UPDATE_do_update();
}

}  // namespace

std::string PART_lvf_file_of(tag_t part) {
    TRX::Part* p = PART__part_of_tag(part);
    if (p->file_name.empty() || !p->on_disk) return "";
    return p->file_name + ".lvf";
}

bool PART_lvf_get_checked_details(tag_t part, char** file, bool* extracted, int* date, int* seconds,
                                  int* update_type, bool* exact, bool* current) {
    if (file) *file = nullptr;
    *extracted = *exact = *current = false;
    *date = *seconds = *update_type = 0;
    std::string path = PART_lvf_file_of(part);
    PART_STORE::GuardedDb db;
    LvfHeader h;
    if (!lvf_open(path, &db, &h) || h.uid != PART__part_of_tag(part)->uid) return false;
    *extracted = !lvf_bodies(part, true).empty();
    *date = h.date;
    *seconds = h.seconds;
    *exact = h.exact;
    int d = 0, s = 0;
    lvf_save_date(part, &d, &s);
    *current = d == h.date && s == h.seconds;
    if (file) *file = SM_string_copy(path.c_str());
    return true;
}

int PART_foreign_lvf_extract_exact_data(tag_t part, const char* file) {
    lvf_check_file(part, file);
    PART_STORE::GuardedDb db;
    LvfHeader h;
    if (!lvf_open(file, &db, &h) || h.uid != PART__part_of_tag(part)->uid)
        ERROR_raise("part_lvf", __LINE__, PART_ERR_no_lvf, "%s is not this part's visualisation file", file);
    std::vector<KN::Body> shapes;
    {
        HOST_SQLITE::Stmt st(db.get(), "SELECT exact FROM bodies WHERE exact IS NOT NULL ORDER BY seq");
        if (!st.ok()) ERROR_raise("part_lvf", __LINE__, PART_ERR_lvf_not_exact, "%s cannot be read", file);
        int rc;
        while ((rc = st.Step()) == SQLITE_ROW) {
            const void* data = sqlite3_column_blob(st.get(), 0);
            int size = sqlite3_column_bytes(st.get(), 0);
            try {
                KN::Body b = KN::read_body(std::string(static_cast<const char*>(data), data ? size : 0));
                if (b.Kind() != KN::body_solid) throw TRX::Error::Exception(KN_ERR_bad_data, "not a solid");
                shapes.push_back(b);
            } catch (const TRX::Error::Exception&) {
                ERROR_raise("part_lvf", __LINE__, PART_ERR_lvf_not_exact, "a shape of %s cannot be read", file);
            }
        }
        if (rc != SQLITE_DONE) ERROR_raise("part_lvf", __LINE__, PART_ERR_lvf_not_exact, "%s cannot be read", file);
    }
    if (shapes.empty()) ERROR_raise("part_lvf", __LINE__, PART_ERR_lvf_not_exact, "%s holds no exact data", file);
    int error = 0;
    int mark = UNDO_QV_set_mark(0, nullptr, &error);
    try {
        lvf_remove_extracted(part);
        for (const KN::Body& shape : shapes)
            TAG_ask_pointer_of_tag(ES_create_solid_body(part, shape))->SetExtra(PART_LVF_extra, "1");
    } catch (...) {
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return 0;
}

int PART_foreign_lvf_revert_to_facets(tag_t part, const char* file) {
    lvf_check_file(part, file);
    int error = 0;
    int mark = UNDO_QV_set_mark(0, nullptr, &error);
    try {
        lvf_remove_extracted(part);
    } catch (...) {
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return 0;
}

int PART_write_lvf(tag_t part, bool exact) {
    std::string path = PART_lvf_file_of(part);
    if (path.empty()) return 1020004;
    std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());
    int code = 0;
    {
        LvfDb db;
        if (sqlite3_open_v2(tmp.c_str(), db.out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return 1020002;
        char pragmas[96];
        std::snprintf(pragmas, sizeof pragmas, "PRAGMA application_id = %d; PRAGMA user_version = %d;",
                      lvf_application_id, PART_LVF_version);
        bool ok = HOST_SQLITE::exec(db.get(), pragmas) && HOST_SQLITE::exec(db.get(), "BEGIN") &&
                  HOST_SQLITE::exec(db.get(), "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT)") &&
                  HOST_SQLITE::exec(db.get(),
                                    "CREATE TABLE bodies(seq INTEGER PRIMARY KEY, xmin REAL, ymin REAL, zmin REAL, "
                                    "xmax REAL, ymax REAL, zmax REAL, exact BLOB)");
        int date = 0, seconds = 0;
        lvf_save_date(part, &date, &seconds);
        const std::pair<const char*, std::string> meta[] = {{"format", lvf_format},
                                                            {"part_uid", PART__part_of_tag(part)->uid},
                                                            {"date", std::to_string(date)},
                                                            {"seconds", std::to_string(seconds)}};
        for (const auto& m : meta) {
            HOST_SQLITE::Stmt st(db.get(), "INSERT INTO meta(key, value) VALUES(?1, ?2)");
            st.Text(1, m.first).Text(2, m.second);
            ok = ok && st.Step() == SQLITE_DONE;
        }
        for (TRX::SolidBody* b : lvf_bodies(part, false)) {
            double box[6];
            KN::box(KN::body_entity(b->shape), nullptr, true, box);
            HOST_SQLITE::Stmt st(db.get(),
                                 "INSERT INTO bodies(xmin, ymin, zmin, xmax, ymax, zmax, exact) "
                                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
            for (int i = 0; i < 6; ++i) sqlite3_bind_double(st.get(), i + 1, box[i]);
            std::string bytes = exact ? KN::write_body(b->shape) : std::string();
            if (exact) sqlite3_bind_blob(st.get(), 7, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            ok = ok && st.Step() == SQLITE_DONE;
        }
        ok = ok && HOST_SQLITE::exec(db.get(), "COMMIT");
        if (!ok) code = 1020007;
    }
    if (code == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) code = 1020007;
    if (code != 0) ::unlink(tmp.c_str());
    return code;
}

#include "host/testing.h"

int HOST_TEST_write_lvf(unsigned part, int exact) { return PART_write_lvf(part, exact != 0); }
