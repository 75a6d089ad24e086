// The host's shading service (see shade.h).
#include "host/shade/shade.h"

#include <cairo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "host/disp/color.h"
#include "host/disp/disp.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/view_camera.h"
#include "host/display/view_light.h"
#include "host/display/view_ops.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/fs/replace_file.h"
#include "host/kernel/facets.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/reset.h"
#include "host/vrml/vrml.h"
#include "host/web/web.h"

namespace {

constexpr int kShadeDefaultWidth = 800, kShadeDefaultHeight = 600;
constexpr int kShadeMaxSide = 16384;
constexpr long kShadeMaxPixels = 64L * 1024 * 1024;  // samples, supersampling included
constexpr size_t kShadeMaxKeyFile = 1 << 20;
constexpr int kShadeMaxKeys = 10000;
constexpr int kShadeMaxFrame = 100000;

struct shade_state_s {
    int width = kShadeDefaultWidth, height = kShadeDefaultHeight;
};
shade_state_s& shade_state() {
    static shade_state_s s;
    return s;
}
const HOST_reset_registration shade_registration{
    {"the shading window", HOST_RESET_service, nullptr, [] { shade_state() = shade_state_s(); }}};

// A body to draw: its mesh and colour.
struct shade_body {
    KN::Mesh mesh;
    double rgb[3];
};

// The bodies the work view shows, meshed at `chord` (0: the kernel's own)
// for their faces and their edges alike.
std::vector<shade_body> shade_bodies(double chord) {
    std::vector<shade_body> out;
    const tag_t root = CONTEXT_ask_root_part();
    if (!root) return out;
    LAYER_mask_s shown{};
    dsp452(&shown);
    for (tag_t t = OM_ask_next_part_object(root, 0); t; t = OM_ask_next_part_object(root, t)) {
        const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t));
        DISP_props_s p;
        if (!b || b->shape.IsNull() || !DSS_LIST_is_shown_object(*b, shown, &p)) continue;
        KN::MeshParameters mp;
        mp.surface_tolerance = mp.edge_tolerance = chord;
        shade_body s;
        s.mesh = KN::facets(b->shape, mp);
        COLOR_ask_name_rgb(p.color, s.rgb);
        out.push_back(std::move(s));
    }
    return out;
}

// The work view's camera: model point to picture point (x right, y down,
// z towards the eye).
struct shade_camera {
    double rows[9], t[3], clip[4];
    double k = 1, x0 = 0, y0 = 0;
    bool perspective = false;
    double eye = 0, focus[3] = {0, 0, 0};
    void view_of(const double* p, double* v) const {
        for (int i = 0; i < 3; ++i) v[i] = rows[3 * i] * p[0] + rows[3 * i + 1] * p[1] + rows[3 * i + 2] * p[2] + t[i];
    }
    // Picture coordinates and depth of a model point.
    void project(const double* p, double* out) const {
        double v[3];
        view_of(p, v);
        if (perspective) {
            const double d = eye - (v[2] - focus[2]);
            const double s = d > 1e-9 ? eye / d : 1e9;
            v[0] = focus[0] + (v[0] - focus[0]) * s;
            v[1] = focus[1] + (v[1] - focus[1]) * s;
        }
        out[0] = x0 + k * (v[0] - clip[0]);
        out[1] = y0 - k * (v[1] - clip[2]);
        out[2] = v[2];
    }
    // A direction in view coordinates.
    void turn(const double* d, double* v) const {
        for (int i = 0; i < 3; ++i) v[i] = rows[3 * i] * d[0] + rows[3 * i + 1] * d[1] + rows[3 * i + 2] * d[2];
    }
};

