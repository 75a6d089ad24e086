// Temporary graphics: where they are drawn, what is recorded, the checks
// of each routine, and their end at the next regeneration.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "object_fixture.h"
#include "zy_disp.h"

namespace zyt_disp_temp_test {

namespace {

class DispTemp : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        std::vector<tag_t> a = DSS_VIEW_ask_active_views();
        views_.assign(a.begin(), a.end());
        ASSERT_GE(views_.size(), 2u);
        ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    }
    // The temporary items of a view's list.
    std::vector<HOST_TEST_display_item_s> temps(zy_tag_t view) {
        std::vector<HOST_TEST_display_item_s> out;
        for (int i = 0; i < HOST_TEST_display_list_count(view); ++i) {
            HOST_TEST_display_item_s it{};
            EXPECT_EQ(0, HOST_TEST_display_list_item(view, i, &it));
            if (it.temporary) out.push_back(it);
        }
        return out;
    }
    // The lines of the first temporary item of a view.
    std::vector<std::string> text_lines(zy_tag_t view) {
        std::vector<std::string> out;
        for (int i = 0; i < HOST_TEST_display_list_count(view); ++i) {
            HOST_TEST_display_item_s it{};
            EXPECT_EQ(0, HOST_TEST_display_list_item(view, i, &it));
            if (!it.temporary) continue;
            for (int k = 0; k < it.n_lines; ++k) out.push_back(HOST_TEST_display_list_line(view, i, k));
            break;
        }
        return out;
    }
    ZY_OBJ_display_properties_t props(int color = 5, int font = 2, int width = 1) {
        ZY_OBJ_display_properties_t p{};
        p.color = color;
        p.font = font;
        p.line_width = width;
        return p;
    }
    std::vector<zy_tag_t> views_;
};

const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const double kOrigin[3] = {0, 0, 0};

