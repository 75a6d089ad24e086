// Design rules: rules and their functions, where a function resolves from,
// rule checks over a routed path, violations found by object and rule,
// overrides, time stamps, undo and reopen, and hostile arguments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/testing.h"
#include "route_fixture.h"
#include "rule_checks.h"
#include "temp_dir.h"
#include "zy_core.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_route.h"
#include "zy_rule.h"
#include "zy_undo.h"

namespace zyt_rule_test {

constexpr int kWrongClass = 580014;
constexpr int kDeletedTag = 3525001;
constexpr int kNoObject = 1525026;
constexpr int kUnresolved = 1525009;
constexpr int kOtherPart = 1525009;
constexpr long kClock = 1700000000;

int rule_test_min_length(zy_tag_t rule, void* data, int* count, zy_tag_t** violations) {
    return zyt_rule_min_length(rule, static_cast<const zyt_rule_length_data*>(data), count, violations);
}
int rule_test_throws(zy_tag_t, void*, int*, zy_tag_t**) { throw std::runtime_error("check failed"); }
int rule_test_negative(zy_tag_t, void*, int* count, zy_tag_t** violations) {
    *count = -1;
    *violations = nullptr;
    return 0;
}
zy_tag_t rule_test_stack[2];
int rule_test_not_a_block(zy_tag_t, void*, int* count, zy_tag_t** violations) {
    *count = 1;
    *violations = rule_test_stack;
    return 0;
}
// The block the check refused (it stays the check's).
zy_tag_t* rule_test_refused = nullptr;
int rule_test_too_small(zy_tag_t, void*, int* count, zy_tag_t** violations) {
    int status = 0;
    *violations = rule_test_refused = static_cast<zy_tag_t*>(ZY_allocate_memory(sizeof(zy_tag_t), &status));
    (*violations)[0] = NULL_TAG;
    *count = 3;
    return status;
}
// Gives the rule itself as a violation.
int rule_test_wrong_class(zy_tag_t rule, void*, int* count, zy_tag_t** violations) {
    int status = 0;
    *violations = static_cast<zy_tag_t*>(ZY_allocate_memory(sizeof(zy_tag_t), &status));
    (*violations)[0] = rule;
    *count = 1;
    return status;
}
// Gives a violation made beforehand.
zy_tag_t rule_test_given = NULL_TAG;
int rule_test_gives(zy_tag_t, void*, int* count, zy_tag_t** violations) {
    int status = 0;
    *violations = static_cast<zy_tag_t*>(ZY_allocate_memory(sizeof(zy_tag_t), &status));
    (*violations)[0] = rule_test_given;
    *count = 1;
    return status;
}
int rule_test_code(zy_tag_t, void*, int* count, zy_tag_t** violations) {
    *count = 0;
    *violations = nullptr;
    return 1525112;
}

// Checks its own rule again (the nested check's code is the check's).
int rule_test_nested = -1;
int rule_test_recurse(zy_tag_t rule, void* data, int* count, zy_tag_t** violations) {
    int n = 0;
    zy_tag_t* v = nullptr;
    rule_test_nested = ZY_RULE_check_rule(rule, data, &n, &v);
    ZY_free(v);
    *count = 0;
    *violations = nullptr;
    return rule_test_nested;
}
// Ends the session from inside the check.
int rule_test_terminate_status = -1;
int rule_test_terminate(zy_tag_t, void*, int* count, zy_tag_t** violations) {
    rule_test_terminate_status = ZY_terminate();
    *count = 0;
    *violations = nullptr;
    return 0;
}

class RuleTest : public RoutePartTest {
protected:
    void SetUp() override {
        RoutePartTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        blocks_ = HOST_TEST_live_blocks();
        HOST_TEST_set_rule_clock(kClock);
        HOST_TEST_register_rule_function("zyt_min_length", rule_test_min_length);
        HOST_TEST_register_rule_function("zyt_throws", rule_test_throws);
        HOST_TEST_register_rule_function("zyt_negative", rule_test_negative);
        HOST_TEST_register_rule_function("zyt_not_a_block", rule_test_not_a_block);
        HOST_TEST_register_rule_function("zyt_too_small", rule_test_too_small);
        HOST_TEST_register_rule_function("zyt_wrong_class", rule_test_wrong_class);
        HOST_TEST_register_rule_function("zyt_code", rule_test_code);
        HOST_TEST_register_rule_function("zyt_gives", rule_test_gives);
        HOST_TEST_register_rule_function("zyt_recurse", rule_test_recurse);
        HOST_TEST_register_rule_function("zyt_terminate", rule_test_terminate);
    }
    void TearDown() override {
        EXPECT_EQ(blocks_, HOST_TEST_live_blocks()) << "host blocks left";
        RoutePartTest::TearDown();
    }
    zy_tag_t function(const char* name, const char* library = "") {
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_RULE_create_function(NULL_TAG, name, library, &f));
        return f;
    }
    zy_tag_t rule(const char* name, zy_tag_t f) {
        zy_tag_t r = NULL_TAG;
        EXPECT_EQ(0, ZY_RULE_create_rule(NULL_TAG, name, "description", "piping", f, &r));
        return r;
    }
    zy_tag_t violation(zy_tag_t r, std::vector<zy_tag_t> objects = {}, int stamp = 100) {
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_RULE_create_violation(r, "short", "long", static_cast<unsigned>(objects.size()),
                                              objects.data(), stamp, &v));
        return v;
    }
    // A string out of an ask export, freed.
    template <class Ask>
    static std::string text(Ask ask, zy_tag_t tag) {
        char* s = nullptr;
        int rc = ask(tag, &s);
        std::string out = rc == 0 && s ? s : "<" + std::to_string(rc) + ">";
        ZY_free(s);
        return out;
    }
    // The tags an export hands out in an array, freed.
    static std::vector<zy_tag_t> take(int count, zy_tag_t* array) {
        std::vector<zy_tag_t> out(array, array + count);
        ZY_free(array);
        return out;
    }
    std::vector<zy_tag_t> rule_vios(zy_tag_t r) {
        int n = -1;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_RULE_ask_rule_vios(r, &n, &a));
        return take(n, a);
    }
    std::vector<zy_tag_t> object_vios(zy_tag_t o) {
        int n = -1;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_RULE_ask_object_violations(o, &n, &a));
        return take(n, a);
    }
    // A path of straight legs of the given lengths along X.
    std::vector<zy_tag_t> legs(const std::vector<double>& lengths) {
        std::vector<zy_tag_t> segs;
        double x = 0;
        zy_tag_t prev = rcp(0, 0);
        for (double l : lengths) {
            x += l;
            zy_tag_t next = rcp(x, 0);
            segs.push_back(segment(prev, next));
            prev = next;
        }
        return segs;
    }
    long blocks_ = 0;
};

