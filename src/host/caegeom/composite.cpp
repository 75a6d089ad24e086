// Composite faces of CAE bodies (see composite.h).
#include "host/caegeom/composite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/sm/sm.h"

namespace {

using TRX::CAEGEOM_body;
using TRX::CAEGEOM_composite;

constexpr double kCompositePi = 3.14159265358979323846;

// Faces joined into groups (union by index).
struct composite_groups {
    std::vector<int> parent;
    explicit composite_groups(int n) : parent(static_cast<size_t>(n)) {
        std::iota(parent.begin(), parent.end(), 0);
    }
    int root(int f) {
        while (parent[static_cast<size_t>(f)] != f) {
            parent[static_cast<size_t>(f)] = parent[static_cast<size_t>(parent[static_cast<size_t>(f)])];
            f = parent[static_cast<size_t>(f)];
        }
        return f;
    }
    bool join(int a, int b) {
        a = root(a);
        b = root(b);
        if (a == b) return false;
        parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
        return true;
    }
};

// The faces given to a composite service: one body, the faces by index,
// and the composites among the tags.
struct composite_faces {
    CAEGEOM_body* body = nullptr;
    std::vector<int> indices;
    std::vector<tag_t> composites;
};

// Resolves CAE face tags (raising 1765052 for any other); returns false
// for faces of several bodies, a face given twice, or a member face of a
// composite not itself given.
bool composite_resolve(const tag_t* tags, int count, composite_faces* out) {
    std::vector<tag_t> owners;
    for (int i = 0; i < count; ++i) {
        const CAEGEOM_ref r = CAEGEOM_ask_ref(tags[i]);
        if (r.kind != KN::entity_face)
            ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no CAE face", tags[i]);
        if (out->body && out->body != r.body) return false;
        if (!out->body) {
            out->body = r.body;
            owners = CAEGEOM_ask_objects(*r.body, KN::entity_face);
        }
        const bool composite = OM_cast<CAEGEOM_composite>(TAG_ask_pointer_of_tag(tags[i])) != nullptr;
        for (int f : r.indices) {
            if (std::find(out->indices.begin(), out->indices.end(), f) != out->indices.end()) return false;
            // A face of a composite is taken through the composite only.
            if (!composite && owners[static_cast<size_t>(f)] != tags[i]) return false;
            out->indices.push_back(f);
        }
        if (composite) out->composites.push_back(tags[i]);
    }
    return true;
}

// The connected groups of the faces (across shared edges), each in the
// order the faces were given.
std::vector<std::vector<int>> composite_connected(const KN::Topology& t, const std::vector<int>& faces) {
    composite_groups g(KN::face_count(t));
    std::vector<char> in(static_cast<size_t>(KN::face_count(t)), 0);
    for (int f : faces) in[static_cast<size_t>(f)] = 1;
    for (int f : faces)
        for (int e : KN::face_edges(t, f))
            for (int h : KN::edge_faces(t, e))
                if (in[static_cast<size_t>(h)]) g.join(f, h);
    std::map<int, std::vector<int>> by_root;
    std::vector<int> order;
    for (int f : faces) {
        const int r = g.root(f);
        if (!by_root.count(r)) order.push_back(r);
        by_root[r].push_back(f);
    }
    std::vector<std::vector<int>> out;
    for (int r : order) out.push_back(by_root[r]);
    return out;
}

std::vector<std::string> composite_names(const CAEGEOM_body& b, const std::vector<int>& faces) {
    std::vector<std::string> names;
    for (int f : faces) names.push_back(b.names.faces[static_cast<size_t>(f)]);
    return names;
}

tag_t composite_make(CAEGEOM_body& b, const std::vector<int>& faces) {
    auto* c = OM_create<CAEGEOM_composite>(b.OwningPart());
    c->body = b.Tag();
    c->members = composite_names(b, faces);
    return c->Tag();
}

void composite_set_members(CAEGEOM_composite& c, const CAEGEOM_body& b, const std::vector<int>& faces) {
    OM_note_modify(&c);
    c.members = composite_names(b, faces);
    c.shape_id = 0;
}

// --- The measures of automatic compositing ---------------------------------------

// The unit direction in which an edge leaves a vertex at `at` (false when
// the curve has no tangent there).
bool composite_leaving(const KN::Curve& curve, const KN::Range& range, const double at[3], double dir[3]) {
    double s[6], e[6];
    KN::evaluate(curve, range.start, 1, s);
    KN::evaluate(curve, range.end, 1, e);
    auto dist = [&](const double* p) {
        return std::hypot(p[0] - at[0], p[1] - at[1], p[2] - at[2]);
    };
    const bool from_start = dist(s) <= dist(e);
    const double* d = from_start ? s + 3 : e + 3;
    const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(n > 1e-12)) return false;
    for (int k = 0; k < 3; ++k) dir[k] = (from_start ? d[k] : -d[k]) / n;
    return true;
}

