// The kernel's full check runs the engine's analyser in parts so that a
// face of many holes costs in proportion to its holes; it must say what the
// analyser over the whole body says.  A table of plates with many holes
// (and with few, which take the analyser whole) with one fault each -
// overlapping holes, a hole in a hole, a hole that crosses itself or the
// boundary or lies outside it, a boundary that crosses itself - and holed
// solids as made and spoiled: a face turned, left out or put in twice, the
// solid inside out, a shell in two pieces, two shells in one solid.  The
// check of an operation's result that leaves alone what the operation kept
// finds the same faults where the operation made them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/kernel/chamfer.h"
#include "host/kernel/kernel.h"
#include "host/kernel/shell_faults.h"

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

// A point of a (valid) face of many holes classified on its outer wire
// and the holes near it gets the verdict of the face classified whole, at
// a tight and at a loose tolerance (a faceted view's): a grid over the
// holes and points on, just inside and just outside each hole's sides and
// corners, in plates with holes apart and with holes within each other's
// reach.
TEST(KernelCheck, ClassifyingInPartsAgreesWithTheWholeFace) {
    const std::vector<Case> plates{
        {"3 x 3 holes", plate(3, {}), true},
        {"and two close holes", plate(3, {square(7, 1, 1), square(8.3, 1, 1)}), true},
    };
    for (const Case& c : plates) {
        SCOPED_TRACE(c.name);
        const KN::Body body = KN::plate_with_loops(c.loops);
        ASSERT_TRUE(KN::is_valid(body));
        const KN::Topology t = KN::topology(body);
        ASSERT_EQ(KN::face_count(t), 1);
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i <= 32; ++i)
            for (int j = 0; j <= 32; ++j) points.push_back({-0.45 + 0.3 * i, -0.45 + 0.3 * j});
        for (size_t k = 1; k < c.loops.size(); ++k) {
            const Loop& l = c.loops[k];
            for (double dx : {-0.31, -1e-3, 0.0, 1e-3, 0.2})
                for (double dy : {-0.31, -1e-3, 0.0, 0.3}) points.push_back({l[0] + dx, l[1] + dy});
        }
        int seen[4] = {0, 0, 0, 0};
        for (double tol : {1e-7, 0.25})
            for (const auto& [u, v] : points) {
                const int whole = KN::face_classify_at(t, 0, u, v, tol, false);
                const int parts = KN::face_classify_at(t, 0, u, v, tol, true);
                if (whole != parts) {
                    ADD_FAILURE() << "at (" << u << ", " << v << "), tolerance " << tol << ": " << parts
                                  << " in parts, " << whole << " whole";
                    return;
                }
                ++seen[whole];
            }
        EXPECT_GT(seen[1], 100) << "inside";
        EXPECT_GT(seen[2], 100) << "outside";
        EXPECT_GT(seen[3], 100) << "on";
    }
}

