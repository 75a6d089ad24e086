// Offset curves: lengths of offset squares with arc and sharp corners, the
// record read back, the direction inquiries of a reversed chain, features
// that follow an edited line, an edited block edge and an edited distance,
// persistence, and the codes of bad records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "curve_length.h"
#include "feature_fixture.h"
#include "host/curve/offset.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "near.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_so.h"

namespace zyt_curve_offset_test {

namespace {
constexpr double kPi = near::kPi;

class CurveOffsetTest : public FeaturePartTest {
protected:
    void TearDown() override {
        ZY_MODL_free_string_list(&chain_);
        FeaturePartTest::TearDown();
    }
    zy_tag_t line(double x0, double y0, double x1, double y1, double z = 0) {
        ZY_CURVE_line_t l = {{x0, y0, z}, {x1, y1, z}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // The counterclockwise square of side 10 at the origin.
    std::vector<zy_tag_t> square() {
        return {line(0, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 0, 10), line(0, 10, 0, 0)};
    }
    string_list* chain(const std::vector<zy_tag_t>& tags, int direction = 1) {
        ZY_MODL_free_string_list(&chain_);
        ZY_MODL_create_string_list(1, static_cast<int>(tags.size()), &chain_);
        chain_.sizes[0] = static_cast<int>(tags.size());
        chain_.directions[0] = direction;
        for (size_t i = 0; i < tags.size(); ++i) chain_.objects[i] = tags[i];
        return &chain_;
    }
    static double total_length(const std::vector<zy_tag_t>& curves) { return total_curve_length(curves); }
    std::vector<zy_tag_t> outputs(zy_tag_t feature) {
        int n = 0;
        zy_tag_t* c = nullptr;
        EXPECT_EQ(0, ZY_CURVE_ask_offset_curves(feature, &n, &c));
        std::vector<zy_tag_t> out(c, c + n);
        ZY_free(c);
        return out;
    }
    // The box of the curves: min x, min y, max x, max y.
    static std::vector<double> extent(const std::vector<zy_tag_t>& curves) {
        std::vector<double> b = {1e30, 1e30, -1e30, -1e30};
        for (zy_tag_t c : curves) {
            double range[2];
            int periodic = 0;
            EXPECT_EQ(0, ZY_CURVE_ask_parameterization(c, range, &periodic));
            for (double s : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                double p[3];
                EXPECT_EQ(0, ZY_CURVE_evaluate_curve(c, range[0] + s * (range[1] - range[0]), 0, p));
                b[0] = std::min(b[0], p[0]), b[1] = std::min(b[1], p[1]);
                b[2] = std::max(b[2], p[0]), b[3] = std::max(b[3], p[1]);
            }
        }
        return b;
    }
    zy_tag_t feature(int type, const char* distance, const std::vector<zy_tag_t>& tags) {
        ZY_CURVE_offset_distance_t r = {const_cast<char*>(distance), 0};
        ZY_CURVE_offset_data_t d = {chain(tags), 0.001, 0, type, &r};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_offset_object(&d, &f));
        return f;
    }
    string_list chain_ = {0, nullptr, nullptr, nullptr};
};

TEST_F(CurveOffsetTest, SquareOffsetWithArcAndSharpCorners) {
    const std::vector<zy_tag_t> sq = square();
    for (int type : {1, 3}) {
        const zy_tag_t f = feature(type, "5", sq);
        ASSERT_NE(NULL_TAG, f);
        const std::vector<zy_tag_t> out = outputs(f);
        if (type == 1) {
            EXPECT_EQ(8u, out.size());
            EXPECT_NEAR(40 + 10 * kPi, total_length(out), 1e-6);
        } else {
            EXPECT_EQ(4u, out.size());
            EXPECT_NEAR(80, total_length(out), 1e-6);
        }
        near::expect_near({-5, -5, 15, 15}, extent(out), 1e-6);
    }
}

TEST_F(CurveOffsetTest, PlainCurvesKeepNoFeature) {
    const size_t features = objects_of_type(205).size();
    ZY_CURVE_offset_distance_t r = {const_cast<char*>("2"), 0};
    ZY_CURVE_offset_data_t d = {chain(square()), 0.001, 0, 2, &r};  // each line on its own
    int n = 0;
    zy_tag_t* curves = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_offset_curve(&d, &n, &curves));
    ASSERT_EQ(4, n);
    EXPECT_NEAR(40, total_length(std::vector<zy_tag_t>(curves, curves + n)), 1e-6);
    near::expect_near({-2, -2, 12, 12}, extent(std::vector<zy_tag_t>(curves, curves + n)), 1e-6);
    ZY_free(curves);
    EXPECT_EQ(features, objects_of_type(205).size());
}

TEST_F(CurveOffsetTest, RecordReadsBackAndFrees) {
    const std::vector<zy_tag_t> sq = square();
    const zy_tag_t f = feature(3, "d=5", sq);
    ZY_CURVE_offset_data_t d;
    ASSERT_EQ(0, ZY_CURVE_ask_offset_parms(f, &d));
    EXPECT_EQ(3, d.offset_type);
    ASSERT_NE(nullptr, d.input_curves);
    ASSERT_EQ(1, d.input_curves->count);
    EXPECT_EQ(4, d.input_curves->sizes[0]);
    EXPECT_EQ(sq[2], d.input_curves->objects[2]);
    EXPECT_STREQ("d=5", static_cast<ZY_CURVE_offset_distance_t*>(d.offset_data)->distance);
    EXPECT_EQ(0.01, d.distance_tolerance);  // the session's, not the caller's 0
    EXPECT_EQ(0, ZY_CURVE_free_offset_parms(&d));
    EXPECT_EQ(nullptr, d.input_curves);
    EXPECT_EQ(nullptr, d.offset_data);
}

TEST_F(CurveOffsetTest, ReversedChainFlipsOnlyTheOldDirection) {
    const std::vector<zy_tag_t> sq = square();
    double d1[3], s1[3], t1[3], d2[3], s2[3], t2[3];
    for (int dir : {1, -1}) {
        ASSERT_EQ(0, ZY_CURVE_ask_offset_direction(chain(sq, dir), d1, s1, t1));
        ASSERT_EQ(0, ZY_CURVE_ask_offset_direction_2(chain(sq, dir), d2, s2, t2));
        // To the right of the run along +X, seen from +Z: outward.
        near::expect_near({0, dir * -1.0, 0}, near::v(d1, 3), 1e-12);
        near::expect_near({0, -1, 0}, near::v(d2, 3), 1e-12);
        near::expect_near(near::v(s1, 3), near::v(s2, 3), 0);
        near::expect_near(near::v(t1, 3), near::v(t2, 3), 0);
    }
}

TEST_F(CurveOffsetTest, FeatureFollowsAnEditedLineAndDistance) {
    const std::vector<zy_tag_t> sq = square();
    const zy_tag_t f = feature(3, "off=5", sq);
    const std::vector<zy_tag_t> before = outputs(f);
    // The square becomes a 20 by 10 rectangle.
    ZY_CURVE_line_t l0 = {{0, 0, 0}, {20, 0, 0}}, l1 = {{20, 0, 0}, {20, 10, 0}}, l2 = {{20, 10, 0}, {0, 10, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(sq[0], &l0));
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(sq[1], &l1));
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(sq[2], &l2));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(before, outputs(f));  // the same curves, moved
    near::expect_near({-5, -5, 25, 15}, extent(outputs(f)), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp("off=1"));
    ASSERT_EQ(0, ZY_MODL_update());
    near::expect_near({-1, -1, 21, 11}, extent(outputs(f)), 1e-6);
    // Saved and opened again, it still follows.
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(1u, objects_of_type(205).size());
    const zy_tag_t g = objects_of_type(205)[0];
    EXPECT_EQ(4u, outputs(g).size());
    ASSERT_EQ(0, ZY_MODL_edit_exp("off=2"));
    ASSERT_EQ(0, ZY_MODL_update());
    near::expect_near({-2, -2, 22, 12}, extent(outputs(g)), 1e-6);
}

TEST_F(CurveOffsetTest, FeatureFollowsABlockEdge) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    zy_tag_t top_front = NULL_TAG;  // the edge from (0, 0, 10) to (10, 0, 10)
    for (zy_tag_t e : edges(body)) {
        double b[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(e, b));
        if (b[2] > 9.99 && b[5] > 9.99 && b[1] < 1e-9 && b[4] < 1e-9) top_front = e;
    }
    ASSERT_NE(NULL_TAG, top_front);
    const zy_tag_t f = feature(1, "3", {top_front});
    std::vector<double> box = extent(outputs(f));
    EXPECT_NEAR(10, box[2] - box[0], 1e-6);
    EXPECT_NEAR(3, std::fabs(box[1]), 1e-6);
    // The block grows: the edge is longer and so is its offset.
    zy_tag_t* exps = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(objects_of_type(205)[0], &n, &exps));
    ASSERT_GE(n, 1);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exps[0], &text));
    const std::string name = std::string(text).substr(0, std::string(text).find('='));
    ZY_free(text);
    ZY_free(exps);
    ASSERT_EQ(0, ZY_MODL_edit_exp((name + "=30").c_str()));
    ASSERT_EQ(0, ZY_MODL_update());
    box = extent(outputs(f));
    EXPECT_NEAR(30, box[2] - box[0], 1e-6);
}

