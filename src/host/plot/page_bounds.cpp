// Pages a plot can have and items cut to their page's neighbourhood
// (page_bounds.h).  The cut works in long double: a point of a display list
// may lie anywhere a double reaches, and differences of two such points
// stay finite there.
#include "host/plot/page_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr long double kBoundsTwoPi = 6.283185307179586476925286766559005768L;
constexpr long double kBoundsChord = 0.01L;  // mm: how far an arc's polyline may stray from it
constexpr size_t kBoundsMaxArcPoints = 100000;

struct BoundsBox {
    long double x0, y0, x1, y1;
    bool inside(long double x, long double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    long double size() const { return std::max(x1 - x0, y1 - y0); }
};

BoundsBox bounds_box_of(const PLOT_display_list_s& p) {
    const long double m = 0.1L * std::max(p.width, p.height) + 10;
    return {-m, -m, p.width + m, p.height + m};
}

bool bounds_arc_within(const PLOT_item_s& it, const BoundsBox& b) {
    const long double cx = it.center[0], cy = it.center[1], r = it.radius;
    return b.inside(cx - r, cy - r) && b.inside(cx + r, cy + r);
}

bool bounds_item_within(const PLOT_item_s& it, const BoundsBox& b) {
    if (it.line_width > b.size()) return false;
    switch (it.kind) {
        case PLOT_item_polyline:
            for (size_t i = 0; i + 1 < it.points.size(); i += 2)
                if (!b.inside(it.points[i], it.points[i + 1])) return false;
            return true;
        case PLOT_item_arc: return !(it.radius > 0) || bounds_arc_within(it, b);
        case PLOT_item_text: return b.inside(it.position[0], it.position[1]) && it.height <= b.size();
        case PLOT_item_image: {
            if (it.points.size() < 6) return true;
            const double* p = it.points.data();
            return b.inside(p[0], p[1]) && b.inside(p[2], p[3]) && b.inside(p[4], p[5]) &&
                   b.inside(static_cast<long double>(p[0]) + p[2] - p[4], static_cast<long double>(p[1]) + p[3] - p[5]);
        }
        default: return true;
    }
}

// The part of the segment a-b within the box (Liang and Barsky): false when
// none; t0 and t1 the part's ends along it.
bool bounds_clip_segment(const BoundsBox& b, long double ax, long double ay, long double bx, long double by,
                         long double* t0, long double* t1) {
    *t0 = 0;
    *t1 = 1;
    const long double dx = bx - ax, dy = by - ay;
    const long double p[4] = {-dx, dx, -dy, dy}, q[4] = {ax - b.x0, b.x1 - ax, ay - b.y0, b.y1 - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const long double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > *t1) return false;
            *t0 = std::max(*t0, t);
        } else {
            if (t < *t0) return false;
            *t1 = std::min(*t1, t);
        }
    }
    return *t0 <= *t1;
}

double bounds_clamp(long double v, long double lo, long double hi) {
    return static_cast<double>(std::min(hi, std::max(lo, v)));
}

// A polyline's runs within the box, each an item of its own.
void bounds_clip_polyline(const PLOT_item_s& it, const BoundsBox& b, std::vector<PLOT_item_s>* out) {
    PLOT_item_s run = it;
    run.points.clear();
    auto flush = [&] {
        if (run.points.size() >= 4) out->push_back(run);
        run.points.clear();
    };
    auto put = [&](long double x, long double y) {
        run.points.push_back(bounds_clamp(x, b.x0, b.x1));
        run.points.push_back(bounds_clamp(y, b.y0, b.y1));
    };
    for (size_t i = 0; i + 3 < it.points.size(); i += 2) {
        const long double ax = it.points[i], ay = it.points[i + 1], bx = it.points[i + 2], by = it.points[i + 3];
        long double t0, t1;
        if (!bounds_clip_segment(b, ax, ay, bx, by, &t0, &t1)) {
            flush();
            continue;
        }
        if (run.points.empty() || t0 > 0) {
            flush();
            put(ax + t0 * (bx - ax), ay + t0 * (by - ay));
        }
        put(t1 < 1 ? ax + t1 * (bx - ax) : bx, t1 < 1 ? ay + t1 * (by - ay) : by);
        if (t1 < 1) flush();
    }
    flush();
}

