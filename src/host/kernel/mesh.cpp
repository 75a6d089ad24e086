// Meshing bodies (facets.h): the engine's incremental mesher on a copy of
// the body's topology, its per-face triangulations joined into one mesh
// along the edges' polygons, and the optional refinement to a largest facet
// size.
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepMesh_Context.hxx>
#include <BRepMesh_BoundaryParamsRangeSplitter.hxx>
#include <BRepMesh_ConeRangeSplitter.hxx>
#include <BRepMesh_CylinderRangeSplitter.hxx>
#include <BRepMesh_DefaultRangeSplitter.hxx>
#include <BRepMesh_DelaunayBaseMeshAlgo.hxx>
#include <BRepMesh_DelaunayNodeInsertionMeshAlgo.hxx>
#include <BRepMesh_EdgeDiscret.hxx>
#include <BRepMesh_FaceDiscret.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepMesh_NURBSRangeSplitter.hxx>
#include <BRepMesh_SphereRangeSplitter.hxx>
#include <BRepMesh_TorusRangeSplitter.hxx>
#include <BRepMesh_UVParamRangeSplitter.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <GProp_GProps.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GCPnts_UniformAbscissa.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <IMeshData_Edge.hxx>
#include <IMeshData_Model.hxx>
#include <IMeshTools_CurveTessellator.hxx>
#include <IMeshTools_MeshAlgoFactory.hxx>
#include <IMeshTools_ModelAlgo.hxx>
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
#include <functional>
#include <cmath>
#include <numeric>
#include <limits>
#include <memory>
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

// The mesh the engine's mesher left on `copy` (the copy of the body's
// topology that `copier` made), joined into one mesh along the edges.
Mesh mesh_gather(const TopologyData& topo, const BRepBuilderAPI_Copy& copier, const TopoDS_Shape& copy) {
    Mesh m;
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
    return m;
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

        Mesh m = mesh_gather(topo, copier, copy);
        if (!p.edge_counts.empty()) mesh_divide_edges(m, p.edge_counts);
        if (p.max_facet_size > KN_distance_tolerance) mesh_refine(m, p.max_facet_size, p.edge_sizes);
        return m;
    });
}


