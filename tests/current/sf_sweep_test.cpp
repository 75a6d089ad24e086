// Swept hexahedral meshes of a FEM part's prismatic bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/part/part.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"

namespace zyt_sf_sweep_test {

namespace {

using sf_mesh_fixture::take;
using SfSweepTest = sf_mesh_fixture::SfBlockTest;

constexpr int kInternal = 3000004;
constexpr int kUpdateFailure = 1765010;

double det(const double* o, const double* a, const double* b, const double* c) {
    const double u[3] = {a[0] - o[0], a[1] - o[1], a[2] - o[2]};
    const double v[3] = {b[0] - o[0], b[1] - o[1], b[2] - o[2]};
    const double w[3] = {c[0] - o[0], c[1] - o[1], c[2] - o[2]};
    return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) + u[2] * (v[0] * w[1] - v[1] * w[0]);
}

}  // namespace

// From every face of the block: the hexahedra fill it exactly, every corner
// has a positive Jacobian, and the layers reach the opposite face.
TEST_F(SfSweepTest, SweptBlockIsExactAndPositive) {
    for (zy_tag_t source : faces_) {
        zy_tag_t mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_swept_hex_mesh(source, body_, 0, 5.0, &mesh));
        ASSERT_NE(NULL_TAG, mesh);
        int dimension = 0, type = 0;
        ASSERT_EQ(0, ZY_SF_ask_mesh_dimension(mesh, &dimension));
        ASSERT_EQ(0, ZY_SF_ask_dom_elm_type(mesh, &type));
        EXPECT_EQ(3, dimension);
        EXPECT_EQ(15, type);
        const Read r = read(mesh);
        ASSERT_FALSE(r.elements.empty());
        double total = 0;
        for (const auto& e : r.elements) {
            ASSERT_EQ(8u, e.size());
            const double* p[8];
            for (int k = 0; k < 8; ++k) p[k] = r.nodes.at(e[k]).data();
            for (int k = 0; k < 4; ++k) {
                const int next = (k + 1) % 4, prev = (k + 3) % 4;
                EXPECT_GT(det(p[k], p[next], p[prev], p[k + 4]), 0) << "bottom corner " << k;
                EXPECT_GT(det(p[k + 4], p[prev + 4], p[next + 4], p[k]), 0) << "top corner " << k;
            }
            // A planar quadrilateral moved straight: its area times the height.
            const double a[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
            const double b[3] = {p[3][0] - p[1][0], p[3][1] - p[1][1], p[3][2] - p[1][2]};
            const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            const double h[3] = {p[4][0] - p[0][0], p[4][1] - p[0][1], p[4][2] - p[0][2]};
            total += 0.5 * (n[0] * h[0] + n[1] * h[1] + n[2] * h[2]);
            for (int k = 0; k < 4; ++k) EXPECT_LE(sf_mesh_fixture::distance(p[k], p[k + 4]), 5.0 + 1e-9);
        }
        EXPECT_NEAR(6000.0, total, 1e-7);
        // A hexahedron has twelve sides and no midside nodes.
        int n = 0;
        zy_tag_t* a = nullptr;
        ASSERT_EQ(0, ZY_SF_locate_element(mesh, &n, &a));
        const zy_tag_t element = a[0];
        ZY_free(a);
        zy_tag_t *first = nullptr, *second = nullptr, *mid = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_element_edges(element, &n, &first, &second, &mid));
        EXPECT_EQ(12, n);
        EXPECT_EQ(nullptr, mid);
        ZY_free(first);
        ZY_free(second);
        // The mesh stands on the source and the opposite face.
        ASSERT_EQ(0, ZY_SF_ask_geom_data(mesh, 0, &n, &a));
        const std::vector<zy_tag_t> geometry = take(n, a);
        ASSERT_EQ(2u, geometry.size());
        EXPECT_EQ(source, geometry[0]);
        double source_area = 0, opposite_area = 0;
        ASSERT_EQ(0, ZY_SF_face_ask_area(geometry[0], &source_area));
        ASSERT_EQ(0, ZY_SF_face_ask_area(geometry[1], &opposite_area));
        EXPECT_DOUBLE_EQ(source_area, opposite_area);
        // Nodes of the last layer lie on the opposite face's geometry.
        ASSERT_EQ(0, ZY_SF_locate_nodes_on_geometry(geometry[1], 0, &n, &a));
        EXPECT_GT(n, 0);
        ZY_free(a);
    }
}

