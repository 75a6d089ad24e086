// Part files on disk and undo across saves: files of the earlier format,
// file permissions, links, undo past a save, versions, references to the
// part itself, long names, the display part after undo, and the host blocks
// of failed opens and saves.
#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "part_fixture.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_legacy_file.h"
#include "zy_util.h"
#include "host/fs/walk.h"
#include "test_paths.h"

namespace zyt_part_file_test {

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

mode_t mode_of(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The files of a directory.
std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
}

// Runs SQL on a part file (to look at it, or to craft a bad one).
void sql(const std::string& file, const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr));
    char* err = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err)) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}
std::string sql_value(const std::string& file, const std::string& query) {
    sqlite3* db = nullptr;
    std::string v = "(none)";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
            sqlite3_column_text(st, 0))
            v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

std::pair<int, int> versions(zy_tag_t t) {
    int c = -1, m = -1;
    EXPECT_EQ(0, ZY_OBJ_ask_cre_mod_versions(t, &c, &m));
    return std::make_pair(c, m);
}
using V = std::pair<int, int>;

// Runs `work` in a child process and gives back the numbers it returns.
// When this process runs as root the child first becomes an ordinary user
// (nobody, 65534): file permissions do not bind root, and what is checked
// here is what they mean for everyone else.  Returns {-1} when the child
// failed, and nothing when it could not become an ordinary user (a user
// namespace without that user).
std::vector<int> as_ordinary_user(const std::function<std::vector<int>()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return {-1};
    pid_t pid = ::fork();
    if (pid < 0) return {-1};
    if (pid == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        std::vector<int> out = work();
        ssize_t want = static_cast<ssize_t>(out.size() * sizeof(int));
        ::_exit(::write(fds[1], out.data(), static_cast<size_t>(want)) == want ? 0 : 4);
    }
    ::close(fds[1]);
    std::vector<int> got;
    int v;
    while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) got.push_back(v);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return {};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1};
    return got;
}

class PartFileTest : public PartDirTest {
protected:
    void TearDown() override {
        HOST_TEST_clear_faults();
        PartDirTest::TearDown();
    }

    // A saved and closed part with two test objects.
    std::string make_saved_part(const std::string& name) {
        zy_tag_t part = NULL_TAG;
        std::string p = path(name);
        EXPECT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
        uint32_t a = HOST_TEST_create_test_object(part, "alpha", 1, 1.5, "first", 0);
        HOST_TEST_create_test_object(part, "beta", 2, 2.5, "second", a);
        EXPECT_EQ(0, ZY_PART_save());
        EXPECT_EQ(0, ZY_PART_close(part, 0, 0));
        return p;
    }
    zy_tag_t open(const std::string& p, int want = 0) {
        zy_tag_t part = NULL_TAG;
        ZY_PART_load_status_s ls;
        EXPECT_EQ(want, ZY_PART_open(p.c_str(), &part, &ls)) << p;
        ZY_PART_free_load_status(&ls);
        return part;
    }
    // The test object of a part with this name.
    HOST_TEST_object_s object_named(zy_tag_t part, const std::string& name) {
        HOST_TEST_object_s o{};
        for (uint32_t t : HOST_TEST_part_objects(part))
            if (HOST_TEST_ask_test_object(t, &o) && o.name == name) return o;
        ADD_FAILURE() << "no object " << name;
        return HOST_TEST_object_s{};
    }
    uint32_t tag_named(zy_tag_t part, const std::string& name) {
        HOST_TEST_object_s o{};
        for (uint32_t t : HOST_TEST_part_objects(part))
            if (HOST_TEST_ask_test_object(t, &o) && o.name == name) return t;
        return 0;
    }

};

}  // namespace

