// A model view's visualisation settings and the display device (view_vis.h).
#include "host/display/view_vis.h"

#include <memory>
#include <string>

#include "host/display/display.h"
#include "host/display/settings.h"
#include "host/error/error.h"
#include "host/reset.h"
#include "host/testing.h"

using TRX::DISPLAY::View;
using TRX::DISPLAY::ViewVisualization;

namespace {

struct VisDevice {
    int shading = 1;
    int hidden_surface = 1;
    int fog = 1;
    int texture_mapping = 1;
    // The device's window (none unless a test gives it one): what is drawn
    // into it as a metafile is kept.
    struct Window {
        std::string metafile;
        long drawn = 0;
    };
    std::shared_ptr<Window> window;
};
VisDevice& vis_device() {
    static VisDevice d;
    return d;
}
void vis_reset() { vis_device() = VisDevice{}; }
const HOST_reset_registration vis_registration{{"display device", HOST_RESET_service, nullptr, vis_reset}};

constexpr int vis_styles[6][2] = {{1, 4}, {2, 4}, {0, 4}, {0, 6}, {3, 4}, {4, 4}};

template <class F>
void vis_edit(tag_t view, F edit) {
    View* v = VIEW__view_of_tag(view);
    OM_note_modify(v);
    edit(*v);
    DSS_LIST_mark_view(view);
}

}  // namespace

void VIEW_ask_solid_display_params(tag_t view, VIEW_solid_display_params_s* params) {
    const ViewVisualization& s = VIEW__view_of_tag(view)->vis;
    *params = {s.silhouette, s.smooth_edges, s.smooth_color, s.smooth_font, s.smooth_width, s.hidden};
}

int VIEW_ask_hidden_edges(tag_t view) { return VIEW__view_of_tag(view)->vis.hidden; }

void VIEW_ask_fog(tag_t view, VIEW_fog_data_s* fog) {
    const ViewVisualization& s = VIEW__view_of_tag(view)->vis;
    fog->mode = static_cast<int16_t>(s.fog_mode);
    for (int i = 0; i < 3; ++i) fog->color[i] = s.fog_color[i];
    fog->front = s.fog_front;
    fog->back = s.fog_back;
    fog->rate = s.fog_rate;
}

void VIEW_set_fog(tag_t view, const VIEW_fog_data_s& fog) {
    HOST__check_fault("VIEW_set_fog");
    vis_edit(view, [&](View& v) {
        v.vis.fog_mode = fog.mode;
        for (int i = 0; i < 3; ++i) v.vis.fog_color[i] = fog.color[i];
        v.vis.fog_front = fog.front;
        v.vis.fog_back = fog.back;
        v.vis.fog_rate = fog.rate;
    });
}

int VIEW_ask_shaded_edge_style(tag_t view) { return VIEW__view_of_tag(view)->display.shaded_edge_style; }
int VIEW_ask_shaded_edge_color(tag_t view) { return VIEW__view_of_tag(view)->display.shaded_edge_color; }
int VIEW_ask_hidden_edge_style(tag_t view) { return VIEW__view_of_tag(view)->display.hidden_edge_style; }

