/* Part data: a family's instance part; a part's history after three saves;
 * the family sheet extracted to a workbook; a shipped ZENTA model migrated;
 * the 3D annotation of a part exported to a VERDEX document. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_fam.h"
#include "zy_part.h"
#include "zy_part_fam.h"
#include "zy_part_hist.h"
#include "zy_qvverdex_ann3d.h"
#include "zy_xs.h"
#include "zy_zenta.h"

static void demo_part_data_file(const char *dir, const char *name, char out[ZY_PART_MAX_NAME + 1]) {
    snprintf(out, ZY_PART_MAX_NAME + 1, "%s/%s", dir, name);
}

/* A template "washer.prt" with a family of two rows; its second row made an
 * instance part. */
static int demo_part_data_family(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], sheet[ZY_PART_MAX_NAME + 1];
    ZY_FAM_attribute_data_s size = {0, "SIZE", ""}, bore = {0, "BORE", ""};
    zy_tag_t part = NULL_TAG, attributes[2], family = NULL_TAG, instance_part = NULL_TAG, *parts = NULL;
    ZY_FAM_family_data_s data;
    ZY_FAM_member_data_s member;
    char *row1[2] = {"M6", "6.4"}, *row2[2] = {"M8", "8.4"}, *instance_file = NULL;
    char template_name[ZY_PART_MAX_NAME + 1];
    unsigned char saved = 0;
    int row = 0, count = 0, *errors = NULL, status;

    demo_part_data_file(dir, "washer.prt", file);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_FAM_create_attribute", ZY_FAM_create_attribute(&size, &attributes[0])) != 0) return 1;
    if (demo_check("ZY_FAM_create_attribute", ZY_FAM_create_attribute(&bore, &attributes[1])) != 0) return 1;
    data.name = "washers";
    data.attribute_count = 2;
    data.member_count = 0;
    data.attributes = attributes;
    data.transferable = 0;
    if (demo_check("ZY_FAM_create_family", ZY_FAM_create_family(&data, &family)) != 0) return 1;
    member.value_count = 2;
    member.values = row1;
    if (demo_check("ZY_FAM_add_member", ZY_FAM_add_member(family, &member, &row)) != 0) return 1;
    member.values = row2;
    if (demo_check("ZY_FAM_add_member", ZY_FAM_add_member(family, &member, &row)) != 0) return 1;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;

    status = ZY_PART_update_family_instance(family, 1, 0, &instance_part, &saved, &count, &parts, &errors,
                                            &instance_file);
    if (demo_check("ZY_PART_update_family_instance", status) != 0) return 1;
    if (demo_check("ZY_PART_ask_template_filename", ZY_PART_ask_template_filename(instance_part, template_name)) != 0)
        return 1;
    printf("  instance part of row 1: %s (template %s)\n", strrchr(instance_file, '/') + 1, template_name);
    ZY_free(instance_file);
    ZY_free(parts);
    ZY_free(errors);

    /* The family's table as a workbook. */
    demo_part_data_file(dir, "washers.xlsx", sheet);
    if (demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(part)) != 0) return 1;
    if (demo_check("ZY_XS_extract_spreadsheet", ZY_XS_extract_spreadsheet("PART_FAMILY_SHEET", sheet)) != 0) return 1;
    printf("  family sheet extracted to %s\n", strrchr(sheet, '/') + 1);
    return 0;
}

/* A part saved three times, and its history. */
static int demo_part_data_history(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG;
    ZY_PART_history_list_t list = NULL;
    int i, count = 0, major = 0;

    demo_part_data_file(dir, "history.prt", file);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    for (i = 0; i < 3; ++i)
        if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    if (demo_check("ZY_PART_create_history_list", ZY_PART_create_history_list(&list)) != 0) return 1;
    if (demo_check("ZY_PART_ask_part_history", ZY_PART_ask_part_history(part, list)) != 0) return 1;
    if (demo_check("ZY_PART_ask_num_histories", ZY_PART_ask_num_histories(list, &count)) != 0) return 1;
    printf("  history of history.prt after three saves: %d rows\n", count);
    for (i = 0; i < count; ++i) {
        char *login = NULL, *machine = NULL, *saved_to = NULL;
        int version = 0, date = 0;
        if (demo_check("ZY_PART_ask_nth_history",
                       ZY_PART_ask_nth_history(list, i, &login, &machine, &saved_to, &version, &date)) != 0)
            return 1;
        printf("    version %d saved by %s to %s\n", version, login, strrchr(saved_to, '/') + 1);
        ZY_free(login);
        ZY_free(machine);
        ZY_free(saved_to);
    }
    ZY_PART_delete_history_list(list);
    if (demo_check("ZY_PART_ask_last_modified_version", ZY_PART_ask_last_modified_version(part, &major)) != 0)
        return 1;
    printf("  last modified in version %d\n", major);
    return 0;
}

/* The shipped ZENTA model migrated into a new part, then its 3D annotation
 * exported. */
static int demo_part_data_zenta(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], document[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG;
    ZY_ZENTA_migration_options_t options;
    ZY_ZENTA_migration_error_t *error = NULL;
    ZY_ZENTA_migration_info_t info;
    ZY_QVVERDEX_ANN3D_request_t request;
    uint8_t has_info = 0;
    int result = 0;
    char *report = NULL;

    demo_part_data_file(dir, "bracket.prt", file);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_ZENTA_initialize_migration_options", ZY_ZENTA_initialize_migration_options(&options)) != 0)
        return 1;
    if (demo_check("ZY_ZENTA_migrate", ZY_ZENTA_migrate(part, ZY_DEMO_ZENTA_MODEL, &options, &error)) != 0) return 1;
    printf("  ZENTA model migrated, %d items refused\n", error ? error->count : 0);
    ZY_ZENTA_free_migration_error(error);
    if (demo_check("ZY_ZENTA_ask_migration_info_from_part",
                   ZY_ZENTA_ask_migration_info_from_part(part, &info, &has_info)) != 0)
        return 1;
    printf("  from %s, release %s: %d items\n", info.source, info.release, info.count);
    ZY_ZENTA_free_migration_info(&info);
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;

    demo_part_data_file(dir, "bracket_ann3d.xml", document);
    request.part = part;
    request.output_file = document;
    if (demo_check("ZY_QVVERDEX_ANN3D_export_doc", ZY_QVVERDEX_ANN3D_export_doc(&request, &report, &result)) != 0)
        return 1;
    printf("  3D annotation exported to %s (%d left out)\n", strrchr(document, '/') + 1, result);
    ZY_free(report);
    return result < 0;
}

int demo_part_data(const char *dir) {
    int status;
    printf("\npart data: family instances, history, spreadsheets, ZENTA migration, 3D annotation:\n");
    status = demo_part_data_family(dir);
    if (status == 0) status = demo_part_data_history(dir);
    if (status == 0) status = demo_part_data_zenta(dir);
    ZY_PART_close_all();
    return status;
}
