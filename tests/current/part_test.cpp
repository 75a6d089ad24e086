// Part files: create, save, close and open again with everything there; the
// load-status record for each kind of bad file; save as; names.
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "part_fixture.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_util.h"

namespace zyt_part_test {

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A fixture with a temporary directory per test, removed afterwards.
class PartTest : public PartDirTest {
protected:

    // Creates a part with three test objects (one referring to another),
    // saves it and closes it.
    std::string make_saved_part(const std::string& name, int units = ZY_PART_METRIC) {
        zy_tag_t part = NULL_TAG;
        std::string p = path(name);
        EXPECT_EQ(0, ZY_PART_new(p.c_str(), units, &part));
        uint32_t a = HOST_TEST_create_test_object(part, "alpha", 1, 1.5, "first", 0);
        HOST_TEST_create_test_object(part, "beta", -7, -2.25e10, std::string("bytes\0in", 8).c_str(), a);
        HOST_TEST_create_test_object(part, "", 0, 0.0, "", 0);
        EXPECT_EQ(0, ZY_PART_set_description(part, "a description"));
        EXPECT_EQ(0, ZY_PART_set_customer_area(part, "area 51"));
        EXPECT_EQ(0, ZY_PART_set_status(part, 42));
        EXPECT_EQ(0, ZY_PART_save());
        EXPECT_EQ(0, ZY_PART_close(part, 0, 0));
        return p;
    }

    int open(const std::string& p, zy_tag_t* part, ZY_PART_load_status_s* ls) {
        return ZY_PART_open(p.c_str(), part, ls);
    }

};

std::vector<HOST_TEST_object_s> objects_of(zy_tag_t part) {
    std::vector<HOST_TEST_object_s> out;
    for (uint32_t t : HOST_TEST_part_objects(part)) {
        HOST_TEST_object_s o;
        EXPECT_TRUE(HOST_TEST_ask_test_object(t, &o));
        out.push_back(o);
    }
    return out;
}

}  // namespace

TEST_F(PartTest, RoundTripKeepsPropertiesAndObjects) {
    zy_tag_t part = NULL_TAG;
    std::string p = path("round.prt");
    ASSERT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_ENGLISH, &part));
    EXPECT_EQ(part, ZY_PART_ask_display_part());
    uint32_t a = HOST_TEST_create_test_object(part, "alpha", 1, 1.5, "first", 0);
    uint32_t b = HOST_TEST_create_test_object(part, "beta", -7, -2.25e10, "second", a);
    ASSERT_EQ(0, ZY_PART_set_description(part, "a description"));
    ASSERT_EQ(0, ZY_PART_set_customer_area(part, "area 51"));
    ASSERT_EQ(0, ZY_PART_set_status(part, 42));
    ASSERT_EQ(0, ZY_PART_set_enforce_piece_part(part, 1));
    ZY_PART_compress_flags_s flags{1, 0, 1};
    ASSERT_EQ(0, ZY_PART_set_compression_flags(part, &flags));
    auto before = objects_of(part);
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, ZY_PART_is_modified(part));
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    HOST_TEST_object_s gone;
    EXPECT_FALSE(HOST_TEST_ask_test_object(a, &gone)) << "closing a part removes its objects from the tag table";
    EXPECT_FALSE(HOST_TEST_ask_test_object(b, &gone));

    zy_tag_t again = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, open(p, &again, &ls));
    EXPECT_EQ(0, ls.failed);
    EXPECT_EQ(0, ls.n_parts);
    ASSERT_NE(NULL_TAG, again);
    EXPECT_NE(part, again) << "tags are session handles";
    EXPECT_EQ(0, ZY_PART_is_modified(again));
    int units = 0;
    EXPECT_EQ(0, ZY_PART_ask_units(again, &units));
    EXPECT_EQ(ZY_PART_ENGLISH, units);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_PART_ask_description(again, &text));
    EXPECT_STREQ("a description", text);
    ZY_free(text);
    ASSERT_EQ(0, ZY_PART_ask_customer_area(again, &text));
    EXPECT_STREQ("area 51", text);
    ZY_free(text);
    int status = 0;
    EXPECT_EQ(0, ZY_PART_ask_status(again, &status));
    EXPECT_EQ(42, status);
    uint8_t enforce = 0;
    EXPECT_EQ(0, ZY_PART_ask_enforce_piece_part(again, &enforce));
    EXPECT_EQ(1, enforce);
    ZY_PART_compress_flags_s back{0, 1, 0};
    EXPECT_EQ(0, ZY_PART_ask_compression_flags(again, &back));
    EXPECT_EQ(1, back.compress_when_saved);
    EXPECT_EQ(0, back.compress_features);
    EXPECT_EQ(1, back.compress_facets);

    auto after = objects_of(again);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(before[i].name, after[i].name);
        EXPECT_EQ(before[i].count, after[i].count);
        EXPECT_EQ(before[i].value, after[i].value);
        EXPECT_EQ(before[i].text, after[i].text);
        EXPECT_EQ(before[i].persistent_id, after[i].persistent_id);
        EXPECT_EQ(again, after[i].part);
    }
    // The reference now names the reopened object, by its new tag.
    uint32_t new_a = HOST_TEST_part_objects(again)[0];
    EXPECT_EQ(new_a, after[1].ref);
    EXPECT_EQ(0, ZY_PART_free_load_status(&ls));
}

