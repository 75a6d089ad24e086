// Plot colour and width tables (zy_plot.h): a refused set keeps the old
// table, a sheet's tables are saved with its part and undone, the CDF and
// WDF files round-trip and refuse what they must without touching the
// caller's record, and widths convert by 25.4.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "temp_dir.h"
#include "host/display/view_store.h"
#include "view_support.h"
#include "zy_plot.h"
#include "zy_undo.h"

namespace zyt_plot_tables_test {

namespace {

class PlotTablesTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg_));
    }
    zy_tag_t dwg_ = NULL_TAG;
    zytest::TempDir files_;
};

}  // namespace

TEST_F(PlotTablesTest, ARefusedSessionSetKeepsTheTable) {
    ZY_CGM_custom_colors_t c, now;
    ASSERT_EQ(0, ZY_PLOT_ask_default_custom_colors(&c));
    EXPECT_EQ(0.0, c.rgb[1][0]) << "colour 1 black";
    EXPECT_EQ(1.0, c.rgb[216][2]) << "colour 216 white";
    c.rgb[3][0] = 0.25;
    ASSERT_EQ(0, ZY_PLOT_set_session_custom_colors(&c));
    ZY_CGM_custom_colors_t bad = c;
    bad.rgb[9][1] = -0.5;
    EXPECT_EQ(1130013, ZY_PLOT_set_session_custom_colors(&bad));
    ASSERT_EQ(0, ZY_PLOT_ask_session_custom_colors(&now));
    EXPECT_EQ(0.25, now.rgb[3][0]);
    EXPECT_EQ(c.rgb[9][1], now.rgb[9][1]);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PLOT_set_session_custom_colors(nullptr));
    EXPECT_EQ("Option out of range!", fail_text(1130013));
}

TEST_F(PlotTablesTest, SheetTablesAreSavedAndUndone) {
    bool has = true;
    ZY_CGM_custom_colors_t c, got;
    ASSERT_EQ(0, ZY_PLOT_ask_default_custom_colors(&c));
    got = c;
    got.rgb[0][0] = 0.5;  // a mark the failed ask must leave
    EXPECT_EQ(1130022, ZY_PLOT_ask_drawing_sheet_colors(dwg_, &got));
    EXPECT_EQ(0.5, got.rgb[0][0]);
    ZY_CGM_custom_widths_t w, gw;
    ASSERT_EQ(0, ZY_PLOT_ask_default_custom_widths(&w));
    EXPECT_EQ(1130023, ZY_PLOT_ask_drawing_sheet_widths(dwg_, &gw));

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "tables", &mark));
    c.rgb[100][1] = 0.125;
    ASSERT_EQ(0, ZY_PLOT_set_drawing_sheet_colors(dwg_, &c));
    w.units = ZY_CGM_WIDTH_INCH;
    w.widths[2] = 40.0;  // stored as given: the sheet's set does not check ranges
    ASSERT_EQ(0, ZY_PLOT_set_drawing_sheet_widths(dwg_, &w));
    ASSERT_EQ(0, ZY_PLOT_has_drawing_sheet_colors(dwg_, &has));
    EXPECT_TRUE(has);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_current_drawing(&d));
    ASSERT_EQ(0, ZY_PLOT_ask_drawing_sheet_colors(d, &got));
    EXPECT_EQ(0.125, got.rgb[100][1]);
    ASSERT_EQ(0, ZY_PLOT_ask_drawing_sheet_widths(d, &gw));
    EXPECT_EQ(ZY_CGM_WIDTH_INCH, gw.units);
    EXPECT_EQ(40.0, gw.widths[2]);

    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "delete", &mark));
    ASSERT_EQ(0, ZY_PLOT_delete_drawing_sheet_colors(d));
    ASSERT_EQ(0, ZY_PLOT_delete_drawing_sheet_widths(d));
    ASSERT_EQ(0, ZY_PLOT_has_drawing_sheet_widths(d, &has));
    EXPECT_FALSE(has);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_PLOT_has_drawing_sheet_colors(d, &has));
    EXPECT_TRUE(has) << "undo gives the table back";
    ASSERT_EQ(0, ZY_PLOT_has_drawing_sheet_widths(d, &has));
    EXPECT_TRUE(has);

    c.rgb[4][0] = 2;
    EXPECT_EQ(1130013, ZY_PLOT_set_drawing_sheet_colors(d, &c));
    ASSERT_EQ(0, ZY_PLOT_ask_drawing_sheet_colors(d, &got));
    EXPECT_EQ(0.125, got.rgb[100][1]) << "a refused set keeps the sheet's table";
    w.widths[0] = NAN;
    EXPECT_EQ(1130013, ZY_PLOT_set_drawing_sheet_widths(d, &w));
    EXPECT_NE(0, ZY_PLOT_has_drawing_sheet_colors(part_, &has)) << "a part is no sheet";
}

