// The path finder (Dijkstra over the routing objects of a part, with port
// connections and placed parts as further edges), the traversal to the next
// connections, heal positions and the drawing helpers.
#include "host/route/path.h"

#include "host/route/connection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <queue>
#include <unordered_map>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/display/view_store.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/topology.h"
#include "host/reset.h"
#include "host/route/route_internal.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

using TRX::ROUTE_control_point;
using TRX::ROUTE_port;
using TRX::ROUTE_segment;

namespace {

// The graph of one part's routing objects: control points, segments and
// ports, numbered densely, with the edges between them (a segment and its
// end control points, a port and the segment it was made at, a port and
// the control point made at it) in compressed rows.  Kept while the part's
// change count stays.
struct PathIndex {
    tag_t part = 0;
    uint64_t change = 0;
    bool built = false;
    std::unordered_map<tag_t, int> id;
    std::vector<tag_t> tags;
    std::vector<double> weight;  // a segment's length, 0 for the others
    std::vector<char> port;
    std::vector<int> start, adj;
};

PathIndex& path_cache() {
    static PathIndex* index = new PathIndex;  // outlives the exit routines
    return *index;
}
void path_reset() { path_cache() = PathIndex(); }
const HOST_reset_registration path_registration{{"routing path graph", HOST_RESET_service, nullptr, path_reset}};

double path_segment_length(const ROUTE_segment& s) {
    if (s.geometry.IsNull()) return 0;
    KN::Range r = KN::ask_range(s.geometry);
    return std::fabs(KN::length(s.geometry, r.start, r.end));
}

const PathIndex& path_index(tag_t part) {
    PathIndex& x = path_cache();
    const uint64_t change = OM_ask_part_change_count(part);
    if (x.built && x.part == part && x.change == change) return x;
    x = PathIndex();
    std::vector<std::pair<tag_t, tag_t>> edges;
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        double w = 0;
        bool is_port = false;
        if (auto* s = OM_cast<ROUTE_segment>(o)) {
            w = path_segment_length(*s);
            edges.emplace_back(t, s->ends[0]);
            if (s->ends[1] != s->ends[0]) edges.emplace_back(t, s->ends[1]);
        } else if (auto* r = OM_cast<ROUTE_control_point>(o)) {
            if (r->kind == TRX::ROUTE_rcp_port && !r->source.by_name && r->source.tag) edges.emplace_back(t, r->source.tag);
        } else if (auto* p = OM_cast<ROUTE_port>(o)) {
            is_port = true;
            if (p->derivation.segment) edges.emplace_back(t, p->derivation.segment);
        } else {
            continue;
        }
        x.id.emplace(t, int(x.tags.size()));
        x.tags.push_back(t);
        x.weight.push_back(w);
        x.port.push_back(is_port);
    }
    const int n = int(x.tags.size());
    std::vector<int> degree(n + 1, 0);
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(edges.size());
    for (auto [a, b] : edges) {
        auto ia = x.id.find(a), ib = x.id.find(b);
        if (ia == x.id.end() || ib == x.id.end()) continue;  // an end that is gone
        pairs.emplace_back(ia->second, ib->second);
        ++degree[ia->second];
        ++degree[ib->second];
    }
    x.start.assign(n + 1, 0);
    for (int i = 0; i < n; ++i) x.start[i + 1] = x.start[i] + degree[i];
    x.adj.assign(x.start[n], 0);
    std::vector<int> fill(x.start.begin(), x.start.end() - 1);
    for (auto [a, b] : pairs) {
        x.adj[fill[a]++] = b;
        x.adj[fill[b]++] = a;
    }
    // Neighbours in ascending tag order, so that the walk does not depend on
    // the order of creation.
    for (int i = 0; i < n; ++i)
        std::sort(x.adj.begin() + x.start[i], x.adj.begin() + x.start[i + 1],
                  [&](int a, int b) { return x.tags[a] < x.tags[b]; });
    x.part = part;
    x.change = change;
    x.built = true;
    return x;
}

// Edges that the index does not hold: port connections, and between a
// placed part (a part occurrence) and its ports.  Each with the connection
// object it goes through (or NULL_TAG).
void path_dynamic(tag_t t, std::vector<std::pair<tag_t, tag_t>>& out) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (!o) return;
    if (OCC_is_part_occurrence(t)) {
        int n = 0;
        tag_t* ports = nullptr;
        ROUTE_find_ports_of_part_occ(t, &n, &ports);
        for (int i = 0; i < n; ++i) out.emplace_back(ports[i], 0);
        SM_free(ports);
        return;
    }
    const bool occ = OCC_is_entity_occurrence(t);
    if (!OM_cast<ROUTE_port>(TAG_ask_pointer_of_tag(occ ? OCC_ask_prototype_of_occ(t) : t))) return;
    for (auto c : ROUTE__port_connections(t)) out.push_back(c);
    if (occ) out.emplace_back(OCC_ask_part_occurrence(t), 0);
}

