// Mechanisms at the previous interface level: the spring and damper record
// without value_5, 3D contact numbers passed as text of a 133-character
// field, one curve of a point-curve constraint, and 2D contact curves that
// join their links.
#define ZY_MOTION_PREVIOUS_LEVEL
#include <gtest/gtest.h>

#include <cstring>

#include "host/part/part.h"
#include "host/sf/scenario.h"
#include "host/so/so.h"
#include "part_fixture.h"
#include "zy_attr.h"
#include "zy_curve.h"
#include "zy_motion.h"
#include "zy_part.h"

namespace zyt_motion_levels_test {

namespace {

class MotionPreviousTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        zy_tag_t master = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_METRIC, &master));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, KMC_file_new_sim_part(master, "motion", true, nullptr));
    }
    void TearDown() override {
        ZY_MOTION_terminate();
        PartDirTest::TearDown();
    }
    zy_tag_t link(std::vector<zy_tag_t> geometry = {}) {
        ZY_MOTION_link_data_t d{};
        d.num_geometry = static_cast<int>(geometry.size());
        d.geometry = geometry.data();
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_MOTION_create_link(&d, &l));
        return l;
    }
    zy_tag_t line(double y) {
        ZY_CURVE_line_t l = {{0, y, 0}, {10, y, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
};

}  // namespace

TEST_F(MotionPreviousTest, StepsOutsideTheFramesFailEvenWithoutLinks) {
    ASSERT_EQ(0, ZY_MOTION_initialize());
    double a[3] = {0, 0, 0}, b[3] = {3, 4, 0};
    zy_tag_t p = NULL_TAG, q = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(a, &p));
    ASSERT_EQ(0, ZY_CURVE_create_point(b, &q));
    ZY_MOTION_measurement_data_t m{1, p, q};
    zy_tag_t dist = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_measurement(&m, &dist));
    double value = 0;
    EXPECT_EQ(3185807, ZY_MOTION_measure(dist, 0, &value)) << "no frames yet";
    link();
    int steps = 2;
    ASSERT_EQ(0, ZY_MOTION_solve_model(1.0, &steps));
    ASSERT_EQ(0, ZY_MOTION_measure(dist, 2, &value));
    EXPECT_DOUBLE_EQ(5, value);
    EXPECT_EQ(3185807, ZY_MOTION_measure(dist, 3, &value));
    ZY_MOTION_stl_parameters_data_t stl;
    ASSERT_EQ(0, ZY_MOTION_init_stl_parameters_struct(&stl));
    EXPECT_EQ(2.0, stl.stl_value_2);
}

TEST_F(MotionPreviousTest, DamperCoefficientIsValue4) {
    zy_tag_t a = link();
    double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(o, &p));
    ZY_MOTION_joint_data_t j{};
    j.joint_type = 1, j.first_link = a, j.first_origin = p;
    j.first_direction = DIRR_create_doubles(CONTEXT_ask_work_part(), 1, o, z);
    zy_tag_t joint = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_joint(&j, &joint));
    ZY_MOTION_spring_damper_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_spring_damper_struct(&d));
    d.type = 1, d.joint = joint, d.value_4 = 0.75;
    zy_tag_t damper = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_damper(&d, &damper));
    ZY_MOTION_spring_damper_data_t asked;
    std::memset(&asked, 0, sizeof asked);
    ASSERT_EQ(0, ZY_MOTION_ask_damper(damper, &asked));
    EXPECT_EQ(0.75, asked.value_4);
    EXPECT_EQ(joint, asked.joint);
    EXPECT_STREQ("D001", asked.name);
}