TEST_F(PlotTablesTest, DefinitionFilesRoundTrip) {
    ZY_CGM_custom_colors_t c, got;
    ASSERT_EQ(0, ZY_PLOT_ask_default_custom_colors(&c));
    c.rgb[7][0] = 0.1;
    c.rgb[0][2] = 0.3333333333333333;
    const std::string cdf = files_.file("colors.cdf");
    ASSERT_EQ(0, ZY_PLOT_write_custom_colors_to_cdf(cdf.c_str(), &c));
    ASSERT_EQ(0, ZY_PLOT_read_custom_colors_from_cdf(cdf.c_str(), &got));
    for (int n = 0; n < 217; ++n)
        for (int k = 0; k < 3; ++k) ASSERT_EQ(c.rgb[n][k], got.rgb[n][k]) << n << " " << k;

    ZY_CGM_custom_widths_t w, gw;
    ASSERT_EQ(0, ZY_PLOT_ask_default_custom_widths(&w));
    w.widths[1] = 0.35;
    const std::string wdf = files_.file("widths.wdf");
    ASSERT_EQ(0, ZY_PLOT_write_custom_widths_to_wdf(wdf.c_str(), &w));
    ASSERT_EQ(0, ZY_PLOT_read_custom_widths_from_wdf(wdf.c_str(), &gw));
    EXPECT_EQ(w.units, gw.units);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.widths[i], gw.widths[i]);

    // A colour file naming a few colours; the others the defaults'.
    ZY_CGM_custom_colors_t d;
    ASSERT_EQ(0, ZY_PLOT_ask_default_custom_colors(&d));
    ASSERT_EQ(0, ZY_PLOT_read_custom_colors_from_cdf(
                     files_.write("few.cdf", "# plotter pens\nCDF 1\ncolor 5 1 0 0.5  # red\n").c_str(), &got));
    EXPECT_EQ(1.0, got.rgb[5][0]);
    EXPECT_EQ(d.rgb[6][1], got.rgb[6][1]);
}

