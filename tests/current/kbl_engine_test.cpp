// The host's knowledge engine as the interface drives it: formulas against
// values worked out by hand, class files (inheritance, parameters, children
// and child lists, methods), caching and invalidation, cycles and runaway
// depth, undo, part files, revert, and model objects the rules read and drive.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>
#include <functional>
#include <string>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kbl/kbl.h"
#include "host/om/om.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_lx.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"

namespace zyt_kbl_engine_test {

namespace {

struct Text {
    TEXT_s* t;
    explicit Text(const char* s) : t(s ? TEXT_create_string(s) : nullptr) {}
    ~Text() { TEXT_free(t); }
    operator const TEXT_s*() const { return t; }
};

class KblEngineTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        ASSERT_TRUE(classes_.ok());
        char* dirs[] = {const_cast<char*>(classes_.path().c_str())};
        ASSERT_EQ(0, KBL_set_user_class_dir(1, dirs));
        int code = -1;
        ASSERT_EQ(0, KBL_init_part(0, part_, &code));
        ASSERT_EQ(0, code);
    }
    TRX::IM::InstanceManager* im() { return IM_ask_im(TAG_ask_pointer_of_tag(part_)); }
    int rule(const char* chain, const char* name, const char* type, const char* formula, const char* fifth = nullptr) {
        return KBL_create_dynamic_rule(im(), Text(chain), Text(name), Text(type), Text(formula), Text(fifth));
    }
    // The text form of a rule's value, or "code <n>".
    std::string eval(const char* chain) {
        TEXT_s* out = nullptr;
        int rc = KBL_evaluate_rule(im(), Text(chain), &out);
        if (rc) return "code " + std::to_string(rc);
        std::string s = TEXT_ask_utf8(out);
        TEXT_free(out);
        return s;
    }
    double number(const char* chain) {
        Value* v = nullptr;
        int rc = KBL_evaluate_rule_to_value(im(), Text(chain), &v);
        EXPECT_EQ(0, rc) << chain;
        if (rc) return NAN;
        double d = strip_owner(v->type) == KBL_KIND_integer ? v->u.integer : v->u.number;
        KBL_free_value(v);
        return d;
    }
    zy_tag_t block(const char* l, const char* w, const char* h) {
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>(l), const_cast<char*>(w), const_cast<char*>(h)};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        return f;
    }
    void write_cars() {
        classes_.write("Vehicle.dfa", "class Vehicle {\n  number base_weight = 1000;\n  string kind = \"vehicle\";\n}\n");
        classes_.write("Car.dfa",
                       "/// A car with wheels.\n"
                       "class Car extends Vehicle {\n"
                       "    parameter integer wheels_count = 4;\n"
                       "    /// Overall length.\n"
                       "    modifiable number length [Length] = 4000;\n"
                       "    number weight = base_weight + 100 * wheels_count;\n"
                       "    child front : Wheel { diameter = 600; };\n"
                       "    child list spokes : Spoke [wheels_count] { length = index * 10; }\n"
                       "    number spoke_total = sum_of(spokes, #length);\n"
                       "    method number scaled(k) = length * k;\n"
                       "    uncached integer ticks = wheels_count + 1;\n"
                       "    number loop_a = loop_b + 1;\n"
                       "    number loop_b = loop_a + 1;\n"
                       "    number doubled = twice(wheels_count);\n"
                       "    number outside = area_of(1, 2);\n"
                       "}\n"
                       "/// Twice its argument.\n"
                       "function number twice(x) = x * 2;\n"
                       "external number area_of(a, b) from \"libgeom\" symbol \"area_of\";\n");
        classes_.write("Wheel.dfa",
                       "class Wheel {\n  parameter number diameter = 500;\n  number radius = diameter / 2;\n"
                       "  number car_length = parent:length;\n}\n");
        classes_.write("Spoke.dfa", "class Spoke {\n  parameter number length = 1;\n}\n");
        ASSERT_EQ(0, rule("Root:", "car", "Child", "Car"));
    }
    zytest::TempDir classes_{"zy_kbl_classes"};
};

TEST_F(KblEngineTest, FormulasGiveTheValuesWorkedOutByHand) {
    struct Case {
        const char* formula;
        const char* text;
    } cases[] = {
        {"1+2*3", "7"},
        {"7/2", "3"},  // integers divide with truncation toward zero
        {"-7/2", "-3"},
        {"7.0/2", "3.5"},  // a number makes the result a number
        {"7 % 3", "1"},
        {"2^3^2", "512.0"},  // right-associative, always a number
        {"-2^2", "-4.0"},
        {"2147483647 + 1", "2147483648.0"},  // out of integer range: a number
        {"1 == 1.0", "true"},
        {"not true or false", "false"},
        {"\"ab\" + \"c\\\"d\"", "\"abc\\\"d\""},
        {"{1, 2} + {\"x\"}", "{1, 2, \"x\"}"},
        {"point(1, 2, 3) + vector(1, 1, 1)", "point(2.0, 3.0, 4.0)"},
        {"point(1, 2, 3) - point(1, 1, 1)", "vector(0.0, 1.0, 2.0)"},
        {"cross(vector(1, 0, 0), vector(0, 1, 0))", "vector(0.0, 0.0, 1.0)"},
        {"magnitude(vector(3, 4, 0))", "5.0"},
        {"if 2 > 1 then \"y\" else \"n\"", "\"y\""},
        {"let a = 2, b = a * 3 in a + b", "8"},
        {"integer(2.9)", "2"},
        {"integer(-2.9)", "-2"},
        {"sum({1, 2.5})", "3.5"},
        {"length(\"abc\") + length({1, 2})", "5"},
        {"nth({4, 5, 6}, 2)", "5"},
        {"#wheel", "#wheel"},
        {"convert(1, \"in\", \"mm\")", "25.4"},
        {"max(3, 9.5, 4)", "9.5"},
        {"substring(upper(\"knowledge\"), 1, 4)", "\"KNOW\""},
        {"user(17)", "user(17)"},
        {"error(42)", "error(42)"},
        {"self", "instance(\"Root:\")"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, rule("Root:", "x", "Any", c.formula)) << c.formula;
        std::string text = eval("Root:x");
        EXPECT_EQ(c.text, text) << c.formula;
        // The text form parses back to the same value.
        ASSERT_EQ(0, rule("Root:", "y", "Any", text.c_str())) << text;
        EXPECT_EQ(text, eval("Root:y")) << text;
    }
}

