// Mechanisms of a simulation part through the public interface: the module,
// links and their mass properties, markers, joints, couplers, constraints,
// contacts, bushings, forces, functions, springs and dampers, the counts,
// listings, saving, reopening and undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/motion/motion.h"
#include "host/testing.h"
#include "motion_fixture.h"
#include "part_fixture.h"
#include "zy_assem.h"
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
#include "zy_undo.h"

namespace zyt_motion_test {

namespace {

constexpr int kNullTag = 3530002;
constexpr int kNullPointer = 3530003;
constexpr int kFileName = 3530007;
constexpr int kInvalid = 3530009;
constexpr int kInLink = 3530012;
constexpr int kOneDriver = 3530013;
constexpr int kCircular = 3530014;
constexpr int kNotSimulation = 3185008;
constexpr double kDensity = 7830.0;  // the host's default, kg/m^3

std::string read_file(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The scenario "motion" of a design part as the work part
// (motion_fixture.h), with a motion input and the counts.
class MotionTest : public MotionPartTest {
protected:
    zy_tag_t line(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    void drive(zy_tag_t j) {
        ZY_MOTION_joint_motion_input_data_t m;
        ASSERT_EQ(0, ZY_MOTION_init_joint_motion_input_struct(&m));
        m.motion_type = 2;
        m.velocity = 360;
        ASSERT_EQ(0, ZY_MOTION_set_joint_motion_input(j, &m));
    }
    std::pair<int, int> counts() {
        int g = -99, s = -99;
        EXPECT_EQ(0, ZY_MOTION_ask_gruebler_count(&g));
        EXPECT_EQ(0, ZY_MOTION_ask_solver_dof_count(&s));
        return {g, s};
    }
    zy_tag_t first_face(zy_tag_t body) {
        zy_list_p_t faces = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_body_faces(body, &faces));
        zy_tag_t f = NULL_TAG;
        ZY_MODL_ask_list_item(faces, 0, &f);
        ZY_MODL_delete_list(&faces);
        return f;
    }
};

class MotionEnglishTest : public MotionTest {
protected:
    void SetUp() override {
        units_ = ZY_PART_ENGLISH;
        MotionTest::SetUp();
    }
};

// --- The module -------------------------------------------------------------------------

TEST_F(MotionTest, InitialiseIsIdempotentAndTerminateOpensAgain) {
    bool on = true;
    ASSERT_EQ(0, ZY_MOTION_terminate());
    ASSERT_EQ(0, ZY_MOTION_is_initialized(&on));
    EXPECT_FALSE(on);
    ASSERT_EQ(0, ZY_MOTION_is_initialized(&on));
    EXPECT_FALSE(on) << "asking does not initialise";
    EXPECT_EQ(kNullPointer, ZY_MOTION_is_initialized(nullptr));
    ASSERT_EQ(0, ZY_MOTION_initialize());
    ASSERT_EQ(0, ZY_MOTION_initialize());
    ASSERT_EQ(0, ZY_MOTION_is_initialized(&on));
    EXPECT_TRUE(on);
    // One mechanism whatever the number of initialisations.
    zy_tag_t l = link();
    int count = 0;
    zy_tag_t* mech = nullptr;
    ASSERT_EQ(0, ZY_MOTION_ask_attachments_of_type(l, 85, 0, &count, &mech));
    ASSERT_EQ(1, count);
    zy_tag_t m = mech[0];
    ZY_free(mech);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(m, &type, &subtype));
    EXPECT_EQ(85, type);
    // Terminate, then any call opens the module again.
    ASSERT_EQ(0, ZY_MOTION_terminate());
    ZY_MOTION_link_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_link_struct(&d));
    ASSERT_EQ(0, ZY_MOTION_is_initialized(&on));
    EXPECT_TRUE(on);
    EXPECT_EQ(0, ZY_MOTION_ask_attachments_of_type(l, 85, 0, &count, &mech));
    EXPECT_EQ(m, count == 1 ? mech[0] : NULL_TAG) << "the same mechanism";
    ZY_free(mech);
}

TEST_F(MotionTest, DesignPartGivesInvalidSimulationPartEvenForInit) {
    zy_tag_t design = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("design.prt").c_str(), ZY_PART_METRIC, &design));
    ASSERT_EQ(0, ZY_MOTION_terminate());
    ZY_MOTION_link_data_t d;
    EXPECT_EQ(kNotSimulation, ZY_MOTION_initialize());
    EXPECT_EQ(kNotSimulation, ZY_MOTION_init_link_struct(&d));
    EXPECT_EQ(kNotSimulation, ZY_MOTION_init_link_struct(nullptr)) << "the opening comes before the checks";
    int g = 0;
    EXPECT_EQ(kNotSimulation, ZY_MOTION_ask_gruebler_count(&g));
}

TEST_F(MotionTest, MessagesOfTheTable) {
    char text[133];
    ASSERT_EQ(0, ZY_get_fail_message(kInvalid, text));
    EXPECT_STREQ("Invalid argument or combination of arguments to zyapi", text);
    ASSERT_EQ(0, ZY_get_fail_message(kInLink, text));
    EXPECT_STREQ("Selected object already belongs to another link", text);
    EXPECT_EQ(1, ZY_get_fail_message(3530001, text));
}

// --- Links --------------------------------------------------------------------------------

TEST_F(MotionTest, LinkNamesGeometryAndOwnership) {
    zy_tag_t b1 = block(0, 0, 0), b2 = block(0, 100, 0);
    zy_tag_t geometry[1] = {b1};
    ZY_MOTION_link_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_link_struct(&d));
    d.num_geometry = 1, d.geometry = geometry;
    zy_tag_t l1 = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_link(&d, &l1));
    EXPECT_STREQ("L001", d.name) << "a default name written back";
    zy_tag_t l2 = link({}, "");
    ZY_MOTION_link_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_link(l2, &asked));
    EXPECT_STREQ("L002", asked.name);
    EXPECT_EQ(0, asked.num_geometry);
    EXPECT_EQ(nullptr, asked.geometry);
    // A body of one link cannot join another.
    zy_tag_t kept = 77;
    EXPECT_EQ(kInLink, ZY_MOTION_create_link(&d, &kept));
    EXPECT_EQ(77u, kept) << "a refused create writes nothing";
    ZY_MOTION_link_data_t set{};
    std::strcpy(set.name, "crank");
    zy_tag_t both[2] = {b1, b2};
    set.num_geometry = 2, set.geometry = both;
    EXPECT_EQ(kInLink, ZY_MOTION_set_link(l2, &set));
    set.num_geometry = 1, set.geometry = &both[1];
    ASSERT_EQ(0, ZY_MOTION_set_link(l2, &set));
    // Its own geometry may be set again.
    set.geometry = both, set.num_geometry = 1;
    ASSERT_EQ(0, ZY_MOTION_set_link(l1, &set));
    ASSERT_EQ(0, ZY_MOTION_ask_link(l2, &asked));
    EXPECT_STREQ("crank", asked.name);
    ASSERT_EQ(1, asked.num_geometry);
    EXPECT_EQ(b2, asked.geometry[0]);
    ZY_free(asked.geometry);
}

TEST_F(MotionTest, BadLinkRecords) {
    zy_tag_t l = link();
    zy_tag_t out = 5;
    zy_tag_t dead = point(0, 0, 0);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    ZY_MOTION_link_data_t d{};
    struct Case {
        const char* what;
        int count;
        zy_tag_t* array;
        bool unterminated;
        int want;
    } cases[] = {
        {"negative count", -1, nullptr, false, kInvalid},
        {"count without array", 2, nullptr, false, kNullPointer},
        {"name without its end", 0, nullptr, true, kInvalid},
        {"deleted geometry", 1, &dead, false, -1},
    };
    for (const Case& c : cases) {
        std::memset(&d, 0, sizeof d);
        if (c.unterminated) std::memset(d.name, 'x', sizeof d.name);
        d.num_geometry = c.count, d.geometry = c.array;
        int rc = ZY_MOTION_create_link(&d, &out);
        if (c.want < 0) EXPECT_NE(0, rc) << c.what;
        else EXPECT_EQ(c.want, rc) << c.what;
        EXPECT_EQ(5u, out) << c.what;
        rc = ZY_MOTION_set_link(l, &d);
        if (c.want < 0) EXPECT_NE(0, rc) << c.what;
        else EXPECT_EQ(c.want, rc) << c.what;
    }
    ZY_MOTION_link_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_link(l, &asked));
    EXPECT_STREQ("L001", asked.name) << "refused sets changed nothing";
    EXPECT_EQ(kNullPointer, ZY_MOTION_create_link(nullptr, &out));
    EXPECT_EQ(kNullPointer, ZY_MOTION_create_link(&d, nullptr));
    EXPECT_EQ(kNullTag, ZY_MOTION_ask_link(NULL_TAG, &asked));
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_link(l, nullptr));
    // A tag of another class.
    EXPECT_NE(0, ZY_MOTION_ask_link(point(1, 1, 1), &asked));
}

// Mass properties of a 100 x 20 x 10 block: the kernel's, times the density.
void expect_block_mass(const ZY_MOTION_link_mass_data_t& m, double mass, double a, double b, double c, double tol) {
    EXPECT_NEAR(mass, m.mass, mass * 1e-9);
    EXPECT_NEAR(mass * (b * b + c * c) / 12, m.inertia[0], tol);
    EXPECT_NEAR(mass * (a * a + c * c) / 12, m.inertia[1], tol);
    EXPECT_NEAR(mass * (a * a + b * b) / 12, m.inertia[2], tol);
    for (int i = 3; i < 6; ++i) EXPECT_NEAR(0.0, m.inertia[i], tol);
}

