// Plane objects: made in the work part with their matrix object, asked,
// given new values, undone, saved and reopened, and read as a direction.
#include <gtest/gtest.h>

#include <cmath>

#include "feature_fixture.h"
#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/feat/plane_object.h"
#include "host/undo/undo.h"
#include "zy_modl.h"
#include "zy_modl_law.h"
#include "zyapi/no/ind/zy_modl_law_internal.h"
#include "zy_obj.h"

namespace zyt_plane_object_test {

class PlaneObjectTest : public FeaturePartTest {
protected:
    // A plane through (1, 2, 3) whose normal is +X (matrix rows Y, Z, X).
    tag_t plane() {
        const double origin[3] = {1, 2, 3}, m[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
        return ES_create_plane(origin, m);
    }
    static int code_of(void (*call)(tag_t, const double*), tag_t t, const double* v) {
        try {
            call(t, v);
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
        return 0;
    }
};

TEST_F(PlaneObjectTest, MadeAskedChangedAndUndone) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, nullptr, &error);
    const tag_t p = plane();
    ASSERT_NE(0u, p);
    int type = 0, subtype = -1;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(p, &type, &subtype));
    EXPECT_EQ(46, type);
    double d[6];
    ES_ask_plane_data(p, d);
    const double want[6] = {1, 2, 3, 1, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(want[k], d[k]) << k;
    const tag_t matrix = ES_ask_matrix_tag_of_entity(p);
    double m[9];
    ES_ask_elements_of_matrix(matrix, m);
    EXPECT_EQ(1, m[6]);
    const double moved[6] = {0, 0, 5, 0, 0, -2};
    es4620(p, moved);
    ES_ask_plane_data(p, d);
    EXPECT_EQ(5, d[2]);
    EXPECT_EQ(-1, d[5]);  // kept as a unit
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    UNDO_QV_delete_mark(mark, nullptr);
    EXPECT_FALSE(PLANE_is_plane(p));
}

TEST_F(PlaneObjectTest, BadValuesAndOtherObjectsAreRefused) {
    const tag_t p = plane();
    const double zero[6] = {0, 0, 0, 0, 0, 0}, nan[6] = {NAN, 0, 0, 0, 0, 1};
    struct Row {
        const char* what;
        tag_t object;
        const double* values;
        int want;
    } rows[] = {
        {"zero normal", p, zero, 875039},
        {"origin not a number", p, nan, 875039},
        {"a block", body_of(block("1", "1", "1")), zero, 875033},
        {"nothing", 0, zero, 875033},
    };
    for (const Row& r : rows) EXPECT_EQ(r.want, code_of(es4620, r.object, r.values)) << r.what;
    double d[6];
    ES_ask_plane_data(p, d);
    EXPECT_EQ(1, d[3]);  // unchanged
    const double origin[3] = {0, 0, 0}, flat[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    try {
        ES_create_plane(origin, flat);
        ADD_FAILURE() << "a zero normal was taken";
    } catch (const TRX::Error::Exception& e) {
        EXPECT_EQ(875039, e.askCode());
    }
}

TEST_F(PlaneObjectTest, SavedAndReopenedWithItsMatrix) {
    const tag_t p = plane();
    const double moved[6] = {4, 5, 6, 0, 3, 4};
    es4620(p, moved);
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> planes = objects_of_type(46);
    ASSERT_EQ(1u, planes.size());
    double d[6];
    ES_ask_plane_data(planes[0], d);
    const double want[6] = {4, 5, 6, 0, 0.6, 0.8};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(want[k], d[k], 1e-15) << k;
    double m[9];
    ES_ask_elements_of_matrix(ES_ask_matrix_tag_of_entity(planes[0]), m);
    EXPECT_EQ(1, m[6]);
}

TEST_F(PlaneObjectTest, APlaneGivesItsNormalAsADirection) {
    ZY_MODL_vector v = {};
    v.type = 1;
    v.defined_by.object = plane();
    for (int reverse : {0, 1}) {
        v.reverse = reverse;
        double d[3] = {9, 9, 9};
        ZY_MODL__convert_vector(&v, d);
        EXPECT_NEAR(reverse ? -1 : 1, d[0], 1e-12);
        EXPECT_NEAR(0, d[1], 1e-12);
        EXPECT_NEAR(0, d[2], 1e-12);
    }
}

}  // namespace zyt_plane_object_test
