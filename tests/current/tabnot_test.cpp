// Tabular notes through the interface: building a note row by row, its
// walks and owners, locks, the preference records and their conversions,
// the layout into sections, merging, sorting, references that follow
// attribute and spreadsheet edits, undo and reopening.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/cgm/cgm.h"
#include "host/matl/section.h"
#include "host/table/table.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "host/xs/xs.h"
#include "part_fixture.h"
#include "host/display/display.h"
#include "host/display/view_store.h"
#include "zy_attr.h"
#include "zy_cgm.h"
#include "zy_drf_aid.h"
#include "zy_draw.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_tabnot.h"
#include "zy_undo.h"

namespace zyt_tabnot_test {

int assign_title(zy_tag_t part, const char* value) {
    ZY_ATTR_value_t v{};
    v.type = 5;
    v.value.string = const_cast<char*>(value);
    return ZY_ATTR_assign(part, "TITLE", v);
}

ZY_TABNOT_section_prefs_t section_prefs(int header_location = 1, double section_height = 0, int overflow = 1,
                                        double gap = 10, int attach = 1) {
    ZY_TABNOT_section_prefs_t p{};
    p.header_location = header_location;
    p.header_value = section_height;
    p.overflow_direction = overflow;
    p.overflow_value = gap;
    p.attach_point = attach;
    p.border_width = 0.5;
    return p;
}

void free_cell_prefs(ZY_TABNOT_cell_prefs_t* p) {
    for (char*& t : p->texts) {
        ZY_free(t);
        t = nullptr;
    }
}

std::string take(char* s) {
    std::string out = s ? s : "<null>";
    ZY_free(s);
    return out;
}

class TabnotTest : public NewPartTest {
protected:
    zy_tag_t note(const ZY_TABNOT_section_prefs_t& p = section_prefs(), double x = 0, double y = 0) {
        const double origin[3] = {x, y, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_TABNOT_create(&p, origin, &n));
        return n;
    }
    // A note of `rows` body rows of `height` and `cols` columns of `width`.
    zy_tag_t grid(int rows, int cols, double height = 5, double width = 20,
                  const ZY_TABNOT_section_prefs_t& p = section_prefs()) {
        zy_tag_t n = note(p);
        for (int c = 0; c < cols; ++c) {
            zy_tag_t col = NULL_TAG;
            EXPECT_EQ(0, ZY_TABNOT_create_column(width, &col));
            EXPECT_EQ(0, ZY_TABNOT_add_column(n, col, -1));
        }
        for (int r = 0; r < rows; ++r) {
            zy_tag_t row = NULL_TAG;
            EXPECT_EQ(0, ZY_TABNOT_create_row(height, &row));
            EXPECT_EQ(0, ZY_TABNOT_add_row(n, row, -1));
        }
        return n;
    }
    zy_tag_t row(zy_tag_t n, int i) {
        zy_tag_t r = NULL_TAG;
        EXPECT_EQ(0, ZY_TABNOT_ask_nth_row(n, i, &r));
        return r;
    }
    zy_tag_t col(zy_tag_t n, int i) {
        zy_tag_t c = NULL_TAG;
        EXPECT_EQ(0, ZY_TABNOT_ask_nth_column(n, i, &c));
        return c;
    }
    zy_tag_t cell(zy_tag_t n, int r, int c) {
        zy_tag_t x = NULL_TAG;
        EXPECT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(row(n, r), col(n, c), &x));
        return x;
    }
    std::string text(zy_tag_t c, bool evaluated = true) {
        char* s = nullptr;
        EXPECT_EQ(0, evaluated ? ZY_TABNOT_ask_evaluated_cell_text(c, &s) : ZY_TABNOT_ask_cell_text(c, &s));
        return take(s);
    }
    int count(int (*fn)(zy_tag_t, int*), zy_tag_t t) {
        int n = -1;
        EXPECT_EQ(0, fn(t, &n));
        return n;
    }
    std::vector<std::string> column_texts(zy_tag_t n, int c) {
        std::vector<std::string> out;
        for (int r = 0; r < count(ZY_TABNOT_ask_nm_rows, n); ++r) out.push_back(text(cell(n, r, c)));
        return out;
    }
};

// --- Structure -------------------------------------------------------------------

TEST_F(TabnotTest, AddIndexesAppendInsertAndRefuseOutsideTheList) {
    const zy_tag_t n = grid(2, 1);
    const zy_tag_t first = row(n, 0), second = row(n, 1);
    struct Case {
        int index;
        int want;
        int at;  // where the new row lands (-1: nowhere)
    } cases[] = {{2, 0, 2}, {-1, 0, 3}, {-2, 1105006, -1}, {5, 1105006, -1}, {0, 0, 0}};
    for (const Case& c : cases) {
        const int before = count(ZY_TABNOT_ask_nm_rows, n);
        zy_tag_t r = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_create_row(4, &r));
        EXPECT_EQ(c.want, ZY_TABNOT_add_row(n, r, c.index)) << c.index;
        EXPECT_EQ(before + (c.want == 0 ? 1 : 0), count(ZY_TABNOT_ask_nm_rows, n)) << c.index;
        if (c.at >= 0) {
            EXPECT_EQ(r, row(n, c.at)) << c.index;
        }
    }
    EXPECT_EQ(first, row(n, 1));
    EXPECT_EQ(second, row(n, 2));
    // A placed row is refused, by its own note too; the count is kept.
    EXPECT_EQ(1105005, ZY_TABNOT_add_row(n, first, -1));
    EXPECT_EQ(1105005, ZY_TABNOT_add_header_row(n, first, 0));
    const zy_tag_t other = note();
    EXPECT_EQ(1105005, ZY_TABNOT_add_row(other, first, 0));
    // n-th: the count itself and -1 are refused without writing.
    zy_tag_t out = 77;
    EXPECT_EQ(1105005, ZY_TABNOT_ask_nth_row(n, count(ZY_TABNOT_ask_nm_rows, n), &out));
    EXPECT_EQ(1105005, ZY_TABNOT_ask_nth_header_row(n, 0, &out));
    EXPECT_EQ(1105005, ZY_TABNOT_ask_nth_column(n, -1, &out));
    EXPECT_EQ(77u, out);
}

