// The numbered file routines on real files: blocks, skips, lines, records,
// positions, specifications, copies, types and date-times, file codes and
// their texts; child programs and the command line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixture.h"
#include "host/proc/proc.h"
#include "host/rtenv/rtenv.h"
#include "temp_dir.h"
#include "zy_cfi.h"
#include "zy_legacy_file.h"
#include "test_paths.h"

namespace zyt_file_layer_test {

namespace {

class FileLayerTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
    }
    std::string path(const std::string& name) const { return dir_.file(name); }
    static std::string slurp(const std::string& p) { return zytest::TempDir::read(p); }
    zytest::TempDir dir_{"zy_files"};
};

std::string text_of(int code) {
    char m[133] = "unset";
    zq4599(code, m);
    return m;
}

// 70,000 integers, doubles and characters: each kind crosses two block
// boundaries, and all three come back intact after a skip backwards.
TEST_F(FileLayerTest, BlocksCarryLargeArraysIntact) {
    const int n = 70000;
    std::vector<int> ints(n);
    std::vector<double> doubles(n);
    std::string chars(n, ' ');
    for (int i = 0; i < n; ++i) {
        ints[static_cast<size_t>(i)] = i * 7 - 3;
        doubles[static_cast<size_t>(i)] = i / 3.0;
        chars[static_cast<size_t>(i)] = static_cast<char>('a' + i % 26);
    }
    std::string p = path("blocks.dat");
    int id = zq4504(p.c_str(), 4, 0);
    ASSERT_GE(id, 0);
    EXPECT_EQ(0, zq4521(id, n, ints.data()));
    EXPECT_EQ(0, zq4522(id, n, doubles.data()));
    EXPECT_EQ(0, zq4520(id, n, chars.data()));
    EXPECT_EQ(0, zq4540(id, 0));
    EXPECT_EQ(static_cast<uintmax_t>(n) * 13, std::filesystem::file_size(p));

    id = zq4500(p.c_str(), 4, 0);
    ASSERT_GE(id, 0);
    std::vector<int> ints_back(n);
    std::vector<double> doubles_back(n);
    std::string chars_back(n, '?');
    EXPECT_EQ(0, zq4511(id, n, ints_back.data()));
    EXPECT_EQ(0, zq4512(id, n, doubles_back.data()));
    EXPECT_EQ(0, zq4510(id, n, &chars_back[0]));
    EXPECT_EQ(ints, ints_back);
    EXPECT_EQ(doubles, doubles_back);
    EXPECT_EQ(chars, chars_back);
    // Back over the 70,000 characters, then 40,000 doubles: the last 40,000
    // doubles come again.
    EXPECT_EQ(0, zq4530(id, -70000));
    EXPECT_EQ(0, zq4532(id, -40000));
    EXPECT_EQ(n * 4 + (n - 40000) * 8, zq4534(id));
    std::vector<double> tail(40000);
    EXPECT_EQ(0, zq4512(id, 40000, tail.data()));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), doubles.end() - 40000));
    // Integers skip by four bytes, characters by one.
    EXPECT_EQ(0, zq4536(id));
    EXPECT_EQ(0, zq4531(id, 40000));
    EXPECT_EQ(160000, zq4534(id));
    EXPECT_EQ(0, zq4533(id, 3));
    EXPECT_EQ(160003, zq4534(id));
    EXPECT_EQ(0, zq4540(id, 0));
}

TEST_F(FileLayerTest, CountsBelowOneDoNothing) {
    for (int count : {0, -1, INT_MIN}) {
        EXPECT_EQ(0, zq4511(12345, count, nullptr)) << count;
        EXPECT_EQ(0, zq4521(12345, count, nullptr)) << count;
        EXPECT_EQ(0, zq4512(12345, count, nullptr)) << count;
        EXPECT_EQ(0, zq4530(12345, 0)) << count;
    }
}

TEST_F(FileLayerTest, ReadingPastTheEndKeepsThePosition) {
    std::string p = path("short.dat");
    int id = zq4504(p.c_str(), 4, 0);
    int five[5] = {1, 2, 3, 4, 5};
    ASSERT_EQ(0, zq4521(id, 5, five));
    ASSERT_EQ(0, zq4540(id, 0));
    id = zq4500(p.c_str(), 4, 0);
    int two[2];
    ASSERT_EQ(0, zq4511(id, 2, two));
    int ten[10];
    EXPECT_EQ(-5, zq4511(id, 10, ten));
    EXPECT_EQ(8, zq4534(id));
    EXPECT_EQ(-184, zq4531(id, 4)) << "a skip past the end";
    EXPECT_EQ(-184, zq4531(id, -3)) << "a skip before the start";
    EXPECT_EQ(8, zq4534(id));
    int three[3];
    EXPECT_EQ(0, zq4511(id, 3, three));
    EXPECT_EQ(5, three[2]);
    EXPECT_EQ(0, zq4540(id, 0));
}

