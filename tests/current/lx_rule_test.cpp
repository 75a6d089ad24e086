// Rules of a part's knowledge model through the interface: creation on the
// root and on children, evaluation to values and texts, deletion, revert,
// adoption of model objects, the start of a part's model, and what each
// operation writes to the log and which undo mark it sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/part/part_kind.h"
#include "host/undo/undo.h"
#include "lx_support.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"

namespace zyt_lx_rule_test {

namespace {

using lxtest::log_of;
using lxtest::LxPartTest;
using lxtest::MarkNames;
using lxtest::Values;

class LxRuleTest : public LxPartTest {
protected:
    std::vector<std::string> rules_of(const char* chain) {
        int n = -1;
        char** names = nullptr;
        EXPECT_EQ(0, ZY_LX_ask_rules(chain, &n, &names));
        return strings(n, names);
    }
};

TEST_F(LxRuleTest, ANullChainCreatesTheRuleOnTheRoot) {
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "width", "Number", "40 + 2", nullptr));
    EXPECT_EQ(42.0, number("Root:width"));
    EXPECT_EQ("42.0", eval("Root:width"));  // a number shows its point
    ASSERT_EQ(0, ZY_LX_create_rule("Root:", "height", "number", "width / 4", nullptr));
    EXPECT_EQ(10.5, number("Root:height"));
    std::vector<std::string> names = rules_of("Root:");
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "width"));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "height"));
}

// Each value's text form is a formula that gives the value back.
TEST_F(LxRuleTest, TextFormsParseBackToTheirValues) {
    struct Row {
        const char* type;
        const char* formula;
    } rows[] = {{"number", "1.5 * 3"},
                {"integer", "7"},
                {"string", "\"say \\\"hi\\\"\""},
                {"boolean", "3 > 2"},
                {"point", "point(1, 2.5, -3)"},
                {"vector", "vector(0, 0, 1)"},
                {"list", "{1, \"two\", 3.5}"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.formula);
        ASSERT_EQ(0, root_rule("original", r.type, r.formula));
        std::string text = eval("Root:original");
        ASSERT_EQ(0, root_rule("again", r.type, text.c_str())) << text;
        EXPECT_EQ(text, eval("Root:again"));
        EXPECT_EQ(0, ZY_LX_delete_instance_rule(nullptr, "original"));
        EXPECT_EQ(0, ZY_LX_delete_instance_rule(nullptr, "again"));
    }
}

TEST_F(LxRuleTest, CreationWritesItsLinesAndSetsItsVisibleMark) {
    MarkNames marks;
    std::string log = log_of([] { EXPECT_EQ(0, ZY_LX_create_rule(nullptr, "a", "number", "1", nullptr)); });
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_create_rule\nZY_LX_create_rule\n")) << log;
    EXPECT_EQ(std::vector<std::string>{"ZY_LX_create_rule (visible)"}, marks.names());
    EXPECT_TRUE(UNDO_ask_marks().empty());

    // The variant without the update writes the same lines under the same mark.
    log = log_of([] { EXPECT_EQ(0, ZY_LX_create_rule_no_update(nullptr, "b", "number", "2", nullptr)); });
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_create_rule\nZY_LX_create_rule\n")) << log;
}

// A formula that does not parse: the host's code, the failure line before
// the closing one, and the model as it was.
TEST_F(LxRuleTest, AFailedCreationLeavesTheModelAsItWas) {
    ASSERT_EQ(0, root_rule("kept", "number", "1"));
    std::vector<std::string> before = rules_of("Root:");
    int rc = 0;
    std::string log = log_of([&] { rc = ZY_LX_create_rule(nullptr, "broken", "number", "2 * (3 +", nullptr); });
    EXPECT_NE(0, rc);
    // The host's message with the line and column, then the failure line,
    // then the closing one.
    size_t pre = log.find("pre ZY_LX_create_rule\n"), where = log.find("Root:broken:1:9:"),
           failed = log.find("\nZY_LX_create_rule failed\nZY_LX_create_rule\n");
    ASSERT_NE(std::string::npos, pre) << log;
    ASSERT_NE(std::string::npos, where) << log;
    ASSERT_NE(std::string::npos, failed) << log;
    EXPECT_LT(pre, where);
    EXPECT_LT(where, failed);
    EXPECT_EQ(before, rules_of("Root:"));
    EXPECT_TRUE(UNDO_ask_marks().empty());
    // A rule type the language does not know fails the same way.
    EXPECT_NE(0, ZY_LX_create_rule(nullptr, "odd", "no such kind", "1", nullptr));
    EXPECT_EQ(before, rules_of("Root:"));
}

