// Weights: mass properties computed by the kernel, record arithmetic, the
// record check, assertions, limits and settings, and assemblies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "feature_fixture.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_weight.h"

namespace zyt_weight_test {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSteel = 7830e-9;  // kg/mm^3, the default density

// A valid calculated record: every state 1.
ZY_WEIGHT_props_t calculated() {
    ZY_WEIGHT_props_t p{};
    p.units = ZY_WEIGHT_kg_mm;
    p.cache_state = 1;
    p.accuracy = 1.0;
    p.density_state = p.volume_state = p.mass_state = p.area_state = p.centre_state = p.inertia_state = 1;
    return p;
}

// A valid asserted record: density derived, volume and mass asserted.
ZY_WEIGHT_props_t asserted(double mass) {
    ZY_WEIGHT_props_t p = calculated();
    p.cache_state = 2;
    p.density_state = 6;
    p.volume_state = p.mass_state = p.area_state = p.centre_state = p.inertia_state = 2;
    p.mass = mass;
    p.volume = 1000;
    p.density = mass / 1000;
    return p;
}

class WeightTest : public FeaturePartTest {
protected:
    zy_tag_t solid_block(double x, double l, double w, double h) {
        char ls[32], ws[32], hs[32];
        std::snprintf(ls, sizeof ls, "%g", l);
        std::snprintf(ws, sizeof ws, "%g", w);
        std::snprintf(hs, sizeof hs, "%g", h);
        return body_of(block(ls, ws, hs, x, 0, 0));
    }
    ZY_WEIGHT_props_t solid(zy_tag_t body, double accuracy = 1.0, ZY_WEIGHT_units_type_t u = ZY_WEIGHT_kg_mm) {
        ZY_WEIGHT_props_t p{};
        EXPECT_EQ(0, ZY_WEIGHT_estab_solid_props(body, accuracy, u, &p));
        return p;
    }
};

TEST_F(WeightTest, KnownValuesOfABlockACylinderAndASphere) {
    ZY_WEIGHT_props_t b = solid(solid_block(0, 100, 50, 20));
    const double mb = kSteel * 100000;
    EXPECT_EQ(1, b.cache_state);
    EXPECT_NEAR(100000, b.volume, 1e-6);
    EXPECT_NEAR(16000, b.area, 1e-6);
    EXPECT_NEAR(0.783, b.mass, 1e-9);
    EXPECT_NEAR(kSteel, b.density, 1e-15);
    EXPECT_NEAR(50, b.centre_of_mass[0], 1e-9);
    EXPECT_NEAR(25, b.centre_of_mass[1], 1e-9);
    EXPECT_NEAR(10, b.centre_of_mass[2], 1e-9);
    EXPECT_NEAR(mb / 12 * (2500 + 400), b.inertia[0], 1e-6);
    EXPECT_NEAR(mb / 12 * (10000 + 400), b.inertia[1], 1e-6);
    EXPECT_NEAR(mb / 12 * (10000 + 2500), b.inertia[2], 1e-6);
    for (int i = 3; i < 6; ++i) EXPECT_NEAR(0, b.inertia[i], 1e-6);
    EXPECT_EQ(0, b.volume_error);

    double origin[3] = {200, 0, 0}, dir[3] = {0, 0, 1};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("40"), const_cast<char*>("20"), dir, &f));
    ZY_WEIGHT_props_t c = solid(body_of(f));
    const double vc = kPi * 100 * 40, mc = kSteel * vc;
    EXPECT_NEAR(vc, c.volume, 1e-6 * vc);
    EXPECT_NEAR(2 * kPi * 10 * 40 + 2 * kPi * 100, c.area, 1e-6 * c.area);
    EXPECT_NEAR(200, c.centre_of_mass[0], 1e-6);
    EXPECT_NEAR(20, c.centre_of_mass[2], 1e-6);
    EXPECT_NEAR(mc * 100 / 2, c.inertia[2], 1e-6 * c.inertia[2]);
    EXPECT_NEAR(mc * (3 * 100 + 1600) / 12, c.inertia[0], 1e-6 * c.inertia[0]);

    double centre[3] = {0, 300, 0};
    ASSERT_EQ(0, ZY_MODL_create_sphere1(ZY_SIGN_NONE, centre, const_cast<char*>("20"), &f));
    zy_tag_t sphere = body_of(f);
    ZY_WEIGHT_props_t s = solid(sphere);
    const double vs = 4.0 / 3 * kPi * 1000, ms = kSteel * vs;
    EXPECT_NEAR(vs, s.volume, 1e-6 * vs);
    EXPECT_NEAR(4 * kPi * 100, s.area, 1e-6 * s.area);
    EXPECT_NEAR(300, s.centre_of_mass[1], 1e-6);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(0.4 * ms * 100, s.inertia[i], 1e-6 * s.inertia[i]);

    // At 0.99 the kernel integrates adaptively and reports its error.
    ZY_WEIGHT_props_t a = solid(sphere, 0.99);
    EXPECT_NEAR(0.99, a.accuracy, 1e-12);
    EXPECT_NEAR(vs, a.volume, 0.01 * vs);
    EXPECT_GE(a.volume_error, 0);
    EXPECT_LE(a.volume_error, 0.01 * vs);
    EXPECT_NEAR(a.mass_error, a.volume_error * a.density, 1e-12);

    // The body's own density is used.
    zy_tag_t light = solid_block(500, 10, 10, 10);
    ASSERT_EQ(0, ZY_MODL_set_body_density(light, 3, 1.0));  // g/cm^3
    EXPECT_NEAR(1e-3, solid(light).mass, 1e-12);
}

