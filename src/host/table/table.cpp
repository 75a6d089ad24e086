// Tabular notes: the objects, their storage, the structure operations,
// preferences, merging, sorting, spreadsheet cells, templates and the older
// calls' record and fonts.  Layout and update are in table_layout.cpp.
#include "host/table/table.h"
#include "host/table/plist.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include "host/display/display.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/testing.h"
#include "host/text/text.h"
#include "host/xs/xs.h"

using TRX::TABNOT;
using TRX::TABNOT_cell;
using TRX::TABNOT_col;
using TRX::TABNOT_row;
using TRX::TABNOT_section;
using TRX::TABNOT_ss_cell;

namespace {

[[noreturn]] void tn_raise(int line, int code, const char* message) { ERROR_raise("table", line, code, "%s", message); }

// --- Storage -----------------------------------------------------------------
// Each payload starts with its version (1); the references follow the
// values, in the order tn_refs visits them, as persistent ids.
constexpr int kTnPayloadVersion = 1;

void tn_put_cfw(PART_STORE::Writer& w, const TABNOT_cfw_t& c) {
    w.PutI32(c.color);
    w.PutI32(c.font);
    w.PutI32(c.width);
}
TABNOT_cfw_t tn_get_cfw(PART_STORE::Reader& r) {
    TABNOT_cfw_t c;
    c.color = r.GetI32();
    c.font = r.GetI32();
    c.width = r.GetI32();
    return c;
}

void tn_put_section_prefs(PART_STORE::Writer& w, const TABNOT_section_prefs_t& p) {
    w.PutI32(p.header_location);
    w.PutF64(p.header_value);
    w.PutI32(p.overflow_direction);
    w.PutF64(p.overflow_value);
    w.PutI32(p.attach_point);
    w.PutI32(p.border_flag);
    w.PutF64(p.border_width);
    w.PutI32(p.continuation_note_display);
    w.PutString(p.continuation_note_text);
}
TABNOT_section_prefs_t tn_get_section_prefs(PART_STORE::Reader& r) {
    TABNOT_section_prefs_t p;
    p.header_location = r.GetI32();
    p.header_value = r.GetF64();
    p.overflow_direction = r.GetI32();
    p.overflow_value = r.GetF64();
    p.attach_point = r.GetI32();
    p.border_flag = static_cast<unsigned char>(r.GetI32());
    p.border_width = r.GetF64();
    p.continuation_note_display = r.GetI32();
    p.continuation_note_text = r.GetString();
    return p;
}

}  // namespace

// Without the spreadsheet (a reference).
void TABNOT__put_cell_prefs(PART_STORE::Writer& w, const TABNOT_cell_prefs_t& p) {
    w.PutI32(p.format);
    w.PutI32(p.precision);
    w.PutBool(p.format_flag);
    w.PutI32(p.zero_display);
    w.PutI32(p.font);
    w.PutF64(p.text_height);
    w.PutF64(p.text_aspect_ratio);
    w.PutI32(p.horizontal_justification);
    w.PutI32(p.vertical_justification);
    w.PutF64(p.text_angle);
    w.PutF64(p.slant_angle);
    w.PutBool(p.text_flag_1);
    w.PutBool(p.text_flag_2);
    w.PutBool(p.text_flag_3);
    w.PutF64(p.line_space_factor);
    w.PutF64(p.character_space_factor);
    w.PutBool(p.text_flag_4);
    w.PutI32(p.text_color);
    w.PutI32(p.text_density);
    tn_put_cfw(w, p.vertical_border);
    tn_put_cfw(w, p.horizontal_border);
    w.PutI32(p.num_fit_methods);
    for (int m : p.fit_methods) w.PutI32(m);
    for (int i : p.spreadsheet_cell) w.PutI32(i);
    for (const std::string& t : p.texts) w.PutString(t);
    w.PutI32(p.cell_flag);
}
TABNOT_cell_prefs_t TABNOT__get_cell_prefs(PART_STORE::Reader& r) {
    TABNOT_cell_prefs_t p;
    p.format = r.GetI32();
    p.precision = r.GetI32();
    p.format_flag = r.GetBool();
    p.zero_display = r.GetI32();
    p.font = r.GetI32();
    p.text_height = r.GetF64();
    p.text_aspect_ratio = r.GetF64();
    p.horizontal_justification = r.GetI32();
    p.vertical_justification = r.GetI32();
    p.text_angle = r.GetF64();
    p.slant_angle = r.GetF64();
    p.text_flag_1 = r.GetBool();
    p.text_flag_2 = r.GetBool();
    p.text_flag_3 = r.GetBool();
    p.line_space_factor = r.GetF64();
    p.character_space_factor = r.GetF64();
    p.text_flag_4 = r.GetBool();
    p.text_color = r.GetI32();
    p.text_density = r.GetI32();
    p.vertical_border = tn_get_cfw(r);
    p.horizontal_border = tn_get_cfw(r);
    p.num_fit_methods = r.GetI32();
    for (int& m : p.fit_methods) m = r.GetI32();
    for (int& i : p.spreadsheet_cell) i = r.GetI32();
    for (std::string& t : p.texts) t = r.GetString();
    p.cell_flag = static_cast<unsigned char>(r.GetI32());
    return p;
}

