// Solver decks (see deck.h).
#include "host/sfsol/deck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/kernel/brep.h"
#include "host/kernel/topology.h"
#include "host/so/so.h"
#include "host/fs/path_text.h"
#include "host/fs/replace_file.h"
#include "host/log.h"
#include "host/math/vec3.h"
#include "host/matl/matl.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/proc/proc.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_1d.h"
#include "host/sf/contact.h"
#include "host/sf/mesh_mating.h"
#include "host/matl/section.h"
#include "host/sf/recipe.h"
#include "host/sf/scenario.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/lbc.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"

namespace {

constexpr double deck_unset = std::numeric_limits<double>::quiet_NaN();

// The longest number a field of ABAQUS input holds: its readers take the
// first 20 characters of a field (a longer one stops them, or reads as
// another number).
constexpr size_t deck_field_width = 20;

// The text of a number in at most `width` characters: the shortest that
// reads back the value itself when it fits, else the one of most
// significant digits that fits (general or scientific), each made by
// `form` from to_chars's text.
template <class Form>
std::string deck_fitting(double v, size_t width, Form form) {
    char buf[40];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    std::string best = form(buf, r.ptr);
    if (best.size() <= width) return best;
    for (int digits = 16; digits >= 1; --digits)
        for (std::chars_format f : {std::chars_format::general, std::chars_format::scientific}) {
            r = std::to_chars(buf, buf + sizeof buf, v, f, f == std::chars_format::scientific ? digits - 1 : digits);
            std::string t = form(buf, r.ptr);
            if (t.size() <= width) return t;
        }
    return best;
}

// A number as the shortest text that reads back the same, in at most 20
// characters (rounding noise such as -1.8369701987210297e-15 keeps 14
// significant digits); blank for NaN.
void deck_number(std::string& out, double v) {
    if (std::isnan(v)) return;
    out += deck_fitting(v, deck_field_width, [](const char* b, const char* e) { return std::string(b, e); });
}
// A real field of a NASTRAN card: at most eight characters, the width of a
// small field (fixed or free), and always with a decimal point ("0.",
// "5.", "210000.", "7.85e-9": a solver reads a field without one as an
// integer).  The shortest text that reads back the value itself when it
// fits, else the one of most significant digits that fits; the exponent
// without '+' and leading zeros.  Blank for NaN.
std::string deck_real_text(double v) {
    auto tidy = [](const char* b, const char* e) {
        std::string t(b, e);
        const size_t x = t.find('e');
        std::string mantissa = t.substr(0, x);
        if (mantissa.find('.') == std::string::npos) mantissa += '.';
        if (x == std::string::npos) return mantissa;
        std::string exponent = t.substr(x + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.erase(0, 1);
        while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
        return mantissa + (negative ? "e-" : "e") + exponent;
    };
    return deck_fitting(v, 8, tidy);
}
void deck_real(std::string& out, double v) {
    if (!std::isnan(v)) out += deck_real_text(v);
}
void deck_int(std::string& out, long v) {
    char buf[24];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

template <class F>
void deck_each_node(const SFDECK_model& m, F f) {
    auto one = [&](const std::vector<int>* ids, const std::vector<double>* xyz) {
        if (!ids || !xyz) return;
        for (size_t i = 0; i < ids->size(); ++i) f((*ids)[i], &(*xyz)[3 * i]);
    };
    one(m.node_ids, m.xyz);
    for (size_t k = 0; k < m.more_node_ids.size(); ++k) one(m.more_node_ids[k], m.more_xyz[k]);
}

// The length of a deck, about: a line of up to 64 bytes per node and
// element.
size_t deck_estimate(const SFDECK_model& m) {
    size_t lines = m.node_ids ? m.node_ids->size() : 0;
    for (const std::vector<int>* ids : m.more_node_ids) lines += ids->size();
    for (const SFDECK_mesh& mesh : m.meshes)
        lines += mesh.element_ids->size() * (1 + static_cast<size_t>(mesh.nodes_per_element) / 6);
    return 64 * lines + 4096;
}

// One line per node: the prefix, the id, what follows the id, and each
// coordinate after the separator.
void deck_nodes(std::string& out, const SFDECK_model& m, const char* prefix, const char* after_id, const char* sep,
                void (*number)(std::string&, double) = deck_number) {
    deck_each_node(m, [&](int id, const double* p) {
        out += prefix;
        deck_int(out, id);
        out += after_id;
        for (int k = 0; k < 3; ++k) {
            out += sep;
            number(out, p[k]);
        }
        out += '\n';
    });
}

// Materials by tag, numbered from 1 in order of first use (0: none).
std::map<tag_t, int> deck_materials(const SFDECK_model& m, std::vector<const SFDECK_section*>* order) {
    std::map<tag_t, int> ids;
    for (const SFDECK_mesh& mesh : m.meshes)
        if (mesh.section.material && !ids.count(mesh.section.material)) {
            ids[mesh.section.material] = static_cast<int>(ids.size()) + 1;
            order->push_back(&mesh.section);
        }
    return ids;
}


// A side's whole node list: its corners, then the midside node of each
// edge from corner k to corner k + 1 (a quadratic element's), by the
// element type's edges.  An edge (two corners) gives its ends and its
// midside node.
std::vector<int> deck_side_nodes(int type, const std::vector<int>& corners) {
    std::vector<int> out = corners;
    const std::vector<SFOM_element_side> edges = SFOM_sides_of_type(type);
    const size_t n = corners.size();
    for (size_t k = 0; k < (n == 2 ? 1 : n); ++k) {
        const int a = corners[k], b = corners[(k + 1) % n];
        for (const SFOM_element_side& e : edges)
            if (e.mid >= 0 && ((e.first == a && e.second == b) || (e.first == b && e.second == a))) out.push_back(e.mid);
    }
    if (out.size() != n && out.size() != 2 * n - (n == 2 ? 1 : 0)) out.resize(n);  // midside nodes of some edges only
    return out;
}

// The shape functions of a side at (r, s) and their derivatives: a line
// of 2 or 3 nodes (r from -1 to 1, ends then middle), a triangle of 3 or
// 6 (area coordinates 1 - r - s, r, s; corners then midsides), a
// quadrilateral of 4 or 8 (r, s from -1 to 1; serendipity midsides).
void deck_side_shape(size_t nodes, size_t corners, double r, double s, double* N, double* Nr, double* Ns) {
    if (corners == 2) {
        if (nodes == 2) {
            N[0] = (1 - r) / 2, N[1] = (1 + r) / 2, Nr[0] = -0.5, Nr[1] = 0.5;
        } else {
            N[0] = r * (r - 1) / 2, N[1] = r * (r + 1) / 2, N[2] = 1 - r * r;
            Nr[0] = r - 0.5, Nr[1] = r + 0.5, Nr[2] = -2 * r;
        }
        for (size_t k = 0; k < nodes; ++k) Ns[k] = 0;
    } else if (corners == 3) {
        const double L[3] = {1 - r - s, r, s}, Lr[3] = {-1, 1, 0}, Ls[3] = {-1, 0, 1};
        for (int k = 0; k < 3; ++k) {
            if (nodes == 3) {
                N[k] = L[k], Nr[k] = Lr[k], Ns[k] = Ls[k];
                continue;
            }
            const int j = (k + 1) % 3;
            N[k] = L[k] * (2 * L[k] - 1), Nr[k] = (4 * L[k] - 1) * Lr[k], Ns[k] = (4 * L[k] - 1) * Ls[k];
            N[3 + k] = 4 * L[k] * L[j];
            Nr[3 + k] = 4 * (Lr[k] * L[j] + L[k] * Lr[j]);
            Ns[3 + k] = 4 * (Ls[k] * L[j] + L[k] * Ls[j]);
        }
    } else {
        static const double cr[4] = {-1, 1, 1, -1}, cs[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            const double a = 1 + cr[k] * r, b = 1 + cs[k] * s;
            if (nodes == 4) {
                N[k] = a * b / 4, Nr[k] = cr[k] * b / 4, Ns[k] = a * cs[k] / 4;
            } else {
                N[k] = a * b * (cr[k] * r + cs[k] * s - 1) / 4;
                Nr[k] = cr[k] * b * (2 * cr[k] * r + cs[k] * s) / 4;
                Ns[k] = cs[k] * a * (cr[k] * r + 2 * cs[k] * s) / 4;
            }
        }
        if (nodes == 8)
            for (int k = 0; k < 4; ++k) {
                // The midside node of the edge from corner k to k + 1.
                const int j = (k + 1) % 4;
                if (cr[k] == cr[j]) {  // an edge along s, at r = cr[k]
                    N[4 + k] = (1 + cr[k] * r) * (1 - s * s) / 2;
                    Nr[4 + k] = cr[k] * (1 - s * s) / 2, Ns[4 + k] = -(1 + cr[k] * r) * s;
                } else {  // along r, at s = cs[k]
                    N[4 + k] = (1 - r * r) * (1 + cs[k] * s) / 2;
                    Nr[4 + k] = -r * (1 + cs[k] * s), Ns[4 + k] = (1 - r * r) * cs[k] / 2;
                }
            }
    }
}

// The consistent shares of a uniform load (per unit area of a side, or
// length of an edge) of its nodes: the integral of each shape function
// over the side (Gauss points exact for straight-sided quadratic sides,
// and close for curved ones; a linear side's area over its corners).  They sum to the side's area or length; a
// six-node triangle's corners take none and its midsides a third each, an
// eight-node quadrilateral's corners -1/12 and midsides 1/3.
std::vector<double> deck_side_loads(const std::vector<const double*>& p, size_t corners) {
    struct Point {
        double r, s, w;
    };
    static const std::vector<Point> line = [] {
        const double a = std::sqrt(0.6);
        return std::vector<Point>{{-a, 0, 5.0 / 9}, {0, 0, 8.0 / 9}, {a, 0, 5.0 / 9}};
    }();
    static const std::vector<Point> quad = [] {
        std::vector<Point> out;
        for (const Point& u : line)
            for (const Point& v : line) out.push_back({u.r, v.r, u.w * v.w});
        return out;
    }();
    // Six points of degree 4 over the triangle (weights summing to its
    // parametric area, 1/2).
    static const std::vector<Point> triangle = [] {
        const double a = 0.445948490915965, wa = 0.223381589678011 / 2;
        const double b = 0.091576213509771, wb = 0.109951743655322 / 2;
        return std::vector<Point>{{a, a, wa}, {1 - 2 * a, a, wa}, {a, 1 - 2 * a, wa},
                                  {b, b, wb}, {1 - 2 * b, b, wb}, {b, 1 - 2 * b, wb}};
    }();
    const size_t n = p.size();
    if (n == corners) {
        // A linear side: its area (length) over its corners, as the shape
        // functions give a triangle (a line) and a parallelogram, and
        // without rounding noise (a NASTRAN field holds eight characters).
        double measure = 0;
        for (size_t k = 1; k + (corners == 2 ? 0 : 1) < n; ++k) {
            double u[3], v[3], c[3];
            for (int i = 0; i < 3; ++i) u[i] = p[k][i] - p[0][i], v[i] = k + 1 < n ? p[k + 1][i] - p[0][i] : 0;
            if (corners == 2) {
                measure += std::sqrt(TRX::Math::Dot3(u, u));
                continue;
            }
            TRX::Math::Cross3(u, v, c);
            measure += 0.5 * std::sqrt(TRX::Math::Dot3(c, c));
        }
        return std::vector<double>(n, measure / static_cast<double>(n));
    }
    const std::vector<Point>& points = corners == 2 ? line : corners == 3 ? triangle : quad;
    std::vector<double> out(n, 0.0);
    double N[8], Nr[8], Ns[8];
    for (const Point& g : points) {
        deck_side_shape(n, corners, g.r, g.s, N, Nr, Ns);
        double dr[3] = {0, 0, 0}, ds[3] = {0, 0, 0};
        for (size_t k = 0; k < n; ++k)
            for (int i = 0; i < 3; ++i) dr[i] += Nr[k] * p[k][i], ds[i] += Ns[k] * p[k][i];
        double jacobian;
        if (corners == 2) {
            jacobian = std::sqrt(TRX::Math::Dot3(dr, dr));
        } else {
            double c[3];
            TRX::Math::Cross3(dr, ds, c);
            jacobian = std::sqrt(TRX::Math::Dot3(c, c));
        }
        for (size_t k = 0; k < n; ++k) out[k] += N[k] * jacobian * g.w;
    }
    return out;
}

using deck_node = std::pair<const TRX::CaeFem::ElemCollector*, int>;

// What a target stands for in a deck: a face with its edges and their
// vertices, an edge with its vertices, anything else alone.
std::set<tag_t> deck_closure(tag_t g) {
    std::set<tag_t> out{g};
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(g);
    std::vector<tag_t> edges;
    if (OM_cast<TRX::CAEGEOM_face>(o)) {
        int n = 0;
        tag_t* list = nullptr;
        CAEAPP_face_ask_cae_edges(g, &n, &list);
        edges.assign(list, list + n);
        SM_free(list);
    } else if (OM_cast<TRX::CAEGEOM_edge>(o)) {
        edges.push_back(g);
    }
    for (tag_t e : edges) {
        out.insert(e);
        const CAEGEOM_ref r = CAEGEOM_ask_ref(e);
        for (int v : KN::edge_vertices(r.topology, r.index))
            if (tag_t vt = CAEGEOM_ask_object(*r.body, KN::entity_vertex, v)) out.insert(vt);
    }
    return out;
}

// The CAE body a node's place belongs to (the body itself for a node
// inside it; 0 for none).
tag_t deck_body_of_place(tag_t place, std::map<tag_t, tag_t>* known) {
    const auto it = known->find(place);
    if (it != known->end()) return it->second;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(place);
    tag_t body = 0;
    if (OM_cast<TRX::CAEGEOM_body>(o)) body = place;
    else if (const auto* e = OM_cast<TRX::CAEGEOM_entity>(o)) body = e->body;
    return (*known)[place] = body;
}

// The nodes inside a body (filed under no geometry) that its elements
// reach from the nodes on it, added to `on`: element by element through
// the inner nodes (bodies meshed apart share no node).
void deck_add_inner_nodes(const TRX::CaeFem::MeshData& m, const TRX::CaeFem::ElemCollector* c, std::set<deck_node>* on) {
    const size_t per = static_cast<size_t>(m.nodes_per_element);
    if (per == 0) return;
    std::vector<std::vector<size_t>> elements_of(m.node_count());
    for (size_t e = 0; e < m.element_count(); ++e)
        for (size_t k = 0; k < per; ++k) elements_of[static_cast<size_t>(m.element_nodes[e * per + k])].push_back(e);
    std::vector<int> queue;
    for (const deck_node& n : *on)
        if (n.first == c) queue.push_back(n.second);
    std::vector<bool> seen(m.element_count(), false);
    while (!queue.empty()) {
        const size_t node = static_cast<size_t>(queue.back());
        queue.pop_back();
        for (size_t e : elements_of[node]) {
            if (seen[e]) continue;
            seen[e] = true;
            for (size_t k = 0; k < per; ++k) {
                const int other = m.element_nodes[e * per + k];
                if (m.node_geometry[static_cast<size_t>(other)] == 0 && on->insert({c, other}).second)
                    queue.push_back(other);
            }
        }
    }
}

// The CAE body of each node of a mesh: its place's; a node filed under no
// geometry (inside a body, or on an edge the kernel keeps no object for,
// such as a swept mesh's side along a seam) takes the body of a node it
// shares an element with (0 when none has one).
std::vector<tag_t> deck_node_bodies(const TRX::CaeFem::MeshData& m, std::map<tag_t, tag_t>* known) {
    std::vector<tag_t> out(m.node_count(), 0);
    for (size_t i = 0; i < out.size() && i < m.node_geometry.size(); ++i)
        if (m.node_geometry[i]) out[i] = deck_body_of_place(m.node_geometry[i], known);
    const size_t per = static_cast<size_t>(m.nodes_per_element);
    if (per == 0) return out;
    // Twice: a node two elements away from any placed one (a thick swept
    // layer's middle) takes its body from a neighbour given one at first.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t e = 0; e < m.element_count(); ++e) {
            const int* nodes = &m.element_nodes[e * per];
            tag_t body = 0;
            for (size_t k = 0; k < per && !body; ++k) body = out[static_cast<size_t>(nodes[k])];
            if (!body) continue;
            for (size_t k = 0; k < per; ++k)
                if (!out[static_cast<size_t>(nodes[k])]) out[static_cast<size_t>(nodes[k])] = body;
        }
    return out;
}

// The nodes a load or constraint on the geometry reaches, whatever mesher
// made them and however it filed them: those of a body (filed under it or
// any of its faces, edges and vertices, and those inside it); of a face or
// an edge, those filed under it or its closure (deck_closure) and every
// node of the same body that lies on it (within its box and 1e-6 of it: a
// node on a face's edge may be filed under the neighbouring face, or under
// none).  A coincident face of another body keeps its own.
std::set<deck_node> deck_nodes_on(const std::vector<tag_t>& geometry) {
    std::set<deck_node> on;
    std::map<tag_t, tag_t> bodies;
    std::map<const TRX::CaeFem::ElemCollector*, std::vector<tag_t>> node_bodies;
    for (tag_t g : geometry) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(g);
        const bool body = OM_cast<TRX::CAEGEOM_body>(o) != nullptr;
        const auto* entity = OM_cast<TRX::CAEGEOM_entity>(o);
        if (!body && !entity) continue;
        const bool by_place = OM_cast<TRX::CAEGEOM_face>(o) || OM_cast<TRX::CAEGEOM_edge>(o);
        const tag_t owner = body ? g : entity->body;
        const std::set<tag_t> closure = deck_closure(g);
        double box[6] = {0, 0, 0, 0, 0, 0};
        if (by_place) SFUTIL_ask_bounding_box(g, box);
        for (tag_t r : SFOM_ask_mesh_recipes(o->OwningPart())) {
            const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(r);
            if (!c || !c->mesh) continue;
            const TRX::CaeFem::MeshData& m = *c->mesh;
            auto known = node_bodies.find(c);
            if (known == node_bodies.end()) known = node_bodies.emplace(c, deck_node_bodies(m, &bodies)).first;
            const std::vector<tag_t>& node_body = known->second;
            for (size_t i = 0; i < m.node_count() && i < m.node_geometry.size(); ++i) {
                const tag_t place = m.node_geometry[i];
                if (closure.count(place)) {
                    on.insert({c, static_cast<int>(i)});
                    continue;
                }
                if (node_body[i] != owner) continue;
                // A body's own nodes are those filed under it; the ones
                // inside it come through its elements, below.
                if (body && place) {
                    on.insert({c, static_cast<int>(i)});
                    continue;
                }
                if (!by_place) continue;
                const double* p = &m.xyz[3 * i];
                bool inside = true;
                for (int k = 0; k < 3; ++k) inside = inside && p[k] >= box[k] - 1e-6 && p[k] <= box[3 + k] + 1e-6;
                double closest[3], distance = 1;
                if (inside && SFUTIL_ask_closest_point(p, g, closest, &distance) == 0 && distance <= 1e-6)
                    on.insert({c, static_cast<int>(i)});
            }
            if (body) deck_add_inner_nodes(m, c, &on);
        }
    }
    return on;
}

// Whether an element side whose corners all lie on the geometry lies on
// it: true unless every face among the geometry turns away from it there
// (a side of a neighbouring face whose corners all lie on a curved edge
// of this one; its normal and the face's are further apart than 60
// degrees).  Geometry without faces takes every such side.
bool deck_side_lies_on(const std::vector<tag_t>& geometry, const std::vector<const double*>& corners) {
    if (corners.size() < 3) return true;
    double u[3], v[3], n[3], centre[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) u[i] = corners[1][i] - corners[0][i], v[i] = corners[2][i] - corners[0][i];
    TRX::Math::Cross3(u, v, n);
    const double length = std::sqrt(TRX::Math::Dot3(n, n));
    if (!(length > 0)) return false;
    for (const double* p : corners)
        for (int i = 0; i < 3; ++i) centre[i] += p[i] / static_cast<double>(corners.size());
    bool faces = false;
    for (tag_t g : geometry) {
        if (!OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(g))) continue;
        faces = true;
        double closest[3], uv[2], normal[3], distance = 0;
        int where = 0;
        SFUTIL_face_closest_pt(g, 0, {centre[0], centre[1], centre[2]}, closest, uv, normal, &distance, &where, 1e-6);
        if (std::fabs(TRX::Math::Dot3(normal, n)) > 0.5 * length * std::sqrt(TRX::Math::Dot3(normal, normal)))
            return true;
    }
    return !faces;
}

