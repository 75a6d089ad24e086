// What a view shows against its visible area, and its object cycles
// (view_visible.h).
#include "host/display/view_visible.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "host/csys/csys.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/vde.h"
#include "host/display/view_ops.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/math/vec3.h"
#include "host/sm/sm.h"

using TRX::DISPLAY::View;

namespace {

constexpr double kChainTolerance2 = 1e-20;  // squared distance of joined points

double vis_dist2(const double* a, const double* b) {
    const double dx = a[0] - b[0], dy = a[1] - b[1];
    return dx * dx + dy * dy;
}

// Distance of p from the chord a-b (from a when the chord has no length).
double vis_chord_distance(const double* p, const double* a, const double* b) {
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return std::sqrt(vis_dist2(p, a));
    return std::fabs((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / len;
}

// Even-odd test of a point against a closed polygon (x, y pairs, last =
// first).
bool vis_inside(const std::vector<double>& poly, double x, double y) {
    bool in = false;
    const size_t n = poly.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = poly[2 * i], yi = poly[2 * i + 1], xj = poly[2 * j], yj = poly[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

double vis_orient(const double* a, const double* b, const double* c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// Whether segment p-q crosses segment a-b (touching counts).
bool vis_segments_cross(const double* p, const double* q, const double* a, const double* b) {
    const double d1 = vis_orient(a, b, p), d2 = vis_orient(a, b, q), d3 = vis_orient(p, q, a), d4 = vis_orient(p, q, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto on = [](const double* s, const double* t, const double* r, double d) {
        return d == 0 && std::min(s[0], t[0]) <= r[0] && r[0] <= std::max(s[0], t[0]) && std::min(s[1], t[1]) <= r[1] &&
               r[1] <= std::max(s[1], t[1]);
    };
    return on(a, b, p, d1) || on(a, b, q, d2) || on(p, q, a, d3) || on(p, q, b, d4);
}

struct VisArea {
    const std::vector<double>& poly;
    double lo[2], hi[2];
    explicit VisArea(const std::vector<double>& p) : poly(p) {
        lo[0] = lo[1] = HUGE_VAL;
        hi[0] = hi[1] = -HUGE_VAL;
        for (size_t i = 0; i + 1 < p.size(); i += 2)
            for (int k = 0; k < 2; ++k) {
                lo[k] = std::min(lo[k], p[i + k]);
                hi[k] = std::max(hi[k], p[i + k]);
            }
    }
    bool segment_crosses(const double* p, const double* q) const {
        if (std::max(p[0], q[0]) < lo[0] || std::min(p[0], q[0]) > hi[0] || std::max(p[1], q[1]) < lo[1] ||
            std::min(p[1], q[1]) > hi[1])
            return false;
        for (size_t i = 0; i + 3 < poly.size(); i += 2)
            if (vis_segments_cross(p, q, &poly[i], &poly[i + 2])) return true;
        return false;
    }
    bool contains(const double* p) const {
        if (p[0] < lo[0] || p[0] > hi[0] || p[1] < lo[1] || p[1] > hi[1]) return false;
        return vis_inside(poly, p[0], p[1]);
    }
};

struct VisState {
    bool any_in = false, any_out = false, crosses = false;
};

const DSS_view_list_s* vis_list(tag_t view) {
    if (DSS_LIST_is_out_of_date(view) || !DSS_LIST_ask(view)) DSS_LIST_build(view);
    return DSS_LIST_ask(view);
}

// The items' points in view coordinates, x and y.
void vis_to_view(const View& v, const double rows[9], const std::vector<double>& xyz, std::vector<double>* xy) {
    xy->resize(xyz.size() / 3 * 2);
    for (size_t i = 0, j = 0; i + 2 < xyz.size(); i += 3, j += 2) {
        const double d[3] = {xyz[i] - v.center[0], xyz[i + 1] - v.center[1], xyz[i + 2] - v.center[2]};
        (*xy)[j] = TRX::Math::Dot3(rows, d);
        (*xy)[j + 1] = TRX::Math::Dot3(rows + 3, d);
    }
}

std::vector<tag_t> vis_part_objects_of_view(tag_t view) {
    std::vector<tag_t> out;
    const View* v = VIEW__view_of_tag(view);
    for (tag_t t : OM_ask_part_objects(v->OwningPart()))
        if (VDE_ask_owning_view(t) == view) out.push_back(t);
    return out;
}

}  // namespace

std::vector<double> SEL_simplify_polyline(const std::vector<double>& points, int limit) {
    const size_t n = points.size() / 2;
    limit = std::max(limit, 2);
    if (n <= static_cast<size_t>(limit)) return points;
    std::vector<char> kept(n, 0);
    kept[0] = kept[n - 1] = 1;
    size_t count = 2;
    // A closed polyline: its farthest point from the start is kept too, so
    // that the first chord has length.
    if (vis_dist2(&points[0], &points[2 * (n - 1)]) == 0 && count < static_cast<size_t>(limit)) {
        size_t far = 0;
        double best = -1;
        for (size_t i = 1; i + 1 < n; ++i) {
            double d = vis_dist2(&points[2 * i], &points[0]);
            if (d > best) best = d, far = i;
        }
        if (far) kept[far] = 1, ++count;
    }
    while (count < static_cast<size_t>(limit)) {
        double best = 0;
        size_t pick = 0;
        size_t a = 0;
        for (size_t b = 1; b < n; ++b) {
            if (!kept[b]) continue;
            for (size_t i = a + 1; i < b; ++i) {
                double d = vis_chord_distance(&points[2 * i], &points[2 * a], &points[2 * b]);
                if (d > best) best = d, pick = i;
            }
            a = b;
        }
        if (best <= 0) break;
        kept[pick] = 1;
        ++count;
    }
    std::vector<double> out;
    out.reserve(2 * count);
    for (size_t i = 0; i < n; ++i)
        if (kept[i]) out.insert(out.end(), {points[2 * i], points[2 * i + 1]});
    return out;
}

std::vector<std::vector<double>> VIEW_ask_boundary_segments(tag_t view) {
    std::vector<double> b = VIEW_ask_boundary(view);
    std::vector<std::vector<double>> out;
    const size_t n = b.size() / 2;
    for (size_t i = 0; i + 1 < n + 1 && n >= 2; ++i) {
        const size_t j = (i + 1) % n;
        if (i + 1 == n && vis_dist2(&b[0], &b[2 * (n - 1)]) <= kChainTolerance2) break;  // already closed
        out.push_back({b[2 * i], b[2 * i + 1], 0, b[2 * j], b[2 * j + 1], 0});
    }
    return out;
}

DSS_area_e DSS_VIEW_ask_visible_area(tag_t view, std::vector<double>* polygon) {
    polygon->clear();
    const View* v = VIEW__view_of_tag(view);
    if (VIEW_is_drafting_member(view) && VIEW_is_boundary_defined(view)) {
        std::vector<std::vector<double>> segs = VIEW_ask_boundary_segments(view);
        if (segs.empty()) return DSS_area_unchained;
        std::vector<size_t> order{0};
        std::vector<char> used(segs.size(), 0);
        used[0] = 1;
        for (size_t place = 1; place < segs.size(); ++place) {
            const std::vector<double>& prev = segs[order.back()];
            const double* last = &prev[prev.size() - 3];
            size_t next = segs.size();
            for (size_t s = 0; s < segs.size() && next == segs.size(); ++s) {
                if (used[s]) continue;
                const double d[3] = {segs[s][0] - last[0], segs[s][1] - last[1], segs[s][2] - last[2]};
                if (TRX::Math::Dot3(d, d) <= kChainTolerance2) next = s;
            }
            if (next == segs.size()) return DSS_area_unchained;
            used[next] = 1;
            order.push_back(next);
        }
        // Boundary points are view coordinates already (the sheet's
        // coordinate spaces reduce to them here).
        std::vector<double> pts{segs[0][0], segs[0][1]};
        for (size_t k = 0; k < order.size(); ++k) {
            const std::vector<double>& s = segs[order[k]];
            for (size_t i = 3; i + 2 < s.size(); i += 3) {
                const double p[2] = {s[i], s[i + 1]};
                if (vis_dist2(p, &pts[pts.size() - 2]) > kChainTolerance2) pts.insert(pts.end(), {p[0], p[1]});
            }
        }
        if (vis_dist2(&pts[0], &pts[pts.size() - 2]) > kChainTolerance2) pts.insert(pts.end(), {pts[0], pts[1]});
        if (pts.size() / 2 > SEL_max_polygon_points - 1) pts = SEL_simplify_polyline(pts, SEL_max_polygon_points);
        *polygon = std::move(pts);
        return DSS_area_polygon;
    }
    if (VIEW_is_modeling_type(view) || v->view_type == VIEW_type_sheet) return DSS_area_none;
    double c[4];
    DSS_VIEW_ask_xy_clipping(view, c);
    *polygon = {c[0], c[2], c[1], c[2], c[1], c[3], c[0], c[3], c[0], c[2]};
    return DSS_area_polygon;
}

void DSS_VIEW_sort_visible(tag_t view, const std::vector<double>* polygon, std::vector<tag_t>* inside,
                           std::vector<tag_t>* crossing) {
    inside->clear();
    crossing->clear();
    const DSS_view_list_s* list = vis_list(view);
    if (!list) return;
    std::vector<tag_t> order;
    std::unordered_map<tag_t, VisState> state;
    const View* v = VIEW__view_of_tag(view);
    double rows[9];
    ES_ask_elements_of_matrix(v->matrix, rows);
    const bool test = polygon && polygon->size() >= 8;
    static const std::vector<double> no_area;
    VisArea area(test ? *polygon : no_area);
    std::vector<double> xy;
    for (const DSS_item_s& item : list->items) {
        if (!item.object || item.temporary) continue;
        auto [it, fresh] = state.try_emplace(item.object);
        if (fresh) order.push_back(item.object);
        if (!test) continue;
        VisState& s = it->second;
        vis_to_view(*v, rows, item.points, &xy);
        for (size_t i = 0; i + 1 < xy.size(); i += 2) (area.contains(&xy[i]) ? s.any_in : s.any_out) = true;
        if (s.crosses || (item.kind != DSS_item_polyline && item.kind != DSS_item_polygon)) continue;
        for (size_t i = 0; i + 3 < xy.size() && !s.crosses; i += 2) s.crosses = area.segment_crosses(&xy[i], &xy[i + 2]);
        if (item.kind == DSS_item_polygon && xy.size() >= 4 && !s.crosses)
            s.crosses = area.segment_crosses(&xy[xy.size() - 2], &xy[0]);
    }
    for (tag_t o : order) {
        if (!test) {
            inside->push_back(o);
            continue;
        }
        const VisState& s = state[o];
        if (!s.any_in && !s.crosses) continue;
        ((s.any_in && s.any_out) || s.crosses ? crossing : inside)->push_back(o);
    }
}

tag_t DSS_VIEW_cycle_visible_objects(tag_t view, int, bool, tag_t current) {
    const DSS_view_list_s* list = vis_list(view);
    if (!list) return 0;
    bool found = current == 0;
    tag_t last = 0;
    for (const DSS_item_s& item : list->items) {
        if (!item.object || item.temporary || item.object == last) continue;
        last = item.object;
        if (found) return item.object;
        if (item.object == current) found = true;
    }
    return 0;
}

int es0153(const tag_t* view) { return static_cast<int>(vis_part_objects_of_view(*view).size()); }

void es0151(const tag_t* view, const int* position, tag_t* object) {
    std::vector<tag_t> all = vis_part_objects_of_view(*view);
    *object = *position >= 1 && static_cast<size_t>(*position) <= all.size() ? all[*position - 1] : 0;
}

int ES_VIEW_get_modified_tags(tag_t view, int, tag_t** tags) {
    *tags = nullptr;
    std::vector<tag_t> out;
    const View* v = VIEW__view_of_tag(view);
    for (tag_t t : OM_ask_part_objects(v->OwningPart())) {
        for (const ES_VDE_edit_s& e : ES_VDE_get_edits_in_view(t, view, false))
            if (e.type != -1) {
                out.push_back(t);
                break;
            }
    }
    if (out.empty()) return 0;
    *tags = static_cast<tag_t*>(SM_alloc(out.size() * sizeof(tag_t)));
    std::memcpy(*tags, out.data(), out.size() * sizeof(tag_t));
    return static_cast<int>(out.size());
}

bool ES_VDE_is_erased_in_view(tag_t object, tag_t view) {
    for (const ES_VDE_edit_s& e : ES_VDE_get_edits_in_view(object, view, false))
        if (e.type == 0) return true;
    return false;
}
