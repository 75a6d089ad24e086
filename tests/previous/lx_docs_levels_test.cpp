// The function documentation at the previous level: the exports have no
// trace hooks; a run of all functions writes its text files but no log
// lines of its own and starts no program, and answers the closing of its
// scratch part; a run over a tree answers the removal of what it made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/kbl/kbl.h"
#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "trace_capture.h"
#include "zy_lx.h"

namespace zyt_lx_docs_levels_test {

namespace {

namespace fs = std::filesystem;

class LxDocsPreviousTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        if (HasFatalFailure()) return;
        classes_ = dir_.path() + "/classes";
        out_ = dir_.path() + "/out";
        fs::create_directories(classes_);
        fs::create_directories(out_);
        char* dirs[1] = {const_cast<char*>(classes_.c_str())};
        ASSERT_EQ(0, ZY_LX_set_user_class_dir(dirs, 1));
        // The host's reset after the case takes these settings back.
        HOST_TEST_setenv("VRAX_FUNCTION_OUTPUT_DIR", out_.c_str());
        HOST_TEST_setenv("VRAX_TMP_DIR", nullptr);
        HOST_TEST_kbl_hide_builtin_docs(1);
        record_ = dir_.path() + "/record.txt";
        std::string script = dir_.path() + "/program.sh";
        std::ofstream(script) << "#!/bin/sh\necho ran >> '" << record_ << "'\necho page > func_dir/shapes/index.html\n";
        ::chmod(script.c_str(), 0755);
        HOST_TEST_setenv("VRAX_LX_FUNCTION_DOCS_PROGRAM", script.c_str());
    }
    void TearDown() override {
        ZY_LX_set_user_class_dir(nullptr, 0);
        NewPartTest::TearDown();
    }
    static void write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
    }
    std::string classes_, out_, record_;
};

constexpr const char* kShapes = "/// The area.\nfunction number area(w, h) = w * h;\n";

TEST(LxDocsPrevious, TheDocumentationExportsArePresent) {
    for (const char* name : {"ZY_LX_parse_function_for_docs", "ZY_LX_parse_all_funcs_for_docs",
                             "ZY_LX_parse_funcs_in_dir_for_docs"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(LxDocsPreviousTest, AllFunctionsWithoutLogLinesOrProgram) {
    write(classes_ + "/shapes.dfa", kShapes);
    int rc = -1;
    std::string log = zytest::traced([&] { rc = ZY_LX_parse_all_funcs_for_docs(); });
    EXPECT_EQ(0, rc);
    EXPECT_EQ(std::string::npos, log.find("ZY_LX_parse_all_funcs_for_docs")) << log;
    EXPECT_TRUE(fs::exists(out_ + "/func_dir/shapes/area.txt"));
    EXPECT_FALSE(fs::exists(record_));

    char* description = nullptr;
    log = zytest::traced([&] {
        ZY_LX_parse_function_for_docs("area", nullptr, &description, nullptr, nullptr, nullptr, nullptr);
    });
    EXPECT_STREQ("The area.", description);
    ZY_free(description);
    EXPECT_EQ(std::string::npos, log.find("ZY_LX_parse_function_for_docs")) << log;
}

// The program wrote into a folder the run made, which therefore stays: the
// removal's code is the run's answer.
TEST_F(LxDocsPreviousTest, ATreeRunAnswersTheRemoval) {
    write(dir_.path() + "/tree/shapes.dfa", kShapes);
    std::string tree = dir_.path() + "/tree";
    EXPECT_EQ(1020025, ZY_LX_parse_funcs_in_dir_for_docs(tree.c_str(), nullptr));
    EXPECT_TRUE(fs::exists(record_));
    EXPECT_TRUE(fs::exists(out_ + "/func_dir/shapes/index.html"));
    EXPECT_FALSE(fs::exists(out_ + "/func_dir/shapes/area.txt"));
}

}  // namespace
}  // namespace zyt_lx_docs_levels_test