// A "child" type on a chain that names nothing: 1105005 before any mark;
// "Root:" in any letter case is the root.
TEST_F(LxRuleTest, ChildTypesNeedAnInstanceThere) {
    class_file("Wheel", "class Wheel {\n  number diameter = 600;\n}\n");
    MarkNames marks;
    std::string log = log_of([] {
        for (const char* type : {"child", "Child", "CHILD LIST", "my child"})
            EXPECT_EQ(ZY_ERR_ARG_2, ZY_LX_create_rule("Root:nothing:", "w", type, "Wheel", nullptr)) << type;
    });
    EXPECT_TRUE(marks.names().empty());
    EXPECT_EQ(std::string::npos, log.find("ZY_LX_create_rule")) << log;
    // A number rule on an unknown chain is the host's to refuse.
    EXPECT_NE(0, ZY_LX_create_rule("Root:nothing:", "w", "number", "1", nullptr));
    EXPECT_EQ(0, ZY_LX_create_rule("rOOT:", "front", "Child", "Wheel", nullptr));
    EXPECT_EQ(600.0, number("Root:front:diameter"));
}

TEST_F(LxRuleTest, EvaluationFailuresGiveTheHostsCodes) {
    ASSERT_EQ(0, root_rule("a", "number", "b + 1"));
    ASSERT_EQ(0, root_rule("b", "number", "a * 2"));
    ZY_LX_value_t v = reinterpret_cast<ZY_LX_value_t>(1);
    MarkNames marks;
    int cycle = ZY_LX_evaluate_rule("Root:a", &v);
    EXPECT_NE(0, cycle);
    EXPECT_EQ(nullptr, v);
    EXPECT_EQ(std::vector<std::string>{"ZY_LX_evaluate_rule (visible)"}, marks.names());
    EXPECT_TRUE(UNDO_ask_marks().empty());
    char* text = reinterpret_cast<char*>(1);
    EXPECT_EQ(cycle, ZY_LX_evaluate_rule_to_string("Root:b", &text));
    EXPECT_EQ(nullptr, text);
    EXPECT_NE(0, ZY_LX_evaluate_rule("Root:no_such_rule", &v));
    EXPECT_NE(0, ZY_LX_evaluate_rule("Root:nobody:a", &v));
    EXPECT_FALSE(fail_text(cycle).empty());
}

// Deep nesting is refused with a code, never a stack overflow.
TEST_F(LxRuleTest, DeepNestingGivesACode) {
    std::string formula = std::string(10000, '(') + "1" + std::string(10000, ')');
    EXPECT_NE(0, root_rule("deep", "number", formula.c_str()));
    // A chain of rules each reading the next, deeper than evaluation goes:
    // a code or the value, never a stack overflow.
    for (int i = 0; i < 1000; ++i) {
        std::string name = "r" + std::to_string(i), next = "r" + std::to_string(i + 1) + " + 1";
        ASSERT_EQ(0, root_rule(name.c_str(), "number", i == 999 ? "0" : next.c_str()));
    }
    ZY_LX_value_t v = nullptr;
    int rc = ZY_LX_evaluate_rule("Root:r0", &v);
    if (rc == 0) {
        double d = 0;
        EXPECT_EQ(0, ZY_LX_ask_number(v, &d));
        EXPECT_EQ(999.0, d);
        ZY_LX_free_rule_value(v);
    }
}

TEST_F(LxRuleTest, DeletingAnInstanceRuleBringsTheClassRuleBack) {
    class_file("Wheel", "class Wheel {\n  modifiable number diameter = 600;\n}\n");
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "front", "child", "Wheel", nullptr));
    ASSERT_EQ(0, ZY_LX_create_rule("Root:front:", "diameter", "number", "650", nullptr));
    EXPECT_EQ(650.0, number("Root:front:diameter"));
    MarkNames marks;
    std::string log = log_of([] { EXPECT_EQ(0, ZY_LX_delete_instance_rule("Root:front:", "diameter")); });
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_delete_instance_rule\nZY_LX_delete_instance_rule\n")) << log;
    EXPECT_EQ(std::vector<std::string>{"ZY_LX_delete_instance_rule (visible)"}, marks.names());
    EXPECT_EQ(600.0, number("Root:front:diameter"));
}

