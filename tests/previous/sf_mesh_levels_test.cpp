// Meshes at the previous level: an edge density is kept as two properties
// of the edge's mesh geometry, which the mesher honours as it does density
// objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/sf/mesh.h"
#include "host/sf/mesh_control.h"
#include "host/sf/mesh_1d.h"
#include "host/caegeom/caegeom.h"
#include "host/sf/recipe.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_mesh_1d.h"

namespace zyt_sf_mesh_levels_test {

TEST(SfMeshPrevious, MeshExports) {
    for (const char* name : {"ZY_SF_create_swept_hex_mesh", "ZY_SF_set_edge_density", "ZY_SF_ask_edge_density",
                             "ZY_SF_locate_hpt_mg_parents", "ZY_SF_ask_num_mesh_recipes", "ZY_SF_create_dependency_mesh"})
        EXPECT_TRUE(level_exports(name)) << name;
    EXPECT_FALSE(level_exports("ZY_SF_mesh_2d_loops"));
}

TEST_F(PartDirTest, EdgeDensityIsTwoPropertiesOfTheMeshGeometry) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, feat = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master));
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
    ASSERT_EQ(0, ZY_SF_create_fem(path("m").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
    ASSERT_EQ(1, n);
    const zy_tag_t body = a[0];
    ZY_free(a);
    ASSERT_EQ(0, ZY_SF_body_ask_edges(body, &n, &a));
    zy_tag_t edge = NULL_TAG;
    for (int i = 0; i < n; ++i) {
        double length = 0;
        if (ZY_SF_edge_ask_length(a[i], &length) == 0 && std::fabs(length - 10) < 1e-9) edge = a[i];
    }
    ZY_free(a);
    ASSERT_NE(NULL_TAG, edge);
    struct Case {
        ZY_SF_edge_density_t density;
        double value;
        const char* option;
    } cases[] = {{{1, 0.0, 8}, 8.0, "Edge Density Number"}, {{0, 1.25, 0}, 1.25, "Edge Density Size"}};
    for (const Case& c : cases) {
        ASSERT_EQ(0, ZY_SF_set_edge_density(edge, c.density));
        EXPECT_EQ(NULL_TAG, MESHCONTROL_locate_edge_density(edge)) << "no density object";
        const tag_t g = SFOM_locate_mesh_geometry(edge);
        double value = 0;
        std::string option;
        ASSERT_TRUE(SFOM_ask_real_property(g, "Edge Density", &value));
        ASSERT_TRUE(SFOM_ask_option_property(g, "edge density option", &option));
        EXPECT_EQ(c.value, value);
        EXPECT_EQ(c.option, option);
        ZY_SF_edge_density_t asked{};
        ASSERT_EQ(0, ZY_SF_ask_edge_density(edge, &asked));
        EXPECT_EQ(c.density.density_type, asked.density_type);
        EXPECT_EQ(c.density.number, asked.number);
        EXPECT_EQ(c.density.size, asked.size);
        // The mesher honours it: at least eight sides along the edge.
        ZY_SF_trx_tet_mesh_parms_t p{};
        p.element_size = 5;
        p.midnode_option = 2;
        zy_tag_t mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, const_cast<zy_tag_t*>(&body), &mesh));
        ASSERT_EQ(0, ZY_SF_locate_nodes_on_geometry(edge, 0, &n, &a));
        ZY_free(a);
        int on_mesh = 0;
        ASSERT_EQ(0, ZY_SF_locate_nodes_on_mesh(mesh, &on_mesh, &a));
        ZY_free(a);
        EXPECT_GE(n, 7 * (&c - cases + 1)) << "interior nodes of the edge, over the meshes so far";
    }
    // Meshes on the body come back as their element collectors here.
    ASSERT_EQ(0, ZY_SF_find_mesh(body, 3, &n, &a));
    ASSERT_EQ(2, n);
    for (int i = 0; i < n; ++i) {
        EXPECT_NE(nullptr, OM_cast<TRX::CaeFem::ElemCollector>(TAG_ask_pointer_of_tag(a[i])));
        int dimension = 0;
        EXPECT_EQ(0, ZY_SF_ask_mesh_dimension(a[i], &dimension));
        EXPECT_EQ(3, dimension);
    }
    ZY_free(a);
}

// The previous level's 0D mesh takes the language's first 0D descriptor
// (the current level the second of two), and its beams honour the edge
// density kept as properties.
TEST_F(PartDirTest, FirstZeroDDescriptorAndDensityProperties) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, feat = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master));
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
    ASSERT_EQ(0, ZY_SF_create_fem(path("m").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    std::vector<tag_t> vertices = OM_ask_part_objects_of_class(fem, TRX::CAEGEOM_vertex::ThisClassId());
    ASSERT_FALSE(vertices.empty());
    zy_tag_t one[] = {vertices[0]}, mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_0d_mesh(1, one, SFOM_ELM_mass, 0, 0, 1, &mesh));
    EXPECT_EQ("CONM1", OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(mesh))->descriptor);
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
    const zy_tag_t body = a[0];
    ZY_free(a);
    ASSERT_EQ(0, ZY_SF_body_ask_edges(body, &n, &a));
    zy_tag_t edge = NULL_TAG;
    for (int i = 0; i < n; ++i) {
        double length = 0;
        if (ZY_SF_edge_ask_length(a[i], &length) == 0 && std::fabs(length - 10) < 1e-9) edge = a[i];
    }
    ZY_free(a);
    ASSERT_EQ(0, ZY_SF_set_edge_density(edge, ZY_SF_edge_density_t{1, 0.0, 6}));
    ZY_SF_1d_mesh_parms_t p{};
    p.element_type = SFOM_ELM_bar;
    p.element_size = 5;
    zy_tag_t set[] = {edge};
    ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, set, 0, nullptr, &mesh));
    EXPECT_EQ(6u, SFOM_collector_of(mesh)->mesh->element_count());
}

}  // namespace zyt_sf_mesh_levels_test