namespace {

// A count of a payload, bounded by what is left of it (each element at
// least `unit` bytes).
size_t tn_count(PART_STORE::Reader& r, size_t unit) {
    const int n = r.GetI32();
    if (n < 0 || static_cast<size_t>(n) > r.Remaining() / unit) throw std::runtime_error("count out of range");
    return static_cast<size_t>(n);
}

void tn_version(PART_STORE::Reader& r) {
    const int v = r.GetI32();
    if (v > kTnPayloadVersion) throw PART_STORE::Refused{TABNOT_ERR_newer_payload};
    if (v < 1) throw std::runtime_error("bad payload version");
}

// The references of each class in a fixed order.
template <class F>
void tn_refs(TABNOT& n, F f) {
    f(n.view);
    for (auto* list : {&n.header_rows, &n.rows, &n.cols, &n.sections})
        for (tag_t& t : *list) f(t);
    for (TABNOT_text_s& t : n.layout.texts) f(t.cell);
    n.OwnRefs(f);
}
template <class F>
void tn_refs(TABNOT_section& s, F f) {
    f(s.note);
    for (auto& h : s.col_heads) f(h.first);
    for (tag_t& t : s.rows) f(t);
}
template <class F>
void tn_refs(TABNOT_row& r, F f) {
    f(r.note);
    f(r.section);
    for (auto& c : r.cells) {
        f(c.first);
        f(c.second);
    }
    r.OwnRefs(f);
}
template <class F>
void tn_refs(TABNOT_col& c, F f) {
    f(c.note);
    c.OwnRefs(f);
}
template <class F>
void tn_refs(TABNOT_cell& c, F f) {
    f(c.row);
    f(c.col);
    f(c.prefs.spreadsheet);
    f(c.merge_first_row);
    f(c.merge_first_col);
    f(c.merge_last_row);
    f(c.merge_last_col);
}

// Persistent ids read before the part's objects are all in (kept outside
// the objects, by object address, until the resolve step).
std::map<const TRX::OM::Object*, std::vector<uint64_t>>& tn_pending() {
    static std::map<const TRX::OM::Object*, std::vector<uint64_t>> pending;
    return pending;
}
// A load that failed part way leaves its entries: the reset drops them.
const HOST_reset_registration tn_pending_registration{
    {"tabular note loading", HOST_RESET_objects, nullptr, [] { tn_pending().clear(); }}};

template <class T>
void tn_write_refs(T& o, PART_STORE::Writer& w) {
    tn_refs(o, [&](tag_t& t) { w.PutRef(t); });
}
template <class T>
void tn_read_refs(T& o, PART_STORE::Reader& r) {
    std::vector<uint64_t> pids;
    tn_refs(o, [&](tag_t&) { pids.push_back(r.GetRef()); });
    tn_pending()[&o] = std::move(pids);
}
template <class T>
void tn_resolve(TRX::OM::Object& object, const PART_STORE::PidMap& pids) {
    auto it = tn_pending().find(&object);
    if (it == tn_pending().end()) return;
    std::vector<uint64_t> list = std::move(it->second);
    tn_pending().erase(it);
    size_t i = 0;
    tn_refs(static_cast<T&>(object), [&](tag_t& t) { t = i < list.size() ? pids.TagOf(list[i++]) : 0; });
}

void tn_write_note(const TRX::OM::Object& o, PART_STORE::Writer& w) {
    auto& n = const_cast<TABNOT&>(static_cast<const TABNOT&>(o));
    w.PutI32(kTnPayloadVersion);
    for (double d : n.origin) w.PutF64(d);
    w.PutI32(n.first_row_number);
    w.PutI32(n.first_col_number);
    w.PutBool(n.content_locked);
    w.PutBool(n.format_locked);
    w.PutBool(n.has_attribute_refs);
    for (auto* list : {&n.header_rows, &n.rows, &n.cols, &n.sections}) w.PutI32(static_cast<int32_t>(list->size()));
    w.PutI32(static_cast<int32_t>(n.layout.lines.size()));
    for (const TABNOT_line_s& l : n.layout.lines) {
        for (double d : {l.x0, l.y0, l.x1, l.y1}) w.PutF64(d);
        w.PutI32(l.color);
        w.PutI32(l.font);
        w.PutI32(l.width);
    }
    w.PutI32(static_cast<int32_t>(n.layout.texts.size()));
    for (const TABNOT_text_s& t : n.layout.texts) {
        for (double d : {t.x, t.y, t.height, t.char_width, t.angle}) w.PutF64(d);
        w.PutI32(t.color);
        w.PutString(t.text);
    }
    w.PutI32(static_cast<int32_t>(n.layout.entries.size()));
    for (const TABNOT_layout_entry_s& e : n.layout.entries) {
        for (int32_t i : {e.row, e.column, e.section, e.flags}) w.PutI32(i);
        for (double d : {e.x, e.y, e.width, e.height}) w.PutF64(d);
    }
    n.PutOwn(w);
    tn_write_refs(n, w);
}
template <class T>
std::unique_ptr<TRX::OM::Object> tn_read_note(PART_STORE::Reader& r) {
    std::unique_ptr<T> n(new T);
    tn_version(r);
    for (double& d : n->origin) d = r.GetF64();
    n->first_row_number = r.GetI32();
    n->first_col_number = r.GetI32();
    n->content_locked = r.GetBool();
    n->format_locked = r.GetBool();
    n->has_attribute_refs = r.GetBool();
    for (auto* list : {&n->header_rows, &n->rows, &n->cols, &n->sections}) list->resize(tn_count(r, 8));
    n->layout.lines.resize(tn_count(r, 44));
    for (TABNOT_line_s& l : n->layout.lines) {
        for (double* d : {&l.x0, &l.y0, &l.x1, &l.y1}) *d = r.GetF64();
        l.color = r.GetI32();
        l.font = r.GetI32();
        l.width = r.GetI32();
    }
    n->layout.texts.resize(tn_count(r, 48));
    for (TABNOT_text_s& t : n->layout.texts) {
        for (double* d : {&t.x, &t.y, &t.height, &t.char_width, &t.angle}) *d = r.GetF64();
        t.color = r.GetI32();
        t.text = r.GetString();
    }
    n->layout.entries.resize(tn_count(r, 48));
    for (TABNOT_layout_entry_s& e : n->layout.entries) {
        for (int32_t* i : {&e.row, &e.column, &e.section, &e.flags}) *i = r.GetI32();
        for (double* d : {&e.x, &e.y, &e.width, &e.height}) *d = r.GetF64();
    }
    n->GetOwn(r);
    tn_read_refs(static_cast<TABNOT&>(*n), r);
    return n;
}

void tn_write_section(const TRX::OM::Object& o, PART_STORE::Writer& w) {
    auto& s = const_cast<TABNOT_section&>(static_cast<const TABNOT_section&>(o));
    w.PutI32(kTnPayloadVersion);
    tn_put_section_prefs(w, s.prefs);
    w.PutI32(static_cast<int32_t>(s.col_heads.size()));
    for (const auto& h : s.col_heads) tn_put_cfw(w, h.second);
    w.PutI32(static_cast<int32_t>(s.rows.size()));
    for (double d : s.box) w.PutF64(d);
    tn_write_refs(s, w);
}
std::unique_ptr<TRX::OM::Object> tn_read_section(PART_STORE::Reader& r) {
    std::unique_ptr<TABNOT_section> s(new TABNOT_section);
    tn_version(r);
    s->prefs = tn_get_section_prefs(r);
    s->col_heads.resize(tn_count(r, 12));
    for (auto& h : s->col_heads) h.second = tn_get_cfw(r);
    s->rows.resize(tn_count(r, 8));
    for (double& d : s->box) d = r.GetF64();
    tn_read_refs(*s, r);
    return s;
}

void tn_write_row(const TRX::OM::Object& o, PART_STORE::Writer& w) {
    auto& row = const_cast<TABNOT_row&>(static_cast<const TABNOT_row&>(o));
    w.PutI32(kTnPayloadVersion);
    w.PutF64(row.height);
    tn_put_cfw(w, row.head);
    w.PutI32(static_cast<int32_t>(row.cells.size()));
    row.PutOwn(w);
    tn_write_refs(row, w);
}
template <class T>
std::unique_ptr<TRX::OM::Object> tn_read_row(PART_STORE::Reader& r) {
    std::unique_ptr<T> row(new T);
    tn_version(r);
    row->height = r.GetF64();
    row->head = tn_get_cfw(r);
    row->cells.resize(tn_count(r, 16));
    row->GetOwn(r);
    tn_read_refs(static_cast<TABNOT_row&>(*row), r);
    return row;
}

void tn_write_col(const TRX::OM::Object& o, PART_STORE::Writer& w) {
    auto& c = const_cast<TABNOT_col&>(static_cast<const TABNOT_col&>(o));
    w.PutI32(kTnPayloadVersion);
    w.PutF64(c.width);
    w.PutI32(c.sort_priority);
    w.PutI32(c.sort_ascending);
    c.PutOwn(w);
    tn_write_refs(c, w);
}
template <class T>
std::unique_ptr<TRX::OM::Object> tn_read_col(PART_STORE::Reader& r) {
    std::unique_ptr<T> c(new T);
    tn_version(r);
    c->width = r.GetF64();
    c->sort_priority = r.GetI32();
    c->sort_ascending = r.GetI32();
    c->GetOwn(r);
    tn_read_refs(static_cast<TABNOT_col&>(*c), r);
    return c;
}

void tn_write_cell(const TRX::OM::Object& o, PART_STORE::Writer& w) {
    auto& c = const_cast<TABNOT_cell&>(static_cast<const TABNOT_cell&>(o));
    w.PutI32(kTnPayloadVersion);
    w.PutString(c.text);
    w.PutString(c.evaluated);
    w.PutBool(c.unresolved);
    TABNOT__put_cell_prefs(w, c.prefs);
    w.PutI32(c.kind);
    const TABNOT_text_position_s& p = c.position;
    for (double d : {p.x, p.y, p.height, p.box[0], p.box[1], p.box[2], p.box[3]}) w.PutF64(d);
    w.PutI32(p.lines);
    w.PutI32(p.section);
    tn_write_refs(c, w);
}
template <class T>
std::unique_ptr<TRX::OM::Object> tn_read_cell(PART_STORE::Reader& r) {
    std::unique_ptr<T> c(new T);
    tn_version(r);
    c->text = r.GetString();
    c->evaluated = r.GetString();
    c->unresolved = r.GetBool();
    c->prefs = TABNOT__get_cell_prefs(r);
    c->kind = static_cast<int16_t>(r.GetI32());
    TABNOT_text_position_s& p = c->position;
    for (double* d : {&p.x, &p.y, &p.height, &p.box[0], &p.box[1], &p.box[2], &p.box[3]}) *d = r.GetF64();
    p.lines = r.GetI32();
    p.section = r.GetI32();
    tn_read_refs(static_cast<TABNOT_cell&>(*c), r);
    return c;
}

const bool tn_registered = [] {
    PART_STORE::RegisterClass("TABNOT", tn_write_note, tn_read_note<TABNOT>, tn_resolve<TABNOT>);
    PART_STORE::RegisterClass("TABNOT_section", tn_write_section, tn_read_section, tn_resolve<TABNOT_section>);
    PART_STORE::RegisterClass("TABNOT_row", tn_write_row, tn_read_row<TABNOT_row>, tn_resolve<TABNOT_row>);
    PART_STORE::RegisterClass("TABNOT_col", tn_write_col, tn_read_col<TABNOT_col>, tn_resolve<TABNOT_col>);
    PART_STORE::RegisterClass("TABNOT_cell", tn_write_cell, tn_read_cell<TABNOT_cell>, tn_resolve<TABNOT_cell>);
    PART_STORE::RegisterClass("TABNOT_ss_cell", tn_write_cell, tn_read_cell<TABNOT_ss_cell>, tn_resolve<TABNOT_cell>);
    // The parts list's classes (plist.h): the same payloads, each with
    // what its class adds.
    PART_STORE::RegisterClass("PLIST", tn_write_note, tn_read_note<TRX::PLIST>, tn_resolve<TABNOT>);
    PART_STORE::RegisterClass("PLIST_row", tn_write_row, tn_read_row<TRX::PLIST_row>, tn_resolve<TABNOT_row>);
    PART_STORE::RegisterClass("PLIST_general_col", tn_write_col, tn_read_col<TRX::PLIST_general_col>,
                              tn_resolve<TABNOT_col>);
    PART_STORE::RegisterClass("PLIST_qty_col", tn_write_col, tn_read_col<TRX::PLIST_qty_col>, tn_resolve<TABNOT_col>);
    PART_STORE::RegisterClass("PLIST_callout_col", tn_write_col, tn_read_col<TRX::PLIST_callout_col>,
                              tn_resolve<TABNOT_col>);
    PART_STORE::RegisterClass("PLIST_cell", tn_write_cell, tn_read_cell<TRX::PLIST_cell>, tn_resolve<TABNOT_cell>);
    return true;
}();

// --- Session state -------------------------------------------------------------
// The session defaults of millimetre parts [0] and of inch parts [1].
struct TnDefaults {
    TABNOT_section_prefs_t section[2];
    TABNOT_cell_prefs_t cell[2];
    TnDefaults() {
        section[1].overflow_value = 0.375;
        section[1].border_width = 0.02;
        cell[1].text_height = 0.125;
    }
};
TnDefaults& tn_defaults() {
    static TnDefaults d;
    return d;
}
const HOST_reset_registration tn_defaults_registration{
    {"tabular note defaults", HOST_RESET_service, nullptr, [] { tn_defaults() = TnDefaults(); }}};

// Which record of the defaults serves `part` (0: the work part).
size_t tn_units_of(tag_t part) {
    if (part == 0) part = CONTEXT_ask_work_part();
    if (part == 0 || !OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part))) return 0;
    return PART_ask_units(part) == 1 ? 1 : 0;
}

