// Silhouettes, shadow curves, shadow outlines and simplified curves: a
// cylinder from the side and a sphere, agreeing with the drawings'
// outlines; two overlapping blocks from above giving one loop around their
// union; a sampled circle simplified within the tolerance; the refusals,
// nothing made on failure, undo, save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curve_length.h"
#include "feature_fixture.h"
#include "host/display/vde.h"
#include "host/kernel/projection.h"
#include "host/topo/topo.h"
#include "zy_curve.h"
#include "zy_obj.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_curve_shadow_test {

namespace {

class CurveShadowTest : public FeaturePartTest {
protected:
    zy_tag_t view(const char* name) {
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_VIEW_ask_tag_of_view_name(name, &v));
        return v;
    }
    zy_tag_t cylinder() {
        double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
        char h[] = "20", d[] = "10";
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, h, d, axis, &f));
        return body_of(f);
    }
    zy_tag_t sphere() {
        double centre[3] = {0, 0, 0};
        char d[] = "16";
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_sphere1(ZY_SIGN_NONE, centre, d, &f));
        return body_of(f);
    }
    static std::vector<zy_tag_t> take(int n, zy_tag_t* tags) {
        std::vector<zy_tag_t> out(tags, tags + n);
        ZY_free(tags);
        return out;
    }
    // The point at the share `s` (0 to 1) of a curve's parameter range.
    static void at(zy_tag_t curve, double s, double p[3]) {
        double range[2] = {0, 1};
        int periodic = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_parameterization(curve, range, &periodic));
        ASSERT_EQ(0, ZY_CURVE_evaluate_curve(curve, range[0] + s * (range[1] - range[0]), 0, p));
    }
    static void ends(zy_tag_t curve, double a[3], double b[3]) {
        at(curve, 0, a);
        at(curve, 1, b);
    }
};

}  // namespace

TEST_F(CurveShadowTest, SilhouettesOfACylinderAndASphereBelongToTheirView) {
    const zy_tag_t front = view("FRONT");
    struct Case {
        const char* what;
        zy_tag_t body;
        int count;
        double length;
    };
    const Case cases[] = {
        {"a cylinder from the side: two lines at x = -5 and 5", cylinder(), 2, 40},
        {"a sphere: a great circle (in one piece or more)", sphere(), -1, 2 * M_PI * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int n = 0;
        zy_tag_t* curves = nullptr;
        ASSERT_EQ(0, ZY_CURVE_create_silhouette(c.body, front, &n, &curves));
        const std::vector<zy_tag_t> made = take(n, curves);
        if (c.count > 0) { ASSERT_EQ(static_cast<size_t>(c.count), made.size()); }
        ASSERT_FALSE(made.empty());
        EXPECT_NEAR(c.length, total_curve_length(made), 1e-4);
        for (zy_tag_t t : made) EXPECT_EQ(front, VDE_ask_owning_view(t));
        if (c.count == 2) {
            double a[3], b[3], x[2];
            for (int i = 0; i < 2; ++i) {
                ends(made[static_cast<size_t>(i)], a, b);
                EXPECT_NEAR(a[0], b[0], 1e-7);  // along the axis
                x[i] = a[0];
            }
            EXPECT_NEAR(5, std::fabs(x[0]), 1e-6);
            EXPECT_NEAR(-x[0], x[1], 1e-6);
        }
    }
}

TEST_F(CurveShadowTest, APerspectiveViewSeesTheSilhouetteFromItsEye) {
    const zy_tag_t body = cylinder(), front = view("FRONT");
    const double eye[3] = {0, -50, 10};
    ASSERT_EQ(0, ZY_VIEW_set_perspective(front, 3, 0, eye));
    int n = 0;
    zy_tag_t* curves = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_silhouette(body, front, &n, &curves));
    const std::vector<zy_tag_t> made = take(n, curves);
    ASSERT_EQ(2u, made.size());
    // The lines from the eye touch the circle of radius 5 at
    // x = +-5 sqrt(50^2 - 5^2) / 50, y = -5^2 / 50: inside the parallel
    // view's +-5.
    const double x = 5 * std::sqrt(50.0 * 50 - 25) / 50;
    for (zy_tag_t t : made) {
        double a[3], b[3];
        ends(t, a, b);
        EXPECT_NEAR(x, std::fabs(a[0]), 1e-6);
        EXPECT_NEAR(-0.5, a[1], 1e-6);
        EXPECT_NEAR(a[0], b[0], 1e-7);
    }
}

