// The numbered solid routines: primitives and sweeps, boxes, containment,
// checks, mass properties, interference, rays, face counts and densities,
// called by their level's names with every argument by address.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/density.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/ki/ki.h"
#include "host/legacy/legacy.h"
#include "host/testing.h"
#include "leaf_assembly_fixture.h"
#include "legacy_routines.h"
#include "near.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_legacy.h"
#include "zy_legacy_solid.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace zyt_legacy_solid_test {

constexpr double kPi = near::kPi;
constexpr int kNotBody = 875033;
constexpr int kCount = 875045;
constexpr int kUnits = 875234;

double volume_of(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }

// Bodies of the work part now.
int body_count() {
    int n = 0;
    zy_tag_t o = NULL_TAG;
    const zy_tag_t part = ZY_ASSEM_ask_work_part();
    while (ZY_OBJ_cycle_objs_in_part(part, 70, &o) == 0 && o != NULL_TAG) {
        int type = 0, subtype = 0;
        if (ZY_OBJ_ask_type_and_subtype(o, &type, &subtype) == 0 && subtype == 0) ++n;
    }
    return n;
}

class LegacySolidTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        HOST_TEST_set_last_solid_status(99);
    }
    zy_tag_t box(double x, double y, double z, double a, double b, double c) {
        auto zy6500 = ZY_LEGACY_ROUTINE(zy6500);
        const double o[3] = {x, y, z}, s[3] = {a, b, c};
        zy_tag_t body = NULL_TAG;
        zy6500(o, s, nullptr, &body);
        EXPECT_NE(NULL_TAG, body);
        return body;
    }
    zy_tag_t line(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // A closed polygon of lines through the points (x, y, z triples).
    std::vector<zy_tag_t> polygon(const std::vector<double>& p) {
        std::vector<zy_tag_t> out;
        const size_t n = p.size() / 3;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            out.push_back(line(p[3 * i], p[3 * i + 1], p[3 * i + 2], p[3 * j], p[3 * j + 1], p[3 * j + 2]));
        }
        return out;
    }
};

// --- The kernel-interface layer ------------------------------------------------------

TEST(LegacySolidLayer, ListsByPositionWithCodesForWhatIsNotThere) {
    const int integers = KI_list_integers, tags = KI_list_tags, unknown = 10009;
    int list = 0, code = -1;
    crlist(&integers, &list, &code);
    ASSERT_EQ(0, code);
    ASSERT_GE(list, KI_first_handle);
    const int values[3] = {7, 8, 9}, zero = 0, three = 3, one = 1, two = 2, five = 5;
    ptinli(&list, &zero, &three, values, &code);  // appended
    EXPECT_EQ(0, code);
    const int nine = 42;
    ptinli(&list, &two, &one, &nine, &code);  // written at position 2
    EXPECT_EQ(0, code);
    int got[3] = {}, count = 0, at = -1;
    gtinli(&list, &one, &three, got, &code);
    EXPECT_EQ(0, code);
    EXPECT_EQ(7, got[0]);
    EXPECT_EQ(42, got[1]);
    EXPECT_EQ(9, got[2]);
    colist(&list, &count, &code);
    EXPECT_EQ(3, count);
    srchtg(&list, &values[2], &at, &code);
    EXPECT_EQ(3, at);
    srchtg(&list, &values[1], &at, &code);
    EXPECT_EQ(0, at);
    struct Case {
        const char* what;
        std::function<void(int*)> call;
        int code;
    } cases[] = {
        {"read beyond the end", [&](int* c) { gtinli(&list, &two, &three, got, c); }, KI_ERR_failure},
        {"write beyond the end", [&](int* c) { ptinli(&list, &five, &one, values, c); }, KI_ERR_failure},
        {"a tag read of an integer list", [&](int* c) { gttgli(&list, &one, &one, got, c); }, KI_ERR_invalid_entity},
        {"a list of an unknown type", [&](int* c) { int l = 0; crlist(&unknown, &l, c); }, KI_ERR_failure},
        {"no such list", [&](int* c) { const int none = 12345; colist(&none, &count, c); }, KI_ERR_invalid_entity},
        {"no address", [&](int* c) { ptinli(nullptr, &zero, &one, values, c); }, KI_ERR_failure},
    };
    for (const Case& c : cases) {
        int k = -1;
        c.call(&k);
        EXPECT_EQ(c.code, k) << c.what;
    }
    // A tag list takes the layer's entities it names with it.
    int held = 0, point = 0;
    const double x = 1, y = 2, z = 3;
    crlist(&tags, &held, &code);
    crcapo(&x, &y, &z, &point, &code);
    pttgli(&held, &zero, &one, &point, &code);
    EXPECT_EQ(3, KI_ask_live_entities());
    delist(&held, &code);
    EXPECT_EQ(0, code);
    delent(&list, &code);
    EXPECT_EQ(0, code);
    EXPECT_EQ(0, KI_ask_live_entities());
    delent(&list, &code);
    EXPECT_EQ(KI_ERR_invalid_entity, code);
}

