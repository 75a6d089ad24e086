// Solving mechanisms through the public interface, checked against the
// analytic answers of classic mechanisms: the pendulum's period and energy,
// the slider-crank's positions and their derivatives, the four-bar's rocker,
// a driven unbalanced crank's torque, a mass on a spring; articulation; the
// mechanism's parameters; results and parameters across save and reopen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "host/motion/motion.h"
#include "host/testing.h"
#include "motion_fixture.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_motion.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_sf_scenario.h"
#include "zy_so.h"
#include "zy_std.h"

namespace zyt_motion_solve_test {

namespace {

constexpr int kNullTag = 3530002;
constexpr int kNullPointer = 3530003;
constexpr int kInvalid = 3530009;
constexpr int kNotDriver = 3530010;
constexpr int kNotStarted = 3530011;
constexpr int kComponent = 3185009;
constexpr int kTime = 3185809;
constexpr int kSteps = 3185810;
constexpr int kUnknownType = 3185808;
constexpr double kDensity = 7830.0;
constexpr double kG = 9806.65;  // mm/s^2
constexpr double kDeg = M_PI / 180.0;

// The complete elliptic integral of the first kind by the arithmetic-
// geometric mean.
double elliptic_k(double k) {
    double a = 1, b = std::sqrt(1 - k * k);
    for (int i = 0; i < 40; ++i) {
        double an = (a + b) / 2, bn = std::sqrt(a * b);
        a = an, b = bn;
    }
    return M_PI / (2 * a);
}

class MotionSolveTest : public MotionPartTest {
protected:
    void SetUp() override {
        MotionPartTest::SetUp();
        ASSERT_EQ(0, ZY_MOTION_initialize());
    }
    void TearDown() override {
        ZY_MOTION_terminate_articulation();
        KMC_set_motion_solver_type(0);
        MotionPartTest::TearDown();
    }

    // A constant-speed motion input (degrees per second, or mm/s).
    void drive(zy_tag_t j, double speed, int type = 2) {
        ZY_MOTION_joint_motion_input_data_t m;
        ASSERT_EQ(0, ZY_MOTION_init_joint_motion_input_struct(&m));
        m.motion_type = type;
        m.velocity = speed;
        ASSERT_EQ(0, ZY_MOTION_set_joint_motion_input(j, &m));
    }
    void gravity(double x, double y, double z) {
        double g[3] = {x, y, z};
        ASSERT_EQ(0, ZY_MOTION_set_gravitational_constants(g));
    }
    // The Adams solver type, whose parameters take the record's step and
    // tolerance, with a tight tolerance.
    void tight(double tolerance = 1e-12, double step = 0.005) {
        KMC_set_motion_solver_type(1);
        ZY_MOTION_solver_parameters_data_t p;
        ASSERT_EQ(0, ZY_MOTION_init_solver_parameters_struct(&p));
        p.real_value_1 = step, p.real_value_2 = tolerance;
        ASSERT_EQ(0, ZY_MOTION_edit_solver_parameters(&p));
    }
    using Asker = std::function<int(int*, double**)>;
    std::vector<double> values(const Asker& ask) {
        int count = -1;
        double* v = nullptr;
        EXPECT_EQ(0, ask(&count, &v));
        std::vector<double> out(v, v + std::max(count, 0));
        ZY_free(v);
        return out;
    }
    std::vector<double> trans(zy_tag_t o, int component, int kind = 0, int frame = 0) {
        return values([&](int* c, double** v) {
            if (kind == 0) return ZY_MOTION_ask_trans_displacement_results(o, component, frame, c, v);
            if (kind == 1) return ZY_MOTION_ask_velocity_results(o, 0, component, frame, c, v);
            if (kind == 2) return ZY_MOTION_ask_acceleration_results(o, 0, component, frame, c, v);
            return ZY_MOTION_ask_force_results(o, component, frame, c, v);
        });
    }
    std::vector<double> rot(zy_tag_t o, int component, int kind = 0, int frame = 0) {
        return values([&](int* c, double** v) {
            if (kind == 0) return ZY_MOTION_ask_rot_displacement_results(o, component, frame, c, v);
            if (kind == 1) return ZY_MOTION_ask_velocity_results(o, 1, component, frame, c, v);
            if (kind == 2) return ZY_MOTION_ask_acceleration_results(o, 1, component, frame, c, v);
            return ZY_MOTION_ask_torque_results(o, component, frame, c, v);
        });
    }

    // A uniform bar 1000 x 20 x 10 mm along X from the origin, revolute to
    // ground about Z at the origin.
    struct Bar {
        zy_tag_t link = NULL_TAG, joint = NULL_TAG;
        double mass = 0, inertia = 0, arm = 0.5;  // kg, kg m^2 about the pivot, m
    };
    Bar bar() {
        Bar b;
        b.link = link({block(0, -10, -5, "1000", "20", "10")}, "bar");
        b.joint = joint(1, b.link, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
        b.mass = kDensity * 1.0 * 0.02 * 0.01;
        b.inertia = b.mass * (1.0 + 0.02 * 0.02) / 12 + b.mass * 0.25;
        return b;
    }
};

// The times at which samples cross zero, by cubic Hermite interpolation
// with their rates (same units per second).
std::vector<double> zero_crossings(const std::vector<double>& y, const std::vector<double>& rate, double dt) {
    std::vector<double> out;
    for (size_t i = 1; i < y.size(); ++i) {
        if ((y[i - 1] < 0) == (y[i] < 0) || y[i - 1] == 0) continue;
        auto h = [&](double s) {
            double s2 = s * s, s3 = s2 * s;
            return (2 * s3 - 3 * s2 + 1) * y[i - 1] + (s3 - 2 * s2 + s) * dt * rate[i - 1] +
                   (-2 * s3 + 3 * s2) * y[i] + (s3 - s2) * dt * rate[i];
        };
        double lo = 0, hi = 1;
        for (int k = 0; k < 80; ++k) {
            double mid = (lo + hi) / 2;
            ((h(lo) < 0) == (h(mid) < 0) ? lo : hi) = mid;
        }
        out.push_back((i - 1 + lo) * dt);
    }
    return out;
}

// --- Mechanism parameters -------------------------------------------------------------------

TEST_F(MotionSolveTest, ParametersAskBackWhatWasSet) {
    double g[3] = {1, 2, 3};
    ASSERT_EQ(0, ZY_MOTION_ask_gravitational_constants(g));
    EXPECT_DOUBLE_EQ(-kG, g[2]) << "default gravity along -Z in mm/s^2";
    gravity(0, -1000, 0);
    ASSERT_EQ(0, ZY_MOTION_ask_gravitational_constants(g));
    EXPECT_DOUBLE_EQ(-1000, g[1]);
    bool flag = true;
    ASSERT_EQ(0, ZY_MOTION_set_name_display(0x100));
    ASSERT_EQ(0, ZY_MOTION_ask_name_display(&flag));
    EXPECT_FALSE(flag) << "only the low byte counts";
    ASSERT_EQ(0, ZY_MOTION_set_name_display(1));
    ASSERT_EQ(0, ZY_MOTION_ask_name_display(&flag));
    EXPECT_TRUE(flag);
    int units = -1;
    ASSERT_EQ(0, ZY_MOTION_ask_angular_units(&units));
    EXPECT_EQ(0, units) << "degrees by default";
    ASSERT_EQ(0, ZY_MOTION_set_angular_units(5));
    ASSERT_EQ(0, ZY_MOTION_ask_angular_units(&units));
    EXPECT_EQ(1, units) << "any non-zero unit is radians";
    double tol = 0;
    ASSERT_EQ(0, ZY_MOTION_set_articulation_stop_tolerance(0.25));
    ASSERT_EQ(0, ZY_MOTION_ask_articulation_stop_tolerance(&tol));
    EXPECT_DOUBLE_EQ(0.25, tol);
    ASSERT_EQ(0, ZY_MOTION_set_trace_explosion_to_master(0x201));
    ASSERT_EQ(0, ZY_MOTION_ask_trace_explosion_to_master(&flag));
    EXPECT_TRUE(flag);
    double scale = 0;
    ASSERT_EQ(0, ZY_MOTION_set_icon_scale_factor(-2.5));
    ASSERT_EQ(0, ZY_MOTION_ask_icon_scale_factor(&scale));
    EXPECT_DOUBLE_EQ(-2.5, scale) << "no range check on the scale";
    // But a number that is not one is refused, each setting kept.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(kInvalid, ZY_MOTION_set_articulation_stop_tolerance(bad)) << bad;
        EXPECT_EQ(kInvalid, ZY_MOTION_set_icon_scale_factor(bad)) << bad;
    }
    ASSERT_EQ(0, ZY_MOTION_ask_articulation_stop_tolerance(&tol));
    EXPECT_DOUBLE_EQ(0.25, tol);
    ASSERT_EQ(0, ZY_MOTION_ask_icon_scale_factor(&scale));
    EXPECT_DOUBLE_EQ(-2.5, scale);
    int method = -1, value = -1;
    ASSERT_EQ(0, ZY_MOTION_set_3D_contact_method(1, 100));
    ASSERT_EQ(0, ZY_MOTION_ask_3D_contact_method(&method, &value));
    EXPECT_EQ(1, method);
    EXPECT_EQ(100, value);
}

TEST_F(MotionSolveTest, ParameterArgumentChecks) {
    struct Case {
        int method, value, want;
    } cases[] = {{0, 1, 0}, {1, 100, 0}, {0, 0, kInvalid}, {1, 101, kInvalid}, {2, 50, kInvalid}, {-1, 0, kInvalid}};
    for (const Case& c : cases) EXPECT_EQ(c.want, ZY_MOTION_set_3D_contact_method(c.method, c.value)) << c.method << c.value;
    EXPECT_EQ(kNullPointer, ZY_MOTION_set_gravitational_constants(nullptr));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_gravitational_constants(nullptr));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_name_display(nullptr));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_angular_units(nullptr));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_articulation_stop_tolerance(nullptr));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_trace_explosion_to_master(nullptr));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_icon_scale_factor(nullptr));
    int m = 0;
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_3D_contact_method(&m, nullptr));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_3D_contact_method(nullptr, &m));
}

// --- Solver parameters ------------------------------------------------------------------------

TEST_F(MotionSolveTest, SolverParameterDefaultsBySolverType) {
    ZY_MOTION_solver_parameters_data_t p;
    ASSERT_EQ(0, ZY_MOTION_init_solver_parameters_struct(&p));
    EXPECT_EQ(0, p.solver_environment);
    EXPECT_DOUBLE_EQ(0.01, p.real_value_1);
    EXPECT_DOUBLE_EQ(0.001, p.real_value_2);
    EXPECT_EQ(10, p.int_value_1);
    EXPECT_EQ(50, p.int_value_2);
    EXPECT_EQ(100, p.int_value_3);
    EXPECT_EQ(1, p.export_mass);
    KMC_set_motion_solver_type(1);
    ASSERT_EQ(0, ZY_MOTION_init_solver_parameters_struct(&p));
    EXPECT_DOUBLE_EQ(0.1, p.real_value_1);
    EXPECT_EQ(50, p.int_value_3);
    KMC_set_motion_solver_type(2);
    ZY_MOTION_solver_parameters_data_t q{};
    q.real_value_1 = 7, q.real_value_2 = 8, q.int_value_3 = 9;
    ASSERT_EQ(0, ZY_MOTION_init_solver_parameters_struct(&q));
    EXPECT_EQ(7, q.real_value_1);
    EXPECT_EQ(8, q.real_value_2);
    EXPECT_EQ(9, q.int_value_3) << "other types leave the reals and the third integer";
    EXPECT_EQ(10, q.int_value_1);
    EXPECT_EQ(kNullPointer, ZY_MOTION_init_solver_parameters_struct(nullptr));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_solver_parameters(nullptr));
    EXPECT_EQ(kNullPointer, ZY_MOTION_edit_solver_parameters(nullptr));
}

