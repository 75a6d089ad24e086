// What a user program puts on a drawing sheet is on its plot: a tabular
// note, a parts list, a note, a symbol-font symbol and a line made while the
// sheet is open, each found on the metafile's PDF and SVG as their renderers
// draw them (ink where the grid, the strokes and the line must be; the texts
// by pdftotext).  A sheet holding a picture is plotted (the pictures
// themselves: plot_picture_test.cpp).  Curves become curves
// of a sheet or of a member view through the interface, and the filter
// refuses what no view may own.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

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
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_drf.h"
#include "zy_drf_image.h"
#include "zy_draw_dmv.h"
#include "zy_draw_label.h"
#include "zy_draw_sx.h"
#include "zy_draw_render_set.h"
#include "zy_drf_info.h"
#include "zy_drf_narrow.h"
#include "zy_drf_prefs.h"
#include "zy_drf_symbol.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_update.h"
#include "zy_obj.h"
#include "zy_plist.h"
#include "zy_plot.h"
#include "zy_tabnot.h"
#include "zy_view.h"

namespace zyt_plot_sheet_test {

namespace {

constexpr double kSheetH = 297;
constexpr double kPlotSheetPi = 3.14159265358979323846;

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

// The stroke widths (mm) of the SVG's paths that run along x at sheet
// height y (page y down: 297 - y) from x0 to x1.
std::set<double> plot_sheet_widths_at(const std::string& svg, double y, double x0, double x1) {
    pugi::xml_document doc;
    std::set<double> out;
    if (!doc.load_file(svg.c_str())) return out;
    for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='path']")) {
        std::istringstream d(n.node().attribute("d").value());
        std::string m, l;
        double a, b, c, e;
        if (!(d >> m >> a >> b >> l >> c >> e) || m != "M" || l != "L") continue;
        double t[6] = {1, 0, 0, 1, 0, 0};
        const std::string tf = n.node().attribute("transform").value();
        if (!tf.empty() && std::sscanf(tf.c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", t, t + 1, t + 2, t + 3, t + 4, t + 5) != 6)
            continue;
        const double ya = t[1] * a + t[3] * b + t[5], yc = t[1] * c + t[3] * e + t[5];
        const double xa = t[0] * a + t[2] * b + t[4], xc = t[0] * c + t[2] * e + t[4];
        if (std::fabs(ya - (kSheetH - y)) > 1e-3 || std::fabs(yc - (kSheetH - y)) > 1e-3) continue;
        if (std::fabs(std::min(xa, xc) - x0) > 1e-3 || std::fabs(std::max(xa, xc) - x1) > 1e-3) continue;
        const std::string style = n.node().attribute("style").value();
        const size_t at = style.find("stroke-width:");
        if (at != std::string::npos) out.insert(std::round(std::atof(style.c_str() + at + 13) * 1000) / 1000);
    }
    return out;
}

}  // namespace

// A new member view draws its visible edges heavier than its hidden lines;
// a render set's thin, normal and thick widths plot thin, normal and thick.
TEST_F(PlotSheetTest, LineWidthsFollowTheViewAndItsRenderSet) {
    zy_tag_t front = NULL_TAG;
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    double ref[2] = {100, 220};
    ASSERT_EQ(0, ZY_DRAW_import_view(dwg_, ES_find_existing_view(part_, "FRONT"), ref, &vi, &front));
    // FRONT at (100, 220): the block's bottom edge x 50..150 at y 210, the
    // hole's hidden outline x 95 at y 210..230 (a vertical: checked by the
    // top edge of the TOP view instead for visible, and its hidden lines by
    // their count of widths).
    const std::string svg = out_.file("w.svg"), cgm = out_.file("w.cgm");
    auto plot_widths = [&](double y) {
        EXPECT_EQ(0, ZY_CGM_export_cgm(dwg_, nullptr, cgm.c_str()));
        EXPECT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_SVG, svg.c_str()));
        return plot_sheet_widths_at(svg, y, 50, 150);
    };
    EXPECT_EQ(std::set<double>{0.25}, plot_widths(75)) << "a visible edge: normal";
    // The hidden lines of the FRONT view: thin.
    const PLOT_display_list_s list = PLOT_build_display_list(dwg_, 0.01);
    int hidden = 0;
    for (const PLOT_item_s& it : list.items)
        if (it.font == 2 && !it.points.empty() && it.points[1] > 200) {
            ++hidden;
            EXPECT_EQ(0, it.width) << "a hidden line: thin";
        }
    EXPECT_GT(hidden, 0);
    ZY_DRAW_render_set_parms_t p{};
    ASSERT_EQ(0, ZY_DRAW_ask_render_set_parms(NULL_TAG, &p));
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_render_set(const_cast<char*>("RS"), &p, &set));
    zy_tag_t body = body_of(blk_);
    ASSERT_EQ(0, ZY_DRAW_set_render_set_objects(set, 1, &body));
    ASSERT_EQ(0, ZY_DRAW_set_render_sets_for_view(top_, 1, &set));
    const struct {
        int width;
        double mm;
    } cases[] = {{-1, 0.25}, {0, 0.13}, {1, 0.25}, {2, 0.5}};
    for (const auto& c : cases) {
        p.visible_line_width = c.width;
        ASSERT_EQ(0, ZY_DRAW_set_render_set_parms(set, &p));
        ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, top_));
        EXPECT_EQ(std::set<double>{c.mm}, plot_widths(75)) << "render set width " << c.width;
    }
}