TEST_F(TabnotTest, OwnersRelativesAndCellsWalkTheNote) {
    const zy_tag_t n = grid(3, 2);
    zy_tag_t h = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_create_row(6, &h));
    ASSERT_EQ(0, ZY_TABNOT_add_header_row(n, h, -1));
    EXPECT_EQ(1, count(ZY_TABNOT_ask_nm_header_rows, n));
    EXPECT_EQ(1, count(ZY_TABNOT_ask_nm_sections, n));
    zy_tag_t s = NULL_TAG, owner = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_section(n, 0, &s));
    EXPECT_EQ(0, ZY_TABNOT_ask_tabular_note_of_section(s, &owner));
    EXPECT_EQ(n, owner);
    EXPECT_EQ(3, count(ZY_TABNOT_ask_nm_rows_in_section, s));
    zy_tag_t sec = NULL_TAG;
    EXPECT_EQ(0, ZY_TABNOT_ask_section_of_row(row(n, 2), &sec));
    EXPECT_EQ(s, sec);
    EXPECT_EQ(0, ZY_TABNOT_ask_tabular_note_of_column(col(n, 1), &owner));
    EXPECT_EQ(n, owner);
    const zy_tag_t x = cell(n, 1, 1);
    zy_tag_t r = NULL_TAG, c = NULL_TAG;
    EXPECT_EQ(0, ZY_TABNOT_ask_row_of_cell(x, &r));
    EXPECT_EQ(0, ZY_TABNOT_ask_column_of_cell(x, &c));
    EXPECT_EQ(row(n, 1), r);
    EXPECT_EQ(col(n, 1), c);
    zy_tag_t rel = 1;
    EXPECT_EQ(0, ZY_TABNOT_ask_relative_row(row(n, 1), 1, &rel));
    EXPECT_EQ(row(n, 2), rel);
    EXPECT_EQ(0, ZY_TABNOT_ask_relative_row(row(n, 0), 2, &rel));
    EXPECT_EQ(NULL_TAG, rel);
    EXPECT_EQ(0, ZY_TABNOT_ask_relative_column(col(n, 0), 1, &rel));
    EXPECT_EQ(col(n, 1), rel);
    // A free row has no cells and no owner.
    zy_tag_t free_row = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_create_row(-0.0000005, &free_row));
    zy_tag_t none = 5;
    EXPECT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(free_row, col(n, 0), &none));
    EXPECT_EQ(NULL_TAG, none);
    EXPECT_EQ(0, ZY_TABNOT_remove_row(free_row));
    // Type 165 answers tabular notes only.
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(cell(n, 0, 0), &type, &subtype));
    EXPECT_EQ(ZY_tabular_note_type, type);
    EXPECT_EQ(ZY_tabular_note_cell_subtype, subtype);
    for (tag_t t : objects_of_type(ZY_tabular_note_type)) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        EXPECT_TRUE(OM_cast<TRX::TABNOT>(o) || OM_cast<TRX::TABNOT_section>(o) || OM_cast<TRX::TABNOT_row>(o) ||
                    OM_cast<TRX::TABNOT_col>(o) || OM_cast<TRX::TABNOT_cell>(o));
    }
    // The beam sections' orientation vectors answer their own number.
    EXPECT_NE(SFSEC_vector_type, ZY_tabular_note_type);
    EXPECT_EQ(SFSEC_vector_type, TRX::CaeFem::AbsVector().EntityType());
}

TEST(TabnotNotInitialised, OwnerInquiriesClearTheirOutputBeforeTheInitialisationCheck) {
    const zy_tag_t r = 12345;
    zy_tag_t out = 99;
    EXPECT_EQ(1105000, ZY_TABNOT_ask_section_of_row(r, &out));
    EXPECT_EQ(NULL_TAG, out);
    zy_tag_t m[4] = {9, 9, 9, 9};
    EXPECT_EQ(1105000, ZY_TABNOT_ask_merge_info(r, &m[0], &m[1], &m[2], &m[3]));
    for (zy_tag_t t : m) EXPECT_EQ(NULL_TAG, t);
    ZY_TABNOT_sort_data_t sd{5, 5};
    EXPECT_EQ(1105000, ZY_TABNOT_ask_column_sort_data(r, &sd));
    EXPECT_EQ(0, sd.priority);
    EXPECT_EQ(0, sd.ascending);
}

TEST_F(TabnotTest, WrongClassesAndDeletedTagsGiveTheClassCodes) {
    const zy_tag_t n = grid(1, 1);
    const zy_tag_t r = row(n, 0), c = col(n, 0), x = cell(n, 0, 0);
    zy_tag_t s = NULL_TAG, out = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_section(n, 0, &s));
    int k = 0;
    double d = 0;
    EXPECT_EQ(3500014, ZY_TABNOT_ask_nm_rows(r, &k));
    EXPECT_EQ(3500014, ZY_TABNOT_add_row(c, r, 0));
    EXPECT_EQ(3500015, ZY_TABNOT_ask_tabular_note_of_section(n, &out));
    EXPECT_EQ(3500016, ZY_TABNOT_ask_row_height(c, &d));
    EXPECT_EQ(3500017, ZY_TABNOT_ask_column_width(r, &d));
    EXPECT_EQ(3500018, ZY_TABNOT_set_cell_text(r, "x"));
    EXPECT_EQ(3500014, ZY_TABNOT_sort(r));
    zy_tag_t gone = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_create_column(5, &gone));
    OM_delete_object(gone);
    EXPECT_EQ(3500017, ZY_TABNOT_ask_column_width(gone, &d));
    EXPECT_EQ(3500014, ZY_TABNOT_ask_nm_rows(gone, &k));
    EXPECT_EQ(fail_text(3500018), "Tag passed to function is not of a tabular note cell (ZY_tabular_note_type, "
                                  "ZY_tabular_note_cell_subtype) entity.");
    (void)x;
    (void)s;
}