// An arc's parts within the box as polylines.
void bounds_clip_arc(const PLOT_item_s& it, const BoundsBox& b, std::vector<PLOT_item_s>* out) {
    const long double cx = it.center[0], cy = it.center[1], r = it.radius, a0 = it.start;
    const long double sweep = std::min(kBoundsTwoPi, static_cast<long double>(it.end) - a0);
    if (!(sweep > 0)) return;
    // The angles (from the start) where the circle meets the box's sides.
    std::vector<long double> cuts{0, sweep};
    auto add = [&](long double t) {
        long double u = std::fmod(t - a0, kBoundsTwoPi);
        if (u < 0) u += kBoundsTwoPi;
        if (u > 0 && u < sweep) cuts.push_back(u);
    };
    for (long double x : {b.x0, b.x1}) {
        const long double c = (x - cx) / r;
        if (std::fabs(c) <= 1) add(std::acos(c)), add(-std::acos(c));
    }
    for (long double y : {b.y0, b.y1}) {
        const long double s = (y - cy) / r;
        if (std::fabs(s) <= 1) add(std::asin(s)), add(kBoundsTwoPi / 2 - std::asin(s));
    }
    std::sort(cuts.begin(), cuts.end());
    const long double step = 2 * std::sqrt(2 * kBoundsChord / r);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const long double u = cuts[k], v = cuts[k + 1];
        if (!(v > u)) continue;
        const long double mid = a0 + (u + v) / 2;
        if (!b.inside(cx + r * std::cos(mid), cy + r * std::sin(mid))) continue;
        const size_t n = static_cast<size_t>(
            std::min<long double>(kBoundsMaxArcPoints, std::max<long double>(1, std::ceil((v - u) / step))));
        PLOT_item_s line = it;
        line.kind = PLOT_item_polyline;
        line.radius = 0;
        line.start = line.end = 0;
        line.points.clear();
        line.points.reserve(2 * (n + 1));
        for (size_t i = 0; i <= n; ++i) {
            const long double t = a0 + u + (v - u) * i / n;
            line.points.push_back(static_cast<double>(cx + r * std::cos(t)));
            line.points.push_back(static_cast<double>(cy + r * std::sin(t)));
        }
        // The sums above lose what a huge radius leaves of the digits: cut
        // again so that nothing strays past the box.
        bounds_clip_polyline(line, b, out);
    }
}

