// Styled sweeps: a circle along a line, a square steered by a diverging
// guide, the check's changes of the record, validation codes, the inquiry
// and its release, the edit and update, save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_modl.h"
#include "zy_modl_styled_sweep.h"
#include "zy_so.h"
#include "zy_csys.h"

namespace zyt_styled_sweep_test {

constexpr double kPi = 3.14159265358979323846;

class StyledSweepTest : public FeaturePartTest {
protected:
    zy_tag_t line3(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // A string list of one string of the curves (arrays held by the test).
    string_list list_of(std::vector<zy_tag_t>* curves, std::vector<int>* sizes) {
        sizes->assign(1, static_cast<int>(curves->size()));
        string_list s;
        s.count = 1;
        s.sizes = sizes->data();
        s.directions = nullptr;
        s.objects = curves->data();
        return s;
    }
    zy_tag_t circle(double r) {
        zy_tag_t wcs = NULL_TAG, c = NULL_TAG;
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &wcs));
        ZY_CURVE_arc_t a = {wcs, 0, 2 * kPi, {0, 0, 0}, r};
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &c));
        return c;
    }
    double sweep_area(zy_tag_t feature) { return HOST_TEST_body_area(body_of(feature)); }
};

TEST_F(StyledSweepTest, SweptAreas) {
    // A circle of radius 2 along a line of length 10.
    std::vector<zy_tag_t> sec = {circle(2)}, spine = {line3(0, 0, 0, 0, 0, 10)};
    std::vector<int> s1, s2;
    string_list section = list_of(&sec, &s1), path = list_of(&spine, &s2);
    string_list* sections[1] = {&section};
    ZY_MODL_styled_sweep_data_t d = {1, sections, &path, nullptr, nullptr, NULL_TAG, 2, 0};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_styled_sweep_feature(&d, &f));
    EXPECT_NEAR(2 * kPi * 2 * 10, sweep_area(f), 1e-4);

    // A square of side 2 whose corner follows a guide diverging to side 4:
    // four trapezoids of parallel sides 2 and 4 and height sqrt(101).
    std::vector<zy_tag_t> square = {line3(-1, -1, 20, 1, -1, 20), line3(1, -1, 20, 1, 1, 20), line3(1, 1, 20, -1, 1, 20),
                                    line3(-1, 1, 20, -1, -1, 20)};
    std::vector<zy_tag_t> spine2 = {line3(0, 0, 20, 0, 0, 30)}, guide = {line3(1, 1, 20, 2, 2, 30)};
    std::vector<int> s3, s4, s5;
    string_list sq = list_of(&square, &s3), p2 = list_of(&spine2, &s4), g = list_of(&guide, &s5);
    string_list* sq_sections[1] = {&sq};
    ZY_MODL_styled_sweep_data_t e = {1, sq_sections, &p2, &g, nullptr, NULL_TAG, 0, 0};
    ASSERT_EQ(0, ZY_MODL_create_styled_sweep_feature(&e, &f));
    EXPECT_NEAR(4 * 3 * std::sqrt(101.0), sweep_area(f), 1e-3);
}

