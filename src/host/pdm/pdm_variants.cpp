// Alternate identifiers, the identifier display of managed parts, variant
// configurations and product assemblies of the PDM manager.
//
// Alternates are rows of the store (table `alternates`): a part's identifier
// in a context, of an id type of that context.  Variant configurations are
// kept in the session: one list for loading, one per product assembly for
// display; no assembly here carries variant conditions, so they select
// nothing.  Product assemblies are kept in the store by encoded name.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/sqlite_util.h"

namespace {

using HOST_SQLITE::exec;
using HOST_SQLITE::Stmt;

struct PdmVariant {
    std::string texts[3];
    uint8_t flag = 0;
};
struct PdmVariantState {
    std::vector<PdmVariant> load;
    std::map<tag_t, std::vector<PdmVariant>> display;
};
PdmVariantState& pdm_variant_state() {
    static auto& s = *new PdmVariantState;
    return s;
}
void pdm_variant_reset() { pdm_variant_state() = PdmVariantState(); }
const HOST_reset_registration pdm_variant_registration{
    {"PDM variant configurations", HOST_RESET_service, nullptr, pdm_variant_reset}};

// The part row of a part tag; 0 or a code.
int pdm_variant_part(tag_t part, long long* id, std::string* number) {
    *id = 0;
    if (!PDM__store()) return QVMGR_ERR_no_store;
    if (PDM_DB__kind(part) != PDM_kind_part) return QVMGR_ERR_bad_tag;
    Stmt st(PDM__store(), "SELECT id, number FROM parts WHERE id = ?1");
    st.Int(1, static_cast<long long>(part & static_cast<tag_t>(PDM_DB_max_row)));
    int rc = st.Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? QVMGR_ERR_bad_tag : QVMGR_ERR_store;
    *id = st.Column(0);
    *number = st.ColumnText(1);
    return 0;
}

bool pdm_variant_type_known(const std::string& context, const std::string& id_type) {
    Stmt st(PDM__store(), "SELECT 1 FROM id_types WHERE context = ?1 AND name = ?2");
    st.Text(1, context).Text(2, id_type);
    return st.Step() == SQLITE_ROW;
}

char** pdm_variant_out(char** out, const std::string& value) {
    if (out) *out = SM_string_copy(value.c_str());
    return out;
}

// The revision rows that hold others and that no revision holds: the top
// assemblies over `revision` (itself when nothing holds it).
std::vector<long long> pdm_variant_tops(long long revision) {
    std::vector<long long> tops;
    Stmt st(PDM__store(),
            "WITH RECURSIVE up(id) AS (SELECT ?1 UNION SELECT s.parent FROM structure s JOIN up ON s.child = up.id)"
            " SELECT id FROM up WHERE id NOT IN (SELECT child FROM structure) ORDER BY id");
    st.Int(1, revision);
    while (st.Step() == SQLITE_ROW) tops.push_back(st.Column(0));
    return tops;
}

}  // namespace

// --- Alternates ------------------------------------------------------------------------------

int QVMGR_assign_alternate_part_id(tag_t part, const char* context, const char* id_type, char** id, char** name,
                                   bool* modifiable) {
    HOST__check_fault("QVMGR_assign_alternate_part_id");
    if (!context || !id_type || !id || !name || !modifiable) return QVMGR_ERR_null_argument;
    *id = *name = nullptr;
    long long row = 0;
    std::string number;
    if (int rc = pdm_variant_part(part, &row, &number)) return rc;
    if (!pdm_variant_type_known(context, id_type)) return QVMGR_ERR_unknown_name;
    std::string assigned;
    if (int rc = PDM_DB__assign_alternate_id(number.c_str(), context, id_type, &assigned, modifiable)) return rc;
    char part_name[ZY_QVMGR_PART_NAME_SIZE], description[ZY_QVMGR_DESCRIPTION_SIZE];
    if (int rc = QVMGR_ask_part_name_desc(part, part_name, description)) return rc;
    pdm_variant_out(id, assigned);
    pdm_variant_out(name, part_name);
    return 0;
}