// The nodes of a geometry object (deck_nodes_on) and their shares of a
// load spread over it: the consistent loads of the element sides (a 2D
// element itself, the faces of a 3D one) whose corners all lie on the
// geometry, corners and midside nodes as the side's shape functions give;
// without such sides, those of the element edges that lie there (a line
// load); without those (a vertex), equal shares.
// `measure` receives the area (length) the shares were taken over, 0 for
// equal shares.
struct deck_share {
    int id;
    double share;
    const double* xyz;
    int dimension;  // of the node's elements
};
std::vector<deck_share> deck_shares(const std::vector<tag_t>& geometry, double* measure = nullptr) {
    std::map<deck_node, double> weight;
    for (const deck_node& n : deck_nodes_on(geometry)) weight[n] = 0;
    std::set<const TRX::CaeFem::ElemCollector*> collectors;
    for (const auto& w : weight) collectors.insert(w.first.first);
    double total = 0;
    for (int edges = 0; edges < 2 && total == 0; ++edges)
        for (const TRX::CaeFem::ElemCollector* c : collectors) {
            const TRX::CaeFem::MeshData& m = *c->mesh;
            std::vector<std::vector<int>> sides;
            if (edges == 0) {
                sides = SFDECK_faces_of_type(m.element_type);
            } else {
                for (const SFOM_element_side& e : SFOM_sides_of_type(m.element_type)) sides.push_back({e.first, e.second});
            }
            for (std::vector<int>& side : sides) side = deck_side_nodes(m.element_type, side);
            // A side shared by elements (an edge of a solid's) loads once.
            std::set<std::vector<int>> done;
            for (size_t e = 0; e < m.element_count(); ++e) {
                const int* nodes = &m.element_nodes[e * static_cast<size_t>(m.nodes_per_element)];
                for (const std::vector<int>& side : sides) {
                    const size_t corners = edges ? 2 : side.size() > 4 ? side.size() / 2 : side.size();
                    bool on = true;
                    for (size_t k = 0; k < corners && on; ++k) on = weight.count({c, nodes[side[k]]}) > 0;
                    if (!on) continue;
                    std::vector<int> key(corners);
                    for (size_t k = 0; k < corners; ++k) key[k] = nodes[side[k]];
                    std::sort(key.begin(), key.end());
                    if (!done.insert(key).second) continue;
                    std::vector<const double*> p;
                    for (int k : side) p.push_back(&m.xyz[3 * static_cast<size_t>(nodes[k])]);
                    if (!edges && !deck_side_lies_on(geometry, {p.begin(), p.begin() + static_cast<long>(corners)}))
                        continue;
                    const std::vector<double> loads = deck_side_loads(p, corners);
                    for (size_t k = 0; k < side.size(); ++k) {
                        weight[{c, nodes[side[k]]}] += loads[k];
                        total += loads[k];
                    }
                }
            }
        }
    std::vector<deck_share> out;
    double largest = 0;
    for (const auto& w : weight) largest = std::max(largest, std::fabs(w.second));
    for (const auto& w : weight) {
        double share = total > 0 ? w.second / total : 1.0 / static_cast<double>(weight.size());
        // What integrates to nothing (a six-node triangle's corners) is
        // nothing, not a rounding error's load.
        if (total > 0 && std::fabs(w.second) <= 1e-12 * largest) share = 0;
        const TRX::CaeFem::MeshData& m = *w.first.first->mesh;
        const size_t i = static_cast<size_t>(w.first.second);
        out.push_back({m.node_ids[i], share, &m.xyz[3 * i], SFOM_dimension_of_type(m.element_type)});
    }
    std::sort(out.begin(), out.end(), [](const deck_share& a, const deck_share& b) { return a.id < b.id; });
    if (measure) *measure = total;
    return out;
}

// A pressure on face `face` of the element of index `e` (0: a 2D element
// itself): its corners, and the node NASTRAN names beside the first.
SFDECK_pressure deck_pressure_on(const TRX::CaeFem::MeshData& m, size_t e, int face, double value) {
    const int* nodes = &m.element_nodes[e * static_cast<size_t>(m.nodes_per_element)];
    const std::vector<std::vector<int>> sides = SFDECK_faces_of_type(m.element_type);
    const std::vector<int>& side = sides[face == 0 ? 0 : static_cast<size_t>(face - 1)];
    SFDECK_pressure p;
    p.element = m.element_ids[e];
    p.face = face;
    for (int i : side) p.corners.push_back(m.node_ids[static_cast<size_t>(nodes[i])]);
    if (face != 0 && side.size() == 4) p.g34 = p.corners[2];
    if (face != 0 && side.size() == 3)
        for (int i = 0; i < 4; ++i)
            if (std::find(side.begin(), side.end(), i) == side.end()) p.g34 = m.node_ids[static_cast<size_t>(nodes[i])];
    p.value = value;
    return p;
}

// A pressure on the element faces whose nodes all lie on the geometry
// (deck_nodes_on, deck_side_lies_on).
void deck_add_pressure(const std::vector<tag_t>& geometry, double value, SFDECK_step* step) {
    const std::set<deck_node> on = deck_nodes_on(geometry);
    std::set<const TRX::CaeFem::ElemCollector*> collectors;
    for (const auto& n : on) collectors.insert(n.first);
    for (const TRX::CaeFem::ElemCollector* c : collectors) {
        const TRX::CaeFem::MeshData& m = *c->mesh;
        const bool shell = SFOM_dimension_of_type(m.element_type) == 2;
        const std::vector<std::vector<int>> sides = SFDECK_faces_of_type(m.element_type);
        const size_t per = static_cast<size_t>(m.nodes_per_element);
        for (size_t e = 0; e < m.element_count(); ++e) {
            const int* nodes = &m.element_nodes[e * per];
            for (size_t k = 0; k < sides.size(); ++k) {
                const std::vector<int>& side = sides[k];
                bool all = true;
                for (int i : side) all = all && on.count({c, nodes[i]});
                std::vector<const double*> corners;
                for (int i : side) corners.push_back(&m.xyz[3 * static_cast<size_t>(nodes[i])]);
                if (!all || !deck_side_lies_on(geometry, corners)) continue;
                step->pressures.push_back(deck_pressure_on(m, e, shell ? 0 : static_cast<int>(k) + 1, value));
            }
        }
    }
}

// The nodes' freedoms set to values (`count` of them, from freedom 1; NaN:
// not set): a freedom set to 0 is held, another moved by its value.  The
// three translations all held are a displacement constraint's set.
void deck_add_values(const std::vector<int>& nodes, const double* values, int count, SFDECK_step* step) {
    long held = 0;
    for (int d = 1; d <= count; ++d)
        if (values[d - 1] == 0) held = held * 10 + d;
    for (int n : nodes) {
        if (held) (held == 123 && count == 3 ? step->displaced : step->freedoms[held]).push_back(n);
        for (int d = 1; d <= count; ++d)
            if (!std::isnan(values[d - 1]) && values[d - 1] != 0) step->enforced.push_back({n, d, values[d - 1]});
    }
}

