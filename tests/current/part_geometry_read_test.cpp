// Stored geometry is checked when a part file is read: a part file whose
// kernel data are damaged (a body with an orientation out of range or an
// edge turned round, a line with a NaN trim, a spline claiming 10^8 poles,
// a body of another topology version) is read at once, without a crash, a
// hang or a large allocation, and without the engine writing to the
// program's standard output or error, and the damage is reported, never
// accepted.  A damaged curve, or a body's record cut short, refuses the
// file with 641012 by open, by import (with nothing imported) and by the
// batch checker.  A body whose geometry the kernel refuses refuses an
// import with 641019 (nothing imported); open keeps the part
// and every other object, the body without geometry answering 641019 and
// the load status listing the file with that code; the batch checker
// names the code and lists the body as invalid.  An import of such a file
// never falls back to a sound file of the same name in the search folders.
//
// Each damaged file is first tried in a child process (fork) with a time
// limit, so that a reader that crashes, hangs or eats memory fails the case
// instead of taking the test program down; only then is it read here.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/ki/ki.h"
#include "host/kernel/placed.h"
#include "host/kernel/kernel.h"
#include "host/part/part_exchange.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "stored_payload.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "test_paths.h"

namespace zyt_part_geometry_read_test {

extern char** environ;

namespace {

constexpr int kCorrupt = 641012;

constexpr int kUnread = 641019;

using zytest::damage_wire_edge;

void put_double(std::string& p, size_t at, double v) { std::memcpy(&p[at], &v, sizeof v); }
void put_int(std::string& p, size_t at, int32_t v) { std::memcpy(&p[at], &v, sizeof v); }

// Damages a part file can suffer, each on the kernel bytes inside the payload.
// The line's trimmed curve: type 8, then U1 and U2.
bool nan_trim(std::string& p) {
    size_t k = p.find("Curves 1\n");
    if (k == std::string::npos || k + 9 + 17 > p.size() || p[k + 9] != 8) return false;
    put_double(p, k + 9 + 9, std::numeric_limits<double>::quiet_NaN());
    return true;
}
// The spline: type 7, the rational and periodic flags, the 2-byte degree,
// then the pole count.
bool huge_pole_count(std::string& p) {
    size_t k = p.find("Curves 1\n");
    if (k == std::string::npos || k + 9 + 9 > p.size() || p[k + 9] != 7) return false;
    put_int(p, k + 9 + 5, 100000000);
    return true;
}
bool other_topology_version(std::string& p) {
    size_t k = p.find("Topology V3");
    if (k == std::string::npos) return false;
    p[k + 10] = '9';
    return true;
}
// A vertex's X made NaN: the first vertex record (type 7) after the shapes' head.
bool nan_vertex(std::string& p) {
    size_t at = p.find("TShapes ");
    if (at == std::string::npos) return false;
    at = p.find('\n', at) + 1;
    if (at >= p.size() || p[at] != 7 || at + 17 > p.size()) return false;
    put_double(p, at + 1 + 8, std::numeric_limits<double>::quiet_NaN());
    return true;
}
// The body cut short in its shapes.
bool cut_short(std::string& p) {
    size_t at = p.find("TShapes ");
    if (at == std::string::npos) return false;
    p.resize(at + 40);
    return true;
}

// What a call did in a child process: its result, or that it died or ran
// out of time; its peak memory growth.
struct Outcome {
    enum Kind { returned, died, timed_out } kind = died;
    int code = 0;
    long grown_kb = 0;
};
std::string describe(const Outcome& o) {
    std::ostringstream s;
    if (o.kind == Outcome::returned) s << "returned " << o.code << " (grew " << o.grown_kb << " kB)";
    if (o.kind == Outcome::died) s << "died";
    if (o.kind == Outcome::timed_out) s << "ran past the time limit";
    return s.str();
}

double now() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

Outcome in_child(const std::function<int()>& call, double seconds) {
    Outcome out;
    int fds[2];
    if (::pipe(fds) != 0) return out;
    std::cout.flush();
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        long result[2] = {call(), 0};
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        result[1] = after.ru_maxrss - before.ru_maxrss;
        if (::write(fds[1], result, sizeof result) != sizeof result) ::_exit(3);
        ::_exit(0);
    }
    ::close(fds[1]);
    const double deadline = now() + seconds;
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ::close(fds[0]);
            out.kind = Outcome::timed_out;
            return out;
        }
        ::usleep(2000);
    }
    long result[2] = {0, 0};
    bool got = ::read(fds[0], result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::close(fds[0]);
    if (got && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        out.kind = Outcome::returned;
        out.code = static_cast<int>(result[0]);
        out.grown_kb = result[1];
    }
    return out;
}