// A note deleted as an object takes its sections, rows, columns and cells
// with it (none is left to be found in the part), and undo brings them all
// back; a row or column made free-standing stays the part's own.
TEST_F(TabnotTest, DeletingANoteTakesItsPiecesAndUndoBringsThemBack) {
    const zy_tag_t n = grid(2, 2);
    zy_tag_t s = NULL_TAG, free_row = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_section(n, 0, &s));
    ASSERT_EQ(0, ZY_TABNOT_create_row(4, &free_row));
    const std::vector<zy_tag_t> pieces = {s, row(n, 0), row(n, 1), col(n, 0), col(n, 1), cell(n, 0, 0), cell(n, 1, 1)};
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(n));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(n));
    for (zy_tag_t t : pieces) EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(t)) << t;
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(free_row));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(n));
    for (zy_tag_t t : pieces) EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(t)) << t;
    EXPECT_EQ(2, count(ZY_TABNOT_ask_nm_rows, n));

    // A row deleted as an object leaves its note with its cells.
    const zy_tag_t first = row(n, 0), its_cell = cell(n, 0, 0);
    ASSERT_EQ(0, ZY_OBJ_delete_object(first));
    EXPECT_EQ(1, count(ZY_TABNOT_ask_nm_rows, n));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(its_cell));
    const zy_tag_t second_col = col(n, 1);
    ASSERT_EQ(0, ZY_OBJ_delete_object(second_col));
    EXPECT_EQ(1, count(ZY_TABNOT_ask_nm_columns, n));
}

TEST_F(TabnotTest, SizesRefuseZeroNegativeAndNaN) {
    const zy_tag_t n = grid(1, 1);
    zy_tag_t r = NULL_TAG;
    for (double bad : {-0.00001, std::nan("")}) EXPECT_EQ(1105004, ZY_TABNOT_create_row(bad, &r));
    EXPECT_EQ(1105005, ZY_TABNOT_create_row(1, nullptr));
    for (double bad : {0.0, -0.00001, std::nan("")}) {
        EXPECT_EQ(1105005, ZY_TABNOT_set_row_height(row(n, 0), bad));
        EXPECT_EQ(1105005, ZY_TABNOT_set_column_width(col(n, 0), bad));
    }
    double h = 0;
    ASSERT_EQ(0, ZY_TABNOT_set_row_height(row(n, 0), 7.5));
    ASSERT_EQ(0, ZY_TABNOT_ask_row_height(row(n, 0), &h));
    EXPECT_EQ(7.5, h);
}

TEST_F(TabnotTest, ANoteStandsOnTheShownSheetElseInTheWorkView) {
    const zy_tag_t in_model = note();
    EXPECT_EQ(DSS_VIEW_ask_work_view(), TABNOT_note(in_model)->view);
    ZY_DRAW_info_t info{};
    info.size_state = ZY_DRAW_METRIC_SIZE;
    info.size.size_code = 2;
    info.drawing_scale = 1.0;
    info.units = ZY_PART_METRIC;
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    zy_tag_t drawing = NULL_TAG;
    char name[] = "SHEET1";
    ASSERT_EQ(0, ZY_DRAW_create_drawing(name, &info, &drawing));
    const zy_tag_t on_sheet = note();
    EXPECT_EQ(DWG_ask_drawing_view(drawing), TABNOT_note(on_sheet)->view);
    EXPECT_NE(NULL_TAG, TABNOT_note(on_sheet)->view);
}

TEST_F(TabnotTest, TheCodeTableHoldsSeventeenTexts) {
    int texts = 0;
    for (int code = 3500000; code <= 3500030; ++code)
        if (fail_text(code).rfind("NO error text found", 0) != 0) ++texts;
    EXPECT_EQ(17, texts);
    EXPECT_EQ("Invalid template file name.", fail_text(3500022));
}

// --- Locks ---------------------------------------------------------------------

TEST_F(TabnotTest, ContentAndFormatLocksRefuseTheirChangesOnly) {
    const zy_tag_t n = grid(2, 2);
    zy_tag_t s = NULL_TAG, free_row = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_section(n, 0, &s));
    ASSERT_EQ(0, ZY_TABNOT_create_row(5, &free_row));
    const zy_tag_t r = row(n, 0), c = col(n, 0), x = cell(n, 0, 0);
    const ZY_TABNOT_cfw_t cfw{1, 1, 0};
    HOST_TEST_set_tabnot_locks(n, 1, 0);
    const int changes[] = {
        ZY_TABNOT_add_row(n, free_row, 0), ZY_TABNOT_remove_row(r), ZY_TABNOT_remove_column(c),
        ZY_TABNOT_set_row_height(r, 3), ZY_TABNOT_set_column_width(c, 3), ZY_TABNOT_set_cell_text(x, "a"),
        ZY_TABNOT_merge_cells(x, cell(n, 1, 1)), ZY_TABNOT_sort(n),
    };
    for (int rc : changes) EXPECT_EQ(1105050, rc);
    EXPECT_EQ(0, ZY_TABNOT_set_row_head_cfw(r, &cfw));
    EXPECT_EQ(0, ZY_TABNOT_unmerge_cells(x));  // no lock test
    EXPECT_EQ(2, count(ZY_TABNOT_ask_nm_rows, n));
    HOST_TEST_set_tabnot_locks(n, 0, 1);
    EXPECT_EQ(1105051, ZY_TABNOT_set_row_head_cfw(r, &cfw));
    EXPECT_EQ(1105051, ZY_TABNOT_set_column_head_cfw(c, s, &cfw));
    EXPECT_EQ(0, ZY_TABNOT_set_column_width(c, 3));
    EXPECT_EQ(fail_text(1105050), "This is not applicable for tabular note with lock content.");
}

// --- Preferences ------------------------------------------------------------------

