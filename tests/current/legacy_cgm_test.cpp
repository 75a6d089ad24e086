// The numbered metafile routines at every level: the size rule, zq6410 of
// what the display shows and of a named drawing (colour and width words,
// names refused, the export permission of a part kept in its file), and
// zq6411 reading a metafile into the work part or reporting the file
// layer's code with its text.  The earliest level's zq6410 takes a fifth
// argument and is called by its own type.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "host/cgm/cgm.h"
#include "host/display/display.h"
#include "host/display/view_camera.h"
#include "host/display/view_ops.h"
#include "host/plot/plot_settings.h"
#include "host/fs/cfi.h"
#include "host/part/part_export.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "legacy_routines.h"
#include "view_support.h"
#include "sheet_support.h"
#include "zy_cgm.h"
#include "zy_draw.h"
#include "zy_legacy_misc.h"
#include "zy_obj.h"

namespace zyt_legacy_cgm_test {

enum class Level { current, previous, earliest };

Level level() {
    if (zytest::underscored_names()) return Level::earliest;
    Dl_info info{};
    void* sym = dlsym(RTLD_DEFAULT, "ZY_is_initialized");
    if (sym && dladdr(sym, &info) && info.dli_fname && std::strstr(info.dli_fname, "_prev")) return Level::previous;
    return Level::current;
}

// zq6410 by its level's form.
int export_cgm(const char* drawing, const char* file, int colour, int widths) {
    if (level() == Level::earliest) {
        using Early = int (*)(const char*, const char*, int, int, const int*);
        static const int values[15] = {};
        return reinterpret_cast<Early>(zytest::legacy_routine("zq6410"))(drawing, file, colour, widths, values);
    }
    return zq6410(drawing, file, colour, widths);
}

bool exists(const std::string& file) { return ::access(file.c_str(), F_OK) == 0; }

std::string file_text(int code) {
    char* t = CFI_get_error_text(code);
    std::string s = t ? t : "";
    if (t) SM_free(t);
    return s;
}

class LegacyCgmTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        holed_block();
    }
    zy_tag_t sheet(const char* name) { return sheet_support_a3_with_top(part_, name); }
    CGM_picture_s picture(const std::string& file) {
        CGM_metafile_s m;
        std::string why;
        EXPECT_EQ(0, CGM_read_file(file, &m, &why)) << why;
        EXPECT_EQ(1u, m.pictures.size());
        return m.pictures.empty() ? CGM_picture_s{} : m.pictures[0];
    }
    int count(int type) {
        int n = 0;
        zy_tag_t t = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, type, &t) == 0 && t != NULL_TAG) ++n;
        return n;
    }
};

TEST_F(LegacyCgmTest, TheDisplayUnderTheSizeRule) {
    // No drawing shown: the layout's views on a page of 640 mm.
    const std::string f = path("display.cgm");
    ASSERT_EQ(0, export_cgm("", f.c_str(), 1, 0));
    CGM_picture_s p = picture(f);
    EXPECT_DOUBLE_EQ(640, p.list.width);
    EXPECT_FALSE(p.list.items.empty()) << "the block's edges";

    double half = 0.5;
    ASSERT_EQ(0, ZY_STD_set_cgm_size_mode(1, &half));
    ASSERT_EQ(0, export_cgm("", f.c_str(), 1, 0));
    p = picture(f);
    EXPECT_DOUBLE_EQ(320, p.list.width);
    EXPECT_DOUBLE_EQ(320, p.list.height);

    // The drawing shown, fitted into 200 x 100 (its proportions kept).
    const zy_tag_t s1 = sheet("S1");
    ASSERT_EQ(0, ZY_DRAW_open_drawing(s1));
    double size[2] = {200, 100};
    ASSERT_EQ(0, ZY_STD_set_cgm_size_mode(2, size));
    ASSERT_EQ(0, export_cgm("", f.c_str(), 1, 0));
    p = picture(f);
    EXPECT_EQ("S1", p.list.name);
    EXPECT_DOUBLE_EQ(200, p.list.width);
    EXPECT_DOUBLE_EQ(100, p.list.height);
    for (const PLOT_item_s& it : p.list.items)
        for (size_t i = 0; i + 1 < it.points.size(); i += 2) {
            EXPECT_LE(it.points[i], 200 * (1 + 1e-9));
            EXPECT_LE(it.points[i + 1], 100 * (1 + 1e-9));
        }

    // Refusals leave the rule as it was.
    const double bad[2] = {0, 10};
    const double nan[2] = {NAN, 10};
    EXPECT_EQ(1105004, ZY_STD_set_cgm_size_mode(3, size));
    EXPECT_EQ(1105004, ZY_STD_set_cgm_size_mode(0, size));
    EXPECT_EQ(1105005, ZY_STD_set_cgm_size_mode(1, nullptr));
    EXPECT_EQ(1105005, ZY_STD_set_cgm_size_mode(1, bad));
    EXPECT_EQ(1105005, ZY_STD_set_cgm_size_mode(2, nan));
    ASSERT_EQ(0, export_cgm("S1", f.c_str(), 1, 0));
    EXPECT_DOUBLE_EQ(200, picture(f).list.width);
}

