// Plots as a user sees them: a sheet exported as a metafile and converted
// to PDF and SVG, rendered by the distribution's own renderers (poppler's
// pdftoppm, librsvg's rsvg-convert) to a raster, shows a known view's
// visible edges solid where the projection puts them, its hidden edges
// dashed, a 10:1 detail's hole as a circle (not the polygon the view keeps)
// and a dimension's text (pdftotext); the PDF has one 420 x 297 mm page a
// sheet, the SVG its viewBox in millimetres and a 100 mm line 100 long.
// A metafile libplot wrote is read, and one whose pages are centred on 0,0
// shows whole.  Metafiles from elsewhere: far-out circles, lines and texts
// are cut to the sheet, what lies on it still inked; the VDC extent's
// origin is honoured and a degenerate extent refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <plot.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/cgm/cgm.h"
#include "host/plot/qvhpgl.h"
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
        if (!tf.empty()) {
            ASSERT_EQ(6, std::sscanf(tf.c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", t, t + 1, t + 2, t + 3, t + 4, t + 5))
                << tf;
        }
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

// --- Metafiles from elsewhere: far-out geometry, extents ----------------------------

namespace {

// A metafile of one A3 picture holding a reference line (x 50 to 150 at
// y 100) and `items`; its VDC extent then set to `extent` when given.
std::string render_metafile(std::vector<PLOT_item_s> items, const std::vector<double>& extent = {}) {
    PLOT_display_list_s l;
    l.name = "SHEET1";
    l.width = 420;
    l.height = 297;
    PLOT_item_s ref;
    ref.points = {50, 100, 150, 100};
    l.items.push_back(ref);
    for (PLOT_item_s& it : items) l.items.push_back(std::move(it));
    std::string b = CGM_encode("m", {l});
    if (!extent.empty()) {
        // VDC EXTENT, the long form (class 2, id 6, 32 bytes): four reals,
        // each 64 bits with the high word first.
        const std::string head("\x20\xdf\x00\x20", 4);
        const size_t at = b.find(head);
        EXPECT_NE(std::string::npos, at);
        for (int i = 0; i < 4; ++i) {
            uint64_t u;
            std::memcpy(&u, &extent[i], 8);
            for (int k = 0; k < 8; ++k) b[at + 4 + 8 * i + k] = static_cast<char>(u >> (56 - 8 * k));
        }
    }
    return b;
}

PLOT_item_s render_arc(double cx, double cy, double r) {
    PLOT_item_s it;
    it.kind = PLOT_item_arc;
    it.center[0] = cx;
    it.center[1] = cy;
    it.radius = r;
    it.end = 2 * M_PI;
    return it;
}

// The PDF's page `page` as a raster of 4 pixels a millimetre ("" for the
// whole file's first).
bool render_pdf_page(const std::string& pdf, int page, const zytest::TempDir& dir, Raster* r) {
    const std::string n = std::to_string(page);
    return run({"pdftoppm", "-r", "101.6", "-gray", "-singlefile", "-f", n, "-l", n, pdf, dir.file("p" + n)},
               dir.file("ppm.txt")) == 0 &&
           read_pgm(dir.file("p" + n + ".pgm"), r);
}

bool render_svg(const std::string& svg, const zytest::TempDir& dir, Raster* r) {
    return run({"rsvg-convert", "-d", "101.6", "-p", "101.6", "-b", "white", "-o", dir.file("s.png"), svg},
               dir.file("rsvg.txt")) == 0 &&
           read_png(dir.file("s.png"), r);
}

// Plots of metafiles through the interface, started.
class PlotFiles : public ZyTest {};

struct RenderFarCase {
    const char* what;
    std::vector<PLOT_item_s> items;
    std::vector<std::pair<double, double>> ink;  // sheet points the item must ink
    bool blank_corner = true;                     // nothing at (400, 20)
};

}  // namespace

// Geometry far past the sheet reaches the renderers only as far as it can
// be seen: a circle of a radius of 1e300 or 1e36 about the sheet, lines and
// texts at 1e300, a circle of a radius of 1e7 whose edge crosses the sheet.
// Each converts with 0 to a small PDF and SVG that show the sheet's line
// and what of the item lies on the sheet.
TEST_F(PlotFiles, FarGeometryIsCutToTheSheet) {
    PLOT_item_s to_far;
    to_far.points = {50, 50, 1e300, 1e300};
    PLOT_item_s far_text;
    far_text.kind = PLOT_item_text;
    far_text.position[0] = 1e300;
    far_text.position[1] = 5;
    far_text.height = 3.5;
    far_text.text = "FAR";
    PLOT_item_s tall_text = far_text;
    tall_text.position[0] = 10;
    tall_text.height = 1e300;
    PLOT_item_s wide = render_arc(210, 148.5, 20);
    wide.line_width = 1e300;
    std::vector<RenderFarCase> cases = {
        {"a circle of radius 1e300 about the sheet", {render_arc(210, 148.5, 1e300)}, {}},
        {"a circle of radius 1e36 about the sheet", {render_arc(210, 148.5, 1e36)}, {}},
        {"a circle of radius 1e7 crossing the sheet at y 200", {render_arc(210, 200 - 1e7, 1e7)}, {{30, 200}, {390, 200}}},
        {"an arc of radius 1e7 crossing the sheet, a quarter", {[] {
             PLOT_item_s a = render_arc(210, 200 - 1e7, 1e7);
             a.start = 0;
             a.end = M_PI;
             return a;
         }()},
         {{30, 200}, {390, 200}}},
        {"a line from the sheet to 1e300", {to_far}, {{100, 100.5}, {200, 200}}},
        {"a text at 1e300", {far_text}, {}},
        {"a text 1e300 high", {tall_text}, {}},
        {"a line width of 1e300: the sheet's width at most", {wide}, {}, false},
    };
    for (RenderFarCase& c : cases) {
        SCOPED_TRACE(c.what);
        zytest::TempDir dir;
        const std::string cgm = dir.write("far.cgm", render_metafile(c.items));
        const std::string pdf = dir.file("far.pdf"), svg = dir.file("far.svg");
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_PDF, pdf.c_str()));
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_SVG, svg.c_str()));
        EXPECT_LT(zytest::TempDir::read(pdf).size(), 200000u);
        EXPECT_LT(zytest::TempDir::read(svg).size(), 200000u);
        const std::string plt = dir.file("far.plt");
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_QVHPGL, plt.c_str()));
        PLOT_display_list_s back;
        std::string why;
        EXPECT_EQ(0, QVHPGL_decode(zytest::TempDir::read(plt), &back, &why)) << why;
        Raster r[2];
        ASSERT_TRUE(render_pdf_page(pdf, 1, dir, &r[0]));
        ASSERT_TRUE(render_svg(svg, dir, &r[1]));
        for (const Raster& one : r) {
            for (double x = 51; x <= 149; x += 1) ASSERT_TRUE(one.ink(x, 100, 297)) << "the sheet's line at x " << x;
            for (const auto& [x, y] : c.ink) EXPECT_TRUE(one.ink(x, y, 297)) << "the item at " << x << ", " << y;
            if (c.blank_corner) { EXPECT_FALSE(one.ink(400, 20, 297)) << "ink at an empty place"; }
        }
    }
}

