// Symbol fonts and symbol-font files: a file made, a symbol defined from
// two lines and placed flipped, read back (anchor, orientation point,
// mirror and flip); 600 objects define from 512; the listing; damaged,
// foreign, newer and hostile files refused with the current file kept; the
// customer and shipped files; a placed symbol following its point, undone
// and reopened; embedded symbols; the size settings; a cycle of type 194.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "at_once.h"
#include "host/annot/annot.h"
#include "host/motion/motion.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "temp_dir.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_drf_info.h"
#include "zy_drf_symbol.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_drf_symbol_font_test {

namespace {

constexpr int kFile = 1175085;
constexpr int kNoCurrent = 1175086;

std::string current_file() {
    char name[ZY_DRF_SBF_FILE_NAME_SIZE];
    std::memset(name, 'x', sizeof name);
    const int rc = ZY_DRF_ask_sbf_file(name);
    return rc == 0 ? std::string(name) : "<" + std::to_string(rc) + ">";
}

// Runs SQL on a file directly.
void sql(const std::string& file, const char* text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, text, nullptr, nullptr, nullptr)) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SymbolFontTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
        file_ = path("mine.sbf");
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "every block handed out came back";
        NewPartTest::TearDown();
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t point(double x, double y, double z = 0) {
        double xyz[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    }
    // A file of one symbol "TEE": a bar from (0, 0) to (10, 0) and a stem
    // from (5, 0) to (5, 10); the anchor at (0, 0), orientation point
    // (10, 0).
    void make_tee() {
        ASSERT_EQ(0, ZY_DRF_create_sbf_file(const_cast<char*>(file_.c_str())));
        zy_tag_t objs[2] = {seg(0, 0, 10, 0), seg(5, 0, 5, 10)};
        double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
        ASSERT_EQ(0, ZY_DRF_create_symbol_font(const_cast<char*>("TEE"), 2.0, a, b, 2, objs));
    }
    zy_tag_t place(const char* name, zy_tag_t anchor, double angle, double len, double height, bool flip,
                   bool mirror, int* rc = nullptr) {
        ZY_DRF_symbol_create_data_s d;
        EXPECT_EQ(0, ZY_DRF_init_symbol_create_data(&d));
        std::snprintf(d.symbol_name, sizeof d.symbol_name, "%s", name);
        d.angle = angle;
        d.size_values[0] = len;
        d.size_values[1] = height;
        d.anchor = anchor;
        zy_tag_t s = NULL_TAG;
        const int r = ZY_DRF_place_symbol(&d, flip, mirror, &s);
        if (rc)
            *rc = r;
        else
            EXPECT_EQ(0, r);
        return s;
    }
    // The file's symbols by name, with their records.
    std::vector<std::pair<std::string, ZY_DRF_sbf_symbol_s>> list(const std::string& file, int* rc = nullptr) {
        char** names = nullptr;
        ZY_DRF_sbf_symbol_s* recs = nullptr;
        int n = -1;
        const int r = ZY_DRF_ask_symbol_data_from_name(const_cast<char*>(file.c_str()), &names, &n, &recs);
        if (rc) *rc = r;
        std::vector<std::pair<std::string, ZY_DRF_sbf_symbol_s>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(names[i], recs[i]);
        if (n > 0) ZY_free_string_array(n, names);
        ZY_free(recs);
        return out;
    }
    long start_blocks_ = 0;
    std::string file_;
};

TEST_F(SymbolFontTest, NoCurrentFileAtTheStart) {
    char name[ZY_DRF_SBF_FILE_NAME_SIZE] = "junk";
    EXPECT_EQ(kNoCurrent, ZY_DRF_ask_sbf_file(name));
    EXPECT_STREQ("", name);
    zy_tag_t objs[1] = {seg(0, 0, 1, 1)};
    double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
    EXPECT_EQ(kNoCurrent, ZY_DRF_create_symbol_font(const_cast<char*>("A"), 1, a, b, 1, objs));
    EXPECT_EQ(kNoCurrent, [&] {
        int rc = 0;
        place("A", point(0, 0), 0, 1, 1, false, false, &rc);
        return rc;
    }());
}

