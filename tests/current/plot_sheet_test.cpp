// What a user program puts on a drawing sheet is on its plot: a tabular
// note, a parts list, a note, a symbol-font symbol and a line made while the
// sheet is open, each found on the metafile's PDF and SVG as their renderers
// draw them (ink where the grid, the strokes and the line must be; the texts
// by pdftotext).  A sheet holding what a plot cannot draw (a picture) is
// refused with the plot's code and no file is written.  Curves become curves
// of a sheet or of a member view through the interface, and the filter
// refuses what no view may own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/image_decode.h"
#include "host/plot/display_list.h"
#include "plot_raster.h"
#include "temp_dir.h"
#include "view_support.h"
#include "zy_cgm.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_drf_image.h"
#include "zy_drf_symbol.h"
#include "zy_obj.h"
#include "zy_plist.h"
#include "zy_plot.h"
#include "zy_tabnot.h"
#include "zy_view.h"

namespace zyt_plot_sheet_test {

namespace {

constexpr double kSheetH = 297;

class PlotSheetTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        blk_ = holed_block();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg_));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {100, 100};
        ASSERT_EQ(0, ZY_DRAW_import_view(dwg_, ES_find_existing_view(part_, "TOP"), ref, &vi, &top_));
        ASSERT_EQ(0, ZY_DRAW_open_drawing(dwg_));
        ASSERT_EQ(0, ZY_VIEW_ask_work_view(&sheet_));
    }
    zy_tag_t line(double x0, double y0, double x1, double y1) {
        const ZY_CURVE_line_t c = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&c, &l));
        return l;
    }
    // A 2 x 2 grid of 30 x 10 cells from (20, 280) down, "A1" in its first cell.
    void table() {
        ZY_TABNOT_section_prefs_t sp;
        std::memset(&sp, 0, sizeof sp);
        ASSERT_EQ(0, ZY_TABNOT_ask_default_section_prefs(&sp));
        ZY_free(sp.continuation_note_text);
        sp.continuation_note_text = nullptr;
        const double o[3] = {20, 280, 0};
        zy_tag_t note = NULL_TAG, r[2], c[2], cell = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_create(&sp, o, &note));
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(0, ZY_TABNOT_create_row(10, &r[i]));
            ASSERT_EQ(0, ZY_TABNOT_add_row(note, r[i], -1));
            ASSERT_EQ(0, ZY_TABNOT_create_column(30, &c[i]));
            ASSERT_EQ(0, ZY_TABNOT_add_column(note, c[i], -1));
        }
        ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(r[0], c[0], &cell));
        ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell, "A1"));
        ASSERT_EQ(0, ZY_TABNOT_update(note));
    }
    // A parts list at (200, 280): one column 40 wide, one row of 10 reading "BOLT".
    void parts_list() {
        ZY_PLIST_prefs_t p;
        std::memset(&p, 0, sizeof p);
        ASSERT_EQ(0, ZY_PLIST_ask_default_prefs(&p));
        const double o[3] = {200, 280, 0};
        zy_tag_t list = NULL_TAG, col = NULL_TAG, row = NULL_TAG, cell = NULL_TAG;
        ASSERT_EQ(0, ZY_PLIST_create(&p, o, &list));
        for (char* s : {p.section_prefs.continuation_note_text, p.start_callout, p.text_1, p.text_2, p.text_3}) ZY_free(s);
        ZY_PLIST_col_prefs_t cp{};
        ASSERT_EQ(0, ZY_PLIST_ask_default_col_prefs(&cp));
        ZY_free(cp.field_text);
        cp.field_text = nullptr;
        for (char*& t : cp.cell_prefs.texts) {
            ZY_free(t);
            t = nullptr;
        }
        ASSERT_EQ(0, ZY_PLIST_create_column(40, &cp, 3, &col));
        ASSERT_EQ(0, ZY_TABNOT_add_column(list, col, -1));
        ASSERT_EQ(0, ZY_PLIST_create_manual_row(10, &row));
        ASSERT_EQ(0, ZY_TABNOT_add_row(list, row, -1));
        ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(row, col, &cell));
        ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell, "BOLT"));
        ASSERT_EQ(0, ZY_PLIST_update(list));
    }
    // The symbol TRI (a right triangle 10 x 5) placed 20 x 10 at (300, 150).
    void symbol() {
        const std::string sbf = path("mine.sbf");
        ASSERT_EQ(0, ZY_DRF_create_sbf_file(const_cast<char*>(sbf.c_str())));
        zy_tag_t l[3] = {line(0, 0, 10, 0), line(10, 0, 10, 5), line(10, 5, 0, 0)};
        double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
        ASSERT_EQ(0, ZY_DRF_create_symbol_font(const_cast<char*>("TRI"), 1.0, a, b, 3, l));
        for (zy_tag_t t : l) ASSERT_EQ(0, ZY_OBJ_delete_object(t));
        double at[3] = {300, 150, 0};
        zy_tag_t pt = NULL_TAG, sym = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_point(at, &pt));
        ZY_DRF_symbol_create_data_s d;
        ASSERT_EQ(0, ZY_DRF_init_symbol_create_data(&d));
        std::strcpy(d.symbol_name, "TRI");
        d.size_values[0] = 20;
        d.size_values[1] = 10;
        d.anchor = pt;
        ASSERT_EQ(0, ZY_DRF_place_symbol(&d, false, false, &sym));
    }
    void note() {
        char* text[1] = {const_cast<char*>("NOTE")};
        double o[3] = {300, 120, 0};
        zy_tag_t n = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_note(1, text, o, 0, &n));
    }
    // The sheet's metafile converted: PDF text and raster, SVG raster.
    struct Plotted {
        std::string text;
        zytest::PlotRaster pdf, svg;
    };
    void plot(Plotted* p) {
        const std::string cgm = out_.file("s.cgm"), pdf = out_.file("s.pdf"), svg = out_.file("s.svg");
        ASSERT_EQ(0, ZY_CGM_export_cgm(dwg_, nullptr, cgm.c_str()));
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_PDF, pdf.c_str()));
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_SVG, svg.c_str()));
        ASSERT_EQ(0, zytest::plot_raster_run({"pdftotext", pdf, "-"}, out_.file("text.txt")));
        p->text = zytest::TempDir::read(out_.file("text.txt"));
        ASSERT_EQ(0, zytest::plot_raster_run({"pdftoppm", "-r", "101.6", "-gray", "-singlefile", pdf, out_.file("page")},
                                             out_.file("ppm.txt")));
        ASSERT_TRUE(zytest::plot_raster_read_pgm(out_.file("page.pgm"), &p->pdf));
        ASSERT_EQ(0, zytest::plot_raster_run({"rsvg-convert", "-d", "101.6", "-p", "101.6", "-b", "white", "-o",
                                              out_.file("s.png"), svg},
                                             out_.file("rsvg.txt")));
        ASSERT_TRUE(zytest::plot_raster_read_png(out_.file("s.png"), &p->svg));
    }
    zy_tag_t blk_ = NULL_TAG, dwg_ = NULL_TAG, top_ = NULL_TAG, sheet_ = NULL_TAG;
    zytest::TempDir out_;
};

}  // namespace

