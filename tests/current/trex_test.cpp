// Trim and extend: an edge extended by a distance, a percentage and up
// to a plane, a trim by a plane, the record's round trip, the option
// codes, the edit and update, and save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "host/testing.h"
#include "level_exports.h"
#include "zy_modl.h"
#include "zy_modl_trex.h"

namespace zyt_trex_test {

using assembly_measures::has_mark;

class TrexTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        const zy_tag_t base = block("10", "10", "5");
        for (zy_tag_t f : faces(body_of(base))) {
            double box[6];
            ASSERT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
            if (box[2] > 4.9 && box[5] > 4.9) {
                ASSERT_EQ(0, ZY_MODL_ask_feat_body(HOST_TEST_create_offset_surface(f, "0"), &sheet_));
                break;
            }
        }
        ASSERT_NE(NULL_TAG, sheet_);
        for (zy_tag_t e : edges(sheet_)) {
            double a[3], b[3];
            int n = 0;
            ASSERT_EQ(0, ZY_MODL_ask_edge_verts(e, a, b, &n));
            if (std::fabs(a[0] - 10) < 1e-9 && std::fabs(b[0] - 10) < 1e-9) edge_ = e;
        }
        ASSERT_NE(NULL_TAG, edge_);
    }
    // The face of a thin block at x = `x` whose outward normal is +X.
    zy_tag_t plane_at(double x) {
        const zy_tag_t f = block("1", "40", "40", x - 1, -20, -20);
        for (zy_tag_t face : faces(body_of(f))) {
            double box[6];
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(face, box));
            if (std::fabs(box[0] - x) < 1e-9 && std::fabs(box[3] - x) < 1e-9) return face;
        }
        return NULL_TAG;
    }
    // A record of one set in each list (none where the object is 0).
    void record(zy_tag_t first, double value, zy_tag_t second, int flag, int option_2) {
        ASSERT_EQ(0, ZY_MODL_TREX_init_trex_data(&data_));
        int st = 0;
        auto set = [&](zy_tag_t object, double v, int f) {
            auto* s = static_cast<ZY_MODL_TREX_data_set_p_t>(ZY_allocate_memory(sizeof(ZY_MODL_TREX_data_set_t), &st));
            ZY_MODL_TREX_init_trex_data_set(s);
            s->object = object;
            s->value_1 = v;
            s->value_2 = 2.5;
            s->flag = f;
            auto** a = static_cast<ZY_MODL_TREX_data_set_p_t*>(ZY_allocate_memory(sizeof(ZY_MODL_TREX_data_set_p_t), &st));
            a[0] = s;
            return a;
        };
        data_.num_sets_1 = 1;
        data_.sets_1 = set(first, value, 0);
        if (second) {
            data_.num_sets_2 = 1;
            data_.sets_2 = set(second, 0, flag);
        }
        data_.option_2 = option_2;
        data_.parm_1 = 7;
        data_.parm_4 = -3;
    }
    void TearDown() override {
        ZY_MODL_TREX_free_trex_data(&data_);
        FeaturePartTest::TearDown();
    }
    zy_tag_t sheet_ = NULL_TAG, edge_ = NULL_TAG;
    ZY_MODL_TREX_data_t data_{};
};

TEST_F(TrexTest, ExtendsAndTrimsToTheirAreas) {
    struct Case {
        const char* name;
        bool edge;         // the first set names the edge (else the sheet)
        double value;
        double plane;      // the trimming plane's x, or 0 for none
        int flag, option_2;
        double area, max_x;
    };
    const Case cases[] = {
        {"edge extended by 5", true, 5, 0, 0, 0, 150, 15},
        {"edge extended by 50 percent", true, 50, 0, 0, 1, 150, 15},
        {"trim at x = 3 keeping below", false, 0, 3, 0, 0, 30, 3},
        {"trim at x = 3 keeping above", false, 0, 3, 1, 0, 70, 10},
        {"extension up to a plane", true, 0, 22, 0, 2, 220, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zy_tag_t tool = c.plane ? plane_at(c.plane) : NULL_TAG;
        record(c.edge ? edge_ : sheet_, c.value, tool, c.flag, c.option_2);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_TREX_create_trex_feature(&data_, &f));
        EXPECT_NEAR(c.area, HOST_TEST_body_area(sheet_), 1e-6);
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(sheet_, box));
        EXPECT_NEAR(c.max_x, box[3], 1e-6);
        ZY_MODL_TREX_free_trex_data(&data_);
        // Each case on the sheet as it was.
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        ZY_MODL_put_list_item(l, f);
        ASSERT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(100, HOST_TEST_body_area(sheet_), 1e-6);
    }
}

