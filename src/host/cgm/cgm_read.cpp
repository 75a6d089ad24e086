// The metafile reader (cgm.h): bounded reads of the binary encoding.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "host/cgm/cgm.h"
#include "host/cgm/cgm_internal.h"
#include "host/log.h"
#include "host/plot/bounded_read.h"
#include "host/plot/page_bounds.h"
#include "host/text/text.h"

namespace {

constexpr double kCgmrTwoPi = 6.283185307179586476925;

struct CgmrMalformed {
    std::string why;
};

// A real's precision: floating (32 or 64 bits) or fixed (whole and
// fraction of 16 or 32 bits each).
struct CgmrRealPrecision {
    bool floating = false;
    int whole = 16, fraction = 16;  // floating: exponent and fraction widths
    size_t bytes() const { return floating ? (fraction == 23 ? 4 : 8) : static_cast<size_t>((whole + fraction) / 8); }
};

// The descriptor's state as the elements set it.
struct CgmrState {
    bool vdc_real = false;  // VDC TYPE: integer (0) or real (1)
    int int_prec = 16, index_prec = 16, colour_prec = 8, colour_index_prec = 8, vdc_int_prec = 16;
    CgmrRealPrecision real, vdc;
    bool direct_colour = false;  // COLOUR SELECTION MODE: indexed (0) or direct (1)
    bool absolute_width = false;  // LINE WIDTH SPECIFICATION MODE: scaled (1) or absolute (0)
    double colour_min[3] = {0, 0, 0}, colour_max[3] = {255, 255, 255};
    bool extent_given = false;  // VDC EXTENT: its corners, else the VDC type's default
    double extent[4] = {0, 0, 0, 0};  // in VDC units, unscaled
    double scale = 1;  // SCALING MODE metric: millimetres a VDC unit; abstract: 1 (VDC are sheet millimetres)
    bool absolute_edge = false;  // EDGE WIDTH SPECIFICATION MODE
    bool absolute_marker = false;  // MARKER SIZE SPECIFICATION MODE
    int charset = 0;  // CHARACTER SET LIST: 0 none declared, 1 ISO 8859-1, 2 UTF-8 (complete code)
    std::map<uint64_t, std::array<uint8_t, 3>> colours;  // COLOUR TABLE: the indexes it gave
    bool clip_on = true;      // CLIP INDICATOR
    bool clip_given = false;  // CLIP RECTANGLE: its corners (sheet millimetres)
    double clip[4] = {0, 0, 0, 0};
};

// The text of a file as UTF-8: ISO 8859-1 where the file declares it, or
// where the bytes are not valid UTF-8; else the bytes as they are.
std::string cgmr_utf8(const std::string& bytes, int charset) {
    if (charset != 1 && TEXT::utf8_valid(bytes.data(), static_cast<int>(bytes.size()))) return bytes;
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const uint8_t b = static_cast<uint8_t>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xc0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3f)));
        }
    }
    return out;
}

// A cursor over one element's parameters; every read is checked against
// their length.
class CgmrCursor {
public:
    CgmrCursor(const std::string& d, const CgmrState& s) : d_(d), s_(s) {}
    size_t left() const { return d_.size() - at_; }
    const char* need(size_t n) {
        if (n > left()) throw CgmrMalformed{"a parameter runs past its element"};
        const char* p = d_.data() + at_;
        at_ += n;
        return p;
    }
    int64_t sint(int bits) {
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) throw CgmrMalformed{"an integer precision the reader lacks"};
        const auto* p = reinterpret_cast<const uint8_t*>(need(static_cast<size_t>(bits / 8)));
        uint64_t u = 0;
        for (int i = 0; i < bits / 8; ++i) u = (u << 8) | p[i];
        const uint64_t sign = uint64_t(1) << (bits - 1);
        return static_cast<int64_t>(u ^ sign) - static_cast<int64_t>(sign);
    }
    uint64_t uint(int bits) {
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) throw CgmrMalformed{"an integer precision the reader lacks"};
        const auto* p = reinterpret_cast<const uint8_t*>(need(static_cast<size_t>(bits / 8)));
        uint64_t u = 0;
        for (int i = 0; i < bits / 8; ++i) u = (u << 8) | p[i];
        return u;
    }
    double real(const CgmrRealPrecision& r) {
        if (r.floating) {
            if (r.fraction == 23) {
                const uint32_t u = static_cast<uint32_t>(uint(32));
                float f;
                std::memcpy(&f, &u, sizeof f);
                return finite(f);
            }
            const uint64_t hi = uint(32), lo = uint(32);
            const uint64_t u = (hi << 32) | lo;
            double f;
            std::memcpy(&f, &u, sizeof f);
            return finite(f);
        }
        const double whole = static_cast<double>(sint(r.whole));
        const double frac = static_cast<double>(uint(r.fraction));
        return whole + frac / std::ldexp(1.0, r.fraction);
    }
    static double finite(double v) {
        if (!std::isfinite(v)) throw CgmrMalformed{"a real that is not finite"};
        return v;
    }
    int e() { return static_cast<int>(sint(16)); }
    int i() { return static_cast<int>(sint(s_.int_prec)); }
    int ix() { return static_cast<int>(sint(s_.index_prec)); }
    double vdc_unscaled() { return s_.vdc_real ? real(s_.vdc) : static_cast<double>(sint(s_.vdc_int_prec)); }
    // A VDC value in sheet millimetres (by SCALING MODE).
    double vdc() { return finite(vdc_unscaled() * s_.scale); }
    size_t vdc_bytes() const { return s_.vdc_real ? s_.vdc.bytes() : static_cast<size_t>(s_.vdc_int_prec / 8); }
    double r() { return real(s_.real); }
    void rgb(uint8_t out[3]) {
        for (int k = 0; k < 3; ++k) {
            const double v = static_cast<double>(uint(s_.colour_prec));
            const double lo = s_.colour_min[k], hi = s_.colour_max[k];
            const double t = hi > lo ? (v - lo) / (hi - lo) : 0.0;
            out[k] = static_cast<uint8_t>(std::lround(std::min(1.0, std::max(0.0, t)) * 255));
        }
    }
    // A colour by the selection mode: direct into `out` (the index -1),
    // or an index, kept to be looked up when a primitive is drawn
    // (cgmr_resolve_colour), as the COLOUR TABLE then holds it.
    void colour(uint8_t out[3], int64_t* index) {
        if (s_.direct_colour) {
            *index = -1;
            return rgb(out);
        }
        *index = static_cast<int64_t>(uint(s_.colour_index_prec) & 0x7fffffffffffffffULL);
    }
    std::string str() {
        size_t n = static_cast<uint8_t>(*need(1));
        if (n < 255) return std::string(need(n), n);
        std::string s;
        for (;;) {
            const uint64_t w = uint(16);
            const size_t part = static_cast<size_t>(w & 0x7fff);
            s.append(need(part), part);
            if (!(w & 0x8000)) return s;
        }
    }