struct composite_measures {
    const KN::Topology& t;
    std::vector<double> length;     // per edge (-1: not yet)
    std::vector<double> deviation;  // per edge, degrees (-2: not yet; -1: none)
    explicit composite_measures(const KN::Topology& topology)
        : t(topology),
          length(static_cast<size_t>(KN::edge_count(topology)), -1),
          deviation(static_cast<size_t>(KN::edge_count(topology)), -2) {}
    double edge_length(int e) {
        double& l = length[static_cast<size_t>(e)];
        if (l < 0) {
            const KN::Curve c = KN::edge_curve(t, e);
            const KN::Range r = KN::ask_range(c);
            l = std::fabs(KN::length(c, r.start, r.end));
        }
        return l;
    }
    double edge_deviation(int e) {
        double& d = deviation[static_cast<size_t>(e)];
        if (d == -2) {
            const double a = KN::edge_dihedral_angle(t, e);
            d = a < 0 ? -1 : a * 180 / kCompositePi;
        }
        return d;
    }
};

}  // namespace

double CAEGEOM_sliver_measure(double area, double perimeter) {
    return perimeter > 0 ? 4 * kCompositePi * area / (perimeter * perimeter) : 1.0;
}

int SF_create_composite_faces(int count, const tag_t* faces, int option, int* made_count, tag_t** made) {
    if (made_count) *made_count = 0;
    if (made) *made = nullptr;
    if (count < 1 || !faces || !made_count || !made || (option != 0 && option != 1)) return CAEGEOM_ERR_bad_composite;
    composite_faces given;
    if (!composite_resolve(faces, count, &given)) return CAEGEOM_ERR_bad_composite;
    const KN::Topology t = KN::topology(given.body->shape);
    const std::vector<std::vector<int>> groups = composite_connected(t, given.indices);
    if (option == 0 && (given.indices.size() < 2 || groups.size() != 1)) return CAEGEOM_ERR_bad_composite;
    // The composites given are taken into the new ones.
    for (tag_t c : given.composites) OM_delete_object(c);
    std::vector<tag_t> out;
    for (const std::vector<int>& g : groups)
        if (g.size() >= 2) out.push_back(composite_make(*given.body, g));
    CAEGEOM_hand_out(out, made_count, made);
    return 0;
}

int SF_edit_composite_face(tag_t composite, int add_count, const tag_t* add, int remove_count, const tag_t* remove) {
    auto* c = composite ? OM_cast<CAEGEOM_composite>(TAG_ask_pointer_of_tag(composite)) : nullptr;
    if (!c) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no composite face", composite);
    if (add_count < 0 || remove_count < 0 || (add_count > 0 && !add) || (remove_count > 0 && !remove))
        return CAEGEOM_ERR_bad_composite;
    const CAEGEOM_ref self = CAEGEOM_ask_ref(composite);
    std::vector<int> faces = self.indices;
    composite_faces added;
    if (add_count > 0) {
        if (!composite_resolve(add, add_count, &added) || added.body != self.body) return CAEGEOM_ERR_bad_composite;
        for (tag_t a : added.composites)
            if (a == composite) return CAEGEOM_ERR_bad_composite;
        faces.insert(faces.end(), added.indices.begin(), added.indices.end());
    }
    // Faces taken out: by the member faces' own tags.
    for (int i = 0; i < remove_count; ++i) {
        const CAEGEOM_ref r = CAEGEOM_ask_ref(remove[i]);
        if (r.kind != KN::entity_face || r.body != self.body || r.indices.size() != 1 ||
            OM_cast<CAEGEOM_composite>(TAG_ask_pointer_of_tag(remove[i])))
            return CAEGEOM_ERR_bad_composite;
        auto it = std::find(faces.begin(), faces.end(), r.index);
        if (it == faces.end() || std::find(added.indices.begin(), added.indices.end(), r.index) != added.indices.end())
            return CAEGEOM_ERR_bad_composite;
        faces.erase(it);
    }
    if (faces.size() < 2 || composite_connected(self.topology, faces).size() != 1) return CAEGEOM_ERR_bad_composite;
    for (tag_t a : added.composites) OM_delete_object(a);
    composite_set_members(*c, *self.body, faces);
    return 0;
}