TEST_F(PartTest, ObjectsAddedAfterReopenGetFreshPersistentIds) {
    std::string p = make_saved_part("ids.prt");
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, open(p, &part, &ls));
    uint32_t extra = HOST_TEST_create_test_object(part, "extra", 9, 9.0, "", 0);
    EXPECT_EQ(1, ZY_PART_is_modified(part));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));
    ASSERT_EQ(0, open(p, &part, &ls));
    auto objs = objects_of(part);
    ASSERT_EQ(4u, objs.size());
    std::vector<uint64_t> ids;
    for (auto& o : objs) ids.push_back(o.persistent_id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids.end(), std::unique(ids.begin(), ids.end())) << "persistent ids are unique in a part";
    EXPECT_EQ("extra", objs.back().name);
    (void)extra;
    ZY_PART_free_load_status(&ls);
}

// Each kind of unreadable file gives its own code, both in the result and
// as the record's one entry.
struct BadFile {
    const char* label;
    int code;
    void (*make)(const std::string& good, const std::string& bad);
};

const BadFile bad_files[] = {
    {"missing", 1020001, [](const std::string&, const std::string&) {}},
    {"empty", 641011, [](const std::string&, const std::string& bad) { write_file(bad, ""); }},
    {"random", 641011,
     [](const std::string&, const std::string& bad) {
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (auto& c : bytes) c = static_cast<char>(rng());
         write_file(bad, bytes);
     }},
    {"text", 641011, [](const std::string&, const std::string& bad) { write_file(bad, "just some text\n"); }},
    {"truncated", 641010,
     [](const std::string& good, const std::string& bad) {
         std::string bytes = read_file(good);
         write_file(bad, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"truncated_header", 641010,
     [](const std::string& good, const std::string& bad) { write_file(bad, read_file(good).substr(0, 60)); }},
    {"corrupt", 641012,
     [](const std::string& good, const std::string& bad) {
         std::string bytes = read_file(good);
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         write_file(bad, bytes);
     }},
    {"foreign", 641013,
     [](const std::string&, const std::string& bad) {
         sqlite3* db = nullptr;
         sqlite3_open(bad.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"newer", 641014,
     [](const std::string& good, const std::string& bad) {
         write_file(bad, read_file(good));
         sqlite3* db = nullptr;
         sqlite3_open(bad.c_str(), &db);
         sqlite3_exec(db, "PRAGMA user_version = 99;", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"unknown_class", 641015,
     [](const std::string& good, const std::string& bad) {
         write_file(bad, read_file(good));
         sqlite3* db = nullptr;
         sqlite3_open(bad.c_str(), &db);
         sqlite3_exec(db, "UPDATE objects SET class = 'NoSuchClass' WHERE pid = (SELECT MIN(pid) FROM objects);",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"bad_payload", 641012,
     [](const std::string& good, const std::string& bad) {
         write_file(bad, read_file(good));
         sqlite3* db = nullptr;
         sqlite3_open(bad.c_str(), &db);
         sqlite3_exec(db, "UPDATE objects SET payload = x'0102';", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"missing_row", 641012,
     [](const std::string& good, const std::string& bad) {
         write_file(bad, read_file(good));
         sqlite3* db = nullptr;
         sqlite3_open(bad.c_str(), &db);
         sqlite3_exec(db, "DELETE FROM objects WHERE pid = (SELECT MAX(pid) FROM objects);", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     }},
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.label; }

class BadPartFile : public PartTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadPartFile, OpenReportsItsCode) {
    const BadFile& bf = GetParam();
    std::string good = make_saved_part("good.prt");
    std::string bad = path("bad.prt");
    bf.make(good, bad);
    std::string before = read_file(bad);

    zy_tag_t part = 99;
    ZY_PART_load_status_s ls;
    EXPECT_EQ(bf.code, open(bad, &part, &ls));
    EXPECT_EQ(NULL_TAG, part);
    EXPECT_EQ(1, ls.failed);
    ASSERT_EQ(1, ls.n_parts);
    EXPECT_EQ(bad, ls.file_names[0]);
    EXPECT_EQ(bf.code, ls.statuses[0]);
    EXPECT_EQ(0, ZY_PART_free_load_status(&ls));
    EXPECT_EQ(0, ls.n_parts);
    EXPECT_EQ(nullptr, ls.file_names);
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    EXPECT_EQ(std::string::npos, fail_text(bf.code).find("NO error text"));

    // The quiet open gives the record's first status.
    EXPECT_EQ(bf.code, ZY_PART_open_quiet(bad.c_str(), &part, &ls));
    EXPECT_EQ(NULL_TAG, part);
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(before, read_file(bad)) << "a failed open leaves the file as it was";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadPartFile, ::testing::ValuesIn(bad_files),
                         [](const ::testing::TestParamInfo<BadFile>& i) { return std::string(i.param.label); });

// A part's version counts its saves; an object belongs to the version in
// which it was created and the one in which it last changed, and both are
// kept in the file.
TEST_F(PartTest, ObjectsCarryTheVersionsTheyWereCreatedAndChangedIn) {
    auto versions = [](zy_tag_t t) {
        int c = -1, m = -1;
        EXPECT_EQ(0, ZY_OBJ_ask_cre_mod_versions(t, &c, &m));
        return std::make_pair(c, m);
    };
    using V = std::pair<int, int>;
    zy_tag_t part = NULL_TAG;
    std::string p = path("versions.prt");
    ASSERT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
    uint32_t a = HOST_TEST_create_test_object(part, "a", 1, 0, "", 0);
    EXPECT_EQ(V(1, 1), versions(a));
    ASSERT_EQ(0, ZY_PART_save());
    uint32_t b = HOST_TEST_create_test_object(part, "b", 2, 0, "", 0);
    ASSERT_TRUE(HOST_TEST_set_test_object_count(a, 10));
    EXPECT_EQ(V(2, 2), versions(b));
    EXPECT_EQ(V(1, 2), versions(a));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));

    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, open(p, &part, &ls));
    ZY_PART_free_load_status(&ls);
    std::vector<uint32_t> tags = HOST_TEST_part_objects(part);
    ASSERT_EQ(2u, tags.size());
    EXPECT_EQ(V(1, 2), versions(tags[0]));
    EXPECT_EQ(V(2, 2), versions(tags[1]));
    // After two saves, what is made now belongs to version 3.
    EXPECT_EQ(V(3, 3), versions(HOST_TEST_create_test_object(part, "c", 3, 0, "", 0)));
    // Undoing a change gives the object back its earlier version.
    ZY_UNDO_mark_t mark = 0;
    int error = 0;
    ZY_UTIL__set_undo_mark("change", &mark);
    ASSERT_NE(0, mark);
    ASSERT_TRUE(HOST_TEST_set_test_object_count(tags[1], 5));
    EXPECT_EQ(V(2, 3), versions(tags[1]));
    error = 1;
    ZY_UTIL__undo_to_mark(&mark, &error);
    EXPECT_EQ(V(2, 2), versions(tags[1]));
}

TEST_F(PartTest, SaveAsWritesNewFileAndLeavesOriginalUntouched) {
    std::string p = make_saved_part("orig.prt");
    std::string original = read_file(p);
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, open(p, &part, &ls));
    HOST_TEST_create_test_object(part, "new", 5, 5.0, "", 0);
    std::string copy = path("copy.prt");
    ASSERT_EQ(0, ZY_PART_save_as(copy.c_str()));
    EXPECT_EQ(original, read_file(p)) << "save as leaves the old file byte for byte";
    char name[ZY_PART_MAX_NAME + 1];
    ASSERT_EQ(0, ZY_PART_ask_part_name(part, name));
    EXPECT_EQ(copy, name);
    EXPECT_TRUE(HOST_TEST_undo_mark_names().size() >= 1);
    for (auto& m : HOST_TEST_undo_mark_names()) EXPECT_NE("Save As", m) << "the Save As mark is deleted";
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));

    ASSERT_EQ(0, open(copy, &part, &ls));
    EXPECT_EQ(4u, HOST_TEST_part_objects(part).size());
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));
    ASSERT_EQ(0, open(p, &part, &ls));
    EXPECT_EQ(3u, HOST_TEST_part_objects(part).size());
}

TEST_F(PartTest, SaveReplacesFileWithoutLeavingTemporaries) {
    std::string p = make_saved_part("atomic.prt");
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, open(p, &part, &ls));
    HOST_TEST_create_test_object(part, "more", 1, 1.0, "", 0);
    ASSERT_EQ(0, ZY_PART_save());
    std::vector<std::string> listing;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) listing.push_back(entry.path().filename());
    EXPECT_EQ(std::vector<std::string>{"atomic.prt"}, listing);
}