// --- Rules and functions ---------------------------------------------------------------

TEST_F(RuleTest, RulesAndFunctionsReadBackEveryStringAndRefuseNullSetters) {
    zy_tag_t f = function("zyt_min_length", "builtin");
    zy_tag_t r = rule("minimum straight length", f);
    EXPECT_EQ("minimum straight length", text(ZY_RULE_ask_rule_name, r));
    EXPECT_EQ("description", text(ZY_RULE_ask_rule_description, r));
    EXPECT_EQ("piping", text(ZY_RULE_ask_rule_application, r));
    EXPECT_EQ("zyt_min_length", text(ZY_RULE_ask_function_name, f));
    EXPECT_EQ("builtin", text(ZY_RULE_ask_function_library, f));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_ask_rule_check_function(r, &got));
    EXPECT_EQ(f, got);

    EXPECT_EQ(0, ZY_RULE_set_rule_name(r, "renamed"));
    EXPECT_EQ(0, ZY_RULE_set_rule_description(r, "d2"));
    EXPECT_EQ(0, ZY_RULE_set_rule_application(r, "hvac"));
    EXPECT_EQ(0, ZY_RULE_set_function_name(f, "other"));
    EXPECT_EQ(0, ZY_RULE_set_function_library(f, "libchecks"));
    EXPECT_EQ("renamed", text(ZY_RULE_ask_rule_name, r));
    EXPECT_EQ("d2", text(ZY_RULE_ask_rule_description, r));
    EXPECT_EQ("hvac", text(ZY_RULE_ask_rule_application, r));
    EXPECT_EQ("other", text(ZY_RULE_ask_function_name, f));
    EXPECT_EQ("libchecks", text(ZY_RULE_ask_function_library, f));

    EXPECT_EQ(kNoObject, ZY_RULE_set_rule_name(r, nullptr));
    EXPECT_EQ(kNoObject, ZY_RULE_set_rule_description(r, nullptr));
    EXPECT_EQ(kNoObject, ZY_RULE_set_rule_application(r, nullptr));
    EXPECT_EQ(kNoObject, ZY_RULE_set_rule_check_function(r, NULL_TAG));
    EXPECT_EQ("renamed", text(ZY_RULE_ask_rule_name, r));
    ASSERT_EQ(0, ZY_RULE_ask_rule_check_function(r, &got));
    EXPECT_EQ(f, got) << "the rule keeps its function";
    // The NULL tests come before the tag is looked at.
    EXPECT_EQ(kNoObject, ZY_RULE_set_rule_name(f, nullptr));
    EXPECT_EQ(0, ZY_RULE_set_function_name(f, nullptr));
    EXPECT_EQ("", text(ZY_RULE_ask_function_name, f));
}

TEST_F(RuleTest, ARuleWithoutFunctionAndTheRulesOfAFunction) {
    zy_tag_t none = rule("no function", NULL_TAG);
    zy_tag_t got = 99;
    ASSERT_EQ(0, ZY_RULE_ask_rule_check_function(none, &got));
    EXPECT_EQ(NULL_TAG, got);

    zy_tag_t f = function("zyt_min_length");
    zy_tag_t g = function("zyt_throws");
    zy_tag_t a = rule("a", f), b = rule("b", g), c = rule("c", f);
    int n = -1;
    zy_tag_t* rules = nullptr;
    ASSERT_EQ(0, ZY_RULE_ask_function_rules(f, &n, &rules));
    EXPECT_EQ((std::vector<zy_tag_t>{a, c}), take(n, rules));
    ASSERT_EQ(0, ZY_RULE_set_rule_check_function(b, f));
    ASSERT_EQ(0, ZY_RULE_ask_function_rules(f, &n, &rules));
    EXPECT_EQ((std::vector<zy_tag_t>{a, b, c}), take(n, rules));
    ASSERT_EQ(0, ZY_RULE_ask_function_rules(g, &n, &rules));
    EXPECT_EQ(0, n);
    EXPECT_NE(nullptr, rules) << "an array also for none";
    ZY_free(rules);
}

