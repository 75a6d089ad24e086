// Machine-tool simulation: machine definitions and where they are read
// from, kinematics (inverse then forward on both demo machines, junction
// transforms, ACS to MTCS), the run of a path through a machine (axes and
// machining time, a user routine given the engine), tool mounting under its
// undo bracket, save and reopen, the engine's queries and messages, and the
// family's checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "cam_support.h"
#include "host/cam/path.h"
#include "host/error/error.h"
#include "host/sim/sim.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "test_paths.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_path.h"
#include "zy_sim.h"

namespace zyt_sim_test {

namespace {

const char* machine_dir() { return zytest::beside_program(ZY_MACHINE_DIR); }

// A part set up for manufacturing with a machine loaded from the demo's
// definitions and a simulation manager with its engine.
class SimTest : public CamTest {
protected:
    void SetUp() override {
        CamTest::SetUp();
        HOST_TEST_setenv("ZYHOST_MACHINE_DIRS", machine_dir());
    }
    void TearDown() override {
        MOM_destroy(sim_);
        CamTest::TearDown();
    }
    // Loads `file` and makes the engine.
    void load(const char* file) {
        machine_ = SIM_MACHINE_load(part_, file);
        sim_ = MOM_SIM_create(machine_);
        engine_ = sim_->ask_engine();
    }
    const SIM_machine_def_s& def() const {
        return OM_cast<TRX::SIM_machine>(TAG_ask_pointer_of_tag(machine_))->def;
    }
    // The host's code for a call (0 when it does not raise).
    template <class F>
    static int raised(F f) {
        try {
            f();
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
        return 0;
    }
    tag_t machine_ = 0;
    TRX::MOM_SIM* sim_ = nullptr;
    TRX::SIM_engine* engine_ = nullptr;
};

std::string fail_text(int code) {
    char text[ZY_FAIL_MESSAGE_SIZE] = "";
    ZY_get_fail_message(code, text);
    return text;
}

}  // namespace

// --- Kinematics -----------------------------------------------------------------------

struct PoseCase {
    const char* machine;
    double point[3];
    double axis[3];
};

TEST_F(SimTest, InverseThenForwardReachesEveryPose) {
    const double r = std::sqrt(0.5);
    const PoseCase cases[] = {
        {"mill3.xml", {0, 0, 0}, {0, 0, 1}},
        {"mill3.xml", {120.5, -30.25, 12}, {0, 0, 1}},
        {"tt5.xml", {0, 0, 0}, {0, 0, 1}},
        {"tt5.xml", {25, -10, 5}, {r, 0, r}},
        {"tt5.xml", {-40, 30, 12.5}, {0, -0.6, 0.8}},
        {"tt5.xml", {10, 20, 30}, {0.3, 0.4, std::sqrt(0.75)}},
        {"tt5.xml", {5, 5, -5}, {-0.5, 0.5, r}},
        {"tt5.xml", {0, 0, 0}, {1, 0, 0}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + " point " + std::to_string(c.point[0]) + " axis " +
                     std::to_string(c.axis[0]) + "," + std::to_string(c.axis[1]));
        load(c.machine);
        std::vector<double> q;
        ASSERT_EQ(0, raised([&] {
                      q = SIM_inverse(def(), engine_->zcs, c.point, c.axis, engine_->position, engine_->rot_dir_mode,
                                      engine_->allow_reversal);
                  }));
        double p[3], a[3];
        SIM_forward(def(), engine_->zcs, q, p, a);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.point[i], p[i], 1e-9);
            EXPECT_NEAR(c.axis[i], a[i], 1e-12);
        }
        MOM_destroy(sim_);
        sim_ = nullptr;
    }
}

TEST_F(SimTest, PosesBeyondTheMachineAreReported) {
    load("tt5.xml");
    const double far_point[3] = {0, 0, -900}, up[3] = {0, 0, 1}, down[3] = {0, 0, -1}, origin[3] = {0, 0, 0};
    auto solve = [&](const double* p, const double* a) {
        return raised([&] {
            SIM_inverse(def(), engine_->zcs, p, a, engine_->position, engine_->rot_dir_mode, engine_->allow_reversal);
        });
    };
    EXPECT_EQ(SIM_ERR_limit, solve(far_point, up));  // Z beyond its travel
    EXPECT_EQ(SIM_ERR_limit, solve(origin, down));   // A would tilt 180 degrees
    machine_ = SIM_MACHINE_load(part_, "mill3.xml");
    MOM_destroy(sim_);
    sim_ = MOM_SIM_create(machine_);
    engine_ = sim_->ask_engine();
    const double tilted[3] = {0, 1, 0};
    EXPECT_EQ(SIM_ERR_unreachable, solve(origin, tilted));  // a three-axis machine keeps its tool axis
}

TEST_F(SimTest, RotaryDirectionModesAndReversal) {
    double out = 0;
    struct Row {
        double angle, current;
        int mode;
        bool reversal;
        double lower, upper;
        bool ok;
        double want;
    } rows[] = {
        {10, 350, ZY_SIM_AXIS_ROT_DIR_SHORTEST, true, -1e5, 1e5, true, 370},
        {10, 350, ZY_SIM_AXIS_ROT_DIR_NEGATIVE, true, -1e5, 1e5, true, 10},
        {10, 350, ZY_SIM_AXIS_ROT_DIR_POSITIVE, true, -1e5, 1e5, true, 370},
        {10, 350, ZY_SIM_AXIS_ROT_DIR_POSITIVE, true, -360, 360, true, 10},  // reversed
        {10, 350, ZY_SIM_AXIS_ROT_DIR_POSITIVE, false, -360, 360, false, 0},
        {200, 0, ZY_SIM_AXIS_ROT_DIR_SHORTEST, true, -180, 180, true, -160},
        {50, 0, ZY_SIM_AXIS_ROT_DIR_SHORTEST, true, -30, 30, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.angle) + " from " + std::to_string(r.current) + " mode " + std::to_string(r.mode));
        EXPECT_EQ(r.ok, SIM_rotary_target(r.angle, r.current, r.mode, r.reversal, r.lower, r.upper, &out));
        if (r.ok) {
            EXPECT_DOUBLE_EQ(r.want, out);
        }
    }
}

