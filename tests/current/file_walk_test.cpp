// Directory walks over a fixture tree of part files and others, header
// items kept in part files and read without loading them, and the
// selection listing.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/fs/cfi_files.h"
#include "host/fs/fm.h"
#include "host/fs/walk.h"
#include "temp_dir.h"
#include "zy_legacy_file.h"
#include "zy_part.h"
#include "test_paths.h"

namespace zyt_file_walk_test {

namespace {

class WalkTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        root_ = std::filesystem::canonical(dir_.path()).string();
        make_part("a.prt");
        make_part("b.prt");
        dir_.write("bad.prt", "not a part file\n");
        dir_.write("notes.txt", "notes\n");
        dir_.write(".hidden.prt", "");
        std::filesystem::create_directories(root_ + "/sub/deeper");
        make_part("sub/c.prt");
        dir_.write("sub/deeper/d.txt", "d");
    }
    void TearDown() override {
        zq4548();
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    void make_part(const std::string& name) {
        zy_tag_t part = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new((root_ + "/" + name).c_str(), ZY_PART_METRIC, &part));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close(part, 0, 0));
    }
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    // The names of the current level's remaining entries, and the codes
    // zq4518 gave that were not 0.
    std::vector<std::string> walk_level(std::vector<int>* codes = nullptr) {
        std::vector<std::string> names;
        for (int i = 0; i < 100; ++i) {
            int rc = zq4518();
            if (rc != 0 && codes) codes->push_back(rc);
            char name[261];
            int n = zq4600(name);
            if (n == 1135000) break;
            EXPECT_EQ(0, n);
            names.push_back(name);
        }
        return names;
    }
    static std::string sql_value(const std::string& file, const char* query) {
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, query, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
                sqlite3_column_text(st, 0))
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    zytest::TempDir dir_{"zy_walk"};
    std::string root_;
};

TEST_F(WalkTest, AWalkGivesEntriesAndGoesOnPastABadPartFile) {
    int id = zq4508(root_.c_str(), 0, 0, nullptr);
    ASSERT_GE(id, 0);
    std::vector<int> codes;
    EXPECT_EQ(std::vector<std::string>({"a.prt", "b.prt", "bad.prt", "notes.txt", "sub"}), walk_level(&codes));
    EXPECT_EQ(std::vector<int>({-15}), codes) << "the part-type file that is no part file";
    EXPECT_EQ(0, zq4518()) << "past the end: 0, and no name";
    char name[261];
    EXPECT_EQ(1135000, zq4600(name));
    EXPECT_EQ(0, zq4548());
    EXPECT_EQ(0, FM_open_count());
}

TEST_F(WalkTest, PatternsTypesAndSubdirectories) {
    ASSERT_GE(zq4508(root_.c_str(), 2, 0, "*.prt"), 0);
    ASSERT_EQ(0, zq4518());
    char name[261], spec[261];
    ASSERT_EQ(0, zq4600(name));
    EXPECT_STREQ("a.prt", name);
    EXPECT_EQ(2, zq4601()) << "value A: the file type";
    EXPECT_EQ(0, zq4609()) << "value C: a regular file";
    EXPECT_GT(zq4605(), 0) << "value B: the size";
    EXPECT_EQ(0, zq4519(spec));
    EXPECT_EQ(path("a.prt"), spec);
    std::vector<int> codes;
    EXPECT_EQ(std::vector<std::string>({"b.prt", "bad.prt", "sub"}), walk_level(&codes));
    EXPECT_EQ(0, zq4548());
    // Into the subdirectory and back.
    ASSERT_GE(zq4508(root_.c_str(), 0, 0, nullptr), 0);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(i == 2 ? -15 : 0, zq4518());
    ASSERT_EQ(0, zq4600(name));
    ASSERT_STREQ("sub", name);
    EXPECT_EQ(1, zq4609()) << "value C: a directory";
    EXPECT_EQ(0, zq4509());
    EXPECT_EQ(std::vector<std::string>({"c.prt", "deeper"}), walk_level());
    EXPECT_EQ(0, zq4549());
    EXPECT_EQ(std::vector<std::string>{}, walk_level()) << "level 1 was at its last entry";
    EXPECT_EQ(0, zq4549());
    EXPECT_EQ(-14, zq4549());
}