TEST_F(KblEngineTest, RuleTypesPromoteTruncateOrRefuse) {
    struct Case {
        const char* type;
        const char* formula;
        const char* text;
    } cases[] = {
        {"Integer", "2.9", "2"},       {"INTEGER", "-2.9", "-2"},  {"number", "5", "5.0"},
        {"String", "1", "code 3270076"}, {"Boolean", "1 < 2", "true"}, {"Point", "vector(1, 2, 3)", "code 3270076"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, rule("Root:", "t", c.type, c.formula)) << c.type;
        EXPECT_EQ(c.text, eval("Root:t")) << c.type << " " << c.formula;
    }
    EXPECT_EQ(KBL_ERR_bad_rule_type, rule("Root:", "t", "Decimal", "1"));
}

TEST_F(KblEngineTest, BadFormulasGiveTheirCodesAndChangeNothing) {
    ASSERT_EQ(0, rule("Root:", "x", "Number", "1"));
    struct Case {
        const char* formula;
        int create;
        int evaluate;
    } cases[] = {
        {"1 +", KBL_ERR_syntax, 0},        {"(1", KBL_ERR_syntax, 0},
        {"\"abc", KBL_ERR_syntax, 0},      {"1 $ 2", KBL_ERR_syntax, 0},
        {"if 1 then 2", KBL_ERR_syntax, 0}, {"2a", KBL_ERR_syntax, 0},
        {"1/0", 0, KBL_ERR_evaluation},    {"sqrt(-1)", 0, KBL_ERR_evaluation},
        {"nosuch + 1", 0, KBL_ERR_unknown_rule}, {"nosuchfn(1)", 0, KBL_ERR_unknown_rule},
        {"\"a\" - 1", 0, KBL_ERR_type},    {"if 1 then 2 else 3", 0, KBL_ERR_type},
        {"nth({1}, 2)", 0, KBL_ERR_evaluation},
        // A literal beyond the range of numbers is no number; a result beyond it cannot be computed.
        {"1e999", KBL_ERR_syntax, 0},      {"-1e999 + 1", KBL_ERR_syntax, 0},
        {"1e308 * 10", 0, KBL_ERR_evaluation},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.create, rule("Root:", "x", "Number", c.formula)) << c.formula;
        if (c.create) {
            EXPECT_EQ("1.0", eval("Root:x")) << "the old rule stays after " << c.formula;
        } else {
            EXPECT_EQ("code " + std::to_string(c.evaluate), eval("Root:x")) << c.formula;
            ASSERT_EQ(0, rule("Root:", "x", "Number", "1"));
        }
    }
    EXPECT_EQ(KBL_ERR_syntax, rule("Root:", "x", "Number", std::string(400, '9').c_str()));
    EXPECT_EQ(KBL_ERR_unknown_chain, rule("Root:nowhere:", "x", "Number", "1"));
    EXPECT_EQ(KBL_ERR_bad_name, rule("Root:", "1x", "Number", "1"));
}

TEST_F(KblEngineTest, SyntaxErrorsNameLineAndColumn) {
    HOST_TEST_capture_log(1);
    EXPECT_EQ(KBL_ERR_syntax, rule("Root:", "x", "Number", "1 +\n  (2 * )"));
    std::string log = HOST_TEST_take_log();
    EXPECT_NE(std::string::npos, log.find("Root:x:2:8:")) << log;
    classes_.write("Bad.dfa", "class Bad {\n  number a = 1;\n  number b = a +* 2;\n}\n");
    EXPECT_EQ(KBL_ERR_syntax, rule("Root:", "bad", "Child", "Bad"));
    log = HOST_TEST_take_log();
    EXPECT_NE(std::string::npos, log.find("Bad.dfa:3:17:")) << log;
    HOST_TEST_capture_log(0);
}

