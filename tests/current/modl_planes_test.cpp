// Plane objects through the interface: made, read back, moved and turned
// (a new orientation object only when the normal changes), saved and
// opened, undone; datum planes read where they are; zero normals and
// objects of other types refused with nothing changed.
#include <gtest/gtest.h>

#include <cmath>

#include "host/annot/annot_prefs.h"
#include "host/csys/csys.h"
#include "host/feat/datum.h"
#include "host/feat/plane_object.h"
#include "host/rm/rm.h"
#include "sketch_fixture.h"
#include "topology.h"
#include "zy_modl_plane.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_modl_planes_test {

class PlanesTest : public SketchPartTest {
protected:
    zy_tag_t plane(const double origin[3], const double normal[3]) {
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_plane(origin, normal, &p));
        return p;
    }
    void expect_plane(zy_tag_t p, const double origin[3], const double unit_normal[3]) {
        double o[3] = {9, 9, 9}, n[3] = {9, 9, 9};
        ASSERT_EQ(0, ZY_MODL_ask_plane(p, o, n));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(origin[k], o[k], 1e-12) << k;
            EXPECT_NEAR(unit_normal[k], n[k], 1e-12) << k;
        }
        // The orientation object's Z is the normal.
        double m[9];
        ES_ask_elements_of_matrix(ES_ask_matrix_tag_of_entity(p), m);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(unit_normal[k], m[6 + k], 1e-12) << k;
    }
    int marks() {
        int count = 0;
        EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &count));
        return count;
    }
};

TEST_F(PlanesTest, MadeAskedAndEdited) {
    const double o[3] = {1, 2, 3}, n[3] = {0, 0, 5}, unit[3] = {0, 0, 1};
    const int marks_before = marks();
    const zy_tag_t p = plane(o, n);
    ASSERT_NE(NULL_TAG, p);
    EXPECT_EQ(marks_before, marks());
    expect_plane(p, o, unit);
    EXPECT_TRUE(ZY_PART_is_modified(part_));

    // The origin alone: the same orientation object.
    const tag_t matrix = ES_ask_matrix_tag_of_entity(p);
    const double o2[3] = {-4, 0.5, 7};
    ASSERT_EQ(0, ZY_MODL_edit_plane(p, o2, n));
    expect_plane(p, o2, unit);
    EXPECT_EQ(matrix, ES_ask_matrix_tag_of_entity(p));

    // A new normal: a new orientation object.
    const double n3[3] = {3, 4, 0}, unit3[3] = {0.6, 0.8, 0};
    ASSERT_EQ(0, ZY_MODL_edit_plane(p, o2, n3));
    expect_plane(p, o2, unit3);
    EXPECT_NE(matrix, ES_ask_matrix_tag_of_entity(p));
    EXPECT_EQ(marks_before, marks());
}

TEST_F(PlanesTest, BadNormalsAndOtherObjectsAreRefusedWithNothingChanged) {
    const double o[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    const zy_tag_t p = plane(o, up);
    const zy_tag_t s = xy_sketch("S1", 0);
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    const zy_tag_t datum = objects_of_type(DATUM_plane_type).at(0);
    const size_t objects = OM_ask_part_objects(part_).size();
    const int marks_before = marks();
    const double tiny[3] = {1e-11, 1e-11, 1e-11}, nan[3] = {NAN, 0, 1}, o2[3] = {5, 5, 5};
    double out[3];
    zy_tag_t made = 7;
    struct Case {
        const char* what;
        int want;
        int got;
    } cases[] = {
        {"create, normal 1e-11 each", 875256, ZY_MODL_create_plane(o, tiny, &made)},
        {"create, normal not finite", 875256, ZY_MODL_create_plane(o, nan, &made)},
        {"edit, normal 1e-11 each", 875256, ZY_MODL_edit_plane(p, o2, tiny)},
        {"edit a datum plane", 875033, ZY_MODL_edit_plane(datum, o2, up)},
        {"edit a sketch", 875033, ZY_MODL_edit_plane(s, o2, up)},
        {"edit no object", 875033, ZY_MODL_edit_plane(NULL_TAG, o2, up)},
        {"ask a datum plane as a plane", 875033, ZY_MODL_ask_plane(datum, out, out)},
        {"ask a plane as a datum plane", 875033, ZY_MODL_ask_datum_plane(p, out, out)},
        {"create, null origin", 1105004, ZY_MODL_create_plane(nullptr, up, &made)},
        {"create, null normal", 1105005, ZY_MODL_create_plane(o, nullptr, &made)},
        {"create, null out", 1105006, ZY_MODL_create_plane(o, up, nullptr)},
        {"edit, null normal", 1105006, ZY_MODL_edit_plane(p, o2, nullptr)},
        {"ask, null normal", 1105006, ZY_MODL_ask_plane(p, out, nullptr)},
        {"ask datum, null origin", 1105005, ZY_MODL_ask_datum_plane(datum, nullptr, out)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, c.got) << c.what;
    EXPECT_EQ(NULL_TAG, made);
    expect_plane(p, o, up);
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    EXPECT_EQ(marks_before, marks());
}

TEST_F(PlanesTest, SavedOpenedAndUndone) {
    const double o[3] = {1, 1, 1}, n[3] = {0, -2, 0}, unit[3] = {0, -1, 0};
    const zy_tag_t p = plane(o, n);
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> planes = objects_of_type(PLANE_object_type);
    ASSERT_EQ(1u, planes.size());
    expect_plane(planes[0], o, unit);
    (void)p;

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    const double o2[3] = {0, 0, 9}, n2[3] = {1, 0, 0};
    ASSERT_EQ(0, ZY_MODL_edit_plane(planes[0], o2, n2));
    const zy_tag_t q = plane(o2, n2);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "before"));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "before"));
    expect_plane(planes[0], o, unit);
    EXPECT_EQ(0, RM_ask_entity_type(q));
}

