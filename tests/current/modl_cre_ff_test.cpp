// Skinned free-form features: sheets and solids through sections, ruled
// between two, through a curve mesh, swept along guides, bounded planes;
// each builds from its curves, so it follows them through the update,
// keeps its face names, and survives save, reopen and undo.  Every check
// gives its code before anything is made; a failure leaves no feature and
// no mark; the option store hands an earlier call's options on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/feat/freeform.h"
#include "host/feat/varoff.h"
#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace zyt_modl_cre_ff_test {

constexpr double kPi = 3.14159265358979323846;

// Strings of curves for the builders, one string a curve unless grouped.
struct Strings {
    std::vector<int> sizes, directions;
    std::vector<zy_tag_t> objects;
    string_list list{};
    Strings(std::initializer_list<std::vector<zy_tag_t>> strings) {
        for (const auto& s : strings) {
            sizes.push_back(int(s.size()));
            directions.push_back(1);
            objects.insert(objects.end(), s.begin(), s.end());
        }
        list = {int(sizes.size()), sizes.data(), directions.data(), objects.data()};
    }
    string_list* operator&() { return &list; }
};

class CreFfTest : public FeaturePartTest {
protected:
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // A full circle of radius r in the plane z = h, centred on the z axis.
    zy_tag_t circle(double r, double h, double x = 0) {
        zy_tag_t wcs = NULL_TAG, matrix = NULL_TAG;
        double origin[3];
        EXPECT_EQ(0, ZY_CSYS_ask_wcs(&wcs));
        EXPECT_EQ(0, ZY_CSYS_ask_csys_info(wcs, &matrix, origin));
        ZY_CURVE_arc_t a = {matrix, 0, 2 * kPi, {x, 0, h}, r};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    // The four sides of the square [x0, x0 + s] x [0, s] at z.
    std::vector<zy_tag_t> square(double s, double x0 = 0, double z = 0) {
        return {segment(x0, 0, z, x0 + s, 0, z), segment(x0 + s, 0, z, x0 + s, s, z),
                segment(x0 + s, s, z, x0, s, z), segment(x0, s, z, x0, 0, z)};
    }
    double area(zy_tag_t body) {
        double total = 0;
        for (zy_tag_t f : faces(body)) {
            TOPO_entity e;
            if (!TOPO_ask_face(f, &e)) return -1;
            total += KN::face_area(e.topology, e.index);
        }
        return total;
    }
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    int marks() { return UNDO_QV_ask_number_of_marks(2); }
    std::vector<zy_tag_t> features() {
        std::vector<zy_tag_t> out;
        zy_tag_t f = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, 205, &f) == 0 && f) out.push_back(f);
        return out;
    }

    int ruled(string_list* sections, int body_type, ZY_FEATURE_SIGNS sign, zy_tag_t* f, int alignment = 1) {
        int section_option = 0;
        double tol[3] = {0.001, 0.5, 0.02}, values[6] = {0, 0, 1, 0, 0, 0};
        return ZY_MODL_create_ruled(sections, nullptr, &alignment, values, &section_option, &body_type, sign, tol, f);
    }
    int thru(string_list* sections, int patch, int alignment, int degree, int closed, int body_type, zy_tag_t* f,
             string_list* spine = nullptr) {
        double tol[3] = {0.001, 0.5, 0.02}, values[6] = {0, 0, 1, 0, 0, 0};
        zy_tag_t ends[2] = {NULL_TAG, NULL_TAG};
        int end_options[2] = {0, 0};
        return ZY_MODL_create_thru_curves(sections, spine, &patch, &alignment, values, &degree, &closed, &body_type,
                                          ZY_SIGN_NONE, tol, ends, end_options, f);
    }
    int mesh(string_list* primary, string_list* cross, zy_tag_t* f, int first_option = 1, int fourth = 0,
             int primary_option = 0) {
        int body_type = 0;
        double tol[3] = {0.001, 0.5, 0.02};
        zy_tag_t faces4[4] = {NULL_TAG, NULL_TAG, NULL_TAG, NULL_TAG};
        int options[4] = {0, 0, 0, 0};
        return ZY_MODL_create_curve_mesh(primary, cross, nullptr, &primary_option, &first_option, &body_type, &fourth,
                                         ZY_SIGN_NONE, tol, faces4, options, f);
    }
    int bplane(string_list* boundary, zy_tag_t* f) {
        double tol[3] = {0.001, 0.5, 0.02};
        return ZY_MODL_create_bplane(boundary, tol, f);
    }
};

