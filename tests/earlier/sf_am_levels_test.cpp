// Mesh mating conditions at the earlier levels: the previous level has the
// whole family, the earliest no delete and no edit; a glue condition made
// automatically between two touching blocks is found and asked at both,
// and the frame restores the work part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/part/part.h"
#include "host/sf/jax.h"
#include "host/sm/sm.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_am.h"

namespace zyt_sf_am_levels_test {

namespace {

bool earliest() { return level_exports("zy4630_"); }

}  // namespace

TEST(SfAmLevels, TheFamilyAtEachLevel) {
    for (const char* name : {"ZY_SF_create_mesh_mating_condition", "ZY_SF_auto_create_mesh_mating_condition",
                             "ZY_SF_locate_mesh_mating_condition_list", "ZY_SF_locate_mesh_mating_condition_by_name",
                             "ZY_SF_ask_mesh_mating_condition"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_SF_delete_mesh_mating_condition", "ZY_SF_edit_mesh_mating_condition"})
        EXPECT_EQ(!earliest(), level_exports(name)) << name;
}

TEST_F(PartDirTest, SfAmLevelsGlueBetweenTouchingBlocks) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, feat = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("two.prt").c_str(), ZY_PART_METRIC, &master));
    char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
    for (double x : {0.0, 10.0}) {
        double corner[3] = {x, 0, 0};
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
    }
    // The FEM part through the host (the earliest level has no export for it).
    ASSERT_EQ(0, BASE_new_display_part(path("two_fem1.prt").c_str(), PART_ask_units(master), &fem));
    SFOM_sync_data_s* options = nullptr;
    ASSERT_EQ(0, JAX_FEM_PART_new_fem_synchronize_options(fem, &options));
    JAX_FEM_SYNCRONIZE_OPTIONS_set_all_synchronize_flags(options, true);
    const int rc = JAX_FEM_PART_finalize_creation(fem, master, nullptr, 1, 0, nullptr, options, "", "", 0, nullptr);
    JAX_FEM_SYNCRONIZE_OPTIONS_dispose(options);
    ASSERT_EQ(0, rc);
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    int n = 0;
    tag_t* a = nullptr;
    CAEOBJ_status_ask_caegeom_bodies(fem, &n, &a);
    std::vector<zy_tag_t> bodies(a, a + n);
    SM_free(a);
    ASSERT_EQ(2u, bodies.size());
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_SF_auto_create_mesh_mating_condition(2, bodies.data(), 0.01, 0, 0, 0, &n, &made));
    ASSERT_EQ(1, n);
    const zy_tag_t glue = made[0];
    ZY_free(made);
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_mesh_mating_condition_by_name("AUTO_CREATE(1)", &found));
    EXPECT_EQ(glue, found);
    char name[ZY_SF_MESH_MATING_NAME_SIZE] = "";
    int mode = -1, type = -1;
    EXPECT_EQ(0, ZY_SF_ask_mesh_mating_condition(glue, nullptr, nullptr, name, &mode, &type, nullptr, nullptr));
    EXPECT_EQ(std::string("AUTO_CREATE(1)"), name);
    EXPECT_EQ(0, mode);
    EXPECT_EQ(1, type);
    EXPECT_EQ(fem, ZY_ASSEM_ask_work_part());
    EXPECT_EQ(1765094, ZY_SF_auto_create_mesh_mating_condition(2, bodies.data(), 0.01, 0, 0, 0, &n, &made));
    EXPECT_EQ(fem, ZY_ASSEM_ask_work_part());
}

}  // namespace zyt_sf_am_levels_test