TEST_F(SimTest, RotaryAxisAtNinetyTurnsTheTableJunctionExactly) {
    load("tt5.xml");
    char c[] = "C";
    ASSERT_EQ(0, ZY_SIM_move_rotary_axis(engine_, c, 90.0, 0.0));
    double o[3], m[9], mo[3], mm[9];
    ASSERT_EQ(0, ZY_SIM_ask_junction_xform(engine_, "TABLE", o, m, mo, mm));
    const double want[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(want[i], m[i]) << i;
    EXPECT_EQ(0.0, o[0]);
    EXPECT_EQ(0.0, o[1]);
    EXPECT_EQ(50.0, o[2]);
    // The home pose is kept apart.
    ASSERT_EQ(0, ZY_SIM_ask_init_junction_xform(engine_, "TABLE", o, m, mo, mm));
    EXPECT_EQ(1.0, m[0]);
    EXPECT_EQ(1.0, m[4]);
}

TEST_F(SimTest, JunctionDependency) {
    load("tt5.xml");
    struct Row {
        const char *first, *second, *answer;
    } rows[] = {
        {"TABLE", "A_JCT", "TRUE"},       {"TABLE", "MACHINE_ZERO", "TRUE"}, {"TABLE", "SPINDLE", "FALSE"},
        {"A_JCT", "TABLE", "FALSE"},      {"SPINDLE", "X_JCT", "TRUE"},      {"TABLE", "TABLE", "FALSE"},
    };
    for (const Row& r : rows) {
        char answer[ZY_SIM_ANSWER_SIZE] = "xxxxx";
        EXPECT_EQ(0, ZY_SIM_ask_is_junction_dependent(engine_, r.first, r.second, answer));
        EXPECT_STREQ(r.answer, answer) << r.first << " on " << r.second;
    }
    char answer[ZY_SIM_ANSWER_SIZE];
    EXPECT_EQ(SIM_ERR_unknown_junction, ZY_SIM_ask_is_junction_dependent(engine_, "TABLE", "NOPE", answer));
}

TEST_F(SimTest, AcsToMtcsByHand) {
    load("tt5.xml");
    const double offset[3] = {1, 2, 3};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double x, y, z, m[9];
    ASSERT_EQ(0, ZY_SIM_transform_offset_acs_to_mtcs(engine_, offset, &x, &y, &z));
    EXPECT_EQ(1.0, x);
    EXPECT_EQ(2.0, y);
    EXPECT_EQ(53.0, z);
    // With the table turned a quarter about C the part turns with it.
    char c[] = "C";
    ASSERT_EQ(0, ZY_SIM_move_rotary_axis(engine_, c, 90.0, 0.0));
    ASSERT_EQ(0, ZY_SIM_transform_offset_acs_to_mtcs(engine_, offset, &x, &y, &z));
    EXPECT_EQ(-2.0, x);
    EXPECT_EQ(1.0, y);
    EXPECT_EQ(53.0, z);
    ASSERT_EQ(0, ZY_SIM_transform_matrix_acs_to_mtcs(engine_, identity, m));
    const double want[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(want[i], m[i]) << i;
    // And on a ZCS made on the Y saddle, 10 along its X, the table's turn plays no part.
    const double at[3] = {10, 0, 0};
    ASSERT_EQ(0, ZY_SIM_create_junction(engine_, "FIXTURE", "Y_SADDLE", at, identity));
    char fixture[] = "FIXTURE";
    ASSERT_EQ(0, ZY_SIM_set_current_zcs_junction(engine_, fixture));
    ASSERT_EQ(0, ZY_SIM_transform_offset_acs_to_mtcs(engine_, offset, &x, &y, &z));
    EXPECT_EQ(11.0, x);
    EXPECT_EQ(2.0, y);
    EXPECT_EQ(3.0, z);
}

// --- The run ----------------------------------------------------------------------------

class SimRunTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        op_ = CAM_OPER_create(part_, "SQUARE", "");
        path_ = reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op_));
        ASSERT_EQ(0, ZY_PATH_init_tool_path(path_));
    }
    void move(double x, double y, double z, double feed) {
        ZY_PATH_linear_motion_t m{};
        m.position[0] = x;
        m.position[1] = y;
        m.position[2] = z;
        m.tool_axis[2] = 1;
        m.feed_rate = feed;
        ASSERT_EQ(0, ZY_PATH_create_linear_motion(path_, &m));
    }
    void change_tool(int number) {
        ZY_PATH_tool_change_t tool{};
        tool.tool_number = number;
        EXPECT_EQ(0, ZY_PATH_create_tool_change(path_, &tool, nullptr));
    }
    // A new operation of `part` whose path (now path_) has begun with tool 1.
    tag_t begin_path(tag_t part, const char* name) {
        tag_t op = CAM_OPER_create(part, name, "");
        path_ = reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op));
        EXPECT_EQ(0, ZY_PATH_init_tool_path(path_));
        change_tool(1);
        return op;
    }
    tag_t op_ = 0;
    ZY_PATH_id_t path_ = nullptr;
};

TEST_F(SimRunTest, SquareAtThousandTakesTwentyFourSeconds) {
    ZY_PATH_tool_change_t tool{};
    tool.tool_number = 1;
    ASSERT_EQ(0, ZY_PATH_create_tool_change(path_, &tool, nullptr));
    move(0, 0, 0, 0);  // rapid to the corner
    move(100, 0, 0, 1000);
    move(100, 100, 0, 1000);
    move(0, 100, 0, 1000);
    move(0, 0, 0, 1000);
    ASSERT_EQ(0, ZY_PATH_end_tool_path(path_));
    MOM_SIM_run_s run;
    run.machine = SIM_MACHINE_load(part_, "mill3.xml");
    std::string error;
    ASSERT_EQ(0, MOM_POST_run(op_, nullptr, nullptr, &error, &run)) << error;
    EXPECT_NEAR(24.0, run.cutting_time, 1e-12);
    ASSERT_EQ(5u, run.rows.size());
    EXPECT_NEAR(6.0, run.rows[1].time, 1e-12);
    // The tool of pocket 1 (75 long) on the spindle: X, Y, Z for (100, 100, 0).
    ASSERT_EQ((std::vector<std::string>{"X", "Y", "Z"}), run.axis_names);
    EXPECT_NEAR(200.0, run.rows[2].axes[0], 1e-9);
    EXPECT_NEAR(150.0, run.rows[2].axes[1], 1e-9);
    EXPECT_NEAR(-225.0, run.rows[2].axes[2], 1e-9);
    EXPECT_GT(run.rapid_time, 0.0);
    EXPECT_NEAR(run.time, run.cutting_time + run.rapid_time, 1e-12);
    // The tool change mounted the pocket's tool on the machine of the part.
    const SIM_machine_def_s& d = OM_cast<TRX::SIM_machine>(TAG_ask_pointer_of_tag(run.machine))->def;
    ASSERT_EQ(1u, d.mounted_tools.size());
    EXPECT_EQ("T1", d.mounted_tools[0].name);
    EXPECT_EQ("EM10", d.mounted_tools[0].tool);
}

