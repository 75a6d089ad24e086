// Inquiries of extrusions and revolutions: the data given at creation
// comes back (expression texts, objects, direction, body kind), the kinds
// are told apart, and the offset direction keeps its side whichever way
// round the first profile curve runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/feat/datum.h"
#include "host/undo/undo.h"
#include "sweep_fixture.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"

namespace zyt_modl_sweep_inquiry_test {

namespace {

class SweepInquiryTest : public SweepPlateTest {
protected:
    zy_tag_t extrude(std::vector<zy_tag_t> p, const char* end, const char* taper, double dz) {
        char* limits[2] = {s("0"), s(end)};
        double region[3] = {1, 2, 3}, dir[3] = {0, 0, dz};
        zy_tag_t* fs = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_MODL_create_extrusion(p.data(), static_cast<int>(p.size()), nullptr, s(taper), limits,
                                              nullptr, region, false, true, dir, ZY_SIGN_NONE, &fs, &n));
        const zy_tag_t f = n == 1 ? fs[0] : NULL_TAG;
        ZY_free(fs);
        return f;
    }
    zy_tag_t revolve(std::vector<zy_tag_t> p, const char* end, const double axis[3]) {
        char* limits[2] = {s("0"), s(end)};
        double point[3] = {200, 0, 0}, dir[3] = {axis[0], axis[1], axis[2]};
        zy_tag_t* fs = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_MODL_create_revolution(p.data(), static_cast<int>(p.size()), nullptr, limits, nullptr, point,
                                               false, true, point, dir, ZY_SIGN_NONE, &fs, &n));
        const zy_tag_t f = n == 1 ? fs[0] : NULL_TAG;
        ZY_free(fs);
        return f;
    }

    struct Data {
        int rc = -1;
        std::vector<zy_tag_t> objects;
        bool trimmed = false;
        std::string taper, limits[2], offsets[2];
        double region[3] = {}, direction[3] = {};
        bool given = false, solid = false;
    };
    Data ask(zy_tag_t feature, bool revolution) {
        Data d;
        int n = -1;
        zy_tag_t* objs = nullptr;
        ZY_MODL_SWEEP_trim_data_p_t trim = nullptr;
        char *taper = nullptr, *lim[2] = {}, *off[2] = {};
        d.rc = revolution ? ZY_MODL_ask_revolution(feature, &n, &objs, &trim, lim, off, d.region, &d.given, &d.solid,
                                                   d.direction)
                          : ZY_MODL_ask_extrusion(feature, &n, &objs, &trim, &taper, lim, off, d.region, &d.given,
                                                  &d.solid, d.direction);
        if (d.rc != 0) return d;
        d.objects.assign(objs, objs + n);
        d.trimmed = trim != nullptr;
        if (trim) {
            ZY_MODL_SWEEP_free_trim_data(trim);
            ZY_free(trim);
        }
        if (taper) d.taper = taper;
        for (int i = 0; i < 2; ++i) {
            d.limits[i] = lim[i];
            d.offsets[i] = off[i];
            ZY_free(lim[i]);
            ZY_free(off[i]);
        }
        ZY_free(taper);
        ZY_free(objs);
        return d;
    }
    const double z_[3] = {0, 0, 1};
};

TEST_F(SweepInquiryTest, ExtrusionGivesBackItsData) {
    const std::vector<zy_tag_t> p = {line(200, 0, 0, 210, 0, 0), line(210, 0, 0, 210, 20, 0),
                                     line(210, 20, 0, 200, 20, 0), line(200, 20, 0, 200, 0, 0)};
    const zy_tag_t f = extrude(p, "h=5", "2*1.5", 3);
    ASSERT_NE(NULL_TAG, f);
    const int marks = UNDO_QV_ask_number_of_marks(0);
    const Data d = ask(f, false);
    ASSERT_EQ(0, d.rc);
    EXPECT_EQ(p, d.objects);
    EXPECT_FALSE(d.trimmed);
    EXPECT_EQ("2*1.5", d.taper);
    EXPECT_EQ("0", d.limits[0]);
    EXPECT_EQ("h", d.limits[1]);  // a named expression by its name
    EXPECT_EQ("0", d.offsets[0]);  // made without offsets
    EXPECT_EQ("0", d.offsets[1]);
    EXPECT_TRUE(d.given);
    EXPECT_EQ(1, d.region[0]);
    EXPECT_EQ(3, d.region[2]);
    EXPECT_TRUE(d.solid);
    EXPECT_NEAR(1, d.direction[2], 1e-12);  // the unit direction
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
}

// A thin wall's offsets come back as the texts it was made with.
TEST_F(SweepInquiryTest, ExtrusionGivesBackItsOffsets) {
    const std::vector<zy_tag_t> p = {line(200, 0, 0, 210, 0, 0), line(210, 0, 0, 210, 20, 0),
                                     line(210, 20, 0, 200, 20, 0), line(200, 20, 0, 200, 0, 0)};
    char* limits[2] = {s("0"), s("5")};
    char* offsets[2] = {s("1"), s("2*1.5")};
    double region[3] = {1, 2, 3}, dir[3] = {0, 0, 1};
    zy_tag_t* fs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_extrusion(const_cast<zy_tag_t*>(p.data()), static_cast<int>(p.size()), nullptr,
                                          s("0"), limits, offsets, region, false, true, dir, ZY_SIGN_NONE, &fs, &n));
    ASSERT_EQ(1, n);
    const zy_tag_t f = fs[0];
    ZY_free(fs);
    const Data d = ask(f, false);
    ASSERT_EQ(0, d.rc);
    EXPECT_EQ("1", d.offsets[0]);
    EXPECT_EQ("2*1.5", d.offsets[1]);
    EXPECT_EQ(p, d.objects);
}

