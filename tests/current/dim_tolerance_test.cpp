// A dimension's text as its settings say, asked and plotted: the fifteen
// tolerance types with their values (limits, deviations stacked in the
// text language's stacking codes, basic in its frame, reference in
// parentheses, not to scale underlined); angles and chamfers with the
// degree sign in each angular format; and a dimension that keeps the
// settings it was made with when the part's change, its text, arrows and
// layout agreeing on the sheet and the plot.  Plots are read back from the
// PDF (pdftotext's words with their boxes, pdftoppm's raster) and the SVG
// (its paths, rsvg-convert's raster).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "host/drafting/drafting.h"
#include "plot_raster.h"
#include "temp_dir.h"
#include "view_support.h"
#include "zy_cgm.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_drf.h"
#include "zy_drf_info.h"
#include "zy_drf_ordinate.h"
#include "zy_drf_prefs.h"
#include "zy_modl_update.h"
#include "zy_part.h"
#include "zy_plot.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_dim_tolerance_test {

namespace {

constexpr double kSheetH = 297;
constexpr double kPtPerMm = 72.0 / 25.4;

// A word of the PDF's text with its box in sheet millimetres (y up).
struct PdfWord {
    std::string text;
    double x0, y0, x1, y1;
};

// A straight stroke of the SVG in sheet millimetres (y up).
struct SvgStroke {
    double x0, y0, x1, y1;
};

class DimToleranceTest : public ViewPartTest {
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
    void set_tolerance(int type, double upper, double lower) {
        ZY_DRF_dimension_preferences_s dp;
        ASSERT_EQ(0, ZY_DRF_ask_dimension_preferences(&dp));
        dp.tolerance_type = type;
        dp.values[0] = upper;
        dp.values[1] = lower;
        ZY_free(dp.chamfer_symbol_name);
        dp.chamfer_symbol_name = const_cast<char*>("");
        ASSERT_EQ(0, ZY_DRF_set_dimension_preferences(&dp));
    }
    void set_angular_format(int nominal, int tolerance) {
        ZY_DRF_units_format_preferences_s u;
        ASSERT_EQ(0, ZY_DRF_ask_units_format_preferences(&u));
        u.angular_nominal_format = nominal;
        u.angular_tolerance_format = tolerance;
        ASSERT_EQ(0, ZY_DRF_set_units_format_preferences(&u));
    }
    zy_tag_t line(double x0, double y0, double x1, double y1) {
        const ZY_CURVE_line_t c = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&c, &l));
        return l;
    }
    static ZY_DRF_object_s end_of(zy_tag_t curve) {
        ZY_DRF_object_s o;
        ZY_DRF_init_object_structure(&o);
        o.object_tag = curve;
        o.assoc_type = ZY_DRF_ASSOC_END_POINT;
        o.assoc_modifier = ZY_DRF_FIRST_END_POINT;
        return o;
    }
    std::vector<DRAW_sheet_annotation_s> pieces(zy_tag_t dim) {
        std::vector<DRAW_sheet_annotation_s> out;
        for (DRAW_sheet_annotation_s& a : DRAW_walk_annotations(dwg_))
            if (a.annotation == dim) out.push_back(a);
        return out;
    }
    static const DRAW_sheet_annotation_s* text_piece(const std::vector<DRAW_sheet_annotation_s>& ps) {
        for (const DRAW_sheet_annotation_s& a : ps)
            if (a.kind == DRAW_annot_text) return &a;
        return nullptr;
    }
    // A line of the walk along x at height y over [x0, x1] (within 0.05 mm).
    static bool has_x_line(const std::vector<DRAW_sheet_annotation_s>& ps, double y, double x0, double x1) {
        for (const DRAW_sheet_annotation_s& a : ps) {
            if (a.kind != DRAW_annot_line) continue;
            const double* g = a.segment;
            if (std::fabs(g[1] - y) < 0.05 && std::fabs(g[3] - y) < 0.05 &&
                std::fabs(std::min(g[0], g[2]) - x0) < 0.05 && std::fabs(std::max(g[0], g[2]) - x1) < 0.05)
                return true;
        }
        return false;
    }

    // The sheet plotted: its PDF's words, its SVG's strokes, both rasters.
    struct Plotted {
        std::vector<PdfWord> words;
        std::vector<SvgStroke> strokes;
        zytest::PlotRaster pdf, svg;
        // The PDF's words whose boxes meet the band [y0, y1], in reading
        // order (left to right), run together.
        std::string row(double y0, double y1) const {
            std::vector<const PdfWord*> in;
            for (const PdfWord& w : words)
                if (w.y1 > y0 && w.y0 < y1) in.push_back(&w);
            // Left to right; words that start together (the parts of a
            // stack) from the top down.
            std::sort(in.begin(), in.end(), [](const PdfWord* a, const PdfWord* b) {
                return std::fabs(a->x0 - b->x0) > 0.05 ? a->x0 < b->x0 : a->y1 > b->y1;
            });
            std::string s;
            for (const PdfWord* w : in) s += w->text;
            return s;
        }
        const PdfWord* word_with(const std::string& part, double y0, double y1) const {
            for (const PdfWord& w : words)
                if (w.y1 > y0 && w.y0 < y1 && w.text.find(part) != std::string::npos) return &w;
            return nullptr;
        }
        bool svg_x_stroke(double y, double x0, double x1) const {
            for (const SvgStroke& s : strokes)
                if (std::fabs(s.y0 - y) < 0.05 && std::fabs(s.y1 - y) < 0.05 &&
                    std::fabs(std::min(s.x0, s.x1) - x0) < 0.05 && std::fabs(std::max(s.x0, s.x1) - x1) < 0.05)
                    return true;
            return false;
        }
    };
    void plot(Plotted* p) {
        const std::string cgm = out_.file("s.cgm"), pdf = out_.file("s.pdf"), svg = out_.file("s.svg");
        ASSERT_EQ(0, ZY_CGM_export_cgm(dwg_, nullptr, cgm.c_str()));
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_PDF, pdf.c_str()));
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_SVG, svg.c_str()));
        ASSERT_EQ(0, zytest::plot_raster_run({"pdftotext", "-bbox", pdf, out_.file("words.html")}, out_.file("t.txt")));
        read_words(out_.file("words.html"), &p->words);
        read_strokes(svg, &p->strokes);
        ASSERT_EQ(0, zytest::plot_raster_run({"pdftoppm", "-r", "101.6", "-gray", "-singlefile", pdf, out_.file("page")},
                                             out_.file("ppm.txt")));
        ASSERT_TRUE(zytest::plot_raster_read_pgm(out_.file("page.pgm"), &p->pdf));
        ASSERT_EQ(0, zytest::plot_raster_run({"rsvg-convert", "-d", "101.6", "-p", "101.6", "-b", "white", "-o",
                                              out_.file("s.png"), svg},
                                             out_.file("rsvg.txt")));
        ASSERT_TRUE(zytest::plot_raster_read_png(out_.file("s.png"), &p->svg));
    }
    static void read_words(const std::string& html, std::vector<PdfWord>* out) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(html.c_str())) << html;
        for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='word']")) {
            const pugi::xml_node w = n.node();
            PdfWord x;
            x.text = w.child_value();
            x.x0 = w.attribute("xMin").as_double() / kPtPerMm;
            x.x1 = w.attribute("xMax").as_double() / kPtPerMm;
            x.y1 = kSheetH - w.attribute("yMin").as_double() / kPtPerMm;
            x.y0 = kSheetH - w.attribute("yMax").as_double() / kPtPerMm;
            out->push_back(x);
        }
    }
    static void read_strokes(const std::string& svg, std::vector<SvgStroke>* out) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(svg.c_str())) << svg;
        for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='path']")) {
            std::istringstream d(n.node().attribute("d").value());
            std::string m, l;
            double a, b, c, e;
            if (!(d >> m >> a >> b >> l >> c >> e) || m != "M" || l != "L") continue;
            double t[6] = {1, 0, 0, 1, 0, 0};
            const std::string tf = n.node().attribute("transform").value();
            if (!tf.empty() &&
                std::sscanf(tf.c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", t, t + 1, t + 2, t + 3, t + 4, t + 5) != 6)
                continue;
            out->push_back({t[0] * a + t[2] * b + t[4], kSheetH - (t[1] * a + t[3] * b + t[5]),
                            t[0] * c + t[2] * e + t[4], kSheetH - (t[1] * c + t[3] * e + t[5])});
        }
    }

    zy_tag_t blk_ = NULL_TAG, dwg_ = NULL_TAG, top_ = NULL_TAG;
    zytest::TempDir out_;
};

}  // namespace

