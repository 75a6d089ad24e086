// Sheets trimmed by bounds: a circle projected onto a square sheet keeps
// its disc (pi r^2) or the rest; a datum plane and a block's face cut it
// straight; bounds that leave a gap give their open ends; every refusal
// gives its code and leaves the sheet and the marks as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "host/kernel/topology.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"

namespace zyt_modl_trim_sheet_test {

constexpr double kPi = 3.14159265358979323846;
// The square 20 x 20 at z 0: B-surface corners, and polygon corners.
const std::vector<double> kSquare = {0, 0, 0, 20, 0, 0, 0, 20, 0, 20, 20, 0};
const std::vector<double> kQuad = {0, 0, 0, 20, 0, 0, 20, 20, 0, 0, 20, 0};

class TrimSheetTest : public FeaturePartTest {
protected:
    double area(zy_tag_t body) {
        double total = 0;
        for (zy_tag_t f : faces(body)) {
            TOPO_entity e;
            if (!TOPO_ask_face(f, &e)) return -1;
            total += KN::face_area(e.topology, e.index);
        }
        return total;
    }
    zy_tag_t circle(double cx, double cy, double z, double r) {
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a = {NULL_TAG, 0, 2 * kPi, {cx, cy, z}, r};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(identity, &a.matrix_tag));
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    zy_tag_t line(const double a[3], const double b[3]) {
        ZY_CURVE_line_t l = {{a[0], a[1], a[2]}, {b[0], b[1], b[2]}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // Trims with one bound; the gap outputs go to gaps_.
    int trim(zy_tag_t sheet, zy_tag_t object, int projection, std::vector<double> points, int option = 0,
             double tolerance = 0.01, std::vector<double> vector = {0, 0, -1}) {
        ZY_MODL_trim_sheet_object_t bound{object, projection};
        ZY_MODL_trim_sheet_object_t* bounds[1] = {&bound};
        int n = -1;
        double* g = reinterpret_cast<double*>(1);
        const int rc = ZY_MODL_trim_sheet(sheet, 1, bounds, vector.data(), option, int(points.size() / 3),
                                          points.data(), tolerance, &n, &g);
        gaps_.assign(g, g + 3 * n);
        ZY_free(g);
        return rc;
    }
    std::vector<double> gaps_;
};

// The trim of a sheet a feature builds is a feature that reads its bounds:
// a plain circle edited after the trim trims the sheet again at the next
// update, and undoing the edit gives the old trim back.
TEST_F(TrimSheetTest, AFeaturesSheetFollowsItsEditedCircle) {
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, true);
    ASSERT_NE(NULL_TAG, sheet);
    const zy_tag_t ring = circle(10, 10, 5, 5);
    ASSERT_EQ(0, trim(sheet, ring, 2, {10, 10, 0}));
    ASSERT_NEAR(25 * kPi, area(sheet), 1e-3);
    const int mark = UNDO_QV_set_mark(1, "radius", nullptr);
    ZY_CURVE_arc_t a{};
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(ring, &a));
    a.radius = 4;
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(ring, &a));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(16 * kPi, area(sheet), 1e-3);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(25 * kPi, area(sheet), 1e-3);
}

TEST_F(TrimSheetTest, ProjectedCircleKeepsItsDiscOrTheRest) {
    for (bool as_feature : {false, true})
        for (int option : {0, 1}) {
            SCOPED_TRACE(std::to_string(option) + (as_feature ? " of a feature's sheet" : " of a sheet"));
            const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, kSquare, as_feature);
            ASSERT_NE(NULL_TAG, sheet);
            const int marks = UNDO_QV_ask_number_of_marks(2);
            ASSERT_EQ(0, trim(sheet, circle(10, 10, 5, 5), 2, {10, 10, 0}, option));
            EXPECT_TRUE(gaps_.empty());
            EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
            const double want = option == 0 ? 25 * kPi : 400 - 25 * kPi;
            EXPECT_NEAR(want, area(sheet), 1e-3);
            ASSERT_EQ(0, ZY_MODL_update());
            EXPECT_NEAR(want, area(sheet), 1e-3);
        }
    // The trimmed sheet of the feature is what the part keeps.
    ASSERT_NE(NULL_TAG, reopen());
    int trimmed = 0;
    for (tag_t b : objects_of_type(70, 0)) trimmed += std::fabs(area(b) - 25 * kPi) < 1e-3;
    EXPECT_EQ(2, trimmed);
}

