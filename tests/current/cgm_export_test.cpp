// Metafiles through the interface (zy_cgm.h, ZY_DRAW_retrieve_drawing_cgm):
// drawings exported as pictures named by their sheets, settings refused
// without change, the callbacks around an export, imports all or nothing,
// and the split of a metafile into one file per sheet whose names, read
// from the file, become safe leaves that never overwrite a file or a link,
// in a folder of each call's own; what a file may make is bounded.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/cgm/cgm.h"
#include "host/cgm/cgm_service.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "host/display/view_store.h"
#include "view_support.h"
#include "sheet_support.h"
#include "zy_cgm.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_legacy_misc.h"
#include "zy_plot.h"

namespace zyt_cgm_export_test {

namespace {

std::vector<std::string> events;
void on_begin(const char* file, int n) { events.push_back("begin " + std::to_string(n) + " " + (file ? "file" : "")); }
void on_picture(zy_tag_t, const char* name) { events.push_back(std::string("picture ") + name); }
void on_end(const char*, int status) { events.push_back("end " + std::to_string(status)); }

class CgmExportTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        holed_block();
        events.clear();
    }
    void TearDown() override {
        ZY_CGM_unregister_callbacks(on_begin, on_picture, on_end);
        ViewPartTest::TearDown();
    }
    zy_tag_t sheet(const char* name) { return sheet_support_a3_with_top(part_, name); }
    CGM_metafile_s read(const std::string& file) {
        CGM_metafile_s m;
        std::string why;
        EXPECT_EQ(0, CGM_read_file(file, &m, &why)) << why;
        return m;
    }
    zytest::TempDir out_;
};

}  // namespace

TEST_F(CgmExportTest, DrawingsBecomePicturesNamedByTheirSheets) {
    zy_tag_t s1 = sheet("S1");
    sheet("S2");
    const std::string one = out_.file("one.cgm"), all = out_.file("all.cgm");
    ASSERT_EQ(0, ZY_CGM_export_cgm(s1, nullptr, one.c_str()));
    CGM_metafile_s m = read(one);
    ASSERT_EQ(1u, m.pictures.size());
    EXPECT_EQ("S1", m.pictures[0].list.name);
    EXPECT_DOUBLE_EQ(420, m.pictures[0].list.width);
    EXPECT_DOUBLE_EQ(297, m.pictures[0].list.height);
    EXPECT_FALSE(m.pictures[0].list.items.empty());
    ASSERT_EQ(0, ZY_CGM_export_cgm(NULL_TAG, nullptr, all.c_str()));
    m = read(all);
    ASSERT_EQ(2u, m.pictures.size());
    EXPECT_EQ("S1", m.pictures[0].list.name);
    EXPECT_EQ("S2", m.pictures[1].list.name);
}

TEST_F(CgmExportTest, RefusalsLeaveNoFile) {
    zy_tag_t s1 = sheet("S1");
    const std::string f = out_.file("x.cgm");
    ZY_CGM_export_options_t o;
    ASSERT_EQ(0, ZY_CGM_ask_default_export_options(&o));
    EXPECT_EQ(ZY_CGM_EXPORT_REASON_FILE, o.reason);
    struct Case {
        const char* what;
        int color_mode, width_mode, reason;
    } cases[] = {{"colour mode", 4, 1, 1}, {"width mode", 1, 0, 1}, {"reason", 1, 1, 7}};
    for (const Case& c : cases) {
        ZY_CGM_export_options_t bad = o;
        bad.color_mode = c.color_mode;
        bad.width_mode = c.width_mode;
        bad.reason = static_cast<ZY_CGM_export_reason_t>(c.reason);
        EXPECT_EQ(1130013, ZY_CGM_export_cgm(s1, &bad, f.c_str())) << c.what;
    }
    EXPECT_EQ(1130004, ZY_CGM_export_cgm(part_, nullptr, f.c_str())) << "a part is no drawing";
    EXPECT_EQ(1105049, ZY_CGM_export_cgm(s1, nullptr, ""));
    EXPECT_EQ(1105049, ZY_CGM_export_cgm(s1, nullptr, nullptr));
    EXPECT_EQ(1105049, ZY_CGM_export_cgm(s1, nullptr, "a\nb.cgm"));
    EXPECT_NE(0, ZY_CGM_export_cgm(s1, nullptr, out_.file("none/x.cgm").c_str())) << "a missing folder";
    EXPECT_NE(0, access(f.c_str(), F_OK));
}

