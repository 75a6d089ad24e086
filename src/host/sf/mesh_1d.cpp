// 0D, 1D, connection and weld meshes (see mesh_1d.h).
#include "host/sf/mesh_1d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <array>
#include <map>
#include <set>
#include <memory>

#include "host/caegeom/caegeom.h"
#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/error/error.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_control.h"
#include "host/sf/sf.h"
#include "host/sflang/sflang.h"
#include "host/matl/section.h"
#include "host/sm/sm.h"

namespace {

using TRX::CaeFem::ElemCollector;
using TRX::CaeFem::MeshData;
using TRX::CaeMesh::Recipe;

template <class T>
T* m1_as(tag_t t) {
    return t ? OM_cast<T>(TAG_ask_pointer_of_tag(t)) : nullptr;
}

// What a 0D recipe keeps of its call: the two values, the mass and the
// distributed-mass setting, then the places of FE nodes (three doubles
// each).
struct m1_0d_head {
    double real_parameter;
    int int_parameter;
    double mass;
    int distributed;
};
// What a 1D recipe keeps: the density, the count of the geometry that
// is its first set, and the mode.
struct m1_1d_head {
    int int_parm_1;
    double real_parm_1;
    int int_parm_2;
    double real_parm_2;
    int first_count;  // of the recipe's geometry: the first set (the rest: the second)
    int mode;         // 0 line, 1 connection, 2 weld, 3 contact
    int second_count;  // weld: of the hard points, the second set (the rest: the third)
};

template <class H>
H m1_head(const Recipe& r) {
    H h{};
    if (r.parameters.size() >= sizeof h) std::memcpy(&h, r.parameters.data(), sizeof h);
    return h;
}
template <class H>
void m1_set_head(Recipe& r, const H& h) {
    if (r.parameters.size() < sizeof h) r.parameters.resize(sizeof h);
    std::memcpy(&r.parameters[0], &h, sizeof h);
}

// The place of a vertex: the point of it closest to anything.
bool m1_vertex_point(tag_t vertex, double out[3]) {
    const double origin[3] = {0, 0, 0};
    double d = 0;
    return SFUTIL_ask_closest_point(origin, vertex, out, &d) == 0;
}

// Hands out the FEM part's ids to a new mesh.
void m1_number(tag_t fem, MeshData& m) {
    const int first_node = SFOM_take_node_ids(fem, static_cast<int>(m.node_ids.size()));
    for (size_t i = 0; i < m.node_ids.size(); ++i) m.node_ids[i] = first_node + static_cast<int>(i);
    const int first_element = SFOM_take_element_ids(fem, static_cast<int>(m.element_ids.size()));
    for (size_t i = 0; i < m.element_ids.size(); ++i) m.element_ids[i] = first_element + static_cast<int>(i);
}

void m1_store(Recipe& r, std::shared_ptr<MeshData> mesh) {
    ElemCollector* c = m1_as<ElemCollector>(r.collector);
    m1_number(r.OwningPart(), *mesh);
    OM_note_modify(c);
    c->mesh = std::move(mesh);
    OM_note_modify(&r);
    r.SetUpdatePending(false);
}

int m1_add_node(MeshData& m, const double p[3], tag_t geometry) {
    m.xyz.insert(m.xyz.end(), p, p + 3);
    m.node_geometry.push_back(geometry);
    m.node_ids.push_back(0);
    return static_cast<int>(m.node_ids.size()) - 1;
}

// The number of elements along an edge: its density when it has one,
// else the record's (by element size: the length over the size, rounded,
// at least 1; by number: that number).
int m1_divisions(tag_t edge, double length, const m1_1d_head& h) {
    SFOM_edge_density_t density{};
    if (SFEM_ask_edge_density_any(edge, &density)) {
        if (density.type == 1 && density.number > 0) return density.number;
        if (density.type == 0 && density.size > 0) return std::max(1, static_cast<int>(std::lround(length / density.size)));
    }
    if (h.int_parm_1 == 1) return std::max(1, h.int_parm_2);
    if (!(h.real_parm_1 > 0) || !std::isfinite(h.real_parm_1)) return 1;
    return std::max(1, static_cast<int>(std::lround(length / h.real_parm_1)));
}

// The vertices of the edges of a part with their places, by edge.
struct m1_vertex {
    tag_t tag;
    double xyz[3];
};
std::map<tag_t, std::vector<m1_vertex>> m1_edge_vertices(tag_t part) {
    std::map<tag_t, std::vector<m1_vertex>> out;
    for (tag_t v : OM_ask_part_objects_of_class(part, TRX::CAEGEOM_vertex::ThisClassId())) {
        m1_vertex mv{v, {0, 0, 0}};
        if (!m1_vertex_point(v, mv.xyz)) continue;
        for (tag_t e : CAEAPP_vertex_ask_cae_edges(v)) out[e].push_back(mv);
    }
    return out;
}

// The vertex of the edge at a point (0 when none is there).
tag_t m1_vertex_at(const std::vector<m1_vertex>& vertices, const double p[3]) {
    for (const m1_vertex& v : vertices)
        if (std::hypot(v.xyz[0] - p[0], v.xyz[1] - p[1], v.xyz[2] - p[2]) < 1e-6) return v.tag;
    return 0;
}

// Whether the object is a line of a 1D mesh: a CAE edge or an analysis
// curve (a line or arc made as analysis geometry).
bool m1_is_line(tag_t t) { return m1_as<TRX::CAEGEOM_edge>(t) || (t && ABC_is_cae_curve(t)); }

// Nodes along the edges and analysis curves, elements between them.  An
// edge's ends are its vertices' nodes, one per vertex shared by edges; a
// curve's end shares the node of any end already made at its place (a
// vertex or another curve's end), so that lines drawn end to end are
// joined.
void m1_mesh_edges(MeshData& m, const std::vector<tag_t>& edges, const m1_1d_head& h) {
    std::vector<std::vector<double>> points(edges.size());
    size_t total = 0;
    for (size_t e = 0; e < edges.size(); ++e) {
        const auto pieces = [&](double length) { return m1_divisions(edges[e], length, h); };
        if (m1_as<TRX::CAEGEOM_edge>(edges[e]))
            SFUTIL_edge_points_at_equal_lengths(edges[e], pieces, &points[e]);
        else
            SFUTIL_curve_points_at_equal_lengths(edges[e], pieces, &points[e]);
        total += points[e].size() / 3;
    }
    m.xyz.reserve(3 * total);
    m.node_geometry.reserve(total);
    m.node_ids.reserve(total);
    m.element_nodes.reserve(2 * total);
    m.element_ids.reserve(total);
    std::map<tag_t, int> at_vertex;
    std::vector<int> end_nodes;  // the nodes made at ends, for the curves' ends
    const auto end_node_at = [&](const double p[3]) {
        for (int n : end_nodes) {
            const double* q = &m.xyz[3 * static_cast<size_t>(n)];
            if (std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]) < 1e-6) return n;
        }
        return -1;
    };
    const std::map<tag_t, std::vector<m1_vertex>> ends =
        edges.empty() ? std::map<tag_t, std::vector<m1_vertex>>()
                      : m1_edge_vertices(TAG_ask_pointer_of_tag(edges[0])->OwningPart());
    for (size_t e = 0; e < edges.size(); ++e) {
        const tag_t edge = edges[e];
        const bool curve = !m1_as<TRX::CAEGEOM_edge>(edge);
        const auto end_vertices = ends.find(edge);
        const int n = static_cast<int>(points[e].size() / 3) - 1;
        int previous = -1;
        for (int k = 0; k <= n; ++k) {
            const double* p = &points[e][3 * static_cast<size_t>(k)];
            int node = -1;
            if ((k == 0 || k == n) && curve) {
                node = end_node_at(p);
                if (node < 0) end_nodes.push_back(node = m1_add_node(m, p, edge));
            } else if (k == 0 || k == n) {
                if (const tag_t v = end_vertices == ends.end() ? 0 : m1_vertex_at(end_vertices->second, p)) {
                    auto it = at_vertex.find(v);
                    if (it != at_vertex.end()) {
                        node = it->second;
                    } else {
                        node = at_vertex[v] = m1_add_node(m, p, v);
                        end_nodes.push_back(node);
                    }
                }
            }
            if (node < 0) node = m1_add_node(m, p, edge);
            if (previous >= 0) {
                m.element_nodes.insert(m.element_nodes.end(), {previous, node});
                m.element_ids.push_back(0);
            }
            previous = node;
        }
    }
}

