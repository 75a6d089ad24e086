// Naming in the PDM manager: the routines programs register per kind, the
// sequences used without them, validation of numbers and revisions, and
// parts made from templates.
//
// Sequences (table `sequences` of the store, one row a sequence):
//   "part_number"   P000001, P000002, ... (numbers in use are skipped)
//   "alt:<context>" <context>-000001, ...
// Revisions are the first of A ... Z, AA, AB, ... that the part lacks.
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/ldr/ldr.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/sqlite_util.h"

namespace {

using HOST_SQLITE::exec;
using HOST_SQLITE::Stmt;

struct PdmNamingRoutines {
    ZY_QVMGR_new_part_no_fn_t part_no = nullptr;
    ZY_QVMGR_new_part_rev_fn_t part_rev = nullptr;
    ZY_QVMGR_new_dataset_name_fn_t dataset_name = nullptr;
    ZY_QVMGR_saveas_dataset_name_fn_t saveas_name = nullptr;
    ZY_QVMGR_saveas_dataset_info_fn_t saveas_info = nullptr;
    ZY_QVMGR_new_alternate_part_no_fn_t alternate_no = nullptr;
};
PdmNamingRoutines& pdm_naming_routines() {
    static auto& r = *new PdmNamingRoutines;
    return r;
}
void pdm_naming_reset() { pdm_naming_routines() = PdmNamingRoutines(); }
const HOST_reset_registration pdm_naming_registration{
    {"PDM naming routines", HOST_RESET_service, nullptr, pdm_naming_reset}};

// A released library's routines are forgotten: the host never calls
// unmapped code.
template <class F>
void pdm_naming_forget(F& routine, void* handle) {
    if (LDR_routine_in_library(reinterpret_cast<const void*>(routine), handle)) routine = nullptr;
}
void pdm_naming_on_release(void* handle) {
    PdmNamingRoutines& r = pdm_naming_routines();
    pdm_naming_forget(r.part_no, handle);
    pdm_naming_forget(r.part_rev, handle);
    pdm_naming_forget(r.dataset_name, handle);
    pdm_naming_forget(r.saveas_name, handle);
    pdm_naming_forget(r.saveas_info, handle);
    pdm_naming_forget(r.alternate_no, handle);
}
const bool pdm_naming_hooked = [] {
    LDR_register_release_hook(pdm_naming_on_release);
    return true;
}();

const char* pdm_naming_or_empty(const char* s) { return s ? s : ""; }

// A routine's answer: 0 and the name, or QVMGR_ERR_naming_routine.  The
// buffer starts filled, so an answer without a terminator is seen.
template <class Record, class F>
int pdm_naming_call(F routine, Record& record, char* buffer, int capacity, std::string* out, bool* modifiable) {
    std::memset(buffer, 'x', static_cast<size_t>(capacity));
    buffer[0] = '\0';
    int rc = routine(&record);
    const void* end = std::memchr(buffer, '\0', static_cast<size_t>(capacity));
    if (rc != 0 || !end || PDM_DB__check_name(buffer) != 0) return QVMGR_ERR_naming_routine;
    *out = buffer;
    if (modifiable) *modifiable = record.modifiable != 0;
    return 0;
}

bool pdm_naming_part_exists(const std::string& number) {
    Stmt st(PDM__store(), "SELECT 1 FROM parts WHERE number = ?1");
    st.Text(1, number);
    return st.Step() == SQLITE_ROW;
}
bool pdm_naming_alternate_exists(const std::string& context, const std::string& id) {
    Stmt st(PDM__store(), "SELECT 1 FROM alternates WHERE context = ?1 AND altid = ?2");
    st.Text(1, context).Text(2, id);
    return st.Step() == SQLITE_ROW;
}

// The next free name of a sequence, `form` making a name of a number, and
// the sequence moved past it; in one write transaction.
int pdm_naming_next(const std::string& sequence, std::string (*form)(const std::string&, long long),
                    const std::string& arg, bool (*taken)(const std::string&, const std::string&), std::string* out) {
    sqlite3* db = PDM__store();
    if (!db) return QVMGR_ERR_no_store;
    if (!exec(db, "BEGIN IMMEDIATE")) return QVMGR_ERR_store;
    long long next = 1;
    {
        Stmt st(db, "SELECT next FROM sequences WHERE name = ?1");
        st.Text(1, sequence);
        if (st.Step() == SQLITE_ROW) next = st.Column(0);
    }
    while (next < 1000000 && taken(arg, form(arg, next))) ++next;
    int rc = next < 1000000 ? 0 : QVMGR_ERR_naming_routine;
    if (rc == 0) {
        *out = form(arg, next);
        Stmt up(db, "INSERT OR REPLACE INTO sequences(name, next) VALUES(?1, ?2)");
        up.Text(1, sequence).Int(2, next + 1);
        if (up.Step() != SQLITE_DONE || !exec(db, "COMMIT")) rc = QVMGR_ERR_store;
    }
    if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
    return rc;
}

std::string pdm_naming_six(const std::string& prefix, long long n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06lld", n);
    return prefix + digits;
}
std::string pdm_naming_part_form(const std::string&, long long n) { return pdm_naming_six("P", n); }
bool pdm_naming_part_taken(const std::string&, const std::string& number) { return pdm_naming_part_exists(number); }
std::string pdm_naming_alt_form(const std::string& context, long long n) { return pdm_naming_six(context + "-", n); }

// A ... Z, AA, AB, ...: the revision of index i (from 0).
std::string pdm_naming_letters(long long i) {
    std::string s;
    for (++i; i > 0; i = (i - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (i - 1) % 26));
    return s;
}

int pdm_naming_put(const std::string& name, char* out, size_t size) {
    if (!out) return QVMGR_ERR_null_argument;
    if (name.size() >= size) return QVMGR_ERR_text_too_long;
    std::memcpy(out, name.c_str(), name.size() + 1);
    return 0;
}

}  // namespace