TEST_F(MotionPreviousTest, ContactNumbersPassAsFieldText) {
    zy_tag_t a = link(), b = link();
    ZY_MOTION_3D_contact_data_t d;
    ASSERT_EQ(0, ZY_MOTION_init_3D_contact_struct(&d));
    d.num_first_bodies = d.num_second_bodies = 1;
    d.first_bodies = &a, d.second_bodies = &b;
    d.stiffness = 1.23456789;
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_3D_contact(&d, &c));
    ZY_MOTION_3D_contact_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_3D_contact(c, &asked));
    EXPECT_EQ(1.234568, asked.stiffness) << "six decimals, as \"%f\" writes it";
    ZY_free(asked.first_bodies);
    ZY_free(asked.second_bodies);
    // A number whose text overruns the field is refused, nothing made.
    d.name[0] = 0;
    d.damping = 1e200;
    zy_tag_t kept = 8;
    EXPECT_EQ(3530009, ZY_MOTION_create_3D_contact(&d, &kept));
    EXPECT_EQ(8u, kept);
    EXPECT_EQ(3530009, ZY_MOTION_set_3D_contact(c, &d));
}

// This level's host trace takes the option but no step: each copy answers
// the option it was traced with and carries no step.
TEST_F(MotionPreviousTest, CopiesAnswerTheirOptionAndNoStep) {
    ASSERT_EQ(0, ZY_MOTION_initialize());
    double a[3] = {3, 4, 0};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(a, &p));
    link({p, line(2)});
    int steps = 2;
    ASSERT_EQ(0, ZY_MOTION_solve_model(1.0, &steps));
    ZY_MOTION_trace_data_t t{p, 6};
    zy_tag_t trace = NULL_TAG, copy = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_trace(&t, &trace));
    std::vector<zy_tag_t> copies;
    ASSERT_EQ(0, ZY_MOTION_trace(trace, 1, &copy));
    copies.push_back(copy);
    std::vector<int> options = {6};
    for (int option : {3, 11}) {
        int count = 0;
        zy_tag_t* model = nullptr;
        ASSERT_EQ(0, ZY_MOTION_trace_model(2, option, &count, &model));
        ASSERT_EQ(2, count);
        copies.insert(copies.end(), model, model + count);
        options.insert(options.end(), size_t(count), option);
        ZY_free(model);
    }
    for (size_t i = 0; i < copies.size(); ++i) {
        ZY_ATTR_value_t v{};
        ASSERT_EQ(0, ZY_ATTR_read_value(copies[i], "TRACE_OPTION", ZY_ATTR_integer, &v));
        EXPECT_EQ(ZY_ATTR_integer, v.type) << i;
        EXPECT_EQ(options[i], v.value.integer) << i;
        ASSERT_EQ(0, ZY_ATTR_read_value(copies[i], "TRACE_STEP", ZY_ATTR_any, &v));
        EXPECT_EQ(0, v.type) << i;
    }
    int count = 0;
    zy_tag_t* none = nullptr;
    EXPECT_EQ(3185807, ZY_MOTION_trace_model(3, 3, &count, &none));
    EXPECT_EQ(nullptr, none);
}

TEST_F(MotionPreviousTest, OneCurveAndCurvesIntoLinks) {
    zy_tag_t l1 = line(0), l2 = line(1), l3 = line(5);
    zy_tag_t curves[2] = {l1, l2};
    double o[3] = {0, 0, 0};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(o, &p));
    ZY_MOTION_pt_crv_data_t pc{};
    pc.num_curves = 2, pc.curves = curves, pc.point = p;
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_pt_crv_constraint(&pc, &c));
    ZY_MOTION_pt_crv_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_pt_crv_constraint(c, &asked));
    EXPECT_EQ(1, asked.num_curves);
    ZY_free(asked.curves);
    // The 2D contact puts each side's curve into its link.
    zy_tag_t owner = link({l2});
    ZY_MOTION_2D_contact_data_t d{};
    d.num_first_curves = 1, d.first_curves = &l2, d.num_second_curves = 1, d.second_curves = &l3;
    zy_tag_t contact = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_2D_contact(&d, &contact));
    ZY_MOTION_link_data_t ld{};
    ASSERT_EQ(0, ZY_MOTION_ask_link(owner, &ld));
    EXPECT_EQ(1, ld.num_geometry) << "already there";
    ZY_free(ld.geometry);
}

}  // namespace zyt_motion_levels_test
