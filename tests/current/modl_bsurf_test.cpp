// B-surfaces: a bilinear unit patch has area 1 and reads back as given, a
// rational quarter cylinder lies at its radius, the surface through a grid
// passes through every point, loops trim in 3D and in parameter space,
// knots a hair apart merge, display flags are saved and undone; every
// refusal gives its code and leaves nothing made and no mark.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <array>
#include <functional>
#include <vector>

#include "feature_fixture.h"
#include "host/kernel/topology.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_bsurf.h"

namespace zyt_modl_bsurf_test {

constexpr double kPi = 3.14159265358979323846;

// Poles in homogeneous form, u fastest.
struct Data {
    int nu, nv, ku, kv;
    std::vector<double> knots_u, knots_v, poles;
    ZY_MODL_bsurface_t record() {
        return {nu, nv, ku, kv, 0, knots_u.data(), knots_v.data(), poles.data()};
    }
};

// The bilinear patch of side `s` at height z.
Data bilinear(double s = 1, double z = 0, double k0 = 0, double k1 = 1) {
    return {2, 2, 2, 2, {k0, k0, k1, k1}, {k0, k0, k1, k1}, {0, 0, z, 1, s, 0, z, 1, 0, s, z, 1, s, s, z, 1}};
}

// A quarter cylinder of radius r about z, height h: rational in u.
Data quarter_cylinder(double r, double h) {
    const double w = std::sqrt(0.5);
    Data d{3, 2, 3, 2, {0, 0, 0, 1, 1, 1}, {0, 0, 1, 1}, {}};
    for (double z : {0.0, h}) {
        const double p[3][4] = {{r, 0, z, 1}, {r * w, r * w, z * w, w}, {0, r, z, 1}};
        for (const auto& q : p) d.poles.insert(d.poles.end(), q, q + 4);
    }
    return d;
}

class BsurfTest : public FeaturePartTest {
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
    // Distance from a point to the body's one face (its whole surface).
    double distance(zy_tag_t body, const double p[3]) {
        const std::vector<zy_tag_t> f = faces(body);
        TOPO_entity e;
        if (f.size() != 1 || !TOPO_ask_face(f[0], &e)) return -1;
        return KN::face_closest_point(e.topology, e.index, p, false, 1e-12).distance;
    }
    zy_tag_t create(Data& d) {
        zy_tag_t body = NULL_TAG;
        int r1 = -1, r2 = -1;
        EXPECT_EQ(0, ZY_MODL_create_bsurf(d.nu, d.nv, d.ku, d.kv, d.knots_u.data(), d.knots_v.data(), d.poles.data(),
                                          &body, &r1, &r2));
        return body;
    }
    int bodies() { return int(objects_of_type(70, 0).size()); }
};

TEST_F(BsurfTest, BilinearPatchHasUnitAreaAndReadsBackEqual) {
    for (bool record : {false, true}) {
        SCOPED_TRACE(record ? "record" : "legacy");
        Data d = bilinear();
        zy_tag_t body = NULL_TAG;
        if (record) {
            ZY_MODL_bsurface_t r = d.record();
            int n = -1;
            ZY_MODL_state_t* s = reinterpret_cast<ZY_MODL_state_t*>(1);
            ASSERT_EQ(0, ZY_MODL_create_bsurface(&r, &body, &n, &s));
            EXPECT_EQ(0, n);  // knots already run from 0 to 1
            EXPECT_EQ(nullptr, s);
        } else {
            body = create(d);
        }
        ASSERT_NE(NULL_TAG, body);
        EXPECT_NEAR(1.0, area(body), 1e-9);
        // Read through the body and through its face.
        for (zy_tag_t t : {body, faces(body).at(0)}) {
            ZY_MODL_bsurface_t back;
            ASSERT_EQ(0, ZY_MODL_ask_bsurf(t, &back));
            EXPECT_EQ(2, back.num_poles_u);
            EXPECT_EQ(2, back.num_poles_v);
            EXPECT_EQ(2, back.order_u);
            EXPECT_EQ(2, back.order_v);
            EXPECT_EQ(0, back.is_rational);
            EXPECT_EQ(d.knots_u, std::vector<double>(back.knots_u, back.knots_u + 4));
            EXPECT_EQ(d.knots_v, std::vector<double>(back.knots_v, back.knots_v + 4));
            EXPECT_EQ(d.poles, std::vector<double>(back.poles, back.poles + 16));
            EXPECT_EQ(0, ZY_MODL_free_bsurf_data(&back));
            EXPECT_EQ(nullptr, back.poles);
        }
    }
}

TEST_F(BsurfTest, RecordKnotsAreNormalisedWithAState) {
    Data d = bilinear(1, 0, 2, 6);
    ZY_MODL_bsurface_t r = d.record();
    zy_tag_t body = NULL_TAG;
    int n = 0;
    ZY_MODL_state_t* s = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_bsurface(&r, &body, &n, &s));
    ASSERT_EQ(2, n);
    // Host states 9 (u) and 11 (v): code / 4 and code % 4, span then start.
    EXPECT_EQ(2, s[0].state_code);
    EXPECT_EQ(1, s[0].state_flags);
    EXPECT_EQ(2, s[1].state_code);
    EXPECT_EQ(3, s[1].state_flags);
    EXPECT_EQ(4.0, s[0].value[0]);
    EXPECT_EQ(2.0, s[0].value[1]);
    ZY_free(s);
    EXPECT_NEAR(1.0, area(body), 1e-9);
}

