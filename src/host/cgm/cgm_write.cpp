// The metafile writer (cgm.h): binary encoding, VDC real in 64-bit floating
// point, direct colour of 8 bits a component, absolute line widths.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/cgm/cgm.h"
#include "host/cgm/cgm_internal.h"

namespace {

constexpr double kCgmwTwoPi = 6.283185307179586476925;

// One element's parameters, then the element with its header.
class CgmwParams {
public:
    void i16(int v) {
        const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
        b_.push_back(static_cast<char>(u >> 8));
        b_.push_back(static_cast<char>(u & 0xff));
    }
    void f64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, sizeof u);
        char big_endian[8];
        for (int k = 0; k < 8; ++k) big_endian[k] = static_cast<char>((u >> (56 - 8 * k)) & 0xff);
        b_.append(big_endian, 8);
    }
    void reserve(size_t n) { b_.reserve(n); }
    void point(double x, double y) { f64(x), f64(y); }
    void rgb(const uint8_t c[3]) {
        for (int k = 0; k < 3; ++k) b_.push_back(static_cast<char>(c[k]));
    }
    // A string: its length in one byte (up to 254), or 255 and the long
    // form's words (partitions of at most 32767 bytes, the top bit set on
    // all but the last).
    void str(const std::string& s) {
        if (s.size() < 255) {
            b_.push_back(static_cast<char>(s.size()));
            b_ += s;
            return;
        }
        b_.push_back(static_cast<char>(255));
        size_t at = 0;
        do {
            const size_t n = std::min<size_t>(s.size() - at, 0x7fff);
            const bool more = at + n < s.size();
            i16(static_cast<int>((more ? 0x8000u : 0u) | n));
            b_.append(s, at, n);
            at += n;
        } while (at < s.size());
    }
    void raw(const std::string& s) { b_ += s; }
    const std::string& data() const { return b_; }

private:
    std::string b_;
};

void cgmw_header_word(std::string& out, unsigned w) {
    out.push_back(static_cast<char>((w >> 8) & 0xff));
    out.push_back(static_cast<char>(w & 0xff));
}

// An element: the short form up to 30 bytes of parameters, else the long
// form in partitions of at most 32766 bytes (even, so that only the last
// may need the pad byte).
void cgmw_element(std::string& out, int cls, int id, const CgmwParams& p = CgmwParams()) {
    const std::string& d = p.data();
    const unsigned head = (static_cast<unsigned>(cls) << 12) | (static_cast<unsigned>(id) << 5);
    if (d.size() <= 30) {
        cgmw_header_word(out, head | static_cast<unsigned>(d.size()));
        out += d;
    } else {
        cgmw_header_word(out, head | 31u);
        size_t at = 0;
        do {
            const size_t n = std::min<size_t>(d.size() - at, 32766);
            const bool more = at + n < d.size();
            cgmw_header_word(out, (more ? 0x8000u : 0u) | static_cast<unsigned>(n));
            out.append(d, at, n);
            at += n;
        } while (at < d.size());
    }
    if (d.size() % 2) out.push_back('\0');
}

// The plot's fonts as CGM line types: 1 solid, 2 dash, 3 dot, 4 dash-dot,
// 5 dash-dot-dot.
int cgmw_line_type(int font) {
    static const int types[PLOT_font_count + 1] = {1, 1, 2, 5, 4, 3, 2, 4};
    return font >= 1 && font <= PLOT_font_count ? types[font] : 1;
}

// The last values written of a pen's colour, width and type.
struct CgmwPen {
    bool set = false;
    uint8_t rgb[3] = {0, 0, 0};
    double width = -1;
    int type = -1;
};

struct CgmwAttributes {
    bool latin1 = false;  // texts recoded from UTF-8 to ISO 8859-1
    CgmwPen line, edge;
    bool text_set = false;
    uint8_t text_rgb[3] = {0, 0, 0};
    double height = -1;
    double orientation[4] = {0, 0, 0, 0};
};

