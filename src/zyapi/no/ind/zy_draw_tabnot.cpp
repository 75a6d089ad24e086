// The drawing module's older tabular-note calls: a note as a grid of
// numbered rows and columns, its parameter record, cells read and written
// by number, row heights and column widths.  They keep a record of seven
// words on each note (title row and column, five line flags).
//
// Frame: trace hooks and the handler, no initialisation check
// (ZY_NO_INIT_CHECK), no undo marks.  Every null argument gives its
// position code; the tag must be a note or a section of one (3500014).
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/defaults/defaults.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/table/table.h"
#include "host/text/text.h"
#include "host/update/update.h"
#include "zy_draw_tabnot.h"
#include "zy_tabnot_internal.h"

namespace {
namespace tn = zy::tabnot;

constexpr int kDtInvalidCell = 1405081;
// The most rows or columns one call may add to a note (a number far
// outside the note is refused with its position code).
constexpr long kDtMaxGrowth = 10000;

// The seven words: title row, title column, lines, row lines, column
// lines, first row line, first column line.
struct DtRecord {
    int title_row = -1, title_col = -1;
    bool flags[5] = {true, true, true, true, true};
};

tag_t dt_note(tag_t tag) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    if (auto* s = OM_cast<TRX::TABNOT_section>(o)) return s->note;
    if (OM_cast<TRX::TABNOT>(o)) return tag;
    tn::raise(__LINE__, TABNOT_ERR_not_note, "Invalid tabular note tag");
}

DtRecord dt_record(tag_t note) {
    const std::vector<int> words = TABNOT_ask_note_record(note);
    DtRecord r;
    if (words.size() < 7) return r;
    r.title_row = words[0];
    r.title_col = words[1];
    for (int i = 0; i < 5; ++i) r.flags[i] = words[2 + i] == 1;
    return r;
}

void dt_write_record(tag_t note, const DtRecord& r) {
    std::vector<int> words = {r.title_row, r.title_col};
    for (bool f : r.flags) words.push_back(f ? 1 : 0);
    TABNOT_set_note_record(note, words);
}

struct DtGrid {
    TRX::TABNOT* note;
    int first_row, first_col, rows, cols;
};
DtGrid dt_grid(tag_t note) {
    TRX::TABNOT* n = TABNOT_note(note);
    return {n, n->first_row_number, n->first_col_number, static_cast<int>(n->rows.size()),
            static_cast<int>(n->cols.size())};
}

// -1 the first number, -2 the last.
long dt_resolve(int number, int first, int count) {
    if (number == -1) return first;
    if (number == -2) return static_cast<long>(first) + count - 1;
    return number;
}

// Body row and column indexes of a pair of numbers (may lie outside).
void dt_indexes(tag_t note, int row, int col, long* r, long* c) {
    const DtGrid g = dt_grid(note);
    const DtRecord rec = dt_record(note);
    if (rec.title_row != -1 && row == rec.title_row && col == rec.title_col) {
        *r = static_cast<long>(row) - g.first_row;
        *c = static_cast<long>(col) - g.first_col;
        return;
    }
    *r = dt_resolve(row, g.first_row, g.rows) - g.first_row + (rec.title_row != -1 ? 1 : 0);
    *c = dt_resolve(col, g.first_col, g.cols) - g.first_col;
}

tag_t dt_cell(tag_t note, int row, int col) {
    long r = 0, c = 0;
    dt_indexes(note, row, col, &r, &c);
    const DtGrid g = dt_grid(note);
    if (r < 0 || r >= g.rows || c < 0 || c >= g.cols) return 0;
    return TABNOT_ask_cell_at_row_col(g.note->rows[r], g.note->cols[c]);
}

