// The kernel's exact box of bodies whose faces are trimmed far inside their
// surfaces' parameter rectangles, measured against the extent of a fine
// mesh: it bounds the trimmed geometry (never smaller than the mesh) and
// reaches no farther than the mesh's deflection past it.  The quick box may
// be larger, never smaller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/kernel/kernel.h"

namespace zyt_kernel_box_test {

namespace {

// The extent of the nodes of a mesh of the body with chord deviation `d`.
void mesh_extent(const KN::Body& b, double d, double out[6]) {
    KN::MeshParameters p;
    p.surface_tolerance = p.edge_tolerance = d;
    p.surface_angle = p.edge_angle = 0.3;
    const KN::Mesh m = KN::facets(b, p);
    for (int i = 0; i < 3; ++i) {
        out[i] = 1e300;
        out[3 + i] = -1e300;
    }
    for (size_t n = 0; n < m.nodes.size(); n += 3)
        for (int i = 0; i < 3; ++i) {
            out[i] = std::min(out[i], m.nodes[n + i]);
            out[3 + i] = std::max(out[3 + i], m.nodes[n + i]);
        }
}

TEST(KernelBox, ExactBoxOfTrimmedSplineFacesMatchesAFineMesh) {
    const double d = 2e-3;
    for (bool natural : {false, true}) {
        SCOPED_TRACE(natural ? "faces flagged as filling their surfaces" : "trimmed faces");
        const KN::Body plug = KN::trimmed_spline_plug(natural);
        double exact[6], quick[6], mesh[6];
        KN::box(KN::body_entity(plug), nullptr, true, exact);
        KN::box(KN::body_entity(plug), nullptr, false, quick);
        mesh_extent(plug, d, mesh);
        for (int i = 0; i < 3; ++i) {
            // The mesh's nodes lie on the geometry; the surface strays at
            // most d from the facets between them.
            EXPECT_LE(exact[i], mesh[i] + 1e-9) << "min " << i;
            EXPECT_GE(exact[3 + i], mesh[3 + i] - 1e-9) << "max " << i;
            EXPECT_GE(exact[i], mesh[i] - d) << "min " << i;
            EXPECT_LE(exact[3 + i], mesh[3 + i] + d) << "max " << i;
            EXPECT_LE(quick[i], exact[i] + 1e-9);
            EXPECT_GE(quick[3 + i], exact[3 + i] - 1e-9);
        }
        // The plug: x and y from 3 to 9, the bottom at -10; the lower hill
        // inside the cut is the top, the higher one outside is not.
        EXPECT_NEAR(3, exact[0], 1e-6);
        EXPECT_NEAR(9, exact[4], 1e-6);
        EXPECT_NEAR(-10, exact[2], 1e-6);
        EXPECT_LT(exact[5], 3.0);
    }
}

// A sphere converted to a spline surface keeps its exact box, and the
// placed box moves with the placement.
TEST(KernelBox, ExactBoxOfWholeSurfacesAndPlacedBodies) {
    const double o[3] = {1, 2, 3};
    const KN::Body s = KN::make_sphere(o, 10).body;
    double b[6];
    KN::box(KN::body_entity(s), nullptr, true, b);
    const double want[6] = {-4, -3, -2, 6, 7, 8};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], b[i], 1e-7) << i;
    const double m[12] = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0};
    KN::box(KN::body_entity(s), m, true, b);
    const double moved[6] = {6, -3, -2, 16, 7, 8};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(moved[i], b[i], 1e-7) << i;
}

// A face reaches as far as its trimming puts it, on planes as on other
// surfaces: where the curve of an edge on the face strays out from the
// edge's own line, the box takes in the stray part.
TEST(KernelBox, ExactBoxOfAPlaneFollowsItsTrimmingWhereItStraysFromTheEdges) {
    const KN::Body plate = KN::plate_with_bulging_trim(0.5);
    const KN::Topology t = KN::topology(plate);
    ASSERT_EQ(1, KN::face_classify(t, 0, 10.3, 5));  // the face holds (10.3, 5)
    double b[6];
    KN::box(KN::body_entity(plate), nullptr, true, b);
    const double want[6] = {0, 0, 0, 10.5, 10, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], b[i], 1e-7) << i;
}

}  // namespace

}  // namespace zyt_kernel_box_test
