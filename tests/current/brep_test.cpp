// B-rep records: a block and a cylinder read as trees with their geometry
// and made into bodies again, a tree the test builds by hand, validation
// states, healing a gap, the user data a release hands back, and save and
// reopen of a made body.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "part_fixture.h"
#include "topology.h"
#include "zy_brep.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"

namespace zyt_brep_test {

namespace {

// The nodes under a root, each once, by class.
void collect(ZY_BREP_topology_s* n, std::set<ZY_BREP_topology_s*>* seen) {
    if (!n || !seen->insert(n).second) return;
    for (int i = 0; i < n->num_children; ++i) collect(n->children[i], seen);
}
std::map<int, int> count_by_class(ZY_BREP_topology_s* root) {
    std::set<ZY_BREP_topology_s*> seen;
    collect(root, &seen);
    std::map<int, int> out;
    for (ZY_BREP_topology_s* n : seen) ++out[n->topo_class];
    return out;
}
std::vector<ZY_BREP_topology_s*> of_class(ZY_BREP_topology_s* root, int cls) {
    std::set<ZY_BREP_topology_s*> seen;
    collect(root, &seen);
    std::vector<ZY_BREP_topology_s*> out;
    for (ZY_BREP_topology_s* n : seen)
        if (n->topo_class == cls) out.push_back(n);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->identifier < b->identifier; });
    return out;
}

double volume(zy_tag_t body) {
    double props[47] = {}, stats[13] = {}, acc[11] = {0.99};
    EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, acc, props, stats));
    return props[1];
}

// A tree the caller builds: an axis-aligned box from its corners, each
// face a quadrilateral of corner numbers, counter-clockwise seen from
// outside, in shells of the caller's choice; edges straight (no geometry),
// vertices and faces with geometry attached by the host.
struct HandTree {
    std::deque<ZY_BREP_topology_s> nodes;
    std::deque<std::vector<ZY_BREP_topology_s*>> arrays;
    std::vector<ZY_BREP_topology_s*> vertices;
    std::map<std::pair<int, int>, ZY_BREP_topology_s*> edges;
    ZY_BREP_topology_s* root = nullptr;
    int next = 1;

    ZY_BREP_topology_s* node(int cls, std::vector<ZY_BREP_topology_s*> children,
                             ZY_BREP_orientation_t o = ZY_BREP_ORIENTATION_NONE) {
        nodes.emplace_back();
        ZY_BREP_topology_s* n = &nodes.back();
        *n = ZY_BREP_topology_s{};
        n->topo_class = static_cast<ZY_BREP_topology_class_t>(cls);
        n->orientation = o;
        n->identifier = next++;
        arrays.push_back(std::move(children));
        n->num_children = static_cast<int>(arrays.back().size());
        n->children = arrays.back().empty() ? nullptr : arrays.back().data();
        return n;
    }
    int vertex(const std::array<double, 3>& p) {
        ZY_BREP_topology_s* v = node(ZY_BREP_CLASS_VERTEX, {});
        ZY_BREP_geometry_s g = {};
        g.kind = ZY_BREP_GEOM_POINT;
        std::copy(p.begin(), p.end(), g.origin);
        int n = 0;
        EXPECT_EQ(0, ZY_BREP_attach_geometry(v, &g, ZY_BREP_ORIENTATION_FORWARD, nullptr, &n, nullptr));
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }
    ZY_BREP_topology_s* fin(int a, int b) {
        const auto key = std::minmax(a, b);
        ZY_BREP_topology_s*& e = edges[key];
        if (!e) e = node(ZY_BREP_CLASS_EDGE, {vertices[key.first], vertices[key.second]});
        return node(ZY_BREP_CLASS_FIN, {e}, a < b ? ZY_BREP_ORIENTATION_FORWARD : ZY_BREP_ORIENTATION_REVERSED);
    }
    // A planar face through corners q (counter-clockwise seen from outside).
    ZY_BREP_topology_s* face(const std::array<int, 4>& q, const std::vector<std::array<double, 3>>& pts) {
        std::vector<ZY_BREP_topology_s*> fins;
        for (int k = 0; k < 4; ++k) fins.push_back(fin(q[k], q[(k + 1) % 4]));
        ZY_BREP_topology_s* loop = node(ZY_BREP_CLASS_LOOP, fins);
        ZY_BREP_topology_s* f = node(ZY_BREP_CLASS_FACE, {loop}, ZY_BREP_ORIENTATION_FORWARD);
        const auto &a = pts[q[0]], &b = pts[q[1]], &c = pts[q[3]];
        double u[3], v[3], n[3];
        for (int i = 0; i < 3; ++i) {
            u[i] = b[i] - a[i];
            v[i] = c[i] - a[i];
        }
        n[0] = u[1] * v[2] - u[2] * v[1];
        n[1] = u[2] * v[0] - u[0] * v[2];
        n[2] = u[0] * v[1] - u[1] * v[0];
        const double ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        ZY_BREP_geometry_s g = {};
        g.kind = ZY_BREP_GEOM_PLANE;
        for (int i = 0; i < 3; ++i) {
            g.origin[i] = a[i];
            g.axis[i] = n[i] / ln;
            g.ref_direction[i] = u[i] / lu;
        }
        int count = 0;
        EXPECT_EQ(0, ZY_BREP_attach_geometry(f, &g, ZY_BREP_ORIENTATION_FORWARD, nullptr, &count, nullptr));
        return f;
    }
    // The caller's part: the host's geometry on each of its nodes given
    // back, whatever became of the tree.
    ~HandTree() {
        if (!ZY_is_initialized()) return;
        for (ZY_BREP_topology_s& n : nodes) ZY_BREP_delete_geometry(&n);
    }
};

