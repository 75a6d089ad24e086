// Parts lists: their stored values, members and the rows the update makes
// from them, quantities, callouts and attribute columns, attached and
// locked rows, traversal settings, the current parts list.
#include "host/table/plist.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/curve/curve.h"
#include "host/group/group.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/attr/attr.h"
#include "host/sm/sm.h"
#include "host/reset.h"
#include "host/route/route.h"
#include "host/rtenv/rtenv.h"
#include "host/testing.h"
#include "host/update/update.h"

using TRX::PLIST;
using TRX::PLIST_col;
using TRX::PLIST_row;
using TRX::TABNOT_cell;

namespace {

[[noreturn]] void pl_raise(int line, int code, const char* message) { ERROR_raise("plist", line, code, "%s", message); }

template <class T>
T* pl_live(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}


// --- Stored values --------------------------------------------------------------
// Each class's own values start with their version (1).
constexpr int kPlPayloadVersion = 1;

void pl_version(PART_STORE::Reader& r) {
    const int v = r.GetI32();
    if (v > kPlPayloadVersion) throw PART_STORE::Refused{TABNOT_ERR_newer_payload};
    if (v < 1) throw std::runtime_error("bad payload version");
}
size_t pl_count(PART_STORE::Reader& r, size_t unit) {
    const int n = r.GetI32();
    if (n < 0 || static_cast<size_t>(n) > r.Remaining() / unit) throw std::runtime_error("count out of range");
    return static_cast<size_t>(n);
}
void pl_put_path(PART_STORE::Writer& w, const std::vector<uint64_t>& path) {
    w.PutI32(static_cast<int32_t>(path.size()));
    for (uint64_t p : path) w.PutI64(static_cast<int64_t>(p));
}
std::vector<uint64_t> pl_get_path(PART_STORE::Reader& r) {
    std::vector<uint64_t> path(pl_count(r, 8));
    for (uint64_t& p : path) p = static_cast<uint64_t>(r.GetI64());
    return path;
}


// --- Session state ----------------------------------------------------------------
struct PlSession {
    PLIST_prefs_t defaults;
    std::map<tag_t, tag_t> current;  // part -> its parts list most recently created or updated
    bool regenerating = false;
};
PlSession& pl_session() {
    static PlSession s;
    return s;
}
const HOST_reset_registration pl_session_registration{
    {"parts lists", HOST_RESET_service, nullptr, [] { pl_session() = PlSession(); }}};

// What the members give at one update: per row key, the source (a part,
// or an object) and the part occurrences counted for it.  Computed by the
// update and kept for the evaluation of the same list's texts.
struct PlEntry {
    std::string key;
    tag_t source = 0;
    bool is_part = false;
    std::vector<tag_t> occs;
};
struct PlCollected {
    std::vector<PlEntry> entries;
    std::unordered_map<std::string, size_t> index;  // entry of each key (found, never walked)
};
std::map<tag_t, PlCollected>& pl_cache() {
    static std::map<tag_t, PlCollected> cache;
    return cache;
}
const HOST_reset_registration pl_cache_registration{
    {"parts list counts", HOST_RESET_objects, nullptr, [] { pl_cache().clear(); }}};

// --- Members ------------------------------------------------------------------------

bool pl_member_class(TRX::OM::Object* o) {
    return OM_cast<TRX::SolidBody>(o) || OM_cast<TRX::CURVE::Curve>(o) || OM_cast<TRX::CURVE::Point>(o) ||
           OM_cast<TRX::DISPLAY::View>(o) || OM_cast<TRX::ROUTE_stock>(o) || OM_cast<GROUP::Group>(o);
}

TRX::PartOccurrence* pl_part_occ(tag_t t) {
    return OCC_is_part_occurrence(t) ? OM_cast<TRX::PartOccurrence>(TAG_ask_pointer_of_tag(t)) : nullptr;
}

std::string pl_object_key(const ASSY_occ_ref& ref) {
    std::string k = "object:";
    for (uint64_t p : ref.path) k += std::to_string(p) + "/";
    return k + std::to_string(ref.pid);
}

// Whether a part occurrence is shown in a member view: no instance on its
// path erased there.
bool pl_shown_in_view(tag_t occ, tag_t view) {
    for (TRX::PartOccurrence* p = pl_part_occ(occ); p && p->parent; p = pl_part_occ(p->parent))
        if (p->instance && !VDE_is_visible_in_view(p->instance, view)) return false;
    return true;
}

class PlCollector {
public:
    PlCollector(const PLIST& plist, PlCollected* out) : n_(plist), out_(out) {}

