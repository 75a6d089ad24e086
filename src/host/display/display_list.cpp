// Display lists of the active views and the display's highlighting (see
// display_list.h).
#include "host/display/display_list.h"
#include "host/display/view_ops.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/display/anim_obj.h"
#include "host/display/display.h"
#include "host/display/vde.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/om/om_gone.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/session/session.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/udobj/udobj.h"

namespace {

constexpr int dlist_suppressed = 3;
constexpr double dlist_default_curve_tol = 0.01;

struct DlistState {
    std::unordered_map<tag_t, DSS_view_list_s> lists;
    std::unordered_set<tag_t> highlighted;
    std::unordered_set<tag_t> masked;  // the mask flag (DSS_ATTR_*_canon_mr_mask)
    double curve_tol = dlist_default_curve_tol;
    long repaints = 0;
    std::unordered_set<const void*> live_contexts;
};
DlistState& dlist_state() {
    static auto& s = *new DlistState;
    return s;
}

bool dlist_suppressed_now() { return DSS_ask_suppress_display() == dlist_suppressed; }

// The displayed part's change count (0 without one).
uint64_t dlist_part_changes() {
    tag_t root = CONTEXT_ask_root_part();
    return root ? OM_ask_part_change_count(root) : 0;
}

bool dlist_is_active(tag_t view) { return view && DSS_VIEW_ask_active_vseq_of_tag(view) != 0; }

bool dlist_is_sheet(tag_t view) {
    auto* v = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(view));
    return v && v->view_type == VIEW_type_sheet;
}

void dlist_drop_dead_highlights() {
    auto& h = dlist_state().highlighted;
    for (auto it = h.begin(); it != h.end();) it = TAG_ask_pointer_of_tag(*it) ? std::next(it) : h.erase(it);
}

bool dlist_layer_shown(const LAYER_mask_s& mask, int layer) {
    return layer >= 0 && layer <= DISP_max_layer && (mask.w[layer / 32] >> (layer % 32) & 1u);
}

DSS_item_s dlist_item_of(tag_t object, const DISP_props_s& p) {
    DSS_item_s item;
    item.object = object;
    item.color = p.color;
    item.font = p.font;
    item.width = p.width;
    item.highlighted = DSS_HILT_is_highlighted(object);
    return item;
}

// The items of one object: a point's marker, a curve's polyline, a body's
// edges.  Geometry the kernel cannot sample is left out of the picture.
void dlist_add_object(tag_t view, tag_t object, const DISP_props_s& p, double tol, std::vector<DSS_item_s>* out) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (OM_cast<TRX::CURVE::Point>(o)) {
        DSS_item_s item = dlist_item_of(object, p);
        item.kind = DSS_item_markers;
        item.points.resize(3);
        ES_ask_coordinates_of_point(object, item.points.data());
        out->push_back(std::move(item));
        return;
    }
    if (CURVE_has_kernel_curve(object)) {
        DSS_item_s item = dlist_item_of(object, p);
        try {
            KN::sample(CURVE_ask_kernel_curve(object), tol, &item.points);
        } catch (const TRX::Error::Exception&) {
            return;
        }
        out->push_back(std::move(item));
        return;
    }
    if (OM_cast<TRX::SolidBody>(o)) {
        const TOPO_body& body = TOPO_ask_body(object);
        if (body.topology.IsNull()) return;
        std::vector<bool> face_lit(body.faces.size());
        for (size_t f = 0; f < body.faces.size(); ++f) face_lit[f] = DSS_HILT_is_highlighted(body.faces[f]);
        for (size_t e = 0; e < body.edges.size(); ++e) {
            // An edge may be erased, or drawn otherwise, in this view.
            if (!VDE_is_visible_in_view(body.edges[e], view)) continue;
            DSS_item_s item = dlist_item_of(object, p);
            item.entity = body.edges[e];
            VDE_ask_props_in_view(item.entity, view, &item.color, &item.font, &item.width);
            if (!item.highlighted) {
                item.highlighted = DSS_HILT_is_highlighted(item.entity);
                for (int f : KN::edge_faces(body.topology, static_cast<int>(e)))
                    if (f >= 0 && static_cast<size_t>(f) < face_lit.size() && face_lit[f]) item.highlighted = true;
            }
            try {
                KN::sample(KN::edge_curve(body.topology, static_cast<int>(e)), tol, &item.points);
            } catch (const TRX::Error::Exception&) {
                continue;
            }
            out->push_back(std::move(item));
        }
    }
}