TEST_F(CreFfTest, EachFamilyBuildsTheExpectedSizes) {
    // Four sides of a unit square meshed: area 1.
    {
        const std::vector<zy_tag_t> s = square(1);
        Strings primary{{s[0]}, {s[2]}}, cross{{s[1]}, {s[3]}};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, mesh(&primary, &cross, &f));
        EXPECT_NEAR(1.0, area(body_of(f)), 1e-6);
    }
    // Two circles of radius 2 at distance 5 ruled: 2 pi r h; as a solid pi r^2 h.
    {
        const zy_tag_t a = circle(2, 0, 20), b = circle(2, 5, 20);
        Strings sections{{a}, {b}};
        zy_tag_t sheet = NULL_TAG, solid = NULL_TAG;
        ASSERT_EQ(0, ruled(&sections, 0, ZY_SIGN_NONE, &sheet));
        EXPECT_NEAR(2 * kPi * 2 * 5, area(body_of(sheet)), 1e-4);
        ASSERT_EQ(0, ruled(&sections, 1, ZY_SIGN_NONE, &solid));
        EXPECT_NEAR(kPi * 4 * 5, volume(body_of(solid)), 1e-3);
    }
    // A square of 10 less a circle of radius 2 fills to 100 - 4 pi.
    {
        const std::vector<zy_tag_t> s = square(10, 50);
        Strings boundary{{s[0], s[1], s[2], s[3]}, {circle(2, 0, 55)}};
        // The circle centred in the square: (55, 5).
        zy_tag_t f = NULL_TAG;
        // Move the hole's centre to y = 5 by building it there.
        zy_tag_t wcs = NULL_TAG, matrix = NULL_TAG;
        double origin[3];
        ASSERT_EQ(0, ZY_CSYS_ask_wcs(&wcs));
        ASSERT_EQ(0, ZY_CSYS_ask_csys_info(wcs, &matrix, origin));
        ZY_CURVE_arc_t hole = {matrix, 0, 2 * kPi, {55, 5, 0}, 2};
        ASSERT_EQ(0, ZY_CURVE_create_arc(&hole, &boundary.objects[4]));
        ASSERT_EQ(0, bplane(&boundary, &f));
        EXPECT_NEAR(100 - 4 * kPi, area(body_of(f)), 1e-4);
    }
    // Through three squares (a smooth skin of a prism): the walls' area.
    {
        const std::vector<zy_tag_t> s0 = square(2, 100, 0), s1 = square(2, 100, 1), s2 = square(2, 100, 2);
        Strings sections{{s0[0], s0[1], s0[2], s0[3]}, {s1[0], s1[1], s1[2], s1[3]}, {s2[0], s2[1], s2[2], s2[3]}};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, thru(&sections, 2, 1, 2, 0, 1, &f));
        EXPECT_NEAR(8.0, volume(body_of(f)), 1e-4);
    }
    // A line swept along a line: a flat 10 x 3 strip.
    {
        Strings guides{{segment(0, 200, 0, 10, 200, 0)}}, sections{{segment(0, 200, 0, 0, 203, 0)}};
        skin_method_list orientation{1, 0, 0, {0, 0, 0}, nullptr}, scaling{1, 0, 0, {1, 0, 0}, nullptr};
        int alignment = 1;
        double tol[3] = {0.001, 0.5, 0.02};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_sweep(&guides, &sections, nullptr, &orientation, &scaling, &alignment, nullptr,
                                          nullptr, ZY_SIGN_NONE, tol, &f));
        EXPECT_NEAR(30.0, area(body_of(f)), 1e-6);
    }
}