// --- Where a function resolves from ------------------------------------------------

class RuleResolve : public RuleTest {
protected:
    void SetUp() override {
        RuleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(folder_.ok() && outside_.ok());
        HOST_TEST_setenv("ZYHOST_APPLICATION_DIRS", folder_.path().c_str());
        copy(ZY_RULE_CHECKS, folder_.file("checks.so"));
        copy(ZY_RULE_CHECKS, outside_.file("outside.so"));
        copy(ZY_USER_FUNCTION_MARK, outside_.file("mark.so"));
        std::filesystem::create_symlink(outside_.file("outside.so"), folder_.file("link.so"));
        unsetenv("ZYTEST_USER_LIBRARY_MARK");
    }
    void TearDown() override {
        HOST_TEST_setenv("ZYHOST_APPLICATION_DIRS", nullptr);
        RuleTest::TearDown();
    }
    static void copy(const std::string& from, const std::string& to) {
        std::error_code ec;
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << to;
    }
    void* resolve(const std::string& name, const std::string& library) {
        void* entry = reinterpret_cast<void*>(1);
        EXPECT_EQ(0, ZY_RULE_resolve_function(function(name.c_str(), library.c_str()), &entry));
        return entry;
    }
    zytest::TempDir folder_{"zy_rule_apps"};
    zytest::TempDir outside_{"zy_rule_outside"};
};

TEST_F(RuleResolve, OnlyRegisteredNamesAndLeavesOfTheApplicationFoldersResolve) {
    struct Case {
        const char* what;
        std::string name, library;
        bool resolves;
    } cases[] = {
        {"registered name", "zyt_min_length", "", true},
        {"registered name, builtin", "zyt_min_length", "builtin", true},
        {"unregistered name", "nothing_here", "", false},
        {"leaf in the folder", "rule_min_length", "checks.so", true},
        {"leaf without extension", "rule_min_length", "checks", true},
        {"missing symbol", "no_such_check", "checks.so", false},
        {"missing library", "rule_min_length", "absent.so", false},
        {"absolute path", "rule_min_length", outside_.file("outside.so"), false},
        {"absolute path of a marked library", "lx_sum", outside_.file("mark.so"), false},
        {"dot-dot", "rule_min_length", "../" + std::filesystem::path(outside_.path()).filename().string() + "/outside.so",
         false},
        {"link out of the folder", "rule_min_length", "link.so", false},
        {"over 255 bytes", "rule_min_length", std::string(300, 'a'), false},
        {"empty name", "", "checks.so", false},
    };
    for (const Case& c : cases) {
        void* entry = resolve(c.name, c.library);
        EXPECT_EQ(c.resolves, entry != nullptr) << c.what;
    }
    EXPECT_EQ(nullptr, std::getenv("ZYTEST_USER_LIBRARY_MARK")) << "nothing outside the folders was loaded";
    EXPECT_EQ(reinterpret_cast<void*>(rule_test_min_length), resolve("zyt_min_length", ""));
}

TEST_F(RuleResolve, AFolderFunctionChecksAndAnUnresolvedOneFailsTheCheckWithNothingRun) {
    std::vector<zy_tag_t> segs = legs({5, 1, 5});
    zyt_rule_length_data data = {2.0, 3, segs.data()};
    zy_tag_t good = rule("folder", function("rule_min_length", "checks.so"));
    int n = -1;
    zy_tag_t* vios = nullptr;
    ASSERT_EQ(0, ZY_RULE_check_rule(good, &data, &n, &vios));
    std::vector<zy_tag_t> got = take(n, vios);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(got, object_vios(segs[1]));

    zy_tag_t bad = rule("outside", function("rule_min_length", outside_.file("outside.so").c_str()));
    zy_tag_t none = rule("none", NULL_TAG);
    zy_tag_t rules[] = {good, bad};
    segs.push_back(segment(rcp(100, 0), rcp(100.5, 0)));
    data.num_segments = 4;
    n = -1;
    EXPECT_EQ(kUnresolved, ZY_RULE_check_rules(2, rules, &data, &n, &vios));
    EXPECT_TRUE(object_vios(segs[3]).empty()) << "no check ran";
    EXPECT_EQ(kUnresolved, ZY_RULE_check_rule(none, &data, &n, &vios));
}

// --- Checks ----------------------------------------------------------------------------

