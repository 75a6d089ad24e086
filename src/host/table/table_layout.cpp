// Tabular notes: cell texts evaluated, the layout computed and stored, the
// update stage "tabular notes" with its log, and the observer that logs the
// notes whose references changed.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <cmath>
#include <cstdio>
#include <set>

#include "host/annot/text_layout.h"
#include "host/attr/attr.h"
#include "host/error/error.h"
#include "host/om/tag_events.h"
#include "host/reset.h"
#include "host/table/table.h"
#include "host/update/update.h"
#include "host/part/part.h"
#include "host/xs/xs.h"

using TRX::TABNOT;
using TRX::TABNOT_cell;
using TRX::TABNOT_col;
using TRX::TABNOT_row;
using TRX::TABNOT_section;
using TRX::TABNOT_ss_cell;

namespace {

template <class T>
T* tl_live(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

std::string tl_number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// --- The log and the automatic-update flag ---------------------------------------
struct TlLog {
    std::vector<tag_t> notes;
    std::set<tag_t> logged;
    bool auto_update = true;
    // Notes owed a layout: changed with automatic update on, laid out when
    // something reads them (TABNOT_owe_layout).
    std::vector<tag_t> owed;
    std::set<tag_t> owed_set;
};
TlLog& tl_log() {
    static TlLog log;
    return log;
}
const HOST_reset_registration tl_log_registration{{"tabular note log", HOST_RESET_service, nullptr, [] {
                                                       tl_log() = TlLog();
                                                   }}};

void tl_log_note(tag_t note) {
    if (!note) return;
    TlLog& log = tl_log();
    if (log.logged.insert(note).second) log.notes.push_back(note);
}

void tl_stage() {
    TlLog& log = tl_log();
    std::vector<tag_t> work;
    work.swap(log.notes);
    log.logged.clear();
    for (tag_t note : work)
        if (tl_live<TABNOT>(note)) TABNOT_update_note(note);
}

// The owed notes logged for the next update (false: none owed).
bool tl_log_owed() {
    TlLog& log = tl_log();
    if (log.owed.empty()) return false;
    std::vector<tag_t> owed;
    owed.swap(log.owed);
    log.owed_set.clear();
    for (tag_t note : owed)
        if (tl_live<TABNOT>(note)) tl_log_note(note);
    return true;
}

// Settles the owed layouts: each owed note laid out, nothing else (the
// model and the other services are updated when the program asks).  A note
// whose layout fails stays owed, with those not reached, for its readers,
// and is logged for the next update, whose result carries the failure.
void tl_settle() {
    TlLog& log = tl_log();
    std::vector<tag_t> owed;
    owed.swap(log.owed);
    log.owed_set.clear();
    for (size_t i = 0; i < owed.size(); ++i) {
        if (!tl_live<TABNOT>(owed[i])) continue;
        try {
            TABNOT_update_note(owed[i]);
        } catch (...) {
            for (size_t j = i; j < owed.size(); ++j) {
                if (!tl_live<TABNOT>(owed[j]) || !log.owed_set.insert(owed[j]).second) continue;
                log.owed.push_back(owed[j]);
                tl_log_note(owed[j]);
            }
            throw;
        }
    }
}

// Takes a note off the owed ones; false when it was not owed.
bool tl_forget_owed(tag_t note) {
    TlLog& log = tl_log();
    if (!log.owed_set.erase(note)) return false;
    log.owed.erase(std::find(log.owed.begin(), log.owed.end(), note));
    return true;
}

// Lays out one note now when it is owed its layout (its readers).
void tl_settle_note(tag_t note) {
    if (tl_forget_owed(note) && tl_live<TABNOT>(note)) TABNOT_update_note(note);
}

// Logs the notes of `part` that read the object: a spreadsheet (its cells)
// or the part's attributes (the part object itself).
void tl_observe(TAG_event_t event, tag_t tag, tag_t part) {
    if (event != TAG_event_modified && event != TAG_event_restored) return;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return;
    const bool is_part = tag == part;
    if (!is_part && !OM_cast<TRX::Spreadsheet>(o)) return;
    for (tag_t nt : OM_ask_part_objects_of_class(part, TABNOT::ThisClassId())) {
        TABNOT* n = tl_live<TABNOT>(nt);
        if (!n || tl_log().logged.count(nt)) continue;
        if (is_part) {
            if (n->has_attribute_refs) tl_log_note(nt);
            continue;
        }
        bool reads = false;
        for (auto* list : {&n->header_rows, &n->rows}) {
            for (tag_t rt : *list) {
                if (TABNOT_row* r = tl_live<TABNOT_row>(rt))
                    for (auto& pc : r->cells)
                        if (TABNOT_ss_cell* c = tl_live<TABNOT_ss_cell>(pc.second); c && c->prefs.spreadsheet == tag)
                            reads = true;
                if (reads) break;
            }
            if (reads) break;
        }
        if (reads) tl_log_note(nt);
    }
}

const bool tl_registered = [] {
    UPDATE_register_stage("tabular notes", UPDATE_stage_annotation + 100, tl_stage);
    UPDATE_register_owed_work(tl_settle);
    // Changes of spreadsheets and of parts (a part's own object) alone concern it.
    TAG__add_observer(tl_observe, {TAG_event_bit(TAG_event_modified) | TAG_event_bit(TAG_event_restored),
                                   {TRX::Spreadsheet::ThisClassId(), TRX::Part::ThisClassId()}});
    return true;
}();

// --- Evaluation ----------------------------------------------------------------

std::string tl_attribute_value(tag_t part, const std::string& title, bool* found) {
    return TABNOT_attribute_value(ES_get_part_attribute_from_part(part), title, found);
}

}  // namespace

std::string TABNOT_attribute_value(tag_t holder, const std::string& title, bool* found) {
    TRX::Attr::Desc key;
    key.title = title;
    key.type = TRX::Attr::Any;
    TRX::Attr::Attr a;
    *found = holder && TRX::Attr::GetUserAttribute(holder, key, &a);
    if (!*found) return std::string();
    switch (a.type) {
        case TRX::Attr::String: return a.value.text;
        case TRX::Attr::Integer: return std::to_string(a.value.integer);
        case TRX::Attr::Real: return tl_number(a.value.real);
        case TRX::Attr::IntPair: return std::to_string(a.value.pair[0]) + "," + std::to_string(a.value.pair[1]);
        default: return std::string();
    }
}

namespace {

std::string tl_spreadsheet_value(const TABNOT_cell& c, bool* unresolved) {
    TRX::Spreadsheet* s = tl_live<TRX::Spreadsheet>(c.prefs.spreadsheet);
    const int sheet = c.prefs.spreadsheet_cell[0], row = c.prefs.spreadsheet_cell[1], col = c.prefs.spreadsheet_cell[2];
    if (!s || s->subtype != XS_subtype_workbook || sheet < 0 || sheet >= static_cast<int>(s->workbook.size())) {
        *unresolved = true;
        return "#REF?";
    }
    for (const XS_cell& x : s->workbook[sheet].cells)
        if (x.row == row && x.column == col) return x.is_number ? tl_number(x.number) : x.text;
    return std::string();
}

// --- Layout ----------------------------------------------------------------------

// Lines of a text: split at new lines.
std::vector<std::string> tl_lines(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t at = 0;
    for (;;) {
        const size_t nl = text.find('\n', at);
        out.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    return out;
}

// How a cell's text is drawn after its fit methods.
struct TlText {
    std::vector<std::string> lines;
    double h = 0, aspect = 1, spacing = 1, pitch = 0;
    double longest = 0;
    double length(const std::string& l) const { return TABNOT_line_length(l, h, aspect, spacing); }
    void measure() {
        longest = 0;
        for (const std::string& l : lines) longest = std::max(longest, length(l));
    }
    double block() const { return lines.empty() ? 0 : h + pitch * (static_cast<double>(lines.size()) - 1); }
};

double tl_pad(double h) { return h / 4; }

// Breaks lines at blanks so that each fits `width` (a word longer than the
// width keeps a line of its own).
void tl_wrap(TlText& t, double width) {
    std::vector<std::string> out;
    for (const std::string& line : t.lines) {
        std::string cur;
        size_t at = 0;
        while (at <= line.size()) {
            size_t sp = line.find(' ', at);
            if (sp == std::string::npos) sp = line.size();
            const std::string word = line.substr(at, sp - at);
            const std::string joined = cur.empty() ? word : cur + " " + word;
            if (!cur.empty() && t.length(joined) > width) {
                out.push_back(cur);
                cur = word;
            } else {
                cur = joined;
            }
            at = sp + 1;
        }
        out.push_back(cur);
    }
    t.lines = out;
    t.measure();
}

void tl_clip(TlText& t, double width) {
    for (std::string& l : t.lines)
        while (!l.empty() && t.length(l) > width) {
            size_t cut = l.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(l[cut]) & 0xC0) == 0x80) --cut;
            l.erase(cut);
        }
    t.measure();
}

TlText tl_text_of(const TABNOT_cell& c) {
    TlText t;
    t.lines = tl_lines(c.evaluated);
    t.h = c.prefs.text_height > 0 ? c.prefs.text_height : 3.5;
    t.aspect = c.prefs.text_aspect_ratio > 0 ? c.prefs.text_aspect_ratio : 1;
    t.spacing = c.prefs.character_space_factor;
    t.pitch = 2 * t.h * (c.prefs.line_space_factor > 0 ? c.prefs.line_space_factor : 1);
    t.measure();
    return t;
}

// Applies the cell's fit methods in their order for a box of `width` by
// `height`; what the row and the column should become is raised into
// `row_need` and `col_need` (grow: at least; size: exactly).
void tl_fit(const TABNOT_cell& c, TlText& t, double width, double height, double* row_grow, double* col_grow,
            double* row_size, double* col_size) {
    const int n = std::min(std::max(c.prefs.num_fit_methods, 0), TABNOT_max_fit_methods);
    for (int i = 0; i < n; ++i) {
        const double pad = 2 * tl_pad(t.h);
        const double avail = width - pad;
        switch (c.prefs.fit_methods[i]) {
            case TABNOT_fit_wrap:
                if (avail > 0) tl_wrap(t, avail);
                break;
            case TABNOT_fit_shrink_height:
                if (t.longest > avail && t.longest > 0 && avail > 0) {
                    const double f = avail / t.longest;
                    t.h *= f;
                    t.pitch *= f;
                    t.measure();
                }
                break;
            case TABNOT_fit_grow_row: *row_grow = std::max(*row_grow, t.block() + pad); break;
            case TABNOT_fit_grow_column: *col_grow = std::max(*col_grow, t.longest + pad); break;
            case TABNOT_fit_narrow:
                if (t.longest > avail && t.longest > 0 && avail > 0) {
                    t.aspect *= avail / t.longest;
                    t.measure();
                }
                break;
            case TABNOT_fit_size_row: *row_size = std::max(*row_size, t.block() + pad); break;
            case TABNOT_fit_size_column: *col_size = std::max(*col_size, t.longest + pad); break;
            case TABNOT_fit_clip:
                if (avail > 0) tl_clip(t, avail);
                break;
            default: break;
        }
    }
    // Text is never cut but where the cell asks for it: lines its methods
    // leave taller than the box grow its row, so every line stands in it
    // (a word wider than its column is drawn whole, past its border).
    if (!TABNOT_cell_clips(c) && t.lines.size() > 1 && t.block() + 2 * tl_pad(t.h) > height)
        *row_grow = std::max(*row_grow, t.block() + 2 * tl_pad(t.h));
}

}  // namespace