TEST_F(SymbolFontTest, TheLongestNameComesBackWholeInTheStatedBuffer) {
    const std::string dir = path("");
    ASSERT_LT(dir.size(), 200u);
    const std::string name = dir + std::string(251 - dir.size(), 'n');
    ASSERT_EQ(0, ZY_DRF_create_sbf_file(const_cast<char*>(name.c_str())));
    std::vector<char> buf(ZY_DRF_SBF_FILE_NAME_SIZE + 8, '#');
    ASSERT_EQ(0, ZY_DRF_ask_sbf_file(buf.data()));
    EXPECT_EQ(name, std::string(buf.data()));
    EXPECT_EQ('#', buf[252]) << "nothing written past the terminator";
    const std::string longer = name + "x";
    EXPECT_EQ(kFile, ZY_DRF_set_specified_sbf_file(const_cast<char*>(longer.c_str())));
    EXPECT_EQ(name, current_file());
}

TEST_F(SymbolFontTest, DefinesFromTwoLinesAndPlacesFlipped) {
    make_tee();
    EXPECT_EQ(file_, current_file());
    auto symbols = list(file_);
    ASSERT_EQ(1u, symbols.size());
    EXPECT_EQ("TEE", symbols[0].first);
    const ZY_DRF_sbf_symbol_s& r = symbols[0].second;
    EXPECT_EQ(0, r.kind_1);  // the anchor at the grid's corner
    EXPECT_EQ(0, r.kind_2);
    EXPECT_DOUBLE_EQ(2.0, r.value_1);
    EXPECT_NEAR(127.0, r.value_2, 1e-9);  // the orientation point across the grid
    EXPECT_NEAR(10.0 / 127, r.value_3, 1e-12);
    EXPECT_EQ(4, r.kind_3);  // two lines: a move and a draw each

    const zy_tag_t anchor = point(20, 30, 5);
    const zy_tag_t s = place("TEE", anchor, 90, 8, 4, true, false);
    ASSERT_NE(NULL_TAG, s);
    ZY_DRF_symbol_data_s d;
    ASSERT_EQ(0, ZY_DRF_ask_symbol_data(s, &d));
    EXPECT_NEAR(20, d.anchor_point[0], 1e-12);
    EXPECT_NEAR(30, d.anchor_point[1], 1e-12);
    EXPECT_NEAR(5, d.anchor_point[2], 1e-12);
    EXPECT_NEAR(20, d.orientation_point[0], 1e-9);  // 8 along 90 degrees
    EXPECT_NEAR(38, d.orientation_point[1], 1e-9);
    EXPECT_NEAR(5, d.orientation_point[2], 1e-12);
    EXPECT_NEAR(90, d.angle, 1e-12);
    EXPECT_EQ(8, d.size_values[0]);
    EXPECT_EQ(4, d.size_values[1]);
    EXPECT_NE(0, d.symbol_id);
    zy_logical_t mirror = 1, flip = 0, is_sbf = 0;
    ASSERT_EQ(0, ZY_DRF_ask_symbol_mirror_and_flip(s, &mirror, &flip));
    EXPECT_FALSE(mirror);
    EXPECT_TRUE(flip);
    ASSERT_EQ(0, ZY_DRF_is_sbf_symbol(s, &is_sbf));
    EXPECT_TRUE(is_sbf);
    // Drawn: the bar runs up the y axis from the anchor; flipped, the stem
    // points to -x (turned by 90 degrees from -y).
    const auto& lines = ANN_ask_line_blocks(s);
    ASSERT_EQ(2u, lines.size());
    EXPECT_NEAR(20, lines[0].segment[3], 1e-9);
    EXPECT_NEAR(38, lines[0].segment[4], 1e-9);
    EXPECT_NEAR(30 + 8 * 64.0 / 127, lines[1].segment[1], 1e-9);
    EXPECT_NEAR(24, lines[1].segment[3], 1e-9);
    ZY_DRF_uds_size_s size;
    ASSERT_EQ(0, ZY_DRF_ask_uds_object_size(s, &size));
    EXPECT_EQ(0, size.size_type);
    EXPECT_EQ(8, size.value_1);
    EXPECT_EQ(4, size.value_2);
}