TEST_F(TabnotTest, CellPreferenceChecksComeInTheirOrder) {
    const zy_tag_t n = grid(1, 1);
    const zy_tag_t x = cell(n, 0, 0);
    ZY_TABNOT_cell_prefs_t good{};
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(x, &good));
    free_cell_prefs(&good);
    struct Case {
        const char* what;
        void (*bend)(ZY_TABNOT_cell_prefs_t*);
        int want;
    } cases[] = {
        {"fit count 9", [](ZY_TABNOT_cell_prefs_t* p) { p->num_fit_methods = 9; }, 3500007},
        {"fit 0 in use", [](ZY_TABNOT_cell_prefs_t* p) { p->num_fit_methods = 2, p->fit_methods[1] = 0; }, 3500007},
        {"fit 9 in use before a bad height",
         [](ZY_TABNOT_cell_prefs_t* p) { p->fit_methods[0] = 9, p->text_height = 0; }, 3500007},
        {"fit 0 unused", [](ZY_TABNOT_cell_prefs_t* p) { p->num_fit_methods = 0, p->fit_methods[0] = 0; }, 0},
        {"precision", [](ZY_TABNOT_cell_prefs_t* p) { p->precision = -1, p->text_height = 0; }, 3500008},
        {"height 0", [](ZY_TABNOT_cell_prefs_t* p) { p->text_height = 0; }, 3500009},
        {"height NaN", [](ZY_TABNOT_cell_prefs_t* p) { p->text_height = std::nan(""); }, 3500009},
        {"aspect", [](ZY_TABNOT_cell_prefs_t* p) { p->text_aspect_ratio = 0; }, 3500010},
        {"line space", [](ZY_TABNOT_cell_prefs_t* p) { p->line_space_factor = 0; }, 3500011},
        {"char space -0.001", [](ZY_TABNOT_cell_prefs_t* p) { p->character_space_factor = -0.001; }, 3500012},
        {"char space 0", [](ZY_TABNOT_cell_prefs_t* p) { p->character_space_factor = 0; }, 0},
        {"format 25", [](ZY_TABNOT_cell_prefs_t* p) { p->format = 25; }, 3500004},
        {"zero display 3", [](ZY_TABNOT_cell_prefs_t* p) { p->zero_display = 3; }, 3500005},
        {"justification 3", [](ZY_TABNOT_cell_prefs_t* p) { p->vertical_justification = 3; }, 3500006},
        {"density 4", [](ZY_TABNOT_cell_prefs_t* p) { p->text_density = 4; }, 3500013},
        {"border width 4", [](ZY_TABNOT_cell_prefs_t* p) { p->horizontal_border.width = 4; }, 3500013},
        {"not a spreadsheet", [](ZY_TABNOT_cell_prefs_t* p) { p->spreadsheet = 1; }, 1105004},
    };
    for (const Case& c : cases) {
        ZY_TABNOT_cell_prefs_t p = good;
        c.bend(&p);
        const int marks = UNDO_QV_ask_number_of_marks(1);
        EXPECT_EQ(c.want, ZY_TABNOT_set_cell_prefs(x, &p)) << c.what;
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(1)) << c.what;
        ZY_TABNOT_cell_prefs_t back{};
        ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(x, &back));
        if (c.want != 0) {
            EXPECT_EQ(good.text_height, back.text_height) << c.what;
        }
        free_cell_prefs(&back);
    }
}

TEST_F(TabnotTest, PreferencesRoundTripThroughTheirTables) {
    const zy_tag_t n = grid(1, 1);
    const zy_tag_t x = cell(n, 0, 0);
    ZY_TABNOT_cell_prefs_t p{};
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(x, &p));
    free_cell_prefs(&p);
    p.text_density = 0;
    p.horizontal_justification = 2;
    p.format_flag = 7;
    p.cell_flag = 0xA5;
    p.vertical_border = {4, 2, 3};
    const char* texts[4] = {"one", "", "three", "four"};
    for (int i = 0; i < 4; ++i) p.texts[i] = const_cast<char*>(texts[i]);
    ASSERT_EQ(0, ZY_TABNOT_set_cell_prefs(x, &p));
    const TRX::TABNOT_cell* host = TABNOT_cell_of_tag(x);
    EXPECT_EQ(3, host->prefs.text_density);  // public 0 is host 3
    EXPECT_EQ(3, host->prefs.horizontal_justification);
    EXPECT_EQ(2, host->prefs.vertical_border.width);
    ZY_TABNOT_cell_prefs_t back{};
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(x, &back));
    EXPECT_EQ(0, back.text_density);
    EXPECT_EQ(2, back.horizontal_justification);
    EXPECT_EQ(1, back.format_flag);
    EXPECT_EQ(0xA5, back.cell_flag);
    EXPECT_EQ(3, back.vertical_border.width);
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(texts[i], back.texts[i]);
    free_cell_prefs(&back);

    ZY_TABNOT_section_prefs_t s = section_prefs();
    s.border_flag = 7;
    s.continuation_note_display = 3;
    zy_tag_t sec = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_section(n, 0, &sec));
    EXPECT_EQ(3500002, ZY_TABNOT_set_section_prefs(sec, &s));
    s.continuation_note_display = 1;
    s.continuation_note_text = const_cast<char*>("continued");
    struct Enum {
        int* field;
        int bad;
        int want;
    } enums[] = {{&s.header_location, 3, 3500001}, {&s.overflow_direction, 4, 3500002}, {&s.attach_point, 5, 3500003}};
    for (const Enum& e : enums) {
        const int keep = *e.field;
        *e.field = e.bad;
        EXPECT_EQ(e.want, ZY_TABNOT_set_section_prefs(sec, &s));
        *e.field = keep;
    }
    ASSERT_EQ(0, ZY_TABNOT_set_section_prefs(sec, &s));
    ZY_TABNOT_section_prefs_t sb{};
    ASSERT_EQ(0, ZY_TABNOT_ask_section_prefs(sec, &sb));
    EXPECT_EQ(7, sb.border_flag);
    EXPECT_EQ("continued", take(sb.continuation_note_text));
    // The defaults never report their continuation text.
    ASSERT_EQ(0, ZY_TABNOT_set_default_section_prefs(&s));
    ASSERT_EQ(0, ZY_TABNOT_ask_default_section_prefs(&sb));
    EXPECT_EQ(nullptr, sb.continuation_note_text);
    // Head lines: width through the table, the caller's record untouched.
    ZY_TABNOT_cfw_t head{2, 5, 0};
    ASSERT_EQ(0, ZY_TABNOT_set_row_head_cfw(row(n, 0), &head));
    EXPECT_EQ(0, head.width);
    EXPECT_EQ(3, TABNOT_row_of_tag(row(n, 0))->head.width);
    ZY_TABNOT_cfw_t hb{};
    ASSERT_EQ(0, ZY_TABNOT_ask_row_head_cfw(row(n, 0), &hb));
    EXPECT_EQ(2, hb.color);
    EXPECT_EQ(0, hb.width);
    head.width = 4;
    EXPECT_EQ(3500013, ZY_TABNOT_set_column_head_cfw(col(n, 0), sec, &head));
    EXPECT_EQ(1105005, ZY_TABNOT_ask_row_head_cfw(row(n, 0), nullptr));
    EXPECT_EQ(fail_text(3500008).rfind("NO error text found", 0), 0u);
}

