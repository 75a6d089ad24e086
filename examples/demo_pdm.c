/* Managed mode: a PDM session on a store in a folder of its own, a part
 * created by number and revision, saved, reopened by its command-line name
 * and its line measured; the names of the part in their three forms; the
 * part in the PDM database. */
#define _POSIX_C_SOURCE 200809L
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_misc.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_qvmgr.h"

/* Removes the store: its part files, its database and its folders. */
static void remove_store(const char *store) {
    char path[1024];
    DIR *d;
    struct dirent *e;
    snprintf(path, sizeof path, "%s/parts", store);
    d = opendir(path);
    while (d && (e = readdir(d)) != NULL) {
        if (e->d_name[0] == '.') continue;
        snprintf(path, sizeof path, "%s/parts/%s", store, e->d_name);
        remove(path);
    }
    if (d) closedir(d);
    snprintf(path, sizeof path, "%s/parts", store);
    rmdir(path);
    snprintf(path, sizeof path, "%s/pdm.db-journal", store);
    remove(path);
    snprintf(path, sizeof path, "%s/pdm.db", store);
    remove(path);
    rmdir(store);
}

static int managed_part(void) {
    ZY_CURVE_line_t line = {{0, 0, 0}, {30, 40, 0}};
    char encoded[ZY_QVMGR_ENCODED_NAME_SIZE], cli[ZY_QVMGR_CLI_NAME_SIZE];
    char number[ZY_QVMGR_COMPONENT_SIZE], revision[ZY_QVMGR_COMPONENT_SIZE], type[ZY_QVMGR_COMPONENT_SIZE],
        file[ZY_QVMGR_COMPONENT_SIZE], shown[ZY_PART_MAX_NAME + 1];
    ZY_PART_load_status_s ls;
    zy_tag_t part = NULL_TAG, t = NULL_TAG;
    double length = 0;

    if (demo_check("ZY_QVMGR_encode_part_filename",
                   ZY_QVMGR_encode_part_filename("DEMO-100", "A", "", "", encoded)) != 0 ||
        demo_check("ZY_QVMGR_convert_name_to_cli", ZY_QVMGR_convert_name_to_cli(encoded, cli)) != 0)
        return 1;
    printf("  part DEMO-100 revision A: encoded \"%s\", command line \"%s\"\n", encoded, cli);
    if (demo_check("ZY_PART_new", ZY_PART_new(cli, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&line, &t)) != 0) return 1;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    ZY_PART_close_all();
    if (demo_check("ZY_PART_open", ZY_PART_open("DEMO-100;A", &part, &ls)) != 0) return 1;
    ZY_PART_free_load_status(&ls);
    if (demo_check("ZY_PART_name_for_display", ZY_PART_name_for_display(encoded, shown)) != 0) return 1;
    t = NULL_TAG;
    if (ZY_OBJ_cycle_objs_in_part(part, ZY_line_type, &t) == 0 && t != NULL_TAG)
        ZY_CURVE_ask_arc_length(t, 0, 1, ZY_CURVE_UNIT_MILLIMETER, &length);
    printf("  reopened \"%s\" from the store: its line is %.1f mm long\n", shown, length);
    if (demo_check("ZY_QVMGR_decode_part_file_name",
                   ZY_QVMGR_decode_part_file_name("DEMO-100;A;drawing;sheet 1", number, revision, type, file)) != 0)
        return 1;
    printf("  \"DEMO-100;A;drawing;sheet 1\": number %s, revision %s, type %s, file %s\n", number, revision, type,
           file);
    ZY_PART_close_all();
    return 0;
}

/* The database: the part's tag, revisions and configured revision, a name,
 * its filing in the user's folder, the folder's parts, and the store's
 * answer to request 1. */