bool TABNOT_cell_clips(const TABNOT_cell& c) {
    const int n = std::min(std::max(c.prefs.num_fit_methods, 0), TABNOT_max_fit_methods);
    return std::find(c.prefs.fit_methods, c.prefs.fit_methods + n, int(TABNOT_fit_clip)) != c.prefs.fit_methods + n;
}

namespace {

bool tl_same_layout(const TABNOT_layout_s& a, const TABNOT_layout_s& b) {
    auto same_line = [](const TABNOT_line_s& x, const TABNOT_line_s& y) {
        return x.x0 == y.x0 && x.y0 == y.y0 && x.x1 == y.x1 && x.y1 == y.y1 && x.color == y.color &&
               x.font == y.font && x.width == y.width;
    };
    auto same_text = [](const TABNOT_text_s& x, const TABNOT_text_s& y) {
        return x.x == y.x && x.y == y.y && x.height == y.height && x.char_width == y.char_width &&
               x.angle == y.angle && x.color == y.color && x.cell == y.cell && x.text == y.text;
    };
    auto same_entry = [](const TABNOT_layout_entry_s& x, const TABNOT_layout_entry_s& y) {
        return x.row == y.row && x.column == y.column && x.section == y.section && x.flags == y.flags &&
               x.x == y.x && x.y == y.y && x.width == y.width && x.height == y.height;
    };
    return std::equal(a.lines.begin(), a.lines.end(), b.lines.begin(), b.lines.end(), same_line) &&
           std::equal(a.texts.begin(), a.texts.end(), b.texts.begin(), b.texts.end(), same_text) &&
           std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(), same_entry);
}

