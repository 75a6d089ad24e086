// A drawing's plotter data at the earliest level (ZY_DRAW_ask_plotter_data,
// ZY_DRAW_set_plotter_data) and the numbered routines over them (zq6490,
// zq6491): the defaults of a drawing without settings; the keep rules; the
// check order and a refused call changing nothing; the over-long name cut
// in the caller's record; the pens the option covers; save, reopen and
// undo; the routines' statuses; the names absent from the later levels.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_draw.h"
#include "zy_legacy_plotter.h"
#include "zy_undo.h"

namespace zyt_plotter_data_test {

namespace {

zy_tag_t reopen_part(const std::string& file) {
    if (ZY_PART_save() != 0 || ZY_PART_close_all() != 0) return NULL_TAG;
    ZY_PART_load_status_s ls{};
    zy_tag_t part = NULL_TAG;
    int rc = ZY_PART_open(file.c_str(), &part, &ls);
    if (ls.file_names) ZY_free_string_array(ls.n_parts, ls.file_names);
    if (ls.statuses) ZY_free(ls.statuses);
    return rc == 0 ? part : NULL_TAG;
}

class PlotterData : public NewPartTest {
protected:
    zy_tag_t drawing(const char* name) {
        ZY_DRAW_info_t info{};
        info.size_state = ZY_DRAW_METRIC_SIZE;
        info.size.size_code = 2;
        info.drawing_scale = 1.0;
        info.units = ZY_PART_METRIC;
        info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>(name), &info, &d));
        return d;
    }
    // A record that changes everything it can.
    static ZY_DRAW_plotter_data_t full() {
        ZY_DRAW_plotter_data_t d{};
        std::strcpy(d.name, "PLOTTER");
        d.scale = 2.5;
        d.value_a = 0.75;
        d.value_b = 9;
        d.copies = 3;
        d.block_a[0] = 1, d.block_a[1] = 2;
        d.block_b[0] = 3, d.block_b[1] = 4;
        d.pen_option = 2;
        for (int i = 0; i < 16; ++i) d.pens[i] = 20 + i;
        return d;
    }
    ZY_DRAW_plotter_data_t ask(zy_tag_t d) {
        ZY_DRAW_plotter_data_t out;
        std::memset(&out, 0x3c, sizeof out);
        EXPECT_EQ(0, ZY_DRAW_ask_plotter_data(d, &out));
        return out;
    }
};

}  // namespace

// A drawing without settings answers false (data_flag 1) with the defaults.
TEST_F(PlotterData, DrawingWithoutSettingsGivesTheDefaults) {
    const zy_tag_t d = drawing("SHEET1");
    const ZY_DRAW_plotter_data_t a = ask(d);
    EXPECT_EQ(1, a.data_flag);
    EXPECT_STREQ("", a.name);
    EXPECT_EQ(1.0, a.scale);
    EXPECT_EQ(1, a.copies);
    EXPECT_EQ(1, a.pen_option);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(i + 1, a.pens[i]);
    EXPECT_EQ(0, a.value_b);
    EXPECT_EQ(0, a.block_b[1]);
    // NULL_TAG: the current drawing, the one just made.
    const ZY_DRAW_plotter_data_t c = ask(NULL_TAG);
    EXPECT_EQ(1, c.data_flag);
}

// What is set is read back; scale 0, copies 0, an empty name and pen
// option 0 keep the drawing's; the passed-through values are always taken;
// option 2 writes the first 15 pens and keeps the sixteenth.
TEST_F(PlotterData, KeepRules) {
    const zy_tag_t d = drawing("SHEET1");
    ZY_DRAW_plotter_data_t s = full();
    ASSERT_EQ(0, ZY_DRAW_set_plotter_data(d, &s));
    ZY_DRAW_plotter_data_t a = ask(d);
    EXPECT_EQ(0, a.data_flag);
    EXPECT_STREQ("PLOTTER", a.name);
    EXPECT_EQ(2.5, a.scale);
    EXPECT_EQ(0.75, a.value_a);
    EXPECT_EQ(9, a.value_b);
    EXPECT_EQ(3, a.copies);
    EXPECT_EQ(4, a.block_b[1]);
    EXPECT_EQ(2, a.pen_option);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(20 + i, a.pens[i]) << i;
    EXPECT_EQ(16, a.pens[15]) << "the sixteenth keeps the drawing's";

    ZY_DRAW_plotter_data_t keep{};
    keep.value_a = -1.5;
    keep.pens[0] = 999;  // not in use with option 0
    ASSERT_EQ(0, ZY_DRAW_set_plotter_data(d, &keep));
    a = ask(d);
    EXPECT_STREQ("PLOTTER", a.name);
    EXPECT_EQ(2.5, a.scale);
    EXPECT_EQ(3, a.copies);
    EXPECT_EQ(2, a.pen_option);
    EXPECT_EQ(20, a.pens[0]);
    EXPECT_EQ(-1.5, a.value_a) << "no keep rule";
    EXPECT_EQ(0, a.value_b);
    EXPECT_EQ(0, a.block_b[1]);

    // Option 1: the first three, checked; an invalid fourth is not looked at.
    ZY_DRAW_plotter_data_t one{};
    one.pen_option = 1;
    one.pens[0] = 7, one.pens[1] = 8, one.pens[2] = 9, one.pens[3] = 0;
    ASSERT_EQ(0, ZY_DRAW_set_plotter_data(d, &one));
    a = ask(d);
    EXPECT_EQ(1, a.pen_option);
    EXPECT_EQ(9, a.pens[2]);
    EXPECT_EQ(23, a.pens[3]);

    // A name of 3 characters is kept as those 3 (and 13 blanks).
    ZY_DRAW_plotter_data_t three{};
    std::strcpy(three.name, "ABC");
    ASSERT_EQ(0, ZY_DRAW_set_plotter_data(d, &three));
    EXPECT_STREQ("ABC", ask(d).name);
}