// A symbol is drawn at the length and height it is placed with, whatever
// its own proportions; placed by scale it keeps them (times the aspect
// ratio).  Each symbol a frame from its anchor at its lower left corner.
TEST_F(SymbolFontTest, DrawnAtThePlacedLengthAndHeight) {
    struct Case {
        const char* name;
        double width, height;  // as defined
        int size_type;         // -1: sizes given at the placement
        double size[2];
        double drawn[2];  // the extent of its strokes
    } cases[] = {
        {"WIDE", 25.4, 12.8, -1, {20, 10}, {20, 10}},
        {"WIDE", 25.4, 12.8, -1, {30, 30}, {30, 30}},
        {"TALL", 10, 12.7, -1, {10, 12.7}, {10, 12.7}},
        {"TALL", 10, 12.7, -1, {5, 25.4}, {5, 25.4}},
        {"WIDE", 25.4, 12.8, 0, {40, 5}, {40, 5}},
        {"WIDE", 25.4, 12.8, 1, {2, 1}, {50.8, 25.6}},
        {"WIDE", 25.4, 12.8, 1, {1, 0.5}, {25.4, 6.4}},
        {"TALL", 10, 12.7, 1, {1, 2}, {10, 25.4}},
    };
    ASSERT_EQ(0, ZY_DRF_create_sbf_file(const_cast<char*>(file_.c_str())));
    // Of 127 by 64 and 100 by 127 steps of the grid.
    for (const Case& c : {cases[0], cases[2]}) {
        const char* name = c.name;
        const double w = c.width, h = c.height;
        zy_tag_t objs[4] = {seg(0, 0, w, 0), seg(w, 0, w, h), seg(w, h, 0, h), seg(0, h, 0, 0)};
        double a[3] = {0, 0, 0}, b[3] = {w, 0, 0};
        ASSERT_EQ(0, ZY_DRF_create_symbol_font(const_cast<char*>(name), 1.0, a, b, 4, objs));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " placed " + std::to_string(c.size[0]) + " by " +
                     std::to_string(c.size[1]) + ", size type " + std::to_string(c.size_type));
        if (c.size_type >= 0) {
            ZY_DRF_uds_size_s setting = {c.size_type, c.size[0], c.size[1]};
            ASSERT_EQ(0, ZY_DRF_set_uds_size(&setting));
        }
        const double given[2] = {c.size_type < 0 ? c.size[0] : 0, c.size_type < 0 ? c.size[1] : 0};
        const zy_tag_t s = place(c.name, point(100, 50), 0, given[0], given[1], false, false);
        ASSERT_NE(NULL_TAG, s);
        double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
        for (const auto& l : ANN_ask_line_blocks(s))
            for (int e = 0; e < 2; ++e)
                for (int k = 0; k < 2; ++k) {
                    lo[k] = std::min(lo[k], l.segment[3 * e + k]);
                    hi[k] = std::max(hi[k], l.segment[3 * e + k]);
                }
        EXPECT_NEAR(100, lo[0], 1e-9);
        EXPECT_NEAR(50, lo[1], 1e-9);
        EXPECT_NEAR(c.drawn[0], hi[0] - lo[0], 1e-9);
        EXPECT_NEAR(c.drawn[1], hi[1] - lo[1], 1e-9);
        ZY_DRF_symbol_data_s d;
        ASSERT_EQ(0, ZY_DRF_ask_symbol_data(s, &d));
        EXPECT_NEAR(c.drawn[0], d.size_values[0], 1e-9);
        EXPECT_NEAR(c.drawn[1], d.size_values[1], 1e-9);
    }
}

TEST_F(SymbolFontTest, MirrorAndFlipBitsAsPlaced) {
    make_tee();
    const struct {
        bool flip, mirror;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        const zy_tag_t s = place("TEE", point(0, 0), 0, 1, 1, c.flip, c.mirror);
        zy_logical_t mirror = 7, flip = 7;
        ASSERT_EQ(0, ZY_DRF_ask_symbol_mirror_and_flip(s, &mirror, &flip));
        EXPECT_EQ(c.mirror, mirror != 0);
        EXPECT_EQ(c.flip, flip != 0);
    }
}

