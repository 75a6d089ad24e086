// The kernel's sheet metal: a plate with flanges bent off its edges, whose
// volumes are known exactly, the bends found again on the formed body, and
// the flat solid it unfolds to, measured against the developed lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/kernel.h"
#include "host/kernel/sheet_metal.h"
#include "host_code.h"

namespace zyt_kernel_sheet_metal_test {

namespace {

constexpr double kT = 2, kR = 3, kL = 30, kLength = 100, kWidth = 80;

using zyt::host_code_of;
// A plate of kLength x kWidth in the XY plane, kT thick along +Z.
KN::Result plate() {
    const double p[4][3] = {{0, 0, 0}, {kLength, 0, 0}, {kLength, kWidth, 0}, {0, kWidth, 0}};
    std::vector<KN::Curve> curves;
    for (int i = 0; i < 4; ++i) curves.push_back(KN::make_line(p[i], p[(i + 1) % 4]));
    const double up[3] = {0, 0, 1};
    return KN::make_plate(curves, {"s1", "s2", "s3", "s4"}, up, kT);
}

// The edge along Y at x, z (the flange edges of the plate's top).
int edge_at(const KN::Body& b, double x, double z) {
    const KN::Topology t = KN::topology(b);
    for (int e = 0; e < KN::edge_count(t); ++e) {
        const std::vector<int> v = KN::edge_vertices(t, e);
        if (v.size() != 2) continue;
        double p[2][3];
        KN::vertex_point(t, v[0], p[0]);
        KN::vertex_point(t, v[1], p[1]);
        if (std::abs(p[0][0] - x) < 1e-9 && std::abs(p[1][0] - x) < 1e-9 && std::abs(p[0][2] - z) < 1e-9 &&
            std::abs(p[1][2] - z) < 1e-9 && std::abs(p[0][1] - p[1][1]) > 1)
            return e;
    }
    return -1;
}

// The planar face whose centre lies at the point, facing along the normal.
int face_at(const KN::Body& b, const double point[3], const double normal[3]) {
    const KN::Topology t = KN::topology(b);
    for (int f = 0; f < KN::face_count(t); ++f) {
        const KN::SurfaceData s = KN::face_surface(t, f);
        if (s.kind != KN::surface_plane) continue;
        double area, c[3];
        KN::face_area_centre(t, f, &area, c);
        double n[3] = {s.direction[0], s.direction[1], s.direction[2]};
        if (!s.forward) n[0] = -n[0], n[1] = -n[1], n[2] = -n[2];
        if (std::hypot(c[0] - point[0], c[1] - point[1], c[2] - point[2]) < 1e-6 &&
            n[0] * normal[0] + n[1] * normal[1] + n[2] * normal[2] > 0.999)
            return f;
    }
    return -1;
}

int plate_top(const KN::Body& b) {
    const double c[3] = {kLength / 2, kWidth / 2, kT}, up[3] = {0, 0, 1};
    return face_at(b, c, up);
}

// The extent of a body's vertices along X.
double x_extent(const KN::Body& b) {
    const KN::Topology t = KN::topology(b);
    double lo = 1e300, hi = -1e300;
    for (int v = 0; v < KN::vertex_count(t); ++v) {
        double p[3];
        KN::vertex_point(t, v, p);
        lo = std::min(lo, p[0]);
        hi = std::max(hi, p[0]);
    }
    return hi - lo;
}

KN::FlangeSpec flange_spec(const KN::Body& b, double x, double angle) {
    KN::FlangeSpec s;
    s.edge = edge_at(b, x, kT);
    s.thickness = kT;
    s.angle = angle;
    s.inner_radius = kR;
    s.length = kL;
    return s;
}

double bend_volume(double angle_deg, double width) {
    const double a = angle_deg * M_PI / 180;
    return a / 2 * ((kR + kT) * (kR + kT) - kR * kR) * width;
}

double developed(double angle_deg, double k) { return angle_deg * M_PI / 180 * (kR + k * kT); }

KN::UnfoldSpec unfold_spec(const KN::Body& b, double k) {
    KN::UnfoldSpec u;
    u.stationary_face = plate_top(b);
    u.thickness = kT;
    u.neutral_factor = k;
    return u;
}

}  // namespace

TEST(KernelSheetMetal, FlangeVolumesAreThePlatesAndTheBendsAndTheLegs) {
    const KN::Result p = plate();
    const double v0 = KN::volume(p.body);
    ASSERT_NEAR(v0, kLength * kWidth * kT, 1e-6);
    struct Row {
        double angle, start, end, relief_width, relief_depth;
    };
    const Row rows[] = {
        {90, 0, 0, 0, 0},
        {45, 0, 0, 0, 0},
        {135, 0, 0, 0, 0},
        {90, 10, 15, 0, 0},    // narrower, no relief
        {90, 10, 15, 2, 6},    // narrower, a relief at each end
        {90, 0, 20, 3, 5},     // a relief at the end only
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "angle " << r.angle << " offsets " << r.start << ", " << r.end);
        KN::FlangeSpec s = flange_spec(p.body, kLength, r.angle);
        ASSERT_GE(s.edge, 0);
        s.start_offset = r.start;
        s.end_offset = r.end;
        s.relief_width = r.relief_width;
        s.relief_depth = r.relief_depth;
        const KN::Result f = KN::make_flange(p.body, s);
        const double w = kWidth - r.start - r.end;
        const int reliefs = r.relief_width > 0 ? (r.start > 0) + (r.end > 0) : 0;
        const double expect =
            v0 - reliefs * r.relief_width * r.relief_depth * kT + bend_volume(r.angle, w) + kL * kT * w;
        EXPECT_NEAR(KN::volume(f.body), expect, 1e-6 * expect);
        EXPECT_EQ(f.body.Kind(), KN::body_solid);
        EXPECT_TRUE(KN::is_valid(f.body));
        const std::vector<KN::Bend> bends = KN::body_bends(f.body, kT);
        ASSERT_EQ(bends.size(), 1u);
        EXPECT_NEAR(bends[0].angle, r.angle, 1e-9);
        EXPECT_NEAR(bends[0].inner_radius, kR, 1e-9);
        EXPECT_NEAR(std::abs(bends[0].axis_direction[1]), 1, 1e-12);
        EXPECT_NEAR(bends[0].axis_point[0], kLength, 1e-9);
        EXPECT_NEAR(bends[0].axis_point[2], kT + kR, 1e-9);
        EXPECT_EQ(bends[0].inner_joined.size(), 2u);
        EXPECT_EQ(bends[0].outer_joined.size(), 2u);
    }
}

