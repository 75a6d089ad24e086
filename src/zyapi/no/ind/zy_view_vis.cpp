// Views: the visualisation settings of modelling views (surfaces, hidden
// edges, silhouettes, smooth edges, depth cueing), their fog, shaded-edge and
// surface display options, the two numbered routines that read and set
// them for a view given by name, and the views' lights.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/display/settings.h"
#include "host/display/view_light.h"
#include "host/display/view_ops.h"
#include "host/display/view_vis.h"
#include "host/drafting/drafting.h"
#include "host/rm/rm.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_view.h"
#include "zy_view_internal.h"

namespace {

constexpr double kVisFogTolerance = 1e-10;

// --- Host codes and public codes ------------------------------------------------

int vis_width_of_host(int host) {
    switch (host) {
        case 1: return 2;
        case 2: return 0;
        case 3: return 1;
        default: return -1;
    }
}
int vis_width_to_host(int width) {
    switch (width) {
        case 0: return 2;
        case 1: return 3;
        case 2: return 1;
        default: return 0;
    }
}
int vis_depth_cue_of_host(int mode) {
    switch (mode) {
        case 1: return 2;
        case 2: return 4;
        case 3: return 3;
        default: return 1;
    }
}
int16_t vis_depth_cue_to_host(int mode) {
    switch (mode) {
        case 2: return 1;
        case 3: return 3;
        case 4: return 2;
        default: return 0;
    }
}
int vis_optional_of_host(int host) { return host == 0 ? -1 : host; }
int vis_optional_to_host(int value) { return value == -1 ? 0 : value; }
bool vis_in(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool vis_in(double v, double lo, double hi) { return v >= lo && v <= hi; }
bool vis_color_ok(int c) { return c == -1 || vis_in(c, 1, 216); }
bool vis_font_ok(int f) { return f == -1 || vis_in(f, 1, 7); }

// The smooth-edge and silhouette fields both records share.
template <class R>
void vis_fill_edges(const VIEW_solid_display_params_s& p, R* r) {
    r->silhouette_mode = p.silhouette ? 1 : 2;
    r->smooth_edge_mode = p.smooth_edges ? 1 : 2;
    r->smooth_edge_color = vis_optional_of_host(p.smooth_color);
    r->smooth_edge_font = vis_optional_of_host(p.smooth_font);
    r->smooth_edge_width = vis_width_of_host(p.smooth_width);
}
template <class R>
void vis_fill_fog(const VIEW_fog_data_s& f, R* r) {
    r->depth_cue_mode = vis_depth_cue_of_host(f.mode);
    for (int i = 0; i < 3; ++i) r->fog_color[i] = f.color[i];
    r->fog_front = f.front;
    r->fog_back = f.back;
    r->fog_rate = f.rate;
}
template <class R>
void vis_put_fog(const R& r, VIEW_fog_data_s* f) {
    f->mode = vis_depth_cue_to_host(r.depth_cue_mode);
    for (int i = 0; i < 3; ++i) f->color[i] = r.fog_color[i];
    f->front = r.fog_front;
    f->back = r.fog_back;
    f->rate = r.fog_rate;
}

// --- View checks -------------------------------------------------------------------

// The work view for NULL_TAG (1170015 when there is none).
int vis_work_view(tag_t* view) {
    if (*view == 0) *view = DSS_VIEW_ask_work_view();
    return *view ? 0 : 1170015;
}

// A modelling view: a view (1170013) of the model view type (1170014).
int vis_modeling_view(tag_t* view) {
    if (int rc = vis_work_view(view)) return rc;
    if (RM_ask_entity_type(*view) != VIEW_entity_type) return 1170013;
    return VIEW_ask_type(*view) == VIEW_type_model ? 0 : 1170014;
}

// An object of the view class of a modelling type (1170013 otherwise).
int vis_view_class(tag_t* view) {
    if (int rc = vis_work_view(view)) return rc;
    if (!OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(*view))) return 1170013;
    return VIEW_is_modeling_type(*view) ? 0 : 1170013;
}

// --- Reading and setting --------------------------------------------------------------

int vis_ask(tag_t view, ZY_VIEW_visualization_t* r) {
    if (int rc = vis_modeling_view(&view)) return rc;
    int ab[2];
    ES_ask_view_surface_data(view, ab);
    VIEW_solid_display_params_s p;
    VIEW_ask_solid_display_params(view, &p);
    VIEW_fog_data_s fog;
    VIEW_ask_fog(view, &fog);
    if (ab[0] == 0 && (ab[1] == 4 || ab[1] == 6))
        r->display_mode = 1;
    else if (vis_in(ab[0], 1, 4))
        r->display_mode = ab[0] + 1;
    if (p.hidden == 4)
        r->hidden_mode = 5;
    else if (ab[1] == 6)
        r->hidden_mode = 4;
    else
        r->hidden_mode = p.hidden > 4 ? 1 : p.hidden;
    vis_fill_edges(p, r);
    vis_fill_fog(fog, r);
    return 0;
}

int vis_validate(const ZY_VIEW_visualization_t& r) {
    if (!vis_in(r.display_mode, 0, 5)) return 1170005;
    if (!vis_in(r.hidden_mode, 0, 5)) return 1170006;
    if (!vis_in(r.silhouette_mode, 0, 2)) return 1170007;
    if (!vis_in(r.smooth_edge_mode, 0, 2)) return 1170008;
    if (!vis_color_ok(r.smooth_edge_color)) return 1170042;
    if (!vis_font_ok(r.smooth_edge_font)) return 1170043;
    if (!vis_in(r.smooth_edge_width, -1, 2)) return 1170044;
    if (!vis_in(r.depth_cue_mode, 1, 4)) return 1170009;
    for (double c : r.fog_color)
        if (!vis_in(c, 0.0, 1.0)) return 1170045;
    if (!vis_in(r.fog_rate, 0.0, 100.0)) return 1170050;
    if (!vis_in(r.fog_front, 0.0, 100.0)) return 1170047;
    if (!vis_in(r.fog_back, 0.0, 100.0)) return 1170048;
    return 0;
}

// What the display device must be able to show for the change from `cur`.
int vis_device_check(const ZY_VIEW_visualization_t& r, const ZY_VIEW_visualization_t& cur) {
    if (RTENV_ask_env() == RTENV_external) return 0;
    if (r.display_mode != 0 && r.display_mode != cur.display_mode &&
        (r.display_mode == 2 || r.display_mode == 3 || r.display_mode == 5) && !DSS_DVC_is_shading())
        return 1170010;
    if (r.hidden_mode == 4 && r.hidden_mode != cur.hidden_mode && !DSS_DVC_is_hidden_surface()) return 1170011;
    if (r.depth_cue_mode == 1) return 0;
    int fog = DSS_DVC_ask_fog();
    if (r.depth_cue_mode != cur.depth_cue_mode && fog == 0) return 1170009;
    if (fog == 1) return 0;
    if (std::fabs(r.fog_rate - cur.fog_rate) > kVisFogTolerance) return 1170051;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(r.fog_color[i] - cur.fog_color[i]) > kVisFogTolerance) return 1170046;
    if (std::fabs(r.fog_front - cur.fog_front) > kVisFogTolerance ||
        std::fabs(r.fog_back - cur.fog_back) > kVisFogTolerance)
        return 1170049;
    return 0;
}