// The parent view shows where it is cut and what is detailed: the cutting
// line across the TOP view through the hole (sheet y 100) past the view's
// border, an arrow at each end and the section's letter; the detail's
// region about the hole with its letter.  Labels stand centred under their
// views and state the scale a view has now.
TEST_F(PlotSheetTest, SectionLinesDetailMarksAndLabelsArePlotted) {
    double step[3] = {1, 0, 0}, arrow[3] = {0, 1, 0}, at[2] = {300, 60};
    ZY_DRF_object_s cut;
    ZY_DRF_init_object_structure(&cut);
    cut.assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION;
    cut.drawing_position[0] = 100;
    cut.drawing_position[1] = 100;
    zy_tag_t section = NULL_TAG, detail = NULL_TAG, label = NULL_TAG, detail_label = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_simple_sxview(dwg_, 1.0, step, arrow, top_, &cut, at, &section));
    double c1[2] = {94, 94}, c2[2] = {106, 106}, dat[2] = {300, 200};
    ASSERT_EQ(0, ZY_DRAW_add_detail_view(dwg_, top_, c1, c2, 2.0, dat, &detail));
    ZY_DRAW_view_label_parms_t lp;
    std::memset(&lp, 0, sizeof lp);
    lp.label_type = 1;
    ASSERT_EQ(0, ZY_DRAW_ask_view_label_parms(NULL_TAG, &lp));
    ASSERT_EQ(0, ZY_DRAW_create_view_label(section, &lp, &label));
    std::memset(&lp, 0, sizeof lp);
    lp.label_type = 2;
    ASSERT_EQ(0, ZY_DRAW_ask_view_label_parms(NULL_TAG, &lp));
    ASSERT_EQ(0, ZY_DRAW_create_view_label(detail, &lp, &detail_label));
    ASSERT_EQ(0, ZY_DRAW_set_view_scale(detail, 4.0));
    ASSERT_EQ(0, ZY_DRAW_update_one_view(dwg_, detail));
    // The display list: the texts and where the labels stand.
    const PLOT_display_list_s list = PLOT_build_display_list(dwg_, 0.01);
    std::multiset<std::string> texts;
    for (const PLOT_item_s& it : list.items)
        if (it.kind == PLOT_item_text) texts.insert(it.text);
    EXPECT_EQ(2u, texts.count("A")) << "the letter at both arrows";
    EXPECT_EQ(1u, texts.count("SECTION A-A"));
    EXPECT_EQ(1u, texts.count("SCALE 4:1")) << "the detail's label after its scale became 4";
    EXPECT_EQ(0u, texts.count("SCALE 2:1"));
    Plotted p;
    plot(&p);
    EXPECT_NE(std::string::npos, p.text.find("SECTION A-A")) << p.text;
    for (const zytest::PlotRaster* r : {&p.pdf, &p.svg}) {
        const char* which = r == &p.pdf ? " (PDF)" : " (SVG)";
        // The cutting line from 5 past the TOP view's block (x 50 to 150)
        // on the one side to 5 past it on the other, its ends solid.
        for (double x = 45.25; x <= 154.75; x += x < 50 || x > 150 ? 0.25 : 5)
            if (x < 50 || x > 150) { EXPECT_TRUE(r->ink(x, 100, kSheetH)) << "the cutting line's end at x " << x << which; }
        int chain = 0;
        for (double x = 60; x <= 90; x += 0.25) chain += r->ink(x, 100, kSheetH);
        EXPECT_GT(chain, 60) << "the cutting line across the view" << which;
        // The arrows: from the line's ends along +y (the way the section looks).
        for (double x : {45.0, 155.0}) {
            for (double y = 101; y <= 119; y += 0.5) EXPECT_TRUE(r->ink(x, y, kSheetH)) << "arrow at x " << x << which;
            EXPECT_GT(r->inked_in(x - 3, 121, x + 3, 128, kSheetH), 10) << "the letter beyond the arrow" << which;
        }
        // The detail's region about the hole's centre: the square 94..106.
        int off = 0;
        for (double k = 95; k <= 105; k += 0.5) {
            if (std::fabs(k - 100) < 1.5) continue;  // where the cutting line crosses
            off += !r->ink(94, k, kSheetH) + !r->ink(106, k, kSheetH) + !r->ink(k, 94, kSheetH) + !r->ink(k, 106, kSheetH);
        }
        EXPECT_EQ(0, off) << "points of the detail's region without ink" << which;
    }
    // The section view's label centred under its border: its ink's middle
    // within 2 mm of the border's middle (the renderer's glyphs are not the
    // layout's cells).
    double b[4];
    ASSERT_EQ(0, ZY_DRAW_ask_view_borders(section, b));
    const double mid = (b[0] + b[2]) / 2;
    double lo = 1e9, hi = -1e9;
    for (double x = mid - 60; x <= mid + 60; x += 0.25)
        if (p.pdf.inked_in(x, b[1] - 20, x, b[1] - 2, kSheetH) > 0) lo = std::min(lo, x), hi = std::max(hi, x);
    ASSERT_LT(lo, hi);
    EXPECT_NEAR(mid, (lo + hi) / 2, 2.0) << "label ink from " << lo << " to " << hi;
}