TEST_F(SymbolFontTest, DefinitionRefusalsLeaveTheFile) {
    make_tee();
    zy_tag_t line = seg(0, 0, 1, 1);
    zy_tag_t pt = point(0, 0);
    double a[3] = {1, 0, 0}, up[3] = {1, 5, 0}, b[3] = {4, 0, 0}, nan3[3] = {NAN, 0, 0};
    zy_tag_t good[1] = {line}, with_point[2] = {line, pt}, with_null[2] = {line, NULL_TAG};
    const struct {
        const char* name;
        double* a;
        double* b;
        int n;
        zy_tag_t* objs;
        int want;
    } cases[] = {
        {"NEW", a, up, 1, good, 1175088},        // the points differ in y only
        {"TEE", a, b, 1, good, 1175083},         // in the file already
        {"NO GOOD", a, b, 1, good, 1175082},     // a blank
        {"SIXTEENCHARSLONG", a, b, 1, good, 1175082},
        {"", a, b, 1, good, 1175082},
        {"NEW", a, b, 0, good, 1175090},
        {"NEW", a, b, 2, with_point, 1175090},   // a point has no curve
        {"NEW", a, b, 2, with_null, 1175090},
        {"NEW", nan3, b, 1, good, 1105006},  // the third argument
        {"NEW", a, b, 1, nullptr, 1105014},  // the sixth
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.want, ZY_DRF_create_symbol_font(const_cast<char*>(c.name), 1, c.a, c.b, c.n, c.objs)) << c.name;
    EXPECT_EQ(1u, list(file_).size());
    EXPECT_EQ(file_, current_file());
}

TEST_F(SymbolFontTest, SixHundredObjectsDefineFromTheFirst512) {
    ASSERT_EQ(0, ZY_DRF_create_sbf_file(const_cast<char*>(file_.c_str())));
    std::vector<zy_tag_t> objs;
    for (int i = 0; i < 600; ++i) objs.push_back(seg(i, 0, i, i < 512 ? 10 : 1000));
    double a[3] = {0, 0, 0}, b[3] = {600, 0, 0};
    ASSERT_EQ(0, ZY_DRF_create_symbol_font(const_cast<char*>("MANY"), -3, a, b, 600, objs.data()));
    auto symbols = list(file_);
    ASSERT_EQ(1u, symbols.size());
    EXPECT_EQ(1024, symbols[0].second.kind_3);
    EXPECT_DOUBLE_EQ(1.0, symbols[0].second.value_1);  // a negative factor becomes 1
    // The lines beyond the 512th (1000 high) took no part in the grid.
    EXPECT_NEAR(600.0 / 127, symbols[0].second.value_3, 1e-9);
}

TEST_F(SymbolFontTest, ListsSymbolsInNameOrder) {
    ASSERT_EQ(0, ZY_DRF_create_sbf_file(const_cast<char*>(file_.c_str())));
    int rc = 0;
    EXPECT_TRUE(list(file_, &rc).empty());
    EXPECT_EQ(1, rc);  // nothing to list
    zy_tag_t objs[1] = {seg(0, 0, 3, 3)};
    double a[3] = {0, 0, 0}, b[3] = {3, 0, 0};
    for (const char* n : {"ZED", "ALPHA", "mid_1"})
        ASSERT_EQ(0, ZY_DRF_create_symbol_font(const_cast<char*>(n), 1, a, b, 1, objs));
    auto symbols = list(file_, &rc);
    EXPECT_EQ(0, rc);
    ASSERT_EQ(3u, symbols.size());
    EXPECT_EQ("ALPHA", symbols[0].first);
    EXPECT_EQ("ZED", symbols[1].first);
    EXPECT_EQ("mid_1", symbols[2].first);
    EXPECT_EQ(kFile, [&] {
        list(path("none.sbf"), &rc);
        return rc;
    }());
}