    void part_row(tag_t occ) {
        TRX::PartOccurrence* p = pl_part_occ(occ);
        if (!p) return;
        PlEntry& e = entry("part:" + p->file);
        e.is_part = true;
        if (!e.source) e.source = OCC_ask_prototype_of_occ(occ);
        e.occs.push_back(occ);
    }
    void object_row(tag_t object) {
        ASSY_occ_ref ref;
        if (!ASSY_ref_of_object(n_.OwningPart(), object, &ref)) return;
        PlEntry& e = entry(pl_object_key(ref));
        e.source = object;
    }
    // A component by the traversal settings (view: shown in it only).
    void component(tag_t occ, tag_t view) {
        TRX::PartOccurrence* p = pl_part_occ(occ);
        if (!p) return;
        if (!n_.traversal[3] && !p->visible) return;
        if (view && !pl_shown_in_view(occ, view)) return;
        if (n_.traversal[1]) {
            part_row(occ);
            return;
        }
        int count = 0;
        tag_t* children = OCC_ask_children_of_part_occ(occ, 0, &count);
        std::vector<tag_t> kids(children, children + std::max(0, count));
        SM_free(children);
        if (kids.empty() || n_.traversal[2]) part_row(occ);
        for (tag_t c : kids) component(c, view);
    }
    // The part's own components (the root occurrence's children).
    void assembly(tag_t view) {
        const tag_t root = ASSY_ask_root_occurrence(n_.OwningPart());
        if (!root) return;
        int count = 0;
        tag_t* children = OCC_ask_children_of_part_occ(root, 0, &count);
        std::vector<tag_t> kids(children, children + std::max(0, count));
        SM_free(children);
        for (tag_t c : kids) component(c, view);
    }

private:
    PlEntry& entry(const std::string& key) {
        auto it = out_->index.find(key);
        if (it != out_->index.end()) return out_->entries[it->second];
        out_->index[key] = out_->entries.size();
        out_->entries.push_back(PlEntry{key, 0, false, {}});
        return out_->entries.back();
    }
    const PLIST& n_;
    PlCollected* out_;
};

tag_t pl_member_object(const PLIST& n, const PLIST_member_s& m) {
    const tag_t part = n.OwningPart();
    if (m.kind == PLIST_member_component) {
        const tag_t root = ASSY_ask_root_occurrence(part);
        if (!root || m.ref.path.empty()) return 0;
        return ASSY_follow_path(root, m.ref.path);
    }
    return ASSY_object_of_ref(part, m.ref);
}

// What the members give now: rows in member order (components first when
// no component is a member: the part's whole assembly).
PlCollected pl_collect(const PLIST& n) {
    PlCollected out;
    PlCollector walk(n, &out);
    bool any_component = false;
    for (const PLIST_member_s& m : n.members) any_component = any_component || m.kind == PLIST_member_component;
    if (!any_component) {
        bool any_view = false;
        for (const PLIST_member_s& m : n.members) any_view = any_view || m.kind == PLIST_member_view;
        if (!any_view) walk.assembly(0);
    }
    for (const PLIST_member_s& m : n.members) {
        const tag_t o = pl_member_object(n, m);
        if (!o) continue;
        if (m.kind == PLIST_member_component) {
            walk.component(o, 0);
        } else if (m.kind == PLIST_member_view) {
            // What the view shows: the components and the part's bodies.
            walk.assembly(o);
            for (tag_t b : OM_ask_part_objects_of_class(n.OwningPart(), TRX::SolidBody::ThisClassId()))
                if (VDE_is_visible_in_view(b, o)) walk.object_row(b);
        } else {
            walk.object_row(o);
        }
    }
    return out;
}

const PlCollected& pl_counts(const PLIST& n) {
    auto it = pl_cache().find(n.Tag());
    if (it == pl_cache().end()) it = pl_cache().emplace(n.Tag(), pl_collect(n)).first;
    return it->second;
}

// --- Callouts ------------------------------------------------------------------------
int pl_digit(int c) { return c >= '0' && c <= '9'; }
int pl_alpha(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool pl_all(const std::string& s, int (*test)(int)) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!test(c)) return false;
    return true;
}
// The callout `i` places after the start (from 0); -1 for the index of a
// callout that is not of the start's kind.
std::string pl_callout(const std::string& start, long i) {
    if (start.empty()) return std::string();
    if (pl_all(start, pl_digit)) return std::to_string(std::stol(start.substr(0, 9)) + i);
    if (pl_all(start, pl_alpha)) {
        const bool lower = std::islower(static_cast<unsigned char>(start[0])) != 0;
        long v = 0;  // bijective base 26: A 1, Z 26, AA 27
        for (unsigned char c : start.substr(0, 6)) v = v * 26 + (std::toupper(c) - 'A' + 1);
        v += i;
        std::string out;
        while (v > 0) {
            const long d = (v - 1) % 26;
            out.insert(out.begin(), static_cast<char>((lower ? 'a' : 'A') + d));
            v = (v - 1) / 26;
        }
        return out;
    }
    return start + std::to_string(i + 1);
}
long pl_callout_index(const std::string& start, const std::string& callout) {
    if (start.empty() || callout.empty()) return -1;
    if (pl_all(start, pl_digit)) {
        if (!pl_all(callout, pl_digit) || callout.size() > 9) return -1;
        return std::stol(callout) - std::stol(start.substr(0, 9));
    }
    if (pl_all(start, pl_alpha)) {
        if (!pl_all(callout, pl_alpha) || callout.size() > 6) return -1;
        auto value = [](const std::string& s) {
            long v = 0;
            for (unsigned char c : s) v = v * 26 + (std::toupper(c) - 'A' + 1);
            return v;
        };
        return value(callout) - value(start.substr(0, 6));
    }
    if (callout.compare(0, start.size(), start) != 0) return -1;
    const std::string rest = callout.substr(start.size());
    if (!pl_all(rest, pl_digit) || rest.size() > 9) return -1;
    return std::stol(rest) - 1;
}