TEST_F(MotionTest, LinkMassPropertiesOfABlock) {
    zy_tag_t l = link({block(10, 20, 30)});
    ZY_MOTION_link_mass_data_t m;
    ASSERT_EQ(0, ZY_MOTION_init_link_mass_struct(&m));
    ASSERT_EQ(0, ZY_MOTION_set_link_mass_properties(l, &m));
    ZY_MOTION_link_mass_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_link_mass_properties(l, &asked));
    const double mass = kDensity * 100 * 20 * 10 * 1e-9;  // kg
    expect_block_mass(asked, mass, 100, 20, 10, 1e-6);
    EXPECT_FALSE(asked.user_defined);
    double c[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(asked.mass_center, c));
    EXPECT_NEAR(60, c[0], 1e-6);
    EXPECT_NEAR(30, c[1], 1e-6);
    EXPECT_NEAR(35, c[2], 1e-6);
    // The new marker stands at the centre, in absolute axes.
    ZY_MOTION_marker_data_t mk;
    ASSERT_EQ(0, ZY_MOTION_ask_marker(asked.inertia_marker, &mk));
    EXPECT_EQ(asked.mass_center, mk.origin);
    EXPECT_EQ(l, mk.link);
    EXPECT_EQ(1, mk.marker_type);
    double axes[9];
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(mk.orientation, axes));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(i % 4 == 0 ? 1.0 : 0.0, axes[i]);
    // User-defined: the given mass, the current inertia when none is given;
    // only the third inertia given stores all six.
    ZY_MOTION_link_mass_data_t user = asked;
    user.user_defined = true;
    user.mass = 0;
    for (double& v : user.inertia) v = 0;
    ASSERT_EQ(0, ZY_MOTION_set_link_mass_properties(l, &user));
    ASSERT_EQ(0, ZY_MOTION_ask_link_mass_properties(l, &asked));
    EXPECT_NEAR(mass, asked.mass, 1e-12) << "user_defined keeps the mass";
    EXPECT_TRUE(asked.user_defined);
    user.mass = 2.5;
    user.inertia[2] = 7;
    ASSERT_EQ(0, ZY_MOTION_set_link_mass_properties(l, &user));
    ASSERT_EQ(0, ZY_MOTION_ask_link_mass_properties(l, &asked));
    EXPECT_NEAR(2.5, asked.mass, 1e-12);
    EXPECT_NEAR(7, asked.inertia[2], 1e-9);
    EXPECT_NEAR(0, asked.inertia[0], 1e-12);
    // Removed: the body's own again, as the solver takes them (no centre
    // point made by asking).
    ASSERT_EQ(0, ZY_MOTION_remove_link_mass_properties(l));
    ASSERT_EQ(0, ZY_MOTION_ask_link_mass_properties(l, &asked));
    EXPECT_NEAR(mass, asked.mass, mass * 1e-9);
    EXPECT_FALSE(asked.user_defined);
    EXPECT_EQ(NULL_TAG, asked.mass_center);
}

TEST_F(MotionTest, MassPropertiesNeedSomewhereToStand) {
    zy_tag_t l = link();  // no solid
    ZY_MOTION_link_mass_data_t m;
    ASSERT_EQ(0, ZY_MOTION_init_link_mass_struct(&m));
    EXPECT_EQ(kInvalid, ZY_MOTION_set_link_mass_properties(l, &m));
    m.user_defined = true;
    m.mass = 3;
    EXPECT_EQ(kInvalid, ZY_MOTION_set_link_mass_properties(l, &m));
    m.mass_center = point(1, 2, 3);
    ASSERT_EQ(0, ZY_MOTION_set_link_mass_properties(l, &m));
    ZY_MOTION_link_mass_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_link_mass_properties(l, &asked));
    EXPECT_EQ(3.0, asked.mass);
    EXPECT_EQ(m.mass_center, asked.mass_center);
}

TEST_F(MotionEnglishTest, LinkMassPropertiesInAnInchPart) {
    zy_tag_t l = link({block(0, 0, 0)});
    ZY_MOTION_link_mass_data_t m;
    ASSERT_EQ(0, ZY_MOTION_init_link_mass_struct(&m));
    ASSERT_EQ(0, ZY_MOTION_set_link_mass_properties(l, &m));
    ZY_MOTION_link_mass_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_link_mass_properties(l, &asked));
    const double in3 = std::pow(0.0254, 3);
    const double lbm = kDensity * 100 * 20 * 10 * in3 / 0.45359237;
    expect_block_mass(asked, lbm, 100, 20, 10, lbm * 1e-6);
    double c[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(asked.mass_center, c));
    EXPECT_NEAR(50, c[0], 1e-6);
}

TEST_F(MotionTest, InitialVelocity) {
    zy_tag_t l = link();
    ZY_MOTION_link_velocity_data_t v;
    ASSERT_EQ(0, ZY_MOTION_init_link_velocity_struct(&v));
    v.translational_direction = direction(1, 0, 0);
    v.translational_speed = 250;  // mm/s
    v.rotational_components[2] = 90;
    ASSERT_EQ(0, ZY_MOTION_set_link_initial_velocity(l, &v));
    ZY_MOTION_link_velocity_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_link_initial_velocity(l, &asked));
    EXPECT_NEAR(250, asked.translational_speed, 1e-9);
    EXPECT_NEAR(90, asked.rotational_components[2], 1e-9);
    EXPECT_EQ(v.translational_direction, asked.translational_direction);
    ASSERT_EQ(0, ZY_MOTION_remove_link_initial_velocity(l));
    ASSERT_EQ(0, ZY_MOTION_ask_link_initial_velocity(l, &asked));
    EXPECT_EQ(0.0, asked.translational_speed);
    EXPECT_EQ(NULL_TAG, asked.translational_direction);
}

// --- Markers ----------------------------------------------------------------------------

TEST_F(MotionTest, Markers) {
    zy_tag_t l = link();
    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t mx = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &mx));
    ZY_MOTION_marker_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_marker_struct(&d));
    d.link = l;
    d.marker_type = 2;
    zy_tag_t mk = NULL_TAG;
    EXPECT_EQ(kNullTag, ZY_MOTION_create_marker(&d, &mk)) << "no origin";
    d.origin = point(1, 2, 3);
    EXPECT_EQ(kNullTag, ZY_MOTION_create_marker(&d, &mk)) << "no orientation";
    d.orientation = mx;
    d.marker_values[1] = 4.5;
    ASSERT_EQ(0, ZY_MOTION_create_marker(&d, &mk));
    EXPECT_STREQ("A001", d.name);
    ZY_MOTION_marker_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_marker(mk, &asked));
    EXPECT_EQ(3, asked.marker_type) << "create makes type 3 whatever is asked";
    EXPECT_EQ(4.5, asked.marker_values[1]);
    // Set with an empty name keeps it; the link and values stay.
    ZY_MOTION_marker_data_t set{};
    set.origin = point(0, 0, 0), set.orientation = mx, set.link = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_set_marker(mk, &set));
    ASSERT_EQ(0, ZY_MOTION_ask_marker(mk, &asked));
    EXPECT_STREQ("A001", asked.name);
    EXPECT_EQ(l, asked.link);
    EXPECT_EQ(set.origin, asked.origin);
}

// --- Joints -------------------------------------------------------------------------------

TEST_F(MotionTest, JointToGroundCopiesTheFirstSide) {
    zy_tag_t l = link();
    zy_tag_t o = point(0, 0, 0), z = direction(0, 0, 1);
    ZY_MOTION_joint_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_joint_struct(&d));
    d.joint_type = 1;
    d.first_link = l, d.first_origin = o, d.first_direction = z;
    zy_tag_t j = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_joint(&d, &j));
    EXPECT_STREQ("J001", d.name);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(j, &type, &subtype));
    EXPECT_EQ(86, type);
    EXPECT_EQ(4, subtype) << "a revolute joint to ground";
    ZY_MOTION_joint_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_init_joint_struct(&asked));
    ASSERT_EQ(0, ZY_MOTION_ask_joint(j, &asked));
    EXPECT_EQ(1, asked.joint_type);
    EXPECT_EQ(NULL_TAG, asked.second_link);
    EXPECT_EQ(o, asked.second_origin);
    EXPECT_EQ(z, asked.second_direction);
    EXPECT_FALSE(asked.reversed);
    // Reversed: the second direction is a new reversed copy.
    d.name[0] = 0;
    d.reversed = true;
    zy_tag_t r = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_joint(&d, &r));
    ASSERT_EQ(0, ZY_MOTION_ask_joint(r, &asked));
    EXPECT_NE(z, asked.second_direction);
    EXPECT_FALSE(asked.reversed) << "no reverse flag without a second link";
    double v[3];
    ASSERT_EQ(0, ZY_SO_ask_direction_of_dirr(asked.second_direction, v));
    EXPECT_NEAR(-1, v[2], 1e-12);
}

TEST_F(MotionTest, JointOriginFromTheLinksCentre) {
    zy_tag_t with_mass = link({block(0, 0, 0)});
    ZY_MOTION_link_mass_data_t m;
    ASSERT_EQ(0, ZY_MOTION_init_link_mass_struct(&m));
    ASSERT_EQ(0, ZY_MOTION_set_link_mass_properties(with_mass, &m));
    ZY_MOTION_joint_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_joint_struct(&d));
    d.joint_type = 2;
    d.first_link = with_mass, d.first_direction = direction(1, 0, 0);
    zy_tag_t j = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_joint(&d, &j));
    ZY_MOTION_joint_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_joint(j, &asked));
    ASSERT_EQ(0, ZY_MOTION_ask_link_mass_properties(with_mass, &m));
    EXPECT_EQ(m.mass_center, asked.first_origin);
    // A link without a centre: no origin, no joint.
    zy_tag_t bare = link();
    d.first_link = bare;
    d.name[0] = 0;
    zy_tag_t none = 9;
    int before = 0, after = 0;
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_MOTION_ask_attachments_of_type(bare, 85, 0, &before, &all));
    zy_tag_t mech = all[0];
    ZY_free(all);
    ASSERT_EQ(0, ZY_MOTION_ask_attachments_of_type(mech, 86, 0, &before, &all));
    ZY_free(all);
    EXPECT_EQ(kNullTag, ZY_MOTION_create_joint(&d, &none));
    EXPECT_EQ(9u, none);
    ASSERT_EQ(0, ZY_MOTION_ask_attachments_of_type(mech, 86, 0, &after, &all));
    ZY_free(all);
    EXPECT_EQ(before, after) << "no joint made";
}

TEST_F(MotionTest, UniversalJointTakesTheFirstOrigin) {
    zy_tag_t a = link(), b = link();
    ZY_MOTION_joint_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_joint_struct(&d));
    d.joint_type = 5;
    d.first_link = a, d.second_link = b;
    d.first_origin = point(0, 0, 0), d.second_origin = point(5, 5, 5);
    d.first_direction = direction(0, 0, 1), d.second_direction = direction(1, 0, 0);
    d.reversed = true;
    zy_tag_t j = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_joint(&d, &j));
    ZY_MOTION_joint_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_joint(j, &asked));
    EXPECT_EQ(5, asked.joint_type);
    EXPECT_EQ(d.first_origin, asked.second_origin);
    EXPECT_FALSE(asked.reversed) << "not stored for a universal joint";
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(j, &type, &subtype));
    EXPECT_EQ(11, subtype);
    // Set with an empty name keeps it.
    d.name[0] = 0;
    ASSERT_EQ(0, ZY_MOTION_set_joint(j, &d));
    ASSERT_EQ(0, ZY_MOTION_ask_joint(j, &asked));
    EXPECT_STREQ("J001", asked.name);
}

