/* Cloning the demo assembly: a dry run under the prefix rule "copy_" writes
 * a log file; executing the log writes the clone; the clone is reopened and
 * its occurrence tree printed.  The sources are not touched. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_clone.h"
#include "zy_core.h"
#include "zy_part.h"

static const char *const demo_clone_files[] = {"copy_bolt.prt", "copy_sub.prt", "copy_top.prt", "clone.log"};

static int demo_clone_dry_run(const char *top, const char *log) {
    ZY_PART_load_status_s load_status;
    ZY_CLONE_naming_failures_t failures;
    ZY_CLONE_name_rule_def_t rule;
    int status;
    rule.type = ZY_CLONE_name_rule_prefix;
    rule.base_string = NULL;
    rule.new_string = "copy_";
    if (demo_check("ZY_CLONE_initialise", ZY_CLONE_initialise(ZY_CLONE_clone_operation)) != 0) return 1;
    status = ZY_CLONE_set_dryrun(1);
    if (status == 0) {
        status = ZY_CLONE_add_assembly(top, &load_status);
        ZY_PART_free_load_status(&load_status);
    }
    if (status == 0) status = ZY_CLONE_set_def_naming(ZY_CLONE_naming_rule);
    if (status == 0) status = ZY_CLONE_init_naming_failures(&failures);
    if (status == 0) status = ZY_CLONE_set_name_rule(&rule, &failures);
    if (status == 0) status = ZY_CLONE_set_logfile(log);
    if (status == 0) {
        status = ZY_CLONE_perform_clone(&failures);
        if (failures.failure_count != 0) {
            ZY_free_string_array(failures.failure_count, failures.first_names);
            ZY_free_string_array(failures.failure_count, failures.second_names);
            ZY_free(failures.failure_codes);
        }
    }
    if (status == 0) status = ZY_CLONE_generate_report();
    ZY_CLONE_set_logfile(NULL);
    ZY_CLONE_terminate();
    ZY_PART_close_all();
    return demo_check("dry run of the clone", status);
}

int demo_clone(const char *dir, const char *top) {
    char log[ZY_PART_MAX_NAME + 1], copy[ZY_PART_MAX_NAME + 1], file[ZY_PART_MAX_NAME + 1];
    ZY_CLONE_execute_log_options_t options;
    ZY_PART_load_status_s load_status;
    zy_tag_t part = NULL_TAG;
    int status = 1;
    size_t i;

    snprintf(log, sizeof log, "%s/clone.log", dir);
    snprintf(copy, sizeof copy, "%s/copy_top.prt", dir);
    printf("\ncloning:\n");
    if (demo_clone_dry_run(top, log) != 0) goto done;
    printf("  dry run under the prefix rule \"copy_\" logged to clone.log\n");
    options.continue_on_load_failure = 0;
    options.continue_on_720091 = 0;
    if (demo_check("ZY_CLONE_execute_log_file", ZY_CLONE_execute_log_file(ZY_CLONE_clone_operation, log, &options)))
        goto done;
    ZY_PART_close_all();
    printf("  the log executed\n");
    if (demo_check("ZY_PART_open", ZY_PART_open(copy, &part, &load_status)) != 0) goto done;
    printf("  reopened copy_top.prt: load failed = %d\n", load_status.failed);
    ZY_PART_free_load_status(&load_status);
    printf("  occurrence tree of the clone:\n");
    demo_assem_print(ZY_ASSEM_ask_root_part_occ(part), 0);
    status = 0;
done:
    ZY_PART_close_all();
    for (i = 0; i < sizeof demo_clone_files / sizeof demo_clone_files[0]; ++i) {
        snprintf(file, sizeof file, "%s/%s", dir, demo_clone_files[i]);
        remove(file);
    }
    return status;
}
