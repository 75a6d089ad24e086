// Library functions: rules that call C functions of a user library found in
// the application folders; values worked out by hand, the calling instance,
// failures of the function, the safe lookup and its cache, and the host
// state around a call.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/kbl/kbl.h"
#include "host/ldr/user_function.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "lx_library_support.h"
#include "zy_core.h"
#include "test_paths.h"

namespace zyt_lx_invoke_test {

namespace {

using lxtest::kFunctionFailed;

class LxInvokeTest : public lxtest::LxLibraryTest {};

const char* const kDeclarations =
    "external number add3(a, b, c) from \"shapes\" symbol \"lx_sum\";\n"
    "external integer sum_int(a, b) from \"shapes\" symbol \"lx_sum\";\n"
    "external string join(a, b, c) from \"shapes\" symbol \"lx_concat\";\n"
    "external any nothing(a) from \"shapes\" symbol \"lx_nothing\";\n"
    "external number no_value(a) from \"shapes\" symbol \"lx_nothing\";\n"
    "external string caller() from \"shapes\" symbol \"lx_caller\";\n"
    "external string caller2(a, b) from \"shapes\" symbol \"lx_caller\";\n"
    "external any throws() from \"shapes\" symbol \"lx_throws\";\n"
    "external any foreign() from \"shapes\" symbol \"lx_foreign\";\n"
    "external any echo(a) from \"shapes\" symbol \"lx_echo\";\n"
    "external integer release_argument(a) from \"shapes\" symbol \"lx_release_argument\";\n"
    "external any missing_symbol() from \"shapes\" symbol \"lx_no_such_function\";\n"
    "external integer show() from \"shapes\" symbol \"lx_show\";\n"
    "external integer release_caller() from \"shapes\" symbol \"lx_release_caller\";\n"
    "external any change(what) from \"shapes\" symbol \"lx_change\";\n"
    "external number undo_and_read(mark) from \"shapes\" symbol \"lx_undo_and_read\";\n";

TEST_F(LxInvokeTest, RulesGetTheFunctionsValues) {
    gear_class(kDeclarations,
               "  number total = add3(1, 2.5, 4);\n"
               "  number twice = add3(total, total, 0) / 3;\n"
               "  integer truncated = sum_int(1.5, 2);\n"
               "  string joined = join(\"ab\", \"\", \"cde\");\n"
               "  any empty = nothing(7);\n"
               "  string me = caller();\n"
               "  string me2 = caller2(1, \"x\");\n"
               "  integer kept = release_argument(5);\n"
               "  integer caller_kept = release_caller();\n");
    struct Case {
        const char* rule;
        const char* text;
    } cases[] = {
        {"total", "7.5"},          // 1 + 2.5 + 4
        {"twice", "5.0"},          // (7.5 + 7.5 + 0) / 3: a value of a function feeds another call
        {"truncated", "3"},        // 3.5 coerced to the declared integer
        {"joined", "\"abcde\""},   // "ab" + "" + "cde"
        {"empty", "{}"},           // no result: the empty list
        {"me", "\"0:Root:g:\""},   // no arguments: count 0, the only entry is the calling instance
        {"me2", "\"2:Root:g:\""},  // two arguments, then the instance
        {"kept", "3270080"},       // the engine's argument values cannot be released by the function
        {"caller_kept", "3270080"},  // nor can the calling instance's entry
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, eval(std::string("Root:g:") + c.rule)) << c.rule;
}

TEST_F(LxInvokeTest, AFunctionThatCannotRunFailsTheRuleAndNamesIt) {
    gear_class(kDeclarations,
               "  any t = throws();\n"
               "  any f = foreign();\n"
               "  any e = echo(3);\n"
               "  any m = missing_symbol();\n"
               "  number n = no_value(1);\n"
               "  number fine = add3(1, 1, 1);\n");
    struct Case {
        const char* rule;
        std::string text;
        const char* note;  // in the host log; null: none
    } cases[] = {
        {"t", "<failed 3270066>", "failed with function lx_throws in "},
        {"f", "<failed 3270066>", "failed with function lx_foreign in "},        // not a value the host made
        {"e", "<failed 3270066>", "failed with function lx_echo in "},           // the engine's own argument
        {"m", "<failed 3270066>", "failed with function lx_no_such_function in "},
        {"n", "<failed 3270076>", nullptr},  // no result where a number is declared
    };
    // The first call gives the path cache its room.
    EXPECT_EQ("3.0", eval("Root:g:fine"));
    for (const Case& c : cases) {
        long before = HOST_TEST_live_blocks();
        std::string text;
        std::string log = lxtest::log_of([&] { text = eval(std::string("Root:g:") + c.rule); });
        EXPECT_EQ(c.text, text) << c.rule;
        if (c.note) {
            EXPECT_NE(std::string::npos, log.find(c.note + std::string(classes_))) << c.rule << ": " << log;
        }
        EXPECT_EQ(before, HOST_TEST_live_blocks()) << c.rule;
    }
    // The library still answers.
    EXPECT_EQ("3.0", eval("Root:g:fine"));
}

// A function runs while its rule is computed: what would change the model
// or the class library under it is refused with a code and changes nothing,
// and the rule's formula goes on; reading the model works.
TEST_F(LxInvokeTest, AFunctionCannotChangeTheModelItsRuleIsComputedIn) {
    gear_class(kDeclarations, "  number w = 3;\n");
    const std::string busy = std::to_string(ZY_LX_ERR_MODEL_BUSY) + ".0";  // the code, added to w * 0
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"revert", busy},
        {"revert the instance", busy},
        {"class directories", busy},
        {"search library", busy},
        {"rule", busy},
        {"override", busy},
        {"child rule", busy},
        {"child rule with bindings", busy},
        {"delete", busy},
        {"delete class rule", busy},
        {"remove", busy},
        {"remove all", busy},
        {"evaluate", "\"3.0\""},
    };
    for (const Case& c : cases) {
        std::string formula = "w * 0 + change(\"" + std::string(c.what) + "\")";
        if (c.text[0] == '"') formula = "change(\"" + std::string(c.what) + "\")";
        ASSERT_EQ(0, ZY_LX_create_rule_no_update("Root:g:", "r", "any", formula.c_str(), nullptr)) << c.what;
        EXPECT_EQ(c.text, eval("Root:g:r")) << c.what;
        int n = 0;
        char** names = nullptr;
        ASSERT_EQ(0, ZY_LX_ask_rules("Root:", &n, &names));
        EXPECT_EQ(std::vector<std::string>{"g"}, strings(n, names)) << c.what;
        EXPECT_EQ("3.0", eval("Root:g:w")) << c.what;
        char* path = nullptr;
        ASSERT_EQ(0, ZY_LX_ask_user_class_dir(&path));
        EXPECT_EQ(classes_, path) << c.what;
        ZY_free(path);
    }
    // Once the evaluation is over the same calls work.
    EXPECT_EQ(0, ZY_LX_create_rule(nullptr, "other", "Child", "Gear", nullptr));
    EXPECT_EQ(0, ZY_LX_revert(nullptr));
    EXPECT_EQ("<failed 3270071>", eval("Root:other:w"));
    char message[ZY_FAIL_MESSAGE_SIZE];
    ASSERT_EQ(0, ZY_get_fail_message(ZY_LX_ERR_MODEL_BUSY, message));
    EXPECT_STREQ("The knowledge model cannot change while a rule is computed", message);
}