// The places of a set of objects for a connection: FE nodes, points, CAE
// vertices, and the nodes of every mesh of the FEM part on CAE edges and
// faces of the set; with the geometry each lies on.
void m1_places(tag_t fem, const std::vector<tag_t>& set, std::vector<double>* xyz, std::vector<tag_t>* on,
               tag_t own) {
    for (tag_t t : set) {
        double p[3];
        if (const auto* pt = m1_as<TRX::CURVE::Point>(t)) {
            xyz->insert(xyz->end(), pt->xyz, pt->xyz + 3);
            on->push_back(t);
        } else if (m1_as<TRX::CAEGEOM_vertex>(t) && m1_vertex_point(t, p)) {
            xyz->insert(xyz->end(), p, p + 3);
            on->push_back(t);
        } else if (m1_as<TRX::CaeFem::FeNode>(t)) {
            const TRX::CaeFem::FeNode& n = SFOM_ask_node(t);
            const double* q = &n.mesh->xyz[3 * static_cast<size_t>(n.index)];
            xyz->insert(xyz->end(), q, q + 3);
            on->push_back(n.mesh->node_geometry[static_cast<size_t>(n.index)]);
        } else if (m1_as<TRX::CAEGEOM_edge>(t) || m1_as<TRX::CAEGEOM_face>(t)) {
            for (tag_t r : SFOM_ask_mesh_recipes(fem)) {
                const ElemCollector* c = r == own ? nullptr : SFOM_collector_of(r);
                if (!c || !c->mesh) continue;
                for (size_t i = 0; i < c->mesh->node_count(); ++i)
                    if (c->mesh->node_geometry[i] == t) {
                        xyz->insert(xyz->end(), &c->mesh->xyz[3 * i], &c->mesh->xyz[3 * i] + 3);
                        on->push_back(t);
                    }
            }
        }
    }
}

