// The earlier levels' internal operation and tool queries, built into this
// program with the library's frame (they are not exported): the fixed
// answers, the tool record's values, the checks, the copy of an operation
// and the manufacturing trace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "host/cam/path.h"
#include "host/cam/tool.h"
#include "host/om/om.h"
#include "host/rm/rm.h"
#include "host/testing.h"
#include "object_fixture.h"
#include "zy_oper_tool.h"

namespace zyt_oper_tool_test {

class OperToolTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        const double values[8] = {10, 1.5, 75, 0.25, 0.5, 0, 0, 40};
        tool_ = CAM_TEST_create_tool(part_, "MILL_10", 1, values);
        drill_ = CAM_TEST_create_tool(part_, "DRILL_5", 2, values);
        oper_ = CAM_OPER_create(part_, "ROUGH", "rough_routine");
        CAM_OPER_set_tool(oper_, tool_);
    }
    void TearDown() override {
        HOST_TEST_set_checking_level(0);
        HOST_TEST_set_debug_flag("cam_zy", 0);
        HOST_TEST_set_debug_flag("cam_group", 0);
        ObjectTest::TearDown();
    }
    tag_t tool_ = 0, drill_ = 0, oper_ = 0;
};

TEST_F(OperToolTest, ToolValuesFromTheRecord) {
    using Query = int (*)(tag_t, double*);
    struct Row {
        const char* what;
        Query query;
        double want;
    } rows[] = {{"diameter", ZY_TOOL_ask_diameter, 10},
                {"corner radius", ZY_TOOL_ask_corner_radius, 1.5},
                {"height", ZY_TOOL_ask_height, 75},
                {"taper angle", ZY_TOOL_ask_taper_angle, 0.25 * 57.29577951308235},
                {"tip angle", ZY_TOOL_ask_tip_angle, 28.647889756541176},
                {"flute length", ZY_TOOL_ask_flute_length, 40}};
    for (const Row& r : rows) {
        double v = -1;
        ASSERT_EQ(0, r.query(tool_, &v)) << r.what;
        EXPECT_EQ(r.want, v) << r.what;
        // An operation is no tool, another kind has no values, a bad record is refused; the value stays.
        v = -1;
        EXPECT_EQ(1105004, r.query(oper_, &v)) << r.what;
        EXPECT_EQ(1105004, r.query(0, &v)) << r.what;
        EXPECT_EQ(1285022, r.query(drill_, &v)) << r.what;
        EXPECT_EQ(1105005, r.query(tool_, nullptr)) << r.what;
        EXPECT_EQ(-1, v) << r.what;
    }
    CAM_TEST_set_tool_record_invalid(tool_, true);
    double v = -1;
    EXPECT_EQ(1285024, ZY_TOOL_ask_diameter(tool_, &v));
    EXPECT_EQ(-1, v);
}

TEST_F(OperToolTest, ToolNames) {
    char name[ZY_TOOL_name_size] = "kept";
    ASSERT_EQ(0, ZY_TOOL_ask_name(tool_, name));
    EXPECT_STREQ("MILL_10", name);
    const tag_t unnamed = CAM_TEST_create_tool(part_, "", 1, nullptr);
    std::strcpy(name, "kept");
    EXPECT_EQ(3000004, ZY_TOOL_ask_name(unnamed, name)) << "the host's internal error";
    EXPECT_STREQ("kept", name);
    EXPECT_EQ(1105004, ZY_TOOL_ask_name(oper_, name));
}

TEST_F(OperToolTest, OperationsTheirToolAndPath) {
    tag_t t = 0;
    ASSERT_EQ(0, ZY_OPER_ask_tool(oper_, &t));
    EXPECT_EQ(tool_, t);
    EXPECT_EQ(1105004, ZY_OPER_ask_tool(tool_, &t)) << "a tool is no operation";
    tag_t path = 77;
    ASSERT_EQ(0, ZY_OPER_ask_tool_path(oper_, &path));
    EXPECT_EQ(oper_, path);
    path = 77;
    EXPECT_EQ(1105004, ZY_OPER_ask_tool_path(tool_, &path));
    EXPECT_EQ(0u, path) << "cleared first";
    tag_t tag = 0;
    ASSERT_EQ(0, ZY_OPER_ask_oper_tag(TAG_ask_pointer_of_tag(oper_), &tag));
    EXPECT_EQ(oper_, tag);
    EXPECT_EQ(1105004, ZY_OPER_ask_oper_tag(nullptr, &tag));
}

