// Inquiry of a part's knowledge model through the interface: what kind of
// rule a rule is, rules and formulas by name, classes and their ancestors,
// parameters, rule lists, instances, measures and the part's model-object
// classes.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lx_support.h"
#include "zy_core.h"
#include "zy_modl_exp.h"

namespace zyt_lx_inquiry_test {

namespace {

using lxtest::log_of;
using lxtest::LxPartTest;
using lxtest::Values;

// A vehicle with wheels: inheritance, qualifiers of every kind, a child and
// a child list.
const char* kVehicle =
    "/// Anything that moves.\n"
    "class Vehicle {\n"
    "  parameter number mass [Mass] = 1000;\n"
    "  modifiable string label = \"vehicle\";\n"
    "  canonical number id = 1;\n"
    "  cached number cost = mass * 2;\n"
    "  uncached number now = 0;\n"
    "  lookup number table = 3;\n"
    "  hidden number secret = 4;\n"
    "  method number scaled(k) = mass * k;\n"
    "}\n";
const char* kWheel =
    "class Wheel {\n"
    "  parameter number diameter [Length] = 600;\n"
    "}\n";
const char* kCar =
    "class Car extends Vehicle {\n"
    "  child front : Wheel { diameter = 650; }\n"
    "  child list spokes : Wheel [4];\n"
    "}\n";

class LxInquiryTest : public LxPartTest {
protected:
    void SetUp() override {
        LxPartTest::SetUp();
        if (IsSkipped()) return;
        class_file("Vehicle", kVehicle);
        class_file("Wheel", kWheel);
        class_file("Car", kCar);
        int rc = ZY_LX_create_rule(nullptr, "car", "child", "Car", nullptr);
        if (rc == lxtest::kNotBuilt) GTEST_SKIP() << "the engine's class files are not built yet";
        ASSERT_EQ(0, rc);
    }
    ZY_LX_rule_t rule(const char* chain, const char* name) {
        ZY_LX_rule_t r = nullptr;
        EXPECT_EQ(0, ZY_LX_ask_rule_of_instance(chain, name, &r)) << name;
        return r;
    }
    std::string text(int (*fn)(ZY_LX_rule_t, char**), ZY_LX_rule_t r) {
        char* s = nullptr;
        EXPECT_EQ(0, fn(r, &s));
        std::string out = s ? s : "<null>";
        ZY_free(s);
        return out;
    }
};

TEST_F(LxInquiryTest, PredicatesTellTheQualifiers) {
    using Pred = int (*)(ZY_LX_rule_t, bool*);
    struct Row {
        const char* rule;
        Pred pred;
        const char* pred_name;
    } trues[] = {{"mass", ZY_LX_is_parameter_rule, "parameter"},   {"label", ZY_LX_is_modifiable_rule, "modifiable"},
                 {"id", ZY_LX_is_canonical_rule, "canonical"},     {"cost", ZY_LX_is_cached_rule, "cached"},
                 {"now", ZY_LX_is_uncached_rule, "uncached"},      {"table", ZY_LX_is_lookup_rule, "lookup"},
                 {"secret", ZY_LX_is_hidden_rule, "hidden"},       {"scaled", ZY_LX_is_method, "method"},
                 {"front", ZY_LX_is_child_rule, "child"},          {"spokes", ZY_LX_is_child_list_rule, "child list"}};
    for (const Row& r : trues) {
        ZY_LX_rule_t handle = rule("Root:car:", r.rule);
        ASSERT_NE(nullptr, handle) << r.rule;
        bool b = false;
        EXPECT_EQ(0, r.pred(handle, &b));
        EXPECT_TRUE(b) << r.rule << " is " << r.pred_name;
        // and no other rule of the table is (every rule but the uncached
        // ones and methods is cached)
        for (const Row& other : trues) {
            if (other.pred == r.pred || other.pred == ZY_LX_is_cached_rule) continue;
            bool o = true;
            EXPECT_EQ(0, other.pred(handle, &o));
            EXPECT_FALSE(o) << r.rule << " is not " << other.pred_name;
        }
        EXPECT_EQ(0, ZY_LX_is_dynamic(handle, &b));
        EXPECT_FALSE(b) << r.rule;
    }
    for (const char* r : {"now", "scaled"}) {
        bool cached = true;
        EXPECT_EQ(0, ZY_LX_is_cached_rule(rule("Root:car:", r), &cached));
        EXPECT_FALSE(cached) << r;
    }
}

TEST_F(LxInquiryTest, PredicatesWriteTheirLines) {
    ZY_LX_rule_t r = rule("Root:car:", "cost");
    bool b = false;
    std::string log = log_of([&] { EXPECT_EQ(0, ZY_LX_is_cached_rule(r, &b)); });
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_is_cached_rule\nZY_LX_is_cached_rule\n")) << log;
}

TEST_F(LxInquiryTest, NamesTypesAndFormulasOfRules) {
    ZY_LX_rule_t r = rule("Root:car:", "cost");
    EXPECT_EQ("cost", text(ZY_LX_ask_rule_name, r));
    EXPECT_EQ("number", text(ZY_LX_ask_rule_type, r));
    EXPECT_EQ("mass * 2", text(ZY_LX_ask_default_formula, r));
    ZY_LX_rule_t none = reinterpret_cast<ZY_LX_rule_t>(1);
    EXPECT_EQ(0, ZY_LX_ask_rule_of_instance("Root:car:", "no_such", &none));
    EXPECT_EQ(nullptr, none);
    ZY_LX_rule_t by_class = nullptr;
    EXPECT_EQ(0, ZY_LX_ask_rule_of_name("Vehicle", "cost", &by_class));
    EXPECT_NE(nullptr, by_class);
    char* f = nullptr;
    EXPECT_EQ(0, ZY_LX_ask_parameter_formula("Wheel", "diameter", &f));
    ASSERT_NE(nullptr, f);
    EXPECT_STREQ("600", f);
    ZY_free(f);
}

// A dynamic rule is the instance's own; an override of a modifiable rule too.
TEST_F(LxInquiryTest, DynamicRulesAreLocal) {
    ASSERT_EQ(0, ZY_LX_create_rule("Root:car:", "label", "string", "\"mine\"", nullptr));
    bool local = false, dyn = false;
    EXPECT_EQ(0, ZY_LX_is_local("Root:car:", "label", &local));
    EXPECT_TRUE(local);
    EXPECT_EQ(0, ZY_LX_is_dynamic(rule("Root:car:", "label"), &dyn));
    EXPECT_TRUE(dyn);
    EXPECT_EQ(0, ZY_LX_is_local("Root:car:", "cost", &local));
    EXPECT_FALSE(local);
    int n = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_rules("Root:car:", &n, &names));
    EXPECT_EQ(std::vector<std::string>{"label"}, strings(n, names));
    ASSERT_EQ(0, ZY_LX_ask_rules("Root:car:front:", &n, &names));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, names);
}

