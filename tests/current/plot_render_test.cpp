// Plots as a user sees them: a sheet exported as a metafile and converted
// to PDF and SVG, rendered by the distribution's own renderers (poppler's
// pdftoppm, librsvg's rsvg-convert) to a raster, shows a known view's
// visible edges solid where the projection puts them, its hidden edges
// dashed, a 10:1 detail's hole as a circle (not the polygon the view keeps)
// and a dimension's text (pdftotext); the PDF has one 420 x 297 mm page a
// sheet, the SVG its viewBox in millimetres and a 100 mm line 100 long.
// A metafile libplot wrote is read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <plot.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/cgm/cgm.h"
#include "host/plot/render_cairo.h"
#include "plot_raster.h"
#include "temp_dir.h"
#include "host/display/view_store.h"
#include "view_support.h"
#include "zy_cgm.h"
#include "zy_drf.h"
#include "zy_plot.h"

namespace zyt_plot_render_test {

namespace {

constexpr double kPxPerMm = 4.0;  // 101.6 dots to the inch

using Raster = zytest::PlotRaster;
int run(const std::vector<std::string>& argv, const std::string& out) { return zytest::plot_raster_run(argv, out); }
bool read_png(const std::string& file, Raster* r) { return zytest::plot_raster_read_png(file, r); }
bool read_pgm(const std::string& file, Raster* r) { return zytest::plot_raster_read_pgm(file, r); }

class PlotRenderTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        holed_block();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg_));
        top_ = import("TOP", 100, 100);
        import("FRONT", 100, 230);
        double c1[2] = {90, 90}, c2[2] = {110, 110}, ref[2] = {300, 150};
        zy_tag_t det = NULL_TAG;
        ASSERT_EQ(0, ZY_DRAW_add_detail_view(dwg_, top_, c1, c2, 10.0, ref, &det));
        dimension();
        cgm_ = out_.file("sheet.cgm");
        ASSERT_EQ(0, ZY_CGM_export_cgm(dwg_, nullptr, cgm_.c_str()));
    }
    zy_tag_t import(const char* model_view, double x, double y) {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {x, y};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(dwg_, ES_find_existing_view(part_, model_view), ref, &vi, &v));
        return v;
    }
    // A parallel dimension of the top view's front edge (sheet y 75), its
    // text at the model point (50, -20, 20): sheet (100, 55).
    void dimension() {
        const zy_tag_t edge = view_support_x_edge(top_, 75);
        ASSERT_NE(NULL_TAG, edge);
        double origin[3] = {50, -20, 20};
        ASSERT_NE(NULL_TAG, view_support_parallel_dim(edge, top_, origin));
    }
    // What the user sees on the raster: the edges, the hidden lines, the hole.
    void check_raster(const Raster& r) {
        ASSERT_NEAR(420 * kPxPerMm, r.w, 2);
        ASSERT_NEAR(297 * kPxPerMm, r.h, 2);
        // The top view's front edge: solid from x 50 to 150 at y 75.
        for (double x = 51; x <= 149; x += 0.25) ASSERT_TRUE(r.ink(x, 75, 297)) << "visible edge at x " << x;
        // The front view's hole: two hidden lines at x 95 and 105, y 220 to
        // 240, dashed: ink and gaps along them; the block's visible sides
        // at x 50 and 150 solid.
        for (double hx : {95.0, 105.0}) {
            int inked = 0, gaps = 0;
            for (double y = 221.5; y <= 238.5; y += 0.25) (r.ink(hx, y, 297) ? inked : gaps) += 1;
            EXPECT_GT(inked, 20) << "hidden line at x " << hx;
            EXPECT_GT(gaps, 4) << "dashed, no solid line over it, at x " << hx;
        }
        for (double y = 221; y <= 239; y += 0.25) EXPECT_TRUE(r.ink(50, y, 297)) << "the front view's side at y " << y;
        // The detail's hole, radius 50 about (300, 150): round, where its
        // 14-gon would stray by 1.25 mm between its corners.
        int off = 0;
        for (int i = 0; i < 720; ++i) {
            const double t = i * M_PI / 360;
            off += !r.ink(300 + 50 * std::cos(t), 150 + 50 * std::sin(t), 297);
        }
        EXPECT_EQ(0, off) << "points of the circle without ink";
        // And nothing inked at the sheet's empty corner.
        EXPECT_FALSE(r.ink(410, 10, 297));
    }
    zy_tag_t dwg_ = NULL_TAG, top_ = NULL_TAG;
    zytest::TempDir out_;
    std::string cgm_;
};

}  // namespace

TEST_F(PlotRenderTest, ThePdfShowsTheSheet) {
    const std::string pdf = out_.file("sheet.pdf");
    ASSERT_EQ(0, ZY_PLOT_convert_file(cgm_.c_str(), ZY_PLOT_FORMAT_PDF, pdf.c_str()));
    ASSERT_EQ(0, run({"pdfinfo", pdf}, out_.file("info.txt"))) << "poppler-utils (scripts/setup-deps)";
    const std::string info = zytest::TempDir::read(out_.file("info.txt"));
    int pages = 0;
    double w = 0, h = 0;
    const size_t p = info.find("Pages:"), s = info.find("Page size:");
    ASSERT_NE(std::string::npos, p) << info;
    ASSERT_NE(std::string::npos, s) << info;
    std::sscanf(info.c_str() + p + 6, "%d", &pages);
    std::sscanf(info.c_str() + s + 10, "%lf x %lf", &w, &h);
    EXPECT_EQ(1, pages) << "a page a sheet";
    EXPECT_NEAR(420, w * 25.4 / 72, 0.01);
    EXPECT_NEAR(297, h * 25.4 / 72, 0.01);
    ASSERT_EQ(0, run({"pdftotext", pdf, "-"}, out_.file("text.txt")));
    const std::string text = zytest::TempDir::read(out_.file("text.txt"));
    EXPECT_NE(std::string::npos, text.find("100")) << "the dimension's text: " << text;
    ASSERT_EQ(0, run({"pdftoppm", "-r", "101.6", "-gray", "-singlefile", pdf, out_.file("page")}, out_.file("ppm.txt")));
    Raster r;
    ASSERT_TRUE(read_pgm(out_.file("page.pgm"), &r));
    check_raster(r);
}

