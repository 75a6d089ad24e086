// Structured storage files: trees written and read back, copies across
// files, streams lent to the numbered routines, and what damaged files,
// bad names and stale handles give.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "temp_dir.h"
#include "zy_cfi.h"
#include "zy_legacy_file.h"
#include "zy_part.h"
#include "test_paths.h"

namespace zyt_storage_test {

namespace {

using Handle = ZY_CFI_stg_handle_t;

class StorageTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
    }
    std::string path(const std::string& name) const { return dir_.file(name); }
    static std::string slurp(const std::string& p) { return zytest::TempDir::read(p); }
    // Writes a file: stream "top" and storage "Parts" holding stream "data".
    void write_sample(const std::string& p) {
        Handle f = nullptr, parts = nullptr, s = nullptr;
        ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "w", &f));
        ASSERT_EQ(0, ZY_CFI_open_stream(f, "top", "w", &s));
        ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 5, "hello"));
        ASSERT_EQ(0, ZY_CFI_close_stream(s));
        ASSERT_EQ(0, ZY_CFI_open_storage(f, "Parts", "w", &parts));
        ASSERT_EQ(0, ZY_CFI_open_stream(parts, "data", "w", &s));
        std::string bytes(10000, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
        ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 10000, bytes.data()));
        ASSERT_EQ(0, ZY_CFI_close_stream(s));
        ASSERT_EQ(0, ZY_CFI_close_storage(parts));
        ASSERT_EQ(0, ZY_CFI_close_storage(f));
    }
    // The whole of a stream below the root by a path of names.
    std::string read_stream(Handle root, const std::vector<std::string>& names) {
        Handle at = root;
        std::vector<Handle> opened;
        for (size_t i = 0; i + 1 < names.size(); ++i) {
            Handle next = nullptr;
            if (ZY_CFI_open_storage(at, names[i].c_str(), "r", &next) != 0) return "<no storage>";
            opened.push_back(next);
            at = next;
        }
        Handle s = nullptr;
        if (ZY_CFI_open_stream(at, names.back().c_str(), "r", &s) != 0) return "<no stream>";
        ZY_CFI_stg_stats_t st;
        ZY_CFI_ask_stream_stats(s, &st);
        std::string out(st.size, '\0');
        if (!out.empty()) ZY_CFI_read_from_stream(s, static_cast<unsigned>(out.size()), &out[0]);
        ZY_CFI_close_stream(s);
        for (Handle h : opened) ZY_CFI_close_storage(h);
        return out;
    }
    zytest::TempDir dir_{"zy_storage"};
};

TEST_F(StorageTest, ATreeIsWrittenAndReadBack) {
    std::string p = path("tree.stg");
    write_sample(p);
    Handle f = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "r", &f));
    int count = 0;
    ZY_CFI_stg_stats_t* list = nullptr;
    ASSERT_EQ(0, ZY_CFI_ask_storage_contents(f, &count, &list));
    ASSERT_EQ(2, count);
    EXPECT_STREQ("Parts", list[0].name);
    EXPECT_EQ(ZY_CFI_STG_STORAGE, list[0].type);
    EXPECT_STREQ("top", list[1].name);
    EXPECT_EQ(ZY_CFI_STG_STREAM, list[1].type);
    EXPECT_EQ(5u, list[1].size);
    ZY_free(list);
    EXPECT_EQ("hello", read_stream(f, {"top"}));
    std::string data = read_stream(f, {"Parts", "data"});
    ASSERT_EQ(10000u, data.size());
    EXPECT_EQ(static_cast<char>(9999 * 31), data[9999]);
    ZY_CFI_stg_stats_t root;
    ASSERT_EQ(0, ZY_CFI_ask_stream_stats(f, &root));
    EXPECT_STREQ("Root Entry", root.name);
    EXPECT_EQ(ZY_CFI_STG_STORAGE, root.type);
    EXPECT_EQ(0, ZY_CFI_close_storage(f));
}

