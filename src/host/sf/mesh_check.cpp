// Checks of a body's finite elements (see mesh_check.h).
#include "host/sf/mesh_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/kernel/facets.h"
#include "host/sf/mesh.h"

namespace {

using TRX::CaeFem::MeshData;

const double* check_at(const MeshData& d, int node) { return &d.xyz[3 * static_cast<size_t>(node)]; }

void check_sub(const double* a, const double* b, double* out) {
    for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}
void check_cross(const double* u, const double* v, double* w) {
    w[0] = u[1] * v[2] - u[2] * v[1];
    w[1] = u[2] * v[0] - u[0] * v[2];
    w[2] = u[0] * v[1] - u[1] * v[0];
}
double check_dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// An element's corner nodes and, per pair of corners that make a side, the
// midside node (-1: none).
struct check_element {
    int corners = 0;
    int node[10] = {};
    int mid[4][4] = {};
    check_element(const MeshData& d, size_t e) {
        const int npe = d.nodes_per_element;
        corners = SFOM_corners_of_type(d.element_type);
        for (int k = 0; k < npe && k < 10; ++k) node[k] = d.element_nodes[e * static_cast<size_t>(npe) + static_cast<size_t>(k)];
        for (auto& row : mid) std::fill(row, row + 4, -1);
        if (corners > 4) return;
        for (const SFOM_element_side& s : SFOM_sides_of_type(d.element_type))
            if (s.mid >= 0 && s.mid < npe) mid[s.first][s.second] = mid[s.second][s.first] = node[s.mid];
    }
    // The derivative along the side from corner i to corner j at i: of the
    // straight side, or of the quadratic map through its midside node.
    void along(const MeshData& d, int i, int j, bool curved, double* out) const {
        const double* a = check_at(d, node[i]);
        const double* b = check_at(d, node[j]);
        if (!curved || mid[i][j] < 0) {
            check_sub(b, a, out);
            return;
        }
        const double* m = check_at(d, mid[i][j]);
        for (int k = 0; k < 3; ++k) out[k] = 4 * m[k] - 3 * a[k] - b[k];
    }
    // The Jacobian at corner i (straight or curved): for a shell, the cross
    // product of the sides to its next and previous corners along `normal`;
    // for a tetrahedron, the triple product of its sides to the other three.
    double jacobian(const MeshData& d, int i, bool curved, const double* normal) const {
        double u[3], v[3], w[3], n[3];
        if (corners == 4 && SFOM_dimension_of_type(d.element_type) == 3) {
            // The other corners in the order that keeps the tetrahedron's
            // turn (each straight corner's Jacobian is six times its volume).
            static const int order[4][3] = {{1, 2, 3}, {2, 0, 3}, {0, 1, 3}, {0, 2, 1}};
            const int* others = order[i];
            along(d, i, others[0], curved, u);
            along(d, i, others[1], curved, v);
            along(d, i, others[2], curved, w);
            check_cross(v, w, n);
            return check_dot(u, n);
        }
        along(d, i, (i + 1) % corners, curved, u);
        along(d, i, (i + corners - 1) % corners, curved, v);
        check_cross(u, v, n);
        return check_dot(n, normal);
    }
    // A shell's normal (Newell's, of its corners).
    void normal(const MeshData& d, double* out) const {
        out[0] = out[1] = out[2] = 0;
        for (int k = 0; k < corners; ++k) {
            const double* p = check_at(d, node[k]);
            const double* q = check_at(d, node[(k + 1) % corners]);
            out[0] += (p[1] - q[1]) * (p[2] + q[2]);
            out[1] += (p[2] - q[2]) * (p[0] + q[0]);
            out[2] += (p[0] - q[0]) * (p[1] + q[1]);
        }
    }
    bool measured(const MeshData& d) const {
        const int dim = SFOM_dimension_of_type(d.element_type);
        return (dim == 2 && (corners == 3 || corners == 4)) || (dim == 3 && corners == 4);
    }
};

}  // namespace

double SFEM_corner_map_ratio(const MeshData& d, size_t e) {
    const check_element el(d, e);
    if (!el.measured(d) || d.nodes_per_element == el.corners) return 1;
    double n[3];
    el.normal(d, n);
    double least = 1;
    for (int i = 0; i < el.corners; ++i) {
        const double straight = el.jacobian(d, i, false, n), curved = el.jacobian(d, i, true, n);
        least = std::min(least, straight != 0 ? curved / straight : -1.0);
    }
    return least;
}

