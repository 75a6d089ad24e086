// Mesh mating conditions at the earlier levels: the previous level has the
// whole family, the earliest no delete and no edit; a glue condition made
// automatically between two touching blocks is found and asked at both,
// and the frame restores the work part.  The earlier levels' languages
// carry the 0D and 1D descriptors of the language they stand for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/part/part.h"
#include "host/sf/jax.h"
#include "host/sf/mesh.h"
#include "host/sf/recipe.h"
#include "host/sflang/sflang.h"
#include "host/sm/sm.h"
#include "level_exports.h"
#include "../current/sf_mesh_fixture.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_am.h"
#include "zy_sf_mesh_1d.h"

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

// Blocks 10 x 20 x 30 side by side along x in a design part and a FEM
// part of them as the work part, made through the host (the earliest level
// has no export for it), with its CAE bodies.
class SfAmLevelsTest : public PartDirTest {
protected:
    void make(int blocks) {
        zy_tag_t feat = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("two.prt").c_str(), ZY_PART_METRIC, &master_));
        char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
        for (int b = 0; b < blocks; ++b) {
            double corner[3] = {10.0 * b, 0, 0};
            ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
        }
        ASSERT_NE(NULL_TAG, fem_ = sf_mesh_fixture::fem_through_host(master_, path("two_fem1.prt")));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        int n = 0;
        tag_t* a = nullptr;
        CAEOBJ_status_ask_caegeom_bodies(fem_, &n, &a);
        bodies_.assign(a, a + n);
        SM_free(a);
        ASSERT_EQ(static_cast<size_t>(blocks), bodies_.size());
    }
    zy_tag_t master_ = NULL_TAG, fem_ = NULL_TAG;
    std::vector<zy_tag_t> bodies_;
};

TEST_F(SfAmLevelsTest, GlueBetweenTouchingBlocks) {
    ASSERT_NO_FATAL_FAILURE(make(2));
    const zy_tag_t fem = fem_;
    std::vector<zy_tag_t> bodies = bodies_;
    int n = 0;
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

// A mass on a vertex and a beam along an edge in each earlier language of
// a NASTRAN or ABAQUS deck: the descriptors of the language it stands for
// (the previous level's 0D mesh takes the first of two).
TEST_F(SfAmLevelsTest, EarlierLanguagesCarryZeroAndOneDDescriptors) {
    ASSERT_NO_FATAL_FAILURE(make(1));
    const bool previous = !earliest();
    struct Case {
        const char* language;
        const char* mass;
        const char* beam;
    } cases[] = {
        {"MSC NASTRAN", previous ? "CONM1" : "CONM2", "CBAR"},
        {"KZ NASTRAN", previous ? "CONM1" : "CONM2", "CBAR"},
        {"ABAQUS", "MASS", "B31"},
    };
    const std::vector<tag_t> vertices = OM_ask_part_objects_of_class(fem_, TRX::CAEGEOM_vertex::ThisClassId());
    int n = 0;
    tag_t* a = nullptr;
    CAEAPP_body_ask_cae_edges(bodies_[0], &n, &a);
    zy_tag_t edge[] = {a[0]};
    SM_free(a);
    zy_tag_t vertex[] = {vertices.at(0)};
    for (const Case& c : cases) {
        ASSERT_EQ(0, SFOM_LANG_set_current(fem_, c.language));
        zy_tag_t mass = NULL_TAG, beam = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_0d_mesh(1, vertex, 1, 0, 0, 2.0, &mass)) << c.language;
        ZY_SF_1d_mesh_parms_t p{};
        p.element_type = 2;
        p.element_size = 5;
        ASSERT_EQ(0, ZY_SF_create_1d_mesh(&p, nullptr, 1, edge, 0, nullptr, &beam)) << c.language;
        auto descriptor = [](zy_tag_t mesh) {
            return OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(SFOM_recipe_of(mesh)))->descriptor;
        };
        EXPECT_EQ(c.mass, descriptor(mass)) << c.language;
        EXPECT_EQ(c.beam, descriptor(beam)) << c.language;
        for (tag_t r : SFOM_ask_mesh_recipes(fem_)) SFOM_remove_mesh_recipe(r);
    }
}

}  // namespace zyt_sf_am_levels_test