int QVMGR_validate_alternate_part_id(tag_t part, const char* context, const char* id_type, const char* id,
                                     const char* name, char** id_out, char** name_out, int* verdict) {
    HOST__check_fault("QVMGR_validate_alternate_part_id");
    if (!context || !id_type || !id || !name || !id_out || !name_out || !verdict) return QVMGR_ERR_null_argument;
    *id_out = *name_out = nullptr;
    long long row = 0;
    std::string number;
    if (int rc = pdm_variant_part(part, &row, &number)) return rc;
    if (!pdm_variant_type_known(context, id_type) || PDM_DB__check_name(id) != 0 ||
        std::strlen(name) >= ZY_QVMGR_PART_NAME_SIZE) {
        *verdict = ZY_QVMGR_alt_id_invalid;
        return 0;
    }
    Stmt st(PDM__store(), "SELECT part FROM alternates WHERE context = ?1 AND altid = ?2");
    st.Text(1, context).Text(2, id);
    int rc = st.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return QVMGR_ERR_store;
    *verdict = rc == SQLITE_ROW && st.Column(0) != row ? ZY_QVMGR_alt_id_taken : ZY_QVMGR_alt_id_valid;
    pdm_variant_out(id_out, id);
    pdm_variant_out(name_out, name);
    return 0;
}

