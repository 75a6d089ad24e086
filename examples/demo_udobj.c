/* User-defined objects and the model-quality checker from a user program:
 * a class with a delete method, an object with data and links, saved and
 * reopened, then deleted (the host calls the method); then the host's batch
 * check command started with posix_spawn (no shell) over the saved part,
 * and its results read through the checker's exports. */
#define _POSIX_C_SOURCE 200809L
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_udobj.h"
#include "zy_vdac.h"

extern char **environ;

static int deletions = 0;

/* Called by the host itself when an object of the class goes (link null),
 * or when an object it links to goes. */
static int on_delete(zy_tag_t udo, ZY_UDOBJ_link_p_t link) {
    ++deletions;
    printf("  delete method: object %u%s\n", udo, link ? " loses a link" : " is deleted");
    return 0;
}

static zy_tag_t demo_line(double length, const char *name) {
    ZY_CURVE_line_t l = {{0, 0, 0}, {0, 0, 0}};
    zy_tag_t t = NULL_TAG;
    l.end_point[0] = length;
    if (ZY_CURVE_create_line(&l, &t) == 0 && name) ZY_OBJ_set_name(t, name);
    return t;
}

static int udobj_section(const char *file, zy_tag_t *part) {
    ZY_UDOBJ_class_t id = 0;
    zy_tag_t udo = NULL_TAG, kept = NULL_TAG;
    ZY_UDOBJ_link_t links[2];
    ZY_UDOBJ_all_data_t data;
    ZY_PART_load_status_s ls;
    static const int counts[] = {3, 5, 8};
    static const double lengths[] = {12.5};
    char *strings[] = {"made by the demo"};
    int status, i;

    printf("\nuser-defined objects:\n");
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, part)) != 0) return 1;
    if (demo_check("ZY_UDOBJ_create_class", ZY_UDOBJ_create_class("DEMO_MARKER", "Demo marker", &id)) != 0) return 1;
    ZY_UDOBJ_register_delete_cb(id, on_delete);
    links[0].link_type = 1;
    links[0].linked_object = demo_line(100, "TWIN");
    links[0].status = 0;
    links[1].link_type = 4;
    links[1].linked_object = demo_line(40, "TWIN");
    links[1].status = 0;
    demo_line(0.002, NULL); /* a small curve for the checker */
    status = ZY_UDOBJ_create_udo(id, &udo);
    if (status == 0) status = ZY_UDOBJ_add_integers(udo, 3, counts);
    if (status == 0) status = ZY_UDOBJ_add_lengths(udo, 1, lengths);
    if (status == 0) status = ZY_UDOBJ_add_strings(udo, 1, strings);
    if (status == 0) status = ZY_UDOBJ_add_links(udo, 2, links);
    if (status == 0) status = ZY_PART_save();
    if (status == 0) status = ZY_PART_close_all();
    if (demo_check("the object and its part", status) != 0) return 1;
    status = ZY_PART_open(file, part, &ls);
    ZY_PART_free_load_status(&ls);
    if (demo_check("ZY_PART_open", status) != 0) return 1;
    if (demo_check("ZY_UDOBJ_cycle_udos_by_class", ZY_UDOBJ_cycle_udos_by_class(*part, id, &kept)) != 0) return 1;
    if (demo_check("ZY_UDOBJ_ask_udo_data", ZY_UDOBJ_ask_udo_data(kept, &data)) != 0) return 1;
    printf("  reopened object %u: integers", kept);
    for (i = 0; i < data.num_ints; ++i) printf(" %d", data.ints[i]);
    printf(", length %.1f, \"%s\", %d links\n", data.num_lengths ? data.lengths[0] : 0.0,
           data.num_strings ? data.strings[0] : "", data.num_links);
    ZY_UDOBJ_free_udo_data(&data);
    if (demo_check("ZY_OBJ_delete_object", ZY_OBJ_delete_object(kept)) != 0) return 1;
    printf("  the delete method ran %d time(s)\n", deletions);
    return demo_check("ZY_PART_save", ZY_PART_save());
}

/* The batch check command, started without a shell; its environment names
 * the checker directory. */
static int run_batch_check(const char *dir, const char *file) {
    char setting[512];
    char *argv[3];
    char *envp[2];
    pid_t pid;
    int status = 0;
    snprintf(setting, sizeof setting, "ZYHOST_CHECKER_DIRS=%s", dir);
    argv[0] = (char *)ZY_DEMO_CHECK_COMMAND;
    argv[1] = (char *)file;
    argv[2] = NULL;
    envp[0] = setting;
    envp[1] = NULL;
    if (posix_spawn(&pid, ZY_DEMO_CHECK_COMMAND, NULL, NULL, argv, envp) != 0) {
        perror("posix_spawn");
        return 1;
    }
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "the batch check failed\n");
        return 1;
    }
    return 0;
}

static int checker_section(const char *dir, const char *file) {
    ZY_VDAC_handle_t handle = NULL;
    ZY_VDAC_node_t *node = NULL;
    int cls, i, status;

    printf("\nthe model-quality checker (batch command):\n");
    fflush(stdout);
    if (run_batch_check(dir, file) != 0) return 1;
    setenv("ZYHOST_CHECKER_DIRS", dir, 1);
    if (demo_check("ZY_VDAC_load_ceo", ZY_VDAC_load_ceo(NULL, NULL, 1, &handle)) != 0) return 1;
    for (cls = 0; cls < 5; ++cls) {
        ZY_VDAC_class_info_t info;
        if (ZY_VDAC_ask_class_info(handle, cls, &info) != 0) continue;
        for (i = 0; i < info.count; ++i) {
            ZY_VDAC_item_errors_t errors;
            if (ZY_VDAC_ask_cckey_comply_errors(handle, &info, i, &errors) != 0 || errors.count == 0) continue;
            printf("  %s: %d error(s), first objects %d and %d\n", errors.item.line, errors.count,
                   errors.errors[0].values[0], errors.errors[0].values[1]);
        }
    }
    if (ZY_VDAC_ask_log_text_list(handle, &node, NULL) == 0)
        for (; node; node = node->next) printf("  log: %s\n", node->text);
    status = ZY_VDAC_free_ceo(&handle);
    return demo_check("ZY_VDAC_free_ceo", status);
}

int demo_udobj(const char *dir) {
    char file[512], result[600];
    zy_tag_t part = NULL_TAG;
    int status;
    snprintf(file, sizeof file, "%s/demo_udo.prt", dir);
    status = udobj_section(file, &part);
    if (status == 0) status = checker_section(dir, file);
    ZY_PART_close_all();
    snprintf(result, sizeof result, "%s/demo_udo.check.xml", dir);
    remove(result);
    remove(file);
    return status;
}