TEST_F(MotionSolveTest, SolverTypeZeroKeepsTheMechanismsStepAndTolerance) {
    ZY_MOTION_solver_parameters_data_t p;
    ASSERT_EQ(0, ZY_MOTION_init_solver_parameters_struct(&p));
    p.real_value_1 = 5, p.real_value_2 = 6, p.int_value_1 = 21, p.int_value_2 = 22, p.int_value_3 = 23;
    p.export_mass = 0, p.solver_environment = 2;
    ASSERT_EQ(0, ZY_MOTION_edit_solver_parameters(&p));
    ZY_MOTION_solver_parameters_data_t got{};
    ASSERT_EQ(0, ZY_MOTION_ask_solver_parameters(&got));
    EXPECT_EQ(2, got.solver_environment);
    EXPECT_DOUBLE_EQ(0.01, got.real_value_1);
    EXPECT_DOUBLE_EQ(0.001, got.real_value_2);
    EXPECT_EQ(100, got.int_value_3);
    EXPECT_EQ(21, got.int_value_1);
    EXPECT_EQ(22, got.int_value_2);
    EXPECT_EQ(0, got.export_mass);
    KMC_set_motion_solver_type(1);
    ASSERT_EQ(0, ZY_MOTION_edit_solver_parameters(&p));
    ASSERT_EQ(0, ZY_MOTION_ask_solver_parameters(&got));
    EXPECT_DOUBLE_EQ(5, got.real_value_1);
    EXPECT_DOUBLE_EQ(6, got.real_value_2);
    EXPECT_EQ(23, got.int_value_3);
    p.solver_environment = 3;
    EXPECT_EQ(kUnknownType, ZY_MOTION_edit_solver_parameters(&p));
}

// Steps, tolerances and iteration limits no solver can run are refused at
// every solver type, and nothing changes.
TEST_F(MotionSolveTest, SolverParametersNoSolverCanRunAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)(ZY_MOTION_solver_parameters_data_t*);
    } cases[] = {
        {"step NaN", [](ZY_MOTION_solver_parameters_data_t* p) { p->real_value_1 = NAN; }},
        {"step 0", [](ZY_MOTION_solver_parameters_data_t* p) { p->real_value_1 = 0; }},
        {"step -1", [](ZY_MOTION_solver_parameters_data_t* p) { p->real_value_1 = -1; }},
        {"step infinite", [](ZY_MOTION_solver_parameters_data_t* p) { p->real_value_1 = INFINITY; }},
        {"tolerance -1", [](ZY_MOTION_solver_parameters_data_t* p) { p->real_value_2 = -1; }},
        {"tolerance NaN", [](ZY_MOTION_solver_parameters_data_t* p) { p->real_value_2 = NAN; }},
        {"tolerance 0", [](ZY_MOTION_solver_parameters_data_t* p) { p->real_value_2 = 0; }},
        {"iterations -5", [](ZY_MOTION_solver_parameters_data_t* p) { p->int_value_1 = -5; }},
        {"iterations 0", [](ZY_MOTION_solver_parameters_data_t* p) { p->int_value_2 = 0; }},
        {"rejects INT_MAX", [](ZY_MOTION_solver_parameters_data_t* p) { p->int_value_3 = INT_MAX; }},
        {"iterations INT_MIN", [](ZY_MOTION_solver_parameters_data_t* p) { p->int_value_2 = INT_MIN; }},
    };
    for (int type : {0, 1}) {
        KMC_set_motion_solver_type(type);
        ZY_MOTION_solver_parameters_data_t before{};
        ASSERT_EQ(0, ZY_MOTION_ask_solver_parameters(&before));
        for (const Case& c : cases) {
            ZY_MOTION_solver_parameters_data_t p;
            ASSERT_EQ(0, ZY_MOTION_init_solver_parameters_struct(&p));
            p.solver_environment = 1;
            c.spoil(&p);
            EXPECT_EQ(kInvalid, ZY_MOTION_edit_solver_parameters(&p)) << type << " " << c.what;
            ZY_MOTION_solver_parameters_data_t after{};
            ASSERT_EQ(0, ZY_MOTION_ask_solver_parameters(&after));
            EXPECT_EQ(std::make_tuple(before.solver_environment, before.real_value_1, before.real_value_2,
                                      before.int_value_1, before.int_value_2, before.int_value_3),
                      std::make_tuple(after.solver_environment, after.real_value_1, after.real_value_2,
                                      after.int_value_1, after.int_value_2, after.int_value_3))
                << type << " " << c.what;
        }
    }
}

// --- Solve arguments ----------------------------------------------------------------------------

TEST_F(MotionSolveTest, SolveRefusesTimesAndStepsOutOfRange) {
    Bar b = bar();
    (void)b;
    struct Case {
        double time;
        int steps, want;
    } cases[] = {{0.0, 10, kTime},   {1e-10 * (1 - 1e-12), 10, kTime}, {std::nan(""), 10, kTime},
                 {INFINITY, 10, kTime}, {-1.0, 10, kTime},             {1.0, 0, kSteps},
                 {1.0, -3, kSteps}};
    for (const Case& c : cases) {
        int steps = c.steps;
        EXPECT_EQ(c.want, ZY_MOTION_solve_model(c.time, &steps)) << c.time << " " << c.steps;
        EXPECT_EQ(0, steps) << "after a failure: the frames made (none yet)";
    }
    EXPECT_EQ(3185007, ZY_MOTION_solve_model(1.0, nullptr));
    int steps = 2;
    EXPECT_EQ(0, ZY_MOTION_solve_model(1e-10, &steps)) << "1e-10 itself passes";
    EXPECT_EQ(2, steps) << "steps unchanged on success";
    steps = 0;
    EXPECT_EQ(kSteps, ZY_MOTION_solve_model(1.0, &steps));
    EXPECT_EQ(0, steps) << "a refused solve made no frames (not those of the last solve)";
}

TEST_F(MotionSolveTest, ResultArgumentsAreCheckedInOrder) {
    Bar b = bar();
    int steps = 4;
    ASSERT_EQ(0, ZY_MOTION_solve_model(0.1, &steps));
    int count = 0;
    double* v = nullptr;
    EXPECT_EQ(kNullTag, ZY_MOTION_ask_trans_displacement_results(NULL_TAG, 0, 0, &count, &v));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_trans_displacement_results(b.link, 0, 0, nullptr, &v));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_trans_displacement_results(b.link, 0, 0, &count, nullptr));
    for (int frame : {1, 3, -1}) {
        EXPECT_EQ(kInvalid, ZY_MOTION_ask_trans_displacement_results(b.link, 0, frame, &count, &v)) << frame;
        EXPECT_EQ(kInvalid, ZY_MOTION_ask_torque_results(b.joint, 0, frame, &count, &v)) << frame;
    }
    EXPECT_EQ(kInvalid, ZY_MOTION_ask_velocity_results(b.link, 2, 0, 0, &count, &v));
    EXPECT_EQ(kInvalid, ZY_MOTION_ask_acceleration_results(b.link, -1, 0, 0, &count, &v));
    // Components out of their column.
    EXPECT_EQ(kComponent, ZY_MOTION_ask_rot_displacement_results(b.link, 3, 0, &count, &v));
    EXPECT_EQ(kComponent, ZY_MOTION_ask_trans_displacement_results(b.link, 4, 0, &count, &v));
    EXPECT_EQ(kComponent, ZY_MOTION_ask_velocity_results(b.link, 1, -1, 0, &count, &v));
    EXPECT_EQ(0, ZY_MOTION_ask_torque_results(b.joint, 3, 2, &count, &v)) << "torque component 3 is R3";
    EXPECT_EQ(5, count);
    ZY_free(v);
    // Another solver type reads nothing.
    KMC_set_motion_solver_type(2);
    count = -7;
    EXPECT_EQ(0, ZY_MOTION_ask_trans_displacement_results(b.link, 0, 0, &count, &v));
    EXPECT_EQ(-7, count);
}

// --- The pendulum -------------------------------------------------------------------------------

class PendulumTest : public MotionSolveTest, public ::testing::WithParamInterface<double> {};

TEST_P(PendulumTest, PeriodIsTheEllipticIntegralsAndEnergyIsKept) {
    const double theta0 = GetParam() * kDeg;
    Bar b = bar();
    tight();
    // Gravity at theta0 from the bar: released there at rest.
    gravity(kG * std::cos(theta0), -kG * std::sin(theta0), 0);
    const double g = kG / 1000;
    const double period = 4 * std::sqrt(b.inertia / (b.mass * g * b.arm)) * elliptic_k(std::sin(theta0 / 2));
    const int periods = 20;
    const int per = 100;
    int steps = periods * per;
    const double dt = period / per;
    ASSERT_EQ(0, ZY_MOTION_solve_model(periods * period, &steps));
    std::vector<double> w = rot(b.link, 3, 1), alpha = rot(b.link, 3, 2);
    ASSERT_EQ(static_cast<size_t>(steps + 1), w.size());
    // The angular velocity is 0 at each end of a swing.
    std::vector<double> zeros = zero_crossings(w, alpha, dt);
    ASSERT_GE(zeros.size(), 30u);
    double measured = 2 * (zeros.back() - zeros.front()) / (zeros.size() - 1);
    EXPECT_NEAR(period, measured, 1e-5 * period);
    // Energy: kinetic about the centre plus potential, at every frame.
    std::vector<double> x = trans(b.link, 1), y = trans(b.link, 2), vx = trans(b.link, 1, 1), vy = trans(b.link, 2, 1);
    const double ic = b.inertia - b.mass * b.arm * b.arm;
    double e0 = 0, worst = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double om = w[i] * kDeg, v2 = (vx[i] * vx[i] + vy[i] * vy[i]) * 1e-6;
        double pot = -b.mass * g * (x[i] * std::cos(theta0) - y[i] * std::sin(theta0)) / 1000;
        double e = 0.5 * b.mass * v2 + 0.5 * ic * om * om + pot;
        if (i == 0) e0 = e;
        worst = std::max(worst, std::fabs(e - e0));
    }
    EXPECT_LT(worst, 1e-6 * b.mass * g * b.arm);
}

INSTANTIATE_TEST_SUITE_P(Releases, PendulumTest, ::testing::Values(5.0, 60.0));

TEST_F(MotionSolveTest, HangingAtRestTheJointCarriesTheWeight) {
    Bar b = bar();
    gravity(kG, 0, 0);  // along the bar: hanging
    int steps = 5;
    ASSERT_EQ(0, ZY_MOTION_solve_model(0.5, &steps));
    std::vector<double> f = trans(b.joint, 0, 3), fx = trans(b.joint, 1, 3), ang = rot(b.link, 2);
    ASSERT_EQ(6u, f.size());
    for (size_t i = 0; i < f.size(); ++i) {
        EXPECT_NEAR(b.mass * kG / 1000, f[i], 1e-9) << i;
        EXPECT_NEAR(-b.mass * kG / 1000, fx[i], 1e-9) << "the pivot holds the bar up against gravity";
        EXPECT_NEAR(0, ang[i], 1e-9);
    }
}

