// Projected curves given as object lists: a circle projected along Z onto
// a block's top keeps its radius, along the normals as well; the feature's
// curves handed back as a list; the codes of lists and tags that cannot be
// used.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curve_length.h"
#include "feature_fixture.h"
#include "near.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_proj.h"

namespace zyt_modl_proj_list_test {

constexpr double kPi = near::kPi;

class ProjListTest : public FeaturePartTest {
protected:
    zy_tag_t circle(double cx, double cy, double z, double r) {
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a{};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
        a.end_angle = 2 * kPi;
        a.arc_center[0] = cx, a.arc_center[1] = cy, a.arc_center[2] = z;
        a.radius = r;
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    zy_list_p_t list_of(const std::vector<zy_tag_t>& tags) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        for (zy_tag_t t : tags) EXPECT_EQ(0, ZY_MODL_put_list_item(l, t));
        lists_.push_back(l);
        return l;
    }
    std::vector<zy_tag_t> items(zy_list_p_t l) {
        int n = 0;
        EXPECT_EQ(0, ZY_MODL_ask_list_count(l, &n));
        std::vector<zy_tag_t> out(size_t(n), NULL_TAG);
        for (int i = 0; i < n; ++i) EXPECT_EQ(0, ZY_MODL_ask_list_item(l, i, &out[size_t(i)]));
        return out;
    }
    zy_tag_t top_face(zy_tag_t body, double z) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, dir = 0;
            double p[3], d[3], box[6], r = 0, rd = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &dir));
            if (type == ZY_MODL_PLANAR_FACE && d[2] * dir > 0.5 && std::fabs(p[2] - z) < 1e-9) return f;
        }
        return NULL_TAG;
    }
    void TearDown() override {
        for (zy_list_p_t& l : lists_) ZY_MODL_delete_list(&l);
        FeaturePartTest::TearDown();
    }
    std::vector<zy_list_p_t> lists_;
};

// Along the vector and along the face normals, onto a plane: the radius
// stays (the length is 2 pi r), and the list holds the feature's curves.
TEST_F(ProjListTest, CircleOntoAPlaneKeepsItsRadius) {
    const zy_tag_t blk = body_of(block("20", "20", "10"));
    const zy_tag_t top = top_face(blk, 10);
    ASSERT_NE(NULL_TAG, top);
    struct Case {
        const char* name;
        int without_vector;
        double vector[3];
    } cases[] = {{"along -Z", 0, {0, 0, -1}}, {"along a slanted vector", 0, {0.3, 0, -1}},
                 {"along the normals (vector not read)", 1, {NAN, NAN, NAN}}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zy_tag_t circ = circle(10, 10, 25, 3);
        zy_tag_t feature = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_proj_curves(list_of({circ}), list_of({top}), c.without_vector,
                                                c.without_vector ? nullptr : c.vector, &feature));
        ASSERT_NE(NULL_TAG, feature);
        zy_list_p_t curves = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_proj_curves(feature, &curves));
        lists_.push_back(curves);
        const std::vector<zy_tag_t> made = items(curves);
        ASSERT_FALSE(made.empty());
        for (zy_tag_t m : made) EXPECT_NE(NULL_TAG, m);
        EXPECT_NEAR(2 * kPi * 3, total_curve_length(made), 1e-4);
    }
}

TEST_F(ProjListTest, ListsAndTagsThatCannotBeUsed) {
    const zy_tag_t blk = body_of(block("20", "20", "10"));
    const zy_tag_t top = top_face(blk, 10);
    const zy_tag_t circ = circle(10, 10, 25, 3);
    double down[3] = {0, 0, -1};
    zy_tag_t feature = 77;
    // An empty list reaches the curve module with a count of 0.
    EXPECT_EQ(875005, ZY_MODL_create_proj_curves(list_of({}), list_of({top}), 0, down, &feature));
    EXPECT_EQ(NULL_TAG, feature);
    EXPECT_EQ(875005, ZY_MODL_create_proj_curves(list_of({circ}), list_of({}), 0, down, &feature));
    // A null list counts 0 items.
    EXPECT_EQ(875005, ZY_MODL_create_proj_curves(nullptr, list_of({top}), 0, down, &feature));
    EXPECT_EQ(875005, ZY_MODL_create_proj_curves(list_of({circ}), nullptr, 0, down, &feature));
    // A tag of no object, a feature of another kind, a curve: 875033, and
    // no list is made.
    const zy_tag_t blk_feature = block("5", "5", "5", 40, 0, 0);
    for (zy_tag_t t : {NULL_TAG, zy_tag_t(0x7fffff00), blk_feature, circ}) {
        zy_list_p_t l = reinterpret_cast<zy_list_p_t>(&feature);
        EXPECT_EQ(875033, ZY_MODL_ask_proj_curves(t, &l)) << t;
        EXPECT_EQ(nullptr, l);
    }
    EXPECT_NE(0, ZY_MODL_ask_proj_curves(blk_feature, nullptr));
}

}  // namespace zyt_modl_proj_list_test
