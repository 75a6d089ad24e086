// Faceted models built by hand: two triangles that share an edge, their
// neighbours as set and as rebuilt, degenerate facets, vertices moved,
// facets deleted, a mesh read through readers against the same facets
// added one by one, readers that fail, undo, single precision, and a model
// saved and opened again.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "host/update/update.h"
#include "part_fixture.h"
#include "zy_facet.h"
#include "zy_undo.h"

namespace zyt_facet_build_test {

namespace {

using Pt = std::array<double, 3>;

class FacetBuild : public NewPartTest {
protected:
    zy_tag_t model() {
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_FACET_create_model(NULL_TAG, &m));
        return m;
    }
    int add(zy_tag_t m, std::vector<Pt> pts, const int* hints = nullptr, int* facet_out = nullptr) {
        int facet = -7;
        const int rc = ZY_FACET_add_facet_to_model(m, int(pts.size()), reinterpret_cast<const double(*)[3]>(pts.data()),
                                                   nullptr, hints, &facet);
        if (facet_out) *facet_out = facet;
        return rc == 0 ? facet : -1000 - rc % 1000;
    }
    int count(zy_tag_t m) {
        int n = -1;
        EXPECT_EQ(0, ZY_FACET_ask_n_facets_in_model(m, &n));
        return n;
    }
    std::pair<int, int> across(zy_tag_t m, int facet, int edge) {
        int adj = -5, there = -5;
        EXPECT_EQ(0, ZY_FACET_ask_adjacent_facet(m, facet, edge, &adj, &there));
        return {adj, adj < 0 ? -1 : there};
    }
    std::vector<Pt> vertices(zy_tag_t m, int facet) {
        double v[8][3];
        int n = 0;
        EXPECT_EQ(0, ZY_FACET_ask_vertices_of_facet(m, facet, &n, v));
        std::vector<Pt> out;
        for (int k = 0; k < n; ++k) out.push_back({v[k][0], v[k][1], v[k][2]});
        return out;
    }
    // Every facet's points, in id order.
    std::vector<std::vector<Pt>> all(zy_tag_t m) {
        std::vector<std::vector<Pt>> out;
        for (int f = -1; ZY_FACET_cycle_facets(m, &f) == 0 && f != -1;) out.push_back(vertices(m, f));
        return out;
    }
};

const std::vector<Pt> kFirst = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
const std::vector<Pt> kSecond = {{{1, 0, 0}}, {{1, 1, 0}}, {{0, 1, 0}}};

}  // namespace

TEST_F(FacetBuild, TwoTrianglesBecomeNeighboursWhenRebuilt) {
    const zy_tag_t m = model();
    zy_tag_t solid = 5;
    ASSERT_EQ(0, ZY_FACET_ask_solid_of_model(m, &solid));
    EXPECT_EQ(NULL_TAG, solid) << "a model built by hand has no solid";
    ASSERT_EQ(0, add(m, kFirst));
    ASSERT_EQ(1, add(m, kSecond));
    // Built without hints: no neighbours yet, though the vertices are shared.
    EXPECT_EQ(-1, across(m, 0, 1).first);
    int sense = -1, edge = -1;
    const double a[3] = {1, 0, 0}, b[3] = {0, 1, 0};
    ASSERT_EQ(0, ZY_FACET_find_edge_in_facet(m, 1, b, a, &sense, &edge));
    EXPECT_EQ(2, edge);
    ASSERT_EQ(0, ZY_FACET_rebuild_adjacencies(m));
    EXPECT_EQ(std::make_pair(1, 2), across(m, 0, 1));
    EXPECT_EQ(std::make_pair(0, 1), across(m, 1, 2));
    EXPECT_EQ(-1, across(m, 0, 0).first) << "a boundary edge";
    ASSERT_EQ(0, ZY_FACET_model_edits_done(m));
    EXPECT_EQ(2, count(m));
}

TEST_F(FacetBuild, HintsAndSetNeighboursStandUntilRebuilt) {
    const zy_tag_t m = model();
    ASSERT_EQ(0, add(m, kFirst));
    const int hints[3] = {-1, -1, 0};
    ASSERT_EQ(1, add(m, kSecond, hints));
    EXPECT_EQ(std::make_pair(0, 1), across(m, 1, 2)) << "the hint, its edge found by the shared vertices";
    const int bad[3] = {-1, 9, -1};
    int facet = 0;
    EXPECT_EQ(-1002, add(m, {{{5, 5, 0}}, {{6, 5, 0}}, {{5, 6, 0}}}, bad, &facet)) << "a hint naming no facet";
    EXPECT_EQ(2, count(m));
    // A neighbour set against the geometry stands until a rebuild.
    ASSERT_EQ(0, ZY_FACET_set_adjacent_facet(m, 0, 0, 1));
    EXPECT_EQ(1, across(m, 0, 0).first);
    EXPECT_EQ(1165004, ZY_FACET_set_adjacent_facet(m, 0, 3, 1));
    EXPECT_EQ(1165002, ZY_FACET_set_adjacent_facet(m, 0, 0, 7));
    EXPECT_EQ(1165002, ZY_FACET_set_adjacent_facet(m, 0, 0, 0)) << "a facet is not its own neighbour";
    ASSERT_EQ(0, ZY_FACET_rebuild_adjacencies(m));
    EXPECT_EQ(-1, across(m, 0, 0).first);
    EXPECT_EQ(1, across(m, 0, 1).first);
}