// --- Primitives and sweeps ------------------------------------------------------

TEST_F(LegacySolidTest, PrimitivesHaveTheVolumesOfTheirSizes) {
    auto zy6501 = ZY_LEGACY_ROUTINE(zy6501);
    auto zy6502 = ZY_LEGACY_ROUTINE(zy6502);
    auto zy6503 = ZY_LEGACY_ROUTINE(zy6503);
    auto zy6504 = ZY_LEGACY_ROUTINE(zy6504);
    auto zy6505 = ZY_LEGACY_ROUTINE(zy6505);
    ASSERT_TRUE(zy6501 && zy6502 && zy6503 && zy6504 && zy6505);
    const double o[3] = {1, 2, 3}, up[3] = {0, 0, 1}, slant[3] = {1, 1, 0};
    struct Case {
        const char* what;
        std::function<zy_tag_t()> make;
        double volume;
    } cases[] = {
        {"block", [&] { return box(1, 2, 3, 2, 3, 4); }, 24},
        {"sphere of diameter 2", [&] { const double d = 2; zy_tag_t b = 0; zy6501(o, &d, &b); return b; }, 4 * kPi / 3},
        {"cylinder of diameter 2, height 5", [&] { const double h = 5, d = 2; zy_tag_t b = 0; zy6502(o, &h, &d, slant, &b); return b; }, 5 * kPi},
        {"torus of radii 3 and 1", [&] { const double r[2] = {3, 1}; zy_tag_t b = 0; zy6503(o, r, up, &b); return b; }, 2 * kPi * kPi * 3 * 1},
        {"pointed cone", [&] { const double h = 3, d[2] = {0, 2}; zy_tag_t b = 0; zy6504(o, &h, d, up, &b); return b; }, kPi * 1 * 3 / 3},
        {"frustum", [&] { const double h = 3, d[2] = {4, 2}; zy_tag_t b = 0; zy6504(o, &h, d, up, &b); return b; }, kPi * 3 * (4 + 2 + 1) / 3},
        {"hexagonal prism", [&] { const double r = 2, h = 1; const int n = 6; zy_tag_t b = 0; zy6505(o, &r, &h, &n, slant, &b); return b; }, 6 * std::sqrt(3.0)},
    };
    for (const Case& c : cases) {
        HOST_TEST_set_last_solid_status(99);
        const zy_tag_t body = c.make();
        ASSERT_NE(NULL_TAG, body) << c.what;
        EXPECT_EQ(0, SOLID_ask_last_status()) << c.what;
        EXPECT_NEAR(c.volume, volume_of(body), 1e-6 * c.volume) << c.what;
    }
}