// The fifteen tolerance types of the part's settings, values +0.1 and -0.2,
// each on a dimension of the block's back edge (100 long, sheet y 125):
// the text as asked, and on the plot the values in reading order in the
// dimension's row, the upper value not below the lower where they stack,
// the basic frame's top side and the not-to-scale underline where the
// type says and nowhere else.
TEST_F(DimToleranceTest, EachToleranceTypeIsDrawnAsItsTypeSays) {
    const zy_tag_t back = view_support_x_edge(top_, 125);
    ASSERT_NE(NULL_TAG, back);
    struct Case {
        int type;
        const char* text;            // as ZY_DRF_ask_dimension_text gives it
        std::vector<const char*> shown;  // on the plot, in reading order
        const char* upper;           // stacked: the upper and the lower value
        const char* lower;
        bool boxed, underlined;
    };
    const std::vector<Case> cases = {
        {1, "100.00", {"100.00"}, nullptr, nullptr, false, false},
        {2, "100.10-99.80", {"100.10-99.80"}, nullptr, nullptr, false, false},
        {3, "<Rs>100.10<R!>99.80<Re>", {"100.10", "99.80"}, "100.10", "99.80", false, false},
        {4, "100.00 +0.10/-0.20", {"100.00", "+0.10/-0.20"}, nullptr, nullptr, false, false},
        {5, "100.00<Qs>+0.10<Q!>-0.20<Qe>", {"100.00", "+0.10", "-0.20"}, "+0.10", "-0.20", false, false},
        {6, "100.00<Qs>+0.10<Q!>0<Qe>", {"100.00", "+0.10", "0"}, "+0.10", nullptr, false, false},
        {7, "100.00<Qs>0<Q!>-0.20<Qe>", {"100.00", "0", "-0.20"}, nullptr, "-0.20", false, false},
        {8, "<&72>100.00<&90>", {"100.00"}, nullptr, nullptr, true, false},
        {9, "(100.00)", {"(100.00)"}, nullptr, nullptr, false, false},
        {10, "99.80-100.10", {"99.80-100.10"}, nullptr, nullptr, false, false},
        {11, "<Rs>99.80<R!>100.10<Re>", {"99.80", "100.10"}, "99.80", "100.10", false, false},
        {12, "100.00 (<Rs>100.10<R!>99.80<Re>)", {"100.00", "(", "100.10", "99.80", ")"}, "100.10", "99.80", false, false},
        {13, "(100.00)", {"(100.00)"}, nullptr, nullptr, false, false},
        {14, "<u>100.00<u>", {"100.00"}, nullptr, nullptr, false, true},
        {15, "<&72><u>100.00<u><&90>", {"100.00"}, nullptr, nullptr, true, true},
    };
    std::vector<zy_tag_t> dims;
    for (const Case& c : cases) {
        set_tolerance(c.type, 0.1, -0.2);
        double origin[3] = {20, 50.0 + 10 * c.type, 20};  // the text at sheet (70, 125 + 10 type)
        dims.push_back(view_support_parallel_dim(back, top_, origin));
        EXPECT_EQ(c.text, text_of(dims.back())) << "type " << c.type;
    }
    // The part's settings change again: each keeps the type it was made with.
    set_tolerance(1, 0, 0);
    ASSERT_EQ(0, ZY_MODL_update());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].text, text_of(dims[i])) << "type " << cases[i].type;

    Plotted p;
    ASSERT_NO_FATAL_FAILURE(plot(&p));
    const double h = 3.5, m = h / 4;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const double base = 125 + 10 * c.type;
        const std::vector<DRAW_sheet_annotation_s> ps = pieces(dims[i]);
        // The text from its origin on (after the frame's margin), its lowest
        // run on the baseline (the upper part of a stack stands above it).
        ASSERT_NE(nullptr, text_piece(ps)) << "type " << c.type;
        double left = 1e9, low = 1e9;
        for (const DRAW_sheet_annotation_s& a : ps)
            if (a.kind == DRAW_annot_text) left = std::min(left, a.position[0]), low = std::min(low, a.position[1]);
        EXPECT_NEAR(70 + (c.boxed ? m : 0), left, 0.05) << "type " << c.type;
        EXPECT_NEAR(base, low, 0.05) << "type " << c.type;
        // The values in the dimension's row: in reading order, the parts of
        // a stack each where the stack stands.
        const std::string row = p.row(base - 3, base + 6);
        const bool stacked = c.upper || c.lower;
        size_t at = 0;
        for (const char* s : c.shown) {
            const size_t found = row.find(s, stacked ? 0 : at);
            EXPECT_NE(std::string::npos, found) << "type " << c.type << ": \"" << s << "\" in \"" << row << "\"";
            if (found != std::string::npos) at = found + std::strlen(s);
        }
        if (c.upper && c.lower) {
            const PdfWord* u = p.word_with(c.upper, base - 3, base + 6);
            const PdfWord* l = p.word_with(c.lower, base - 3, base + 6);
            ASSERT_TRUE(u && l) << "type " << c.type;
            EXPECT_GE(u->y0 + 1e-6, l->y0) << "type " << c.type << ": the upper value not below the lower";
        }
        // The basic frame: its top side m above the character height, from
        // the text's start along it, on the sheet and in the SVG, and inked
        // on both rasters.
        bool top_side = false;
        double x1 = 0;
        for (const DRAW_sheet_annotation_s& a : ps)
            if (a.kind == DRAW_annot_line && std::fabs(a.segment[1] - (base + h + m)) < 0.05 &&
                std::fabs(a.segment[3] - (base + h + m)) < 0.05 && std::fabs(std::min(a.segment[0], a.segment[2]) - 70) < 0.05) {
                top_side = true;
                x1 = std::max(a.segment[0], a.segment[2]);
            }
        EXPECT_EQ(c.boxed, top_side) << "type " << c.type << ": the basic frame";
        if (c.boxed && top_side) {
            EXPECT_GT(x1, 85) << "type " << c.type << ": the frame holds the whole value";
            EXPECT_TRUE(p.svg_x_stroke(base + h + m, 70, x1)) << "type " << c.type;
            EXPECT_TRUE(p.pdf.ink((70 + x1) / 2, base + h + m, kSheetH)) << "type " << c.type;
            EXPECT_TRUE(p.svg.ink((70 + x1) / 2, base + h + m, kSheetH)) << "type " << c.type;
        }
        // The dimension line under the text by the text gap (1), under the
        // frame where there is one.
        EXPECT_TRUE(has_x_line(ps, base - (c.boxed ? m : 0) - 1, 50, 150)) << "type " << c.type << ": the line";
        EXPECT_TRUE(p.svg_x_stroke(base - (c.boxed ? m : 0) - 1, 50, 150)) << "type " << c.type;
        // Not to scale: the value underlined, m / 2 under its baseline.
        bool under = false;
        for (const DRAW_sheet_annotation_s& a : ps)
            if (a.kind == DRAW_annot_line && std::fabs(a.segment[1] - (base - m / 2)) < 0.05 &&
                std::fabs(a.segment[3] - (base - m / 2)) < 0.05) {
                under = true;
                EXPECT_TRUE(p.svg_x_stroke(base - m / 2, std::min(a.segment[0], a.segment[2]),
                                           std::max(a.segment[0], a.segment[2])))
                    << "type " << c.type;
            }
        EXPECT_EQ(c.underlined, under) << "type " << c.type << ": the underline";
    }
}

