// The kernel's meshing through its own interface: a box meshes to 12
// triangles on its 8 corners with every node read back, the mesh is
// conforming across faces (each side of a triangle is the side of one other
// triangle, reversed), normals point out, a cylinder's nodes lie on its
// surface and a finer tolerance gives more facets; the body keeps no mesh;
// bad parameters are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/kernel.h"

namespace zyt_kernel_mesh_test {

namespace {

KN::Body box(double lx, double ly, double lz) {
    const double l[3] = {lx, ly, lz};
    return KN::make_block({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, l).body;
}

// Every directed side of a triangle has its reverse in exactly one other
// (with `rim`, a side on a sheet's rim has none).
bool closed_and_conforming(const KN::Mesh& m, bool rim = false) {
    std::map<std::pair<int, int>, int> sides;
    for (size_t t = 0; t < m.triangle_face.size(); ++t)
        for (int k = 0; k < 3; ++k)
            ++sides[{m.corner_node[m.triangles[3 * t + k]], m.corner_node[m.triangles[3 * t + (k + 1) % 3]]}];
    for (const auto& s : sides)
        if (s.second != 1 || (!rim && sides.count({s.first.second, s.first.first}) == 0)) return false;
    return true;
}

TEST(KernelMesh, ABoxMeshesToTwelveTrianglesOnItsCorners) {
    const KN::Body b = box(10, 20, 30);
    const KN::Mesh m = KN::facets(b, {});
    ASSERT_EQ(12u, m.triangle_face.size());
    ASSERT_EQ(24u, m.nodes.size());
    // Every node is a corner of the box.
    std::set<std::vector<double>> corners;
    for (size_t i = 0; i < m.nodes.size() / 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            const double v = m.nodes[3 * i + k], l = k == 0 ? 10 : k == 1 ? 20 : 30;
            EXPECT_TRUE(std::fabs(v) < 1e-9 || std::fabs(v - l) < 1e-9) << v;
        }
        corners.insert({std::round(m.nodes[3 * i]), std::round(m.nodes[3 * i + 1]), std::round(m.nodes[3 * i + 2])});
    }
    EXPECT_EQ(8u, corners.size());
    EXPECT_TRUE(closed_and_conforming(m));
    // Two triangles a face, normals outward (the corner's normal and the
    // triangle's winding agree), polylines on the 12 edges.
    std::map<int, int> per_face;
    for (size_t t = 0; t < 12; ++t) {
        ++per_face[m.triangle_face[t]];
        const double* p[3];
        for (int k = 0; k < 3; ++k) p[k] = &m.nodes[3 * m.corner_node[m.triangles[3 * t + k]]];
        const double u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const double v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double* cn = &m.corner_normals[3 * m.triangles[3 * t]];
        EXPECT_GT(n[0] * cn[0] + n[1] * cn[1] + n[2] * cn[2], 0);
        // Outward: the normal points away from the box's centre.
        const double c[3] = {p[0][0] - 5, p[0][1] - 10, p[0][2] - 15};
        EXPECT_GT(c[0] * cn[0] + c[1] * cn[1] + c[2] * cn[2], 0);
    }
    EXPECT_EQ(6u, per_face.size());
    for (const auto& f : per_face) EXPECT_EQ(2, f.second);
    ASSERT_EQ(12u, m.edges.size());
    for (const auto& e : m.edges) EXPECT_EQ(2u, e.size());
}

TEST(KernelMesh, ACylinderSNodesLieOnItsSurfaceAndFinerIsMore) {
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    const KN::Body c = KN::make_cylinder(o, z, 20, 30).body;
    KN::MeshParameters coarse;
    coarse.surface_tolerance = coarse.edge_tolerance = 0.5;
    KN::MeshParameters fine;
    fine.surface_tolerance = fine.edge_tolerance = 0.01;
    const KN::Mesh a = KN::facets(c, coarse), b = KN::facets(c, fine);
    EXPECT_GT(b.triangle_face.size(), a.triangle_face.size());
    for (const KN::Mesh* m : {&a, &b}) {
        EXPECT_TRUE(closed_and_conforming(*m));
        for (size_t i = 0; i < m->nodes.size() / 3; ++i) {
            const double x = m->nodes[3 * i], y = m->nodes[3 * i + 1], zz = m->nodes[3 * i + 2];
            const double r = std::hypot(x, y);
            const bool on_side = std::fabs(r - 10) < 1e-7;
            const bool on_end = (std::fabs(zz) < 1e-9 || std::fabs(zz - 30) < 1e-9) && r <= 10 + 1e-7;
            EXPECT_TRUE(on_side || on_end) << x << " " << y << " " << zz;
        }
    }
}

TEST(KernelMesh, ALargestFacetSplitsSidesAndStaysConforming) {
    const KN::Body b = box(10, 20, 30);
    KN::MeshParameters p;
    p.max_facet_size = 4;
    const KN::Mesh m = KN::facets(b, p);
    EXPECT_GT(m.triangle_face.size(), 12u);
    EXPECT_TRUE(closed_and_conforming(m));
    for (size_t t = 0; t < m.triangle_face.size(); ++t)
        for (int k = 0; k < 3; ++k) {
            const double* a = &m.nodes[3 * m.corner_node[m.triangles[3 * t + k]]];
            const double* c = &m.nodes[3 * m.corner_node[m.triangles[3 * t + (k + 1) % 3]]];
            EXPECT_LE(std::hypot(a[0] - c[0], a[1] - c[1], a[2] - c[2]), 4 + 1e-9);
        }
}

TEST(KernelMesh, TheBodyKeepsNoMeshAndBadParametersAreRefused) {
    const KN::Body b = box(1, 2, 3);
    const KN::Mesh first = KN::facets(b, {});
    KN::MeshParameters finer;
    finer.max_facet_size = 0.5;
    EXPECT_GT(KN::facets(b, finer).triangle_face.size(), first.triangle_face.size());
    EXPECT_EQ(first.triangle_face.size(), KN::facets(b, {}).triangle_face.size());
    for (double bad : {-1.0, std::nan(""), double(INFINITY)}) {
        KN::MeshParameters p;
        p.surface_tolerance = bad;
        try {
            KN::facets(b, p);
            ADD_FAILURE() << bad;
        } catch (const TRX::Error::Exception& e) {
            EXPECT_EQ(KN_ERR_bad_parameter, e.askCode());
        }
    }
    KN::MeshParameters tiny;
    tiny.max_facet_size = 1e-5;
    EXPECT_THROW(KN::facets(b, tiny), TRX::Error::Exception);
}

// The area of a mesh's triangles, and their longest side.
double kernel_mesh_area(const KN::Mesh& m, double* longest = nullptr) {
    double sum = 0;
    if (longest) *longest = 0;
    for (size_t t = 0; t < m.triangle_face.size(); ++t) {
        const double* p[3];
        for (int k = 0; k < 3; ++k) p[k] = &m.nodes[3 * m.corner_node[m.triangles[3 * t + k]]];
        const double u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const double v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        sum += 0.5 * std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
        for (int k = 0; longest && k < 3; ++k) {
            const double* a = p[k];
            const double* b = p[(k + 1) % 3];
            *longest = std::max(*longest, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
        }
    }
    return sum;
}

// Meshes at a size of curved faces: the faces' own nodes put into their
// Delaunay meshes level by level give the mesh that putting them in all at
// once with the boundary gives: the same nodes (none left out), the same
// number of triangles, the same area to within what facets of the size
// differ by; closed (but for the sheet's rim); no side longer than twice
// the size (a seam too is divided at the size), but for three times about
// a cone's point, where the parameters shrink to a point and the
// triangulation in them joins nodes across rows.  A cylinder, a cone cut
// short and a pointed one, a sphere, a torus and a B-surface sheet, each
// at three sizes.
TEST(KernelMesh, CurvedFacesPutInByLevelsKeepEveryNode) {
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    std::vector<std::vector<double>> rows;
    for (int j = 0; j < 5; ++j) {
        rows.emplace_back();
        for (int i = 0; i < 5; ++i) rows.back().insert(rows.back().end(), {2.5 * i, 2.5 * j, 1.5 * std::sin(i + 0.7 * j)});
    }
    struct Case {
        const char* name;
        KN::Body body;
        bool closed;
        double longest;  // the longest side allowed, in sizes
    } cases[] = {{"cylinder", KN::make_cylinder(o, z, 10, 10).body, true, 2},
                 {"cone", KN::make_cone(o, z, 10, 4, 8).body, true, 2},
                 {"pointed cone", KN::make_cone(o, z, 10, 0, 8).body, true, 3},
                 {"sphere", KN::make_sphere(o, 10).body, true, 2},
                 {"torus", KN::make_torus(o, z, 6, 2).body, true, 2},
                 {"B-surface", KN::points_bsurface(rows, 3, 3, "sheet").body, false, 2}};
    for (const Case& c : cases)
        for (double size : {1.0, 0.5, 0.3}) {
            const std::string at = std::string(c.name) + " at " + std::to_string(size);
            const KN::Mesh levels = KN::facets_at_size(c.body, size);
            const KN::Mesh once = KN::facets_at_size(c.body, size, {}, {}, KN::FaceNodeInsertion::all_at_once);
            EXPECT_EQ(once.nodes.size() / 3, levels.nodes.size() / 3) << at;
            EXPECT_EQ(once.triangle_face.size(), levels.triangle_face.size()) << at;
            double longest = 0;
            const double area = kernel_mesh_area(once);
            EXPECT_NEAR(area, kernel_mesh_area(levels, &longest), 0.002 * area) << at;
            EXPECT_TRUE(closed_and_conforming(levels, !c.closed)) << at;
            EXPECT_LE(longest, c.longest * size) << at;
        }
}

// The check of a surface mesh finds what is wrong with one: a sound mesh
// of a pin (its wall less than eight sizes around, meshed in rings) and of
// one face of it passes; each fault put into the pin's mesh is found, with
// its text.
TEST(KernelMesh, SurfaceMeshFaultsAreFound) {
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    const KN::Body pin = KN::make_cylinder(o, z, 2, 10).body;
    const KN::SurfaceMesh sound = KN::surface_mesh(pin, {}, 4);
    ASSERT_EQ("", KN::surface_mesh_fault(pin, {}, sound));
    // A pin of diameter 2 at size 4: an octagonal prism, its wall in rings.
    double area = 0;
    for (size_t t = 0; t < sound.triangle_face.size(); ++t) {
        const double* a = &sound.nodes[3 * size_t(sound.triangles[3 * t])];
        const double* b = &sound.nodes[3 * size_t(sound.triangles[3 * t + 1])];
        const double* c = &sound.nodes[3 * size_t(sound.triangles[3 * t + 2])];
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        area += std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]) / 2;
    }
    const double octagon = 8 * std::sin(M_PI / 8) * 2 * 10 + 2 * 4 * std::sin(M_PI / 4);
    EXPECT_NEAR(octagon, area, 1e-9 * octagon);
    int wall = -1;
    for (int f = 0; f < KN::face_count(KN::topology(pin)); ++f)
        if (KN::face_area(KN::topology(pin), f) > 50) wall = f;
    ASSERT_GE(wall, 0);
    EXPECT_EQ("", KN::surface_mesh_fault(pin, {wall}, KN::surface_mesh(pin, {wall}, 4))) << "its rims are free";
    struct Case {
        const char* name;
        void (*spoil)(KN::SurfaceMesh&);
        const char* found;  // the start of the fault's text
    } cases[] = {
        {"a triangle gone", [](KN::SurfaceMesh& m) {
             m.triangles.resize(m.triangles.size() - 3);
             m.triangle_face.pop_back();
         }, "the side of nodes"},
        {"a triangle turned", [](KN::SurfaceMesh& m) { std::swap(m.triangles[0], m.triangles[1]); }, "the side of nodes"},
        {"a second node at a node's place", [](KN::SurfaceMesh& m) {
             m.nodes.insert(m.nodes.end(), {m.nodes[0], m.nodes[1], m.nodes[2]});
             m.node_kind.push_back(m.node_kind[0]);
             m.node_entity.push_back(m.node_entity[0]);
         }, "nodes 0 and "},
        {"a face's triangles gone", [](KN::SurfaceMesh& m) {
             m.triangles.clear();
             m.triangle_face.clear();
         }, "the triangles of face"},
        {"a triangle of no face", [](KN::SurfaceMesh& m) { m.triangle_face[0] = 99; }, "a triangle lies on no face"},
        {"a side of one node", [](KN::SurfaceMesh& m) { m.triangles[1] = m.triangles[0]; }, "a triangle has a side of one"},
    };
    for (const Case& c : cases) {
        KN::SurfaceMesh m = sound;
        c.spoil(m);
        const std::string fault = KN::surface_mesh_fault(pin, {}, m);
        EXPECT_EQ(0u, fault.rfind(c.found, 0)) << c.name << ": " << fault;
    }
}

}  // namespace
}  // namespace zyt_kernel_mesh_test
