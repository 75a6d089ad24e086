#include "harness.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/testing.h"

extern char** environ;

namespace zytest {
namespace {

std::vector<std::string>& expected_leftovers() {
    static std::vector<std::string> e;
    return e;
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// After each case: the reset, and a failure of the case for each thing it
// left behind that it did not announce.  gtest calls the end of a case on
// listeners in reverse order, so this runs before the printer reports the
// case's verdict.
class CleanSlate : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { expected_leftovers().clear(); }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        for (const std::string& left : HOST_TEST_reset()) {
            bool announced = false;
            for (const std::string& e : expected_leftovers()) announced = announced || starts_with(left, e);
            if (!announced)
                ADD_FAILURE_AT(info.file(), info.line())
                    << "case " << info.test_suite_name() << "." << info.name() << " left behind: " << left;
        }
        expected_leftovers().clear();
    }
};

std::string how_it_ended(int status) {
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    return "status " + std::to_string(status);
}

void write_all(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

std::string read_all(int fd) {
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

// One line of the child's report: no tabs or newlines inside a field.
std::string field(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\t') c = ' ';
    return s;
}

std::string current_case() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

}  // namespace

void install_harness() {
    HOST_TEST_reset();  // what static initialisation made is the state at rest
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanSlate);
}

void expect_left_behind(const std::string& what) { expected_leftovers().push_back(what); }

RunResult run_self(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    RunResult result;
    std::vector<std::string> argv_s{"/proc/self/exe"};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<std::string> env_s;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (starts_with(v, "GTEST_SHARD_INDEX=") || starts_with(v, "GTEST_TOTAL_SHARDS=") ||
            starts_with(v, "GTEST_SHARD_STATUS_FILE=") || starts_with(v, "GTEST_OUTPUT=") ||
            starts_with(v, "XML_OUTPUT_FILE="))
            continue;
        env_s.push_back(v);
    }
    env_s.insert(env_s.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    for (auto& a : argv_s) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (auto& e : env_s) envp.push_back(&e[0]);
    envp.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0) {
        result.output = "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    std::fflush(nullptr);
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        result.output = std::string("cannot start the program again: ") + std::strerror(rc);
        return result;
    }
    result.output = read_all(fds[0]);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

bool in_fresh_process() {
    std::string me = current_case();
    const char* wanted = std::getenv("ZYTEST_FRESH_CASE");
    if (wanted && me == wanted) return true;
    RunResult r = run_self({"--gtest_filter=" + me, "--gtest_color=no", "--gtest_also_run_disabled_tests"},
                           {"ZYTEST_FRESH_CASE=" + me});
    bool ran = r.output.find("[  PASSED  ] 1 test") != std::string::npos;
    if (r.exit_code != 0 || !ran)
        ADD_FAILURE() << me << " failed in its own process ("
                      << (r.signal ? "signal " + std::to_string(r.signal) : "exit code " + std::to_string(r.exit_code))
                      << "):\n"
                      << r.output;
    return false;
}

TableReport run_table_in_child(size_t count, const std::function<std::string(size_t)>& name,
                               const std::function<void(size_t)>& run) {
    TableReport report;
    int fds[2];
    if (::pipe(fds) != 0) {
        report.how = "pipe failed";
        return report;
    }
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        report.how = "fork failed";
        return report;
    }
    if (pid == 0) {
        ::close(fds[0]);
        for (size_t i = 0; i < count; ++i) {
            std::string row = field(name(i));
            write_all(fds[1], "row\t" + row + "\n");
            ::testing::TestPartResultArray results;
            {
                ::testing::ScopedFakeTestPartResultReporter capture(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
                run(i);
            }
            for (int k = 0; k < results.size(); ++k) {
                const ::testing::TestPartResult& r = results.GetTestPartResult(k);
                if (!r.failed()) continue;
                std::string where = r.file_name() ? std::string(r.file_name()) + ":" + std::to_string(r.line_number()) : "";
                write_all(fds[1], "fail\t" + row + "\t" + field(where + ": " + r.message()) + "\n");
            }
        }
        write_all(fds[1], "done\n");
        std::fflush(nullptr);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out = read_all(fds[0]);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    bool done = false;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(at, end - at);
        at = end + 1;
        if (line == "done") {
            done = true;
        } else if (starts_with(line, "row\t")) {
            report.last_row = line.substr(4);
        } else if (starts_with(line, "fail\t")) {
            size_t tab = line.find('\t', 5);
            std::string row = line.substr(5, tab == std::string::npos ? std::string::npos : tab - 5);
            std::string text = tab == std::string::npos ? "" : line.substr(tab + 1);
            report.failures.push_back(row + ": " + text);
        }
    }
    report.finished = done && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!report.finished) report.how = how_it_ended(status);
    return report;
}

}  // namespace zytest