TEST_F(LegacyCgmTest, TheDisplaysViewsAreClippedToTheirRectangles) {
    // Every active view zoomed in 20 times about its middle: the block
    // reaches far past each view's rectangle.
    std::vector<std::array<double, 4>> boxes;
    for (tag_t v : DSS_VIEW_ask_active_views()) {
        double clip[4], bounds[4];
        DSS_VIEW_ask_xy_clipping(v, clip);
        const double cx = (clip[0] + clip[1]) / 2, cy = (clip[2] + clip[3]) / 2;
        const double hx = (clip[1] - clip[0]) / 40, hy = (clip[3] - clip[2]) / 40;
        const double zoomed[4] = {cx - hx, cx + hx, cy - hy, cy + hy};
        DSS_VIEW_set_xy_clipping(v, zoomed);
        DSS_VIEW_ask_displayed_bounds(v, bounds);
        // Layout units to the page's millimetres (y up): (u + 32000) / 100.
        boxes.push_back({(bounds[0] + 32000) / 100, (bounds[1] + 32000) / 100, (bounds[2] + 32000) / 100,
                         (bounds[3] + 32000) / 100});
    }
    ASSERT_FALSE(boxes.empty());
    const std::string f = path("zoomed.cgm");
    ASSERT_EQ(0, export_cgm("", f.c_str(), 1, 0));
    const CGM_picture_s p = picture(f);
    ASSERT_FALSE(p.list.items.empty());
    int on_an_edge = 0;
    for (const PLOT_item_s& it : p.list.items)
        for (size_t i = 0; i + 1 < it.points.size(); i += 2) {
            const double x = it.points[i], y = it.points[i + 1];
            bool inside = false;
            for (const auto& b : boxes) {
                const double e = 1e-6;
                if (x < b[0] - e || x > b[1] + e || y < b[2] - e || y > b[3] + e) continue;
                inside = true;
                if (std::fabs(x - b[0]) < e || std::fabs(x - b[1]) < e || std::fabs(y - b[2]) < e ||
                    std::fabs(y - b[3]) < e)
                    ++on_an_edge;
            }
            EXPECT_TRUE(inside) << x << ", " << y;
        }
    EXPECT_GT(on_an_edge, 0) << "lines cut where they leave a view";
}

