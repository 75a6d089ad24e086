// Tabular notes at the earliest level: the twenty exports it lacks are
// absent, its older preference records are carried without checks, and
// the lock tests stand.
#define ZY_TABNOT_EARLIEST_LEVEL
#include <gtest/gtest.h>

#include "host/table/table.h"
#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_tabnot.h"

namespace zyt_tabnot_early_test {

class TabnotEarlyTest : public NewPartTest {};

TEST_F(TabnotEarlyTest, TwentyExportsAreAbsent) {
    const char* absent[] = {
        "ZY_TABNOT_ask_nm_header_rows", "ZY_TABNOT_ask_nm_rows_in_section", "ZY_TABNOT_ask_nth_row_in_section",
        "ZY_TABNOT_ask_row_of_cell", "ZY_TABNOT_ask_column_of_cell", "ZY_TABNOT_ask_section_of_row",
        "ZY_TABNOT_ask_tabular_note_of_column", "ZY_TABNOT_ask_tabular_note_of_section",
        "ZY_TABNOT_enable_automatic_update", "ZY_TABNOT_update", "ZY_TABNOT_ask_row_head_cfw",
        "ZY_TABNOT_set_row_head_cfw", "ZY_TABNOT_ask_column_head_cfw", "ZY_TABNOT_set_column_head_cfw",
        "ZY_TABNOT_ask_merge_info", "ZY_TABNOT_ask_cell_text_position", "ZY_TABNOT_ask_column_sort_data",
        "ZY_TABNOT_set_column_sort_data", "ZY_TABNOT_sort", "ZY_TABNOT_convert_to_non_spreadsheet_tabnote"};
    for (const char* name : absent) EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_TABNOT_create", "ZY_TABNOT_merge_cells", "ZY_TABNOT_import_spreadsheet_cell",
                             "ZY_TABNOT_set_cell_prefs"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(TabnotEarlyTest, OlderRecordsAreCarriedAsGivenAndLocksStand) {
    ZY_TABNOT_section_prefs_t p{};
    p.header_location = 1;
    p.overflow_direction = 1;
    p.attach_point = 1;
    const double origin[3] = {0, 0, 0};
    zy_tag_t n = NULL_TAG, col = NULL_TAG, row = NULL_TAG, cell = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_create(&p, origin, &n));
    ASSERT_EQ(0, ZY_TABNOT_create_column(10, &col));
    ASSERT_EQ(0, ZY_TABNOT_add_column(n, col, -1));
    ASSERT_EQ(0, ZY_TABNOT_create_row(5, &row));
    ASSERT_EQ(0, ZY_TABNOT_add_row(n, row, -1));
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(row, col, &cell));
    ZY_TABNOT_cell_prefs_t c{};
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(cell, &c));
    for (char*& t : c.texts) {
        ZY_free(t);
        t = nullptr;
    }
    c.text_density = 1;  // a host code: no width table
    c.num_fit_methods = 0;
    c.character_space_factor = -5;  // no checks
    ASSERT_EQ(0, ZY_TABNOT_set_cell_prefs(cell, &c));
    EXPECT_EQ(1, TABNOT_cell_of_tag(cell)->prefs.text_density);
    EXPECT_EQ(-5, TABNOT_cell_of_tag(cell)->prefs.character_space_factor);
    HOST_TEST_set_tabnot_locks(n, 1, 0);
    EXPECT_EQ(1105050, ZY_TABNOT_set_column_width(col, 12));
    EXPECT_EQ(1105050, ZY_TABNOT_set_cell_text(cell, "locked"));
}

}  // namespace zyt_tabnot_early_test
