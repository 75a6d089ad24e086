// The previous level has the multi-radius blend exports and keeps a
// point's parameter as a number, where the current level makes it an
// expression of the blend.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "form_fixture.h"
#include "host/feat/blend.h"
#include "zy_modl_blend.h"

namespace zyt_modl_blend_mult_levels_test {

class EdgeBlendMultPrevious : public FormPlateTest {};

TEST_F(EdgeBlendMultPrevious, PointParameterIsANumber) {
    zy_tag_t edge = NULL_TAG;
    for (zy_tag_t e : edges(body_)) {
        double a[3], b[3];
        int n = 0;
        if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && a[2] == 20 && b[2] == 20 && a[1] == 60 && b[1] == 60)
            edge = e;
    }
    ASSERT_NE(NULL_TAG, edge);
    ZY_MODL_edge_blend_mult_t m;
    ZY_MODL_init_edge_blend_mult(&m);
    ZY_MODL_edge_blend_set_mult_t set;
    ZY_MODL_init_edge_blend_set_mult(&set);
    std::strcpy(set.radius, "2");
    set.num_edges = 1;
    set.edges = &edge;
    ZY_MODL_edge_blend_set_mult_t* sets[1] = {&set};
    ZY_MODL_edge_blend_point_mult_t pts[2];
    zy_tag_t pe[2] = {edge, edge};
    for (int i = 0; i < 2; ++i) {
        ZY_MODL_init_edge_blend_point_mult(&pts[i]);
        std::strcpy(pts[i].radius, i ? "3" : "2");
        pts[i].parameter = i;
    }
    m.num_sets = 1;
    m.sets = sets;
    m.num_points = 2;
    m.points = pts;
    m.point_edges = pe;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_edge_blend_mult(&m, &f));
    EXPECT_TRUE(ZY_MODL_ask_edge_blend_is_mult(f));
    // The set's radius and the two points' radii: no parameter expressions.
    EXPECT_EQ(3u, CM_ask_object_of_eid(f)->sizes.size());
    ZY_MODL_edge_blend_mult_t r;
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend_mult(f, &r));
    ASSERT_EQ(2, r.num_points);
    EXPECT_EQ(1.0, r.points[1].parameter);
    ZY_free(r.sets[0]->edges);
    ZY_free(r.sets[0]);
    ZY_free(r.sets);
    ZY_free(r.points);
    ZY_free(r.point_edges);
}

}  // namespace zyt_modl_blend_mult_levels_test
