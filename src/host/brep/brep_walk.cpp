// The B-rep layer's trees: the blocks it handed out, states, the bounded
// walk and the checks, geometry records, and the routines that work on a
// tree alone (attach, delete and free geometry, release, validate).
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "host/brep/brep_internal.h"
#include "host/error/error.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace BREP {

namespace {

struct Blocks {
    std::unordered_map<const void*, NodeInfo> nodes;
    std::unordered_set<const void*> others;
};
Blocks& blocks() {
    static auto& b = *new Blocks;
    return b;
}

void brep_left(std::vector<std::string>* out) {
    const Blocks& b = blocks();
    if (!b.nodes.empty() || !b.others.empty())
        out->push_back("B-rep blocks left: " + std::to_string(b.nodes.size()) + " nodes, " +
                       std::to_string(b.others.size()) + " other blocks");
}
void brep_reset() {
    blocks().nodes.clear();
    blocks().others.clear();
}
const HOST_reset_registration brep_registration{{"brep", HOST_RESET_service, brep_left, brep_reset}};

// Geometry kinds by the class of node that may carry them.
bool kind_fits(int kind, int cls) {
    switch (cls) {
    case ZY_BREP_CLASS_VERTEX:
        return kind == ZY_BREP_GEOM_POINT;
    case ZY_BREP_CLASS_EDGE:
        return kind >= ZY_BREP_GEOM_LINE && kind <= ZY_BREP_GEOM_BCURVE;
    case ZY_BREP_CLASS_FACE:
        return kind >= ZY_BREP_GEOM_PLANE && kind <= ZY_BREP_GEOM_BSURFACE;
    default:
        return false;
    }
}

bool finite(const double* v, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

constexpr int kMaxPoles = 1 << 20;  // poles of one B-spline

// The node's class, or 0 for a value no class has.
int class_of(const ZY_BREP_topology_s* n) {
    const int c = n->topo_class;
    return c >= ZY_BREP_CLASS_BODY && c <= ZY_BREP_CLASS_VERTEX ? c : 0;
}

}  // namespace

bool is_node(const void* p) { return p && blocks().nodes.count(p); }
const NodeInfo* node_info(const void* p) {
    auto it = blocks().nodes.find(p);
    return it == blocks().nodes.end() ? nullptr : &it->second;
}
bool is_block(const void* p) { return p && blocks().others.count(p); }

void* alloc_block(size_t bytes) {
    void* p = SM_alloc(bytes);
    std::memset(p, 0, bytes);
    blocks().others.insert(p);
    return p;
}
ZY_BREP_topology_s* alloc_node(const NodeInfo& info) {
    auto* n = static_cast<ZY_BREP_topology_s*>(SM_alloc(sizeof(ZY_BREP_topology_s)));
    std::memset(n, 0, sizeof *n);
    blocks().nodes[n] = info;
    return n;
}
void free_block(void* p) {
    if (!p) return;
    blocks().nodes.erase(p);
    blocks().others.erase(p);
    SM_free(p);
}

void States::add(int state, const ZY_BREP_topology_s* node, int child, const double* position, int severity) {
    PX_BREP_state_s s;
    s.value_1 = state;
    s.value_2 = node ? node->identifier : 0;
    s.value_3 = node ? node->topo_class : 0;
    s.value_4 = child;
    s.value_5 = severity;
    if (position) std::memcpy(s.position, position, sizeof s.position);
    list_.push_back(s);
    if (severity >= 2) errors_ = true;
}

PX_BREP_state_s* States::take() {
    PX_BREP_state_s* head = nullptr;
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
        auto* s = new PX_BREP_state_s(*it);
        s->next = head;
        head = s;
    }
    list_.clear();
    return head;
}