TEST_F(CurveOffsetTest, AlongASmartDirection) {
    const zy_tag_t l = line(0, 0, 10, 0);
    const double o[3] = {0, 0, 0}, v[3] = {0, 0, 2};
    const zy_tag_t dir = DIRR_create_doubles(part_, 1, o, v);
    ZY_CURVE_offset_axial_t r = {const_cast<char*>("4"), dir};
    ZY_CURVE_offset_data_t d = {chain({l}), 0.001, 0, 9, &r};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_offset_object(&d, &f));
    double range[2], p[3];
    int periodic = 0;
    ASSERT_EQ(0, ZY_CURVE_ask_parameterization(outputs(f)[0], range, &periodic));
    ASSERT_EQ(0, ZY_CURVE_evaluate_curve(outputs(f)[0], (range[0] + range[1]) / 2, 0, p));
    near::expect_near({5, 0, 4}, near::v(p, 3), 1e-9);
    double got[3];
    ASSERT_EQ(0, ZY_SO_ask_direction_of_dirr(dir, got));
    near::expect_near({0, 0, 1}, near::v(got, 3), 1e-12);
    EXPECT_EQ(1105004, ZY_SO_ask_direction_of_dirr(NULL_TAG, got));
    EXPECT_EQ(1105005, ZY_SO_ask_direction_of_dirr(dir, nullptr));
    EXPECT_EQ(875033, ZY_SO_ask_direction_of_dirr(l, got));
}

