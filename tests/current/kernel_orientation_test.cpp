// Solids turned inside out are found and turned back the right way: a
// table of bodies (plane, cylinder, cone, sphere and spline faces; holes
// and pockets; a body of several solids), each as made and turned inside
// out, with the volume's sign telling which way out a solid is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/kernel/kernel.h"

namespace zyt_kernel_orientation_test {

namespace {

struct Made {
    std::string name;
    KN::Body body;
};

std::vector<Made> bodies() {
    const KN::Frame frame{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double up[3] = {0, 0, 1}, slanted[3] = {1, 2, 3}, origin[3] = {0, 0, 0};
    const double cube[3] = {10, 10, 10}, plate[3] = {12, 12, 2};
    std::vector<KN::Body> holes;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double at[3] = {3.0 * i + 1.5, 3.0 * j + 1.5, -1};
            holes.push_back(KN::make_cylinder(at, up, 1.0, 4).body);
        }
    const double top[3] = {5, 5, 10};
    const KN::Body block = KN::make_block(frame, cube).body;
    const KN::Body pocket = KN::boolean(block, KN::make_sphere(top, 8).body, KN::boolean_subtract).body;
    // A block with a closed void inside: two shells.
    const double middle[3] = {5, 5, 5};
    const KN::Body hollow = KN::boolean(block, KN::make_sphere(middle, 4).body, KN::boolean_subtract).body;
    // A slab cut out across the block leaves two solids in one body.
    const KN::Frame low{{-1, -1, 4}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double slab[3] = {12, 12, 2};
    const KN::Body two = KN::boolean(block, KN::make_block(low, slab).body, KN::boolean_subtract).body;
    return {
        {"block", block},
        {"cylinder", KN::make_cylinder(origin, slanted, 4, 7).body},
        {"cone", KN::make_cone(origin, slanted, 6, 2, 5).body},
        {"sphere", KN::make_sphere(origin, 5).body},
        {"holed plate", KN::subtract_all(KN::make_block(frame, plate).body, holes).body},
        {"spherical pocket", pocket},
        {"hollow block", hollow},
        {"two solids", two},
        {"spline plug", KN::trimmed_spline_plug(false)},
    };
}

TEST(KernelOrientation, InsideOutSolidsAreTurnedAndRightOnesKept) {
    for (const Made& m : bodies()) {
        SCOPED_TRACE(m.name);
        const double v = KN::volume(m.body);
        ASSERT_GT(v, 0);
        bool turned = true;
        const KN::Body same = KN::outward(m.body, &turned);
        EXPECT_FALSE(turned);
        EXPECT_NEAR(v, KN::volume(same), 1e-9 * v);
        EXPECT_TRUE(KN::is_valid(m.body));

        const KN::Body wrong = KN::turned_inside_out(m.body);
        ASSERT_NEAR(-v, KN::volume(wrong), 1e-9 * v);
        EXPECT_FALSE(KN::is_valid(wrong));
        turned = false;
        const KN::Body back = KN::outward(wrong, &turned);
        EXPECT_TRUE(turned);
        EXPECT_NEAR(v, KN::volume(back), 1e-9 * v);
        EXPECT_TRUE(KN::is_valid(back));
        EXPECT_EQ(KN::face_count(m.body), KN::face_count(back));
    }
}

}  // namespace

}  // namespace zyt_kernel_orientation_test