TEST_F(CurveShadowTest, TheSilhouetteAgreesWithTheDrawingsOutlines) {
    const zy_tag_t body = cylinder();
    int n = 0;
    zy_tag_t* curves = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_silhouette(body, view("FRONT"), &n, &curves));
    const std::vector<zy_tag_t> made = take(n, curves);
    // The hidden-line projection of the same body in the same frame: its
    // outlines lie at the same x (view X is model X in the front view).
    KN::ProjectionInput in;
    in.body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body))->shape;
    KN::ProjectionFrame frame{{1, 0, 0, 0, 0, 1, 0, -1, 0}, {0, 0, 0}};
    const KN::Projection p = KN::project({in}, frame);
    std::vector<double> outline_x;
    for (const KN::ProjectedCurve& c : p->curves)
        if (c.kind == KN::projected_outline)
            for (const KN::ProjectedRange& r : c.ranges) outline_x.push_back(r.points[0]);
    ASSERT_FALSE(outline_x.empty());
    std::vector<double> silhouette_x;
    for (zy_tag_t t : made) {
        double a[3], b[3];
        ends(t, a, b);
        silhouette_x.push_back(a[0]);
    }
    // Each line of one is a line of the other.
    auto within = [](double x, const std::vector<double>& xs) {
        for (double y : xs)
            if (std::fabs(x - y) < 1e-6) return true;
        return false;
    };
    for (double x : silhouette_x) EXPECT_TRUE(within(x, outline_x)) << x;
    for (double x : outline_x) EXPECT_TRUE(within(x, silhouette_x)) << x;
}

TEST_F(CurveShadowTest, TwoOverlappingBlocksFromAboveGiveOneLoopAroundTheirUnion) {
    body_of(block("10", "10", "10"));
    body_of(block("10", "10", "10", 5, 5, 20));
    const zy_tag_t top = view("TOP");
    std::vector<zy_tag_t> solids;
    for (tag_t t : objects_of_type(70, 0)) solids.push_back(t);
    ASSERT_EQ(2u, solids.size());

    int n = 0;
    zy_tag_t* curves = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_shadow_curves(2, solids.data(), top, &n, &curves));
    const std::vector<zy_tag_t> shadow = take(n, curves);
    EXPECT_NEAR(60, total_curve_length(shadow), 1e-5);  // the union's outline, each piece once
    for (zy_tag_t t : shadow) EXPECT_EQ(top, VDE_ask_owning_view(t));

    int loops = 0;
    int* counts = nullptr;
    zy_tag_t** loop = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_shadow_outline(2, solids.data(), top, &loops, &counts, &loop, nullptr));
    ASSERT_EQ(1, loops);
    const std::vector<zy_tag_t> outline(loop[0], loop[0] + counts[0]);
    ZY_free(loop[0]);
    ZY_free(loop);
    ZY_free(counts);
    EXPECT_EQ(8u, outline.size());
    EXPECT_NEAR(60, total_curve_length(outline), 1e-5);
    // On the view plane (z = 0 through the centre), joined end to end.
    double first[3], a[3], b[3], prev[3];
    ends(outline[0], first, prev);
    for (size_t i = 0; i < outline.size(); ++i) {
        ends(outline[i], a, b);
        EXPECT_NEAR(0, a[2], 1e-7);
        if (i == 0) continue;
        const bool joined = std::hypot(a[0] - prev[0], a[1] - prev[1]) < 1e-6 ||
                            std::hypot(b[0] - prev[0], b[1] - prev[1]) < 1e-6;
        EXPECT_TRUE(joined) << i;
        if (std::hypot(a[0] - prev[0], a[1] - prev[1]) < 1e-6)
            std::copy(b, b + 3, prev);
        else
            std::copy(a, a + 3, prev);
    }
    EXPECT_NEAR(0, std::hypot(prev[0] - first[0], prev[1] - first[1]), 1e-6);  // closed

    // An oblique direction moves each block's pieces by its height (A's by
    // 10, B's by 30 along -Y): two open chains.  One in the plane is refused.
    const double along[3] = {0, 1, 1}, flat[3] = {1, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_create_shadow_outline(2, solids.data(), top, &loops, &counts, &loop, along));
    ASSERT_EQ(2, loops);
    EXPECT_EQ(8, counts[0] + counts[1]);
    for (int i = 0; i < loops; ++i) ZY_free(loop[i]);
    ZY_free(loop);
    ZY_free(counts);
    EXPECT_EQ(1105015, ZY_CURVE_create_shadow_outline(2, solids.data(), top, &loops, &counts, &loop, flat));
    EXPECT_EQ(0, loops);
    EXPECT_EQ(nullptr, loop);
}