TEST_F(BsurfTest, RationalQuarterCylinderLiesAtItsRadius) {
    const double r = 3, h = 2;
    Data d = quarter_cylinder(r, h);
    const zy_tag_t body = create(d);
    ASSERT_NE(NULL_TAG, body);
    EXPECT_NEAR(kPi * r * h / 2, area(body), 1e-6);
    for (double a : {0.1, 0.4, 0.7, 1.2, 1.5})
        for (double z : {0.0, 0.5, 2.0}) {
            // A point off the surface along the radius is r' - r from it.
            const double p[3] = {5 * std::cos(a), 5 * std::sin(a), z};
            EXPECT_NEAR(5 - r, distance(body, p), 1e-7) << a << " " << z;
        }
    ZY_MODL_bsurface_t back;
    ASSERT_EQ(0, ZY_MODL_ask_bsurf(body, &back));
    EXPECT_EQ(1, back.is_rational);
    for (int i = 0; i < 24; ++i) EXPECT_NEAR(d.poles[i], back.poles[i], 1e-12) << i;
    ZY_MODL_free_bsurf_data(&back);
}

// Rows of points of z = f(x, y) on a grid of n x n over [0, 4] x [0, 4].
std::vector<std::vector<double>> grid(int n, double (*f)(double, double), double jitter = 0) {
    std::vector<std::vector<double>> rows;
    for (int j = 0; j < n; ++j) {
        std::vector<double> row;
        for (int i = 0; i < n; ++i) {
            const double x = 4.0 * i / (n - 1) + jitter * ((i * 7 + j * 3) % 5) / 10.0;
            const double y = 4.0 * j / (n - 1);
            row.insert(row.end(), {x, y, f(x, y)});
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(BsurfTest, SurfaceThroughPointsPassesThroughEveryPoint) {
    struct Case {
        const char* what;
        int mode, degree, n;
        double jitter;
    } cases[] = {
        {"cubic, even grid", 1, 3, 5, 0}, {"quadratic, uneven grid", 2, 2, 5, 1}, {"linear", 1, 1, 4, 0},
        {"weighted, all 1", 3, 3, 5, 0},  {"degree 4 of 5 points", 2, 4, 5, 0.5},
    };
    auto paraboloid = [](double x, double y) { return x * x + y * y; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pts = grid(c.n, paraboloid, c.jitter);
        std::vector<std::vector<double>> weights(pts.size(), std::vector<double>(c.n, 1.0));
        std::vector<ZY_MODL_bsurf_row_t> rows;
        for (size_t j = 0; j < pts.size(); ++j) rows.push_back({c.n, pts[j].data(), weights[j].data()});
        zy_tag_t body = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_bsurf_thru_pts(c.mode, 0, 0, c.degree, c.degree, c.n, rows.data(), &body));
        for (const auto& row : pts)
            for (int i = 0; i < c.n; ++i) EXPECT_NEAR(0, distance(body, &row[3 * i]), 1e-8);
    }
}

TEST_F(BsurfTest, WeightedAndPeriodicRowsInterpolate) {
    // A cylinder of radius 2: rows are circles of 8 points, periodic in u.
    std::vector<std::vector<double>> pts;
    for (int j = 0; j < 4; ++j) {
        std::vector<double> row;
        for (int i = 0; i < 8; ++i) row.insert(row.end(), {2 * std::cos(i * kPi / 4), 2 * std::sin(i * kPi / 4), double(j)});
        pts.push_back(row);
    }
    std::vector<std::vector<double>> weights(4, {1, 1.2, 1, 1.2, 1, 1.2, 1, 1.2});
    for (int mode : {1, 3})
        for (int degree : {2, 3}) {
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(degree));
            std::vector<ZY_MODL_bsurf_row_t> rows;
            for (int j = 0; j < 4; ++j) rows.push_back({8, pts[j].data(), weights[j].data()});
            zy_tag_t body = NULL_TAG;
            ASSERT_EQ(0, ZY_MODL_create_bsurf_thru_pts(mode, 1, 0, degree, 3, 4, rows.data(), &body));
            for (const auto& row : pts)
                for (int i = 0; i < 8; ++i) EXPECT_NEAR(0, distance(body, &row[3 * i]), 1e-8);
            // Closed round: the surface passes between the points near the circle.
            const double mid[3] = {2 * std::cos(kPi / 8), 2 * std::sin(kPi / 8), 1.5};
            EXPECT_LT(distance(body, mid), 0.05);
            ZY_MODL_bsurface_t back;
            ASSERT_EQ(0, ZY_MODL_ask_bsurf(body, &back));
            EXPECT_EQ(mode == 3 ? 1 : 0, back.is_rational);
            ZY_MODL_free_bsurf_data(&back);
        }
}

TEST_F(BsurfTest, LoopsTrimInSpaceAndInParameterSpace) {
    // A circle of radius 2 above the 10 x 10 patch trims it to its disc.
    Data d = bilinear(10);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_CURVE_arc_t a = {NULL_TAG, 0, 2 * kPi, {5, 5, 3}, 2};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &a.matrix_tag));
    zy_tag_t circle = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &circle));
    const int per[1] = {1}, senses[1] = {1};
    zy_tag_t body = NULL_TAG;
    int r1, r2;
    ASSERT_EQ(0, ZY_MODL_cre_trim_bsurf(2, 2, 2, 2, d.knots_u.data(), d.knots_v.data(), d.poles.data(), 1, per,
                                        senses, &circle, 0, 1e-6, &body, &r1, &r2));
    EXPECT_NEAR(4 * kPi, area(body), 1e-4);
    // The square [0.25, 0.75]^2 of parameter space: the boundary lines of a
    // surface of that parameter box, as splines, trim the patch to 25.
    Data inner = bilinear(1, 0, 0.25, 0.75);
    int count = 0, pair[2];
    zy_tag_t e[4];
    ASSERT_EQ(0, ZY_MODL_create_bs_2d_edges(2, 2, 2, 2, inner.knots_u.data(), inner.knots_v.data(),
                                            inner.poles.data(), &count, pair, e, &r1, &r2));
    EXPECT_EQ(4, count);
    const int per4[1] = {4}, senses4[4] = {1, 1, -1, -1};
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_cre_2dtrim_bsurf(2, 2, 2, 2, d.knots_u.data(), d.knots_v.data(), d.poles.data(), 1, per4,
                                          senses4, e, 1e-6, &sheet, &r1, &r2));
    EXPECT_NEAR(25, area(sheet), 1e-6);
    // Its loop read back in parameter space.
    ZY_MODL_bsurface_t back;
    const ZY_MODL_bsurf_2dtrim_opts_t opts = {0, 0, 1, 1};
    int loops = 0, *counts = nullptr, *signs = nullptr;
    zy_tag_t* curves = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_2dtrim_bsurf(sheet, &opts, 1e-6, &back, &loops, &counts, &signs, &curves));
    EXPECT_EQ(1, loops);
    EXPECT_EQ(4, counts[0]);
    for (int i = 0; i < counts[0]; ++i) EXPECT_TRUE(signs[i] == 1 || signs[i] == -1);
    // The loop's curves trim the same patch to the same area again.
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_cre_2dtrim_bsurf(2, 2, 2, 2, d.knots_u.data(), d.knots_v.data(), d.poles.data(), 1, counts,
                                          signs, curves, 1e-6, &again, &r1, &r2));
    EXPECT_NEAR(25, area(again), 1e-6);
    ZY_MODL_free_bsurf_data(&back);
    ZY_free(counts);
    ZY_free(signs);
    ZY_free(curves);
    // No loops: the 2D form makes the whole patch.
    zy_tag_t whole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_cre_2dtrim_bsurf(2, 2, 2, 2, d.knots_u.data(), d.knots_v.data(), d.poles.data(), 0, nullptr,
                                          nullptr, nullptr, 0, &whole, &r1, &r2));
    EXPECT_NEAR(100, area(whole), 1e-9);
}