TEST_F(CreFfTest, ChecksGiveTheirCodesBeforeAnythingIsMade) {
    const zy_tag_t a = circle(1, 0), b = circle(1, 1), c = circle(1, 2);
    Strings two{{a}, {b}}, three{{a}, {b}, {c}}, one{{a}};
    const int before = marks();
    const long blocks = HOST_TEST_live_blocks();
    struct Case {
        const char* what;
        string_list* sections;
        int patch, alignment, degree, closed, want;
    } cases[] = {
        {"one section", &one, 1, 1, 1, 0, 875085},
        {"alignment 0", &two, 1, 0, 1, 0, 875055},
        {"alignment 7", &two, 1, 7, 1, 0, 875055},
        {"alignment 5 without a spine", &two, 1, 5, 1, 0, 875091},
        {"patch kind 3", &two, 3, 1, 1, 0, 875059},
        {"closed with two sections", &two, 2, 1, 1, 1, 875061},
        {"closed 2", &three, 2, 1, 1, 2, 875061},
        {"degree 0", &three, 2, 1, 0, 0, 875060},
        {"degree 3 over three sections", &three, 2, 1, 3, 0, 875085},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        zy_tag_t f = 7;
        EXPECT_EQ(k.want, thru(k.sections, k.patch, k.alignment, k.degree, k.closed, 0, &f));
        EXPECT_EQ(NULL_TAG, f);
        EXPECT_EQ(before, marks());
    }
    // Alignment 3 needs a vector that is not zero.
    {
        int patch = 1, alignment = 3, degree = 1, closed = 0, body = 0;
        double tol[3] = {0.001, 0.5, 0.02}, zero[6] = {0, 0, 0, 0, 0, 0};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(875053, ZY_MODL_create_thru_curves(&two, nullptr, &patch, &alignment, zero, &degree, &closed, &body,
                                                     ZY_SIGN_NONE, tol, nullptr, nullptr, &f));
    }
    // Ruled: exactly two sections; alignment 6 is not the ruled's.
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(875085, ruled(&three, 0, ZY_SIGN_NONE, &f));
    EXPECT_EQ(875055, ruled(&two, 0, ZY_SIGN_NONE, &f, 6));
    // Curve mesh: string counts and options in their order.
    const std::vector<zy_tag_t> s = square(1);
    Strings p2{{s[0]}, {s[2]}}, c2{{s[1]}, {s[3]}}, p1{{s[0]}};
    EXPECT_EQ(875097, mesh(&p1, &c2, &f));
    EXPECT_EQ(875103, mesh(&p2, &p1, &f));
    EXPECT_EQ(875056, mesh(&p2, &c2, &f, 4));
    EXPECT_EQ(875192, mesh(&p2, &c2, &f, 1, 2));
    EXPECT_EQ(875057, mesh(&p2, &c2, &f, 1, 0, 4));
    // Bad strings by role: a string without objects, a body among curves,
    // an object twice, curves that do not chain.
    const zy_tag_t body = body_of(block("1", "1", "1", 300));
    Strings empty{{a}, {}}, solid{{a}, {body}}, twice{{s[0], s[0]}, {b}}, apart{{s[0], s[2]}, {b}};
    struct Bad {
        const char* what;
        string_list* list;
        int sections, primary;
    } bads[] = {
        {"empty", &empty, 875086, 875098},
        {"a body", &solid, 875082, 875094},
        {"twice", &twice, 875058, 875058},
        {"apart", &apart, 875083, 875095},
    };
    for (const Bad& k : bads) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.sections, ruled(k.list, 0, ZY_SIGN_NONE, &f));
        EXPECT_EQ(k.primary, mesh(k.list, &c2, &f));
        EXPECT_EQ(before, marks());
    }
    // Bounded plane: 1 to 150 strings; an open boundary cannot be built.
    Strings none{};
    EXPECT_EQ(875085, bplane(&none, &f));
    Strings open{{s[0], s[1]}};
    EXPECT_EQ(875044, bplane(&open, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(before, marks());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_EQ(1u, features().size());  // the block only
}

TEST_F(CreFfTest, AHostFailureTakesBackTheCall) {
    const zy_tag_t a = circle(1, 0), b = circle(1, 1);
    Strings two{{a}, {b}};
    const int before = marks();
    const long blocks = HOST_TEST_live_blocks();
    zy_tag_t f = NULL_TAG;
    HOST_TEST_fail_service("SKIN_ui_create", 670333, 1);
    EXPECT_EQ(670333, ruled(&two, 0, ZY_SIGN_NONE, &f));
    HOST_TEST_fail_service("SKIN_CONSTR_create_frec", 670047, 1);
    EXPECT_EQ(670047, thru(&two, 1, 1, 1, 0, 0, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(before, marks());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_TRUE(features().empty());
    // The next call builds.
    ASSERT_EQ(0, ruled(&two, 0, ZY_SIGN_NONE, &f));
    EXPECT_EQ(1u, features().size());
}

TEST_F(CreFfTest, SweepChecks) {
    const zy_tag_t g = segment(0, 0, 0, 10, 0, 0), h = segment(0, 3, 0, 10, 3, 0), k = segment(0, 6, 0, 10, 6, 0);
    const zy_tag_t s1 = segment(0, 0, 0, 0, 3, 0), s2 = segment(10, 0, 0, 10, 3, 0);
    Strings one{{g}}, three{{g}, {h}, {k}}, sections{{s1}}, two_sections{{s1}, {s2}}, none{};
    int alignment = 1, section_option = 1;
    double tol[3] = {0.001, 0.5, 0.02};
    struct Case {
        const char* what;
        string_list *guides, *sections;
        int alignment, orientation, scaling, scaling_option, section_option, want;
    } cases[] = {
        {"alignment 3", &one, &sections, 3, 1, 1, 0, 1, 875055},
        {"no guide", &none, &sections, 1, 1, 1, 0, 1, 875079},
        {"no section", &one, &none, 1, 1, 1, 0, 1, 875085},
        {"orientation 8", &one, &sections, 1, 8, 1, 0, 1, 875072},
        {"scaling 6", &one, &sections, 1, 1, 6, 0, 1, 875066},
        {"scaling 2 option 3", &one, &sections, 1, 1, 2, 3, 1, 875063},
        {"section option 3", &one, &two_sections, 1, 1, 1, 0, 3, 875054},
        {"three guides: the builder takes two", &three, &sections, 1, 1, 1, 0, 1, 875044},
        {"scaled by a law: not built", &one, &sections, 1, 1, 3, 0, 1, 875044},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        skin_method_list o{c.orientation, 0, 0, {0, 0, 0}, nullptr}, s{c.scaling, c.scaling_option, 0, {1, 0, 0}, nullptr};
        alignment = c.alignment;
        section_option = c.section_option;
        zy_tag_t f = 5;
        EXPECT_EQ(c.want, ZY_MODL_create_sweep(c.guides, c.sections, nullptr, &o, &s, &alignment, &section_option,
                                               nullptr, ZY_SIGN_NONE, tol, &f));
        EXPECT_EQ(NULL_TAG, f);
    }
}

TEST_F(CreFfTest, OptionsPassFromOneCallToTheNext) {
    const zy_tag_t a = circle(1, 0), b = circle(1, 1), c = circle(1, 2);
    Strings three{{a}, {b}, {c}};
    zy_tag_t thru_f = NULL_TAG;
    // Alignment 6 reaches the store as 7; patch 2 closed gives 3.
    ASSERT_EQ(0, thru(&three, 2, 6, 2, 1, 0, &thru_f));
    const FREEFORM_record& r = FREEFORM_ask_record(thru_f);
    ASSERT_EQ(5u, r.params.size());
    EXPECT_EQ(7, r.params[0]);
    EXPECT_EQ(3, r.params[1]);
    EXPECT_EQ(2, r.params[3]);
    EXPECT_EQ(1, r.params[4]);
    EXPECT_EQ(7, r.alignment);
    // The inquiry gives 6 back.
    string_list sections{}, spine{};
    int parm_1 = 0, alignment = 0, parm_3 = 0, parm_4 = 0, flag = 0, sides[2];
    double values[6], tolerances[3];
    zy_tag_t ends[2];
    ASSERT_EQ(0, ZY_MODL_ask_thru_curves(thru_f, &sections, &spine, &parm_1, &alignment, values, &parm_3, &parm_4,
                                         &flag, tolerances, ends, sides));
    EXPECT_EQ(6, alignment);
    EXPECT_EQ(3, sections.count);
    ZY_MODL_free_string_list(&sections);
    ZY_MODL_free_string_list(&spine);
    // A bounded plane after it hands on the integer options and values.
    const std::vector<zy_tag_t> s = square(4, 30);
    Strings boundary{{s[0], s[1], s[2], s[3]}};
    zy_tag_t plane = NULL_TAG;
    ASSERT_EQ(0, bplane(&boundary, &plane));
    const FREEFORM_record& p = FREEFORM_ask_record(plane);
    EXPECT_EQ(r.params, p.params);
    EXPECT_NEAR(16.0, area(body_of(plane)), 1e-9);
    // A mesh writes entries 0 and 3 only.
    const std::vector<zy_tag_t> q = square(1, 60);
    Strings primary{{q[0]}, {q[2]}}, cross{{q[1]}, {q[3]}};
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, mesh(&primary, &cross, &m, 2, 1));
    const FREEFORM_record& mr = FREEFORM_ask_record(m);
    EXPECT_EQ((std::vector<int>{2, 3, r.params[2], 1, 1}), mr.params);
}

TEST_F(CreFfTest, TargetVariantsCheckSignAndTarget) {
    const zy_tag_t a = circle(1, 0, 5), b = circle(1, 3, 5);
    Strings two{{a}, {b}};
    const zy_tag_t target = body_of(block("10", "10", "1", 0, -5, 0));
    int patch = 1, alignment = 1, degree = 1, closed = 0, body = 1, section_option = 0;
    double tol[3] = {0.001, 0.5, 0.02}, values[6] = {0, 0, 0, 0, 0, 0};
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(1105028, ZY_MODL_create_thru_curves1(&two, nullptr, &patch, &alignment, values, &degree, &closed, &body,
                                                   nullptr, ZY_FEATURE_SIGNS(5), target, tol, nullptr, nullptr,
                                                   nullptr, nullptr, &f));
    EXPECT_EQ(1105037, ZY_MODL_create_thru_curves1(&two, nullptr, &patch, &alignment, values, &degree, &closed, &body,
                                                   nullptr, ZY_SIGN_UNITE, NULL_TAG, tol, nullptr, nullptr, nullptr,
                                                   nullptr, &f));
    EXPECT_EQ(1105015, ZY_MODL_create_ruled1(&two, nullptr, &alignment, values, &section_option, &body,
                                             ZY_FEATURE_SIGNS(4), target, tol, &f));
    EXPECT_EQ(1105016, ZY_MODL_create_ruled1(&two, nullptr, &alignment, values, &section_option, &body,
                                             ZY_SIGN_UNITE, NULL_TAG, tol, &f));
    EXPECT_EQ(875288, ZY_MODL_create_ruled1(&two, nullptr, &alignment, values, &section_option, &body, ZY_SIGN_UNITE,
                                            a, tol, &f));
    const std::vector<zy_tag_t> s = square(1, 40);
    Strings primary{{s[0]}, {s[2]}}, cross{{s[1]}, {s[3]}};
    int zero = 0, one = 1;
    EXPECT_EQ(1105027, ZY_MODL_create_curve_mesh1(&primary, &cross, nullptr, &zero, &one, &zero, nullptr, &zero,
                                                  ZY_FEATURE_SIGNS(-1), target, tol, nullptr, nullptr, nullptr, &f));
    EXPECT_EQ(1105028, ZY_MODL_create_curve_mesh1(&primary, &cross, nullptr, &zero, &one, &zero, nullptr, &zero,
                                                  ZY_SIGN_SUBTRACT, NULL_TAG, tol, nullptr, nullptr, nullptr, &f));
    // A host code of the variant comes back through the map.
    HOST_TEST_fail_service("SKIN_cre_zy_thru_curves1", 670227, 1);
    EXPECT_EQ(875086, ZY_MODL_create_thru_curves1(&two, nullptr, &patch, &alignment, values, &degree, &closed, &body,
                                                  nullptr, ZY_SIGN_NONE, NULL_TAG, tol, nullptr, nullptr, nullptr,
                                                  nullptr, &f));
    HOST_TEST_fail_service("SKIN_cre_zy_curve_mesh1", 670999, 1);
    EXPECT_EQ(670999, ZY_MODL_create_curve_mesh1(&primary, &cross, nullptr, &zero, &one, &zero, nullptr, &zero,
                                                 ZY_SIGN_NONE, NULL_TAG, tol, nullptr, nullptr, nullptr, &f));
    // A ruled solid united with the block: the cylinder's part above it
    // (z 1 to 3) adds 2 pi.
    const double before = volume(target);
    ASSERT_EQ(0, ZY_MODL_create_ruled1(&two, nullptr, &alignment, values, &section_option, &body, ZY_SIGN_UNITE,
                                       target, tol, &f));
    EXPECT_NEAR(before + 2 * kPi, volume(target), 1e-3);
    EXPECT_EQ(target, body_of(f));
}

TEST_F(CreFfTest, ASectionMovedRebuildsTheSheetKeepingItsFaces) {
    const zy_tag_t a = segment(0, 0, 0, 10, 0, 0), b = segment(0, 5, 0, 10, 5, 0);
    Strings two{{a}, {b}};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ruled(&two, 0, ZY_SIGN_NONE, &f));
    const zy_tag_t body = body_of(f);
    EXPECT_NEAR(50.0, area(body), 1e-9);
    const std::vector<zy_tag_t> before = faces(body);
    // The second section moves to y = 8: the sheet follows, its face the same.
    ZY_CURVE_line_t moved = {{0, 8, 0}, {10, 8, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(b, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(80.0, area(body), 1e-9);
    EXPECT_EQ(before, faces(body));
    // Undo puts the sheet back.
    const int mark = UNDO_QV_set_mark(1, "cre_ff", nullptr);
    ASSERT_NE(0, mark);
    ZY_CURVE_line_t again = {{0, 2, 0}, {10, 2, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(b, &again));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(20.0, area(body), 1e-9);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(80.0, area(body), 1e-9);
}

TEST_F(CreFfTest, SavedAndReopenedItStillFollowsItsCurves) {
    const zy_tag_t a = circle(2, 0), b = circle(2, 5);
    Strings two{{a}, {b}};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ruled(&two, 0, ZY_SIGN_NONE, &f));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<zy_tag_t> feats = features();
    ASSERT_EQ(1u, feats.size());
    const zy_tag_t again = feats[0];
    EXPECT_NEAR(2 * kPi * 2 * 5, area(body_of(again)), 1e-4);
    // Its sections read back, and an update after reopening builds it again.
    string_list sections{}, spine{};
    int alignment = 0, flag = 0;
    double values[6], tol[3];
    ASSERT_EQ(0, ZY_MODL_ask_ruled(again, &sections, &spine, &alignment, values, &flag, tol));
    ASSERT_EQ(2, sections.count);
    const zy_tag_t second = sections.objects[1];
    ZY_MODL_free_string_list(&sections);
    ZY_MODL_free_string_list(&spine);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2 * kPi * 2 * 5, area(body_of(again)), 1e-4);
    EXPECT_NE(NULL_TAG, second);
}

TEST_F(CreFfTest, AThickenedSheetFollowsItsSheet) {
    // A bounded plane 10 x 10 thickened from 1 to -2: 3 x its area.
    std::vector<zy_tag_t> s = square(10);
    Strings boundary{{s[0], s[1], s[2], s[3]}};
    zy_tag_t plane = NULL_TAG;
    ASSERT_EQ(0, bplane(&boundary, &plane));
    const zy_tag_t sheet = body_of(plane);
    char one[] = "1", minus_two[] = "-2";
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_thicken_sheet(sheet, one, minus_two, ZY_SIGN_NONE, &f));
    const zy_tag_t solid = body_of(f);
    EXPECT_NE(sheet, solid);
    EXPECT_NEAR(300, volume(solid), 1e-6);
    // The sheet grows to 10 x 12 when two of its sides move; the solid follows.
    ZY_CURVE_line_t top = {{10, 12, 0}, {0, 12, 0}}, right = {{10, 0, 0}, {10, 12, 0}}, left = {{0, 12, 0}, {0, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(s[2], &top));
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(s[1], &right));
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(s[3], &left));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(120, area(sheet), 1e-6);
    EXPECT_NEAR(360, volume(solid), 1e-6);
    // Refused, nothing made and no mark: no current target for a sign; a
    // solid; an offset over 1023 characters; an offset that is no expression.
    const int before = marks();
    const size_t count = features().size();
    std::string long_text(1024, '1');
    char bad[] = "no_such_name+1";
    EXPECT_EQ(1105007, ZY_MODL_create_thicken_sheet(sheet, one, minus_two, ZY_SIGN_UNITE, &f));
    EXPECT_EQ(1105007, ZY_MODL_create_thicken_sheet(sheet, one, minus_two, ZY_FEATURE_SIGNS(4), &f));
    EXPECT_EQ(671350, ZY_MODL_create_thicken_sheet(solid, one, minus_two, ZY_SIGN_NONE, &f));
    EXPECT_EQ(1105005, ZY_MODL_create_thicken_sheet(sheet, &long_text[0], minus_two, ZY_SIGN_NONE, &f));
    EXPECT_EQ(1105006, ZY_MODL_create_thicken_sheet(sheet, one, &long_text[0], ZY_SIGN_NONE, &f));
    EXPECT_EQ(875188, ZY_MODL_create_thicken_sheet(sheet, bad, minus_two, ZY_SIGN_NONE, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(before, marks());
    EXPECT_EQ(count, features().size());
    // With the block as current target, sign 1 unites the slab with it.
    // Block z -11 to -1, slab -2 to 1 over 10 x 12: 1000 + 360 - 100.
    const zy_tag_t block_body = body_of(block("10", "10", "10", 0, 0, -11));
    BREF_set_current_target(part_, ES_solid_ask_brakken_tag(block_body));
    ASSERT_EQ(0, ZY_MODL_create_thicken_sheet(sheet, one, minus_two, ZY_SIGN_UNITE, &f));
    EXPECT_EQ(block_body, body_of(f));
    EXPECT_NEAR(1260, volume(block_body), 1e-6);
    // Its redefinition keeps that target: another is refused, nothing
    // changed; new offsets rebuild it (slab -3 to 1: 1000 + 480 - 200).
    char minus_three[] = "-3";
    EXPECT_EQ(671256, ZY_MODL_redefine_thicken_sheet(f, nullptr, nullptr, NULL_TAG, solid));
    EXPECT_NEAR(1260, volume(block_body), 1e-6);
    ASSERT_EQ(0, ZY_MODL_redefine_thicken_sheet(f, nullptr, minus_three, NULL_TAG, NULL_TAG));
    EXPECT_NEAR(1280, volume(block_body), 1e-6);
}

TEST_F(CreFfTest, ACloudFitsItsPoints) {
    std::vector<double> plane, bowl;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            const double x = i * 0.4, y = j * 0.3;
            plane.insert(plane.end(), {x, y, 2 * x + 3 * y});
            bowl.insert(bowl.end(), {x, y, x * x + y * y});
        }
    double xy[6] = {1, 0, 0, 0, 1, 0};
    struct Case {
        const char* what;
        std::vector<double>* points;
        double* axes;
        int degree;
    } cases[] = {
        {"a plane on the XY plane", &plane, xy, 1},
        {"a plane on its best-fit plane", &plane, nullptr, 1},
        {"a bowl at degrees 2 and 2", &bowl, xy, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double average = -1, largest = -1;
        int worst = -1;
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_surf_from_cloud(36, reinterpret_cast<double(*)[3]>(c.points->data()), c.axes,
                                                    nullptr, c.degree, c.degree, 1, 1, 0, &average, &largest, &worst,
                                                    &f));
        EXPECT_LT(largest, 1e-9);
        EXPECT_LE(average, largest);
        EXPECT_GE(worst, 0);
        ASSERT_NE(NULL_TAG, f);
        // The sheet passes through every point.
        const std::vector<zy_tag_t> fs = faces(body_of(f));
        ASSERT_EQ(1u, fs.size());
        TOPO_entity e;
        ASSERT_TRUE(TOPO_ask_face(fs[0], &e));
        for (size_t i = 0; i < 36; i += 7)
            EXPECT_LT(KN::face_closest_point(e.topology, e.index, &(*c.points)[3 * i], false, 1e-12).distance, 1e-7);
    }
    // Smoothing keeps a plane a plane.
    double average = 0, largest = 0;
    int worst = 0;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_surf_from_cloud(36, reinterpret_cast<double(*)[3]>(plane.data()), xy, nullptr, 3, 3,
                                                2, 2, 1, &average, &largest, &worst, &f));
    EXPECT_LT(largest, 1e-9);
    // The checks in their order.
    const int before = marks();
    const size_t count = features().size();
    double bad_axes[6] = {1, 0, 0, 2, 0, 0};
    double corners[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}};  // crossed: not convex
    auto* pts = reinterpret_cast<double(*)[3]>(plane.data());
    struct Bad {
        const char* what;
        int count;
        double* axes;
        double (*corners)[3];
        int ud, vd, up, vp, smoothing, want;
    } bads[] = {
        {"no point", 0, xy, nullptr, 1, 1, 1, 1, 0, 875200},
        {"parallel axes", 36, bad_axes, nullptr, 1, 1, 1, 1, 0, 875139},
        {"crossed corners", 36, xy, corners, 1, 1, 1, 1, 0, 875037},
        {"u degree 25", 36, xy, nullptr, 25, 1, 1, 1, 0, 875199},
        {"v degree 0", 36, xy, nullptr, 1, 0, 1, 1, 0, 875060},
        {"no patch", 36, xy, nullptr, 1, 1, 0, 1, 0, 875201},
        {"smoothing 2", 36, xy, nullptr, 1, 1, 1, 1, 2, 875204},
        {"15 points for 16 poles", 15, xy, nullptr, 3, 3, 1, 1, 0, 875202},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.what);
        zy_tag_t g = 3;
        EXPECT_EQ(b.want, ZY_MODL_create_surf_from_cloud(b.count, pts, b.axes, b.corners, b.ud, b.vd, b.up, b.vp,
                                                         b.smoothing, &average, &largest, &worst, &g));
        EXPECT_EQ(NULL_TAG, g);
    }
    EXPECT_EQ(before, marks());
    EXPECT_EQ(count, features().size());
}