TEST_F(LxRuleTest, RemovingAChildRuleTakesTheChild) {
    class_file("Wheel", "class Wheel {\n  number diameter = 600;\n}\n");
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "front", "child", "Wheel", nullptr));
    MarkNames marks;
    std::string log = log_of([] { EXPECT_EQ(0, ZY_LX_remove_rule_only(nullptr, "front")); });
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_remove_rule_only\nZY_LX_remove_rule_only\n")) << log;
    EXPECT_EQ(std::vector<std::string>{"ZY_LX_delete_instance_rule (visible)"}, marks.names());
    char* cls = reinterpret_cast<char*>(1);
    EXPECT_EQ(0, ZY_LX_ask_instance_class("Root:front:", &cls));
    EXPECT_EQ(nullptr, cls);
    EXPECT_NE(0, ZY_LX_remove_rule_only(nullptr, "front"));
}

TEST_F(LxRuleTest, RemovingAllRulesAndRevertingDropTheDynamicRules) {
    ASSERT_EQ(0, root_rule("a", "number", "1"));
    ASSERT_EQ(0, root_rule("b", "number", "2"));
    std::string log = log_of([] { EXPECT_EQ(0, ZY_LX_remove_all_rules()); });
    EXPECT_EQ(std::string::npos, log.find("ZY_LX_remove_all_rules")) << log;
    EXPECT_TRUE(rules_of("Root:").empty());

    ASSERT_EQ(0, root_rule("c", "number", "3"));
    log = log_of([] { EXPECT_EQ(0, ZY_LX_revert(nullptr)); });
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_revert\nZY_LX_revert\n")) << log;
    EXPECT_TRUE(rules_of("Root:").empty());
}

// A class file edited on disk: revert reads the class again.
TEST_F(LxRuleTest, RevertReadsTheClassFilesAsTheyNowStand) {
    class_file("Wheel", "class Wheel {\n  number diameter = 600;\n}\n");
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "front", "child", "Wheel", nullptr));
    EXPECT_EQ(600.0, number("Root:front:diameter"));
    class_file("Wheel", "class Wheel {\n  number diameter = 700;\n}\n");
    ASSERT_EQ(0, ZY_LX_revert("Root:front:"));
    EXPECT_EQ(700.0, number("Root:front:diameter"));
}

// A child rule given again (of another class, with other bindings, or as a
// rule of another type) makes the child anew from the rule that now stands,
// as opening the saved part does.
TEST_F(LxRuleTest, AChildRuleGivenAgainMakesTheChildAnew) {
    class_file("A", "class A {\n  parameter number q = 2;\n}\n");
    class_file("B", "class B {\n  parameter number q = 3;\n  string s = \"b\";\n}\n");
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "c", "Child", "A", nullptr));
    EXPECT_EQ("2.0", eval("Root:c:q"));
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "c", "Child", "B", nullptr));
    EXPECT_EQ("3.0", eval("Root:c:q"));
    EXPECT_EQ("\"b\"", eval("Root:c:s"));
    char* chain = nullptr;
    const char* names[1] = {"q"};
    const char* formulas[1] = {"7"};
    ASSERT_EQ(0, ZY_LX_create_child_rule(NULL_TAG, nullptr, "c", "A", 1, names, formulas, &chain));
    ZY_free(chain);
    EXPECT_EQ("7.0", eval("Root:c:q"));
    EXPECT_EQ("<failed 3270073>", eval("Root:c:s"));
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ("7.0", eval("Root:c:q"));

    ASSERT_EQ(0, root_rule("c", "number", "5"));
    EXPECT_EQ("5.0", eval("Root:c"));
    EXPECT_EQ("<failed 3270071>", eval("Root:c:q"));

    // The members of a child list likewise.
    ASSERT_EQ(0, root_rule("l", "Child List", "A, 2"));
    EXPECT_EQ("2.0", eval("Root:l:2:q"));
    ASSERT_EQ(0, root_rule("l", "Child List", "B, 1"));
    EXPECT_EQ("3.0", eval("Root:l:1:q"));
    EXPECT_EQ("<failed 3270071>", eval("Root:l:2:q"));
}