// An undo inside the function takes away the rule being computed: the
// evaluation goes on with the model as it found it, and the undone model is
// taken up once it ends.
TEST_F(LxInvokeTest, AnUndoInsideAFunctionIsTakenUpWhenTheEvaluationEnds) {
    gear_class(kDeclarations, "  number w = 3;\n");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before r", &mark));
    std::string formula = "w + undo_and_read(" + std::to_string(mark) + ")";
    ASSERT_EQ(0, ZY_LX_create_rule_no_update("Root:g:", "r", "number", formula.c_str(), nullptr));
    EXPECT_EQ("6.0", eval("Root:g:r"));
    EXPECT_EQ("<failed 3270073>", eval("Root:g:r"));
    EXPECT_EQ("3.0", eval("Root:g:w"));
    EXPECT_EQ(0, ZY_UNDO_delete_all_marks());
}

// Where a qualified library name is looked for: only inside the application
// folders.  A library outside them whose loading would leave a mark is never
// loaded, whatever the name.
TEST_F(LxInvokeTest, LibrariesAreFoundOnlyInsideTheApplicationFolders) {
    std::string mark = outside_.file("mark.so");
    ASSERT_TRUE(std::filesystem::copy_file(ZY_USER_FUNCTION_MARK, mark));
    std::filesystem::create_directory_symlink(outside_.path(), classes_ + "/out");
    std::filesystem::create_symlink(mark, classes_ + "/link.so");
    library("exact.so");
    std::string up = "../../" + std::filesystem::path(outside_.path()).filename().string() + "/mark";
    // A name of 255 characters once qualified ("classes/" and 247 more) is
    // looked for; one of 256 is refused, not cut to the 255 that would find
    // a library.
    std::string longest(255 - std::string("classes/").size(), 'y');
    std::filesystem::create_symlink("shapes.so", classes_ + "/" + longest);
    std::string too_long = longest + "y";
    struct Case {
        const char* what;
        std::string library;
        std::string text;
    } cases[] = {
        {"without extension", "shapes", "3.0"},
        {"with extension", "shapes.so", "3.0"},
        {"the exact file", "exact.so", "3.0"},
        {"missing", "missing", "<failed 3270066>"},
        {"absolute, outside", mark, "<failed 3270066>"},
        {"absolute, inside", classes_ + "/shapes.so", "<failed 3270066>"},
        {"up and out", up, "<failed 3270066>"},
        {"up and back in", "../classes/shapes", "<failed 3270066>"},
        {"a symbolic link out", "link", "<failed 3270066>"},
        {"a folder linked out", "out/mark", "<failed 3270066>"},
        {"255 characters", longest, "3.0"},
        {"256 characters", too_long, "<failed 3270066>"},
    };
    std::string declarations, rules;
    int k = 0;
    for (const Case& c : cases) {
        std::string n = std::to_string(k++);
        declarations += "external number f" + n + "(a, b) from \"" + c.library + "\" symbol \"lx_sum\";\n";
        rules += "  uncached number r" + n + " = f" + n + "(1, 2);\n";
    }
    gear_class(declarations, rules);
    k = 0;
    for (const Case& c : cases) EXPECT_EQ(c.text, eval("Root:g:r" + std::to_string(k++))) << c.what;
    EXPECT_EQ(nullptr, getenv("ZYTEST_USER_LIBRARY_MARK"));
}

