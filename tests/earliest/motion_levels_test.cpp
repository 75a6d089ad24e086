// Mechanisms at the earliest interface level: no implicit opening, 1 for a
// missing pointer or tag, the shorter spring and damper record, and the
// families that level lacks.
#define ZY_MOTION_EARLIEST_LEVEL
#include <gtest/gtest.h>

#include "host/part/part_kind.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_motion.h"
#include "zy_part.h"

namespace zyt_motion_levels_test {

namespace {

class MotionEarliestTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_METRIC, &master_));
        ASSERT_EQ(0, ZY_PART_save());
    }
    void TearDown() override {
        ZY_MOTION_terminate();
        PartDirTest::TearDown();
    }
    // The level's simulation check: a FEM part is loaded (and the work part).
    void fem_part() {
        zy_tag_t fem = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("model_fem1.prt").c_str(), ZY_PART_METRIC, &fem));
        AP_set_type(fem, AP_TYPE_fem);
    }
    zy_tag_t master_ = NULL_TAG;
};

}  // namespace

TEST_F(MotionEarliestTest, AbsentFamilies) {
    const char* absent[] = {"ZY_MOTION_init_point_on_surface_constraint", "ZY_MOTION_create_point_on_surface_constraint",
                            "ZY_MOTION_ask_point_on_surface_constraint", "ZY_MOTION_set_point_on_surface_constraint",
                            "ZY_MOTION_init_function_struct", "ZY_MOTION_create_function", "ZY_MOTION_ask_function",
                            "ZY_MOTION_set_function", "ZY_MOTION_delete_function", "ZY_MOTION_find_all_functions",
                            "ZY_MOTION_ask_function_tag_from_name", "ZY_MOTION_validate_function_syntax",
                            "ZY_MOTION_get_object_derived_function", "ZY_MOTION_list_connections",
                            "ZY_MOTION_write_object_info", "ZY_MOTION_ask_attachments_of_type"};
    for (const char* name : absent) EXPECT_FALSE(level_exports(name)) << name;
    EXPECT_TRUE(level_exports("ZY_MOTION_create_spring"));
    EXPECT_TRUE(level_exports("ZY_MOTION_ask_gruebler_count"));
}

TEST_F(MotionEarliestTest, NoImplicitOpeningAndOneForMissingArguments) {
    // On a design part the records are still filled: nothing opens the module.
    ZY_MOTION_link_data_t d;
    EXPECT_EQ(0, ZY_MOTION_init_link_struct(&d));
    EXPECT_EQ(3185008, ZY_MOTION_initialize());
    fem_part();
    ASSERT_EQ(0, ZY_MOTION_initialize());
    zy_tag_t out = NULL_TAG;
    EXPECT_EQ(1, ZY_MOTION_create_link(nullptr, &out));
    EXPECT_EQ(1, ZY_MOTION_ask_link(NULL_TAG, &d));
    EXPECT_EQ(1, ZY_MOTION_remove_joint_limits(NULL_TAG));
    int g = 0;
    EXPECT_EQ(1, ZY_MOTION_ask_gruebler_count(nullptr));
    ASSERT_EQ(0, ZY_MOTION_ask_gruebler_count(&g));
    EXPECT_EQ(0, g);
}

TEST_F(MotionEarliestTest, SolvingFilesAndPackagingOfTheLevel) {
    const char* absent[] = {"ZY_MOTION_set_gravitational_constants", "ZY_MOTION_ask_angular_units",
                            "ZY_MOTION_set_3D_contact_method", "ZY_MOTION_ask_icon_scale_factor",
                            "ZY_MOTION_init_stl_parameters_struct", "ZY_MOTION_export_adams_anl_file",
                            "ZY_MOTION_review_adams_res_file"};
    for (const char* name : absent) EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_MOTION_solve_model", "ZY_MOTION_export_adams_res_file", "ZY_MOTION_create_trace",
                             "ZY_MOTION_measure", "ZY_MOTION_ask_torque_results"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(MotionEarliestTest, SolvingAndPackagingFailuresAreTheLevelsHostCodes) {
    fem_part();
    ASSERT_EQ(0, ZY_MOTION_initialize());
    ZY_MOTION_solver_parameters_data_t p{};
    ASSERT_EQ(0, ZY_MOTION_init_solver_parameters_struct(&p));
    EXPECT_EQ(0.1, p.real_value_1);
    EXPECT_EQ(0.001, p.real_value_2);
    EXPECT_EQ(50, p.int_value_3);
    EXPECT_EQ(1, p.export_mass);
    EXPECT_EQ(3185007, ZY_MOTION_init_solver_parameters_struct(nullptr));
    int n = 0;
    EXPECT_EQ(3185811, ZY_MOTION_step_articulation(1, &n));
    EXPECT_EQ(3185007, ZY_MOTION_solve_model(1.0, nullptr));
    EXPECT_EQ(3185809, ZY_MOTION_solve_model(0.0, &n));
    double v = 0;
    EXPECT_EQ(3185006, ZY_MOTION_ask_artic_step_size(NULL_TAG, &v));
    ZY_MOTION_measurement_data_t m{0, NULL_TAG, NULL_TAG};
    zy_tag_t out = NULL_TAG;
    EXPECT_EQ(3185501, ZY_MOTION_create_measurement(&m, &out));
    ZY_MOTION_trace_data_t t{};
    EXPECT_EQ(3185006, ZY_MOTION_ask_trace(NULL_TAG, &t));
    EXPECT_EQ(3185007, ZY_MOTION_export_adams_res_file(nullptr));
    int count = 0;
    double* values = nullptr;
    ZY_MOTION_link_data_t l{};
    zy_tag_t link = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_link(&l, &link));
    EXPECT_EQ(3185009, ZY_MOTION_ask_trans_displacement_results(link, 0, 1, &count, &values));
}

TEST_F(MotionEarliestTest, ShortSpringRecordNeedsBothPoints) {
    fem_part();
    ASSERT_EQ(0, ZY_MOTION_initialize());
    ZY_MOTION_link_data_t ld{};
    zy_tag_t a = NULL_TAG;
    ASSERT_EQ(0, ZY_MOTION_create_link(&ld, &a));
    ZY_MOTION_spring_damper_data_t s;
    ASSERT_EQ(0, ZY_MOTION_init_spring_damper_struct(&s));
    s.type = 3, s.link_1 = a;
    double c1[3] = {0, 0, 0}, c2[3] = {0, 0, 40};
    ASSERT_EQ(0, ZY_CURVE_create_point(c1, &s.point_1));
    zy_tag_t out = 5;
    EXPECT_EQ(1, ZY_MOTION_create_spring(&s, &out));
    ASSERT_EQ(0, ZY_CURVE_create_point(c2, &s.point_2));
    s.value_1 = 12, s.value_2 = 40;
    ASSERT_EQ(0, ZY_MOTION_create_spring(&s, &out));
    ZY_MOTION_spring_damper_data_t asked{};
    ASSERT_EQ(0, ZY_MOTION_ask_spring(out, &asked));
    EXPECT_EQ(3, asked.type);
    EXPECT_EQ(s.point_2, asked.point_2);
    EXPECT_EQ(12.0, asked.value_1);
    EXPECT_EQ(40.0, asked.value_2);
    // Set needs both points as well; the record has no coordinates to fall back on.
    s.point_1 = NULL_TAG;
    EXPECT_EQ(1, ZY_MOTION_set_spring(out, &s));
    ASSERT_EQ(0, ZY_MOTION_ask_spring(out, &asked));
    EXPECT_NE(NULL_TAG, asked.point_1);
}

}  // namespace zyt_motion_levels_test
