// Filled corners: three round strips ending short of a cube's corner
// closed tangent to all three by a patch near their sphere; the top rim of a frustum whose side leans in at 45
// degrees, closed in position only, gives the flat disc (area pi r^2, its
// normal 45 degrees from the side's); tangent to the side, a dome whose
// normals follow the side's along the rim; a
// hexagonal prism's six top edges chain into one flat hexagon; sides that
// are not there, bad tolerances and a tangent side the plate cannot follow
// (a cylinder's side, square to its rim) are refused with their codes.
#include <gtest/gtest.h>

#include <cmath>

#include "host/error/error.h"
#include "host/kernel/corner_fill.h"
#include "host/kernel/kernel.h"
#include "kernel_labels.h"

namespace zyt_kernel_corner_fill_test {

namespace {

using zyt_kernel_labels::labelled;

// The edges between the faces labelled `a` and `b`, each a side of `order`
// meeting face `a`.
std::vector<KN::CornerSide> sides_between(const KN::Result& r, const char* a, const char* b, int order) {
    const KN::Topology t = KN::topology(r.body);
    const int fa = labelled(r, a), fb = labelled(r, b);
    std::vector<KN::CornerSide> sides;
    for (int e = 0; e < KN::edge_count(t); ++e) {
        const std::vector<int> faces = KN::edge_faces(t, e);
        if (faces.size() == 2 && ((faces[0] == fa && faces[1] == fb) || (faces[0] == fb && faces[1] == fa)))
            sides.push_back({t, e, fa, order});
    }
    return sides;
}

int code_of(const std::vector<KN::CornerSide>& sides, double distance, double angle) {
    try {
        KN::corner_fill(sides, distance, angle, "corner");
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return 0;
}

// A strip of a round of radius 2 along an edge of the cube [0, 10]^3 that
// ends at 8 along its axis, 2 short of the corner (10, 10, 10): the quarter
// arc of `frame` (radius 2, from its x to its y direction) swept 8 along its
// z.  The side of the corner is its edge at the far end, tangent to it.
KN::CornerSide round_strip(const KN::Frame& frame, int order) {
    const KN::Curve arc = KN::make_circle_arc(frame, 2, 0, std::acos(-1.0) / 2);
    const KN::Result strip = KN::extrude_curves({arc}, {"round"}, frame.z, 0, 8, 0, "start", "end");
    const KN::Topology t = KN::topology(strip.body);
    for (int e = 0; e < KN::edge_count(t); ++e) {
        const KN::Curve c = KN::edge_curve(t, e);
        const KN::Range r = KN::ask_range(c);
        double mid[3];
        KN::evaluate(c, (r.start + r.end) / 2, 0, mid);
        const double along = (mid[0] - frame.origin[0]) * frame.z[0] + (mid[1] - frame.origin[1]) * frame.z[1] +
                             (mid[2] - frame.origin[2]) * frame.z[2];
        const double off = std::hypot(std::hypot(mid[0] - frame.origin[0] - along * frame.z[0],
                                                 mid[1] - frame.origin[1] - along * frame.z[1]),
                                      mid[2] - frame.origin[2] - along * frame.z[2]);
        if (std::fabs(along - 8) < 1e-6 && std::fabs(off - 2) < 1e-6) return {t, e, -1, order};
    }
    ADD_FAILURE() << "no end arc";
    return {};
}

}  // namespace

TEST(KernelCornerFill, ThreeRoundStripsOfACubeCornerClosedByTheirSphere) {
    // The three rounds end in quarter arcs of the sphere of radius 2 about
    // (8, 8, 8); tangent to all three, the corner is near that sphere's
    // eighth (area 4 pi r^2 / 8 = 2 pi); in position only it meets the
    // rounds at an angle.
    const KN::Frame along_x{{0, 8, 8}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    const KN::Frame along_y{{8, 0, 8}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    const KN::Frame along_z{{8, 8, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double pi = std::acos(-1.0);
    for (int order : {1, 0}) {
        SCOPED_TRACE(order);
        const std::vector<KN::CornerSide> sides = {round_strip(along_x, order), round_strip(along_y, order),
                                                   round_strip(along_z, order)};
        ASSERT_FALSE(sides[2].topology.IsNull());
        const KN::Result fill = KN::corner_fill(sides, 1e-4, 1, "corner");
        std::vector<KN::CornerSide> tangent = sides;
        for (KN::CornerSide& s : tangent) s.order = 1;
        const KN::CornerGaps gaps = KN::corner_fill_gaps(fill.body, tangent, 40);
        EXPECT_LT(gaps.gap, 1e-3);
        const double area = KN::face_area(KN::topology(fill.body), 0);
        if (order == 1) {
            EXPECT_LT(gaps.angle, 1.0);
            EXPECT_NEAR(2 * pi, area, 0.02 * 2 * pi);
        } else {
            EXPECT_GT(gaps.angle, 5.0);  // the rounds' tangents are not kept
        }
    }
}

TEST(KernelCornerFill, FrustumRimClosedFlatOrTangent) {
    const double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    const KN::Result frustum = KN::make_cone(origin, axis, 40, 20, 10);
    const double pi = std::acos(-1.0);
    struct Case {
        int order;
        bool flat;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const std::vector<KN::CornerSide> sides = sides_between(frustum, "side", "top", c.order);
        ASSERT_EQ(1u, sides.size());
        const KN::Result fill = KN::corner_fill(sides, 1e-4, 1, "corner");
        EXPECT_EQ(KN::body_sheet, fill.body.Kind());
        ASSERT_EQ(1u, fill.labels.size());
        EXPECT_EQ("corner", fill.labels[0]);
        const KN::CornerGaps gaps = KN::corner_fill_gaps(fill.body, sides, 40);
        EXPECT_LT(gaps.gap, 1e-3);
        const double area = KN::face_area(KN::topology(fill.body), 0);
        double box[6];
        KN::box(KN::body_entity(fill.body), nullptr, true, box);
        if (c.flat) {
            EXPECT_NEAR(100 * pi, area, 1e-2);
            EXPECT_NEAR(10, box[5], 1e-3);
            // Measured as a tangent side, the flat disc meets the side at 45 degrees.
            std::vector<KN::CornerSide> tangent = sides;
            tangent[0].order = 1;
            EXPECT_NEAR(45, KN::corner_fill_gaps(fill.body, tangent, 40).angle, 1e-3);
        } else {
            EXPECT_LT(gaps.angle, 1.0);
            EXPECT_GT(area, 100 * pi + 1);  // a dome, not the disc
            EXPECT_GT(box[5], 10 + 1);
        }
    }
}

TEST(KernelCornerFill, PrismTopEdgesChainIntoOneHexagon) {
    const double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    const KN::Result prism = KN::make_prism(origin, axis, 10, 5, 6);
    std::vector<KN::CornerSide> sides;
    for (int i = 1; i <= 6; ++i) {
        const std::string side = "side " + std::to_string(i);
        for (const KN::CornerSide& s : sides_between(prism, side.c_str(), "top", 0)) sides.push_back(s);
    }
    ASSERT_EQ(6u, sides.size());
    const KN::Result fill = KN::corner_fill(sides, 1e-4, 1, "corner");
    EXPECT_NEAR(1.5 * std::sqrt(3.0) * 100, KN::face_area(KN::topology(fill.body), 0), 1e-2);
    EXPECT_LT(KN::corner_fill_gaps(fill.body, sides, 20).gap, 1e-4);
}

TEST(KernelCornerFill, RefusesSidesAndTolerancesWithTheirCodes) {
    const double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    const KN::Result cylinder = KN::make_cylinder(origin, axis, 20, 30);
    const std::vector<KN::CornerSide> rim = sides_between(cylinder, "side", "top", 1);
    ASSERT_EQ(1u, rim.size());
    const KN::Topology t = rim[0].topology;
    const int bottom = labelled(cylinder, "bottom");
    struct Case {
        const char* what;
        std::vector<KN::CornerSide> sides;
        double distance, angle;
        int code;
    } cases[] = {
        {"no sides", {}, 1e-4, 1, KN_ERR_bad_parameter},
        {"edge out of range", {{t, KN::edge_count(t), -1, 1}}, 1e-4, 1, KN_ERR_bad_parameter},
        {"negative edge", {{t, -1, -1, 1}}, 1e-4, 1, KN_ERR_bad_parameter},
        {"face without the edge", {{t, rim[0].edge, bottom, 1}}, 1e-4, 1, KN_ERR_bad_parameter},
        {"order 3", {{t, rim[0].edge, -1, 3}}, 1e-4, 1, KN_ERR_bad_parameter},
        {"order -1", {{t, rim[0].edge, -1, -1}}, 1e-4, 1, KN_ERR_bad_parameter},
        {"null topology", {{KN::Topology(), 0, -1, 1}}, 1e-4, 1, KN_ERR_bad_parameter},
        {"zero distance", rim, 0, 1, KN_ERR_bad_parameter},
        {"NaN angle", rim, 1e-4, std::nan(""), KN_ERR_bad_parameter},
        {"infinite distance", rim, INFINITY, 1, KN_ERR_bad_parameter},
        {"tangent to a side square to the rim", rim, 1e-4, 1, KN_ERR_failure},
        {"the same rim in position only", sides_between(cylinder, "side", "top", 0), 1e-4, 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, code_of(c.sides, c.distance, c.angle)) << c.what;
    EXPECT_THROW(KN::corner_fill_gaps(cylinder.body, rim, 1), TRX::Error::Exception);
    EXPECT_THROW(KN::corner_fill_gaps(cylinder.body, rim, 1001), TRX::Error::Exception);
}

}  // namespace zyt_kernel_corner_fill_test
