// The clone operation: life cycle, adding parts, iteration, performing and
// log files.  The operation is the host's (one per process); the interface
// keeps only the running iteration and the configuration rule that
// initialise replaced.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "zy_clone_internal.h"
#include "zy_core.h"

namespace {

struct ZyCloneState {
    TRX::ASSY_clone_iterator* iteration = nullptr;
    char* saved_rule = nullptr;  // host allocation
    bool rule_saved = false;
};
ZyCloneState& zy_clone_state() {
    static ZyCloneState s;
    return s;
}
void zy_clone_reset() {
    ZyCloneState& s = zy_clone_state();
    if (s.iteration) ASSY_clone_stop_iteration(s.iteration);
    SM_free(s.saved_rule);
    s = ZyCloneState();
}
const HOST_reset_registration zy_clone_registration{{"clone iteration", HOST_RESET_interface, nullptr, zy_clone_reset}};

bool managed() { return RTENV_ask_qvmanager_active() != 0; }

// The class's preferred configuration rule put in force, the rule in force
// before saved.  0, or the host's code for a rule it refuses.
int apply_preferred_rule(int operation_class) {
    char* rule = QVMGR_clone_ask_preferred_rev_rule(operation_class);
    if (!rule || !*rule) {
        SM_free(rule);
        return 0;
    }
    ZyCloneState& s = zy_clone_state();
    SM_free(s.saved_rule);
    s.saved_rule = QVMGR_ask_config_rule();
    s.rule_saved = true;
    int rc = QVMGR_set_config_rule(rule);
    if (rc != 0) ERROR_lprintf("Preference specified an invalid default revision rule \"%s\"\n", rule);
    SM_free(rule);
    return rc;
}

void restore_config_rule() {
    ZyCloneState& s = zy_clone_state();
    if (!managed() || !s.rule_saved) return;
    (void)QVMGR_set_config_rule(s.saved_rule);
    s.rule_saved = false;
    SM_free(s.saved_rule);
    s.saved_rule = nullptr;
}

// A caller's part name as the file name given to the host (*file a host
// allocation, null on failure).
int decode_part_name(const char* name, char** file) {
    *file = nullptr;
    char* decoded = nullptr;
    int rc = QVMGR_decode_cli_part_file(name, &decoded);
    if (rc != 0 || !decoded) {
        SM_free(decoded);
        return 943004;
    }
    if (QVMGR_is_hookup_full_name(decoded)) {
        *file = SM_string_copy(decoded);
    } else {
        switch (CFI_get_file_type(decoded)) {
        case 0:
            rc = CFI_add_extension(decoded, 2, file);
            if (rc >= 1020001 && rc <= 1020188) rc = 1020000 - rc;
            break;
        case 2:
        case 190:
        case 199:
        case 232:
            *file = SM_string_copy(decoded);
            break;
        default:
            rc = 641020;
            break;
        }
    }
    SM_free(decoded);
    return rc;
}

// The managed-name check of a decoded name; may put another file name in
// *file.  0 or 943011.
int check_managed_name(TRX::ASSY_clone* op, const char* name, char** file) {
    if (!managed() || !QVMGR_is_hookup_full_name(name)) return 0;
    int missing = 0;
    QVMGR_check_file_existence(*file, &missing);
    if (missing == 0) return 0;
    if (zy::at_level(zy::Level::Previous)) return 943011;
    if (QVMGR_clone_allow_foreign_name(op, name) && QVMGR_is_part_master(*file)) {
        if (QVMGR_filename_has_bvr(*file)) return 0;
        const char* data_set = QVMGR_clone_identify_master_or_foreign_dset(*file);
        if (data_set && QVMGR_is_foreign_file_type(data_set)) {
            char* set_name = QVMGR_ask_dset_name(data_set);
            int set_missing = 1;
            if (set_name) QVMGR_check_file_existence(set_name, &set_missing);
            bool passed = set_name && set_missing == 0;
            if (passed) {
                SM_free(*file);
                *file = SM_string_copy(set_name);
            }
            SM_free(set_name);
            if (passed) return 0;
        }
    }
    return 943011;
}

void nonmaster_warning(int operation_class) {
    if (!managed()) return;
    if (QVMGR_allow_master_model_update() && operation_class == ZY_CLONE_export_operation) {
        char* name = QVMGR_get_nonmaster_name();
        if (name && !QVMGR_ok_to_export_nonmaster(name)) {
            char* shown = PART_name_for_display(5, name);
            std::string text = "Warning: The following nonmaster has incorrect master references.\n Opening and "
                               "saving in KZ session before exporting would correct the references  \n ";
            text += shown ? shown : "";
            text += "\n";
            std::printf("%s", text.c_str());
            std::fflush(stdout);
            ERROR_lprintf("%s", text.c_str());
            SM_free(shown);
        }
        SM_free(name);
    }
    QVMGR_set_nonmaster_name(nullptr);
}

bool rewritten_code(int code) {
    if (code == 641037) return true;
    if (zy::at_level(zy::Level::Earliest)) return false;
    return code == 870012 || (code == 870016 && zy::at_level(zy::Level::Current));
}

// Rewrites the load failures of an assembly's components, up to the
// assembly's own entry.
int rewrite_assembly_statuses(const char* assembly, ZY_PART_load_status_s* status, int result) {
    if (!status->failed) return result;
    char assembly_shown[ZY_PART_MAX_NAME + 1];
    char entry_shown[ZY_PART_MAX_NAME + 1];
    bool earliest = zy::at_level(zy::Level::Earliest);
    if (!earliest) ZY_PART_name_for_display(assembly, assembly_shown);
    for (int i = 0; i < status->n_parts && status->failed; ++i) {
        if (!rewritten_code(status->statuses[i])) continue;
        if (earliest) {
            status->statuses[i] = ZY_CLONE_LOAD_FAILURE;  // the result stays
            continue;
        }
        ZY_PART_name_for_display(status->file_names[i], entry_shown);
        if (std::strcmp(assembly_shown, entry_shown) == 0) break;
        status->statuses[i] = ZY_CLONE_LOAD_FAILURE;
        result = ZY_CLONE_LOAD_FAILURE;
    }
    return result;
}

}  // namespace