// --- Helpers -------------------------------------------------------------------
template <class T>
T* tn_object(tag_t tag, int code, const char* message) {
    return TABNOT_object_of_tag<T>(tag, code, message);
}

template <class T>
T* tn_live(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

int tn_index_of(const std::vector<tag_t>& list, tag_t t) {
    auto it = std::find(list.begin(), list.end(), t);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Every row of the note: header rows, then body rows.
std::vector<tag_t> tn_all_rows(const TABNOT& n) {
    std::vector<tag_t> all = n.header_rows;
    all.insert(all.end(), n.rows.begin(), n.rows.end());
    return all;
}

tag_t tn_make_cell(const TABNOT& n, tag_t row, tag_t col) { return n.NewCell(n.OwningPart(), row, col)->Tag(); }

// Splits the merged region that holds `cell` (a live cell of a note).
void tn_unmerge_region(TABNOT_cell* cell) {
    if (!cell->merge_first_row) return;
    tag_t region[4] = {cell->merge_first_row, cell->merge_last_row, cell->merge_first_col, cell->merge_last_col};
    TABNOT* n = tn_live<TABNOT>(TABNOT_note_of(cell->Tag()));
    if (!n) return;
    const std::vector<tag_t> all = tn_all_rows(*n);
    int r0 = tn_index_of(all, region[0]), r1 = tn_index_of(all, region[1]);
    int c0 = tn_index_of(n->cols, region[2]), c1 = tn_index_of(n->cols, region[3]);
    if (r0 < 0 || r1 < 0 || c0 < 0 || c1 < 0) {
        // The region lost a corner: split every cell that names it.
        for (tag_t rt : all)
            if (TABNOT_row* row = tn_live<TABNOT_row>(rt))
                for (auto& pc : row->cells)
                    if (TABNOT_cell* c = tn_live<TABNOT_cell>(pc.second))
                        if (c->merge_first_row == region[0] && c->merge_first_col == region[2]) {
                            OM_note_modify(c);
                            c->merge_first_row = c->merge_first_col = c->merge_last_row = c->merge_last_col = 0;
                        }
        return;
    }
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (TABNOT_cell* x = tn_live<TABNOT_cell>(TABNOT_ask_cell_at_row_col(all[r], n->cols[c]))) {
                OM_note_modify(x);
                x->merge_first_row = x->merge_first_col = x->merge_last_row = x->merge_last_col = 0;
            }
}

}  // namespace

// --- Objects -------------------------------------------------------------------

void TABNOT__raise_class(int code, const char* message, bool deleted) {
    if (deleted) ERROR_raise("table", __LINE__, code, "%s (the object was deleted)", message);
    tn_raise(__LINE__, code, message);
}

TABNOT_cell* TABNOT::NewCell(tag_t part, tag_t row, tag_t col) const {
    TABNOT_cell* c = OM_create<TABNOT_cell>(part);
    c->row = row;
    c->col = col;
    c->prefs = tn_defaults().cell[tn_units_of(part)];
    return c;
}

TABNOT* TABNOT_note(tag_t tag, int code, const char* message) { return tn_object<TABNOT>(tag, code, message); }
TABNOT_section* TABNOT_section_of_tag(tag_t tag) {
    return tn_object<TABNOT_section>(tag, TABNOT_ERR_not_section, "Invalid tabular note section tag");
}
TABNOT_row* TABNOT_row_of_tag(tag_t tag, const char* message) {
    return tn_object<TABNOT_row>(tag, TABNOT_ERR_not_row, message);
}
TABNOT_col* TABNOT_col_of_tag(tag_t tag, const char* message) {
    return tn_object<TABNOT_col>(tag, TABNOT_ERR_not_column, message);
}
TABNOT_cell* TABNOT_cell_of_tag(tag_t tag, const char* message) {
    return tn_object<TABNOT_cell>(tag, TABNOT_ERR_not_cell, message);
}

tag_t TABNOT_note_of(tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return 0;
    tag_t note = 0;
    if (OM_cast<TABNOT>(o))
        note = object;
    else if (auto* s = OM_cast<TABNOT_section>(o))
        note = s->note;
    else if (auto* r = OM_cast<TABNOT_row>(o))
        note = r->note;
    else if (auto* c = OM_cast<TABNOT_col>(o))
        note = c->note;
    else if (auto* cell = OM_cast<TABNOT_cell>(o))
        if (auto* row = tn_live<TABNOT_row>(cell->row)) note = row->note;
    return tn_live<TABNOT>(note) ? note : 0;
}

tag_t TABNOT_create(tag_t part, const double origin[3], const TABNOT_section_prefs_t& prefs) {
    HOST__check_fault("TABNOT_create");
    PART__part_of_tag(part);
    TABNOT* n = OM_create<TABNOT>(part);
    TABNOT__place_note(*n, origin, prefs);
    return n->Tag();
}

void TABNOT__place_note(TABNOT& n, const double origin[3], const TABNOT_section_prefs_t& prefs) {
    for (int i = 0; i < 3; ++i) n.origin[i] = origin[i];
    tag_t drawing = DWG_ask_display_state() == 2 ? DWG_ask_current_drawing() : 0;
    n.view = drawing ? DWG_ask_drawing_view(drawing) : DSS_VIEW_ask_work_view();
    TABNOT_section* s = OM_create<TABNOT_section>(n.OwningPart());
    s->note = n.Tag();
    s->prefs = prefs;
    n.sections.push_back(s->Tag());
}

tag_t TABNOT_create_row(tag_t part, double height) {
    PART__part_of_tag(part);
    TABNOT_row* r = OM_create<TABNOT_row>(part);
    r->height = height;
    r->head.font = 0;  // no head line until one is set
    return r->Tag();
}

tag_t TABNOT_create_col(tag_t part, double width) {
    PART__part_of_tag(part);
    TABNOT_col* c = OM_create<TABNOT_col>(part);
    c->width = width;
    return c->Tag();
}

void TABNOT_add_row(tag_t note, tag_t row, int index, bool header) {
    TABNOT* n = TABNOT_note(note);
    TABNOT_row* r = TABNOT_row_of_tag(row);
    std::vector<tag_t>& list = header ? n->header_rows : n->rows;
    if (r->note) tn_raise(__LINE__, 1105005, "The row is placed already");
    if (index < -1 || index > static_cast<int>(list.size())) tn_raise(__LINE__, 1105006, "Invalid row index");
    OM_note_modify(n);
    OM_note_modify(r);
    list.insert(index < 0 ? list.end() : list.begin() + index, row);
    r->note = note;
    r->section = 0;
    r->cells.clear();
    for (tag_t col : n->cols) r->cells.emplace_back(col, tn_make_cell(*n, row, col));
}

void TABNOT_add_col(tag_t note, tag_t col, int index) {
    TABNOT* n = TABNOT_note(note);
    TABNOT_col* c = TABNOT_col_of_tag(col);
    if (c->note) tn_raise(__LINE__, 1105005, "The column is placed already");
    if (index < -1 || index > static_cast<int>(n->cols.size())) tn_raise(__LINE__, 1105006, "Invalid column index");
    OM_note_modify(n);
    OM_note_modify(c);
    const size_t at = index < 0 ? n->cols.size() : static_cast<size_t>(index);
    n->cols.insert(n->cols.begin() + at, col);
    c->note = note;
    for (tag_t rt : tn_all_rows(*n)) {
        TABNOT_row* r = TABNOT_row_of_tag(rt);
        OM_note_modify(r);
        r->cells.insert(r->cells.begin() + std::min(at, r->cells.size()),
                        {col, tn_make_cell(*n, rt, col)});
    }
}

void TABNOT_remove_row(tag_t row) {
    TABNOT_row* r = TABNOT_row_of_tag(row);
    TABNOT* n = tn_live<TABNOT>(r->note);
    if (!n) return;
    for (auto& pc : r->cells)
        if (TABNOT_cell* c = tn_live<TABNOT_cell>(pc.second)) tn_unmerge_region(c);
    OM_note_modify(n);
    OM_note_modify(r);
    for (auto* list : {&n->header_rows, &n->rows}) list->erase(std::remove(list->begin(), list->end(), row), list->end());
    for (tag_t st : n->sections)
        if (TABNOT_section* s = tn_live<TABNOT_section>(st)) {
            if (tn_index_of(s->rows, row) < 0) continue;
            OM_note_modify(s);
            s->rows.erase(std::remove(s->rows.begin(), s->rows.end(), row), s->rows.end());
        }
    for (auto& pc : r->cells)
        if (tn_live<TABNOT_cell>(pc.second)) OM_delete_object(pc.second);
    r->cells.clear();
    r->note = 0;
    r->section = 0;
}

void TABNOT_remove_col(tag_t col) {
    TABNOT_col* c = TABNOT_col_of_tag(col);
    TABNOT* n = tn_live<TABNOT>(c->note);
    if (!n) return;
    const std::vector<tag_t> all = tn_all_rows(*n);
    for (tag_t rt : all)
        if (TABNOT_cell* x = tn_live<TABNOT_cell>(TABNOT_ask_cell_at_row_col(rt, col))) tn_unmerge_region(x);
    OM_note_modify(n);
    OM_note_modify(c);
    n->cols.erase(std::remove(n->cols.begin(), n->cols.end(), col), n->cols.end());
    for (tag_t rt : all) {
        TABNOT_row* r = tn_live<TABNOT_row>(rt);
        if (!r) continue;
        OM_note_modify(r);
        for (auto it = r->cells.begin(); it != r->cells.end();)
            if (it->first == col) {
                if (tn_live<TABNOT_cell>(it->second)) OM_delete_object(it->second);
                it = r->cells.erase(it);
            } else {
                ++it;
            }
    }
    for (tag_t st : n->sections)
        if (TABNOT_section* s = tn_live<TABNOT_section>(st)) {
            auto it = std::find_if(s->col_heads.begin(), s->col_heads.end(), [&](auto& h) { return h.first == col; });
            if (it == s->col_heads.end()) continue;
            OM_note_modify(s);
            s->col_heads.erase(std::find_if(s->col_heads.begin(), s->col_heads.end(),
                                            [&](auto& h) { return h.first == col; }));
        }
    c->note = 0;
}

int TABNOT_row_position(tag_t row) {
    TABNOT_row* r = TABNOT_row_of_tag(row);
    TABNOT* n = tn_live<TABNOT>(r->note);
    if (!n) return -1;
    if (tn_index_of(n->header_rows, row) >= 0) return -2;
    return tn_index_of(n->rows, row);
}
int TABNOT_header_row_position(tag_t row) {
    TABNOT_row* r = TABNOT_row_of_tag(row);
    TABNOT* n = tn_live<TABNOT>(r->note);
    return n ? tn_index_of(n->header_rows, row) : -1;
}
int TABNOT_col_position(tag_t col) {
    TABNOT_col* c = TABNOT_col_of_tag(col);
    TABNOT* n = tn_live<TABNOT>(c->note);
    return n ? tn_index_of(n->cols, col) : -1;
}

namespace {
tag_t tn_neighbour(const std::vector<tag_t>& list, tag_t t, int direction) {
    const int i = tn_index_of(list, t);
    if (i < 0) return 0;
    if (direction == 1) return i + 1 < static_cast<int>(list.size()) ? list[i + 1] : 0;
    if (direction == 2) return i > 0 ? list[i - 1] : 0;
    return 0;
}
}  // namespace

tag_t TABNOT_ask_relative_row(tag_t row, int direction) {
    TABNOT_row* r = TABNOT_row_of_tag(row);
    TABNOT* n = tn_live<TABNOT>(r->note);
    if (!n) return 0;
    return tn_neighbour(tn_index_of(n->header_rows, row) >= 0 ? n->header_rows : n->rows, row, direction);
}
tag_t TABNOT_ask_relative_col(tag_t col, int direction) {
    TABNOT_col* c = TABNOT_col_of_tag(col);
    TABNOT* n = tn_live<TABNOT>(c->note);
    return n ? tn_neighbour(n->cols, col, direction) : 0;
}

tag_t TABNOT_ask_cell_at_row_col(tag_t row, tag_t col) {
    TABNOT_row* r = TABNOT_row_of_tag(row);
    for (const auto& pc : r->cells)
        if (pc.first == col) return tn_live<TABNOT_cell>(pc.second) ? pc.second : 0;
    return 0;
}

void TABNOT_set_row_height(tag_t row, double height) {
    TABNOT_row* r = TABNOT_row_of_tag(row);
    OM_note_modify(r);
    r->height = height;
}
void TABNOT_set_col_width(tag_t col, double width) {
    TABNOT_col* c = TABNOT_col_of_tag(col);
    OM_note_modify(c);
    c->width = width;
}

void TABNOT_set_cell_text(tag_t cell, const std::string& text) {
    TABNOT_cell* c = TABNOT_cell_of_tag(cell);
    OM_note_modify(c);
    c->text = text;
    if (text.find("<w$=@") != std::string::npos)
        if (TABNOT* n = tn_live<TABNOT>(TABNOT_note_of(cell)); n && !n->has_attribute_refs) {
            OM_note_modify(n);
            n->has_attribute_refs = true;
        }
}
void TABNOT_set_cell_prefs(tag_t cell, const TABNOT_cell_prefs_t& prefs) {
    TABNOT_cell* c = TABNOT_cell_of_tag(cell);
    OM_note_modify(c);
    c->prefs = prefs;
}
void TABNOT_set_section_prefs(tag_t section, const TABNOT_section_prefs_t& prefs) {
    TABNOT_section* s = TABNOT_section_of_tag(section);
    OM_note_modify(s);
    s->prefs = prefs;
}
void TABNOT_set_row_head(tag_t row, const TABNOT_cfw_t& cfw) {
    TABNOT_row* r = TABNOT_row_of_tag(row);
    OM_note_modify(r);
    r->head = cfw;
}
TABNOT_cfw_t TABNOT_ask_col_head(tag_t section, tag_t col) {
    TABNOT_section* s = TABNOT_section_of_tag(section);
    TABNOT_col_of_tag(col);
    for (const auto& h : s->col_heads)
        if (h.first == col) return h.second;
    TABNOT_cfw_t none;
    none.font = 0;
    return none;
}
void TABNOT_set_col_head(tag_t section, tag_t col, const TABNOT_cfw_t& cfw) {
    TABNOT_section* s = TABNOT_section_of_tag(section);
    TABNOT_col_of_tag(col);
    OM_note_modify(s);
    for (auto& h : s->col_heads)
        if (h.first == col) {
            h.second = cfw;
            return;
        }
    s->col_heads.emplace_back(col, cfw);
}
void TABNOT_set_sort(tag_t col, int priority, int ascending) {
    TABNOT_col* c = TABNOT_col_of_tag(col);
    OM_note_modify(c);
    c->sort_priority = priority;
    c->sort_ascending = ascending;
}
void TABNOT_set_origin(tag_t note, const double origin[3]) {
    TABNOT* n = TABNOT_note(note);
    OM_note_modify(n);
    for (int i = 0; i < 3; ++i) n->origin[i] = origin[i];
}
void TABNOT_set_first_numbers(tag_t note, int first_row, int first_col) {
    TABNOT* n = TABNOT_note(note);
    OM_note_modify(n);
    n->first_row_number = first_row;
    n->first_col_number = first_col;
}

TABNOT_section_prefs_t TABNOT_section_ask_default_prefs(tag_t part) {
    return tn_defaults().section[tn_units_of(part)];
}
void TABNOT_section_set_default_prefs(const TABNOT_section_prefs_t& prefs, tag_t part) {
    tn_defaults().section[tn_units_of(part)] = prefs;
}
TABNOT_cell_prefs_t TABNOT_cell_ask_default_prefs(tag_t part) { return tn_defaults().cell[tn_units_of(part)]; }
void TABNOT_cell_set_default_prefs(const TABNOT_cell_prefs_t& prefs, tag_t part) {
    tn_defaults().cell[tn_units_of(part)] = prefs;
}

bool TABNOT_is_content_locked(tag_t note) {
    TABNOT* n = tn_live<TABNOT>(note);
    return n && n->content_locked;
}
bool TABNOT_is_format_locked(tag_t note) {
    TABNOT* n = tn_live<TABNOT>(note);
    return n && n->format_locked;
}

void HOST_TEST_set_tabnot_locks(unsigned note, int content, int format) {
    TABNOT* n = TABNOT_note(note);
    OM_note_modify(n);
    n->content_locked = content != 0;
    n->format_locked = format != 0;
}

// --- Merging ---------------------------------------------------------------------

void TABNOT_row_order_rows(tag_t* a, tag_t* b) {
    tag_t note = TABNOT_note_of(*a);
    TABNOT* n = tn_live<TABNOT>(note);
    if (!n) return;
    const std::vector<tag_t> all = tn_all_rows(*n);
    if (tn_index_of(all, *a) > tn_index_of(all, *b)) std::swap(*a, *b);
}
void TABNOT_col_order_cols(tag_t* a, tag_t* b) {
    TABNOT* n = tn_live<TABNOT>(TABNOT_note_of(*a));
    if (!n) return;
    if (tn_index_of(n->cols, *a) > tn_index_of(n->cols, *b)) std::swap(*a, *b);
}

int TABNOT_cell_merge_cells(const std::vector<tag_t>& cells) {
    HOST__check_fault("TABNOT_cell_merge_cells");
    if (cells.empty()) return 1;
    TABNOT* n = tn_live<TABNOT>(TABNOT_note_of(cells[0]));
    if (!n) return 1;
    // The rectangle the cells span, within one list of rows.
    int r0 = 1 << 30, r1 = -1, c0 = 1 << 30, c1 = -1, header = -1;
    for (tag_t t : cells) {
        TABNOT_cell* c = tn_live<TABNOT_cell>(t);
        if (!c || TABNOT_note_of(t) != n->Tag() || c->merge_first_row) return 1;
        const int hr = tn_index_of(n->header_rows, c->row);
        const int in_header = hr >= 0 ? 1 : 0;
        if (header >= 0 && header != in_header) return 1;
        header = in_header;
        const int r = in_header ? hr : tn_index_of(n->rows, c->row);
        const int k = tn_index_of(n->cols, c->col);
        if (r < 0 || k < 0) return 1;
        r0 = std::min(r0, r);
        r1 = std::max(r1, r);
        c0 = std::min(c0, k);
        c1 = std::max(c1, k);
    }
    const std::vector<tag_t>& rows = header ? n->header_rows : n->rows;
    std::vector<tag_t> want;
    for (int r = r0; r <= r1; ++r)
        for (int k = c0; k <= c1; ++k) want.push_back(TABNOT_ask_cell_at_row_col(rows[r], n->cols[k]));
    std::vector<tag_t> given = cells;
    std::sort(given.begin(), given.end());
    given.erase(std::unique(given.begin(), given.end()), given.end());
    std::vector<tag_t> sorted_want = want;
    std::sort(sorted_want.begin(), sorted_want.end());
    if (given != sorted_want) return 1;
    for (tag_t t : want) {
        TABNOT_cell* c = tn_live<TABNOT_cell>(t);
        if (!c || c->merge_first_row) return 1;
    }
    for (tag_t t : want) {
        TABNOT_cell* c = tn_live<TABNOT_cell>(t);
        OM_note_modify(c);
        c->merge_first_row = rows[r0];
        c->merge_last_row = rows[r1];
        c->merge_first_col = n->cols[c0];
        c->merge_last_col = n->cols[c1];
    }
    return 0;
}

void TABNOT_cell_unmerge(tag_t cell) { tn_unmerge_region(TABNOT_cell_of_tag(cell)); }

bool TABNOT_ask_merge_region(tag_t cell, tag_t region[4]) {
    TABNOT_cell* c = TABNOT_cell_of_tag(cell);
    if (!c->merge_first_row) return false;
    region[0] = c->merge_first_row;
    region[1] = c->merge_last_row;
    region[2] = c->merge_first_col;
    region[3] = c->merge_last_col;
    return true;
}

// --- Sorting ---------------------------------------------------------------------

namespace {
// -1, 0, 1: numbers when both texts read whole as decimals, else bytes.
int tn_compare_texts(const std::string& a, const std::string& b) {
    double x = 0, y = 0;
    if (TEXT::decimal_word(a.c_str(), &x) && TEXT::decimal_word(b.c_str(), &y)) return x < y ? -1 : (y < x ? 1 : 0);
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
}  // namespace

void TABNOT_sort_rows(tag_t note, int n_rows, const tag_t* rows) {
    HOST__check_fault("TABNOT_sort_rows");
    TABNOT* n = TABNOT_note(note, TABNOT_ERR_not_note, "Invalid tabular note/parts list tag.");
    std::vector<tag_t> given(rows, rows + std::max(0, n_rows));
    std::vector<tag_t> mine = n->rows;
    std::vector<tag_t> a = given, b = mine;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) tn_raise(__LINE__, 1105005, "The rows are not the note's body rows");
    // Sort keys: the columns of priority 1, then 2, in column order.
    struct Key {
        int column;
        bool ascending;
    };
    std::vector<Key> keys;
    for (int p = 1; p <= 2; ++p)
        for (size_t k = 0; k < n->cols.size(); ++k)
            if (TABNOT_col* c = tn_live<TABNOT_col>(n->cols[k]); c && c->sort_priority == p)
                keys.push_back({static_cast<int>(k), c->sort_ascending != 0});
    if (keys.empty()) return;
    // Each row's texts of the key columns, evaluated as the note shows them.
    std::vector<std::vector<std::string>> text(given.size());
    for (size_t i = 0; i < given.size(); ++i)
        for (const Key& key : keys) {
            TABNOT_cell* c = tn_live<TABNOT_cell>(TABNOT_ask_cell_at_row_col(given[i], n->cols[key.column]));
            bool unresolved = false;
            // A row whose texts the note keeps sorts by what it shows.
            text[i].push_back(!c                        ? std::string()
                              : n->KeepsTexts(given[i]) ? c->evaluated
                                                        : TABNOT_evaluate_text(c->Tag(), &unresolved));
        }
    std::vector<size_t> order(given.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        for (size_t k = 0; k < keys.size(); ++k) {
            int c = tn_compare_texts(text[x][k], text[y][k]);
            if (!keys[k].ascending) c = -c;
            if (c != 0) return c < 0;
        }
        return false;
    });
    std::vector<tag_t> sorted;
    for (size_t i : order) sorted.push_back(given[i]);
    if (sorted == n->rows) return;
    // Merged regions across body rows cannot follow rows that move apart:
    // they are split.
    for (tag_t rt : n->rows)
        if (TABNOT_row* r = tn_live<TABNOT_row>(rt))
            for (auto& pc : r->cells)
                if (TABNOT_cell* c = tn_live<TABNOT_cell>(pc.second); c && c->merge_first_row != c->merge_last_row)
                    tn_unmerge_region(c);
    OM_note_modify(n);
    n->rows = sorted;
}

