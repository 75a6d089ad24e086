// Structured storage files: trees written and read back, copies across
// files, streams lent to the numbered routines, and what damaged files,
// bad names and stale handles give.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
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
    // The names in the folder (a temporary left behind would show).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir_.path())) out.push_back(e.path().filename());
        return out;
    }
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

// Two programs opening one storage file to change it: while one holds it
// open for writing, the other's writable open is refused (1020025), so no
// close drops what the other added.  A file changed on disk behind a writer
// (by a program that takes no lock) is not written over at its close.
TEST_F(StorageTest, OneWriterInAnyProgram) {
    std::string p = path("cc.stg");
    write_sample(p);
    // The other program starts before this one opens the file, and tries
    // once this one has it open for writing.
    int go[2];
    ASSERT_EQ(0, ::pipe(go));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char c;
        if (::read(go[0], &c, 1) != 1) _exit(2);
        // It may read, not write.
        Handle b = nullptr;
        int rw = ZY_CFI_open_storage_file(p.c_str(), "rw", &b);
        int w = ZY_CFI_open_storage_file(p.c_str(), "w", &b);
        Handle r = nullptr;
        int read = ZY_CFI_open_storage_file(p.c_str(), "r", &r);
        _exit(rw == 1020025 && w == 1020025 && read == 0 ? 0 : 1);
    }
    ::close(go[0]);
    Handle a = nullptr, s = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "rw", &a));
    ASSERT_EQ(0, ZY_CFI_open_stream(a, "alpha", "w", &s));
    ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 1, "a"));
    ASSERT_EQ(0, ZY_CFI_close_stream(s));
    ASSERT_EQ(1, ::write(go[1], "g", 1));
    ::close(go[1]);
    int st = 0;
    ASSERT_EQ(child, waitpid(child, &st, 0));
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the second writer is refused";
    ASSERT_EQ(0, ZY_CFI_close_storage(a));
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "r", &a));
    EXPECT_EQ("a", read_stream(a, {"alpha"}));
    ASSERT_EQ(0, ZY_CFI_close_storage(a));

    // Changed on disk behind the writer: its close is refused, the other
    // change stays.
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "rw", &a));
    ASSERT_EQ(0, ZY_CFI_open_stream(a, "beta", "w", &s));
    ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 1, "b"));
    ASSERT_EQ(0, ZY_CFI_close_stream(s));
    std::string other = path("other.stg");
    write_sample(other);
    ASSERT_EQ(0, std::rename(other.c_str(), p.c_str()));
    const std::string replaced = slurp(p);
    EXPECT_EQ(1020025, ZY_CFI_close_storage(a));
    EXPECT_EQ(replaced, slurp(p));
    EXPECT_EQ(std::vector<std::string>{"cc.stg"}, names()) << "no temporary left";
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
    EXPECT_EQ(std::vector<std::string>{"keep.stg"}, names()) << "no temporary left";
}

// A file with storage "A" holding streams "big" (100,000 bytes) and "s1".
void write_big(const std::string& p) {
    Handle f = nullptr, a = nullptr, s = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "w", &f));
    ASSERT_EQ(0, ZY_CFI_open_storage(f, "A", "w", &a));
    std::string bytes(100000, 'b');
    ASSERT_EQ(0, ZY_CFI_open_stream(a, "big", "w", &s));
    ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 100000, bytes.data()));
    ASSERT_EQ(0, ZY_CFI_close_stream(s));
    ASSERT_EQ(0, ZY_CFI_open_stream(a, "s1", "w", &s));
    ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 2, "s1"));
    ASSERT_EQ(0, ZY_CFI_close_stream(s));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
}

// The offset of the directory entry of an element (entries are 128 bytes,
// aligned, the name first in UTF-16LE), or npos.
size_t entry_of(const std::string& file, const std::string& name) {
    std::string wide;
    for (char c : name) wide += std::string{c, '\0'};
    wide += std::string(2, '\0');
    for (size_t at = file.find(wide); at != std::string::npos; at = file.find(wide, at + 1))
        if (at % 128 == 0) return at;
    return std::string::npos;
}

mode_t mode_of(const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

// A damaged directory entry refuses the file: libgsf would leave the
// element out (a size past the file's end, an unknown kind), and a rewrite
// would then drop it for good.
TEST_F(StorageTest, ADamagedDirectoryEntryRefusesTheFile) {
    std::string p = path("big.stg");
    write_big(p);
    std::string good = slurp(p);
    size_t big = entry_of(good, "big");
    ASSERT_NE(std::string::npos, big);
    struct Damage {
        const char* what;
        size_t offset;
        std::string bytes;
    };
    const uint32_t huge = 4000000;
    const std::string huge_bytes(reinterpret_cast<const char*>(&huge), 4);
    for (const Damage& d : {Damage{"size past the end", big + 120, huge_bytes},
                            Damage{"unknown kind", big + 66, std::string(1, '\x09')},
                            Damage{"no sibling link", entry_of(good, "s1") + 68, std::string(8, '\xff')}}) {
        std::string bad = good;
        bad.replace(d.offset, d.bytes.size(), d.bytes);
        dir_.write("bad.stg", bad);
        Handle f = reinterpret_cast<Handle>(1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(1020021, ZY_CFI_open_storage_file(path("bad.stg").c_str(), "r", &f)) << d.what;
        EXPECT_EQ(1020021, ZY_CFI_open_storage_file(path("bad.stg").c_str(), "rw", &f)) << d.what;
        EXPECT_EQ("", testing::internal::GetCapturedStderr()) << d.what << ": libgsf's report is not printed";
        EXPECT_EQ(reinterpret_cast<Handle>(1), f);
        EXPECT_EQ(bad, slurp(path("bad.stg"))) << d.what << ": the file is left as it was";
        bool is = true;
        EXPECT_EQ(0, ZY_CFI_is_storage_file(path("bad.stg").c_str(), &is));
        EXPECT_FALSE(is) << d.what;
    }
    // The sound file still reads whole.
    Handle f = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "r", &f));
    EXPECT_EQ(100000u, read_stream(f, {"A", "big"}).size());
    EXPECT_EQ("s1", read_stream(f, {"A", "s1"}));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
}