TEST_F(LegacyCgmTest, ColourAndWidthWords) {
    sheet("S1");
    // The session's custom tables (the host's: the module's exports are
    // not at every level).
    CGM_custom_colors_s red;
    CGME_ask_session_custom_colors(&red);
    for (int n = 1; n < 217; ++n) {
        red.rgb[n][0] = 1;
        red.rgb[n][1] = red.rgb[n][2] = 0;
    }
    CGME_set_session_custom_colors(red);
    CGME_custom_widths_s widths;
    CGME_ask_session_custom_widths(&widths);
    widths.units = 1;
    widths.widths[0] = 0.3;
    widths.widths[1] = 0.6;
    widths.widths[2] = 0.9;
    CGME_set_session_custom_widths(widths);

    const Level at = level();
    // The colour each colour argument draws with: 0 black, 2 the custom
    // (red) colours; 1 the display's.
    auto word = [&](int colour) {
        if (colour == 1) return 1;
        if (at == Level::previous) return 0;
        if (at == Level::earliest) return 2;
        return colour == 0 ? 0 : 2;
    };
    const std::string f = path("s1.cgm");
    for (int colour : {0, 1, 7}) {
        ASSERT_EQ(0, export_cgm("S1", f.c_str(), colour, 0)) << colour;
        const CGM_picture_s p = picture(f);
        ASSERT_FALSE(p.list.items.empty());
        bool all_red = true, all_black = true;
        for (const PLOT_item_s& it : p.list.items) {
            all_red = all_red && it.rgb[0] == 255 && it.rgb[1] == 0 && it.rgb[2] == 0;
            all_black = all_black && it.rgb[0] == 0 && it.rgb[1] == 0 && it.rgb[2] == 0;
            // Widths 0: the session's custom widths at every level.
            EXPECT_TRUE(std::fabs(it.line_width - 0.3) < 1e-6 || std::fabs(it.line_width - 0.6) < 1e-6 ||
                        std::fabs(it.line_width - 0.9) < 1e-6)
                << it.line_width;
        }
        const int w = word(colour);
        EXPECT_EQ(w == 2, all_red) << colour;
        if (w != 1) {
            EXPECT_EQ(w == 0, all_black) << colour;  // the display's colours may be black too
        }
    }
    // Widths 1: every line thin (the earliest level: the standard widths).
    ASSERT_EQ(0, export_cgm("S1", f.c_str(), 1, 1));
    for (const PLOT_item_s& it : picture(f).list.items) {
        if (at == Level::earliest)
            EXPECT_TRUE(std::fabs(it.line_width - 0.13) < 1e-6 || std::fabs(it.line_width - 0.25) < 1e-6 ||
                        std::fabs(it.line_width - 0.5) < 1e-6)
                << it.line_width;
        else
            EXPECT_NEAR(0.13, it.line_width, 1e-6);
    }
}

TEST_F(LegacyCgmTest, NamesRefusedWriteNothing) {
    sheet("S1");
    const std::string f = path("x.cgm");
    const std::string long_name(31, 'S');
    EXPECT_EQ(1105004, export_cgm(long_name.c_str(), f.c_str(), 1, 0));
    EXPECT_EQ(1105004, export_cgm("NONE", f.c_str(), 1, 0));
    EXPECT_EQ(1105004, export_cgm(nullptr, f.c_str(), 1, 0));
    EXPECT_FALSE(exists(f));
    if (level() == Level::current) {
        EXPECT_EQ(1105049, export_cgm("S1", "", 1, 0));
        EXPECT_EQ(1105049, export_cgm("S1", nullptr, 1, 0));
        EXPECT_EQ(1105049, export_cgm("S1", "a\nb.cgm", 1, 0));
    } else {
        EXPECT_NE(0, export_cgm("S1", "", 1, 0));
        EXPECT_NE(0, export_cgm("S1", nullptr, 1, 0));
        EXPECT_FALSE(exists(".cgm")) << "an empty name is no file's";
    }
    // A folder that is not there: the file layer's failure, logged.
    HOST_TEST_capture_log(1);
    const int rc = export_cgm("S1", path("none/x.cgm").c_str(), 1, 0);
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(0, rc);
    EXPECT_NE(std::string::npos, log.find("CGM Export:  Error has occurred, code = ")) << log;
    // The earliest level completes a name without extension.
    if (level() == Level::earliest) {
        ASSERT_EQ(0, export_cgm("S1", path("plain").c_str(), 1, 0));
        EXPECT_TRUE(exists(path("plain.cgm")));
        EXPECT_EQ(1105005, export_cgm("S1", std::string(257, 'a').c_str(), 1, 0));
    }
}

