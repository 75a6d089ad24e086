// The metafile reader (cgm.h): bounded reads of the binary encoding.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/cgm/cgm.h"
#include "host/cgm/cgm_internal.h"
#include "host/plot/bounded_read.h"
#include "host/plot/page_bounds.h"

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
    double extent[4] = {0, 0, 0, 0};
};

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
    double vdc() { return s_.vdc_real ? real(s_.vdc) : static_cast<double>(sint(s_.vdc_int_prec)); }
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
    // A colour by the selection mode: direct, or an index (0 white paper,
    // any other black).
    void colour(uint8_t out[3]) {
        if (s_.direct_colour) return rgb(out);
        const uint64_t index = uint(s_.colour_index_prec);
        std::memset(out, index == 0 ? 255 : 0, 3);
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
                        line_ = PLOT_item_s();
                        text_ = PLOT_item_s();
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
                        apply(inner, in_picture, depth + 1);
                    }
                    return;
                }
                default: return;
            }
        }
        if (e.cls == 2) {
            switch (e.id) {
                case 2: s_.direct_colour = c.e() == 1; return;
                case 3: s_.absolute_width = c.e() == 0; return;
                case 6:  // VDC EXTENT: of the picture, or the default of the file's pictures
                    for (double& v : s_.extent) v = c.vdc();
                    s_.extent_given = true;
                    return;
                default: return;
            }
        }
        if (e.cls == 3) {
            switch (e.id) {
                case 1: s_.vdc_int_prec = precision(c.i()); return;
                case 2: s_.vdc = real_precision(c); return;
                default: return;
            }
        }
        if (!in_picture) {
            if (e.cls == 4 || e.cls == 5) throw CgmrMalformed{"a graphical element outside a picture"};
            return;
        }
        if (e.cls == 5) attribute(e.id, c);
        if (e.cls == 4) primitive(e.id, c);
    }

    static int precision(int bits) {
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) throw CgmrMalformed{"a precision the reader lacks"};
        return bits;
    }
    static CgmrRealPrecision real_precision(CgmrCursor& c) {
        CgmrRealPrecision r;
        const int form = c.e();
        const int a = static_cast<int>(c.sint(16)), b = static_cast<int>(c.sint(16));
        r.floating = form == 0;
        r.whole = a;
        r.fraction = b;
        const bool ok = r.floating ? ((a == 9 && b == 23) || (a == 12 && b == 52))
                                   : ((a == 16 && b == 16) || (a == 32 && b == 32));
        if (!ok) throw CgmrMalformed{"a real precision the reader lacks"};
        return r;
    }

    void attribute(int id, CgmrCursor& c) {
        switch (id) {
            case 2: line_.font = cgmr_font_of_line_type(c.ix()); return;
            case 3: line_.line_width = s_.absolute_width ? c.vdc() : c.r() * 0.25; return;
            case 4: c.colour(line_.rgb); return;
            case 14: c.colour(text_.rgb); return;
            case 15: text_.height = c.vdc(); return;
            case 16: {
                c.vdc(), c.vdc();
                const double bx = c.vdc(), by = c.vdc();
                text_.angle = std::atan2(by, bx);
                return;
            }
            default: return;
        }
    }

    void primitive(int id, CgmrCursor& c) {
        std::vector<PLOT_item_s>& items = m_.pictures.back().list.items;
        if ((id == 1 || id == 4 || id == 5 || id == 12 || id == 15) && ++items_ > CGM_max_items)
            throw CgmrMalformed{"more than " + std::to_string(CGM_max_items) + " graphical elements"};
        switch (id) {
            case 1: {  // POLYLINE: as many points as its length holds
                PLOT_item_s it = line_;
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
                PLOT_item_s it = text_;
                it.kind = PLOT_item_text;
                it.position[0] = c.vdc();
                it.position[1] = c.vdc();
                c.e();
                it.text = c.str();
                items.push_back(std::move(it));
                return;
            }
            case 12: {  // CIRCLE
                PLOT_item_s it = line_;
                it.kind = PLOT_item_arc;
                it.center[0] = c.vdc();
                it.center[1] = c.vdc();
                it.radius = c.vdc();
                it.start = 0;
                it.end = kCgmrTwoPi;
                if (!(it.radius > 0)) throw CgmrMalformed{"a circle without a radius"};
                items.push_back(std::move(it));
                return;
            }
            case 15: {  // CIRCULAR ARC CENTRE
                PLOT_item_s it = line_;
                it.kind = PLOT_item_arc;
                it.center[0] = c.vdc();
                it.center[1] = c.vdc();
                const double sx = c.vdc(), sy = c.vdc(), ex = c.vdc(), ey = c.vdc();
                it.radius = c.vdc();
                if (!(it.radius > 0)) throw CgmrMalformed{"an arc without a radius"};
                it.start = std::atan2(sy, sx);
                it.end = std::atan2(ey, ex);
                while (it.end <= it.start) it.end += kCgmrTwoPi;
                items.push_back(std::move(it));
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
            const double corner = s_.vdc_real ? 1.0 : 32767.0;
            e[0] = e[1] = 0;
            e[2] = e[3] = corner;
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
    CgmrState s_, picture_state_;
    PLOT_item_s line_, text_;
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

std::string CGM_picture_file(const CGM_metafile_s& metafile, size_t i) {
    const CGM_picture_s& p = metafile.pictures.at(i);
    std::string out = CGM_begin_metafile(metafile.name);
    out.append(metafile.bytes, metafile.descriptor_begin, metafile.descriptor_end - metafile.descriptor_begin);
    out.append(metafile.bytes, p.begin, p.end - p.begin);
    out += CGM_end_metafile();
    return out;
}
