// Routing user preferences, and the routing layer's Tcl translator: commands
// that programs add, called from the scripts of application views, which run
// only in the safe child interpreter and under its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "zy_route.h"

namespace zyt_route_prefs_tcl_test {

class RoutePrefs : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        start_ = HOST_TEST_live_blocks();
    }
    long start_ = 0;
};

ZY_ROUTE_user_preference_t pref(int type, const char* name) {
    ZY_ROUTE_user_preference_t p{};
    p.type = type;
    p.name = name;
    return p;
}

TEST_F(RoutePrefs, EachTypeRoundTrips) {
    char s0[] = "PIPES";
    char a1[] = "/data/one";
    char a2[] = "/data/two";
    char* strings[] = {a1, a2};
    int ints[] = {0, 45};
    double doubles[] = {12.5, 25, 50};
    ZY_ROUTE_user_preference_t set[6] = {
        pref(0, "Routing_Default_Level"), pref(1, "Routing_Part_Search_Folders"), pref(2, "Routing_Default_Stock_Style"),
        pref(3, "Routing_Clock_Angles"),  pref(4, "Routing_Bend_Radius_Factor"), pref(5, "Routing_Stock_Diameters")};
    set[0].value.string_value = s0;
    set[1].count = 2;
    set[1].value.string_array = strings;
    set[2].value.int_value = 1;
    set[3].count = 2;
    set[3].value.int_array = ints;
    set[4].value.double_value = 2.25;
    set[5].count = 3;
    set[5].value.double_array = doubles;
    ASSERT_EQ(0, ZY_ROUTE_set_user_preferences(6, set));
    EXPECT_EQ(start_, HOST_TEST_live_blocks());

    ZY_ROUTE_user_preference_t got[6];
    for (int i = 0; i < 6; ++i) got[i] = pref(set[i].type, set[i].name);
    ASSERT_EQ(0, ZY_ROUTE_ask_user_preferences(6, got));
    EXPECT_STREQ("PIPES", got[0].value.string_value);
    ASSERT_EQ(2, got[1].count);
    EXPECT_STREQ("/data/two", got[1].value.string_array[1]);
    EXPECT_EQ(1, got[2].value.int_value);
    ASSERT_EQ(2, got[3].count);
    EXPECT_EQ(45, got[3].value.int_array[1]);
    EXPECT_EQ(2.25, got[4].value.double_value);
    ASSERT_EQ(3, got[5].count);
    EXPECT_EQ(50, got[5].value.double_array[2]);
    EXPECT_STREQ("Routing_Stock_Diameters", got[5].name);
    ASSERT_EQ(0, ZY_ROUTE_free_user_prefs_data(6, got));
    EXPECT_EQ(start_, HOST_TEST_live_blocks());
}

TEST_F(RoutePrefs, DefaultsComeFromTheTable) {
    ZY_ROUTE_user_preference_t got[2] = {pref(3, "Routing_Clock_Angles"), pref(4, "Routing_Bend_Radius_Factor")};
    ASSERT_EQ(0, ZY_ROUTE_ask_user_preferences(2, got));
    ASSERT_EQ(4, got[0].count);
    EXPECT_EQ(270, got[0].value.int_array[3]);
    EXPECT_EQ(1.5, got[1].value.double_value);
    ASSERT_EQ(0, ZY_ROUTE_free_user_prefs_data(2, got));
    EXPECT_EQ(start_, HOST_TEST_live_blocks());
}

TEST_F(RoutePrefs, AnUnknownTypeIsReportedAfterTheOthersAreFreed) {
    ZY_ROUTE_user_preference_t got[2] = {pref(1, "Routing_Part_Search_Folders"), pref(5, "Routing_Stock_Diameters")};
    ASSERT_EQ(0, ZY_ROUTE_ask_user_preferences(2, got));
    ZY_ROUTE_user_preference_t three[3] = {got[0], pref(7, "x"), got[1]};
    EXPECT_EQ(1525060, ZY_ROUTE_free_user_prefs_data(3, three));
    EXPECT_EQ(start_, HOST_TEST_live_blocks());
    ZY_ROUTE_user_preference_t scalars[2] = {pref(2, "a"), pref(4, "b")};
    EXPECT_EQ(0, ZY_ROUTE_free_user_prefs_data(2, scalars));
    EXPECT_EQ(0, ZY_ROUTE_free_user_prefs_data(0, nullptr));
}