// A qualified name is looked up once for the process: found or not, the
// second call searches nothing.
TEST_F(LxInvokeTest, EachNameIsLookedUpOnce) {
    gear_class("external number found(a, b) from \"shapes\" symbol \"lx_sum\";\n"
               "external number lost(a, b) from \"nowhere.so\" symbol \"lx_sum\";\n",
               "  uncached number a = found(1, 2);\n"
               "  uncached number b = lost(1, 2);\n");
    for (const char* rule : {"Root:g:a", "Root:g:b"}) {
        long before = HOST_TEST_user_library_lookups();
        std::string first = eval(rule);
        EXPECT_GT(HOST_TEST_user_library_lookups(), before) << rule;
        before = HOST_TEST_user_library_lookups();
        EXPECT_EQ(first, eval(rule)) << rule;
        EXPECT_EQ(before, HOST_TEST_user_library_lookups()) << rule;
    }
    EXPECT_EQ("3.0", eval("Root:g:a"));
    EXPECT_EQ("<failed 3270066>", eval("Root:g:b"));
    // The cache keeps what a name resolved to: a library that appears later
    // under the failed name ("nowhere" once the extension is taken off) is
    // still not loaded.
    library("nowhere.so");
    library("nowhere");
    EXPECT_EQ("<failed 3270066>", eval("Root:g:b"));
}

// Forty names, half of them found, inserted out of order: the table keeps
// its order across its growth (16, 32, 64 entries) and each name its path.
TEST_F(LxInvokeTest, FortyNamesResolveCorrectlyAcrossTheTablesGrowth) {
    std::string declarations, rules;
    std::vector<int> order;
    for (int i = 0; i < 40; ++i) order.push_back((i * 17) % 40);  // a permutation of 0..39
    for (int i : order) {
        std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        if (i % 2 == 0) std::filesystem::create_symlink("shapes.so", classes_ + "/lib" + n + ".so");
        declarations += "external number f" + n + "(a, b) from \"lib" + n + "\" symbol \"lx_sum\";\n";
        rules += "  uncached number r" + n + " = f" + n + "(" + std::to_string(i) + ", 1);\n";
    }
    gear_class(declarations, rules);
    auto expected = [](int i) { return i % 2 == 0 ? std::to_string(i + 1) + ".0" : std::string("<failed 3270066>"); };
    for (int i : order) {
        std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_EQ(expected(i), eval("Root:g:r" + n)) << n;
    }
    long before = HOST_TEST_user_library_lookups();
    for (int i = 39; i >= 0; --i) {
        std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_EQ(expected(i), eval("Root:g:r" + n)) << n;
    }
    EXPECT_EQ(before, HOST_TEST_user_library_lookups());
}