Walk walk(const ZY_BREP_topology_s* root, bool strict, States* states) {
    Walk w;
    if (!root) {
        states->add(ZY_BREP_STATE_NULL_NODE, nullptr);
        return w;
    }
    struct Item {
        const ZY_BREP_topology_s* node;
        const ZY_BREP_topology_s* parent;
        int child;
    };
    std::vector<Item> stack = {{root, nullptr, -1}};
    while (!stack.empty()) {
        const Item it = stack.back();
        stack.pop_back();
        const ZY_BREP_topology_s* n = it.node;
        if (!n) {
            states->add(ZY_BREP_STATE_NULL_NODE, it.parent, it.child);
            continue;
        }
        const int cls = class_of(n);
        if (strict && it.parent && (cls == 0 || cls != class_of(it.parent) + 1)) {
            states->add(ZY_BREP_STATE_BAD_CHILD, it.parent, it.child);
            continue;
        }
        if (strict && !it.parent && cls == 0) {
            states->add(ZY_BREP_STATE_BAD_CHILD, n);
            continue;
        }
        const int met = ++w.uses[n];
        if (met > 1) {
            if (strict && cls != ZY_BREP_CLASS_EDGE && cls != ZY_BREP_CLASS_VERTEX)
                states->add(ZY_BREP_STATE_SHARED, n, it.child);
            continue;
        }
        if (w.order.size() >= static_cast<size_t>(ZY_BREP_MAX_NODES)) {
            states->add(ZY_BREP_STATE_TOO_LARGE, n);
            w.complete = false;
            return w;
        }
        w.order.push_back(n);
        const int count = n->num_children;
        int most = ZY_BREP_MAX_CHILDREN;
        if (strict && cls == ZY_BREP_CLASS_FIN) most = 1;
        if (strict && cls == ZY_BREP_CLASS_EDGE) most = 2;
        if (strict && cls == ZY_BREP_CLASS_VERTEX) most = 0;
        if (count < 0 || count > most || (count > 0 && !n->children) ||
            (strict && cls == ZY_BREP_CLASS_FIN && count != 1)) {
            states->add(ZY_BREP_STATE_BAD_COUNT, n);
            continue;
        }
        w.followed.insert(n);
        for (int i = count - 1; i >= 0; --i) stack.push_back({n->children[i], n, i});
    }
    // The walk met children in reverse on the stack: keep the tree's order
    // for parents before children, which the stack already gives.
    return w;
}

namespace {

// A fin's vertices in its running direction (null where its edge has none,
// or where the walk did not follow it).
void fin_ends(const Walk& w, const ZY_BREP_topology_s* fin, const ZY_BREP_topology_s** start,
              const ZY_BREP_topology_s** end) {
    *start = *end = nullptr;
    if (!w.followed.count(fin) || !fin->children[0] || !w.followed.count(fin->children[0])) return;
    const ZY_BREP_topology_s* e = fin->children[0];
    if (e->topo_class != ZY_BREP_CLASS_EDGE || e->num_children < 1) return;
    const ZY_BREP_topology_s* a = e->children[0];
    const ZY_BREP_topology_s* b = e->num_children == 2 ? e->children[1] : e->children[0];
    const bool reversed = fin->orientation == ZY_BREP_ORIENTATION_REVERSED;
    *start = reversed ? b : a;
    *end = reversed ? a : b;
}

const double* point_of(const ZY_BREP_topology_s* v) {
    return v && v->geometry && is_block(v->geometry) ? v->geometry->origin : nullptr;
}

}  // namespace