TEST_F(WalkTest, NoWalkGivesMinus14) {
    char spec[261] = "x";
    EXPECT_EQ(-14, zq4509());
    EXPECT_EQ(-14, zq4518());
    EXPECT_EQ(-14, zq4519(spec));
    EXPECT_STREQ("", spec);
    EXPECT_EQ(-14, zq4548());
    EXPECT_EQ(-14, zq4549());
    EXPECT_EQ(-1020010, zq4508(path("none").c_str(), 0, 0, nullptr));
    EXPECT_EQ(-14, zq4518());
    EXPECT_EQ(1135001, (zq4564(path("a.prt").c_str(), 2, 1), zq4600(nullptr)));
}

// Nine levels fit; a tenth is refused and its directory closed again.  The
// walk's close closes every level.
TEST_F(WalkTest, NineLevelsAtMost) {
    std::string deep = root_ + "/n";
    for (int i = 0; i < 10; ++i) {
        std::filesystem::create_directories(deep);
        deep += "/n";
    }
    ASSERT_GE(zq4508(root_.c_str(), 0, 0, "none-matches"), 0);
    std::vector<std::string> top = walk_level();
    ASSERT_EQ(std::vector<std::string>({"n", "sub"}), top);
    // Walk again to stand on "n".
    ASSERT_GE(zq4508(root_.c_str(), 0, 0, "none-matches"), 0);
    ASSERT_EQ(0, zq4518());
    for (int level = 2; level <= 9; ++level) {
        ASSERT_EQ(0, zq4509()) << level;
        ASSERT_EQ(0, zq4518()) << level;
    }
    EXPECT_EQ(9, FM_open_count());
    EXPECT_EQ(-16, zq4509());
    EXPECT_EQ(9, FM_open_count()) << "the tenth level is closed again";
    EXPECT_EQ(0, zq4548());
    EXPECT_EQ(0, FM_open_count()) << "closing level 1 closes the levels below";
    ASSERT_GE(zq4508(root_.c_str(), 0, 0, nullptr), 0);
    ASSERT_EQ(0, zq4518());
    EXPECT_EQ(-10, zq4509()) << "a.prt is no directory";
    ASSERT_GE(zq4508(root_.c_str(), 0, 0, "none-matches"), 0);
    ASSERT_EQ(0, zq4518());
    ASSERT_EQ(0, zq4509());
    ASSERT_GE(zq4508(root_.c_str(), 0, 0, nullptr), 0) << "a new walk ends the old one";
    EXPECT_EQ(1, FM_open_count());
}

// The owner is asked of the host once per entry and kept; a name of 20
// characters is kept as its first 15.
TEST_F(WalkTest, TheOwnerIsAskedOnce) {
    FS_TEST_set_owner_name("abcdefghijklmnopqrst");
    ASSERT_GE(zq4508(root_.c_str(), 0, 0, nullptr), 0);
    ASSERT_EQ(0, zq4518());
    char owner[16];
    EXPECT_EQ(0, zq4603(owner));
    EXPECT_STREQ("abcdefghijklmno", owner);
    HOST_TEST_fail_service("CFI_ask_owner_name", 3000001);
    EXPECT_EQ(0, zq4603(owner)) << "the stored owner: no host call";
    EXPECT_STREQ("abcdefghijklmno", owner);
    HOST_TEST_clear_faults();
    FS_TEST_set_owner_name("");
    ASSERT_EQ(0, zq4518());
    EXPECT_EQ(0, zq4603(owner));
    EXPECT_STREQ("<UNKNOWN>", owner);
    FS_TEST_set_owner_name(nullptr);
    ASSERT_GE(zq4508(root_.c_str(), 0, 0, nullptr), 0);
    ASSERT_EQ(0, zq4518());
    EXPECT_EQ(0, zq4603(owner));
    struct passwd* pw = getpwuid(geteuid());
    ASSERT_NE(nullptr, pw);
    EXPECT_EQ(std::string(pw->pw_name).substr(0, 15), owner);
    FM_set_header_mask(4);
    std::strcpy(owner, "kept");
    EXPECT_EQ(0, zq4603(owner)) << "the mask without the owner";
    EXPECT_STREQ("kept", owner);
}