static int database(void) {
    zy_tag_t part = NULL_TAG, loaded = NULL_TAG, configured = NULL_TAG, folder = NULL_TAG, *revisions = NULL,
             *parts = NULL;
    int n = 0, i, reply_code = 0;
    char id[ZY_QVMGR_REVISION_SIZE], name[ZY_QVMGR_PART_NAME_SIZE], desc[ZY_QVMGR_DESCRIPTION_SIZE],
        folder_name[ZY_QVMGR_FOLDER_NAME_SIZE], *reply = NULL;

    if (demo_check("ZY_PART_new", ZY_PART_new("DEMO-100;B", ZY_PART_METRIC, &loaded)) != 0 ||
        demo_check("ZY_PART_save", ZY_PART_save()) != 0)
        return 1;
    if (demo_check("ZY_QVMGR_ask_part_tag", ZY_QVMGR_ask_part_tag("DEMO-100", &part)) != 0 ||
        demo_check("ZY_QVMGR_list_part_revisions", ZY_QVMGR_list_part_revisions(part, &n, &revisions)) != 0)
        return 1;
    printf("  part DEMO-100 has database tag %u and %d revisions:", (unsigned)part, n);
    for (i = 0; i < n; ++i)
        if (ZY_QVMGR_ask_part_revision_id(revisions[i], id) == 0) printf(" %s", id);
    printf("\n");
    ZY_free(revisions);
    if (demo_check("ZY_QVMGR_ask_configured_rev", ZY_QVMGR_ask_configured_rev(part, &configured)) != 0 ||
        demo_check("ZY_QVMGR_ask_part_revision_id", ZY_QVMGR_ask_part_revision_id(configured, id)) != 0)
        return 1;
    printf("  under \"Latest Working\" the configured revision is %s\n", id);
    if (demo_check("ZY_QVMGR_set_part_name_desc", ZY_QVMGR_set_part_name_desc(part, "Demo bracket", "made by the demo")) !=
            0 ||
        demo_check("ZY_QVMGR_ask_part_name_desc", ZY_QVMGR_ask_part_name_desc(part, name, desc)) != 0)
        return 1;
    printf("  its name \"%s\", description \"%s\"\n", name, desc);
    /* Folder 0: the session user's own, made when first used. */
    if (demo_check("ZY_QVMGR_add_to_folder", ZY_QVMGR_add_to_folder(NULL_TAG, part)) != 0 ||
        demo_check("ZY_QVMGR_ask_root_folder", ZY_QVMGR_ask_root_folder(&folder)) != 0 ||
        demo_check("ZY_QVMGR_list_folder_contents", ZY_QVMGR_list_folder_contents(folder, &n, &parts)) != 0 ||
        n < 1)
        return 1;
    folder = parts[0];
    ZY_free(parts);
    if (demo_check("ZY_QVMGR_ask_folder_name", ZY_QVMGR_ask_folder_name(folder, folder_name)) != 0 ||
        demo_check("ZY_QVMGR_list_parts_in_folder", ZY_QVMGR_list_parts_in_folder(folder, &n, &parts)) != 0)
        return 1;
    printf("  filed in the folder \"%s\", which holds %d part(s):", folder_name, n);
    for (i = 0; i < n; ++i) printf(" %u", (unsigned)parts[i]);
    printf("\n");
    ZY_free(parts);
    if (demo_check("ZY_QVMGR_invoke_pdm_server",
                   ZY_QVMGR_invoke_pdm_server(ZY_QVMGR_REQUEST_FORMAT, "", &reply_code, &reply)) != 0)
        return 1;
    printf("  request 1: reply code %d, \"%s\"\n", reply_code, reply ? reply : "");
    ZY_free(reply);
    ZY_PART_close_all();
    return 0;
}

int demo_pdm(const char *dir) {
    char store[256];
    int status;

    printf("\nmanaged mode:\n");
    snprintf(store, sizeof store, "%s/pdm_store", dir);
    if (mkdir(store, 0700) != 0) {
        perror("mkdir");
        return 1;
    }
    /* The host reads its settings from the environment. */
    setenv("ZYHOST_PDM_STORE", store, 1);
    status = ZY_QVMGR_initialize(0, NULL);
    if (status == 0) {
        status = managed_part();
        if (status == 0) status = database();
        if (demo_check("ZY_QVMGR_terminate", ZY_QVMGR_terminate()) != 0) status = 1;
    } else {
        demo_check("ZY_QVMGR_initialize", status);
        ZY_terminate();
    }
    unsetenv("ZYHOST_PDM_STORE");
    remove_store(store);
    return status;
}
