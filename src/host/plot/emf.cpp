// Enhanced metafiles of the display (emf.h).
#include "host/plot/emf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/view_camera.h"
#include "host/display/view_ops.h"
#include "host/display/view_vis.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/plot/display_list.h"
#include "host/text/ustring.h"

namespace {

enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_EOF = 14,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTCOLOR = 24,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};
constexpr uint32_t emf_signature = 0x464D4520;  // " EMF"
constexpr uint32_t emf_version = 0x10000;
constexpr uint32_t emf_header_size = 108;
constexpr int emf_layout_units_per_device_unit = 10;
constexpr int emf_layout_half = 32000;
constexpr int emf_marker_half = 15;  // device units: 1.5 mm
constexpr double emf_chord = 0.05;   // sheet millimetres

uint32_t emf_colorref(const uint8_t rgb[3]) {
    return static_cast<uint32_t>(rgb[0]) | static_cast<uint32_t>(rgb[1]) << 8 | static_cast<uint32_t>(rgb[2]) << 16;
}

int32_t emf_round(double v) {
    if (!(v > -2e9)) return -2000000000;
    if (!(v < 2e9)) return 2000000000;
    return static_cast<int32_t>(std::lround(v));
}

std::u16string emf_utf16(const std::string& utf8) {
    std::u16string out;
    const TRX::UString wide = TRX::UString::FromUtf8(utf8.c_str());
    for (char32_t c : wide.chars()) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return out;
}

}  // namespace

// --- The writer ------------------------------------------------------------------

EMF_writer::EMF_writer(int width, int height, double units_per_mm)
    : width_(width), height_(height), units_per_mm_(units_per_mm) {
    bytes_.assign(emf_header_size, '\0');  // filled by finish
    records_ = 1;
    begin(EMR_SETBKMODE);
    u32(1);  // transparent
    end_record();
}

void EMF_writer::u32(uint32_t v) {
    char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                 static_cast<char>(v >> 24)};
    bytes_.append(b, 4);
}

void EMF_writer::begin(uint32_t type) {
    record_start_ = bytes_.size();
    u32(type);
    u32(0);  // size, set by end_record
}

void EMF_writer::end_record() {
    while (bytes_.size() % 4) bytes_.push_back('\0');
    const uint32_t size = static_cast<uint32_t>(bytes_.size() - record_start_);
    for (int k = 0; k < 4; ++k) bytes_[record_start_ + 4 + k] = static_cast<char>(size >> (8 * k));
    ++records_;
}

void EMF_writer::grow(int32_t x, int32_t y) {
    if (!any_) {
        bounds_[0] = bounds_[2] = x;
        bounds_[1] = bounds_[3] = y;
        any_ = true;
        return;
    }
    bounds_[0] = std::min(bounds_[0], x);
    bounds_[1] = std::min(bounds_[1], y);
    bounds_[2] = std::max(bounds_[2], x);
    bounds_[3] = std::max(bounds_[3], y);
}

void EMF_writer::select(uint32_t handle, uint32_t* current) {
    if (handle == *current) return;
    begin(EMR_SELECTOBJECT);
    u32(handle);
    end_record();
    *current = handle;
}

uint32_t EMF_writer::pen(const uint8_t rgb[3], int width) {
    const auto key = std::make_tuple(int(rgb[0]), int(rgb[1]), int(rgb[2]), width);
    if (pen_ != 0 && key == pen_key_) return pen_;  // most shapes keep the pen
    auto it = pens_.find(key);
    if (it != pens_.end()) {
        pen_key_ = key;
        return it->second;
    }
    pen_key_ = key;
    const uint32_t h = next_handle_++;
    begin(EMR_CREATEPEN);
    u32(h);
    u32(0);  // PS_SOLID
    i32(width);
    i32(0);
    u32(emf_colorref(rgb));
    end_record();
    pens_[key] = h;
    return h;
}

uint32_t EMF_writer::brush(const uint8_t rgb[3]) {
    const auto key = std::make_tuple(int(rgb[0]), int(rgb[1]), int(rgb[2]));
    auto it = brushes_.find(key);
    if (it != brushes_.end()) return it->second;
    const uint32_t h = next_handle_++;
    begin(EMR_CREATEBRUSHINDIRECT);
    u32(h);
    u32(0);  // BS_SOLID
    u32(emf_colorref(rgb));
    u32(0);
    end_record();
    brushes_[key] = h;
    return h;
}

