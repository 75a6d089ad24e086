// The colour table of a part and the colour names (color.h).
#include "host/disp/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/testing.h"

namespace {

const char kPaletteKey[] = "palette";
constexpr int color_palette_version = 1;
const double kBackground[3] = {0.2, 0.2, 0.25};

struct ColorEntry {
    double rgb[3];
    std::string name;  // given by a user; empty: the label comes from the colour names
};
using ColorTable = std::vector<ColorEntry>;

void color_cube_rgb(int n, double rgb[3]) {
    int i = n - 1;
    rgb[0] = (i / 36) * 0.2;
    rgb[1] = ((i / 6) % 6) * 0.2;
    rgb[2] = (i % 6) * 0.2;
}

ColorTable color_default_table() {
    ColorTable t(COLOR_default_count);
    std::copy(kBackground, kBackground + 3, t[0].rgb);
    t[0].name = "Background";
    for (int n = 1; n < COLOR_default_count; ++n) color_cube_rgb(n, t[n].rgb);
    return t;
}

ColorTable color_read(const TRX::OM::Object* part) {
    const std::string* b = part ? part->Extra(kPaletteKey) : nullptr;
    if (!b) return color_default_table();
    ColorTable t;
    PART_STORE::Reader in(b->data(), b->size());
    try {
        if (in.GetI32() != color_palette_version) throw 0;
        int n = in.GetI32();
        if (n < 1 || n > 4096) throw 0;
        t.resize(n);
        for (ColorEntry& e : t) {
            for (double& d : e.rgb) d = in.GetF64();
            e.name = in.GetString();
        }
    } catch (...) {
        ERROR_raise("color", __LINE__, PART_ERR_corrupt, "malformed colour table");
    }
    return t;
}

void color_write(TRX::OM::Object* part, const ColorTable& t) {
    PART_STORE::Writer out(0);
    out.PutI32(color_palette_version);
    out.PutI32(static_cast<int>(t.size()));
    for (const ColorEntry& e : t) {
        for (double d : e.rgb) out.PutF64(d);
        out.PutString(e.name);
    }
    OM_note_modify(part);
    part->SetExtra(kPaletteKey, out.Bytes());
}

TRX::OM::Object* color_displayed_part() { return TAG_ask_pointer_of_tag(CONTEXT_ask_root_part()); }

double color_distance(const double a[3], const double b[3]) {
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}

int color_closest(const ColorTable& t, const double rgb[3]) {
    int best = t.size() > 1 ? 1 : 0;
    double best_d = HUGE_VAL;
    for (size_t n = 1; n < t.size(); ++n) {
        double d = color_distance(t[n].rgb, rgb);
        if (d < best_d - 1e-12) {
            best_d = d;
            best = static_cast<int>(n);
        }
    }
    return best;
}

const ColorEntry& color_entry(const ColorTable& t, int color) {
    if (color < 0 || static_cast<size_t>(color) >= t.size())
        ERROR_raise("color", __LINE__, ERROR_bad_argument_code, "colour %d outside the table", color);
    return t[color];
}

double color_hue_part(double p, double q, double h) {
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    if (h < 1.0 / 6) return p + (q - p) * 6 * h;
    if (h < 0.5) return q;
    if (h < 2.0 / 3) return p + (q - p) * (2.0 / 3 - h) * 6;
    return p;
}

double color_clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

}  // namespace

void COLOR_to_rgb(int model, const double in[3], double rgb[3]) {
    if (model == COLOR_model_rgb) {
        for (int i = 0; i < 3; ++i) rgb[i] = color_clamp01(in[i]);
        return;
    }
    double h = std::fmod(std::max(0.0, in[0]), 360.0) / 360.0;
    if (model == COLOR_model_hsv) {
        double s = color_clamp01(in[1]), v = color_clamp01(in[2]);
        double h6 = h * 6;
        int i = static_cast<int>(std::floor(h6)) % 6;
        double f = h6 - std::floor(h6);
        double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        const double table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
        for (int k = 0; k < 3; ++k) rgb[k] = table[i][k];
        return;
    }
    double l = color_clamp01(in[1]), s = color_clamp01(in[2]);
    if (s == 0) {
        rgb[0] = rgb[1] = rgb[2] = l;
        return;
    }
    double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    double p = 2 * l - q;
    rgb[0] = color_hue_part(p, q, h + 1.0 / 3);
    rgb[1] = color_hue_part(p, q, h);
    rgb[2] = color_hue_part(p, q, h - 1.0 / 3);
}

