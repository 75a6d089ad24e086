// Midsurface sheets trimmed where they cross their neighbours: what
// overhangs into a neighbour's wall (within its reach) goes, what reaches
// farther stays, a neighbour that does not cross leaves the sheet whole.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/kernel.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/midsurface.h"
#include "host_code.h"

namespace zyt_kernel_mid_sheet_trim_test {
namespace {

std::array<double, 6> body_box(const KN::Body& body) {
    std::array<double, 6> b{};
    KN::box(KN::body_entity(body), nullptr, true, b.data());
    return b;
}

// A flat sheet: the face of the box (x, y, z, lx, ly, lz) that lies in its
// plane of no thickness along `axis` (the box is made 1 thick that way and
// its face at the given coordinate taken).
KN::Body flat(int axis, double x, double y, double z, double lx, double ly, double lz) {
    const double corner[3] = {x, y, z};
    double lengths[3] = {lx, ly, lz};
    lengths[axis] = 1;
    const KN::Frame frame{{corner[0], corner[1], corner[2]}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const KN::Result block = KN::make_block(frame, lengths);
    const KN::Topology t = KN::topology(block.body);
    for (int f = 0; f < KN::face_count(t); ++f) {
        KN::Entity e;
        e.topology = t;
        e.kind = KN::entity_face;
        e.index = f;
        double b[6];
        KN::box(e, nullptr, true, b);
        if (std::fabs(b[axis] - corner[axis]) < 1e-9 && std::fabs(b[axis + 3] - corner[axis]) < 1e-9)
            return KN::face_sheet(t, f).body;
    }
    return KN::Body();
}

using zyt::host_code_of;
// The floor: z 5, x 0 to 100, y 0 to 20 (area 2000).
KN::Body floor_sheet() { return flat(2, 0, 0, 5, 100, 20, 0); }

TEST(KernelMidSheetTrim, OverhangsGoAndCrossingsStay) {
    struct Case {
        const char* what;
        KN::Body neighbour;
        double reach;
        double area, x_min, x_max;
    };
    const Case cases[] = {
        // An L: the wall at x 5 from z 0 up; the floor's 5 beyond it lies in the wall.
        {"corner", flat(0, 5, 0, 0, 0, 20, 100), 5, 1900, 5, 100},
        // A cross: the wall at x 50 through the floor; both sides reach far.
        {"cross", flat(0, 50, 0, -50, 0, 20, 110), 5, 2000, 0, 100},
        // A wall that stands on the floor's line only: touched, not crossed.
        {"touch", flat(0, 50, 0, 5, 0, 20, 50), 5, 2000, 0, 100},
        // Apart.
        {"apart", flat(0, 200, 0, 0, 0, 20, 100), 5, 2000, 0, 100},
        // A reach of 0 takes nothing: no piece lies within it.
        {"no reach", flat(0, 5, 0, 0, 0, 20, 100), 0, 2000, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.neighbour.IsNull());
        const KN::Result r = KN::trimmed_mid_sheet(floor_sheet(), {c.neighbour}, {c.reach});
        EXPECT_NEAR(c.area, KN::surface_area(r.body), 1e-6);
        const std::array<double, 6> b = body_box(r.body);
        EXPECT_NEAR(c.x_min, b[0], 1e-6);
        EXPECT_NEAR(c.x_max, b[3], 1e-6);
        for (const std::string& label : r.labels) EXPECT_EQ("mid", label);
    }
}

// Both ends in walls: a channel's floor loses 5 at each end and stays one
// sheet.
TEST(KernelMidSheetTrim, EachNeighbourCutsInTurn) {
    const KN::Result r = KN::trimmed_mid_sheet(
        floor_sheet(), {flat(0, 5, 0, 0, 0, 20, 100), flat(0, 95, 0, 0, 0, 20, 100)}, {5, 5});
    EXPECT_NEAR(1800, KN::surface_area(r.body), 1e-6);
    const std::array<double, 6> b = body_box(r.body);
    EXPECT_NEAR(5, b[0], 1e-6);
    EXPECT_NEAR(95, b[3], 1e-6);
    EXPECT_EQ(1, KN::face_count(KN::topology(r.body)));
}

TEST(KernelMidSheetTrim, RefusesWhatCannotBeTrimmed) {
    const KN::Body wall = flat(0, 5, 0, 0, 0, 20, 100);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(KN_ERR_bad_parameter, host_code_of([&] { KN::trimmed_mid_sheet(floor_sheet(), {wall}, {}); }));
    EXPECT_EQ(KN_ERR_bad_parameter, host_code_of([&] { KN::trimmed_mid_sheet(floor_sheet(), {wall}, {-1}); }));
    EXPECT_EQ(KN_ERR_bad_parameter, host_code_of([&] { KN::trimmed_mid_sheet(floor_sheet(), {wall}, {nan}); }));
    EXPECT_EQ(KN_ERR_bad_parameter, host_code_of([&] { KN::trimmed_mid_sheet(KN::Body(), {wall}, {5}); }));
    // A sheet that lies wholly within its neighbour's reach: nothing left.
    const KN::Body stub = flat(2, 0, 0, 5, 4, 20, 0);
    EXPECT_EQ(KN_ERR_degenerate, host_code_of([&] { KN::trimmed_mid_sheet(stub, {flat(0, 2, 0, 0, 0, 20, 100)}, {5}); }));
}

}  // namespace
}  // namespace zyt_kernel_mid_sheet_trim_test
