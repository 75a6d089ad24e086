// The earlier levels' drawing module: the same sheets and member views, but
// neither the model-view part inquiry nor the drafting-component inquiry.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"
#include "zy_draw.h"

namespace zyt_draw_levels_test {

TEST(EarlierDraw, LacksTheComponentAndModelViewPartInquiries) {
    EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, "ZY_DRAW_get_view_model_view_part"));
    EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, "ZY_DRAW_is_drafting_component"));
    EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, "ZY_DRAW_create_drawing"));
    EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, "ZY_DRAW_import_view"));
    EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, "ZY_DRAW_set_dwg_info_nocheck"));
}

TEST_F(ZyTest, DrawingCodesHaveTheirTexts) {
    EXPECT_EQ("Drawing already exists with that name.", fail_text(1405091));
}

}  // namespace zyt_draw_levels_test