TEST_F(CurveShadowTest, ShadowsRefuseWhatTheyCannotSeeAndMakeNothing) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const zy_tag_t top = view("TOP"), line = this->line(0);
    const size_t lines = objects_of_type(3).size();
    int n = 7;
    zy_tag_t* curves = nullptr;
    const zy_tag_t both[2] = {body, line};
    struct Case {
        const char* what;
        int count;
        const zy_tag_t* solids;
        zy_tag_t view;
        int code;
    };
    const Case cases[] = {
        {"a line among the solids", 2, both, top, 875033},
        {"a null list", 1, nullptr, top, 1105005},
        {"no solid", 0, both, top, 671303},
        {"a solid as the view", 1, both, body, 875008},
        {"no view", 1, both, NULL_TAG, 875008},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.code, ZY_CURVE_create_shadow_curves(c.count, c.solids, c.view, &n, &curves));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, curves);
    }
    // Every solid blanked: "No Solids Found", nothing made.
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(body, 1));
    EXPECT_EQ(671303, ZY_CURVE_create_shadow_curves(1, &body, top, &n, &curves));
    char message[133] = "";
    ZY_get_fail_message(671303, message);
    EXPECT_STREQ("No Solids Found", message);
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(body, 0));
    EXPECT_EQ(lines, objects_of_type(3).size());

    // A block has no silhouette: 0 curves and no array.
    curves = reinterpret_cast<zy_tag_t*>(&n);
    ASSERT_EQ(0, ZY_CURVE_create_silhouette(body, top, &n, &curves));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, curves);
    EXPECT_EQ(875033, ZY_CURVE_create_silhouette(line, top, &n, &curves));
    EXPECT_EQ(875008, ZY_CURVE_create_silhouette(body, line, &n, &curves));
    EXPECT_EQ(1105007, ZY_CURVE_create_silhouette(body, top, &n, nullptr));

    // Shadow curves are undone with their mark, and kept by a save.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ASSERT_EQ(0, ZY_CURVE_create_shadow_curves(1, &body, top, &n, &curves));
    EXPECT_EQ(4, n);  // the top square; the bottom projects onto it
    ZY_free(curves);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(lines, objects_of_type(3).size());
    ASSERT_EQ(0, ZY_CURVE_create_shadow_curves(1, &body, top, &n, &curves));
    ZY_free(curves);
    ASSERT_NE(NULL_TAG, reopen());
    size_t owned = 0;
    for (tag_t t : objects_of_type(3))
        if (VDE_ask_owning_view(t) == view("TOP")) ++owned;
    EXPECT_EQ(4u, owned);
}

TEST_F(CurveShadowTest, ASampledCircleSimplifiesToArcsWithinTheTolerance) {
    std::vector<ZY_CURVE_pt_slope_crvatr_t> pts;
    for (int i = 0; i <= 12; ++i) {
        const double a = M_PI * i / 12;  // a half circle of radius 10
        pts.push_back({{10 * std::cos(a), 10 * std::sin(a), 0}, -1, {0, 0, 0}, -1, {0, 0, 0}});
    }
    zy_tag_t spline = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_spline_thru_pts(3, 0, static_cast<int>(pts.size()), pts.data(), nullptr, 1, &spline));
    const double tolerance = 0.01;
    int n = 0;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_simplified_curve(1, &spline, tolerance, &n, &made));
    const std::vector<zy_tag_t> simple = take(n, made);
    ASSERT_GE(simple.size(), 1u);
    EXPECT_LT(simple.size(), 6u);
    for (zy_tag_t t : simple) {
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(t, &type, &subtype));
        EXPECT_TRUE(type == 3 || type == 5) << type;
        for (int k = 0; k <= 8; ++k) {
            double p[3];
            at(t, k / 8.0, p);
            EXPECT_NEAR(10, std::hypot(p[0], p[1]), tolerance + 1e-3);
        }
    }
    EXPECT_NEAR(M_PI * 10, total_curve_length(simple), 0.05);

    // Refusals, each before anything is made.
    const size_t before = objects_of_type(5).size() + objects_of_type(3).size();
    double at[3] = {0, 0, 0};
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    const zy_tag_t with_point[2] = {spline, point};
    EXPECT_EQ(875036, ZY_CURVE_create_simplified_curve(1, &spline, 0, &n, &made));
    EXPECT_EQ(875036, ZY_CURVE_create_simplified_curve(1, &spline, NAN, &n, &made));
    EXPECT_EQ(875302, ZY_CURVE_create_simplified_curve(0, &spline, tolerance, &n, &made));
    EXPECT_EQ(875033, ZY_CURVE_create_simplified_curve(2, with_point, tolerance, &n, &made));
    // A curve that lies within the tolerance of its start cannot be fitted
    // (no piece would be longer than the tolerance): refused at once.
    ZY_CURVE_line_t unit = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&unit, &line));
    for (double wide : {1.5, 1e10, 1e300}) EXPECT_EQ(875051, ZY_CURVE_create_simplified_curve(1, &line, wide, &n, &made)) << wide;
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, made);
    EXPECT_EQ(before + 1, objects_of_type(5).size() + objects_of_type(3).size());
}

}  // namespace zyt_curve_shadow_test
