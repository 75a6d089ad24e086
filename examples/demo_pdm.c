/* Managed mode: a PDM session on a store in a folder of its own, a part
 * created by number and revision, saved, reopened by its command-line name
 * and its line measured; the names of the part in their three forms. */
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
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_qvmgr.h"

/* Removes the store: its part files, its database and its folders. */
static void remove_store(const char *store) {
    char path[512];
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
        if (demo_check("ZY_QVMGR_terminate", ZY_QVMGR_terminate()) != 0) status = 1;
    } else {
        demo_check("ZY_QVMGR_initialize", status);
        ZY_terminate();
    }
    unsetenv("ZYHOST_PDM_STORE");
    remove_store(store);
    return status;
}
