// View labels and notes related to member views (view_label.h).
#include "host/drafting/view_label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/origin.h"
#include "host/annot/text_aid.h"
#include "host/annot/text_layout.h"
#include "host/csys/csys.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/drafting/section.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/text/text.h"

using TRX::ANNOT::Annotation;
using TRX::DISPLAY::View;

namespace {

constexpr const char* kLabelExtra = "drafting.view_label";             // on a label: its parameters and letter
constexpr const char* kLabelDefaultsExtra = "drafting.view_label_defaults";  // on the part
constexpr int kLabelVersion = 1;
constexpr int kLabelKinds = 3;
constexpr size_t kLabelTextMax = DRAW_label_text_size - 1;

[[noreturn]] void label_raise(int line, int code, const char* message) {
    ERROR_raise("view_label", line, code, "%s", message);
}

void label_copy_text(char* to, const std::string& from) {
    const size_t n = std::min(from.size(), kLabelTextMax);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}
std::string label_text(const char* field) { return std::string(field, strnlen(field, kLabelTextMax)); }

VIEW_LABEL_prefs_s label_default_of_kind(int kind) {
    VIEW_LABEL_prefs_s p{};
    p.values[0] = 5;   // character size
    p.values[1] = 1;   // letter size factor
    p.values[2] = 10;  // distance from the border
    // label type, a (letter shown 1), b (scale shown 1), d (scale form),
    // c (scale on its own line 1), e (letter form)
    const int letter = kind == DMV_label_view ? 2 : 1;
    const int scale = kind == DMV_label_section ? 2 : 1;
    const int ints[6] = {kind, letter, scale, 1, 1, 1};
    std::copy(ints, ints + 6, p.ints);
    p.flags[0] = kind != DMV_label_view;  // flag_1: the name shown
    p.flags[1] = true;   // flag_2: a section's letter dashed under arrowheads of the fourth type
    p.flags[2] = false;  // flag_4: the suffix shown
    label_copy_text(p.text1, kind == DMV_label_section ? "SECTION" : kind == DMV_label_detail ? "DETAIL" : "VIEW");
    label_copy_text(p.text2, "SCALE");
    p.setting_g = 0;
    p.setting_f = 0;  // below the view
    p.value_4 = 1;
    p.flag_3 = true;  // the scale's prefix shown
    label_copy_text(p.text3, "");
    return p;
}

// --- Encoding of the parameters (extras) ---------------------------------------------

void label_put(PART_STORE::Writer& w, const VIEW_LABEL_prefs_s& p) {
    for (double v : p.values) w.PutF64(v);
    for (int v : p.ints) w.PutI32(v);
    for (bool v : p.flags) w.PutBool(v);
    w.PutString(label_text(p.text1));
    w.PutString(label_text(p.text2));
    w.PutI32(p.setting_g);
    w.PutI32(p.setting_f);
    w.PutF64(p.value_4);
    w.PutBool(p.flag_3);
    w.PutString(label_text(p.text3));
}
VIEW_LABEL_prefs_s label_get(PART_STORE::Reader& r) {
    VIEW_LABEL_prefs_s p{};
    for (double& v : p.values) v = r.GetF64();
    for (int& v : p.ints) v = r.GetI32();
    for (bool& v : p.flags) v = r.GetBool();
    label_copy_text(p.text1, r.GetString());
    label_copy_text(p.text2, r.GetString());
    p.setting_g = r.GetI32();
    p.setting_f = r.GetI32();
    p.value_4 = r.GetF64();
    p.flag_3 = r.GetBool();
    label_copy_text(p.text3, r.GetString());
    return p;
}

struct LabelDefaults {
    VIEW_LABEL_prefs_s kinds[kLabelKinds];
    std::string letter = "A";
};
tag_t label_part() {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) label_raise(__LINE__, 1105012, "no work part");
    return part;
}
LabelDefaults label_defaults(tag_t part) {
    LabelDefaults d;
    for (int k = 0; k < kLabelKinds; ++k) d.kinds[k] = label_default_of_kind(k + 1);
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    const std::string* bytes = o ? o->Extra(kLabelDefaultsExtra) : nullptr;
    if (!bytes) return d;
    PART_STORE::Reader r(bytes->data(), bytes->size());
    if (r.GetI32() != kLabelVersion) label_raise(__LINE__, DRAW_ERR_bad_parameter, "view label defaults of another version");
    for (auto& k : d.kinds) k = label_get(r);
    d.letter = r.GetString();
    return d;
}
void label_set_defaults(tag_t part, const LabelDefaults& d) {
    PART_STORE::Writer w(part);
    w.PutI32(kLabelVersion);
    for (const auto& k : d.kinds) label_put(w, k);
    w.PutString(d.letter);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    OM_note_modify(o);
    o->SetExtra(kLabelDefaultsExtra, w.Bytes());
}

