// Fitting lines and arcs to a curve (line_arc_fit.h).
#include "host/kernel/line_arc_fit.h"

#include <algorithm>
#include <cmath>

namespace KN {

namespace {

// Points checked inside each piece's stretch.
constexpr int kLineArcFitSamples = 32;
// Halvings before a stretch is taken as a line whatever it deviates.
constexpr int kLineArcFitDepth = 24;
// Stretches a fit of one curve may look at: past them the fit fails (the
// depth alone would allow 2^24 pieces).
constexpr size_t kLineArcFitStretches = size_t(1) << 16;

double line_arc_fit_dist(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Distance of p from the segment ab.
double line_arc_fit_to_segment(const double p[3], const double a[3], const double b[3]) {
    double ab[3], ap[3];
    for (int i = 0; i < 3; ++i) {
        ab[i] = b[i] - a[i];
        ap[i] = p[i] - a[i];
    }
    const double len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
    double t = len2 > 0 ? (ab[0] * ap[0] + ab[1] * ap[1] + ab[2] * ap[2]) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double q[3] = {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]};
    return line_arc_fit_dist(p, q);
}

// The angle of p about the circle (centre c, normal n) from the direction
// of `from`, counter-clockwise about n, in [0, 2 pi).
double line_arc_fit_angle(const double p[3], const double c[3], const double n[3], const double from[3]) {
    double u[3], v[3];
    for (int i = 0; i < 3; ++i) u[i] = from[i] - c[i];
    // v = n x u
    v[0] = n[1] * u[2] - n[2] * u[1];
    v[1] = n[2] * u[0] - n[0] * u[2];
    v[2] = n[0] * u[1] - n[1] * u[0];
    double d[3];
    for (int i = 0; i < 3; ++i) d[i] = p[i] - c[i];
    const double x = u[0] * d[0] + u[1] * d[1] + u[2] * d[2];
    const double y = v[0] * d[0] + v[1] * d[1] + v[2] * d[2];
    double a = std::atan2(y, x);
    if (a < 0) a += 2 * M_PI;
    return a;
}

struct LineArcFit {
    const Curve& curve;
    double tolerance;
    bool lines_only;
    std::vector<LineArcPiece> out;
    std::vector<Range> ranges;  // each piece's stretch of the curve
    size_t stretches = 0;       // looked at so far
    bool over = false;          // past kLineArcFitStretches: no fit

    void at(double t, double p[3]) const { evaluate(curve, t, 0, p); }

    bool line_fits(double t0, double t1, const double a[3], const double b[3]) const {
        for (int k = 1; k < kLineArcFitSamples; ++k) {
            double p[3];
            at(t0 + (t1 - t0) * k / kLineArcFitSamples, p);
            if (line_arc_fit_to_segment(p, a, b) > tolerance) return false;
        }
        return line_arc_fit_dist(a, b) > tolerance;
    }

    // The arc from a through m to b: every point near the circle, on its
    // plane, and running from a to b the way m does.
    bool arc_fits(double t0, double t1, const double a[3], const double m[3], const double b[3]) const {
        double c[3], n[3], r = 0;
        if (!circle_through(a, m, b, c, n, &r)) return false;
        const double end = line_arc_fit_angle(b, c, n, a);
        double last = 0;
        for (int k = 1; k < kLineArcFitSamples; ++k) {
            double p[3];
            at(t0 + (t1 - t0) * k / kLineArcFitSamples, p);
            double d[3];
            for (int i = 0; i < 3; ++i) d[i] = p[i] - c[i];
            const double off = d[0] * n[0] + d[1] * n[1] + d[2] * n[2];
            const double in_plane = std::sqrt(std::max(0.0, d[0] * d[0] + d[1] * d[1] + d[2] * d[2] - off * off));
            if (std::fabs(off) > tolerance || std::fabs(in_plane - r) > tolerance) return false;
            const double angle = line_arc_fit_angle(p, c, n, a);
            if (angle + 1e-9 < last || angle > end + 1e-9) return false;
            last = angle;
        }
        return true;
    }

    void keep(const LineArcPiece& piece, double t0, double t1) {
        out.push_back(piece);
        ranges.push_back({t0, t1});
    }

    // The line or arc over [t0, t1] when one holds the whole stretch.
    bool one_piece(double t0, double t1, LineArcPiece* piece) const {
        double a[3], m[3], b[3];
        at(t0, a);
        at(0.5 * (t0 + t1), m);
        at(t1, b);
        std::copy(a, a + 3, piece->start);
        std::copy(m, m + 3, piece->middle);
        std::copy(b, b + 3, piece->end);
        piece->arc = false;
        if (line_fits(t0, t1, a, b)) return true;
        piece->arc = !lines_only && arc_fits(t0, t1, a, m, b);
        return piece->arc;
    }

