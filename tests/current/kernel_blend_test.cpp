// The kernel's blend of a solid's edges: volumes against the exact volume
// a round removes from a right-angled edge, a radius varying along an edge,
// the history that names each blend face by its edge, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/kernel.h"
#include "host_code.h"

namespace zyt_kernel_blend_test {

namespace {

// A round of radius r along a convex right-angled edge of length L removes
// (1 - pi/4) r^2 L; a linear radius r1 to r2 removes about
// (1 - pi/4) L (r1^2 + r1 r2 + r2^2) / 3 (the sum of sections square to the
// edge: the rolling ball's sections lean with the radius's slope, and the
// engine's round removes a little more, under 3% for a slope of 0.06).
double removed(double r, double length) { return (1 - M_PI / 4) * r * r * length; }
double removed_linear(double r1, double r2, double length) {
    return (1 - M_PI / 4) * length * (r1 * r1 + r1 * r2 + r2 * r2) / 3;
}

KN::Result block100() {
    const double l[3] = {100, 60, 40};
    return KN::make_block({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, l);
}

// The index of the edge named `name` in the block's table.
int edge_named(const KN::NameTable& n, const std::string& name) {
    for (size_t i = 0; i < n.edges.size(); ++i)
        if (n.edges[i] == name) return int(i);
    return -1;
}

using zyt::host_code_of;
}  // namespace

TEST(KernelBlend, VolumesOfConstantAndLinearRounds) {
    const KN::Result b = block100();
    const KN::NameTable n = KN::names_of_made(b, "F1");
    const double v0 = KN::volume(b.body);
    const int top_x = edge_named(n, "E(F1:side +Y|F1:top)");   // 100 long
    const int top_y = edge_named(n, "E(F1:side +X|F1:top)");   // 60 long
    const int side_z = edge_named(n, "E(F1:side +X|F1:side +Y)");  // 40 long
    const int bot_x = edge_named(n, "E(F1:bottom|F1:side -Y)");  // 100 long
    ASSERT_GE(std::min({top_x, top_y, side_z, bot_x}), 0);
    struct Case {
        const char* what;
        std::vector<KN::FilletEdge> edges;
        double expected;
    };
    const std::vector<Case> cases = {
        {"one edge r5", {{top_x, 5, {}}}, removed(5, 100)},
        {"two apart r2 and r5", {{top_x, 2, {}}, {bot_x, 5, {}}}, removed(2, 100) + removed(5, 100)},
        {"linear 2 to 8", {{top_x, 0, {{0, 2}, {1, 8}}}}, removed_linear(2, 8, 100)},
        {"one point: constant", {{top_y, 0, {{0.3, 4}}}}, removed(4, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KN::Result r = KN::fillet(b.body, c.edges);
        EXPECT_NEAR(v0 - c.expected, KN::volume(r.body), (c.edges[0].points.size() > 1 ? 3e-2 : 1e-4) * c.expected);
        EXPECT_TRUE(KN::is_valid(r.body));
        ASSERT_EQ(1u, r.inputs.size());
    }
    // Three edges meeting at a corner: a vertex blend joins them; the body
    // loses a little more than the three edges alone would take at most.
    const KN::Result corner = KN::fillet(b.body, {{top_x, 3, {}}, {top_y, 3, {}}, {side_z, 3, {}}});
    EXPECT_TRUE(KN::is_valid(corner.body));
    EXPECT_LT(KN::volume(corner.body), v0);
    EXPECT_GT(KN::volume(corner.body), v0 - removed(3, 200));
}

TEST(KernelBlend, EachBlendFaceIsGeneratedByItsEdgeAndTrimmedFacesKeepTheirNames) {
    const KN::Result b = block100();
    const KN::NameTable n = KN::names_of_made(b, "F1");
    const int top_x = edge_named(n, "E(F1:side +Y|F1:top)");
    const int side_z = edge_named(n, "E(F1:side +X|F1:side +Y)");
    const KN::Result r = KN::fillet(b.body, {{top_x, 5, {}}, {side_z, 2, {}}});
    const KN::History& h = r.inputs[0];
    EXPECT_EQ(1u, h.edges[top_x].generated_faces.size());
    EXPECT_EQ(1u, h.edges[side_z].generated_faces.size());
    const KN::NameTable carried = KN::carry_names(r, {&n}, "F2");
    ASSERT_EQ(8u, carried.faces.size());
    std::vector<std::string> sorted = carried.faces;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), "F2:from(E(F1:side +Y|F1:top))"));
    EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), "F2:from(E(F1:side +X|F1:side +Y))"));
    // The six faces of the block keep their names: trimmed, not replaced.
    for (const char* f : {"F1:top", "F1:bottom", "F1:side +X", "F1:side -X", "F1:side +Y", "F1:side -Y"})
        EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), f)) << f;
    // A second build of other radii names the blend faces alike.
    const KN::Result r2 = KN::fillet(b.body, {{top_x, 7, {}}, {side_z, 3, {}}});
    std::vector<std::string> again = KN::carry_names(r2, {&n}, "F2").faces;
    std::sort(again.begin(), again.end());
    EXPECT_EQ(sorted, again);
}

TEST(KernelBlend, Refusals) {
    const KN::Result b = block100();
    const KN::NameTable n = KN::names_of_made(b, "F1");
    const int top_x = edge_named(n, "E(F1:side +Y|F1:top)");
    const double l[2] = {10, 10};
    const KN::Result sheet = KN::make_sheet({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, l[0], l[1]);
    struct Case {
        const char* what;
        KN::Body body;
        std::vector<KN::FilletEdge> edges;
        int code;
    };
    const std::vector<Case> cases = {
        {"no edge", b.body, {}, KN_ERR_bad_parameter},
        {"edge out of range", b.body, {{12, 1, {}}}, KN_ERR_bad_parameter},
        {"negative edge", b.body, {{-1, 1, {}}}, KN_ERR_bad_parameter},
        {"sheet", sheet.body, {{0, 1, {}}}, KN_ERR_bad_parameter},
        {"zero radius", b.body, {{top_x, 0, {}}}, KN_ERR_blend},
        {"NaN radius", b.body, {{top_x, std::nan(""), {}}}, KN_ERR_blend},
        {"point out of range", b.body, {{top_x, 0, {{1.5, 2}}}}, KN_ERR_blend},
        {"radius wider than the body", b.body, {{top_x, 80, {}}}, KN_ERR_blend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.code, host_code_of([&] { KN::fillet(c.body, c.edges); }));
    }
}

}  // namespace zyt_kernel_blend_test