// Grows (never trims) the note until body row index `r` and column index
// `c` exist: rows of height 1 (columns of width 1) in front, moving the
// first number, or at the end.
void dt_grow(tag_t note, long r, long c, int row_position, int col_position) {
    const DtGrid g = dt_grid(note);
    if (r < -kDtMaxGrowth || r >= g.rows + kDtMaxGrowth) tn::raise(__LINE__, zy::arg_code(row_position), "Row number out of reach");
    if (c < -kDtMaxGrowth || c >= g.cols + kDtMaxGrowth)
        tn::raise(__LINE__, zy::arg_code(col_position), "Column number out of reach");
    const tag_t part = g.note->OwningPart();
    for (long i = r; i < 0; ++i) TABNOT_add_row(note, TABNOT_create_row(part, 1.0), 0, false);
    for (long i = g.rows; i <= r; ++i) TABNOT_add_row(note, TABNOT_create_row(part, 1.0), -1, false);
    for (long i = c; i < 0; ++i) TABNOT_add_col(note, TABNOT_create_col(part, 1.0), 0);
    for (long i = g.cols; i <= c; ++i) TABNOT_add_col(note, TABNOT_create_col(part, 1.0), -1);
    TABNOT_set_first_numbers(note, g.first_row + static_cast<int>(std::min(r, 0L)),
                             g.first_col + static_cast<int>(std::min(c, 0L)));
}

void dt_update(tag_t note) {
    UPDATE_log_entity_to_update(note);
    TABNOT_log_for_edit_operation(note);
    UPDATE_do_update();
}

// Merges the whole row of a cell into it; true when merged.
bool dt_merge_title(tag_t note, int row, int col) {
    const tag_t cell = dt_cell(note, row, col);
    if (!cell) return false;
    const tag_t r = TABNOT_cell_of_tag(cell)->row;
    std::vector<tag_t> cells;
    for (tag_t c : TABNOT_note(note)->cols) cells.push_back(TABNOT_ask_cell_at_row_col(r, c));
    return TABNOT_cell_merge_cells(cells) == 0;
}

void dt_apply_format(tag_t note, const ZY_DRAW_tabnot_params_t& p) {
    const DtRecord rec{0, 0, {p.lines != 0, p.row_lines != 0, p.column_lines != 0, p.first_row_line != 0,
                              p.first_column_line != 0}};
    const TRX::TABNOT* n = TABNOT_note(note);
    const std::vector<tag_t> rows = n->rows, cols = n->cols;
    TABNOT_cfw_t head;
    head.color = -1;
    head.font = p.lines && p.border_type != 1 ? 8 : 0;
    head.width = 3;
    for (size_t r = 0; r < rows.size(); ++r) {
        const tag_t sec_of_row = TABNOT_row_of_tag(rows[r])->section;
        const tag_t section = sec_of_row ? sec_of_row : (n->sections.empty() ? 0 : n->sections[0]);
        for (size_t k = 0; k < cols.size(); ++k) {
            const tag_t cell = TABNOT_ask_cell_at_row_col(rows[r], cols[k]);
            if (!cell) continue;
            TABNOT_cell_prefs_t prefs = TABNOT_cell_of_tag(cell)->prefs;
            prefs.text_aspect_ratio = p.aspect_ratio;
            if (p.fit) {
                prefs.num_fit_methods = 2;
                prefs.fit_methods[0] = TABNOT_fit_size_row;
                prefs.fit_methods[1] = TABNOT_fit_size_column;
            } else {
                prefs.num_fit_methods = 1;
                prefs.fit_methods[0] = TABNOT_fit_wrap;
            }
            const int font = rec.flags[0] ? 8 : 0;
            prefs.vertical_border.font = prefs.horizontal_border.font = font;
            if (!(rec.flags[1] || (rec.flags[3] && r == 0))) prefs.horizontal_border.font = 0;
            if (!(rec.flags[2] || (rec.flags[4] && k == 0))) prefs.vertical_border.font = 0;
            TABNOT_set_cell_prefs(cell, prefs);
            if (section) TABNOT_set_col_head(section, cols[k], head);
        }
        TABNOT_set_row_head(rows[r], head);
    }
}

