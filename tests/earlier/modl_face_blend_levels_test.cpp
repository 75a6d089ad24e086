// Face blends at the earlier levels: every export is there and a round
// between two faces of a block is made and read back (at the earliest
// level under its own call frame).
#include <gtest/gtest.h>

#include <cstring>

#include "form_fixture.h"
#include "level_exports.h"
#include "zy_modl.h"
#include "zy_modl_face_blend.h"

namespace zyt_modl_face_blend_levels_test {

TEST(EarlierFaceBlend, EveryLevelHasTheFaceBlendExports) {
    for (const char* name :
         {"ZY_MODL_init_face_blend_data", "ZY_MODL_create_face_blend", "ZY_MODL_create_blend_faces",
          "ZY_MODL_ask_blend_face_data", "ZY_MODL_ask_blend_face_data1", "ZY_MODL_ask_face_blend_law_radii",
          "ZY_MODL_ask_face_blend_law_range1_radii", "ZY_MODL_ask_face_blend_law_range2_radii",
          "ZY_MODL_set_face_blend_law_radii", "ZY_MODL_set_face_blend_law_range1_radii",
          "ZY_MODL_set_face_blend_law_range2_radii"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierFaceBlendTest : public FormPlateTest {};

TEST_F(EarlierFaceBlendTest, ARoundBetweenTwoFacesIsMadeAndReadBack) {
    zy_tag_t walls[2] = {NULL_TAG, NULL_TAG};
    for (zy_tag_t f : faces(body_)) {
        int type = 0, norm = 0;
        double point[3], dir[3], box[6], r = 0, r2 = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, dir, box, &r, &r2, &norm));
        if (dir[2] * norm > 0.99) walls[0] = f;
        if (dir[1] * norm > 0.99) walls[1] = f;
    }
    ZY_MODL_face_blend_t r;
    ZY_MODL_init_face_blend_data(&r);
    r.wall1_faces = &walls[0];
    r.num_wall1_faces = 1;
    r.wall2_faces = &walls[1];
    r.num_wall2_faces = 1;
    r.radius = const_cast<char*>("5");
    zy_tag_t f = NULL_TAG;
    int nb = 0, reserved = 0, n = 0;
    zy_tag_t* out = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_face_blend(&r, nullptr, &f, &nb, &reserved, &n, &out));
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR((1 - 3.14159265358979 / 4) * 25 * 100, kPlate - volume(body_), 1e-2);
    ZY_MODL_face_blend_t back;
    ASSERT_EQ(0, ZY_MODL_ask_blend_face_data(f, &back, nullptr));
    EXPECT_STREQ("5", back.radius);
    ZY_free(back.wall1_faces);
    ZY_free(back.wall2_faces);
    ZY_free(back.laws);
    r.radius_type = 9;
    EXPECT_EQ(671032, ZY_MODL_create_face_blend(&r, nullptr, &f, &nb, &reserved, &n, &out));
}

}  // namespace zyt_modl_face_blend_levels_test