// Three programs defining symbols in one file at once: every symbol a
// program was told of is in the file.
TEST_F(SymbolFontTest, SymbolsDefinedByProgramsAtOnceAreAllKept) {
    ASSERT_EQ(0, ZY_DRF_create_sbf_file(const_cast<char*>(file_.c_str())));
    zy_tag_t objs[1] = {seg(0, 0, 3, 3)};
    const int programs = 3, each = 15;
    const std::vector<int> codes = at_once::run(programs, [&](int k) {
        double a[3] = {0, 0, 0}, b[3] = {3, 0, 0};
        for (int i = 0; i < each; ++i) {
            const std::string name = std::string(1, char('P' + k)) + std::to_string(i);
            if (ZY_DRF_create_symbol_font(const_cast<char*>(name.c_str()), 1, a, b, 1, objs) != 0) return 1;
        }
        return 0;
    });
    for (int code : codes) EXPECT_EQ(0, code);
    int rc = 0;
    EXPECT_EQ(size_t(programs * each), list(file_, &rc).size());
    EXPECT_EQ(0, rc);
}

// Files the layer must refuse: each leaves the current file as it was.
TEST_F(SymbolFontTest, ForeignNewerDamagedAndHostileFilesRefused) {
    make_tee();
    auto copy = [&](const std::string& name) {
        std::ifstream in(file_, std::ios::binary);
        std::ofstream(path(name), std::ios::binary) << in.rdbuf();
        return path(name);
    };
    std::vector<std::string> bad;
    std::ofstream(path("garbage.sbf")) << "not a symbol font at all";
    bad.push_back(path("garbage.sbf"));
    {
        std::ifstream in(file_, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(path("cut.sbf"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        bad.push_back(path("cut.sbf"));
    }
    const char* edits[] = {
        "PRAGMA application_id = 7",                                       // foreign
        "UPDATE identity SET version = 2",                                 // newer
        "UPDATE identity SET format = 'other'",
        "DELETE FROM identity",
        "INSERT INTO identity VALUES ('zyhost symbol font', 1)",          // two identities
        "UPDATE symbol SET anchor_x = 300",
        "UPDATE symbol SET anchor_y = -1",
        "UPDATE symbol SET length = 0",
        "UPDATE symbol SET unit = -1",
        "UPDATE symbol SET factor = 'x'",
        "UPDATE symbol SET name = 'A B'",
        "UPDATE symbol SET strokes = x'010203'",                           // half a word
        "UPDATE symbol SET strokes = x'0040'",                             // bit 14
        "UPDATE symbol SET strokes = zeroblob(8194)",                     // more than 4096 words
        "DROP TABLE symbol; CREATE TABLE symbol (name TEXT)",
        "ALTER TABLE symbol RENAME TO s2; CREATE VIEW symbol AS SELECT * FROM s2",
        "CREATE TRIGGER t AFTER INSERT ON symbol BEGIN DELETE FROM symbol; END",
    };
    int i = 0;
    for (const char* e : edits) {
        const std::string f = copy("edit" + std::to_string(i++) + ".sbf");
        sql(f, e);
        bad.push_back(f);
    }
    bad.push_back(path(""));  // a directory
    for (const std::string& f : bad) {
        EXPECT_EQ(kFile, ZY_DRF_set_specified_sbf_file(const_cast<char*>(f.c_str()))) << f;
        EXPECT_EQ(file_, current_file()) << f;
        int rc = 0;
        EXPECT_TRUE(list(f, &rc).empty()) << f;
        EXPECT_EQ(kFile, rc) << f;
        // A file of another kind is never replaced.
        EXPECT_EQ(kFile, ZY_DRF_create_sbf_file(const_cast<char*>(f.c_str()))) << f;
    }
    EXPECT_EQ(file_, current_file());
    // Names past 251 characters.
    std::string longname = "/" + std::string(251, 'a');
    EXPECT_EQ(kFile, ZY_DRF_set_specified_sbf_file(const_cast<char*>(longname.c_str())));
    EXPECT_EQ(kFile, ZY_DRF_create_sbf_file(const_cast<char*>(longname.c_str())));
    EXPECT_EQ(file_, current_file());
}

TEST_F(SymbolFontTest, ShippedAndCustomerFilesResolveInTheDataFolders) {
    ASSERT_EQ(0, ZY_DRF_set_qvdefault_sbf_file());
    EXPECT_EQ("qv_default.sbf", current_file());
    auto shipped = list("qv_default.sbf");
    ASSERT_EQ(4u, shipped.size());
    EXPECT_EQ("CIRCLE", shipped[0].first);
    // The shipped folder is never written.
    zy_tag_t objs[1] = {seg(0, 0, 3, 3)};
    double a[3] = {0, 0, 0}, b[3] = {3, 0, 0};
    EXPECT_EQ(kFile, ZY_DRF_create_symbol_font(const_cast<char*>("NEW"), 1, a, b, 1, objs));
    EXPECT_EQ(4u, list("qv_default.sbf").size());
    // A placement from it.
    const zy_tag_t s = place("SQUARE", point(1, 2), 0, 10, 10, false, false);
    EXPECT_EQ(4u, ANN_ask_line_blocks(s).size());

    // A folder of the program's: bare names are made and found there only.
    zytest::TempDir data("sbfdata");
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", data.path().c_str());
    EXPECT_EQ(kFile, ZY_DRF_set_qvdefault_sbf_file());  // not in that folder
    ASSERT_EQ(0, ZY_DRF_create_sbf_file(const_cast<char*>("shop.sbf")));
    struct stat st;
    EXPECT_EQ(0, ::stat(data.file("shop.sbf").c_str(), &st));
    EXPECT_EQ(0, ZY_DRF_create_symbol_font(const_cast<char*>("NEW"), 1, a, b, 1, objs));
    EXPECT_EQ(1u, list("shop.sbf").size());
    EXPECT_EQ(kFile, ZY_DRF_set_specified_sbf_file(const_cast<char*>("../mine.sbf")));
    std::ofstream(data.file("defaults.txt")) << "Drafting_SymbolFontFile: shop.sbf\n";
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", data.file("defaults.txt").c_str());
    ASSERT_EQ(0, ZY_DRF_set_qvdefault_sbf_file() == kFile ? ZY_DRF_set_customer_sbf_file() : -1);
    EXPECT_EQ("shop.sbf", current_file());
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", nullptr);
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", nullptr);
}

TEST_F(SymbolFontTest, PlacementRefusals) {
    make_tee();
    const zy_tag_t line = seg(0, 0, 1, 0);
    int rc = 0;
    place("TEE", line, 0, 1, 1, false, false, &rc);
    EXPECT_EQ(1175087, rc);
    place("TEE", NULL_TAG, 0, 1, 1, false, false, &rc);
    EXPECT_EQ(1175087, rc);
    place("T E", point(0, 0), 0, 1, 1, false, false, &rc);
    EXPECT_EQ(1175082, rc);
    place("NOPE", point(0, 0), 0, 1, 1, false, false, &rc);
    EXPECT_EQ(1175084, rc);
    place("TEE", point(0, 0), NAN, 1, 1, false, false, &rc);
    EXPECT_EQ(1105004, rc);
    place("TEE", point(0, 0), 0, 1, 0, false, false, &rc);
    EXPECT_EQ(1105004, rc);
    zy_tag_t s = 99;
    EXPECT_EQ(1105004, ZY_DRF_place_symbol(nullptr, false, false, &s));
    EXPECT_EQ(NULL_TAG, s);
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, 25, &found));
    EXPECT_EQ(NULL_TAG, found) << "no symbol left by a refusal";
}

TEST_F(SymbolFontTest, PlacedSymbolFollowsItsPointThroughUndoAndReopen) {
    make_tee();
    const zy_tag_t anchor = point(1, 1);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    const zy_tag_t s = place("TEE", anchor, 30, 6, 6, false, true);
    double moved[3] = {4, 5, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(anchor, moved));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_DRF_symbol_data_s d;
    ASSERT_EQ(0, ZY_DRF_ask_symbol_data(s, &d));
    EXPECT_NEAR(4, d.anchor_point[0], 1e-12);
    EXPECT_NEAR(5, d.anchor_point[1], 1e-12);
    EXPECT_NEAR(4 + 6 * std::cos(M_PI / 6), d.orientation_point[0], 1e-9);
    EXPECT_NEAR(4, ANN_ask_line_blocks(s)[0].segment[0], 1e-9) << "drawn again at the point";
    const int id = d.symbol_id;

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, 25, &again));
    ASSERT_NE(NULL_TAG, again);
    ASSERT_EQ(0, ZY_DRF_ask_symbol_data(again, &d));
    EXPECT_NEAR(4, d.anchor_point[0], 1e-12);
    EXPECT_EQ(id, d.symbol_id);
    zy_logical_t mirror = 0, flip = 1;
    ASSERT_EQ(0, ZY_DRF_ask_symbol_mirror_and_flip(again, &mirror, &flip));
    EXPECT_TRUE(mirror);
    EXPECT_FALSE(flip);
    // The file may go: the part keeps the strokes.
    ASSERT_EQ(0, std::remove(file_.c_str()));
    ASSERT_EQ(0, ZY_DRF_ask_symbol_data(again, &d));
    EXPECT_EQ(2u, ANN_ask_line_blocks(again).size());
}

