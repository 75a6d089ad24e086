// The colour table: its cube, the three colour models, the bounds of
// colours and components, the closest colour, and the table kept with
// the part (saved, undone).
#include <cmath>
#include <cstring>
#include <string>

#include "object_fixture.h"
#include "zy_core.h"
#include "zy_disp.h"
#include "zy_undo.h"

namespace zyt_disp_color_test {

namespace {

using DispColor = ObjectTest;

struct Read {
    std::string label;
    double c[3];
};
Read read(int color, int model) {
    Read r{};
    char* name = nullptr;
    EXPECT_EQ(0, ZY_DISP_ask_color(color, model, &name, r.c)) << color;
    if (name) r.label = name;
    ZY_free(name);
    return r;
}

TEST_F(DispColor, TheCubeIsTheDefaultTable) {
    int count = 0;
    ASSERT_EQ(0, ZY_DISP_ask_color_count(&count));
    EXPECT_EQ(217, count);
    struct Case {
        int color;
        double rgb[3];
        const char* label;
    } cases[] = {
        {1, {0, 0, 0}, "Black"},        {216, {1, 1, 1}, "White"},       {181, {1, 0, 0}, "Red"},
        {2, {0, 0, 0.2}, "Cube 001"},   {95, {0.4, 0.6, 0.8}, "Cube 234"}, {31, {0, 1, 0}, "Green"},
    };
    for (const Case& c : cases) {
        Read r = read(c.color, ZY_DISP_RGB);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.rgb[i], r.c[i], 1e-12) << c.color;
        EXPECT_EQ(c.label, r.label) << c.color;
    }
}

TEST_F(DispColor, ModelsRoundTripKnownColours) {
    struct Case {
        int model;
        double in[3];
        double rgb[3];
    } cases[] = {
        {ZY_DISP_HSV, {0, 1, 1}, {1, 0, 0}},      {ZY_DISP_HSV, {240, 1, 0.5}, {0, 0, 0.5}},
        {ZY_DISP_HLS, {120, 0.5, 1}, {0, 1, 0}},  {ZY_DISP_HLS, {60, 0.75, 1}, {1, 1, 0.5}},
        {ZY_DISP_RGB, {0.3, 0.2, 0.1}, {0.3, 0.2, 0.1}}, {ZY_DISP_HSV, {0, 0, 0.25}, {0.25, 0.25, 0.25}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, ZY_DISP_set_color(7, c.model, "MINE", c.in));
        Read rgb = read(7, ZY_DISP_RGB);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.rgb[i], rgb.c[i], 1e-12) << c.model << " " << i;
        Read back = read(7, c.model);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.in[i], back.c[i], 1e-12) << c.model << " " << i;
        EXPECT_EQ("MINE", rgb.label);
    }
}

TEST_F(DispColor, NumbersNamesAndComponentsOutOfBounds) {
    const double ok[3] = {0.5, 0.5, 0.5};
    char* name = nullptr;
    double c[3];
    for (int bad : {217, -1, 1000}) {
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_color(bad, 0, &name, c)) << bad;
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_color(bad, 0, "X", ok)) << bad;
    }
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_ask_color(1, 3, &name, c));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_DISP_ask_color(1, 0, nullptr, c));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_DISP_ask_color(1, 0, &name, nullptr));
    EXPECT_EQ(0, ZY_DISP_set_color(0, 0, nullptr, ok)) << "the background's name is not checked";
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_DISP_set_color(1, 0, nullptr, ok));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_DISP_set_color(1, 0, std::string(33, 'N').c_str(), ok));
    EXPECT_EQ(0, ZY_DISP_set_color(1, 0, std::string(32, 'N').c_str(), ok));
    EXPECT_EQ(std::string(32, 'N'), read(1, 0).label);

    struct Case {
        int model;
        double c[3];
        bool ok;
    } cases[] = {
        {1, {360.0000000001, 0, 0}, true}, {1, {360.001, 0, 0}, false}, {0, {2, 0, 0}, false},
        {0, {1, 1, 1.0000000001}, true},   {0, {-1e-9, 0, 0}, false},   {2, {0, 0, 1.001}, false},
        {0, {NAN, 0, 0}, false},           {1, {0, INFINITY, 0}, false},
    };
    for (const Case& k : cases) {
        int want_set = k.ok ? 0 : ZY_ERR_ARG_4, want_closest = k.ok ? 0 : ZY_ERR_ARG_2;
        Read before = read(9, ZY_DISP_RGB);
        EXPECT_EQ(want_set, ZY_DISP_set_color(9, k.model, "C", k.c)) << k.model << " " << k.c[0];
        if (!k.ok) {
            Read after = read(9, ZY_DISP_RGB);
            EXPECT_EQ(before.c[0], after.c[0]) << "nothing changed";
        }
        int closest = 0;
        EXPECT_EQ(want_closest, ZY_DISP_ask_closest_color(k.model, k.c, 1, &closest)) << k.model << " " << k.c[0];
    }
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_DISP_set_color(9, 0, "C", nullptr));
}

