/* Events, handles and the listing window from a user program: a routine
 * that prints the name of each part saved, a part found again by its handle
 * after it was closed and reopened, and listing lines saved to a file and
 * printed back. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_callback.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_tag.h"
#include "zy_ui.h"

static void print_saved(int reason, const zy_tag_t *part, void *user_data) {
    char name[ZY_PART_MAX_NAME + 1];
    (void)reason;
    (void)user_data;
    if (ZY_PART_ask_part_name(*part, name) == 0) printf("  part-saved routine: %s\n", name);
}

static void print_file(const char *file) {
    char line[256];
    FILE *f = fopen(file, "r");
    if (!f) return;
    while (fgets(line, sizeof line, f)) printf("  | %s", line);
    fclose(f);
}

int demo_events(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    char listing[ZY_PART_MAX_NAME + 1];
    char *handle = NULL;
    ZY_registered_fn_p_t registration = NULL;
    ZY_PART_load_status_s load_status;
    zy_tag_t part = NULL_TAG, found = NULL_TAG;
    int status = 0;

    if (!dir || strlen(dir) + 20 > ZY_PART_MAX_NAME) return 1;
    snprintf(file, sizeof file, "%s/demo_events.prt", dir);
    snprintf(listing, sizeof listing, "%s/demo_listing.txt", dir);
    if (demo_check("ZY_initialize", ZY_initialize()) != 0) return 1;

    printf("\nevents and handles:\n");
    if (demo_check("ZY_add_callback_function",
                   ZY_add_callback_function(ZY_save_part_reason, print_saved, NULL, &registration)) != 0)
        goto done;
    if ((status = demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part))) != 0) goto done;
    if ((status = demo_check("ZY_PART_save", ZY_PART_save())) != 0) goto done;
    handle = ZY_TAG_ask_handle_of_tag(part);
    printf("  handle of the part: %s\n", handle ? handle : "(none)");
    ZY_PART_close_all();
    printf("  closed; the handle now finds tag %u\n", (unsigned)ZY_TAG_ask_tag_of_handle(handle));
    status = ZY_PART_open(file, &part, &load_status);
    ZY_PART_free_load_status(&load_status);
    if (demo_check("ZY_PART_open", status) != 0) goto done;
    found = ZY_TAG_ask_tag_of_handle(handle);
    printf("  reopened as tag %u; the handle finds tag %u\n", (unsigned)part, (unsigned)found);

    printf("\nlisting window:\n");
    ZY_UI_open_listing_window();
    ZY_UI_write_listing_window("  Parts of the demo\n");
    zq4404("  parts loaded:", ZY_PART_ask_num_parts());
    zq4406("  a value:", 0.25);
    status = demo_check("ZY_UI_save_listing_window", ZY_UI_save_listing_window(listing));
    ZY_UI_close_listing_window();
    if (status == 0) {
        printf("  saved to %s, which reads:\n", listing);
        print_file(listing);
    }
    remove(listing);
    ZY_PART_close_all();

done:
    ZY_free(handle);
    if (registration) ZY_remove_callback_function(registration);
    remove(file);
    if (demo_check("ZY_terminate", ZY_terminate()) != 0) return 1;
    return status == 0 ? 0 : 1;
}