// The batch checker on a file: how it ended and what it wrote.
struct CheckRun {
    bool exited = false;  // of itself, not by a signal or the time limit
    int status = -1;
    std::string err;
};
CheckRun run_checker(const std::string& file, const std::string& dir, double seconds) {
    CheckRun run;
    const std::string err_file = dir + "/checker.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string setting = "ZYHOST_CHECKER_DIRS=" + dir;
    char* argv[] = {const_cast<char*>(ZY_CHECK_COMMAND), const_cast<char*>(file.c_str()), nullptr};
    char* envp[] = {const_cast<char*>(setting.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, ZY_CHECK_COMMAND, &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;
    const double deadline = now() + seconds;
    int status = 0;
    for (;;) {
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        if (now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return run;
        }
        ::usleep(5000);
    }
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    std::ifstream in(err_file);
    std::stringstream s;
    s << in.rdbuf();
    run.err = s.str();
    return run;
}

class GeometryReadTest : public NewPartTest {
protected:
    void TearDown() override {
        PART_set_search_folders({});
        NewPartTest::TearDown();
    }

    // A part file with one object made by `make`, saved and closed.
    std::string fixture(const std::string& name, const std::function<void()>& make) {
        EXPECT_EQ(0, ZY_PART_close_all());
        std::string file = path(name);
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_METRIC, &p));
        make();
        EXPECT_EQ(0, ZY_PART_save());
        EXPECT_EQ(0, ZY_PART_close_all());
        return file;
    }
    static void block() {
        char a[] = "10", b[] = "20", c[] = "30";
        char* e[3] = {a, b, c};
        double o[3] = {0, 0, 0};
        zy_tag_t feat = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, o, e, &feat));
    }
    static void line() {
        ZY_CURVE_line_t d{{0, 0, 0}, {100, 0, 0}};
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&d, &l));
    }
    static void spline() {
        double knots[] = {0, 0, 0, 0, 1, 1, 1, 1};
        double poles[] = {0, 0, 0, 1, 1, 2, 0, 1, 3, 2, 0, 1, 4, 0, 0, 1};
        ZY_CURVE_spline_t r = {4, 4, 0, knots, poles, 0, 1};
        zy_tag_t s = NULL_TAG;
        int n = 0;
        ZY_CURVE_state_t* st = nullptr;
        EXPECT_EQ(0, ZY_CURVE_create_spline(&r, &s, &n, &st));
        ZY_free(st);
    }
    std::string make_fixture(const std::string& kind, const std::string& name) {
        if (kind == "SolidBody") return fixture(name, block);
        if (kind == "Line") return fixture(name, line);
        return fixture(name, spline);
    }

    // A work part of its own to import into.
    void fresh_work_part() {
        ASSERT_EQ(0, ZY_PART_close_all());
        ASSERT_EQ(0, ZY_PART_new(path("work.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    static int import(const std::string& file, zy_tag_t* group) {
        ZY_PART_import_modes_s modes{0, 0, 0, 0, 0, 0, 0};
        double csys[6] = {1, 0, 0, 0, 1, 0}, point[3] = {0, 0, 0};
        return ZY_PART_import(file.c_str(), &modes, csys, point, 1.0, group);
    }
    // What an open reports: its code, or when it opened the part, the
    // first code of its load status (0 when that lists nothing).
    static int open(const std::string& file) {
        zy_tag_t p = NULL_TAG;
        ZY_PART_load_status_s ls;
        int rc = ZY_PART_open(file.c_str(), &p, &ls);
        if (rc == 0 && ls.n_parts > 0) rc = ls.statuses[0];
        ZY_PART_free_load_status(&ls);
        return rc;
    }
    // The loaded part's first body answers 641019 to an inquiry of its
    // geometry (it could not be read).
    static bool first_body_unread() {
        zy_tag_t body = NULL_TAG;
        if (ZY_OBJ_cycle_objs_in_part(ZY_PART_ask_display_part(), 70, &body) != 0 || !body) return false;
        zy_list_p_t faces = nullptr;
        int rc = ZY_MODL_ask_body_faces(body, &faces);
        if (faces) ZY_MODL_delete_list(&faces);
        return rc == kUnread;
    }
    size_t work_objects() const { return OM_ask_part_objects(part_).size(); }
};

struct Damage {
    const char* name;
    const char* cls;
    bool (*apply)(std::string&);
    // 641019: the kernel refuses a body's geometry (the part opens without
    // it); 641012: the file is refused (a curve, or a body's record cut).
    int reported;
};
const Damage kDamages[] = {
    {"an orientation out of range in a body", "SolidBody", [](std::string& p) { return damage_wire_edge(p, false); },
     kUnread},
    {"an edge turned round in a body", "SolidBody", [](std::string& p) { return damage_wire_edge(p, true); }, kUnread},
    {"a NaN vertex in a body", "SolidBody", nan_vertex, kUnread},
    {"a body cut short", "SolidBody", cut_short, kCorrupt},
    {"a body of another topology version", "SolidBody", other_topology_version, kUnread},
    {"a NaN trim of a line", "Line", nan_trim, kCorrupt},
    {"a spline claiming 10^8 poles", "Spline", huge_pole_count, kCorrupt},
};

// Each damage through open, import and the batch checker, in time and
// without a large allocation: a damaged curve, or a body's record cut
// short, refuses the file (641012) with nothing loaded or imported; a
// body whose geometry the kernel refuses refuses an import
// (641019), and the part opens without that body's geometry, its load
// status listing 641019; the sound fixture still opens and imports.
TEST_F(GeometryReadTest, DamagedStoredGeometryIsReportedByOpenImportAndTheChecker) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        const int reported = d.reported;
        const bool body = reported == kUnread;
        const std::string stem = std::string(d.cls) + "_" + std::to_string(&d - kDamages);
        const std::string sound = make_fixture(d.cls, stem + "_sound.prt");
        const std::string file = make_fixture(d.cls, stem + ".prt");
        std::string p = zytest::stored_payload(file, d.cls);
        ASSERT_FALSE(p.empty());
        ASSERT_TRUE(d.apply(p)) << "the fixture's bytes are not as the damage expects";
        ASSERT_TRUE(zytest::set_stored_payload(file, d.cls, p));

        // Open, in a child first: reported in time, without dying and
        // without a large allocation; only then here, where a refused file
        // leaves nothing loaded and a body that could not be read leaves
        // the part loaded without it.
        Outcome o = in_child([&] { return open(file); }, 20);
        EXPECT_TRUE(o.kind == Outcome::returned && o.code == reported && o.grown_kb < 200 * 1024)
            << "open " << describe(o);
        if (o.kind == Outcome::returned && o.code == reported) {
            EXPECT_EQ(reported, open(file));
            if (body) {
                EXPECT_EQ(1, ZY_PART_ask_num_parts());
                EXPECT_TRUE(first_body_unread());
            } else {
                EXPECT_EQ(0, ZY_PART_ask_num_parts()) << "a part half loaded";
            }
        }
        ASSERT_EQ(0, ZY_PART_close_all());
        EXPECT_EQ(0, open(sound)) << "the sound fixture";
        ASSERT_EQ(0, ZY_PART_close_all());

        // Import into a work part: the file's code, nothing imported.
        fresh_work_part();
        const size_t before = work_objects();
        o = in_child(
            [&] {
                zy_tag_t g = NULL_TAG;
                return import(file, &g);
            },
            20);
        EXPECT_TRUE(o.kind == Outcome::returned && o.code == reported && o.grown_kb < 200 * 1024)
            << "import " << describe(o);
        zy_tag_t group = 1;
        if (o.kind == Outcome::returned && o.code == reported) {
            EXPECT_EQ(reported, import(file, &group));
            EXPECT_EQ(NULL_TAG, group);
            EXPECT_EQ(before, work_objects());
        }
        EXPECT_EQ(0, import(sound, &group)) << "the sound fixture";
        EXPECT_NE(NULL_TAG, group);

        // The batch checker ends of itself in time and names the code: a
        // file it cannot open fails it; a body that could not be read is
        // listed as an invalid body (B01) of the part it checked.
        CheckRun run = run_checker(file, dir_.path(), 30);
        EXPECT_TRUE(run.exited) << "the checker died or hung";
        EXPECT_EQ(body ? 0 : 1, run.status);
        EXPECT_NE(std::string::npos, run.err.find(std::to_string(reported))) << run.err;
        if (body) {
            std::ifstream in(dir_.path() + "/" + stem + ".check.xml");
            std::stringstream x;
            x << in.rdbuf();
            const std::string result = x.str();
            const size_t item = result.find("key=\"B01\"");
            ASSERT_NE(std::string::npos, item) << result;
            EXPECT_LT(result.find("<error", item), result.find("</item>", item)) << "the body not listed: " << result;
        }
        CheckRun good = run_checker(sound, dir_.path(), 30);
        EXPECT_TRUE(good.exited && good.status == 0) << "the sound fixture: " << good.err;
    }
}

