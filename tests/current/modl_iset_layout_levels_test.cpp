// An instance set's count whose new layout cannot be built, at every
// interface level: through the count's expression and an update, and
// through the set's edit export.  Both refuse with the same code, leave the
// set and the body as they were, and the program goes on to a good edit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "feature_fixture.h"
#include "zy_modl_chamfer.h"
#include "zy_modl_datum.h"
#include "zy_modl_edit.h"
#include "zy_modl_fset.h"
#include "zy_modl_parms.h"
#include "zy_modl_update.h"
#include "zy_obj.h"

namespace zyt_modl_iset_layout_levels_test {

namespace {

char* s(const char* t) { return const_cast<char*>(t); }

class IsetLayoutTest : public FeaturePartTest {
protected:
    void TearDown() override {
        ZY_MODL_set_update_fail_option(0);
        FeaturePartTest::TearDown();
    }
    // The part closed and a new one made in its place.
    void fresh_part() {
        ZY_PART_close_all();
        std::remove(path("part.prt").c_str());
        part_ = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("part.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    static double volume(zy_tag_t body) {
        double props[47] = {}, stats[13] = {}, acc[11] = {0.99};
        if (ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, acc, props, stats) != 0) return -1;
        return props[1];
    }
    // The closed edge of the body at z whose box is centred on x.
    static zy_tag_t rim_at(zy_tag_t body, double x, double z) {
        for (zy_tag_t e : edges(body)) {
            double b[6];
            if (ZY_MODL_ask_bounding_box(e, b) == 0 && std::fabs(b[2] - z) < 1e-6 && std::fabs(b[5] - z) < 1e-6 &&
                std::fabs((b[0] + b[3]) / 2 - x) < 1e-6 && b[3] - b[0] > 1)
                return e;
        }
        return NULL_TAG;
    }
    // A block len x 40 x 20 with a hole of diameter 6, depth 10 at (10, 20)
    // made into a linear set "cnt=3" 20 apart (x 10, 30, 50); its body.
    zy_tag_t holes_in_block(const char* len, zy_tag_t* set) {
        const zy_tag_t body = body_of(block(len, "40", "20"));
        double loc[3] = {10, 20, 20}, down[3] = {0, 0, -1};
        zy_tag_t hole = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down, s("6"), s("10"), s("0"), face_nearest(body, 50, 20, 20),
                                                NULL_TAG, &hole));
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        ZY_MODL_put_list_item(l, hole);
        EXPECT_EQ(0, ZY_MODL_create_linear_iset(0, s("cnt=3"), s("20"), s("1"), s("20"), l, set));
        ZY_MODL_delete_list(&l);
        return body;
    }
    // The datum plane object at x, normal along X.
    static zy_tag_t x_plane(double x) {
        double at[3] = {x, 0, 0}, nx[3] = {1, 0, 0};
        zy_tag_t dp = NULL_TAG, plane = NULL_TAG, *objects = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_MODL_create_fixed_dplane(at, nx, &dp));
        EXPECT_EQ(0, ZY_MODL_ask_feat_object(dp, &n, &objects));
        for (int k = 0; k < n; ++k) {
            int type = 0, subtype = 0;
            ZY_OBJ_ask_type_and_subtype(objects[k], &type, &subtype);
            if (type == 197) plane = objects[k];
        }
        ZY_free(objects);
        return plane;
    }
};

struct LayoutCase {
    const char* what;
    const char* len;
    const char* count;  // the count that cannot be laid out
    int code;
    std::function<void(IsetLayoutTest&, zy_tag_t body, zy_tag_t set)> decorate;
};

}  // namespace

TEST_F(IsetLayoutTest, ACountWhoseLayoutCannotBeBuiltFailsCleanlyOnBothPaths) {
    const LayoutCase cases[] = {
        {"count 3 -> 6: the sixth hole past the plate", "100", "6", 875146, nullptr},
        {"count 3 -> 2 under a chamfer of the third hole's rim", "200", "2", 671263,
         [](IsetLayoutTest&, zy_tag_t body, zy_tag_t) {
             const zy_tag_t rim = rim_at(body, 50, 20);
             ASSERT_NE(NULL_TAG, rim);
             zy_list_p_t l = nullptr;
             ZY_MODL_create_list(&l);
             ZY_MODL_put_list_item(l, rim);
             zy_tag_t chamfer = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_chamfer(1, s("1"), s(""), s(""), l, &chamfer));
             ZY_MODL_delete_list(&l);
         }},
        {"count 3 -> 1 under a mirror of the set about x = 120", "200", "1", 875146,
         [](IsetLayoutTest&, zy_tag_t, zy_tag_t set) {
             zy_tag_t mirror = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_mirror_set(&set, 1, x_plane(120), &mirror));
         }},
    };
    for (const LayoutCase& c : cases)
        for (const bool through_expression : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (through_expression ? ", expression and update" : ", edit export"));
            ASSERT_NO_FATAL_FAILURE(fresh_part());
            zy_tag_t set = NULL_TAG;
            const zy_tag_t body = holes_in_block(c.len, &set);
            if (c.decorate) c.decorate(*this, body, set);
            ASSERT_EQ(0, ZY_MODL_update());
            const double before = volume(body);
            const size_t faces_before = faces(body).size();
            char* parms[4] = {};
            if (through_expression) {
                ASSERT_EQ(0, ZY_MODL_edit_exp((std::string("cnt=") + c.count).c_str()));
                EXPECT_EQ(c.code, ZY_MODL_update());
            } else {
                EXPECT_EQ(c.code, ZY_MODL_edit_linear_iset(set, s(c.count), s("1"), s("20"), s("20")));
                EXPECT_EQ(0, ZY_MODL_update());
                // The edit changed nothing: its count is 3 again.
                ASSERT_EQ(0, ZY_MODL_ask_linear_iset_parms(set, 0, &parms[0], &parms[1], &parms[2], &parms[3]));
                ASSERT_NE(nullptr, parms[0]);
                EXPECT_EQ('3', std::string(parms[0]).back()) << parms[0];
                for (char* p : parms) ZY_free(p);
            }
            EXPECT_NEAR(before, volume(body), 1e-6);
            EXPECT_EQ(faces_before, faces(body).size());
            // The program goes on: a count the body holds is laid out.
            if (through_expression) {
                ASSERT_EQ(0, ZY_MODL_edit_exp("cnt=4"));
                EXPECT_EQ(0, ZY_MODL_update());
            } else {
                EXPECT_EQ(0, ZY_MODL_edit_linear_iset(set, s("4"), s("1"), s("20"), s("20")));
                EXPECT_EQ(0, ZY_MODL_update());
            }
            EXPECT_LT(volume(body), before - 1);
        }
}

// Under an update option that goes on, the set fails at its place with the
// layout's code (its instances wait) and the update reports it; the count
// set back, the set builds as before.
TEST_F(IsetLayoutTest, UnderAnOptionThatGoesOnTheSetFails) {
    zy_tag_t set = NULL_TAG;
    const zy_tag_t body = holes_in_block("100", &set);
    ASSERT_EQ(0, ZY_MODL_update());
    const double before = volume(body);
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(5));
    ASSERT_EQ(0, ZY_MODL_edit_exp("cnt=6"));
    EXPECT_EQ(875146, ZY_MODL_update());
    ASSERT_EQ(0, ZY_MODL_edit_exp("cnt=3"));
    EXPECT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(before, volume(body), 1e-6);
}

}  // namespace zyt_modl_iset_layout_levels_test