TEST_F(DispTemp, OptionsReachTheirViews) {
    ZY_OBJ_display_properties_t p = props();
    const double end[3] = {1, 2, 3};
    struct Case {
        zy_tag_t view;
        int option;
        std::vector<size_t> drawn;  // indices of the views drawn into
    } cases[] = {
        {views_[1], 0, {1}},
        {NULL_TAG, 1, {0, 1, 2, 3}},
        {NULL_TAG, 2, {0, 1, 2, 3}},
        {NULL_TAG, 3, {}},
        {NULL_TAG, 4, {0}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
        for (zy_tag_t v : views_) ASSERT_EQ(0, ZY_DISP_regenerate_view(v));
        ASSERT_EQ(0, ZY_DISP_display_temporary_line(c.view, c.option, kOrigin, end, &p)) << c.option;
        for (size_t i = 0; i < views_.size(); ++i) {
            bool want = std::find(c.drawn.begin(), c.drawn.end(), i) != c.drawn.end();
            EXPECT_EQ(want ? 1u : 0u, temps(views_[i]).size()) << "option " << c.option << " view " << i;
        }
    }
}

TEST_F(DispTemp, ArgumentsAndCodes) {
    ZY_OBJ_display_properties_t p = props();
    ZY_OBJ_display_properties_t bad_color = props(217), black = props(0), bad_font = props(5, 8),
                                bad_width = props(5, 1, 3), defaults = props(5, 0, -1);
    const double nan3[3] = {NAN, 0, 0}, inf3[3] = {0, INFINITY, 0}, one[3] = {1, 0, 0};
    zy_tag_t back = ES_find_existing_view(part_, "BACK");
    zy_tag_t line = make(3);
    const double skew[9] = {1, 0, 0, 0, 2, 0, 0, 0, 1};
    struct Case {
        const char* what;
        int code, got;
    } cases[] = {
        {"point: option 5", ZY_ERR_ARG_2, ZY_DISP_display_temporary_point(views_[0], 5, one, &p, 1)},
        {"point: option 0, no view", ZY_ERR_ARG_1, ZY_DISP_display_temporary_point(NULL_TAG, 0, one, &p, 1)},
        {"point: view not shown", ZY_ERR_ARG_1, ZY_DISP_display_temporary_point(back, 0, one, &p, 1)},
        {"point: not a view", ZY_ERR_ARG_1, ZY_DISP_display_temporary_point(line, 0, one, &p, 1)},
        {"point: null", ZY_ERR_ARG_3, ZY_DISP_display_temporary_point(NULL_TAG, 1, nullptr, &p, 1)},
        {"point: NaN", ZY_ERR_ARG_3, ZY_DISP_display_temporary_point(NULL_TAG, 1, nan3, &p, 1)},
        {"point: colour 217", ZY_ERR_ARG_4, ZY_DISP_display_temporary_point(NULL_TAG, 1, one, &bad_color, 1)},
        {"point: no properties", ZY_ERR_ARG_4, ZY_DISP_display_temporary_point(NULL_TAG, 1, one, nullptr, 1)},
        {"point: marker 115", ZY_ERR_ARG_5, ZY_DISP_display_temporary_point(NULL_TAG, 1, one, &p, 115)},
        {"point: marker 0", ZY_ERR_ARG_5, ZY_DISP_display_temporary_point(NULL_TAG, 1, one, &p, 0)},
        {"point: colour 0", 0, ZY_DISP_display_temporary_point(NULL_TAG, 1, one, &black, 114)},
        {"line: start null", ZY_ERR_ARG_3, ZY_DISP_display_temporary_line(NULL_TAG, 1, nullptr, one, &p)},
        {"line: end infinite", ZY_ERR_ARG_4, ZY_DISP_display_temporary_line(NULL_TAG, 1, one, inf3, &p)},
        {"line: font 8", ZY_ERR_ARG_5, ZY_DISP_display_temporary_line(NULL_TAG, 1, kOrigin, one, &bad_font)},
        {"line: width 3", ZY_ERR_ARG_5, ZY_DISP_display_temporary_line(NULL_TAG, 1, kOrigin, one, &bad_width)},
        {"line: defaults", 0, ZY_DISP_display_temporary_line(NULL_TAG, 1, kOrigin, one, &defaults)},
        {"arc: not orthonormal", ZY_ERR_ARG_3,
         ZY_DISP_display_temporary_arc(NULL_TAG, 1, skew, 0, 1, kOrigin, 1, &p)},
        {"arc: null matrix", ZY_ERR_ARG_3, ZY_DISP_display_temporary_arc(NULL_TAG, 1, nullptr, 0, 1, kOrigin, 1, &p)},
        {"arc: span", 1480004, ZY_DISP_display_temporary_arc(NULL_TAG, 1, kIdentity, 0, 7, kOrigin, 1, &p)},
        {"arc: NaN angle", 1480004, ZY_DISP_display_temporary_arc(NULL_TAG, 1, kIdentity, NAN, 1, kOrigin, 1, &p)},
        {"arc: order", 1480005, ZY_DISP_display_temporary_arc(NULL_TAG, 1, kIdentity, 1, 0, kOrigin, 1, &p)},
        {"arc: centre NaN", ZY_ERR_ARG_6, ZY_DISP_display_temporary_arc(NULL_TAG, 1, kIdentity, 0, 1, nan3, 1, &p)},
        {"arc: radius 0", ZY_ERR_ARG_7, ZY_DISP_display_temporary_arc(NULL_TAG, 1, kIdentity, 0, 1, kOrigin, 0, &p)},
        {"arc: radius NaN", ZY_ERR_ARG_7,
         ZY_DISP_display_temporary_arc(NULL_TAG, 1, kIdentity, 0, 1, kOrigin, NAN, &p)},
        {"arc: radius infinite", ZY_ERR_ARG_7,
         ZY_DISP_display_temporary_arc(NULL_TAG, 1, kIdentity, 0, 1, kOrigin, INFINITY, &p)},
        {"arc: font 8", ZY_ERR_ARG_8, ZY_DISP_display_temporary_arc(NULL_TAG, 1, kIdentity, 0, 1, kOrigin, 1, &bad_font)},
        {"arc: full circle", 0, ZY_DISP_display_temporary_arc(NULL_TAG, 1, kIdentity, 0, 2 * M_PI, kOrigin, 1, &p)},
        {"text: null", ZY_ERR_ARG_3, ZY_DISP_display_temporary_text(NULL_TAG, 1, nullptr, one, 0, &p, 1, 1)},
        {"text: position", ZY_ERR_ARG_4, ZY_DISP_display_temporary_text(NULL_TAG, 1, "t", nullptr, 0, &p, 1, 1)},
        {"text: reference 10", ZY_ERR_ARG_5, ZY_DISP_display_temporary_text(NULL_TAG, 1, "t", one, 10, &p, 1, 1)},
        {"text: colour", ZY_ERR_ARG_6, ZY_DISP_display_temporary_text(NULL_TAG, 1, "t", one, 0, &bad_color, 1, 1)},
        {"text: option decided last", ZY_ERR_ARG_3, ZY_DISP_display_temporary_text(NULL_TAG, 9, nullptr, one, 0, &p, 1, 1)},
        {"text: option 9", ZY_ERR_ARG_2, ZY_DISP_display_temporary_text(NULL_TAG, 9, "t", one, 0, &p, 1, 1)},
        {"text: size NaN takes the default", 0, ZY_DISP_display_temporary_text(NULL_TAG, 1, "t", one, 0, &p, NAN, 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, c.got) << c.what;
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_display_temporary_line(NULL_TAG, 1, kOrigin, one, &p));
}

TEST_F(DispTemp, LineDefaultsComeFromTheWorkPart) {
    ZY_OBJ_display_properties_t p = props(7, 0, -1);
    const double end[3] = {1, 0, 0};
    ASSERT_EQ(0, ZY_DISP_display_temporary_line(NULL_TAG, 4, kOrigin, end, &p));
    auto t = temps(views_[0]);
    ASSERT_EQ(1u, t.size());
    EXPECT_EQ(7, t[0].color);
    EXPECT_EQ(1, t[0].font);
    EXPECT_EQ(0, t[0].width);
    EXPECT_EQ(2, t[0].n_points);
}

TEST_F(DispTemp, ArcPointsLieOnTheArcOfTheOrientation) {
    // X and Y rows of an orientation turned about Z by 30 degrees and tilted.
    double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    const double m[9] = {c, s, 0, -s * 0.6, c * 0.6, 0.8, s * 0.8, -c * 0.8, 0.6};
    const double centre[3] = {10, -5, 3};
    double r = 25, a0 = 0.25, a1 = 2.5;
    ZY_OBJ_display_properties_t p = props();
    ASSERT_EQ(0, ZY_DISP_display_temporary_arc(views_[0], 0, m, a0, a1, centre, r, &p));
    auto t = temps(views_[0]);
    ASSERT_EQ(1u, t.size());
    ASSERT_GE(t[0].n_points, 3);
    for (int i = 0; i < t[0].n_points; ++i) {
        double a = a0 + (a1 - a0) * i / (t[0].n_points - 1);
        for (int k = 0; k < 3; ++k) {
            double want = centre[k] + r * (std::cos(a) * m[k] + std::sin(a) * m[3 + k]);
            EXPECT_NEAR(want, t[0].points[3 * i + k], 1e-9) << i << " " << k;
        }
    }
}

TEST_F(DispTemp, TextLines) {
    ZY_OBJ_display_properties_t p = props();
    const double at[3] = {1, 1, 0};
    struct Case {
        std::string text;
        int mode;
        int code;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\n", 1, 0, {"a"}},
        {"a\n\nb", 1, 0, {"a", "", "b"}},
        {"", 1, 0, {""}},
        {std::string(200, 'x'), 1, 0, {std::string(131, 'x')}},
        {"a\n\nb", 0, 0, {"a", "b"}},
        {std::string(132, 'y'), 0, 0, {std::string(132, 'y')}},
        {std::string(133, 'y'), 0, ZY_ERR_ARG_3, {}},
    };
    for (const Case& c : cases) {
        for (zy_tag_t v : views_) ASSERT_EQ(0, ZY_DISP_regenerate_view(v));
        EXPECT_EQ(c.code, ZY_DISP_display_temporary_text(NULL_TAG, 4, c.text.c_str(), at, 3, &p, 2.0, c.mode))
            << c.text.size();
        EXPECT_EQ(c.lines, text_lines(views_[0])) << c.text.size() << " mode " << c.mode;
    }
    std::string eighty, eighty_one;
    for (int i = 0; i < 80; ++i) eighty += "line\n";
    eighty_one = eighty + "one more";
    EXPECT_EQ(0, ZY_DISP_display_temporary_text(NULL_TAG, 4, eighty.c_str(), at, 0, &p, 0, 0));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_DISP_display_temporary_text(NULL_TAG, 4, eighty_one.c_str(), at, 0, &p, 0, 0));
    EXPECT_EQ(0, ZY_DISP_display_temporary_text(NULL_TAG, 4, eighty_one.c_str(), at, 0, &p, 0, 1))
        << "multi-line text has no such limit";
}

TEST_F(DispTemp, RegenerationDropsThemAndSuppressionDrawsNone) {
    ZY_OBJ_display_properties_t p = props();
    const double pt[3] = {1, 2, 3};
    ASSERT_EQ(0, ZY_DISP_display_temporary_point(NULL_TAG, 1, pt, &p, 3));
    ASSERT_EQ(1u, temps(views_[0]).size());
    EXPECT_EQ(3, temps(views_[0])[0].marker);
    ASSERT_EQ(0, ZY_DISP_regenerate_view(views_[0]));
    EXPECT_TRUE(temps(views_[0]).empty());
    EXPECT_EQ(1u, temps(views_[1]).size()) << "other views keep theirs";
    HOST_TEST_set_suppress_display(3);
    ASSERT_EQ(0, ZY_DISP_display_temporary_point(NULL_TAG, 1, pt, &p, 3));
    EXPECT_TRUE(temps(views_[0]).empty());
    HOST_TEST_set_suppress_display(2);
}

}  // namespace
}  // namespace zyt_disp_temp_test