TEST_F(LegacySolidTest, SizesAndCountsAreCheckedInOrderBeforeTheKernel) {
    auto zy6501 = ZY_LEGACY_ROUTINE(zy6501);
    auto zy6503 = ZY_LEGACY_ROUTINE(zy6503);
    auto zy6504 = ZY_LEGACY_ROUTINE(zy6504);
    auto zy6505 = ZY_LEGACY_ROUTINE(zy6505);
    auto zy6500 = ZY_LEGACY_ROUTINE(zy6500);
    const double o[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    struct Case {
        const char* what;
        std::function<zy_tag_t()> call;
        int status;
    } cases[] = {
        {"sphere of size 0", [&] { const double d = 0; zy_tag_t b = 7; zy6501(o, &d, &b); return b; }, -5},
        {"sphere of negative size", [&] { const double d = -1; zy_tag_t b = 7; zy6501(o, &d, &b); return b; }, -5},
        {"sphere of size NaN", [&] { const double d = NAN; zy_tag_t b = 7; zy6501(o, &d, &b); return b; }, -5},
        {"torus tube 0", [&] { const double r[2] = {3, 0}; zy_tag_t b = 7; zy6503(o, r, up, &b); return b; }, -5},
        {"cone of negative base", [&] { const double h = 1, d[2] = {-1, 2}; zy_tag_t b = 7; zy6504(o, &h, d, up, &b); return b; }, -5},
        {"prism sides 0", [&] { const double r = 1, h = 1; const int n = 0; zy_tag_t b = 7; zy6505(o, &r, &h, &n, up, &b); return b; }, -4},
        {"prism size 0 before sides 0", [&] { const double r = 0, h = 1; const int n = 0; zy_tag_t b = 7; zy6505(o, &r, &h, &n, up, &b); return b; }, -5},
        // The kernel refuses: the torus and prism report its code, the
        // block does not.
        {"prism of two sides", [&] { const double r = 1, h = 1; const int n = 2; zy_tag_t b = 7; zy6505(o, &r, &h, &n, up, &b); return b; }, KN_ERR_bad_parameter},
        {"torus tube wider than the ring", [&] { const double r[2] = {1, 2}; zy_tag_t b = 7; zy6503(o, r, up, &b); return b; }, KN_ERR_degenerate},
        {"block of length 0", [&] { const double s[3] = {1, 0, 1}; zy_tag_t b = 7; zy6500(o, s, nullptr, &b); return b; }, 0},
        {"null body address", [&] { const double d = 1; zy6501(o, &d, nullptr); return zy_tag_t(0); }, 1105006},
    };
    for (const Case& c : cases) {
        HOST_TEST_set_last_solid_status(99);
        EXPECT_EQ(NULL_TAG, c.call()) << c.what;
        EXPECT_EQ(c.status, SOLID_ask_last_status()) << c.what;
    }
    EXPECT_EQ(0, body_count());
}

TEST_F(LegacySolidTest, AHostFailureLeavesItsCodeInTheLastStatus) {
    auto zy6503 = ZY_LEGACY_ROUTINE(zy6503);
    const double o[3] = {0, 0, 0}, up[3] = {0, 0, 1}, r[2] = {3, 1};
    HOST_TEST_fail_service("ziviv", 4242);
    zy_tag_t body = 7;
    zy6503(o, r, up, &body);
    HOST_TEST_clear_faults();
    EXPECT_EQ(NULL_TAG, body);
    EXPECT_EQ(4242, SOLID_ask_last_status());
}

TEST_F(LegacySolidTest, ExtrusionsRunFromZeroToTheSignedDistance) {
    auto zy6507 = ZY_LEGACY_ROUTINE(zy6507);
    auto zy6540 = ZY_LEGACY_ROUTINE(zy6540);
    ASSERT_TRUE(zy6507 && zy6540);
    const std::vector<zy_tag_t> square = polygon({0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0});
    const int n = static_cast<int>(square.size());
    const double up[3] = {0, 0, 3};  // not of unit length
    for (double d : {10.0, -10.0}) {
        zy_tag_t body = NULL_TAG;
        zy6507(square.data(), &n, &d, up, &body);
        ASSERT_NE(NULL_TAG, body) << d;
        EXPECT_EQ(0, SOLID_ask_last_status());
        EXPECT_NEAR(40, volume_of(body), 1e-6);
        double b[6] = {};
        int status = -1;
        zy6540(&body, &status, b);
        EXPECT_EQ(0, status);
        EXPECT_NEAR(std::min(0.0, d), b[2], 1e-6);
        EXPECT_NEAR(std::max(0.0, d), b[5], 1e-6);
    }
    // Bad counts and curves: the status, no body.
    zy_tag_t point = NULL_TAG;
    const double at[3] = {5, 5, 5};
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    struct Case {
        std::vector<zy_tag_t> curves;
        int count;
        int status;
    } cases[] = {{square, -1, -4}, {{point}, 1, -3}, {square, 0, 0}};
    const int bodies = body_count();
    for (const Case& c : cases) {
        const double d = 5;
        zy_tag_t body = 7;
        zy6507(c.curves.data(), &c.count, &d, up, &body);
        EXPECT_EQ(NULL_TAG, body) << c.count;
        if (c.status) {
            EXPECT_EQ(c.status, SOLID_ask_last_status());
        }
    }
    EXPECT_EQ(bodies, body_count());
}

TEST_F(LegacySolidTest, ACurveOfAnotherPartEndsASweepSilently) {
    auto zy6507 = ZY_LEGACY_ROUTINE(zy6507);
    auto zy6508 = ZY_LEGACY_ROUTINE(zy6508);
    const zy_tag_t work = ZY_ASSEM_ask_work_part();
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    const zy_tag_t foreign = line(0, 0, 0, 0, 5, 0);
    ASSERT_EQ(0, ZY_PART_set_display_part(work));
    ASSERT_EQ(work, ZY_ASSEM_ask_work_part());
    std::vector<zy_tag_t> curves = polygon({0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0});
    curves.back() = foreign;
    const int n = 4;
    const double d = 5, up[3] = {0, 0, 1}, p[3] = {-5, 0, 0}, axis[3] = {0, 1, 0}, deg = 90;
    const int bodies = body_count();
    zy_tag_t body = 7;
    zy6507(curves.data(), &n, &d, up, &body);
    EXPECT_EQ(NULL_TAG, body);
    EXPECT_EQ(0, SOLID_ask_last_status());
    body = 7;
    zy6508(curves.data(), &n, p, &deg, axis, &body);
    EXPECT_EQ(NULL_TAG, body);
    EXPECT_EQ(0, SOLID_ask_last_status());
    EXPECT_EQ(bodies, body_count());
}

TEST_F(LegacySolidTest, ASquareTurnedAFullCircleHasPappussVolume) {
    auto zy6508 = ZY_LEGACY_ROUTINE(zy6508);
    ASSERT_NE(nullptr, zy6508);
    // A unit square from radius 1 to 2 in the XZ plane: its centre at 1.5.
    const std::vector<zy_tag_t> square = polygon({1, 0, 0, 2, 0, 0, 2, 0, 1, 1, 0, 1});
    const int n = static_cast<int>(square.size());
    const double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, degrees = 360;
    zy_tag_t body = NULL_TAG;
    zy6508(square.data(), &n, p, &degrees, axis, &body);
    ASSERT_NE(NULL_TAG, body);
    EXPECT_EQ(0, SOLID_ask_last_status());
    EXPECT_NEAR(1.0 * 2 * kPi * 1.5, volume_of(body), 1e-6);
    const double half = -180;
    zy6508(square.data(), &n, p, &half, axis, &body);
    ASSERT_NE(NULL_TAG, body);
    EXPECT_NEAR(kPi * 1.5, volume_of(body), 1e-6);
}

TEST_F(LegacySolidTest, MoreThanAFullTurnMakesNothingAndSaysWhy) {
    auto zy6508 = ZY_LEGACY_ROUTINE(zy6508);
    auto zq6560 = ZY_LEGACY_ROUTINE(zq6560);
    const std::vector<zy_tag_t> square = polygon({1, 0, 0, 2, 0, 0, 2, 0, 1, 1, 0, 1});
    const int n = static_cast<int>(square.size());
    const double p[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    const int bodies = body_count();
    for (double degrees : {720.0, -720.0, 360.001}) {
        zy_tag_t body = 7;
        zy6508(square.data(), &n, p, &degrees, axis, &body);
        EXPECT_EQ(NULL_TAG, body) << degrees;
        EXPECT_EQ(FEAT_ERR_bad_size, SOLID_ask_last_status()) << degrees;
        char message[133] = "";
        EXPECT_EQ(0, zq6560(message));
        EXPECT_STREQ("A size of the feature is zero or negative", message) << degrees;
    }
    EXPECT_EQ(bodies, body_count());
}

// --- Inquiries --------------------------------------------------------------------

TEST_F(LegacySolidTest, ABlocksBoxAndSixFaces) {
    auto zy6540 = ZY_LEGACY_ROUTINE(zy6540);
    auto zy6546 = ZY_LEGACY_ROUTINE(zy6546);
    const zy_tag_t body = box(1, 2, 3, 4, 5, 6);
    double b[6];
    int status = -1, count = -1;
    zy6540(&body, &status, b);
    EXPECT_EQ(0, status);
    const double want[6] = {1, 2, 3, 5, 7, 9};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], b[i], 1e-9) << i;
    zy6546(&body, &status, &count);
    EXPECT_EQ(0, status);
    EXPECT_EQ(6, count);
    // Not a body: a curve, a face of the body.
    const zy_tag_t not_bodies[] = {line(0, 0, 0, 1, 0, 0), faces(body).at(0)};
    for (zy_tag_t t : not_bodies) {
        zy6540(&t, &status, b);
        EXPECT_EQ(kNotBody, status);
        EXPECT_EQ(0, b[3]);
        zy6546(&t, &status, &count);
        EXPECT_EQ(kNotBody, status);
        EXPECT_EQ(0, count);
    }
}

