// Meshes of FEM parts (see mesh.h).
#include "host/sf/mesh.h"
#include "host/sf/mesh_1d.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/kernel/facets.h"
#include "host/log.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/sf/dependency.h"
#include "host/sf/mesh_mating.h"
#include "host/sf/hex_sweep.h"
#include "host/sf/mesh_check.h"
#include "host/sf/mesh_control.h"
#include "host/sflang/sflang.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

using TRX::CaeFem::ElemCollector;
using TRX::CaeFem::MeshData;
using TRX::CaeMesh::Recipe;

template <class T>
T* mesh_as(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

// The objects of a CAE body's faces, edges and vertices by index, looked
// up once for a whole mesh.
struct mesh_places {
    std::vector<tag_t> by_kind[3];
    explicit mesh_places(const TRX::CAEGEOM_body& body) {
        for (KN::EntityKind k : {KN::entity_face, KN::entity_edge, KN::entity_vertex})
            by_kind[k - 1] = CAEGEOM_ask_places(body, k);
    }
    tag_t of(int kind, int index) const {
        if (kind < KN::entity_face || kind > KN::entity_vertex) return 0;
        const std::vector<tag_t>& v = by_kind[kind - 1];
        return index >= 0 && static_cast<size_t>(index) < v.size() ? v[static_cast<size_t>(index)] : 0;
    }
};

// Node and element objects made so far, and the id index of each FEM part.
struct mesh_state_s {
    std::map<std::pair<tag_t, int>, tag_t> nodes, elements;
    struct Index {
        uint64_t changes = ~uint64_t(0);
        std::unordered_map<int, std::pair<tag_t, int>> nodes, elements;
    };
    std::map<tag_t, Index> index;
};
mesh_state_s& mesh_state() {
    static mesh_state_s s;
    return s;
}
const HOST_reset_registration mesh_registration{
    {"finite-element nodes and elements", HOST_RESET_service, nullptr, [] { mesh_state() = mesh_state_s(); }}};

// Node indices of an element's corners and midsides, shared across
// elements: the midside of two nodes is made once.  With a body's placer,
// a node made between others on a face or edge of that body is moved onto
// it.
struct mesh_builder {
    MeshData& d;
    std::map<std::pair<int, int>, int> midsides;
    const KN::SurfacePlacer* placer = nullptr;
    std::map<tag_t, std::pair<int, int>> places;  // geometry: kind and index in its body
    // The sides of the body's edge divisions: the CAE edge of each, and
    // whether it bounds the faces meshed on one side only (the free
    // boundary).
    struct EdgeSide {
        tag_t edge;
        bool open;
    };
    std::unordered_map<uint64_t, EdgeSide> edge_sides;
    // Takes the edge divisions of a body's surface mesh, its nodes numbered
    // from `base`; `open` per edge.
    void take_edges(const KN::SurfaceMesh& sm, int base, const mesh_places& places, const std::vector<char>& open) {
        edge_sides.clear();
        for (size_t e = 0; e < sm.edges.size(); ++e) {
            const tag_t edge = places.of(KN::entity_edge, static_cast<int>(e));
            for (size_t i = 1; i < sm.edges[e].size(); ++i) {
                const int a = sm.edges[e][i - 1], c = sm.edges[e][i];
                if (a >= 0 && c >= 0 && a != c)
                    edge_sides[KN::side_key(base + a, base + c)] = {edge, e < open.size() && open[e] != 0};
            }
        }
    }
    // The free boundary's sides, for the check of the mesh.
    std::unordered_map<uint64_t, bool> open_sides() const {
        std::unordered_map<uint64_t, bool> out;
        for (const auto& s : edge_sides) out.emplace(s.first, s.second.open);
        return out;
    }
    int add_node(const double* p, tag_t geometry) {
        d.xyz.insert(d.xyz.end(), p, p + 3);
        d.node_geometry.push_back(geometry);
        d.node_ids.push_back(0);
        return static_cast<int>(d.node_geometry.size()) - 1;
    }
    // A node at p, on `geometry` (placed on it).
    int add_placed(const double* p, tag_t geometry) {
        if (!placer || !geometry) return add_node(p, geometry);
        auto it = places.find(geometry);
        if (it == places.end()) {
            const CAEGEOM_ref r = CAEGEOM_ask_ref(geometry);
            it = places.emplace(geometry, std::make_pair(static_cast<int>(r.kind), r.index)).first;
        }
        double q[3];
        placer->place(it->second.first, it->second.second, p, q);
        return add_node(q, geometry);
    }
    // The node between a and b: on their edge when a and b are neighbours
    // along its division (its two halves then are sides of the division
    // too), else on `face` (0: straight between them, inside a solid).  Two
    // nodes on one edge that are no neighbours along it (a chord across a
    // disc between nodes a quarter of its circle apart) get their node on
    // the face: moved onto the edge it would land on a node between them.
    int midside(int a, int b, tag_t face) {
        auto key = std::make_pair(std::min(a, b), std::max(a, b));
        auto it = midsides.find(key);
        if (it != midsides.end()) return it->second;
        double p[3];
        for (int k = 0; k < 3; ++k) p[k] = (d.xyz[3 * a + k] + d.xyz[3 * b + k]) / 2;
        const auto side = edge_sides.find(KN::side_key(a, b));
        const int n = add_placed(p, side != edge_sides.end() ? side->second.edge : face);
        if (side != edge_sides.end()) {
            const EdgeSide half = side->second;
            edge_sides[KN::side_key(a, n)] = half;
            edge_sides[KN::side_key(n, b)] = half;
        }
        midsides.emplace(key, n);
        return n;
    }
};

// What the edge densities of a body's edges ask of the surface mesher: per
// edge, the longest side along it and a number of equal sides (0: none),
// for triangles at `factor` times the element
// size (quadrilaterals: 2, each triangle side halved).  A number of
// quadrilaterals that is odd is a least number.
struct mesh_edge_control {
    std::vector<double> sizes;
    std::vector<int> counts;
};
mesh_edge_control mesh_edge_controls(const TRX::CAEGEOM_body& body, int factor) {
    mesh_edge_control out;
    const std::vector<tag_t> edges = CAEGEOM_ask_objects(body, KN::entity_edge);
    bool any = false;
    for (size_t e = 0; e < edges.size(); ++e) {
        SFOM_edge_density_t d{};
        if (!edges[e] || !SFEM_ask_edge_density_any(edges[e], &d)) continue;
        const double length = SFUTIL_edge_ask_length(edges[e]);
        int count = 0;
        if (d.type == 0 && std::isfinite(d.size) && d.size > 0)
            count = static_cast<int>(std::min(1e6, std::ceil(length / (factor * d.size) - 1e-9)));
        else if (d.type == 1 && d.number >= 1)
            count = d.number % factor == 0 ? d.number / factor : 0;
        const double limit = SFEM_edge_side_limit(edges[e]);
        if (!(limit > 0)) continue;
        if (!any) {
            out.sizes.assign(edges.size(), 0.0);
            out.counts.assign(edges.size(), 0);
            any = true;
        }
        out.sizes[e] = count > 0 ? length / count : factor * limit;
        out.counts[e] = std::max(count, 0);
    }
    return out;
}

double mesh_dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double mesh_length3(const double* a, const double* b) {
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(mesh_dot(d, d));
}

// Splits the side (a, b) at the new node m in every triangle that has it.
void mesh_split_side(KN::SurfaceMesh& sm, int a, int b, int m) {
    const size_t nt = sm.triangle_face.size();
    for (size_t t = 0; t < nt; ++t)
        for (int k = 0; k < 3; ++k) {
            const int p = sm.triangles[3 * t + k], q = sm.triangles[3 * t + (k + 1) % 3];
            if (!((p == a && q == b) || (p == b && q == a))) continue;
            const int c = sm.triangles[3 * t + (k + 2) % 3];
            sm.triangles[3 * t] = p;
            sm.triangles[3 * t + 1] = m;
            sm.triangles[3 * t + 2] = c;
            sm.triangles.insert(sm.triangles.end(), {m, q, c});
            sm.triangle_face.push_back(sm.triangle_face[t]);
            break;
        }
    // An edge's division along the side takes the node too.
    for (std::vector<int>& line : sm.edges)
        for (size_t i = 1; i < line.size(); ++i)
            if ((line[i - 1] == a && line[i] == b) || (line[i - 1] == b && line[i] == a)) {
                line.insert(line.begin() + static_cast<std::ptrdiff_t>(i), m);
                break;
            }
}

// A node at a hard point `p` on face or edge `index` (kind): a node there
// already, or a new one that splits the nearest side along the edge, or the
// face's triangle the point lies over (its side, when the point lies on
// one).
void mesh_insert_point(KN::SurfaceMesh& sm, const KN::Topology& t, const double p[3], KN::EntityKind kind, int index) {
    const size_t nodes = sm.node_kind.size();
    for (size_t i = 0; i < nodes; ++i)
        if (mesh_length3(&sm.nodes[3 * i], p) < 1e-9) return;
    auto on_edge = [&](int node) {
        if (sm.node_kind[node] == KN::entity_edge) return sm.node_entity[node] == index;
        if (sm.node_kind[node] != KN::entity_vertex) return false;
        const std::vector<int> ends = KN::edge_vertices(t, index);
        return std::find(ends.begin(), ends.end(), sm.node_entity[node]) != ends.end();
    };
    auto add = [&](KN::EntityKind k, int entity) {
        sm.nodes.insert(sm.nodes.end(), p, p + 3);
        sm.node_kind.push_back(k);
        sm.node_entity.push_back(entity);
        return static_cast<int>(nodes);
    };
    if (kind == KN::entity_edge) {
        int best_a = -1, best_b = -1;
        double best = 1e300;
        for (size_t tr = 0; tr < sm.triangle_face.size(); ++tr)
            for (int k = 0; k < 3; ++k) {
                const int a = sm.triangles[3 * tr + k], b = sm.triangles[3 * tr + (k + 1) % 3];
                if (!on_edge(a) || !on_edge(b)) continue;
                const double* pa = &sm.nodes[3 * a];
                const double* pb = &sm.nodes[3 * b];
                const double ab[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
                const double ap[3] = {p[0] - pa[0], p[1] - pa[1], p[2] - pa[2]};
                const double s = std::clamp(mesh_dot(ap, ab) / std::max(mesh_dot(ab, ab), 1e-300), 0.0, 1.0);
                const double q[3] = {pa[0] + s * ab[0], pa[1] + s * ab[1], pa[2] + s * ab[2]};
                const double dist = mesh_length3(q, p);
                if (dist < best) {
                    best = dist;
                    best_a = a;
                    best_b = b;
                }
            }
        if (best_a >= 0) mesh_split_side(sm, best_a, best_b, add(KN::entity_edge, index));
        return;
    }
    // The triangle of the face that the point lies over, nearest its plane.
    int best_t = -1;
    double best = 1e300, best_w[3] = {0, 0, 0};
    for (size_t tr = 0; tr < sm.triangle_face.size(); ++tr) {
        if (sm.triangle_face[tr] != index) continue;
        const double* a = &sm.nodes[3 * sm.triangles[3 * tr]];
        const double* b = &sm.nodes[3 * sm.triangles[3 * tr + 1]];
        const double* c = &sm.nodes[3 * sm.triangles[3 * tr + 2]];
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double nn = mesh_dot(n, n);
        if (!(nn > 0)) continue;
        double w[3];
        const double* corner[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            const double* q1 = corner[(k + 1) % 3];
            const double* q2 = corner[(k + 2) % 3];
            const double e1[3] = {q1[0] - p[0], q1[1] - p[1], q1[2] - p[2]}, e2[3] = {q2[0] - p[0], q2[1] - p[1], q2[2] - p[2]};
            const double x[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
            w[k] = mesh_dot(x, n) / nn;
        }
        if (std::min({w[0], w[1], w[2]}) < -1e-9) continue;
        const double ap[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
        const double dist = std::fabs(mesh_dot(ap, n)) / std::sqrt(nn);
        if (dist < best) {
            best = dist;
            best_t = static_cast<int>(tr);
            std::copy(w, w + 3, best_w);
        }
    }
    if (best_t < 0) return;
    const int m = add(KN::entity_face, index);
    const size_t tr = static_cast<size_t>(best_t);
    const int c[3] = {sm.triangles[3 * tr], sm.triangles[3 * tr + 1], sm.triangles[3 * tr + 2]};
    for (int k = 0; k < 3; ++k)
        if (best_w[k] < 1e-9) {
            // On the side opposite corner k.
            mesh_split_side(sm, c[(k + 1) % 3], c[(k + 2) % 3], m);
            return;
        }
    sm.triangles[3 * tr + 2] = m;
    sm.triangles.insert(sm.triangles.end(), {c[1], c[2], m, c[2], c[0], m});
    sm.triangle_face.insert(sm.triangle_face.end(), {sm.triangle_face[tr], sm.triangle_face[tr]});
}

// The end of a body's elements (nodes from `base`, elements from
// `first_element`): quadratic ones inverted at a corner made straight, then
// the whole checked (mesh_check.h; `surface`: a volume mesh's surface
// triangles).  An unsound mesh fails the update.
void mesh_finish_body(mesh_builder& b, int base, size_t first_element, double size, const std::vector<int>& surface) {
    SFEM_straighten_inverted(b.d, first_element);
    const std::string fault = SFEM_mesh_fault(b.d, static_cast<size_t>(base), first_element,
                                              KN_distance_tolerance * std::max(1.0, size), b.open_sides(), surface);
    if (!fault.empty())
        ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "the mesh at size %g is unsound: %s", size, fault.c_str());
}

void mesh_surface_body(mesh_builder& b, const TRX::CAEGEOM_body& body, const std::vector<int>& faces, int type,
                       double size, const std::vector<const TRX::CaeMesh::MeshPoint*>& points = {},
                       const std::map<int, int>& counts = {}) {
    const bool quads = type == SFOM_ELM_quad4 || type == SFOM_ELM_quad8;
    mesh_edge_control control = mesh_edge_controls(body, quads ? 2 : 1);
    // Edges whose division is given (the edges of a coincident face, as its
    // source's are divided).
    if (!counts.empty() && control.counts.empty()) {
        const size_t n = static_cast<size_t>(KN::edge_count(KN::topology(body.shape)));
        control.sizes.assign(n, 0.0);
        control.counts.assign(n, 0);
    }
    for (const auto& c : counts) {
        const size_t e = static_cast<size_t>(c.first);
        if (e >= control.counts.size() || c.second < 1) continue;
        control.counts[e] = c.second;
        control.sizes[e] = SFUTIL_edge_ask_length(CAEGEOM_ask_object(body, KN::entity_edge, c.first)) / c.second;
    }
    KN::SurfaceMesh sm = KN::surface_mesh(body.shape, faces, quads ? 2 * size : size, control.sizes, control.counts);
    if (!points.empty()) {
        const KN::Topology t = KN::topology(body.shape);
        for (const TRX::CaeMesh::MeshPoint* mp : points) {
            const CAEGEOM_ref r = CAEGEOM_ask_ref(mp->parent);
            mesh_insert_point(sm, t, mp->xyz, r.kind, r.index);
        }
    }
    const mesh_places places(body);
    const int base = static_cast<int>(b.d.node_geometry.size());
    const size_t first_element = b.d.element_count();
    for (size_t i = 0; i < sm.node_kind.size(); ++i)
        b.add_node(&sm.nodes[3 * i], places.of(sm.node_kind[i], sm.node_entity[i]));
    {
        // An edge of which one face is meshed bounds the mesh.
        const KN::Topology t = KN::topology(body.shape);
        std::vector<char> open(sm.edges.size(), 0);
        for (size_t e = 0; e < sm.edges.size(); ++e) {
            int meshed = 0;
            for (int f : KN::edge_faces(t, static_cast<int>(e)))
                meshed += std::find(faces.begin(), faces.end(), f) != faces.end();
            open[e] = meshed == 1;
        }
        b.take_edges(sm, base, places, open);
    }
    for (size_t t = 0; t < sm.triangle_face.size(); ++t) {
        const tag_t face = places.of(KN::entity_face, sm.triangle_face[t]);
        const int a = base + sm.triangles[3 * t], c1 = base + sm.triangles[3 * t + 1], c2 = base + sm.triangles[3 * t + 2];
        std::vector<int>& en = b.d.element_nodes;
        if (!quads) {
            en.insert(en.end(), {a, c1, c2});
            if (type == SFOM_ELM_tri6) en.insert(en.end(), {b.midside(a, c1, face), b.midside(c1, c2, face), b.midside(c2, a, face)});
            b.d.element_ids.push_back(0);
            continue;
        }
        // Three quadrilaterals: each corner, its two midsides and the centroid.
        double g[3];
        for (int k = 0; k < 3; ++k) g[k] = (b.d.xyz[3 * a + k] + b.d.xyz[3 * c1 + k] + b.d.xyz[3 * c2 + k]) / 3;
        const int centre = b.add_placed(g, face);
        const int m01 = b.midside(a, c1, face), m12 = b.midside(c1, c2, face), m20 = b.midside(c2, a, face);
        const int quad[3][4] = {{a, m01, centre, m20}, {c1, m12, centre, m01}, {c2, m20, centre, m12}};
        for (const auto& q : quad) {
            en.insert(en.end(), q, q + 4);
            if (type == SFOM_ELM_quad8)
                for (int k = 0; k < 4; ++k) en.push_back(b.midside(q[k], q[(k + 1) % 4], face));
            b.d.element_ids.push_back(0);
        }
    }
    mesh_finish_body(b, base, first_element, size, {});
}

// The volume mesher's library: beside the host's own.
std::string mesh_tet_library() {
    Dl_info info;
    if (dladdr(reinterpret_cast<const void*>(&SFEM_update_mesh), &info) == 0 || !info.dli_fname) return "libzytet.so";
    const std::string self = info.dli_fname;
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? "libzytet.so" : self.substr(0, slash + 1) + "libzytet.so";
}

const char* mesh_tet_failure(KN::TetResult r) {
    switch (r) {
        case KN::tet_no_mesher: return "the volume mesher cannot be opened";
        case KN::tet_bad_surface: return "the volume mesher refused the surface";
        case KN::tet_crashed: return "the volume mesher died";
        case KN::tet_timed_out: return "the volume mesher ran past its time limit";
        default: return "the volume mesher made no mesh";
    }
}

// A body filled with tetrahedra: the surface mesh at the size, then the
// volume mesher.  Surface nodes keep their vertex, edge or face; interior
// nodes lie on none.  A midside node of a tetrahedron's side that is a side
// of a surface triangle lies on that triangle's face (on the edge when the
// side is one of the edge's division); others on none, straight between
// their ends.
void mesh_volume_body(mesh_builder& b, const TRX::CAEGEOM_body& body, int type, double size) {
    // The tetrahedra the size asks for, before any meshing: the surface
    // stage runs in this process and would grow with them.
    const double expected = KN::expected_tetrahedra(KN::volume(body.shape), size);
    if (!(expected <= double(KN::kMaxMeshTetrahedra)))
        ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "a size of %g makes about %.3g tetrahedra", size,
                    expected);
    const mesh_edge_control control = mesh_edge_controls(body, 1);
    const KN::SurfaceMesh sm = KN::surface_mesh(body.shape, {}, size, control.sizes, control.counts);
    KN::TetMesh tm;
    const KN::TetResult result = KN::tet_mesh(sm, size, mesh_tet_library(), &tm);
    if (result != KN::tet_ok) ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "%s", mesh_tet_failure(result));
    const mesh_places places(body);
    const int base = static_cast<int>(b.d.node_geometry.size());
    const size_t first_element = b.d.element_count();
    const size_t surface_nodes = sm.node_kind.size();
    for (size_t i = 0; i < tm.nodes.size() / 3; ++i)
        b.add_node(&tm.nodes[3 * i], i < surface_nodes ? places.of(sm.node_kind[i], sm.node_entity[i]) : 0);
    b.take_edges(sm, base, places, {});
    std::map<std::pair<int, int>, tag_t> side_face;
    std::vector<int> surface;
    for (size_t t = 0; t < sm.triangle_face.size(); ++t) {
        const tag_t face = places.of(KN::entity_face, sm.triangle_face[t]);
        for (int k = 0; k < 3; ++k) {
            const int p = base + sm.triangles[3 * t + k], q = base + sm.triangles[3 * t + (k + 1) % 3];
            side_face[{std::min(p, q), std::max(p, q)}] = face;
            surface.push_back(p);
        }
    }
    std::vector<int>& en = b.d.element_nodes;
    for (size_t e = 0; e < tm.tets.size() / 4; ++e) {
        int c[4];
        for (int k = 0; k < 4; ++k) c[k] = base + tm.tets[4 * e + k];
        en.insert(en.end(), c, c + 4);
        if (type == SFOM_ELM_tet10) {
            static const int sides[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
            for (const auto& s : sides) {
                const int p = c[s[0]], q = c[s[1]];
                auto it = side_face.find({std::min(p, q), std::max(p, q)});
                en.push_back(b.midside(p, q, it == side_face.end() ? 0 : it->second));
            }
        }
        b.d.element_ids.push_back(0);
    }
    mesh_finish_body(b, base, first_element, size, surface);
}

// Where a node of the source face's mesh lies once swept: on the side
// geometry between the source and the opposite face (a vertex's side edge,
// an edge's side face; inside the body for the face itself), and on the
// opposite face's vertex, edge or the face itself at the end.
struct mesh_sweep_place {
    tag_t side = 0, end = 0;
};
mesh_sweep_place mesh_sweep_geometry(const TRX::CAEGEOM_body& body, const KN::Topology& t, tag_t geometry, int source,
                                     int target, const double sweep[3]) {
    mesh_sweep_place out;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(geometry);
    if (!o) return out;
    const CAEGEOM_ref r = CAEGEOM_ask_ref(geometry);
    const std::vector<int> target_edges = KN::face_edges(t, target);
    auto on_target = [&](int edge) { return std::find(target_edges.begin(), target_edges.end(), edge) != target_edges.end(); };
    if (r.kind == KN::entity_face) {
        out.end = CAEGEOM_ask_object(body, KN::entity_face, target);
    } else if (r.kind == KN::entity_edge) {
        for (int f : KN::edge_faces(t, r.index)) {
            if (f == source) continue;
            out.side = CAEGEOM_ask_object(body, KN::entity_face, f);
            for (int e : KN::face_edges(t, f))
                if (on_target(e)) out.end = CAEGEOM_ask_object(body, KN::entity_edge, e);
        }
    } else if (r.kind == KN::entity_vertex) {
        const std::vector<int> source_edges = KN::face_edges(t, source);
        for (int e : KN::vertex_edges(t, r.index)) {
            if (std::find(source_edges.begin(), source_edges.end(), e) != source_edges.end() || on_target(e)) continue;
            out.side = CAEGEOM_ask_object(body, KN::entity_edge, e);
            for (int v : KN::edge_vertices(t, e))
                if (v != r.index) out.end = CAEGEOM_ask_object(body, KN::entity_vertex, v);
        }
        // No side edge starts here (the kernel keeps none where a side
        // face meets another along a seam of its surface): the side is the
        // first side face the vertex's edges bound, and the end the
        // opposite face's vertex the sweep takes it to.
        if (!out.side) {
            for (int e : KN::vertex_edges(t, r.index))
                for (int f : KN::edge_faces(t, e))
                    if (!out.side && f != source && f != target) out.side = CAEGEOM_ask_object(body, KN::entity_face, f);
            double at[3], p[3];
            KN::vertex_point(t, r.index, at);
            const double tol = 1e-7 * (1 + std::fabs(at[0]) + std::fabs(at[1]) + std::fabs(at[2]) +
                                       std::fabs(sweep[0]) + std::fabs(sweep[1]) + std::fabs(sweep[2]));
            for (int e : target_edges)
                for (int v : KN::edge_vertices(t, e)) {
                    KN::vertex_point(t, v, p);
                    if (std::fabs(p[0] - at[0] - sweep[0]) <= tol && std::fabs(p[1] - at[1] - sweep[1]) <= tol &&
                        std::fabs(p[2] - at[2] - sweep[2]) <= tol)
                        out.end = CAEGEOM_ask_object(body, KN::entity_vertex, v);
                }
        }
    }
    return out;
}

// A prismatic body filled with hexahedra: the source face's quadrilateral
// mesh at the size, swept to the opposite face in equal layers no thicker
// than the size.  Each hexahedron lists its bottom corners (on the source
// side) turned so that they run positively about the sweep, then the same
// corners one layer up.
void mesh_swept_body(mesh_builder& b, const TRX::CAEGEOM_body& body, int source, int target, double size) {
    const KN::Topology t = KN::topology(body.shape);
    double d[3];
    if (SF_HSWP__opposite(body.shape, t, source, d) != target)
        ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "the body is no prism between faces %d and %d", source,
                    target);
    MeshData quads;
    const KN::SurfacePlacer placer(body.shape);
    mesh_builder qb{quads, {}, &placer, {}, {}};
    mesh_surface_body(qb, body, {source}, SFOM_ELM_quad4, size);
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double wanted = std::ceil(length / size - 1e-9);
    if (!(wanted >= 1) || wanted * static_cast<double>(quads.element_count()) > 2e7)
        ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "%g layers of %zu hexahedra", wanted,
                    quads.element_count());
    const int layers = static_cast<int>(wanted);
    const size_t n = quads.node_count();
    std::map<tag_t, mesh_sweep_place> places;
    for (tag_t g : quads.node_geometry)
        if (!places.count(g)) places[g] = mesh_sweep_geometry(body, t, g, source, target, d);
    const int base = static_cast<int>(b.d.node_geometry.size());
    for (int layer = 0; layer <= layers; ++layer)
        for (size_t i = 0; i < n; ++i) {
            double p[3];
            for (int k = 0; k < 3; ++k) p[k] = quads.xyz[3 * i + k] + d[k] * layer / layers;
            const tag_t g = quads.node_geometry[i];
            b.add_node(p, layer == 0 ? g : layer == layers ? places[g].end : places[g].side);
        }
    for (size_t e = 0; e < quads.element_count(); ++e) {
        int q[4];
        for (int k = 0; k < 4; ++k) q[k] = quads.element_nodes[4 * e + k];
        // Turn the quadrilateral to run positively about the sweep.
        const double* p0 = &quads.xyz[3 * q[0]];
        const double* p1 = &quads.xyz[3 * q[1]];
        const double* p2 = &quads.xyz[3 * q[2]];
        const double* p3 = &quads.xyz[3 * q[3]];
        const double a[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
        const double c[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
        const double nrm[3] = {a[1] * c[2] - a[2] * c[1], a[2] * c[0] - a[0] * c[2], a[0] * c[1] - a[1] * c[0]};
        if (nrm[0] * d[0] + nrm[1] * d[1] + nrm[2] * d[2] < 0) std::swap(q[1], q[3]);
        for (int layer = 0; layer < layers; ++layer) {
            const int lo = base + layer * static_cast<int>(n), hi = lo + static_cast<int>(n);
            for (int k = 0; k < 4; ++k) b.d.element_nodes.push_back(lo + q[k]);
            for (int k = 0; k < 4; ++k) b.d.element_nodes.push_back(hi + q[k]);
            b.d.element_ids.push_back(0);
        }
    }
}

// A CAE face with its edges and their vertices (each once); any other
// geometry alone.
std::vector<tag_t> mesh_face_closure(tag_t geometry) {
    std::vector<tag_t> on{geometry};
    if (!mesh_as<TRX::CAEGEOM_face>(geometry)) return on;
    int n = 0;
    tag_t* edges = nullptr;
    CAEAPP_face_ask_cae_edges(geometry, &n, &edges);
    for (int i = 0; i < n; ++i) {
        on.push_back(edges[i]);
        CAEGEOM_ref r = CAEGEOM_ask_ref(edges[i]);
        for (int v : KN::edge_vertices(r.topology, r.index))
            if (tag_t vt = CAEGEOM_ask_object(*r.body, KN::entity_vertex, v))
                if (std::find(on.begin(), on.end(), vt) == on.end()) on.push_back(vt);
    }
    SM_free(edges);
    return on;
}

// Copies the elements of `src` that lie on the face `from` onto the face
// `to`, moved by the 3x4 transform `m` and turned to face out of the
// target's body (a planar target by its normal; another, only ever the
// identity's coincident face of a touching body, always turned).  A node
// keeps the kind of place it had: on the target face, or on the target's
// vertex or edge it lands on, where a node the builder has there already
// at that place serves (`merge`).  The number of elements copied.
size_t mesh_copy_face(mesh_builder& b, const MeshData& src, tag_t from, tag_t to, const double m[12], double tol,
                      bool merge) {
    const std::vector<tag_t> on = mesh_face_closure(from);
    const std::vector<tag_t> target_on = mesh_face_closure(to);
    double normal[3];
    const bool planar = SFEM_face_outward_normal(to, normal);
    auto place = [&](tag_t g, const double p[3]) -> tag_t {
        if (g == from) return to;
        // Vertices first, then edges.
        for (int pass = 0; pass < 2; ++pass)
            for (tag_t t : target_on) {
                const bool vertex = mesh_as<TRX::CAEGEOM_vertex>(t) != nullptr;
                if (vertex != (pass == 0) || (!vertex && !mesh_as<TRX::CAEGEOM_edge>(t))) continue;
                double closest[3], distance = 0;
                if (SFUTIL_ask_closest_point(p, t, closest, &distance) == 0 && distance < tol) return t;
            }
        return to;
    };
    // The builder's nodes on the target's edges and vertices.
    std::map<tag_t, std::vector<int>> existing;
    if (merge)
        for (size_t i = 0; i < b.d.node_geometry.size(); ++i)
            if (b.d.node_geometry[i] != to &&
                std::find(target_on.begin(), target_on.end(), b.d.node_geometry[i]) != target_on.end())
                existing[b.d.node_geometry[i]].push_back(static_cast<int>(i));
    auto node_at = [&](const double p[3], tag_t g) {
        for (int i : existing[g]) {
            const double* q = &b.d.xyz[3 * static_cast<size_t>(i)];
            if (std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]) < tol) return i;
        }
        return b.add_node(p, g);
    };
    const int npe = src.nodes_per_element, corners = SFOM_corners_of_type(src.element_type);
    const std::vector<SFOM_element_side> sides = SFOM_sides_of_type(src.element_type);
    std::map<int, int> copied;
    size_t made = 0;
    for (size_t e = 0; e < src.element_count(); ++e) {
        const int* en = &src.element_nodes[e * static_cast<size_t>(npe)];
        bool inside = true;
        double centroid[3] = {0, 0, 0};
        for (int k = 0; k < npe && inside; ++k)
            inside = std::find(on.begin(), on.end(), src.node_geometry[static_cast<size_t>(en[k])]) != on.end();
        if (!inside) continue;
        for (int k = 0; k < corners; ++k)
            for (int i = 0; i < 3; ++i) centroid[i] += src.xyz[3 * static_cast<size_t>(en[k]) + i] / corners;
        double closest[3], distance = 0;
        if (SFUTIL_ask_closest_point(centroid, from, closest, &distance) != 0 || distance > tol) continue;
        int moved[10];
        for (int k = 0; k < npe; ++k) {
            auto it = copied.find(en[k]);
            if (it == copied.end()) {
                double p[3];
                SFEM_transform_point(m, &src.xyz[3 * static_cast<size_t>(en[k])], p);
                it = copied.emplace(en[k], node_at(p, place(src.node_geometry[static_cast<size_t>(en[k])], p))).first;
            }
            moved[k] = it->second;
        }
        // Turned to face out of the target's body when it faces in.
        const double* p0 = &b.d.xyz[3 * static_cast<size_t>(moved[0])];
        const double* p1 = &b.d.xyz[3 * static_cast<size_t>(moved[1])];
        const double* p2 = &b.d.xyz[3 * static_cast<size_t>(moved[corners - 1])];
        const double u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
        const double v[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        int order[10];
        for (int k = 0; k < npe; ++k) order[k] = k;
        if (!planar || n[0] * normal[0] + n[1] * normal[1] + n[2] * normal[2] < 0) {
            for (int k = 1; k < corners; ++k) order[k] = corners - k;
            // The midside of each new side is the old side's with the same ends.
            for (int k = 0; k < corners && npe > corners; ++k) {
                const int a = order[k], z = order[(k + 1) % corners];
                for (const SFOM_element_side& s : sides)
                    if ((s.first == a && s.second == z) || (s.first == z && s.second == a)) order[corners + k] = s.mid;
            }
        }
        for (int k = 0; k < npe; ++k) b.d.element_nodes.push_back(moved[order[k]]);
        b.d.element_ids.push_back(0);
        ++made;
    }
    return made;
}

// A dependency mesh: the elements of the source recipe's mesh that lie on
// the source face, moved by the dependency's transform onto the target
// face.
void mesh_dependent(mesh_builder& b, const Recipe& r) {
    const auto* dep = mesh_as<TRX::CaeMesh::FaceDependency>(r.dependency);
    const ElemCollector* c = SFOM_collector_of(r.source);
    if (!dep || !c || !c->mesh || c->mesh->element_type != r.element_type)
        ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "the mesh a dependency copies is gone");
    const double tol = 1e-6 * std::max(r.element_size, 1.0);
    if (mesh_copy_face(b, *c->mesh, dep->source, dep->target, dep->transform, tol, false) == 0)
        ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "the source mesh has no elements on the source face");
}