// A class whose child rules make members of its own class, or of a class
// extending it: each member has the child rule as a rule of its own, and
// asking a member for it gives that member's children (none where the
// count formula ends the tree); a member's parameters are still the ones
// its maker binds.
TEST_F(LxRuleTest, ClassesHoldingTheirOwnClassEvaluateByTheirRules) {
    class_file("Node", "class Node {\n"
                       "  parameter integer level = 0;\n"
                       "  child list kids : Node [if level < 1 then 2 else 0] { level = level + 1; }\n"
                       "  child next : Node { level = level + 1; }\n"
                       "  integer depth = if level < 3 then next:depth else level;\n"
                       "  integer count = 1 + sum_of(kids, #count);\n"
                       "}\n");
    class_file("P", "class P {\n"
                    "  parameter integer level = 0;\n"
                    "  child list kids : Q [if level < 2 then 3 else 0] { level = level + 1; }\n"
                    "  integer count = 1 + sum_of(kids, #count);\n"
                    "}\n");
    class_file("Q", "class Q extends P {\n  string what = \"q\";\n}\n");
    class_file("Endless", "class Endless {\n"
                          "  parameter integer level = 0;\n"
                          "  child below : Endless { level = level + 1; }\n"
                          "  integer bottom = below:bottom;\n"
                          "}\n");
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "n", "Child", "Node", nullptr));
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "p", "Child", "P", nullptr));
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "e", "Child", "Endless", nullptr));
    struct Case {
        const char* chain;
        std::string text;
    } cases[] = {
        {"Root:n:kids:2:level", "1"},
        {"Root:n:kids:1:kids", "{}"},
        {"Root:n:kids:1:kids:1:level", "<failed 3270071>"},  // no such member
        {"Root:n:count", "3"},
        {"Root:n:next:next:level", "2"},
        {"Root:n:kids:2:next:level", "2"},
        {"Root:n:depth", "3"},
        {"Root:p:kids:3:kids:2:level", "2"},
        {"Root:p:kids:3:kids:2:kids", "{}"},
        {"Root:p:kids:1:what", "\"q\""},
        {"Root:p:count", "13"},  // 1 + 3 + 9
        {"Root:e:below:below:level", "2"},
        {"Root:e:bottom", "<failed 3270075>"},  // a tree without end is too deep, never a crash
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, eval(c.chain)) << c.chain;
}

TEST_F(LxRuleTest, AChildRuleWithParameters) {
    class_file("Wheel", "class Wheel {\n  parameter number diameter = 600;\n  number radius = diameter / 2;\n}\n");
    const char* names[2] = {"diameter", "colour"};
    const char* formulas[2] = {"500", "\"red\""};
    char* chain = nullptr;
    MarkNames marks;
    std::string log = log_of([&] {
        EXPECT_EQ(0, ZY_LX_create_child_rule(NULL_TAG, nullptr, "rear", "Wheel", 1, names, formulas, &chain));
    });
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_create_child_rule\nZY_LX_create_child_rule\n")) << log;
    EXPECT_EQ(std::vector<std::string>{"ZY_LX_create_child_rule (visible)"}, marks.names());
    ASSERT_NE(nullptr, chain);
    EXPECT_STREQ("Root:rear:", chain);
    ZY_free(chain);
    EXPECT_EQ(250.0, number("Root:rear:radius"));
    // The bad counts and arrays, before anything is made.
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_LX_create_child_rule(NULL_TAG, nullptr, "x", "Wheel", -1, names, formulas, &chain));
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_LX_create_child_rule(NULL_TAG, nullptr, "x", "Wheel", 1, nullptr, formulas, &chain));
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_LX_create_child_rule(NULL_TAG, nullptr, "x", "Wheel", 1, names, nullptr, &chain));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LX_create_child_rule(NULL_TAG, "Root:none:", "x", "Wheel", 0, nullptr, nullptr, &chain));
    EXPECT_EQ(0, HOST_TEST_kbl_lx_extern_updates());  // no scenario part
}

TEST_F(LxRuleTest, ValuesOfEvaluationAreTheCallers) {
    ASSERT_EQ(0, root_rule("items", "list", "{1, 2, 3}"));
    ZY_LX_value_t v = nullptr;
    ASSERT_EQ(0, ZY_LX_evaluate_rule("Root:items", &v));
    ZY_LX_list_t list = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_list(v, &list));
    int n = 0;
    EXPECT_EQ(0, ZY_LX_ask_list_count(list, &n));
    EXPECT_EQ(3, n);
    EXPECT_EQ(0, ZY_LX_free_list_object_contents(list));
    EXPECT_EQ(0, ZY_LX_free_rule_value(v));
    // The harness checks that every block came back.
}

