// The part's font table: a new part's one stroke font and its header from
// the catalogue, stroke and system fonts added and replaced (the type
// kept), the styles of a system font, the short-name inquiry at 16 and 17
// characters, undo and reopen, the lettering fonts checked against the
// table, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/font_table.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "zy_drf_prefs.h"
#include "zy_qvfont.h"
#include "zy_undo.h"

namespace zyt_qvfont_test {

class FontTableTest : public FeaturePartTest {
protected:
    zy_tag_t table() { return ZY_QVFONT__ask_table_of_part(part_); }
    int count() {
        int n = -1;
        EXPECT_EQ(0, ZY_QVFONT_ask_number_of_fonts(table(), &n));
        return n;
    }
    std::string name(int font) {
        char* s = nullptr;
        EXPECT_EQ(0, ZY_QVFONT_ask_font_name(table(), font, &s));
        std::string out = s ? s : "<null>";
        ZY_free(s);
        return out;
    }
    int type(int font) {
        int t = -1;
        EXPECT_EQ(0, ZY_QVFONT_ask_font_type(table(), font, &t));
        return t;
    }
};

TEST_F(FontTableTest, ANewPartHoldsTheCataloguesFirstStrokeFont) {
    ASSERT_NE(NULL_TAG, table());
    EXPECT_EQ(1, count());
    EXPECT_EQ("blockfont", name(1));
    EXPECT_EQ(0, type(1));
    ZY_QVFONT_font_header_s h;
    ASSERT_EQ(0, ZY_QVFONT_ask_font_header(table(), 1, &h));
    EXPECT_EQ(64, h.int_values[0]);
    EXPECT_EQ(128, h.int_values[1]);
    EXPECT_EQ(4096, h.int_values[7]);
    EXPECT_DOUBLE_EQ(5.0 / 7.0, h.real_values[0]);
    EXPECT_EQ(1, h.last_value);
    char* s = reinterpret_cast<char*>(1);
    EXPECT_EQ(1855010, ZY_QVFONT_ask_font_name(table(), 0, &s));
    EXPECT_EQ(nullptr, s);
    EXPECT_EQ(1855010, ZY_QVFONT_ask_font_name(table(), 2, &s));
    EXPECT_EQ(nullptr, s);
}

TEST_F(FontTableTest, StrokeAndSystemFontsAreAddedReplacedAndKeepTheirType) {
    int f = 0;
    ASSERT_EQ(0, ZY_QVFONT_add_font(table(), &f, "leroy"));
    EXPECT_EQ(2, f);
    ASSERT_EQ(0, ZY_QVFONT_add_font(table(), &f, "leroy"));
    EXPECT_EQ(2, f) << "a font already there keeps its number";
    EXPECT_EQ(1855002, ZY_QVFONT_add_font(table(), &f, "no such font"));
    EXPECT_EQ(0, f);
    ASSERT_EQ(0, ZY_QVFONT_add_standard_font(table(), &f, "DejaVu Sans"));
    EXPECT_EQ(3, f);
    EXPECT_EQ(1, type(3));
    EXPECT_EQ(1855003, ZY_QVFONT_add_standard_font(table(), &f, "No Such Family Anywhere"));
    EXPECT_EQ(3, count());

    // Styles of the system font; headers are the stroke fonts'.
    int n = -1;
    char** styles = nullptr;
    const long before = HOST_TEST_live_blocks();
    ASSERT_EQ(0, ZY_QVFONT_ask_font_styles(table(), 3, &n, &styles));
    ASSERT_GT(n, 0) << "the count is written";
    std::vector<std::string> got(styles, styles + n);
    EXPECT_NE(got.end(), std::find(got.begin(), got.end(), "Bold"));
    for (int i = 0; i < n; ++i) ZY_free(styles[i]);
    ZY_free(styles);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
    EXPECT_EQ(1855013, ZY_QVFONT_ask_font_styles(table(), 1, &n, &styles));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, styles);
    ZY_QVFONT_font_header_s h;
    EXPECT_EQ(1855013, ZY_QVFONT_ask_font_header(table(), 3, &h));

