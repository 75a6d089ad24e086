// Meshes for analysis (facets.h): the engine's mesh at an element size,
// cut down to the faces asked for, each node placed on its vertex, edge or
// face.
#include <algorithm>
#include <cmath>

#include "host/error/error.h"
#include "host/kernel/facets.h"
#include "host/kernel/topology.h"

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
    for (size_t tr = 0; tr < m.triangle_face.size(); ++tr) {
        if (!wanted[static_cast<size_t>(m.triangle_face[tr])]) continue;
        for (int k = 0; k < 3; ++k) {
            const size_t node = static_cast<size_t>(m.corner_node[m.triangles[3 * tr + k]]);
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
    return out;
}
