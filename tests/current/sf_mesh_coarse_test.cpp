// Meshes of round bodies at sizes about their diameter and well above it,
// as a user who meshes a part coarsely gets them: pins, holes in a block, a
// sphere, a pointed cone and a torus, in every element type.  Each mesh is
// either refused (1765010) or sound: closed, no two nodes at one place, no
// element folded or (quadratic ones) inverted at a corner, and its area and
// enclosed volume at least those of the polyhedron whose circles are
// octagons (each side turning by an eighth of a turn), at most the body's
// (for a hole, the other way round).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "part_fixture.h"
#include "sf_mesh_fixture.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_revolve.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_mesh_coarse_test {

namespace {

using sf_mesh_fixture::take;

constexpr int kUpdateFailure = 1765010;

// The element types: the surface mesher's 0 to 3, then 4- and 10-node
// tetrahedra.
enum Kind { tri3, tri6, quad4, quad8, tet4, tet10 };
const char* const kKindNames[] = {"tri3", "tri6", "quad4", "quad8", "tet4", "tet10"};
int corners_of(Kind k) { return k == tri3 || k == tri6 ? 3 : 4; }
int nodes_of(Kind k) { return k == tri3 ? 3 : k == tri6 ? 6 : k == quad4 || k == tet4 ? 4 : k == quad8 ? 8 : 10; }
bool solid(Kind k) { return k == tet4 || k == tet10; }

struct Vec {
    double x, y, z;
};
Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double s, const Vec& a) { return {s * a.x, s * a.y, s * a.z}; }
Vec operator+(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double norm(const Vec& a) { return std::sqrt(dot(a, a)); }

// A body, and the ratios of area and volume to its own of the polyhedron
// whose every circle is an octagon (a sphere's meridian in four sides, a
// torus's tube in eight): the least a sound mesh may keep (for a hole,
// the most it may enclose).
struct Body {
    const char* name;
    double diameter;  // of its round feature
    std::function<void()> make;
    double octagon_area, octagon_volume;
};

class SfMeshCoarseTest : public PartDirTest {
protected:
    // A FEM part of the body `b` as the work part: its CAE body, faces,
    // area and volume.
    bool fem_of(const Body& b, const std::string& name) {
        zy_tag_t part = NULL_TAG, fem = NULL_TAG;
        if (ZY_PART_new(path(name + ".prt").c_str(), ZY_PART_METRIC, &part) != 0) return false;
        b.make();
        if (ZY_SF_create_fem(path(name).c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem) != 0 ||
            ZY_PART_set_display_part(fem) != 0)
            return false;
        int n = 0;
        zy_tag_t* a = nullptr;
        if (ZY_SF_ask_all_polygon_bodies(&n, &a) != 0) return false;
        const std::vector<zy_tag_t> bodies = take(n, a);
        if (bodies.size() != 1) return false;
        body_ = bodies[0];
        double centroid[3];
        if (ZY_SF_body_ask_volume_and_centroid(body_, &volume_, centroid) != 0 ||
            ZY_SF_body_ask_faces(body_, &n, &a) != 0)
            return false;
        faces_ = take(n, a);
        area_ = 0;
        for (zy_tag_t f : faces_) {
            double fa = 0;
            if (ZY_SF_face_ask_area(f, &fa) != 0) return false;
            area_ += fa;
        }
        return true;
    }
    int mesh(Kind k, double size, zy_tag_t* out) {
        if (solid(k)) {
            ZY_SF_trx_tet_mesh_parms_t p{};
            p.element_type = k == tet10 ? 1 : 0;
            p.element_size = size;
            p.midnode_option = 2;
            return ZY_SF_create_trx_tet_mesh(&p, 1, &body_, out);
        }
        ZY_SF_trx_2d_mesh_parms_t p{};
        p.element_type = k;
        p.element_size = size;
        p.midnode_option = 2;
        return ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), out);
    }
    // Meshes each case of the table in the element types given and checks
    // what it gets (below).
    void check_cases(const std::vector<Kind>& kinds);
    zy_tag_t body_ = NULL_TAG;
    std::vector<zy_tag_t> faces_;
    double area_ = 0, volume_ = 0;
};