// Files of format version 1, committed as written: the first form (objects
// without versions) and the later one (objects with versions).  Both open as
// saved and are saved in the current format.
class OldPartFile : public PartFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OldPartFile, OpensAndSavesAsTheCurrentFormat) {
    std::string p = path("old.prt");
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/" + GetParam(), p);
    ASSERT_EQ("1", sql_value(p, "PRAGMA user_version"));
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(p.c_str(), &part, &ls));
    EXPECT_EQ(0, ls.failed);
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(0, ZY_PART_is_modified(part));
    char* description = nullptr;
    ASSERT_EQ(0, ZY_PART_ask_description(part, &description));
    EXPECT_STREQ("written by the version-1 part store", description);
    ZY_free(description);
    HOST_TEST_object_s alpha = object_named(part, "alpha"), beta = object_named(part, "beta");
    EXPECT_EQ(7, alpha.count);
    EXPECT_EQ(2.5, alpha.value);
    EXPECT_EQ("first", alpha.text);
    EXPECT_EQ(-3, beta.count);
    EXPECT_EQ(tag_named(part, "alpha"), beta.ref);
    EXPECT_EQ(V(1, 1), versions(tag_named(part, "alpha"))) << "the file's objects belong to its version";

    ASSERT_EQ(0, ZY_PART_set_status(part, 5));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ("5", sql_value(p, "PRAGMA user_version"));
    EXPECT_EQ("2", sql_value(p, "SELECT value FROM part_properties WHERE key = 'version'"));
    EXPECT_EQ("1", sql_value(p, "SELECT modified FROM objects WHERE name = 'alpha'"));
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));
    part = open(p);
    EXPECT_EQ(tag_named(part, "alpha"), object_named(part, "beta").ref);
}

INSTANTIATE_TEST_SUITE_P(Version1, OldPartFile, ::testing::Values("part_v1_first.prt", "part_v1_stamped.prt"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param).substr(8, std::strlen(i.param) - 12);
                         });

// A file of format version 2 (no extras): it opens with its objects, which
// then have the display and attributes of objects without any, and saves
// as the current format with the extras table.
TEST_F(PartFileTest, Version2FileOpensAndSavesWithExtras) {
    std::string p = path("old.prt");
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/part_v2.prt", p);
    ASSERT_EQ("2", sql_value(p, "PRAGMA user_version"));
    zy_tag_t part = open(p);
    HOST_TEST_object_s alpha = object_named(part, "alpha");
    EXPECT_EQ(7, alpha.count);
    EXPECT_EQ(tag_named(part, "alpha"), object_named(part, "beta").ref);
    ASSERT_EQ(0, ZY_PART_set_status(part, 5));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ("5", sql_value(p, "PRAGMA user_version"));
    EXPECT_EQ("0", sql_value(p, "SELECT count(*) FROM extras"));
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));
}

// A file of format version 3 (no header items): it opens with its objects
// and extras, and saves as the current format with the header items, the
// release that wrote it among them.
TEST_F(PartFileTest, Version3FileOpensAndSavesWithHeaderItems) {
    std::string p = path("old.prt");
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/part_v3.prt", p);
    ASSERT_EQ("3", sql_value(p, "PRAGMA user_version"));
    zy_tag_t part = open(p);
    char* description = nullptr;
    ASSERT_EQ(0, ZY_PART_ask_description(part, &description));
    EXPECT_STREQ("written by the version-3 part store", description);
    ZY_free(description);
    EXPECT_EQ(7, object_named(part, "alpha").count);
    EXPECT_EQ(tag_named(part, "alpha"), object_named(part, "beta").ref);
    ASSERT_EQ(0, ZY_PART_set_status(part, 5));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ("5", sql_value(p, "PRAGMA user_version"));
    EXPECT_EQ("V12.3", sql_value(p, "SELECT CAST(value AS TEXT) FROM header_items WHERE item = 'release'"));
    ASSERT_EQ(0, ZY_PART_close(part, 0, 0));
}

// A save keeps the file's mode; a new file gets what the umask allows.
TEST_F(PartFileTest, SavesKeepTheFileModeAndFollowTheUmask) {
    std::string p = make_saved_part("private.prt");
    ASSERT_EQ(0, ::chmod(p.c_str(), 0600));
    zy_tag_t part = open(p);
    ASSERT_EQ(0, ZY_PART_set_status(part, 3));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0600u, mode_of(p)) << "a private part stays private";
    ASSERT_EQ(0, ZY_PART_close_all());

    mode_t old = ::umask(077);
    std::string fresh = path("fresh.prt");
    ASSERT_EQ(0, ZY_PART_new(fresh.c_str(), ZY_PART_METRIC, &part));
    int saved = ZY_PART_save();
    ::umask(old);
    ASSERT_EQ(0, saved);
    EXPECT_EQ(0600u, mode_of(fresh));
}