// A dimension laid out by the part's settings, as the sheet shows it: the
// TOP view's front edge (sheet y 75, x 50 to 150) dimensioned with its text
// at sheet (100, 55), and the hole (centre (100, 100), radius 5) with its
// diameter text outside it at sheet (125, 115).
class DimensionLayoutTest : public PlotSheetTest {
protected:
    std::vector<DRAW_sheet_annotation_s> pieces(zy_tag_t dim) {
        std::vector<DRAW_sheet_annotation_s> out;
        for (DRAW_sheet_annotation_s& a : DRAW_walk_annotations(dwg_))
            if (a.annotation == dim) out.push_back(a);
        return out;
    }
    static bool has_line(const std::vector<DRAW_sheet_annotation_s>& ps, double x0, double y0, double x1, double y1,
                         double tol = 1e-6) {
        for (const DRAW_sheet_annotation_s& a : ps) {
            if (a.kind != DRAW_annot_line) continue;
            const double* g = a.segment;
            if ((std::hypot(g[0] - x0, g[1] - y0) < tol && std::hypot(g[2] - x1, g[3] - y1) < tol) ||
                (std::hypot(g[0] - x1, g[1] - y1) < tol && std::hypot(g[2] - x0, g[3] - y0) < tol))
                return true;
        }
        return false;
    }
    zy_tag_t hole_edge() {
        for (zy_tag_t e : edges(body_of(blk_))) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n < 2 && std::fabs(a[2] - 20) < 1e-6) return e;
        }
        return NULL_TAG;
    }
    zy_tag_t diameter(double x, double y) {
        ZY_DRF_object_s o;
        ZY_DRF_init_object_structure(&o);
        o.object_tag = hole_edge();
        o.object_view_tag = top_;
        o.assoc_type = ZY_DRF_ASSOC_ARC_POINT;
        o.assoc_modifier = 25;
        ZY_DRF_dim_text_s text;
        std::memset(&text, 0, sizeof text);
        double origin[3] = {x, y, 20};
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_diameter_dim(&o, &text, origin, &d));
        return d;
    }
    std::string text_of(zy_tag_t d) {
        int n = 0, n2 = 0;
        char **l = nullptr, **l2 = nullptr;
        EXPECT_EQ(0, ZY_DRF_ask_dimension_text(d, &n, &l, &n2, &l2));
        const std::string t = n > 0 ? l[0] : "";
        if (n) ZY_free_string_array(n, l);
        if (n2) ZY_free_string_array(n2, l2);
        return t;
    }
};

