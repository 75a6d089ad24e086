// A model view's visualisation settings (its true-surface display, fog and
// shaded edges; the record is ViewVisualization in view_store.h) and the
// display device's capabilities.  docs/host/display.md ("Views",
// "Visualisation") gives the host's codes.
#pragma once
#include <cstdint>
#include <string>

#include "host/display/display_list.h"
#include "host/display/view_store.h"

// The solid display parameters of a view, in the host's order.
struct VIEW_solid_display_params_s {
    bool silhouette;
    bool smooth_edges;
    int smooth_color;
    int smooth_font;
    int smooth_width;
    int hidden;
};
// The host's fog record.
struct VIEW_fog_data_s {
    int16_t mode;
    double color[3];
    double front;
    double back;
    double rate;
};

// The view's surface data (ES_ask_view_surface_data, display_list.h): the
// surface code (0 wireframe, 1 to 4 shaded kinds) and the edge code (4
// edges shown, 6 hidden edges removed).
void VIEW_ask_solid_display_params(tag_t view, VIEW_solid_display_params_s* params);
int VIEW_ask_hidden_edges(tag_t view);
void VIEW_ask_fog(tag_t view, VIEW_fog_data_s* fog);
// Sets the fog record; the view's list goes out of date.
void VIEW_set_fog(tag_t view, const VIEW_fog_data_s& fog);
int VIEW_ask_shaded_edge_style(tag_t view);
int VIEW_ask_shaded_edge_color(tag_t view);
int VIEW_ask_hidden_edge_style(tag_t view);
// Sets the true-surface display of a view at once; `changed` says whether
// anything differs from before (the view's list then goes out of date).
void VIEW_set_true_surf_display(tag_t view, int edge, int surface, const VIEW_fog_data_s& fog, bool smooth_edges,
                                int smooth_color, int smooth_font, int smooth_width, bool silhouette, int hidden,
                                bool* changed);
// Rendering styles 0 to 5 are surface and edge code pairs:
// 0 shaded (1, 4), 1 shaded with edges (2, 4), 2 wireframe (0, 4),
// 3 wireframe without hidden edges (0, 6), 4 studio (3, 4), 5 face
// analysis (4, 4).  A view whose pair is none of these reads as 2.
int VIEW_ask_rendering_style(tag_t view);
void VIEW_interpret_rendering_style(int style, int* surface, int* edge);
// The display's redraw of a view sequence after an attribute change, and of
// a view's viewport after a fog or shaded-edge change: the view's list goes
// out of date.
void DSS_REGEN_edit_attributes(int vseq, int edge, int surface, bool changed);
void DSS_VPORT_respecify_fog_attr(tag_t view);
void DSS_VPORT_respecify_shaded_edge_attr(tag_t view);
void DSS_set_update_ws_needed();
// The view sequence of a view: its active one, else 0.
int DSS_VIEW_ask_vseq_of_tag(tag_t view);

// The display device: hardware shading, hidden-surface removal and fog
// (0 none, 1 full, any other value: fog on with fixed values).  All able
// until a test says otherwise (HOST_TEST_set_display_device).
bool DSS_DVC_is_shading();
bool DSS_DVC_is_hidden_surface();
int DSS_DVC_ask_fog();
// Texture mapping of the device (able until a test says otherwise:
// HOST_TEST_set_display_texture_mapping).
bool DSS_DVC_is_texture_mapping();
// The current device (1) and its handles: the first word is its window,
// null while it has none (this host's device has no window unless a test
// gives it one: HOST_TEST_set_display_window).
int DSS_DVC_ask_current_device();
void DSS_DVC_ask_device_handle(int device, void* handle[2]);
// Draws a metafile into a window of the device; raises
// ERROR_bad_argument_code for any other pointer (read only by address).
void DSS_DVC_draw_metafile(void* window, const std::string& bytes);