TEST(KernelSheetMetal, FlangeFacesAreNamedByTheirRoles) {
    const KN::Result p = plate();
    const KN::NameTable pn = KN::names_of_made(p, "F1");
    const KN::Result f = KN::make_flange(p.body, flange_spec(p.body, kLength, 90));
    const KN::NameTable n = KN::sheet_names(f, pn, "F2");
    for (const char* label : {"F2:bend inner", "F2:bend outer", "F2:flange inner", "F2:flange outer", "F2:flange end",
                              "F2:bend side start", "F2:bend side end", "F2:flange side start", "F2:flange side end"}) {
        EXPECT_EQ(std::count(n.faces.begin(), n.faces.end(), label), 1) << label;
    }
    // The plate's faces keep their names; its side at the edge went inside.
    EXPECT_EQ(std::count(n.faces.begin(), n.faces.end(), "F1:top"), 1);
    EXPECT_EQ(std::count(n.faces.begin(), n.faces.end(), "F1:s2"), 0);
    EXPECT_EQ(n.edges.size(), size_t(KN::edge_count(f.body)));
}

TEST(KernelSheetMetal, AThicknessOfZeroIsTheSheetsOwn) {
    const KN::Result p = plate();
    KN::FlangeSpec s = flange_spec(p.body, kLength, 90);
    EXPECT_NEAR(KN::sheet_thickness(p.body, s.edge), kT, 1e-12);
    const double given = KN::volume(KN::make_flange(p.body, s).body);
    s.thickness = 0;
    EXPECT_NEAR(KN::volume(KN::make_flange(p.body, s).body), given, 1e-9 * given);
}