TEST_F(LegacyCgmTest, AnExportRestrictedPartIsRefusedAndKeepsItsMark) {
    sheet("S1");
    const std::string f = path("r.cgm");
    HOST_TEST_set_export_restricted(part_, 1);
    EXPECT_EQ(641041, export_cgm("S1", f.c_str(), 1, 0));
    EXPECT_EQ(641041, export_cgm("", f.c_str(), 1, 0));
    if (void* module_export = dlsym(zytest::interface_library(), "ZY_CGM_export_cgm")) {
        EXPECT_EQ(641041, reinterpret_cast<decltype(&ZY_CGM_export_cgm)>(module_export)(NULL_TAG, nullptr, f.c_str()));
    }
    EXPECT_FALSE(exists(f));

    // The mark is kept in the part's file.
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(path("part.prt").c_str(), &part_, &ls));
    if (ls.file_names) ZY_free_string_array(ls.n_parts, ls.file_names);
    if (ls.statuses) ZY_free(ls.statuses);
    EXPECT_TRUE(PART_ask_export_restricted(part_));
    EXPECT_EQ(641041, export_cgm("S1", f.c_str(), 1, 0));
    HOST_TEST_set_export_restricted(part_, 0);
    EXPECT_EQ(0, export_cgm("S1", f.c_str(), 1, 0));
}

TEST_F(LegacyCgmTest, ASheetIsReadBackAsLinesAndArcs) {
    sheet("S1");
    const std::string f = path("sheet.cgm");
    ASSERT_EQ(0, export_cgm("S1", f.c_str(), 1, 0));
    const int lines = count(3), arcs = count(5);
    char message[ZY_LEGACY_CGM_MESSAGE_SIZE];
    std::memset(message, 'x', sizeof message);
    ASSERT_EQ(0, zq6411(f.c_str(), message));
    EXPECT_STREQ("", message);
    EXPECT_GT(count(3), lines) << "the block's edges";
    EXPECT_GT(count(5), arcs) << "the hole";
}

TEST_F(LegacyCgmTest, FilesRefusedWithTheFileLayersText) {
    std::ofstream(path("a.txt")) << "text";
    std::ofstream(path("cut.cgm"), std::ios::binary) << std::string("\x00\x22\x00", 3);
    ::mkdir(path("dir.cgm").c_str(), 0700);
    struct Row {
        std::string file;
        int status;
    } rows[] = {
        {path("missing.cgm"), -1},
        {path("a.txt"), -1},  // the file manager's 1: a file of another type
        {path("dir.cgm"), -13},
        {std::string(300, 'a'), -4},
    };
    const int objects = count(3) + count(5);
    for (const Row& r : rows) {
        char message[ZY_LEGACY_CGM_MESSAGE_SIZE];
        std::memset(message, 'x', sizeof message);
        EXPECT_EQ(r.status, zq6411(r.file.c_str(), message)) << r.file;
        EXPECT_EQ(file_text(r.status), message) << r.file;
        EXPECT_FALSE(file_text(r.status).empty());
    }
    char message[ZY_LEGACY_CGM_MESSAGE_SIZE];
    EXPECT_EQ(1130019, zq6411(path("cut.cgm").c_str(), message)) << "the reader's code";
    EXPECT_EQ(objects, count(3) + count(5)) << "nothing made";
    EXPECT_EQ(1105005, zq6411(path("a.cgm").c_str(), nullptr));
    // Every text of the file layer fits the stated buffer.
    for (int code = -1; code >= -188; --code) EXPECT_LT(file_text(code).size(), size_t(ZY_LEGACY_CGM_MESSAGE_SIZE));
}

TEST_F(LegacyCgmTest, BeforeTheInterfaceIsStarted) {
    ZY_PART_close_all();
    ASSERT_EQ(0, ZY_terminate());
    char message[ZY_LEGACY_CGM_MESSAGE_SIZE] = "untouched";
    EXPECT_EQ(1105000, zq6411("x.cgm", message));
    EXPECT_STREQ("untouched", message);
    double v = 1;
    EXPECT_EQ(1105000, ZY_STD_set_cgm_size_mode(1, &v));
    if (level() == Level::current) {
        EXPECT_EQ(1105049, export_cgm("", "", 1, 0));
    }
    EXPECT_EQ(1105000, export_cgm("", path("y.cgm").c_str(), 1, 0));
}

}  // namespace zyt_legacy_cgm_test