TEST_F(DimensionLayoutTest, GapsOvershootAndTextPlacementFollowTheSettings) {
    const zy_tag_t edge = view_support_x_edge(top_, 75);
    ASSERT_NE(NULL_TAG, edge);
    const struct {
        double text_gap, first_gap, second_gap, past;
    } cases[] = {{1, 1, 1, 1}, {2, 3, 0.5, 0.5}, {0.5, 0, 2, 2}};
    for (const auto& c : cases) {
        ZY_DRF_line_arrow_preferences_s p;
        ASSERT_EQ(0, ZY_DRF_ask_line_arrow_preferences(&p));
        p.text_to_line_distance = c.text_gap;
        p.first_position_to_extension_line = c.first_gap;
        p.second_position_to_extension_line = c.second_gap;
        p.extension_line_past_arrow = c.past;
        ASSERT_EQ(0, ZY_DRF_set_line_arrow_preferences(&p));
        double origin[3] = {50, -20, 20};
        const zy_tag_t d = view_support_parallel_dim(edge, top_, origin);
        const std::vector<DRAW_sheet_annotation_s> ps = pieces(d);
        const double line_y = 55 - c.text_gap;  // under the text's baseline by the gap
        EXPECT_TRUE(has_line(ps, 50, line_y, 150, line_y)) << "the dimension line, gap " << c.text_gap;
        EXPECT_TRUE(has_line(ps, 50, 75 - c.first_gap, 50, line_y - c.past)) << "the first extension line";
        EXPECT_TRUE(has_line(ps, 150, 75 - c.second_gap, 150, line_y - c.past)) << "the second extension line";
    }
    // Settings out of range keep their codes and change nothing.
    ZY_DRF_line_arrow_preferences_s p;
    ASSERT_EQ(0, ZY_DRF_ask_line_arrow_preferences(&p));
    p.text_to_line_distance = -1;
    EXPECT_EQ(1175125, ZY_DRF_set_line_arrow_preferences(&p));
    // Broken round the text (orientation 3): no dimension line under the
    // text's middle, two pieces either side.
    ZY_DRF_dimension_preferences_s dp;
    ASSERT_EQ(0, ZY_DRF_ask_dimension_preferences(&dp));
    dp.dimension_orientation = 3;
    ASSERT_EQ(0, ZY_DRF_set_dimension_preferences(&dp));
    ZY_free(dp.chamfer_symbol_name);
    double origin[3] = {50, -20, 20};
    const zy_tag_t broken = view_support_parallel_dim(edge, top_, origin);
    int across = 0, pieces_on_line = 0;
    for (const DRAW_sheet_annotation_s& a : pieces(broken)) {
        if (a.kind != DRAW_annot_line || std::fabs(a.segment[1] - a.segment[3]) > 1e-9) continue;
        if (std::fabs(a.segment[1] - 56.75) > 1e-6) continue;  // the text's middle height
        if (std::fabs(a.segment[2] - a.segment[0]) < 5) continue;  // an arrowhead's stroke
        ++pieces_on_line;
        across += std::min(a.segment[0], a.segment[2]) < 108 && std::max(a.segment[0], a.segment[2]) > 108;
    }
    EXPECT_EQ(2, pieces_on_line);
    EXPECT_EQ(0, across) << "the line is broken round the text";
    // Arrow styles: the strokes that meet at the first arrow's tip (the
    // dimension line's own among them; the text gap is now 0.5).
    dp.dimension_orientation = 1;
    ASSERT_EQ(0, ZY_DRF_ask_dimension_preferences(&dp));
    dp.dimension_orientation = 1;
    ASSERT_EQ(0, ZY_DRF_set_dimension_preferences(&dp));
    ZY_free(dp.chamfer_symbol_name);
    const struct {
        int type, at_tip;
        const char* what;
    } styles[] = {{2, 3, "open"}, {3, 3, "closed"}, {1, 8, "filled"}, {5, 1, "none"}};
    for (const auto& st : styles) {
        ZY_DRF_line_arrow_preferences_s lp;
        ASSERT_EQ(0, ZY_DRF_ask_line_arrow_preferences(&lp));
        lp.first_arrow_type = lp.second_arrow_type = st.type;
        ASSERT_EQ(0, ZY_DRF_set_line_arrow_preferences(&lp)) << st.what;
        const zy_tag_t d = view_support_parallel_dim(edge, top_, origin);
        int at_tip = 0;
        for (const DRAW_sheet_annotation_s& a : pieces(d))
            if (a.kind == DRAW_annot_line)
                for (int e = 0; e < 2; ++e) at_tip += std::hypot(a.segment[2 * e] - 50, a.segment[2 * e + 1] - 54.5) < 1e-6;
        EXPECT_EQ(st.at_tip, at_tip) << st.what;
    }
}