// The views whose lists may show an object: every active view.
void dlist_mark_views_of_model() {
    for (tag_t v : DSS_VIEW_ask_active_views()) dlist_state().lists[v].out_of_date = true;
}

// Calls a user-defined object's display method with a context live for
// the call.
void dlist_display_udo(tag_t view, tag_t udo, DSS_view_list_s* list) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(udo);
    DISP_props_s p = o->Extra("display") ? DISP_ask_props(udo) : DISP_props_s{};
    if (p.blanked || !VDE_is_visible_in_view(udo, view)) return;
    DISP_UDO_view_data_s data{view};
    DISP_UDO_context_s ctx{DISP_UDO_context_view, &data, udo, list, p.color, p.font, p.width,
                           DSS_HILT_is_highlighted(udo)};
    auto& live = dlist_state().live_contexts;
    live.insert(&ctx);
    struct Unlive {
        std::unordered_set<const void*>& live;
        const void* ctx;
        ~Unlive() { live.erase(ctx); }
    } unlive{live, &ctx};
    UDOBJ_call_display(udo, &ctx);
}

void dlist_reset() { dlist_state() = DlistState{}; }
// (contexts are live only during a call; the reset comes between calls)
const HOST_reset_registration dlist_registration{{"display lists", HOST_RESET_service, nullptr, dlist_reset}};
// A view's list and an object's marks go with them.
const bool dlist_gone_registered = (OM_register_gone_hook("display lists",
                                                          [](const tag_t* t, size_t n) {
                                                              OM_erase_gone(dlist_state().lists, t, n);
                                                              OM_erase_gone(dlist_state().highlighted, t, n);
                                                              OM_erase_gone(dlist_state().masked, t, n);
                                                          }),
                                    true);

}  // namespace

// --- Lists ---------------------------------------------------------------------------------

const DSS_view_list_s* DSS_LIST_ask(tag_t view) {
    auto it = dlist_state().lists.find(view);
    return it == dlist_state().lists.end() ? nullptr : &it->second;
}

bool DSS_LIST_is_out_of_date(tag_t view) {
    auto it = dlist_state().lists.find(view);
    if (it == dlist_state().lists.end()) return true;
    if (it->second.out_of_date) return true;
    return it->second.part_changes != dlist_part_changes();
}

void DSS_LIST_mark_view(tag_t view) {
    if (view) {
        dlist_state().lists[view].out_of_date = true;
        return;
    }
    for (tag_t v : DSS_VIEW_ask_active_views()) dlist_state().lists[v].out_of_date = true;
}

void DSS_LIST_build(tag_t view) {
    HOST__check_fault("DSS_LIST_build");
    DSS_view_list_s& list = dlist_state().lists[view];
    if (dlist_suppressed_now() || !dlist_is_active(view)) {
        list.out_of_date = true;
        return;
    }
    list.items.clear();
    list.part_changes = dlist_part_changes();
    tag_t root = CONTEXT_ask_root_part();
    // Sheets show the user-defined objects only (they draw what they will).
    bool sheet = dlist_is_sheet(view);
    if (root) {
        const LAYER_mask_s shown = DSS_LIST_shown_layers(view);
        double tol = dlist_state().curve_tol;
        for (tag_t t = OM_ask_next_part_object(root, 0); t; t = OM_ask_next_part_object(root, t)) {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            if (o && OM_cast<UDOBJ::Udo>(o)) {
                dlist_display_udo(view, t, &list);
                continue;
            }
            DISP_props_s p;
            if (sheet || !o || !DSS_LIST_is_shown_object(*o, shown, &p)) continue;
            if (!VDE_is_visible_in_view(t, view)) continue;
            VDE_ask_props_in_view(t, view, &p.color, &p.font, &p.width);
            dlist_add_object(view, t, p, tol, &list.items);
        }
        if (!sheet) ANIM_OBJ_draw(&list.items);
    }
    list.out_of_date = false;
    ++list.builds;
}

LAYER_mask_s DSS_LIST_shown_layers(tag_t view) {
    LAYER_mask_s shown{};
    dsp452(&shown);
    // A view with its own layer mask shows layers 1 to 256 by it.
    static_assert(VIEW_layer_words == LAYER_mask_words, "a view's mask is the host's mask form");
    uint32_t own[VIEW_layer_words];
    if (view && VIEW_ask_layer_mask(view, own))
        for (int layer = 1; layer <= 256; ++layer) {
            const uint32_t bit = 1u << (layer % 32);
            shown.w[layer / 32] = (shown.w[layer / 32] & ~bit) | (own[layer / 32] & bit);
        }
    return shown;
}