void validate(const ZY_BREP_topology_s* root, States* states) {
    const Walk w = walk(root, true, states);
    if (!w.complete) return;
    if (root && class_of(root) != ZY_BREP_CLASS_BODY) states->add(ZY_BREP_STATE_BAD_CHILD, root);
    for (const ZY_BREP_topology_s* n : w.order) {
        const bool followed = w.followed.count(n) > 0;
        switch (n->topo_class) {
        case ZY_BREP_CLASS_SHELL: {
            if (!followed) break;
            // Each edge of the shell: the fins on it and which way they run in space.
            std::map<const ZY_BREP_topology_s*, std::pair<int, int>> runs;  // edge: forward, backward
            for (int f = 0; f < n->num_children; ++f) {
                const ZY_BREP_topology_s* face = n->children[f];
                if (!face || face->topo_class != ZY_BREP_CLASS_FACE || !w.followed.count(face)) continue;
                const bool face_rev = face->orientation == ZY_BREP_ORIENTATION_REVERSED;
                for (int l = 0; l < face->num_children; ++l) {
                    const ZY_BREP_topology_s* loop = face->children[l];
                    if (!loop || loop->topo_class != ZY_BREP_CLASS_LOOP || !w.followed.count(loop)) continue;
                    for (int k = 0; k < loop->num_children; ++k) {
                        const ZY_BREP_topology_s* fin = loop->children[k];
                        if (!fin || fin->topo_class != ZY_BREP_CLASS_FIN || !w.followed.count(fin) ||
                            !fin->children[0] || fin->children[0]->topo_class != ZY_BREP_CLASS_EDGE)
                            continue;
                        const bool back = (fin->orientation == ZY_BREP_ORIENTATION_REVERSED) != face_rev;
                        auto& r = runs[fin->children[0]];
                        (back ? r.second : r.first)++;
                    }
                }
            }
            for (const auto& [edge, r] : runs)
                if (r.first + r.second > 2 || r.first == 2 || r.second == 2)
                    states->add(ZY_BREP_STATE_EDGE_USE, edge);
            break;
        }
        case ZY_BREP_CLASS_FACE:
            if (n->orientation != ZY_BREP_ORIENTATION_FORWARD && n->orientation != ZY_BREP_ORIENTATION_REVERSED)
                states->add(ZY_BREP_STATE_BAD_ORIENTATION, n);
            if (!n->geometry || !is_block(n->geometry)) states->add(ZY_BREP_STATE_NO_GEOMETRY, n);
            if (followed && n->num_children == 0) states->add(ZY_BREP_STATE_BAD_COUNT, n);
            break;
        case ZY_BREP_CLASS_LOOP: {
            if (!followed) break;
            if (n->num_children == 0) {
                states->add(ZY_BREP_STATE_OPEN_LOOP, n);
                break;
            }
            for (int k = 0; k < n->num_children; ++k) {
                const ZY_BREP_topology_s* fin = n->children[k];
                const ZY_BREP_topology_s* next = n->children[(k + 1) % n->num_children];
                if (!fin || !next || fin->topo_class != ZY_BREP_CLASS_FIN || next->topo_class != ZY_BREP_CLASS_FIN)
                    continue;  // reported by the walk
                const ZY_BREP_topology_s *s0, *e0, *s1, *e1;
                fin_ends(w, fin, &s0, &e0);
                fin_ends(w, next, &s1, &e1);
                if (!e0 && !s1 && n->num_children == 1) continue;  // a closed edge without a vertex
                if (!e0 || e0 != s1) {
                    states->add(ZY_BREP_STATE_OPEN_LOOP, n, k, point_of(e0));
                    break;
                }
            }
            break;
        }
        case ZY_BREP_CLASS_FIN:
            if (n->orientation != ZY_BREP_ORIENTATION_FORWARD && n->orientation != ZY_BREP_ORIENTATION_REVERSED)
                states->add(ZY_BREP_STATE_BAD_ORIENTATION, n);
            break;
        case ZY_BREP_CLASS_EDGE:
            if (!n->geometry || !is_block(n->geometry)) {
                const bool straight = followed && n->num_children == 2 && n->children[0] != n->children[1];
                if (!straight) states->add(ZY_BREP_STATE_NO_GEOMETRY, n);
            }
            break;
        case ZY_BREP_CLASS_VERTEX:
            if (!point_of(n)) states->add(ZY_BREP_STATE_NO_GEOMETRY, n);
            break;
        default:
            break;
        }
    }
}

// --- Geometry records ---------------------------------------------------------------

namespace {

double* array_block(const std::vector<double>& v) {
    if (v.empty()) return nullptr;
    auto* p = static_cast<double*>(alloc_block(v.size() * sizeof(double)));
    std::memcpy(p, v.data(), v.size() * sizeof(double));
    return p;
}

}  // namespace

void fill_record(const KN::BrepGeometry& g, ZY_BREP_geometry_s* out) {
    std::memset(out, 0, sizeof *out);
    out->kind = static_cast<ZY_BREP_geometry_kind_t>(g.kind);
    std::memcpy(out->origin, g.origin, sizeof out->origin);
    std::memcpy(out->axis, g.axis, sizeof out->axis);
    std::memcpy(out->ref_direction, g.ref, sizeof out->ref_direction);
    out->radius_1 = g.r1;
    out->radius_2 = g.r2;
    out->range[0] = g.range[0];
    out->range[1] = g.range[1];
    out->u_degree = g.u_degree;
    out->v_degree = g.v_degree;
    out->u_count = g.u_count;
    out->v_count = g.v_count;
    out->poles = array_block(g.poles);
    out->weights = array_block(g.weights);
    out->u_knots = array_block(g.u_knots);
    out->v_knots = array_block(g.v_knots);
}

