// A sketch test as a designer works: arcs, dimensions and constraints made
// through the exports, values set by expression, the sketch's status, and
// the part saved and opened again with the sketch active.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "sketch_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl_exp.h"
#include "zy_sket.h"

class SketchDesignTest : public SketchPartTest {
public:
    static constexpr double kPi = 3.14159265358979323846;
    zy_tag_t arc(zy_tag_t s, double cx, double cy, double r, double a0, double a1) {
        const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a;
        std::memset(&a, 0, sizeof a);
        EXPECT_EQ(0, ZY_CSYS_create_matrix(rows, &a.matrix_tag));
        a.arc_center[0] = cx;
        a.arc_center[1] = cy;
        a.radius = r;
        a.start_angle = a0;
        a.end_angle = a1;
        zy_tag_t out = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_create_arc(s, &a, &out));
        return out;
    }
    static ZY_SKET_dim_object_t at(zy_tag_t object, int kind, int value = 0) { return {object, kind, value}; }
    zy_tag_t dim(zy_tag_t s, ZY_SKET_con_type_t type, ZY_SKET_dim_object_t a, ZY_SKET_dim_object_t b) {
        const double origin[3] = {0, 0, 0};
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_create_dimension(s, type, &a, &b, origin, &d));
        return d;
    }
    int con(zy_tag_t s, ZY_SKET_con_type_t type, ZY_SKET_con_geom_t a, ZY_SKET_con_geom_t b) {
        const ZY_SKET_con_geom_t r[2] = {a, b};
        zy_tag_t k = NULL_TAG;
        return ZY_SKET_create_geometric_constraint(s, type, 2, r, &k);
    }
    int con(zy_tag_t s, ZY_SKET_con_type_t type, ZY_SKET_con_geom_t a) {
        zy_tag_t k = NULL_TAG;
        return ZY_SKET_create_geometric_constraint(s, type, 1, &a, &k);
    }
    void fix(zy_tag_t s, ZY_SKET_con_geom_t g) {
        zy_tag_t k = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_create_fixed_constraint(s, &g, &k));
    }
    // A dimension's expression set to `rhs`, by the name its status gives.
    static void set_value(zy_tag_t dimension, const std::string& rhs) {
        zy_tag_t e = NULL_TAG;
        char text[ZY_SKET_DIM_STATUS_TEXT_SIZE];
        double v = 0;
        int st = 0;
        ASSERT_EQ(0, ZY_SKET_ask_dim_status(dimension, &e, text, &v, &st));
        const char* eq = std::strchr(text, '=');
        ASSERT_NE(nullptr, eq);
        ASSERT_EQ(0, ZY_MODL_edit_exp((std::string(text, static_cast<size_t>(eq - text)) + "=" + rhs).c_str()));
    }
    static std::pair<int, int> status(zy_tag_t s) {
        int st = -1, n = -1;
        EXPECT_EQ(0, ZY_SKET_ask_sketch_status(s, &st, &n));
        return {st, n};
    }
    // Saves and reopens the part, and makes the sketch `name` active again:
    // its members in the order they joined, its dimensions in theirs.
    zy_tag_t reopen_sketch(const char* name, std::vector<zy_tag_t>* members, std::vector<zy_tag_t>* dims = nullptr) {
        EXPECT_EQ(0, ZY_SKET_terminate_sketch());
        EXPECT_NE(NULL_TAG, reopen());
        char buf[31];
        std::strcpy(buf, name);
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_initialize_sketch(buf, &s));
        int n = 0;
        zy_tag_t* tags = nullptr;
        EXPECT_EQ(0, ZY_SKET_ask_geoms_of_sketch(s, &n, &tags));
        members->assign(tags, tags + n);
        ZY_free(tags);
        if (dims) {
            tags = nullptr;
            n = 0;
            EXPECT_EQ(0, ZY_SKET_ask_dimensions_of_sketch(s, &n, &tags));
            dims->assign(tags, tags + n);
            ZY_free(tags);
        }
        return s;
    }
};