// Each place of the first set joined to the nearest of the second.
bool m1_connect(MeshData& m, tag_t fem, const std::vector<tag_t>& first, const std::vector<tag_t>& second,
                tag_t own) {
    std::vector<double> a, b;
    std::vector<tag_t> a_on, b_on;
    m1_places(fem, first, &a, &a_on, own);
    m1_places(fem, second, &b, &b_on, own);
    if (a_on.empty() || b_on.empty()) return false;
    for (size_t i = 0; i < a_on.size(); ++i) {
        size_t best = 0;
        double best_d = -1;
        for (size_t j = 0; j < b_on.size(); ++j) {
            const double d = std::hypot(a[3 * i] - b[3 * j], a[3 * i + 1] - b[3 * j + 1], a[3 * i + 2] - b[3 * j + 2]);
            if (best_d < 0 || d < best_d) best_d = d, best = j;
        }
        const int p = m1_add_node(m, &a[3 * i], a_on[i]);
        const int q = m1_add_node(m, &b[3 * best], b_on[best]);
        m.element_nodes.insert(m.element_nodes.end(), {p, q});
        m.element_ids.push_back(0);
    }
    return true;
}

// Points along the first set's edges, each joined to its projection on
// the faces of the second and of the third set.
bool m1_weld(MeshData& m, const std::vector<tag_t>& edges, const std::vector<tag_t>& second,
             const std::vector<tag_t>& third, const m1_1d_head& h) {
    MeshData line;
    m1_mesh_edges(line, edges, h);
    if (line.node_ids.empty()) return false;
    bool any = false;
    for (size_t i = 0; i < line.node_count(); ++i) {
        const double* p = &line.xyz[3 * i];
        int from = -1;
        for (const std::vector<tag_t>* set : {&second, &third}) {
            double best[3] = {0, 0, 0}, best_d = -1;
            tag_t best_face = 0;
            for (tag_t f : *set) {
                if (!m1_as<TRX::CAEGEOM_face>(f)) continue;
                double q[3], d = 0;
                if (SFUTIL_ask_closest_point(p, f, q, &d) == 0 && (best_d < 0 || d < best_d))
                    best_d = d, best_face = f, std::copy(q, q + 3, best);
            }
            if (!best_face) continue;
            if (from < 0) from = m1_add_node(m, p, line.node_geometry[i]);
            const int to = m1_add_node(m, best, best_face);
            m.element_nodes.insert(m.element_nodes.end(), {from, to});
            m.element_ids.push_back(0);
            any = true;
        }
    }
    return any;
}