TEST_F(PlotSheetTest, EveryObjectOfTheOpenSheetIsPlotted) {
    table();
    parts_list();
    note();
    symbol();
    const zy_tag_t l = line(300, 200, 380, 200);
    ASSERT_EQ(0, ZY_VIEW_convert_to_view(sheet_, l)) << "a line of the sheet";
    Plotted p;
    plot(&p);
    for (const char* t : {"A1", "BOLT", "NOTE"}) EXPECT_NE(std::string::npos, p.text.find(t)) << t << " in " << p.text;
    struct Stroke {
        const char* what;
        double x0, y0, x1, y1;
    };
    const Stroke strokes[] = {
        {"the table's top border", 21, 280, 79, 280},   {"the table's middle row line", 21, 270, 79, 270},
        {"the table's middle column line", 50, 261, 50, 279}, {"the parts list's top border", 201, 280, 239, 280},
        {"the symbol's base", 301, 150, 319, 150},       {"the symbol's upright", 320, 151, 320, 154},
        {"the sheet's line", 301, 200, 379, 200},        {"the view's front edge", 51, 75, 149, 75},
    };
    for (const zytest::PlotRaster* r : {&p.pdf, &p.svg})
        for (const Stroke& s : strokes)
            for (int i = 0; i <= 20; ++i) {
                const double x = s.x0 + (s.x1 - s.x0) * i / 20, y = s.y0 + (s.y1 - s.y0) * i / 20;
                ASSERT_TRUE(r->ink(x, y, kSheetH)) << s.what << " at " << x << ", " << y
                                                   << (r == &p.pdf ? " (PDF)" : " (SVG)");
            }
    // The note's glyphs stand right of its origin.
    EXPECT_GT(p.pdf.inked_in(300, 119, 320, 126, kSheetH), 10);
    EXPECT_GT(p.svg.inked_in(300, 119, 320, 126, kSheetH), 10);
}