std::string pl_field_text(tag_t col) {
    PLIST_col* c = pl_live<PLIST_col>(col);
    return c ? c->prefs.field_text : std::string();
}

bool pl_in_stage = false;

}  // namespace

// --- Stored values of the classes --------------------------------------------------


void PLIST::PutOwn(PART_STORE::Writer& w) const {
    w.PutI32(kPlPayloadVersion);
    const TABNOT_section_prefs_t& s = prefs.section_prefs;
    w.PutI32(s.header_location);
    w.PutF64(s.header_value);
    w.PutI32(s.overflow_direction);
    w.PutF64(s.overflow_value);
    w.PutI32(s.attach_point);
    w.PutI32(s.border_flag);
    w.PutF64(s.border_width);
    w.PutI32(s.continuation_note_display);
    w.PutString(s.continuation_note_text);
    for (int v : {prefs.callout_mode, prefs.ldr_method, prefs.value_1, prefs.display_mode}) w.PutI32(v);
    for (const std::string* t : {&prefs.start_callout, &prefs.text_1, &prefs.text_2, &prefs.text_3, &prefs.hidden_text})
        w.PutString(*t);
    for (bool b : {prefs.flag_1, prefs.flag_2, prefs.sort_enabled, prefs.flag_4, prefs.flag_5, prefs.flag_6}) w.PutBool(b);
    for (int v : traversal) w.PutI32(v);
    w.PutI32(static_cast<int32_t>(members.size()));
    for (const PLIST_member_s& m : members) {
        w.PutI32(m.kind);
        ASSY_put_occ_ref(w, m.ref);
    }
}
void PLIST::GetOwn(PART_STORE::Reader& r) {
    pl_version(r);
    TABNOT_section_prefs_t& s = prefs.section_prefs;
    s.header_location = r.GetI32();
    s.header_value = r.GetF64();
    s.overflow_direction = r.GetI32();
    s.overflow_value = r.GetF64();
    s.attach_point = r.GetI32();
    s.border_flag = static_cast<unsigned char>(r.GetI32());
    s.border_width = r.GetF64();
    s.continuation_note_display = r.GetI32();
    s.continuation_note_text = r.GetString();
    for (int* v : {&prefs.callout_mode, &prefs.ldr_method, &prefs.value_1, &prefs.display_mode}) *v = r.GetI32();
    for (std::string* t : {&prefs.start_callout, &prefs.text_1, &prefs.text_2, &prefs.text_3, &prefs.hidden_text})
        *t = r.GetString();
    for (bool* b : {&prefs.flag_1, &prefs.flag_2, &prefs.sort_enabled, &prefs.flag_4, &prefs.flag_5, &prefs.flag_6})
        *b = r.GetBool();
    for (int& v : traversal) v = r.GetI32();
    members.resize(pl_count(r, 16));
    for (PLIST_member_s& m : members) {
        m.kind = r.GetI32();
        m.ref = ASSY_get_occ_ref(r);
    }
}

void PLIST_row::PutOwn(PART_STORE::Writer& w) const {
    w.PutI32(kPlPayloadVersion);
    w.PutBool(manual);
    w.PutBool(locked);
    w.PutString(key);
    w.PutString(callout);
    w.PutI32(static_cast<int32_t>(attached.size()));
}
void PLIST_row::GetOwn(PART_STORE::Reader& r) {
    pl_version(r);
    manual = r.GetBool();
    locked = r.GetBool();
    key = r.GetString();
    callout = r.GetString();
    attached.resize(pl_count(r, 8));
}
void PLIST_row::OwnRefs(const std::function<void(tag_t&)>& f) {
    f(attached_to);
    for (tag_t& t : attached) f(t);
}

