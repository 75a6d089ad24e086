// The view store: views, layouts, drawings and the display state of each
// part, their names and finders, and how they are kept in the part file.
#include "host/display/view_store.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "host/error/error.h"
#include "host/kernel/projection.h"
#include "host/math/vec3.h"
#include "host/om/om_gone.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/testing.h"

using TRX::DISPLAY::DisplayState;
using TRX::DISPLAY::Drawing;
using TRX::DISPLAY::Layout;
using TRX::DISPLAY::View;

int Layout::IndexOf(tag_t view) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].view == view) return static_cast<int>(i);
    return -1;
}

namespace {

template <class T>
T* of_tag(tag_t tag, int code, const char* what) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, what);
    T* t = OM_cast<T>(o);
    if (!t) ERROR_raise("display", __LINE__, code, "tag %u is not a %s", tag, what);
    return t;
}

std::string view_store_upper(const char* name) {
    std::string s = name ? name : "";
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Names the store gives may be hidden ("!" first); the rest must pass uu332.
void view_store_check_name(const char* name, int mode) {
    const char* n = name && name[0] == '!' ? name + 1 : name;
    if (uu332(n, mode) != 0) ERROR_raise("display", __LINE__, DISPLAY_ERR_bad_name, "invalid name");
}

bool is_drawing_view(const View& v) { return v.drawing != 0; }

// Names of objects are at most 30 characters.
constexpr size_t kNameMax = 30;

// The display state of each part, found once and kept (tags are never
// reused, so a stale entry is simply looked for again).
std::unordered_map<tag_t, tag_t>& state_cache() {
    static auto& c = *new std::unordered_map<tag_t, tag_t>;
    return c;
}
// A part's entry goes with the part.
const bool state_gone_registered =
    (OM_register_gone_hook("display states", [](const tag_t* t, size_t n) { OM_erase_gone(state_cache(), t, n); }),
     true);

// --- The standard views and layout of a part ---------------------------------------

struct StandardView {
    const char* name;
    double z[3];  // towards the viewer
    double x[3];  // to the right
};
const StandardView kStandardViews[] = {
    {"TOP", {0, 0, 1}, {1, 0, 0}},      {"FRONT", {0, -1, 0}, {1, 0, 0}},
    {"RIGHT", {1, 0, 0}, {0, 1, 0}},    {"BACK", {0, 1, 0}, {-1, 0, 0}},
    {"BOTTOM", {0, 0, -1}, {1, 0, 0}},  {"LEFT", {-1, 0, 0}, {0, -1, 0}},
    {"TFR-ISO", {1, -1, 1}, {1, 1, 0}}, {"TFR-TRI", {0.6, -1, 0.75}, {1, 0.6, 0}},
};

void view_rows(const StandardView& s, double rows[9]) { VIEW_rows_of_directions(s.z, s.x, rows); }

// A part gets the standard views and the four-view layout "L1" (its first
// view the work view) unless it has a display state already.
void view_store_populate(tag_t part, bool) {
    if (DISPLAY__state_of_part(part)) return;
    Layout* layout = OM_find_in_part<Layout>(part, [](const Layout&) { return true; });
    if (!layout) {
        for (const StandardView& s : kStandardViews) {
            if (ES_find_existing_view(part, s.name)) continue;
            double rows[9];
            view_rows(s, rows);
            VIEW_create_model_view(part, s.name, rows, true);
        }
        const double lo = LAYOUT_unit_min, hi = LAYOUT_unit_max;
        std::vector<LAYOUT_entry_s> views = {
            {ES_find_existing_view(part, "TOP"), {lo, 0, 0, hi}},
            {ES_find_existing_view(part, "TFR-ISO"), {0, hi, 0, hi}},
            {ES_find_existing_view(part, "FRONT"), {lo, 0, lo, 0}},
            {ES_find_existing_view(part, "RIGHT"), {0, hi, lo, 0}},
        };
        layout = LAYOUT__layout_of_tag(LAYOUT_create(part, "L1", views));
    }
    DisplayState* s = OM_create<DisplayState>(part);
    s->layout = layout->Tag();
    state_cache()[part] = s->Tag();
}

// --- Serialisers ------------------------------------------------------------------
// Each payload starts with its own layout version, so that later view and
// drawing work can add to it and still read what this one wrote.

// Version 2 adds the view's display record.  Version 3 adds a drawing's
// size, scale, units and projection angle, a member view's placement,
// status, anchor, configuration texts, clip, switches and its projection
// with the geometry versions it was computed from, and the display state's
// shown state and current drawing.  Version 4 adds a member view's
// break-line boundary.  Version 5 adds a view's visualisation record,
// version 6 its lighting (linked lights, two-sided switch, shininess), the
// rest of its camera (front and back clipping with their switches,
// perspective, eye point and distance) and its subtype.  Version 7 adds,
// for each source of a member view's projection, whether it is a
// component's body, with its instance path, its persistent id there and
// its placement.  Version 8 adds a drawing's plot tables: a colour count
// (0 or 217) and that many RGB triples, a width count (0 or 4) and the
// width units and three widths.  Version 9 adds a member view's edge
// settings (MemberDisplay, in its field order), the options its projection
// was computed with, its scale expression, angle, orientation plane and
// direction, whether its scale is associative, its sectioned and
// not-sectioned components, its kept objects, its extracted curves, its
// boundary's curves and objects, kind, tolerance, associativity, the
// anchor's place on the sheet and the curves' segment kinds.  Version 10
// adds a model view's drawing reference point and scale and its own layer
// mask (the switch and the mask's words).
constexpr int32_t kViewStorePayloadVersion = 13;
// Bounds on what a stored view may hold.
constexpr int32_t kViewStoreMaxSources = 1000000;


int32_t get_version(PART_STORE::Reader& in) {
    int32_t v = in.GetI32();
    if (v < 1 || v > kViewStorePayloadVersion) throw std::runtime_error("unknown payload version");
    return v;
}

double get_finite(PART_STORE::Reader& in) {
    double v = in.GetF64();
    if (!std::isfinite(v)) throw std::runtime_error("value is not finite");
    return v;
}

void write_member_display(const TRX::DISPLAY::MemberDisplay& d, PART_STORE::Writer& out) {
    for (int p : d.params) out.PutI32(p);
    out.PutF64(d.tolerance);
    out.PutBool(d.silhouettes);
    out.PutI32(d.uv_hatching);
    for (int c : d.smooth) out.PutI32(c);
    out.PutBool(d.smooth_gaps);
    out.PutF64(d.smooth_gap_size);
    out.PutBool(d.virtual_isects);
    for (int c : d.isect) out.PutI32(c);
    out.PutBool(d.isect_gaps);
    out.PutF64(d.isect_gap_size);
    out.PutBool(d.dropped_edge);
    for (int c : d.visible) out.PutI32(c);
    out.PutI32(d.interfering_solids);
    out.PutI32(d.ref_hidden_lines_only);
    out.PutI32(d.edge_hidden_by_self);
    out.PutI32(d.simplify_small_features);
    out.PutF64(d.small_feature_tolerance);
    for (int c : d.tline_vis) out.PutI32(c);
    for (int c : d.tline_hid) out.PutI32(c);
    out.PutBool(d.tline_gaps);
    out.PutF64(d.tline_gap_size);
}

void read_member_display(PART_STORE::Reader& in, TRX::DISPLAY::MemberDisplay* d) {
    for (int& p : d->params) p = in.GetI32();
    d->tolerance = get_finite(in);
    d->silhouettes = in.GetBool();
    d->uv_hatching = in.GetI32();
    for (int& c : d->smooth) c = in.GetI32();
    d->smooth_gaps = in.GetBool();
    d->smooth_gap_size = get_finite(in);
    d->virtual_isects = in.GetBool();
    for (int& c : d->isect) c = in.GetI32();
    d->isect_gaps = in.GetBool();
    d->isect_gap_size = get_finite(in);
    d->dropped_edge = in.GetBool();
    for (int& c : d->visible) c = in.GetI32();
    d->interfering_solids = static_cast<int16_t>(in.GetI32());
    d->ref_hidden_lines_only = static_cast<uint8_t>(in.GetI32());
    d->edge_hidden_by_self = static_cast<uint8_t>(in.GetI32());
    d->simplify_small_features = in.GetI32();
    d->small_feature_tolerance = get_finite(in);
    for (int& c : d->tline_vis) c = in.GetI32();
    for (int& c : d->tline_hid) c = in.GetI32();
    d->tline_gaps = in.GetBool();
    d->tline_gap_size = get_finite(in);
}

void write_view(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& v = static_cast<const View&>(o);
    out.PutI32(kViewStorePayloadVersion);
    out.PutI32(v.view_type);
    out.PutBool(v.canned);
    CSYS_write_matrix_ref(out, v.matrix);
    out.PutF64(v.scale);
    for (double c : v.center) out.PutF64(c);
    for (double c : v.clip) out.PutF64(c);
    out.PutRef(v.drawing);
    for (int c : v.display.surface) out.PutI32(c);
    out.PutI32(v.display.shaded_edge_style);
    out.PutI32(v.display.shaded_edge_color);
    out.PutI32(v.display.hidden_edge_style);
    out.PutRef(v.parent);
    out.PutF64(v.ref_point[0]);
    out.PutF64(v.ref_point[1]);
    out.PutI32(v.status);
    out.PutRef(v.anchor);
    out.PutString(v.config[0]);
    out.PutString(v.config[1]);
    out.PutF64(v.clip_radius);
    out.PutBool(v.clipped);
    out.PutBool(v.facet);
    out.PutBool(v.auto_update);
    out.PutBool(v.out_of_date);
    out.PutString(v.projection ? KN::write_projection(v.projection) : std::string());
    out.PutI32(static_cast<int32_t>(v.sources.size()));
    for (const View::Source& s : v.sources) {
        out.PutRef(s.component ? 0 : s.body);
        out.PutI64(static_cast<int64_t>(s.version));
    }
    out.PutI32(static_cast<int32_t>(v.boundary.size()));
    for (double c : v.boundary) out.PutF64(c);
    const TRX::DISPLAY::ViewVisualization& s = v.vis;
    out.PutBool(s.silhouette);
    out.PutBool(s.smooth_edges);
    out.PutI32(s.smooth_color);
    out.PutI32(s.smooth_font);
    out.PutI32(s.smooth_width);
    out.PutI32(s.hidden);
    out.PutI32(s.fog_mode);
    for (double c : s.fog_color) out.PutF64(c);
    out.PutF64(s.fog_front);
    out.PutF64(s.fog_back);
    out.PutF64(s.fog_rate);
    out.PutBool(v.two_sided_light);
    out.PutF64(v.shininess);
    out.PutI32(static_cast<int32_t>(v.lights.size()));
    for (tag_t l : v.lights) out.PutRef(l);
    out.PutF64(v.front_clip);
    out.PutF64(v.back_clip);
    out.PutBool(v.front_clip_on);
    out.PutBool(v.back_clip_on);
    out.PutBool(v.perspective);
    for (double c : v.eye_point) out.PutF64(c);
    out.PutF64(v.eye_distance);
    out.PutI32(v.subtype);
    for (const View::Source& src : v.sources) {
        out.PutBool(src.component);
        if (!src.component) continue;
        out.PutI32(static_cast<int32_t>(src.path.size()));
        for (uint64_t pid : src.path) out.PutI64(static_cast<int64_t>(pid));
        out.PutI64(static_cast<int64_t>(src.proto_pid));
        for (double c : src.placement) out.PutF64(c);
    }
    write_member_display(v.settings, out);
    out.PutBool(v.computed.outlines);
    out.PutF64(v.computed.chord);
    out.PutRef(v.scale_exp);
    out.PutF64(v.angle);
    out.PutRef(v.rot_plane);
    out.PutRef(v.rot_vector);
    out.PutBool(v.associative_scale);
    out.PutBool(v.extracted);
    for (const std::vector<tag_t>* list : {&v.sectioned, &v.not_sectioned, &v.selected, &v.extracted_curves,
                                           &v.boundary_curves, &v.bound_objects}) {
        out.PutI32(static_cast<int32_t>(list->size()));
        for (tag_t t : *list) out.PutRef(t);
    }
    out.PutI32(v.boundary_kind);
    out.PutF64(v.boundary_tolerance);
    out.PutBool(v.boundary_smart);
    out.PutF64(v.anchor_sheet[0]);
    out.PutF64(v.anchor_sheet[1]);
    out.PutI32(static_cast<int32_t>(v.boundary_segments.size()));
    for (int k : v.boundary_segments) out.PutI32(k);
    for (double c : v.draw_ref) out.PutF64(c);
    out.PutF64(v.draw_scale);
    out.PutBool(v.own_layers);
    for (uint32_t w : v.layers) out.PutI32(static_cast<int32_t>(w));
    out.PutBool(v.computed.self_hiding);
    out.PutBool(v.computed.drop_covered);
    out.PutBool(v.computed.virtuals);
    out.PutI32(v.computed.small);
    out.PutF64(v.computed.small_percent);
    for (const View::Source& src : v.sources) out.PutBool(src.whole);
    out.PutString(v.scale_exp_name);
    out.PutI32(static_cast<int32_t>(v.boundary_points.size()));
    for (tag_t t : v.boundary_points) out.PutRef(t);
    out.PutI32(static_cast<int32_t>(v.boundary_point_counts.size()));
    for (int n : v.boundary_point_counts) out.PutI32(n);
    out.PutBool(v.computed.uv_hatching);
    for (const View::Source& src : v.sources) out.PutString(src.threads);
    out.PutBool(v.computed.interference);
}

std::unique_ptr<TRX::OM::Object> read_view(PART_STORE::Reader& in) {
    std::unique_ptr<View> v(new View);
    int32_t version = get_version(in);
    v->view_type = in.GetI32();
    if (v->view_type == VIEW_type_model_old) v->view_type = VIEW_type_model;
    v->canned = in.GetBool();
    v->matrix_pid = CSYS_read_matrix_ref(in);
    v->scale = get_finite(in);
    for (double& c : v->center) c = get_finite(in);
    for (double& c : v->clip) c = get_finite(in);
    v->drawing_pid = in.GetRef();
    if (version >= 2) {
        for (int& c : v->display.surface) c = in.GetI32();
        v->display.shaded_edge_style = in.GetI32();
        v->display.shaded_edge_color = in.GetI32();
        v->display.hidden_edge_style = in.GetI32();
    }
    if (version >= 3) {
        v->parent_pid = in.GetRef();
        v->ref_point[0] = get_finite(in);
        v->ref_point[1] = get_finite(in);
        v->status = in.GetI32();
        v->anchor_pid = in.GetRef();
        v->config[0] = in.GetString();
        v->config[1] = in.GetString();
        v->clip_radius = get_finite(in);
        v->clipped = in.GetBool();
        v->facet = in.GetBool();
        v->auto_update = in.GetBool();
        v->out_of_date = in.GetBool();
        std::string bytes = in.GetString();
        if (!bytes.empty()) v->projection = KN::read_projection(bytes);
        int32_t n = in.GetI32();
        if (n < 0 || n > kViewStoreMaxSources) throw std::runtime_error("bad view sources");
        for (int32_t i = 0; i < n; ++i) {
            View::Source src;
            src.body_pid = in.GetRef();
            src.version = static_cast<uint64_t>(in.GetI64());
            v->sources.push_back(src);
        }
        if (version >= 4) {
            int32_t nb = in.GetI32();
            if (nb < 0 || nb % 2 != 0 || nb > kViewStoreMaxSources) throw std::runtime_error("bad view boundary");
            for (int32_t i = 0; i < nb; ++i) v->boundary.push_back(get_finite(in));
        }
        if (version >= 5) {
            TRX::DISPLAY::ViewVisualization& s = v->vis;
            s.silhouette = in.GetBool();
            s.smooth_edges = in.GetBool();
            s.smooth_color = in.GetI32();
            s.smooth_font = in.GetI32();
            s.smooth_width = in.GetI32();
            s.hidden = in.GetI32();
            s.fog_mode = in.GetI32();
            for (double& c : s.fog_color) c = get_finite(in);
            s.fog_front = get_finite(in);
            s.fog_back = get_finite(in);
            s.fog_rate = get_finite(in);
        }
        if (version >= 6) {
            v->two_sided_light = in.GetBool();
            v->shininess = get_finite(in);
            int32_t nl = in.GetI32();
            if (nl < 0 || nl > kViewStoreMaxSources) throw std::runtime_error("bad view lights");
            for (int32_t i = 0; i < nl; ++i) v->light_pids.push_back(in.GetRef());
            v->front_clip = get_finite(in);
            v->back_clip = get_finite(in);
            v->front_clip_on = in.GetBool();
            v->back_clip_on = in.GetBool();
            v->perspective = in.GetBool();
            for (double& c : v->eye_point) c = get_finite(in);
            v->eye_distance = get_finite(in);
            v->subtype = in.GetI32();
        }
        if (version >= 7)
            for (View::Source& src : v->sources) {
                src.component = in.GetBool();
                if (!src.component) continue;
                int32_t np = in.GetI32();
                if (np < 1 || np > kViewStoreMaxSources) throw std::runtime_error("bad view source path");
                for (int32_t i = 0; i < np; ++i) src.path.push_back(static_cast<uint64_t>(in.GetI64()));
                src.proto_pid = static_cast<uint64_t>(in.GetI64());
                for (double& c : src.placement) c = get_finite(in);
            }
        if (version >= 9) {
            read_member_display(in, &v->settings);
            v->computed.outlines = in.GetBool();
            v->computed.chord = get_finite(in);
            // Earlier projections hid every body's edges by its own faces
            // too, whatever the setting read.
            if (version < 11) v->settings.edge_hidden_by_self = 1;
            v->scale_exp_pid = in.GetRef();
            v->angle = get_finite(in);
            v->rot_plane_pid = in.GetRef();
            v->rot_vector_pid = in.GetRef();
            v->associative_scale = in.GetBool();
            v->extracted = in.GetBool();
            for (std::vector<uint64_t>& list : v->list_pids) {
                int32_t n = in.GetI32();
                if (n < 0 || n > kViewStoreMaxSources) throw std::runtime_error("bad view list");
                for (int32_t i = 0; i < n; ++i) list.push_back(in.GetRef());
            }
            v->boundary_kind = in.GetI32();
            if (v->boundary_kind < -1 || v->boundary_kind > 3) throw std::runtime_error("bad view boundary kind");
            v->boundary_tolerance = get_finite(in);
            v->boundary_smart = in.GetBool();
            v->anchor_sheet[0] = get_finite(in);
            v->anchor_sheet[1] = get_finite(in);
            int32_t ns = in.GetI32();
            if (ns < 0 || ns > kViewStoreMaxSources) throw std::runtime_error("bad view boundary segments");
            for (int32_t i = 0; i < ns; ++i) v->boundary_segments.push_back(in.GetI32());
        }
        if (version >= 10) {
            for (double& c : v->draw_ref) c = get_finite(in);
            v->draw_scale = get_finite(in);
            if (!(v->draw_scale > 0)) throw std::runtime_error("bad view drawing scale");
            v->own_layers = in.GetBool();
            for (uint32_t& w : v->layers) w = static_cast<uint32_t>(in.GetI32());
        }
        if (version >= 11) {
            v->computed.self_hiding = in.GetBool();
            v->computed.drop_covered = in.GetBool();
            v->computed.virtuals = in.GetBool();
            v->computed.small = in.GetI32();
            v->computed.small_percent = get_finite(in);
            for (View::Source& src : v->sources) src.whole = in.GetBool();
            v->scale_exp_name = in.GetString();
            int32_t np = in.GetI32();
            if (np < 0 || np > kViewStoreMaxSources) throw std::runtime_error("bad view boundary points");
            for (int32_t i = 0; i < np; ++i) v->boundary_point_pids.push_back(in.GetRef());
            if (version >= 12) {
                int32_t nc = in.GetI32();
                if (nc < 0 || nc > kViewStoreMaxSources) throw std::runtime_error("bad view boundary points");
                int64_t total = 0;
                for (int32_t i = 0; i < nc; ++i) {
                    const int32_t k = in.GetI32();
                    if (k < 0) throw std::runtime_error("bad view boundary points");
                    total += k;
                    v->boundary_point_counts.push_back(k);
                }
                if (total != np) throw std::runtime_error("bad view boundary points");
                v->computed.uv_hatching = in.GetBool();
                if (version >= 13)
                    for (View::Source& src : v->sources) src.threads = in.GetString();
                if (version >= 13) v->computed.interference = in.GetBool();
            } else {
                // Two for each curve (a line's ends).
                v->boundary_point_counts.assign(static_cast<size_t>(np / 2), 2);
                if (np % 2) throw std::runtime_error("bad view boundary points");
            }
        }
    } else if (v->view_type != VIEW_type_sheet && v->view_type != VIEW_type_model) {
        // A member view of an older file: its projection is computed at the
        // next update.
        v->out_of_date = true;
    }
    return v;
}

void resolve_view(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& v = static_cast<View&>(o);
    v.matrix = CSYS_resolve_matrix_ref(v.matrix_pid, pids);
    tag_t d = pids.TagOf(v.drawing_pid);
    v.drawing = OM_cast<Drawing>(TAG_ask_pointer_of_tag(d)) ? d : 0;
    v.matrix_pid = v.drawing_pid = 0;
    tag_t parent = pids.TagOf(v.parent_pid);
    v.parent = OM_cast<View>(TAG_ask_pointer_of_tag(parent)) ? parent : 0;
    v.anchor = pids.TagOf(v.anchor_pid);
    v.parent_pid = v.anchor_pid = 0;
    for (View::Source& s : v.sources) {
        if (s.component) continue;
        s.body = pids.TagOf(s.body_pid);
        s.body_pid = 0;
    }
    for (uint64_t pid : v.light_pids)
        if (tag_t l = pids.TagOf(pid)) v.lights.push_back(l);
    v.light_pids.clear();
    v.scale_exp = pids.TagOf(v.scale_exp_pid);
    v.rot_plane = pids.TagOf(v.rot_plane_pid);
    v.rot_vector = pids.TagOf(v.rot_vector_pid);
    v.scale_exp_pid = v.rot_plane_pid = v.rot_vector_pid = 0;
    // Kept in place (each curve's in turn), an unresolved one as 0.
    for (uint64_t pid : v.boundary_point_pids) v.boundary_points.push_back(pids.TagOf(pid));
    v.boundary_point_pids.clear();
    std::vector<tag_t>* lists[6] = {&v.sectioned,        &v.not_sectioned,   &v.selected,
                                    &v.extracted_curves, &v.boundary_curves, &v.bound_objects};
    for (int i = 0; i < 6; ++i) {
        for (uint64_t pid : v.list_pids[i])
            if (tag_t t = pids.TagOf(pid)) lists[i]->push_back(t);
        v.list_pids[i].clear();
    }
}

void write_layout(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& l = static_cast<const Layout&>(o);
    out.PutI32(kViewStorePayloadVersion);
    out.PutI32(static_cast<int32_t>(l.entries.size()));
    for (const auto& e : l.entries) {
        out.PutRef(e.view);
        for (double b : e.bounds) out.PutF64(b);
    }
    out.PutRef(l.work_view);
}

std::unique_ptr<TRX::OM::Object> read_layout(PART_STORE::Reader& in) {
    std::unique_ptr<Layout> l(new Layout);
    get_version(in);
    int32_t n = in.GetI32();
    if (n < 0 || n > LAYOUT_max_views) throw std::runtime_error("bad layout size");
    for (int32_t i = 0; i < n; ++i) {
        Layout::Entry e{};
        e.view_pid = in.GetRef();
        for (double& b : e.bounds) {
            b = get_finite(in);
            if (b < LAYOUT_unit_min || b > LAYOUT_unit_max) throw std::runtime_error("bad layout bounds");
        }
        l->entries.push_back(e);
    }
    l->work_view_pid = in.GetRef();
    return l;
}

void resolve_layout(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& l = static_cast<Layout&>(o);
    std::vector<Layout::Entry> kept;
    for (auto& e : l.entries) {
        tag_t v = pids.TagOf(e.view_pid);
        if (!OM_cast<View>(TAG_ask_pointer_of_tag(v))) continue;
        e.view = v;
        e.view_pid = 0;
        kept.push_back(e);
    }
    l.entries = kept;
    l.work_view = pids.TagOf(l.work_view_pid);
    if (l.IndexOf(l.work_view) < 0) l.work_view = l.entries.empty() ? 0 : l.entries.front().view;
    l.work_view_pid = 0;
}

void write_drawing(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Drawing&>(o);
    out.PutI32(kViewStorePayloadVersion);
    for (double v : d.size) out.PutF64(v);
    for (double v : d.scale) out.PutF64(v);
    out.PutI32(d.units);
    out.PutI32(d.projection);
    out.PutI32(static_cast<int32_t>(d.plot_colors.size() / 3));
    for (double v : d.plot_colors) out.PutF64(v);
    out.PutI32(static_cast<int32_t>(d.plot_widths.size()));
    for (double v : d.plot_widths) out.PutF64(v);
}

std::unique_ptr<TRX::OM::Object> read_drawing(PART_STORE::Reader& in) {
    std::unique_ptr<Drawing> d(new Drawing);
    const int32_t version = get_version(in);
    if (version >= 3) {
        for (double& v : d->size)
            if (!((v = get_finite(in)) > 0)) throw std::runtime_error("bad drawing size");
        for (double& v : d->scale)
            if (!((v = get_finite(in)) > 0)) throw std::runtime_error("bad drawing scale");
        d->units = in.GetI32();
        d->projection = in.GetI32();
        if (d->units < 1 || d->units > 2 || d->projection < 1 || d->projection > 2)
            throw std::runtime_error("bad drawing units or projection");
    }
    if (version >= 8) {
        const int32_t colors = in.GetI32();
        if (colors != 0 && colors != 217) throw std::runtime_error("bad plot colour count");
        for (int32_t i = 0; i < 3 * colors; ++i) d->plot_colors.push_back(get_finite(in));
        const int32_t widths = in.GetI32();
        if (widths != 0 && widths != 4) throw std::runtime_error("bad plot width count");
        for (int32_t i = 0; i < widths; ++i) d->plot_widths.push_back(get_finite(in));
    }
    return d;
}

void write_state(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const DisplayState&>(o);
    out.PutI32(kViewStorePayloadVersion);
    out.PutRef(s.layout);
    out.PutRef(s.drawing);
    out.PutBool(s.expanded);
    out.PutI32(s.shown);
    out.PutRef(s.current);
}

std::unique_ptr<TRX::OM::Object> read_state(PART_STORE::Reader& in) {
    std::unique_ptr<DisplayState> s(new DisplayState);
    int32_t version = get_version(in);
    s->layout_pid = in.GetRef();
    s->drawing_pid = in.GetRef();
    s->expanded = in.GetBool();
    if (version >= 3) {
        s->shown = in.GetI32();
        s->current_pid = in.GetRef();
    } else {
        s->shown = s->drawing_pid ? 2 : 1;
    }
    return s;
}

void resolve_state(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<DisplayState&>(o);
    tag_t l = pids.TagOf(s.layout_pid), d = pids.TagOf(s.drawing_pid);
    s.layout = OM_cast<Layout>(TAG_ask_pointer_of_tag(l)) ? l : 0;
    s.drawing = OM_cast<Drawing>(TAG_ask_pointer_of_tag(d)) ? d : 0;
    tag_t c = pids.TagOf(s.current_pid);
    s.current = OM_cast<Drawing>(TAG_ask_pointer_of_tag(c)) ? c : 0;
    s.layout_pid = s.drawing_pid = s.current_pid = 0;
}

// Every object of the store is the part's furniture.
bool view_store_is_furniture(const TRX::OM::Object& o) {
    return OM_cast<View>(&o) || OM_cast<Layout>(&o) || OM_cast<Drawing>(&o) || OM_cast<DisplayState>(&o);
}

const bool view_store_registered = [] {
    PART_register_furniture_test(view_store_is_furniture);
    PART_STORE::RegisterClass("View", write_view, read_view, resolve_view);
    PART_STORE::RegisterClass("Layout", write_layout, read_layout, resolve_layout);
    PART_STORE::RegisterClass("Drawing", write_drawing, read_drawing);
    PART_STORE::RegisterClass("DisplayState", write_state, read_state, resolve_state);
    PART_register_populate_fn(view_store_populate);
    return true;
}();

}  // namespace