// Changes the note's rows to the numbers first..last (and columns):
// rows outside are taken out and logged for deletion, missing ones made.
void dt_set_range(tag_t note, int first_row, int last_row, int first_col, int last_col) {
    for (int pass = 0; pass < 2; ++pass) {
        const bool rows = pass == 0;
        const int first = rows ? first_row : first_col, last = rows ? last_row : last_col;
        DtGrid g = dt_grid(note);
        const int old_first = rows ? g.first_row : g.first_col;
        const long count = rows ? g.rows : g.cols;
        if (static_cast<long>(last) - first + 1 > kDtMaxGrowth || static_cast<long>(first) - old_first > count + kDtMaxGrowth ||
            static_cast<long>(old_first) - first > kDtMaxGrowth || static_cast<long>(last) - old_first > count + kDtMaxGrowth)
            tn::raise(__LINE__, zy::arg_code(2), "Number range out of reach");
        const std::vector<tag_t> list = rows ? g.note->rows : g.note->cols;
        // Trim at the front, then past the last.
        long front = static_cast<long>(first) - old_first;
        for (long i = 0; i < front && i < count; ++i) {
            if (rows) TABNOT_remove_row(list[i]); else TABNOT_remove_col(list[i]);
            UPDATE_log_entity_to_delete(list[i]);
        }
        long kept_first = std::max<long>(front, 0);
        long last_index = static_cast<long>(last) - old_first;  // index in the old list
        for (long i = std::max(last_index + 1, kept_first); i < count; ++i) {
            if (rows) TABNOT_remove_row(list[i]); else TABNOT_remove_col(list[i]);
            UPDATE_log_entity_to_delete(list[i]);
        }
        const tag_t part = g.note->OwningPart();
        // Grow at the front, then at the end.
        for (long i = front; i < 0; ++i) {
            if (rows) TABNOT_add_row(note, TABNOT_create_row(part, 1.0), 0, false);
            else TABNOT_add_col(note, TABNOT_create_col(part, 1.0), 0);
        }
        g = dt_grid(note);
        const long want = std::max(0L, static_cast<long>(last) - first + 1);
        for (long have = rows ? g.rows : g.cols; have < want; ++have) {
            if (rows) TABNOT_add_row(note, TABNOT_create_row(part, 1.0), -1, false);
            else TABNOT_add_col(note, TABNOT_create_col(part, 1.0), -1);
        }
        g = dt_grid(note);
        TABNOT_set_first_numbers(note, rows ? first : g.first_row, rows ? g.first_col : first);
    }
}

double dt_default_real(const char* name) {
    std::string v;
    double d = 0;
    if (CUSTOMER_DEFAULTS_ask_string(name, &v) && TEXT::decimal_word(v.c_str(), &d)) return d;
    return 0;
}