TEST_F(SfSweepTest, VerdictsAndRefusals) {
    const long blocks = HOST_TEST_live_blocks();
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_body_ask_edges(body_, &n, &a));
    const zy_tag_t edge = a[0];
    ZY_free(a);
    struct Case {
        const char* what;
        zy_tag_t first, second;
        double size;
        int code;
    } cases[] = {
        {"a body as the source", body_, NULL_TAG, 5, 1},
        {"an edge as the source", edge, NULL_TAG, 5, 1},
        {"no source", NULL_TAG, NULL_TAG, 5, 1},
        {"a design part's object as the bound", faces_[0], master_, 5, kInternal},
        {"a size of 0", faces_[0], NULL_TAG, 0, kInternal},
        {"a size below the tiny edge tolerance", faces_[0], body_, 1e-6, kInternal},
        {"a NaN size", faces_[0], faces_[1], std::nan(""), kInternal},
    };
    for (const Case& c : cases) {
        zy_tag_t mesh = 77;
        EXPECT_EQ(c.code, ZY_SF_create_swept_hex_mesh(c.first, c.second, 1, c.size, &mesh)) << c.what;
        EXPECT_EQ(77u, mesh) << c.what;
        EXPECT_EQ(fem_, CONTEXT_ask_work_part()) << c.what;
    }
    // A mesh that cannot be made leaves no recipe.
    HOST_TEST_fail_service("SFEM_update_mesh", 875141, 1);
    zy_tag_t mesh = 77;
    EXPECT_EQ(kUpdateFailure, ZY_SF_create_swept_hex_mesh(faces_[0], NULL_TAG, 0, 5, &mesh));
    EXPECT_EQ(77u, mesh);
    int count = -1;
    ASSERT_EQ(0, ZY_SF_ask_num_mesh_recipes(fem_, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, ZY_SF_create_swept_hex_mesh(faces_[0], NULL_TAG, 0, 10, nullptr)) << "no out pointer";
    ASSERT_EQ(0, ZY_SF_ask_num_mesh_recipes(fem_, &count));
    EXPECT_EQ(1, count);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

// A block of 30 x 20 x 10 with a hole of diameter 8 down from its top
// face, through it or 6 deep: the through hole leaves a prism over the top
// and the bottom face (and over no side face: the hole is not along them);
// the blind hole none.
TEST_F(SfSweepTest, OnlyPrismsAreSwept) {
    struct Case {
        const char* what;
        const char* depth;
        double from_z;  // the top or bottom face's height
        int code;
    } cases[] = {
        {"through, from the top", "12", 10, 0},
        {"through, from the bottom", "12", 0, 0},
        {"blind, from the top", "6", 10, 1},
        {"blind, from the bottom", "6", 0, 1},
    };
    for (const Case& c : cases) {
        const std::string name = "holed_" + std::to_string(&c - cases);
        zy_tag_t master = NULL_TAG, block = NULL_TAG, design = NULL_TAG, hole = NULL_TAG, fem = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path(name + ".prt").c_str(), ZY_PART_METRIC, &master));
        char length[] = "30", width[] = "20", height[] = "10", diameter[] = "8";
        char* edges[3] = {length, width, height};
        double corner[3] = {0, 0, 0}, up[3] = {0, 0, -1};
        double centre[3] = {15, 10, c.depth[0] == '1' ? 11.0 : 10.0};
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(block, &design));
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, design, centre, const_cast<char*>(c.depth), diameter, up,
                                             &hole));
        ASSERT_EQ(0, ZY_SF_create_fem(path(name).c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem));
        int n = 0;
        zy_tag_t* a = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
        ASSERT_EQ(1, n);
        const zy_tag_t body = a[0];
        ZY_free(a);
        ASSERT_EQ(0, ZY_SF_body_ask_faces(body, &n, &a));
        const std::vector<zy_tag_t> faces = take(n, a);
        zy_tag_t source = NULL_TAG, side = NULL_TAG;
        for (zy_tag_t f : faces) {
            double box[6];
            ASSERT_EQ(0, ZY_SF_face_ask_bounding_box(f, box));
            if (box[2] == c.from_z && box[5] == c.from_z) source = f;
            if (box[0] == 0 && box[3] == 0) side = f;
        }
        ASSERT_NE(NULL_TAG, source) << c.what;
        zy_tag_t mesh = NULL_TAG;
        EXPECT_EQ(c.code, ZY_SF_create_swept_hex_mesh(source, body, 0, 5.0, &mesh)) << c.what;
        EXPECT_EQ(1, ZY_SF_create_swept_hex_mesh(side, body, 0, 5.0, &mesh)) << c.what << ": a side face";
        if (c.code != 0) continue;
        // Every hexahedron positive; the volume that of the hole's polygon.
        const Read r = read(mesh);
        double total = 0;
        for (const auto& e : r.elements) {
            const double* p[8];
            for (int k = 0; k < 8; ++k) p[k] = r.nodes.at(e[k]).data();
            for (int k = 0; k < 4; ++k)
                EXPECT_GT(det(p[k], p[(k + 1) % 4], p[(k + 3) % 4], p[k + 4]), 0) << c.what;
            const double u[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
            const double v[3] = {p[3][0] - p[1][0], p[3][1] - p[1][1], p[3][2] - p[1][2]};
            total += 0.5 * std::fabs((u[0] * v[1] - u[1] * v[0]) * (p[4][2] - p[0][2]));
        }
        double volume = 0, centroid[3];
        ASSERT_EQ(0, ZY_SF_body_ask_volume_and_centroid(body, &volume, centroid));
        EXPECT_GT(total, volume) << c.what << ": the hole's polygon lies inside its circle";
        EXPECT_LT(total, 6000 - 8 * M_PI * 16 * 0.9) << c.what;
    }
}

}  // namespace zyt_sf_sweep_test