TEST_F(LxRuleTest, InitialisingTwiceGivesTheHostsCode) {
    std::string log = log_of([&] { EXPECT_EQ(ZY_LX_ERR_INIT_PART_ALREADY, ZY_LX_init_part(part_)); });
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_init_part\nZY_LX_init_part\n")) << log;
    EXPECT_EQ(ZY_LX_ERR_INIT_PART_1, ZY_LX_init_part(NULL_TAG));
    EXPECT_FALSE(fail_text(ZY_LX_ERR_INIT_PART_ALREADY).empty());
}

// A child rule made while the root part is a simulation scenario: the
// analysis model is told of the change.
TEST_F(LxRuleTest, AChildRuleInAScenarioTellsTheAnalysisModel) {
    class_file("Wheel", "class Wheel {\n  number diameter = 600;\n}\n");
    char* chain = nullptr;
    ASSERT_EQ(0, ZY_LX_create_child_rule(NULL_TAG, nullptr, "a", "Wheel", 0, nullptr, nullptr, &chain));
    ZY_free(chain);
    EXPECT_EQ(0, HOST_TEST_kbl_lx_extern_updates());
    AP_set_type(part_, AP_TYPE_scenario);
    ASSERT_EQ(0, ZY_LX_create_child_rule(NULL_TAG, nullptr, "b", "Wheel", 0, nullptr, nullptr, &chain));
    ZY_free(chain);
    EXPECT_EQ(1, HOST_TEST_kbl_lx_extern_updates());
    // A failed creation tells nothing.
    EXPECT_NE(0, ZY_LX_create_child_rule(NULL_TAG, nullptr, "c", "No_such_class", 0, nullptr, nullptr, &chain));
    EXPECT_EQ(1, HOST_TEST_kbl_lx_extern_updates());
}

// The host's start-up statuses 2 and 3 of a part's model, from a Root.dfa
// of the class directories.
TEST_F(LxRuleTest, StartUpStatusesBecomeTheirCodes) {
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    char* dirs[1] = {const_cast<char*>(classes_.c_str())};
    struct Row {
        const char* root;
        int code;
    } rows[] = {{"class Root {\n  number a = ;\n}\n", ZY_LX_ERR_INIT_PART_3},
                {"class Root extends Missing {\n}\n", ZY_LX_ERR_INIT_PART_2},
                {"class Root {\n  integer answer = 42;\n}\n", 0}};
    for (const Row& r : rows) {
        class_file("Root", r.root);
        ASSERT_EQ(0, ZY_LX_set_user_class_dir(dirs, 1));
        EXPECT_EQ(r.code, ZY_LX_init_part(other)) << r.root;
    }
    EXPECT_EQ("42", eval("Root:answer"));
}

// A class file is read only from inside a class directory: a link there
// that leads out is neither read nor listed; one that stays inside is, and
// so is a class directory given through a link.
TEST_F(LxRuleTest, AClassFileLinkedFromOutsideTheClassDirectoryIsNotRead) {
    std::string outside = dir_.path() + "/outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside + "/Outside.dfa") << "class Outside {\n  number v = 1;\n}\n";
    std::filesystem::create_symlink(outside + "/Outside.dfa", classes_ + "/Outside.dfa");
    std::filesystem::create_directories(classes_ + "/kept");
    std::ofstream(classes_ + "/kept/Inside.dfa") << "class Inside {\n  number v = 2;\n}\n";
    std::filesystem::create_symlink("kept/Inside.dfa", classes_ + "/Inside.dfa");
    EXPECT_EQ(3270072, ZY_LX_create_rule(nullptr, "o", "Child", "Outside", nullptr));
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "i", "Child", "Inside", nullptr));
    EXPECT_EQ("2.0", eval("Root:i:v"));
    int n = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_classes(0, &n, &names));
    EXPECT_EQ((std::vector<std::string>{"Inside", "Root"}), strings(n, names));

    std::string linked = dir_.path() + "/linked";
    std::filesystem::create_directory_symlink(outside, linked);
    char* dirs[1] = {const_cast<char*>(linked.c_str())};
    ASSERT_EQ(0, ZY_LX_set_user_class_dir(dirs, 1));
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "o", "Child", "Outside", nullptr));
    EXPECT_EQ("1.0", eval("Root:o:v"));
}

