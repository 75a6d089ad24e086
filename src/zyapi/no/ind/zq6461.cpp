// Legacy layout routines: add a view to a layout at given bounds, put one
// view in the place of another, remove a view.  A layout that is not current
// is edited in the layout store, the current layout through the display.
// None checks initialisation or has a handler (the edge of the numbered
// routines' frame catches at the outermost call); only zq6464 is traced.
#include <cstring>

#include "host/callback/callback.h"
#include "host/display/display.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view_internal.h"

using zy::viewname::Resolved;
using Name = zy::Counted<ZY_COUNTED_NAME_MAX>;

namespace {
constexpr int kLayoutMode = ZY_LEGACY_VIEW_LAYOUT;
constexpr int kModelViewMode = ZY_LEGACY_VIEW_LAYOUT;  // the view finder's kind for model views
constexpr double kUnitScale = 64000.0;
constexpr double kUnitOffset = 32000.0;
constexpr int kReplaceAdd = 1;
constexpr int kReplaceSwap = 2;
constexpr int kReplaceView = 2;
constexpr int kSuppressRegen = 2;
constexpr const char* kModelLayout = "!MODEL";

// The layout's edits tell the part-modified routines, without event data.
void tell_part_modified() { CALLBACK_call_list(QV_REASON_ask_reason_number(QV_REASON_part_modified), nullptr); }

void delete_cache_if_any(tag_t layout) {
    if (layout && LAYOUT_is_cached(layout)) LAYOUT_delete_cache(layout);
}

// Bounds in 0 to 1 (two corners) to layout units (u min, u max, v min,
// v max); false when one lies outside 0 to 1.
bool layout_bounds(const double in[4], double out[4]) {
    for (int i = 0; i < 4; ++i)
        if (!(in[i] >= 0.0 && in[i] <= 1.0)) return false;
    double u1 = in[0] * kUnitScale - kUnitOffset, v1 = in[1] * kUnitScale - kUnitOffset;
    double u2 = in[2] * kUnitScale - kUnitOffset, v2 = in[3] * kUnitScale - kUnitOffset;
    out[0] = u1 < u2 ? u1 : u2;
    out[1] = u1 < u2 ? u2 : u1;
    out[2] = v1 < v2 ? v1 : v2;
    out[3] = v1 < v2 ? v2 : v1;
    return true;
}

int add_view(int32_t* layout_name, int32_t* view_name, const double bounds[4]) {
    Resolved layout, view;
    if (int st = zy::viewname::resolve_name(layout_name, kLayoutMode, &layout)) return st;
    if (int st = zy::viewname::find_view(view_name, kModelViewMode, &view)) return st;
    double b[4];
    if (!bounds) return zy::arg_code(3);
    if (!layout_bounds(bounds, b)) return ZY_LAYOUT_BAD_BOUNDS;
    if (layout.work == 1) {
        DSS_LYT_replace_data_s rec{};
        rec.mode = kReplaceAdd;
        rec.kind = kReplaceView;
        rec.view = view.object;
        std::memcpy(rec.bounds, b, sizeof b);
        rec.vseq = DSS_LYT_find_vseq_for_view(view.object, &rec.shown);
        if (rec.vseq == 0) return ZY_LAYOUT_NO_PLACE;
        int r = DSS_LYT_replace_view(&rec, nullptr, nullptr);
        if (r == 1) return ZY_LAYOUT_REFUSED_REPLACE;
        tell_part_modified();
        return r;
    }
    delete_cache_if_any(layout.object);
    LAYOUT_add_view_to_layout(layout.object, view.object, b);
    return 0;
}

int remove_view(int32_t* layout_name, int32_t* view_name) {
    Resolved layout, view;
    if (int st = zy::viewname::resolve_name(layout_name, kLayoutMode, &layout)) return st;
    if (int st = zy::viewname::find_view(view_name, kModelViewMode, &view)) return st;
    if (layout.work == 1) {
        if (view.view_sequence == 0) return ZY_LAYOUT_NOT_IN_LAYOUT;
        if (view.object == DSS_VIEW_ask_work_view()) return ZY_LAYOUT_WORK_VIEW;
        switch (int ok = DSS_LYT_ask_ok_to_remove_view(view.object)) {
            case 0: break;
            case DISPLAY_ERR_work_view: return ZY_LAYOUT_REFUSED_REMOVE_2;
            case DISPLAY_ERR_expanded: return ZY_LAYOUT_REFUSED_REMOVE;
            default: return ok;
        }
        if (DSS_ask_suppress_display() == kSuppressRegen) gt673(view.view_sequence, 1);
        dsp59a(view.view_sequence, 1);
        tell_part_modified();
        return 0;
    }
    if (!LAYOUT_is_view_in_layout(layout.object, view.object)) return ZY_LAYOUT_NOT_IN_LAYOUT;
    if (LAYOUT_ask_n_views(layout.object) < 2) return ZY_LAYOUT_NO_PLACE;  // the last view stays
    LAYOUT_remove_view_from_layout(layout.object, view.object);
    delete_cache_if_any(layout.object);
    return 0;
}

int replace_view(int32_t* layout_name, bool model_layout, int32_t* old_name, int32_t* new_name) {
    Resolved layout, old_view, new_view;
    int st = zy::viewname::resolve_name(layout_name, kLayoutMode, &layout);
    if ((st == 12 || st == 19) && model_layout) {
        st = 0;
        layout.work = 1;
    }
    if (st) return st;
    if ((st = zy::viewname::find_view(old_name, kModelViewMode, &old_view))) return st;
    if ((st = zy::viewname::find_view(new_name, kModelViewMode, &new_view))) return st;
    const bool current = layout.work == 1;
    if (estt32(new_view.object) != 0) {
        if (current && new_view.view_sequence != 0 && new_view.view_sequence != old_view.view_sequence)
            return ZY_LAYOUT_ALREADY_SHOWN;
        if (!current && LAYOUT_is_view_in_layout(layout.object, new_view.object)) return ZY_LAYOUT_ALREADY_SHOWN;
    }
    if (!current) {
        if (old_view.object == new_view.object) return 0;
        if (!LAYOUT_is_view_in_layout(layout.object, old_view.object)) return ZY_LAYOUT_NOT_IN_LAYOUT;
        double b[4];
        LAYOUT_ask_view_bounds(layout.object, old_view.object, b);
        LAYOUT_remove_view_from_layout(layout.object, old_view.object);
        LAYOUT_add_view_to_layout(layout.object, new_view.object, b);
        delete_cache_if_any(layout.object);
        return 0;
    }
    if (old_view.view_sequence == 0) return ZY_LAYOUT_NOT_IN_LAYOUT;
    switch (int ok = DSS_LYT_ask_ok_to_remove_view(old_view.object)) {
        case 0: break;
        case DISPLAY_ERR_work_view: return ZY_LAYOUT_WORK_VIEW;
        case DISPLAY_ERR_expanded: return ZY_LAYOUT_REFUSED_REPLACE;
        default: return ok;
    }
    DSS_LYT_replace_data_s rec{};
    rec.mode = kReplaceSwap;
    rec.vseq = old_view.view_sequence;
    rec.kind = kReplaceView;
    rec.view = new_view.object;
    DSS_VIEW_ask_displayed_bounds(old_view.object, rec.bounds);
    int r = DSS_LYT_replace_view(&rec, nullptr, nullptr);
    return r == 1 ? ZY_LAYOUT_REFUSED_REPLACE : r;
}

// The counted names of a layout and a view; the status of a bad name (null,
// or over the room of a counted name).
int counted_names(const char* layout, const char* view, Name* l, Name* v) {
    if (!l->assign(layout)) return zy::viewname::invalid_name_status(kLayoutMode);
    if (!v->assign(view)) return zy::viewname::invalid_name_status(ZY_LEGACY_VIEW_MODEL);
    return 0;
}
}  // namespace

