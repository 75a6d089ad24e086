// Solving mechanisms at the previous interface level: a driven slider-crank
// follows its closed form with either solver type, before and after the
// part is saved and reopened, and articulation started before a solve
// leaves no trace in the solve.
#define ZY_MOTION_PREVIOUS_LEVEL
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/motion/motion.h"
#include "motion_fixture.h"
#include "zy_motion.h"
#include "zy_obj.h"

namespace zyt_motion_solve_prev_test {

namespace {

class MotionSolvePrevTest : public MotionPartTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        ZY_MOTION_terminate_articulation();
        KMC_set_motion_solver_type(0);
        MotionPartTest::TearDown();
    }
    // A slider-crank: crank r = 100 driven at 90 deg/s about the origin,
    // rod l = 300, the slider along X; the slider's joint.
    zy_tag_t slider_crank() {
        zy_tag_t crank = link({}, "crank"), rod = link({}, "rod"), slider = link({}, "slider");
        zy_tag_t z = direction(0, 0, 1), x = direction(1, 0, 0);
        zy_tag_t driven = joint(1, crank, NULL_TAG, point(0, 0, 0), z);
        ZY_MOTION_joint_motion_input_data_t m;
        EXPECT_EQ(0, ZY_MOTION_init_joint_motion_input_struct(&m));
        m.motion_type = 2;
        m.velocity = 90;
        EXPECT_EQ(0, ZY_MOTION_set_joint_motion_input(driven, &m));
        joint(1, rod, crank, point(100, 0, 0), z);
        joint(1, slider, rod, point(400, 0, 0), z);
        return joint(2, slider, NULL_TAG, point(400, 0, 0), x);
    }
    // The slider's displacements at 36 steps over 4 s follow the closed
    // form.
    void expect_closed_form(zy_tag_t slide) {
        int count = 0;
        double* d = nullptr;
        ASSERT_EQ(0, ZY_MOTION_ask_trans_displacement_results(slide, 1, 0, &count, &d));
        std::vector<double> got(d, d + count);
        ZY_free(d);
        ASSERT_EQ(37u, got.size());
        const double r = 100, l = 300, w = M_PI / 2;
        for (size_t i = 0; i < got.size(); ++i) {
            const double th = w * 4.0 * static_cast<double>(i) / 36, s = std::sin(th);
            EXPECT_NEAR(r * std::cos(th) + std::sqrt(l * l - r * r * s * s), r + l + got[i], 1e-8) << i;
        }
    }
};

}  // namespace

TEST_P(MotionSolvePrevTest, SliderCrankFollowsItsClosedFormBeforeAndAfterReopen) {
    ASSERT_EQ(0, ZY_MOTION_initialize());
    KMC_set_motion_solver_type(GetParam());
    zy_tag_t slide = slider_crank();
    int steps = 36;
    ASSERT_EQ(0, ZY_MOTION_solve_model(4, &steps));
    EXPECT_EQ(36, steps);
    ASSERT_NO_FATAL_FAILURE(expect_closed_form(slide));
    // Articulation started, then a solve: the solve ends it first.
    ASSERT_EQ(0, ZY_MOTION_init_articulation());
    ASSERT_EQ(0, ZY_MOTION_solve_model(4, &steps));
    ASSERT_NO_FATAL_FAILURE(expect_closed_form(slide));
    ASSERT_EQ(0, ZY_MOTION_terminate_articulation());
    ASSERT_NO_FATAL_FAILURE(save_and_reopen());
    ASSERT_EQ(0, ZY_MOTION_initialize());
    KMC_set_motion_solver_type(GetParam());
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name("J004", &slide));
    ASSERT_NE(NULL_TAG, slide);
    ASSERT_EQ(0, ZY_MOTION_solve_model(4, &steps));
    ASSERT_NO_FATAL_FAILURE(expect_closed_form(slide));
}

INSTANTIATE_TEST_SUITE_P(SolverTypes, MotionSolvePrevTest, ::testing::Values(0, 1));

}  // namespace zyt_motion_solve_prev_test

namespace zyt_motion_solve_prev_test {

// The numbers of a motion input are asked back as they were given (to the
// last bit where the unit's factor allows it).
TEST_F(MotionSolvePrevTest, MotionInputNumbersAreAskedBackAsGiven) {
    ASSERT_EQ(0, ZY_MOTION_initialize());
    zy_tag_t turn = joint(1, link({}, "crank"), NULL_TAG, point(0, 0, 0), direction(0, 0, 1));
    zy_tag_t slide = joint(2, link({}, "slider"), NULL_TAG, point(0, 0, 0), direction(1, 0, 0));
    for (zy_tag_t j : {turn, slide})
        for (double v : {90.0, 0.1, 33.3, 1e-7, -271.35, 7e5, 1.0 / 3}) {
            ZY_MOTION_joint_motion_input_data_t m;
            ASSERT_EQ(0, ZY_MOTION_init_joint_motion_input_struct(&m));
            m.motion_type = 2, m.velocity = v, m.displacement = -v, m.acceleration = v / 7;
            ASSERT_EQ(0, ZY_MOTION_set_joint_motion_input(j, &m));
            ZY_MOTION_joint_motion_input_data_t asked{};
            ASSERT_EQ(0, ZY_MOTION_ask_joint_motion_input(j, &asked));
            EXPECT_DOUBLE_EQ(v, asked.velocity) << v;
            EXPECT_DOUBLE_EQ(-v, asked.displacement) << v;
            EXPECT_DOUBLE_EQ(v / 7, asked.acceleration) << v;
        }
}

}  // namespace zyt_motion_solve_prev_test