double path_weight(tag_t t) {
    auto* s = OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(t));
    return s ? path_segment_length(*s) : 0;
}

// All neighbours of a node, ascending by tag, with their connections.
void path_neighbours(const PathIndex& x, tag_t t, std::vector<std::pair<tag_t, tag_t>>& out) {
    out.clear();
    auto it = x.id.find(t);
    if (it != x.id.end()) {
        for (int k = x.start[it->second]; k < x.start[it->second + 1]; ++k) out.emplace_back(x.tags[x.adj[k]], 0);
        if (!x.port[it->second]) return;
    }
    path_dynamic(t, out);
}

tag_t path_live(tag_t t) {
    if (t && !TAG_ask_pointer_of_tag(t)) TRX::OM::ThrowDeletedTagError(t, "class TRX::OM::Object");
    return t;
}

}  // namespace

namespace TRX {
namespace Routing {

bool PathFinder::FindPath(tag_t from, tag_t to, std::vector<tag_t>& path) {
    path.clear();
    if (!path_live(from) || !path_live(to)) return false;
    if (from == to) {
        path.push_back(from);
        return true;
    }
    TRX::OM::Object* fo = TAG_ask_pointer_of_tag(from);
    const PathIndex& x = path_index(fo->OwningPart());
    const int n = int(x.tags.size());
    // Nodes: the index's, then the others met on the way.
    std::vector<tag_t> tags(x.tags);
    std::vector<double> weight(x.weight), dist(n, HUGE_VAL);
    std::vector<int> pred(n, -1);
    std::unordered_map<tag_t, int> extra;
    auto node = [&](tag_t t) {
        auto it = x.id.find(t);
        if (it != x.id.end()) return it->second;
        auto [e, fresh] = extra.emplace(t, int(tags.size()));
        if (fresh) {
            tags.push_back(t);
            weight.push_back(path_weight(t));
            dist.push_back(HUGE_VAL);
            pred.push_back(-1);
        }
        return e->second;
    };
    const int source = node(from), target = node(to);
    using Entry = std::pair<double, std::pair<tag_t, int>>;  // ties by tag
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    dist[source] = weight[source];
    queue.push({dist[source], {from, source}});
    std::vector<std::pair<tag_t, tag_t>> next;
    while (!queue.empty()) {
        auto [d, key] = queue.top();
        queue.pop();
        const int u = key.second;
        if (d > dist[u]) continue;
        if (u == target) break;
        const bool indexed = u < n && !x.port[u];
        if (indexed) {
            // The common case, straight from the index's rows.
            for (int k = x.start[u]; k < x.start[u + 1]; ++k) {
                const int v = x.adj[k];
                const double nd = d + weight[v];
                if (nd < dist[v] || (nd == dist[v] && pred[v] >= 0 && tags[u] < tags[pred[v]])) {
                    dist[v] = nd;
                    pred[v] = u;
                    queue.push({nd, {tags[v], v}});
                }
            }
            continue;
        }
        path_neighbours(x, tags[u], next);
        for (auto [t, via] : next) {
            (void)via;
            if (!t || !TAG_ask_pointer_of_tag(t)) continue;
            const int v = node(t);
            const double nd = d + weight[v];
            if (nd < dist[v] || (nd == dist[v] && pred[v] >= 0 && tags[u] < tags[pred[v]])) {
                dist[v] = nd;
                pred[v] = u;
                queue.push({nd, {tags[v], v}});
            }
        }
    }
    if (dist[target] == HUGE_VAL) return false;
    for (int v = target; v >= 0; v = pred[v]) path.push_back(tags[v]);
    std::reverse(path.begin(), path.end());
    return true;
}

}  // namespace Routing
}  // namespace TRX