TEST_F(MotionTest, LimitsAndMotionInputsByJointType) {
    zy_tag_t l = link();
    zy_tag_t o = point(0, 0, 0), z = direction(0, 0, 1);
    zy_tag_t rev = joint(1, l, NULL_TAG, o, z), sld = joint(2, l, NULL_TAG, o, z);
    ZY_MOTION_joint_limits_data_t lim{30, -45};
    ASSERT_EQ(0, ZY_MOTION_set_joint_limits(rev, &lim));
    ASSERT_EQ(0, ZY_MOTION_set_joint_limits(sld, &lim));
    ZY_MOTION_joint_limits_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_joint_limits(rev, &asked));
    EXPECT_NEAR(30, asked.first_limit, 1e-9);
    EXPECT_NEAR(-45, asked.second_limit, 1e-9);
    // Kept in SI: the rotational limits as radians, the sliding ones as metres.
    std::string file = path("info.txt");
    zy_tag_t both[2] = {rev, sld};
    ASSERT_EQ(0, ZY_MOTION_write_object_info(2, both, file.c_str()));
    std::string text = read_file(file);
    EXPECT_NE(std::string::npos, text.find("revolute J001")) << text;
    EXPECT_NE(std::string::npos, text.find("limits -45 30")) << text;
    ASSERT_EQ(0, ZY_MOTION_remove_joint_limits(rev));
    ASSERT_EQ(0, ZY_MOTION_ask_joint_limits(rev, &asked));
    EXPECT_EQ(0.0, asked.first_limit);
    // Motion input on a revolute joint: degrees and degrees per second.
    ZY_MOTION_joint_motion_input_data_t m;
    ASSERT_EQ(0, ZY_MOTION_init_joint_motion_input_struct(&m));
    m.motion_type = 2, m.displacement = 90, m.velocity = 180, m.acceleration = 10;
    ASSERT_EQ(0, ZY_MOTION_set_joint_motion_input(rev, &m));
    ASSERT_EQ(0, ZY_MOTION_set_joint_motion_input(sld, &m));
    ZY_MOTION_joint_motion_input_data_t back;
    for (zy_tag_t j : {rev, sld}) {
        ASSERT_EQ(0, ZY_MOTION_ask_joint_motion_input(j, &back));
        EXPECT_EQ(2, back.motion_type);
        EXPECT_NEAR(90, back.displacement, 1e-9);
        EXPECT_NEAR(180, back.velocity, 1e-9);
    }
    ASSERT_EQ(0, ZY_MOTION_remove_joint_motion_input(rev));
    ASSERT_EQ(0, ZY_MOTION_ask_joint_motion_input(rev, &back));
    EXPECT_EQ(0, back.motion_type);
    EXPECT_EQ(0.0, back.velocity);
}

// --- Counts -------------------------------------------------------------------------------

struct Mechanism {
    const char* name;
    int gruebler, solver;
};

class MotionCountTest : public MotionTest, public ::testing::WithParamInterface<Mechanism> {};

TEST_P(MotionCountTest, GrueblerAndSolverCounts) {
    const std::string name = GetParam().name;
    zy_tag_t z = direction(0, 0, 1);
    if (name == "pendulum") {
        zy_tag_t a = link({block(0, -5, -5)});
        joint(1, a, NULL_TAG, point(0, 0, 0), z);
    } else if (name == "slider-crank") {
        zy_tag_t crank = link(), rod = link(), slider = link();
        zy_tag_t p = point(50, 0, 0), q = point(200, 0, 0);
        joint(1, crank, NULL_TAG, point(0, 0, 0), z);
        joint(1, crank, rod, p, z);
        joint(1, rod, slider, q, z);
        joint(2, slider, NULL_TAG, q, direction(1, 0, 0));
    } else {
        zy_tag_t a = link(), b = link(), c = link();
        zy_tag_t ground = joint(1, a, NULL_TAG, point(0, 0, 0), z);
        joint(1, a, b, point(40, 30, 0), z);
        joint(1, b, c, point(140, 80, 0), z);
        joint(1, c, NULL_TAG, point(160, 0, 0), z);
        if (name == "driven four-bar") drive(ground);
    }
    EXPECT_EQ(std::make_pair(GetParam().gruebler, GetParam().solver), counts());
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, MotionCountTest,
                         ::testing::Values(Mechanism{"pendulum", 1, 1}, Mechanism{"slider-crank", -2, 1},
                                           Mechanism{"four-bar", -2, 1}, Mechanism{"driven four-bar", -3, 0}));

TEST_F(MotionTest, CountsOfCouplersAndConstraints) {
    zy_tag_t z = direction(0, 0, 1);
    zy_tag_t a = link(), b = link();
    zy_tag_t ja = joint(1, a, NULL_TAG, point(0, 0, 0), z);
    zy_tag_t jb = joint(1, b, NULL_TAG, point(100, 0, 0), z);
    EXPECT_EQ(std::make_pair(2, 2), counts());
    ZY_MOTION_joint_coupler_data_t c;
    ASSERT_EQ(0, ZY_MOTION_init_joint_coupler_struct(&c));
    c.coupler_type = 2, c.first_joint = ja, c.second_joint = jb, c.ratio = 2;
    zy_tag_t gear = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_joint_coupler(&c, &gear));
    EXPECT_EQ(std::make_pair(1, 1), counts());
    // A point of a third link kept on a line: two constraints.
    zy_tag_t pin = point(0, 50, 0);
    zy_tag_t c3 = link({pin});
    joint(6, c3, NULL_TAG, pin, z);  // spherical: 3 left
    ZY_MOTION_pt_crv_data_t pc;
    ASSERT_EQ(0, ZY_MOTION_init_pt_crv_struct(&pc));
    zy_tag_t guide = line(-100, 50, 0, 100, 50, 0);
    pc.num_curves = 1, pc.curves = &guide, pc.point = pin;
    zy_tag_t constraint = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_pt_crv_constraint(&pc, &constraint));
    // Gruebler counts the two constraints; the solver sees that the
    // spherical joint already holds the point where the line keeps it.
    EXPECT_EQ(std::make_pair(2, 4), counts());
}

// --- Couplers --------------------------------------------------------------------------------

TEST_F(MotionTest, CouplerChecksAndRatios) {
    zy_tag_t z = direction(0, 0, 1);
    zy_tag_t a = link(), b = link(), c = link();
    zy_tag_t ja = joint(1, a, NULL_TAG, point(0, 0, 0), z);
    zy_tag_t jb = joint(1, b, NULL_TAG, point(90, 0, 0), z);
    zy_tag_t jc = joint(2, c, NULL_TAG, point(0, 60, 0), direction(1, 0, 0));
    ZY_MOTION_joint_coupler_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_joint_coupler_struct(&d));
    d.coupler_type = 2, d.first_joint = ja, d.second_joint = jb;
    zy_tag_t out = 3;
    EXPECT_EQ(kInvalid, ZY_MOTION_create_joint_coupler(&d, &out)) << "neither ratio nor contact";
    // The ratio from the contact point: 30 from the first axis, 60 from the second.
    d.contact_point = point(30, 0, 0);
    zy_tag_t gear = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_joint_coupler(&d, &gear));
    EXPECT_NEAR(0.5, d.ratio, 1e-12) << "written back";
    ZY_MOTION_joint_coupler_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_joint_coupler(gear, &asked));
    EXPECT_EQ(2, asked.coupler_type);
    EXPECT_NEAR(0.5, asked.ratio, 1e-12);
    // A rack and pinion from a ratio: the contact made at the pitch radius.
    ZY_MOTION_joint_coupler_data_t rp;
    ASSERT_EQ(0, ZY_MOTION_init_joint_coupler_struct(&rp));
    rp.coupler_type = 1, rp.first_joint = ja, rp.second_joint = jc, rp.ratio = 20;
    zy_tag_t rack = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_joint_coupler(&rp, &rack));
    ASSERT_NE(NULL_TAG, rp.contact_point);
    double p[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(rp.contact_point, p));
    EXPECT_NEAR(20, p[1], 1e-9);
    ASSERT_EQ(0, ZY_MOTION_ask_joint_coupler(rack, &asked));
    EXPECT_EQ(1, asked.coupler_type);
    // Kind 3, then a loop and two driven joints.
    ZY_MOTION_joint_coupler_data_t cable = d;
    cable.name[0] = 0, cable.coupler_type = 3, cable.first_joint = jb, cable.second_joint = jc, cable.ratio = 1;
    cable.contact_point = NULL_TAG;
    EXPECT_EQ(kCircular, ZY_MOTION_create_joint_coupler(&cable, &out));
    drive(ja);
    drive(jb);
    cable.first_joint = ja, cable.second_joint = jb;
    EXPECT_EQ(kOneDriver, ZY_MOTION_create_joint_coupler(&cable, &out));
    EXPECT_EQ(3u, out);
}

// --- Constraints, contacts, bushings ------------------------------------------------------

TEST_F(MotionTest, PointCurveSubtypesByLinks) {
    zy_tag_t loose = point(0, 0, 0);
    zy_tag_t guide = line(-10, 0, 0, 10, 0, 0);
    ZY_MOTION_pt_crv_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_pt_crv_struct(&d));
    EXPECT_EQ(3185001, ZY_MOTION_init_pt_crv_struct(nullptr));
    d.num_curves = 1, d.curves = &guide, d.point = loose;
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_pt_crv_constraint(&d, &c));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(c, &type, &subtype));
    EXPECT_EQ(23, subtype) << "the point lies on no link";
    zy_tag_t held = point(1, 0, 0);
    link({held});
    link({guide});
    d.point = held, d.name[0] = 0;
    ASSERT_EQ(0, ZY_MOTION_create_pt_crv_constraint(&d, &c));
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(c, &type, &subtype));
    EXPECT_EQ(21, subtype);
    ZY_MOTION_pt_crv_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_pt_crv_constraint(c, &asked));
    ASSERT_EQ(1, asked.num_curves);
    EXPECT_EQ(guide, asked.curves[0]);
    ZY_free(asked.curves);
}

TEST_F(MotionTest, CurveCurveNeedsCurves) {
    zy_tag_t a = line(0, 0, 0, 10, 0, 0), b = line(0, 1, 0, 10, 1, 0), p = point(0, 0, 0);
    ZY_MOTION_crv_crv_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_crv_crv_struct(&d));
    d.num_first_curves = 1, d.first_curves = &a, d.num_second_curves = 1, d.second_curves = &p;
    zy_tag_t c = NULL_TAG;
    EXPECT_EQ(3185932, ZY_MOTION_create_crv_crv_constraint(&d, &c));
    d.second_curves = &b;
    ASSERT_EQ(0, ZY_MOTION_create_crv_crv_constraint(&d, &c));
    ZY_MOTION_crv_crv_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_crv_crv_constraint(c, &asked));
    ASSERT_EQ(1, asked.num_second_curves);
    EXPECT_EQ(b, asked.second_curves[0]);
    ZY_free(asked.first_curves);
    ZY_free(asked.second_curves);
}