TEST_F(PlotTablesTest, BadDefinitionFilesLeaveTheRecord) {
    struct Case {
        const char* what;
        std::string text;
    } cdfs[] = {
        {"no header", "color 1 0 0 0\n"},
        {"another version", "CDF 2\n"},
        {"a colour out of range", "CDF 1\ncolor 217 0 0 0\n"},
        {"a component out of range", "CDF 1\ncolor 3 0 1.5 0\n"},
        {"not a number", "CDF 1\ncolor 3 0 x 0\n"},
        {"NaN", "CDF 1\ncolor 3 0 nan 0\n"},
        {"hexadecimal", "CDF 1\ncolor 1 0x1 0 0\n"},
        {"hexadecimal with an exponent", "CDF 1\ncolor 1 0x1p-1 1e0 .5\n"},
        {"a hexadecimal colour", "CDF 1\ncolor 0x3 0 0 0\n"},
        {"a colour twice", "CDF 1\ncolor 3 0 0 0\ncolor 3 1 1 1\n"},
        {"too few values", "CDF 1\ncolor 3 0 0\n"},
        {"a long line", "CDF 1\n#" + std::string(300, 'x') + "\n"},
    };
    for (const Case& c : cdfs) {
        ZY_CGM_custom_colors_t got;
        got.rgb[2][2] = 0.75;
        EXPECT_EQ(1130026, ZY_PLOT_read_custom_colors_from_cdf(files_.write("bad.cdf", c.text).c_str(), &got)) << c.what;
        EXPECT_EQ(0.75, got.rgb[2][2]) << c.what;
    }
    Case wdfs[] = {
        {"no header", "width 0 1\n"},
        {"units twice", "WDF 1\nunits mm\nunits mm\n"},
        {"other units", "WDF 1\nunits cm\n"},
        {"a width out of range", "WDF 1\nwidth 1 0\n"},
        {"too wide", "WDF 1\nunits inch\nwidth 2 1.5\n"},
        {"a width number out of range", "WDF 1\nwidth 3 0.1\n"},
    };
    for (const Case& c : wdfs) {
        ZY_CGM_custom_widths_t got;
        got.widths[0] = 9;
        EXPECT_EQ(1130024, ZY_PLOT_read_custom_widths_from_wdf(files_.write("bad.wdf", c.text).c_str(), &got)) << c.what;
        EXPECT_EQ(9, got.widths[0]) << c.what;
    }
    ZY_CGM_custom_colors_t c;
    ZY_CGM_custom_widths_t w;
    ASSERT_EQ(0, ZY_PLOT_ask_default_custom_colors(&c));
    ASSERT_EQ(0, ZY_PLOT_ask_default_custom_widths(&w));
    EXPECT_EQ(1130026, ZY_PLOT_read_custom_colors_from_cdf(files_.file("none.cdf").c_str(), &c));
    EXPECT_EQ(1130026, ZY_PLOT_read_custom_colors_from_cdf(files_.path().c_str(), &c)) << "a folder";
    const std::string longname = files_.file(std::string(300, 'n'));
    EXPECT_EQ(1130026, ZY_PLOT_read_custom_colors_from_cdf(longname.c_str(), &c));
    EXPECT_EQ(1130027, ZY_PLOT_write_custom_colors_to_cdf(longname.c_str(), &c));
    EXPECT_EQ(1130027, ZY_PLOT_write_custom_colors_to_cdf(files_.file("none/x.cdf").c_str(), &c));
    EXPECT_EQ(1130025, ZY_PLOT_write_custom_widths_to_wdf(files_.file("none/x.wdf").c_str(), &w));
    EXPECT_EQ(1130024, ZY_PLOT_read_custom_widths_from_wdf(longname.c_str(), &w));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PLOT_read_custom_widths_from_wdf(nullptr, &w));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PLOT_write_custom_widths_to_wdf("x.wdf", nullptr));
}

TEST_F(PlotTablesTest, WidthsConvertByAnInch) {
    ZY_CGM_custom_widths_t w;
    ASSERT_EQ(0, ZY_PLOT_ask_default_custom_widths(&w));
    ASSERT_EQ(ZY_CGM_WIDTH_MM, w.units);
    const double mm1 = w.widths[1];
    ASSERT_EQ(0, ZY_PLOT_convert_custom_widths(2, &w));
    EXPECT_EQ(ZY_CGM_WIDTH_INCH, w.units);
    EXPECT_NEAR(mm1 / 25.4, w.widths[1], 1e-15);
    ASSERT_EQ(0, ZY_PLOT_convert_custom_widths(2, &w));
    EXPECT_NEAR(mm1 / 25.4, w.widths[1], 1e-15) << "already in inches";
    ASSERT_EQ(0, ZY_PLOT_convert_custom_widths(7, &w));
    EXPECT_EQ(ZY_CGM_WIDTH_MM, w.units) << "any other value: millimetres";
    EXPECT_NEAR(mm1, w.widths[1], 1e-15);
}

}  // namespace zyt_plot_tables_test
