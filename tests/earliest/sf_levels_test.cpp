// The simulation frame at the earliest level: plain names, no module step,
// its own subset of the 1765000 table and the master-model check.
#include <gtest/gtest.h>

#include "fixture.h"
#include "level_exports.h"
#include "zy_core.h"
#include "zy_sf.h"

namespace zyt_sf_levels_test {

TEST(SfEarliest, PlainWorkPartCheckAndNoModuleStep) {
    EXPECT_TRUE(level_exports("ZY_SF__is_work_part_scenario"));
    EXPECT_FALSE(level_exports("_Z28ZY_SF__is_work_part_scenariov"));
    EXPECT_FALSE(level_exports("ZY_SF__init_sfem_module"));
    EXPECT_FALSE(level_exports("ZY_SF_create_fem"));
    EXPECT_FALSE(level_exports("ZY_SF_is_fem"));
    EXPECT_TRUE(level_exports("ZY_SF_is_scenario_part"));
}

TEST(SfEarliest, NoMasterModelIsNoScenario) {
    using check_t = int (*)();
    auto check = reinterpret_cast<check_t>(dlsym(zytest::interface_library(), "ZY_SF__is_work_part_scenario"));
    ASSERT_NE(nullptr, check);
    EXPECT_EQ(1765054, check());
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(1765054, check());
    EXPECT_EQ(1765054, ZY_SF_is_scenario_part());
    ZY_terminate();
}

TEST(SfEarliest, OwnTextsOfTheTable) {
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ("Scenario is not initialized", fail_text(1765000));
    EXPECT_EQ("Invalid section name lenght", fail_text(1765026));
    EXPECT_EQ("Invalid Tag", fail_text(1765052));
    EXPECT_EQ("Language not defined", fail_text(1765069));
    EXPECT_EQ("Unable to edit the midsurface", fail_text(1765100));
    char message[ZY_FAIL_MESSAGE_SIZE] = {};
    EXPECT_EQ(1, ZY_get_fail_message(1765072, message));  // not in this level's table
    EXPECT_EQ(1, ZY_get_fail_message(1765139, message));
    ZY_terminate();
}

TEST(SfEarliest, NoCaeGeometryQueries) {
    for (const char* name : {"ZY_SF_ask_all_polygon_bodies", "ZY_SF_body_ask_faces", "ZY_SF_face_ask_area",
                             "ZY_SF_edge_ask_length", "ZY_SF_ask_closest_point"})
        EXPECT_FALSE(level_exports(name)) << name;
}

TEST(SfEarliest, OnlyThePlainTetrahedralMeshExports) {
    EXPECT_TRUE(level_exports("ZY_SF_create_trx_tet_mesh"));
    EXPECT_TRUE(level_exports("ZY_SF_ask_trx_tet_mesh_parms"));
    for (const char* name : {"ZY_SF_create_trx_tet_mesh_wt_abstraction_control", "ZY_SF_create_tet_mesh",
                             "ZY_SF__create_tet_mesh", "ZY_SF_mesh_2d_loops"})
        EXPECT_FALSE(level_exports(name)) << name;
}

TEST(SfEarliest, MeshControlsAndSweepsButNoDependencyMeshes) {
    for (const char* name : {"ZY_SF_create_swept_hex_mesh", "ZY_SF_set_edge_density", "ZY_SF_ask_edge_density",
                             "ZY_SF_locate_hpt_mg_parents", "ZY_SF_ask_geom_data", "ZY_SF_locate_nodes_on_mesh"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_SF_create_dependency_mesh", "ZY_SF_ask_num_mesh_recipes", "ZY_SF_ask_nth_mesh_recipe",
                             "ZY_SF_reset_node_ids", "ZY_SF_reset_element_ids", "ZY_SF_get_auto_element_size"})
        EXPECT_FALSE(level_exports(name)) << name;
}

TEST(SfEarliest, ElementChecksButNoThresholds) {
    for (const char* name : {"ZY_SF_mc_aspect_ratio", "ZY_SF_mc_tetra_angle", "ZY_SF_mc_element_check",
                             "ZY_SF_check_model_comprehensive", "ZY_SF_check_model_duplicate_nodes"})
        EXPECT_TRUE(level_exports(name)) << name;
    EXPECT_FALSE(level_exports("ZY_SF_element_shapes_ask_threshold_values"));
    EXPECT_FALSE(level_exports("ZY_SF_element_shapes_set_threshold_values"));
    EXPECT_TRUE(level_exports("ZY_SF_partition_body"));
    EXPECT_TRUE(level_exports("ZY_SF_validate_meshes"));
    EXPECT_FALSE(level_exports("ZY_SF_partition_body_kz5"));
    EXPECT_FALSE(level_exports("ZY_SF_create_hardpoint_on_geom"));
    EXPECT_TRUE(level_exports("ZY_SF_test_gpe"));
    EXPECT_TRUE(level_exports("ZY_SF_alloc_idealize_parms"));
    for (const char* name : {"ZY_SF_create_idealize_body", "ZY_SF_create_idealize_region", "ZY_SF_ask_idealize_parms",
                             "ZY_SF_edit_idealize_parms"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_SF_alloc_defeature_parms", "ZY_SF_free_defeature_parms", "ZY_SF_is_idealized_part",
                             "ZY_SF_idealized_part_ask_master_part", "ZY_SF_create_defeature_body",
                             "ZY_SF_edit_defeature_parms"})
        EXPECT_FALSE(level_exports(name)) << name;
    // No master model: the measures refuse, the mesh check counts nothing.
    ASSERT_EQ(0, ZY_initialize());
    double tri[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    double v = 0;
    int r = -1, failed = 3;
    EXPECT_EQ(1765054, ZY_SF_mc_aspect_ratio(10, tri, 3, 0, 5, &v, &r));
    EXPECT_EQ(ZY_SFMC_NOT_EVALUATED, r);
    EXPECT_EQ(0, ZY_SF_mc_element_check(NULL_TAG, &failed));
    EXPECT_EQ(0, failed);
    ZY_terminate();
}

}  // namespace zyt_sf_levels_test
