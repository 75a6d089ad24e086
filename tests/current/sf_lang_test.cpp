// Solver languages and the FE model of a FEM part: the current language
// chooses the element descriptor of a mesh, and the model's id counters
// keep node and element ids across save, reopen and undo.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/part/part.h"
#include "host/sf/recipe.h"
#include "host/sflang/sflang.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "zy_undo.h"

namespace zyt_sf_lang_test {

namespace {

using sf_mesh_fixture::take;
using SfLangTest = sf_mesh_fixture::SfBlockTest;

const TRX::CaeMesh::Recipe* recipe_of(zy_tag_t mesh) {
    return OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(mesh));
}

// The ids of a mesh's nodes and elements, in order.
std::pair<std::vector<int>, std::vector<int>> ids_of(zy_tag_t mesh) {
    std::pair<std::vector<int>, std::vector<int>> out;
    int n = 0;
    zy_tag_t* a = nullptr;
    EXPECT_EQ(0, ZY_SF_locate_nodes_on_mesh(mesh, &n, &a));
    for (zy_tag_t node : take(n, a)) {
        int number = 0;
        EXPECT_EQ(0, ZY_SF_ask_node(node, &number, nullptr, nullptr, nullptr));
        out.first.push_back(number);
    }
    EXPECT_EQ(0, ZY_SF_locate_element(mesh, &n, &a));
    for (zy_tag_t e : take(n, a)) {
        int number = 0, adaptivity = 0, dimension = 0, type = 0;
        EXPECT_EQ(0, ZY_SF_ask_element(e, &number, &adaptivity, &dimension, &type));
        out.second.push_back(number);
    }
    return out;
}

}  // namespace

TEST_F(SfLangTest, ShippedLanguagesGiveTheDescriptors) {
    std::vector<std::string> names;
    for (const SFLANG_language* l : SFLANG_languages()) names.push_back(l->name);
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "NASTRAN - Structural"));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "ABAQUS - Structural"));
    struct Case {
        const char* language;
        int element_type;  // the record's
        const char* descriptor;
    } cases[] = {
        {"NASTRAN - Structural", 0, "CTRIA3"}, {"NASTRAN - Structural", 3, "CQUAD8"},
        {"ABAQUS - Structural", 0, "S3"},      {"ABAQUS - Structural", 2, "S4"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, SFOM_LANG_set_current(fem_, c.language));
        ZY_SF_trx_2d_mesh_parms_t p = parms(c.element_type, 10);
        zy_tag_t mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, faces_.data(), &mesh)) << c.descriptor;
        EXPECT_EQ(c.descriptor, recipe_of(mesh)->descriptor);
    }
    ZY_SF_trx_tet_mesh_parms_t t{};
    t.element_size = 10;
    t.midnode_option = 2;
    zy_tag_t tets = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&t, 1, &body_, &tets));
    EXPECT_EQ("C3D4", recipe_of(tets)->descriptor);
    EXPECT_EQ(1765069, SFOM_LANG_set_current(fem_, "NASTRAN"));
    EXPECT_EQ(1765056, SFOM_LANG_set_current(master_, "NASTRAN - Structural"));
    EXPECT_EQ("ABAQUS - Structural", SFOM_ask_fe_model(fem_)->language) << "kept";
}

// A language of the solver folders without tetrahedra: its FEM parts get
// no tetrahedral mesh; a file that is no language is left out.
TEST_F(SfLangTest, SolverFoldersOfTheUser) {
    zytest::TempDir dir("zy_solvers");
    std::ofstream(dir.path() + "/shells.xml")
        << "<solver_language name=\"Shells\" solver=\"S\" analysis=\"A\">"
           "<element name=\"TRI\" neutral=\"10\" dimension=\"2\" nodes=\"3\"/></solver_language>";
    std::ofstream(dir.path() + "/broken.xml") << "<solver_language name=\"Broken\"><element neutral=\"x\"/>";
    std::ofstream(dir.path() + "/other.xml") << "<materials/>";
    HOST_TEST_setenv("ZYHOST_SOLVER_DIRS", dir.path().c_str());
    SFLANG_TEST_forget();
    ASSERT_EQ(1u, SFLANG_languages().size());
    EXPECT_EQ(nullptr, SFLANG_find("NASTRAN - Structural")) << "the shipped folder stands aside";
    ASSERT_EQ(0, SFOM_LANG_set_current(fem_, "Shells"));
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 10);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, faces_.data(), &mesh));
    EXPECT_EQ("TRI", recipe_of(mesh)->descriptor);
    ZY_SF_trx_2d_mesh_parms_t quads = parms(2, 10);
    EXPECT_EQ(1765011, ZY_SF_create_trx_2d_mesh(&quads, 1, faces_.data(), &mesh)) << "no quadrilaterals";
    ZY_SF_trx_tet_mesh_parms_t t{};
    t.element_size = 10;
    t.midnode_option = 2;
    EXPECT_EQ(1765011, ZY_SF_create_trx_tet_mesh(&t, 1, &body_, &mesh));
    int count = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_mesh_recipes(fem_, &count));
    EXPECT_EQ(1, count) << "no half-made recipe";
    HOST_TEST_setenv("ZYHOST_SOLVER_DIRS", nullptr);
    SFLANG_TEST_forget();
}

// Ids: a mesh undone gives its ids back; saved and reopened, the meshes
// keep theirs and the next mesh goes on from where the counters stood.
TEST_F(SfLangTest, SaveReopenAndUndoKeepIds) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t first = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &faces_[0], &first));
    const auto first_ids = ids_of(first);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "mesh", &mark));
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &faces_[1], &second));
    const auto second_ids = ids_of(second);
    EXPECT_EQ(first_ids.first.back() + 1, second_ids.first.front());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    int count = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_mesh_recipes(fem_, &count));
    EXPECT_EQ(1, count);
    EXPECT_EQ(first_ids, ids_of(first)) << "undo keeps the ids that stay";
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &faces_[1], &again));
    EXPECT_EQ(second_ids, ids_of(again)) << "the undone ids are handed out again";
    int number = second_ids.first.front(), n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_node_by_id(NULL_TAG, 1, &number, &n, &a));
    ASSERT_EQ(1, n);
    ZY_free(a);

    const zy_tag_t fem = reopen_fem();
    ASSERT_NE(NULL_TAG, fem);
    zy_tag_t reopened[2] = {NULL_TAG, NULL_TAG};
    ASSERT_EQ(0, ZY_SF_ask_nth_mesh_recipe(fem, 0, &reopened[0]));
    ASSERT_EQ(0, ZY_SF_ask_nth_mesh_recipe(fem, 1, &reopened[1]));
    EXPECT_EQ(first_ids, ids_of(reopened[0]));
    EXPECT_EQ(second_ids, ids_of(reopened[1]));
    // Found by id through the index, and the counters go on.
    ASSERT_EQ(0, ZY_SF_locate_node_by_id(NULL_TAG, 1, &number, &n, &a));
    ASSERT_EQ(1, n);
    int asked = 0;
    ASSERT_EQ(0, ZY_SF_ask_node(a[0], &asked, nullptr, nullptr, nullptr));
    EXPECT_EQ(number, asked);
    ZY_free(a);
    EXPECT_EQ(second_ids.first.back() + 1, SFOM_ask_fe_model(fem)->next_node);
    EXPECT_EQ(second_ids.second.back() + 1, SFOM_ask_fe_model(fem)->next_element);
}

}  // namespace zyt_sf_lang_test