shade_camera shade_camera_of(tag_t view, int width, int height) {
    shade_camera c;
    DSS_VIEW_ask_3x3(view, c.rows);
    DSS_VIEW_ask_translation(view, c.t);
    DSS_VIEW_ask_xy_clipping(view, c.clip);
    DSS_perspective_t p{};
    if (DSS_VIEW_ask_perspective(view, &p) && (p.flags & DSS_PER_on) && p.distance > 0) {
        c.perspective = true;
        c.eye = p.distance;
        std::copy(p.vector, p.vector + 3, c.focus);
    }
    const double cw = c.clip[1] - c.clip[0], ch = c.clip[3] - c.clip[2];
    c.k = std::min(cw > 0 ? width / cw : 1.0, ch > 0 ? height / ch : 1.0);
    c.x0 = width / 2.0 - c.k * cw / 2;
    c.y0 = height / 2.0 + c.k * ch / 2;
    return c;
}

// A light in view coordinates: a unit direction towards it and its strength.
struct shade_light {
    double to[3];
    double strength;
};

void shade_unit(double* v) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 0)
        for (int i = 0; i < 3; ++i) v[i] /= n;
}

// The lights of the picture and the ambient part.
std::vector<shade_light> shade_lights(tag_t view, const shade_camera& c, const SH_batch_shade_option_s& o,
                                      double* ambient) {
    std::vector<shade_light> out;
    *ambient = o.ambient / 10.0;
    if (o.light_set == 0) {
        tag_t* lights = nullptr;
        const int n = ES_read_view_light_sources(view, &lights);
        for (int i = 0; i < n; ++i) {
            HWLIT_light_s r;
            ES_read_light_source(lights[i], &r);
            const double strength = r.reals[5] > 0 ? r.reals[5] : 1.0;
            if (r.type == 0) {
                *ambient += r.reals[5] > 0 ? r.reals[5] : 0.2;
                continue;
            }
            shade_light l{{0, 0, 1}, strength};
            const double d[3] = {-r.reals[6], -r.reals[7], -r.reals[8]};
            if (r.type == 1 && (d[0] != 0 || d[1] != 0 || d[2] != 0)) c.turn(d, l.to);
            shade_unit(l.to);
            out.push_back(l);
        }
        SM_free(lights);
        if (!out.empty()) return out;
    }
    out.push_back({{0, 0, 1}, 1.0});  // the headlight
    if (o.light_set >= 2) {
        shade_light fill{{-0.6, 0.6, 0.5}, 0.4};
        shade_unit(fill.to);
        out.push_back(fill);
    }
    if (o.light_set >= 3) {
        shade_light back{{0.3, 0.5, -0.8}, 0.3};
        shade_unit(back.to);
        out.push_back(back);
    }
    return out;
}

struct shade_raster {
    int w, h;
    std::vector<float> depth;
    std::vector<float> rgb;
    std::vector<uint8_t> covered;
    shade_raster(int width, int height)
        : w(width), h(height), depth(static_cast<size_t>(width) * height, -std::numeric_limits<float>::infinity()),
          rgb(3 * static_cast<size_t>(width) * height, 0.f), covered(static_cast<size_t>(width) * height, 0) {}
    bool closer(int x, int y, double z) {
        const size_t i = static_cast<size_t>(y) * w + x;
        if (z <= depth[i]) return false;
        depth[i] = static_cast<float>(z);
        covered[i] = 1;
        return true;
    }
    void put(int x, int y, const double* c) {
        const size_t i = 3 * (static_cast<size_t>(y) * w + x);
        for (int k = 0; k < 3; ++k) rgb[i + k] = static_cast<float>(c[k]);
    }
};

// The colour of a surface point with view normal n.
void shade_colour(const double* base, const double* normal, const std::vector<shade_light>& lights, double ambient,
                  const SH_batch_shade_option_s& o, bool highlights, double* out) {
    double n[3] = {normal[0], normal[1], normal[2]};
    shade_unit(n);
    if (n[2] < 0 && o.two_sided)
        for (double& x : n) x = -x;
    double diffuse = ambient, spec = 0;
    for (const shade_light& l : lights) {
        const double d = n[0] * l.to[0] + n[1] * l.to[1] + n[2] * l.to[2];
        if (d <= 0) continue;
        diffuse += o.brightness * l.strength * d;
        if (highlights && o.specular > 0) {
            // The half vector of the light and the eye (+Z).
            double hv[3] = {l.to[0], l.to[1], l.to[2] + 1};
            shade_unit(hv);
            const double s = std::max(0.0, n[0] * hv[0] + n[1] * hv[1] + n[2] * hv[2]);
            spec += o.brightness * l.strength * (o.specular / 15.0) * std::pow(s, o.specular_exponent);
        }
    }
    for (int k = 0; k < 3; ++k) out[k] = std::clamp(base[k] * diffuse + spec, 0.0, 1.0);
}