TEST_F(PartTest, FailedSaveKeepsThePreviousFile) {
    std::string p = make_saved_part("keep.prt");
    std::string original = read_file(p);
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, open(p, &part, &ls));
    HOST_TEST_create_test_object(part, "more", 1, 1.0, "", 0);
    // The directory disappears under the part: the save cannot write.
    std::string moved = dir_ + "_moved";
    ASSERT_EQ(0, ::rename(dir_.c_str(), moved.c_str()));
    int rc = ZY_PART_save();
    ASSERT_EQ(0, ::rename(moved.c_str(), dir_.c_str()));
    EXPECT_EQ(1020010, rc);
    EXPECT_EQ(original, read_file(p));
    EXPECT_EQ(1, ZY_PART_is_modified(part));
}

struct BadName {
    const char* label;
    std::string (*make)(const std::string& dir);
    int new_code;   // ZY_PART_new
    int open_code;  // ZY_PART_open
};

const BadName bad_names[] = {
    {"empty", [](const std::string&) { return std::string(); }, 1020004, 641034},
    {"too_long", [](const std::string& d) { return d + "/" + std::string(300, 'x') + ".prt"; }, 1020004, 641034},
    {"control_char", [](const std::string& d) { return d + "/a\nb.prt"; }, 1020004, 641034},
    {"directory", [](const std::string& d) { return d; }, 1020004, 641034},
    {"trailing_slash", [](const std::string& d) { return d + "/sub/"; }, 1020004, 641034},
    {"no_such_directory", [](const std::string& d) { return d + "/none/a.prt"; }, 1020010, 1020010},
};