TEST_F(SweepInquiryTest, RevolutionGivesBackItsDataAndFollowsItsAxis) {
    const double down[3] = {0, 0, -2};
    const zy_tag_t open = revolve({line(205, 0, 0, 205, 0, 10)}, "a=90", down);
    ASSERT_NE(NULL_TAG, open);
    Data d = ask(open, true);
    ASSERT_EQ(0, d.rc);
    EXPECT_EQ("a", d.limits[1]);
    EXPECT_FALSE(d.solid);  // an open profile: a sheet
    EXPECT_NEAR(-1, d.direction[2], 1e-12);
    // About a datum axis: the axis's direction.
    const double start[3] = {300, 0, 0}, end[3] = {300, 10, 0};
    tag_t axis_feature = 0, axis = 0;
    ASSERT_EQ(0, ABS_DAXIS_create_frec(start, end, &axis_feature, &axis));
    std::vector<zy_tag_t> p = {line(305, 0, 0, 310, 0, 0), line(310, 0, 0, 310, 5, 0), line(310, 5, 0, 305, 0, 0)};
    char* limits[2] = {s("0"), s("180")};
    double region[3] = {0, 0, 0};
    zy_tag_t* fs = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_create_revolution_dir(p.data(), 3, nullptr, limits, nullptr, region, false, true, axis,
                                               ZY_SIGN_NONE, &fs, &n));
    const zy_tag_t about_axis = fs[0];
    ZY_free(fs);
    d = ask(about_axis, true);
    ASSERT_EQ(0, d.rc);
    EXPECT_TRUE(d.solid);
    EXPECT_NEAR(1, d.direction[1], 1e-12);
}

TEST_F(SweepInquiryTest, KindsAreToldApart) {
    const zy_tag_t ex = extrude({line(200, 0, 0, 210, 0, 0), line(210, 0, 0, 200, 10, 0), line(200, 10, 0, 200, 0, 0)},
                                "5", "0", 1);
    const zy_tag_t rev = revolve({line(205, 0, 0, 205, 0, 10)}, "90", z_);
    zy_tag_t tube = NULL_TAG;
    {
        zy_tag_t path[1] = {line(0, 100, 0, 10, 100, 0)};
        char* lim[2] = {s("2"), s("0")};
        zy_tag_t* fs = nullptr;
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_create_trimmed_tube(path, 1, nullptr, lim, ZY_SIGN_NONE, &fs, &n));
        tube = fs[0];
        ZY_free(fs);
    }
    const zy_tag_t dead = line(0, 0, 50, 1, 0, 50);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    double p[3], d[3];
    struct Row {
        const char* what;
        zy_tag_t feature;
        int extrusion, revolution, offset;
    } rows[] = {
        {"extrusion", ex, 0, 875004, 0},     {"revolution", rev, 875004, 0, 0}, {"tube", tube, 875004, 875004, 670357},
        {"block", plate_, 875004, 875004, 670357}, {"a line", line(0, 0, 60, 1, 0, 60), 875004, 875004, 670357},
        {"dead tag", dead, 875008, 875008, 875008},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.extrusion, ask(r.feature, false).rc) << r.what;
        EXPECT_EQ(r.revolution, ask(r.feature, true).rc) << r.what;
        EXPECT_EQ(r.offset, ZY_MODL_ask_extrude_offset_dir(r.feature, p, d)) << r.what;
    }
}

// The offset direction of a triangle's extrusion along +Z, its first side
// from (200, 0) to (210, 0): the tangent crossed with the direction is
// -Y, at the side's middle.  Given the other way round, the first side
// meets the second at its start, and the direction stays -Y.
TEST_F(SweepInquiryTest, OffsetDirectionKeepsItsSide) {
    struct Row {
        const char* what;
        bool reversed_first;
        bool revolution;
        double want[3];
    } rows[] = {
        {"along the chain", false, false, {0, -1, 0}},
        {"against the chain", true, false, {0, -1, 0}},
        {"revolution about +Y", false, true, {0, 0, 1}},
        {"revolution, against the chain", true, true, {0, 0, 1}},
    };
    for (const Row& r : rows) {
        const zy_tag_t first = r.reversed_first ? line(210, 0, 0, 200, 0, 0) : line(200, 0, 0, 210, 0, 0);
        const std::vector<zy_tag_t> p = {first, line(210, 0, 0, 205, 5, 0), line(205, 5, 0, 200, 0, 0)};
        const double y[3] = {0, 1, 0};
        // Revolved about the Y axis through x = 190: the triangle lies beside it.
        zy_tag_t f = NULL_TAG;
        if (r.revolution) {
            char* limits[2] = {s("0"), s("90")};
            double at[3] = {190, 0, 0}, dir[3] = {y[0], y[1], y[2]};
            zy_tag_t* fs = nullptr;
            int n = 0;
            std::vector<zy_tag_t> q = p;
            ASSERT_EQ(0, ZY_MODL_create_revolution(q.data(), 3, nullptr, limits, nullptr, at, false, true, at, dir,
                                                   ZY_SIGN_NONE, &fs, &n))
                << r.what;
            f = fs[0];
            ZY_free(fs);
        } else {
            f = extrude(p, "5", "0", 1);
        }
        double point[3], dir[3];
        ASSERT_EQ(0, ZY_MODL_ask_extrude_offset_dir(f, point, dir)) << r.what;
        EXPECT_NEAR(205, point[0], 1e-9) << r.what;
        EXPECT_NEAR(0, point[1], 1e-9) << r.what;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.want[i], dir[i], 1e-9) << r.what << " " << i;
    }
}

}  // namespace

}  // namespace zyt_modl_sweep_inquiry_test