// The coincident faces of a surface recipe (targets of the FEM part's
// coincident mesh mating conditions whose source is meshed, here or by
// another collector): meshed as copies of their source's elements.  The
// targets are taken out of `bodies` (the faces to mesh); `copy` meshes
// them once the rest is meshed.
struct mesh_coincident {
    std::vector<std::pair<tag_t, tag_t>> pairs;  // source, target
};
mesh_coincident mesh_take_coincident(const Recipe& r, std::vector<std::pair<tag_t, std::vector<int>>>* bodies) {
    mesh_coincident out;
    if (r.kind != 2 || r.dependency) return out;
    const tag_t fem = r.OwningPart();
    for (const auto& p : SF_AM_coincident_pairs(fem)) {
        if (std::find(r.geometry.begin(), r.geometry.end(), p.second) == r.geometry.end()) continue;
        const bool here = std::find(r.geometry.begin(), r.geometry.end(), p.first) != r.geometry.end();
        if (!here && SFOM_locate_nodes_on_geometry(p.first, 1).empty()) continue;
        const CAEGEOM_ref t = CAEGEOM_ask_ref(p.second);
        for (auto& body : *bodies)
            if (body.first == t.body->Tag())
                for (int i : t.indices) body.second.erase(std::remove(body.second.begin(), body.second.end(), i), body.second.end());
        out.pairs.push_back(p);
    }
    return out;
}
// How many sides the source's mesh has along an edge of its face: those
// of this mesh, else of another surface mesh of the FEM part (0: none).
int mesh_sides_along(const MeshData& here, const Recipe& r, tag_t edge) {
    auto sides = [&](const MeshData& m) {
        const long n = std::count(m.node_geometry.begin(), m.node_geometry.end(), edge);
        return n > 0 ? static_cast<int>(n) + 1 : 0;
    };
    if (int n = sides(here)) return n;
    for (tag_t other : SFOM_ask_mesh_recipes(r.OwningPart())) {
        const ElemCollector* oc = SFOM_collector_of(other);
        if (other == r.Tag() || !oc || !oc->mesh || oc->mesh->element_type != r.element_type) continue;
        if (int n = sides(*oc->mesh)) return n;
    }
    return 0;
}