TEST_F(MotionTest, PointOnSurface) {
    zy_tag_t body = block(0, 0, 0);
    zy_tag_t face = first_face(body);
    zy_tag_t ball = link({block(0, 0, 50, "5", "5", "5")});
    zy_tag_t pin = point(2, 2, 10);
    ZY_MOTION_link_data_t ld{};
    zy_tag_t geometry[2] = {pin, NULL_TAG};
    ld.num_geometry = 1, ld.geometry = geometry;
    std::strcpy(ld.name, "ball");
    ASSERT_EQ(0, ZY_MOTION_set_link(ball, &ld));
    zy_tag_t base = link({body});
    ZY_MOTION_point_on_surface_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_point_on_surface_constraint(&d));
    EXPECT_EQ(1105004, ZY_MOTION_init_point_on_surface_constraint(nullptr));
    d.point = pin, d.surface = face;
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_point_on_surface_constraint(&d, &c));
    EXPECT_EQ(ball, d.first_link);
    EXPECT_EQ(base, d.second_link);
    EXPECT_STREQ("PS001", d.name);
    ZY_MOTION_point_on_surface_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_point_on_surface_constraint(c, &asked));
    EXPECT_EQ(face, asked.surface);
    EXPECT_EQ(1105004, ZY_MOTION_set_point_on_surface_constraint(NULL_TAG, &d));
    EXPECT_EQ(1105004, ZY_MOTION_ask_point_on_surface_constraint(NULL_TAG, &d));
    int g = 0;
    ASSERT_EQ(0, ZY_MOTION_ask_gruebler_count(&g));
    EXPECT_EQ(12 - 1, g);
}

TEST_F(MotionTest, Contact3DListsComeBackWithOneBody) {
    zy_tag_t a = block(0, 0, 0), b = block(0, 0, 20);
    link({a});
    link({b});
    ZY_MOTION_3D_contact_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_3D_contact_struct(&d));
    EXPECT_EQ(1, d.second_switch);
    d.num_first_bodies = d.num_second_bodies = 1;
    d.first_bodies = &a, d.second_bodies = &b;
    d.stiffness = 1e5, d.force_exponent = 1.5, d.penetration_depth = 0.1, d.additional_factor = 3;
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_3D_contact(&d, &c));
    EXPECT_STREQ("C001", d.name);
    // NULL lists: new arrays; a host block: used; another array: element 0.
    ZY_MOTION_3D_contact_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_3D_contact(c, &asked));
    ASSERT_EQ(1, asked.num_first_bodies);
    EXPECT_EQ(a, asked.first_bodies[0]);
    EXPECT_EQ(b, asked.second_bodies[0]);
    EXPECT_NEAR(1e5, asked.stiffness, 1e-6);
    EXPECT_NEAR(3, asked.additional_factor, 1e-12);
    zy_tag_t* host_block = asked.first_bodies;
    ZY_free(asked.second_bodies);
    zy_tag_t mine[3] = {0, 0, 0};
    asked.second_bodies = mine;
    asked.num_second_bodies = 3;
    ASSERT_EQ(0, ZY_MOTION_ask_3D_contact(c, &asked));
    EXPECT_EQ(host_block, asked.first_bodies);
    EXPECT_EQ(mine, asked.second_bodies);
    EXPECT_EQ(b, mine[0]);
    ZY_free(asked.first_bodies);
    zy_tag_t out = NULL_TAG;
    d.first_bodies = nullptr;
    EXPECT_EQ(kNullPointer, ZY_MOTION_create_3D_contact(&d, &out));
}

TEST_F(MotionTest, Contact2DKeepsTheSolverType) {
    zy_tag_t a = line(0, 0, 0, 10, 0, 0), b = line(0, 1, 0, 10, 1, 0), c2 = line(10, 1, 0, 20, 5, 0);
    zy_tag_t firsts[1] = {a}, seconds[2] = {b, c2};
    ZY_MOTION_2D_contact_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_2D_contact_struct(&d));
    d.num_first_curves = 1, d.first_curves = firsts, d.num_second_curves = 2, d.second_curves = seconds;
    d.stiffness = 100, d.damping = 2;
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_2D_contact(&d, &c));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(c, &type, &subtype));
    EXPECT_EQ(150, type);
    ZY_MOTION_2D_contact_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_2D_contact(c, &asked));
    ASSERT_EQ(2, asked.num_second_curves);
    EXPECT_EQ(c2, asked.second_curves[1]);
    EXPECT_NEAR(2, asked.damping, 1e-12);
    ZY_free(asked.first_curves);
    ZY_free(asked.second_curves);
    // The second side's two lines joined into one spline on layer 258.
    zy_tag_t spline = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(scenario_, 9, &spline));
    ASSERT_NE(NULL_TAG, spline);
    ZY_OBJ_disp_props_t props;
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(spline, &props));
    EXPECT_EQ(258, props.layer);
    // Curves that do not join are no contact side.
    zy_tag_t apart[2] = {b, line(50, 50, 0, 60, 50, 0)};
    d.second_curves = apart;
    d.name[0] = 0;
    zy_tag_t none = NULL_TAG;
    EXPECT_EQ(3185932, ZY_MOTION_create_2D_contact(&d, &none));
    int dof = -1;
    EXPECT_EQ(0, ZY_MOTION_ask_solver_dof_count(&dof)) << "the solver type is the host's own again";
    EXPECT_EQ(0, dof);
}

// A side's curves are chained by the curve joiner: given in any order and
// either way round they make one spline of their total length; a branch or
// a gap is no side.
TEST_F(MotionTest, Contact2DSideJoinsItsCurvesInAnyOrder) {
    const double slant = std::sqrt(100.0 + 16.0);
    struct Row {
        const char* what;
        std::vector<std::array<double, 4>> lines;  // x0 y0 x1 y1
        int code;
        double length;
    };
    const Row rows[] = {
        {"middle given last", {{0, 1, 10, 1}, {20, 5, 30, 5}, {10, 1, 20, 5}}, 0, 20 + slant},
        {"reversed and out of order", {{30, 5, 20, 5}, {10, 1, 0, 1}, {10, 1, 20, 5}}, 0, 20 + slant},
        {"three meet at a point", {{0, 1, 10, 1}, {10, 1, 20, 5}, {10, 1, 10, 9}}, 3185932, 0},
        {"a gap", {{0, 1, 10, 1}, {11, 1, 20, 5}}, 3185932, 0},
    };
    auto splines = [&] {
        std::vector<zy_tag_t> out;
        zy_tag_t t = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(scenario_, 9, &t) == 0 && t != NULL_TAG) out.push_back(t);
        return out;
    };
    zy_tag_t first = line(0, 0, 0, 10, 0, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<zy_tag_t> seconds;
        for (const auto& l : r.lines) seconds.push_back(line(l[0], l[1], 0, l[2], l[3], 0));
        ZY_MOTION_2D_contact_data_t d;
        ASSERT_EQ(0, ZY_MOTION_init_2D_contact_struct(&d));
        d.num_first_curves = 1, d.first_curves = &first;
        d.num_second_curves = static_cast<int>(seconds.size()), d.second_curves = seconds.data();
        d.stiffness = 100;
        const std::vector<zy_tag_t> before = splines();
        zy_tag_t c = NULL_TAG;
        ASSERT_EQ(r.code, ZY_MOTION_create_2D_contact(&d, &c));
        std::vector<zy_tag_t> made;
        for (zy_tag_t t : splines())
            if (std::find(before.begin(), before.end(), t) == before.end()) made.push_back(t);
        if (r.code != 0) {
            EXPECT_EQ(NULL_TAG, c);
            EXPECT_TRUE(made.empty());
            continue;
        }
        ASSERT_EQ(1u, made.size());
        double length = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_length(made[0], 0, 1, ZY_CURVE_UNIT_PART, &length));
        EXPECT_NEAR(r.length, length, 1e-6);
    }
}

TEST_F(MotionTest, BushingsToGroundAndCylindricalPairs) {
    zy_tag_t a = link();
    ZY_MOTION_general_bushing_data_t g;
    ASSERT_EQ(0, ZY_MOTION_init_general_bushing_struct(&g));
    g.first_link = a, g.first_origin = point(0, 0, 0), g.first_direction = direction(0, 0, 1);
    g.second_origin = point(9, 9, 9);
    g.stiffness[1] = 50, g.torque_preload[2] = 4;
    zy_tag_t b = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_general_bushing(&g, &b));
    ZY_MOTION_general_bushing_data_t asked = g;
    ASSERT_EQ(0, ZY_MOTION_ask_general_bushing(b, &asked));
    EXPECT_EQ(g.second_origin, asked.second_origin) << "ground: the record's second side as passed";
    EXPECT_NEAR(50, asked.stiffness[1], 1e-9);
    EXPECT_NEAR(4, asked.torque_preload[2], 1e-9);
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_general_bushing(NULL_TAG, &asked));
    ZY_MOTION_cylindrical_bushing_data_t c;
    ASSERT_EQ(0, ZY_MOTION_init_cylindrical_bushing_struct(&c));
    c.first_link = a, c.first_origin = g.first_origin, c.first_direction = g.first_direction;
    c.radial_stiffness = 7, c.axial_stiffness = 8, c.tilting_damping = 9;
    zy_tag_t cb = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_cylindrical_bushing(&c, &cb));
    ZY_MOTION_cylindrical_bushing_data_t back{};
    ASSERT_EQ(0, ZY_MOTION_ask_cylindrical_bushing(cb, &back));
    EXPECT_NEAR(7, back.radial_stiffness, 1e-9);
    EXPECT_NEAR(8, back.axial_stiffness, 1e-9);
    EXPECT_NEAR(9, back.tilting_damping, 1e-9);
    EXPECT_NE(0, ZY_MOTION_ask_general_bushing(cb, &asked)) << "a cylindrical bushing is no general one";
    g.first_direction = NULL_TAG;
    EXPECT_EQ(kNullTag, ZY_MOTION_create_general_bushing(&g, &b));
}

// --- Forces and functions -------------------------------------------------------------------

