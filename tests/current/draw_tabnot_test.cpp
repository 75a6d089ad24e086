// The drawing module's older tabular-note calls: a grid by row and column
// numbers with its parameter record, cells read and written, the title
// merge, line flags, the "<U>" marks, growth on write, -1 and -2, font
// names, heights and widths by number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/table/table.h"
#include "part_fixture.h"
#include "zy_draw_tabnot.h"
#include "zy_tabnot.h"

namespace zyt_draw_tabnot_test {

class DrawTabnotTest : public NewPartTest {
protected:
    // Rows 1 to 3, columns 1 to 4.
    ZY_DRAW_tabnot_params_t grid_params() {
        ZY_DRAW_tabnot_params_t p{};
        EXPECT_EQ(0, ZY_DRAW_ask_tabular_note_defaults(&p));
        p.origin[0] = 20;
        p.origin[1] = 200;
        p.first_row = p.first_column = 1;
        p.last_row = 3;
        p.last_column = 4;
        p.aspect_ratio = 1;
        p.border_type = 2;
        p.lines = p.row_lines = p.column_lines = 1;
        return p;
    }
    zy_tag_t make(const ZY_DRAW_tabnot_params_t& p) {
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_tabular_note(&p, &n));
        return n;
    }
    struct Read {
        int rc;
        std::string text, font, evaluated;
        ZY_DRAW_tabnot_cell_t cell;
    };
    Read read(zy_tag_t n, int r, int c) {
        Read out{};
        ZY_DRAW_tabnot_cell_info_t info{};
        out.rc = ZY_DRAW_read_tabnot_cell(n, r, c, &out.cell, &info);
        if (out.rc == 0) {
            out.text = out.cell.text;
            out.font = out.cell.font_name;
            out.evaluated = info.evaluated_text;
        }
        ZY_free(out.cell.text);
        ZY_free(out.cell.font_name);
        ZY_free(info.evaluated_text);
        out.cell.text = out.cell.font_name = nullptr;
        return out;
    }
    ZY_DRAW_tabnot_cell_t cell_of(const char* text) {
        ZY_DRAW_tabnot_cell_t c{};
        c.text = const_cast<char*>(text);
        c.height = 3.5;
        c.horizontal_justification = 2;
        c.vertical_justification = 6;
        return c;
    }
};

TEST_F(DrawTabnotTest, DefaultsComeFromTheCustomerDefaults) {
    const std::string file = path("defaults.txt");
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fputs("Drafting_tabnoteAspectRatio: 0.8\nDrafting_tabnoteBorderType: 3\nDrafting_tabnoteBorderWidth: 1.25\n", f);
    std::fclose(f);
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", file.c_str());
    ZY_DRAW_tabnot_params_t p;
    std::memset(&p, 0x5a, sizeof p);
    ASSERT_EQ(0, ZY_DRAW_ask_tabular_note_defaults(&p));
    EXPECT_EQ(-1, p.first_row);
    EXPECT_EQ(-2, p.last_column);
    EXPECT_EQ(-3, p.title_row);
    EXPECT_EQ(0.8, p.aspect_ratio);
    EXPECT_EQ(3, p.border_type);
    EXPECT_EQ(1.25, p.border_width);
    EXPECT_EQ(0, p.fit);
    EXPECT_EQ(0.0, p.origin[2]);
    // Untouched defaults make a note without rows or columns.
    const zy_tag_t n = make(p);
    int rows = -1;
    ASSERT_EQ(0, ZY_TABNOT_ask_nm_rows(n, &rows));
    EXPECT_EQ(0, rows);
}