// The division of the body's edges that bound a coincident target face:
// as many sides as its source's mesh has along the source's edge that
// lies on it (triangle sides: a quadrilateral mesh's over 2), so that the
// copy's edge nodes are the nodes the body's other faces get.
std::map<int, int> mesh_coincident_counts(const mesh_builder& b, const Recipe& r, const mesh_coincident& c,
                                          tag_t body) {
    std::map<int, int> out;
    const int factor = r.element_type == SFOM_ELM_quad4 || r.element_type == SFOM_ELM_quad8 ? 2 : 1;
    for (const auto& p : c.pairs) {
        if (CAEGEOM_ask_ref(p.second).body->Tag() != body) continue;
        int ns = 0, nt = 0;
        tag_t *source_edges = nullptr, *target_edges = nullptr;
        CAEAPP_face_ask_cae_edges(p.first, &ns, &source_edges);
        CAEAPP_face_ask_cae_edges(p.second, &nt, &target_edges);
        for (int i = 0; i < nt; ++i) {
            double bt[6];
            SFUTIL_ask_bounding_box(target_edges[i], bt);
            const double tol = 1e-6 * std::max(1.0, mesh_length3(bt, bt + 3));
            for (int k = 0; k < ns; ++k) {
                double bs[6];
                SFUTIL_ask_bounding_box(source_edges[k], bs);
                if (mesh_length3(bs, bt) > tol || mesh_length3(bs + 3, bt + 3) > tol) continue;
                const int sides = mesh_sides_along(b.d, r, source_edges[k]);
                if (sides > 0) out[CAEGEOM_ask_ref(target_edges[i]).index] = std::max(1, sides / factor);
                break;
            }
        }
        SM_free(source_edges);
        SM_free(target_edges);
    }
    return out;
}

