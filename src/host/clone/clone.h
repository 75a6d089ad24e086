// The host's clone service: one clone operation per process, the parts it
// holds with their settings, naming rules, performing (atomic writes of the
// cloned part files), log files and selective-export files (versioned XML),
// the report, and the notify and convert callbacks.
//
// A part of the operation is known by the absolute name of its file.  The
// operation's settings are plain values; performing reads the loaded parts
// and writes copies of them through the part store, the source parts and
// their files untouched.  See docs/host/clone.md, "Cloning".
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/fs/cfi_files.h"
#include "host/fs/fm.h"
#include "host/om/om.h"
#include "zy_clone.h"
#include "zy_part.h"

namespace TRX {
namespace Attr {
struct Desc;
struct Attr;
}  // namespace Attr

// Validation settings of the operation (its default) or of one part.
class ASSY_clone_validation_data {
public:
    void SetIntOption(int v) { int_option_ = v; }
    void SetTextOption(const char* v) { text_option_ = v ? v : ""; }
    void SetFirstFlag(bool v) { first_flag_ = v; }
    void SetSecondFlag(bool v) { second_flag_ = v; }
    int GetIntOption() const { return int_option_; }
    const char* GetTextOption() const { return text_option_.c_str(); }
    bool GetFirstFlag() const { return first_flag_; }
    bool GetSecondFlag() const { return second_flag_; }
    void SetAbortOption(bool v) { abort_ = v; }
    bool GetAbortOption() const { return abort_; }

private:
    int int_option_ = 0;
    std::string text_option_;
    bool first_flag_ = false;
    bool second_flag_ = false;
    bool abort_ = false;
};

// Data-manager settings of a part or of the operation's defaults.
struct ASSY_clone_pdm_data {
    std::string item_name, item_desc, item_type, user, group;
    bool has_ci = false, has_co = false;
    ZY_CLONE_checkin_data_t ci{};
    ZY_CLONE_checkout_data_t co{};
    bool comment_checking = false;
    std::string comment;
    std::vector<std::pair<std::string, bool>> rel_copy;  // non-master entries in the order set
    bool assoc_copy = false;
    std::string assoc_dir;
};

// One part of the operation.
class ASSY_clone_comp_disp {
public:
    std::string name;            // absolute file name of the source
    int action = -1;             // its own action, -1 none (the default holds)
    int naming = -1;             // its own naming technique, -1 none
    bool applied = false;        // action and naming came from applying the defaults
    std::string action_text;     // the replacement file of ZY_CLONE_replace (absolute)
    std::string new_name;        // absolute; empty when it has none
    ASSY_clone_pdm_data pdm;
    std::unique_ptr<ASSY_clone_validation_data> validation;
    std::vector<std::string> children;  // child files its instances name, in order
};

struct ASSY_clone_name_rule {
    int type = 0;
    std::string base, text;
};

class ASSY_clone {
public:
    int oclass = 0;
    bool dryrun = false;
    bool attach_log = false;
    int def_action = ZY_CLONE_clone;
    int def_naming = ZY_CLONE_naming_rule;
    std::string folder, dflt_dir, assoc_root;
    bool rev_up = false;
    bool propagate = false;
    ASSY_clone_pdm_data pdm;
    std::unique_ptr<ASSY_clone_name_rule> rule;
    ASSY_clone_validation_data validation;
    std::vector<std::unique_ptr<ASSY_clone_comp_disp>> parts;  // in the order added
    std::map<std::string, ASSY_clone_comp_disp*> by_name;
    std::string log_name;  // the log performing writes (ASSY_init_clone_log)
};

// An iteration over the operation's parts.
struct ASSY_clone_iterator {
    ASSY_clone* operation;
    size_t position;
};

}  // namespace TRX

// The host's component record of a part: names first, the naming technique
// and, last, the part state.
struct ASSY_comp_disp_data_s {
    char part_name[ZY_PART_MAX_NAME + 1];
    char new_name[ZY_PART_MAX_NAME + 1];
    int action;
    char action_text[ZY_PART_MAX_NAME + 1];
    int naming_technique;
    int state;
};

enum ASSY_clone_log_status_e { ASSY_clone_log_ok = 0, ASSY_clone_log_cannot_open = 1 };