// --- Driven linkages ------------------------------------------------------------------------------

TEST_F(MotionSolveTest, SliderCrankFollowsItsClosedForm) {
    const double r = 100, l = 300, omega_deg = 90;  // mm, deg/s
    zy_tag_t crank = link({}, "crank"), rod = link({}, "rod"), slider = link({}, "slider");
    zy_tag_t z = direction(0, 0, 1), x = direction(1, 0, 0);
    drive(joint(1, crank, NULL_TAG, point(0, 0, 0), z), omega_deg);
    joint(1, rod, crank, point(r, 0, 0), z);
    joint(1, slider, rod, point(r + l, 0, 0), z);
    zy_tag_t slide = joint(2, slider, NULL_TAG, point(r + l, 0, 0), x);
    int steps = 360;
    const double time = 8;
    ASSERT_EQ(0, ZY_MOTION_solve_model(time, &steps));
    std::vector<double> d = trans(slide, 1), v = trans(slide, 1, 1), a = trans(slide, 1, 2);
    ASSERT_EQ(361u, d.size());
    const double w = omega_deg * kDeg;
    for (size_t i = 0; i < d.size(); ++i) {
        double th = w * time * i / steps, s = std::sin(th), c = std::cos(th);
        double root = std::sqrt(l * l - r * r * s * s);
        double xp = r * c + root;
        double xv = -r * w * s - r * r * w * s * c / root;
        double xa = -r * w * w * c - r * r * w * w * (c * c - s * s) / root - std::pow(r, 4) * w * w * s * s * c * c / std::pow(root, 3);
        ASSERT_NEAR(xp, r + l + d[i], 1e-8) << i;
        ASSERT_NEAR(xv, v[i], 1e-8) << i;
        ASSERT_NEAR(xa, a[i], 1e-8) << i;
    }
}

TEST_F(MotionSolveTest, CrankRockerFourBarFollowsItsClosedForm) {
    const double a = 40, b = 120, c = 80, d = 100;
    // Crank at 90 degrees: B = (0, a); C on both circles, above the ground.
    const double bx = 0, by = a;
    auto rocker_point = [&](double px, double py, double* cx, double* cy) {
        double ex = px - d, ey = py, f = std::hypot(ex, ey);
        double phi = std::atan2(ey, ex) - std::acos((c * c + f * f - b * b) / (2 * c * f));
        *cx = d + c * std::cos(phi), *cy = c * std::sin(phi);
        return phi;
    };
    double cx = 0, cy = 0;
    const double phi0 = rocker_point(bx, by, &cx, &cy);
    zy_tag_t crank = link({}, "crank"), coupler = link({}, "coupler"), rocker = link({}, "rocker");
    zy_tag_t z = direction(0, 0, 1);
    zy_tag_t j = joint(1, crank, NULL_TAG, point(0, 0, 0), z);
    drive(j, 45);
    joint(1, coupler, crank, point(bx, by, 0), z);
    joint(1, coupler, rocker, point(cx, cy, 0), z);
    zy_tag_t pivot = joint(1, rocker, NULL_TAG, point(d, 0, 0), z);
    int steps = 80;
    ASSERT_EQ(0, ZY_MOTION_solve_model(8, &steps));
    std::vector<double> angle = rot(pivot, 2), crank_angle = rot(j, 2);
    ASSERT_EQ(81u, angle.size());
    for (size_t i = 0; i < angle.size(); ++i) {
        double th = M_PI / 2 + 45 * kDeg * 8 * i / steps;
        double px, py;
        double phi = rocker_point(a * std::cos(th), a * std::sin(th), &px, &py);
        double want = std::remainder(phi - phi0, 2 * M_PI) / kDeg;
        EXPECT_NEAR(want, angle[i], 1e-8) << i;
        EXPECT_NEAR(std::remainder(th - M_PI / 2, 2 * M_PI) / kDeg, crank_angle[i], 1e-8) << i;
    }
}

TEST_F(MotionSolveTest, DrivenUnbalancedCrankNeedsTheGravityTorque) {
    Bar b = bar();
    gravity(0, -kG, 0);
    drive(b.joint, 30);
    int steps = 24;
    ASSERT_EQ(0, ZY_MOTION_solve_model(12, &steps));
    std::vector<double> tz = rot(b.joint, 3, 3);
    ASSERT_EQ(25u, tz.size());
    for (size_t i = 0; i < tz.size(); ++i) {
        double th = 30 * kDeg * 12 * i / steps;
        // N mm: the joint holds the bar against gravity's moment.
        EXPECT_NEAR(b.mass * kG / 1000 * b.arm * std::cos(th) * 1000, tz[i], 1e-6) << i;
    }
}

// A finite time too long to integrate is refused from the pace of the
// first steps (it would run for ever); a refused solve reports no frames,
// not those of the solve before it.
TEST_F(MotionSolveTest, ATimeTooLongToIntegrateIsRefused) {
    Bar b = bar();
    gravity(0, -kG, 0);
    int steps = 24;
    ASSERT_EQ(0, ZY_MOTION_solve_model(0.5, &steps));
    EXPECT_EQ(24, steps);
    for (double time : {1e308, 1e12, 1e9}) {
        steps = 10;
        EXPECT_EQ(kTime, ZY_MOTION_solve_model(time, &steps)) << time;
        EXPECT_EQ(0, steps) << time;  // no frame, not even the one at the start
        EXPECT_TRUE(rot(b.link, 2).empty()) << time << ": no results of this solve or the last";
    }
    steps = 24;
    EXPECT_EQ(kTime, ZY_MOTION_solve_model(NAN, &steps));
    EXPECT_EQ(0, steps);
    steps = 0;
    EXPECT_EQ(kSteps, ZY_MOTION_solve_model(1, &steps));
    EXPECT_EQ(0, steps);
    (void)b;
}

// --- Statics ------------------------------------------------------------------------------------

TEST_F(MotionSolveTest, MassOnASpringSettlesAtWeightOverStiffness) {
    zy_tag_t body = block(-10, -10, -10, "20", "20", "20");
    zy_tag_t mass = link({body}, "mass");
    zy_tag_t slide = joint(2, mass, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    ZY_MOTION_spring_damper_data_t s;
    ASSERT_EQ(0, ZY_MOTION_init_spring_damper_struct(&s));
    const double k = 5;  // N/mm
    s.type = 3, s.link_1 = mass, s.point_1 = point(0, 0, 0), s.link_2 = NULL_TAG, s.point_2 = point(0, 0, 100);
    s.value_1 = k, s.value_2 = 100;
    zy_tag_t spring = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_spring(&s, &spring));
    int frames = 0;
    ASSERT_EQ(0, ZY_MOTION_calculate_static_equilibrium(&frames));
    ASSERT_EQ(1, frames);
    const double m = kDensity * 0.02 * 0.02 * 0.02;
    std::vector<double> dz = trans(slide, 3);
    ASSERT_EQ(1u, dz.size());
    EXPECT_NEAR(-m * kG / 1000 / k, dz[0], 1e-9);
    std::vector<double> f = trans(spring, 0, 3);
    EXPECT_NEAR(m * kG / 1000, f[0], 1e-9);
}

// A pendulum drawn level has no stiffness against its swing where it was
// drawn: the balance of the forces decides, not a Newton step of zero.  It
// comes to rest along gravity, whatever gravity's direction in its plane,
// with no moment at the joint.
TEST_F(MotionSolveTest, APendulumComesToRestAlongGravity) {
    Bar b = bar();
    for (double from_down : {0.0, 30.0, -30.0, 89.0, 150.0}) {
        SCOPED_TRACE(from_down);
        const double gx = std::sin(from_down * kDeg), gy = -std::cos(from_down * kDeg);
        gravity(kG * gx, kG * gy, 0);
        int frames = 0;
        ASSERT_EQ(0, ZY_MOTION_calculate_static_equilibrium(&frames));
        ASSERT_EQ(1, frames);
        std::vector<double> th = rot(b.link, 2);  // degrees about Z
        ASSERT_EQ(1u, th.size());
        const double dx = std::cos(th[0] * kDeg), dy = std::sin(th[0] * kDeg);
        EXPECT_NEAR(0, dx * gy - dy * gx, 1e-6) << "turned " << th[0];
        EXPECT_GT(dx * gx + dy * gy, 0.99) << "turned " << th[0];
        std::vector<double> tz = rot(b.joint, 3, 3);
        ASSERT_EQ(1u, tz.size());
        EXPECT_NEAR(0, tz[0], 1e-6 * b.mass * kG * b.arm);
    }
}

// A chain of eight bars, each revolute to the one before (the first to
// ground), drawn level under a gravity 30 degrees off the vertical: it
// hangs with every bar along gravity and no moment at any joint, and the
// sparse factorisations (the one the solver takes) give the answer the
// dense ones give.
TEST_F(MotionSolveTest, AChainHangsAlongGravitySparseAsDense) {
    const int n = 8;
    std::vector<zy_tag_t> bars, joints;
    for (int i = 0; i < n; ++i) {
        bars.push_back(link({block(100.0 * i, -10, -5, "100", "20", "10")}, "bar"));
        joints.push_back(joint(1, bars[i], i == 0 ? NULL_TAG : bars[i - 1], point(100.0 * i, 0, 0), direction(0, 0, 1)));
    }
    const double gx = std::sin(30 * kDeg), gy = -std::cos(30 * kDeg);
    gravity(kG * gx, kG * gy, 0);
    std::vector<std::vector<double>> answers;
    for (int dense : {1, 0}) {
        SCOPED_TRACE(dense ? "dense" : "sparse");
        HOST_TEST_set_debug_flag("MOTION_DENSE_SOLVER", dense);
        int frames = 0;
        ASSERT_EQ(0, ZY_MOTION_calculate_static_equilibrium(&frames));
        ASSERT_EQ(1, frames);
        std::vector<double> answer;
        for (int i = 0; i < n; ++i) {
            const std::vector<double> th = rot(bars[i], 2);
            ASSERT_EQ(1u, th.size());
            const double dx = std::cos(th[0] * kDeg), dy = std::sin(th[0] * kDeg);
            EXPECT_NEAR(0, dx * gy - dy * gx, 1e-6) << "bar " << i << " turned " << th[0];
            EXPECT_GT(dx * gx + dy * gy, 0.99) << "bar " << i;
            const std::vector<double> tz = rot(joints[i], 3, 3);
            ASSERT_EQ(1u, tz.size());
            EXPECT_NEAR(0, tz[0], 1e-3) << "joint " << i;
            answer.push_back(th[0]);
            answer.push_back(trans(bars[i], 1)[0]);
            answer.push_back(trans(bars[i], 2)[0]);
        }
        answers.push_back(answer);
    }
    HOST_TEST_set_debug_flag("MOTION_DENSE_SOLVER", 0);
    ASSERT_EQ(answers[0].size(), answers[1].size());
    for (size_t i = 0; i < answers[0].size(); ++i) EXPECT_NEAR(answers[0][i], answers[1][i], 1e-6) << i;
}

