// Tool paths at the earlier interface levels: the motion data of their
// bindings (larger blocks, the flags as bytes), the previous level's
// tracking-point block, the earliest level's missing exports, its end of
// path that appends nothing and its smaller tool-change text.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "level_exports.h"
#include "path_support.h"

namespace zyt_path_levels_test {

namespace {

bool previous_level() { return level_exports("ZY_PATH_create_spindle_reverse"); }

template <class F>
F* export_of(const char* name) {
    return reinterpret_cast<F*>(dlsym(zytest::interface_library(), name));
}

ZY_PATH_linear_motion_t line() {
    ZY_PATH_linear_motion_t m{};
    m.position[0] = 1.0;
    m.feed_rate = 50.0;
    m.motion_type = 3;
    return m;
}

TEST(PathLevels, ExportsOfTheLevel) {
    for (const char* name : {"ZY_PATH_create_contact_linear_motion", "ZY_PATH_create_contact_circular_motion",
                             "ZY_PATH_create_spindle_reverse", "ZY_PATH_create_tracking_point_change"})
        EXPECT_EQ(previous_level(), level_exports(name)) << name;
    for (const char* name : {"ZY_PATH_init_tool_path", "ZY_PATH_end_tool_path", "ZY_PATH_create_linear_motion",
                             "ZY_PATH_create_helical_motion", "ZY_PATH_create_tool_change", "ZY_PATH_create_wire_cutcom"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(PathTest, MotionsInTheLevelsBinding) {
    ZY_PATH_linear_motion_t m = line();
    ASSERT_EQ(0, ZY_PATH_create_linear_motion(path_, &m));
    ZY_PATH_helical_motion_t h{};
    h.helix_pitch = 4.0;
    h.arc_radius = 2.0;
    ASSERT_EQ(0, ZY_PATH_create_helical_motion(path_, &h));
    for (size_t i = 0; i < 2; ++i) {
        CAM_event_view_s e = event(i);
        EXPECT_EQ(previous_level() ? 480u : 456u, e.block_size);
        EXPECT_EQ(0, number(e, "flags")) << "the earlier bindings keep the flags as bytes";
        EXPECT_EQ(0, number(e, "system_byte"));
        EXPECT_EQ(1, number(e, "user_byte"));
        EXPECT_EQ(0, number(e, "contact_byte"));
    }
    EXPECT_EQ(3, number(event(0), "motion_type"));
    EXPECT_EQ(4.0, number(event(1), "helix_pitch"));
    EXPECT_EQ(2.0, number(event(1), "arc_radius"));
}

TEST_F(PathTest, ContactMotionsAtThePreviousLevel) {
    if (!previous_level()) GTEST_SKIP() << "no contact motions at this level";
    auto contact_linear = export_of<decltype(ZY_PATH_create_contact_linear_motion)>("ZY_PATH_create_contact_linear_motion");
    ZY_PATH_linear_motion_t m = line();
    ZY_PATH_contact_t c{};
    c.contact_point[1] = 2.0;
    c.contact_tangent[0] = 9.0;  // not read for a straight move
    c.contact_type = 1;
    ASSERT_EQ(0, contact_linear(path_, &m, &c));
    CAM_event_view_s e = last();
    EXPECT_EQ(1, number(e, "contact_byte"));
    EXPECT_EQ(0, number(e, "flags"));
    EXPECT_EQ(2.0, number(e, "contact_point", 1));
    EXPECT_EQ(0.0, number(e, "contact_tangent", 0));
    EXPECT_EQ(1, number(e, "contact_type"));
    auto tracking = export_of<decltype(ZY_PATH_create_tracking_point_change)>("ZY_PATH_create_tracking_point_change");
    ZY_PATH_tracking_point_change_t t{1.0, 2.0, 3, 4};
    ASSERT_EQ(0, tracking(path_, &t));
    EXPECT_EQ(88u, last().block_size);
    EXPECT_EQ(3, number(last(), "point_number"));
    EXPECT_EQ(4, number(last(), "adjust_register"));
}

TEST_F(PathTest, EndOfPathByLevel) {
    EXPECT_EQ(0, ZY_PATH_end_tool_path(path_));
    // The earliest level's end reads nothing.
    EXPECT_EQ(previous_level() ? ZY_PATH_ERR_out_of_range : 0, ZY_PATH_end_tool_path(nullptr));
    if (previous_level()) {
        ASSERT_EQ(1u, count());
        EXPECT_EQ(101, event(0).kind);
    } else {
        EXPECT_EQ(0u, count());
    }
    EXPECT_EQ(0u, marks_set());
}

TEST_F(PathTest, ToolChangeByLevel) {
    ZY_PATH_tool_change_t t{};
    t.station = 9;
    t.manual = 1;
    const size_t longest = previous_level() ? 95 : 83;
    EXPECT_EQ(ZY_PATH_ERR_out_of_range, ZY_PATH_create_tool_change(path_, &t, std::string(longest + 1, 'x').c_str()));
    ASSERT_EQ(0, ZY_PATH_create_tool_change(path_, &t, std::string(longest, 'x').c_str()));
    CAM_event_view_s e = last();
    EXPECT_EQ(176u, e.block_size);
    EXPECT_EQ(9, number(e, "station"));
    EXPECT_EQ(1, number(e, "manual"));
    EXPECT_EQ(std::string(longest, 'x'), text(e));
    // The other control events are as at the current level.
    ASSERT_EQ(0, ZY_PATH_create_coolant_on(path_, 3, nullptr));
    EXPECT_EQ(92u, last().block_size);
    EXPECT_EQ(ZY_PATH_ERR_out_of_range, ZY_PATH_create_coolant_on(path_, 4, nullptr));
}

}  // namespace
}  // namespace zyt_path_levels_test