TEST_F(FileLayerTest, AccessModesAreKept) {
    std::string p = path("modes.dat");
    int w = zq4504(p.c_str(), 4, 0);
    ASSERT_GE(w, 0);
    int v = 1;
    EXPECT_EQ(-11, zq4511(w, 1, &v)) << "reading a file opened for writing";
    EXPECT_EQ(0, zq4521(w, 1, &v));
    EXPECT_EQ(0, zq4540(w, 0));
    int r = zq4500(p.c_str(), 4, 0);
    EXPECT_EQ(-12, zq4521(r, 1, &v)) << "writing a file opened for reading";
    EXPECT_EQ(-12, zq4524(r, "line"));
    int item = 0;
    EXPECT_EQ(0, zq4544(r, 1, &item));
    EXPECT_EQ(1, item);
    EXPECT_EQ(0, zq4540(r, 0));
    int rw = zq4506(p.c_str(), 4, 0);
    EXPECT_EQ(0, zq4511(rw, 1, &v));
    EXPECT_EQ(0, zq4521(rw, 1, &v));
    EXPECT_EQ(0, zq4544(rw, 2, &item));
    EXPECT_EQ(8, item);
    EXPECT_EQ(0, zq4540(rw, 1)) << "closing with disposition 1 deletes";
    EXPECT_FALSE(std::filesystem::exists(p));
}

TEST_F(FileLayerTest, UnknownAndClosedIdentifiersGiveMinus9) {
    std::string p = path("gone.dat");
    int closed = zq4504(p.c_str(), 4, 0);
    ASSERT_EQ(0, zq4540(closed, 0));
    int v = 0;
    char line[261];
    for (int id : {closed, 9999, -1, INT_MAX}) {
        EXPECT_EQ(-9, zq4511(id, 1, &v)) << id;
        EXPECT_EQ(-9, zq4521(id, 1, &v)) << id;
        EXPECT_EQ(-9, zq4531(id, 1)) << id;
        EXPECT_EQ(-9, zq4514(id, line)) << id;
        EXPECT_EQ(-9, zq4534(id)) << id;
        EXPECT_EQ(-9, zq4540(id, 0)) << id;
        EXPECT_EQ(-9, zq4544(id, 1, &v)) << id;
    }
}

TEST_F(FileLayerTest, NullBuffersWithPositiveCountsGiveACode) {
    std::string p = path("null.dat");
    int id = zq4506(p.c_str(), 4, 0);
    EXPECT_LT(zq4521(id, 3, nullptr), 0);
    EXPECT_LT(zq4511(id, 3, nullptr), 0);
    EXPECT_LT(zq4520(id, 3, nullptr), 0);
    EXPECT_EQ(0, zq4534(id));
    EXPECT_EQ(0, zq4540(id, 0));
}

TEST_F(FileLayerTest, LinesComeBackWithTheirLengths) {
    std::string p = path("lines.txt");
    int id = zq4504(p.c_str(), 1, 0);
    EXPECT_EQ(0, zq4524(id, "first line"));
    EXPECT_EQ(0, zq4524(id, ""));
    EXPECT_EQ(0, zq4527(id, 3, "abcdef"));
    EXPECT_EQ(0, zq4524(id, std::string(300, 'x').c_str()));
    EXPECT_EQ(0, zq4525(id));
    EXPECT_EQ(0, zq4540(id, 0));
    std::ofstream(p, std::ios::app) << "last without newline";

    id = zq4500(p.c_str(), 1, 0);
    char line[261];
    EXPECT_EQ(10, zq4514(id, line));
    EXPECT_STREQ("first line", line);
    EXPECT_EQ(0, zq4514(id, line));
    EXPECT_STREQ("", line);
    EXPECT_EQ(3, zq4514(id, line));
    EXPECT_STREQ("abc", line);
    EXPECT_EQ(-17, zq4514(id, line)) << "a line longer than the buffer";
    EXPECT_STREQ("", line);
    int count = 4;
    char part[4];
    EXPECT_EQ(4, zq4517(id, &count, part));
    EXPECT_EQ(std::string("last"), std::string(part, 4));
    count = 100;
    char rest[100];
    EXPECT_EQ(16, zq4517(id, &count, rest));
    EXPECT_EQ(" without newline", std::string(rest, 16));
    EXPECT_EQ(-5, zq4514(id, line));
    EXPECT_EQ(0, zq4547(id, 1, &count));
    EXPECT_EQ(1, count) << "at the end";
    EXPECT_EQ(0, zq4540(id, 0));
}

TEST_F(FileLayerTest, RecordFilesKeepRecordsApart) {
    std::string p = path("records.dat");
    int id = zq4507(p.c_str(), 4, 3, 16);
    ASSERT_GE(id, 0);
    int a[4] = {1, 2, 3, 4}, b[2] = {9, 8};
    EXPECT_EQ(0, zq4526(id, 1, 4, a));
    EXPECT_EQ(0, zq4526(id, 3, 2, b));
    EXPECT_EQ(-123, zq4526(id, 2, 5, a)) << "more integers than a record holds";
    int back[4] = {};
    EXPECT_EQ(0, zq4516(id, 3, 4, back));
    EXPECT_EQ(9, back[0]);
    EXPECT_EQ(8, back[1]);
    EXPECT_EQ(0, back[2]) << "the rest of a record is zeros";
    EXPECT_EQ(0, zq4516(id, 2, 4, back)) << "a record between two written ones";
    EXPECT_EQ(0, back[0]);
    EXPECT_EQ(-5, zq4516(id, 4, 1, back));
    int v = 0;
    EXPECT_EQ(0, zq4544(id, 3, &v));
    EXPECT_EQ(16, v);
    EXPECT_EQ(0, zq4544(id, 6, &v));
    EXPECT_EQ(3, v);
    EXPECT_EQ(-123, zq4544(id, 7, &v));
    EXPECT_EQ(0, v);
    EXPECT_EQ(0, zq4540(id, 0));
}