void shade_triangle(shade_raster& r, const double p[3][3], const double n[3][3], const double* base, bool smooth,
                    const std::vector<shade_light>& lights, double ambient, const SH_batch_shade_option_s& o,
                    bool highlights) {
    const double area = (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1]);
    if (std::fabs(area) < 1e-12) return;
    double flat[3] = {0, 0, 0};
    if (!smooth) {
        for (int k = 0; k < 3; ++k) flat[k] = (n[0][k] + n[1][k] + n[2][k]) / 3;
        double c[3];
        shade_colour(base, flat, lights, ambient, o, highlights, c);
        std::copy(c, c + 3, flat);
    }
    const int x_lo = std::max(0, static_cast<int>(std::floor(std::min({p[0][0], p[1][0], p[2][0]}))));
    const int x_hi = std::min(r.w - 1, static_cast<int>(std::ceil(std::max({p[0][0], p[1][0], p[2][0]}))));
    const int y_lo = std::max(0, static_cast<int>(std::floor(std::min({p[0][1], p[1][1], p[2][1]}))));
    const int y_hi = std::min(r.h - 1, static_cast<int>(std::ceil(std::max({p[0][1], p[1][1], p[2][1]}))));
    for (int y = y_lo; y <= y_hi; ++y)
        for (int x = x_lo; x <= x_hi; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            double b[3];
            b[0] = ((p[1][0] - px) * (p[2][1] - py) - (p[2][0] - px) * (p[1][1] - py)) / area;
            b[1] = ((p[2][0] - px) * (p[0][1] - py) - (p[0][0] - px) * (p[2][1] - py)) / area;
            b[2] = 1 - b[0] - b[1];
            if (b[0] < 0 || b[1] < 0 || b[2] < 0) continue;
            const double z = b[0] * p[0][2] + b[1] * p[1][2] + b[2] * p[2][2];
            if (!r.closer(x, y, z)) continue;
            if (!smooth) {
                r.put(x, y, flat);
                continue;
            }
            double nn[3], c[3];
            for (int k = 0; k < 3; ++k) nn[k] = b[0] * n[0][k] + b[1] * n[1][k] + b[2] * n[2][k];
            shade_colour(base, nn, lights, ambient, o, highlights, c);
            r.put(x, y, c);
        }
}

// A black line drawn where it is not behind the surfaces (a small lift
// towards the eye keeps an edge on its own faces).
void shade_line(shade_raster& r, const double* a, const double* b, double lift) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(b[0] - a[0]), std::fabs(b[1] - a[1])))));
    const double black[3] = {0, 0, 0};
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::floor(a[0] + t * (b[0] - a[0])));
        const int y = static_cast<int>(std::floor(a[1] + t * (b[1] - a[1])));
        if (x < 0 || y < 0 || x >= r.w || y >= r.h) continue;
        const double z = a[2] + t * (b[2] - a[2]) + lift;
        const size_t k = static_cast<size_t>(y) * r.w + x;
        if (z < r.depth[k]) continue;
        r.depth[k] = static_cast<float>(z);
        r.covered[k] = 1;
        r.put(x, y, black);
    }
}

int shade_png_append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

SH_batch_shade_option_s SH_default_options() {
    SH_batch_shade_option_s o{};
    o.light_set = 0;
    o.format = 5;
    o.quality = 0;
    o.shading = 0;
    o.transparent = 0;
    o.brightness = 1.0;
    o.background[0] = o.background[1] = o.background[2] = 255;
    o.supersample = 1;
    o.ambient = 2;
    o.specular_exponent = 32;
    o.specular = 0;
    o.two_sided = 1;
    o.edges = 0;
    return o;
}