// A name without a terminator in its first 17 bytes is stored as its first
// 16 and cut in the caller's record.
TEST_F(PlotterData, OverLongNameIsCutInTheCallersRecord) {
    const zy_tag_t d = drawing("SHEET1");
    ZY_DRAW_plotter_data_t s{};
    std::memcpy(s.name, "ABCDEFGHIJKLMNOPQ", 17);  // 17 characters, no terminator
    ASSERT_EQ(0, ZY_DRAW_set_plotter_data(d, &s));
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", s.name);
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", ask(d).name);
}

// The checks in their order; a refused call changes nothing of the drawing
// (a pen refusal comes after the name's cut in the record).
TEST_F(PlotterData, ChecksInOrderChangeNothing) {
    const zy_tag_t d = drawing("SHEET1");
    ZY_DRAW_plotter_data_t s = full();
    ASSERT_EQ(0, ZY_DRAW_set_plotter_data(d, &s));
    const ZY_DRAW_plotter_data_t before = ask(d);
    struct Row {
        const char* what;
        double scale;
        int copies, option, pen0, pen1;
        int code;
    };
    const Row rows[] = {
        {"scale -0.5 first", -0.5, -1, 3, 0, 0, 1405098},
        {"scale NaN", NAN, 1, 1, 1, 1, 1405098},
        {"copies -1 before the option", 1, -1, 3, 0, 0, 1405099},
        {"option 3 before the pens", 1, 1, 3, 0, 0, 1405100},
        {"option -1", 1, 1, -1, 1, 1, 1405100},
        {"pen 0 in use", 1, 1, 1, 7, 0, 1405101},
        {"pen 256 in use", 1, 1, 2, 256, 1, 1405101},
    };
    for (const Row& r : rows) {
        ZY_DRAW_plotter_data_t x{};
        std::memcpy(x.name, "ABCDEFGHIJKLMNOPQ", 17);
        x.scale = r.scale;
        x.copies = r.copies;
        x.pen_option = r.option;
        for (int i = 0; i < 16; ++i) x.pens[i] = 5;
        x.pens[0] = r.pen0;
        x.pens[1] = r.pen1;
        x.value_b = 77;
        EXPECT_EQ(r.code, ZY_DRAW_set_plotter_data(d, &x)) << r.what;
        const ZY_DRAW_plotter_data_t after = ask(d);
        EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before)) << r.what;
        if (r.code == 1405101) { EXPECT_STREQ("ABCDEFGHIJKLMNOP", x.name) << r.what; }
    }
}

// No current drawing: both give 1405048, NULL_TAG drawing.  A tag that is
// no drawing is refused by the object store.
TEST_F(PlotterData, NoCurrentDrawing) {
    ZY_DRAW_plotter_data_t s = full();
    EXPECT_EQ(1405048, ZY_DRAW_ask_plotter_data(NULL_TAG, &s));
    EXPECT_EQ(1405048, ZY_DRAW_set_plotter_data(NULL_TAG, &s));
    EXPECT_NE(0, ZY_DRAW_set_plotter_data(part_, &s));
    EXPECT_EQ(1105005, ZY_DRAW_ask_plotter_data(NULL_TAG, nullptr));
    EXPECT_EQ(1105005, ZY_DRAW_set_plotter_data(NULL_TAG, nullptr));
}