void PrintTo(const BadName& b, std::ostream* os) { *os << b.label; }

class BadPartName : public PartTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(BadPartName, RefusedWithItsCode) {
    const BadName& bn = GetParam();
    std::string name = bn.make(dir_);
    zy_tag_t part = 77;
    EXPECT_EQ(bn.new_code, ZY_PART_new(name.c_str(), ZY_PART_METRIC, &part));
    EXPECT_EQ(NULL_TAG, part);
    ZY_PART_load_status_s ls;
    EXPECT_EQ(bn.open_code, ZY_PART_open(name.c_str(), &part, &ls));
    EXPECT_EQ(NULL_TAG, part);
    EXPECT_EQ(1, ls.failed);
    ASSERT_EQ(1, ls.n_parts);
    EXPECT_EQ(bn.open_code, ls.statuses[0]);
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(0, ZY_PART_ask_num_parts());

    // Save as to the bad name keeps the part's own file name and file.
    std::string good = path("good.prt");
    ASSERT_EQ(0, ZY_PART_new(good.c_str(), ZY_PART_METRIC, &part));
    ASSERT_EQ(0, ZY_PART_save());
    std::string bytes = read_file(good);
    EXPECT_EQ(bn.new_code, ZY_PART_save_as(name.c_str()));
    char now[ZY_PART_MAX_NAME + 1];
    ASSERT_EQ(0, ZY_PART_ask_part_name(part, now));
    EXPECT_EQ(good, now);
    EXPECT_EQ(bytes, read_file(good));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadPartName, ::testing::ValuesIn(bad_names),
                         [](const ::testing::TestParamInfo<BadName>& i) { return std::string(i.param.label); });

