// The post-processor interface: variables, arrays, two-dimensional and
// associative elements round trip through the manager's Tcl interpreter;
// text conversions; names and values that would be script text stay data;
// managers that are null, ended, foreign or of another class; the manager
// of a user routine, the interpreter, commands and translator extensions.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cam_support.h"
#include "host/error/error.h"
#include "host/sm/sm.h"

namespace zyt_mom_test {

namespace {

uint64_t bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

const double kDoubles[] = {0.1, 1.0 / 3.0, -2.5, 0.0, -0.0, 1e-300, 4.9406564584124654e-324, 123456789.123456789,
                           -1.7976931348623157e308, DBL_MAX, 1e22};

}  // namespace

TEST_F(CamTest, ScalarsRoundTripThroughTcl) {
    EXPECT_EQ(0, ZY_MOM_set_int(mom_, "count", 41));
    EXPECT_EQ("42", tcl("set result [expr {$count + 1}]"));
    EXPECT_EQ(0, ZY_MOM_set_int(mom_, "low", INT_MIN));
    EXPECT_EQ("-2147483648", tcl("set result $low"));
    for (double d : kDoubles) {
        ASSERT_EQ(0, ZY_MOM_set_double(mom_, "x", d));
        std::string text = tcl("set result $x");
        EXPECT_EQ(bits(d), bits(std::strtod(text.c_str(), nullptr))) << text;
        EXPECT_EQ("1", tcl("set result [string is double -strict $x]"));
    }
    EXPECT_EQ(0, ZY_MOM_set_string(mom_, "s", "a b"));
    EXPECT_EQ("3", tcl("set result [string length $s]"));
    const char* text = nullptr;
    EXPECT_EQ(0, ZY_MOM_ask_string(mom_, "s", &text));
    EXPECT_STREQ("a b", text);
    // A variable set by the post itself.
    tcl("set from_post {post value}");
    EXPECT_EQ(0, ZY_MOM_ask_string(mom_, "from_post", &text));
    EXPECT_STREQ("post value", text);
    // A missing variable gives no text.
    text = "untouched";
    EXPECT_EQ(0, ZY_MOM_ask_string(mom_, "no_such_variable", &text));
    EXPECT_EQ(nullptr, text);
}

TEST_F(CamTest, ArraysRoundTripAndAreReplacedWhole) {
    const int ints[] = {1, -2, INT_MAX, INT_MIN, 0};
    ASSERT_EQ(0, ZY_MOM_set_int_array(mom_, "ia", 5, ints));
    EXPECT_EQ("0 1 2 3 4", tcl("set result [lsort -integer [array names ia]]"));
    EXPECT_EQ("2147483647", tcl("set result $ia(2)"));
    int back[5] = {};
    ASSERT_EQ(0, ZY_MOM_ask_int_array(mom_, "ia", 5, back));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ints[i], back[i]);
    // A shorter array replaces the whole array.
    ASSERT_EQ(0, ZY_MOM_set_int_array(mom_, "ia", 2, ints));
    EXPECT_EQ("2", tcl("set result [array size ia]"));

    const size_t n = sizeof kDoubles / sizeof kDoubles[0];
    ASSERT_EQ(0, ZY_MOM_set_double_array(mom_, "da", static_cast<int>(n), kDoubles));
    std::vector<double> dback(n, 7.0);
    ASSERT_EQ(0, ZY_MOM_ask_double_array(mom_, "da", static_cast<int>(n), dback.data()));
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(bits(kDoubles[i]), bits(dback[i])) << i;
    EXPECT_EQ(bits(0.1), bits(std::strtod(tcl("set result $da(0)").c_str(), nullptr)));

    const char* strings[] = {"plain", "", "with blank", "[canary] $x; {brace", "line\nbreak"};
    ASSERT_EQ(0, ZY_MOM_set_string_array(mom_, "sa", 5, strings));
    EXPECT_EQ("10", tcl("set result [string length $sa(2)]"));
    char* sback[5] = {};
    ASSERT_EQ(0, ZY_MOM_ask_string_array(mom_, "sa", 5, sback));
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(strings[i], sback[i]);
        ZY_free(sback[i]);
    }
}