TEST_F(PlanesTest, TheDatumPlaneOfASketch) {
    xy_sketch("S1", 4);
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    const std::vector<tag_t> datums = objects_of_type(DATUM_plane_type);
    ASSERT_EQ(1u, datums.size());
    double o[3], n[3];
    ASSERT_EQ(0, ZY_MODL_ask_datum_plane(datums[0], o, n));
    EXPECT_NEAR(4, o[2], 1e-12);
    EXPECT_NEAR(0, n[0], 1e-12);
    EXPECT_NEAR(0, n[1], 1e-12);
    EXPECT_NEAR(1, std::fabs(n[2]), 1e-12);
}

// Along the line from (0, 0, 0) to (0, 10, 0), from the foot of the
// reference point.
TEST_F(PlanesTest, PointsAlongACurve) {
    const zy_tag_t l = FeaturePartTest::line(0);
    const double L = EQ_ask_length_tolerance();
    const double on[3] = {0, 3, 0}, off[3] = {5, 3, -2};
    struct Case {
        const char* what;
        const double* reference;
        double distance;
        int direction;
        int want_1, want_2;  // the two forms' codes
        double parameter;    // when 0
    } cases[] = {
        {"at the foot", on, 0, 1, 0, 0, 0.3},
        {"at the foot of a point off the line", off, 0, -1, 0, 0, 0.3},
        {"forward", off, 4, 1, 0, 0, 0.7},
        {"backward to the start", on, 3, -1, 0, 0, 0.0},
        {"half the tolerance short of zero", on, -L / 2, 1, 875049, 0, 0.3},
        {"beyond the end", on, 7.5, 1, 875051, 875051, 0},
        {"before the start", on, 3.5, -1, 875051, 875051, 0},
        {"negative", on, -1, 1, 875049, 875049, 0},
        {"no direction", on, 1, 0, 875050, 875050, 0},
        {"direction 2", on, 1, 2, 875050, 875050, 0},
    };
    for (const Case& c : cases) {
        double t1 = -1, t2 = -1, p[3] = {9, 9, 9};
        EXPECT_EQ(c.want_1, ZY_MODL_ask_point_along_curve(c.reference, l, c.distance, c.direction, 0, &t1)) << c.what;
        EXPECT_EQ(c.want_2, ZY_MODL_ask_point_along_curve_2(c.reference, l, c.distance, c.direction, 0, p, &t2))
            << c.what;
        if (c.want_1 == 0) { EXPECT_NEAR(c.parameter, t1, 1e-9) << c.what; }
        if (c.want_2 == 0) {
            EXPECT_NEAR(c.parameter, t2, 1e-9) << c.what;
            EXPECT_NEAR(0, p[0], 1e-9) << c.what;
            EXPECT_NEAR(10 * c.parameter, p[1], 1e-9) << c.what;
        }
    }
}

TEST_F(PlanesTest, PointsAlongAnEdgeAndWhatIsNoCurve) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t edge = edges(body).at(0);
    const double origin[3] = {0, 0, 0};
    double foot[3], p[3], t = 0;
    EXPECT_EQ(875036, ZY_MODL_ask_point_along_curve_2(origin, edge, 0, 1, 0, foot, &t));
    EXPECT_EQ(875036, ZY_MODL_ask_point_along_curve(origin, edge, 1, 1, -1, &t));
    ASSERT_EQ(0, ZY_MODL_ask_point_along_curve_2(origin, edge, 0, 1, 0.01, foot, &t));
    const double t0 = t;
    const int direction = t0 < 0.5 ? 1 : -1;
    ASSERT_EQ(0, ZY_MODL_ask_point_along_curve_2(origin, edge, 2.5, direction, 0.01, p, &t));
    EXPECT_NEAR(2.5, std::sqrt((p[0] - foot[0]) * (p[0] - foot[0]) + (p[1] - foot[1]) * (p[1] - foot[1]) +
                               (p[2] - foot[2]) * (p[2] - foot[2])),
                1e-9);
    EXPECT_NEAR(0.25, std::fabs(t - t0), 1e-9);
    for (zy_tag_t bad : {NULL_TAG, body, faces(body).at(0), zy_tag_t(0x7ffffff0)}) {
        EXPECT_EQ(875033, ZY_MODL_ask_point_along_curve(origin, bad, 1, 1, 0.01, &t)) << bad;
        EXPECT_EQ(875033, ZY_MODL_ask_point_along_curve_2(origin, bad, 1, 1, 0.01, p, &t)) << bad;
    }
    EXPECT_EQ(1105004, ZY_MODL_ask_point_along_curve(nullptr, edge, 1, 1, 0.01, &t));
    EXPECT_EQ(1105014, ZY_MODL_ask_point_along_curve(origin, edge, 1, 1, 0.01, nullptr));
    EXPECT_EQ(1105014, ZY_MODL_ask_point_along_curve_2(origin, edge, 1, 1, 0.01, nullptr, &t));
    EXPECT_EQ(1105015, ZY_MODL_ask_point_along_curve_2(origin, edge, 1, 1, 0.01, p, nullptr));
}

}  // namespace zyt_modl_planes_test