// Corners of a box of side `s`: i = x + 2y + 4z.
std::vector<std::array<double, 3>> box_corners(double s, double top_lift = 0) {
    std::vector<std::array<double, 3>> p;
    for (int i = 0; i < 8; ++i) p.push_back({(i & 1) * s, ((i >> 1) & 1) * s, ((i >> 2) & 1) * s + (i >= 4 ? top_lift : 0)});
    return p;
}
const std::array<std::array<int, 4>, 6> kBoxFaces = {{
    {0, 2, 3, 1},  // bottom
    {4, 5, 7, 6},  // top
    {0, 1, 5, 4},  // y = 0
    {2, 6, 7, 3},  // y = s
    {0, 4, 6, 2},  // x = 0
    {1, 3, 7, 5},  // x = s
}};

// A box of side s built by hand as one closed shell.
void hand_box(HandTree* t, double s) {
    const auto p = box_corners(s);
    for (const auto& c : p) t->vertex(c);
    std::vector<ZY_BREP_topology_s*> faces;
    for (const auto& q : kBoxFaces) faces.push_back(t->face(q, p));
    t->root = t->node(ZY_BREP_CLASS_BODY, {t->node(ZY_BREP_CLASS_SHELL, faces)});
}

class BrepTest : public NewPartTest {
protected:
    zy_tag_t block(const char* side = "10") {
        double corner[3] = {0, 0, 0};
        char* e[3] = {const_cast<char*>(side), const_cast<char*>(side), const_cast<char*>(side)};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, e, &f));
        return body_of(f);
    }
    zy_tag_t cylinder(zy_tag_t target = NULL_TAG, const char* height = "20", const char* diameter = "6") {
        double origin[3] = {5, 5, -1}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(target ? ZY_SIGN_SUBTRACT : ZY_SIGN_NONE, target, origin,
                                             const_cast<char*>(height), const_cast<char*>(diameter), dir, &f));
        return target ? target : body_of(f);
    }
    ZY_BREP_topology_s* read(zy_tag_t body, int bits = ZY_BREP_READ_GEOMETRY) {
        ZY_BREP_options_s o = {0, bits};
        ZY_BREP_topology_s* t = nullptr;
        int n = -1;
        ZY_BREP_state_s* s = nullptr;
        EXPECT_EQ(0, ZY_BREP_ask_topology(body, &o, &t, &n, &s));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, s);
        return t;
    }
    zy_tag_t make(ZY_BREP_topology_s* t) {
        zy_tag_t b = NULL_TAG;
        int n = -1;
        ZY_BREP_state_s* s = nullptr;
        EXPECT_EQ(0, ZY_BREP_make_body(t, &b, &n, &s));
        EXPECT_EQ(0, n);
        for (int i = 0; i < n; ++i) ADD_FAILURE() << "state " << s[i].value_1 << " of node " << s[i].value_2;
        ZY_free(s);
        return b;
    }
    // The states a validation gives, freed.
    std::vector<ZY_BREP_state_s> validate(const ZY_BREP_topology_s* t, int* rc) {
        int n = 0;
        ZY_BREP_state_s* s = nullptr;
        *rc = ZY_BREP_validate_topology(t, &n, &s);
        std::vector<ZY_BREP_state_s> out(s, s + n);
        ZY_free(s);
        return out;
    }
};