struct TlRowPlace {
    double top = 0, bottom = 0;
    int section = -1;
};

}  // namespace

double TABNOT_line_length(const std::string& line, double height, double aspect, double spacing) {
    return TEXT_LAYOUT_line_length(line, height, spacing, aspect);
}

bool TABNOT_ask_auto_update() { return tl_log().auto_update; }
void TABNOT_set_auto_update(bool on) { tl_log().auto_update = on; }

void TABNOT_log_for_edit_operation(tag_t object) {
    HOST__check_fault("TABNOT_log_for_edit_operation");
    tl_log_note(TABNOT_note_of(object));
}
void TABNOT_log(tag_t object, int reason) {
    (void)reason;
    HOST__check_fault("TABNOT_log");
    tl_log_note(TABNOT_note_of(object));
}
bool TABNOT_is_logged(tag_t note) { return tl_log().logged.count(note) != 0; }

void TABNOT_owe_layout(tag_t object) {
    HOST__check_fault("TABNOT_owe_layout");
    const tag_t note = TABNOT_note_of(object);
    if (!note) return;
    TlLog& log = tl_log();
    if (log.owed_set.insert(note).second) log.owed.push_back(note);
    UPDATE_work_owed = true;
}
bool TABNOT_is_layout_owed(tag_t note) { return tl_log().owed_set.count(note) != 0; }
void TABNOT_log_owed_notes() { tl_log_owed(); }

