// Application views of the routing layer: the list of the routing folders,
// loading and unloading, the current view, its properties, the obsolete
// exports, and the files a view is refused for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "zy_retiring.h"
#include "zy_route.h"

namespace zyt_route_app_view_test {

const char* const kPiping = R"(<?xml version="1.0"?>
<application_view version="1" name="piping" description="Metric piping" curves="1" corners="1">
  <!-- the library and defaults -->
  <part_library file="plib.xml" name="Fittings"/>
  <default_stock part_name="TUBE" member_name="20x2" style="1"/>
  <required>
    <charx title="PART_NAME" type="string"/>
    <charx title="OUTER_DIAMETER" type="real"/>
  </required>
  <optional><charx title="MATERIAL" type="string"/></optional>
  <fabrication><charx title="BEND_COUNT" type="int"/></fabrication>
  <bend_table name="steel">
    <bend diameter="10" radius="25"/>
    <bend diameter="20" radius="40"/>
  </bend_table>
  <bend_table name="copper"><bend diameter="12" radius="30"/></bend_table>
</application_view>
)";

class RouteAppView : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", dir_.path().c_str());
        dir_.write("piping.xml", kPiping);
        start_ = HOST_TEST_live_blocks();
    }
    zytest::TempDir dir_{"zy_appview"};
    long start_ = 0;
};

TEST_F(RouteAppView, ListsOnlyTheViewsOfTheRoutingFolders) {
    dir_.write("plib.xml", "<part_library version=\"1\"/>");
    dir_.write("broken.xml", "<application_view curves=\"9\"/>");
    dir_.write("hvac.xml", "<application_view description=\"Ducts\"/>");
    dir_.write("notes.txt", "<application_view/>");
    int n = -1;
    ZY_ROUTE_app_view_desc_t* views = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_load_app_view_list(&n, &views));
    ASSERT_EQ(2, n);
    EXPECT_STREQ("hvac", views[0].name);
    EXPECT_STREQ("Ducts", views[0].description);
    EXPECT_STREQ("piping", views[1].name);
    EXPECT_STREQ("Metric piping", views[1].description);
    ZY_free(views);
    EXPECT_EQ(start_, HOST_TEST_live_blocks());

    HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", "");
    ASSERT_EQ(0, ZY_ROUTE_load_app_view_list(&n, &views));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, views);
}

TEST_F(RouteAppView, PropertiesComeFromTheFile) {
    ROUTE_application_view_t* v = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_load_app_view("piping", &v));
    ASSERT_NE(nullptr, v);
    char* text = nullptr;
    char* second = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_app_view_name(v, &text));
    EXPECT_STREQ("piping", text);
    ASSERT_EQ(0, ZY_ROUTE_ask_app_view_desc(v, &text));
    EXPECT_STREQ("Metric piping", text);
    ASSERT_EQ(0, ZY_ROUTE_ask_app_view_filename(v, &text));
    EXPECT_NE(std::string::npos, std::string(text).find("/piping.xml"));
    int value = -1;
    ASSERT_EQ(0, ZY_ROUTE_ask_app_view_curves(v, &value));
    EXPECT_EQ(ZY_ROUTE_APP_VIEW_CURVES_ARCS, value);
    ASSERT_EQ(0, ZY_ROUTE_ask_app_view_corners(v, &value));
    EXPECT_EQ(ZY_ROUTE_APP_VIEW_CORNERS_BEND, value);
    ASSERT_EQ(0, ZY_ROUTE_ask_app_view_ext_plib(v, &text, &second));
    EXPECT_STREQ("plib.xml", text);
    EXPECT_STREQ("Fittings", second);
    ASSERT_EQ(0, ZY_ROUTE_ask_app_view_def_stock(v, &text, &second));
    EXPECT_STREQ("TUBE", text);
    EXPECT_STREQ("20x2", second);
    ASSERT_EQ(0, ZY_ROUTE_ask_app_view_def_style(v, &value));
    EXPECT_EQ(1, value);

    struct List {
        int (*ask)(ROUTE_application_view_t*, int*, ZY_ROUTE_char_desc_t**);
        std::vector<std::string> titles;
        std::vector<int> types;
    };
    const List lists[] = {
        {ZY_ROUTE_ask_app_view_req_charx, {"PART_NAME", "OUTER_DIAMETER"}, {4, 2}},
        {ZY_ROUTE_ask_app_view_opt_charx, {"MATERIAL"}, {4}},
        {ZY_ROUTE_ask_app_view_fab_charx, {"BEND_COUNT"}, {1}},
    };
    for (const List& l : lists) {
        int n = -1;
        ZY_ROUTE_char_desc_t* charx = nullptr;
        ASSERT_EQ(0, l.ask(v, &n, &charx));
        ASSERT_EQ(int(l.titles.size()), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(l.titles[i], charx[i].title);
            EXPECT_EQ(l.types[i], charx[i].type);
        }
        ZY_free(charx);
    }

    // The documented record holds the bend tables.
    ASSERT_EQ(2, v->num_bend_tables);
    EXPECT_STREQ("steel", v->bend_tables[0].name);
    ASSERT_EQ(2, v->bend_tables[0].num_entries);
    EXPECT_EQ(20.0, v->bend_tables[0].diameters[1]);
    EXPECT_EQ(40.0, v->bend_tables[0].radii[1]);
    EXPECT_STREQ("copper", v->bend_tables[1].name);
    EXPECT_STREQ("", v->script);
    EXPECT_EQ(2, v->num_required);

    ASSERT_EQ(0, ZY_ROUTE_unload_app_view(v));
    EXPECT_EQ(start_, HOST_TEST_live_blocks());
}

