/* Files from a user program: a structured storage file written, reopened
 * and read; the folder walked with the numbered routines, printing each part
 * file's owner and the release that last saved it. */
#include <stdbool.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_cfi.h"
#include "zy_core.h"
#include "zy_legacy_file.h"
#include "zy_part.h"

static int demo_storage(const char *dir) {
    char file[300];
    ZY_CFI_stg_handle_t root = NULL, notes = NULL, stream = NULL;
    char text[64] = {0};
    int count = 0;
    ZY_CFI_stg_stats_t *elements = NULL;
    bool is_storage = false;

    snprintf(file, sizeof file, "%s/demo.stg", dir);
    if (demo_check("ZY_CFI_open_storage_file", ZY_CFI_open_storage_file(file, "w", &root)) != 0) return 1;
    demo_check("ZY_CFI_open_storage", ZY_CFI_open_storage(root, "Notes", "w", &notes));
    demo_check("ZY_CFI_open_stream", ZY_CFI_open_stream(notes, "greeting", "w", &stream));
    demo_check("ZY_CFI_write_to_stream", ZY_CFI_write_to_stream(stream, 22, "kept in a storage file"));
    ZY_CFI_close_stream(stream);
    ZY_CFI_close_storage(notes);
    if (demo_check("ZY_CFI_close_storage", ZY_CFI_close_storage(root)) != 0) return 1;

    ZY_CFI_is_storage_file(file, &is_storage);
    printf("\nstorage file %s (a storage file: %s)\n", file, is_storage ? "yes" : "no");
    if (demo_check("ZY_CFI_open_storage_file", ZY_CFI_open_storage_file(file, "r", &root)) != 0) return 1;
    demo_check("ZY_CFI_open_storage", ZY_CFI_open_storage(root, "Notes", "r", &notes));
    if (demo_check("ZY_CFI_ask_storage_contents", ZY_CFI_ask_storage_contents(notes, &count, &elements)) == 0) {
        int i;
        for (i = 0; i < count; ++i)
            printf("  Notes/%s: %s of %lu bytes\n", elements[i].name,
                   elements[i].type == ZY_CFI_STG_STREAM ? "stream" : "storage", (unsigned long)elements[i].size);
        ZY_free(elements);
    }
    demo_check("ZY_CFI_open_stream", ZY_CFI_open_stream(notes, "greeting", "r", &stream));
    if (demo_check("ZY_CFI_read_from_stream", ZY_CFI_read_from_stream(stream, 22, text)) == 0)
        printf("  read back: \"%s\"\n", text);
    ZY_CFI_close_stream(stream);
    ZY_CFI_close_storage(notes);
    ZY_CFI_close_storage(root);
    remove(file);
    return 0;
}

static int demo_walk(const char *dir) {
    char name[261], owner[16], release[261], spec[261];
    int status;

    printf("\nparts in %s:\n", dir);
    if (zq4508(dir, 2, 0, "*.prt") < 0) return 1;
    while ((status = zq4518()) == 0 || status == -15) {
        if (zq4600(name) != 0) break;
        if (zq4609() != 0) continue; /* a subdirectory */
        zq4519(spec);
        if (zq4603(owner) != 0) strcpy(owner, "?");
        if (zq4623(spec, release) != 0) strcpy(release, "not a part file");
        printf("  %-16s owner %-15s release %s\n", name, owner, release);
    }
    zq4548();
    return 0;
}

int demo_files(const char *dir) {
    char file[300];
    zy_tag_t part = NULL_TAG;
    int status;

    if (demo_check("ZY_initialize", ZY_initialize()) != 0) return 1;
    status = demo_storage(dir);
    snprintf(file, sizeof file, "%s/walked.prt", dir);
    if (status == 0 && demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) == 0) {
        demo_check("ZY_PART_save", ZY_PART_save());
        ZY_PART_close_all();
        status = demo_walk(dir);
    }
    remove(file);
    if (demo_check("ZY_terminate", ZY_terminate()) != 0) return 1;
    return status;
}
