// Mechanisms that move as their couplers, initial conditions and force
// elements say, against closed forms: gear pairs (external and internal,
// either joint first) and racks and pinions (either side, either joint
// first) by their pitch points, a link hinged away from its centre keeping
// its initial spin, the torque of a torsion spring and of a damper and the
// force of a spring between links as their own, a driven joint stopped at its limit, and the mass properties a link
// has before any are set.  Included by each level's test program (the
// previous level's defines ZY_MOTION_PREVIOUS_LEVEL first: its spring
// record has no value_5).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "motion_fixture.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_motion.h"

namespace zyt_motion_mechanics {

constexpr double kDensity = 7830.0;      // kg/m^3, the host's default
constexpr int kJointLimit = 3185814;     // "Joint limit reached"

class MotionMechanicsTest : public MotionPartTest {
protected:
    void drive(zy_tag_t joint, double speed) {
        ZY_MOTION_joint_motion_input_data_t m;
        ASSERT_EQ(0, ZY_MOTION_init_joint_motion_input_struct(&m));
        m.motion_type = 2, m.velocity = speed;
        ASSERT_EQ(0, ZY_MOTION_set_joint_motion_input(joint, &m));
    }
    void no_gravity() {
        double g[3] = {0, 0, 0};
        ASSERT_EQ(0, ZY_MOTION_set_gravitational_constants(g));
    }
    // One result channel over the frames: kind 0 displacement, 1 velocity,
    // 3 force or torque; rotational or translational.
    std::vector<double> channel(zy_tag_t o, bool rotational, int kind, int component) {
        int n = 0, st = 0;
        double* v = nullptr;
        if (kind == 0)
            st = rotational ? ZY_MOTION_ask_rot_displacement_results(o, component, 0, &n, &v)
                            : ZY_MOTION_ask_trans_displacement_results(o, component, 0, &n, &v);
        else if (kind == 1)
            st = ZY_MOTION_ask_velocity_results(o, rotational ? 1 : 0, component, 0, &n, &v);
        else
            st = rotational ? ZY_MOTION_ask_torque_results(o, component, 0, &n, &v)
                            : ZY_MOTION_ask_force_results(o, component, 0, &n, &v);
        EXPECT_EQ(0, st);
        std::vector<double> out(v, v + (st == 0 ? n : 0));
        ZY_free(v);
        return out;
    }
    zy_tag_t coupler(int type, zy_tag_t first, zy_tag_t second, zy_tag_t contact, double ratio, double* read_back) {
        ZY_MOTION_joint_coupler_data_t c;
        EXPECT_EQ(0, ZY_MOTION_init_joint_coupler_struct(&c));
        c.coupler_type = type, c.first_joint = first, c.second_joint = second;
        c.contact_point = contact, c.ratio = ratio;
        zy_tag_t out = NULL_TAG;
        EXPECT_EQ(0, ZY_MOTION_create_joint_coupler(&c, &out));
        ZY_MOTION_joint_coupler_data_t asked;
        EXPECT_EQ(0, ZY_MOTION_ask_joint_coupler(out, &asked));
        EXPECT_EQ(c.ratio, asked.ratio) << "written back as stored";
        *read_back = asked.ratio;
        return out;
    }
};

// Two gears of pitch radii 50 (driven at 360 deg/s) and 100 mm, each pair
// in its own plane: the pitch points move together, so after a quarter
// second the big gear has turned -45 degrees (external) or +45 (internal:
// the small gear rolls inside the big one), whichever joint is the
// coupler's first; the ratio calculated from the contact point reads back
// r1 / r2 of the coupler's own order, negative for an internal pair.  A
// pair given a ratio instead of a contact turns the same.
TEST_F(MotionMechanicsTest, GearPairsTurnByTheirPitchCircles) {
    struct Case {
        const char* what;
        bool big_first, internal, by_ratio;
    };
    const Case cases[] = {
        {"external, small first", false, false, false}, {"external, big first", true, false, false},
        {"internal, small first", false, true, false},  {"internal, big first", true, true, false},
        {"external by ratio, small first", false, false, true},
        {"internal by ratio, big first", true, true, true},
    };
    struct Made {
        zy_tag_t small, big;
        double ratio;
    };
    std::vector<Made> made;
    zy_tag_t z = direction(0, 0, 1);
    double plane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plane += 100;
        // External: the big gear's axis 150 from the small one's, the
        // contact between them; internal: 50 away, the contact beyond the
        // small gear.
        const double centre = c.internal ? 50 : 150, contact = c.internal ? -50 : 50;
        zy_tag_t js = joint(1, link(), NULL_TAG, point(0, 0, plane), z);
        zy_tag_t jb = joint(1, link(), NULL_TAG, point(centre, 0, plane), z);
        drive(js, 360);
        const double given = c.by_ratio ? (c.internal ? -1.0 : 1.0) * (c.big_first ? 2.0 : 0.5) : 0.0;
        double ratio = 0;
        coupler(2, c.big_first ? jb : js, c.big_first ? js : jb, c.by_ratio ? NULL_TAG : point(contact, 0, plane),
                given, &ratio);
        const double want = (c.internal ? -1.0 : 1.0) * (c.big_first ? 2.0 : 0.5);
        EXPECT_NEAR(want, ratio, 1e-12);
        made.push_back({js, jb, ratio});
    }
    int steps = 4;
    ASSERT_EQ(0, ZY_MOTION_solve_model(0.25, &steps));
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::vector<double> small = channel(made[i].small, true, 0, 2), big = channel(made[i].big, true, 0, 2);
        const std::vector<double> rate = channel(made[i].big, true, 1, 3);
        ASSERT_EQ(5u, big.size());
        for (size_t k = 0; k < big.size(); ++k) {
            const double turn = 90.0 * static_cast<double>(k) / 4;
            EXPECT_NEAR(turn, small[k], 1e-9) << k;
            EXPECT_NEAR((cases[i].internal ? 0.5 : -0.5) * turn, big[k], 1e-9) << k;
            EXPECT_NEAR(cases[i].internal ? 180 : -180, rate[k], 1e-6) << k;
        }
    }
}