TEST_F(RouteAppView, TheCurrentViewCarriesTheEnvironment) {
    EXPECT_EQ(nullptr, ZY_ROUTE_ask_current_app_view());
    ROUTE_application_view_t* v = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_load_app_view("piping", &v));
    ASSERT_EQ(0, ZY_ROUTE_set_current_app_view(v));
    EXPECT_EQ(v, ZY_ROUTE_ask_current_app_view());

    // The environment is now the view's.
    ZY_EPLIB_charx_t c{};
    c.type = ZY_EPLIB_CHARX_TYPE_INT;
    std::strcpy(c.title, "SCHEDULE");
    c.value.i_value = 40;
    ASSERT_EQ(0, ZY_ROUTE_set_charx_env(1, &c));
    int n = 0;
    ZY_EPLIB_charx_t* env = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_charx_env(&n, &env));
    EXPECT_EQ(1, n);
    ZY_ROUTE_free_charx_array(n, env);

    // Unloading the current view makes the default current again, with its
    // own (empty) environment.
    ASSERT_EQ(0, ZY_ROUTE_unload_app_view(v));
    EXPECT_EQ(nullptr, ZY_ROUTE_ask_current_app_view());
    ASSERT_EQ(0, ZY_ROUTE_ask_charx_env(&n, &env));
    EXPECT_EQ(0, n);
    EXPECT_EQ(start_, HOST_TEST_live_blocks());
}

TEST_F(RouteAppView, RecordsTheHostDidNotHandOutAreRefused) {
    ROUTE_application_view_t fake{};
    EXPECT_EQ(1525026, ZY_ROUTE_unload_app_view(&fake));
    EXPECT_EQ(1525026, ZY_ROUTE_set_current_app_view(&fake));
    char* name = nullptr;
    EXPECT_EQ(1525026, ZY_ROUTE_ask_app_view_name(&fake, &name));
    EXPECT_EQ(1525026, ZY_ROUTE_ask_app_view_name(nullptr, &name));
    EXPECT_EQ(0, ZY_ROUTE_unload_app_view(nullptr));
    EXPECT_EQ(0, ZY_ROUTE_set_current_app_view(nullptr));
    EXPECT_EQ(start_, HOST_TEST_live_blocks());
}

struct FileCase {
    const char* what;
    const char* name;  // loaded; "piping2" is written with `text`
    const char* text;
    int code;
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }
class RouteAppViewFiles : public RouteAppView, public ::testing::WithParamInterface<FileCase> {};
TEST_P(RouteAppViewFiles, AreRefusedWithNothingLoaded) {
    const FileCase& c = GetParam();
    if (c.text) dir_.write("piping2.xml", c.text);
    dir_.write("dot..name.xml", kPiping);
    ROUTE_application_view_t* v = reinterpret_cast<ROUTE_application_view_t*>(1);
    EXPECT_EQ(c.code, ZY_ROUTE_load_app_view(c.name, &v));
    EXPECT_EQ(nullptr, v);
    EXPECT_EQ(nullptr, ZY_ROUTE_ask_current_app_view());
    EXPECT_EQ(start_, HOST_TEST_live_blocks());
}
const std::string kLongName(256, 'a');
INSTANTIATE_TEST_SUITE_P(
    Table, RouteAppViewFiles,
    ::testing::Values(
        FileCase{"null name", nullptr, nullptr, 1525009}, FileCase{"empty name", "", nullptr, 1525009},
        FileCase{"a folder", "sub/piping", nullptr, 1525009}, FileCase{"dots", "dot..name", nullptr, 1525009},
        FileCase{"parent", "../piping", nullptr, 1525009}, FileCase{"control", "pip\x01ng", nullptr, 1525009},
        FileCase{"too long", kLongName.c_str(), nullptr, 1525009}, FileCase{"missing", "nothing", nullptr, 1525175},
        FileCase{"not XML", "piping2", "<application_view", 1525176},
        FileCase{"doctype", "piping2", "<!DOCTYPE x [<!ENTITY e \"x\">]><application_view/>", 1525176},
        FileCase{"other root", "piping2", "<part_library/>", 1525176},
        FileCase{"unknown element", "piping2", "<application_view><colour/></application_view>", 1525176},
        FileCase{"unknown attribute", "piping2", "<application_view colour=\"red\"/>", 1525176},
        FileCase{"curves out of range", "piping2", "<application_view curves=\"3\"/>", 1525176},
        FileCase{"another name", "piping2", "<application_view name=\"piping\"/>", 1525176},
        FileCase{"unknown type", "piping2",
                 "<application_view><required><charx title=\"A\" type=\"blob\"/></required></application_view>",
                 1525176},
        FileCase{"descending diameters", "piping2",
                 "<application_view><bend_table name=\"t\"><bend diameter=\"20\" radius=\"1\"/>"
                 "<bend diameter=\"10\" radius=\"1\"/></bend_table></application_view>",
                 1525176},
        FileCase{"NaN radius", "piping2",
                 "<application_view><bend_table name=\"t\"><bend diameter=\"20\" radius=\"nan\"/>"
                 "</bend_table></application_view>",
                 1525176},
        FileCase{"title too long", "piping2",
                 "<application_view><required><charx title=\"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                 "\" type=\"int\"/></required></application_view>",
                 1525177}));