void mesh_copy_coincident(mesh_builder& b, const Recipe& r, const mesh_coincident& c) {
    static const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    const double tol = 1e-6 * std::max(r.element_size, 1.0);
    for (const auto& p : c.pairs) {
        // The source's elements: this mesh's own, else another collector's.
        const MeshData here = b.d;
        if (mesh_copy_face(b, here, p.first, p.second, identity, tol, true) > 0) continue;
        for (tag_t other : SFOM_ask_mesh_recipes(r.OwningPart())) {
            const ElemCollector* oc = SFOM_collector_of(other);
            if (other == r.Tag() || !oc || !oc->mesh || SFOM_dimension_of_type(oc->mesh->element_type) != 2 ||
                oc->mesh->element_type != r.element_type)
                continue;
            if (mesh_copy_face(b, *oc->mesh, p.first, p.second, identity, tol, true) > 0) break;
        }
    }
}

// The mesh points of a recipe that lie on a body's faces and edges.
std::vector<const TRX::CaeMesh::MeshPoint*> mesh_points_on(const Recipe& r, tag_t body) {
    std::vector<const TRX::CaeMesh::MeshPoint*> out;
    for (tag_t h : r.hard_points)
        if (const auto* mp = mesh_as<TRX::CaeMesh::MeshPoint>(h))
            if (const auto* e = mesh_as<TRX::CAEGEOM_entity>(mp->parent); e && e->body == body) out.push_back(mp);
    // The hard points of their own on the body's faces and edges.
    for (tag_t h : OM_ask_part_objects_of_class(r.OwningPart(), TRX::CaeMesh::MeshPoint::ThisClassId()))
        if (const auto* mp = mesh_as<TRX::CaeMesh::MeshPoint>(h); mp && mp->point == mp->parent && mp->parent)
            if (const auto* e = mesh_as<TRX::CAEGEOM_entity>(mp->parent); e && e->body == body) out.push_back(mp);
    return out;
}