// Chains of 2 to 50 small bars (20 x 4 x 4 mm) drawn level under gravity
// straight down, where no joint has any stiffness yet: each comes to rest
// hanging, every bar along gravity.
class HangingChainTest : public MotionSolveTest, public ::testing::WithParamInterface<int> {};

TEST_P(HangingChainTest, DrawnLevelItHangs) {
    const int n = GetParam();
    std::vector<zy_tag_t> bars;
    for (int i = 0; i < n; ++i) {
        bars.push_back(link({block(20.0 * i, -2, -2, "20", "4", "4")}, "bar"));
        joint(1, bars[i], i == 0 ? NULL_TAG : bars[i - 1], point(20.0 * i, 0, 0), direction(0, 0, 1));
    }
    gravity(0, -kG, 0);
    int frames = 0;
    ASSERT_EQ(0, ZY_MOTION_calculate_static_equilibrium(&frames));
    ASSERT_EQ(1, frames);
    for (int i = 0; i < n; ++i) {
        const std::vector<double> th = rot(bars[i], 2);
        ASSERT_EQ(1u, th.size());
        EXPECT_NEAR(-90, th[0], 1e-4) << "bar " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Links, HangingChainTest, ::testing::Values(2, 3, 5, 10, 12, 25, 50));

// The same chain of four bars let go level under gravity: its motion by the
// sparse KKT factorisation (the one the solver takes) is the motion by the
// dense one, frame by frame, and the joint reactions agree too.
TEST_F(MotionSolveTest, AChainSwingsTheSameSparseAsDense) {
    const int n = 4;
    std::vector<zy_tag_t> bars, joints;
    for (int i = 0; i < n; ++i) {
        bars.push_back(link({block(100.0 * i, -10, -5, "100", "20", "10")}, "bar"));
        joints.push_back(joint(1, bars[i], i == 0 ? NULL_TAG : bars[i - 1], point(100.0 * i, 0, 0), direction(0, 0, 1)));
    }
    gravity(0, -kG, 0);
    std::vector<std::vector<double>> answers;
    for (int dense : {1, 0}) {
        SCOPED_TRACE(dense ? "dense" : "sparse");
        HOST_TEST_set_debug_flag("MOTION_DENSE_SOLVER", dense);
        int steps = 20;
        ASSERT_EQ(0, ZY_MOTION_solve_model(0.2, &steps));
        std::vector<double> answer;
        for (int i = 0; i < n; ++i) {
            for (const std::vector<double>& v : {rot(bars[i], 2), trans(bars[i], 1), trans(bars[i], 2), rot(bars[i], 3, 1),
                                                 trans(joints[i], 2, 3)}) {
                ASSERT_EQ(21u, v.size());
                answer.insert(answer.end(), v.begin(), v.end());
            }
        }
        answers.push_back(answer);
    }
    HOST_TEST_set_debug_flag("MOTION_DENSE_SOLVER", 0);
    ASSERT_EQ(answers[0].size(), answers[1].size());
    double largest = 0;
    for (double v : answers[0]) largest = std::max(largest, std::fabs(v));
    for (size_t i = 0; i < answers[0].size(); ++i) EXPECT_NEAR(answers[0][i], answers[1][i], 1e-6 * largest) << i;
    // It did swing: the last bar's end fell.
    EXPECT_LT(answers[1][static_cast<size_t>((n - 1) * 5 * 21 + 2 * 21 + 20)], -1.0);
}

// Mechanisms let go under gravity, each moved by the solver's sparse
// factorisations and by the dense forms: the motions and the joint
// reactions agree frame by frame.  A tree (two branches from one bar's end)
// and a long slender chain (independent rows, massive links), and a
// parallelogram loop (rows that depend on each other).
struct SwingCase {
    const char* name;
    // The mechanism's links and joints made by the fixture.
    void (*make)(class MechanismSwingTest& t, std::vector<zy_tag_t>* links, std::vector<zy_tag_t>* joints);
};

class MechanismSwingTest : public MotionSolveTest, public ::testing::WithParamInterface<SwingCase> {
public:
    zy_tag_t bar_x(double x, double y, const char* length) { return link({block(x, y - 2, -2, length, "4", "4")}, "bar"); }
    zy_tag_t bar_y(double x, double y, const char* length) { return link({block(x - 2, y, -2, "4", length, "4")}, "bar"); }
    zy_tag_t pin(zy_tag_t a, zy_tag_t b, double x, double y) { return joint(1, a, b, point(x, y, 0), direction(0, 0, 1)); }
};

const SwingCase kSwingCases[] = {
    {"tree",
     [](MechanismSwingTest& t, std::vector<zy_tag_t>* l, std::vector<zy_tag_t>* j) {
         l->push_back(t.bar_x(0, 0, "100"));
         l->push_back(t.bar_x(100, 0, "60"));
         l->push_back(t.bar_y(100, 0, "80"));
         l->push_back(t.bar_x(160, 0, "40"));
         j->push_back(t.pin((*l)[0], NULL_TAG, 0, 0));
         j->push_back(t.pin((*l)[1], (*l)[0], 100, 0));
         j->push_back(t.pin((*l)[2], (*l)[0], 100, 0));
         j->push_back(t.pin((*l)[3], (*l)[1], 160, 0));
     }},
    {"slender chain",
     [](MechanismSwingTest& t, std::vector<zy_tag_t>* l, std::vector<zy_tag_t>* j) {
         for (int i = 0; i < 30; ++i) {
             l->push_back(t.bar_x(20.0 * i, 0, "20"));
             j->push_back(t.pin(l->back(), i == 0 ? NULL_TAG : (*l)[size_t(i - 1)], 20.0 * i, 0));
         }
     }},
    {"parallelogram loop",
     [](MechanismSwingTest& t, std::vector<zy_tag_t>* l, std::vector<zy_tag_t>* j) {
         l->push_back(t.bar_y(0, 0, "100"));
         l->push_back(t.bar_x(0, 100, "100"));
         l->push_back(t.bar_y(100, 0, "100"));
         j->push_back(t.pin((*l)[0], NULL_TAG, 0, 0));
         j->push_back(t.pin((*l)[1], (*l)[0], 0, 100));
         j->push_back(t.pin((*l)[1], (*l)[2], 100, 100));
         j->push_back(t.pin((*l)[2], NULL_TAG, 100, 0));
     }},
};

TEST_P(MechanismSwingTest, MovesTheSameSparseAsDense) {
    std::vector<zy_tag_t> links, joints;
    GetParam().make(*this, &links, &joints);
    gravity(-0.6 * kG, -0.8 * kG, 0);
    std::vector<std::vector<double>> answers;
    for (int dense : {1, 0}) {
        SCOPED_TRACE(dense ? "dense" : "sparse");
        HOST_TEST_set_debug_flag("MOTION_DENSE_SOLVER", dense);
        int steps = 10;
        ASSERT_EQ(0, ZY_MOTION_solve_model(0.1, &steps));
        std::vector<double> answer;
        for (zy_tag_t l : links)
            for (const std::vector<double>& v : {rot(l, 2), trans(l, 1), trans(l, 2), rot(l, 3, 1), rot(l, 3, 2)}) {
                ASSERT_EQ(11u, v.size());
                answer.insert(answer.end(), v.begin(), v.end());
            }
        for (zy_tag_t j : joints)
            for (int c : {1, 2}) {
                const std::vector<double> v = trans(j, c, 3);
                ASSERT_EQ(11u, v.size());
                answer.insert(answer.end(), v.begin(), v.end());
            }
        answers.push_back(answer);
    }
    HOST_TEST_set_debug_flag("MOTION_DENSE_SOLVER", 0);
    ASSERT_EQ(answers[0].size(), answers[1].size());
    double largest = 0;
    for (double v : answers[0]) largest = std::max(largest, std::fabs(v));
    for (size_t i = 0; i < answers[0].size(); ++i) EXPECT_NEAR(answers[0][i], answers[1][i], 1e-6 * largest) << i;
    // It moved: the first link turned.
    EXPECT_GT(std::fabs(answers[1][10]), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MechanismSwingTest, ::testing::ValuesIn(kSwingCases),
                         [](const ::testing::TestParamInfo<SwingCase>& i) {
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST_F(MotionSolveTest, BallOnAPlateSinksByTheContactLaw) {
    double centre[3] = {0, 0, 9.95};  // 0.05 mm into the plate's top
    zy_tag_t feature = NULL_TAG, ball = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sphere1(ZY_SIGN_NONE, centre, const_cast<char*>("20"), &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &ball));
    zy_tag_t plate = block(-50, -50, -10, "100", "100", "10");
    zy_tag_t l = link({ball}, "ball");
    zy_tag_t slide = joint(2, l, NULL_TAG, point(0, 0, 9.95), direction(0, 0, 1));
    ZY_MOTION_3D_contact_data_t c;
    ASSERT_EQ(0, ZY_MOTION_init_3D_contact_struct(&c));
    c.num_first_bodies = 1, c.first_bodies = &ball, c.num_second_bodies = 1, c.second_bodies = &plate;
    c.stiffness = 100, c.force_exponent = 1.5, c.damping = 0, c.penetration_depth = 0.01;
    c.static_coefficient = 0, c.dynamic_coefficient = 0;
    zy_tag_t contact = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_3D_contact(&c, &contact));
    int frames = 0;
    ASSERT_EQ(0, ZY_MOTION_calculate_static_equilibrium(&frames));
    const double m = kDensity * 4.0 / 3 * M_PI * 1e-6, k = 100 * 1000;  // kg, N/m
    const double depth = std::pow(m * kG / 1000 / k, 1 / 1.5) * 1000;    // mm
    std::vector<double> dz = trans(slide, 3);
    ASSERT_EQ(1u, dz.size());
    EXPECT_NEAR(depth, 0.05 - dz[0], 1e-6 * depth);
}

TEST_F(MotionSolveTest, MassOnABushingAndUnderAVectorForce) {
    zy_tag_t body = block(-10, -10, -10, "20", "20", "20");
    zy_tag_t mass = link({body}, "mass");
    ZY_MOTION_general_bushing_data_t b;
    ASSERT_EQ(0, ZY_MOTION_init_general_bushing_struct(&b));
    b.first_link = mass, b.first_origin = point(0, 0, 0), b.first_direction = direction(0, 0, 1);
    for (int i = 0; i < 3; ++i) b.stiffness[i] = 4, b.torsional_stiffness[i] = 1000;
    zy_tag_t bushing = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_general_bushing(&b, &bushing));
    int frames = 0;
    ASSERT_EQ(0, ZY_MOTION_calculate_static_equilibrium(&frames));
    const double m = kDensity * 0.02 * 0.02 * 0.02;
    EXPECT_NEAR(-m * kG / 1000 / 4, trans(mass, 3)[0], 1e-9) << "the bushing's axial stiffness holds the weight";
    EXPECT_NEAR(0, trans(mass, 1)[0], 1e-9);
    // A vector force of half the weight upward at the mass: half the sag.
    char line[64];
    std::snprintf(line, sizeof line, "%.17g", m * kG / 1000 / 2);
    char* lines[1] = {line};
    ZY_MOTION_function_data_t fd{const_cast<char*>("lift"), lines, 1};
    zy_tag_t fn = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_function(&fd, &fn));
    ZY_MOTION_vector_force_torque_data_t v;
    ASSERT_EQ(0, ZY_MOTION_init_vector_force_torque_struct(&v));
    v.vector_type = 0, v.first_attachment = mass, v.second_attachment = point(0, 0, -50);
    v.definition_mode = 1, v.direction = direction(0, 0, 1);
    v.magnitude_function = fn;
    zy_tag_t lift = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_vector_force_torque(&v, &lift));
    ASSERT_EQ(0, ZY_MOTION_calculate_static_equilibrium(&frames));
    EXPECT_NEAR(-m * kG / 1000 / 8, trans(mass, 3)[0], 1e-9);
}