TEST_F(LegacySolidTest, PointsInsideOutsideAndOnTheBoundary) {
    auto zy6541 = ZY_LEGACY_ROUTINE(zy6541);
    const zy_tag_t body = box(0, 0, 0, 10, 10, 10);
    struct Case {
        double p[3];
        int where;
    } cases[] = {{{5, 5, 5}, 1}, {{15, 5, 5}, 2}, {{10, 5, 5}, 3}, {{0, 0, 0}, 3}};
    for (const Case& c : cases) {
        int status = -1, where = -1;
        zy6541(c.p, &body, &status, &where);
        EXPECT_EQ(0, status);
        EXPECT_EQ(c.where, where) << c.p[0];
    }
    int status = -1, where = -1;
    const zy_tag_t curve = line(0, 0, 0, 1, 0, 0);
    zy6541(cases[0].p, &curve, &status, &where);
    EXPECT_EQ(kNotBody, status);
    EXPECT_EQ(0, where);
}

TEST_F(LegacySolidTest, ChecksFindADamagedBody) {
    auto zy6542 = ZY_LEGACY_ROUTINE(zy6542);
    const zy_tag_t good = box(0, 0, 0, 1, 1, 1), bad = box(5, 0, 0, 1, 1, 1);
    ASSERT_EQ(0, HOST_TEST_reverse_body_face(bad, 0));
    const zy_tag_t bodies[2] = {good, bad};
    int results[2] = {0, 0}, status = -1;
    const int two = 2, zero = 0;
    zy6542(bodies, &two, &status, results);
    EXPECT_EQ(0, status);
    EXPECT_EQ(1, results[0]);
    EXPECT_EQ(2, results[1]);
    zy6542(bodies, &zero, &status, results);
    EXPECT_EQ(kCount, status);
    // The kernel-interface options are back as they were.
    int v10 = -1, v12 = -1;
    KI_ouintp(10, &v10, nullptr);
    KI_ouintp(12, &v12, nullptr);
    EXPECT_EQ(0, v10);
    EXPECT_EQ(0, v12);
}

