// Canned layouts, saving, opening and editing layouts (display.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "host/display/display.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/om/om.h"

using TRX::DISPLAY::Layout;
using TRX::DISPLAY::View;

namespace {
constexpr double lo = LAYOUT_unit_min, hi = LAYOUT_unit_max, mid = 0.0;
constexpr double third = (hi - lo) / 3.0;

struct Canned {
    int first;  // index of its first view in canlay's rectangles
    int views;
    const char* names[LAYOUT_max_views];
};
constexpr Canned kCanned[LAYOUT_canned_layouts] = {
    {0, 1, {"TOP"}},
    {1, 2, {"FRONT", "RIGHT"}},
    {3, 2, {"TOP", "FRONT"}},
    {5, 4, {"TOP", "FRONT", "RIGHT", "TFR-ISO"}},
    {9, 6, {"TFR-TRI", "LEFT", "TOP", "FRONT", "TFR-ISO", "RIGHT"}},
};

const Canned* canned_of(int canned) {
    return canned >= 1 && canned <= LAYOUT_canned_layouts ? &kCanned[canned - 1] : nullptr;
}

void sorted_bounds(const double in[4], double out[4]) {
    out[0] = std::min(in[0], in[1]);
    out[1] = std::max(in[0], in[1]);
    out[2] = std::min(in[2], in[3]);
    out[3] = std::max(in[2], in[3]);
}
}  // namespace

// u min, u max, v min, v max of each view, the layouts one after the other.
const double canlay[60] = {
    // 1
    lo, hi, lo, hi,
    // 2
    lo, mid, lo, hi, mid, hi, lo, hi,
    // 3
    lo, hi, mid, hi, lo, hi, lo, mid,
    // 4
    lo, mid, mid, hi, lo, mid, lo, mid, mid, hi, lo, mid, mid, hi, mid, hi,
    // 5
    lo, lo + third, mid, hi, lo + third, hi - third, mid, hi, hi - third, hi, mid, hi,
    lo, lo + third, lo, mid, lo + third, hi - third, lo, mid, hi - third, hi, lo, mid,
};

int LAYOUT_canned_n_views(int canned) {
    const Canned* c = canned_of(canned);
    return c ? c->views : 0;
}

const char* LAYOUT_canned_view_name(int canned, int slot) {
    const Canned* c = canned_of(canned);
    return c && slot >= 0 && slot < c->views ? c->names[slot] : "";
}

void LAYOUT_canned_rect(int canned, int slot, double rect[4]) {
    const Canned* c = canned_of(canned);
    if (!c || slot < 0 || slot >= c->views)
        ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "no slot %d of canned layout %d", slot, canned);
    std::memcpy(rect, canlay + 4 * (c->first + slot), 4 * sizeof(double));
}

bool LAYOUT_is_canned(tag_t layout) {
    const std::string& n = LAYOUT__layout_of_tag(layout)->Name();
    return n.size() == 2 && n[0] == 'L' && n[1] >= '1' && n[1] <= '6';
}

bool dc_util_is_special_layout(tag_t layout) {
    const std::string& n = LAYOUT__layout_of_tag(layout)->Name();
    return n.empty() || n[0] == '!';
}

bool dc_ftn_in_drafting_app() { return DWG_ask_display_state() == 2; }

int LAYOUT_save_layout(tag_t layout, const char* name) {
    HOST__check_fault("LAYOUT_save_layout");
    Layout* l = LAYOUT__layout_of_tag(layout);
    if (!name || !*name) return 0;
    if (uu332(name, 0) != 0) return 1;
    if (ES_find_named_object(l->OwningPart(), LAYOUT_entity_type, name)) return 2;
    std::vector<LAYOUT_entry_s> entries;
    for (const Layout::Entry& e : l->entries) {
        LAYOUT_entry_s x{e.view, {}};
        std::memcpy(x.bounds, e.bounds, sizeof x.bounds);
        entries.push_back(x);
    }
    tag_t made = LAYOUT_create(l->OwningPart(), name, entries);
    Layout* m = LAYOUT__layout_of_tag(made);
    m->work_view = l->work_view;
    if (layout == DISPLAY_ask_current_layout()) DISPLAY_open_layout(made);
    return 0;
}

std::vector<tag_t> LAYOUT_ask_views(tag_t layout) {
    std::vector<tag_t> out;
    for (const Layout::Entry& e : LAYOUT__layout_of_tag(layout)->entries) out.push_back(e.view);
    return out;
}

void LAYOUT_set_view_bounds(tag_t layout, tag_t view, const double bounds[4]) {
    HOST__check_fault("LAYOUT_set_view_bounds");
    Layout* l = LAYOUT__layout_of_tag(layout);
    int i = l->IndexOf(view);
    if (i < 0) ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "view %u is not in layout %u", view, layout);
    double b[4];
    sorted_bounds(bounds, b);
    for (double v : b)
        if (!(v >= LAYOUT_unit_min && v <= LAYOUT_unit_max))
            ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "bounds outside the layout");
    OM_note_modify(l);
    std::memcpy(l->entries[static_cast<size_t>(i)].bounds, b, sizeof b);
    if (l->Tag() != DISPLAY_ask_current_layout()) l->cached = false;
}

void DSS_LYT_open_layout(tag_t layout, int option, double scale, int mode) {
    HOST__check_fault("DSS_LYT_open_layout");
    Layout* l = LAYOUT__layout_of_tag(layout);
    if (option < 1 || option > 3 || (mode != 1 && mode != 2) || (option == 3 && !(std::isfinite(scale) && scale > 0)))
        ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "bad option %d, mode %d or scale", option, mode);
    if (option == 2) scale = l->work_view ? VIEW__view_of_tag(l->work_view)->scale : 1.0;
    // Every view checked before any changes.
    for (const Layout::Entry& e : l->entries) VIEW__view_of_tag(e.view);
    if (option != 1)
        for (const Layout::Entry& e : l->entries) {
            View* v = VIEW__view_of_tag(e.view);
            if (v->scale == scale) continue;
            OM_note_modify(v);
            v->scale = scale;
        }
    DISPLAY_open_layout(layout);
    if (mode == 1) DSS_REGEN_regenerate_display(5, false);
}