// --- The operation ------------------------------------------------------------
TRX::ASSY_clone* ASSY__clone_ask_clone_object();
void ASSY__clone_set_clone_object(TRX::ASSY_clone* operation);
int ASSY_create_clone_object(int operation_class, TRX::ASSY_clone** operation);
int ASSY_terminate_clone(TRX::ASSY_clone* operation);  // frees it
int ASSY_ask_clone_oprtn_class(TRX::ASSY_clone* operation);
// The part of that name: its absolute file name, or a base name (with or
// without the extension) that one part alone has; null when none.
TRX::ASSY_clone_comp_disp* ASSY_clone_name_to_comp_disp(TRX::ASSY_clone* operation, const char* name);
int ASSY_clone_add_part(TRX::ASSY_clone* operation, const char* file_name);
int ASSY_clone_add_assembly(TRX::ASSY_clone* operation, const char* file_name, ZY_PART_load_status_s* status);
TRX::ASSY_clone_iterator* ASSY_clone_start_iteration(TRX::ASSY_clone* operation);
TRX::ASSY_clone_comp_disp* ASSY_clone_iterate(TRX::ASSY_clone_iterator* iterator);
void ASSY_clone_stop_iteration(TRX::ASSY_clone_iterator* iterator);
void ASSY_set_clone_dryrun(TRX::ASSY_clone* operation, bool dryrun);
bool ASSY_ask_clone_dryrun(TRX::ASSY_clone* operation);
void ASSY_CLONE_set_logfile(const char* name);
void ASSY_CLONE_ask_logfile(char** name);  // host allocation, or left null
void ASSY_set_clone_attach_log_file(TRX::ASSY_clone* operation, bool attach);
bool ASSY_ask_clone_attach_log_file(TRX::ASSY_clone* operation);
int ASSY_clone_init_naming_failures(ZY_CLONE_naming_failures_t* failures);
int ASSY_clone_init_log_f_failure(ZY_CLONE_log_file_failure_t* failure);
ASSY_clone_log_status_e ASSY_init_clone_log(TRX::ASSY_clone* operation, const char* name);
int ASSY_perform_clone(TRX::ASSY_clone* operation, ZY_CLONE_naming_failures_t* failures,
                       ZY_CLONE_naming_failures_t* own_failures);
int ASSY_read_clone_log(TRX::ASSY_clone* operation, const char* file_name, ZY_CLONE_naming_failures_t* failures,
                        ZY_CLONE_log_file_failure_t* log_failure, ZY_PART_load_status_s* status);
void ASSY_create_clone_report(TRX::ASSY_clone* operation);
ASSY_comp_disp_data_s ASSY_ask_comp_disp_data(TRX::ASSY_clone_comp_disp* part);

// --- Defaults and settings ----------------------------------------------------------
int ASSY_set_clone_default_disp(TRX::ASSY_clone* operation, int action);
int ASSY_ask_clone_default_disp(TRX::ASSY_clone* operation);
int ASSY_set_clone_default_naming(TRX::ASSY_clone* operation, int technique);
int ASSY_ask_clone_default_naming(TRX::ASSY_clone* operation);
int ASSY_set_clone_dflt_item_name(TRX::ASSY_clone* operation, const char* text);
const char* ASSY_ask_clone_dflt_item_name(TRX::ASSY_clone* operation);
int ASSY_set_clone_dflt_item_desc(TRX::ASSY_clone* operation, const char* text);
const char* ASSY_ask_clone_dflt_item_desc(TRX::ASSY_clone* operation);
int ASSY_set_clone_dflt_item_type(TRX::ASSY_clone* operation, const char* text);
const char* ASSY_ask_clone_dflt_item_type(TRX::ASSY_clone* operation);
int ASSY_set_clone_dflt_user(TRX::ASSY_clone* operation, const char* text);
const char* ASSY_ask_clone_dflt_user(TRX::ASSY_clone* operation);
int ASSY_set_clone_dflt_group(TRX::ASSY_clone* operation, const char* text);
const char* ASSY_ask_clone_dflt_group(TRX::ASSY_clone* operation);
int ASSY_set_clone_dflt_container(TRX::ASSY_clone* operation, const char* text);
const char* ASSY_ask_clone_dflt_container(TRX::ASSY_clone* operation);
// ensure: make the folder when it is missing.
int ASSY_set_clone_dflt_dir(TRX::ASSY_clone* operation, const char* directory, bool ensure);
const char* ASSY_ask_clone_dflt_dir(TRX::ASSY_clone* operation);
int ASSY_set_clone_def_assoc_files_root_dir(TRX::ASSY_clone* operation, const char* directory);
const char* ASSY_ask_clone_def_assoc_files_root_dir(TRX::ASSY_clone* operation);
void ASSY_clone_set_def_ass_file_copy(TRX::ASSY_clone* operation, bool copy);
bool ASSY_clone_ask_def_ass_file_copy(TRX::ASSY_clone* operation);
int ASSY_set_clone_def_checkin_data(TRX::ASSY_clone* operation, const ZY_CLONE_checkin_data_t* data);
ZY_CLONE_checkin_data_t* ASSY_ask_clone_def_checkin_data(TRX::ASSY_clone* operation);
int ASSY_set_clone_def_checkout_data(TRX::ASSY_clone* operation, const ZY_CLONE_checkout_data_t* data);
ZY_CLONE_checkout_data_t* ASSY_ask_clone_def_checkout_data(TRX::ASSY_clone* operation);
int ASSY_set_clone_def_checkin_comment_checking(TRX::ASSY_clone* operation, bool check, const char* text);
int ASSY_ask_clone_def_checkin_comment_checking(TRX::ASSY_clone* operation, bool* check, char** text);
// The non-master entries as two arrays (host allocations; the names are the
// host's own).
int ASSY_ask_clone_def_rel_copy(TRX::ASSY_clone* operation, int* count, const char*** names, bool** flags);
int ASSY_set_clone_def_rel_copy(TRX::ASSY_clone* operation, const char* name, bool copy);
void ASSY_set_clone_rev_up(TRX::ASSY_clone* operation, bool rev_up);
bool ASSY_ask_clone_rev_up(TRX::ASSY_clone* operation);
void ASSY_clone_set_family_treatment(int treatment);
int ASSY_clone_ask_family_treatment();
int ASSY_clone_set_propagate_actions(TRX::ASSY_clone* operation, bool propagate);
int ASSY_ask_clone_name_rule(TRX::ASSY_clone* operation, TRX::ASSY_clone_name_rule** rule);
int ASSY_modify_name_rule(TRX::ASSY_clone* operation, TRX::ASSY_clone_name_rule* rule,
                          ZY_CLONE_name_rule_def_t definition, ZY_CLONE_naming_failures_t* failures);