TEST_F(LxInquiryTest, ClassesAndTheirAncestors) {
    int n = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_ancestor_classes("Car", &n, &names));
    std::vector<std::string> anc = strings(n, names);
    ASSERT_GE(anc.size(), 2u);
    EXPECT_EQ("Car", anc[0]);
    EXPECT_EQ("Vehicle", anc[1]);

    ASSERT_EQ(0, ZY_LX_ask_classes(0, &n, &names));
    std::vector<std::string> user = strings(n, names);
    for (const char* c : {"Vehicle", "Wheel", "Car"})
        EXPECT_NE(user.end(), std::find(user.begin(), user.end(), c)) << c;
    ASSERT_EQ(0, ZY_LX_ask_classes(2, &n, &names));
    std::vector<std::string> all = strings(n, names);
    // Selectors outside 0 to 2 are 2; the "all" export is the same list.
    for (int selector : {-1, 5}) {
        ASSERT_EQ(0, ZY_LX_ask_classes(selector, &n, &names));
        EXPECT_EQ(all, strings(n, names)) << selector;
    }
    std::string log = log_of([&] { EXPECT_EQ(0, ZY_LX_ask_all_classes(&n, &names)); });
    EXPECT_EQ(all, strings(n, names));
    EXPECT_NE(std::string::npos,
              log.find("pre ZY_LX_ask_all_classes\npre ZY_LX_ask_classes\nZY_LX_ask_classes\nZY_LX_ask_all_classes\n"))
        << log;
    EXPECT_GE(all.size(), user.size());

    bool in = false;
    EXPECT_EQ(0, ZY_LX_is_rule_in_class("Car", "mass", &in));
    EXPECT_TRUE(in);
    EXPECT_EQ(0, ZY_LX_is_rule_in_class("Wheel", "mass", &in));
    EXPECT_FALSE(in);
    EXPECT_NE(0, ZY_LX_ask_ancestor_classes("../Car", &n, &names));
    EXPECT_NE(0, ZY_LX_ask_ancestor_classes("sub/Car", &n, &names));
}