TEST_F(BsurfTest, TrimmedSheetFollowsItsLoopCurve) {
    Data d = bilinear(10);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_CURVE_arc_t a = {NULL_TAG, 0, 2 * kPi, {5, 5, 3}, 2};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &a.matrix_tag));
    zy_tag_t circle = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &circle));
    const int per[1] = {1}, senses[1] = {-1};
    zy_tag_t body = NULL_TAG;
    int r1, r2;
    ASSERT_EQ(0, ZY_MODL_cre_trim_bsurf(2, 2, 2, 2, d.knots_u.data(), d.knots_v.data(), d.poles.data(), 1, per,
                                        senses, &circle, 0, 1e-6, &body, &r1, &r2));
    a.radius = 3;
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(circle, &a));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(9 * kPi, area(body), 1e-4);
}

TEST_F(BsurfTest, FixMergesKnotsAHairApartAndDropsDeadRows) {
    // u knots 0 0 0.5 0.5+1e-12 1 1 of order 2: the two inner knots merge.
    Data d{4, 2, 2, 2, {0, 0, 0.5, 0.5 + 1e-12, 1, 1}, {0, 0, 1, 1}, {}};
    for (int j = 0; j < 2; ++j)
        for (double x : {0.0, 5.0, 5.0, 10.0}) d.poles.insert(d.poles.end(), {x, 10.0 * j, 0, 1});
    ZY_MODL_bsurface_t r = d.record();
    int n = 0;
    ZY_MODL_state_t* s = nullptr;
    ASSERT_EQ(0, ZY_MODL_fix_bsurface_data(1e-9, &r, &n, &s));
    EXPECT_EQ(0.5, d.knots_u[2]);
    EXPECT_EQ(0.5, d.knots_u[3]);
    ASSERT_GE(n, 1);
    EXPECT_EQ(5, s[0].state_code);  // host state 20: u knots merged
    EXPECT_EQ(0, s[0].state_flags);
    EXPECT_EQ(1.0, s[0].value[0]);
    ZY_free(s);
    // Knots 0 0 0 1 1 of order 2 (three poles): the first row's function is
    // zero everywhere and goes with one knot.
    Data dead{3, 2, 2, 2, {0, 0, 0, 1, 1}, {0, 0, 1, 1}, {}};
    for (int j = 0; j < 2; ++j)
        for (double x : {0.0, 0.0, 10.0}) dead.poles.insert(dead.poles.end(), {x, 10.0 * j, 0, 1});
    r = dead.record();
    ASSERT_EQ(0, ZY_MODL_fix_bsurface_data(1e-9, &r, &n, &s));
    EXPECT_EQ(2, r.num_poles_u);
    EXPECT_EQ((std::vector<double>{0, 0, 1, 1}), std::vector<double>(r.knots_u, r.knots_u + 4));
    ZY_free(s);
    zy_tag_t body = NULL_TAG;
    int states = 0;
    ASSERT_EQ(0, ZY_MODL_create_bsurface(&r, &body, &states, &s));
    EXPECT_NEAR(100, area(body), 1e-9);
    ZY_free(s);
}