class BeadTest : public MotionSolveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BeadTest, SlidesDownAWireAtGravitysShare) {
    // A bead whose centre is kept on a wire falling at 45 degrees (by a
    // point-curve constraint, or a curve-curve one from a curve of the bead
    // starting at its centre): it slides with g / sqrt(2) along the wire,
    // so x = g t^2 / 4 = -z.
    zy_tag_t centre = point(0, 0, 0);
    ZY_CURVE_line_t stub = {{0, 0, 0}, {0, 3, 0}};
    zy_tag_t own = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&stub, &own));
    zy_tag_t bead = link({block(-5, -5, -5, "10", "10", "10"), centre, own}, "bead");
    ZY_CURVE_line_t w = {{-100, 0, 100}, {1000, 0, -1000}};
    zy_tag_t wire = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&w, &wire));
    zy_tag_t on_wire = NULL_TAG;
    if (GetParam()) {
        ZY_MOTION_crv_crv_data_t cc;
        ASSERT_EQ(0, ZY_MOTION_init_crv_crv_struct(&cc));
        cc.num_first_curves = 1, cc.first_curves = &own, cc.num_second_curves = 1, cc.second_curves = &wire;
        ASSERT_EQ(0, ZY_MOTION_create_crv_crv_constraint(&cc, &on_wire));
    } else {
        ZY_MOTION_pt_crv_data_t c;
        ASSERT_EQ(0, ZY_MOTION_init_pt_crv_struct(&c));
        c.num_curves = 1, c.curves = &wire, c.point = centre;
        ASSERT_EQ(0, ZY_MOTION_create_pt_crv_constraint(&c, &on_wire));
    }
    tight(1e-11);
    int steps = 10;
    ASSERT_EQ(0, ZY_MOTION_solve_model(0.3, &steps));
    std::vector<double> x = trans(bead, 1), y = trans(bead, 2), z = trans(bead, 3);
    ASSERT_EQ(11u, x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = 0.03 * i;
        EXPECT_NEAR(kG * t * t / 4, x[i], 1e-6) << i;
        EXPECT_NEAR(-kG * t * t / 4, z[i], 1e-6) << i;
        EXPECT_NEAR(0, y[i], 1e-9) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Constraints, BeadTest, ::testing::Values(false, true));

TEST_F(MotionSolveTest, BeadOnACircularWireSwingsAsAPendulum) {
    // A bead kept on a circle of radius 100 in the XZ plane about the
    // origin, let go 60 degrees from the bottom: at each frame its speed is
    // what its fall gives (v^2 = 2 g h) and its acceleration towards the
    // centre is v^2 / R, the normal term of its path.
    constexpr double kR = 100, kStart = 60 * kDeg;
    const double values[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};  // X along X, Y along Z
    zy_tag_t matrix = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(values, &matrix));
    ZY_CURVE_arc_t circle{matrix, 0, 2 * M_PI, {0, 0, 0}, kR};
    zy_tag_t wire = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&circle, &wire));
    const double x0 = kR * std::sin(kStart), z0 = -kR * std::cos(kStart);
    zy_tag_t centre = point(x0, 0, z0);
    zy_tag_t bead = link({block(x0 - 5, -5, z0 - 5, "10", "10", "10"), centre}, "bead");
    ZY_MOTION_pt_crv_data_t c;
    ASSERT_EQ(0, ZY_MOTION_init_pt_crv_struct(&c));
    c.num_curves = 1, c.curves = &wire, c.point = centre;
    zy_tag_t on_wire = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_pt_crv_constraint(&c, &on_wire));
    tight(1e-11, 0.001);
    int steps = 20;
    ASSERT_EQ(0, ZY_MOTION_solve_model(0.2, &steps));
    // The bead's place (its centre of mass, the constrained point).
    const std::vector<double> px = trans(bead, 1), pz = trans(bead, 3);
    const std::vector<double> vx = trans(bead, 1, 1), vz = trans(bead, 3, 1);
    const std::vector<double> ax = trans(bead, 1, 2), az = trans(bead, 3, 2);
    ASSERT_EQ(21u, px.size());
    ASSERT_EQ(21u, ax.size());
    EXPECT_NEAR(x0, px[0], 1e-9);
    EXPECT_NEAR(z0, pz[0], 1e-9);
    double swung = 0;
    for (size_t i = 1; i < px.size(); ++i) {
        const double x = px[i], z = pz[i];
        EXPECT_NEAR(kR, std::hypot(x, z), 1e-6) << i;
        const double v2 = vx[i] * vx[i] + vz[i] * vz[i];
        EXPECT_NEAR(2 * kG * (z0 - z), v2, 1e-4 * 2 * kG * kR) << i;
        const double inward = -(ax[i] * x + az[i] * z) / kR;
        EXPECT_NEAR(v2 / kR, inward, 1e-4 * kG) << i;
        swung = std::max(swung, z0 - z);
    }
    EXPECT_GT(swung, 10.0) << "it fell far enough for the test to tell";
}

TEST_F(MotionSolveTest, PointKeptOnAFaceSlidesUnderLeaningGravity) {
    zy_tag_t plate = block(-500, -500, -10, "1000", "1000", "10");
    zy_tag_t top = NULL_TAG;
    {
        zy_list_p_t faces = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_body_faces(plate, &faces));
        int n = 0;
        ZY_MODL_ask_list_count(faces, &n);
        for (int i = 0; i < n; ++i) {
            zy_tag_t f = NULL_TAG;
            double box[6];
            ZY_MODL_ask_list_item(faces, i, &f);
            if (ZY_MODL_ask_bounding_box(f, box) == 0 && box[2] > -1e-6 && box[5] < 1e-6) top = f;
        }
        ZY_MODL_delete_list(&faces);
    }
    ASSERT_NE(NULL_TAG, top);
    zy_tag_t centre = point(0, 0, 0);
    zy_tag_t bead = link({block(-5, -5, 0, "10", "10", "10"), centre}, "puck");
    ZY_MOTION_point_on_surface_data_t ps;
    ASSERT_EQ(0, ZY_MOTION_init_point_on_surface_constraint(&ps));
    ps.point = centre, ps.surface = top;
    zy_tag_t on_face = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_point_on_surface_constraint(&ps, &on_face));
    // Gravity leaning into the face: the face holds the puck up and it
    // slides along, its centre of mass at its height above the face.
    gravity(kG, 0, -kG);
    tight(1e-11);
    int steps = 5;
    ASSERT_EQ(0, ZY_MOTION_solve_model(0.2, &steps));
    std::vector<double> x = trans(bead, 1), z = trans(bead, 3);
    ASSERT_EQ(6u, z.size());
    for (size_t i = 0; i < z.size(); ++i) {
        const double t = 0.04 * i;
        EXPECT_NEAR(5, z[i], 1e-6) << i;
        EXPECT_NEAR(kG * t * t / 2, x[i], 1e-6) << i;
    }
}

// --- Articulation -------------------------------------------------------------------------------

TEST_F(MotionSolveTest, ArticulationStepsAndReturnsAndStopsAtALimit) {
    zy_tag_t crank = link({}, "crank"), rod = link({}, "rod"), slider = link({}, "slider");
    zy_tag_t z = direction(0, 0, 1);
    zy_tag_t j = joint(1, crank, NULL_TAG, point(0, 0, 0), z);
    drive(j, 0, 4);
    joint(1, rod, crank, point(100, 0, 0), z);
    joint(1, slider, rod, point(400, 0, 0), z);
    zy_tag_t slide = joint(2, slider, NULL_TAG, point(400, 0, 0), direction(1, 0, 0));
    int count = -1;
    EXPECT_EQ(kNotStarted, ZY_MOTION_step_articulation(1, &count));
    double size = -1;
    EXPECT_EQ(kNotDriver, ZY_MOTION_ask_artic_step_size(slide, &size));
    EXPECT_EQ(kNotDriver, ZY_MOTION_edit_artic_step_size(slide, 2));
    EXPECT_EQ(kNullTag, ZY_MOTION_ask_artic_step_size(NULL_TAG, &size));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_artic_step_size(j, nullptr));
    ASSERT_EQ(0, ZY_MOTION_edit_artic_step_size(j, 6));
    ASSERT_EQ(0, ZY_MOTION_ask_artic_step_size(j, &size));
    EXPECT_EQ(6, size);
    ASSERT_EQ(0, ZY_MOTION_init_articulation());
    ASSERT_EQ(0, ZY_MOTION_step_articulation(10, &count));
    EXPECT_EQ(10, count);
    ASSERT_EQ(0, ZY_MOTION_step_articulation(-10, &count));
    EXPECT_EQ(20, count) << "both directions count";
    count = 99;
    ASSERT_EQ(0, ZY_MOTION_step_articulation(0, &count));
    EXPECT_EQ(99, count) << "no steps: nothing written";
    std::vector<double> d = trans(slide, 1), ang = rot(j, 2);
    ASSERT_EQ(21u, d.size()) << "a frame per step";
    EXPECT_NEAR(0, d.back(), 1e-9) << "back at the start";
    EXPECT_NEAR(60, ang[10], 1e-9);
    double th = 60 * kDeg;
    EXPECT_NEAR(100 * std::cos(th) + std::sqrt(300 * 300 - 1e4 * std::sin(th) * std::sin(th)) - 400, d[10], 1e-8);
    // A limit at 20 degrees: three steps reach 18, the fourth would pass it.
    // The two limits bound a range in either order.
    for (ZY_MOTION_joint_limits_data_t lim : {ZY_MOTION_joint_limits_data_t{20, -20}, ZY_MOTION_joint_limits_data_t{-20, 20}}) {
        ASSERT_EQ(0, ZY_MOTION_set_joint_limits(j, &lim));
        ASSERT_EQ(0, ZY_MOTION_init_articulation());
        EXPECT_NE(0, ZY_MOTION_step_articulation(5, &count));
        EXPECT_EQ(3, count) << "the steps taken, limits " << lim.first_limit << " and " << lim.second_limit;
    }
    // A step size below 1e-10 is off: the driver stays.
    ASSERT_EQ(0, ZY_MOTION_edit_artic_step_size(j, 1e-11));
    ASSERT_EQ(0, ZY_MOTION_init_articulation());
    ASSERT_EQ(0, ZY_MOTION_step_articulation(2, &count));
    ang = rot(j, 2);
    EXPECT_NEAR(0, ang.back(), 1e-9);
    ASSERT_EQ(0, ZY_MOTION_terminate_articulation());
    ASSERT_EQ(0, ZY_MOTION_terminate_articulation()) << "terminating twice is harmless";
    EXPECT_EQ(kNotStarted, ZY_MOTION_step_articulation(1, &count));
    // A start that fails has not started.
    HOST_TEST_fail_service("KMC_artic_start", 1234567, 1);
    EXPECT_EQ(1234567, ZY_MOTION_init_articulation());
    HOST_TEST_clear_faults();
    EXPECT_EQ(kNotStarted, ZY_MOTION_step_articulation(1, &count));
    ASSERT_EQ(0, ZY_MOTION_init_articulation());
    EXPECT_EQ(0, ZY_MOTION_step_articulation(1, &count));
    ASSERT_EQ(0, ZY_MOTION_terminate_articulation());
}

