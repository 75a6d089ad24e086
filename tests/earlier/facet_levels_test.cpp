// Faceted models at the earlier levels: every export but the surface data of
// a faceted face is there (and, at the earliest level, moving a vertex of a
// facet), a block facets, ages with its solid and is updated as at the
// current level, and two triangles built by hand become neighbours.  The
// boundaries and foreign surfaces are at both levels.
#include <gtest/gtest.h>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_facet.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"

namespace zyt_facet_levels_test {

TEST(EarlierFacets, LevelsLackOnlyTheSurfaceDataOfAFace) {
    EXPECT_FALSE(level_exports("ZY_FACET_ask_surface_data_for_face"));
    for (const char* name :
         {"ZY_FACET_set_default_parameters", "ZY_FACET_ask_default_parameters", "ZY_FACET_ask_model_parameters",
          "ZY_FACET_facet_solid", "ZY_FACET_update_model", "ZY_FACET_is_model_up_to_date",
          "ZY_FACET_ask_models_of_solid", "ZY_FACET_ask_solid_of_model", "ZY_FACET_ask_available_solid",
          "ZY_FACET_disassoc_from_solid", "ZY_FACET_hide_smooth_edges", "ZY_FACET_is_model_convex",
          "ZY_FACET_ask_num_faces", "ZY_FACET_ask_face_id_of_solid_face", "ZY_FACET_ask_solid_face_of_face_id",
          "ZY_FACET_ask_num_facets_in_face", "ZY_FACET_cycle_facets", "ZY_FACET_ask_n_facets_in_model",
          "ZY_FACET_ask_max_facet_verts", "ZY_FACET_ask_num_verts_in_facet", "ZY_FACET_ask_vertices_of_facet",
          "ZY_FACET_ask_normals_of_facet", "ZY_FACET_ask_params_of_facet", "ZY_FACET_ask_plane_equation",
          "ZY_FACET_is_facet_convex", "ZY_FACET_ask_face_id_of_facet", "ZY_FACET_ask_solid_face_of_facet",
          "ZY_FACET_ask_vertex_convexity", "ZY_FACET_ask_edge_convexity", "ZY_FACET_ask_adjacent_facet",
          "ZY_FACET_find_edge_in_facet", "ZY_FACET_cycle_facets_in_face"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name :
         {"ZY_FACET_create_model", "ZY_FACET_create_model_with_estimates", "ZY_FACET_add_facet_to_model",
          "ZY_FACET_add_facets_from_mesh_definition", "ZY_FACET_set_adjacent_facet", "ZY_FACET_del_facet_from_model",
          "ZY_FACET_delete_all_facets_from_model", "ZY_FACET_rebuild_adjacencies", "ZY_FACET_model_edits_done",
          "ZY_BOUND_create_boundary", "ZY_BOUND_ask_number_of_boundaries", "ZY_BOUND_ask_boundary_data",
          "ZY_FORGEO_register_surface", "ZY_BREP_create_sheet", "ZY_BREP_ask_sheet"})
        EXPECT_TRUE(level_exports(name)) << name;
    // The earliest level has no trace hooks, and no vertex moves.
    const bool earliest = !level_exports("JAM_start_zy_call");
    EXPECT_EQ(!earliest, level_exports("ZY_FACET_set_vertex_of_facet"));
}

class EarlierFacetTest : public NewPartTest {};

TEST_F(EarlierFacetTest, ABlockFacetsAgesAndUpdates) {
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("len=10"), const_cast<char*>("20"), const_cast<char*>("30")};
    zy_tag_t f = NULL_TAG, body = NULL_TAG, model = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    ZY_FACET_parameters_s p = {};
    p.version = 5;
    EXPECT_EQ(1165021, ZY_FACET_set_default_parameters(&p));
    ASSERT_EQ(0, ZY_FACET_facet_solid(body, nullptr, &model));
    int n = 0;
    ASSERT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &n));
    EXPECT_EQ(12, n);
    EXPECT_EQ(1165002, ZY_FACET_ask_num_verts_in_facet(model, 12, &n));
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=40"));
    ASSERT_EQ(0, ZY_MODL_update());
    uint8_t up = 1;
    ASSERT_EQ(0, ZY_FACET_is_model_up_to_date(model, &up));
    EXPECT_FALSE(up);
    ASSERT_EQ(0, ZY_FACET_update_model(model, nullptr));
    ASSERT_EQ(0, ZY_FACET_is_model_up_to_date(model, &up));
    EXPECT_TRUE(up);
}

TEST_F(EarlierFacetTest, TwoTrianglesBuiltByHandBecomeNeighbours) {
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_FACET_create_model(NULL_TAG, &m));
    const double first[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, second[3][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    int f0 = -1, f1 = -1, adjacent = -1, edge = -1;
    ASSERT_EQ(0, ZY_FACET_add_facet_to_model(m, 3, first, nullptr, nullptr, &f0));
    ASSERT_EQ(0, ZY_FACET_add_facet_to_model(m, 3, second, nullptr, nullptr, &f1));
    const double twice[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    int bad = 0;
    EXPECT_EQ(1165019, ZY_FACET_add_facet_to_model(m, 3, twice, nullptr, nullptr, &bad));
    EXPECT_EQ(-1, bad);
    ASSERT_EQ(0, ZY_FACET_rebuild_adjacencies(m));
    ASSERT_EQ(0, ZY_FACET_ask_adjacent_facet(m, f0, 1, &adjacent, &edge));
    EXPECT_EQ(f1, adjacent);
    EXPECT_EQ(2, edge);
}

}  // namespace zyt_facet_levels_test
