// What the clone asks of the data manager's name service.  The stand-in
// host has no data-manager session yet: these answer as a host does when
// none is open (no managed names, no master-model updates, no non-master
// part pending; the configuration rule cannot be changed, 641106).  An
// operation class's preferred revision rule is a preference, the customer
// default "QV_Clone_PreferredRevisionRule_<class>".  The data manager's
// own name service replaces this file when it is built; the clone reaches it
// only through these entry points.
#include <cstring>
#include <string>

#include "host/clone/clone.h"
#include "host/defaults/defaults.h"
#include "host/sm/sm.h"

namespace {
// Code of a data-manager call without a session.
constexpr int kNotManaged = 641106;
}  // namespace

char* QVMGR_clone_ask_preferred_rev_rule(int operation_class) {
    std::string rule;
    std::string name = "QV_Clone_PreferredRevisionRule_" + std::to_string(operation_class);
    if (!CUSTOMER_DEFAULTS_ask_string(name.c_str(), &rule) || rule.empty()) return nullptr;
    return SM_string_copy(rule.c_str());
}
char* QVMGR_ask_config_rule() { return SM_string_copy("Latest Working"); }
int QVMGR_set_config_rule(const char*) { return kNotManaged; }
bool QVMGR_is_hookup_full_name(const char*) { return false; }
int QVMGR_check_file_existence(const char*, int* exists) {
    *exists = 0;
    return kNotManaged;
}
bool QVMGR_clone_allow_foreign_name(TRX::ASSY_clone*, const char*) { return false; }
bool QVMGR_is_part_master(const char*) { return false; }
bool QVMGR_filename_has_bvr(const char*) { return false; }
const char* QVMGR_clone_identify_master_or_foreign_dset(const char*) { return nullptr; }
bool QVMGR_is_foreign_file_type(const char*) { return false; }
char* QVMGR_ask_dset_name(const char*) { return nullptr; }
bool QVMGR_allow_master_model_update() { return false; }
char* QVMGR_get_nonmaster_name() { return nullptr; }
bool QVMGR_ok_to_export_nonmaster(const char*) { return true; }
void QVMGR_set_nonmaster_name(const char*) {}
int QVMGR_convert_name_to_cli(const char* name, char** cli_name) {
    *cli_name = name ? SM_string_copy(name) : nullptr;
    return 0;
}