TEST_F(DimensionLayoutTest, DiameterTextOutsideIsLedToAndCarriesItsSymbol) {
    ASSERT_NE(NULL_TAG, hole_edge());
    const zy_tag_t d = diameter(75, 40);  // sheet (125, 115)
    EXPECT_EQ("<#D>10.00", text_of(d)) << "the diameter symbol's token before the value";
    // The line through the hole runs on to beside the text: (125 - 1, 115 + 1.75).
    const double ax = 124, ay = 116.75, len = std::hypot(ax - 100, ay - 100);
    const double ux = (ax - 100) / len, uy = (ay - 100) / len;
    const std::vector<DRAW_sheet_annotation_s> ps = pieces(d);
    EXPECT_TRUE(has_line(ps, 100 - 5 * ux, 100 - 5 * uy, 100 + 5 * ux, 100 + 5 * uy)) << "across the hole";
    EXPECT_TRUE(has_line(ps, 100 + 5 * ux, 100 + 5 * uy, ax, ay)) << "on to the text";
    // The symbol settings: the part's own text, none, the radius's.
    const struct {
        int symbol;
        const char* own;
        const char* text;
    } cases[] = {{2, "", "DIA 10.00"}, {3, "DIAM", "DIAM10.00"}, {4, "", "10.00"}};
    for (const auto& c : cases) {
        ZY_DRF_diameter_radius_preferences_s p;
        ASSERT_EQ(0, ZY_DRF_ask_diameter_radius_preferences(&p));
        p.diameter_symbol = c.symbol;
        std::strcpy(p.diameter_symbol_text, c.own);
        ASSERT_EQ(0, ZY_DRF_set_diameter_radius_preferences(&p));
        EXPECT_EQ(c.text, text_of(diameter(75, 40))) << "symbol setting " << c.symbol;
    }
    // On paper: the sign in the text and ink along the leader.
    Plotted p;
    plot(&p);
    EXPECT_NE(std::string::npos, p.text.find("\xC3\x98" "10.00")) << p.text;
    for (const zytest::PlotRaster* r : {&p.pdf, &p.svg})
        for (double t = 0.1; t <= 0.9; t += 0.1) {
            const double x = 100 + 5 * ux + t * (ax - 100 - 5 * ux), y = 100 + 5 * uy + t * (ay - 100 - 5 * uy);
            EXPECT_TRUE(r->ink(x, y, kSheetH)) << "the leader at " << x << ", " << y;
        }
}

// Narrow, the text moves onto its leader's end on the sheet: the leader
// from the dimension line's middle (100, 54) 20 long at 60 degrees, the
// text one gap after its end (display 1: its middle level with the end).
TEST_F(DimensionLayoutTest, NarrowTextStandsAtItsLeadersEnd) {
    const zy_tag_t edge = view_support_x_edge(top_, 75);
    double origin[3] = {50, -20, 20};
    const zy_tag_t d = view_support_parallel_dim(edge, top_, origin);
    ZY_DRF_narrow_dimension_s n = {1, 0, 60, 20};
    ASSERT_EQ(0, ZY_DRF_set_narrow_dimension_data(d, &n));
    const double end[2] = {100 + 10, 54 + 20 * std::sqrt(3.0) / 2};
    const std::vector<DRAW_sheet_annotation_s> ps = pieces(d);
    EXPECT_TRUE(has_line(ps, 100, 54, end[0], end[1])) << "the leader";
    int texts = 0;
    for (const DRAW_sheet_annotation_s& a : ps)
        if (a.kind == DRAW_annot_text) {
            ++texts;
            EXPECT_NEAR(end[0] + 1, a.position[0], 1e-6);
            EXPECT_NEAR(end[1] - a.height / 2, a.position[1], 1e-6);
        }
    EXPECT_EQ(1, texts);
    Plotted p;
    plot(&p);
    EXPECT_GT(p.svg.inked_in(end[0] + 1, end[1] - 2, end[0] + 15, end[1] + 2, kSheetH), 20) << "the text's ink";
    EXPECT_EQ(0, p.svg.inked_in(104, 55, 125, 58, kSheetH)) << "nothing left where the text stood (right of the leader)";
}

// The dimension orientation setting as a program sets it (1 level text,
// 2 text along its line, 3 the line broken round level text).
void plot_sheet_set_orientation(int orientation) {
    ZY_DRF_dimension_preferences_s dp;
    ASSERT_EQ(0, ZY_DRF_ask_dimension_preferences(&dp));
    dp.dimension_orientation = orientation;
    ASSERT_EQ(0, ZY_DRF_set_dimension_preferences(&dp));
    ZY_free(dp.chamfer_symbol_name);
}