TEST_F(DrawTabnotTest, AGridReadsBackItsParametersTitleAndLayout) {
    ZY_DRAW_tabnot_params_t p = grid_params();
    p.title = 1;
    p.title_row = 1;
    p.title_column = 1;
    p.fit = 1;
    p.first_row_line = 1;
    p.row_lines = 0;
    const zy_tag_t n = make(p);
    zy_tag_t section = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_section(n, 0, &section));
    ZY_DRAW_tabnot_params_t q{};
    ZY_DRAW_tabnot_layout_t layout{};
    ASSERT_EQ(0, ZY_DRAW_ask_tabular_note_params(section, &q, &layout));  // a section stands for its note
    EXPECT_EQ(1, q.first_row);
    EXPECT_EQ(3, q.last_row);
    EXPECT_EQ(4, q.last_column);
    EXPECT_EQ(20, q.origin[0]);
    EXPECT_EQ(2, q.border_type);
    EXPECT_EQ(1, q.title);
    EXPECT_EQ(1, q.title_row);
    EXPECT_EQ(1, q.fit);
    EXPECT_EQ(0, q.row_lines);
    EXPECT_EQ(1, q.first_row_line);
    ASSERT_EQ(12, layout.num_entries);  // one per cell
    // Entry of the first cell: row 0, column 0, section 0, merged anchor.
    EXPECT_EQ(0, layout.entries[0]);
    EXPECT_EQ(0, layout.entries[1]);
    EXPECT_EQ(3, layout.entries[3]);
    ZY_free(layout.entries);
    // The title row is merged: row lines only on the first row.
    zy_tag_t r0 = NULL_TAG, r1 = NULL_TAG, c0 = NULL_TAG, x = NULL_TAG, y = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_row(n, 0, &r0));
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_row(n, 1, &r1));
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_column(n, 0, &c0));
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(r0, c0, &x));
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(r1, c0, &y));
    EXPECT_EQ(8, TABNOT_cell_of_tag(x)->prefs.horizontal_border.font);
    EXPECT_EQ(0, TABNOT_cell_of_tag(y)->prefs.horizontal_border.font);
    EXPECT_EQ(8, TABNOT_cell_of_tag(y)->prefs.vertical_border.font);
    zy_tag_t m[4];
    ASSERT_EQ(0, ZY_TABNOT_ask_merge_info(x, &m[0], &m[1], &m[2], &m[3]));
    EXPECT_EQ(r0, m[2]);
    int columns = 0;
    ASSERT_EQ(0, ZY_TABNOT_ask_nm_columns(n, &columns));
    zy_tag_t last = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_column(n, columns - 1, &last));
    EXPECT_EQ(last, m[3]);
}

TEST_F(DrawTabnotTest, CellsRoundTripWithUnderlineMarksFontsAndFlags) {
    const zy_tag_t n = make(grid_params());
    struct Case {
        const char* written;
        bool underline;
        const char* stored;
    } cases[] = {{"<U>Total<U>", false, "Total"}, {"Total", true, "<U>Total"}, {"A<U>B", true, "A<U>B"}};
    for (const Case& c : cases) {
        ZY_DRAW_tabnot_cell_t w = cell_of(c.written);
        w.underline = c.underline;
        w.bold = 1;
        w.italic = 1;
        w.fit_method_3 = 1;
        w.flag_6 = 1;
        w.font_name = const_cast<char*>("isocp");
        ASSERT_EQ(0, ZY_DRAW_write_tabnot_cell(n, 2, 3, &w));
        ASSERT_EQ(0, ZY_DRAW_update_tabnot(n));
        const Read r = read(n, 2, 3);
        ASSERT_EQ(0, r.rc);
        EXPECT_EQ(c.stored, r.text);
        EXPECT_EQ(c.underline, r.cell.underline != 0);
        EXPECT_EQ("isocp", r.font);
        EXPECT_EQ(2, r.cell.horizontal_justification);
        EXPECT_EQ(6, r.cell.vertical_justification);
        EXPECT_EQ(1, r.cell.bold);
        EXPECT_EQ(1, r.cell.italic);
        EXPECT_EQ(1, r.cell.fit_method_3);
        EXPECT_EQ(0, r.cell.flag_5);
        EXPECT_EQ(1, r.cell.flag_6);
        EXPECT_EQ(c.stored, r.evaluated);
    }
    // No font name: the default font; fit method 3 taken out again.
    ZY_DRAW_tabnot_cell_t w = cell_of("plain");
    ASSERT_EQ(0, ZY_DRAW_write_tabnot_cell(n, 2, 3, &w));
    const Read r = read(n, 2, 3);
    EXPECT_EQ("blockfont", r.font);
    EXPECT_EQ(0, r.cell.fit_method_3);
    EXPECT_EQ(0, r.cell.bold);
    EXPECT_EQ(0, ZY_DRAW_delete_tabnot_cell(n, 2, 3));
    EXPECT_EQ("", read(n, 2, 3).text);
}