// A pinion of pitch radius 50 mm at the origin turning counter-clockwise
// about +Z and a rack sliding along +X with its pitch line 50 below (or
// above) the axis: a quarter turn carries the rack by the pitch arc, +78.54
// mm below and -78.54 above, whichever joint is the coupler's first; the
// ratio reads back as the pitch radius.
TEST_F(MotionMechanicsTest, RacksTravelThePinionsPitchArcOnTheirSide) {
    struct Case {
        const char* what;
        bool pinion_first;
        double side;  // the pitch line's y
    };
    const Case cases[] = {{"below, rack first", false, -50},
                          {"below, pinion first", true, -50},
                          {"above, rack first", false, 50},
                          {"above, pinion first", true, 50}};
    std::vector<zy_tag_t> racks;
    double plane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plane += 100;
        zy_tag_t jp = joint(1, link(), NULL_TAG, point(0, 0, plane), direction(0, 0, 1));
        zy_tag_t jr = joint(2, link(), NULL_TAG, point(0, c.side, plane), direction(1, 0, 0));
        drive(jp, 360);
        double ratio = 0;
        coupler(1, c.pinion_first ? jp : jr, c.pinion_first ? jr : jp, point(0, c.side, plane), 0, &ratio);
        EXPECT_NEAR(50, ratio, 1e-12);
        racks.push_back(jr);
    }
    int steps = 4;
    ASSERT_EQ(0, ZY_MOTION_solve_model(0.25, &steps));
    for (size_t i = 0; i < racks.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::vector<double> x = channel(racks[i], false, 0, 1);
        ASSERT_EQ(5u, x.size());
        const double sign = cases[i].side < 0 ? 1.0 : -1.0;
        for (size_t k = 0; k < x.size(); ++k)
            EXPECT_NEAR(sign * 50 * M_PI / 2 * static_cast<double>(k) / 4, x[k], 1e-9) << k;
    }
}