// The plain entry runs the function as a rule's user exit (type 3) and puts
// the user-exit type and the display-suppression state back however the
// function ended.
TEST_F(LxInvokeTest, HostStateIsBackAfterNormalFailingAndThrowingFunctions) {
    gear_class(kDeclarations,
               "  uncached number ok = add3(1, 2, 3);\n"
               "  uncached any t = throws();\n"
               "  uncached any f = foreign();\n"
               "  uncached integer s = show();\n");
    HOST_TEST_set_suppress_display(3);
    for (const char* rule : {"ok", "t", "f", "s"}) {
        long calls = HOST_TEST_user_function_calls();
        eval(std::string("Root:g:") + rule);
        EXPECT_EQ(calls + 1, HOST_TEST_user_function_calls()) << rule;
        HOST_TEST_user_function_call_s seen = HOST_TEST_last_user_function_call();
        EXPECT_EQ(3, seen.exit_type) << rule;
        EXPECT_EQ(3, seen.suppress) << rule;
        EXPECT_EQ(0, ZYEXIT_ask_user_exit_type()) << rule;
        EXPECT_EQ(3, DSS_ask_suppress_display()) << rule;
    }
    // "show" changed the state: back to 3, and no regeneration (the state
    // was not 2).
    EXPECT_EQ(0, HOST_TEST_display_full_regenerations());
    HOST_TEST_set_suppress_display(0);
}

// While the interface closes down (state 2), a function that changes the
// state has the displayed part regenerated; one that does not, not.
TEST_F(LxInvokeTest, AChangedSuppressionStateRegeneratesTheDisplayedPart) {
    gear_class(kDeclarations,
               "  uncached number ok = add3(1, 2, 3);\n"
               "  uncached integer s = show();\n");
    HOST_TEST_set_suppress_display(2);
    EXPECT_EQ("6.0", eval("Root:g:ok"));
    EXPECT_EQ(0, HOST_TEST_display_full_regenerations());
    EXPECT_EQ("1", eval("Root:g:s"));
    EXPECT_EQ(1, HOST_TEST_display_full_regenerations());
    EXPECT_EQ(2, DSS_ask_suppress_display());
    HOST_TEST_set_suppress_display(0);
}

// While the host's rule dialog is open the engine uses the dialog entry: the
// function runs in the interface's own environment as a dialog's user exit.
TEST_F(LxInvokeTest, TheDialogEntryRunsInTheInterfacesEnvironment) {
    gear_class(kDeclarations, "  uncached number ok = add3(1, 2, 3);\n  uncached any t = throws();\n");
    int env = RTENV_ask_env();
    HOST_TEST_kbl_set_rule_dialog(1);
    for (const char* rule : {"ok", "t"}) {
        eval(std::string("Root:g:") + rule);
        HOST_TEST_user_function_call_s seen = HOST_TEST_last_user_function_call();
        EXPECT_EQ(RTENV_qvopen, seen.env) << rule;
        EXPECT_EQ(1, seen.exit_type) << rule;
        EXPECT_EQ(env, RTENV_ask_env()) << rule;
        EXPECT_EQ(0, ZYEXIT_ask_user_exit_type()) << rule;
    }
    HOST_TEST_kbl_set_rule_dialog(0);
}

// Under checking and the debug flag the file found is logged after the
// current default directory.
TEST_F(LxInvokeTest, TheDebugFlagLogsTheFileFound) {
    gear_class(kDeclarations, "  number ok = add3(1, 2, 3);\n");
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("QVOPEN_UTILS", 1);
    std::string log = lxtest::log_of([&] { EXPECT_EQ("6.0", eval("Root:g:ok")); });
    std::string real = std::filesystem::canonical(classes_ + "/shapes.so").string();
    EXPECT_NE(std::string::npos, log.find("QVOPEN_UTILS:: ZY_LX:get_path_name:: Found file : ")) << log;
    EXPECT_NE(std::string::npos, log.find(real + " :")) << log;
}