// The writability check and the save agree: a read-only part, or a part in
// a directory the user cannot write, is reported not writable and is not
// replaced; a save that is refused leaves no temporary behind.  Checked as
// an ordinary user (see as_ordinary_user); for root the same check and save
// both answer yes.
TEST_F(PartFileTest, WritabilityCheckAndSaveAgree) {
    ASSERT_EQ(0, ::chmod(dir_.c_str(), 0777));
    std::string ro = make_saved_part("read_only.prt");
    ASSERT_EQ(0, ::chmod(ro.c_str(), 0444));
    std::string locked_dir = path("locked");
    ASSERT_EQ(0, ::mkdir(locked_dir.c_str(), 0777));
    std::string locked = locked_dir + "/in_locked.prt";
    {
        zy_tag_t part = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(locked.c_str(), ZY_PART_METRIC, &part));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
    }
    ASSERT_EQ(0, ::chmod(locked.c_str(), 0666));
    ASSERT_EQ(0, ::chmod(locked_dir.c_str(), 0555));
    std::string ro_before = read_file(ro), locked_before = read_file(locked);

    bool no_user = false;
    for (const std::string& file : {ro, locked}) {
        SCOPED_TRACE(file);
        std::vector<int> got = as_ordinary_user([&]() -> std::vector<int> {
            uint8_t writable = 2;
            int check = ZY_PART_check_part_writable(file.c_str(), &writable);
            zy_tag_t part = NULL_TAG;
            ZY_PART_load_status_s ls;
            int opened = ZY_PART_open(file.c_str(), &part, &ls);
            ZY_PART_free_load_status(&ls);
            int changed = ZY_PART_set_status(part, 9);
            int saved = ZY_PART_save();
            return {check, writable, opened, changed, saved};
        });
        if (got.empty()) {
            no_user = true;
            break;
        }
        ASSERT_EQ(5u, got.size()) << "the child failed";
        EXPECT_EQ(0, got[0]);
        EXPECT_EQ(0, got[1]) << "not writable for an ordinary user";
        EXPECT_EQ(0, got[2]);
        EXPECT_EQ(0, got[3]);
        EXPECT_EQ(1020002, got[4]) << "and the save is refused";
    }
    EXPECT_TRUE(ro_before == read_file(ro)) << "the read-only part was not replaced";
    EXPECT_EQ(0444u, mode_of(ro));
    EXPECT_TRUE(locked_before == read_file(locked)) << "the part in the locked directory was not replaced";
    EXPECT_EQ(std::vector<std::string>{"in_locked.prt"}, files_in(locked_dir)) << "no temporary left";

    // This process: whatever the check says, the save does.
    for (const std::string& file : {ro, locked}) {
        uint8_t writable = 2;
        ASSERT_EQ(0, ZY_PART_check_part_writable(file.c_str(), &writable));
        zy_tag_t part = open(file);
        ASSERT_EQ(0, ZY_PART_set_status(part, 9));
        int saved = ZY_PART_save();
        EXPECT_EQ(writable ? 0 : 1020002, saved) << file;
        ASSERT_EQ(0, ZY_PART_close_all());
    }
    ::chmod(locked_dir.c_str(), 0755);
    if (no_user) GTEST_SKIP() << "no ordinary user to check the permissions as";
}

// Undo to a mark set before a save brings back what the save did not hold:
// the part reads modified, saving all saves it, close mode 1 keeps it, and
// the restored objects belong to the next version.
TEST_F(PartFileTest, UndoPastASaveLeavesThePartModified) {
    std::string p = make_saved_part("undo.prt");
    zy_tag_t part = open(p);
    uint32_t alpha = tag_named(part, "alpha"), beta = tag_named(part, "beta");
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("before save", &mark);
    ASSERT_NE(0, mark);
    ASSERT_EQ(0, HOST_TEST_delete_object(alpha));
    ASSERT_TRUE(HOST_TEST_set_test_object_count(beta, 20));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, ZY_PART_is_modified(part));
    int error = 0;
    ZY_UTIL__undo_to_mark(&mark, &error);
    ASSERT_EQ(0, error);
    EXPECT_EQ(1, ZY_PART_is_modified(part)) << "the file lacks what undo brought back";
    EXPECT_EQ(641023, ZY_PART_close(part, 0, 1)) << "close mode 1 keeps a modified part";
    // Opened at version 1 and saved as 2: the restored objects differ from
    // version 2 and belong to version 3.
    EXPECT_EQ(V(1, 3), versions(alpha));
    EXPECT_EQ(V(1, 3), versions(beta));
    int count = -1;
    zy_tag_t* parts = nullptr;
    int* errors = nullptr;
    ASSERT_EQ(0, ZY_PART_save_all(&count, &parts, &errors));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, ZY_PART_is_modified(part));
    ASSERT_EQ(0, ZY_PART_close(part, 0, 1));

    part = open(p);
    EXPECT_EQ(1, object_named(part, "alpha").count) << "the object undo brought back was saved";
    EXPECT_EQ(2, object_named(part, "beta").count);
    EXPECT_EQ(V(1, 3), versions(tag_named(part, "alpha")));
}

