// Current object defaults and the work part's creation display table.
#include "object_fixture.h"
#include "zy_obj.h"

namespace zyt_obj_defaults_test {

namespace {
constexpr int kLine = 3;

using Defaults = ObjectTest;

void current(int out[4]) {
    out[0] = out[1] = out[2] = out[3] = -1;
    zy5025(&out[0], &out[1], &out[2], &out[3]);
}

TEST_F(Defaults, RangesLeaveEverythingAsItWas) {
    ASSERT_EQ(0, ZY_OBJ_reset_defaults(5, 6, 1, 2));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_reset_defaults(217, 1, 0, 1));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_reset_defaults(1, 257, 0, 1));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_OBJ_reset_defaults(1, 1, 3, 1));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_OBJ_modify_defaults(1, 1, 0, 8));
    int d[4];
    current(d);
    EXPECT_EQ(5, d[0]);
    EXPECT_EQ(6, d[1]);
    EXPECT_EQ(1, d[2]);
    EXPECT_EQ(2, d[3]);
}

TEST_F(Defaults, ModifyKeepsWhatWasInForce) {
    ASSERT_EQ(0, ZY_OBJ_reset_defaults(5, 6, 1, 2));
    ASSERT_EQ(0, ZY_OBJ_modify_defaults(-1, -1, -1, -1));
    ASSERT_EQ(0, ZY_OBJ_reset_defaults(9, 9, 0, 7));
    ASSERT_EQ(0, ZY_OBJ_return_prev_defaults());
    int d[4];
    current(d);
    EXPECT_EQ(5, d[0]);
    EXPECT_EQ(6, d[1]);
    ASSERT_EQ(0, ZY_OBJ_modify_defaults(10, -1, -1, -1));
    ASSERT_EQ(0, ZY_OBJ_modify_defaults(11, -1, -1, -1));
    ASSERT_EQ(0, ZY_OBJ_return_prev_defaults());
    current(d);
    EXPECT_EQ(10, d[0]) << "only the defaults before the second modification are kept";
}

TEST_F(Defaults, NumberedForms) {
    int c = 300, l = 4, w = 1, f = 1;
    zy5025(&c, &l, &w, &f);
    int d[4];
    current(d);
    EXPECT_NE(4, d[1]) << "an invalid value changes nothing";
    c = 8;
    zy5025(&c, &l, &w, &f);
    current(d);
    EXPECT_EQ(8, d[0]);
    EXPECT_EQ(4, d[1]);
    int mode = 2, c2 = 20, l2 = -1, w2 = -1, f2 = -1;
    zy5026(&mode, &c2, &l2, &w2, &f2);
    mode = 0;
    c2 = 30;
    zy5026(&mode, &c2, &l2, &w2, &f2);
    mode = 1;
    zy5026(&mode, nullptr, nullptr, nullptr, nullptr);
    current(d);
    EXPECT_EQ(8, d[0]);
    mode = 9;
    zy5026(&mode, &c2, &l2, &w2, &f2);
}

TEST_F(Defaults, CreationSettingsFallBackToTheDefaultEntry) {
    int s[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_OBJ_ask_def_cre_settings(s));
    EXPECT_EQ(1, s[0]);
    ASSERT_EQ(0, ZY_OBJ_set_def_cre_color(40));
    ASSERT_EQ(0, ZY_OBJ_set_cre_line_font(kLine, 0, 0, 5));
    ASSERT_EQ(0, ZY_OBJ_ask_cre_settings(kLine, 0, 0, s));
    EXPECT_EQ(40, s[0]) << "never 2147483647 where the default entry has a value";
    EXPECT_EQ(5, s[1]);
    EXPECT_EQ(0, s[2]);
    zy_logical_t def = 0;
    ASSERT_EQ(0, ZY_OBJ_is_def_cre_color(kLine, 0, 0, &def));
    EXPECT_TRUE(def);
    ASSERT_EQ(0, ZY_OBJ_is_def_cre_line_font(kLine, 0, 0, &def));
    EXPECT_FALSE(def);
    ASSERT_EQ(0, ZY_OBJ_set_cre_line_font_to_def(kLine, 0, 0));
    ASSERT_EQ(0, ZY_OBJ_is_def_cre_line_font(kLine, 0, 0, &def));
    EXPECT_TRUE(def);
    ASSERT_EQ(0, ZY_OBJ_set_cre_width(kLine, 0, 0, -1));
    EXPECT_EQ(630070, ZY_OBJ_is_def_cre_width(kLine, 0, 0, &def));
}

TEST_F(Defaults, CreationCodes) {
    int s[3];
    zy_logical_t def = 7;
    EXPECT_EQ(660011, ZY_OBJ_ask_cre_settings(0, 0, 0, s));
    EXPECT_EQ(660011, ZY_OBJ_set_cre_color(0, 0, 0, 3));
    EXPECT_EQ(660011, ZY_OBJ_is_def_cre_width(256, 0, 0, &def));
    EXPECT_EQ(660011, ZY_OBJ_is_def_cre_width(-1, 0, 0, &def));
    EXPECT_EQ(7, def);
    EXPECT_NE(0, ZY_OBJ_set_cre_color(kLine, 0, 0, 217));
    EXPECT_NE(0, ZY_OBJ_set_def_cre_width(2147483647)) << "the default entry needs a value";
    ZY_PART_close_all();
    EXPECT_EQ(630018, ZY_OBJ_is_def_cre_width(256, 0, 0, &def)) << "no part is tested first";
    EXPECT_EQ(630018, ZY_OBJ_ask_cre_settings(kLine, 0, 0, s));
    EXPECT_EQ("There is no active part", fail_text(630018));
}
}  // namespace
}  // namespace zyt_obj_defaults_test