    // Neighbouring pieces joined while one line or arc holds both.
    void join() {
        std::vector<LineArcPiece> joined;
        std::vector<Range> spans;
        for (size_t i = 0; i < out.size(); ++i) {
            LineArcPiece both;
            if (!joined.empty() && spans.back().end == ranges[i].start &&
                one_piece(spans.back().start, ranges[i].end, &both)) {
                joined.back() = both;
                spans.back().end = ranges[i].end;
                continue;
            }
            joined.push_back(out[i]);
            spans.push_back(ranges[i]);
        }
        out = std::move(joined);
        ranges = std::move(spans);
    }

    // Whether every point of the stretch lies within the tolerance of its
    // start: no line (longer than the tolerance) can stand for it, nor for
    // any part of it.
    bool within_tolerance(double t0, double t1, const double a[3]) const {
        for (int k = 1; k <= kLineArcFitSamples; ++k) {
            double p[3];
            at(t0 + (t1 - t0) * k / kLineArcFitSamples, p);
            if (line_arc_fit_dist(p, a) > tolerance) return false;
        }
        return true;
    }

    void fit(double t0, double t1, int depth) {
        if (over) return;
        if (++stretches > kLineArcFitStretches) {
            over = true;
            return;
        }
        double a[3], m[3], b[3];
        at(t0, a);
        at(0.5 * (t0 + t1), m);
        at(t1, b);
        LineArcPiece piece;
        std::copy(a, a + 3, piece.start);
        std::copy(m, m + 3, piece.middle);
        std::copy(b, b + 3, piece.end);
        if (line_fits(t0, t1, a, b)) {
            keep(piece, t0, t1);
            return;
        }
        if (!lines_only && arc_fits(t0, t1, a, m, b)) {
            piece.arc = true;
            keep(piece, t0, t1);
            return;
        }
        if (depth >= kLineArcFitDepth || within_tolerance(t0, t1, a)) {
            if (line_arc_fit_dist(a, b) > tolerance) keep(piece, t0, t1);
            return;
        }
        const double mid = 0.5 * (t0 + t1);
        fit(t0, mid, depth + 1);
        fit(mid, t1, depth + 1);
    }
};

}  // namespace

bool circle_through(const double a[3], const double b[3], const double c[3], double centre[3], double normal[3],
                    double* radius) {
    double u[3], v[3];
    for (int i = 0; i < 3; ++i) {
        u[i] = b[i] - a[i];
        v[i] = c[i] - a[i];
    }
    double w[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double w2 = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
    const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2], vv = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (w2 <= 1e-18 * uu * vv || w2 == 0) return false;
    // centre = a + (|u|^2 (v x w) + |v|^2 (w x u)) / (2 |w|^2)
    const double vxw[3] = {v[1] * w[2] - v[2] * w[1], v[2] * w[0] - v[0] * w[2], v[0] * w[1] - v[1] * w[0]};
    const double wxu[3] = {w[1] * u[2] - w[2] * u[1], w[2] * u[0] - w[0] * u[2], w[0] * u[1] - w[1] * u[0]};
    for (int i = 0; i < 3; ++i) centre[i] = a[i] + (uu * vxw[i] + vv * wxu[i]) / (2 * w2);
    const double wl = std::sqrt(w2);
    for (int i = 0; i < 3; ++i) normal[i] = w[i] / wl;
    *radius = line_arc_fit_dist(centre, a);
    return true;
}

std::vector<LineArcPiece> fit_lines_and_arcs(const Curve& curve, double tolerance, bool lines_only) {
    LineArcFit f{curve, tolerance > 0 ? tolerance : 1e-6, lines_only, {}, {}};
    const Range r = ask_range(curve);
    if (!(r.end > r.start)) return {};
    f.fit(r.start, r.end, 0);
    if (f.over) return {};
    return std::move(f.out);
}

std::vector<Curve> simplify(const std::vector<Curve>& curves, double tolerance) {
    std::vector<Curve> out;
    for (const Curve& c : curves) {
        LineArcFit f{c, tolerance > 0 ? tolerance : 1e-6, false, {}, {}};
        const Range r = ask_range(c);
        if (!(r.end > r.start)) continue;
        f.fit(r.start, r.end, 0);
        if (f.over) return {};
        f.join();
        for (const LineArcPiece& p : f.out) {
            double centre[3], normal[3], radius = 0;
            if (!p.arc || !circle_through(p.start, p.middle, p.end, centre, normal, &radius)) {
                out.push_back(make_line(p.start, p.end));
                continue;
            }
            Frame frame{};
            for (int i = 0; i < 3; ++i) {
                frame.origin[i] = centre[i];
                frame.z[i] = normal[i];
                frame.x[i] = (p.start[i] - centre[i]) / radius;
            }
            frame.y[0] = normal[1] * frame.x[2] - normal[2] * frame.x[1];
            frame.y[1] = normal[2] * frame.x[0] - normal[0] * frame.x[2];
            frame.y[2] = normal[0] * frame.x[1] - normal[1] * frame.x[0];
            out.push_back(make_circle_arc(frame, radius, 0, line_arc_fit_angle(p.end, centre, normal, p.start)));
        }
    }
    return out;
}

}  // namespace KN
