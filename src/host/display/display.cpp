// The display of the displayed part: current layout or drawing, active
// views and their sequences, the work view, layout edits, regeneration.
#include "host/display/display.h"

#include <unordered_map>

#include "host/error/error.h"
#include "host/om/om_gone.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/session/session.h"
#include "host/testing.h"

using TRX::DISPLAY::DisplayState;
using TRX::DISPLAY::Layout;
using TRX::DISPLAY::View;

namespace {

const double kWholeScreen[4] = {LAYOUT_unit_min, LAYOUT_unit_max, LAYOUT_unit_min, LAYOUT_unit_max};

struct ActiveView {
    tag_t view;
    const double* bounds;
};

Layout* layout_or_null(tag_t tag) { return OM_cast<Layout>(TAG_ask_pointer_of_tag(tag)); }

DisplayState* state_or_raise() {
    DisplayState* s = DISPLAY__displayed_state();
    if (!s) ERROR_raise("display", __LINE__, DISPLAY_ERR_no_display_part, "no displayed part");
    return s;
}

// The current layout when no drawing is shown; null otherwise.
Layout* shown_layout(const DisplayState* s) { return s && !s->drawing ? layout_or_null(s->layout) : nullptr; }

// The active views of the displayed part, sequence i + 1 at index i.
std::vector<ActiveView> active_views() {
    std::vector<ActiveView> out;
    DisplayState* s = DISPLAY__displayed_state();
    if (!s) return out;
    if (s->drawing) {
        if (!TAG_ask_pointer_of_tag(s->drawing)) return out;
        tag_t sheet = DWG_ask_drawing_view(s->drawing);
        if (sheet) out.push_back({sheet, kWholeScreen});
        // A reference view (status 2) is not an active view.
        for (tag_t m : DWG_ask_member_views(s->drawing))
            if (const View* v = OM_cast<View>(TAG_ask_pointer_of_tag(m)); v && v->status != 2)
                out.push_back({m, kWholeScreen});
        return out;
    }
    if (Layout* l = layout_or_null(s->layout))
        for (const auto& e : l->entries) out.push_back({e.view, e.bounds});
    return out;
}

int vseq_of(const std::vector<ActiveView>& active, tag_t view) {
    if (!view) return 0;
    for (size_t i = 0; i < active.size(); ++i)
        if (active[i].view == view) return static_cast<int>(i) + 1;
    return 0;
}

// The layout's work view, or its first view when that is gone.
tag_t work_view_of(const Layout& l) {
    if (l.IndexOf(l.work_view) >= 0) return l.work_view;
    return l.entries.empty() ? NULL_TAG_HOST : l.entries.front().view;
}

bool good_bounds(const double b[4]) {
    for (int i = 0; i < 4; ++i)
        if (!(b[i] >= LAYOUT_unit_min && b[i] <= LAYOUT_unit_max)) return false;
    return b[0] < b[1] && b[2] < b[3];
}

void copy_bounds(const double* from, double* to) {
    for (int i = 0; i < 4; ++i) to[i] = from[i];
}

// Removes entry `index` of a layout (noted for undo first).
void remove_entry(Layout* l, int index) {
    OM_note_modify(l);
    tag_t gone = l->entries[index].view;
    l->entries.erase(l->entries.begin() + index);
    if (l->work_view == gone) l->work_view = l->entries.empty() ? NULL_TAG_HOST : l->entries.front().view;
}

struct Counters {
    std::unordered_map<tag_t, long> regens;
    long regen_total = 0;
    long erases = 0;
    long full_regens = 0;
};
Counters& counters() {
    static auto& c = *new Counters;
    return c;
}
const bool display_counters_gone_registered = (OM_register_gone_hook("display counters", [](const tag_t* t, size_t n) {
                                                   OM_erase_gone(counters().regens, t, n);
                                               }),
                                               true);

void display_reset() {
    counters() = Counters{};
    HOST__reset_view_store();
}
const HOST_reset_registration display_registration{{"display", HOST_RESET_service, nullptr, display_reset}};

}  // namespace

// --- Current layout, drawing and work view ----------------------------------------

tag_t DISPLAY_ask_current_layout() {
    DisplayState* s = DISPLAY__displayed_state();
    return s && layout_or_null(s->layout) ? s->layout : NULL_TAG_HOST;
}

void DISPLAY_open_layout(tag_t layout) {
    HOST__check_fault("DISPLAY_open_layout");
    DisplayState* s = state_or_raise();
    Layout* l = LAYOUT__layout_of_tag(layout);
    if (l->OwningPart() != s->OwningPart())
        ERROR_raise("display", __LINE__, DISPLAY_ERR_not_a_layout, "layout %u is not of the displayed part", layout);
    if (Layout* old = layout_or_null(s->layout))
        if (old != l) old->cached = true;
    OM_note_modify(s);
    s->layout = layout;
    s->drawing = 0;
    s->expanded = false;
}

