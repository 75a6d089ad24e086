// Associativity data and arrow data: a dimension's associativities read
// and written back (its value unchanged), re-pointed to a longer line (the
// update measures the new one), the checks made before anything changes;
// arrows from a label's leader against its geometry, from a dimension's
// arrow records, and the small results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot_dimension.h"
#include "host/testing.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_data.h"
#include "zy_obj.h"

namespace zyt_drf_assoc_arrow_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class AssocArrowTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks());
        FeaturePartTest::TearDown();
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t parallel_of(zy_tag_t line) {
        ZY_DRF_object_s a, b;
        ZY_DRF_init_object_structure(&a);
        ZY_DRF_init_object_structure(&b);
        a.object_tag = b.object_tag = line;
        b.assoc_modifier = ZY_DRF_LAST_END_POINT;
        ZY_DRF_dim_text_s text{nullptr, 0, nullptr};
        double origin[3] = {10, 60, 0};
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_parallel_dim(&a, &b, &text, origin, &d));
        return d;
    }
    zy_tag_t label_to(double x, double y) {
        char text[1][133] = {"LABEL"};
        double origin[3] = {0, 0, 0}, point[3] = {x, y, 0};
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_label(1, text, origin, ZY_DRF_LEADER_ATTACH_SCREEN, nullptr, point, &l));
        return l;
    }
    int arrow(zy_tag_t annotation, int n, double out[7], int* type, int* fill) {
        ZY_DRF_object_s o;
        ZY_DRF_init_object_structure(&o);
        o.object_tag = annotation;
        o.object2_tag = static_cast<zy_tag_t>(n);
        return ZY_DRF_ask_arrow_data(&o, type, fill, out, out + 2, out + 3, out + 4, out + 5);
    }
    long start_blocks_ = 0;
};

}  // namespace

TEST_F(AssocArrowTest, AssociativitiesReadWrittenBackAndRepointed) {
    zy_tag_t l = seg(0, 0, 30, 40), longer = seg(0, 0, 60, 80);
    zy_tag_t d = parallel_of(l);
    ASSERT_NEAR(50, DIM_ask_value(d), 1e-9);
    int n = 0;
    ZY_DRF_associativity_data_s* data = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_associativity_data(d, &n, &data));
    ASSERT_EQ(2, n);
    EXPECT_EQ(static_cast<int>(l), data[0].assoc_object);
    EXPECT_EQ(6, data[0].assoc_values[0]) << "an end point";
    EXPECT_EQ(0, data[0].assoc_values[1]) << "the first end";
    EXPECT_EQ(2, data[1].assoc_values[1]) << "the last end";
    // Written back as read: the value stays.
    ASSERT_EQ(0, ZY_DRF_set_associativity_data(d, n, data));
    EXPECT_NEAR(50, DIM_ask_value(d), 1e-9);
    // Re-pointed to the longer line: the update measures it.
    data[0].assoc_object = data[1].assoc_object = static_cast<int>(longer);
    ASSERT_EQ(0, ZY_DRF_set_associativity_data(d, n, data));
    EXPECT_NEAR(100, DIM_ask_value(d), 1e-9);
    // It follows the new line now, no longer the old one.
    ZY_CURVE_line_t shorter = {{0, 0, 0}, {6, 8, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(longer, &shorter));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(10, DIM_ask_value(d), 1e-9);
    ASSERT_EQ(0, ZY_OBJ_delete_object(l));
    ASSERT_EQ(0, ZY_MODL_update());
    bool retained = true;
    ASSERT_EQ(0, ZY_DRF_is_annotation_retained(d, &retained));
    EXPECT_FALSE(retained) << "the old line's going does not touch it";
    ZY_free(data);
}

