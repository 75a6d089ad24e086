// The kernel's full check runs the engine's analyser in parts so that a
// face of many holes costs in proportion to its holes; it must say what the
// analyser over the whole body says.  A table of plates with many holes
// (and with few, which take the analyser whole) with one fault each -
// overlapping holes, a hole in a hole, a hole that crosses itself or the
// boundary or lies outside it, a boundary that crosses itself - and holed
// solids as made and spoiled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/kernel/kernel.h"

namespace zyt_kernel_check_test {

namespace {

using Loop = std::vector<double>;

Loop square(double x, double y, double side) { return {x, y, x + side, y, x + side, y + side, x, y + side}; }

// A 22 x 22 plate with an n x n pattern of unit square holes (n <= 10), then
// the extra loops given.
std::vector<Loop> plate(int n, const std::vector<Loop>& extra) {
    std::vector<Loop> loops{square(0, 0, 22)};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) loops.push_back(square(2.0 * i + 1, 2.0 * j + 1, 1));
    loops.insert(loops.end(), extra.begin(), extra.end());
    return loops;
}

struct Case {
    std::string name;
    std::vector<Loop> loops;
    bool valid;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (int n : {1, 10}) {
        const std::string at = " (" + std::to_string(n * n) + " holes)";
        out.push_back({"holed plate" + at, plate(n, {}), true});
        // Below and right of the pattern, where the plate is whole.
        out.push_back({"two more holes apart" + at, plate(n, {square(21, 0.5, 0.4), square(21, 1.5, 0.4)}), true});
        out.push_back({"two holes overlapping" + at, plate(n, {square(21, 0.5, 0.4), square(21.2, 0.7, 0.4)}), false});
        out.push_back({"a hole on a pattern hole" + at, plate(n, {square(1.5, 1.5, 1)}), false});
        out.push_back({"a hole inside a hole" + at, plate(n, {square(21, 0.5, 0.6), square(21.2, 0.7, 0.2)}), false});
        out.push_back({"a hole crossing itself" + at, plate(n, {{21, 0.5, 21.5, 1.5, 21.5, 0.5, 21, 1.5}}), false});
        out.push_back({"a hole across the boundary" + at, plate(n, {square(21.5, 5, 1)}), false});
        out.push_back({"a hole outside the plate" + at, plate(n, {square(30, 5, 1)}), false});
        std::vector<Loop> bow = plate(n, {});
        bow[0] = {0, 0, 22, 22, 22, 0, 0, 22};
        out.push_back({"a boundary crossing itself" + at, bow, false});
    }
    return out;
}

TEST(KernelCheck, PlatesAgreeWithTheWholeAnalyser) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const KN::Body body = KN::plate_with_loops(c.loops);
        EXPECT_EQ(KN::is_valid_whole(body), c.valid);
        EXPECT_EQ(KN::is_valid(body), c.valid);
    }
}

TEST(KernelCheck, HoledSolidsAgreeWithTheWholeAnalyser) {
    const KN::Frame frame{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double up[3] = {0, 0, 1}, size[3] = {24, 24, 2};
    std::vector<KN::Body> holes;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const double at[3] = {3.0 * i + 1.5, 3.0 * j + 1.5, -1};
            holes.push_back(KN::make_cylinder(at, up, 1.0, 4).body);
        }
    const KN::Body holed = KN::subtract_all(KN::make_block(frame, size).body, holes).body;
    const KN::Topology t = KN::topology(holed);
    ASSERT_GT(KN::face_count(t), 64);
    EXPECT_TRUE(KN::is_valid_whole(holed));
    EXPECT_TRUE(KN::is_valid(holed));
    for (int face : {0, KN::face_count(t) - 1}) {
        SCOPED_TRACE(face);
        const KN::Body spoiled = KN::with_face_reversed(holed, face);
        EXPECT_FALSE(KN::is_valid_whole(spoiled));
        EXPECT_FALSE(KN::is_valid(spoiled));
    }
}

}  // namespace

}  // namespace zyt_kernel_check_test
