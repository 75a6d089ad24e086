// Clipping points, polylines and arcs to a planar face bounded by one
// polygon: the crossings of the geometry with the polygon's edges cut it,
// and each part between two crossings is kept when its middle lies on the
// face.
#include <algorithm>
#include <cmath>

#include "host/kernel/curves.h"

namespace KN {

namespace {

constexpr double kClipTol = 1e-12;

// Distance of (x, y) from the segment a-b, squared.
double clip_seg_dist2(double x, double y, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / l2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    double px = ax + t * dx - x, py = ay + t * dy - y;
    return px * px + py * py;
}

// Parameters t in (0, 1) where the segment p-q crosses the polygon's edges.
void clip_segment_crossings(const std::vector<double>& poly, double px, double py, double qx, double qy,
                            std::vector<double>* out) {
    const size_t n = poly.size() / 2;
    double rx = qx - px, ry = qy - py;
    for (size_t i = 0; i < n; ++i) {
        double ax = poly[2 * i], ay = poly[2 * i + 1];
        double bx = poly[2 * ((i + 1) % n)], by = poly[2 * ((i + 1) % n) + 1];
        double sx = bx - ax, sy = by - ay;
        double den = rx * sy - ry * sx;
        if (std::fabs(den) < kClipTol) continue;  // parallel: the ends decide
        double t = ((ax - px) * sy - (ay - py) * sx) / den;
        double u = ((ax - px) * ry - (ay - py) * rx) / den;
        if (t > 0 && t < 1 && u >= -kClipTol && u <= 1 + kClipTol) out->push_back(t);
    }
}

// Angles in (start, end) where the circle crosses the polygon's edges.
void clip_circle_crossings(const std::vector<double>& poly, double cx, double cy, double r, double start, double end,
                           std::vector<double>* out) {
    const size_t n = poly.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        double ax = poly[2 * i] - cx, ay = poly[2 * i + 1] - cy;
        double bx = poly[2 * ((i + 1) % n)] - cx, by = poly[2 * ((i + 1) % n) + 1] - cy;
        double dx = bx - ax, dy = by - ay;
        double a = dx * dx + dy * dy;
        if (a <= 0) continue;
        double b = 2 * (ax * dx + ay * dy), c = ax * ax + ay * ay - r * r;
        double disc = b * b - 4 * a * c;
        if (disc < 0) continue;
        double sq = std::sqrt(disc);
        for (double u : {(-b - sq) / (2 * a), (-b + sq) / (2 * a)}) {
            if (u < -kClipTol || u > 1 + kClipTol) continue;
            double ang = std::atan2(ay + u * dy, ax + u * dx);
            // Into [start, start + 2 pi).
            double k = std::floor((ang - start) / (2 * M_PI));
            ang -= k * 2 * M_PI;
            if (ang > start && ang < end) out->push_back(ang);
        }
    }
}

}  // namespace

bool region_contains(const std::vector<double>& poly, double x, double y) {
    const size_t n = poly.size() / 2;
    if (n < 3) return false;
    bool inside = false;
    double scale = 0;
    for (double v : poly) scale = std::max(scale, std::fabs(v));
    const double on_edge2 = std::pow(1e-9 * std::max(1.0, scale), 2);
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        double xi = poly[2 * i], yi = poly[2 * i + 1], xj = poly[2 * j], yj = poly[2 * j + 1];
        if (clip_seg_dist2(x, y, xi, yi, xj, yj) <= on_edge2) return true;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

std::vector<std::vector<double>> clip_polyline(const std::vector<double>& poly, const double* pts, int n_points) {
    std::vector<std::vector<double>> pieces;
    std::vector<double> current;
    std::vector<double> ts;
    auto add_point = [&](double x, double y, double z) {
        if (current.size() >= 3) {
            size_t k = current.size() - 3;
            if (current[k] == x && current[k + 1] == y && current[k + 2] == z) return;
        }
        current.insert(current.end(), {x, y, z});
    };
    auto close_piece = [&] {
        if (current.size() >= 6) pieces.push_back(current);
        current.clear();
    };
    for (int s = 0; s + 1 < n_points; ++s) {
        const double* p = pts + 3 * s;
        const double* q = p + 3;
        ts.clear();
        ts.push_back(0);
        clip_segment_crossings(poly, p[0], p[1], q[0], q[1], &ts);
        ts.push_back(1);
        std::sort(ts.begin(), ts.end());
        for (size_t i = 0; i + 1 < ts.size(); ++i) {
            double t0 = ts[i], t1 = ts[i + 1];
            if (t1 - t0 <= kClipTol) continue;
            double tm = (t0 + t1) / 2;
            bool in = region_contains(poly, p[0] + tm * (q[0] - p[0]), p[1] + tm * (q[1] - p[1]));
            if (!in) {
                close_piece();
                continue;
            }
            add_point(p[0] + t0 * (q[0] - p[0]), p[1] + t0 * (q[1] - p[1]), p[2] + t0 * (q[2] - p[2]));
            if (t1 == 1)
                add_point(q[0], q[1], q[2]);
            else
                add_point(p[0] + t1 * (q[0] - p[0]), p[1] + t1 * (q[1] - p[1]), p[2] + t1 * (q[2] - p[2]));
        }
    }
    close_piece();
    return pieces;
}

std::vector<std::pair<double, double>> clip_arc(const std::vector<double>& poly, const double centre[3], double radius,
                                                double start, double end) {
    std::vector<std::pair<double, double>> pieces;
    std::vector<double> as{start};
    clip_circle_crossings(poly, centre[0], centre[1], radius, start, end, &as);
    as.push_back(end);
    std::sort(as.begin(), as.end());
    for (size_t i = 0; i + 1 < as.size(); ++i) {
        double a0 = as[i], a1 = as[i + 1];
        if (a1 - a0 <= kClipTol) continue;
        double am = (a0 + a1) / 2;
        if (!region_contains(poly, centre[0] + radius * std::cos(am), centre[1] + radius * std::sin(am))) continue;
        if (!pieces.empty() && pieces.back().second == a0)
            pieces.back().second = a1;
        else
            pieces.emplace_back(a0, a1);
    }
    return pieces;
}

}  // namespace KN