int ASSY_create_clone_name_rule(TRX::ASSY_clone* operation, ZY_CLONE_name_rule_def_t definition,
                                TRX::ASSY_clone_name_rule** rule);
int ASSY_apply_clone_defaults(TRX::ASSY_clone* operation, ZY_CLONE_naming_failures_t* failures, void* reserved);
int ASSY_clone_unapply_defaults(TRX::ASSY_clone* operation, ZY_CLONE_naming_failures_t* failures);
int ASSY_reset_clone_comps(TRX::ASSY_clone* operation);

int ASSY_assign_comp_disposition(TRX::ASSY_clone* operation, TRX::ASSY_clone_comp_disp* part, int action,
                                 const char* text, bool* flag1, int* count1, TRX::ASSY_clone_comp_disp*** parts1,
                                 int* count2, TRX::ASSY_clone_comp_disp*** parts2, bool* flag2);
int ASSY_ask_clone_disp(TRX::ASSY_clone_comp_disp* part);
int ASSY_assign_clone_naming(TRX::ASSY_clone* operation, TRX::ASSY_clone_comp_disp* part, int technique,
                             const char* name);
bool ASSY_clone_comp_under_specified(TRX::ASSY_clone* operation, TRX::ASSY_clone_comp_disp* part);
int ASSY_set_clone_item_name(TRX::ASSY_clone_comp_disp* part, const char* text);
// inherit: the operation's default when the part has none of its own.
const char* ASSY_ask_clone_item_name(TRX::ASSY_clone_comp_disp* part, bool inherit);
int ASSY_set_clone_item_desc(TRX::ASSY_clone_comp_disp* part, const char* text);
const char* ASSY_ask_clone_item_desc(TRX::ASSY_clone_comp_disp* part, bool inherit);
int ASSY_set_clone_item_type(TRX::ASSY_clone_comp_disp* part, const char* text);
const char* ASSY_ask_clone_item_type(TRX::ASSY_clone_comp_disp* part);
int ASSY_set_clone_user(TRX::ASSY_clone_comp_disp* part, const char* text);
const char* ASSY_ask_clone_user(TRX::ASSY_clone_comp_disp* part);
int ASSY_set_clone_group(TRX::ASSY_clone_comp_disp* part, const char* text);
const char* ASSY_ask_clone_group(TRX::ASSY_clone_comp_disp* part);
int ASSY_set_clone_checkin_data(TRX::ASSY_clone_comp_disp* part, const ZY_CLONE_checkin_data_t* data);
ZY_CLONE_checkin_data_t* ASSY_ask_clone_checkin_data(TRX::ASSY_clone_comp_disp* part);
int ASSY_set_clone_checkout_data(TRX::ASSY_clone_comp_disp* part, const ZY_CLONE_checkout_data_t* data);
ZY_CLONE_checkout_data_t* ASSY_ask_clone_checkout_data(TRX::ASSY_clone_comp_disp* part);
int ASSY_set_clone_checkin_comment_checking(TRX::ASSY_clone_comp_disp* part, bool check, const char* text);
int ASSY_ask_clone_checkin_comment_checking(TRX::ASSY_clone_comp_disp* part, bool* check, char** text);
void ASSY_clone_set_ass_file_copy(TRX::ASSY_clone_comp_disp* part, bool copy);
bool ASSY_clone_ask_ass_file_copy(TRX::ASSY_clone* operation, TRX::ASSY_clone_comp_disp* part);
int ASSY_set_clone_assoc_files_dir(TRX::ASSY_clone_comp_disp* part, const char* directory);
const char* ASSY_ask_clone_assoc_files_dir(TRX::ASSY_clone_comp_disp* part);
int ASSY_ask_clone_rel_copy(TRX::ASSY_clone_comp_disp* part, int* count, const char*** names, bool** flags);
int ASSY_set_clone_rel_copy(TRX::ASSY_clone* operation, TRX::ASSY_clone_comp_disp* part, const char* name,
                            bool copy);

