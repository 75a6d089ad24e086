// The clone log-file drivers: a whole dry run into a log file, and a log
// file read and performed, each a sequence of the exported clone calls.
#include "zy_clone_internal.h"

namespace {

// The driver's load-status record, released after each call that fills it.
struct LoadStatus {
    ZY_PART_load_status_s record{0, 0, nullptr, nullptr};
    ~LoadStatus() { zy::clone::release_load_status(&record); }
};

}  // namespace

ZY_API(cpe) int ZY_CLONE_create_log_file(int operation_class, const char* assembly_name, const char* log_file_name,
                                         const ZY_CLONE_create_log_options_t* options) {
    ZY_TRACE("ZY_CLONE_create_log_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(assembly_name != nullptr, 2);
    ZY_CHECK_ARG(log_file_name != nullptr, 3);
    ZY_CHECK_ARG(options != nullptr, 4);
    if (int rc = ZY_CLONE_initialise(operation_class)) return rc;
    if (int rc = ZY_CLONE_set_dryrun(true)) return rc;
    if (int rc = ZY_CLONE_set_def_action(options->default_action)) return rc;
    if (int rc = ZY_CLONE_set_def_naming(options->default_naming)) return rc;
    if (options->nm_copy) (void)ZY_CLONE_set_def_nm_copy(options->nm_copy);
    {
        LoadStatus status;
        int rc = ZY_CLONE_add_assembly(assembly_name, &status.record);
        zy::clone::release_load_status(&status.record);
        if (rc) return rc;
    }
    // The earliest level has no validation options.
    if (options->validation_options && !zy::at_level(zy::Level::Earliest))
        (void)ZY_CLONE_set_def_validation_options(options->validation_options);
    if (int rc = ZY_CLONE_set_logfile(log_file_name)) return rc;
    ZY_CLONE_naming_failures_t failures{0, nullptr, nullptr, nullptr};
    ZY_CLONE_init_naming_failures(&failures);
    int rc = ZY_CLONE_perform_clone(&failures);
    zy::clone::release_failures(&failures);
    return rc;
}

// Mended: a call while another operation is current returns 3025004 and
// leaves that operation current (only an operation the driver started is
// terminated).
ZY_API(cpe) int ZY_CLONE_execute_log_file(int operation_class, const char* log_file_name,
                                          const ZY_CLONE_execute_log_options_t* options) {
    ZY_TRACE("ZY_CLONE_execute_log_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(log_file_name != nullptr, 2);
    ZY_CHECK_ARG(options != nullptr, 3);
    int rc = ZY_CLONE_initialise(operation_class);
    if (rc == ZY_CLONE_ERR_INITIALISED) return rc;
    if (rc == 0) rc = ZY_CLONE_set_dryrun(false);
    if (rc == 0) {
        ZY_CLONE_naming_failures_t failures{0, nullptr, nullptr, nullptr};
        ZY_CLONE_log_file_failure_t log_failures{0, 0, 0};
        ZY_CLONE_init_naming_failures(&failures);
        ZY_CLONE_init_log_file_failure(&log_failures);
        LoadStatus status;
        rc = ZY_CLONE_load_logfile(log_file_name, &failures, &log_failures, &status.record);
        zy::clone::release_failures(&failures);
        zy::clone::release_load_status(&status.record);
        bool go_on = rc == 0 ||
                     ((rc == ZY_CLONE_LOAD_FAILURE || rc == 641037) && options->continue_on_load_failure) ||
                     (rc == ZY_CLONE_NAMING_FAILURES && options->continue_on_720091);
        if (go_on) {
            ZY_CLONE_init_naming_failures(&failures);
            rc = ZY_CLONE_perform_clone(&failures);
            zy::clone::release_failures(&failures);
        }
    }
    (void)ZY_CLONE_terminate();
    return rc;
}