// --- Spreadsheet cells -------------------------------------------------------------

tag_t TABNOT_ss_cell_create(tag_t note, int16_t kind, const TABNOT_cell_prefs_t& prefs) {
    TABNOT* n = TABNOT_note(note);
    TRX::Spreadsheet* s = XS_spreadsheet(prefs.spreadsheet);
    if (s->subtype != XS_subtype_workbook || prefs.spreadsheet_cell[0] < 0 ||
        prefs.spreadsheet_cell[0] >= static_cast<int>(s->workbook.size()))
        tn_raise(__LINE__, 1105005, "The spreadsheet has no such sheet");
    if (prefs.spreadsheet_cell[1] < 0 || prefs.spreadsheet_cell[1] >= XS_max_rows)
        tn_raise(__LINE__, 1105006, "Row out of the spreadsheet's range");
    if (prefs.spreadsheet_cell[2] < 0 || prefs.spreadsheet_cell[2] >= XS_max_columns)
        tn_raise(__LINE__, 1105007, "Column out of the spreadsheet's range");
    TABNOT_ss_cell* c = OM_create<TABNOT_ss_cell>(n->OwningPart());
    c->kind = kind;
    c->prefs = prefs;
    return c->Tag();
}

void TABNOT_replace_cell(tag_t note, tag_t old, tag_t cell) {
    TABNOT_note(note);
    TABNOT_cell* o = TABNOT_cell_of_tag(old);
    TABNOT_cell* c = TABNOT_cell_of_tag(cell);
    TABNOT_row* r = TABNOT_row_of_tag(o->row);
    OM_note_modify(r);
    OM_note_modify(c);
    for (auto& pc : r->cells)
        if (pc.second == old) pc.second = cell;
    c->row = o->row;
    c->col = o->col;
    c->merge_first_row = o->merge_first_row;
    c->merge_first_col = o->merge_first_col;
    c->merge_last_row = o->merge_last_row;
    c->merge_last_col = o->merge_last_col;
    c->text = o->text;
    c->evaluated = o->evaluated;
    OM_delete_object(old);
}

