// Texts on a plotted sheet as their layout places them: every symbol code
// of the text language drawn as its strokes in its own cell; runs of
// characters each from their own place (the SVG's glyph runs against the
// layout's substrings within 0.05 mm); a stacked tolerance's two values and
// a fraction's numerator and denominator one above the other (ink where
// each part stands, pdftotext reading them on lines of their own); a
// feature control frame's compartments each holding its own text between
// its dividers; a dimension's stacked tolerance after its value; a table
// cell's text wrapped or clipped to its column.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "host/annot/text_layout.h"
#include "plot_raster.h"
#include "temp_dir.h"
#include "view_support.h"
#include "zy_cgm.h"
#include "zy_core.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_data.h"
#include "zy_plot.h"
#include "zy_tabnot.h"
#include "zy_view.h"

namespace zyt_plot_text_test {

namespace {

constexpr double kSheetH = 297;
// The default metric (docs/text_tokens.md): h 3.5, a cell 3 (2.5 and a
// gap of 0.5), frame margin 0.875; a stack's characters 0.6 of those.
constexpr double kH = 3.5, kCell = 3.0, kW = 2.5;

struct Sub {
    int type = -1;
    std::string text;
    double origin[2] = {0, 0}, params[6] = {};
};

// A run of glyphs in the SVG: its first glyph's origin and its last
// glyph's x (sheet millimetres, y up), and how many glyphs.
struct SvgRun {
    double x, y, last_x;
    size_t glyphs;
};

// A stroke of the SVG (not a glyph's outline): its points, curve control
// points among them, in sheet millimetres.
using SvgPath = std::vector<std::array<double, 2>>;

bool svg_matrix(const pugi::xml_node& n, double t[6]) {
    const std::string tf = n.attribute("transform").value();
    t[0] = 1, t[1] = 0, t[2] = 0, t[3] = 1, t[4] = 0, t[5] = 0;
    return tf.empty() ||
           std::sscanf(tf.c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", t, t + 1, t + 2, t + 3, t + 4, t + 5) == 6;
}

struct Svg {
    std::vector<SvgRun> runs;
    std::vector<SvgPath> paths;
};

Svg read_svg(const std::string& file) {
    Svg out;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return out;
    for (pugi::xpath_node g : doc.select_nodes("//*[local-name()='g'][*[local-name()='use']]")) {
        SvgRun r{0, 0, 0, 0};
        for (pugi::xml_node u : g.node().children()) {
            if (std::strcmp(u.name(), "use") != 0) continue;
            const double x = u.attribute("x").as_double(), y = kSheetH - u.attribute("y").as_double();
            if (r.glyphs++ == 0) {
                r.x = x;
                r.y = y;
            }
            r.last_x = x;
        }
        out.runs.push_back(r);
    }
    for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='path'][not(ancestor::*[local-name()='symbol'])]")) {
        double t[6];
        if (!svg_matrix(n.node(), t)) continue;
        std::string d = n.node().attribute("d").value();
        for (char& c : d)
            if (std::isalpha(static_cast<unsigned char>(c))) c = ' ';
        std::istringstream in(d);
        SvgPath p;
        double a, b;
        while (in >> a >> b) p.push_back({t[0] * a + t[2] * b + t[4], kSheetH - (t[1] * a + t[3] * b + t[5])});
        if (!p.empty()) out.paths.push_back(p);
    }
    return out;
}

// Strokes that lie wholly in the box (sheet mm): how many.
int strokes_in(const Svg& s, double x0, double y0, double x1, double y1) {
    int n = 0;
    for (const SvgPath& p : s.paths) {
        bool inside = true;
        for (const auto& q : p) inside = inside && q[0] >= x0 && q[0] <= x1 && q[1] >= y0 && q[1] <= y1;
        n += inside;
    }
    return n;
}

const SvgRun* run_at(const Svg& s, double x, double y) {
    for (const SvgRun& r : s.runs)
        if (std::fabs(r.x - x) <= 0.05 && std::fabs(r.y - y) <= 0.05) return &r;
    return nullptr;
}

class PlotTextTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        holed_block();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg_));
        ASSERT_EQ(0, ZY_DRAW_open_drawing(dwg_));
    }
    zy_tag_t note(const char* text, double x, double y) {
        char* lines[1] = {const_cast<char*>(text)};
        double o[3] = {x, y, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(1, lines, o, 0, &n));
        return n;
    }
    // The layout's substrings of a note's first line.
    std::vector<Sub> subs(zy_tag_t n) {
        int data[10] = {}, line = 1, count = 0;
        data[0] = static_cast<int>(n);
        data[4] = 1;
        EXPECT_EQ(0, ZY_DRF_count_text_substring(&line, data, &count));
        std::vector<Sub> out;
        for (int i = 1; i <= count; ++i) {
            Sub s;
            char buf[ZY_DRF_MAX_SUBSTRING + 1] = "";
            int type = -1, length = 0;
            EXPECT_EQ(0, ZY_DRF_get_text_substring(&line, data, &i, &type, &length, buf, s.origin, s.params));
            s.type = type;
            s.text = buf;
            out.push_back(s);
        }
        return out;
    }
    // Where the plot must start a run of glyphs: at each run of characters
    // the layout reports, or at the diameter sign that leads it.
    std::vector<std::array<double, 2>> run_starts(zy_tag_t n) {
        std::vector<std::array<double, 2>> out;
        bool after_diameter = false;
        for (const Sub& s : subs(n)) {
            if (s.text == "<#D>") out.push_back({s.origin[0], s.origin[1]});
            else if (s.type == 0 && !after_diameter) out.push_back({s.origin[0], s.origin[1]});
            after_diameter = s.text == "<#D>";
        }
        return out;
    }
    // The frame's dividers of a note's first line (the four sides first).
    std::vector<std::array<double, 4>> dividers(zy_tag_t n) {
        int data[10] = {}, line = 1;
        data[0] = static_cast<int>(n);
        data[4] = 1;
        std::vector<std::array<double, 4>> out;
        for (int d = 1; d < 20; ++d) {
            double s[2], e[2];
            if (ZY_DRF_get_symbol_divider(&line, data, &d, s, e) != 0) break;
            out.push_back({s[0], s[1], e[0], e[1]});
        }
        return out;
    }
    struct Plotted {
        std::string text;
        zytest::PlotRaster pdf, svg;
        Svg svg_doc;
    };
    void plot(Plotted* p) {
        const std::string cgm = out_.file("t.cgm"), pdf = out_.file("t.pdf"), svg = out_.file("t.svg");
        ASSERT_EQ(0, ZY_CGM_export_cgm(dwg_, nullptr, cgm.c_str()));
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_PDF, pdf.c_str()));
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_SVG, svg.c_str()));
        ASSERT_EQ(0, zytest::plot_raster_run({"pdftotext", pdf, "-"}, out_.file("text.txt")));
        p->text = zytest::TempDir::read(out_.file("text.txt"));
        ASSERT_EQ(0, zytest::plot_raster_run({"pdftoppm", "-r", "203.2", "-gray", "-singlefile", pdf, out_.file("page")},
                                             out_.file("ppm.txt")));
        ASSERT_TRUE(zytest::plot_raster_read_pgm(out_.file("page.pgm"), &p->pdf));
        p->pdf.px_per_mm = 8;
        ASSERT_EQ(0, zytest::plot_raster_run({"rsvg-convert", "-d", "203.2", "-p", "203.2", "-b", "white", "-o",
                                              out_.file("t.png"), svg},
                                             out_.file("rsvg.txt")));
        ASSERT_TRUE(zytest::plot_raster_read_png(out_.file("t.png"), &p->svg));
        p->svg.px_per_mm = 8;
        p->svg_doc = read_svg(svg);
    }
    // Ink in the box on both renderings.
    void expect_ink(const Plotted& p, double x0, double y0, double x1, double y1, const std::string& what) {
        EXPECT_GT(p.pdf.inked_in(x0, y0, x1, y1, kSheetH), 0) << what << " (PDF)";
        EXPECT_GT(p.svg.inked_in(x0, y0, x1, y1, kSheetH), 0) << what << " (SVG)";
    }
    void expect_no_ink(const Plotted& p, double x0, double y0, double x1, double y1, const std::string& what) {
        EXPECT_EQ(0, p.pdf.inked_in(x0, y0, x1, y1, kSheetH)) << what << " (PDF)";
        EXPECT_EQ(0, p.svg.inked_in(x0, y0, x1, y1, kSheetH)) << what << " (SVG)";
    }
    zy_tag_t dwg_ = NULL_TAG;
    zytest::TempDir out_;
};

}  // namespace

