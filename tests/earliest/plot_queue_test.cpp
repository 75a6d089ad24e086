// Plot queues and plot requests of the earliest level over the session's
// printer group: the server's queue list and its types; plot files copied
// record by record into the spool and submitted once (and nothing left when
// a copy fails); plots of the display and of a drawing, released and
// deleted; the plot tolerance; this level's plotting texts; the names
// absent from the later levels.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/plot/plot_jobs.h"
#include "host/plot/plot_queue.h"
#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_draw.h"
#include "zy_plot_queue.h"

namespace zyt_plot_queue_test {

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names in a folder, hidden ones included.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (struct dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) out.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class PlotQueue : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        for (const char* d : {"defs", "profiles", "spool"}) ASSERT_EQ(0, ::mkdir(path(d).c_str(), 0755));
        dir_.write("defs/Q1.printer");
        dir_.write("defs/Q2.printer");
        dir_.write("profiles/a.profile", "PROFILE 1\nformat pdf\n");
        ASSERT_EQ(0, PLOT_set_printer_group(path("defs").c_str(), path("profiles").c_str(), path("spool").c_str()));
        spool_ = path("spool");
    }
    void TearDown() override {
        HOST_TEST_set_plot_queue_list(false, nullptr, 0);
        NewPartTest::TearDown();
    }
    static void free_queues(int n, ZY_PLOT_queue_t** q) {
        for (int i = 0; i < n; ++i) {
            ZY_free(q[i]->queue_name);
            ZY_free(q[i]);
        }
        ZY_free(q);
    }
    zy_tag_t drawing(const char* name) {
        ZY_DRAW_info_t info{};
        info.size_state = ZY_DRAW_METRIC_SIZE;
        info.size.size_code = 4;
        info.drawing_scale = 1.0;
        info.units = ZY_PART_METRIC;
        info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>(name), &info, &d));
        return d;
    }
    static ZY_PLOT_request_t request(const char* queue, const char* job, int action = 0) {
        ZY_PLOT_request_t r{};
        std::strcpy(r.queue, queue);
        std::strcpy(r.job_name, job);
        r.action = action;
        return r;
    }
    std::string spool_;
};

}  // namespace

// --- Queues ------------------------------------------------------------------------------

// Three entries of the types 0, 3 and X give the types 0, 3 and 5; every
// array, record and name is the caller's (the fixture counts the blocks).
TEST_F(PlotQueue, EntriesAndTheirTypes) {
    HOST_TEST_set_plot_queue_list(true, "*0alpha*3beta*Xgamma", 0);
    int n = -1;
    ZY_PLOT_queue_t** q = nullptr;
    ASSERT_EQ(0, ZY_PLOT_ask_queues("any", &n, &q));
    ASSERT_EQ(3, n);
    const int types[3] = {0, 3, 5};
    const char* names[3] = {"alpha", "beta", "gamma"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(types[i], q[i]->queue_type) << i;
        EXPECT_STREQ(names[i], q[i]->queue_name) << i;
    }
    free_queues(n, q);
}

// The session's group as the server: its printers, typed by the format of
// its first profile (PDF, 3); another server cannot be reached.
TEST_F(PlotQueue, TheGroupIsTheServer) {
    const std::vector<PLOT_printer_group_s> groups = PLOT_ask_printer_groups();
    ASSERT_EQ(1u, groups.size());
    int n = -1;
    ZY_PLOT_queue_t** q = nullptr;
    ASSERT_EQ(0, ZY_PLOT_ask_queues(groups[0].description.c_str(), &n, &q));
    ASSERT_EQ(2, n);
    EXPECT_STREQ("Q1", q[0]->queue_name);
    EXPECT_EQ(3, q[1]->queue_type);
    free_queues(n, q);
    n = 7;
    EXPECT_EQ(1130002, ZY_PLOT_ask_queues("another server", &n, &q));
    EXPECT_EQ(7, n);
    EXPECT_EQ("Cannot connect to plot server!", fail_text(1130002));
}