// A straight curve is plotted by its two ends, not sampled as a curve.
TEST_F(PlotSheetTest, AStraightLineIsTwoPoints) {
    const zy_tag_t l = line(300, 200, 380, 200);
    ASSERT_EQ(0, ZY_VIEW_convert_to_view(sheet_, l));
    const PLOT_display_list_s list = PLOT_build_display_list(dwg_, 0.01);
    int found = 0;
    for (const PLOT_item_s& it : list.items)
        if (it.kind == PLOT_item_polyline && !it.points.empty() && std::fabs(it.points[1] - 200) < 1e-9) {
            ++found;
            EXPECT_EQ(4u, it.points.size());
        }
    EXPECT_EQ(1, found);
}

TEST_F(PlotSheetTest, APictureOnTheSheetRefusesThePlot) {
    note();
    const std::string picture = path("photo.png");
    {
        const std::string bytes = IMG_make_picture(1, 8, 8);
        ASSERT_FALSE(bytes.empty());
        FILE* f = std::fopen(picture.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    double origin[3] = {300, 50, 0};
    zy_tag_t image = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_image_from_file(const_cast<char*>(picture.c_str()), dwg_, origin, &image));
    const std::string cgm = out_.file("refused.cgm");
    EXPECT_EQ(1130000, ZY_CGM_export_cgm(dwg_, nullptr, cgm.c_str()));
    EXPECT_NE(0, ::access(cgm.c_str(), F_OK)) << "no file of a page that leaves an object out";
}

// Which views take a curve as their own, and what they refuse.
TEST_F(PlotSheetTest, CurvesBecomeCurvesOfModelSheetAndMemberViews) {
    zy_tag_t front = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name_and_type(part_, "FRONT", 60, false, &front));
    const zy_tag_t owned = line(0, 0, 1, 0);
    ASSERT_EQ(0, ZY_VIEW_convert_to_view(top_, owned));
    struct Case {
        const char* what;
        zy_tag_t view, object;
        int rc;
    };
    const Case cases[] = {
        {"a model view", front, line(0, 0, 10, 0), 0},
        {"the sheet", sheet_, line(0, 10, 10, 10), 0},
        {"a member view", top_, line(0, 20, 10, 20), 0},
        {"a curve another view owns", sheet_, owned, 1170041},
        {"a body", top_, body_of(blk_), 1170041},
        {"a view as the object", top_, sheet_, 1170041},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rc, ZY_VIEW_convert_to_view(c.view, c.object)) << c.what;
}

}  // namespace zyt_plot_sheet_test