TEST_F(KblEngineTest, RunawayNestingAndDepthGiveACodeNotACrash) {
    std::string deep(10000, '(');
    deep += "1" + std::string(10000, ')');
    EXPECT_EQ(KBL_ERR_depth, rule("Root:", "deep", "Number", deep.c_str()));
    std::string minus(10000, '-');
    EXPECT_EQ(KBL_ERR_depth, rule("Root:", "deep", "Number", (minus + "1").c_str()));
    // A chain of 10,000 rules, each reading the one before.
    ASSERT_EQ(0, rule("Root:", "a0", "Integer", "0"));
    for (int k = 1; k < 10000; ++k) {
        std::string n = "a" + std::to_string(k), f = "a" + std::to_string(k - 1) + " + 1";
        ASSERT_EQ(0, rule("Root:", n.c_str(), "Integer", f.c_str()));
    }
    EXPECT_EQ("code " + std::to_string(KBL_ERR_depth), eval("Root:a9999"));
    EXPECT_EQ("100", eval("Root:a100"));
    // Reading up the chain in steps fills the cache, after which the end
    // answers (steps of 100: a step nests that many rules, within the depth
    // the stack allows in every build, the sanitizers' larger frames too).
    for (int k = 100; k < 10000; k += 100) eval(("Root:a" + std::to_string(k)).c_str());
    EXPECT_EQ("9999", eval("Root:a9999"));
}

// A method that calls itself twice at each step is shallow but without end
// in practice: one request's work has a budget (the setting
// ZYHOST_KBL_MAX_WORK), past which it answers its code; the model answers
// what fits after it, a larger budget lets more through, and a setting out
// of form leaves the default.
TEST_F(KblEngineTest, OneRequestsWorkHasABudget) {
    classes_.write("Grow.dfa",
                   "class Grow {\n  method number f(n) = if n <= 0 then 1 else f(n - 1) + f(n - 1);\n"
                   "  number v = f(60);\n  number small = f(8);\n  number larger = f(13);\n}\n");
    ASSERT_EQ(0, rule("Root:", "g", "Child", "Grow"));
    struct Row {
        const char* setting;
        const char* chain;
        std::string want;
    } rows[] = {
        {"20000", "Root:g:v", "code " + std::to_string(KBL_ERR_work)},
        {"20000", "Root:g:small", "256.0"},
        {"20000", "Root:g:larger", "code " + std::to_string(KBL_ERR_work)},
        {"2000000", "Root:g:larger", "8192.0"},
        {"2000000", "Root:g:v", "code " + std::to_string(KBL_ERR_work)},
        {"not a number", "Root:g:larger", "8192.0"},
        {"-5", "Root:g:larger", "8192.0"},
    };
    for (const Row& r : rows) {
        HOST_TEST_setenv("ZYHOST_KBL_MAX_WORK", r.setting);
        ASSERT_EQ(0, rule("Root:", "g", "Child", "Grow"));  // no cached values
        EXPECT_EQ(r.want, eval(r.chain)) << r.setting << " " << r.chain;
    }
    HOST_TEST_setenv("ZYHOST_KBL_MAX_WORK", nullptr);
    char text[133] = "";
    ASSERT_EQ(0, ZY_get_fail_message(ZY_LX_ERR_WORK_BUDGET, text));
    EXPECT_STREQ("The request takes more work than the knowledge language allows", text);
}

TEST_F(KblEngineTest, TwoHundredBracketsNestAndOneMoreIsTooDeep) {
    for (int n : {199, 200, 201}) {
        std::string f = std::string(n, '(') + "7" + std::string(n, ')');
        std::string name = "b" + std::to_string(n);
        int rc = rule("Root:", name.c_str(), "Integer", f.c_str());
        if (n <= 200) {
            ASSERT_EQ(0, rc) << n;
            EXPECT_EQ("7", eval(("Root:" + name).c_str())) << n;
        } else {
            EXPECT_EQ(KBL_ERR_depth, rc) << n;
        }
    }
    // Prefix operators and '^' nest one level each.
    EXPECT_EQ(0, rule("Root:", "neg", "Integer", (std::string(200, '-') + "3").c_str()));
    EXPECT_EQ("3", eval("Root:neg"));
    std::string powers;
    for (int k = 0; k < 10000; ++k) powers += "1^";
    EXPECT_EQ(KBL_ERR_depth, rule("Root:", "pow", "Number", (powers + "1").c_str()));
}

// A chain of operators or of indexes nests one level per link, like
// brackets: 200 links make a formula, 201 or 200,000 are refused when the
// rule is made (the old rule stays), so no tree is built that is too deep
// to evaluate or to release.
TEST_F(KblEngineTest, ChainsNestOneLevelPerLink) {
    struct Case {
        const char* base;
        const char* link;
        int fits;  // links within the limit
        const char* value;
    } cases[] = {
        {"1", "+1", 200, "201"},
        {"2", "*1", 200, "2"},
        {"true", " and true", 200, "true"},
        {"{1}", "[1]", 199, "code 3270076"},  // the list is a level; an integer has no items
    };
    auto chain = [](const Case& c, int links) {
        std::string f = c.base;
        for (int k = 0; k < links; ++k) f += c.link;
        return f;
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, rule("Root:", "x", "Any", chain(c, c.fits).c_str())) << c.link;
        EXPECT_EQ(c.value, eval("Root:x")) << c.link;
        EXPECT_EQ(KBL_ERR_depth, rule("Root:", "x", "Any", chain(c, c.fits + 1).c_str())) << c.link;
        EXPECT_EQ(c.value, eval("Root:x")) << "the old rule stays after " << c.link;
    }
    // 200,000 additions: refused, and the rule that stays can be replaced.
    std::string sum = chain(cases[0], 200000);
    EXPECT_EQ(KBL_ERR_depth, rule("Root:", "x", "Any", sum.c_str()));
    EXPECT_EQ(0, rule("Root:", "x", "Any", "0"));
    EXPECT_EQ("0", eval("Root:x"));
    // A class file holding such a chain is not loaded.
    classes_.write("Long.dfa", "class Long {\n  number s = " + sum + ";\n}\n");
    EXPECT_EQ(KBL_ERR_depth, rule("Root:", "long", "Child", "Long"));
    EXPECT_EQ(nullptr, KBL_ask_part_from_name_chain(im(), Text("Root:long:")));
}