TEST_F(BrepTest, BlockReadsAsTreeWithItsTagsAndPlanesAndIsMadeAgain) {
    const zy_tag_t body = block();
    ZY_BREP_topology_s* t = read(body);
    ASSERT_NE(nullptr, t);
    const std::map<int, int> want = {{ZY_BREP_CLASS_BODY, 1}, {ZY_BREP_CLASS_SHELL, 1}, {ZY_BREP_CLASS_FACE, 6},
                                     {ZY_BREP_CLASS_LOOP, 6}, {ZY_BREP_CLASS_FIN, 24}, {ZY_BREP_CLASS_EDGE, 12},
                                     {ZY_BREP_CLASS_VERTEX, 8}};
    EXPECT_EQ(want, count_by_class(t));
    EXPECT_EQ(body, t->tag);
    // Faces and edges carry the tags of the body's face and edge objects, and their kernel tags.
    std::set<zy_tag_t> face_tags, edge_tags;
    for (auto* f : of_class(t, ZY_BREP_CLASS_FACE)) {
        face_tags.insert(f->tag);
        EXPECT_NE(0, f->kernel_tag);
        ASSERT_NE(nullptr, f->geometry);
        EXPECT_EQ(ZY_BREP_GEOM_PLANE, f->geometry->kind);
    }
    for (auto* e : of_class(t, ZY_BREP_CLASS_EDGE)) {
        edge_tags.insert(e->tag);
        int convexity = 0, kind = 0;
        ASSERT_EQ(0, ZY_BREP_ask_edge_class(e, &convexity, &kind));
        EXPECT_EQ(1, convexity);
        EXPECT_EQ(ZY_BREP_GEOM_LINE, kind);
    }
    const std::vector<zy_tag_t> fs = faces(body), es = edges(body);
    EXPECT_EQ(std::set<zy_tag_t>(fs.begin(), fs.end()), face_tags);
    EXPECT_EQ(std::set<zy_tag_t>(es.begin(), es.end()), edge_tags);
    ZY_BREP_topo_source_t src = ZY_BREP_SOURCE_CALLER;
    EXPECT_EQ(0, ZY_BREP_ask_topology_source(t, &src));
    EXPECT_EQ(ZY_BREP_SOURCE_BODY, src);
    int rc = -1;
    EXPECT_TRUE(validate(t, &rc).empty());
    EXPECT_EQ(0, rc);

    const zy_tag_t made = make(t);
    ASSERT_NE(NULL_TAG, made);
    EXPECT_NEAR(1000.0, volume(made), 1e-6);
    EXPECT_EQ(0, ZY_BREP_release_topology(t, nullptr));
    // The same with every surface and curve as a B-spline.
    ZY_BREP_topology_s* splines = read(body, ZY_BREP_READ_GEOMETRY | ZY_BREP_READ_BSPLINE);
    ASSERT_NE(nullptr, splines);
    EXPECT_EQ(ZY_BREP_GEOM_BSURFACE, of_class(splines, ZY_BREP_CLASS_FACE)[0]->geometry->kind);
    EXPECT_NEAR(1000.0, volume(make(splines)), 1e-6);
    ZY_BREP_release_topology(splines, nullptr);

    // The made body's faces keep their tags through a later feature: a hole through it.
    const std::vector<zy_tag_t> held = faces(made);
    ASSERT_EQ(6u, held.size());
    cylinder(made);
    const std::vector<zy_tag_t> after = faces(made);
    EXPECT_EQ(7u, after.size());
    for (zy_tag_t f : held) EXPECT_NE(after.end(), std::find(after.begin(), after.end(), f)) << f;
    EXPECT_NEAR(1000.0 - M_PI * 9 * 10, volume(made), 1e-6);
}