void PLIST_col::PutOwn(PART_STORE::Writer& w) const {
    w.PutI32(kPlPayloadVersion);
    w.PutBool(prefs.flag1);
    w.PutString(prefs.field_text);
    TABNOT__put_cell_prefs(w, prefs.cell_prefs);
    w.PutBool(prefs.flag2);
    w.PutBool(has_nested_parent);
    pl_put_path(w, nested_parent);
}
void PLIST_col::GetOwn(PART_STORE::Reader& r) {
    pl_version(r);
    prefs.flag1 = r.GetBool();
    prefs.field_text = r.GetString();
    prefs.cell_prefs = TABNOT__get_cell_prefs(r);
    prefs.flag2 = r.GetBool();
    has_nested_parent = r.GetBool();
    nested_parent = pl_get_path(r);
}

// --- The note's behaviour ------------------------------------------------------------

TABNOT_cell* PLIST::NewCell(tag_t part, tag_t row, tag_t col) const {
    TABNOT_cell* c = OM_create<TRX::PLIST_cell>(part);
    c->row = row;
    c->col = col;
    c->prefs = TABNOT_cell_ask_default_prefs(part);
    if (PLIST_col* pc = pl_live<PLIST_col>(col)) {
        c->prefs = pc->prefs.cell_prefs;
        c->prefs.spreadsheet = 0;
        PLIST_row* r = pl_live<PLIST_row>(row);
        if (r && !r->manual) c->text = pc->prefs.field_text;
    }
    return c;
}

bool PLIST::KeepsTexts(tag_t row) const {
    PLIST_row* r = pl_live<PLIST_row>(row);
    return r && r->locked;
}

void PLIST::BeforeLayout() {
    pl_in_stage = true;
    struct Done {
        ~Done() { pl_in_stage = false; }
    } done;
    const tag_t part = OwningPart();
    const tag_t me = Tag();
    // Members that no longer resolve leave the list.
    std::vector<PLIST_member_s> kept;
    for (const PLIST_member_s& m : members)
        if (pl_member_object(*this, m)) kept.push_back(m);
    if (kept.size() != members.size()) {
        OM_note_modify(this);
        members = kept;
    }
    pl_cache()[me] = pl_collect(*this);
    const PlCollected& now = pl_cache()[me];

    // Rows of keys gone leave (locked rows stay); rows of new keys come.
    std::unordered_set<std::string> have;
    for (tag_t rt : std::vector<tag_t>(rows)) {
        PLIST_row* r = pl_live<PLIST_row>(rt);
        if (!r || r->manual || r->key.empty()) continue;
        if (now.index.count(r->key) || r->locked) {
            have.insert(r->key);
            continue;
        }
        for (tag_t at : r->attached)
            if (PLIST_row* a = pl_live<PLIST_row>(at)) {
                OM_note_modify(a);
                a->attached_to = 0;
            }
        if (PLIST_row* up = pl_live<PLIST_row>(r->attached_to)) {
            OM_note_modify(up);
            up->attached.erase(std::remove(up->attached.begin(), up->attached.end(), rt), up->attached.end());
        }
        TABNOT_remove_row(rt);
        OM_delete_object(rt);
    }
    const double height = 2 * TABNOT_cell_ask_default_prefs(part).text_height;
    for (const PlEntry& e : now.entries) {
        if (have.count(e.key)) continue;
        PLIST_row* r = OM_create<PLIST_row>(part);
        r->height = height;
        r->head.font = 0;
        r->key = e.key;
        TABNOT_add_row(me, r->Tag(), -1, false);
    }
    PLIST* self = pl_live<PLIST>(me);  // the same object: noted, never moved
    // Member rows that are not locked show their columns' field texts.
    for (tag_t rt : self->rows) {
        PLIST_row* r = pl_live<PLIST_row>(rt);
        if (!r || r->manual || r->locked) continue;
        for (auto& pc : r->cells) {
            TABNOT_cell* c = pl_live<TABNOT_cell>(pc.second);
            const std::string field = pl_field_text(pc.first);
            if (c && c->text != field) TABNOT_set_cell_text(c->Tag(), field);
        }
    }
    if (self->prefs.sort_enabled && !self->rows.empty())
        TABNOT_sort_rows(me, static_cast<int>(self->rows.size()), self->rows.data());
    // Attached rows follow their row, in the order attached.
    std::vector<tag_t> order;
    std::unordered_set<tag_t> placed;
    const std::unordered_set<tag_t> body(self->rows.begin(), self->rows.end());
    std::function<void(tag_t)> place = [&](tag_t rt) {
        if (!placed.insert(rt).second) return;
        order.push_back(rt);
        if (PLIST_row* r = pl_live<PLIST_row>(rt))
            for (tag_t a : r->attached)
                if (body.count(a)) place(a);
    };
    for (tag_t rt : self->rows) {
        PLIST_row* r = pl_live<PLIST_row>(rt);
        if (r && r->attached_to && body.count(r->attached_to)) continue;
        place(rt);
    }
    for (tag_t rt : self->rows) place(rt);
    if (order != self->rows) {
        OM_note_modify(self);
        self->rows = order;
    }
    // Callouts in row order (attached rows take none).
    const std::string& start = self->prefs.start_callout;
    const bool keep = self->prefs.callout_mode == 2;
    long next = 0;
    if (keep)
        for (tag_t rt : order)
            if (PLIST_row* r = pl_live<PLIST_row>(rt); r && !r->attached_to)
                next = std::max(next, pl_callout_index(start, r->callout) + 1);
    long i = 0;
    for (tag_t rt : order) {
        PLIST_row* r = pl_live<PLIST_row>(rt);
        if (!r || r->attached_to) continue;
        std::string want;
        if (r->locked)
            want = r->callout;
        else if (keep)
            want = pl_callout_index(start, r->callout) >= 0 ? r->callout : pl_callout(start, next++);
        else
            want = pl_callout(start, i);
        ++i;
        if (want != r->callout) {
            OM_note_modify(r);
            r->callout = want;
        }
    }
    PLIST_note_current(me);
}