bool record_to_kernel(const ZY_BREP_geometry_s& r, const ZY_BREP_topology_s* node, States* states,
                      KN::BrepGeometry* out) {
    auto bad = [&] {
        states->add(ZY_BREP_STATE_BAD_GEOMETRY, node);
        return false;
    };
    if (!node || !kind_fits(r.kind, node->topo_class)) return bad();
    if (!finite(r.origin, 3) || !finite(r.axis, 3) || !finite(r.ref_direction, 3) || !std::isfinite(r.radius_1) ||
        !std::isfinite(r.radius_2) || !finite(r.range, 2))
        return bad();
    *out = KN::BrepGeometry();
    out->kind = r.kind;
    std::memcpy(out->origin, r.origin, sizeof out->origin);
    std::memcpy(out->axis, r.axis, sizeof out->axis);
    std::memcpy(out->ref, r.ref_direction, sizeof out->ref);
    out->r1 = r.radius_1;
    out->r2 = r.radius_2;
    out->range[0] = r.range[0];
    out->range[1] = r.range[1];
    const bool surface = r.kind == ZY_BREP_GEOM_BSURFACE;
    if (r.kind == ZY_BREP_GEOM_BCURVE || surface) {
        const int vc = surface ? r.v_count : 1;
        const int vd = surface ? r.v_degree : 0;
        if (r.u_degree < 1 || r.u_degree > 25 || r.u_count <= r.u_degree || r.u_count > kMaxPoles ||
            (surface && (vd < 1 || vd > 25 || vc <= vd || vc > kMaxPoles)) ||
            static_cast<long long>(r.u_count) * vc > kMaxPoles || !r.poles || !r.u_knots || (surface && !r.v_knots))
            return bad();
        const size_t n = static_cast<size_t>(r.u_count) * static_cast<size_t>(vc);
        out->u_degree = r.u_degree;
        out->u_count = r.u_count;
        out->v_degree = surface ? vd : 0;
        out->v_count = surface ? vc : 0;
        out->poles.assign(r.poles, r.poles + 3 * n);
        if (r.weights) out->weights.assign(r.weights, r.weights + n);
        out->u_knots.assign(r.u_knots, r.u_knots + r.u_count + r.u_degree + 1);
        if (surface) out->v_knots.assign(r.v_knots, r.v_knots + vc + vd + 1);
        if (!finite(out->poles.data(), out->poles.size()) || !finite(out->weights.data(), out->weights.size()) ||
            !finite(out->u_knots.data(), out->u_knots.size()) || !finite(out->v_knots.data(), out->v_knots.size()))
            return bad();
        for (double w : out->weights)
            if (!(w > 0)) return bad();
        for (const auto* k : {&out->u_knots, &out->v_knots})
            for (size_t i = 1; i < k->size(); ++i)
                if ((*k)[i] < (*k)[i - 1]) return bad();
    }
    return true;
}

KN::BrepGeometry attached_geometry(const ZY_BREP_topology_s* node) {
    KN::BrepGeometry g;
    if (!node->geometry || !is_block(node->geometry)) return g;
    States ignored;
    record_to_kernel(*node->geometry, node, &ignored, &g);  // checked when it was attached
    return g;
}

void attach(ZY_BREP_topology_s* node, const KN::BrepGeometry& g, ZY_BREP_orientation_t sense) {
    detach(node, nullptr);
    auto* r = static_cast<ZY_BREP_geometry_s*>(alloc_block(sizeof(ZY_BREP_geometry_s)));
    fill_record(g, r);
    node->geometry = r;
    node->geometry_sense = sense;
}

namespace {

void free_arrays(ZY_BREP_geometry_s* g) {
    for (double** a : {&g->poles, &g->weights, &g->u_knots, &g->v_knots})
        if (is_block(*a)) {
            free_block(*a);
            *a = nullptr;
        }
}

}  // namespace