std::string TABNOT_evaluate_text(tag_t cell, bool* unresolved) {
    TABNOT_cell* c = TABNOT_cell_of_tag(cell);
    *unresolved = false;
    if (OM_cast<TABNOT_ss_cell>(c)) return tl_spreadsheet_value(*c, unresolved);
    if (const TABNOT* n = tl_live<TABNOT>(TABNOT_note_of(cell))) {
        std::string own;
        if (n->EvaluateCell(*c, &own, unresolved)) return own;
    }
    static const std::string open = "<w$=@";
    std::string out;
    size_t at = 0;
    while (at < c->text.size()) {
        const size_t ref = c->text.find(open, at);
        const size_t close = ref == std::string::npos ? ref : c->text.find('>', ref + open.size());
        if (ref == std::string::npos || close == std::string::npos) {
            out += c->text.substr(at);
            break;
        }
        out += c->text.substr(at, ref - at);
        const std::string title = c->text.substr(ref + open.size(), close - ref - open.size());
        bool found = false;
        const std::string value = tl_attribute_value(c->OwningPart(), title, &found);
        if (found) {
            out += value;
        } else {
            out += "#" + title + "?";
            *unresolved = true;
        }
        at = close + 1;
    }
    return out;
}

const TABNOT_layout_s& TABNOT_ask_layout(tag_t note) {
    TABNOT_note(note);
    tl_settle_note(note);
    return TABNOT_note(note)->layout;
}
TABNOT_text_position_s TABNOT_ask_text_position(tag_t cell) {
    TABNOT_cell_of_tag(cell);
    tl_settle_note(TABNOT_note_of(cell));
    return TABNOT_cell_of_tag(cell)->position;
}