// --- Validation, selective export, attributes, callbacks ------------------------
TRX::ASSY_clone_validation_data* ASSY_ask_clone_def_validation_data(TRX::ASSY_clone* operation);
TRX::ASSY_clone_validation_data* ASSY_ask_clone_validation_data(TRX::ASSY_clone_comp_disp* part);
int ASSY_create_clone_comp_validation_data(TRX::ASSY_clone* operation, TRX::ASSY_clone_comp_disp* part);
int ASSY_clone_apply_selective_export_xml(TRX::ASSY_clone* operation, const char* file_name,
                                          ZY_PART_load_status_s* status);
int ASSY_clone_ask_attribute_values(TRX::ASSY_clone_comp_disp* part, std::vector<TRX::Attr::Desc>* descriptions,
                                    std::vector<TRX::Attr::Attr>* attributes);
// The same as texts, the earlier hosts' form: *count titles (an array
// element's as "TITLE[index]") and values (integers and reals as numbers, a
// pair as two numbers, a null value empty), both arrays of host allocations
// (null when *count is 0).
int ASSY_clone_ask_attribute_values(TRX::ASSY_clone_comp_disp* part, int* count, char*** titles, char*** values);
int ASSY_clone_register_notify_callback(int kind, ZY_CLONE_notify_callback_t callback, const char* name,
                                        const char* description, const char* application, bool run_first);
int ASSY_clone_remove_notify_callback(int kind, const char* name, ZY_CLONE_notify_callback_t* callback);
int ASSY_clone_ask_notify_callbacks(int* count, int** kinds, char*** names, char*** descriptions);
int ASSY_clone_register_convert_callback(int kind, ZY_CLONE_convert_callback_t callback, const char* name,
                                         const char* description, const char* application, bool run_first);
int ASSY_clone_remove_convert_callback(int kind, const char* name, ZY_CLONE_convert_callback_t* callback);
int ASSY_clone_ask_convert_callbacks(int* count, int** kinds, char*** names, char*** descriptions);

// --- The data manager's part of cloning -------------------------------------------
// The PDM manager's answers to the clone (host/pdm/pdm_clone.cpp, over the
// PDM session and store of host/pdm/pdm.h).  A managed full name is a valid
// encoded name.  Outside a session: no rule can be set (641106), the rule in
// force is "Latest Working", no file of a managed name is found.
char* QVMGR_clone_ask_preferred_rev_rule(int operation_class);  // host allocation or null
char* QVMGR_ask_config_rule();                                  // host allocation
// The name translation a program may register: the clone asks it for the
// new name of each part it names without a name of its own (ZY_PART_MAX_NAME
// + 1 bytes); forgotten when its library is released.
using ASSY_clone_auto_trans_fn_t = int (*)(const char* input_name, char* output_name);
int ASSY_clone_set_auto_trans_fn(ASSY_clone_auto_trans_fn_t fn);
ASSY_clone_auto_trans_fn_t ASSY_clone_ask_auto_trans_fn();
int QVMGR_set_config_rule(const char* rule);
bool QVMGR_is_hookup_full_name(const char* name);
// *missing: 0 when the name's part file is in the store, else 1.
int QVMGR_check_file_existence(const char* file_name, int* missing);
bool QVMGR_clone_allow_foreign_name(TRX::ASSY_clone* operation, const char* name);
bool QVMGR_is_part_master(const char* file_name);
bool QVMGR_filename_has_bvr(const char* file_name);
const char* QVMGR_clone_identify_master_or_foreign_dset(const char* file_name);
bool QVMGR_is_foreign_file_type(const char* data_set);
char* QVMGR_ask_dset_name(const char* data_set);  // host allocation
bool QVMGR_allow_master_model_update();
char* QVMGR_get_nonmaster_name();  // host allocation or null
bool QVMGR_ok_to_export_nonmaster(const char* name);
void QVMGR_set_nonmaster_name(const char* name);
int QVMGR_convert_name_to_cli(const char* name, char** cli_name);