TEST_F(CgmExportTest, ARefusedSettingKeepsTheSessionsValue) {
    ZY_CGM_custom_colors_t c, now;
    ASSERT_EQ(0, ZY_CGM_ask_session_custom_colors(&c));
    EXPECT_EQ(1.0, c.rgb[0][0]) << "the paper";
    c.rgb[5][1] = 0.5;
    ASSERT_EQ(0, ZY_CGM_set_session_custom_colors(&c));
    ZY_CGM_custom_colors_t bad = c;
    bad.rgb[7][2] = NAN;
    EXPECT_EQ(1130013, ZY_CGM_set_session_custom_colors(&bad));
    bad.rgb[7][2] = 1.5;
    EXPECT_EQ(1130013, ZY_CGM_set_session_custom_colors(&bad));
    ASSERT_EQ(0, ZY_CGM_ask_session_custom_colors(&now));
    EXPECT_EQ(0.5, now.rgb[5][1]);
    EXPECT_EQ(c.rgb[7][2], now.rgb[7][2]);

    ZY_CGM_custom_widths_t w;
    ASSERT_EQ(0, ZY_CGM_ask_default_custom_widths(&w));
    for (double v : {0.0, -1.0, 30.0, double(NAN)}) {
        ZY_CGM_custom_widths_t b = w;
        b.widths[1] = v;
        EXPECT_EQ(1130013, ZY_CGM_set_session_custom_widths(&b)) << v;
    }
    ZY_CGM_custom_widths_t inches = w;
    inches.units = ZY_CGM_WIDTH_INCH;
    inches.widths[2] = 1.5;  // 38.1 mm
    EXPECT_EQ(1130013, ZY_CGM_set_session_custom_widths(&inches));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CGM_ask_session_custom_widths(nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CGM_set_session_export_options(nullptr));
}

TEST_F(CgmExportTest, CallbacksRunBeforeEachPictureAndAfter) {
    sheet("S1");
    sheet("S2");
    ASSERT_EQ(0, ZY_CGM_register_callbacks(on_begin, on_picture, on_end));
    ASSERT_EQ(0, ZY_CGM_register_callbacks(on_begin, on_picture, on_end));
    ASSERT_EQ(0, ZY_CGM_export_cgm(NULL_TAG, nullptr, out_.file("a.cgm").c_str()));
    EXPECT_EQ((std::vector<std::string>{"begin 2 file", "picture S1", "picture S2", "end 0"}), events);
    events.clear();
    EXPECT_NE(0, ZY_CGM_export_cgm(NULL_TAG, nullptr, out_.file("none/a.cgm").c_str()));
    ASSERT_EQ(3u + 0u + 1u, events.size());
    EXPECT_NE("end 0", events.back()) << "the end hears the failure";
    events.clear();
    ASSERT_EQ(0, ZY_CGM_unregister_callbacks(on_begin, on_picture, on_end));
    ASSERT_EQ(0, ZY_CGM_export_cgm(NULL_TAG, nullptr, out_.file("b.cgm").c_str()));
    EXPECT_TRUE(events.empty());
}

