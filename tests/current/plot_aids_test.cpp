// Text aids on a plotted sheet as a checker reads them: a label, balloons
// with and without a leader, a datum feature symbol and a feature control
// frame, each with its leader from its outline to the feature it names in
// a member view and the arrowhead (a datum's triangle) there; and the
// border of every ID symbol type.  The SVG's strokes are checked against
// the layout (within 0.05 mm) and the PDF's and SVG's rasters for ink
// where each leader and border must be.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/text_layout.h"
#include "plot_raster.h"
#include "temp_dir.h"
#include "view_support.h"
#include "zy_cgm.h"
#include "zy_draw.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_eval.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_plot.h"

namespace zyt_plot_aids_test {

namespace {

constexpr double kSheetH = 297;
constexpr double kTol = 0.05;
constexpr double kPi = 3.14159265358979323846;

using P = std::array<double, 2>;

// The stroked paths of an SVG plot in sheet millimetres (y up): each
// path's points on the curve (its moves, line ends and curve ends) and its
// segments (curves sampled).
struct Stroke {
    std::vector<P> knots;
    std::vector<std::array<P, 2>> segments;
};

std::vector<Stroke> svg_strokes(const std::string& file) {
    std::vector<Stroke> out;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return out;
    for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='path']")) {
        const std::string style = n.node().attribute("style").value();
        if (style.find("stroke-width") == std::string::npos || style.find("fill:none") == std::string::npos) continue;
        double t[6] = {1, 0, 0, 1, 0, 0};
        const std::string tf = n.node().attribute("transform").value();
        if (!tf.empty() && std::sscanf(tf.c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", t, t + 1, t + 2, t + 3, t + 4, t + 5) != 6)
            continue;
        auto sheet = [&](double x, double y) { return P{t[0] * x + t[2] * y + t[4], kSheetH - (t[1] * x + t[3] * y + t[5])}; };
        std::istringstream d(n.node().attribute("d").value());
        Stroke s;
        std::string op;
        P at{0, 0}, first{0, 0};
        while (d >> op) {
            if (op == "M" || op == "L") {
                double x, y;
                if (!(d >> x >> y)) break;
                const P p = sheet(x, y);
                if (op == "L") s.segments.push_back({at, p});
                if (op == "M") first = p;
                at = p;
                s.knots.push_back(p);
            } else if (op == "C") {
                double c[6];
                if (!(d >> c[0] >> c[1] >> c[2] >> c[3] >> c[4] >> c[5])) break;
                const P p1 = sheet(c[0], c[1]), p2 = sheet(c[2], c[3]), p3 = sheet(c[4], c[5]);
                P prev = at;
                for (int k = 1; k <= 16; ++k) {
                    const double u = k / 16.0, v = 1 - u;
                    const P q{v * v * v * at[0] + 3 * v * v * u * p1[0] + 3 * v * u * u * p2[0] + u * u * u * p3[0],
                              v * v * v * at[1] + 3 * v * v * u * p1[1] + 3 * v * u * u * p2[1] + u * u * u * p3[1]};
                    s.segments.push_back({prev, q});
                    prev = q;
                }
                at = p3;
                s.knots.push_back(p3);
            } else if (op == "Z") {
                s.segments.push_back({at, first});
                at = first;
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

double seg_dist(const P& p, const std::array<P, 2>& s) {
    const double dx = s[1][0] - s[0][0], dy = s[1][1] - s[0][1], dd = dx * dx + dy * dy;
    double u = dd > 0 ? ((p[0] - s[0][0]) * dx + (p[1] - s[0][1]) * dy) / dd : 0;
    u = std::fmax(0, std::fmin(1, u));
    return std::hypot(p[0] - s[0][0] - u * dx, p[1] - s[0][1] - u * dy);
}

// The distance from a point to the nearest stroke.
double stroke_dist(const std::vector<Stroke>& strokes, const P& p) {
    double best = 1e300;
    for (const Stroke& s : strokes)
        for (const auto& g : s.segments) best = std::fmin(best, seg_dist(p, g));
    return best;
}

// Whether a straight stroke runs from a to b (either way), within kTol.
bool has_segment(const std::vector<Stroke>& strokes, const P& a, const P& b) {
    for (const Stroke& s : strokes)
        for (const auto& g : s.segments)
            for (int k = 0; k < 2; ++k)
                if (std::hypot(g[k][0] - a[0], g[k][1] - a[1]) <= kTol &&
                    std::hypot(g[1 - k][0] - b[0], g[1 - k][1] - b[1]) <= kTol)
                    return true;
    return false;
}

// The straight strokes with an end within kTol of p.
int ends_at(const std::vector<Stroke>& strokes, const P& p) {
    int n = 0;
    for (const Stroke& s : strokes)
        for (const auto& g : s.segments)
            n += std::hypot(g[0][0] - p[0], g[0][1] - p[1]) <= kTol || std::hypot(g[1][0] - p[0], g[1][1] - p[1]) <= kTol;
    return n;
}

// Whether a whole circle (a closed stroke whose points all lie r from c) is drawn.
bool has_circle(const std::vector<Stroke>& strokes, const P& c, double r) {
    for (const Stroke& s : strokes) {
        if (s.knots.size() < 3) continue;
        bool on = true;
        for (const P& k : s.knots) on = on && std::fabs(std::hypot(k[0] - c[0], k[1] - c[1]) - r) <= kTol;
        const P& a = s.knots.front();
        const P& b = s.knots.back();
        if (on && std::hypot(a[0] - b[0], a[1] - b[1]) <= kTol) return true;
    }
    return false;
}

P along(const P& from, const P& to, double d) {
    const double n = std::hypot(to[0] - from[0], to[1] - from[1]);
    return {from[0] + d * (to[0] - from[0]) / n, from[1] + d * (to[1] - from[1]) / n};
}

class PlotAidsTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        body_ = body_of(holed_block());
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg_));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        // FRONT: model (x, z) at (70 + x, 90 + z); TOP above: (x, y) at (70 + x, 175 + y).
        double fat[2] = {120, 100}, tat[2] = {120, 200};
        ASSERT_EQ(0, ZY_DRAW_import_view(dwg_, ES_find_existing_view(part_, "FRONT"), fat, &vi, &front_));
        ASSERT_EQ(0, ZY_DRAW_add_orthographic_view(dwg_, front_, ZY_DRAW_PROJECT_ABOVE, tat, &top_));
    }
    zy_tag_t edge_pq(const std::array<double, 3>& p, const std::array<double, 3>& q) {
        for (zy_tag_t e : edges(body_)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) != 0 || n != 2) continue;
            auto same = [](const double* u, const std::array<double, 3>& v) {
                return std::fabs(u[0] - v[0]) < 1e-6 && std::fabs(u[1] - v[1]) < 1e-6 && std::fabs(u[2] - v[2]) < 1e-6;
            };
            if ((same(a, p) && same(b, q)) || (same(a, q) && same(b, p))) return e;
        }
        return NULL_TAG;
    }
    // The hole's circle on the top face.
    zy_tag_t top_circle() {
        for (zy_tag_t e : edges(body_)) {
            int type = 0;
            if (ZY_MODL_ask_edge_type(e, &type) != 0 || type != ZY_MODL_CIRCULAR_EDGE) continue;
            ZY_EVAL_p_t ev = nullptr;
            ZY_EVAL_arc_data_t arc;
            if (ZY_EVAL_initialize(e, &ev) != 0) continue;
            const bool top = ZY_EVAL_ask_arc(ev, &arc) == 0 && std::fabs(arc.center[2] - 20) < 1e-6;
            ZY_EVAL_free(ev);
            if (top) return e;
        }
        return NULL_TAG;
    }
    ZY_DRF_object_s on(zy_tag_t object, zy_tag_t view) {
        ZY_DRF_object_s r;
        ZY_DRF_init_object_structure(&r);
        r.object_tag = object;
        r.object_view_tag = view;
        r.assoc_type = 1;
        r.assoc_modifier = 1;
        return r;
    }
    // The sheet plotted: its SVG's strokes, and the PDF's and SVG's rasters.
    void plot(std::vector<Stroke>* strokes, zytest::PlotRaster* pdf, zytest::PlotRaster* svg) {
        const std::string cgm = out_.file("s.cgm"), pdf_file = out_.file("s.pdf"), svg_file = out_.file("s.svg");
        ASSERT_EQ(0, ZY_CGM_export_cgm(dwg_, nullptr, cgm.c_str()));
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_PDF, pdf_file.c_str()));
        ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_SVG, svg_file.c_str()));
        *strokes = svg_strokes(svg_file);
        ASSERT_EQ(0, zytest::plot_raster_run({"pdftoppm", "-r", "101.6", "-gray", "-singlefile", pdf_file, out_.file("page")},
                                             out_.file("ppm.txt")));
        ASSERT_TRUE(zytest::plot_raster_read_pgm(out_.file("page.pgm"), pdf));
        ASSERT_EQ(0, zytest::plot_raster_run({"rsvg-convert", "-d", "101.6", "-p", "101.6", "-b", "white", "-o",
                                              out_.file("s.png"), svg_file},
                                             out_.file("rsvg.txt")));
        ASSERT_TRUE(zytest::plot_raster_read_png(out_.file("s.png"), svg));
    }
    zy_tag_t body_ = NULL_TAG, dwg_ = NULL_TAG, front_ = NULL_TAG, top_ = NULL_TAG;
    zytest::TempDir out_;
};

}  // namespace