// --- Meshes at an element size ----------------------------------------------------------
//
// The engine's mesher, told the size: each edge is divided into equal
// lengths along its curve (its own number of them, or as many as its
// largest side allows), and each face gets nodes of its own on a lattice of
// equilateral triangles of the size laid along its surface, inside it and
// clear of its boundary's nodes, before the engine's Delaunay mesher
// triangulates its parameter plane.  Every node is a point of its surface
// or curve: nothing is placed on a facet.
namespace {

// The size the face nodes are laid at, while one mesh is made (the kernel
// runs in one thread; the mesher's face algorithms are made by the engine
// and reach no other state).
double g_sized_mesh_size = 0;
// The levels of a face's node lattice, coarsest first (SizedMeshAlgo), and
// the most cells a side of the mesher's circle grid.
constexpr int kSizedMeshLevels = 12;
constexpr int kSizedMeshCells = 4096;

// An edge divided into `n` equal lengths along its curve.
class SizedCurveTessellator : public IMeshTools_CurveTessellator {
public:
    SizedCurveTessellator(const TopoDS_Edge& edge, int n) {
        BRepAdaptor_Curve curve(edge);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        GCPnts_UniformAbscissa even(curve, n + 1, first, last);
        for (int i = 0; i <= n; ++i) {
            const double t = even.IsDone() && even.NbPoints() == n + 1 ? even.Parameter(i + 1) : first + (last - first) * i / n;
            params_.push_back(t);
            points_.push_back(curve.Value(t));
        }
    }
    Standard_Integer PointsNb() const override { return Standard_Integer(params_.size()); }
    Standard_Boolean Value(const Standard_Integer i, gp_Pnt& point, Standard_Real& parameter) const override {
        if (i < 1 || i > PointsNb()) return Standard_False;
        point = points_[size_t(i - 1)];
        parameter = params_[size_t(i - 1)];
        return Standard_True;
    }

private:
    std::vector<double> params_;
    std::vector<gp_Pnt> points_;
};

// The engine's edge division, then each edge with a number of its own
// divided again evenly.
class SizedEdgeDiscret : public IMeshTools_ModelAlgo {
public:
    explicit SizedEdgeDiscret(std::function<int(const TopoDS_Edge&)> count) : count_(std::move(count)) {}

protected:
    Standard_Boolean performInternal(const Handle(IMeshData_Model) & model, const IMeshTools_Parameters& parameters,
                                     const Message_ProgressRange& range) override {
        Handle(IMeshTools_ModelAlgo) engine = new BRepMesh_EdgeDiscret;
        if (!engine->Perform(model, parameters, range)) return Standard_False;
        for (Standard_Integer i = 0; i < model->EdgesNb(); ++i) {
            const IMeshData::IEdgeHandle& edge = model->GetEdge(i);
            if (edge->GetDegenerated()) continue;
            TopoDS_Vertex v1, v2;
            TopExp::Vertices(edge->GetEdge(), v1, v2);
            if (v1.IsNull() || v2.IsNull()) continue;
            const int n = count_(edge->GetEdge());
            if (n < 1) continue;
            Handle(IMeshTools_CurveTessellator) even = new SizedCurveTessellator(edge->GetEdge(), n);
            edge->Clear(Standard_False);
            BRepMesh_EdgeDiscret::Tessellate3d(edge, even, Standard_True);
            if (!edge->IsFree()) BRepMesh_EdgeDiscret::Tessellate2d(edge, Standard_True);
        }
        return Standard_True;
    }

private:
    std::function<int(const TopoDS_Edge&)> count_;
};

// A face's own nodes: rows of the lattice along the surface's second
// parameter, points along each row at the size (every other row shifted
// by half of it), each kept when no node of the face's boundary is nearer
// than 0.65 of the size.
template <class Splitter>
class SizedRangeSplitter : public Splitter {
public:
    void Reset(const IMeshData::IFaceHandle& face, const IMeshTools_Parameters& parameters) override {
        Splitter::Reset(face, parameters);
        boundary_.clear();
        levels_.clear();
        extent_u_ = extent_v_ = 0;
    }
    // The level of each node of the last GenerateSurfaceNodes, in its
    // order: a node at row r and place j of its row is of level k when
    // both are multiples of 2^k (the nodes of level k and above lie on a
    // lattice 2^k times as coarse); and the face's lengths along its first
    // and second parameter.
    const std::vector<int>& levels() const { return levels_; }
    double extent_u() const { return extent_u_; }
    double extent_v() const { return extent_v_; }
    void AddPoint(const gp_Pnt2d& point) override {
        Splitter::AddPoint(point);
        boundary_.push_back(point);
    }

protected:
    // The mesher's Delaunay triangulation works in the face's parameters
    // scaled by the face's lengths along them (the engine's default), so
    // that a lattice equilateral on the surface stays about equilateral
    // there; the engine's own scale for a cylinder stretches the angle by
    // a factor that grows as the mesh gets finer (nine times at size 0.5
    // on the holed block's hole), and the triangulation then joined nodes
    // along the axis across several rows (sides of up to seven times the
    // size beside the seam).
    void computeDelta(const Standard_Real length_u, const Standard_Real length_v) override {
        BRepMesh_DefaultRangeSplitter::computeDelta(length_u, length_v);
    }

public:
    Handle(IMeshData::ListOfPnt2d) GenerateSurfaceNodes(const IMeshTools_Parameters&) const override {
        const double h = g_sized_mesh_size;
        Handle(NCollection_IncAllocator) allocator = new NCollection_IncAllocator(IMeshData::MEMORY_BLOCK_SIZE_HUGE);
        Handle(IMeshData::ListOfPnt2d) out = new IMeshData::ListOfPnt2d(allocator);
        if (!(h > 0)) return out;
        levels_.clear();
        const Handle(BRepAdaptor_Surface)& s = this->GetSurface();
        const std::pair<double, double> ru = this->GetRangeU(), rv = this->GetRangeV();
        if (!(ru.second > ru.first) || !(rv.second > rv.first)) return out;
        const Rings rings = this->rings(h);
        // The boundary's nodes in space, hashed by cells of the clearance
        // (rings: half their spacing, when that is less).
        const double clear = rings.rows.empty() ? 0.65 * h : std::min(0.65 * h, 0.5 * rings.spacing);
        std::unordered_map<uint64_t, std::vector<gp_Pnt>> cells;
        auto cell_of = [&](const gp_Pnt& p, int dx, int dy, int dz) {
            const int64_t x = int64_t(std::floor(p.X() / clear)) + dx, y = int64_t(std::floor(p.Y() / clear)) + dy,
                          z = int64_t(std::floor(p.Z() / clear)) + dz;
            return uint64_t(x & 0x1FFFFF) << 42 | uint64_t(y & 0x1FFFFF) << 21 | uint64_t(z & 0x1FFFFF);
        };
        for (const gp_Pnt2d& b : boundary_) {
            const gp_Pnt p = s->Value(b.X(), b.Y());
            cells[cell_of(p, 0, 0, 0)].push_back(p);
        }
        // The boundary's node nearest to `p` nearer than the clearance, if
        // any.
        auto too_near = [&](const gp_Pnt& p, gp_Pnt* nearest) {
            double best = clear * clear;
            bool found = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        auto it = cells.find(cell_of(p, dx, dy, dz));
                        if (it == cells.end()) continue;
                        for (const gp_Pnt& q : it->second)
                            if (p.SquareDistance(q) < best) {
                                best = p.SquareDistance(q);
                                *nearest = q;
                                found = true;
                            }
                    }
            return found;
        };
        if (!rings.rows.empty()) {
            // Each ring's nodes, between its two nodes on the seam, kept
            // when clear of the rest of the boundary (an inner wire's).
            std::vector<gp_Pnt2d> ring_nodes;
            for (const Ring& r : rings.rows)
                for (double a : r.at) {
                    const gp_Pnt2d uv = rings.around_u ? gp_Pnt2d(a, r.value) : gp_Pnt2d(r.value, a);
                    gp_Pnt q;
                    if (!too_near(s->Value(uv.X(), uv.Y()), &q)) ring_nodes.push_back(uv);
                }
            // In rows of one second parameter, as the classification of
            // the nodes takes them.
            std::sort(ring_nodes.begin(), ring_nodes.end(), [](const gp_Pnt2d& a, const gp_Pnt2d& b) {
                return a.Y() != b.Y() ? a.Y() < b.Y() : a.X() < b.X();
            });
            for (const gp_Pnt2d& uv : ring_nodes) out->Append(uv);
            levels_.assign(ring_nodes.size(), 0);
            extent_u_ = rings.around_u ? rings.around : rings.across;
            extent_v_ = rings.around_u ? rings.across : rings.around;
            return out;
        }
        // A line of the parameter plane sampled: its length, and the
        // parameter at a length along it.
        constexpr int kSamples = 64;
        struct Line {
            double a = 0, b = 0;
            std::vector<double> at;  // length at each sample
            double length() const { return at.back(); }
            double parameter(double l) const {
                const size_t i = size_t(std::upper_bound(at.begin(), at.end(), l) - at.begin());
                if (i == 0) return a;
                if (i >= at.size()) return b;
                const double piece = at[i] - at[i - 1];
                const double t0 = a + (b - a) * double(i - 1) / kSamples, t1 = a + (b - a) * double(i) / kSamples;
                return piece > 0 ? t0 + (t1 - t0) * (l - at[i - 1]) / piece : t0;
            }
        };
        auto line = [&](auto point_at, double a, double b) {
            Line out_line{a, b, {0.0}};
            gp_Pnt prev = point_at(a);
            for (int i = 1; i <= kSamples; ++i) {
                const gp_Pnt q = point_at(a + (b - a) * i / kSamples);
                out_line.at.push_back(out_line.at.back() + prev.Distance(q));
                prev = q;
            }
            return out_line;
        };
        // Rows fitted to the face's extent: as many gaps of about the
        // lattice's row height as fit, and on each row as many of the size.
        const double row = h * std::sqrt(3.0) / 2;
        const Line across = line([&](double v) { return s->Value((ru.first + ru.second) / 2, v); }, rv.first, rv.second);
        const double gaps = std::max(1.0, std::round(across.length() / row));
        if (gaps > double(kMaxMeshTriangles)) return out;
        extent_v_ = across.length();
        // How far along a row (at length `l` of `row`, second parameter `v`)
        // a node moves away from `q` to lie `clear` from it, the row taken
        // as straight there; NaN when the node lies too far aside from `q`.
        auto slide = [&](const Line& row, double l, double v, const gp_Pnt& q, double clear) {
            const double step = 1e-3 * h;
            const gp_Pnt p = s->Value(row.parameter(l), v);
            gp_Vec tangent(s->Value(row.parameter(l - step), v), s->Value(row.parameter(l + step), v));
            if (tangent.Magnitude() < 1e-9 * h) return std::nan("");
            tangent.Normalize();
            const gp_Vec away(q, p);
            const double along_row = away.Dot(tangent), aside = away.SquareMagnitude() - along_row * along_row;
            if (aside >= clear * clear) return std::nan("");
            const double wanted = 1.01 * std::sqrt(clear * clear - aside);
            return (along_row >= 0 ? wanted : -wanted) - along_row;
        };
        auto level_of = [](int r, int j) {
            int k = 0;
            while (k < kSizedMeshLevels && r % 2 == 0 && j % 2 == 0) r /= 2, j /= 2, ++k;
            return k;
        };
        size_t count = 0;
        for (int r = 1; r < int(gaps); ++r) {
            const double v = across.parameter(across.length() * r / gaps);
            const Line along = line([&](double u) { return s->Value(u, v); }, ru.first, ru.second);
            extent_u_ = std::max(extent_u_, along.length());
            const double n = std::max(1.0, std::round(along.length() / h));
            if (n > double(kMaxMeshTriangles)) return out;
            for (int j = 0; j <= int(n); ++j) {
                const double at = (j + (r % 2 == 0 ? 0.0 : 0.5)) / n;
                if (at <= 0 || at >= 1) continue;
                const double l = along.length() * at;
                double u = along.parameter(l);
                if (++count > size_t(kMaxMeshTriangles)) return out;
                gp_Pnt q;
                if (too_near(s->Value(u, v), &q)) {
                    // A node near a node of the boundary slides along its
                    // row away from it to the clearance, when that is a
                    // short way (so that its neighbours along the row stay
                    // further than the clearance) and clear of the whole
                    // boundary; else it goes.  Left out, it left a gap
                    // whose triangles had sides of up to 1.6 times the size.
                    const double shift = slide(along, l, v, q, clear);
                    if (!(std::fabs(shift) <= 0.35 * h) || !(l + shift > 0 && l + shift < along.length())) continue;
                    u = along.parameter(l + shift);
                    if (too_near(s->Value(u, v), &q)) continue;
                }
                out->Append(gp_Pnt2d(u, v));
                levels_.push_back(level_of(r, j));
            }
        }
        return out;
    }

private:
    // A closed face's rings (see rings()): the second parameter of each (or
    // the first, when the face closes along its second), and the first
    // parameters of its own nodes, evenly spaced along it.
    struct Ring {
        double value = 0;
        std::vector<double> at;
    };
    struct Rings {
        bool around_u = true;
        std::vector<Ring> rows;
        double spacing = 0;  // the least distance between neighbouring nodes of a ring or of the seam
        double around = 0;   // the longest ring's length
        double across = 0;   // the seam's length
    };