private:
    const std::string& d_;
    const CgmrState& s_;
    size_t at_ = 0;
};

// One element read from the bytes: its class, id, parameters and where it
// began and ended.
struct CgmrElement {
    int cls = 0, id = 0;
    std::string params;
    size_t begin = 0, end = 0;
};

// Reads the element at `at`: every length checked against what remains.
CgmrElement cgmr_next_element(const std::string& b, size_t at) {
    CgmrElement e;
    e.begin = at;
    auto word = [&](const char* what) -> unsigned {
        if (b.size() - at < 2) throw CgmrMalformed{std::string("the file ends inside ") + what};
        const unsigned w = (static_cast<unsigned>(static_cast<uint8_t>(b[at])) << 8) | static_cast<uint8_t>(b[at + 1]);
        at += 2;
        return w;
    };
    const unsigned head = word("an element's header");
    e.cls = static_cast<int>(head >> 12);
    e.id = static_cast<int>((head >> 5) & 0x7f);
    size_t len = head & 31u;
    if (len < 31) {
        if (b.size() - at < len) throw CgmrMalformed{"an element's length runs past the end of the file"};
        e.params.assign(b, at, len);
        at += len + (len % 2);
    } else {
        for (;;) {
            const unsigned w = word("a long element's partition word");
            const size_t n = w & 0x7fff;
            if (b.size() - at < n) throw CgmrMalformed{"a partition's length runs past the end of the file"};
            e.params.append(b, at, n);
            at += n;
            if (!(w & 0x8000)) {
                at += n % 2;
                break;
            }
            if (n % 2) throw CgmrMalformed{"a partition before the last has an odd length"};
        }
    }
    if (at > b.size()) throw CgmrMalformed{"the file ends inside an element's padding"};
    e.end = at;
    return e;
}

// An indexed colour as the COLOUR TABLE holds it (without an entry 0 the
// white paper, any other black); a direct colour (index -1) as it is.
void cgmr_resolve_colour(const CgmrState& s, int64_t index, uint8_t out[3]) {
    if (index < 0 || s.direct_colour) return;
    const auto it = s.colours.find(static_cast<uint64_t>(index));
    if (it != s.colours.end()) std::memcpy(out, it->second.data(), 3);
    else std::memset(out, index == 0 ? 255 : 0, 3);
}

// The primitives read are drawn with a pen: the line's, the edge's of
// closed figures, and the text's.  Each colour keeps its index (1 until a
// colour element gives another; -1 a direct colour), looked up when a
// primitive is drawn.
struct CgmrPen {
    PLOT_item_s line, edge, text, marker;
    int64_t line_index = 1, edge_index = 1, text_index = 1, marker_index = 1, fill_index = 1;
    bool edge_visible = false;
    // TEXT ALIGNMENT: where the text's point stands along it (0 its start,
    // 1 its end) and above its baseline (in character heights).
    double align = 0, raise = 0;
    int interior = 0;  // INTERIOR STYLE: 0 hollow, 1 solid, 2 pattern, 3 hatch, 4 empty, 5, 6
    uint8_t fill_rgb[3] = {0, 0, 0};  // FILL COLOUR
    int marker_type = 3;  // MARKER TYPE: 1 dot, 2 plus, 3 asterisk, 4 circle, 5 cross
    double marker_size = 1;  // MARKER SIZE: VDC (absolute) or a factor of the nominal size (scaled)
};

// The names of the primitives the reader does not read (it tells them).
std::string cgmr_primitive_name(int id) {
    switch (id) {
        case 6: return "APPEND TEXT";
        case 9: return "CELL ARRAY";  // of a form the reader lacks (cell_array)
        case 10: return "GENERALIZED DRAWING PRIMITIVE";
        case 20: return "CIRCULAR ARC CENTRE REVERSED";
        case 21: return "CONNECTING EDGE";
        case 22: return "HYPERBOLIC ARC";
        case 23: return "PARABOLIC ARC";
        case 24: return "NON-UNIFORM B-SPLINE";
        case 25: return "NON-UNIFORM RATIONAL B-SPLINE";
        case 27: return "POLYSYMBOL";
        case 28: return "BITONAL TILE";
        case 29: return "TILE";
        default: return "graphical element " + std::to_string(id);
    }
}

// Chord tolerance of curves read as polylines (sheet millimetres), and the
// most segments one curve becomes.
constexpr double kCgmrChord = 0.01;
constexpr int kCgmrMaxSegments = 1024;

int cgmr_segments(double radius, double sweep) {
    if (!(radius > kCgmrChord)) return 8;
    const double step = 2 * std::acos(1 - kCgmrChord / radius);
    const double n = std::ceil(std::fabs(sweep) / step);
    return static_cast<int>(std::min<double>(kCgmrMaxSegments, std::max(8.0, n)));
}

int cgmr_font_of_line_type(int type) {
    switch (type) {
        case 2: return 2;
        case 3: return 5;
        case 4: return 4;
        case 5: return 3;
        default: return PLOT_font_solid;
    }
}

class CgmrReader {
public:
    explicit CgmrReader(CGM_metafile_s* out) : m_(*out) {}