TEST_F(SymbolFontTest, UndoRemovesThePlacement) {
    make_tee();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    place("TEE", point(1, 1), 0, 1, 1, false, false);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    for (int type : {25, 194}) {
        zy_tag_t t = NULL_TAG;
        ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, type, &t));
        EXPECT_EQ(NULL_TAG, t) << type;
    }
}

TEST_F(SymbolFontTest, TypeCycleFindsSymbolFontsOnly) {
    EXPECT_NE(194, KMC_measure_type);
    make_tee();
    place("TEE", point(0, 0), 0, 1, 1, false, false);
    place("TEE", point(2, 0), 0, 1, 1, false, false);  // one font for both
    std::vector<zy_tag_t> found;
    zy_tag_t t = NULL_TAG;
    while (ZY_OBJ_cycle_objs_in_part(part_, 194, &t) == 0 && t != NULL_TAG) found.push_back(t);
    ASSERT_EQ(1u, found.size());
    char name[16];
    int n = 0;
    ZY_DRF_symbol_stroke_s* strokes = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_embedded_uds_font_info(found[0], name, &n, &strokes));
    EXPECT_STREQ("TEE", name);
    EXPECT_EQ(4, n);
    EXPECT_EQ(0, strokes[0].flag);
    EXPECT_EQ(1, strokes[1].flag);
    EXPECT_EQ(127, strokes[1].x);
    ZY_free(strokes);
}

