// The earlier levels' 2D import: a metafile's lines and arcs in the work
// part's XY plane or on the current drawing sheet, the whole file or
// nothing, and names longer than the import record's field refused before
// anything is read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/cgm/cgm.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/testing.h"
#include "level_exports.h"
#include "temp_dir.h"
#include "view_support.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_kz2d.h"

namespace zyt_kz2d_test {

namespace {

class Kz2dTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        PLOT_display_list_s p;
        p.name = "S1";
        p.width = 420;
        p.height = 297;
        PLOT_item_s l;
        l.points = {0, 0, 10, 0, 10, 10};  // two lines of 10
        p.items.push_back(l);
        PLOT_item_s a;
        a.kind = PLOT_item_arc;
        a.center[0] = 5;
        a.radius = 2;
        a.end = M_PI / 2;  // a quarter of a circle of radius 2
        p.items.push_back(a);
        file_ = dir_.write("lines.cgm", CGM_encode("lines", {p}));
        cut_ = dir_.write("cut.cgm", CGM_encode("cut", {p}).substr(0, 60));
    }
    size_t made() const { return objects_of_type(3).size() + objects_of_type(5).size(); }
    static double length(zy_tag_t curve) {
        double n = -1;
        EXPECT_EQ(0, ZY_CURVE_ask_arc_length(curve, 0, 1, ZY_CURVE_UNIT_PART, &n));
        return n;
    }
    zytest::TempDir dir_;
    std::string file_, cut_;
};

}  // namespace

TEST_F(Kz2dTest, LinesAndArcsLandInTheXYPlane) {
    for (bool unused : {false, true}) {
        const size_t before = made();
        ASSERT_EQ(0, ZY_KZ2D_import_file(file_.c_str(), unused, false)) << unused;
        EXPECT_EQ(before + 3, made()) << "either value of the unused option";
    }
    for (tag_t line : objects_of_type(3)) {
        EXPECT_NEAR(10, length(line), 1e-9);
        ZY_CURVE_line_t d{};
        ASSERT_EQ(0, ZY_CURVE_ask_line_data(line, &d));
        EXPECT_EQ(0, d.start_point[2]);
        EXPECT_EQ(0, d.end_point[2]);
        EXPECT_EQ(NULL_TAG, VDE_ask_owning_view(line)) << "model geometry";
    }
    for (tag_t arc : objects_of_type(5)) EXPECT_NEAR(M_PI, length(arc), 1e-9);
}

TEST_F(Kz2dTest, OnTheCurrentSheetWithTheFirstByteSet) {
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t dwg = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg));
    ASSERT_EQ(0, ZY_KZ2D_import_file(file_.c_str(), false, true));
    ASSERT_EQ(2u, objects_of_type(3).size());
    for (tag_t line : objects_of_type(3)) {
        EXPECT_EQ(DWG_ask_drawing_view(dwg), VDE_ask_owning_view(line));
        EXPECT_NEAR(10, length(line), 1e-9);
    }
}

TEST_F(Kz2dTest, RefusalsMakeNothing) {
    const size_t before = made();
    const std::string long_name = dir_.file(std::string(300, 'n') + ".cgm");
    struct Case {
        const char* what;
        std::string name;
        bool on_sheet;
        int code;
    } cases[] = {
        {"a name longer than the record's field", long_name, false, 1020017},
        {"a name that just fits, of no file", "/" + std::string(ZY_KZ2D_MAX_FILE_NAME - 1, 'n'), false, 1020001},
        {"a truncated metafile", cut_, false, 1130019},
        {"a file that is no metafile", dir_.write("foreign.cgm", "not a metafile at all"), false, 1130019},
        {"the sheet without a current drawing", file_, true, 1130004},
        {"an empty name", "", false, 1020004},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, ZY_KZ2D_import_file(c.name.c_str(), false, c.on_sheet)) << c.what;
        EXPECT_EQ(before, made()) << c.what;
    }
    EXPECT_EQ(1020004, ZY_KZ2D_import_file(nullptr, false, false));
    // The earliest level's protected section leaves no registration behind.
    HOST_TEST_error_handlers_s h{};
    HOST_TEST_ask_error_handlers(&h);
    EXPECT_EQ(0, h.live);
}

}  // namespace zyt_kz2d_test