uint32_t EMF_writer::font(int32_t height) {
    auto it = fonts_.find(height);
    if (it != fonts_.end()) return it->second;
    const uint32_t h = next_handle_++;
    begin(EMR_EXTCREATEFONTINDIRECTW);
    u32(h);
    i32(-height);  // the character height (negative: not the cell height)
    i32(0);        // width
    i32(0);        // escapement
    i32(0);        // orientation
    i32(400);      // weight
    u32(0);        // italic, underline, strike out, charset (a byte each)
    u32(0);        // precisions, quality, pitch and family
    const char16_t face[32] = u"Arial";
    for (char16_t c : face) bytes_.append({static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)});
    end_record();
    fonts_[height] = h;
    return h;
}

void EMF_writer::points_record(uint32_t type, const std::vector<int32_t>& points) {
    const size_t n = points.size() / 2;
    int32_t b[4] = {points[0], points[1], points[0], points[1]};
    for (size_t i = 1; i < n; ++i) {
        const int32_t x = points[2 * i], y = points[2 * i + 1];
        b[0] = std::min(b[0], x), b[1] = std::min(b[1], y), b[2] = std::max(b[2], x), b[3] = std::max(b[3], y);
    }
    grow(b[0], b[1]);
    grow(b[2], b[3]);
    // The record in one piece: type, size, bounds, count, points (the
    // host is little-endian, as the format is).
    const uint32_t head[7] = {type, static_cast<uint32_t>(28 + 8 * n), static_cast<uint32_t>(b[0]),
                              static_cast<uint32_t>(b[1]), static_cast<uint32_t>(b[2]), static_cast<uint32_t>(b[3]),
                              static_cast<uint32_t>(n)};
    bytes_.append(reinterpret_cast<const char*>(head), sizeof head);
    bytes_.append(reinterpret_cast<const char*>(points.data()), 8 * n);
    ++records_;
}

void EMF_writer::polyline(const std::vector<int32_t>& points, const uint8_t rgb[3], int pen_width) {
    if (points.size() < 4) return;
    select(pen(rgb, pen_width), &pen_);
    points_record(EMR_POLYLINE, points);
}

void EMF_writer::polygon(const std::vector<int32_t>& points, const uint8_t rgb[3]) {
    if (points.size() < 6) return;
    select(pen(rgb, 0), &pen_);
    select(brush(rgb), &brush_);
    points_record(EMR_POLYGON, points);
}

void EMF_writer::text(int32_t x, int32_t y, const std::string& utf8, int32_t height, const uint8_t rgb[3]) {
    const std::u16string s = emf_utf16(utf8);
    if (s.empty()) return;
    height = std::max<int32_t>(height, 1);
    select(font(height), &font_);
    const uint32_t color = emf_colorref(rgb);
    if (color != text_color_) {
        begin(EMR_SETTEXTCOLOR);
        u32(color);
        end_record();
        text_color_ = color;
    }
    // Bounds: the text's box as far as this writer knows it (its reference
    // point to a cell of the height per character).
    const int32_t right = emf_round(x + static_cast<double>(height) * s.size()), top = y - height;
    grow(x, top);
    grow(right, y);
    const uint32_t off_string = 76;
    const uint32_t string_bytes = static_cast<uint32_t>((s.size() * 2 + 3) / 4 * 4);
    begin(EMR_EXTTEXTOUTW);
    i32(x), i32(top), i32(right), i32(y);  // bounds
    u32(1);                                // GM_COMPATIBLE
    float scale = 0;
    uint32_t f;
    std::memcpy(&f, &scale, 4);
    u32(f), u32(f);  // ex and ey scale
    i32(x), i32(y);  // reference
    u32(static_cast<uint32_t>(s.size()));
    u32(off_string);
    u32(0);                            // options
    i32(0), i32(0), i32(-1), i32(-1);  // no rectangle
    u32(off_string + string_bytes);    // the spacing array after the text
    for (char16_t c : s) bytes_.append({static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)});
    while ((bytes_.size() - record_start_) % 4) bytes_.push_back('\0');
    for (size_t i = 0; i < s.size(); ++i) i32(height);
    end_record();
}