// A label's own record: its parameters and letter.
struct LabelRecord {
    VIEW_LABEL_prefs_s prefs{};
    std::string letter;
};
bool label_record(const Annotation& a, LabelRecord* out) {
    const std::string* bytes = a.Extra(kLabelExtra);
    if (!bytes) return false;
    PART_STORE::Reader r(bytes->data(), bytes->size());
    if (r.GetI32() != kLabelVersion) label_raise(__LINE__, DRAW_ERR_bad_parameter, "view label of another version");
    out->prefs = label_get(r);
    out->letter = r.GetString();
    return true;
}
void label_set_record(Annotation* a, const LabelRecord& rec) {
    PART_STORE::Writer w(a->OwningPart());
    w.PutI32(kLabelVersion);
    label_put(w, rec.prefs);
    w.PutString(rec.letter);
    OM_note_modify(a);
    a->SetExtra(kLabelExtra, w.Bytes());
}

Annotation* label_note(tag_t t) {
    auto* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(t));
    return a && a->type == ANN_drafting_type && a->subtype == ANN_subtype_note ? a : nullptr;
}

// The member view a note follows (its first dependency that is one).
tag_t label_view_of(const Annotation& a) {
    for (const ANN_object_ref& r : a.dependencies) {
        if (r.by_name || r.by_key || !r.tag) continue;
        tag_t t = ANN_resolve_ref(a.OwningPart(), r);
        if (t && VIEW_is_drafting_member(t)) return t;
    }
    return 0;
}

View* label_member(tag_t view) {
    if (!VIEW_is_drafting_member(view))
        ERROR_raise("view_label", __LINE__, DRAW_ERR_not_member, "view %u is not a member view", view);
    return VIEW__view_of_tag(view);
}

// --- The text ---------------------------------------------------------------------

std::string label_fmt(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}
std::string label_scale_text(double s, int form) {
    switch (form) {
        case 2: return s >= 1 ? label_fmt(s) + "/1" : "1/" + label_fmt(1 / s);
        case 3: return label_fmt(s) + "X";
        case 4: return label_fmt(s);
        default: return s >= 1 ? label_fmt(s) + ":1" : "1:" + label_fmt(1 / s);
    }
}
// Whether the section line of a view shows arrowheads of the fourth type.
bool label_line_dashes(tag_t view) {
    tag_t line = SX_ask_sxline_of_sxview(view);
    if (!line) return false;
    SX_lineparms p;
    SX_get_sxlparms(line, &p);
    return p.style == 5;
}
std::vector<std::string> label_lines(tag_t view, const LabelRecord& rec) {
    const VIEW_LABEL_prefs_s& p = rec.prefs;
    const int kind = p.ints[0], show_letter = p.ints[1], show_scale = p.ints[2], scale_form = p.ints[3],
              own_line = p.ints[4], letter_form = p.ints[5];
    std::string name = p.flags[0] ? label_text(p.text1) : std::string();
    if (show_letter == 1 && !rec.letter.empty()) {
        bool doubled = letter_form == 3 || letter_form == 4 || (letter_form == 1 && kind == DMV_label_section);
        if (kind == DMV_label_section && p.flags[1] && label_line_dashes(view)) doubled = true;
        std::string l = rec.letter;
        if (doubled) l += (letter_form == 4 ? " - " : "-") + rec.letter;
        name += (name.empty() ? "" : " ") + l;
    }
    std::vector<std::string> lines;
    if (!name.empty()) lines.push_back(name);
    if (show_scale == 1) {
        std::string s = (p.flag_3 && p.text2[0] ? label_text(p.text2) + " " : std::string()) +
                        label_scale_text(DMV_ratio_of_scale(view, VIEW__view_of_tag(view)->scale), scale_form);
        if (own_line == 2 && !lines.empty())
            lines.back() += " " + s;
        else
            lines.push_back(s);
    }
    if (p.flags[2] && p.text3[0]) {
        if (lines.empty()) lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : " ") + label_text(p.text3);
    }
    if (lines.empty()) lines.push_back(rec.letter);
    return lines;
}