int vis_set(tag_t view, const ZY_VIEW_visualization_t& r) {
    if (int rc = vis_work_view(&view)) return rc;
    if (int rc = vis_validate(r)) return rc;
    ZY_VIEW_visualization_t cur{};
    if (int rc = vis_ask(view, &cur)) return rc;
    if (int rc = vis_device_check(r, cur)) return rc;
    int ab[2];
    ES_ask_view_surface_data(view, ab);
    int surface = (r.display_mode != 0 ? r.display_mode : cur.display_mode) - 1;
    int edge = r.hidden_mode == 0 ? ab[1] : r.hidden_mode == 4 ? 6 : 4;
    int hidden = r.hidden_mode == 0 || r.hidden_mode == 4 ? VIEW_ask_hidden_edges(view)
                 : r.hidden_mode == 5                     ? 4
                                                          : r.hidden_mode;
    VIEW_fog_data_s fog;
    VIEW_ask_fog(view, &fog);
    vis_put_fog(r, &fog);
    bool silhouette = (r.silhouette_mode != 0 ? r.silhouette_mode : cur.silhouette_mode) == 1;
    bool smooth = (r.smooth_edge_mode != 0 ? r.smooth_edge_mode : cur.smooth_edge_mode) == 1;
    bool changed = false;
    VIEW_set_true_surf_display(view, edge, surface, fog, smooth, vis_optional_to_host(r.smooth_edge_color),
                               vis_optional_to_host(r.smooth_edge_font), vis_width_to_host(r.smooth_edge_width),
                               silhouette, hidden, &changed);
    DSS_REGEN_edit_attributes(DSS_VIEW_ask_vseq_of_tag(view), ab[1], ab[0], changed);
    return 0;
}