// --- Making views, layouts and drawings -------------------------------------------

tag_t VIEW_create_model_view(tag_t part, const char* name, const double rows[9], bool canned) {
    HOST__check_fault("VIEW_create_model_view");
    PART__part_of_tag(part);
    view_store_check_name(name, 0);
    if (ES_find_existing_view(part, name))
        ERROR_raise("display", __LINE__, DISPLAY_ERR_name_exists, "a view %s exists", name);
    tag_t m = CSYS__create_own_matrix(part, rows);
    View* v = OM_create<View>(part);
    v->SetName(view_store_upper(name));
    v->canned = canned;
    v->matrix = m;
    return v->Tag();
}

tag_t LAYOUT_create(tag_t part, const char* name, const std::vector<LAYOUT_entry_s>& views) {
    HOST__check_fault("LAYOUT_create");
    PART__part_of_tag(part);
    view_store_check_name(name, 0);
    if (ES_find_named_object(part, LAYOUT_entity_type, name))
        ERROR_raise("display", __LINE__, DISPLAY_ERR_name_exists, "a layout %s exists", name);
    if (views.size() > static_cast<size_t>(LAYOUT_max_views))
        ERROR_raise("display", __LINE__, DISPLAY_ERR_layout_full, "too many views for a layout");
    Layout l;
    for (const auto& e : views) {
        View* v = VIEW__view_of_tag(e.view);
        if (!v->IsModelView() || v->OwningPart() != part || l.IndexOf(e.view) >= 0)
            ERROR_raise("display", __LINE__, DISPLAY_ERR_not_a_view, "view %u cannot be in this layout", e.view);
        Layout::Entry entry{e.view, {}, 0};
        for (int i = 0; i < 4; ++i) {
            if (!(e.bounds[i] >= LAYOUT_unit_min && e.bounds[i] <= LAYOUT_unit_max))
                ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "bounds outside the layout");
            entry.bounds[i] = e.bounds[i];
        }
        l.entries.push_back(entry);
    }
    Layout* made = OM_create<Layout>(part, l);
    made->SetName(view_store_upper(name));
    made->work_view = made->entries.empty() ? 0 : made->entries.front().view;
    return made->Tag();
}