std::shared_ptr<const MeshData> mesh_make(const Recipe& r) {
    if (r.kind != 2 && r.kind != 3)
        ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "no mesher for recipes of kind %d", r.kind);
    if (SFOM_nodes_of_type(r.element_type) == 0 || SFOM_dimension_of_type(r.element_type) != r.kind)
        ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "element type %d", r.element_type);
    auto d = std::make_shared<MeshData>();
    d->element_type = r.element_type;
    d->nodes_per_element = SFOM_nodes_of_type(r.element_type);
    mesh_builder b{*d, {}, nullptr, {}, {}};
    // The faces of each CAE body, in the order first given (a volume mesh:
    // the bodies, no faces; a swept one: the source and opposite faces).
    std::vector<std::pair<tag_t, std::vector<int>>> bodies;
    const bool whole = r.element_type == SFOM_ELM_hex8 || r.dependency != 0;
    if (r.dependency) mesh_dependent(b, r);
    if (r.element_type == SFOM_ELM_hex8) {
        const CAEGEOM_ref source = r.geometry.size() == 2 ? CAEGEOM_ask_ref(r.geometry[0]) : CAEGEOM_ref();
        const CAEGEOM_ref target = r.geometry.size() == 2 ? CAEGEOM_ask_ref(r.geometry[1]) : CAEGEOM_ref();
        if (!source.body || source.kind != KN::entity_face || target.kind != KN::entity_face || target.body != source.body)
            ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "a swept mesh needs two faces of one body");
        mesh_swept_body(b, *source.body, source.index, target.index, r.element_size);
    }
    for (tag_t g : whole ? std::vector<tag_t>() : r.geometry) {
        CAEGEOM_ref ref = CAEGEOM_ask_ref(g);
        const KN::EntityKind want = r.kind == 2 ? KN::entity_face : KN::entity_body;
        if (ref.kind != want)
            ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "geometry %u is no %s", g,
                        r.kind == 2 ? "face" : "body");
        auto it = std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.first == ref.body->Tag(); });
        if (it == bodies.end()) it = bodies.insert(bodies.end(), {ref.body->Tag(), {}});
        // A composite face: its faces together.
        if (r.kind == 2) it->second.insert(it->second.end(), ref.indices.begin(), ref.indices.end());
    }
    const mesh_coincident coincident = mesh_take_coincident(r, &bodies);
    // The bodies of coincident targets after the others, so that their
    // sources are meshed first.
    std::stable_partition(bodies.begin(), bodies.end(), [&](const auto& body) {
        return std::none_of(coincident.pairs.begin(), coincident.pairs.end(), [&](const auto& p) {
            return CAEGEOM_ask_ref(p.second).body->Tag() == body.first;
        });
    });
    for (const auto& body : bodies) {
        if (r.kind == 2 && body.second.empty()) continue;  // only coincident faces
        b.midsides.clear();
        const TRX::CAEGEOM_body& cae = *mesh_as<TRX::CAEGEOM_body>(body.first);
        const KN::SurfacePlacer placer(cae.shape);
        b.placer = &placer;
        if (r.kind == 3)
            mesh_volume_body(b, cae, r.element_type, r.element_size);
        else
            mesh_surface_body(b, cae, body.second, r.element_type, r.element_size, mesh_points_on(r, body.first),
                              mesh_coincident_counts(b, r, coincident, body.first));
        b.placer = nullptr;
    }
    mesh_copy_coincident(b, r, coincident);
    if (d->element_count() == 0) ERROR_raise(__FILE__, __LINE__, SF_ERR_update_failure, "the mesh has no elements");
    const tag_t fem = r.OwningPart();
    int node = SFOM_take_node_ids(fem, static_cast<int>(d->node_ids.size()));
    int element = SFOM_take_element_ids(fem, static_cast<int>(d->element_ids.size()));
    for (int& id : d->node_ids) id = node++;
    for (int& id : d->element_ids) id = element++;
    return d;
}