    void run() {
        const std::string& b = m_.bytes;
        size_t at = 0;
        CgmrElement first = cgmr_next_element(b, at);
        if (first.cls != 0 || first.id != 1) throw CgmrMalformed{"the file does not begin with BEGIN METAFILE"};
        {
            CgmrCursor c(first.params, s_);
            m_.name = c.left() ? c.str() : "";
        }
        at = first.end;
        m_.descriptor_begin = at;
        bool in_picture = false, ended = false;
        while (!ended) {
            if (at >= b.size()) throw CgmrMalformed{"the file ends before END METAFILE"};
            CgmrElement e = cgmr_next_element(b, at);
            at = e.end;
            if (e.cls == 0) {
                switch (e.id) {
                    case 2:  // END METAFILE
                        if (in_picture) throw CgmrMalformed{"END METAFILE inside a picture"};
                        if (m_.pictures.empty()) m_.descriptor_end = e.begin;
                        ended = true;
                        continue;
                    case 3: {  // BEGIN PICTURE
                        if (in_picture) throw CgmrMalformed{"BEGIN PICTURE inside a picture"};
                        if (m_.pictures.size() >= CGM_max_pictures)
                            throw CgmrMalformed{"more than " + std::to_string(CGM_max_pictures) + " pictures"};
                        if (m_.pictures.empty()) m_.descriptor_end = e.begin;
                        in_picture = true;
                        picture_state_ = s_;
                        pen_ = default_pen_;
                        CGM_picture_s p;
                        p.begin = e.begin;
                        CgmrCursor c(e.params, s_);
                        p.list.name = c.left() ? c.str() : "";
                        m_.pictures.push_back(std::move(p));
                        continue;
                    }
                    case 5:  // END PICTURE
                        if (!in_picture) throw CgmrMalformed{"END PICTURE outside a picture"};
                        in_picture = false;
                        m_.pictures.back().end = e.end;
                        place_on_page(m_.pictures.back().list);
                        s_ = picture_state_;  // a picture's settings end with it
                        continue;
                    case 1: throw CgmrMalformed{"BEGIN METAFILE twice"};
                    default: continue;
                }
            }
            apply(e, in_picture, 0);
        }
        if (at != b.size()) {
            // Bytes after END METAFILE: only padding may follow.
            for (size_t i = at; i < b.size(); ++i)
                if (b[i] != '\0') throw CgmrMalformed{"data after END METAFILE"};
        }
    }

private:
    void apply(const CgmrElement& e, bool in_picture, int depth) {
        CgmrCursor c(e.params, s_);
        if (e.cls == 1) {
            switch (e.id) {
                case 3: s_.vdc_real = c.e() == 1; return;
                case 4: s_.int_prec = precision(c.i()); return;
                case 5: s_.real = real_precision(c); return;
                case 6: s_.index_prec = precision(c.i()); return;
                case 7: s_.colour_prec = precision(c.i()); return;
                case 8: s_.colour_index_prec = precision(c.i()); return;
                case 10:
                    for (int k = 0; k < 3; ++k) s_.colour_min[k] = static_cast<double>(c.uint(s_.colour_prec));
                    for (int k = 0; k < 3; ++k) s_.colour_max[k] = static_cast<double>(c.uint(s_.colour_prec));
                    return;
                case 12: {  // METAFILE DEFAULTS REPLACEMENT: elements within
                    if (depth > 0) throw CgmrMalformed{"METAFILE DEFAULTS REPLACEMENT within itself"};
                    size_t at = 0;
                    while (at < e.params.size()) {
                        CgmrElement inner = cgmr_next_element(e.params, at);
                        at = inner.end;
                        if (inner.cls == 0) throw CgmrMalformed{"a delimiter in METAFILE DEFAULTS REPLACEMENT"};
                        if (inner.cls == 5) {  // an attribute: every picture's starting value
                            CgmrCursor ic(inner.params, s_);
                            attribute(inner.id, ic, default_pen_);
                            continue;
                        }
                        apply(inner, in_picture, depth + 1);
                    }
                    return;
                }
                case 14: {  // CHARACTER SET LIST: ISO 8859-1's right half, or a complete code
                    s_.charset = 0;
                    while (c.left() > 0) {
                        const int type = c.e();
                        const std::string tail = c.str();
                        if (type == 1 && tail == "A" && s_.charset == 0) s_.charset = 1;
                        if (type == 4 && (tail == "%G" || tail == "%/I" || tail == "%/G")) s_.charset = 2;
                    }
                    return;
                }
                default: return;
            }
        }
        if (e.cls == 2) {
            switch (e.id) {
                case 2: s_.direct_colour = c.e() == 1; return;
                case 1: {  // SCALING MODE: abstract (VDC as sheet millimetres) or metric
                    const int mode = c.e();
                    double factor = 1;
                    if (s_.real.floating) factor = c.r();
                    else if (c.left() == 4 || c.left() == 8) factor = c.real(CgmrRealPrecision{true, 0, c.left() == 4 ? 23 : 52});
                    else factor = c.r();
                    if (mode != 1) factor = 1;
                    if (!(factor >= 1e-9 && factor <= 1e9)) throw CgmrMalformed{"a metric scale factor out of range"};
                    s_.scale = factor;
                    return;
                }
                case 3: s_.absolute_width = c.e() == 0; return;
                case 4: s_.absolute_marker = c.e() == 0; return;
                case 5: s_.absolute_edge = c.e() == 0; return;
                case 6:  // VDC EXTENT: of the picture, or the default of the file's pictures
                    for (double& v : s_.extent) v = c.vdc_unscaled();
                    s_.extent_given = true;
                    return;
                default: return;
            }
        }
        if (e.cls == 3) {
            switch (e.id) {
                case 1: s_.vdc_int_prec = precision(c.i()); return;
                case 2: s_.vdc = real_precision(c); return;
                case 5:  // CLIP RECTANGLE
                    for (double& v : s_.clip) v = c.vdc();
                    s_.clip_given = true;
                    return;
                case 6: s_.clip_on = c.e() == 1; return;  // CLIP INDICATOR
                default: return;
            }
        }
        if (!in_picture) {
            if (e.cls == 4 || e.cls == 5) throw CgmrMalformed{"a graphical element outside a picture"};
            return;
        }
        if (e.cls == 5) attribute(e.id, c, pen_);
        if (e.cls == 4) primitive(e.id, c);
    }