void LAYOUT_rename(tag_t layout, const char* name) {
    HOST__check_fault("LAYOUT_rename");
    Layout* l = LAYOUT__layout_of_tag(layout);
    view_store_check_name(name, 0);
    tag_t other = ES_find_named_object(l->OwningPart(), LAYOUT_entity_type, name);
    if (other && other != layout)
        ERROR_raise("display", __LINE__, DISPLAY_ERR_name_exists, "a layout %s exists", name);
    OM_note_modify(l);
    l->SetName(view_store_upper(name));
}

tag_t DWG_create_drawing(tag_t part, const char* name) {
    HOST__check_fault("DWG_create_drawing");
    PART__part_of_tag(part);
    view_store_check_name(name, 0);
    std::string n = view_store_upper(name);
    if (ES_find_named_object(part, DRAWING_entity_type, name) ||
        OM_find_in_part<View>(part, [&](const View& v) { return is_drawing_view(v) && v.Name() == n; }))
        ERROR_raise("display", __LINE__, DISPLAY_ERR_name_exists, "a drawing %s exists", name);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t m = CSYS__create_own_matrix(part, identity);
    Drawing* d = OM_create<Drawing>(part);
    d->SetName(n);
    View* sheet = OM_create<View>(part);
    sheet->SetName(n + "@0");
    sheet->view_type = VIEW_type_sheet;
    sheet->matrix = m;
    sheet->drawing = d->Tag();
    return d->Tag();
}

