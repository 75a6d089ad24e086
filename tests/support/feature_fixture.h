// A new part to build features in, with the helpers the feature suites
// share (a body's topology: topology.h).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "part_fixture.h"
#include "topology.h"
#include "zy_curve.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"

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
    // Sets the size of a feature's expression of value `from` to `to`.
    void edit_size(zy_tag_t feature, double from, double to) {
        int n = 0;
        zy_tag_t* exps = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(feature, &n, &exps));
        std::string name;
        for (int i = 0; i < n && name.empty(); ++i) {
            double v = 0;
            ASSERT_EQ(0, ZY_MODL_ask_exp_tag_value(exps[i], &v));
            if (v != from) continue;
            char* text = nullptr;
            ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exps[i], &text));
            name = std::string(text).substr(0, std::string(text).find('='));
            ZY_free(text);
        }
        ZY_free(exps);
        ASSERT_FALSE(name.empty());
        ASSERT_EQ(0, ZY_MODL_edit_exp((name + "=" + std::to_string(to)).c_str()));
        ASSERT_EQ(0, ZY_MODL_update());
    }
};