void TABNOT_convert_to_non_spreadsheet_tabnote(tag_t note) {
    TABNOT* n = TABNOT_note(note, TABNOT_ERR_not_note, "Invalid tabular note tag.");
    for (tag_t rt : tn_all_rows(*n)) {
        TABNOT_row* r = tn_live<TABNOT_row>(rt);
        if (!r) continue;
        for (auto& pc : std::vector<std::pair<tag_t, tag_t>>(r->cells)) {
            TABNOT_ss_cell* s = tn_live<TABNOT_ss_cell>(pc.second);
            if (!s) continue;
            TABNOT_cell* c = OM_create<TABNOT_cell>(n->OwningPart());
            c->prefs = s->prefs;
            c->prefs.spreadsheet = 0;
            c->prefs.spreadsheet_cell[0] = c->prefs.spreadsheet_cell[1] = c->prefs.spreadsheet_cell[2] = 0;
            c->kind = s->kind;
            const std::string value = s->evaluated;
            TABNOT_replace_cell(note, pc.second, c->Tag());
            c->text = value;
            c->evaluated = value;
        }
    }
}

// --- Templates ---------------------------------------------------------------------

tag_t TABNOT_create_from_template(tag_t template_part, tag_t part, const double origin[3]) {
    TABNOT* src = OM_find_in_part<TABNOT>(template_part, [](const TABNOT&) { return true; });
    if (!src) return 0;
    TABNOT_section_prefs_t prefs;
    if (TABNOT_section* s = tn_live<TABNOT_section>(src->sections.empty() ? 0 : src->sections[0])) prefs = s->prefs;
    const tag_t note = TABNOT_create(part, origin, prefs);
    TABNOT_set_first_numbers(note, src->first_row_number, src->first_col_number);
    std::map<tag_t, tag_t> col_of;
    for (tag_t ct : src->cols) {
        TABNOT_col* c = TABNOT_col_of_tag(ct);
        const tag_t mine = TABNOT_create_col(part, c->width);
        TABNOT_set_sort(mine, c->sort_priority, c->sort_ascending);
        TABNOT_add_col(note, mine, -1);
        col_of[ct] = mine;
    }
    std::map<tag_t, tag_t> row_of;
    for (int header = 1; header >= 0; --header)
        for (tag_t rt : header ? src->header_rows : src->rows) {
            TABNOT_row* r = TABNOT_row_of_tag(rt);
            const tag_t mine = TABNOT_create_row(part, r->height);
            TABNOT_add_row(note, mine, -1, header != 0);
            TABNOT_set_row_head(mine, r->head);
            row_of[rt] = mine;
            for (const auto& pc : r->cells) {
                TABNOT_cell* from = tn_live<TABNOT_cell>(pc.second);
                const tag_t to = TABNOT_ask_cell_at_row_col(mine, col_of[pc.first]);
                if (!from || !to) continue;
                TABNOT_cell_prefs_t p = from->prefs;
                p.spreadsheet = 0;  // a spreadsheet of the template stays there
                TABNOT_set_cell_prefs(to, p);
                TABNOT_set_cell_text(to, OM_cast<TABNOT_ss_cell>(from) ? from->evaluated : from->text);
            }
        }
    for (tag_t rt : tn_all_rows(*src)) {
        TABNOT_row* r = TABNOT_row_of_tag(rt);
        for (const auto& pc : r->cells) {
            TABNOT_cell* from = tn_live<TABNOT_cell>(pc.second);
            if (!from || !from->merge_first_row || from->merge_first_row != rt || from->merge_first_col != pc.first)
                continue;
            std::vector<tag_t> region;
            TABNOT* mine = TABNOT_note(note);
            const std::vector<tag_t> rows = tn_all_rows(*mine);
            int r0 = tn_index_of(rows, row_of[from->merge_first_row]), r1 = tn_index_of(rows, row_of[from->merge_last_row]);
            int c0 = tn_index_of(mine->cols, col_of[from->merge_first_col]);
            int c1 = tn_index_of(mine->cols, col_of[from->merge_last_col]);
            if (r0 < 0 || r1 < 0 || c0 < 0 || c1 < 0) continue;
            for (int i = r0; i <= r1; ++i)
                for (int k = c0; k <= c1; ++k) region.push_back(TABNOT_ask_cell_at_row_col(rows[i], mine->cols[k]));
            TABNOT_cell_merge_cells(region);
        }
    }
    if (src->sections.size() > 0)
        if (TABNOT_section* s = tn_live<TABNOT_section>(src->sections[0])) {
            TABNOT* mine = TABNOT_note(note);
            for (const auto& h : s->col_heads)
                if (col_of.count(h.first)) TABNOT_set_col_head(mine->sections[0], col_of[h.first], h.second);
        }
    return note;
}