namespace zy {
namespace clone {

bool iterating() { return zy_clone_state().iteration != nullptr; }

char* copy_for_caller(const char* text) { return text ? SM_string_copy(text) : nullptr; }

int name_for_caller(const char* name, char** out) {
    *out = nullptr;
    if (QVMGR_is_hookup_full_name(name)) return QVMGR_convert_name_to_cli(name, out);
    *out = SM_string_copy(name);
    return 0;
}

void release_failures(ZY_CLONE_naming_failures_t* f) {
    if (f->failure_count != 0) {
        ZY_free_string_array(f->failure_count, f->first_names);
        ZY_free_string_array(f->failure_count, f->second_names);
        ZY_free(f->failure_codes);
    }
    *f = ZY_CLONE_naming_failures_t{0, nullptr, nullptr, nullptr};
}

void release_load_status(ZY_PART_load_status_s* s) {
    if (s->n_parts != 0) {
        ZY_free_string_array(s->n_parts, s->file_names);
        ZY_free(s->statuses);
    }
    *s = ZY_PART_load_status_s{0, 0, nullptr, nullptr};
}

bool rewrite_load_statuses(ZY_PART_load_status_s* status) {
    bool any = false;
    if (zy::at_level(zy::Level::Earliest)) return false;  // the earliest level rewrites none
    for (int i = 0; i < status->n_parts && status->failed; ++i)
        if (rewritten_code(status->statuses[i])) {
            status->statuses[i] = ZY_CLONE_LOAD_FAILURE;
            any = true;
        }
    return any;
}

}  // namespace clone
}  // namespace zy