// --- Layout ------------------------------------------------------------------------

TEST_F(TabnotTest, ThirtyRowsFillThreeSectionsInEachOverflowDirection) {
    // 30 rows of 5 in sections 50 high: ten rows each; columns 20 + 30.
    struct Case {
        int direction;
        double left[3], top[3];
    } cases[] = {
        {1, {100, 160, 220}, {200, 200, 200}},
        {2, {100, 40, -20}, {200, 200, 200}},
        {3, {100, 100, 100}, {200, 140, 80}},
    };
    for (const Case& c : cases) {
        const ZY_TABNOT_section_prefs_t p = section_prefs(0, 50, c.direction, 10, 1);
        const double origin[3] = {100, 200, 0};
        zy_tag_t n = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_create(&p, origin, &n));
        for (double w : {20.0, 30.0}) {
            zy_tag_t k = NULL_TAG;
            ASSERT_EQ(0, ZY_TABNOT_create_column(w, &k));
            ASSERT_EQ(0, ZY_TABNOT_add_column(n, k, -1));
        }
        ASSERT_EQ(0, ZY_TABNOT_enable_automatic_update(0));
        for (int r = 0; r < 30; ++r) {
            zy_tag_t x = NULL_TAG;
            ASSERT_EQ(0, ZY_TABNOT_create_row(5, &x));
            ASSERT_EQ(0, ZY_TABNOT_add_row(n, x, -1));
        }
        EXPECT_EQ(1, count(ZY_TABNOT_ask_nm_sections, n));  // not yet laid out
        ASSERT_EQ(0, ZY_TABNOT_update(n));
        ASSERT_EQ(0, ZY_TABNOT_enable_automatic_update(1));
        ASSERT_EQ(3, count(ZY_TABNOT_ask_nm_sections, n)) << c.direction;
        for (int s = 0; s < 3; ++s) {
            zy_tag_t sec = NULL_TAG;
            ASSERT_EQ(0, ZY_TABNOT_ask_nth_section(n, s, &sec));
            EXPECT_EQ(10, count(ZY_TABNOT_ask_nm_rows_in_section, sec));
            const TRX::TABNOT_section* hs = TABNOT_section_of_tag(sec);
            EXPECT_NEAR(c.left[s], hs->box[0], 1e-9) << c.direction << " " << s;
            EXPECT_NEAR(c.top[s], hs->box[3], 1e-9) << c.direction << " " << s;
            EXPECT_NEAR(50, hs->box[3] - hs->box[1], 1e-9);
            EXPECT_NEAR(50, hs->box[2] - hs->box[0], 1e-9);
        }
        zy_tag_t sec = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_ask_section_of_row(row(n, 25), &sec));
        zy_tag_t third = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_ask_nth_section(n, 2, &third));
        EXPECT_EQ(third, sec);
    }
}

TEST_F(TabnotTest, AttachPointsPutTheirCornerAtTheOriginAndHeadersRepeat) {
    for (int attach = 1; attach <= 4; ++attach) {
        const ZY_TABNOT_section_prefs_t p = section_prefs(1, 20, 3, 5, attach);
        const double origin[3] = {10, 10, 0};
        zy_tag_t n = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_create(&p, origin, &n));
        zy_tag_t k = NULL_TAG, h = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_create_column(40, &k));
        ASSERT_EQ(0, ZY_TABNOT_add_column(n, k, -1));
        ASSERT_EQ(0, ZY_TABNOT_create_row(8, &h));
        ASSERT_EQ(0, ZY_TABNOT_add_header_row(n, h, 0));
        for (int r = 0; r < 4; ++r) {
            zy_tag_t x = NULL_TAG;
            ASSERT_EQ(0, ZY_TABNOT_create_row(6, &x));
            ASSERT_EQ(0, ZY_TABNOT_add_row(n, x, -1));
        }
        // Header 8 + two rows of 6 fit 20; the four rows take two sections.
        ASSERT_EQ(2, count(ZY_TABNOT_ask_nm_sections, n)) << attach;
        zy_tag_t sec = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_ask_nth_section(n, 0, &sec));
        const double* b = TABNOT_section_of_tag(sec)->box;
        const double cx = attach == 2 || attach == 4 ? b[2] : b[0];
        const double cy = attach == 3 || attach == 4 ? b[1] : b[3];
        EXPECT_NEAR(10, cx, 1e-9) << attach;
        EXPECT_NEAR(10, cy, 1e-9) << attach;
        EXPECT_NEAR(20, b[3] - b[1], 1e-9);
        // The header's cell has a place in each section's layout.
        zy_tag_t hc = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(h, k, &hc));
        ASSERT_EQ(0, ZY_TABNOT_set_cell_text(hc, "HEAD"));
        int heads = 0;
        for (const TABNOT_text_s& t : TABNOT_ask_layout(n).texts) heads += t.text == "HEAD";
        EXPECT_EQ(2, heads) << attach;
    }
}

TEST_F(TabnotTest, FitMethodsGrowTheRowAndTheColumn) {
    const zy_tag_t n = grid(1, 2, 2, 10);
    const zy_tag_t x = cell(n, 0, 0);
    ZY_TABNOT_cell_prefs_t p{};
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(x, &p));
    free_cell_prefs(&p);
    p.text_height = 3.5;
    p.num_fit_methods = 2;
    p.fit_methods[0] = 1;  // wrap at the width
    p.fit_methods[1] = 3;  // grow the row to the lines
    ASSERT_EQ(0, ZY_TABNOT_set_cell_prefs(x, &p));
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(x, "AB CD EF"));
    double h = 0;
    ASSERT_EQ(0, ZY_TABNOT_ask_row_height(row(n, 0), &h));
    // Two characters take 2 * 3.5 (5/7 + 1/7) less the last gap: 5.5; a
    // line of 7.25 with its margins (0.875 each) fits 10, "AB CD" does
    // not: three lines, 3.5 + 2 * 7 + 1.75 high.
    EXPECT_NEAR(3.5 + 14 + 1.75, h, 1e-9);
    EXPECT_EQ(3, TABNOT_ask_text_position(x).lines);
    p.num_fit_methods = 1;
    p.fit_methods[0] = 4;  // grow the column to the text
    const zy_tag_t y = cell(n, 0, 1);
    ASSERT_EQ(0, ZY_TABNOT_set_cell_prefs(y, &p));
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(y, "ABCDEFGHIJ"));
    double w = 0;
    ASSERT_EQ(0, ZY_TABNOT_ask_column_width(col(n, 1), &w));
    EXPECT_NEAR(10 * 3.5 * 6 / 7 - 3.5 / 7 + 1.75, w, 1e-9);
}