TEST_F(TrexTest, RecordRoundTripsEditsAndReopens) {
    record(edge_, 5, NULL_TAG, 0, 0);
    data_.option_1 = 1;
    data_.option_3 = 1;
    data_.tolerance = 0.125;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_TREX_create_trex_feature(&data_, &f));
    ZY_MODL_TREX_free_trex_data(&data_);
    EXPECT_EQ(0, data_.num_sets_1);
    EXPECT_EQ(nullptr, data_.sets_1);

    ZY_MODL_TREX_data_t got;
    ASSERT_EQ(0, ZY_MODL_TREX_ask_trim_extend(f, &got));
    EXPECT_EQ(1, got.option_1);
    EXPECT_EQ(0, got.option_2);
    EXPECT_EQ(1, got.option_3);
    EXPECT_EQ(7, got.parm_1);
    EXPECT_EQ(-3, got.parm_4);
    EXPECT_EQ(0.125, got.tolerance);
    ASSERT_EQ(1, got.num_sets_1);
    EXPECT_EQ(0, got.num_sets_2);
    EXPECT_EQ(nullptr, got.sets_2);
    EXPECT_EQ(edge_, got.sets_1[0]->object);
    EXPECT_EQ(5.0, got.sets_1[0]->value_1);
    EXPECT_EQ(2.5, got.sets_1[0]->value_2);

    // An edit of the distance takes effect at once.
    got.sets_1[0]->value_1 = 2;
    ASSERT_EQ(0, ZY_MODL_TREX_edit_trex_feature(&got, f));
    EXPECT_NEAR(120, HOST_TEST_body_area(sheet_), 1e-6);
    EXPECT_EQ(0, ZY_MODL_TREX_free_trex_data(&got));
    EXPECT_EQ(nullptr, got.sets_1);

    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    double total = 0;
    for (zy_tag_t b : objects_of_type(70, 0)) total += HOST_TEST_body_area(b);
    EXPECT_NEAR(120 + 2 * (100 + 50 + 50), total, 1e-6);  // the extended sheet and the block
}

TEST_F(TrexTest, CodesLeaveNothingBehind) {
    EXPECT_EQ(875179, ZY_MODL_TREX_init_trex_data(nullptr));
    EXPECT_EQ(875179, ZY_MODL_TREX_init_trex_data_set(nullptr));
    EXPECT_EQ(875179, ZY_MODL_TREX_free_trex_data(nullptr));
    const long features_before = static_cast<long>(objects_of_type(205).size());
    struct Case {
        const char* name;
        int o1, o2, o3;
    };
    for (const Case& c : {Case{"option_1 4", 4, 0, 0}, Case{"option_2 3", 0, 3, 0}, Case{"option_3 2", 0, 0, 2},
                          Case{"option_1 -1", -1, 0, 0}}) {
        SCOPED_TRACE(c.name);
        record(edge_, 5, NULL_TAG, 0, 0);
        data_.option_1 = c.o1;
        data_.option_2 = c.o2;
        data_.option_3 = c.o3;
        zy_tag_t f = 9;
        EXPECT_EQ(875179, ZY_MODL_TREX_create_trex_feature(&data_, &f));
        EXPECT_EQ(NULL_TAG, f);
        EXPECT_FALSE(has_mark("Create Trim/Extend (Zyapi)"));
        ZY_MODL_TREX_free_trex_data(&data_);
    }
    EXPECT_EQ(features_before, static_cast<long>(objects_of_type(205).size()));
    // No sets in either list: no sheet to work on.
    ASSERT_EQ(0, ZY_MODL_TREX_init_trex_data(&data_));
    zy_tag_t f = NULL_TAG;
    EXPECT_NE(0, ZY_MODL_TREX_create_trex_feature(&data_, &f));
    // Dead and other features.
    ZY_MODL_TREX_data_t got;
    EXPECT_EQ(875027, ZY_MODL_TREX_edit_trex_feature(&data_, 0x7ffffff0u));
    EXPECT_EQ(875033, ZY_MODL_TREX_edit_trex_feature(&data_, objects_of_type(205).front()));
    EXPECT_EQ(875033, ZY_MODL_TREX_ask_trim_extend(objects_of_type(205).front(), &got));
    EXPECT_EQ(0, got.num_sets_1);
    EXPECT_EQ(nullptr, got.sets_1);
}

}  // namespace zyt_trex_test
