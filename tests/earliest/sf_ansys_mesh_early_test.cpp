// The earliest level's old meshing calls over the landed meshers, the VKI
// mesh under its own mark, the retiring stubs and this level's loaders.
#define ZY_SF_EARLIEST_LEVEL
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/sf/mesh.h"
#include "host/testing.h"
#include "level_exports.h"
#include "sf_early_fixture.h"
#include "zy_retiring.h"
#include "zy_sf_retired.h"

namespace zyt_sf_ansys_mesh_early_test {

class SfAnsysEarly : public sf_early_fixture::SfEarlyTest {
protected:
    void SetUp() override {
        SfEarlyTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(make_simulation());
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    }
    ZY_SF_trx_2d_mesh_parms_t asked(zy_tag_t mesh) {
        ZY_SF_trx_2d_mesh_parms_t p{};
        EXPECT_EQ(0, ZY_SF_ask_trx_2d_mesh_parms(mesh, &p));
        return p;
    }
    zy_tag_t top() { return face_at(2, 30); }
};

TEST_F(SfAnsysEarly, TheRecordAndTheElementName) {
    zy_tag_t f = top(), mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_2d_ansys_mesh(nullptr, "Tri3", 1, &f, &mesh));
    EXPECT_EQ(2, asked(mesh).element_type) << "without a record the name is not read";
    EXPECT_EQ(2, asked(mesh).midnode_option);
    ZY_SF_ansys_mesh_parms_t r{};
    r.element_size = 5;
    r.midnode = 1;
    const struct {
        const char* name;
        int midnode_word, type, midnode_option;
    } rows[] = {{"Quad8", 1, 3, 2}, {"quad8", 1, 2, 2}, {"Tri6", 0, 1, 0}, {"Tri3", 5, 0, 0}};
    for (const auto& row : rows) {
        r.midnode = row.midnode_word;
        mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_2d_ansys_mesh(&r, row.name, 1, &f, &mesh)) << row.name;
        EXPECT_EQ(row.type, asked(mesh).element_type) << row.name;
        EXPECT_EQ(row.midnode_option, asked(mesh).midnode_option) << row.name;
        EXPECT_EQ(5, asked(mesh).element_size);
    }
    EXPECT_EQ(1765008, ZY_SF_create_2d_ansys_mesh(&r, "Quad4", 0, &f, &mesh)) << "the mesher's own code";
}

namespace {
// The volume of a tetrahedral mesh from its nodes.
double tet_volume(zy_tag_t mesh) {
    const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(mesh);
    if (!c || !c->mesh) return -1;
    const TRX::CaeFem::MeshData& m = *c->mesh;
    double v = 0;
    for (size_t e = 0; e < m.element_ids.size(); ++e) {
        const int* n = &m.element_nodes[e * static_cast<size_t>(m.nodes_per_element)];
        const double* p[4];
        for (int k = 0; k < 4; ++k) p[k] = &m.xyz[3 * static_cast<size_t>(n[k])];
        double a[3], b[3], d[3];
        for (int k = 0; k < 3; ++k) a[k] = p[1][k] - p[0][k], b[k] = p[2][k] - p[0][k], d[k] = p[3][k] - p[0][k];
        v += (a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) + a[2] * (b[0] * d[1] - b[1] * d[0])) / 6;
    }
    return v;
}
}  // namespace

TEST_F(SfAnsysEarly, VkiMeshOfTheBlockAndItsRollBack) {
    ZY_SF_vki_mesh_parms_t r{};
    zy_tag_t mesh = 77, body = body_;
    EXPECT_EQ(0, ZY_SF_create_vki_tet_mesh(0, &body, &r, &mesh));
    EXPECT_EQ(77u, mesh) << "count 0 writes nothing";
    const size_t recipes = SFOM_ask_mesh_recipes(fem_).size();
    HOST_TEST_fail_service("SFEM_update_mesh", 1765010, 1);
    EXPECT_EQ(1760002, ZY_SF_create_vki_tet_mesh(1, &body, &r, &mesh));
    EXPECT_EQ(NULL_TAG, mesh);
    EXPECT_EQ(recipes, SFOM_ask_mesh_recipes(fem_).size()) << "rolled back";
    const int rc = ZY_SF_create_vki_tet_mesh(1, &body, &r, &mesh);
    ASSERT_EQ(0, rc);
    EXPECT_NEAR(6000, tet_volume(mesh), 1e-6);
}

TEST_F(SfAnsysEarly, StubsAndLoaders) {
    for (int (*stub)(void) : {ZY_SF_ansys_set_err_msg_opt, ZY_SF_ansys_ask_err_msg_opt, ZY_SF_set_mesh_param,
                              ZY_SF_ask_ansys_params})
        EXPECT_EQ(1105019, stub());
    EXPECT_EQ(0, ZY_SF_load_ansys_mesh_lib());
    EXPECT_EQ(1, ZY_SF_load_adams_lib()) << "no such library here";
    EXPECT_EQ(1, ZY_SF_load_hypopt_lib());
}

TEST(SfAnsysEarlyRetiring, StubsCountTheirUse) {
    ZY_set_retiring_flag(2);
    EXPECT_EQ(1105000, ZY_SF_set_mesh_param());
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(1105019, ZY_SF_set_mesh_param());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, ZY_terminate());
    const std::string err = ::testing::internal::GetCapturedStderr();
    ZY_set_retiring_flag(0);
    EXPECT_NE(std::string::npos, err.find("ZY_SF_set_mesh_param was called 1 times")) << err;
}

}  // namespace zyt_sf_ansys_mesh_early_test