TEST_F(WeightTest, TwoBlocksAgainstTheirUnionAndThePart) {
    ZY_WEIGHT_props_t two[2] = {solid(solid_block(0, 10, 10, 10)), solid(solid_block(10, 20, 10, 10))};
    ZY_WEIGHT_props_t sum{};
    ASSERT_EQ(0, ZY_WEIGHT_sum_props(2, two, &sum));
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("union.prt").c_str(), ZY_PART_METRIC, &other));
    ZY_WEIGHT_props_t one = solid(solid_block(0, 30, 10, 10));
    EXPECT_EQ(1, sum.cache_state);
    EXPECT_NEAR(one.mass, sum.mass, 1e-12);
    EXPECT_NEAR(one.volume, sum.volume, 1e-9);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(one.centre_of_mass[i], sum.centre_of_mass[i], 1e-9);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(one.inertia[i], sum.inertia[i], 1e-9) << i;
    // Area is summed as given (the shared face counts twice).
    EXPECT_NEAR(one.area + 200, sum.area, 1e-9);

    // The part's properties are its bodies', summed the same way.
    ZY_WEIGHT_props_t part{};
    ZY_WEIGHT_exceptions_t ex;
    ASSERT_EQ(0, ZY_WEIGHT_init_exceptions(&ex));
    ASSERT_EQ(0, ZY_WEIGHT_estab_part_props(part_, 1.0, 1, ZY_WEIGHT_kg_mm, &part, &ex));
    EXPECT_EQ(0, ex.count);
    EXPECT_NEAR(sum.mass, part.mass, 1e-12);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(sum.inertia[i], part.inertia[i], 1e-9);
    ASSERT_EQ(0, ZY_WEIGHT_free_exceptions(&ex));
    // Option on: the part keeps them.
    ZY_WEIGHT_props_t kept{};
    ASSERT_EQ(0, ZY_WEIGHT_ask_props(part_, ZY_WEIGHT_kg_mm, &kept));
    EXPECT_EQ(1, kept.cache_state);
    EXPECT_NEAR(part.mass, kept.mass, 1e-15);
}