// A text without its "<U>" marks, or with one in front.
std::string dt_underline(std::string text, bool underline) {
    static const std::string mark = "<U>";
    if (underline) return text.find(mark) == std::string::npos ? mark + text : text;
    if (text.compare(0, mark.size(), mark) == 0) text.erase(0, mark.size());
    if (text.size() >= mark.size() && text.compare(text.size() - mark.size(), mark.size(), mark) == 0)
        text.erase(text.size() - mark.size());
    return text;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_tabular_note_defaults(ZY_DRAW_tabnot_params_t* params) {
    ZY_TRACE("ZY_DRAW_ask_tabular_note_defaults");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        std::memset(params, 0, sizeof *params);
        params->first_row = params->first_column = -1;
        params->last_row = params->last_column = -2;
        params->title_row = params->title_column = -3;
        params->aspect_ratio = dt_default_real("Drafting_tabnoteAspectRatio");
        params->border_type = CUSTOMER_DEFAULTS_ask_int("Drafting_tabnoteBorderType", 0);
        params->border_width = dt_default_real("Drafting_tabnoteBorderWidth");
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_create_tabular_note(const ZY_DRAW_tabnot_params_t* params, zy_tag_t* note) {
    ZY_TRACE("ZY_DRAW_create_tabular_note");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_CHECK_ARG(note != nullptr, 2);
    ZY_TRY {
        const ZY_DRAW_tabnot_params_t& p = *params;
        const long rows = static_cast<long>(p.last_row) - p.first_row + 1;
        const long cols = static_cast<long>(p.last_column) - p.first_column + 1;
        if (rows > kDtMaxGrowth || cols > kDtMaxGrowth) return zy::arg_code(1);
        for (double d : p.origin)
            if (!std::isfinite(d)) return zy::arg_code(1);
        const tag_t part = CONTEXT_ask_work_part();
        if (!part) return 1105012;
        DtRecord rec;
        rec.title_row = p.title ? p.title_row : -1;
        rec.title_col = p.title ? p.title_column : -1;
        const unsigned char flags[5] = {p.lines, p.row_lines, p.column_lines, p.first_row_line, p.first_column_line};
        for (int i = 0; i < 5; ++i) rec.flags[i] = flags[i] != 0;
        TABNOT_section_prefs_t prefs = TABNOT_section_ask_default_prefs();
        prefs.header_location = 1;
        prefs.header_value = 0;
        prefs.overflow_value = 0;
        prefs.border_flag = p.border_type == 3 ? 1 : 0;
        prefs.border_width = p.border_width;
        const tag_t made = TABNOT_create(part, p.origin, prefs);
        *note = made;
        dt_write_record(made, rec);
        TABNOT_set_first_numbers(made, p.first_row, p.first_column);
        for (long i = 0; i < rows; ++i) TABNOT_add_row(made, TABNOT_create_row(part, 1.0), -1, false);
        for (long i = 0; i < cols; ++i) TABNOT_add_col(made, TABNOT_create_col(part, 1.0), -1);
        if (p.title) dt_merge_title(made, p.title_row, p.title_column);
        if (rows > 0 && cols > 0) {
            dt_update(made);
            dt_apply_format(made, p);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_ask_tabular_note_params(zy_tag_t note, ZY_DRAW_tabnot_params_t* params,
                                                                 ZY_DRAW_tabnot_layout_t* layout) {
    ZY_TRACE("ZY_DRAW_ask_tabular_note_params");
    ZY_CHECK_ARG(note != 0, 1);
    ZY_CHECK_ARG(params != nullptr, 2);
    ZY_CHECK_ARG(layout != nullptr, 3);
    ZY_TRY {
        const tag_t n = dt_note(note);
        std::memset(params, 0, sizeof *params);
        std::memset(layout, 0, sizeof *layout);
        const DtRecord rec = dt_record(n);
        const TRX::TABNOT* t = TABNOT_note(n);
        tag_t first_cell = 0;
        TABNOT_section_prefs_t sp;
        if (!t->sections.empty()) {
            if (!t->rows.empty() && !t->cols.empty()) first_cell = TABNOT_ask_cell_at_row_col(t->rows[0], t->cols[0]);
            sp = TABNOT_section_of_tag(t->sections[0])->prefs;
            for (int i = 0; i < 3; ++i) params->origin[i] = t->origin[i];
        }
        params->first_row = t->first_row_number;
        params->first_column = t->first_col_number;
        params->last_row = t->first_row_number + static_cast<int>(t->rows.size()) - 1;
        params->last_column = t->first_col_number + static_cast<int>(t->cols.size()) - 1;
        const TRX::TABNOT_cell* fc = first_cell ? TABNOT_cell_of_tag(first_cell) : nullptr;
        params->aspect_ratio = fc ? fc->prefs.text_aspect_ratio : 1.0;
        if (t->rows.empty())
            params->border_type = 2;
        else
            params->border_type = TABNOT_row_of_tag(t->rows[0])->head.font == 0 ? 1 : (sp.border_flag ? 3 : 2);
        params->border_width = sp.border_width;
        params->title = fc && fc->merge_first_row != 0;
        if (params->title) {
            params->title_row = t->first_row_number;
            params->title_column = t->first_col_number;
        }
        unsigned char* flags[5] = {&params->lines, &params->row_lines, &params->column_lines, &params->first_row_line,
                                   &params->first_column_line};
        for (int i = 0; i < 5; ++i) *flags[i] = rec.flags[i];
        params->fit = !fc || fc->prefs.num_fit_methods < 1 || fc->prefs.fit_methods[0] == TABNOT_fit_size_row;
        layout->first_row = params->first_row;
        layout->first_column = params->first_column;
        layout->last_row = params->last_row;
        layout->last_column = params->last_column;
        const std::vector<TABNOT_layout_entry_s>& entries = t->layout.entries;
        if (!entries.empty()) {
            layout->entries = static_cast<int*>(SM_alloc(entries.size() * sizeof(TABNOT_layout_entry_s)));
            std::memcpy(layout->entries, entries.data(), entries.size() * sizeof(TABNOT_layout_entry_s));
            layout->num_entries = static_cast<int>(entries.size());
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_set_tabular_note_params(zy_tag_t note, const ZY_DRAW_tabnot_params_t* params) {
    ZY_TRACE("ZY_DRAW_set_tabular_note_params");
    ZY_CHECK_ARG(note != 0, 1);
    ZY_CHECK_ARG(params != nullptr, 2);
    ZY_TRY {
        const ZY_DRAW_tabnot_params_t& p = *params;
        for (double d : p.origin)
            if (!std::isfinite(d)) return zy::arg_code(2);
        const tag_t n = dt_note(note);
        DtRecord rec = dt_record(n);
        dt_set_range(n, p.first_row, p.last_row, p.first_column, p.last_column);
        dt_update(n);
        const TRX::TABNOT* t = TABNOT_note(n);
        tag_t first_cell = 0;
        if (!t->sections.empty()) {
            TABNOT_set_origin(n, p.origin);
            if (!t->rows.empty() && !t->cols.empty()) first_cell = TABNOT_ask_cell_at_row_col(t->rows[0], t->cols[0]);
        }
        if (p.title_row != rec.title_row || p.title_column != rec.title_col) {
            if (const tag_t old = rec.title_row != -1 ? dt_cell(n, rec.title_row, rec.title_col) : 0)
                TABNOT_cell_unmerge(old);
            if (p.title && dt_merge_title(n, p.title_row, p.title_column)) {
                rec.title_row = p.title_row;
                rec.title_col = p.title_column;
            }
        }
        if (first_cell) dt_apply_format(n, p);
        const unsigned char flags[5] = {p.lines, p.row_lines, p.column_lines, p.first_row_line, p.first_column_line};
        for (int i = 0; i < 5; ++i) rec.flags[i] = flags[i] != 0;
        dt_write_record(n, rec);
        TABNOT_section_prefs_t sp = TABNOT_section_ask_default_prefs();
        sp.border_flag = p.border_type == 3 ? 1 : 0;
        for (tag_t s : TABNOT_note(n)->sections) TABNOT_set_section_prefs(s, sp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_read_tabnot_cell(zy_tag_t note, int row, int column,
                                                          ZY_DRAW_tabnot_cell_t* cell, ZY_DRAW_tabnot_cell_info_t* info) {
    ZY_TRACE("ZY_DRAW_read_tabnot_cell");
    ZY_CHECK_ARG(note != 0, 1);
    ZY_CHECK_ARG(cell != nullptr, 4);
    ZY_CHECK_ARG(info != nullptr, 5);
    ZY_TRY {
        std::memset(cell, 0, sizeof *cell);
        std::memset(info, 0, sizeof *info);
        const tag_t n = dt_note(note);
        const tag_t c = dt_cell(n, row, column);
        if (!c) return kDtInvalidCell;
        const TRX::TABNOT_cell* x = TABNOT_cell_of_tag(c);
        const TABNOT_cell_prefs_t& p = x->prefs;
        const TABNOT_text_position_s pos = TABNOT_ask_text_position(c);
        char* text = tn::user_text(x->text);
        char* font = nullptr;
        char* evaluated = nullptr;
        try {
            font = tn::user_text(TABNOT_ask_font_name(x->OwningPart(), p.font));
            evaluated = tn::user_text(x->evaluated);
        } catch (...) {
            SM_free(text);
            SM_free(font);
            throw;
        }
        cell->text = text;
        cell->font_name = font;
        cell->height = p.text_height;
        cell->horizontal_justification = p.horizontal_justification >= 1 && p.horizontal_justification <= 3
                                             ? p.horizontal_justification : 1;
        cell->vertical_justification =
            p.vertical_justification >= 1 && p.vertical_justification <= 3 ? p.vertical_justification + 3 : 4;
        cell->angle = p.text_angle;
        cell->bold = p.text_density == 1;
        cell->italic = std::fabs(p.slant_angle - 15) <= 0.000001;
        cell->underline = x->text.find("<U>") != std::string::npos;
        bool three = false;
        for (int i = 0; i < std::min(std::max(p.num_fit_methods, 0), TABNOT_max_fit_methods); ++i)
            three = three || p.fit_methods[i] == TABNOT_fit_grow_row;
        cell->fit_method_3 = three;
        cell->flag_5 = p.text_flag_3;
        cell->flag_6 = p.text_flag_4;
        static_assert(sizeof info->position == 3 * sizeof(double), "the first 24 bytes of the text position");
        std::memcpy(info->position, &pos, sizeof info->position);
        info->evaluated_text = evaluated;
        info->reserved = 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_write_tabnot_cell(zy_tag_t note, int row, int column,
                                                           const ZY_DRAW_tabnot_cell_t* cell) {
    ZY_TRACE("ZY_DRAW_write_tabnot_cell");
    ZY_CHECK_ARG(note != 0, 1);
    ZY_CHECK_ARG(cell != nullptr, 4);
    ZY_CHECK_ARG(cell->text != nullptr, 4);
    ZY_TRY {
        const tag_t n = dt_note(note);
        if (!dt_cell(n, row, column)) {
            long r = 0, c = 0;
            dt_indexes(n, row, column, &r, &c);
            dt_grow(n, r, c, 2, 3);
        }
        const tag_t target = dt_cell(n, row, column);
        if (!target) return kDtInvalidCell;
        const TRX::TABNOT_cell* x = TABNOT_cell_of_tag(target);
        const tag_t row_tag = x->row, col_tag = x->col;
        TABNOT_cell_prefs_t p = TABNOT_cell_ask_default_prefs();
        p.font = cell->font_name && *cell->font_name ? TABNOT_add_font(x->OwningPart(), cell->font_name) : 0;
        const std::string text = dt_underline(tn::host_text(cell->text), cell->underline != 0);
        p.text_height = cell->height;
        p.horizontal_justification =
            cell->horizontal_justification >= 1 && cell->horizontal_justification <= 3 ? cell->horizontal_justification : 1;
        p.vertical_justification =
            cell->vertical_justification >= 4 && cell->vertical_justification <= 6 ? cell->vertical_justification - 3 : 1;
        p.text_angle = cell->angle;
        p.slant_angle = cell->italic ? 15 : 0;
        p.text_density = cell->bold ? 1 : 3;
        const int used = std::min(std::max(p.num_fit_methods, 0), TABNOT_max_fit_methods);
        int at = -1;
        for (int i = 0; i < used && at < 0; ++i)
            if (p.fit_methods[i] == TABNOT_fit_grow_row) at = i;
        if (!cell->fit_method_3 && at >= 0) {
            for (int i = at; i + 1 < used; ++i) p.fit_methods[i] = p.fit_methods[i + 1];
            p.fit_methods[used - 1] = 0;
            p.num_fit_methods = used - 1;
        } else if (cell->fit_method_3 && at < 0 && used < TABNOT_max_fit_methods) {
            p.fit_methods[used] = TABNOT_fit_grow_row;
            p.num_fit_methods = used + 1;
        }
        p.text_flag_3 = cell->flag_5 != 0;
        p.text_flag_4 = cell->flag_6 != 0;
        TABNOT_set_cell_text(target, text);
        TABNOT_set_cell_prefs(target, p);
        if (std::fabs(TABNOT_row_of_tag(row_tag)->height) <= 0.000001) TABNOT_set_row_height(row_tag, 1.0);
        if (std::fabs(TABNOT_col_of_tag(col_tag)->width) <= 0.000001) TABNOT_set_col_width(col_tag, 1.0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_delete_tabnot_cell(zy_tag_t note, int row, int column) {
    ZY_TRACE("ZY_DRAW_delete_tabnot_cell");
    ZY_CHECK_ARG(note != 0, 1);
    ZY_TRY {
        if (const tag_t c = dt_cell(dt_note(note), row, column)) TABNOT_set_cell_text(c, "");
        return 0;
    }
    ZY_CATCH;
}

namespace {
// The body row (column) a number names; 1405081 for none.
tag_t dt_row_of_number(tag_t note, int number, bool row) {
    const tag_t n = dt_note(note);
    const DtGrid g = dt_grid(n);
    const DtRecord rec = dt_record(n);
    long i = 0;
    if (row)
        i = dt_resolve(number, g.first_row, g.rows) - g.first_row + (rec.title_row != -1 ? 1 : 0);
    else
        i = dt_resolve(number, g.first_col, g.cols) - g.first_col;
    const std::vector<tag_t>& list = row ? g.note->rows : g.note->cols;
    if (i < 0 || i >= static_cast<long>(list.size())) tn::raise(__LINE__, kDtInvalidCell, "No such row or column");
    return list[static_cast<size_t>(i)];
}
}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_read_tabnot_row_hgt(zy_tag_t note, int row, double* height) {
    ZY_TRACE("ZY_DRAW_read_tabnot_row_hgt");
    ZY_CHECK_ARG(note != 0, 1);
    ZY_CHECK_ARG(height != nullptr, 3);
    ZY_TRY {
        *height = TABNOT_row_of_tag(dt_row_of_number(note, row, true))->height;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_write_tabnot_row_hgt(zy_tag_t note, int row, double height) {
    ZY_TRACE("ZY_DRAW_write_tabnot_row_hgt");
    ZY_CHECK_ARG(note != 0, 1);
    ZY_CHECK_ARG(std::isfinite(height) && height >= 0, 3);
    ZY_TRY {
        TABNOT_set_row_height(dt_row_of_number(note, row, true), height);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_read_tabnot_col_wdt(zy_tag_t note, int column, double* width) {
    ZY_TRACE("ZY_DRAW_read_tabnot_col_wdt");
    ZY_CHECK_ARG(note != 0, 1);
    ZY_CHECK_ARG(width != nullptr, 3);
    ZY_TRY {
        *width = TABNOT_col_of_tag(dt_row_of_number(note, column, false))->width;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_write_tabnot_col_wdt(zy_tag_t note, int column, double width) {
    ZY_TRACE("ZY_DRAW_write_tabnot_col_wdt");
    ZY_CHECK_ARG(note != 0, 1);
    ZY_CHECK_ARG(std::isfinite(width) && width >= 0, 3);
    ZY_TRY {
        TABNOT_set_col_width(dt_row_of_number(note, column, false), width);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRAW_update_tabnot(zy_tag_t note) {
    ZY_TRACE("ZY_DRAW_update_tabnot");
    ZY_CHECK_ARG(note != 0, 1);
    ZY_TRY {
        dt_update(dt_note(note));
        return 0;
    }
    ZY_CATCH;
}