TEST_F(FacetBuild, DegenerateFacetsAreRefusedAndAddNothing) {
    const zy_tag_t m = model();
    ASSERT_EQ(0, add(m, kFirst));
    struct Row {
        const char* what;
        std::vector<Pt> pts;
        int code;
    };
    const Row rows[] = {
        {"neighbours equal", {{{0, 0, 0}}, {{0, 0, 0}}, {{2, 1, 0}}}, 1165019},
        {"last equals first", {{{3, 0, 0}}, {{4, 0, 0}}, {{3, 0, 0}}}, 1165019},
        {"within the lookup tolerance of an existing vertex", {{{1, 0, 0}}, {{1 + 1e-9, 0, 0}}, {{2, 2, 0}}}, 1165019},
        {"two vertices", {{{0, 0, 0}}, {{1, 1, 1}}}, 1165009},
        {"a coordinate not finite", {{{0, 0, 0}}, {{NAN, 1, 1}}, {{1, 2, 3}}}, 1105006},
    };
    for (const Row& r : rows) {
        int facet = 3;
        const int rc = ZY_FACET_add_facet_to_model(m, int(r.pts.size()), reinterpret_cast<const double(*)[3]>(r.pts.data()),
                                                   nullptr, nullptr, &facet);
        EXPECT_EQ(r.code, rc) << r.what;
        if (r.code == 1165019) {
            EXPECT_EQ(-1, facet) << r.what;
        }
        EXPECT_EQ(1, count(m)) << r.what;
    }
    // Equal points that are not neighbours are the caller's business.
    EXPECT_EQ(1, add(m, {{{5, 0, 0}}, {{6, 0, 0}}, {{5, 0, 0}}, {{5, 1, 0}}}));
}

TEST_F(FacetBuild, VerticesMoveFacetsGoAndUndoBringsThemBack) {
    const zy_tag_t m = model();
    ASSERT_EQ(0, add(m, kFirst));
    ASSERT_EQ(1, add(m, kSecond));
    const double to[3] = {2, 0, 0};
    ASSERT_EQ(0, ZY_FACET_set_vertex_of_facet(m, 0, 1, to));
    EXPECT_EQ(2.0, to[0]) << "the caller's array is left as given";
    EXPECT_EQ((Pt{2, 0, 0}), vertices(m, 1)[0]) << "the shared vertex moved in both facets";
    EXPECT_EQ(1165003, ZY_FACET_set_vertex_of_facet(m, 0, 3, to));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "facets", &mark));
    ASSERT_EQ(0, ZY_FACET_del_facet_from_model(m, 0));
    EXPECT_EQ(1, count(m));
    EXPECT_EQ(1165002, ZY_FACET_del_facet_from_model(m, 0)) << "its slot is empty";
    int first = -1;
    ASSERT_EQ(0, ZY_FACET_cycle_facets(m, &first));
    EXPECT_EQ(1, first) << "the other facet keeps its id";
    ASSERT_EQ(0, ZY_FACET_delete_all_facets_from_model(m));
    EXPECT_EQ(0, count(m));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(2, count(m));
    EXPECT_EQ((Pt{2, 0, 0}), vertices(m, 0)[1]);
}

namespace {
// A mesh for the readers: the unit square's two triangles, vertices as
// floats, the second triangle's first corner with its own normal.
struct Mesh {
    std::vector<float> xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    std::vector<float> normals = {0, 0, 2};
    std::vector<int> tri = {0, 1, 2, 1, 3, 2};
    std::vector<int> nrm = {-1, -1, -1, 0, -1, -1};
    int bad_index = -1;  // a triangle entry replaced by this when >= 0
    bool throw_in_triangles = false;
    int over = 0;  // added to the vertex reader's result
};
int read_xyz(void* data, int capacity, float* out, void*) {
    auto* m = static_cast<Mesh*>(data);
    if (capacity < int(m->xyz.size())) return -1;
    std::copy(m->xyz.begin(), m->xyz.end(), out);
    return int(m->xyz.size() / 3) + m->over;
}
int read_normals(void* data, int capacity, float* out, void*) {
    auto* m = static_cast<Mesh*>(data);
    if (capacity < int(m->normals.size())) return -1;
    std::copy(m->normals.begin(), m->normals.end(), out);
    return int(m->normals.size() / 3);
}
int read_triangles(void* data, int capacity, int* vertex, int* normal, void* user) {
    auto* m = static_cast<Mesh*>(data);
    if (m->throw_in_triangles) throw std::runtime_error("reader");
    if (capacity < int(m->tri.size()) || user != &m->tri) return -1;
    std::copy(m->tri.begin(), m->tri.end(), vertex);
    std::copy(m->nrm.begin(), m->nrm.end(), normal);
    if (m->bad_index >= 0) vertex[4] = m->bad_index;
    return int(m->tri.size() / 3);
}
}  // namespace