// --- The older calls' record and the part's fonts -------------------------------------

namespace {
const char* const kTnRecordKey = "tabnot record";
const char* const kTnFontsKey = "fonts";
constexpr size_t kTnFontNameMax = 30;
constexpr size_t kTnMaxFonts = 256;

std::vector<std::string> tn_fonts(tag_t part) {
    std::vector<std::string> fonts{"blockfont"};
    TRX::OM::Object* p = TAG_ask_pointer_of_tag(part);
    const std::string* bytes = p ? p->Extra(kTnFontsKey) : nullptr;
    if (!bytes) return fonts;
    size_t at = 0;
    fonts.clear();
    while (at < bytes->size() && fonts.size() < kTnMaxFonts) {
        size_t end = bytes->find('\0', at);
        if (end == std::string::npos) end = bytes->size();
        fonts.push_back(bytes->substr(at, std::min(end - at, kTnFontNameMax)));
        at = end + 1;
    }
    if (fonts.empty()) fonts.push_back("blockfont");
    return fonts;
}
}  // namespace

std::vector<int> TABNOT_ask_note_record(tag_t note) {
    TABNOT* n = TABNOT_note(note);
    std::vector<int> out;
    if (const std::string* b = n->Extra(kTnRecordKey)) {
        out.resize(b->size() / sizeof(int32_t));
        for (size_t i = 0; i < out.size(); ++i) {
            int32_t v;
            std::memcpy(&v, b->data() + i * sizeof v, sizeof v);
            out[i] = v;
        }
    }
    return out;
}

