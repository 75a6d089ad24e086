// Meshes at the size asked and on their geometry: a block of 40 x 20 x 10,
// plain and with a through hole of diameter 10 about (20, 10), meshed with
// triangles and tetrahedra (with and without midside nodes) at three sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "part_fixture.h"
#include "sf_mesh_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_mesh_size_test {

namespace {

using sf_mesh_fixture::distance;
using sf_mesh_fixture::take;

constexpr double kOn = 1e-6;  // the part's distance tolerance

// The fixture's block and reader; the blocks of these tests are parts of
// their own.
class SfMeshSizeTest : public sf_mesh_fixture::SfBlockTest {
protected:
    // A FEM part of the block (holed or not) as the work part: its body.
    zy_tag_t block(bool hole) {
        return solid(hole ? "holed" : "plain", [hole] {
            zy_tag_t feature = NULL_TAG, design = NULL_TAG, cylinder = NULL_TAG;
            char* edges[3] = {const_cast<char*>("40"), const_cast<char*>("20"), const_cast<char*>("10")};
            double corner[3] = {0, 0, 0}, centre[3] = {20, 10, -1}, up[3] = {0, 0, 1};
            char height[] = "12", diameter[] = "10";
            EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature));
            EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &design));
            if (hole) {
                EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, design, centre, height, diameter, up, &cylinder));
            }
        });
    }
    // A FEM part of the solid `make` models in a new part named `name`, as
    // the work part: its body.
    template <class Make>
    zy_tag_t solid(const std::string& name, Make make) {
        zy_tag_t part = NULL_TAG, fem = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path(name + ".prt").c_str(), ZY_PART_METRIC, &part));
        make();
        EXPECT_EQ(0, ZY_SF_create_fem(path(name).c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
        EXPECT_EQ(0, ZY_PART_set_display_part(fem));
        int n = 0;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
        const std::vector<zy_tag_t> bodies = take(n, a);
        return bodies.size() == 1 ? bodies[0] : NULL_TAG;
    }
    std::vector<zy_tag_t> faces_of(zy_tag_t body) {
        int n = 0;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_body_ask_faces(body, &n, &a));
        return take(n, a);
    }
    // A triangle (2D) or tetrahedral mesh; `mid` with midside nodes.
    zy_tag_t mesh(zy_tag_t body, bool tets, bool mid, double size) {
        zy_tag_t m = NULL_TAG;
        if (tets) {
            ZY_SF_trx_tet_mesh_parms_t p{};
            p.element_type = mid ? 1 : 0;
            p.element_size = size;
            p.midnode_option = 2;
            EXPECT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, &body, &m));
        } else {
            std::vector<zy_tag_t> faces = faces_of(body);
            ZY_SF_trx_2d_mesh_parms_t p{};
            p.element_type = mid ? 1 : 0;
            p.element_size = size;
            p.midnode_option = 2;
            EXPECT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, int(faces.size()), faces.data(), &m));
        }
        return m;
    }
};

// Distance of a point from the hole's axis.
double from_axis(const std::vector<double>& p) { return std::hypot(p[0] - 20, p[1] - 10); }