// The VDC extent maps onto the page: its first corner at the page's lower
// left, its second at the upper right.  A line at VDC x 70 lands at page x
// 170 for an extent from -100, at 350 for one that runs from 420 down to 0,
// off the page for one from 100; an extent without width, or of a width no
// page has, is refused as a malformed file, and nothing is written.
TEST_F(PlotFiles, TheExtentIsHonouredAndADegenerateOneRefused) {
    PLOT_item_s edge;
    edge.points = {70, 90, 70, 110};
    struct Case {
        std::vector<double> extent;
        double ink_x;  // where the edge is (-1: nowhere on the page)
        double page_w;
    };
    const Case cases[] = {
        {{0, 0, 420, 297}, 70, 420},
        {{-100, 0, 320, 297}, 170, 420},
        {{100, 0, 520, 297}, -1, 420},
        {{420, 0, 0, 297}, 350, 420},
        {{-100, -50, 500, 247}, 170, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extent[0]);
        zytest::TempDir dir;
        const std::string cgm = dir.write("e.cgm", render_metafile({edge}, c.extent));
        const std::string svg = dir.file("e.svg"), pdf = dir.file("e.pdf");
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_SVG, svg.c_str()));
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_PDF, pdf.c_str()));
        Raster r[2];
        ASSERT_TRUE(render_svg(svg, dir, &r[0]));
        ASSERT_TRUE(render_pdf_page(pdf, 1, dir, &r[1]));
        const double y0 = c.extent[1], h = 297;
        for (const Raster& one : r) {
            EXPECT_NEAR(c.page_w * kPxPerMm, one.w, 2);
            if (c.ink_x >= 0) {
                for (double y = 91; y <= 109; y += 1) EXPECT_TRUE(one.ink(c.ink_x, y - y0, h)) << "the edge at y " << y;
            }
            if (c.ink_x != 70) { EXPECT_FALSE(one.ink(70, 100 - y0, h)) << "the edge where the origin was ignored"; }
        }
    }
    // Degenerate extents, and a qvhpgl file without a sheet or of a sheet
    // of no width.
    for (const char* text : {"QVHPGL 1\nPU 0 0\nPD 40 40\n", "QVHPGL 1\nSZ 0 11880\nPU 0 0\nPD 40 40\n"}) {
        zytest::TempDir dir;
        const std::string plt = dir.write("bad.plt", text), out = dir.file("bad.pdf");
        EXPECT_EQ(1130019, ZY_PLOT_convert_file(plt.c_str(), ZY_PLOT_FORMAT_PDF, out.c_str())) << text;
        EXPECT_NE(0, access(out.c_str(), F_OK));
    }
    const std::vector<std::vector<double>> bad = {
        {0, 0, 0, 297}, {0, 0, 420, 0}, {5, 5, 5, 5}, {0, 0, 1e308, 297}, {-1e300, 0, 1e300, 297}, {0, 0, 420, 2e6}};
    for (const std::vector<double>& e : bad) {
        SCOPED_TRACE(e[2]);
        zytest::TempDir dir;
        const std::string cgm = dir.write("bad.cgm", render_metafile({edge}, e));
        const std::string out = dir.file("bad.svg");
        EXPECT_EQ(1130019, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_SVG, out.c_str()));
        EXPECT_EQ(1130019, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_PDF, out.c_str()));
        EXPECT_NE(0, access(out.c_str(), F_OK));
    }
}