    // A face that closes on itself (its surface periodic in a parameter
    // over the whole period: a cylinder's wall, a hole, a sphere, a cone,
    // a torus) and is less than eight sizes around, where its lattice
    // would have too few nodes in a row to keep the Delaunay mesher from
    // joining the two copies of its seam (triangles that vanish in space,
    // leaving the face half meshed): nodes of its own in rings about it
    // instead, one at each node of the seam's division, each divided as
    // an edge that turns by at most an eighth of a turn a side (at least
    // eight sides) and no side longer than the size.  No rows when the face
    // is not closed, is eight sizes around or more, or its seam has no
    // node between its ends.
    Rings rings(double h) const {
        Rings out;
        const Handle(BRepAdaptor_Surface)& s = this->GetSurface();
        const std::pair<double, double> ru = this->GetRangeU(), rv = this->GetRangeV();
        auto closed = [&](bool u) {
            if (u ? !s->IsUPeriodic() : !s->IsVPeriodic()) return false;
            const double period = u ? s->UPeriod() : s->VPeriod();
            const std::pair<double, double> r = u ? ru : rv;
            return period > 0 && r.second - r.first >= period * (1 - 1e-6);
        };
        constexpr int kSamples = 64;
        // The length of the line of one parameter from a to b at the other
        // fixed, and the lengths along it at kSamples steps.
        auto sampled = [&](bool along_u, double fixed, double a, double b, std::vector<double>* at) {
            at->assign(1, 0.0);
            gp_Pnt prev = along_u ? s->Value(a, fixed) : s->Value(fixed, a);
            for (int i = 1; i <= kSamples; ++i) {
                const double t = a + (b - a) * i / kSamples;
                const gp_Pnt q = along_u ? s->Value(t, fixed) : s->Value(fixed, t);
                at->push_back(at->back() + prev.Distance(q));
                prev = q;
            }
            return at->back();
        };
        for (const bool around_u : {true, false}) {
            if (!closed(around_u)) continue;
            const std::pair<double, double> ra = around_u ? ru : rv, rb = around_u ? rv : ru;
            // The seam's nodes: the boundary's at either end of the closed
            // parameter.
            const double eps_a = 1e-9 * (ra.second - ra.first), eps_b = 1e-9 * (rb.second - rb.first);
            std::vector<double> seam;
            for (const gp_Pnt2d& p : boundary_) {
                const double a = around_u ? p.X() : p.Y(), b = around_u ? p.Y() : p.X();
                if (std::fabs(a - ra.first) <= eps_a || std::fabs(a - ra.second) <= eps_a) seam.push_back(b);
            }
            std::sort(seam.begin(), seam.end());
            seam.erase(std::unique(seam.begin(), seam.end(), [&](double x, double y) { return y - x <= eps_b; }),
                       seam.end());
            std::vector<double> lengths;
            Rings r;
            r.around_u = around_u;
            r.spacing = std::numeric_limits<double>::infinity();
            for (size_t i = 0; i + 1 < seam.size(); ++i) {
                const gp_Pnt p = around_u ? s->Value(ra.first, seam[i]) : s->Value(seam[i], ra.first);
                const gp_Pnt q = around_u ? s->Value(ra.first, seam[i + 1]) : s->Value(seam[i + 1], ra.first);
                r.spacing = std::min(r.spacing, p.Distance(q));
                r.across += p.Distance(q);
            }
            for (double b : seam) {
                if (b <= rb.first + eps_b || b >= rb.second - eps_b) continue;
                const double length = sampled(around_u, b, ra.first, ra.second, &lengths);
                r.around = std::max(r.around, length);
                // Evenly along the ring: a full turn in at least eight.
                const int n = int(std::max(8.0, std::ceil(length / h - 1e-9)));
                Ring ring{b, {}};
                for (int j = 1; j < n; ++j) {
                    const double l = length * j / n;
                    const size_t k = std::min(size_t(std::upper_bound(lengths.begin(), lengths.end(), l) - lengths.begin()),
                                              lengths.size() - 1);
                    const double piece = lengths[k] - lengths[k - 1];
                    const double t0 = ra.first + (ra.second - ra.first) * double(k - 1) / kSamples;
                    const double t1 = ra.first + (ra.second - ra.first) * double(k) / kSamples;
                    ring.at.push_back(piece > 0 ? t0 + (t1 - t0) * (l - lengths[k - 1]) / piece : t0);
                }
                r.spacing = std::min(r.spacing, 2 * (length / (2 * M_PI)) * std::sin(M_PI / n));
                r.rows.push_back(std::move(ring));
            }
            if (r.rows.empty() || !(r.around < 8 * h) || !(r.spacing > 0)) continue;
            return r;
        }
        return out;
    }