// A shown edge of the TOP view along y at sheet x.
zy_tag_t plot_sheet_y_edge(zy_tag_t view, double x) {
    for (const DRAW_sheet_curve_s& c : view_support_shown(view))
        if (c.visible && c.points.size() == 4 && std::fabs(c.points[0] - x) < 1e-9 && std::fabs(c.points[2] - x) < 1e-9)
            return c.object;
    return NULL_TAG;
}

// A parallel dimension from an end of `a` to an end of `b` (modifiers as
// given), its text at the model point `origin`, its text `text` (null: the
// value).
zy_tag_t plot_sheet_dim(zy_tag_t a, int ma, zy_tag_t b, int mb, zy_tag_t view, double x, double y,
                        const char* text = nullptr) {
    ZY_DRF_object_s o1, o2;
    ZY_DRF_init_object_structure(&o1);
    ZY_DRF_init_object_structure(&o2);
    o1.object_tag = a;
    o2.object_tag = b;
    o1.object_view_tag = o2.object_view_tag = view;
    o1.assoc_type = o2.assoc_type = ZY_DRF_ASSOC_END_POINT;
    o1.assoc_modifier = ma;
    o2.assoc_modifier = mb;
    ZY_DRF_dim_text_s t;
    std::memset(&t, 0, sizeof t);
    t.main_text = const_cast<char*>(text);
    double origin[3] = {x, y, 20};
    zy_tag_t d = NULL_TAG;
    EXPECT_EQ(0, ZY_DRF_create_parallel_dim(&o1, &o2, &t, origin, &d));
    return d;
}

// The SVG's glyph runs: where each starts (sheet mm, y up) and its turn
// (radians, counter-clockwise on the sheet).  The renderer writes a run as
// a group of glyph uses, each placed on the page (y down) where its glyph
// starts: the run's turn is the way from its first glyph to its last.
struct PlotSheetGlyphRun {
    double x, y, angle;
};
std::vector<PlotSheetGlyphRun> plot_sheet_glyph_runs(const std::string& svg) {
    std::vector<PlotSheetGlyphRun> out;
    pugi::xml_document doc;
    if (!doc.load_file(svg.c_str())) return out;
    for (pugi::xpath_node g : doc.select_nodes("//*[local-name()='g'][*[local-name()='use']]")) {
        std::vector<std::array<double, 2>> at;
        for (pugi::xml_node u : g.node().children())
            if (std::string(u.name()) == "use")
                at.push_back({u.attribute("x").as_double(), kSheetH - u.attribute("y").as_double()});
        if (at.empty()) continue;
        const double dx = at.back()[0] - at.front()[0], dy = at.back()[1] - at.front()[1];
        out.push_back({at.front()[0], at.front()[1], at.size() > 1 ? std::atan2(dy, dx) : 0.0});
    }
    return out;
}

