// Multi-sweep extrusions: two profiles extruded by 10 in one feature give
// the sum of their areas times 10; the record read back; the edit's new
// end at once and its failure rolled back; the inquiry of another feature
// leaves the defaults; records that cannot be used.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_mswp.h"

namespace zyt_modl_mswp_test {

using assembly_measures::volume_of;

class MswpTest : public FeaturePartTest {
protected:
    zy_tag_t segment(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // The four sides of the rectangle from (x, y), w by h, into the record.
    void rectangle(ZY_MODL_mswp_extrude_t* r, double x, double y, double w, double h) {
        int at = 0;
        for (int i = 0; i < r->num_sections; ++i) at += r->section_sizes[i];
        const zy_tag_t sides[4] = {segment(x, y, x + w, y), segment(x + w, y, x + w, y + h),
                                   segment(x + w, y + h, x, y + h), segment(x, y + h, x, y)};
        for (zy_tag_t s : sides) r->objects[at++] = s;
        r->section_sizes[r->num_sections++] = 4;
    }
    ZY_MODL_mswp_extrude_t two_profiles() {
        ZY_MODL_mswp_extrude_t r;
        EXPECT_EQ(0, ZY_MODL_mswp_init_extrude_data(&r));
        rectangle(&r, 0, 0, 10, 5);
        rectangle(&r, 20, 0, 4, 4);
        return r;
    }
    zy_tag_t create(ZY_MODL_mswp_extrude_t* r) {
        int n = 0;
        zy_tag_t* fs = nullptr;
        EXPECT_EQ(0, ZY_MODL_mswp_create_extrude(r, &n, &fs));
        EXPECT_EQ(1, n);
        const zy_tag_t f = n ? fs[0] : NULL_TAG;
        ZY_free(fs);
        return f;
    }
};

TEST_F(MswpTest, TwoProfilesGiveTheSumOfTheirAreasTimesTheLength) {
    ZY_MODL_mswp_extrude_t r = two_profiles();
    EXPECT_STREQ("0", r.start);
    EXPECT_STREQ("10", r.end);
    EXPECT_EQ(1.0, r.direction[2]);
    const zy_tag_t f = create(&r);
    ASSERT_NE(NULL_TAG, f);
    const zy_tag_t body = body_of(f);
    EXPECT_NEAR((50 + 16) * 10, volume_of(body), 1e-6);

    ZY_MODL_mswp_extrude_t back;
    std::memset(&back, 0x5a, sizeof back);
    ASSERT_EQ(0, ZY_MODL_mswp_ask_extrude(f, &back));
    ASSERT_EQ(2, back.num_sections);
    EXPECT_EQ(4, back.section_sizes[0]);
    EXPECT_EQ(4, back.section_sizes[1]);
    EXPECT_STREQ("10", back.end);
    EXPECT_EQ(ZY_SIGN_NONE, back.sign);

    // A new end builds at once; a taper that closes the sections fails and
    // the edit is rolled back.
    std::strcpy(back.end, "20");
    ASSERT_EQ(0, ZY_MODL_mswp_edit_extrude(f, &back));
    EXPECT_NEAR((50 + 16) * 20, volume_of(body), 1e-6);
    std::strcpy(back.taper, "60");
    EXPECT_NE(0, ZY_MODL_mswp_edit_extrude(f, &back));
    EXPECT_NEAR((50 + 16) * 20, volume_of(body), 1e-6);
    ZY_MODL_mswp_extrude_t now;
    ASSERT_EQ(0, ZY_MODL_mswp_ask_extrude(f, &now));
    EXPECT_STREQ("0", now.taper);
    EXPECT_STREQ("20", now.end);
}

TEST_F(MswpTest, UnitedWithATarget) {
    const zy_tag_t blk = body_of(block("30", "10", "5", -2, -2, -5));
    ZY_MODL_mswp_extrude_t r = two_profiles();
    r.sign = ZY_SIGN_UNITE;
    r.target = blk;
    ASSERT_NE(NULL_TAG, create(&r));
    EXPECT_NEAR(1500 + (50 + 16) * 10, volume_of(blk), 1e-6);
}

TEST_F(MswpTest, RecordsThatCannotBeUsed) {
    const zy_tag_t blk_feature = block("5", "5", "5", 50, 0, 0);
    const long blocks = HOST_TEST_live_blocks();
    struct Row {
        const char* name;
        void (*change)(ZY_MODL_mswp_extrude_t*);
        int code;
    } rows[] = {
        {"no section", [](ZY_MODL_mswp_extrude_t* r) { r->num_sections = 0; }, 671379},
        {"too many sections", [](ZY_MODL_mswp_extrude_t* r) { r->num_sections = 17; }, 875179},
        {"negative sections", [](ZY_MODL_mswp_extrude_t* r) { r->num_sections = -1; }, 875179},
        {"an empty section", [](ZY_MODL_mswp_extrude_t* r) { r->section_sizes[1] = 0; }, 671379},
        {"sizes beyond the objects", [](ZY_MODL_mswp_extrude_t* r) { r->section_sizes[1] = 253; }, 875179},
        {"a negative size", [](ZY_MODL_mswp_extrude_t* r) { r->section_sizes[0] = -4; }, 875179},
        {"an unterminated text", [](ZY_MODL_mswp_extrude_t* r) { std::memset(r->end, '1', sizeof r->end); }, 875179},
        {"an end before the start", [](ZY_MODL_mswp_extrude_t* r) { std::strcpy(r->end, "-3"); }, -1},
        {"a target that is no body", [](ZY_MODL_mswp_extrude_t* r) { r->sign = ZY_SIGN_UNITE, r->target = 0x7fffff00; }, -1},
    };
    for (const Row& row : rows) {
        ZY_MODL_mswp_extrude_t r = two_profiles();
        row.change(&r);
        int n = 5;
        zy_tag_t* fs = reinterpret_cast<zy_tag_t*>(&n);
        const int rc = ZY_MODL_mswp_create_extrude(&r, &n, &fs);
        if (row.code < 0) EXPECT_NE(0, rc) << row.name;
        else EXPECT_EQ(row.code, rc) << row.name;
        EXPECT_EQ(0, n) << row.name;
        EXPECT_EQ(nullptr, fs) << row.name;
    }
    EXPECT_EQ(1u, objects_of_type(205).size());
    // Another feature: 1, and the record at its defaults.
    ZY_MODL_mswp_extrude_t r = two_profiles();
    EXPECT_EQ(1, ZY_MODL_mswp_ask_extrude(blk_feature, &r));
    EXPECT_EQ(0, r.num_sections);
    EXPECT_STREQ("10", r.end);
    EXPECT_EQ(1, ZY_MODL_mswp_edit_extrude(blk_feature, &r));
    EXPECT_EQ(1, ZY_MODL_mswp_ask_extrude(0, &r));
    EXPECT_NE(0, ZY_MODL_mswp_ask_extrude(blk_feature, nullptr));
    EXPECT_NE(0, ZY_MODL_mswp_create_extrude(nullptr, nullptr, nullptr));
    EXPECT_NE(0, ZY_MODL_mswp_init_extrude_data(nullptr));
    EXPECT_GE(HOST_TEST_live_blocks(), blocks);
}

}  // namespace zyt_modl_mswp_test