TEST_F(CurveOffsetTest, BadRecordsLeaveNothing) {
    const std::vector<zy_tag_t> sq = square();
    chain(sq);  // the chain's own arrays are counted from here
    const long blocks = HOST_TEST_live_blocks();
    const size_t objects = OM_ask_part_objects(part_).size();
    ZY_CURVE_offset_distance_t r = {const_cast<char*>("5"), 0};
    ZY_CURVE_offset_distance_value_t rv = {const_cast<char*>("5"), 1, 0};
    ZY_CURVE_offset_pair_t rp = {const_cast<char*>("5"), const_cast<char*>("1"), 0};
    const std::string longest(1039, '1'), too_long(1040, '1');
    ZY_CURVE_offset_distance_t rl = {const_cast<char*>(too_long.c_str()), 0};
    struct Case {
        int type;
        void* rec;
        int want;
    } cases[] = {
        {2, &r, 1105004}, {4, &rv, 1105004}, {6, &rp, 1105004}, {8, &rv, 1105004},
        {0, &r, 1105004}, {10, &r, 1105004}, {1, nullptr, 1105004}, {1, &rl, 1105004},
    };
    for (const Case& c : cases) {
        ZY_CURVE_offset_data_t d = {chain(sq), 0.001, 0, c.type, c.rec};
        zy_tag_t f = 77;
        EXPECT_EQ(c.want, ZY_CURVE_create_offset_object(&d, &f)) << c.type;
        EXPECT_EQ(NULL_TAG, f);
        EXPECT_EQ(objects, OM_ask_part_objects(part_).size()) << c.type;
    }
    ZY_CURVE_offset_data_t d = {chain(sq), 0.001, 0, 1, &rl};
    int n = 0;
    zy_tag_t* curves = nullptr;
    EXPECT_EQ(1105004, ZY_CURVE_create_offset_curve(&d, &n, &curves));
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    zy_tag_t none = 5;
    EXPECT_EQ(1105004, ZY_CURVE_create_offset_object(nullptr, &none));
    // An empty chain and a chain member that is no curve.
    ZY_CURVE_offset_data_t e = {chain({}), 0.001, 0, 1, &r};
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(875005, ZY_CURVE_create_offset_object(&e, &f));
    ZY_CURVE_offset_data_t g = {chain({part_}), 0.001, 0, 1, &r};
    EXPECT_EQ(875033, ZY_CURVE_create_offset_object(&g, &f));
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    EXPECT_EQ(1105005, ZY_CURVE_edit_offset_object(&d, sq[0]));  // a line is no offset feature
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    EXPECT_TRUE(UNDO_ask_marks().empty());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // The longest text that fits is taken (a number written long: a chain
    // of 500 links would be too deep a formula).
    std::string fits = "1.";
    while (fits.size() < 1039) fits += "0";
    ASSERT_EQ(longest.size(), fits.size());
    ZY_CURVE_offset_distance_t ok = {const_cast<char*>(fits.c_str()), 0};
    ZY_CURVE_offset_data_t h = {chain({sq[0]}), 0.001, 0, 1, &ok};
    EXPECT_EQ(0, ZY_CURVE_create_offset_object(&h, &f));
}

}  // namespace
TEST_F(CurveOffsetTest, CurveFitEditKeepsTheOutputs) {
    const zy_tag_t f = feature(3, "5", square());
    const std::vector<zy_tag_t> before = outputs(f);
    EXPECT_EQ(0, ZY_CURVE_edit_offset_curves_with_rebuild(f, 2, 5, 4));
    OFFCRV_instance_s d;
    ASSERT_EQ(0, OFFCRV_read_frec(f, &d));
    EXPECT_EQ(2, d.output_type);
    EXPECT_EQ(5, d.degree);
    EXPECT_EQ(4, d.segments);
    EXPECT_EQ(before, outputs(f));
    EXPECT_NEAR(80, total_length(before), 1e-6);
    EXPECT_EQ(875120, ZY_CURVE_edit_offset_curves_with_rebuild(f, 3, 5, 4));
    EXPECT_EQ(875008, ZY_CURVE_edit_offset_curves_with_rebuild(NULL_TAG, 0, 0, 0));
    EXPECT_EQ(875004, ZY_CURVE_edit_offset_curves_with_rebuild(block("1", "1", "1", 50), 0, 0, 0));
    ASSERT_EQ(0, OFFCRV_read_frec(f, &d));
    EXPECT_EQ(5, d.degree);
}

}  // namespace zyt_curve_offset_test
