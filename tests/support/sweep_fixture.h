// The plate of FormPlateTest with a maker of line objects, for the suites
// of swept features.
#pragma once
#include <gtest/gtest.h>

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
};