TEST_F(CgmExportTest, ImportMakesAllOrNothing) {
    PLOT_display_list_s p;
    p.name = "S1";
    p.width = 420;
    p.height = 297;
    PLOT_item_s l;
    l.points = {0, 0, 10, 0, 10, 10};
    p.items.push_back(l);
    PLOT_item_s a;
    a.kind = PLOT_item_arc;
    a.center[0] = 5;
    a.radius = 2;
    a.end = 1;
    p.items.push_back(a);
    PLOT_item_s t;
    t.kind = PLOT_item_text;
    t.text = "NOTE";
    t.height = 3.5;
    p.items.push_back(t);
    const std::string good = out_.write("good.cgm", CGM_encode("good", {p}));
    auto made = [&] { return objects_of_type(3).size() + objects_of_type(5).size() + objects_of_type(25).size(); };
    const size_t before = made(), all = OM_ask_part_objects(part_).size();
    // The note refused after the lines and the arc were made.
    HOST_TEST_fail_service("CGMI_import note", 3540003, 1);
    EXPECT_EQ(3540003, ZY_CGM_import_cgm(good.c_str(), nullptr));
    HOST_TEST_clear_faults();
    EXPECT_EQ(all, OM_ask_part_objects(part_).size()) << "nothing of a failed import";
    ZY_CGM_import_options_t o;
    ASSERT_EQ(0, ZY_CGM_init_import_options(&o));
    o.scale = 2;
    ASSERT_EQ(0, ZY_CGM_import_cgm(good.c_str(), &o));
    EXPECT_EQ(before + 4, made()) << "two lines, an arc and a note";
    for (double s : {0.0, -1.0, double(NAN)}) {
        o.scale = s;
        EXPECT_EQ(std::isnan(s) ? 1130013 : 1130015, ZY_CGM_import_cgm(good.c_str(), &o)) << s;
    }
    o.scale = 1;
    o.picture = 2;
    EXPECT_EQ(1130013, ZY_CGM_import_cgm(good.c_str(), &o)) << "no second picture";
    o.picture = 0;
    o.sheet = part_;
    EXPECT_EQ(1130004, ZY_CGM_import_cgm(good.c_str(), &o));
    EXPECT_EQ(CGM_ERR_bad_file, ZY_CGM_import_cgm(out_.write("cut.cgm", CGM_encode("c", {p}).substr(0, 40)).c_str(), nullptr));
}

// A file holding elements the reader does not read: what was read is made
// or drawn, and the caller is told by the warning (the legacy reader by its
// message).
TEST_F(CgmExportTest, ElementsNotReadAreToldToTheCaller) {
    PLOT_display_list_s p;
    p.name = "S1";
    p.width = 420;
    p.height = 297;
    PLOT_item_s l;
    l.points = {0, 0, 10, 0};
    p.items.push_back(l);
    const std::string clean = CGM_encode("m", {p});
    // A GENERALIZED DRAWING PRIMITIVE without parameters before END PICTURE.
    std::string marked = clean;
    ASSERT_EQ(std::string("\x00\xa0\x00\x40", 4), marked.substr(marked.size() - 4));
    marked.insert(marked.size() - 4, std::string("\x41\x40", 2));
    const std::string file = out_.write("marked.cgm", marked), plain = out_.write("clean.cgm", clean);
    auto lines = [&] { return objects_of_type(3).size(); };
    const size_t before = lines();
    EXPECT_EQ(1130029, ZY_CGM_import_cgm(file.c_str(), nullptr));
    EXPECT_EQ(before + 1, lines()) << "what was read is made";
    EXPECT_EQ(0, ZY_CGM_import_cgm(plain.c_str(), nullptr));
    char text[133] = "";
    EXPECT_EQ(0, ZY_get_fail_message(1130029, text));
    EXPECT_STREQ("Elements of the metafile were not read; the log names them.", text);
    EXPECT_EQ(1130029, ZY_PLOT_convert_file(file.c_str(), ZY_PLOT_FORMAT_PDF, out_.file("m.pdf").c_str()));
    EXPECT_TRUE(std::filesystem::file_size(out_.file("m.pdf")) > 0);
    EXPECT_EQ(0, ZY_PLOT_convert_file(plain.c_str(), ZY_PLOT_FORMAT_PDF, out_.file("c.pdf").c_str()));
    char message[ZY_LEGACY_CGM_MESSAGE_SIZE];
    EXPECT_EQ(0, zq6411(file.c_str(), message));
    EXPECT_STREQ("elements not read: GENERALIZED DRAWING PRIMITIVE x1", message);
    EXPECT_EQ(0, zq6411(plain.c_str(), message));
    EXPECT_STREQ("", message);
    // A picture is drawn by a conversion; an import makes no object of it
    // and says so.
    auto pic = std::make_shared<PLOT_picture_s>();
    pic->width = pic->height = 1;
    pic->rgba = {0, 0, 255, 255};
    PLOT_item_s image;
    image.kind = PLOT_item_image;
    image.points = {50, 50, 60, 40, 60, 50};
    image.picture = pic;
    p.items.push_back(image);
    const std::string pictured = out_.write("pictured.cgm", CGM_encode("m", {p}));
    EXPECT_EQ(0, ZY_PLOT_convert_file(pictured.c_str(), ZY_PLOT_FORMAT_PDF, out_.file("p.pdf").c_str()));
    const size_t lines_before = lines();
    EXPECT_EQ(1130029, ZY_CGM_import_cgm(pictured.c_str(), nullptr));
    EXPECT_EQ(lines_before + 1, lines()) << "the line is made";
    EXPECT_EQ(0, zq6411(pictured.c_str(), message));
    EXPECT_STREQ("elements not read: CELL ARRAY x1", message);
}