TEST_F(SymbolFontTest, EmbedsSymbolsInLineRecords) {
    make_tee();
    const zy_tag_t host = place("TEE", point(0, 0), 0, 10, 10, false, false);
    ZY_DRF_symbol_create_data_s d;
    ASSERT_EQ(0, ZY_DRF_init_symbol_create_data(&d));
    std::snprintf(d.symbol_name, sizeof d.symbol_name, "TEE");
    d.anchor = point(5, 1);
    ASSERT_EQ(0, ZY_DRF_add_symbol_to_object(&d, host));
    ASSERT_EQ(0, ZY_DRF_add_symbol_to_object(&d, host));
    int ids[512];
    int n = 0;
    ASSERT_EQ(0, ZY_DRF_ask_symbols_used(host, &n, ids));
    ASSERT_EQ(2, n);
    ZY_DRF_symbol_data_s sd;
    ASSERT_EQ(0, ZY_DRF_ask_symbol_data(host, &sd));
    EXPECT_EQ(sd.symbol_id, ids[0]);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, 25, &again));
    ASSERT_EQ(0, ZY_DRF_ask_symbols_used(again, &n, ids));
    EXPECT_EQ(2, n);
    // A note has no line or arc record to take one; a point is no drafting object.
    ASSERT_EQ(0, ZY_DRF_set_specified_sbf_file(const_cast<char*>(file_.c_str())));
    char* text[1] = {const_cast<char*>("NOTE")};
    double origin[3] = {0, 0, 0};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, text, origin, 0, &note));
    d.anchor = point(0, 0);
    EXPECT_EQ(1175092, ZY_DRF_add_symbol_to_object(&d, note));
    EXPECT_EQ(1175091, ZY_DRF_add_symbol_to_object(&d, d.anchor));
    EXPECT_EQ(1175008, ZY_DRF_add_symbol_to_object(&d, NULL_TAG));
    ASSERT_EQ(0, ZY_DRF_ask_symbols_used(note, &n, ids));
    EXPECT_EQ(0, n);
}