TEST_F(AssocArrowTest, SettingChecksEverythingFirst) {
    zy_tag_t l = seg(0, 0, 30, 40), other = seg(0, 0, 3, 4);
    zy_tag_t d = parallel_of(l);
    int n = 0;
    ZY_DRF_associativity_data_s* data = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_associativity_data(d, &n, &data));
    ASSERT_EQ(2, n);
    zy_tag_t gone = seg(1, 1, 2, 2);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    struct Row {
        const char* name;
        std::function<int()> call;
        int code;  // 0: any non-zero
    };
    ZY_DRF_associativity_data_s changed[2];
    std::memcpy(changed, data, sizeof changed);
    changed[0].assoc_object = static_cast<int>(other);  // a good first record ...
    changed[1].assoc_object = static_cast<int>(gone);   // ... and a gone object
    const Row rows[] = {
        {"negative count", [&] { return ZY_DRF_set_associativity_data(d, -1, data); }, 1105005},
        {"NULL array", [&] { return ZY_DRF_set_associativity_data(d, 2, nullptr); }, 1105006},
        {"a gone object", [&] { return ZY_DRF_set_associativity_data(d, 2, changed); }, 0},
        {"a dimension's count", [&] { return ZY_DRF_set_associativity_data(d, 1, data); }, 1175001},
        {"no annotation", [&] { return ZY_DRF_set_associativity_data(l, 2, data); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int rc = row.call();
        if (row.code)
            EXPECT_EQ(row.code, rc);
        else
            EXPECT_NE(0, rc);
        int m = 0;
        ZY_DRF_associativity_data_s* now = nullptr;
        ASSERT_EQ(0, ZY_DRF_ask_associativity_data(d, &m, &now));
        ASSERT_EQ(2, m);
        EXPECT_EQ(static_cast<int>(l), now[0].assoc_object) << "nothing changed";
        ZY_free(now);
        EXPECT_NEAR(50, DIM_ask_value(d), 1e-9);
    }
    EXPECT_EQ(1105005, ZY_DRF_ask_associativity_data(d, nullptr, &data));
    ZY_free(data);
    // A note without leaders has none; a fresh record has the host's defaults.
    char* lines[] = {const_cast<char*>("N")};
    double at[3] = {0, 0, 0};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, lines, at, 0, &note));
    ZY_DRF_associativity_data_s* none = reinterpret_cast<ZY_DRF_associativity_data_s*>(1);
    ASSERT_EQ(0, ZY_DRF_ask_associativity_data(note, &n, &none));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, none);
    ZY_DRF_associativity_data_s fresh;
    std::memset(&fresh, 0x7f, sizeof fresh);
    ASSERT_EQ(0, ZY_DRF_init_associativity_data(&fresh));
    EXPECT_EQ(0, fresh.assoc_object);
    EXPECT_EQ(1, fresh.assoc_values[0]);
    for (double v : fresh.assoc_reals) EXPECT_EQ(0.0, v);
    EXPECT_EQ(1105004, ZY_DRF_init_associativity_data(nullptr));
}

TEST_F(AssocArrowTest, ALabelsArrowFromItsLeader) {
    zy_tag_t label = label_to(30, 40);
    double out[7];
    int type = 0, fill = 0;
    ASSERT_EQ(0, arrow(label, 1, out, &type, &fill));
    EXPECT_EQ(1, type);
    EXPECT_EQ(1, fill);
    EXPECT_NEAR(30, out[0], 1e-9);
    EXPECT_NEAR(40, out[1], 1e-9);
    EXPECT_NEAR(std::atan2(-40.0, -30.0) + 2 * kPi, out[2], 1e-12) << "pointing back along the leader";
    const double incl = 30 * 0.01745329251994328;
    EXPECT_NEAR(incl, out[3], 1e-12);
    EXPECT_NEAR(3.0, out[5], 1e-12) << "the arrowhead length";
    EXPECT_NEAR(2 * 3.0 * std::tan(incl / 2), out[4], 1e-12);
    for (int n : {0, -1, 2}) EXPECT_EQ(4, arrow(label, n, out, &type, &fill)) << n;

    ZY_DRF_arrow_info_s* info = nullptr;
    EXPECT_EQ(4, ZY_DRF__ask_arrow_info(label, 2, &info)) << "the last arrow's status";
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(1, info[0].sequence);
    EXPECT_NEAR(30, info[0].origin[0], 1e-9);
    EXPECT_EQ(6, info[1].arrow_type);
    ZY_free(info);
}

TEST_F(AssocArrowTest, ADimensionsArrowRecordsAndTheSmallResults) {
    zy_tag_t d = parallel_of(seg(0, 0, 30, 40));
    double a1[7], a2[7];
    int type = 0, fill = 0;
    ASSERT_EQ(0, arrow(d, 1, a1, &type, &fill));
    ASSERT_EQ(0, arrow(d, 2, a2, &type, &fill));
    EXPECT_EQ(1, type);
    EXPECT_NEAR(kPi, std::fabs(a1[2] - a2[2]), 1e-9) << "the two arrowheads face each other";
    EXPECT_NEAR(50, std::hypot(a1[0] - a2[0], a1[1] - a2[1]), 1e-9) << "at the ends of the dimension line";
    EXPECT_NEAR(2 * 3.0 * std::tan(kPi / 12), a1[4], 1e-12);
    EXPECT_EQ(4, arrow(d, 3, a1, &type, &fill));

    char* lines[] = {const_cast<char*>("N")};
    double at[3] = {0, 0, 0};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, lines, at, 0, &note));
    zy_tag_t body = body_of(block("10", "10", "10"));
    EXPECT_EQ(3, arrow(note, 1, a1, &type, &fill)) << "no arrows";
    EXPECT_EQ(2, arrow(body, 1, a1, &type, &fill));
    EXPECT_EQ(1, arrow(NULL_TAG, 1, a1, &type, &fill));
    EXPECT_EQ(1, ZY_DRF_ask_arrow_data(nullptr, &type, &fill, a1, a1, a1, a1, a1));
    ZY_DRF_object_s o;
    ZY_DRF_init_object_structure(&o);
    o.object_tag = d;
    o.object2_tag = 1;
    EXPECT_EQ(1105016, ZY_DRF_ask_arrow_data(&o, &type, &fill, a1, a1, a1, a1, nullptr)) << "the eighth argument's code";
}

}  // namespace zyt_drf_assoc_arrow_test
