// The object services at the previous level: the closest colour to colour
// name 81, and undo traces echoed to standard output.
#include <string>

#include "object_fixture.h"
#include "zy_disp.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_obj_services_test {

namespace {
using PreviousObjects = ObjectTest;

TEST_F(PreviousObjects, ColourOutsideThePaletteIsTheClosestToName81) {
    zy_tag_t line = make(3);
    ASSERT_EQ(0, HOST_TEST_set_raw_display(line, 1, 0, 0, 1));
    int closest = 0;
    ASSERT_EQ(0, ZY_DISP_ask_closest_color_in_displayed_part(81, &closest));
    ZY_OBJ_disp_props_t p;
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(line, &p));
    EXPECT_EQ(closest, p.color);
}

TEST_F(PreviousObjects, UndoTraceAlsoGoesToStandardOutput) {
    HOST_TEST_capture_log(1);
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_UNDO", 1);
    ::testing::internal::CaptureStdout();
    ZY_UNDO_mark_t m = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "p", &m));
    std::string out = ::testing::internal::GetCapturedStdout();
    HOST_TEST_set_debug_flag("ZY_UNDO", 0);
    HOST_TEST_set_checking_level(0);
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, out.find("Entering ZY_UNDO_set_mark"));
    EXPECT_NE(std::string::npos, out.find("Returning from ZY_UNDO_set_mark"));
    EXPECT_NE(std::string::npos, log.find("Entering ZY_UNDO_set_mark"));
}
}  // namespace
}  // namespace zyt_obj_services_test