// A steel bar hinged at its end, without gravity, given an initial angular
// velocity about the hinge's axis: the hinge allows exactly that spin, so
// the bar keeps it, its centre moving at w r on its circle, whatever its
// length (the centre's speed is derived in metres, not traded against the
// spin).
TEST_F(MotionMechanicsTest, ALinkHingedAwayFromItsCentreKeepsItsInitialSpin) {
    no_gravity();
    zy_tag_t z = direction(0, 0, 1);
    const char* lengths[] = {"250", "1000", "2000"};
    std::vector<zy_tag_t> bars;
    double plane = 0;
    for (const char* length : lengths) {
        plane += 100;
        const double l = std::stod(length);
        zy_tag_t bar = link({block(-5, -l, plane - 5, "10", length, "10")});
        joint(1, bar, NULL_TAG, point(0, 0, plane), z);
        ZY_MOTION_link_velocity_data_t v;
        ASSERT_EQ(0, ZY_MOTION_init_link_velocity_struct(&v));
        v.rotational_direction = z, v.rotational_speed = 90;
        ASSERT_EQ(0, ZY_MOTION_set_link_initial_velocity(bar, &v));
        bars.push_back(bar);
    }
    int steps = 10;
    ASSERT_EQ(0, ZY_MOTION_solve_model(1, &steps));
    for (size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(lengths[i]);
        const double arm = std::stod(lengths[i]) / 2;  // mm
        const std::vector<double> w = channel(bars[i], true, 1, 3), angle = channel(bars[i], true, 0, 2);
        const std::vector<double> speed = channel(bars[i], false, 1, 0);
        ASSERT_EQ(11u, w.size());
        for (size_t k = 0; k < w.size(); ++k) {
            EXPECT_NEAR(90, w[k], 1e-6) << k;
            EXPECT_NEAR(9.0 * static_cast<double>(k), angle[k], 1e-4) << k;
            EXPECT_NEAR(M_PI / 2 * arm, speed[k], 1e-6 * arm) << k;
        }
    }
}

// A level lever on a torsion spring (20 N mm/deg, free at 0) under gravity
// settles where the spring's torque k theta balances the weight's moment;
// the spring's own torque result is k theta about the pivot's axis, against
// the deflection, and it reports no force (the pivot's reaction is the
// joint's).  A damper on a joint driven at 90 deg/s reports -c w.
TEST_F(MotionMechanicsTest, SpringsAndDampersOnJointsReportTheirOwnTorque) {
    double g[3] = {0, -9806.65, 0};
    ASSERT_EQ(0, ZY_MOTION_set_gravitational_constants(g));
    zy_tag_t lever = link({block(0, -5, -5, "500", "10", "10")});
    zy_tag_t pivot = joint(1, lever, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    ZY_MOTION_spring_damper_data_t s;
    ASSERT_EQ(0, ZY_MOTION_init_spring_damper_struct(&s));
    const double k = 20;
    s.type = 1, s.joint = pivot, s.value_1 = k, s.value_3 = 0;
    zy_tag_t spring = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_spring(&s, &spring));
    int frames = 0;
    ASSERT_EQ(0, ZY_MOTION_calculate_static_equilibrium(&frames));
    // Balance: k theta (N mm per degree) = m g (l / 2) cos theta.
    const double weight = kDensity * 500 * 10 * 10 * 1e-9 * 9.80665, arm = 250;
    double theta = 0;  // degrees, negative: the lever sags
    for (int i = 0; i < 100; ++i) {
        const double f = k * theta + weight * arm * std::cos(theta * M_PI / 180);
        const double df = k - weight * arm * std::sin(theta * M_PI / 180) * M_PI / 180;
        theta -= f / df;
    }
    const std::vector<double> angle = channel(lever, true, 0, 2), torque = channel(spring, true, 3, 3);
    ASSERT_EQ(1u, angle.size());
    EXPECT_NEAR(theta, angle[0], 1e-6);
    ASSERT_EQ(1u, torque.size());
    EXPECT_NEAR(-k * theta, torque[0], 1e-5) << "k theta, restoring";
    EXPECT_NEAR(0, channel(spring, false, 3, 0)[0], 1e-12) << "no force of its own";
    EXPECT_NEAR(weight, channel(pivot, false, 3, 0)[0], 1e-6) << "the pivot carries the weight";

    // A damper on a second, driven joint.
    zy_tag_t arm_link = link({block(0, 95, -5, "500", "10", "10")});
    zy_tag_t driven = joint(1, arm_link, NULL_TAG, point(0, 100, 0), direction(0, 0, 1));
    drive(driven, 90);
    ZY_MOTION_spring_damper_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_spring_damper_struct(&d));
    const double c = 3;  // N mm s/deg
    d.type = 1, d.joint = driven;
