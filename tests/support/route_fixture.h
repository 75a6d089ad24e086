// Test support for routing: a new part with helpers that make control
// points and straight segments and read positions and lengths back.
#pragma once
#include <cmath>
#include <vector>

#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_route.h"

class RoutePartTest : public NewPartTest {
protected:
    zy_tag_t rcp(double x, double y, double z = 0) {
        const double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_create_rcp_position(p, &t));
        return t;
    }
    zy_tag_t segment(zy_tag_t a, zy_tag_t b) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_create_seg_thru_rcps(a, b, &s));
        return s;
    }
    // An arc of radius r about (cx, cy, 0) in the XY plane, angles a0 to a1.
    zy_tag_t arc(double cx, double cy, double r, double a0, double a1) {
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        zy_tag_t m = NULL_TAG, a = NULL_TAG;
        EXPECT_EQ(0, ZY_CSYS_create_matrix(identity, &m));
        ZY_CURVE_arc_t data = {m, a0, a1, {cx, cy, 0}, r};
        EXPECT_EQ(0, ZY_CURVE_create_arc(&data, &a));
        return a;
    }
    // A position (of a control point or port) as a vector; NaN on failure.
    static std::vector<double> position(zy_tag_t r) {
        double p[3] = {NAN, NAN, NAN};
        EXPECT_EQ(0, ZY_ROUTE_ask_rcp_position(r, p));
        return {p[0], p[1], p[2]};
    }
    static double length(zy_tag_t s) {
        double l = NAN;
        EXPECT_EQ(0, ZY_ROUTE_ask_segment_length(s, &l));
        return l;
    }
};