int PDM_DB__check_name(const char* name) {
    if (!name) return QVMGR_ERR_null_argument;
    if (std::strchr(name, '/') || std::strchr(name, ';')) return QVMGR_ERR_bad_component;
    PDM_NAMES::Components c{name, "A", "", ""};
    return PDM_NAMES::Check(c);
}

// --- Registration ---------------------------------------------------------------------

void QVMGR_reg_new_part_no(ZY_QVMGR_new_part_no_fn_t fn) { pdm_naming_routines().part_no = fn; }
ZY_QVMGR_new_part_no_fn_t QVMGR_get_new_part_no() { return pdm_naming_routines().part_no; }
void QVMGR_reg_new_part_rev(ZY_QVMGR_new_part_rev_fn_t fn) { pdm_naming_routines().part_rev = fn; }
ZY_QVMGR_new_part_rev_fn_t QVMGR_get_new_part_rev() { return pdm_naming_routines().part_rev; }
void QVMGR_reg_new_dataset_name(ZY_QVMGR_new_dataset_name_fn_t fn) { pdm_naming_routines().dataset_name = fn; }
ZY_QVMGR_new_dataset_name_fn_t QVMGR_get_new_dataset_name() { return pdm_naming_routines().dataset_name; }
void QVMGR_reg_saveas_dataset_name(ZY_QVMGR_saveas_dataset_name_fn_t fn) { pdm_naming_routines().saveas_name = fn; }
ZY_QVMGR_saveas_dataset_name_fn_t QVMGR_get_saveas_dataset_name() { return pdm_naming_routines().saveas_name; }
void QVMGR_reg_saveas_dataset_info(ZY_QVMGR_saveas_dataset_info_fn_t fn) { pdm_naming_routines().saveas_info = fn; }
ZY_QVMGR_saveas_dataset_info_fn_t QVMGR_get_saveas_dataset_info() { return pdm_naming_routines().saveas_info; }
void QVMGR_reg_new_alternate_part_no(ZY_QVMGR_new_alternate_part_no_fn_t fn) {
    pdm_naming_routines().alternate_no = fn;
}
ZY_QVMGR_new_alternate_part_no_fn_t QVMGR_ask_new_alternate_part_no() { return pdm_naming_routines().alternate_no; }

// --- Assignment and validation ------------------------------------------------------------