// A damaged file is refused by its own code even when a sound file of the
// same name is in the part search folders; a missing one is found there.
TEST_F(GeometryReadTest, ImportOfADamagedFileDoesNotFallBackToItsNamesake) {
    const std::string shelf = path("shelf");
    ASSERT_EQ(0, ::mkdir(shelf.c_str(), 0755));
    const std::string sound = fixture("shelf/mine.prt", block);
    const std::string damaged = fixture("mine.prt", block);
    {
        std::string bytes;
        std::ifstream in(damaged, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        bytes = s.str();
        ASSERT_GT(bytes.size(), 4096u);
        for (size_t i = 100; i < 4096; ++i) bytes[i] = static_cast<char>(0xA5);
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string p = zytest::stored_payload(sound, "SolidBody");
    ASSERT_FALSE(p.empty());
    fresh_work_part();
    PART_set_search_folders({shelf});
    zy_tag_t group = 1;
    const size_t before = work_objects();
    EXPECT_EQ(kCorrupt, import(damaged, &group));
    EXPECT_EQ(NULL_TAG, group);
    EXPECT_EQ(before, work_objects());

    // The geometry damaged, the database sound: the same.
    const std::string bent = fixture("bent.prt", block);
    const std::string bent_sound = fixture("shelf/bent.prt", block);
    std::string q = zytest::stored_payload(bent, "SolidBody");
    ASSERT_TRUE(damage_wire_edge(q, false));
    ASSERT_TRUE(zytest::set_stored_payload(bent, "SolidBody", q));
    fresh_work_part();
    PART_set_search_folders({shelf});
    Outcome o = in_child(
        [&] {
            zy_tag_t g = NULL_TAG;
            return import(bent, &g);
        },
        20);
    EXPECT_TRUE(o.kind == Outcome::returned && o.code == kUnread) << "import " << describe(o);
    if (o.kind == Outcome::returned && o.code == kUnread) {
        EXPECT_EQ(kUnread, import(bent, &group));
        EXPECT_EQ(NULL_TAG, group);
    }

    // Not there as named: found by its leaf name.
    EXPECT_EQ(0, import(path("gone/bent.prt"), &group));
    EXPECT_NE(NULL_TAG, group);
    EXPECT_EQ(1020001, import(path("missing.prt"), &group)) << "no namesake: not imported";
    (void)bent_sound;
}

// A body too large for the engine's checker of shells (which runs on
// shells of up to 64 faces) is still checked by the kernel's own pass: with
// one face turned the wrong way round it is not read (the part opens
// without it, 641019); sound, it opens.
TEST_F(GeometryReadTest, ALargeBodyWithAFaceTurnedRoundIsNotRead) {
    auto plate = [&](const std::string& name, bool spoil) {
        return fixture(name, [&] {
            char side[] = "30", thick[] = "2";
            char* e[3] = {side, side, thick};
            double o[3] = {0, 0, 0};
            zy_tag_t feat = NULL_TAG, body = NULL_TAG;
            ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, o, e, &feat));
            ASSERT_EQ(0, ZY_MODL_ask_feat_body(feat, &body));
            std::vector<KN::Body> holes;
            const double axis[3] = {0, 0, 1};
            for (int i = 0; i < 9; ++i)
                for (int j = 0; j < 9; ++j) {
                    double origin[3] = {3.0 * i + 1.5, 3.0 * j + 1.5, -1};
                    holes.push_back(KN::make_cylinder(origin, axis, 1.0, 4).body);
                }
            auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
            ASSERT_NE(nullptr, b);
            OM_note_modify(b);
            b->shape = KN::subtract_all(b->shape, holes).body;
            ASSERT_GT(KN::face_count(b->shape), 64);
            if (spoil) { ASSERT_EQ(0, HOST_TEST_reverse_body_face(body, 7)); }
        });
    };
    const std::string sound = plate("plate.prt", false);
    const std::string turned = plate("turned.prt", true);
    Outcome o = in_child([&] { return open(turned); }, 20);
    EXPECT_TRUE(o.kind == Outcome::returned && o.code == kUnread) << "open " << describe(o);
    if (o.kind == Outcome::returned && o.code == kUnread) {
        EXPECT_EQ(kUnread, open(turned));
        EXPECT_TRUE(first_body_unread());
    }
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(0, open(sound));
}