// A load or constraint on a node set (read from a deck): its nodes, and
// for a force, a moment or a displacement of values each node's own values
// (three, or a displacement's six); a pressure's element ids with a face
// and a value each (an element the FEM part no longer has is logged and
// left out).
int deck_add_node_set(tag_t fem, const TRX::CaeSim::KzBc& bc, SFDECK_step* step) {
    const size_t count = bc.node_ids.size();
    const bool constraint = OM_cast<TRX::CaeSim::KzConstraint>(const_cast<TRX::CaeSim::KzBc*>(&bc)) != nullptr;
    // Every node it names is a node of the FEM part's meshes (a deck that
    // names another would hold a reference to nothing).
    if (bc.neutral != "pressure") {
        std::set<int> nodes;
        for (tag_t r : fem ? SFOM_ask_mesh_recipes(fem) : std::vector<tag_t>()) {
            const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(r);
            if (c && c->mesh) nodes.insert(c->mesh->node_ids.begin(), c->mesh->node_ids.end());
        }
        for (int id : bc.node_ids)
            if (!nodes.count(id)) {
                HOST_log_printf("deck: %s \"%s\" (%s) names node %d, which no mesh of the FEM part has\n",
                                constraint ? "constraint" : "load", bc.Name().c_str(), bc.neutral.c_str(), id);
                return SF_ERR_load_no_nodes;
            }
    }
    if (OM_cast<TRX::CaeSim::KzConstraint>(const_cast<TRX::CaeSim::KzBc*>(&bc))) {
        for (int per : {3, 6})
            if (bc.neutral == "displacement" && !bc.values.empty() && bc.values.size() == static_cast<size_t>(per) * count) {
                for (size_t i = 0; i < count; ++i)
                    deck_add_values({bc.node_ids[i]}, &bc.values[static_cast<size_t>(per) * i], per, step);
                return 0;
            }
        std::vector<int>& list = bc.neutral == "displacement" ? step->displaced : step->fixed;
        list.insert(list.end(), bc.node_ids.begin(), bc.node_ids.end());
    } else if ((bc.neutral == "force" || bc.neutral == "moment") && bc.values.size() == 3 * count) {
        for (size_t i = 0; i < count; ++i)
            (bc.neutral == "force" ? step->forces : step->moments)
                .push_back({bc.node_ids[i], {bc.values[3 * i], bc.values[3 * i + 1], bc.values[3 * i + 2]}});
    } else if (bc.neutral == "pressure" && bc.values.size() == 2 * count) {
        std::map<int, std::pair<const TRX::CaeFem::MeshData*, size_t>> elements;
        for (tag_t r : fem ? SFOM_ask_mesh_recipes(fem) : std::vector<tag_t>()) {
            const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(r);
            if (!c || !c->mesh) continue;
            for (size_t e = 0; e < c->mesh->element_count(); ++e) elements[c->mesh->element_ids[e]] = {c->mesh.get(), e};
        }
        for (size_t i = 0; i < count; ++i) {
            const auto it = elements.find(bc.node_ids[i]);
            const int face = static_cast<int>(bc.values[2 * i]);
            const size_t faces = it == elements.end() ? 0 : SFDECK_faces_of_type(it->second.first->element_type).size();
            const bool shell = it != elements.end() && SFOM_dimension_of_type(it->second.first->element_type) == 2;
            if (it == elements.end() || faces == 0 || (shell ? face != 0 : face < 1 || static_cast<size_t>(face) > faces)) {
                HOST_log_printf("deck: load \"%s\" (pressure) on element %d face %d, which no mesh of the FEM part "
                                "has\n",
                                bc.Name().c_str(), bc.node_ids[i], face);
                return SF_ERR_load_no_nodes;
            }
            step->pressures.push_back(deck_pressure_on(*it->second.first, it->second.second, face, bc.values[2 * i + 1]));
        }
    }
    return 0;
}

// The three Cartesian components of a force or moment: the values a test
// load keeps, or the value properties of a component force (made in
// Cartesian components) or moment.  False for another load.
bool deck_components(const TRX::CaeSim::KzBc& bc, tag_t tag, double v[3]) {
    if (bc.neutral == "force") {
        if (bc.values.size() < 3) return false;
        std::copy(bc.values.begin(), bc.values.begin() + 3, v);
        return true;
    }
    const char* const force[3] = {"Fx", "Fy", "Fz"};
    const char* const moment[3] = {"Mx", "My", "Mz"};
    const char* const* names = bc.neutral == "ComponentForce" ? force : bc.neutral == "ComponentMoment" ? moment : nullptr;
    if (!names) return false;
    for (int k = 0; k < 3; ++k)
        if (!SFOM_BC_ask_value(tag, names[k], &v[k])) return false;
    return true;
}