int QVMGR_assign_part_number(const char* type, const char* hint, char* number, bool* modifiable) {
    HOST__check_fault("QVMGR_assign_part_number");
    if (!number || !modifiable) return QVMGR_ERR_null_argument;
    *modifiable = true;
    std::string name;
    if (auto fn = pdm_naming_routines().part_no) {
        char buffer[ZY_QVMGR_PART_NUMBER_SIZE];
        ZY_QVMGR_new_part_no_t record{pdm_naming_or_empty(type), pdm_naming_or_empty(hint), buffer,
                                      ZY_QVMGR_PART_NUMBER_SIZE, 1};
        if (int rc = pdm_naming_call(fn, record, buffer, ZY_QVMGR_PART_NUMBER_SIZE, &name, modifiable)) return rc;
    } else if (int rc = pdm_naming_next("part_number", pdm_naming_part_form, "", pdm_naming_part_taken, &name)) {
        return rc;
    }
    return pdm_naming_put(name, number, ZY_QVMGR_PART_NUMBER_SIZE);
}

int QVMGR_assign_part_rev(const char* number, const char* type, char* revision, bool* modifiable) {
    HOST__check_fault("QVMGR_assign_part_rev");
    if (!number || !revision || !modifiable) return QVMGR_ERR_null_argument;
    if (int rc = PDM_DB__check_name(number)) return rc;
    *modifiable = true;
    std::string name;
    if (auto fn = pdm_naming_routines().part_rev) {
        char buffer[ZY_QVMGR_REVISION_SIZE];
        ZY_QVMGR_new_part_rev_t record{number, pdm_naming_or_empty(type), buffer, ZY_QVMGR_REVISION_SIZE, 1};
        if (int rc = pdm_naming_call(fn, record, buffer, ZY_QVMGR_REVISION_SIZE, &name, modifiable)) return rc;
        return pdm_naming_put(name, revision, ZY_QVMGR_REVISION_SIZE);
    }
    if (!PDM__store()) return QVMGR_ERR_no_store;
    for (long long i = 0;; ++i) {
        name = pdm_naming_letters(i);
        Stmt st(PDM__store(),
                "SELECT 1 FROM revisions r JOIN parts p ON r.part = p.id WHERE p.number = ?1 AND r.revision = ?2");
        st.Text(1, number).Text(2, name);
        int rc = st.Step();
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return QVMGR_ERR_store;
    }
    return pdm_naming_put(name, revision, ZY_QVMGR_REVISION_SIZE);
}

int QVMGR_validate_part_rev(const char* number, const char* revision, const char* type, char* number_out,
                            char* revision_out, int* verdict) {
    HOST__check_fault("QVMGR_validate_part_rev");
    if (!number || !revision || !number_out || !revision_out || !verdict) return QVMGR_ERR_null_argument;
    if (!PDM__store()) return QVMGR_ERR_no_store;
    if (PDM_DB__check_name(number) != 0) {
        *verdict = ZY_QVMGR_partno_bad_number;
        return 0;
    }
    if (PDM_DB__check_name(revision) != 0) {
        *verdict = ZY_QVMGR_partno_bad_revision;
        return 0;
    }
    Stmt st(PDM__store(),
            "SELECT 1 FROM datasets d JOIN revisions r ON d.revision = r.id JOIN parts p ON r.part = p.id "
            "WHERE p.number = ?1 AND r.revision = ?2 AND d.type = ?3");
    st.Text(1, number).Text(2, revision).Text(3, pdm_naming_or_empty(type));
    int rc = st.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return QVMGR_ERR_store;
    *verdict = rc == SQLITE_ROW ? ZY_QVMGR_partno_exists : ZY_QVMGR_partno_valid;
    pdm_naming_put(number, number_out, ZY_QVMGR_PART_NUMBER_SIZE);
    pdm_naming_put(revision, revision_out, ZY_QVMGR_REVISION_SIZE);
    return 0;
}