SH_image_s SH_draw(int width, int height, SH_shade_method_t method, const SH_batch_shade_option_s& o) {
    const int ss = std::clamp(o.supersample, 1, 5);
    if (width < 1 || height < 1 || width > kShadeMaxSide || height > kShadeMaxSide ||
        static_cast<long>(width) * height * ss * ss > kShadeMaxPixels)
        ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "a picture of %d x %d (x %d) is too large", width,
                    height, ss);
    const tag_t view = DSS_VIEW_ask_work_view();
    if (!view) ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "no work view");
    const int W = width * ss, H = height * ss;
    const shade_camera cam = shade_camera_of(view, W, H);
    double ambient = 0;
    const std::vector<shade_light> lights = shade_lights(view, cam, o, &ambient);
    const bool smooth = o.shading == 2 || o.shading == 3 || (o.shading == 0 && method == SH_method_smooth);
    const bool highlights = o.shading == 3 || o.specular > 0;
    // The chord: a thousandth of the clip's diagonal, finer by the quality.
    const double diagonal = std::hypot(cam.clip[1] - cam.clip[0], cam.clip[3] - cam.clip[2]);
    const double chord = diagonal > 0 ? diagonal / 1000 / std::clamp(o.quality, 1, 16) : 0;
    shade_raster r(W, H);
    const std::vector<shade_body> bodies = shade_bodies(chord);
    for (const shade_body& b : bodies) {
        const KN::Mesh& m = b.mesh;
        std::vector<double> pts(m.nodes.size());
        for (size_t i = 0; i + 2 < m.nodes.size(); i += 3) cam.project(&m.nodes[i], &pts[i]);
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            double p[3][3], n[3][3];
            for (int k = 0; k < 3; ++k) {
                const int corner = m.triangles[t + k];
                const int node = m.corner_node[static_cast<size_t>(corner)];
                std::copy(&pts[3 * static_cast<size_t>(node)], &pts[3 * static_cast<size_t>(node)] + 3, p[k]);
                cam.turn(&m.corner_normals[3 * static_cast<size_t>(corner)], n[k]);
            }
            shade_triangle(r, p, n, b.rgb, smooth, lights, ambient, o, highlights);
        }
        if (o.edges) {
            const double lift = diagonal > 0 ? diagonal / 500 : 1e-6;
            for (const std::vector<int>& e : m.edges)
                for (size_t i = 0; i + 1 < e.size(); ++i)
                    shade_line(r, &pts[3 * static_cast<size_t>(e[i])], &pts[3 * static_cast<size_t>(e[i + 1])], lift);
        }
    }
    // Down to the picture: each pixel the mean of its samples.
    SH_image_s img;
    img.width = width;
    img.height = height;
    img.rgba.assign(4 * static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double c[3] = {0, 0, 0}, alpha = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const size_t i = static_cast<size_t>(y * ss + sy) * W + (x * ss + sx);
                    if (r.covered[i]) {
                        for (int k = 0; k < 3; ++k) c[k] += r.rgb[3 * i + k];
                        alpha += 1;
                    } else {
                        for (int k = 0; k < 3; ++k) c[k] += o.background[k] / 255.0;
                        alpha += o.transparent ? 0 : 1;
                    }
                }
            const double n = ss * ss;
            uint8_t* px = &img.rgba[4 * (static_cast<size_t>(y) * width + x)];
            for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::lround(255 * c[k] / n));
            px[3] = static_cast<uint8_t>(std::lround(255 * alpha / n));
        }
    return img;
}