// The unit vectors of a node's frame for a component force: cylindrical
// about the global Z axis (r, t, z) or spherical about the origin (r, the
// polar and the azimuthal direction).  On the axis only the axial (a
// cylinder's) or radial (a sphere's, off the origin) direction is one:
// the others are 0 there, and `whole` false.
bool deck_frame(const double* p, bool spherical, double e[3][3], bool* whole) {
    const double rho = std::hypot(p[0], p[1]);
    *whole = rho > 1e-12;
    if (!*whole) {
        const double r = std::fabs(p[2]);
        const double frame[3][3] = {{0, 0, spherical && r > 0 ? p[2] / r : 0}, {0, 0, 0}, {0, 0, spherical ? 0.0 : 1.0}};
        std::copy(&frame[0][0], &frame[0][0] + 9, &e[0][0]);
        return !spherical || r > 0;
    }
    const double c = p[0] / rho, s = p[1] / rho;
    if (!spherical) {
        const double frame[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
        std::copy(&frame[0][0], &frame[0][0] + 9, &e[0][0]);
        return true;
    }
    const double r = std::hypot(rho, p[2]), ct = p[2] / r, st = rho / r;
    const double frame[3][3] = {{st * c, st * s, ct}, {ct * c, ct * s, -st}, {-s, c, 0}};
    std::copy(&frame[0][0], &frame[0][0] + 9, &e[0][0]);
    return true;
}

// A moment on nodes without rotational freedoms (solid elements') as the
// forces of a small turn theta of the nodes about their centre, each by its
// share w: f = w theta x r, where sum w (|r|^2 I - r r^T) theta = M (the
// forces sum to 0 and their moment is M).  False when the nodes lie on a
// line, about which no such forces turn.
bool deck_couple(const std::vector<deck_share>& shares, const double moment[3], std::vector<SFDECK_nodal>* forces) {
    double centre[3] = {0, 0, 0}, weight = 0;
    for (const deck_share& s : shares) {
        for (int i = 0; i < 3; ++i) centre[i] += s.share * s.xyz[i];
        weight += s.share;
    }
    if (!(weight > 0)) return false;
    for (double& c : centre) c /= weight;
    double a[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, size = 0;
    for (const deck_share& s : shares) {
        const double r[3] = {s.xyz[0] - centre[0], s.xyz[1] - centre[1], s.xyz[2] - centre[2]};
        const double rr = TRX::Math::Dot3(r, r);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a[i][j] += s.share * ((i == j ? rr : 0) - r[i] * r[j]);
        size += s.share * rr;
    }
    auto det3 = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double d = det3(a);
    if (!(std::fabs(d) > 1e-9 * size * size * size)) return false;
    double theta[3];
    for (int k = 0; k < 3; ++k) {
        double b[3][3];
        std::copy(&a[0][0], &a[0][0] + 9, &b[0][0]);
        for (int i = 0; i < 3; ++i) b[i][k] = moment[i];
        theta[k] = det3(b) / d;
    }
    for (const deck_share& s : shares) {
        if (s.share == 0) continue;
        const double r[3] = {s.xyz[0] - centre[0], s.xyz[1] - centre[1], s.xyz[2] - centre[2]};
        double f[3];
        TRX::Math::Cross3(theta, r, f);
        forces->push_back({s.id, {s.share * f[0], s.share * f[1], s.share * f[2]}});
    }
    return true;
}

// The axis a torque on a face turns about: a surface of revolution's
// (cylinder, cone, sphere, torus: its origin and axis as the kernel has
// them), a plane's normal through `centre`.  False for another face.
bool deck_face_axis(tag_t face, const double centre[3], double origin[3], double axis[3]) {
    if (!OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(face))) return false;
    const CAEGEOM_ref r = CAEGEOM_ask_ref(face);
    bool reversed = false;
    const KN::BrepGeometry g = KN::brep_face_geometry(r.body->shape, r.index, false, &reversed);
    if (g.kind == KN::brep_plane) {
        std::copy(centre, centre + 3, origin);
    } else if (g.kind == KN::brep_cylinder || g.kind == KN::brep_cone || g.kind == KN::brep_sphere ||
               g.kind == KN::brep_torus) {
        std::copy(g.origin, g.origin + 3, origin);
    } else {
        return false;
    }
    std::copy(g.axis, g.axis + 3, axis);
    return true;
}

// The weighted centre of the shares' nodes (false when they weigh nothing).
bool deck_centre(const std::vector<deck_share>& shares, double centre[3]) {
    double weight = 0;
    std::fill(centre, centre + 3, 0.0);
    for (const deck_share& s : shares) {
        for (int i = 0; i < 3; ++i) centre[i] += s.share * s.xyz[i];
        weight += s.share;
    }
    if (!(weight > 0)) return false;
    for (int i = 0; i < 3; ++i) centre[i] /= weight;
    return true;
}

// A torque T about an axis as the nodal forces of a uniform shear turning
// about it: f = w T (a x r) / sum w |a x r|^2, r from the axis (on a
// cylinder, a traction T / (R A) along its circumference).  False when
// every node lies on the axis.
bool deck_torque(const std::vector<deck_share>& shares, const double origin[3], const double axis[3], double torque,
                 std::vector<SFDECK_nodal>* forces) {
    double sum = 0;
    std::vector<std::array<double, 3>> turn(shares.size());
    for (size_t k = 0; k < shares.size(); ++k) {
        const double r[3] = {shares[k].xyz[0] - origin[0], shares[k].xyz[1] - origin[1], shares[k].xyz[2] - origin[2]};
        TRX::Math::Cross3(axis, r, turn[k].data());
        sum += shares[k].share * TRX::Math::Dot3(turn[k].data(), turn[k].data());
    }
    if (!(sum > 0)) return false;
    for (size_t k = 0; k < shares.size(); ++k) {
        const double w = shares[k].share * torque / sum;
        if (w != 0) forces->push_back({shares[k].id, {w * turn[k][0], w * turn[k][1], w * turn[k][2]}});
    }
    return true;
}

// A bearing load F on a face of revolution along the direction d: radial
// pressure on the part of the face within half the region angle of d
// (about the face's axis), its shape by the distribution type (4: cosine,
// cos(pi phi / region); 3: parabolic, 1 - (2 phi / region)^2), scaled so
// that the forces sum to F along d.  A refusal's reason, or null.
const char* deck_bearing(const std::vector<deck_share>& shares, tag_t face, tag_t t,
                         std::vector<SFDECK_nodal>* forces) {
    double total = 0, region = 0, centre[3], origin[3], axis[3], d[3], at[3];
    int type = 0;
    tag_t direction = 0;
    if (!SFOM_BC_ask_value(t, "TotalForce", &total) || !SFOM_BC_ask_value(t, "regionAngle", &region))
        return "has no force or region angle";
    if (const TRX::CaeFem::Property* p = SFOM_BC_property(t, "distributionType")) type = p->int_value;
    if (!SFOM_BC_ask_reference(t, "Local Axis", &direction) || !direction || !SO_ask_direction(direction, at, d))
        return "has no direction";
    if (!(region > 0) || region > 360) return "has a region angle outside 0 to 360 degrees";
    if (!deck_centre(shares, centre) || !deck_face_axis(face, centre, origin, axis)) return "lies on no face of revolution";
    const double region_rad = region * M_PI / 180;
    std::vector<std::array<double, 3>> radial(shares.size());
    std::vector<double> q(shares.size(), 0.0);
    double along = 0;
    for (size_t k = 0; k < shares.size(); ++k) {
        double r[3] = {shares[k].xyz[0] - origin[0], shares[k].xyz[1] - origin[1], shares[k].xyz[2] - origin[2]};
        const double h = TRX::Math::Dot3(r, axis);
        for (int i = 0; i < 3; ++i) r[i] -= h * axis[i];
        const double length = std::sqrt(TRX::Math::Dot3(r, r));
        if (!(length > 0)) continue;
        for (int i = 0; i < 3; ++i) radial[k][i] = r[i] / length;
        const double phi = std::acos(std::clamp(TRX::Math::Dot3(radial[k].data(), d), -1.0, 1.0));
        if (phi > region_rad / 2) continue;
        const double x = phi / region_rad;
        q[k] = shares[k].share * (type == 3 ? 1 - 4 * x * x : std::cos(M_PI * x));
        along += q[k] * TRX::Math::Dot3(radial[k].data(), d);
    }
    if (!(along > 0)) return "reaches no node within its region";
    for (size_t k = 0; k < shares.size(); ++k) {
        const double w = q[k] * total / along;
        if (w != 0) forces->push_back({shares[k].id, {w * radial[k][0], w * radial[k][1], w * radial[k][2]}});
    }
    return nullptr;
}

// An edge force Ft as a line load along the edge, in the plane of the
// face it names (FaceSelection) and across the edge, away from the face
// (a positive one pulls on the edge).  A refusal's reason, or null.
const char* deck_edge_force(const std::vector<deck_share>& shares, tag_t edge, tag_t t,
                            std::vector<SFDECK_nodal>* forces) {
    double total = 0;
    tag_t face = 0;
    if (!SFOM_BC_ask_value(t, "Ft", &total)) return "has no force";
    if (!SFOM_BC_ask_reference(t, "FaceSelection", &face) || !OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(face)) ||
        !OM_cast<TRX::CAEGEOM_edge>(TAG_ask_pointer_of_tag(edge)))
        return "names no face of its edge";
    const double step = 1e-3 * std::max(SFUTIL_edge_ask_length(edge), 1e-9);
    for (const deck_share& s : shares) {
        if (s.share == 0) continue;
        TRX::Math::Point3 on{};
        double u = 0, a[3], b[3], closest[3], uv[2], normal[3], distance = 0;
        int status = 0, where = 0;
        SFUTIL_edge_project(edge, {s.xyz[0], s.xyz[1], s.xyz[2]}, &on, &u, &status);
        const double length = SFUTIL_edge_ask_length(edge), du = length > 0 ? 1e-4 : 0;
        SFUTIL_edge_get_XYZ_from_length_param(edge, u - du, a);
        SFUTIL_edge_get_XYZ_from_length_param(edge, u + du, b);
        SFUTIL_face_closest_pt(face, 1, {s.xyz[0], s.xyz[1], s.xyz[2]}, closest, uv, normal, &distance, &where, 1e-6);
        const double tangent[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        double across[3];
        TRX::Math::Cross3(tangent, normal, across);
        const double norm = std::sqrt(TRX::Math::Dot3(across, across));
        if (!(norm > 0)) return "has a node where its face and edge give no direction";
        for (double& c : across) c /= norm;
        // Away from the face: the side of the node where the face is not.
        double out[3], in[3], d_out = 0, d_in = 0;
        for (int i = 0; i < 3; ++i) out[i] = s.xyz[i] + step * across[i], in[i] = s.xyz[i] - step * across[i];
        SFUTIL_ask_closest_point(out, face, closest, &d_out);
        SFUTIL_ask_closest_point(in, face, closest, &d_in);
        const double sign = d_out >= d_in ? 1 : -1;
        const double w = sign * s.share * total;
        forces->push_back({s.id, {w * across[0], w * across[1], w * across[2]}});
    }
    return nullptr;
}

// The elements of the meshes whose nodes all lie on the geometry (a body's
// elements).
std::vector<int> deck_elements_of(const std::vector<tag_t>& geometry) {
    const std::set<deck_node> on = deck_nodes_on(geometry);
    std::set<const TRX::CaeFem::ElemCollector*> collectors;
    for (const deck_node& n : on) collectors.insert(n.first);
    std::vector<int> out;
    for (const TRX::CaeFem::ElemCollector* c : collectors) {
        const TRX::CaeFem::MeshData& m = *c->mesh;
        const size_t per = static_cast<size_t>(m.nodes_per_element);
        for (size_t e = 0; e < m.element_count(); ++e) {
            bool all = per > 0;
            for (size_t k = 0; k < per && all; ++k) all = on.count({c, m.element_nodes[e * per + k]}) > 0;
            if (all) out.push_back(m.element_ids[e]);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// One value per freedom of a node: a freedom held by any constraint is
// held (a value another constraint moves it by is left out); of two values
// for one freedom the later constraint's is kept; a node held at two
// temperatures keeps the later.  What is left out is logged.
void deck_one_value_per_freedom(SFDECK_step* step) {
    std::map<int, int> held;  // node: bit d-1 for freedom d
    for (int n : step->fixed) held[n] |= 63;
    for (int n : step->displaced) held[n] |= 7;
    for (const auto& [digits, nodes] : step->freedoms)
        for (int n : nodes)
            for (char d : std::to_string(digits)) held[n] |= 1 << (d - '1');
    step->fixed.clear();
    step->displaced.clear();
    step->freedoms.clear();
    for (const auto& [n, mask] : held) {
        if (mask == 63) {
            step->fixed.push_back(n);
            continue;
        }
        if (mask == 7) {
            step->displaced.push_back(n);
            continue;
        }
        long digits = 0;
        for (int d = 1; d <= 6; ++d)
            if (mask & (1 << (d - 1))) digits = digits * 10 + d;
        step->freedoms[digits].push_back(n);
    }
    size_t dropped = 0;
    std::map<std::pair<int, int>, double> moved;
    for (const SFDECK_enforced& e : step->enforced) {
        const auto it = held.find(e.node_id);
        if (it != held.end() && (it->second & (1 << (e.freedom - 1)))) {
            ++dropped;
            continue;
        }
        if (!moved.emplace(std::make_pair(e.node_id, e.freedom), e.value).second) {
            moved[{e.node_id, e.freedom}] = e.value;
            ++dropped;
        }
    }
    step->enforced.clear();
    for (const auto& [at, value] : moved) step->enforced.push_back({at.first, at.second, value});
    std::map<int, double> temperatures;
    for (const auto& [n, t] : step->temperatures) {
        if (temperatures.count(n)) ++dropped;
        temperatures[n] = t;
    }
    step->temperatures.assign(temperatures.begin(), temperatures.end());
    if (dropped)
        HOST_log_printf("deck: step \"%s\": %zu values of freedoms another constraint holds or sets are not written "
                        "(a held freedom stays held; else the later value holds)\n",
                        step->name.c_str(), dropped);
}

// The loads and constraints of a solution or step into a deck step: 0, or
// SF_ERR_load_no_nodes for one that reaches no node of the mesh and
// SF_ERR_load_not_written for one the deck has no terms for (each logged
// with its name).
int deck_add_bcs(tag_t fem, const std::vector<TRX::CaeSim::Group>& groups, SFDECK_step* step) {
    for (const TRX::CaeSim::Group& g : groups)
        for (tag_t t : g.members) {
            const auto* bc = OM_cast<TRX::CaeSim::KzBc>(TAG_ask_pointer_of_tag(t));
            if (!bc) continue;
            if (!bc->node_ids.empty()) {
                if (int rc = deck_add_node_set(fem, *bc, step)) return rc;
                continue;
            }
            const bool constraint = OM_cast<TRX::CaeSim::KzConstraint>(const_cast<TRX::CaeSim::KzBc*>(bc)) != nullptr;
            const char* what = constraint ? "constraint" : "load";
            auto refuse = [&](int code, const char* why) {
                HOST_log_printf("deck: %s \"%s\" (%s) %s\n", what, bc->Name().c_str(), bc->neutral.c_str(), why);
                return code;
            };
            const std::vector<tag_t> geometry = SFOM_BC_ask_geometry(t);
            double measure = 0;
            const std::vector<deck_share> shares = deck_shares(geometry, &measure);
            if (shares.empty()) return refuse(SF_ERR_load_no_nodes, "reaches no node of the mesh");
            double v[3] = {0, 0, 0};
            std::vector<int> nodes;
            for (const deck_share& s : shares) nodes.push_back(s.id);
            bool solid = true;
            for (const deck_share& s : shares) solid = solid && s.dimension == 3;
            const size_t pressures = step->pressures.size();
            if (constraint && bc->neutral == "displacement" && bc->values.size() >= 3) {
                // The translations' values a displacement keeps.
                deck_add_values(nodes, bc->values.data(), 3, step);
            } else if (constraint && (bc->neutral == "displacement" || bc->neutral == "fixed" || bc->neutral.empty())) {
                std::vector<int>& list = bc->neutral == "displacement" ? step->displaced : step->fixed;
                list.insert(list.end(), nodes.begin(), nodes.end());
            } else if (constraint && bc->neutral == "UserDefinedDisplacementConstraint") {
                // The freedoms whose values are set: held at 0, else moved
                // by the value.
                double values[6];
                for (int d = 1; d <= 6; ++d) {
                    const TRX::CaeFem::Property* p = SFOM_BC_property(t, "DOF" + std::to_string(d));
                    const bool set = p && p->kind == TRX::CaeFem::Property::real && p->real_value + 777777.0 >= 1e-13;
                    values[d - 1] = set ? p->real_value : std::nan("");
                }
                deck_add_values(nodes, values, 6, step);
            } else if (constraint && bc->neutral == "FixedTemperature" && SFOM_BC_ask_value(t, "Temperature", &v[0])) {
                for (const deck_share& s : shares) step->temperatures.emplace_back(s.id, v[0]);
            } else if (constraint) {
                return refuse(SF_ERR_load_not_written, "is no constraint the deck can hold");
            } else if (bc->neutral == "pressure" || bc->neutral == "2D3DFaceNormalPressure" || bc->neutral == "NormalForce") {
                // A pressure: the value a test load keeps, or the value
                // property of a face normal pressure; a normal force is the
                // pressure of its total over the area of the element faces
                // it lies on (a positive one pushes on the face, as a
                // positive pressure does).
                double value = 0;
                if (bc->neutral == "pressure" ? bc->values.empty()
                                              : !SFOM_BC_ask_value(t, bc->neutral == "NormalForce" ? "TotalForce" : "TotalPressure", &value))
                    return refuse(SF_ERR_load_not_written, "has no value");
                if (bc->neutral == "pressure") value = bc->values[0];
                if (bc->neutral == "NormalForce") {
                    if (!(measure > 0)) return refuse(SF_ERR_load_not_written, "lies on no element face");
                    value /= measure;
                }
                deck_add_pressure(geometry, value, step);
                if (step->pressures.size() == pressures) return refuse(SF_ERR_load_no_nodes, "reaches no element face");
            } else if (bc->neutral == "ComponentForce" && !SFOM_BC_property(t, "Fx") && SFOM_BC_property(t, "Fr")) {
                // Components in a node's cylindrical frame (about the
                // global Z axis: Fr, Ft, Fz) or spherical one (about the
                // origin: Fr, Ft, Fp), turned into Cartesian ones node by
                // node.
                const bool spherical = SFOM_BC_property(t, "Fp") != nullptr;
                const char* const names[3] = {"Fr", "Ft", spherical ? "Fp" : "Fz"};
                for (int k = 0; k < 3; ++k)
                    if (!SFOM_BC_ask_value(t, names[k], &v[k])) v[k] = 0;
                const bool across = spherical ? v[1] != 0 || v[2] != 0 : v[0] != 0 || v[1] != 0;
                for (const deck_share& s : shares) {
                    double e[3][3];
                    bool whole = true;
                    if (s.share == 0) continue;
                    if (!deck_frame(s.xyz, spherical, e, &whole) || (!whole && across))
                        return refuse(SF_ERR_load_not_written, "has a node on the axis of its frame");
                    double f[3];
                    for (int i = 0; i < 3; ++i) f[i] = s.share * (v[0] * e[0][i] + v[1] * e[1][i] + v[2] * e[2][i]);
                    step->forces.push_back({s.id, {f[0], f[1], f[2]}});
                }
            } else if (deck_components(*bc, t, v)) {
                if (bc->neutral == "ComponentMoment" && solid) {
                    // Solid elements take no moment: a couple of forces.
                    if (!deck_couple(shares, v, &step->forces))
                        return refuse(SF_ERR_load_not_written, "is a moment on nodes of solid elements along a line");
                    continue;
                }
                std::vector<SFDECK_nodal>& list = bc->neutral == "ComponentMoment" ? step->moments : step->forces;
                for (const deck_share& s : shares)
                    if (s.share != 0) list.push_back({s.id, {v[0] * s.share, v[1] * s.share, v[2] * s.share}});
            } else if (bc->neutral == "componentAcceleration") {
                // An acceleration of the elements of its geometry (gravity).
                const char* const names[3] = {"Ax", "Ay", "Az"};
                for (int k = 0; k < 3; ++k)
                    if (!SFOM_BC_ask_value(t, names[k], &v[k])) v[k] = 0;
                std::vector<int> elements = deck_elements_of(geometry);
                if (elements.empty()) return refuse(SF_ERR_load_no_nodes, "holds no element");
                step->gravities.push_back({std::move(elements), {v[0], v[1], v[2]}});
            } else if (bc->neutral == "torqueForce") {
                // A torque about the axis of its face.
                double centre[3], origin[3], axis[3];
                if (!SFOM_BC_ask_value(t, "TotalForce", &v[0]) || geometry.size() != 1 || !deck_centre(shares, centre) ||
                    !deck_face_axis(geometry[0], centre, origin, axis) || !deck_torque(shares, origin, axis, v[0], &step->forces))
                    return refuse(SF_ERR_load_not_written, "is a torque on no single face with an axis");
            } else if (bc->neutral == "bearingForce" || bc->neutral == "EdgeFaceForce") {
                const char* why = geometry.size() != 1 ? "has more than one target"
                                  : bc->neutral == "bearingForce" ? deck_bearing(shares, geometry[0], t, &step->forces)
                                                                  : deck_edge_force(shares, geometry[0], t, &step->forces);
                if (why) return refuse(SF_ERR_load_not_written, why);
            } else if (bc->neutral == "tempLoad" && SFOM_BC_ask_value(t, "temperature", &v[0])) {
                for (const deck_share& s : shares) step->node_temperatures.emplace_back(s.id, v[0]);
            } else {
                return refuse(SF_ERR_load_not_written, "is no load the deck can hold");
            }
        }
    for (std::vector<int>* list : {&step->fixed, &step->displaced}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    for (auto& f : step->freedoms) {
        std::sort(f.second.begin(), f.second.end());
        f.second.erase(std::unique(f.second.begin(), f.second.end()), f.second.end());
    }
    std::stable_sort(step->enforced.begin(), step->enforced.end(),
                     [](const SFDECK_enforced& a, const SFDECK_enforced& b) {
                         return a.node_id != b.node_id ? a.node_id < b.node_id : a.freedom < b.freedom;
                     });
    return 0;
}

int deck_sol_of(const std::string& neutral) { return neutral == "modes" ? 103 : 101; }

// A run parameter by name: the step's own property, else the solution's,
// else its solver's; false when none has it set.
const TRX::CaeFem::Property* deck_run_property(const TRX::CaeSim::Solution& s, tag_t step, const char* name) {
    const std::pair<tag_t, int> owners[] = {{step, 2}, {s.Tag(), 0}, {s.Tag(), 1}};
    for (const auto& [owner, which] : owners) {
        const std::vector<tag_t>* list = owner ? SFOM_SOL_properties_of(owner, which) : nullptr;
        if (!list) continue;
        for (tag_t t : *list) {
            const auto* p = OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(t));
            if (p && p->definition.name == name) return p;
        }
    }
    return nullptr;
}
void deck_run_parameters(const TRX::CaeSim::Solution& s, tag_t step, SFDECK_step* out) {
    auto real = [&](const char* name, double* v) {
        const TRX::CaeFem::Property* p = deck_run_property(s, step, name);
        if (p && p->kind == TRX::CaeFem::Property::real && p->real_value + 777777.0 >= 1e-13) *v = p->real_value;
    };
    real("LowerFreq", &out->lower);
    real("UpperFreq", &out->upper);
    // An upper frequency of 0 (or below) bounds nothing: the older runs
    // pass 0 for no bound, and a solver would look for no mode at all.
    if (out->upper <= 0) out->upper = deck_unset;
    real("Default Temperature", &out->temperature);
    // The number of modes: the older languages' name, else the newer's.
    for (const char* name : {"NumModes", "Number of Modes"}) {
        const TRX::CaeFem::Property* p = deck_run_property(s, step, name);
        if (p && p->kind == TRX::CaeFem::Property::integer && p->int_value != SFSIM_unset_int) {
            out->modes = p->int_value;
            break;
        }
    }
}

// The number of modes and the frequency range of a step, separated (blank
// when unset).
void deck_modal_fields(std::string& out, const SFDECK_step& st, const char* sep) {
    if (st.modes >= 0) deck_int(out, st.modes);
    out += sep;
    deck_number(out, st.lower);
    out += sep;
    deck_number(out, st.upper);
}

// The element descriptor's name in ANSYS commands, by dimension and nodes.
const char* deck_ansys_element(int dimension, int nodes) {
    if (dimension == 2) return nodes > 4 ? "SHELL281" : "SHELL181";
    if (nodes == 10) return "SOLID187";
    if (nodes == 4) return "SOLID285";
    if (nodes == 20) return "SOLID186";
    return "SOLID185";
}

std::string& solver_work_dir() {
    static auto& d = *new std::string;
    return d;
}
void solver_work_dir_reset() { solver_work_dir().clear(); }
const HOST_reset_registration work_dir_registration{{"solver work dir", HOST_RESET_service, nullptr, solver_work_dir_reset}};

void deck_free_field(std::string& out, const char* card, std::initializer_list<long> ints) {
    out += card;
    for (long v : ints) {
        out += ',';
        deck_int(out, v);
    }
}

}  // namespace

namespace {

// The orientation of a 1D mesh's element a-b: the mesh's own, else the
// global Z (X for an element along Z).
void deck_orientation(const SFDECK_model& m, const SFDECK_mesh& mesh, int a, int b, double out[3]) {
    std::copy(mesh.orientation, mesh.orientation + 3, out);
    if (mesh.oriented) return;
    const double* pa = nullptr;
    const double* pb = nullptr;
    deck_each_node(m, [&](int id, const double* xyz) {
        if (id == a) pa = xyz;
        if (id == b) pb = xyz;
    });
    if (!pa || !pb) return;
    const double d[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len > 0 && std::fabs(d[2]) > 0.999 * len) out[0] = 1, out[1] = 0, out[2] = 0;
}

// The 0D and 1D cards of NASTRAN: CONM2 (element, node, 0, mass), CBAR
// with its PBAR, RBE2 (element, independent node, 123456, dependent
// node), CGAP with its PGAP.
void deck_nastran_line_cards(std::string& out, const SFDECK_model& m, const SFDECK_mesh& mesh, long pid, long mid) {
    const std::vector<int>& ids = *mesh.element_ids;
    const std::vector<int>& nodes = *mesh.element_nodes;
    const std::vector<int>& node_ids = *mesh.node_ids;
    const size_t per = static_cast<size_t>(mesh.nodes_per_element);
    const std::string card = SFDECK_card(mesh.card);
    for (size_t e = 0; e < ids.size(); ++e) {
        const int a = node_ids[static_cast<size_t>(nodes[e * per])];
        const int b = per > 1 ? node_ids[static_cast<size_t>(nodes[e * per + 1])] : 0;
        if (mesh.element_type == SFOM_ELM_mass) {
            deck_free_field(out, card.c_str(), {ids[e], a, 0});
            out += ',';
            deck_real(out, mesh.mass);
        } else if (mesh.element_type == SFOM_ELM_rigid) {
            deck_free_field(out, card.c_str(), {ids[e], a, 123456, b});
        } else {
            deck_free_field(out, card.c_str(), {ids[e], pid, a, b});
            if (mesh.element_type == SFOM_ELM_bar) {
                double v[3];
                deck_orientation(m, mesh, a, b, v);
                for (double x : v) {
                    out += ',';
                    deck_real(out, x);
                }
            }
        }
        out += '\n';
    }
    if (mesh.element_type == SFOM_ELM_bar) {
        deck_free_field(out, "PBAR", {pid, mid});
        out += '\n';
    } else if (mesh.element_type == SFOM_ELM_gap) {
        deck_free_field(out, "PGAP", {pid});
        out += '\n';
    }
}

// The orientation line of an ABAQUS beam set: the mesh's vector, else the
// first of Z, X, Y, (1, 1, 1) and (1, 2, 3) that no element of the set runs
// along (one line serves the whole set, so NASTRAN's choice per element
// will not do: a vector along a beam orients nothing).
void deck_set_orientation(const SFDECK_model& m, const SFDECK_mesh& mesh, double out[3]) {
    std::copy(mesh.orientation, mesh.orientation + 3, out);
    if (mesh.oriented) return;
    const std::vector<double>* xyz = m.node_ids == mesh.node_ids ? m.xyz : nullptr;
    for (size_t k = 0; k < m.more_node_ids.size() && !xyz; ++k)
        if (m.more_node_ids[k] == mesh.node_ids) xyz = m.more_xyz[k];
    if (!xyz) return;
    static const double candidates[5][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {1, 2, 3}};
    const size_t per = static_cast<size_t>(mesh.nodes_per_element);
    for (const auto& c : candidates) {
        std::copy(c, c + 3, out);
        const double c_len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        bool along = false;
        for (size_t e = 0; e < mesh.element_ids->size() && !along; ++e) {
            const double* a = &(*xyz)[3 * static_cast<size_t>((*mesh.element_nodes)[e * per])];
            const double* b = &(*xyz)[3 * static_cast<size_t>((*mesh.element_nodes)[e * per + 1])];
            const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            along = len > 0 && std::fabs(d[0] * c[0] + d[1] * c[1] + d[2] * c[2]) > 0.999 * len * c_len;
        }
        if (!along) return;
    }
}

// The 0D and 1D cards of ABAQUS after the elements: *MASS, *BEAM SECTION
// (a unit rectangle, the orientation on its third line), *GAP, and
// *KINEMATIC COUPLING for rigid links (no elements).
void deck_abaqus_line_cards(std::string& out, const SFDECK_model& m, const SFDECK_mesh& mesh, long set, long mid) {
    if (mesh.element_type == SFOM_ELM_mass) {
        out += "*MASS, ELSET=E";
        deck_int(out, set);
        out += '\n';
        deck_number(out, mesh.mass);
        out += '\n';
    } else if (mesh.element_type == SFOM_ELM_bar) {
        out += "*BEAM SECTION, ELSET=E";
        deck_int(out, set);
        if (mid) {
            out += ", MATERIAL=M";
            deck_int(out, mid);
        }
        out += ", SECTION=RECT\n1., 1.\n";
        double v[3];
        deck_set_orientation(m, mesh, v);
        for (int k = 0; k < 3; ++k) {
            if (k) out += ", ";
            deck_number(out, v[k]);
        }
        out += '\n';
    } else if (mesh.element_type == SFOM_ELM_gap) {
        out += "*GAP, ELSET=E";
        deck_int(out, set);
        out += "\n0., ";
        for (int k = 0; k < 3; ++k) {
            if (k) out += ", ";
            deck_number(out, mesh.orientation[k]);
        }
        out += '\n';
    } else if (mesh.element_type == SFOM_ELM_rigid) {
        const size_t per = static_cast<size_t>(mesh.nodes_per_element);
        for (size_t e = 0; e < mesh.element_ids->size(); ++e) {
            out += "*KINEMATIC COUPLING, REF NODE=";
            deck_int(out, (*mesh.node_ids)[static_cast<size_t>((*mesh.element_nodes)[e * per])]);
            out += '\n';
            deck_int(out, (*mesh.node_ids)[static_cast<size_t>((*mesh.element_nodes)[e * per + 1])]);
            out += ", 1, 6\n";
        }
    }
}

// The element faces of the FEM part's meshes that lie on a face: shell
// elements and faces of solid ones whose corners all lie on it
// (deck_nodes_on, deck_side_lies_on; a coincident face of another body
// keeps its own).
std::vector<SFDECK_face> deck_elements_on(tag_t face, double* lengths = nullptr, size_t* count = nullptr) {
    const std::vector<tag_t> geometry{face};
    const std::set<deck_node> on = deck_nodes_on(geometry);
    std::set<const TRX::CaeFem::ElemCollector*> collectors;
    for (const deck_node& n : on) collectors.insert(n.first);
    std::vector<SFDECK_face> out;
    for (const TRX::CaeFem::ElemCollector* c : collectors) {
        const TRX::CaeFem::MeshData& m = *c->mesh;
        const int dimension = SFOM_dimension_of_type(m.element_type);
        if (dimension < 2) continue;
        const size_t per = static_cast<size_t>(m.nodes_per_element);
        const std::vector<std::vector<int>> sides = SFDECK_faces_of_type(m.element_type);
        for (size_t e = 0; e < m.element_count(); ++e) {
            const int* nodes = &m.element_nodes[e * per];
            for (size_t k = 0; k < sides.size(); ++k) {
                bool all = true;
                std::vector<const double*> corners;
                for (int i : sides[k]) {
                    all = all && on.count({c, nodes[i]});
                    corners.push_back(&m.xyz[3 * static_cast<size_t>(nodes[i])]);
                }
                if (!all || !deck_side_lies_on(geometry, corners)) continue;
                // The lengths of its sides between corners.
                const size_t n = corners.size() > 4 ? corners.size() / 2 : corners.size();
                for (size_t i = 0; lengths && count && i < n; ++i) {
                    const double* a = corners[i];
                    const double* b = corners[(i + 1) % n];
                    *lengths += std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                        (a[2] - b[2]) * (a[2] - b[2]));
                    ++*count;
                }
                SFDECK_face f{m.element_ids[e], dimension == 2 ? 0 : static_cast<int>(k) + 1, {}};
                for (int i : sides[k]) f.corners.push_back(m.node_ids[static_cast<size_t>(nodes[i])]);
                out.push_back(std::move(f));
            }
        }
    }
    return out;
}

// NASTRAN's contact cards: per region (ids 2n-1 and 2n) BSURF with its
// shell elements and BSURFS with its faces of solid elements (the element
// and three corners of the face each), BCTSET per pair, BGSET per glue.
void deck_nastran_contacts(std::string& out, const SFDECK_model& m) {
    for (size_t k = 0; k < m.contacts.size(); ++k) {
        const SFDECK_contact& c = m.contacts[k];
        const long id = static_cast<long>(k + 1);
        for (int side = 0; side < 2; ++side) {
            const std::vector<SFDECK_face>& faces = side == 0 ? c.source : c.target;
            bool shells = false, solids = false;
            for (const SFDECK_face& f : faces) (f.face == 0 ? shells : solids) = true;
            if (shells || !solids) {
                deck_free_field(out, "BSURF", {2 * id - 1 + side});
                for (const SFDECK_face& f : faces)
                    if (f.face == 0) {
                        out += ',';
                        deck_int(out, f.element);
                    }
                out += '\n';
            }
            if (solids) {
                deck_free_field(out, "BSURFS", {2 * id - 1 + side});
                out += ",,,";
                for (const SFDECK_face& f : faces)
                    if (f.face != 0)
                        deck_free_field(out, "", {f.element, f.corners[0], f.corners[1], f.corners[2]});
                out += '\n';
            }
        }
        // Bonded and glued: the glue set; sliding: the contact set with
        // its friction.
        if (c.kind != 0) {
            deck_free_field(out, "BGSET", {id, 2 * id - 1, 2 * id});
            out += '\n';
            continue;
        }
        deck_free_field(out, "BCTSET", {id, 2 * id - 1, 2 * id});
        out += ',';
        deck_real(out, c.friction);
        out += '\n';
    }
}

// The contact stiffness of a sliding pair (pressure per overclosure) where
// the model gives none: fifty times the stiffest material's modulus over
// the size of the pair's element faces, so that the faces close by about
// a fiftieth of what the elements behind them strain; 1e6 (MPa/mm, steel
// at a size of 10) without a modulus or a size.
double deck_contact_stiffness(const SFDECK_model& m, const SFDECK_contact& c) {
    double modulus = 0;
    for (const SFDECK_mesh& mesh : m.meshes)
        if (mesh.section.youngs > modulus) modulus = mesh.section.youngs;
    return modulus > 0 && c.size > 0 ? 50 * modulus / c.size : 1e6;
}

// ABAQUS's, in the dialect CalculiX reads as well: a *SURFACE per region
// (its shell elements' positive sides, its solid elements' faces S<n>); a
// bonded or glued pair a *TIE of the target to the source; a sliding one a
// *SURFACE INTERACTION with its *SURFACE BEHAVIOR (a linear pressure by
// overclosure) and, with friction, its *FRICTION (the coefficient and the
// stick slope, a tenth of the contact stiffness), and the *CONTACT PAIR
// of the source on the target, surface to surface.
void deck_abaqus_contacts(std::string& out, const SFDECK_model& m) {
    for (size_t k = 0; k < m.contacts.size(); ++k) {
        const SFDECK_contact& c = m.contacts[k];
        const long id = static_cast<long>(k + 1);
        for (int side = 0; side < 2; ++side) {
            out += "*SURFACE, TYPE=ELEMENT, NAME=CS";
            deck_int(out, 2 * id - 1 + side);
            out += '\n';
            for (const SFDECK_face& f : side == 0 ? c.source : c.target) {
                deck_int(out, f.element);
                if (f.face == 0) {
                    out += ", SPOS\n";
                    continue;
                }
                out += ", S";
                deck_int(out, f.face);
                out += '\n';
            }
        }
        if (c.kind != 0) {
            // Bonded or glued: the target tied to the source.
            out += "*TIE, NAME=TIE";
            deck_int(out, id);
            out += "\nCS";
            deck_int(out, 2 * id);
            out += ", CS";
            deck_int(out, 2 * id - 1);
            out += '\n';
            continue;
        }
        const double stiffness = deck_contact_stiffness(m, c);
        out += "*SURFACE INTERACTION, NAME=CI";
        deck_int(out, id);
        out += "\n*SURFACE BEHAVIOR, PRESSURE-OVERCLOSURE=LINEAR\n";
        deck_number(out, stiffness);
        out += '\n';
        if (c.friction > 0) {
            out += "*FRICTION\n";
            deck_number(out, c.friction);
            out += ", ";
            deck_number(out, stiffness / 10);
            out += '\n';
        }
        out += "*CONTACT PAIR, INTERACTION=CI";
        deck_int(out, id);
        out += ", TYPE=SURFACE TO SURFACE\nCS";
        deck_int(out, 2 * id - 1);
        out += ", CS";
        deck_int(out, 2 * id);
        out += '\n';
    }
}

// Solid elements have no rotational freedoms: on nodes of no other element
// (shells, beams, masses, links have them) a fixed constraint holds the
// three translations, held or moved rotations are left out, and so are
// moments; what is left out is noted in the host log.
void deck_translations_of_solids(SFDECK_model* m) {
    std::set<int> rotating, solid;
    for (const SFDECK_mesh& mesh : m->meshes)
        for (int index : *mesh.element_nodes)
            (mesh.section.dimension >= 3 ? solid : rotating).insert((*mesh.node_ids)[static_cast<size_t>(index)]);
    auto translations_only = [&](int node) { return solid.count(node) && !rotating.count(node); };
    std::set<int> dropped;
    for (SFDECK_step& st : m->steps) {
        std::vector<int> fixed;
        for (int n : st.fixed) {
            if (!translations_only(n)) {
                fixed.push_back(n);
                continue;
            }
            st.displaced.push_back(n);
            dropped.insert(n);
        }
        st.fixed = std::move(fixed);
        std::map<long, std::vector<int>> freedoms;
        for (const auto& [digits, nodes] : st.freedoms)
            for (int n : nodes) {
                if (!translations_only(n)) {
                    freedoms[digits].push_back(n);
                    continue;
                }
                long kept = 0;
                for (char d : std::to_string(digits))
                    if (d <= '3') kept = kept * 10 + (d - '0');
                    else dropped.insert(n);
                if (kept == 123) st.displaced.push_back(n);
                else if (kept) freedoms[kept].push_back(n);
            }
        st.freedoms = std::move(freedoms);
        std::sort(st.displaced.begin(), st.displaced.end());
        st.displaced.erase(std::unique(st.displaced.begin(), st.displaced.end()), st.displaced.end());
        for (auto& f : st.freedoms) std::sort(f.second.begin(), f.second.end());
        std::vector<SFDECK_enforced> enforced;
        for (const SFDECK_enforced& e : st.enforced) {
            if (e.freedom > 3 && translations_only(e.node_id)) {
                dropped.insert(e.node_id);
                continue;
            }
            enforced.push_back(e);
        }
        st.enforced = std::move(enforced);
        std::vector<SFDECK_nodal> moments;
        for (const SFDECK_nodal& f : st.moments) {
            if (translations_only(f.node_id)) {
                dropped.insert(f.node_id);
                continue;
            }
            moments.push_back(f);
        }
        st.moments = std::move(moments);
    }
    if (!dropped.empty())
        HOST_log_printf("deck: rotations and moments of %zu nodes of solid elements are not written (solid "
                        "elements have translations only)\n",
                        dropped.size());
}

// A vector's length and direction (a zero vector: along -Z).
double deck_magnitude(const double v[3], double direction[3]) {
    const double length = std::sqrt(TRX::Math::Dot3(v, v));
    for (int k = 0; k < 3; ++k) direction[k] = length > 0 ? v[k] / length : k == 2 ? -1 : 0;
    return length;
}

// What a format has no cards for is refused (logged): surface contact
// pairs and mesh mating conditions, accelerations and temperatures of
// nodes in ANSYS commands and the host's own deck, and in
// NASTRAN an acceleration of part of the model only (its GRAV takes every
// element).
int deck_check_format(const SFDECK_model& m, SFDECK_format_t format) {
    if (!m.contacts.empty() && (format == SFDECK_ANSYS || format == SFDECK_OWN)) {
        HOST_log_printf("deck: %zu surface contact pairs or mesh mating conditions, which this deck does not hold\n",
                        m.contacts.size());
        return SF_ERR_load_not_written;
    }
    size_t elements = 0;
    for (const SFDECK_mesh& mesh : m.meshes) elements += mesh.element_ids->size();
    for (const SFDECK_step& st : m.steps) {
        const bool body_loads = !st.gravities.empty() || !st.node_temperatures.empty();
        if (body_loads && (format == SFDECK_ANSYS || format == SFDECK_OWN)) {
            HOST_log_printf("deck: step \"%s\" has accelerations or temperatures, which this deck does not hold\n",
                            st.name.c_str());
            return SF_ERR_load_not_written;
        }
        for (const SFDECK_gravity& g : st.gravities)
            if (format == SFDECK_NASTRAN && g.elements.size() != elements) {
                HOST_log_printf("deck: step \"%s\" accelerates %zu of the %zu elements; NASTRAN's GRAV takes them all\n",
                                st.name.c_str(), g.elements.size(), elements);
                return SF_ERR_load_not_written;
            }
    }
    return 0;
}

// A deck no solver can run is not written: a shell set without a
// thickness (1765044), a modal solution with a material of no density
// (1765032); the set and the fault are logged.
int deck_check_runnable(const SFDECK_model& m) {
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_section& s = m.meshes[k].section;
        if (s.dimension == 2 && !(s.thickness > 0)) {
            HOST_log_printf("deck: element set E%zu (%s) is a shell set without a thickness\n", k + 1,
                            m.meshes[k].card.c_str());
            return SF_ERR_no_thickness;
        }
        if (m.sol == 103 && s.dimension >= 1 && s.material && !(s.density > 0)) {
            HOST_log_printf("deck: material \"%s\" of element set E%zu has no density for a modal solution\n",
                            s.material_name.c_str(), k + 1);
            return SF_ERR_material_values;
        }
    }
    return 0;
}

// NASTRAN bulk data with every card of more than ten fields continued
// explicitly: the first line holds the card's name and eight fields, each
// continuation line '+' and the next eight (readers that keep to ten
// fields a line would drop the rest).
std::string deck_nastran_continued(std::string deck) {
    const size_t bulk = deck.find("\nBEGIN BULK\n");
    if (bulk == std::string::npos) return deck;
    // Most decks (shells of four nodes, ten-node tetrahedra aside) have no
    // such card: they go as they are, without a copy.
    bool longer = false;
    for (size_t k = bulk, commas = 0; k < deck.size() && !longer; ++k)
        if (deck[k] == '\n') commas = 0;
        else if (deck[k] == ',') longer = ++commas >= 9;
    if (!longer) return deck;
    std::string out;
    size_t at = bulk + 12;
    out.reserve(deck.size() + deck.size() / 16);
    out.append(deck, 0, at);
    while (at < deck.size()) {
        size_t end = deck.find('\n', at);
        if (end == std::string::npos) end = deck.size();
        int commas = 0;
        for (size_t k = at; k < end; ++k) {
            if (deck[k] == ',' && ++commas >= 9 && (commas - 9) % 8 == 0) out += "\n+";
            out += deck[k];
        }
        if (end < deck.size()) out += '\n';
        at = end + 1;
    }
    return out;
}

}  // namespace

std::string SFDECK_card(const std::string& descriptor) { return descriptor.substr(0, descriptor.find('(')); }

std::vector<std::vector<int>> SFDECK_faces_of_type(int type) {
    switch (type) {
        case SFOM_ELM_quad4: case SFOM_ELM_quad8: return {{0, 1, 2, 3}};
        case SFOM_ELM_tri3: case SFOM_ELM_tri6: return {{0, 1, 2}};
        case SFOM_ELM_tet4: case SFOM_ELM_tet10: return {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
        case SFOM_ELM_hex8:
            return {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        default: return {};
    }
}

SFDECK_section SFDECK_section_of(tag_t collector) {
    SFDECK_section s;
    s.thickness = s.youngs = s.shear = s.poisson = s.density = s.expansion = s.reference = s.damping = deck_unset;
    double t = 0;
    if (SF_PROPS_ask_scalar(collector, "Thickness", &t)) s.thickness = t;
    // The material a user links to the mesh (its recipe, the tag the
    // exports hand out) before the collector's own (a deck read in).
    const tag_t recipe = SFOM_recipe_of(collector);
    s.material = recipe ? MATL_ask_material(recipe) : 0;
    if (!s.material) s.material = MATL_ask_material(collector);
    if (s.material) {
        const TRX::PhysMat::PhysicalMaterial& m = PHYS_MAT_ask(s.material);
        s.material_name = m.Name();
        auto value = [](double v) { return std::fabs(v - SFSIM_unset_real) <= 1e-10 ? deck_unset : v; };
        if (m.type == ZY_SF_MATERIAL_ISOTROPIC) {
            s.youngs = value(m.props.isotropic.youngs_modulus);
            s.shear = value(m.props.isotropic.shear_modulus);
            s.poisson = value(m.props.isotropic.poissons_ratio);
            s.density = value(m.props.isotropic.density);
            s.expansion = value(m.props.isotropic.thermal_expansion);
            s.reference = value(m.props.isotropic.reference_temperature);
            s.damping = value(m.props.isotropic.damping);
        }
    }
    return s;
}

std::string SFDECK_nastran(const SFDECK_model& m) {
    std::string out;
    out.reserve(deck_estimate(m));
    out += "$ NASTRAN bulk data\nSOL ";
    deck_int(out, m.sol);
    out += "\nCEND\nTITLE = " + m.title + "\nDISPLACEMENT = ALL\nSTRESS = ALL\n";
    for (size_t k = 0; k < m.steps.size(); ++k) {
        out += "SUBCASE ";
        deck_int(out, static_cast<long>(k + 1));
        out += "\n  LABEL = " + m.steps[k].name + "\n";
        if (!m.steps[k].fixed.empty() || !m.steps[k].displaced.empty() || !m.steps[k].freedoms.empty() ||
            !m.steps[k].temperatures.empty() || !m.steps[k].enforced.empty()) {
            out += "  SPC = ";
            deck_int(out, static_cast<long>(k + 1));
            out += '\n';
        }
        if (!m.steps[k].forces.empty() || !m.steps[k].moments.empty() || !m.steps[k].pressures.empty() ||
            !m.steps[k].gravities.empty()) {
            out += "  LOAD = ";
            deck_int(out, static_cast<long>(k + 1));
            out += '\n';
        }
        if (m.sol == 103) {
            out += "  METHOD = ";
            deck_int(out, static_cast<long>(k + 1));
            out += '\n';
        }
        if (!std::isnan(m.steps[k].temperature)) {
            out += "  TEMP(INIT) = ";
            deck_int(out, static_cast<long>(k + 1));
            out += '\n';
        }
        if (!m.steps[k].node_temperatures.empty()) {
            out += "  TEMP(LOAD) = ";
            deck_int(out, static_cast<long>(m.steps.size() + k + 1));
            out += '\n';
        }
    }
    out += "BEGIN BULK\n";
    deck_nodes(out, m, "GRID,", ",", ",", deck_real);
    std::vector<const SFDECK_section*> materials;
    std::map<tag_t, int> mids = deck_materials(m, &materials);
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_mesh& mesh = m.meshes[k];
        const long pid = static_cast<long>(k + 1);
        const std::string card = SFDECK_card(mesh.card);
        const std::vector<int>& ids = *mesh.element_ids;
        const std::vector<int>& nodes = *mesh.element_nodes;
        const std::vector<int>& node_ids = *mesh.node_ids;
        const size_t per = static_cast<size_t>(mesh.nodes_per_element);
        const long mid = mesh.section.material ? mids[mesh.section.material] : 0;
        if (mesh.section.dimension < 2) {
            deck_nastran_line_cards(out, m, mesh, pid, mid);
            continue;
        }
        for (size_t e = 0; e < ids.size(); ++e) {
            deck_free_field(out, card.c_str(), {ids[e], pid});
            for (size_t n = 0; n < per; ++n) {
                out += ',';
                deck_int(out, node_ids[static_cast<size_t>(nodes[e * per + n])]);
            }
            out += '\n';
        }
        if (mesh.section.dimension == 2) {
            deck_free_field(out, "PSHELL", {pid, mid});
            out += ',';
            deck_real(out, mesh.section.thickness);
        } else {
            deck_free_field(out, "PSOLID", {pid, mid});
        }
        out += '\n';
    }
    // MAT1: MID, E, G, NU, RHO, then A, TREF and GE where the material has
    // them (TREF its reference temperature, else the first subcase's
    // initial one, as the ABAQUS deck's strains start from); blank, as 0
    // is, at the end of the card.
    for (const SFDECK_section* s : materials) {
        deck_free_field(out, "MAT1", {mids[s->material]});
        const double initial = m.steps.empty() ? deck_unset : m.steps[0].temperature;
        const double fields[] = {s->youngs,    s->shear, s->poisson, s->density, s->expansion,
                                 std::isnan(s->reference) ? initial : s->reference, s->damping};
        size_t count = 4;
        for (size_t k = 4; k < 7; ++k)
            if (!std::isnan(fields[k]) && fields[k] != 0) count = k + 1;
        for (size_t k = 0; k < count; ++k) {
            out += ',';
            deck_real(out, fields[k]);
        }
        out += '\n';
    }
    deck_nastran_contacts(out, m);
    for (size_t k = 0; k < m.steps.size(); ++k) {
        const long sid = static_cast<long>(k + 1);
        const SFDECK_step& st = m.steps[k];
        std::vector<std::pair<const std::vector<int>*, long>> sets{{&st.fixed, 123456}, {&st.displaced, 123}};
        for (const auto& f : st.freedoms) sets.emplace_back(&f.second, f.first);
        for (const auto& [list, dofs] : sets)
            for (size_t i = 0; i < list->size(); i += 8) {
                deck_free_field(out, "SPC1", {sid, dofs});
                for (size_t j = i; j < std::min(list->size(), i + 8); ++j) {
                    out += ',';
                    deck_int(out, (*list)[j]);
                }
                out += '\n';
            }
        for (const auto& t : st.temperatures) {
            deck_free_field(out, "SPC", {sid, t.first, 1});
            out += ',';
            deck_real(out, t.second);
            out += '\n';
        }
        // A freedom moved by a value: an SPC of the step's set, which
        // enforces its value (as a fixed temperature's does).
        for (const SFDECK_enforced& e : st.enforced) {
            deck_free_field(out, "SPC", {sid, e.node_id, e.freedom});
            out += ',';
            deck_real(out, e.value);
            out += '\n';
        }
        for (const SFDECK_pressure& p : st.pressures) {
            deck_free_field(out, "PLOAD4", {sid, p.element});
            out += ',';
            deck_real(out, p.value);
            if (p.face != 0) {
                out += ",,,,";
                deck_int(out, p.corners[0]);
                out += ',';
                deck_int(out, p.g34);
            }
            out += '\n';
        }
        if (m.sol == 103) {
            // Real eigenvalues by Lanczos: the frequency range and the
            // number of modes (blank when unset).
            deck_free_field(out, "EIGRL", {sid});
            out += ',';
            deck_real(out, st.lower);
            out += ',';
            deck_real(out, st.upper);
            out += ',';
            if (st.modes >= 0) deck_int(out, st.modes);
            out += '\n';
        }
        if (!std::isnan(st.temperature)) {
            deck_free_field(out, "TEMPD", {sid});
            out += ',';
            deck_real(out, st.temperature);
            out += '\n';
        }
        // Temperatures as loads: a set of their own, after the steps'.
        for (const auto& [n, t] : st.node_temperatures) {
            deck_free_field(out, "TEMP", {static_cast<long>(m.steps.size()) + sid, n});
            out += ',';
            deck_real(out, t);
            out += '\n';
        }
        // Gravity takes the whole model (deck_check_format).
        for (const SFDECK_gravity& g : st.gravities) {
            double direction[3];
            const double magnitude = deck_magnitude(g.value, direction);
            deck_free_field(out, "GRAV", {sid, 0});
            for (double v : {magnitude, direction[0], direction[1], direction[2]}) {
                out += ',';
                deck_real(out, v);
            }
            out += '\n';
        }
        for (const auto& [card, list] : {std::pair<const char*, const std::vector<SFDECK_nodal>*>{"FORCE", &st.forces},
                                         std::pair<const char*, const std::vector<SFDECK_nodal>*>{"MOMENT", &st.moments}})
            for (const SFDECK_nodal& f : *list) {
                deck_free_field(out, card, {sid, f.node_id, 0});
                out += ",1.";
                for (double v : f.value) {
                    out += ',';
                    deck_real(out, v);
                }
                out += '\n';
            }
    }
    out += "ENDDATA\n";
    return deck_nastran_continued(std::move(out));
}

std::string SFDECK_abaqus(const SFDECK_model& m) {
    std::string out;
    out.reserve(deck_estimate(m));
    bool temperatures = false;
    for (const SFDECK_step& st : m.steps) temperatures = temperatures || !st.node_temperatures.empty();
    out += "*HEADING\n" + m.title + "\n*NODE\n";
    deck_nodes(out, m, "", "", ", ");
    std::vector<const SFDECK_section*> materials;
    std::map<tag_t, int> mids = deck_materials(m, &materials);
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_mesh& mesh = m.meshes[k];
        if (mesh.element_type == SFOM_ELM_rigid) continue;  // a coupling, below
        out += "*ELEMENT, TYPE=" + SFDECK_card(mesh.card) + ", ELSET=E";
        deck_int(out, static_cast<long>(k + 1));
        out += '\n';
        const size_t per = static_cast<size_t>(mesh.nodes_per_element);
        for (size_t e = 0; e < mesh.element_ids->size(); ++e) {
            deck_int(out, (*mesh.element_ids)[e]);
            for (size_t n = 0; n < per; ++n) {
                out += ", ";
                deck_int(out, (*mesh.node_ids)[static_cast<size_t>((*mesh.element_nodes)[e * per + n])]);
            }
            out += '\n';
        }
    }
    for (const SFDECK_section* s : materials) {
        out += "*MATERIAL, NAME=M";
        deck_int(out, mids[s->material]);
        out += "\n*ELASTIC\n";
        deck_number(out, s->youngs);
        out += ", ";
        deck_number(out, s->poisson);
        out += '\n';
        // No density: no *DENSITY (a solver takes none without its line).
        if (!std::isnan(s->density)) {
            out += "*DENSITY\n";
            deck_number(out, s->density);
            out += '\n';
        }
        // The expansion where temperatures load the model.
        if (!std::isnan(s->expansion) && temperatures) {
            out += "*EXPANSION\n";
            deck_number(out, s->expansion);
            out += '\n';
        }
    }
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_section& s = m.meshes[k].section;
        if (s.dimension < 2) {
            deck_abaqus_line_cards(out, m, m.meshes[k], static_cast<long>(k + 1), s.material ? mids[s.material] : 0);
            continue;
        }
        out += s.dimension == 2 ? "*SHELL SECTION, ELSET=E" : "*SOLID SECTION, ELSET=E";
        deck_int(out, static_cast<long>(k + 1));
        if (s.material) {
            out += ", MATERIAL=M";
            deck_int(out, mids[s.material]);
        }
        out += '\n';
        if (s.dimension == 2) {
            deck_number(out, s.thickness);
            out += '\n';
        }
    }
    deck_abaqus_contacts(out, m);
    // The initial temperature of every node: the first step's default
    // temperature; 0 where temperatures load the model and none is set
    // (a solver takes temperature loads only from an initial state).
    if (!m.steps.empty() && (!std::isnan(m.steps[0].temperature) || temperatures)) {
        const double initial = std::isnan(m.steps[0].temperature) ? 0.0 : m.steps[0].temperature;
        out += "*INITIAL CONDITIONS, TYPE=TEMPERATURE\n";
        deck_each_node(m, [&](int id, const double*) {
            deck_int(out, id);
            out += ", ";
            deck_number(out, initial);
            out += '\n';
        });
    }
    // Each step holds its own loads and constraints only, as a NASTRAN
    // subcase does: a step's load or boundary card takes off what earlier
    // steps gave (OP=NEW), and a step without a kind that an earlier step
    // had writes its card empty to take those off.
    bool held = false, loaded = false, pressed = false, heated = false;
    auto card = [&](const char* keyword, bool has, bool* before) {
        const bool renew = *before;
        *before = *before || has;
        if (!has && !renew) return false;
        out += keyword;
        out += renew ? ", OP=NEW\n" : "\n";
        return has;
    };
    for (size_t k = 0; k < m.steps.size(); ++k) {
        const SFDECK_step& st = m.steps[k];
        out += "*STEP, NAME=" + st.name + "\n";
        if (m.sol == 103) {
            out += "*FREQUENCY, EIGENSOLVER=LANCZOS\n";
            deck_modal_fields(out, st, ", ");
            out += '\n';
        } else {
            out += "*STATIC\n";
        }
        if (card("*BOUNDARY",
                 !st.fixed.empty() || !st.displaced.empty() || !st.freedoms.empty() || !st.temperatures.empty() ||
                     !st.enforced.empty(),
                 &held)) {
            for (int n : st.fixed) {
                deck_int(out, n);
                out += ", 1, 6\n";
            }
            for (int n : st.displaced) {
                deck_int(out, n);
                out += ", 1, 3\n";
            }
            for (const auto& f : st.freedoms)
                for (int n : f.second)
                    for (char d : std::to_string(f.first)) {
                        deck_int(out, n);
                        out += ", ";
                        out += d;
                        out += ", ";
                        out += d;
                        out += '\n';
                    }
            for (const auto& t : st.temperatures) {
                deck_int(out, t.first);
                out += ", 11, 11, ";
                deck_number(out, t.second);
                out += '\n';
            }
            for (const SFDECK_enforced& e : st.enforced) {
                deck_int(out, e.node_id);
                out += ", ";
                deck_int(out, e.freedom);
                out += ", ";
                deck_int(out, e.freedom);
                out += ", ";
                deck_number(out, e.value);
                out += '\n';
            }
        }
        if (card("*CLOAD", !st.forces.empty() || !st.moments.empty(), &loaded)) {
            for (const auto& [first, list] : {std::pair<int, const std::vector<SFDECK_nodal>*>{1, &st.forces},
                                              std::pair<int, const std::vector<SFDECK_nodal>*>{4, &st.moments}})
            for (const SFDECK_nodal& f : *list)
                for (int d = 0; d < 3; ++d) {
                    if (f.value[d] == 0) continue;
                    deck_int(out, f.node_id);
                    out += ", ";
                    deck_int(out, d + first);
                    out += ", ";
                    deck_number(out, f.value[d]);
                    out += '\n';
                }
        }
        if (card("*DLOAD", !st.pressures.empty() || !st.gravities.empty(), &pressed)) {
            for (const SFDECK_pressure& p : st.pressures) {
                deck_int(out, p.element);
                out += ", P";
                if (p.face != 0) deck_int(out, p.face);
                out += ", ";
                deck_number(out, p.value);
                out += '\n';
            }
            // Gravity: each element, the magnitude and the direction.
            for (const SFDECK_gravity& g : st.gravities) {
                double direction[3];
                const double magnitude = deck_magnitude(g.value, direction);
                for (int e : g.elements) {
                    deck_int(out, e);
                    out += ", GRAV, ";
                    deck_number(out, magnitude);
                    for (double d : direction) {
                        out += ", ";
                        deck_number(out, d);
                    }
                    out += '\n';
                }
            }
        }
        if (card("*TEMPERATURE", !st.node_temperatures.empty(), &heated)) {
            for (const auto& [n, t] : st.node_temperatures) {
                deck_int(out, n);
                out += ", ";
                deck_number(out, t);
                out += '\n';
            }
        }
        // What a first run needs to show: the displacements and stresses
        // in the result file.
        out += "*NODE FILE\nU\n*EL FILE\nS\n*END STEP\n";
    }
    return out;
}