TEST_F(RoutePrefs, BadRecordsChangeNothing) {
    char level[] = "X";
    ZY_ROUTE_user_preference_t good = pref(0, "Routing_Default_Level");
    good.value.string_value = level;
    struct Case {
        ZY_ROUTE_user_preference_t bad;
        int code;
    };
    ZY_ROUTE_user_preference_t null_string = pref(0, "Routing_Default_Level");
    ZY_ROUTE_user_preference_t negative = pref(3, "Routing_Clock_Angles");
    negative.count = -1;
    ZY_ROUTE_user_preference_t nan = pref(4, "Routing_Bend_Radius_Factor");
    nan.value.double_value = NAN;
    ZY_ROUTE_user_preference_t null_array = pref(5, "Routing_Stock_Diameters");
    null_array.count = 2;
    const Case cases[] = {{pref(7, "Routing_Default_Level"), 1525060}, {pref(2, "Routing_Nothing"), 1525009},
                          {pref(4, "Routing_Default_Level"), 1525009}, {pref(2, nullptr), 1525009},
                          {null_string, 1525009},                      {negative, 1525009},
                          {nan, 1525009},                              {null_array, 1525009}};
    for (const Case& c : cases) {
        ZY_ROUTE_user_preference_t two[2] = {good, c.bad};
        EXPECT_EQ(c.code, ZY_ROUTE_set_user_preferences(2, two));
        ZY_ROUTE_user_preference_t got = pref(0, "Routing_Default_Level");
        ASSERT_EQ(0, ZY_ROUTE_ask_user_preferences(1, &got));
        EXPECT_STREQ("ROUTING", got.value.string_value);
        ZY_ROUTE_free_user_prefs_data(1, &got);
    }
    ZY_ROUTE_user_preference_t ask[2] = {pref(0, "Routing_Default_Level"), pref(2, "Routing_Nothing")};
    EXPECT_EQ(1525009, ZY_ROUTE_ask_user_preferences(2, ask));
    EXPECT_EQ(nullptr, ask[0].value.string_value);
    EXPECT_EQ(1105004, ZY_ROUTE_ask_user_preferences(-1, ask));
    EXPECT_EQ(1105004, ZY_ROUTE_free_user_prefs_data(-1, ask));
    EXPECT_EQ(start_, HOST_TEST_live_blocks());
}

// --- The Tcl translator ---------------------------------------------------

struct Calls {
    std::vector<std::vector<std::string>> args;
    bool in_child = true;
};
int record_call(void* data, struct Tcl_Interp* interp, int argc, char** argv) {
    auto* calls = static_cast<Calls*>(data);
    calls->args.emplace_back(argv, argv + argc);
    calls->in_child = calls->in_child && HOST_TEST_route_tcl_is_child(interp);
    return 0;
}

class RouteTcl : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", dir_.path().c_str());
    }
    int load_with_script(const std::string& script) {
        dir_.write("scripted.xml", "<application_view><script><![CDATA[" + script + "]]></script></application_view>");
        ROUTE_application_view_t* v = nullptr;
        int rc = ZY_ROUTE_load_app_view("scripted", &v);
        if (v) ZY_ROUTE_unload_app_view(v);
        return rc;
    }
    zytest::TempDir dir_{"zy_rtcl"};
};