// Tool 0 empties the spindle: the tool the run put there goes back to its
// pocket and the machine moves its spindle's nose (the program's G49); a
// tool of no pocket still ends the run.
TEST_F(SimRunTest, ToolZeroEmptiesTheSpindle) {
    change_tool(1);
    move(100, 100, 0, 0);
    change_tool(0);
    move(100, 100, 0, 0);
    change_tool(2);
    move(100, 100, 0, 0);
    ASSERT_EQ(0, ZY_PATH_end_tool_path(path_));
    MOM_SIM_run_s run;
    run.machine = SIM_MACHINE_load(part_, "mill3.xml");
    std::string error;
    ASSERT_EQ(0, MOM_POST_run(op_, nullptr, nullptr, &error, &run)) << error;
    ASSERT_EQ(3u, run.rows.size());
    EXPECT_NEAR(-225.0, run.rows[0].axes[2], 1e-9);  // the 75 mm tool of pocket 1
    EXPECT_NEAR(-300.0, run.rows[1].axes[2], 1e-9);  // the nose
    EXPECT_NEAR(-210.0, run.rows[2].axes[2], 1e-9);  // the 90 mm tool of pocket 2
    const SIM_machine_def_s& d = OM_cast<TRX::SIM_machine>(TAG_ask_pointer_of_tag(run.machine))->def;
    ASSERT_EQ(1u, d.mounted_tools.size());
    EXPECT_EQ("T2", d.mounted_tools[0].name);

    tag_t other = begin_path(part_, "NOPOCKET");
    change_tool(9);
    move(0, 0, 0, 0);
    EXPECT_EQ(SIM_ERR_unknown_tool, MOM_POST_run(other, nullptr, nullptr, &error, &run));
}

// A cut (type 2, or any motion but a rapid) without a feed of its own runs
// at the feed the path last set, never at the rapid rate; a cut with none
// ends the run.
TEST_F(SimRunTest, CutsRunAtTheFeedThePathLastSet) {
    auto go = [&](double x, double y, double feed, int type, int unit) {
        ZY_PATH_linear_motion_t m{};
        m.position[0] = x;
        m.position[1] = y;
        m.tool_axis[2] = 1;
        m.feed_rate = feed;
        m.motion_type = type;
        m.feed_unit = unit;
        ASSERT_EQ(0, ZY_PATH_create_linear_motion(path_, &m));
    };
    ZY_PATH_tool_change_t tool{};
    tool.tool_number = 1;
    ASSERT_EQ(0, ZY_PATH_create_tool_change(path_, &tool, nullptr));
    go(0, 0, 0, 1, 0);              // rapid
    ASSERT_EQ(0, ZY_PATH_create_fedrat(path_, 1000, nullptr));
    go(100, 0, 0, 2, 0);            // the feed-rate event's 1000: 6 s
    go(100, 100, 500, 2, 0);        // its own 500: 12 s
    go(0, 100, 0, 2, 0);            // the last cut's 500: 12 s
    go(0, 0, 10, 2, 1);             // 10 inches a minute: 100 / 254 min
    go(0, 50, 0, 0, 0);             // unstated, no feed: a rapid
    go(0, 50, 200, 1, 0);           // a rapid whatever its feed
    ASSERT_EQ(0, ZY_PATH_end_tool_path(path_));
    MOM_SIM_run_s run;
    run.machine = SIM_MACHINE_load(part_, "mill3.xml");
    std::string error;
    ASSERT_EQ(0, MOM_POST_run(op_, nullptr, nullptr, &error, &run)) << error;
    ASSERT_EQ(7u, run.rows.size());
    EXPECT_NEAR(6.0, run.rows[1].time, 1e-9);
    EXPECT_NEAR(12.0, run.rows[2].time, 1e-9);
    EXPECT_NEAR(12.0, run.rows[3].time, 1e-9);
    EXPECT_NEAR(100.0 / 254.0 * 60.0, run.rows[4].time, 1e-9);
    EXPECT_NEAR(30.0 + 100.0 / 254.0 * 60.0, run.cutting_time, 1e-9);

    tag_t bare = CAM_OPER_create(part_, "NOFEED", "");
    path_ = reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(bare));
    go(0, 0, 0, 1, 0);
    go(10, 0, 0, 2, 0);
    EXPECT_EQ(SIM_ERR_no_feed, MOM_POST_run(bare, nullptr, nullptr, &error, &run));
    EXPECT_EQ(0u, error.find("event 1: ")) << error;
}

TEST_F(SimRunTest, MotionBeyondTheLimitsEndsTheRun) {
    move(0, 0, -500, 100);
    ASSERT_EQ(0, ZY_PATH_end_tool_path(path_));
    MOM_SIM_run_s run;
    run.machine = SIM_MACHINE_load(part_, "mill3.xml");
    std::string error;
    EXPECT_EQ(SIM_ERR_limit, MOM_POST_run(op_, nullptr, nullptr, &error, &run));
    EXPECT_EQ(0u, error.find("event ")) << error;
    run.machine = 0;
    EXPECT_EQ(SIM_ERR_no_machine, MOM_POST_run(op_, nullptr, nullptr, &error, &run));
}

