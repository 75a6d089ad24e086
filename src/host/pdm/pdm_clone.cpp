// What the clone asks of the PDM manager: the revision rule in force, managed
// full names and whether their files are in the store, masters and the
// pending non-master data set.
//
// A managed full name is a name of a managed part in any of its spellings:
// the command-line form, the encoded form, or the part file in the store.
//
// Revision rules: the session knows "Latest Working" (in force when a session
// opens), "Released" and "Any Status"; an operation class's preferred rule is
// the customer default "QV_Clone_PreferredRevisionRule_<class>".  A master is
// the data set of a number and revision without type and file; any other data
// set is a non-master, and the last one the part layer read is pending until
// the clone clears it.  The store holds part files only: no foreign data sets.
#include <cstring>
#include <string>

#include "host/clone/clone.h"
#include "host/defaults/defaults.h"
#include "host/error/error.h"
#include "host/pdm/pdm.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

constexpr const char* kDefaultRule = "Latest Working";
constexpr const char* kRules[] = {"Latest Working", "Released", "Any Status"};

struct PdmCloneState {
    std::string rule = kDefaultRule;
    std::string nonmaster;
};
PdmCloneState& pdm_clone_state() {
    static auto& s = *new PdmCloneState;
    return s;
}
void pdm_clone_reset() { pdm_clone_state() = PdmCloneState(); }
const HOST_reset_registration pdm_clone_registration{{"PDM manager (clone)", HOST_RESET_service, nullptr, pdm_clone_reset}};

// The rule in force: a session starts with the default.
std::string& rule() { return pdm_clone_state().rule; }

bool parse(const char* name, PDM_NAMES::Components* c) { return name && PDM_NAMES::ParseEncoded(name, c) == 0; }

}  // namespace

char* QVMGR_clone_ask_preferred_rev_rule(int operation_class) {
    std::string value;
    std::string name = "QV_Clone_PreferredRevisionRule_" + std::to_string(operation_class);
    if (!CUSTOMER_DEFAULTS_ask_string(name.c_str(), &value) || value.empty()) return nullptr;
    return SM_string_copy(value.c_str());
}

void PDM__reset_config_rule() { rule() = kDefaultRule; }

const char* const* PDM__config_rules(int* count) {
    *count = static_cast<int>(sizeof kRules / sizeof kRules[0]);
    return kRules;
}

char* QVMGR_ask_config_rule() { return SM_string_copy(rule().c_str()); }

int QVMGR_set_config_rule(const char* wanted) {
    HOST__check_fault("QVMGR_set_config_rule");
    if (!QVMGR__session_open()) return QVMGR_ERR_not_managed_mode;
    if (!wanted) return QVMGR_ERR_null_argument;
    for (const char* known : kRules)
        if (std::strcmp(known, wanted) == 0) {
            rule() = known;
            return 0;
        }
    return QVMGR_ERR_unknown_rule;
}

bool QVMGR_is_hookup_full_name(const char* name) {
    PDM_NAMES::Components c;
    return PDM_NAMES::Parse(name, PDM_NAMES::kAnySpelling, &c) == 0;
}

int QVMGR_check_file_existence(const char* file_name, int* missing) {
    HOST__check_fault("QVMGR_check_file_existence");
    int ignored = 1;
    if (!missing) missing = &ignored;
    if (!file_name) {
        *missing = 1;
        return QVMGR_ERR_null_argument;
    }
    // The names the clone takes as managed full names, in any spelling.
    PDM_NAMES::Components c;
    if (int rc = PDM_NAMES::Parse(file_name, PDM_NAMES::kAnySpelling, &c)) {
        *missing = 1;
        return rc;
    }
    return PDM__dataset_file_missing(c, missing);
}

bool QVMGR_clone_allow_foreign_name(TRX::ASSY_clone*, const char*) { return false; }

bool QVMGR_is_part_master(const char* file_name) {
    PDM_NAMES::Components c;
    return parse(file_name, &c) && c.type.empty() && c.file.empty();
}

bool QVMGR_filename_has_bvr(const char*) { return false; }
const char* QVMGR_clone_identify_master_or_foreign_dset(const char*) { return nullptr; }
bool QVMGR_is_foreign_file_type(const char*) { return false; }
char* QVMGR_ask_dset_name(const char*) { return nullptr; }

bool QVMGR_allow_master_model_update() { return QVMGR__session_open(); }

char* QVMGR_get_nonmaster_name() {
    const std::string& n = pdm_clone_state().nonmaster;
    return n.empty() ? nullptr : SM_string_copy(n.c_str());
}

bool QVMGR_ok_to_export_nonmaster(const char* name) {
    PDM_NAMES::Components c;
    if (!parse(name, &c)) return false;
    int missing = 1;
    return PDM__dataset_file_missing({c.number, c.revision, "", ""}, &missing) == 0 && missing == 0;
}

void QVMGR_set_nonmaster_name(const char* name) { pdm_clone_state().nonmaster = name ? name : ""; }

void QVMGR__note_loaded_part(const std::string& path) {
    PDM_NAMES::Components c;
    if (QVMGR__components_of_part_file(path, &c) && !(c.type.empty() && c.file.empty()))
        pdm_clone_state().nonmaster = PDM_NAMES::Encoded(c);
}
