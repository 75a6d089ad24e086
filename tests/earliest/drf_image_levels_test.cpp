// Drawing images at the earliest level: no plot switch; placing, inquiry
// and editing are there and work as at the current level.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/annot/image_decode.h"
#include "part_fixture.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_drf_image.h"

namespace zyt_drf_image_levels_test {

TEST(DrfImageEarliest, NoPlotSwitch) {
    for (const char* name : {"ZY_DRF_ask_plot_drawing_images", "ZY_DRF_set_plot_drawing_images"})
        EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
    for (const char* name :
         {"ZY_DRF_init_image_data", "ZY_DRF_free_image_data", "ZY_DRF_ask_image_data", "ZY_DRF_create_image_from_file",
          "ZY_DRF_create_image", "ZY_DRF_set_image_width", "ZY_DRF_set_image_height", "ZY_DRF_rotate_image",
          "ZY_DRF_flip_image_about_width", "ZY_DRF_flip_image_about_height", "ZY_DRF_set_image_align_position",
          "ZY_DRF_set_image_aspect_ratio_lock"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

class DrfImageEarliestTest : public NewPartTest {};

TEST_F(DrfImageEarliestTest, PlacesAndTurns) {
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("S"), &info, &sheet));
    const std::string file = path("early.jpg");
    {
        const std::string bytes = IMG_make_picture(2, 12, 6);
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    double origin[3] = {1, 2, 0};
    zy_tag_t image = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_image_from_file(const_cast<char*>(file.c_str()), sheet, origin, &image));
    EXPECT_EQ(1105005, ZY_DRF_rotate_image(image, 45));
    ASSERT_EQ(0, ZY_DRF_set_image_width(image, 24));
    ZY_DRF_image_data_s d;
    ASSERT_EQ(0, ZY_DRF_ask_image_data(image, &d));
    EXPECT_EQ(24, d.width);
    EXPECT_EQ(12, d.height);
    EXPECT_STREQ("early.jpg", d.image_name);
    EXPECT_EQ(0, ZY_DRF_free_image_data(&d));
}

}  // namespace zyt_drf_image_levels_test