    std::vector<gp_Pnt2d> boundary_;
    mutable std::vector<int> levels_;
    mutable double extent_u_ = 0, extent_v_ = 0;
};

// The face's own nodes put into the Delaunay mesh of its boundary coarse
// lattice first: the nodes of the highest level, then each level below.
// The engine's mesher finds the triangles a new node breaks by their
// circumcircles, kept in a grid of cells, and inserts a batch in order
// along the first parameter: so the triangles ahead of a level's batch
// reach only to the nodes of the level above, where with all nodes in one
// batch they reached from the engine's super-triangle across the face and
// their circles were bound to many cells.  Before each level the grid is
// laid again for that level's spacing: as many cells along the second
// parameter as the spacing fits, the square root of that along the first,
// since the engine's cell table hashes a cell by its second index alone (a
// row of cells shares one chain), so that the chains and the circles in a
// cell both grow only as the square root of the face's extent in nodes
// (the engine's own grid, 2^log10(nodes) cells a side, put hundreds of
// circles in each cell of a fine face).
template <class Splitter>
class SizedMeshAlgo
    : public BRepMesh_DelaunayNodeInsertionMeshAlgo<SizedRangeSplitter<Splitter>, BRepMesh_DelaunayBaseMeshAlgo> {
    using Insertion = BRepMesh_NodeInsertionMeshAlgo<SizedRangeSplitter<Splitter>, BRepMesh_DelaunayBaseMeshAlgo>;

public:
    // `by_levels`: the nodes put in level by level into the mesh of the
    // boundary; else all of them given to the mesher with the boundary's.
    // Put in by levels, a node is fixed: the engine's insertion passes over
    // a free node whose distance from a side of the face's boundary is
    // small beside that side's length in the mesher's scaled parameters,
    // and a curved face's parameters are scaled unevenly (a cylinder's
    // angle stretched, a sphere's about its poles), so that free nodes a
    // row from the rim of a hole were left out (37 of 1,089), where given
    // with the boundary's they went in before the rim's sides were there.
    explicit SizedMeshAlgo(bool by_levels) : by_levels_(by_levels) {}

protected:
    Standard_Boolean initDataStructure() override {
        if (!Insertion::initDataStructure()) return Standard_False;
        if (by_levels_) return Standard_True;
        std::vector<gp_Pnt2d> points;
        std::vector<int> levels;
        if (!face_nodes(&points, &levels)) return Standard_True;
        const std::vector<char> inside = classify(points);
        for (size_t i = 0; i < points.size(); ++i)
            if (inside[i])
                this->registerNode(this->getRangeSplitter().Point(points[i]), points[i], BRepMesh_Free, Standard_False);
        return Standard_True;
    }

    void postProcessMesh(BRepMesh_Delaun& mesher, const Message_ProgressRange& range) override {
        if (!range.More()) return;
        Insertion::postProcessMesh(mesher, Message_ProgressRange());
        if (!by_levels_) return;
        const SizedRangeSplitter<Splitter>& splitter = this->getRangeSplitter();
        std::vector<gp_Pnt2d> points;
        std::vector<int> levels;
        if (!face_nodes(&points, &levels)) return;
        const int top = *std::max_element(levels.begin(), levels.end());
        const std::vector<char> inside = classify(points);
        const double h = g_sized_mesh_size;
        std::vector<Standard_Integer> registered;
        for (int k = top; k >= 0; --k) {
            IMeshData::VectorOfInteger batch(256, this->getAllocator());
            for (size_t i = 0; i < points.size(); ++i) {
                if (levels[i] != k || !inside[i]) continue;
                batch.Append(this->registerNode(splitter.Point(points[i]), points[i], BRepMesh_Fixed, Standard_False));
                registered.push_back(batch.Last());
            }
            if (batch.IsEmpty()) continue;
            const double spacing = h * double(1 << k);
            auto cells = [&](double count) { return int(std::min(double(kSizedMeshCells), std::max(1.0, std::ceil(count)))); };
            const double across_u = splitter.extent_u() / spacing, across_v = splitter.extent_v() / spacing;
            mesher.InitCirclesTool(cells(std::sqrt(across_u)), cells(across_v));
            mesher.AddVertices(batch, Message_ProgressRange());
        }
        // A node the mesher could not place (none so far) gets one more
        // try.
        IMeshData::VectorOfInteger missed(16, this->getAllocator());
        for (Standard_Integer n : registered)
            if (this->getStructure()->LinksConnectedTo(n).Extent() == 0) missed.Append(n);
        if (!missed.IsEmpty()) mesher.AddVertices(missed, Message_ProgressRange());
    }

private:
    bool by_levels_;

    // The face's own nodes and their levels; false when there are none.
    bool face_nodes(std::vector<gp_Pnt2d>* points, std::vector<int>* levels) const {
        const SizedRangeSplitter<Splitter>& splitter = this->getRangeSplitter();
        const Handle(IMeshData::ListOfPnt2d) nodes = splitter.GenerateSurfaceNodes(this->getParameters());
        if (nodes.IsNull() || nodes->IsEmpty()) return false;
        *levels = splitter.levels();
        if (levels->size() != size_t(nodes->Size())) levels->assign(size_t(nodes->Size()), 0);
        points->reserve(levels->size());
        for (IMeshData::ListOfPnt2d::Iterator it(*nodes); it.More(); it.Next()) points->push_back(it.Value());
        return true;
    }

    // Which of the nodes lie inside the face.  The nodes come in rows of one
    // second parameter; each row is crossed with the sides of the face's
    // wires in its parameters (the polygons the engine's classifier is given)
    // and a node is inside when an odd number of crossings lies before it,
    // so a row costs its nodes and the boundary once, where the classifier
    // walks the boundary for every node.  A row that crosses the wires an odd
    // number of times (a wire that does not close) is left to the classifier.
    std::vector<char> classify(const std::vector<gp_Pnt2d>& points) const {
        std::vector<std::vector<gp_Pnt2d>> wires;
        const IMeshData::IFaceHandle& face = this->getDFace();
        for (Standard_Integer w = 0; w < face->WiresNb(); ++w) {
            const IMeshData::IWireHandle& wire = face->GetWire(w);
            if (wire->IsSet(IMeshData_SelfIntersectingWire) || (wire->IsSet(IMeshData_OpenWire) && w != 0)) continue;
            std::vector<gp_Pnt2d> polygon;
            for (Standard_Integer e = 0; e < wire->EdgesNb(); ++e) {
                const IMeshData::IPCurveHandle& curve =
                    wire->GetEdge(e)->GetPCurve(face.get(), wire->GetEdgeOrientation(e));
                const Standard_Integer count = curve->ParametersNb();
                if (curve->IsForward())
                    for (Standard_Integer i = 0; i < count - 1; ++i) polygon.push_back(curve->GetPoint(i));
                else
                    for (Standard_Integer i = count - 1; i > 0; --i) polygon.push_back(curve->GetPoint(i));
            }
            if (polygon.size() >= 3) wires.push_back(std::move(polygon));
        }
        std::vector<char> inside(points.size(), 0);
        std::vector<double> crossings;
        for (size_t first = 0; first < points.size();) {
            const double v = points[first].Y();
            size_t last = first;
            while (last < points.size() && points[last].Y() == v) ++last;
            crossings.clear();
            for (const std::vector<gp_Pnt2d>& polygon : wires)
                for (size_t i = 0; i < polygon.size(); ++i) {
                    const gp_Pnt2d& a = polygon[i];
                    const gp_Pnt2d& b = polygon[(i + 1) % polygon.size()];
                    if ((a.Y() <= v) != (b.Y() <= v))
                        crossings.push_back(a.X() + (v - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y()));
                }
            std::sort(crossings.begin(), crossings.end());
            const bool closed = !wires.empty() && crossings.size() % 2 == 0;
            for (size_t i = first; i < last; ++i) {
                if (closed) {
                    const size_t before =
                        size_t(std::upper_bound(crossings.begin(), crossings.end(), points[i].X()) - crossings.begin());
                    inside[i] = before % 2 == 1;
                } else {
                    inside[i] = this->getClassifier()->Perform(points[i]) == TopAbs_IN;
                }
            }
            first = last;
        }
        return inside;
    }
};