// A body stored as a placement of a body whose geometry cannot be read is
// kept unread with it: both answer 641019, the file is listed once, and a
// save writes both records back as they were.
TEST_F(GeometryReadTest, ABodyPlacingAnUnreadBodyIsKeptUnreadWithIt) {
    const std::string file = fixture("placed.prt", [] {
        block();
        zy_tag_t first = NULL_TAG;
        ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(ZY_PART_ask_display_part(), 70, &first));
        const double moved[12] = {1, 0, 0, 50, 0, 1, 0, 0, 0, 0, 1, 0};
        ASSERT_NE(NULL_TAG, ES_create_solid_body(ZY_PART_ask_display_part(),
                                                 KN::placed_like(FEAT_ask_body_shape(first), moved, 0)));
    });
    std::vector<std::string> payloads;
    zytest::stored_payloads(file, "SolidBody", &payloads);
    ASSERT_EQ(2u, payloads.size());
    ASSERT_LT(payloads[1].size() * 4, payloads[0].size()) << "the second body is stored as a placement";
    std::string p = payloads[0];
    ASSERT_TRUE(damage_wire_edge(p, false));
    ASSERT_TRUE(zytest::set_stored_payload(file, "SolidBody", p));
    payloads[0] = p;

    HOST_TEST_capture_log(1);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "opened" : "saved and opened again");
        zy_tag_t part = NULL_TAG;
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part, &ls));
        EXPECT_EQ(1, ls.n_parts);
        EXPECT_EQ(kUnread, ls.n_parts > 0 ? ls.statuses[0] : 0);
        ZY_PART_free_load_status(&ls);
        int unread = 0;
        for (zy_tag_t b = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part, 70, &b) == 0 && b;) {
            double box[6];
            unread += ZY_MODL_ask_bounding_box(b, box) == kUnread;
        }
        EXPECT_EQ(2, unread);
        ASSERT_EQ(0, ZY_PART_save());
        std::vector<std::string> again;
        zytest::stored_payloads(file, "SolidBody", &again);
        EXPECT_EQ(payloads, again);
        ASSERT_EQ(0, ZY_PART_close_all());
    }
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("which could not be read")) << log;
}