// Angles carry the degree sign in each angular format: two sheet lines at
// atan(1/3) = 18.4349 degrees and a chamfer of legs 3 and 1, the same angle.
TEST_F(DimToleranceTest, AnglesAndChamfersCarryTheDegreeSignInEachAngularFormat) {
    struct Case {
        int format;
        const char* angle;  // as asked
        const char* shown;  // on the plot
    };
    const Case cases[] = {
        {1, "18.43<#DG>", "18.43\xC2\xB0"},
        {2, "18<#DG>", "18\xC2\xB0"},
        {3, "18<#DG>26'", "18\xC2\xB0" "26'"},
        {4, "18<#DG>26'6\"", "18\xC2\xB0" "26'6\""},
    };
    std::vector<std::pair<zy_tag_t, zy_tag_t>> made;
    for (const Case& c : cases) {
        set_angular_format(c.format, c.format);
        const double y = 20 + 40 * c.format;
        const zy_tag_t g0 = line(250, y, 300, y), g1 = line(250, y, 300, y + 50.0 / 3);
        ZY_DRF_object_s a = end_of(g0), b = end_of(g1);
        ZY_DRF_dim_text_s text;
        std::memset(&text, 0, sizeof text);
        double at[3] = {305, y + 3, 0};
        zy_tag_t ang = NULL_TAG, ch = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_angular_dim(1, &a, &b, &text, at, &ang));
        EXPECT_EQ(c.angle, text_of(ang)) << "format " << c.format;
        const zy_tag_t side = line(330, y, 338, y), cut = line(338, y, 341, y + 1);
        a = end_of(cut);
        b = end_of(side);
        double ct[3] = {345, y + 10, 0};
        ASSERT_EQ(0, ZY_DRF_create_chamfer_dim(&a, &b, &text, ct, &ch));
        EXPECT_EQ(std::string("3.00 X ") + c.angle, text_of(ch)) << "format " << c.format;
        made.push_back({ang, ch});
    }
    // A toleranced angle: its deviations in the angular tolerance format.
    set_angular_format(3, 3);
    set_tolerance(5, 0.5, -0.25);
    {
        const zy_tag_t g0 = line(250, 220, 300, 220), g1 = line(250, 220, 300, 220 + 50.0 / 3);
        ZY_DRF_object_s a = end_of(g0), b = end_of(g1);
        ZY_DRF_dim_text_s text;
        std::memset(&text, 0, sizeof text);
        double at[3] = {305, 223, 0};
        zy_tag_t ang = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_angular_dim(1, &a, &b, &text, at, &ang));
        EXPECT_EQ("18<#DG>26'<Qs>+0<#DG>30'<Q!>-0<#DG>15'<Qe>", text_of(ang));
    }
    Plotted p;
    ASSERT_NO_FATAL_FAILURE(plot(&p));
    for (const Case& c : cases) {
        const double y = 20 + 40 * c.format;
        EXPECT_NE(nullptr, p.word_with(c.shown, y, y + 8)) << "format " << c.format << ": " << p.row(y, y + 8);
        const std::string chamfer = p.row(y + 8, y + 16);
        EXPECT_NE(std::string::npos, chamfer.find(std::string("3.00X") + c.shown)) << "format " << c.format << ": "
                                                                                   << chamfer;
    }
    const std::string tol = p.row(220, 228);
    for (const char* s : {"18\xC2\xB0" "26'", "+0\xC2\xB0" "30'", "-0\xC2\xB0" "15'"})
        EXPECT_NE(std::string::npos, tol.find(s)) << s << " in " << tol;
}