// Rules reading one another through formulas of 200 levels nest 2,000
// nodes deep: on a thread whose stack cannot hold that many the evaluation
// stops with the depth code, never past the end of the stack.
TEST_F(KblEngineTest, EvaluationStopsBeforeTheStackRunsOut) {
    ASSERT_EQ(0, rule("Root:", "r0", "Integer", "0"));
    for (int k = 1; k <= 10; ++k) {
        std::string f = "r" + std::to_string(k - 1);
        for (int i = 0; i < 199; ++i) f += "+1";
        ASSERT_EQ(0, rule("Root:", ("r" + std::to_string(k)).c_str(), "Integer", f.c_str()));
    }
    std::string text;
    std::function<void()> work = [&] { text = eval("Root:r10"); };
    auto run = [](void* w) -> void* {
        (*static_cast<std::function<void()>*>(w))();
        return nullptr;
    };
    pthread_attr_t attr;
    ASSERT_EQ(0, pthread_attr_init(&attr));
    ASSERT_EQ(0, pthread_attr_setstacksize(&attr, 512 * 1024));
    pthread_t thread;
    ASSERT_EQ(0, pthread_create(&thread, &attr, run, &work));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ("code " + std::to_string(KBL_ERR_depth), text);
    EXPECT_EQ("199", eval("Root:r1"));
}

TEST_F(KblEngineTest, EvaluatingIntoNoPlaceIsRefused) {
    ASSERT_EQ(0, rule("Root:", "x", "Integer", "1"));
    EXPECT_EQ(KBL_ERR_type, KBL_evaluate_rule(im(), Text("Root:x"), nullptr));
    EXPECT_EQ(KBL_ERR_type, KBL_evaluate_rule_to_value(im(), Text("Root:x"), nullptr));
}

TEST_F(KblEngineTest, ClassesThatExtendEachOtherAreACycle) {
    classes_.write("Ping.dfa", "class Ping extends Pong {\n  number a = 1;\n}\n");
    classes_.write("Pong.dfa", "class Pong extends Ping {\n  number b = 2;\n}\n");
    EXPECT_EQ(KBL_ERR_cycle, rule("Root:", "p", "Child", "Ping"));
    EXPECT_EQ(KBL_ERR_cycle, rule("Root:", "q", "Child", "Pong"));
    classes_.write("Self.dfa", "class Self extends Self {\n}\n");
    EXPECT_EQ(KBL_ERR_cycle, rule("Root:", "s", "Child", "Self"));
}

// Classes extending one another in a line: 65 (64 ancestors) are read, a
// longer line gives the depth code however the classes are linked, also
// when one file holds 20,000 of them.
TEST_F(KblEngineTest, ALongLineOfAncestorsGivesTheDepthCode) {
    auto line = [&](const std::string& name, int count) {
        std::string text;
        for (int k = 0; k + 1 < count; ++k)
            text += "class " + name + std::to_string(k) + " extends " + name + std::to_string(k + 1) + " {\n}\n";
        text += "class " + name + std::to_string(count - 1) + " {\n  number v = " + std::to_string(count) + ";\n}\n";
        classes_.write(name + "0.dfa", text);
    };
    line("A", 65);
    ASSERT_EQ(0, rule("Root:", "a", "Child", "A0"));
    EXPECT_EQ("65.0", eval("Root:a:v"));
    for (int count : {66, 20001}) {
        std::string name = "L" + std::to_string(count) + "x";
        line(name, count);
        EXPECT_EQ(KBL_ERR_depth, rule("Root:", "l", "Child", (name + "0").c_str())) << count;
        EXPECT_EQ(nullptr, KBL_ask_part_from_name_chain(im(), Text("Root:l:"))) << count;
    }
}

TEST_F(KblEngineTest, ASecondDefinitionOfALoadedClassIsSkipped) {
    write_cars();
    EXPECT_EQ("1400.0", eval("Root:car:weight"));
    // Truck.dfa defines Vehicle again, and the function twice: the loaded ones
    // stay, which the car instance and its rules point at.
    classes_.write("Truck.dfa",
                   "class Truck extends Vehicle {\n  number load = twice(3);\n}\n"
                   "class Vehicle {\n  number base_weight = 5;\n}\n"
                   "function number twice(x) = x * 20;\n");
    HOST_TEST_capture_log(1);
    ASSERT_EQ(0, rule("Root:", "truck", "Child", "Truck"));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("Truck.dfa:4:1: class 'Vehicle' is already loaded")) << log;
    EXPECT_NE(std::string::npos, log.find("Truck.dfa:7:1: function 'twice' is already loaded")) << log;
    ASSERT_EQ(0, rule("Root:car:", "wheels_count", "Integer", "5"));
    EXPECT_EQ("1500.0", eval("Root:car:weight"));
    EXPECT_EQ("10.0", eval("Root:car:doubled"));
    EXPECT_EQ("1000.0", eval("Root:truck:base_weight"));
    EXPECT_EQ("6.0", eval("Root:truck:load"));
}