const mesh_state_s::Index& mesh_index(tag_t fem) {
    mesh_state_s::Index& ix = mesh_state().index[fem];
    const uint64_t changes = OM_ask_part_change_count(fem);
    if (ix.changes == changes) return ix;
    ix = mesh_state_s::Index();
    ix.changes = changes;
    for (tag_t r : SFOM_ask_mesh_recipes(fem)) {
        const ElemCollector* c = SFOM_collector_of(r);
        if (!c || !c->mesh) continue;
        for (size_t i = 0; i < c->mesh->node_ids.size(); ++i)
            ix.nodes.emplace(c->mesh->node_ids[i], std::make_pair(c->Tag(), static_cast<int>(i)));
        for (size_t i = 0; i < c->mesh->element_ids.size(); ++i)
            ix.elements.emplace(c->mesh->element_ids[i], std::make_pair(c->Tag(), static_cast<int>(i)));
    }
    return ix;
}

template <class T>
tag_t mesh_object_tag(std::map<std::pair<tag_t, int>, tag_t>& made, const ElemCollector& c, int index) {
    tag_t& t = made[{c.Tag(), index}];
    const T* o = mesh_as<T>(t);
    if (o && o->mesh == c.mesh) return t;
    std::unique_ptr<T> n(new T);
    n->collector = c.Tag();
    n->mesh = c.mesh;
    n->index = index;
    t = OM_add_transient_object(std::move(n), c.OwningPart());
    return t;
}

template <class T>
const T& mesh_ask_object(tag_t tag, const char* what) {
    const T* o = mesh_as<T>(tag);
    if (!o) {
        if (tag != 0 && !TAG_ask_pointer_of_tag(tag)) ERROR_raise(__FILE__, __LINE__, OM_ERR_deleted_tag, "tag %u deleted", tag);
        ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no %s", tag, what);
    }
    const ElemCollector* c = mesh_as<ElemCollector>(o->collector);
    if (!c || c->mesh != o->mesh) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_gone, "the %s's mesh is gone", what);
    return *o;
}

std::vector<tag_t> mesh_by_id(tag_t fem, const std::vector<int>& ids, bool nodes) {
    std::vector<tag_t> out;
    if (!PART_is_fem_part(fem)) return out;
    const mesh_state_s::Index& ix = mesh_index(fem);
    const auto& map = nodes ? ix.nodes : ix.elements;
    for (int id : ids) {
        auto it = map.find(id);
        if (it == map.end()) continue;
        const ElemCollector* c = mesh_as<ElemCollector>(it->second.first);
        if (!c) continue;
        out.push_back(nodes ? SFOM_node_tag(*c, it->second.second) : SFOM_element_tag(*c, it->second.second));
    }
    return out;
}

}  // namespace

int SFOM_nodes_of_type(int type) {
    switch (type) {
        case SFOM_ELM_quad4: return 4;
        case SFOM_ELM_tri3: return 3;
        case SFOM_ELM_quad8: return 8;
        case SFOM_ELM_tri6: return 6;
        case SFOM_ELM_tet4: return 4;
        case SFOM_ELM_tet10: return 10;
        case SFOM_ELM_hex8: return 8;
        case SFOM_ELM_mass: return 1;
        case SFOM_ELM_bar:
        case SFOM_ELM_rigid:
        case SFOM_ELM_gap: return 2;
        default: return 0;
    }
}