template <class Splitter>
Handle(IMeshTools_MeshAlgo) sized_algo(bool by_levels) {
    return new SizedMeshAlgo<Splitter>(by_levels);
}

class SizedAlgoFactory : public IMeshTools_MeshAlgoFactory {
public:
    explicit SizedAlgoFactory(FaceNodeInsertion insertion) : by_levels_(insertion == FaceNodeInsertion::by_levels) {}
    Handle(IMeshTools_MeshAlgo) GetAlgo(const GeomAbs_SurfaceType type, const IMeshTools_Parameters&) const override {
        switch (type) {
            case GeomAbs_Plane: return sized_algo<BRepMesh_DefaultRangeSplitter>(by_levels_);
            case GeomAbs_Cylinder: return sized_algo<BRepMesh_CylinderRangeSplitter>(by_levels_);
            case GeomAbs_Cone: return sized_algo<BRepMesh_ConeRangeSplitter>(by_levels_);
            case GeomAbs_Sphere: return sized_algo<BRepMesh_SphereRangeSplitter>(by_levels_);
            case GeomAbs_Torus: return sized_algo<BRepMesh_TorusRangeSplitter>(by_levels_);
            case GeomAbs_SurfaceOfRevolution: return sized_algo<BRepMesh_BoundaryParamsRangeSplitter>(by_levels_);
            case GeomAbs_BezierSurface:
            case GeomAbs_BSplineSurface: return sized_algo<BRepMesh_NURBSRangeSplitter>(by_levels_);
            default: return sized_algo<BRepMesh_UVParamRangeSplitter>(by_levels_);
        }
    }

private:
    bool by_levels_;
};

}  // namespace