TEST_F(KblEngineTest, ClassesInheritAndChildrenTakeTheirParameters) {
    write_cars();
    EXPECT_EQ("1000.0", eval("Root:car:base_weight"));
    EXPECT_EQ("\"vehicle\"", eval("Root:car:kind"));
    EXPECT_EQ("1400.0", eval("Root:car:weight"));
    EXPECT_EQ("300.0", eval("Root:car:front:radius"));
    EXPECT_EQ("4000.0", eval("Root:car:front:car_length"));
    EXPECT_EQ("8.0", eval("Root:car:doubled"));
    // "libgeom" is in no application folder: the bridge cannot run it.
    EXPECT_EQ("code " + std::to_string(KBL_ERR_invoke_failed), eval("Root:car:outside"));
    ASSERT_EQ(0, rule("Root:", "m", "Number", "car:scaled(3)"));
    EXPECT_EQ("12000.0", eval("Root:m"));
    EXPECT_EQ("20.0", eval("Root:car:spokes:2:length"));
    // A child list's sum against its closed form: 10 * n (n + 1) / 2.
    for (int n : {0, 1, 4, 100}) {
        ASSERT_EQ(0, rule("Root:car:", "wheels_count", "Integer", std::to_string(n).c_str()));
        EXPECT_EQ(10.0 * n * (n + 1) / 2, number("Root:car:spoke_total")) << n;
    }
    EXPECT_EQ("code " + std::to_string(KBL_ERR_cycle), eval("Root:car:loop_a"));
    EXPECT_EQ("11000.0", eval("Root:car:weight"));  // the model still answers after a cycle
    EXPECT_EQ(KBL_ERR_not_modifiable, rule("Root:car:", "weight", "Number", "1"));
    for (const char* bad : {"../Car", "a/b", ".."})
        EXPECT_EQ(KBL_ERR_bad_class_name, rule("Root:", "c2", "Child", bad)) << bad;
    EXPECT_EQ(KBL_ERR_unknown_class, rule("Root:", "c2", "Child", "Nowhere"));
}

TEST_F(KblEngineTest, ValuesAreCachedUntilWhatTheyReadChanges) {
    write_cars();
    eval("Root:car:weight");
    long n = HOST_TEST_kbl_evaluation_count();
    EXPECT_EQ("1400.0", eval("Root:car:weight"));
    EXPECT_EQ(n, HOST_TEST_kbl_evaluation_count()) << "a cached value is not computed again";
    EXPECT_TRUE(KBL_is_rule_computed(im(), Text("Root:car:"), Text("weight")));
    eval("Root:car:ticks");
    long t = HOST_TEST_kbl_evaluation_count();
    eval("Root:car:ticks");
    EXPECT_GT(HOST_TEST_kbl_evaluation_count(), t) << "an uncached rule is computed each time";
    // An override computes again what read it, and nothing else.
    eval("Root:car:front:car_length");
    ASSERT_EQ(0, rule("Root:car:", "length", "Number", "5000"));
    n = HOST_TEST_kbl_evaluation_count();
    EXPECT_EQ("1400.0", eval("Root:car:weight"));
    EXPECT_EQ(n, HOST_TEST_kbl_evaluation_count());
    EXPECT_FALSE(KBL_is_rule_computed(im(), Text("Root:car:front:"), Text("car_length")));
    EXPECT_EQ("5000.0", eval("Root:car:front:car_length"));
}

TEST_F(KblEngineTest, UndoMarksRollTheModelBack) {
    write_cars();
    int err = 0;
    int mark = UNDO_QV_set_mark(1, "kbl", &err);
    ASSERT_EQ(0, err);
    ASSERT_EQ(0, rule("Root:car:", "length", "Number", "5000"));
    ASSERT_EQ(0, rule("Root:", "extra", "Integer", "3"));
    EXPECT_EQ("5000.0", eval("Root:car:front:car_length"));
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_EQ("4000.0", eval("Root:car:front:car_length"));
    EXPECT_EQ("code " + std::to_string(KBL_ERR_unknown_rule), eval("Root:extra"));
    ASSERT_EQ(0, UNDO_QV_delete_mark(mark, nullptr));
}

TEST_F(KblEngineTest, PartFilesKeepWhatTheUserMadeAndNoCaches) {
    write_cars();
    ASSERT_EQ(0, rule("Root:car:", "wheels_count", "Integer", "6"));
    ASSERT_EQ(0, rule("Root:", "total", "Number", "car:spoke_total + 1", "Length"));
    EXPECT_EQ("211.0", eval("Root:total"));
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_NE(nullptr, im());
    EXPECT_FALSE(KBL_is_rule_computed(im(), Text("Root:"), Text("total")));
    EXPECT_EQ("211.0", eval("Root:total"));
    Value* v = nullptr;
    ASSERT_EQ(0, KBL_evaluate_rule_to_value(im(), Text("Root:total"), &v));
    EXPECT_STREQ("Length", MELDER_get_string_of_dimension(im(), v->dimension));
    KBL_free_value(v);
}

