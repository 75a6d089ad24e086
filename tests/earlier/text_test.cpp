// The earlier levels' text functions: no second translation function and
// no native-language initialisation; the host's locale copy goes back
// through the host's own locale free function.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "zy_text.h"

namespace zyt_text_test {

TEST(EarlierText, LacksTheNewerTranslationExports) {
    EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, "ZY_TEXT_translate_string_2"));
    EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, "ZY_TEXT_init_native_lang_support"));
    EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, "ZY_TEXT_translate_string"));
    EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, "ZY_TEXT_convert_to_user"));
}

TEST_F(ZyTest, LocaleCopyIsFreedByTheLocaleFreeFunction) {
    ZY_TEXT_set_text_mode(1);
    TEXT_s* t = nullptr;
    ASSERT_EQ(0, ZY_TEXT_convert_to_textpt(&t, "abc"));
    ZY_TEXT_set_text_mode(0);
    long before = HOST_TEST_locale_frees();
    char* s = nullptr;
    ASSERT_EQ(0, ZY_TEXT_convert_to_user(t, &s, 2));
    EXPECT_STREQ("ab", s);
    EXPECT_EQ(before + 1, HOST_TEST_locale_frees());
    ZY_free(s);
    TEXT_free(t);
}
}  // namespace zyt_text_test