TEST_F(FileLayerTest, PositionsMoveWithinTheFile) {
    std::string p = path("pos.dat");
    int id = zq4506(p.c_str(), 4, 0);
    char text[] = "0123456789";
    ASSERT_EQ(0, zq4520(id, 10, text));
    EXPECT_EQ(10, zq4534(id));
    EXPECT_EQ(0, zq4535(id, 4));
    char c[2] = {};
    EXPECT_EQ(0, zq4510(id, 1, c));
    EXPECT_STREQ("4", c);
    EXPECT_EQ(-184, zq4535(id, 11));
    EXPECT_EQ(-184, zq4535(id, -1)) << "taken unsigned: far past the end";
    EXPECT_EQ(5, zq4534(id));
    EXPECT_EQ(0, zq4536(id));
    EXPECT_EQ(0, zq4534(id));
    EXPECT_EQ(0, zq4540(id, 0));
}

TEST_F(FileLayerTest, OpeningCodesAreNegatedNotMapped) {
    EXPECT_EQ(-1020001, zq4500(path("missing").c_str(), 4, 0));
    EXPECT_EQ(-1020010, zq4504(path("no/such/dir/f").c_str(), 4, 0));
    EXPECT_EQ(-1020004, zq4500("", 4, 0));
    EXPECT_EQ(-1020013, zq4500(dir_.path().c_str(), 4, 0));
    std::string p = dir_.write("exists.dat", "x");
    EXPECT_EQ(-1020003, zq4504(p.c_str(), 4, 1)) << "value 1: must be new";
    EXPECT_EQ("x", slurp(p));
    EXPECT_EQ(-1020123, zq4500(p.c_str(), 4, 5));
    EXPECT_EQ(-1020038, zq4500(p.c_str(), 129, 0));
}

// Regular files only: a FIFO (which would block the open, or never end) and
// a device are refused at once, for reading and for writing.
TEST_F(FileLayerTest, OnlyRegularFilesOpen) {
    std::string fifo = dir_.file("pipe.dat");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    EXPECT_EQ(-1020004, zq4500(fifo.c_str(), 4, 0));
    EXPECT_EQ(-1020004, zq4504(fifo.c_str(), 4, 0));
    EXPECT_EQ(-1020004, zq4500("/dev/zero", 4, 0));
}

// Before the interface is open: the opening routines give -1105000, the
// other checking routines 1105000, and the spawn leaves its child 0.
TEST(FileLayerClosed, RoutinesThatCheckRefuse) {
    EXPECT_EQ(-1105000, zq4500("/tmp", 4, 0));
    EXPECT_EQ(-1105000, zq4507("/tmp", 4, 1, 4));
    EXPECT_EQ(-1105000, zq4508("/tmp", 0, 0, nullptr));
    EXPECT_EQ(-1105000, zq4650("/tmp", 1, 1, nullptr, nullptr, nullptr));
    int v = 3;
    EXPECT_EQ(1105000, zq4511(0, 1, &v));
    EXPECT_EQ(1105000, zq4547(0, 1, &v));
    EXPECT_EQ(0, v);
    int child = 99;
    EXPECT_EQ(1105000, ZY_CFI_spawn("true", 0, nullptr, false, &child));
    EXPECT_EQ(0, child);
    ZY_CFI_stg_handle_t h = nullptr;
    EXPECT_EQ(1105000, ZY_CFI_open_storage_file("/tmp/x", "r", &h));
    EXPECT_EQ(-9, zq4521(12345, 1, &v)) << "the writers do not check";
}

// A host failure in an opening routine comes back negated; in a routine
// whose results are non-negative, negated too.
TEST_F(FileLayerTest, HostFailuresOfNonNegativeRoutinesAreNegative) {
    std::string p = dir_.write("f.txt", "line\n");
    HOST_TEST_fail_service("CFI_open_file", 3000001, 1);
    EXPECT_EQ(-3000001, zq4500(p.c_str(), 1, 0));
    int id = zq4500(p.c_str(), 1, 0);
    char line[261];
    HOST_TEST_fail_service("CFI_read_line", 3000001, 1);
    EXPECT_EQ(-3000001, zq4514(id, line));
    HOST_TEST_fail_service("fm1310a", 3000001, 1);
    EXPECT_EQ(-3000001, zq4534(id));
    HOST_TEST_fail_service("fm1871", 3000001, 1);
    EXPECT_EQ(-3000001, zq4581("QV  "));
    EXPECT_EQ(0, zq4540(id, 0));
}

struct CodeCase {
    const char* what;
    int (*call)(const std::string& dir);
    int want;
};