TEST_F(WeightTest, ATurnMovesTheCentreAndTurnsTheTensor) {
    ZY_WEIGHT_props_t p = solid(solid_block(0, 100, 50, 20));
    p.inertia[3] = 7, p.inertia[4] = 5, p.inertia[5] = 3;  // products to follow
    const double turn[16] = {0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};  // 90 degrees about z, moved
    ZY_WEIGHT_props_t t{};
    ASSERT_EQ(0, ZY_WEIGHT_transform_props(turn, &p, &t));
    EXPECT_NEAR(-25 + 1, t.centre_of_mass[0], 1e-9);
    EXPECT_NEAR(50 + 2, t.centre_of_mass[1], 1e-9);
    EXPECT_NEAR(10 + 3, t.centre_of_mass[2], 1e-9);
    // R I R^T: Ixx and Iyy swap, Ixy changes sign, Ixz -> -Iyz... as the algebra says.
    EXPECT_NEAR(p.inertia[1], t.inertia[0], 1e-9);
    EXPECT_NEAR(p.inertia[0], t.inertia[1], 1e-9);
    EXPECT_NEAR(p.inertia[2], t.inertia[2], 1e-9);
    EXPECT_NEAR(-p.inertia[3], t.inertia[3], 1e-9);
    EXPECT_NEAR(-p.inertia[5], t.inertia[4], 1e-9);
    EXPECT_NEAR(p.inertia[4], t.inertia[5], 1e-9);
    EXPECT_EQ(p.mass, t.mass);

    const double shifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    const double nan[16] = {NAN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(1105004, ZY_WEIGHT_transform_props(shifted, &p, &t));
    EXPECT_EQ(1105004, ZY_WEIGHT_transform_props(nan, &p, &t));
}

TEST_F(WeightTest, UnitConversionRoundTrip) {
    ZY_WEIGHT_props_t p = solid(solid_block(0, 100, 50, 20));
    ZY_WEIGHT_props_t lb{}, back{};
    ASSERT_EQ(0, ZY_WEIGHT_convert_prop_units(&p, ZY_WEIGHT_lb_in, &lb));
    EXPECT_EQ(ZY_WEIGHT_lb_in, lb.units);
    EXPECT_NEAR(0.783 / 0.45359237, lb.mass, 1e-12);
    EXPECT_NEAR(100000 / (25.4 * 25.4 * 25.4), lb.volume, 1e-9);
    EXPECT_NEAR(50 / 25.4, lb.centre_of_mass[0], 1e-12);
    ZY_WEIGHT_props_t m{};
    ASSERT_EQ(0, ZY_WEIGHT_convert_prop_units(&p, ZY_WEIGHT_kg_m, &m));
    EXPECT_NEAR(7830, m.density, 1e-9);
    ASSERT_EQ(0, ZY_WEIGHT_convert_prop_units(&lb, ZY_WEIGHT_kg_mm, &back));
    const double* a[] = {&p.mass, &p.volume, &p.area, &p.density, &p.centre_of_mass[1], &p.inertia[2]};
    const double* b[] = {&back.mass, &back.volume, &back.area, &back.density, &back.centre_of_mass[1], &back.inertia[2]};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(*a[i], *b[i], 1e-9 * std::fabs(*a[i])) << i;
    ZY_WEIGHT_props_t copy{};
    ASSERT_EQ(0, ZY_WEIGHT_copy_props(&p, &copy));
    EXPECT_EQ(0, std::memcmp(&p, &copy, sizeof p));
    // Summing two systems is refused.
    ZY_WEIGHT_props_t mixed[2] = {p, lb};
    EXPECT_EQ(1860001, ZY_WEIGHT_sum_props(2, mixed, &copy));
    EXPECT_EQ(1105004, ZY_WEIGHT_sum_props(0, mixed, &copy));
}

struct WeightCheckCase {
    const char* what;
    void (*edit)(ZY_WEIGHT_props_t*);
    int want;      // from ZY_WEIGHT_copy_props (cache state 4 allowed)
    int want_part; // from ZY_WEIGHT_assert_part_props
};

const WeightCheckCase kWeightChecks[] = {
    {"calculated", [](ZY_WEIGHT_props_t*) {}, 0, 1860002},
    {"accuracy 0.95", [](ZY_WEIGHT_props_t* p) { p->accuracy = 0.95; }, 1860005, 1860005},
    {"accuracy NaN", [](ZY_WEIGHT_props_t* p) { p->accuracy = NAN; }, 1860005, 1860005},
    {"accuracy 0.999", [](ZY_WEIGHT_props_t* p) { p->accuracy = 0.999; }, 0, 1860002},
    {"accuracy 1 - 5e-11", [](ZY_WEIGHT_props_t* p) { p->accuracy = 0.99999999995; }, 0, 1860002},
    {"cache state 3", [](ZY_WEIGHT_props_t* p) { p->cache_state = 3; }, 1860006, 1860006},
    {"cache state 0", [](ZY_WEIGHT_props_t* p) { p->cache_state = 0, p->area_state = 4; }, 0, 1860002},
    {"mass unknown", [](ZY_WEIGHT_props_t* p) { p->mass_state = 3; }, 1860007, 1860007},
    {"area derived", [](ZY_WEIGHT_props_t* p) { p->area_state = 6; }, 1860010, 1860010},
    {"centre derived", [](ZY_WEIGHT_props_t* p) { p->centre_state = 6; }, 1860011, 1860011},
    {"inertia derived", [](ZY_WEIGHT_props_t* p) { p->inertia_state = 6; }, 1860012, 1860012},
    {"calculated, mass 2", [](ZY_WEIGHT_props_t* p) { p->mass_state = 2; }, 1860007, 1860007},
    {"calculated, density 2", [](ZY_WEIGHT_props_t* p) { p->density_state = 2; }, 1860008, 1860008},
    {"calculated, volume 2", [](ZY_WEIGHT_props_t* p) { p->volume_state = 2; }, 1860009, 1860009},
    {"calculated, area 2", [](ZY_WEIGHT_props_t* p) { p->area_state = 2; }, 1860010, 1860010},
    {"calculated, centre 2", [](ZY_WEIGHT_props_t* p) { p->centre_state = 2; }, 1860011, 1860011},
    {"calculated, inertia 2", [](ZY_WEIGHT_props_t* p) { p->inertia_state = 2; }, 1860012, 1860012},
    {"asserted, mass derived", [](ZY_WEIGHT_props_t* p) { *p = asserted(1); p->density_state = 2, p->mass_state = 6; }, 0, 0},
    {"asserted, mass only", [](ZY_WEIGHT_props_t* p) { *p = asserted(1); p->volume_state = p->density_state = 3; }, 0, 0},
    {"asserted, density unknown", [](ZY_WEIGHT_props_t* p) { *p = asserted(1); p->density_state = 3; }, 1860013, 1860013},
    {"asserted, two derived", [](ZY_WEIGHT_props_t* p) { *p = asserted(1); p->volume_state = 6; }, 1860013, 1860013},
    {"asserted, area 1", [](ZY_WEIGHT_props_t* p) { *p = asserted(1); p->area_state = 1; }, 1860010, 1860010},
    {"asserted, centre 1", [](ZY_WEIGHT_props_t* p) { *p = asserted(1); p->centre_state = 1; }, 1860011, 1860011},
    {"asserted, inertia 1", [](ZY_WEIGHT_props_t* p) { *p = asserted(1); p->inertia_state = 1; }, 1860012, 1860012},
    {"asserted, centre 3 inertia 2", [](ZY_WEIGHT_props_t* p) { *p = asserted(1); p->centre_state = 3; }, 1860012, 1860012},
    {"asserted, all unknown", [](ZY_WEIGHT_props_t* p) { *p = asserted(1); p->area_state = p->centre_state = p->inertia_state = 3; }, 0, 0},
    {"component state 4", [](ZY_WEIGHT_props_t* p) { *p = asserted(1); p->cache_state = 4; }, 0, 1860006},
};

TEST_F(WeightTest, TheRecordCheck) {
    for (const WeightCheckCase& c : kWeightChecks) {
        ZY_WEIGHT_props_t p = calculated(), out{};
        c.edit(&p);
        EXPECT_EQ(c.want, ZY_WEIGHT_copy_props(&p, &out)) << c.what;
        EXPECT_EQ(c.want_part, ZY_WEIGHT_assert_part_props(part_, &p)) << c.what;
    }
    EXPECT_EQ(1860002, ZY_WEIGHT_copy_props(nullptr, nullptr));
}

TEST_F(WeightTest, ArgumentsAreCheckedAndNothingChanges) {
    zy_tag_t body = solid_block(0, 10, 10, 10);
    ZY_WEIGHT_props_t p{}, before{};
    ZY_WEIGHT_exceptions_t ex;
    ASSERT_EQ(0, ZY_WEIGHT_init_exceptions(&ex));
    ASSERT_EQ(0, ZY_WEIGHT_ask_props(part_, ZY_WEIGHT_kg_mm, &before));
    EXPECT_EQ(0, before.cache_state) << "nothing known: all zero";
    EXPECT_EQ(1105005, ZY_WEIGHT_estab_part_props(part_, 0.95, 1, ZY_WEIGHT_kg_mm, &p, &ex));
    EXPECT_EQ(1105005, ZY_WEIGHT_estab_part_props(part_, NAN, 1, ZY_WEIGHT_kg_mm, &p, &ex));
    EXPECT_EQ(1105005, ZY_WEIGHT_estab_solid_props(body, 0.95, ZY_WEIGHT_kg_mm, &p));
    EXPECT_EQ(1105004, ZY_WEIGHT_estab_part_props(body, 1.0, 1, ZY_WEIGHT_kg_mm, &p, &ex)) << "wrong class";
    EXPECT_EQ(1105004, ZY_WEIGHT_estab_part_props(12345, 1.0, 1, ZY_WEIGHT_kg_mm, &p, &ex)) << "foreign";
    EXPECT_EQ(1105004, ZY_WEIGHT_estab_solid_props(part_, 1.0, ZY_WEIGHT_kg_mm, &p));
    EXPECT_EQ(1105004, ZY_WEIGHT_estab_comp_props(part_, 1.0, 1, ZY_WEIGHT_kg_mm, &p, &ex));
    EXPECT_EQ(1105004, ZY_WEIGHT_ask_props(0, ZY_WEIGHT_kg_mm, &p));
    EXPECT_EQ(1105005, ZY_WEIGHT_set_part_min_weight(part_, 0, ZY_WEIGHT_kg_mm));
    EXPECT_EQ(1105005, ZY_WEIGHT_set_part_max_weight(part_, -1, ZY_WEIGHT_kg_mm));
    EXPECT_EQ(1105005, ZY_WEIGHT_set_part_ref_set(part_, nullptr));
    EXPECT_EQ(1105005, ZY_WEIGHT_set_part_ref_set(0, nullptr)) << "the name is checked first";
    EXPECT_EQ(1860004, ZY_WEIGHT_delete_part_assertion(part_));
    ZY_WEIGHT_props_t after{};
    ASSERT_EQ(0, ZY_WEIGHT_ask_props(part_, ZY_WEIGHT_kg_mm, &after));
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof after));
    // A deleted body.
    ASSERT_EQ(0, ZY_OBJ_delete_object(body));
    EXPECT_EQ(1105004, ZY_WEIGHT_estab_solid_props(body, 1.0, ZY_WEIGHT_kg_mm, &p));
    EXPECT_EQ(1105004, ZY_WEIGHT_ask_props(body, ZY_WEIGHT_kg_mm, &p));
    EXPECT_EQ(0, ex.count);
    ASSERT_EQ(0, ZY_WEIGHT_free_exceptions(&ex));
}