    // Replace keeps the type; replace_1 gives one.
    ASSERT_EQ(0, ZY_QVFONT_replace_font(table(), 3, "DejaVu Serif"));
    EXPECT_EQ("DejaVu Serif", name(3));
    EXPECT_EQ(1, type(3));
    EXPECT_EQ(1855003, ZY_QVFONT_replace_font(table(), 3, "slant")) << "not a system font";
    ASSERT_EQ(0, ZY_QVFONT_replace_font_1(table(), 3, 0, "slant"));
    EXPECT_EQ(0, type(3));
    EXPECT_EQ(1855014, ZY_QVFONT_replace_font_1(table(), 3, 2, "slant"));
    EXPECT_EQ(1855010, ZY_QVFONT_replace_font(table(), 4, "leroy"));
    EXPECT_EQ("slant", name(3));
}

TEST_F(FontTableTest, TheTableGoesWithUndoAndReopen) {
    int f = 0;
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "fonts", &mark));
    ASSERT_EQ(0, ZY_QVFONT_add_font(table(), &f, "ideas"));
    EXPECT_NE(0, ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "fonts"));
    EXPECT_EQ(1, count());
    ZY_UNDO_delete_all_marks();
    ASSERT_EQ(0, ZY_QVFONT_add_standard_font(table(), &f, "DejaVu Sans"));
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(2, count());
    EXPECT_EQ("DejaVu Sans", name(2));
    EXPECT_EQ(1, type(2));
}

// The lettering fonts are fonts of the work part's table: font 2 is refused
// until the table holds it.
TEST_F(FontTableTest, LetteringFontsAreFontsOfTheTable) {
    ZY_DRF_lettering_preferences_s p;
    ASSERT_EQ(0, ZY_DRF_ask_lettering_preferences(&p));
    p.general_text.attributes.font = 2;
    EXPECT_EQ(1175105, ZY_DRF_set_lettering_preferences(&p));
    int f = 0;
    ASSERT_EQ(0, ZY_QVFONT_add_font(table(), &f, "leroy"));
    EXPECT_EQ(0, ZY_DRF_set_lettering_preferences(&p));
}

TEST_F(FontTableTest, TheShortNameHoldsSixteenCharacters) {
    zytest::TempDir dir{"zy_fonts"};
    ASSERT_TRUE(dir.ok());
    FILE* f = std::fopen(dir.file("fonts.cat").c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fputs("font blockfont 64 128 32 96 32 32 126 4096 1 0.7 0 2 1\n"
               "font sixteen_chars_ab 64 128 32 96 32 32 126 4096 1 0.7 0 2 1\n"
               "font seventeen_chars_a 64 128 32 96 32 32 126 4096 1 0.7 0 2 1\n",
               f);
    std::fclose(f);
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", dir.path().c_str());
    int n16 = 0, n17 = 0;
    ASSERT_EQ(0, ZY_QVFONT_add_font(table(), &n16, "sixteen_chars_ab"));
    ASSERT_EQ(0, ZY_QVFONT_add_font(table(), &n17, "seventeen_chars_a"));
    char buf[17] = "x";
    EXPECT_EQ(0, ZY_DRF_get_char_font(n16, buf));
    EXPECT_STREQ("sixteen_chars_ab", buf);
    EXPECT_EQ(1, ZY_DRF_get_char_font(n17, buf));
    EXPECT_STREQ("", buf);
    EXPECT_EQ(1, ZY_DRF_get_char_font(0, buf));
    EXPECT_EQ(1, ZY_DRF_get_char_font(n17 + 1, buf));
    // A malformed catalogue is a code, not a crash.
    f = std::fopen(dir.file("fonts.cat").c_str(), "w");
    std::fputs("font broken 1 2 3\n", f);
    std::fclose(f);
    int x = 0;
    EXPECT_EQ(1855006, ZY_QVFONT_add_font(table(), &x, "broken"));
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", nullptr);
}

TEST_F(FontTableTest, BadInput) {
    int n = 0;
    EXPECT_EQ(1855001, ZY_QVFONT_ask_number_of_fonts(part_, &n)) << "not a font table";
    EXPECT_EQ(1855001, ZY_QVFONT_ask_number_of_fonts(NULL_TAG, &n));
    EXPECT_EQ(1105005, ZY_QVFONT_ask_number_of_fonts(table(), nullptr));
    int f = 0;
    EXPECT_EQ(1855004, ZY_QVFONT_add_font(table(), &f, ""));
    EXPECT_EQ(1855004, ZY_QVFONT_add_standard_font(table(), &f, std::string(200, 'a').c_str()));
    EXPECT_EQ(1105006, ZY_QVFONT_add_font(table(), &f, nullptr));
    EXPECT_EQ(1855010, ZY_QVFONT_ask_font_type(table(), -1, &n));
    EXPECT_EQ(1, count());
}

}  // namespace zyt_qvfont_test