TEST_F(FacetBuild, AMeshReadThroughReadersEqualsTheSameFacetsAddedOneByOne) {
    Mesh mesh;
    const zy_tag_t read = model(), added = model();
    ASSERT_EQ(0, ZY_FACET_add_facets_from_mesh_definition(read, 4, 1, 2, &mesh, &mesh.tri, read_xyz, read_normals,
                                                          read_triangles));
    ASSERT_EQ(0, add(added, kFirst));
    ASSERT_EQ(1, add(added, kSecond));
    ASSERT_EQ(0, ZY_FACET_rebuild_adjacencies(added));
    EXPECT_EQ(all(added), all(read));
    EXPECT_EQ(across(added, 0, 1), across(read, 0, 1));
    double n[3][3];
    int k = 0;
    ASSERT_EQ(0, ZY_FACET_ask_normals_of_facet(read, 1, &k, n));
    EXPECT_EQ(1.0, n[0][2]) << "the reader's normal, made a unit vector";
    // Failing readers: each its code, nothing added.
    struct Row {
        const char* what;
        void (*spoil)(Mesh&);
        int code;
    };
    const Row rows[] = {
        {"an index out of range", [](Mesh& m) { m.bad_index = 4; }, 1165003},
        {"a reader that throws", [](Mesh& m) { m.throw_in_triangles = true; }, 1165009},
        {"a count above the capacity", [](Mesh& m) { m.over = 1; }, 1165009},
        {"a normal of no length", [](Mesh& m) { m.normals = {0, 0, 0}; }, 875143},
        {"a triangle with a vertex twice", [](Mesh& m) { m.tri[1] = 0; }, 1165019},
    };
    for (const Row& r : rows) {
        Mesh bad;
        r.spoil(bad);
        EXPECT_EQ(r.code, ZY_FACET_add_facets_from_mesh_definition(read, 4, 1, 2, &bad, &bad.tri, read_xyz,
                                                                     read_normals, read_triangles))
            << r.what;
        EXPECT_EQ(2, count(read)) << r.what;
    }
    EXPECT_EQ(1165009, ZY_FACET_add_facets_from_mesh_definition(read, -1, 0, 2, &mesh, &mesh.tri, read_xyz, nullptr,
                                                                  read_triangles));
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_FACET_add_facets_from_mesh_definition(read, 4, 1, 2, &mesh, &mesh.tri, read_xyz, nullptr,
                                                                       read_triangles))
        << "normals to read and no reader";
}

TEST_F(FacetBuild, SinglePrecisionFollowsTheCurrentParameters) {
    ZY_FACET_parameters_s p;
    p.version = -2;
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&p));
    p.number_storage = 2;
    ASSERT_EQ(0, ZY_FACET_set_default_parameters(&p));
    const zy_tag_t m = model();
    ASSERT_EQ(0, add(m, {{{0.1, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}));
    EXPECT_EQ(double(0.1f), vertices(m, 0)[0][0]);
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_FACET_create_model_with_estimates(NULL_TAG, 10, 10, &d));
    ASSERT_EQ(0, add(d, {{{0.1, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}));
    EXPECT_EQ(0.1, vertices(d, 0)[0][0]) << "with estimates: double precision";
    EXPECT_EQ(1105004, ZY_FACET_create_model(0xFFFFFF, &d)) << "an owner that is no object";
}

TEST_F(FacetBuild, ABuiltModelSurvivesSaveAndOpen) {
    const zy_tag_t m = model();
    ASSERT_EQ(0, add(m, kFirst));
    ASSERT_EQ(1, add(m, kSecond));
    ASSERT_EQ(0, ZY_FACET_set_adjacent_facet(m, 0, 0, 1));  // against the geometry
    const auto before = all(m);
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> models = objects_of_type(139);
    ASSERT_EQ(1u, models.size());
    EXPECT_EQ(before, all(models[0]));
    EXPECT_EQ(1, across(models[0], 0, 0).first) << "the neighbour set is kept";
    EXPECT_EQ(-1, across(models[0], 0, 1).first);
    ASSERT_EQ(0, ZY_FACET_rebuild_adjacencies(models[0]));
    EXPECT_EQ(1, across(models[0], 0, 1).first);
}

}  // namespace zyt_facet_build_test