TEST_F(StorageTest, AnEmptyStorageListsNothing) {
    std::string p = path("empty.stg");
    Handle f = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "w", &f));
    int count = 7;
    ZY_CFI_stg_stats_t* list = reinterpret_cast<ZY_CFI_stg_stats_t*>(1);
    ASSERT_EQ(0, ZY_CFI_ask_storage_contents(f, &count, &list));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, list);
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    bool is = false;
    EXPECT_EQ(0, ZY_CFI_is_storage_file(p.c_str(), &is));
    EXPECT_TRUE(is);
}

TEST_F(StorageTest, AnElementIsCopiedAcrossFiles) {
    std::string a = path("a.stg"), b = path("b.stg");
    write_sample(a);
    Handle fa = nullptr, fb = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(a.c_str(), "r", &fa));
    ASSERT_EQ(0, ZY_CFI_open_storage_file(b.c_str(), "w", &fb));
    EXPECT_EQ(0, ZY_CFI_copy_storage_element(fa, "Parts", fb, "Copied"));
    EXPECT_EQ(0, ZY_CFI_copy_storage_element(fa, "top", fb, "Copied")) << "an element of the new name is replaced";
    EXPECT_EQ(0, ZY_CFI_copy_storage_element(fa, "Parts", fb, "Again"));
    EXPECT_EQ(1020020, ZY_CFI_copy_storage_element(fa, "none", fb, "x"));
    EXPECT_EQ(1020012, ZY_CFI_copy_storage_element(fb, "Again", fa, "x")) << "into a file open for reading";
    ASSERT_EQ(0, ZY_CFI_close_storage(fb));
    ASSERT_EQ(0, ZY_CFI_close_storage(fa));
    ASSERT_EQ(0, ZY_CFI_open_storage_file(b.c_str(), "r", &fb));
    EXPECT_EQ("hello", read_stream(fb, {"Copied"}));
    EXPECT_EQ(10000u, read_stream(fb, {"Again", "data"}).size());
    ASSERT_EQ(0, ZY_CFI_close_storage(fb));
}

// A stream lent to the numbered routines takes integers through the block
// routines and gives them back as bytes.
TEST_F(StorageTest, AStreamLentAsAFileIdentifier) {
    std::string p = path("lent.stg");
    Handle f = nullptr, s = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "w", &f));
    ASSERT_EQ(0, ZY_CFI_open_stream(f, "ints", "w", &s));
    int id = -5;
    ASSERT_EQ(0, ZY_CFI_convert_stream_to_fileid(s, 3, &id));
    ASSERT_GE(id, 0);
    std::vector<int> ints(40000);
    for (int i = 0; i < 40000; ++i) ints[static_cast<size_t>(i)] = i * i;
    EXPECT_EQ(0, zq4521(id, 40000, ints.data()));
    EXPECT_EQ(160000, zq4534(id));
    int other = -5;
    EXPECT_EQ(1020025, ZY_CFI_convert_stream_to_fileid(s, 1, &other)) << "one loan at a time";
    EXPECT_EQ(-1, other);
    EXPECT_EQ(1020009, ZY_CFI_release_stream_fileid(s, id + 1));
    EXPECT_EQ(0, ZY_CFI_release_stream_fileid(s, id));
    EXPECT_EQ(-9, zq4521(id, 1, ints.data())) << "the identifier is given back";
    ASSERT_EQ(0, ZY_CFI_set_stream_absolute_pos(s, 4 * 39999));
    int last = 0;
    EXPECT_EQ(0, ZY_CFI_read_from_stream(s, 4, &last));
    EXPECT_EQ(39999 * 39999, last);
    ASSERT_EQ(0, ZY_CFI_close_stream(s));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "r", &f));
    std::string bytes = read_stream(f, {"ints"});
    ASSERT_EQ(160000u, bytes.size());
    EXPECT_EQ(0, std::memcmp(bytes.data(), ints.data(), bytes.size()));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
}

TEST_F(StorageTest, ClosingAStreamGivesItsLoanBack) {
    std::string p = path("loan.stg");
    Handle f = nullptr, s = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "w", &f));
    ASSERT_EQ(0, ZY_CFI_open_stream(f, "s", "w", &s));
    int id = -1;
    ASSERT_EQ(0, ZY_CFI_convert_stream_to_fileid(s, 2, &id));
    ASSERT_EQ(0, ZY_CFI_close_storage(f)) << "the root closes everything below it";
    int v = 1;
    EXPECT_EQ(-9, zq4521(id, 1, &v));
    EXPECT_EQ(1020019, ZY_CFI_close_stream(s));
}

