// Wraps: a block wraps to itself and grows by the offset, two cubes wrap
// to their hull or, split between them, each to itself, a cylinder's wrap
// holds it, the records' round trips, the edit and update, save and
// reopen, and the codes that leave no feature and no mark behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "host/testing.h"
#include "level_exports.h"
#include "zy_modl.h"
#include "zy_modl_wrap.h"
#include "zy_part.h"

namespace zyt_wrap_geom_test {

using assembly_measures::has_mark;
using assembly_measures::volume_of;
constexpr double kPi = 3.14159265358979323846;

class WrapTest : public FeaturePartTest {
protected:
    zy_tag_t cube(double x, const char* side = "1") { return body_of(block(side, side, side, x, 0, 0)); }
    // The face at x = `x` of a thin block there (normal +X).
    zy_tag_t plane_at(double x) {
        for (zy_tag_t f : faces(body_of(block("0.5", "1", "1", x - 0.5, 10, 10)))) {
            double box[6];
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
            if (std::fabs(box[0] - x) < 1e-9 && std::fabs(box[3] - x) < 1e-9) return f;
        }
        return NULL_TAG;
    }
    int wrap(std::vector<zy_tag_t> objects, std::vector<zy_tag_t> splits, const char* offset, const char* split,
             zy_tag_t* feature) {
        ZY_MODL_wrap_geom_data_t d = {3, 0.5, const_cast<char*>(offset), const_cast<char*>(split),
                                      static_cast<int>(objects.size()), objects.data(),
                                      static_cast<int>(splits.size()), splits.data()};
        return ZY_MODL_create_wrap_geometry(&d, feature);
    }
    double wrap_volume(zy_tag_t feature) {
        double v = 0;
        zy_tag_t b = body_of(feature);
        v += volume_of(b);
        return v;
    }
};

TEST_F(WrapTest, VolumesOfTheWraps) {
    struct Case {
        const char* name;
        int shape;  // 0 a 2 x 3 x 4 block; 1 two unit cubes 3 apart; 2 the same split between them
        const char* offset;
        double volume;
    };
    const Case cases[] = {
        {"block to itself", 0, "0", 24},
        {"block grown by 0.5", 0, "0.5", 3 * 4 * 5},
        {"two cubes", 1, "0", 5},
        {"two cubes split", 2, "0", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a part of its own: the wrap's volume is all but
        // what it wraps and splits by.
        ZY_PART_close_all();
        ASSERT_EQ(0, ZY_PART_new(path(std::string(c.name) + ".prt").c_str(), ZY_PART_METRIC, &part_));
        std::vector<zy_tag_t> objects, splits;
        double given = 0;
        if (c.shape == 0) {
            objects.push_back(body_of(block("2", "3", "4", 100, 0, 0)));
            given = 24;
        } else {
            objects = {cube(200), cube(204)};
            given = 2;
            if (c.shape == 2) splits.push_back(plane_at(202.5)), given += 0.5;
        }
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, wrap(objects, splits, c.offset, "0", &f));
        ASSERT_NE(NULL_TAG, f);
        double total = 0;
        for (zy_tag_t b : objects_of_type(70, 0)) total += volume_of(b);
        EXPECT_NEAR(c.volume, total - given, 1e-6);
    }
}

TEST_F(WrapTest, ACylindersWrapHoldsIt) {
    double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG, f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("5"), const_cast<char*>("4"), axis, &cyl));
    ASSERT_EQ(0, wrap({body_of(cyl)}, {}, "0", "0", &f));
    const double v = volume_of(body_of(f)), exact = kPi * 4 * 5;
    EXPECT_LE(v, exact + 1e-6);
    EXPECT_GT(v, exact * 0.99);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_of(f), box));
    EXPECT_NEAR(-2, box[0], 0.02);
    EXPECT_NEAR(5, box[5], 1e-6);
}