// The mesh's elements (node numbers) and nodes (by number).
struct Mesh {
    std::map<int, Vec> nodes;
    std::vector<std::vector<int>> elements;
};
Mesh read(zy_tag_t mesh) {
    Mesh m;
    int n = 0;
    zy_tag_t* a = nullptr;
    EXPECT_EQ(0, ZY_SF_locate_element(mesh, &n, &a));
    for (zy_tag_t e : take(n, a)) {
        int count = 0;
        zy_tag_t* nodes = nullptr;
        EXPECT_EQ(0, ZY_SF_locate_nodes_on_element(e, &count, &nodes));
        m.elements.emplace_back();
        for (zy_tag_t node : take(count, nodes)) {
            int number = 0;
            double xyz[3];
            EXPECT_EQ(0, ZY_SF_ask_node(node, &number, nullptr, nullptr, xyz));
            m.nodes[number] = {xyz[0], xyz[1], xyz[2]};
            m.elements.back().push_back(number);
        }
    }
    return m;
}

// The derivative at corner a of the side to b through its midside node m
// (the straight side without one).
Vec along(const Mesh& m, int a, int b, int mid) {
    const Vec pa = m.nodes.at(a), pb = m.nodes.at(b);
    return mid < 0 ? pb - pa : (4 * m.nodes.at(mid)) - (3 * pa) - pb;
}

// The least corner Jacobian of an element over its straight one's: not
// positive when it is folded (straight) or inverted at a corner (curved).
double least_corner(const Mesh& m, const std::vector<int>& e, Kind k, bool curved) {
    const int c = corners_of(k);
    double least = 1e300;
    if (solid(k)) {
        // Sides 0-1, 1-2, 2-0, 0-3, 1-3, 2-3 carry the midside nodes 4 to 9.
        auto mid = [&](int i, int j) {
            static const int sides[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
            if (!curved || k != tet10) return -1;
            for (int s = 0; s < 6; ++s)
                if ((sides[s][0] == i && sides[s][1] == j) || (sides[s][0] == j && sides[s][1] == i)) return e[size_t(4 + s)];
            return -1;
        };
        static const int order[4][3] = {{1, 2, 3}, {2, 0, 3}, {0, 1, 3}, {0, 2, 1}};
        for (int i = 0; i < 4; ++i) {
            const int* o = order[i];
            const Vec u = along(m, e[size_t(i)], e[size_t(o[0])], mid(i, o[0]));
            const Vec v = along(m, e[size_t(i)], e[size_t(o[1])], mid(i, o[1]));
            const Vec w = along(m, e[size_t(i)], e[size_t(o[2])], mid(i, o[2]));
            least = std::min(least, dot(u, cross(v, w)));
        }
        return least;
    }
    // A shell: about its normal (Newell's), the midside of side i after the
    // corners.
    Vec n{0, 0, 0};
    for (int i = 0; i < c; ++i) {
        const Vec p = m.nodes.at(e[size_t(i)]), q = m.nodes.at(e[size_t((i + 1) % c)]);
        n = n + Vec{(p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y)};
    }
    const bool mids = curved && nodes_of(k) > c;
    for (int i = 0; i < c; ++i) {
        const int next = (i + 1) % c, prev = (i + c - 1) % c;
        const Vec u = along(m, e[size_t(i)], e[size_t(next)], mids ? e[size_t(c + i)] : -1);
        const Vec v = along(m, e[size_t(i)], e[size_t(prev)], mids ? e[size_t(c + prev)] : -1);
        least = std::min(least, dot(cross(u, v), n));
    }
    return least;
}

// What a mesh shows: its area and the volume it encloses (shells, corners
// only, quadrilaterals as two triangles) or its tetrahedra's volume; the
// sides (shells) or faces (tetrahedra) not closed off once each way; the
// folded and the inverted elements.
struct Seen {
    double area = 0, volume = 0;
    int open = 0, folded = 0, inverted = 0;
};
Seen look(const Mesh& m, Kind k) {
    Seen s;
    std::map<std::vector<int>, int> sides;  // ends (or face corners) turned to start at the least
    auto turned = [](std::vector<int> v) {
        std::rotate(v.begin(), std::min_element(v.begin(), v.end()), v.end());
        return v;
    };
    for (const auto& e : m.elements) {
        if (least_corner(m, e, k, false) <= 0) ++s.folded;
        else if (least_corner(m, e, k, true) <= 0) ++s.inverted;
        if (solid(k)) {
            const Vec p[4] = {m.nodes.at(e[0]), m.nodes.at(e[1]), m.nodes.at(e[2]), m.nodes.at(e[3])};
            s.volume += dot(p[1] - p[0], cross(p[2] - p[0], p[3] - p[0])) / 6;
            static const int outward[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};
            for (const auto& f : outward) ++sides[turned({e[size_t(f[0])], e[size_t(f[1])], e[size_t(f[2])]})];
            continue;
        }
        const int c = corners_of(k);
        for (int i = 1; i + 1 < c; ++i) {
            const Vec a = m.nodes.at(e[0]), b = m.nodes.at(e[size_t(i)]), d = m.nodes.at(e[size_t(i + 1)]);
            s.area += norm(cross(b - a, d - a)) / 2;
            s.volume += dot(a, cross(b, d)) / 6;
        }
        for (int i = 0; i < c; ++i) ++sides[{e[size_t(i)], e[size_t((i + 1) % c)]}];
    }
    for (const auto& side : sides) {
        std::vector<int> back(side.first.rbegin(), side.first.rend());
        const auto it = sides.find(solid(k) ? turned(back) : back);
        if (solid(k)) {
            // Inner faces come back the other way; the boundary's do not.
            if (side.second != 1 || (it != sides.end() && it->second != 1)) ++s.open;
        } else if (side.second != 1 || it == sides.end() || it->second != 1) {
            ++s.open;
        }
    }
    return s;
}

// A block of 30 x 20 x 10 with a through hole about (15, 10).
std::function<void()> holed(const char* d) {
    return [d] {
        double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1}, centre[3] = {15, 10, -1};
        char a[] = "30", b[] = "20", h[] = "10", hh[] = "12";
        char* edges[3] = {a, b, h};
        zy_tag_t f = NULL_TAG, body = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, origin, edges, &f));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, hh, const_cast<char*>(d), up, &f));
    };
}
std::function<void()> pin(const char* d) {
    return [d] {
        double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
        char h[] = "10";
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, h, const_cast<char*>(d), up, &f));
    };
}
void sphere() {
    double centre[3] = {0, 0, 0};
    char d[] = "20";
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, centre, d, &f));
}
// A pointed cone: base diameter 10, height 8.
void cone() {
    double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    char h[] = "8", base[] = "10", top[] = "0";
    char* diameters[2] = {base, top};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cone(ZY_SIGN_NONE, NULL_TAG, origin, h, diameters, up, &f));
}
// A torus about Z: a circle of radius 2 about (6, 0, 0) in the XZ plane
// turned a whole turn.
void torus() {
    const double xz[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
    zy_tag_t matrix = NULL_TAG, arc = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(xz, &matrix));
    ZY_CURVE_arc_t a = {matrix, 0, 2 * M_PI, {6, 0, 0}, 2};
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    zy_list_p_t objects = nullptr, features = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&objects));
    ASSERT_EQ(0, ZY_MODL_put_list_item(objects, arc));
    double point[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    char from[] = "0", to[] = "360";
    char* limits[2] = {from, to};
    ASSERT_EQ(0, ZY_MODL_create_revolved(objects, limits, point, axis, ZY_SIGN_NONE, &features));
    ZY_MODL_delete_list(&objects);
    ZY_MODL_delete_list(&features);
}