TEST_F(StorageTest, IsStorageFileTellsKinds) {
    std::string stg = path("s.stg");
    write_sample(stg);
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("p.prt").c_str(), ZY_PART_METRIC, &part));
    ASSERT_EQ(0, ZY_PART_save());
    ZY_PART_close_all();
    std::string text = dir_.write("t.txt", "just text\n");
    std::string head = slurp(stg).substr(0, 700);
    std::string truncated = dir_.write("cut.stg", head);
    struct Case {
        std::string file;
        bool want;
    };
    for (const Case& c : {Case{stg, true}, Case{path("p.prt"), false}, Case{text, false}, Case{truncated, false},
                          Case{path("none.stg"), false}, Case{dir_.path(), false}}) {
        bool is = !c.want;
        EXPECT_EQ(0, ZY_CFI_is_storage_file(c.file.c_str(), &is)) << c.file;
        EXPECT_EQ(c.want, is) << c.file;
    }
    Handle f = reinterpret_cast<Handle>(1);
    EXPECT_EQ(1020021, ZY_CFI_open_storage_file(truncated.c_str(), "r", &f));
    EXPECT_EQ(1020021, ZY_CFI_open_storage_file(text.c_str(), "rw", &f));
    EXPECT_EQ(1020021, ZY_CFI_open_storage_file(path("p.prt").c_str(), "r", &f));
    EXPECT_EQ(1020001, ZY_CFI_open_storage_file(path("none.stg").c_str(), "r", &f));
    EXPECT_EQ(reinterpret_cast<Handle>(1), f) << "no handle written on failure";
}

// The file as committed (written by libgsf's compound-file writer): its tree
// and bytes are known.
TEST_F(StorageTest, ACommittedFileReadsToKnownBytes) {
    Handle f = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file((std::string(ZY_TEST_DATA_DIR) + "/sample.stg").c_str(), "r", &f));
    EXPECT_EQ("hello", read_stream(f, {"top"}));
    std::string data = read_stream(f, {"Parts", "data"});
    ASSERT_EQ(10000u, data.size());
    for (size_t i = 0; i < data.size(); ++i)
        if (data[i] != static_cast<char>(i * 31)) FAIL() << "byte " << i;
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
}

// Until the root closes, the file on disk is the old one: a writer that
// never closes (a process that ends) leaves it whole.
TEST_F(StorageTest, TheOldFileStaysWholeUntilTheRootCloses) {
    std::string p = path("keep.stg");
    write_sample(p);
    std::string before = slurp(p);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Handle f = nullptr, s = nullptr;
        if (ZY_CFI_open_storage_file(p.c_str(), "rw", &f) != 0) _exit(2);
        if (ZY_CFI_open_stream(f, "top", "w", &s) != 0) _exit(3);
        if (ZY_CFI_write_to_stream(s, 7, "changed") != 0) _exit(4);
        _exit(0);  // never closes
    }
    int st = 0;
    ASSERT_EQ(child, waitpid(child, &st, 0));
    ASSERT_EQ(0, WEXITSTATUS(st));
    EXPECT_EQ(before, slurp(p));

    Handle f = nullptr, s = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "rw", &f));
    ASSERT_EQ(0, ZY_CFI_open_stream(f, "top", "rw", &s));
    ASSERT_EQ(0, ZY_CFI_set_stream_absolute_pos(s, 5));
    ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 6, " world"));
    EXPECT_EQ(before, slurp(p)) << "not before the root closes";
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "r", &f));
    EXPECT_EQ("hello world", read_stream(f, {"top"}));
    EXPECT_EQ(10000u, read_stream(f, {"Parts", "data"}).size());
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir_.path())) names.push_back(e.path().filename());
    EXPECT_EQ(std::vector<std::string>{"keep.stg"}, names) << "no temporary left";
}

