// Meshes for analysis (facets.h): the engine's mesh at an element size,
// cut down to the faces asked for, each node placed on its vertex, edge or
// face, and checked before it is handed out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>

#include "host/error/error.h"
#include "host/kernel/facets.h"
#include "host/kernel/topology.h"

namespace {
// The share of its face's area a face's triangles cover at least and at
// most (see surface_mesh_fault).
constexpr double kSurfaceMeshLeastCover = 0.85;
constexpr double kSurfaceMeshMostCover = 1.05;
KN::SurfaceMesh surface_mesh_once(const KN::Body& body, const KN::Topology& t, const std::vector<char>& wanted,
                                  const std::vector<int>& faces, double size, const std::vector<double>& edge_sizes,
                                  const std::vector<int>& edge_counts, std::string* fault);
}  // namespace

KN::SurfaceMesh KN::surface_mesh(const Body& body, const std::vector<int>& faces, double size,
                                 const std::vector<double>& edge_sizes, const std::vector<int>& edge_counts) {
    if (!std::isfinite(size) || size <= KN_distance_tolerance)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "element size %g out of range", size);
    const Topology t = topology(body);
    const int n_faces = face_count(t);
    std::vector<char> wanted(static_cast<size_t>(n_faces), faces.empty() ? 1 : 0);
    for (int f : faces) {
        if (f < 0 || f >= n_faces) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no face %d", f);
        wanted[static_cast<size_t>(f)] = 1;
    }
    // A face whose triangles cover too little of it (a flat bounded by a
    // shallow arc and its chord, divided coarsely) has the edges around it
    // divided finer, up to four times, before the mesh is refused.
    std::vector<double> sizes = edge_sizes;
    sizes.resize(static_cast<size_t>(edge_count(t)), 0.0);
    for (int attempt = 0;; ++attempt) {
        std::string fault;
        SurfaceMesh out = surface_mesh_once(body, t, wanted, faces, size, sizes, edge_counts, &fault);
        if (fault.empty()) return out;
        std::vector<double> area(static_cast<size_t>(n_faces), 0.0);
        for (size_t tr = 0; tr < out.triangle_face.size(); ++tr) {
            const double* a = &out.nodes[3 * size_t(out.triangles[3 * tr])];
            const double* b = &out.nodes[3 * size_t(out.triangles[3 * tr + 1])];
            const double* c = &out.nodes[3 * size_t(out.triangles[3 * tr + 2])];
            const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const int f = out.triangle_face[tr];
            if (f >= 0 && f < n_faces) area[static_cast<size_t>(f)] += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
        }
        bool finer = false;
        for (int f = 0; f < n_faces && attempt < 4; ++f) {
            if (!wanted[static_cast<size_t>(f)] || area[static_cast<size_t>(f)] >= kSurfaceMeshLeastCover * face_area(t, f))
                continue;
            for (int e : face_edges(t, f)) {
                double& d = sizes[static_cast<size_t>(e)];
                d = (d > 0 ? std::min(d, size) : size) / 2;
                finer = true;
            }
        }
        if (!finer) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the mesh at size %g is unsound: %s", size, fault.c_str());
    }
}