namespace {

// The freedoms of ANSYS by digit (1 to 6).
const char* const deck_ansys_dof[7] = {"", "UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};

}  // namespace

std::string SFDECK_ansys(const SFDECK_model& m) {
    std::string out;
    out.reserve(deck_estimate(m));
    out += "! ANSYS commands\n/TITLE," + m.title + "\n/PREP7\n";
    deck_nodes(out, m, "N,", "", ",");
    std::vector<const SFDECK_section*> materials;
    std::map<tag_t, int> mids = deck_materials(m, &materials);
    for (const SFDECK_section* s : materials) {
        const std::pair<const char*, double> constants[] = {{"EX", s->youngs}, {"GXY", s->shear}, {"PRXY", s->poisson},
                                                            {"DENS", s->density}};
        for (const auto& [name, v] : constants) {
            if (std::isnan(v)) continue;
            out += "MP,";
            out += name;
            out += ',';
            deck_int(out, mids[s->material]);
            out += ',';
            deck_number(out, v);
            out += '\n';
        }
    }
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_mesh& mesh = m.meshes[k];
        const long id = static_cast<long>(k + 1);
        deck_free_field(out, "ET", {id});
        out += ',';
        out += deck_ansys_element(mesh.section.dimension, mesh.nodes_per_element);
        out += '\n';
        if (mesh.section.dimension == 2) {
            deck_free_field(out, "R", {id});
            out += ',';
            deck_number(out, mesh.section.thickness);
            out += '\n';
        }
        deck_free_field(out, "TYPE", {id});
        out += '\n';
        deck_free_field(out, "REAL", {id});
        out += '\n';
        deck_free_field(out, "MAT", {mesh.section.material ? mids[mesh.section.material] : 0});
        out += '\n';
        const size_t per = static_cast<size_t>(mesh.nodes_per_element);
        for (size_t e = 0; e < mesh.element_ids->size(); ++e) {
            // EN takes eight nodes; EMORE the next eight.
            for (size_t n = 0; n < per; ++n) {
                if (n == 0) {
                    deck_free_field(out, "EN", {(*mesh.element_ids)[e]});
                } else if (n % 8 == 0) {
                    out += "\nEMORE";
                }
                out += ',';
                deck_int(out, (*mesh.node_ids)[static_cast<size_t>((*mesh.element_nodes)[e * per + n])]);
            }
            out += '\n';
        }
    }
    out += "FINISH\n/SOLU\n";
    if (m.sol == 103) {
        static const SFDECK_step none{};
        const SFDECK_step& first = m.steps.empty() ? none : m.steps[0];
        out += "ANTYPE,MODAL\nMODOPT,LANB,";
        deck_modal_fields(out, first, ",");
        out += '\n';
    } else {
        out += "ANTYPE,STATIC\n";
    }
    out += "OUTRES,ALL,ALL\n";
    if (!m.steps.empty() && !std::isnan(m.steps[0].temperature)) {
        out += "TUNIF,";
        deck_number(out, m.steps[0].temperature);
        out += '\n';
    }
    // Each step is a load step: its constraints and loads, solved, then
    // taken off for the next.
    for (const SFDECK_step& st : m.steps) {
        out += "/COM," + st.name + "\n";
        for (int n : st.fixed) {
            deck_free_field(out, "D", {n});
            out += ",ALL,0\n";
        }
        for (int n : st.displaced)
            for (int d = 1; d <= 3; ++d) {
                deck_free_field(out, "D", {n});
                out += ',';
                out += deck_ansys_dof[d];
                out += ",0\n";
            }
        for (const auto& f : st.freedoms)
            for (int n : f.second)
                for (char d : std::to_string(f.first)) {
                    deck_free_field(out, "D", {n});
                    out += ',';
                    out += deck_ansys_dof[d - '0'];
                    out += ",0\n";
                }
        for (const auto& t : st.temperatures) {
            deck_free_field(out, "D", {t.first});
            out += ",TEMP,";
            deck_number(out, t.second);
            out += '\n';
        }
        for (const SFDECK_enforced& e : st.enforced) {
            deck_free_field(out, "D", {e.node_id});
            out += ',';
            out += deck_ansys_dof[e.freedom];
            out += ',';
            deck_number(out, e.value);
            out += '\n';
        }
        for (const auto& [first, list] : {std::pair<int, const std::vector<SFDECK_nodal>*>{0, &st.forces},
                                          std::pair<int, const std::vector<SFDECK_nodal>*>{3, &st.moments}})
            for (const SFDECK_nodal& f : *list)
                for (int d = 0; d < 3; ++d) {
                    if (f.value[d] == 0) continue;
                    deck_free_field(out, "F", {f.node_id});
                    out += first == 0 ? (d == 0 ? ",FX," : d == 1 ? ",FY," : ",FZ,")
                                      : (d == 0 ? ",MX," : d == 1 ? ",MY," : ",MZ,");
                    deck_number(out, f.value[d]);
                    out += '\n';
                }
        // A pressure on each face through its nodes: the faces whose
        // nodes are all selected take it.
        for (const SFDECK_pressure& p : st.pressures) {
            out += "NSEL,NONE\n";
            for (int n : p.corners) {
                deck_free_field(out, "NSEL,A,NODE,", {n});
                out += '\n';
            }
            out += "SF,ALL,PRES,";
            deck_number(out, p.value);
            out += "\nALLSEL\n";
        }
        out += "SOLVE\nDDELE,ALL,ALL\nFDELE,ALL,ALL\n";
        if (!st.pressures.empty()) out += "SFDELE,ALL,PRES\n";
    }
    out += "FINISH\n";
    return out;
}