void TABNOT_update_note(tag_t note) {
    HOST__check_fault("TABNOT_update_note");
    TABNOT* n = TABNOT_note(note);
    tl_forget_owed(note);  // laid out now
    const tag_t part = n->OwningPart();
    n->BeforeLayout();

    // 1. Texts.
    bool attribute_refs = false;
    const std::vector<tag_t>& cols = n->cols;
    std::vector<tag_t> all = n->header_rows;
    all.insert(all.end(), n->rows.begin(), n->rows.end());
    for (tag_t rt : all) {
        TABNOT_row* r = tl_live<TABNOT_row>(rt);
        if (!r || n->KeepsTexts(rt)) continue;
        for (auto& pc : r->cells) {
            TABNOT_cell* c = tl_live<TABNOT_cell>(pc.second);
            if (!c) continue;
            if (!OM_cast<TABNOT_ss_cell>(c) && c->text.find("<w$=@") != std::string::npos) attribute_refs = true;
            bool unresolved = false;
            std::string value = TABNOT_evaluate_text(c->Tag(), &unresolved);
            if (value != c->evaluated || unresolved != c->unresolved) {
                OM_note_modify(c);
                c->evaluated = std::move(value);
                c->unresolved = unresolved;
            }
        }
    }

    // 2. Index of rows and columns, merged regions.
    const size_t nh = n->header_rows.size();
    std::map<tag_t, int> row_index, col_index;  // all rows: header first
    for (size_t i = 0; i < all.size(); ++i) row_index[all[i]] = static_cast<int>(i);
    for (size_t k = 0; k < cols.size(); ++k) col_index[cols[k]] = static_cast<int>(k);
    auto cell_at = [&](size_t r, size_t k) -> TABNOT_cell* {
        TABNOT_row* row = tl_live<TABNOT_row>(all[r]);
        if (!row) return nullptr;
        for (auto& pc : row->cells)
            if (pc.first == cols[k]) return tl_live<TABNOT_cell>(pc.second);
        return nullptr;
    };
    // The region of a cell: rows and columns it spans (its own one when not merged).
    struct Span {
        int r0, r1, c0, c1;
        bool anchor;
    };
    auto span_of = [&](const TABNOT_cell& c, int r, int k) {
        Span s{r, r, k, k, true};
        if (!c.merge_first_row) return s;
        auto a = row_index.find(c.merge_first_row), b = row_index.find(c.merge_last_row);
        auto x = col_index.find(c.merge_first_col), y = col_index.find(c.merge_last_col);
        if (a == row_index.end() || b == row_index.end() || x == col_index.end() || y == col_index.end()) return s;
        s = Span{a->second, b->second, x->second, y->second, a->second == r && x->second == k};
        return s;
    };

    // 3. Fit methods: what the rows and columns should become.
    std::vector<double> width(cols.size()), height(all.size());
    for (size_t k = 0; k < cols.size(); ++k)
        if (TABNOT_col* c = tl_live<TABNOT_col>(cols[k])) width[k] = c->width;
    for (size_t r = 0; r < all.size(); ++r)
        if (TABNOT_row* row = tl_live<TABNOT_row>(all[r])) height[r] = row->height;
    std::vector<double> row_grow(all.size(), 0), col_grow(cols.size(), 0), row_size(all.size(), -1),
        col_size(cols.size(), -1);
    std::map<tag_t, TlText> texts;
    for (size_t r = 0; r < all.size(); ++r)
        for (size_t k = 0; k < cols.size(); ++k) {
            TABNOT_cell* c = cell_at(r, k);
            if (!c) continue;
            const Span s = span_of(*c, static_cast<int>(r), static_cast<int>(k));
            if (!s.anchor) continue;
            double w = 0, h = 0;
            for (int i = s.c0; i <= s.c1; ++i) w += width[i];
            for (int i = s.r0; i <= s.r1; ++i) h += height[i];
            TlText t = tl_text_of(*c);
            double rg = 0, cg = 0, rs = -1, cs = -1;
            tl_fit(*c, t, w, h, &rg, &cg, &rs, &cs);
            // A merged region spanning several rows (columns) does not size them.
            if (s.r0 == s.r1) {
                row_grow[r] = std::max(row_grow[r], rg);
                if (rs >= 0) row_size[r] = std::max(row_size[r], rs);
            }
            if (s.c0 == s.c1) {
                col_grow[k] = std::max(col_grow[k], cg);
                if (cs >= 0) col_size[k] = std::max(col_size[k], cs);
            }
            texts[c->Tag()] = std::move(t);
        }
    for (size_t r = 0; r < all.size(); ++r) {
        double h = row_size[r] >= 0 ? row_size[r] : height[r];
        h = std::max(h, row_grow[r]);
        if (h != height[r]) {
            TABNOT_row* row = tl_live<TABNOT_row>(all[r]);
            OM_note_modify(row);
            row->height = height[r] = h;
        }
    }
    for (size_t k = 0; k < cols.size(); ++k) {
        double w = col_size[k] >= 0 ? col_size[k] : width[k];
        w = std::max(w, col_grow[k]);
        if (w != width[k]) {
            TABNOT_col* c = tl_live<TABNOT_col>(cols[k]);
            OM_note_modify(c);
            c->width = width[k] = w;
        }
    }
    std::vector<double> col_left(cols.size() + 1, 0);
    for (size_t k = 0; k < cols.size(); ++k) col_left[k + 1] = col_left[k] + width[k];
    const double total_width = col_left[cols.size()];

    // 4. Rows into sections.
    TABNOT_section* first = tl_live<TABNOT_section>(n->sections.empty() ? 0 : n->sections[0]);
    const TABNOT_section_prefs_t prefs = first ? first->prefs : TABNOT_section_prefs_t();
    const bool headers_shown = prefs.header_location == 1 || prefs.header_location == 2;
    double header_height = 0;
    if (headers_shown)
        for (size_t r = 0; r < nh; ++r) header_height += height[r];
    std::vector<std::vector<size_t>> body_of;  // per section, indexes into `all`
    body_of.emplace_back();
    double used = header_height;
    for (size_t r = nh; r < all.size(); ++r) {
        if (prefs.header_value > 0 && !body_of.back().empty() && used + height[r] > prefs.header_value + 1e-9) {
            body_of.emplace_back();
            used = header_height;
        }
        body_of.back().push_back(r);
        used += height[r];
    }
    // The note's sections: one per run, the first's preferences copied to new ones.
    if (n->sections.size() != body_of.size()) {
        OM_note_modify(n);
        while (n->sections.size() < body_of.size()) {
            TABNOT_section* s = OM_create<TABNOT_section>(part);
            s->note = note;
            s->prefs = prefs;
            if (first) s->col_heads = first->col_heads;
            n->sections.push_back(s->Tag());
        }
        while (n->sections.size() > body_of.size()) {
            const tag_t gone = n->sections.back();
            n->sections.pop_back();
            if (tl_live<TABNOT_section>(gone)) OM_delete_object(gone);
        }
    }

    // 5. Section places: the first by the attach point, the others in the
    // overflow direction.
    TABNOT_layout_s layout;
    std::vector<TlRowPlace> place(all.size());
    std::vector<std::array<double, 4>> boxes(body_of.size());  // left, bottom, right, top
    for (size_t s = 0; s < body_of.size(); ++s) {
        double h = header_height;
        for (size_t r : body_of[s]) h += height[r];
        double left, top;
        if (s == 0) {
            left = prefs.attach_point == 2 || prefs.attach_point == 4 ? n->origin[0] - total_width : n->origin[0];
            top = prefs.attach_point == 3 || prefs.attach_point == 4 ? n->origin[1] + h : n->origin[1];
        } else if (prefs.overflow_direction == 2) {
            left = boxes[s - 1][0] - prefs.overflow_value - total_width;
            top = boxes[0][3];
        } else if (prefs.overflow_direction == 3) {
            left = boxes[0][0];
            top = boxes[s - 1][1] - prefs.overflow_value;
        } else {
            left = boxes[s - 1][2] + prefs.overflow_value;
            top = boxes[0][3];
        }
        boxes[s] = {left, top - h, left + total_width, top};
    }

    // 6. Each section: its rows top to bottom, then lines and texts.
    std::set<tag_t> placed;  // cells given their position (a header cell: in its first section)
    for (size_t s = 0; s < body_of.size(); ++s) {
        std::vector<size_t> order;
        if (headers_shown && prefs.header_location == 1)
            for (size_t r = 0; r < nh; ++r) order.push_back(r);
        order.insert(order.end(), body_of[s].begin(), body_of[s].end());
        if (headers_shown && prefs.header_location == 2)
            for (size_t r = 0; r < nh; ++r) order.push_back(r);
        const double left = boxes[s][0], right = boxes[s][2];
        std::map<size_t, TlRowPlace> here;
        double y = boxes[s][3];
        for (size_t r : order) {
            here[r] = TlRowPlace{y, y - height[r], static_cast<int>(s)};
            if (r >= nh || place[r].section < 0) place[r] = here[r];
            y -= height[r];
        }
        // Head lines of the rows, across the section.
        for (size_t r : order)
            if (TABNOT_row* row = tl_live<TABNOT_row>(all[r]); row && row->head.font != 0)
                layout.lines.push_back({left, here[r].top, right, here[r].top, row->head.color, row->head.font,
                                        row->head.width});
        // Head lines of the columns in this section, down the section.
        if (TABNOT_section* sec = tl_live<TABNOT_section>(n->sections[s]))
            for (const auto& ch : sec->col_heads) {
                auto k = col_index.find(ch.first);
                if (k == col_index.end() || ch.second.font == 0) continue;
                const double x = left + col_left[k->second];
                layout.lines.push_back({x, boxes[s][1], x, boxes[s][3], ch.second.color, ch.second.font, ch.second.width});
            }
        for (size_t r : order)
            for (size_t k = 0; k < cols.size(); ++k) {
                TABNOT_cell* c = cell_at(r, k);
                if (!c) continue;
                const Span sp = span_of(*c, static_cast<int>(r), static_cast<int>(k));
                const bool first_here = !placed.count(c->Tag());
                if (!sp.anchor) {
                    if (first_here) {
                        placed.insert(c->Tag());
                        layout.entries.push_back({r < nh ? -1 - static_cast<int32_t>(r) : static_cast<int32_t>(r - nh),
                                                  static_cast<int32_t>(k), static_cast<int32_t>(s), 1,
                                                  left + col_left[k], here[r].bottom, width[k], height[r]});
                    }
                    continue;
                }
                // The region's box within this section (rows of it laid out here).
                double top = here[r].top, bottom = here[r].bottom;
                for (int i = sp.r0; i <= sp.r1; ++i) {
                    auto it = here.find(static_cast<size_t>(i));
                    if (it != here.end()) bottom = std::min(bottom, it->second.bottom);
                }
                const double x0 = left + col_left[sp.c0], x1 = left + col_left[sp.c1 + 1];
                const TABNOT_cell_prefs_t& p = c->prefs;
                if (p.horizontal_border.font != 0) {
                    layout.lines.push_back({x0, top, x1, top, p.horizontal_border.color, p.horizontal_border.font,
                                            p.horizontal_border.width});
                    if (std::fabs(bottom - boxes[s][1]) < 1e-9)
                        layout.lines.push_back({x0, bottom, x1, bottom, p.horizontal_border.color,
                                                p.horizontal_border.font, p.horizontal_border.width});
                }
                if (p.vertical_border.font != 0) {
                    layout.lines.push_back({x0, bottom, x0, top, p.vertical_border.color, p.vertical_border.font,
                                            p.vertical_border.width});
                    if (std::fabs(x1 - right) < 1e-9)
                        layout.lines.push_back({x1, bottom, x1, top, p.vertical_border.color, p.vertical_border.font,
                                                p.vertical_border.width});
                }
                const TlText& t = texts[c->Tag()];
                TABNOT_text_position_s pos{};
                pos.height = t.h;
                pos.lines = static_cast<int32_t>(t.lines.size());
                pos.section = static_cast<int32_t>(s);
                pos.box[0] = x0;
                pos.box[1] = bottom;
                pos.box[2] = x1;
                pos.box[3] = top;
                const double pad = tl_pad(t.h), block = t.block();
                double y0 = top - pad - t.h;
                if (p.vertical_justification == 2) y0 = (top + bottom) / 2 + block / 2 - t.h;
                if (p.vertical_justification == 3) y0 = bottom + pad + block - t.h;
                const double cw = (5 * t.h / 7 + t.spacing * t.h / 7) * t.aspect;
                for (size_t i = 0; i < t.lines.size(); ++i) {
                    const double len = t.length(t.lines[i]);
                    double x = x0 + pad;
                    if (p.horizontal_justification == 2) x = (x0 + x1 - len) / 2;
                    if (p.horizontal_justification == 3) x = x1 - pad - len;
                    const double yl = y0 - t.pitch * static_cast<double>(i);
                    if (i == 0) {
                        pos.x = x;
                        pos.y = yl;
                    }
                    layout.texts.push_back({x, yl, t.h, cw, p.text_angle, p.text_color, c->Tag(), t.lines[i]});
                }
                if (t.lines.empty()) {
                    pos.x = x0 + pad;
                    pos.y = top - pad - t.h;
                }
                if (first_here) {
                    placed.insert(c->Tag());
                    if (std::memcmp(&pos, &c->position, sizeof pos) != 0) {
                        OM_note_modify(c);
                        c->position = pos;
                    }
                    layout.entries.push_back({r < nh ? -1 - static_cast<int32_t>(r) : static_cast<int32_t>(r - nh),
                                              static_cast<int32_t>(k), static_cast<int32_t>(s),
                                              c->merge_first_row ? 3 : 0, x0, bottom, x1 - x0, top - bottom});
                }
            }
        if (prefs.border_flag) {
            const double b = boxes[s][1], t = boxes[s][3];
            for (auto e : {std::array<double, 4>{left, t, right, t}, std::array<double, 4>{right, t, right, b},
                           std::array<double, 4>{right, b, left, b}, std::array<double, 4>{left, b, left, t}})
                layout.lines.push_back({e[0], e[1], e[2], e[3], 1, 1, 0});
        }
    }

    // 7. Stored: the sections' rows and boxes, the rows' sections, the layout.
    for (size_t s = 0; s < body_of.size(); ++s) {
        TABNOT_section* sec = tl_live<TABNOT_section>(n->sections[s]);
        if (!sec) continue;
        std::vector<tag_t> rows;
        for (size_t r : body_of[s]) rows.push_back(all[r]);
        if (rows != sec->rows || std::memcmp(sec->box, boxes[s].data(), sizeof sec->box) != 0) {
            OM_note_modify(sec);
            sec->rows = rows;
            std::copy(boxes[s].begin(), boxes[s].end(), sec->box);
        }
    }
    for (size_t r = 0; r < all.size(); ++r) {
        TABNOT_row* row = tl_live<TABNOT_row>(all[r]);
        const int s = r < nh ? 0 : place[r].section;
        const tag_t sec = s >= 0 && static_cast<size_t>(s) < n->sections.size() ? n->sections[s] : 0;
        if (row && row->section != sec) {
            OM_note_modify(row);
            row->section = sec;
        }
    }
    // Noted only when it changed: an update that finds everything as it was
    // changes nothing (and the assembly's occurrences stay as they are).
    if (n->has_attribute_refs != attribute_refs || !tl_same_layout(n->layout, layout)) {
        OM_note_modify(n);
        n->has_attribute_refs = attribute_refs;
        n->layout = std::move(layout);
    }
}