TEST_F(BrepTest, CylinderTreeAndGeometryRoundTrip) {
    const zy_tag_t body = cylinder();
    ZY_BREP_topology_s* t = read(body);
    ASSERT_NE(nullptr, t);
    // Seams are no edges: the side has two loops of one circle each.
    EXPECT_EQ(3, count_by_class(t)[ZY_BREP_CLASS_FACE]);
    EXPECT_EQ(2, count_by_class(t)[ZY_BREP_CLASS_EDGE]);
    EXPECT_EQ(4, count_by_class(t)[ZY_BREP_CLASS_LOOP]);
    ZY_BREP_topology_s* side = nullptr;
    for (auto* f : of_class(t, ZY_BREP_CLASS_FACE))
        if (f->geometry->kind == ZY_BREP_GEOM_CYLINDER) side = f;
    ASSERT_NE(nullptr, side);
    EXPECT_DOUBLE_EQ(3.0, side->geometry->radius_1);

    // The single node and the whole map alike.
    ZY_BREP_geometry_s g;
    ZY_BREP_orientation_t o = ZY_BREP_ORIENTATION_NONE;
    ZY_BREP_mapping_s map;
    int n = -1;
    ASSERT_EQ(0, ZY_BREP_ask_geometry(side, nullptr, &map, &g, &o, &n, nullptr));
    EXPECT_EQ(ZY_BREP_GEOM_CYLINDER, g.kind);
    EXPECT_EQ(ZY_BREP_ORIENTATION_FORWARD, o);
    EXPECT_EQ(1 + 2 + 2, map.count);  // the face, its two circles and their vertices
    for (int i = 0; i < map.count; ++i) ZY_BREP_free_geometry_data(&map.geometries[i], nullptr);
    ZY_free(map.nodes);
    ZY_free(map.geometries);
    ZY_free(map.orientations);
    ZY_BREP_free_geometry_data(&g, nullptr);
    // As B-splines.
    ZY_BREP_options_s bs = {0, ZY_BREP_READ_BSPLINE};
    ASSERT_EQ(0, ZY_BREP_ask_geometry(side, &bs, nullptr, &g, &o, &n, nullptr));
    EXPECT_EQ(ZY_BREP_GEOM_BSURFACE, g.kind);
    EXPECT_NE(nullptr, g.poles);
    EXPECT_EQ(0, ZY_BREP_free_geometry_data(&g, nullptr));
    EXPECT_EQ(nullptr, g.poles);

    const zy_tag_t made = make(t);
    EXPECT_NEAR(M_PI * 9 * 20, volume(made), 1e-6);
    ZY_BREP_release_topology(t, nullptr);
    // Read as B-splines.
    ZY_BREP_topology_s* splines = read(body, ZY_BREP_READ_GEOMETRY | ZY_BREP_READ_BSPLINE);
    ASSERT_NE(nullptr, splines);
    for (auto* f : of_class(splines, ZY_BREP_CLASS_FACE)) EXPECT_EQ(ZY_BREP_GEOM_BSURFACE, f->geometry->kind);
    for (auto* e : of_class(splines, ZY_BREP_CLASS_EDGE)) EXPECT_EQ(ZY_BREP_GEOM_BCURVE, e->geometry->kind);
    ZY_BREP_release_topology(splines, nullptr);
    ZY_BREP_topology_s* again = read(made);
    ASSERT_NE(nullptr, again);
    int kinds[3] = {0, 0, 0};
    for (auto* f : of_class(again, ZY_BREP_CLASS_FACE)) {
        if (f->geometry->kind == ZY_BREP_GEOM_CYLINDER) {
            ++kinds[0];
            EXPECT_DOUBLE_EQ(3.0, f->geometry->radius_1);
        }
        if (f->geometry->kind == ZY_BREP_GEOM_PLANE) ++kinds[1];
    }
    EXPECT_EQ(1, kinds[0]);
    EXPECT_EQ(2, kinds[1]);
    ZY_BREP_release_topology(again, nullptr);
}

TEST_F(BrepTest, HandBuiltBoxValidatesAndMakesASolid) {
    HandTree t;
    hand_box(&t, 10);
    int rc = -1;
    EXPECT_TRUE(validate(t.root, &rc).empty());
    EXPECT_EQ(0, rc);
    ZY_BREP_topo_source_t src = ZY_BREP_SOURCE_BODY;
    EXPECT_EQ(0, ZY_BREP_ask_topology_source(t.root, &src));
    EXPECT_EQ(ZY_BREP_SOURCE_CALLER, src);
    const zy_tag_t made = make(t.root);
    int type = 0;
    ASSERT_EQ(0, ZY_MODL_ask_body_type(made, &type));
    EXPECT_EQ(5601, type);
    EXPECT_NEAR(1000.0, volume(made), 1e-6);
}