// A picture reaching past the box keeps the part of its pixels the box
// sees: the box's corners taken back into the picture's pixels (u along
// its rows, v down them) give the range seen, which becomes the picture,
// its corners moved to the range's.  Cells a quarter of the box's size at
// most: a pixel larger than that is cut into f x f cells (f the smallest
// that makes them so), so the new picture's corners lie within a quarter
// of the box's size of it and a renderer's pattern stays of the page's
// size.  False when the box sees none of it.
bool bounds_crop_picture(PLOT_item_s& it, const BoundsBox& b) {
    const PLOT_picture_s* pic = it.picture.get();
    if (!pic || it.points.size() < 6 || pic->width < 1 || pic->height < 1) return false;
    const long double px = it.points[0], py = it.points[1], qx = it.points[2], qy = it.points[3], rx = it.points[4],
                      ry = it.points[5];
    const long double W = pic->width, H = pic->height;
    // Sheet = P + u a + v c: a a pixel along a row, c one down the rows.
    const long double ax = (rx - px) / W, ay = (ry - py) / W, cx = (qx - rx) / H, cy = (qy - ry) / H;
    const long double det = ax * cy - ay * cx;
    if (!(std::fabs(det) > 0) || !std::isfinite(static_cast<double>(det))) return false;
    long double u0 = W, u1 = 0, v0 = H, v1 = 0;
    for (long double x : {b.x0, b.x1})
        for (long double y : {b.y0, b.y1}) {
            const long double dx = x - px, dy = y - py;
            const long double u = (dx * cy - dy * cx) / det, v = (ax * dy - ay * dx) / det;
            u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
        }
    u0 = std::max<long double>(u0, 0), v0 = std::max<long double>(v0, 0);
    u1 = std::min(u1, W), v1 = std::min(v1, H);
    if (!(u1 > u0) || !(v1 > v0)) return false;
    const long double cell = std::max(std::hypot(ax, ay), std::hypot(cx, cy));
    const long double split = std::ceil(4 * cell / b.size());
    const long long f = static_cast<long long>(std::min<long double>(std::max<long double>(1, split), 1 << 20));
    const long long cu0 = static_cast<long long>(std::floor(u0 * f)), cu1 = static_cast<long long>(std::ceil(u1 * f));
    const long long cv0 = static_cast<long long>(std::floor(v0 * f)), cv1 = static_cast<long long>(std::ceil(v1 * f));
    const long long nx = cu1 - cu0, ny = cv1 - cv0;
    const long long cap = static_cast<long long>(pic->width) * pic->height * 4 + 64;
    if (nx < 1 || ny < 1 || nx > cap / ny) return false;  // (the product itself could overflow)
    auto part = std::make_shared<PLOT_picture_s>();
    part->width = static_cast<int>(nx);
    part->height = static_cast<int>(ny);
    part->rgba.resize(static_cast<size_t>(nx) * static_cast<size_t>(ny) * 4);
    for (long long j = 0; j < ny; ++j) {
        const long long sy = std::min<long long>((cv0 + j) / f, pic->height - 1);
        for (long long i = 0; i < nx; ++i) {
            const long long sx = std::min<long long>((cu0 + i) / f, pic->width - 1);
            std::memcpy(&part->rgba[static_cast<size_t>(j * nx + i) * 4],
                        &pic->rgba[static_cast<size_t>(sy * pic->width + sx) * 4], 4);
        }
    }
    auto at = [&](long double u, long double v, double* xy) {
        xy[0] = static_cast<double>(px + u * ax + v * cx);
        xy[1] = static_cast<double>(py + u * ay + v * cy);
    };
    const long double fu0 = static_cast<long double>(cu0) / f, fu1 = static_cast<long double>(cu1) / f,
                      fv0 = static_cast<long double>(cv0) / f, fv1 = static_cast<long double>(cv1) / f;
    at(fu0, fv0, &it.points[0]);
    at(fu1, fv1, &it.points[2]);
    at(fu1, fv0, &it.points[4]);
    it.picture = std::move(part);
    return true;
}

// A picture's parallelogram cut to the box (Sutherland and Hodgman, one
// side of the box at a time): the polygon it is drawn within, empty when
// none of it lies in the box.
std::vector<double> bounds_clip_polygon(std::vector<std::array<long double, 2>> poly, const BoundsBox& b);

std::vector<double> bounds_clip_picture(const PLOT_item_s& it, const BoundsBox& b) {
    if (it.points.size() < 6) return {};
    const double* p = it.points.data();
    return bounds_clip_polygon({{p[0], p[1]},
                                {p[4], p[5]},
                                {p[2], p[3]},
                                {static_cast<long double>(p[0]) + p[2] - p[4],
                                 static_cast<long double>(p[1]) + p[3] - p[5]}},
                               b);
}

// A polygon cut to the box (Sutherland and Hodgman, one side of the box at
// a time): empty when none of it lies in the box.
std::vector<double> bounds_clip_polygon(std::vector<std::array<long double, 2>> poly, const BoundsBox& b) {
    // Each side: the axis, the bound and whether points keep above it.
    const struct {
        int axis;
        long double bound;
        bool above;
    } sides[4] = {{0, b.x0, true}, {0, b.x1, false}, {1, b.y0, true}, {1, b.y1, false}};
    for (const auto& side : sides) {
        std::vector<std::array<long double, 2>> next;
        auto in = [&](const std::array<long double, 2>& q) {
            return side.above ? q[side.axis] >= side.bound : q[side.axis] <= side.bound;
        };
        for (size_t i = 0; i < poly.size(); ++i) {
            const auto& a = poly[i];
            const auto& c = poly[(i + 1) % poly.size()];
            if (in(a)) next.push_back(a);
            if (in(a) != in(c)) {
                const long double t = (side.bound - a[side.axis]) / (c[side.axis] - a[side.axis]);
                std::array<long double, 2> x = {a[0] + t * (c[0] - a[0]), a[1] + t * (c[1] - a[1])};
                x[side.axis] = side.bound;
                next.push_back(x);
            }
        }
        poly = std::move(next);
        if (poly.size() < 3) return {};
    }
    std::vector<double> out;
    out.reserve(2 * poly.size());
    for (const auto& q : poly) {
        out.push_back(bounds_clamp(q[0], b.x0, b.x1));
        out.push_back(bounds_clamp(q[1], b.y0, b.y1));
    }
    return out;
}

}  // namespace

