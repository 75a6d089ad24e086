// Views: the lights of a modelling view read and replaced, the named
// lights of the light database edited by type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "feature_fixture.h"
#include "host/display/view_light.h"
#include "host/display/view_store.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_view_light_test {

class ViewLightTest : public ViewPartTest {
protected:
    ZY_VIEW_view_light_t lights(zy_tag_t v) {
        ZY_VIEW_view_light_t r{};
        EXPECT_EQ(0, ZY_VIEW_ask_view_light(v, &r));
        return r;
    }
    static ZY_VIEW_light_source_t source(const char* name, int type, int mode, double v0 = 0) {
        ZY_VIEW_light_source_t l{};
        std::strncpy(l.name, name, sizeof l.name - 1);
        l.type = type;
        l.mode = mode;
        for (int i = 0; i < 6; ++i) l.values[i] = v0 + i;
        return l;
    }
};

TEST_F(ViewLightTest, SetAndReadBackThroughReopenAndUndo) {
    zy_tag_t top = view("TOP");
    ZY_VIEW_view_light_t r = lights(top);
    EXPECT_EQ(0, r.num_lights);
    r.two_sided_light = 1;
    r.shininess = 0.25;
    r.num_lights = 2;
    r.lights[0] = source("Key", 3, 1, 10);
    r.lights[1] = source("FILL", 2, 7, 20);
    ASSERT_EQ(0, ZY_VIEW_set_view_light(top, &r));
    ZY_VIEW_view_light_t b = lights(top);
    EXPECT_EQ(1, b.two_sided_light);
    EXPECT_DOUBLE_EQ(0.25, b.shininess);
    ASSERT_EQ(2, b.num_lights);
    EXPECT_STREQ("KEY", b.lights[0].name);  // the host's form of the name
    EXPECT_EQ(3, b.lights[0].type);
    EXPECT_EQ(1, b.lights[0].mode);
    EXPECT_DOUBLE_EQ(15, b.lights[0].values[5]);
    EXPECT_EQ(7, b.lights[1].mode);
    // Given back: the lights are found by name and updated, not made again.
    long made = objects_of_type(VIEW_LIGHT_entity_type).size();
    b.lights[1].mode = 3;
    ASSERT_EQ(0, ZY_VIEW_set_view_light(top, &b));
    EXPECT_EQ(made, static_cast<long>(objects_of_type(VIEW_LIGHT_entity_type).size()));
    EXPECT_EQ(3, lights(top).lights[1].mode);
    // A copy of the view has its lights.
    zy_tag_t copy = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_copy_view(top, "LIT_COPY", &copy));
    EXPECT_EQ(2, lights(copy).num_lights);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "lights", &mark));
    ZY_VIEW_view_light_t none = b;
    none.num_lights = 0;
    ASSERT_EQ(0, ZY_VIEW_set_view_light(top, &none));
    EXPECT_EQ(0, lights(top).num_lights);
    // The lights themselves stay.
    EXPECT_EQ(made, static_cast<long>(objects_of_type(VIEW_LIGHT_entity_type).size()));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(2, lights(top).num_lights);
    ASSERT_NE(NULL_TAG, reopen());
    ZY_VIEW_view_light_t again = lights(view("TOP"));
    ASSERT_EQ(2, again.num_lights);
    EXPECT_STREQ("FILL", again.lights[1].name);
    EXPECT_DOUBLE_EQ(0.25, again.shininess);
    EXPECT_EQ(2, lights(view("LIT_COPY")).num_lights);
}

TEST_F(ViewLightTest, TenLightsReadAsTenAndAreRefusedBack) {
    zy_tag_t top = view("TOP");
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(0u, HOST_TEST_add_view_light(top, ("L" + std::to_string(i)).c_str(), i % 5));
    ZY_VIEW_view_light_t r{};
    ASSERT_EQ(0, ZY_VIEW_ask_view_light(top, &r));
    EXPECT_EQ(10, r.num_lights);
    EXPECT_STREQ("L7", r.lights[7].name);
    EXPECT_EQ(1170024, ZY_VIEW_set_view_light(top, &r));
}