// Saved with the part, and undone.
TEST_F(PlotterData, SavedAndUndone) {
    const zy_tag_t d = drawing("SHEET1");
    ZY_DRAW_plotter_data_t s = full();
    ASSERT_EQ(0, ZY_DRAW_set_plotter_data(d, &s));
    EXPECT_EQ(1, ZY_PART_is_modified(part_));
    part_ = reopen_part(path("part.prt"));
    ASSERT_NE(NULL_TAG, part_);
    const ZY_DRAW_plotter_data_t a = ask(NULL_TAG);
    EXPECT_EQ(0, a.data_flag);
    EXPECT_STREQ("PLOTTER", a.name);
    EXPECT_EQ(3, a.copies);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ZY_DRAW_plotter_data_t t{};
    t.scale = 8;
    ASSERT_EQ(0, ZY_DRAW_set_plotter_data(NULL_TAG, &t));
    EXPECT_EQ(8, ask(NULL_TAG).scale);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(2.5, ask(NULL_TAG).scale);
}

// The numbered routines: the name resolved (empty: the current drawing),
// the record split and assembled, the setter's codes mapped.
TEST_F(PlotterData, NumberedRoutines) {
    drawing("SHEET1");
    const double a[2] = {1, 2}, b[2] = {3, 4};
    int pens[16];
    for (int i = 0; i < 16; ++i) pens[i] = 40 + i;
    ASSERT_EQ(0, zq6491("SHEET1", "A NAME LONGER THAN SIXTEEN", 2.0, 0.5, 6, 4, a, b, 2, pens));
    char name[17];
    double scale = 0, value_a = 0, ba[2], bb[2];
    int value_b = 0, copies = 0, option = 0, got[16], flag = -1;
    ASSERT_EQ(0, zq6490("", name, &scale, &value_a, &value_b, &copies, ba, bb, &option, got, &flag));
    EXPECT_STREQ("A NAME LONGER TH", name);
    EXPECT_EQ(2.0, scale);
    EXPECT_EQ(6, value_b);
    EXPECT_EQ(4, copies);
    EXPECT_EQ(4, bb[1]);
    EXPECT_EQ(2, option);
    EXPECT_EQ(54, got[14]);
    EXPECT_EQ(16, got[15]) << "15 pens passed: the sixteenth keeps its value";
    EXPECT_EQ(0, flag);

    const struct {
        const char* what;
        double scale;
        int copies, option, pen0;
        int status;
    } rows[] = {
        {"negative scale", -1, 1, 1, 1, 31},
        {"negative copies", 1, -1, 1, 1, 32},
        {"pen option 5", 1, 1, 5, 1, 33},
        {"pen 0", 1, 1, 1, 0, 34},
    };
    for (const auto& r : rows) {
        int p[15];
        for (int i = 0; i < 15; ++i) p[i] = 3;
        p[0] = r.pen0;
        EXPECT_EQ(r.status, zq6491("SHEET1", "", r.scale, 0, 0, r.copies, a, b, r.option, p)) << r.what;
    }
    ASSERT_EQ(0, zq6490("SHEET1", name, &scale, &value_a, &value_b, &copies, ba, bb, &option, got, &flag));
    EXPECT_EQ(2.0, scale) << "unchanged";

    // A name that names no drawing: the resolver's status, nothing written.
    scale = -7;
    std::strcpy(name, "untouched");
    EXPECT_EQ(21, zq6490("NO_SUCH", name, &scale, &value_a, &value_b, &copies, ba, bb, &option, got, &flag));
    EXPECT_EQ(-7, scale);
    EXPECT_STREQ("untouched", name);
    EXPECT_EQ(21, zq6491("NO_SUCH", "", 1, 0, 0, 1, a, b, 0, pens));
    // Null addresses: their position codes.
    EXPECT_EQ(1105005, zq6490("", nullptr, &scale, &value_a, &value_b, &copies, ba, bb, &option, got, &flag));
    EXPECT_EQ(ZY_ERR_ARG_11, zq6490("", name, &scale, &value_a, &value_b, &copies, ba, bb, &option, got, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_7, zq6491("", "", 1, 0, 0, 1, nullptr, b, 0, pens));
    EXPECT_EQ(ZY_ERR_ARG_10, zq6491("", "", 1, 0, 0, 1, a, b, 0, nullptr));
}

// No current drawing through the routines: the resolver's 29.
TEST_F(PlotterData, NumberedRoutinesWithoutADrawing) {
    const double a[2] = {0, 0};
    int pens[15] = {1};
    EXPECT_EQ(29, zq6491("", "", 1, 0, 0, 1, a, a, 0, pens));
}

TEST(PlotterDataLevels, AbsentFromTheLaterLevels) {
    static const char* const names[] = {"ZY_DRAW_ask_plotter_data", "ZY_DRAW_set_plotter_data", "zq6490", "zq6491"};
    for (const char* name : names) EXPECT_TRUE(level_exports(name)) << name;
    for (const std::string& found : later_levels_exporting({std::begin(names), std::end(names)})) ADD_FAILURE() << found;
}

}  // namespace zyt_plotter_data_test