// An attribute element when its value changed (or was never written).
void cgmw_colour(std::string& out, int id, bool set, uint8_t current[3], const uint8_t rgb[3]) {
    if (set && std::memcmp(current, rgb, 3) == 0) return;
    CgmwParams p;
    p.rgb(rgb);
    cgmw_element(out, 5, id, p);
    std::memcpy(current, rgb, 3);
}
void cgmw_real(std::string& out, int id, bool set, double* current, double value) {
    if (set && *current == value) return;
    CgmwParams p;
    p.f64(value);
    cgmw_element(out, 5, id, p);
    *current = value;
}

// A pen's colour, width and type elements where they change: the line's
// (LINE COLOUR 4, LINE WIDTH 3, LINE TYPE 2) for the line primitives, the
// edge's (EDGE COLOUR 29, EDGE WIDTH 28, EDGE TYPE 27) for a closed figure
// (CIRCLE), drawn by its edge, set to the line's so that any reader draws
// it as the lines.
void cgmw_pen(std::string& out, CgmwPen& pen, int colour_id, int width_id, int type_id, const PLOT_item_s& it) {
    cgmw_colour(out, colour_id, pen.set, pen.rgb, it.rgb);
    cgmw_real(out, width_id, pen.set, &pen.width, it.line_width);
    const int type = cgmw_line_type(it.font);
    if (!pen.set || pen.type != type) {
        CgmwParams p;
        p.i16(type);
        cgmw_element(out, 5, type_id, p);
        pen.type = type;
    }
    pen.set = true;
}
void cgmw_line_attributes(std::string& out, CgmwAttributes& a, const PLOT_item_s& it) {
    cgmw_pen(out, a.line, 4, 3, 2, it);
}
void cgmw_edge_attributes(std::string& out, CgmwAttributes& a, const PLOT_item_s& it) {
    cgmw_pen(out, a.edge, 29, 28, 27, it);
}

void cgmw_text_attributes(std::string& out, CgmwAttributes& a, const PLOT_item_s& it) {
    cgmw_colour(out, 14, a.text_set, a.text_rgb, it.rgb);  // TEXT COLOUR
    cgmw_real(out, 15, a.text_set, &a.height, it.height);  // CHARACTER HEIGHT
    const double c = std::cos(it.angle), s = std::sin(it.angle), h = it.height > 0 ? it.height : 1.0;
    const double o[4] = {-s * h, c * h, c * h, s * h};
    if (!a.text_set || std::memcmp(a.orientation, o, sizeof o) != 0) {
        CgmwParams p;
        for (double v : o) p.f64(v);
        cgmw_element(out, 5, 16, p);  // CHARACTER ORIENTATION
        std::memcpy(a.orientation, o, sizeof o);
    }
    a.text_set = true;
}

// The largest side of a cell array: its counts are integers of the
// metafile's default precision (16 bits).
constexpr int kCgmwMaxCells = 32767;

// A picture as a CELL ARRAY (class 4, 9): the corners P, Q, R, the counts
// of cells along a row and of rows, local colour precision 8 (direct
// colour, 8 bits a component), packed list mode; each row's RGB triples
// from its first cell, a row padded to an even length.  The alpha is laid
// over the white paper.  A picture with a side past kCgmwMaxCells is
// written with every k-th pixel, k the smallest step that fits it.
void cgmw_cell_array(std::string& out, const PLOT_item_s& it) {
    const PLOT_picture_s* pic = it.picture.get();
    if (!pic || pic->width < 1 || pic->height < 1 || it.points.size() < 6 ||
        pic->rgba.size() < static_cast<size_t>(pic->width) * static_cast<size_t>(pic->height) * 4)
        return;
    int step = (std::max(pic->width, pic->height) + kCgmwMaxCells - 1) / kCgmwMaxCells;
    // Within the cells a reader takes in a file (a larger picture every
    // k-th pixel, k the smallest that fits).
    auto cells = [&](int k) {
        return static_cast<size_t>((pic->width + k - 1) / k) * static_cast<size_t>((pic->height + k - 1) / k);
    };
    while (cells(step) > CGM_max_cells) ++step;
    const int nx = (pic->width + step - 1) / step, ny = (pic->height + step - 1) / step;
    const size_t row_bytes = static_cast<size_t>(nx) * 3 + (static_cast<size_t>(nx) * 3) % 2;
    CgmwParams p;
    p.reserve(64 + row_bytes * static_cast<size_t>(ny));
    p.point(it.points[0], it.points[1]);
    p.point(it.points[2], it.points[3]);
    p.point(it.points[4], it.points[5]);
    p.i16(nx);
    p.i16(ny);
    p.i16(8);  // local colour precision
    p.i16(1);  // packed list
    std::string row(row_bytes, '\0');
    for (int y = 0; y < ny; ++y) {
        const uint8_t* in = &pic->rgba[static_cast<size_t>(y) * step * static_cast<size_t>(pic->width) * 4];
        for (int x = 0; x < nx; ++x) {
            const uint8_t* px = in + static_cast<size_t>(x) * step * 4;
            for (int k = 0; k < 3; ++k)
                row[static_cast<size_t>(x) * 3 + static_cast<size_t>(k)] =
                    static_cast<char>((px[k] * px[3] + 255 * (255 - px[3]) + 127) / 255);
        }
        p.raw(row);
    }
    cgmw_element(out, 4, 9, p);
}