// The outputs of zq6444 from a view's settings.
struct VisLegacy {
    int display, depth_cue, smooth, silhouette, hidden;
};

}  // namespace

ZY_API(cpe) int ZY_VIEW_ask_visualization(zy_tag_t view, ZY_VIEW_visualization_t* settings) {
    ZY_TRACE("ZY_VIEW_ask_visualization");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(settings != nullptr, 2);
    ZY_TRY { return vis_ask(view, settings); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_set_visualization(zy_tag_t view, ZY_VIEW_visualization_t* settings) {
    ZY_TRACE("ZY_VIEW_set_visualization");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(settings != nullptr, 2);
    ZY_TRY { return vis_set(view, *settings); }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_ask_fog_options(zy_tag_t view, ZY_VIEW_fog_options_t* options) {
    ZY_TRACE("ZY_VIEW_ask_fog_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 2);
    ZY_TRY {
        if (int rc = vis_view_class(&view)) return rc;
        VIEW_fog_data_s fog;
        VIEW_ask_fog(view, &fog);
        vis_fill_fog(fog, options);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_set_fog_options(zy_tag_t view, ZY_VIEW_fog_options_t* options) {
    ZY_TRACE("ZY_VIEW_set_fog_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 2);
    ZY_TRY {
        if (int rc = vis_view_class(&view)) return rc;
        const ZY_VIEW_fog_options_t& o = *options;
        if (!vis_in(o.depth_cue_mode, 1, 4)) return 1170009;
        for (double c : o.fog_color)
            if (!vis_in(c, -kVisFogTolerance, 1.0 + kVisFogTolerance)) return 1170045;
        if (!vis_in(o.fog_rate, 0.0, 100.0)) return 1170050;
        if (!vis_in(o.fog_front, 0.0, 100.0)) return 1170047;
        if (!vis_in(o.fog_back, 0.0, 100.0)) return 1170048;
        VIEW_fog_data_s fog;
        VIEW_ask_fog(view, &fog);
        vis_put_fog(o, &fog);
        VIEW_set_fog(view, fog);
        DSS_VPORT_respecify_fog_attr(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_ask_shaded_edge_options(zy_tag_t view, ZY_VIEW_shaded_edge_options_t* options) {
    ZY_TRACE("ZY_VIEW_ask_shaded_edge_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 2);
    ZY_TRY {
        if (int rc = vis_view_class(&view)) return rc;
        options->shaded_edge_style = VIEW_ask_shaded_edge_style(view);
        options->shaded_edge_color = VIEW_ask_shaded_edge_color(view);
        options->hidden_edge_style = VIEW_ask_hidden_edge_style(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_set_shaded_edge_options(zy_tag_t view, ZY_VIEW_shaded_edge_options_t* options) {
    ZY_TRACE("ZY_VIEW_set_shaded_edge_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 2);
    ZY_TRY {
        if (int rc = vis_view_class(&view)) return rc;
        if (!vis_in(options->shaded_edge_style, 0, 2)) return 1170062;
        if (!vis_in(options->shaded_edge_color, 1, 216)) return 1170063;
        if (!vis_in(options->hidden_edge_style, 0, 2)) return 1170064;
        VIEW_set_shaded_edge_style(view, options->shaded_edge_style);
        VIEW_set_shaded_edge_color(view, options->shaded_edge_color);
        VIEW_set_hidden_edge_style(view, options->hidden_edge_style);
        DSS_VPORT_respecify_shaded_edge_attr(view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_ask_surface_display_options(zy_tag_t view, int* rendering_style,
                                                   ZY_VIEW_surface_display_options_t* options) {
    ZY_TRACE("ZY_VIEW_ask_surface_display_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(rendering_style != nullptr, 2);
    ZY_CHECK_ARG(options != nullptr, 3);
    ZY_TRY {
        if (int rc = vis_view_class(&view)) return rc;
        *rendering_style = VIEW_ask_rendering_style(view);
        VIEW_solid_display_params_s p;
        VIEW_ask_solid_display_params(view, &p);
        options->hidden_mode = p.hidden == 4 ? 5 : p.hidden < 5 ? p.hidden : 1;
        vis_fill_edges(p, options);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_set_surface_display_options(zy_tag_t view, int rendering_style,
                                                   ZY_VIEW_surface_display_options_t* options) {
    ZY_TRACE("ZY_VIEW_set_surface_display_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 3);
    ZY_TRY {
        if (int rc = vis_view_class(&view)) return rc;
        const ZY_VIEW_surface_display_options_t& o = *options;
        const int h = o.hidden_mode;
        if (!(vis_in(h, 1, 3) || h == 5)) return 1170006;
        if (!vis_in(o.silhouette_mode, 1, 2)) return 1170007;
        if (!vis_in(o.smooth_edge_mode, 1, 2)) return 1170008;
        if (!vis_color_ok(o.smooth_edge_color)) return 1170042;
        if (!vis_font_ok(o.smooth_edge_font)) return 1170043;
        if (!vis_in(o.smooth_edge_width, -1, 2)) return 1170044;
        if (!vis_in(rendering_style, 0, 5)) return 1170061;
        int surface = 0, edge = 0;
        VIEW_interpret_rendering_style(rendering_style, &surface, &edge);
        int ab[2];
        ES_ask_view_surface_data(view, ab);
        VIEW_fog_data_s fog;
        VIEW_ask_fog(view, &fog);
        bool changed = false;
        VIEW_set_true_surf_display(view, edge, surface, fog, o.smooth_edge_mode == 1,
                                   vis_optional_to_host(o.smooth_edge_color), vis_optional_to_host(o.smooth_edge_font),
                                   vis_width_to_host(o.smooth_edge_width), o.silhouette_mode == 1, h == 5 ? 4 : h,
                                   &changed);
        int vseq = DSS_VIEW_ask_active_vseq_of_tag(view);
        if (vseq && changed) {
            DSS_REGEN_edit_attributes(vseq, ab[1], ab[0], changed);
            DSS_set_update_ws_needed();
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int zq6444(const char* view_name, int* display_code, int* depth_cue, int* spare,
                                        int* smooth_edge, int* silhouette, int* hidden) {
    ZY_LEGACY_RESULT(zq6444, traced, no_init_test, handler, not_retiring) {
        if (spare) *spare = 0;
        tag_t view = 0;
        if (int st = zy::view::legacy_view_of_name(view_name, &view)) return st;
        if (!display_code) return zy::arg_code(2);
        if (!depth_cue) return zy::arg_code(3);
        if (!spare) return zy::arg_code(4);
        if (!smooth_edge) return zy::arg_code(5);
        if (!silhouette) return zy::arg_code(6);
        if (!hidden) return zy::arg_code(7);
        ZY_VIEW_visualization_t r{};
        r.display_mode = r.hidden_mode = r.silhouette_mode = r.smooth_edge_mode = r.depth_cue_mode = 1;
        int type = VIEW_ask_type(view);
        if (type == VIEW_type_model) {
            if (int rc = ZY_VIEW_ask_visualization(view, &r)) return rc;
        } else if (VIEW_is_drafting_type(type) && type != VIEW_type_sheet) {
            VIEW_solid_display_params_s p;
            VIEW_ask_solid_display_params(view, &p);
            r.hidden_mode = p.hidden > 4 ? 1 : p.hidden;
            r.silhouette_mode = p.silhouette ? 1 : 2;
            r.smooth_edge_mode = p.smooth_edges ? 1 : 2;
        }
        VisLegacy out{1, r.depth_cue_mode == 1 ? 1 : 2, r.smooth_edge_mode, r.silhouette_mode, r.hidden_mode};
        if (r.hidden_mode == 4) {
            out.display = 6;
            out.hidden = VIEW_ask_hidden_edges(view);
        } else if (r.display_mode == 3 || r.display_mode == 5) {
            out.display = 4;
        }
        *display_code = out.display;
        *depth_cue = out.depth_cue;
        *smooth_edge = out.smooth;
        *silhouette = out.silhouette;
        *hidden = out.hidden;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int zq6445(const char* view_name, int display_code, int depth_cue, int,
                                        int smooth_edge, int silhouette, int hidden) {
    ZY_LEGACY_RESULT(zq6445, traced, no_init_test, handler, not_retiring) {
        tag_t view = 0;
        if (int st = zy::view::legacy_view_of_name(view_name, &view)) return st;
        int type = VIEW_ask_type(view);
        if (VIEW_is_drafting_type(type)) return 3;
        if (type != VIEW_type_model) return 0;
        ZY_VIEW_visualization_t r{};
        ZY_VIEW_ask_visualization(view, &r);
        r.hidden_mode = hidden;
        r.silhouette_mode = silhouette;
        r.smooth_edge_mode = smooth_edge;
        r.depth_cue_mode = depth_cue == 2 ? 2 : 1;
        r.display_mode = display_code == 4 ? 3 : 1;
        if (display_code == 6) r.hidden_mode = 4;
        return ZY_VIEW_set_visualization(view, &r);
    } ZY_LEGACY_END;
}

// --- Lights ---------------------------------------------------------------------------

namespace {

constexpr double kLightColorScale = 0.00392156862745098;  // 1 / 255

// NULL_TAG is the work view; any other tag must be a view.
int light_view(tag_t* view) {
    if (int rc = vis_work_view(view)) return rc;
    return RM_ask_entity_type(*view) == VIEW_entity_type ? 0 : 1170013;
}

bool light_name_fits(const char* name) { return strnlen(name, ZY_VIEW_LIGHT_NAME_SIZE) < ZY_VIEW_LIGHT_NAME_SIZE; }

int light_validate(const ZY_VIEW_view_light_t& r) {
    if (r.two_sided_light != 0 && r.two_sided_light != 1) return 1170020;
    if (!vis_in(r.shininess, 0.0, 1.0)) return 1170021;
    if (!vis_in(r.num_lights, 0, ZY_VIEW_MAX_LIGHTS)) return 1170024;
    for (int i = 0; i < r.num_lights; ++i) {
        const ZY_VIEW_light_source_t& l = r.lights[i];
        if (!light_name_fits(l.name)) return 1170022;
        if (!vis_in(l.type, 0, 4)) return 1170023;
        if (l.type != 0 && l.type != 2 && l.mode != 0 && l.mode != 1) return 1170025;
    }
    return 0;
}

// Whether the settings fit a light of `type`.
bool light_settings_ok(const ZY_VIEW_light_settings_t& s, int type) {
    for (int c : {s.red, s.green, s.blue})
        if (!vis_in(c, 0, 255)) return false;
    if (!vis_in(s.intensity, 0.0, 1.0)) return false;
    if (type == 3 || type == 4) {
        if (!vis_in(s.intensity_factor_mode, 0, 4)) return false;
        if (s.intensity_factor_mode != 0 && !vis_in(s.intensity_factor, 0, 3)) return false;
    }
    if (type == 4 && (!vis_in(s.angle_1, 0.0, 180.0) || !vis_in(s.angle_2, 0.0, 180.0) || !vis_in(s.angle_spread, 0, 2)))
        return false;
    if ((type == 1 || type == 3 || type == 4) && (!vis_in(s.map_code, 0, 4) || !vis_in(s.sample_code, 0, 3)))
        return false;
    return true;
}

void light_apply(const ZY_VIEW_light_settings_t& s, LIGHT_db_attrs_s* a) {
    const int type = a->type;
    a->color[0] = s.red * kLightColorScale;
    a->color[1] = s.green * kLightColorScale;
    a->color[2] = s.blue * kLightColorScale;
    a->intensity = a->intensity2 = s.intensity;
    if (type == 3 || type == 4) {
        a->factor_mode = s.intensity_factor_mode;
        if (s.intensity_factor_mode != 0) {
            a->factor = s.intensity_factor;
            a->intensity2 = s.intensity * s.intensity_factor * 10;
        }
    }
    if (type == 4) {
        a->angles[0] = s.angle_1;
        a->angles[1] = s.angle_2;
        a->spread = s.angle_spread == 1 ? 50.0 : s.angle_spread == 2 ? 100.0 : 0.0;
        a->flags = s.flag_16 ? 0x10 : 0;
    }
    if (type == 1 || type == 3 || type == 4) {
        if (type != 4) a->flags &= 0xF0;
        a->flags = (a->flags & ~1) | (s.flag_1 ? 1 : 0);
        static const int maps[5][2] = {{256, 4}, {512, 8}, {1024, 10}, {1536, 12}, {0, 2}};
        a->map[0] = maps[s.map_code][0];
        a->map[1] = maps[s.map_code][1];
        a->sample = s.sample_code == 1 ? 2.0 : s.sample_code == 2 ? 3.0 : s.sample_code == 3 ? 4.0 : 1.0;
    }
}

}  // namespace

ZY_API(cpe) int ZY_VIEW_ask_view_light(zy_tag_t view, ZY_VIEW_view_light_t* light) {
    ZY_TRACE("ZY_VIEW_ask_view_light");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(light != nullptr, 2);
    ZY_TRY {
        if (int rc = vis_modeling_view(&view)) return rc;
        light->shininess = VIEW_ask_hwlit_shininess(view);
        light->two_sided_light = VIEW_ask_two_sided_light(view) ? 1 : 0;
        tag_t* tags = nullptr;
        int n = ES_read_view_light_sources(view, &tags);
        struct Free {
            tag_t* p;
            ~Free() { SM_free(p); }
        } release{tags};
        light->num_lights = n;
        for (int i = 0; i < n && i < ZY_VIEW_MAX_LIGHTS; ++i) {
            HWLIT_light_s r;
            ES_read_light_source(tags[i], &r);
            ZY_VIEW_light_source_t& l = light->lights[i];
            // The name as the host writes it, cut to what the record holds.
            int k = TemporaryNameString(r.name.c_str(), l.name, ZY_VIEW_LIGHT_NAME_SIZE - 1);
            l.name[k] = '\0';
            l.type = r.type;
            l.mode = r.flags & 0xF;
            for (int j = 0; j < 6; ++j) l.values[j] = r.reals[5 + j];
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_set_view_light(zy_tag_t view, ZY_VIEW_view_light_t* light) {
    ZY_TRACE("ZY_VIEW_set_view_light");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(light != nullptr, 2);
    ZY_TRY {
        if (int rc = light_view(&view)) return rc;
        if (int rc = light_validate(*light)) return rc;
        VIEW_set_hwlit_shininess(view, light->shininess);
        VIEW_set_two_sided_light(view, light->two_sided_light == 1);
        std::vector<tag_t> linked;
        for (int i = 0; i < light->num_lights; ++i) {
            const ZY_VIEW_light_source_t& l = light->lights[i];
            const std::string name(l.name, strnlen(l.name, ZY_VIEW_LIGHT_NAME_SIZE));
            tag_t t = 0;
            HWLIT_light_s r;
            if (HWLIT_conv_find_light_by_name(view, name.c_str(), &t, &r)) {
                r.flags = static_cast<int>(static_cast<unsigned>(r.flags & 0xF0) + static_cast<unsigned>(l.mode));
                for (int j = 0; j < 6; ++j) r.reals[5 + j] = l.values[j];
                ES_update_light_source(t, r);
            } else {
                HWLIT_conv_light_initialize(name.c_str(), l.type, &r);
                r.flags = l.mode;
                for (int j = 0; j < 6; ++j) r.reals[5 + j] = l.values[j];
                t = ES_create_light_source(view, r);
            }
            linked.push_back(t);
        }
        ES_clear_light_source_links(view);
        for (tag_t t : linked) ES_link_light_source(view, t);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_VIEW_edit_view_light(const char* light_name, ZY_VIEW_light_settings_t* settings) {
    ZY_TRACE("ZY_VIEW_edit_view_light");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(settings != nullptr, 2);
    ZY_TRY {
        if (!light_name || !light_name_fits(light_name)) return 1170022;
        LIGHT_db_attrs_s attrs;
        if (!LIGHT_ask_db_attrs(light_name, &attrs)) return 1170022;
        if (!light_settings_ok(*settings, attrs.type)) return zy::arg_code(2);
        light_apply(*settings, &attrs);
        LIGHT_save_light_to_db(attrs, false);
        return 0;
    }
    ZY_CATCH;
}