// A 24 x 24 x 2 block with an n x n pattern of holes of diameter 2.
KN::Body holed_block(int n, double x0 = 0) {
    const KN::Frame frame{{x0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double up[3] = {0, 0, 1}, size[3] = {24, 24, 2};
    std::vector<KN::Body> holes;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double at[3] = {x0 + 3.0 * i + 1.5, 3.0 * j + 1.5, -1};
            holes.push_back(KN::make_cylinder(at, up, 1.0, 4).body);
        }
    return KN::subtract_all(KN::make_block(frame, size).body, holes).body;
}

TEST(KernelCheck, HoledSolidsAgreeWithTheWholeAnalyser) {
    const KN::Body holed = holed_block(8);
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

// Faults of shells and solids, on a solid whose faces have many holes
// (checked face by face and shell by shell) and on one with one hole (the
// analyser whole): each verdict is the one the whole analyser gives, and a
// solid inside out is refused besides.
TEST(KernelCheck, FaultySolidsGiveTheWholeAnalysersVerdicts) {
    using F = KN::ShellFault;
    for (int n : {1, 8}) {
        const KN::Body holed = holed_block(n);
        const KN::Body apart = holed_block(n, 40);
        // Between the holes, inside the plate.
        const double small[3] = {0.5, 0.5, 0.5};
        const KN::Body inner = KN::make_block({{5.75, 5.75, 0.75}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, small).body;
        const KN::Body cavity = KN::turned_inside_out(inner);
        const int faces = KN::face_count(KN::topology(holed));
        struct Row {
            std::string name;
            KN::Body body;
            bool whole, valid;
        };
        const std::vector<Row> rows{
            {"as made", holed, true, true},
            {"inside out", KN::turned_inside_out(holed), true, false},
            {"first face turned", KN::with_face_reversed(holed, 0), false, false},
            {"last face turned", KN::with_face_reversed(holed, faces - 1), false, false},
            {"first face left out", KN::with_shell_fault(holed, F::face_left_out, 0), false, false},
            {"last face left out", KN::with_shell_fault(holed, F::face_left_out, faces - 1), false, false},
            {"first face twice", KN::with_shell_fault(holed, F::face_twice, 0), false, false},
            {"last face twice", KN::with_shell_fault(holed, F::face_twice, faces - 1), false, false},
            {"a shell in two pieces", KN::with_shell_fault(holed, F::two_pieces, 0, &apart), false, false},
            {"two shells apart", KN::with_shell_fault(holed, F::two_shells, 0, &apart), false, false},
            {"a shell inside the other", KN::with_shell_fault(holed, F::two_shells, 0, &inner), false, false},
            {"a void inside", KN::with_shell_fault(holed, F::two_shells, 0, &cavity), true, true},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name + " (" + std::to_string(n * n) + " holes)");
            EXPECT_EQ(KN::is_valid_whole(r.body), r.whole);
            EXPECT_EQ(KN::is_valid(r.body), r.valid);
        }
    }
}


// The check of a result against what it was made from: holes added to a
// plate of many (the plate's own wires kept, on its own surface), each
// fault where the new hole meets a kept one or the boundary; and a chamfer
// of a holed block, as made and spoiled in its shell where it kept its
// faces (a kept face turned, left out, twice, a second shell).
TEST(KernelCheck, ChecksOfWhatAnOperationMadeFindItsFaults) {
    const KN::Body holes = KN::plate_with_loops(plate(10, {}));
    ASSERT_TRUE(KN::is_valid(holes));
    const std::vector<Case> added{
        {"two more holes apart", {square(21, 0.5, 0.4), square(21, 1.5, 0.4)}, true},
        {"a hole beside a kept one", {square(1.2, 2.1, 0.6)}, true},
        {"two new holes overlapping", {square(21, 0.5, 0.4), square(21.2, 0.7, 0.4)}, false},
        {"a hole on a kept hole", {square(1.5, 1.5, 1)}, false},
        {"a hole inside a kept hole", {square(1.2, 1.2, 0.3)}, false},
        {"a hole around a kept hole", {square(0.8, 0.8, 1.4)}, false},
        {"a hole crossing itself", {{21, 0.5, 21.5, 1.5, 21.5, 0.5, 21, 1.5}}, false},
        {"a hole across the boundary", {square(21.5, 5, 1)}, false},
        {"a hole outside the plate", {square(30, 5, 1)}, false},
    };
    for (const Case& c : added) {
        SCOPED_TRACE(c.name);
        const KN::Body after = KN::plate_with_loops_added(holes, c.loops);
        EXPECT_EQ(KN::is_valid_whole(after), c.valid);
        EXPECT_EQ(KN::is_valid_after(holes, after), c.valid);
    }

    const KN::Body holed = holed_block(8);
    const KN::Topology t = KN::topology(holed);
    std::vector<int> rims;  // the top rims of the first three holes
    for (int e = 0; e < KN::edge_count(t) && rims.size() < 3; ++e) {
        const std::vector<int> v = KN::edge_vertices(t, e);
        if (!KN::edge_is_closed(t, e) || v.size() != 1) continue;
        double p[3];
        KN::vertex_point(t, v[0], p);
        if (std::fabs(p[2] - 2) < 1e-9) rims.push_back(e);
    }
    ASSERT_EQ(rims.size(), 3u);
    const KN::Body chamfered = KN::chamfer(holed, rims, KN::chamfer_symmetric, 0.3, 0, 0, false).body;
    ASSERT_TRUE(KN::is_valid_whole(chamfered));
    EXPECT_TRUE(KN::is_valid_after(holed, chamfered));
    const int faces = KN::face_count(KN::topology(chamfered));
    const KN::Body apart = holed_block(1, 40);
    using F = KN::ShellFault;
    const std::vector<std::pair<std::string, KN::Body>> spoiled{
        {"first face turned", KN::with_face_reversed(chamfered, 0)},
        {"last face turned", KN::with_face_reversed(chamfered, faces - 1)},
        {"first face left out", KN::with_shell_fault(chamfered, F::face_left_out, 0)},
        {"last face twice", KN::with_shell_fault(chamfered, F::face_twice, faces - 1)},
        {"a shell in two pieces", KN::with_shell_fault(chamfered, F::two_pieces, 0, &apart)},
        {"two shells apart", KN::with_shell_fault(chamfered, F::two_shells, 0, &apart)},
    };
    for (const auto& [name, body] : spoiled) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(KN::is_valid_whole(body));
        EXPECT_FALSE(KN::is_valid_after(holed, body));
    }
}

}  // namespace

}  // namespace zyt_kernel_check_test