TEST_F(ViewLightTest, LongHostNamesAreCutToTheRecord) {
    zy_tag_t top = view("TOP");
    const std::string name(133, 'n');
    ASSERT_NE(0u, HOST_TEST_add_view_light(top, name.c_str(), 1));
    ZY_VIEW_view_light_t r = lights(top);
    ASSERT_EQ(1, r.num_lights);
    EXPECT_EQ(39u, std::strlen(r.lights[0].name));
    EXPECT_EQ(std::string(39, 'N'), r.lights[0].name);
}

TEST_F(ViewLightTest, Validation) {
    zy_tag_t top = view("TOP");
    struct Case {
        void (*edit)(ZY_VIEW_view_light_t*);
        int code;
    } cases[] = {
        {[](ZY_VIEW_view_light_t* r) { r->two_sided_light = 2; }, 1170020},
        {[](ZY_VIEW_view_light_t* r) { r->shininess = 1.5; }, 1170021},
        {[](ZY_VIEW_view_light_t* r) { r->shininess = std::nan(""); }, 1170021},
        {[](ZY_VIEW_view_light_t* r) { r->num_lights = 9; }, 1170024},
        {[](ZY_VIEW_view_light_t* r) { r->num_lights = -1; }, 1170024},
        {[](ZY_VIEW_view_light_t* r) { std::memset(r->lights[1].name, 'x', sizeof r->lights[1].name); }, 1170022},
        {[](ZY_VIEW_view_light_t* r) { r->lights[0].type = 5; }, 1170023},
        {[](ZY_VIEW_view_light_t* r) { r->lights[0].type = -1; }, 1170023},
        {[](ZY_VIEW_view_light_t* r) { r->lights[0].mode = 2; }, 1170025},           // a distant light
        {[](ZY_VIEW_view_light_t* r) { r->lights[0].type = 2, r->lights[0].mode = 7; }, 0},
        {[](ZY_VIEW_view_light_t* r) { r->lights[0].type = 0, r->lights[0].mode = -9; }, 0},
        {[](ZY_VIEW_view_light_t* r) { std::memset(r->lights[1].name, 'y', 39); }, 0},  // 39 characters
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        ZY_VIEW_view_light_t r{};
        r.shininess = 0.5;
        r.num_lights = 2;
        r.lights[0] = source("A", 1, 0);
        r.lights[1] = source("B", 1, 1);
        cases[i].edit(&r);
        EXPECT_EQ(cases[i].code, ZY_VIEW_set_view_light(top, &r)) << "case " << i;
    }
    ZY_VIEW_view_light_t r{};
    EXPECT_EQ(1105005, ZY_VIEW_set_view_light(top, nullptr));
    EXPECT_EQ(1105005, ZY_VIEW_ask_view_light(top, nullptr));
    EXPECT_EQ(1170013, ZY_VIEW_set_view_light(part_, &r));
    EXPECT_EQ(1170013, ZY_VIEW_ask_view_light(part_, &r));
    EXPECT_EQ(0, ZY_VIEW_ask_view_light(NULL_TAG, &r));  // the work view
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t d = NULL_TAG, sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("LIT_SHEET"), &info, &d));
    ASSERT_EQ(0, ZY_DRAW_ask_view_of_drawing(d, &sheet));
    EXPECT_EQ(1170014, ZY_VIEW_ask_view_light(sheet, &r));
}