// A file is one part however it is named: a link to a loaded part's file is
// that part, and a save through a link writes the file it points to.
TEST_F(PartFileTest, LinksNameTheFileTheyPointTo) {
    std::string real = make_saved_part("real.prt");
    std::string link = path("link.prt");
    ASSERT_EQ(0, ::symlink("real.prt", link.c_str()));
    zy_tag_t part = open(real);
    zy_tag_t again = open(link, 641016);
    EXPECT_EQ(NULL_TAG, again);
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
    EXPECT_EQ(1, ZY_PART_is_loaded(link.c_str()));
    EXPECT_EQ(part, ZY_PART_ask_part_tag(link.c_str()));
    ASSERT_EQ(0, ZY_PART_close_all());

    part = open(link);
    ASSERT_TRUE(HOST_TEST_set_test_object_count(tag_named(part, "alpha"), 77));
    ASSERT_EQ(0, ZY_PART_save());
    struct stat st;
    ASSERT_EQ(0, ::lstat(link.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(0, ZY_PART_close_all());
    part = open(real);
    EXPECT_EQ(77, object_named(part, "alpha").count) << "the real file got the edit";
}

// Versions in a file: one a save cannot increment, or an object of a later
// version than its file, is refused as corrupt; the highest version that
// can be saved once more is saved, and then the part can be saved no more.
TEST_F(PartFileTest, FileVersionsMustLeaveRoomForTheNextSave) {
    struct Row {
        const char* label;
        const char* sql;
    };
    const Row rows[] = {
        {"largest int", "UPDATE part_properties SET value = '2147483647' WHERE key = 'version'"},
        {"cannot be incremented", "UPDATE part_properties SET value = '2147483646' WHERE key = 'version'"},
        {"beyond 32 bits", "UPDATE part_properties SET value = '4294967297' WHERE key = 'version'"},
        {"negative", "UPDATE part_properties SET value = '-1' WHERE key = 'version'"},
        {"not a number", "UPDATE part_properties SET value = 'two' WHERE key = 'version'"},
        {"missing", "DELETE FROM part_properties WHERE key = 'version'"},
        {"object changed later", "UPDATE objects SET modified = 2 WHERE name = 'alpha'"},
        {"object created later", "UPDATE objects SET created = 5, modified = 5 WHERE name = 'beta'"},
        {"object version huge", "UPDATE objects SET modified = 4294967297 WHERE name = 'beta'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        std::string p = make_saved_part("versions.prt");
        sql(p, row.sql);
        EXPECT_EQ(NULL_TAG, open(p, 641012));
        EXPECT_EQ(0, ZY_PART_ask_num_parts());
        std::filesystem::remove(p);
    }

    std::string p = make_saved_part("last.prt");
    sql(p, "UPDATE part_properties SET value = '2147483645' WHERE key = 'version';"
           "UPDATE objects SET created = 2147483645, modified = 2147483645");
    zy_tag_t part = open(p);
    ASSERT_TRUE(HOST_TEST_set_test_object_count(tag_named(part, "alpha"), 4));
    EXPECT_EQ(V(2147483645, 2147483646), versions(tag_named(part, "alpha")));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ("2147483646", sql_value(p, "SELECT value FROM part_properties WHERE key = 'version'"));
    std::string kept = read_file(p);
    ASSERT_TRUE(HOST_TEST_set_test_object_count(tag_named(part, "alpha"), 5));
    HOST_TEST_capture_log(1);
    EXPECT_EQ(1020007, ZY_PART_save()) << "no version after the last";
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("has reached the last part version"));
    HOST_TEST_capture_log(0);
    EXPECT_TRUE(kept == read_file(p)) << "the refused save left the file";
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(NULL_TAG, open(p, 641012)) << "the last version cannot be saved again";
}

// A save that one object stops (an object whose writer refuses what a
// part file should not keep) fails with the writer's code, the log names that object (tag,
// class, type and name), and the old file stays whole; once the object is
// gone the part saves.
TEST_F(PartFileTest, AFailedSaveNamesTheObjectThatStopsIt) {
    struct Row {
        const char* what;
        std::function<int()> save;
    };
    const Row rows[] = {
        {"save", [] { return ZY_PART_save(); }},
        {"save all",
         [] {
             int n = 0;
             zy_tag_t* parts = nullptr;
             int* codes = nullptr;
             const int rc = ZY_PART_save_all(&n, &parts, &codes);
             ZY_free(parts);
             ZY_free(codes);
             return rc;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string p = make_saved_part("far.prt");
        const zy_tag_t part = open(p);
        ASSERT_NE(NULL_TAG, part);
        const std::string kept = read_file(p);
        const zy_tag_t bad = HOST_TEST_create_test_object(part, "NOT_FINITE", 3, std::nan(""), "kept", 0);
        ASSERT_NE(NULL_TAG, bad);
        HOST_TEST_capture_log(1);
        EXPECT_EQ(875141, row.save());
        const std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        for (const std::string& part_of_name :
             {"object " + std::to_string(bad) + " ", std::string("(TestObject, type 9999"),
              std::string("\"NOT_FINITE\"")})
            EXPECT_NE(std::string::npos, log.find(part_of_name)) << part_of_name << " in: " << log;
        EXPECT_TRUE(kept == read_file(p)) << "the old file stays";
        ASSERT_EQ(0, ZY_OBJ_delete_object(bad));
        EXPECT_EQ(0, row.save());
        ASSERT_EQ(0, ZY_PART_close_all());
        std::filesystem::remove(p);
    }
}

// A reference from an object to its own part survives save and open.
TEST_F(PartFileTest, ReferenceToTheOwnPartIsKept) {
    std::string p = path("self.prt");
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
    HOST_TEST_create_test_object(part, "to part", 1, 0, "", part);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    part = open(p);
    EXPECT_EQ(part, object_named(part, "to part").ref);
}

// Every name the name check accepts can be saved: the longest file name in
// a directory with a short name.
TEST_F(PartFileTest, LongestAcceptedNameCanBeSaved) {
    char tmpl[] = "/tmp/XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(tmpl));
    std::string dir = tmpl;
    std::string name = dir + "/" + std::string(ZY_PART_MAX_NAME - dir.size() - 1 - 4, 'n') + ".prt";
    ASSERT_EQ(static_cast<size_t>(ZY_PART_MAX_NAME), name.size());
    ASSERT_GT(name.size() - dir.size() - 1, 243u) << "a base name the temporary used to overflow";
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(name.c_str(), ZY_PART_METRIC, &part));
    uint8_t writable = 0;
    EXPECT_EQ(0, ZY_PART_check_part_writable(name.c_str(), &writable));
    EXPECT_EQ(1, writable);
    EXPECT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(std::vector<std::string>{name.substr(dir.size() + 1)}, files_in(dir));
    part = open(name);
    EXPECT_NE(NULL_TAG, part);
    ZY_PART_close_all();
    std::filesystem::remove_all(dir);
}

// Undoing the creation or opening of a part gives the display back to the
// part displayed before, and the work part with it; so does an open that
// fails and undoes itself.
TEST_F(PartFileTest, UndoOfANewOrOpenedPartRestoresTheDisplayPart) {
    std::string saved = make_saved_part("saved.prt");
    zy_tag_t first = NULL_TAG, shown = NULL_TAG, extra = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("first.prt").c_str(), ZY_PART_METRIC, &first));
    ASSERT_EQ(0, ZY_PART_new(path("shown.prt").c_str(), ZY_PART_METRIC, &shown));
    ASSERT_EQ(shown, ZY_PART_ask_display_part());

    ZY_UNDO_mark_t mark = 0;
    int error = 0;
    ZY_UTIL__set_undo_mark("new", &mark);
    ASSERT_EQ(0, ZY_PART_new(path("extra.prt").c_str(), ZY_PART_METRIC, &extra));
    ASSERT_EQ(extra, ZY_PART_ask_display_part());
    ZY_UTIL__undo_to_mark(&mark, &error);
    ASSERT_EQ(0, error);
    EXPECT_EQ(2, ZY_PART_ask_num_parts());
    EXPECT_EQ(shown, ZY_PART_ask_display_part());
    EXPECT_EQ(0, ZY_PART_save()) << "the work part came back too";

    ZY_UTIL__set_undo_mark("open", &mark);
    ASSERT_NE(NULL_TAG, open(saved));
    ZY_UTIL__undo_to_mark(&mark, &error);
    ASSERT_EQ(0, error);
    EXPECT_EQ(shown, ZY_PART_ask_display_part());

    // An open whose load-failure report cannot be kept fails and undoes
    // the open.
    HOST_TEST_set_component_failures({}, {first});
    HOST_TEST_fail_service("SM_alloc", 3600001, 1);
    zy_tag_t part = 12345;
    ZY_PART_load_status_s ls;
    EXPECT_NE(0, ZY_PART_open(saved.c_str(), &part, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(NULL_TAG, part);
    EXPECT_EQ(2, ZY_PART_ask_num_parts());
    EXPECT_EQ(shown, ZY_PART_ask_display_part());
    EXPECT_EQ(0, ZY_PART_save());
}

// Allocation failures while an open merges the load failures, or while save
// all hands over its failures, leave no host block behind and no half-set
// outputs.
TEST_F(PartFileTest, FailedAllocationsLeaveNoBlocks) {
    std::string saved = make_saved_part("merge.prt");
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    long blocks = HOST_TEST_live_blocks();
    HOST_TEST_set_component_failures({}, {other});
    HOST_TEST_fail_service("SM_realloc_persistent", 3600001, 1);
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    EXPECT_EQ(3600001, ZY_PART_open(saved.c_str(), &part, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks()) << "merging the load failures";

    // Two parts whose saves fail: their directory is gone.  Save all makes
    // three blocks: the host's two arrays, then the interface's tag array.
    std::string gone = path("gone");
    ASSERT_EQ(0, ::mkdir(gone.c_str(), 0755));
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new((gone + "/a.prt").c_str(), ZY_PART_METRIC, &a));
    ASSERT_EQ(0, ZY_PART_new((gone + "/b.prt").c_str(), ZY_PART_METRIC, &b));
    ASSERT_EQ(0, ::rmdir(gone.c_str()));
    blocks = HOST_TEST_live_blocks();
    for (int successful = 0; successful <= 2; ++successful) {
        SCOPED_TRACE(successful);
        HOST_TEST_fail_service_after("SM_alloc", successful, 3600001);
        int count = -1;
        zy_tag_t* parts = reinterpret_cast<zy_tag_t*>(1);
        int* errors = reinterpret_cast<int*>(1);
        EXPECT_EQ(3600001, ZY_PART_save_all(&count, &parts, &errors));
        EXPECT_EQ(0, count);
        EXPECT_EQ(nullptr, parts);
        EXPECT_EQ(nullptr, errors);
        EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    }
    HOST_TEST_clear_faults();
    int count = -1;
    zy_tag_t* parts = nullptr;
    int* errors = nullptr;
    EXPECT_EQ(1020010, ZY_PART_save_all(&count, &parts, &errors));
    ASSERT_EQ(2, count);
    EXPECT_EQ(a, parts[0]);
    EXPECT_EQ(b, parts[1]);
    EXPECT_EQ(1020010, errors[1]);
    ZY_free(parts);
    ZY_free(errors);
}
// Two programs open one part file, each changes it and saves.  The first
// save wins; the second is refused with 1020026 (the file changed on disk
// since this program read it; its text says so), writes nothing and keeps the part loaded and
// modified, so no change and no history row is dropped in silence.  A save
// after this program's own write to the file's header is not refused.
TEST_F(PartFileTest, ASaveOverAnotherProgramsSaveIsRefused) {
    std::string p = make_saved_part("two.prt");
    zy_tag_t part = open(p);
    ASSERT_NE(NULL_TAG, part);
    HOST_TEST_create_test_object(part, "mine", 1, 1.0, "", 0);
    // The other program read the same file (a copy of this process).
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HOST_TEST_create_test_object(part, "theirs", 2, 2.0, "", 0);
        ::_exit(ZY_PART_save() == 0 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string theirs = read_file(p);
    HOST_TEST_capture_log(1);
    EXPECT_EQ(1020026, ZY_PART_save());
    char text[133] = "";
    EXPECT_EQ(0, ZY_get_fail_message(1020026, text));
    EXPECT_STREQ("The file was changed by another program since it was read", text);
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find(" changed on disk since it was read: not replaced\n")) << "a whole line: " << log;
    EXPECT_EQ(theirs, read_file(p)) << "nothing written";
    EXPECT_EQ("1", sql_value(p, "SELECT count(*) FROM objects WHERE name = 'theirs'"));
    EXPECT_EQ("2", sql_value(p, "SELECT count(*) FROM history"));
    EXPECT_EQ("2", sql_value(p, "SELECT value FROM part_properties WHERE key = 'version'"));
    EXPECT_EQ(1, ZY_PART_is_modified(part)) << "the part keeps its change";
    EXPECT_EQ(1, static_cast<int>(files_in(dir_).size())) << "no temporary left";
    // Its change goes to another file.
    EXPECT_EQ(0, ZY_PART_save_as(path("mine.prt").c_str()));
    EXPECT_EQ("1", sql_value(path("mine.prt"), "SELECT count(*) FROM objects WHERE name = 'mine'"));

    // This program's own header write is no other program's save.
    std::string q = make_saved_part("header.prt");
    zy_tag_t h = open(q);
    CFI_header_s header{};
    header.item4 = 7;
    ASSERT_EQ(0, PFEDIT_set_part_file_header(q.c_str(), 4, &header));
    HOST_TEST_create_test_object(h, "more", 1, 1.0, "", 0);
    EXPECT_EQ(0, ZY_PART_save());
    EXPECT_EQ("7", sql_value(q, "SELECT value FROM header_items WHERE item = 'item4'"));
}

// A save removes what earlier saves that were killed left beside the file
// (.<name>.zy-save-XXXXXX): only temporaries no program holds and that are
// older than a moment; another program's save in progress keeps its own, and
// a user's files named like the temporaries of before stay.
TEST_F(PartFileTest, SavesRemoveTheTemporariesOfKilledSaves) {
    std::string p = make_saved_part("big.prt");
    zy_tag_t part = open(p);
    ASSERT_NE(NULL_TAG, part);
    struct timespec long_ago[2] = {{1000, 0}, {1000, 0}};
    auto leave = [&](const std::string& name, bool old) {
        std::ofstream(path(name)) << "half a part";
        if (old) { EXPECT_EQ(0, ::utimensat(AT_FDCWD, path(name).c_str(), long_ago, 0)); }
    };
    leave(".big.prt.zy-save-AAAAAA", true);   // killed
    leave(".big.prt.zy-save-BBBBBB", true);   // held by a save in progress
    leave(".big.prt.zy-save-CCCCCC", false);  // just made
    leave(".big.prt.zy-save-XY", true);       // not a temporary's name
    leave(".big.prt.zy-save-v1.bak", true);   // nor this
    leave(".other.prt.zy-save-DDDDDD", true); // another file's
    leave("big.prt.save-before", true);       // a user's own files
    leave("big.prt.save-AAAAAA", true);
    int held = ::open(path(".big.prt.zy-save-BBBBBB").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(0, ::flock(held, LOCK_EX));
    HOST_TEST_create_test_object(part, "more", 1, 1.0, "", 0);
    EXPECT_EQ(0, ZY_PART_save());
    ::close(held);
    std::vector<std::string> left = files_in(dir_);
    std::sort(left.begin(), left.end());
    EXPECT_EQ((std::vector<std::string>{".big.prt.zy-save-BBBBBB", ".big.prt.zy-save-CCCCCC", ".big.prt.zy-save-XY",
                                        ".big.prt.zy-save-v1.bak", ".other.prt.zy-save-DDDDDD", "big.prt",
                                        "big.prt.save-AAAAAA", "big.prt.save-before"}),
              left);
}

// A user's own files named like the temporaries whole-file writers and
// saves made before they carried the library's mark stay through many saves
// and exports into their folder.
TEST_F(PartFileTest, UserFilesNamedLikeTemporariesStay) {
    std::string p = make_saved_part("plate.prt");
    ASSERT_NE(NULL_TAG, open(p));
    ASSERT_EQ(0, ZY_MODL_create_exp(const_cast<char*>("width=25")));
    const std::vector<std::string> mine = {"plate.prt.save-before", "plate.prt.save-Ab12Cd", "sizes.exp.new-agreed",
                                           "sizes.exp.new-v1.bak",  "sizes.exp.new-Ab12Cd",  ".sizes.exp.zy-new-v1.bak",
                                           ".plate.prt.zy-save-"};
    struct timespec an_hour_ago[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const std::string& name : mine) {
        std::ofstream(path(name)) << "mine";
        ASSERT_EQ(0, ::utimensat(AT_FDCWD, path(name).c_str(), an_hour_ago, 0));
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(0, ZY_PART_save()) << i;
        EXPECT_EQ(0, ZY_MODL_export_exp(path("sizes.exp").c_str())) << i;
    }
    std::vector<std::string> want = mine;
    want.push_back("plate.prt");
    want.push_back("sizes.exp");
    std::sort(want.begin(), want.end());
    std::vector<std::string> left = files_in(dir_);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(want, left);
}

// In a folder of many files, where a save does not list the folder each
// time, a temporary a killed save of another program leaves after this
// program's saves began is still removed by the saves that follow.
TEST_F(PartFileTest, TemporariesLeftWhileSavingAreRemovedLater) {
    for (int i = 0; i < 64; ++i) make_saved_part("p" + std::to_string(i) + ".prt");
    zy_tag_t part = open(path("p0.prt"));
    ASSERT_NE(NULL_TAG, part);
    EXPECT_EQ(0, ZY_PART_save());
    const std::string killed = path(".p0.prt.zy-save-KILLED");
    std::ofstream(killed) << "half a part";
    struct timespec long_ago[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, killed.c_str(), long_ago, 0));
    int saves = 0;
    for (; saves < 64 && ::access(killed.c_str(), F_OK) == 0; ++saves) EXPECT_EQ(0, ZY_PART_save());
    EXPECT_NE(0, ::access(killed.c_str(), F_OK)) << "left after " << saves << " saves";
    EXPECT_LE(saves, 8);
}

// A part file whose table is replaced by a view of rows that never end (the
// header, application id and version left as they are) is refused at once
// by every reader: open, import, the header items and the release read
// without loading.
TEST_F(PartFileTest, TablesReplacedByViewsAreRefusedAtOnce) {
    std::string src = make_saved_part("src.prt");
    CFI_header_s header{};
    header.item4 = 3;
    ASSERT_EQ(0, PFEDIT_set_part_file_header(src.c_str(), 4, &header));
    const std::string bytes = read_file(src);
    zy_tag_t work = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("work.prt").c_str(), ZY_PART_METRIC, &work));
    for (const char* table : {"meta", "part_properties", "objects", "extras", "header_items", "history"}) {
        SCOPED_TRACE(table);
        std::string f = path(std::string("v_") + table + ".prt");
        std::ofstream(f, std::ios::binary) << bytes;
        std::string t = table;
        sql(f, "ALTER TABLE " + t + " RENAME TO " + t + "_real; CREATE VIEW " + t +
                   " AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT " + t +
                   "_real.* FROM " + t + "_real, c;");
        open(f, 641012);
        ZY_PART_import_modes_s modes{0, 0, 0, 0, 0, 0, 0};
        const double csys[6] = {1, 0, 0, 0, 1, 0}, point[3] = {0, 0, 0};
        zy_tag_t group = NULL_TAG;
        EXPECT_EQ(641012, ZY_PART_import(f.c_str(), &modes, csys, point, 1.0, &group));
        char release[261] = "";
        EXPECT_NE(0, zq4623(f.c_str(), release));
        CFI_header_s got{};
        EXPECT_NE(0, PFEDIT_get_part_file_header(f.c_str(), 4, &got));
        CFI_free_file_header(&got);
    }
    // A trigger is refused as well, whatever it is on.
    std::string f = path("trigger.prt");
    std::ofstream(f, std::ios::binary) << bytes;
    sql(f, "CREATE TRIGGER t AFTER INSERT ON meta BEGIN SELECT 1; END;");
    open(f, 641012);
}
}  // namespace zyt_part_file_test