// Arcs and helices are checked along their sweep, not only at their ends:
// on mill3.xml the part's X runs from -200 to 500 (axis X from -100, the
// table at X 100).  A helix takes the length of all the turns its rise over
// its pitch gives.
TEST_F(SimRunTest, ArcsAreCheckedAlongTheirSweep) {
    struct Case {
        const char* name;
        double start[3], end[3], centre[2];
        int direction;  // 1 counter-clockwise about +Z, 2 clockwise
        double pitch;
        const char* error;  // "" when the run succeeds
        double seconds;     // of the arc at 400 mm/min
    };
    const Case cases[] = {
        {"full turn reaching X -210", {90, 30, -1}, {90, 30, -1}, {-60, 30}, 1, 0, "Axis X would go to -110,", 0},
        {"full turn reaching X -190", {70, 30, -1}, {70, 30, -1}, {-60, 30}, 1, 0, "", 2 * M_PI * 130 / 400 * 60},
        {"quarter turn short of the far side", {90, 30, -1}, {-60, 180, -1}, {-60, 30}, 1, 0, "",
         M_PI / 2 * 150 / 400 * 60},
        {"three quarters through the far side", {90, 30, -1}, {-60, 180, -1}, {-60, 30}, 2, 0, "Axis X would go to -110,", 0},
        {"helix of two turns through the far side", {90, 30, 0}, {90, 30, -4}, {-60, 30}, 1, 2,
         "Axis X would go to -110,", 0},
        {"helix of three turns", {35, 30, 1}, {35, 30, -5}, {30, 30}, 1, 2, "",
         std::hypot(3 * 2 * M_PI * 5, 6.0) / 400 * 60},
        {"helix of two and a quarter turns", {35, 30, 1}, {30, 35, -3.5}, {30, 30}, 1, 2, "",
         std::hypot(2.25 * 2 * M_PI * 5, 4.5) / 400 * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tag_t op = begin_path(part_, "ARC");
        move(c.start[0], c.start[1], c.start[2], 0);
        ZY_PATH_helical_motion_t m{};
        for (int k = 0; k < 3; ++k) m.position[k] = c.end[k];
        m.arc_center[0] = c.centre[0];
        m.arc_center[1] = c.centre[1];
        m.arc_center[2] = c.end[2];
        m.arc_axis[2] = 1;
        m.tool_axis[2] = 1;
        m.arc_radius = std::hypot(c.end[0] - c.centre[0], c.end[1] - c.centre[1]);
        m.helix_pitch = c.pitch;
        m.feed_rate = 400;
        m.motion_type = 2;
        m.arc_direction = c.direction;
        ASSERT_EQ(0, ZY_PATH_create_helical_motion(path_, &m));
        ASSERT_EQ(0, ZY_PATH_end_tool_path(path_));
        MOM_SIM_run_s run;
        run.machine = SIM_MACHINE_load(part_, "mill3.xml");
        std::string error;
        int rc = MOM_POST_run(op, nullptr, nullptr, &error, &run);
        if (*c.error) {
            EXPECT_EQ(SIM_ERR_limit, rc);
            EXPECT_NE(std::string::npos, error.find(c.error)) << error;
            continue;
        }
        ASSERT_EQ(0, rc) << error;
        ASSERT_EQ(2u, run.rows.size());
        EXPECT_NEAR(c.seconds, run.rows[1].time, 1e-9);
    }
}

// An inch part's points are inches: converted once, as the path comes in.
TEST_F(SimRunTest, InchPartRunsInMillimetres) {
    tag_t part = 0;
    ASSERT_EQ(0, ZY_PART_new(path(std::string("inch.prt")).c_str(), ZY_PART_ENGLISH, &part));
    SETUP_create(part, TRX::SETUP::machining);
    for (double x : {19.0, 21.0}) {
        SCOPED_TRACE(x);
        tag_t op = begin_path(part, "INCH");
        move(1, 1, 2, 0);
        move(x, 1, 2, 0);
        ASSERT_EQ(0, ZY_PATH_end_tool_path(path_));
        MOM_SIM_run_s run;
        run.machine = SIM_MACHINE_load(part, "mill3.xml");
        std::string error;
        int rc = MOM_POST_run(op, nullptr, nullptr, &error, &run);
        if (x > 20) {
            // 21 in is 533.4 mm: axis X 633.4, beyond its 600.
            EXPECT_EQ(SIM_ERR_limit, rc);
            EXPECT_NE(std::string::npos, error.find("Axis X would go to 633.4,")) << error;
            continue;
        }
        ASSERT_EQ(0, rc) << error;
        ASSERT_EQ(2u, run.rows.size());
        EXPECT_NEAR(19 * 25.4 + 100, run.rows[1].axes[0], 1e-9);
        EXPECT_NEAR(25.4 + 50, run.rows[1].axes[1], 1e-9);
        EXPECT_NEAR(18 * 25.4 / 12000 * 60, run.rows[1].time, 1e-9);
    }
}

TEST_F(SimRunTest, UserRoutineOfTheScriptGetsTheEngine) {
    move(10, 20, 0, 500);
    ASSERT_EQ(0, ZY_PATH_end_tool_path(path_));
    zytest::TempDir files("zy_sim_post");
    std::string script = files.write("sim.tcl",
                                     "proc MOM_motion {} {\n"
                                     "  MOM_run_user_routine " ZY_POSTLIB_NAME " zy_test_sim_routine\n"
                                     "  MOM_output_literal [format \"X%.3f M%.3f\" $::sim_x $::mom_sim_axis(X)]\n"
                                     "}\n");
    HOST_TEST_setenv("ZYHOST_POST_LIBRARY_DIRS", zytest::beside_program(ZY_POSTLIB_DIR));
    MOM_SIM_run_s run;
    run.machine = SIM_MACHINE_load(part_, "mill3.xml");
    std::string out = files.file("out.ptp"), error;
    ASSERT_EQ(0, MOM_POST_run(op_, script.c_str(), out.c_str(), &error, &run)) << error;
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ("X110.000 M110.000", line);
}

// --- Tool mounting and its undo bracket ---------------------------------------------------

TEST_F(SimTest, MountToolUnderItsBracket) {
    load("mill3.xml");
    size_t marks = UNDO_ask_marks().size();
    char tool[] = "EM10", junction[] = "SPINDLE", name[] = "T7", carrier[] = "pocket 1";
    ASSERT_EQ(0, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, junction, name, 0.5, carrier));
    EXPECT_EQ(marks, UNDO_ask_marks().size());
    ASSERT_EQ(1u, def().mounted_tools.size());
    double x, y, z;
    EXPECT_EQ(0, ZY_SIM_ask_tool_offsets(engine_, name, &x, &y, &z));
    EXPECT_EQ(-75.0, z);
    EXPECT_EQ(0, ZY_SIM_activate_tool(engine_, name));

    // A host failure after the tool went on: the machine as before, no mark left.
    char second[] = "T8";
    HOST_TEST_fail_service("SIM_mount_tool", 4321, 1);
    EXPECT_EQ(4321, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, junction, second, 0, nullptr));
    EXPECT_EQ(1u, def().mounted_tools.size());
    EXPECT_EQ(marks, UNDO_ask_marks().size());

    // No mark: its code, and the host is not asked.
    HOST_TEST_fail_service("UNDO_QV_set_mark", 3530902, 1);
    HOST_TEST_fail_service("SIM_mount_tool", 4321, 1);
    EXPECT_EQ(3530902, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, junction, second, 0, nullptr));
    EXPECT_EQ(1u, def().mounted_tools.size());
    HOST_TEST_clear_faults();

    // A mark that cannot be deleted is the result; it shows the bracket's mark.
    char third[] = "T9";
    HOST_TEST_fail_service("UNDO_QV_delete_mark", 3530901, 1);
    EXPECT_EQ(3530901, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, junction, third, 0, nullptr));
    std::vector<UNDO_mark_info_s> left = UNDO_ask_marks();
    ASSERT_EQ(marks + 1, left.size());
    EXPECT_EQ("ZY_SIM_mount_tool", left.back().name);
    EXPECT_EQ(0, left.back().visibility);
    EXPECT_EQ(0, UNDO_QV_delete_mark(left.back().id, nullptr));
    EXPECT_EQ(2u, def().mounted_tools.size());  // the mounting itself went through
    EXPECT_EQ(0, ZY_SIM_unmount_tool(engine_, third, 0));

    // Unmounting the same way; unknown names are the host's codes.
    HOST_TEST_fail_service("SIM_unmount_tool", 4322, 1);
    EXPECT_EQ(4322, ZY_SIM_unmount_tool(engine_, name, 0));
    EXPECT_EQ(1u, def().mounted_tools.size());
    EXPECT_EQ(0, ZY_SIM_unmount_tool(engine_, name, 0));
    EXPECT_EQ(0u, def().mounted_tools.size());
    EXPECT_EQ(SIM_ERR_unknown_tool, ZY_SIM_unmount_tool(engine_, name, 0));
    char unknown[] = "NOPE";
    EXPECT_EQ(SIM_ERR_unknown_tool, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, unknown, junction, name, 0, nullptr));
    EXPECT_EQ(SIM_ERR_unknown_junction, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, unknown, name, 0, nullptr));
    EXPECT_EQ(marks, UNDO_ask_marks().size());
}