TEST_F(DrawTabnotTest, NumbersMinusOneAndTwoAndGrowthOnWrite) {
    const zy_tag_t n = make(grid_params());
    ZY_DRAW_tabnot_cell_t w = cell_of("last");
    ASSERT_EQ(0, ZY_DRAW_write_tabnot_cell(n, -2, -2, &w));
    EXPECT_EQ("last", read(n, 3, 4).text);
    w.text = const_cast<char*>("first");
    ASSERT_EQ(0, ZY_DRAW_write_tabnot_cell(n, -1, -1, &w));
    EXPECT_EQ("first", read(n, 1, 1).text);
    EXPECT_EQ(0, read(n, 3, 1).rc);
    EXPECT_EQ(1405081, read(n, 4, 1).rc);
    EXPECT_EQ(1405081, read(n, 1, 5).rc);
    EXPECT_EQ(1405081, read(n, 0, 1).rc);
    // Writing outside grows the note; numbers before the first move it.
    w.text = const_cast<char*>("grown");
    ASSERT_EQ(0, ZY_DRAW_write_tabnot_cell(n, 5, 6, &w));
    ASSERT_EQ(0, ZY_DRAW_write_tabnot_cell(n, 0, 1, &w));
    int rows = 0, columns = 0;
    ASSERT_EQ(0, ZY_TABNOT_ask_nm_rows(n, &rows));
    ASSERT_EQ(0, ZY_TABNOT_ask_nm_columns(n, &columns));
    EXPECT_EQ(6, rows);
    EXPECT_EQ(6, columns);
    EXPECT_EQ("grown", read(n, 5, 6).text);
    EXPECT_EQ("grown", read(n, 0, 1).text);
    EXPECT_EQ("first", read(n, 1, 1).text);
    // A number far outside is refused with its position code.
    EXPECT_EQ(1105005, ZY_DRAW_write_tabnot_cell(n, 2000000000, 1, &w));
    // Heights and widths by number; a number of no row: 1405081.
    double h = 0;
    ASSERT_EQ(0, ZY_DRAW_write_tabnot_row_hgt(n, 2, 7.5));
    ASSERT_EQ(0, ZY_DRAW_read_tabnot_row_hgt(n, 2, &h));
    EXPECT_EQ(7.5, h);
    ASSERT_EQ(0, ZY_DRAW_write_tabnot_col_wdt(n, -2, 30));
    ASSERT_EQ(0, ZY_DRAW_read_tabnot_col_wdt(n, 6, &h));
    EXPECT_EQ(30, h);
    EXPECT_EQ(1405081, ZY_DRAW_read_tabnot_row_hgt(n, 99, &h));
    EXPECT_EQ(1405081, ZY_DRAW_write_tabnot_col_wdt(n, -7, 1));
    EXPECT_EQ(1105006, ZY_DRAW_read_tabnot_col_wdt(n, 1, nullptr));
}

TEST_F(DrawTabnotTest, SetParametersTrimsGrowsAndKeepsTheDefaultBorderWidth) {
    ZY_DRAW_tabnot_params_t p = grid_params();
    p.border_width = 2.5;
    const zy_tag_t n = make(p);
    ZY_DRAW_tabnot_cell_t w = cell_of("kept");
    ASSERT_EQ(0, ZY_DRAW_write_tabnot_cell(n, 2, 2, &w));
    p.first_row = 2;
    p.last_row = 5;
    p.last_column = 2;
    p.border_type = 3;
    p.origin[0] = 50;
    ASSERT_EQ(0, ZY_DRAW_set_tabular_note_params(n, &p));
    ZY_DRAW_tabnot_params_t q{};
    ZY_DRAW_tabnot_layout_t layout{};
    ASSERT_EQ(0, ZY_DRAW_ask_tabular_note_params(n, &q, &layout));
    ZY_free(layout.entries);
    EXPECT_EQ(2, q.first_row);
    EXPECT_EQ(5, q.last_row);
    EXPECT_EQ(2, q.last_column);
    EXPECT_EQ(50, q.origin[0]);
    EXPECT_EQ(3, q.border_type);
    EXPECT_EQ(TABNOT_section_ask_default_prefs().border_width, q.border_width);
    EXPECT_EQ("kept", read(n, 2, 2).text);
    // A tag of another kind.
    zy_tag_t row = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_row(n, 0, &row));
    EXPECT_EQ(3500014, ZY_DRAW_set_tabular_note_params(row, &p));
    EXPECT_EQ(3500014, ZY_DRAW_update_tabnot(row));
}

}  // namespace zyt_draw_tabnot_test