TEST_F(LxInquiryTest, ParametersAndTheirTypes) {
    int n = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_parameters("Car", &names, &n));
    EXPECT_EQ(std::vector<std::string>{"mass"}, strings(n, names));
    char* type = nullptr;
    EXPECT_EQ(0, ZY_LX_ask_parameter_type("Root:car:", "mass", &type));
    ASSERT_NE(nullptr, type);
    EXPECT_STREQ("number", type);
    ZY_free(type);
    type = reinterpret_cast<char*>(1);
    EXPECT_EQ(0, ZY_LX_ask_parameter_type("Root:car:", "no_such", &type));
    EXPECT_EQ(nullptr, type);
}

TEST_F(LxInquiryTest, RulesOfAClassAreAnArrayOfTheCallers) {
    int n = 0;
    ZY_LX_rule_t* rules = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_rules_of_class("Car", &n, &rules));
    ASSERT_GT(n, 0);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(text(ZY_LX_ask_rule_name, rules[i]));
    ZY_free(rules);
    for (const char* r : {"front", "spokes", "mass", "cost"})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), r)) << r;
}

TEST_F(LxInquiryTest, InstancesTheirClassesAndChains) {
    char* cls = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_instance_class("Root:car:front:", &cls));
    ASSERT_NE(nullptr, cls);
    EXPECT_STREQ("Wheel", cls);
    ZY_free(cls);
    bool member = false;
    EXPECT_EQ(0, ZY_LX_is_child_list_instance("Root:car:spokes:2:", &member));
    EXPECT_TRUE(member);
    EXPECT_EQ(0, ZY_LX_is_child_list_instance("Root:car:front:", &member));
    EXPECT_FALSE(member);

    ZY_LX_list_t list = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_list_of_instance("Root:car:", &list));
    int n = 0;
    EXPECT_EQ(0, ZY_LX_ask_list_count(list, &n));
    EXPECT_GE(n, 1);
    ZY_LX_value_t first = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_list_item(list, 1, &first));
    ZY_LX_instance_t inst = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_instance(first, &inst));
    char* chain = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_name_chain_of_instance(inst, &chain));
    EXPECT_EQ(0, std::string(chain).rfind("Root:car:", 0)) << chain;
    EXPECT_EQ(0, ZY_LX_free_rule_value(first));
    EXPECT_EQ(0, ZY_LX_free_list_object_contents(list));
    list = reinterpret_cast<ZY_LX_list_t>(1);
    EXPECT_EQ(ZY_LX_ERR_NO_LIST_OF_INSTANCE, ZY_LX_ask_list_of_instance("Root:nobody:", &list));
    EXPECT_EQ(nullptr, list);
}

// Whether a rule's value is in the cache: computed by evaluation, dropped
// when what it read changes.
TEST_F(LxInquiryTest, CachingFollowsWhatARuleRead) {
    bool computed = true;
    ASSERT_EQ(0, ZY_LX_is_rule_computed("Root:car:", "cost", &computed));
    EXPECT_FALSE(computed);
    EXPECT_EQ(2000.0, number("Root:car:cost"));
    EXPECT_EQ(0, ZY_LX_is_rule_computed("Root:car:", "cost", &computed));
    EXPECT_TRUE(computed);
    long before = HOST_TEST_kbl_evaluation_count();
    EXPECT_EQ(2000.0, number("Root:car:cost"));
    EXPECT_EQ(before, HOST_TEST_kbl_evaluation_count());  // from the cache
    ASSERT_EQ(0, ZY_LX_create_rule("Root:car:", "mass", "number", "1500", nullptr));
    EXPECT_EQ(0, ZY_LX_is_rule_computed("Root:car:", "cost", &computed));
    EXPECT_FALSE(computed);
    EXPECT_EQ(3000.0, number("Root:car:cost"));
}