TEST_F(RuleTest, ChecksFindTheShortLegsAndASecondRunUpdates) {
    std::vector<zy_tag_t> segs = legs({5, 1, 0.5, 4, 1.5});
    zyt_rule_length_data data = {2.0, static_cast<int>(segs.size()), segs.data()};
    zy_tag_t r = rule("minimum straight length", function("zyt_min_length"));
    int n = -1;
    zy_tag_t* vios = nullptr;
    ASSERT_EQ(0, ZY_RULE_check_rule(r, &data, &n, &vios));
    std::vector<zy_tag_t> first = take(n, vios);
    ASSERT_EQ(3u, first.size());
    EXPECT_EQ(first, rule_vios(r));
    for (zy_tag_t v : first) {
        int stamp = 0;
        ASSERT_EQ(0, ZY_RULE_ask_vio_time_stamp(v, &stamp));
        EXPECT_EQ(kClock, stamp) << "stamped by the check";
    }
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_find_vio_by_obj_rule(segs[2], r, &found));
    EXPECT_EQ(first[1], found);
    ASSERT_EQ(0, ZY_RULE_find_vio_by_obj_rule(segs[0], r, &found));
    EXPECT_EQ(NULL_TAG, found);

    // Through the array form: the same violations, updated, not doubled.
    HOST_TEST_set_rule_clock(kClock + 10);
    ASSERT_EQ(0, ZY_RULE_check_rules(1, &r, &data, &n, &vios));
    EXPECT_EQ(first, take(n, vios));
    EXPECT_EQ(first, rule_vios(r));
    EXPECT_TRUE(ZY_RULE_is_violation_since(first[0], kClock + 10));

    // Leg 2 lengthened: its violation goes on the next run.
    data.min_length = 0.8;
    ASSERT_EQ(0, ZY_RULE_check_rule(r, &data, &n, &vios));
    EXPECT_EQ(std::vector<zy_tag_t>{first[1]}, take(n, vios));
    EXPECT_TRUE(object_vios(segs[1]).empty());
    EXPECT_EQ(kDeletedTag, ZY_RULE_ask_vio_time_stamp(first[0], &n));
}

TEST_F(RuleTest, BadCheckResultsAreRefusedAndNothingIsAdded) {
    zy_tag_t good = rule("good", function("zyt_gives"));
    rule_test_given = violation(rule("elsewhere", NULL_TAG));
    int data = 0;
    struct Case {
        const char* check;
        int code;
    } cases[] = {
        {"zyt_throws", 3000004},   {"zyt_negative", kNoObject},    {"zyt_not_a_block", kNoObject},
        {"zyt_too_small", kNoObject}, {"zyt_wrong_class", kWrongClass}, {"zyt_code", 1525112},
    };
    for (const Case& c : cases) {
        zy_tag_t bad = rule(c.check, function(c.check));
        zy_tag_t rules[] = {good, bad};
        int n = 7;
        zy_tag_t* vios = nullptr;
        EXPECT_EQ(c.code, ZY_RULE_check_rules(2, rules, &data, &n, &vios)) << c.check;
        EXPECT_EQ(nullptr, vios) << c.check;
        EXPECT_TRUE(rule_vios(good).empty()) << c.check << ": nothing added to the rules";
        EXPECT_TRUE(rule_vios(bad).empty()) << c.check;
    }
    ASSERT_NE(nullptr, rule_test_refused);
    ZY_free(rule_test_refused);
    rule_test_refused = nullptr;
    int n = 0;
    zy_tag_t* vios = nullptr;
    ASSERT_EQ(0, ZY_RULE_check_rule(good, &data, &n, &vios));
    EXPECT_EQ(std::vector<zy_tag_t>{rule_test_given}, take(n, vios));
    EXPECT_EQ(std::vector<zy_tag_t>{rule_test_given}, rule_vios(good));
    EXPECT_EQ(kNoObject, ZY_RULE_check_rules(-1, &good, &data, &n, &vios));
    EXPECT_EQ(kNoObject, ZY_RULE_check_rules(1, nullptr, &data, &n, &vios));
    EXPECT_EQ(kNoObject, ZY_RULE_check_rules(1, &good, &data, nullptr, &vios));
    ASSERT_EQ(0, ZY_RULE_check_rules(0, nullptr, &data, &n, &vios));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, vios);
}

// A check that checks its own rule again is refused there (1525192), not
// run without end; a check that ends the session is refused (1105001) and
// the check goes on in the open session.
TEST_F(RuleTest, ACheckCannotCheckItsOwnRuleOrEndTheSession) {
    int data = 0, n = 7;
    zy_tag_t* vios = nullptr;
    zy_tag_t again = rule("again", function("zyt_recurse"));
    EXPECT_EQ(1525192, ZY_RULE_check_rule(again, &data, &n, &vios));
    EXPECT_EQ(1525192, rule_test_nested);
    EXPECT_EQ(nullptr, vios);
    zy_tag_t ends = rule("ends", function("zyt_terminate"));
    EXPECT_EQ(0, ZY_RULE_check_rule(ends, &data, &n, &vios));
    EXPECT_EQ(1105001, rule_test_terminate_status);
    EXPECT_EQ(0, n);
    EXPECT_EQ(1, ZY_is_initialized());
    char text[133];
    EXPECT_EQ(0, ZY_get_fail_message(1525192, text));
}