TEST_F(MotionTest, ForcesTorquesAndVectorModes) {
    zy_tag_t a = link(), b = link();
    zy_tag_t j = joint(1, a, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    char line0[] = "10 * sin(2 * pi * time)";
    char* lines[1] = {line0};
    ZY_MOTION_function_data_t fd{const_cast<char*>("wave"), lines, 1};
    zy_tag_t fn = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_function(&fd, &fn));
    ZY_MOTION_scalar_force_torque_data_t s;
    ASSERT_EQ(0, ZY_MOTION_init_scalar_force_torque_struct(&s));
    s.first_link = a, s.second_link = b, s.first_point = point(0, 0, 0), s.second_point = point(1, 0, 0);
    zy_tag_t plain = NULL_TAG, driven = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_scalar_force(&s, &plain));
    s.name[0] = 0, s.force_function = fn;
    ASSERT_EQ(0, ZY_MOTION_create_scalar_force(&s, &driven));
    ZY_MOTION_scalar_force_torque_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_scalar_force(driven, &asked));
    EXPECT_EQ(fn, asked.force_function);
    ZY_MOTION_scalar_force_torque_data_t t;
    ASSERT_EQ(0, ZY_MOTION_init_scalar_force_torque_struct(&t));
    t.first_link = j;
    zy_tag_t torque = NULL_TAG;
    EXPECT_EQ(kNullTag, ZY_MOTION_create_scalar_torque(&t, &torque));
    t.torque_function = fn;
    ASSERT_EQ(0, ZY_MOTION_create_scalar_torque(&t, &torque));
    EXPECT_STREQ("T001", t.name);
    EXPECT_NE(0, ZY_MOTION_ask_scalar_force(torque, &asked)) << "a torque is no force";
    // Vector modes.
    ZY_MOTION_vector_force_torque_data_t v;
    ASSERT_EQ(0, ZY_MOTION_init_vector_force_torque_struct(&v));
    v.first_attachment = a, v.second_attachment = b;
    zy_tag_t vf = NULL_TAG;
    struct Mode {
        int mode;
        bool direction, magnitude, x;
        int want;
    } modes[] = {{2, true, true, true, kInvalid}, {1, false, true, false, kInvalid}, {1, true, false, false, kInvalid},
                 {0, false, false, false, kInvalid}, {0, false, false, true, 0}, {1, true, true, false, 0}};
    for (const Mode& m : modes) {
        v.definition_mode = m.mode;
        v.direction = m.direction ? direction(1, 0, 0) : NULL_TAG;
        v.magnitude_function = m.magnitude ? fn : NULL_TAG;
        v.x_function = m.x ? fn : NULL_TAG;
        v.name[0] = 0;
        EXPECT_EQ(m.want, ZY_MOTION_create_vector_force_torque(&v, &vf)) << "mode " << m.mode;
    }
    ZY_MOTION_vector_force_torque_data_t back{};
    ASSERT_EQ(0, ZY_MOTION_ask_vector_force_torque(vf, &back));
    EXPECT_EQ(1, back.definition_mode);
    EXPECT_EQ(0, back.vector_type);
    EXPECT_EQ(fn, back.magnitude_function);
}

TEST_F(MotionTest, FunctionSyntaxAndNames) {
    struct Case {
        std::vector<const char*> lines;
        bool ok;
    } table[] = {
        {{"STEP(time, 0, 0, 1, 90)"}, true},
        {{"HAVSIN(time, 0, 0, 1, 1) +", " SHF(time, 0, 1, 2*pi, 0, 0)"}, true},
        {{"DX(J001) + WM(A001, A002)"}, true},
        {{"abs(atan2(1, time))"}, true},
        {{"10 *"}, false},
        {{"sin(time"}, false},
        {{"velocity * 2"}, false},
        {{"STEP(time, 0, 1)"}, false},
        {{"DX(3)"}, false},
        {{"1 +", "2 $ 3"}, false},
    };
    for (const Case& c : table) {
        std::vector<char*> lines;
        for (const char* l : c.lines) lines.push_back(const_cast<char*>(l));
        int rc = ZY_MOTION_validate_function_syntax(lines.data(), static_cast<int>(lines.size()));
        EXPECT_EQ(c.ok, rc == 0) << c.lines[0];
    }
    // The log names the line and column of the error.
    char l0[] = "1 +", l1[] = "2 $ 3";
    char* two[2] = {l0, l1};
    HOST_TEST_capture_log(1);
    EXPECT_NE(0, ZY_MOTION_validate_function_syntax(two, 2));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("line 2, column 3")) << log;
    EXPECT_EQ(kNullPointer, ZY_MOTION_validate_function_syntax(nullptr, 1));
    EXPECT_EQ(kNullPointer, ZY_MOTION_validate_function_syntax(two, 0));
    // Names are unique; ask hands out copies.
    char body[] = "time";
    char* lines[1] = {body};
    ZY_MOTION_function_data_t fd{const_cast<char*>("f1"), lines, 1};
    zy_tag_t f = NULL_TAG, again = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_function(&fd, &f));
    EXPECT_EQ(kNullTag, ZY_MOTION_create_function(&fd, &again));
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_ask_function_tag_from_name("f1", &found));
    EXPECT_EQ(f, found);
    ZY_MOTION_function_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_function(f, &asked));
    EXPECT_STREQ("f1", asked.function_name);
    ASSERT_EQ(1, asked.num_lines);
    EXPECT_STREQ("time", asked.function_lines[0]);
    ZY_free(asked.function_name);
    ZY_free_string_array(asked.num_lines, asked.function_lines);
    int count = 0;
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_MOTION_find_all_functions(&count, &all));
    EXPECT_EQ(1, count);
    ZY_free(all);
    ASSERT_EQ(0, ZY_MOTION_delete_function(f));
    ASSERT_EQ(0, ZY_MOTION_find_all_functions(&count, &all));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, all);
}

// A flat sum is a chain whose every link is a level: 199 links validate,
// 200,000 are refused as a syntax error, not a stack overflow.
TEST_F(MotionTest, LongFlatFunctionsAreRefused) {
    for (int terms : {199, 200000}) {
        std::string f = "1";
        for (int i = 0; i < terms; ++i) f += "+1";
        char* lines[1] = {f.data()};
        EXPECT_EQ(terms < 200 ? 0 : 3185040, ZY_MOTION_validate_function_syntax(lines, 1)) << terms;
        ZY_MOTION_function_data_t fd{const_cast<char*>("long"), lines, 1};
        zy_tag_t fn = NULL_TAG;
        int rc = ZY_MOTION_create_function(&fd, &fn);
        if (terms < 200) {
            EXPECT_EQ(0, rc);
        } else {
            EXPECT_NE(0, rc);
            EXPECT_EQ(NULL_TAG, fn);
        }
    }
}

// A joint of no known type, or of a link to itself, holds nothing: 3530009,
// nothing made.
TEST_F(MotionTest, JointsOfNoTypeOrOfOneLinkAreRefused) {
    zy_tag_t a = link({block(0, 0, 0)}, "a"), b = link({block(200, 0, 0)}, "b");
    struct Case {
        int type;
        zy_tag_t second;
    } cases[] = {{0, NULL_TAG}, {-1, NULL_TAG}, {9, NULL_TAG}, {99, b}, {1, a}, {3, a}};
    for (const Case& c : cases) {
        ZY_MOTION_joint_data_t d;
        ASSERT_EQ(0, ZY_MOTION_init_joint_struct(&d));
        d.joint_type = c.type;
        d.first_link = a, d.second_link = c.second;
        d.first_origin = d.second_origin = point(0, 0, 0);
        d.first_direction = d.second_direction = direction(0, 0, 1);
        zy_tag_t j = NULL_TAG;
        EXPECT_EQ(3530009, ZY_MOTION_create_joint(&d, &j)) << c.type;
        EXPECT_EQ(NULL_TAG, j);
    }
    // Set again: the type may stay (0), never become unknown or one-sided.
    zy_tag_t j = joint(1, a, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    ZY_MOTION_joint_data_t d;
    ASSERT_EQ(0, ZY_MOTION_ask_joint(j, &d));
    d.joint_type = 99;
    EXPECT_EQ(3530009, ZY_MOTION_set_joint(j, &d));
    d.joint_type = 1, d.second_link = a;
    EXPECT_EQ(3530009, ZY_MOTION_set_joint(j, &d));
    ASSERT_EQ(0, ZY_MOTION_ask_joint(j, &d));
    EXPECT_EQ(1, d.joint_type);
    EXPECT_EQ(NULL_TAG, d.second_link);
}

// Numbers a mechanism's setters store are finite, below 1e100, and no
// stiffness, damping or force exponent is negative: 3530009 at the setter,
// and what was set before stands.
TEST_F(MotionTest, NonFiniteOrNegativeValuesAreRefusedAtTheSetter) {
    const double bad[] = {NAN, INFINITY, -INFINITY, 1e308};
    double g[3] = {0, -9806.65, 0};
    ASSERT_EQ(0, ZY_MOTION_set_gravitational_constants(g));
    for (double v : bad) {
        double gv[3] = {0, v, 0};
        EXPECT_EQ(3530009, ZY_MOTION_set_gravitational_constants(gv)) << v;
    }
    double back[3];
    ASSERT_EQ(0, ZY_MOTION_ask_gravitational_constants(back));
    EXPECT_EQ(-9806.65, back[1]);

    zy_tag_t a = link({block(0, 0, 0)}, "a");
    zy_tag_t j = joint(1, a, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    drive(j);
    for (double v : bad) {
        ZY_MOTION_joint_motion_input_data_t m;
        ASSERT_EQ(0, ZY_MOTION_init_joint_motion_input_struct(&m));
        m.motion_type = 2, m.velocity = v;
        EXPECT_EQ(3530009, ZY_MOTION_set_joint_motion_input(j, &m)) << v;
        ZY_MOTION_joint_limits_data_t l{v, 10};
        EXPECT_EQ(3530009, ZY_MOTION_set_joint_limits(j, &l)) << v;
    }
    ZY_MOTION_joint_motion_input_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_joint_motion_input(j, &asked));
    EXPECT_EQ(360, asked.velocity);

    for (double v : {double(NAN), double(INFINITY), -1.0, -1e308, 1e308}) {
        ZY_MOTION_spring_damper_data_t sd;
        ASSERT_EQ(0, ZY_MOTION_init_spring_damper_struct(&sd));
        sd.type = 3, sd.link_1 = a, sd.point_1 = point(0, 0, 0), sd.link_2 = NULL_TAG, sd.point_2 = point(0, 0, 100);
        sd.value_1 = v, sd.value_2 = 100;
        zy_tag_t spring = NULL_TAG;
        EXPECT_EQ(3530009, ZY_MOTION_create_spring(&sd, &spring)) << v;
        ZY_MOTION_general_bushing_data_t bu;
        ASSERT_EQ(0, ZY_MOTION_init_general_bushing_struct(&bu));
        bu.first_link = a, bu.first_origin = point(0, 0, 0), bu.first_direction = direction(0, 0, 1);
        bu.stiffness[1] = v;
        zy_tag_t bushing = NULL_TAG;
        EXPECT_EQ(3530009, ZY_MOTION_create_general_bushing(&bu, &bushing)) << v;
    }
    zy_tag_t plate = block(0, 0, -50), body = block(0, 0, 100);
    for (double exponent : {double(NAN), -3.0}) {
        ZY_MOTION_3D_contact_data_t c;
        ASSERT_EQ(0, ZY_MOTION_init_3D_contact_struct(&c));
        c.num_first_bodies = 1, c.first_bodies = &body, c.num_second_bodies = 1, c.second_bodies = &plate;
        c.stiffness = 100, c.force_exponent = exponent, c.penetration_depth = 0.01;
        zy_tag_t contact = NULL_TAG;
        EXPECT_EQ(3530009, ZY_MOTION_create_3D_contact(&c, &contact)) << exponent;
    }
}

TEST_F(MotionTest, DerivedFunctionTexts) {
    zy_tag_t l = link({}, "crank");
    char text[ZY_MOTION_FUNCTION_TEXT_SIZE] = "unchanged";
    struct Case {
        int first, second, option;
        const char* want;
    } table[] = {{1, 1, 0, "DX(crank)"},      {2, 4, 0, "VM(crank)"}, {5, 3, 1, "ABS(WZ(crank))"},
                 {4, 4, 0, "unchanged"},      {0, 1, 0, "unchanged"}, {1, 1, 7, "unchanged"}};
    for (const Case& c : table) {
        std::strcpy(text, "unchanged");
        ASSERT_EQ(0, ZY_MOTION_get_object_derived_function(l, c.first, c.second, c.option, text));
        EXPECT_STREQ(c.want, text);
    }
    EXPECT_EQ(kNullPointer, ZY_MOTION_get_object_derived_function(l, 1, 1, 0, nullptr));
}

// Values of functions at a time, the mechanism as it stands: the steps at
// their ends and between, the harmonic, radians, and the measures of a
// placed pair of markers, a rotated marker, a link's centre and a joint.
class MotionFunctionValueTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        crank_ = link({block(0, 0, 0)}, "crank");
        ZY_MOTION_link_mass_data_t m;
        ASSERT_EQ(0, ZY_MOTION_init_link_mass_struct(&m));
        ASSERT_EQ(0, ZY_MOTION_set_link_mass_properties(crank_, &m));  // centre (50, 10, 5)
        static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        static const double about_z[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};  // X along y
        marker("m1", point(1, 2, 3), identity);
        marker("m2", point(4, 6, 3), identity);
        marker("turned", point(0, 0, 0), about_z);
        zy_tag_t j = joint(1, crank_, NULL_TAG, point(7, 0, 0), direction(0, 0, 1));
        ZY_MOTION_joint_data_t asked{};
        ASSERT_EQ(0, ZY_MOTION_ask_joint(j, &asked));
        joint_name_ = asked.name;
        mech_ = KMC_get_current_mech_tag();
    }
    void marker(const char* name, zy_tag_t origin, const double axes[9]) {
        zy_tag_t mx = NULL_TAG;
        ASSERT_EQ(0, ZY_CSYS_create_matrix(axes, &mx));
        ZY_MOTION_marker_data_t d;
        ASSERT_EQ(0, ZY_MOTION_init_marker_struct(&d));
        std::strcpy(d.name, name);
        d.link = crank_, d.origin = origin, d.orientation = mx;
        zy_tag_t mk = NULL_TAG;
        ASSERT_EQ(0, ZY_MOTION_create_marker(&d, &mk));
    }
    int value(std::vector<std::string> lines, double time, double* v, std::string* message = nullptr) {
        for (std::string& l : lines) {
            for (size_t at; (at = l.find("JOINT")) != std::string::npos;) l.replace(at, 5, joint_name_);
        }
        std::string m;
        return KMC_evaluate_function_text(mech_, lines, time, v, message ? message : &m);
    }

    zy_tag_t crank_ = NULL_TAG;
    tag_t mech_ = 0;
    std::string joint_name_;
};