TEST_F(KblEngineTest, RevertDropsTheInstanceRulesAndReadsTheClassesAgain) {
    write_cars();
    ASSERT_EQ(0, rule("Root:car:", "length", "Number", "5000"));
    ASSERT_EQ(0, rule("Root:", "keep", "Integer", "1"));
    classes_.write("Vehicle.dfa", "class Vehicle {\n  number base_weight = 2000;\n  string kind = \"vehicle\";\n}\n");
    TEXT_lines_s lines{0, nullptr};
    TEXT_add_line(&lines, "Root:car:");
    EXPECT_EQ(0, KBL_revert(&lines, nullptr));
    TEXT_free_lines(&lines);
    EXPECT_EQ("4000.0", eval("Root:car:length"));
    EXPECT_EQ("2400.0", eval("Root:car:weight"));
    EXPECT_EQ("1", eval("Root:keep"));
    EXPECT_EQ(0, KBL_revert(&lines, nullptr));  // no lines: every instance
    EXPECT_EQ("code " + std::to_string(KBL_ERR_unknown_rule), eval("Root:keep"));
}

TEST_F(KblEngineTest, AnAdoptedBlockIsReadAndDrivenByItsRules) {
    zy_tag_t f = block("100", "50", "20");
    TRX::OM::Object* o = KLINK_ask_object_to_adopt(f, nullptr, 0);
    ASSERT_NE(nullptr, o);
    ASSERT_EQ(0, KLINK_ui_adopt_objects(1, &o, "Root:", true));
    TRX::IM::Instance* inst = KLINK_ask_object_instance(o);
    ASSERT_NE(nullptr, inst);
    std::string chain = inst->NameChain();
    EXPECT_EQ("zy_block", inst->ClassName());
    EXPECT_EQ(o, KLINK_ask_external_qv_object(inst));
    auto at = [&](const char* r) { return chain + r; };
    EXPECT_NEAR(100.0 * 50 * 20, number(at("volume").c_str()), 1e-6);
    EXPECT_NEAR(number(at("length").c_str()) * number(at("width").c_str()) * number(at("height").c_str()),
                number(at("volume").c_str()), 1e-6);
    // An override drives the block at the rule manager's update.
    ASSERT_EQ(0, rule(chain.c_str(), "length", "Number", "200"));
    EXPECT_EQ(1, KBL_driving_rule_count(part_));
    int status = -1;
    JAX_RULE_MANAGER_do_lx_update(0, 0, &status);
    ASSERT_EQ(0, status);
    EXPECT_NEAR(200.0 * 50 * 20, number(at("volume").c_str()), 1e-6);
    EXPECT_NEAR(200.0 * 50 * 20, KN::volume(zy_ask_feature_of_eid(f)->tool), 1e-6);
    // An object of a part whose host classes are disabled is not adoptable.
    zy_tag_t g = block("1", "2", "3");
    TRX::OM::Object* part = TAG_ask_pointer_of_tag(part_);
    EXPECT_TRUE(KBL_set_kz_classes_enabled(part, false));
    EXPECT_EQ(nullptr, KLINK_ask_object_to_adopt(g, nullptr, 0));
    EXPECT_FALSE(KBL_set_kz_classes_enabled(part, true));
    EXPECT_EQ(nullptr, KLINK_ask_object_to_adopt(part_, nullptr, 0));
}

TEST_F(KblEngineTest, RootMirrorsTheExpressionsAndARuleDrivesOne) {
    ASSERT_EQ(0, ZY_MODL_create_exp("len=25"));
    EXPECT_EQ("25.0", eval("Root:len"));
    EXPECT_TRUE(EXP_lx_is_exp_slot(KBL_ask_instance_of_token(im(), DFK_ask_token("root")), DFK_ask_token("len"),
                                   nullptr, nullptr));
    ASSERT_EQ(0, rule("Root:", "len", "Number", "40"));
    int status = -1;
    JAX_RULE_MANAGER_do_lx_update(0, 0, &status);
    ASSERT_EQ(0, status);
    ASSERT_EQ(0, rule("Root:", "twice", "Number", "len * 2"));
    EXPECT_EQ("80.0", eval("Root:twice"));
    ASSERT_EQ(0, KBL_delete_instance_rule(im(), Text("Root:"), Text("len")));
    EXPECT_EQ("40.0", eval("Root:len")) << "the expression keeps the value the rule gave it";
}