TEST_F(RuleTest, CheckRuleIsCheckRulesOfOne) {
    std::vector<zy_tag_t> segs = legs({1, 3});
    zyt_rule_length_data data = {2.0, 2, segs.data()};
    for (const char* check : {"zyt_min_length", "zyt_throws", "zyt_wrong_class"}) {
        zy_tag_t r = rule(check, function(check));
        int n1 = -1, n2 = -1;
        zy_tag_t *a1 = nullptr, *a2 = nullptr;
        int rc1 = ZY_RULE_check_rule(r, &data, &n1, &a1);
        int rc2 = ZY_RULE_check_rules(1, &r, &data, &n2, &a2);
        EXPECT_EQ(rc1, rc2) << check;
        EXPECT_EQ(n1, n2) << check;
        if (rc1 == 0) { EXPECT_EQ(take(n1, a1), take(n2, a2)) << check; }
    }
}

// --- Violations and overrides ---------------------------------------------------------

TEST_F(RuleTest, ViolationsListObjectsAndAreFoundByObject) {
    std::vector<zy_tag_t> segs = legs({1, 1, 1});
    zy_tag_t r1 = rule("r1", NULL_TAG), r2 = rule("r2", NULL_TAG);
    zy_tag_t a = violation(r1, {segs[0], segs[1]});
    zy_tag_t b = violation(r2, {segs[1]});
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), object_vios(segs[1]));
    EXPECT_EQ(std::vector<zy_tag_t>{a}, object_vios(segs[0]));
    EXPECT_TRUE(object_vios(segs[2]).empty());
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_ask_vio_rule(a, &got));
    EXPECT_EQ(r1, got);

    int n = -1;
    zy_tag_t* objs = nullptr;
    ASSERT_EQ(0, ZY_RULE_ask_vio_objects(a, &n, &objs));
    EXPECT_EQ((std::vector<zy_tag_t>{segs[0], segs[1]}), take(n, objs));
    ASSERT_EQ(0, ZY_RULE_add_violation_objects(a, 2, std::vector<zy_tag_t>{segs[2], segs[0]}.data()));
    ASSERT_EQ(0, ZY_RULE_ask_vio_objects(a, &n, &objs));
    EXPECT_EQ((std::vector<zy_tag_t>{segs[0], segs[1], segs[2]}), take(n, objs));
    EXPECT_EQ(std::vector<zy_tag_t>{a}, object_vios(segs[2]));
    ASSERT_EQ(0, ZY_RULE_set_vio_objects(a, 0, nullptr));
    ASSERT_EQ(0, ZY_RULE_ask_vio_objects(a, &n, &objs));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, objs);
    EXPECT_EQ(std::vector<zy_tag_t>{b}, object_vios(segs[1]));

    EXPECT_EQ("short", text(ZY_RULE_ask_vio_short_desc, b));
    EXPECT_EQ("long", text(ZY_RULE_ask_vio_long_desc, b));
    ASSERT_EQ(0, ZY_RULE_set_vio_short_desc(b, "s2"));
    ASSERT_EQ(0, ZY_RULE_set_vio_long_desc(b, "l2"));
    EXPECT_EQ("s2", text(ZY_RULE_ask_vio_short_desc, b));
    EXPECT_EQ("l2", text(ZY_RULE_ask_vio_long_desc, b));

    // Create-or-update finds the rule's violation of the object.
    zy_tag_t same = NULL_TAG, fresh = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_create_or_update_vio(segs[1], r2, "again", "again", 0, nullptr, &same));
    EXPECT_EQ(b, same);
    EXPECT_EQ("again", text(ZY_RULE_ask_vio_short_desc, b));
    ASSERT_EQ(0, ZY_RULE_create_or_update_vio(segs[2], r2, "new", "new", 1, &segs[0], &fresh));
    EXPECT_NE(b, fresh);
    ASSERT_EQ(0, ZY_RULE_ask_vio_objects(fresh, &n, &objs));
    EXPECT_EQ((std::vector<zy_tag_t>{segs[2], segs[0]}), take(n, objs));

    // Deleting by object and rule touches that rule's violations only.
    ASSERT_EQ(0, ZY_RULE_delete_vio_by_obj_rule(segs[1], r2));
    EXPECT_TRUE(object_vios(segs[1]).empty());
    EXPECT_EQ(kDeletedTag, ZY_RULE_ask_vio_rule(b, &got));
    EXPECT_EQ(std::vector<zy_tag_t>{fresh}, rule_vios(r2));
    ASSERT_EQ(0, ZY_RULE_delete_vio_by_obj_rule(segs[1], r2)) << "nothing left to delete";

    // A violation deleted by undo leaves the index.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "late", &mark));
    zy_tag_t late = violation(r1, {segs[2]});
    EXPECT_EQ((std::vector<zy_tag_t>{fresh, late}), object_vios(segs[2]));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "late"));
    EXPECT_EQ(std::vector<zy_tag_t>{fresh}, object_vios(segs[2]));
}