void VIEW_set_true_surf_display(tag_t view, int edge, int surface, const VIEW_fog_data_s& fog, bool smooth_edges,
                                int smooth_color, int smooth_font, int smooth_width, bool silhouette, int hidden,
                                bool* changed) {
    HOST__check_fault("VIEW_set_true_surf_display");
    View* v = VIEW__view_of_tag(view);
    ViewVisualization s = v->vis;
    s.smooth_edges = smooth_edges;
    s.smooth_color = smooth_color;
    s.smooth_font = smooth_font;
    s.smooth_width = smooth_width;
    s.silhouette = silhouette;
    s.hidden = hidden;
    s.fog_mode = fog.mode;
    for (int i = 0; i < 3; ++i) s.fog_color[i] = fog.color[i];
    s.fog_front = fog.front;
    s.fog_back = fog.back;
    s.fog_rate = fog.rate;
    const ViewVisualization& o = v->vis;
    bool differs = v->display.surface[0] != surface || v->display.surface[1] != edge ||
                   o.smooth_edges != s.smooth_edges || o.smooth_color != s.smooth_color ||
                   o.smooth_font != s.smooth_font || o.smooth_width != s.smooth_width ||
                   o.silhouette != s.silhouette || o.hidden != s.hidden || o.fog_mode != s.fog_mode ||
                   o.fog_front != s.fog_front || o.fog_back != s.fog_back || o.fog_rate != s.fog_rate ||
                   o.fog_color[0] != s.fog_color[0] || o.fog_color[1] != s.fog_color[1] ||
                   o.fog_color[2] != s.fog_color[2];
    if (changed) *changed = differs;
    if (!differs) return;
    vis_edit(view, [&](View& w) {
        w.display.surface[0] = surface;
        w.display.surface[1] = edge;
        w.vis = s;
    });
}

int VIEW_ask_rendering_style(tag_t view) {
    const View* v = VIEW__view_of_tag(view);
    for (int i = 0; i < 6; ++i)
        if (vis_styles[i][0] == v->display.surface[0] && vis_styles[i][1] == v->display.surface[1]) return i;
    return 2;
}

void VIEW_interpret_rendering_style(int style, int* surface, int* edge) {
    if (style < 0 || style > 5) style = 2;
    *surface = vis_styles[style][0];
    *edge = vis_styles[style][1];
}

void DSS_REGEN_edit_attributes(int vseq, int, int, bool changed) {
    if (!changed || vseq <= 0) return;
    for (tag_t v : DSS_LIST_views_of_vseq(vseq)) DSS_LIST_mark_view(v);
}

void DSS_VPORT_respecify_fog_attr(tag_t view) { DSS_LIST_mark_view(view); }
void DSS_VPORT_respecify_shaded_edge_attr(tag_t view) { DSS_LIST_mark_view(view); }
void DSS_set_update_ws_needed() { DSS_update_ws_if_needed(); }

int DSS_VIEW_ask_vseq_of_tag(tag_t view) { return DSS_VIEW_ask_active_vseq_of_tag(view); }

bool DSS_DVC_is_shading() { return vis_device().shading != 0; }
bool DSS_DVC_is_hidden_surface() { return vis_device().hidden_surface != 0; }
int DSS_DVC_ask_fog() { return vis_device().fog; }

bool DSS_DVC_is_texture_mapping() { return vis_device().texture_mapping != 0; }

int DSS_DVC_ask_current_device() { return 1; }
void DSS_DVC_ask_device_handle(int device, void* handle[2]) {
    handle[0] = device == 1 ? vis_device().window.get() : nullptr;
    handle[1] = nullptr;
}
void DSS_DVC_draw_metafile(void* window, const std::string& bytes) {
    auto* w = static_cast<VisDevice::Window*>(window);
    if (!w || w != vis_device().window.get())
        ERROR_raise("display", __LINE__, ERROR_bad_argument_code, "no window of the display device");
    w->metafile = bytes;
    ++w->drawn;
}
void HOST_TEST_set_display_window(int on) {
    vis_device().window = on ? std::make_shared<VisDevice::Window>() : nullptr;
}
const unsigned char* HOST_TEST_display_window_metafile(size_t* size, long* drawn) {
    const VisDevice::Window* w = vis_device().window.get();
    if (size) *size = w ? w->metafile.size() : 0;
    if (drawn) *drawn = w ? w->drawn : 0;
    return w ? reinterpret_cast<const unsigned char*>(w->metafile.data()) : nullptr;
}

void HOST_TEST_set_display_device(int shading, int hidden_surface, int fog) {
    vis_device().shading = shading;
    vis_device().hidden_surface = hidden_surface;
    vis_device().fog = fog;
}
void HOST_TEST_set_display_texture_mapping(int on) { vis_device().texture_mapping = on; }