TEST(KernelSheetMetal, FormingFactorBuildsAPartOfTheAngle) {
    const KN::Result p = plate();
    KN::FlangeSpec s = flange_spec(p.body, kLength, 90);
    s.factor = 0.5;
    const KN::Result half = KN::make_flange(p.body, s);
    const std::vector<KN::Bend> bends = KN::body_bends(half.body, kT);
    ASSERT_EQ(bends.size(), 1u);
    EXPECT_NEAR(bends[0].angle, 45, 1e-9);
    // Unbent: the bend region lies flat, as long as it develops to.
    s.factor = 0;
    s.neutral_factor = 0.33;
    const KN::Result flat = KN::make_flange(p.body, s);
    EXPECT_TRUE(KN::body_bends(flat.body, kT).empty());
    EXPECT_NEAR(x_extent(flat.body), kLength + developed(90, 0.33) + kL, 1e-9);
    const double w = kWidth;
    EXPECT_NEAR(KN::volume(flat.body), KN::volume(p.body) + (developed(90, 0.33) + kL) * kT * w, 1e-6);
}

TEST(KernelSheetMetal, UnfoldedLengthsAreTheLegsAndTheDevelopedBends) {
    const KN::Result p = plate();
    for (double angle : {45.0, 90.0, 135.0}) {
        for (double k : {0.33, 0.5}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << " K " << k);
            const KN::Result f = KN::make_flange(p.body, flange_spec(p.body, kLength, angle));
            const KN::Unfolded u = KN::unfold(f.body, unfold_spec(f.body, k));
            EXPECT_NEAR(x_extent(u.result.body), kLength + developed(angle, k) + kL, 1e-9);
            EXPECT_TRUE(KN::body_bends(u.result.body, kT).empty());
            if (k == 0.5) { EXPECT_NEAR(KN::volume(u.result.body), KN::volume(f.body), 1e-9 * KN::volume(f.body)); }
            ASSERT_EQ(u.bends.size(), 1u);
            EXPECT_NEAR(u.bends[0].developed, developed(angle, k), 1e-12);
        }
    }
}

TEST(KernelSheetMetal, AUOfTwoBendsUnfoldsWholeOrOneBendAtATime) {
    const KN::Result p = plate();
    const KN::Result f1 = KN::make_flange(p.body, flange_spec(p.body, kLength, 90));
    KN::FlangeSpec s2 = flange_spec(f1.body, 0, 90);
    ASSERT_GE(s2.edge, 0);
    s2.length = 20;
    const KN::Result u_shape = KN::make_flange(f1.body, s2);
    ASSERT_EQ(KN::body_bends(u_shape.body, kT).size(), 2u);
    const double formed = KN::volume(u_shape.body);

    const KN::Unfolded all = KN::unfold(u_shape.body, unfold_spec(u_shape.body, 0.4));
    EXPECT_NEAR(x_extent(all.result.body), kL + developed(90, 0.4) + kLength + developed(90, 0.4) + 20, 1e-9);
    EXPECT_EQ(all.bends.size(), 2u);

    // One bend of two: the other stays formed; with K 0.5 nothing is lost.
    KN::UnfoldSpec one = unfold_spec(u_shape.body, 0.5);
    one.all_bends = false;
    one.bends = {0};
    const KN::Unfolded part = KN::unfold(u_shape.body, one);
    EXPECT_EQ(KN::body_bends(part.result.body, kT).size(), 1u);
    EXPECT_EQ(part.bends.size(), 1u);
    EXPECT_NEAR(KN::volume(part.result.body), formed, 1e-9 * formed);
}

