// Free-form edits of B-surface faces: a window of a flat patch keeps its
// share of the area, a division splits the face at the line; the face keeps
// its tag, the edit leaves its mark for undo, the body's feature rebuilds
// the edited shape after an update and after save and open; refusals give
// their codes and leave the body and the marks as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/kernel/topology.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_modl.h"

namespace zyt_modl_ffedit_test {

const std::vector<double> kSquare = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0};

class FfeditTest : public FeaturePartTest {
protected:
    double area(zy_tag_t face) {
        TOPO_entity e;
        if (!TOPO_ask_face(face, &e)) return -1;
        return KN::face_area(e.topology, e.index);
    }
    // The face's box: x0 y0 z0 x1 y1 z1.
    std::vector<double> box(zy_tag_t face) {
        int type = 0, norm = 0;
        double point[3], dir[3], b[6], r = 0, r2 = 0;
        EXPECT_EQ(0, ZY_MODL_ask_face_data(face, &type, point, dir, b, &r, &r2, &norm));
        return std::vector<double>(b, b + 6);
    }
    zy_tag_t only_face(zy_tag_t body) {
        const std::vector<zy_tag_t> f = faces(body);
        EXPECT_EQ(1u, f.size());
        return f.empty() ? NULL_TAG : f[0];
    }
};

TEST_F(FfeditTest, WindowKeepsItsShareOfAFlatPatch) {
    struct Case {
        double window[4];
        double area, x0, x1, y0, y1;
    } cases[] = {
        {{0, 1, 0, 1}, 100, 0, 10, 0, 10},
        {{0.25, 0.75, 0, 1}, 50, 2.5, 7.5, 0, 10},
        {{0, 0.5, 0.5, 1}, 25, 0, 5, 5, 10},
        {{0.2, 1, 0, 0.4}, 32, 2, 10, 0, 4},
    };
    for (bool as_feature : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.area) + (as_feature ? " of a feature's sheet" : " of a sheet"));
            const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, as_feature);
            ASSERT_NE(NULL_TAG, sheet);
            zy_tag_t face = only_face(sheet);
            const int marks = UNDO_QV_ask_number_of_marks(1);
            double w[4] = {c.window[0], c.window[1], c.window[2], c.window[3]};
            ASSERT_EQ(0, ZY_MODL_isotrim_face(&face, w));
            EXPECT_EQ(marks + 1, UNDO_QV_ask_number_of_marks(1));
            EXPECT_NEAR(c.area, area(face), 1e-6);
            const std::vector<double> b = box(face);
            EXPECT_NEAR(c.x0, b[0], 1e-6);
            EXPECT_NEAR(c.x1, b[3], 1e-6);
            EXPECT_NEAR(c.y0, b[1], 1e-6);
            EXPECT_NEAR(c.y1, b[4], 1e-6);
            // The feature rebuilds the trimmed shape.
            ASSERT_EQ(0, ZY_MODL_update());
            EXPECT_NEAR(c.area, area(face), 1e-6);
        }
}

TEST_F(FfeditTest, UndoToTheMarkTakesTheTrimBack) {
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, true);
    zy_tag_t face = only_face(sheet);
    double w[4] = {0.5, 1, 0, 1};
    ASSERT_EQ(0, ZY_MODL_isotrim_face(&face, w));
    EXPECT_NEAR(50, area(face), 1e-6);
    int mark = 0;
    ASSERT_EQ(0, UNDO_QV_undo_to_last_mark(1, &mark));
    EXPECT_NEAR(100, area(face), 1e-6);
}

TEST_F(FfeditTest, DivisionSplitsTheFaceAtTheLine) {
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, true);
        zy_tag_t face = only_face(sheet), made = 7;
        ASSERT_EQ(0, ZY_MODL_isodivide_face(&face, 0.3, direction, &made));
        ASSERT_NE(NULL_TAG, made);
        EXPECT_NE(face, made);
        EXPECT_EQ(2u, faces(sheet).size());
        EXPECT_NEAR(30, area(face), 1e-6);
        EXPECT_NEAR(70, area(made), 1e-6);
        EXPECT_NEAR(3, box(made)[direction], 1e-6);
        EXPECT_NEAR(3, box(face)[3 + direction], 1e-6);
        // Both halves outlive an update, and save and open.
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(70, area(made), 1e-6);
    }
    ASSERT_NE(NULL_TAG, reopen());
    double total = 0;
    int n = 0;
    for (tag_t b : objects_of_type(70, 0))
        for (zy_tag_t f : faces(b)) {
            total += area(f);
            ++n;
        }
    EXPECT_EQ(4, n);
    EXPECT_NEAR(200, total, 1e-6);
}