namespace {
// Characters of a UTF-8 text (continuation bytes not counted).
size_t tl_chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

std::string TABNOT_list(tag_t note) {
    HOST__check_fault("TABNOT_list");
    TABNOT* n = TABNOT_note(note);
    const size_t nh = n->header_rows.size();
    std::vector<tag_t> all = n->header_rows;
    all.insert(all.end(), n->rows.begin(), n->rows.end());
    std::vector<std::vector<std::string>> text(all.size(), std::vector<std::string>(n->cols.size()));
    std::vector<size_t> width(n->cols.size(), 0);
    for (size_t r = 0; r < all.size(); ++r)
        for (size_t k = 0; k < n->cols.size(); ++k) {
            TABNOT_cell* c = tl_live<TABNOT_cell>(TABNOT_ask_cell_at_row_col(all[r], n->cols[k]));
            std::string t = c ? c->evaluated : std::string();
            std::replace(t.begin(), t.end(), '\n', ' ');
            width[k] = std::max(width[k], tl_chars(t));
            text[r][k] = std::move(t);
        }
    size_t full = 0;
    for (size_t k = 0; k < width.size(); ++k) full += width[k] + (k ? 3 : 0);
    std::string out;
    for (size_t r = 0; r < all.size(); ++r) {
        std::string line;
        for (size_t k = 0; k < n->cols.size(); ++k) {
            if (k) line += " | ";
            line += text[r][k];
            line.append(width[k] - tl_chars(text[r][k]), ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
        if (r + 1 == nh) out += std::string(full, '-') + "\n";
    }
    return out;
}