TEST_F(CamTest, TwoDimensionalElements) {
    tcl("set m(0,0) 1.5; set m(1,2) -0.1; set m(2,2) word");
    double v = 9.0;
    EXPECT_EQ(0, ZY_MOM_ask_double_array_2d(mom_, "m", 1, 2, &v));
    EXPECT_EQ(bits(-0.1), bits(v));
    EXPECT_EQ(0, ZY_MOM_ask_double_array_2d(mom_, "m", 0, 0, &v));
    EXPECT_EQ(1.5, v);
    v = 9.0;
    EXPECT_EQ(ZY_MOM_ERR_no_variable, ZY_MOM_ask_double_array_2d(mom_, "m", 2, 1, &v));
    EXPECT_EQ(0.0, v);
    EXPECT_EQ(ERROR_internal_code, ZY_MOM_ask_double_array_2d(mom_, "m", 2, 2, &v));
    // A manager that is not one: 1, and the value already cleared.
    v = 9.0;
    int local = 0;
    EXPECT_EQ(1, ZY_MOM_ask_double_array_2d(&local, "m", 1, 2, &v));
    EXPECT_EQ(0.0, v);
}

TEST_F(CamTest, AssociativeElementsRoundTrip) {
    EXPECT_EQ(0, ZY_MOM_set_assoc_double_array(mom_, "h", "a", 0.1));
    EXPECT_EQ("0.10000000000000001", tcl("set result $h(a)"));
    EXPECT_EQ(0, ZY_MOM_set_assoc_double_array(mom_, "h", "b", 2.5));
    EXPECT_EQ("2.50000000000000000", tcl("set result $h(b)"));
    // Doubles of any size keep all their digits.
    for (double d : {1e300, -DBL_MAX, 1e46, -1e45, 0.1, 4.9406564584124654e-324}) {
        ASSERT_EQ(0, ZY_MOM_set_assoc_double_array(mom_, "h", "big", d));
        double back = 0;
        EXPECT_EQ(0, ZY_MOM_ask_assoc_double_array(mom_, "h", "big", &back));
        if (std::fabs(d) >= 1e-17) { EXPECT_EQ(bits(d), bits(back)) << d; }
    }
    ASSERT_EQ(0, ZY_MOM_set_assoc_double_array(mom_, "h", "big", -DBL_MAX));
    EXPECT_EQ("310", tcl("set result [string first . $h(big)]"));
    EXPECT_EQ(0, ZY_MOM_set_assoc_int_array(mom_, "h", "n", -17));
    EXPECT_EQ("-17", tcl("set result $h(n)"));
    int i = 0;
    EXPECT_EQ(0, ZY_MOM_ask_assoc_int_array(mom_, "h", "n", &i));
    EXPECT_EQ(-17, i);
    EXPECT_EQ(0, ZY_MOM_set_assoc_string_array(mom_, "h", "text", "a {b} [c]"));
    char* s = nullptr;
    EXPECT_EQ(0, ZY_MOM_ask_assoc_string_array(mom_, "h", "text", &s));
    EXPECT_STREQ("a {b} [c]", s);
    ZY_free(s);
    s = reinterpret_cast<char*>(1);
    EXPECT_EQ(ZY_MOM_ERR_no_variable, ZY_MOM_ask_assoc_string_array(mom_, "h", "missing", &s));
    EXPECT_EQ(nullptr, s);
    i = 5;
    EXPECT_EQ(ZY_MOM_ERR_no_variable, ZY_MOM_ask_assoc_int_array(mom_, "nothing", "x", &i));
    EXPECT_EQ(0, i);
}