// --- Persistence --------------------------------------------------------------------------------

TEST_F(MotionSolveTest, ResultsAndParametersSurviveSaveAndReopen) {
    Bar b = bar();
    gravity(0, -kG, 0);
    ASSERT_EQ(0, ZY_MOTION_set_angular_units(1));
    ASSERT_EQ(0, ZY_MOTION_set_3D_contact_method(1, 7));
    ZY_MOTION_solver_parameters_data_t p;
    ASSERT_EQ(0, ZY_MOTION_init_solver_parameters_struct(&p));
    p.int_value_1 = 17;
    ASSERT_EQ(0, ZY_MOTION_edit_solver_parameters(&p));
    int steps = 10;
    ASSERT_EQ(0, ZY_MOTION_solve_model(0.5, &steps));
    std::vector<double> before = rot(b.link, 2), force = trans(b.joint, 0, 3);
    ASSERT_NO_FATAL_FAILURE(save_and_reopen());
    zy_tag_t bar_link = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name("bar", &bar_link));
    ASSERT_NE(NULL_TAG, bar_link);
    EXPECT_EQ(before, rot(bar_link, 2));
    int units = 0, method = 0, value = 0;
    ASSERT_EQ(0, ZY_MOTION_ask_angular_units(&units));
    EXPECT_EQ(1, units);
    ASSERT_EQ(0, ZY_MOTION_ask_3D_contact_method(&method, &value));
    EXPECT_EQ(7, value);
    ZY_MOTION_solver_parameters_data_t got{};
    ASSERT_EQ(0, ZY_MOTION_ask_solver_parameters(&got));
    EXPECT_EQ(17, got.int_value_1);
    double g[3];
    ASSERT_EQ(0, ZY_MOTION_ask_gravitational_constants(g));
    EXPECT_DOUBLE_EQ(-kG, g[1]);
}

TEST_F(MotionSolveTest, AMechanismThatCannotAssembleGivesACodeAndNoFrames) {
    zy_tag_t l = link({}, "held");
    zy_tag_t z = direction(0, 0, 1);
    joint(1, l, NULL_TAG, point(0, 0, 0), z);
    joint(1, l, NULL_TAG, point(0, 0, 0), z);
    joint(8, l, NULL_TAG, point(10, 0, 0), z);
    // Driven to turn while fixed: nothing satisfies both.
    zy_tag_t d = joint(1, l, NULL_TAG, point(0, 0, 0), z);
    ZY_MOTION_joint_motion_input_data_t m;
    ASSERT_EQ(0, ZY_MOTION_init_joint_motion_input_struct(&m));
    m.motion_type = 2, m.displacement = 30;
    ASSERT_EQ(0, ZY_MOTION_set_joint_motion_input(d, &m));
    int steps = 4;
    int rc = ZY_MOTION_solve_model(1, &steps);
    EXPECT_NE(0, rc);
    EXPECT_EQ(0, steps) << "no frames";
    EXPECT_TRUE(trans(l, 0).empty());
}

// --- Solver files -------------------------------------------------------------------------------

// The volume inside an ASCII STL by the divergence theorem.
double stl_volume(const std::string& file) {
    std::ifstream in(file);
    std::string word;
    double v[3][3], volume = 0;
    int k = 0;
    while (in >> word) {
        if (word != "vertex") continue;
        in >> v[k][0] >> v[k][1] >> v[k][2];
        if (++k == 3) {
            volume += (v[0][0] * (v[1][1] * v[2][2] - v[1][2] * v[2][1]) - v[0][1] * (v[1][0] * v[2][2] - v[1][2] * v[2][0]) +
                       v[0][2] * (v[1][0] * v[2][1] - v[1][1] * v[2][0])) / 6;
            k = 0;
        }
    }
    return volume;
}

// The least and greatest coordinates of the vertices of one solid of an
// STL file.
std::array<double, 6> stl_extent(const std::string& file, const std::string& solid) {
    std::ifstream in(file);
    std::string word, name;
    std::array<double, 6> box = {HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    bool inside = false;
    while (in >> word) {
        if (word == "solid") in >> name, inside = name == solid;
        if (word != "vertex" || !inside) continue;
        for (int i = 0; i < 3; ++i) {
            double x = 0;
            in >> x;
            box[i] = std::min(box[i], x), box[3 + i] = std::max(box[3 + i], x);
        }
    }
    return box;
}

std::string file_text(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(MotionSolveTest, GeometryFileEnclosesTheBodiesVolume) {
    link({block(0, 0, 0, "40", "30", "20")}, "box");
    double c[3] = {0, 0, 100};
    zy_tag_t cyl_feature = NULL_TAG, cyl = NULL_TAG;
    double axis[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, c, const_cast<char*>("50"), const_cast<char*>("30"), axis, &cyl_feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(cyl_feature, &cyl));
    link({cyl}, "drum");
    ZY_MOTION_stl_parameters_data_t p;
    ASSERT_EQ(0, ZY_MOTION_init_stl_parameters_struct(&p));
    EXPECT_EQ(0.1, p.stl_value_1);
    EXPECT_EQ(2.0, p.stl_value_2);
    EXPECT_EQ(0.1, p.stl_value_3);
    EXPECT_EQ(0, ZY_MOTION_init_stl_parameters_struct(nullptr));
    ASSERT_EQ(0, ZY_MOTION_export_adams_anl_file(path("model").c_str(), 0, &p));
    std::string model = file_text(path("model.zmm"));
    EXPECT_EQ(0u, model.find("ZYMOTION MODEL 1\n"));
    EXPECT_NE(std::string::npos, model.find("LINK box GROUNDED 0 MASS"));
    EXPECT_NE(std::string::npos, model.find("GEOMETRY model.stl\nEND\n"));
    // The mesh lies within its tolerance of the surface: the volumes agree
    // to the area times that tolerance.
    const double box = 40 * 30 * 20, drum = M_PI * 15 * 15 * 50;
    const double area = 2 * (40 * 30 + 40 * 20 + 30 * 20) + 2 * M_PI * 15 * 15 + M_PI * 30 * 50;
    EXPECT_NEAR(box + drum, stl_volume(path("model.stl")), area * p.stl_value_1);
    EXPECT_NEAR(box + drum, stl_volume(path("model.stl")), 0.01 * drum);
    // The file is the host's STL (one encoder for every writer): it reads
    // back as one faceted model per link.
    int type = -1;
    ASSERT_EQ(0, ZY_STD_ask_stl_file_type(const_cast<char*>(path("model.stl").c_str()), &type));
    EXPECT_EQ(ZY_STD_STL_ASCII_SEVERAL, type);
    ZY_STD_stl_params_t sp;
    ASSERT_EQ(0, ZY_STD_set_default_stl_params(&sp));
    long solids = 0;
    int facets = 0;
    zy_tag_t* models = nullptr;
    int* counts = nullptr;
    ASSERT_EQ(0, ZY_STD_import_stl_ascii_file(const_cast<char*>(path("model.stl").c_str()), &sp, &solids, &facets,
                                              &models, &counts));
    EXPECT_EQ(2, solids);
    EXPECT_EQ(12, counts[0]);
    ZY_free(models);
    ZY_free(counts);
    // Type 1: each link's bodies about its centre of mass (these links
    // have no mass of their own: their bodies').
    ASSERT_EQ(0, ZY_MOTION_export_adams_anl_file(path("one").c_str(), 1, &p));
    const std::array<double, 6> centred = stl_extent(path("one.stl"), "box");
    const double half[3] = {20, 15, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(-half[i], centred[i], 1e-6) << i;
        EXPECT_NEAR(half[i], centred[3 + i], 1e-6) << i;
    }
    const std::array<double, 6> drum_z = stl_extent(path("one.stl"), "drum");
    EXPECT_NEAR(-25, drum_z[2], 1e-6);
    EXPECT_NEAR(25, drum_z[5], 1e-6);
    // Type 3 writes what type 2 writes.
    ASSERT_EQ(0, ZY_MOTION_export_adams_anl_file(path("two").c_str(), 2, &p));
    ASSERT_EQ(0, ZY_MOTION_export_adams_anl_file(path("three").c_str(), 3, &p));
    EXPECT_EQ(file_text(path("two.stl")), file_text(path("three.stl")));
}

TEST_F(MotionSolveTest, AnalysisFileArgumentsAreCheckedBeforeTheModuleOpens) {
    ZY_MOTION_stl_parameters_data_t p{0.1, 2.0, 0.1};
    ASSERT_EQ(0, ZY_MOTION_terminate());
    zy_tag_t design = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("design.prt").c_str(), ZY_PART_METRIC, &design));
    EXPECT_EQ(1105004, ZY_MOTION_export_adams_anl_file(nullptr, 0, &p));
    EXPECT_EQ(1105005, ZY_MOTION_export_adams_anl_file("x", 4, &p));
    EXPECT_EQ(1105005, ZY_MOTION_export_adams_anl_file("x", -1, &p));
    EXPECT_EQ(1105006, ZY_MOTION_export_adams_anl_file("x", 0, nullptr));
    for (int i = 0; i < 3; ++i) {
        ZY_MOTION_stl_parameters_data_t bad = p;
        (&bad.stl_value_1)[i] = -0.001;
        EXPECT_EQ(1105006, ZY_MOTION_export_adams_anl_file("x", 0, &bad)) << i;
        (&bad.stl_value_1)[i] = std::nan("");
        EXPECT_EQ(1105006, ZY_MOTION_export_adams_anl_file("x", 0, &bad)) << i;
    }
    EXPECT_EQ(3185008, ZY_MOTION_export_adams_anl_file("x", 0, &p)) << "then the module's own check";
}

TEST_F(MotionSolveTest, ZeroSettingsAndAnEmptySimpleName) {
    link({block(0, 0, 0, "10", "10", "10")}, "cube");
    ZY_MOTION_stl_parameters_data_t zero{0, 0, 0};
    EXPECT_EQ(0, ZY_MOTION_export_adams_anl_file(path("zero").c_str(), 1, &zero));
    EXPECT_NEAR(1000, stl_volume(path("zero.stl")), 1e-6);
    EXPECT_EQ(3185001, ZY_MOTION_export_adams_anl_file((dir_ + "/").c_str(), 0, &zero));
}