// No text: count 0, the array not written; an empty text or one without a
// leading asterisk: 1130021, which has no text; null arguments in order.
TEST_F(PlotQueue, ListsWithoutEntries) {
    HOST_TEST_set_plot_queue_list(true, nullptr, 0);
    int n = -1;
    ZY_PLOT_queue_t** q = reinterpret_cast<ZY_PLOT_queue_t**>(&n);
    ZY_PLOT_queue_t** const untouched = q;
    ASSERT_EQ(0, ZY_PLOT_ask_queues("s", &n, &q));
    EXPECT_EQ(0, n);
    EXPECT_EQ(untouched, q);
    for (const char* bad : {"", "0alpha*1beta"}) {
        HOST_TEST_set_plot_queue_list(true, bad, 0);
        EXPECT_EQ(1130021, ZY_PLOT_ask_queues("s", &n, &q)) << bad;
    }
    EXPECT_EQ("NO error text found for error 1130021", fail_text(1130021));
    HOST_TEST_set_plot_queue_list(true, nullptr, -5);
    EXPECT_EQ(1130002, ZY_PLOT_ask_queues("s", &n, &q));
    EXPECT_EQ(1105004, ZY_PLOT_ask_queues(nullptr, nullptr, nullptr));
    EXPECT_EQ(1105005, ZY_PLOT_ask_queues("s", nullptr, &q));
    EXPECT_EQ(1105006, ZY_PLOT_ask_queues("s", &n, nullptr));
}

// --- Adding plot files -------------------------------------------------------------------

// Three records (the last short) copied and submitted once: the spool file
// equals the source; an empty file is submitted too.
TEST_F(PlotQueue, AddCopiesTheFileAndSubmitsOnce) {
    std::string bytes(2 * 512 + 100, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const std::string file = dir_.write("three.pqf", bytes);
    int status = 99;
    ASSERT_EQ(0, ZY_PLOT_add(file.c_str(), "Q1", "job", nullptr, 1, 0, &status));
    EXPECT_EQ(0, status);
    ASSERT_EQ(std::vector<std::string>{"job-1.pqf"}, names_in(spool_));
    EXPECT_EQ(bytes, read_file(spool_ + "/job-1.pqf"));

    const std::string empty = dir_.write("empty.pqf");
    status = 99;
    ASSERT_EQ(0, ZY_PLOT_add(empty.c_str(), "Q1", nullptr, nullptr, 0, 0, &status));
    EXPECT_EQ(0, status) << "the submission's status";
    const std::vector<std::string> files = names_in(spool_);
    ASSERT_EQ(2u, files.size());
    EXPECT_EQ("plot-1.pqf", files[1]);
    EXPECT_EQ("", read_file(spool_ + "/plot-1.pqf"));
}

// Refusals: a missing file (1130007 before anything opens), a name longer
// than the specification holds, a queue the group lacks, an injected write
// failure: none leaves a spool file or submits.
TEST_F(PlotQueue, AddLeavesNothingWhenItFails) {
    int status = 99;
    EXPECT_EQ(1130007, ZY_PLOT_add(path("missing.pqf").c_str(), "Q1", "j", nullptr, 1, 0, &status));
    EXPECT_EQ(99, status);
    const std::string long_name = "/" + std::string(259, 'a');
    EXPECT_EQ(-17, ZY_PLOT_add(long_name.c_str(), "Q1", "j", nullptr, 1, 0, &status));
    const std::string file = dir_.write("some.pqf", std::string(1500, 'x'));
    EXPECT_EQ(-1, ZY_PLOT_add(file.c_str(), "NO_QUEUE", "j", nullptr, 1, 0, &status));
    HOST_TEST_fail_service_after("PLOT queue write", 1, 1020007, 1);
    const int rc = ZY_PLOT_add(file.c_str(), "Q1", "j", nullptr, 1, 0, &status);
    HOST_TEST_clear_faults();
    EXPECT_LT(rc, 0);
    EXPECT_LT(status, 0) << "the last write's status";
    EXPECT_TRUE(names_in(spool_).empty());
    EXPECT_EQ(1105004, ZY_PLOT_add(nullptr, "Q1", "j", nullptr, 1, 0, &status));
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_PLOT_add(file.c_str(), "Q1", "j", nullptr, 1, 0, nullptr));
    EXPECT_EQ(1130013, (ZY_PLOT_add(file.c_str(), "Q1", "j", nullptr, 100, 0, &status), status));
    EXPECT_TRUE(names_in(spool_).empty());
}

