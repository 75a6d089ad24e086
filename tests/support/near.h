// Comparing arrays of doubles in the vector and matrix tests.
#pragma once
#include <gtest/gtest.h>

#include <vector>

namespace near {

using Vec = std::vector<double>;
constexpr double kPi = 3.14159265358979323846;

inline Vec v(const double* a, int n) { return Vec(a, a + n); }

inline void expect_near(const Vec& expected, const Vec& actual, double eps = 1e-12) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(expected[i], actual[i], eps) << "element " << i;
}

}  // namespace near