void EMF_writer::begin_clip(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    begin(EMR_SAVEDC);
    end_record();
    begin(EMR_INTERSECTCLIPRECT);
    i32(left), i32(top), i32(right), i32(bottom);
    end_record();
}

void EMF_writer::end_clip() {
    begin(EMR_RESTOREDC);
    i32(-1);
    end_record();
    // The objects selected before the save are selected again.
    pen_ = brush_ = font_ = 0;
    text_color_ = 0xFFFFFFFFu;
}

std::string EMF_writer::finish() {
    begin(EMR_EOF);
    u32(0);   // no palette entries
    u32(16);  // their offset
    u32(20);  // this record's size
    end_record();
    std::string header;
    auto put = [&](uint32_t v) {
        char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
        header.append(b, 4);
    };
    const int32_t mm_w = emf_round(width_ / units_per_mm_), mm_h = emf_round(height_ / units_per_mm_);
    put(EMR_HEADER);
    put(emf_header_size);
    for (int32_t v : bounds_) put(static_cast<uint32_t>(v));
    // The frame in hundredths of a millimetre, inclusive.
    put(0), put(0);
    put(static_cast<uint32_t>(emf_round(width_ * 100.0 / units_per_mm_) - 1));
    put(static_cast<uint32_t>(emf_round(height_ * 100.0 / units_per_mm_) - 1));
    put(emf_signature);
    put(emf_version);
    put(static_cast<uint32_t>(bytes_.size()));
    put(records_);
    put(next_handle_);  // handles and the reserved half (0)
    put(0), put(0);     // no description
    put(0);             // no palette entries
    put(static_cast<uint32_t>(width_)), put(static_cast<uint32_t>(height_));
    put(static_cast<uint32_t>(mm_w)), put(static_cast<uint32_t>(mm_h));
    put(0), put(0), put(0);  // no pixel format, not OpenGL
    put(static_cast<uint32_t>(mm_w * 1000)), put(static_cast<uint32_t>(mm_h * 1000));
    bytes_.replace(0, emf_header_size, header);
    return std::move(bytes_);
}

// --- The picture of the display ----------------------------------------------------