tag_t DWG_add_member_view(tag_t drawing, const char* name, tag_t like) {
    HOST__check_fault("DWG_add_member_view");
    Drawing* d = DWG__drawing_of_tag(drawing);
    tag_t part = d->OwningPart();
    View* model = VIEW__view_of_tag(like);
    if (!model->IsModelView() || model->OwningPart() != part)
        ERROR_raise("display", __LINE__, DISPLAY_ERR_not_a_view, "view %u is no model view of the part", like);
    view_store_check_name(name, 2);
    std::string n = view_store_upper(name);
    if (OM_find_in_part<View>(part, [&](const View& v) { return is_drawing_view(v) && v.Name() == n; }))
        ERROR_raise("display", __LINE__, DISPLAY_ERR_name_exists, "a drawing view %s exists", name);
    double rows[9];
    ES_ask_elements_of_matrix(model->matrix, rows);
    tag_t m = CSYS__create_own_matrix(part, rows);
    View* v = OM_create<View>(part);
    v->SetName(n);
    v->view_type = VIEW_type_member;
    v->matrix = m;
    v->drawing = drawing;
    return v->Tag();
}

tag_t DWG_ask_drawing_view(tag_t drawing) {
    Drawing* d = DWG__drawing_of_tag(drawing);
    View* sheet = OM_find_in_part<View>(d->OwningPart(), [&](const View& v) {
        return v.drawing == drawing && v.view_type == VIEW_type_sheet;
    });
    return sheet ? sheet->Tag() : NULL_TAG_HOST;
}