TEST_F(BrepTest, BrokenTreesGiveStatesNamingTheirNodes) {
    const zy_tag_t body = block();
    ZY_BREP_topology_s* t = read(body);
    ASSERT_NE(nullptr, t);
    ZY_BREP_topology_s* loop = of_class(t, ZY_BREP_CLASS_LOOP)[0];
    // One fin removed: the loop no longer closes.
    ZY_BREP_topology_s* last = loop->children[3];
    loop->num_children = 3;
    int rc = 0;
    std::vector<ZY_BREP_state_s> st = validate(t, &rc);
    EXPECT_EQ(ZY_BREP_ERR_invalid_topology, rc);
    ASSERT_FALSE(st.empty());
    EXPECT_EQ(ZY_BREP_STATE_OPEN_LOOP, st[0].value_1);
    EXPECT_EQ(loop->identifier, st[0].value_2);
    EXPECT_EQ(ZY_BREP_CLASS_LOOP, st[0].value_3);
    // Nothing is made of it.
    zy_tag_t made = 123;
    int n = 0;
    EXPECT_EQ(ZY_BREP_ERR_invalid_topology, ZY_BREP_make_body(t, &made, &n, nullptr));
    EXPECT_EQ(NULL_TAG, made);
    EXPECT_GT(n, 0);
    loop->num_children = 4;
    loop->children[3] = last;
    EXPECT_EQ(0, ZY_BREP_release_topology(t, nullptr));
}

TEST_F(BrepTest, HostileTreesGiveTheirStatesAndNoEndlessWalk) {
    struct Row {
        const char* what;
        int state;
    };
    // Each row spoils a hand-built box in one way.
    const std::vector<std::pair<Row, void (*)(HandTree*)>> rows = {
        {{"a body whose shell is itself", ZY_BREP_STATE_BAD_CHILD},
         [](HandTree* t) { t->root->children[0] = t->root; }},
        {{"a face twice in its shell", ZY_BREP_STATE_SHARED},
         [](HandTree* t) { t->root->children[0]->children[1] = t->root->children[0]->children[0]; }},
        {{"a negative count", ZY_BREP_STATE_BAD_COUNT}, [](HandTree* t) { t->root->children[0]->num_children = -1; }},
        {{"a count without children", ZY_BREP_STATE_BAD_COUNT},
         [](HandTree* t) {
             t->root->children[0]->children = nullptr;
             t->root->children[0]->num_children = 1 << 30;
         }},
        {{"a fin whose edge is its loop", ZY_BREP_STATE_BAD_CHILD},
         [](HandTree* t) {
             ZY_BREP_topology_s* loop = t->root->children[0]->children[0]->children[0];
             loop->children[0]->children[0] = loop;
         }},
        {{"a null child", ZY_BREP_STATE_NULL_NODE},
         [](HandTree* t) { t->root->children[0]->children[2]->children[0]->children[1] = nullptr; }},
        {{"a face without orientation", ZY_BREP_STATE_BAD_ORIENTATION},
         [](HandTree* t) { t->root->children[0]->children[0]->orientation = ZY_BREP_ORIENTATION_NONE; }},
        {{"a fin turned round", ZY_BREP_STATE_OPEN_LOOP},
         [](HandTree* t) {
             ZY_BREP_topology_s* fin = t->root->children[0]->children[0]->children[0]->children[0];
             fin->orientation = fin->orientation == ZY_BREP_ORIENTATION_FORWARD ? ZY_BREP_ORIENTATION_REVERSED
                                                                                 : ZY_BREP_ORIENTATION_FORWARD;
         }},
        {{"a face without its surface", ZY_BREP_STATE_NO_GEOMETRY},
         [](HandTree* t) { ZY_BREP_delete_geometry(t->root->children[0]->children[4]); }},
    };
    for (const auto& [row, spoil] : rows) {
        HandTree t;
        hand_box(&t, 10);
        spoil(&t);
        int rc = 0;
        const std::vector<ZY_BREP_state_s> st = validate(t.root, &rc);
        EXPECT_EQ(ZY_BREP_ERR_invalid_topology, rc) << row.what;
        bool found = false;
        for (const auto& s : st) found = found || s.value_1 == row.state;
        EXPECT_TRUE(found) << row.what;
        zy_tag_t made = NULL_TAG;
        int n = 0;
        EXPECT_EQ(ZY_BREP_ERR_invalid_topology, ZY_BREP_make_body(t.root, &made, &n, nullptr)) << row.what;
        EXPECT_EQ(NULL_TAG, made);
        // The release walks what it can reach, each node once.
        EXPECT_EQ(0, ZY_BREP_release_topology(t.root, nullptr)) << row.what;
    }
}