// The octagon's share of a circle's area and perimeter.
const double kDisc = 4 * std::sin(M_PI / 4) / M_PI, kRim = std::sin(M_PI / 8) / (M_PI / 8);
// A pin of diameter d and height 10 as an octagonal prism.
Body pin_body(const char* name, const char* d_text, double d) {
    const double wall = M_PI * d * 10, caps = 2 * M_PI * d * d / 4;
    return {name, d, pin(d_text), (kRim * wall + kDisc * caps) / (wall + caps), kDisc};
}
// The holed block with an octagonal hole.
Body hole_body(const char* name, const char* d_text, double d) {
    const double disc = M_PI * d * d / 4, wall = M_PI * d * 10, faces = 2200 - 2 * disc;
    return {name, d, holed(d_text), (2200 - 2 * kDisc * disc + kRim * wall) / (faces + wall),
            (6000 - kDisc * disc * 10) / (6000 - disc * 10)};
}

// The bodies of the table, the cases (a body, a size, element types) and
// whether a case is one of the ordinary ones, which must mesh.
const Body* body_named(const std::string& name) {
    // The sphere's polyhedron: rings at 45 degree steps of latitude, eight
    // nodes each (0.876 of the area, 0.768 of the volume); the torus's,
    // eight tubes of eight sides (0.914, 0.811); the cone's, an octagonal
    // pyramid (0.936, 0.900).
    static const Body bodies[] = {pin_body("pin 2", "2", 2),
                                  pin_body("pin 3", "3", 3),
                                  pin_body("pin 6", "6", 6),
                                  pin_body("pin 10", "10", 10),
                                  hole_body("hole 1", "1", 1),
                                  hole_body("hole 2", "2", 2),
                                  hole_body("hole 8", "8", 8),
                                  {"sphere 20", 20, sphere, 0.8764, 0.7684},
                                  {"cone 10", 10, cone, 0.9355, 0.9003},
                                  {"torus 6/2", 4, torus, 0.9138, 0.8105}};
    for (const Body& b : bodies)
        if (name == b.name) return &b;
    return nullptr;
}
struct Case {
    const char* body;
    double size;
    bool ordinary;
    bool tets = true;  // filled with tetrahedra too (the block at size 2 in thousands: shells only)
};
// Each body at a size about the diameter of its round feature and well
// above it (a pin of 2 also between), and four ordinary cases.
const Case kCases[] = {
    {"pin 10", 2, true},     {"hole 8", 2, true, false}, {"sphere 20", 4, true},    {"pin 6", 2, true},
    {"pin 2", 2, false},     {"pin 2", 4, false},        {"pin 2", 8, false},       {"pin 3", 3, false},
    {"pin 3", 12, false},    {"pin 6", 4, false},        {"pin 6", 20, false},      {"hole 1", 2, false, false},
    {"hole 1", 8, false},    {"hole 2", 2, false, false}, {"hole 2", 8, false},     {"hole 8", 8, false},
    {"hole 8", 30, false},   {"sphere 20", 15, false},   {"sphere 20", 30, false},  {"sphere 20", 100, false},
    {"cone 10", 10, false},  {"cone 10", 30, false},     {"torus 6/2", 4, false},   {"torus 6/2", 16, false},
};

}  // namespace

