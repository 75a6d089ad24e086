// The post run: a small path through a handler script gives the expected
// lines; the script found by name in the post directories; a user routine
// from the library directories writing the post's variables; scripts,
// handlers and libraries that fail or are not found.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cam_support.h"
#include "host/cam/path.h"
#include "zy_path.h"
#include "test_paths.h"

namespace zyt_post_run_test {

namespace {

const char* kScript = R"TCL(
proc MOM_start_of_program {} { MOM_output_literal "%" ; set ::n 0 }
proc MOM_tool_change {} { MOM_output_literal "T$::mom_tool_number M06" }
proc MOM_motion {} {
    incr ::n
    MOM_output_literal [format "N%d G01 X%.3f Y%.3f Z%.3f F%g" $::n $::mom_position(0) $::mom_position(1) \
        $::mom_position(2) $::mom_feed_rate]
}
proc MOM_end_of_program {} { MOM_output_literal "M30" }
)TCL";

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PostRunTest : public CamTest {
protected:
    void SetUp() override {
        CamTest::SetUp();
        op_ = CAM_OPER_create(part_, "CONTOUR", "");
        auto path = reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op_));
        ZY_PATH_tool_change_t tool{};
        tool.tool_number = 4;
        tool.diameter = 10;
        ASSERT_EQ(0, ZY_PATH_init_tool_path(path));
        ASSERT_EQ(0, ZY_PATH_create_tool_change(path, &tool, nullptr));
        ZY_PATH_linear_motion_t m{};
        m.tool_axis[2] = 1;
        m.feed_rate = 250;
        m.position[0] = 10;
        ASSERT_EQ(0, ZY_PATH_create_linear_motion(path, &m));
        m.position[1] = -2.5;
        m.position[2] = 1.25;
        ASSERT_EQ(0, ZY_PATH_create_linear_motion(path, &m));
        ASSERT_EQ(0, ZY_PATH_end_tool_path(path));
    }
    int run(const std::string& handler, std::string* error = nullptr) {
        std::string ignored;
        return MOM_POST_run(op_, handler.c_str(), out_.c_str(), error ? error : &ignored);
    }
    tag_t op_ = 0;
    zytest::TempDir files_{"zy_post"};
    std::string out_ = files_.file("out.ptp");
};

}  // namespace

TEST_F(PostRunTest, PathThroughScriptGivesTheProgram) {
    std::string script = files_.write("post.tcl", kScript);
    std::string error;
    ASSERT_EQ(0, run(script, &error)) << error;
    EXPECT_EQ("%\nT4 M06\nN1 G01 X10.000 Y0.000 Z0.000 F250\nN2 G01 X10.000 Y-2.500 Z1.250 F250\nM30\n",
              read_file(out_));
}

TEST_F(PostRunTest, HandlerByNameFromThePostDirectories) {
    zytest::TempDir other("zy_post_other");
    files_.write("mill.tcl", kScript);
    HOST_TEST_setenv("ZYHOST_POST_DIRS", (other.path() + ":" + files_.path()).c_str());
    EXPECT_EQ(0, run("mill.tcl"));
    EXPECT_NE(std::string::npos, read_file(out_).find("M30"));
    // A name is a plain file name: never a path below the directories.
    EXPECT_EQ(CAM_ERR_post_not_found, run("no_such.tcl"));
    EXPECT_EQ(CAM_ERR_post_not_found, run(".."));
    EXPECT_EQ(CAM_ERR_post_not_found, run(""));
    HOST_TEST_setenv("ZYHOST_POST_DIRS", nullptr);
    EXPECT_EQ(CAM_ERR_post_not_found, run("mill.tcl"));
}

TEST_F(PostRunTest, UserRoutineWritesThePostsVariables) {
    std::string script = files_.write("user.tcl", R"TCL(
proc MOM_tool_change {} {}
proc MOM_motion {} {}
proc MOM_start_of_program {} {
    MOM_run_user_routine )TCL" ZY_POSTLIB_NAME R"TCL( zy_test_post_routine
    MOM_output_literal "point $::user_point(0) $::user_point(1) $::user_point(2)"
    MOM_output_literal "status $::user_data(status)"
}
)TCL");
    HOST_TEST_setenv("ZYHOST_POST_LIBRARY_DIRS", ZY_POSTLIB_DIR);
    std::string error;
    ASSERT_EQ(0, run(script, &error)) << error;
    EXPECT_EQ("point 1.5 2.5 3.5\nstatus done [not run]\n", read_file(out_));
    EXPECT_EQ(nullptr, MOM_TCL_get_zy_input_mom());
}