TEST_F(RouteTcl, AViewsScriptCallsTheProgramsCommand) {
    Calls calls;
    ASSERT_EQ(0, ZY_ROUTE_extend_translator(const_cast<char*>("route_note"), record_call, &calls));
    ASSERT_EQ(0, load_with_script("set seen 1\nroute_note alpha {b c} [expr {2 * 21}]"));
    ASSERT_EQ(1u, calls.args.size());
    EXPECT_EQ((std::vector<std::string>{"route_note", "alpha", "b c", "42"}), calls.args[0]);
    EXPECT_TRUE(calls.in_child);
    // The master never ran the script.
    EXPECT_FALSE(HOST_TEST_route_tcl_master_has_var("seen"));

    EXPECT_EQ(1525180, ZY_ROUTE_extend_translator(const_cast<char*>("route_note"), record_call, &calls));
    EXPECT_EQ(1525180, ZY_ROUTE_extend_translator(const_cast<char*>("set"), record_call, &calls));
    EXPECT_EQ(1525009, ZY_ROUTE_extend_translator(const_cast<char*>(""), record_call, &calls));
    EXPECT_EQ(1105004, ZY_ROUTE_extend_translator(nullptr, record_call, &calls));
    EXPECT_EQ(1105005, ZY_ROUTE_extend_translator(const_cast<char*>("x"), nullptr, &calls));
}

TEST_F(RouteTcl, UnsafeOrRunawayScriptsLoadNoView) {
    struct Case {
        const char* script;
        int code;
    };
    const Case cases[] = {{"exec /bin/true", 1525178},
                          {"open /etc/passwd", 1525178},
                          {"source /etc/passwd", 1525178},
                          {"error boom", 1525178},
                          {"while 1 {incr i}", 1525179},
                          {"while 1 {}", 1525179},
                          {"proc f {} {f}; f", 1525178}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(c.code, load_with_script(c.script));
        EXPECT_EQ(nullptr, ZY_ROUTE_ask_current_app_view());
    }
    // The interpreter still runs the next script.
    EXPECT_EQ(0, load_with_script("set x 1"));
}

// Words that ask for a value larger than the host can hold are refused
// before Tcl makes it (Tcl would end the process, or run for minutes past
// the time limit): counts, widths, formatted words, mappings, replacements,
// joins; values built without end, and commands whose words together pass
// the largest value, are stopped by the watch, whatever catch the script
// puts around them.
TEST_F(RouteTcl, ScriptsCannotEndOrExhaustTheHost) {
    struct Case {
        const char* script;
        int code;
    };
    const Case cases[] = {{"binary format a2000000000 x", 1525178},
                          {"binary format a60000000a60000000 x y", 1525178},
                          {"format %2000000000s x", 1525178},
                          {"format %*s 2000000000 x", 1525178},
                          {"lrepeat 200000000 x", 1525178},
                          {"string repeat x 3000000000", 1525178},
                          {"string rep [string repeat x 1000] 1000000", 1525178},
                          {"set s [string repeat x 1000000]; while 1 {append s $s}", 1525179},
                          {"set s [string repeat x 1000000]; catch {while 1 {append s $s}}; set y 1", 1525179},
                          {"format %60000000s%s x [string repeat y 10000000]", 1525178},
                          {"string map [list x [string repeat y 1000]] [string repeat x 1000000]", 1525178},
                          {"regsub -all -- x [string repeat x 1000000] [string repeat y 1000]", 1525178},
                          {"join [lrepeat 1000 [string repeat x 100000]] [string repeat y 100000]", 1525178},
                          {"string cat {*}[lrepeat 1000 [string repeat x 100000]]", 1525179},
                          {"catch {concat {*}[lrepeat 1000 [string repeat x 100000]]}; set y 1", 1525179},
                          {"format %10s x; binary format a10 x; lrepeat 10 x; string repeat x 10", 0},
                          {"string map {x yy} xxxx; regsub -all x xxx yy; join {a b c} ,; string cat a b", 0},
                          // One word joining a value 38 times: past the
                          // largest value Tcl holds, where Tcl would end
                          // the process; the next script runs as ever.
                          {"set a [string repeat x 60000000]; set b [string length $a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a"
                           "$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a]",
                           1525179},
                          {"proc f {a} {return $a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a$a}; "
                           "f [string repeat x 60000000]",
                           1525179},
                          {"set y 1", 0},
                          // Work per match or element in one command.
                          {"regexp -all -inline {.} [string repeat ab 3000000]", 1525178},
                          {"regexp -all {.} [string repeat x 2000000]", 1525178},
                          {"regexp -all -start 1 -- {.} [string repeat x 2000000]", 1525178},
                          {"regsub -all {.} [string repeat x 2000000] y", 1525178},
                          {"split [string repeat x 60000000] {}", 1525178},
                          {"lsearch -all [lrepeat 2000000 x] x", 1525178},
                          {"lsearch -regexp [lrepeat 2000000 x] y", 1525178},
                          {"regexp -all -inline {.} abc; regexp -all -start 1 b abab; regsub -all . ab x; "
                           "split abc {}; lsearch -all {a b a} a; lsearch -regexp {a b} b",
                           0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(c.code, load_with_script(c.script));
        EXPECT_EQ(nullptr, ZY_ROUTE_ask_current_app_view());
    }
}

// Each script has an interpreter of its own: what one renames, redefines
// or leaves behind no later script sees (the program's commands included).
TEST_F(RouteTcl, NoScriptChangesTheInterpreterOfTheNext) {
    Calls calls;
    ASSERT_EQ(0, ZY_ROUTE_extend_translator(const_cast<char*>("route_note"), record_call, &calls));
    const std::pair<const char*, const char*> cases[] = {
        {"rename set {}", "set x 1"},
        {"proc if args {error hijacked}", "if {1} {set y 2}"},
        {"set ::secret 42", "if {[info exists ::secret]} {error seen}"},
        {"rename route_note {}", "route_note a"},
        {"proc route_note args {error hijacked}", "route_note b"},
    };
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(first);
        EXPECT_EQ(0, load_with_script(first));
        EXPECT_EQ(0, load_with_script(second));
    }
    EXPECT_EQ(2u, calls.args.size());
    EXPECT_TRUE(calls.in_child);
}