TEST_F(KblEngineTest, ListsOwnTheirItemsAndHandlesAreChecked) {
    long blocks0 = 0;
    long long bytes = 0;
    SM_ask_usage(&blocks0, &bytes);
    const char* s = "abc";
    Value* str = KBL_value_make(KBL_KIND_string, &s);
    int i = 7;
    Value* num = KBL_value_make(KBL_KIND_integer, &i);
    x_DList* l = KBL_list_push(nullptr, str);
    l = KBL_list_push(l, num);
    EXPECT_EQ(2, KBL_list_length(l));
    EXPECT_EQ(7, KBL_list_nth(1, l)->u.integer);
    EXPECT_STREQ("abc", KBL_list_nth(2, l)->u.string);
    EXPECT_NE(0, KBL_list_nth(1, l)->type & KBL_OWNER_host);
    for (int k = 0; k < 5; ++k) l = KBL_list_push(l, KBL_list_nth(1, l));  // its own item, across growth
    EXPECT_EQ(7, KBL_list_nth(1, l)->u.integer);
    for (int k = 0; k < 5; ++k) {
        Value v;
        l = KBL_list_pop(l, &v);
        KBL_free_value_contents(&v);
    }
    Value* lv = KBL_value_make(KBL_KIND_list, &l);  // a copy: the list stays the caller's
    EXPECT_EQ(2, KBL_count_list_items(lv));
    Value popped;
    l = KBL_list_pop(l, &popped);
    EXPECT_EQ(7, popped.u.integer);
    EXPECT_EQ(1, KBL_list_length(l));
    EXPECT_EQ(2, KBL_count_list_items(lv));
    TEXT_s* t1 = nullptr;
    TEXT_s* t2 = nullptr;
    const Value* item = nullptr;
    ASSERT_EQ(0, KBL_ask_value_of_list_item(lv->u.list, 2, &t1, &t2, &item));
    EXPECT_STREQ("String", TEXT_ask_utf8(t1));
    EXPECT_STREQ("\"abc\"", TEXT_ask_utf8(t2));
    TEXT_free(t1);
    TEXT_free(t2);
    EXPECT_EQ(KBL_ERR_type, KBL_ask_value_of_list_item(lv->u.list, 3, &t1, &t2, &item));
    KBL_free_value_contents(&popped);
    KBL_free_list(l);
    EXPECT_FALSE(KBL_list_is_live(l));
    KBL_free_value(lv);
    KBL_free_value(str);
    KBL_free_value(num);
    EXPECT_FALSE(KBL_value_is_live(num));
    EXPECT_THROW(KBL_list_push(nullptr, nullptr), TRX::Error::Exception);  // and makes no list
    long blocks1 = 0;
    SM_ask_usage(&blocks1, &bytes);
    EXPECT_EQ(blocks0, blocks1);
    // Dead and made-up handles are refused, never read.
    double junk[4] = {0};
    EXPECT_THROW(KBL_free_value(num), TRX::Error::Exception);
    EXPECT_THROW(KBL_free_value(reinterpret_cast<Value*>(junk)), TRX::Error::Exception);
    EXPECT_THROW(KBL_list_length(reinterpret_cast<x_DList*>(junk)), TRX::Error::Exception);
    EXPECT_FALSE(KBL_instance_is_live(junk));
    EXPECT_FALSE(KBL_rule_is_live(junk));
    EXPECT_EQ(DFK_ask_token("wheel"), DFK_ask_token("wheel"));
    EXPECT_STREQ("wheel", DFK_ask_string(DFK_ask_token("wheel")));
    EXPECT_EQ(nullptr, DFK_ask_string(0));
}

TEST_F(KblEngineTest, InquiryOfClassesRulesAndMeasures) {
    write_cars();
    iRule_s* r = KBL_ask_rule_of_instance(im(), Text("Root:car:"), Text("length"));
    ASSERT_NE(nullptr, r);
    EXPECT_TRUE(KBL_is_modifiable_rule(r));
    EXPECT_FALSE(KBL_is_parameter_rule(r));
    EXPECT_TRUE(KBL_is_cached_rule(r));
    EXPECT_FALSE(KBL_is_dynamic(r));
    TEXT_s* t = KBL_ask_default_formula(r);
    EXPECT_STREQ("4000", TEXT_ask_utf8(t));
    TEXT_free(t);
    iRule_s* spokes = KBL_ask_rule_of_name(im(), Text("Car"), Text("spokes"));
    ASSERT_NE(nullptr, spokes);
    EXPECT_TRUE(KBL_is_child_list_rule(spokes));
    EXPECT_FALSE(KBL_is_child_rule(spokes));
    EXPECT_TRUE(KBL_is_method(KBL_ask_rule_of_name(im(), Text("Car"), Text("scaled"))));
    EXPECT_TRUE(KBL_is_uncached_rule(KBL_ask_rule_of_name(im(), Text("Car"), Text("ticks"))));
    EXPECT_TRUE(KBL_is_child_list_instance(im(), Text("Root:car:spokes:2:")));
    TEXT_lines_s lines{0, nullptr};
    KBL_ask_component_classes(im(), Text("Car"), &lines);
    ASSERT_EQ(2, lines.count);
    EXPECT_STREQ("Vehicle", TEXT_ask_utf8(lines.lines[1]));
    TEXT_free_lines(&lines);
    KBL_ask_all_classes(im(), 0, &lines);
    EXPECT_EQ(5, lines.count);  // Car, Root, Spoke, Vehicle, Wheel
    TEXT_free_lines(&lines);
    TEXT_lines_s* params = KBL_ask_parameters(im(), Text("Car"));
    ASSERT_EQ(1, params->count);
    EXPECT_STREQ("wheels_count", TEXT_ask_utf8(params->lines[0]));
    TEXT_free_lines(params);
    SM_free(params);
    int n = 0;
    iRule_s** rules = nullptr;
    ASSERT_EQ(0, KBL_ask_rules_of_class(im(), Text("Car"), &n, &rules));
    EXPECT_EQ(14, n);  // 12 of its own and 2 inherited
    // Reading the class files again retires their rule handles.
    KBL_revert_all(false);
    EXPECT_FALSE(KBL_rule_is_live(r));
    EXPECT_THROW(KBL_is_modifiable_rule(r), TRX::Error::Exception);
    EXPECT_STREQ("mm", MELDER_get_base_unit(im(), "Length"));
    int len = MELDER_get_dimension_of_quantity(im(), TRX::UString::FromUtf8("Length"));
    EXPECT_STREQ("Length", MELDER_get_string_of_dimension(im(), len));
    EXPECT_THROW(MELDER_get_dimension_of_quantity(im(), TRX::UString::FromUtf8("Smell")), TRX::Error::Exception);
}