TEST_F(CreFfTest, AVariableOffsetOfASphere) {
    // A sphere of radius 5 at (100, 0, 0), offset by 1 everywhere: radius 6.
    double centre[3] = {100, 0, 0};
    char diameter[] = "10";
    zy_tag_t sphere = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, centre, diameter, &sphere));
    const zy_tag_t face = faces(body_of(sphere)).at(0);
    double box[4];
    ASSERT_EQ(0, VAROFF_ask_face_box(face, box));
    const double um = (box[0] + box[1]) / 2, vm = (box[2] + box[3]) / 2;
    double uv[4][2] = {{box[0], box[2]}, {box[1], box[2]}, {box[0], box[3]}, {um, vm}};
    char one[] = "1";
    char* offsets[4] = {one, one, one, one};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_variable_offset(face, offsets, uv, &f));
    const std::vector<zy_tag_t> fs = faces(body_of(f));
    ASSERT_EQ(1u, fs.size());
    TOPO_entity e;
    ASSERT_TRUE(TOPO_ask_face(fs[0], &e));
    for (double u = 0.1; u < 1; u += 0.2)
        for (double v = 0.1; v < 1; v += 0.2) {
            double out[36];
            double sb[4];
            KN::face_surface_bounds(e.topology, e.index, sb);
            KN::face_evaluate(e.topology, e.index, sb[0] + u * (sb[1] - sb[0]), sb[2] + v * (sb[3] - sb[2]), 0, out);
            EXPECT_NEAR(6.0, std::hypot(out[0] - 100, out[1], out[2]), 1e-3);
        }
    // The third place outside the box: 1105006, nothing made, no mark.
    const int before = marks();
    const size_t count = features().size();
    double outside[4][2] = {{box[0], box[2]}, {box[1], box[2]}, {box[1] + 1, box[3]}, {um, vm}};
    EXPECT_EQ(1105006, ZY_MODL_create_variable_offset(face, offsets, outside, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(875288, ZY_MODL_create_variable_offset(body_of(sphere), offsets, uv, &f));
    char* missing[4] = {one, nullptr, one, one};
    EXPECT_EQ(1105005, ZY_MODL_create_variable_offset(face, missing, uv, &f));
    EXPECT_EQ(before, marks());
    EXPECT_EQ(count, features().size());
}

TEST_F(CreFfTest, APartWrittenBeforeKeepsItsStoredSheets) {
    // The shipped demo part: a B-surface sheet and a thickened-sheet
    // feature over a stored flat sheet, written before the free-form kinds
    // built from their inputs.
    const std::string p = path("patch_copy.prt");
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/../../examples/freeform/patch.prt", p);
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(p.c_str(), &part_, &ls));
    for (int i = 0; i < ls.n_parts; ++i) ZY_free(ls.file_names[i]);
    ZY_free(ls.file_names);
    ZY_free(ls.statuses);
    zy_tag_t thick = NULL_TAG;
    for (zy_tag_t f : features()) {
        char* type = nullptr;
        if (ZY_MODL_ask_feat_type(f, &type) == 0 && std::string(type) == "THICKEN_SHEET") thick = f;
        ZY_free(type);
    }
    ASSERT_NE(NULL_TAG, thick);
    // Its stored sheet, the flat 10 x 10 one, whatever its kind builds.
    EXPECT_NEAR(100, area(body_of(thick)), 1e-9);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100, area(body_of(thick)), 1e-9);
    EXPECT_TRUE(FREEFORM_is_a(thick));
}