// Aligned text (orientation 2): the text reads along its dimension line
// (from below, or from the right of an upright line), starting at the
// dimension's origin; the dimension line runs under its baseline by the
// text gap, whole; the extension lines meet it square.  On the sheet walk
// exactly, on the SVG within 0.05 mm and on the rendered page by its ink.
TEST_F(DimensionLayoutTest, AlignedTextRunsAlongItsLine) {
    const zy_tag_t front = view_support_x_edge(top_, 75), back = view_support_x_edge(top_, 125);
    const zy_tag_t left = plot_sheet_y_edge(top_, 50);
    ASSERT_NE(NULL_TAG, front);
    ASSERT_NE(NULL_TAG, back);
    ASSERT_NE(NULL_TAG, left);
    plot_sheet_set_orientation(2);
    const double gap = 1;  // the default text to line distance
    // The back edge's far end is whichever end makes the diagonal.
    zy_tag_t diagonal = NULL_TAG;
    for (int m : {ZY_DRF_FIRST_END_POINT, ZY_DRF_LAST_END_POINT}) {
        const zy_tag_t d = plot_sheet_dim(front, ZY_DRF_FIRST_END_POINT, back, m, top_, 40, 10);
        if (text_of(d) == "111.80") diagonal = d;
        else ASSERT_EQ(0, ZY_OBJ_delete_object(d));
    }
    ASSERT_NE(NULL_TAG, diagonal) << "a slanted dimension from (0, 0) to (100, 50)";
    const zy_tag_t upright = view_support_parallel_dim(left, top_, std::array<double, 3>{-8, 15, 20}.data());
    const zy_tag_t level = view_support_parallel_dim(front, top_, std::array<double, 3>{40, -15, 20}.data());
    const struct {
        const char* what;
        zy_tag_t dim;
        double p1[2], p2[2], origin[2], angle;
    } cases[] = {
        {"slanted", diagonal, {50, 75}, {150, 125}, {90, 85}, std::atan2(50.0, 100.0)},
        {"upright", upright, {50, 75}, {50, 125}, {42, 90}, kPlotSheetPi / 2},
        {"level", level, {50, 75}, {150, 75}, {90, 60}, 0},
    };
    Plotted p;
    plot(&p);
    const std::vector<PlotSheetGlyphRun> runs = plot_sheet_glyph_runs(out_.file("s.svg"));
    for (const auto& c : cases) {
        const double w[2] = {std::cos(c.angle), std::sin(c.angle)}, n[2] = {-w[1], w[0]};
        int texts = 0, lines = 0;
        for (const DRAW_sheet_annotation_s& a : pieces(c.dim)) {
            if (a.kind == DRAW_annot_text) {
                ++texts;
                EXPECT_NEAR(c.origin[0], a.position[0], 1e-6) << c.what;
                EXPECT_NEAR(c.origin[1], a.position[1], 1e-6) << c.what;
                EXPECT_NEAR(c.angle, a.angle, 1e-9) << c.what;
            }
            if (a.kind != DRAW_annot_line) continue;
            // The dimension line: along w, gap under the baseline, as long
            // as the measured points lie apart along w.
            const double* g = a.segment;
            const double d0 = (g[0] - c.origin[0]) * n[0] + (g[1] - c.origin[1]) * n[1];
            const double d1 = (g[2] - c.origin[0]) * n[0] + (g[3] - c.origin[1]) * n[1];
            const double len = std::fabs((g[2] - g[0]) * w[0] + (g[3] - g[1]) * w[1]);
            const double span = std::fabs((c.p2[0] - c.p1[0]) * w[0] + (c.p2[1] - c.p1[1]) * w[1]);
            if (std::fabs(d0 + gap) < 1e-6 && std::fabs(d1 + gap) < 1e-6 && std::fabs(len - span) < 1e-6) ++lines;
        }
        EXPECT_EQ(1, texts) << c.what;
        EXPECT_EQ(1, lines) << c.what << ": one whole dimension line under the text";
        // The SVG: a glyph run starting at the origin, turned as the line.
        bool found = false;
        for (const PlotSheetGlyphRun& r : runs)
            if (std::hypot(r.x - c.origin[0], r.y - c.origin[1]) < 0.05 &&
                std::fabs(std::remainder(r.angle - c.angle, 2 * kPlotSheetPi)) < 0.05 / 10)
                found = true;
        EXPECT_TRUE(found) << c.what << ": no glyph run at " << c.origin[0] << ", " << c.origin[1] << " turned "
                           << c.angle;
        // On paper: ink along the text's baseline (the digits stand on it,
        // 1 to 10 mm along), none across the text's middle beyond its end,
        // and the dimension line under it.
        for (const zytest::PlotRaster* r : {&p.pdf, &p.svg}) {
            int inked = 0;
            for (double t = 1; t <= 10; t += 0.5) {
                const double x = c.origin[0] + t * w[0] + 1.75 * n[0], y = c.origin[1] + t * w[1] + 1.75 * n[1];
                inked += r->ink(x, y, kSheetH);
            }
            EXPECT_GT(inked, 6) << c.what << (r == &p.pdf ? " (PDF)" : " (SVG)") << ": the text's ink";
            for (double t = 2; t <= 8; t += 1) {
                const double x = c.origin[0] + t * w[0] - gap * n[0], y = c.origin[1] + t * w[1] - gap * n[1];
                EXPECT_TRUE(r->ink(x, y, kSheetH)) << c.what << ": the dimension line at " << x << ", " << y;
            }
        }
    }
}