// The part's text size and arrows change after two dimensions were made:
// they keep the settings they were made with (asked per object, drawn on
// the sheet and the plot), through an update, until their own are set;
// a dimension made afterwards takes the part's new ones.  The change is
// undone with its mark.
TEST_F(DimToleranceTest, ADimensionKeepsTheSettingsItWasMadeWithWhenThePartsChange) {
    const zy_tag_t back = view_support_x_edge(top_, 125);
    ASSERT_NE(NULL_TAG, back);
    ZY_DRF_line_arrow_preferences_s la;
    ASSERT_EQ(0, ZY_DRF_ask_line_arrow_preferences(&la));
    la.first_arrow_type = la.second_arrow_type = 2;
    ASSERT_EQ(0, ZY_DRF_set_line_arrow_preferences(&la));
    double o1[3] = {20, 70, 20};
    const zy_tag_t old_dim = view_support_parallel_dim(back, top_, o1);  // text at sheet (70, 145)
    const std::vector<DRAW_sheet_annotation_s> before = pieces(old_dim);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "later", &mark));
    ZY_DRF_lettering_preferences_s lp;
    ASSERT_EQ(0, ZY_DRF_ask_lettering_preferences(&lp));
    lp.dimension_text.size = 7;
    ASSERT_EQ(0, ZY_DRF_set_lettering_preferences(&lp));
    la.first_arrow_type = la.second_arrow_type = 8;
    ASSERT_EQ(0, ZY_DRF_set_line_arrow_preferences(&la));
    EXPECT_NE(0, ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_DRAW_upd_out_of_date_views(dwg_));
    double o2[3] = {20, 130, 20};
    const zy_tag_t new_dim = view_support_parallel_dim(back, top_, o2);  // text at sheet (70, 205)

    int ip[100];
    double rp[70];
    ASSERT_EQ(0, ZY_DRF_ask_object_preferences(old_dim, ip, rp, nullptr, nullptr));
    EXPECT_EQ(2, ip[29]) << "the arrow it was made with";
    EXPECT_EQ(3.5, rp[0]) << "the text size it was made with";
    ASSERT_EQ(0, ZY_DRF_ask_object_preferences(new_dim, ip, rp, nullptr, nullptr));
    EXPECT_EQ(8, ip[29]);
    EXPECT_EQ(7, rp[0]);

    // The sheet: the old dimension drawn as before, lines, text and arrows.
    const std::vector<DRAW_sheet_annotation_s> after = pieces(old_dim);
    ASSERT_EQ(before.size(), after.size()) << "open arrowheads: two strokes each, no fill";
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].kind, after[i].kind);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(before[i].segment[k], after[i].segment[k], 1e-9);
        EXPECT_NEAR(before[i].height, after[i].height, 1e-9);
    }
    EXPECT_NEAR(3.5, text_piece(after)->height, 1e-9);
    EXPECT_NEAR(7, text_piece(pieces(new_dim))->height, 1e-9);
    EXPECT_LT(before.size(), pieces(new_dim).size()) << "filled arrowheads on the new one";

    // The plot: the old text half the height of the new, on its line.
    Plotted p;
    ASSERT_NO_FATAL_FAILURE(plot(&p));
    const PdfWord* w_old = p.word_with("100.00", 143, 150);
    const PdfWord* w_new = p.word_with("100.00", 203, 214);
    ASSERT_TRUE(w_old && w_new);
    EXPECT_NEAR(2.0, (w_new->y1 - w_new->y0) / (w_old->y1 - w_old->y0), 0.2);
    EXPECT_NEAR(2.0, (w_new->x1 - w_new->x0) / (w_old->x1 - w_old->x0), 0.2);
    const double middle = (w_old->y0 + w_old->y1) / 2;
    EXPECT_TRUE(middle > 145 && middle < 145 + 3.5) << "the old text stands on its baseline: " << middle;
    EXPECT_TRUE(p.svg_x_stroke(144, 50, 150)) << "its dimension line under it by the text gap, as laid out";

    // Undone with the mark: the part's settings are back, and so is the old
    // dimension's following of them.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "later"));
    ASSERT_EQ(0, ZY_DRF_ask_lettering_preferences(&lp));
    EXPECT_EQ(3.5, lp.dimension_text.size);
    ASSERT_EQ(0, ZY_DRF_ask_object_preferences(old_dim, ip, rp, nullptr, nullptr));
    EXPECT_EQ(2, ip[29]);
    EXPECT_EQ(3.5, rp[0]);

    // Changed again, saved and reopened: it still keeps its own.
    lp.dimension_text.size = 5;
    ASSERT_EQ(0, ZY_DRF_set_lettering_preferences(&lp));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> dims = objects_of_type(26);
    ASSERT_EQ(1u, dims.size());
    ASSERT_EQ(0, ZY_DRF_ask_object_preferences(dims[0], ip, rp, nullptr, nullptr));
    EXPECT_EQ(2, ip[29]);
    EXPECT_EQ(3.5, rp[0]);
    ASSERT_EQ(0, ZY_DRF_ask_lettering_preferences(&lp));
    EXPECT_EQ(5, lp.dimension_text.size);
}