TEST_F(CamTest, TextConversions) {
    struct Row {
        const char* text;
        int code;
        int as_int;
        int double_code;
        double as_double;
    } rows[] = {
        {"42", 0, 42, 0, 42.0},
        {" 42", 0, 42, 0, 42.0},
        {"42 ", ERROR_internal_code, 42, ERROR_internal_code, 42.0},
        {"12abc", ERROR_internal_code, 12, ERROR_internal_code, 12.0},
        {"1.5", ERROR_internal_code, 1, 0, 1.5},
        {"", ERROR_internal_code, 0, ERROR_internal_code, 0.0},  // an empty text is not a number
        {" ", ERROR_internal_code, 0, ERROR_internal_code, 0.0},
        {"abc", ERROR_internal_code, 0, ERROR_internal_code, 0.0},
        {"99999999999", 0, INT_MAX, 0, 99999999999.0},
        {"-99999999999", 0, INT_MIN, 0, -99999999999.0},
        {"99999999999999999999999", 0, INT_MAX, 0, 1e23},
        {"-7", 0, -7, 0, -7.0},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_MOM_set_assoc_string_array(mom_, "t", "e", r.text));
        int i = -1;
        EXPECT_EQ(r.code, ZY_MOM_ask_assoc_int_array(mom_, "t", "e", &i)) << '"' << r.text << '"';
        EXPECT_EQ(r.as_int, i) << '"' << r.text << '"';
        double d = -1;
        EXPECT_EQ(r.double_code, ZY_MOM_ask_assoc_double_array(mom_, "t", "e", &d)) << '"' << r.text << '"';
        EXPECT_EQ(r.as_double, d) << '"' << r.text << '"';
        // The same text as an array element.
        const char* one[] = {r.text};
        ASSERT_EQ(0, ZY_MOM_set_string_array(mom_, "ta", 1, one));
        int ai = -1;
        EXPECT_EQ(r.code, ZY_MOM_ask_int_array(mom_, "ta", 1, &ai)) << '"' << r.text << '"';
        EXPECT_EQ(r.code ? 0 : r.as_int, ai) << '"' << r.text << '"';
        double ad = -1;
        EXPECT_EQ(r.double_code, ZY_MOM_ask_double_array(mom_, "ta", 1, &ad)) << '"' << r.text << '"';
        EXPECT_EQ(r.double_code ? 0.0 : r.as_double, ad) << '"' << r.text << '"';
    }
}

TEST_F(CamTest, ArrayReadFailingAtAnElementKeepsThoseBefore) {
    const char* texts[] = {"1", "2", "x", "4"};
    ASSERT_EQ(0, ZY_MOM_set_string_array(mom_, "a", 4, texts));
    int ints[4] = {9, 9, 9, 9};
    EXPECT_EQ(ERROR_internal_code, ZY_MOM_ask_int_array(mom_, "a", 4, ints));
    EXPECT_EQ((std::vector<int>{1, 2, 0, 0}), std::vector<int>(ints, ints + 4));
    // Past the array's end: the element does not exist.
    double d[6] = {9, 9, 9, 9, 9, 9};
    const double two[] = {0.5, 0.25};
    ASSERT_EQ(0, ZY_MOM_set_double_array(mom_, "b", 2, two));
    EXPECT_EQ(ZY_MOM_ERR_no_variable, ZY_MOM_ask_double_array(mom_, "b", 6, d));
    EXPECT_EQ((std::vector<double>{0.5, 0.25, 0, 0, 0, 0}), std::vector<double>(d, d + 6));
    char* s[3] = {};
    EXPECT_EQ(ZY_MOM_ERR_no_variable, ZY_MOM_ask_string_array(mom_, "b", 3, s));
    EXPECT_STREQ("0.5", s[0]);
    EXPECT_STREQ("0.25", s[1]);
    EXPECT_EQ(nullptr, s[2]);
    ZY_free(s[0]);
    ZY_free(s[1]);
}