TEST_F(TrimSheetTest, PlanesFacesAndCurvesAlongTheNormalCutStraight) {
    tag_t feature = NULL_TAG, plane = NULL_TAG;
    const double origin[3] = {5, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
    const double a[3] = {-1, 15, 1}, b[3] = {21, 15, 1};
    struct Case {
        const char* what;
        zy_tag_t object;
        int projection;
        double area;
    } cases[] = {
        {"datum plane at x 5", plane, 0, 100},
        {"a face of a block", NULL_TAG, 0, 0},
        {"line above the sheet along its normal", line(a, b), 1, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zy_tag_t sheet = HOST_TEST_create_sheet_body(part_, kQuad);
        zy_tag_t object = c.object;
        double want = c.area;
        if (!object) {
            // The block's face that crosses the sheet: at y 8 or y 12.
            for (zy_tag_t f : faces(body_of(block("30", "4", "2", -5, 8, -1)))) {
                int type = 0, norm = 0;
                double point[3], dir[3], box[6], r = 0, r2 = 0;
                ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, dir, box, &r, &r2, &norm));
                if (std::fabs(dir[1]) > 0.5 && box[1] < 10) object = f;
            }
            want = 160;
        }
        ASSERT_EQ(0, trim(sheet, object, c.projection, {1, 1, 0}));
        EXPECT_NEAR(want, area(sheet), 1e-6);
    }
}

TEST_F(TrimSheetTest, RefusalsGiveTheirCodesAndChangeNothing) {
    const zy_tag_t sheet = HOST_TEST_create_sheet_body(part_, kQuad);
    const zy_tag_t solid = body_of(block("5", "5", "5", 40));
    const zy_tag_t ring = circle(10, 10, 5, 5);
    const double a[3] = {5, 5, 1}, b[3] = {15, 5, 1};
    const zy_tag_t open = line(a, b);
    struct Case {
        const char* what;
        zy_tag_t sheet, object;
        int projection;
        std::vector<double> points;
        int option;
        double tolerance;
        std::vector<double> vector;
        int code;
    } cases[] = {
        {"dead sheet", 0x7fffffff, ring, 2, {10, 10, 0}, 0, 0.01, {0, 0, -1}, 875027},
        {"a face for the sheet", faces(sheet)[0], ring, 2, {10, 10, 0}, 0, 0.01, {0, 0, -1}, 875032},
        {"a solid", solid, ring, 2, {10, 10, 0}, 0, 0.01, {0, 0, -1}, 875158},
        {"dead bound", sheet, 0x7fffffff, 2, {10, 10, 0}, 0, 0.01, {0, 0, -1}, 875027},
        {"a body as bound", sheet, solid, 2, {10, 10, 0}, 0, 0.01, {0, 0, -1}, 875033},
        {"projection 3", sheet, ring, 3, {10, 10, 0}, 0, 0.01, {0, 0, -1}, 875159},
        {"no vector", sheet, ring, 2, {10, 10, 0}, 0, 0.01, {0, 0, 0}, 875126},
        {"region option 2", sheet, ring, 2, {10, 10, 0}, 2, 0.01, {0, 0, -1}, 875160},
        {"no region points", sheet, ring, 2, {}, 0, 0.01, {0, 0, -1}, 875045},
        {"tolerance 0", sheet, ring, 2, {10, 10, 0}, 0, 0, {0, 0, -1}, 875036},
        {"point off the sheet", sheet, ring, 2, {10, 10, 3}, 0, 0.01, {0, 0, -1}, 875163},
        {"everything discarded", sheet, ring, 2, {10, 10, 0, 1, 1, 0}, 1, 0.01, {0, 0, -1}, 875162},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int marks = UNDO_QV_ask_number_of_marks(2);
        EXPECT_EQ(c.code, trim(c.sheet, c.object, c.projection, c.points, c.option, c.tolerance, c.vector));
        EXPECT_TRUE(gaps_.empty());
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
        EXPECT_NEAR(400, area(sheet), 1e-6);
    }
    // No bounds at all.
    int n = -1;
    double* g = nullptr;
    double v[3] = {0, 0, 1}, p[3] = {1, 1, 0};
    EXPECT_EQ(875045, ZY_MODL_trim_sheet(sheet, 0, nullptr, v, 0, 1, p, 0.01, &n, &g));
    EXPECT_EQ(0, n);
    // An open line leaves a gap: its two ends.
    EXPECT_EQ(875151, trim(sheet, open, 2, {10, 10, 0}));
    ASSERT_EQ(6u, gaps_.size());
    EXPECT_NEAR(5, std::min(gaps_[0], gaps_[3]), 1e-6);
    EXPECT_NEAR(15, std::max(gaps_[0], gaps_[3]), 1e-6);
    EXPECT_NEAR(0, gaps_[2], 1e-6);
    EXPECT_NEAR(400, area(sheet), 1e-6);
}

}  // namespace zyt_modl_trim_sheet_test