bool DSS_LIST_is_shown_object(const TRX::OM::Object& o, const LAYER_mask_s& shown, DISP_props_s* props) {
    if (!o.Extra("display") || PART_is_furniture_object(o) || !RM_is_type_displayable(o.EntityType())) return false;
    *props = DISP_ask_props(o.Tag());
    return !props->blanked && dlist_layer_shown(shown, props->layer);
}

std::vector<tag_t> DSS_LIST_views_of_vseq(int vseq) {
    std::vector<tag_t> active = DSS_VIEW_ask_active_views(), out;
    if (vseq > 0) {
        if (static_cast<size_t>(vseq) <= active.size()) out.push_back(active[vseq - 1]);
    } else if (vseq == 0) {
        if (tag_t w = DSS_VIEW_ask_work_view()) out.push_back(w);
    } else if (vseq >= -3) {
        for (tag_t v : active) {
            auto* view = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(v));
            bool model = view && view->IsModelView();
            if (vseq == -1 || (vseq == -2 && model) || (vseq == -3 && !model)) out.push_back(v);
        }
    }
    return out;
}

int DSS_LIST_add_temporary(int vseq, const DSS_item_s& item) {
    HOST__check_fault("DSS_LIST_add_temporary");
    if (dlist_suppressed_now()) return 0;
    int drawn = 0;
    for (tag_t v : DSS_LIST_views_of_vseq(vseq)) {
        DSS_view_list_s& list = dlist_state().lists[v];
        DSS_item_s copy = item;
        copy.temporary = true;
        list.items.push_back(std::move(copy));
        ++drawn;
    }
    return drawn;
}

int DSS_LIST_remove_temporary(int vseq, tag_t object) {
    int removed = 0;
    for (tag_t v : DSS_LIST_views_of_vseq(vseq)) {
        auto it = dlist_state().lists.find(v);
        if (it == dlist_state().lists.end()) continue;
        auto& items = it->second.items;
        const size_t before = items.size();
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const DSS_item_s& i) { return i.temporary && i.object == object; }),
                    items.end());
        removed += static_cast<int>(before - items.size());
    }
    return removed;
}

namespace {
DSS_display_state_s& dlist_display_state() {
    static DSS_display_state_s s;
    return s;
}
const HOST_reset_registration dlist_display_state_registration{
    {"the display's state record", HOST_RESET_service, nullptr, [] { dlist_display_state() = DSS_display_state_s(); }}};
}  // namespace

DSS_display_state_s& DSS_ask_display_state() { return dlist_display_state(); }

double DISPLAY_ask_curve_tol() { return dlist_state().curve_tol; }

void DISPLAY_set_curve_tol(double tolerance) {
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "curve tolerance %g", tolerance);
    if (tolerance != dlist_state().curve_tol) dlist_mark_views_of_model();
    dlist_state().curve_tol = tolerance;
}

void DSS_update_ws_if_needed() {
    HOST__check_fault("DSS_update_ws_if_needed");
    if (dlist_suppressed_now()) return;
    for (tag_t v : DSS_VIEW_ask_active_views())
        if (DSS_LIST_is_out_of_date(v)) DSS_LIST_build(v);
}

void DSS_refresh_display() { ++dlist_state().repaints; }

void gt660(int vseq) {
    if (vseq >= 0) return;
    std::vector<tag_t> active = DSS_VIEW_ask_active_views();
    if (static_cast<size_t>(-vseq) > active.size()) return;
    DSS_LIST_build(active[-vseq - 1]);
}

// --- Highlighting --------------------------------------------------------------------------

void DSS_ATTR_set_canon_mr_mask(const tag_t* objects, int n, bool mask) {
    auto& m = dlist_state().masked;
    for (auto it = m.begin(); it != m.end();) it = TAG_ask_pointer_of_tag(*it) ? std::next(it) : m.erase(it);
    for (int i = 0; i < n; ++i) {
        if (!RM_is_valid_displayable_entity(objects[i])) continue;
        if (mask)
            m.insert(objects[i]);
        else
            m.erase(objects[i]);
    }
}

bool DSS_ATTR_ask_canon_mr_mask(tag_t object) {
    const auto& m = dlist_state().masked;
    return !m.empty() && m.count(object) && TAG_ask_pointer_of_tag(object);
}

