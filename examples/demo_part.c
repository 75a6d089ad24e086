/* Part files from a user program: create a part, save it, close it, open it
 * again and show what came back. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_part.h"


int demo_part(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    char name[ZY_PART_MAX_NAME + 1];
    char *description = NULL;
    ZY_PART_load_status_s load_status;
    zy_tag_t part = NULL_TAG;
    int units = 0;
    int status = 0;
    int i;

    if (!dir || strlen(dir) + 16 > ZY_PART_MAX_NAME) return 1;
    snprintf(file, sizeof file, "%s/demo_part.prt", dir);
    if (demo_check("ZY_initialize", ZY_initialize()) != 0) return 1;

    printf("\npart files:\n");
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) goto done;
    demo_check("ZY_PART_set_description", ZY_PART_set_description(part, "made by the demo"));
    if ((status = demo_check("ZY_PART_save", ZY_PART_save())) != 0) goto done;
    printf("  created and saved %s\n", file);
    if ((status = demo_check("ZY_PART_close", ZY_PART_close(part, 0, 0))) != 0) goto done;
    printf("  closed; parts loaded: %d\n", ZY_PART_ask_num_parts());

    status = ZY_PART_open(file, &part, &load_status);
    for (i = 0; i < load_status.n_parts; ++i)
        printf("  could not load %s: %d\n", load_status.file_names[i], load_status.statuses[i]);
    ZY_PART_free_load_status(&load_status);
    if (demo_check("ZY_PART_open", status) != 0) goto done;

    ZY_PART_ask_part_name(part, name);
    ZY_PART_ask_units(part, &units);
    ZY_PART_ask_description(part, &description);
    printf("  reopened %s\n", name);
    printf("  units: %s\n", units == ZY_PART_METRIC ? "metric" : "English");
    printf("  description: %s\n", description ? description : "");
    printf("  parts loaded: %d, modified: %d\n", ZY_PART_ask_num_parts(), ZY_PART_is_modified(part));
    ZY_free(description);
    status = demo_check("ZY_PART_close_all", ZY_PART_close_all());

done:
    if (demo_check("ZY_terminate", ZY_terminate()) != 0) return 1;
    return status == 0 ? 0 : 1;
}