TEST_F(MotionFunctionValueTest, ValuesByHand) {
    const double pi = M_PI;
    struct Case {
        std::vector<std::string> lines;
        double time, want;
    } table[] = {
        // STEP: h0 up to x0, h1 from x1, the cubic between (midpoint halfway, a quarter 5/32 of the rise).
        {{"STEP(time, 1, 2, 3, 10)"}, 0, 2},
        {{"STEP(time, 1, 2, 3, 10)"}, 1, 2},
        {{"STEP(time, 1, 2, 3, 10)"}, 1.5, 2 + 8 * 5.0 / 32},
        {{"STEP(time, 1, 2, 3, 10)"}, 2, 6},
        {{"STEP(time, 1, 2, 3, 10)"}, 3, 10},
        {{"STEP(time, 1, 2, 3, 10)"}, 7, 10},
        {{"STEP(time, 0, 5, 1, -5)"}, 0.5, 0},
        // HAVSIN: (1 - cos(pi u)) / 2 of the rise.
        {{"HAVSIN(time, 0, 0, 2, 4)"}, -1, 0},
        {{"HAVSIN(time, 0, 0, 2, 4)"}, 0.5, 2 * (1 - std::cos(pi / 4))},
        {{"HAVSIN(time, 0, 0, 2, 4)"}, 1, 2},
        {{"HAVSIN(time, 0, 0, 2, 4)"}, 2, 4},
        // SHF: a sin(w (x - x0) - phi) + b.
        {{"SHF(time, 1, 2, pi, pi/2, 3)"}, 1.5, 3},
        {{"SHF(time, 1, 2, pi, pi/2, 3)"}, 2, 5},
        {{"SHF(time, 0, 1, 1, 0, 0)"}, 0.3, std::sin(0.3)},
        // Radians, pi, time, the other functions, lines joined.
        {{"sin(pi/2)"}, 0, 1},
        {{"cos(time)"}, pi, -1},
        {{"atan2(1, 1) + asin(1)"}, 0, pi / 4 + pi / 2},
        {{"log(exp(2)) + log10(1000)"}, 0, 5},
        {{"sqrt(16) + 2^3^2"}, 0, 516},
        {{"ABS(-3) + abs(time)"}, -2, 5},
        {{"min(time, 3) * max(time, 3)"}, 2, 6},
        {{"tanh(0) + cosh(0) + sinh(0)"}, 0, 1},
        {{"1 +", "time * 2"}, 3, 7},
        // Displacements of a placed pair, in part units, along absolute axes or a third marker's.
        {{"DM(m2, m1)"}, 0, 5},
        {{"DX(m2, m1)"}, 0, 3},
        {{"DY(m2, m1)"}, 0, 4},
        {{"DZ(m2, m1)"}, 0, 0},
        {{"DY(m1, m2)"}, 0, -4},
        {{"DX(m2)"}, 0, 4},
        {{"DM(m1)"}, 0, std::sqrt(14.0)},
        {{"DX(m2, m1, turned)"}, 0, 4},
        {{"DY(m2, m1, turned)"}, 0, -3},
        {{"DM(m2, m1, turned)"}, 0, 5},
        // A link's centre of mass and a joint's origin.
        {{"DX(crank) + DY(crank) + DZ(crank)"}, 0, 65},
        {{"DX(JOINT)"}, 0, 7},
        {{"DM(JOINT, crank)"}, 0, std::sqrt(43.0 * 43 + 100 + 25)},
        // Angles in radians, of one marker's axes in another's.
        {{"AZ(turned)"}, 0, pi / 2},
        {{"AZ(m1, turned)"}, 0, -pi / 2},
        {{"AX(turned) + AY(turned)"}, 0, 0},
        {{"AZ(m2, m1)"}, 0, 0},
        // At rest: velocities, accelerations and angular velocities are 0.
        {{"1 + VX(m1) + VM(m2, m1) + ACCM(m1) + WZ(turned) + WM(m1, m2)"}, 4, 1},
    };
    for (const Case& c : table) {
        double v = -999;
        std::string message;
        ASSERT_EQ(0, value(c.lines, c.time, &v, &message)) << c.lines[0] << ": " << message;
        EXPECT_NEAR(c.want, v, 1e-9) << c.lines[0] << " at " << c.time;
    }
}

TEST_F(MotionFunctionValueTest, ErrorsNameLineAndColumn) {
    struct Case {
        std::vector<std::string> lines;
        double time;
        int code;
        const char* where;
    } table[] = {
        {{"1 +", "sqrt(time - 5)"}, 0, KMC_ERR_function_evaluation, "line 2, column 1"},
        {{"time / (time - 1)"}, 1, KMC_ERR_function_evaluation, "line 1, column 6"},
        {{"2 * DX(m1, nowhere)"}, 0, KMC_ERR_function_evaluation, "line 1, column 12"},
        {{"DM(m1) +", "  STEP(time, 2, 0, 1, 1)"}, 0, KMC_ERR_function_evaluation, "line 2, column 3"},
        {{"HAVSIN(time, 1, 0, 1, 1)"}, 0, KMC_ERR_function_evaluation, "line 1, column 1"},
        {{"asin(time)"}, 2, KMC_ERR_function_evaluation, "line 1, column 1"},
        {{"log(time)"}, 0, KMC_ERR_function_evaluation, "line 1, column 1"},
        {{"exp(time)"}, 1000, KMC_ERR_function_evaluation, "line 1, column 1"},
        {{"(-8)^(1/3)"}, 0, KMC_ERR_function_evaluation, "line 1, column 5"},
        {{"pi *", " time"}, NAN, KMC_ERR_function_evaluation, "line 2, column 2"},
        {{"time"}, INFINITY, KMC_ERR_function_evaluation, "line 1, column 1"},
        {{"1 +", "2 $ 3"}, 0, KMC_ERR_function_syntax, "line 2, column 3"},
        {{"sin(time", ""}, 0, KMC_ERR_function_syntax, "line 2, column 1"},
    };
    for (const Case& c : table) {
        double v = -999;
        std::string message;
        EXPECT_EQ(c.code, value(c.lines, c.time, &v, &message)) << c.lines[0];
        EXPECT_NE(std::string::npos, message.find(c.where)) << c.lines[0] << ": " << message;
        EXPECT_EQ(-999, v) << "nothing written";
    }
    // A measure of an object without a place: a link without mass properties.
    link({}, "bare");
    std::string message;
    double v = 0;
    EXPECT_EQ(KMC_ERR_function_evaluation, value({"DX(bare)"}, 0, &v, &message));
    EXPECT_NE(std::string::npos, message.find("line 1, column 4")) << message;
}