#ifdef ZY_MOTION_PREVIOUS_LEVEL
    d.value_4 = c;
#else
    d.value_5 = c;
#endif
    zy_tag_t damper = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_damper(&d, &damper));
    int steps = 4;
    ASSERT_EQ(0, ZY_MOTION_solve_model(1, &steps));
    const std::vector<double> resisting = channel(damper, true, 3, 3);
    ASSERT_EQ(5u, resisting.size());
    for (double v : resisting) EXPECT_NEAR(-c * 90, v, 1e-6);
}

// A block hanging on a spring between it and ground (5 N/mm, free length
// 100) settles stretched by m g / k: the spring's own force on its first
// end, the block, pulls it up towards the second, +m g along Z.
TEST_F(MotionMechanicsTest, ASpringPullsItsFirstEndTowardsItsSecond) {
    zy_tag_t mass = link({block(-10, -10, -10, "20", "20", "20")});
    joint(2, mass, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    ZY_MOTION_spring_damper_data_t s;
    ASSERT_EQ(0, ZY_MOTION_init_spring_damper_struct(&s));
    s.type = 3, s.link_1 = mass, s.point_1 = point(0, 0, 0), s.point_2 = point(0, 0, 100);
    s.value_1 = 5, s.value_2 = 100;
    zy_tag_t spring = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_spring(&s, &spring));
    int frames = 0;
    ASSERT_EQ(0, ZY_MOTION_calculate_static_equilibrium(&frames));
    const double weight = kDensity * 20 * 20 * 20 * 1e-9 * 9.80665;
    EXPECT_NEAR(weight, channel(spring, false, 3, 3)[0], 1e-9);
    EXPECT_NEAR(0, channel(spring, true, 3, 0)[0], 1e-12);
}

// A batch solve driving an arm at 90 deg/s past a 30 degree limit stops at
// the frame that would pass it: "Joint limit reached", the frames before it
// kept and counted.
TEST_F(MotionMechanicsTest, ADrivenJointStopsAtItsLimit) {
    zy_tag_t arm = link();
    zy_tag_t j = joint(1, arm, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    drive(j, 90);
    ZY_MOTION_joint_limits_data_t lim{30, -30};
    ASSERT_EQ(0, ZY_MOTION_set_joint_limits(j, &lim));
    int steps = 10;  // 9 degrees a frame: 0, 9, 18, 27, then 36
    EXPECT_EQ(kJointLimit, ZY_MOTION_solve_model(1, &steps));
    EXPECT_EQ(4, steps);
    const std::vector<double> angle = channel(arm, true, 0, 2);
    ASSERT_EQ(4u, angle.size());
    EXPECT_NEAR(27, angle.back(), 1e-9);
    // Within the limit the solve runs through.
    steps = 3;
    EXPECT_EQ(0, ZY_MOTION_solve_model(0.3, &steps));
}

// A link of a solid body whose mass properties were never set answers the
// mass and inertia the solver takes: its body's (no centre point is made,
// nor marker).
TEST_F(MotionMechanicsTest, MassPropertiesBeforeAnyAreSetAreTheBodys) {
    zy_tag_t l = link({block(0, 0, 0)});
    ZY_MOTION_link_mass_data_t m;
    ASSERT_EQ(0, ZY_MOTION_ask_link_mass_properties(l, &m));
    const double mass = kDensity * 100 * 20 * 10 * 1e-9;
    EXPECT_NEAR(mass, m.mass, mass * 1e-9);
    EXPECT_NEAR(mass * (20 * 20 + 10 * 10) / 12, m.inertia[0], 1e-6);
    EXPECT_NEAR(mass * (100 * 100 + 20 * 20) / 12, m.inertia[2], 1e-6);
    EXPECT_FALSE(m.user_defined);
    EXPECT_EQ(NULL_TAG, m.mass_center);
    EXPECT_EQ(NULL_TAG, m.inertia_marker);
    // A link without a body has none.
    ASSERT_EQ(0, ZY_MOTION_ask_link_mass_properties(link(), &m));
    EXPECT_EQ(0.0, m.mass);
}

}  // namespace zyt_motion_mechanics