TEST(KernelSheetMetal, AnAllowanceGivesTheDevelopedLengthExactly) {
    const KN::Result p = plate();
    const KN::Result f = KN::make_flange(p.body, flange_spec(p.body, kLength, 90));
    KN::UnfoldSpec s = unfold_spec(f.body, 0.5);
    int calls = 0;
    s.allowance = [&](const KN::Bend& b, double t) {
        ++calls;
        EXPECT_NEAR(b.angle, 90, 1e-9);
        EXPECT_EQ(t, kT);
        return 7.25;
    };
    const KN::Unfolded u = KN::unfold(f.body, s);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(x_extent(u.result.body), kLength + 7.25 + kL, 1e-9);
    s.allowance = [](const KN::Bend&, double) { return -1.0; };
    EXPECT_EQ(host_code_of([&] { KN::unfold(f.body, s); }), KN_ERR_bad_parameter);
    s.allowance = [](const KN::Bend&, double) { return std::nan(""); };
    EXPECT_EQ(host_code_of([&] { KN::unfold(f.body, s); }), KN_ERR_bad_parameter);
}

TEST(KernelSheetMetal, BendLinesLieAtTheStripsMiddlesAndTangentLinesAtTheirEnds) {
    const KN::Result p = plate();
    const KN::Result f = KN::make_flange(p.body, flange_spec(p.body, kLength, 90));
    const KN::Unfolded u = KN::unfold(f.body, unfold_spec(f.body, 0.33));
    ASSERT_EQ(u.bends.size(), 1u);
    const KN::FlatBend& b = u.bends[0];
    const double d = developed(90, 0.33);
    for (int end = 0; end < 2; ++end) {
        EXPECT_NEAR(b.tangent[0][end][0], kLength, 1e-9);
        EXPECT_NEAR(b.tangent[1][end][0], kLength + d, 1e-9);
        EXPECT_NEAR(b.centre[end][0], kLength + d / 2, 1e-9);
        for (const double* q : {b.tangent[0][end], b.tangent[1][end], b.centre[end]}) EXPECT_NEAR(q[2], kT, 1e-9);
    }
    EXPECT_NEAR(std::abs(b.tangent[0][1][1] - b.tangent[0][0][1]), kWidth, 1e-9);
    // The formed top maps to the flat top; the strip is a face of its own.
    const int top = plate_top(f.body);
    ASSERT_GE(u.face_map[top], 0);
    const KN::Topology ft = KN::topology(u.result.body);
    double area, c[3];
    KN::face_area_centre(ft, u.face_map[top], &area, c);
    EXPECT_NEAR(area, kLength * kWidth, 1e-6);
    EXPECT_EQ(std::count(u.result.labels.begin(), u.result.labels.end(), "bend 0"), 1);
    const KN::NameTable n = KN::sheet_names(u.result, KN::sheet_names(f, KN::names_of_made(p, "F1"), "F2"), "F3");
    EXPECT_EQ(n.faces[u.face_map[top]], "F1:top");
    EXPECT_EQ(std::count(n.faces.begin(), n.faces.end(), "F3:bend 0"), 1);
}

