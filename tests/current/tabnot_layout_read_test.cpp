// A run of changes to a tabular note with automatic update on owes the note
// one layout, made when something reads it.  Each row of the table is a
// reader of what the layout gives (cell positions, laid-out sizes,
// evaluated texts, sections, the older calls' layout entries, the stored
// layout, the saved file): read first after the changes, it gives what it
// gives after an explicit update, and not what it gave before them.  Undo
// of the run takes everything back.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "host/table/table.h"
#include "part_fixture.h"
#include "zy_attr.h"
#include "zy_draw_tabnot.h"
#include "zy_tabnot.h"
#include "zy_undo.h"

namespace zyt_tabnot_layout_read_test {

std::string layout_read_num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

class TabnotLayoutReadTest;

struct LayoutReader {
    const char* what;
    // What the reader sees of the note (which it may replace: a reopened one).
    std::function<std::string(TabnotLayoutReadTest&, zy_tag_t* note)> read;
};

void PrintTo(const LayoutReader& r, std::ostream* os) { *os << r.what; }

class TabnotLayoutReadTest : public NewPartTest {
public:
    using NewPartTest::objects_of_type;
    using NewPartTest::reopen;
    zy_tag_t nth(int (*fn)(zy_tag_t, int, zy_tag_t*), zy_tag_t owner, int i) {
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, fn(owner, i, &t));
        return t;
    }
    zy_tag_t cell(zy_tag_t note, int r, int c) {
        zy_tag_t x = NULL_TAG;
        EXPECT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(nth(ZY_TABNOT_ask_nth_row, note, r),
                                                   nth(ZY_TABNOT_ask_nth_column, note, c), &x));
        return x;
    }
    // A note of two rows 5 high and two columns 10 wide in sections at most
    // 20 high, the part's TITLE set.
    zy_tag_t make_note() {
        ZY_ATTR_value_t v{};
        v.type = 5;
        v.value.string = const_cast<char*>("Bracket");
        EXPECT_EQ(0, ZY_ATTR_assign(part_, "TITLE", v));
        ZY_TABNOT_section_prefs_t p{};
        p.header_location = 1;
        p.header_value = 20;
        p.overflow_direction = 1;
        p.overflow_value = 10;
        p.attach_point = 1;
        p.border_width = 0.5;
        const double origin[3] = {0, 0, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_TABNOT_create(&p, origin, &n));
        for (int c = 0; c < 2; ++c) {
            zy_tag_t col = NULL_TAG;
            EXPECT_EQ(0, ZY_TABNOT_create_column(10, &col));
            EXPECT_EQ(0, ZY_TABNOT_add_column(n, col, -1));
        }
        add_rows(n, 2);
        return n;
    }
    void add_rows(zy_tag_t n, int count) {
        for (int r = 0; r < count; ++r) {
            zy_tag_t row = NULL_TAG;
            EXPECT_EQ(0, ZY_TABNOT_create_row(5, &row));
            EXPECT_EQ(0, ZY_TABNOT_add_row(n, row, -1));
        }
    }
    void fit(zy_tag_t cell, std::initializer_list<int> methods) {
        ZY_TABNOT_cell_prefs_t p{};
        ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(cell, &p));
        for (char*& t : p.texts) {
            ZY_free(t);
            t = nullptr;
        }
        p.num_fit_methods = static_cast<int>(methods.size());
        int i = 0;
        for (int m : methods) p.fit_methods[i++] = m;
        ASSERT_EQ(0, ZY_TABNOT_set_cell_prefs(cell, &p));
    }
    // The run of changes: rows added, a text that grows its row, one that
    // grows its column, one that reads the part's attribute.
    void change(zy_tag_t n) {
        add_rows(n, 4);
        fit(cell(n, 0, 0), {1, 3});
        ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell(n, 0, 0), "AB CD EF"));
        fit(cell(n, 1, 1), {4});
        ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell(n, 1, 1), "ABCDEFGHIJ"));
        ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell(n, 1, 0), "<w$=@TITLE>"));
    }
};

