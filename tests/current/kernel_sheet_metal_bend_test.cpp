// Bends along lines of a flat plate: volumes known exactly, the bends found
// again on the bent body and unfolded back to the plate; a jog of two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/kernel.h"
#include "host/kernel/sheet_metal.h"
#include "host_code.h"

namespace zyt_kernel_sheet_metal_bend_test {

namespace {

constexpr double kT = 2, kR = 3, kLength = 100, kWidth = 80;

using zyt::host_code_of;
KN::Result bend_plate() {
    const double p[4][3] = {{0, 0, 0}, {kLength, 0, 0}, {kLength, kWidth, 0}, {0, kWidth, 0}};
    std::vector<KN::Curve> curves;
    for (int i = 0; i < 4; ++i) curves.push_back(KN::make_line(p[i], p[(i + 1) % 4]));
    const double up[3] = {0, 0, 1};
    return KN::make_plate(curves, {"s1", "s2", "s3", "s4"}, up, kT);
}

// A bend along x = 50 on the plate's top, the side x > 50 moving.
KN::LineBend bend_at(double x, double angle) {
    KN::LineBend b;
    b.point[0] = x;
    b.point[2] = kT;
    b.direction[0] = 0;
    b.direction[1] = 1;
    b.angle = angle;
    b.inner_radius = kR;
    b.flip = true;  // n x d is -X: the other side, +X, moves
    return b;
}

void bend_box(const KN::Body& b, double lo[3], double hi[3]) {
    const KN::Topology t = KN::topology(b);
    for (int k = 0; k < 3; ++k) lo[k] = 1e300, hi[k] = -1e300;
    for (int v = 0; v < KN::vertex_count(t); ++v) {
        double p[3];
        KN::vertex_point(t, v, p);
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    }
}

int bend_top_face(const KN::Body& b) {
    const KN::Topology t = KN::topology(b);
    for (int f = 0; f < KN::face_count(t); ++f) {
        const KN::SurfaceData s = KN::face_surface(t, f);
        double area, c[3];
        KN::face_area_centre(t, f, &area, c);
        const double nz = s.forward ? s.direction[2] : -s.direction[2];
        if (s.kind == KN::surface_plane && nz > 0.999 && std::abs(c[2] - kT) < 1e-9 && c[0] < 50) return f;
    }
    return -1;
}

}  // namespace

TEST(KernelSheetMetalBend, VolumesBendsAndTheFlatComeBack) {
    const KN::Result p = bend_plate();
    const double plate = KN::volume(p.body);
    for (double angle : {45.0, 90.0, 135.0, -90.0}) {
        for (double k : {0.33, 0.5}) {
            KN::LineBendSpec spec;
            spec.neutral_factor = k;
            spec.bends = {bend_at(50, angle)};
            const KN::Result r = KN::bend_along_lines(p.body, spec);
            const double a = std::abs(angle) * M_PI / 180;
            const double developed = a * (kR + k * kT);
            EXPECT_NEAR(developed, KN::bend_developed_length(angle, kR, k, kT), 1e-12);
            const double expected =
                plate - developed * kT * kWidth + a / 2 * ((kR + kT) * (kR + kT) - kR * kR) * kWidth;
            EXPECT_NEAR(expected, KN::volume(r.body), 1e-6 * expected) << angle << " " << k;
            const std::vector<KN::Bend> bends = KN::body_bends(r.body, kT);
            ASSERT_EQ(1u, bends.size()) << angle;
            EXPECT_NEAR(std::abs(angle), bends[0].angle, 1e-9);
            EXPECT_NEAR(kR, bends[0].inner_radius, 1e-9);
            // A positive angle turns up (the top is the inner side), a
            // negative one down; the side x < 50 stays.
            double lo[3], hi[3];
            bend_box(r.body, lo, hi);
            EXPECT_NEAR(0, lo[0], 1e-9);
            if (angle > 0)
                EXPECT_GT(hi[2], kT + 1);
            else
                EXPECT_LT(lo[2], -1);
            // Unfolded with the same factor: the plate again.
            KN::UnfoldSpec u;
            u.stationary_face = bend_top_face(r.body);
            ASSERT_GE(u.stationary_face, 0);
            u.thickness = kT;
            u.neutral_factor = k;
            const KN::Unfolded flat = KN::unfold(r.body, u);
            bend_box(flat.result.body, lo, hi);
            EXPECT_NEAR(kLength, hi[0] - lo[0], 1e-9) << angle;
            EXPECT_NEAR(plate, KN::volume(flat.result.body), 1e-6 * plate) << angle;
            ASSERT_EQ(1u, flat.bends.size());
            EXPECT_NEAR(50 - lo[0], flat.bends[0].tangent[0][0][0] - lo[0], 1e-9);  // the line: the region's start
        }
    }
}

TEST(KernelSheetMetalBend, FacesOfTheRegionAreLabelledAndTheRestCarried) {
    const KN::Result p = bend_plate();
    KN::LineBendSpec spec;
    KN::LineBend b = bend_at(50, 90);
    b.start = -KN::bend_developed_length(90, kR, 0.5, kT) / 2;  // the line at the region's middle
    spec.bends = {b};
    const KN::Result r = KN::bend_along_lines(p.body, spec);
    for (const char* label : {"bend inner", "bend outer", "bend side start", "bend side end"})
        EXPECT_EQ(1, std::count(r.labels.begin(), r.labels.end(), label)) << label;
    ASSERT_EQ(1u, r.inputs.size());
    // The top is split in two, both carried from the plate's top.
    const KN::Topology t = KN::topology(p.body);
    int carried = 0;
    for (int f = 0; f < KN::face_count(t); ++f) carried += !r.inputs[0].faces[f].deleted;
    EXPECT_EQ(KN::face_count(t), carried);
}

TEST(KernelSheetMetalBend, AJogIsTwoOppositeBends) {
    const KN::Result p = bend_plate();
    const double height = 15, k = 0.4;
    const double developed = KN::bend_developed_length(90, kR, k, kT);
    KN::LineBendSpec spec;
    spec.neutral_factor = k;
    // The far bend first (the near one then carries it along).
    KN::LineBend second = bend_at(50, -90);
    second.start = developed + (height - 2 * kR - kT);
    spec.bends = {second, bend_at(50, 90)};
    const KN::Result r = KN::bend_along_lines(p.body, spec);
    EXPECT_EQ(2u, KN::body_bends(r.body, kT).size());
    double lo[3], hi[3];
    bend_box(r.body, lo, hi);
    EXPECT_NEAR(height + kT, hi[2] - lo[2], 1e-9);  // the moving side's top lies `height` above the plate's
    const double web = height - 2 * kR - kT;
    const double expected = KN::volume(p.body) - 2 * developed * kT * kWidth + M_PI / 2 * ((kR + kT) * (kR + kT) - kR * kR) * kWidth;
    EXPECT_NEAR(expected, KN::volume(r.body), 1e-6 * expected);
    EXPECT_GT(web, 0);
}

TEST(KernelSheetMetalBend, BadBendsAreRefused) {
    const KN::Result p = bend_plate();
    struct Row {
        const char* what;
        double x, z, angle, radius;
        int code;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {"angle 0", 50, kT, 0, kR, KN_ERR_bad_parameter},
        {"angle 180", 50, kT, 180, kR, KN_ERR_bad_parameter},
        {"angle NaN", 50, kT, nan, kR, KN_ERR_bad_parameter},
        {"radius 0", 50, kT, 90, 0, KN_ERR_bad_parameter},
        {"radius negative", 50, kT, 90, -1, KN_ERR_bad_parameter},
        {"line off the faces", 50, 1, 90, kR, KN_ERR_degenerate},
        {"line beside the plate", 250, kT, 90, kR, KN_ERR_degenerate},
    };
    for (const Row& r : rows) {
        KN::LineBendSpec spec;
        KN::LineBend b = bend_at(r.x, r.angle);
        b.point[2] = r.z;
        b.inner_radius = r.radius;
        spec.bends = {b};
        EXPECT_EQ(r.code, host_code_of([&] { KN::bend_along_lines(p.body, spec); })) << r.what;
    }
    KN::LineBendSpec none;
    EXPECT_EQ(KN_ERR_bad_parameter, host_code_of([&] { KN::bend_along_lines(p.body, none); }));
    // Across the bent part: more than the flat of the sheet.
    KN::LineBendSpec spec;
    spec.bends = {bend_at(50, 90)};
    const KN::Result bent = KN::bend_along_lines(p.body, spec);
    KN::LineBend across = bend_at(10, 90);
    across.direction[0] = 1;
    across.direction[1] = 0;
    across.point[1] = 40;
    spec.bends = {across};
    EXPECT_EQ(KN_ERR_degenerate, host_code_of([&] { KN::bend_along_lines(bent.body, spec); }));
}

}  // namespace zyt_kernel_sheet_metal_bend_test