TEST_F(SymbolFontTest, SizeSettingsOfLaterPlacements) {
    make_tee();
    ZY_DRF_uds_size_s by_scale = {1, 2.0, 0.5};
    ASSERT_EQ(0, ZY_DRF_set_uds_size(&by_scale));
    const zy_tag_t s = place("TEE", point(0, 0), 0, 0, 0, false, false);
    ZY_DRF_uds_size_s got;
    ASSERT_EQ(0, ZY_DRF_ask_uds_object_size(s, &got));
    EXPECT_EQ(1, got.size_type);
    EXPECT_EQ(2.0, got.value_1);
    EXPECT_EQ(0.5, got.value_2);
    ZY_DRF_symbol_data_s d;
    ASSERT_EQ(0, ZY_DRF_ask_symbol_data(s, &d));
    EXPECT_NEAR(20, d.size_values[0], 1e-9);  // twice the defined 10
    EXPECT_NEAR(10, d.size_values[1], 1e-9);  // the 127 steps at 20 / 127 each, times 0.5
    ZY_DRF_uds_size_s by_size = {0, 7, 3};
    ASSERT_EQ(0, ZY_DRF_set_uds_size(&by_size));
    const zy_tag_t t = place("TEE", point(0, 0), 0, 0, 0, false, false);
    ASSERT_EQ(0, ZY_DRF_ask_uds_object_size(t, &got));
    EXPECT_EQ(0, got.size_type);
    EXPECT_EQ(7, got.value_1);
    EXPECT_EQ(3, got.value_2);
    ZY_DRF_uds_size_s bad[] = {{0, 0, 1}, {1, -1, 1}, {0, NAN, 1}, {1, 1, INFINITY}};
    for (auto& b : bad) EXPECT_EQ(1105004, ZY_DRF_set_uds_size(&b));
    EXPECT_EQ(1105004, ZY_DRF_set_uds_size(nullptr));
}

TEST_F(SymbolFontTest, InquiriesRefuseOtherObjects) {
    make_tee();
    char* text[1] = {const_cast<char*>("NOTE")};
    double origin[3] = {0, 0, 0};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, text, origin, 0, &note));
    const zy_tag_t pt = point(0, 0);
    ZY_DRF_symbol_data_s d;
    ZY_DRF_uds_size_s size;
    zy_logical_t a = 1, b = 1;
    const struct {
        zy_tag_t object;
        int data, sbf, mirror, size;
        int is;  // is_sbf's code
    } cases[] = {
        {NULL_TAG, 1175008, 0, 1175008, 1175008, 1175008},
        {note, 1175091, 0, 1175089, 1175091, 0},
        {pt, 1175091, 0, 1175089, 1175091, 1175091},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.data, ZY_DRF_ask_symbol_data(c.object, &d));
        EXPECT_EQ(c.mirror, ZY_DRF_ask_symbol_mirror_and_flip(c.object, &a, &b));
        EXPECT_FALSE(a || b);
        EXPECT_EQ(c.size, ZY_DRF_ask_uds_object_size(c.object, &size));
        EXPECT_EQ(c.is, ZY_DRF_is_sbf_symbol(c.object, &a));
        EXPECT_FALSE(a);
    }
    // A user-defined symbol of another kind.
    HOST_TEST_annotation_s spec;
    spec.type = 25;
    spec.subtype = 10;
    spec.ints = {2};
    const zy_tag_t other = HOST_TEST_create_annotation(part_, spec);
    ASSERT_NE(NULL_TAG, other);
    EXPECT_EQ(1175154, ZY_DRF_ask_symbol_data(other, &d));
    EXPECT_EQ(1175154, ZY_DRF_ask_uds_object_size(other, &size));
    EXPECT_EQ(1175089, ZY_DRF_ask_symbol_mirror_and_flip(other, &a, &b));
}

}  // namespace

}  // namespace zyt_drf_symbol_font_test