// A tolerance value or type the settings refuse keeps its code and
// changes nothing: the part's and one dimension's.
TEST_F(DimToleranceTest, ABadToleranceKeepsItsCodeAndChangesNothing) {
    const zy_tag_t back = view_support_x_edge(top_, 125);
    ASSERT_NE(NULL_TAG, back);
    set_tolerance(5, 0.1, -0.2);
    double o[3] = {20, 70, 20};
    const zy_tag_t d = view_support_parallel_dim(back, top_, o);
    const std::string text = text_of(d);
    ZY_DRF_dimension_preferences_s dp;
    ASSERT_EQ(0, ZY_DRF_ask_dimension_preferences(&dp));
    ZY_free(dp.chamfer_symbol_name);
    dp.chamfer_symbol_name = const_cast<char*>("");
    const struct {
        int type;
        double upper;
        int code;
    } bad[] = {{16, 0.1, 1175095}, {0, 0.1, 1175095}, {5, INFINITY, 1175001}, {5, NAN, 1175001}};
    for (const auto& b : bad) {
        ZY_DRF_dimension_preferences_s x = dp;
        x.tolerance_type = b.type;
        x.values[0] = b.upper;
        EXPECT_EQ(b.code, ZY_DRF_set_dimension_preferences(&x)) << b.type << " " << b.upper;
        int ip[100];
        double rp[70];
        ASSERT_EQ(0, ZY_DRF_ask_object_preferences(d, ip, rp, nullptr, nullptr));
        ip[3] = b.type;
        rp[35] = b.upper;
        EXPECT_EQ(b.code, ZY_DRF_set_object_preferences(d, ip, rp, nullptr, nullptr)) << b.type << " " << b.upper;
    }
    ZY_DRF_dimension_preferences_s now;
    ASSERT_EQ(0, ZY_DRF_ask_dimension_preferences(&now));
    ZY_free(now.chamfer_symbol_name);
    EXPECT_EQ(5, now.tolerance_type);
    EXPECT_EQ(0.1, now.values[0]);
    EXPECT_EQ(text, text_of(d));
    // A value far beyond any drawing's is written, bounded.
    int ip[100];
    double rp[70];
    ASSERT_EQ(0, ZY_DRF_ask_object_preferences(d, ip, rp, nullptr, nullptr));
    rp[35] = 1e300;
    ASSERT_EQ(0, ZY_DRF_set_object_preferences(d, ip, rp, nullptr, nullptr));
    const std::string huge = text_of(d);
    EXPECT_LT(huge.size(), 120u) << huge;
    EXPECT_NE(std::string::npos, huge.find("<Qs>+1e+300<Q!>-0.20<Qe>")) << huge;
}

}  // namespace zyt_dim_tolerance_test