// Every symbol code the text language defines is drawn in the cell its
// layout gives it: strokes there in the SVG, ink there on both renderings,
// and the character after it from its own cell.  The diameter sign is its
// character, read back from the PDF.
TEST_F(PlotTextTest, EverySymbolCodeIsDrawnInItsCell) {
    const char* codes[] = {"<#SD>", "<#CB>", "<#CS>", "<#DP>", "<#SQ>", "<#SL>", "<#CT>", "<#ST>",
                           "<#FF>", "<#E>",  "<#M>",  "<#L>",  "<#P>",  "<#T>",  "<#U>"};
    const int n = sizeof codes / sizeof codes[0];
    std::vector<zy_tag_t> notes;
    for (int i = 0; i < n; ++i) notes.push_back(note((std::string(codes[i]) + "X").c_str(), 220 + 30 * (i % 6), 270 - 12 * (i / 6)));
    const zy_tag_t diameter = note("<#D>7", 220, 220);
    Plotted p;
    ASSERT_NO_FATAL_FAILURE(plot(&p));
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(codes[i]);
        const double x0 = 220 + 30 * (i % 6), y0 = 270 - 12 * (i / 6);
        // The symbol's cell, with the half millimetre a circled modifier
        // reaches past it.
        EXPECT_GT(strokes_in(p.svg_doc, x0 - 0.5, y0 - 0.5, x0 + kW + 0.5, y0 + kH + 0.5), 0);
        expect_ink(p, x0 + 0.2, y0 + 0.2, x0 + kW - 0.2, y0 + kH - 0.2, "the symbol's cell");
        const std::vector<std::array<double, 2>> starts = run_starts(notes[size_t(i)]);
        ASSERT_EQ(1u, starts.size());
        EXPECT_NEAR(x0 + kCell, starts[0][0], 1e-9) << "X one cell on";
        EXPECT_NE(nullptr, run_at(p.svg_doc, starts[0][0], starts[0][1])) << "X drawn from its own cell";
    }
    const std::vector<std::array<double, 2>> d = run_starts(diameter);
    ASSERT_EQ(1u, d.size());
    EXPECT_NE(nullptr, run_at(p.svg_doc, d[0][0], d[0][1]));
    EXPECT_NE(std::string::npos, p.text.find("\xC3\x98" "7")) << p.text;
}