bool PLIST::EvaluateCell(const TABNOT_cell& cell, std::string* out, bool* unresolved) const {
    PLIST_row* r = pl_live<PLIST_row>(cell.row);
    if (!r || r->manual) return false;
    *unresolved = false;
    const PlCollected& counts = pl_counts(*this);
    auto it = counts.index.find(r->key);
    const PlEntry* e = it == counts.index.end() ? nullptr : &counts.entries[it->second];
    // The quantity: the occurrences counted for the row, within the column's
    // nested-assembly parent when it has one.
    auto quantity = [&]() -> std::string {
        if (!e) return r->key.compare(0, 7, "object:") == 0 ? "1" : "0";
        if (!e->is_part) return "1";
        PLIST_col* col = pl_live<PLIST_col>(cell.col);
        if (!col || !col->has_nested_parent) return std::to_string(e->occs.size());
        const tag_t root = ASSY_ask_root_occurrence(OwningPart());
        const tag_t parent = root ? ASSY_follow_path(root, col->nested_parent) : 0;
        size_t n = 0;
        for (tag_t o : e->occs)
            for (TRX::PartOccurrence* p = pl_part_occ(o); p; p = pl_part_occ(p->parent))
                if (p->parent == parent && parent) {
                    ++n;
                    break;
                }
        return std::to_string(n);
    };
    auto attribute = [&](const std::string& title) {
        bool found = false;
        if (e && e->is_part && e->source) {
            std::string v = TABNOT_attribute_value(ES_get_part_attribute_from_part(e->source), title, &found);
            if (found) return v;
        }
        if (e && !e->is_part && e->source) {
            tag_t holder = e->source;
            if (OCC_is_entity_occurrence(holder)) holder = OCC_ask_prototype_of_occ(holder);
            std::string v = TABNOT_attribute_value(holder, title, &found);
            if (found) return v;
        }
        return std::string();
    };
    const std::string& text = cell.text;
    std::string s;
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, 3, "$~Q") == 0) {
            s += quantity();
            at += 3;
        } else if (text.compare(at, 3, "$~C") == 0) {
            s += r->callout;
            at += 3;
        } else if (text.compare(at, 5, "<w$=@") == 0 && text.find('>', at + 5) != std::string::npos) {
            const size_t close = text.find('>', at + 5);
            s += attribute(text.substr(at + 5, close - at - 5));
            at = close + 1;
        } else {
            s += text[at++];
        }
    }
    *out = s;
    return true;
}

// --- Objects -----------------------------------------------------------------------------

PLIST* PLIST_of_tag(tag_t tag, const char* message) { return TABNOT_object_of_tag<PLIST>(tag, PLIST_ERR_not_plist, message); }
PLIST_row* PLIST_row_of_tag(tag_t tag, const char* message) {
    return TABNOT_object_of_tag<PLIST_row>(tag, PLIST_ERR_not_row, message);
}
PLIST_col* PLIST_col_of_tag(tag_t tag, const char* message) {
    return TABNOT_object_of_tag<PLIST_col>(tag, PLIST_ERR_not_column, message);
}
TRX::PLIST_qty_col* PLIST_qty_col_of_tag(tag_t tag, const char* message) {
    return TABNOT_object_of_tag<TRX::PLIST_qty_col>(tag, PLIST_ERR_not_column, message);
}
tag_t PLIST_of(tag_t object) {
    const tag_t note = TABNOT_note_of(object);
    return pl_live<PLIST>(note) ? note : 0;
}