void cgmw_item(std::string& out, CgmwAttributes& a, const PLOT_item_s& it) {
    switch (it.kind) {
        case PLOT_item_polyline: {
            if (it.points.size() < 4) return;
            cgmw_line_attributes(out, a, it);
            CgmwParams p;
            p.reserve(it.points.size() * 8);
            for (size_t i = 0; i + 1 < it.points.size(); i += 2) p.point(it.points[i], it.points[i + 1]);
            cgmw_element(out, 4, 1, p);
            return;
        }
        case PLOT_item_arc: {
            if (!(it.radius > 0)) return;
            cgmw_line_attributes(out, a, it);
            CgmwParams p;
            p.point(it.center[0], it.center[1]);
            if (it.end - it.start >= kCgmwTwoPi - 1e-12) {
                cgmw_edge_attributes(out, a, it);
                p.f64(it.radius);
                cgmw_element(out, 4, 12, p);
                return;
            }
            p.point(it.radius * std::cos(it.start), it.radius * std::sin(it.start));
            p.point(it.radius * std::cos(it.end), it.radius * std::sin(it.end));
            p.f64(it.radius);
            cgmw_element(out, 4, 15, p);
            return;
        }
        case PLOT_item_text: {
            if (it.text.empty()) return;
            cgmw_text_attributes(out, a, it);
            CgmwParams p;
            p.point(it.position[0], it.position[1]);
            p.i16(1);  // final
            p.str(a.latin1 ? CGM_latin1_of_utf8(it.text) : it.text);
            cgmw_element(out, 4, 4, p);
            return;
        }
        case PLOT_item_image: cgmw_cell_array(out, it); return;
        default: return;
    }
}

}  // namespace

bool CGM_fits_latin1(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size(); ++i) {
        const uint8_t b = static_cast<uint8_t>(utf8[i]);
        if (b < 0x80) continue;
        // U+0080 to U+00FF are the two-byte forms led by 0xc2 and 0xc3.
        if ((b != 0xc2 && b != 0xc3) || i + 1 >= utf8.size()) return false;
        ++i;
    }
    return true;
}

std::string CGM_latin1_of_utf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const uint8_t b = static_cast<uint8_t>(utf8[i]);
        if (b < 0x80 || i + 1 >= utf8.size()) {
            out.push_back(static_cast<char>(b));
            continue;
        }
        out.push_back(static_cast<char>(((b & 0x03) << 6) | (static_cast<uint8_t>(utf8[++i]) & 0x3f)));
    }
    return out;
}

std::string CGM_begin_metafile(const std::string& name) {
    std::string out;
    CgmwParams p;
    p.str(name);
    cgmw_element(out, 0, 1, p);
    return out;
}

std::string CGM_end_metafile() {
    std::string out;
    cgmw_element(out, 0, 2);
    return out;
}