// A text the settings cannot place (the line to be broken round it, but the
// text reaches past its ends) keeps its text and value, is drawn with the
// line whole, and the update that laid it out lists it with its code; a
// dimension with room is laid out as asked and listed nowhere.
TEST_F(DimensionLayoutTest, ATextWithNoRoomIsOnTheUpdatesFailureList) {
    const zy_tag_t front = view_support_x_edge(top_, 75);
    ASSERT_NE(NULL_TAG, front);
    plot_sheet_set_orientation(3);
    const std::string too_long(40, 'W');  // 40 cells of 3 mm: past both ends of the 100 mm line
    const struct {
        const char* what;
        const char* text;
        double x;
        int code;
    } cases[] = {
        {"the value with room", nullptr, 40, 0},
        {"a text longer than its line", too_long.c_str(), -20, 733050},
    };
    for (const auto& c : cases) {
        const zy_tag_t d = plot_sheet_dim(front, ZY_DRF_FIRST_END_POINT, front, ZY_DRF_LAST_END_POINT, top_, c.x, -20, c.text);
        ASSERT_NE(NULL_TAG, d) << c.what;
        EXPECT_EQ(c.text ? std::string(c.text) : std::string("100.00"), text_of(d)) << c.what;
        char* message = nullptr;
        EXPECT_EQ(c.code == 0 ? 875233 : 0, ZY_MODL_ask_update_error_message(d, &message)) << c.what;
        if (c.code != 0) {
            ASSERT_NE(nullptr, message) << c.what;
            EXPECT_STREQ("The dimension text cannot be placed as its settings ask", message);
            char text[133] = "";
            EXPECT_EQ(0, ZY_get_fail_message(c.code, text));
            EXPECT_STREQ(message, text);
        }
        ZY_free(message);
        // Drawn: its text, and a dimension line reaching from one
        // extension line to the other.
        int texts = 0, whole = 0;
        for (const DRAW_sheet_annotation_s& a : pieces(d)) {
            texts += a.kind == DRAW_annot_text && !a.text.empty();
            whole += a.kind == DRAW_annot_line && std::fabs(std::fabs(a.segment[2] - a.segment[0]) - 100) < 1e-6;
        }
        EXPECT_EQ(1, texts) << c.what;
        EXPECT_EQ(c.code == 0 ? 0 : 1, whole) << c.what;
    }
    // An update that lays a dimension out again says so: a text size of
    // its own too large for its line (the update the setting runs lists
    // it), then the model made shorter: the model update returns the code,
    // the dimension has its new value and its text.
    const zy_tag_t d = plot_sheet_dim(front, ZY_DRF_FIRST_END_POINT, front, ZY_DRF_LAST_END_POINT, top_, 40, -20);
    int ints[100];
    double reals[70];
    ASSERT_EQ(0, ZY_DRF_ask_object_preferences(d, ints, reals, nullptr, nullptr));
    reals[0] = 25;  // the text "100.00" is 5 heights long: 125 mm
    ASSERT_EQ(0, ZY_DRF_set_object_preferences(d, ints, reals, nullptr, nullptr));
    char* message = nullptr;
    EXPECT_EQ(0, ZY_MODL_ask_update_error_message(d, &message));
    EXPECT_NE(nullptr, message);
    ZY_free(message);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("len=90")));
    EXPECT_EQ(733050, ZY_MODL_update());
    EXPECT_EQ("90.00", text_of(d)) << "the new value, kept";
    int texts = 0;
    for (const DRAW_sheet_annotation_s& a : pieces(d)) texts += a.kind == DRAW_annot_text && a.text == "90.00";
    EXPECT_EQ(1, texts) << "never a blank";
    // With room again (the dimension's own size back), the update lists nothing.
    reals[0] = 3.5;
    ASSERT_EQ(0, ZY_DRF_set_object_preferences(d, ints, reals, nullptr, nullptr));
    EXPECT_EQ(875233, ZY_MODL_ask_update_error_message(d, &message));
}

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
    EXPECT_EQ(std::string::npos, p.text.find("TRI")) << "a symbol shows its strokes, not its font's name";
    struct Stroke {
        const char* what;
        double x0, y0, x1, y1;
    };
    const Stroke strokes[] = {
        {"the table's top border", 21, 280, 79, 280},   {"the table's middle row line", 21, 270, 79, 270},
        {"the table's middle column line", 50, 261, 50, 279}, {"the parts list's top border", 201, 280, 239, 280},
        {"the symbol's base", 301, 150, 319, 150},       {"the symbol's upright", 320, 151, 320, 159},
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

TEST_F(PlotSheetTest, APictureOnTheSheetDoesNotRefuseThePlot) {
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
    const std::string cgm = out_.file("plotted.cgm");
    EXPECT_EQ(0, ZY_CGM_export_cgm(dwg_, nullptr, cgm.c_str()));
    EXPECT_EQ(0, ::access(cgm.c_str(), F_OK));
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
