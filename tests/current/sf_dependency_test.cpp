// Dependency meshes: a face meshed as a moved copy of another face's mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "host/part/part.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"

namespace zyt_sf_dependency_test {

namespace {

using sf_mesh_fixture::take;

constexpr int kRecipeNotFound = 1765007;
constexpr int kUpdateFailure = 1765010;
constexpr int kInvalidInput = 1765011;
constexpr int kBadMeshData = 1765012;
constexpr int kNullTag = 1765043;

class SfDependencyTest : public sf_mesh_fixture::SfBlockTest {
protected:
    // The face whose box is flat at `value` along axis `k`.
    zy_tag_t face_at(int k, double value) {
        for (zy_tag_t f : faces_) {
            double box[6];
            if (ZY_SF_face_ask_bounding_box(f, box) == 0 && box[k] == value && box[k + 3] == value) return f;
        }
        return NULL_TAG;
    }
    // The edge of a face whose box holds the two points.
    zy_tag_t edge_through(zy_tag_t face, const double a[3], const double b[3]) {
        int n = 0;
        zy_tag_t* edges = nullptr;
        EXPECT_EQ(0, ZY_SF_face_ask_edges(face, &n, &edges));
        zy_tag_t found = NULL_TAG;
        for (zy_tag_t e : take(n, edges)) {
            double box[6];
            EXPECT_EQ(0, ZY_SF_edge_ask_bounding_box(e, box));
            bool in = true;
            for (int k = 0; k < 3; ++k)
                in = in && std::fabs(box[k] - std::min(a[k], b[k])) < 1e-9 && std::fabs(box[k + 3] - std::max(a[k], b[k])) < 1e-9;
            if (in) found = e;
        }
        return found;
    }
    // The corner coordinates of each element (corners first), in order.
    std::vector<std::vector<std::vector<double>>> corners(zy_tag_t mesh, int count) {
        const Read r = read(mesh);
        std::vector<std::vector<std::vector<double>>> out;
        for (const auto& e : r.elements) {
            out.emplace_back();
            for (int k = 0; k < count; ++k) out.back().push_back(r.nodes.at(e[k]));
        }
        return out;
    }
};

// The unit normal of a planar element from its first three corners.
std::vector<double> normal_of(const std::vector<std::vector<double>>& c) {
    const double u[3] = {c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]};
    const double v[3] = {c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]};
    std::vector<double> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& x : n) x /= l;
    return n;
}

}  // namespace

// The source's elements land moved onto the target, element for element,
// facing out of the block.
TEST_F(SfDependencyTest, CopiesLandAtTheirAnalyticPositions) {
    const double y0z0[3] = {0, 0, 0}, y0z30[3] = {0, 0, 30}, y20z0[3] = {10, 20, 0}, y20z30[3] = {10, 20, 30};
    struct Case {
        const char* what;
        int element_type, corners;
        int source_axis;
        double source_at, target_at;
        bool paired;
        // Where a source point lands.
        std::vector<double> (*move)(const std::vector<double>&);
        std::vector<double> target_normal;
    } cases[] = {
        {"triangles moved straight up", 0, 3, 2, 0, 30, false,
         [](const std::vector<double>& p) { return std::vector<double>{p[0], p[1], p[2] + 30}; }, {0, 0, 1}},
        {"quadrilaterals turned half round by an edge pair", 2, 4, 0, 0, 10, true,
         [](const std::vector<double>& p) { return std::vector<double>{10 - p[0], 20 - p[1], p[2]}; }, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const zy_tag_t source = face_at(c.source_axis, c.source_at), target = face_at(c.source_axis, c.target_at);
        ASSERT_NE(NULL_TAG, source) << c.what;
        ASSERT_NE(NULL_TAG, target) << c.what;
        ZY_SF_trx_2d_mesh_parms_t p = parms(c.element_type, 5);
        zy_tag_t mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, const_cast<zy_tag_t*>(&source), &mesh)) << c.what;
        zy_tag_t from = NULL_TAG, copy = NULL_TAG;
        zy_tag_t source_edge = NULL_TAG, target_edge = NULL_TAG;
        unsigned char flag = 1;
        if (c.paired) {
            source_edge = edge_through(source, y0z0, y0z30);
            target_edge = edge_through(target, y20z0, y20z30);
            ASSERT_NE(NULL_TAG, source_edge);
            ASSERT_NE(NULL_TAG, target_edge);
        }
        ASSERT_EQ(0, ZY_SF_create_dependency_mesh(source, target, c.paired ? 1 : 0, &source_edge, &target_edge, &flag,
                                                  NULL_TAG, &from, &copy))
            << c.what;
        EXPECT_EQ(mesh, from) << c.what;
        ASSERT_NE(NULL_TAG, copy) << c.what;
        const auto original = corners(mesh, c.corners), copied = corners(copy, c.corners);
        ASSERT_EQ(original.size(), copied.size()) << c.what;
        // Each copied element's corners are a moved source element's.
        std::map<std::vector<double>, int> landed;
        for (const auto& e : original) {
            std::vector<std::vector<double>> moved;
            for (const auto& q : e) moved.push_back(c.move(q));
            std::sort(moved.begin(), moved.end());
            std::vector<double> key;
            for (const auto& q : moved) key.insert(key.end(), q.begin(), q.end());
            for (double& x : key) x = std::round(x * 1e6) / 1e6;
            ++landed[key];
        }
        double area = 0;
        for (const auto& e : copied) {
            std::vector<std::vector<double>> sorted = e;
            std::sort(sorted.begin(), sorted.end());
            std::vector<double> key;
            for (const auto& q : sorted) key.insert(key.end(), q.begin(), q.end());
            for (double& x : key) x = std::round(x * 1e6) / 1e6;
            EXPECT_EQ(1, landed[key]--) << c.what;
            const std::vector<double> n = normal_of(e);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(c.target_normal[k], n[k], 1e-9) << c.what << " faces out";
            for (int k = 1; k + 1 < c.corners; ++k) {
                const double u[3] = {e[k][0] - e[0][0], e[k][1] - e[0][1], e[k][2] - e[0][2]};
                const double v[3] = {e[k + 1][0] - e[0][0], e[k + 1][1] - e[0][1], e[k + 1][2] - e[0][2]};
                area += 0.5 * std::fabs((u[1] * v[2] - u[2] * v[1]) * c.target_normal[0] +
                                        (u[2] * v[0] - u[0] * v[2]) * c.target_normal[1] +
                                        (u[0] * v[1] - u[1] * v[0]) * c.target_normal[2]);
            }
        }
        double target_area = 0;
        ASSERT_EQ(0, ZY_SF_face_ask_area(target, &target_area));
        EXPECT_NEAR(target_area, area, 1e-9) << c.what;
        // The copy stands on the target and was copied from the source.
        int n = 0;
        zy_tag_t* a = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_geom_data(copy, 1, &n, &a));
        EXPECT_EQ(std::vector<zy_tag_t>{target}, take(n, a)) << c.what;
        ASSERT_EQ(0, ZY_SF_ask_geom_data(copy, 3, &n, &a));
        EXPECT_EQ(std::vector<zy_tag_t>{source}, take(n, a)) << c.what;
        // Its nodes lie on the target's geometry: none off it.
        ASSERT_EQ(0, ZY_SF_locate_nodes_on_geometry(target, 1, &n, &a));
        int total = 0;
        ASSERT_EQ(0, ZY_SF_count_nodes(copy, &total));
        std::vector<zy_tag_t> on = take(n, a);
        int of_copy = 0;
        ASSERT_EQ(0, ZY_SF_locate_nodes_on_mesh(copy, &n, &a));
        for (zy_tag_t node : take(n, a)) of_copy += std::count(on.begin(), on.end(), node) > 0;
        EXPECT_EQ(total, of_copy) << c.what;
    }
}