int SFCOMP_AUTO_perform_autocompositing(tag_t body, double min_edge, double sliver_factor, int min_corner_angle,
                                        int face_deviation_angle, int restart) {
    CAEGEOM_body& b = CAEGEOM_ask_body(body);
    if (b.shape.IsNull()) ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_gone, "CAE body %u has no solid", body);
    std::vector<CAEGEOM_composite*> existing = CAEGEOM_ask_composites(b);
    if (restart) {
        for (CAEGEOM_composite* c : existing) OM_delete_object(c->Tag());
        existing.clear();
    }
    const KN::Topology t = KN::topology(b.shape);
    const int n_faces = KN::face_count(t);
    composite_groups groups(n_faces);
    // The composites kept are joined first, each to its first face.
    std::vector<std::pair<CAEGEOM_composite*, std::vector<int>>> kept;
    for (CAEGEOM_composite* c : existing) {
        const std::vector<int> faces = CAEGEOM_ask_ref(c->Tag()).indices;
        for (int f : faces) groups.join(faces[0], f);
        kept.emplace_back(c, faces);
    }
    composite_measures m(t);
    // Joins the two faces of edge e when their normals differ across it by
    // no more than the deviation allowed: true when they are one group
    // afterwards (joined now or before).
    auto join_across = [&](int e) -> bool {
        const std::vector<int> f = KN::edge_faces(t, e);
        if (f.size() != 2 || f[0] == f[1]) return false;
        if (groups.root(f[0]) == groups.root(f[1])) return true;
        const double d = m.edge_deviation(e);
        if (d < 0 || d > face_deviation_angle + 1e-9) return false;
        return groups.join(f[0], f[1]);
    };
    std::vector<std::vector<int>> face_edges(static_cast<size_t>(n_faces));
    for (int f = 0; f < n_faces; ++f) face_edges[static_cast<size_t>(f)] = KN::face_edges(t, f);
    // Short edges: the edge goes, its two faces become one.
    if (min_edge > 0)
        for (int e = 0; e < KN::edge_count(t); ++e)
            if (m.edge_length(e) < min_edge) join_across(e);
    // Slivers: a face joins the neighbour across its longest edge that
    // allows it (a face already one with that neighbour is done).
    if (sliver_factor > 0)
        for (int f = 0; f < n_faces; ++f) {
            std::vector<int> edges = face_edges[static_cast<size_t>(f)];
            double perimeter = 0;
            for (int e : edges) perimeter += m.edge_length(e);
            if (CAEGEOM_sliver_measure(KN::face_area(t, f), perimeter) >= sliver_factor) continue;
            std::stable_sort(edges.begin(), edges.end(),
                             [&](int a, int c) { return m.edge_length(a) > m.edge_length(c); });
            for (int e : edges)
                if (join_across(e)) break;
        }
    // Sharp corners: where two edges of a face meet at a smaller angle, the
    // face joins the neighbour across the shorter of them (else the other).
    if (min_corner_angle > 0)
        for (int f = 0; f < n_faces; ++f) {
            std::map<int, std::vector<int>> at_vertex;
            for (int e : face_edges[static_cast<size_t>(f)])
                for (int v : KN::edge_vertices(t, e)) at_vertex[v].push_back(e);
            for (const auto& [v, edges] : at_vertex) {
                if (edges.size() != 2 || edges[0] == edges[1]) continue;
                double p[3], d0[3], d1[3];
                KN::vertex_point(t, v, p);
                const KN::Curve c0 = KN::edge_curve(t, edges[0]), c1 = KN::edge_curve(t, edges[1]);
                if (!composite_leaving(c0, KN::ask_range(c0), p, d0) || !composite_leaving(c1, KN::ask_range(c1), p, d1))
                    continue;
                const double dot = std::clamp(d0[0] * d1[0] + d0[1] * d1[1] + d0[2] * d1[2], -1.0, 1.0);
                if (std::acos(dot) * 180 / kCompositePi >= min_corner_angle) continue;
                const bool first_shorter = m.edge_length(edges[0]) <= m.edge_length(edges[1]);
                if (!join_across(first_shorter ? edges[0] : edges[1])) join_across(first_shorter ? edges[1] : edges[0]);
            }
        }
    // The groups of two or more faces become composites: a kept composite
    // takes its group (the first of several; the others go), a group
    // without one is a new composite.
    std::map<int, std::vector<int>> by_root;
    for (int f = 0; f < n_faces; ++f) by_root[groups.root(f)].push_back(f);
    int changed = 0;
    std::map<int, bool> root_taken;
    for (auto& [c, faces] : kept) {
        const int r = groups.root(faces[0]);
        if (root_taken[r]) {
            OM_delete_object(c->Tag());
            continue;
        }
        root_taken[r] = true;
        if (by_root[r] != faces) {
            std::vector<int> sorted = faces;
            std::sort(sorted.begin(), sorted.end());
            if (sorted != by_root[r]) {
                composite_set_members(*c, b, by_root[r]);
                ++changed;
            }
        }
    }
    for (const auto& [r, faces] : by_root)
        if (faces.size() >= 2 && !root_taken[r]) {
            composite_make(b, faces);
            ++changed;
        }
    return changed;
}