TEST_F(StorageTest, PositionsAndTheEndOfAStream) {
    std::string p = path("pos.stg");
    Handle f = nullptr, s = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "w", &f));
    ASSERT_EQ(0, ZY_CFI_open_stream(f, "s", "w", &s));
    ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 10, "0123456789"));
    unsigned pos = 0;
    EXPECT_EQ(0, ZY_CFI_ask_stream_current_pos(s, &pos));
    EXPECT_EQ(10u, pos);
    EXPECT_EQ(0, ZY_CFI_set_stream_relative_pos(s, -4));
    char c[8] = {};
    EXPECT_EQ(1020005, ZY_CFI_read_from_stream(s, 5, c)) << "past the end";
    EXPECT_EQ(0, ZY_CFI_ask_stream_current_pos(s, &pos));
    EXPECT_EQ(6u, pos) << "the position is kept";
    EXPECT_EQ(0, ZY_CFI_read_from_stream(s, 4, c));
    EXPECT_STREQ("6789", c);
    EXPECT_EQ(1020184, ZY_CFI_set_stream_relative_pos(s, 1));
    EXPECT_EQ(1020184, ZY_CFI_set_stream_relative_pos(s, -11));
    EXPECT_EQ(1020184, ZY_CFI_set_stream_absolute_pos(s, 11));
    EXPECT_EQ(0, ZY_CFI_ask_stream_current_pos(s, &pos));
    EXPECT_EQ(10u, pos);
    EXPECT_EQ(1105005, ZY_CFI_write_to_stream(s, 0, "x"));
    EXPECT_EQ(1105006, ZY_CFI_read_from_stream(s, 1, nullptr));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
}

TEST_F(StorageTest, NamesModesAndHandles) {
    std::string p = path("names.stg");
    write_sample(p);
    Handle f = nullptr, h = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "r", &f));
    const char* long_name = "abcdefghijklmnopqrstuvwxyz0123456";  // 33 bytes
    struct Case {
        const char* name;
        const char* mode;
        int want;
    };
    for (const Case& c : {Case{"", "r", 1105005}, Case{nullptr, "r", 1105005}, Case{long_name, "r", 1020022},
                          Case{"a/b", "r", 1020022}, Case{"top", nullptr, 1105006}, Case{"top", "x", 1020024},
                          Case{"none", "r", 1020020}, Case{"new", "w", 1020012}, Case{"Parts", "r", 1020020}})
        EXPECT_EQ(c.want, ZY_CFI_open_stream(f, c.name, c.mode, &h)) << (c.name ? c.name : "null");
    ASSERT_EQ(0, ZY_CFI_open_stream(f, "top", "r", &h));
    EXPECT_EQ(1020012, ZY_CFI_write_to_stream(h, 1, "x")) << "a file open for reading";
    EXPECT_EQ(1020019, ZY_CFI_close_storage(h)) << "a stream is no storage";
    EXPECT_EQ(0, ZY_CFI_close_stream(h));
    EXPECT_EQ(1020019, ZY_CFI_close_stream(h)) << "closed already";
    EXPECT_EQ(1020019, ZY_CFI_read_from_stream(h, 1, &h));
    Handle made_up = reinterpret_cast<Handle>(0x1000);
    EXPECT_EQ(1020019, ZY_CFI_close_storage(made_up));
    EXPECT_EQ(1020019, ZY_CFI_open_stream(made_up, "top", "r", &h));
    EXPECT_EQ(1105004, ZY_CFI_open_storage_file("", "r", &h));
    EXPECT_EQ(1105005, ZY_CFI_open_storage_file(p.c_str(), nullptr, &h));
    EXPECT_EQ(1105006, ZY_CFI_open_storage_file(p.c_str(), "r", nullptr));
    int id = 5;
    EXPECT_EQ(1105004, ZY_CFI_convert_stream_to_fileid(nullptr, 1, &id));
    EXPECT_EQ(-1, id);
    EXPECT_EQ(1105006, ZY_CFI_convert_stream_to_fileid(f, 1, nullptr));
    EXPECT_EQ(1105005, ZY_CFI_convert_stream_to_fileid(f, -1, &id));
    EXPECT_EQ(1020019, ZY_CFI_convert_stream_to_fileid(f, 1, &id)) << "a storage is no stream";
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    EXPECT_EQ(1020019, ZY_CFI_close_storage(f));
}

}  // namespace
}  // namespace zyt_storage_test
