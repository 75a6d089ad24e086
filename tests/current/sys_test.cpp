// System utilities: system information, timers, memory and process
// statistics, the legal notice, file search, subdirectories, the system log
// and the filter of non-geometric components.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "temp_dir.h"
#include "zy_sys.h"

namespace zyt_sys_test {

namespace {
// A fresh directory tree for one test, removed afterwards.
class TempDir {
public:
    TempDir() : path_(zytest::make_temp_dir("zy_sys_test")) {}
    ~TempDir() {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
            if (it->second)
                rmdir(it->first.c_str());
            else
                unlink(it->first.c_str());
        }
        rmdir(path_.c_str());
    }
    std::string dir(const std::string& rel) {
        std::string p = path_ + "/" + rel;
        mkdir(p.c_str(), 0700);
        made_.emplace_back(p, true);
        return p;
    }
    std::string file(const std::string& rel) {
        std::string p = path_ + "/" + rel;
        if (FILE* f = std::fopen(p.c_str(), "w")) std::fclose(f);
        made_.emplace_back(p, false);
        return p;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<std::pair<std::string, bool>> made_;
};
}  // namespace

TEST(Sys, SystemInformationDescribesThisMachine) {
    long live = HOST_TEST_live_blocks();
    HOST_TEST_set_program_name("sys_probe");
    HOST_TEST_set_bundles({"design", "drafting"});
    ZY_system_info_t info;
    std::memset(&info, 0xab, sizeof info);  // nothing of the record is read
    ASSERT_EQ(0, ZY_ask_system_info(&info));
    utsname u;
    ASSERT_EQ(0, uname(&u));
    EXPECT_STREQ(u.nodename, info.node_name);
    EXPECT_STREQ(u.machine, info.machine_type);
    EXPECT_STREQ(u.sysname, info.os_name);
    EXPECT_STREQ(u.release, info.os_version);
    EXPECT_STREQ("sys_probe", info.program_name);
    EXPECT_NE(nullptr, info.user_name);
    ASSERT_NE(nullptr, info.date);
    EXPECT_EQ(20u, std::strlen(info.date)) << info.date;  // "dd-Mon-yyyy hh:mm:ss"
    long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
    EXPECT_EQ(static_cast<unsigned>((static_cast<unsigned long long>(pages) * page) >> 20), info.physical_memory);
    ASSERT_EQ(2, info.bundle_count);
    EXPECT_STREQ("design", info.bundles_used[0]);
    EXPECT_STREQ("drafting", info.bundles_used[1]);

    unsigned memory = info.physical_memory;
    ASSERT_EQ(0, ZY_free_system_info(&info));
    for (char* s : {info.date, info.user_name, info.program_name, info.node_name, info.machine_type, info.os_name,
                    info.os_version})
        EXPECT_EQ(nullptr, s);
    EXPECT_EQ(nullptr, info.bundles_used);
    EXPECT_EQ(0, info.bundle_count);
    EXPECT_EQ(memory, info.physical_memory);
    EXPECT_EQ(live, HOST_TEST_live_blocks());
}

TEST(Sys, SystemInformationFailureLeavesNothingAllocated) {
    long live = HOST_TEST_live_blocks();
    ZY_system_info_t info{};
    HOST_TEST_fail_service("SM_alloc_persistent", 3000002, 1);
    EXPECT_EQ(3000002, ZY_ask_system_info(&info));
    EXPECT_EQ(nullptr, info.date);
    EXPECT_EQ(live, HOST_TEST_live_blocks());
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ask_system_info(nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_free_system_info(nullptr));
}

TEST(Sys, TimerAdvances) {
    unsigned short a = 0, b = 0;
    ASSERT_EQ(0, ZY_begin_timer(&a));
    ASSERT_EQ(0, ZY_begin_timer(&b));
    EXPECT_NE(a, b);
    ZY_timer_values_t first{}, second{};
    ASSERT_EQ(0, ZY_end_timer(a, &first));
    EXPECT_GE(first.cpu_time, 0.0);
    EXPECT_GE(first.real_time, 0.0);
    // Burn processor time until the clock has visibly moved.
    volatile double sink = 0;
    do {
        for (int i = 0; i < 100000; ++i) sink = sink + i * 0.5;
        ASSERT_EQ(0, ZY_end_timer(a, &second));
    } while (second.cpu_time <= first.cpu_time || second.real_time <= first.real_time);
    EXPECT_GT(second.real_time, first.real_time);
    EXPECT_GT(second.cpu_time, first.cpu_time);
}

TEST(Sys, TimerArguments) {
    ZY_timer_values_t v{};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_begin_timer(nullptr));
    unsigned short t = 0;
    ASSERT_EQ(0, ZY_begin_timer(&t));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_end_timer(t, nullptr));
    EXPECT_EQ(3000003, ZY_end_timer(static_cast<unsigned short>(t + 100), &v)) << "no such timer";
    EXPECT_EQ(3000003, ZY_end_timer(0, &v));
}

