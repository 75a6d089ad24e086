// Shaded images, animations, VRML files, web pages and the displayed
// geometry at the earlier levels: every export is there but the options
// form and the displayed geometry at the earliest level;
// a block's picture is written as at the current level.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_disp.h"
#include "zy_modl.h"
#include "zy_std.h"

namespace zyt_disp_shade_levels_test {

namespace {
bool earliest() { return level_exports("zy4630_"); }
}  // namespace

TEST(EarlierShade, TheExportsOfTheLevel) {
    for (const char* name : {"ZY_DISP_batch_shade", "ZY_STD_create_vrml_file", "ZY_STD_create_livepage_file",
                             "ZY_DISP_create_animation"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_DISP_batch_shade_options", "ZY_DISP_j3d_geometry", "ZY_DISP_j3d_free_geometry"})
        EXPECT_EQ(!earliest(), level_exports(name)) << name;
}

class EarlierShadeTest : public NewPartTest {};

TEST_F(EarlierShadeTest, ABlocksPicture) {
    char x[] = "10", y[] = "20", z[] = "30";
    char* edges[3] = {x, y, z};
    double corner[3] = {0, 0, 0};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
    const std::string png = path("b.png");
    EXPECT_EQ(1105005, ZY_DISP_batch_shade(png.c_str(), 0, 10, 0));
    ASSERT_EQ(0, ZY_DISP_batch_shade(png.c_str(), 64, 48, 1));
    struct stat st {};
    EXPECT_EQ(0, ::stat(png.c_str(), &st));
    EXPECT_GT(st.st_size, 8);
}

}  // namespace zyt_disp_shade_levels_test