TEST_F(FileLayerTest, FileCodesAreMappedWhereTheRoutineMapsThem) {
    const CodeCase cases[] = {
        {"delete a missing file", [](const std::string& d) { return zq4561((d + "/none").c_str(), 0); }, -1},
        {"delete a directory", [](const std::string& d) { return zq4561(d.c_str(), 0); }, -13},
        {"delete a null name", [](const std::string&) { return zq4561(nullptr, 0); }, 1105004},
        {"delete with a negative type", [](const std::string& d) { return zq4561(d.c_str(), -1); }, 1105005},
        {"validate an empty name", [](const std::string&) { return zq4570("", 0); }, -4},
        {"validate a good name", [](const std::string& d) { return zq4570((d + "/a.txt").c_str(), 1); }, 0},
        {"validate a type out of range", [](const std::string& d) { return zq4570((d + "/a").c_str(), 200); }, -38},
        {"a missing directory", [](const std::string& d) { return zq4571((d + "/none").c_str(), 0); }, -10},
        {"an existing directory", [](const std::string& d) { return zq4571(d.c_str(), 0); }, 0},
        {"a pattern in the name", [](const std::string& d) { return zq4572((d + "/*.prt").c_str(), 0); }, 0},
        {"a pattern in the directory", [](const std::string&) { return zq4572("/tm*/a", 0); }, -4},
        {"access of a missing file", [](const std::string& d) { return zq4560((d + "/none").c_str(), 0); }, -1},
        {"access of the directory", [](const std::string& d) { return zq4560(d.c_str(), 1); }, 0},
        {"access: an unknown value", [](const std::string& d) { return zq4560(d.c_str(), 7); }, -123},
        {"rename a missing file (raw)",
         [](const std::string& d) { return zq4562((d + "/none").c_str(), 0, "other"); }, 1020001},
        {"make a directory twice (raw)", [](const std::string& d) { return zq4563(d.c_str()); }, 1020003},
    };
    for (const CodeCase& c : cases) EXPECT_EQ(c.want, c.call(dir_.path())) << c.what;
}

TEST_F(FileLayerTest, EveryFileCodeHasAText) {
    for (int code : {-1, -2, -3, -4, -5, -9, -10, -11, -12, -13, -14, -15, -16, -17, -18, -38, -121, -123, -183,
                     -184, 1135000, 1135001, 1020185, 1020186, 1020187}) {
        std::string t = text_of(code);
        EXPECT_FALSE(t.empty()) << code;
        EXPECT_NE("unset", t) << code;
    }
    char m[133];
    EXPECT_EQ(0, ZY_get_fail_message(-14, m));
    EXPECT_STREQ("The file or directory is not open", m);
}

struct TypeCase {
    int type;
    int result;
    const char* code;
};

TEST_F(FileLayerTest, TypeCodesBothWays) {
    const TypeCase cases[] = {{2, 1, "QV  "}, {1, 0, "TX  "}, {0, 0, "    "}, {42, 0, "T042"},
                              {128, 0, "T128"}, {129, -38, ""}, {-1, -38, ""}, {INT_MIN, -38, ""}};
    for (const TypeCase& c : cases) {
        char code[5] = "####";
        EXPECT_EQ(c.result, zq4580(c.type, code)) << c.type;
        EXPECT_STREQ(c.code, code) << c.type;
        if (c.result >= 0) { EXPECT_EQ(c.type, zq4581(c.code)) << c.code; }
    }
    EXPECT_EQ(-38, zq4581("ZZZZ"));
    EXPECT_EQ(-38, zq4581("QV"));
}

struct SpecCase {
    const char* spec;
    int type;
    const char* simple;
    const char* directory;
    const char* without_extension;
};

TEST_F(FileLayerTest, SpecificationsSplitAndMerge) {
    const SpecCase cases[] = {
        {"/a/b/c.prt", 2, "c.prt", "/a/b", "/a/b/c"},
        {"c.prt", 0, "c.prt", ".", "c"},
        {"/x.tar.gz", 0, "x.tar.gz", "/", "/x.tar"},
        {"dir/name", 0, "name", "dir", ""},
    };
    for (const SpecCase& c : cases) {
        char a[261], b[261];
        EXPECT_EQ(0, zq4574(c.spec, c.type, a)) << c.spec;
        EXPECT_STREQ(c.simple, a);
        EXPECT_EQ(0, zq4576(c.spec, c.type, a, b)) << c.spec;
        EXPECT_STREQ(c.directory, a);
        EXPECT_STREQ(c.simple, b);
        int rc = zq4578(c.spec, c.type, a);
        EXPECT_EQ(*c.without_extension ? 0 : 1020004, rc) << c.spec;
        EXPECT_STREQ(c.without_extension, a) << "a failure leaves the buffer empty";
    }
    char m[261];
    EXPECT_EQ(0, zq4575("/parts", 2, "wheel", m));
    EXPECT_STREQ("/parts/wheel.prt", m);
    EXPECT_EQ(0, zq4575("/parts/", 0, "/abs/x.txt", m));
    EXPECT_STREQ("/abs/x.txt", m);
    EXPECT_EQ(1020004, zq4575("/parts", 0, "", m));
    EXPECT_STREQ("", m);
    EXPECT_EQ(0, zq4579((dir_.path() + "/./wheel").c_str(), 2, m));
    EXPECT_EQ(std::filesystem::canonical(dir_.path()).string() + "/wheel.prt", m);
    EXPECT_EQ(0, zq4573((dir_.path() + "/x.txt").c_str(), 1, m));
    EXPECT_EQ(std::filesystem::canonical(dir_.path()).string(), m);
    EXPECT_EQ(0, zq4577(m));
    EXPECT_FALSE(std::filesystem::exists(m));
    EXPECT_EQ(1105004, zq4577(nullptr));
}

TEST_F(FileLayerTest, OverlongTextsNeverCutIntoTheBuffer) {
    std::string deep = dir_.path();
    while (deep.size() < 250) deep += "/dddddddddd";
    std::filesystem::create_directories(deep);
    std::string name = deep + "/" + std::string(20, 'n') + ".txt";
    char m[261 + 8];
    std::memset(m, '@', sizeof m);
    EXPECT_EQ(1020004, zq4579(name.c_str(), 0, m)) << "longer than a specification";
    EXPECT_STREQ("", m);
    for (size_t i = 261; i < sizeof m; ++i) EXPECT_EQ('@', m[i]);
}