TEST_F(PlotAidsTest, LeadersRunFromEachAidsOutlineToItsFeatureWithTheirHeads) {
    const zy_tag_t bottom = edge_pq({0, 0, 0}, {100, 0, 0}), right_end = edge_pq({100, 0, 0}, {100, 0, 20});
    const zy_tag_t circle = top_circle();
    ASSERT_NE(NULL_TAG, bottom);
    ASSERT_NE(NULL_TAG, right_end);
    ASSERT_NE(NULL_TAG, circle);
    // A label "BOTTOM FACE" at (200, 60) to the bottom edge at (150, 90).
    zy_tag_t label = NULL_TAG, balloon = NULL_TAG, bare = NULL_TAG, datum = NULL_TAG, frame = NULL_TAG;
    {
        char t[1][133] = {"BOTTOM FACE"};
        ZY_DRF_object_s o = on(bottom, front_);
        double at[3] = {200, 60, 0}, lp[3] = {150, 90, 0};
        ASSERT_EQ(0, ZY_DRF_create_label(1, t, at, ZY_DRF_LEADER_ATTACH_OBJECT, &o, lp, &label));
    }
    // A balloon "1" at (40, 130) to the bottom edge at (90, 90); a balloon "2" at (40, 160) without a leader.
    {
        ZY_DRF_object_s o = on(bottom, front_);
        double at[3] = {40, 130, 0}, lp[3] = {90, 90, 0}, at2[3] = {40, 160, 0};
        char one[] = "1", two[] = "2";
        ASSERT_EQ(0, ZY_DRF_create_id_symbol(1, one, nullptr, at, 2, 1, &o, lp, &balloon));
        ASSERT_EQ(0, ZY_DRF_create_id_symbol(1, two, nullptr, at2, 1, 1, nullptr, nullptr, &bare));
    }
    // A datum feature symbol "A" at (195, 100) to the right end edge at (170, 100).
    {
        ZY_DRF_object_s o = on(right_end, front_);
        double at[3] = {195, 100, 0}, lp[3] = {170, 100, 0};
        char a[] = "A";
        ASSERT_EQ(0, ZY_DRF_create_id_symbol(9, a, nullptr, at, 2, 1, &o, lp, &datum));
    }
    // A frame at (170, 240) to the hole, in TOP at (123.54, 203.54).
    {
        char t[1][133] = {"<&70>POSITION<+><#D>0.1<#M><+>A<&90>"};
        ZY_DRF_object_s o = on(circle, top_);
        double at[3] = {170, 240, 0}, lp[3] = {123.54, 203.54, 0};
        ASSERT_EQ(0, ZY_DRF_create_gdt_symbol(1, t, at, ZY_DRF_GDT_LEADER, ZY_DRF_LEADER_ATTACH_OBJECT, &o, lp, 0, &frame));
    }
    std::vector<Stroke> strokes;
    zytest::PlotRaster pdf, svg;
    ASSERT_NO_FATAL_FAILURE(plot(&strokes, &pdf, &svg));
    const ANN_settings s = ANN_ask_object_settings(label);
    const double stub = s.reals[ANN_RSLOT_stub_length], r = s.reals[ANN_RSLOT_id_symbol_size] / 2;
    ASSERT_GT(stub, 0);

    // The label: from the middle of its box's left side out along the stub, then to the edge.
    const TEXT_box_s box = TEXT_LAYOUT_ask_box(label);
    const P side{box.corner[0], box.corner[1] - box.height / 2}, stub_end{side[0] - stub, side[1]};
    const P label_tip{150, 90};
    EXPECT_TRUE(has_segment(strokes, side, stub_end));
    EXPECT_TRUE(has_segment(strokes, stub_end, label_tip));
    // The balloon: its circle, and the leader from where the line to its end crosses it.
    const P b1{40, 130}, b1_tip{90, 90}, b2{40, 160};
    EXPECT_TRUE(has_circle(strokes, b1, r));
    EXPECT_TRUE(has_segment(strokes, along(b1, b1_tip, r), b1_tip));
    // The balloon without a leader: its circle, and nothing leaves it.
    EXPECT_TRUE(has_circle(strokes, b2, r));
    for (double a = 0; a < 2 * kPi; a += kPi / 12)
        EXPECT_GT(stroke_dist(strokes, {b2[0] + 1.5 * r * std::cos(a), b2[1] + 1.5 * r * std::sin(a)}), 0.5) << a;
    // The datum: its square, its triangle under it, the leader from the
    // triangle's apex to the edge (model (100, 0, 10)), and the datum's
    // triangle standing on the edge.
    const P d{195, 100}, apex{195, 100 - r - r * std::sqrt(3.0) / 2}, d_tip{170, 100};
    EXPECT_TRUE(has_segment(strokes, {d[0] - r, d[1] - r}, {d[0] + r, d[1] - r}));
    EXPECT_TRUE(has_segment(strokes, {d[0] + r, d[1] - r}, {d[0] + r, d[1] + r}));
    EXPECT_TRUE(has_segment(strokes, {d[0] - r / 2, d[1] - r}, apex));
    EXPECT_TRUE(has_segment(strokes, {d[0] + r / 2, d[1] - r}, apex));
    EXPECT_TRUE(has_segment(strokes, apex, d_tip));
    EXPECT_GE(ends_at(strokes, d_tip), 1);
    EXPECT_LT(stroke_dist(strokes, along(d_tip, apex, 1.0)), kTol);  // inside the filled triangle
    // The frame: from the middle of the left side of its box (as drawn) to the hole.
    double left = 1e300, lo = 0, hi = 0;
    for (const Stroke& st : strokes)
        for (const auto& g : st.segments)
            if (std::fabs(g[0][0] - g[1][0]) < 1e-6 && std::fabs(g[0][1] - g[1][1]) > 1 && g[0][0] >= 160 &&
                g[0][0] < left && g[0][1] >= 230 && g[0][1] <= 250) {
                left = g[0][0];
                lo = std::fmin(g[0][1], g[1][1]);
                hi = std::fmax(g[0][1], g[1][1]);
            }
    ASSERT_LT(left, 175);
    const P f_side{left, (lo + hi) / 2}, f_tip{123.54, 203.54};
    EXPECT_TRUE(has_segment(strokes, f_side, {left - stub, f_side[1]}));
    EXPECT_TRUE(has_segment(strokes, {left - stub, f_side[1]}, f_tip));
    // Each arrowhead: its sides leave the tip beside the leader.
    for (const P& tip : {label_tip, b1_tip, f_tip}) EXPECT_GE(ends_at(strokes, tip), 3) << tip[0] << " " << tip[1];
    // Ink on both rasters along every leader and border.
    const std::vector<P> inked = {
        {(stub_end[0] + label_tip[0]) / 2, (stub_end[1] + label_tip[1]) / 2},
        {(b1[0] + b1_tip[0]) / 2, (b1[1] + b1_tip[1]) / 2},
        {b1[0] + r, b1[1]}, {b1[0], b1[1] - r}, {b2[0] - r, b2[1]}, {b2[0], b2[1] + r},
        {d[0] - r, d[1]}, {d[0], d[1] + r}, {(apex[0] + d_tip[0]) / 2, (apex[1] + d_tip[1]) / 2},
        {((left - stub) + f_tip[0]) / 2, (f_side[1] + f_tip[1]) / 2},
    };
    for (const P& p : inked) {
        EXPECT_TRUE(pdf.ink(p[0], p[1], kSheetH)) << "PDF " << p[0] << " " << p[1];
        EXPECT_TRUE(svg.ink(p[0], p[1], kSheetH)) << "SVG " << p[0] << " " << p[1];
    }
    EXPECT_EQ(0, svg.inked_in(b2[0] + 1.3 * r, b2[1] - 2, b2[0] + 3 * r, b2[1] + 2, kSheetH));
}