// The entry points called directly, as the engine calls them: the list's
// last two values name the library and the function.
TEST_F(LxInvokeTest, TheEntryPointsCheckTheList) {
    gear_class(kDeclarations, "  instance me = self;\n");
    ZY_LX_value_t me_value = nullptr;
    ASSERT_EQ(0, ZY_LX_evaluate_rule("Root:g:me", &me_value));
    ZY_LX_instance_t me = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_instance(me_value, &me));
    lxtest::Values values;
    auto str = [&](const char* s) {
        ZY_LX_value_t v = nullptr;
        EXPECT_EQ(0, ZY_LX_make_string(s, &v));
        return values.keep(v);
    };
    auto num = [&](double d) {
        ZY_LX_value_t v = nullptr;
        EXPECT_EQ(0, ZY_LX_make_number(d, &v));
        return values.keep(v);
    };
    ZY_LX_value_t result = num(0);
    std::string over(256, 'z');
    struct Case {
        const char* what;
        std::vector<ZY_LX_value_t> list;
        int code;
    } cases[] = {
        {"no values", {}, kFunctionFailed},
        {"one value", {str("lx_sum")}, kFunctionFailed},
        {"a library name that is no string", {num(1), str("lx_sum")}, kFunctionFailed},
        {"a function name that is no string", {str("shapes"), num(1)}, kFunctionFailed},
        {"an empty function name", {str("shapes"), str("")}, kFunctionFailed},
        {"a function name of 256 characters", {str("shapes"), str(over.c_str())}, kFunctionFailed},
        {"a dead argument", {reinterpret_cast<ZY_LX_value_t>(&over), str("shapes"), str("lx_sum")}, kFunctionFailed},
        {"two names only", {str("shapes"), str("lx_caller")}, 0},
        {"arguments and names", {num(2), num(5), str("shapes"), str("lx_sum")}, 0},
    };
    for (const Case& c : cases) {
        ZY_LX_arg_list_t list{static_cast<int>(c.list.size()), const_cast<ZY_LX_value_t*>(c.list.data())};
        EXPECT_EQ(c.code, ZY_LX_invoke_user_function(me, &list, result)) << c.what;
        EXPECT_EQ(c.code, ZY_LX_invoke_user_function_dialog(me, &list, result)) << c.what;
    }
    // The last call's result was written into the record.
    double d = 0;
    EXPECT_EQ(0, ZY_LX_ask_number(result, &d));
    EXPECT_EQ(7.0, d);
    ZY_LX_arg_list_t two{2, nullptr};
    std::vector<ZY_LX_value_t> names{str("shapes"), str("lx_caller")};
    two.values = names.data();
    ASSERT_EQ(0, ZY_LX_invoke_user_function(me, &two, result));
    char* s = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_string(result, &s));
    EXPECT_STREQ("0:Root:g:", s);
    EXPECT_EQ(0, ZY_LX_free_rule_value(me_value));
}

}  // namespace

namespace {

// The application of a class file is the folder holding it; a class file in
// no named folder takes the current rule application.
TEST(LxApplicationFolder, IsTheFolderHoldingTheClassFile) {
    struct Case {
        const char* file;
        const char* app;
    } cases[] = {
        {"/apps/gear/Gear.dfa", "gear/"}, {"gear/Gear.dfa", "gear/"}, {"/Gear.dfa", ""},
        {"Gear.dfa", ""},                 {"/apps/./Gear.dfa", ""},   {"/apps/gear/../Gear.dfa", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.app, DFK__cfi_extract_app(c.file)) << c.file;
}

TEST_F(LxInvokeTest, AClassFileInNoNamedFolderTakesTheCurrentRuleApplication) {
    std::string dot = classes_ + "/.";
    char* dirs[1] = {const_cast<char*>(dot.c_str())};
    ASSERT_EQ(0, ZY_LX_set_user_class_dir(dirs, 1));
    gear_class(kDeclarations, "  uncached number total = add3(1, 2, 3);\n");
    EXPECT_EQ("<failed 3270066>", eval("Root:g:total"));  // "shapes" alone: not in the application folder
    HOST_TEST_kbl_set_rule_app("classes/");
    EXPECT_EQ("6.0", eval("Root:g:total"));
    HOST_TEST_kbl_set_rule_app(nullptr);
}

}  // namespace
}  // namespace zyt_lx_invoke_test