std::vector<tag_t> DWG_ask_member_views(tag_t drawing) {
    Drawing* d = DWG__drawing_of_tag(drawing);
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(d->OwningPart())) {
        View* v = OM_cast<View>(TAG_ask_pointer_of_tag(t));
        if (v && v->drawing == drawing && v->view_type != VIEW_type_sheet) out.push_back(t);
    }
    return out;
}

View* VIEW__view_of_tag(tag_t view) { return of_tag<View>(view, DISPLAY_ERR_not_a_view, "TRX::DISPLAY::View"); }
Layout* LAYOUT__layout_of_tag(tag_t layout) {
    return of_tag<Layout>(layout, DISPLAY_ERR_not_a_layout, "TRX::DISPLAY::Layout");
}
Drawing* DWG__drawing_of_tag(tag_t drawing) {
    return of_tag<Drawing>(drawing, DISPLAY_ERR_not_a_drawing, "TRX::DISPLAY::Drawing");
}

DisplayState* DISPLAY__state_of_part(tag_t part) {
    if (!part) return nullptr;
    auto& cache = state_cache();
    auto it = cache.find(part);
    if (it != cache.end()) {
        DisplayState* s = OM_cast<DisplayState>(TAG_ask_pointer_of_tag(it->second));
        if (s && s->OwningPart() == part) return s;
        cache.erase(it);
    }
    DisplayState* s = OM_find_in_part<DisplayState>(part, [](const DisplayState&) { return true; });
    if (s) cache[part] = s->Tag();
    return s;
}