tag_t PLIST_create(tag_t part, const double origin[3], const PLIST_prefs_t& prefs) {
    HOST__check_fault("PLIST_create");
    PART__part_of_tag(part);
    PLIST* n = OM_create<PLIST>(part);
    TABNOT__place_note(*n, origin, prefs.section_prefs);
    n->prefs = prefs;
    PLIST_note_current(n->Tag());
    return n->Tag();
}

tag_t PLIST_create_from_template(tag_t template_part, tag_t part, const PLIST_prefs_t& prefs, const double origin[3]) {
    PLIST* src = OM_find_in_part<PLIST>(template_part, [](const PLIST&) { return true; });
    TRX::TABNOT* from = src ? src : OM_find_in_part<TRX::TABNOT>(template_part, [](const TRX::TABNOT&) { return true; });
    if (!from) return 0;
    const tag_t plist = PLIST_create(part, origin, src ? src->prefs : prefs);
    if (src) {
        PLIST* mine = PLIST_of_tag(plist);
        mine->traversal = src->traversal;
    }
    // The columns with their kinds and preferences, the header rows with
    // their texts.
    for (tag_t ct : from->cols) {
        TRX::TABNOT_col* c = TABNOT_col_of_tag(ct);
        PLIST_col* pc = pl_live<PLIST_col>(ct);
        PLIST_col_prefs_t cp = pc ? pc->prefs : PLIST_col_ask_default_prefs(part);
        cp.cell_prefs.spreadsheet = 0;
        const tag_t mine = PLIST_create_col(part, pc ? pc->Kind() : PLIST_col_general, cp, c->width);
        TABNOT_set_sort(mine, c->sort_priority, c->sort_ascending);
        TABNOT_add_col(plist, mine, -1);
    }
    for (tag_t rt : from->header_rows) {
        TRX::TABNOT_row* r = TABNOT_row_of_tag(rt);
        const tag_t mine = TABNOT_create_row(part, r->height);
        TABNOT_add_row(plist, mine, -1, true);
        TRX::TABNOT_row* m = TABNOT_row_of_tag(mine);
        for (size_t k = 0; k < r->cells.size() && k < m->cells.size(); ++k)
            if (TRX::TABNOT_cell* c = pl_live<TRX::TABNOT_cell>(r->cells[k].second)) {
                TABNOT_set_cell_prefs(m->cells[k].second, c->prefs);
                TABNOT_set_cell_text(m->cells[k].second, c->text);
            }
    }
    return plist;
}

void PLIST_set_prefs(tag_t plist, const PLIST_prefs_t& prefs) {
    PLIST* n = PLIST_of_tag(plist);
    OM_note_modify(n);
    n->prefs = prefs;
    for (tag_t s : n->sections) TABNOT_set_section_prefs(s, prefs.section_prefs);
}

PLIST_prefs_t PLIST_ask_prefs(tag_t plist) {
    PLIST* n = PLIST_of_tag(plist);
    PLIST_prefs_t p = n->prefs;
    if (!n->sections.empty())
        if (auto* s = pl_live<TRX::TABNOT_section>(n->sections[0])) p.section_prefs = s->prefs;
    return p;
}

PLIST_prefs_t PLIST_ask_default_prefs(tag_t part) {
    PLIST_prefs_t p = pl_session().defaults;
    p.section_prefs = TABNOT_section_ask_default_prefs(part);
    return p;
}
void PLIST_set_default_prefs(const PLIST_prefs_t& prefs, tag_t part) {
    pl_session().defaults = prefs;
    TABNOT_section_set_default_prefs(prefs.section_prefs, part);
}
PLIST_col_prefs_t PLIST_col_ask_default_prefs(tag_t part) {
    PLIST_col_prefs_t p;
    p.cell_prefs = TABNOT_cell_ask_default_prefs(part);
    return p;
}

tag_t PLIST_create_col(tag_t part, int kind, const PLIST_col_prefs_t& prefs, double width) {
    PART__part_of_tag(part);
    PLIST_col* c = kind == PLIST_col_callout ? static_cast<PLIST_col*>(OM_create<TRX::PLIST_callout_col>(part))
                   : kind == PLIST_col_quantity ? static_cast<PLIST_col*>(OM_create<TRX::PLIST_qty_col>(part))
                                                : static_cast<PLIST_col*>(OM_create<TRX::PLIST_general_col>(part));
    c->width = width;
    c->prefs = prefs;
    return c->Tag();
}