TEST_F(PartTest, NewRefusesAnExistingFileAndLeavesIt) {
    std::string p = make_saved_part("exists.prt");
    std::string bytes = read_file(p);
    zy_tag_t part = 5;
    EXPECT_EQ(1020003, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
    EXPECT_EQ(NULL_TAG, part);
    EXPECT_EQ(bytes, read_file(p));
}

// Another program may write a file under a new part's name after the part
// was made: the part's first save leaves that file as it is.  Once the part
// has a file of its own, its saves replace it, also after an undo past the
// first save.
TEST_F(PartTest, FirstSaveOfANewPartNeverReplacesAFile) {
    std::string p = path("raced.prt");
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
    write_file(p, "another program's file");
    EXPECT_EQ(1020003, ZY_PART_save());
    EXPECT_EQ("another program's file", read_file(p));
    EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(dir_), {})) << "no temporary left";
    EXPECT_TRUE(ZY_PART_is_modified(part));
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));

    std::string own = path("own.prt");
    ASSERT_EQ(0, ZY_PART_new(own.c_str(), ZY_PART_METRIC, &part));
    ZY_UNDO_mark_t mark = 0;
    int error = 0;
    ZY_UTIL__set_undo_mark("edit", &mark);
    ASSERT_EQ(0, ZY_PART_set_description(part, "first"));
    ASSERT_EQ(0, ZY_PART_save());
    ZY_UTIL__undo_to_mark(&mark, &error);
    ASSERT_EQ(0, error);
    ASSERT_EQ(0, ZY_PART_set_description(part, "second"));
    EXPECT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, open(own, &part, &ls));
    ZY_PART_free_load_status(&ls);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_PART_ask_description(part, &text));
    EXPECT_STREQ("second", text);
    ZY_free(text);
}

TEST_F(PartTest, OpeningALoadedFileAgainIsRefused) {
    std::string p = make_saved_part("twice.prt");
    zy_tag_t part = NULL_TAG, second = 5;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, open(p, &part, &ls));
    // The same file by another spelling of its path.
    std::string other = dir_ + "/./twice.prt";
    EXPECT_EQ(641016, open(other, &second, &ls));
    EXPECT_EQ(NULL_TAG, second);
    EXPECT_EQ(1, ls.failed);
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
    EXPECT_EQ(1020003, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &second));
}

TEST_F(PartTest, ClosingTwiceAndSavingWithoutAPart) {
    zy_tag_t part = NULL_TAG;
    std::string p = path("c.prt");
    ASSERT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
    EXPECT_EQ(0, ZY_PART_close(part, 0, 0));
    EXPECT_EQ(641018, ZY_PART_close(part, 0, 0));
    EXPECT_EQ(641018, ZY_PART_close(NULL_TAG, 0, 0));
    EXPECT_EQ(641050, ZY_PART_save());
    EXPECT_EQ(641050, ZY_PART_save_as(path("d.prt").c_str()));
    EXPECT_FALSE(exists(p)) << "a part never saved leaves no file";
    EXPECT_FALSE(exists(path("d.prt")));
}

TEST_F(PartTest, CloseModeOneKeepsAModifiedPart) {
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &part));
    EXPECT_EQ(641023, ZY_PART_close(part, 0, 1));
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, ZY_PART_close(part, 0, 1));
    // Out-of-range scope and mode are taken as 0 and 2: a modified part closes.
    ASSERT_EQ(0, ZY_PART_new(path("n.prt").c_str(), ZY_PART_METRIC, &part));
    EXPECT_EQ(0, ZY_PART_close(part, 5, -1));
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
}

TEST_F(PartTest, NewWithBadUnitsCreatesNothing) {
    for (int units : {0, 3, -1}) {
        zy_tag_t part = 5;
        EXPECT_EQ(641022, ZY_PART_new(path("u.prt").c_str(), units, &part));
        EXPECT_EQ(NULL_TAG, part);
    }
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty()) << "the New Part mark is deleted";
}

TEST_F(PartTest, OpenLeavesItsMarkAndUpgradesDrawingsOnlyOnSuccess) {
    std::string p = make_saved_part("marks.prt");
    ZY_PART_close_all();
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    EXPECT_EQ(1020001, open(path("none.prt"), &part, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(0, HOST_TEST_drawing_upgrades());
    ASSERT_EQ(0, open(p, &part, &ls));
    EXPECT_EQ(1, HOST_TEST_drawing_upgrades());
    auto marks = HOST_TEST_undo_mark_names();
    EXPECT_EQ((std::vector<std::string>{"Open Part", "Open Part"}), marks);
    EXPECT_EQ(0, HOST_TEST_load_fail_routine_registered()) << "the previous routine is put back";
    // The quiet open deletes its own mark.
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));
    ASSERT_EQ(0, ZY_PART_open_quiet(p.c_str(), &part, &ls));
    EXPECT_NE(NULL_TAG, part);
    EXPECT_EQ(marks, HOST_TEST_undo_mark_names());
    // Closing all resets the undo list.
    EXPECT_EQ(0, ZY_PART_close_all());
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
    HOST_TEST_object_s o;
    for (uint32_t t = 40001; t < 40100; ++t) EXPECT_FALSE(HOST_TEST_ask_test_object(t, &o));
}