namespace {

// One mesh of surface_mesh at the edge sizes given; `fault` what is wrong
// with it (empty when nothing).
KN::SurfaceMesh surface_mesh_once(const KN::Body& body, const KN::Topology& t, const std::vector<char>& wanted,
                                  const std::vector<int>& faces, double size, const std::vector<double>& edge_sizes,
                                  const std::vector<int>& edge_counts, std::string* fault) {
    using namespace KN;
    const Mesh m = facets_at_size(body, size, edge_sizes, edge_counts);
    const size_t n_nodes = m.nodes.size() / 3;
    // Where each node of the whole mesh lies: a face first, then the edge
    // of a polyline through it, then the vertex at a polyline's end.
    std::vector<int> kind(n_nodes, entity_face), entity(n_nodes, -1);
    for (size_t tr = 0; tr < m.triangle_face.size(); ++tr)
        for (int k = 0; k < 3; ++k) entity[static_cast<size_t>(m.corner_node[m.triangles[3 * tr + k]])] = m.triangle_face[tr];
    for (size_t e = 0; e < m.edges.size(); ++e) {
        const std::vector<int>& line = m.edges[e];
        const std::vector<int> ends = edge_vertices(t, static_cast<int>(e));
        for (size_t i = 0; i < line.size(); ++i) {
            const size_t node = static_cast<size_t>(line[i]);
            const bool at_end = i == 0 || i + 1 == line.size();
            if (at_end && !ends.empty()) {
                // The end vertex the node stands at (a polyline may run
                // either way along its edge).
                kind[node] = entity_vertex;
                entity[node] = ends.front();
                if (ends.size() > 1) {
                    double a[3], b[3];
                    vertex_point(t, ends.front(), a);
                    vertex_point(t, ends.back(), b);
                    const double* p = &m.nodes[3 * node];
                    double da = 0, db = 0;
                    for (int k = 0; k < 3; ++k) {
                        da += (p[k] - a[k]) * (p[k] - a[k]);
                        db += (p[k] - b[k]) * (p[k] - b[k]);
                    }
                    if (db < da) entity[node] = ends.back();
                }
            } else if (kind[node] != entity_vertex) {
                kind[node] = entity_edge;
                entity[node] = static_cast<int>(e);
            }
        }
    }
    SurfaceMesh out;
    std::vector<int> dense(n_nodes, -1);
    std::vector<double> normals;
    for (size_t tr = 0; tr < m.triangle_face.size(); ++tr) {
        if (!wanted[static_cast<size_t>(m.triangle_face[tr])]) continue;
        for (int k = 0; k < 3; ++k) {
            const int corner = m.triangles[3 * tr + k];
            normals.insert(normals.end(), &m.corner_normals[3 * size_t(corner)], &m.corner_normals[3 * size_t(corner)] + 3);
            const size_t node = static_cast<size_t>(m.corner_node[corner]);
            if (dense[node] < 0) {
                dense[node] = static_cast<int>(out.nodes.size() / 3);
                out.nodes.insert(out.nodes.end(), &m.nodes[3 * node], &m.nodes[3 * node] + 3);
                out.node_kind.push_back(kind[node]);
                out.node_entity.push_back(entity[node]);
            }
            out.triangles.push_back(dense[node]);
        }
        out.triangle_face.push_back(m.triangle_face[tr]);
    }
    out.edges.resize(m.edges.size());
    for (size_t e = 0; e < m.edges.size(); ++e)
        for (int node : m.edges[e]) out.edges[e].push_back(dense[static_cast<size_t>(node)]);
    *fault = surface_mesh_fault(body, faces, out, normals);
    return out;
}

}  // namespace

std::string KN::surface_mesh_fault(const Body& body, const std::vector<int>& faces, const SurfaceMesh& mesh,
                               const std::vector<double>& corner_normals) {
    const Topology t = topology(body);
    const int n_faces = face_count(t);
    std::vector<char> wanted(static_cast<size_t>(n_faces), faces.empty() ? 1 : 0);
    for (int f : faces)
        if (f >= 0 && f < n_faces) wanted[static_cast<size_t>(f)] = 1;
    const size_t n_nodes = mesh.nodes.size() / 3, n_tri = mesh.triangle_face.size();
    char text[160];
    std::vector<double> area(static_cast<size_t>(n_faces), 0.0);
    for (size_t tr = 0; tr < n_tri; ++tr) {
        const int* c = &mesh.triangles[3 * tr];
        for (int k = 0; k < 3; ++k) {
            if (c[k] < 0 || static_cast<size_t>(c[k]) >= n_nodes) return "a triangle names no node";
            if (c[k] == c[(k + 1) % 3]) return "a triangle has a side of one node";
        }
        const double* p = &mesh.nodes[3 * size_t(c[0])];
        const double* q = &mesh.nodes[3 * size_t(c[1])];
        const double* r = &mesh.nodes[3 * size_t(c[2])];
        const double u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]}, v[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double twice = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const int face = mesh.triangle_face[tr];
        if (face < 0 || face >= n_faces || !wanted[static_cast<size_t>(face)]) return "a triangle lies on no face asked for";
        area[static_cast<size_t>(face)] += twice / 2;
        if (!(twice > 0)) return "a triangle has no area";
        if (corner_normals.size() == 9 * n_tri) {
            const double* g = &corner_normals[9 * tr];
            const double along = n[0] * (g[0] + g[3] + g[6]) + n[1] * (g[1] + g[4] + g[7]) + n[2] * (g[2] + g[5] + g[8]);
            if (!(along > 0)) {
                std::snprintf(text, sizeof text, "a triangle of face %d is folded over", face);
                return text;
            }
        }
    }
    // The sides of the free boundary: along the divisions of the edges of
    // which one face is asked for.
    std::unordered_map<uint64_t, bool> open;
    for (size_t e = 0; e < mesh.edges.size() && e < size_t(edge_count(t)); ++e) {
        int asked = 0;
        for (int f : edge_faces(t, int(e))) asked += f >= 0 && f < n_faces && wanted[static_cast<size_t>(f)];
        const std::vector<int>& line = mesh.edges[e];
        for (size_t i = 1; i < line.size(); ++i)
            if (line[i - 1] >= 0 && line[i] >= 0 && line[i - 1] != line[i]) open[side_key(line[i - 1], line[i])] = asked == 1;
    }
    const std::string side = unpaired_side(mesh.triangles, 3, open);
    if (!side.empty()) return side;
    int first = 0, second = 0;
    if (coincident_points(mesh.nodes, KN_distance_tolerance, &first, &second)) {
        std::snprintf(text, sizeof text, "nodes %d and %d lie at one place", first, second);
        return text;
    }
    for (int f = 0; f < n_faces; ++f) {
        if (!wanted[static_cast<size_t>(f)]) continue;
        const double exact = face_area(t, f), have = area[static_cast<size_t>(f)];
        if (have >= kSurfaceMeshLeastCover * exact && have <= kSurfaceMeshMostCover * exact) continue;
        std::snprintf(text, sizeof text, "the triangles of face %d cover %.3g of its area", f, exact > 0 ? have / exact : 0.0);
        return text;
    }
    return std::string();
}