TEST_F(BsurfTest, SmoothRemovesKnotsThatAddNothing) {
    // A plane of degree 3 in u with an inner knot of multiplicity 1: the
    // knot is not needed and goes.
    Data d{5, 2, 4, 2, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {0, 0, 1, 1}, {}};
    const double xs[5] = {0, 1.6666666666666667, 5, 8.333333333333333, 10};
    for (int j = 0; j < 2; ++j)
        for (double x : xs) d.poles.insert(d.poles.end(), {x, 10.0 * j, 0, 1});
    ZY_MODL_bsurface_t r = d.record();
    int n = 0;
    ZY_MODL_state_t* s = nullptr;
    ASSERT_EQ(0, ZY_MODL_smooth_bsurface_data(0, 0, 1e-6, 0.5, &r, &n, &s));
    EXPECT_EQ(4, r.num_poles_u);
    EXPECT_EQ(2, r.num_poles_v);
    ZY_free(s);
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_bsurface(&r, &body, &n, &s));
    EXPECT_NEAR(100, area(body), 1e-9);
    ZY_free(s);
}

// Rows of a cubic Bezier split at its middle (knot 0.5 three times), two
// rows 5 apart: smoothing takes the knot out and leaves the Bezier.  With
// the poles at the knot lifted by 3 the rows have a corner: at every level
// the sheet stays as it was (a knot is kept, with state 8 above level 0).
TEST_F(BsurfTest, SmoothNeverMovesTheSheetBeyondItsTolerance) {
    const double row[28] = {0, 0, 0, 1, 1.5, 2.5, 0, 1, 3.25, 2, 0.25, 1, 5, 1.25, 0.375, 1,
                            6.75, 0.5, 0.5, 1, 8.5, -0.5, 0.5, 1, 10, 1, 0, 1};
    const double bezier[16] = {0, 0, 0, 1, 3, 5, 0, 1, 7, -2, 1, 1, 10, 1, 0, 1};
    for (double lift : {0.0, 3.0})
        for (int level = 0; level <= 2; ++level) {
            SCOPED_TRACE(testing::Message() << "lift " << lift << ", level " << level);
            Data d{7, 2, 4, 2, {0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1}, {0, 0, 1, 1}, {}};
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 7; ++i)
                    d.poles.insert(d.poles.end(),
                                   {row[4 * i], row[4 * i + 1] + (i == 3 ? lift : 0), row[4 * i + 2] + 5 * j, 1});
            const std::vector<double> given = d.poles;
            ZY_MODL_bsurface_t r = d.record();
            int n = 0;
            ZY_MODL_state_t* s = nullptr;
            ASSERT_EQ(0, ZY_MODL_smooth_bsurface_data(level, 0, 0.01, 0.5, &r, &n, &s));
            const ZY_MODL_state_t* kept = nullptr;
            for (int i = 0; i < n; ++i)
                if (s[i].state_code == 8 && s[i].state_flags == 0) kept = &s[i];
            if (lift == 0) {
                EXPECT_EQ(4, r.num_poles_u);
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 4; ++i)
                        for (int k = 0; k < 3; ++k)
                            EXPECT_NEAR(bezier[4 * i + k] + (k == 2 ? 5 * j : 0), r.poles[4 * (4 * j + i) + k], 1e-9);
                EXPECT_EQ(nullptr, kept);
            } else {
                EXPECT_EQ(7, r.num_poles_u);
                EXPECT_EQ(given, std::vector<double>(r.poles, r.poles + given.size()));
                EXPECT_EQ(level > 0, kept != nullptr);
                if (kept) {
                    EXPECT_EQ(1.0, kept->value[0]);
                    EXPECT_GT(kept->value[1], 1.0) << "how far the level would move the sheet";
                }
            }
            ZY_free(s);
        }
}