bool DSS_HILT_is_highlighted(tag_t object) {
    const auto& h = dlist_state().highlighted;
    return !h.empty() && h.count(object) && TAG_ask_pointer_of_tag(object);
}

void DSS_HILT_highlight_object(tag_t object) {
    HOST__check_fault("DSS_HILT_highlight_object");
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    dlist_drop_dead_highlights();
    if (dlist_state().highlighted.insert(object).second) dlist_mark_views_of_model();
}

void DSS_HILT_unhighlight_object(tag_t object) {
    HOST__check_fault("DSS_HILT_unhighlight_object");
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    dlist_drop_dead_highlights();
    if (dlist_state().highlighted.erase(object)) dlist_mark_views_of_model();
}

void MODL_highlight_frec(tag_t feature) {
    DSS_HILT_highlight_object(feature);
    for (tag_t f : TOPO_ask_feature_faces(feature)) DSS_HILT_highlight_object(f);
}

void MODL_unhighlight_frec(tag_t feature) {
    DSS_HILT_unhighlight_object(feature);
    for (tag_t f : TOPO_ask_feature_faces(feature)) DSS_HILT_unhighlight_object(f);
}

// --- Immediate graphics -------------------------------------------------------------------

namespace {

DISP_UDO_context_s* dlist_context(void* context) {
    if (!context || !dlist_state().live_contexts.count(context)) return nullptr;
    return static_cast<DISP_UDO_context_s*>(context);
}

bool dlist_finite(const double* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

DSS_item_s dlist_udo_item(const DISP_UDO_context_s& c, int kind) {
    DSS_item_s item;
    item.kind = kind;
    item.object = c.udo;
    item.color = c.color;
    item.font = c.font;
    item.width = c.width;
    item.highlighted = c.highlighted;
    return item;
}

// Points of the arc centre + r (cos a X + sin a Y), X and Y the matrix's
// first two rows, within the curve tolerance.
void dlist_arc_points(const double m[9], double a0, double a1, const double c[3], double r, std::vector<double>* out) {
    double tol = std::min(DISPLAY_ask_curve_tol(), r);
    double step = std::max(2 * std::acos(1 - tol / r), 1e-6);
    int n = std::min(100000, std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / step))));
    for (int i = 0; i <= n; ++i) {
        double a = a0 + (a1 - a0) * i / n;
        for (int k = 0; k < 3; ++k) out->push_back(c[k] + r * (std::cos(a) * m[k] + std::sin(a) * m[3 + k]));
    }
}

int dlist_add_udo_item(void* context, int kind, const double* points, size_t n_doubles,
                       void (*fill)(DSS_item_s&, const void*), const void* extra) {
    DISP_UDO_context_s* c = dlist_context(context);
    if (!c || !points || !dlist_finite(points, n_doubles)) return ERROR_bad_argument_code;
    DSS_item_s item = dlist_udo_item(*c, kind);
    item.points.assign(points, points + n_doubles);
    if (fill) fill(item, extra);
    c->list->items.push_back(std::move(item));
    return 0;
}

}  // namespace

bool DISP_UDO_is_live_context(const void* context) {
    return context && dlist_state().live_contexts.count(context) != 0;
}

int DISP_UDO_display_arc(const double m[9], double start, double end, const double center[3], double radius,
                         void* context) {
    DISP_UDO_context_s* c = dlist_context(context);
    if (!c || !m || !center || !dlist_finite(m, 9) || !dlist_finite(center, 3) || !std::isfinite(start) ||
        !std::isfinite(end) || !(radius > 0) || !std::isfinite(radius) || std::fabs(end - start) > 2 * M_PI + 1e-10)
        return ERROR_bad_argument_code;
    DSS_item_s item = dlist_udo_item(*c, DSS_item_polyline);
    dlist_arc_points(m, start, end, center, radius, &item.points);
    c->list->items.push_back(std::move(item));
    return 0;
}

int DISP_UDO_display_circle(const double m[9], const double center[3], double radius, bool filled, void* context) {
    DISP_UDO_context_s* c = dlist_context(context);
    if (!c || !m || !center || !dlist_finite(m, 9) || !dlist_finite(center, 3) || !(radius > 0) ||
        !std::isfinite(radius))
        return ERROR_bad_argument_code;
    DSS_item_s item = dlist_udo_item(*c, DSS_item_polygon);
    item.filled = filled;
    dlist_arc_points(m, 0, 2 * M_PI, center, radius, &item.points);
    c->list->items.push_back(std::move(item));
    return 0;
}