namespace {

struct EmfViewMap {
    double rows[9], t[3];
    double clip[4];
    double k, x0, y0;  // device = (x0 + k (vx - clip x min), y0 - k (vy - clip y min))
};

// The device point of a model point (the view's depth is not drawn).
void emf_point(const EmfViewMap& m, const double* p, int32_t* out) {
    const double vx = m.rows[0] * p[0] + m.rows[1] * p[1] + m.rows[2] * p[2] + m.t[0];
    const double vy = m.rows[3] * p[0] + m.rows[4] * p[1] + m.rows[5] * p[2] + m.t[1];
    out[0] = emf_round(m.x0 + m.k * (vx - m.clip[0]));
    out[1] = emf_round(m.y0 - m.k * (vy - m.clip[2]));
}
void emf_point(const EmfViewMap& m, const double* p, std::vector<int32_t>* out) {
    int32_t xy[2];
    emf_point(m, p, xy);
    out->insert(out->end(), xy, xy + 2);
}
// The device points of the first n model points of `points`, in place of
// what `out` held.
void emf_points(const EmfViewMap& m, const double* points, size_t n, std::vector<int32_t>* out) {
    out->resize(2 * n);
    int32_t* o = out->data();
    for (size_t i = 0; i < n; ++i) emf_point(m, points + 3 * i, o + 2 * i);
}

// The view's map onto the layout's page and its rectangle there (device
// units: left, top, right, bottom).
EmfViewMap emf_view_map(tag_t view, double rect[4]) {
    double bounds[4];  // u min, u max, v min, v max (layout units)
    DSS_VIEW_ask_displayed_bounds(view, bounds);
    EmfViewMap m{};
    DSS_VIEW_ask_3x3(view, m.rows);
    DSS_VIEW_ask_translation(view, m.t);
    DSS_VIEW_ask_xy_clipping(view, m.clip);
    const double d = emf_layout_units_per_device_unit;
    const double left = (bounds[0] + emf_layout_half) / d, right = (bounds[1] + emf_layout_half) / d;
    const double top = (emf_layout_half - bounds[3]) / d, bottom = (emf_layout_half - bounds[2]) / d;
    const double cw = m.clip[1] - m.clip[0], ch = m.clip[3] - m.clip[2];
    // The clip fills the rectangle's width or height, centred in the other.
    m.k = std::min(cw > 0 ? (right - left) / cw : 1.0, ch > 0 ? (bottom - top) / ch : 1.0);
    m.x0 = (left + right) / 2 - m.k * cw / 2;
    m.y0 = (top + bottom) / 2 + m.k * ch / 2;
    rect[0] = left;
    rect[1] = top;
    rect[2] = right;
    rect[3] = bottom;
    return m;
}

void emf_view(EMF_writer& w, tag_t view, const PLOT_tables_s& tables) {
    double rect[4];
    const EmfViewMap m = emf_view_map(view, rect);
    const double left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
    const DSS_view_list_s* list = DSS_LIST_ask(view);
    if (!list) return;
    w.begin_clip(emf_round(left), emf_round(top), emf_round(right), emf_round(bottom));
    std::vector<int32_t> pts;
    // Each item's points are a block of their own on the heap: the next
    // items' blocks are fetched while this one is written, so that a long
    // list does not wait on memory once per item.
    constexpr size_t ahead = 8;
    const std::vector<DSS_item_s>& items = list->items;
    for (size_t i = 0; i < std::min(ahead, items.size()); ++i) __builtin_prefetch(items[i].points.data());
    for (size_t index = 0; index < items.size(); ++index) {
        if (index + ahead < items.size()) __builtin_prefetch(items[index + ahead].points.data());
        const DSS_item_s& item = items[index];
        const int c = item.color >= 0 && item.color <= 216 ? item.color : 1;
        const uint8_t* rgb = tables.rgb[c];
        const int width = emf_round(tables.widths[std::clamp(item.width, 0, PLOT_width_count - 1)] * EMF_units_per_mm);
        const size_t n = item.points.size() / 3;
        switch (item.kind) {
            case DSS_item_polyline:
                emf_points(m, item.points.data(), n, &pts);
                w.polyline(pts, rgb, width);
                break;
            case DSS_item_markers:
                for (size_t i = 0; i < n; ++i) {
                    pts.clear();
                    emf_point(m, &item.points[3 * i], &pts);
                    const int32_t x = pts[0], y = pts[1];
                    w.polyline({x - emf_marker_half, y, x + emf_marker_half, y}, rgb, 0);
                    w.polyline({x, y - emf_marker_half, x, y + emf_marker_half}, rgb, 0);
                }
                break;
            case DSS_item_polygon:
                emf_points(m, item.points.data(), n, &pts);
                if (item.filled) {
                    w.polygon(pts, rgb);
                } else if (!pts.empty()) {
                    pts.push_back(pts[0]);
                    pts.push_back(pts[1]);
                    w.polyline(pts, rgb, width);
                }
                break;
            case DSS_item_facets:
                for (size_t f = 0; f + 2 < n; f += 3) {
                    pts.clear();
                    for (size_t i = f; i < f + 3; ++i) emf_point(m, &item.points[3 * i], &pts);
                    w.polygon(pts, rgb);
                }
                break;
            case DSS_item_text: {
                if (item.points.size() < 3) break;
                pts.clear();
                emf_point(m, item.points.data(), &pts);
                const int32_t h = std::max(1, emf_round(item.height * m.k));
                for (size_t l = 0; l < item.lines.size(); ++l)
                    w.text(pts[0], pts[1] + emf_round(1.5 * h * l), item.lines[l], h, rgb);
                break;
            }
            default: break;
        }
    }
    w.end_clip();
}

std::string emf_of_sheet(tag_t drawing, const PLOT_tables_s& tables) {
    PLOT_display_list_s list = PLOT_build_display_list(drawing, emf_chord);
    PLOT_apply_tables(list, tables);
    const double u = EMF_units_per_mm;
    EMF_writer w(std::max(1, emf_round(list.width * u)), std::max(1, emf_round(list.height * u)), u);
    auto dev = [&](double x, double y, std::vector<int32_t>* out) {
        out->push_back(emf_round(x * u));
        out->push_back(emf_round((list.height - y) * u));
    };
    std::vector<int32_t> pts;
    for (const PLOT_item_s& drawn : list.items) {
        // A picture: its outline.
        const PLOT_item_s outline = drawn.kind == PLOT_item_image ? PLOT_picture_outline(drawn) : PLOT_item_s();
        const PLOT_item_s& item = drawn.kind == PLOT_item_image ? outline : drawn;
        const int width = emf_round(item.line_width * u);
        pts.clear();
        if (item.kind == PLOT_item_polyline) {
            for (size_t i = 0; i + 1 < item.points.size(); i += 2) dev(item.points[i], item.points[i + 1], &pts);
            w.polyline(pts, item.rgb, width);
        } else if (item.kind == PLOT_item_arc) {
            // Chords within the sheet tolerance.
            const double span = item.end - item.start;
            const double step = item.radius > emf_chord ? 2 * std::acos(1 - emf_chord / item.radius) : span;
            const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(span) / std::max(step, 1e-3))), 1, 3600);
            for (int i = 0; i <= n; ++i) {
                const double a = item.start + span * i / n;
                dev(item.center[0] + item.radius * std::cos(a), item.center[1] + item.radius * std::sin(a), &pts);
            }
            w.polyline(pts, item.rgb, width);
        } else if (item.kind == PLOT_item_text) {
            dev(item.position[0], item.position[1], &pts);
            w.text(pts[0], pts[1], item.text, std::max(1, emf_round(item.height * u)), item.rgb);
        }
    }
    return w.finish();
}