int SH_write_png(const std::string& path, const SH_image_s& image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return ERROR_bad_argument_code;
    }
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgba[4 * (static_cast<size_t>(y) * image.width + x)];
            // Cairo's pixels are premultiplied, native-endian ARGB words.
            const uint32_t a = p[3];
            const uint32_t word = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
            std::memcpy(data + static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x), &word, 4);
        }
    cairo_surface_mark_dirty(s);
    std::string bytes;
    const cairo_status_t st = cairo_surface_write_to_png_stream(
        s, [](void* c, const unsigned char* d, unsigned int n) -> cairo_status_t {
            return static_cast<cairo_status_t>(shade_png_append(c, d, n));
        },
        &bytes);
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) return ERROR_bad_argument_code;
    return FS_replace_file(path, bytes);
}

void SH_batch_shade_options(const char* name, int width, int height, SH_shade_method_t method,
                            const SH_batch_shade_option_s& options) {
    const SH_image_s img = SH_draw(width, height, method, options);
    if (int code = SH_write_png(name, img))
        ERROR_raise(__FILE__, __LINE__, code, "the shaded image %s was not written", name);
}

void SH_batch_shade(const char* name, int width, int height, SH_shade_method_t method) {
    SH_batch_shade_options(name, width, height, method, SH_default_options());
}

void SH_set_window(int width, int height) {
    shade_state().width = width;
    shade_state().height = height;
}
void SH_reset_window() { shade_state() = shade_state_s(); }
void SH_ask_window(int* width, int* height) {
    *width = shade_state().width;
    *height = shade_state().height;
}

int SH_vrml(const char* name, double tolerance, int /*option*/) {
    if (!name || !*name || !(tolerance > 0)) return ERROR_bad_argument_code;
    std::vector<VRML_shape_s> shapes;
    for (const shade_body& b : shade_bodies(tolerance)) {
        VRML_shape_s s;
        s.points = b.mesh.nodes;
        for (size_t t = 0; t + 2 < b.mesh.triangles.size(); t += 3) {
            for (int k = 0; k < 3; ++k) s.faces.push_back(b.mesh.corner_node[static_cast<size_t>(b.mesh.triangles[t + k])]);
            s.faces.push_back(-1);
        }
        for (int k = 0; k < 3; ++k) s.diffuse[k] = static_cast<float>(b.rgb[k]);
        if (!s.faces.empty()) shapes.push_back(std::move(s));
    }
    std::string title;
    if (const TRX::Part* part = PART__part_of_tag(CONTEXT_ask_work_part())) {
        title = part->file_name.substr(part->file_name.find_last_of('/') + 1);
    }
    return VRML_write_file(name, title, shapes);
}

int SH_adaptive(const char* page, const char* title, const char* image, const char* vrml, const char* template_file,
                const char* author, const char* description, const char* keywords, const char* background,
                const char* stylesheet, double tolerance, int width) {
    if (!page || !*page) return ERROR_bad_argument_code;
    const auto text = [](const char* s) { return std::string(s ? s : ""); };
    // The picture and the VRML file the page shows, when named.
    if (image && *image) {
        const int w = width > 0 ? std::min(width, kShadeMaxSide) : 400;
        const int h = std::max(1, w * 3 / 4);
        const SH_image_s img = SH_draw(w, h, SH_method_smooth, SH_default_options());
        if (int code = SH_write_png(image, img)) return code;
    }
    if (vrml && *vrml)
        if (int code = SH_vrml(vrml, tolerance > 0 ? tolerance : 0.01, 0)) return code;
    // The author's variables, in the roles' order (1 to 8).
    const std::string vars_text[8] = {text(title),  text(image),    text(vrml),       text(author),
                                      text(description), text(keywords), text(background), text(stylesheet)};
    char* vars[9];
    for (int i = 0; i < 8; ++i) vars[i] = const_cast<char*>(vars_text[i].c_str());
    vars[8] = nullptr;
    WEB_register_vars(vars);
    try {
        if (template_file && *template_file)
            WEB_main(0, 1, template_file, page);
        else
            WEB_write_to_file(page);
    } catch (const TRX::Error::Exception& e) {
        WEB_register_vars(nullptr);
        return e.askCode();
    }
    WEB_register_vars(nullptr);
    return 0;
}

