// The kernel's contour: an open profile of lines rounded at its corners,
// thickened and extruded; its volume is the straight legs' and the quarter
// (or other) annuli's, its bends are found again, and it unfolds to the
// developed length.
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

namespace zyt_kernel_sheet_contour_test {

namespace {

constexpr double kT = 2, kR = 3, kW = 40;

using zyt::host_code_of;
struct Pt {
    double x, y, z;
};

std::vector<KN::Curve> polyline(const std::vector<Pt>& p) {
    std::vector<KN::Curve> c;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const double a[3] = {p[i].x, p[i].y, p[i].z}, b[3] = {p[i + 1].x, p[i + 1].y, p[i + 1].z};
        c.push_back(KN::make_line(a, b));
    }
    return c;
}

KN::ContourSpec contour_spec(bool left) {
    KN::ContourSpec s;
    s.thickness = kT;
    s.inner_radius = kR;
    s.width = kW;
    s.left = left;
    return s;
}

// The analytic volume: the legs' straight parts (each cut back at its
// corners by the profile side's round) and the annuli of the bends.
double contour_volume(const std::vector<Pt>& p, bool left) {
    double area = 0;
    const size_t legs = p.size() - 1;
    std::vector<double> cut(legs + 1, 0.0);
    for (size_t j = 1; j < legs; ++j) {
        const double d1[2] = {p[j].x - p[j - 1].x, p[j].y - p[j - 1].y};
        const double d2[2] = {p[j + 1].x - p[j].x, p[j + 1].y - p[j].y};
        const double cross = d1[0] * d2[1] - d1[1] * d2[0], dot = d1[0] * d2[0] + d1[1] * d2[1];
        const double theta = std::atan2(std::abs(cross), dot);
        const bool turn_left = cross > 0;
        const double r = turn_left == left ? kR + kT : kR;
        cut[j] = r * std::tan(theta / 2);
        area += theta / 2 * ((kR + kT) * (kR + kT) - kR * kR);
    }
    for (size_t i = 0; i < legs; ++i) {
        const double len = std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y);
        area += (len - cut[i] - cut[i + 1]) * kT;
    }
    return area * kW;
}

}  // namespace

TEST(KernelSheetContour, VolumeIsTheLegsAndTheAnnuli) {
    struct Case {
        const char* what;
        std::vector<Pt> points;
        int bends;
    };
    const Case cases[] = {
        {"one leg", {{0, 0, 0}, {50, 0, 0}}, 0},
        {"an L", {{0, 0, 0}, {50, 0, 0}, {50, 30, 0}}, 1},
        {"a U", {{0, 30, 0}, {0, 0, 0}, {60, 0, 0}, {60, 30, 0}}, 2},
        {"a Z", {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {80, 30, 0}}, 2},
        {"45 degrees", {{0, 0, 0}, {50, 0, 0}, {80, 30, 0}}, 1},
        {"135 degrees", {{0, 0, 0}, {50, 0, 0}, {20, 30, 0}}, 1},
        {"collinear lines are one leg", {{0, 0, 0}, {20, 0, 0}, {50, 0, 0}, {50, 30, 0}}, 1},
    };
    for (const Case& c : cases)
        for (bool left : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (left ? " left" : " right"));
            const KN::Result r = KN::make_contour(polyline(c.points), contour_spec(left));
            const double expect = contour_volume(c.points, left);
            EXPECT_NEAR(KN::volume(r.body), expect, 1e-7 * expect);
            const std::vector<KN::Bend> bends = KN::body_bends(r.body, kT);
            ASSERT_EQ(size_t(c.bends), bends.size());
            for (const KN::Bend& b : bends) EXPECT_NEAR(kR, b.inner_radius, 1e-9);
        }
}

TEST(KernelSheetContour, LinesChainInAnyOrderAndDirection) {
    // The L's two lines given end first and reversed.
    const double a[3] = {50, 30, 0}, b[3] = {50, 0, 0}, c[3] = {0, 0, 0};
    const std::vector<KN::Curve> curves = {KN::make_line(a, b), KN::make_line(c, b)};
    const double expect = contour_volume({{0, 0, 0}, {50, 0, 0}, {50, 30, 0}}, true);
    const double got = KN::volume(KN::make_contour(curves, contour_spec(true)).body);
    // Chained from the first curve's free end, the way runs the other
    // way round: the thickness lies on the other side, the volume is the
    // right-hand one's.
    EXPECT_NEAR(got, contour_volume({{0, 0, 0}, {50, 0, 0}, {50, 30, 0}}, false), 1e-7 * expect);
}