TEST_F(DispColor, ClosestColour) {
    int c = 0;
    const double near95[3] = {0.41, 0.59, 0.79};
    ASSERT_EQ(0, ZY_DISP_ask_closest_color(ZY_DISP_RGB, near95, 1, &c));
    EXPECT_EQ(95, c);
    const double tie[3] = {0.1, 0, 0};
    ASSERT_EQ(0, ZY_DISP_ask_closest_color(ZY_DISP_RGB, tie, 1, &c));
    EXPECT_EQ(1, c) << "the lowest number on a tie";
    const double red_hsv[3] = {0, 1, 1};
    ASSERT_EQ(0, ZY_DISP_ask_closest_color(ZY_DISP_HSV, red_hsv, 1, &c));
    EXPECT_EQ(181, c);
    for (int method : {0, 2}) EXPECT_EQ(ZY_ERR_ARG_3, ZY_DISP_ask_closest_color(0, tie, method, &c));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_closest_color(3, tie, 1, &c));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_ask_closest_color(0, nullptr, 1, &c));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_DISP_ask_closest_color(0, tie, 1, nullptr));

    // The search reads the stored table.
    const double orange[3] = {1, 0.5, 0};
    ASSERT_EQ(0, ZY_DISP_set_color(200, ZY_DISP_RGB, "ORANGE", orange));
    ASSERT_EQ(0, ZY_DISP_ask_closest_color(ZY_DISP_RGB, orange, 1, &c));
    EXPECT_EQ(200, c);
    int named = 0;
    ASSERT_EQ(0, ZY_DISP_ask_closest_color_in_part(part_, 426, &named));
    EXPECT_EQ(216, named);
    ASSERT_EQ(0, ZY_DISP_ask_closest_color_in_displayed_part(426, &named));
    EXPECT_EQ(216, named);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_ask_closest_color_in_part(part_, 427, &named));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_ask_closest_color_in_part(part_, -1, &named));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_DISP_ask_closest_color_in_part(part_, 0, nullptr));
    zy_tag_t line = make(3);
    EXPECT_NE(0, ZY_DISP_ask_closest_color_in_part(line, 0, &named)) << "not a part";
    EXPECT_NE(0, ZY_DISP_ask_closest_color_in_part(NULL_TAG, 0, &named));
}

TEST_F(DispColor, TheTableIsSavedAndUndoneWithThePart) {
    const double teal[3] = {0, 0.5, 0.5};
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "colours", &mark));
    ASSERT_EQ(0, ZY_DISP_set_color(12, ZY_DISP_RGB, "TEAL", teal));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    Read undone = read(12, ZY_DISP_RGB);
    EXPECT_NE("TEAL", undone.label);
    ASSERT_EQ(0, ZY_PART_close_all());
    int count = 0;
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_ask_color_count(&count));
    zy_tag_t again = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("objects.prt").c_str(), &again, &ls));
    ZY_PART_free_load_status(&ls);
    Read r = read(12, ZY_DISP_RGB);
    EXPECT_EQ("TEAL", r.label);
    EXPECT_NEAR(0.5, r.c[1], 1e-12);
}

}  // namespace
}  // namespace zyt_disp_color_test