// A command that loads another view from inside a script: the outer script
// keeps its own limits.
zytest::TempDir* nested_dir = nullptr;
int load_inner(void*, struct Tcl_Interp*, int, char**) {
    nested_dir->write("inner.xml", "<application_view><script>set inner 1</script></application_view>");
    ROUTE_application_view_t* v = nullptr;
    int rc = ZY_ROUTE_load_app_view("inner", &v);
    if (v) ZY_ROUTE_unload_app_view(v);
    return rc == 0 ? 0 : 1;
}
TEST_F(RouteTcl, ANestedLoadLeavesTheOuterScriptItsLimits) {
    nested_dir = &dir_;
    ASSERT_EQ(0, ZY_ROUTE_extend_translator(const_cast<char*>("zy_load"), load_inner, nullptr));
    EXPECT_EQ(0, load_with_script("zy_load; set x 1; set x 2; set x 3; zy_load; set x 4"));
    EXPECT_EQ(1525179, load_with_script("zy_load; while 1 {}"));  // still limited
    nested_dir = nullptr;
}

// A program's command that throws: a Tcl error at the command's edge (the
// script's catch sees it), and the interpreter works on.
int throwing_command(void*, struct Tcl_Interp*, int, char**) { throw std::runtime_error("the program failed"); }
TEST_F(RouteTcl, AThrowingCommandIsATclError) {
    ASSERT_EQ(0, ZY_ROUTE_extend_translator(const_cast<char*>("zy_throw"), throwing_command, nullptr));
    EXPECT_EQ(0, load_with_script("if {![catch {zy_throw} m]} {error uncaught}; if {$m ne {zy_throw failed: the program failed}} {error $m}"));
    EXPECT_EQ(1525178, load_with_script("zy_throw"));
    for (int i = 0; i < 1100; ++i) ASSERT_EQ(1525178, load_with_script("zy_throw")) << i;
    EXPECT_EQ(0, load_with_script("set y 2"));
}

// A command that ends the session from inside a script: refused (1105001),
// the load goes on in a session that stays open.
int terminate_status = -1;
int terminating_command(void*, struct Tcl_Interp*, int, char**) {
    terminate_status = ZY_terminate();
    return 0;
}
TEST_F(RouteTcl, ACommandCannotEndTheSessionUnderTheLoad) {
    ASSERT_EQ(0, ZY_ROUTE_extend_translator(const_cast<char*>("zy_end"), terminating_command, nullptr));
    EXPECT_EQ(0, load_with_script("zy_end"));
    EXPECT_EQ(1105001, terminate_status);
    EXPECT_EQ(1, ZY_is_initialized());
}

}  // namespace zyt_route_prefs_tcl_test