// Enlarged faces: a face's own surface grown at its four sides.
class CreFfEnlargeTest : public CreFfTest {
protected:
    double face_area(zy_tag_t face) {
        TOPO_entity e;
        return TOPO_ask_face(face, &e) ? KN::face_area(e.topology, e.index) : -1;
    }
    // The first face of the body with area `a`.
    zy_tag_t face_of_area(zy_tag_t body, double a) {
        for (zy_tag_t f : faces(body))
            if (std::fabs(face_area(f) - a) < 1e-6) return f;
        return NULL_TAG;
    }
    int enlarge(zy_tag_t face, int kind, std::vector<std::string> texts, double tolerance, zy_tag_t* f) {
        char* p[4];
        for (int i = 0; i < 4; ++i) p[i] = texts[i].data();
        return ZY_MODL_create_enlarge(face, kind, p, tolerance, f);
    }
};

TEST_F(CreFfEnlargeTest, FacesGrowByTheirPercentages) {
    // A 10 x 10 face of a plate, the side of a cylinder of radius 2 and
    // height 4, and a ruled 10 x 10 sheet (a B-surface, extended).
    const zy_tag_t plate = body_of(block("10", "10", "2"));
    const zy_tag_t top = face_of_area(plate, 100);
    double origin[3] = {50, 0, 0}, up[3] = {0, 0, 1};
    char height[] = "4", diameter[] = "4";
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, height, diameter, up, &cyl));
    const zy_tag_t side = face_of_area(body_of(cyl), 2 * kPi * 2 * 4);
    Strings two{{segment(0, 30, 0, 10, 30, 0)}, {segment(0, 40, 0, 10, 40, 0)}};
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ruled(&two, 1, ZY_SIGN_NONE, &sheet));
    const zy_tag_t ruled_face = faces(body_of(sheet)).at(0);
    ASSERT_NE(NULL_TAG, top);
    ASSERT_NE(NULL_TAG, side);
    struct Case {
        const char* what;
        zy_tag_t face;
        int kind;
        std::vector<std::string> texts;
        double area;
    } cases[] = {
        {"plane, kind 0, 10 % each side", top, 0, {"10", "10", "10", "10"}, 144},
        {"plane, kind 1, 60 and -70 in u", top, 1, {"60", "-70", "0", "0"}, 90},
        {"plane, kind 1, one side shrunk by half", top, 1, {"-50", "0", "0", "0"}, 50},
        {"cylinder, height doubled, angle one turn at most", side, 0, {"50", "50", "50", "50"}, 2 * kPi * 2 * 8},
        {"ruled B-surface, kind 0", ruled_face, 0, {"10", "10", "10", "10"}, 144},
        {"ruled B-surface, kind 1", ruled_face, 1, {"10", "10", "-20", "0"}, 12 * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, enlarge(c.face, c.kind, c.texts, 0.001, &f));
        char* type = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_feat_type(f, &type));
        EXPECT_STREQ("ENLARGE", type);
        ZY_free(type);
        EXPECT_NEAR(c.area, area(body_of(f)), 1e-3 * c.area);
        // The inquiry gives back what was given.
        zy_tag_t face = NULL_TAG;
        int kind = -1;
        char* texts[4] = {};
        double tolerance = 0;
        ASSERT_EQ(0, ZY_MODL_ask_enlarge(f, &face, &kind, texts, &tolerance));
        EXPECT_EQ(c.face, face);
        EXPECT_EQ(c.kind, kind);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.texts[i], texts[i]);
        EXPECT_DOUBLE_EQ(0.001, tolerance);
    }
}