// A datum symbol under its feature: its leader leaves the square's top,
// not the triangle's apex under it, and does not cross the square.
TEST_F(PlotAidsTest, ADatumUnderItsFeatureLeavesItsSquareTowardIt) {
    const zy_tag_t bottom = edge_pq({0, 0, 0}, {100, 0, 0});
    ASSERT_NE(NULL_TAG, bottom);
    ZY_DRF_object_s o = on(bottom, front_);
    double at[3] = {120, 60, 0}, lp[3] = {120, 90, 0};
    char a[] = "A";
    zy_tag_t datum = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_id_symbol(9, a, nullptr, at, 2, 1, &o, lp, &datum));
    std::vector<Stroke> strokes;
    zytest::PlotRaster pdf, svg;
    ASSERT_NO_FATAL_FAILURE(plot(&strokes, &pdf, &svg));
    const double r = ANN_ask_object_settings(datum).reals[ANN_RSLOT_id_symbol_size] / 2;
    EXPECT_TRUE(has_segment(strokes, {120, 60 + r}, {120, 90}));
    EXPECT_GT(stroke_dist(strokes, {120, 60}), 0.5);  // nothing through the letter's place
    EXPECT_TRUE(pdf.ink(120, 75, kSheetH));
    EXPECT_TRUE(svg.ink(120, 75, kSheetH));
}

