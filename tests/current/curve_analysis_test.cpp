// Curve analysis: the display settings kept with a curve, and the
// inflections of a curve over a part of its range.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/curve/curve_analysis.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_undo.h"

namespace {

using Pts = std::vector<ZY_CURVE_pt_slope_crvatr_t>;

class CurveAnalysisTest : public FeaturePartTest {
protected:
    // A spline through points of y = x^3 from -1 to 1: odd, so its
    // curvature changes sign at the origin.
    zy_tag_t cubic() {
        Pts pts;
        for (int i = -4; i <= 4; ++i) {
            const double x = i / 4.0;
            pts.push_back({{x, x * x * x, 0}, -1, {0, 0, 0}, -1, {0, 0, 0}});
        }
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_spline_thru_pts(3, 0, static_cast<int>(pts.size()), pts.data(), nullptr, 1, &s));
        return s;
    }
    zy_tag_t arc() {
        zy_tag_t wcs = NULL_TAG, matrix = NULL_TAG;
        double origin[3];
        EXPECT_EQ(0, ZY_CSYS_ask_wcs(&wcs));
        EXPECT_EQ(0, ZY_CSYS_ask_csys_info(wcs, &matrix, origin));
        ZY_CURVE_arc_t a = {matrix, 0, M_PI, {0, 0, 0}, 5};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    std::vector<double> inflections(zy_tag_t curve, const double* dir, double lo, double hi, int* code) {
        const double range[2] = {lo, hi};
        int n = -1;
        double* p = nullptr;
        *code = ZY_CURVE_ask_curve_inflections(curve, dir, range, &n, &p);
        std::vector<double> out;
        if (*code == 0) out.assign(p, p + 3 * n);
        ZY_free(p);
        return out;
    }
};

}  // namespace

TEST_F(CurveAnalysisTest, InflectionsWhereTheCurvatureChangesSign) {
    int code = -1;
    // Inside its ends the spline bends as the cubic does: one inflection,
    // at the origin.
    const std::vector<double> p = inflections(cubic(), nullptr, 10, 90, &code);
    ASSERT_EQ(0, code);
    ASSERT_EQ(3u, p.size());
    EXPECT_NEAR(0, p[0], 1e-9);
    EXPECT_NEAR(0, p[1], 1e-9);
    // Its free ends straighten and turn back: two more, as far out on
    // each side, in order along the curve.
    const std::vector<double> all = inflections(cubic(), nullptr, 0, 100, &code);
    ASSERT_EQ(9u, all.size());
    EXPECT_NEAR(-all[6], all[0], 1e-9);
    EXPECT_LT(all[0], -0.5);
    EXPECT_NEAR(0, all[3], 1e-9);
    // Seen from below the same point; within the first half's range none.
    const double down[3] = {0, 0, -1};
    EXPECT_EQ(9u, inflections(cubic(), down, -5e-11, 100.00000000005, &code).size());
    EXPECT_EQ(0, code);
    EXPECT_TRUE(inflections(cubic(), nullptr, 10, 40, &code).empty());
    EXPECT_EQ(0, code);
    // An arc and a line bend one way or not at all.
    EXPECT_TRUE(inflections(arc(), nullptr, 0, 100, &code).empty());
    EXPECT_EQ(0, code);
    EXPECT_TRUE(inflections(line(2), nullptr, 0, 100, &code).empty());
    EXPECT_EQ(0, code);
}

TEST_F(CurveAnalysisTest, InflectionRefusals) {
    const zy_tag_t s = cubic();
    const zy_tag_t b = block("10", "10", "10");
    zy_list_p_t edges = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_edges(b, &edges));
    const zy_tag_t edge = edges->item;
    ZY_MODL_delete_list(&edges);
    const double zero[3] = {0, 0, 0};
    struct Row {
        zy_tag_t curve;
        const double* dir;
        double lo, hi;
        int code;
    } rows[] = {
        {s, nullptr, -1, 50, 1105006},
        {s, nullptr, 0, 100.001, 1105006},
        {s, nullptr, NAN, 100, 1105006},
        {edge, nullptr, 0, 150, 1105006},  // the range wins
        {edge, nullptr, 0, 100, 1105004},
        {NULL_TAG, nullptr, 0, 100, 1105004},
        {s, zero, 0, 100, 1105005},
    };
    for (const Row& r : rows) {
        int code = 0;
        inflections(r.curve, r.dir, r.lo, r.hi, &code);
        EXPECT_EQ(r.code, code) << r.lo << " " << r.hi;
    }
    int n = 0;
    double* p = nullptr;
    const double range[2] = {0, 100};
    EXPECT_EQ(1105006, ZY_CURVE_ask_curve_inflections(s, nullptr, nullptr, &n, &p));
    EXPECT_EQ(1105007, ZY_CURVE_ask_curve_inflections(s, nullptr, range, nullptr, &p));
    EXPECT_EQ(1105013, ZY_CURVE_ask_curve_inflections(s, nullptr, range, &n, nullptr));
}

