// Smart transformations at the previous level: the offset transformation
// also refuses a NULL_TAG scale, before its output.
#include <gtest/gtest.h>

#include "part_fixture.h"
#include "zy_so.h"

namespace zyt_so_xform_levels_test {

class XformPrevious : public NewPartTest {};

TEST_F(XformPrevious, OffsetTransformNeedsItsScale) {
    double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, d[3] = {10, 0, 0};
    zy_tag_t base = NULL_TAG, offset = NULL_TAG, scale = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_xform_doubles(part_, ZY_SO_update_within_modeling, o, x, y, 1, &base));
    ASSERT_EQ(0, ZY_SO_create_offset_double(part_, ZY_SO_update_within_modeling, d, &offset));
    ASSERT_EQ(0, ZY_SO_create_scalar_double(part_, ZY_SO_update_within_modeling, 2, &scale));
    zy_tag_t out = 77;
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_SO_create_xform_offset_xform(part_, ZY_SO_update_within_modeling, base, NULL_TAG,
                                                            offset, nullptr, NULL_TAG, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_SO_create_xform_offset_xform(part_, ZY_SO_update_within_modeling, base, NULL_TAG,
                                                            offset, nullptr, scale, nullptr));
    EXPECT_EQ(77u, out);
    ASSERT_EQ(0, ZY_SO_create_xform_offset_xform(part_, ZY_SO_update_within_modeling, base, NULL_TAG, offset, nullptr,
                                                 scale, &out));
    double p[3], s = 0;
    ASSERT_EQ(0, ZY_SO_ask_point_of_xform(out, p));
    EXPECT_DOUBLE_EQ(10, p[0]);
    ASSERT_EQ(0, ZY_SO_ask_scale_of_xform(out, &s));
    EXPECT_DOUBLE_EQ(2, s);
}

}  // namespace zyt_so_xform_levels_test