TEST_F(LegacySolidTest, MassPropertiesAreTheModellingExportsAndClampTheAccuracy) {
    auto zy6543 = ZY_LEGACY_ROUTINE(zy6543);
    auto zy6548 = ZY_LEGACY_ROUTINE(zy6548);
    const zy_tag_t body = box(1, 0, 0, 2, 3, 4);
    const double density = 2.0;
    const int grams = 3;
    int status = -1;
    zy6548(&body, &density, &grams, &status);
    ASSERT_EQ(0, status);
    double want[47], stats[13];
    zy_tag_t bodies[1] = {body};
    double accuracy_values[11] = {0.99};
    ASSERT_EQ(0, ZY_MODL_ask_mass_props_3d(bodies, 1, 1, grams, density, 1, accuracy_values, want, stats));
    const int saved_units = pxdens.units;
    struct Case {
        double accuracy;
        double stored;
    } cases[] = {{-1, 0.0}, {3.5, 1.0}};
    for (const Case& c : cases) {
        double props[47];
        ZY_LEGACY_mass_statistics_t s{};
        zy6543(&body, &c.accuracy, &status, &grams, props, &s);
        ASSERT_EQ(0, status);
        for (int i = 0; i < 47; ++i) EXPECT_NEAR(want[i], props[i], 1e-9 * (1 + std::fabs(want[i]))) << i;
        EXPECT_NEAR(48.0, props[2], 1e-9);  // 24 of volume at 2
        EXPECT_EQ(c.stored, pxdens.accuracy);
        EXPECT_EQ(1, s.counts[0]);
        EXPECT_EQ(grams, s.counts[1]);
        EXPECT_EQ(6, s.counts[2]);
        EXPECT_EQ(saved_units, pxdens.units);
    }
    double props[47];
    ZY_LEGACY_mass_statistics_t s{};
    const double a = 1;
    for (int units : {0, 5}) {
        zy6543(&body, &a, &status, &units, props, &s);
        EXPECT_EQ(kUnits, status);
    }
    // A body without a density of its own: the default (7.83 g/cm3) in the
    // units asked.
    const zy_tag_t plain = box(10, 0, 0, 1, 1, 1);
    const int kg = 4;
    zy6543(&plain, &a, &status, &kg, props, &s);
    ASSERT_EQ(0, status);
    EXPECT_NEAR(7830.0, props[46], 1e-9);
    const zy_tag_t curve = line(0, 0, 0, 1, 0, 0);
    zy6543(&curve, &a, &status, &grams, props, &s);
    EXPECT_EQ(kNotBody, status);
    EXPECT_EQ(saved_units, pxdens.units);
}