struct DateCase {
    int day, second, format;
    const char* date;
    const char* time;
};

TEST_F(FileLayerTest, DateTimesBothWays) {
    const DateCase cases[] = {{0, 0, 1, "01-Jan-1970", "00:00"},
                              {20800, 65045, 1, "13-Dec-2026", "18:04"},
                              {20800, 65045, 2, "2026-12-13", "18:04:05"},
                              {-1, 86399, 2, "1969-12-31", "23:59:59"},
                              {11016, 0, 2, "2000-02-29", "00:00:00"}};
    for (const DateCase& c : cases) {
        int dt[2] = {c.day, c.second};
        char date[21], time[21];
        EXPECT_EQ(0, zq4582(dt, c.format, date, time));
        EXPECT_STREQ(c.date, date);
        EXPECT_STREQ(c.time, time);
        int back[2] = {-7, -7};
        EXPECT_EQ(0, zq4583(date, time, back)) << date << " " << time;
        EXPECT_EQ(c.day, back[0]);
        EXPECT_EQ(c.format == 1 ? c.second / 60 * 60 : c.second, back[1]);
    }
    int dt[2];
    for (const char* bad : {"2026-02-30", "31-Foo-2026", "2026/12/13", ""})
        EXPECT_EQ(1, zq4583(bad, "00:00", dt)) << bad;
    EXPECT_EQ(1, zq4583("2026-12-13", "24:00", dt));
    int good[2] = {1, 1};
    char date[21] = "x", time[21] = "x";
    HOST_TEST_capture_log(1);
    EXPECT_NE(0, zq4582(good, 9, date, time)) << "an unknown format: the host's code";
    HOST_TEST_capture_log(0);
    HOST_TEST_take_log();
}

TEST_F(FileLayerTest, CopiesNeverHarmTheirSource) {
    std::string a = dir_.write("a.txt", "alpha"), b = dir_.write("b.txt", "beta");
    EXPECT_EQ(-18, zq4567(a.c_str(), a.c_str(), 1, 0, 0)) << "a copy onto itself";
    EXPECT_EQ("alpha", slurp(a));
    EXPECT_EQ(-3, zq4567(a.c_str(), b.c_str(), 0, 0, 0));
    EXPECT_EQ("beta", slurp(b));
    EXPECT_EQ(0, zq4567(a.c_str(), b.c_str(), 1, 1, 0));
    EXPECT_EQ("alpha", slurp(b));
    EXPECT_EQ(std::filesystem::last_write_time(a), std::filesystem::last_write_time(b));
    EXPECT_EQ(0, zq4567(a.c_str(), path("c").c_str(), 0, 0, 1));
    EXPECT_EQ("alpha", slurp(path("c.txt"))) << "the type's extension is added";
    EXPECT_EQ(-1, zq4567(path("none").c_str(), path("d").c_str(), 0, 0, 0));
    EXPECT_EQ(std::vector<std::string>({"a.txt", "b.txt", "c.txt"}), [&] {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir_.path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }()) << "no temporary left behind";
}

TEST_F(FileLayerTest, RenamingNeverReplacesAFile) {
    std::string a = dir_.write("a.txt", "alpha"), b = dir_.write("b.txt", "beta");
    EXPECT_EQ(1020003, zq4562(a.c_str(), 0, "b.txt"));
    EXPECT_EQ("alpha", slurp(a));
    EXPECT_EQ("beta", slurp(b));
    EXPECT_EQ(0, zq4562(a.c_str(), 0, "c.txt"));
    EXPECT_EQ("alpha", slurp(path("c.txt")));
    EXPECT_FALSE(std::filesystem::exists(a));
}

// The work directory in a buffer of 261: a name that does not fit gives
// -17 and the empty string, a folder that cannot be named its file code.
TEST_F(FileLayerTest, AWorkDirectoryThatDoesNotFit) {
    std::string deep = dir_.path();
    while (deep.size() <= 395) {
        deep += "/" + std::string(100, 'w');
        ASSERT_EQ(0, ::mkdir(deep.c_str(), 0755));
    }
    char was[PATH_MAX];
    ASSERT_NE(nullptr, ::getcwd(was, sizeof was));
    struct Back {
        const char* to;
        ~Back() { EXPECT_EQ(0, ::chdir(to)); }
    } back{was};
    ASSERT_EQ(0, ::chdir(deep.c_str()));
    char m[261] = "stale";
    EXPECT_EQ(-17, zq4595(1, m));
    EXPECT_STREQ("", m);
    std::string gone = path("gone");
    ASSERT_EQ(0, ::mkdir(gone.c_str(), 0755));
    ASSERT_EQ(0, ::chdir(gone.c_str()));
    ASSERT_EQ(0, ::rmdir(gone.c_str()));
    std::strcpy(m, "stale");
    EXPECT_EQ(-1, zq4595(1, m)) << "a folder that is gone";
    EXPECT_STREQ("", m);
}