// Where a label lies: under (or over) the middle of the view's border,
// `value_3` from it, on the sheet.
void label_origin(tag_t view, const VIEW_LABEL_prefs_s& p, double origin[3]) {
    double clip[4];
    DMV_ask_member_clip(view, clip);
    double lo[2], hi[2];
    const double a[2] = {clip[0], clip[2]}, b[2] = {clip[1], clip[3]};
    map515(view, a, lo);
    map515(view, b, hi);
    origin[0] = (lo[0] + hi[0]) / 2;
    origin[1] = p.setting_f == 1 ? std::max(lo[1], hi[1]) + p.values[2] : std::min(lo[1], hi[1]) - p.values[2];
    origin[2] = 0;
}

// The label's text and place made again from its record.
void label_compose(tag_t view, Annotation* a, const LabelRecord& rec) {
    std::vector<std::string> lines = label_lines(view, rec);
    double origin[3];
    label_origin(view, rec.prefs, origin);
    if (a->texts != lines) {
        OM_note_modify(a);
        a->texts = std::move(lines);
    }
    // Centred on the border's middle: the laid-out text's extent about its
    // origin moves the origin left by half its width.
    namespace TD = TRX::Annot::TextDisplay;
    TD::DisplayObserver o;
    o.option = true;
    TRX::Annot::Utility::ObserveTextRendering(a->Tag(), 1, o);
    double lo = 0, hi = 0;
    bool any = false;
    for (const TD::TokenData& t : o.tokens) {
        if (t.type != TEXT_tok_char && t.type != TEXT_tok_hard_space) continue;
        const double x0 = t.position[0], x1 = t.position[0] + std::max(t.length, t.char_width);
        lo = any ? std::min(lo, x0) : x0;
        hi = any ? std::max(hi, x1) : x1;
        any = true;
    }
    if (o.status == 0 && any) {
        // The plane's x runs along the sheet's x: the extent relative to
        // the present origin.
        double here[3];
        ANN_map_point_from_abs_to_ann(a->Tag(), a->origin, here);
        origin[0] -= (lo + hi) / 2 - here[0];
    }
    if (std::equal(origin, origin + 3, a->origin)) return;
    OM_note_modify(a);
    std::copy(origin, origin + 3, a->origin);
}

