// Mesh visuals, the shell thickness of 2D meshes and the information
// listing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <cstring>
#include <string>

#include "host/sf/cae_props.h"
#include "host/sf/mesh_vis.h"
#include "host/sf/shape_check.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_sf.h"

namespace zyt_sf_visuals_test {

using sf_mesh_fixture::SfBlockTest;

ZY_SF_mesh_visuals_t unchanged() {
    ZY_SF_mesh_visuals_t v;
    v.color = v.reserved = v.shade_edge_color = v.shrink_percent = v.normals = v.normals_color = -7777;
    v.edge_visibility = v.display_text = v.reserved_2 = v.trans_flag_1 = v.trans_flag_2 = -7777;
    v.trans_value = -7777.0;
    return v;
}

class SfVisualsTest : public SfBlockTest {
protected:
    void SetUp() override {
        SfBlockTest::SetUp();
        ZY_SF_trx_2d_mesh_parms_t p = parms(0, 10);
        ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh_));
    }
    zy_tag_t mesh_ = NULL_TAG;
};

TEST_F(SfVisualsTest, DefaultsSetAndKeptFields) {
    ZY_SF_mesh_visuals_t v;
    std::memset(&v, 0x5a, sizeof v);
    ASSERT_EQ(0, ZY_SF_ask_mesh_visuals(mesh_, &v));
    EXPECT_EQ(108, v.color);
    EXPECT_EQ(0, v.reserved);
    EXPECT_EQ(100, v.shrink_percent);
    EXPECT_EQ(1, v.edge_visibility);
    EXPECT_EQ(0, v.trans_flag_1);
    EXPECT_EQ(0.0, v.trans_value);
    ZY_SF_mesh_visuals_t set = unchanged();
    set.color = 7;
    set.shrink_percent = 80;
    ASSERT_EQ(0, ZY_SF_set_mesh_visuals(mesh_, &set));
    // Through the body the mesh lies on, the same settings.
    ASSERT_EQ(0, ZY_SF_ask_mesh_visuals(body_, &v));
    EXPECT_EQ(7, v.color);
    EXPECT_EQ(80, v.shrink_percent);
    EXPECT_EQ(0, v.shade_edge_color);
    EXPECT_EQ(186, v.normals_color);
    // All -7777: nothing changes.
    set = unchanged();
    ASSERT_EQ(0, ZY_SF_set_mesh_visuals(mesh_, &set));
    ASSERT_EQ(0, ZY_SF_ask_mesh_visuals(mesh_, &v));
    EXPECT_EQ(7, v.color);
    // A bad value stops at that setting: those before it stay set.
    set = unchanged();
    set.color = 9;
    set.shrink_percent = 101;
    set.display_text = 1;
    EXPECT_EQ(1765011, ZY_SF_set_mesh_visuals(mesh_, &set));
    ASSERT_EQ(0, ZY_SF_ask_mesh_visuals(mesh_, &v));
    EXPECT_EQ(9, v.color);
    EXPECT_EQ(80, v.shrink_percent);
    EXPECT_EQ(0, v.display_text);
}

TEST_F(SfVisualsTest, VisualsAreSavedWithTheMesh) {
    ZY_SF_mesh_visuals_t set = unchanged();
    set.normals = 1;
    ASSERT_EQ(0, ZY_SF_set_mesh_visuals(mesh_, &set));
    const zy_tag_t fem = reopen_fem();
    ASSERT_NE(NULL_TAG, fem);
    int n = 0;
    zy_tag_t* meshes = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_all_meshes(NULL_TAG, &n, &meshes));
    ASSERT_EQ(1, n);
    ZY_SF_mesh_visuals_t v;
    ASSERT_EQ(0, ZY_SF_ask_mesh_visuals(meshes[0], &v));
    ZY_free(meshes);
    EXPECT_EQ(1, v.normals);
}

TEST_F(SfVisualsTest, TransformedMeshesOfTheInterfacesKind) {
    const zy_tag_t trans = SF_TEST_create_trans_mesh(mesh_, true);
    const zy_tag_t plain = SF_TEST_create_trans_mesh(mesh_, false);
    ZY_SF_mesh_visuals_t set = unchanged();
    set.trans_flag_1 = 1;
    set.trans_value = 2.5;
    set.color = 3;
    ASSERT_EQ(0, ZY_SF_set_mesh_visuals(trans, &set));
    ZY_SF_mesh_visuals_t v;
    ASSERT_EQ(0, ZY_SF_ask_mesh_visuals(trans, &v));
    EXPECT_EQ(1, v.trans_flag_1);
    EXPECT_EQ(0, v.trans_flag_2);
    EXPECT_EQ(2.5, v.trans_value);
    EXPECT_EQ(3, v.color);  // its rendering mesh's
    ASSERT_EQ(0, ZY_SF_ask_mesh_visuals(plain, &v));
    EXPECT_EQ(0, v.trans_flag_1);
    EXPECT_EQ(0.0, v.trans_value);
    EXPECT_EQ(3, v.color);
}