// Meshes every case in the element types given: refused (but for 3-node
// triangles, 4-node tetrahedra and the ordinary cases, which are made), or
// sound.
void SfMeshCoarseTest::check_cases(const std::vector<Kind>& kinds) {
    int made = 0, refused = 0;
    for (const Case& c : kCases) {
        const Body* b = body_named(c.body);
        ASSERT_NE(nullptr, b) << c.body;
        for (Kind k : kinds) {
            if (solid(k) && !c.tets) continue;
            const std::string at = std::string(c.body) + " " + kKindNames[k] + " at " + std::to_string(c.size);
            ASSERT_TRUE(fem_of(*b, "coarse_" + std::to_string(made + refused))) << at;
            zy_tag_t m = NULL_TAG;
            const int rc = mesh(k, c.size, &m);
            if (rc == kUpdateFailure && !c.ordinary && k != tri3 && k != tet4) {
                ++refused;
                int nodes = -1;
                EXPECT_EQ(0, ZY_SF_count_nodes(m, &nodes)) << at;
                EXPECT_EQ(0, nodes) << at << ": a refused mesh keeps no nodes";
                ZY_PART_close_all();
                continue;
            }
            ASSERT_EQ(0, rc) << at;
            ++made;
            const Mesh r = read(m);
            ASSERT_FALSE(r.elements.empty()) << at;
            for (const auto& e : r.elements) ASSERT_EQ(size_t(nodes_of(k)), e.size()) << at;
            const Seen s = look(r, k);
            EXPECT_EQ(0, s.open) << at << ": sides or faces not closed off once each way";
            EXPECT_EQ(0, s.folded) << at << ": folded elements";
            EXPECT_EQ(0, s.inverted) << at << ": elements inverted at a corner";
            int dup = -1;
            zy_tag_t mm = m;
            ASSERT_EQ(0, ZY_SF_check_model_duplicate_nodes(1, &mm, 0, 1e-4, &dup)) << at;
            EXPECT_EQ(0, dup) << at << ": coincident nodes";
            // Between the octagons' polyhedron and the body (a hole's
            // octagon encloses more than the body).
            const double volume = s.volume / volume_;
            EXPECT_GE(volume, std::min(1.0, b->octagon_volume) - 1e-3) << at;
            EXPECT_LE(volume, std::max(1.0, b->octagon_volume) + 1e-3) << at;
            if (!solid(k)) {
                const double area = s.area / area_;
                EXPECT_GE(area, std::min(1.0, b->octagon_area) - 1e-3) << at;
                EXPECT_LE(area, std::max(1.0, b->octagon_area) + 0.02) << at;
            }
            ZY_PART_close_all();
        }
    }
    EXPECT_GT(made, 3 * refused) << "most coarse meshes are made";
}

TEST_F(SfMeshCoarseTest, RoundBodiesAtCoarseSizesMeshInShellsSoundlyOrAreRefused) {
    check_cases({tri3, tri6, quad4, quad8});
}

TEST_F(SfMeshCoarseTest, RoundBodiesAtCoarseSizesFillWithTetrahedraSoundlyOrAreRefused) { check_cases({tet4, tet10}); }

}  // namespace zyt_sf_mesh_coarse_test