namespace {

// The sheet files of a metafile: their names' leaves, after checking that
// all lie in one folder of the call's own in `tmp`.
std::vector<std::string> cgm_export_split(const std::string& file, const std::string& tmp, std::string* folder = nullptr) {
    char** names = nullptr;
    int n = -1;
    EXPECT_EQ(0, ZY_DRAW_retrieve_drawing_cgm(file.c_str(), &names, &n));
    std::vector<std::string> out;
    std::string dir;
    for (int i = 0; i < n; ++i) {
        const std::string name = names[i];
        const size_t slash = name.find_last_of('/');
        if (i == 0) dir = name.substr(0, slash);
        EXPECT_EQ(dir, name.substr(0, slash)) << "one folder for the call's sheets";
        out.push_back(name.substr(slash + 1));
    }
    ZY_free_string_array(n, names);
    if (n > 0) {
        EXPECT_EQ(tmp + "/cgm-sheets-", dir.substr(0, tmp.size() + 12)) << dir;
        struct stat st {};
        EXPECT_EQ(0, lstat(dir.c_str(), &st));
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(0700u, st.st_mode & 0777u) << "a folder of the caller's alone";
    }
    if (folder) *folder = dir;
    return out;
}

}  // namespace

TEST_F(CgmExportTest, SheetFilesAreSafeLeavesMadeNew) {
    zytest::TempDir tmp;
    HOST_TEST_setenv("VRAX_TMP_DIR", tmp.path().c_str());
    std::string folder;
    auto split = [&](const std::string& file) { return cgm_export_split(file, tmp.path(), &folder); };
    PLOT_display_list_s p;
    p.width = 420;
    p.height = 297;
    std::vector<PLOT_display_list_s> pics;
    for (const char* name : {"S1", "S2"}) {
        p.name = name;
        pics.push_back(p);
    }
    const std::string plan = out_.write("plan.cgm", CGM_encode("plan", pics));
    EXPECT_EQ((std::vector<std::string>{"plan-S1.cgm", "plan-S2.cgm"}), split(plan));
    CGM_metafile_s m = read(folder + "/plan-S2.cgm");
    ASSERT_EQ(1u, m.pictures.size());
    EXPECT_EQ("S2", m.pictures[0].list.name);

    // Hostile names from the file; a name twice and a link in the way.
    pics.clear();
    for (const char* name : {"../x", "a/b", ".", "", "T", "T", "L", "\x01long/" "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}) {
        p.name = name;
        pics.push_back(p);
    }
    const std::string target = out_.write("target.txt", "keep");
    ASSERT_EQ(0, symlink(target.c_str(), tmp.file("evil-L.cgm").c_str()));
    const std::string evil = out_.write("evil.cgm", CGM_encode("evil", pics));
    const std::vector<std::string> names = split(evil);
    const std::string longest = "_long_" + std::string(58, 'a');
    EXPECT_EQ((std::vector<std::string>{"evil-_._x.cgm", "evil-a_b.cgm", "evil-_.cgm", "evil-sheet4.cgm", "evil-T.cgm",
                                        "evil-T-2.cgm", "evil-L.cgm", "evil-" + longest + ".cgm"}),
              names);
    EXPECT_EQ("keep", zytest::TempDir::read(target)) << "a link is never written through";
    EXPECT_EQ("T", read(folder + "/evil-T.cgm").pictures.at(0).list.name);
    EXPECT_EQ("T", read(folder + "/evil-T-2.cgm").pictures.at(0).list.name) << "a name twice: a file each";
    EXPECT_NE(0, access(out_.file("x").c_str(), F_OK));

    // No sheets: nothing, an empty array.
    const std::string empty = out_.write("empty.cgm", CGM_encode("empty", {}));
    EXPECT_TRUE(split(empty).empty());
    // A write that fails leaves its name without a file.
    HOST_TEST_fail_service("CGM_split_file write", 1, 1);
    const std::string solo = out_.write("solo.cgm", CGM_encode("solo", {pics[4]}));
    EXPECT_EQ((std::vector<std::string>{"solo-T.cgm"}), split(solo));
    EXPECT_NE(0, access((folder + "/solo-T.cgm").c_str(), F_OK));
    HOST_TEST_clear_faults();

    // Bad input: the reader's code, a missing folder the file layer's.
    char** names2 = nullptr;
    int n = 5;
    EXPECT_EQ(CGM_ERR_bad_file, ZY_DRAW_retrieve_drawing_cgm(out_.write("cut.cgm", std::string("\x00\x20", 2)).c_str(), &names2, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(1105049, ZY_DRAW_retrieve_drawing_cgm("", &names2, &n));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DRAW_retrieve_drawing_cgm(plan.c_str(), nullptr, &n));
    HOST_TEST_setenv("VRAX_TMP_DIR", out_.file("none").c_str());
    EXPECT_EQ(1020010, ZY_DRAW_retrieve_drawing_cgm(plan.c_str(), &names2, &n));
    HOST_TEST_setenv("VRAX_TMP_DIR", nullptr);
}

// A second split of a metafile of the same name, and a file planted under
// the name a split would take, never stand for the sheets of the metafile
// split now: each call hands back files it wrote, holding its pictures.
TEST_F(CgmExportTest, SheetFilesAreTheCallsOwn) {
    zytest::TempDir tmp;
    HOST_TEST_setenv("VRAX_TMP_DIR", tmp.path().c_str());
    PLOT_display_list_s p;
    p.name = "SHEET1";
    p.width = 420;
    p.height = 297;
    PLOT_item_s line;
    line.points = {10, 10, 60, 10};
    p.items.push_back(line);
    zytest::TempDir other;
    const std::string first = out_.write("plan.cgm", CGM_encode("plan", {p}));
    p.items.push_back(line);
    const std::string second = other.write("plan.cgm", CGM_encode("plan", {p}));
    // Planted where the sheet's name would be in the temporary folder.
    tmp.write("plan-SHEET1.cgm", "planted");
    for (const auto& [file, lines] : {std::pair{first, 1u}, std::pair{second, 2u}, std::pair{first, 1u}}) {
        char** names = nullptr;
        int n = 0;
        ASSERT_EQ(0, ZY_DRAW_retrieve_drawing_cgm(file.c_str(), &names, &n));
        ASSERT_EQ(1, n);
        const std::string name = names[0];
        ZY_free_string_array(n, names);
        EXPECT_NE(tmp.file("plan-SHEET1.cgm"), name);
        EXPECT_EQ(zytest::TempDir::read(file).size(), zytest::TempDir::read(name).size()) << name;
        EXPECT_EQ(lines, read(name).pictures.at(0).list.items.size()) << name;
    }
    EXPECT_EQ("planted", zytest::TempDir::read(tmp.file("plan-SHEET1.cgm")));
    HOST_TEST_setenv("VRAX_TMP_DIR", nullptr);
}

// What a metafile may make is bounded, not only its bytes: a file of more
// pictures than a split writes sheets, or more elements than a plot
// draws, is refused by the reader; one whose polyline would make more
// lines than an import makes is refused by the import, nothing made.
TEST_F(CgmExportTest, WhatAFileMakesIsBounded) {
    zytest::TempDir tmp;
    HOST_TEST_setenv("VRAX_TMP_DIR", tmp.path().c_str());
    PLOT_display_list_s p;
    p.width = 420;
    p.height = 297;
    PLOT_item_s line;
    line.points = {10, 10, 60, 10};
    p.items.push_back(line);
    std::vector<PLOT_display_list_s> pics(CGM_max_pictures + 1, p);
    PLOT_display_list_s many = p;
    many.items.assign(CGM_max_items + 1, line);
    PLOT_display_list_s long_line = p;
    long_line.items[0].points.clear();
    for (size_t i = 0; i <= CGMI_max_objects + 1; ++i) {
        long_line.items[0].points.push_back(10 + (i % 2) * 50.0);
        long_line.items[0].points.push_back(10 + (i % 1000) * 0.2);
    }
    // A descriptor of 20,000 bytes (an element the reader skips) before
    // 1,000 pictures: their sheet files would repeat it to 20 MB.
    std::vector<PLOT_display_list_s> thousand(CGM_max_pictures, p);
    std::string repeated = CGM_encode("rep", thousand);
    {
        CGM_metafile_s m;
        std::string why;
        ASSERT_EQ(0, CGM_decode(repeated, &m, &why)) << why;
        repeated.insert(m.descriptor_begin, std::string("\x10\x5f\x4e\x20", 4) + std::string(20000, 'd'));
        ASSERT_EQ(0, CGM_decode(repeated, &m, &why)) << why;
        ASSERT_EQ(CGM_max_pictures, m.pictures.size());
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"pictures", CGM_encode("pics", pics)},
        {"a descriptor repeated in every sheet file", repeated},
        {"elements", CGM_encode("many", {many})},
        {"lines of one polyline", CGM_encode("long", {long_line})},
    };
    const size_t before = OM_ask_part_objects(part_).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = out_.write("big.cgm", c.bytes);
        if (c.what[0] == 'e') {  // a read of this many elements is slow: once
            EXPECT_EQ(1130019, ZY_PLOT_convert_file(file.c_str(), ZY_PLOT_FORMAT_CGM, out_.file("x.cgm").c_str()));
            continue;
        }
        char** names = nullptr;
        int n = 7;
        if (c.what[0] == 'a') {  // read, plotted and imported; only its split refused
            EXPECT_EQ(CGM_ERR_bad_file, ZY_DRAW_retrieve_drawing_cgm(file.c_str(), &names, &n));
            EXPECT_EQ(0, n);
            continue;
        }
        EXPECT_EQ(CGM_ERR_bad_file, ZY_CGM_import_cgm(file.c_str(), nullptr));
        EXPECT_EQ(before, OM_ask_part_objects(part_).size());
        if (c.what[0] == 'l') continue;  // one picture of a polyline: plotted and split
        EXPECT_EQ(CGM_ERR_bad_file, ZY_DRAW_retrieve_drawing_cgm(file.c_str(), &names, &n));
        EXPECT_EQ(0, n);
        EXPECT_EQ(1130019, ZY_PLOT_convert_file(file.c_str(), ZY_PLOT_FORMAT_CGM, out_.file("x.cgm").c_str()));
    }
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "no sheet folder or file left";
    HOST_TEST_setenv("VRAX_TMP_DIR", nullptr);
}

}  // namespace zyt_cgm_export_test