TEST_F(WeightTest, AssertionsLimitsAndSettingsSurviveSaveAndReopen) {
    solid_block(0, 100, 50, 20);
    ZY_WEIGHT_props_t mine = asserted(1.0);
    mine.mass_error = 0.5;
    mine.accuracy = 0.99;
    mine.centre_of_mass[0] = 4;
    ASSERT_EQ(0, ZY_WEIGHT_assert_part_props(part_, &mine));
    EXPECT_EQ(0.5, mine.mass_error) << "the caller's record is not changed";
    ASSERT_EQ(0, ZY_WEIGHT_set_part_min_weight(part_, 2.0, ZY_WEIGHT_lb_in));
    ASSERT_EQ(0, ZY_WEIGHT_set_part_max_weight(part_, 3.0, ZY_WEIGHT_kg_mm));
    ASSERT_EQ(0, ZY_WEIGHT_set_part_ref_set(part_, "Entire Part"));
    ASSERT_EQ(0, ZY_WEIGHT_set_part_cset(part_, "HEAVY"));
    ASSERT_NE(NULL_TAG, reopen());

    ZY_WEIGHT_props_t got{};
    ASSERT_EQ(0, ZY_WEIGHT_ask_props(part_, ZY_WEIGHT_kg_mm, &got));
    EXPECT_EQ(2, got.cache_state);
    EXPECT_EQ(1.0, got.mass);
    EXPECT_EQ(0.0, got.mass_error);
    EXPECT_EQ(1.0, got.accuracy);
    EXPECT_EQ(4.0, got.centre_of_mass[0]);
    // Establishing an asserted part answers its assertion.
    ZY_WEIGHT_props_t est{};
    ZY_WEIGHT_exceptions_t ex;
    ASSERT_EQ(0, ZY_WEIGHT_init_exceptions(&ex));
    ASSERT_EQ(0, ZY_WEIGHT_estab_part_props(part_, 1.0, 0, ZY_WEIGHT_g_cm, &est, &ex));
    EXPECT_NEAR(1000.0, est.mass, 1e-9);
    ASSERT_EQ(0, ZY_WEIGHT_free_exceptions(&ex));

    double w = 0;
    uint8_t set = 0;
    ASSERT_EQ(0, ZY_WEIGHT_ask_part_min_weight(part_, ZY_WEIGHT_kg_mm, &w, &set));
    EXPECT_TRUE(set);
    EXPECT_NEAR(2.0 * 0.45359237, w, 1e-12);
    ASSERT_EQ(0, ZY_WEIGHT_ask_part_max_weight(part_, ZY_WEIGHT_lb_ft, &w, &set));
    EXPECT_NEAR(3.0 / 0.45359237, w, 1e-12);
    ASSERT_EQ(0, ZY_WEIGHT_unset_part_min_weight(part_));
    ASSERT_EQ(0, ZY_WEIGHT_ask_part_min_weight(part_, ZY_WEIGHT_kg_mm, &w, &set));
    EXPECT_FALSE(set);
    EXPECT_EQ(0.0, w);

    char* name = nullptr;
    ASSERT_EQ(0, ZY_WEIGHT_ask_part_ref_set(part_, &name));
    EXPECT_STREQ("Entire Part", name);
    ZY_free(name);
    ASSERT_EQ(0, ZY_WEIGHT_ask_part_cset(part_, &name));
    EXPECT_STREQ("HEAVY", name);
    ZY_free(name);

    ASSERT_EQ(0, ZY_WEIGHT_delete_part_assertion(part_));
    EXPECT_EQ(1860004, ZY_WEIGHT_delete_part_assertion(part_));
    ASSERT_EQ(0, ZY_WEIGHT_ask_props(part_, ZY_WEIGHT_kg_mm, &got));
    EXPECT_EQ(0, got.cache_state) << "cache state 5: all zero, units included";
    EXPECT_EQ(0, got.mass);

    // With the save option on, a save establishes the properties.
    uint8_t opt = 0;
    ASSERT_EQ(0, ZY_WEIGHT_set_part_save_option(part_, 1));
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_WEIGHT_ask_part_save_option(part_, &opt));
    EXPECT_EQ(1, opt);
    ASSERT_EQ(0, ZY_WEIGHT_ask_props(part_, ZY_WEIGHT_kg_mm, &got));
    EXPECT_EQ(1, got.cache_state);
    EXPECT_NEAR(0.783, got.mass, 1e-9);
}

