// Names of the faces a section cut makes: a cut through a hole makes two
// section faces of the one cutting plane, and each has a name of its own
// (a reference to one names that one, never both).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/kernel/kernel.h"
#include "host/kernel/section.h"

namespace zyt_kernel_section_names_test {

TEST(KernelSectionNames, EachPieceOfACutHasItsOwnName) {
    const KN::Frame frame = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {100, 50, 20};
    const KN::Body block = KN::make_block(frame, lengths).body;
    const double o[3] = {50, 25, -1}, up[3] = {0, 0, 1};
    const KN::Body pin = KN::make_cylinder(o, up, 10, 22).body;
    const KN::Body holed = KN::subtract_all(block, {pin}).body;
    const double at[3] = {0, 25, 0}, removed[3] = {0, -1, 0};
    const KN::SectionResult r = KN::section_by_plane(holed, nullptr, nullptr, at, removed, "S");
    ASSERT_EQ(2u, r.section_faces.size());
    std::set<std::string> names;
    for (const std::string& n : r.names.faces) EXPECT_TRUE(names.insert(n).second) << n;
    for (int f : r.section_faces) EXPECT_EQ(0u, r.names.faces[size_t(f)].rfind("S:cut 1", 0));
}

}  // namespace zyt_kernel_section_names_test