TEST_F(RuleTest, RuleViolationSetsAndTheSinceFilter) {
    zy_tag_t r = rule("r", NULL_TAG);
    int n = -1;
    zy_tag_t* a = reinterpret_cast<zy_tag_t*>(1);
    ASSERT_EQ(0, ZY_RULE_ask_rule_vios(r, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a) << "NULL without allocating";
    ASSERT_EQ(0, ZY_RULE_ask_rule_vios_since(r, 0, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_NE(nullptr, a) << "the allocator's array for none";
    ZY_free(a);

    zy_tag_t v1 = violation(r, {}, 100), v2 = violation(r, {}, 200), v3 = violation(r, {}, 300);
    ASSERT_EQ(0, ZY_RULE_ask_rule_vios_since(r, 200, &n, &a));
    EXPECT_EQ((std::vector<zy_tag_t>{v2, v3}), take(n, a)) << "equal stamps are included";
    ASSERT_EQ(0, ZY_RULE_ask_rule_vios_since(r, 301, &n, &a));
    EXPECT_EQ(0, n);
    ZY_free(a);
    EXPECT_TRUE(ZY_RULE_is_violation_since(v2, 200));
    EXPECT_FALSE(ZY_RULE_is_violation_since(v2, 201));

    zy_tag_t other = rule("other", NULL_TAG);
    zy_tag_t v4 = violation(other);
    ASSERT_EQ(0, ZY_RULE_add_rule_violations(r, 1, &v4));
    EXPECT_EQ((std::vector<zy_tag_t>{v1, v2, v3, v4}), rule_vios(r));
    ASSERT_EQ(0, ZY_RULE_set_rule_violations(r, 1, &v2));
    EXPECT_EQ(std::vector<zy_tag_t>{v2}, rule_vios(r));
    zy_tag_t mixed[] = {v1, r};
    EXPECT_EQ(kWrongClass, ZY_RULE_set_rule_violations(r, 2, mixed));
    EXPECT_EQ(std::vector<zy_tag_t>{v2}, rule_vios(r)) << "a refused set leaves the rule";
    EXPECT_EQ(kNoObject, ZY_RULE_add_rule_violations(r, -1, &v1));
    EXPECT_EQ(kNoObject, ZY_RULE_add_rule_violations(r, 1, nullptr));
    ASSERT_EQ(0, ZY_RULE_set_rule_violations(r, 0, nullptr));
    EXPECT_TRUE(rule_vios(r).empty());
}

TEST_F(RuleTest, StampsAndOverrides) {
    zy_tag_t r = rule("r", NULL_TAG);
    zy_tag_t v = violation(r, {}, 0);
    int stamp = -1;
    ASSERT_EQ(0, ZY_RULE_ask_vio_time_stamp(v, &stamp));
    EXPECT_EQ(0, stamp) << "a stamp given at creation is kept as it is";
    ASSERT_EQ(0, ZY_RULE_set_vio_time_stamp(v, 0));
    ASSERT_EQ(0, ZY_RULE_ask_vio_time_stamp(v, &stamp));
    EXPECT_EQ(kClock, stamp) << "0 set means now";
    ASSERT_EQ(0, ZY_RULE_set_vio_time_stamp(v, -5));
    ASSERT_EQ(0, ZY_RULE_ask_vio_time_stamp(v, &stamp));
    EXPECT_EQ(kClock, stamp);
    ASSERT_EQ(0, ZY_RULE_set_vio_time_stamp(v, 42));
    ASSERT_EQ(0, ZY_RULE_ask_vio_time_stamp(v, &stamp));
    EXPECT_EQ(42, stamp);

    zy_tag_t o = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_create_override(NULL_TAG, "jdoe", "accepted by design review", 7, &o));
    EXPECT_EQ("jdoe", text(ZY_RULE_ask_override_user, o));
    EXPECT_EQ("accepted by design review", text(ZY_RULE_ask_override_reason, o));
    ASSERT_EQ(0, ZY_RULE_ask_override_time_stamp(o, &stamp));
    EXPECT_EQ(7, stamp);
    ASSERT_EQ(0, ZY_RULE_set_override_user(o, "asmith"));
    ASSERT_EQ(0, ZY_RULE_set_override_reason(o, "waived"));
    ASSERT_EQ(0, ZY_RULE_set_override_time_stamp(o, 0));
    EXPECT_EQ("asmith", text(ZY_RULE_ask_override_user, o));
    EXPECT_EQ("waived", text(ZY_RULE_ask_override_reason, o));
    ASSERT_EQ(0, ZY_RULE_ask_override_time_stamp(o, &stamp));
    EXPECT_EQ(kClock, stamp);

    int n = -1;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_RULE_ask_override_violations(o, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_NE(nullptr, a);
    ZY_free(a);
    EXPECT_FALSE(ZY_RULE_is_violation_overridden(v));
    zy_tag_t w = violation(r);
    ASSERT_EQ(0, ZY_RULE_set_vio_override(v, o));
    ASSERT_EQ(0, ZY_RULE_set_vio_override(w, o));
    EXPECT_TRUE(ZY_RULE_is_violation_overridden(v));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_ask_vio_override(v, &got));
    EXPECT_EQ(o, got);
    ASSERT_EQ(0, ZY_RULE_ask_override_violations(o, &n, &a));
    EXPECT_EQ((std::vector<zy_tag_t>{v, w}), take(n, a));
    ASSERT_EQ(0, ZY_RULE_set_vio_override(v, NULL_TAG));
    EXPECT_FALSE(ZY_RULE_is_violation_overridden(v));
    ASSERT_EQ(0, ZY_RULE_ask_vio_override(v, &got));
    EXPECT_EQ(NULL_TAG, got);
}

TEST_F(RuleTest, UndoAndReopenKeepAllFourKinds) {
    std::vector<zy_tag_t> segs = legs({1, 3});
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "rules", &mark));
    zy_tag_t f = function("zyt_min_length", "builtin");
    zy_tag_t r = rule("minimum straight length", f);
    zy_tag_t v = violation(r, {segs[0]}, 55);
    zy_tag_t o = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_create_override(NULL_TAG, "jdoe", "fits", 66, &o));
    ASSERT_EQ(0, ZY_RULE_set_vio_override(v, o));
    ZY_UNDO_mark_t second = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "edit", &second));
    ASSERT_EQ(0, ZY_RULE_set_vio_objects(v, 1, &segs[1]));
    ASSERT_EQ(0, ZY_RULE_set_rule_name(r, "changed"));
    EXPECT_EQ(std::vector<zy_tag_t>{v}, object_vios(segs[1]));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(second, "edit"));
    EXPECT_EQ("minimum straight length", text(ZY_RULE_ask_rule_name, r));
    EXPECT_EQ(std::vector<zy_tag_t>{v}, object_vios(segs[0])) << "the index follows undo";
    EXPECT_TRUE(object_vios(segs[1]).empty());

    // Reopen: tags change; find everything again by the segments.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t seg0 = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, 223, &seg0));
    std::vector<zy_tag_t> vios = object_vios(seg0);
    ASSERT_EQ(1u, vios.size());
    zy_tag_t r2 = NULL_TAG, f2 = NULL_TAG, o2 = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_ask_vio_rule(vios[0], &r2));
    ASSERT_EQ(0, ZY_RULE_ask_rule_check_function(r2, &f2));
    ASSERT_EQ(0, ZY_RULE_ask_vio_override(vios[0], &o2));
    EXPECT_EQ("minimum straight length", text(ZY_RULE_ask_rule_name, r2));
    EXPECT_EQ("zyt_min_length", text(ZY_RULE_ask_function_name, f2));
    EXPECT_EQ("builtin", text(ZY_RULE_ask_function_library, f2));
    EXPECT_EQ("fits", text(ZY_RULE_ask_override_reason, o2));
    EXPECT_EQ(std::vector<zy_tag_t>{vios[0]}, rule_vios(r2));
    int stamp = 0;
    ASSERT_EQ(0, ZY_RULE_ask_vio_time_stamp(vios[0], &stamp));
    EXPECT_EQ(55, stamp);
    ASSERT_EQ(0, ZY_RULE_ask_override_time_stamp(o2, &stamp));
    EXPECT_EQ(66, stamp);

    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "all", &mark));
    zy_tag_t extra = violation(r2, {seg0});
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "all"));
    EXPECT_EQ(kDeletedTag, ZY_RULE_ask_vio_rule(extra, &r2));
    EXPECT_EQ(1u, object_vios(seg0).size());
}