// libplot's metafiles are centred on 0,0 (VDC from -8191 to 8191): page
// 1's line from a corner to the middle and page 2's from corner to corner
// show whole.
TEST_F(PlotFiles, ACentredLibplotMetafileShowsWhole) {
    zytest::TempDir dir;
    const std::string file = dir.file("two.cgm");
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    plPlotterParams* params = pl_newplparams();
    pl_setplparam(params, "PAGESIZE", const_cast<char*>("a4"));
    pl_setplparam(params, "CGM_ENCODING", const_cast<char*>("binary"));
    plPlotter* p = pl_newpl_r("cgm", nullptr, out, nullptr, params);
    ASSERT_NE(nullptr, p);
    for (int page = 1; page <= 2; ++page) {
        ASSERT_GE(pl_openpl_r(p), 0);
        pl_fspace_r(p, 0, 0, 100, 100);
        pl_flinewidth_r(p, 0.5);
        if (page == 1) pl_fline_r(p, 5, 5, 50, 50);
        else pl_fline_r(p, 0, 0, 100, 100);
        pl_closepl_r(p);
    }
    pl_deletepl_r(p);
    pl_deleteplparams(params);
    std::fclose(out);
    const std::string pdf = dir.file("two.pdf");
    ASSERT_EQ(0, ZY_PLOT_convert_file(file.c_str(), ZY_PLOT_FORMAT_PDF, pdf.c_str()));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const std::string n = std::to_string(page);
        ASSERT_EQ(0, run({"pdftoppm", "-scale-to", "400", "-gray", "-singlefile", "-f", n, "-l", n, pdf, dir.file("l" + n)},
                         dir.file("ppm.txt")));
        Raster r;
        ASSERT_TRUE(read_pgm(dir.file("l" + n + ".pgm"), &r));
        ASSERT_GT(r.w, 100);
        // Along the page's diagonal (y down): the line's inked share.
        auto inked = [&](double from, double to) {
            int on = 0, all = 0;
            for (double t = from; t <= to; t += 0.01, ++all) {
                const int x = int(t * (r.w - 1)), y = int((1 - t) * (r.h - 1));
                bool any = false;
                for (int d = -2; d <= 2 && !any; ++d) any = r.at(x + d, y) < 224 || r.at(x, y + d) < 224;
                on += any;
            }
            return double(on) / all;
        };
        EXPECT_GT(inked(0.12, 0.45), 0.9) << "the line from the lower left towards the middle";
        if (page == 2) EXPECT_GT(inked(0.55, 0.9), 0.9) << "and on to the upper right";
        else EXPECT_LT(inked(0.6, 0.9), 0.1) << "page 1's line ends at the middle";
    }
}

}  // namespace zyt_plot_render_test