// Pending copies that no copy holds any longer (a program killed while it
// copied) are removed by the next add once a couple of seconds old; a
// pending file a copy holds, or one just made, stays.  A copy holds its
// pending file while it writes it.
TEST_F(PlotQueue, AddClearsPendingFilesOfKilledCopies) {
    const timespec old_times[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    auto plant = [&](const std::string& name, bool old) {
        const std::string p = dir_.write("spool/" + name, std::string(4096, 'k'));
        if (old) { EXPECT_EQ(0, ::utimensat(AT_FDCWD, p.c_str(), old_times, 0)); }
        return p;
    };
    plant(".pending-99999-1.pqf", true);
    plant(".pending-99998-3.pqf", true);
    plant(".pending-99997-1.pqf", false);  // just made: its copy may not hold it yet
    const std::string held = plant(".pending-99996-1.pqf", true);
    const int held_fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(held_fd, 0);
    ASSERT_EQ(0, ::flock(held_fd, LOCK_EX | LOCK_NB));  // a live copy of another program
    plant("pending-99995-1.pqf", true);  // not a pending name: no add's to remove
    const std::string file = dir_.write("small.pqf", std::string(700, 'x'));
    int status = 99;
    ASSERT_EQ(0, ZY_PLOT_add(file.c_str(), "Q1", "job", nullptr, 1, 0, &status));
    EXPECT_EQ(0, status);
    EXPECT_EQ((std::vector<std::string>{".pending-99996-1.pqf", ".pending-99997-1.pqf", "job-1.pqf", "pending-99995-1.pqf"}),
              names_in(spool_));
    ::close(held_fd);

    // While a copy writes, its pending file is held.
    ASSERT_EQ(0, pqd_qv_create("Q1"));
    std::string mine;
    for (const std::string& n : names_in(spool_))
        if (n.rfind(".pending-" + std::to_string(::getpid()) + "-", 0) == 0) mine = spool_ + "/" + n;
    ASSERT_FALSE(mine.empty());
    const int probe = ::open(mine.c_str(), O_RDONLY);
    ASSERT_GE(probe, 0);
    EXPECT_NE(0, ::flock(probe, LOCK_EX | LOCK_NB)) << "held by its copy";
    ::close(probe);
    pqd_qv_discard();
    EXPECT_NE(0, ::access(mine.c_str(), F_OK));
}

// --- Plot requests -----------------------------------------------------------------------

// A drawing plotted by a lower-case name, released and deleted; a name that
// names no drawing is refused for every action.
TEST_F(PlotQueue, DrawingRequests) {
    drawing("SHEET1");
    ZY_PLOT_request_t r = request("Q1", "J");
    int job = 0;
    ASSERT_EQ(0, ZY_PLOT_drawing("sheet1", &r, &job));
    EXPECT_EQ(1, job);
    ASSERT_EQ(std::vector<std::string>{"J-1.pdf"}, names_in(spool_));
    EXPECT_EQ("%PDF", read_file(spool_ + "/J-1.pdf").substr(0, 4));
    r.action = ZY_PLOT_ACTION_RELEASE;
    r.job = 1;
    EXPECT_EQ(0, ZY_PLOT_drawing("SHEET1", &r, nullptr));
    r.job = 2;
    EXPECT_EQ(1130006, ZY_PLOT_drawing("SHEET1", &r, nullptr));
    r.action = ZY_PLOT_ACTION_DELETE;
    EXPECT_EQ(1130004, ZY_PLOT_drawing("NO_SUCH", &r, nullptr));
    r.job = 1;
    EXPECT_EQ(0, ZY_PLOT_drawing("SHEET1", &r, nullptr));
    EXPECT_TRUE(names_in(spool_).empty());
    EXPECT_EQ(1130004, ZY_PLOT_drawing(std::string(132, 'S').c_str(), &r, nullptr));
    r = request("NOQ", "J");
    EXPECT_EQ(1130003, ZY_PLOT_drawing("SHEET1", &r, nullptr));
}

// The drawing's plotter data give the copies and scale a request leaves 0.
TEST_F(PlotQueue, PlotterDataFillWhatTheRequestLeaves) {
    const zy_tag_t d = drawing("SHEET1");
    ZY_DRAW_plotter_data_t p{};
    p.copies = 2;
    ASSERT_EQ(0, ZY_DRAW_set_plotter_data(d, &p));
    ZY_PLOT_request_t r = request("Q2", "");
    ASSERT_EQ(0, ZY_PLOT_drawing("SHEET1", &r, nullptr));
    EXPECT_EQ((std::vector<std::string>{"SHEET1-1.pdf", "SHEET1-2.pdf"}), names_in(spool_));
    r.copies = 1;
    r.scale = -1;
    EXPECT_EQ(1130015, ZY_PLOT_drawing("SHEET1", &r, nullptr));
}

// The display: what is shown, into the queue.
TEST_F(PlotQueue, DisplayRequest) {
    drawing("SHEET1");
    ZY_PLOT_request_t r = request("Q1", "screen");
    int job = 0;
    ASSERT_EQ(0, ZY_PLOT_display(&r, &job));
    EXPECT_EQ(1, job);
    EXPECT_EQ(std::vector<std::string>{"screen-1.pdf"}, names_in(spool_));
    r.action = ZY_PLOT_ACTION_DELETE;
    r.job = 1;
    EXPECT_EQ(0, ZY_PLOT_display(&r, nullptr));
    EXPECT_TRUE(names_in(spool_).empty());
    EXPECT_EQ(1105004, ZY_PLOT_display(nullptr, nullptr));
}

// --- The tolerance -------------------------------------------------------------------------

TEST_F(PlotQueue, Tolerance) {
    for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)}) EXPECT_EQ(1130020, ZY_PLOT_set_tolerance(bad)) << bad;
    double t = 0;
    ASSERT_EQ(0, ZY_PLOT_ask_tolerance(&t));
    EXPECT_EQ(0.01, t) << "the chord tolerance's default, unchanged";
    ASSERT_EQ(0, ZY_PLOT_set_tolerance(0.001));
    ASSERT_EQ(0, ZY_PLOT_ask_tolerance(&t));
    EXPECT_EQ(0.001, t);
    ZY_PLOT_job_options_t o;
    PLOT_ask_current_job_options(&o);
    EXPECT_EQ(0.001, o.chord_tolerance) << "one setting";
    EXPECT_EQ(1105004, ZY_PLOT_ask_tolerance(nullptr));
}

TEST(PlotQueueLevels, BeforeInitialisationAndAbsentFromTheLaterLevels) {
    double t = 0;
    ZY_PLOT_request_t r{};
    int n = 0;
    ZY_PLOT_queue_t** q = nullptr;
    EXPECT_EQ(1105000, ZY_PLOT_set_tolerance(1));
    EXPECT_EQ(1105000, ZY_PLOT_ask_tolerance(&t));
    EXPECT_EQ(1105000, ZY_PLOT_display(&r, nullptr));
    EXPECT_EQ(1105000, ZY_PLOT_drawing("A", &r, nullptr));
    EXPECT_EQ(1105000, ZY_PLOT_ask_queues("s", &n, &q));
    static const char* const names[] = {"ZY_PLOT_add",     "ZY_PLOT_ask_queues",    "ZY_PLOT_display",
                                        "ZY_PLOT_drawing", "ZY_PLOT_ask_tolerance", "ZY_PLOT_set_tolerance"};
    for (const char* name : names) EXPECT_TRUE(level_exports(name)) << name;
    for (const std::string& found : later_levels_exporting({std::begin(names), std::end(names)})) ADD_FAILURE() << found;
}

}  // namespace zyt_plot_queue_test