TEST_F(MotionSolveTest, ResultsFileExportedAndReviewedGivesEqualResults) {
    Bar b = bar();
    gravity(0, -kG, 0);
    int steps = 20;
    ASSERT_EQ(0, ZY_MOTION_solve_model(1, &steps));
    std::vector<double> before = rot(b.link, 2), force = trans(b.joint, 0, 3);
    ASSERT_EQ(0, ZY_MOTION_export_adams_res_file(path("run.res").c_str()));
    EXPECT_EQ(kNullPointer, ZY_MOTION_export_adams_res_file(nullptr));
    EXPECT_EQ(kNullPointer, ZY_MOTION_review_adams_res_file(nullptr));
    // Bad files change nothing.
    const std::string good = file_text(path("run.res"));
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(path(name)) << text;
        return path(name);
    };
    const size_t width_at = good.find("WIDTH ");
    std::string wrong_count = good;
    wrong_count.replace(good.find("FRAMES 21"), 9, "FRAMES 22");
    std::string wrong_width = good;
    wrong_width.insert(width_at + 6, "1");
    const std::string bad[] = {write("truncated.res", good.substr(0, good.size() / 2)),
                               write("other.res", "solid x\nendsolid x\n"), write("count.res", wrong_count),
                               write("width.res", wrong_width), write("empty.res", "")};
    for (const std::string& f : bad) EXPECT_NE(0, ZY_MOTION_review_adams_res_file(f.c_str())) << f;
    EXPECT_NE(0, ZY_MOTION_review_adams_res_file(path("missing.res").c_str()));
    EXPECT_EQ(before, rot(b.link, 2));
    // Another solve, then the review brings the first back.
    gravity(0, kG, 0);
    ASSERT_EQ(0, ZY_MOTION_solve_model(1, &steps));
    EXPECT_NE(before, rot(b.link, 2));
    ASSERT_EQ(0, ZY_MOTION_review_adams_res_file(path("run.res").c_str()));
    EXPECT_EQ(before, rot(b.link, 2));
    EXPECT_EQ(force, trans(b.joint, 0, 3));
    // Saved and reopened, then reviewed again: equal.
    ASSERT_NO_FATAL_FAILURE(save_and_reopen());
    zy_tag_t bar_link = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name("bar", &bar_link));
    ASSERT_EQ(0, ZY_MOTION_review_adams_res_file(path("run.res").c_str()));
    EXPECT_EQ(before, rot(bar_link, 2));
}

// The solver files are written whole: never over a part file (the master,
// a link to it, a free part-file name: 1020038, nothing written), and a
// write that fails on a full disk (a file-size limit here) leaves the
// results that were there, with no temporary.  The review reads regular
// files only: a FIFO is refused at once.
TEST_F(MotionSolveTest, SolverFilesAreWrittenWholeAndNeverOverParts) {
    bar();
    gravity(0, -kG, 0);
    int steps = 20;
    ASSERT_EQ(0, ZY_MOTION_solve_model(1, &steps));
    const std::string master = path("master.prt"), bytes = file_text(master);
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(0, ::symlink(master.c_str(), path("link.res").c_str()));
    ZY_MOTION_stl_parameters_data_t stl{0.1, 2.0, 0.1};
    for (const std::string& name : {master, path("link.res"), path("new.prt")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(1020038, ZY_MOTION_export_adams_res_file(name.c_str()));
        EXPECT_EQ(1020038, ZY_MOTION_export_adams_anl_file(name.c_str(), 0, &stl));
    }
    EXPECT_EQ(bytes, file_text(master));
    EXPECT_NE(0, ::access(path("new.prt").c_str(), F_OK));

    ASSERT_EQ(0, ZY_MOTION_export_adams_res_file(path("run.res").c_str()));
    const std::string good = file_text(path("run.res"));
    steps = 400;
    ASSERT_EQ(0, ZY_MOTION_solve_model(4, &steps));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A disk that fills: writes past the limit fail (EFBIG).
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit{static_cast<rlim_t>(good.size() + 1000), static_cast<rlim_t>(good.size() + 1000)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(ZY_MOTION_export_adams_res_file(path("run.res").c_str()) == 1020007 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the export fails with 1020007";
    EXPECT_EQ(good, file_text(path("run.res"))) << "the old results stay whole";
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find(".zy-new-")) << e.path();

    ASSERT_EQ(0, ::mkfifo(path("pipe.res").c_str(), 0600));
    EXPECT_EQ(1020004, ZY_MOTION_review_adams_res_file(path("pipe.res").c_str()));
}

// Every code the module returns has its text.
using MotionCodes = ZyTest;
TEST_F(MotionCodes, EveryCodeHasItsText) {
    const std::map<int, std::string> texts = {
        {3185008, "Invalid simulation part"},   {3185807, "Animation step is out of range"},
        {3185809, "Invalid solution time"},     {3185810, "Invalid number of steps"},
        {3185812, "Mechanism cannot be assembled"}, {3185813, "Solution did not converge"},
        {3185814, "Joint limit reached"},       {3185815, "Invalid results file"},
        {3185816, "No results for the object"}, {3185023, "Motion not initialized"},
        {3185808, "Unknown solver type"},       {3185009, "Invalid results component"}};
    for (const auto& [code, text] : texts) EXPECT_EQ(text, fail_text(code)) << code;
}

TEST_F(MotionSolveTest, ReviewWithoutLinksGivesOne) {
    EXPECT_EQ(1, ZY_MOTION_review_adams_res_file(path("none.res").c_str()));
}

// --- Packaging ------------------------------------------------------------------------------------

// The bar driven at 15 degrees a step (24 steps over 12 s), a point at its
// tip, a line along it, and a block of no link above it at x 500 to 550, y
// 300 to 350: apart at step 0, overlapping at step 2 (30 degrees).
struct Swept {
    zy_tag_t tip = NULL_TAG, along = NULL_TAG, body = NULL_TAG, block = NULL_TAG, axis = NULL_TAG;
};

class MotionPackagingTest : public MotionSolveTest {
protected:
    Swept swept() {
        Swept w;
        w.body = block(0, -10, -5, "1000", "20", "10");
        w.tip = point(1000, 0, 0);
        ZY_CURVE_line_t l = {{0, 0, 0}, {1000, 0, 0}};
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &w.along));
        ZY_CURVE_line_t x = {{0, -100, 0}, {1000, -100, 0}};
        EXPECT_EQ(0, ZY_CURVE_create_line(&x, &w.axis));
        zy_tag_t bar_link = link({w.body, w.tip, w.along}, "swept");
        drive(joint(1, bar_link, NULL_TAG, point(0, 0, 0), direction(0, 0, 1)), 30);
        w.block = block(500, 300, -20, "50", "50", "40");
        int steps = 24;
        EXPECT_EQ(0, ZY_MOTION_solve_model(12, &steps));
        return w;
    }
};

TEST_F(MotionPackagingTest, TracedPointIsWhereTheLinkPutsIt) {
    Swept w = swept();
    ZY_MOTION_trace_data_t t;
    ASSERT_EQ(0, ZY_MOTION_init_trace_struct(&t));
    EXPECT_EQ(1, t.trace_option);
    t.object = w.tip;
    zy_tag_t trace = NULL_TAG, again = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_trace(&t, &trace));
    EXPECT_EQ(3185514, ZY_MOTION_create_trace(&t, &again));
    EXPECT_EQ(trace, again) << "the duplicate's tag comes back";
    for (int step : {0, 3, 7}) {
        zy_tag_t copy = NULL_TAG;
        ASSERT_EQ(0, ZY_MOTION_trace(trace, step, &copy));
        double xyz[3];
        ASSERT_EQ(0, ZY_CURVE_ask_point_data(copy, xyz));
        const double th = 15 * step * kDeg;
        EXPECT_NEAR(1000 * std::cos(th), xyz[0], 1e-8) << step;
        EXPECT_NEAR(1000 * std::sin(th), xyz[1], 1e-8) << step;
    }
    ZY_MOTION_trace_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_trace(trace, &asked));
    EXPECT_EQ(w.tip, asked.object);
    // An object of no link cannot be traced.
    t.object = w.block;
    zy_tag_t loose = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_trace(&t, &loose));
    zy_tag_t copy = NULL_TAG;
    EXPECT_EQ(3185511, ZY_MOTION_trace(loose, 0, &copy));
    // Editing onto the first trace's values is a duplicate.
    t.object = w.tip;
    EXPECT_EQ(3185514, ZY_MOTION_edit_trace(loose, &t));
    // The whole model at a step: the body, the point and the line.
    int count = 0;
    zy_tag_t* copies = nullptr;
    ASSERT_EQ(0, ZY_MOTION_trace_model(2, 1, &count, &copies));
    EXPECT_EQ(3, count);
    ZY_free(copies);
    for (int step : {-1, 25}) EXPECT_EQ(3185807, ZY_MOTION_trace_model(step, 1, &count, &copies)) << step;
    EXPECT_EQ(kNullPointer, ZY_MOTION_trace_model(0, 1, nullptr, &copies));
    EXPECT_EQ(0, ZY_MOTION_delete_trace(loose));
    EXPECT_NE(0, ZY_MOTION_ask_trace(loose, &asked));
}

// What a copy was traced with, as its attributes say: {option, step}, -1
// for an attribute it does not have.
std::array<int, 2> traced_with(zy_tag_t copy) {
    std::array<int, 2> out{-1, -1};
    const char* titles[2] = {"TRACE_OPTION", "TRACE_STEP"};
    for (int i = 0; i < 2; ++i) {
        ZY_ATTR_value_t v{};
        EXPECT_EQ(0, ZY_ATTR_read_value(copy, titles[i], ZY_ATTR_integer, &v));
        if (v.type == ZY_ATTR_integer) out[size_t(i)] = v.value.integer;
    }
    return out;
}

// Each copy answers the option and step it was traced with, for a trace
// (whose option is also what its duplicate search compares) and for the
// whole model; the copies' places do not depend on the option.
TEST_F(MotionPackagingTest, CopiesAnswerTheOptionAndStepTheyWereTracedWith) {
    Swept w = swept();
    ZY_MOTION_trace_data_t t;
    ASSERT_EQ(0, ZY_MOTION_init_trace_struct(&t));
    t.object = w.tip;
    zy_tag_t one = NULL_TAG, seven = NULL_TAG, again = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_trace(&t, &one));
    t.trace_option = 7;
    ASSERT_EQ(0, ZY_MOTION_create_trace(&t, &seven)) << "another option is another trace";
    EXPECT_EQ(3185514, ZY_MOTION_create_trace(&t, &again));
    EXPECT_EQ(seven, again);
    t.trace_option = 1;
    EXPECT_EQ(3185514, ZY_MOTION_edit_trace(seven, &t)) << "edited onto the first trace's option";
    ZY_MOTION_trace_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_trace(seven, &asked));
    EXPECT_EQ(7, asked.trace_option);
    struct Row {
        zy_tag_t trace;
        int step, option;
    };
    double first[3] = {};
    for (const Row& r : {Row{one, 3, 1}, Row{seven, 3, 7}, Row{seven, 5, 7}}) {
        zy_tag_t copy = NULL_TAG;
        ASSERT_EQ(0, ZY_MOTION_trace(r.trace, r.step, &copy));
        EXPECT_EQ((std::array<int, 2>{r.option, r.step}), traced_with(copy)) << r.option << " " << r.step;
        double xyz[3];
        ASSERT_EQ(0, ZY_CURVE_ask_point_data(copy, xyz));
        if (r.trace == one) std::copy(xyz, xyz + 3, first);
        if (r.step == 3) { EXPECT_NEAR(0, std::hypot(xyz[0] - first[0], xyz[1] - first[1]), 1e-9); }
    }
    // The whole model, at two options and two steps: every copy (body,
    // point, line) answers the call's option and step.
    for (int option : {4, -2})
        for (int step : {2, 0}) {
            int count = 0;
            zy_tag_t* copies = nullptr;
            ASSERT_EQ(0, ZY_MOTION_trace_model(step, option, &count, &copies));
            ASSERT_EQ(3, count);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ((std::array<int, 2>{option, step}), traced_with(copies[i])) << option << " " << step;
            ZY_free(copies);
        }
    // A step out of range makes nothing.
    auto objects = [] {
        int n = 0;
        for (int type : {2, 3, 9, 70}) {
            zy_tag_t o = NULL_TAG;
            while (ZY_OBJ_cycle_objs_in_part(ZY_ASSEM_ask_work_part(), type, &o) == 0 && o != NULL_TAG) ++n;
        }
        return n;
    };
    const int before = objects();
    for (int step : {-1, 25}) {
        int count = -5;
        zy_tag_t* copies = nullptr;
        EXPECT_EQ(3185807, ZY_MOTION_trace_model(step, 4, &count, &copies)) << step;
        EXPECT_EQ(nullptr, copies);
    }
    EXPECT_EQ(before, objects());
}