// --- Merging ----------------------------------------------------------------------

TEST_F(TabnotTest, MergeEitherWayRoundGivesOneRegionAndItsInfoInOrder) {
    const zy_tag_t n = grid(3, 3);
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell(n, 0, 0), "TITLE"));
    ASSERT_EQ(0, ZY_TABNOT_merge_cells(cell(n, 1, 2), cell(n, 0, 0)));
    zy_tag_t m[4];
    ASSERT_EQ(0, ZY_TABNOT_ask_merge_info(cell(n, 1, 1), &m[0], &m[1], &m[2], &m[3]));
    EXPECT_EQ(row(n, 0), m[0]);
    EXPECT_EQ(col(n, 0), m[1]);
    EXPECT_EQ(row(n, 1), m[2]);
    EXPECT_EQ(col(n, 2), m[3]);
    // One box with the top-left cell's text, the width of three columns.
    int titles = 0;
    for (const TABNOT_text_s& t : TABNOT_ask_layout(n).texts)
        if (t.text == "TITLE") ++titles;
    EXPECT_EQ(1, titles);
    const TABNOT_text_position_s pos = TABNOT_ask_text_position(cell(n, 0, 0));
    EXPECT_NEAR(60, pos.box[2] - pos.box[0], 1e-9);
    EXPECT_NEAR(10, pos.box[3] - pos.box[1], 1e-9);
    // Over a merged region, across header and body rows: refused, nothing merged.
    EXPECT_EQ(1, ZY_TABNOT_merge_cells(cell(n, 2, 2), cell(n, 1, 1)));
    zy_tag_t h = NULL_TAG, hc = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_create_row(5, &h));
    ASSERT_EQ(0, ZY_TABNOT_add_header_row(n, h, 0));
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(h, col(n, 0), &hc));
    EXPECT_EQ(1, ZY_TABNOT_merge_cells(hc, cell(n, 2, 0)));
    ASSERT_EQ(0, ZY_TABNOT_ask_merge_info(hc, &m[0], &m[1], &m[2], &m[3]));
    EXPECT_EQ(NULL_TAG, m[0]);
    // A cell with itself merges; unmerge splits the whole region.
    EXPECT_EQ(0, ZY_TABNOT_merge_cells(cell(n, 2, 2), cell(n, 2, 2)));
    ASSERT_EQ(0, ZY_TABNOT_unmerge_cells(cell(n, 1, 2)));
    ASSERT_EQ(0, ZY_TABNOT_ask_merge_info(cell(n, 0, 0), &m[0], &m[1], &m[2], &m[3]));
    EXPECT_EQ(NULL_TAG, m[0]);
    EXPECT_EQ(NULL_TAG, m[3]);
}

// --- Sorting ------------------------------------------------------------------------

TEST_F(TabnotTest, SortIsStableByPriorityWithNumbersAndTexts) {
    const zy_tag_t n = grid(6, 2);
    const char* keys[] = {"10", "9", "b", "10", "a", "9.5"};
    const char* ids[] = {"r0", "r1", "r2", "r3", "r4", "r5"};
    for (int r = 0; r < 6; ++r) {
        ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell(n, r, 0), keys[r]));
        ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell(n, r, 1), ids[r]));
    }
    const ZY_TABNOT_sort_data_t primary{1, 1};
    ASSERT_EQ(0, ZY_TABNOT_set_column_sort_data(col(n, 0), &primary));
    const int marks = UNDO_QV_ask_number_of_marks(1);
    ASSERT_EQ(0, ZY_TABNOT_sort(n));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(1));
    // Numbers as numbers, texts bytewise ("10" < "a" as bytes), ties kept.
    EXPECT_EQ((std::vector<std::string>{"r1", "r5", "r0", "r3", "r4", "r2"}), column_texts(n, 1));
    // Descending primary, then a secondary key descending.
    const ZY_TABNOT_sort_data_t down{1, 0}, second{2, 0};
    ASSERT_EQ(0, ZY_TABNOT_set_column_sort_data(col(n, 0), &down));
    ASSERT_EQ(0, ZY_TABNOT_set_column_sort_data(col(n, 1), &second));
    ASSERT_EQ(0, ZY_TABNOT_sort(n));
    EXPECT_EQ((std::vector<std::string>{"r2", "r4", "r3", "r0", "r5", "r1"}), column_texts(n, 1));
    ZY_TABNOT_sort_data_t back{};
    const ZY_TABNOT_sort_data_t odd{7, -3};
    ASSERT_EQ(0, ZY_TABNOT_set_column_sort_data(col(n, 1), &odd));
    ASSERT_EQ(0, ZY_TABNOT_ask_column_sort_data(col(n, 1), &back));
    EXPECT_EQ(7, back.priority);
    EXPECT_EQ(-3, back.ascending);
}

// --- References ---------------------------------------------------------------------

TEST_F(TabnotTest, AnAttributeReferenceFollowsItsEditAtTheUpdate) {
    const zy_tag_t n = grid(1, 1);
    const zy_tag_t x = cell(n, 0, 0);
    ASSERT_EQ(0, assign_title(part_, "Bracket"));
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(x, "Part: <w$=@TITLE>"));
    EXPECT_EQ("Part: Bracket", text(x));
    EXPECT_EQ("Part: <w$=@TITLE>", text(x, false));
    ASSERT_EQ(0, ZY_TABNOT_enable_automatic_update(0));
    ASSERT_EQ(0, assign_title(part_, "Hinge"));
    EXPECT_EQ("Part: Bracket", text(x));  // not before the update
    EXPECT_TRUE(TABNOT_is_logged(n));
    ASSERT_EQ(0, ZY_TABNOT_update(n));
    EXPECT_EQ("Part: Hinge", text(x));
    ASSERT_EQ(0, ZY_TABNOT_enable_automatic_update(1));
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(x, "<w$=@NOPE>"));
    EXPECT_EQ("#NOPE?", text(x));
    EXPECT_TRUE(TABNOT_cell_of_tag(x)->unresolved);
}