TEST_F(CreFfEnlargeTest, ItFollowsItsFaceIsEditedUndoneAndReopens) {
    const zy_tag_t blk = block("10", "10", "2");
    const zy_tag_t top = face_of_area(body_of(blk), 100);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, enlarge(top, 0, {"10", "10", "10", "10"}, 0.001, &f));
    EXPECT_NEAR(144, area(body_of(f)), 1e-6);
    const std::vector<zy_tag_t> made = faces(body_of(f));
    // The plate grows to 20 x 10: the enlarged face follows (24 x 12), the
    // same face by its name.
    edit_size(blk, 10, 20);
    const double grown = area(body_of(f));
    EXPECT_EQ(made, faces(body_of(f)));
    EXPECT_NEAR(288, grown, 1e-6);
    // The edit takes new percentages and builds at the update.
    const int mark = UNDO_QV_set_mark(1, "enlarge", nullptr);
    char twenty[] = "20", zero[] = "0";
    char* texts[4] = {twenty, twenty, zero, zero};
    ASSERT_EQ(0, ZY_MODL_edit_enlarge(f, 0, texts, 0.5));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(28 * 10, area(body_of(f)), 1e-6);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(grown, area(body_of(f)), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_enlarge(f, 1, texts, 0.5));
    ASSERT_EQ(0, ZY_MODL_update());
    // Saved and reopened: the record reads back (the tolerance of the
    // creation, the edit's not stored) and the update builds it again.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (zy_tag_t g : features()) {
        char* type = nullptr;
        if (ZY_MODL_ask_feat_type(g, &type) == 0 && std::string(type) == "ENLARGE") again = g;
        ZY_free(type);
    }
    ASSERT_NE(NULL_TAG, again);
    zy_tag_t face = NULL_TAG;
    int kind = -1;
    char* out[4] = {};
    double tolerance = 0;
    ASSERT_EQ(0, ZY_MODL_ask_enlarge(again, &face, &kind, out, &tolerance));
    EXPECT_EQ(1, kind);
    EXPECT_STREQ("20", out[0]);
    EXPECT_STREQ("0", out[3]);
    EXPECT_DOUBLE_EQ(0.001, tolerance);
    EXPECT_NE(NULL_TAG, face);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(28 * 10, area(body_of(again)), 1e-6);
}