void TABNOT_set_note_record(tag_t note, const std::vector<int>& record) {
    TABNOT* n = TABNOT_note(note);
    std::string bytes;
    for (int v : record) {
        int32_t w = v;
        bytes.append(reinterpret_cast<const char*>(&w), sizeof w);
    }
    OM_note_modify(n);
    n->SetExtra(kTnRecordKey, bytes);
}

std::string TABNOT_ask_font_name(tag_t part, int index) {
    const std::vector<std::string> fonts = tn_fonts(part);
    return index >= 0 && static_cast<size_t>(index) < fonts.size() ? fonts[index] : fonts[0];
}

int TABNOT_add_font(tag_t part, const std::string& name) {
    if (name.empty()) return 0;
    const int length = static_cast<int>(std::min(name.size(), size_t{4096}));
    if (!TEXT::utf8_valid(name.c_str(), length)) tn_raise(__LINE__, 1105005, "A font name is not UTF-8");
    const std::string cut = name.substr(0, TEXT::utf8_cut(name.c_str(), length, static_cast<int>(kTnFontNameMax)));
    std::vector<std::string> fonts = tn_fonts(part);
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == cut) return static_cast<int>(i);
    if (fonts.size() >= kTnMaxFonts) tn_raise(__LINE__, 1105005, "The part's font table is full");
    fonts.push_back(cut);
    std::string bytes;
    for (const std::string& f : fonts) {
        bytes += f;
        bytes.push_back('\0');
    }
    TRX::OM::Object* p = PART__part_of_tag(part);
    OM_note_modify(p);
    p->SetExtra(kTnFontsKey, bytes);
    return static_cast<int>(fonts.size() - 1);
}