TEST_F(BrepTest, GeometryThatDoesNotFitIsRefused) {
    HandTree t;
    hand_box(&t, 10);
    ZY_BREP_topology_s* face = t.root->children[0]->children[0];
    ZY_BREP_topology_s* vertex = t.vertices[0];
    ZY_BREP_geometry_s plane = *face->geometry;
    plane.poles = plane.weights = plane.u_knots = plane.v_knots = nullptr;
    ZY_BREP_geometry_s nan = plane;
    nan.origin[1] = NAN;
    ZY_BREP_geometry_s spline = {};
    spline.kind = ZY_BREP_GEOM_BCURVE;
    spline.u_degree = 3;
    spline.u_count = 2;  // fewer poles than the degree needs
    double poles[6] = {0, 0, 0, 1, 1, 1}, knots[6] = {0, 0, 0, 1, 1, 1};
    spline.poles = poles;
    spline.u_knots = knots;
    const struct {
        const char* what;
        ZY_BREP_topology_s* node;
        const ZY_BREP_geometry_s* g;
    } rows[] = {
        {"a plane on a vertex", vertex, &plane},
        {"a value not finite", face, &nan},
        {"a B-spline with too few poles", t.edges.begin()->second, &spline},
    };
    for (const auto& r : rows) {
        ZY_BREP_geometry_s* before = r.node->geometry;
        int n = 0;
        ZY_BREP_state_s* s = nullptr;
        EXPECT_EQ(ZY_BREP_ERR_invalid_geometry,
                  ZY_BREP_attach_geometry(r.node, r.g, ZY_BREP_ORIENTATION_FORWARD, nullptr, &n, &s))
            << r.what;
        ASSERT_EQ(1, n) << r.what;
        EXPECT_EQ(ZY_BREP_STATE_BAD_GEOMETRY, s[0].value_1);
        EXPECT_EQ(r.node->identifier, s[0].value_2);
        ZY_free(s);
        EXPECT_EQ(before, r.node->geometry) << r.what;
    }
    // A vertex moved off its neighbours' plane: the kernel refuses the body.
    ZY_BREP_geometry_s off = *vertex->geometry;
    off.poles = off.weights = off.u_knots = off.v_knots = nullptr;
    off.origin[2] = -3;
    int n = 0;
    ASSERT_EQ(0, ZY_BREP_attach_geometry(vertex, &off, ZY_BREP_ORIENTATION_FORWARD, nullptr, &n, nullptr));
    zy_tag_t made = NULL_TAG;
    ZY_BREP_state_s* s = nullptr;
    EXPECT_EQ(ZY_BREP_ERR_not_made, ZY_BREP_make_body(t.root, &made, &n, &s));
    EXPECT_EQ(NULL_TAG, made);
    ASSERT_EQ(1, n);
    EXPECT_EQ(ZY_BREP_STATE_NOT_MADE, s[0].value_1);
    ZY_free(s);
    EXPECT_TRUE(objects_of_type(70, 0).empty());
}

TEST_F(BrepTest, StatesAreHandedOverAsAskedFor) {
    // (tree broken, states asked for): the count always; the array only when asked and not empty.
    for (bool broken : {false, true})
        for (bool asked : {false, true}) {
            HandTree t;
            hand_box(&t, 10);
            if (broken) t.root->children[0]->children[0]->orientation = ZY_BREP_ORIENTATION_NONE;
            int n = -1;
            ZY_BREP_state_s* s = reinterpret_cast<ZY_BREP_state_s*>(&n);  // must be overwritten
            ZY_BREP_validate_topology(t.root, &n, asked ? &s : nullptr);
            EXPECT_EQ(broken ? 1 : 0, n) << broken << asked;
            if (asked) {
                EXPECT_EQ(broken, s != nullptr) << broken << asked;
                ZY_free(s);
            }
        }
}