TEST(KernelSheetMetal, RefusalsCarryTheirCodes) {
    const KN::Result p = plate();
    const KN::Result f = KN::make_flange(p.body, flange_spec(p.body, kLength, 90));
    struct Row {
        const char* what;
        std::function<void(KN::FlangeSpec&)> change;
        int code;
    };
    const Row flange_rows[] = {
        {"angle 0", [](KN::FlangeSpec& s) { s.angle = 0; }, KN_ERR_bad_parameter},
        {"angle 180", [](KN::FlangeSpec& s) { s.angle = 180; }, KN_ERR_bad_parameter},
        {"angle NaN", [](KN::FlangeSpec& s) { s.angle = std::nan(""); }, KN_ERR_bad_parameter},
        {"radius 0", [](KN::FlangeSpec& s) { s.inner_radius = 0; }, KN_ERR_bad_parameter},
        {"factor above 1", [](KN::FlangeSpec& s) { s.factor = 1.5; }, KN_ERR_bad_parameter},
        {"neutral factor below 0", [](KN::FlangeSpec& s) { s.neutral_factor = -0.1; }, KN_ERR_bad_parameter},
        {"edge out of range", [](KN::FlangeSpec& s) { s.edge = 999; }, KN_ERR_bad_parameter},
        {"offsets leave nothing", [](KN::FlangeSpec& s) { s.start_offset = 50, s.end_offset = 30; }, KN_ERR_degenerate},
        {"thickness not the sheet's", [](KN::FlangeSpec& s) { s.thickness = 3; }, KN_ERR_degenerate},
    };
    for (const Row& r : flange_rows) {
        KN::FlangeSpec s = flange_spec(p.body, kLength, 90);
        r.change(s);
        EXPECT_EQ(host_code_of([&] { KN::make_flange(p.body, s); }), r.code) << r.what;
    }
    // An inner edge of the plate's outline (along Z) is not between a side
    // of the sheet and a thickness face.
    KN::FlangeSpec corner = flange_spec(p.body, kLength, 90);
    {
        const KN::Topology t = KN::topology(p.body);
        for (int e = 0; e < KN::edge_count(t); ++e) {
            const std::vector<int> v = KN::edge_vertices(t, e);
            double a[3], b[3];
            KN::vertex_point(t, v[0], a);
            KN::vertex_point(t, v[1], b);
            if (std::abs(a[2] - b[2]) > 1) corner.edge = e;
        }
    }
    EXPECT_EQ(host_code_of([&] { KN::make_flange(p.body, corner); }), KN_ERR_degenerate);

    // Unfolding: bad values, and bodies that are not uniform sheets.
    KN::UnfoldSpec u = unfold_spec(f.body, 0.5);
    u.thickness = 0;
    EXPECT_EQ(host_code_of([&] { KN::unfold(f.body, u); }), KN_ERR_bad_parameter);
    u = unfold_spec(f.body, 1.5);
    EXPECT_EQ(host_code_of([&] { KN::unfold(f.body, u); }), KN_ERR_bad_parameter);
    u = unfold_spec(f.body, 0.5);
    u.stationary_face = 999;
    EXPECT_EQ(host_code_of([&] { KN::unfold(f.body, u); }), KN_ERR_bad_parameter);
    u = unfold_spec(f.body, 0.5);
    u.all_bends = false;
    u.bends = {3};
    EXPECT_EQ(host_code_of([&] { KN::unfold(f.body, u); }), KN_ERR_bad_parameter);
    u = unfold_spec(f.body, 0.5);
    u.thickness = 3;  // not the sheet's thickness
    EXPECT_EQ(host_code_of([&] { KN::unfold(f.body, u); }), KN_ERR_not_sheet_metal);

    const double l[3] = {10, 10, 10};
    const KN::Result block = KN::make_block({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, l);
    const double top[3] = {5, 5, 10}, up[3] = {0, 0, 1};
    KN::UnfoldSpec b;
    b.stationary_face = face_at(block.body, top, up);
    b.thickness = 2;
    ASSERT_GE(b.stationary_face, 0);
    EXPECT_EQ(host_code_of([&] { KN::unfold(block.body, b); }), KN_ERR_not_sheet_metal);
    const double o[3] = {0, 0, 0};
    const KN::Result ball = KN::make_sphere(o, 10);
    b.stationary_face = 0;
    EXPECT_EQ(host_code_of([&] { KN::unfold(ball.body, b); }), KN_ERR_not_sheet_metal);
    const double z[3] = {0, 0, 1};
    const KN::Result rod = KN::make_cylinder(o, z, 10, 20);
    KN::UnfoldSpec r;
    r.stationary_face = 0;
    r.thickness = 2;
    EXPECT_EQ(host_code_of([&] { KN::unfold(rod.body, r); }), KN_ERR_not_sheet_metal);
}

}  // namespace zyt_kernel_sheet_metal_test