TEST_F(PartTest, HostFailureDuringOpenRollsBackAndRestoresRoutine) {
    std::string p = make_saved_part("fail.prt");
    HOST_TEST_fail_service("BASE_open_part", 641099, 1);
    zy_tag_t part = 5;
    ZY_PART_load_status_s ls{0, 0, nullptr, nullptr};
    EXPECT_EQ(641099, open(p, &part, &ls));
    EXPECT_EQ(0, HOST_TEST_load_fail_routine_registered());
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    for (auto& m : HOST_TEST_undo_mark_names()) EXPECT_NE("Open Part", m);
}

TEST_F(PartTest, ComponentFailuresAreMergedOncePerCode) {
    zy_tag_t a = NULL_TAG, b = NULL_TAG, top = NULL_TAG;
    std::string pa = path("a.prt"), pb = path("b.prt");
    ASSERT_EQ(0, ZY_PART_new(pa.c_str(), ZY_PART_METRIC, &a));
    ASSERT_EQ(0, ZY_PART_new(pb.c_str(), ZY_PART_METRIC, &b));
    std::string top_path = make_saved_part("top.prt");
    // a is reported not found (the loader lists it itself, and the routine
    // reports it again) and failed; b failed.
    HOST_TEST_set_component_failures({a}, {a, b});
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, open(top_path, &top, &ls));
    EXPECT_EQ(1, ls.failed);
    ASSERT_EQ(3, ls.n_parts);
    EXPECT_EQ(pa, ls.file_names[0]);
    EXPECT_EQ(641112, ls.statuses[0]);
    EXPECT_EQ(pa, ls.file_names[1]);
    EXPECT_EQ(641113, ls.statuses[1]);
    EXPECT_EQ(pb, ls.file_names[2]);
    EXPECT_EQ(641113, ls.statuses[2]);
    EXPECT_EQ(0, ZY_PART_free_load_status(&ls));
}

TEST_F(PartTest, InquiriesAndNames) {
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    std::string pa = path("first.prt"), pb = path("second.prt");
    ASSERT_EQ(0, ZY_PART_new(pa.c_str(), ZY_PART_METRIC, &a));
    ASSERT_EQ(0, ZY_PART_new(pb.c_str(), ZY_PART_ENGLISH, &b));
    EXPECT_EQ(2, ZY_PART_ask_num_parts());
    EXPECT_EQ(a, ZY_PART_ask_nth_part(0));
    EXPECT_EQ(b, ZY_PART_ask_nth_part(1));
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_nth_part(2));
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_nth_part(-1));
    EXPECT_EQ(b, ZY_PART_ask_display_part());
    EXPECT_EQ(a, ZY_PART_ask_part_tag(pa.c_str()));
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(path("nope.prt").c_str()));
    EXPECT_EQ(1, ZY_PART_is_loaded(pa.c_str()));
    EXPECT_EQ(0, ZY_PART_is_loaded(path("nope.prt").c_str()));
    int units = 0;
    EXPECT_EQ(0, ZY_PART_ask_units(a, &units));
    EXPECT_EQ(ZY_PART_METRIC, units);
    EXPECT_EQ(0, ZY_PART_ask_units(b, &units));
    EXPECT_EQ(ZY_PART_ENGLISH, units);

    char display[ZY_PART_MAX_NAME + 1];
    EXPECT_EQ(0, ZY_PART_name_for_display(pa.c_str(), display));
    EXPECT_STREQ("first.prt", display);
    std::string long_name(300, 'q');
    EXPECT_EQ(0, ZY_PART_name_for_display(long_name.c_str(), display));
    EXPECT_EQ(long_name.substr(0, 256), display);
    char* whole = nullptr;
    EXPECT_EQ(0, ZY_PART_file_name_for_display(long_name.c_str(), &whole));
    EXPECT_EQ(long_name, whole);
    ZY_free(whole);
    zy_tag_t found = NULL_TAG;
    EXPECT_EQ(0, ZY_PART_ask_tag_of_disp_name("second.prt", &found));
    EXPECT_EQ(b, found);

    EXPECT_EQ(0, ZY_PART_set_display_part(a));
    EXPECT_EQ(a, ZY_PART_ask_display_part());
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());

    std::string renamed = path("third.prt");
    EXPECT_EQ(0, ZY_PART_rename(a, renamed.c_str()));
    char name[ZY_PART_MAX_NAME + 1];
    EXPECT_EQ(0, ZY_PART_ask_part_name(a, name));
    EXPECT_EQ(renamed, name);
    EXPECT_EQ(0, ZY_PART_save());  // the work part a, to its new name
    EXPECT_TRUE(exists(renamed));
    EXPECT_FALSE(exists(pa));
    EXPECT_EQ(641016, ZY_PART_rename(a, pb.c_str()));

    EXPECT_EQ(0, ZY_PART_is_modified(a));
    EXPECT_EQ(0, ZY_PART_set_modified(a));
    EXPECT_EQ(1, ZY_PART_is_modified(a));
    EXPECT_EQ(0, ZY_PART_clear_modified(a));
    EXPECT_EQ(0, ZY_PART_is_modified(a));
    EXPECT_EQ(0, ZY_PART_cleanup(a));

    uint8_t writable = 9;
    EXPECT_EQ(0, ZY_PART_check_part_writable(renamed.c_str(), &writable));
    EXPECT_EQ(1, writable);
    EXPECT_EQ(0, ZY_PART_evaluate_write_state(a));
    EXPECT_EQ(0, ZY_PART_evaluate_write_state(NULL_TAG));
}