std::string layout_read_position(TabnotLayoutReadTest& t, zy_tag_t* n) {
    ZY_TABNOT_text_position_t pos{};
    EXPECT_EQ(0, ZY_TABNOT_ask_cell_text_position(t.cell(*n, 1, 1), &pos));
    return layout_read_num(pos.x) + " " + layout_read_num(pos.y);
}
std::string layout_read_evaluated(TabnotLayoutReadTest& t, zy_tag_t* n) {
    char* s = nullptr;
    EXPECT_EQ(0, ZY_TABNOT_ask_evaluated_cell_text(t.cell(*n, 1, 0), &s));
    std::string out = s ? s : "<null>";
    ZY_free(s);
    return out;
}
std::string layout_read_row_height(TabnotLayoutReadTest& t, zy_tag_t* n) {
    double h = 0;
    EXPECT_EQ(0, ZY_TABNOT_ask_row_height(t.nth(ZY_TABNOT_ask_nth_row, *n, 0), &h));
    return layout_read_num(h);
}
std::string layout_read_column_width(TabnotLayoutReadTest& t, zy_tag_t* n) {
    double w = 0;
    EXPECT_EQ(0, ZY_TABNOT_ask_column_width(t.nth(ZY_TABNOT_ask_nth_column, *n, 1), &w));
    return layout_read_num(w);
}
std::string layout_read_sections(TabnotLayoutReadTest&, zy_tag_t* n) {
    int count = 0;
    EXPECT_EQ(0, ZY_TABNOT_ask_nm_sections(*n, &count));
    return std::to_string(count);
}
std::string layout_read_section_of_row(TabnotLayoutReadTest& t, zy_tag_t* n) {
    zy_tag_t s = NULL_TAG;
    EXPECT_EQ(0, ZY_TABNOT_ask_section_of_row(t.nth(ZY_TABNOT_ask_nth_row, *n, 1), &s));
    for (int i = 0; s != NULL_TAG && i < 100; ++i)
        if (t.nth(ZY_TABNOT_ask_nth_section, *n, i) == s) return "section " + std::to_string(i);
    return "none";
}
std::string layout_read_rows_in_section(TabnotLayoutReadTest& t, zy_tag_t* n) {
    int count = 0;
    EXPECT_EQ(0, ZY_TABNOT_ask_nm_rows_in_section(t.nth(ZY_TABNOT_ask_nth_section, *n, 0), &count));
    return std::to_string(count);
}
std::string layout_read_older_entries(TabnotLayoutReadTest&, zy_tag_t* n) {
    ZY_DRAW_tabnot_params_t q{};
    ZY_DRAW_tabnot_layout_t layout{};
    EXPECT_EQ(0, ZY_DRAW_ask_tabular_note_params(*n, &q, &layout));
    std::string out = std::to_string(layout.num_entries);
    // Each entry: four words, then the box as doubles (x, y, width, height).
    for (int i = 0; i < layout.num_entries; ++i) {
        const double* box = reinterpret_cast<const double*>(layout.entries + 12 * i + 4);
        out += " " + layout_read_num(box[0]) + "," + layout_read_num(box[1]) + "," + layout_read_num(box[2]);
    }
    ZY_free(layout.entries);
    return out;
}
std::string layout_read_host_layout(TabnotLayoutReadTest&, zy_tag_t* n) {
    const TABNOT_layout_s& l = TABNOT_ask_layout(*n);
    std::string out = std::to_string(l.lines.size()) + " lines";
    for (const TABNOT_text_s& x : l.texts) out += " " + x.text + "@" + layout_read_num(x.x) + "," + layout_read_num(x.y);
    return out;
}
std::string layout_read_reopened(TabnotLayoutReadTest& t, zy_tag_t* n) {
    EXPECT_NE(NULL_TAG, t.reopen());
    const std::vector<tag_t> notes = t.objects_of_type(ZY_tabular_note_type, ZY_tabular_note_subtype);
    EXPECT_EQ(1u, notes.size());
    if (notes.size() != 1) return "no note";
    *n = notes[0];
    // The stored layout as read from the file (nothing laid out since).
    return layout_read_host_layout(t, n);
}

class TabnotLayoutReaders : public TabnotLayoutReadTest, public ::testing::WithParamInterface<LayoutReader> {};

TEST_P(TabnotLayoutReaders, SeeTheLayoutOfEveryChangeBeforeThem) {
    const LayoutReader& reader = GetParam();
    zy_tag_t n = make_note();
    const std::string before = reader.read(*this, &n);
    change(n);
    const std::string first = reader.read(*this, &n);
    EXPECT_NE(before, first);
    ASSERT_EQ(0, ZY_TABNOT_update(n));
    EXPECT_EQ(reader.read(*this, &n), first);
}

const LayoutReader kLayoutReaders[] = {
    {"a cell's text position", layout_read_position},
    {"an evaluated text", layout_read_evaluated},
    {"a row's height", layout_read_row_height},
    {"a column's width", layout_read_column_width},
    {"the number of sections", layout_read_sections},
    {"the section of a row", layout_read_section_of_row},
    {"the rows in a section", layout_read_rows_in_section},
    {"the older calls' layout entries", layout_read_older_entries},
    {"the host's stored layout", layout_read_host_layout},
    {"the layout saved in the file", layout_read_reopened},
};

INSTANTIATE_TEST_SUITE_P(Readers, TabnotLayoutReaders, ::testing::ValuesIn(kLayoutReaders),
                         [](const ::testing::TestParamInfo<LayoutReader>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Undo to a mark set before the run takes the changes and their layout
// back, whether or not anything read the note in between.
TEST_F(TabnotLayoutReadTest, UndoOfARunGivesBackTheEarlierLayout) {
    for (bool read_between : {false, true}) {
        SCOPED_TRACE(read_between ? "read before the undo" : "nothing read before the undo");
        zy_tag_t n = make_note();
        const std::string position = layout_read_position(*this, &n), sections = layout_read_sections(*this, &n),
                          layout = layout_read_host_layout(*this, &n);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "run", &mark));
        change(n);
        if (read_between) {
            EXPECT_NE(sections, layout_read_sections(*this, &n));
        }
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        EXPECT_EQ(position, layout_read_position(*this, &n));
        EXPECT_EQ(sections, layout_read_sections(*this, &n));
        EXPECT_EQ(layout, layout_read_host_layout(*this, &n));
    }
}

}  // namespace zyt_tabnot_layout_read_test