TEST_F(CreFfEnlargeTest, BadInputGivesItsCodeWithNothingMade) {
    const zy_tag_t blk = block("10", "10", "2");
    const zy_tag_t body = body_of(blk);
    const zy_tag_t top = face_of_area(body, 100);
    const int before = marks();
    const size_t count = features().size();
    struct Bad {
        const char* what;
        zy_tag_t face;
        int kind;
        std::vector<std::string> texts;
        double tolerance;
        int want;
    } bads[] = {
        {"no face", NULL_TAG, 0, {"1", "1", "1", "1"}, 0.001, 875245},
        {"kind 2", top, 2, {"1", "1", "1", "1"}, 0.001, 875376},
        {"tolerance 0", top, 0, {"1", "1", "1", "1"}, 0.0, 875036},
        {"tolerance NaN", top, 0, {"1", "1", "1", "1"}, NAN, 875036},
        {"a body for a face", body, 0, {"1", "1", "1", "1"}, 0.001, 875288},
        {"a text that is no value", top, 0, {"1", "1", "nope", "1"}, 0.001, 875013},
        {"kind 0 below 0", top, 0, {"-1", "0", "0", "0"}, 0.001, 875370},
        {"above 100", top, 1, {"0", "0", "0", "101"}, 0.001, 875370},
        {"kind 1 below -99", top, 1, {"-100", "0", "0", "0"}, 0.001, 875370},
        {"kind 1, -60 and -50", top, 1, {"-60", "-50", "0", "0"}, 0.001, 875371},
        {"kind 1, v sides together", top, 1, {"0", "0", "-50", "-50"}, 0.001, 875371},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.what);
        zy_tag_t f = 7;
        EXPECT_EQ(b.want, enlarge(b.face, b.kind, b.texts, b.tolerance, &f));
        EXPECT_EQ(NULL_TAG, f);
    }
    char one[] = "1";
    char* holes[4] = {one, one, nullptr, one};
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(1105006, ZY_MODL_create_enlarge(top, 0, holes, 0.001, &f));
    char* ones[4] = {one, one, one, one};
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_MODL_create_enlarge(top, 0, ones, 0.001, nullptr));
    EXPECT_EQ(before, marks());
    EXPECT_EQ(count, features().size());

    // The edit refuses what the creation refuses, and other objects.
    ASSERT_EQ(0, enlarge(top, 1, {"0", "0", "0", "0"}, 0.001, &f));
    char* texts[4] = {one, one, one, one};
    char minus[] = "-60", minus2[] = "-50";
    char* shrunk[4] = {minus, minus2, one, one};
    const int marks_now = marks();
    struct Edit {
        const char* what;
        zy_tag_t feature;
        int kind;
        char** texts;
        double tolerance;
        int want;
    } edits[] = {
        {"tolerance 0 though not stored", f, 0, texts, 0.0, 875036},
        {"kind 5", f, 5, texts, 0.001, 875376},
        {"-60 and -50", f, 1, shrunk, 0.001, 875371},
        {"kind 0 below 0", f, 0, shrunk, 0.001, 875370},
        {"no object", NULL_TAG, 0, texts, 0.001, 670079},
        {"a body, no feature", body, 0, texts, 0.001, 875233},
        {"another feature", blk, 0, texts, 0.001, 875004},
        {"null texts", f, 0, nullptr, 0.001, 1105006},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        EXPECT_EQ(e.want, ZY_MODL_edit_enlarge(e.feature, e.kind, e.texts, e.tolerance));
    }
    zy_tag_t face = NULL_TAG;
    int kind = -1;
    char* out[4] = {};
    double tolerance = 0;
    ASSERT_EQ(0, ZY_MODL_ask_enlarge(f, &face, &kind, out, &tolerance));
    EXPECT_EQ(1, kind);
    EXPECT_STREQ("0", out[0]);
    EXPECT_EQ(875004, ZY_MODL_ask_enlarge(blk, &face, &kind, out, &tolerance));
    EXPECT_EQ(NULL_TAG, face);
    EXPECT_EQ(875233, ZY_MODL_ask_enlarge(body, &face, &kind, out, &tolerance));
    EXPECT_EQ(1105007, ZY_MODL_ask_enlarge(f, &face, &kind, nullptr, &tolerance));
    EXPECT_EQ(marks_now, marks());
}

}  // namespace zyt_modl_cre_ff_test