// Gap elements from the places of the meshes on the source face to their
// projections on the target face.
bool m1_contact(MeshData& m, tag_t fem, tag_t source, tag_t target, double gap, tag_t own) {
    std::set<std::array<double, 3>> done;
    for (tag_t r : SFOM_ask_mesh_recipes(fem)) {
        const ElemCollector* c = r == own ? nullptr : SFOM_collector_of(r);
        if (!c || !c->mesh || SFOM_dimension_of_type(c->mesh->element_type) < 2) continue;
        for (size_t i = 0; i < c->mesh->node_count(); ++i) {
            const double* p = &c->mesh->xyz[3 * i];
            double q[3], d = 0;
            if (SFUTIL_ask_closest_point(p, source, q, &d) != 0 || d > 1e-6) continue;
            if (!done.insert({p[0], p[1], p[2]}).second) continue;
            if (SFUTIL_ask_closest_point(p, target, q, &d) != 0 || (gap > 0 && d > gap)) continue;
            const int a = m1_add_node(m, p, source);
            const int b = m1_add_node(m, q, target);
            m.element_nodes.insert(m.element_nodes.end(), {a, b});
            m.element_ids.push_back(0);
        }
    }
    return !m.element_ids.empty();
}

std::vector<tag_t> m1_set(int count, const tag_t* objects) {
    return count > 0 && objects ? std::vector<tag_t>(objects, objects + count) : std::vector<tag_t>();
}

// The lines of a set (its CAE edges and analysis curves).
std::vector<tag_t> m1_edges(const std::vector<tag_t>& set) {
    std::vector<tag_t> out;
    for (tag_t t : set)
        if (m1_is_line(t)) out.push_back(t);
    return out;
}

}  // namespace

// --- 0D ---------------------------------------------------------------------------

tag_t SF0D_create_mesh_recipe(tag_t fem, const std::vector<tag_t>& objects, const std::string& descriptor,
                              int neutral_type, double real_parameter, int int_parameter) {
    std::vector<tag_t> kept;
    std::vector<double> node_places;
    for (tag_t t : objects) {
        if (m1_as<TRX::CaeFem::FeNode>(t)) {
            const TRX::CaeFem::FeNode& n = SFOM_ask_node(t);
            const double* q = &n.mesh->xyz[3 * static_cast<size_t>(n.index)];
            node_places.insert(node_places.end(), q, q + 3);
        } else {
            kept.push_back(t);
        }
    }
    m1_0d_head h{real_parameter, int_parameter, 0.0, 0};
    std::string parameters(sizeof h + node_places.size() * sizeof(double), '\0');
    std::memcpy(&parameters[0], &h, sizeof h);
    if (!node_places.empty()) std::memcpy(&parameters[sizeof h], node_places.data(), node_places.size() * sizeof(double));
    const tag_t r = SFEM_create_mesh_recipe(fem, 0, neutral_type, 0.0, 2, parameters, kept, {});
    m1_as<Recipe>(r)->descriptor = descriptor;
    return r;
}

void SF0D_update_mass_value_prop(tag_t recipe, double mass) {
    Recipe* r = m1_as<Recipe>(recipe);
    if (!r || r->kind != 0 || !r->element_type) return;
    OM_note_modify(r);
    m1_0d_head h = m1_head<m1_0d_head>(*r);
    h.mass = mass;
    m1_set_head(*r, h);
}

void SF0D_update_dist_mass_prop(tag_t recipe, int setting) {
    Recipe* r = m1_as<Recipe>(recipe);
    if (!r || r->kind != 0 || !r->element_type) return;
    OM_note_modify(r);
    m1_0d_head h = m1_head<m1_0d_head>(*r);
    h.distributed = setting;
    m1_set_head(*r, h);
}

