// The pieces the sheet walk draws with (sheet_pieces.h).
#include "host/drafting/sheet_pieces.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPiecesPi = 3.14159265358979323846;
}  // namespace

void SanFrame::to_sheet(const double q[3], double sheet[2]) const {
    if (view_coords) {
        double xy[2] = {q[0], q[1]};
        map515(view, xy, sheet);
        return;
    }
    double p[3];
    for (int j = 0; j < 3; ++j) p[j] = rows[j] * q[0] + rows[3 + j] * q[1] + rows[6 + j] * q[2];
    abs_to_sheet(p, sheet);
}

void SanFrame::abs_to_sheet(const double p[3], double sheet[2]) const {
    if (member) {
        MAP_model_to_drawing(view, p, sheet);
    } else {
        sheet[0] = p[0];
        sheet[1] = p[1];
    }
}

SanLooks san_looks_at(const ANN_settings& s, int slot) {
    auto at = [&](int i, int dflt) { return i < static_cast<int>(s.ints.size()) ? s.ints[i] : dflt; };
    return {at(slot, 7), at(slot + 1, 1), std::max(0, at(slot + 2, 1) - 1)};
}

DRAW_sheet_annotation_s san_piece(tag_t annotation, int kind, const SanLooks& l) {
    DRAW_sheet_annotation_s s{};
    s.annotation = annotation;
    s.kind = kind;
    s.color = l.color;
    s.font = l.font;
    s.width = l.width;
    return s;
}

void san_add_line(std::vector<DRAW_sheet_annotation_s>& out, tag_t a, const SanLooks& l, const SanFrame& f,
              const double q0[3], const double q1[3]) {
    DRAW_sheet_annotation_s s = san_piece(a, DRAW_annot_line, l);
    f.to_sheet(q0, s.segment);
    f.to_sheet(q1, s.segment + 2);
    out.push_back(std::move(s));
}

// An arc of the plane: a sheet arc when the sheet shows it round (its
// radius vectors stay equal and square), else segments.
void san_add_arc(std::vector<DRAW_sheet_annotation_s>& out, tag_t a, const SanLooks& l, const SanFrame& f,
             const double c[3], double r, double a0, double a1) {
    if (!(r > 0) || !std::isfinite(r)) return;
    auto at = [&](double t, double q[3]) {
        q[0] = c[0] + r * std::cos(t);
        q[1] = c[1] + r * std::sin(t);
        q[2] = c[2];
    };
    double qc[3] = {c[0], c[1], c[2]}, qu[3] = {c[0] + r, c[1], c[2]}, qv[3] = {c[0], c[1] + r, c[2]};
    double sc[2], su[2], sv[2];
    f.to_sheet(qc, sc);
    f.to_sheet(qu, su);
    f.to_sheet(qv, sv);
    const double u[2] = {su[0] - sc[0], su[1] - sc[1]}, v[2] = {sv[0] - sc[0], sv[1] - sc[1]};
    const double ru = std::hypot(u[0], u[1]), rv = std::hypot(v[0], v[1]);
    const double cross = u[0] * v[1] - u[1] * v[0], dot = u[0] * v[0] + u[1] * v[1];
    if (ru > 0 && std::fabs(ru - rv) <= 1e-9 * ru && std::fabs(dot) <= 1e-9 * ru * ru) {
        DRAW_sheet_annotation_s s = san_piece(a, DRAW_annot_arc, l);
        s.center[0] = sc[0];
        s.center[1] = sc[1];
        s.radius = ru;
        const double base = std::atan2(u[1], u[0]);
        const double sweep = a1 - a0;
        if (cross > 0) {
            s.start = base + a0;
        } else {  // the sheet sees the plane from behind: the arc turns the other way
            s.start = base - a1;
        }
        s.end = s.start + sweep;
        out.push_back(std::move(s));
        return;
    }
    const int n = 64;
    double p0[3], p1[3];
    at(a0, p0);
    for (int i = 1; i <= n; ++i) {
        at(a0 + (a1 - a0) * i / n, p1);
        san_add_line(out, a, l, f, p0, p1);
        std::copy(p1, p1 + 3, p0);
    }
}

// The arrowhead of a record by its arrow type (the settings' first type
// for a record at a block's start, the second at its end): 2 open, two
// strokes back from its tip; 4 a dot of the dot diameter; 5 and types
// below 1 none; the filled kinds 1, 8, 9, 10, 13 a closed triangle filled
// with strokes from the tip; any other type the closed triangle.
void san_add_arrowhead(std::vector<DRAW_sheet_annotation_s>& out, tag_t a, const SanLooks& l, const SanFrame& f,
                   const ANN_component_data_s& d, double length, double included_deg, int type, double dot) {
    if (d.data_kind != 1 && d.data_kind != 2) return;
    if (type < 1 || type == 5) return;
    const double n = std::hypot(d.direction[0], d.direction[1]);
    if (!(n > 0) || !(length > 0)) return;
    if (type == 4) {
        san_add_arc(out, a, l, f, d.anchor, (dot > 0 ? dot : 1) / 2, 0, 2 * kPiecesPi);
        return;
    }
    const double dx = d.direction[0] / n, dy = d.direction[1] / n;
    const double h = included_deg * kPiecesPi / 360.0;
    double side[2][3];
    for (int k = 0; k < 2; ++k) {
        const double sgn = k == 0 ? 1.0 : -1.0;
        const double c = std::cos(sgn * h), s = std::sin(sgn * h);
        const double wx = dx * c - dy * s, wy = dx * s + dy * c;
        side[k][0] = d.anchor[0] - length * wx;
        side[k][1] = d.anchor[1] - length * wy;
        side[k][2] = d.anchor[2];
        san_add_line(out, a, l, f, d.anchor, side[k]);
    }
    if (type == 2) return;
    san_add_line(out, a, l, f, side[0], side[1]);
    if (type != 1 && type != 8 && type != 9 && type != 10 && type != 13) return;
    constexpr int kFill = 6;
    for (int i = 1; i < kFill; ++i) {
        const double t = static_cast<double>(i) / kFill;
        const double at[3] = {side[0][0] + t * (side[1][0] - side[0][0]), side[0][1] + t * (side[1][1] - side[0][1]),
                              d.anchor[2]};
        san_add_line(out, a, l, f, d.anchor, at);
    }
}