TEST(Sys, MemoryUsageAfterInitShowsNoChange) {
    ZY_memory_usage_t u{};
    ASSERT_EQ(0, ZY_init_bsm_stats(&u));
    EXPECT_GT(u.total_b, 0) << "resident size";
    ASSERT_EQ(0, ZY_get_memory_usage(&u));
    EXPECT_EQ(0, u.total_a);
    EXPECT_EQ(0, u.kernel_a);
    EXPECT_GT(u.total_b, 0);
}

TEST(Sys, MemoryUsageCountsHostAllocations) {
    ZY_memory_usage_t u{};
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_init_bsm_stats(&u));
    int status = 0;
    void* block = ZY_allocate_memory(1000, &status);
    ASSERT_EQ(0, status);
    ASSERT_EQ(0, ZY_get_memory_usage(&u));
    EXPECT_EQ(1000, u.total_a);
    ZY_free(block);
    ASSERT_EQ(0, ZY_terminate());
}

struct PoolCase {
    const char* name;
    const char* second;  // a pool after it (nullptr: none)
    int status;
    long long want_a, want_b;
};
class SysKernelPool : public ::testing::TestWithParam<PoolCase> {};
TEST_P(SysKernelPool, Figures) {
    const PoolCase& c = GetParam();
    HOST_TEST_add_memory_pool(c.name, 5000, 8000, c.status);
    if (c.second) HOST_TEST_add_memory_pool(c.second, 700, 900);
    ZY_memory_usage_t u{};
    ASSERT_EQ(0, ZY_init_bsm_stats(&u));
    EXPECT_EQ(c.want_a, u.kernel_a);
    EXPECT_EQ(c.want_b, u.kernel_b);
    HOST_TEST_clear_memory_pools();
}
INSTANTIATE_TEST_SUITE_P(
    Pools, SysKernelPool,
    ::testing::Values(PoolCase{"Brakken", nullptr, 0, 5000, 8000},     // the kernel pool
                      PoolCase{"Other", nullptr, 0, 0, 0},             // no kernel pool
                      PoolCase{"brakken", nullptr, 0, 0, 0},           // the name must match exactly
                      PoolCase{"Brakken", nullptr, 104, 0, 0},         // the pool keeps no statistics
                      PoolCase{nullptr, "Brakken", 0, 0, 0},           // a nameless pool ends the walk
                      PoolCase{"Other", "Brakken", 0, 700, 900}));     // found further on

TEST(Sys, MemoryUsageOfTheKernelPoolChanges) {
    ZY_memory_usage_t u{};
    HOST_TEST_add_memory_pool("Brakken", 5000, 8000);
    ASSERT_EQ(0, ZY_init_bsm_stats(&u));
    HOST_TEST_clear_memory_pools();
    HOST_TEST_add_memory_pool("Brakken", 5600, 9000);
    ASSERT_EQ(0, ZY_get_memory_usage(&u));
    EXPECT_EQ(600, u.kernel_a);
    EXPECT_EQ(9000, u.kernel_b);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_init_bsm_stats(nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_get_memory_usage(nullptr));
}

TEST(Sys, ProcessStatisticsArePlausible) {
    ZY_process_statistics_t s = ZY_ask_process_statistics();
    EXPECT_GT(s.resident_size, 0u);
    EXPECT_GE(s.virtual_size, s.resident_size);
    EXPECT_GE(s.peak_virtual_size, s.virtual_size);
    EXPECT_GE(s.peak_resident_size, s.resident_size);
}

namespace {
std::string notice;
void take_notice(const char* text) { notice = text ? text : ""; }
}  // namespace

TEST(Sys, CopyrightNoticeReachesTheRoutine) {
    ZY_output_copyright(take_notice);
    EXPECT_FALSE(notice.empty());
    ZY_output_copyright(nullptr);  // nothing to call: nothing happens
}

TEST_F(ZyTest, SysFindFileSearchesTheDirectoriesInOrder) {
    TempDir t;
    std::string a = t.dir("a"), b = t.dir("b"), c = t.dir("c");
    t.file("b/part.dat");
    t.file("c/part.dat");
    t.dir("a/part.dat");  // a directory of that name is not the file
    std::string search = a + ":" + b + ";" + c;
    char* found = reinterpret_cast<char*>(1);
    ASSERT_EQ(0, ZY_find_file("part.dat", search.c_str(), &found));
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(b + "/part.dat", found);
    ZY_free(found);
}

TEST_F(ZyTest, SysFindFileNotFoundGivesNull) {
    TempDir t;
    std::string a = t.dir("a");
    char* found = reinterpret_cast<char*>(1);
    ASSERT_EQ(0, ZY_find_file("missing.dat", a.c_str(), &found));
    EXPECT_EQ(nullptr, found);
    ASSERT_EQ(0, ZY_find_file("missing.dat", "", &found));
    EXPECT_EQ(nullptr, found);
    std::string longname(400, 'x');
    ASSERT_EQ(0, ZY_find_file(longname.c_str(), a.c_str(), &found));
    EXPECT_EQ(nullptr, found);
}

