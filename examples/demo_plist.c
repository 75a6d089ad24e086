/* Parts lists: an assembly of two parts A and three parts B (one B in a
 * subassembly) on an A3 sheet, with a parts list of callout, quantity and
 * DESCRIPTION columns; listed to a file, then a B is removed, the list
 * updated and listed again. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_part.h"
#include "zy_plist.h"
#include "zy_tabnot.h"

static int demo_plist_part(const char *dir, const char *name, const char *description) {
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG;
    ZY_ATTR_value_t value;
    snprintf(file, sizeof file, "%s/%s.prt", dir, name);
    memset(&value, 0, sizeof value);
    value.type = 5;
    value.value.string = (char *)description;
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 ||
        demo_check("ZY_ATTR_assign", ZY_ATTR_assign(part, "DESCRIPTION", value)) != 0)
        return 1;
    return demo_check("ZY_PART_save", ZY_PART_save());
}

static int demo_plist_add(const char *dir, zy_tag_t parent, const char *name, const char *instance, double x,
                          zy_tag_t *made) {
    char file[ZY_PART_MAX_NAME + 1];
    const double origin[3] = {x, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s load_status;
    int status;
    snprintf(file, sizeof file, "%s/%s.prt", dir, name);
    status = ZY_ASSEM_add_part_to_assembly(parent, file, "", instance, origin, csys, 1, made, &load_status);
    ZY_PART_free_load_status(&load_status);
    return demo_check("ZY_ASSEM_add_part_to_assembly", status);
}

static int demo_plist_column(zy_tag_t plist, int kind, const char *field, double width, const char *head,
                             zy_tag_t title) {
    ZY_PLIST_col_prefs_t prefs;
    zy_tag_t column = NULL_TAG, cell = NULL_TAG;
    int i;
    if (demo_check("ZY_PLIST_ask_default_col_prefs", ZY_PLIST_ask_default_col_prefs(&prefs)) != 0) return 1;
    ZY_free(prefs.field_text);
    for (i = 0; i < 4; ++i) {
        ZY_free(prefs.cell_prefs.texts[i]);
        prefs.cell_prefs.texts[i] = NULL;
    }
    prefs.field_text = (char *)field;
    if (demo_check("ZY_PLIST_create_column", ZY_PLIST_create_column(width, &prefs, kind, &column)) != 0 ||
        demo_check("ZY_TABNOT_add_column", ZY_TABNOT_add_column(plist, column, -1)) != 0 ||
        demo_check("ZY_TABNOT_ask_cell_at_row_col", ZY_TABNOT_ask_cell_at_row_col(title, column, &cell)) != 0)
        return 1;
    return demo_check("ZY_TABNOT_set_cell_text", ZY_TABNOT_set_cell_text(cell, head));
}

static int demo_plist_show(const char *when, const char *listing) {
    FILE *in = fopen(listing, "r");
    char line[256];
    if (!in) return 1;
    printf("  %s:\n", when);
    while (fgets(line, sizeof line, in)) printf("    %s", line);
    fclose(in);
    return 0;
}

int demo_plist(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], listing[ZY_PART_MAX_NAME + 1];
    char sheet[] = "SHEET1";
    zy_tag_t sub = NULL_TAG, top = NULL_TAG, drawing = NULL_TAG, plist = NULL_TAG, title = NULL_TAG;
    zy_tag_t b1 = NULL_TAG, unused = NULL_TAG;
    ZY_PLIST_prefs_t prefs;
    const double origin[3] = {250, 280, 0};
    int status = 1;

    printf("\nparts lists:\n");
    if (demo_plist_part(dir, "plist_A", "Plate") != 0 || demo_plist_part(dir, "plist_B", "Bolt M8") != 0) return 1;
    snprintf(file, sizeof file, "%s/plist_SUB.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &sub)) != 0 ||
        demo_plist_add(dir, sub, "plist_B", "B3", 0, &unused) != 0 || demo_check("ZY_PART_save", ZY_PART_save()) != 0)
        return 1;
    snprintf(file, sizeof file, "%s/plist_TOP.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &top)) != 0 ||
        demo_plist_add(dir, top, "plist_A", "A1", 0, &unused) != 0 ||
        demo_plist_add(dir, top, "plist_A", "A2", 30, &unused) != 0 ||
        demo_plist_add(dir, top, "plist_B", "B1", 60, &b1) != 0 ||
        demo_plist_add(dir, top, "plist_B", "B2", 90, &unused) != 0 ||
        demo_plist_add(dir, top, "plist_SUB", "S1", 120, &unused) != 0)
        goto done;
    if (demo_a3_drawing(sheet, &drawing) != 0 ||
        demo_check("ZY_PLIST_ask_default_prefs", ZY_PLIST_ask_default_prefs(&prefs)) != 0)
        goto done;
    ZY_free(prefs.start_callout);
    ZY_free(prefs.text_1);
    ZY_free(prefs.text_2);
    ZY_free(prefs.text_3);
    ZY_free(prefs.section_prefs.continuation_note_text);
    prefs.section_prefs.continuation_note_text = NULL;
    prefs.text_1 = prefs.text_2 = prefs.text_3 = NULL;
    prefs.start_callout = "1";
    prefs.callout_mode = 2;
    if (demo_check("ZY_PLIST_create", ZY_PLIST_create(&prefs, origin, &plist)) != 0 ||
        demo_check("ZY_TABNOT_create_row", ZY_TABNOT_create_row(8, &title)) != 0 ||
        demo_check("ZY_TABNOT_add_header_row", ZY_TABNOT_add_header_row(plist, title, 0)) != 0 ||
        demo_plist_column(plist, 1, "$~C", 15, "ITEM", title) != 0 ||
        demo_plist_column(plist, 2, "$~Q", 15, "QTY", title) != 0 ||
        demo_plist_column(plist, 0, "<w$=@DESCRIPTION>", 50, "DESCRIPTION", title) != 0 ||
        demo_check("ZY_PLIST_update", ZY_PLIST_update(plist)) != 0)
        goto done;
    snprintf(listing, sizeof listing, "%s/plist.txt", dir);
    if (demo_check("ZY_PLIST_list_to_file", ZY_PLIST_list_to_file(plist, listing, 1, "TOP")) != 0 ||
        demo_plist_show("built", listing) != 0)
        goto done;
    if (demo_check("ZY_ASSEM_remove_instance", ZY_ASSEM_remove_instance(b1)) != 0 ||
        demo_check("ZY_PLIST_update", ZY_PLIST_update(plist)) != 0 ||
        demo_check("ZY_PLIST_list_to_file", ZY_PLIST_list_to_file(plist, listing, 1, "TOP")) != 0 ||
        demo_plist_show("a B removed", listing) != 0)
        goto done;
    status = 0;
done:
    ZY_PART_close_all();
    return status;
}