TEST_F(MotionPackagingTest, InterferenceAtOneFrameAndNotAnother) {
    Swept w = swept();
    ZY_MOTION_interference_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_interference_struct(&d));
    d.object_1 = w.body, d.object_2 = w.block;
    zy_tag_t i = NULL_TAG, again = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_interference(&d, &i));
    EXPECT_EQ(3185519, ZY_MOTION_create_interference(&d, &again));
    EXPECT_EQ(i, again);
    zy_logical_t hit = 7;
    ASSERT_EQ(0, ZY_MOTION_interference(i, 0, &hit));
    EXPECT_EQ(0, hit);
    ASSERT_EQ(0, ZY_MOTION_interference(i, 2, &hit));
    EXPECT_EQ(1, hit);
    int count = 0;
    zy_tag_t* bodies = nullptr;
    EXPECT_EQ(3185520, ZY_MOTION_create_interference_body(i, 2, 3, &count, &bodies));
    ASSERT_EQ(0, ZY_MOTION_create_interference_body(i, 2, 0, &count, &bodies));
    ASSERT_EQ(1, count);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(bodies[0], box));
    EXPECT_GE(box[1], 300 - 1e-6) << "the common solid lies in the block";
    ZY_free(bodies);
    ASSERT_EQ(0, ZY_MOTION_create_interference_body(i, 0, 0, &count, &bodies));
    EXPECT_EQ(0, count);
    ZY_free(bodies);
    ZY_MOTION_interference_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_interference(i, &asked));
    EXPECT_EQ(w.body, asked.object_1);
    EXPECT_EQ(w.block, asked.object_2);
    EXPECT_EQ(kNullPointer, ZY_MOTION_create_interference(nullptr, &again));
    EXPECT_EQ(kNullTag, ZY_MOTION_interference(NULL_TAG, 0, &hit));
    EXPECT_EQ(kNullPointer, ZY_MOTION_interference(i, 0, nullptr));
}

TEST_F(MotionPackagingTest, MeasuresOfDistanceAndAngleByTheAngularUnits) {
    Swept w = swept();
    ZY_MOTION_measurement_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_measurement_struct(&d));
    d.object_1 = w.along, d.object_2 = w.axis;
    zy_tag_t out = NULL_TAG;
    EXPECT_EQ(3530008, ZY_MOTION_create_measurement(&d, &out)) << "the init leaves type 0";
    EXPECT_EQ(kNullPointer, ZY_MOTION_create_measurement(nullptr, &out));
    d.type = 2;
    EXPECT_EQ(kNullTag, ZY_MOTION_create_measurement(&d, nullptr));
    zy_tag_t angle = NULL_TAG, again = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_measurement(&d, &angle));
    EXPECT_EQ(3185508, ZY_MOTION_create_measurement(&d, &again));
    EXPECT_EQ(angle, again);
    double value = 0;
    ASSERT_EQ(0, ZY_MOTION_measure(angle, 3, &value));
    EXPECT_NEAR(45, value, 1e-9) << "degrees";
    ASSERT_EQ(0, ZY_MOTION_set_angular_units(1));
    ASSERT_EQ(0, ZY_MOTION_measure(angle, 3, &value));
    EXPECT_NEAR(M_PI / 4, value, 1e-12) << "radians";
    // Distance from the tip to a point of no link at (0, 1000, 0).
    d.type = 1, d.object_1 = w.tip, d.object_2 = point(0, 1000, 0);
    zy_tag_t dist = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_measurement(&d, &dist));
    for (int step : {0, 6}) {
        ASSERT_EQ(0, ZY_MOTION_measure(dist, step, &value));
        const double th = 15 * step * kDeg;
        EXPECT_NEAR(std::hypot(1000 * std::cos(th), 1000 * std::sin(th) - 1000), value, 1e-8) << step;
    }
    ZY_MOTION_measurement_data_t asked{};
    EXPECT_EQ(3530008, ZY_MOTION_ask_measurement(dist, &asked)) << "the record's type must be 1 or 2";
    asked.type = 2;
    ASSERT_EQ(0, ZY_MOTION_ask_measurement(dist, &asked));
    EXPECT_EQ(1, asked.type);
    EXPECT_EQ(w.tip, asked.object_1);
    // Editing the distance onto the angle's objects and type: a duplicate.
    ZY_MOTION_measurement_data_t e{2, w.along, w.axis};
    EXPECT_EQ(3185508, ZY_MOTION_edit_measurement(dist, &e));
    EXPECT_EQ(0, ZY_MOTION_delete_measurement(angle));
    EXPECT_EQ(0, ZY_MOTION_edit_measurement(dist, &e));
}

// Each packaging object comes back from the saved part as its own: two
// traces, an interference and two measures, each found again by its type
// and asked for its objects, and evaluated at a step as before.
TEST_F(MotionPackagingTest, EachPackagingObjectSurvivesSaveAndReopenAsItsOwn) {
    Swept w = swept();
    const zy_tag_t far = point(0, 1000, 0);
    const std::pair<zy_tag_t, const char*> names[] = {{w.tip, "tip"},     {w.along, "along"}, {w.axis, "axis"},
                                                      {w.body, "bar body"}, {w.block, "block"}, {far, "far"}};
    for (const auto& n : names) ASSERT_EQ(0, ZY_OBJ_set_name(n.first, n.second));
    zy_tag_t traces[2] = {NULL_TAG, NULL_TAG};
    for (int i = 0; i < 2; ++i) {
        ZY_MOTION_trace_data_t t;
        ASSERT_EQ(0, ZY_MOTION_init_trace_struct(&t));
        t.object = i == 0 ? w.tip : w.along;
        ASSERT_EQ(0, ZY_MOTION_create_trace(&t, &traces[i]));
    }
    ZY_MOTION_interference_data_t d{w.body, w.block};
    zy_tag_t interference = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_interference(&d, &interference));
    ZY_MOTION_measurement_data_t a{2, w.along, w.axis}, m{1, w.tip, far};
    zy_tag_t angle = NULL_TAG, dist = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_measurement(&a, &angle));
    ASSERT_EQ(0, ZY_MOTION_create_measurement(&m, &dist));
    double angle_before = 0, dist_before = 0;
    ASSERT_EQ(0, ZY_MOTION_measure(angle, 3, &angle_before));
    ASSERT_EQ(0, ZY_MOTION_measure(dist, 3, &dist_before));

    zy_tag_t part = NULL_TAG;
    ASSERT_NO_FATAL_FAILURE(save_and_reopen(&part));
    std::map<std::string, zy_tag_t> by_name;
    for (const auto& n : names) {
        ASSERT_EQ(0, ZY_OBJ_cycle_by_name(n.second, &by_name[n.second]));
        ASSERT_NE(NULL_TAG, by_name[n.second]) << n.second;
    }
    auto all = [&](int type) {
        std::vector<zy_tag_t> out;
        zy_tag_t t = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part, type, &t) == 0 && t != NULL_TAG) out.push_back(t);
        return out;
    };
    // The traces: one per object, each its own.
    std::vector<zy_tag_t> traced = all(192);
    ASSERT_EQ(2u, traced.size());
    std::set<zy_tag_t> objects;
    for (zy_tag_t t : traced) {
        ZY_MOTION_trace_data_t got{};
        ASSERT_EQ(0, ZY_MOTION_ask_trace(t, &got));
        objects.insert(got.object);
        if (got.object != by_name["tip"]) continue;
        zy_tag_t copy = NULL_TAG;
        ASSERT_EQ(0, ZY_MOTION_trace(t, 3, &copy));
        double xyz[3];
        ASSERT_EQ(0, ZY_CURVE_ask_point_data(copy, xyz));
        EXPECT_NEAR(1000 * std::cos(45 * kDeg), xyz[0], 1e-8);
        EXPECT_NEAR(1000 * std::sin(45 * kDeg), xyz[1], 1e-8);
    }
    EXPECT_EQ((std::set<zy_tag_t>{by_name["tip"], by_name["along"]}), objects);
    // The interference: its two objects, apart at step 0 and meeting at 2.
    std::vector<zy_tag_t> interferences = all(193);
    ASSERT_EQ(1u, interferences.size());
    ZY_MOTION_interference_data_t gi{};
    ASSERT_EQ(0, ZY_MOTION_ask_interference(interferences[0], &gi));
    EXPECT_EQ(by_name["bar body"], gi.object_1);
    EXPECT_EQ(by_name["block"], gi.object_2);
    zy_logical_t hit = 7;
    ASSERT_EQ(0, ZY_MOTION_interference(interferences[0], 0, &hit));
    EXPECT_EQ(0, hit);
    ASSERT_EQ(0, ZY_MOTION_interference(interferences[0], 2, &hit));
    EXPECT_EQ(1, hit);
    // The measures: each its type, objects and value at step 3.
    std::vector<zy_tag_t> measures = all(KMC_measure_type);
    ASSERT_EQ(2u, measures.size());
    int seen = 0;
    for (zy_tag_t t : measures) {
        ZY_MOTION_measurement_data_t got{2, NULL_TAG, NULL_TAG};
        ASSERT_EQ(0, ZY_MOTION_ask_measurement(t, &got));
        double value = 0;
        ASSERT_EQ(0, ZY_MOTION_measure(t, 3, &value));
        if (got.type == 2) {
            seen |= 1;
            EXPECT_EQ(by_name["along"], got.object_1);
            EXPECT_EQ(by_name["axis"], got.object_2);
            EXPECT_NEAR(angle_before, value, 1e-9);
        } else {
            seen |= 2;
            EXPECT_EQ(1, got.type);
            EXPECT_EQ(by_name["tip"], got.object_1);
            EXPECT_EQ(by_name["far"], got.object_2);
            EXPECT_NEAR(dist_before, value, 1e-8);
        }
    }
    EXPECT_EQ(3, seen) << "one measure of each type";
}

TEST_F(MotionSolveTest, LiveBlocksReturnAfterSolvingAndAsking) {
    const long before = HOST_TEST_live_blocks();
    Bar b = bar();
    int steps = 3;
    ASSERT_EQ(0, ZY_MOTION_solve_model(0.3, &steps));
    trans(b.link, 0);
    rot(b.joint, 3, 3);
    int count = 0;
    zy_tag_t* copies = nullptr;
    ASSERT_EQ(0, ZY_MOTION_trace_model(1, 1, &count, &copies));
    ZY_free(copies);
    EXPECT_EQ(kTime, ZY_MOTION_solve_model(0, &steps)) << "a failure frees what it made";
    EXPECT_EQ(before, HOST_TEST_live_blocks());
}

}  // namespace

}  // namespace zyt_motion_solve_test