TEST_F(LegacySolidTest, InterferenceOverlappingTouchingApart) {
    auto zy6544 = ZY_LEGACY_ROUTINE(zy6544);
    const zy_tag_t target = box(0, 0, 0, 10, 10, 10);
    const zy_tag_t tools[3] = {box(5, 5, 5, 10, 10, 10), box(10, 0, 0, 5, 5, 5), box(30, 0, 0, 5, 5, 5)};
    const int bodies = body_count();
    int results[3] = {0, 0, 0}, status = -1;
    const int three = 3, zero = 0;
    zy6544(&target, tools, &three, &status, results);
    EXPECT_EQ(0, status);
    EXPECT_EQ(1, results[0]);
    EXPECT_EQ(3, results[1]);
    EXPECT_EQ(2, results[2]);
    EXPECT_EQ(bodies, body_count());  // the shared volume's bodies went again
    zy6544(&target, tools, &zero, &status, results);
    EXPECT_EQ(kCount, status);
    const zy_tag_t curve = line(0, 0, 0, 1, 0, 0);
    const zy_tag_t mixed[2] = {tools[0], curve};
    const int two = 2;
    zy6544(&target, mixed, &two, &status, results);
    EXPECT_EQ(kNotBody, status);
    EXPECT_EQ(bodies, body_count());
}

TEST_F(LegacySolidTest, ARayThroughTwoBlocks) {
    auto zy6545 = ZY_LEGACY_ROUTINE(zy6545);
    const zy_tag_t bodies[2] = {box(0, 0, 0, 10, 10, 10), box(20, 0, 0, 10, 10, 10)};
    const int two = 2;
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, shift[3] = {0, 0, 0};
    const double origin[3] = {-5, 5, 5}, along[3] = {1, 0, 0};
    // Capacity 1: every face crossed is counted, the nearest returned.
    {
        const int one = 1;
        int status = -1, count = -1, hit = -1;
        double p[3], n[3];
        zy6545(bodies, &two, rows, shift, &one, origin, along, &status, &count, p, n, &hit);
        EXPECT_EQ(0, status);
        EXPECT_EQ(4, count);
        EXPECT_EQ(1, hit);
        EXPECT_NEAR(0, p[0], 1e-9);
        EXPECT_NEAR(-1, n[0], 1e-9);  // against the ray
    }
    const int cap = 8;
    int status = -1, count = -1, hits[8];
    double p[24], n[24];
    zy6545(bodies, &two, rows, shift, &cap, origin, along, &status, &count, p, n, hits);
    ASSERT_EQ(0, status);
    ASSERT_EQ(4, count);
    const double xs[4] = {0, 10, 20, 30}, nx[4] = {-1, 1, -1, 1};
    const int which[4] = {1, 1, 2, 2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(xs[k], p[3 * k], 1e-9) << k;
        EXPECT_NEAR(nx[k], n[3 * k], 1e-9) << k;
        EXPECT_EQ(which[k], hits[k]) << k;
    }
    EXPECT_EQ(0, hits[4]);
    // A transformation moves the bodies: shifted 100 along Y, the ray misses.
    const double far[3] = {0, 100, 0};
    zy6545(bodies, &two, rows, far, &cap, origin, along, &status, &count, p, n, hits);
    EXPECT_EQ(0, status);
    EXPECT_EQ(0, count);
    // Counts and bodies.
    const int zero = 0;
    zy6545(bodies, &zero, rows, shift, &cap, origin, along, &status, &count, p, n, hits);
    EXPECT_EQ(kCount, status);
    zy6545(bodies, &two, rows, shift, &zero, origin, along, &status, &count, p, n, hits);
    EXPECT_EQ(kCount, status);
    const zy_tag_t mixed[2] = {bodies[0], line(0, 0, 0, 1, 0, 0)};
    zy6545(mixed, &two, rows, shift, &cap, origin, along, &status, &count, p, n, hits);
    EXPECT_EQ(kNotBody, status);
    // A host failure on the way: 875310, and nothing of the layer left.
    HOST_TEST_fail_service_after("ziviv", 3, 4242);
    zy6545(bodies, &two, rows, shift, &cap, origin, along, &status, &count, p, n, hits);
    HOST_TEST_clear_faults();
    EXPECT_EQ(875310, status);
    EXPECT_EQ(0, KI_ask_live_entities());
    // A kernel failure is its code.
    HOST_TEST_fail_service("rayfir", 4242);
    zy6545(bodies, &two, rows, shift, &cap, origin, along, &status, &count, p, n, hits);
    HOST_TEST_clear_faults();
    EXPECT_EQ(4242, status);
    EXPECT_EQ(0, KI_ask_live_entities());
}