TEST_F(FileLayerTest, DefaultDirectories) {
    char m[261];
    EXPECT_EQ(0, zq4565(1, m));
    EXPECT_EQ(std::filesystem::current_path().string(), m);
    EXPECT_EQ(0, zq4566(2, dir_.path().c_str()));
    EXPECT_EQ(0, zq4565(2, m));
    EXPECT_EQ(std::filesystem::canonical(dir_.path()).string(), m);
    EXPECT_EQ(1020010, zq4566(2, path("none").c_str()));
    EXPECT_EQ(1020123, zq4565(4, m));
    EXPECT_STREQ("", m);
    EXPECT_EQ(0, zq4595(1, m));
    EXPECT_EQ(std::filesystem::current_path().string(), m);
    EXPECT_EQ(-123, zq4595(2, m));
    int v = 5;
    EXPECT_EQ(0, zq4596(2, &v));
    EXPECT_EQ(1 | 4 | 32 | 64, v);
    EXPECT_EQ(0, zq4596(3, &v));
    EXPECT_EQ(1024, v);
    EXPECT_EQ(-123, zq4596(1, &v));
    EXPECT_EQ(0, v);
}

// Answer 0 is "found", 1 "not there"; a failure is never taken for found.
TEST_F(FileLayerTest, AskFileExist) {
    int answer = -1;
    EXPECT_EQ(0, ZY_CFI_ask_file_exist(dir_.write("x").c_str(), &answer));
    EXPECT_EQ(0, answer);
    EXPECT_EQ(0, ZY_CFI_ask_file_exist(dir_.path().c_str(), &answer)) << "a directory exists too";
    EXPECT_EQ(0, answer);
    answer = -1;
    EXPECT_EQ(0, ZY_CFI_ask_file_exist(path("none").c_str(), &answer));
    EXPECT_EQ(1, answer);
    answer = -1;
    EXPECT_EQ(1020004, ZY_CFI_ask_file_exist("", &answer)) << "passed through unmapped";
    EXPECT_EQ(1, answer);
    answer = -1;
    HOST_TEST_fail_service("CFI_ask_file_exist", 1020006, 1);
    EXPECT_EQ(1020006, ZY_CFI_ask_file_exist(path("x").c_str(), &answer));
    EXPECT_EQ(1, answer);
    EXPECT_EQ(1105005, ZY_CFI_ask_file_exist("x", nullptr));
}

// --- Child programs ---------------------------------------------------------

class SpawnTest : public FileLayerTest {
protected:
    // Waits for a child to end; its exit code, or -1.
    static int exit_code_of(int child) {
        for (int i = 0; i < 500; ++i) {
            bool ended = false;
            int value = -1;
            if (ZY_CFI_spawn_check_status(child, &ended, &value) != 0) return -1;
            if (ended) return value;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
};

TEST_F(SpawnTest, ArgumentsReachTheProgramVerbatim) {
    std::string out = path("record.txt");
    std::vector<std::string> args = {out, "two words", "\"quoted\"", "a;b", "$(touch pwned)", "`id`", "*", ""};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(&a[0]);
    ASSERT_EQ(0, ENV_set_variable("ZYTEST_SPAWN_VAR", "from the host"));
    int keep_open = zq4504(path("open.dat").c_str(), 4, 0);
    int child = -5;
    ASSERT_EQ(0, ZY_CFI_spawn(ZYTEST_SPAWN_CHILD, static_cast<int>(argv.size()), argv.data(), false, &child));
    EXPECT_GT(child, 0);
    EXPECT_EQ(7, exit_code_of(child));
    EXPECT_EQ(7, exit_code_of(child)) << "the final status is kept";
    EXPECT_EQ("arg:two words\narg:\"quoted\"\narg:a;b\narg:$(touch pwned)\narg:`id`\narg:*\narg:\n"
              "var:from the host\nfds:\n",
              slurp(out));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(path("pwned")));
    EXPECT_EQ(0, zq4540(keep_open, 0));
}

TEST_F(SpawnTest, WaitingReturnsAnEndedChild) {
    std::string out = path("record.txt");
    char* argv[] = {&out[0]};
    int child = 0;
    ASSERT_EQ(0, ZY_CFI_spawn(ZYTEST_SPAWN_CHILD, 1, argv, true, &child));
    bool ended = false;
    int value = 0;
    EXPECT_EQ(0, ZY_CFI_spawn_check_status(child, &ended, &value));
    EXPECT_TRUE(ended);
    EXPECT_EQ(7, value);
}

TEST_F(SpawnTest, BareNamesAreFoundOnPath) {
    char* none[] = {nullptr};
    int child = 0;
    ASSERT_EQ(0, ZY_CFI_spawn("true", 0, none, true, &child)) << "no arguments still starts the program";
    EXPECT_EQ(0, exit_code_of(child));
    ASSERT_EQ(0, ZY_CFI_spawn("false", 0, nullptr, true, &child));
    EXPECT_EQ(1, exit_code_of(child));
}

// Blocks until the child has ended, leaving it to be reaped.
void wait_unreaped(int child) {
    siginfo_t info{};
    ASSERT_EQ(0, waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT));
}
// Whether an ended child is still there to be reaped (a zombie).
bool unreaped(int child) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

