// Tabular notes at the previous level: no lock tests, the shorter cell
// record (no cell_flag) whose character space factor must be at least
// 1e-10, and no ZY_TABNOT_convert_to_non_spreadsheet_tabnote.
#define ZY_TABNOT_PREVIOUS_LEVEL
#include <gtest/gtest.h>

#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_tabnot.h"

namespace zyt_tabnot_prev_test {

class TabnotPrevTest : public NewPartTest {};

TEST_F(TabnotPrevTest, LocksAreNotTestedAndTheCellRecordIsShorter) {
    EXPECT_FALSE(level_exports("ZY_TABNOT_convert_to_non_spreadsheet_tabnote"));
    EXPECT_TRUE(level_exports("ZY_TABNOT_sort"));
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
    HOST_TEST_set_tabnot_locks(n, 1, 1);
    EXPECT_EQ(0, ZY_TABNOT_add_row(n, row, -1));
    EXPECT_EQ(0, ZY_TABNOT_set_column_width(col, 12));
    const ZY_TABNOT_cfw_t cfw{1, 1, 0};
    EXPECT_EQ(0, ZY_TABNOT_set_row_head_cfw(row, &cfw));
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(row, col, &cell));
    EXPECT_EQ(0, ZY_TABNOT_set_cell_text(cell, "unlocked here"));
    ZY_TABNOT_cell_prefs_t c{};
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(cell, &c));
    for (char*& t : c.texts) {
        ZY_free(t);
        t = nullptr;
    }
    c.character_space_factor = 0;
    EXPECT_EQ(3500012, ZY_TABNOT_set_cell_prefs(cell, &c));
    c.character_space_factor = 1e-9;
    EXPECT_EQ(0, ZY_TABNOT_set_cell_prefs(cell, &c));
}

}  // namespace zyt_tabnot_prev_test