TEST_F(LegacySolidTest, NoFailurePathLeavesAListOrABody) {
    auto zy6507 = ZY_LEGACY_ROUTINE(zy6507);
    auto zy6508 = ZY_LEGACY_ROUTINE(zy6508);
    auto zy6541 = ZY_LEGACY_ROUTINE(zy6541);
    auto zy6542 = ZY_LEGACY_ROUTINE(zy6542);
    auto zy6543 = ZY_LEGACY_ROUTINE(zy6543);
    auto zy6544 = ZY_LEGACY_ROUTINE(zy6544);
    auto zy6545 = ZY_LEGACY_ROUTINE(zy6545);
    auto zy6546 = ZY_LEGACY_ROUTINE(zy6546);
    const zy_tag_t a = box(0, 0, 0, 10, 10, 10), b = box(5, 5, 5, 10, 10, 10);
    const zy_tag_t pair[2] = {a, b};
    const std::vector<zy_tag_t> square = polygon({20, 0, 0, 22, 0, 0, 22, 0, 2, 20, 0, 2});
    const int n = 4, one = 1, two = 2, cap = 4, grams = 3;
    const double up[3] = {0, 0, 1}, d = 5, deg = 90, zero3[3] = {0, 0, 0}, acc = 1;
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, origin[3] = {-5, 7, 7}, along[3] = {1, 0, 0};
    const int bodies = body_count();
    // Each failure of the services the routines call, one call after
    // another: whatever the routine made goes again.
    for (const char* service : {"ziviv", "ki_add"}) {
        for (int after = 0; after < 12; ++after) {
            int s = 0, w = 0, r[2], hits[4];
            double p[12], nn[12], props[47];
            ZY_LEGACY_mass_statistics_t st;
            zy_tag_t made = NULL_TAG;
            std::vector<std::function<void()>> calls = {
                [&] { zy6507(square.data(), &n, &d, up, &made); },
                [&] { zy6508(square.data(), &n, zero3, &deg, up, &made); },
                [&] { zy6541(origin, &a, &s, &w); },
                [&] { zy6542(pair, &two, &s, r); },
                [&] { zy6543(&a, &acc, &s, &grams, props, &st); },
                [&] { zy6544(&a, &b, &one, &s, r); },
                [&] { zy6545(pair, &two, rows, zero3, &cap, origin, along, &s, &w, p, nn, hits); },
                [&] { zy6546(&a, &s, &w); },
            };
            for (size_t i = 0; i < calls.size(); ++i) {
                HOST_TEST_fail_service_after(service, after, 4242);
                calls[i]();
                HOST_TEST_clear_faults();
                EXPECT_EQ(0, KI_ask_live_entities()) << service << " after " << after << ", call " << i;
            }
        }
    }
    // The interference bodies went on every way, failures included: only
    // the sweeps that succeeded added bodies.
    int swept = 0;
    zy_tag_t o = NULL_TAG;
    while (ZY_OBJ_cycle_objs_in_part(ZY_ASSEM_ask_work_part(), 70, &o) == 0 && o != NULL_TAG)
        if (FEAT_ask_creator(o) && o != a && o != b) ++swept;
    EXPECT_EQ(bodies + swept, body_count());
}

// --- Densities ----------------------------------------------------------------------

TEST_F(LegacySolidTest, DefaultDensityInEveryUnit) {
    auto zy6549 = ZY_LEGACY_ROUTINE(zy6549);
    auto zy6550 = ZY_LEGACY_ROUTINE(zy6550);
    const double two = 2.0;
    const int grams = 3;
    int status = -1;
    zy6550(&two, &grams, &status);
    ASSERT_EQ(0, status);
    struct Case {
        int units;
        double want;
    } cases[] = {{4, 2000.0}, {1, 2000 * 3.6127298196871995e-05}, {3, 2.0}, {2, 2000 * 0.06242797128419483}};
    for (const Case& c : cases) {
        double d = -1;
        zy6549(&c.units, &status, &d);
        EXPECT_EQ(0, status);
        EXPECT_NEAR(c.want, d, 1e-12 * c.want) << c.units;
    }
    for (int units : {0, 5}) {
        double d = -1;
        zy6549(&units, &status, &d);
        EXPECT_EQ(kUnits, status);
        EXPECT_EQ(0.0, d);
        zy6550(&two, &units, &status);
        EXPECT_EQ(kUnits, status);
    }
    // Not a density: refused, the default stays.
    for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        zy6550(&bad, &grams, &status);
        EXPECT_EQ(1, status) << bad;
    }
    double d = -1;
    const int kg = 4;
    zy6549(&kg, &status, &d);
    EXPECT_NEAR(2000.0, d, 1e-9);
}