TEST_F(TabnotTest, ASpreadsheetCellShowsItsSourceAndFollowsItsEdit) {
    const zy_tag_t n = grid(2, 2);
    const tag_t book = XS_create_spreadsheet_entity(part_, "costs", XS_subtype_workbook);
    auto* s = XS_spreadsheet(book);
    XS_sheet sheet;
    sheet.name = "Sheet1";
    XS_cell c;
    c.row = 2;
    c.column = 1;
    c.is_number = true;
    c.number = 12.5;
    sheet.cells.push_back(c);
    OM_note_modify(s);
    s->workbook.push_back(sheet);
    const zy_tag_t x = cell(n, 1, 0);
    struct Bad {
        int sheet, row, col, want;
    } bad[] = {{1, 2, 1, 1105005}, {0, -1, 1, 1105006}, {0, 2, XS_max_columns, 1105007}};
    for (const Bad& b : bad) EXPECT_EQ(b.want, ZY_TABNOT_import_spreadsheet_cell(book, b.sheet, b.row, b.col, x));
    EXPECT_EQ(x, cell(n, 1, 0));
    EXPECT_EQ(1105013, ZY_TABNOT_import_spreadsheet_cell(book, 0, 2, 1, NULL_TAG));
    ASSERT_EQ(0, ZY_TABNOT_import_spreadsheet_cell(book, 0, 2, 1, x));
    const zy_tag_t ss = cell(n, 1, 0);
    EXPECT_NE(x, ss);
    EXPECT_EQ("12.5", text(ss));
    ZY_TABNOT_cell_prefs_t p{};
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(ss, &p));
    EXPECT_EQ(book, p.spreadsheet);
    EXPECT_EQ(2, p.spreadsheet_cell[1]);
    free_cell_prefs(&p);
    // An edit of the spreadsheet logs the note; the update shows the value.
    OM_note_modify(s);
    s->workbook[0].cells[0].number = 40;
    ASSERT_EQ(0, ZY_TABNOT_update(n));
    EXPECT_EQ("40", text(ss));
    ASSERT_EQ(0, ZY_TABNOT_convert_to_non_spreadsheet_tabnote(n));
    const zy_tag_t plain = cell(n, 1, 0);
    EXPECT_EQ(nullptr, OM_cast<TRX::TABNOT_ss_cell>(TAG_ask_pointer_of_tag(plain)));
    EXPECT_EQ("40", text(plain, false));
}

// --- Undo and reopening ---------------------------------------------------------------

TEST_F(TabnotTest, UndoTakesEachChangeBack) {
    const zy_tag_t n = grid(2, 2);
    const zy_tag_t x = cell(n, 0, 0);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(x, "changed"));
    ASSERT_EQ(0, ZY_TABNOT_set_row_height(row(n, 1), 9));
    ASSERT_EQ(0, ZY_TABNOT_merge_cells(x, cell(n, 1, 1)));
    ASSERT_EQ(0, ZY_TABNOT_remove_column(col(n, 1)));
    EXPECT_EQ(1, count(ZY_TABNOT_ask_nm_columns, n));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(2, count(ZY_TABNOT_ask_nm_columns, n));
    EXPECT_EQ("", text(x, false));
    double h = 0;
    ASSERT_EQ(0, ZY_TABNOT_ask_row_height(row(n, 1), &h));
    EXPECT_EQ(5, h);
    zy_tag_t m[4];
    ASSERT_EQ(0, ZY_TABNOT_ask_merge_info(x, &m[0], &m[1], &m[2], &m[3]));
    EXPECT_EQ(NULL_TAG, m[0]);
}

TEST_F(TabnotTest, ReopeningKeepsTextsLayoutAndMerges) {
    const zy_tag_t n = grid(3, 2);
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell(n, 0, 0), "Title block"));
    ASSERT_EQ(0, ZY_TABNOT_merge_cells(cell(n, 0, 0), cell(n, 0, 1)));
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell(n, 2, 1), "42"));
    const TABNOT_layout_s before = TABNOT_ask_layout(n);
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> notes = objects_of_type(ZY_tabular_note_type, ZY_tabular_note_subtype);
    ASSERT_EQ(1u, notes.size());
    const zy_tag_t m = notes[0];
    EXPECT_EQ(3, count(ZY_TABNOT_ask_nm_rows, m));
    EXPECT_EQ("Title block", text(cell(m, 0, 0)));
    EXPECT_EQ("42", text(cell(m, 2, 1), false));
    zy_tag_t info[4];
    ASSERT_EQ(0, ZY_TABNOT_ask_merge_info(cell(m, 0, 1), &info[0], &info[1], &info[2], &info[3]));
    EXPECT_EQ(col(m, 1), info[3]);
    const TABNOT_layout_s& after = TABNOT_ask_layout(m);
    ASSERT_EQ(before.texts.size(), after.texts.size());
    ASSERT_EQ(before.lines.size(), after.lines.size());
    for (size_t i = 0; i < before.texts.size(); ++i) {
        EXPECT_EQ(before.texts[i].text, after.texts[i].text);
        EXPECT_EQ(before.texts[i].x, after.texts[i].x);
        EXPECT_EQ(cell(m, 0, 0), after.texts[0].cell);
    }
}