TEST_F(LxRuleTest, ClassDirectoriesAreAddedAskedAndSet) {
    char* path = nullptr;
    std::string log = log_of([&] { EXPECT_EQ(0, ZY_LX_ask_user_class_dir(&path)); });
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_ask_user_class_dir\nZY_LX_ask_user_class_dir\n")) << log;
    ASSERT_NE(nullptr, path);
    EXPECT_EQ(classes_, path);
    ZY_free(path);
    // The same directory twice is there twice.
    ASSERT_EQ(0, ZY_LX_add_search_library("/nowhere/a"));
    ASSERT_EQ(0, ZY_LX_add_search_library("/nowhere/a"));
    ASSERT_EQ(0, ZY_LX_ask_user_class_dir(&path));
    EXPECT_EQ(classes_ + ":/nowhere/a:/nowhere/a", path);
    ZY_free(path);

    // A list the host refuses: the model stays as it was, nothing reverted.
    ASSERT_EQ(0, root_rule("kept", "number", "1"));
    char empty[] = "";
    char* bad[2] = {const_cast<char*>(classes_.c_str()), empty};
    MarkNames marks;
    EXPECT_NE(0, ZY_LX_set_user_class_dir(bad, 2));
    EXPECT_EQ(std::vector<std::string>{"ZY_LX_set_user_class_dir (visible)"}, marks.names());
    EXPECT_EQ(1.0, number("Root:kept"));
    // An accepted list: every instance takes its class from the new
    // directories at once; dynamic rules stay.
    class_file("Wheel", "class Wheel {\n  number diameter = 600;\n}\n");
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "front", "child", "Wheel", nullptr));
    EXPECT_EQ(600.0, number("Root:front:diameter"));
    std::string other = dir_.path() + "/other";
    std::filesystem::create_directories(other);
    std::ofstream(other + "/Wheel.dfa") << "class Wheel {\n  number diameter = 700;\n}\n";
    char* good[1] = {const_cast<char*>(other.c_str())};
    ASSERT_EQ(0, ZY_LX_set_user_class_dir(good, 1));
    EXPECT_EQ(700.0, number("Root:front:diameter"));
    EXPECT_EQ(1.0, number("Root:kept"));
    bool available = false;
    EXPECT_EQ(0, ZY_LX_is_initialized(&available));
    EXPECT_TRUE(available);
}

// A model is saved with its part: the dynamic rules come back, caches not.
TEST_F(LxRuleTest, ReopeningGivesTheSameValues) {
    ASSERT_EQ(0, root_rule("a", "number", "6 * 7"));
    ASSERT_EQ(0, root_rule("s", "string", "\"kept\""));
    EXPECT_EQ(42.0, number("Root:a"));
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(42.0, number("Root:a"));
    EXPECT_EQ("\"kept\"", eval("Root:s"));
}

// The codes the module returns have the host's texts.
TEST_F(LxRuleTest, TheHostsCodesHaveTexts) {
    char message[ZY_FAIL_MESSAGE_SIZE];
    for (int code : {3095003, 3130024, 3130025, 3130026, 3130027, 3270063, 3270064, 3270065, 3270066, 3270070,
                     3270074, 3270075})
        EXPECT_EQ(0, ZY_get_fail_message(code, message)) << code << ": " << message;
    ZY_get_fail_message(ZY_LX_ERR_FUNCTION_FAILED, message);
    EXPECT_STREQ("Invoking Rulecraft function failed", message);
}

TEST_F(LxRuleTest, TheEditMethodsDoNothing) {
    EXPECT_EQ(0, ZY_LX_ask_edit_method());
    EXPECT_EQ(0, ZY_LX_set_edit_method());
}

// --- Without a model ---------------------------------------------------------------

class LxNoModelTest : public NewPartTest {};

TEST_F(LxNoModelTest, NoWorkPartAndNoModelAreCodes) {
    EXPECT_EQ(ZY_LX_ERR_NO_MODEL, ZY_LX_create_rule(nullptr, "a", "number", "1", nullptr));
    ZY_LX_value_t v = nullptr;
    EXPECT_EQ(ZY_LX_ERR_NO_MODEL, ZY_LX_evaluate_rule("Root:a", &v));
    EXPECT_TRUE(UNDO_ask_marks().empty());
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_LX_create_rule(nullptr, "a", "number", "1", nullptr));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_LX_revert(nullptr));
    int n = 0;
    char** names = nullptr;
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_LX_ask_rules(nullptr, &n, &names));
    EXPECT_EQ(nullptr, names);
}

}  // namespace
}  // namespace zyt_lx_rule_test