int SH_batch_animate(const char* keys, const char* frames, int first, int last) {
    struct stat st {};
    if (!keys || ::stat(keys, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kShadeMaxKeyFile)
        return 1105004;
    std::ifstream in(keys);
    in.imbue(std::locale::classic());
    if (!in) return 1105004;
    // Key lines: "key <frame> <yaw> <pitch> <zoom>"; "size <width> <height>".
    struct key_s {
        int frame;
        double yaw, pitch, zoom;
    };
    std::vector<key_s> ks;
    int width = 320, height = 240;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        ls.imbue(std::locale::classic());
        std::string word;
        if (!(ls >> word) || word[0] == '#') continue;
        if (word == "size") {
            if (!(ls >> width >> height) || width < 1 || height < 1 || width > 4096 || height > 4096) return 1105004;
        } else if (word == "key") {
            key_s k{};
            if (!(ls >> k.frame >> k.yaw >> k.pitch >> k.zoom) || k.frame < 0 || k.frame > kShadeMaxFrame ||
                !std::isfinite(k.yaw) || !std::isfinite(k.pitch) || !(k.zoom > 0) || !std::isfinite(k.zoom) ||
                (!ks.empty() && k.frame <= ks.back().frame) || static_cast<int>(ks.size()) >= kShadeMaxKeys)
                return 1105004;
            ks.push_back(k);
        } else {
            return 1105004;
        }
    }
    if (ks.empty() || last > ks.back().frame || first < 0 || first > last) return 1105006;
    const tag_t view = DSS_VIEW_ask_work_view();
    if (!view) return 1105004;
    double rows[9], clip[4];
    DSS_VIEW_ask_3x3(view, rows);
    DSS_VIEW_ask_xy_clipping(view, clip);
    std::string base = frames ? frames : "";
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
    int code = 0;
    try {
        for (int f = first; f <= last && code == 0; ++f) {
            // The key before and after the frame, in between linearly.
            size_t j = 0;
            while (j + 1 < ks.size() && ks[j + 1].frame <= f) ++j;
            const key_s& a = ks[j];
            const key_s& b = j + 1 < ks.size() ? ks[j + 1] : ks[j];
            const double t = b.frame > a.frame ? static_cast<double>(f - a.frame) / (b.frame - a.frame) : 0;
            const double yaw = (a.yaw + t * (b.yaw - a.yaw)) * M_PI / 180;
            const double pitch = (a.pitch + t * (b.pitch - a.pitch)) * M_PI / 180;
            const double zoom = a.zoom + t * (b.zoom - a.zoom);
            // The view turned by yaw about its Y axis, then pitch about its X.
            const double cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
            const double turn[9] = {cy, 0, -sy, sp * sy, cp, sp * cy, cp * sy, -sp, cp * cy};
            double turned[9];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    turned[3 * r + c] = turn[3 * r] * rows[c] + turn[3 * r + 1] * rows[3 + c] + turn[3 * r + 2] * rows[6 + c];
            const double cx = (clip[0] + clip[1]) / 2, cyc = (clip[2] + clip[3]) / 2;
            const double hw = (clip[1] - clip[0]) / 2 / zoom, hh = (clip[3] - clip[2]) / 2 / zoom;
            const double zoomed[4] = {cx - hw, cx + hw, cyc - hh, cyc + hh};
            DSS_VIEW_apply_matrix(view, turned);
            DSS_VIEW_set_xy_clipping(view, zoomed);
            const SH_image_s img = SH_draw(width, height, SH_method_smooth, SH_default_options());
            char name[32];
            std::snprintf(name, sizeof name, "_%04d.png", f);
            code = SH_write_png(base + name, img);
        }
    } catch (...) {
        DSS_VIEW_apply_matrix(view, rows);
        DSS_VIEW_set_xy_clipping(view, clip);
        throw;
    }
    DSS_VIEW_apply_matrix(view, rows);
    DSS_VIEW_set_xy_clipping(view, clip);
    return code;
}
