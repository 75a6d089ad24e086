// Faces removed where the gap closes in the faces around it: through
// holes, a blind pocket and a boss standing in a plate's top go at once,
// the plate's faces keeping their surfaces (its top and bottom modified,
// its sides left as they were); a hole breaking the plate's side, a blend
// along an outer edge and a void's shell are not such groups, and the
// engine's removal still takes them where it can.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/kernel/defeature.h"
#include "host/kernel/kernel.h"
#include "host/kernel/special1.h"

namespace zyt_kernel_defeature_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

KN::Result plate(double x, double y, double t) {
    const KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double l[3] = {x, y, t};
    return KN::make_block(f, l);
}

KN::Body cylinder(double cx, double cy, double z, double d, double h) {
    const double o[3] = {cx, cy, z}, a[3] = {0, 0, 1};
    return KN::make_cylinder(o, a, d, h).body;
}

// The faces of `body` that are not planes of the plate's box (at x, y = 0
// or the given sides, z = 0 or t), i.e. what the tools made.
std::vector<int> tool_faces(const KN::Body& body, double x, double y, double t) {
    const KN::Topology top = KN::topology(body);
    std::vector<int> out;
    for (int f = 0; f < KN::face_count(top); ++f) {
        const KN::SurfaceData s = KN::face_surface(top, f);
        bool box = false;
        if (s.kind == KN::surface_plane) {
            const double* n = s.direction;
            const double* p = s.point;
            box = (std::fabs(std::fabs(n[0]) - 1) < 1e-9 && (std::fabs(p[0]) < 1e-9 || std::fabs(p[0] - x) < 1e-9)) ||
                  (std::fabs(std::fabs(n[1]) - 1) < 1e-9 && (std::fabs(p[1]) < 1e-9 || std::fabs(p[1] - y) < 1e-9)) ||
                  (std::fabs(std::fabs(n[2]) - 1) < 1e-9 && (std::fabs(p[2]) < 1e-9 || std::fabs(p[2] - t) < 1e-9));
        }
        if (!box) out.push_back(f);
    }
    return out;
}

TEST(KernelDefeature, GapsInsideAFaceCloseInItsSurface) {
    struct Row {
        const char* what;
        int holes;           // a through-hole pattern of holes x holes
        bool pocket, boss;   // a blind pocket, a boss on the top
    };
    const Row rows[] = {
        {"one through hole", 1, false, false},
        {"a 6 x 6 pattern of through holes", 6, false, false},
        {"a blind pocket", 0, true, false},
        {"a boss on the top", 0, false, true},
        {"holes, a pocket and a boss together", 3, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const double side = 30, t = 2;
        KN::Body body = plate(side, side, t).body;
        std::vector<KN::Body> holes;
        for (int i = 0; i < row.holes; ++i)
            for (int j = 0; j < row.holes; ++j) holes.push_back(cylinder(3 + 4 * i, 3 + 4 * j, -1, 2, 4));
        if (!holes.empty()) body = KN::subtract_all(body, holes).body;
        if (row.pocket) {
            const KN::Frame f = {{20, 20, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            const double l[3] = {5, 4, 2};
            body = KN::boolean(body, KN::make_block(f, l).body, KN::boolean_subtract).body;
        }
        if (row.boss) body = KN::boolean(body, cylinder(24, 8, 2, 4, 3), KN::boolean_unite).body;
        const std::vector<int> faces = tool_faces(body, side, side, t);
        ASSERT_FALSE(faces.empty());
        KN::Result r;
        ASSERT_TRUE(KN::remove_faces_closing_loops(body, faces, &r));
        EXPECT_NEAR(side * side * t, KN::volume(r.body), 1e-6);
        EXPECT_EQ(6, KN::face_count(KN::topology(r.body)));
        EXPECT_TRUE(KN::is_valid(r.body));
        // The removed faces are gone, the plate's faces carried over.
        ASSERT_EQ(1u, r.inputs.size());
        const KN::History& h = r.inputs[0];
        int carried = 0;
        for (size_t f = 0; f < h.faces.size(); ++f) {
            const bool removed = std::find(faces.begin(), faces.end(), static_cast<int>(f)) != faces.end();
            EXPECT_EQ(removed, h.faces[f].deleted) << "face " << f;
            if (!removed) {
                EXPECT_EQ(1u, h.faces[f].modified.size()) << "face " << f;
                ++carried;
            }
        }
        EXPECT_EQ(6, carried);
        // The engine's removal of the same faces gives the same solid.
        const KN::Result engine = KN::remove_faces(body, faces);
        EXPECT_NEAR(KN::volume(r.body), KN::volume(engine.body), 1e-6);
    }
}

TEST(KernelDefeature, OtherGapsAreLeftToTheEngine) {
    const double side = 30, t = 2;
    // A hole breaking the plate's side: its loop runs along the side's
    // outer loop.
    const KN::Body broken = KN::subtract_all(plate(side, side, t).body, {cylinder(0, 15, -1, 4, 4)}).body;
    KN::Result r;
    EXPECT_FALSE(KN::remove_faces_closing_loops(broken, tool_faces(broken, side, side, t), &r));
    EXPECT_NEAR(side * side * t, KN::volume(KN::remove_faces(broken, tool_faces(broken, side, side, t)).body), 1e-6);
    // A blend along an outer edge of a block.
    const KN::Result block = plate(10, 10, 10);
    KN::Body blended = KN::fillet(block.body, {KN::FilletEdge{0, 2, {}}}).body;
    EXPECT_FALSE(KN::remove_faces_closing_loops(blended, tool_faces(blended, 10, 10, 10), &r));
    EXPECT_NEAR(1000, KN::volume(KN::remove_faces(blended, tool_faces(blended, 10, 10, 10)).body), 1e-6);
    // A void's shell is bounded by nothing.
    const double c[3] = {5, 5, 5};
    const KN::Body hollow = KN::boolean(block.body, KN::make_sphere(c, 4).body, KN::boolean_subtract).body;
    EXPECT_FALSE(KN::remove_faces_closing_loops(hollow, tool_faces(hollow, 10, 10, 10), &r));
    // No face, a face out of range.
    EXPECT_FALSE(KN::remove_faces_closing_loops(block.body, {}, &r));
    EXPECT_THROW(KN::remove_faces_closing_loops(block.body, {6}, &r), std::exception);
}

TEST(KernelDefeature, SmallHolesGoAtOnceWithTheirPlatesFacesKept) {
    const double side = 30, t = 2;
    std::vector<KN::Body> holes;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) holes.push_back(cylinder(3 + 5 * i, 3 + 5 * j, -1, i < 3 ? 2 : 3, 4));
    const KN::Body body = KN::subtract_all(plate(side, side, t).body, holes).body;
    KN::DefeatureSpec spec;
    spec.hole_diameter = 2.5;  // the 15 holes of diameter 2, not the 10 of 3
    const KN::DefeatureOutcome out = KN::defeature_small(body, spec);
    EXPECT_EQ(15u, out.removed_faces.size());
    EXPECT_TRUE(out.failing_edges.empty());
    EXPECT_NEAR(side * side * t - 10 * kPi * 1.5 * 1.5 * t, KN::volume(out.result.body), 1e-6);
    EXPECT_EQ(16, KN::face_count(KN::topology(out.result.body)));
}

}  // namespace

}  // namespace zyt_kernel_defeature_test
