/* Tabular notes: a title block on an A3 sheet: a merged title, rows of
 * items sorted by their quantity, and a cell showing the part's attribute
 * TITLE; printed after an edit of the attribute and the update, and again
 * after the part is reopened. */
#include <stdio.h>
#include <stdlib.h>

#include "demo.h"
#include "zy_attr.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_tabnot.h"

static zy_tag_t demo_tabnot_cell(zy_tag_t note, int row, int column) {
    zy_tag_t r = NULL_TAG, c = NULL_TAG, cell = NULL_TAG;
    if (ZY_TABNOT_ask_nth_row(note, row, &r) != 0 || ZY_TABNOT_ask_nth_column(note, column, &c) != 0 ||
        ZY_TABNOT_ask_cell_at_row_col(r, c, &cell) != 0)
        return NULL_TAG;
    return cell;
}

static int demo_tabnot_print(const char *when, zy_tag_t note) {
    int rows = 0, columns = 0, sections = 0;
    if (demo_check("ZY_TABNOT_ask_nm_rows", ZY_TABNOT_ask_nm_rows(note, &rows)) != 0 ||
        demo_check("ZY_TABNOT_ask_nm_columns", ZY_TABNOT_ask_nm_columns(note, &columns)) != 0 ||
        demo_check("ZY_TABNOT_ask_nm_sections", ZY_TABNOT_ask_nm_sections(note, &sections)) != 0)
        return 1;
    printf("  %s: %d rows, %d columns, %d section(s)\n", when, rows, columns, sections);
    {
        zy_tag_t header = NULL_TAG, first = NULL_TAG, cell = NULL_TAG;
        char *title = NULL;
        if (demo_check("ZY_TABNOT_ask_nth_header_row", ZY_TABNOT_ask_nth_header_row(note, 0, &header)) != 0 ||
            demo_check("ZY_TABNOT_ask_nth_column", ZY_TABNOT_ask_nth_column(note, 0, &first)) != 0 ||
            demo_check("ZY_TABNOT_ask_cell_at_row_col", ZY_TABNOT_ask_cell_at_row_col(header, first, &cell)) != 0 ||
            demo_check("ZY_TABNOT_ask_evaluated_cell_text", ZY_TABNOT_ask_evaluated_cell_text(cell, &title)) != 0)
            return 1;
        printf("    [%s]\n", title);
        ZY_free(title);
    }
    for (int r = 0; r < rows; ++r) {
        printf("   ");
        for (int c = 0; c < columns; ++c) {
            char *text = NULL;
            zy_tag_t first_row = NULL_TAG, first_column = NULL_TAG, last_row = NULL_TAG, last_column = NULL_TAG;
            const zy_tag_t cell = demo_tabnot_cell(note, r, c);
            if (demo_check("ZY_TABNOT_ask_evaluated_cell_text", ZY_TABNOT_ask_evaluated_cell_text(cell, &text)) != 0 ||
                demo_check("ZY_TABNOT_ask_merge_info",
                           ZY_TABNOT_ask_merge_info(cell, &first_row, &first_column, &last_row, &last_column)) != 0)
                return 1;
            printf(" | %-14s%s", text, first_row != NULL_TAG ? "(merged)" : "");
            ZY_free(text);
        }
        printf(" |\n");
    }
    return 0;
}

static int demo_tabnot_title(zy_tag_t part, const char *title) {
    ZY_ATTR_value_t value;
    value.type = 5;
    value.value.string = (char *)title;
    return demo_check("ZY_ATTR_assign", ZY_ATTR_assign(part, "TITLE", value));
}