TEST_F(SfVisualsTest, VisualsRefusals) {
    ZY_SF_mesh_visuals_t v{};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_ask_mesh_visuals(NULL_TAG, &v));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_ask_mesh_visuals(mesh_, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_set_mesh_visuals(mesh_, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_ask_mesh_visuals(master_, &v));  // no mesh on a part
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_set_mesh_visuals(0x7fffffff, &v));
}

TEST_F(SfVisualsTest, ShellThicknessFromAnExpression) {
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("t=2.5", &t));
    char text[] = "  t  ";
    const zy_tag_t tet = SF_TEST_create_mesh(fem_, 13, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 1, 2, 3});
    zy_tag_t objects[3] = {mesh_, body_, tet};
    ASSERT_EQ(0, ZY_SF_set_shell_thickness(text, 3, objects));
    EXPECT_STREQ("t", text);
    double value = 0;
    ASSERT_TRUE(SF_PROPS_ask_scalar(mesh_, "element thickness", &value));
    EXPECT_EQ(2.5, value);
    EXPECT_FALSE(SF_PROPS_ask_scalar(tet, "Thickness", &value));  // a 3D mesh has none
    // The expression drives it.
    ASSERT_EQ(0, ZY_MODL_edit_exp("t=4"));
    ASSERT_TRUE(SF_PROPS_ask_scalar(mesh_, "Thickness", &value));
    EXPECT_EQ(4.0, value);
    // A formula: its value now.
    char formula[] = "2*t+1";
    ASSERT_EQ(0, ZY_SF_set_shell_thickness(formula, 1, &mesh_));
    EXPECT_STREQ("2*t+1", formula);
    ASSERT_TRUE(SF_PROPS_ask_scalar(mesh_, "Thickness", &value));
    EXPECT_EQ(9.0, value);
}

TEST_F(SfVisualsTest, ShellThicknessRefusals) {
    char blank[] = "  ";
    EXPECT_EQ(1765011, ZY_SF_set_shell_thickness(blank, 1, &mesh_));
    char unknown[] = "nosuchname*2";
    EXPECT_NE(0, ZY_SF_set_shell_thickness(unknown, 1, &mesh_));
    double value = 0;
    EXPECT_FALSE(SF_PROPS_ask_scalar(mesh_, "Thickness", &value));
    char three[] = "3";
    EXPECT_NE(0, ZY_SF_set_shell_thickness(nullptr, 1, &mesh_));
    EXPECT_NE(0, ZY_SF_set_shell_thickness(three, 2, nullptr));
    // A long text is normalised only within its own length.
    std::string long_text = "   " + std::string(40, '1') + "   ";
    ASSERT_EQ(0, ZY_SF_set_shell_thickness(&long_text[0], 1, &mesh_));
    EXPECT_EQ(std::string(30, '1'), std::string(long_text.c_str()));
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1765054, ZY_SF_set_shell_thickness(three, 1, &mesh_));
}

std::string slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(SfVisualsTest, Listings) {
    char three[] = "3";
    ASSERT_EQ(0, ZY_SF_set_shell_thickness(three, 1, &mesh_));
    const std::string file = path("info.txt");
    ASSERT_EQ(0, ZY_SF_cae_information(0, 0, nullptr, file.c_str()));
    const std::string sep(80, '-');
    const std::string text = slurp(file);
    int nodes = 0, elements = 0;
    ASSERT_EQ(0, ZY_SF_count_nodes(mesh_, &nodes));
    ASSERT_EQ(0, ZY_SF_count_elements(mesh_, &elements));
    EXPECT_EQ(sep + "\n                MESH INFORMATION\n" + sep + "\nMesh " + std::to_string(mesh_) +
                  "\n  Element type: 10 (CTRIA3)\n  Element size: 10\n  Nodes: " + std::to_string(nodes) +
                  "\n  Elements: " + std::to_string(elements) + "\n  Thickness: 3\n" + sep + "\n",
              text);
    // Given objects: each one's first mesh (the body's is the mesh).
    ASSERT_EQ(0, ZY_SF_cae_information(0, 1, &body_, file.c_str()));
    EXPECT_EQ(text, slurp(file));
    ASSERT_EQ(0, ZY_SF_cae_information(8, 0, nullptr, file.c_str()));
    EXPECT_EQ("                MODEL SUMMARY\nPart: block_fem1.prt\nMeshes: 1\nNodes: " + std::to_string(nodes) +
                  "\nElements: " + std::to_string(elements) + "\n  Element type 10: " + std::to_string(elements) + "\n",
              slurp(file));
    ASSERT_EQ(0, ZY_SF_cae_information(5, 0, nullptr, file.c_str()));
    EXPECT_EQ("                MATERIAL INFORMATION\nMesh " + std::to_string(mesh_) + ": none\n", slurp(file));
    // Type 9 and unknown types: an empty file and 1105004.
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_cae_information(9, 0, nullptr, file.c_str()));
    EXPECT_EQ("", slurp(file));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_cae_information(-1, 0, nullptr, file.c_str()));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_SF_cae_information(0, 0, nullptr, path("no/dir/x.txt").c_str()));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_SF_cae_information(0, 0, nullptr, nullptr));
}

}  // namespace zyt_sf_visuals_test