tag_t PLIST_create_manual_row(tag_t part, double height) {
    PART__part_of_tag(part);
    PLIST_row* r = OM_create<PLIST_row>(part);
    r->height = height;
    r->head.font = 0;
    r->manual = true;
    return r->Tag();
}

void PLIST_set_col_prefs(tag_t col, const PLIST_col_prefs_t& prefs) {
    PLIST_col* c = PLIST_col_of_tag(col);
    OM_note_modify(c);
    c->prefs = prefs;
    TRX::TABNOT* n = pl_live<TRX::TABNOT>(c->note);
    if (!n) return;
    std::vector<tag_t> all = n->header_rows;
    all.insert(all.end(), n->rows.begin(), n->rows.end());
    for (tag_t rt : all) {
        const tag_t cell = TABNOT_ask_cell_at_row_col(rt, col);
        if (!cell) continue;
        TABNOT_cell_prefs_t p = prefs.cell_prefs;
        p.spreadsheet = 0;
        TABNOT_set_cell_prefs(cell, p);
        PLIST_row* r = pl_live<PLIST_row>(rt);
        if (r && !r->manual && !r->locked) TABNOT_set_cell_text(cell, prefs.field_text);
    }
}

// --- Members ----------------------------------------------------------------------------

bool PLIST_is_valid_member(tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return false;
    if (OCC_is_part_occurrence(object)) return true;
    if (OCC_is_entity_occurrence(object)) {
        const tag_t proto = OCC_ask_prototype_of_occ(object);
        return proto && pl_member_class(TAG_ask_pointer_of_tag(proto));
    }
    return pl_member_class(o);
}

namespace {
PLIST_member_s pl_member_of(const PLIST& n, int kind, tag_t object) {
    PLIST_member_s m;
    m.kind = kind;
    if (kind == PLIST_member_component) {
        if (!pl_part_occ(object) || ASSY_ask_root_occurrence(n.OwningPart()) == 0 ||
            OM_cast<TRX::OM::Object>(TAG_ask_pointer_of_tag(object))->OwningPart() != n.OwningPart())
            pl_raise(__LINE__, 1105006, "The component is not of the parts list's assembly");
        m.ref.path = ASSY_ask_path_of_part_occ(object);
        if (m.ref.path.empty()) pl_raise(__LINE__, 1105006, "The assembly's root is not a component");
        return m;
    }
    if (!ASSY_ref_of_object(n.OwningPart(), object, &m.ref))
        pl_raise(__LINE__, 1105006, "The object is not of the parts list's part");
    return m;
}
bool pl_same(const PLIST_member_s& a, const PLIST_member_s& b) { return a.kind == b.kind && a.ref == b.ref; }
}  // namespace

void PLIST_add_member(tag_t plist, int kind, tag_t object) {
    PLIST* n = PLIST_of_tag(plist);
    const PLIST_member_s m = pl_member_of(*n, kind, object);
    for (const PLIST_member_s& x : n->members)
        if (pl_same(x, m)) return;
    OM_note_modify(n);
    n->members.push_back(m);
}

void PLIST_remove_member(tag_t plist, int kind, tag_t object) {
    PLIST* n = PLIST_of_tag(plist);
    const PLIST_member_s m = pl_member_of(*n, kind, object);
    auto it = std::find_if(n->members.begin(), n->members.end(), [&](const PLIST_member_s& x) { return pl_same(x, m); });
    if (it == n->members.end()) return;
    OM_note_modify(n);
    n->members.erase(it);
}

std::vector<tag_t> PLIST_ask_members(tag_t plist) {
    PLIST* n = PLIST_of_tag(plist);
    std::vector<tag_t> out;
    for (const PLIST_member_s& m : n->members)
        if (tag_t o = pl_member_object(*n, m)) out.push_back(o);
    return out;
}

// --- Rows -------------------------------------------------------------------------------

void PLIST_attach_row(tag_t row, tag_t to) {
    PLIST_row* r = PLIST_row_of_tag(row);
    PLIST_row* up = PLIST_row_of_tag(to);
    if (row == to) pl_raise(__LINE__, 1105005, "A row cannot be attached to itself");
    for (PLIST_row* p = up; p; p = pl_live<PLIST_row>(p->attached_to))
        if (p->Tag() == row) pl_raise(__LINE__, 1105005, "The row would be attached under itself");
    if (r->attached_to == to) return;
    if (PLIST_row* old = pl_live<PLIST_row>(r->attached_to)) {
        OM_note_modify(old);
        old->attached.erase(std::remove(old->attached.begin(), old->attached.end(), row), old->attached.end());
    }
    OM_note_modify(r);
    OM_note_modify(up);
    r->attached_to = to;
    up->attached.push_back(row);
}