// --- Deletion as an object -----------------------------------------------------------
// A note deleted as any object (the object deletion of the interface, the
// update's deletion of logged objects) takes its sections, rows, columns
// and cells with it; a row or column so deleted first leaves its note, as
// a removal does (its cells go), and the note is laid out again.  Each is
// an ordinary deletion, so undo brings everything back together.
namespace {
bool tn_deleting_note = false;

void tn_before_delete(tag_t tag) {
    if (tn_deleting_note) return;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (const TABNOT* n = OM_cast<TABNOT>(o)) {
        std::vector<tag_t> pieces;
        for (tag_t rt : tn_all_rows(*n)) {
            if (const TABNOT_row* r = tn_live<TABNOT_row>(rt))
                for (const auto& pc : r->cells) pieces.push_back(pc.second);
            pieces.push_back(rt);
        }
        pieces.insert(pieces.end(), n->cols.begin(), n->cols.end());
        pieces.insert(pieces.end(), n->sections.begin(), n->sections.end());
        tn_deleting_note = true;
        try {
            for (tag_t t : pieces)
                if (TAG_ask_pointer_of_tag(t)) OM_delete_object(t);
        } catch (...) {
            tn_deleting_note = false;
            throw;
        }
        tn_deleting_note = false;
        return;
    }
    const TABNOT_row* r = OM_cast<TABNOT_row>(o);
    const TABNOT_col* c = r ? nullptr : OM_cast<TABNOT_col>(o);
    const tag_t note = r ? r->note : c ? c->note : 0;
    if (!tn_live<TABNOT>(note)) return;
    if (r)
        TABNOT_remove_row(tag);
    else
        TABNOT_remove_col(tag);
    TABNOT_log_for_edit_operation(note);
}

const bool tn_delete_registered = [] {
    OM_register_delete_hook("tabular notes", tn_before_delete);
    return true;
}();
}  // namespace