DisplayState* DISPLAY__displayed_state() { return DISPLAY__state_of_part(CONTEXT_ask_root_part()); }

void VIEW_rows_of_directions(const double towards[3], const double right[3], double rows[9]) {
    double z[3] = {towards[0], towards[1], towards[2]};
    double lz = std::sqrt(TRX::Math::Dot3(z, z));
    for (double& v : z) v /= lz;
    double x[3];
    double d = TRX::Math::Dot3(right, z);
    for (int i = 0; i < 3; ++i) x[i] = right[i] - d * z[i];
    double lx = std::sqrt(TRX::Math::Dot3(x, x));
    for (double& v : x) v /= lx;
    double y[3];
    TRX::Math::Cross3(z, x, y);
    for (int i = 0; i < 3; ++i) {
        rows[i] = x[i];
        rows[3 + i] = y[i];
        rows[6 + i] = z[i];
    }
}

// --- Names ----------------------------------------------------------------------------

int uu332(const char* name, int mode) {
    if (!name || !*name) return 1;
    size_t n = 0;
    for (const char* c = name; *c; ++c, ++n) {
        if (n >= kNameMax) return 1;
        unsigned char u = static_cast<unsigned char>(*c);
        bool ok = std::isalnum(u) || u == '_' || u == '-' || u == '.' || (u == '@' && (mode & 2));
        if (!ok || u > 0x7f) return 1;
    }
    return 0;
}