TEST_F(BsurfTest, EditReplacesTheSurfaceAndKeepsTheFace) {
    Data d = bilinear(10);
    const zy_tag_t body = create(d);
    const zy_tag_t face = faces(body).at(0);
    Data higher = bilinear(10, 5);
    ZY_MODL_bsurface_t r = higher.record();
    ASSERT_EQ(0, ZY_MODL_edit_bsurf(face, &r));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_MODL_bsurface_t back;
    ASSERT_EQ(0, ZY_MODL_ask_bsurf(face, &back));
    EXPECT_NEAR(5, back.poles[2], 1e-9);
    ZY_MODL_free_bsurf_data(&back);
    EXPECT_NEAR(100, area(body), 1e-6);
}

TEST_F(BsurfTest, DisplayFlagsAreSavedAndUndone) {
    Data d = bilinear();
    const zy_tag_t body = create(d);
    zy_tag_t face = faces(body).at(0);
    unsigned char shown = 7;
    ASSERT_EQ(0, ZY_MODL_ask_bsurf_pole_display(face, &shown));
    EXPECT_EQ(0, shown);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    ASSERT_EQ(0, ZY_MODL_set_bsurf_pole_display(face, 2));
    ASSERT_EQ(0, ZY_MODL_set_bsurf_knot_display(face, 1));
    ASSERT_EQ(0, ZY_MODL_ask_bsurf_pole_display(face, &shown));
    EXPECT_EQ(1, shown);
    UNDO_QV_undo_to_mark(mark, nullptr);
    ASSERT_EQ(0, ZY_MODL_ask_bsurf_pole_display(face, &shown));
    EXPECT_EQ(0, shown);
    ASSERT_EQ(0, ZY_MODL_set_bsurf_pole_display(face, 1));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, bodies.size());
    face = faces(bodies[0]).at(0);
    ASSERT_EQ(0, ZY_MODL_ask_bsurf_pole_display(face, &shown));
    EXPECT_EQ(1, shown);
    ASSERT_EQ(0, ZY_MODL_ask_bsurf_knot_display(face, &shown));
    EXPECT_EQ(0, shown);
    // The sheet reads back as it was made.
    ZY_MODL_bsurface_t back;
    ASSERT_EQ(0, ZY_MODL_ask_bsurf(face, &back));
    EXPECT_EQ(d.poles, std::vector<double>(back.poles, back.poles + 16));
    ZY_MODL_free_bsurf_data(&back);
}