TEST_F(MotionFunctionValueTest, AFunctionObjectAtATime) {
    char body[] = "STEP(time, 0, 0, 2, DM(m2, m1))";
    char* lines[1] = {body};
    ZY_MOTION_function_data_t fd{const_cast<char*>("lift"), lines, 1};
    zy_tag_t fn = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_function(&fd, &fn));
    double v = 0;
    std::string message;
    ASSERT_EQ(0, KMC_evaluate_function(fn, 1, &v, &message)) << message;
    EXPECT_NEAR(2.5, v, 1e-12);
    ASSERT_EQ(0, KMC_evaluate_function(fn, 9, &v, &message)) << message;
    EXPECT_NEAR(5, v, 1e-12);
    // Not a function, a deleted one, nowhere to put the value.
    EXPECT_EQ(KMC_ERR_null, KMC_evaluate_function(NULL_TAG, 0, &v, &message));
    EXPECT_EQ(KMC_ERR_null, KMC_evaluate_function(crank_, 0, &v, &message));
    EXPECT_EQ(KMC_ERR_null, KMC_evaluate_function(fn, 0, nullptr, &message));
    EXPECT_EQ(KMC_ERR_null, KMC_evaluate_function_text(crank_, {"1"}, 0, &v, &message));
    ASSERT_EQ(0, ZY_MOTION_delete_function(fn));
    EXPECT_EQ(KMC_ERR_null, KMC_evaluate_function(fn, 0, &v, &message));
}

// --- Springs and dampers -----------------------------------------------------------------

TEST_F(MotionTest, SpringAndDamperAttachments) {
    zy_tag_t a = link(), b = link();
    zy_tag_t j = joint(1, a, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    zy_tag_t not_joint = point(5, 5, 5);
    struct Case {
        const char* what;
        bool damper;
        int type;
        zy_tag_t joint, link_1;
        int want;
    } table[] = {
        {"type 1 without joint", false, 1, NULL_TAG, NULL_TAG, kNullTag},
        {"type 1 on a point", false, 1, not_joint, NULL_TAG, kInvalid},
        {"type 4 spring", false, 4, j, a, kInvalid},
        {"type 0 damper", true, 0, j, a, kInvalid},
        {"type 3 without link", true, 3, NULL_TAG, NULL_TAG, kNullTag},
        {"type 2 spring", false, 2, j, NULL_TAG, 0},
        {"type 1 damper", true, 1, j, NULL_TAG, 0},
    };
    for (const Case& c : table) {
        ZY_MOTION_spring_damper_data_t d;
        ASSERT_EQ(0, ZY_MOTION_init_spring_damper_struct(&d));
        d.type = c.type, d.joint = c.joint, d.link_1 = c.link_1;
        zy_tag_t out = 4;
        int rc = c.damper ? ZY_MOTION_create_damper(&d, &out) : ZY_MOTION_create_spring(&d, &out);
        EXPECT_EQ(c.want, rc) << c.what;
        if (c.want) { EXPECT_EQ(NULL_TAG, out) << c.what; }
    }
    // Type 3: a point made at the coordinates, a grounded second end.
    ZY_MOTION_spring_damper_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_spring_damper_struct(&d));
    d.type = 3, d.link_1 = a, d.coords_1[0] = 7, d.point_2 = point(0, 0, 9);
    d.value_1 = 40, d.value_2 = 120;
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_spring(&d, &s));
    EXPECT_STREQ("S002", d.name) << "after the type 2 spring of the table";
    ZY_MOTION_spring_damper_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_spring(s, &asked));
    EXPECT_EQ(3, asked.type);
    EXPECT_EQ(a, asked.link_1);
    EXPECT_EQ(NULL_TAG, asked.link_2);
    ASSERT_NE(NULL_TAG, asked.point_1);
    double p[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(asked.point_1, p));
    EXPECT_EQ(7.0, p[0]);
    EXPECT_NEAR(40, asked.value_1, 1e-9);
    EXPECT_NEAR(120, asked.value_2, 1e-9);
    EXPECT_EQ(kNullPointer, ZY_MOTION_ask_spring(s, nullptr));
    EXPECT_EQ(kNullTag, ZY_MOTION_ask_damper(s, nullptr)) << "the damper's ask answers a NULL record so";
    EXPECT_NE(0, ZY_MOTION_ask_damper(s, &asked)) << "a spring is no damper";
    // Set replaces the points of type 3 and the values, never the type or name.
    ZY_MOTION_spring_damper_data_t set = d;
    set.point_1 = NULL_TAG, set.coords_1[0] = -3, set.value_1 = 41;
    std::strcpy(set.name, "other");
    ASSERT_EQ(0, ZY_MOTION_set_spring(s, &set));
    ASSERT_EQ(0, ZY_MOTION_ask_spring(s, &asked));
    EXPECT_STREQ("S002", asked.name);
    EXPECT_NEAR(41, asked.value_1, 1e-9);
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(asked.point_1, p));
    EXPECT_EQ(-3.0, p[0]);
    (void)b;
}

// --- Attachments, listings and export ----------------------------------------------------

TEST_F(MotionTest, AttachmentsOfAKind) {
    zy_tag_t a = link(), b = link();
    zy_tag_t j1 = joint(1, a, b, point(0, 0, 0), direction(0, 0, 1));
    zy_tag_t j2 = joint(2, b, NULL_TAG, point(0, 0, 0), direction(1, 0, 0));
    ZY_MOTION_marker_data_t md;
    ASSERT_EQ(0, ZY_MOTION_init_marker_struct(&md));
    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &md.orientation));
    md.origin = point(0, 0, 0), md.link = a;
    zy_tag_t marker = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_marker(&md, &marker));
    int count = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_MOTION_ask_attachments_of_type(j1, 87, 0, &count, &list));
    ASSERT_EQ(2, count);
    EXPECT_EQ(a, list[0]);
    EXPECT_EQ(b, list[1]);
    ZY_free(list);
    EXPECT_EQ(kInvalid, ZY_MOTION_ask_attachments_of_type(j1, 97, 0, &count, &list)) << "markers of a joint";
    EXPECT_EQ(kInvalid, ZY_MOTION_ask_attachments_of_type(j1, 0, 0, &count, &list));
    ASSERT_EQ(0, ZY_MOTION_ask_attachments_of_type(marker, 85, 0, &count, &list));
    ASSERT_EQ(1, count);
    zy_tag_t mech = list[0];
    EXPECT_NE(NULL_TAG, mech) << "a marker's mechanism";
    ZY_free(list);
    ASSERT_EQ(0, ZY_MOTION_ask_attachments_of_type(mech, 86, 6, &count, &list));
    ASSERT_EQ(1, count) << "joints of a subtype";
    EXPECT_EQ(j2, list[0]);
    ZY_free(list);
    ASSERT_EQ(0, ZY_MOTION_ask_attachments_of_type(b, 86, 0, &count, &list));
    EXPECT_EQ(2, count);
    ZY_free(list);
}