int SFOM_corners_of_type(int type) {
    switch (type) {
        case SFOM_ELM_mass: return 1;
        case SFOM_ELM_bar:
        case SFOM_ELM_rigid:
        case SFOM_ELM_gap: return 2;
        case SFOM_ELM_tri3:
        case SFOM_ELM_tri6: return 3;
        case SFOM_ELM_quad4:
        case SFOM_ELM_quad8:
        case SFOM_ELM_tet4:
        case SFOM_ELM_tet10: return 4;
        case SFOM_ELM_hex8: return 8;
        default: return 0;
    }
}

std::vector<SFOM_element_side> SFOM_sides_of_type(int type) {
    std::vector<SFOM_element_side> out;
    const int corners = SFOM_corners_of_type(type);
    const bool mids = SFOM_nodes_of_type(type) > corners;
    if (SFOM_dimension_of_type(type) == 2) {
        for (int k = 0; k < corners; ++k) out.push_back({k, (k + 1) % corners, mids ? corners + k : -1});
    } else if (type == SFOM_ELM_hex8) {
        for (int k = 0; k < 4; ++k) {
            out.push_back({k, (k + 1) % 4, -1});
            out.push_back({4 + k, 4 + (k + 1) % 4, -1});
            out.push_back({k, 4 + k, -1});
        }
    } else if (corners == 4) {
        // Tetrahedra: the sides in the order their midside nodes follow the corners.
        static const int sides[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
        for (int k = 0; k < 6; ++k) out.push_back({sides[k][0], sides[k][1], mids ? 4 + k : -1});
    }
    return out;
}

int SFOM_dimension_of_type(int type) {
    if (type == SFOM_ELM_mass) return 0;
    if (type >= SFOM_ELM_bar && type <= SFOM_ELM_gap) return 1;
    if (type >= SFOM_ELM_quad4 && type <= SFOM_ELM_tri6) return 2;
    if (type == SFOM_ELM_tet4 || type == SFOM_ELM_tet10 || type == SFOM_ELM_hex8) return 3;
    return 4;
}

tag_t SFEM_create_mesh_recipe(tag_t fem, int kind, int element_type, double size, int midnode,
                              const std::string& parameters, const std::vector<tag_t>& geometry,
                              const std::vector<tag_t>& hard_points) {
    Recipe* r = OM_create<Recipe>(fem);
    const std::vector<const SFLANG_elem_desc*> descriptors =
        SFOM_LANG_ask_elm_defns(fem, SFLANG_current_language, element_type);
    if (!descriptors.empty()) r->descriptor = descriptors.front()->name;
    r->kind = kind;
    r->element_type = element_type;
    r->element_size = size;
    r->midnode = midnode;
    r->parameters = parameters;
    r->geometry = geometry;
    r->hard_points = hard_points;
    ElemCollector* c = OM_create<ElemCollector>(fem);
    c->recipe = r->Tag();
    r->collector = c->Tag();
    return r->Tag();
}

int SFEM_update_mesh(tag_t recipe) {
    Recipe* r = mesh_as<Recipe>(recipe);
    ElemCollector* c = r ? mesh_as<ElemCollector>(r->collector) : nullptr;
    if (!c) return SF_ERR_recipe_not_found;
    std::shared_ptr<const MeshData> mesh;
    try {
        HOST__check_fault("SFEM_update_mesh");
        mesh = mesh_make(*r);
    } catch (const TRX::Error::Exception& e) {
        // The recipe stays, without a mesh, marked for the next update; the
        // host log names what it meshes and why it was refused.
        std::string what;
        for (tag_t g : r->geometry) {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(g);
            const auto* entity = mesh_as<TRX::CAEGEOM_entity>(g);
            what += what.empty() ? "" : ", ";
            what += mesh_as<TRX::CAEGEOM_body>(g) ? "body " + std::to_string(g)
                    : mesh_as<TRX::CAEGEOM_face>(g) ? "face \"" + entity->name + "\""
                    : mesh_as<TRX::CAEGEOM_edge>(g) ? "edge \"" + entity->name + "\""
                    : o ? "object " + std::to_string(g) : "a deleted object";
        }
        const std::string name = r->Name();
        HOST_log_printf("mesh%s%s of %s is not made: %s\n", name.empty() ? "" : " ", name.c_str(), what.c_str(), e.what());
        r->SetUpdatePending(true);
        return SF_ERR_update_failure;
    }
    OM_note_modify(c);
    c->mesh = mesh;
    r->SetUpdatePending(false);
    return 0;
}

void SFOM_remove_mesh_recipe(tag_t recipe) {
    Recipe* r = mesh_as<Recipe>(recipe);
    if (!r) return;
    if (mesh_as<ElemCollector>(r->collector)) OM_delete_object(r->collector);
    OM_delete_object(recipe);
}

tag_t SFOM_recipe_of(tag_t mesh) {
    if (mesh_as<Recipe>(mesh)) return mesh;
    if (const ElemCollector* c = mesh_as<ElemCollector>(mesh)) return mesh_as<Recipe>(c->recipe) ? c->recipe : 0;
    return 0;
}

ElemCollector* SFOM_collector_of(tag_t mesh) {
    if (ElemCollector* c = mesh_as<ElemCollector>(mesh)) return c;
    if (const Recipe* r = mesh_as<Recipe>(mesh)) return mesh_as<ElemCollector>(r->collector);
    return nullptr;
}

std::vector<tag_t> SFOM_ask_mesh_recipes(tag_t fem) {
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(fem))
        // Kind 0 with no element type: a recipe made for its mark alone.
        if (const Recipe* r = mesh_as<Recipe>(t); r && (r->kind != 0 || r->element_type != 0)) out.push_back(t);
    return out;
}

std::vector<tag_t> SFOM_locate_mesh(tag_t geometry, int dimension) {
    tag_t fem = geometry ? TAG_ask_pointer_of_tag(geometry) ? TAG_ask_pointer_of_tag(geometry)->OwningPart() : 0
                         : CONTEXT_ask_work_part();
    std::vector<tag_t> out;
    if (!PART_is_fem_part(fem)) return out;
    for (tag_t t : SFOM_ask_mesh_recipes(fem)) {
        const Recipe* r = mesh_as<Recipe>(t);
        if (dimension != 4 && r->kind != dimension) continue;
        bool on = geometry == 0 || std::find(r->geometry.begin(), r->geometry.end(), geometry) != r->geometry.end();
        // A body holds the faces meshed on it.
        if (!on && mesh_as<TRX::CAEGEOM_body>(geometry))
            for (tag_t g : r->geometry)
                if (const auto* e = mesh_as<TRX::CAEGEOM_entity>(g); e && e->body == geometry) on = true;
        if (on) out.push_back(t);
    }
    return out;
}

std::vector<tag_t> SFOM_locate_geometry_and_usages(tag_t recipe, int usage) {
    const Recipe* r = mesh_as<Recipe>(recipe);
    std::vector<tag_t> out;
    if (!r) return out;
    auto add = [&](tag_t t) {
        if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    };
    if (usage == 0 || usage == 2)
        for (tag_t g : r->geometry) add(g);
    if (usage == 0 || usage == 3)
        for (tag_t h : r->hard_points)
            for (tag_t p : SFEM_HPT_ask_mgpnt_parents(h)) add(p);
    if (usage == 0 || usage == 4) {
        if (const auto* dep = mesh_as<TRX::CaeMesh::FaceDependency>(r->dependency)) add(dep->source);
        else if (r->element_type == SFOM_ELM_hex8 && !r->geometry.empty()) add(r->geometry[0]);
    }
    return out;
}