TEST_F(CamTest, NamesAndValuesNeverRunAsScript) {
    tcl("set ran 0; proc canary {args} { incr ::ran }");
    const char* hostile[] = {"[canary]", "$ran[canary]", "x; canary", "{[canary]}", "a b\n[canary]", "\\[canary]"};
    for (const char* h : hostile) {
        ASSERT_EQ(0, ZY_MOM_set_int(mom_, h, 5)) << h;
        ASSERT_EQ(0, ZY_MOM_set_double(mom_, h, 0.5)) << h;
        ASSERT_EQ(0, ZY_MOM_set_string(mom_, "v", h)) << h;
        const char* text = nullptr;
        ASSERT_EQ(0, ZY_MOM_ask_string(mom_, "v", &text));
        EXPECT_STREQ(h, text);
        ASSERT_EQ(0, ZY_MOM_ask_string(mom_, h, &text));
        EXPECT_STREQ("0.5", text) << h;
        const char* values[] = {h, h};
        ASSERT_EQ(0, ZY_MOM_set_string_array(mom_, h, 2, values)) << h;
        ASSERT_EQ(0, ZY_MOM_set_assoc_string_array(mom_, "assoc", h, h)) << h;
        ASSERT_EQ(0, ZY_MOM_set_assoc_int_array(mom_, h, h, 3)) << h;
        char* back = nullptr;
        ASSERT_EQ(0, ZY_MOM_ask_assoc_string_array(mom_, "assoc", h, &back)) << h;
        EXPECT_STREQ(h, back);
        ZY_free(back);
        int i = 0;
        ASSERT_EQ(0, ZY_MOM_ask_assoc_int_array(mom_, h, h, &i)) << h;
        EXPECT_EQ(3, i);
    }
    EXPECT_EQ("0", tcl("set result $ran"));
    // The names are kept verbatim.
    EXPECT_EQ("1", tcl("set result [info exists {assoc(a b\n[canary])}]"));
}

// Names are plain variable names: one that Tcl would read as an array
// element or a namespace path is refused by every setter of variables and
// arrays, and sets nothing (env(X) would be the process's environment).
TEST_F(CamTest, NamesThatAreNoPlainVariableAreRefused) {
    const int one_int[] = {1};
    const double one_double[] = {1.5};
    const char* one_text[] = {"set"};
    const std::function<int(const char*)> setters[] = {
        [&](const char* n) { return ZY_MOM_set_int(mom_, n, 1); },
        [&](const char* n) { return ZY_MOM_set_double(mom_, n, 1.5); },
        [&](const char* n) { return ZY_MOM_set_string(mom_, n, "set"); },
        [&](const char* n) { return ZY_MOM_set_int_array(mom_, n, 1, one_int); },
        [&](const char* n) { return ZY_MOM_set_double_array(mom_, n, 1, one_double); },
        [&](const char* n) { return ZY_MOM_set_string_array(mom_, n, 1, one_text); },
        [&](const char* n) { return ZY_MOM_set_assoc_int_array(mom_, n, "ZYTEST_MOM_SET", 1); },
        [&](const char* n) { return ZY_MOM_set_assoc_double_array(mom_, n, "ZYTEST_MOM_SET", 1.5); },
        [&](const char* n) { return ZY_MOM_set_assoc_string_array(mom_, n, "ZYTEST_MOM_SET", "set"); },
    };
    for (const char* name : {"env(ZYTEST_MOM_SET)", "::env(ZYTEST_MOM_SET)", "arr(0)", "(", "::arr",
                             "a::arr", "env", "::env"}) {
        for (const auto& set : setters) EXPECT_EQ(ZY_MOM_ERR_bad_argument, set(name)) << name;
    }
    EXPECT_EQ(nullptr, std::getenv("ZYTEST_MOM_SET"));
    EXPECT_EQ("0 0", tcl("set result [list [info exists arr] [info exists env(ZYTEST_MOM_SET)]]"));
    // A parenthesis or a colon alone is part of a plain name.
    EXPECT_EQ(0, ZY_MOM_set_int(mom_, "a)b:c", 7));
    EXPECT_EQ("7", tcl("set result ${a)b:c}"));
}

// The array `env` is the process's environment: refused as a name; and a
// script's tcl_precision does not cut the doubles the manager sets short.
TEST_F(CamTest, EnvArrayAndPrecisionCannotReachTheProcessOrTheValues) {
    const char* one_text[] = {"ZYTEST_MOM_ENV=set"};
    const double one_double[] = {1.5};
    EXPECT_EQ(ZY_MOM_ERR_bad_argument, ZY_MOM_set_string_array(mom_, "env", 1, one_text));
    EXPECT_EQ(ZY_MOM_ERR_bad_argument, ZY_MOM_set_double_array(mom_, "env", 1, one_double));
    EXPECT_EQ(ZY_MOM_ERR_bad_argument, ZY_MOM_set_string(mom_, "env", "x"));
    EXPECT_EQ(nullptr, std::getenv("0"));
    EXPECT_EQ("1", tcl("set result [info exists env(PATH)]"));  // the environment stands
    EXPECT_EQ(0, ZY_MOM_set_int(mom_, "tcl_precision", 3));
    const double third[] = {1.0 / 3.0, 2.0};
    EXPECT_EQ(0, ZY_MOM_set_double(mom_, "third", 1.0 / 3.0));
    EXPECT_EQ(0, ZY_MOM_set_double_array(mom_, "thirds", 2, third));
    const char* text = nullptr;
    EXPECT_EQ(0, ZY_MOM_ask_string(mom_, "third", &text));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(1.0 / 3.0, std::strtod(text, nullptr)) << text;
    const std::string element = tcl("set result $thirds(0)");
    EXPECT_EQ(1.0 / 3.0, std::strtod(element.c_str(), nullptr)) << element;
    EXPECT_EQ("2.0", tcl("set result $thirds(1)"));
}