int QVMGR_attach_alternate(tag_t part, const char* context, const char* id_type, const char* id, const char* name,
                           const char* description, const char*, bool replace) {
    HOST__check_fault("QVMGR_attach_alternate");
    if (!context || !id_type || !id || !name || !description) return QVMGR_ERR_null_argument;
    long long row = 0;
    std::string number;
    if (int rc = pdm_variant_part(part, &row, &number)) return rc;
    if (!pdm_variant_type_known(context, id_type)) return QVMGR_ERR_unknown_name;
    if (int rc = PDM_DB__check_name(id)) return rc;
    if (std::strlen(id) >= ZY_QVMGR_PART_NUMBER_SIZE || std::strlen(name) >= ZY_QVMGR_PART_NAME_SIZE ||
        std::strlen(description) >= ZY_QVMGR_DESCRIPTION_SIZE)
        return QVMGR_ERR_text_too_long;
    sqlite3* db = PDM__store();
    if (!exec(db, "BEGIN IMMEDIATE")) return QVMGR_ERR_store;
    int rc = 0;
    if (replace) {
        Stmt del(db, "DELETE FROM alternates WHERE part = ?1 AND context = ?2");
        del.Int(1, row).Text(2, context);
        if (del.Step() != SQLITE_DONE) rc = QVMGR_ERR_store;
    }
    if (rc == 0) {
        Stmt add(db, "INSERT INTO alternates(part, context, idtype, altid, name, description) "
                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        add.Int(1, row).Text(2, context).Text(3, id_type).Text(4, id).Text(5, name).Text(6, description);
        int step = add.Step();
        rc = step == SQLITE_DONE ? 0 : (step & 0xff) == SQLITE_CONSTRAINT ? QVMGR_ERR_exists : QVMGR_ERR_store;
    }
    if (rc == 0 && !exec(db, "COMMIT")) rc = QVMGR_ERR_store;
    if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
    return rc;
}

bool PDM_DB__display_name(const char* name, std::string* shown) {
    sqlite3* db = PDM__store();
    PDM_NAMES::Components c;
    if (!db || !name || PDM_NAMES::Parse(name, PDM_NAMES::kAnySpelling, &c) != 0) return false;
    char* rule = nullptr;
    if (QVMGR_ask_id_display_rule(&rule) != 0) return false;
    Stmt st(db,
            "SELECT a.altid FROM alternates a JOIN parts p ON a.part = p.id "
            "JOIN display_rules d ON d.context = a.context WHERE d.name = ?1 AND p.number = ?2 "
            "ORDER BY a.id DESC LIMIT 1");
    st.Text(1, rule).Text(2, c.number);
    SM_free(rule);
    if (st.Step() != SQLITE_ROW) return false;
    *shown = st.ColumnText(0);
    return true;
}

// --- Variant configurations -------------------------------------------------------------------

namespace {
int pdm_variant_ask(const std::vector<PdmVariant>& list, int* n, QVMGR_variant_configuration_s** records,
                    uint8_t** flags) {
    if (!n || !records || !flags) return QVMGR_ERR_null_argument;
    *n = 0;
    *records = nullptr;
    *flags = nullptr;
    if (list.empty()) return 0;
    *records = static_cast<QVMGR_variant_configuration_s*>(SM_alloc(list.size() * sizeof(QVMGR_variant_configuration_s)));
    *flags = static_cast<uint8_t*>(SM_alloc(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        for (int k = 0; k < 3; ++k) (*records)[i].texts[k] = SM_string_copy(list[i].texts[k].c_str());
        (*flags)[i] = list[i].flag;
    }
    *n = static_cast<int>(list.size());
    return 0;
}
int pdm_variant_set(std::vector<PdmVariant>* list, int n, const QVMGR_variant_configuration_s* records,
                    const uint8_t* flags) {
    if (n < 0 || (n > 0 && (!records || !flags))) return QVMGR_ERR_null_argument;
    std::vector<PdmVariant> kept(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) {
            if (!records[i].texts[k]) return QVMGR_ERR_null_argument;
            kept[i].texts[k] = records[i].texts[k];
        }
        kept[i].flag = flags[i];
    }
    *list = std::move(kept);
    return 0;
}
}  // namespace

int QVMGR_ask_variant_load_options(int* n, QVMGR_variant_configuration_s** records, uint8_t** flags) {
    HOST__check_fault("QVMGR_ask_variant_load_options");
    return pdm_variant_ask(pdm_variant_state().load, n, records, flags);
}
int QVMGR_set_variant_load_options(int n, const QVMGR_variant_configuration_s* records, const uint8_t* flags) {
    HOST__check_fault("QVMGR_set_variant_load_options");
    return pdm_variant_set(&pdm_variant_state().load, n, records, flags);
}
int QVMGR_ask_variant_display_options(tag_t assembly, int* n, QVMGR_variant_configuration_s** records,
                                      uint8_t** flags) {
    HOST__check_fault("QVMGR_ask_variant_display_options");
    auto& display = pdm_variant_state().display;
    auto it = display.find(assembly);
    return pdm_variant_ask(it == display.end() ? std::vector<PdmVariant>() : it->second, n, records, flags);
}
int QVMGR_set_variant_display_options(tag_t assembly, int n, const QVMGR_variant_configuration_s* records,
                                      const uint8_t* flags) {
    HOST__check_fault("QVMGR_set_variant_display_options");
    return pdm_variant_set(&pdm_variant_state().display[assembly], n, records, flags);
}

// --- Product assemblies --------------------------------------------------------------------------

int QVMGR__variants_ask_known_prod_assys(int* n, char*** names) {
    HOST__check_fault("QVMGR__variants_ask_known_prod_assys");
    if (!n || !names) return QVMGR_ERR_null_argument;
    *n = 0;
    *names = nullptr;
    if (!PDM__store()) return QVMGR_ERR_no_store;
    Stmt st(PDM__store(), "SELECT name FROM product_assemblies ORDER BY rowid");
    std::vector<std::string> v;
    while (st.Step() == SQLITE_ROW) v.push_back(st.ColumnText(0));
    *names = PDM_DB__strings(v);
    *n = static_cast<int>(v.size());
    return 0;
}

namespace {
int pdm_variant_change(int n, char* const* names, const char* sql) {
    if (n < 0 || (n > 0 && !names)) return QVMGR_ERR_null_argument;
    sqlite3* db = PDM__store();
    if (!db) return QVMGR_ERR_no_store;
    for (int i = 0; i < n; ++i) {
        PDM_NAMES::Components c;
        if (!names[i]) return QVMGR_ERR_null_argument;
        if (int rc = PDM_NAMES::Parse(names[i], PDM_NAMES::kEncoded, &c)) return rc;
    }
    if (!exec(db, "BEGIN IMMEDIATE")) return QVMGR_ERR_store;
    int rc = 0;
    for (int i = 0; i < n && rc == 0; ++i) {
        PDM_NAMES::Components c;
        PDM_NAMES::Parse(names[i], PDM_NAMES::kEncoded, &c);
        Stmt st(db, sql);
        st.Text(1, PDM_NAMES::Encoded(c));
        if (st.Step() != SQLITE_DONE) rc = QVMGR_ERR_store;
    }
    if (rc == 0 && !exec(db, "COMMIT")) rc = QVMGR_ERR_store;
    if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
    return rc;
}
}  // namespace

int QVMGR__variants_add_prod_assys(int n, char* const* names) {
    HOST__check_fault("QVMGR__variants_add_prod_assys");
    return pdm_variant_change(n, names, "INSERT OR IGNORE INTO product_assemblies(name) VALUES(?1)");
}
int QVMGR__variants_remove_prod_assys(int n, char* const* names) {
    HOST__check_fault("QVMGR__variants_remove_prod_assys");
    return pdm_variant_change(n, names, "DELETE FROM product_assemblies WHERE name = ?1");
}

int QVMGR__variants_ask_known_assys(int* n, char*** names) {
    HOST__check_fault("QVMGR__variants_ask_known_assys");
    if (!n || !names) return QVMGR_ERR_null_argument;
    *n = 0;
    *names = nullptr;
    if (!PDM__store()) return QVMGR_ERR_no_store;
    Stmt st(PDM__store(),
            "SELECT p.number, r.revision FROM revisions r JOIN parts p ON r.part = p.id "
            "WHERE r.id IN (SELECT parent FROM structure) ORDER BY r.id");
    std::vector<std::string> v;
    while (st.Step() == SQLITE_ROW) v.push_back(PDM_NAMES::Encoded({st.ColumnText(0), st.ColumnText(1), "", ""}));
    *names = PDM_DB__strings(v);
    *n = static_cast<int>(v.size());
    return 0;
}

tag_t QVMGR__ask_api_object(const char* name, int kind) {
    PDM_NAMES::Components c;
    if (kind != 2 || !PDM__store() || !name || PDM_NAMES::Parse(name, PDM_NAMES::kAnySpelling, &c) != 0) return 0;
    Stmt st(PDM__store(),
            "SELECT r.id FROM revisions r JOIN parts p ON r.part = p.id WHERE p.number = ?1 AND r.revision = ?2");
    st.Text(1, c.number).Text(2, c.revision);
    return st.Step() == SQLITE_ROW ? PDM_DB__tag(PDM_kind_revision, st.Column(0)) : 0;
}

int QVMGR__variants_find_product_assemblies(int n, const tag_t* objects, int* m, tag_t** found) {
    HOST__check_fault("QVMGR__variants_find_product_assemblies");
    if (!m || !found || n < 0 || (n > 0 && !objects)) return QVMGR_ERR_null_argument;
    *m = 0;
    *found = nullptr;
    if (!PDM__store()) return QVMGR_ERR_no_store;
    std::vector<tag_t> out;
    for (int i = 0; i < n; ++i) {
        if (PDM_DB__kind(objects[i]) != PDM_kind_revision) continue;
        for (long long top : pdm_variant_tops(objects[i] & static_cast<tag_t>(PDM_DB_max_row))) {
            tag_t t = PDM_DB__tag(PDM_kind_revision, top);
            bool seen = false;
            for (tag_t o : out) seen |= o == t;
            if (!seen) out.push_back(t);
        }
    }
    if (out.empty()) return 0;
    *found = static_cast<tag_t*>(SM_alloc(out.size() * sizeof(tag_t)));
    std::memcpy(*found, out.data(), out.size() * sizeof(tag_t));
    *m = static_cast<int>(out.size());
    return 0;
}

char* QVMGR__ask_api_object_part_spec(tag_t revision, bool) {
    if (PDM_DB__kind(revision) != PDM_kind_revision || !PDM__store()) return nullptr;
    Stmt st(PDM__store(),
            "SELECT p.number, r.revision FROM revisions r JOIN parts p ON r.part = p.id WHERE r.id = ?1");
    st.Int(1, static_cast<long long>(revision & static_cast<tag_t>(PDM_DB_max_row)));
    if (st.Step() != SQLITE_ROW) return nullptr;
    return SM_string_copy(PDM_NAMES::Encoded({st.ColumnText(0), st.ColumnText(1), "", ""}).c_str());
}