void DISPLAY_open_drawing(tag_t drawing) {
    HOST__check_fault("DISPLAY_open_drawing");
    DisplayState* s = state_or_raise();
    if (drawing) {
        TRX::DISPLAY::Drawing* d = DWG__drawing_of_tag(drawing);
        if (d->OwningPart() != s->OwningPart())
            ERROR_raise("display", __LINE__, DISPLAY_ERR_not_a_drawing, "drawing %u is not of the displayed part",
                        drawing);
    }
    OM_note_modify(s);
    s->drawing = drawing;
    s->expanded = false;
}

void dsp800(tag_t* drawing) {
    DisplayState* s = DISPLAY__displayed_state();
    tag_t d = s && s->drawing && TAG_ask_pointer_of_tag(s->drawing) ? s->drawing : NULL_TAG_HOST;
    if (drawing) *drawing = d;
}

int dsp801() {
    tag_t d = 0;
    dsp800(&d);
    return d ? DSS_VIEW_ask_active_vseq_of_tag(DWG_ask_drawing_view(d)) : 0;
}

tag_t DSS_VIEW_ask_work_view() {
    DisplayState* s = DISPLAY__displayed_state();
    if (!s) return NULL_TAG_HOST;
    if (s->drawing) {
        std::vector<ActiveView> a = active_views();
        return a.empty() ? NULL_TAG_HOST : a.front().view;
    }
    Layout* l = layout_or_null(s->layout);
    return l ? work_view_of(*l) : NULL_TAG_HOST;
}

int DSS_VIEW_ask_work_vseq() { return vseq_of(active_views(), DSS_VIEW_ask_work_view()); }

int DSS_VIEW_ask_active_vseq_of_tag(tag_t view) { return vseq_of(active_views(), view); }

std::vector<tag_t> DSS_VIEW_ask_active_views() {
    std::vector<tag_t> out;
    for (const ActiveView& a : active_views()) out.push_back(a.view);
    return out;
}

void DSS_VIEW_set_work_view(tag_t view) {
    HOST__check_fault("DSS_VIEW_set_work_view");
    Layout* l = shown_layout(state_or_raise());
    if (!l || l->IndexOf(view) < 0)
        ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "view %u is not in the current layout", view);
    OM_note_modify(l);
    l->work_view = view;
}

tag_t dsp594() { return DSS_VIEW_ask_work_view(); }
int dsp593() { return DSS_VIEW_ask_work_vseq(); }

void DSS_VIEW_ask_displayed_bounds(tag_t view, double bounds[4]) {
    std::vector<ActiveView> a = active_views();
    int seq = vseq_of(a, view);
    if (!seq) ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "view %u is not displayed", view);
    copy_bounds(a[seq - 1].bounds, bounds);
}

void BASE_DISPLAY_expand_view(tag_t view) {
    DisplayState* s = state_or_raise();
    if (view && !shown_layout(s)) ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "no layout is shown");
    if (view) DSS_VIEW_set_work_view(view);
    OM_note_modify(s);
    s->expanded = true;
}

void BASE_DISPLAY_unexpand_work_view() {
    DisplayState* s = state_or_raise();
    OM_note_modify(s);
    s->expanded = false;
}

bool DISPLAY_ask_work_view_expanded_in_layout(tag_t) {
    DisplayState* s = DISPLAY__displayed_state();
    return s && s->expanded;
}

// --- Layouts that are not current ----------------------------------------------------

void LAYOUT_add_view_to_layout(tag_t layout, tag_t view, const double bounds[4]) {
    HOST__check_fault("LAYOUT_add_view_to_layout");
    Layout* l = LAYOUT__layout_of_tag(layout);
    View* v = VIEW__view_of_tag(view);
    if (!v->IsModelView() || v->OwningPart() != l->OwningPart())
        ERROR_raise("display", __LINE__, DISPLAY_ERR_not_a_view, "view %u cannot be in layout %u", view, layout);
    if (!bounds || !good_bounds(bounds))
        ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "bounds outside the layout");
    int i = l->IndexOf(view);
    if (i < 0 && l->entries.size() >= static_cast<size_t>(LAYOUT_max_views))
        ERROR_raise("display", __LINE__, DISPLAY_ERR_layout_full, "layout %u is full", layout);
    OM_note_modify(l);
    if (i < 0) {
        l->entries.push_back(Layout::Entry{view, {}, 0});
        i = static_cast<int>(l->entries.size()) - 1;
    }
    copy_bounds(bounds, l->entries[i].bounds);
    if (!l->work_view) l->work_view = view;
}

void LAYOUT_remove_view_from_layout(tag_t layout, tag_t view) {
    HOST__check_fault("LAYOUT_remove_view_from_layout");
    Layout* l = LAYOUT__layout_of_tag(layout);
    int i = l->IndexOf(view);
    if (i < 0) ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "view %u is not in layout %u", view, layout);
    remove_entry(l, i);
}

