// Test support for the knowledge language: a new part with a knowledge
// model and a folder of class files, the host log of a call, the names of
// the undo marks set while it ran, and values released at the end of a case.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/testing.h"
#include "host/undo/undo.h"
#include "part_fixture.h"
#include "zy_lx.h"
#include "zy_undo.h"

namespace lxtest {

// The code of an operation the host's engine does not offer yet.
constexpr int kNotBuilt = 3270069;

// The host log written while `call` ran.
template <class F>
std::string log_of(F call) {
    HOST_TEST_capture_log(1);
    HOST_TEST_take_log();
    call();
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    return log;
}

// The names of the undo marks set while it lives, "(visible)" added to the
// visible ones.
class MarkNames {
public:
    MarkNames() { UNDO_QV_register_misc_cb(1, 0, 2, &MarkNames::heard, this, &id_); }
    ~MarkNames() { UNDO_QV_unregister_misc_cb(id_); }
    const std::vector<std::string>& names() const { return names_; }

private:
    static int heard(int mark, void* self) {
        for (const UNDO_mark_info_s& m : UNDO_ask_marks())
            if (m.id == mark)
                static_cast<MarkNames*>(self)->names_.push_back(m.name + (m.visibility == 1 ? " (visible)" : ""));
        return 0;
    }
    int id_ = 0;
    std::vector<std::string> names_;
};

// Values released at the end of the scope.
struct Values {
    std::vector<ZY_LX_value_t> made;
    ZY_LX_value_t keep(ZY_LX_value_t v) {
        made.push_back(v);
        return v;
    }
    ~Values() {
        for (ZY_LX_value_t v : made) EXPECT_EQ(0, ZY_LX_free_rule_value(v));
    }
};

// A new part with a knowledge model; class files go into `classes_`, which
// is the user class directory for the case.  A case of a feature the
// engine does not offer yet is skipped, naming it.
class LxPartTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        classes_ = dir_.path() + "/classes";
        std::error_code ec;
        std::filesystem::create_directories(classes_, ec);
        ASSERT_FALSE(ec) << classes_;
        char* dirs[1] = {const_cast<char*>(classes_.c_str())};
        int rc = ZY_LX_set_user_class_dir(dirs, 1);
        if (rc == kNotBuilt) GTEST_SKIP() << "the engine's class directories are not built yet";
        ASSERT_EQ(0, rc);
        rc = ZY_LX_init_part(part_);
        if (rc == kNotBuilt) GTEST_SKIP() << "the engine's part models (KBL_init_part) are not built yet";
        ASSERT_EQ(0, rc);
    }
    void TearDown() override {
        ZY_LX_set_user_class_dir(nullptr, 0);
        NewPartTest::TearDown();
    }
    // Writes a class file <name>.dfa into the class directory.
    void class_file(const std::string& name, const std::string& text) {
        std::ofstream(classes_ + "/" + name + ".dfa") << text;
    }
    // The text form of a rule's value ("<failed N>" on failure).
    static std::string eval(const std::string& rule_chain) {
        char* text = nullptr;
        int rc = ZY_LX_evaluate_rule_to_string(rule_chain.c_str(), &text);
        if (rc != 0) return "<failed " + std::to_string(rc) + ">";
        std::string out = text ? text : "<null>";
        ZY_free(text);
        return out;
    }
    static double number(const std::string& rule_chain) {
        ZY_LX_value_t v = nullptr;
        double d = -999999;
        EXPECT_EQ(0, ZY_LX_evaluate_rule(rule_chain.c_str(), &v)) << rule_chain;
        EXPECT_EQ(0, ZY_LX_ask_number(v, &d)) << rule_chain;
        ZY_LX_free_rule_value(v);
        return d;
    }
    // A dynamic rule on the root, without the model update.
    static int root_rule(const char* name, const char* type, const char* formula) {
        return ZY_LX_create_rule_no_update(nullptr, name, type, formula, nullptr);
    }
    static std::vector<std::string> strings(int count, char** names) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(names[i]);
        ZY_free_string_array(count, names);
        return out;
    }
    std::string classes_;
};

// Skips the rest of a case when a call gives the engine's "not built yet".
#define LX_SKIP_IF_NOT_BUILT(call, what)                                          \
    do {                                                                          \
        if ((call) == ::lxtest::kNotBuilt) GTEST_SKIP() << what " is not built in the engine yet"; \
    } while (0)

}  // namespace lxtest