std::vector<tag_t> PLIST_ask_attached_rows(tag_t row) {
    std::vector<tag_t> out;
    for (tag_t t : PLIST_row_of_tag(row)->attached)
        if (pl_live<PLIST_row>(t)) out.push_back(t);
    return out;
}

void PLIST_set_row_lock(tag_t row, bool locked) {
    PLIST_row* r = PLIST_row_of_tag(row);
    if (r->locked == locked) return;
    OM_note_modify(r);
    r->locked = locked;
}

PLIST_traversal_t PLIST_ask_traversal(tag_t plist) { return PLIST_of_tag(plist)->traversal; }
void PLIST_set_traversal(tag_t plist, const PLIST_traversal_t& t) {
    PLIST* n = PLIST_of_tag(plist);
    OM_note_modify(n);
    n->traversal = t;
}

void PLIST_set_nested_parent(tag_t col, tag_t part_occ) {
    TRX::PLIST_qty_col* c = PLIST_qty_col_of_tag(col);
    std::vector<uint64_t> path;
    if (part_occ) {
        if (!pl_part_occ(part_occ)) pl_raise(__LINE__, 1105005, "Parameter #2 is not a component tag");
        if (TAG_ask_pointer_of_tag(part_occ)->OwningPart() != c->OwningPart())
            pl_raise(__LINE__, 1105005, "Specified component is in a different part than the parts list");
        path = ASSY_ask_path_of_part_occ(part_occ);
        if (path.empty()) pl_raise(__LINE__, 1105005, "Parameter #2 is not a component tag");
    }
    OM_note_modify(c);
    c->has_nested_parent = part_occ != 0;
    c->nested_parent = path;
}

tag_t PLIST_ask_nested_parent(tag_t col) {
    TRX::PLIST_qty_col* c = PLIST_qty_col_of_tag(col);
    if (!c->has_nested_parent) return 0;
    const tag_t root = ASSY_ask_root_occurrence(c->OwningPart());
    return root ? ASSY_follow_path(root, c->nested_parent) : 0;
}

// --- The lists of a part and the current one -------------------------------------------

std::vector<tag_t> PLIST_ask_plists(tag_t part) {
    return part ? OM_ask_part_objects_of_class(part, PLIST::ThisClassId()) : std::vector<tag_t>();
}
std::vector<tag_t> PLIST_ask_all_plists() {
    std::vector<tag_t> out;
    for (int i = 0, n = PART_ask_num_parts(); i < n; ++i)
        for (tag_t t : PLIST_ask_plists(PART_ask_nth_part(i))) out.push_back(t);
    return out;
}

void PLIST_note_current(tag_t plist) {
    if (PLIST* n = pl_live<PLIST>(plist)) pl_session().current[n->OwningPart()] = plist;
}

tag_t PLIST_get_plist() {
    const tag_t work = CONTEXT_ask_work_part();
    if (!work) return 0;
    auto it = pl_session().current.find(work);
    if (it != pl_session().current.end())
        if (PLIST* n = pl_live<PLIST>(it->second); n && n->OwningPart() == work) return it->second;
    return PLIST_get_single_plist(work);
}

tag_t PLIST_get_single_plist(tag_t part) {
    const std::vector<tag_t> all = PLIST_ask_plists(part);
    return all.empty() ? 0 : all.front();
}

bool PLIST_update_symbols_with_plist_state_is_on() {
    const char* v = ENV_translate_variable("VRAX_UPDATE_ALL_ID_SYMBOLS_WITH_PLIST");
    if (!v) return false;
    std::string s(v);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s == "1" || s == "yes" || s == "true";
}

bool PLIST_update_all_plists() {
    const std::vector<tag_t> all = PLIST_ask_all_plists();
    for (tag_t t : all) TABNOT_log_for_edit_operation(t);
    if (!all.empty()) UPDATE_do_update();
    return !all.empty();
}

// --- Logging what changed ---------------------------------------------------------------
// A component removed (its instance deleted) or a member object deleted
// logs the parts lists of its part for the next update.
namespace {
void pl_delete_hook(tag_t tag) {
    if (pl_in_stage) return;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o || !(OM_cast<TRX::Instance>(o) || pl_member_class(o))) return;
    for (tag_t t : PLIST_ask_plists(o->OwningPart())) TABNOT_log_for_edit_operation(t);
}
const bool pl_registered = [] {
    OM_register_delete_hook("parts lists", pl_delete_hook);
    return true;
}();
}  // namespace