TEST_F(ZyTest, SysFindFileStaysInsideTheSearchPath) {
    TempDir t;
    std::string a = t.dir("a");
    t.file("secret.txt");  // beside the searched directory
    char* found = nullptr;
    for (const char* name : {"../secret.txt", "/etc/passwd", "..", ".", "a/../secret.txt", "..\\secret.txt"}) {
        EXPECT_EQ(1020004, ZY_find_file(name, a.c_str(), &found)) << name;
        EXPECT_EQ(nullptr, found);
    }
    EXPECT_EQ("Invalid file specification", fail_text(1020004));
}

TEST_F(ZyTest, SysFindFileArguments) {
    char* found = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_find_file(nullptr, "/tmp", &found));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_find_file("x", nullptr, &found));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_find_file("x", "/tmp", nullptr));
}

TEST(Sys, FindFileNeedsAnInitialisedInterface) {
    char* found = nullptr;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_find_file("x", "/tmp", &found));
    int count = 0;
    char** names = nullptr;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_find_all_subdirectories("/tmp", &count, &names));
}

class SysSubdirectories : public ZyTest, public ::testing::WithParamInterface<int> {};
TEST_P(SysSubdirectories, AreListedInNameOrder) {
    TempDir t;
    const int n = GetParam();
    for (int i = 0; i < n; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "d%02d", i);
        t.dir(name);
    }
    t.file("plain.txt");  // files are not subdirectories
    int count = -1;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_find_all_subdirectories(t.path().c_str(), &count, &names));
    ASSERT_EQ(n, count);
    ASSERT_NE(nullptr, names) << "the array is the caller's even when empty";
    for (int i = 0; i < n; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "d%02d", i);
        EXPECT_STREQ(name, names[i]);
    }
    ZY_free_string_array(count, names);
}
INSTANTIATE_TEST_SUITE_P(Counts, SysSubdirectories, ::testing::Values(0, 1, 19, 20, 21, 45));

TEST_F(ZyTest, SysSubdirectoriesOfAMissingDirectory) {
    int count = 5;
    char** names = reinterpret_cast<char**>(1);
    EXPECT_EQ(1020010, ZY_find_all_subdirectories("/nonexistent/zy/dir", &count, &names));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, names);
}

TEST_F(ZyTest, SysSubdirectoriesFailureMidWalkReleasesTheNames) {
    TempDir t;
    for (const char* d : {"x", "y", "z"}) t.dir(d);
    HOST_TEST_fail_service("QVOPEN_process_sub_directory.walk", 1020006, 1);
    int count = 5;
    char** names = reinterpret_cast<char**>(1);
    EXPECT_EQ(1020006, ZY_find_all_subdirectories(t.path().c_str(), &count, &names));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, names);
}

TEST_F(ZyTest, SysSubdirectoriesArguments) {
    int count = 0;
    char** names = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_find_all_subdirectories(nullptr, &count, &names));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_find_all_subdirectories("/tmp", nullptr, &names));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_find_all_subdirectories("/tmp", &count, nullptr));
}

TEST(Sys, SyslogWritesTheMessageAsText) {
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_print_syslog("load 100% done %s %n\n", false));
    EXPECT_EQ("load 100% done %s %n\n", HOST_TEST_take_log());
    EXPECT_EQ(0, ZY_print_syslog(nullptr, true));
    EXPECT_EQ(0, ZY_print_syslog(nullptr, false));
    EXPECT_EQ("", HOST_TEST_take_log());
}

TEST(Sys, SyslogWithTraceback) {
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_print_syslog("*** ERROR from zyroutine:\n", true));
    std::string log = HOST_TEST_take_log();
    EXPECT_EQ(0u, log.find("*** ERROR from zyroutine:\nTraceback (")) << log;
    EXPECT_GT(std::count(log.begin(), log.end(), '\n'), 2);
}

TEST(Sys, EliminateNgcRemovesNonGeometricComponents) {
    zy_tag_t tags[] = {40101, 40102, 40103, 40104, 40105};
    HOST_TEST_set_ngc_occurrence(40102, 1);
    HOST_TEST_set_ngc_occurrence(40105, 1);
    int count = 5;
    ZY_UTIL__eliminate_ngc(&count, tags);
    ASSERT_EQ(3, count);
    EXPECT_EQ(40101u, tags[0]);
    EXPECT_EQ(40103u, tags[1]);
    EXPECT_EQ(40104u, tags[2]);
    ZY_UTIL__eliminate_ngc(nullptr, tags);
    ZY_UTIL__eliminate_ngc(&count, nullptr);
    EXPECT_EQ(3, count);
}
}  // namespace zyt_sys_test