void ROUTE__traverse_through(tag_t object, tag_t previous, void*, int* count, tag_t** next_first,
                             tag_t** next_second) {
    if (!count || !next_first || !next_second)
        ERROR_raise("route_path", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    if (!object) ERROR_raise("route_path", __LINE__, ROUTE_ERR_null_port, "no object given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(path_live(object));
    tag_t part = OCC_is_occurrence(object) ? 0 : o->OwningPart();
    std::vector<std::pair<tag_t, tag_t>> all;
    if (part) {
        path_neighbours(path_index(part), object, all);
    } else {
        path_dynamic(object, all);
    }
    std::vector<tag_t> first, second;
    for (auto [t, via] : all)
        if (t != previous && TAG_ask_pointer_of_tag(t)) {
            first.push_back(t);
            second.push_back(via);
        }
    int n = 0;
    *next_first = ROUTE__copy_out(first, &n);
    *next_second = ROUTE__copy_out(second, count);
}

// --- Healing ---------------------------------------------------------------------------------

namespace {

double path_heal_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

int ROUTE_ask_heal_pos(int heal_type, const double points[2][3], const double vectors[2][3], double* values,
                       int* num_positions, double** positions) {
    if (!values || !num_positions || !positions)
        ERROR_raise("route_path", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    if (heal_type < ROUTE_heal_straight || heal_type > ROUTE_heal_two_bends)
        ERROR_raise("route_path", __LINE__, ROUTE_ERR_bad_value, "heal type %d", heal_type);
    double p[2][3], d[2][3];
    for (int e = 0; e < 2; ++e) {
        double len = 0;
        for (int k = 0; k < 3; ++k) {
            p[e][k] = points[e][k];
            d[e][k] = vectors[e][k];
            len += d[e][k] * d[e][k];
            if (!std::isfinite(p[e][k]) || !std::isfinite(d[e][k]))
                ERROR_raise("route_path", __LINE__, ROUTE_ERR_bad_value, "an end is not finite");
        }
        len = std::sqrt(len);
        if (!(len > 0) || !std::isfinite(len))
            ERROR_raise("route_path", __LINE__, ROUTE_ERR_bad_value, "direction %d has no length", e + 1);
        for (double& v : d[e]) v /= len;
    }
    double gap[3];
    for (int k = 0; k < 3; ++k) gap[k] = p[1][k] - p[0][k];
    const double chord = std::sqrt(path_heal_dot(gap, gap));
    std::vector<double> out(p[0], p[0] + 3);
    double v[ROUTE_heal_values] = {0, 0, 0};
    if (heal_type == ROUTE_heal_straight) {
        if (chord <= ROUTE_length_tolerance)
            ERROR_raise("route_path", __LINE__, ROUTE_ERR_bad_value, "the ends coincide");
        double back[3] = {-gap[0], -gap[1], -gap[2]};
        v[0] = chord;
        v[1] = std::acos(std::clamp(path_heal_dot(d[0], gap) / chord, -1.0, 1.0)) * 180 / M_PI;
        v[2] = std::acos(std::clamp(path_heal_dot(d[1], back) / chord, -1.0, 1.0)) * 180 / M_PI;
    } else if (heal_type == ROUTE_heal_one_bend) {
        // The closest points of the lines p0 + s d0 and p1 + t d1.
        const double b = path_heal_dot(d[0], d[1]), den = 1 - b * b;
        if (den <= 1e-12) ERROR_raise("route_path", __LINE__, ROUTE_ERR_bad_value, "the ends' lines are parallel");
        const double g0 = path_heal_dot(d[0], gap), g1 = path_heal_dot(d[1], gap);
        const double s = (g0 - b * g1) / den, t = (b * g0 - g1) / den;
        if (s <= ROUTE_length_tolerance || t <= ROUTE_length_tolerance)
            ERROR_raise("route_path", __LINE__, ROUTE_ERR_bad_value, "the bend would lie behind an end");
        double q0[3], q1[3], corner[3];
        for (int k = 0; k < 3; ++k) {
            q0[k] = p[0][k] + s * d[0][k];
            q1[k] = p[1][k] + t * d[1][k];
            corner[k] = (q0[k] + q1[k]) / 2;
        }
        out.insert(out.end(), corner, corner + 3);
        v[0] = s;
        v[1] = t;
        v[2] = std::hypot(q0[0] - q1[0], q0[1] - q1[1], q0[2] - q1[2]);
    } else {
        // Both ends run out by the same length a, then one leg joins them.
        double back[3] = {-gap[0], -gap[1], -gap[2]};
        double a = (path_heal_dot(d[0], gap) + path_heal_dot(d[1], back)) / 4;
        if (a <= ROUTE_length_tolerance) a = chord / 2;
        if (a <= ROUTE_length_tolerance) ERROR_raise("route_path", __LINE__, ROUTE_ERR_bad_value, "the ends coincide");
        double q0[3], q1[3];
        for (int k = 0; k < 3; ++k) {
            q0[k] = p[0][k] + a * d[0][k];
            q1[k] = p[1][k] + a * d[1][k];
        }
        out.insert(out.end(), q0, q0 + 3);
        out.insert(out.end(), q1, q1 + 3);
        v[0] = a;
        v[1] = std::hypot(q0[0] - q1[0], q0[1] - q1[1], q0[2] - q1[2]);
        v[2] = 2 * a + v[1];
    }
    out.insert(out.end(), p[1], p[1] + 3);
    auto* block = static_cast<double*>(SM_alloc(out.size() * sizeof(double)));
    std::copy(out.begin(), out.end(), block);
    std::copy(v, v + ROUTE_heal_values, values);
    *num_positions = int(out.size() / 3);
    *positions = block;
    return 0;
}

// --- Drawing helpers -------------------------------------------------------------------------

void DMV_calc_abs_minmax_box(bool exact, tag_t object, double* box) {
    if (!box) ERROR_raise("route_path", __LINE__, ROUTE_ERR_no_object, "no box given");
    tag_t proto = path_live(object);
    if (!proto) ERROR_raise("route_path", __LINE__, ROUTE_ERR_bad_value, "no object given");
    double m4[16];
    bool placed = false;
    if (OCC_is_entity_occurrence(object)) {
        proto = OCC_ask_prototype_of_occ(object);
        OCC_ask_transform_of_occurrence(object, m4);
        placed = true;
    }
    double m[12];
    for (int i = 0; i < 12; ++i) m[i] = placed ? m4[i] : (i % 5 == 0 ? 1 : 0);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(proto);
    KN::Entity e;
    TOPO_entity t;
    if (OM_cast<TRX::SolidBody>(o)) {
        const TOPO_body& b = TOPO_ask_body(proto);
        if (b.topology.IsNull()) ERROR_raise("route_path", __LINE__, ROUTE_ERR_bad_value, "body without a solid");
        e.topology = b.topology;
        e.kind = KN::entity_body;
    } else if (TOPO_ask_face(proto, &t) || TOPO_ask_edge(proto, &t)) {
        e.topology = t.topology;
        e.kind = OM_cast<TRX::SolidFace>(o) ? KN::entity_face : KN::entity_edge;
        e.index = t.index;
    } else if (auto* pos = OM_cast<TRX::ROUTE_position>(o)) {
        e.kind = KN::entity_point;
        std::memcpy(e.point, pos->position, sizeof e.point);
    } else if (auto* pt = OM_cast<TRX::CURVE::Point>(o)) {
        e.kind = KN::entity_point;
        std::memcpy(e.point, pt->xyz, sizeof e.point);
    } else if (CURVE_has_kernel_curve(proto)) {
        e.kind = KN::entity_curve;
        e.curve = CURVE_ask_kernel_curve(proto);
    } else {
        ERROR_raise("route_path", __LINE__, ROUTE_ERR_bad_value, "object %u has no geometry to box", object);
    }
    if (e.kind == KN::entity_point) {
        // A point's box is the point where it sits.
        for (int i = 0; i < 3; ++i)
            box[i] = box[3 + i] = m[4 * i] * e.point[0] + m[4 * i + 1] * e.point[1] + m[4 * i + 2] * e.point[2] + m[4 * i + 3];
        return;
    }
    KN::box(e, m, exact, box);
}

void ES_SHADOW_unset_shadow_for_view(tag_t view, bool shadow) {
    if (!view) ERROR_raise("route_path", __LINE__, ROUTE_ERR_no_object, "no view given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(path_live(view));
    auto* v = OM_cast<TRX::DISPLAY::View>(o);
    if (!v) TRX::OM::ThrowBadObjectError(view, "class TRX::DISPLAY::View");
    const std::string want = shadow ? "" : "off";
    const std::string* now = v->Extra("view.shadow");
    if ((now ? *now : std::string()) == want) return;
    OM_note_modify(v);
    v->SetExtra("view.shadow", want);
}

bool ES_SHADOW_ask_shadow_for_view(tag_t view) {
    auto* v = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(view));
    return v && !v->Extra("view.shadow");
}

bool ES_ROUTE_is_port_connected(tag_t port) {
    if (!port) ERROR_raise("route_path", __LINE__, ROUTE_ERR_null_port, "no port given");
    tag_t proto = OCC_is_entity_occurrence(path_live(port)) ? OCC_ask_prototype_of_occ(port) : port;
    ROUTE__port(proto);
    return !ROUTE__port_connections(port).empty();
}

// A port's partners across its connections, from the connection service.
std::vector<std::pair<tag_t, tag_t>> ROUTE__port_connections(tag_t port) { return ROUTE_port_partners(port); }