int SF0D_update_mesh(tag_t recipe) {
    Recipe* r = m1_as<Recipe>(recipe);
    if (!r || r->kind != 0 || !r->element_type || !m1_as<ElemCollector>(r->collector)) return SF_ERR_recipe_not_found;
    auto mesh = std::make_shared<MeshData>();
    mesh->element_type = r->element_type;
    mesh->nodes_per_element = 1;
    for (tag_t t : r->geometry) {
        double p[3];
        if (const auto* pt = m1_as<TRX::CURVE::Point>(t))
            m1_add_node(*mesh, pt->xyz, t);
        else if (m1_as<TRX::CAEGEOM_vertex>(t) && m1_vertex_point(t, p))
            m1_add_node(*mesh, p, t);
    }
    const size_t head = sizeof(m1_0d_head);
    for (size_t at = head; at + 3 * sizeof(double) <= r->parameters.size(); at += 3 * sizeof(double)) {
        double p[3];
        std::memcpy(p, &r->parameters[at], sizeof p);
        m1_add_node(*mesh, p, 0);
    }
    if (mesh->node_ids.empty()) {
        r->SetUpdatePending(true);
        return SF_ERR_no_geometry;
    }
    for (size_t i = 0; i < mesh->node_count(); ++i) {
        mesh->element_nodes.push_back(static_cast<int>(i));
        mesh->element_ids.push_back(0);
    }
    m1_store(*r, std::move(mesh));
    return 0;
}

bool SF0D_ask_element_mass(tag_t mesh, double* mass) {
    const Recipe* r = m1_as<Recipe>(SFOM_recipe_of(mesh));
    const ElemCollector* c = SFOM_collector_of(mesh);
    if (!r || r->kind != 0 || !r->element_type) return false;
    const m1_0d_head h = m1_head<m1_0d_head>(*r);
    const size_t n = c && c->mesh ? c->mesh->element_count() : 0;
    *mass = h.distributed && n > 0 ? h.mass / static_cast<double>(n) : h.mass;
    return true;
}

// --- 1D ---------------------------------------------------------------------------

tag_t SF1D_create_mesh_recipe(const SF1D_input_parms_t& p, const std::string& descriptor, int* failure) {
    *failure = 0;
    const tag_t fem = CONTEXT_ask_work_part();
    m1_1d_head h{p.int_parm_1, p.real_parm_1, p.int_parm_2, p.real_parm_2, 0, 0, 0};
    std::vector<tag_t> geometry, others;
    if (p.kind == SF1D_kind_weld) {
        h.mode = 2;
        geometry = m1_edges(m1_set(p.weld_count_1, p.weld_objects_1));
        others = m1_set(p.weld_count_2, p.weld_objects_2);
        h.second_count = static_cast<int>(others.size());
        const std::vector<tag_t> third = m1_set(p.weld_count_3, p.weld_objects_3);
        others.insert(others.end(), third.begin(), third.end());
        h.first_count = static_cast<int>(geometry.size());
        if (geometry.empty()) *failure = 1;
    } else if (p.element_type == SFOM_ELM_rigid) {
        h.mode = 1;
        geometry = m1_set(p.count_1, p.objects_1);
        others = m1_set(p.count_2, p.objects_2);
        h.first_count = static_cast<int>(geometry.size());
        if (geometry.empty() || others.empty()) *failure = 1;
    } else {
        geometry = m1_edges(m1_set(p.count_1, p.objects_1));
        const std::vector<tag_t> more = m1_edges(m1_set(p.count_2, p.objects_2));
        geometry.insert(geometry.end(), more.begin(), more.end());
        h.first_count = static_cast<int>(geometry.size());
        if (geometry.empty()) *failure = 1;
        // An edge meshed already by a 1D mesh of the type.
        for (tag_t r : SFOM_ask_mesh_recipes(fem)) {
            const Recipe* other = m1_as<Recipe>(r);
            if (!*failure && other->kind == 1 && other->element_type == p.element_type &&
                m1_head<m1_1d_head>(*other).mode == 0)
                for (tag_t g : geometry)
                    if (std::find(other->geometry.begin(), other->geometry.end(), g) != other->geometry.end())
                        *failure = 2;
        }
    }
    if (*failure) return 0;
    std::string parameters(sizeof h, '\0');
    std::memcpy(&parameters[0], &h, sizeof h);
    const tag_t r = SFEM_create_mesh_recipe(fem, 1, p.element_type, p.real_parm_1, 2, parameters, geometry, others);
    m1_as<Recipe>(r)->descriptor = descriptor;
    // A beam mesh takes sections, end masses and offsets in its property
    // table, and an orientation vector (the materials service's).
    if (h.mode == 0 && p.element_type == SFOM_ELM_bar)
        SFSEC_add_beam_properties(m1_as<Recipe>(r)->collector, SFSEC_beam_properties_all);
    return r;
}