int QVMGR_ask_new_appdata_name(const char* number, const char* revision, const char* type, const char* file,
                               const char* hint, QVMGR_part_id_s* record) {
    HOST__check_fault("QVMGR_ask_new_appdata_name");
    if (!record) return QVMGR_ERR_null_argument;
    if (!number || !revision) return QVMGR_ERR_null_argument;
    std::string name;
    bool modifiable = true;
    if (auto fn = pdm_naming_routines().dataset_name) {
        char buffer[ZY_QVMGR_DATASET_NAME_SIZE];
        ZY_QVMGR_new_dataset_name_t r{number, revision, pdm_naming_or_empty(type), pdm_naming_or_empty(file),
                                      pdm_naming_or_empty(hint), buffer, ZY_QVMGR_DATASET_NAME_SIZE, 1};
        if (int rc = pdm_naming_call(fn, r, buffer, ZY_QVMGR_DATASET_NAME_SIZE, &name, &modifiable)) return rc;
    } else {
        name = std::string(number) + "-" + revision + (type && *type ? std::string("-") + type : std::string());
        if (name.size() >= ZY_QVMGR_DATASET_NAME_SIZE) return QVMGR_ERR_text_too_long;
    }
    record->new_name = SM_string_copy(name.c_str());
    record->modifiable = modifiable;
    return 0;
}

int QVMGR_ask_saveas_appdata_name(const char* old_number, const char* old_revision, const char* old_name,
                                  const char* number, const char* revision, const char* type, const char* file,
                                  QVMGR_part_id_s* record) {
    HOST__check_fault("QVMGR_ask_saveas_appdata_name");
    if (!record) return QVMGR_ERR_null_argument;
    if (auto info = pdm_naming_routines().saveas_info) {
        // The information routine's text describes the part saved as, when
        // the store has that part without a description.
        if (!number || !revision) return QVMGR_ERR_null_argument;
        char buffer[ZY_QVMGR_DESCRIPTION_SIZE];
        ZY_QVMGR_saveas_dataset_info_t r{pdm_naming_or_empty(old_number), pdm_naming_or_empty(old_revision), number,
                                         revision, buffer, ZY_QVMGR_DESCRIPTION_SIZE, 1};
        std::memset(buffer, 'x', sizeof buffer);
        buffer[0] = '\0';
        if (info(&r) != 0 || !std::memchr(buffer, '\0', sizeof buffer)) return QVMGR_ERR_naming_routine;
        for (const char* c = buffer; *c; ++c)
            if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f) return QVMGR_ERR_naming_routine;
        if (!PDM__store()) return QVMGR_ERR_no_store;
        Stmt st(PDM__store(), "UPDATE parts SET description = ?1 WHERE number = ?2 AND description = ''");
        st.Text(1, buffer).Text(2, number);
        if (st.Step() != SQLITE_DONE) return QVMGR_ERR_store;
    }
    auto fn = pdm_naming_routines().saveas_name;
    if (!fn) return QVMGR_ask_new_appdata_name(number, revision, type, file, old_name, record);
    if (!number || !revision) return QVMGR_ERR_null_argument;
    std::string name;
    bool modifiable = true;
    char buffer[ZY_QVMGR_DATASET_NAME_SIZE];
    ZY_QVMGR_saveas_dataset_name_t r{pdm_naming_or_empty(old_number), pdm_naming_or_empty(old_revision),
                                     pdm_naming_or_empty(old_name), number, revision, pdm_naming_or_empty(type),
                                     pdm_naming_or_empty(file), buffer, ZY_QVMGR_DATASET_NAME_SIZE, 1};
    if (int rc = pdm_naming_call(fn, r, buffer, ZY_QVMGR_DATASET_NAME_SIZE, &name, &modifiable)) return rc;
    record->new_name = SM_string_copy(name.c_str());
    record->modifiable = modifiable;
    return 0;
}

int PDM_DB__assign_alternate_id(const char* number, const char* context, const char* id_type, std::string* id,
                                bool* modifiable) {
    *modifiable = true;
    if (auto fn = pdm_naming_routines().alternate_no) {
        char buffer[ZY_QVMGR_PART_NUMBER_SIZE];
        ZY_QVMGR_new_alternate_part_no_t r{number, context, id_type, buffer, ZY_QVMGR_PART_NUMBER_SIZE, 1};
        return pdm_naming_call(fn, r, buffer, ZY_QVMGR_PART_NUMBER_SIZE, id, modifiable);
    }
    return pdm_naming_next(std::string("alt:") + context, pdm_naming_alt_form, context, pdm_naming_alternate_exists,
                           id);
}