void detach(ZY_BREP_topology_s* node, void (*free_fn)(void*)) {
    ZY_BREP_geometry_s* g = node->geometry;
    if (!g || !is_block(g)) return;
    if (free_fn && g->user_data) free_fn(g->user_data);
    free_arrays(g);
    free_block(g);
    node->geometry = nullptr;
    node->geometry_sense = ZY_BREP_ORIENTATION_NONE;
}

}  // namespace BREP

using BREP::States;

int PX_BREP_ask_num_states(const PX_BREP_state_s* list) {
    int n = 0;
    for (; list; list = list->next) ++n;
    return n;
}

void PX_BREP_free_states(PX_BREP_state_s* list) {
    while (list) {
        PX_BREP_state_s* next = list->next;
        delete list;
        list = next;
    }
}

int PX_BREP_attach_geometry(ZY_BREP_topology_s* topology, const ZY_BREP_geometry_s* geometry,
                            ZY_BREP_orientation_t orientation, const ZY_BREP_options_s*, PX_BREP_state_s** states) {
    States st;
    KN::BrepGeometry g;
    const bool sense_ok = orientation == ZY_BREP_ORIENTATION_NONE || orientation == ZY_BREP_ORIENTATION_FORWARD ||
                          orientation == ZY_BREP_ORIENTATION_REVERSED;
    bool ok = topology && geometry && sense_ok;
    if (!ok)
        st.add(ZY_BREP_STATE_BAD_GEOMETRY, topology);
    else
        ok = BREP::record_to_kernel(*geometry, topology, &st, &g);
    if (ok) BREP::attach(topology, g, orientation == ZY_BREP_ORIENTATION_REVERSED ? ZY_BREP_ORIENTATION_REVERSED
                                                                                 : ZY_BREP_ORIENTATION_FORWARD);
    *states = st.take();
    return ok ? 0 : ZY_BREP_ERR_invalid_geometry;
}

int PX_BREP_validate_topology(const ZY_BREP_topology_s* topology, PX_BREP_state_s** states) {
    States st;
    BREP::validate(topology, &st);
    const bool bad = st.errors();
    *states = st.take();
    return bad ? ZY_BREP_ERR_invalid_topology : 0;
}

int PX_BREP_ask_topology_source(const ZY_BREP_topology_s* topology, ZY_BREP_topo_source_t* source) {
    *source = BREP::is_node(topology) ? ZY_BREP_SOURCE_BODY : ZY_BREP_SOURCE_CALLER;
    return 0;
}

int PX_BREP_delete_geometry(ZY_BREP_topology_s* topology) {
    if (!topology) return ZY_BREP_ERR_invalid_topology;
    if (topology->geometry && !BREP::is_block(topology->geometry)) return ZY_BREP_ERR_invalid_geometry;
    BREP::detach(topology, nullptr);
    return 0;
}

int PX_BREP_free_geometry_data(ZY_BREP_geometry_s* geometry, void (*free_fn)(void*)) {
    if (!geometry) return ZY_BREP_ERR_invalid_geometry;
    if (free_fn && geometry->user_data) free_fn(geometry->user_data);
    geometry->user_data = nullptr;
    BREP::free_arrays(geometry);
    return 0;
}

int PX_BREP_release_topology(ZY_BREP_topology_s* topology, void (*free_fn)(void*)) {
    if (!topology) return ZY_BREP_ERR_invalid_topology;
    States ignored;
    const BREP::Walk w = BREP::walk(topology, false, &ignored);
    // Every node is reached before any is freed: user data first, then the
    // host's geometry, then the host's nodes and their children arrays.
    for (const ZY_BREP_topology_s* n : w.order) {
        auto* node = const_cast<ZY_BREP_topology_s*>(n);
        BREP::detach(node, free_fn);
        if (free_fn && node->user_data) free_fn(node->user_data);
        node->user_data = nullptr;
    }
    for (const ZY_BREP_topology_s* n : w.order) {
        if (!BREP::is_node(n)) continue;
        if (BREP::is_block(n->children)) BREP::free_block(n->children);
        BREP::free_block(const_cast<ZY_BREP_topology_s*>(n));
    }
    return 0;
}

void PX_BREP_ask_identifier(const ZY_BREP_topology_s* topology, int* identifier) {
    *identifier = topology ? topology->identifier : 0;
}