// What the engine would say about a damaged file reaches neither the
// program's standard output nor its standard error.
TEST_F(GeometryReadTest, TheEngineWritesNothingToTheProgramsStreams) {
    std::vector<std::string> files;
    int i = 0;
    for (const Damage& d : kDamages) {
        const std::string file = make_fixture(d.cls, "quiet" + std::to_string(i++) + ".prt");
        std::string p = zytest::stored_payload(file, d.cls);
        ASSERT_TRUE(d.apply(p)) << d.name;
        ASSERT_TRUE(zytest::set_stored_payload(file, d.cls, p));
        files.push_back(file);
    }
    // Each file in a child whose standard output and error go to a file:
    // opened, then imported.  The host's own log is captured: a body kept
    // unread is named there, which is the host's note, not the engine's.
    for (size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(kDamages[k].name);
        const std::string captured = path("streams" + std::to_string(k) + ".txt");
        const int reported = kDamages[k].reported;
        Outcome o = in_child(
            [&] {
                fresh_work_part();
                const int sink = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (sink < 0) return -1;
                ::dup2(sink, STDOUT_FILENO);
                ::dup2(sink, STDERR_FILENO);
                HOST_TEST_capture_log(1);
                int refused = open(files[k]) == reported;
                std::cout.flush();
                std::fflush(nullptr);
                zy_tag_t g = NULL_TAG;
                refused += import(files[k], &g) == reported;
                const std::string log = HOST_TEST_take_log();
                HOST_TEST_capture_log(0);
                if (reported == kUnread && log.find("(SolidBody) could not be read") != std::string::npos) ++refused;
                std::cout.flush();
                std::cerr.flush();
                std::clog.flush();
                std::fflush(nullptr);
                return refused;
            },
            30);
        EXPECT_TRUE(o.kind == Outcome::returned && o.code == (reported == kUnread ? 3 : 2))
            << describe(o) << " (2: reported by open and import; 3: and the body named in the host's log)";
        std::ifstream in(captured);
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ("", s.str());
    }
}

}  // namespace
}  // namespace zyt_part_geometry_read_test