    static int precision(int bits) {
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) throw CgmrMalformed{"a precision the reader lacks"};
        return bits;
    }
    static CgmrRealPrecision real_precision(CgmrCursor& c) {
        CgmrRealPrecision r;
        const int form = c.e();
        const int a = c.i(), b = c.i();  // at the integer precision in force
        r.floating = form == 0;
        r.whole = a;
        r.fraction = b;
        const bool ok = r.floating ? ((a == 9 && b == 23) || (a == 12 && b == 52))
                                   : ((a == 16 && b == 16) || (a == 32 && b == 32));
        if (!ok) throw CgmrMalformed{"a real precision the reader lacks"};
        return r;
    }

    void attribute(int id, CgmrCursor& c, CgmrPen& pen) {
        switch (id) {
            case 2: pen.line.font = cgmr_font_of_line_type(c.ix()); return;
            case 3: pen.line.line_width = s_.absolute_width ? c.vdc() : c.r() * 0.25; return;
            case 4: c.colour(pen.line.rgb, &pen.line_index); return;
            case 6: pen.marker_type = c.ix(); return;
            case 7: pen.marker_size = s_.absolute_marker ? c.vdc() : c.r(); return;
            case 8: c.colour(pen.marker.rgb, &pen.marker_index); return;
            case 14: c.colour(pen.text.rgb, &pen.text_index); return;
            case 15: pen.text.height = c.vdc(); return;
            case 16: {
                c.vdc(), c.vdc();
                const double bx = c.vdc(), by = c.vdc();
                pen.text.angle = std::atan2(by, bx);
                return;
            }
            case 27: pen.edge.font = cgmr_font_of_line_type(c.ix()); return;
            case 28: pen.edge.line_width = s_.absolute_edge ? c.vdc() : c.r() * 0.25; return;
            case 29: c.colour(pen.edge.rgb, &pen.edge_index); return;
            case 30: pen.edge_visible = c.e() == 1; return;
            case 18: {  // TEXT ALIGNMENT: horizontal, vertical, then the continuous values
                const int h = c.e(), v = c.e();
                const bool continuous = c.left() >= 2 * s_.real.bytes();
                const double ch = continuous ? c.r() : 0.0, cv = continuous ? c.r() : 0.0;
                pen.align = h == 2 ? 0.5 : h == 3 ? 1.0 : h == 4 ? ch : 0.0;
                // Top and bottom a quarter of the height beyond the cap line and the baseline.
                pen.raise = v == 1 ? 1.25 : v == 2 ? 1.0 : v == 3 ? 0.5 : v == 5 ? -0.25 : v == 6 ? -0.25 + 1.5 * cv : 0.0;
                return;
            }
            case 22: pen.interior = c.e(); return;
            case 23: c.colour(pen.fill_rgb, &pen.fill_index); return;
            case 34: {  // COLOUR TABLE: a starting index, then direct colours
                uint64_t index = c.uint(s_.colour_index_prec);
                const size_t each = 3 * static_cast<size_t>(s_.colour_prec / 8);
                while (c.left() >= each) {
                    std::array<uint8_t, 3> rgb{};
                    c.rgb(rgb.data());
                    s_.colours[index++] = rgb;
                }
                return;
            }
            // Text attributes the reader does not apply: told where they
            // differ from their defaults (other writers set them as they are).
            // (A value shorter than its precision, as some writers give it, is read past.)
            case 10:
                if (c.left() >= s_.real.bytes() && c.r() != 1.0) CGM_note_skipped(&m_, "CHARACTER EXPANSION FACTOR", 1);
                return;
            case 11:
                if (c.left() >= s_.real.bytes() && c.r() != 0.0) CGM_note_skipped(&m_, "CHARACTER SPACING", 1);
                return;
            case 17:
                if (c.left() >= 2 && c.e() != 0) CGM_note_skipped(&m_, "TEXT PATH", 1);
                return;
            case 19:
                if (c.left() >= static_cast<size_t>(s_.index_prec / 8) && c.ix() != 1)
                    CGM_note_skipped(&m_, "CHARACTER SET INDEX", 1);
                return;
            default: return;  // pens' looks of no weight (caps, joins) and what only a told style uses
        }
    }

    // The pen of a closed figure: its edge where the edge is visible, else
    // the line's (the library's own files before the edge was written).
    const PLOT_item_s& closed_pen() const { return pen_.edge_visible ? pen_.edge : pen_.line; }

    // Points a curve becomes count against a budget over the file.
    void spend_points(size_t n) {
        points_ += n;
        if (points_ > kMaxCurvePoints) throw CgmrMalformed{"curves of more than " + std::to_string(kMaxCurvePoints) + " points"};
    }

    void push_polyline(const PLOT_item_s& pen, std::vector<double> pts) {
        PLOT_item_s it = pen;
        it.kind = PLOT_item_polyline;
        it.points = std::move(pts);
        m_.pictures.back().list.items.push_back(std::move(it));
    }

    // A closed polyline dressed by the interior style.
    void push_closed(std::vector<double> pts) {
        PLOT_item_s it = closed_pen();
        it.kind = PLOT_item_polyline;
        it.points = std::move(pts);
        dress_closed(it, true);
        if (it.filled || it.outline) m_.pictures.back().list.items.push_back(std::move(it));
    }

    void push_arc(const PLOT_item_s& pen, double cx, double cy, double r, double a0, double a1) {
        if (!(r > 0)) throw CgmrMalformed{"an arc without a radius"};
        PLOT_item_s it = pen;
        it.kind = PLOT_item_arc;
        it.center[0] = cx;
        it.center[1] = cy;
        it.radius = r;
        it.start = a0;
        it.end = a1;
        while (it.end <= it.start) it.end += kCgmrTwoPi;
        m_.pictures.back().list.items.push_back(std::move(it));
    }

    // A marker's size in sheet millimetres: absolute, or the factor times
    // a nominal size of a hundredth of the picture's larger side.
    double marker_size() const {
        if (s_.absolute_marker) return std::fabs(pen_.marker_size);
        const double side = s_.extent_given ? std::max(std::fabs(s_.extent[2] - s_.extent[0]), std::fabs(s_.extent[3] - s_.extent[1]))
                                            : s_.vdc_real ? 1.0 : 32767.0;
        return std::fabs(pen_.marker_size) * side * s_.scale / 100;
    }
    // A marker centred on (x, y) of `size` across: a dot (a small circle), a
    // plus, an asterisk (a plus and a cross), a circle, a cross; another
    // type draws the asterisk.
    void push_marker(double x, double y, double size) {
        const double r = size > 0 && std::isfinite(size) ? size / 2 : kCgmrChord;
        const int type = pen_.marker_type;
        if (type == 1 || type == 4) {
            push_arc(pen_.marker, x, y, type == 1 ? r / 4 : r, 0, kCgmrTwoPi);
            return;
        }
        const double d = r * std::sqrt(0.5);
        if (type != 5) {
            push_polyline(pen_.marker, {x - r, y, x + r, y});
            push_polyline(pen_.marker, {x, y - r, x, y + r});
        }
        if (type != 2) {
            push_polyline(pen_.marker, {x - d, y - d, x + d, y + d});
            push_polyline(pen_.marker, {x - d, y + d, x + d, y - d});
        }
    }

    // Points as many as the element's length holds, each of `extra` bytes
    // more (POLYGON SET's edge flags); the count checked before any is read.
    size_t point_count(const CgmrCursor& c, size_t extra, size_t least) const {
        const size_t n = c.left() / (2 * c.vdc_bytes() + extra);
        if (n < least) throw CgmrMalformed{"a primitive of too few points"};
        return n;
    }

    // An ellipse's arc by its centre and conjugate diameter ends, from
    // parameter t0 over sweep, as a polyline within the chord tolerance.
    void push_ellipse(const PLOT_item_s& pen, const double c[2], const double p[2], const double q[2], double t0,
                      double sweep, int close) {
        const double ux = p[0] - c[0], uy = p[1] - c[1], vx = q[0] - c[0], vy = q[1] - c[1];
        const int n = cgmr_segments(std::max(std::hypot(ux, uy), std::hypot(vx, vy)), sweep);
        spend_points(static_cast<size_t>(n) + 3);
        std::vector<double> pts;
        pts.reserve(2 * (static_cast<size_t>(n) + 3));
        if (close == 0) pts.insert(pts.end(), {c[0], c[1]});
        for (int k = 0; k <= n; ++k) {
            const double t = t0 + sweep * k / n;
            pts.push_back(c[0] + ux * std::cos(t) + vx * std::sin(t));
            pts.push_back(c[1] + uy * std::cos(t) + vy * std::sin(t));
        }
        if (close >= 0) pts.insert(pts.end(), {pts[0], pts[1]});
        push_polyline(pen, std::move(pts));
    }

    // The chord (1) or pie (0) lines closing an arc.
    void push_closure(const PLOT_item_s& pen, double cx, double cy, double r, double a0, double a1, int close) {
        const double sx = cx + r * std::cos(a0), sy = cy + r * std::sin(a0);
        const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
        if (close == 1) push_polyline(pen, {ex, ey, sx, sy});
        else push_polyline(pen, {ex, ey, cx, cy, sx, sy});
    }

    void note_skipped(int id) { CGM_note_skipped(&m_, cgmr_primitive_name(id), 1); }

    // A CELL ARRAY of packed cells at a colour precision of 8 bits: direct
    // colour (each cell's components mapped by the colour value extent) or
    // indexed (0 the white paper, any other black), each row from a word
    // boundary, as a picture on the parallelogram of P, Q, R.  Another form
    // (run lengths, other precisions) is skipped and told.  The rows are
    // checked against the element's length before any is read; a picture
    // past the file's budget of cells (CGM_max_cells) is skipped and told.
    void cell_array(CgmrCursor& c) {
        double pqr[6];
        for (double& v : pqr) v = c.vdc();
        const int64_t nx = c.i(), ny = c.i();
        int precision = c.i();
        const int mode = c.e();
        if (nx < 1 || ny < 1) throw CgmrMalformed{"a cell array without cells"};
        if (precision == 0) precision = s_.direct_colour ? s_.colour_prec : s_.colour_index_prec;
        if (mode != 1 || precision != 8) {
            note_skipped(9);
            return;
        }
        const size_t cell = s_.direct_colour ? 3 : 1;
        const size_t row = static_cast<size_t>(nx) * cell + (static_cast<size_t>(nx) * cell) % 2;
        if (static_cast<size_t>(ny) > c.left() / row) throw CgmrMalformed{"a cell array longer than its element"};
        // Past the file's budget of cells a picture is skipped and told
        // (its rows lie within the element, checked above).
        if (static_cast<size_t>(nx) * static_cast<size_t>(ny) > CGM_max_cells - cells_) {
            note_skipped(9);
            return;
        }
        cells_ += static_cast<size_t>(nx) * static_cast<size_t>(ny);
        auto pic = std::make_shared<PLOT_picture_s>();
        pic->width = static_cast<int>(nx);
        pic->height = static_cast<int>(ny);
        pic->rgba.resize(static_cast<size_t>(nx) * static_cast<size_t>(ny) * 4);
        uint8_t* out = pic->rgba.data();
        for (int64_t y = 0; y < ny; ++y) {
            const auto* in = reinterpret_cast<const uint8_t*>(c.need(row));
            for (int64_t x = 0; x < nx; ++x, out += 4) {
                if (cell == 1) {
                    std::memset(out, in[x] == 0 ? 255 : 0, 3);
                } else {
                    for (int k = 0; k < 3; ++k) {
                        const double lo = s_.colour_min[k], hi = s_.colour_max[k];
                        const double t = hi > lo ? (in[3 * x + k] - lo) / (hi - lo) : 0.0;
                        out[k] = static_cast<uint8_t>(std::lround(std::min(1.0, std::max(0.0, t)) * 255));
                    }
                }
                out[3] = 255;
            }
        }
        PLOT_item_s it;
        it.kind = PLOT_item_image;
        it.points.assign(pqr, pqr + 6);
        it.picture = std::move(pic);
        m_.pictures.back().list.items.push_back(std::move(it));
    }

    // A primitive's items in the pen's colours as the colour table holds
    // them now, cut to the clip rectangle while clipping is on: a text is
    // kept whole when the point the file gives it (before its alignment)
    // lies inside the rectangle, and left out when it lies outside.
    void primitive(int id, CgmrCursor& c) {
        cgmr_resolve_colour(s_, pen_.line_index, pen_.line.rgb);
        cgmr_resolve_colour(s_, pen_.edge_index, pen_.edge.rgb);
        cgmr_resolve_colour(s_, pen_.text_index, pen_.text.rgb);
        cgmr_resolve_colour(s_, pen_.marker_index, pen_.marker.rgb);
        cgmr_resolve_colour(s_, pen_.fill_index, pen_.fill_rgb);
        std::vector<PLOT_item_s>& items = m_.pictures.back().list.items;
        const size_t from = items.size();
        primitive_items(id, c);
        if (!s_.clip_on || !s_.clip_given || items.size() == from) return;
        if ((id == 4 || id == 5) && items.size() == from + 1) {
            const double x0 = std::min(s_.clip[0], s_.clip[2]), x1 = std::max(s_.clip[0], s_.clip[2]);
            const double y0 = std::min(s_.clip[1], s_.clip[3]), y1 = std::max(s_.clip[1], s_.clip[3]);
            const bool inside = text_point_[0] >= x0 && text_point_[0] <= x1 && text_point_[1] >= y0 &&
                                text_point_[1] <= y1 && items.back().height <= std::max(x1 - x0, y1 - y0);
            if (!inside) items.pop_back();
            return;
        }
        PLOT_clip_items(items, from, s_.clip);
    }

    // A closed figure's interior by the INTERIOR STYLE: solid filled with
    // the fill colour (its outline drawn only where its edge is visible),
    // empty with no outline where its edge is not visible; hollow the
    // outline as before.  A pattern or hatch is drawn hollow and told.
    void dress_closed(PLOT_item_s& it, bool fillable) {
        const int style = pen_.interior;
        if (style == 1 && fillable) {
            it.filled = true;
            std::memcpy(it.fill_rgb, pen_.fill_rgb, 3);
            it.outline = pen_.edge_visible;
        } else if (style == 4) {
            it.outline = pen_.edge_visible;
        } else if (style != 0) {
            CGM_note_skipped(&m_, "INTERIOR STYLE " + std::to_string(style), 1);
        }
    }

    // A closed figure the reader draws as its outline only: an interior
    // other than hollow or empty is told.
    void tell_interior() {
        PLOT_item_s outline_only;
        dress_closed(outline_only, false);
    }

    void primitive_items(int id, CgmrCursor& c) {
        std::vector<PLOT_item_s>& items = m_.pictures.back().list.items;
        const bool read = (id >= 1 && id <= 5) || id == 9 || (id >= 7 && id <= 8) || (id >= 11 && id <= 19) ||
                          id == 26;
        if (!read) {
            note_skipped(id);
            return;
        }
        if (++items_ > CGM_max_items)
            throw CgmrMalformed{"more than " + std::to_string(CGM_max_items) + " graphical elements"};
        switch (id) {
            case 1: {  // POLYLINE: as many points as its length holds
                PLOT_item_s it = pen_.line;
                it.kind = PLOT_item_polyline;
                const size_t n = c.left() / (2 * c.vdc_bytes());
                if (n < 2) throw CgmrMalformed{"a polyline of fewer than two points"};
                it.points.reserve(2 * n);
                for (size_t k = 0; k < 2 * n; ++k) it.points.push_back(c.vdc());
                items.push_back(std::move(it));
                return;
            }
            case 5:  // RESTRICTED TEXT: the box's width and height, then as TEXT
                c.vdc(), c.vdc();
                [[fallthrough]];
            case 4: {  // TEXT
                PLOT_item_s it = pen_.text;
                it.kind = PLOT_item_text;
                it.position[0] = c.vdc();
                it.position[1] = c.vdc();
                text_point_[0] = it.position[0];
                text_point_[1] = it.position[1];
                c.e();
                it.text = cgmr_utf8(c.str(), s_.charset);
                // Aligned: the start moved back along the text and down.
                it.align = pen_.align;
                it.advance = PLOT_text_advance(it.text, it.height);
                const double along = it.align * it.advance, down = pen_.raise * it.height;
                it.position[0] -= along * std::cos(it.angle) - down * std::sin(it.angle);
                it.position[1] -= along * std::sin(it.angle) + down * std::cos(it.angle);
                items.push_back(std::move(it));
                return;
            }
            case 12: {  // CIRCLE
                PLOT_item_s it = closed_pen();
                it.kind = PLOT_item_arc;
                it.center[0] = c.vdc();
                it.center[1] = c.vdc();
                it.radius = c.vdc();
                it.start = 0;
                it.end = kCgmrTwoPi;
                if (!(it.radius > 0)) throw CgmrMalformed{"a circle without a radius"};
                dress_closed(it, true);
                if (it.filled || it.outline) items.push_back(std::move(it));
                return;
            }
            case 15:    // CIRCULAR ARC CENTRE
            case 16: {  // CIRCULAR ARC CENTRE CLOSE: and its pie (0) or chord (1) lines
                const double cx = c.vdc(), cy = c.vdc();
                const double sx = c.vdc(), sy = c.vdc(), ex = c.vdc(), ey = c.vdc();
                const double r = c.vdc();
                const double a0 = std::atan2(sy, sx), a1 = std::atan2(ey, ex);
                if (id == 15) {
                    push_arc(pen_.line, cx, cy, r, a0, a1);
                    return;
                }
                const int close = c.e();
                tell_interior();
                push_arc(closed_pen(), cx, cy, r, a0, a1);
                push_closure(closed_pen(), cx, cy, r, a0, a1, close);
                return;
            }
            case 9:  // CELL ARRAY
                cell_array(c);
                return;
            case 3: {  // POLYMARKER: each point's marker as its strokes
                const size_t n = point_count(c, 0, 1);
                spend_points(8 * n);
                // Each marker is up to four strokes, each an item of the
                // file's budget (the element counted one already).
                items_ += 4 * n - 1;
                if (items_ > CGM_max_items)
                    throw CgmrMalformed{"more than " + std::to_string(CGM_max_items) + " graphical elements"};
                const double size = marker_size();
                for (size_t k = 0; k < n; ++k) {
                    const double x = c.vdc(), y = c.vdc();
                    push_marker(x, y, size);
                }
                return;
            }
            case 2: {  // DISJOINT POLYLINE: its points in pairs, each a segment
                const size_t n = point_count(c, 0, 2) / 2;
                for (size_t k = 0; k < n; ++k) {
                    const double x0 = c.vdc(), y0 = c.vdc(), x1 = c.vdc(), y1 = c.vdc();
                    push_polyline(pen_.line, {x0, y0, x1, y1});
                }
                return;
            }
            case 7: {  // POLYGON: a closed polyline
                const size_t n = point_count(c, 0, 2);
                std::vector<double> pts;
                pts.reserve(2 * n + 2);
                for (size_t k = 0; k < 2 * n; ++k) pts.push_back(c.vdc());
                pts.insert(pts.end(), {pts[0], pts[1]});
                push_closed(std::move(pts));
                return;
            }
            case 8: {  // POLYGON SET: points with edge flags; a closing flag (2, 3) ends one polygon
                tell_interior();
                const size_t n = point_count(c, 2, 2);
                std::vector<double> pts;
                for (size_t k = 0; k < n; ++k) {
                    const double x = c.vdc(), y = c.vdc();
                    const int flag = c.e();
                    pts.insert(pts.end(), {x, y});
                    if (flag == 2 || flag == 3 || k + 1 == n) {
                        if (pts.size() >= 4) {
                            pts.insert(pts.end(), {pts[0], pts[1]});
                            push_polyline(closed_pen(), std::move(pts));
                        }
                        pts.clear();
                    }
                }
                return;
            }
            case 11: {  // RECTANGLE: two corners
                const double x0 = c.vdc(), y0 = c.vdc(), x1 = c.vdc(), y1 = c.vdc();
                push_closed({x0, y0, x1, y0, x1, y1, x0, y1, x0, y0});
                return;
            }
            case 13:    // CIRCULAR ARC 3 POINT: start, a point on the arc, end
            case 14: {  // CIRCULAR ARC 3 POINT CLOSE: and its pie (0) or chord (1) lines
                double p[6];
                for (double& v : p) v = c.vdc();
                const int close = id == 14 ? c.e() : -1;
                if (id == 14) tell_interior();
                const PLOT_item_s& pen = id == 14 ? closed_pen() : pen_.line;
                const double ax = p[2] - p[0], ay = p[3] - p[1], bx = p[4] - p[0], by = p[5] - p[1];
                const double d = 2 * (ax * by - ay * bx);
                const double scale = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)});
                if (!(std::fabs(d) > 1e-12 * scale * scale)) {  // collinear: the line through the points
                    push_polyline(pen, {p[0], p[1], p[2], p[3], p[4], p[5]});
                    if (close >= 0) push_polyline(pen, {p[4], p[5], p[0], p[1]});
                    return;
                }
                const double ux = (by * (ax * ax + ay * ay) - ay * (bx * bx + by * by)) / d;
                const double uy = (ax * (bx * bx + by * by) - bx * (ax * ax + ay * ay)) / d;
                const double cx = p[0] + ux, cy = p[1] + uy, r = std::hypot(ux, uy);
                double a0 = std::atan2(p[1] - cy, p[0] - cx), a1 = std::atan2(p[5] - cy, p[4] - cx);
                if (d < 0) std::swap(a0, a1);  // clockwise through the middle point: the same arc the other way
                push_arc(pen, cx, cy, r, a0, a1);
                if (close >= 0) push_closure(pen, cx, cy, r, a0, a1, close);
                return;
            }
            case 17:    // ELLIPSE: centre and the ends of two conjugate diameters
            case 18:    // ELLIPTICAL ARC: and start and end directions
            case 19: {  // ELLIPTICAL ARC CLOSE: and its pie (0) or chord (1) lines
                double ctr[2], p[2], q[2];
                ctr[0] = c.vdc(), ctr[1] = c.vdc(), p[0] = c.vdc(), p[1] = c.vdc(), q[0] = c.vdc(), q[1] = c.vdc();
                if (id != 18) tell_interior();
                if (id == 17) {
                    push_ellipse(closed_pen(), ctr, p, q, 0, kCgmrTwoPi, -1);
                    return;
                }
                const double d[4] = {c.vdc(), c.vdc(), c.vdc(), c.vdc()};
                const int close = id == 19 ? c.e() : -1;
                // A direction's parameter on the ellipse: d = a u + b v, t = atan2(b, a).
                const double ux = p[0] - ctr[0], uy = p[1] - ctr[1], vx = q[0] - ctr[0], vy = q[1] - ctr[1];
                const double det = ux * vy - uy * vx;
                if (!(std::fabs(det) > 0)) throw CgmrMalformed{"an ellipse without area"};
                auto param = [&](double dx, double dy) {
                    return std::atan2((ux * dy - uy * dx) / det, (dx * vy - dy * vx) / det);
                };
                const double t0 = param(d[0], d[1]);
                double t1 = param(d[2], d[3]);
                while (t1 <= t0) t1 += kCgmrTwoPi;
                push_ellipse(id == 19 ? closed_pen() : pen_.line, ctr, p, q, t0, t1 - t0, close);
                return;
            }
            case 26: {  // POLYBEZIER: discontinuous (1) four points a curve, continuous (2) three after the first
                const int continuity = c.e();
                const size_t n = point_count(c, 0, 4);
                std::vector<double> cp;
                cp.reserve(2 * n);
                for (size_t k = 0; k < 2 * n; ++k) cp.push_back(c.vdc());
                const size_t stride = continuity == 2 ? 3 : 4;
                std::vector<double> pts;
                for (size_t at = 0; at + 3 < n; at += stride) {
                    const double* b = &cp[2 * at];
                    // Segments so that the curve stays within the chord tolerance of its chords.
                    const double dd = std::max(std::hypot(b[0] - 2 * b[2] + b[4], b[1] - 2 * b[3] + b[5]),
                                               std::hypot(b[2] - 2 * b[4] + b[6], b[3] - 2 * b[5] + b[7]));
                    const int segs = static_cast<int>(
                        std::min<double>(kCgmrMaxSegments, std::max(1.0, std::ceil(std::sqrt(0.75 * dd / kCgmrChord)))));
                    spend_points(static_cast<size_t>(segs) + 1);
                    if (continuity != 2 && !pts.empty()) {
                        push_polyline(pen_.line, std::move(pts));
                        pts.clear();
                    }
                    for (int k = pts.empty() ? 0 : 1; k <= segs; ++k) {
                        const double t = static_cast<double>(k) / segs, s = 1 - t;
                        const double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
                        pts.push_back(w0 * b[0] + w1 * b[2] + w2 * b[4] + w3 * b[6]);
                        pts.push_back(w0 * b[1] + w1 * b[3] + w2 * b[5] + w3 * b[7]);
                    }
                }
                if (pts.size() >= 4) push_polyline(pen_.line, std::move(pts));
                return;
            }
            default: return;
        }
    }

    // The picture's page: the VDC extent's size, its first corner at the
    // page's lower left and its second at the upper right (an extent whose
    // second corner lies left of or below its first turns the picture over
    // that way).  An extent without width or height, or of a size no page
    // can have, is refused.
    void place_on_page(PLOT_display_list_s& l) const {
        double e[4];
        if (s_.extent_given) {
            std::copy(s_.extent, s_.extent + 4, e);
        } else {
            const double corner = s_.vdc_real ? 1.0 : 32767.0;  // scaled below
            e[0] = e[1] = 0;
            e[2] = e[3] = corner;
        }
        for (double& v : e) {
            v *= s_.scale;
            if (!std::isfinite(v)) throw CgmrMalformed{"a VDC extent that no page can have"};
        }
        l.width = std::fabs(e[2] - e[0]);
        l.height = std::fabs(e[3] - e[1]);
        if (!PLOT_page_size_ok(l.width, l.height)) throw CgmrMalformed{"a VDC extent that no page can have"};
        const double sx = e[2] >= e[0] ? 1 : -1, sy = e[3] >= e[1] ? 1 : -1;
        if (e[0] == 0 && e[1] == 0 && sx > 0 && sy > 0) return;
        auto map = [&](double& x, double& y) {
            x = (x - e[0]) * sx;
            y = (y - e[1]) * sy;
            if (!std::isfinite(x) || !std::isfinite(y)) throw CgmrMalformed{"a point too far from the VDC extent"};
        };
        // A direction's angle under the turn.
        auto turn = [&](double a) {
            if (sx < 0) a = kCgmrTwoPi / 2 - a;
            if (sy < 0) a = -a;
            return a;
        };
        for (PLOT_item_s& it : l.items) {
            for (size_t i = 0; i + 1 < it.points.size(); i += 2) map(it.points[i], it.points[i + 1]);
            map(it.center[0], it.center[1]);
            map(it.position[0], it.position[1]);
            it.angle = turn(it.angle);
            if (it.kind != PLOT_item_arc) continue;
            // Turned over once, an arc runs the other way: it starts at its end.
            const double sweep = it.end - it.start;
            it.start = turn(sx * sy < 0 ? it.end : it.start);
            it.end = it.start + sweep;
        }
    }

    CGM_metafile_s& m_;
    size_t items_ = 0;
    static constexpr size_t kMaxCurvePoints = 4000000;
    size_t points_ = 0;
    size_t cells_ = 0;
    CgmrState s_, picture_state_;
    CgmrPen pen_, default_pen_;
    double text_point_[2] = {0, 0};  // the last text's point, before its alignment
};

}  // namespace

