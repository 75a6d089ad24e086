// Snip surfaces: a 10 x 10 sheet cut at x = 3 keeps 30 or 70, a B-surface
// face cut at u values, the record's codes and round trip, the edit and
// update, and save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_modl.h"
#include "zy_modl_refit.h"
#include "zy_modl_snip.h"

namespace zyt_snip_surface_test {

class SnipTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        for (zy_tag_t f : faces(body_of(block("10", "10", "5")))) {
            double box[6];
            ASSERT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
            if (box[2] > 4.9 && box[5] > 4.9) {
                ASSERT_EQ(0, ZY_MODL_ask_feat_body(HOST_TEST_create_offset_surface(f, "0"), &sheet_));
                break;
            }
        }
        ZY_CURVE_line_t l = {{3, 2, 5}, {3, 8, 5}};
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line_));
    }
    ZY_MODL_snip_surface_data_t record(double x, double y, int keep) {
        ZY_MODL_snip_surface_data_t r{};
        r.face = faces(sheet_).front();
        r.mode = 0;
        r.curves.count = 1;
        r.curves.sizes = &one_;
        r.curves.objects = &line_;
        r.point[0] = x, r.point[1] = y, r.point[2] = 5;
        r.keep_flag = keep;
        r.option_a = 1;
        r.count_a = 25;
        r.count_b = 1000;
        r.value_a = 0.01;
        r.value_b = 0.5;
        return r;
    }
    zy_tag_t sheet_ = NULL_TAG, line_ = NULL_TAG;
    int one_ = 1;
};

TEST_F(SnipTest, CutAtThreeKeepsThirtyOrSeventy) {
    struct Case {
        const char* name;
        double x;
        int keep;
        double area;
    };
    const Case cases[] = {{"keep the small side", 1, 1, 30}, {"remove the small side", 1, 0, 70},
                          {"keep the large side", 6, 1, 70}, {"remove the large side", 6, 0, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZY_MODL_snip_surface_data_t r = record(c.x, 5, c.keep);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_snip_surface_feature(&r, &f));
        EXPECT_NEAR(c.area, HOST_TEST_body_area(sheet_), 1e-6);
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        ZY_MODL_put_list_item(l, f);
        ASSERT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(100, HOST_TEST_body_area(sheet_), 1e-6);
    }
}

TEST_F(SnipTest, ModeOneCutsAtUValuesOfABSurface) {
    auto line = [&](double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 20}, {x1, y1, 20}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    };
    zy_tag_t first[2] = {line(0, 0, 10, 0), line(0, 10, 10, 10)};
    zy_tag_t second[2] = {line(0, 0, 0, 10), line(10, 0, 10, 10)};
    zy_tag_t any = faces(sheet_).front(), patch = NULL_TAG;
    double dir[3] = {0, 0, 1}, values[4] = {1, 1, 1, 1};
    int out = 0;
    ASSERT_EQ(0, ZY_MODL_create_reparam_sheet(0, 0, 0, 2, first, 2, second, dir, 1, &any, values, &patch, &out));
    ZY_MODL_snip_surface_data_t r = record(0, 0, 1);
    r.face = faces(patch).front();
    r.mode = 1;
    r.curves.count = 0;  // ignored in mode 1
    r.range[0] = 0.3;
    r.range[1] = 1;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_snip_surface_feature(&r, &f));
    EXPECT_NEAR(70, HOST_TEST_body_area(patch), 1e-6);
    ZY_MODL_snip_surface_data_t got{};
    ASSERT_EQ(0, ZY_MODL_ask_snip_surface_feature_data(f, &got));
    EXPECT_EQ(1, got.mode);
    EXPECT_EQ(0, got.option_a);  // mode 1 sends the curve option 0
}

TEST_F(SnipTest, CodesRoundTripEditAndReopen) {
    struct Case {
        const char* name;
        void (*change)(ZY_MODL_snip_surface_data_t*);
    };
    const Case bad[] = {
        {"count_a 0", [](ZY_MODL_snip_surface_data_t* r) { r->count_a = 0; }},
        {"count_a 26", [](ZY_MODL_snip_surface_data_t* r) { r->count_a = 26; }},
        {"count_b 1001", [](ZY_MODL_snip_surface_data_t* r) { r->count_b = 1001; }},
        {"option_a 4", [](ZY_MODL_snip_surface_data_t* r) { r->option_a = 4; }},
        {"negative option_b", [](ZY_MODL_snip_surface_data_t* r) { r->option_b = -1; }},
        {"negative count_a", [](ZY_MODL_snip_surface_data_t* r) { r->count_a = -3; }},
        {"no face", [](ZY_MODL_snip_surface_data_t* r) { r->face = 0; }},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        ZY_MODL_snip_surface_data_t r = record(1, 5, 1);
        c.change(&r);
        zy_tag_t f = 4;
        EXPECT_EQ(875179, ZY_MODL_create_snip_surface_feature(&r, &f));
        EXPECT_EQ(NULL_TAG, f);
    }
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(875179, ZY_MODL_create_snip_surface_feature(nullptr, &f));
    EXPECT_NEAR(100, HOST_TEST_body_area(sheet_), 1e-6);

    ZY_MODL_snip_surface_data_t r = record(1, 5, 1);
    ASSERT_EQ(0, ZY_MODL_create_snip_surface_feature(&r, &f));
    ZY_MODL_snip_surface_data_t got{};
    got.option = 9;
    ASSERT_EQ(0, ZY_MODL_ask_snip_surface_feature_data(f, &got));
    EXPECT_EQ(r.face, got.face);
    EXPECT_EQ(0, got.mode);
    EXPECT_EQ(1, got.keep_flag);
    EXPECT_EQ(25, got.count_a);
    EXPECT_EQ(1000, got.count_b);
    EXPECT_EQ(0.01, got.value_a);
    EXPECT_EQ(0.5, got.value_b);
    EXPECT_EQ(9, got.option);  // not written
    EXPECT_EQ(nullptr, got.curves.sizes);
    // The edit: the other side stays, with the update.
    r.keep_flag = 0;
    ASSERT_EQ(0, ZY_MODL_edit_snip_surface_feature(&r, f));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(70, HOST_TEST_body_area(sheet_), 1e-6);
    EXPECT_EQ(670079, ZY_MODL_edit_snip_surface_feature(&r, 0x7ffffff0u));
    EXPECT_EQ(670079, ZY_MODL_ask_snip_surface_feature_data(0x7ffffff0u, &got));
    ZY_MODL_free_snip_surface_feature_data(&got);
    EXPECT_EQ(NULL_TAG, got.face);
    EXPECT_EQ(0.0, got.value_a);
    ZY_MODL_free_snip_surface_feature_data(nullptr);

    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    double smallest = 1e9;
    for (zy_tag_t b : objects_of_type(70, 0)) smallest = std::min(smallest, HOST_TEST_body_area(b));
    EXPECT_NEAR(70, smallest, 1e-6);
}

}  // namespace zyt_snip_surface_test
