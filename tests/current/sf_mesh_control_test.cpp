// Edge densities and hard points: stored controls of a FEM part that the
// surface mesher honours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "host/part/part.h"
#include "host/sf/recipe.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "zy_curve.h"

namespace zyt_sf_mesh_control_test {

namespace {

using sf_mesh_fixture::take;

constexpr int kInvalidInput = 1765011;
constexpr int kNullTag = 1765043;
constexpr int kNotCae = 1765052;

class SfMeshControlTest : public sf_mesh_fixture::SfBlockTest {
protected:
    // The face of the block at z = 0 (10 x 20) and its edges by length.
    zy_tag_t bottom() {
        for (zy_tag_t f : faces_) {
            double box[6];
            if (ZY_SF_face_ask_bounding_box(f, box) == 0 && box[2] == 0 && box[5] == 0) return f;
        }
        return NULL_TAG;
    }
    zy_tag_t edge_of(zy_tag_t face, double length) {
        int n = 0;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_face_ask_edges(face, &n, &a));
        zy_tag_t found = NULL_TAG;
        for (zy_tag_t e : take(n, a)) {
            double l = 0;
            if (ZY_SF_edge_ask_length(e, &l) == 0 && std::fabs(l - length) < 1e-9) found = e;
        }
        return found;
    }
    // The gaps between a mesh's nodes on a straight edge, in order along it.
    std::vector<double> gaps_along(zy_tag_t mesh, zy_tag_t edge) {
        double box[6];
        EXPECT_EQ(0, ZY_SF_edge_ask_bounding_box(edge, box));
        int n = 0;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_locate_nodes_on_mesh(mesh, &n, &a));
        std::vector<std::vector<double>> points;
        for (zy_tag_t node : take(n, a)) {
            int number = 0;
            double xyz[3];
            EXPECT_EQ(0, ZY_SF_ask_node(node, &number, nullptr, nullptr, xyz));
            bool inside = true;
            for (int k = 0; k < 3; ++k) inside = inside && xyz[k] >= box[k] - 1e-9 && xyz[k] <= box[k + 3] + 1e-9;
            if (inside) points.push_back({xyz[0], xyz[1], xyz[2]});
        }
        std::sort(points.begin(), points.end());
        std::vector<double> gaps;
        for (size_t i = 1; i < points.size(); ++i)
            gaps.push_back(sf_mesh_fixture::distance(points[i - 1].data(), points[i].data()));
        return gaps;
    }
};

}  // namespace

TEST_F(SfMeshControlTest, DensitiesAreHonouredAlongTheirEdges) {
    const zy_tag_t face = bottom();
    ASSERT_NE(NULL_TAG, face);
    struct Case {
        const char* what;
        int element_type;
        double edge_length;
        ZY_SF_edge_density_t density;
        double longest;  // largest gap allowed along the edge
        size_t fewest;   // least number of gaps
        size_t exact;    // the number of gaps, when the density fixes it (0: not)
    } cases[] = {
        {"8 triangles along 10", 0, 10, {1, 0.0, 8}, 1.25, 8, 8},
        {"3 triangles along 10", 0, 10, {1, 0.0, 3}, 10.0 / 3, 3, 3},
        {"1 triangle along 10: the element size still holds", 0, 10, {1, 0.0, 1}, 5, 2, 2},
        {"triangles of at most 2 along 20", 0, 20, {0, 2.0, 0}, 2.0, 10, 10},
        {"triangles of at most 1.5 along 20", 0, 20, {0, 1.5, 0}, 1.5, 14, 14},
        {"6 quadrilaterals along 10", 2, 10, {1, 0.0, 6}, 10.0 / 6, 6, 6},
        {"3 quadrilaterals along 10: at least 3", 2, 10, {1, 0.0, 3}, 10.0 / 3, 3, 0},
        {"six-node triangles of at most 1.5 along 20", 1, 20, {0, 1.5, 0}, 0.75, 28, 28},
    };
    for (const Case& c : cases) {
        const zy_tag_t edge = edge_of(face, c.edge_length);
        ASSERT_NE(NULL_TAG, edge) << c.what;
        ASSERT_EQ(0, ZY_SF_set_edge_density(edge, c.density)) << c.what;
        ZY_SF_edge_density_t asked{};
        ASSERT_EQ(0, ZY_SF_ask_edge_density(edge, &asked)) << c.what;
        EXPECT_EQ(c.density.density_type, asked.density_type) << c.what;
        EXPECT_EQ(c.density.size, asked.size) << c.what;
        EXPECT_EQ(c.density.number, asked.number) << c.what;
        ZY_SF_trx_2d_mesh_parms_t p = parms(c.element_type, 5);
        zy_tag_t mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, const_cast<zy_tag_t*>(&face), &mesh)) << c.what;
        const std::vector<double> gaps = gaps_along(mesh, edge);
        EXPECT_GE(gaps.size(), c.fewest) << c.what;
        if (c.exact) { EXPECT_EQ(c.exact, gaps.size()) << c.what; }
        for (double g : gaps) EXPECT_LE(g, c.longest + 1e-9) << c.what;
        double total = 0;
        for (double g : gaps) total += g;
        EXPECT_NEAR(c.edge_length, total, 1e-9) << c.what;
        // Back to the element size for the next case.
        ASSERT_EQ(0, ZY_SF_set_edge_density(edge, {0, 5.0, 0}));
    }
}