// The manager's exit ends the script it runs (a catch does not stop it),
// never the process.
TEST_F(CamTest, ExitEndsTheScriptNotTheProcess) {
    EXPECT_EQ(0, ZY_MOM_execute_command(mom_, "set after 0; catch {exit 6}; set after 1"));
    EXPECT_EQ(6, mom_->exit_status);
    const char* after = nullptr;
    EXPECT_EQ(0, ZY_MOM_ask_string(mom_, "after", &after));
    EXPECT_STREQ("0", after);
}

// An exit in any interpreter the script makes (a child, a safe child's
// hidden exit, a child's child) ends the manager's script, never the process.
TEST_F(CamTest, ExitInAChildInterpreterEndsTheScriptNotTheProcess) {
    struct Case {
        const char* script;
        int status;
    } cases[] = {
        {"interp create x; catch {x eval {exit 5}}; set after 1", 5},
        {"interp create -safe y; catch {interp invokehidden y exit 7}; catch {y eval {exit 9}}; set after 1", 9},
        {"interp create a; catch {a eval {interp create b; b eval {exit 8}}}; set after 1", 8},
    };
    for (const Case& c : cases) {
        MOM_destroy(mom_);
        mom_ = MOM_TCL_create();
        EXPECT_EQ(0, ZY_MOM_set_string(mom_, "after", "0"));
        EXPECT_EQ(0, ZY_MOM_execute_command(mom_, c.script)) << c.script;
        EXPECT_EQ(c.status, mom_->exit_status) << c.script;
        const char* after = nullptr;
        EXPECT_EQ(0, ZY_MOM_ask_string(mom_, "after", &after));
        EXPECT_STREQ("0", after) << c.script;
    }
}

TEST_F(CamTest, CountOfZeroOrLessDoesNothing) {
    int ints[2] = {7, 7};
    double doubles[2] = {7, 7};
    char* strings[2] = {reinterpret_cast<char*>(1), nullptr};
    const char* in[] = {"a"};
    for (void* mom : {static_cast<void*>(mom_), static_cast<void*>(nullptr)}) {
        for (int count : {0, -1, INT_MIN}) {
            EXPECT_EQ(0, ZY_MOM_set_int_array(mom, "a", count, ints));
            EXPECT_EQ(0, ZY_MOM_set_double_array(mom, "a", count, doubles));
            EXPECT_EQ(0, ZY_MOM_set_string_array(mom, "a", count, in));
            EXPECT_EQ(0, ZY_MOM_ask_int_array(mom, "a", count, ints));
            EXPECT_EQ(0, ZY_MOM_ask_double_array(mom, "a", count, doubles));
            EXPECT_EQ(0, ZY_MOM_ask_string_array(mom, "a", count, strings));
        }
    }
    EXPECT_EQ(7, ints[0]);
    EXPECT_EQ(7.0, doubles[1]);
    EXPECT_EQ(reinterpret_cast<char*>(1), strings[0]);
    EXPECT_EQ("0", tcl("set result [info exists a]"));
}