void ZY_VIEW__add_view_to_layout(int32_t* layout, int32_t* view, const double bounds[4], int* status) {
    if (status) *status = add_view(layout, view, bounds);
}

void ZY_VIEW__remove_view_from_layout(int32_t* layout, int32_t* view, int* status) {
    if (status) *status = remove_view(layout, view);
}

ZY_API(cpe) int zq6461(const char* layout, const char* view, const double bounds[4]) {
    ZY_LEGACY_RESULT(zq6461, untraced, no_init_test, no_handler, not_retiring) {
        Name l, v;
        if (int st = counted_names(layout, view, &l, &v)) return st;
        int status = 0;
        ZY_VIEW__add_view_to_layout(l.cmsg(), v.cmsg(), bounds, &status);
        return status;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6464(const char* layout, const char* old_view, const char* new_view) {
    ZY_LEGACY_RESULT(zq6464, traced, no_init_test, no_handler, not_retiring) {
        Name l, o, n;
        if (int st = counted_names(layout, old_view, &l, &o)) return st;
        if (!n.assign(new_view)) return zy::viewname::invalid_name_status(ZY_LEGACY_VIEW_MODEL);
        return replace_view(l.cmsg(), std::strcmp(layout, kModelLayout) == 0, o.cmsg(), n.cmsg());
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6465(const char* layout, const char* view) {
    ZY_LEGACY_RESULT(zq6465, untraced, no_init_test, no_handler, not_retiring) {
        Name l, v;
        if (int st = counted_names(layout, view, &l, &v)) return st;
        int status = 0;
        ZY_VIEW__remove_view_from_layout(l.cmsg(), v.cmsg(), &status);
        return status;
    } ZY_LEGACY_END;
}