TEST_F(FfeditTest, RefusalsGiveTheirCodesAndChangeNothing) {
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, true);
    const zy_tag_t tube = HOST_TEST_create_bsurface_sheet(part_, {5, 10}, false);
    // The v end side collapses to a point: a triangle.
    const zy_tag_t triangle = HOST_TEST_create_bsurface_sheet(part_, {0, 0, 0, 10, 0, 0, 5, 10, 0, 5, 10, 0}, false);
    ASSERT_NE(NULL_TAG, tube);
    ASSERT_NE(NULL_TAG, triangle);
    const zy_tag_t block_face = faces(body_of(block("10", "10", "10", 50))).front();
    const zy_tag_t face = only_face(sheet), tube_face = only_face(tube), tri_face = only_face(triangle);
    const double tube_area = area(tube_face), tri_area = area(tri_face);
    struct Trim {
        const char* what;
        zy_tag_t face;
        double window[4];
        int code;
    } trims[] = {
        {"empty u window", face, {0.5, 0.5, 0, 1}, 1105005},
        {"inverted v window", face, {0, 1, 0.8, 0.2}, 1105005},
        {"not a number", face, {NAN, 1, 0, 1}, 1105005},
        {"no face", sheet, {0, 0.5, 0, 1}, 875144},
        {"dead tag", 0x7fffffff, {0, 0.5, 0, 1}, 875144},
        {"planar face", block_face, {0, 0.5, 0, 1}, 875125},
        {"closed direction cut", tube_face, {0, 0.5, 0, 1}, 875146},
        {"collapsed side cut", tri_face, {0, 1, 0, 0.5}, 875138},
        {"collapsed side and a cut across", tri_face, {0.2, 1, 0.5, 1}, 875138},
    };
    for (const Trim& t : trims) {
        SCOPED_TRACE(t.what);
        const int marks = UNDO_QV_ask_number_of_marks(2);
        zy_tag_t f = t.face;
        double w[4] = {t.window[0], t.window[1], t.window[2], t.window[3]};
        EXPECT_EQ(t.code, ZY_MODL_isotrim_face(&f, w));
        EXPECT_EQ(t.face, f);
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    }
    struct Divide {
        const char* what;
        zy_tag_t face;
        double parameter;
        int direction, code;
    } divides[] = {
        {"at the start", face, 0, 0, 1105005},
        {"at the end", face, 1 - 1e-9, 1, 1105005},
        {"beyond", face, 1.5, 0, 1105005},
        {"bad direction", face, 0.5, 2, 1105006},
        {"planar face", block_face, 0.5, 0, 875125},
        {"across a closed direction", tube_face, 0.5, 0, 875146},
    };
    for (const Divide& d : divides) {
        SCOPED_TRACE(d.what);
        const int marks = UNDO_QV_ask_number_of_marks(2);
        zy_tag_t f = d.face, made = 9;
        EXPECT_EQ(d.code, ZY_MODL_isodivide_face(&f, d.parameter, d.direction, &made));
        if (d.code != 1105006) { EXPECT_EQ(NULL_TAG, made); }
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    }
    EXPECT_NEAR(100, area(face), 1e-6);
    EXPECT_NEAR(tube_area, area(tube_face), 1e-6);
    EXPECT_NEAR(tri_area, area(tri_face), 1e-6);
    EXPECT_EQ(1u, faces(sheet).size());
    // What the collapsed side allows: cutting the opposite side, and
    // dividing across the closed direction's other way.
    zy_tag_t f = tri_face;
    double w[4] = {0, 1, 0.5, 1};
    EXPECT_EQ(0, ZY_MODL_isotrim_face(&f, w));
    f = tube_face;
    zy_tag_t made = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_isodivide_face(&f, 0.5, 1, &made));
    EXPECT_NEAR(tube_area / 2, area(made), 1e-6 * tube_area);
}

}  // namespace zyt_modl_ffedit_test