TEST_F(CamTest, ManagersThatAreNotLiveOrNotOfTheClass) {
    TRX::MOM* plain = MOM_create_plain();
    TRX::MOM_TCL* ended = MOM_TCL_create();
    MOM_destroy(ended);
    int local = 0;
    void* foreign = &local;
    // Direct functions: 1, nothing read or written.
    for (void* m : {static_cast<void*>(nullptr), foreign, static_cast<void*>(ended)}) {
        const char* text = "untouched";
        EXPECT_EQ(1, ZY_MOM_ask_string(m, "v", &text));
        EXPECT_STREQ("untouched", text);
        EXPECT_EQ(1, ZY_MOM_set_int(m, "v", 1));
        EXPECT_EQ(1, ZY_MOM_set_double(m, "v", 1));
        EXPECT_EQ(1, ZY_MOM_set_string(m, "v", "x"));
        EXPECT_EQ(1, ZY_MOM_extend_xlator(m, "cmd", [](void*, int, const char**) { return 0; }));
        EXPECT_EQ(1, ZY_MOM_execute_command(m, "set v 1"));
        void* block[1] = {m};
        struct Tcl_Interp* interp = nullptr;
        EXPECT_EQ(1, ZY_MOM_ask_interp_from_param(block, &interp));
        EXPECT_EQ(nullptr, interp);
    }
    // Arrays: "Tag is NULL TAG" for null, 1345005 for the others.
    int ints[2] = {1, 2};
    EXPECT_EQ(ERROR_internal_code, ZY_MOM_set_int_array(nullptr, "a", 2, ints));
    EXPECT_EQ(ERROR_internal_code, ZY_MOM_ask_int_array(nullptr, "a", 2, ints));
    EXPECT_EQ(0, ints[0]);
    EXPECT_EQ(ERROR_internal_code, ZY_MOM_set_assoc_int_array(nullptr, "a", "b", 1));
    for (void* m : {foreign, static_cast<void*>(ended)}) {
        EXPECT_EQ(CAM_ERR_wrong_class, ZY_MOM_set_int_array(m, "a", 2, ints));
        EXPECT_EQ(CAM_ERR_wrong_class, ZY_MOM_ask_int_array(m, "a", 2, ints));
        EXPECT_EQ(CAM_ERR_wrong_class, ZY_MOM_set_assoc_int_array(m, "a", "b", 1));
    }
    // A manager of the base class: the associative functions want the Tcl one.
    EXPECT_EQ(CAM_ERR_wrong_class, ZY_MOM_set_assoc_string_array(plain, "a", "b", "c"));
    int i = 3;
    EXPECT_EQ(CAM_ERR_wrong_class, ZY_MOM_ask_assoc_int_array(plain, "a", "b", &i));
    EXPECT_EQ(0, i);
    EXPECT_EQ(ERROR_internal_code, ZY_MOM_set_int_array(plain, "a", 2, ints));
    EXPECT_EQ(ERROR_internal_code, ZY_MOM_set_int(plain, "a", 2));
    MOM_destroy(plain);
}

TEST_F(CamTest, NullPointersLeftToTheCallerAreRefused) {
    const char* text = nullptr;
    void* out = nullptr;
    EXPECT_EQ(1345000, ZY_MOM_ask_mom(nullptr, nullptr));
    EXPECT_EQ(1345000, ZY_MOM_ask_mom(nullptr, &out));
    EXPECT_EQ(1345000, ZY_MOM_ask_interp_from_param(nullptr, nullptr));
    EXPECT_EQ(1345000, ZY_MOM_ask_string(mom_, nullptr, &text));
    EXPECT_EQ(1345000, ZY_MOM_ask_string(mom_, "v", nullptr));
    EXPECT_EQ(1345000, ZY_MOM_set_int(mom_, nullptr, 1));
    EXPECT_EQ(1345000, ZY_MOM_set_string(mom_, "v", nullptr));
    EXPECT_EQ(1345000, ZY_MOM_extend_xlator(mom_, nullptr, nullptr));
    const char* with_null[] = {"a", nullptr, "c"};
    EXPECT_EQ(1345000, ZY_MOM_set_string_array(mom_, "sa", 3, with_null));
    EXPECT_EQ("0", tcl("set result [info exists sa]"));
}