class WeightAssemblyTest : public PartDirTest {};

TEST_F(WeightAssemblyTest, AnAssertedComponentAndAMissingOne) {
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
    zy_tag_t f = NULL_TAG, p = NULL_TAG;
    for (const char* leaf : {"a.prt", "b.prt"}) {
        ASSERT_EQ(0, ZY_PART_new(path(leaf).c_str(), ZY_PART_METRIC, &p));
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
    }
    zy_tag_t sub = NULL_TAG, inst[2] = {};
    ASSERT_EQ(0, ZY_PART_new(path("sub.prt").c_str(), ZY_PART_METRIC, &sub));
    const char* files[2] = {"a.prt", "b.prt"};
    for (int i = 0; i < 2; ++i) {
        ZY_PART_load_status_s ls;
        const double origin[3] = {20.0 * i, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(sub, path(files[i]).c_str(), "", i ? "B" : "A", origin, csys, 1,
                                                   &inst[i], &ls));
        ZY_PART_free_load_status(&ls);
    }
    zy_tag_t a_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(sub), inst[0]);
    ZY_WEIGHT_props_t mine = asserted(5.0);
    mine.volume_state = mine.density_state = 3;
    mine.inertia_state = 3;
    mine.centre_of_mass[0] = 1, mine.centre_of_mass[1] = 2, mine.centre_of_mass[2] = 3;
    ASSERT_EQ(0, ZY_WEIGHT_assert_comp_props(a_occ, &mine));
    ZY_WEIGHT_props_t got{};
    ASSERT_EQ(0, ZY_WEIGHT_ask_props(a_occ, ZY_WEIGHT_kg_mm, &got));
    EXPECT_EQ(5.0, got.mass);
    EXPECT_EQ(1.0, got.centre_of_mass[0]);
    // Both components loaded: the asserted one and a computed block.
    ZY_WEIGHT_props_t whole{};
    ZY_WEIGHT_exceptions_t* ex = nullptr;
    ASSERT_EQ(0, ZY_WEIGHT_estab_part_props1(sub, 1.0, 0, ZY_WEIGHT_kg_mm, &whole, &ex));
    EXPECT_NEAR(5.0 + kSteel * 1000, whole.mass, 1e-12);
    EXPECT_EQ(2, whole.cache_state);
    ZY_WEIGHT_free_exceptions(ex);
    ZY_free(ex);
    zy_tag_t top = NULL_TAG, s_inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    ZY_PART_load_status_s ls;
    const double origin[3] = {100, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("sub.prt").c_str(), "", "S", origin, csys, 1, &s_inst, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, save_all_and_close());
    // The second leaf's file goes: the top part opens without it.
    ASSERT_EQ(0, std::remove(path("b.prt").c_str()));
    ZY_PART_open(path("top.prt").c_str(), &top, &ls);
    ZY_PART_free_load_status(&ls);
    ASSERT_NE(NULL_TAG, top);
    s_inst = ZY_ASSEM_ask_instance_of_name(top, "S");
    ASSERT_NE(NULL_TAG, s_inst);
    zy_tag_t s_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top), s_inst);

    ZY_WEIGHT_props_t part{}, untouched{};
    ZY_WEIGHT_exceptions_t exc;
    ASSERT_EQ(0, ZY_WEIGHT_init_exceptions(&exc));
    EXPECT_EQ(1860014, ZY_WEIGHT_estab_part_props(top, 1.0, 1, ZY_WEIGHT_kg_mm, &part, &exc));
    EXPECT_EQ(0, std::memcmp(&part, &untouched, sizeof part)) << "nothing written";
    // The component: what is loaded, with the missing one listed.
    EXPECT_EQ(1860014, ZY_WEIGHT_estab_comp_props(s_occ, 1.0, 0, ZY_WEIGHT_kg_mm, &part, &exc));
    EXPECT_EQ(5.0, part.mass);
    EXPECT_NEAR(101.0, part.centre_of_mass[0], 1e-9);
    EXPECT_EQ(3, part.volume_state);
    ASSERT_EQ(1, exc.count);
    EXPECT_EQ(1860014, exc.codes[0]);
    ASSERT_EQ(0, ZY_WEIGHT_free_exceptions(&exc));
    EXPECT_EQ(0, exc.count);
    // Inquiries and the deletion of an assertion.
    double w = 1;
    uint8_t set = 1;
    EXPECT_EQ(0, ZY_WEIGHT_ask_part_min_weight(top, ZY_WEIGHT_kg_mm, &w, &set)) << "an inquiry loads nothing";
    EXPECT_EQ(1860014, ZY_WEIGHT_set_part_min_weight(top, 1, ZY_WEIGHT_kg_mm));
    ZY_WEIGHT_exceptions_t* ex1 = nullptr;
    EXPECT_EQ(1860014, ZY_WEIGHT_estab_part_props1(top, 1.0, 1, ZY_WEIGHT_kg_mm, &part, &ex1));
    ASSERT_NE(nullptr, ex1) << "the record is handed over";
    ZY_WEIGHT_free_exceptions(ex1);
    ZY_free(ex1);
}

}  // namespace zyt_weight_test