TEST_F(WalkTest, HeaderItemsAreWrittenAndReadWithoutLoading) {
    std::string a = path("a.prt");
    EXPECT_EQ(0, zq4612(a.c_str(), 0, 42));
    EXPECT_EQ(0, zq4617(a.c_str(), 2, "the item-32 text"));
    EXPECT_EQ(0, zq4618(a.c_str(), 2, "the item-64 text"));
    EXPECT_EQ(0, zq4613(a.c_str(), 0, "designer"));
    EXPECT_EQ(-17, zq4617(a.c_str(), 2, std::string(133, 't').c_str()));
    EXPECT_EQ(-17, zq4613(a.c_str(), 2, "a name of twenty chr"));
    EXPECT_EQ(-123, zq4612(path("notes.txt").c_str(), 0, 1));
    EXPECT_EQ(0, zq4612(a.c_str(), 97, 41)) << "the part template is a part-file type";
    EXPECT_EQ(0, zq4612(a.c_str(), 98, 42));
    EXPECT_EQ(-123, zq4613(path("notes.txt").c_str(), 0, "x"));
    EXPECT_EQ(1020015, zq4612(path("bad.prt").c_str(), 0, 1)) << "a part type, but no part file";

    auto check = [&](const char* when) {
        ASSERT_EQ(0, zq4564(a.c_str(), 0, 1 | 4 | 32 | 64)) << when;
        int v = 0;
        EXPECT_EQ(0, zq4602(&v));
        EXPECT_EQ(42, v) << when;
        char t32[133], t64[129], owner[16];
        EXPECT_EQ(0, zq4607(t32));
        EXPECT_STREQ("the item-32 text", t32) << when;
        EXPECT_EQ(0, zq4608(t64));
        EXPECT_STREQ("the item-64 text", t64) << when;
        EXPECT_EQ(0, zq4603(owner));
        EXPECT_STREQ("designer", owner) << when;
        char release[261];
        EXPECT_EQ(0, zq4623(a.c_str(), release));
        EXPECT_STREQ("V12.3", release) << when;
    };
    check("written");
    // The walk reads them too.
    ASSERT_GE(zq4508(root_.c_str(), 0, 0, nullptr), 0);
    ASSERT_EQ(0, zq4518());
    char t32[133];
    EXPECT_EQ(0, zq4607(t32));
    EXPECT_STREQ("the item-32 text", t32);
    EXPECT_EQ(0, zq4548());
    // Opened, changed and saved as a part, and saved as another file.
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(a.c_str(), &part, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_set_description(part, "changed"));
    ASSERT_EQ(0, ZY_PART_save());
    check("after a save");
    ASSERT_EQ(0, ZY_PART_save_as(path("copy.prt").c_str()));
    ASSERT_EQ(0, ZY_PART_close_all());
    a = path("copy.prt");
    check("in a copy saved as");
    // A mask without the texts leaves the buffers untouched.
    FM_set_header_mask(1 | 4);
    std::strcpy(t32, "kept");
    EXPECT_EQ(0, zq4607(t32));
    EXPECT_STREQ("kept", t32);
}