TEST_F(BsurfTest, PlanarFaceHasNoDisplayFlags) {
    const zy_tag_t b = body_of(block("10", "10", "10"));
    const zy_tag_t face = faces(b).at(0);
    unsigned char shown = 9;
    EXPECT_EQ(0, ZY_MODL_ask_bsurf_pole_display(face, &shown));
    EXPECT_EQ(0, shown);
    EXPECT_EQ(875404, ZY_MODL_set_bsurf_pole_display(face, 1));
    EXPECT_EQ(875404, ZY_MODL_set_bsurf_knot_display(face, 1));
    ZY_MODL_bsurface_t back;
    EXPECT_EQ(875033, ZY_MODL_ask_bsurf(face, &back));
    EXPECT_EQ(875033, ZY_MODL_ask_bsurf(b, &back));  // six faces
    EXPECT_EQ(nullptr, back.poles);
    EXPECT_EQ(875027, ZY_MODL_ask_bsurf(0x7ffffff0u, &back));
}

TEST_F(BsurfTest, LegacyDataChecks) {
    struct Case {
        const char* what;
        Data d;
        int want;
    } cases[] = {
        {"order 1", {2, 2, 1, 2, {0, 0, 1}, {0, 0, 1, 1}, {}}, 875046},
        {"order 26", {2, 2, 26, 2, std::vector<double>(28, 0), {0, 0, 1, 1}, {}}, 875046},
        {"fewer poles than the order", {2, 2, 3, 2, {0, 0, 0, 1, 1}, {0, 0, 1, 1}, {}}, 875046},
        {"knots that fall", {2, 2, 2, 2, {0, 0.5, 0.4, 1}, {0, 0, 1, 1}, {}}, 875046},
        {"negative count", {-2, 2, 2, 2, {0, 0, 1, 1}, {0, 0, 1, 1}, {}}, 875046},
        {"weight exactly 1e-10", bilinear(), 875046},
    };
    cases[5].d.poles[7] = 1e-10;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.d.poles.empty()) c.d.poles.assign(4 * 4 * 4, 1.0);
        zy_tag_t body = 5;
        int r1, r2;
        EXPECT_EQ(c.want, ZY_MODL_create_bsurf(c.d.nu, c.d.nv, c.d.ku, c.d.kv, c.d.knots_u.data(), c.d.knots_v.data(),
                                               c.d.poles.data(), &body, &r1, &r2));
        EXPECT_EQ(NULL_TAG, body);
    }
    // The record's creation gives its one code for any fault.
    Data d26{26, 2, 26, 2, std::vector<double>(52, 0), {0, 0, 1, 1}, std::vector<double>(26 * 2 * 4, 1.0)};
    ZY_MODL_bsurface_t r = d26.record();
    zy_tag_t body = NULL_TAG;
    int n = 3;
    ZY_MODL_state_t* s = nullptr;
    EXPECT_EQ(875044, ZY_MODL_create_bsurface(&r, &body, &n, &s));
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, bodies());
    EXPECT_EQ(0, UNDO_QV_ask_number_of_marks(1));
}