TEST_F(StyledSweepTest, TheCheckChangesTheRecord) {
    const zy_tag_t small = circle(1);
    std::vector<zy_tag_t> sec = {small}, spine = {line3(0, 0, 0, 0, 0, 5)}, other = {line3(3, 0, 0, 3, 0, 5)};
    std::vector<int> s1, s2, s3;
    string_list section = list_of(&sec, &s1), path = list_of(&spine, &s2), b = list_of(&other, &s3);
    string_list* sections[3] = {&section, &section, &section};
    double z[3] = {0, 0, 1};
    zy_tag_t dir = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(part_, 1, z, &dir));
    // Type 2: one section and no guide; string_c clears object.
    ZY_MODL_styled_sweep_data_t d = {3, sections, &path, &b, &b, dir, 2, 4};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_styled_sweep_feature(&d, &f));
    EXPECT_EQ(1, d.num_strings);
    EXPECT_EQ(nullptr, d.string_b);
    EXPECT_EQ(nullptr, sections[1]);
    EXPECT_EQ(NULL_TAG, d.object);

    // The inquiry, then its release leaves every pointer null.
    ZY_MODL_styled_sweep_data_t got{};
    ASSERT_EQ(0, ZY_MODL_ask_styled_sweep_feature_data(f, &got));
    EXPECT_EQ(2, got.type);
    EXPECT_EQ(4, got.option);
    ASSERT_EQ(1, got.num_strings);
    ASSERT_NE(nullptr, got.strings);
    EXPECT_EQ(small, got.strings[0]->objects[0]);
    EXPECT_EQ(spine[0], got.string_a->objects[0]);
    EXPECT_EQ(0, got.string_b->count);
    EXPECT_EQ(other[0], got.string_c->objects[0]);
    ZY_MODL_free_styled_sweep_feature_data(&got);
    EXPECT_EQ(nullptr, got.strings);
    EXPECT_EQ(nullptr, got.string_a);
    EXPECT_EQ(nullptr, got.string_b);
    EXPECT_EQ(nullptr, got.string_c);

    // An edit of the section to a larger circle takes effect with the update.
    std::vector<zy_tag_t> sec2 = {circle(3)};
    std::vector<int> s4;
    string_list section2 = list_of(&sec2, &s4);
    string_list* sections2[1] = {&section2};
    ZY_MODL_styled_sweep_data_t e = {1, sections2, &path, nullptr, nullptr, NULL_TAG, 2, 0};
    ASSERT_EQ(0, ZY_MODL_edit_styled_sweep_feature(&e, f));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2 * kPi * 3 * 5, sweep_area(f), 1e-4);
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    double total = 0;
    for (zy_tag_t body : objects_of_type(70, 0)) total += HOST_TEST_body_area(body);
    EXPECT_NEAR(2 * kPi * 3 * 5, total, 1e-4);
}

TEST_F(StyledSweepTest, Codes) {
    std::vector<zy_tag_t> spine = {line3(0, 0, 0, 0, 0, 5)}, none, face_obj = {faces(body_of(block("1", "1", "1"))).front()};
    std::vector<int> s1, s2, s3;
    string_list path = list_of(&spine, &s1), empty = list_of(&none, &s2), notcurve = list_of(&face_obj, &s3);
    string_list* sections[1] = {&empty};
    const size_t features = objects_of_type(205).size();
    zy_tag_t f = 3;
    ZY_MODL_styled_sweep_data_t d = {1, sections, &path, nullptr, nullptr, NULL_TAG, 2, 0};
    EXPECT_EQ(875098, ZY_MODL_create_styled_sweep_feature(&d, &f));
    EXPECT_EQ(NULL_TAG, f);
    sections[0] = &notcurve;
    EXPECT_EQ(875093, ZY_MODL_create_styled_sweep_feature(&d, &f));
    EXPECT_EQ(features, objects_of_type(205).size());
    struct Case {
        const char* name;
        void (*change)(ZY_MODL_styled_sweep_data_t*);
    };
    const Case bad[] = {
        {"type 3", [](ZY_MODL_styled_sweep_data_t* r) { r->type = 3; }},
        {"no strings", [](ZY_MODL_styled_sweep_data_t* r) { r->num_strings = 0; }},
        {"null strings", [](ZY_MODL_styled_sweep_data_t* r) { r->strings = nullptr; }},
        {"null spine", [](ZY_MODL_styled_sweep_data_t* r) { r->string_a = nullptr; }},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        ZY_MODL_styled_sweep_data_t r = d;
        c.change(&r);
        EXPECT_EQ(875179, ZY_MODL_create_styled_sweep_feature(&r, &f));
    }
    EXPECT_EQ(875179, ZY_MODL_create_styled_sweep_feature(nullptr, &f));
    ZY_MODL_styled_sweep_data_t got{};
    EXPECT_EQ(670079, ZY_MODL_ask_styled_sweep_feature_data(0, &got));
    EXPECT_EQ(670079, ZY_MODL_edit_styled_sweep_feature(&d, 0x7ffffff0u));
    ZY_MODL_free_styled_sweep_feature_data(nullptr);
}

}  // namespace zyt_styled_sweep_test