std::string SFDECK_own(const SFDECK_model& m) {
    std::string out;
    out.reserve(deck_estimate(m));
    out += "ZYDECK 1\nTITLE " + m.title + "\nANALYSIS ";
    out += m.sol == 103 ? "modes\n" : "static\n";
    deck_nodes(out, m, "NODE ", "", " ");
    std::vector<const SFDECK_section*> materials;
    std::map<tag_t, int> mids = deck_materials(m, &materials);
    for (const SFDECK_section* s : materials) {
        out += "MATERIAL ";
        deck_int(out, mids[s->material]);
        for (double v : {s->youngs, s->shear, s->poisson, s->density}) {
            out += ' ';
            if (std::isnan(v))
                out += '-';
            else
                deck_number(out, v);
        }
        out += '\n';
    }
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_mesh& mesh = m.meshes[k];
        out += "SET ";
        deck_int(out, static_cast<long>(k + 1));
        out += ' ' + SFDECK_card(mesh.card) + ' ';
        deck_int(out, mesh.section.dimension);
        out += ' ';
        deck_int(out, mesh.section.material ? mids[mesh.section.material] : 0);
        out += ' ';
        if (mesh.section.dimension == 2 && !std::isnan(mesh.section.thickness))
            deck_number(out, mesh.section.thickness);
        else
            out += '-';
        out += '\n';
        const size_t per = static_cast<size_t>(mesh.nodes_per_element);
        for (size_t e = 0; e < mesh.element_ids->size(); ++e) {
            out += "ELEMENT ";
            deck_int(out, (*mesh.element_ids)[e]);
            out += ' ';
            deck_int(out, static_cast<long>(k + 1));
            for (size_t n = 0; n < per; ++n) {
                out += ' ';
                deck_int(out, (*mesh.node_ids)[static_cast<size_t>((*mesh.element_nodes)[e * per + n])]);
            }
            out += '\n';
        }
    }
    for (const SFDECK_step& st : m.steps) {
        out += "STEP " + st.name + "\n";
        if (m.sol == 103) {
            out += "MODES ";
            if (st.modes >= 0)
                deck_int(out, st.modes);
            else
                out += '-';
            for (double v : {st.lower, st.upper}) {
                out += ' ';
                if (std::isnan(v))
                    out += '-';
                else
                    deck_number(out, v);
            }
            out += '\n';
        }
        if (!std::isnan(st.temperature)) {
            out += "INITIAL TEMPERATURE ";
            deck_number(out, st.temperature);
            out += '\n';
        }
        for (int n : st.fixed) {
            out += "FIX ";
            deck_int(out, n);
            out += " 123456\n";
        }
        for (int n : st.displaced) {
            out += "FIX ";
            deck_int(out, n);
            out += " 123\n";
        }
        for (const auto& f : st.freedoms)
            for (int n : f.second) {
                out += "FIX ";
                deck_int(out, n);
                out += ' ';
                deck_int(out, f.first);
                out += '\n';
            }
        for (const auto& t : st.temperatures) {
            out += "TEMPERATURE ";
            deck_int(out, t.first);
            out += ' ';
            deck_number(out, t.second);
            out += '\n';
        }
        for (const SFDECK_enforced& e : st.enforced) {
            out += "DISPLACEMENT ";
            deck_int(out, e.node_id);
            out += ' ';
            deck_int(out, e.freedom);
            out += ' ';
            deck_number(out, e.value);
            out += '\n';
        }
        for (const auto& [card, list] : {std::pair<const char*, const std::vector<SFDECK_nodal>*>{"FORCE ", &st.forces},
                                         std::pair<const char*, const std::vector<SFDECK_nodal>*>{"MOMENT ", &st.moments}})
            for (const SFDECK_nodal& f : *list) {
                out += card;
                deck_int(out, f.node_id);
                for (double v : f.value) {
                    out += ' ';
                    deck_number(out, v);
                }
                out += '\n';
            }
        for (const SFDECK_pressure& p : st.pressures) {
            out += "PRESSURE ";
            deck_int(out, p.element);
            out += ' ';
            deck_int(out, p.face);
            out += ' ';
            deck_number(out, p.value);
            out += '\n';
        }
        out += "END STEP\n";
    }
    out += "END\n";
    return out;
}