TEST_F(PartTest, SaveAllReportsNothingWhenAllSave) {
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("s1.prt").c_str(), ZY_PART_METRIC, &a));
    ASSERT_EQ(0, ZY_PART_new(path("s2.prt").c_str(), ZY_PART_METRIC, &b));
    int count = 7;
    zy_tag_t* parts = reinterpret_cast<zy_tag_t*>(1);
    int* errors = reinterpret_cast<int*>(1);
    EXPECT_EQ(0, ZY_PART_save_all(&count, &parts, &errors));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, parts);
    EXPECT_EQ(nullptr, errors);
    EXPECT_TRUE(exists(path("s1.prt")));
    EXPECT_TRUE(exists(path("s2.prt")));
    EXPECT_EQ(0, ZY_PART_save_work_only());
}

TEST_F(PartTest, SaveAllListsThePartsThatFailed) {
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    std::string sub = path("sub");
    ASSERT_EQ(0, ::mkdir(sub.c_str(), 0755));
    ASSERT_EQ(0, ZY_PART_new(path("ok.prt").c_str(), ZY_PART_METRIC, &a));
    ASSERT_EQ(0, ZY_PART_new((sub + "/lost.prt").c_str(), ZY_PART_METRIC, &b));
    ASSERT_EQ(0, ::rmdir(sub.c_str()));
    int count = 0;
    zy_tag_t* parts = nullptr;
    int* errors = nullptr;
    EXPECT_EQ(1020010, ZY_PART_save_all(&count, &parts, &errors));
    ASSERT_EQ(1, count);
    EXPECT_EQ(b, parts[0]);
    EXPECT_EQ(1020010, errors[0]);
    ZY_free(parts);
    ZY_free(errors);
    EXPECT_EQ(1020010, ZY_PART_save_work_only());  // b is the work part
}

TEST_F(PartTest, ExpandedViewBlocksClosing) {
    zy_tag_t a = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("v.prt").c_str(), ZY_PART_METRIC, &a));
    ASSERT_EQ(0, HOST_TEST_set_view_expanded(1));
    EXPECT_EQ(1405058, ZY_PART_close(a, 0, 0));
    EXPECT_EQ(1405058, ZY_PART_close_all());
    EXPECT_EQ("A view is expanded.", fail_text(1405058));
    EXPECT_EQ(0, HOST_TEST_set_view_expanded(0));
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
}

TEST_F(PartTest, CloseAllWithNoPartStillResetsUndo) {
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("mine", &mark);
    HOST_TEST_capture_log(1);
    HOST_TEST_set_checking_level(1);
    EXPECT_EQ(0, ZY_PART_close_all());
    HOST_TEST_set_checking_level(0);
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("ZY_PART_close_all 0 parts. result 0\n"));
    HOST_TEST_capture_log(0);
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
}