std::vector<std::string> label_letters_in_use(tag_t part) {
    std::vector<std::string> out;
    for (tag_t t : OM_ask_part_objects_of_class(part, Annotation::ThisClassId())) {
        const Annotation* a = label_note(t);
        LabelRecord rec;
        if (a && label_record(*a, &rec)) out.push_back(rec.letter);
    }
    return out;
}
// The letter after `l`: A to Z, then AA, AB ... (a letter of other
// characters starts again at A).
std::string label_next_letter(std::string l) {
    if (l.empty() || !std::all_of(l.begin(), l.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return "A";
    for (size_t i = l.size(); i-- > 0;) {
        if (l[i] != 'Z') {
            ++l[i];
            return l;
        }
        l[i] = 'A';
    }
    return "A" + l;
}

}  // namespace

// --- Defaults and letters ---------------------------------------------------------

void DMV_view_label_ask_view_parms(int kind, VIEW_LABEL_prefs_s* out) {
    if (kind < 1 || kind > kLabelKinds) label_raise(__LINE__, DRAW_ERR_bad_parameter, "no such label kind");
    *out = label_defaults(label_part()).kinds[kind - 1];
}

void DMV_view_label_set_view_parms(const VIEW_LABEL_prefs_s& prefs) {
    const int kind = prefs.ints[0];
    if (kind < 1 || kind > kLabelKinds) label_raise(__LINE__, DRAW_ERR_bad_parameter, "no such label kind");
    tag_t part = label_part();
    LabelDefaults d = label_defaults(part);
    d.kinds[kind - 1] = prefs;
    label_set_defaults(part, d);
}

std::string DMV_view_label_ask_next_view_letter() {
    tag_t part = label_part();
    std::string l = label_defaults(part).letter;
    const std::vector<std::string> used = label_letters_in_use(part);
    // A letter given that no label uses is the next one; otherwise the
    // first free one after it (at most as many steps as labels).
    for (size_t i = 0; i <= used.size() && std::find(used.begin(), used.end(), l) != used.end(); ++i)
        l = label_next_letter(l);
    return l;
}

void DMV_view_label_set_view_letter_parm(const std::string& letter) {
    tag_t part = label_part();
    LabelDefaults d = label_defaults(part);
    d.letter = letter.substr(0, kLabelTextMax);
    label_set_defaults(part, d);
}

// --- Labels -------------------------------------------------------------------------

tag_t DMV_ask_view_label_of_view(tag_t view) {
    const View* v = label_member(view);
    for (tag_t t : OM_ask_part_objects_of_class(v->OwningPart(), Annotation::ThisClassId())) {
        const Annotation* a = label_note(t);
        if (a && a->Extra(kLabelExtra) && label_view_of(*a) == view) return t;
    }
    return 0;
}

bool DMV_is_view_label(tag_t note) {
    const Annotation* a = label_note(note);
    return a && a->Extra(kLabelExtra) && label_view_of(*a) != 0;
}

tag_t DMV_ask_label_view(tag_t label) {
    const Annotation* a = label_note(label);
    return a && a->Extra(kLabelExtra) ? label_view_of(*a) : 0;
}

bool DMV_view_label_ask_label_parms(tag_t view, VIEW_LABEL_prefs_s* out, std::string* letter) {
    tag_t label = DMV_ask_view_label_of_view(view);
    LabelRecord rec;
    if (!label || !label_record(*label_note(label), &rec)) return false;
    *out = rec.prefs;
    *letter = rec.letter;
    return true;
}

void DMV_view_label_add_label_from_parms(tag_t view, const VIEW_LABEL_prefs_s& prefs, int) {
    HOST__check_fault("DMV_view_label_add_label_from_parms");
    View* v = label_member(view);
    if (DMV_ask_view_label_of_view(view)) label_raise(__LINE__, DRAW_ERR_bad_parameter, "the view has a label");
    LabelRecord rec;
    rec.prefs = prefs;
    rec.letter = DMV_view_label_ask_next_view_letter();
    std::vector<std::string> lines = label_lines(view, rec);
    std::vector<TEXT_s*> texts;
    for (const std::string& l : lines) texts.push_back(TEXT_create_string(l.c_str()));
    double origin[3];
    label_origin(view, prefs, origin);
    tag_t note = 0;
    const int status = DRF_create_note(static_cast<int>(texts.size()), texts.data(), origin, 0, &note);
    for (TEXT_s* t : texts) TEXT_free(t);
    if (status != 0) label_raise(__LINE__, status, "the label's note was refused");
    Annotation* a = label_note(note);
    // A note of the sheet, in the sheet's plane.
    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double rows[9];
    ES_ask_elements_of_matrix(a->matrix, rows);
    OM_note_modify(a);
    if (!std::equal(rows, rows + 9, identity)) {
        tag_t old = a->matrix;
        a->matrix = CSYS__create_own_matrix(a->OwningPart(), identity);
        OM_delete_object(old);
    }
    a->view = ANN_make_ref(DWG_ask_drawing_view(v->drawing));
    label_set_record(a, rec);
    label_compose(view, a, rec);
    ANNOT_add_dependency(note, view);
}

void DMV_view_label_edit_parms(tag_t view, const VIEW_LABEL_prefs_s& prefs, const std::string& letter) {
    HOST__check_fault("DMV_view_label_edit_parms");
    tag_t label = DMV_ask_view_label_of_view(view);
    if (!label) label_raise(__LINE__, DRAW_ERR_bad_parameter, "the view has no label");
    LabelRecord rec{prefs, letter.substr(0, kLabelTextMax)};
    Annotation* a = label_note(label);
    label_set_record(a, rec);
    label_compose(view, a, rec);
}

void DMV_delete_view_label(tag_t view) {
    if (tag_t label = DMV_ask_view_label_of_view(view)) OM_delete_object(label);
}

void DMV_view_label_ask_label_flags(tag_t label, bool flags[2]) {
    const Annotation* a = label_note(label);
    LabelRecord rec;
    if (!a || !label_record(*a, &rec)) label_raise(__LINE__, DRAW_ERR_not_view_label, "not a view label");
    flags[0] = rec.prefs.flags[0];
    flags[1] = rec.prefs.flags[1];
}

void DMV_view_label_edit_label_force_dash(tag_t view, bool force, bool dash) {
    tag_t label = DMV_ask_view_label_of_view(view);
    if (!label) return;
    Annotation* a = label_note(label);
    LabelRecord rec;
    label_record(*a, &rec);
    if (force && rec.prefs.flags[1] != dash) {
        rec.prefs.flags[1] = dash;
        label_set_record(a, rec);
    }
    label_compose(view, a, rec);
}

void DMV__place_label(tag_t view) {
    tag_t label = DMV_ask_view_label_of_view(view);
    if (!label) return;
    Annotation* a = label_note(label);
    LabelRecord rec;
    if (label_record(*a, &rec)) label_compose(view, a, rec);
}

// --- Notes related to views --------------------------------------------------------------

tag_t ANN_NOTE_ask_assoc_view(tag_t note) {
    const Annotation* a = label_note(note);
    return a ? label_view_of(*a) : 0;
}

bool DMV_is_note_associated(tag_t note) { return DMV_is_view_label(note); }

bool SX_line_is_note_associated(tag_t) { return false; }

tag_t rm424(tag_t note) {
    const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(note));
    return a ? ANN_resolve_ref(a->OwningPart(), a->view) : 0;
}