tag_t SFOM_node_tag(const ElemCollector& c, int index) {
    return mesh_object_tag<TRX::CaeFem::FeNode>(mesh_state().nodes, c, index);
}
tag_t SFOM_element_tag(const ElemCollector& c, int index) {
    return mesh_object_tag<TRX::CaeFem::FeElement>(mesh_state().elements, c, index);
}
const TRX::CaeFem::FeNode& SFOM_ask_node(tag_t node) { return mesh_ask_object<TRX::CaeFem::FeNode>(node, "node"); }
const TRX::CaeFem::FeElement& SFOM_ask_element(tag_t element) {
    return mesh_ask_object<TRX::CaeFem::FeElement>(element, "element");
}

bool TRX::CaeFem::NodeUsedByECFilter::Pass(const ElemCollector& collector, int index) const {
    if (collector.Tag() != collector_ || !collector.mesh) return false;
    return index >= 0 && static_cast<size_t>(index) < collector.mesh->node_count();
}

std::vector<tag_t> SFOM_iterate_nodes(tag_t fem, const TRX::CaeFem::INodeFilter* filter) {
    std::vector<tag_t> out;
    if (!PART_is_fem_part(fem)) return out;
    for (tag_t r : SFOM_ask_mesh_recipes(fem)) {
        const ElemCollector* c = SFOM_collector_of(r);
        if (!c || !c->mesh) continue;
        for (size_t i = 0; i < c->mesh->node_count(); ++i)
            if (!filter || filter->Pass(*c, static_cast<int>(i))) out.push_back(SFOM_node_tag(*c, static_cast<int>(i)));
    }
    return out;
}

std::vector<tag_t> SFOM_locate_nodes_by_id(tag_t fem, const std::vector<int>& ids) { return mesh_by_id(fem, ids, true); }
std::vector<tag_t> SFOM_locate_elements_by_id(tag_t fem, const std::vector<int>& ids) {
    return mesh_by_id(fem, ids, false);
}

void SFUTIL_reset_node_id(tag_t fem, int value) { SFOM_set_next_node_id(fem, value); }
void SFUTIL_reset_element_id(tag_t fem, int value) { SFOM_set_next_element_id(fem, value); }

std::vector<tag_t> SFOM_locate_nodes_on_geometry(tag_t geometry, int switch_) {
    const TRX::CAEGEOM_entity* e = mesh_as<TRX::CAEGEOM_entity>(geometry);
    if (!e) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no CAE face, edge or vertex", geometry);
    // The geometry itself and, with switch 1 or 2 on a face, its edges and vertices.
    const std::vector<tag_t> on = switch_ != 0 ? mesh_face_closure(geometry) : std::vector<tag_t>{geometry};
    std::vector<tag_t> out;
    for (tag_t rt : SFOM_ask_mesh_recipes(e->OwningPart())) {
        const ElemCollector* c = SFOM_collector_of(rt);
        if (!c || !c->mesh) continue;
        for (size_t i = 0; i < c->mesh->node_geometry.size(); ++i)
            if (std::find(on.begin(), on.end(), c->mesh->node_geometry[i]) != on.end())
                out.push_back(SFOM_node_tag(*c, static_cast<int>(i)));
    }
    return out;
}

double SF_calc_auto_esize(const std::vector<tag_t>& objects, double tiny) {
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (tag_t o : objects) {
        double box[6];
        SFUTIL_ask_bounding_box(o, box);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], box[k]);
            hi[k] = std::max(hi[k], box[k + 3]);
        }
    }
    if (objects.empty()) return tiny;
    return SF_auto_esize_of_box(lo, hi, tiny);
}

double SF_auto_esize_of_box(const double lo[3], const double hi[3], double tiny) {
    double d = 0;
    for (int k = 0; k < 3; ++k) d += (hi[k] - lo[k]) * (hi[k] - lo[k]);
    double size = std::sqrt(d) / 20;
    if (size > 0) {
        const double scale = std::pow(10.0, std::floor(std::log10(size)) - 2);
        size = std::round(size / scale) * scale;
    }
    return std::max(size, tiny);
}

double SF_MESH_PREF_ask_tiny_edge_tolerance(tag_t) { return 1e-4; }

// --- Storage -------------------------------------------------------------------------

void SFEM__put_mesh(PART_STORE::Writer& out, const MeshData& m) {
    out.PutI32(m.element_type);
    out.PutI32(m.nodes_per_element);
    out.PutI64(static_cast<int64_t>(m.node_count()));
    out.PutI64(static_cast<int64_t>(m.element_count()));
    for (size_t i = 0; i < m.node_count(); ++i) {
        out.PutI32(m.node_ids[i]);
        for (int k = 0; k < 3; ++k) out.PutF64(m.xyz[3 * i + k]);
        out.PutRef(m.node_geometry[i]);
    }
    for (size_t i = 0; i < m.element_count(); ++i) out.PutI32(m.element_ids[i]);
    for (int n : m.element_nodes) out.PutI32(n);
}

std::shared_ptr<const MeshData> SFEM__get_mesh(PART_STORE::Reader& in) {
    auto m = std::make_shared<MeshData>();
    m->element_type = in.GetI32();
    m->nodes_per_element = in.GetI32();
    const int64_t nodes = in.GetI64(), elements = in.GetI64();
    const int npe = m->nodes_per_element;
    if (npe != SFOM_nodes_of_type(m->element_type) || nodes < 0 || elements < 0 ||
        static_cast<uint64_t>(nodes) > in.Remaining() / 36 ||
        static_cast<uint64_t>(elements) > in.Remaining() / (4 * static_cast<uint64_t>(npe + 1)))
        throw PART_STORE::Refused{PART_ERR_corrupt};
    for (int64_t i = 0; i < nodes; ++i) {
        m->node_ids.push_back(in.GetI32());
        for (int k = 0; k < 3; ++k) m->xyz.push_back(in.GetF64());
        m->geometry_pids.push_back(in.GetRef());
    }
    for (int64_t i = 0; i < elements; ++i) m->element_ids.push_back(in.GetI32());
    for (int64_t i = 0; i < elements * npe; ++i) {
        const int n = in.GetI32();
        if (n < 0 || n >= nodes) throw PART_STORE::Refused{PART_ERR_corrupt};
        m->element_nodes.push_back(n);
    }
    return m;
}

std::shared_ptr<const MeshData> SFEM__resolve_mesh(const MeshData& mesh, const PART_STORE::PidMap& pids) {
    auto m = std::make_shared<MeshData>(mesh);
    m->node_geometry.clear();
    for (uint64_t pid : m->geometry_pids) m->node_geometry.push_back(pids.TagOf(pid));
    m->geometry_pids.clear();
    return m;
}

int SFQVSM_validate_mesh_params(const SFQVSM_mesh_data_t& data) {
    if (!std::isfinite(data.element_size) || data.element_size < SF_MESH_PREF_ask_tiny_edge_tolerance(0))
        return 1765104;
    if (data.midnode < 0 || data.midnode > 2) return 1765106;
    return 0;
}

int SFQVVM_validate_mesh_params(const SFQVVM_mesh_data_t& data) {
    if (!std::isfinite(data.element_size) || data.element_size < SF_MESH_PREF_ask_tiny_edge_tolerance(0))
        return 1765104;
    if (data.midnode < 0 || data.midnode > 2) return 1765106;
    return 0;
}

bool SFQVVM_ask_mesh_parms(tag_t recipe, SFQVVM_mesh_data_t* data) {
    const Recipe* r = mesh_as<Recipe>(recipe);
    if (!r || r->kind != 3 || r->parameters.size() != sizeof *data) return false;
    std::memcpy(data, r->parameters.data(), sizeof *data);
    return true;
}

bool SFQVSM_ask_mesh_parms(tag_t recipe, SFQVSM_mesh_data_t* data) {
    const Recipe* r = mesh_as<Recipe>(recipe);
    if (!r || r->kind != 2 || r->parameters.size() != sizeof *data) return false;
    std::memcpy(data, r->parameters.data(), sizeof *data);
    return true;
}