TEST_F(PartTest, UndoOfAPropertyChangeRestoresIt) {
    zy_tag_t a = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("undo.prt").c_str(), ZY_PART_METRIC, &a));
    ASSERT_EQ(0, ZY_PART_set_description(a, "before"));
    ZY_UNDO_mark_t mark = 0;
    int error = 0;
    ZY_UTIL__set_undo_mark("edit", &mark);
    ASSERT_EQ(0, ZY_PART_set_description(a, "after"));
    ZY_UTIL__undo_to_mark(&mark, &error);
    ASSERT_EQ(0, error);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_PART_ask_description(a, &text));
    EXPECT_STREQ("before", text);
    ZY_free(text);
}

// Argument checks: the first bad argument decides the code.
TEST_F(PartTest, ArgumentChecks) {
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_new(nullptr, 1, &part));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_PART_new("x.prt", 1, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_open(nullptr, &part, &ls));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_open("x.prt", nullptr, &ls));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_PART_open("x.prt", &part, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_PART_open_quiet("x.prt", &part, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_save_as(nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_save_all(nullptr, nullptr, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_free_load_status(nullptr));
    uint8_t w = 1;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_check_part_writable("", &w));
    EXPECT_EQ(0, w);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_check_part_writable(nullptr, &w));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_check_part_writable("a.prt", nullptr));
    // Property exports: no part loaded comes first, even with null arguments.
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_PART_ask_customer_area(NULL_TAG, nullptr));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_PART_set_description(NULL_TAG, nullptr));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_PART_ask_status(NULL_TAG, nullptr));
    EXPECT_EQ(641050, ZY_PART_cleanup(NULL_TAG));
    ASSERT_EQ(0, ZY_PART_new(path("args.prt").c_str(), ZY_PART_METRIC, &part));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_ask_customer_area(NULL_TAG, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_ask_customer_area(part, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_set_customer_area(part, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_ask_status(part, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_set_status(NULL_TAG, 1));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_ask_enforce_piece_part(part, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_set_enforce_piece_part(NULL_TAG, 1));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_ask_compression_flags(part, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_set_compression_flags(12345, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_set_compression_flags(part, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_rename(NULL_TAG, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_rename(part, ""));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_clear_modified(NULL_TAG));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_set_modified(NULL_TAG));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_ask_units(part, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_ask_tag_of_disp_name("x", nullptr));
    char name[ZY_PART_MAX_NAME + 1] = "junk";
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_PART_ask_part_name(NULL_TAG, name));
    EXPECT_EQ('\0', name[0]);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_PART_ask_part_name(part, nullptr));
    // Foreign and deleted tags are the host's codes, never a crash.
    uint32_t obj = HOST_TEST_create_test_object(part, "o", 0, 0, "", 0);
    int units = 0;
    EXPECT_EQ(641018, ZY_PART_ask_units(obj, &units));
    EXPECT_EQ(641018, ZY_PART_ask_part_name(obj, name));
    EXPECT_EQ(641018, ZY_PART_close(obj, 0, 0));
    EXPECT_EQ(641018, ZY_PART_ask_units(999999, &units));
    EXPECT_EQ(641018, ZY_PART_ask_units(NULL_TAG, &units));
    EXPECT_EQ(-1, ZY_PART_set_display_part(999999));
    EXPECT_EQ(641018, ZY_PART_set_display_part(obj));
    EXPECT_EQ(0, ZY_PART_is_modified(999999));
}

TEST(PartUninitialised, AnswersBeforeInitialisation) {
    zy_tag_t part = 5;
    ZY_PART_load_status_s ls;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_PART_open_quiet("x.prt", &part, &ls));
    EXPECT_EQ(NULL_TAG, part);
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_PART_new("x.prt", 1, &part));
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_PART_save());
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_display_part());
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_nth_part(0));
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag("x.prt"));
    EXPECT_EQ(0, ZY_PART_is_modified(5));
    EXPECT_EQ(0, ZY_PART_evaluate_write_state(NULL_TAG));
    EXPECT_EQ(0, ZY_PART_evaluate_write_state(12345));
    char name[ZY_PART_MAX_NAME + 1] = "junk";
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_PART_name_for_display("x", name));
    EXPECT_EQ('\0', name[0]);
    char* s = reinterpret_cast<char*>(1);
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_PART_file_name_for_display("x", &s));
    EXPECT_EQ(nullptr, s);
}
}  // namespace zyt_part_test
