// A part with a sketch session, and the helpers the sketch suites share:
// a sketch on the XY frame, constraint records, lines, an arc's centre and
// a line's ends.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_sket.h"

class SketchPartTest : public FeaturePartTest {
public:
    void TearDown() override {
        ZY_SKET_terminate_sketch();
        FeaturePartTest::TearDown();
    }
    // A sketch on the XY frame at height z, made active.
    zy_tag_t xy_sketch(const char* name = "S1", double z = 0) {
        char buf[31];
        std::strcpy(buf, name);
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_initialize_sketch(buf, &s));
        const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, z};
        const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
        const int reference[2] = {1, 1};
        EXPECT_EQ(0, ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &s));
        return s;
    }
    ZY_SKET_con_geom_t geom(zy_tag_t t, int vertex = 0) {
        ZY_SKET_con_geom_t g;
        ZY_SKET__init_con_geom(&g, t);
        g.vertex_type = vertex;
        return g;
    }
    zy_tag_t line(zy_tag_t s, double x1, double y1, double x2, double y2, double z = 0) {
        const double d[6] = {x1, y1, z, x2, y2, z};
        zy_tag_t l = NULL_TAG, h = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_create_line(s, d, &l, &h));
        return l;
    }
    // An arc's centre in absolute coordinates.
    std::vector<double> centre(zy_tag_t arc, double* radius) {
        ZY_CURVE_arc_t d;
        double m[9];
        EXPECT_EQ(0, ZY_CURVE_ask_arc_data(arc, &d));
        EXPECT_EQ(0, ZY_CSYS_ask_matrix_values(d.matrix_tag, m));
        *radius = d.radius;
        std::vector<double> c(3, 0.0);
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) c[i] += d.arc_center[k] * m[3 * k + i];
        return c;
    }
    std::vector<double> ends(zy_tag_t line) {
        ZY_CURVE_line_t l;
        EXPECT_EQ(0, ZY_CURVE_ask_line_data(line, &l));
        return {l.start_point[0], l.start_point[1], l.start_point[2], l.end_point[0], l.end_point[1], l.end_point[2]};
    }
};