// --- Conversions and hostile arguments --------------------------------------------------

TEST_F(RuleTest, EveryTagConversionChecksItsClassAtEveryCheckingLevel) {
    zy_tag_t f = function("zyt_min_length");
    zy_tag_t r = rule("r", f);
    zy_tag_t v = violation(r);
    zy_tag_t o = NULL_TAG;
    ASSERT_EQ(0, ZY_RULE_create_override(NULL_TAG, "u", "why", 1, &o));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "gone", &mark));
    zy_tag_t gone = violation(r);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "gone"));
    zy_tag_t seg = legs({1})[0];

    struct Kind {
        const char* what;
        zy_tag_t good;
        std::function<int(zy_tag_t)> ask;
    } kinds[] = {
        {"function", f, [](zy_tag_t t) { char* s = nullptr; int rc = ZY_RULE_ask_function_name(t, &s); ZY_free(s); return rc; }},
        {"rule", r, [](zy_tag_t t) { char* s = nullptr; int rc = ZY_RULE_ask_rule_name(t, &s); ZY_free(s); return rc; }},
        {"violation", v, [](zy_tag_t t) { zy_tag_t x; return ZY_RULE_ask_vio_rule(t, &x); }},
        {"override", o, [](zy_tag_t t) { int x; return ZY_RULE_ask_override_time_stamp(t, &x); }},
    };
    for (int level : {0, 1}) {
        HOST_TEST_set_checking_level(level);
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(k.what) + " at checking " + std::to_string(level));
            EXPECT_EQ(0, k.ask(k.good));
            for (const Kind& other : kinds)
                if (other.good != k.good) { EXPECT_EQ(kWrongClass, k.ask(other.good)) << other.what; }
            EXPECT_EQ(kWrongClass, k.ask(seg));
            EXPECT_EQ(kDeletedTag, k.ask(gone));
            EXPECT_EQ(kNoObject, k.ask(NULL_TAG));
            EXPECT_EQ(kDeletedTag, k.ask(0x7fffff00));
        }
    }
    HOST_TEST_set_checking_level(0);
    std::string message = fail_text(kWrongClass);
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(ZY_RULE_is_violation_overridden(r));
    EXPECT_FALSE(ZY_RULE_is_violation_since(gone, 0));
}