namespace zyt_dim_tolerance_test {

// Ordinates and chamfers show the tolerance they hold: for every tolerance
// type an ordinate dimension's text is a horizontal dimension's of the same
// value, and a chamfer's length carries the tolerance a horizontal
// dimension of that length does, before its angle.
TEST_F(DimToleranceTest, OrdinatesAndChamfersShowTheToleranceTheyHold) {
    for (int type = 1; type <= 15; ++type) {
        set_tolerance(type, 0.1, -0.2);
        const double y = 10 + 18 * type;
        ZY_DRF_dim_text_s text;
        std::memset(&text, 0, sizeof text);
        // The control: a horizontal dimension of a line 100 long.
        const zy_tag_t base = line(20, y, 120, y);
        ZY_DRF_object_s a = end_of(base), b = end_of(base);
        b.assoc_modifier = ZY_DRF_LAST_END_POINT;
        double at[3] = {60, y + 4, 0};
        zy_tag_t h = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_horizontal_dim(&a, &b, &text, at, &h)) << "type " << type;
        // The ordinate of the line's far end from an origin at its near end.
        zy_tag_t origin = NULL_TAG, margin = NULL_TAG, ord = NULL_TAG;
        ZY_DRF_object_s o = end_of(base);
        ASSERT_EQ(0, ZY_DRF_create_ordorigin(&o, 1, 1, 1, nullptr, &origin)) << "type " << type;
        double m1[3] = {20, y + 8, 0}, m2[3] = {140, y + 8, 0};
        ASSERT_EQ(0, ZY_DRF_create_ordinate_margin(1, origin, NULL_TAG, m1, m2, 0, &margin)) << "type " << type;
        ZY_DRF_object_s far = end_of(base);
        far.assoc_modifier = ZY_DRF_LAST_END_POINT;
        ASSERT_EQ(0, ZY_DRF_create_orddimension(margin, 1, &far, 0, 0, &text, 0, nullptr, &ord)) << "type " << type;
        EXPECT_EQ(text_of(h), text_of(ord)) << "type " << type;
        // A chamfer 3 long at 18.43 degrees, and a horizontal dimension of its length.
        const zy_tag_t side = line(230, y, 238, y), cut = line(238, y, 241, y + 1);
        ZY_DRF_object_s c = end_of(cut), s = end_of(side);
        double ct[3] = {245, y + 6, 0};
        zy_tag_t ch = NULL_TAG, leg = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_chamfer_dim(&c, &s, &text, ct, &ch)) << "type " << type;
        ZY_DRF_object_s l0 = end_of(cut), l1 = end_of(cut);
        l1.assoc_modifier = ZY_DRF_LAST_END_POINT;
        double lt[3] = {300, y, 0};
        ASSERT_EQ(0, ZY_DRF_create_horizontal_dim(&l0, &l1, &text, lt, &leg)) << "type " << type;
        EXPECT_EQ(text_of(leg) + " X 18.43<#DG>", text_of(ch)) << "type " << type;
        if (type == 4) {
            EXPECT_EQ("100.00 +0.10/-0.20", text_of(ord));
            EXPECT_EQ("3.00 +0.10/-0.20 X 18.43<#DG>", text_of(ch));
        }
    }
}

}  // namespace zyt_dim_tolerance_test