std::string CGM_encode(const std::string& name, const std::vector<PLOT_display_list_s>& pictures) {
    // The texts' coding: ISO 8859-1 when every text fits it, else UTF-8 as
    // a complete code (a version 4 metafile).
    bool latin1 = true;
    for (const PLOT_display_list_s& pic : pictures)
        for (const PLOT_item_s& it : pic.items)
            if (it.kind == PLOT_item_text && !CGM_fits_latin1(it.text)) latin1 = false;
    std::string out = CGM_begin_metafile(name);
    {
        CgmwParams p;
        p.i16(latin1 ? 1 : 4);
        cgmw_element(out, 1, 1, p);  // METAFILE VERSION
    }
    {
        CgmwParams p;
        p.str("zyhost plot; VDC sheet millimetres");
        cgmw_element(out, 1, 2, p);  // METAFILE DESCRIPTION
    }
    {
        CgmwParams p;
        p.i16(1);
        cgmw_element(out, 1, 3, p);  // VDC TYPE real
    }
    {
        CgmwParams p;
        p.i16(1);
        p.i16(-1);
        p.i16(1);
        cgmw_element(out, 1, 11, p);  // METAFILE ELEMENT LIST: the drawing set
    }
    {
        CgmwParams p;
        p.i16(0);
        p.i16(12);
        p.i16(52);
        cgmw_element(out, 1, 5, p);  // REAL PRECISION floating 64-bit: the metric scale factor's
    }
    {
        CgmwParams p;
        if (latin1) {
            p.i16(0);  // 94-character set: ISO 646 (ESC 2/8 4/2)
            p.str("B");
            p.i16(1);  // 96-character set: ISO 8859-1's right half (ESC 2/13 4/1)
            p.str("A");
        } else {
            p.i16(4);  // complete code: UTF-8 (ESC 2/5 4/7)
            p.str("%G");
        }
        cgmw_element(out, 1, 14, p);  // CHARACTER SET LIST
        CgmwParams q;
        q.i16(latin1 ? 1 : 3);
        cgmw_element(out, 1, 15, q);  // CHARACTER CODING ANNOUNCER basic or extended 8-bit
    }
    {
        std::string inner;
        CgmwParams v;
        v.i16(0);  // floating point
        v.i16(12);
        v.i16(52);
        cgmw_element(inner, 3, 2, v);  // VDC REAL PRECISION
        CgmwParams p;
        p.raw(inner);
        cgmw_element(out, 1, 12, p);  // METAFILE DEFAULTS REPLACEMENT
    }
    for (const PLOT_display_list_s& pic : pictures) {
        {
            CgmwParams p;
            p.str(pic.name);
            cgmw_element(out, 0, 3, p);  // BEGIN PICTURE
        }
        {
            CgmwParams p;
            p.i16(1);
            p.f64(1.0);
            cgmw_element(out, 2, 1, p);  // SCALING MODE metric, a millimetre a VDC unit
        }
        {
            CgmwParams p;
            p.i16(1);
            cgmw_element(out, 2, 2, p);  // COLOUR SELECTION MODE direct
        }
        {
            CgmwParams p;
            p.i16(0);
            cgmw_element(out, 2, 3, p);  // LINE WIDTH SPECIFICATION MODE absolute
            cgmw_element(out, 2, 5, p);  // EDGE WIDTH SPECIFICATION MODE absolute
        }
        {
            CgmwParams p;
            p.point(0, 0);
            p.point(pic.width, pic.height);
            cgmw_element(out, 2, 6, p);  // VDC EXTENT
        }
        {
            CgmwParams p;
            const uint8_t white[3] = {255, 255, 255};
            p.rgb(white);
            cgmw_element(out, 2, 7, p);  // BACKGROUND COLOUR
        }
        cgmw_element(out, 0, 4);  // BEGIN PICTURE BODY
        {
            CgmwParams p;
            p.i16(4);
            cgmw_element(out, 5, 22, p);  // INTERIOR STYLE empty: closed figures by their edge alone
            CgmwParams q;
            q.i16(1);
            cgmw_element(out, 5, 30, q);  // EDGE VISIBILITY on
        }
        CgmwAttributes a;
        a.latin1 = latin1;
        // Room for the picture at once: each item's coordinates and some
        // bytes of headers and attributes.
        size_t room = out.size();
        for (const PLOT_item_s& it : pic.items)
            room += 8 * it.points.size() + it.text.size() + 64 + (it.picture ? it.picture->rgba.size() : 0);
        out.reserve(room);
        for (const PLOT_item_s& it : pic.items) cgmw_item(out, a, it);
        cgmw_element(out, 0, 5);  // END PICTURE
    }
    out += CGM_end_metafile();
    return out;
}