TEST_F(BsurfTest, ThroughPointsChecks) {
    std::vector<double> pts(3 * 4, 0.0);
    for (int i = 0; i < 4; ++i) pts[3 * i] = i;
    std::vector<double> w = {1, 1, 0, 1};
    ZY_MODL_bsurf_row_t row = {4, pts.data(), w.data()};
    std::vector<ZY_MODL_bsurf_row_t> rows(4, row);
    for (int j = 0; j < 4; ++j) rows[j].points = nullptr;
    std::vector<std::vector<double>> grid4;
    for (int j = 0; j < 4; ++j) {
        grid4.push_back(pts);
        for (int i = 0; i < 4; ++i) grid4[j][3 * i + 1] = j;
        rows[j].points = grid4[j].data();
    }
    struct Case {
        const char* what;
        int mode, up, vp, ud, vd, nrows, want;
    } cases[] = {
        {"mode 0", 0, 0, 0, 3, 3, 4, 1105004},      {"mode 4", 4, 0, 0, 3, 3, 4, 1105004},
        {"u periodic 2", 1, 2, 0, 3, 3, 4, 1105005}, {"v periodic -1", 1, 0, -1, 3, 3, 4, 1105006},
        {"u degree 0", 1, 0, 0, 0, 3, 4, 1105007},   {"u degree 25", 1, 0, 0, 25, 3, 4, 1105007},
        {"v degree 25", 1, 0, 0, 3, 25, 4, 1105013}, {"rows below v degree + 1", 1, 0, 0, 3, 3, 3, 1105014},
        {"row of u degree points", 1, 0, 0, 4, 3, 4, 1105015}, {"weight 0 in mode 3", 3, 0, 0, 3, 3, 4, 875305},
        {"row of exactly u degree + 1 points", 1, 0, 0, 3, 3, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zy_tag_t body = 5;
        EXPECT_EQ(c.want, ZY_MODL_create_bsurf_thru_pts(c.mode, c.up, c.vp, c.ud, c.vd, c.nrows, rows.data(), &body));
        if (c.want) {
            EXPECT_EQ(NULL_TAG, body);
        }
    }
    EXPECT_EQ(1, bodies());
    EXPECT_EQ(0, UNDO_QV_ask_number_of_marks(1));
}

// A grid reaching past the engine's range (which the part file could not
// hold: every later save would fail) or spanning no area is refused, and
// nothing is made; the part saves and reopens with what it has.
TEST_F(BsurfTest, ThroughPointsRefusesGridsThePartCannotHoldOrThatSpanNoArea) {
    // A 5 x 5 grid: point (i, j) at place(i, j).
    auto grid = [](const std::function<std::array<double, 3>(int, int)>& place) {
        std::vector<std::vector<double>> g(5);
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) {
                const std::array<double, 3> p = place(i, j);
                g[j].insert(g[j].end(), p.begin(), p.end());
            }
        return g;
    };
    struct Case {
        const char* what;
        std::function<std::array<double, 3>(int, int)> place;
        int want;
    } cases[] = {
        {"at x 1e200", [](int i, int j) { return std::array<double, 3>{1e200 + 2.5e199 * i, 1.0 * j, 0}; }, 875044},
        {"at x 1e100", [](int i, int j) { return std::array<double, 3>{1e100 * (1 + i), 1.0 * j, 0}; }, 875044},
        {"spanning -1e150 .. 1e150", [](int i, int j) { return std::array<double, 3>{-1e150 + 5e149 * i, 1.0 * j, 0}; },
         875044},
        {"25 equal points", [](int, int) { return std::array<double, 3>{3, 4, 5}; }, 875044},
        {"points on one line", [](int i, int j) { return std::array<double, 3>{1.0 * i + 5.0 * j, 0, 0}; }, 875044},
        {"rows all equal", [](int i, int) { return std::array<double, 3>{1.0 * i, 0, 0}; }, 875044},
        {"at x 1e6", [](int i, int j) { return std::array<double, 3>{1e6 + i, 1.0 * j, 0.1 * i * j}; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<double>> g = grid(c.place);
        std::vector<ZY_MODL_bsurf_row_t> rows;
        for (auto& r : g) rows.push_back({5, r.data(), nullptr});
        zy_tag_t body = 5;
        EXPECT_EQ(c.want, ZY_MODL_create_bsurf_thru_pts(1, 0, 0, 3, 3, 5, rows.data(), &body));
        if (c.want) { EXPECT_EQ(NULL_TAG, body); }
    }
    EXPECT_EQ(1, bodies());
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(1, bodies());
}

TEST_F(BsurfTest, LoopChecks) {
    Data d = bilinear(10);
    const zy_tag_t line = FeaturePartTest::line(1);
    const zy_tag_t block_body = body_of(block("1", "1", "1", 20, 20, 20));
    struct Case {
        const char* what;
        int loops;
        std::vector<int> per, senses;
        std::vector<zy_tag_t> curves;
        double tolerance;
        int want;
    } cases[] = {
        {"no loop", 0, {}, {}, {}, 1e-6, 875045},
        {"a loop of no curve", 1, {0}, {}, {}, 1e-6, 875045},
        {"sense 0", 1, {1}, {0}, {line}, 1e-6, 875041},
        {"a body for a curve", 1, {1}, {1}, {block_body}, 1e-6, 875027},
        {"a dead tag", 1, {1}, {1}, {0x7ffffff0u}, 1e-6, 875027},
        {"tolerance 1e-10", 1, {1}, {1}, {line}, 1e-10, 875036},
        {"an open loop", 1, {1}, {1}, {line}, 1e-6, 875047},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zy_tag_t body = 5;
        int r1, r2;
        EXPECT_EQ(c.want, ZY_MODL_cre_trim_bsurf(2, 2, 2, 2, d.knots_u.data(), d.knots_v.data(), d.poles.data(),
                                                 c.loops, c.per.data(), c.senses.data(), c.curves.data(), 0,
                                                 c.tolerance, &body, &r1, &r2));
        EXPECT_EQ(NULL_TAG, body);
    }
    // A line is no spline: the 2D form refuses it.
    const int per[1] = {1}, senses[1] = {1};
    zy_tag_t body = NULL_TAG;
    int r1, r2;
    EXPECT_EQ(875033, ZY_MODL_cre_2dtrim_bsurf(2, 2, 2, 2, d.knots_u.data(), d.knots_v.data(), d.poles.data(), 1, per,
                                               senses, &line, 1e-6, &body, &r1, &r2));
    EXPECT_EQ(1, bodies());  // the block's
    EXPECT_EQ(0, UNDO_QV_ask_number_of_marks(1));
}

TEST_F(BsurfTest, FixAndSmoothChecks) {
    Data d = bilinear();
    ZY_MODL_bsurface_t r = d.record();
    int n = 4;
    ZY_MODL_state_t* s = nullptr;
    EXPECT_EQ(875350, ZY_MODL_smooth_bsurface_data(2, 0, 1e-6, 0, &r, &n, &s));
    EXPECT_EQ(875350, ZY_MODL_smooth_bsurface_data(0, -1, 1e-6, 0, &r, &n, &s));
    EXPECT_EQ(0, n);
    d.poles[3] = 0;
    r = d.record();
    EXPECT_EQ(875305, ZY_MODL_fix_bsurface_data(1e-6, &r, &n, &s));
    r.order_u = 26;
    EXPECT_EQ(875046, ZY_MODL_fix_bsurface_data(1e-6, &r, &n, &s));
    EXPECT_EQ(875046, ZY_MODL_smooth_bsurface_data(0, 0, 1e-6, 0, &r, &n, &s));
    // Tolerance 0 stands for the work part's: none, 1105012.
    Data ok = bilinear();
    r = ok.record();
    EXPECT_EQ(0, ZY_MODL_fix_bsurface_data(0, &r, &n, &s));
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(1105012, ZY_MODL_fix_bsurface_data(0, &r, &n, &s));
    EXPECT_EQ(1105012, ZY_MODL_smooth_bsurface_data(0, 0, 0, 0, &r, &n, &s));
    EXPECT_EQ(0, ZY_MODL_fix_bsurface_data(1e-9, &r, &n, &s));
    EXPECT_EQ(1105012, ZY_MODL_ask_bsurf_pole_display(1, reinterpret_cast<unsigned char*>(&n)));
}

TEST_F(BsurfTest, EditChecks) {
    Data d = bilinear(10);
    const zy_tag_t body = create(d);
    const zy_tag_t face = faces(body).at(0);
    ZY_MODL_bsurface_t r = d.record();
    EXPECT_EQ(875033, ZY_MODL_edit_bsurf(body, &r));
    EXPECT_EQ(875179, ZY_MODL_edit_bsurf(face, nullptr));
    ZY_MODL_bsurface_t hole = r;
    hole.poles = nullptr;
    EXPECT_EQ(875179, ZY_MODL_edit_bsurf(face, &hole));
    hole = r;
    hole.order_u = 0;
    EXPECT_EQ(875179, ZY_MODL_edit_bsurf(face, &hole));
    EXPECT_EQ(0, UNDO_QV_ask_number_of_marks(1));
}

}  // namespace zyt_modl_bsurf_test