int SF1D_update_mesh(tag_t recipe) {
    Recipe* r = m1_as<Recipe>(recipe);
    if (!r || r->kind != 1 || !m1_as<ElemCollector>(r->collector) || r->parameters.size() != sizeof(m1_1d_head))
        return SF_ERR_recipe_not_found;
    const m1_1d_head h = m1_head<m1_1d_head>(*r);
    auto mesh = std::make_shared<MeshData>();
    mesh->element_type = r->element_type;
    mesh->nodes_per_element = 2;
    bool ok = false;
    if (h.mode == 0) {
        // Every line the recipe names must still be there: a deleted one
        // fails the update rather than leaving a shorter mesh.
        ok = !r->geometry.empty() && std::all_of(r->geometry.begin(), r->geometry.end(), m1_is_line);
        if (ok) m1_mesh_edges(*mesh, r->geometry, h);
        ok = ok && !mesh->element_ids.empty();
    } else if (h.mode == 1) {
        ok = m1_connect(*mesh, r->OwningPart(), r->geometry, r->hard_points, r->Tag());
    } else if (h.mode == 3) {
        ok = !r->geometry.empty() && !r->hard_points.empty() &&
             m1_contact(*mesh, r->OwningPart(), r->geometry[0], r->hard_points[0], h.real_parm_1, r->Tag());
    } else {
        const size_t split = std::min(static_cast<size_t>(std::max(h.second_count, 0)), r->hard_points.size());
        const std::vector<tag_t> second(r->hard_points.begin(), r->hard_points.begin() + static_cast<long>(split));
        const std::vector<tag_t> third(r->hard_points.begin() + static_cast<long>(split), r->hard_points.end());
        ok = std::all_of(r->geometry.begin(), r->geometry.end(), m1_is_line) &&
             m1_weld(*mesh, r->geometry, second, third, h);
    }
    if (!ok) {
        r->SetUpdatePending(true);
        return SF_ERR_update_failure;
    }
    m1_store(*r, std::move(mesh));
    return 0;
}

bool SF1D_first_element_along(tag_t mesh, tag_t geometry, int* first, int* second) {
    *first = *second = -1;
    const TRX::CaeFem::ElemCollector* c = mesh ? SFOM_collector_of(mesh) : nullptr;
    const MeshData* m = c && c->mesh ? c->mesh.get() : nullptr;
    if (!m || m->nodes_per_element < 2) return false;
    const size_t per = static_cast<size_t>(m->nodes_per_element);
    auto on = [&](int node) {
        const tag_t g = m->node_geometry[static_cast<size_t>(node)];
        if (g == geometry) return true;
        if (!m1_as<TRX::CAEGEOM_vertex>(g)) return false;
        const std::vector<tag_t> edges = CAEAPP_vertex_ask_cae_edges(g);
        return std::find(edges.begin(), edges.end(), geometry) != edges.end();
    };
    for (size_t e = 0; e < m->element_count(); ++e) {
        const int a = m->element_nodes[e * per], b = m->element_nodes[e * per + 1];
        if (on(a) && on(b)) {
            *first = a, *second = b;
            return true;
        }
    }
    return false;
}

// --- Contact -----------------------------------------------------------------------

int SFCONT_create_mesh(tag_t source, tag_t target, double gap, const std::string& descriptor, tag_t orientation,
                       tag_t* mesh, int* count) {
    if (mesh) *mesh = 0;
    if (count) *count = 0;
    if (!m1_as<TRX::CAEGEOM_face>(source) || !m1_as<TRX::CAEGEOM_face>(target)) return SF_ERR_invalid_input;
    const tag_t fem = CONTEXT_ask_work_part();
    m1_1d_head h{0, gap, 0, 0, 1, 3, 0};
    std::string parameters(sizeof h, '\0');
    std::memcpy(&parameters[0], &h, sizeof h);
    const tag_t r = SFEM_create_mesh_recipe(fem, 1, SFOM_ELM_gap, gap, 2, parameters, {source}, {target});
    m1_as<Recipe>(r)->descriptor = descriptor;
    if (orientation) SFOM_replace_vector(m1_as<Recipe>(r)->collector, orientation);
    if (mesh) *mesh = r;
    if (int rc = SF1D_update_mesh(r)) return rc;
    if (count) *count = static_cast<int>(SFOM_collector_of(r)->mesh->element_count());
    return 0;
}