TEST_F(LxInquiryTest, RuleTypesAreKnown) {
    int n = 0;
    char** types = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_rule_types(&n, &types));
    std::vector<std::string> t = strings(n, types);
    for (const char* kind : {"number", "string", "list", "point"})
        EXPECT_NE(t.end(), std::find_if(t.begin(), t.end(),
                                        [&](const std::string& s) { return strcasecmp(s.c_str(), kind) == 0; }))
            << kind;
}

// --- Measures --------------------------------------------------------------------

TEST_F(LxInquiryTest, MeasuresOfValues) {
    Values vs;
    ZY_LX_value_t v = nullptr;
    ASSERT_EQ(0, ZY_LX_make_number(12.5, &v));
    vs.keep(v);
    char* m = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_measure_of_value(v, &m));
    ASSERT_NE(nullptr, m);
    EXPECT_STREQ("Number", m);  // no measure
    ASSERT_EQ(0, ZY_LX_set_measure_of_value(v, "Length"));
    ASSERT_EQ(0, ZY_LX_ask_measure_of_value(v, &m));
    EXPECT_STREQ("Length", m);
    char* unit = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_base_unit_of_measure("Length", &unit));
    EXPECT_STREQ("mm", unit);
    // The strings are the measure table's: the same address each time.
    char* again = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_base_unit_of_measure("Length", &again));
    EXPECT_EQ(unit, again);

    ZY_LX_value_t s = nullptr;
    ASSERT_EQ(0, ZY_LX_make_string("text", &s));
    vs.keep(s);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_measure_of_value(s, &m));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_set_measure_of_value(s, "Length"));
    EXPECT_NE(0, ZY_LX_set_measure_of_value(v, "No such measure"));

    // A rule's measure comes with its value.
    ZY_LX_value_t mass = nullptr;
    ASSERT_EQ(0, ZY_LX_evaluate_rule("Root:car:mass", &mass));
    vs.keep(mass);
    ASSERT_EQ(0, ZY_LX_ask_measure_of_value(mass, &m));
    EXPECT_STREQ("Mass", m);
}

TEST_F(LxInquiryTest, ModelObjectClassesOfAPart) {
    bool on = false;
    ASSERT_EQ(0, ZY_LX_ask_kz_classes_enabled(part_, &on));
    EXPECT_TRUE(on);
    EXPECT_EQ(0, ZY_LX_set_kz_classes_enabled(part_, false));
    EXPECT_EQ(0, ZY_LX_ask_kz_classes_enabled(part_, &on));
    EXPECT_FALSE(on);
    on = true;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_kz_classes_enabled(NULL_TAG, &on));
    EXPECT_FALSE(on);
}

TEST(LxKzClasses, ANullPartClearsTheAnswerEvenWhenClosed) {
    bool on = true;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_LX_ask_kz_classes_enabled(NULL_TAG, &on));
    EXPECT_FALSE(on);
    ASSERT_EQ(0, ZY_initialize());
    on = true;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_kz_classes_enabled(NULL_TAG, &on));
    EXPECT_FALSE(on);
    ZY_terminate();
}

// A part without a model is a code where the model is read.
class LxNoModelInquiryTest : public NewPartTest {};
TEST_F(LxNoModelInquiryTest, APartWithoutAModel) {
    bool on = true;
    EXPECT_EQ(ZY_LX_ERR_NO_MODEL, ZY_LX_ask_kz_classes_enabled(part_, &on));
    EXPECT_EQ(ZY_LX_ERR_NO_MODEL, ZY_LX_set_kz_classes_enabled(part_, true));
    char* cls = nullptr;
    EXPECT_EQ(ZY_LX_ERR_NO_MODEL, ZY_LX_ask_instance_class(nullptr, &cls));
}

// --- Expressions on the root ---------------------------------------------------------

TEST_F(LxInquiryTest, ExpressionRulesEvaluateButAreNotListedOnRoot) {
    zy_tag_t exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("len=125", &exp));
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "mine", "number", "len * 2", nullptr));
    EXPECT_EQ(125.0, number("Root:len"));
    EXPECT_EQ(250.0, number("Root:mine"));
    int n = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_rules("Root:", &n, &names));
    std::vector<std::string> listed = strings(n, names);
    EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), "mine"));
    EXPECT_EQ(listed.end(), std::find(listed.begin(), listed.end(), "len"));
    char* text = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_rule_text_of_referencing_object(exp, &text));
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("Root:len", text);
    ZY_free(text);
}

}  // namespace
}  // namespace zyt_lx_inquiry_test