TEST_F(SimTest, UndoTakesAMountingBack) {
    load("mill3.xml");
    int error = 0;
    int mark = UNDO_QV_set_mark(1, "before", &error);
    char tool[] = "EM10", junction[] = "SPINDLE", name[] = "T1";
    ASSERT_EQ(0, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, junction, name, 0, nullptr));
    ASSERT_EQ(1u, def().mounted_tools.size());
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0u, def().mounted_tools.size());
    UNDO_QV_delete_mark(mark, nullptr);
}

TEST_F(SimTest, SaveAndReopenKeepTheMachine) {
    load("tt5.xml");
    char tool[] = "BALL6", junction[] = "SPINDLE", name[] = "T2";
    ASSERT_EQ(0, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, junction, name, 0, nullptr));
    const double at[3] = {0.1, 0.2, 0.3};
    const double r = std::sqrt(0.5);
    const double turned[9] = {r, r, 0, -r, r, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_SIM_create_junction(engine_, "PART_ZERO", "C_TABLE", at, turned));
    SIM_machine_def_s before = def();
    MOM_destroy(sim_);
    sim_ = nullptr;
    zy_tag_t part = reopen();
    ASSERT_NE(NULL_TAG, part);
    tag_t m = SIM_MACHINE_ask(part);
    ASSERT_NE(0u, m);
    const SIM_machine_def_s& after = OM_cast<TRX::SIM_machine>(TAG_ask_pointer_of_tag(m))->def;
    EXPECT_EQ(SIM_write_machine(before), SIM_write_machine(after));
    ASSERT_EQ(1u, after.mounted_tools.size());
    EXPECT_EQ("T2", after.mounted_tools[0].name);
    int j = after.find_junction("PART_ZERO");
    ASSERT_GE(j, 0);
    EXPECT_TRUE(after.junctions[j].created);
    EXPECT_EQ(turned[1], after.junctions[j].frame.m[1]);
    EXPECT_EQ(0.3, after.junctions[j].frame.origin[2]);
}

// --- Machine definitions ---------------------------------------------------------------

TEST_F(SimTest, MachineFilesOnlyFromTheFolders) {
    zytest::TempDir outside("zy_sim_outside");
    zytest::TempDir folder("zy_sim_machines");
    std::string good;
    {
        std::ifstream in(std::string(machine_dir()) + "/mill3.xml");
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    folder.write("ok.xml", good);
    outside.write("away.xml", good);
    ASSERT_EQ(0, ::symlink(outside.file("away.xml").c_str(), folder.file("link.xml").c_str()));
    std::string long_name(32, 'N');
    std::string replaced = good;
    replaced.replace(replaced.find("MILL3"), 5, long_name);
    folder.write("long.xml", replaced);
    replaced = good;
    replaced.replace(replaced.find("<tool "), 6, "<drill ");
    folder.write("element.xml", replaced);
    replaced = good;
    replaced.replace(replaced.find("lower=\"-100\""), 12, "lower=\"-1e\"");
    folder.write("number.xml", replaced);
    // Numbers are finite decimals only.
    for (const char* bad : {"0x10", "12abc", "1e999", "nan"}) {
        replaced = good;
        replaced.replace(replaced.find("rapid=\"12000\""), 13, std::string("rapid=\"") + bad + "\"");
        folder.write(std::string("rapid_") + (bad[0] == '0' ? "hex" : bad[0] == '1' && bad[1] == '2' ? "tail" : bad[0] == '1' ? "inf" : "nan") + ".xml", replaced);
    }
    replaced = good;
    replaced.replace(replaced.find("direction=\"1 0 0\""), 17, "direction=\"0x1 0 0\"");
    folder.write("vector_hex.xml", replaced);
    folder.write("dtd.xml", "<?xml version=\"1.0\"?><!DOCTYPE machine [<!ENTITY e SYSTEM \"/etc/passwd\">]>"
                            "<machine name=\"&e;\"/>");
    folder.write("text.xml", "this is not XML");
    folder.write("empty.xml", "<machine name=\"M\" zero=\"Z\" spindle=\"Z\" table=\"Z\"/>");
    HOST_TEST_setenv("ZYHOST_MACHINE_DIRS", folder.path().c_str());

    tag_t first = SIM_MACHINE_load(part_, "ok.xml");
    ASSERT_NE(0u, first);
    struct Row {
        std::string name;
        int code;
    } rows[] = {
        {outside.file("away.xml"), SIM_ERR_no_machine},  // absolute
        {"../" + outside.path().substr(outside.path().rfind('/') + 1) + "/away.xml", SIM_ERR_no_machine},
        {"link.xml", SIM_ERR_no_machine},  // leads outside
        {"missing.xml", SIM_ERR_no_machine},
        {"long.xml", SIM_ERR_bad_machine},
        {"element.xml", SIM_ERR_bad_machine},
        {"number.xml", SIM_ERR_bad_machine},
        {"rapid_hex.xml", SIM_ERR_bad_machine},
        {"rapid_tail.xml", SIM_ERR_bad_machine},
        {"rapid_inf.xml", SIM_ERR_bad_machine},
        {"rapid_nan.xml", SIM_ERR_bad_machine},
        {"vector_hex.xml", SIM_ERR_bad_machine},
        {"dtd.xml", SIM_ERR_bad_machine},
        {"text.xml", SIM_ERR_bad_machine},
        {"empty.xml", SIM_ERR_bad_machine},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, raised([&] { SIM_MACHINE_load(part_, r.name.c_str()); })) << r.name;
        EXPECT_EQ(first, SIM_MACHINE_ask(part_)) << r.name;  // nothing loaded or changed
    }
    EXPECT_EQ(SIM_ERR_no_machine, raised([&] { SIM_MACHINE_load(part_, nullptr); }));
    EXPECT_EQ("The machine definition is not valid", fail_text(SIM_ERR_bad_machine));
}

