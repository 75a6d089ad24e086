// The symbols' strokes (sheet_glyphs.h).
#include "host/drafting/sheet_glyphs.h"

#include <cmath>
#include <map>

namespace {

constexpr double kSglPi = 3.14159265358979323846;
constexpr double kSglCell = 5.0 / 7.0;     // a cell's width
constexpr double kSglMid = kSglCell / 2;  // its middle

SGL_part_s sgl_line(std::vector<double> points) {
    SGL_part_s p;
    p.points = std::move(points);
    return p;
}

SGL_part_s sgl_circle(double cx, double cy, double r) {
    SGL_part_s p;
    p.arc = true;
    p.center[0] = cx;
    p.center[1] = cy;
    p.radius = r;
    p.end = 2 * kSglPi;
    return p;
}

// An "S" in the box x0..x1, y0..y1: two bowls, the upper turning
// counter-clockwise from its upper right, the lower clockwise to its lower left.
SGL_part_s sgl_s(double x0, double y0, double x1, double y1) {
    const double xm = (x0 + x1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 4;
    std::vector<double> pts;
    constexpr int n = 10;
    for (int i = 0; i <= n; ++i) {
        const double t = (30.0 + 240.0 * i / n) * kSglPi / 180;
        pts.push_back(xm + rx * std::cos(t));
        pts.push_back(y1 - ry + ry * std::sin(t));
    }
    for (int i = 1; i <= n; ++i) {
        const double t = (90.0 - 240.0 * i / n) * kSglPi / 180;
        pts.push_back(xm + rx * std::cos(t));
        pts.push_back(y0 + ry + ry * std::sin(t));
    }
    return sgl_line(std::move(pts));
}

// A capital of a symbol in the box l..r, b..t (the strokes of M, L, P, T,
// U, E, F; S as above).
void sgl_letter(char c, double l, double b, double r, double t, std::vector<SGL_part_s>* out) {
    const double m = (l + r) / 2, h = (b + t) / 2;
    switch (c) {
        case 'M': out->push_back(sgl_line({l, b, l, t, m, h, r, t, r, b})); break;
        case 'L': out->push_back(sgl_line({l, t, l, b, r, b})); break;
        case 'P': out->push_back(sgl_line({l, b, l, t, r, t, r, h, l, h})); break;
        case 'T':
            out->push_back(sgl_line({l, t, r, t}));
            out->push_back(sgl_line({m, t, m, b}));
            break;
        case 'U': out->push_back(sgl_line({l, t, l, b, r, b, r, t})); break;
        case 'E':
        case 'F':
            out->push_back(c == 'E' ? sgl_line({r, t, l, t, l, b, r, b}) : sgl_line({r, t, l, t, l, b}));
            out->push_back(sgl_line({l, h, r - (r - l) / 5, h}));
            break;
        case 'S': out->push_back(sgl_s(l, b, r, t)); break;
        default: break;
    }
}

// A modifier: its letters in a circle round the cell's middle.
std::vector<SGL_part_s> sgl_circled(const char* letters) {
    std::vector<SGL_part_s> g{sgl_circle(kSglMid, 0.5, 0.42)};
    const int n = letters[1] ? 2 : 1;
    const double w = n == 1 ? 0.36 : 0.2, gap = 0.04, total = n * w + (n - 1) * gap;
    for (int i = 0; i < n; ++i) {
        const double l = kSglMid - total / 2 + i * (w + gap);
        sgl_letter(letters[i], l, 0.3, l + w, 0.7, &g);
    }
    return g;
}

std::map<int, std::vector<SGL_part_s>> sgl_make() {
    std::map<int, std::vector<SGL_part_s>> g;
    // 24 spherical diameter: an S and a diameter sign, half a cell each.
    g[24] = {sgl_s(0.02, 0.05, 0.30, 0.7), sgl_circle(0.53, 0.375, 0.16), sgl_line({0.36, 0.06, 0.70, 0.69})};
    // 25 counterbore: a box open at its top.
    g[25] = {sgl_line({0.07, 0.75, 0.07, 0.1, 0.64, 0.1, 0.64, 0.75})};
    // 26 countersink: a vee.
    g[26] = {sgl_line({0.04, 0.75, kSglMid, 0.1, 0.67, 0.75})};
    // 27 depth: an arrow down onto a bar.
    g[27] = {sgl_line({kSglMid, 1.0, kSglMid, 0.1}), sgl_line({0.17, 0.42, kSglMid, 0.1, 0.54, 0.42}),
             sgl_line({0.07, 0.1, 0.64, 0.1})};
    // 28 square.
    g[28] = {sgl_line({0.07, 0.05, 0.64, 0.05, 0.64, 0.62, 0.07, 0.62, 0.07, 0.05})};
    // 31 slope: a right triangle rising to the right.
    g[31] = {sgl_line({0.02, 0.15, 0.69, 0.15, 0.69, 0.6, 0.02, 0.15})};
    // 87 conical taper: a cone on its side.
    g[87] = {sgl_line({0.04, 0.2, 0.67, 0.38, 0.67, 0.62, 0.04, 0.8, 0.04, 0.2})};
    // The modifiers in their circles.
    g[55] = sgl_circled("ST");
    g[56] = sgl_circled("F");
    g[58] = sgl_circled("E");
    g[71] = sgl_circled("M");
    g[80] = sgl_circled("L");
    g[81] = sgl_circled("P");
    g[86] = sgl_circled("T");
    g[89] = sgl_circled("U");
    return g;
}

}  // namespace

const std::vector<SGL_part_s>& SGL_glyph_of(int token_type) {
    static const std::map<int, std::vector<SGL_part_s>> glyphs = sgl_make();
    static const std::vector<SGL_part_s> none;
    const auto it = glyphs.find(token_type);
    return it == glyphs.end() ? none : it->second;
}
