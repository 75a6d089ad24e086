// Faceted models at the earlier levels: every export but the surface data of
// a faceted face is there, and a block facets, ages with its solid and is
// updated as at the current level.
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

}  // namespace zyt_facet_levels_test