TEST_F(BrepTest, HealSewsAGapIntoASolidAndKeepsTheFacesTags) {
    // The top of a box lifted by 0.001 in a shell of its own, on corners of
    // its own: a sheet of two shells.
    HandTree t;
    std::vector<std::array<double, 3>> pts = box_corners(10);
    const auto lifted = box_corners(10, 0.001);
    pts.insert(pts.end(), lifted.begin() + 4, lifted.end());  // 8 to 11: corners 4 to 7 lifted
    for (const auto& c : pts) t.vertex(c);
    std::vector<ZY_BREP_topology_s*> sides;
    for (size_t i = 0; i < kBoxFaces.size(); ++i)
        if (i != 1) sides.push_back(t.face(kBoxFaces[i], pts));
    ZY_BREP_topology_s* top = t.face({8, 9, 11, 10}, pts);
    t.root = t.node(ZY_BREP_CLASS_BODY, {t.node(ZY_BREP_CLASS_SHELL, sides), t.node(ZY_BREP_CLASS_SHELL, {top})});
    const zy_tag_t sheet = make(t.root);
    ASSERT_NE(NULL_TAG, sheet);
    int type = 0;
    ASSERT_EQ(0, ZY_MODL_ask_body_type(sheet, &type));
    EXPECT_EQ(5602, type);
    const std::vector<zy_tag_t> held = faces(sheet);
    ASSERT_EQ(6u, held.size());

    int n = -1;
    ZY_BREP_state_s* s = nullptr;
    ASSERT_EQ(0, ZY_BREP_heal_body(sheet, ZY_BREP_HEAL_SEW | ZY_BREP_HEAL_FIX, 0.01, &n, &s));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, s);
    ASSERT_EQ(0, ZY_MODL_ask_body_type(sheet, &type));
    EXPECT_EQ(5601, type);
    EXPECT_NEAR(1000.05, volume(sheet), 0.05);  // the top lies between 10 and 10.001
    const std::vector<zy_tag_t> after = faces(sheet);
    for (zy_tag_t f : held) EXPECT_NE(after.end(), std::find(after.begin(), after.end(), f)) << f;
}

TEST_F(BrepTest, HealRefusesWhatItCannotHeal) {
    const zy_tag_t body = block();
    const struct {
        const char* what;
        zy_tag_t body;
        int option;
        double tolerance;
        int code;
    } rows[] = {
        {"no body", NULL_TAG, 1, 0.01, ZY_BREP_ERR_no_kernel_body},
        {"the part", part_, 1, 0.01, ZY_BREP_ERR_no_kernel_body},
        {"unknown bits", body, 8, 0.01, ZY_ERR_ARG_2},
        {"tolerance 0", body, 1, 0, ZY_ERR_ARG_3},
        {"tolerance not finite", body, 1, NAN, ZY_ERR_ARG_3},
    };
    for (const auto& r : rows) {
        int n = -1;
        ZY_BREP_state_s* s = reinterpret_cast<ZY_BREP_state_s*>(&n);
        EXPECT_EQ(r.code, ZY_BREP_heal_body(r.body, r.option, r.tolerance, &n, &s)) << r.what;
        EXPECT_EQ(0, n) << r.what;
        EXPECT_EQ(nullptr, s) << r.what;
    }
}

TEST_F(BrepTest, ReleaseHandsEachUserPointerBackOnce) {
    static std::map<void*, int> freed;
    freed.clear();
    const zy_tag_t body = block();
    ZY_BREP_topology_s* t = read(body);
    ASSERT_NE(nullptr, t);
    int a = 0, b = 0, c = 0;
    ZY_BREP_topology_s* edge = of_class(t, ZY_BREP_CLASS_EDGE)[0];  // shared by two fins
    edge->user_data = &a;
    t->user_data = &b;
    of_class(t, ZY_BREP_CLASS_FACE)[0]->geometry->user_data = &c;
    EXPECT_EQ(0, ZY_BREP_release_topology(t, [](void* p) { ++freed[p]; }));
    EXPECT_EQ((std::map<void*, int>{{&a, 1}, {&b, 1}, {&c, 1}}), freed);
}

TEST_F(BrepTest, MadeBodySurvivesSaveAndReopen) {
    HandTree t;
    hand_box(&t, 10);
    const zy_tag_t made = make(t.root);
    ASSERT_NE(NULL_TAG, made);
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, bodies.size());
    EXPECT_NEAR(1000.0, volume(bodies[0]), 1e-6);
    ZY_BREP_topology_s* again = read(bodies[0]);
    EXPECT_EQ(6, count_by_class(again)[ZY_BREP_CLASS_FACE]);
    ZY_BREP_release_topology(again, nullptr);
}

}  // namespace

}  // namespace zyt_brep_test
