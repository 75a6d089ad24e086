// A new part to build features in, with the helpers the feature suites
// share.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_modl.h"

// The tags of a list, which is deleted.
inline std::vector<zy_tag_t> take_list(zy_list_p_t list) {
    std::vector<zy_tag_t> out;
    for (zy_list_p_t n = list; n; n = n->next)
        if (n->item) out.push_back(n->item);
    ZY_MODL_delete_list(&list);
    return out;
}

class FeaturePartTest : public NewPartTest {
public:
    zy_tag_t body_of(zy_tag_t feature) {
        zy_tag_t b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &b));
        return b;
    }
    std::vector<zy_tag_t> faces(zy_tag_t body) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_body_faces(body, &l));
        return take_list(l);
    }
    std::vector<zy_tag_t> edges(zy_tag_t body) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_body_edges(body, &l));
        return take_list(l);
    }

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