bool LAYOUT_is_view_in_layout(tag_t layout, tag_t view) { return LAYOUT__layout_of_tag(layout)->IndexOf(view) >= 0; }

void LAYOUT_ask_view_bounds(tag_t layout, tag_t view, double bounds[4]) {
    Layout* l = LAYOUT__layout_of_tag(layout);
    int i = l->IndexOf(view);
    if (i < 0) ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "view %u is not in layout %u", view, layout);
    copy_bounds(l->entries[i].bounds, bounds);
}

int LAYOUT_ask_n_views(tag_t layout) { return static_cast<int>(LAYOUT__layout_of_tag(layout)->entries.size()); }
bool LAYOUT_is_cached(tag_t layout) { return LAYOUT__layout_of_tag(layout)->cached; }
// The cache is the display's, not the part's: dropping it changes nothing
// that is saved or undone.
void LAYOUT_delete_cache(tag_t layout) { LAYOUT__layout_of_tag(layout)->cached = false; }

// --- The current layout --------------------------------------------------------------------

int DSS_LYT_find_vseq_for_view(tag_t view, int* shown) {
    if (shown) *shown = 0;
    Layout* l = shown_layout(DISPLAY__displayed_state());
    if (!l) return 0;
    int i = l->IndexOf(view);
    if (i >= 0) {
        if (shown) *shown = 1;
        return i + 1;
    }
    return l->entries.size() < static_cast<size_t>(LAYOUT_max_views) ? static_cast<int>(l->entries.size()) + 1 : 0;
}

int DSS_LYT_replace_view(const DSS_LYT_replace_data_s* data, void*, void*) {
    HOST__check_fault("DSS_LYT_replace_view");
    Layout* l = shown_layout(DISPLAY__displayed_state());
    if (!l || !data || data->kind != 2 || !good_bounds(data->bounds)) return 1;
    View* v = OM_cast<View>(TAG_ask_pointer_of_tag(data->view));
    if (!v || !v->IsModelView() || v->OwningPart() != l->OwningPart()) return 1;
    int n = static_cast<int>(l->entries.size());
    int index = data->vseq - 1;
    int at = l->IndexOf(data->view);
    if (data->mode == 1) {
        // Put the view at its own place, or at the next free one.
        bool own = at >= 0 && at == index;
        bool next = at < 0 && index == n && n < LAYOUT_max_views;
        if (!own && !next) return 1;
        OM_note_modify(l);
        if (next) l->entries.push_back(Layout::Entry{data->view, {}, 0});
        copy_bounds(data->bounds, l->entries[index].bounds);
        if (!l->work_view) l->work_view = data->view;
        return 0;
    }
    if (data->mode == 2) {
        // The view takes the place of the one at the sequence.
        if (index < 0 || index >= n || (at >= 0 && at != index)) return 1;
        OM_note_modify(l);
        tag_t old = l->entries[index].view;
        l->entries[index].view = data->view;
        copy_bounds(data->bounds, l->entries[index].bounds);
        if (l->work_view == old) l->work_view = data->view;
        return 0;
    }
    return 1;
}

int DSS_LYT_ask_ok_to_remove_view(tag_t view) {
    DisplayState* s = DISPLAY__displayed_state();
    if (view && view == DSS_VIEW_ask_work_view()) return DISPLAY_ERR_work_view;
    if (s && s->expanded) return DISPLAY_ERR_expanded;
    return 0;
}

void gt673(int, int) { ++counters().erases; }

void dsp59a(int vseq, int) {
    HOST__check_fault("dsp59a");
    Layout* l = shown_layout(DISPLAY__displayed_state());
    if (!l || vseq < 1 || vseq > static_cast<int>(l->entries.size()))
        ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "no view of sequence %d in the layout", vseq);
    remove_entry(l, vseq - 1);
}

// --- Regeneration and suppression -------------------------------------------------------------

int DSS_ask_suppress_display() { return HOST_session().suppress_display; }

void DSS_REGEN_regen_object(tag_t object) {
    HOST__check_fault("DSS_REGEN_regen_object");
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    ++counters().regens[object];
    ++counters().regen_total;
}

void DSS_REGEN_regenerate_display(int, bool) {
    HOST__check_fault("DSS_REGEN_regenerate_display");
    ++counters().full_regens;
}

bool PART_is_displayed(tag_t part) { return part != 0 && part == CONTEXT_ask_root_part(); }

bool ES_is_eligible_for_display(tag_t object) { return RM_is_type_displayable(RM_ask_entity_type(object)); }

// --- Test control -------------------------------------------------------------------------------

long HOST_TEST_regen_count(unsigned object) {
    auto it = counters().regens.find(object);
    return it == counters().regens.end() ? 0 : it->second;
}
long HOST_TEST_regen_total() { return counters().regen_total; }
long HOST_TEST_display_full_regenerations() { return counters().full_regens; }
long HOST_TEST_view_erases() { return counters().erases; }
void HOST_TEST_set_suppress_display(int state) { HOST_session().suppress_display = state; }