TEST_F(WalkTest, AVersion3FileTakesHeaderItems) {
    std::string p = path("old.prt");
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/part_v3.prt", p);
    char release[261] = "x";
    EXPECT_EQ(1020187, zq4623(p.c_str(), release)) << "the release is not recorded";
    EXPECT_STREQ("", release);
    ASSERT_EQ(0, zq4564(p.c_str(), 2, 1 | 4));
    EXPECT_EQ(0, zq4612(p.c_str(), 2, 7));
    EXPECT_EQ("4", sql_value(p, "PRAGMA user_version"));
    ASSERT_EQ(0, zq4564(p.c_str(), 2, 4));
    int v = 0;
    EXPECT_EQ(0, zq4602(&v));
    EXPECT_EQ(7, v);
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(p.c_str(), &part, &ls)) << "the file still opens";
    ZY_PART_free_load_status(&ls);
    char* description = nullptr;
    ASSERT_EQ(0, ZY_PART_ask_description(part, &description));
    EXPECT_STREQ("written by the version-3 part store", description);
    ZY_free(description);
}

TEST_F(WalkTest, NamedFileHeaders) {
    EXPECT_EQ(1105004, zq4564(nullptr, 0, 1));
    EXPECT_EQ(1105005, zq4564(path("a.prt").c_str(), -1, 1));
    EXPECT_EQ(1105006, zq4564(path("a.prt").c_str(), 0, 0));
    EXPECT_EQ(0, zq4564(path("notes.txt").c_str(), 0, 1));
    char name[261];
    EXPECT_EQ(0, zq4600(name));
    EXPECT_STREQ("notes.txt", name);
    EXPECT_EQ(1, zq4601());
    EXPECT_EQ(6, zq4605());
    int d1[2], d2[2], d3[2];
    EXPECT_EQ(0, zq4606(d1, d2, d3));
    EXPECT_GT(d1[0], 20000) << "a day after 2024";
    EXPECT_EQ(-1, zq4564(path("none.txt").c_str(), 0, 1));
    EXPECT_EQ(1020015, zq4564(path("bad.prt").c_str(), 0, 1)) << "part files: raw";
}

// --- Selection listing -------------------------------------------------------

class SelectionTest : public WalkTest {
protected:
    std::string listing(int criterion, int mode, const char* text, int* values, const int* flags = nullptr,
                        int* rc = nullptr) {
        HOST_TEST_listing_text();
        std::string before = HOST_TEST_listing_text();
        int r = zq4650(root_.c_str(), criterion, mode, flags, values, text);
        if (rc) *rc = r;
        return HOST_TEST_listing_text().substr(before.size());
    }
};

TEST_F(SelectionTest, CriteriaSelectEntries) {
    int rc = 0;
    int none[12] = {};
    std::string out = listing(2, 1, "*.prt", none, nullptr, &rc);
    EXPECT_EQ(0, rc);
    EXPECT_EQ(path("a.prt") + "\n" + path("b.prt") + "\n" + path("bad.prt") + "\n3 files\n", out);
    int flags[13] = {1};
    out = listing(2, 5, "*.prt", none, flags, &rc);
    EXPECT_EQ("4 files\n", out) << "flag 1: subdirectories too";
    int size[12] = {1000};
    out = listing(8, 1, nullptr, size, nullptr, &rc);
    EXPECT_EQ(0, rc);
    EXPECT_EQ(std::string::npos, out.find("notes.txt")) << "smaller than 1000 bytes";
    EXPECT_NE(std::string::npos, out.find("a.prt"));
    int classes[12] = {};
    classes[0] = 1;  // types 1 and 2
    out = listing(7, 1, nullptr, classes);
    EXPECT_NE(std::string::npos, out.find("notes.txt"));
    EXPECT_NE(std::string::npos, out.find("a.prt"));
    out = listing(6, 1, "QV", none);
    EXPECT_EQ(std::string::npos, out.find("notes.txt"));
    EXPECT_NE(std::string::npos, out.find("b.prt"));
}

