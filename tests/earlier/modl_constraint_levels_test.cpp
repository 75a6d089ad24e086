// Positioning constraints at the earlier levels: the nine inquiries are
// there, and a hole's link face and dimension answer and place it as at
// the current level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "form_fixture.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "level_exports.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"

namespace zyt_modl_constraint_levels_test {

TEST(EarlierConstraint, LevelsHaveTheInquiries) {
    for (const char* name : {"ZY_MODL_ask_constraints", "ZY_MODL_ask_constraint_type", "ZY_MODL_ask_link_face_plane",
                             "ZY_MODL_ask_perp_dist", "ZY_MODL_ask_para_edge", "ZY_MODL_ask_angle_edge",
                             "ZY_MODL_ask_horz_dime", "ZY_MODL_ask_para_dist", "ZY_MODL_ask_vert_dime"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierConstraintTest : public FormPlateTest {
protected:
    void TearDown() override {
        UNDO_QV_delete_all_marks();
        FormPlateTest::TearDown();
    }
};

TEST_F(EarlierConstraintTest, DimensionPlacesTheHole) {
    zy_tag_t top = NULL_TAG, left = NULL_TAG;
    for (zy_tag_t f : faces(body_)) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == 22 && d[2] * norm > 0.5)
            top = f;
    }
    for (zy_tag_t e : edges(body_)) {
        double a[3], b[3];
        int n = 0;
        if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && a[0] == 0 && b[0] == 0 && a[2] == 20 && b[2] == 20)
            left = e;
    }
    ASSERT_NE(NULL_TAG, top);
    ASSERT_NE(NULL_TAG, left);
    double loc[3] = {15, 20, 20};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s("10"), s("8"), s("0"), top, NULL_TAG, &hole));
    uint32_t dim = 0;
    ASSERT_EQ(0, HOST_TEST_add_positioning_dimension(hole, 1, "dx=15", {{left, 0}}, &dim));
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_constraints(hole, &l));
    const std::vector<zy_tag_t> cs = take_list(l);
    ASSERT_EQ(2u, cs.size());
    char* type = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_constraint_type(cs[0], &type));
    EXPECT_EQ("LINK_FACE_PARMS", std::string(type));
    ZY_free(type);
    const double v = volume(body_);
    ASSERT_EQ(0, ZY_MODL_edit_exp("dx=35"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v, volume(body_), 1e-6 * v);
    double p[4][2] = {};
    char* text = nullptr;
    zy_tag_t tool = NULL_TAG, target = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_horz_dime(hole, dim, 0, p[0], p[1], p[2], p[3], &text, &tool, &target));
    EXPECT_EQ(left, target);
    EXPECT_EQ(NULL_TAG, tool);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ("dx=35", std::string(text));
    ZY_free(text);
    // The hole's wall is now 35 from the left edge.
    for (zy_tag_t f : faces(body_)) {
        int ftype = 0, norm = 0;
        double q[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(f, &ftype, q, d, box, &r, &rd, &norm) == 0 && ftype == 16) { EXPECT_NEAR(35, q[0], 1e-7); }
    }
}

}  // namespace zyt_modl_constraint_levels_test