TEST_F(RuleTest, HostileArgumentsGetCodesAndChangeNothing) {
    std::vector<zy_tag_t> segs = legs({1});
    zy_tag_t r = rule("r", NULL_TAG);
    zy_tag_t v = violation(r, {segs[0]});
    zy_tag_t* none = nullptr;
    int n = 0;
    zy_tag_t t = NULL_TAG;
    // Other parts' objects cannot be listed.
    zy_tag_t other = NULL_TAG, other_rule = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    zy_tag_t far_seg = segment(rcp(0, 0), rcp(1, 0));
    ASSERT_EQ(0, ZY_RULE_create_rule(NULL_TAG, "far", "", "", NULL_TAG, &other_rule));
    struct Case {
        const char* what;
        int code;
        int got;
    } cases[] = {
        {"create_rule out NULL", 1105014, ZY_RULE_create_rule(NULL_TAG, "a", "b", "c", NULL_TAG, nullptr)},
        {"create_rule with a rule as function", kWrongClass, ZY_RULE_create_rule(NULL_TAG, "a", "b", "c", r, &t)},
        {"ask name out NULL", 1105005, ZY_RULE_ask_rule_name(r, nullptr)},
        {"violation of a NULL rule", kNoObject, ZY_RULE_create_violation(NULL_TAG, "", "", 0, nullptr, 0, &t)},
        {"violation objects missing", kNoObject, ZY_RULE_create_violation(r, "", "", 2, nullptr, 0, &t)},
        {"violation of another part's object", kOtherPart, ZY_RULE_create_violation(r, "", "", 1, &far_seg, 0, &t)},
        {"violation of a deleted object", kDeletedTag,
         ZY_RULE_create_violation(r, "", "", 1, std::vector<zy_tag_t>{0x7fffff00}.data(), 0, &t)},
        {"add objects negative", kNoObject, ZY_RULE_add_violation_objects(v, -2, &far_seg)},
        {"set objects of another part", kOtherPart, ZY_RULE_set_vio_objects(v, 1, &far_seg)},
        {"another part's rule's violation", kOtherPart, ZY_RULE_add_rule_violations(other_rule, 1, &v)},
        {"ask vio objects out NULL", 1105006, ZY_RULE_ask_vio_objects(v, &n, nullptr)},
        {"find out NULL", kNoObject, ZY_RULE_find_vio_by_obj_rule(segs[0], r, nullptr)},
        {"find with a violation as rule", kWrongClass, ZY_RULE_find_vio_by_obj_rule(segs[0], v, &t)},
        {"find on a deleted object", kDeletedTag, ZY_RULE_find_vio_by_obj_rule(0x7fffff00, r, &t)},
        {"object violations out NULL", kNoObject, ZY_RULE_ask_object_violations(segs[0], nullptr, &none)},
        {"override with a rule", kWrongClass, ZY_RULE_set_vio_override(v, r)},
        {"override user out NULL", 1105005, ZY_RULE_ask_override_user(v, nullptr)},
        {"function rules of NULL_TAG", kDeletedTag, ZY_RULE_ask_function_rules(NULL_TAG, &n, &none)},
        {"resolve out NULL", 1105005, ZY_RULE_resolve_function(v, nullptr)},
        {"create override in a deleted part", kDeletedTag, ZY_RULE_create_override(0x7fffff00, "", "", 0, &t)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, c.got) << c.what;
    int count = 0;
    zy_tag_t* objs = nullptr;
    ASSERT_EQ(0, ZY_RULE_ask_vio_objects(v, &count, &objs));
    EXPECT_EQ(std::vector<zy_tag_t>{segs[0]}, take(count, objs)) << "refused calls changed nothing";
    EXPECT_EQ(std::vector<zy_tag_t>{v}, rule_vios(r));
}

TEST(RuleUninitialised, EveryExportSaysNotInitialised) {
    zy_tag_t t = NULL_TAG;
    int n = 0;
    zy_tag_t* a = nullptr;
    char* s = nullptr;
    EXPECT_EQ(1105000, ZY_RULE_check_rule(1, nullptr, &n, &a));
    EXPECT_EQ(1105000, ZY_RULE_create_rule(NULL_TAG, "a", "b", "c", NULL_TAG, &t));
    EXPECT_EQ(1105000, ZY_RULE_ask_rule_name(1, &s));
    EXPECT_EQ(1105000, ZY_RULE_create_or_update_vio(1, 1, "", "", 0, nullptr, &t));
    EXPECT_EQ(1105000, ZY_RULE_ask_override_violations(1, &n, &a));
    EXPECT_FALSE(ZY_RULE_is_violation_overridden(1));
    EXPECT_FALSE(ZY_RULE_is_violation_since(1, 0));
}

}  // namespace zyt_rule_test