TEST_F(SfDependencyTest, Refusals) {
    const long blocks = HOST_TEST_live_blocks();
    const zy_tag_t bottom = face_at(2, 0), top = face_at(2, 30), side = face_at(0, 0);
    zy_tag_t from = 77, copy = 77;
    EXPECT_EQ(kRecipeNotFound, ZY_SF_create_dependency_mesh(bottom, top, 0, nullptr, nullptr, nullptr, NULL_TAG, &from, &copy));
    EXPECT_EQ(NULL_TAG, from);
    EXPECT_EQ(NULL_TAG, copy);
    // A source mesh without elements.
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    HOST_TEST_fail_service("SFEM_update_mesh", 875141, 1);
    ASSERT_EQ(kUpdateFailure, ZY_SF_create_trx_2d_mesh(&p, 1, const_cast<zy_tag_t*>(&bottom), &mesh));
    EXPECT_EQ(kBadMeshData, ZY_SF_create_dependency_mesh(bottom, top, 0, nullptr, nullptr, nullptr, NULL_TAG, &from, &copy));
    EXPECT_EQ(mesh, from);
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, const_cast<zy_tag_t*>(&side), &other));
    struct Case {
        const char* what;
        zy_tag_t source, target;
        int pairs;
        int code;
    } cases[] = {
        {"faces of other shapes", side, bottom, 0, kInvalidInput},
        {"a face onto itself", side, side, 0, kInvalidInput},
        {"a body as the target", side, body_, 0, kInvalidInput},
        {"a negative number of pairs", side, face_at(0, 10), -1, kInvalidInput},
        {"pairs without their arrays", side, face_at(0, 10), 2, kInvalidInput},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, ZY_SF_create_dependency_mesh(c.source, c.target, c.pairs, nullptr, nullptr, nullptr, NULL_TAG,
                                                       &from, &copy))
            << c.what;
    EXPECT_EQ(kNullTag, ZY_SF_create_dependency_mesh(side, face_at(0, 10), 0, nullptr, nullptr, nullptr, NULL_TAG,
                                                     nullptr, &copy));
    EXPECT_EQ(fem_, CONTEXT_ask_work_part());
    // A copy that cannot be made keeps its recipe.
    HOST_TEST_fail_service("SFEM_update_mesh", 875141, 1);
    EXPECT_EQ(kUpdateFailure, ZY_SF_create_dependency_mesh(side, face_at(0, 10), 0, nullptr, nullptr, nullptr, NULL_TAG,
                                                           &from, &copy));
    EXPECT_EQ(other, from);
    EXPECT_NE(NULL_TAG, copy);
    int count = 0;
    ASSERT_EQ(0, ZY_SF_count_nodes(copy, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

}  // namespace zyt_sf_dependency_test