// Links to folders are not followed: a link to "." would list every file
// again at each level until paths grow too long, a link to a sibling
// folder would list its files twice, and two links to "." would never end.
TEST_F(SelectionTest, LinksToFoldersAreNotFollowed) {
    int none[12] = {};
    int flags[13] = {1};
    int rc = -1;
    EXPECT_EQ("6 files\n", listing(1, 5, nullptr, none, flags, &rc));
    ASSERT_EQ(0, ::symlink(".", path("self").c_str()));
    ASSERT_EQ(0, ::symlink("sub", path("alias").c_str()));
    std::string out = listing(1, 1, nullptr, none, flags, &rc);
    EXPECT_EQ(0, rc);
    EXPECT_EQ(path("a.prt") + "\n" + path("b.prt") + "\n" + path("bad.prt") + "\n" + path("notes.txt") + "\n" +
                  path("sub/c.prt") + "\n" + path("sub/deeper/d.txt") + "\n6 files\n",
              out);
    ASSERT_EQ(0, ::symlink(".", path("y").c_str()));
    ASSERT_EQ(0, ::symlink("..", path("sub/deeper/up").c_str()));
    EXPECT_EQ("6 files\n", listing(1, 5, nullptr, none, flags, &rc));
    EXPECT_EQ(0, rc);
}

TEST_F(SelectionTest, DateCriteria) {
    int values[12] = {7};
    int rc = 0;
    std::string out = listing(3, 1, "01-Jan-2000", values, nullptr, &rc);
    EXPECT_EQ(0, rc);
    EXPECT_EQ(1, values[0]) << "a date mode outside 1 to 3 is written back as 1";
    EXPECT_EQ(1, fmgcom.date_mode);
    EXPECT_TRUE(mbtts(fmgcom.selection, 4));
    EXPECT_TRUE(mbtts(fmgcom.selection, 15));
    EXPECT_EQ("0 files\n", out) << "nothing modified on that day";
    values[0] = 2;
    out = listing(4, 5, "2000-01-01", values, nullptr, &rc);
    EXPECT_EQ("4 files\n", out) << "changed on or after";
    EXPECT_FALSE(mbtts(fmgcom.selection, 15));
    EXPECT_EQ(-121, zq4650(root_.c_str(), 3, 1, nullptr, values, "2000-13-01"));
}

TEST_F(SelectionTest, TheLastClassPutsItsCodes) {
    int classes[12] = {};
    classes[11] = 1;
    int rc = 0;
    listing(7, 5, nullptr, classes, nullptr, &rc);
    EXPECT_EQ(0, rc);
    std::vector<int> codes;
    for (int b = 0; b < 128; ++b)
        if (mbtts(fmgcom.code_set, b)) codes.push_back(b);
    EXPECT_EQ(std::vector<int>({100, 101, 102, 103, 104, 109, 110}), codes);
    EXPECT_TRUE(mbtts(fmgcom.selection, 14));
}

TEST_F(SelectionTest, RefusedCriteria) {
    int none[12] = {};
    const std::string long_text(300, 'x'), text17(17, 'x');
    EXPECT_EQ(-121, zq4650(root_.c_str(), 9, 1, nullptr, none, nullptr));
    EXPECT_EQ(-121, zq4650(root_.c_str(), 0, 1, nullptr, none, nullptr));
    EXPECT_EQ(-121, zq4650(root_.c_str(), 7, 1, nullptr, none, nullptr)) << "no class";
    EXPECT_EQ(-121, zq4650(root_.c_str(), 5, 1, nullptr, none, text17.c_str()));
    EXPECT_EQ(-121, zq4650(root_.c_str(), 6, 1, nullptr, none, text17.c_str()));
    EXPECT_EQ(-17, zq4650(root_.c_str(), 2, 1, nullptr, none, long_text.c_str())) << "beyond a specification";
    EXPECT_EQ(-121, zq4650(root_.c_str(), 2, 1, nullptr, none, std::string(257, '*').c_str()))
        << "beyond the pattern's 256";
    EXPECT_EQ(-10, zq4650(path("none").c_str(), 1, 1, nullptr, none, nullptr));
    int flags[13] = {0, 1, 0, 1};
    EXPECT_EQ(0, zq4650(root_.c_str(), 1, 99, flags, none, nullptr));
    EXPECT_EQ(1, fmgcom.mode) << "a mode outside 1 to 5 is 1";
    EXPECT_EQ((1 << 2) | (1 << 4), fmgcom.option_mask);
}

}  // namespace
}  // namespace zyt_file_walk_test