// The callouts a drawing carries: each run of characters from the place
// the layout gives it, the counterbore and depth symbols' strokes in their
// cells, the stacked tolerance's values one above the other after the
// value, the fraction's numerator over its line over its denominator, and
// a frame's compartments each holding its own text between its dividers
// with the material condition symbol in its cell.
TEST_F(PlotTextTest, CalloutsStacksFractionsAndFramesStandWhereTheLayoutPutsThem) {
    const double x0 = 220;
    const zy_tag_t callout = note("<#D>10 <#CB><#D>16 <#DP>4", x0, 200);
    const zy_tag_t stacked = note("100<Qs>+0.1<Q!>-0.2<Qe>", x0, 180);
    const zy_tag_t fraction = note("<#SQ>20 <Ts>1<T!>2<Te> INCH", x0, 160);
    const zy_tag_t frame = note("<&70>POSITION<+><#D>0.1<#M><+>A<&90>", x0, 140);
    Plotted p;
    ASSERT_NO_FATAL_FAILURE(plot(&p));
    for (zy_tag_t n : {callout, stacked, fraction, frame}) {
        SCOPED_TRACE(n);
        for (const auto& s : run_starts(n))
            EXPECT_NE(nullptr, run_at(p.svg_doc, s[0], s[1])) << "a run at (" << s[0] << ", " << s[1] << ")";
    }
    // The callout: Ø10, counterbore, Ø16, depth, 4, each in its own cells.
    EXPECT_EQ(3u, run_starts(callout).size());
    for (double cell : {4.0, 9.0}) {
        const double x = x0 + cell * kCell;
        EXPECT_GT(strokes_in(p.svg_doc, x - 0.1, 200 - 0.1, x + kW + 0.1, 200 + kH + 0.1), 0) << "cell " << cell;
        expect_ink(p, x + 0.2, 200 + 0.2, x + kW - 0.2, 200 + kH - 0.2, "a symbol of the callout");
    }
    // The tolerance: "+0.1" above "-0.2", both from the cell after 100, at
    // 0.6 of the height; nothing past the stack where one line would run on.
    const std::vector<Sub> st = subs(stacked);
    ASSERT_EQ(6u, st.size());
    EXPECT_EQ("+0.1", st[2].text);
    EXPECT_NEAR(x0 + 3 * kCell, st[2].origin[0], 1e-9);
    EXPECT_NEAR(180 + 0.7 * kH, st[2].origin[1], 1e-9);
    EXPECT_NEAR(0.6 * kH, st[2].params[0], 1e-9);
    EXPECT_EQ("-0.2", st[4].text);
    EXPECT_NEAR(x0 + 3 * kCell, st[4].origin[0], 1e-9);
    EXPECT_NEAR(180, st[4].origin[1], 1e-9);
    const double stack_end = x0 + 3 * kCell + 4 * 0.6 * kCell;
    expect_ink(p, x0 + 9.5, 180 + kH + 0.1, stack_end, 180 + 1.3 * kH, "the upper value above the text's height");
    expect_ink(p, x0 + 9.5, 180 + 0.2, stack_end, 180 + 0.5 * kH, "the lower value");
    expect_no_ink(p, stack_end + 0.5, 179, x0 + 35, 185, "nothing past the stack");
    // The fraction: numerator over the line over the denominator.
    const std::vector<Sub> fr = subs(fraction);
    const double fx = x0 + 3 * kCell + kCell;  // after the square and "20 "
    ASSERT_GE(fr.size(), 7u);
    EXPECT_EQ("1", fr[3].text);
    EXPECT_NEAR(fx, fr[3].origin[0], 1e-9);
    EXPECT_EQ("2", fr[5].text);
    EXPECT_NEAR(fx, fr[5].origin[0], 1e-9);
    EXPECT_GT(fr[3].origin[1], 160 + 0.5 * kH);
    EXPECT_LT(fr[5].origin[1], 160);
    const double fw = 0.6 * kW;
    expect_ink(p, fx, 160 + kH + 0.1, fx + fw, 160 + 1.25 * kH, "the numerator");
    expect_ink(p, fx, 160 - 0.3 * kH + 0.1, fx + fw, 160 - 0.1, "the denominator below the baseline");
    EXPECT_TRUE(p.pdf.ink(fx + fw / 2, 160 + 0.5 * kH, kSheetH)) << "the fraction's line";
    EXPECT_GT(strokes_in(p.svg_doc, x0 - 0.1, 160 - 0.1, x0 + kW + 0.1, 160 + kH + 0.1), 0) << "the square";
    // Read back: the stacked values and the fraction's parts on lines of their own.
    std::istringstream lines(p.text);
    for (std::string l; std::getline(lines, l);) {
        EXPECT_FALSE(l.find("+0.1") != std::string::npos && l.find("-0.2") != std::string::npos) << l;
        EXPECT_EQ(std::string::npos, l.find("12")) << l;
    }
    // The frame: its sides are dividers 1 to 4 (left 4, right 2), its
    // compartments' dividers 5 and 6; each compartment holds its own run.
    const std::vector<std::array<double, 4>> dv = dividers(frame);
    ASSERT_EQ(6u, dv.size());
    const double edges[4] = {dv[3][0], dv[4][0], dv[5][0], dv[1][0]};
    const std::vector<std::array<double, 2>> fs = run_starts(frame);
    ASSERT_EQ(3u, fs.size());
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const SvgRun* r = run_at(p.svg_doc, fs[size_t(c)][0], fs[size_t(c)][1]);
        ASSERT_NE(nullptr, r);
        EXPECT_GT(r->x, edges[c]);
        EXPECT_LT(r->last_x, edges[c + 1]) << "the compartment's last glyph starts before its divider";
        expect_ink(p, r->x + 0.2, 140 + 0.2, std::min(r->x + kW, edges[c + 1] - 0.3), 140 + kH - 0.2, "its text");
    }
    // The material condition symbol: the cell after "Ø0.1", before divider 6.
    const double m = x0 + 0.875 + 8 * kCell + 2 * 0.875 + 4 * kCell;
    EXPECT_LT(m + kW, edges[2]);
    EXPECT_GT(strokes_in(p.svg_doc, m - 0.5, 140 - 0.5, m + kW + 0.5, 140 + kH + 0.5), 0);
    expect_ink(p, m + 0.2, 140 + 0.2, m + kW - 0.2, 140 + kH - 0.2, "the material condition symbol");
}