TEST(KernelSheetContour, FacesAreLabelledByLegBendAndEnd) {
    const KN::Result r = KN::make_contour(polyline({{0, 0, 0}, {50, 0, 0}, {50, 30, 0}}), contour_spec(true));
    std::vector<std::string> labels = r.labels;
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ((std::vector<std::string>{"bend 1 offset", "bend 1 profile", "bottom", "contour end", "contour start",
                                        "leg 1 offset", "leg 1 profile", "leg 2 offset", "leg 2 profile", "top"}),
              labels);
    EXPECT_TRUE(r.inputs.empty());
}

TEST(KernelSheetContour, UnfoldsToTheDevelopedLength) {
    // A U: legs 30, 60, 30 between the profile's lines; thickened inwards
    // (left of the way 0,30 -> 0,0 -> 60,0 -> 60,30 is the inside).
    const KN::Result r =
        KN::make_contour(polyline({{0, 30, 0}, {0, 0, 0}, {60, 0, 0}, {60, 30, 0}}), contour_spec(true));
    const std::vector<KN::Bend> bends = KN::body_bends(r.body, kT);
    ASSERT_EQ(2u, bends.size());
    // The stationary face: the base's inner side (y = kT, facing +y).
    const KN::Topology t = KN::topology(r.body);
    int base = -1;
    for (int f = 0; f < KN::face_count(t); ++f)
        if (r.labels[f] == "leg 2 offset") base = f;
    ASSERT_GE(base, 0);
    for (double k : {0.0, 0.33, 0.5, 1.0}) {
        SCOPED_TRACE(k);
        KN::UnfoldSpec u;
        u.stationary_face = base;
        u.thickness = kT;
        u.neutral_factor = k;
        const KN::Unfolded flat = KN::unfold(r.body, u);
        // The outer corners (R + t) cut the profile legs by R + t each.
        const double straight = (30 - (kR + kT)) + (60 - 2 * (kR + kT)) + (30 - (kR + kT));
        const double length = straight + 2 * (M_PI / 2) * (kR + k * kT);
        EXPECT_NEAR(KN::volume(flat.result.body), length * kT * kW, 1e-6 * length * kT * kW);
        if (k == 0.5) { EXPECT_NEAR(KN::volume(flat.result.body), KN::volume(r.body), 1e-9 * KN::volume(r.body)); }
    }
}

TEST(KernelSheetContour, BadInputIsRefusedWithItsCode) {
    const std::vector<KN::Curve> l = polyline({{0, 0, 0}, {50, 0, 0}, {50, 30, 0}});
    struct Case {
        const char* what;
        std::function<void()> call;
        int code;
    };
    auto with = [&](std::function<void(KN::ContourSpec&)> change, std::vector<KN::Curve> curves) {
        return [=] {
            KN::ContourSpec s = contour_spec(true);
            change(s);
            KN::make_contour(curves, s);
        };
    };
    const double o[3] = {0, 0, 0}, m[3] = {0.5, 0.5, 0};
    KN::Frame frame{};
    frame.x[0] = 1;
    frame.y[1] = 1;
    frame.z[2] = 1;
    const Case cases[] = {
        {"no curves", with([](KN::ContourSpec&) {}, {}), KN_ERR_degenerate},
        {"thickness 0", with([](KN::ContourSpec& s) { s.thickness = 0; }, l), KN_ERR_bad_parameter},
        {"radius 0", with([](KN::ContourSpec& s) { s.inner_radius = 0; }, l), KN_ERR_bad_parameter},
        {"width NaN", with([](KN::ContourSpec& s) { s.width = NAN; }, l), KN_ERR_bad_parameter},
        {"no normal", with([](KN::ContourSpec& s) { s.normal[2] = 0; }, l), KN_ERR_bad_parameter},
        {"normal in the plane", with([](KN::ContourSpec& s) { s.normal[0] = 1, s.normal[2] = 0; }, l),
         KN_ERR_degenerate},
        {"an arc", with([](KN::ContourSpec&) {}, {KN::make_circle_arc(frame, 10, 0, 1)}), KN_ERR_degenerate},
        {"closed", with([](KN::ContourSpec&) {}, polyline({{0, 0, 0}, {50, 0, 0}, {50, 30, 0}, {0, 0, 0}})),
         KN_ERR_degenerate},
        {"branching", with([](KN::ContourSpec&) {}, {l[0], l[1], KN::make_line(o, m)}), KN_ERR_degenerate},
        {"apart", with([](KN::ContourSpec&) {}, {l[0], polyline({{60, 10, 0}, {60, 40, 0}})[0]}), KN_ERR_degenerate},
        {"turns back", with([](KN::ContourSpec&) {}, polyline({{0, 0, 0}, {50, 0, 0}, {10, 0, 0}})),
         KN_ERR_degenerate},
        {"leg too short", with([](KN::ContourSpec&) {}, polyline({{0, 0, 0}, {50, 0, 0}, {50, 2, 0}})),
         KN_ERR_degenerate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.code, host_code_of(c.call));
    }
}

}  // namespace zyt_kernel_sheet_contour_test