bool PLOT_page_size_ok(double w, double h) {
    return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0 && w <= PLOT_max_page_mm && h <= PLOT_max_page_mm;
}

bool PLOT_page_needs_clip(const PLOT_display_list_s& page) {
    const BoundsBox b = bounds_box_of(page);
    for (const PLOT_item_s& it : page.items)
        if (!bounds_item_within(it, b)) return true;
    return false;
}

namespace {
// The items from `from` on cut to the box (PLOT_clip_to_page).
void bounds_clip_items(std::vector<PLOT_item_s>& items, size_t from, const BoundsBox& b) {
    std::vector<PLOT_item_s> out(std::make_move_iterator(items.begin()),
                                 std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(from)));
    for (size_t i = from; i < items.size(); ++i) {
        PLOT_item_s& it = items[i];
        if (bounds_item_within(it, b)) {
            out.push_back(std::move(it));
            continue;
        }
        it.line_width = std::min<double>(it.line_width, static_cast<double>(b.size()));
        if (it.filled && (it.kind == PLOT_item_polyline || it.kind == PLOT_item_arc)) {
            // Its interior the polygon's part in the box (a circle's as a
            // polygon of 256 sides); its outline the runs of it there.
            std::vector<std::array<long double, 2>> poly;
            if (it.kind == PLOT_item_arc) {
                for (int k = 0; k < 256; ++k) {
                    const long double t = it.start + (it.end - it.start) * k / 256.0L;
                    poly.push_back({it.center[0] + it.radius * std::cos(t), it.center[1] + it.radius * std::sin(t)});
                }
            } else {
                for (size_t k = 0; k + 1 < it.points.size(); k += 2) poly.push_back({it.points[k], it.points[k + 1]});
            }
            PLOT_item_s inside = it;
            inside.kind = PLOT_item_polyline;
            inside.points = bounds_clip_polygon(std::move(poly), b);
            inside.outline = false;
            if (inside.points.size() >= 6) out.push_back(std::move(inside));
            it.filled = false;
            if (!it.outline) continue;
        }
        switch (it.kind) {
            case PLOT_item_polyline: bounds_clip_polyline(it, b, &out); break;
            case PLOT_item_arc:
                if (bounds_arc_within(it, b)) out.push_back(std::move(it));
                else bounds_clip_arc(it, b, &out);
                break;
            case PLOT_item_text:
                if (b.inside(it.position[0], it.position[1]) && it.height <= b.size()) out.push_back(std::move(it));
                break;
            case PLOT_item_image:
                if (!bounds_crop_picture(it, b)) break;
                it.clip = bounds_clip_picture(it, b);
                if (!it.clip.empty()) out.push_back(std::move(it));
                break;
            default: out.push_back(std::move(it)); break;
        }
    }
    items = std::move(out);
}
}  // namespace

void PLOT_clip_to_page(PLOT_display_list_s& page) { bounds_clip_items(page.items, 0, bounds_box_of(page)); }

void PLOT_clip_items(std::vector<PLOT_item_s>& items, size_t from, const double box[4]) {
    const BoundsBox b{std::min(box[0], box[2]), std::min(box[1], box[3]), std::max(box[0], box[2]),
                      std::max(box[1], box[3])};
    bounds_clip_items(items, from, b);
}

const PLOT_display_list_s& PLOT_bounded_page(const PLOT_display_list_s& page, PLOT_display_list_s* room) {
    if (!PLOT_page_needs_clip(page)) return page;
    *room = page;
    PLOT_clip_to_page(*room);
    return *room;
}