size_t SFEM_straighten_inverted(MeshData& d, size_t first) {
    if (d.nodes_per_element == SFOM_corners_of_type(d.element_type)) return 0;
    size_t made = 0;
    // Each pass makes more midside nodes straight and none curved again, so
    // the passes end (in practice after one or two); an element inverted
    // with all its sides straight is folded, which the check reports.
    const std::vector<SFOM_element_side> sides = SFOM_sides_of_type(d.element_type);
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t e = first; e < d.element_count(); ++e) {
            if (SFEM_corner_map_ratio(d, e) > 0) continue;
            const check_element el(d, e);
            bool straightened = false;
            for (const SFOM_element_side& s : sides) {
                if (s.mid < 0) continue;
                const double* a = check_at(d, el.node[s.first]);
                const double* b = check_at(d, el.node[s.second]);
                double* m = &d.xyz[3 * static_cast<size_t>(el.node[s.mid])];
                for (int k = 0; k < 3; ++k) {
                    const double middle = (a[k] + b[k]) / 2;
                    straightened = straightened || m[k] != middle;
                    m[k] = middle;
                }
            }
            made += straightened;
            moved = moved || straightened;
        }
    }
    return made;
}

std::string SFEM_mesh_fault(const MeshData& d, size_t first_node, size_t first_element, double tolerance,
                            const std::unordered_map<uint64_t, bool>& open, const std::vector<int>& surface) {
    char text[160];
    if (first_element >= d.element_count()) return "no elements";
    {
        const std::vector<double> xyz(d.xyz.begin() + static_cast<std::ptrdiff_t>(3 * first_node), d.xyz.end());
        int a = 0, b = 0;
        if (KN::coincident_points(xyz, tolerance, &a, &b)) {
            std::snprintf(text, sizeof text, "nodes %zu and %zu lie at one place", first_node + size_t(a),
                          first_node + size_t(b));
            return text;
        }
    }
    const int dim = SFOM_dimension_of_type(d.element_type);
    for (size_t e = first_element; e < d.element_count(); ++e) {
        const check_element el(d, e);
        if (!el.measured(d)) continue;
        double n[3];
        el.normal(d, n);
        for (int i = 0; i < (dim == 3 ? 1 : el.corners); ++i)
            if (!(el.jacobian(d, i, false, n) > 0)) {
                std::snprintf(text, sizeof text, "element %zu is folded at its corner %d", e - first_element, i);
                return text;
            }
        if (SFEM_corner_map_ratio(d, e) <= 0) {
            std::snprintf(text, sizeof text, "element %zu is inverted at a corner", e - first_element);
            return text;
        }
    }
    if (dim == 2) {
        const int corners = SFOM_corners_of_type(d.element_type);
        std::vector<int> polygons;
        polygons.reserve(static_cast<size_t>(corners) * (d.element_count() - first_element));
        for (size_t e = first_element; e < d.element_count(); ++e) {
            const check_element el(d, e);
            polygons.insert(polygons.end(), el.node, el.node + corners);
        }
        const std::string side = KN::unpaired_side(polygons, corners, open);
        if (!side.empty()) return side;
    } else if (dim == 3 && SFOM_corners_of_type(d.element_type) == 4) {
        // Each face as seen from outside its tetrahedron, and the surface's
        // triangles seen from inside (as faces of what lies outside): by
        // their nodes in order and whether they run that way about them.  A
        // sound mesh has every face twice, once each way.
        struct Face {
            int a, b, c, way;
            bool operator<(const Face& o) const {
                return a != o.a ? a < o.a : b != o.b ? b < o.b : c != o.c ? c < o.c : way < o.way;
            }
            bool same(const Face& o) const { return a == o.a && b == o.b && c == o.c; }
        };
        auto face = [](int a, int b, int c) {
            int way = 0;
            if (a > b) std::swap(a, b), way ^= 1;
            if (b > c) std::swap(b, c), way ^= 1;
            if (a > b) std::swap(a, b), way ^= 1;
            return Face{a, b, c, way};
        };
        std::vector<Face> faces;
        faces.reserve(4 * (d.element_count() - first_element) + surface.size() / 3);
        static const int outward[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};
        for (size_t e = first_element; e < d.element_count(); ++e) {
            const check_element el(d, e);
            for (const auto& f : outward) faces.push_back(face(el.node[f[0]], el.node[f[1]], el.node[f[2]]));
        }
        for (size_t t = 0; t + 2 < surface.size(); t += 3) faces.push_back(face(surface[t], surface[t + 2], surface[t + 1]));
        std::sort(faces.begin(), faces.end());
        for (size_t i = 0; i < faces.size(); i += 2) {
            const bool paired = i + 1 < faces.size() && faces[i].same(faces[i + 1]) && faces[i].way != faces[i + 1].way &&
                                (i + 2 >= faces.size() || !faces[i].same(faces[i + 2]));
            if (paired) continue;
            std::snprintf(text, sizeof text, "the face of nodes %d, %d and %d is not closed off once", faces[i].a,
                          faces[i].b, faces[i].c);
            return text;
        }
    }
    return std::string();
}