TEST_F(LegacySolidTest, BodyDensities) {
    auto zy6547 = ZY_LEGACY_ROUTINE(zy6547);
    auto zy6548 = ZY_LEGACY_ROUTINE(zy6548);
    const zy_tag_t body = box(0, 0, 0, 1, 1, 1);
    const int grams = 3, kg = 4;
    int status = -1;
    double d = -1;
    // No density of its own: the default (7.83 g/cm3).
    zy6547(&body, &kg, &status, &d);
    EXPECT_EQ(0, status);
    EXPECT_NEAR(7830.0, d, 1e-9);
    const double two = 2.0;
    zy6548(&body, &two, &grams, &status);
    EXPECT_EQ(0, status);
    zy6547(&body, &kg, &status, &d);
    EXPECT_NEAR(2000.0, d, 1e-9);
    double module = 0;
    ASSERT_EQ(0, ZY_MODL_ask_body_density(body, kg, &module));
    EXPECT_NEAR(2000.0, module, 1e-9);
    for (double bad : {0.0, -2.0, double(NAN)}) {
        zy6548(&body, &bad, &grams, &status);
        EXPECT_EQ(1, status);
    }
    zy6547(&body, &kg, &status, &d);
    EXPECT_NEAR(2000.0, d, 1e-9);
    for (int units : {0, 5}) {
        zy6547(&body, &units, &status, &d);
        EXPECT_EQ(kUnits, status);
        EXPECT_EQ(0.0, d);
        zy6548(&body, &two, &units, &status);
        EXPECT_EQ(kUnits, status);
    }
    const zy_tag_t curve = line(0, 0, 0, 1, 0, 0);
    zy6547(&curve, &kg, &status, &d);
    EXPECT_EQ(kNotBody, status);
    zy6548(&curve, &two, &kg, &status);
    EXPECT_EQ(kNotBody, status);
}

// --- Occurrences -----------------------------------------------------------------------

class LegacySolidAssemblyTest : public LeafAssemblyTest {};

TEST_F(LegacySolidAssemblyTest, OccurrencesAreAskedWhereTheySit) {
    auto zy6541 = ZY_LEGACY_ROUTINE(zy6541);
    auto zy6548 = ZY_LEGACY_ROUTINE(zy6548);
    auto zy6545 = ZY_LEGACY_ROUTINE(zy6545);
    // occ_[1] sits at x = 15 to 25.
    struct Case {
        double p[3];
        int where;
    } cases[] = {{{20, 5, 5}, 1}, {{5, 5, 5}, 2}, {{25, 5, 5}, 3}};
    for (const Case& c : cases) {
        int status = -1, where = -1;
        zy6541(c.p, &occ_[1], &status, &where);
        EXPECT_EQ(0, status);
        EXPECT_EQ(c.where, where) << c.p[0];
    }
    // A ray through the two occurrences.
    const int two = 2, cap = 4;
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, shift[3] = {0, 0, 0};
    const double origin[3] = {-5, 5, 5}, along[3] = {1, 0, 0};
    int status = -1, count = -1, hits[4];
    double p[12], n[12];
    zy6545(occ_, &two, rows, shift, &cap, origin, along, &status, &count, p, n, hits);
    EXPECT_EQ(0, status);
    EXPECT_EQ(4, count);
    const double xs[4] = {0, 10, 15, 25};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(xs[k], p[3 * k], 1e-9) << k;
        EXPECT_NEAR(k % 2 ? 1 : -1, n[3 * k], 1e-9) << k;
    }
    // The density of an occurrence: refused but at the earliest level,
    // which sets it on the body.
    const double d = 2.0;
    const int grams = 3;
    zy6548(&occ_[1], &d, &grams, &status);
    EXPECT_EQ(zytest::underscored_names() ? 0 : 660018, status);
}

}  // namespace zyt_legacy_solid_test