// Every ID symbol type's border about its text, on the plot: points that
// must lie on a stroke and points that must not (r the half size, from the
// symbol's centre).
TEST_F(PlotAidsTest, EachIdSymbolTypeDrawsItsBorder) {
    struct Case {
        int type;
        std::vector<P> on, off;
    };
    const double r = 5, h = std::sqrt(3.0) / 2;
    // (A circle's points between the renderer's curve pieces stand off it by
    // the renderer's approximation: its pieces' ends lie on it.)
    const std::vector<P> circle = {{r, 0}, {0, r}, {-r, 0}, {0, -r}};
    const std::vector<P> square = {{r, 0}, {0, r}, {-r, 0}, {0, -r}, {r, r}, {-r, -r}, {r, -r * 0.5}};
    const std::vector<P> hexagon = {{r, 0}, {r / 2, r * h}, {-r / 2, r * h}, {-r, 0}, {0, -r * h}, {0.75 * r, -r * h / 2}};
    const std::vector<P> divider = {{-0.7 * r, 0}, {0.7 * r, 0}};
    auto with = [](std::vector<P> a, const std::vector<P>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {1, circle, with(divider, {{r, r}})},
        {2, with(circle, divider), {{r, r}}},
        {3, square, with(divider, {{r * 0.6, r * 0.8}})},
        {4, with(square, divider), {{0, -r - 2}}},
        {5, hexagon, with(divider, {{0, r}})},
        {6, with(hexagon, divider), {{0, r}}},
        {7, {{0, r}, {-r * h, -r / 2}, {r * h, -r / 2}, {0, -r / 2}}, {{0, -r}, {0, -0.8 * r}}},
        {8, {{0, -r}, {-r * h, r / 2}, {r * h, r / 2}, {0, r / 2}}, {{0, r}, {0, 0.8 * r}}},
        {9, with(square, {{0, -r - r * h}, {-r / 4, -r - r * h / 2}}), with(divider, {{0, -r - r * h - 1}})},
        {10, {{0, r}, {0, -r}, {r, 0}, {-r, 0}}, {{r, r}, {0.7 * r, 0}}},
        {11, {{-r, r}, {r / 2, r}, {r, 0}, {r / 2, -r}, {-r, -r}, {-r, 0}, {0, r}}, {{r, r}, {0.7 * r, 0}}},
    };
    std::vector<P> centres;
    for (size_t i = 0; i < cases.size(); ++i) {
        const P c{30.0 + 35.0 * static_cast<double>(i % 6), 260.0 - 30.0 * static_cast<double>(i / 6)};
        double at[3] = {c[0], c[1], 0};
        char one[] = "1";
        zy_tag_t id = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_id_symbol(cases[i].type, one, nullptr, at, 1, 1, nullptr, nullptr, &id));
        centres.push_back(c);
    }
    std::vector<Stroke> strokes;
    zytest::PlotRaster pdf, svg;
    ASSERT_NO_FATAL_FAILURE(plot(&strokes, &pdf, &svg));
    for (size_t i = 0; i < cases.size(); ++i) {
        const P& c = centres[i];
        SCOPED_TRACE(cases[i].type);
        if (cases[i].type <= 2) {
            EXPECT_TRUE(has_circle(strokes, c, r));
        }
        for (const P& p : cases[i].on) {
            EXPECT_LT(stroke_dist(strokes, {c[0] + p[0], c[1] + p[1]}), kTol) << p[0] << " " << p[1];
            EXPECT_TRUE(pdf.ink(c[0] + p[0], c[1] + p[1], kSheetH)) << p[0] << " " << p[1];
            EXPECT_TRUE(svg.ink(c[0] + p[0], c[1] + p[1], kSheetH)) << p[0] << " " << p[1];
        }
        for (const P& p : cases[i].off) EXPECT_GT(stroke_dist(strokes, {c[0] + p[0], c[1] + p[1]}), 0.5) << p[0] << " " << p[1];
    }
}

}  // namespace zyt_plot_aids_test