TEST_F(PlotRenderTest, TheSvgShowsTheSheet) {
    const std::string svg = out_.file("sheet.svg");
    ASSERT_EQ(0, ZY_PLOT_convert_file(cgm_.c_str(), ZY_PLOT_FORMAT_SVG, svg.c_str()));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(svg.c_str()));
    pugi::xml_node root = doc.child("svg");
    EXPECT_STREQ("420mm", root.attribute("width").value());
    EXPECT_STREQ("297mm", root.attribute("height").value());
    EXPECT_STREQ("0 0 420 297", root.attribute("viewBox").value());
    // A path of two points 100 long: the top view's front edge.
    bool hundred = false;
    for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='path']")) {
        std::istringstream d(n.node().attribute("d").value());
        std::string m, l;
        double x0, y0, x1, y1;
        if (!(d >> m >> x0 >> y0 >> l >> x1 >> y1) || m != "M" || l != "L") continue;
        std::string rest;
        if (d >> rest && rest != "Z") continue;
        hundred |= std::fabs(std::hypot(x1 - x0, y1 - y0) - 100) < 1e-3;
    }
    EXPECT_TRUE(hundred);
    ASSERT_EQ(0, run({"rsvg-convert", "-d", "101.6", "-p", "101.6", "-b", "white", "-o", out_.file("sheet.png"), svg},
                     out_.file("rsvg.txt")))
        << "librsvg2-bin (scripts/setup-deps)";
    Raster r;
    ASSERT_TRUE(read_png(out_.file("sheet.png"), &r));
    check_raster(r);
}

// An SVG has one page: two sheets are stacked, the first at the top, each
// line where its sheet puts it.
TEST(PlotSvg, SheetsAreStackedTopToBottom) {
    auto sheet = [](double w, double h, double y) {
        PLOT_display_list_s l;
        l.width = w;
        l.height = h;
        PLOT_item_s it;
        it.points = {10, y, 60, y};
        l.items.push_back(it);
        return l;
    };
    const std::string svg = PLOT_render_cairo({sheet(420, 297, 287), sheet(297, 210, 10)}, false);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(svg.c_str()));
    EXPECT_STREQ("0 0 420 507", doc.child("svg").attribute("viewBox").value());
    // Page y runs down: the first sheet's line 10 from its top, the
    // second's 10 from the bottom of the whole.
    std::vector<double> ys;
    for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='path']")) {
        std::istringstream d(n.node().attribute("d").value());
        std::string m, l;
        double x0, y0, x1, y1;
        if (!(d >> m >> x0 >> y0 >> l >> x1 >> y1) || m != "M" || l != "L" || std::fabs(x1 - x0 - 50) > 1e-6)
            continue;
        // cairo gives each path the matrix of the sheet's y up.
        double t[6] = {1, 0, 0, 1, 0, 0};
        const std::string tf = n.node().attribute("transform").value();
        if (!tf.empty())
            ASSERT_EQ(6, std::sscanf(tf.c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", t, t + 1, t + 2, t + 3, t + 4, t + 5))
                << tf;
        ys.push_back(t[1] * x0 + t[3] * y0 + t[5]);
    }
    ASSERT_EQ(2u, ys.size());
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(10, ys[0], 1e-6);
    EXPECT_NEAR(497, ys[1], 1e-6);
}

TEST(PlotLibplot, AMetafileOfLibplotIsRead) {
    zytest::TempDir dir;
    const std::string file = dir.file("libplot.cgm");
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    plPlotterParams* params = pl_newplparams();
    pl_setplparam(params, "PAGESIZE", const_cast<char*>("a4"));
    pl_setplparam(params, "CGM_ENCODING", const_cast<char*>("binary"));
    plPlotter* p = pl_newpl_r("cgm", nullptr, out, nullptr, params);
    ASSERT_NE(nullptr, p);
    ASSERT_GE(pl_openpl_r(p), 0);
    pl_fspace_r(p, 0, 0, 100, 100);
    pl_fline_r(p, 10, 10, 90, 10);
    pl_fcircle_r(p, 50, 50, 20);
    pl_fmove_r(p, 20, 80);
    pl_alabel_r(p, 'l', 'x', "LIBPLOT");
    pl_closepl_r(p);
    pl_deletepl_r(p);
    pl_deleteplparams(params);
    std::fclose(out);
    CGM_metafile_s m;
    std::string why;
    ASSERT_EQ(0, CGM_read_file(file, &m, &why)) << why;
    ASSERT_EQ(1u, m.pictures.size());
    int lines = 0, circles = 0, texts = 0;
    for (const PLOT_item_s& it : m.pictures[0].list.items) {
        lines += it.kind == PLOT_item_polyline;
        circles += it.kind == PLOT_item_arc;
        texts += it.kind == PLOT_item_text && it.text == "LIBPLOT";
    }
    EXPECT_GE(lines, 1);
    EXPECT_GE(circles + lines, 2) << "the circle, as a circle or an ellipse's outline";
    EXPECT_EQ(1, texts);
}

}  // namespace zyt_plot_render_test