// --- Engine queries -----------------------------------------------------------------------

TEST_F(SimTest, AxesAndDegreesOfFreedom) {
    load("tt5.xml");
    double lower, upper, pos;
    EXPECT_EQ(0, ZY_SIM_ask_axis_limits(engine_, "A", &lower, &upper));
    EXPECT_EQ(-120.0, lower);
    EXPECT_EQ(120.0, upper);
    char x[] = "X", a[] = "A";
    EXPECT_EQ(0, ZY_SIM_move_linear_axis(engine_, x, 12.5, 0.0));
    EXPECT_EQ(0, ZY_SIM_ask_axis_position(engine_, "X", &pos));
    EXPECT_EQ(12.5, pos);
    EXPECT_EQ(SIM_ERR_limit, ZY_SIM_move_rotary_axis(engine_, a, 121.0, 0.0));
    EXPECT_EQ(SIM_ERR_unknown_axis, ZY_SIM_move_rotary_axis(engine_, x, 1.0, 0.0));
    EXPECT_EQ(SIM_ERR_unknown_axis, ZY_SIM_ask_axis_position(engine_, "W", &pos));
    EXPECT_EQ("The machine has no such axis", fail_text(SIM_ERR_unknown_axis));

    char junction[ZY_SIM_NAME_SIZE];
    SV_KIM_degof_direction_t dir;
    EXPECT_EQ(0, ZY_SIM_ask_axis_dof_junction(engine_, "Y", junction, &dir));
    EXPECT_STREQ("Y_JCT", junction);
    EXPECT_EQ(ZY_SIM_DEGOF_DIR_NEG_Y, dir);

    bool exists = true;
    EXPECT_EQ(0, ZY_SIM_ask_if_degof_exists(engine_, 99, &exists));
    EXPECT_FALSE(exists);
    EXPECT_EQ(0, ZY_SIM_ask_if_degof_exists(engine_, 4, &exists));
    EXPECT_TRUE(exists);
    exists = true;
    EXPECT_EQ(1345000, ZY_SIM_ask_if_degof_exists(engine_, 0, &exists));
    EXPECT_TRUE(exists);  // unwritten
    int kind = -1;
    EXPECT_EQ(0, ZY_SIM_ask_degof_data(engine_, 4, &kind, &lower, &upper));
    EXPECT_EQ(ZY_SIM_DEGOF_ROTARY, kind);
    EXPECT_EQ(-120.0, lower);
    EXPECT_EQ(0, ZY_SIM_ask_degof_data(engine_, 98, &kind, &lower, &upper));
    EXPECT_EQ(0, kind);
    EXPECT_EQ(0.0, lower);
    EXPECT_EQ(0.0, upper);

    int count = 0;
    char names[ZY_SIM_MAX_AXES * ZY_SIM_NAME_SIZE];
    EXPECT_EQ(0, ZY_SIM_ask_nc_axes_of_mtool(engine_, &count, names));
    ASSERT_EQ(5, count);
    EXPECT_STREQ("Z", names + ZY_SIM_NAME_SIZE);
    EXPECT_STREQ("C", names + 4 * ZY_SIM_NAME_SIZE);

    char comp[ZY_SIM_NAME_SIZE], parent[ZY_SIM_NAME_SIZE];
    char dof5[] = "5";
    EXPECT_EQ(0, ZY_SIM_ask_comp_from_dof(engine_, dof5, comp));
    EXPECT_STREQ("C_TABLE", comp);
    EXPECT_EQ(0, ZY_SIM_ask_kim_comp_name_by_id(engine_, 2, comp, parent));
    EXPECT_STREQ("Z_HEAD", comp);
    EXPECT_STREQ("X_SLIDE", parent);
    EXPECT_EQ(SIM_ERR_unknown_component, ZY_SIM_ask_kim_comp_name_by_id(engine_, 99, comp, parent));
    bool found = false;
    char c_table[] = "C_TABLE", y_saddle[] = "Y_SADDLE", x_slide[] = "X_SLIDE", all[] = "";
    EXPECT_EQ(0, ZY_SIM_find_comp_by_name(engine_, c_table, y_saddle, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(0, ZY_SIM_find_comp_by_name(engine_, c_table, x_slide, &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(0, ZY_SIM_find_comp_by_name(engine_, c_table, all, &found));
    EXPECT_TRUE(found);

    SIM_axis_rot_dir_type_t mode;
    EXPECT_EQ(0, ZY_SIM_set_axis_rotary_dir_mode(engine_, "C", ZY_SIM_AXIS_ROT_DIR_POSITIVE));
    EXPECT_EQ(0, ZY_SIM_ask_axis_rotary_dir_mode(engine_, "C", &mode));
    EXPECT_EQ(ZY_SIM_AXIS_ROT_DIR_POSITIVE, mode);
    bool allowed = true;
    EXPECT_EQ(0, ZY_SIM_set_axis_allow_reversal(engine_, "C", false));
    EXPECT_EQ(0, ZY_SIM_ask_axis_is_reversal_allowed(engine_, "C", &allowed));
    EXPECT_FALSE(allowed);
    char mtcs[ZY_SIM_NAME_SIZE];
    EXPECT_EQ(0, ZY_SIM_ask_mtcs_junction(engine_, mtcs));
    EXPECT_STREQ("MACHINE_ZERO", mtcs);
}

TEST_F(SimTest, ComponentsAndJunctions) {
    load("mill3.xml");
    char lib[] = "ANGLE_HEAD", name[] = "HEAD_1", at[] = "SPINDLE", own[] = "AH_MOUNT";
    ASSERT_EQ(0, ZY_SIM_mount_kim_comp(engine_, lib, name, at, own, 0));
    bool exists = false;
    EXPECT_EQ(0, ZY_SIM_ask_is_junction_exist(engine_, "AH_TOOL", &exists));
    EXPECT_TRUE(exists);
    double o[3], m[9], mo[3], mm[9];
    ASSERT_EQ(0, ZY_SIM_ask_junction_xform(engine_, "AH_TOOL", o, m, mo, mm));
    EXPECT_EQ(40.0, o[0]);
    EXPECT_EQ(240.0, o[2]);  // the spindle's 300 less 60
    EXPECT_EQ(SIM_ERR_name_taken, ZY_SIM_mount_kim_comp(engine_, lib, name, at, own, 0));
    char base[] = "BASE";
    EXPECT_EQ(SIM_ERR_unknown_component, ZY_SIM_unmount_kim_comp(engine_, base, 0));
    EXPECT_EQ(0, ZY_SIM_unmount_kim_comp(engine_, name, 0));
    EXPECT_EQ(0, ZY_SIM_ask_is_junction_exist(engine_, "AH_TOOL", &exists));
    EXPECT_FALSE(exists);

    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double skew[9] = {1, 0, 0, 1, 1, 0, 0, 0, 1};
    const double origin[3] = {1, 2, 3};
    EXPECT_EQ(0, ZY_SIM_create_junction(engine_, "J1", "BASE", origin, identity));
    EXPECT_EQ(SIM_ERR_name_taken, ZY_SIM_create_junction(engine_, "J1", "BASE", origin, identity));
    EXPECT_EQ(1345000, ZY_SIM_create_junction(engine_, "J2", "BASE", origin, skew));
    EXPECT_EQ(1345000, ZY_SIM_create_junction(engine_, "J2", "BASE", nullptr, identity));
    EXPECT_EQ(1345000, ZY_SIM_create_junction(engine_, std::string(32, 'J').c_str(), "BASE", origin, identity));
    EXPECT_EQ(SIM_ERR_unknown_component, ZY_SIM_create_junction(engine_, "J2", "NOPE", origin, identity));
    EXPECT_EQ(SIM_ERR_unknown_junction, ZY_SIM_delete_junction(engine_, "TABLE"));  // the machine's own
    EXPECT_EQ(0, ZY_SIM_delete_junction(engine_, "J1"));
    EXPECT_EQ(SIM_ERR_unknown_junction, ZY_SIM_delete_junction(engine_, "J1"));
}

TEST_F(SimTest, ChannelMtdMessagesAndDebugOutput) {
    load("mill3.xml");
    EXPECT_EQ(0, ZY_SIM_set_channel(engine_, 12));
    EXPECT_EQ("12", engine_->channel);
    EXPECT_EQ(1345000, ZY_SIM_set_channel(engine_, -1));

    // The host's reset reports a failure through its result: not the caller's.
    EXPECT_EQ(SIM_ERR_mtd_not_initialised, SIM_mtd_reset(engine_));
    EXPECT_EQ(0, ZY_SIM_mtd_reset(engine_));
    HOST_TEST_fail_service("SIM_mtd_reset", 4444, 1);
    EXPECT_EQ(4444, ZY_SIM_mtd_reset(engine_));
    EXPECT_EQ(0, ZY_SIM_mtd_init(engine_));
    EXPECT_EQ(ZY_SIM_NC_CONTROLLER_MODE_MACHINE, engine_->mtd_mode);
    SIM_unit_type_t units;
    EXPECT_EQ(0, ZY_SIM_set_mtd_units(engine_, ZY_SIM_UNIT_INCH));
    EXPECT_EQ(0, ZY_SIM_ask_mtd_units(engine_, &units));
    EXPECT_EQ(ZY_SIM_UNIT_INCH, units);

    EXPECT_EQ(0, ZY_SIM_set_status_send_nc_command_msg(engine_, true));
    EXPECT_EQ(0, ZY_SIM_msg_nc_command(engine_, "G90 G54"));
    EXPECT_EQ(0, ZY_SIM_msg_program_mark(engine_, nullptr));
    EXPECT_EQ((std::vector<std::string>{"nc: G90 G54", "feedback: G90 G54", "mark: "}), engine_->messages);

    struct Row {
        const char* name;
        int code;
        unsigned bits;
    } rows[] = {
        {"ZY_SIM_DBG_OUTPUT_ERROR", 0, SIM_DBG_error},
        {"ZY_SIM_DBG_OUTPUT_NC_CMD", 0, SIM_DBG_nc_cmd},
        {"ZY_SIM_DBG_OUTPUT_CEVENT", 0, SIM_DBG_cevent},
        {"ZY_SIM_DBG_OUTPUT_INPUT_SV_EVENT", 0, SIM_DBG_input_sv_event},
        {"ZY_SIM_DBG_OUTPUT_OUTPUT_SV_EVENT", 0, SIM_DBG_output_sv_event},
        {"ZY_SIM_DBG_OUTPUT_PROCESSED_SV_EVENT", 0, SIM_DBG_processed_sv_event},
        {"ZY_SIM_DBG_OUTPUT_SV_CMD", 0, SIM_DBG_sv_cmd},
        {"ZY_SIM_DBG_OUTPUT_ALL", 0, SIM_DBG_all},
        {"SIM_DBG_OUTPUT_NC_CMD", 0, SIM_DBG_nc_cmd},  // the host's own name reaches it unchanged
        {"zy_sim_dbg_output_all", SIM_ERR_unknown_output, 0},
        {nullptr, SIM_ERR_unknown_output, 0},
    };
    for (const Row& r : rows) {
        engine_->debug_outputs = 0;
        EXPECT_EQ(r.code, ZY_SIM_dbg_set_output(engine_, true, r.name)) << (r.name ? r.name : "null");
        EXPECT_EQ(r.bits, engine_->debug_outputs) << (r.name ? r.name : "null");
    }
    EXPECT_EQ(0, ZY_SIM_dbg_set_output(engine_, true, "ZY_SIM_DBG_OUTPUT_NC_CMD"));
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_SIM_dbg_start(engine_, "/tmp/never_a_file"));
    EXPECT_EQ(0, ZY_SIM_msg_nc_command(engine_, "M30 %s"));
    EXPECT_EQ(0, ZY_SIM_dbg_write_message(engine_, "note"));
    EXPECT_EQ(0, ZY_SIM_dbg_end(engine_));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("SIM debug: /tmp/never_a_file\n")) << log;
    EXPECT_NE(std::string::npos, log.find("SIM_DBG_OUTPUT_NC_CMD: M30 %s\n")) << log;
    EXPECT_NE(std::string::npos, log.find("SIM debug message: note\n")) << log;
    EXPECT_NE(0, ::access("/tmp/never_a_file", F_OK));
}

TEST_F(SimTest, NurbsToPositions) {
    load("tt5.xml");
    // A quarter circle of radius 10 as a rational quadratic.
    const double w = std::sqrt(0.5);
    const double poles[12] = {10, 0, 0, 1, 10, 10, 0, w, 0, 10, 0, 1};
    const double knots[6] = {0, 0, 0, 1, 1, 1};
    int count = 0;
    double* positions = nullptr;
    long blocks = HOST_TEST_live_blocks();
    ASSERT_EQ(0, ZY_SIM_convert_nurbs_to_position_data(engine_, 2, 3, 6, poles, knots, &count, &positions));
    ASSERT_GT(count, 2);
    double tol = 0;
    ZY_SIM_ask_cording_tol(engine_, &tol);
    EXPECT_EQ(0.005, tol);
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR(10.0, std::hypot(positions[3 * i], positions[3 * i + 1]), 1e-9);
    // Each chord's middle stays within the tolerance of the arc.
    for (int i = 1; i < count; ++i) {
        double mx = 0.5 * (positions[3 * i - 3] + positions[3 * i]), my = 0.5 * (positions[3 * i - 2] + positions[3 * i + 1]);
        EXPECT_LE(10.0 - std::hypot(mx, my), tol + 1e-12);
    }
    ZY_free(positions);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    struct Row {
        int degree, poles, knots;
    } bad[] = {{0, 3, 6}, {2, 2, 5}, {2, 3, 5}, {2, 3, 7}, {-1, 3, 3}};
    for (const Row& r : bad)
        EXPECT_EQ(SIM_ERR_bad_curve, ZY_SIM_convert_nurbs_to_position_data(engine_, r.degree, r.poles, r.knots, poles,
                                                                           knots, &count, &positions))
            << r.degree << " " << r.poles << " " << r.knots;
    const double descending[6] = {0, 0, 1, 0, 1, 1};
    EXPECT_EQ(SIM_ERR_bad_curve, ZY_SIM_convert_nurbs_to_position_data(engine_, 2, 3, 6, poles, descending, &count, &positions));
    EXPECT_EQ(1345000, ZY_SIM_convert_nurbs_to_position_data(engine_, 2, 3, 6, nullptr, knots, &count, &positions));
    EXPECT_EQ(1345000, ZY_SIM_convert_nurbs_to_position_data(engine_, 2, 3, 6, poles, knots, &count, nullptr));
}

// --- The family's checks ---------------------------------------------------------------------

TEST_F(SimTest, ArgumentChecks) {
    load("mill3.xml");
    char x[] = "X", name[] = "T1", tool[] = "EM10", spindle[] = "SPINDLE";
    const double nan = std::nan("");
    double matrix[9] = {};
    void* out = nullptr;
    struct Row {
        const char* what;
        int code;
    } rows[] = {
        {"null axis", ZY_SIM_move_linear_axis(engine_, nullptr, 1, 0)},
        {"time -0.5", ZY_SIM_move_linear_axis(engine_, x, 1, -0.5)},
        {"time NaN", ZY_SIM_move_rotary_axis(engine_, x, 1, nan)},
        {"delay 0", ZY_SIM_delay(engine_, "dwell", 0.0)},
        {"delay NaN", ZY_SIM_delay(engine_, "dwell", nan)},
        {"delay null", ZY_SIM_delay(engine_, nullptr, 1.0)},
        {"channel -1", ZY_SIM_set_channel(engine_, -1)},
        {"feed -1", ZY_SIM_set_feed(engine_, -1, ZY_SIM_UNIT_MM_PER_MIN, 1)},
        {"feed NaN", ZY_SIM_set_feed(engine_, nan, ZY_SIM_UNIT_MM_PER_MIN, 1)},
        {"speed -1", ZY_SIM_set_speed(engine_, -1, ZY_SIM_UNIT_REV_PER_MIN, 0)},
        {"coolant -1", ZY_SIM_set_coolant(engine_, -1, 0)},
        {"parameter -1", ZY_SIM_set_parameter(engine_, x, x, ZY_SIM_UNIT_NONE, -1)},
        {"dof 0", ZY_SIM_ask_degof_data(engine_, 0, nullptr, nullptr, nullptr)},
        {"mount time -0.5", ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, spindle, name, -0.5, nullptr)},
        {"mount null name", ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, spindle, nullptr, 0, nullptr)},
        {"null output matrix", ZY_SIM_transform_matrix_acs_to_mtcs(engine_, nullptr, nullptr)},
        {"null input matrix", ZY_SIM_transform_matrix_acs_to_mtcs(engine_, nullptr, matrix)},
        {"null answer", ZY_SIM_ask_is_junction_dependent(engine_, "TABLE", "BASE", nullptr)},
        {"null out", ZY_SIM_ask_axis_position(engine_, "X", nullptr)},
        {"null count", ZY_SIM_ask_nc_axes_of_mtool(engine_, nullptr, nullptr)},
        {"null engine", ZY_SIM_update(nullptr, "x")},
        {"post manager as engine", ZY_SIM_update(mom_, "x")},
        {"simulation object as engine", ZY_SIM_update(sim_, "x")},
        {"engine as simulation object", ZY_SIM_ask_sim_engine(engine_, &out)},
        {"null engine out", ZY_SIM_ask_sim_engine(sim_, nullptr)},
    };
    for (const Row& r : rows) EXPECT_EQ(1345000, r.code) << r.what;
    // The good forms go through.
    EXPECT_EQ(0, ZY_SIM_move_linear_axis(engine_, x, 1, 0.0));
    EXPECT_EQ(0, ZY_SIM_delay(engine_, "dwell", 0.001));
    EXPECT_EQ(0, ZY_SIM_set_coolant(engine_, 0, 0));
    ZY_SIM_engine_p_t got = nullptr;
    EXPECT_EQ(0, ZY_SIM_ask_sim_engine(sim_, &got));
    EXPECT_EQ(static_cast<void*>(engine_), got);
    // A simulation object without an engine gives a null engine.
    TRX::MOM_SIM* bare = MOM_SIM_create(0);
    got = engine_;
    EXPECT_EQ(0, ZY_SIM_ask_sim_engine(bare, &got));
    EXPECT_EQ(nullptr, got);
    MOM_destroy(bare);
    // An ended engine is refused, never read.
    TRX::SIM_engine* ended = SIM_engine_create(machine_);
    SIM_engine_destroy(ended);
    EXPECT_EQ(1345000, ZY_SIM_update(ended, "x"));
}