// One writer of a file at a time, by whatever name: the second root would
// write its tree over the first's changes.
TEST_F(StorageTest, ASecondWriterOfAFileIsRefused) {
    std::string p = path("two.stg");
    write_sample(p);
    ASSERT_EQ(0, ::symlink("two.stg", path("alias.stg").c_str()));
    ASSERT_EQ(0, ::link(p.c_str(), path("hard.stg").c_str()));
    Handle first = nullptr, second = reinterpret_cast<Handle>(1), reader = nullptr, s = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "rw", &first));
    EXPECT_EQ(1020025, ZY_CFI_open_storage_file(p.c_str(), "rw", &second));
    EXPECT_EQ(1020025, ZY_CFI_open_storage_file(p.c_str(), "w", &second));
    EXPECT_EQ(1020025, ZY_CFI_open_storage_file(path("alias.stg").c_str(), "rw", &second));
    EXPECT_EQ(1020025, ZY_CFI_open_storage_file(path("hard.stg").c_str(), "rw", &second));
    EXPECT_EQ(1020025, ZY_CFI_open_storage_file((dir_.path() + "/./two.stg").c_str(), "rw", &second));
    EXPECT_EQ(reinterpret_cast<Handle>(1), second);
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "r", &reader)) << "readers are welcome";
    ASSERT_EQ(0, ZY_CFI_open_stream(first, "first", "w", &s));
    ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 1, "1"));
    ASSERT_EQ(0, ZY_CFI_close_storage(first));
    ASSERT_EQ(0, ZY_CFI_close_storage(reader));
    // Once the first root is closed, the file may be written again.
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "rw", &second));
    ASSERT_EQ(0, ZY_CFI_open_stream(second, "second", "w", &s));
    ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 1, "2"));
    ASSERT_EQ(0, ZY_CFI_close_storage(second));
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "r", &reader));
    EXPECT_EQ("1", read_stream(reader, {"first"}));
    EXPECT_EQ("2", read_stream(reader, {"second"}));
    ASSERT_EQ(0, ZY_CFI_close_storage(reader));
    // Two new files of one name as well.
    ASSERT_EQ(0, ZY_CFI_open_storage_file(path("new.stg").c_str(), "w", &first));
    EXPECT_EQ(1020025, ZY_CFI_open_storage_file(path("new.stg").c_str(), "w", &second));
    ASSERT_EQ(0, ZY_CFI_close_storage(first));
}

// A rewrite through a symbolic link writes the file the link points to.
TEST_F(StorageTest, ARewriteThroughALinkWritesItsFile) {
    ASSERT_EQ(0, ::mkdir(path("real").c_str(), 0755));
    std::string real = path("real/real.stg");
    write_sample(real);
    ASSERT_EQ(0, ::symlink("real/real.stg", path("link.stg").c_str()));
    Handle f = nullptr, s = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(path("link.stg").c_str(), "rw", &f));
    ASSERT_EQ(0, ZY_CFI_open_stream(f, "added", "w", &s));
    ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 3, "new"));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    struct stat st {};
    ASSERT_EQ(0, ::lstat(path("link.stg").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(0, ZY_CFI_open_storage_file(real.c_str(), "r", &f));
    EXPECT_EQ("new", read_stream(f, {"added"}));
    EXPECT_EQ("hello", read_stream(f, {"top"}));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    // A new file through a dangling link is made where the link points.
    ASSERT_EQ(0, ::symlink("real/later.stg", path("later.stg").c_str()));
    ASSERT_EQ(0, ZY_CFI_open_storage_file(path("later.stg").c_str(), "w", &f));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    EXPECT_EQ(0, ::lstat(path("real/later.stg").c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

// A new file honours the umask; a rewritten one keeps its mode.
TEST_F(StorageTest, ModesAreKeptAndTheUmaskHonoured) {
    mode_t old = ::umask(077);
    std::string p = path("private.stg");
    write_sample(p);
    ::umask(old);
    EXPECT_EQ(0600u, mode_of(p));
    ::umask(022);
    ASSERT_EQ(0, ::chmod(p.c_str(), 0640));
    Handle f = nullptr, s = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "rw", &f));
    ASSERT_EQ(0, ZY_CFI_open_stream(f, "more", "w", &s));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    EXPECT_EQ(0640u, mode_of(p));
    ::umask(old);
}

// A leaf name of 250 bytes (the longest are 255) is written like any other.
TEST_F(StorageTest, ALongNameIsWritten) {
    std::string p = path(std::string(246, 'n') + ".stg");
    Handle f = nullptr, s = nullptr;
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "w", &f));
    ASSERT_EQ(0, ZY_CFI_open_stream(f, "s", "w", &s));
    ASSERT_EQ(0, ZY_CFI_write_to_stream(s, 4, "long"));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    ASSERT_EQ(0, ZY_CFI_open_storage_file(p.c_str(), "rw", &f));
    EXPECT_EQ("long", read_stream(f, {"s"}));
    ASSERT_EQ(0, ZY_CFI_open_stream(f, "t", "w", &s));
    ASSERT_EQ(0, ZY_CFI_close_storage(f));
    EXPECT_EQ(std::vector<std::string>{p.substr(p.rfind('/') + 1)}, names()) << "no temporary left";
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