TEST_F(TabnotTest, TemplatesCopyTheirFirstNoteAndCloseAgain) {
    const zy_tag_t n = grid(2, 2);
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell(n, 1, 1), "from the template"));
    const std::string file = path("part.prt");
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("work.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(0, ZY_PART_close(part_, 0, 0));
    part_ = other;
    const int parts = ZY_PART_ask_num_parts();
    const double origin[3] = {5, 5, 0};
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_create_from_template(file.c_str(), origin, &made));
    EXPECT_EQ("from the template", text(cell(made, 1, 1)));
    EXPECT_EQ(other, OM_cast<TRX::TABNOT>(TAG_ask_pointer_of_tag(made))->OwningPart());
    EXPECT_EQ(parts, ZY_PART_ask_num_parts());  // the template is closed again
    const std::string text_file = path("notes.txt");
    FILE* f = std::fopen(text_file.c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fputs("not a part", f);
    std::fclose(f);
    struct Bad {
        std::string name;
        int want;
    } bad[] = {{path("none.prt"), 1105012}, {dir_.path(), 1105012}, {text_file, 1105012}};
    for (const Bad& b : bad) EXPECT_EQ(b.want, ZY_TABNOT_create_from_template(b.name.c_str(), origin, &made)) << b.name;
    EXPECT_EQ(1105004, ZY_TABNOT_create_from_template(nullptr, origin, &made));
}

// --- Units -------------------------------------------------------------------------

// A table made with the default section and cell settings is lettered at the
// sheet's size, as a note of the same sheet: on an inch part's B sheet and
// on a millimetre part's A3 sheet, the plotted cell text is the note's
// height within 1 % (and its rows hold it).  A default set in a part of one
// kind of units leaves the other kind's as they were.
class TabnotUnitsTest : public PartDirTest {
protected:
    void TearDown() override {
        ZY_PART_close_all();
        PartDirTest::TearDown();
    }
};

TEST_F(TabnotUnitsTest, DefaultCellTextIsTheSheetsNoteHeightInEitherUnits) {
    struct Case {
        const char* name;
        int units, size_state, size_code;
        double width, height;  // of the columns and rows, in the part's units
        double note_mm;        // the note's height on the plot
    } cases[] = {
        {"inch", ZY_PART_ENGLISH, ZY_DRAW_ENGLISH_SIZE, 2, 1.25, 0.3, 3.175},
        {"mm", ZY_PART_METRIC, ZY_DRAW_METRIC_SIZE, 2, 30, 8, 3.5},
    };
    zy_tag_t parts[2] = {NULL_TAG, NULL_TAG};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        zy_tag_t& part = parts[&k - cases];
        zy_tag_t dwg = NULL_TAG, note = NULL_TAG, tn = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path(std::string(k.name) + ".prt").c_str(), k.units, &part));
        ZY_DRAW_info_t info{};
        info.size_state = k.size_state;
        info.size.size_code = k.size_code;
        info.drawing_scale = 1;
        info.units = k.units;
        info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
        char sheet[] = "SHEET1";
        ASSERT_EQ(0, ZY_DRAW_create_drawing(sheet, &info, &dwg));
        char line[] = "NOTE: BREAK SHARP EDGES";
        char* lines[1] = {line};
        double at[3] = {1, 1, 0};
        ASSERT_EQ(0, ZY_DRF_create_note(1, lines, at, 0, &note));
        ZY_TABNOT_section_prefs_t sp{};
        ASSERT_EQ(0, ZY_TABNOT_ask_default_section_prefs(&sp));
        const double origin[3] = {k.width * 8, k.height * 12, 0};
        ASSERT_EQ(0, ZY_TABNOT_create(&sp, origin, &tn));
        zy_tag_t row = NULL_TAG, cols[2] = {NULL_TAG, NULL_TAG}, c = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_create_row(k.height, &row));
        ASSERT_EQ(0, ZY_TABNOT_add_row(tn, row, -1));
        const char* texts[2] = {"ITEM", "PLATE"};
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(0, ZY_TABNOT_create_column(k.width, &cols[i]));
            ASSERT_EQ(0, ZY_TABNOT_add_column(tn, cols[i], -1));
            ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(row, cols[i], &c));
            ASSERT_EQ(0, ZY_TABNOT_set_cell_text(c, texts[i]));
        }
        ASSERT_EQ(0, ZY_TABNOT_update(tn));
        double row_height = 0;
        ASSERT_EQ(0, ZY_TABNOT_ask_row_height(row, &row_height));
        EXPECT_NEAR(k.height, row_height, 1e-9) << "one line fits the row as made";

        const std::string cgm = path(std::string(k.name) + ".cgm");
        ASSERT_EQ(0, ZY_CGM_export_cgm(dwg, nullptr, cgm.c_str()));
        CGM_metafile_s m;
        std::string why;
        ASSERT_EQ(0, CGM_read_file(cgm, &m, &why)) << why;
        ASSERT_FALSE(m.pictures.empty());
        double note_h = 0;
        std::vector<double> cell_h;
        for (const PLOT_item_s& it : m.pictures[0].list.items) {
            if (it.kind != PLOT_item_text) continue;
            if (it.text.find("BREAK") != std::string::npos) note_h = it.height;
            if (it.text == "ITEM" || it.text == "PLATE") cell_h.push_back(it.height);
        }
        EXPECT_NEAR(k.note_mm, note_h, 0.01);
        ASSERT_EQ(2u, cell_h.size());
        for (double h : cell_h) EXPECT_NEAR(note_h, h, 0.01 * note_h);
    }

    // Each kind of units keeps its own defaults.
    ZY_TABNOT_cell_prefs_t inch{}, mm{};
    ASSERT_EQ(0, ZY_PART_set_display_part(parts[0]));
    ASSERT_EQ(0, ZY_TABNOT_ask_default_cell_prefs(&inch));
    EXPECT_DOUBLE_EQ(0.125, inch.text_height);
    inch.text_height = 0.2;
    ASSERT_EQ(0, ZY_TABNOT_set_default_cell_prefs(&inch));
    free_cell_prefs(&inch);
    ASSERT_EQ(0, ZY_PART_set_display_part(parts[1]));
    ASSERT_EQ(0, ZY_TABNOT_ask_default_cell_prefs(&mm));
    EXPECT_DOUBLE_EQ(3.5, mm.text_height);
    free_cell_prefs(&mm);
    ASSERT_EQ(0, ZY_PART_set_display_part(parts[0]));
    ASSERT_EQ(0, ZY_TABNOT_ask_default_cell_prefs(&inch));
    EXPECT_DOUBLE_EQ(0.2, inch.text_height);
    free_cell_prefs(&inch);
}

}  // namespace zyt_tabnot_test