std::string KN::unpaired_side(const std::vector<int>& corners, int n, const std::unordered_map<uint64_t, bool>& open) {
    // Every side as it runs (from its lower node or back), sorted: a side's
    // runs come together.
    std::vector<std::pair<uint64_t, int>> sides;
    sides.reserve(corners.size());
    for (size_t p = 0; n > 0 && p + size_t(n) <= corners.size(); p += size_t(n))
        for (int k = 0; k < n; ++k) {
            const int a = corners[p + size_t(k)], b = corners[p + size_t((k + 1) % n)];
            sides.emplace_back(side_key(a, b), a < b ? 0 : 1);
        }
    std::sort(sides.begin(), sides.end());
    for (size_t i = 0; i < sides.size();) {
        int forward = 0, backward = 0;
        size_t j = i;
        for (; j < sides.size() && sides[j].first == sides[i].first; ++j) (sides[j].second == 0 ? forward : backward) += 1;
        const auto o = open.find(sides[i].first);
        const bool free = o != open.end() && o->second;
        if (!(free ? forward + backward == 1 : forward == 1 && backward == 1)) {
            char text[160];
            std::snprintf(text, sizeof text, "the side of nodes %u and %u is in %d polygons one way and %d the other",
                          unsigned(sides[i].first >> 32), unsigned(sides[i].first & 0xFFFFFFFFu), forward, backward);
            return text;
        }
        i = j;
    }
    return std::string();
}

bool KN::coincident_points(const std::vector<double>& xyz, double tolerance, int* first, int* second) {
    // Two points within the tolerance fall into one run of points sorted
    // along x whose neighbours lie within the tolerance of each other along
    // it; such a run (a plane of nodes at one x is one) is sorted and cut
    // into runs along y, those along z, and the last runs (points nearly
    // at one place) are compared pair by pair.
    const size_t n = xyz.size() / 3;
    std::vector<int> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = int(i);
    std::function<bool(size_t, size_t, int)> runs = [&](size_t begin, size_t end, int axis) {
        std::sort(order.begin() + std::ptrdiff_t(begin), order.begin() + std::ptrdiff_t(end),
                  [&](int a, int b) { return xyz[3 * size_t(a) + size_t(axis)] < xyz[3 * size_t(b) + size_t(axis)]; });
        for (size_t from = begin; from < end;) {
            size_t to = from + 1;
            while (to < end && xyz[3 * size_t(order[to]) + size_t(axis)] - xyz[3 * size_t(order[to - 1]) + size_t(axis)] <= tolerance)
                ++to;
            if (to - from > 1) {
                if (axis < 2) {
                    if (runs(from, to, axis + 1)) return true;
                } else {
                    for (size_t a = from; a < to; ++a)
                        for (size_t b = a + 1; b < to; ++b) {
                            const double* p = &xyz[3 * size_t(order[a])];
                            const double* q = &xyz[3 * size_t(order[b])];
                            if (std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]) > tolerance) continue;
                            *first = std::min(order[a], order[b]);
                            *second = std::max(order[a], order[b]);
                            return true;
                        }
                }
            }
            from = to;
        }
        return false;
    };
    return runs(0, n, 0);
}