TEST_F(KblEngineTest, ChildRulesAddAndDeleteInstances) {
    write_cars();
    TEXT_s* names[] = {TEXT_create_string("diameter")};
    TEXT_s* formulas[] = {TEXT_create_string("car:length / 10")};
    TEXT_s* result = nullptr;
    ASSERT_EQ(0, KBL_create_child_rule(0, Text("Root:"), Text("spare"), Text("Wheel"), 1, names, formulas, &result));
    EXPECT_STREQ("Root:spare:", TEXT_ask_utf8(result));
    TEXT_free(result);
    TEXT_free(names[0]);
    TEXT_free(formulas[0]);
    EXPECT_EQ("200.0", eval("Root:spare:radius"));
    TEXT_s* cls = KBL_ask_instance_class(im(), Text("Root:spare:"));
    EXPECT_STREQ("Wheel", TEXT_ask_utf8(cls));
    EXPECT_EQ(0, KBL_qv_delete_rule(im(), Text("Root:spare:"), cls, Text("spare"), 1, true));
    TEXT_free(cls);
    EXPECT_EQ(nullptr, KBL_ask_part_from_name_chain(im(), Text("Root:spare:")));
    EXPECT_EQ(KBL_ERR_unknown_rule, KBL_delete_instance_rule(im(), Text("Root:"), Text("spare")));
    x_DList* kids = KBL_ask_list_of_instance(im(), Text("Root:car:"));
    ASSERT_NE(nullptr, kids);
    EXPECT_EQ(5, KBL_list_length(kids));  // front and four spokes
    KBL_free_list(kids);
}


TEST_F(KblEngineTest, InitialisingAPartReportsWhatStandsInTheWay) {
    int code = -1;
    EXPECT_EQ(0, KBL_init_part(0, part_, &code));
    EXPECT_EQ(KBL_ERR_model_exists, code) << "a second start keeps the model";
    EXPECT_EQ(1, KBL_init_part(0, 0, &code));
    EXPECT_EQ(1, KBL_init_part(0, block("1", "1", "1"), &code)) << "a feature is no part";
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    EXPECT_EQ(nullptr, IM_ask_im(TAG_ask_pointer_of_tag(other)));
    classes_.write("Root.dfa", "class Root {\n  number a = ;\n}\n");
    KBL_revert_all(false);
    EXPECT_EQ(3, KBL_init_part(0, other, &code));
    classes_.write("Root.dfa", "class Root extends Missing {\n}\n");
    KBL_revert_all(false);
    EXPECT_EQ(2, KBL_init_part(0, other, &code));
    EXPECT_EQ(nullptr, IM_ask_im(TAG_ask_pointer_of_tag(other)));
    classes_.write("Root.dfa", "class Root {\n  integer answer = 42;\n}\n");
    KBL_revert_all(false);
    ASSERT_EQ(0, KBL_init_part(0, other, &code));
    TEXT_s* out = nullptr;
    ASSERT_EQ(0, KBL_evaluate_rule(IM_ask_im(TAG_ask_pointer_of_tag(other)), Text("Root:answer"), &out));
    EXPECT_STREQ("42", TEXT_ask_utf8(out));
    TEXT_free(out);
    char* bad[] = {nullptr};
    EXPECT_NE(0, KBL_set_user_class_dir(1, bad));
}

TEST_F(KblEngineTest, AdoptionsAndTheirOverridesSurviveReopenAndUndo) {
    zy_tag_t f = block("10", "20", "30");
    TRX::OM::Object* o = KLINK_ask_object_to_adopt(f, nullptr, 0);
    ASSERT_NE(nullptr, o);
    int err = 0;
    int mark = UNDO_QV_set_mark(1, "adopt", &err);
    ASSERT_EQ(0, KLINK_ui_adopt_objects(1, &o, "Root:", true));
    std::string chain = KLINK_ask_object_instance(o)->NameChain();
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_EQ(nullptr, KLINK_ask_object_instance(o)) << "undo takes the adoption back";
    ASSERT_EQ(0, UNDO_QV_delete_mark(mark, nullptr));
    ASSERT_EQ(0, KLINK_ui_adopt_objects(1, &o, "Root:", false));
    ASSERT_EQ(0, rule(chain.c_str(), "height", "Number", "35"));
    EXPECT_EQ(0, KBL_driving_rule_count(part_)) << "an adoption that only reads drives nothing";
    ASSERT_NE(NULL_TAG, reopen());
    o = KLINK_ask_object_to_adopt(objects_of_type(FEAT_feature_type)[0], nullptr, 0);
    ASSERT_NE(nullptr, o);
    TRX::IM::Instance* i = KLINK_ask_object_instance(o);
    ASSERT_NE(nullptr, i);
    EXPECT_EQ(chain, i->NameChain());
    EXPECT_EQ("35.0", eval((chain + "height").c_str()));
    EXPECT_NEAR(6000.0, number((chain + "volume").c_str()), 1e-6);
    int count = 0;
    char** texts = nullptr;
    KLINK_ask_reference_object_rule_text(o, &count, &texts);
    ASSERT_EQ(1, count);
    EXPECT_EQ(chain, texts[0]);
    SM_free(texts[0]);
    SM_free(texts);
}

}  // namespace
}  // namespace zyt_kbl_engine_test