TEST_F(PostRunTest, FailuresAreReportedAndWriteNothing) {
    HOST_TEST_setenv("ZYHOST_POST_LIBRARY_DIRS", ZY_POSTLIB_DIR);
    struct Row {
        const char* script;
        int code;
        const char* message;
    } rows[] = {
        {"proc MOM_motion {} { error {bad motion} }", CAM_ERR_post_failed, "MOM_motion: bad motion"},
        {"this is not a command", CAM_ERR_post_failed, "invalid command name"},
        {"proc MOM_start_of_program {} { MOM_run_user_routine " ZY_POSTLIB_NAME " zy_test_post_failing }",
         CAM_ERR_post_failed, "user routine zy_test_post_failing failed with code 3"},
        {"proc MOM_start_of_program {} { MOM_run_user_routine " ZY_POSTLIB_NAME " no_routine }",
         CAM_ERR_post_failed, "has no routine no_routine"},
        {"proc MOM_start_of_program {} { MOM_run_user_routine ../lib.so zy_test_post_routine }",
         CAM_ERR_post_failed, "no library ../lib.so"},
        // The script's exit ends the run, not the process; a catch does not
        // stop it, nor does a routine whose command it ended.
        {"proc MOM_end_of_program {} { exit 3 }", CAM_ERR_post_failed,
         "MOM_end_of_program: the script exited with status 3"},
        {"proc MOM_motion {} { catch {exit 2}; MOM_output_literal after }", CAM_ERR_post_failed,
         "MOM_motion: the script exited with status 2"},
        {"exit", CAM_ERR_post_failed, "the script exited with status 0"},
        {"proc MOM_start_of_program {} { MOM_run_user_routine " ZY_POSTLIB_NAME " zy_test_post_runs_exit }",
         CAM_ERR_post_failed, "MOM_start_of_program: the script exited with status 5"},
    };
    for (const Row& r : rows) {
        // Procedures for the path's events, which the row's may replace.
        std::string script = files_.write("bad.tcl", std::string("proc MOM_tool_change {} {}\nproc MOM_motion {} {}\n") + r.script);
        std::string error;
        EXPECT_EQ(r.code, run(script, &error)) << r.script;
        EXPECT_NE(std::string::npos, error.find(r.message)) << error;
        std::ifstream out(out_);
        EXPECT_FALSE(out.good()) << r.script;
    }
    EXPECT_EQ(CAM_ERR_post_not_found, run(files_.file("missing.tcl")));
    std::string script = files_.write("post.tcl", kScript);
    EXPECT_EQ(CAM_ERR_post_not_found, MOM_POST_run(part_, script.c_str(), out_.c_str(), nullptr));
}

// An event that acts on the machine needs its procedure: without one the
// run fails and writes nothing.  Texts, numbering, preselection and the
// end of the path may go without.  The script sees the part's units.
TEST_F(PostRunTest, EventsOnTheMachineNeedTheirProcedure) {
    auto path = reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op_));
    ASSERT_EQ(0, ZY_PATH_create_text(path, "note"));
    ASSERT_EQ(0, ZY_PATH_create_seqno(path, 0, 10, 10, 1, nullptr));
    ASSERT_EQ(0, ZY_PATH_create_tool_preselect(path, 2, nullptr));
    std::string script = files_.write("units.tcl", std::string(kScript) +
                                      "proc MOM_start_of_program {} { MOM_output_literal $::mom_part_unit }\n");
    std::string error;
    ASSERT_EQ(0, run(script, &error)) << error;
    EXPECT_EQ(0u, read_file(out_).find("MM\n"));
    ASSERT_EQ(0, ZY_PATH_create_coolant_on(path, 1, nullptr));
    std::remove(out_.c_str());
    EXPECT_EQ(CAM_ERR_post_failed, run(script, &error));
    EXPECT_NE(std::string::npos, error.find("event 7: the post has no procedure MOM_coolant_on for the coolant_on event"))
        << error;
    std::ifstream out(out_);
    EXPECT_FALSE(out.good());
}

// A user routine that ends the program ends it with its status: the
// manager still evaluating is left to the end of the process.
TEST_F(PostRunTest, UserRoutineEndingTheProgramExitsWithItsStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string script = files_.write("ends.tcl", "proc MOM_start_of_program {} { MOM_run_user_routine " ZY_POSTLIB_NAME
                                                  " zy_test_post_ends_program }");
    HOST_TEST_setenv("ZYHOST_POST_LIBRARY_DIRS", ZY_POSTLIB_DIR);
    EXPECT_EXIT(run(script), ::testing::ExitedWithCode(4), "");
}
}  // namespace zyt_post_run_test