// A table cell's text keeps to its column: a text its fit methods wrap
// (wrap, then grow the row) breaks at its blank onto a second line inside
// the cell, and nothing is drawn in the empty column beside it; a word
// longer than its column is drawn whole, over the column's border, unless
// its cell clips (fit method 8): then it is cut at the column's margin.
TEST_F(PlotTextTest, ATableCellsTextKeepsToItsColumn) {
    ZY_TABNOT_section_prefs_t sp;
    std::memset(&sp, 0, sizeof sp);
    ASSERT_EQ(0, ZY_TABNOT_ask_default_section_prefs(&sp));
    ZY_free(sp.continuation_note_text);
    sp.continuation_note_text = nullptr;
    const double o[3] = {220, 120, 0};
    zy_tag_t table = NULL_TAG, r[2], c[2], cell[2];
    ASSERT_EQ(0, ZY_TABNOT_create(&sp, o, &table));
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(0, ZY_TABNOT_create_row(10, &r[i]));
        ASSERT_EQ(0, ZY_TABNOT_add_row(table, r[i], -1));
        ASSERT_EQ(0, ZY_TABNOT_create_column(20, &c[i]));
        ASSERT_EQ(0, ZY_TABNOT_add_column(table, c[i], -1));
    }
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(r[0], c[0], &cell[0]));
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(r[1], c[0], &cell[1]));
    ZY_TABNOT_cell_prefs_t cp;
    std::memset(&cp, 0, sizeof cp);
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(cell[0], &cp));
    for (char*& t : cp.texts) {
        ZY_free(t);
        t = nullptr;
    }
    cp.num_fit_methods = 2;
    cp.fit_methods[0] = 1;  // wrap
    cp.fit_methods[1] = 3;  // grow the row
    ASSERT_EQ(0, ZY_TABNOT_set_cell_prefs(cell[0], &cp));
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell[0], "AB WXYZ"));
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell[1], "MATERIALS"));
    // A third row whose first cell clips.
    zy_tag_t r3 = NULL_TAG, clipping = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_create_row(10, &r3));
    ASSERT_EQ(0, ZY_TABNOT_add_row(table, r3, -1));
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(r3, c[0], &clipping));
    cp.num_fit_methods = 1;
    cp.fit_methods[0] = 8;  // clip
    ASSERT_EQ(0, ZY_TABNOT_set_cell_prefs(clipping, &cp));
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(clipping, "SPECIFIED"));
    ASSERT_EQ(0, ZY_TABNOT_update(table));
    Plotted p;
    ASSERT_NO_FATAL_FAILURE(plot(&p));
    // Column 1 runs from x 220 to 240.
    const double right = 240;
    std::istringstream lines(p.text);
    std::vector<std::string> read;
    for (std::string l; std::getline(lines, l);)
        if (!l.empty()) read.push_back(l);
    EXPECT_NE(read.end(), std::find(read.begin(), read.end(), "AB")) << p.text;
    EXPECT_NE(read.end(), std::find(read.begin(), read.end(), "WXYZ")) << p.text;
    // "MATERIALS" takes 26.5 mm: drawn whole. "SPECIFIED" as long, in the
    // clipping cell: 18.25 mm are free, six characters.
    EXPECT_NE(std::string::npos, p.text.find("MATERIALS")) << p.text;
    EXPECT_NE(std::string::npos, p.text.find("SPECIF")) << p.text;
    EXPECT_EQ(std::string::npos, p.text.find("SPECIFI")) << p.text;
    // The second column stays empty (its border lines are at 240 and 260).
    double first = 0, second = 0;
    ASSERT_EQ(0, ZY_TABNOT_ask_row_height(r[0], &first));
    ASSERT_EQ(0, ZY_TABNOT_ask_row_height(r[1], &second));
    EXPECT_GT(first, 10.0) << "the wrapped text's row grew";
    expect_no_ink(p, right + 0.3, 120 - first + 0.3, 260 - 0.3, 120 - 0.3, "the empty column, row 1");
    // The long word reaches into the second column, seen.
    expect_ink(p, right + 0.3, 120 - first - second + 0.3, 260 - 0.3, 120 - first - 0.3, "the long word, row 2");
    // The clipped text's ink ends before the column's border.
    const double third = 10, top3 = 120 - first - second;
    expect_ink(p, 221, top3 - third + 1, right - 3, top3 - 1, "the clipped text");
    expect_no_ink(p, right + 0.3, top3 - third + 0.3, 260 - 0.3, top3 - 0.3, "the empty column, row 3");
}