TEST_F(CurveAnalysisTest, DisplaySettingsAreKeptWithTheCurve) {
    const zy_tag_t s = cubic();
    ZY_CURVE_analysis_display_t d{};
    ASSERT_EQ(0, ZY_CURVE_ask_analysis_display(s, &d));
    EXPECT_EQ(1.0, d.comb_scale);
    EXPECT_TRUE(d.comb);
    EXPECT_FALSE(d.inflections);
    EXPECT_EQ(10.0, d.density);
    EXPECT_EQ(100.0, d.range[1]);
    EXPECT_EQ(1.0, d.vector[2]);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "analysis", &mark));
    CRVANL_record_s r;
    r.switches[1] = 1;
    r.switches[3] = 1;
    r.comb_scale = 2.5;
    r.density = 25;
    r.range[0] = 10;
    r.max_switch = 1;
    r.max_length = 4;
    r.projection = 1;
    r.vector[0] = 1;
    r.vector[2] = 0;
    CRVANL_write_CARecord(s, r);
    ASSERT_EQ(0, ZY_CURVE_ask_analysis_display(s, &d));
    EXPECT_EQ(2.5, d.comb_scale);
    EXPECT_TRUE(d.inflections);
    EXPECT_TRUE(d.knots);
    EXPECT_FALSE(d.peaks);
    EXPECT_EQ(25.0, d.density);
    EXPECT_EQ(10.0, d.range[0]);
    EXPECT_TRUE(d.cut_at_max);
    EXPECT_EQ(4.0, d.max_length);
    EXPECT_EQ(1, d.projection);
    EXPECT_EQ(1.0, d.vector[0]);
    int sw[4] = {0};
    double scale = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_spline_sap(s, sw, &scale));
    EXPECT_EQ(1, sw[1]);
    EXPECT_EQ(1, sw[3]);
    EXPECT_EQ(2.5, scale);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_CURVE_ask_analysis_display(s, &d));
    EXPECT_EQ(1.0, d.comb_scale);

    // A value out of range changes nothing.
    r.switches[0] = 2;
    EXPECT_ANY_THROW(CRVANL_write_CARecord(s, r));
    r.switches[0] = 1;
    CRVANL_write_CARecord(s, r);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (tag_t t : objects_of_type(9)) again = t;
    ASSERT_EQ(0, ZY_CURVE_ask_analysis_display(again, &d));
    EXPECT_EQ(2.5, d.comb_scale);
}

TEST_F(CurveAnalysisTest, DisplayRefusals) {
    ZY_CURVE_analysis_display_t d{};
    double p[3] = {0, 0, 0};
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(p, &point));
    EXPECT_EQ(1105004, ZY_CURVE_ask_analysis_display(point, &d));
    EXPECT_EQ(1105004, ZY_CURVE_ask_analysis_display(NULL_TAG, &d));
    EXPECT_EQ(1105005, ZY_CURVE_ask_analysis_display(line(1), nullptr));
    int sw[4];
    double scale = 0;
    EXPECT_EQ(1105004, ZY_CURVE_ask_spline_sap(arc(), sw, &scale));
    EXPECT_EQ(1105005, ZY_CURVE_ask_spline_sap(cubic(), nullptr, &scale));
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(1105012, ZY_CURVE_ask_analysis_display(point, &d));
}

TEST_F(CurveAnalysisTest, SettersWriteWhatTheInquiriesRead) {
    const zy_tag_t s = cubic();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "setters", &mark));
    ZY_CURVE_analysis_display_t d{};
    d.comb_scale = 3;
    d.peaks = true;
    d.density = 12.9;  // truncated
    d.density_method = 1;
    d.range[1] = 50;
    d.cut_at_max = true;
    d.max_length = 2;
    d.vector[1] = 1;
    ASSERT_EQ(0, ZY_CURVE_set_analysis_display(s, &d));
    ZY_CURVE_analysis_display_t got{};
    ASSERT_EQ(0, ZY_CURVE_ask_analysis_display(s, &got));
    EXPECT_EQ(12.0, got.density);
    EXPECT_FALSE(got.comb);
    EXPECT_TRUE(got.peaks);
    EXPECT_EQ(50.0, got.range[1]);
    EXPECT_TRUE(got.cut_at_max);
    EXPECT_EQ(1.0, got.vector[1]);
    // The spline's four switches and scale; the rest stays.
    const int sw[4] = {1, 1, 0, 1};
    ASSERT_EQ(0, ZY_CURVE_set_spline_sap(s, sw, 0.5));
    int back[4] = {};
    double scale = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_spline_sap(s, back, &scale));
    EXPECT_EQ((std::vector<int>{1, 1, 0, 1}), std::vector<int>(back, back + 4));
    EXPECT_EQ(0.5, scale);
    ASSERT_EQ(0, ZY_CURVE_ask_analysis_display(s, &got));
    EXPECT_EQ(12.0, got.density);
    EXPECT_TRUE(got.cut_at_max);
    // Refusals leave the curve as it was.
    const int bad[4] = {2, 0, 0, 0};
    EXPECT_EQ(1105005, ZY_CURVE_set_spline_sap(s, bad, 1));
    EXPECT_EQ(1105006, ZY_CURVE_set_spline_sap(s, sw, NAN));
    EXPECT_EQ(1105004, ZY_CURVE_set_spline_sap(arc(), sw, 1));
    EXPECT_EQ(1105005, ZY_CURVE_set_spline_sap(s, nullptr, 1));
    d.max_length = INFINITY;
    EXPECT_EQ(1105005, ZY_CURVE_set_analysis_display(s, &d));
    EXPECT_EQ(1105005, ZY_CURVE_set_analysis_display(s, nullptr));
    EXPECT_EQ(1105004, ZY_CURVE_set_analysis_display(NULL_TAG, &d));
    ASSERT_EQ(0, ZY_CURVE_ask_spline_sap(s, back, &scale));
    EXPECT_EQ(0.5, scale);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_CURVE_ask_analysis_display(s, &got));
    EXPECT_EQ(1.0, got.comb_scale);
    EXPECT_TRUE(got.comb);
}