// The part of the segment (x0, y0)-(x1, y1) inside the box r (x min, x
// max, y min, y max): false when none is; t0 and t1 the parameters of its
// ends on the segment.
bool emf_clip_segment(const double r[4], const double a[2], const double b[2], double* t0, double* t1) {
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a[0] - r[0], r[1] - a[0], a[1] - r[2], r[3] - a[1]};
    *t0 = 0;
    *t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > *t1) return false;
            *t0 = std::max(*t0, t);
        } else {
            if (t < *t0) return false;
            *t1 = std::min(*t1, t);
        }
    }
    return true;
}

// A polyline (x, y pairs) clipped to the box: the runs of it inside, each
// a polyline of its own of two points or more.
void emf_clip_polyline(const double r[4], const PLOT_item_s& it, std::vector<PLOT_item_s>* out) {
    PLOT_item_s run = it;
    run.points.clear();
    auto flush = [&] {
        if (run.points.size() >= 4) out->push_back(run);
        run.points.clear();
    };
    for (size_t i = 0; i + 3 < it.points.size(); i += 2) {
        const double a[2] = {it.points[i], it.points[i + 1]}, b[2] = {it.points[i + 2], it.points[i + 3]};
        double t0 = 0, t1 = 1;
        if (!emf_clip_segment(r, a, b, &t0, &t1)) {
            flush();
            continue;
        }
        if (t0 > 0) flush();
        if (run.points.empty()) {
            run.points.push_back(a[0] + t0 * (b[0] - a[0]));
            run.points.push_back(a[1] + t0 * (b[1] - a[1]));
        }
        run.points.push_back(a[0] + t1 * (b[0] - a[0]));
        run.points.push_back(a[1] + t1 * (b[1] - a[1]));
        if (t1 < 1) flush();
    }
    flush();
}

bool emf_inside(const double r[4], double x, double y) { return x >= r[0] && x <= r[1] && y >= r[2] && y <= r[3]; }