void ANN_ORIGIN_relate_to_view(tag_t note, tag_t view) {
    HOST__check_fault("ANN_ORIGIN_relate_to_view");
    View* v = label_member(view);
    Annotation* a = label_note(note);
    if (!a) {
        // Another annotation: its origin is related to the view, and the
        // view carries it as it moves (DMV__carry_notes).
        a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(note));
        if (!a || a->OwningPart() != v->OwningPart()) label_raise(__LINE__, DRAW_ERR_bad_parameter, "not an annotation");
        if (rm424(note) == 0) {
            OM_note_modify(a);
            a->view = ANN_make_ref(DWG_ask_drawing_view(v->drawing));
        }
        ANN_ORIGIN__record_view(note, view);
        return;
    }
    ANN_NOTE_detach_from_view(note);
    if (rm424(note) == 0) {
        OM_note_modify(a);
        a->view = ANN_make_ref(DWG_ask_drawing_view(v->drawing));
    }
    ANNOT_add_dependency(note, view);
    ANN_ORIGIN__record_view(note, view);
}

void ANN_NOTE_detach_from_view(tag_t note) {
    Annotation* a = label_note(note);
    if (!a) label_raise(__LINE__, DRAW_ERR_bad_parameter, "not a note");
    if (a->origin_assoc.type == ANN_ORIGIN_view) {
        OM_note_modify(a);
        a->origin_assoc = ANN_origin_assoc();
    }
    std::vector<ANN_object_ref> keep;
    for (const ANN_object_ref& r : a->dependencies) {
        const bool view_ref = !r.by_name && !r.by_key && r.tag && VIEW_is_drafting_member(ANN_resolve_ref(a->OwningPart(), r));
        if (!view_ref) keep.push_back(r);
    }
    if (keep.size() == a->dependencies.size()) return;
    OM_note_modify(a);
    a->dependencies = std::move(keep);
}

std::vector<tag_t> DMV_ask_view_notes(tag_t view) {
    const View* v = label_member(view);
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects_of_class(v->OwningPart(), Annotation::ThisClassId())) {
        const Annotation* a = label_note(t);
        if (a && label_view_of(*a) == view) out.push_back(t);
    }
    return out;
}

void DMV__carry_notes(tag_t view, double dx, double dy) {
    if (dx == 0 && dy == 0) return;
    const View* v = label_member(view);
    const tag_t sheet = DWG_ask_drawing_view(v->drawing);
    for (tag_t t : DMV_ask_view_notes(view)) {
        Annotation* a = label_note(t);
        // A note inside the member view itself moves with its projection.
        const tag_t holder = rm424(t);
        if (holder != 0 && holder != sheet) continue;
        OM_note_modify(a);
        a->origin[0] += dx;
        a->origin[1] += dy;
    }
    // Other annotations whose origins are related to the view.
    for (tag_t t : OM_ask_part_objects_of_class(v->OwningPart(), Annotation::ThisClassId())) {
        const Annotation* a = OM_cast<Annotation>(TAG_ask_pointer_of_tag(t));
        if (!a || label_note(t) || a->origin_assoc.type != ANN_ORIGIN_view) continue;
        if (ANN_resolve_ref(a->OwningPart(), a->origin_assoc.view) != view) continue;
        const double to[3] = {a->origin[0] + dx, a->origin[1] + dy, a->origin[2]};
        ANN_ORIGIN_move(t, to);
    }
}
