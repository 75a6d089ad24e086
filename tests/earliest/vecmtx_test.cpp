// The earliest level computes vectors and matrices as the current one does,
// but its frame has no trace hooks.
#include <gtest/gtest.h>

#include "fixture.h"
#include "zy_mtx.h"
#include "zy_vec.h"

namespace zyt_vecmtx_test {

TEST(EarliestVecMtx, SameArithmeticWithoutTraceHooks) {
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    HOST_TEST_capture_log(1);

    const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    double z[3];
    ZY_VEC3_cross(x, y, z);
    EXPECT_EQ(1, z[2]);

    const double w0[4] = {2, 4, 6, 0};
    double h[3];
    ZY_VEC4_vec3_homogen(w0, h);
    EXPECT_DOUBLE_EQ(2e19, h[0]);

    const double rot[4] = {0, -1, 1, 0}, scale[4] = {2, 0, 0, 1};
    double r[4];
    ZY_MTX2_multiply(rot, scale, r);  // B.A
    EXPECT_EQ(-2, r[1]);
    EXPECT_EQ(1, r[2]);

    double m[9];
    EXPECT_EQ(0, ZY_MTX3_initialize(x, y, m));
    EXPECT_EQ(1, ZY_MTX3_initialize(x, x, m));
    const double zero[3] = {0, 0, 0};
    double m4[16];
    EXPECT_EQ(875053, ZY_MTX4_mirror(x, zero, m4));

    EXPECT_EQ("", HOST_TEST_take_log());
}
}  // namespace zyt_vecmtx_test