int demo_tabnot(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    char sheet[] = "SHEET1";
    const char *items[][3] = {{"Bolt M8", "12", "steel"}, {"Washer", "24", "steel"}, {"Bracket", "2", "<w$=@TITLE>"}};
    zy_tag_t part = NULL_TAG, drawing = NULL_TAG, note = NULL_TAG;
    ZY_TABNOT_section_prefs_t prefs;
    ZY_TABNOT_sort_data_t by_quantity = {1, 1};
    ZY_PART_load_status_s load_status;
    const double origin[3] = {300, 80, 0};
    int status = 1;

    printf("\ntabular notes:\n");
    snprintf(file, sizeof file, "%s/demo_tabnot.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    prefs.header_location = 1;
    prefs.header_value = 0;
    prefs.overflow_direction = 1;
    prefs.overflow_value = 10;
    prefs.attach_point = 1;
    prefs.border_flag = 1;
    prefs.border_width = 0.7;
    prefs.continuation_note_display = 0;
    prefs.continuation_note_text = NULL;
    if (demo_tabnot_title(part, "Hinge plate") != 0 ||
        demo_a3_drawing(sheet, &drawing) != 0 ||
        demo_check("ZY_TABNOT_create", ZY_TABNOT_create(&prefs, origin, &note)) != 0)
        goto done;
    for (int c = 0; c < 3; ++c) {
        zy_tag_t column = NULL_TAG;
        if (demo_check("ZY_TABNOT_create_column", ZY_TABNOT_create_column(c == 0 ? 40 : 25, &column)) != 0 ||
            demo_check("ZY_TABNOT_add_column", ZY_TABNOT_add_column(note, column, -1)) != 0)
            goto done;
    }
    {
        /* A header row holds the title, merged over the three columns; three
         * body rows the items. */
        zy_tag_t header = NULL_TAG, first = NULL_TAG, last = NULL_TAG, quantity = NULL_TAG;
        zy_tag_t title_cell = NULL_TAG, end_cell = NULL_TAG;
        if (demo_check("ZY_TABNOT_create_row", ZY_TABNOT_create_row(10, &header)) != 0 ||
            demo_check("ZY_TABNOT_add_header_row", ZY_TABNOT_add_header_row(note, header, 0)) != 0)
            goto done;
        for (int r = 0; r < 3; ++r) {
            zy_tag_t row = NULL_TAG;
            if (demo_check("ZY_TABNOT_create_row", ZY_TABNOT_create_row(8, &row)) != 0 ||
                demo_check("ZY_TABNOT_add_row", ZY_TABNOT_add_row(note, row, -1)) != 0)
                goto done;
        }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (demo_check("ZY_TABNOT_set_cell_text",
                               ZY_TABNOT_set_cell_text(demo_tabnot_cell(note, r, c), items[r][c])) != 0)
                    goto done;
        if (demo_check("ZY_TABNOT_ask_nth_column", ZY_TABNOT_ask_nth_column(note, 0, &first)) != 0 ||
            demo_check("ZY_TABNOT_ask_nth_column", ZY_TABNOT_ask_nth_column(note, 2, &last)) != 0 ||
            demo_check("ZY_TABNOT_ask_cell_at_row_col", ZY_TABNOT_ask_cell_at_row_col(header, first, &title_cell)) != 0 ||
            demo_check("ZY_TABNOT_ask_cell_at_row_col", ZY_TABNOT_ask_cell_at_row_col(header, last, &end_cell)) != 0 ||
            demo_check("ZY_TABNOT_set_cell_text", ZY_TABNOT_set_cell_text(title_cell, "PARTS OF <w$=@TITLE>")) != 0 ||
            demo_check("ZY_TABNOT_merge_cells", ZY_TABNOT_merge_cells(end_cell, title_cell)) != 0)
            goto done;
        if (demo_tabnot_print("built", note) != 0) goto done;
        /* Sorted by quantity, a number column. */
        if (demo_check("ZY_TABNOT_ask_nth_column", ZY_TABNOT_ask_nth_column(note, 1, &quantity)) != 0 ||
            demo_check("ZY_TABNOT_set_column_sort_data", ZY_TABNOT_set_column_sort_data(quantity, &by_quantity)) != 0 ||
            demo_check("ZY_TABNOT_sort", ZY_TABNOT_sort(note)) != 0)
            goto done;
    }
    if (demo_tabnot_print("sorted by quantity", note) != 0) goto done;
    if (demo_tabnot_title(part, "Door hinge") != 0 || demo_check("ZY_TABNOT_update", ZY_TABNOT_update(note)) != 0 ||
        demo_tabnot_print("TITLE edited, updated", note) != 0)
        goto done;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0 ||
        demo_check("ZY_PART_open", ZY_PART_open(file, &part, &load_status)) != 0)
        goto done;
    ZY_PART_free_load_status(&load_status);
    {
        zy_tag_t again = NULL_TAG;
        if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, ZY_tabular_note_type, &again)) != 0)
            goto done;
        while (again != NULL_TAG) {
            int type = 0, subtype = 0;
            ZY_OBJ_ask_type_and_subtype(again, &type, &subtype);
            if (subtype == ZY_tabular_note_subtype) break;
            ZY_OBJ_cycle_objs_in_part(part, ZY_tabular_note_type, &again);
        }
        if (again != NULL_TAG && demo_tabnot_print("reopened", again) == 0) status = 0;
    }
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