int DISP_UDO_display_points(const double* points, int n, int marker, void* context) {
    if (n < 1) return ERROR_bad_argument_code;
    return dlist_add_udo_item(context, DSS_item_markers, points, 3 * static_cast<size_t>(n),
                              [](DSS_item_s& i, const void* m) { i.marker = *static_cast<const int*>(m); }, &marker);
}

int DISP_UDO_display_polyline(const double* points, int n, void* context) {
    if (n < 2) return ERROR_bad_argument_code;
    return dlist_add_udo_item(context, DSS_item_polyline, points, 3 * static_cast<size_t>(n), nullptr, nullptr);
}

int DISP_UDO_display_polygon(const double* points, int n, bool filled, void* context) {
    if (n < 3) return ERROR_bad_argument_code;
    return dlist_add_udo_item(context, DSS_item_polygon, points, 3 * static_cast<size_t>(n),
                              [](DSS_item_s& i, const void* f) { i.filled = *static_cast<const bool*>(f); }, &filled);
}

int DISP_UDO_display_text(const char* text, const double position[3], int reference, void* context) {
    DISP_UDO_context_s* c = dlist_context(context);
    if (!c || !text || !position || !dlist_finite(position, 3)) return ERROR_bad_argument_code;
    DSS_item_s item = dlist_udo_item(*c, DSS_item_text);
    item.points.assign(position, position + 3);
    item.lines.emplace_back(text);
    item.reference = reference;
    c->list->items.push_back(std::move(item));
    return 0;
}

int DISP_UDO_display_facets(const double* facets, int n, int stride, bool normals, void* context) {
    DISP_UDO_context_s* c = dlist_context(context);
    size_t checked = normals ? 18 : 9;
    if (!c || !facets || n < 1 || stride < static_cast<int>(checked)) return ERROR_bad_argument_code;
    for (int f = 0; f < n; ++f)
        if (!dlist_finite(facets + static_cast<size_t>(stride) * f, checked)) return ERROR_bad_argument_code;
    DSS_item_s item = dlist_udo_item(*c, DSS_item_facets);
    for (int f = 0; f < n; ++f) {
        const double* v = facets + static_cast<size_t>(stride) * f;
        item.points.insert(item.points.end(), v, v + 9);
    }
    c->list->items.push_back(std::move(item));
    return 0;
}

// --- Test control --------------------------------------------------------------------------

int HOST_TEST_display_list_count(unsigned view) {
    const DSS_view_list_s* l = DSS_LIST_ask(view);
    return l ? static_cast<int>(l->items.size()) : -1;
}

int HOST_TEST_display_list_item(unsigned view, int index, HOST_TEST_display_item_s* out) {
    const DSS_view_list_s* l = DSS_LIST_ask(view);
    if (!l || !out || index < 0 || static_cast<size_t>(index) >= l->items.size()) return 1;
    const DSS_item_s& i = l->items[index];
    out->kind = i.kind;
    out->object = i.object;
    out->entity = i.entity;
    out->color = i.color;
    out->font = i.font;
    out->width = i.width;
    out->marker = i.marker;
    out->highlighted = i.highlighted;
    out->temporary = i.temporary;
    out->filled = i.filled;
    out->n_points = static_cast<int>(i.points.size() / 3);
    out->points = i.points.data();
    out->n_lines = static_cast<int>(i.lines.size());
    out->text = i.lines.empty() ? "" : i.lines.front().c_str();
    out->reference = i.reference;
    out->height = i.height;
    return 0;
}

const char* HOST_TEST_display_list_line(unsigned view, int index, int line) {
    const DSS_view_list_s* l = DSS_LIST_ask(view);
    if (!l || index < 0 || static_cast<size_t>(index) >= l->items.size()) return nullptr;
    const auto& lines = l->items[index].lines;
    return line >= 0 && static_cast<size_t>(line) < lines.size() ? lines[line].c_str() : nullptr;
}

int HOST_TEST_display_list_out_of_date(unsigned view) { return DSS_LIST_is_out_of_date(view) ? 1 : 0; }

long HOST_TEST_display_list_builds(unsigned view) {
    const DSS_view_list_s* l = DSS_LIST_ask(view);
    return l ? l->builds : 0;
}

long HOST_TEST_display_repaints() { return dlist_state().repaints; }

void ES_ask_view_surface_data(tag_t view, int data[2]) {
    const TRX::DISPLAY::View* v = VIEW__view_of_tag(view);
    data[0] = v->display.surface[0];
    data[1] = v->display.surface[1];
}
