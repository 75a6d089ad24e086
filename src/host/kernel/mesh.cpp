// Meshing bodies (facets.h): the engine's incremental mesher on a copy of
// the body's topology, its per-face triangulations joined into one mesh
// along the edges' polygons, and the optional refinement to a largest facet
// size.
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "host/kernel/engine.h"
#include "host/kernel/facets.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

// Node ids that several keys may give the same node: joined as found.
struct mesh_union {
    std::vector<int> parent;
    int add() {
        parent.push_back(int(parent.size()));
        return parent.back();
    }
    int find(int x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    }
    void join(int a, int b) {
        a = find(a);
        b = find(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
};

void mesh_check(double v, const char* what) {
    if (!std::isfinite(v) || v < 0)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "mesh %s %g out of range", what, v);
}

double mesh_length(const double* a, const double* b) {
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// Splits every triangle side longer than `limit` at its middle, over and
// over, keeping the mesh conforming: a side is split for both its
// triangles, and an edge's polyline takes the new node too.  A side along
// an edge with a size of its own is split down to that size.
void mesh_refine(Mesh& m, double limit, const std::vector<double>& edge_sizes) {
    // No triangle with sides up to the limit is larger than the equilateral
    // one: so many are needed at least.
    double area = 0;
    for (size_t t = 0; t < m.triangle_face.size(); ++t) {
        const double* a = &m.nodes[3 * m.corner_node[m.triangles[3 * t]]];
        const double* b = &m.nodes[3 * m.corner_node[m.triangles[3 * t + 1]]];
        const double* c = &m.nodes[3 * m.corner_node[m.triangles[3 * t + 2]]];
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        area += 0.5 * std::sqrt(std::pow(u[1] * v[2] - u[2] * v[1], 2) + std::pow(u[2] * v[0] - u[0] * v[2], 2) +
                                std::pow(u[0] * v[1] - u[1] * v[0], 2));
    }
    if (area / (limit * limit * std::sqrt(3.0) / 4) > double(kMaxMeshTriangles))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a largest facet of %g makes too many facets", limit);
    for (int pass = 0; pass < 64; ++pass) {
        const size_t nt = m.triangle_face.size();
        // Node pairs to split, and their new nodes.
        std::unordered_map<uint64_t, int> split;
        auto key = [](int a, int b) {
            return a < b ? uint64_t(uint32_t(a)) << 32 | uint32_t(b) : uint64_t(uint32_t(b)) << 32 | uint32_t(a);
        };
        std::unordered_map<uint64_t, double> along;
        for (size_t e = 0; e < m.edges.size() && e < edge_sizes.size(); ++e) {
            if (!(edge_sizes[e] > 0)) continue;
            for (size_t i = 1; i < m.edges[e].size(); ++i) {
                auto it = along.emplace(key(m.edges[e][i - 1], m.edges[e][i]), edge_sizes[e]).first;
                it->second = std::min(it->second, edge_sizes[e]);
            }
        }
        long extra = 0;
        for (size_t t = 0; t < nt; ++t)
            for (int k = 0; k < 3; ++k) {
                const int a = m.corner_node[m.triangles[3 * t + k]], b = m.corner_node[m.triangles[3 * t + (k + 1) % 3]];
                double side_limit = limit;
                if (!along.empty())
                    if (auto it = along.find(key(a, b)); it != along.end())
                        side_limit = std::min(limit, it->second) * (1 + 1e-9);  // equal divisions pass
                if (mesh_length(&m.nodes[3 * a], &m.nodes[3 * b]) > side_limit) {
                    split.emplace(key(a, b), -1);
                    ++extra;
                }
            }
        if (split.empty()) return;
        if (long(nt) + extra > kMaxMeshTriangles)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a largest facet of %g makes too many facets", limit);
        m.nodes.reserve(m.nodes.size() + 3 * split.size());
        m.corner_node.reserve(m.corner_node.size() + size_t(extra));
        m.corner_normals.reserve(m.corner_normals.size() + 3 * size_t(extra));
        m.corner_params.reserve(m.corner_params.size() + 2 * size_t(extra));
        for (auto& s : split) {
            s.second = int(m.nodes.size() / 3);
            const size_t a = size_t(s.first >> 32), b = size_t(s.first & 0xFFFFFFFFu);
            for (int i = 0; i < 3; ++i) m.nodes.push_back((m.nodes[3 * a + i] + m.nodes[3 * b + i]) / 2);
        }
        // A new corner per split side of a face (the corners of its two
        // ends on that face), shared by the face's triangles on that side.
        std::unordered_map<uint64_t, int> new_corner;
        auto corner_at = [&](int ca, int cb) {
            auto it = new_corner.find(key(ca, cb));
            if (it != new_corner.end()) return it->second;
            const int c = int(m.corner_node.size());
            m.corner_node.push_back(split.at(key(m.corner_node[ca], m.corner_node[cb])));
            double n[3], len = 0;
            for (int i = 0; i < 3; ++i) {
                n[i] = m.corner_normals[3 * ca + i] + m.corner_normals[3 * cb + i];
                len += n[i] * n[i];
            }
            len = std::sqrt(len);
            for (int i = 0; i < 3; ++i) m.corner_normals.push_back(len > 0 ? n[i] / len : m.corner_normals[3 * ca + i]);
            for (int i = 0; i < 2; ++i) m.corner_params.push_back((m.corner_params[2 * ca + i] + m.corner_params[2 * cb + i]) / 2);
            new_corner.emplace(key(ca, cb), c);
            return c;
        };
        std::vector<int> tris;
        std::vector<int> faces;
        tris.reserve(3 * (nt + extra));
        faces.reserve(nt + extra);
        auto emit = [&](int a, int b, int c, int face) {
            tris.insert(tris.end(), {a, b, c});
            faces.push_back(face);
        };
        for (size_t t = 0; t < nt; ++t) {
            const int* c = &m.triangles[3 * t];
            const int face = m.triangle_face[t];
            int mid[3];
            int count = 0;
            for (int k = 0; k < 3; ++k) {
                const int a = c[k], b = c[(k + 1) % 3];
                mid[k] = split.count(key(m.corner_node[a], m.corner_node[b])) ? corner_at(a, b) : -1;
                count += mid[k] >= 0;
            }
            if (count == 0) {
                emit(c[0], c[1], c[2], face);
            } else if (count == 3) {
                emit(c[0], mid[0], mid[2], face);
                emit(mid[0], c[1], mid[1], face);
                emit(mid[2], mid[1], c[2], face);
                emit(mid[0], mid[1], mid[2], face);
            } else {
                // Turn the triangle so that side 0 is split (and, with two,
                // side 1 as well).
                int r = 0;
                while (!(mid[r] >= 0 && (count == 1 || mid[(r + 1) % 3] >= 0))) ++r;
                const int a = c[r], b = c[(r + 1) % 3], d = c[(r + 2) % 3];
                const int mab = mid[r];
                if (count == 1) {
                    emit(a, mab, d, face);
                    emit(mab, b, d, face);
                } else {
                    const int mbd = mid[(r + 1) % 3];
                    emit(mab, b, mbd, face);
                    emit(a, mab, mbd, face);
                    emit(a, mbd, d, face);
                }
            }
        }
        m.triangles.swap(tris);
        m.triangle_face.swap(faces);
        for (auto& line : m.edges) {
            std::vector<int> out;
            for (size_t i = 0; i < line.size(); ++i) {
                if (i > 0) {
                    auto it = split.find(key(line[i - 1], line[i]));
                    if (it != split.end()) out.push_back(it->second);
                }
                out.push_back(line[i]);
            }
            line.swap(out);
        }
    }
}

// Divides each edge the engine gave one side into its number of equal
// sides: the side's triangles become fans from their third corner.
void mesh_divide_edges(Mesh& m, const std::vector<int>& counts) {
    long extra = 0;
    for (size_t e = 0; e < m.edges.size() && e < counts.size(); ++e) extra += std::max(counts[e] - 1, 0) * 2;
    if (long(m.triangle_face.size()) + extra > kMaxMeshTriangles)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge divisions make too many facets");
    for (size_t e = 0; e < m.edges.size() && e < counts.size(); ++e) {
        const int n = counts[e];
        std::vector<int>& line = m.edges[e];
        if (n < 2 || line.size() != 2 || line[0] == line[1]) continue;
        const int a = line[0], b = line[1];
        std::vector<int> mids;
        for (int i = 1; i < n; ++i) {
            mids.push_back(int(m.nodes.size() / 3));
            for (int k = 0; k < 3; ++k) m.nodes.push_back(m.nodes[3 * a + k] + (m.nodes[3 * b + k] - m.nodes[3 * a + k]) * i / n);
        }
        const size_t nt = m.triangle_face.size();
        for (size_t t = 0; t < nt; ++t)
            for (int k = 0; k < 3; ++k) {
                const int ca = m.triangles[3 * t + k], cb = m.triangles[3 * t + (k + 1) % 3];
                const int na = m.corner_node[ca], nb = m.corner_node[cb];
                if (!((na == a && nb == b) || (na == b && nb == a))) continue;
                const int cc = m.triangles[3 * t + (k + 2) % 3];
                // The corners from ca to cb: new ones on the side, their
                // normals and parameters between the ends'.
                std::vector<int> chain{ca};
                for (int i = 1; i < n; ++i) {
                    const double f = double(i) / n;
                    const int c = int(m.corner_node.size());
                    m.corner_node.push_back(na == a ? mids[size_t(i - 1)] : mids[size_t(n - 1 - i)]);
                    double nrm[3], len = 0;
                    for (int q = 0; q < 3; ++q) {
                        nrm[q] = m.corner_normals[3 * ca + q] * (1 - f) + m.corner_normals[3 * cb + q] * f;
                        len += nrm[q] * nrm[q];
                    }
                    len = std::sqrt(len);
                    for (int q = 0; q < 3; ++q) m.corner_normals.push_back(len > 0 ? nrm[q] / len : m.corner_normals[3 * ca + q]);
                    for (int q = 0; q < 2; ++q)
                        m.corner_params.push_back(m.corner_params[2 * ca + q] * (1 - f) + m.corner_params[2 * cb + q] * f);
                    chain.push_back(c);
                }
                chain.push_back(cb);
                const int face = m.triangle_face[t];
                m.triangles[3 * t] = chain[0];
                m.triangles[3 * t + 1] = chain[1];
                m.triangles[3 * t + 2] = cc;
                for (size_t i = 1; i + 1 < chain.size(); ++i) {
                    m.triangles.insert(m.triangles.end(), {chain[i], chain[i + 1], cc});
                    m.triangle_face.push_back(face);
                }
                break;
            }
        std::vector<int> divided{a};
        divided.insert(divided.end(), mids.begin(), mids.end());
        divided.push_back(b);
        line.swap(divided);
    }
}

}  // namespace

Mesh facets(const Body& body, const MeshParameters& p) {
    mesh_check(p.surface_tolerance, "surface tolerance");
    mesh_check(p.surface_angle, "surface angle");
    mesh_check(p.edge_tolerance, "edge tolerance");
    mesh_check(p.edge_angle, "edge angle");
    mesh_check(p.max_facet_size, "largest facet");
    for (double v : p.edge_sizes) mesh_check(v, "edge size");
    for (int c : p.edge_counts) mesh_check(c, "edge count");
    const TopologyData& topo = engine_topology(body);
    return guarded("facets", [&] {
        Mesh m;
        // The mesher writes its triangulations into the faces and edges it
        // meshes: a copy of the topology (its geometry shared) takes them.
        BRepBuilderAPI_Copy copier(topo.shape, Standard_False, Standard_False);
        const TopoDS_Shape copy = copier.Shape();
        Bnd_Box bounds;
        BRepBndLib::Add(copy, bounds);
        const double diagonal = bounds.IsVoid() ? 1.0 : std::sqrt(bounds.SquareExtent());
        auto length_or = [&](double v) { return v > KN_distance_tolerance ? v : diagonal * 1e-3; };
        auto angle_or = [](double v) { return v > 0 ? v : 0.5; };
        IMeshTools_Parameters mp;
        mp.Deflection = length_or(p.edge_tolerance);
        mp.Angle = angle_or(p.edge_angle);
        mp.DeflectionInterior = length_or(p.surface_tolerance);
        mp.AngleInterior = angle_or(p.surface_angle);
        mp.InParallel = Standard_False;
        mp.Relative = Standard_False;
        BRepMesh_IncrementalMesh mesher(copy, mp);

        TopTools_IndexedMapOfShape edges, vertices;
        TopExp::MapShapes(copy, TopAbs_EDGE, edges);
        TopExp::MapShapes(copy, TopAbs_VERTEX, vertices);
        mesh_union nodes;
        std::vector<double> first_point;  // per union id: where it was first seen
        std::vector<int> vertex_node(vertices.Extent() + 1, -1);
        std::vector<std::vector<int>> edge_nodes(edges.Extent() + 1);
        auto new_node = [&](const gp_Pnt& q) {
            const int id = nodes.add();
            first_point.insert(first_point.end(), {q.X(), q.Y(), q.Z()});
            return id;
        };
        std::vector<int> corner_union;  // per corner: its union id
        for (int fi = 1; fi <= topo.faces.Extent(); ++fi) {
            // The copy's face, turned as the body's face is turned in its shell.
            TopoDS_Face face = TopoDS::Face(copier.ModifiedShape(topo.faces(fi)));
            face.Orientation(topo.faces(fi).Orientation());
            TopLoc_Location loc;
            const Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(face, loc);
            if (tri.IsNull() || tri->NbTriangles() == 0)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "face %d could not be meshed", fi - 1);
            const gp_Trsf move = loc.Transformation();
            const int base = int(corner_union.size());
            const int n = tri->NbNodes();
            corner_union.resize(base + n, -1);
            // Nodes on the face's edges and vertices are the body's.
            for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
                const TopoDS_Edge e = TopoDS::Edge(ex.Current());
                const Handle(Poly_PolygonOnTriangulation) poly = BRep_Tool::PolygonOnTriangulation(e, tri, loc);
                if (poly.IsNull()) continue;
                const int ei = edges.FindIndex(e);
                const TColStd_Array1OfInteger& ids = poly->Nodes();
                const int count = ids.Length();
                TopoDS_Vertex v1, v2;
                TopExp::Vertices(e, v1, v2);  // in the edge's own direction, as the polygon runs
                const bool degenerate = BRep_Tool::Degenerated(e);
                std::vector<int>& line = edge_nodes[ei];
                const bool have_line = int(line.size()) == count;
                if (!have_line) line.assign(count, -1);
                for (int k = 0; k < count; ++k) {
                    const int node = ids(ids.Lower() + k);
                    if (node < 1 || node > n) continue;
                    int& corner = corner_union[base + node - 1];
                    if (corner < 0) corner = new_node(tri->Node(node).Transformed(move));
                    int shared = -1;
                    const TopoDS_Vertex* end = degenerate ? &v1 : k == 0 ? &v1 : k == count - 1 ? &v2 : nullptr;
                    if (end && !end->IsNull()) {
                        int& vn = vertex_node[vertices.FindIndex(*end)];
                        if (vn < 0) vn = corner;
                        shared = vn;
                    }
                    if (line[k] < 0) line[k] = corner;
                    if (shared >= 0) nodes.join(shared, line[k]);
                    nodes.join(corner, line[k]);
                }
            }
            for (int i = 1; i <= n; ++i)
                if (corner_union[base + i - 1] < 0) corner_union[base + i - 1] = new_node(tri->Node(i).Transformed(move));
            // Normals and parameters of the face's corners.
            const bool reversed = face.Orientation() == TopAbs_REVERSED;
            TopLoc_Location surface_loc;
            const Handle(Geom_Surface) surface = BRep_Tool::Surface(face, surface_loc);
            const gp_Trsf surface_move = surface_loc.Transformation();
            GeomLProp_SLProps props(surface, 1, Precision::Confusion());
            std::vector<bool> defined(n, false);
            m.corner_normals.resize(3 * (base + n), 0.0);
            for (int i = 1; i <= n; ++i) {
                gp_Pnt2d uv = tri->HasUVNodes() ? tri->UVNode(i) : gp_Pnt2d(0, 0);
                m.corner_params.push_back(uv.X());
                m.corner_params.push_back(uv.Y());
                if (!tri->HasUVNodes()) continue;
                props.SetParameters(uv.X(), uv.Y());
                if (!props.IsNormalDefined()) continue;
                gp_Dir d = props.Normal();
                if (reversed) d.Reverse();
                d.Transform(surface_move);  // the surface's own frame to the body's
                double* out = &m.corner_normals[3 * (base + i - 1)];
                out[0] = d.X();
                out[1] = d.Y();
                out[2] = d.Z();
                defined[i - 1] = true;
            }
            for (int t = 1; t <= tri->NbTriangles(); ++t) {
                int a, b, c;
                tri->Triangle(t).Get(a, b, c);
                if (reversed) std::swap(b, c);
                if (a < 1 || b < 1 || c < 1 || a > n || b > n || c > n) continue;
                m.triangles.insert(m.triangles.end(), {base + a - 1, base + b - 1, base + c - 1});
                m.triangle_face.push_back(fi - 1);
            }
            // Where the surface has no normal (a pole), the facets' own.
            for (int i = 0; i < n; ++i) {
                if (defined[i]) continue;
                double acc[3] = {0, 0, 0};
                for (size_t t = m.triangle_face.size(); t-- > 0 && m.triangle_face[t] == fi - 1;) {
                    const int* tc = &m.triangles[3 * t];
                    if (tc[0] != base + i && tc[1] != base + i && tc[2] != base + i) continue;
                    gp_Pnt q[3];
                    for (int k = 0; k < 3; ++k) q[k] = tri->Node(tc[k] - base + 1).Transformed(move);
                    gp_Vec nrm = gp_Vec(q[0], q[1]).Crossed(gp_Vec(q[0], q[2]));
                    acc[0] += nrm.X();
                    acc[1] += nrm.Y();
                    acc[2] += nrm.Z();
                }
                const double len = std::sqrt(acc[0] * acc[0] + acc[1] * acc[1] + acc[2] * acc[2]);
                for (int k = 0; k < 3; ++k) m.corner_normals[3 * (base + i) + k] = len > 0 ? acc[k] / len : 0;
            }
        }
        // Number the joined nodes densely, in the order first seen.
        std::vector<int> dense(nodes.parent.size(), -1);
        for (size_t i = 0; i < nodes.parent.size(); ++i) {
            const int r = nodes.find(int(i));
            if (dense[r] < 0) {
                dense[r] = int(m.nodes.size() / 3);
                m.nodes.insert(m.nodes.end(), &first_point[3 * r], &first_point[3 * r] + 3);
            }
        }
        m.corner_node.resize(corner_union.size());
        for (size_t c = 0; c < corner_union.size(); ++c) m.corner_node[c] = dense[nodes.find(corner_union[c])];
        // Triangles that joining left without area (at a degenerate edge) go.
        size_t kept = 0;
        for (size_t t = 0; t < m.triangle_face.size(); ++t) {
            const int a = m.corner_node[m.triangles[3 * t]], b = m.corner_node[m.triangles[3 * t + 1]],
                      c = m.corner_node[m.triangles[3 * t + 2]];
            if (a == b || b == c || a == c) continue;
            for (int k = 0; k < 3; ++k) m.triangles[3 * kept + k] = m.triangles[3 * t + k];
            m.triangle_face[kept++] = m.triangle_face[t];
        }
        m.triangles.resize(3 * kept);
        m.triangle_face.resize(kept);
        // The polylines of the body's edges (no seams, no degenerate edges).
        m.edges.resize(topo.edges.Extent());
        for (int ei = 1; ei <= topo.edges.Extent(); ++ei) {
            const int ci = edges.FindIndex(copier.ModifiedShape(topo.edges(ei)));
            if (ci < 1) continue;
            for (int u : edge_nodes[ci])
                if (u >= 0) m.edges[ei - 1].push_back(dense[nodes.find(u)]);
        }
        if (!p.edge_counts.empty()) mesh_divide_edges(m, p.edge_counts);
        if (p.max_facet_size > KN_distance_tolerance) mesh_refine(m, p.max_facet_size, p.edge_sizes);
        return m;
    });
}

}  // namespace KN