// A dimension's text in a member view takes the same path: its value, and
// after it the stacked tolerance's two values from one place, the upper
// 0.7h above the lower, which stands on the value's baseline.
TEST_F(PlotTextTest, ADimensionsStackedToleranceStandsAfterItsValue) {
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    double ref[2] = {100, 100};
    zy_tag_t top = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_import_view(dwg_, ES_find_existing_view(part_, "TOP"), ref, &vi, &top));
    zy_tag_t ends[2] = {NULL_TAG, NULL_TAG};
    for (const DRAW_sheet_curve_s& c : view_support_shown(top))
        for (int k = 0; k < 2; ++k)
            if (c.visible && c.points.size() == 4 && std::fabs(c.points[0] - (50 + 100 * k)) < 1e-9 &&
                std::fabs(c.points[2] - (50 + 100 * k)) < 1e-9)
                ends[k] = c.object;
    ASSERT_NE(NULL_TAG, ends[0]);
    ASSERT_NE(NULL_TAG, ends[1]);
    ZY_DRF_object_s o1, o2;
    ZY_DRF_init_object_structure(&o1);
    ZY_DRF_init_object_structure(&o2);
    o1.object_tag = ends[0];
    o2.object_tag = ends[1];
    o1.object_view_tag = o2.object_view_tag = top;
    o1.assoc_type = o2.assoc_type = ZY_DRF_ASSOC_END_POINT;
    o1.assoc_modifier = o2.assoc_modifier = ZY_DRF_FIRST_END_POINT;
    ZY_DRF_dim_text_s t;
    std::memset(&t, 0, sizeof t);
    t.main_text = const_cast<char*>("100<Qs>+0.1<Q!>-0.2<Qe>");
    double origin[3] = {40, 60, 20};
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_horizontal_dim(&o1, &o2, &t, origin, &d));
    Plotted p;
    ASSERT_NO_FATAL_FAILURE(plot(&p));
    const SvgRun* value = nullptr;
    for (const SvgRun& r : p.svg_doc.runs)
        if (r.glyphs == 3 && r.y > 100) value = &r;
    ASSERT_NE(nullptr, value);
    const SvgRun* upper = run_at(p.svg_doc, value->x + 3 * kCell, value->y + 0.7 * kH);
    const SvgRun* lower = run_at(p.svg_doc, value->x + 3 * kCell, value->y);
    ASSERT_NE(nullptr, upper);
    ASSERT_NE(nullptr, lower);
    EXPECT_EQ(4u, upper->glyphs);
    EXPECT_EQ(4u, lower->glyphs);
    expect_ink(p, upper->x + 0.2, value->y + kH + 0.1, upper->x + 4 * 0.6 * kCell, value->y + 1.3 * kH, "the upper value");
}

// A fraction inside another stack is passed over: it draws no fraction
// line (one left open would run to the line's end); a fraction of its own
// draws one under its parts.
TEST(PlotTextLayout, AFractionInsideAnotherStackDrawsNoLine) {
    struct Case {
        const char* text;
        size_t lines;
    } cases[] = {{"A<Qs>+1<Ts>1<T!>2<Te><Q!>-2<Qe> TAIL", 0}, {"A<Ts>1<T!>2<Te> TAIL", 1}};
    for (const Case& c : cases) {
        TRX::Annot::TextDisplay::DisplayObserver o;
        o.option = true;
        const double length = TEXT_LAYOUT_observe_line(c.text, 3.5, 1, 1, o);
        EXPECT_EQ(c.lines, o.fraction_lines.size()) << c.text;
        for (const auto& f : o.fraction_lines)
            for (const auto& ln : f.lines) EXPECT_LT(ln.end.x, length - 3) << c.text << ": the line stops at the fraction";
    }
}

}  // namespace zyt_plot_text_test