// The corner-to-corner sides of the elements (each once).
template <class Read>
std::set<std::pair<zy_tag_t, zy_tag_t>> sides_of(const Read& r, bool tets) {
    static const int tri[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    static const int tet[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
    std::set<std::pair<zy_tag_t, zy_tag_t>> out;
    for (const auto& e : r.elements)
        for (int k = 0; k < (tets ? 6 : 3); ++k) {
            const zy_tag_t a = e[size_t(tets ? tet[k][0] : tri[k][0])], b = e[size_t(tets ? tet[k][1] : tri[k][1])];
            out.insert({std::min(a, b), std::max(a, b)});
        }
    return out;
}

}  // namespace

// Every node lies in or on the body, and each node that names a face or an
// edge (ZY_SF_ask_node_pgeoms) lies on it: on the hole's cylinder too, for
// corner and midside nodes of triangles and tetrahedra.  Away from the
// hole, sides are about the size (a triangle's within a factor of two of
// it, a tetrahedron's within 2.5); the counts grow
// about fourfold (triangles) or eightfold (tetrahedra) per halving.
TEST_F(SfMeshSizeTest, NodesOnTheirGeometryAndSidesAtTheSize) {
    struct Case {
        bool hole, tets, mid;
    } cases[] = {{false, false, false}, {true, false, false}, {true, false, true},
                 {false, true, false},  {true, true, false},  {true, true, true}};
    const double sizes[3] = {10, 5, 2.5};
    zy_tag_t bodies[2] = {block(false), block(true)};
    ASSERT_NE(NULL_TAG, bodies[0]);
    ASSERT_NE(NULL_TAG, bodies[1]);
    for (const Case& c : cases) {
        const std::string what = std::string(c.hole ? "holed" : "plain") + (c.tets ? " tetrahedra" : " triangles") +
                                 (c.mid ? " with midsides" : "");
        const zy_tag_t body = bodies[c.hole ? 1 : 0];
        zy_tag_t fem = NULL_TAG;
        ASSERT_EQ(0, ZY_OBJ_ask_owning_part(body, &fem)) << what;
        ASSERT_EQ(0, ZY_PART_set_display_part(fem)) << what;
        size_t counts[3] = {0, 0, 0};
        for (int s = 0; s < 3; ++s) {
            const double h = sizes[s];
            const std::string at = what + " at " + std::to_string(h);
            const zy_tag_t m = mesh(body, c.tets, c.mid, h);
            ASSERT_NE(NULL_TAG, m) << at;
            const Read r = read(m);
            counts[s] = r.elements.size();
            ASSERT_GT(counts[s], 0u) << at;
            size_t off = 0, outside = 0;
            for (const auto& node : r.nodes) {
                const std::vector<double>& p = node.second;
                const bool in = p[0] > -kOn && p[0] < 40 + kOn && p[1] > -kOn && p[1] < 20 + kOn && p[2] > -kOn &&
                                p[2] < 10 + kOn && (!c.hole || from_axis(p) > 5 - kOn);
                outside += !in;
                int n = 0;
                zy_tag_t* geometry = nullptr;
                ASSERT_EQ(0, ZY_SF_ask_node_pgeoms(node.first, &n, &geometry, nullptr)) << at;
                for (zy_tag_t g : take(n, geometry)) {
                    double closest[3], gap = -1;
                    ASSERT_EQ(0, ZY_SF_ask_closest_point(p.data(), g, closest, &gap)) << at;
                    if (gap > kOn) {
                        if (off == 0)
                            ADD_FAILURE() << at << ": a node at " << p[0] << ", " << p[1] << ", " << p[2]
                                          << " lies " << gap << " off its geometry";
                        ++off;
                    }
                }
            }
            EXPECT_EQ(0u, off) << at << ": nodes off the geometry they name";
            EXPECT_EQ(0u, outside) << at << ": nodes outside the body";
            // Sides away from the hole (both ends further than the size
            // from its cylinder): within a factor of two of the size (the
            // volume mesher's inner sides within 2.5), about the size on
            // average.
            double shortest = 1e300, longest = 0, sum = 0;
            size_t n = 0;
            for (const auto& side : sides_of(r, c.tets)) {
                const std::vector<double>& a = r.nodes.at(side.first);
                const std::vector<double>& b = r.nodes.at(side.second);
                if (c.hole && (from_axis(a) < 5 + h || from_axis(b) < 5 + h)) continue;
                const double l = distance(a.data(), b.data());
                shortest = std::min(shortest, l);
                longest = std::max(longest, l);
                sum += l;
                ++n;
            }
            ASSERT_GT(n, 0u) << at;
            const double factor = c.tets ? 2.5 : 2;
            EXPECT_GE(shortest, h / factor) << at;
            EXPECT_LE(longest, h * factor) << at;
            EXPECT_GT(sum / double(n), 0.8 * h) << at;
            EXPECT_LT(sum / double(n), 1.25 * h) << at;
        }
        // At size 10 the block's thickness of 10 sets the tetrahedra.
        const double factor = c.tets ? 8 : 4;
        for (int s = c.tets ? 2 : 1; s < 3; ++s) {
            const double grown = double(counts[s]) / double(counts[s - 1]);
            EXPECT_GT(grown, factor * 0.6) << what << ": " << counts[s - 1] << " then " << counts[s];
            EXPECT_LT(grown, factor * 1.5) << what << ": " << counts[s - 1] << " then " << counts[s];
        }
    }
}

// Fine triangle meshes, where the face nodes go into each face's Delaunay
// mesh over many levels of its lattice: the whole body's surface closed
// and manifold (every side used once each way, so no triangle overlaps
// another and none is missing), its area the faces' (exactly for the
// plain block; for curved faces within what facets of the size and the
// polygons of their rims differ by), the triangles as many as equilateral
// ones of the size would need, and their sides near the size (a seam
// divided as an edge is, a curved face's nodes joined as on its surface).
// The holed block's hole, a sphere (faces closing at its poles) and a cone
// cut short.
TEST_F(SfMeshSizeTest, FineMeshesAreClosedAndCoverTheirFaces) {
    const double cylinder = 2 * M_PI * 5 * 10, slant = std::hypot(3.0, 8.0);
    struct Case {
        const char* name;
        double size, area, tolerance, longest;
    } cases[] = {{"plain", 0.5, 2800, 1e-6 * 2800, 1.55},
                 {"holed", 0.5, 2800 - 2 * M_PI * 25 + cylinder, 0.002 * cylinder, 1.55},
                 {"holed", 0.3, 2800 - 2 * M_PI * 25 + cylinder, 0.002 * cylinder, 1.55},
                 {"sphere", 0.4, 4 * M_PI * 25, 0.005 * 4 * M_PI * 25, 1.85},
                 {"cone", 0.4, M_PI * (5 + 2) * slant + M_PI * 25 + M_PI * 4, 0.005 * M_PI * 7 * slant, 1.55}};
    std::map<std::string, zy_tag_t> bodies = {{"plain", block(false)}, {"holed", block(true)}};
    bodies["sphere"] = solid("sphere", [] {
        double centre[3] = {0, 0, 0};
        char diameter[] = "10";
        zy_tag_t feature = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, centre, diameter, &feature));
    });
    bodies["cone"] = solid("cone", [] {
        double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
        char height[] = "8", base[] = "10", top[] = "4";
        char* diameters[2] = {base, top};
        zy_tag_t feature = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cone(ZY_SIGN_NONE, NULL_TAG, origin, height, diameters, up, &feature));
    });
    for (const Case& c : cases) {
        const std::string at = std::string(c.name) + " at " + std::to_string(c.size);
        const zy_tag_t body = bodies[c.name];
        ASSERT_NE(NULL_TAG, body) << at;
        zy_tag_t fem = NULL_TAG;
        ASSERT_EQ(0, ZY_OBJ_ask_owning_part(body, &fem)) << at;
        ASSERT_EQ(0, ZY_PART_set_display_part(fem)) << at;
        const zy_tag_t m = mesh(body, false, false, c.size);
        ASSERT_NE(NULL_TAG, m) << at;
        const Read r = read(m);
        std::map<std::pair<zy_tag_t, zy_tag_t>, int> sides;
        for (const auto& e : r.elements)
            for (size_t k = 0; k < 3; ++k) ++sides[{e[k], e[(k + 1) % 3]}];
        size_t bad = 0;
        for (const auto& side : sides)
            bad += side.second != 1 || sides.count({side.first.second, side.first.first}) != 1;
        EXPECT_EQ(0u, bad) << at << ": sides not shared by exactly two triangles, once each way";
        EXPECT_NEAR(c.area, area(r, 3), c.tolerance) << at;
        // Sides: none longer than about one and a half times the size (but
        // about a sphere's poles, where its parameters shrink to a point),
        // and few (under one in a hundred) longer than that.
        size_t sides_count = 0, long_sides = 0;
        double longest = 0;
        for (const auto& side : sides) {
            const double l = distance(r.nodes.at(side.first.first).data(), r.nodes.at(side.first.second).data());
            longest = std::max(longest, l);
            long_sides += l > 1.5 * c.size;
            ++sides_count;
        }
        EXPECT_LE(longest, c.longest * c.size) << at;
        EXPECT_LT(double(long_sides), 0.01 * double(sides_count)) << at << ": " << long_sides << " of " << sides_count;
        const double equilateral = c.area / (c.size * c.size * std::sqrt(3.0) / 4);
        EXPECT_GT(double(r.elements.size()), 0.8 * equilateral) << at;
        EXPECT_LT(double(r.elements.size()), 1.25 * equilateral) << at;
    }
}

// A plain 20 x 10 end face at size 5 has about as many triangles as
// equilateral ones of side 5 cover it (200 / 10.8, about 18).
TEST_F(SfMeshSizeTest, APlainFaceHasTheTrianglesOfItsSize) {
    const zy_tag_t body = block(false);
    ASSERT_NE(NULL_TAG, body);
    zy_tag_t end = NULL_TAG;
    for (zy_tag_t f : faces_of(body)) {
        double box[6];
        ASSERT_EQ(0, ZY_SF_face_ask_bounding_box(f, box));
        if (box[0] == 0 && box[3] == 0) end = f;
    }
    ASSERT_NE(NULL_TAG, end);
    ZY_SF_trx_2d_mesh_parms_t p{};
    p.element_size = 5;
    p.midnode_option = 2;
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &end, &m));
    int elements = 0;
    ASSERT_EQ(0, ZY_SF_count_elements(m, &elements));
    EXPECT_GE(elements, 14);
    EXPECT_LE(elements, 26);
}

}  // namespace zyt_sf_mesh_size_test