SFDECK_format_t SFDECK_format_of(const std::string& solver) {
    if (solver == "ABAQUS") return SFDECK_ABAQUS;
    if (solver == "ANSYS") return SFDECK_ANSYS;
    if (solver == "KZ THERMAL" || solver == "Structures PE") return SFDECK_OWN;
    return SFDECK_NASTRAN;
}

std::string SFDECK_program_setting(const std::string& solver) {
    std::string name = "ZYHOST_SOLVER_PROGRAM_";
    for (char c : solver) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

int SFANSYS_ask_algorithm_type(void*, void*, void*, void*) { return 0; }

void SFSOLVER_get_current_work_dir(char* path) {
    if (!path) return;
    const std::string& d = solver_work_dir();
    const size_t n = std::min<size_t>(d.size(), 256);
    std::memcpy(path, d.data(), n);
    path[n] = '\0';
}

void SFSOLVER_set_current_work_dir(const char* path) { solver_work_dir() = path ? path : ""; }

std::string SFDECK_path_of(tag_t solution) {
    const auto* s = OM_cast<TRX::CaeSim::Solution>(TAG_ask_pointer_of_tag(solution));
    if (!s) return std::string();
    const std::string file = SF__file_of(s->OwningPart());
    std::string leaf = SF__leaf_of(file);
    if (leaf.size() > 4 && leaf.compare(leaf.size() - 4, 4, ".prt") == 0) leaf.resize(leaf.size() - 4);
    const SFLANG_language* l = SFLANG_find(s->language);
    static const char* const extension[] = {".dat", ".inp", ".ans", ".zyd"};
    return FS_dir_of(file) + "/" + leaf + "-" + s->Name() + extension[l ? SFDECK_format_of(l->solver) : SFDECK_NASTRAN];
}

int SF_ANALYSIS_format_solve1(tag_t solution, int format, int solve, int wait, int* child) {
    return SFDECK_format_solve(solution, 0, "", format, solve, wait, child);
}

int SFDECK_format_solve(tag_t solution, tag_t only, const std::string& title, int format, int solve, int wait,
                        int* child) {
    if (child) *child = 0;
    if (int code = HOST__fault_code("SF_ANALYSIS_format_solve1")) return code;
    const auto* s = OM_cast<TRX::CaeSim::Solution>(TAG_ask_pointer_of_tag(solution));
    if (!s) TRX::OM::ThrowBadObjectError(solution, "TRX::CaeSim::Solution");
    const SFLANG_language* l = SFLANG_find(s->language);
    if (!l) return 1765069;
    // The model: the FEM part's meshes, in recipe order.
    const tag_t fem = PART__ask_cae_link_part(s->OwningPart(), "fem");
    SFDECK_model model;
    model.title = title.empty() ? s->Name() : title;
    for (const SFLANG_solution_desc& d : l->solutions)
        if (d.name == s->descriptor) model.sol = deck_sol_of(d.neutral);
    bool first = true;
    for (tag_t r : fem ? SFOM_ask_mesh_recipes(fem) : std::vector<tag_t>()) {
        const auto* recipe = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(r));
        const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(r);
        if (!recipe || !c || !c->mesh || c->mesh->element_count() == 0) continue;
        const TRX::CaeFem::MeshData& m = *c->mesh;
        if (first) {
            model.node_ids = &m.node_ids;
            model.xyz = &m.xyz;
            first = false;
        } else {
            model.more_node_ids.push_back(&m.node_ids);
            model.more_xyz.push_back(&m.xyz);
        }
        SFDECK_mesh mesh;
        mesh.card = recipe->descriptor;
        mesh.nodes_per_element = m.nodes_per_element;
        mesh.element_ids = &m.element_ids;
        mesh.element_nodes = &m.element_nodes;
        mesh.node_ids = &m.node_ids;
        mesh.section = SFDECK_section_of(c->Tag());
        mesh.section.dimension = SFOM_dimension_of_type(m.element_type);
        mesh.element_type = m.element_type;
        SF0D_ask_element_mass(r, &mesh.mass);
        if (const auto* v = OM_cast<TRX::CaeFem::AbsVector>(TAG_ask_pointer_of_tag(SFSEC_ask_orientation(c->Tag())))) {
            mesh.oriented = true;
            std::copy(v->v, v->v + 3, mesh.orientation);
        }
        model.meshes.push_back(mesh);
    }
    // A side without element faces joins nothing: logged; a mesh mating
    // condition's refuses the deck (a glue that joins nothing is no glue).
    double lengths = 0;
    size_t sides = 0;
    auto surface = [&](const TRX::OM::Object& holder, const char* kind, tag_t face, int code,
                       std::vector<SFDECK_face>* faces) {
        *faces = deck_elements_on(face, &lengths, &sides);
        if (faces->empty())
            HOST_log_printf("deck: %s \"%s\" has a side with no element face on it\n", kind, holder.Name().c_str());
        return faces->empty() ? code : 0;
    };
    for (tag_t t : fem ? SF2D_CONT_pairs(fem) : std::vector<tag_t>()) {
        const auto* pair = OM_cast<TRX::CaeFem::SurfaceContact>(TAG_ask_pointer_of_tag(t));
        SFDECK_contact c{{}, {}, pair->property.friction, pair->property.kind};
        lengths = 0;
        sides = 0;
        surface(*pair, "surface contact", pair->source, 0, &c.source);
        surface(*pair, "surface contact", pair->target, 0, &c.target);
        if (sides) c.size = lengths / static_cast<double>(sides);
        model.contacts.push_back(std::move(c));
    }
    // Mesh mating conditions as glue, glued or coincident alike (coincident
    // meshes have nodes of their own at the same places).
    for (tag_t t : fem ? SFOM_locate_assembly_mesh_list(fem) : std::vector<tag_t>()) {
        const auto* mm = OM_cast<TRX::CaeFem::MeshMating>(TAG_ask_pointer_of_tag(t));
        SFDECK_contact c{{}, {}, 0.0, 2};
        if (int rc = surface(*mm, "mesh mating condition", mm->source, SF_ERR_mating_no_faces, &c.source)) return rc;
        if (int rc = surface(*mm, "mesh mating condition", mm->target, SF_ERR_mating_no_faces, &c.target)) return rc;
        model.contacts.push_back(std::move(c));
    }
    // A subcase per step, with the solution's loads and constraints and
    // the step's own; a solution without steps is one subcase.
    // A group chosen alone: that step's subcase with its own loads and
    // constraints, or the solution's own in one subcase.
    std::vector<tag_t> steps = s->steps;
    const bool alone = only != 0 && (only == solution || std::find(steps.begin(), steps.end(), only) != steps.end());
    if (alone) steps = {only == solution ? tag_t(0) : only};
    if (steps.empty()) steps.push_back(0);
    for (tag_t t : steps) {
        SFDECK_step step;
        const auto* st = OM_cast<TRX::CaeSim::SolutionStep>(TAG_ask_pointer_of_tag(t));
        step.name = st ? st->Name() : s->Name();
        // A suppressed solution or step keeps its own out of the deck.
        if (!s->suppressed && (!alone || only == solution))
            if (int rc = deck_add_bcs(fem, s->groups, &step)) return rc;
        if (st && !st->suppressed)
            if (int rc = deck_add_bcs(fem, st->groups, &step)) return rc;
        deck_one_value_per_freedom(&step);
        deck_run_parameters(*s, t, &step);
        model.steps.push_back(std::move(step));
    }
    const std::string path = SFDECK_path_of(solution);
    deck_translations_of_solids(&model);
    if (format || solve) {
        if (int rc = deck_check_runnable(model)) return rc;
        if (int rc = deck_check_format(model, SFDECK_format_of(l->solver))) return rc;
        std::string text;
        switch (SFDECK_format_of(l->solver)) {
            case SFDECK_ABAQUS: text = SFDECK_abaqus(model); break;
            case SFDECK_ANSYS: text = SFDECK_ansys(model); break;
            case SFDECK_OWN: text = SFDECK_own(model); break;
            case SFDECK_NASTRAN: text = SFDECK_nastran(model); break;
        }
        if (int rc = FS_replace_file(path, text)) return rc;
    }
    if (!solve) return 0;
    const char* setting = ENV_translate_variable(SFDECK_program_setting(l->solver).c_str());
    if (!setting || !*setting) return SF_ERR_job_not_submitted;
    std::istringstream words(setting);
    words.imbue(std::locale::classic());
    std::vector<std::string> argv;
    for (std::string w; words >> w;) argv.push_back(w);
    if (argv.empty()) return SF_ERR_job_not_submitted;
    int status = 0;
    fm2310(&status);
    for (size_t k = 1; k < argv.size(); ++k) CFI_add_argument(argv[k].c_str());
    CFI_add_argument(path.c_str());
    char* name = nullptr;
    status = CFI_spawn_format_program_name(argv[0].c_str(), 3, false, &name);
    if (status != 0) {
        fm2310(nullptr);
        HOST_log_printf("Solver program %s not found (%d)\n", argv[0].c_str(), status);
        return SF_ERR_job_not_submitted;
    }
    CFI_spawn_options_s options;
    CFI_spawn_initialize_options(&options);
    options.bytes[1] = wait ? 1 : 0;
    options.bytes[3] = 1;
    int pid = 0, detail = 0;
    const std::string folder = FS_dir_of(path);
    status = CFI_spawn_in_directory(name, &options, folder.c_str(), &pid, &detail);
    SM_free(name);
    if (status != 0 || (wait && detail != 0)) {
        HOST_log_printf("Solver program %s failed (%d, %d)\n", argv[0].c_str(), status, detail);
        return SF_ERR_job_not_submitted;
    }
    if (child) *child = pid;
    return 0;
}