Mesh facets_at_size(const Body& body, double size, const std::vector<double>& edge_sizes,
                    const std::vector<int>& edge_counts, FaceNodeInsertion insertion) {
    if (!std::isfinite(size) || size <= KN_distance_tolerance)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "element size %g out of range", size);
    for (double v : edge_sizes) mesh_check(v, "edge size");
    for (int c : edge_counts) mesh_check(c, "edge count");
    const TopologyData& topo = engine_topology(body);
    return guarded("facets", [&] {
        BRepBuilderAPI_Copy copier(topo.shape, Standard_False, Standard_False);
        const TopoDS_Shape copy = copier.Shape();
        // The division of each edge of the copy: the body's edges, and the
        // seams of closed faces, which are no edges of the body's but are
        // sides of their faces' meshes all the same.
        TopTools_IndexedMapOfShape edges;
        TopExp::MapShapes(copy, TopAbs_EDGE, edges);
        std::vector<int> count(size_t(edges.Extent()) + 1, 0);
        std::vector<int> body_edge(size_t(edges.Extent()) + 1, -1);
        for (int ei = 1; ei <= topo.edges.Extent(); ++ei) {
            const int ci = edges.FindIndex(copier.ModifiedShape(topo.edges(ei)));
            if (ci >= 1) body_edge[size_t(ci)] = ei - 1;
        }
        for (int ci = 1; ci <= edges.Extent(); ++ci) {
            if (BRep_Tool::Degenerated(TopoDS::Edge(edges(ci)))) continue;
            const int ei = body_edge[size_t(ci)];
            const double own_size = ei >= 0 && size_t(ei) < edge_sizes.size() ? edge_sizes[size_t(ei)] : 0;
            const int own_count = ei >= 0 && size_t(ei) < edge_counts.size() ? edge_counts[size_t(ei)] : 0;
            double limit = size;
            if (own_size > 0) limit = std::min(limit, own_size) * (1 + 1e-9);
            BRepAdaptor_Curve curve(TopoDS::Edge(edges(ci)));
            const double length = GCPnts_AbscissaPoint::Length(curve);
            // A curved edge turns by at most an eighth of a turn along a
            // side.
            double turn = 0;
            {
                constexpr int kSamples = 64;
                const double t0 = curve.FirstParameter(), t1 = curve.LastParameter();
                gp_Pnt prev = curve.Value(t0);
                gp_Vec last_chord;
                for (int i = 1; i <= kSamples; ++i) {
                    const gp_Pnt q = curve.Value(t0 + (t1 - t0) * i / kSamples);
                    const gp_Vec chord(prev, q);
                    if (i > 1 && chord.Magnitude() > 1e-12 && last_chord.Magnitude() > 1e-12) turn += chord.Angle(last_chord);
                    if (chord.Magnitude() > 1e-12) last_chord = chord;
                    prev = q;
                }
            }
            const double wanted =
                std::max({std::ceil(length / limit - 1e-9), std::ceil(turn / (M_PI / 4) - 1e-6), double(own_count)});
            if (!(wanted <= double(kMaxMeshTriangles)))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a size of %g makes too many facets", size);
            count[size_t(ci)] = std::max(1, int(wanted));
        }
        // No more nodes inside the faces than the most triangles a mesh
        // may have.
        GProp_GProps surface;
        BRepGProp::SurfaceProperties(copy, surface);
        if (surface.Mass() / (size * size * std::sqrt(3.0) / 2) > double(kMaxMeshTriangles))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a size of %g makes too many facets", size);
        IMeshTools_Parameters mp;
        mp.Deflection = size / 10;
        mp.DeflectionInterior = size / 10;
        mp.Angle = 0.5;
        mp.AngleInterior = 0.5;
        mp.InParallel = Standard_False;
        mp.Relative = Standard_False;
        Handle(IMeshTools_Context) context = new BRepMesh_Context;
        context->SetEdgeDiscret(new SizedEdgeDiscret([&](const TopoDS_Edge& e) {
            const int ci = edges.FindIndex(e);
            return ci >= 1 ? count[size_t(ci)] : 0;
        }));
        context->SetFaceDiscret(new BRepMesh_FaceDiscret(new SizedAlgoFactory(insertion)));
        struct SizeInForce {
            explicit SizeInForce(double h) { g_sized_mesh_size = h; }
            ~SizeInForce() { g_sized_mesh_size = 0; }
        } in_force(size);
        BRepMesh_IncrementalMesh mesher;
        mesher.SetShape(copy);
        mesher.ChangeParameters() = mp;
        mesher.Perform(context);
        return mesh_gather(topo, copier, copy);
    });
}

