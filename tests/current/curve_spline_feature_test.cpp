// Spline features: an existing spline held as a feature's output, replaced
// and asked; and the curve-fit data of curve features read and changed
// through each family.
#include <gtest/gtest.h>

#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/om/om.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"

namespace {

using Pts = std::vector<ZY_CURVE_pt_slope_crvatr_t>;

class SplineFeatureTest : public FeaturePartTest {
protected:
    zy_tag_t spline(double lift = 0) {
        Pts pts;
        const double xy[4][2] = {{0, 0}, {3, 1 + lift}, {6, -1}, {9, 0}};
        for (auto& p : xy) pts.push_back({{p[0], p[1], 0}, -1, {0, 0, 0}, -1, {0, 0, 0}});
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_spline_thru_pts(3, 0, 4, pts.data(), nullptr, 1, &s));
        return s;
    }
};

}  // namespace

TEST_F(SplineFeatureTest, AFeatureHoldsItsSplineAndTakesAnotherAtTheUpdate) {
    const zy_tag_t s = spline(), t = spline(2);
    zy_tag_t f = NULL_TAG, held = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_spline_feature(s, &f));
    ASSERT_EQ(0, ZY_CURVE_ask_spline_feature(f, &held));
    EXPECT_EQ(s, held);
    EXPECT_EQ(s, CM_ask_object_of_eid(f)->body);
    // A spline already a feature's output, and a line, make nothing.
    const size_t objects = OM_ask_part_objects(part_).size();
    zy_tag_t other = 7;
    EXPECT_EQ(875134, ZY_CURVE_create_spline_feature(s, &other));
    EXPECT_EQ(875134, ZY_CURVE_create_spline_feature(line(1), &other));
    EXPECT_EQ(7u, other);
    EXPECT_EQ(objects + 1, OM_ask_part_objects(part_).size());  // the line

    ASSERT_EQ(0, ZY_CURVE_edit_spline_feature(t, f));
    ASSERT_EQ(0, ZY_CURVE_ask_spline_feature(f, &held));
    EXPECT_EQ(t, held);                            // at once
    EXPECT_EQ(s, CM_ask_object_of_eid(f)->body);  // the output at the update
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(t, CM_ask_object_of_eid(f)->body);

    // Kept through save and reopen.
    reopen();
    zy_tag_t again = NULL_TAG;
    zy_tag_t feature = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (r->type == "BCURVE") feature = r->Tag();
    ASSERT_NE(NULL_TAG, feature);
    ASSERT_EQ(0, ZY_CURVE_ask_spline_feature(feature, &again));
    EXPECT_EQ(CM_ask_object_of_eid(feature)->body, again);
}

TEST_F(SplineFeatureTest, RefusalsAndOtherKinds) {
    const zy_tag_t s = spline();
    const zy_tag_t b = block("1", "1", "1");
    zy_tag_t f = NULL_TAG, held = 3;
    EXPECT_EQ(1105004, ZY_CURVE_create_spline_feature(NULL_TAG, &f));
    EXPECT_EQ(1105005, ZY_CURVE_create_spline_feature(s, nullptr));
    EXPECT_EQ(1105004, ZY_CURVE_edit_spline_feature(NULL_TAG, b));
    EXPECT_EQ(1105005, ZY_CURVE_edit_spline_feature(s, NULL_TAG));
    EXPECT_EQ(875004, ZY_CURVE_edit_spline_feature(s, b));
    EXPECT_EQ(875004, ZY_CURVE_ask_spline_feature(b, &held));
    EXPECT_EQ(3u, held);
    ASSERT_EQ(0, ZY_CURVE_create_spline_feature(s, &f));
    // A line is no spline to hold: the feature keeps its own.
    EXPECT_NE(0, ZY_CURVE_edit_spline_feature(line(2), f));
    ASSERT_EQ(0, ZY_CURVE_ask_spline_feature(f, &held));
    EXPECT_EQ(s, held);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SplineFeatureTest, CurveFitDataThroughTheFamily) {
    ZY_CURVE_fit_data_t fit = {-1, -1, -1};
    const zy_tag_t b = block("1", "1", "1");
    EXPECT_EQ(1105013, ZY_CURVE_ask_curve_fit_data(b, &fit));
    EXPECT_EQ(1105013, ZY_CURVE_ask_curve_fit_data(NULL_TAG, &fit));
    EXPECT_EQ(1105005, ZY_CURVE_ask_curve_fit_data(b, nullptr));
    EXPECT_EQ(-1, fit.method);
    EXPECT_EQ(0, ZY_CURVE_edit_by_curve_fit_data(b, 2, 5, 4));  // no fit of its own: left alone
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_spline_feature(spline(), &f));
    EXPECT_EQ(0, ZY_CURVE_edit_by_curve_fit_data(f, 2, 5, 4));
    EXPECT_EQ(1105013, ZY_CURVE_ask_curve_fit_data(f, &fit));
    EXPECT_EQ(1105013, ZY_CURVE_edit_by_curve_fit_data(NULL_TAG, 2, 5, 4));

    // An offset of a line: its family's edit, read back.
    ZY_CURVE_offset_distance_t dist = {const_cast<char*>("5"), 0};
    const zy_tag_t l = line(3);
    string_list strings = {0, nullptr, nullptr, nullptr};
    ZY_MODL_create_string_list(1, 1, &strings);
    strings.sizes[0] = 1;
    strings.directions[0] = 1;
    strings.objects[0] = l;
    ZY_CURVE_offset_data_t d = {&strings, 0.001, 0, 1, &dist};
    zy_tag_t off = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_offset_object(&d, &off));
    ZY_MODL_free_string_list(&strings);
    EXPECT_EQ(0, ZY_CURVE_edit_by_curve_fit_data(off, 2, 5, 4));
    ASSERT_EQ(0, ZY_CURVE_ask_curve_fit_data(off, &fit));
    EXPECT_EQ(2, fit.method);
    EXPECT_EQ(5, fit.degree);
    EXPECT_EQ(4, fit.segments);
    EXPECT_EQ(875120, ZY_CURVE_edit_by_curve_fit_data(off, 3, 5, 4));  // the family's own refusal
}