ZY_API(cpe) int ZY_CLONE_initialise(int operation_class) {
    ZY_TRACE("ZY_CLONE_initialise");
    ZY_CHECK_INIT();
    if (ASSY__clone_ask_clone_object()) return ZY_CLONE_ERR_INITIALISED;
    int rc = 0;
    try {
        rc = apply_preferred_rule(operation_class);
        if (rc == 0) {
            TRX::ASSY_clone* op = nullptr;
            rc = ASSY_create_clone_object(operation_class, &op);
            if (rc == 0) ASSY__clone_set_clone_object(op);
        }
    } catch (const std::exception& e) {
        rc = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
    if (rc != 0) {
        try {
            restore_config_rule();
        } catch (const std::exception& e) {
            zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        }
    }
    return rc;
}

ZY_API(cpe) int ZY_CLONE_terminate(void) {
    ZY_TRACE("ZY_CLONE_terminate");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::ASSY_clone* op = ASSY__clone_ask_clone_object();
        if (!op) return 0;
        ZyCloneState& s = zy_clone_state();
        if (s.iteration) ASSY_clone_stop_iteration(s.iteration);
        s.iteration = nullptr;
        int rc = ASSY_terminate_clone(op);
        ASSY__clone_set_clone_object(nullptr);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_operation_class(int* operation_class) {
    ZY_TRACE("ZY_CLONE_ask_operation_class");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(operation_class != nullptr, 1);
    ZY_TRY {
        *operation_class = ASSY_ask_clone_oprtn_class(op);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_add_part(const char* part_name) {
    ZY_TRACE("ZY_CLONE_add_part");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_NOT_ITERATING();
    ZY_CHECK_ARG(part_name != nullptr, 1);
    char* file = nullptr;
    try {
        int rc = decode_part_name(part_name, &file);
        if (rc == 0) rc = check_managed_name(op, part_name, &file);
        if (rc == 0) rc = ASSY_clone_add_part(op, file);
        SM_free(file);
        return rc;
    } catch (const std::exception& e) {
        SM_free(file);
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_CLONE_add_assembly(const char* assembly_name, ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_CLONE_add_assembly");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_NOT_ITERATING();
    ZY_CHECK_ARG(assembly_name != nullptr, 1);
    ZY_CHECK_ARG(load_status != nullptr, 2);
    char* file = nullptr;
    try {
        PART_init_load_status(load_status);
        int rc = decode_part_name(assembly_name, &file);
        if (rc != 0) return rc;
        bool earliest = zy::at_level(zy::Level::Earliest);
        if (!earliest) rc = check_managed_name(op, assembly_name, &file);
        int operation_class = 0;
        ZY_CLONE_ask_operation_class(&operation_class);
        if (rc == 0) rc = ASSY_clone_add_assembly(op, file, load_status);
        if (!earliest && rc == 0) nonmaster_warning(operation_class);
        rc = rewrite_assembly_statuses(assembly_name, load_status, rc);
        SM_free(file);
        return rc;
    } catch (const std::exception& e) {
        SM_free(file);
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_CLONE_start_iteration(void) {
    ZY_TRACE("ZY_CLONE_start_iteration");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_NOT_ITERATING();
    ZY_TRY {
        zy_clone_state().iteration = ASSY_clone_start_iteration(op);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_iterate(char** part_name) {
    ZY_TRACE("ZY_CLONE_iterate");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    (void)op;
    if (!zy::clone::iterating()) return ZY_CLONE_ERR_NOT_ITERATING;
    ZY_CHECK_ARG(part_name != nullptr, 1);
    *part_name = nullptr;
    ZY_TRY {
        ZyCloneState& s = zy_clone_state();
        TRX::ASSY_clone_comp_disp* part = ASSY_clone_iterate(s.iteration);
        if (!part) {
            ASSY_clone_stop_iteration(s.iteration);
            s.iteration = nullptr;
            return 0;
        }
        ASSY_comp_disp_data_s data = ASSY_ask_comp_disp_data(part);
        return zy::clone::name_for_caller(data.part_name, part_name);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_stop_iteration(void) {
    ZY_TRACE("ZY_CLONE_stop_iteration");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    (void)op;
    if (!zy::clone::iterating()) return ZY_CLONE_ERR_NOT_ITERATING;
    ZY_TRY {
        ASSY_clone_stop_iteration(zy_clone_state().iteration);
        zy_clone_state().iteration = nullptr;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_dryrun(int dryrun) {
    ZY_TRACE("ZY_CLONE_set_dryrun");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY {
        ASSY_set_clone_dryrun(op, dryrun != 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_dryrun(bool* dryrun) {
    ZY_TRACE("ZY_CLONE_ask_dryrun");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(dryrun != nullptr, 1);
    ZY_TRY {
        *dryrun = ASSY_ask_clone_dryrun(op);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_set_logfile(const char* log_file_name) {
    ZY_TRACE("ZY_CLONE_set_logfile");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    (void)op;
    ZY_TRY {
        ASSY_CLONE_set_logfile(log_file_name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_logfile(char** log_file_name) {
    ZY_TRACE("ZY_CLONE_ask_logfile");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    (void)op;
    ZY_CHECK_ARG(log_file_name != nullptr, 1);
    *log_file_name = nullptr;
    ZY_TRY {
        ASSY_CLONE_ask_logfile(log_file_name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_CLONE_set_attach_log_file(int attach) {
    ZY_TRACE("ZY_CLONE_set_attach_log_file");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY {
        ASSY_set_clone_attach_log_file(op, attach != 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_CLONE_ask_attach_log_file(bool* attach) {
    ZY_TRACE("ZY_CLONE_ask_attach_log_file");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(attach != nullptr, 1);
    ZY_TRY {
        *attach = ASSY_ask_clone_attach_log_file(op);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_init_naming_failures(ZY_CLONE_naming_failures_p_t failures) {
    ZY_TRACE("ZY_CLONE_init_naming_failures");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    (void)op;
    ZY_CHECK_ARG(failures != nullptr, 1);
    ZY_TRY { return ASSY_clone_init_naming_failures(failures); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_init_log_file_failure(ZY_CLONE_log_file_failure_p_t failure) {
    ZY_TRACE("ZY_CLONE_init_log_file_failure");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    (void)op;
    ZY_CHECK_ARG(failure != nullptr, 1);
    ZY_TRY { return ASSY_clone_init_log_f_failure(failure); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_perform_clone(ZY_CLONE_naming_failures_p_t failures) {
    ZY_TRACE("ZY_CLONE_perform_clone");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(failures != nullptr, 1);
    ZY_CLONE_naming_failures_t own{0, nullptr, nullptr, nullptr};
    char* log_name = nullptr;
    try {
        ASSY_clone_init_naming_failures(&own);
        ASSY_CLONE_ask_logfile(&log_name);
        if (log_name) {
            ASSY_clone_log_status_e status = ASSY_init_clone_log(op, log_name);
            SM_free(log_name);
            log_name = nullptr;
            if (status != ASSY_clone_log_ok) return ZY_CLONE_LOG_NOT_OPENED;
        } else if (ASSY_ask_clone_dryrun(op)) {
            return ZY_CLONE_ERR_DRYRUN_NO_LOG;
        }
        int rc = ASSY_perform_clone(op, failures, &own);
        zy::clone::release_failures(&own);
        return rc;
    } catch (const std::exception& e) {
        SM_free(log_name);
        zy::clone::release_failures(&own);
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_CLONE_load_logfile(const char* log_file_name, ZY_CLONE_naming_failures_p_t failures,
                                      ZY_CLONE_log_file_failure_p_t log_failure, ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_CLONE_load_logfile");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_NOT_ITERATING();
    ZY_CHECK_ARG(log_file_name != nullptr, 1);
    ZY_CHECK_ARG(failures != nullptr, 2);
    ZY_CHECK_ARG(log_failure != nullptr, 3);
    ZY_CHECK_ARG(load_status != nullptr, 4);
    ZY_TRY {
        PART_init_load_status(load_status);
        int rc = ASSY_read_clone_log(op, log_file_name, failures, log_failure, load_status);
        if (zy::clone::rewrite_load_statuses(load_status)) rc = ZY_CLONE_LOAD_FAILURE;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_generate_report(void) {
    ZY_TRACE("ZY_CLONE_generate_report");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY {
        ASSY_create_clone_report(op);
        return 0;
    }
    ZY_CATCH;
}