TEST_F(WrapTest, RecordRoundTripsEditsAndReopens) {
    const zy_tag_t a = cube(0), b = cube(4);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, wrap({a, b}, {}, "0", "0.25", &f));
    ZY_MODL_wrap_geom_data_t got{};
    ASSERT_EQ(0, ZY_MODL_ask_wrap_geometry(f, &got));
    EXPECT_EQ(3, got.option);
    EXPECT_EQ(0.5, got.value);
    EXPECT_STREQ("0", got.additional_offset);
    EXPECT_STREQ("0.25", got.split_offset);
    ASSERT_EQ(2, got.num_objects_1);
    EXPECT_EQ(a, got.objects_1[0]);
    EXPECT_EQ(b, got.objects_1[1]);
    EXPECT_EQ(0, got.num_objects_2);
    // An edit of the offset takes effect with the update.
    char* const given = got.additional_offset;
    got.additional_offset = const_cast<char*>("1");
    ASSERT_EQ(0, ZY_MODL_edit_wrap_geometry(f, &got));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(7 * 3 * 3, volume_of(body_of(f)), 1e-6);
    ZY_MODL_wrap_geom_data_t again{};
    ASSERT_EQ(0, ZY_MODL_ask_wrap_geometry(f, &again));
    EXPECT_STREQ("1", again.additional_offset);
    for (void* p : {static_cast<void*>(again.additional_offset), static_cast<void*>(again.split_offset),
                    static_cast<void*>(again.objects_1), static_cast<void*>(again.objects_2)})
        ZY_free(p);
    ZY_free(given);
    ZY_free(got.split_offset);
    ZY_free(got.objects_1);
    ZY_free(got.objects_2);
    // Stored and rebuilt on opening.
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    double largest = 0;
    for (zy_tag_t body : objects_of_type(70, 0)) largest = std::max(largest, volume_of(body));
    EXPECT_NEAR(63, largest, 1e-6);
}

TEST_F(WrapTest, TheAssemblyFormOfBodiesAsTheyStand) {
    zy_tag_t objs[2] = {cube(0), cube(4)};
    ZY_MODL_wrap_assem_data_t d = {0, 0, const_cast<char*>("0"), const_cast<char*>("0"), 2, objs, nullptr, 0, nullptr, nullptr};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_wrap_assembly(&d, &f));
    EXPECT_NEAR(5, volume_of(body_of(f)), 1e-6);
    ZY_MODL_wrap_assem_data_t got{};
    ASSERT_EQ(0, ZY_MODL_ask_wrap_assembly(f, &got));
    ASSERT_EQ(2, got.num_objects_1);
    ASSERT_NE(nullptr, got.aux_1);
    EXPECT_EQ(NULL_TAG, got.aux_1[0]);
    // An empty first list drops the second.
    zy_tag_t split = plane_at(2.5);
    ZY_MODL_wrap_assem_data_t none = {0, 0, const_cast<char*>("0"), const_cast<char*>("0"), 0, nullptr, nullptr, 1, &split, nullptr};
    EXPECT_NE(0, ZY_MODL_edit_wrap_assembly(f, &none));
    for (void* p : {static_cast<void*>(got.additional_offset), static_cast<void*>(got.split_offset),
                    static_cast<void*>(got.objects_1), static_cast<void*>(got.aux_1), static_cast<void*>(got.objects_2),
                    static_cast<void*>(got.aux_2)})
        ZY_free(p);
}

TEST_F(WrapTest, FailuresLeaveNoFeatureAndNoMark) {
    const zy_tag_t a = cube(0);
    const size_t features = objects_of_type(205).size();
    zy_tag_t f = 7;
    ZY_MODL_wrap_geom_data_t empty = {0, 0, const_cast<char*>("0"), const_cast<char*>("0"), 0, nullptr, 0, nullptr};
    EXPECT_EQ(1105004, ZY_MODL_create_wrap_geometry(&empty, &f));
    EXPECT_EQ(1105004, ZY_MODL_create_wrap_geometry(nullptr, &f));
    zy_tag_t one[1] = {a};
    ZY_MODL_wrap_geom_data_t d = {0, 0, const_cast<char*>("0"), const_cast<char*>("0"), 1, one, 0, nullptr};
    EXPECT_EQ(1105005, ZY_MODL_create_wrap_geometry(&d, nullptr));
    for (const char* bad : {"1+", "no_such_name*2"}) {
        SCOPED_TRACE(bad);
        d.additional_offset = const_cast<char*>(bad);
        EXPECT_NE(0, ZY_MODL_create_wrap_geometry(&d, &f));
        d.additional_offset = const_cast<char*>("0");
        d.split_offset = const_cast<char*>(bad);
        EXPECT_NE(0, ZY_MODL_create_wrap_geometry(&d, &f));
        d.split_offset = const_cast<char*>("0");
    }
    // A face is no body to wrap; a curved face no plane to split by.
    one[0] = faces(a).front();
    EXPECT_NE(0, ZY_MODL_create_wrap_geometry(&d, &f));
    EXPECT_EQ(features, objects_of_type(205).size());
    EXPECT_FALSE(has_mark("ZY_MODL_create_wrap_geom"));
    EXPECT_EQ(1105004, ZY_MODL_edit_wrap_geometry(0, &d));
    EXPECT_EQ(1105005, ZY_MODL_ask_wrap_geometry(a, nullptr));
}

}  // namespace zyt_wrap_geom_test
