// The plate of FormPlateTest with makers of line objects and rectangles,
// for the suites of swept features.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "form_fixture.h"
#include "zy_curve.h"

class SweepPlateTest : public FormPlateTest {
protected:
    zy_tag_t line(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l{{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // The rectangle [x, x + a] x [y, y + b] at height z, its sides given out
    // of order and one of them reversed.
    std::vector<zy_tag_t> rect(double x, double y, double z, double a, double b) {
        return {line(x, y, z, x + a, y, z), line(x + a, y + b, z, x, y + b, z), line(x + a, y + b, z, x + a, y, z),
                line(x, y + b, z, x, y, z)};
    }
};