TEST_F(MotionTest, ConnectionListingAndAnimation) {
    zy_tag_t a = link({block(0, 0, 0)}, "arm");
    joint(1, a, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    std::string file = path("connections.txt");
    ASSERT_EQ(0, ZY_MOTION_list_connections(file.c_str()));
    std::string text = read_file(file);
    EXPECT_NE(std::string::npos, text.find("J001 (revolute): arm - ground")) << text;
    EXPECT_EQ(kFileName, ZY_MOTION_list_connections(""));
    EXPECT_EQ(kNullPointer, ZY_MOTION_list_connections(nullptr));
    EXPECT_NE(0, ZY_MOTION_list_connections(path("no/such/folder/x.txt").c_str()));
    EXPECT_EQ(kFileName, ZY_MOTION_write_object_info(0, nullptr, ""));
    ASSERT_EQ(0, ZY_MOTION_export_to_lumenta("", 1));
    std::string anim = read_file(path("motion.anim"));
    EXPECT_NE(std::string::npos, anim.find("LINK arm BODIES 1")) << anim;
    std::ifstream brep(path("motion_arm_1.brep"));
    EXPECT_TRUE(brep.good());
    EXPECT_NE(0, ZY_MOTION_export_to_lumenta(path("no/such/folder/anim").c_str(), 0));
    EXPECT_EQ(kNullPointer, ZY_MOTION_export_to_lumenta(nullptr, 0));
    ASSERT_EQ(0, ZY_MOTION_terminate());
    bool on = true;
    ZY_MOTION_is_initialized(&on);
    EXPECT_FALSE(on);
}

// --- Saving, reopening and undo ----------------------------------------------------------

TEST_F(MotionTest, AMechanismOfEveryKindSavedAndReopened) {
    zy_tag_t body = block(0, 0, 0);
    zy_tag_t a = link({body}, "base"), b = link({}, "arm");
    ZY_MOTION_link_mass_data_t m;
    ASSERT_EQ(0, ZY_MOTION_init_link_mass_struct(&m));
    ASSERT_EQ(0, ZY_MOTION_set_link_mass_properties(a, &m));
    zy_tag_t z = direction(0, 0, 1);
    zy_tag_t j1 = joint(1, a, NULL_TAG, point(0, 0, 0), z);
    zy_tag_t j2 = joint(1, b, NULL_TAG, point(100, 0, 0), z);
    ZY_MOTION_joint_limits_data_t lim{10, -10};
    ASSERT_EQ(0, ZY_MOTION_set_joint_limits(j1, &lim));
    ZY_MOTION_joint_coupler_data_t c;
    ASSERT_EQ(0, ZY_MOTION_init_joint_coupler_struct(&c));
    c.coupler_type = 2, c.first_joint = j1, c.second_joint = j2, c.ratio = 3;
    zy_tag_t gear = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_joint_coupler(&c, &gear));
    zy_tag_t face = first_face(body);
    ZY_MOTION_point_on_surface_data_t ps;
    ASSERT_EQ(0, ZY_MOTION_init_point_on_surface_constraint(&ps));
    ps.point = point(1, 1, 10), ps.surface = face;
    zy_tag_t pos = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_point_on_surface_constraint(&ps, &pos));
    char l0[] = "STEP(time, 0, 0, 1, 5)";
    char* lines[1] = {l0};
    ZY_MOTION_function_data_t fd{const_cast<char*>("ramp"), lines, 1};
    zy_tag_t fn = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_function(&fd, &fn));
    ZY_MOTION_spring_damper_data_t sd;
    ASSERT_EQ(0, ZY_MOTION_init_spring_damper_struct(&sd));
    sd.type = 1, sd.joint = j1, sd.value_5 = 0.25;
    zy_tag_t damper = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_damper(&sd, &damper));
    ZY_MOTION_general_bushing_data_t bu;
    ASSERT_EQ(0, ZY_MOTION_init_general_bushing_struct(&bu));
    bu.first_link = b, bu.first_origin = point(100, 0, 0), bu.first_direction = z, bu.damping[0] = 6;
    zy_tag_t bush = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_general_bushing(&bu, &bush));
    int g_before = 0, s_before = 0;
    std::tie(g_before, s_before) = counts();

    zy_tag_t part = NULL_TAG;
    ASSERT_NO_FATAL_FAILURE(save_and_reopen(&part));
    EXPECT_EQ(std::make_pair(g_before, s_before), counts());
    zy_tag_t m2 = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_ask_function_tag_from_name("ramp", &m2));
    ASSERT_NE(NULL_TAG, m2);
    ZY_MOTION_function_data_t fback{};
    ASSERT_EQ(0, ZY_MOTION_ask_function(m2, &fback));
    EXPECT_STREQ("STEP(time, 0, 0, 1, 5)", fback.function_lines[0]);
    ZY_free(fback.function_name);
    ZY_free_string_array(fback.num_lines, fback.function_lines);
    // Every object found again by kind, its fields as they were.
    zy_tag_t mech = NULL_TAG;
    zy_tag_t any_link = NULL_TAG;
    zy_tag_t obj = NULL_TAG;
    int type = 0, subtype = 0;
    std::vector<zy_tag_t> links, joints, couplers, surfaces, dampers, bushings;
    for (obj = ZY_OBJ_cycle_all(part, NULL_TAG); obj != NULL_TAG; obj = ZY_OBJ_cycle_all(part, obj)) {
        if (ZY_OBJ_ask_type_and_subtype(obj, &type, &subtype) != 0) continue;
        if (type == 85) mech = obj;
        if (type == 87) links.push_back(obj);
        if (type == 86 && (subtype == 4)) joints.push_back(obj);
        if (type == 86 && subtype == 17) couplers.push_back(obj);
        if (type == 86 && subtype == 27) surfaces.push_back(obj);
        if (type == 98) dampers.push_back(obj);
        if (type == 145) bushings.push_back(obj);
    }
    ASSERT_NE(NULL_TAG, mech);
    ASSERT_EQ(2u, links.size());
    ASSERT_EQ(2u, joints.size());
    ASSERT_EQ(1u, couplers.size());
    ASSERT_EQ(1u, surfaces.size());
    ASSERT_EQ(1u, dampers.size());
    ASSERT_EQ(1u, bushings.size());
    any_link = links[0];
    ZY_MOTION_link_data_t ld;
    ASSERT_EQ(0, ZY_MOTION_ask_link(any_link, &ld));
    EXPECT_STREQ("base", ld.name);
    ASSERT_EQ(1, ld.num_geometry);
    int gt = 0, gs = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(ld.geometry[0], &gt, &gs));
    EXPECT_EQ(70, gt) << "the body again";
    ZY_free(ld.geometry);
    ZY_MOTION_link_mass_data_t mass;
    ASSERT_EQ(0, ZY_MOTION_ask_link_mass_properties(any_link, &mass));
    EXPECT_NEAR(kDensity * 2e-5, mass.mass, 1e-12);
    ZY_MOTION_joint_limits_data_t lback{};
    ASSERT_EQ(0, ZY_MOTION_ask_joint_limits(joints[0], &lback));
    EXPECT_NEAR(10, lback.first_limit, 1e-9);
    ZY_MOTION_joint_coupler_data_t cback{};
    ASSERT_EQ(0, ZY_MOTION_ask_joint_coupler(couplers[0], &cback));
    EXPECT_NEAR(3, cback.ratio, 1e-12);
    EXPECT_EQ(joints[0], cback.first_joint);
    ZY_MOTION_point_on_surface_data_t psback{};
    ASSERT_EQ(0, ZY_MOTION_ask_point_on_surface_constraint(surfaces[0], &psback));
    ASSERT_NE(NULL_TAG, psback.surface) << "the face found again by its name";
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(psback.surface, &gt, &gs));
    EXPECT_EQ(70, gt);
    EXPECT_EQ(2, gs);
    ZY_MOTION_spring_damper_data_t sdback{};
    ASSERT_EQ(0, ZY_MOTION_ask_damper(dampers[0], &sdback));
    EXPECT_NEAR(0.25, sdback.value_5, 1e-12);
    EXPECT_EQ(joints[0], sdback.joint);
    ZY_MOTION_general_bushing_data_t bback{};
    ASSERT_EQ(0, ZY_MOTION_ask_general_bushing(bushings[0], &bback));
    EXPECT_NEAR(6, bback.damping[0], 1e-9);
}

TEST_F(MotionTest, AnUndoMarkTakesCreationsBack) {
    zy_tag_t a = link({}, "kept");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    zy_tag_t b = link({}, "gone");
    zy_tag_t j = joint(1, b, NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    ZY_MOTION_link_data_t rename{};
    std::strcpy(rename.name, "renamed");
    ASSERT_EQ(0, ZY_MOTION_set_link(a, &rename));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ZY_MOTION_link_data_t asked;
    ASSERT_EQ(0, ZY_MOTION_ask_link(a, &asked));
    EXPECT_STREQ("kept", asked.name);
    EXPECT_NE(0, ZY_MOTION_ask_link(b, &asked));
    ZY_MOTION_joint_data_t jd;
    EXPECT_NE(0, ZY_MOTION_ask_joint(j, &jd));
    EXPECT_EQ(std::make_pair(6, 6), counts());
}


// --- Mating conditions ------------------------------------------------------------------

// An assembly "top.prt" of a base and a block seated on it by a mate and two
// aligns, saved; its scenario "motion" the work part.
class MotionMatingTest : public PartDirTest {
protected:
    void TearDown() override {
        ZY_MOTION_terminate();
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    zy_tag_t block_part(const char* file, const char* l, const char* w, const char* h) {
        zy_tag_t part = NULL_TAG, f = NULL_TAG, b = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path(file).c_str(), ZY_PART_METRIC, &part));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>(l), const_cast<char*>(w), const_cast<char*>(h)};
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        EXPECT_EQ(0, ZY_PART_save());
        return b;
    }
    zy_tag_t face_facing(zy_tag_t body, double x, double y, double z) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_body_faces(body, &l));
        int n = 0;
        ZY_MODL_ask_list_count(l, &n);
        zy_tag_t found = NULL_TAG;
        for (int i = 0; i < n; ++i) {
            zy_tag_t f = NULL_TAG;
            ZY_MODL_ask_list_item(l, i, &f);
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r = 0, rd = 0;
            ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm);
            if (std::fabs(d[0] * norm - x) + std::fabs(d[1] * norm - y) + std::fabs(d[2] * norm - z) < 1e-9) found = f;
        }
        ZY_MODL_delete_list(&l);
        return found;
    }
    void SetUp() override {
        PartDirTest::SetUp();
        zy_tag_t base_body = block_part("base.prt", "100", "100", "10");
        zy_tag_t blk_body = block_part("blk.prt", "20", "20", "20");
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        const double straight[6] = {1, 0, 0, 0, 1, 0};
        zy_tag_t base = NULL_TAG, blk = NULL_TAG;
        ZY_PART_load_status_s ls;
        const double o1[3] = {0, 0, 0}, o2[3] = {50, 60, 30};
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path("base.prt").c_str(), "", "BASE", o1, straight, 1, &base, &ls));
        ZY_PART_free_load_status(&ls);
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path("blk.prt").c_str(), "", "BLK", o2, straight, 1, &blk, &ls));
        ZY_PART_free_load_status(&ls);
        const zy_tag_t base_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), base);
        auto mc = std::make_unique<ZY_ASSEM_mating_condition_t>();
        std::memset(mc.get(), 0, sizeof *mc);
        ASSERT_EQ(0, ZY_ASSEM_init_mc(mc.get()));
        mc->component = blk;
        const double dirs[3][2][3] = {{{0, 0, -1}, {0, 0, 1}}, {{-1, 0, 0}, {-1, 0, 0}}, {{0, -1, 0}, {0, -1, 0}}};
        const int types[3] = {ZY_ASSEM_MC_MATE, ZY_ASSEM_MC_ALIGN, ZY_ASSEM_MC_ALIGN};
        for (int i = 0; i < 3; ++i) {
            ZY_ASSEM_mating_constraint_t& c = mc->constraints[mc->num_constraints++];
            c.type = static_cast<uint8_t>(types[i]);
            c.tag_a = face_facing(blk_body, dirs[i][0][0], dirs[i][0][1], dirs[i][0][2]);
            c.from_type = ZY_ASSEM_MC_GEOM_PLANE;
            c.tag_b = face_facing(base_body, dirs[i][1][0], dirs[i][1][1], dirs[i][1][2]);
            c.to_part_occ = base_occ;
            c.to_type = ZY_ASSEM_MC_GEOM_PLANE;
        }
        ZY_ASSEM_mc_structure_state_t state;
        int status = 0;
        ASSERT_EQ(0, ZY_ASSEM_apply_mc_data(mc.get(), &state, &status));
        ASSERT_EQ(0, ZY_PART_save());
        zy_tag_t scenario = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_scenario_kz("motion", &scenario));
    }
    zy_tag_t top_ = NULL_TAG;
};

TEST_F(MotionMatingTest, ConditionsConvertOnce) {
    HOST_TEST_capture_log(1);
    ASSERT_EQ(0, ZY_MOTION_initialize());
    ASSERT_EQ(0, ZY_MOTION_terminate());
    ASSERT_EQ(0, ZY_MOTION_initialize());
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    const std::string line = "ZY_MOTION_initialize: Assembly mating conditions were converted in Motion scenario part.";
    size_t first = log.find(line);
    ASSERT_NE(std::string::npos, first) << log;
    EXPECT_EQ(std::string::npos, log.find(line, first + 1)) << "once";
    // Two links, the base grounded, one fixed joint between them.
    std::string file = path("connections.txt");
    ASSERT_EQ(0, ZY_MOTION_list_connections(file.c_str()));
    std::string text = read_file(file);
    EXPECT_NE(std::string::npos, text.find("(fixed): BLK - BASE")) << text;
    int g = -1;
    ASSERT_EQ(0, ZY_MOTION_ask_gruebler_count(&g));
    EXPECT_EQ(0, g) << "the block, fixed to the grounded base";
}

TEST_F(MotionMatingTest, AMasterWithAMechanismFails) {
    // The master's own mechanism: made while the assembly is the work part.
    ASSERT_EQ(0, ZY_SF_close_scenario());
    KMC_create_mech(top_);
    ASSERT_EQ(0, ZY_SF_open_scenario("motion", top_));
    EXPECT_EQ(3000004, ZY_MOTION_initialize());
    int g = 0;
    EXPECT_EQ(3000004, ZY_MOTION_ask_gruebler_count(&g));
}
}  // namespace

}  // namespace zyt_motion_test
