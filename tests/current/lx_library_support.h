// Test support for library functions: a part with a knowledge model whose
// class folder "classes" lies in the case's application folder and holds
// the tests' library as "shapes.so", and a folder outside the application
// folders.
#pragma once
#include <filesystem>
#include <string>

#include "host/testing.h"
#include "lx_support.h"
#include "temp_dir.h"
#include "test_paths.h"

namespace lxtest {

constexpr int kFunctionFailed = 3270066;

class LxLibraryTest : public LxPartTest {
protected:
    void SetUp() override {
        LxPartTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(outside_.ok());
        HOST_TEST_setenv("ZYHOST_APPLICATION_DIRS", dir_.path().c_str());
        library("shapes.so");
    }
    // Copies a built library into the class folder as `name`; its path.
    std::string library(const std::string& name, const std::string& built = ZY_USER_FUNCTIONS) {
        std::string to = classes_ + "/" + name;
        std::error_code ec;
        std::filesystem::copy_file(built, to, std::filesystem::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << to;
        return to;
    }
    // Gear.dfa with the declarations (functions) before class Gear and its
    // rules, and the child "g" of that class under the root ("Root:g:").
    void gear_class(const std::string& declarations, const std::string& rules) {
        class_file("Gear", declarations + "\nclass Gear {\n" + rules + "}\n");
        ASSERT_EQ(0, root_rule("g", "child", "Gear"));
    }
    zytest::TempDir outside_{"zy_lx_outside"};
};

}  // namespace lxtest