int uu334(const char* name, int max) {
    if (!name) return -1;
    int at = -1;
    for (int i = 0; i < max && name[i]; ++i)
        if (name[i] == '@') at = i;
    return at;
}

int TemporaryNameString(const char* name, char* out, int limit) {
    if (!name || !out || limit <= 0) return 0;
    int n = 0;
    for (; n < limit && name[n]; ++n) out[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[n])));
    return n;
}

tag_t ES_find_existing_view(tag_t part, const char* name) {
    std::string n = view_store_upper(name);
    if (n.size() >= 2 && n.compare(n.size() - 2, 2, "@0") == 0) n.resize(n.size() - 2);
    if (n.empty()) return NULL_TAG_HOST;
    View* v = OM_find_in_part<View>(part, [&](const View& v) { return v.IsModelView() && v.Name() == n; });
    return v ? v->Tag() : NULL_TAG_HOST;
}

tag_t ES_find_drawing_view_from_name(const char* name) {
    std::string n = view_store_upper(name);
    if (n.empty()) return NULL_TAG_HOST;
    View* v = OM_find_in_part<View>(CONTEXT_ask_root_part(),
                                 [&](const View& v) { return is_drawing_view(v) && v.Name() == n; });
    return v ? v->Tag() : NULL_TAG_HOST;
}

tag_t VIEW_ask_tag_of_view_name(tag_t part, const char* name) {
    tag_t v = ES_find_existing_view(part, name);
    if (v || part != CONTEXT_ask_root_part()) return v;
    return ES_find_drawing_view_from_name(name);
}

tag_t ES_find_named_object(tag_t part, int type, const char* name) {
    std::string n = view_store_upper(name);
    if (n.empty()) return NULL_TAG_HOST;
    auto* o = OM_find_in_part<TRX::OM::Object>(
        part, [&](const TRX::OM::Object& o) { return o.EntityType() == type && o.Name() == n; });
    return o ? o->Tag() : NULL_TAG_HOST;
}

tag_t es0064_root_part(int type, tag_t after) {
    for (tag_t t : OM_ask_part_objects(CONTEXT_ask_root_part())) {
        if (t <= after) continue;
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (o && o->EntityType() == type) return t;
    }
    return NULL_TAG_HOST;
}

int estt32(tag_t view) {
    View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    return v && v->IsModelView() ? 1 : 0;
}

// --- Test control ------------------------------------------------------------------------

void HOST__reset_view_store() { state_cache().clear(); }