// --- Points placed on faces and edges --------------------------------------------------

struct SurfacePlacer::Impl {
    const TopologyData* topo = nullptr;
    std::vector<std::unique_ptr<GeomAPI_ProjectPointOnSurf>> faces;
    std::vector<std::unique_ptr<GeomAPI_ProjectPointOnCurve>> edges;
    std::vector<char> face_made, edge_made;
};

SurfacePlacer::SurfacePlacer(const Body& body) : impl_(std::make_shared<Impl>()) {
    impl_->topo = &engine_topology(body);
    impl_->faces.resize(size_t(impl_->topo->faces.Extent()));
    impl_->edges.resize(size_t(impl_->topo->edges.Extent()));
    impl_->face_made.assign(impl_->faces.size(), 0);
    impl_->edge_made.assign(impl_->edges.size(), 0);
}

void SurfacePlacer::place(int kind, int index, const double p[3], double out[3]) const {
    for (int k = 0; k < 3; ++k) out[k] = p[k];
    Impl& d = *impl_;
    const gp_Pnt q(p[0], p[1], p[2]);
    gp_Pnt on;
    bool found = false;
    try {
        if (kind == entity_face && index >= 0 && size_t(index) < d.faces.size()) {
            if (!d.face_made[size_t(index)]) {
                d.face_made[size_t(index)] = 1;
                const TopoDS_Face& face = TopoDS::Face(d.topo->faces(index + 1));
                double u0, u1, v0, v1;
                BRepTools::UVBounds(face, u0, u1, v0, v1);
                d.faces[size_t(index)] = std::make_unique<GeomAPI_ProjectPointOnSurf>();
                d.faces[size_t(index)]->Init(BRep_Tool::Surface(face), u0, u1, v0, v1);
            }
            GeomAPI_ProjectPointOnSurf& proj = *d.faces[size_t(index)];
            proj.Perform(q);
            if (proj.IsDone() && proj.NbPoints() > 0) {
                on = proj.NearestPoint();
                found = true;
            }
        } else if (kind == entity_edge && index >= 0 && size_t(index) < d.edges.size()) {
            const TopoDS_Edge& edge = TopoDS::Edge(d.topo->edges(index + 1));
            if (BRep_Tool::Degenerated(edge)) return;
            if (!d.edge_made[size_t(index)]) {
                d.edge_made[size_t(index)] = 1;
                double first = 0, last = 0;
                const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
                if (curve.IsNull()) return;
                d.edges[size_t(index)] = std::make_unique<GeomAPI_ProjectPointOnCurve>();
                d.edges[size_t(index)]->Init(curve, first, last);
            }
            if (!d.edges[size_t(index)]) return;
            GeomAPI_ProjectPointOnCurve& proj = *d.edges[size_t(index)];
            proj.Perform(q);
            if (proj.NbPoints() > 0) {
                on = proj.NearestPoint();
                found = true;
            }
        }
    } catch (Standard_Failure const&) {
        found = false;
    }
    if (!found) return;
    out[0] = on.X();
    out[1] = on.Y();
    out[2] = on.Z();
}

}  // namespace KN