// A child nobody asks about is reaped by the next spawn or status question,
// which keeps its exit value.
TEST_F(SpawnTest, EndedChildrenAreReapedByTheNextCall) {
    struct Next {
        const char* name;
        void (*call)();
    } nexts[] = {
        {"spawn", [] {
             int other = 0;
             EXPECT_EQ(0, ZY_CFI_spawn("true", 0, nullptr, true, &other));
         }},
        {"status of another child", [] {
             int other = 0;
             ASSERT_EQ(0, ZY_CFI_spawn("true", 0, nullptr, true, &other));
             bool ended = false;
             int value = 0;
             EXPECT_EQ(0, ZY_CFI_spawn_check_status(other, &ended, &value));
         }},
    };
    for (const Next& next : nexts) {
        int child = 0;
        ASSERT_EQ(0, ZY_CFI_spawn("false", 0, nullptr, false, &child));
        wait_unreaped(child);
        ASSERT_TRUE(unreaped(child));
        next.call();
        EXPECT_FALSE(unreaped(child)) << next.name;
        bool ended = false;
        int value = -1;
        EXPECT_EQ(0, ZY_CFI_spawn_check_status(child, &ended, &value)) << next.name;
        EXPECT_TRUE(ended);
        EXPECT_EQ(1, value);
    }
}

// The ended children kept for a question are bounded: beyond them the one
// that ended first is forgotten.
TEST_F(SpawnTest, EndedChildrenKeptAreBounded) {
    PROC_TEST_set_ended_kept(2);  // 1,024 in a session
    int children[3] = {};
    for (int& c : children) ASSERT_EQ(0, ZY_CFI_spawn("false", 0, nullptr, true, &c));
    bool ended = false;
    int value = -1;
    EXPECT_EQ(1020185, ZY_CFI_spawn_check_status(children[0], &ended, &value)) << "the first is forgotten";
    for (int c : {children[1], children[2]}) {
        EXPECT_EQ(0, ZY_CFI_spawn_check_status(c, &ended, &value));
        EXPECT_TRUE(ended);
        EXPECT_EQ(1, value);
    }
}

// A program's own reaper of its children, as programs that start helper
// processes install.
void reap_own_children(int) {
    int saved = errno;
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    errno = saved;
}