void COLOR_from_rgb(int model, const double rgb[3], double out[3]) {
    if (model == COLOR_model_rgb) {
        std::copy(rgb, rgb + 3, out);
        return;
    }
    double r = rgb[0], g = rgb[1], b = rgb[2];
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    double h = 0;
    if (d > 0) {
        if (mx == r)
            h = std::fmod((g - b) / d, 6.0);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h *= 60;
        if (h < 0) h += 360;
    }
    out[0] = h;
    if (model == COLOR_model_hsv) {
        out[1] = mx > 0 ? d / mx : 0;
        out[2] = mx;
        return;
    }
    double l = (mx + mn) / 2;
    out[1] = l;
    out[2] = d == 0 ? 0 : d / (1 - std::fabs(2 * l - 1));
}

void COLOR_ask_name_rgb(int k, double rgb[3]) {
    if (k < 0 || k > COLOR_max_name)
        ERROR_raise("color", __LINE__, ERROR_bad_argument_code, "colour name %d", k);
    if (k < 216) {
        color_cube_rgb(k + 1, rgb);
        return;
    }
    double g = (k - 216) / 210.0;
    rgb[0] = rgb[1] = rgb[2] = g;
}

std::string COLOR_ask_name_text(int k) {
    double rgb[3];
    COLOR_ask_name_rgb(k, rgb);
    char buf[32];
    if (k < 216) {
        static const char* const corners[8] = {"Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Yellow", "White"};
        int r = k / 36, g = (k / 6) % 6, b = k % 6;
        if ((r == 0 || r == 5) && (g == 0 || g == 5) && (b == 0 || b == 5))
            return corners[(r ? 4 : 0) + (g ? 2 : 0) + (b ? 1 : 0)];
        std::snprintf(buf, sizeof buf, "Cube %d%d%d", r, g, b);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "Grey %03d", static_cast<int>(std::lround(rgb[0] * 1000)));
    return buf;
}

int UICO_ask_color_count() {
    HOST__check_fault("UICO_ask_color_count");
    return static_cast<int>(color_read(color_displayed_part()).size());
}

void UICO_ask_color(int color, int model, char** name, double components[3]) {
    HOST__check_fault("UICO_ask_color");
    ColorTable t = color_read(color_displayed_part());
    const ColorEntry& e = color_entry(t, color);
    if (components) COLOR_from_rgb(model, e.rgb, components);
    if (name) *name = SM_string_copy(e.name.c_str());
}

void UICO_set_color(int color, int model, const char* name, const double components[3]) {
    HOST__check_fault("UICO_set_color");
    TRX::OM::Object* part = color_displayed_part();
    if (!part) ERROR_raise("color", __LINE__, DISP_ERR_no_active_part, "no displayed part");
    if (name && std::strlen(name) > static_cast<size_t>(COLOR_max_label))
        ERROR_raise("color", __LINE__, ERROR_bad_argument_code, "colour name too long");
    ColorTable t = color_read(part);
    color_entry(t, color);
    ColorEntry& e = t[color];
    COLOR_to_rgb(model, components, e.rgb);
    if (name) e.name = name;
    color_write(part, t);
}

int UICO_ask_closest_color(int model, const double components[3], int) {
    HOST__check_fault("UICO_ask_closest_color");
    double rgb[3];
    COLOR_to_rgb(model, components, rgb);
    return color_closest(color_read(color_displayed_part()), rgb);
}

char* COLOR_ask_color_label(int color, int) {
    HOST__check_fault("COLOR_ask_color_label");
    ColorTable t = color_read(color_displayed_part());
    const ColorEntry& e = color_entry(t, color);
    if (!e.name.empty()) return SM_string_copy(e.name.c_str());
    int best = 0;
    double best_d = HUGE_VAL;
    for (int k = 0; k <= COLOR_max_name; ++k) {
        double rgb[3];
        COLOR_ask_name_rgb(k, rgb);
        double d = color_distance(rgb, e.rgb);
        if (d < best_d - 1e-12) {
            best_d = d;
            best = k;
        }
    }
    return SM_string_copy(COLOR_ask_name_text(best).c_str());
}

int COLOR_ask_closest_color_in_part(tag_t part, int color_name) {
    HOST__check_fault("COLOR_ask_closest_color_in_part");
    double rgb[3];
    COLOR_ask_name_rgb(color_name, rgb);
    return color_closest(color_read(PART__part_of_tag(part)), rgb);
}

int COLOR_ask_closest_color_in_displayed_part(int color_name, int* color) {
    if (int code = HOST__fault_code("COLOR_ask_closest_color_in_displayed_part")) return code;
    if (color_name < 0 || color_name > COLOR_max_name || !color) return ERROR_bad_argument_code;
    double rgb[3];
    COLOR_ask_name_rgb(color_name, rgb);
    *color = color_closest(color_read(color_displayed_part()), rgb);
    return 0;
}
