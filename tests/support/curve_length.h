// The summed arc length of curves, for the suites of curve features.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "zy_curve.h"

inline double total_curve_length(const std::vector<zy_tag_t>& curves) {
    double sum = 0;
    for (zy_tag_t c : curves) {
        double l = 0;
        EXPECT_EQ(0, ZY_CURVE_ask_arc_length(c, 0, 1, ZY_CURVE_UNIT_MILLIMETER, &l));
        sum += l;
    }
    return sum;
}