TEST_F(SfMeshControlTest, ReplacingADensityMarksTheMeshes) {
    const zy_tag_t face = bottom();
    const zy_tag_t edge = edge_of(face, 10);
    ZY_SF_edge_density_t none{};
    ASSERT_EQ(0, ZY_SF_ask_edge_density(edge, &none));
    EXPECT_EQ(5, none.density_type);
    EXPECT_EQ(0.0, none.size);
    EXPECT_EQ(0, none.number);
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG, elsewhere = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, const_cast<zy_tag_t*>(&face), &mesh));
    // A mesh on a face away from the edge: the top face (z = 30).
    zy_tag_t top = NULL_TAG;
    for (zy_tag_t f : faces_) {
        double box[6];
        ASSERT_EQ(0, ZY_SF_face_ask_bounding_box(f, box));
        if (box[2] == 30) top = f;
    }
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &top, &elsewhere));
    ASSERT_EQ(0, ZY_SF_set_edge_density(edge, {1, 0.0, 4}));
    EXPECT_TRUE(SF_TEST_is_update_pending(mesh));
    EXPECT_FALSE(SF_TEST_is_update_pending(elsewhere));
    ASSERT_EQ(0, ZY_SF_set_edge_density(edge, {0, 1.0, 0}));
    ZY_SF_edge_density_t asked{};
    ASSERT_EQ(0, ZY_SF_ask_edge_density(edge, &asked));
    EXPECT_EQ(0, asked.density_type);
    EXPECT_EQ(1.0, asked.size);
    // The old density went: the new size is what the mesher follows.
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, const_cast<zy_tag_t*>(&face), &again));
    const std::vector<double> gaps = gaps_along(again, edge);
    EXPECT_GE(gaps.size(), 10u);
}

TEST_F(SfMeshControlTest, DensityRefusals) {
    const zy_tag_t edge = edge_of(bottom(), 10);
    struct Case {
        const char* what;
        zy_tag_t edge;
        ZY_SF_edge_density_t density;
        int code;
    } cases[] = {
        {"type 2", edge, {2, 1.0, 1}, ZY_ERR_ARG_1},
        {"type -1", edge, {-1, 1.0, 1}, ZY_ERR_ARG_1},
        {"size 0", edge, {0, 0.0, 0}, kInvalidInput},
        {"a NaN size", edge, {0, std::nan(""), 0}, kInvalidInput},
        {"number 0", edge, {1, 0.0, 0}, kInvalidInput},
        {"no edge", NULL_TAG, {0, 1.0, 0}, kNullTag},
        {"a face", bottom(), {0, 1.0, 0}, kNotCae},
        {"a body", body_, {0, 1.0, 0}, kNotCae},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, ZY_SF_set_edge_density(c.edge, c.density)) << c.what;
    ZY_SF_edge_density_t asked{};
    ASSERT_EQ(0, ZY_SF_ask_edge_density(edge, &asked));
    EXPECT_EQ(5, asked.density_type) << "nothing kept";
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_ask_edge_density(edge, nullptr));
    EXPECT_EQ(kNotCae, ZY_SF_ask_edge_density(body_, &asked));
    EXPECT_EQ(fem_, CONTEXT_ask_work_part());
}