// What one view of the layout shows, onto the layout's page in
// millimetres (y up), clipped to the view's rectangle: polylines and
// outlines as polylines, markers as crosses, texts line by line (a marker
// or text whose point lies outside is left out); facets are left out (a
// metafile picture draws lines, arcs and texts).
void emf_view_items(tag_t view, double page_mm, PLOT_display_list_s* out) {
    double rect[4];
    const EmfViewMap m = emf_view_map(view, rect);
    const DSS_view_list_s* list = DSS_LIST_ask(view);
    if (!list) return;
    const double u = EMF_units_per_mm;
    const double box[4] = {rect[0] / u, rect[2] / u, page_mm - rect[3] / u, page_mm - rect[1] / u};
    auto mm = [&](const double* p, std::vector<double>* pts) {
        int32_t xy[2];
        emf_point(m, p, xy);
        pts->push_back(xy[0] / u);
        pts->push_back(page_mm - xy[1] / u);
    };
    for (const DSS_item_s& item : list->items) {
        PLOT_item_s it;
        it.color = item.color;
        it.font = std::clamp(item.font, 1, PLOT_font_count);
        it.width = std::clamp(item.width, 0, PLOT_width_count - 1);
        const size_t n = item.points.size() / 3;
        switch (item.kind) {
            case DSS_item_polyline:
            case DSS_item_polygon:
                for (size_t i = 0; i < n; ++i) mm(&item.points[3 * i], &it.points);
                if (item.kind == DSS_item_polygon && n > 0) mm(item.points.data(), &it.points);
                emf_clip_polyline(box, it, &out->items);
                break;
            case DSS_item_markers:
                for (size_t i = 0; i < n; ++i) {
                    std::vector<double> c;
                    mm(&item.points[3 * i], &c);
                    if (!emf_inside(box, c[0], c[1])) continue;
                    const double h = emf_marker_half / u;
                    PLOT_item_s a = it, b = it;
                    a.points = {c[0] - h, c[1], c[0] + h, c[1]};
                    b.points = {c[0], c[1] - h, c[0], c[1] + h};
                    out->items.push_back(std::move(a));
                    out->items.push_back(std::move(b));
                }
                break;
            case DSS_item_text: {
                if (item.points.size() < 3) break;
                std::vector<double> c;
                mm(item.points.data(), &c);
                if (!emf_inside(box, c[0], c[1])) break;
                it.kind = PLOT_item_text;
                it.height = std::max(item.height * m.k / u, 1e-3);
                for (size_t l = 0; l < item.lines.size(); ++l) {
                    PLOT_item_s line = it;
                    line.position[0] = c[0];
                    line.position[1] = c[1] - 1.5 * it.height * static_cast<double>(l);
                    line.text = item.lines[l];
                    out->items.push_back(std::move(line));
                }
                break;
            }
            default: break;
        }
    }
}

}  // namespace

PLOT_display_list_s PLOT_build_current_display_list(double chord) {
    if (DWG_ask_display_state() == 2)
        if (tag_t drawing = DWG_ask_current_drawing()) return PLOT_build_display_list(drawing, chord);
    DSS_update_ws_if_needed();
    const double page = 2.0 * emf_layout_half / emf_layout_units_per_device_unit / EMF_units_per_mm;
    PLOT_display_list_s list;
    list.width = list.height = page;
    if (tag_t layout = DISPLAY_ask_current_layout()) list.name = TAG_ask_pointer_of_tag(layout)->Name();
    for (tag_t view : DSS_VIEW_ask_active_views()) emf_view_items(view, page, &list);
    return list;
}

std::string PLOT_emf_of_display() {
    const PLOT_tables_s tables = PLOT_default_tables();
    if (tag_t drawing = DWG_ask_current_drawing()) return emf_of_sheet(drawing, tables);
    DSS_update_ws_if_needed();
    const int side = 2 * emf_layout_half / emf_layout_units_per_device_unit;
    EMF_writer w(side, side, EMF_units_per_mm);
    for (tag_t view : DSS_VIEW_ask_active_views()) emf_view(w, view, tables);
    return w.finish();
}

void PLOT_create_emf(int output_type, const char* file_name, void*, void* window, double, int, int, int, const void*) {
    HOST__check_fault("PLOT_create_emf");
    if (output_type == 1 && file_name) {
        const std::string bytes = PLOT_emf_of_display();
        if (int code = FS_replace_file(file_name, bytes))
            ERROR_raise("emf", __LINE__, code, "cannot write the metafile %s", file_name);
        return;
    }
    if (output_type == 0 && window) {
        DSS_DVC_draw_metafile(window, PLOT_emf_of_display());
        return;
    }
    ERROR_raise("emf", __LINE__, ERROR_bad_argument_code, "no metafile destination");
}
