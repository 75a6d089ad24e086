// A new part to build features in, with the helpers the feature suites
// share (a body's topology: topology.h).
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "part_fixture.h"
#include "topology.h"
#include "zy_curve.h"
#include "zy_modl.h"

class FeaturePartTest : public NewPartTest {
protected:
    // A block feature of the three edge-length texts with its corner at
    // (x, y, z), combined with `target` by `sign`.
    zy_tag_t block(const char* l, const char* w, const char* h, double x = 0, double y = 0, double z = 0,
                   ZY_FEATURE_SIGNS sign = ZY_SIGN_NONE, zy_tag_t target = NULL_TAG) {
        double corner[3] = {x, y, z};
        char* edges[3] = {const_cast<char*>(l), const_cast<char*>(w), const_cast<char*>(h)};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(sign, target, corner, edges, &f));
        return f;
    }
    // A line from (x, 0, 0) to (x, 10, 0).
    zy_tag_t line(double x) {
        ZY_CURVE_line_t l = {{x, 0, 0}, {x, 10, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
};