TEST_F(OperToolTest, TheFixedAnswers) {
    tag_t o = 77;
    EXPECT_EQ(0, ZY_OPER_ask_first_oper(&o));
    EXPECT_EQ(0u, o);
    o = 77;
    EXPECT_EQ(0, ZY_OPER_ask_last_oper(&o));
    EXPECT_EQ(0u, o);
    o = 77;
    EXPECT_EQ(0, ZY_OPER_ask_prev_oper(oper_, &o));
    EXPECT_EQ(0u, o);
    o = 77;
    EXPECT_EQ(0, ZY_OPER_ask_next_oper(oper_, &o));
    EXPECT_EQ(0u, o);
    EXPECT_EQ(0, ZY_OPER_move_oper());
    int count = 5;
    tag_t* geometry = &o;
    EXPECT_EQ(0, ZY_OPER_ask_part_geom(TAG_ask_pointer_of_tag(oper_), &count, &geometry));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, geometry);
    count = 5;
    EXPECT_EQ(0, ZY_OPER_ask_check_geom(nullptr, &count, nullptr));
    EXPECT_EQ(0, count);
    EXPECT_EQ(1105004, ZY_OPER_ask_first_oper(nullptr));
}

TEST_F(OperToolTest, CopiesUnderANewName) {
    tag_t copy = 77;
    ASSERT_EQ(0, ZY_OPER_copy(oper_, "FINISH", &copy));
    ASSERT_NE(0u, copy);
    EXPECT_EQ(100, RM_ask_entity_type(copy));
    EXPECT_EQ("rough_routine", CAM_OPER_ask_routine(copy));
    EXPECT_NE(CAM_OPER_ask_path(oper_), CAM_OPER_ask_path(copy)) << "a path of its own";
    tag_t t = 0;
    ASSERT_EQ(0, ZY_OPER_ask_tool(copy, &t));
    EXPECT_EQ(tool_, t);
    struct Case {
        const char* what;
        tag_t oper;
        const char* name;
        int code;
    } cases[] = {{"a taken name", oper_, "ROUGH", 1105005}, {"the copy's name", oper_, "FINISH", 1105005},
                 {"a tool's name", oper_, "MILL_10", 1105005}, {"an empty name", oper_, "", 1105005},
                 {"no name", oper_, nullptr, 1105005},       {"an invalid name", oper_, "two words", 1105005},
                 {"a long name", oper_, "N234567890123456789012345678901", 1105005},
                 {"no operation", 0, "NEW", 1105004},         {"a tool", tool_, "NEW", 1105004}};
    for (const Case& c : cases) {
        copy = 77;
        EXPECT_EQ(c.code, ZY_OPER_copy(c.oper, c.name, &copy)) << c.what;
        EXPECT_EQ(0u, copy) << c.what;
    }
    EXPECT_EQ(2u, CAM_OPER_ask_operations(part_).size());
}

// Each line once on standard output and once in the host log, only with
// the checking level and both flags.
TEST_F(OperToolTest, TraceLines) {
    auto run = [&](std::string* out, std::string* log) {
        HOST_TEST_capture_log(1);
        ::testing::internal::CaptureStdout();
        double v = 0;
        EXPECT_EQ(1105004, ZY_TOOL_ask_diameter(oper_, &v));
        *out = ::testing::internal::GetCapturedStdout();
        *log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
    };
    std::string out, log;
    HOST_TEST_set_debug_flag("cam_zy", 1);
    HOST_TEST_set_debug_flag("cam_group", 1);
    run(&out, &log);
    EXPECT_EQ("", out) << "checking level 0";
    EXPECT_EQ(std::string::npos, log.find("ZY_TOOL")) << log;
    HOST_TEST_set_checking_level(1);
    run(&out, &log);
    for (const std::string& line : {"-> Enter ZY_TOOL_ask_diameter() with TOOL tag " + std::to_string(oper_),
                                    std::string("    error code = 1105004 (Bad input param#1)"),
                                    std::string("-> Exit from ZY_TOOL_ask_diameter()")}) {
        EXPECT_NE(std::string::npos, out.find(line)) << out;
        EXPECT_NE(std::string::npos, log.find(line)) << log;
    }
    EXPECT_NE(std::string::npos, out.find("zy_tool.cpp(")) << "each line after its file and line";
    HOST_TEST_set_debug_flag("cam_group", 0);
    run(&out, &log);
    EXPECT_EQ("", out) << "the group flag off";
}

TEST(OperToolUninitialised, NotInitialised) {
    tag_t t = 77;
    double v = -1;
    EXPECT_EQ(1105000, ZY_OPER_ask_tool(1, &t));
    EXPECT_EQ(1105000, ZY_OPER_copy(1, "X", &t));
    EXPECT_EQ(0u, t);
    EXPECT_EQ(1105000, ZY_TOOL_ask_tip_angle(1, &v));
    EXPECT_EQ(-1, v);
    EXPECT_EQ(1105000, ZY_OPER_move_oper());
}

}  // namespace zyt_oper_tool_test