int CGM_decode(std::string bytes, CGM_metafile_s* out, std::string* why) {
    CGM_metafile_s m;
    m.bytes = std::move(bytes);
    try {
        CgmrReader(&m).run();
    } catch (const CgmrMalformed& x) {
        if (why) *why = x.why;
        return CGM_ERR_bad_file;
    }
    if (!m.skipped.empty()) HOST_log_printf("metafile \"%s\": %s\n", m.name.c_str(), CGM_skipped_text(m).c_str());
    *out = std::move(m);
    return 0;
}

int CGM_read_file(const std::string& path, CGM_metafile_s* out, std::string* why) {
    std::string bytes;
    switch (PLOT_read_bounded_file(path, CGM_max_file_bytes, &bytes)) {
        case PLOT_read_ok: return CGM_decode(std::move(bytes), out, why);
        case PLOT_read_not_found:
            if (why) *why = path + " does not exist";
            return CGM_ERR_not_found;
        case PLOT_read_too_large:
            if (why) *why = path + " is too large";
            return CGM_ERR_bad_file;
        default:
            if (why) *why = path + " is no regular file that can be read";
            return CGM_ERR_not_regular;
    }
}

void CGM_note_skipped(CGM_metafile_s* metafile, const std::string& name, size_t n) {
    auto& skipped = metafile->skipped;
    auto at = std::find_if(skipped.begin(), skipped.end(), [&](const auto& k) { return k.first == name; });
    if (at == skipped.end()) skipped.emplace_back(name, n);
    else at->second += n;
}

std::string CGM_skipped_text(const CGM_metafile_s& metafile) {
    std::string out;
    for (const auto& k : metafile.skipped)
        out += (out.empty() ? "" : ", ") + k.first + " x" + std::to_string(k.second);
    return out.empty() ? out : "elements not read: " + out;
}

std::string CGM_picture_file(const CGM_metafile_s& metafile, size_t i) {
    const CGM_picture_s& p = metafile.pictures.at(i);
    std::string out = CGM_begin_metafile(metafile.name);
    out.append(metafile.bytes, metafile.descriptor_begin, metafile.descriptor_end - metafile.descriptor_begin);
    out.append(metafile.bytes, p.begin, p.end - p.begin);
    out += CGM_end_metafile();
    return out;
}
