// The font table at the previous level: no types; replace is there.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace zyt_qvfont_levels_test {

TEST(QvfontPrevious, TheOlderFontExportsAndReplace) {
    for (const char* name : {"ZY_QVFONT_ask_font_type", "ZY_QVFONT_add_standard_font", "ZY_QVFONT_replace_font_1",
                             "ZY_QVFONT_ask_font_styles"})
        EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
    for (const char* name : {"ZY_QVFONT_add_font", "ZY_QVFONT_replace_font", "ZY_QVFONT_ask_font_header",
                             "ZY_DRF_get_char_font"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

}  // namespace zyt_qvfont_levels_test