// A program with another thread that leaves SIGCHLD unblocked and a
// handler that reaps every child: the signal of the host's child goes to
// that thread, whose handler must still not take the status the spawn
// waits for.
TEST_F(SpawnTest, AnotherThreadsReapingHandlerDoesNotTakeTheWaitedStatus) {
    struct sigaction reap = {}, was = {};
    reap.sa_handler = reap_own_children;
    reap.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    ASSERT_EQ(0, ::sigaction(SIGCHLD, &reap, &was));
    std::atomic<bool> stop{false};
    std::thread other([&stop] {
        sigset_t chld;
        sigemptyset(&chld);
        sigaddset(&chld, SIGCHLD);
        ::pthread_sigmask(SIG_UNBLOCK, &chld, nullptr);
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    char* pause[] = {const_cast<char*>("-c"), const_cast<char*>("sleep 0.1; exit 3")};
    for (int i = 0; i < 3; ++i) {
        pid_t own = ::fork();
        ASSERT_GE(own, 0);
        if (own == 0) ::_exit(0);
        int child = 0, value = -5;
        bool ended = false;
        ASSERT_EQ(0, ZY_CFI_spawn("sh", 2, pause, true, &child));
        EXPECT_EQ(0, ZY_CFI_spawn_check_status(child, &ended, &value));
        EXPECT_TRUE(ended);
        EXPECT_EQ(3, value);
        // The program's own child is reaped by its handler all the same.
        for (int k = 0; k < 200 && unreaped(own); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(unreaped(own));
    }
    stop = true;
    other.join();
    ASSERT_EQ(0, ::sigaction(SIGCHLD, &was, nullptr));
}

// Whatever the program does with SIGCHLD, a spawn that waits gives the
// program's exit code; a child not waited for whose status the program's
// treatment took says so (1020188), never a value of 0.  The program's
// disposition and signal mask are as they were, and a child of the
// program's own that ends meanwhile is not left a zombie.
TEST_F(SpawnTest, ExitCodesWhateverTheProgramDoesWithSigchld) {
    struct sigaction ignore = {}, no_wait = {}, reap = {}, was = {};
    ignore.sa_handler = SIG_IGN;
    no_wait.sa_handler = SIG_DFL;
    no_wait.sa_flags = SA_NOCLDWAIT;
    reap.sa_handler = reap_own_children;
    reap.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    struct How {
        const char* what;
        const struct sigaction* action;
    } hows[] = {{"SIGCHLD ignored", &ignore}, {"SA_NOCLDWAIT", &no_wait}, {"children reaped", &reap}};
    char* exit3[] = {const_cast<char*>("-c"), const_cast<char*>("exit 3")};
    char* pause[] = {const_cast<char*>("-c"), const_cast<char*>("sleep 0.2; exit 3")};
    for (const How& how : hows) {
        SCOPED_TRACE(how.what);
        ASSERT_EQ(0, ::sigaction(SIGCHLD, how.action, &was));
        pid_t own = ::fork();
        ASSERT_GE(own, 0);
        if (own == 0) ::_exit(0);
        int child = 0;
        ASSERT_EQ(0, ZY_CFI_spawn("sh", 2, pause, true, &child));
        bool ended = false;
        int value = -5;
        EXPECT_EQ(0, ZY_CFI_spawn_check_status(child, &ended, &value));
        EXPECT_TRUE(ended);
        EXPECT_EQ(3, value);
        ASSERT_EQ(0, ZY_CFI_spawn("sh", 2, exit3, true, &child));
        EXPECT_EQ(0, ZY_CFI_spawn_check_status(child, &ended, &value));
        EXPECT_EQ(3, value);

        struct sigaction now = {};
        ASSERT_EQ(0, ::sigaction(SIGCHLD, nullptr, &now));
        EXPECT_EQ(how.action->sa_handler, now.sa_handler);
        EXPECT_EQ(how.action->sa_flags & SA_NOCLDWAIT, now.sa_flags & SA_NOCLDWAIT);
        sigset_t mask;
        ASSERT_EQ(0, ::pthread_sigmask(SIG_BLOCK, nullptr, &mask));
        EXPECT_FALSE(sigismember(&mask, SIGCHLD));
        EXPECT_FALSE(unreaped(own)) << "the program's own child";

        ASSERT_EQ(0, ZY_CFI_spawn("sh", 2, exit3, false, &child));
        int rc = 0;
        ended = false;
        for (int i = 0; i < 500 && !ended; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            rc = ZY_CFI_spawn_check_status(child, &ended, &value);
        }
        EXPECT_EQ(1020188, rc);
        EXPECT_TRUE(ended);
        EXPECT_EQ(-1, value);
        ASSERT_EQ(0, ::sigaction(SIGCHLD, &was, nullptr));
    }
}

TEST_F(SpawnTest, Refusals) {
    char* argv[] = {const_cast<char*>("x")};
    int child = 99;
    EXPECT_EQ(1020186, ZY_CFI_spawn("no-such-program-zy", 1, argv, false, &child));
    EXPECT_EQ(0, child);
    EXPECT_EQ(1020186, ZY_CFI_spawn(path("none").c_str(), 0, nullptr, false, &child));
    EXPECT_EQ(1020186, ZY_CFI_spawn(dir_.write("plain.txt", "not a program").c_str(), 0, nullptr, false, &child));
    EXPECT_EQ(1105013, ZY_CFI_spawn("true", 0, nullptr, false, nullptr));
    child = 99;
    EXPECT_EQ(1105004, ZY_CFI_spawn(nullptr, 0, nullptr, false, &child));
    EXPECT_EQ(0, child);
    EXPECT_EQ(1105005, ZY_CFI_spawn("true", -1, argv, false, &child));
    EXPECT_EQ(1105006, ZY_CFI_spawn("true", 1, nullptr, false, &child));
    bool ended = true;
    int value = 5;
    EXPECT_EQ(1020185, ZY_CFI_spawn_check_status(static_cast<int>(getpid()), &ended, &value))
        << "a process this session did not start";
    EXPECT_EQ(1020185, ZY_CFI_spawn_check_status(1, &ended, &value));
    EXPECT_FALSE(ended);
}

// --- The command line -------------------------------------------------------

TEST_F(FileLayerTest, SwitchesAndArguments) {
    const char* line[] = {"prog", "-OUTput=result.txt", "-v", "first", "-DEBug", "second arg", "-x=" };
    ASSERT_EQ(0, zq4624(0, 7, const_cast<char**>(line)));
    struct Case {
        const char* name;
        int result;
        const char* value;
    };
    const Case cases[] = {
        {"OUTput", 3, "result.txt"}, {"OUT", 0, nullptr}, {"output", 3, "result.txt"},
        {"OUTPUTS", 0, nullptr}, {"Verbose", 1, nullptr}, {"VErbose", 0, nullptr},
        {"DEBUG", 1, nullptr}, {"x", 3, ""}, {"missing", 0, nullptr}, {"", 0, nullptr}};
    for (const Case& c : cases) {
        char value[261] = "untouched";
        EXPECT_EQ(c.result, zq4620(c.name, value)) << c.name;
        EXPECT_STREQ(c.value ? c.value : "untouched", value) << c.name;
    }
    char arg[261];
    EXPECT_EQ(1, zq4621(arg));
    EXPECT_STREQ("first", arg);
    EXPECT_EQ(1, zq4621(arg));
    EXPECT_STREQ("second arg", arg);
    for (int i = 0; i < 3; ++i) {
        std::strcpy(arg, "x");
        EXPECT_EQ(0, zq4621(arg));
        EXPECT_STREQ("", arg);
    }
    ASSERT_EQ(0, zq4624(0, 7, const_cast<char**>(line)));
    EXPECT_EQ(0, zq4621(arg)) << "handing the line again does not reset the counter";
    std::vector<std::string> events = HOST_TEST_session_events();
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "SYS_init_packages"));
}

TEST_F(FileLayerTest, LongSwitchValuesAreRefusedWhole) {
    std::string sw = "-NAME=" + std::string(300, 'v');
    std::string arg(300, 'a');
    const char* line[] = {"prog", sw.c_str(), arg.c_str()};
    ASSERT_EQ(0, zq4624(0, 3, const_cast<char**>(line)));
    char value[261] = "x";
    EXPECT_EQ(-17, zq4620("NAME", value));
    EXPECT_STREQ("", value);
    EXPECT_EQ(-17, zq4621(value));
    EXPECT_STREQ("", value);
}

TEST_F(FileLayerTest, TheExternalProgramReadsTheNewFileTemplates) {
    HOST_TEST_set_env(1);
    HOST_TEST_set_qvmanager_active(1);
    const char* line[] = {"prog"};
    ASSERT_EQ(0, zq4624(0, 1, const_cast<char**>(line)));
    std::vector<std::string> events = HOST_TEST_session_events();
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "PDM_init_connection"));
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "NEWFILE_read_templates"));
}

TEST_F(FileLayerTest, SystemLine) {
    char line[133];
    EXPECT_EQ(0, zq4901(line));
    EXPECT_EQ(0, std::strncmp(line, "zyhost V12.3", 12)) << line;
}

}  // namespace
}  // namespace zyt_file_layer_test