TEST_F(CamTest, ManagerOfAUserRoutine) {
    void* block[1] = {mom_};
    void* out = nullptr;
    EXPECT_EQ(0, ZY_MOM_ask_mom(block, &out));
    EXPECT_EQ(static_cast<void*>(mom_), out);
    // The host's own manager wins; the block is not read at all.
    TRX::MOM_TCL* ready = MOM_TCL_create();
    MOM_TCL_set_zy_input_mom(ready);
    EXPECT_EQ(0, ZY_MOM_ask_mom(block, &out));
    EXPECT_EQ(static_cast<void*>(ready), out);
    EXPECT_EQ(0, ZY_MOM_ask_mom(nullptr, &out));
    EXPECT_EQ(static_cast<void*>(ready), out);
    MOM_destroy(ready);
    EXPECT_EQ(nullptr, MOM_TCL_get_zy_input_mom());
    struct Tcl_Interp* interp = nullptr;
    EXPECT_EQ(0, ZY_MOM_ask_interp_from_param(block, &interp));
    EXPECT_EQ(mom_->ask_interp(), interp);
    EXPECT_NE(nullptr, interp);
}

namespace {
std::vector<std::string> words_seen;
int record_words(void* mom, int argc, const char** argv) {
    words_seen.assign(argv, argv + argc);
    return argc > 2 && std::strcmp(argv[2], "fail") == 0 ? 7 : 0;
}
}  // namespace

TEST_F(CamTest, CommandsAndTranslatorExtensions) {
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_MOM_execute_command(mom_, "set ok 1; error {deliberate}"));
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("deliberate"));
    EXPECT_EQ("1", tcl("set result $ok"));

    EXPECT_EQ(0, ZY_MOM_extend_xlator(mom_, "zy_words", record_words));
    EXPECT_EQ(0, ZY_MOM_execute_command(mom_, "zy_words a {b c} [set ok]"));
    EXPECT_EQ((std::vector<std::string>{"zy_words", "a", "b c", "1"}), words_seen);
    EXPECT_EQ(0, ZY_MOM_execute_command(mom_, "zy_words x fail"));
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("zy_words failed with code 7"));
    HOST_TEST_capture_log(0);
    // The translator is extended, never changed.
    EXPECT_EQ(1345000, ZY_MOM_extend_xlator(mom_, "set", record_words));
    EXPECT_EQ(1345000, ZY_MOM_extend_xlator(mom_, "zy_words", record_words));
    EXPECT_EQ(1345000, ZY_MOM_extend_xlator(mom_, "", record_words));
    EXPECT_EQ("2", tcl("set result [set two 2]"));
}

// The messages the failures carry, as the handler notes them under checking.
TEST_F(CamTest, FailuresCarryTheirMessages) {
    HOST_TEST_set_checking_level(1);
    HOST_TEST_capture_log(1);
    HOST_TEST_take_log();
    TRX::MOM* plain = MOM_create_plain();
    int ints[1] = {0};
    const char* word[] = {"12abc"};
    struct Row {
        const char* what;
        std::function<int()> call;
        int code;
        const char* message;
    } rows[] = {
        {"null manager", [&] { return ZY_MOM_set_int_array(nullptr, "a", 1, ints); }, ERROR_internal_code,
         "Tag is NULL TAG"},
        {"not a manager", [&] { int local; return ZY_MOM_ask_int_array(&local, "a", 1, ints); }, CAM_ERR_wrong_class,
         "Desired class MOM"},
        {"not the Tcl manager", [&] { return ZY_MOM_set_assoc_int_array(plain, "a", "b", 1); }, CAM_ERR_wrong_class,
         "Desired class MOM_TCL"},
        {"missing element", [&] { return ZY_MOM_ask_int_array(mom_, "none", 1, ints); }, ZY_MOM_ERR_no_variable,
         "askArray received error 1345080 from ask_array_value method"},
        {"not an int", [&] { ZY_MOM_set_string_array(mom_, "w", 1, word); return ZY_MOM_ask_int_array(mom_, "w", 1, ints); },
         ERROR_internal_code, "TCL returned an invalid int"},
        {"not a double", [&] { double d; return ZY_MOM_ask_double_array(mom_, "w", 1, &d); }, ERROR_internal_code,
         "TCL returned an invalid double"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, r.call()) << r.what;
        std::string log = HOST_TEST_take_log();
        EXPECT_NE(std::string::npos, log.find(r.message)) << r.what << ": " << log;
    }
    MOM_destroy(plain);
    HOST_TEST_capture_log(0);
    HOST_TEST_set_checking_level(0);
}
}  // namespace zyt_mom_test