TEST_F(SimTest, PrologueChecks) {
    load("mill3.xml");
    HOST_TEST_capture_log(1);
    CAM_session_exit();
    EXPECT_EQ(1345004, ZY_SIM_update(engine_, "x"));
    EXPECT_EQ("CAM ZYROUTINE ERROR\nFunction ZY_SIM_update called with no active CAM session\n", HOST_TEST_take_log());
    CAM_session_enter();
    OM_delete_object(setup_);
    EXPECT_EQ(1345023, ZY_SIM_step(engine_, "x"));
    EXPECT_EQ("CAM ZYROUTINE ERROR\nFunction ZY_SIM_step called with no setup in part\n", HOST_TEST_take_log());
    SETUP_create(part_, TRX::SETUP::inspection);
    EXPECT_EQ(1345070, ZY_SIM_set_cutting_mode(engine_, ZY_SIM_CUTTING_MODE_MILL));
    EXPECT_EQ("CAM ZYROUTINE ERROR\nFunction ZY_SIM_set_cutting_mode called with Inspection setup in part\n",
              HOST_TEST_take_log());
    EXPECT_EQ(1345000, ZY_SIM_update(nullptr, "x"));  // the argument check comes first, silently
    EXPECT_EQ("", HOST_TEST_take_log());
    HOST_TEST_capture_log(0);
}

}  // namespace zyt_sim_test