TEST_F(RouteAppView, AnOversizedFileIsRefused) {
    dir_.write("big.xml", "<application_view description=\"" + std::string(1 << 20, 'x') + "\"/>");
    ROUTE_application_view_t* v = nullptr;
    EXPECT_EQ(1525177, ZY_ROUTE_load_app_view("big", &v));
    EXPECT_EQ(nullptr, v);
}

TEST_F(RouteAppView, ObsoleteExportsGiveFixedAnswers) {
    int value = -1;
    EXPECT_EQ(0, ZY_ROUTE_ask_app_view_plib_view(nullptr, &value));
    EXPECT_EQ(0, value);
    EXPECT_EQ(0, ZY_ROUTE_ask_app_view_plib_type(nullptr, &value));
    EXPECT_EQ(1, value);
    EXPECT_EQ(1525007, ZY_ROUTE_ask_app_view_sys_ints(nullptr, nullptr, nullptr));
}

TEST(RouteAppViewUninitialised, AnswersWithoutTheInterface) {
    EXPECT_EQ(nullptr, ZY_ROUTE_ask_current_app_view());
    int type = -1;
    EXPECT_EQ(0, ZY_ROUTE_ask_app_view_plib_type(nullptr, &type));
    EXPECT_EQ(1, type);
    int view = -1;
    EXPECT_EQ(1105000, ZY_ROUTE_ask_app_view_plib_view(nullptr, &view));
    EXPECT_EQ(1105000, ZY_ROUTE_ask_app_view_sys_ints(nullptr, nullptr, nullptr));
}

// Inside the interactive session, so that the interface can open again
// after the closing report.
class RouteAppViewRetiring : public ZyTest {
protected:
    void SetUp() override {
        HOST_TEST_set_env(2);
        ZyTest::SetUp();
    }
    std::string report() {
        HOST_TEST_capture_log(1);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(0, ZY_terminate());
        std::string err = ::testing::internal::GetCapturedStderr();
        HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        return err;
    }
    void call_each() {
        int value = 0;
        ZY_ROUTE_ask_app_view_plib_view(nullptr, &value);
        ZY_ROUTE_ask_app_view_plib_type(nullptr, &value);
        ZY_ROUTE_ask_app_view_sys_ints(nullptr, nullptr, nullptr);
    }
};

TEST_F(RouteAppViewRetiring, CountsUnderEachName) {
    ZY_set_retiring_flag(2);
    call_each();
    std::string err = report();
    EXPECT_NE(std::string::npos, err.find("ZY_ROUTE_ask_app_view_plib_view is obsolete was called 1 times\n"));
    EXPECT_NE(std::string::npos, err.find("ZY_ROUTE_ask_app_view_plib_type was called 1 times\n"));
    EXPECT_NE(std::string::npos, err.find("ZY_ROUTE_ask_app_view_sys_ints is obsolete was called 1 times\n"));
}

TEST_F(RouteAppViewRetiring, CountsInTheTotal) {
    ZY_set_retiring_flag(1);
    call_each();
    EXPECT_NE(std::string::npos, report().find("There were 3 functions called"));
}

TEST_F(RouteAppViewRetiring, CountsNothingWhenOff) {
    ZY_set_retiring_flag(0);
    call_each();
    EXPECT_EQ(std::string::npos, report().find("zy_retiring"));
}

}  // namespace zyt_route_app_view_test