TEST_F(ViewLightTest, EditNamedLightsByType) {
    ZY_VIEW_light_settings_t s{};
    s.red = 255;
    s.green = 51;
    s.intensity = 0.5;
    s.intensity_factor = 2;
    s.intensity_factor_mode = 1;
    s.angle_1 = 30;
    s.angle_2 = 45;
    s.angle_spread = 2;
    s.flag_16 = 1;
    s.flag_1 = 1;
    s.map_code = 2;
    s.sample_code = 3;
    ASSERT_EQ(0, ZY_VIEW_edit_view_light("SPOT", &s));
    HOST_TEST_light_db_s a{};
    ASSERT_EQ(0, HOST_TEST_light_db_entry("SPOT", &a));
    EXPECT_DOUBLE_EQ(1.0, a.color[0]);
    EXPECT_DOUBLE_EQ(0.2, a.color[1]);
    EXPECT_DOUBLE_EQ(0.5, a.intensity);
    EXPECT_DOUBLE_EQ(10.0, a.intensity2);  // intensity x factor x 10
    EXPECT_DOUBLE_EQ(100.0, a.spread);
    EXPECT_EQ(0x11, a.flags);
    EXPECT_EQ(1024, a.map[0]);
    EXPECT_EQ(10, a.map[1]);
    EXPECT_DOUBLE_EQ(4.0, a.sample);
    // An ambient light takes colour and intensity only: the angle is not looked at.
    ZY_VIEW_light_settings_t amb = s;
    amb.angle_1 = 500;
    amb.map_code = 99;
    ASSERT_EQ(0, ZY_VIEW_edit_view_light("ambient", &amb));
    ASSERT_EQ(0, HOST_TEST_light_db_entry("AMBIENT", &a));
    EXPECT_EQ(0, a.flags);
    EXPECT_EQ(256, a.map[0]);
    struct Case {
        const char* light;
        void (*edit)(ZY_VIEW_light_settings_t*);
        int code;
    } cases[] = {
        {"SPOT", [](ZY_VIEW_light_settings_t* t) { t->angle_1 = 181; }, 1105005},
        {"SPOT", [](ZY_VIEW_light_settings_t* t) { t->angle_spread = 3; }, 1105005},
        {"POINT", [](ZY_VIEW_light_settings_t* t) { t->angle_spread = 3; }, 0},
        {"POINT", [](ZY_VIEW_light_settings_t* t) { t->intensity_factor = 4; }, 1105005},
        {"POINT", [](ZY_VIEW_light_settings_t* t) { t->intensity_factor = 4, t->intensity_factor_mode = 0; }, 0},
        {"DISTANT", [](ZY_VIEW_light_settings_t* t) { t->intensity_factor_mode = 9; }, 0},
        {"DISTANT", [](ZY_VIEW_light_settings_t* t) { t->map_code = 5; }, 1105005},
        {"DISTANT", [](ZY_VIEW_light_settings_t* t) { t->sample_code = -1; }, 1105005},
        {"EYE", [](ZY_VIEW_light_settings_t* t) { t->red = 256; }, 1105005},
        {"EYE", [](ZY_VIEW_light_settings_t* t) { t->intensity = std::nan(""); }, 1105005},
        {"NO_SUCH_LIGHT", [](ZY_VIEW_light_settings_t*) {}, 1170022},
    };
    for (const Case& c : cases) {
        ZY_VIEW_light_settings_t t = s;
        c.edit(&t);
        EXPECT_EQ(c.code, ZY_VIEW_edit_view_light(c.light, &t)) << c.light;
    }
    EXPECT_EQ(1170022, ZY_VIEW_edit_view_light(std::string(40, 'S').c_str(), &s));
    EXPECT_EQ(1170022, ZY_VIEW_edit_view_light(nullptr, &s));
    EXPECT_EQ(1105005, ZY_VIEW_edit_view_light("SPOT", nullptr));
    // For a distant light bits 4 to 7 of the flag word are kept.
    ASSERT_EQ(0, ZY_VIEW_edit_view_light("DISTANT", &s));
    ASSERT_EQ(0, HOST_TEST_light_db_entry("DISTANT", &a));
    EXPECT_EQ(1, a.flags);
}

}  // namespace zyt_view_light_test