// Hard points: a node at each point on the faces meshed (on the edge when
// the point lies on one), the mesh still closed and exact; a point off the
// faces is skipped.
TEST_F(SfMeshControlTest, HardPointsGetNodesAndKnowTheirParents) {
    const zy_tag_t face = bottom();
    const double on_face[3] = {3.3, 7.7, 0}, on_edge[3] = {5.5, 0, 0}, off[3] = {100, 100, 100};
    zy_tag_t points[3];
    ASSERT_EQ(0, ZY_CURVE_create_point(on_face, &points[0]));
    ASSERT_EQ(0, ZY_CURVE_create_point(on_edge, &points[1]));
    ASSERT_EQ(0, ZY_CURVE_create_point(off, &points[2]));
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh_with_hdpts(&p, int(faces_.size()), faces_.data(), 3, points, &mesh));
    const Read r = read(mesh);
    EXPECT_NEAR(2 * (200 + 300 + 600), area(r, 3), 1e-6);
    std::map<std::pair<zy_tag_t, zy_tag_t>, int> sides;
    for (const auto& e : r.elements)
        for (int k = 0; k < 3; ++k) ++sides[{e[k], e[(k + 1) % 3]}];
    for (const auto& s : sides) EXPECT_EQ(1u, sides.count({s.first.second, s.first.first})) << "closed";
    auto node_at = [&](const double* xyz) {
        for (const auto& n : r.nodes)
            if (sf_mesh_fixture::distance(n.second.data(), xyz) < 1e-9) return n.first;
        return NULL_TAG;
    };
    const zy_tag_t face_node = node_at(on_face), edge_node = node_at(on_edge);
    ASSERT_NE(NULL_TAG, face_node);
    ASSERT_NE(NULL_TAG, edge_node);
    int n = 0;
    zy_tag_t* a = nullptr;
    int* classes = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_node_pgeoms(edge_node, &n, &a, &classes));
    ASSERT_EQ(1, n);
    EXPECT_EQ(6, classes[0]) << "the node lies on the edge";
    const zy_tag_t edge = a[0];
    ZY_free(a);
    ZY_free(classes);
    ASSERT_EQ(0, ZY_SF_locate_hpt_mg_parents(points[0], &n, &a));
    EXPECT_EQ(std::vector<zy_tag_t>{face}, take(n, a));
    ASSERT_EQ(0, ZY_SF_locate_hpt_mg_parents(points[1], &n, &a));
    EXPECT_EQ(std::vector<zy_tag_t>{edge}, take(n, a));
    ASSERT_EQ(0, ZY_SF_locate_hpt_mg_parents(points[2], &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a);
    // The mesh's geometry by usage: meshed faces, hard points' parents.
    ASSERT_EQ(0, ZY_SF_ask_geom_data(mesh, 2, &n, &a));
    EXPECT_EQ((std::vector<zy_tag_t>{face, edge}), take(n, a));
    ASSERT_EQ(0, ZY_SF_ask_geom_data(mesh, 1, &n, &a));
    EXPECT_EQ(faces_, take(n, a));
    ASSERT_EQ(0, ZY_SF_ask_geom_data(mesh, 3, &n, &a));
    EXPECT_EQ(0, n) << "no source face";
    ASSERT_EQ(0, ZY_SF_ask_geom_data(mesh, 7, &n, &a));
    EXPECT_EQ(faces_.size() + 1, size_t(n)) << "all of it, each once";
    ZY_free(a);
    // Asked from another work part: nothing found.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    n = 5;
    ASSERT_EQ(0, ZY_SF_ask_geom_data(mesh, 1, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a);
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    EXPECT_EQ(kNullTag, ZY_SF_locate_hpt_mg_parents(NULL_TAG, &n, &a));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SF_locate_hpt_mg_parents(points[0], &n, nullptr));
}

}  // namespace zyt_sf_mesh_control_test

namespace zyt_sf_mesh_control_test {

// Every node of a mesh of the whole block lies on the geometry it names
// (a corner node on the edges of its own vertex), for every element kind.
TEST_F(SfMeshControlTest, NodesLieOnTheirGeometry) {
    for (int type : {0, 2, 3}) {
        ZY_SF_trx_2d_mesh_parms_t p = parms(type, 5);
        zy_tag_t mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, int(faces_.size()), faces_.data(), &mesh));
        int n = 0;
        zy_tag_t* a = nullptr;
        ASSERT_EQ(0, ZY_SF_locate_nodes_on_mesh(mesh, &n, &a));
        for (zy_tag_t node : take(n, a)) {
            int number = 0, count = 0;
            double xyz[3];
            ASSERT_EQ(0, ZY_SF_ask_node(node, &number, nullptr, nullptr, xyz));
            zy_tag_t* geometry = nullptr;
            ASSERT_EQ(0, ZY_SF_ask_node_pgeoms(node, &count, &geometry, nullptr));
            for (zy_tag_t g : take(count, geometry)) {
                double closest[3], distance = -1;
                ASSERT_EQ(0, ZY_SF_ask_closest_point(xyz, g, closest, &distance));
                EXPECT_LT(distance, 1e-9) << "type " << type << " node " << number;
            }
        }
    }
}

}  // namespace zyt_sf_mesh_control_test
